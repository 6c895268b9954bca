#pragma once
// A report with one page, a master data band and a chart object for the chart tests, data sets
// of named fields over rows of values, and the image helpers the drawing tests share.
#include "chart/qvxChart.h"
#include "chart/qvxChartComponent.h"
#include "chart/qvxChartSeries.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace charttest {

class TChartReport
{
public:
    TChartReport();

    // A data set of user name Name whose field k has the values Columns[k] (one per record).
    TqvxUserDataSet *AddData(const QString &Name, const QStringList &Fields, std::vector<std::vector<Variant>> Columns);
    // The chart drawn at 100 % on white into an image of its own size, its top left at (0, 0).
    QImage Drawn(TqvxChartView &View) const;

    TqvxReport Report{nullptr};
    TqvxReportPage *Page = nullptr;
    TqvxMasterData *Master = nullptr;
    TqvxReportSummary *Summary = nullptr;
    TqvxChartView *Chart = nullptr;
};

// Pixels of Image inside Area whose colour is within Tolerance of Color in every channel.
int CountColor(const QImage &Image, const QRect &Area, const QColor &Color, int Tolerance = 8);
QColor ToColor(TColor Color);

} // namespace charttest
