// Scripts reach the chart object, its series data and items, its chart and series with their
// members, and the two chart modules sit at their places.
#include "ChartTestSupport.h"
#include "chart/od_ichartrtti.h"
#include "chart/qvxChartRTTI.h"
#include "od_ibindingsStartup.h"
#include "od_iinterpreter.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Run compiles and executes a script that sees F.Chart under the name Chart1. Tests then check
// both sides: the script's global variables through Global and the chart's state through F.
class ChartScriptTest : public ::testing::Test
{
protected:
    void Run(const QStringList &Lines)
    {
        // Classes and objects must be registered before Compile, which resolves every name in the
        // text.
        FScript.AddRTTI();
        FScript.AddObject(QStringLiteral("Chart1"), F.Chart);
        FScript.SetSyntaxType(QStringLiteral("RuvereRuvizu"));
        FScript.Lines() = Lines;
        // A failed ASSERT leaves only Run and not the calling test, so its own checks still run
        // and fail after this message, which holds the place and the text of the error.
        ASSERT_TRUE(FScript.Compile()) << FScript.ErrorPos().toStdString() << ": " << FScript.ErrorMsg().toStdString();
        FScript.Execute();
    }
    // Variables keep their values after Execute, so they can be read once Run has returned.
    Variant Global(const char *Name) { return FScript.Variables(QString::fromLatin1(Name)); }

    TChartReport F;
    TodScript FScript;
};

} // namespace

TEST_F(ChartScriptTest, ScriptsAddSeriesAndSetTheirItems)
{
    // The bar is added from C++ and becomes series 0, so the pie that the script adds is series 1,
    // and the count goes from 1 to 2.
    F.Chart->AddSeries(csBar);
    // The lines reach items both as Items[0] and through the default index [1], and members of the
    // bar class need the cast to TBarSeries, because Series[0] is typed as the base class.
    Run({QStringLiteral("var before, after, topn: Integer; kind: String;"),
         QStringLiteral("begin"),
         QStringLiteral("  before := Chart1.SeriesCount;"),
         QStringLiteral("  Chart1.AddSeries(csPie);"),
         QStringLiteral("  after := Chart1.SeriesCount;"),
         QStringLiteral("  Chart1.SeriesData.Items[0].TopN := 4;"),
         QStringLiteral("  Chart1.SeriesData[1].DataType := dtFixedData;"),
         QStringLiteral("  Chart1.SeriesData[1].Source2 := '1;2;3';"),
         QStringLiteral("  topn := Chart1.SeriesData.Items[0].TopN;"),
         QStringLiteral("  Chart1.Chart.Legend.Alignment := laBottom;"),
         QStringLiteral("  Chart1.Chart.Title.Text.Add('Sales');"),
         QStringLiteral("  TBarSeries(Chart1.Series[0]).Title := 'Bars';"),
         QStringLiteral("  TBarSeries(Chart1.Series[0]).MultiBar := mbStacked;"),
         QStringLiteral("end.")});
    EXPECT_EQ(Global("before").AsInteger(), 1);
    EXPECT_EQ(Global("after").AsInteger(), 2);
    EXPECT_EQ(Global("topn").AsInteger(), 4);
    EXPECT_EQ(F.Chart->SeriesData()->GetSeries(0)->TopN(), 4);
    EXPECT_EQ(F.Chart->SeriesData()->GetSeries(1)->DataType(), dtFixedData);
    EXPECT_EQ(F.Chart->SeriesData()->GetSeries(1)->Source(2), QStringLiteral("1;2;3"));
    EXPECT_EQ(F.Chart->Chart()->Legend()->Alignment, laBottom);
    EXPECT_EQ(F.Chart->Chart()->Title()->Lines(), QStringList{QStringLiteral("Sales")});
    EXPECT_EQ(F.Chart->Chart()->Series(0)->Title, QStringLiteral("Bars"));
    // The static_cast is valid because series 0 was added as csBar, and nothing in the script
    // replaces it.
    EXPECT_EQ(static_cast<TCustomBarSeries *>(F.Chart->Chart()->Series(0))->MultiBar, mbStacked);
}

TEST_F(ChartScriptTest, SeriesMembersCountAddActiveAndDrawingRefillsThePoints)
{
    F.Chart->AddSeries(csBar);
    TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
    item->SetValues(2, QStringLiteral(";4;5;6"));
    // Values in the item become points only when the chart is drawn; without this call the script
    // would count 0.
    F.Drawn(*F.Chart);
    Run({QStringLiteral("var n, m: Integer; active: Boolean;"),
         QStringLiteral("begin"),
         QStringLiteral("  n := Chart1.Series[0].Count;"),
         QStringLiteral("  Chart1.Series[0].Add(9, 'x', clRed);"),
         QStringLiteral("  Chart1.Series[0].Delete(0);"),
         QStringLiteral("  m := Chart1.Series[0].Count;"),
         QStringLiteral("  Chart1.Series[0].Active := False;"),
         QStringLiteral("  active := Chart1.Series[0].Active;"),
         QStringLiteral("end.")});
    EXPECT_EQ(Global("n").AsInteger(), 3) << "the points of the last drawing";
    // Three points, plus the added one, less the deleted first one, are three again: 5, 6 and 9.
    EXPECT_EQ(Global("m").AsInteger(), 3);
    EXPECT_FALSE(Global("active").AsBoolean());
    TChartSeries &series = *F.Chart->Chart()->Series(0);
    // Deleting point 0 moved the rest down by one, so the added point went from index 3 to index
    // 2.
    EXPECT_EQ(series.XLabel(2), QStringLiteral("x"));
    // Drawing refills from the item: the added point is gone, and the inactive series is not
    // drawn.
    const QImage image = F.Drawn(*F.Chart);
    EXPECT_EQ(series.Count(), 3);
    // The refill rebuilds the points 4, 5 and 6 from the item, which has no labels, so the text at
    // index 2 is empty.
    EXPECT_EQ(series.XLabel(2), QString());
    // A tolerance of 0 counts only the exact series colour, so similar shades elsewhere in the
    // picture cannot spoil the zero.
    EXPECT_EQ(CountColor(image, image.rect(), ToColor(series.SeriesColor), 0), 0);
}

TEST(ChartScriptModules, TheChartModulesSitAtTheirPlaces)
{
    // The position is looked up by the address of the module's factory, so each check names the
    // same template instance that the registration uses.
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<od_ichartrtti::TFunctions>), mpChartPack);
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<qvxChartRTTI::TFunctions>), mpChart);
    TodScript script;
    script.AddRTTI();
    // A class that one of the modules fails to register comes back as null, and the name in the
    // message tells which.
    for (const char *name : {"TChart", "TCustomChart", "TChartSeries", "TBarSeries", "TPieSeries", "TChartAxis",
                             "TqvxChartView", "TqvxSeriesData", "TqvxSeriesItem"})
        EXPECT_NE(script.FindClass(QString::fromLatin1(name)), nullptr) << name;
    // Scripts see these ancestors and can use inherited members through them, so a changed parent
    // would break scripts even when the class itself is still found.
    EXPECT_EQ(script.FindClass(QStringLiteral("TCustomChart"))->Ancestor(), QStringLiteral("TWinControl"));
    EXPECT_EQ(script.FindClass(QStringLiteral("TChartPen"))->Ancestor(), QStringLiteral("TComponent"));
}
