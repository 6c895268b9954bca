// The chart object: a line chart of 10,000 and of 100,000 points drawn at 600 dpi onto a cleared
// page (its texts read into points, the panel, axes and line), values collected from a data set
// of 100,000 records, and a template with 50 charts loaded. Targets: 10 ms, 50 ms, 100 ms and
// 200 ms.
#include "chart/qvxChart.h"
#include "chart/qvxChartComponent.h"
#include "chart/qvxChartSeries.h"
#include "AddinsBench.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A report with one page and a summary band holding a chart of 400 x 300 pixels.
struct BenchReport
{
    BenchReport()
    {
        Report.AfterConstruction();
        Page = NewComponent<TqvxReportPage>(&Report);
        Page->SetName(QStringLiteral("Page1"));
        Band = NewComponent<TqvxReportSummary>(Page);
        Band->SetName(QStringLiteral("ReportSummary1"));
        Band->SetBounds(0, 0, 700, 320);
    }
    TqvxChartView *AddChart(const QString &Name, double Top = 0)
    {
        auto *chart = NewComponent<TqvxChartView>(Band);
        chart->SetName(Name);
        chart->SetBounds(0, Top, 400, 300);
        return chart;
    }

    TqvxReport Report{nullptr};
    TqvxReportPage *Page = nullptr;
    TqvxReportSummary *Band = nullptr;
};

// The values of a line of Count points, as a band or data set would have collected them.
QString LineValues(int Count)
{
    QString values;
    values.reserve(qsizetype(Count) * 8);
    for (int i = 0; i < Count; ++i) {
        values += QLatin1Char(';');
        values += QString::number(100 + std::sin(i / 300.0) * 50 + (i % 13), 'f', 2);
    }
    return values;
}

void BM_ChartLineDraw600dpi(benchmark::State &State)
{
    const int count = int(State.range(0));
    BenchReport f;
    TqvxChartView *chart = f.AddChart(QStringLiteral("Chart1"));
    chart->AddSeries(csLine);
    TChartSeries &series = *chart->Chart()->Series(0);
    series.Marks()->Visible = false;
    chart->Chart()->Legend()->Visible = false;
    chart->SeriesData()->GetSeries(0)->SetValues(2, LineValues(count));
    // 600 dpi: 6.25 device pixels per screen pixel.
    const double scale = 600.0 / 96;
    QImage image(int(400 * scale) + 2, int(300 * scale) + 2, QImage::Format_RGB32);
    for (auto _ : State) {
        // A fresh page for every drawing; clearing it is the page's work, not the chart's (its
        // cost: BM_ChartPageClear600dpi).
        State.PauseTiming();
        image.fill(Qt::white);
        State.ResumeTiming();
        QPainter painter(&image);
        chart->Draw(&painter, scale, scale, 0, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    if (series.Count() != count)
        State.SkipWithError("the series did not get every point");
    State.SetItemsProcessed(State.iterations() * count);
}
BENCHMARK(BM_ChartLineDraw600dpi)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the line benchmark leaves out of its timing: the page under the chart cleared.
void BM_ChartPageClear600dpi(benchmark::State &State)
{
    const double scale = 600.0 / 96;
    QImage image(int(400 * scale) + 2, int(300 * scale) + 2, QImage::Format_RGB32);
    for (auto _ : State) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ChartPageClear600dpi)->Unit(benchmark::kMillisecond);

void BM_ChartGetData(benchmark::State &State)
{
    const int count = int(State.range(0));
    BenchReport f;
    auto *ds = NewComponent<TqvxUserDataSet>(&f.Report);
    ds->SetName(QStringLiteral("Data"));
    ds->SetUserName(QStringLiteral("Data"));
    ds->SetRangeEnd(reCount);
    ds->SetRangeEndCount(count);
    ds->Fields()->Add(QStringLiteral("name"));
    ds->Fields()->Add(QStringLiteral("qty"));
    ds->OnGetValue = [ds](const QString &Field, Variant &Value) {
        const int row = ds->RecNo();
        Value = Field == QLatin1String("qty") ? Variant(row % 1000) : Variant(QStringLiteral("R%1").arg(row));
    };
    f.Report.DataSets()->Add(ds);
    TqvxChartView *chart = f.AddChart(QStringLiteral("Chart1"));
    chart->AddSeries(csBar);
    TqvxSeriesItem *item = chart->SeriesData()->GetSeries(0);
    item->SetDataSet(ds);
    item->SetSource(1, QStringLiteral("Data.\"name\""));
    item->SetSource(2, QStringLiteral("Data.\"qty\""));
    for (auto _ : State) {
        chart->GetData();
        benchmark::DoNotOptimize(item->Values(2).size());
    }
    if (item->Values(2).count(QLatin1Char(';')) != count)
        State.SkipWithError("not every record was collected");
    State.SetItemsProcessed(State.iterations() * count);
}
BENCHMARK(BM_ChartGetData)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ChartTemplateLoad(benchmark::State &State)
{
    const int charts = int(State.range(0));
    QByteArray bytes;
    {
        BenchReport f;
        f.Band->SetHeight(charts * 310.0);
        for (int i = 0; i < charts; ++i) {
            TqvxChartView *chart = f.AddChart(QStringLiteral("Chart%1").arg(i + 1), i * 310.0);
            chart->AddSeries(csBar);
            chart->AddSeries(csLine);
            chart->Chart()->Title()->Text()->Add(QStringLiteral("Sales %1").arg(i + 1));
            chart->SeriesData()->GetSeries(0)->SetSource(1, QStringLiteral("a;b;c"));
            chart->SeriesData()->GetSeries(0)->SetSource(2, QStringLiteral("1;2;3"));
            chart->SeriesData()->GetSeries(0)->SetDataType(dtFixedData);
        }
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        f.Report.SaveToStream(&out);
    }
    for (auto _ : State) {
        TqvxReport report(nullptr);
        report.AfterConstruction();
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        report.LoadFromStream(&in);
        benchmark::DoNotOptimize(report.AllObjects().size());
    }
    State.SetItemsProcessed(State.iterations() * charts);
}
BENCHMARK(BM_ChartTemplateLoad)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAddinsBenchmarks(argc, argv);
}
