/*
 * Builds the report that the chart tests run against and measures what a chart paints. The
 * constructor wires a page, two bands and a chart inside the summary; AddData then registers
 * in-memory data sets whose value callback looks up the given columns by field name and current
 * record number. Drawn renders one view into an image, and CountColor counts the matching pixels
 * in it.
 */
#include "ChartTestSupport.h"

#include "ControlTables.h"
#include "TrackedObject.h"

#include <QPainter>

#include <cstdlib>
#include <memory>

namespace charttest {

TChartReport::TChartReport()
{
    Report.AfterConstruction();
    Report.EngineOptions()->SetConvertNulls(false);
    Page = NewComponent<TqvxReportPage>(&Report);
    Page->SetName(QStringLiteral("Page1"));
    Master = NewComponent<TqvxMasterData>(Page);
    Master->SetName(QStringLiteral("MasterData1"));
    Master->SetBounds(0, 100, 700, 20);
    Summary = NewComponent<TqvxReportSummary>(Page);
    Summary->SetName(QStringLiteral("ReportSummary1"));
    Summary->SetBounds(0, 200, 700, 320);
    Chart = NewComponent<TqvxChartView>(Summary);
    Chart->SetName(QStringLiteral("Chart1"));
    Chart->SetBounds(0, 0, 400, 300);
}

TqvxUserDataSet *TChartReport::AddData(const QString &Name, const QStringList &Fields, std::vector<std::vector<Variant>> Columns)
{
    auto *ds = NewComponent<TqvxUserDataSet>(&Report);
    ds->SetName(Name);
    ds->SetUserName(Name);
    ds->SetRangeEnd(reCount);
    // The first column alone sets the number of records; a shorter later column reads as Null past
    // its end.
    ds->SetRangeEndCount(Columns.empty() ? 0 : int(Columns.front().size()));
    for (const QString &f : Fields)
        ds->Fields()->Add(f);
    // The callback is stored in the data set itself, so it refers back through a tracked reference
    // instead of a raw pointer.
    const TTracked<TqvxUserDataSet> self(ds);
    ds->OnGetValue = [self, Fields, columns = std::move(Columns)](const QString &Field, Variant &Value) {
        const qsizetype k = Fields.indexOf(Field);
        const int row = self ? self->RecNo() : 0;
        // An unknown field gives k = -1 and so Null; k is tested first because it indexes the
        // columns.
        Value = k >= 0 && row < int(columns[std::size_t(k)].size()) ? columns[std::size_t(k)][std::size_t(row)] : Variant::Null();
    };
    Report.DataSets()->Add(ds);
    return ds;
}

QImage TChartReport::Drawn(TqvxChartView &View) const
{
    QImage image(int(View.Width()) + 2, int(View.Height()) + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The negated absolute position cancels the offsets of the band and page, which puts the chart
    // at the image's origin.
    View.Draw(&painter, 1, 1, -View.AbsLeft(), -View.AbsTop());
    painter.end();
    return image;
}

int CountColor(const QImage &Image, const QRect &Area, const QColor &Color, int Tolerance)
{
    int count = 0;
    // Clipping to the image keeps pixelColor in range; an area wholly outside gives an empty
    // rectangle and a count of 0.
    const QRect r = Area.intersected(Image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            if (std::abs(c.red() - Color.red()) <= Tolerance && std::abs(c.green() - Color.green()) <= Tolerance
                && std::abs(c.blue() - Color.blue()) <= Tolerance)
                ++count;
        }
    return count;
}

QColor ToColor(TColor Color)
{
    return ColorToQColor(Color);
}

} // namespace charttest
