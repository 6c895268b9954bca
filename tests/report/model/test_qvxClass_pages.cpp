/*
 * Drives a report page through its setters, the loader and the painter, and checks what paper
 * size, margins, columns and child bands it ends up with. The fixture builds a fresh silent report
 * for each test and pages are created under it, so a test can look at a page directly or load a
 * small template and read the refusals from the report's error list. Lengths go in as millimetres
 * and come out as whole pixels through qvx1mm, so many checks compare both sides. Numeric cases
 * with many inputs come from golden lines. Tests that replace global state, the format settings or
 * the printers, put it back before they end.
 */
#include "Exceptions.h"
#include "FakePrinterBackend.h"
#include "FormatSettings.h"
#include "GridGolden.h"
#include "Graphics_picture.h"
#include "PaperSizes.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxPrinter.h"
#include "qvxTestObjects.h"
#include "qvxUtils.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration comes first because the templates loaded below name their objects by class,
        // such as TqvxReportPage.
        qvxTestRegisterClasses();
        FReport = std::make_unique<TqvxReport>(nullptr);
        // A C++ constructor does not run this second step by itself, so whoever makes a report
        // calls it before using the report.
        FReport->AfterConstruction();
        // Load errors are read from Errors here, not answered in a message box.
        FReport->EngineOptions()->SetNewSilentMode(simSilent);
    }
    // The page is created under the report, so a test may leave it there. Tests that make many
    // pages in a loop delete each one themselves.
    TqvxReportPage *NewPage() { return NewComponent<TqvxReportPage>(FReport.get()); }

    // Made anew for each test. A test may reset it early to check tearing down while its pages are
    // still linked.
    std::unique_ptr<TqvxReport> FReport;
};

// Takes left, right, top, bottom. TqvxPaperLengths further down is filled as left, top, right,
// bottom, so the two lists cannot be copied from one to the other.
void pagesMargins(TqvxReportPage &p, Extended l, Extended r, Extended t, Extended b)
{
    p.SetLeftMargin(l);
    p.SetRightMargin(r);
    p.SetTopMargin(t);
    p.SetBottomMargin(b);
}

TEST_F(PagesTest, NewPageIsA4PortraitInWholeUnits)
{
    TqvxReportPage *page = NewPage();
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_EQ(double(page->PaperWidth()), 210.0);
    EXPECT_EQ(double(page->PaperHeight()), 297.0);
    // Pixels are the millimetres times qvx1mm (about 3.78), rounded to a whole number: 210 mm
    // gives about 793.7 and so 794, 297 mm gives about 1122.5 and so 1123.
    EXPECT_EQ(double(page->Width()), 794.0);
    EXPECT_EQ(double(page->Height()), 1123.0);
    EXPECT_EQ(page->Orientation(), poPortrait);
    EXPECT_EQ(page->Bin(), 7);
    EXPECT_EQ(page->BinOtherPages(), 7);
    EXPECT_EQ(page->PageCount(), 1);
    EXPECT_TRUE(page->PrintIfEmpty() && page->TitleBeforeHeader() && page->ShowTitleOnPreviousPage());
    EXPECT_TRUE(page->BackPictureVisible() && page->BackPicturePrintable() && page->BackPictureStretched());
    EXPECT_EQ(page->Color(), clNone);
    EXPECT_FALSE(page->BackPictureView()->KeepAspectRatio());
    page->CreateUniqueName();
    EXPECT_EQ(page->Name(), QStringLiteral("Page1")) << "named after \"Page\"";
    EXPECT_EQ(page->GetDescription(), qvxResourceText(QStringLiteral("obRepPage")));
    // A data page has no paper to derive its size from and starts as a fixed square of 1000.
    auto *data = NewComponent<TqvxDataPage>(FReport.get());
    EXPECT_EQ(double(data->Width()), 1000.0);
    EXPECT_EQ(double(data->Height()), 1000.0);
}

TEST_F(PagesTest, OrientationSwapsPaperAndRotatesMargins)
{
    TqvxReportPage *page = NewPage();
    pagesMargins(*page, 10, 5, 20, 15);
    // Turning to landscape moves the margins round with the sheet: left takes the old top (20),
    // right the old bottom (15), top the old right (5) and bottom the old left (10).
    page->SetOrientation(poLandscape);
    EXPECT_EQ(double(page->PaperWidth()), 297.0);
    EXPECT_EQ(double(page->PaperHeight()), 210.0);
    EXPECT_EQ(double(page->LeftMargin()), 20.0);
    EXPECT_EQ(double(page->RightMargin()), 15.0);
    EXPECT_EQ(double(page->TopMargin()), 5.0);
    EXPECT_EQ(double(page->BottomMargin()), 10.0);
    EXPECT_EQ(double(page->Width()), 1123.0);
    // Setting the same orientation again changes nothing.
    page->SetOrientation(poLandscape);
    // A second turn would have put the top margin, 5, here, so 20 shows that the setter compares
    // with the current orientation before it moves anything.
    EXPECT_EQ(double(page->LeftMargin()), 20.0);
    // The way back is the inverse turn, not the same one again: left takes the bottom (10), right
    // the top (5), top the left (20), bottom the right (15). Repeating the forward turn would give
    // a left margin of 5.
    page->SetOrientation(poPortrait);
    EXPECT_EQ(double(page->PaperWidth()), 210.0);
    EXPECT_EQ(double(page->LeftMargin()), 10.0);
    EXPECT_EQ(double(page->RightMargin()), 5.0);
    EXPECT_EQ(double(page->TopMargin()), 20.0);
    EXPECT_EQ(double(page->BottomMargin()), 15.0);
    // The paper table's size comes in landscape on a landscape page.
    page->SetOrientation(poLandscape);
    // A5 is 148 by 210 upright. The page is landscape now, so the table's numbers arrive swapped
    // as 210 by 148.
    page->SetPaperSize(11); // A5
    EXPECT_EQ(double(page->PaperWidth()), 210.0);
    EXPECT_EQ(double(page->PaperHeight()), 148.0);
    page->SetPaperSize(9);
    EXPECT_EQ(double(page->PaperWidth()), 297.0);
    EXPECT_EQ(double(page->PaperHeight()), 210.0);
}

TEST_F(PagesTest, PaperDimensionsRoundToEightDecimalsAndMakeTheSizeCustom)
{
    // Each golden line holds an input and the exact bits expected after rounding. The comparison
    // is by bits, because a tolerance would hide a rounding that is off in the last place.
    for (const gridgolden::TLine &line : gridgolden::Lines(QStringLiteral("Round8"))) {
        TqvxReportPage *page = NewPage();
        const Extended in = gridgolden::Value(line.Fields[0]);
        page->SetPaperWidth(in);
        gridgolden::ExpectBits(line.Fields[1], page->PaperWidth(), QStringLiteral("PaperWidth ") + line.Fields[0]);
        // Giving a dimension by hand cuts the link to the paper table, so the number becomes 256,
        // the custom size, even if the value happened to equal a known paper.
        EXPECT_EQ(page->PaperSize(), 256);
        page->SetPaperHeight(in);
        gridgolden::ExpectBits(line.Fields[1], page->PaperHeight(), QStringLiteral("PaperHeight ") + line.Fields[0]);
        delete page;
    }
    // Here the fields are a width in millimetres and the whole pixel width expected from it,
    // compared as text.
    for (const gridgolden::TLine &line : gridgolden::Lines(QStringLiteral("PageUnits"))) {
        TqvxReportPage *page = NewPage();
        page->SetSizeAndDimensions(256, gridgolden::Value(line.Fields[0]), 100);
        EXPECT_EQ(QString::number(double(page->Width())), line.Fields[1]) << line.Fields[0].toStdString();
        delete page;
    }
    TqvxReportPage *page = NewPage();
    page->SetPaperWidth(100.123456789L);
    // The ninth decimal is rounded away: 100.123456789 becomes 100.12345679. The later checks
    // expect this same value, which shows that changing only the number does not touch the
    // dimensions.
    EXPECT_EQ(double(page->PaperWidth()), 100.12345679);
    // A custom number keeps the dimensions.
    page->SetPaperSize(300);
    EXPECT_EQ(page->PaperSize(), 300);
    EXPECT_EQ(double(page->PaperWidth()), 100.12345679);
    EXPECT_EQ(double(page->PaperHeight()), 297.0);
    // A number the table does not know keeps them too.
    page->SetPaperSize(48);
    EXPECT_EQ(page->PaperSize(), 48);
    EXPECT_EQ(double(page->PaperWidth()), 100.12345679);
    // Number and dimensions are taken exactly as given, with no table lookup. A portrait page
    // therefore ends up as size 9 with a width of 297, and the caller has to pass the sides in the
    // right order.
    page->SetSizeAndDimensions(9, 297, 210);
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_EQ(double(page->PaperWidth()), 297.0) << "no swap for the orientation";
}

TEST_F(PagesTest, ColumnsFillThePositionsAsTexts)
{
    // FormatSettings() hands out the shared settings themselves, so a copy is kept here and
    // written back after the loop. Without that, later tests would write and read numbers with a
    // comma.
    const TFormatSettings saved = FormatSettings();
    for (QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        FormatSettings().DecimalSeparator = separator;
        for (const gridgolden::TLine &line : gridgolden::Lines(QStringLiteral("Columns"))) {
            TqvxReportPage *page = NewPage();
            // Margins of 10 on both sides leave 190 of the 210 mm. Two columns are then 95 mm wide
            // each and start at 0 and 95.
            pagesMargins(*page, 10, 10, 0, 0);
            const int n = int(gridgolden::Value(line.Fields[0]));
            page->SetColumns(n);
            gridgolden::ExpectBits(line.Fields[4], page->ColumnWidth(), QStringLiteral("ColumnWidth %1").arg(n));
            // The golden file stores the positions with a point and a bar between them. The point
            // is exchanged for the separator under test, since the page writes its positions as
            // local number texts.
            QStringList expected = line.Fields[5].split(QLatin1Char('|'));
            for (QString &e : expected)
                e.replace(QLatin1Char('.'), separator);
            // The text of a string list ends every line, the last one included, with CR LF, hence
            // the extra line end after the join.
            EXPECT_EQ(page->ColumnPositions()->Text().toStdString(),
                      (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());
            // Read back with either separator.
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(double(page->ColumnPosition(i)), double(i * page->ColumnWidth()), 1e-9);
            delete page;
        }
    }
    FormatSettings() = saved;
    TqvxReportPage *page = NewPage();
    pagesMargins(*page, 10, 10, 0, 0);
    page->SetColumns(3);
    // Zero columns empties the positions but leaves the width of the last division, 190 / 3 or
    // about 63.33 mm.
    page->SetColumns(0);
    EXPECT_EQ(page->ColumnPositions()->Count(), 0);
    EXPECT_NEAR(double(page->ColumnWidth()), 190.0 / 3, 1e-12) << "kept";
}

// A template asking for two billion columns must not take all memory: refused while loading,
// with an error line, and the property keeps its value.
TEST_F(PagesTest, ColumnsAboveTheLimitAreRefused)
{
    TqvxReportPage *page = NewPage();
    page->SetColumns(2);
    // The limit is checked before anything changes, so both the count and the position list still
    // stand at 2 after the exception.
    EXPECT_THROW(page->SetColumns(2000000000), ERangeError);
    EXPECT_EQ(page->Columns(), 2);
    EXPECT_EQ(page->ColumnPositions()->Count(), 2);
    // The limit itself is allowed; only numbers above it are refused.
    page->SetColumns(qvxMaxPageColumns);
    EXPECT_EQ(page->ColumnPositions()->Count(), qvxMaxPageColumns);

    QBuffer buffer;
    buffer.setData("<?xml version=\"1.0\" encoding=\"utf-8\"?><TqvxReport><TqvxReportPage Name=\"P\" Columns=\"2000000000\"/>"
                   "</TqvxReport>");
    buffer.open(QIODevice::ReadOnly);
    // The loader turns the setter's exception into an entry in Errors and goes on, so the page
    // exists afterwards with Columns still at 0, its starting value.
    FReport->LoadFromStream(&buffer);
    auto *loaded = dynamic_cast<TqvxReportPage *>(FReport->FindObject(QStringLiteral("P")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Columns(), 0);
    EXPECT_EQ(loaded->ColumnPositions()->Count(), 0);
    ASSERT_EQ(FReport->Errors().size(), 1);
    EXPECT_TRUE(FReport->Errors().first().contains(QLatin1String("2000000000")));
}

// A paper size or margin that no paper has (beyond ten kilometres, infinite, no number) is
// refused with the range error naming it, before any conversion to pixels could overflow; the
// page keeps what it had. A template with one loads, the error in Errors.
TEST_F(PagesTest, PageSizeOutOfRangeIsRefused)
{
    TqvxReportPage *page = NewPage();
    page->SetDefaults();
    const Extended infinite = std::numeric_limits<Extended>::infinity();
    // Covers huge values of both signs, infinity, no number, and a plain value half again above
    // the limit. NaN needs its own case because every ordered comparison with it is false, so a
    // check written only as "greater than the limit" would let it through.
    const Extended values[] = {1e308L, -1e308L, infinite, std::numeric_limits<Extended>::quiet_NaN(), qvxMaxPaperLength * 1.5L};
    // Each row gives the property name the error must contain, a way to set it and a way to read
    // it back. SetSizeAndDimensions appears twice, with the bad value once as width and once as
    // height, to show that the message names the side at fault.
    const struct
    {
        const char *Name;
        std::function<void(Extended)> Set;
        std::function<Extended()> Get;
    } setters[] = {
        {"PaperWidth", [&](Extended v) { page->SetPaperWidth(v); }, [&] { return page->PaperWidth(); }},
        {"PaperHeight", [&](Extended v) { page->SetPaperHeight(v); }, [&] { return page->PaperHeight(); }},
        {"PaperWidth", [&](Extended v) { page->SetSizeAndDimensions(DMPAPER_USER, v, 100); }, [&] { return page->PaperWidth(); }},
        {"PaperHeight", [&](Extended v) { page->SetSizeAndDimensions(DMPAPER_USER, 100, v); }, [&] { return page->PaperHeight(); }},
        {"LeftMargin", [&](Extended v) { page->SetLeftMargin(v); }, [&] { return page->LeftMargin(); }},
        {"RightMargin", [&](Extended v) { page->SetRightMargin(v); }, [&] { return page->RightMargin(); }},
        {"TopMargin", [&](Extended v) { page->SetTopMargin(v); }, [&] { return page->TopMargin(); }},
        {"BottomMargin", [&](Extended v) { page->SetBottomMargin(v); }, [&] { return page->BottomMargin(); }},
    };
    for (const auto &setter : setters)
        for (const Extended value : values) {
            SCOPED_TRACE(std::string(setter.Name) + " " + std::to_string(double(value)));
            const Extended before = setter.Get();
            // The pixel width is remembered beside the property, because a refusal after a partial
            // update could leave the two out of step.
            const Extended width = page->Width();
            try {
                setter.Set(value);
                // Reached only when the setter did not throw. ADD_FAILURE lets the loop go on, so
                // one run shows each combination that was accepted.
                ADD_FAILURE() << "taken";
            } catch (const ERangeError &e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(setter.Name))) << e.Message().toStdString();
            }
            EXPECT_EQ(setter.Get(), before);
            EXPECT_EQ(page->Width(), width);
        }
    // The largest paper there is stays a paper.
    page->SetPaperHeight(qvxMaxPaperLength);
    // The limit is inclusive, and at the limit the conversion to pixels still gives the exact
    // rounded product.
    EXPECT_EQ(page->Height(), Extended(Round(qvxMaxPaperLength * qvx1mm)));

    QBuffer buffer;
    buffer.setData("<?xml version=\"1.0\" encoding=\"utf-8\"?><TqvxReport><TqvxReportPage Name=\"P\" PaperWidth=\"1e308\" "
                   "PaperHeight=\"200\" LeftMargin=\"-1e308\"/></TqvxReport>");
    buffer.open(QIODevice::ReadOnly);
    FReport->LoadFromStream(&buffer);
    auto *loaded = dynamic_cast<TqvxReportPage *>(FReport->FindObject(QStringLiteral("P")));
    ASSERT_NE(loaded, nullptr);
    // PaperHeight stands between the two refused attributes in the template and is still applied,
    // so one bad value does not stop the rest of the object from loading.
    EXPECT_EQ(loaded->PaperHeight(), 200);
    EXPECT_LE(loaded->PaperWidth(), qvxMaxPaperLength);
    EXPECT_EQ(loaded->LeftMargin(), 0);
    // One entry for each refused attribute: PaperWidth and LeftMargin.
    ASSERT_EQ(FReport->Errors().size(), 2) << FReport->Errors().join(u'|').toStdString();
    EXPECT_TRUE(FReport->Errors().join(u'|').contains(QLatin1String("PaperWidth")));
    EXPECT_TRUE(FReport->Errors().join(u'|').contains(QLatin1String("LeftMargin")));
}

// What an author may give a page: a paper of some size, margins of nothing or more, and room
// between them; the first length that fails is the one named (a margin of the direction without
// room). A page's own setters keep taking what a template holds.
TEST(PaperLengths, OnlyASheetWithRoomBetweenItsMarginsIsUsable)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const struct
    {
        const char *Name;
        // Filled by position, so the order of the fields matters to each row below.
        TqvxPaperLengths Lengths; // width, height, left, top, right, bottom
        // A pointer to member, so a row can say which field it expects without having an object
        // yet. It is bound to the row's own Lengths in the check.
        Extended TqvxPaperLengths::*Unusable; // nullptr: usable
    } cases[] = {
        {"A4 with 10-mm margins", {210, 297, 10, 10, 10, 10}, nullptr},
        {"no margins", {210, 297, 0, 0, 0, 0}, nullptr},
        {"a hair of room", {210, 297, 104.99L, 10, 105, 10}, nullptr},
        {"width 0", {0, 297, 10, 10, 10, 10}, &TqvxPaperLengths::Width},
        {"width -50", {-50, 297, 0, 0, 0, 0}, &TqvxPaperLengths::Width},
        {"height -50", {210, -50, 0, 0, 0, 0}, &TqvxPaperLengths::Height},
        {"no number", {nan, 297, 0, 0, 0, 0}, &TqvxPaperLengths::Width},
        {"no paper has it", {210, qvxMaxPaperLength * 2, 0, 0, 0, 0}, &TqvxPaperLengths::Height},
        {"a left margin below nothing", {210, 297, -5, 10, 10, 10}, &TqvxPaperLengths::Left},
        {"a bottom margin below nothing", {210, 297, 10, 10, 10, -0.01L}, &TqvxPaperLengths::Bottom},
        {"margins across that meet", {210, 297, 105, 10, 105, 10}, &TqvxPaperLengths::Left},
        {"a paper narrower than its margins", {15, 297, 10, 10, 10, 10}, &TqvxPaperLengths::Left},
        {"margins down that overlap", {210, 297, 10, 150, 10, 150}, &TqvxPaperLengths::Top},
    };
    // The room must be more than zero. Margins of 104.99 and 105 leave 0.01 mm of 210 and pass;
    // 105 and 105 leave nothing, which is reported as Left. Down the page, 150 and 150 exceed 297
    // and are reported as Top.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Extended *unusable = qvxUnusablePaperLength(c.Lengths);
        // Compares addresses, not values: the function returns a pointer into the lengths it was
        // given. Several fields in a row are equal, so comparing values could not tell which one
        // was meant. The result is valid only as long as those lengths exist.
        EXPECT_EQ(unusable, c.Unusable ? &(c.Lengths.*c.Unusable) : nullptr);
    }
    TqvxPaperLengths named;
    // The fields can also be found by the published property name, such as "LeftMargin" for Left.
    // A name that is no paper length gives nullptr.
    for (const char *property : {"PaperWidth", "PaperHeight", "LeftMargin", "TopMargin", "RightMargin", "BottomMargin"})
        EXPECT_NE(named.Named(QLatin1String(property)), nullptr) << property;
    EXPECT_EQ(named.Named(QStringLiteral("Columns")), nullptr);
}

TEST_F(PagesTest, PageCountBelowOneIsIgnored)
{
    TqvxReportPage *page = NewPage();
    page->SetPageCount(3);
    // Zero and negative counts are dropped silently and the 3 stays, unlike too many columns,
    // which raise an error.
    page->SetPageCount(0);
    page->SetPageCount(-2);
    EXPECT_EQ(page->PageCount(), 3);
}

TEST_F(PagesTest, FindBandReturnsTheFirstOfTheClassOrADescendant)
{
    TqvxReportPage *page = NewPage();
    NewComponent<TqvxReportTitle>(page);
    NewComponent<TqvxMasterData>(page);
    auto *footer = NewComponent<TqvxPageFooter>(page);
    NewComponent<TqvxPageFooter>(page);
    auto *detail = NewComponent<TqvxDetailData>(page);
    // There are two footers; the one created first is returned.
    EXPECT_EQ(page->FindBand(TqvxPageFooter::StaticClassInfo()), footer);
    EXPECT_EQ(page->FindBand(TqvxDetailData::StaticClassInfo()), detail);
    // No band is exactly a TqvxDataBand. The master data at index 1 descends from it, as the
    // detail data does, and comes earlier in the page's objects.
    EXPECT_EQ(page->FindBand(TqvxDataBand::StaticClassInfo()), page->Objects().at(1));
    EXPECT_EQ(page->FindBand(TqvxOverlay::StaticClassInfo()), nullptr);
}

TEST_F(PagesTest, AlignChildrenLaysBandsOutInThePrintableArea)
{
    TqvxReportPage *page = NewPage();
    // Leaves 190 by 270 mm to print on, and two columns of 95 mm each.
    pagesMargins(*page, 10, 10, 20, 7);
    page->SetColumns(2);
    auto *title = NewComponent<TqvxReportTitle>(page);
    auto *data = NewComponent<TqvxMasterData>(page);
    auto *vertical = NewComponent<TqvxMasterData>(page);
    auto *overlay = NewComponent<TqvxOverlay>(page);
    title->SetLeft(5);
    data->SetLeft(5);
    vertical->SetVertical(true);
    vertical->SetTop(30);
    // Called after the offsets are set because the sizes depend on them. The title fills the width
    // right of its offset of 5, while the master data gets the full width of a column whatever its
    // offset. The vertical band is stretched downwards instead, from its top of 30 to the end of
    // the printable height.
    page->AlignChildren();
    const Extended printableW = (210 - 20) * qvx1mm;
    const Extended printableH = (297 - 27) * qvx1mm;
    EXPECT_EQ(double(title->Width()), double(printableW - 5));
    EXPECT_EQ(double(overlay->Width()), double(printableW));
    EXPECT_EQ(double(data->Width()), double(95 * qvx1mm));
    EXPECT_EQ(double(vertical->Height()), double(printableH - 30));
    // The page itself has the whole paper again.
    EXPECT_EQ(double(page->Width()), 794.0);
    EXPECT_EQ(double(page->Height()), 1123.0);
}

TEST_F(PagesTest, SetDefaultsTakesThePrintersPaperWithoutASwap)
{
    auto backend = std::make_unique<TFakePrinterBackend>();
    auto printer = backend->AddPrinter(QStringLiteral("Letter printer"));
    printer->DefaultMode.PaperSize = 1;
    printer->DefaultMode.Orientation = poLandscape;
    backend->DefaultName = QStringLiteral("Letter printer");
    // The printer has to be set up before this call: the backend is moved away and the pointer
    // here is empty afterwards.
    ResetGlobalPrinters(std::move(backend));
    TqvxReportPage *page = NewPage();
    page->SetDefaults();
    TqvxCustomPrinter *current = GlobalPrinters().Printer();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(page->PaperSize(), 1);
    EXPECT_EQ(page->Orientation(), poLandscape);
    EXPECT_EQ(double(page->PaperWidth()), double(current->DefPaperWidth()));
    EXPECT_EQ(double(page->PaperHeight()), double(current->DefPaperHeight()));
    // The printer already reports the wide side as width. Swapping once more for the orientation
    // would make the landscape page upright.
    EXPECT_GT(page->PaperWidth(), page->PaperHeight()) << "as the printer reports it for landscape";
    for (Extended m : {page->LeftMargin(), page->RightMargin(), page->TopMargin(), page->BottomMargin()})
        EXPECT_EQ(double(m), 10.0);
    EXPECT_EQ(double(page->Width()), double(Round(page->PaperWidth() * qvx1mm)));
    // Removes the fake backend, so that tests running later do not find the Letter printer.
    ResetGlobalPrinters(nullptr);
}

TEST_F(PagesTest, DataSetResolvesByNameAndClearsWhenFreed)
{
    TqvxReportPage *page = NewPage();
    auto *ds = NewComponent<TqvxUserDataSet>(FReport.get());
    ds->SetUserName(QStringLiteral("Customers"));
    // The lookup ignores case. While the data set is there its own spelling is returned; once it
    // is freed, the page falls back on the name as it was set here, in lower case.
    page->SetDataSetName(QStringLiteral("customers"));
    EXPECT_EQ(page->DataSet(), ds);
    EXPECT_EQ(page->DataSetName(), QStringLiteral("Customers"));
    delete ds;
    EXPECT_EQ(page->DataSet(), nullptr);
    EXPECT_EQ(page->DataSetName(), QStringLiteral("customers"));
}

TEST_F(PagesTest, SubreportAndPagePointAtEachOtherUntilEitherGoes)
{
    // The link is held at both ends, so each order of deletion has to clear the pointer that
    // remains. Deleting the other page takes the band and the subreport inside it along.
    for (bool pageFirst : {true, false}) {
        SCOPED_TRACE(pageFirst);
        TqvxReportPage *page = NewPage();
        TqvxReportPage *other = NewPage();
        auto *band = NewComponent<TqvxMasterData>(other);
        auto *sub = NewComponent<TqvxSubreport>(band);
        sub->SetPage(page);
        EXPECT_EQ(page->SubReport(), sub);
        EXPECT_TRUE(page->IsSubReport());
        if (pageFirst) {
            delete page;
            EXPECT_EQ(sub->Page(), nullptr);
            delete other;
        } else {
            delete other;
            EXPECT_EQ(page->SubReport(), nullptr);
            EXPECT_FALSE(page->IsSubReport());
            delete page;
        }
    }
    // A subreport moved to another page: the first one forgets it.
    TqvxReportPage *a = NewPage();
    TqvxReportPage *b = NewPage();
    // This subreport lives on a third page, so neither a nor b owns it and only the links are
    // under test.
    auto *sub = NewComponent<TqvxSubreport>(NewComponent<TqvxMasterData>(NewPage()));
    sub->SetPage(a);
    sub->SetPage(b);
    EXPECT_EQ(a->SubReport(), nullptr);
    EXPECT_EQ(b->SubReport(), sub);
    // Frees the whole report while b and the subreport are still linked, which must work in
    // whatever order the pages go.
    FReport.reset();
}

TEST_F(PagesTest, PublishedPropertiesInAttributeOrder)
{
    // The list is compared as one text, so adding, renaming, retyping or moving a published
    // property fails here. The order counts because attributes follow it.
    EXPECT_EQ(qvxTestPublished(TqvxReportPage::StaticClassInfo()),
              QStringLiteral(
                  "Name:TComponentName,Tag:Integer,Font:TFont,Visible:Boolean,Orientation:TPrinterOrientation,"
                  "PaperWidth:Extended,PaperHeight:Extended,PaperSize:Integer,LeftMargin:Extended,"
                  "RightMargin:Extended,TopMargin:Extended,BottomMargin:Extended,MirrorMargins:Boolean,"
                  "Columns:Integer,ColumnWidth:Extended,ColumnPositions:TStrings,Bin:Integer,BinOtherPages:Integer,"
                  "BackPicture:TPicture,BackPictureVisible:Boolean,BackPicturePrintable:Boolean,"
                  "BackPictureStretched:Boolean,PageCount:Integer,Color:TColor,DataSet:TqvxDataSet,"
                  "DataSetName:string,Duplex:TqvxDuplexMode,Frame:TqvxFrame,EndlessHeight:Boolean,"
                  "EndlessWidth:Boolean,LargeDesignHeight:Boolean,OutlineText:string,PrintIfEmpty:Boolean,"
                  "PrintOnPreviousPage:Boolean,ShowTitleOnPreviousPage:Boolean,ResetPageNumbers:Boolean,"
                  "TitleBeforeHeader:Boolean,HGuides:TStrings,VGuides:TStrings,OnAfterPrint:TqvxNotifyEvent,"
                  "OnBeforePrint:TqvxNotifyEvent,OnManualBuild:TqvxNotifyEvent"));
    EXPECT_EQ(qvxTestPublished(TqvxDataPage::StaticClassInfo()),
              QStringLiteral("Name:TComponentName,Tag:Integer,Font:TFont,Visible:Boolean,Left:Extended,Top:Extended,"
                             "Width:Extended,Height:Extended"));
}

TEST_F(PagesTest, BackgroundDrawsColourInsideTheMarginsUnlessHidden)
{
    TqvxReportPage *page = NewPage();
    pagesMargins(*page, 10, 10, 10, 10);
    // A TColor keeps red in its lowest byte, the reverse of qRgb, so this equals qRgb(255, 0, 0)
    // in the checks below.
    page->SetColor(0x0000FF); // red
    // Visible off hides the background everywhere. Printable counts only while printing, as the
    // third and fourth rows show: the same flags draw on screen and not on paper.
    struct Case
    {
        bool Visible, Printable, Printing;
        bool Drawn;
    };
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, true},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case &c : cases) {
        page->SetBackPictureVisible(c.Visible);
        page->SetBackPicturePrintable(c.Printable);
        page->SetIsPrinting(c.Printing);
        QImage image(100, 140, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // At a tenth of its size the page covers about 79 by 112 pixels, so it fits the image of
        // 100 by 140, and (20, 20) lies well inside the margins.
        page->Draw(&painter, 0.1L, 0.1L, 0, 0);
        painter.end();
        // 10 mm at a tenth of the size is about 3.8 pixels: (2, 2) is in the margin.
        EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(20, 20), c.Drawn ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
    }
}

// Metafile back pictures are drawn, not left blank.
TEST_F(PagesTest, BackgroundDrawsAStoredMetafile)
{
    for (const char *name : {"red.emf", "red.wmf"}) {
        SCOPED_TRACE(name);
        TqvxReportPage *page = NewPage();
        page->BackPicture()->LoadFromFile(qvxtest::TestDataPath(QStringLiteral("metafile/") + QLatin1String(name)));
        // Makes sure the file was really loaded as a metafile. Otherwise a red pixel could come
        // from another kind of picture and prove nothing about this path.
        ASSERT_NE(dynamic_cast<TMetafile *>(page->BackPicture()->Graphic()), nullptr);
        QImage image(100, 140, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page->Draw(&painter, 0.1L, 0.1L, 0, 0);
        painter.end();
        // Near the middle of the scaled page, which is about 79 by 112 pixels.
        EXPECT_EQ(image.pixel(40, 60), qRgb(255, 0, 0));
        delete page;
    }
}

} // namespace
