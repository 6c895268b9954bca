// Keeping bands together: a group kept together that reaches the page end moves whole to the
// next page with its outline item; in a page with two columns it moves to the next column and
// its outline item stays on the page; a group higher than a page stays and breaks.
#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Groups of five rows (v div 5): header 20 + 5 rows of 20 + footer 20 = 140 a group.
struct TKeepReport : TEngineReport
{
    explicit TKeepReport(int Rows)
    {
        List(Rows);
        Group = AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader1"), 150, 20);
        Group->SetCondition(QStringLiteral("(<Data.\"v\"> - 1) div 5"));
        Group->SetOutlineText(QStringLiteral("'Group ' + IntToStr((<Data.\"v\"> - 1) div 5 + 1)"));
        Group->SetKeepTogether(true);
        AddBand<TqvxGroupFooter>(QStringLiteral("GroupFooter1"), 300, 20);
    }
    // Outline items at the root: text, page, top.
    std::vector<std::tuple<QString, int, int>> Outline() const
    {
        std::vector<std::tuple<QString, int, int>> items;
        TqvxCustomOutline *outline = Report.PreviewPages()->Outline();
        outline->LevelRoot();
        for (int i = 0; i < outline->Count(); ++i) {
            QString text;
            int page = 0;
            int top = 0;
            outline->GetItem(i, text, page, top);
            items.emplace_back(text, page, top);
        }
        return items;
    }
    TqvxGroupHeader *Group;
};

TEST(EngineKeep, KeptGroupMovesWholeToTheNextPage)
{
    TKeepReport r(50);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 2);
    // 976.93 between header and footer hold six groups (840); the seventh moves whole.
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("GroupHeader1")), 6);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("MasterData1")), 30);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("GroupFooter1")), 6);
    const auto &page2 = r.Store->Pages[1];
    ASSERT_GE(page2.size(), 2u);
    EXPECT_EQ(page2[1].Name, QStringLiteral("GroupHeader1"));
    EXPECT_NEAR(double(page2[1].Top), 40, 1e-6);
    const auto outline = r.Outline();
    ASSERT_EQ(outline.size(), 10u);
    EXPECT_EQ(outline[6], std::make_tuple(QStringLiteral("Group 7"), 1, 40));
    EXPECT_EQ(outline[5], std::make_tuple(QStringLiteral("Group 6"), 0, 40 + 5 * 140));
    EXPECT_EQ(outline[7], std::make_tuple(QStringLiteral("Group 8"), 1, 40 + 140));
}

TEST(EngineKeep, KeptGroupMovesToTheNextColumnOnItsPage)
{
    TKeepReport r(50);
    r.Page->SetColumns(2);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 1);
    const auto outline = r.Outline();
    ASSERT_EQ(outline.size(), 10u);
    EXPECT_EQ(outline[6], std::make_tuple(QStringLiteral("Group 7"), 0, 40));
    for (const auto &[text, page, top] : outline)
        EXPECT_EQ(page, 0) << text.toStdString();
    const auto &page1 = r.Store->Pages[0];
    const auto seventh = std::find_if(page1.begin(), page1.end(), [](const TRecordedBand &b) {
        return b.Name == QStringLiteral("GroupHeader1") && b.Left > 1;
    });
    ASSERT_NE(seventh, page1.end());
    EXPECT_NEAR(double(seventh->Top), 40, 1e-6);
}

TEST(EngineKeep, GroupHigherThanAPageStaysAndBreaks)
{
    TKeepReport r(60);
    r.Group->SetCondition(QStringLiteral("1"));
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare());
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 2);
    // The header stays on the first page with as many rows as fit below it.
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("GroupHeader1")), 1);
    EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("MasterData1")), 47);
}

} // namespace
