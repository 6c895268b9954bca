// Growing text and the objects it pushes: smWhenOverlapped moves only as far as the text's new
// bottom, smAlways by the whole growth, an object below two growing neighbours by the larger
// growth (not their sum), and a Stretched band takes its lowest object's bottom.
#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace {

struct TGrowthReport : TEngineReport
{
    TGrowthReport()
    {
        Band = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 100);
        Band->SetRowCount(1);
    }
    TqvxMemoView *Memo(const QString &Name, Extended Left, Extended Top, Extended Width, const QString &Text,
                       TqvxStretchMode Stretch = smDontStretch, TqvxShiftMode Shift = smAlways)
    {
        auto *memo = AddMemo(Band, Name, Text, Left, Width);
        memo->SetTop(Top);
        memo->SetHeight(20);
        memo->SetStretchMode(Stretch);
        memo->SetShiftMode(Shift);
        return memo;
    }
    // The height a text of three lines needs, as the run will measure it.
    static Extended ThreeLines(TqvxMemoView *Like)
    {
        const QString saved = Like->Text();
        Like->SetText(QStringLiteral("1\n2\n3"));
        const Extended h = Like->CalcHeight();
        Like->SetText(saved);
        return h;
    }
    const TRecordedBand &Placed() const { return Store->Pages.at(0).at(0); }
    TqvxMasterData *Band;
};

TEST(EngineGrowth, ShiftModesBelowAGrowingText)
{
    TGrowthReport r;
    auto *grow = r.Memo(QStringLiteral("Grow"), 0, 0, 100, QStringLiteral("1\n2\n3"), smActualHeight);
    r.Memo(QStringLiteral("Always"), 0, 30, 50, QStringLiteral("a"), smDontStretch, smAlways);
    r.Memo(QStringLiteral("Overlapped"), 50, 30, 50, QStringLiteral("b"), smDontStretch, smWhenOverlapped);
    r.Memo(QStringLiteral("Fixed"), 0, 60, 100, QStringLiteral("c"), smDontStretch, smDontShift);
    r.Memo(QStringLiteral("Aside"), 200, 30, 50, QStringLiteral("d"));
    const Extended h = TGrowthReport::ThreeLines(grow);
    ASSERT_GT(h, 30) << "three lines must reach below the objects under the text";
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    const auto &objects = r.Placed().Objects;
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_NEAR(double(objects[0].second), double(h), 1e-6);
    EXPECT_NEAR(double(objects[1].first), double(30 + (h - 20)), 1e-6);  // by the whole growth
    EXPECT_NEAR(double(objects[2].first), double(h), 1e-6);              // to the text's bottom
    EXPECT_NEAR(double(objects[3].first), 60, 1e-6);                      // stays
    EXPECT_NEAR(double(objects[4].first), 30, 1e-6);                      // nothing above it grew
    // The template is as it was.
    EXPECT_NEAR(double(grow->Height()), 20, 1e-9);
}

TEST(EngineGrowth, BelowTwoGrowingNeighboursMovesByTheLargerGrowth)
{
    TGrowthReport r;
    auto *left = r.Memo(QStringLiteral("Left"), 0, 0, 100, QStringLiteral("1\n2\n3"), smActualHeight);
    r.Memo(QStringLiteral("Right"), 150, 0, 100, QStringLiteral("1\n2"), smActualHeight);
    r.Memo(QStringLiteral("Under"), 0, 30, 250, QStringLiteral("u"), smDontStretch, smAlways);
    const Extended h = TGrowthReport::ThreeLines(left);
    ASSERT_TRUE(r.Prepare());
    const auto &objects = r.Placed().Objects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NEAR(double(objects[2].first), double(30 + (h - 20)), 1e-6);
}

// A staggered layout where every object stands below two of the row above: the walk stays one
// pass, and the bottom row moves by the growth once.
TEST(EngineGrowth, StaggeredLayoutMovesOnceAndEnds)
{
    TGrowthReport r;
    r.Band->SetHeight(1000);
    auto *top = r.Memo(QStringLiteral("Top"), 0, 0, 400, QStringLiteral("1\n2\n3"), smActualHeight);
    const int rows = 40;
    for (int row = 1; row <= rows; ++row)
        for (int col = 0; col < 3; ++col)
            r.Memo(QStringLiteral("M%1_%2").arg(row).arg(col), col * 100 + (row % 2) * 50, row * 22, 100, QStringLiteral("x"));
    const Extended h = TGrowthReport::ThreeLines(top);
    ASSERT_TRUE(r.Prepare());
    const auto &objects = r.Placed().Objects;
    EXPECT_NEAR(double(objects.back().first), double(rows * 22 + (h - 20)), 1e-6);
}

TEST(EngineGrowth, StretchedBandTakesTheLowestBottomBothWays)
{
    for (const bool grows : {true, false}) {
        TGrowthReport r;
        r.Band->SetStretched(true);
        auto *memo = r.Memo(QStringLiteral("Text"), 0, 10, 100, grows ? QStringLiteral("1\n2\n3") : QStringLiteral("1"),
                            smActualHeight);
        const Extended h = grows ? TGrowthReport::ThreeLines(memo) : Extended(20);
        ASSERT_TRUE(r.Prepare());
        EXPECT_NEAR(double(r.Placed().Height), double(10 + h), 1e-6) << grows;
        EXPECT_NEAR(double(r.Band->Height()), 100, 1e-9);
    }
}

} // namespace
