/*
 * Tests the views of the report model, from their published properties and template text to the
 * pixels they draw. Each test starts with a new report that owns the views made in it and answers
 * expressions from a table. Text checks compare what the serializer or Diff writes, while drawing
 * checks paint a view on a small white image at scale 1 and read single pixels. The printing test
 * follows the order the views need: BeforePrint, GetData, then AfterPrint, which brings the
 * template text back.
 */
#include "BuiltInTexts.h"
#include "RenderHelper.h"
#include "qvxClass_datasets.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxTestObjects.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QHash>

#include <gtest/gtest.h>

#include <functional>

// The fixture and its tests share the anonymous namespace: a test class outside it deriving
// from a fixture inside it would have a base of internal linkage.
namespace {

// A report whose expressions are answered from a table (an unknown expression is its own text).
class ViewsTestReport : public TqvxReport
{
public:
    explicit ViewsTestReport(TComponent *AOwner) : TqvxReport(AOwner) {}
    // Logs the text before looking it up, so misses are recorded too. The key is the expression
    // without its brackets: "[1+2]" asks for "1+2".
    Variant Calc(const QString &Expr) override
    {
        Calls << Expr;
        const auto it = Values.constFind(Expr);
        return it != Values.constEnd() ? *it : Variant(Expr);
    }
    // Keeps the object that was announced last, so a test can see that BeforePrint names the view
    // being printed.
    void SetSelfValue(TqvxComponent *Value) override { Self = Value; }

    QHash<QString, Variant> Values;
    QStringList Calls;
    TqvxComponent *Self = nullptr;
};

// Sets the alpha byte to 255 so that the result can be compared with qRgb values, which are
// opaque. The point must lie inside the image.
QRgb viewsPixel(const QImage &Image, int x, int y)
{
    return Image.pixel(x, y) | 0xFF000000u;
}

const QRgb viewsWhite = qRgb(255, 255, 255);
const QRgb viewsBlack = qRgb(0, 0, 0);

// The report is the owner of what Make returns, so tests hold plain pointers and do not delete
// them; everything goes when FReport is destroyed after the test.
class ViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loading a template creates objects by class name, so the classes have to be known before
        // a test reads one. This runs for every test, hence many times in one process.
        qvxTestRegisterClasses();
        FReport = std::make_unique<ViewsTestReport>(nullptr);
        FReport->AfterConstruction();
    }
    // Without a name the object stays unnamed, so several can share the report and no Name
    // attribute appears in the written text. An object that is to be found again after loading
    // needs one.
    template <typename T>
    T *Make(const QString &Name = QString())
    {
        T *c = NewComponent<T>(FReport.get());
        if (!Name.isEmpty())
            c->SetName(Name);
        return c;
    }
    // The object's attributes as the template writes them.
    static QString Attributes(TqvxComponent *c)
    {
        // No owner is needed: the serializer lives for this one call and the text is returned as a
        // string.
        TqvxXMLSerializer serializer(nullptr);
        return serializer.ObjToXML(c);
    }
    std::unique_ptr<ViewsTestReport> FReport;
};

TEST_F(ViewsTest, PublishedPropertiesInOrder)
{
    // The part common to the five classes; the others append their own properties to it.
    // Everything is compared as one string, so a property that is moved, renamed or retyped fails
    // just as a lost one does. The order matters because it is also the order of the attributes in
    // a template.
    const QString view = QStringLiteral(
        "Name:TComponentName,Tag:Integer,Description:string,Align:TqvxAlign,Printable:Boolean,"
        "ShiftMode:TqvxShiftMode,Left:Extended,Top:Extended,Width:Extended,Height:Extended,GroupIndex:Integer,"
        "Restrictions:TqvxRestrictions,Visible:Boolean,OnAfterData:TqvxNotifyEvent,OnAfterPrint:TqvxNotifyEvent,"
        "OnBeforePrint:TqvxNotifyEvent,OnMouseEnter:TqvxMouseEnterViewEvent,OnMouseLeave:TqvxMouseLeaveViewEvent,"
        "OnMouseDown:TqvxMouseEvent,OnMouseMove:TqvxMouseMoveEvent,OnMouseUp:TqvxMouseEvent,"
        "OnPreviewClick:TqvxPreviewClickEvent,OnPreviewDblClick:TqvxPreviewClickEvent,Hyperlink:TqvxHyperlink,"
        "Hint:string,ShowHint:Boolean,Visibility:TqvxVisibilityTypes");
    struct Case
    {
        const TClassInfo *Info;
        QString Names;
    };
    const Case cases[] = {
        {&TqvxView::StaticClassInfo(), view},
        {&TqvxShapeView::StaticClassInfo(),
         view + QStringLiteral(",Color:TColor,Cursor:TCursor,Curve:Integer,FillType:TqvxFillType,Fill:TqvxCustomFill,"
                               "Frame:TqvxFrame,Shape:TqvxShapeKind,TagStr:string,URL:string")},
        {&TqvxLineView::StaticClassInfo(),
         view + QStringLiteral(",StretchMode:TqvxStretchMode,Color:TColor,TagStr:string,ArrowEnd:Boolean,"
                               "ArrowLength:Integer,ArrowSolid:Boolean,ArrowStart:Boolean,ArrowWidth:Integer,"
                               "Frame:TqvxFrame,Diagonal:Boolean")},
        {&TqvxPictureView::StaticClassInfo(),
         view + QStringLiteral(",Cursor:TCursor,AutoSize:Boolean,Center:Boolean,DataField:string,DataSet:TqvxDataSet,"
                               "DataSetName:string,Frame:TqvxFrame,FillType:TqvxFillType,Fill:TqvxCustomFill,"
                               "FileLink:string,ImageIndex:Integer,KeepAspectRatio:Boolean,Picture:TPicture,"
                               "Stretched:Boolean,TagStr:string,URL:string,HightQuality:Boolean,Transparent:Boolean,"
                               "TransparentColor:TColor")},
        {&TqvxSubreport::StaticClassInfo(), view + QStringLiteral(",Page:TqvxReportPage,PrintOnParent:Boolean")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvxTestPublished(*c.Info), c.Names) << qPrintable(c.Info->ClassName());
    // Templates store enumerations by name, as in FillType="ftGlass", so the names must match the
    // constants.
    EXPECT_EQ(TypeInfoTqvxShapeKind().EnumName(skDiagonal2), QStringLiteral("skDiagonal2"));
    EXPECT_EQ(TypeInfoTqvxShiftMode().EnumName(smWhenOverlapped), QStringLiteral("smWhenOverlapped"));
    // A set's own type info describes the whole set; the names of its members come from the
    // element type.
    EXPECT_EQ(TypeInfoTqvxVisibilityTypes().CompType->EnumName(vsPrint), QStringLiteral("vsPrint"));
}

// A new object writes only its geometry (floats are always written) and what its class sets.
TEST_F(ViewsTest, NewObjectsWriteOnlyWhatDiffersFromDefaults)
{
    struct Case
    {
        TqvxComponent *Obj;
        const char *Expected;
    };
    // Objects are unnamed, so the text starts with Left, after the blank that precedes every
    // attribute. The subreport has frame lines, a font and a colour from its constructor, but its
    // class publishes none of them, so they are not written either.
    const Case cases[] = {
        {Make<TqvxShapeView>(), R"( Left="0" Top="0" Width="0" Height="0")"},
        {Make<TqvxLineView>(), R"( Left="0" Top="0" Width="0" Height="0")"},
        {Make<TqvxPictureView>(), R"( Left="0" Top="0" Width="0" Height="0")"},
        {Make<TqvxSubreport>(), R"( Left="0" Top="0" Width="0" Height="0")"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Attributes(c.Obj), QLatin1String(c.Expected)) << qPrintable(c.Obj->ClassName());
}

TEST_F(ViewsTest, TemplateRoundTrip)
{
    auto *shape = Make<TqvxShapeView>(QStringLiteral("Shape1"));
    shape->SetBounds(10, 20, 100, 50);
    shape->SetShape(skEllipse);
    shape->SetCurve(3);
    // Two sides give two bits, 1 and 8, which appear below as Frame.Typ="9".
    shape->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftBottom});
    shape->Frame()->SetColor(255);
    shape->Frame()->TopLine()->SetWidth(3);
    // Has to come before the casts: it replaces the fill object by a TqvxGlassFill, and until then
    // Fill() is of another class.
    shape->SetFillType(ftGlass);
    static_cast<TqvxGlassFill *>(shape->Fill())->SetColor(0xFFFFFF);
    static_cast<TqvxGlassFill *>(shape->Fill())->SetHatch(true);
    shape->Hyperlink()->SetKind(hkAnchor);
    shape->Hyperlink()->SetValue(QStringLiteral("top"));
    shape->SetVisibility(TqvxVisibilityTypes{vsPreview});
    shape->SetTagStr(QStringLiteral("Total: [1+2]"));
    // An event is held as the name of a script procedure and is saved like any other string.
    shape->OnMouseEnter = QStringLiteral("ShapeEnter");
    auto *line = Make<TqvxLineView>(QStringLiteral("Line1"));
    line->SetDiagonal(true);
    line->SetArrowEnd(true);
    line->SetArrowLength(30);
    line->SetColor(clNone);

    // Taken before saving, as the reference for the loaded copy.
    const QString text = Attributes(shape);
    EXPECT_TRUE(text.contains(QStringLiteral(" Frame.Typ=\"9\""))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(" Visibility=\"1\""))) << qPrintable(text);
    // FillType must be written ahead of the Fill attributes, so that the reader has made a fill of
    // the right class before it sets Color, Blend and Hatch on it. Blend was not set here but
    // appears because floats are always written; 16777215 is 0xFFFFFF.
    EXPECT_TRUE(text.contains(QStringLiteral(" FillType=\"ftGlass\" Fill.Color=\"16777215\" Fill.Blend=\"0.5\" Fill.Hatch=\"True\"")))
        << qPrintable(text);
    // URL is published, yet it reads as empty even with an anchor set, so it never gets into the
    // text.
    EXPECT_FALSE(text.contains(QStringLiteral("URL"))) << qPrintable(text);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FReport->SaveToStream(&buffer);
    ViewsTestReport copy(nullptr);
    copy.AfterConstruction();
    // Writing left the position at the end of the buffer; without this the copy would read
    // nothing.
    buffer.seek(0);
    copy.LoadFromStream(&buffer);
    // Checked before the objects are looked up, so that an attribute the reader could not take
    // shows up with its message.
    EXPECT_EQ(copy.Errors(), QStringList());
    auto *shape2 = dynamic_cast<TqvxShapeView *>(copy.FindObject(QStringLiteral("Shape1")));
    auto *line2 = dynamic_cast<TqvxLineView *>(copy.FindObject(QStringLiteral("Line1")));
    ASSERT_NE(shape2, nullptr);
    ASSERT_NE(line2, nullptr);
    // Equal text proves the published values survived; the checks after it pin down some of them,
    // in case both texts lack the same attribute.
    EXPECT_EQ(Attributes(shape2), text);
    EXPECT_EQ(shape2->Diff(shape), QString());
    EXPECT_EQ(shape2->FillType(), ftGlass);
    EXPECT_EQ(shape2->Frame()->TopLine()->Width(), 3);
    EXPECT_EQ(line2->Color(), clNone);
    EXPECT_EQ(line2->ArrowLength(), 30);
    EXPECT_TRUE(line2->ArrowEnd());
    EXPECT_EQ(Attributes(line2), Attributes(line));
}

TEST_F(ViewsTest, AccessorsWithBehaviour)
{
    // URL: a legacy attribute that sets the hyperlink.
    struct UrlCase
    {
        QString Url;
        TqvxHyperlinkKind Kind;
        QString Value;
    };
    // The first character picks the kind: "@" a page number, "#" an anchor, anything else an
    // address. The marker is dropped and the rest is cut to 255 characters, so "#" with 300
    // letters keeps 255 of them. An empty text changes neither kind nor value.
    const UrlCase urls[] = {
        {QStringLiteral("@12"), hkPageNumber, QStringLiteral("12")},
        {QStringLiteral("#top"), hkAnchor, QStringLiteral("top")},
        {QStringLiteral("http://a.example/"), hkURL, QStringLiteral("http://a.example/")},
        {QStringLiteral("#") + QString(300, QLatin1Char('x')), hkAnchor, QString(255, QLatin1Char('x'))},
        {QString(), hkCustom, QStringLiteral("kept")},
    };
    for (const UrlCase &c : urls) {
        auto *v = Make<TqvxShapeView>();
        // Starts from a kind and value that no other row yields, so it shows whether SetURL
        // touched them.
        v->Hyperlink()->SetKind(hkCustom);
        v->Hyperlink()->SetValue(QStringLiteral("kept"));
        v->SetURL(c.Url);
        EXPECT_EQ(v->Hyperlink()->Kind(), c.Kind) << qPrintable(c.Url);
        EXPECT_EQ(v->Hyperlink()->Value(), c.Value) << qPrintable(c.Url);
        // The getter answers an empty text even right after a set; the value lives in the
        // hyperlink only.
        EXPECT_EQ(v->URL(), QString());
    }

    auto *v = Make<TqvxShapeView>();
    EXPECT_TRUE(v->Printable());
    // Printable is a view of the Visibility set: turning it off takes out vsPrint and leaves
    // preview and export alone.
    v->SetPrintable(false);
    EXPECT_EQ(v->Visibility(), (TqvxVisibilityTypes{vsPreview, vsExport}));
    v->SetColor(255);
    EXPECT_EQ(v->Color(), 255);
    v->SetBrushStyle(bsCross);
    EXPECT_EQ(v->BrushStyle(), bsCross);
    TqvxGradientFill gradient;
    // Takes over the kind of the fill it is given, so FillType follows without a separate call.
    v->SetFill(&gradient);
    EXPECT_EQ(v->FillType(), ftGradient);
    // A gradient runs from white to black by default. Half of 255 is 127.5, rounded up to 128, or
    // 0x80, in each channel.
    EXPECT_EQ(v->Color(), 0x808080); // the middle colour
    // The brush style belongs to a brush fill; with another fill the bsCross set above is gone and
    // bsClear is the answer.
    EXPECT_EQ(v->BrushStyle(), bsClear);
    v->SetColor(255); // ignored for gradients
    EXPECT_EQ(v->Color(), 0x808080);
    v->SetFillType(ftGlass);
    // For a glass fill the object's colour reads clNone; the glass has a Color of its own, reached
    // through Fill().
    EXPECT_EQ(v->Color(), clNone);

    auto *sub = Make<TqvxSubreport>();
    EXPECT_FALSE(sub->qvComponentStyle().Contains(csPreviewVisible));
    EXPECT_TRUE(sub->qvComponentStyle().Contains(csDefaultDiff));
    EXPECT_FALSE(v->qvComponentStyle().Contains(csDefaultDiff));
    // 15 is 1 + 2 + 4 + 8, the lines on all four sides.
    EXPECT_EQ(sub->Frame()->Typ().ToInt(), 15u);
    EXPECT_EQ(sub->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(sub->Font()->Size(), 8);
    // 12632256 is 0xC0C0C0, a light grey.
    EXPECT_EQ(sub->Color(), 12632256);
}

TEST_F(ViewsTest, DesignCreateFlags)
{
    struct Case
    {
        std::uint16_t Flags;
        bool Diagonal, ArrowStart, ArrowEnd;
    };
    // The flags are those the palette entries of the line carry. Flag 0 is the plain line; 1 to 4
    // are diagonal, with no arrow, one at the end, one at the start and one at both ends.
    const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, true},
                          {3, true, true, false}, {4, true, true, true}};
    for (const Case &c : cases) {
        // The cast holds because the object is created from the class info passed in.
        auto *line = static_cast<TqvxLineView *>(
            TqvxComponent::DesignCreate(TqvxLineView::StaticClassInfo(), FReport.get(), c.Flags));
        EXPECT_EQ(line->Diagonal(), c.Diagonal) << c.Flags;
        EXPECT_EQ(line->ArrowStart(), c.ArrowStart) << c.Flags;
        EXPECT_EQ(line->ArrowEnd(), c.ArrowEnd) << c.Flags;
    }
    // For a shape the flags are the shape kind itself, so a new kind needs no table here, but its
    // number must stay equal to the flags in the palette.
    auto *shape = static_cast<TqvxShapeView *>(
        TqvxComponent::DesignCreate(TqvxShapeView::StaticClassInfo(), FReport.get(), skDiamond));
    EXPECT_EQ(shape->Shape(), skDiamond);
}

// Bracketed expressions are expanded for every printed copy; the template keeps its text.
TEST_F(ViewsTest, PrintCycleExpandsExpressions)
{
    FReport->Values.insert(QStringLiteral("1+2"), Variant(3));
    FReport->Values.insert(QStringLiteral("x"), Variant(QStringLiteral("X")));
    // The answer contains its own expression in brackets. An expansion that looked at its result
    // again would never end, so each result is taken as finished text.
    FReport->Values.insert(QStringLiteral("y"), Variant(QStringLiteral("[y]")));
    FReport->Values.insert(QStringLiteral("s"), Variant(QStringLiteral("It's \"q\"")));
    struct Case
    {
        const char *TagStr;
        const char *Value;
        const char *Expression;
        const char *Language;
        const char *TagAfter;
        const char *ValueAfter;
    };
    // A bracket without its partner stays as text: "[x][x] [1+2" becomes "XX [1+2". If Expression
    // is set, its result replaces the old value as a literal of the script language. RuvereRuvizu
    // puts it in single quotes and doubles those inside, while the other two use double quotes
    // with a backslash. Parts between semicolons are evaluated one by one, and a number gets no
    // quotes, so "s;1+2" ends in ";3".
    const Case cases[] = {
        {"Total: [1+2]", "", "", "RuvereRuvizu", "Total: 3", ""},
        {"[x][x] [1+2", "a;b", "", "RuvereRuvizu", "XX [1+2", "a;b"},
        {"[y]!", "[x];[y]", "", "RuvereRuvizu", "[y]!", "X;[y]"},
        {"", "[x]", "", "RuvereRuvizu", "", "X"},
        {"", "old", "s", "RuvereRuvizu", "", "'It''s \"q\"'"},
        {"", "old", "s", "Z++Uravev", "", "\"It's \\\"q\\\"\""},
        {"", "old", "s;1+2", "JScript", "", "\"It's \\\"q\\\"\";3"},
    };
    for (const Case &c : cases) {
        auto *v = Make<TqvxShapeView>();
        v->SetTagStr(QString::fromUtf8(c.TagStr));
        v->Hyperlink()->SetValue(QString::fromUtf8(c.Value));
        v->Hyperlink()->SetExpression(QString::fromUtf8(c.Expression));
        // Set before GetData, which quotes the results according to it.
        FReport->SetScriptLanguage(QLatin1String(c.Language));
        v->BeforePrint();
        EXPECT_EQ(FReport->Self, v);
        v->GetData();
        EXPECT_EQ(v->TagStr(), QString::fromUtf8(c.TagAfter)) << c.TagStr;
        EXPECT_EQ(v->Hyperlink()->Value(), QString::fromUtf8(c.ValueAfter)) << c.Value << c.Expression;
        // Must bring back the bracketed text, or the next copy of the object would print the
        // values of this one.
        v->AfterPrint();
        EXPECT_EQ(v->TagStr(), QString::fromUtf8(c.TagStr));
        EXPECT_EQ(v->Hyperlink()->Value(), QString::fromUtf8(c.Value));
    }
}

TEST_F(ViewsTest, DifferenceTexts)
{
    auto *source = Make<TqvxShapeView>();
    auto *copy = Make<TqvxShapeView>();
    copy->SetBounds(0, 0, 0, 0);
    // Objects that hold the same values give an empty text, which is how an unchanged object costs
    // nothing.
    EXPECT_EQ(copy->Diff(source), QString());
    copy->SetAlign(baRight);
    copy->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftBottom});
    copy->SetCursor(5);
    // Preview is bit 1 and print is bit 4, so the set is written as 5.
    copy->SetVisibility(TqvxVisibilityTypes{vsPreview, vsPrint});
    copy->SetTagStr(QStringLiteral("a\"b"));
    copy->SetFillType(ftGradient);
    copy->Hyperlink()->SetValue(QStringLiteral("v"));
    copy->SetShape(skTriangle);
    // Enumerations are written as numbers here, not by name as in the template: FillType is "1".
    // Since the source has another kind of fill, there is nothing to compare the gradient with and
    // all its properties are written, defaults included. The quote in TagStr is escaped so that it
    // cannot end the attribute. Shape comes last, after what the base classes add.
    EXPECT_EQ(copy->Diff(source),
              QStringLiteral(" Align=\"2\" Frame.Typ=\"9\" Cursor=\"5\" Visibility=\"5\" TagStr=\"a&#34;b\" FillType=\"1\""
                             " Fill.StartColor=\"16777215\" Fill.EndColor=\"0\" Fill.GradientStyle=\"0\""
                             " Hyperlink.Value=\"v\" Shape=\"3\""));
    // Geometry goes in front of everything else and under short names, here h for the height.
    copy->SetHeight(2.5L);
    EXPECT_TRUE(copy->Diff(source).startsWith(QStringLiteral(" h=\"2.5\" Align=\"2\"")));
}

TEST_F(ViewsTest, DataBinding)
{
    auto *data = NewComponent<TqvxUserDataSet>(FReport.get());
    data->SetUserName(QStringLiteral("Customers"));
    auto *v = Make<TqvxPictureView>();
    // Written in lower case on purpose: the data set is found regardless of case, and the name
    // read back is then the data set's own, "Customers".
    v->SetDataSetName(QStringLiteral("customers"));
    EXPECT_EQ(v->DataSet(), data);
    EXPECT_EQ(v->DataSetName(), QStringLiteral("Customers"));
    // A data set alone is not a binding; the field name has to be there as well.
    EXPECT_FALSE(v->IsDataField());
    v->SetDataField(QStringLiteral("Photo"));
    EXPECT_TRUE(v->IsDataField());
    // The view must notice the end of its data set. It drops the pointer and falls back to the
    // name it was given, "customers", so that it could be bound again later.
    delete data;
    EXPECT_EQ(v->DataSet(), nullptr);
    EXPECT_EQ(v->DataSetName(), QStringLiteral("customers"));
    // An unknown name is kept as it is stored.
    v->SetDataSetName(QStringLiteral("Nobody"));
    EXPECT_EQ(v->DataSet(), nullptr);
    EXPECT_EQ(v->DataSetName(), QStringLiteral("Nobody"));
}

TEST_F(ViewsTest, PaletteEntries)
{
    // Fills the registry of the process. Entries of a class are kept once per flags, but repeated
    // categories are all kept, so the expected text holds only while these two were entered once.
    RegisterViewPaletteEntries();
    QStringList found;
    for (int i = 0; TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i); ++i) {
        // Category entries have no class and must be dealt with before ClassRef is used. Those of
        // other palettes are passed over, because other code shares this registry.
        if (!item->ClassRef) {
            if (item->CategoryName != QLatin1String("Draw") && item->CategoryName != QLatin1String("Other"))
                continue;
            found << QStringLiteral("[%1 %2 %3]").arg(item->CategoryName, item->ButtonHint).arg(item->ButtonImageIndex);
            continue;
        }
        // The character-printer objects come with the model's start-up (their own test).
        if (item->Category == TqvxObjectCategories{ctDMP})
            continue;
        // Leaves out registered objects that are not views, such as data sets.
        if (item->ClassRef->InheritsFrom(TqvxView::StaticClassInfo()))
            found << QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(item->ClassRef->ClassName())
                         .arg(item->Flags)
                         .arg(item->ButtonImageIndex)
                         .arg(item->ButtonHint)
                         .arg(item->Category.ToInt());
    }
    // Each object reads as class, flags, image index, hint and page kinds; two slashes in a row
    // mean an empty hint. The page kinds are a bit set: the subreport's 10 is 2 + 8, the plain
    // line's 3 is 1 + 2. The order is that of registration, with each category ahead of its later
    // entries.
    EXPECT_EQ(found.join(QLatin1Char(' ')),
              QStringLiteral("TqvxPictureView/0/3//2 TqvxSubreport/0/4//10 [Draw obCatDraw 6] [Other obCatOther 66] "
                             "TqvxLineView/0/5//3 TqvxLineView/1/7/obDiagLine/2 TqvxLineView/2/63/obDiagLine/2 "
                             "TqvxLineView/3/64/obDiagLine/2 TqvxLineView/4/65/obDiagLine/2 TqvxShapeView/0/8/obRect/2 "
                             "TqvxShapeView/1/9/obRoundRect/2 TqvxShapeView/2/10/obEllipse/2 TqvxShapeView/3/11/obTrian/2 "
                             "TqvxShapeView/4/31/obDiamond/2"));
    // Has to exist before descriptions are asked for, so that the keys can be turned into texts.
    BuiltInTexts texts;
    EXPECT_EQ(Make<TqvxShapeView>()->GetDescription(), qvxResourceText(QStringLiteral("obShape")));
    // Getting the bare key back would mean that no text was found for it.
    EXPECT_NE(Make<TqvxLineView>()->GetDescription(), QStringLiteral("obLine"));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(ViewsTest, SetupDrawAreaScalesAndOffsets)
{
    struct Case
    {
        Extended Scale, Offset;
        bool Shadow;
        int FX, FY, FX1, FY1, FrameWidth;
    };
    // Second row: left 10 * 2 + 5 = 25, right (10 + 100) * 2 + 5 = 225, frame width 2 * 2 = 4; the
    // offset moves the edges but not the width. A drop shadow takes its space from the object:
    // with the default width of 4 the right edge is 110 - 4 = 106, and at scale 2 it is 220 - 8 =
    // 212.
    const Case cases[] = {
        {1, 0, false, 10, 20, 110, 70, 2},
        {2, 5, false, 25, 45, 225, 145, 4},
        {1.5L, 0, false, 15, 30, 165, 105, 3},
        {1, 0, true, 10, 20, 106, 66, 2},
        {2, 0, true, 20, 40, 212, 132, 4},
    };
    for (const Case &c : cases) {
        auto *v = Make<TqvxShapeView>();
        v->SetBounds(10, 20, 100, 50);
        v->Frame()->SetWidth(2);
        v->Frame()->SetDropShadow(c.Shadow);
        // No painter is needed, since only the coordinates are worked out.
        v->SetupDrawArea(nullptr, c.Scale, c.Scale, c.Offset, c.Offset);
        EXPECT_EQ(v->FX, c.FX);
        EXPECT_EQ(v->FY, c.FY);
        EXPECT_EQ(v->FX1, c.FX1);
        EXPECT_EQ(v->FY1, c.FY1);
        // The extent is the distance between the two scaled edges, so it always agrees with them
        // after rounding.
        EXPECT_EQ(v->FDX, c.FX1 - c.FX);
        EXPECT_EQ(v->FDY, c.FY1 - c.FY);
        EXPECT_EQ(v->FFrameWidth, c.FrameWidth);
    }
}

// The fill reaches under the frame lines: by Round(w / 2) before a left or top line, by that
// plus Round(w) mod 2 after a right or bottom line.
TEST_F(ViewsTest, FillReachesUnderTheFrame)
{
    struct Case
    {
        Extended FrameWidth;
        int Left, Top, Right, Bottom; // inclusive ink of the fill
    };
    // Round goes to the even number at a half. Width 1: Round(0.5) = 0, so the fill starts at 10;
    // on the right 0 + 1 is added to 40, and the last pixel is 40. Width 3: Round(1.5) = 2 gives 8
    // on the left, and 40 + 2 + 1 = 43 makes 42 the last pixel.
    const Case cases[] = {{1, 10, 10, 40, 30}, {2, 9, 9, 40, 30}, {3, 8, 8, 42, 32}};
    for (const Case &c : cases) {
        auto *v = Make<TqvxView>();
        v->SetBounds(10, 10, 30, 20);
        // Colours hold blue in the high byte, so 0xFF0000 is blue and not red.
        v->SetColor(0xFF0000);
        v->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
        v->Frame()->SetWidth(c.FrameWidth);
        // The lines are not drawn but their width still counts, which leaves the edge of the fill
        // visible.
        v->Frame()->SetColor(clNone);
        const QImage image = qvxtest::RenderCanvas(QSize(60, 50), [&](QPainter &p) { v->Draw(&p, 1, 1, 0, 0); });
        const QRgb blue = qRgb(0, 0, 255);
        EXPECT_EQ(viewsPixel(image, c.Left, 20), blue) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, c.Left - 1, 20), viewsWhite) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, c.Right, 20), blue) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, c.Right + 1, 20), viewsWhite) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, 20, c.Top), blue) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, 20, c.Top - 1), viewsWhite) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, 20, c.Bottom), blue) << double(c.FrameWidth);
        EXPECT_EQ(viewsPixel(image, 20, c.Bottom + 1), viewsWhite) << double(c.FrameWidth);
    }
}

TEST_F(ViewsTest, ShapesDraw)
{
    struct Case
    {
        const char *Name;
        std::function<void(TqvxShapeView &)> Setup;
        // An empty list means that the image must stay blank.
        std::vector<std::pair<QPoint, QRgb>> Pixels;
    };
    const QRgb green = qRgb(0, 255, 0);
    // The bounds run from 10, 10 to 50, 30. Frame lines lie on both edges, so x 50 is still black
    // and 51 is white. For the rounded rectangle a quarter of the smaller side is 20 / 4 = 5; at
    // 16 the straight part has begun, while the corner itself is blank.
    const Case cases[] = {
        {"rectangle with fill and frame",
         [](TqvxShapeView &s) { s.SetColor(0x00FF00); },
         {{{10, 10}, viewsBlack}, {{50, 20}, viewsBlack}, {{30, 30}, viewsBlack}, {{30, 20}, green}, {{51, 20}, viewsWhite}}},
        {"ellipse: corners stay blank",
         [](TqvxShapeView &s) {
             s.SetShape(skEllipse);
             s.SetColor(0x00FF00);
         },
         {{{11, 11}, viewsWhite}, {{30, 20}, green}, {{30, 10}, viewsBlack}}},
        {"rounded rectangle, Curve 0: corner ellipses of a quarter of the smaller side",
         [](TqvxShapeView &s) { s.SetShape(skRoundRectangle); },
         {{{10, 10}, viewsWhite}, {{10, 16}, viewsBlack}, {{16, 10}, viewsBlack}}},
        {"no frame colour, no fill: nothing",
         [](TqvxShapeView &s) {
             s.SetShape(skTriangle);
             s.Frame()->SetColor(clNone);
         },
         {}},
        {"diagonal: a line from bottom left to top right",
         [](TqvxShapeView &s) { s.SetShape(skDiagonal1); },
         {{{10, 30}, viewsBlack}, {{30, 20}, viewsBlack}, {{10, 10}, viewsWhite}}},
        {"gradient confined to the ellipse",
         [](TqvxShapeView &s) {
             // Without a frame any ink comes from the gradient, so colour at the two corner points
             // would mean it had filled the whole rectangle.
             s.SetShape(skEllipse);
             s.SetFillType(ftGradient);
             s.Frame()->SetColor(clNone);
         },
         {{{11, 11}, viewsWhite}, {{49, 29}, viewsWhite}}},
    };
    for (const Case &c : cases) {
        auto *s = Make<TqvxShapeView>();
        s->SetBounds(10, 10, 40, 20);
        c.Setup(*s);
        const QImage image = qvxtest::RenderCanvas(QSize(70, 50), [&](QPainter &p) { s->Draw(&p, 1, 1, 0, 0); });
        if (c.Pixels.empty()) {
            EXPECT_EQ(qvxtest::CountPixelsNot(image, viewsWhite), 0) << c.Name;
        }
        for (const auto &[point, colour] : c.Pixels) {
            EXPECT_EQ(viewsPixel(image, point.x(), point.y()), colour) << c.Name << " at " << point.x() << "," << point.y();
        }
        // Compared as a string because the name is a plain character pointer. The ellipse covers
        // about 628 pixels (3.14 * 20 * 10), but the gradient starts in white, so the limit of 300
        // leaves room for pixels that cannot be told from the background.
        if (c.Name == std::string("gradient confined to the ellipse")) {
            EXPECT_GT(qvxtest::CountPixelsNot(image, viewsWhite), 300) << c.Name;
        }
    }

    // A double frame draws the figure twice, the second inside the first, and leaves the
    // object's bounds and style as they were.
    auto *s = Make<TqvxShapeView>();
    s->SetBounds(10, 10, 40, 20);
    // With a line width of 1 the second figure starts two pixels further in: black at 10, a gap at
    // 11, black at 12.
    s->Frame()->SetStyle(fsDouble);
    const QImage image = qvxtest::RenderCanvas(QSize(70, 50), [&](QPainter &p) { s->Draw(&p, 1, 1, 0, 0); });
    EXPECT_EQ(viewsPixel(image, 10, 20), viewsBlack);
    EXPECT_EQ(viewsPixel(image, 11, 20), viewsWhite);
    EXPECT_EQ(viewsPixel(image, 12, 20), viewsBlack);
    EXPECT_EQ(s->Frame()->Style(), fsDouble);
    EXPECT_EQ(s->Left(), 10);
    EXPECT_EQ(s->Width(), 40);
}

TEST_F(ViewsTest, LinesDraw)
{
    struct Case
    {
        Extended Width, Height;
        Extended NewWidth, NewHeight;
        unsigned Typ;
    };
    // Drawing straightens a line that is not diagonal: the smaller extent becomes 0 and the frame
    // keeps one side, left for a vertical line and top for a horizontal one. At 50 by 50 neither
    // is smaller and the line becomes vertical. The object itself is changed, not just its
    // picture.
    const Case cases[] = {{5, 100, 0, 100, 1u << ftLeft}, {100, 5, 100, 0, 1u << ftTop}, {50, 50, 0, 50, 1u << ftLeft}};
    for (const Case &c : cases) {
        auto *line = Make<TqvxLineView>();
        line->SetBounds(10, 10, c.Width, c.Height);
        const QImage image = qvxtest::RenderCanvas(QSize(130, 130), [&](QPainter &p) { line->Draw(&p, 1, 1, 0, 0); });
        EXPECT_EQ(line->Width(), c.NewWidth);
        EXPECT_EQ(line->Height(), c.NewHeight);
        EXPECT_EQ(line->Frame()->Typ().ToInt(), c.Typ);
        EXPECT_EQ(viewsPixel(image, 10, 10), viewsBlack);
        EXPECT_EQ(viewsPixel(image, 12, 12), viewsWhite);
    }

    // Diagonal with a solid arrow at its end; a frame colour of clNone draws nothing at all.
    auto *line = Make<TqvxLineView>();
    line->SetBounds(10, 10, 100, 0);
    // Keeps the line from being straightened and drawn as a frame side, and arrows belong to this
    // way of drawing.
    line->SetDiagonal(true);
    line->SetArrowEnd(true);
    line->SetArrowSolid(true);
    QImage image = qvxtest::RenderCanvas(QSize(130, 40), [&](QPainter &p) { line->Draw(&p, 1, 1, 0, 0); });
    EXPECT_EQ(viewsPixel(image, 50, 10), viewsBlack);
    // The tip is at x 110 and the default length is 20. Halfway along, at x 100, the head reaches
    // 2.5 to either side, so y 12 is inside and 16 is outside.
    EXPECT_EQ(viewsPixel(image, 100, 12), viewsBlack); // inside the head: base at x 90, wings 5 up and down
    EXPECT_EQ(viewsPixel(image, 100, 16), viewsWhite);
    line->Frame()->SetColor(clNone);
    image = qvxtest::RenderCanvas(QSize(130, 40), [&](QPainter &p) { line->Draw(&p, 1, 1, 0, 0); });
    EXPECT_EQ(qvxtest::CountPixelsNot(image, viewsWhite), 0);
}

TEST_F(ViewsTest, ArrowHeadGeometry)
{
    auto *line = Make<TqvxLineView>();
    // Sets the scale to 1 before the points are asked for, so the default head of length 20 and
    // width 5 comes out in those numbers.
    line->SetupDrawArea(nullptr, 1, 1, 0, 0);
    struct Case
    {
        Extended Tx, Ty, Ox, Oy;
        Extended Points[6];
    };
    // Each row gives the tip, then the other end, then the expected tip and two wings as x and y
    // pairs. The first row is taken as exactly vertical: following the slant would shift the base
    // by about 0.44 (20 * 2 / 90), yet the wings are at 12 - 5 and 12 + 5.
    const Case cases[] = {
        // Nearly vertical (x differs by 2): the base 20 above the tip, wings 5 to either side.
        {12, 100, 10, 10, {12, 100, 7, 80, 17, 80}},
        // Tip above the other end: the base lies below the tip.
        {10, 10, 12, 100, {10, 10, 5, 30, 15, 30}},
        // Horizontal: the base 20 before the tip, wings above and below.
        {110, 10, 10, 10, {110, 10, 90, 5, 90, 15}},
        {10, 10, 110, 10, {10, 10, 30, 5, 30, 15}},
    };
    for (const Case &c : cases) {
        Extended p[6];
        line->ArrowHeadPoints(c.Tx, c.Ty, c.Ox, c.Oy, p);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(double(p[i]), double(c.Points[i]), 1e-9) << double(c.Tx) << "," << double(c.Ty) << " point " << i;
    }
    // A slanted line: the base lies on the line, L away from the tip.
    Extended p[6];
    line->ArrowHeadPoints(100, 100, 0, 0, p);
    // The middle between the wings is the centre of the base, whichever wing comes first. At 45
    // degrees a length of 20 is about 14.14 along each axis, so both coordinates are near 85.86.
    const Extended bx = (p[2] + p[4]) / 2, by = (p[3] + p[5]) / 2;
    EXPECT_NEAR(double(bx), 100 - 20 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(double(by), 100 - 20 / std::sqrt(2.0), 1e-9);
}

} // namespace
