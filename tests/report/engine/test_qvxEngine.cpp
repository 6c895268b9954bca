// The engine run as a whole: page counts worked out by hand, the order of bands on each page,
// the band tree's errors, row counts and empty pages, columns and continued pages.
#include "EngineFixture.h"

#include "qvxEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Builds small reports in a TEngineReport, runs them through the engine and compares the bands
// recorded in its Store with places and counts worked out by hand. The usual path is List for
// rows, then AddBand and the setters, then Prepare; what the Store holds is read only after that.
// A page is 277 mm at 3.77953 px, so about 1046.93 px, and with List's header of 40, footer of 30
// and rows of 20 it has room for 48 rows. Many expected numbers rest on those heights, so changing
// one in the fixture shifts them together.
constexpr Extended A4PageHeight = (297 - 20) * 3.77953L;

// The cast yields null unless the object the report holds as its engine really is a TqvxEngine,
// which the other tests here rely on.
TEST(Engine, IsTheReportsEngineAfterStartup)
{
    TqvxReport report(nullptr);
    EXPECT_NE(dynamic_cast<TqvxEngine *>(report.Engine()), nullptr);
}

// Rows per page by hand: the page holds (1046.93 - header 40 - footer 30) / 20 = 48 rows,
// 45 under a 60 px title on the first page; a summary that does not fit goes alone on a new page.
TEST(Engine, PageCountsByHand)
{
    struct TCase
    {
        int Rows;
        Extended Title;
        Extended Summary;
        // One entry for each expected page, so its size is also the expected page count. A 0
        // stands for a page that must exist without any row.
        std::vector<int> RowsPerPage;
    };
    // With 96 rows the second page is filled down to 40 + 48 * 20 = 1000, which leaves about 17 px
    // above the footer. The summary of 25 does not fit there, hence a third page with 0 rows.
    const TCase cases[] = {
        {100, 0, 0, {48, 48, 4}},
        {100, 60, 0, {45, 48, 7}},
        {96, 0, 25, {48, 48, 0}},
        {48, 0, 0, {48}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rows << " rows, title " << double(c.Title) << ", summary " << double(c.Summary));
        TEngineReport r;
        r.List(c.Rows);
        // A height of 0 in the table means the band is not made at all, which is not the same as a
        // band without height.
        if (c.Title > 0)
            r.AddBand<TqvxReportTitle>(QStringLiteral("ReportTitle1"), 10, c.Title);
        if (c.Summary > 0)
            r.AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 300, c.Summary);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_NEAR(double(r.Report.Engine()->PageHeight()), 1046.93, 0.005);
        // This has to stop the case when it fails: the loop below indexes RowsPerPage by page and
        // would read past its end if there were more pages than expected.
        ASSERT_EQ(r.PageCount(), int(c.RowsPerPage.size()));
        for (int p = 0; p < r.PageCount(); ++p) {
            EXPECT_EQ(r.Store->CountOn(p, QStringLiteral("MasterData1")), c.RowsPerPage[std::size_t(p)]) << "page " << p + 1;
            EXPECT_EQ(r.Store->CountOn(p, QStringLiteral("PageFooter1")), 1) << "page " << p + 1;
        }
        if (c.Summary > 0) {
            // The whole list of names is compared, so a row that slipped onto the summary's page,
            // or a missing header or footer, fails here too.
            const QStringList last = r.Store->NamesOn(r.PageCount() - 1);
            EXPECT_EQ(last, (QStringList{QStringLiteral("PageHeader1"), QStringLiteral("ReportSummary1"), QStringLiteral("PageFooter1")}));
        }
    }
}

TEST(Engine, RowsStandAtComputedPositionsAndFooterAtPageBottom)
{
    TEngineReport r;
    r.List(100);
    ASSERT_TRUE(r.Prepare());
    ASSERT_EQ(r.PageCount(), 3);
    const auto &page2 = r.Store->Pages[1];
    ASSERT_GE(page2.size(), 3u);
    EXPECT_EQ(page2[0].Name, QStringLiteral("PageHeader1"));
    EXPECT_NEAR(double(page2[0].Top), 0, 1e-6);
    EXPECT_EQ(page2[1].Name, QStringLiteral("MasterData1"));
    EXPECT_NEAR(double(page2[1].Top), 40, 1e-6);
    // The first page took rows 1 to 48, so the text of the first row here shows that none was lost
    // or printed twice at the break.
    EXPECT_EQ(page2[1].Texts, QStringList{QStringLiteral("49")});
    // Index 0 is the page header, so row n of the page stands at index n with its top at 40 + (n -
    // 1) * 20. Index 48 is the last row that fits, at 980, and ends at 1000.
    EXPECT_NEAR(double(page2[48].Top), 40 + 47 * 20, 1e-6);
    EXPECT_EQ(page2.back().Name, QStringLiteral("PageFooter1"));
    // The footer is tied to the bottom of the page and not to the last row: its top is 1046.93 -
    // 30 = 1016.93, although the rows end at 1000.
    EXPECT_NEAR(double(page2.back().Top), double(A4PageHeight - 30), 1e-4);
}

TEST(Engine, BandOrderOnEachPage)
{
    TEngineReport r;
    // 60 rows of 20 need 1200 px, more than a whole page, so the run has to break once and show
    // both a first and a last page.
    r.List(60);
    r.AddBand<TqvxReportTitle>(QStringLiteral("ReportTitle1"), 10, 30);
    r.AddBand<TqvxColumnHeader>(QStringLiteral("ColumnHeader1"), 150, 20);
    r.AddBand<TqvxColumnFooter>(QStringLiteral("ColumnFooter1"), 350, 20);
    r.AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 380, 20);
    auto *header = r.AddBand<TqvxHeader>(QStringLiteral("Header1"), 180, 20);
    // Without this flag the header would not be asked for again after the break, and the second
    // page is expected to show it between the column header and the rows.
    header->SetReprintOnNewPage(true);
    r.AddBand<TqvxFooter>(QStringLiteral("Footer1"), 230, 20);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 2);
    QStringList first = r.Store->NamesOn(0);
    // The rows are taken out so that the order of the other bands can be compared without fixing
    // how many rows each page holds.
    first.removeAll(QStringLiteral("MasterData1"));
    EXPECT_EQ(first, (QStringList{QStringLiteral("ReportTitle1"), QStringLiteral("PageHeader1"), QStringLiteral("ColumnHeader1"),
                                  QStringLiteral("Header1"), QStringLiteral("ColumnFooter1"), QStringLiteral("PageFooter1")}));
    QStringList second = r.Store->NamesOn(1);
    second.removeAll(QStringLiteral("MasterData1"));
    // Footer1 closes the data and so stands on the last page only, while the column footer is
    // expected on both pages. The report summary comes after the column footer and before the page
    // footer.
    EXPECT_EQ(second, (QStringList{QStringLiteral("PageHeader1"), QStringLiteral("ColumnHeader1"), QStringLiteral("Header1"),
                                   QStringLiteral("Footer1"), QStringLiteral("ColumnFooter1"), QStringLiteral("ReportSummary1"),
                                   QStringLiteral("PageFooter1")}));
    // The column footer follows the last band of the column, not the page bottom.
    const auto &p2 = r.Store->Pages[1];
    const auto footer = std::find_if(p2.begin(), p2.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("Footer1"); });
    const auto colFooter = std::find_if(p2.begin(), p2.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("ColumnFooter1"); });
    ASSERT_NE(footer, p2.end());
    ASSERT_NE(colFooter, p2.end());
    // The 20 is the height of Footer1, so the two bands must touch.
    EXPECT_NEAR(double(colFooter->Top), double(footer->Top + 20), 1e-6);
}

TEST(Engine, TitleBeforeHeaderBothWays)
{
    for (const bool titleFirst : {true, false}) {
        TEngineReport r;
        r.List(3);
        r.AddBand<TqvxReportTitle>(QStringLiteral("ReportTitle1"), 10, 30);
        r.Page->SetTitleBeforeHeader(titleFirst);
        ASSERT_TRUE(r.Prepare());
        const auto &page = r.Store->Pages[0];
        const QString expectFirst = titleFirst ? QStringLiteral("ReportTitle1") : QStringLiteral("PageHeader1");
        const QString expectSecond = titleFirst ? QStringLiteral("PageHeader1") : QStringLiteral("ReportTitle1");
        EXPECT_EQ(page[0].Name, expectFirst);
        EXPECT_EQ(page[1].Name, expectSecond);
        // The first band starts at 0, so the second must start at the first one's height: 30 when
        // the title leads, 40 when the page header does.
        EXPECT_NEAR(double(page[1].Top), double(page[0].Height), 1e-6);
    }
}

TEST(Engine, PageFooterFirstAndLastPageRules)
{
    struct TCase
    {
        bool OnFirst;
        bool OnLast;
        // Expected number of footers on each of the three pages, 0 or 1.
        std::vector<int> FooterPerPage;
    };
    const TCase cases[] = {
        {true, true, {1, 1, 1}},
        {false, true, {0, 1, 1}},
        {true, false, {1, 1, 0}},
    };
    for (const TCase &c : cases) {
        TEngineReport r;
        r.List(100);
        r.PageFooter->SetPrintOnFirstPage(c.OnFirst);
        r.PageFooter->SetPrintOnLastPage(c.OnLast);
        ASSERT_TRUE(r.Prepare());
        // The count stays at three whichever footer is left out. Even if a first page without a
        // footer used that room, it would hold (1046.93 - 40) / 20 = 50 rows, and with 48 on the
        // second page 2 rows would still be left.
        ASSERT_EQ(r.PageCount(), 3);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(r.Store->CountOn(p, QStringLiteral("PageFooter1")), c.FooterPerPage[std::size_t(p)])
                << "first " << c.OnFirst << " last " << c.OnLast << " page " << p + 1;
    }
}

TEST(Engine, PageHeaderNotOnFirstPageShowsItsChildOnly)
{
    TEngineReport r;
    r.List(60);
    r.PageHeader->SetPrintOnFirstPage(false);
    // Hiding a band would otherwise hide the child hanging on it. With this flag the child still
    // prints on the first page, where its header is not allowed.
    r.PageHeader->SetPrintChildIfInvisible(true);
    auto *child = r.AddBand<TqvxChild>(QStringLiteral("Child1"), 145, 10);
    r.PageHeader->SetChild(child);
    ASSERT_TRUE(r.Prepare());
    ASSERT_GE(r.PageCount(), 2);
    EXPECT_EQ(r.Store->Pages[0][0].Name, QStringLiteral("Child1"));
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("PageHeader1")), 0);
    // On the second page the header is visible again, and the child must follow it directly
    // instead of taking its place.
    EXPECT_EQ(r.Store->NamesOn(1).mid(0, 2), (QStringList{QStringLiteral("PageHeader1"), QStringLiteral("Child1")}));
}

TEST(Engine, TwoPageColumns)
{
    TEngineReport r;
    r.List(60);
    r.Page->SetColumns(2);
    auto *colHeader = r.AddBand<TqvxColumnHeader>(QStringLiteral("ColumnHeader1"), 150, 20);
    colHeader->SetWidth(300);
    ASSERT_TRUE(r.Prepare());
    ASSERT_EQ(r.PageCount(), 1);
    const auto &page = r.Store->Pages[0];
    // 1046.93 - 40 - 20 - 30 leaves room for 47 rows per column.
    int inFirst = 0;
    int inSecond = 0;
    // ColumnPosition is in millimetres while recorded bands are in pixels, hence the factor.
    const Extended secondX = r.Page->ColumnPosition(1) * 3.77953L;
    // Rows are told apart below by whether their left is 0, so the count means nothing unless the
    // second column really starts further right.
    ASSERT_GT(secondX, 0);
    for (const TRecordedBand &b : page) {
        if (b.Name != QStringLiteral("MasterData1"))
            continue;
        (std::fabs(double(b.Left)) < 1e-6 ? inFirst : inSecond) += 1;
        if (std::fabs(double(b.Left)) > 1e-6) {
            EXPECT_NEAR(double(b.Left), double(secondX), 1e-6);
        }
    }
    EXPECT_EQ(inFirst, 47);
    // The 60 rows less the 47 of the first column. No third column or second page is needed.
    EXPECT_EQ(inSecond, 13);
    // The column header is repeated at the top of the second column, below the page header.
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("ColumnHeader1")), 2);
    // The condition on Left passes over the header of the first column, which stands at 0, so the
    // match is the repeated one.
    const auto second = std::find_if(page.begin() + 1, page.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("ColumnHeader1") && b.Left > 1; });
    ASSERT_NE(second, page.end());
    EXPECT_NEAR(double(second->Top), 40, 1e-6);
}

// A child prints right after its parent: the report summary's child stands below the summary,
// in the summary's column, on a page of two columns as on a data band of two columns of labels.
TEST(Engine, SummaryChildFollowsItsSummaryBesideColumns)
{
    // The rows of the table vary where the summary ends up: in a page column, beside labels, or
    // after tall rows. At a height of 300 a column holds three rows and five labels run into the
    // second one; at 40 all five take 200 px and stay in the first.
    const struct
    {
        const char *Name;
        int PageColumns;
        int BandColumns;
        Extended RowHeight;
        bool KeepChild;
        // Cases that leave this out get 700, below the summary placed at 600. Those with 250 put
        // the child above it in the template, which must make no difference to the printed order.
        Extended ChildTop = 700; // in the template: below the summary, or above it
    } cases[] = {
        {"page of two columns, labels filling the first", 2, 1, 300, false},
        {"page of two columns, one label", 2, 1, 40, false},
        {"data band of two columns of labels", 1, 2, 60, false},
        {"labels in two columns on a page of two columns", 2, 2, 60, false},
        {"the summary kept with its child", 2, 1, 300, true},
        {"the summary kept with its child, the second column nearly full", 2, 1, 400, true},
        {"the second column nearly full", 2, 1, 400, false},
        {"the summary kept with its child beside labels", 1, 2, 60, true},
        {"the child placed above the summary in the template", 2, 1, 300, false, 250},
        {"labels, the child placed above the summary in the template", 1, 2, 60, false, 250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TEngineReport r;
        r.List(5, false);
        r.Master->SetHeight(c.RowHeight);
        r.Page->SetColumns(c.PageColumns);
        if (c.BandColumns > 1) {
            r.Master->SetColumns(c.BandColumns);
            r.Master->SetColumnWidth(300);
        }
        auto *summary = r.AddBand<TqvxReportSummary>(QStringLiteral("Summary1"), 600, 30);
        r.AddMemo(summary, QStringLiteral("Total"), QStringLiteral("库存总数"));
        auto *child = r.AddBand<TqvxChild>(QStringLiteral("Child1"), c.ChildTop, 25);
        r.AddMemo(child, QStringLiteral("Checker"), QStringLiteral("核对人：____"));
        // This link is what makes the child follow the summary; its own top in the template must
        // not decide where it prints.
        summary->SetChild(child);
        summary->SetKeepChild(c.KeepChild);
        TPageWatchdog watchdog(r);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        // These point into the Store's page lists, so they hold only while those lists stay
        // unchanged, as they do once Prepare has returned.
        const TRecordedBand *s = nullptr;
        const TRecordedBand *k = nullptr;
        std::size_t sPage = 0, kPage = 0;
        Extended lowestLabel = 0;
        for (std::size_t p = 0; p < r.Store->Pages.size(); ++p)
            for (const TRecordedBand &b : r.Store->Pages[p]) {
                if (b.Name == QStringLiteral("Summary1"))
                    s = &b, sPage = p;
                if (b.Name == QStringLiteral("Child1"))
                    k = &b, kPage = p;
            }
        ASSERT_TRUE(s && k);
        // Takes the lower edge of the lowest label on the summary's page and in the summary's
        // column. It stays 0 when there is none, and then the check on the summary's top asks only
        // that it is not above the page.
        for (const TRecordedBand &b : r.Store->Pages[sPage])
            if (b.Name == QStringLiteral("MasterData1") && std::fabs(double(b.Left - s->Left)) < 1e-6)
                lowestLabel = std::max(lowestLabel, b.Top + b.Height);
        EXPECT_EQ(kPage, sPage);
        EXPECT_NEAR(double(k->Left), double(s->Left), 1e-6);
        // The summary is 30 high, so a summary at 600 needs its child at 630, with no gap and no
        // overlap.
        EXPECT_NEAR(double(k->Top), double(s->Top + s->Height), 1e-6);
        EXPECT_GE(double(s->Top), double(lowestLabel) - 1e-6);
        // And so the prepared page holds them, as the preview and the printer draw it.
        const TqvxComponent *total = nullptr;
        const TqvxComponent *checker = nullptr;
        for (TqvxComponent *obj : r.Store->GetPage(int(sPage))->AllObjects()) {
            if (obj->Name() == QStringLiteral("Total"))
                total = obj;
            if (obj->Name() == QStringLiteral("Checker"))
                checker = obj;
        }
        ASSERT_TRUE(total && checker);
        EXPECT_NEAR(double(checker->AbsLeft()), double(total->AbsLeft()), 1e-6);
        // Both memos are added with the same default place inside their bands, so the distance
        // between them must equal the distance between the bands, which is the summary's height.
        EXPECT_NEAR(double(checker->AbsTop()), double(total->AbsTop() + s->Height), 1e-6);
    }
}

// A data band of two columns prints its rows side by side; a full row of columns moves on as
// a whole.
TEST(Engine, DataBandColumnsPlaceRowsSideBySide)
{
    TEngineReport r;
    r.List(100);
    r.Master->SetColumns(2);
    r.Master->SetColumnWidth(300);
    r.Master->SetColumnGap(10);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 2);
    int row = 0;
    for (int p = 0; p < 2; ++p) {
        // k counts the rows of one page and restarts on each, while row runs on through the
        // report. Places are worked out from k and texts from row.
        int k = 0;
        for (const TRecordedBand &b : r.Store->Pages[std::size_t(p)]) {
            if (b.Name != QStringLiteral("MasterData1"))
                continue;
            ++row;
            EXPECT_EQ(b.Texts, QStringList{QString::number(row)});
            // Even k is the left column and odd k the right one, at 300 + 10 = 310. Two neighbours
            // share a top through k / 2: for k = 95 that is 40 + 20 * 47 = 980, the last line that
            // fits.
            EXPECT_NEAR(double(b.Left), k % 2 == 0 ? 0 : 310, 1e-6) << row;
            EXPECT_NEAR(double(b.Top), 40 + 20 * (k / 2), 1e-6) << row;
            ++k;
        }
        // 48 lines of two rows on the first page, the last four rows on the second.
        EXPECT_EQ(k, p == 0 ? 96 : 4);
    }
    // The band in the template has to be back at its own left edge after the run, or the next run
    // would start from the place of a printed column.
    EXPECT_NEAR(double(r.Master->Left()), 0, 1e-9);
}

TEST(Engine, ColumnPositionsShorterThanColumnsContinueEqualColumns)
{
    TEngineReport r;
    // 48 rows fit in a column, so three columns take 144 and 150 rows are enough to use all of
    // them on the first page.
    r.List(150);
    r.Page->SetColumns(3);
    r.Page->SetColumnWidth(60);
    r.Page->ColumnPositions()->Clear();
    // Only the first column has a stated position. The other two must follow from the width of 60
    // mm, at 60 and 120 mm, which round to 227 and 454 px.
    r.Page->ColumnPositions()->Add(QStringLiteral("0"));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    std::set<long> lefts;
    for (const TRecordedBand &b : r.Store->Pages[0])
        if (b.Name == QStringLiteral("MasterData1"))
            lefts.insert(std::lround(double(b.Left)));
    EXPECT_EQ(lefts, (std::set<long>{0, std::lround(60 * 3.77953), std::lround(120 * 3.77953)}));
}

// A page of three columns ends in its third column; the next report page of two columns
// continues on it: its column is clamped to its own last one instead of reading past them.
TEST(Engine, ContinuedPageColumnBeyondItsColumnsIsClamped)
{
    TEngineReport r;
    // Without header and footer a column holds 52 rows. 110 rows fill two columns with 104 and
    // leave 6 in the third, so the page ends in column index 2, an index the next report page does
    // not have.
    r.List(110, false);
    r.Page->SetColumns(3);
    TqvxReportPage *page2 = r.AddPage(QStringLiteral("Page2"));
    page2->SetPrintOnPreviousPage(true);
    page2->SetColumns(2);
    auto *band2 = NewComponent<TqvxMasterData>(page2);
    band2->SetName(QStringLiteral("MasterData2"));
    band2->SetBounds(0, 100, 200, 20);
    // At most 46 rows still fit below the first 6 in that third column, so 100 rows must also go
    // on to another page.
    band2->SetRowCount(100);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_GE(r.PageCount(), 2);
    // The second page's rows continue where the first page's columns ended: in its third
    // column, which for the second page counts as its last.
    const Extended lastX = r.Page->ColumnPosition(2) * qvx1mm;
    bool onFirst = false;
    for (const TRecordedBand &b : r.Store->Pages[0])
        if (b.Name == QStringLiteral("MasterData2")) {
            onFirst = true;
            EXPECT_NEAR(double(b.Left), double(lastX), 1e-6);
        }
    // Without this the test would pass if no row of the second report page had reached the first
    // printed page, since the check on Left would never run.
    EXPECT_TRUE(onFirst);
}

TEST(Engine, PrintOnPreviousPageContinuesBelowTheLastBand)
{
    TEngineReport r;
    r.List(10);
    TqvxReportPage *page2 = r.AddPage(QStringLiteral("Page2"));
    page2->SetPrintOnPreviousPage(true);
    auto *title2 = NewComponent<TqvxReportTitle>(page2);
    title2->SetName(QStringLiteral("ReportTitle2"));
    title2->SetBounds(0, 10, 718, 50);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    // The second report page must add no printed page of its own: its title joins the one already
    // there.
    ASSERT_EQ(r.PageCount(), 1);
    const auto &page = r.Store->Pages[0];
    const auto t = std::find_if(page.begin(), page.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("ReportTitle2"); });
    ASSERT_NE(t, page.end());
    // Below the header and ten rows; the footer already printed there does not count.
    EXPECT_NEAR(double(t->Top), 40 + 10 * 20, 1e-6);
}

TEST(Engine, RowCountAndVirtualDataSet)
{
    {
        TEngineReport r;
        r.List(10);
        // The row count cuts off a data set that has more records: 10 are there and 3 print.
        r.Master->SetRowCount(3);
        ASSERT_TRUE(r.Prepare());
        EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("MasterData1")), 3);
    }
    {
        TEngineReport r;
        auto *band = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
        // The band has no data set here. The row count alone gives it five rows, and [Line]
        // numbers them.
        band->SetRowCount(5);
        r.AddMemo(band, QStringLiteral("Memo1"), QStringLiteral("[Line]"));
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.PageCount(), 1);
        ASSERT_EQ(r.Store->CountOn(0, QStringLiteral("MasterData1")), 5);
        // No page header was added, so index 4 is the fifth row itself.
        EXPECT_EQ(r.Store->Pages[0][4].Texts, QStringList{QStringLiteral("5")});
    }
}

TEST(Engine, PrintIfEmptyNeedsBothFlags)
{
    struct TCase
    {
        bool PageFlag;
        bool EngineFlag;
        int Pages;
    };
    for (const TCase c : {TCase{false, true, 0}, TCase{true, false, 0}, TCase{true, true, 1}}) {
        TEngineReport r;
        r.List(0);
        r.Page->SetPrintIfEmpty(c.PageFlag);
        r.Report.EngineOptions()->SetPrintIfEmpty(c.EngineFlag);
        // The result is not asserted, because some of these cases are meant to end without a page;
        // the page count is what is compared.
        r.Prepare();
        EXPECT_EQ(r.PageCount(), c.Pages) << c.PageFlag << c.EngineFlag;
        if (c.Pages == 1) {
            // An empty report that does print shows the page's own bands and no data row.
            EXPECT_EQ(r.Store->NamesOn(0), (QStringList{QStringLiteral("PageHeader1"), QStringLiteral("PageFooter1")}));
        }
    }
}

TEST(Engine, FilterSkipsRecordsButKeepsWalking)
{
    TEngineReport r;
    r.List(10);
    // Rejected records must be passed over and must not end the walk: the very first record, 1,
    // already fails the condition, and all five even values up to 10 are still expected.
    r.Master->SetFilter(QStringLiteral("<Data.\"v\"> mod 2 = 0"));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    QStringList texts;
    for (const TRecordedBand &b : r.Store->Pages[0])
        if (b.Name == QStringLiteral("MasterData1"))
            texts += b.Texts;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10")}));
}

TEST(Engine, MasterDetailNestsRows)
{
    TEngineReport r;
    r.List(3, false);
    TqvxUserDataSet *detailData = r.AddData(QStringLiteral("Items"), {Variant(1), Variant(2)});
    auto *detail = r.AddBand<TqvxDetailData>(QStringLiteral("DetailData1"), 230, 10);
    detail->SetDataSet(detailData);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    // The detail data set has to start again for each master row, or only the first master would
    // be followed by details. Three masters with two details each give nine bands, and List's
    // false keeps header and footer out of the list.
    const QStringList expected{QStringLiteral("MasterData1"), QStringLiteral("DetailData1"), QStringLiteral("DetailData1"),
                               QStringLiteral("MasterData1"), QStringLiteral("DetailData1"), QStringLiteral("DetailData1"),
                               QStringLiteral("MasterData1"), QStringLiteral("DetailData1"), QStringLiteral("DetailData1")};
    EXPECT_EQ(r.Store->NamesOn(0), expected);
}

// The band tree's errors stop the run before any page, with the band's name after the text.
TEST(Engine, BandTreeErrors)
{
    struct TCase
    {
        const char *What;
        QString Expected;
    };
    {
        TEngineReport r;
        r.List(3, false);
        // At 300 the header lies below the only data band, so there is no data band after it that
        // it could belong to.
        r.AddBand<TqvxHeader>(QStringLiteral("Header1"), 300, 20);
        EXPECT_FALSE(r.Prepare());
        EXPECT_EQ(r.Report.Errors(), QStringList{QStringLiteral("未连接至表首 Header1")});
        EXPECT_EQ(r.PageCount(), 0);
    }
    {
        TEngineReport r;
        r.List(3, false);
        // At 10 the detail band lies above the master band, so the tree has no master yet to hang
        // it on.
        r.AddBand<TqvxDetailData>(QStringLiteral("DetailData1"), 10, 20)->SetRowCount(2);
        EXPECT_FALSE(r.Prepare());
        EXPECT_EQ(r.Report.Errors(), QStringList{QStringLiteral("Band的位置错误: DetailData1")});
    }
    {
        TEngineReport r;
        r.List(3, false);
        // A group header needs a data band below it, and here the only one lies above.
        r.AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader1"), 300, 20);
        EXPECT_FALSE(r.Prepare());
        EXPECT_EQ(r.Report.Errors(), QStringList{QStringLiteral("群组未连接至数据库 GroupHeader1")});
    }
    {
        TEngineReport r;
        r.List(3, false);
        // No group header was added, so the group footer has nothing to close.
        r.AddBand<TqvxGroupFooter>(QStringLiteral("GroupFooter1"), 300, 20);
        EXPECT_FALSE(r.Prepare());
        EXPECT_EQ(r.Report.Errors(), QStringList{QStringLiteral("没有群组表尾er for GroupFooter1")});
    }
}

// Keys compare character by character: "   100.00" sorts before "    20.00" only under a
// collation that skips blanks, which would put the header at 100 below the data band at 20...
TEST(Engine, BandTreeOrdersByTopTextNotByNumber)
{
    TEngineReport r;
    auto *band = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 120, 20);
    band->SetRowCount(2);
    // The header is made after the data band, so the order of creation cannot give the expected
    // result. With blanks skipped, "120.00" would sort before "20.00" because 1 comes before 2,
    // and the header would end up behind its data.
    r.AddBand<TqvxHeader>(QStringLiteral("Header1"), 20, 20);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Store->NamesOn(0), (QStringList{QStringLiteral("Header1"), QStringLiteral("MasterData1"), QStringLiteral("MasterData1")}));
}

TEST(Engine, SecondBandAtTheSameTopStaysOutOfTheTree)
{
    TEngineReport r;
    auto *first = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
    first->SetRowCount(2);
    auto *second = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData2"), 100, 20);
    second->SetRowCount(2);
    // A second band under the same key is no error: the run succeeds, the band made first keeps
    // the place and the other prints nothing.
    ASSERT_TRUE(r.Prepare());
    EXPECT_EQ(r.Store->NamesOn(0), (QStringList{QStringLiteral("MasterData1"), QStringLiteral("MasterData1")}));
}

TEST(Engine, DoublePassKnowsTotalPages)
{
    TEngineReport r;
    r.List(100);
    r.AddMemo(r.PageFooter, QStringLiteral("PageMemo"), QStringLiteral("Page [Page#] of [TotalPages]"));
    r.Report.EngineOptions()->SetDoublePass(true);
    std::vector<std::pair<bool, int>> seen;
    // Notes the engine's state each time the page footer is about to print, which happens once for
    // each page in both passes.
    r.Report.OnBeforePrint = [&](TqvxReportComponent *c) {
        if (c == r.PageFooter)
            seen.emplace_back(r.Report.Engine()->FinalPass, r.Report.Engine()->TotalPages);
    };
    ASSERT_TRUE(r.Prepare());
    ASSERT_EQ(r.PageCount(), 3);
    ASSERT_EQ(r.Report.PreviewPages()->Count(), 3);
    // The first pass cannot know the total yet and shows 0; the final pass shows the 3 pages the
    // first one counted.
    const std::vector<std::pair<bool, int>> expected{{false, 0}, {false, 0}, {false, 0}, {true, 3}, {true, 3}, {true, 3}};
    EXPECT_EQ(seen, expected);
    for (int p = 0; p < 3; ++p) {
        const auto &page = r.Store->Pages[std::size_t(p)];
        // The page footer is the last band on the page. Only the text of the final pass may
        // remain, so the total reads 3 on the first page too.
        EXPECT_EQ(page.back().Texts, QStringList{QStringLiteral("Page %1 of 3").arg(p + 1)});
    }
}

TEST(Engine, StartNewPageBreaksFromTheSecondRow)
{
    TEngineReport r;
    r.List(3);
    r.Master->SetStartNewPage(true);
    ASSERT_TRUE(r.Prepare());
    // If the first row broke as well, there would be a page without rows in front and the count
    // would be 4.
    ASSERT_EQ(r.PageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(r.Store->CountOn(p, QStringLiteral("MasterData1")), 1);
}

TEST(Engine, TerminatedStillPrintsSummaryAndFooter)
{
    TEngineReport r;
    r.List(100);
    r.AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 300, 20);
    int rows = 0;
    // Empties the band's own handler, so that the report-wide one set below is the only one acting
    // on these rows.
    r.Master->OnBeforePrint.clear();
    r.Report.OnBeforePrint = [&](TqvxReportComponent *c) {
        // The counter goes up only for the master band, because the second half of the condition
        // is not evaluated for other components.
        if (c == r.Master && ++rows == 10)
            r.Report.Engine()->StopReport();
    };
    r.Report.PrepareReport();
    ASSERT_EQ(r.PageCount(), 1);
    // The stop is asked for just before the tenth row prints. That row still comes out and no
    // later one does.
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("MasterData1")), 10);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("ReportSummary1")), 1);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("PageFooter1")), 1);
    EXPECT_FALSE(r.Report.Engine()->Running);
}

// A band higher than a page is split even without AllowSplit; from the second row on it first
// starts a fresh page. Rows of 1200 take two pages each.
TEST(Engine, TallBandSplitsFromAFreshPageUnlessFirstRow)
{
    TEngineReport r;
    r.List(3);
    r.Master->SetHeight(1200);
    // The memo is made as high as the band, so that there is content to split over the whole
    // height.
    r.Master->Objects()[0]->SetHeight(1200);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare());
    // A row of 1200 is cut into 976.93 for the first page and 223.07 for the next. The following
    // row does not use the room left below that rest but starts on a new page, so three rows take
    // 2 * 3 = 6 pages.
    ASSERT_EQ(r.PageCount(), 6);
    for (int p = 0; p < 6; ++p) {
        ASSERT_EQ(r.Store->CountOn(p, QStringLiteral("MasterData1")), 1) << p;
        // Index 1 is the band right after the page header, so each part starts directly below it.
        EXPECT_NEAR(double(r.Store->Pages[std::size_t(p)][1].Top), 40, 1e-6) << p;
    }
    // The first part fills the room between header and footer; the rest fits the next page.
    EXPECT_NEAR(double(r.Store->Pages[0][1].Height), double((297 - 20) * 3.77953L - 70), 1e-6);
    EXPECT_LE(double(r.Store->Pages[1][1].Top + r.Store->Pages[1][1].Height), double((297 - 20) * 3.77953L - 30));
}

} // namespace
