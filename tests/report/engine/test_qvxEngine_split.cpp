// Bands that do not fit: moved whole or split part by part, a long text split over pages
// joining back to its source, and the templates that could never end (objects that fit no
// page, headers taller than the page, margins that leave no room) ending under a watchdog.
#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace {

QStringList Lines(int Count)
{
    QStringList lines;
    for (int i = 1; i <= Count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

TEST(EngineSplit, LongTextOverThreePagesJoinsBackToItsSource)
{
    TEngineReport r;
    const QStringList source = Lines(150);
    TqvxMemoView *memo = r.LongText(source);
    TqvxMasterData *band = r.Master;
    TPageWatchdog watchdog(r);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(watchdog.Tripped);
    ASSERT_EQ(r.PageCount(), 3);
    QStringList joined;
    for (int p = 0; p < r.PageCount(); ++p) {
        int parts = 0;
        for (const TRecordedBand &b : r.Store->Pages[std::size_t(p)]) {
            if (b.Name != QStringLiteral("MasterData1"))
                continue;
            ++parts;
            // Lines end CR LF in a text object; a part ends without.
            for (const QString &line : b.Texts.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                joined.append(line.trimmed());
            // Each part starts right below the page header and ends above the footer.
            EXPECT_NEAR(double(b.Top), 40, 1e-6);
            EXPECT_LE(double(b.Top + b.Height), double((297 - 20) * 3.77953L - 30) + 1e-6);
        }
        EXPECT_EQ(parts, 1) << "page " << p + 1;
        EXPECT_EQ(r.Store->CountOn(p, QStringLiteral("PageFooter1")), 1);
    }
    EXPECT_EQ(joined, source);
    // The band has its objects back.
    ASSERT_EQ(band->Objects().size(), 1);
    EXPECT_EQ(band->Objects()[0], memo);
}

// A band of 300 with texts at 0 and 200 after 40 rows (177 left): moved whole, or split with
// the text that fits on this page and the other 23 below the next page's header.
TEST(EngineSplit, MovedWholeOrSplitAtOnce)
{
    for (const bool allowSplit : {false, true}) {
        SCOPED_TRACE(allowSplit ? "split" : "moved");
        TEngineReport r;
        r.List(40);
        auto *tall = r.AddBand<TqvxFooter>(QStringLiteral("Footer1"), 250, 300);
        tall->SetAllowSplit(allowSplit);
        r.AddMemo(tall, QStringLiteral("First"), QStringLiteral("first"))->SetHeight(20);
        auto *second = r.AddMemo(tall, QStringLiteral("Second"), QStringLiteral("second"));
        second->SetBounds(0, 200, 200, 20);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.PageCount(), 2);
        if (!allowSplit) {
            EXPECT_EQ(r.Store->CountOn(0, QStringLiteral("Footer1")), 0);
            ASSERT_EQ(r.Store->CountOn(1, QStringLiteral("Footer1")), 1);
            EXPECT_NEAR(double(r.Store->Pages[1][1].Top), 40, 1e-6);
            EXPECT_NEAR(double(r.Store->Pages[1][1].Height), 300, 1e-6);
        } else {
            const auto &first = r.Store->Pages[0];
            const auto part1 = std::find_if(first.begin(), first.end(), [](const TRecordedBand &b) { return b.Name == QStringLiteral("Footer1"); });
            ASSERT_NE(part1, first.end());
            // The fill under the band, when it has one, is not text of the part.
            EXPECT_EQ(part1->Texts.last(), QStringLiteral("first"));
            EXPECT_FALSE(part1->Texts.contains(QStringLiteral("second")));
            EXPECT_NEAR(double(part1->Top), 40 + 40 * 20, 1e-6);
            const TRecordedBand &part2 = r.Store->Pages[1][1];
            EXPECT_EQ(part2.Name, QStringLiteral("Footer1"));
            EXPECT_EQ(part2.Texts.last(), QStringLiteral("second"));
            EXPECT_FALSE(part2.Texts.contains(QStringLiteral("first")));
            const Extended free = (297 - 20) * 3.77953L - 30 - 40 - 800;
            EXPECT_NEAR(double(part2.Objects.back().first), double(200 - free), 1e-6);
        }
        // The template's band keeps its objects and their places.
        EXPECT_EQ(tall->Objects().size(), tall->FillMemo() ? 3 : 2);
        EXPECT_NEAR(double(second->Top()), 200, 1e-9);
    }
}

struct TOverflowCase
{
    const char *Name;
    void (*Build)(TEngineReport &);
};

void ObjectTallerThanTheRoomBelowHeaders(TEngineReport &R)
{
    R.List(2);
    R.Master->SetAllowSplit(true);
    R.Master->SetHeight(1010);
    auto *memo = static_cast<TqvxMemoView *>(R.Master->Objects()[0]);
    memo->SetBounds(0, 5, 200, 1000);
}

void LineTallerThanThePage(TEngineReport &R)
{
    R.List(2);
    R.Master->SetAllowSplit(true);
    auto *memo = static_cast<TqvxMemoView *>(R.Master->Objects()[0]);
    memo->SetParentFont(false);
    memo->Font()->SetSize(900);
    memo->SetText(QStringLiteral("X\nY"));
    memo->SetStretchMode(smActualHeight);
}

void PageHeaderTallerThanThePage(TEngineReport &R)
{
    R.List(5);
    R.PageHeader->SetHeight(1100);
}

void ColumnHeaderTallerThanTheRoomLeft(TEngineReport &R)
{
    R.List(60);
    R.AddBand<TqvxColumnHeader>(QStringLiteral("ColumnHeader1"), 150, 1000);
}

void ReprintedHeaderThatDoesNotFit(TEngineReport &R)
{
    R.List(60);
    auto *header = R.AddBand<TqvxHeader>(QStringLiteral("Header1"), 180, 990);
    header->SetReprintOnNewPage(true);
}

void ReprintedGroupHeaderThatDoesNotFit(TEngineReport &R)
{
    R.List(60);
    auto *group = R.AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader1"), 180, 990);
    group->SetCondition(QStringLiteral("1"));
    group->SetReprintOnNewPage(true);
}

TEST(EngineSplit, OverflowTemplatesEnd)
{
    const TOverflowCase cases[] = {
        {"object taller than the room below the headers", ObjectTallerThanTheRoomBelowHeaders},
        {"one line taller than the page", LineTallerThanThePage},
        {"page header taller than the page", PageHeaderTallerThanThePage},
        {"column header taller than the room left", ColumnHeaderTallerThanTheRoomLeft},
        {"reprinted header that does not fit", ReprintedHeaderThatDoesNotFit},
        {"reprinted group header that does not fit", ReprintedGroupHeaderThatDoesNotFit},
    };
    for (const TOverflowCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TEngineReport r;
        c.Build(r);
        TPageWatchdog watchdog(r);
        r.Prepare();
        EXPECT_FALSE(watchdog.Tripped) << r.PageCount() << " pages";
        EXPECT_GT(r.PageCount(), 0);
        EXPECT_LT(r.PageCount(), 130);
    }
}

TEST(EngineSplit, MarginsThatLeaveNoRoomRefuseTheRun)
{
    TEngineReport r;
    r.List(3);
    r.Page->SetTopMargin(150);
    r.Page->SetBottomMargin(150);
    TPageWatchdog watchdog(r);
    EXPECT_FALSE(r.Prepare());
    EXPECT_EQ(r.Report.Errors(), QStringList{QStringLiteral("Page1: the margins leave no room to print")});
    EXPECT_EQ(r.PageCount(), 0);
}

} // namespace
