// The help texts of the chart's properties in the object inspector: every row of a chart, of its
// parts and of every series kind has one in each language, and they follow the language.
#include "ChartTestSupport.h"
#include "../InspectorTextsSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace charttest;

namespace {

class ChartTextsTest : public qvxtest::LanguageTablesTest
{
protected:
    TChartReport F;
};

} // namespace

TEST_F(ChartTextsTest, EveryRowOfTheChartAndItsSeriesHasAHelpTextInEachLanguage)
{
    for (int kind = 0; kind < ChartSeriesKindCount; ++kind)
        F.Chart->AddSeries(TqvxChartSeries(kind));
    const struct { const char *Code; const char *AxisVisible; const char *Active; const char *Bar; } languages[] = {
        {"zh_TW", "是否顯示座標軸。", "是否顯示數列。", "直條圖"},
        {"en", "Determines whether the axes are shown.", "Determines whether the series is shown.", "Bar"},
        {"zh_CN", "是否显示坐标轴。", "是否显示序列。", "柱形图"},
    };
    for (const auto &language : languages) {
        SCOPED_TRACE(language.Code);
        const QString code = QLatin1String(language.Code);
        GlobalResources().LoadFromFile(QStringLiteral(":/locale/%1/LC_MESSAGES/vyres.mo").arg(code));
        GlobalResources().SetLanguage(code);
        QStringList missing;
        // The chart and its series; of the chart object's rows, only its own two are the chart's.
        std::vector<TPersistent *> objects{F.Chart->Chart()};
        for (TChartSeries *series : F.Chart->Chart()->SeriesList())
            objects.push_back(series);
        for (TPersistent *object : objects) {
            TqvxPropertyList rows(nullptr);
            rows.SetComponent(object);
            ASSERT_GT(rows.Count(), 0) << object->ClassInfo().ClassName().toStdString();
            qvxtest::CollectRowsWithoutHelp(rows, missing);
        }
        for (const char *own : {"propHighlightColor", "propIgnoreNulls"})
            if (GlobalResources().Get(QLatin1String(own)) == QLatin1String(own))
                missing << QLatin1String(own);
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(GlobalResources().Get(QStringLiteral("propAxisVisible")).toStdString(), language.AxisVisible);
        // A series' Active is not the data set's.
        EXPECT_EQ(GlobalResources().Get(QStringLiteral("propActive.TBarSeries")).toStdString(), language.Active);
        EXPECT_NE(GlobalResources().Get(QStringLiteral("propActive")), GlobalResources().Get(QStringLiteral("propActive.TBarSeries")));
        // The gallery names the series kinds in the language too, each its own.
        EXPECT_EQ(ChartSeriesKindDescription(3).toStdString(), language.Bar);
        QStringList kinds;
        for (int kind = 0; kind < ChartSeriesKindCount; ++kind)
            kinds << ChartSeriesKindDescription(kind);
        EXPECT_EQ(QSet<QString>(kinds.begin(), kinds.end()).size(), ChartSeriesKindCount);
    }
}
