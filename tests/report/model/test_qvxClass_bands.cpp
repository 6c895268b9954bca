/*
 * Checks the report's bands: table numbers and names, published properties, child chains,
 * geometry, fill objects, data columns and data set links. Every test starts from the fixture's
 * new silent report with one page, makes its objects under them, and compares getters, attribute
 * text or painted pixels with expected values. Most tests walk a table of cases, so a new case is
 * usually one more row. The classes have to be registered before a band is looked up or loaded by
 * class name, which is why the fixture does that first.
 */
#include "BuiltInTexts.h"
#include "ClassRegistry.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxDMPClass.h"
#include "qvxTestObjects.h"
#include "qvxUtils.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A band that counts the fill text objects it makes.
class FillMemoBand : public TqvxReportTitle
{
public:
    using TqvxReportTitle::TqvxReportTitle;
    // Counts the calls, so a second CreateFillMemo that built the object anew instead of
    // refreshing it would show here as 2.
    int Made = 0;

protected:
    // Counts and then hands over to the base class, so the band still gets its usual fill object
    // and draws like a plain report title.
    TqvxView *NewFillMemo() override
    {
        ++Made;
        return TqvxReportTitle::NewFillMemo();
    }
};

// GoogleTest builds a new fixture for each test, so bands, load errors and report settings do not
// carry over from one test to the next.
class BandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs once per test in the same process, so the registration has to tolerate being
        // repeated.
        qvxTestRegisterClasses();
        FReport = std::make_unique<TqvxReport>(nullptr);
        // make_unique runs just the C++ constructor; this second construction step has to be
        // called by hand before the report is used.
        FReport->AfterConstruction();
        // Load errors are read from Errors here, not answered in a message box.
        FReport->EngineOptions()->SetNewSilentMode(simSilent);
        FPage = NewComponent<TqvxReportPage>(FReport.get());
    }
    // Without a Parent the object goes on the page. A null Parent therefore cannot ask for an
    // object outside any page; a test that needs one calls NewComponent with the report itself.
    template <typename T>
    T *Make(TqvxComponent *Parent = nullptr)
    {
        return NewComponent<T>(Parent ? Parent : FPage);
    }
    // Gives the attribute text alone, without an element tag. Each attribute brings its own
    // leading space, so the expected strings begin with one.
    static QString Attributes(TqvxComponent *c)
    {
        TqvxXMLSerializer serializer(nullptr);
        return serializer.ObjToXML(c);
    }

    std::unique_ptr<TqvxReport> FReport;
    // Borrowed: the page is made under the report and is freed with it, so this pointer must not
    // be used after FReport.reset().
    TqvxReportPage *FPage = nullptr;
};

// Makes the bands from their class info rather than by a C++ constructor, so the link between
// class info, band table and name registry is checked in one pass.
TEST_F(BandsTest, BandTableNumbersAndNames)
{
    struct Case
    {
        const TClassInfo *Class;
        // Also the index into qvxBandClasses(), so moving an entry of that table changes the
        // number its band must report.
        int Number;
        const char *Name;
    };
    const Case cases[] = {
        {&TqvxReportTitle::StaticClassInfo(), 0, "ReportTitle"},
        {&TqvxReportSummary::StaticClassInfo(), 1, "ReportSummary"},
        {&TqvxPageHeader::StaticClassInfo(), 2, "PageHeader"},
        {&TqvxPageFooter::StaticClassInfo(), 3, "PageFooter"},
        {&TqvxHeader::StaticClassInfo(), 4, "Header"},
        {&TqvxFooter::StaticClassInfo(), 5, "Footer"},
        {&TqvxMasterData::StaticClassInfo(), 6, "MasterData"},
        {&TqvxDetailData::StaticClassInfo(), 7, "DetailData"},
        {&TqvxSubdetailData::StaticClassInfo(), 8, "SubdetailData"},
        {&TqvxDataBand4::StaticClassInfo(), 9, "Data4"},
        {&TqvxDataBand5::StaticClassInfo(), 10, "Data5"},
        {&TqvxDataBand6::StaticClassInfo(), 11, "Data6"},
        {&TqvxGroupHeader::StaticClassInfo(), 12, "GroupHeader"},
        {&TqvxGroupFooter::StaticClassInfo(), 13, "GroupFooter"},
        {&TqvxChild::StaticClassInfo(), 14, "Child"},
        {&TqvxColumnHeader::StaticClassInfo(), 15, "ColumnHeader"},
        {&TqvxColumnFooter::StaticClassInfo(), 16, "ColumnFooter"},
        {&TqvxOverlay::StaticClassInfo(), 17, "Overlay"},
        // Outside the table: a plain data band counts as none, the null band too.
        {&TqvxDataBand::StaticClassInfo(), 0, "Data"},
        {&TqvxNullBand::StaticClassInfo(), 0, "Null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Class->ClassName().toStdString());
        // The dynamic_cast turns an instance that is not a band into null, and the ASSERT below
        // then stops the test before the pointer is used.
        auto *band = dynamic_cast<TqvxBand *>(static_cast<TComponent *>(c.Class->CreateInstance(FPage)));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->BandNumber(), c.Number);
        EXPECT_EQ(band->BandName(), QLatin1String(c.Name));
        // Three rows expect 0, but just the report title is entry 0 of the table; the plain data
        // band and the null band skip the lookup. A group header, for example, reports 12 and must
        // be entry 12.
        if (c.Number > 0 || c.Class == &TqvxReportTitle::StaticClassInfo()) {
            EXPECT_EQ(qvxBandClasses()[std::size_t(c.Number)], c.Class);
        }
        // The template reader makes each by name.
        EXPECT_EQ(GetClass(c.Class->ClassName()), c.Class);
    }
}

// Compares whole lists of name and type, so a property that is moved, renamed or given another
// type fails just like a missing one.
TEST_F(BandsTest, PublishedPropertiesInOrder)
{
    // The part the band classes share. A class's own properties follow it, so a change here shifts
    // the expectation of every band row.
    const QString band = QStringLiteral(
        "Name:TComponentName,Tag:Integer,Description:string,FillType:TqvxFillType,Fill:TqvxCustomFill,"
        "FillGap:TqvxFillGaps,Font:TFont,Height:Extended,Left:Extended,Top:Extended,Width:Extended,"
        "ParentFont:Boolean,Restrictions:TqvxRestrictions,Vertical:Boolean,Visible:Boolean,"
        "OnAfterCalcHeight:TqvxNotifyEvent,OnAfterPrint:TqvxNotifyEvent,OnBeforePrint:TqvxNotifyEvent");
    const QString chain = QStringLiteral(",AllowSplit:Boolean,Child:TqvxChild,KeepChild:Boolean,PrintChildIfInvisible:Boolean");
    const QString title = band + chain + QStringLiteral(",StartNewPage:Boolean,Stretched:Boolean");
    // Cannot reuse the chain text: in a data band the column and data set properties stand between
    // Child and KeepChild.
    const QString data = band + QStringLiteral(
        ",AllowSplit:Boolean,Child:TqvxChild,Columns:Integer,ColumnWidth:Extended,ColumnGap:Extended,"
        "DataSet:TqvxDataSet,DataSetName:string,FooterAfterEach:Boolean,Filter:string,KeepChild:Boolean,"
        "KeepFooter:Boolean,KeepHeader:Boolean,KeepTogether:Boolean,OutlineText:string,"
        "PrintChildIfInvisible:Boolean,PrintIfDetailEmpty:Boolean,RowCount:Integer,StartNewPage:Boolean,"
        "Stretched:Boolean,OnMasterDetail:TqvxNotifyEvent");
    struct Case
    {
        const TClassInfo *Info;
        QString Names;
    };
    // The last row is not a band but the object behind the FillGap property, so it has none of the
    // shared part.
    const Case cases[] = {
        {&TqvxReportTitle::StaticClassInfo(), title},
        {&TqvxReportSummary::StaticClassInfo(), title},
        {&TqvxChild::StaticClassInfo(), title},
        {&TqvxPageHeader::StaticClassInfo(),
         band + QStringLiteral(",Child:TqvxChild,PrintChildIfInvisible:Boolean,PrintOnFirstPage:Boolean,Stretched:Boolean")},
        {&TqvxPageFooter::StaticClassInfo(), band + QStringLiteral(",PrintOnFirstPage:Boolean,PrintOnLastPage:Boolean")},
        {&TqvxHeader::StaticClassInfo(),
         band + chain + QStringLiteral(",ReprintOnNewPage:Boolean,StartNewPage:Boolean,Stretched:Boolean")},
        {&TqvxFooter::StaticClassInfo(), band + chain + QStringLiteral(",Stretched:Boolean")},
        {&TqvxGroupFooter::StaticClassInfo(), band + chain + QStringLiteral(",Stretched:Boolean,HideIfSingleDataRecord:Boolean")},
        {&TqvxMasterData::StaticClassInfo(), data},
        {&TqvxDataBand6::StaticClassInfo(), data},
        {&TqvxGroupHeader::StaticClassInfo(),
         band + QStringLiteral(",AllowSplit:Boolean,Child:TqvxChild,Condition:string,DrillDown:Boolean,"
                               "ExpandDrillDown:Boolean,KeepChild:Boolean,KeepTogether:Boolean,"
                               "ReprintOnNewPage:Boolean,OutlineText:string,PrintChildIfInvisible:Boolean,"
                               "ResetPageNumbers:Boolean,ShowFooterIfDrillDown:Boolean,ShowChildIfDrillDown:Boolean,"
                               "StartNewPage:Boolean,Stretched:Boolean,DrillName:string")},
        {&TqvxColumnHeader::StaticClassInfo(), band + QStringLiteral(",Child:TqvxChild,Stretched:Boolean")},
        {&TqvxColumnFooter::StaticClassInfo(), band},
        {&TqvxNullBand::StaticClassInfo(), band},
        {&TqvxOverlay::StaticClassInfo(), band + QStringLiteral(",PrintOnTop:Boolean")},
        {&TqvxFillGaps::StaticClassInfo(), QStringLiteral("Top:Integer,Left:Integer,Bottom:Integer,Right:Integer")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvxTestPublished(*c.Info), c.Names) << qPrintable(c.Info->ClassName());
}

// A new band writes its geometry and nothing else: the page bands' True flags are defaults.
TEST_F(BandsTest, NewBandsWriteOnlyGeometry)
{
    // Floats have no default: a data band's column sizes are always written.
    for (const TClassInfo *c : qvxBandClasses()) {
        // The cast is unchecked and relies on the table holding band classes, which
        // BandTableNumbersAndNames verifies entry by entry.
        auto *band = static_cast<TqvxBand *>(static_cast<TComponent *>(c->CreateInstance(FPage)));
        // The two sizes follow the geometry because attributes come in published order. Columns,
        // which is published just before them, has a default and stays out.
        const std::string data = c->InheritsFrom(TqvxDataBand::StaticClassInfo()) ? R"( ColumnWidth="0" ColumnGap="0")" : "";
        EXPECT_EQ(Attributes(band).toStdString(), R"( Height="0" Left="0" Top="0" Width="0")" + data) << qPrintable(c->ClassName());
    }
    auto *header = Make<TqvxPageHeader>();
    auto *footer = Make<TqvxPageFooter>();
    EXPECT_TRUE(header->PrintOnFirstPage());
    EXPECT_TRUE(footer->PrintOnFirstPage());
    EXPECT_TRUE(footer->PrintOnLastPage());
    // False differs from the default and must now be written, while PrintOnFirstPage is still True
    // and stays absent.
    footer->SetPrintOnLastPage(false);
    EXPECT_EQ(Attributes(footer).toStdString(), R"( Height="0" Left="0" Top="0" Width="0" PrintOnLastPage="False")");
    // A data band has a description of its own; the page header falls back on the general band
    // text.
    EXPECT_EQ(Make<TqvxMasterData>()->GetDescription(), qvxResourceText(QStringLiteral("obDataBand")));
    EXPECT_EQ(header->GetDescription(), qvxResourceText(QStringLiteral("obBand")));
}

TEST_F(BandsTest, ChildCyclesAreRefusedAndTheOldChildStays)
{
    // Declared before the message is looked up, because the text is compared with a fixed literal
    // further down.
    BuiltInTexts texts;
    auto *a = Make<TqvxChild>();
    auto *b = Make<TqvxChild>();
    auto *c = Make<TqvxChild>();
    const QString message = qvxResourceText(QStringLiteral("clCirRefNotAllow"));
    struct Case
    {
        const char *Name;
        TqvxBand *Holder;
        TqvxChild *Value;
        // The child the holder must still have after the refused call; null where it had none
        // before.
        TqvxChild *Kept;
    };
    // Builds the chain a, b, c once. The rows below share it, which works because a refused call
    // changes nothing.
    a->SetChild(b);
    b->SetChild(c);
    // In the second row b already holds c, and taking a would close a, b, a; the call throws and b
    // keeps c. The last row closes a loop of b and c that leaves a out, so the search cannot look
    // for the head of the chain alone.
    const Case cases[] = {
        {"A -> A", a, a, b},
        {"A -> B -> A", b, a, c},
        {"A -> B -> C -> A", c, a, nullptr},
        {"A -> B -> C -> B", c, b, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        try {
            k.Holder->SetChild(k.Value);
            // Reached when SetChild returns normally, so a cycle that is accepted without an
            // exception fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_EQ(k.Holder->Child(), k.Kept);
    }
    EXPECT_EQ(message, QStringLiteral("不允许循环引用"));
    // Another band may share a child; a chain stays a chain.
    auto *title = Make<TqvxReportTitle>();
    // Title, a, b, c: three steps down must end at c, which also shows that the refused calls left
    // the chain whole.
    title->SetChild(a);
    EXPECT_EQ(title->Child()->Child()->Child(), c);
}

TEST_F(BandsTest, ChildCycleFromATemplateBecomesAnError)
{
    QBuffer buffer;
    // A names B before B has been read, so the link can be made only once both exist. A's link is
    // made first and is legal; B's would close the loop and is the one dropped.
    buffer.setData("<?xml version=\"1.0\" encoding=\"utf-8\"?><TqvxReport><TqvxReportPage Name=\"Page1\">"
                   "<TqvxChild Name=\"A\" Child=\"B\"/><TqvxChild Name=\"B\" Child=\"A\"/></TqvxReportPage></TqvxReport>");
    // Opened after the data is set, since QBuffer ignores setData while it is open.
    buffer.open(QIODevice::ReadOnly);
    FReport->LoadFromStream(&buffer);
    auto *a = dynamic_cast<TqvxChild *>(FReport->FindObject(QStringLiteral("A")));
    auto *b = dynamic_cast<TqvxChild *>(FReport->FindObject(QStringLiteral("B")));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Child(), b);
    EXPECT_EQ(b->Child(), nullptr);
    EXPECT_TRUE(FReport->Errors().contains(qvxResourceText(QStringLiteral("clCirRefNotAllow"))));
}

TEST_F(BandsTest, FreedChildLeavesNoReference)
{
    auto *title = Make<TqvxReportTitle>();
    auto *child = Make<TqvxChild>();
    title->SetChild(child);
    // The band holds a plain pointer to its child, so the deletion has to clear it; otherwise the
    // next line would read a dangling one.
    delete child;
    EXPECT_EQ(title->Child(), nullptr);
    // The report frees its objects last first: here the child goes before its band.
    auto *title2 = Make<TqvxReportTitle>();
    auto *child2 = Make<TqvxChild>();
    title2->SetChild(child2);
    // No expectation follows: the check is that the teardown gets through while a band outlives
    // the child it refers to.
    FReport.reset();
}

TEST_F(BandsTest, GeometrySnapsOnlyUnderACharacterPrinterPage)
{
    auto *dmp = NewComponent<TqvxDMPPage>(FReport.get());
    struct Case
    {
        TqvxComponent *Parent;
        Extended Top, Left, Height;
        Extended WantTop, WantLeft, WantHeight;
    };
    // The wanted values lie on a grid of 9.6 across and 17 down: 30 / 17 = 1.76 goes to 2 rows,
    // 34, and 20 / 9.6 = 2.08 to 2 columns, 19.2. Halves go to the even cell, as the second row
    // shows: 8.5 is half a row and gives 0, 25.5 is one and a half and gives 34.
    const Case cases[] = {
        {dmp, 30, 20, 20, 34, 19.2L, 17},
        {dmp, 8.5L, 4.8L, 25.5L, 0, 0, 34},
        {FPage, 30, 20, 20, 30, 20, 20},
        {nullptr, 30, 20, 20, 30, 20, 20},
    };
    for (const Case &c : cases) {
        // A null Parent in the table puts the band directly under the report, with no page to ask
        // about snapping.
        auto *band = c.Parent ? Make<TqvxMasterData>(c.Parent) : NewComponent<TqvxMasterData>(FReport.get());
        band->SetTop(c.Top);
        band->SetLeft(c.Left);
        band->SetHeight(c.Height);
        // 19.2 has no exact binary form, so the comparison lets the last few bits differ.
        EXPECT_DOUBLE_EQ(double(band->Top()), double(c.WantTop));
        EXPECT_DOUBLE_EQ(double(band->Left()), double(c.WantLeft));
        EXPECT_DOUBLE_EQ(double(band->Height()), double(c.WantHeight));
    }
}

TEST_F(BandsTest, FillMemoOnlyForATouchedFillFirstAmongTheChildren)
{
    struct Case
    {
        const char *Name;
        std::function<void(TqvxBand &)> Setup;
        bool Made;
    };
    // What counts is a difference from the default fill, not a visible one: white on white paper
    // looks untouched, yet the back colour is no longer clNone and a fill object is due.
    const Case cases[] = {
        {"untouched brush", [](TqvxBand &) {}, false},
        {"white back colour", [](TqvxBand &b) { static_cast<TqvxBrushFill *>(b.Fill())->SetBackColor(clWhite); }, true},
        {"fore colour", [](TqvxBand &b) { static_cast<TqvxBrushFill *>(b.Fill())->SetForeColor(255); }, true},
        {"clear style", [](TqvxBand &b) { static_cast<TqvxBrushFill *>(b.Fill())->SetStyle(bsClear); }, true},
        {"gradient", [](TqvxBand &b) { b.SetFillType(ftGradient); }, true},
        {"glass", [](TqvxBand &b) { b.SetFillType(ftGlass); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *band = Make<FillMemoBand>();
        band->SetBounds(5, 40, 300, 60);
        // Four different gaps, so that two sides mixed up cannot give the right numbers by chance.
        band->FillGap()->SetTop(3);
        band->FillGap()->SetLeft(4);
        band->FillGap()->SetBottom(7);
        band->FillGap()->SetRight(11);
        // Put on the band before the fill object exists, so finding that object first proves it
        // was inserted in front and not appended.
        Make<TqvxShapeView>(band);
        c.Setup(*band);
        band->CreateFillMemo();
        ASSERT_EQ(band->FillMemo() != nullptr, c.Made);
        if (!c.Made) {
            EXPECT_EQ(band->Objects().size(), 1);
            continue;
        }
        TqvxView *memo = band->FillMemo();
        EXPECT_NE(dynamic_cast<TqvxMemoView *>(memo), nullptr);
        EXPECT_EQ(band->Objects().first(), memo);
        EXPECT_EQ(memo->Parent(), band);
        EXPECT_EQ(memo->FillType(), band->FillType());
        // An empty difference means the fill object carries the same fill values as the band.
        EXPECT_EQ(memo->Fill()->Diff(band->Fill(), QStringLiteral("Fill")), QString());
        EXPECT_EQ(double(memo->Top()), 3.0);
        EXPECT_EQ(double(memo->Left()), 4.0);
        // The height loses the bottom gap and the width the right one, 60 - 7 = 53 and 300 - 11 =
        // 289; the top and left gaps just move the object.
        EXPECT_EQ(double(memo->Height()), 60.0 - 7);
        EXPECT_EQ(double(memo->Width()), 300.0 - 11);
        // Refreshed, not made again.
        band->SetHeight(80);
        band->CreateFillMemo();
        EXPECT_EQ(band->FillMemo(), memo);
        EXPECT_EQ(band->Made, 1);
        EXPECT_EQ(double(memo->Height()), 80.0 - 7);
        EXPECT_EQ(band->Objects().first(), memo);
    }
}

TEST_F(BandsTest, NullBandNeverGetsAFillMemo)
{
    // Would supply a fill object if asked, so a null result must come from CreateFillMemo itself.
    struct NullWithMemo : TqvxNullBand
    {
        using TqvxNullBand::TqvxNullBand;
        TqvxView *NewFillMemo() override { return NewComponent<TqvxView>(this); }
    };
    auto *band = Make<NullWithMemo>();
    // A gradient is enough for a fill object on an ordinary band, as the test above shows.
    band->SetFillType(ftGradient);
    band->CreateFillMemo();
    EXPECT_EQ(band->FillMemo(), nullptr);
    EXPECT_TRUE(band->Objects().isEmpty());
}

// The engine draws a band's fill through its fill object: the page must look the same as when
// the band paints the fill itself.
TEST_F(BandsTest, FillDrawnThroughTheFillObjectMatchesTheBandsOwn)
{
    const std::function<void(TqvxBand &)> fills[] = {
        [](TqvxBand &b) { static_cast<TqvxBrushFill *>(b.Fill())->SetBackColor(0x3366CC); },
        [](TqvxBand &b) {
            static_cast<TqvxBrushFill *>(b.Fill())->SetBackColor(clWhite);
            static_cast<TqvxBrushFill *>(b.Fill())->SetForeColor(0x0000FF);
            static_cast<TqvxBrushFill *>(b.Fill())->SetStyle(bsDiagCross);
        },
        [](TqvxBand &b) { b.SetFillType(ftGradient); },
        [](TqvxBand &b) { b.SetFillType(ftGlass); },
    };
    for (const auto &fill : fills) {
        auto *band = Make<FillMemoBand>();
        band->SetBounds(0, 12, 200, 50);
        fill(*band);
        QImage direct(240, 90, QImage::Format_ARGB32);
        direct.fill(Qt::white);
        // Copied after the white fill, so both pictures start alike; painting on one detaches it
        // from the other.
        QImage through = direct;
        {
            QPainter p(&direct);
            // In design mode the band paints its own fill. The mode is switched off again before
            // the fill object is made and drawn.
            band->SetIsDesigning(true);
            band->Draw(&p, 1.25L, 1.25L, 7, 3);
            band->SetIsDesigning(false);
        }
        band->CreateFillMemo();
        ASSERT_NE(dynamic_cast<TqvxMemoView *>(band->FillMemo()), nullptr);
        {
            QPainter p(&through);
            // The object's position counts from the band, so equal pictures also prove that the
            // band's top of 12, the scale and the offsets are applied alike on both paths.
            band->FillMemo()->Draw(&p, 1.25L, 1.25L, 7, 3);
        }
        EXPECT_EQ(direct, through);
        delete band;
    }
}

TEST_F(BandsTest, DataBandColumnsRowsAndDataSet)
{
    auto *band = Make<TqvxMasterData>();
    band->SetColumns(2);
    band->SetColumnWidth(100);
    band->SetColumnGap(10);
    band->FMaxY = 55;
    struct Case
    {
        int Set, Want;
        Extended Left;
    };
    // Column 2 starts at 1 * (100 + 10) = 110. Column 3 is beyond the two columns and wraps to 1,
    // at 0. Arriving in column 1 also clears FMaxY, which column 2 leaves at 55.
    const Case cases[] = {{2, 2, 110}, {3, 1, 0}, {1, 1, 0}};
    for (const Case &c : cases) {
        // Set again in each round, because a move to column 1 resets it.
        band->FMaxY = 55;
        band->SetCurColumn(c.Set);
        EXPECT_EQ(band->CurColumn(), c.Want);
        EXPECT_EQ(double(band->Left()), double(c.Left));
        EXPECT_EQ(double(band->FMaxY), c.Want == 1 ? 0.0 : 55.0);
    }
    // A restriction does not stop the engine moving the band to its column.
    band->SetIsDesigning(true);
    band->SetRestrictions(TqvxRestrictions{rfDontMove});
    // The last row left the band at 0, so 110 shows that it really moved.
    band->SetCurColumn(2);
    EXPECT_EQ(double(band->Left()), 110.0);

    band->SetRowCount(5);
    TqvxUserDataSet *virt = band->VirtualDataSet();
    EXPECT_EQ(virt->RangeEnd(), reCount);
    EXPECT_EQ(virt->RangeEndCount(), 5);
    int records = 0;
    virt->Initialize();
    virt->First();
    // The cap of 100 keeps a data set that never reaches its end from hanging the test run.
    while (!virt->Eof() && records < 100) {
        ++records;
        virt->Next();
    }
    EXPECT_EQ(records, 5);

    auto *ds = NewComponent<TqvxUserDataSet>(FReport.get());
    ds->SetUserName(QStringLiteral("Orders"));
    band->SetDataSet(ds);
    EXPECT_EQ(band->DataSetName(), QStringLiteral("Orders"));
    // Taking the data set away through the setter clears the name as well, unlike deleting the
    // data set further down.
    band->SetDataSet(nullptr);
    EXPECT_EQ(band->DataSetName(), QString());
    // Finds the data set by its user name without regard to case: "orders" matches "Orders".
    band->SetDataSetName(QStringLiteral("orders"));
    EXPECT_EQ(band->DataSet(), ds);
    // Deletion clears the pointer but keeps the name, in the spelling it was last set with.
    delete ds;
    EXPECT_EQ(band->DataSet(), nullptr);
    EXPECT_EQ(band->DataSetName(), QStringLiteral("orders"));
}

TEST_F(BandsTest, GroupHeaderDiffWritesTheDrillNameOnlyWithDrillDown)
{
    auto *group = Make<TqvxGroupHeader>();
    auto *reference = Make<TqvxGroupHeader>();
    group->SetDrillName(QStringLiteral("GroupHeader1.3&<1>"));
    // The two names already differ here, so the attribute is held back by DrillDown being off and
    // not by equal values.
    EXPECT_FALSE(group->Diff(reference).contains(QLatin1String("DrillName")));
    group->SetDrillDown(true);
    // The drill name comes last, after the changed DrillDown, and its & and angle brackets stand
    // in the text as they are.
    EXPECT_TRUE(group->Diff(reference).endsWith(QStringLiteral(R"( DrillName="GroupHeader1.3&<1>")")));
}

TEST_F(BandsTest, FillTypeReplacesTheFillAndTheFillSetterCopies)
{
    auto *band = Make<TqvxHeader>();
    EXPECT_EQ(band->FillType(), ftBrush);
    // A local object that ends with the test, so the band has to copy it and must not keep its
    // address.
    TqvxGradientFill gradient;
    gradient.SetStartColor(0x112233);
    band->SetFill(&gradient);
    EXPECT_EQ(band->FillType(), ftGradient);
    EXPECT_NE(band->Fill(), &gradient);
    EXPECT_EQ(static_cast<TqvxGradientFill *>(band->Fill())->StartColor(), 0x112233);
    // Changing the type puts a new object in place of the old fill, so a pointer taken from Fill()
    // earlier is no longer the band's fill.
    band->SetFillType(ftGlass);
    EXPECT_NE(dynamic_cast<TqvxGlassFill *>(band->Fill()), nullptr);
}

} // namespace
