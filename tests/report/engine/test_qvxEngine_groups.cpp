// Groups: the exact band sequence of two nested levels when only the inner condition changes
// and when the outer one does, line numbers per level, footers on the last record of the
// ending group, single-record groups and drill-down.
#include "EngineFixture.h"

#include "StringList.h"

#include <gtest/gtest.h>

namespace {

// Rows 1..6; the outer group is v div 4 (1-3, 4-6), the inner v div 2 (1, 2-3, 4-5, 6).
struct TGroupReport : TEngineReport
{
    TGroupReport()
    {
        std::vector<Variant> values;
        for (int i = 1; i <= 6; ++i)
            values.push_back(Variant(i));
        TqvxUserDataSet *ds = AddData(QStringLiteral("Data"), values);
        Outer = AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader1"), 100, 10);
        Outer->SetCondition(QStringLiteral("<Data.\"v\"> div 4"));
        AddMemo(Outer, QStringLiteral("OuterText"), QStringLiteral("[Line] [Data.\"v\"]"));
        Inner = AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader2"), 120, 10);
        Inner->SetCondition(QStringLiteral("<Data.\"v\"> div 2"));
        AddMemo(Inner, QStringLiteral("InnerText"), QStringLiteral("[Line] [Data.\"v\"]"));
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 140, 10);
        Master->SetDataSet(ds);
        AddMemo(Master, QStringLiteral("RowText"), QStringLiteral("[Line] [Data.\"v\"]"));
        InnerFooter = AddBand<TqvxGroupFooter>(QStringLiteral("GroupFooter2"), 160, 10);
        AddMemo(InnerFooter, QStringLiteral("InnerSum"), QStringLiteral("[Data.\"v\"] [SUM(<Data.\"v\">)]"));
        OuterFooter = AddBand<TqvxGroupFooter>(QStringLiteral("GroupFooter1"), 180, 10);
        AddMemo(OuterFooter, QStringLiteral("OuterSum"), QStringLiteral("[Data.\"v\"] [SUM(<Data.\"v\">)]"));
    }
    // "Band: text" per band placed.
    QStringList Sequence() const
    {
        QStringList out;
        for (const auto &page : Store->Pages)
            for (const TRecordedBand &b : page)
                out.append(b.Name + QStringLiteral(": ") + b.Texts.join(QLatin1Char('|')));
        return out;
    }
    TqvxGroupHeader *Outer;
    TqvxGroupHeader *Inner;
    TqvxGroupFooter *InnerFooter;
    TqvxGroupFooter *OuterFooter;
};

TEST(EngineGroups, TwoNestedLevels)
{
    TGroupReport r;
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    const QStringList expected{
        QStringLiteral("GroupHeader1: 1 1"),  QStringLiteral("GroupHeader2: 1 1"),  QStringLiteral("MasterData1: 1 1"),
        // Only the inner level changes: its footer on the last record of its group (1).
        QStringLiteral("GroupFooter2: 1 1"),  QStringLiteral("GroupHeader2: 2 2"),  QStringLiteral("MasterData1: 1 2"),
        QStringLiteral("MasterData1: 2 3"),
        // The outer level changes: both footers innermost first, both headers outermost first,
        // the inner header's line restarting.
        QStringLiteral("GroupFooter2: 3 5"),  QStringLiteral("GroupFooter1: 3 6"),  QStringLiteral("GroupHeader1: 2 4"),
        QStringLiteral("GroupHeader2: 1 4"),  QStringLiteral("MasterData1: 1 4"),  QStringLiteral("MasterData1: 2 5"),
        QStringLiteral("GroupFooter2: 5 9"),  QStringLiteral("GroupHeader2: 2 6"),  QStringLiteral("MasterData1: 1 6"),
        QStringLiteral("GroupFooter2: 6 6"),  QStringLiteral("GroupFooter1: 6 15"),
    };
    EXPECT_EQ(r.Sequence(), expected);
    // Nothing of the run stays in the template.
    EXPECT_TRUE(r.Master->Visible());
}

TEST(EngineGroups, SingleRecordGroupHidesItsFooterAndStillResetsItsTotals)
{
    TGroupReport r;
    r.InnerFooter->SetHideIfSingleDataRecord(true);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    QStringList footers;
    for (const QString &line : r.Sequence())
        if (line.startsWith(QStringLiteral("GroupFooter2")))
            footers.append(line);
    // Groups {1}, {2,3}, {4,5}, {6}: the single ones print no footer; {2,3} does not count 1.
    EXPECT_EQ(footers, (QStringList{QStringLiteral("GroupFooter2: 3 5"), QStringLiteral("GroupFooter2: 5 9")}));
}

TEST(EngineGroups, DrillDownShowsHeadersUntilExpanded)
{
    TGroupReport r;
    r.Outer->SetDrillDown(true);
    ASSERT_TRUE(r.Prepare());
    EXPECT_EQ(r.Sequence(), (QStringList{QStringLiteral("GroupHeader1: 1 1"), QStringLiteral("GroupHeader1: 2 4")}));
    EXPECT_EQ(r.Outer->DrillName(), QStringLiteral("GroupHeader1.2"));

    r.Report.DrillState()->Add(QStringLiteral("GroupHeader1.2"));
    ASSERT_TRUE(r.Prepare());
    const QStringList expanded = r.Sequence();
    ASSERT_FALSE(expanded.isEmpty());
    EXPECT_EQ(expanded.first(), QStringLiteral("GroupHeader1: 1 1"));
    EXPECT_EQ(expanded[1], QStringLiteral("GroupHeader1: 2 4"));
    EXPECT_EQ(expanded.count(QStringLiteral("MasterData1: 1 4")), 1);
    EXPECT_EQ(expanded.filter(QStringLiteral("MasterData1")).size(), 3);
    EXPECT_EQ(expanded.last(), QStringLiteral("GroupFooter1: 6 15"));

    // Expanded from the start, the drill state names the collapsed groups.
    r.Outer->SetExpandDrillDown(true);
    ASSERT_TRUE(r.Prepare());
    EXPECT_EQ(r.Sequence().filter(QStringLiteral("MasterData1")).size(), 3);
    EXPECT_TRUE(r.Master->Visible());
    EXPECT_TRUE(r.OuterFooter->Visible());
}

} // namespace
