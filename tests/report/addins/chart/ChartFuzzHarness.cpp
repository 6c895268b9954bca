#include "ChartFuzzHarness.h"

#include "ComponentStream.h"
#include "Exceptions.h"
#include "chart/qvxChart.h"
#include "chart/qvxChartComponent.h"
#include "chart/qvxChartStream.h"
#include "qvxClass_bands.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// One report for every input: only the chart object is made new each time.
struct TFuzzReport
{
    TFuzzReport()
    {
        Report.AfterConstruction();
        Page = NewComponent<TqvxReportPage>(&Report);
        Page->SetName(QStringLiteral("Page1"));
        Band = NewComponent<TqvxReportSummary>(Page);
        Band->SetName(QStringLiteral("ReportSummary1"));
        Band->SetBounds(0, 0, 700, 200);
    }
    TqvxChartView *NewChart(const QString &Name)
    {
        auto *chart = NewComponent<TqvxChartView>(Band);
        chart->SetName(Name);
        chart->SetBounds(0, 0, 160, 120);
        return chart;
    }

    TqvxReport Report{nullptr};
    TqvxReportPage *Page = nullptr;
    TqvxReportSummary *Band = nullptr;
};

// Never destroyed. A static report would be destroyed at exit after the statics made during the
// run that its objects still use as they die (the tracked objects' shared dead life record
// among them, first made by an input), and would read them destroyed.
TFuzzReport &fuzzReport()
{
    static TFuzzReport &report = *new TFuzzReport;
    return report;
}

// The object's extra properties, as the template keeps them, read into it; what the reader
// refuses is skipped, as the template reader does.
void readExtras(TqvxChartView &Chart, const QByteArray &Chart0, const QByteArray &SeriesData)
{
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        TWriter writer(out);
        writer.WritePropName(QStringLiteral("Chart"));
        writer.WriteBinary(Chart0);
        writer.WritePropName(QStringLiteral("SeriesData"));
    }
    bytes.append(SeriesData);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    try {
        TReader reader(in);
        reader.OnError = [](const QString &) { return true; };
        while (!reader.AtEnd()) {
            const qint64 before = in.pos();
            reader.ReadProperty(Chart);
            if (in.pos() == before)
                break;
        }
        reader.FixupReferences();
    } catch (const Exception &) {
        // The series data the reader cannot read are dropped, as in a template.
    }
}

QByteArray writeExtras(TqvxChartView &Chart)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    TWriter writer(out);
    writer.WriteDefinedProperties(Chart);
    return bytes;
}

void readWritten(TqvxChartView &Chart, QByteArray Bytes)
{
    QBuffer in(&Bytes);
    in.open(QIODevice::ReadOnly);
    TReader reader(in);
    while (!reader.AtEnd())
        reader.ReadProperty(Chart);
}

// A broken promise, named on the error output for whoever reads the finding.
bool broken(const char *What)
{
    std::fprintf(stderr, "chart fuzz: %s\n", What);
    return false;
}

bool chartErrorsAre(const QStringList &Errors, int Count)
{
    return std::count_if(Errors.begin(), Errors.end(), [](const QString &Line) { return Line.startsWith(QStringLiteral("Chart1: Chart: ")); })
           == Count;
}

} // namespace

QByteArray ChartFuzzInput(const QByteArray &Chart, const QByteArray &SeriesData)
{
    QByteArray input;
    input.append(char(Chart.size() & 0xFF));
    input.append(char((Chart.size() >> 8) & 0xFF));
    input.append(Chart);
    input.append(SeriesData);
    return input;
}

bool qvxFuzzChart(const std::uint8_t *Data, std::size_t Size)
{
    if (Size < 2)
        return true;
    const std::size_t length = std::min<std::size_t>(Data[0] | (std::size_t(Data[1]) << 8), Size - 2);
    const QByteArray chartBytes(reinterpret_cast<const char *>(Data + 2), qsizetype(length));
    const QByteArray seriesData(reinterpret_cast<const char *>(Data + 2 + length), qsizetype(Size - 2 - length));

    TFuzzReport &f = fuzzReport();
    f.Report.ClearErrors();
    const std::unique_ptr<TqvxChartView> chart(f.NewChart(QStringLiteral("Chart1")));
    readExtras(*chart, chartBytes, seriesData);
    const QStringList errors = f.Report.Errors();
    if (chartErrorsAre(errors, 0)) {
        // Read: every byte comes back.
        if (WriteChartStream(*chart->Chart()) != chartBytes)
            return broken("chart bytes read do not write back the same");
    } else if (!chartErrorsAre(errors, 1) || chart->Chart()->SeriesCount() != 0) {
        return broken("refused chart bytes leave more than a new chart and one error line");
    }

    // What the object writes reads back into the same object. Texts of the binary series data
    // keep the old rule that the character 1 and c stand for c + 128, so a text holding that
    // character settles after one round; from there on every round gives the same bytes.
    QByteArray written = writeExtras(*chart);
    for (int round = 0; round < 2; ++round) {
        const std::unique_ptr<TqvxChartView> again(f.NewChart(QStringLiteral("Chart2")));
        try {
            readWritten(*again, written);
        } catch (const Exception &) {
            return broken("what the object wrote does not read");
        }
        if (again->SeriesData()->Count() != chart->SeriesData()->Count())
            return broken("what the object wrote reads back with another number of series items");
        const QByteArray rewritten = writeExtras(*again);
        if (round == 1 && rewritten != written)
            return broken("what the object wrote reads back as another object");
        written = rewritten;
    }

    // Drawn and highlighted: texts that do not convert end in the error list, never in an
    // exception.
    try {
        QImage image(162, 122, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart->Draw(&painter, 1, 1, -chart->AbsLeft(), -chart->AbsTop());
        bool refresh = false;
        chart->DoMouseEnter(chart.get(), refresh);
        chart->DoMouseMove(80, 60, 0, 0, refresh);
        chart->Draw(&painter, 1, 1, -chart->AbsLeft(), -chart->AbsTop());
        chart->DoMouseMove(20, 100, 0, 0, refresh);
        chart->DoMouseLeave(chart.get(), refresh);
    } catch (const Exception &) {
        return broken("an exception left drawing or highlighting");
    }
    return true;
}
