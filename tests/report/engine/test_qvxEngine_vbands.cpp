// Vertical bands (cross-tabs) and print-on-parent subreports: a row's cells past the page's
// width continue on the next pages at the same height with the vertical headers again; an
// endless width takes them all; every vertical column keeps its own totals; what a
// print-on-parent subreport prints becomes its band's own objects; the template is as it was.
#include "EngineFixture.h"

#include "qvxClass_frames.h"
#include "qvxClass_views.h"

#include <QBuffer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The template as saved; bands take their page's width first, as every run makes them do.
QByteArray Saved(TqvxReport &Report)
{
    for (int i = 0; i < Report.PagesCount(); ++i)
        if (auto *page = dynamic_cast<TqvxReportPage *>(Report.Pages(i)))
            page->AlignChildren();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Report.SaveToStream(&buffer);
    return buffer.data();
}

// Rows horizontal rows (values 1..Rows) under a header; Columns vertical columns of 60 px (values
// 1..Columns) on a page whose printable width is 600 px. With a vertical header, its 60 px
// column stands first, reprinted on every page that continues the columns.
struct TCrossTab : TEngineReport
{
    TCrossTab(int Rows, int Columns, bool WithVHeader, bool WithFooter = false)
    {
        Page->SetPaperWidth(600 / qvx1mm);
        Page->SetLeftMargin(0);
        Page->SetRightMargin(0);
        std::vector<Variant> rows;
        for (int i = 1; i <= Rows; ++i)
            rows.push_back(Variant(i));
        std::vector<Variant> columns;
        for (int i = 1; i <= Columns; ++i)
            columns.push_back(Variant(i));
        TqvxUserDataSet *rowData = AddData(QStringLiteral("Rows"), rows);
        TqvxUserDataSet *columnData = AddData(QStringLiteral("Cols"), columns);
        PageHeader = AddBand<TqvxPageHeader>(QStringLiteral("PageHeader1"), 10, 40);
        const Extended x = WithVHeader ? 60 : 0;
        // The totals need no column titles: the wide cross-tab leaves them out.
        TqvxHeader *header = nullptr;
        if (!WithFooter) {
            header = AddBand<TqvxHeader>(QStringLiteral("Header1"), 80, 20);
            AddMemo(header, QStringLiteral("ColTitle"), QStringLiteral("C[Cols.\"v\"]"), x, 60);
        }
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 120, 20);
        Master->SetDataSet(rowData);
        AddMemo(Master, QStringLiteral("Cell"), QStringLiteral("[<Rows.\"v\"> * <Cols.\"v\">]"), x, 60);
        if (WithFooter) {
            auto *footer = AddBand<TqvxFooter>(QStringLiteral("Footer1"), 160, 20);
            AddMemo(footer, QStringLiteral("Total"), QStringLiteral("[SUM(<Rows.\"v\"> * <Cols.\"v\">, MasterData1)]"), x, 60);
        }
        if (WithVHeader) {
            auto *vheader = AddBand<TqvxHeader>(QStringLiteral("VHeader"), 0, 400);
            vheader->SetVertical(true);
            vheader->SetBounds(0, 0, 60, 400);
            // Printed again where the columns continue.
            vheader->SetReprintOnNewPage(true);
            if (header)
                AddMemo(header, QStringLiteral("Corner"), QStringLiteral("Row"), 0, 60);
            AddMemo(Master, QStringLiteral("RowTitle"), QStringLiteral("R[Rows.\"v\"]"), 0, 60);
        }
        auto *vdata = AddBand<TqvxMasterData>(QStringLiteral("VData"), 0, 400);
        vdata->SetVertical(true);
        vdata->SetBounds(x, 0, 60, 400);
        vdata->SetDataSet(columnData);
    }
    const std::vector<TRecordedBand> Named(int PageIndex, const QString &Name) const
    {
        std::vector<TRecordedBand> found;
        for (const TRecordedBand &b : Store->Pages[std::size_t(PageIndex)])
            if (b.Name == Name)
                found.push_back(b);
        return found;
    }
};

QStringList Numbered(const QString &Prefix, int From, int To)
{
    QStringList texts;
    for (int i = From; i <= To; ++i)
        texts.append(Prefix + QString::number(i));
    return texts;
}

TEST(EngineVBands, CellsPastThePageWidthContinueOnTheNextPageWithHeadersAgain)
{
    struct TCase
    {
        bool VHeader;
        int FirstPageColumns;
    };
    for (const TCase c : {TCase{false, 10}, TCase{true, 9}}) {
        SCOPED_TRACE(c.VHeader ? "with a vertical header" : "without a vertical header");
        TCrossTab r(3, 12, c.VHeader);
        const QByteArray before = Saved(r.Report);
        TPageWatchdog watchdog(r);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(watchdog.Tripped);
        ASSERT_EQ(r.PageCount(), 2);
        const int n = c.FirstPageColumns;
        const QStringList corner = c.VHeader ? QStringList{QStringLiteral("Row")} : QStringList{};
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(r.Store->CountOn(page, QStringLiteral("PageHeader1")), 1);
            const auto headers = r.Named(page, QStringLiteral("Header1"));
            ASSERT_EQ(headers.size(), 1u);
            EXPECT_EQ(headers[0].Texts, corner + (page == 0 ? Numbered(QStringLiteral("C"), 1, n) : Numbered(QStringLiteral("C"), n + 1, 12)));
            const auto rows = r.Named(page, QStringLiteral("MasterData1"));
            ASSERT_EQ(rows.size(), 3u);
            for (int row = 0; row < 3; ++row) {
                QStringList expected;
                if (c.VHeader)
                    expected.append(QStringLiteral("R%1").arg(row + 1));
                for (int col = page == 0 ? 1 : n + 1; col <= (page == 0 ? n : 12); ++col)
                    expected.append(QString::number((row + 1) * col));
                EXPECT_EQ(rows[std::size_t(row)].Texts, expected);
                // The continued part stands at the height of the first.
                EXPECT_NEAR(double(rows[std::size_t(row)].Top), double(r.Named(0, QStringLiteral("MasterData1"))[std::size_t(row)].Top), 1e-6);
            }
        }
        EXPECT_EQ(QString::fromUtf8(Saved(r.Report)).toStdString(), QString::fromUtf8(before).toStdString());
    }
}

TEST(EngineVBands, AVerticalHeaderWiderThanThePageStillEnds)
{
    // Every part then holds the header and one column: one page per column, no page without.
    TCrossTab r(2, 3, true);
    auto *vheader = static_cast<TqvxBand *>(r.Report.FindObject(QStringLiteral("VHeader")));
    ASSERT_TRUE(vheader);
    vheader->SetWidth(700);
    auto *vdata = static_cast<TqvxBand *>(r.Report.FindObject(QStringLiteral("VData")));
    vdata->SetLeft(700);
    for (const QString &name : {QStringLiteral("Corner"), QStringLiteral("RowTitle")})
        r.Report.FindObject(name)->SetWidth(700);
    for (const QString &name : {QStringLiteral("ColTitle"), QStringLiteral("Cell")})
        r.Report.FindObject(name)->SetLeft(700);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto rows = r.Named(page, QStringLiteral("MasterData1"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].Texts, (QStringList{QStringLiteral("R2"), QString::number(2 * (page + 1))}));
    }
}

TEST(EngineVBands, AFilledRowKeepsItsOwnObjects)
{
    // The band's fill is made on its first output; made after the cells were counted it would
    // stand among them, and freeing the cells would free one of the band's own objects too.
    TCrossTab r(2, 3, false);
    static_cast<TqvxBrushFill *>(r.Master->Fill())->SetBackColor(TColor(0xE0E0E0));
    TqvxMemoView *own = r.AddMemo(r.Master, QStringLiteral("Own"), QStringLiteral("own [Rows.\"v\"]"), 400, 100);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 1);
    const auto rows = r.Named(0, QStringLiteral("MasterData1"));
    ASSERT_EQ(rows.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        QStringList texts = rows[std::size_t(row)].Texts;
        texts.removeAll(QString()); // the fill
        const QString n = QString::number(row + 1);
        EXPECT_EQ(texts, (QStringList{QStringLiteral("own ") + n, n, QString::number(2 * (row + 1)), QString::number(3 * (row + 1))}));
    }
    EXPECT_EQ(r.Report.FindObject(QStringLiteral("Own")), own);
    EXPECT_EQ(own->Parent(), r.Master);
}

TEST(EngineVBands, EndlessWidthTakesEveryColumn)
{
    TCrossTab r(3, 12, false);
    r.Page->SetEndlessWidth(true);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 1);
    const auto rows = r.Named(0, QStringLiteral("MasterData1"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Texts.size(), 12);
    TqvxReportPage *page = r.Report.PreviewPages()->GetPage(0);
    ASSERT_TRUE(page);
    EXPECT_NEAR(double(page->PaperWidth() * qvx1mm), 12 * 60, 1);
}

TEST(EngineVBands, AnEndlessPageAndItsContinuedPageAreAsHighAsTheirRows)
{
    // Each row starts a page of its own; the page and the one continuing its columns are as
    // high as what stands on them: page header 40, the first page's column titles 20, a row 20,
    // and on the last the summary 100.
    TCrossTab r(3, 12, false);
    r.Page->SetEndlessHeight(true);
    r.Master->SetStartNewPage(true);
    r.AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 700, 100);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 6);
    const Extended heights[] = {80, 80, 60, 60, 160, 160};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(r.Named(page, QStringLiteral("MasterData1")).size(), 1u);
        TqvxReportPage *prepared = r.Report.PreviewPages()->GetPage(page);
        ASSERT_TRUE(prepared);
        EXPECT_NEAR(double((prepared->PaperHeight() - 20) * qvx1mm), double(heights[page]), 1e-3);
    }
}

TEST(EngineVBands, EveryColumnOfAWideCrossTabKeepsItsTotals)
{
    constexpr int Columns = 1100;
    TCrossTab r(2, Columns, false, true);
    r.Page->SetEndlessWidth(true);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    const auto footers = r.Named(0, QStringLiteral("Footer1"));
    ASSERT_EQ(footers.size(), 1u);
    ASSERT_EQ(footers[0].Texts.size(), Columns);
    // Rows 1 + 2 times the column's value.
    for (int col = 1; col <= Columns; ++col)
        ASSERT_EQ(footers[0].Texts[col - 1], QString::number(3 * col)) << col;
}

TEST(EngineVBands, ContinuedPagesEndAsThePageTheyContinue)
{
    // 47 rows fit the first page (page header 40 and column titles 20, rows of 20 above the
    // 30 px footer of a 1046.93 px page), 13 the second; 12 columns make two horizontal pages of
    // each. A page's footer totals its rows, and the page that continues it shows the same; a
    // footer left off the first page lets its totals run on. The overlay on top is on every page.
    // With the column titles printed again on the second page, its first row breaks the page
    // while its cells are being shown: the titles' own cells must not take the row's place, and
    // the rows stay where they were.
    struct TCase
    {
        const char *Name;
        bool PrintOnFirstPage;
        bool ReprintTitles;
        QStringList Footers;
    };
    const TCase cases[] = {
        {"footer on the first page", true, false,
         {QStringLiteral("Page 1: 1128"), QStringLiteral("Page 2: 1128"), QStringLiteral("Page 3: 702"), QStringLiteral("Page 4: 702")}},
        {"footer left off the first page", false, false, {QString(), QString(), QStringLiteral("Page 3: 1830"), QStringLiteral("Page 4: 1830")}},
        {"titles printed again", true, true,
         {QStringLiteral("Page 1: 1128"), QStringLiteral("Page 2: 1128"), QStringLiteral("Page 3: 702"), QStringLiteral("Page 4: 702")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TCrossTab r(60, 12, false);
        static_cast<TqvxHeader *>(r.Report.FindObject(QStringLiteral("Header1")))->SetReprintOnNewPage(c.ReprintTitles);
        r.PageFooter = r.AddBand<TqvxPageFooter>(QStringLiteral("PageFooter1"), 600, 30);
        r.PageFooter->SetPrintOnFirstPage(c.PrintOnFirstPage);
        r.AddMemo(r.PageFooter, QStringLiteral("FooterText"), QStringLiteral("Page [Page#]: [SUM(<Rows.\"v\">, MasterData1)]"), 100, 300);
        r.AddBand<TqvxOverlay>(QStringLiteral("Overlay1"), 700, 50)->SetPrintOnTop(true);
        TPageWatchdog watchdog(r);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(watchdog.Tripped);
        ASSERT_EQ(r.PageCount(), 4);
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(page);
            const auto rows = r.Named(page, QStringLiteral("MasterData1"));
            ASSERT_EQ(rows.size(), page < 2 ? 47u : 13u);
            const int firstRow = page < 2 ? 1 : 48;
            const int firstColumn = page % 2 == 0 ? 1 : 11;
            QStringList expected;
            for (int col = firstColumn; col <= (page % 2 == 0 ? 10 : 12); ++col)
                expected.append(QString::number(firstRow * col));
            EXPECT_EQ(rows[0].Texts, expected);
            EXPECT_NEAR(double(rows[0].Top), page < 2 || c.ReprintTitles ? 60 : 40, 1e-6);
            const auto titles = r.Named(page, QStringLiteral("Header1"));
            ASSERT_EQ(titles.size(), page < 2 || c.ReprintTitles ? 1u : 0u);
            if (!titles.empty()) {
                EXPECT_EQ(titles[0].Texts, page % 2 == 0 ? Numbered(QStringLiteral("C"), 1, 10) : Numbered(QStringLiteral("C"), 11, 12));
            }
            EXPECT_EQ(r.Store->CountOn(page, QStringLiteral("Overlay1")), 1);
            const auto footers = r.Named(page, QStringLiteral("PageFooter1"));
            if (c.Footers[page].isEmpty()) {
                EXPECT_TRUE(footers.empty());
                continue;
            }
            ASSERT_EQ(footers.size(), 1u);
            EXPECT_EQ(footers[0].Texts, QStringList{c.Footers[page]});
            EXPECT_NEAR(double(footers[0].Top), 277 * 3.77953 - 30, 1e-3);
        }
    }
}

TEST(EngineVBands, AReprintedHeadersChildBandsContinueTheirCellsAsTheHeaderDoes)
{
    // The column titles carry a chain of child bands (20 px each) with cells of their own and
    // are printed again after the page break: on both pages and on the pages continuing them,
    // every child shows its own part of the columns, 10 + 2, right below the titles. The rows
    // fill what is left of the 1046.93 px page below the page header (40), the titles (20) and
    // the children: 48 rows under one child, 47 under two.
    struct TCase
    {
        int Children;
        std::size_t FirstRows;
    };
    for (const TCase c : {TCase{1, 48}, TCase{2, 47}}) {
        SCOPED_TRACE(c.Children);
        TCrossTab r(60, 12, false);
        auto *header = static_cast<TqvxHeader *>(r.Report.FindObject(QStringLiteral("Header1")));
        ASSERT_TRUE(header);
        header->SetReprintOnNewPage(true);
        TqvxBand *owner = header;
        for (int i = 1; i <= c.Children; ++i) {
            auto *child = r.AddBand<TqvxChild>(QStringLiteral("Child%1").arg(i), 300 + 30 * i, 20);
            r.AddMemo(child, QStringLiteral("ChildCell%1").arg(i), QStringLiteral("K%1.[Cols.\"v\"]").arg(i), 0, 60);
            owner->SetChild(child);
            owner = child;
        }
        const QByteArray before = Saved(r.Report);
        TPageWatchdog watchdog(r);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(watchdog.Tripped);
        ASSERT_EQ(r.PageCount(), 4);
        const Extended rowsTop = 60 + 20 * c.Children;
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(page);
            const bool continued = page % 2 == 1;
            const int from = continued ? 11 : 1;
            const int to = continued ? 12 : 10;
            const auto titles = r.Named(page, QStringLiteral("Header1"));
            ASSERT_EQ(titles.size(), 1u);
            EXPECT_EQ(titles[0].Texts, Numbered(QStringLiteral("C"), from, to));
            EXPECT_NEAR(double(titles[0].Top), 40, 1e-6);
            for (int i = 1; i <= c.Children; ++i) {
                SCOPED_TRACE(i);
                const auto children = r.Named(page, QStringLiteral("Child%1").arg(i));
                ASSERT_EQ(children.size(), 1u);
                EXPECT_EQ(children[0].Texts, Numbered(QStringLiteral("K%1.").arg(i), from, to));
                EXPECT_NEAR(double(children[0].Top), 40 + 20 * i, 1e-6);
            }
            const auto rows = r.Named(page, QStringLiteral("MasterData1"));
            ASSERT_EQ(rows.size(), page < 2 ? c.FirstRows : 60 - c.FirstRows);
            const int firstRow = page < 2 ? 1 : int(c.FirstRows) + 1;
            EXPECT_EQ(rows[0].Texts.size(), to - from + 1);
            EXPECT_EQ(rows[0].Texts.first(), QString::number(firstRow * from));
            EXPECT_NEAR(double(rows[0].Top), double(rowsTop), 1e-6);
        }
        EXPECT_EQ(QString::fromUtf8(Saved(r.Report)).toStdString(), QString::fromUtf8(before).toStdString());
    }
}

TEST(EngineVBands, APageHeaderWithCellsShowsItsPartOnEveryPage)
{
    // Its cells continue like the rows' own: the continued page opens with the second part,
    // instead of opening page after page for the header's own parts.
    TCrossTab r(3, 12, false);
    r.AddMemo(r.PageHeader, QStringLiteral("HeaderCell"), QStringLiteral("H[Cols.\"v\"]"), 0, 60);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const auto headers = r.Named(page, QStringLiteral("PageHeader1"));
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(headers[0].Texts, page == 0 ? Numbered(QStringLiteral("H"), 1, 10) : Numbered(QStringLiteral("H"), 11, 12));
        EXPECT_EQ(r.Named(page, QStringLiteral("MasterData1")).size(), 3u);
    }
}

TEST(EngineVBands, AHeaderReprintedAtAColumnTopCarriesItsCells)
{
    // Two page columns of 300 px: 49 rows fill the first (page header 40, titles 20, rows of 20
    // on 1046.93 px), the titles are printed again at the top of the second, cells and all.
    TCrossTab r(60, 3, true);
    r.Page->SetColumns(2);
    r.Page->SetColumnWidth(300 / qvx1mm);
    auto *header = static_cast<TqvxHeader *>(r.Report.FindObject(QStringLiteral("Header1")));
    ASSERT_TRUE(header);
    header->SetReprintOnNewPage(true);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 1);
    const auto headers = r.Named(0, QStringLiteral("Header1"));
    ASSERT_EQ(headers.size(), 2u);
    const QStringList titles{QStringLiteral("Row"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
    for (const TRecordedBand &h : headers) {
        EXPECT_EQ(h.Texts, titles);
        EXPECT_NEAR(double(h.Top), 40, 1e-6);
    }
    EXPECT_NEAR(double(headers[1].Left), 300, 1e-6);
    const auto rows = r.Named(0, QStringLiteral("MasterData1"));
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_NEAR(double(rows[49].Left), 300, 1e-6);
    EXPECT_NEAR(double(rows[49].Top), 60, 1e-6);
    EXPECT_EQ(rows[49].Texts, (QStringList{QStringLiteral("R50"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150")}));
}

TEST(EngineVBands, ASplitRowCarriesItsCellsOnEveryPart)
{
    // One row whose title is taller than a page: it splits, and every part of it continues
    // its columns on the next page beside a copy of its part of the title.
    TCrossTab r(1, 12, true);
    r.Master->SetAllowSplit(true);
    r.Master->SetStretched(true);
    auto *title = static_cast<TqvxMemoView *>(r.Report.FindObject(QStringLiteral("RowTitle")));
    ASSERT_TRUE(title);
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines.append(QStringLiteral("L%1").arg(i));
    title->SetText(lines.join(QLatin1Char('\n')));
    title->SetStretchMode(smActualHeight);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_GE(r.PageCount(), 4);
    ASSERT_EQ(r.PageCount() % 2, 0);
    QStringList joined;
    for (int page = 0; page < r.PageCount(); page += 2) {
        SCOPED_TRACE(page);
        const auto part = r.Named(page, QStringLiteral("MasterData1"));
        const auto continued = r.Named(page + 1, QStringLiteral("MasterData1"));
        ASSERT_EQ(part.size(), 1u);
        ASSERT_EQ(continued.size(), 1u);
        ASSERT_FALSE(part[0].Texts.isEmpty());
        // The cells stand on the first part, beside the title's first lines.
        QStringList cells = part[0].Texts.mid(1);
        QStringList continuedCells = continued[0].Texts.mid(1);
        EXPECT_EQ(cells, page == 0 ? Numbered(QString(), 1, 9) : QStringList{});
        EXPECT_EQ(continuedCells, page == 0 ? Numbered(QString(), 10, 12) : QStringList{});
        ASSERT_FALSE(continued[0].Texts.isEmpty());
        EXPECT_EQ(continued[0].Texts[0], part[0].Texts[0]);
        // Below the page header (40) and, on the first page, the column titles (20).
        EXPECT_NEAR(double(part[0].Top), page == 0 ? 60 : 40, 1e-6);
        EXPECT_NEAR(double(continued[0].Top), double(part[0].Top), 1e-6);
        EXPECT_NEAR(double(continued[0].Height), double(part[0].Height), 1e-6);
        joined.append(part[0].Texts[0].split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts));
    }
    EXPECT_EQ(joined, lines);
}

TEST(EngineVBands, PrintOnParentOutputBecomesTheBandsOwnObjects)
{
    TEngineReport r;
    r.Master = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 30);
    r.Master->SetRowCount(1);
    auto *page = NewComponent<TqvxReportPage>(&r.Report);
    page->SetName(QStringLiteral("SubPage"));
    page->SetSizeAndDimensions(9, 210, 297);
    auto *band = NewComponent<TqvxMasterData>(page);
    band->SetName(QStringLiteral("SubData"));
    band->SetBounds(0, 50, 200, 20);
    band->SetRowCount(10);
    auto *memo = NewComponent<TqvxMemoView>(band);
    memo->SetName(QStringLiteral("SubMemo"));
    memo->SetBounds(0, 0, 100, 20);
    memo->SetText(QStringLiteral("[Line]"));
    auto *sub = NewComponent<TqvxSubreport>(r.Master);
    sub->SetName(QStringLiteral("Sub"));
    sub->SetBounds(10, 5, 200, 30);
    sub->SetPage(page);
    sub->SetPrintOnParent(true);
    auto *after = r.AddBand<TqvxFooter>(QStringLiteral("Footer1"), 200, 20);
    Q_UNUSED(after);
    const QByteArray before = Saved(r.Report);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 1);
    // The subreport's rows are no bands of their own on the page.
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("SubData")), 0);
    const auto &bands = r.Store->Pages[0];
    const auto master = std::find_if(bands.begin(), bands.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("MasterData1"); });
    ASSERT_NE(master, bands.end());
    EXPECT_GE(double(master->Height), 200);
    EXPECT_EQ(master->Texts, Numbered(QString(), 1, 10));
    // At their places in the band: below the subreport's top, 20 px apart.
    ASSERT_EQ(master->Objects.size(), 11u);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(double(master->Objects[std::size_t(i + 1)].first), 5 + 20 * i, 1e-6);
    const auto footer = std::find_if(bands.begin(), bands.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("Footer1"); });
    ASSERT_NE(footer, bands.end());
    EXPECT_NEAR(double(footer->Top), master->Top + master->Height, 1e-6);
    EXPECT_EQ(QString::fromUtf8(Saved(r.Report)).toStdString(), QString::fromUtf8(before).toStdString());
}

} // namespace
