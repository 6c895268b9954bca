// Printing prepared pages against the fake printer backend: which pages reach the printer, in
// which order, how often, on which paper and at which scale.
#include "test_qvxPrintSupport.h"

#include "Exceptions.h"
#include "ScriptedDialogs.h"
#include "qvxClass_options.h"
#include "qvxUtils.h"

#include <QComboBox>
#include <QDialog>
#include <QPicture>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

using qvxtest::TFakePrinters;
using qvxtest::TPrintReport;

namespace {

// Turns zero-based page indexes into the one-based page numbers used in the expected strings:
// indexes 2 and 0 become "3,1". The order of the list is kept, so comparing two strings checks the
// drawing order as well as the choice of pages.
QString Joined(const QList<int> &Values)
{
    QStringList texts;
    for (int v : Values)
        texts << QString::number(v + 1);
    return texts.join(QLatin1Char(','));
}

// Prints R and gives the copy numbers the page events saw and those each drawing had.
std::pair<QString, QString> PrintedCopyNumbers(TPrintReport &R)
{
    // Collects one entry per page event, while the drawings below give one per drawing. The two
    // lists differ in length when the engine draws copies itself, which is why they are returned
    // apart.
    QStringList events;
    R.Report->OnPrintPage = [&](TqvxReportPage *, int CopyNo) { events << QString::number(CopyNo); };
    // A non-fatal check, because the ASSERT macros of googletest cannot be used in a function that
    // returns a value. It also lets the handler below be removed when printing fails.
    EXPECT_TRUE(R.Store->Print());
    // The handler refers to the local list, so it must not outlive this function: a later print of
    // the same report would write to a list that is gone.
    R.Report->OnPrintPage = nullptr;
    QStringList drawn;
    for (const auto &d : R.Store->Draws)
        drawn << QString::number(d.CopyNo);
    return {events.join(QLatin1Char(',')), drawn.join(QLatin1Char(','))};
}

// Runs each row on its own printer and report, so no job or option carries over. The selection
// steps combine in a fixed order: the page list first, then the even or odd filter, then the
// reversal, then the copies. With 5 pages, odd and reversed, 1,3,5 is drawn as 5,3,1.
TEST(Print, PagesCopiesAndOrderReachThePrinterAsAsked)
{
    struct Case
    {
        const char *Name;
        int Pages;
        const char *PageNumbers;
        bool Reverse;
        TqvxPrintPages Which;
        int Copies;
        bool Collate;
        const char *Drawn;   // physical page numbers in drawing order
        // Above 1 only when uncollated copies are left to the backend. Collated copies and copies
        // drawn by the engine are already separate pages, so a higher count in the mode would
        // multiply them again.
        int DriverCopies;    // copies in the device mode of every printed page
        bool JobRepeatsCopies = true; // the backend prints the mode's copies itself
    };
    // Two rows with the same copy count show the split of work: 3 pages in 2 collated copies are
    // drawn as 1,2,3,1,2,3 with a mode count of 1, while uncollated they are drawn once as 1,2,3
    // with a mode count of 2. A count of 0 prints as one copy.
    const Case cases[] = {
        {"list", 3, "3,1", false, ppAll, 1, true, "3,1", 1},
        {"list reversed", 3, "3,1", true, ppAll, 1, true, "1,3", 1},
        {"even pages", 6, "", false, ppEven, 1, true, "2,4,6", 1},
        {"even within 1-3", 6, "1-3", false, ppEven, 1, true, "2", 1},
        {"odd pages reversed", 5, "", true, ppOdd, 1, true, "5,3,1", 1},
        {"collated copies", 3, "", false, ppAll, 2, true, "1,2,3,1,2,3", 1},
        {"driver copies", 3, "", false, ppAll, 2, false, "1,2,3", 2},
        {"copies below 1", 2, "", false, ppAll, 0, true, "1,2", 1},
        {"entry beyond the last page", 3, "1,7,2", false, ppAll, 1, true, "1,2", 1},
        // Where the job cannot repeat a page, each page is drawn Copies times in a row.
        {"copies drawn", 3, "", false, ppAll, 3, false, "1,1,1,2,2,2,3,3,3", 1, false},
        {"copies drawn of a reversed list", 3, "3,1", true, ppAll, 2, false, "1,1,3,3", 1, false},
        {"copies drawn of even pages", 4, "", false, ppEven, 2, false, "2,2,4,4", 1, false},
        {"one copy drawn once", 2, "", false, ppAll, 1, false, "1,2", 1, false},
        {"collated copies need no repeating", 2, "", false, ppAll, 2, true, "1,2,1,2", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFakePrinters printers(1, [&](TFakePrinter &P, int) { P.RepeatsCopies = c.JobRepeatsCopies; });
        TPrintReport r;
        r.Build(c.Pages);
        TqvxPrintOptions &options = *r.Report->PrintOptions();
        options.SetPageNumbers(QString::fromLatin1(c.PageNumbers));
        options.SetReverse(c.Reverse);
        options.SetPrintPages(c.Which);
        options.SetCopies(c.Copies);
        options.SetCollate(c.Collate);
        EXPECT_TRUE(r.Store->Print());
        EXPECT_EQ(Joined(r.Store->DrawnIndexes()), QString::fromLatin1(c.Drawn));
        // Fatal, since the next line takes the first job by index. A failure here ends the whole
        // test, so the remaining rows are not run.
        ASSERT_EQ(printers.First().Jobs.size(), 1u);
        const TFakePrintJob &job = printers.First().Jobs[0];
        EXPECT_TRUE(job.Ended);
        // One drawing per printed page holds in this mode without duplex. Joined sheets carry
        // several drawings, and two-sided jobs may have a side with none.
        EXPECT_EQ(job.Pages.size(), r.Store->Draws.size());
        for (const TFakePrintedPage &page : job.Pages)
            EXPECT_EQ(page.Mode.Copies, c.DriverCopies);
        // Options are the caller's again after the job.
        EXPECT_EQ(options.Copies(), c.Copies);
        // The copy number is 0 outside a job and counts from 1 within it, so it has to be reset
        // once printing ends.
        EXPECT_EQ(r.Store->CopyNo, 0);
    }
}

// Collation is left at its default here, and the expected strings depend on that default being on.
// Two pages in three copies give the whole set with number 1, then the set with 2, then with 3,
// the same in the events and in the drawings.
TEST(Print, CollatedCopiesCarryTheirCopyNumber)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(2);
    r.Report->PrintOptions()->SetCopies(3);
    const auto [events, drawn] = PrintedCopyNumbers(r);
    EXPECT_EQ(events, QStringLiteral("1,1,2,2,3,3"));
    EXPECT_EQ(drawn, QStringLiteral("1,1,2,2,3,3"));
}

// Drawn copies are what a driver would have repeated: the page event once per page, copy number
// 1 on every copy, and each piece of a split page repeated before the next piece.
TEST(Print, CopiesTheJobCannotRepeatAreDrawnAsADriverWouldRepeatThem)
{
    // Both blocks below print to this one printer, so their jobs add up: the first block's job has
    // index 0 and the second's has index 1.
    TFakePrinters printers(1, [](TFakePrinter &P, int) { P.RepeatsCopies = false; });
    {
        TPrintReport r;
        r.Build(2);
        r.Report->PrintOptions()->SetCopies(3);
        r.Report->PrintOptions()->SetCollate(false);
        const auto [events, drawn] = PrintedCopyNumbers(r);
        // Two pages raise two events although six pages are drawn. A handler that counts pages
        // therefore sees the same number whether the driver or the engine makes the copies.
        EXPECT_EQ(events, QStringLiteral("1,1"));
        EXPECT_EQ(drawn, QStringLiteral("1,1,1,1,1,1"));
        // The copies are distinct pages of the job, each with everything drawn on it.
        const TFakePrintJob &job = printers.First().Jobs.at(0);
        // Printed pages 0 to 2 are the copies of the first report page and 3 to 5 those of the
        // second. That is why the size of the recorded picture is compared between 1 and 0, and
        // between 5 and 3.
        ASSERT_EQ(job.Pages.size(), 6u);
        EXPECT_EQ(job.Pages[1].Picture.size(), job.Pages[0].Picture.size());
        EXPECT_EQ(job.Pages[5].Picture.size(), job.Pages[3].Picture.size());
    }
    {
        TPrintReport r;
        // A 297 x 420 mm page on landscape A4 sheets of 297 x 210 mm makes two pieces, one below
        // the other. Two copies of each piece give the four drawings expected below.
        r.Page->SetSizeAndDimensions(256, 297, 420);
        r.Build(1);
        TqvxPrintOptions &options = *r.Report->PrintOptions();
        options.SetPrintMode(pmSplit);
        options.SetPrintOnSheet(9);
        options.SetSplicingLine(0);
        options.SetCopies(2);
        options.SetCollate(false);
        ASSERT_TRUE(r.Store->Print());
        ASSERT_EQ(r.Store->Draws.size(), 4u);
        // One sheet height in printer dots at 600 dpi: 210 * 600 / 25.4 is about 4960.63, negative
        // because the page is moved up to bring its lower half onto the sheet.
        const Extended second = -210 * 600 / 25.4L;
        // The order is first piece twice, then second piece twice. Repeating the whole page
        // instead would give 0, second, 0, second.
        const Extended offsets[] = {0, 0, second, second};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(double(r.Store->Draws[i].OffsetY), double(offsets[i]), 1e-3) << i;
        const TFakePrintJob &job = printers.First().Jobs.at(1);
        ASSERT_EQ(job.Pages.size(), 4u);
        // The engine has drawn the copies itself, so the mode must ask for one. A count of 2 here
        // would ask for every piece twice over.
        for (const TFakePrintedPage &page : job.Pages)
            EXPECT_EQ(page.Mode.Copies, 1);
    }
}

// With three pages on two-sided paper, the second copy would begin on the back of the first copy's
// last sheet. An empty side after each copy prevents that: 3 pages and 1 blank, twice, make 8
// sides on 4 sheets.
TEST(Print, TwoSidedCopyOfAnOddPageCountEndsWithAnEmptySheetSide)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(3);
    r.Report->PrintOptions()->SetCopies(2);
    r.Report->PrintOptions()->SetDuplex(dmVertical);
    ASSERT_TRUE(r.Store->Print());
    // The blank sides are no drawings of a report page, so this list holds six entries while the
    // job holds eight pages.
    EXPECT_EQ(Joined(r.Store->DrawnIndexes()), QStringLiteral("1,2,3,1,2,3"));
    const TFakePrintJob &job = printers.First().Jobs.at(0);
    ASSERT_EQ(job.Pages.size(), 8u);
    // Pages 4 and 8 are the blank backs: nothing drawn on them.
    const QPicture blank;
    // The blank side may hold some recorded data, so its size is only required to be well below
    // that of a drawn page. The bounding rectangles that follow show that nothing visible was
    // recorded.
    EXPECT_LT(job.Pages[3].Picture.size(), job.Pages[2].Picture.size() / 4);
    EXPECT_EQ(job.Pages[3].Picture.boundingRect(), blank.boundingRect());
    EXPECT_EQ(job.Pages[7].Picture.boundingRect(), blank.boundingRect());
    // The first page of the second copy lies right after the blank side. If it were empty too, the
    // copy would have been shifted by more than one side.
    EXPECT_NE(job.Pages[4].Picture.boundingRect(), blank.boundingRect());
    EXPECT_EQ(job.Pages[0].Mode.Duplex, DMDUP_VERTICAL);
    EXPECT_EQ(r.Report->PrintOptions()->Duplex(), dmVertical);
}

// The drawing origin of a printer is the corner of its printable area, while page positions count
// from the paper corner. The offsets therefore take the unprintable margins back: 5 mm is about
// -118.11 dots and 4 mm about -94.49 dots at 600 dpi.
TEST(Print, DefaultModeDrawsAtPrinterResolutionFromThePaperCorner)
{
    TFakePrinters printers(1, [](TFakePrinter &P, int) {
        P.LeftMargin = 5;
        P.TopMargin = 4;
    });
    TPrintReport r;
    r.Build(1);
    ASSERT_TRUE(r.Store->Print());
    ASSERT_EQ(r.Store->Draws.size(), 1u);
    const auto &d = r.Store->Draws[0];
    // Prepared pages are measured at 96 dpi and the fake printer has 600 dpi, so one page unit
    // becomes 6.25 dots.
    EXPECT_DOUBLE_EQ(double(d.ScaleX), 600.0 / 96);
    EXPECT_DOUBLE_EQ(double(d.ScaleY), 600.0 / 96);
    EXPECT_NEAR(double(d.OffsetX), -5 * 600 / 25.4, 1e-6);
    EXPECT_NEAR(double(d.OffsetY), -4 * 600 / 25.4, 1e-6);
    EXPECT_EQ(d.PrintScale, 1);
}

TEST(Print, PaperParametersAreSetOnlyWhenThePageChangesThem)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(3);
    // Taken before printing, so that modes applied while the printer and report were being set up
    // do not count against the limit below.
    const size_t before = printers.First().AppliedModes.size();
    ASSERT_TRUE(r.Store->Print());
    const TFakePrintJob &job = printers.First().Jobs.at(0);
    ASSERT_EQ(job.Pages.size(), 3u);
    // One SetPrintParams for three alike pages: BeginDoc and EndDoc apply the mode again, but
    // no page in between does.
    EXPECT_LE(printers.First().AppliedModes.size() - before, 4u);
    for (const TFakePrintedPage &page : job.Pages)
        EXPECT_EQ(page.Mode.PaperSize, 9);
}

// The number of pieces follows from the sheet orientation. For 297 x 420 mm, portrait A4 would
// need two sheets across and two down, landscape needs one across and 420 / 210 = 2 down. A page
// only 5 mm wider than the sheet does not get a second sheet for that strip.
TEST(Print, SplitCountsPiecesWithTheRemainderAndRotateRules)
{
    struct Case
    {
        const char *Name;
        Extended Width, Height; // page in mm
        int Splicing;
        size_t Pieces;
        TPrinterOrientation Sheet;
    };
    const Case cases[] = {
        {"A3 on A4", 297, 420, 0, 2, poLandscape},
        {"5 mm over", 215, 297, 0, 1, poPortrait},
        {"A4 on A4", 210, 297, 3, 1, poPortrait},
        {"twice as long", 210, 594, 0, 2, poPortrait},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFakePrinters printers;
        TPrintReport r;
        r.Page->SetSizeAndDimensions(256, c.Width, c.Height);
        r.Build(1);
        TqvxPrintOptions &options = *r.Report->PrintOptions();
        options.SetPrintMode(pmSplit);
        options.SetPrintOnSheet(9);
        options.SetSplicingLine(c.Splicing);
        ASSERT_TRUE(r.Store->Print());
        const TFakePrintJob &job = printers.First().Jobs.at(0);
        // Each piece is a sheet of its own, drawn by placing the whole page again at another
        // offset, so the sheets and the drawings have the same count.
        ASSERT_EQ(job.Pages.size(), c.Pieces);
        EXPECT_EQ(r.Store->Draws.size(), c.Pieces);
        for (const TFakePrintedPage &page : job.Pages) {
            EXPECT_EQ(page.Mode.PaperSize, 9);
            EXPECT_EQ(page.Mode.Orientation, c.Sheet);
        }
    }
}

TEST(Print, SplitPiecesMoveAcrossTheSheetAndClipTheirSplicing)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Page->SetSizeAndDimensions(256, 297, 420);
    r.Build(1);
    TqvxPrintOptions &options = *r.Report->PrintOptions();
    options.SetPrintMode(pmSplit);
    options.SetPrintOnSheet(9);
    // Without splicing the pieces do not overlap, so the step between them is exactly one sheet
    // height.
    options.SetSplicingLine(0);
    ASSERT_TRUE(r.Store->Print());
    ASSERT_EQ(r.Store->Draws.size(), 2u);
    // Landscape A4 sheets: the second piece starts one sheet height (210 mm) further down.
    EXPECT_NEAR(double(r.Store->Draws[0].OffsetY), 0, 1e-6);
    EXPECT_NEAR(double(r.Store->Draws[1].OffsetY), -210 * 600 / 25.4, 1e-3);
    // The page is as wide as the landscape sheet, 297 mm, so the second piece moves down only and
    // not sideways.
    EXPECT_NEAR(double(r.Store->Draws[1].OffsetX), 0, 1e-6);
}

TEST(Print, ScaleStretchesEachAxisAndKeepsTheSmallerAsPrintScale)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Page->SetPaperSize(11); // A5
    r.Build(1);
    TqvxPrintOptions &options = *r.Report->PrintOptions();
    options.SetPrintMode(pmScale);
    options.SetPrintOnSheet(9);
    ASSERT_TRUE(r.Store->Print());
    ASSERT_EQ(r.Store->Draws.size(), 1u);
    const auto &d = r.Store->Draws[0];
    const double sx = 210.0 / 148;
    const double sy = 297.0 / 210;
    EXPECT_NEAR(double(d.ScaleX), sx * 600 / 96, 1e-6);
    EXPECT_NEAR(double(d.ScaleY), sy * 600 / 96, 1e-6);
    EXPECT_NEAR(double(d.PrintScale), std::min(sx, sy), 1e-9);
    EXPECT_NEAR(double(d.PrintScale), 1.41, 0.01);
    EXPECT_EQ(printers.First().Jobs.at(0).Pages.at(0).Mode.PaperSize, 9);
    // The scale is the job's: back to 1 for the next caller is the next Print's first step.
}

// Pages of 148 mm height fit twice into the 297 mm of the sheet, so the sheet count is the number
// of placements divided by two and rounded up: 3 placements need 2 sheets, and 2 pages in 3 copies
// make 6 placements on 3 sheets.
TEST(Print, JoinPlacesEveryCopyAndEveryPageOverAsManySheetsAsNeeded)
{
    // A5 landscape pages, two to an A4 portrait sheet.
    struct Case
    {
        const char *Name;
        int Pages;
        int Copies;
        // All copies of a page are placed before the next page, unlike the default mode, where
        // collated copies repeat the whole set.
        const char *Drawn;    // page numbers in placing order
        const char *CopyNos;
        size_t Sheets;
    };
    const Case cases[] = {
        {"one page, three copies", 1, 3, "1,1,1", "1,2,3", 2},
        {"three pages, one copy", 3, 1, "1,2,3", "1,1,1", 2},
        {"two pages, three copies", 2, 3, "1,1,1,2,2,2", "1,2,3,1,2,3", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFakePrinters printers;
        TPrintReport r;
        r.Page->SetSizeAndDimensions(256, 210, 148);
        r.Build(c.Pages);
        TqvxPrintOptions &options = *r.Report->PrintOptions();
        options.SetPrintMode(pmJoin);
        options.SetPrintOnSheet(9);
        options.SetCopies(c.Copies);
        ASSERT_TRUE(r.Store->Print());
        EXPECT_EQ(Joined(r.Store->DrawnIndexes()), QString::fromLatin1(c.Drawn));
        QStringList copies;
        for (const auto &d : r.Store->Draws)
            copies << QString::number(d.CopyNo);
        EXPECT_EQ(copies.join(QLatin1Char(',')), QString::fromLatin1(c.CopyNos));
        // The copies share sheets within one job. A job per copy would leave half a sheet empty
        // after each copy of an odd number of pages.
        ASSERT_EQ(printers.First().Jobs.size(), 1u);
        EXPECT_EQ(printers.First().Jobs[0].Pages.size(), c.Sheets);
    }
    // The second place on a sheet is one page height lower.
    TFakePrinters printers;
    TPrintReport r;
    r.Page->SetSizeAndDimensions(256, 210, 148);
    r.Build(2);
    r.Report->PrintOptions()->SetPrintMode(pmJoin);
    r.Report->PrintOptions()->SetPrintOnSheet(9);
    ASSERT_TRUE(r.Store->Print());
    ASSERT_EQ(r.Store->Draws.size(), 2u);
    // The difference is compared and not the offsets themselves, so any shift common to both
    // places drops out. One page height is 148 * 600 / 25.4, about 3496.06 dots.
    EXPECT_NEAR(double(r.Store->Draws[1].OffsetY - r.Store->Draws[0].OffsetY), 148 * 600 / 25.4, 1e-3);
    EXPECT_NEAR(double(r.Store->Draws[1].OffsetX - r.Store->Draws[0].OffsetX), 0, 1e-6);
}

// Sizes from which no layout can be made must be refused before a job is begun. A sheet that is
// merely too small is accepted: a 210 x 297 mm page on 8 x 8 mm paper still counts as one place
// per sheet, so three pages give three sheets.
TEST(Print, UnusableSizesAreAnErrorBeforeAnythingIsPrinted)
{
    struct Case
    {
        const char *Name;
        TqvxPrintMode Mode;
        int Sheet;
        int Splicing;
        Extended Width, Height; // page, mm
        bool Error;
        size_t Sheets; // printed when no error
    };
    const Case cases[] = {
        {"splicing wider than the sheet", pmSplit, 9, 400, 297, 420, true, 0},
        {"zero-size page, split", pmSplit, 9, 0, 0, 0, true, 0},
        {"zero-size page, join", pmJoin, 9, 0, 0, 0, true, 0},
        {"zero-size page, scale", pmScale, 9, 0, 0, 0, true, 0},
        // Pages larger than a sheet under 11 mm still take one place each: the job ends.
        {"tiny sheet, join", pmJoin, 300, 0, 210, 297, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Adds an 8 x 8 mm paper under number 300, which the last row selects as its sheet.
        TFakePrinters printers(1, [](TFakePrinter &P, int) { P.Papers.push_back({QStringLiteral("Tiny"), 300, 8, 8}); });
        TPrintReport r;
        r.Page->SetSizeAndDimensions(256, c.Width, c.Height);
        r.Build(3);
        TqvxPrintOptions &options = *r.Report->PrintOptions();
        options.SetPrintMode(c.Mode);
        options.SetPrintOnSheet(c.Sheet);
        options.SetSplicingLine(c.Splicing);
        if (c.Error) {
            EXPECT_THROW(r.Store->Print(), EPrinter);
            // No job at all is expected, not an aborted one: the error has to come before the
            // document is started.
            EXPECT_TRUE(printers.First().Jobs.empty());
        } else {
            EXPECT_TRUE(r.Store->Print());
            ASSERT_EQ(printers.First().Jobs.size(), 1u);
            EXPECT_EQ(printers.First().Jobs[0].Pages.size(), c.Sheets);
        }
        // The options come back after an error as after a job.
        EXPECT_EQ(options.PrintMode(), c.Mode);
        EXPECT_EQ(options.SplicingLine(), c.Splicing);
    }
}

TEST(Print, TerminatedAbortsTheJob)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(4);
    // The event comes before the page is drawn. With one drawing recorded it is the event of page
    // 2, and that page is still finished before the job stops, so pages 3 and 4 are the ones left
    // out.
    r.Report->OnPrintPage = [&](TqvxReportPage *, int) {
        if (r.Store->Draws.size() == 1)
            r.Report->SetTerminated(true);
    };
    // Stopping through the report is not a failure of the call: it returns true, and only the job
    // shows that it was aborted.
    EXPECT_TRUE(r.Store->Print());
    EXPECT_EQ(Joined(r.Store->DrawnIndexes()), QStringLiteral("1,2"));
    ASSERT_EQ(printers.First().Jobs.size(), 1u);
    EXPECT_TRUE(printers.First().Jobs[0].Aborted);
}

// The error must reach the caller, but only after the job is aborted, the closing event is raised
// and the options and copy number are restored. The three modes are run in turn so that each one's
// way through printing is covered.
TEST(Print, AFailingDrawingAbortsTheJobAndRestoresTheOptions)
{
    for (TqvxPrintMode mode : {pmDefault, pmSplit, pmJoin}) {
        SCOPED_TRACE(int(mode));
        TFakePrinters printers;
        TPrintReport r;
        r.Page->SetSizeAndDimensions(256, 297, 420);
        r.Build(2);
        TqvxPrintOptions &options = *r.Report->PrintOptions();
        options.SetPrintMode(mode);
        options.SetPrintOnSheet(9);
        options.SetCopies(2);
        int afterPrint = 0;
        r.Report->OnAfterPrintReport = [&](TObject *) { ++afterPrint; };
        // Throws once two drawings are recorded, so the job is already under way. Two pages in two
        // copies give more drawings than that in each of the modes.
        r.Store->BeforeDraw = [&](int) {
            if (r.Store->Draws.size() == 2)
                throw Exception(QStringLiteral("out of toner"));
        };
        EXPECT_THROW(r.Store->Print(), Exception);
        ASSERT_EQ(printers.First().Jobs.size(), 1u);
        EXPECT_TRUE(printers.First().Jobs[0].Aborted);
        // Exactly once: the closing event must neither be lost through the error nor be raised a
        // second time while cleaning up.
        EXPECT_EQ(afterPrint, 1);
        EXPECT_EQ(options.Copies(), 2);
        EXPECT_EQ(r.Store->CopyNo, 0);
    }
}

TEST(Print, NoPrinterGivesTheMessageAndFalse)
{
    TFakePrinters printers(0);
    TPrintReport r;
    r.Build(1);
    qvxtest::ScriptedDialogs dialogs;
    // The answer is queued before printing, because the message appears while Print is still
    // running.
    dialogs.Message(mrOk);
    EXPECT_FALSE(r.Store->Print());
    ASSERT_EQ(dialogs.Calls().size(), 1);
    // The expected text is looked up by its resource key, so the test does not depend on the
    // wording.
    EXPECT_EQ(dialogs.Calls()[0].Message.Text, qvxResourceText(QStringLiteral("clNoPrinters")));
    EXPECT_TRUE(r.Store->Draws.empty());
}

TEST(Print, CancelledDialogGivesFalseAndLeavesTheOptions)
{
    TFakePrinters printers(2);
    TPrintReport r;
    r.Build(2);
    TqvxPrintOptions &options = *r.Report->PrintOptions();
    options.SetShowDialog(true);
    options.SetCopies(2);
    options.SetPageNumbers(QStringLiteral("2"));
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &Form) {
        // Types a value different from the option's own, so a dialog that wrote its fields back
        // despite being cancelled would show up as 7 copies instead of 2.
        auto *copies = Form.findChild<QLineEdit *>(QStringLiteral("CopiesE"));
        if (copies)
            copies->setText(QStringLiteral("7"));
        Form.reject();
        return Form.result();
    });
    EXPECT_FALSE(r.Store->Print());
    EXPECT_EQ(options.Copies(), 2);
    EXPECT_EQ(options.PageNumbers(), QStringLiteral("2"));
    // The dialog setting must survive as well, or the next print of this report would start
    // without asking.
    EXPECT_TRUE(options.ShowDialog());
    EXPECT_TRUE(printers.First().Jobs.empty());
    EXPECT_EQ(dialogs.Calls().at(0).FormName, QStringLiteral("qvxPrintDialog"));
}

// Choices made in the dialog are in force while the job runs and are gone afterwards. The print
// event looks at the options during the job, and the last checks look at them after it.
TEST(Print, DialogChoicesHoldForOneJob)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(3);
    TqvxPrintOptions &options = *r.Report->PrintOptions();
    options.SetShowDialog(true);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &Form) {
        // The controls are found by object name, so renaming one in the form means renaming it
        // here.
        Form.findChild<QRadioButton *>(QStringLiteral("PageNumbersRB"))->setChecked(true);
        Form.findChild<QLineEdit *>(QStringLiteral("PageNumbersE"))->setText(QStringLiteral("2-3"));
        Form.findChild<QComboBox *>(QStringLiteral("OrderCB"))->setCurrentIndex(1);
        Form.findChild<QComboBox *>(QStringLiteral("DuplexCB"))->setCurrentIndex(2);
        Form.accept();
        return Form.result();
    });
    // Starts at -1 so that an event that never came can be told from one that saw the order not
    // reversed, which gives 0.
    int seenDuring = -1;
    r.Report->OnPrintReport = [&](TObject *) { seenDuring = r.Report->PrintOptions()->Reverse() ? 1 : 0; };
    EXPECT_TRUE(r.Store->Print());
    EXPECT_EQ(seenDuring, 1);
    // The range 2-3 selects pages 2 and 3, and the second entry of the order box reverses them.
    EXPECT_EQ(Joined(r.Store->DrawnIndexes()), QStringLiteral("3,2"));
    EXPECT_EQ(printers.First().Jobs.at(0).Pages.at(0).Mode.Duplex, DMDUP_HORIZONTAL);
    EXPECT_TRUE(options.PageNumbers().isEmpty());
    EXPECT_FALSE(options.Reverse());
    EXPECT_EQ(options.Duplex(), dmNone);
}

TEST(Print, EventsFrameTheJobAndTheTitleComesFromTheReport)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(1);
    // Set after the pages are prepared, so the job title has to be read when printing and not when
    // the report is built.
    r.Report->ReportOptions()->SetName(QStringLiteral("Invoices"));
    QStringList events;
    r.Report->OnPrintReport = [&](TObject *) { events << QStringLiteral("print"); };
    r.Report->OnAfterPrintReport = [&](TObject *) { events << QStringLiteral("after"); };
    r.Report->OnPrintPage = [&](TqvxReportPage *, int) { events << QStringLiteral("page"); };
    ASSERT_TRUE(r.Store->Print());
    // With a single page each event occurs once, so the string fixes their order: the report event
    // before the first page, and the closing event after the last.
    EXPECT_EQ(events.join(QLatin1Char(' ')), QStringLiteral("print page after"));
    EXPECT_EQ(printers.First().Jobs.at(0).Title, QStringLiteral("Invoices"));
}

} // namespace
