// Series items turn their ";"-separated texts into points: splitting, null texts, sorting,
// TopN, the helper of each series kind, and the points a fill keeps for the next one.
#include "ChartTestSupport.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "SysUtils.h"
#include "chart/qvxChartHelpers.h"
#include "qvxUtils.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

using namespace charttest;

namespace {

class SeriesDataTest : public ::testing::Test
{
protected:
    // A chart with one series of Kind, its item's Values1..Values6 set from Texts.
    TChartSeries &Fill(TqvxChartSeries Kind, const std::vector<QString> &Texts, int TopN = 0,
                       TqvxSeriesSortOrder Sort = soNone, TqvxSeriesXType XType = xtText)
    {
        F.Chart->ClearSeries();
        F.Chart->AddSeries(Kind);
        Item = F.Chart->SeriesData()->GetSeries(0);
        for (std::size_t k = 0; k < Texts.size(); ++k)
            Item->SetValues(int(k) + 1, Texts[k]);
        Item->SetTopN(TopN);
        Item->SetTopNCaption(QStringLiteral("Others"));
        Item->SetSortOrder(Sort);
        Item->SetXType(XType);
        TChartSeries &series = *F.Chart->Chart()->Series(0);
        Item->FillSeries(series);
        return series;
    }
    static QStringList Labels(const TChartSeries &Series)
    {
        QStringList labels;
        for (int i = 0; i < Series.Count(); ++i)
            labels << Series.XLabel(i);
        return labels;
    }
    static std::vector<double> Values(const TChartSeries &Series)
    {
        std::vector<double> values;
        for (int i = 0; i < Series.Count(); ++i)
            values.push_back(Series.IsNull(i) ? -999 : Series.MandatoryValueList()->Value(i));
        return values;
    }

    TChartReport F;
    TqvxSeriesItem *Item = nullptr;
};

// The selection sort as the item's contract states it, move by move: the reference the fast
// sort is checked against.
std::vector<QStringList> SortedByMoves(std::vector<QStringList> Lists, bool Ascending)
{
    const int n = int(Lists[1].size());
    for (int p = 0; p < n; ++p) {
        double bound = Ascending ? DBL_MAX : -DBL_MAX;
        int found = p;
        for (int j = p; j < n; ++j) {
            const QString &text = Lists[1][j];
            const double d = IsFloatText(text) ? double(ParseFloatText(text)) : 0;
            if (Ascending ? d < bound : d > bound) {
                bound = d;
                found = j;
            }
        }
        for (QStringList &list : Lists)
            if (found < list.size())
                list.move(found, p);
    }
    return Lists;
}

QString Joined(const QStringList &List)
{
    return QLatin1Char(';') + List.join(QLatin1Char(';'));
}

} // namespace

TEST_F(SeriesDataTest, TextsSplitIntoPointsWithNullsAndShortLists)
{
    struct Case
    {
        const char *Name;
        QString Values1;
        QString Values2;
        QStringList Labels;
        std::vector<double> Values; // -999: a null point
    };
    const Case cases[] = {
        {"null texts", QStringLiteral(";a;b;c;d"), QStringLiteral(";5;;NULL;7"), {"a", "b", "c", "d"}, {5, -999, -999, 7}},
        {"null in any case", QStringLiteral(";a;b"), QStringLiteral(";nUlL;2"), {"a", "b"}, {-999, 2}},
        {"no leading separator", QStringLiteral("a;b"), QStringLiteral(";1;2"), {"a", "b"}, {1, 2}},
        {"trailing separator adds nothing", QStringLiteral(";a;b;"), QStringLiteral(";1;2;"), {"a", "b"}, {1, 2}},
        {"labels shorter than values", QStringLiteral(";a"), QStringLiteral(";1;2;3"), {"a", "", ""}, {1, 2, 3}},
        {"comma decimals", QStringLiteral(";a"), QStringLiteral(";2,5"), {"a"}, {2.5}},
        {"no values, no points", QStringLiteral(";a;b"), QString(), {}, {}},
    };
    for (const Case &c : cases) {
        const TChartSeries &series = Fill(csBar, {c.Values1, c.Values2});
        EXPECT_EQ(Labels(series), c.Labels) << c.Name;
        EXPECT_EQ(Values(series), c.Values) << c.Name;
    }
}

TEST_F(SeriesDataTest, SortingOrdersByTheSecondListTextsThatAreNoNumberCountingAsZero)
{
    EXPECT_EQ(Labels(Fill(csBar, {";p;q;r", ";3;x;1"}, 0, soAscending)), (QStringList{"q", "r", "p"}));
    EXPECT_EQ(Labels(Fill(csBar, {";p;q;r", ";3;x;1"}, 0, soDescending)), (QStringList{"p", "r", "q"}));
    // Ties keep their order either way.
    EXPECT_EQ(Labels(Fill(csBar, {";a;b;c;d", ";2;1;2;1"}, 0, soAscending)), (QStringList{"b", "d", "a", "c"}));
    EXPECT_EQ(Labels(Fill(csBar, {";a;b;c;d", ";2;1;2;1"}, 0, soDescending)), (QStringList{"a", "c", "b", "d"}));
    // Labels and values of different lengths: no sorting at all.
    EXPECT_EQ(Labels(Fill(csBar, {";a;b", ";3;2;1"}, 0, soAscending)), (QStringList{"a", "b", ""}));
}

TEST_F(SeriesDataTest, SortingMovesListsOfOtherLengthsAsTheMovesDo)
{
    // Colours (list 4) and X texts (list 3) shorter or longer than the values move only where
    // they have the entry the sort moves: compared with the move-by-move reference.
    QRandomGenerator random(48);
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + int(random.bounded(12));
        std::vector<QStringList> lists(6);
        for (int i = 0; i < n; ++i) {
            lists[0] << QStringLiteral("L%1").arg(i);
            const int kind = int(random.bounded(10));
            lists[1] << (kind == 0 ? QStringLiteral("x") : kind == 1 ? QStringLiteral("1e999") : QString::number(random.bounded(5)));
        }
        for (int k = 2; k < 6; ++k) {
            const int length = int(random.bounded(n + 3));
            for (int i = 0; i < length; ++i)
                lists[std::size_t(k)] << QStringLiteral("%1.%2").arg(k).arg(i);
        }
        const bool ascending = random.bounded(2) == 0;
        F.Chart->ClearSeries();
        F.Chart->AddSeries(csArrow);
        TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
        for (int k = 0; k < 6; ++k)
            item->SetValues(k + 1, Joined(lists[std::size_t(k)]));
        item->SetSortOrder(ascending ? soAscending : soDescending);
        try {
            item->FillSeries(*F.Chart->Chart()->Series(0));
        } catch (const Exception &) {
            // The arrow helper rejects the texts of the short lists; the lists are sorted before.
        }
        const std::vector<QStringList> expected = SortedByMoves(lists, ascending);
        for (int k = 0; k < 6; ++k)
            ASSERT_EQ(item->List(k), expected[std::size_t(k)]) << "round " << round << " list " << k + 1;
    }
}

TEST_F(SeriesDataTest, TopNKeepsTheLargestAndSumsTheRest)
{
    // Ten points: the two largest stay and "Others" carries the sum of the eight others.
    const TChartSeries &series = Fill(csPie, {";a;b;c;d;e;f;g;h;i;j", ";5;10;1;2;3;4;20;6;7;8"}, 3);
    EXPECT_EQ(Labels(series), (QStringList{"g", "b", "Others"}));
    EXPECT_EQ(Values(series), (std::vector<double>{20, 10, 5 + 1 + 2 + 3 + 4 + 6 + 7 + 8}));
    EXPECT_EQ(Item->SortOrder(), soDescending);

    // Labels shorter than the values: neither reduced nor sorted.
    const TChartSeries &kept = Fill(csBar, {";a;b", ";1;9;5;7"}, 3);
    EXPECT_EQ(Values(kept), (std::vector<double>{1, 9, 5, 7}));
    EXPECT_EQ(Item->SortOrder(), soNone);
    // TopN not below the number of points: nothing folded.
    EXPECT_EQ(Values(Fill(csBar, {";a;b", ";1;2"}, 2)), (std::vector<double>{1, 2}));
}

TEST_F(SeriesDataTest, TextsThatAreNoNumbersRaiseWhereTheKindNeedsNumbers)
{
    // The standard helper takes a value that is no number as 0; a pie, a TopN sum and a number
    // X do not.
    EXPECT_EQ(Values(Fill(csBar, {";a", ";abc"})), (std::vector<double>{0}));
    EXPECT_THROW(Fill(csPie, {";a;b", ";1;abc"}), EConvertError);
    EXPECT_EQ(F.Chart->Chart()->Series(0)->Count(), 1) << "the points before the bad one stay";
    EXPECT_THROW(Fill(csBar, {";a;b;c", ";5;1;zz"}, 2), EConvertError);
    // An empty X text takes the label, which must then be a number.
    const TChartSeries &numbered = Fill(csPoint, {";1.5;2", ";10;20"}, 0, soNone, xtNumber);
    EXPECT_DOUBLE_EQ(numbered.XValues()->Value(0), 1.5);
    EXPECT_THROW(Fill(csPoint, {";one", ";10"}, 0, soNone, xtNumber), EConvertError);
    EXPECT_DOUBLE_EQ(Fill(csPoint, {";one", ";10", ";7"}, 0, soNone, xtNumber).XValues()->Value(0), 7);
}

TEST_F(SeriesDataTest, ColourTextsNameColoursOrFallBackToTheSeriesColour)
{
    const TChartSeries &series = Fill(csBar, {";a;b;c", ";1;2;3", "", ";clRed;reddish;$00FF00"});
    EXPECT_EQ(series.ValueColor(0), TColor(0x0000FF));
    EXPECT_EQ(series.ValueColor(1), clTeeColor);
    EXPECT_EQ(series.PointColor(1), series.SeriesColor);
    EXPECT_EQ(series.ValueColor(2), TColor(0x00FF00));
}

TEST_F(SeriesDataTest, EachKindTakesItsSlotsThroughItsHelper)
{
    struct Case
    {
        TqvxChartSeries Kind;
        const char *ParamNames;
    };
    const Case names[] = {
        {csLine, "Label;Y;X (optional);Color (optional)"}, {csBar, "Label;Y;X (optional);Color (optional)"},
        {csChartShape, "Label;Y;X (optional);Color (optional)"}, {csPie, "Label;Pie;Color (optional)"},
        {csGantt, "Label;Start;End;Y;Next task"}, {csArrow, "Label;X0;Y0;X1;Y1;Color (optional)"},
        {csBubble, "Label;X;Y;Radius;Color (optional)"},
    };
    for (const Case &c : names) {
        F.Chart->ClearSeries();
        F.Chart->AddSeries(c.Kind);
        EXPECT_EQ(CreateSeriesHelper(*F.Chart->Chart()->Series(0))->GetParamNames(), QString::fromLatin1(c.ParamNames));
    }

    // Gantt bars run between dates by default, between numbers when the lists say so.
    const QString day1 = DateToStr(EncodeDate(2024, 5, 1));
    const QString day9 = DateToStr(EncodeDate(2024, 5, 9));
    auto &gantt = static_cast<TGanttSeries &>(Fill(csGantt, {";t1", QLatin1Char(';') + day1, QLatin1Char(';') + day9, ";0"}));
    EXPECT_DOUBLE_EQ(gantt.EndValues()->Value(0) - gantt.StartValues()->Value(0), 8);
    gantt.StartValues()->DateTime = false;
    gantt.EndValues()->DateTime = false;
    Item->SetValues(2, QStringLiteral(";1;2;NULL"));
    Item->SetValues(1, QStringLiteral(";t1;t2;t3"));
    Item->SetValues(3, QStringLiteral(";3;5;6"));
    Item->SetValues(4, QStringLiteral(";0;1;2"));
    Item->SetValues(5, QStringLiteral(";1;;"));
    Item->FillSeries(gantt);
    ASSERT_EQ(gantt.Count(), 3);
    EXPECT_TRUE(gantt.IsNull(2));
    EXPECT_DOUBLE_EQ(gantt.StartValues()->Value(1), 2);
    EXPECT_DOUBLE_EQ(gantt.EndValues()->Value(1), 5);
    EXPECT_DOUBLE_EQ(gantt.YValues()->Value(1), 1);
    EXPECT_DOUBLE_EQ(gantt.NextTask()->Value(0), 1);
    EXPECT_DOUBLE_EQ(gantt.NextTask()->Value(1), -1);

    auto &arrow = static_cast<TArrowSeries &>(Fill(csArrow, {";a", ";1", ";2", ";3", ";4", ";clBlue"}));
    EXPECT_DOUBLE_EQ(arrow.EndXValues()->Value(0), 3);
    EXPECT_DOUBLE_EQ(arrow.EndYValues()->Value(0), 4);
    EXPECT_EQ(arrow.ValueColor(0), TColor(0xFF0000));

    auto &bubble = static_cast<TBubbleSeries &>(Fill(csBubble, {";a;b", ";1;2", ";3;4", ";0.5;null"}));
    EXPECT_DOUBLE_EQ(bubble.RadiusValues()->Value(0), 0.5);
    EXPECT_TRUE(bubble.IsNull(1));

    // A standard series of dates: the X texts read with the user's settings.
    const QString date = DateToStr(EncodeDate(2024, 3, 1));
    const TChartSeries &dated = Fill(csLine, {";a", ";4", QLatin1Char(';') + date}, 0, soNone, xtDate);
    EXPECT_DOUBLE_EQ(dated.XValues()->Value(0), double(EncodeDate(2024, 3, 1)));
}

// Every change of what a fill reads gives new points at the next drawing, though an unchanged
// item gives back the points it made; anything done to the points between two drawings (a
// script's points, the preview's highlight) is gone after the second.
TEST_F(SeriesDataTest, AFillGivesItsPointsAgainUntilTheItemOrTheSeriesChanges)
{
    const struct
    {
        const char *Change;
        std::function<void(TqvxChartView &, TqvxSeriesItem &)> Apply;
        std::vector<double> Expected;
    } cases[] = {
        {"nothing", [](TqvxChartView &, TqvxSeriesItem &) {}, {3, 1, 2}},
        {"a script's point", [](TqvxChartView &c, TqvxSeriesItem &) { c.Chart()->Series(0)->Add(9); }, {3, 1, 2}},
        {"a highlight", [](TqvxChartView &c, TqvxSeriesItem &) { c.Chart()->Series(0)->SetValueColor(0, TColor(0x0000FF)); }, {3, 1, 2}},
        {"SetValues", [](TqvxChartView &, TqvxSeriesItem &i) { i.SetValues(2, QStringLiteral(";5;6;7")); }, {5, 6, 7}},
        {"AppendValue", [](TqvxChartView &, TqvxSeriesItem &i) { i.AppendValue(2, QStringLiteral("8")); }, {3, 1, 2, 8}},
        {"the buffer", [](TqvxChartView &, TqvxSeriesItem &i) { i.ValuesBuffer(2).append(QStringLiteral(";4")); }, {3, 1, 2, 4}},
        {"ClearValues", [](TqvxChartView &, TqvxSeriesItem &i) { i.ClearValues(); }, {}},
        {"SortOrder", [](TqvxChartView &, TqvxSeriesItem &i) { i.SetSortOrder(soAscending); }, {1, 2, 3}},
        {"TopN", [](TqvxChartView &, TqvxSeriesItem &i) { i.SetTopN(2); }, {3, 3}},
        {"XType", [](TqvxChartView &, TqvxSeriesItem &i) { i.SetXType(xtNumber); }, {3, 1, 2}},
        {"Assign", [](TqvxChartView &, TqvxSeriesItem &i) {
             TqvxSeriesItem other(nullptr);
             other.SetValues(1, QStringLiteral(";x"));
             other.SetValues(2, QStringLiteral(";4"));
             i.Assign(&other);
         }, {4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Change);
        TChartSeries &series = Fill(csBar, {QStringLiteral(";a;b;c"), QStringLiteral(";3;1;2"), QStringLiteral(";1;2;3")});
        ASSERT_EQ(Values(series), (std::vector<double>{3, 1, 2}));
        Item->FillSeries(series);
        c.Apply(*F.Chart, *Item);
        TqvxSeriesItem &item = *F.Chart->SeriesData()->GetSeries(0);
        TChartSeries &now = *F.Chart->Chart()->Series(0);
        item.FillSeries(now);
        EXPECT_EQ(Values(now), c.Expected);
        for (int i = 0; i < now.Count(); ++i)
            EXPECT_EQ(now.ValueColor(i), clTeeColor) << i;
    }
    // The same item into a series of another kind: that kind's own points, not the kept ones.
    Fill(csBar, {QStringLiteral(";a;b"), QStringLiteral(";3;1")});
    THorizBarSeries horizontal(nullptr);
    Item->FillSeries(horizontal);
    EXPECT_EQ(horizontal.XValues()->Value(0), 3);  // its values run along X
    EXPECT_EQ(horizontal.YValues()->Value(1), 1);
    // The X type reads the third texts as numbers: the points stand there.
    Fill(csBar, {QStringLiteral(";a;b"), QStringLiteral(";3;1"), QStringLiteral(";7;9")});
    Item->SetXType(xtNumber);
    TChartSeries &series = *F.Chart->Chart()->Series(0);
    Item->FillSeries(series);
    EXPECT_EQ(series.XValues()->Value(1), 9);
}

// The error of a text that is no number comes with every fill, with the points before it, and
// dates are read again at every fill, by the locale settings of the moment.
TEST_F(SeriesDataTest, ErrorsComeAgainAndDatesAreReadByTheSettingsOfEachFill)
{
    EXPECT_THROW(Fill(csPie, {QStringLiteral(";a;b;c"), QStringLiteral(";3;abc;4")}), EConvertError);
    TChartSeries &pie = *F.Chart->Chart()->Series(0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pie.Add(5);
        EXPECT_THROW(Item->FillSeries(pie), EConvertError);
        EXPECT_EQ(Values(pie), (std::vector<double>{3}));
    }

    const TFormatSettings saved = FormatSettings();
    Fill(csLine, {QStringLiteral(";a"), QStringLiteral(";2/3/2024")});
    TChartSeries &line = *F.Chart->Chart()->Series(0);
    line.YValues()->DateTime = true;
    FormatSettings().ShortDateFormat = QStringLiteral("M/d/yyyy");
    FormatSettings().DateSeparator = QLatin1Char('/');
    Item->FillSeries(line);
    const double february = line.YValues()->Value(0);
    FormatSettings().ShortDateFormat = QStringLiteral("d/M/yyyy");
    Item->FillSeries(line);
    FormatSettings() = saved;
    EXPECT_EQ(line.YValues()->Value(0) - february, 28);  // the 2nd of March
}
