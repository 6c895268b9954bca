// The help texts of the chart's properties in the object inspector: every row of a chart, of its
// parts and of every series kind has one in each language, and they follow the language.
#include "ChartTestSupport.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "qvxRes.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// The rows of List and of the lists below it without a help text, as the inspector looks the
// text up: first for the row's name and the object's class, then for the name alone.
void CollectMissing(const TqvxPropertyList &List, QStringList &Missing)
{
    for (int i = 0; i < List.Count(); ++i) {
        const TqvxPropertyItem &row = *List.GetPropertyItem(i);
        const QString generic = QStringLiteral("prop") + row.Editor->GetName();
        const TPersistent *object = List.Component() ? List.Component() : row.Editor->Component();
        const QString specific = generic + QLatin1Char('.') + (object ? object->ClassInfo().ClassName() : QString());
        if (GlobalResources().Get(specific) == specific && GlobalResources().Get(generic) == generic)
            Missing << specific;
        // The elements of a set (a font's fsBold, ...) are no properties of their own.
        if (row.SubProperty && row.SubProperty->Component())
            CollectMissing(*row.SubProperty, Missing);
    }
}

class ChartTextsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GlobalResources().LoadFromFile(QStringLiteral(":/locale/zh_CN/LC_MESSAGES/vyres.mo"));
        GlobalResources().SetLanguage(QStringLiteral("zh_CN"));
    }
    TChartReport F;
};

} // namespace

TEST_F(ChartTextsTest, EveryRowOfTheChartAndItsSeriesHasAHelpTextInEachLanguage)
{
    for (int kind = 0; kind < ChartSeriesKindCount; ++kind)
        F.Chart->AddSeries(TqvxChartSeries(kind));
    const struct { const char *Code; const char *AxisVisible; const char *Active; } languages[] = {
        {"zh_TW", "是否顯示座標軸。", "是否顯示數列。"},
        {"en", "Determines whether the axes are shown.", "Determines whether the series is shown."},
        {"zh_CN", "是否显示坐标轴。", "是否显示序列。"},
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
            CollectMissing(rows, missing);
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
    }
}
