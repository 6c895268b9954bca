// What a run must leave alone: the template it ran over (cells it moved into vertical bands
// go back, also when the run fails) and the report while it runs (no clearing or loading from
// a message-pump callback).
#include "EngineFixture.h"

#include "qvxEngine.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QByteArray Saved(TqvxReport &Report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Report.SaveToStream(&buffer);
    return buffer.data();
}

// A cross-tab template: a vertical band over the middle of a horizontal master band, whose
// cell the run moves into the vertical band.
struct TCrossTab : TEngineReport
{
    TCrossTab()
    {
        List(3, false);
        Cell = AddMemo(Master, QStringLiteral("Cell"), QStringLiteral("x"), 300, 60);
        AddMemo(Master, QStringLiteral("Between"), QStringLiteral("y"), 400, 20);
        AddMemo(Master, QStringLiteral("Cell2"), QStringLiteral("z"), 310, 40);
        VBand = AddBand<TqvxMasterData>(QStringLiteral("VerticalBand1"), 0, 0);
        VBand->SetVertical(true);
        VBand->SetBounds(290, 0, 80, 600);
        VBand->SetRowCount(2);
        // Laid out as the designer lays bands out, so that only the run could change them.
        Page->AlignChildren();
    }
    TqvxMemoView *Cell;
    TqvxMasterData *VBand;
};

TEST(EngineGuards, VerticalCellsGoBackAfterTheRun)
{
    TCrossTab r;
    const QByteArray before = Saved(r.Report);
    r.Prepare();
    EXPECT_EQ(r.Cell->Parent(), r.Master);
    EXPECT_NEAR(double(r.Cell->Left()), 300, 1e-9);
    EXPECT_EQ(Saved(r.Report), before);
}

TEST(EngineGuards, VerticalCellsGoBackWhenTheRunFails)
{
    TCrossTab r;
    r.AddMemo(r.Master, QStringLiteral("Broken"), QStringLiteral("[1 +* ]"), 500, 50);
    const QByteArray before = Saved(r.Report);
    EXPECT_FALSE(r.Prepare());
    EXPECT_FALSE(r.Report.Errors().isEmpty());
    EXPECT_FALSE(r.Report.Engine()->Running);
    EXPECT_EQ(r.Cell->Parent(), r.Master);
    EXPECT_EQ(Saved(r.Report), before);
}

TEST(EngineGuards, ClearingOrLoadingMidRunIsRefused)
{
    TEngineReport r;
    r.List(100);
    const QByteArray template_ = Saved(r.Report);
    int refused = 0;
    int pumped = 0;
    r.Report.MessagePump = [&] {
        ++pumped;
        try {
            r.Report.Clear();
        } catch (const Exception &) {
            ++refused;
        }
        QBuffer buffer;
        buffer.setData(template_);
        buffer.open(QIODevice::ReadOnly);
        try {
            r.Report.LoadFromStream(&buffer);
        } catch (const Exception &) {
            ++refused;
        }
    };
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(pumped, 0);
    EXPECT_EQ(refused, 2 * pumped);
    EXPECT_EQ(r.PageCount(), 3);
    EXPECT_EQ(r.Report.FindObject(QStringLiteral("MasterData1")), r.Master);
    // Once the run is over the report clears as usual.
    r.Report.MessagePump = nullptr;
    r.Report.Clear();
    EXPECT_EQ(r.Report.PagesCount(), 0);
}

// A report that reloads its template after each run (DestroyForms on) runs again the same.
TEST(EngineGuards, RunsAgainAfterTheTemplateWasReloaded)
{
    TEngineReport r;
    auto *band = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
    band->SetRowCount(60);
    r.AddBand<TqvxPageHeader>(QStringLiteral("PageHeader1"), 10, 40);
    r.Report.EngineOptions()->SetDestroyForms(true);
    ASSERT_TRUE(r.Prepare());
    EXPECT_EQ(r.PageCount(), 2);
    ASSERT_TRUE(r.Prepare());
    EXPECT_EQ(r.PageCount(), 2);
    EXPECT_EQ(r.Store->CountOn(1, QStringLiteral("MasterData1")), 60 - 50);
}

} // namespace
