/*
 * Tests the report objects for character printers: a page, a text object, a line and a printer
 * command whose coordinates are kept on a grid of character cells, 9.6 wide and 17 high. Geometry
 * is set through the objects' setters, read back and compared bit for bit with golden tables or
 * with worked values. Other tests follow the printer modes from the page down to its objects, save
 * a page and load it into a fresh report, and check command parsing, text clipping, frame drawing
 * and class registration. The fixture supplies a report, a page and a band; tests that depend on
 * the paper of the default printer install a fake printer backend and remove it at their end.
 */
#include "ClassRegistry.h"
#include "Exceptions.h"
#include "FakePrinterBackend.h"
#include "GridGolden.h"
#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxPrinter.h"
#include "qvxReportTestUtil.h"
#include "qvxTestObjects.h"
#include "qvxUtils.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Holds a report with a character-printer page and a band on it. Objects are created under the
// band, so they find the page whose modes they take by going up through their parents.
class DMPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration comes first, because loading a template and looking up a class by name both
        // rely on it.
        qvxTestRegisterClasses();
        FReport = std::make_unique<TqvxReport>(nullptr);
        FReport->AfterConstruction();
        FPage = NewComponent<TqvxDMPPage>(FReport.get());
        FBand = NewComponent<TqvxMasterData>(FPage);
    }

    std::unique_ptr<TqvxReport> FReport;
    TqvxDMPPage *FPage = nullptr;
    TqvxMasterData *FBand = nullptr;
};

// Every snapping rule against Free Pascal's Extended arithmetic, through the objects' own
// setters where the object is built here, and through the rule the text object shares.
TEST_F(DMPTest, SnappingMatchesTheGoldenTable)
{
    // One object of each kind serves all cases, so a case inherits what earlier ones set. That is
    // why the cases whose rule depends on the alignment set it first.
    auto *line = NewComponent<TqvxDMPLineView>(FBand);
    auto *command = NewComponent<TqvxDMPCommand>(FBand);
    auto *memo = NewComponent<TqvxDMPMemoView>(FBand);
    struct Case
    {
        // Names the golden table to run through. Several entries share one: "Row" checks the bare
        // function and the top or height of the command, the band and the text object.
        const char *Function;
        std::function<Extended(Extended)> Ours;
    };
    const Case cases[] = {
        {"TextLeft", [](Extended x) { return DMPSnapTextLeft(x, baNone); }},
        {"TextLeftRight", [](Extended x) { return DMPSnapTextLeft(x, baRight); }},
        {"Row", [](Extended v) { return DMPSnapRow(v); }},
        {"Column", [](Extended x) { return DMPSnapColumn(x); }},
        {"Row", [&](Extended v) { command->SetTop(v); return command->Top(); }},
        {"Column", [&](Extended x) { command->SetLeft(x); return command->Left(); }},
        {"LineLeft", [&](Extended x) { line->SetAlign(baNone); line->SetLeft(x); return line->Left(); }},
        {"LineLeftRight", [&](Extended x) { line->SetAlign(baRight); line->SetLeft(x); return line->Left(); }},
        {"LineTop", [&](Extended v) { line->SetTop(v); return line->Top(); }},
        {"LineWidth", [&](Extended x) { line->SetAlign(baNone); line->SetWidth(x); return line->Width(); }},
        {"LineWidthWidth", [&](Extended x) { line->SetAlign(baWidth); line->SetWidth(x); return line->Width(); }},
        {"Row", [&](Extended v) { FBand->SetTop(v); return FBand->Top(); }},
        {"Row", [&](Extended v) { FBand->SetHeight(v); return FBand->Height(); }},
        {"Column", [&](Extended x) { FBand->SetLeft(x); return FBand->Left(); }},
        {"TextLeft", [&](Extended x) { memo->SetAlign(baNone); memo->SetLeft(x); return memo->Left(); }},
        {"TextLeftRight", [&](Extended x) { memo->SetAlign(baRight); memo->SetLeft(x); return memo->Left(); }},
        {"Row", [&](Extended v) { memo->SetTop(v); return memo->Top(); }},
        {"Row", [&](Extended v) { memo->SetHeight(v); return memo->Height(); }},
        {"Column", [&](Extended x) { memo->SetWidth(x); return memo->Width(); }},
    };
    // In each table line the first field is the input and the second the expected result. The
    // comparison is by bit pattern, so a result that differs in the last bit fails even if it
    // prints the same.
    for (const Case &c : cases)
        for (const gridgolden::TLine &l : gridgolden::Lines(QLatin1String(c.Function)))
            gridgolden::ExpectBits(l.Fields[1], c.Ours(gridgolden::Value(l.Fields[0])),
                                   QLatin1String(c.Function) + QLatin1Char(' ') + l.Fields[0]);
}

TEST_F(DMPTest, EdgeCasesOfTheGrid)
{
    auto *line = NewComponent<TqvxDMPLineView>(FBand);
    auto *command = NewComponent<TqvxDMPCommand>(FBand);
    auto *memo = NewComponent<TqvxDMPMemoView>(FBand);
    struct Case
    {
        const char *Name;
        // A callable, not a value, so that the setters run one after another in the loop; computed
        // while the table is built, they would still share objects but lose the link to their
        // names.
        std::function<Extended()> Got;
        Extended Want;
    };
    // Text edges go to whole cells: 30 is 3.125 columns and becomes 3, or 28.8. Halves go to the
    // even row, so 8.5 gives 0 while 25.5 and 42.5 both give 34. Lines lie in the middle of a
    // cell, so a top of 20, inside the second row, becomes 25.5. The SetBoundsDirect case packs
    // four values into one number: 3 + 5 * 100 + 7 * 10000 + 11 * 1000000 = 11070503.
    const Case cases[] = {
        {"new line Left", [&] { return NewComponent<TqvxDMPLineView>(FBand)->Left(); }, 4.8L},
        {"new line Top", [&] { return NewComponent<TqvxDMPLineView>(FBand)->Top(); }, 8.5L},
        {"text Top 8.5", [&] { memo->SetTop(8.5L); return memo->Top(); }, 0},
        {"text Top 25.5", [&] { memo->SetTop(25.5L); return memo->Top(); }, 34},
        {"text Top 42.5", [&] { memo->SetTop(42.5L); return memo->Top(); }, 34},
        {"text Height 20", [&] { memo->SetHeight(20); return memo->Height(); }, 17},
        {"text Width 30", [&] { memo->SetWidth(30); return memo->Width(); }, 28.8L},
        {"text Left 30", [&] { memo->SetAlign(baNone); memo->SetLeft(30); return memo->Left(); }, 28.8L},
        {"text Left 28 baRight", [&] { memo->SetAlign(baRight); memo->SetLeft(28); return memo->Left(); }, 19.2L},
        {"text SetBoundsDirect off the grid", [&] { memo->SetBoundsDirect(3, 5, 7, 11); return memo->Left() + memo->Top() * 100 + memo->Width() * 1e4L + memo->Height() * 1e6L; }, 11070503},
        {"line Left 4.8", [&] { line->SetLeft(4.8L); return line->Left(); }, 4.8L},
        {"line Left -5", [&] { line->SetLeft(-5); return line->Left(); }, -4.8L},
        {"line Top 25.5", [&] { line->SetTop(25.5L); return line->Top(); }, 25.5L},
        {"line Top 20", [&] { line->SetTop(20); return line->Top(); }, 25.5L},
        {"line Height 20 not snapped", [&] { line->SetHeight(20); return line->Height(); }, 20},
        {"command Left 30", [&] { command->SetLeft(30); return command->Left(); }, 28.8L},
        {"command Width 30 not snapped", [&] { command->SetWidth(30); return command->Width(); }, 30},
        {"command Height 30 not snapped", [&] { command->SetHeight(30); return command->Height(); }, 30},
    };
    // A tolerance is needed here because values such as 28.8 have no exact binary form and the
    // comparison is made in double.
    for (const Case &c : cases)
        EXPECT_NEAR(double(c.Got()), double(c.Want), 1e-12) << c.Name;
}

TEST_F(DMPTest, SnappedValuesStillPassTheRestrictions)
{
    auto *line = NewComponent<TqvxDMPLineView>(FBand);
    auto *command = NewComponent<TqvxDMPCommand>(FBand);
    auto *memo = NewComponent<TqvxDMPMemoView>(FBand);
    // The casts give the list one element type, and the setters are then called through the base
    // class, as a designer would that knows only components.
    for (TqvxComponent *c : {static_cast<TqvxComponent *>(line), static_cast<TqvxComponent *>(command), static_cast<TqvxComponent *>(memo)}) {
        c->SetLeft(30);
        // Read back instead of written as a constant, because a line and a text object snap the
        // same 30 to different places.
        const Extended left = c->Left();
        // The restriction is tested in design mode, so both settings are made before the second
        // move. That move goes to 60, more than three columns on, so an unchanged left edge cannot
        // come from rounding.
        c->SetIsDesigning(true);
        c->SetRestrictions(TqvxRestrictions{rfDontMove});
        c->SetLeft(60);
        EXPECT_EQ(double(c->Left()), double(left)) << qPrintable(c->ClassName());
    }
}

TEST_F(DMPTest, PaperSnapsToWholeCellsAgainstTheGoldenTable)
{
    for (const gridgolden::TLine &l : gridgolden::Lines(QStringLiteral("DMPPaperWidth"))) {
        // A new page for each table line, so that no result depends on the size set before it.
        auto *page = NewComponent<TqvxDMPPage>(FReport.get());
        page->SetPaperWidth(gridgolden::Value(l.Fields[0]));
        gridgolden::ExpectBits(l.Fields[1], page->PaperWidth(), QStringLiteral("PaperWidth ") + l.Fields[0]);
        // The table holds the page's width as text, so the number is formatted before comparing.
        EXPECT_EQ(QString::number(double(page->Width())), l.Fields[2]);
        // Setting a dimension directly gives up the paper number for 256, the one a custom size
        // carries.
        EXPECT_EQ(page->PaperSize(), 256);
        delete page;
    }
    for (const gridgolden::TLine &l : gridgolden::Lines(QStringLiteral("DMPPaperHeight"))) {
        auto *page = NewComponent<TqvxDMPPage>(FReport.get());
        page->SetPaperHeight(gridgolden::Value(l.Fields[0]));
        gridgolden::ExpectBits(l.Fields[1], page->PaperHeight(), QStringLiteral("PaperHeight ") + l.Fields[0]);
        EXPECT_EQ(QString::number(double(page->Height())), l.Fields[2]);
        delete page;
    }
    // The paper number's dimensions are snapped too: a new page has A4 in whole cells.
    const auto width = gridgolden::Lines(QStringLiteral("DMPPaperWidth"));
    const auto height = gridgolden::Lines(QStringLiteral("DMPPaperHeight"));
    // The checks below index these lists, so a table that is too short must stop the test here.
    ASSERT_GE(width.size(), 2u);
    ASSERT_GE(height.size(), 2u);
    // The row numbers depend on the order of the tables: 210 is the first width and 297 the second
    // height.
    gridgolden::ExpectBits(width[0].Fields[1], FPage->PaperWidth(), QStringLiteral("A4 width")); // 210
    gridgolden::ExpectBits(height[1].Fields[1], FPage->PaperHeight(), QStringLiteral("A4 height")); // 297
    // Snapping changes the dimensions but, unlike SetPaperWidth, leaves the paper number alone.
    EXPECT_EQ(FPage->PaperSize(), 9);
    // Landscape swaps the snapped dimensions without snapping them again.
    const Extended w = FPage->PaperWidth(), h = FPage->PaperHeight();
    FPage->SetOrientation(poLandscape);
    // Compared as bits: a second snap on the swapped values would round each by the other axis's
    // cell and show up here.
    EXPECT_EQ(gridgolden::Bits(FPage->PaperWidth()), gridgolden::Bits(h));
    EXPECT_EQ(gridgolden::Bits(FPage->PaperHeight()), gridgolden::Bits(w));
}

TEST_F(DMPTest, SetDefaultsCutsThePaperDownAndGivesOneCellMargins)
{
    // Installed before SetDefaults, so that the result does not depend on the printers of the
    // machine running the test.
    ResetGlobalPrinters(std::make_unique<TFakePrinterBackend>()); // the virtual printer: A4
    const auto lines = gridgolden::Lines(QStringLiteral("DMPDefaults"));
    // The table has a single line; fields 2 and 3 are the paper size, 4 and 5 the horizontal and
    // vertical margin, 6 and 7 the page's width and height.
    ASSERT_EQ(lines.size(), 1u);
    const QStringList &f = lines[0].Fields;
    FPage->SetDefaults();
    gridgolden::ExpectBits(f[2], FPage->PaperWidth(), QStringLiteral("width"));
    gridgolden::ExpectBits(f[3], FPage->PaperHeight(), QStringLiteral("height"));
    gridgolden::ExpectBits(f[4], FPage->LeftMargin(), QStringLiteral("left"));
    gridgolden::ExpectBits(f[4], FPage->RightMargin(), QStringLiteral("right"));
    gridgolden::ExpectBits(f[5], FPage->TopMargin(), QStringLiteral("top"));
    gridgolden::ExpectBits(f[5], FPage->BottomMargin(), QStringLiteral("bottom"));
    EXPECT_EQ(QString::number(double(FPage->Width())), f[6]);
    EXPECT_EQ(QString::number(double(FPage->Height())), f[7]);
    // These two check the table itself, taking the part after the equals sign. They also show the
    // rule: 82 columns of 2.53999836 make 208.2798655, one column less than A4's 83.
    EXPECT_EQ(f[2].section(QLatin1Char('='), 1), QStringLiteral("208.2798655"));
    EXPECT_EQ(f[4].section(QLatin1Char('='), 1), QStringLiteral("2.53999836"));
    // The global printers are shared by all tests in the process, so the fake one must not remain.
    ResetGlobalPrinters(nullptr);
}

// A page read back has the dimensions it was saved with: a new page (82 of A4's 83 cells) and a
// page turned to landscape (its dimensions swapped, not cut again) come back as they were, in
// the printer's font; a page of its paper's own cells, a template that gives the paper number
// alone and a custom size read as they always did.
TEST_F(DMPTest, ReadBackAPageHasTheDimensionsItWasSavedWith)
{
    ResetGlobalPrinters(std::make_unique<TFakePrinterBackend>()); // the virtual printer: A4
    // A copy of the five values that matter, so that a page can be deleted and still be compared
    // with.
    struct TSheet
    {
        int PaperSize;
        Extended PaperWidth, PaperHeight, Width, Height;
    };
    const auto sheetOf = [](const TqvxDMPPage &Page) {
        // The values are assigned by position, so their order must follow the members of TSheet.
        return TSheet{Page.PaperSize(), Page.PaperWidth(), Page.PaperHeight(), Page.Width(), Page.Height()};
    };
    // Taken from the fixture's page before anything changes it; it is the expectation for the
    // cases that load A4 by its cells or by its number alone.
    const TSheet a4 = sheetOf(*FPage); // A4 in its own 83 x 66 cells
    auto *custom = NewComponent<TqvxDMPPage>(FReport.get());
    custom->SetPaperWidth(100);
    custom->SetPaperHeight(100);
    const TSheet customSheet = sheetOf(*custom);
    delete custom;
    const struct
    {
        const char *Name;
        // A page made as the designer makes one, or the page element of a template.
        std::function<void(TqvxDMPPage &)> Make;
        // Used when Make is empty; each case fills one of the two.
        const char *Element;
        // Receives the page as it was saved. The cases built by code expect exactly that, while
        // the template cases ignore it and return one of the sheets measured above.
        std::function<TSheet(const TSheet &Saved)> Expected;
    } cases[] = {
        {"a new page", [](TqvxDMPPage &P) { P.SetDefaults(); }, nullptr, [](const TSheet &S) { return S; }},
        {"a new page turned to landscape",
         [](TqvxDMPPage &P) {
             // The order counts: the defaults cut the paper to 82 columns first, and the turn then
             // swaps those dimensions. Read back, they must not be replaced by A4's own.
             P.SetDefaults();
             P.SetOrientation(poLandscape);
         },
         nullptr, [](const TSheet &S) { return S; }},
        {"a page of A4's own cells", nullptr,
         "<TqvxDMPPage Name=\"Page1\" PaperWidth=\"210.819863845505\" PaperHeight=\"296.862308276426\" PaperSize=\"9\"/>",
         [&](const TSheet &) { return a4; }},
        {"the paper number alone", nullptr, "<TqvxDMPPage Name=\"Page1\" PaperSize=\"9\"/>", [&](const TSheet &) { return a4; }},
        {"a custom size", nullptr, "<TqvxDMPPage Name=\"Page1\" PaperWidth=\"100\" PaperHeight=\"100\" PaperSize=\"256\"/>",
         [&](const TSheet &) { return customSheet; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray bytes;
        TSheet saved{};
        if (c.Make) {
            auto report = qvxtest::NewSilentReport();
            // Mirrors the DotMatrixReport attribute that the hand-written templates below carry.
            report->SetDotMatrixReport(true);
            auto *page = NewComponent<TqvxDMPPage>(report.get());
            // Placed under its report again as the designer's New Page does: the page keeps the
            // printer's font rather than taking its report's.
            page->SetParent(report.get());
            page->SetName(QStringLiteral("Page1"));
            c.Make(*page);
            EXPECT_EQ(page->Font()->Name(), QStringLiteral("Courier New"));
            EXPECT_EQ(page->Font()->Size(), 12);
            // Measured after Make and before saving, so it describes what went into the bytes.
            saved = sheetOf(*page);
            bytes = qvxtest::SaveToBytes(*report);
        } else {
            bytes = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TqvxReport DotMatrixReport=\"True\">")
                    + c.Element + "</TqvxReport>";
        }
        // A separate report for reading, so that nothing can survive from the one that was saved.
        auto read = qvxtest::NewSilentReport();
        qvxtest::LoadFromBytes(*read, bytes);
        auto *page = dynamic_cast<TqvxDMPPage *>(read->FindObject(QStringLiteral("Page1")));
        // Stops the case when the page is missing or of another class, and prints the template for
        // diagnosis.
        ASSERT_NE(page, nullptr) << bytes.toStdString();
        const TSheet expected = c.Expected(saved);
        EXPECT_EQ(page->PaperSize(), expected.PaperSize);
        // As the template's text gives them.
        EXPECT_NEAR(double(page->PaperWidth()), double(expected.PaperWidth), 1e-9);
        EXPECT_NEAR(double(page->PaperHeight()), double(expected.PaperHeight), 1e-9);
        // Exact, unlike the paper sizes above, which have passed through decimal text and are
        // allowed 1e-9.
        EXPECT_EQ(double(page->Width()), double(expected.Width));
        EXPECT_EQ(double(page->Height()), double(expected.Height));
        EXPECT_EQ(page->Font()->Name(), QStringLiteral("Courier New"));
    }
    ResetGlobalPrinters(nullptr);
}

TEST_F(DMPTest, PrinterModesFlowFromThePageUnlessAnObjectHasItsOwn)
{
    EXPECT_EQ(FPage->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(FPage->Font()->Size(), 12);
    EXPECT_TRUE(FPage->FontStyle().IsEmpty());
    auto *line = NewComponent<TqvxDMPLineView>(FBand);
    auto *own = NewComponent<TqvxDMPLineView>(FBand);
    EXPECT_TRUE(line->ParentFont());

    FPage->SetFontStyle(TqvxDMPFontStyles{fsxBold, fsxCondensed});
    // The font has no counterpart for the condensed mode, so just bold reaches its style, while
    // FontStyle on the line keeps both.
    EXPECT_EQ(FPage->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(FBand->Font()->Style(), TFontStyles{fsBold}) << "the band copies the page's font";
    EXPECT_EQ(line->FontStyle(), (TqvxDMPFontStyles{fsxBold, fsxCondensed}));
    EXPECT_EQ(line->Font()->Style(), TFontStyles{fsBold});

    // Giving an object modes of its own switches ParentFont off, which is what shields it from the
    // page's next change.
    own->SetFontStyle(TqvxDMPFontStyles{fsxItalic});
    EXPECT_FALSE(own->ParentFont());
    FPage->SetFontStyle(TqvxDMPFontStyles{fsxUnderline});
    EXPECT_EQ(own->FontStyle(), TqvxDMPFontStyles{fsxItalic}) << "its own modes stay";
    EXPECT_EQ(line->FontStyle(), TqvxDMPFontStyles{fsxUnderline});
    EXPECT_EQ(line->Font()->Style(), TFontStyles{fsUnderline});
    // Its font changes no longer switch the page's ParentFont off nor reach the children.
    FPage->Font()->SetSize(20);
    EXPECT_EQ(FBand->Font()->Size(), 12);
    // A line given a new parent under the page takes the page's modes again.
    own->SetParentFont(true);
    EXPECT_EQ(own->FontStyle(), TqvxDMPFontStyles{fsxUnderline});
    // The text object: the page's modes and font while ParentFont is on, its own after that.
    auto *memo = NewComponent<TqvxDMPMemoView>(FBand);
    // A newly created text object starts with ParentFont on and so already has the underline set
    // on the page earlier.
    EXPECT_EQ(memo->FontStyle(), TqvxDMPFontStyles{fsxUnderline});
    EXPECT_EQ(memo->Font()->Style(), TFontStyles{fsUnderline});
    FPage->SetFontStyle(TqvxDMPFontStyles{fsxBold});
    EXPECT_TRUE(memo->ParentFont());
    EXPECT_EQ(memo->FontStyle(), TqvxDMPFontStyles{fsxBold});
    EXPECT_EQ(memo->Font()->Style(), TFontStyles{fsBold});
    // From here on the text object is detached: the wide mode given to the page afterwards changes
    // neither its modes nor its font.
    memo->SetFontStyle(TqvxDMPFontStyles{fsxItalic});
    EXPECT_FALSE(memo->ParentFont());
    EXPECT_EQ(memo->Font()->Style(), TFontStyles{fsItalic});
    FPage->SetFontStyle(TqvxDMPFontStyles{fsxWide});
    EXPECT_EQ(memo->FontStyle(), TqvxDMPFontStyles{fsxItalic});
    EXPECT_EQ(memo->Font()->Style(), TFontStyles{fsItalic});
    // Outside a character-printer page the modes stay as they are.
    auto *plainPage = NewComponent<TqvxReportPage>(FReport.get());
    auto *stray = NewComponent<TqvxDMPLineView>(NewComponent<TqvxMasterData>(plainPage));
    // This switches ParentFont off; switching it on again finds no character-printer page above to
    // copy from, so the wide mode has to survive.
    stray->SetFontStyle(TqvxDMPFontStyles{fsxWide});
    stray->SetParentFont(true);
    EXPECT_EQ(stray->FontStyle(), TqvxDMPFontStyles{fsxWide});
}

TEST_F(DMPTest, ToChrReadsDecimalAndHexadecimalCommands)
{
    auto *command = NewComponent<TqvxDMPCommand>(FBand);
    struct Case
    {
        const char *Command;
        // Not looked at when Raises is set.
        QString Want;
        bool Raises;
    };
    // A leading # means decimal codes, anything else pairs of hexadecimal digits: #27#64 and 1B40
    // are the same two characters. An odd last digit is dropped, so 1B4 gives one character.
    // Decimal codes keep 16 bits: 65601 - 65536 = 65, the letter A. A # without digits or a
    // character that is no digit raises.
    const Case cases[] = {
        {"#27#64", QStringLiteral(u"\x1B@"), false},
        {"1B40", QStringLiteral(u"\x1B@"), false},
        {"1b40", QStringLiteral(u"\x1B@"), false},
        {"1B4", QStringLiteral(u"\x1B"), false},
        {"", QString(), false},
        {"#65601", QStringLiteral(u"A"), false}, // the low 16 bits
        {"#", QString(), true},
        {"#27##64", QString(), true},
        {"1G", QString(), true},
        {"#2x", QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Command);
        command->SetCommand(QString::fromLatin1(c.Command));
        // SetCommand accepts any text; a malformed one is noticed when ToChr converts it.
        if (c.Raises) {
            EXPECT_THROW(command->ToChr(), EConvertError);
            continue;
        }
        EXPECT_EQ(command->ToChr(), c.Want);
    }
}

TEST_F(DMPTest, OutBoundTextAndFrameRectangleOfTheTextObject)
{
    const QStringList lines{QStringLiteral("Hello world"), QStringLiteral("second"), QStringLiteral("third")};
    // A width of 48 is five columns and a height of 34 two rows, so each line is cut after five
    // characters and the third line is dropped. Every line that remains ends with a line break,
    // the last one too.
    EXPECT_EQ(DMPOutBoundText(lines, 48, 34), QStringLiteral("Hello\r\nsecon\r\n"));
    EXPECT_EQ(DMPOutBoundText(lines, 48, 0), QString());
    EXPECT_EQ(DMPOutBoundText({}, 48, 34), QString());
    // The rows are counted from the height alone: with no width there is still one row, empty but
    // with its line break.
    EXPECT_EQ(DMPOutBoundText(lines, 0, 17), QStringLiteral("\r\n"));
    EXPECT_EQ(DMPOutBoundText(lines, 960, 170), QStringLiteral("Hello world\r\nsecond\r\nthird\r\n"));

    auto *memo = NewComponent<TqvxDMPMemoView>(FBand);
    // The same size as in the first check above, so the object must give the same text as the
    // function.
    memo->SetBounds(0, 0, 48, 34);
    memo->SetText(lines.join(QLatin1String("\r\n")));
    EXPECT_EQ(memo->GetoutBoundText(), QStringLiteral("Hello\r\nsecon\r\n"));

    // The frame, drawn by the text object, lies half a cell outside it; the text still starts
    // at the object's corner.
    memo->SetBounds(0, 0, 96, 17);
    memo->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block because it has to finish before the image's pixels
        // are read.
        QPainter painter(&image);
        memo->Draw(&painter, 1, 1, 0, 0);
    }
    // Ten columns by one row, grown by half a cell of 4.8 by 8.5 on each side and rounded with
    // halves to even: left -4.8 gives -5, top -8.5 gives -8, right 96 + 4.8 gives 101 and bottom
    // 17 + 8.5 gives 26.
    EXPECT_EQ(memo->FX, -5);
    EXPECT_EQ(memo->FY, -8);
    EXPECT_EQ(memo->FX1, 101);
    EXPECT_EQ(memo->FY1, 26);
    EXPECT_EQ(memo->FTextRect.topLeft(), QPoint(0, 0));
    // The background was filled white and row 10 lies between the frame's top and bottom, so a
    // black pixel here can only belong to the right line.
    EXPECT_EQ(image.pixel(101, 10), qRgb(0, 0, 0)) << "the right frame line at 101";
}

// "Courier New" 12 without gaps and at line spacing 1 gives lines of exactly one row, whatever
// family stands in for the font; sizes come out in whole cells.
TEST_F(DMPTest, TextObjectLinesAreOneRowHigh)
{
    auto *memo = NewComponent<TqvxDMPMemoView>(FBand);
    EXPECT_EQ(memo->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(memo->Font()->Size(), 12);
    // Any gap or extra spacing would add to the heights below, so these zeros are a precondition
    // for a line of exactly 17.
    EXPECT_EQ(double(memo->GapX()), 0.0);
    EXPECT_EQ(double(memo->GapY()), 0.0);
    EXPECT_EQ(double(memo->LineSpacing()), 1.0);
    EXPECT_EQ(double(memo->CharSpacing()), 0.0);
    // A hundred columns, wide enough that none of the texts wraps and the line breaks alone decide
    // the number of rows.
    memo->SetBounds(0, 0, 960, 17);
    struct Case
    {
        const char *Text;
        Extended Height;
    };
    const Case cases[] = {{"one", 17}, {"one\r\ntwo", 34}, {"one\r\ntwo\r\nthree\r\nfour", 68}};
    for (const Case &c : cases) {
        memo->SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(double(memo->CalcHeight()), double(c.Height)) << c.Text;
        const Extended width = memo->CalcWidth();
        // The width itself depends on the font found on the machine, so the check is just that it
        // is a whole number of columns.
        EXPECT_NEAR(double(width / qv1CharX), double(Round(width / qv1CharX)), 1e-12) << c.Text;
    }
}

TEST_F(DMPTest, ClassesAreRegisteredAndDescribed)
{
    EXPECT_EQ(GetClass(u"TqvxDMPPage"), &TqvxDMPPage::StaticClassInfo());
    struct Case
    {
        const TClassInfo *Class;
        int Image;
    };
    // Also gives the order expected of the registry, so rearranging these entries breaks the
    // comparison further down.
    const Case cases[] = {{&TqvxDMPMemoView::StaticClassInfo(), 2}, {&TqvxDMPLineView::StaticClassInfo(), 5},
                          {&TqvxDMPCommand::StaticClassInfo(), 21}};
    // In this order, the text first.
    QList<const TClassInfo *> order;
    // The whole category set must equal ctDMP, so an object registered under a further category as
    // well would be missed and fail the order check.
    for (int i = 0; i < ObjectRegistry().Count(); ++i)
        if (ObjectRegistry().GetObjectItem(i)->Category == TqvxObjectCategories{ctDMP})
            order.append(ObjectRegistry().GetObjectItem(i)->ClassRef);
    EXPECT_EQ(order, (QList<const TClassInfo *>{cases[0].Class, cases[1].Class, cases[2].Class}));
    for (const Case &c : cases) {
        // Without this flag a class missing from the registry would pass, since the checks in the
        // loop would not run for it.
        bool found = false;
        for (int i = 0; i < ObjectRegistry().Count(); ++i) {
            const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i);
            if (item->ClassRef != c.Class)
                continue;
            found = true;
            EXPECT_EQ(item->ButtonImageIndex, c.Image);
            EXPECT_EQ(item->Category, TqvxObjectCategories{ctDMP});
        }
        EXPECT_TRUE(found) << qPrintable(c.Class->ClassName());
        EXPECT_EQ(GetClass(c.Class->ClassName()), c.Class);
    }
    // The expected text comes from the same resource lookup, so the test holds whichever wording
    // the resources carry.
    EXPECT_EQ(NewComponent<TqvxDMPMemoView>(FBand)->GetDescription(), qvxResourceText(QStringLiteral("obDMPText")));
    EXPECT_EQ(NewComponent<TqvxDMPLineView>(FBand)->GetDescription(), qvxResourceText(QStringLiteral("obDMPLine")));
    EXPECT_EQ(NewComponent<TqvxDMPCommand>(FBand)->GetDescription(), qvxResourceText(QStringLiteral("obDMPCmd")));
    EXPECT_EQ(FPage->GetDescription(), qvxResourceText(QStringLiteral("obRepPage")));
    // The last published entry: what the command adds comes after everything it inherits.
    EXPECT_EQ(qvxTestPublished(TqvxDMPCommand::StaticClassInfo()).section(QLatin1Char(','), -1), QStringLiteral("Command:string"));
    EXPECT_TRUE(qvxTestPublished(TqvxDMPLineView::StaticClassInfo())
                    .endsWith(QLatin1String(",Color:TColor,TagStr:string,FontStyle:TqvxDMPFontStyles,ParentFont:Boolean")));
    // The text object publishes neither font nor fill nor gaps: its constructor's values stay.
    const QString memoPublished = qvxTestPublished(TqvxDMPMemoView::StaticClassInfo());
    // The comma in front and the colon behind make the match cover a whole property name; without
    // the comma, "Style:" would also be found inside "FontStyle:".
    for (const char *hidden : {"Font:", "Fill:", "FillType:", "GapX:", "GapY:", "LineSpacing:", "Rotation:", "Style:", "AllowHTMLTags:"})
        EXPECT_FALSE(memoPublished.contains(QLatin1Char(',') + QLatin1String(hidden))) << hidden;
    // Checks the order as well as the presence: the three properties must follow one another
    // directly.
    EXPECT_TRUE(memoPublished.contains(QLatin1String(",WordWrap:Boolean,TruncOutboundText:Boolean,VAlign:TqvxVAlign")))
        << qPrintable(memoPublished);
}

} // namespace
