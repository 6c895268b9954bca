// Subreports: two side by side start from the same place and the band below follows the
// longer; a subreport without page, or one whose page is already running (a cycle), is
// skipped with an error instead of recursing without end.
#include "EngineFixture.h"

#include "qvxClass_views.h"

#include <gtest/gtest.h>

namespace {

struct TSubreportReport : TEngineReport
{
    TSubreportReport()
    {
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 30);
        Master->SetRowCount(1);
        AddBand<TqvxFooter>(QStringLiteral("Footer1"), 200, 20);
    }
    // A report page printed by a subreport at (Left, Top) of the master band: Rows rows of 20.
    TqvxReportPage *AddSubreport(const QString &Name, Extended Left, int Rows, TqvxBand *Into = nullptr)
    {
        auto *page = NewComponent<TqvxReportPage>(&Report);
        page->SetName(Name + QStringLiteral("Page"));
        page->SetSizeAndDimensions(9, 210, 297);
        auto *band = NewComponent<TqvxMasterData>(page);
        band->SetName(Name + QStringLiteral("Data"));
        band->SetBounds(0, 50, 200, 20);
        band->SetRowCount(Rows);
        auto *sub = NewComponent<TqvxSubreport>(Into ? Into : Master);
        sub->SetName(Name);
        sub->SetBounds(Left, 0, 200, 30);
        sub->SetPage(page);
        return page;
    }
    const TRecordedBand *Find(const QString &Name) const
    {
        for (const auto &page : Store->Pages)
            for (const TRecordedBand &b : page)
                if (b.Name == Name)
                    return &b;
        return nullptr;
    }
};

TEST(EngineSubreports, BandBelowFollowsTheLongerOfTwo)
{
    TSubreportReport r;
    r.AddSubreport(QStringLiteral("Long"), 0, 10);
    r.AddSubreport(QStringLiteral("Short"), 300, 3);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 1);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("LongData")), 10);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("ShortData")), 3);
    const TRecordedBand *shortRow = r.Find(QStringLiteral("ShortData"));
    ASSERT_TRUE(shortRow);
    EXPECT_NEAR(double(shortRow->Left), 300, 1e-6);
    EXPECT_NEAR(double(shortRow->Top), 0, 1e-6);
    const TRecordedBand *footer = r.Find(QStringLiteral("Footer1"));
    ASSERT_TRUE(footer);
    EXPECT_NEAR(double(footer->Top), 200, 1e-6);
    EXPECT_NEAR(double(footer->Left), 0, 1e-6);
}

TEST(EngineSubreports, CyclesAndMissingPagesAreSkippedWithAnError)
{
    TSubreportReport r;
    TqvxReportPage *p2 = r.AddSubreport(QStringLiteral("Sub2"), 0, 2);
    // Sub2's page prints Sub3's page, which prints Sub2's page again.
    auto *p2band = static_cast<TqvxBand *>(p2->Objects()[0]);
    TqvxReportPage *p3 = r.AddSubreport(QStringLiteral("Sub3"), 0, 2, p2band);
    auto *back = NewComponent<TqvxSubreport>(static_cast<TqvxBand *>(p3->Objects()[0]));
    back->SetName(QStringLiteral("Back"));
    back->SetPage(p2);
    auto *nowhere = NewComponent<TqvxSubreport>(r.Master);
    nowhere->SetName(QStringLiteral("Nowhere"));
    TPageWatchdog watchdog(r);
    EXPECT_FALSE(r.Prepare());
    EXPECT_FALSE(watchdog.Tripped);
    EXPECT_TRUE(r.Report.Errors().contains(QStringLiteral("Nowhere: prints no page")));
    EXPECT_TRUE(r.Report.Errors().contains(QStringLiteral("Back: prints the page \"Sub2Page\" that is already running")));
    EXPECT_GT(r.Store->CountOn(0, QStringLiteral("Sub3Data")), 0);
}

TEST(EngineSubreports, NestedPrintOnParentCollectsInTheOutermostBand)
{
    // MasterData1 prints SubA on itself at (10, 5): two rows of 30 px, each with a 20 px text
    // and SubB (three rows of 20 px) printed on it at (100, 5). What SubB prints collects in
    // MasterData1 too, starting 5 px below its row's top, and the next row of SubA follows the
    // longer of the row and SubB's rows:
    //   row 1 at y 5, SubB's rows at 10, 30, 50 (to 70); row 2 at 70, SubB's at 75, 95, 115.
    TSubreportReport r;
    TqvxReportPage *a = r.AddSubreport(QStringLiteral("SubA"), 10, 2);
    auto *sub = static_cast<TqvxSubreport *>(r.Report.FindObject(QStringLiteral("SubA")));
    sub->SetTop(5);
    sub->SetPrintOnParent(true);
    auto *aBand = static_cast<TqvxBand *>(a->Objects()[0]);
    aBand->SetHeight(30);
    r.AddMemo(aBand, QStringLiteral("AText"), QStringLiteral("A[Line]"), 0, 80)->SetHeight(20);
    TqvxReportPage *b = r.AddSubreport(QStringLiteral("SubB"), 100, 3, aBand);
    auto *inner = static_cast<TqvxSubreport *>(r.Report.FindObject(QStringLiteral("SubB")));
    inner->SetTop(5);
    inner->SetPrintOnParent(true);
    r.AddMemo(static_cast<TqvxBand *>(b->Objects()[0]), QStringLiteral("BText"), QStringLiteral("B[Line]"), 0, 80);
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 1);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("SubAData")), 0);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("SubBData")), 0);
    const TRecordedBand *master = r.Find(QStringLiteral("MasterData1"));
    ASSERT_TRUE(master);
    struct TPlaced
    {
        QString Text;
        Extended Top;
    };
    const TPlaced expected[] = {
        {QStringLiteral("A1"), 5},  {QStringLiteral("B1"), 10}, {QStringLiteral("B2"), 30},  {QStringLiteral("B3"), 50},
        {QStringLiteral("A2"), 70}, {QStringLiteral("B1"), 75}, {QStringLiteral("B2"), 95}, {QStringLiteral("B3"), 115},
    };
    // The band's own subreport object comes first, then what was printed on it, in order.
    ASSERT_EQ(master->Texts.size(), 8);
    ASSERT_EQ(master->Objects.size(), 9u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(master->Texts[i], expected[i].Text);
        EXPECT_NEAR(double(master->Objects[std::size_t(i + 1)].first), double(expected[i].Top), 1e-6);
    }
    EXPECT_NEAR(double(master->Height), 135, 1e-6);
    const TRecordedBand *footer = r.Find(QStringLiteral("Footer1"));
    ASSERT_TRUE(footer);
    EXPECT_NEAR(double(footer->Top), master->Top + 135, 1e-6);
}

} // namespace

// A data band with a row count inside a subreport prints that many rows for every print of the
// band holding the subreport: a data band of two rows or a report title, the subreport on its
// own or printed on its parent, high up in a tall band or low.
TEST(EngineSubreports, RowCountBandsPrintEveryRow)
{
    const struct
    {
        const char *Name;
        bool Title;     // held by a report title, else by the master band of two rows
        Extended Height; // of the holding band
        Extended Top;    // of the subreport in it
        bool OnParent;
    } cases[] = {
        {"in a data band", false, 30, 0, false},
        {"in a data band, on the parent", false, 30, 0, true},
        {"low in a tall report title", true, 1000, 720, false},
        {"low in a tall report title, on the parent", true, 1000, 720, true},
        {"at the top of a report title", true, 40, 0, false},
    };
    for (const auto &c : cases)
        for (const int rows : {2, 3}) {
            SCOPED_TRACE(std::string(c.Name) + ", rows " + std::to_string(rows));
            TSubreportReport r;
            r.Master->SetRowCount(2);
            TqvxBand *holder = r.Master;
            if (c.Title) {
                holder = r.AddBand<TqvxReportTitle>(QStringLiteral("Title1"), 0, c.Height);
                r.Master->SetTop(c.Height + 10);
                r.Report.FindObject(QStringLiteral("Footer1"))->SetTop(c.Height + 60);
            }
            holder->SetHeight(c.Height);
            r.AddSubreport(QStringLiteral("Sub"), 0, rows, holder);
            auto *sub = static_cast<TqvxSubreport *>(r.Report.FindObject(QStringLiteral("Sub")));
            sub->SetTop(c.Top);
            sub->SetPrintOnParent(c.OnParent);
            r.AddMemo(static_cast<TqvxBand *>(r.Report.FindObject(QStringLiteral("SubData"))), QStringLiteral("SubMemo"),
                      QStringLiteral("[Line#]"));
            TPageWatchdog watchdog(r);
            ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
            // The rows' texts as the prepared pages hold them: in the subreport's band, or copied
            // into the band that holds the subreport.
            const QString inBand = c.OnParent ? holder->Name() : QStringLiteral("SubData");
            QStringList texts;
            for (int p = 0; p < r.Store->Count(); ++p)
                for (TqvxComponent *obj : r.Store->GetPage(p)->AllObjects())
                    if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(obj); memo && obj->Parent() && obj->Parent()->Name() == inBand)
                        texts << memo->Text().trimmed();
            QStringList expected;
            for (int print = 0; print < (c.Title ? 1 : 2); ++print)
                for (int line = 1; line <= rows; ++line)
                    expected << QString::number(line);
            EXPECT_EQ(texts, expected);
        }
}
