// The chart object while a report is built: values collected from data sets, band prints and
// fixed lists with their null rules, series added and cleared, references that go with their
// targets, the highlighted point of the preview, and drawing that never raises.
#include "ChartTestSupport.h"
#include "Exceptions.h"
#include "qvxClass_services.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Each test gets a fresh report through F. BarItem adds a bar series and points its item at the
// fields that Data creates, so a test only has to choose where the values come from: a data set, a
// band or fixed text.
class ChartObjectTest : public ::testing::Test
{
protected:
    TqvxSeriesItem *BarItem(TqvxSeriesDataType Type)
    {
        // AddSeries appends the series and its item together, so the new item is the last one, at
        // Count() - 1.
        F.Chart->AddSeries(csBar);
        TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(F.Chart->SeriesData()->Count() - 1);
        item->SetDataType(Type);
        // Source 1 feeds the labels and source 2 the bar heights. Both name the data set "Data",
        // so a test that collects needs Data() to have created it.
        item->SetSource(1, QStringLiteral("Data.\"name\""));
        item->SetSource(2, QStringLiteral("Data.\"qty\""));
        return item;
    }
    // Labels are made from the position: three quantities get the names a, b and c. Call it once
    // per test, since each call registers another data set under the same name.
    TqvxUserDataSet *Data(std::vector<Variant> Quantities)
    {
        std::vector<Variant> names;
        for (std::size_t i = 0; i < Quantities.size(); ++i)
            names.push_back(Variant(QString(QChar(u'a' + int(i)))));
        return F.AddData(QStringLiteral("Data"), {QStringLiteral("name"), QStringLiteral("qty")}, {names, std::move(Quantities)});
    }
    // The band's prints of every record, as the engine tells the object after each.
    void PrintBand(TqvxDataSet *Ds)
    {
        Ds->First();
        while (!Ds->Eof()) {
            // The notification comes before Next because the chart reads the record that is
            // current at that moment; the other way round would skip the first record.
            F.Chart->OnNotify(F.Master);
            Ds->Next();
        }
    }

    TChartReport F;
};

} // namespace

TEST_F(ChartObjectTest, ADataSetSeriesCollectsEveryRecordAsText)
{
    TqvxSeriesItem *item = BarItem(dtDBData);
    item->SetDataSet(Data({Variant(1), Variant(2), Variant(3)}));
    F.Chart->GetData();
    // Every collected value is written with a separator in front of it, so three records give
    // ";a;b;c" and not "a;b;c".
    EXPECT_EQ(item->Values(1), QStringLiteral(";a;b;c"));
    EXPECT_EQ(item->Values(2), QStringLiteral(";1;2;3"));
    EXPECT_TRUE(item->Values(3).isEmpty()) << "slots without a source stay empty";
    // The next run starts from empty lists again.
    F.Chart->AfterPrint();
    // Slots count from 1 to 6, the same numbering SetSource and SetValues use.
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(item->Values(k).isEmpty());
    F.Chart->GetData();
    EXPECT_EQ(item->Values(2), QStringLiteral(";1;2;3"));
    // No AfterPrint comes between these two calls, so lists that were only appended to would read
    // ";1;2;3;1;2;3" here.
    F.Chart->GetData();
    EXPECT_EQ(item->Values(2), QStringLiteral(";1;2;3")) << "each GetData starts from empty lists";
}

TEST_F(ChartObjectTest, NullValuesFollowTheRuleOfTheirCollection)
{
    // Data sets give "0" for a Null unless nulls are ignored, band prints the other way round.
    struct Case
    {
        TqvxSeriesDataType Type;
        bool IgnoreNulls;
        const char *Expected;
    };
    // The Null sits in the second of three records. A list that keeps it as "0" reads ";1;0;3";
    // one that leaves it blank reads ";1;;3", still with three positions, so the values stay in
    // step with their labels.
    const Case cases[] = {
        {dtDBData, false, ";1;0;3"},
        {dtDBData, true, ";1;;3"},
        {dtBandData, false, ";1;;3"},
        {dtBandData, true, ";1;0;3"},
    };
    TqvxUserDataSet *ds = Data({Variant(1), Variant::Null(), Variant(3)});
    for (const Case &c : cases) {
        // The report and data set are shared by all four cases; clearing removes the previous
        // case's item, so only the one under test collects.
        F.Chart->ClearSeries();
        TqvxSeriesItem *item = BarItem(c.Type);
        F.Chart->SetIgnoreNulls(c.IgnoreNulls);
        if (c.Type == dtDBData) {
            item->SetDataSet(ds);
            F.Chart->GetData();
        } else {
            item->SetDataBand(F.Master);
            // A band series is prepared by BeforeStartReport and filled by the prints, whereas a
            // data set series is filled by GetData alone.
            F.Chart->BeforeStartReport();
            PrintBand(ds);
        }
        EXPECT_EQ(item->Values(2), QString::fromLatin1(c.Expected)) << int(c.Type) << " " << c.IgnoreNulls;
        // The name column has no Null, so its list must be the same under every rule.
        EXPECT_EQ(item->Values(1), QStringLiteral(";a;b;c")) << "labels are never null texts";
    }
}

TEST_F(ChartObjectTest, BandSeriesCollectOnlyTheirBandAndFixedSeriesTheirSources)
{
    // Two series collect side by side in one chart, which shows that neither kind of source
    // disturbs the other's lists.
    TqvxUserDataSet *ds = Data({Variant(4), Variant(5)});
    TqvxSeriesItem *band = BarItem(dtBandData);
    band->SetDataBand(F.Master);
    TqvxSeriesItem *fixed = BarItem(dtFixedData);
    fixed->SetSource(1, QStringLiteral("x;y"));
    fixed->SetSource(2, QStringLiteral("7;8"));
    F.Chart->BeforeStartReport();
    F.Chart->OnNotify(F.Summary); // another band: nothing
    PrintBand(ds);
    // GetData runs after the prints here. It must fill the fixed series and leave the band series'
    // lists alone, or ";4;5" would be lost.
    F.Chart->GetData();
    EXPECT_EQ(band->Values(2), QStringLiteral(";4;5"));
    // Fixed text is taken as it stands, so there is no leading separator as in collected lists.
    EXPECT_EQ(fixed->Values(1), QStringLiteral("x;y"));
    EXPECT_EQ(fixed->Values(2), QStringLiteral("7;8"));
    if (TqvxCustomEngine *engine = F.Report.Engine()) {
        const auto &list = engine->NotifyList();
        EXPECT_NE(std::find(list.begin(), list.end(), TTracked<TqvxComponent>(F.Chart)), list.end())
            << "BeforeStartReport asks to hear of every band printed";
    }
}

TEST_F(ChartObjectTest, APieTurnsAxesAndWallsOffForTheWholeChart)
{
    TChart *chart = F.Chart->Chart();
    F.Chart->AddSeries(csBar);
    EXPECT_TRUE(chart->AxisVisible);
    F.Chart->AddSeries(csPie);
    // The axis, wall and projection switches belong to the chart and not to a series, and the kind
    // added last decides them: off after the pie, on again after the line although the pie is
    // still there.
    EXPECT_FALSE(chart->AxisVisible);
    EXPECT_FALSE(chart->View3DWalls);
    EXPECT_FALSE(chart->View3DOptions()->Orthogonal);
    F.Chart->AddSeries(csLine);
    EXPECT_TRUE(chart->AxisVisible);
    EXPECT_TRUE(chart->View3DOptions()->Orthogonal);
    EXPECT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(F.Chart->SeriesData()->Count(), 3);
    // Default names count upwards with the series, so the third one is Series3.
    EXPECT_EQ(chart->Series(0)->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(chart->Series(2)->Name(), QStringLiteral("Series3"));
    // Kinds without a series class add nothing.
    F.Chart->AddSeries(csSmith);
    EXPECT_EQ(chart->SeriesCount(), 3);
    // ClearSeries: a new chart without series and without items.
    F.Chart->ClearSeries();
    // The chart is fetched again through F.Chart, because ClearSeries replaces it and the local
    // pointer taken at the top must not be used from here on.
    EXPECT_EQ(F.Chart->Chart()->SeriesCount(), 0);
    EXPECT_EQ(F.Chart->SeriesData()->Count(), 0);
    EXPECT_EQ(F.Chart->Chart()->Color, clWhite);
}

TEST_F(ChartObjectTest, ARemovedBandOrDataSetLeavesTheItemWithout)
{
    TqvxUserDataSet *ds = Data({Variant(1)});
    TqvxSeriesItem *item = BarItem(dtDBData);
    item->SetDataSet(ds);
    item->SetDataBand(F.Master);
    EXPECT_EQ(item->DataSetName(), QStringLiteral("Data"));
    delete F.Master;
    // The fixture's own pointer is plain and does not follow the deletion, so it is reset by hand;
    // the item's reference has to become null by itself.
    F.Master = nullptr;
    EXPECT_EQ(item->DataBand(), nullptr);
    // The report's list is emptied before the data set is deleted, so the list holds no entry for
    // a dead object.
    F.Report.DataSets()->Clear();
    delete ds;
    EXPECT_EQ(item->DataSet(), nullptr);
    EXPECT_TRUE(item->DataSetName().isEmpty());
    F.Chart->GetData(); // collects nothing, raises nothing
    EXPECT_TRUE(item->Values(2).isEmpty());
}

TEST_F(ChartObjectTest, DataSetNamesResolveInTheItemsReport)
{
    TqvxUserDataSet *ds = Data({Variant(1)});
    TqvxSeriesItem *item = BarItem(dtDBData);
    // The name is written in lower case while the data set is called "Data": the lookup ignores
    // case.
    item->SetDataSetName(QStringLiteral("data"));
    EXPECT_EQ(item->DataSet(), ds);
    // An empty name clears the reference instead of leaving the earlier data set in place.
    item->SetDataSetName(QString());
    EXPECT_EQ(item->DataSet(), nullptr);
}

TEST_F(ChartObjectTest, DrawingReportsTextsThatAreNoNumbersOnceAndKeepsThePointsSoFar)
{
    F.Chart->AddSeries(csPie);
    TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
    item->SetValues(1, QStringLiteral(";a;b;c"));
    // Count() is now 2 for the items but 1 for the series, so drawing must not pair them by the
    // item count alone.
    item->SetValues(2, QStringLiteral(";3;abc;4"));
    // More items than series: the extra one is left alone.
    F.Chart->SeriesData()->Add()->SetValues(2, QStringLiteral(";1"));
    F.Report.ClearErrors();
    EXPECT_NO_THROW(F.Drawn(*F.Chart));
    // The second drawing meets the same bad text again, yet the error list must still hold one
    // line.
    EXPECT_NO_THROW(F.Drawn(*F.Chart));
    EXPECT_EQ(F.Report.Errors().size(), 1) << F.Report.Errors().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(F.Report.Errors().value(0).startsWith(QStringLiteral("Chart1: ")));
    // Filling stops at the bad text: "3" becomes a point, "abc" raises the error, and "4" is never
    // reached, which leaves one point.
    EXPECT_EQ(F.Chart->Chart()->Series(0)->Count(), 1);
    // A TopN sum of a text that is no number: the same.
    F.Report.ClearErrors();
    // The error list was just cleared, so the single line expected below must come from the TopN
    // pass.
    item->SetValues(2, QStringLiteral(";3;abc;4"));
    item->SetTopN(2);
    EXPECT_NO_THROW(F.Drawn(*F.Chart));
    EXPECT_EQ(F.Report.Errors().size(), 1);
}

TEST_F(ChartObjectTest, ThePointUnderTheMouseIsHighlightedAndItsColourRestored)
{
    F.Chart->AddSeries(csBar);
    // Without the 3D effect a bar is a flat rectangle, so the centre of its hit area is a pixel
    // painted in the bar's own colour.
    F.Chart->Chart()->View3D = false;
    TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
    item->SetValues(1, QStringLiteral(";a;b;c"));
    item->SetValues(2, QStringLiteral(";3;5;4"));
    // The list holds three colours: empty, clBlue and empty. Only the middle bar has its own
    // colour, and the others take that of the series.
    item->SetValues(4, QStringLiteral(";;clBlue;"));
    F.Chart->SetHighlightColor(0x00FF00);
    // Drawing is what fills the points and the hit areas, so it has to come before any mouse call.
    F.Drawn(*F.Chart);
    TChartSeries &series = *F.Chart->Chart()->Series(0);
    ASSERT_EQ(series.HitAreas().size(), 3u);
    const auto centre = [&](int i) { return series.HitAreas()[std::size_t(i)].Rect.center().toPoint(); };
    bool refresh = false;
    F.Chart->DoMouseEnter(F.Chart, refresh);
    // While this flag is set, drawing does not refill the points from the item; a refill would
    // overwrite the highlight colour held in the series.
    EXPECT_TRUE(F.Chart->NotFillSeries());
    F.Chart->DoMouseMove(centre(1).x(), centre(1).y(), 0, 0, refresh);
    EXPECT_TRUE(refresh);
    EXPECT_EQ(F.Chart->HighlightIndex(), 1);
    EXPECT_EQ(series.ValueColor(1), TColor(0x00FF00));
    EXPECT_EQ(F.Chart->ClickedVal(1), QStringLiteral("b"));
    EXPECT_EQ(F.Chart->ClickedVal(2), QStringLiteral("5"));
    EXPECT_EQ(F.Chart->ClickedVal(4), QStringLiteral("clBlue"));
    // Redrawn while the mouse is over it: the highlight stays.
    const QImage image = F.Drawn(*F.Chart);
    EXPECT_EQ(image.pixelColor(centre(1)), QColor(0, 255, 0));
    F.Chart->DoMouseMove(centre(2).x(), centre(2).y(), 0, 0, refresh);
    EXPECT_EQ(F.Chart->HighlightIndex(), 2);
    // TColor keeps blue in the high byte, so 0xFF0000 is clBlue, the colour that the item's fourth
    // list gave this bar.
    EXPECT_EQ(series.ValueColor(1), TColor(0xFF0000)) << "the first bar has its own colour back";
    EXPECT_EQ(F.Chart->ClickedVal(1), QStringLiteral("c"));
    // Nothing under the mouse: no highlight, the clicked values stay.
    F.Chart->DoMouseMove(1, 1, 0, 0, refresh);
    EXPECT_EQ(F.Chart->HighlightIndex(), -1);
    // This bar had no colour of its own, so what returns is the marker for "use the series colour"
    // and not a fixed colour.
    EXPECT_EQ(series.ValueColor(2), clTeeColor);
    EXPECT_EQ(F.Chart->ClickedVal(1), QStringLiteral("c"));
    F.Chart->DoMouseLeave(F.Chart, refresh);
    EXPECT_FALSE(F.Chart->NotFillSeries());
}

TEST_F(ChartObjectTest, APreparedReportCarriesTheCollectedValuesToItsPage)
{
    TqvxUserDataSet *ds = Data({Variant(2), Variant(6), Variant(4)});
    // The data set drives the band, so the engine prints the band once for each of the three
    // records and the chart hears of each print.
    F.Master->SetDataSet(ds);
    TqvxSeriesItem *item = BarItem(dtBandData);
    item->SetDataBand(F.Master);
    ASSERT_TRUE(F.Report.PrepareReport()) << F.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(F.Report.PreviewPages(), nullptr);
    ASSERT_GE(F.Report.PreviewPages()->Count(), 1);
    TqvxReportPage *page = F.Report.PreviewPages()->GetPage(0);
    ASSERT_NE(page, nullptr);
    TqvxChartView *printed = nullptr;
    // The report holds a single chart, so it does not matter that the loop keeps the last match.
    for (TqvxComponent *c : page->AllObjects())
        if (auto *chart = dynamic_cast<TqvxChartView *>(c))
            printed = chart;
    ASSERT_NE(printed, nullptr);
    ASSERT_EQ(printed->SeriesData()->Count(), 1);
    // The page's copy must own the collected text, because the template's lists are emptied once
    // printing is over.
    EXPECT_EQ(printed->SeriesData()->GetSeries(0)->Values(2), QStringLiteral(";2;6;4"));
    // The run may give the report its objects anew: the template's chart is looked up again.
    TqvxChartView *templ = nullptr;
    for (TqvxComponent *c : F.Report.AllObjects())
        if (auto *chart = dynamic_cast<TqvxChartView *>(c))
            templ = chart;
    ASSERT_NE(templ, nullptr);
    ASSERT_EQ(templ->SeriesData()->Count(), 1);
    EXPECT_TRUE(templ->SeriesData()->GetSeries(0)->Values(2).isEmpty()) << "the template object's lists are empty after printing";
    const QImage image = F.Drawn(*printed);
    EXPECT_EQ(printed->Chart()->Series(0)->Count(), 3);
    // The limit is deliberately loose: filled bars cover far more than 100 pixels, while stray
    // lines or a legend mark alone should not pass.
    EXPECT_GT(CountColor(image, image.rect(), ToColor(printed->Chart()->Series(0)->SeriesColor)), 100);
}
