#include "qvxChartHelpers.h"

#include "ColorIdents.h"
#include "Exceptions.h"
#include "SysUtils.h"
#include "qvxChartSeries.h"
#include "qvxUtils.h"

#include <array>
#include <functional>

namespace {

double Number(const QString &Text)
{
    return double(ParseFloatText(Text));
}

// A date-time by the user's locale settings; bad text raises the conversion error.
double DateTimeOf(const QString &Text)
{
    return double(StrToDateTime(Text));
}

double ValueOf(const TChartValueList &List, const QString &Text)
{
    return List.DateTime ? DateTimeOf(Text) : Number(Text);
}

} // namespace

bool IsNullValueText(const QString &Text)
{
    return Text.isEmpty() || Text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

TColor ColorFromValueText(const QString &Text)
{
    if (Text.isEmpty())
        return clTeeColor;
    try {
        return StringToColor(Text);
    } catch (const Exception &) {
        return clTeeColor;
    }
}

QString TqvxStdSeriesHelper::GetParamNames() const
{
    return QStringLiteral("Label;Y;X (optional);Color (optional)");
}

void TqvxStdSeriesHelper::AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                                    const QString &w4, const QString &, const QString &, TqvxSeriesXType XType)
{
    if (IsNullValueText(w2)) {
        Series.AddNull(w1);
        return;
    }
    double y = 0;
    if (Series.MandatoryValueList()->DateTime)
        y = DateTimeOf(w2);
    else if (IsFloatText(w2))
        y = Number(w2);
    const QString xText = w3.isEmpty() ? w1 : w3;
    const TColor color = ColorFromValueText(w4);
    switch (XType) {
    case xtText: Series.Add(y, w1, color); break;
    case xtNumber: Series.AddXY(Number(xText), y, w1, color); break;
    case xtDate: Series.AddXY(DateTimeOf(xText), y, w1, color); break;
    }
}

QString TqvxPieSeriesHelper::GetParamNames() const
{
    return QStringLiteral("Label;Pie;Color (optional)");
}

void TqvxPieSeriesHelper::AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                                    const QString &, const QString &, const QString &, TqvxSeriesXType)
{
    if (IsNullValueText(w2)) {
        Series.AddNull(w1);
        return;
    }
    Series.Add(ValueOf(*Series.YValues(), w2), w1, ColorFromValueText(w3));
}

QString TqvxGanttSeriesHelper::GetParamNames() const
{
    return QStringLiteral("Label;Start;End;Y;Next task");
}

void TqvxGanttSeriesHelper::AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                                      const QString &w4, const QString &w5, const QString &, TqvxSeriesXType)
{
    auto *gantt = dynamic_cast<TGanttSeries *>(&Series);
    if (!gantt || IsNullValueText(w2) || IsNullValueText(w3) || IsNullValueText(w4)) {
        Series.AddNull(w1);
        return;
    }
    const double start = ValueOf(*gantt->StartValues(), w2);
    const double end = ValueOf(*gantt->EndValues(), w3);
    const int index = gantt->AddGanttColor(start, end, Number(w4), w1, clTeeColor);
    if (!w5.isEmpty())
        gantt->NextTask()->SetValue(index, StrToInt(w5));
}

QString TqvxArrowSeriesHelper::GetParamNames() const
{
    return QStringLiteral("Label;X0;Y0;X1;Y1;Color (optional)");
}

void TqvxArrowSeriesHelper::AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                                      const QString &w4, const QString &w5, const QString &w6, TqvxSeriesXType)
{
    auto *arrow = dynamic_cast<TArrowSeries *>(&Series);
    if (!arrow || IsNullValueText(w2) || IsNullValueText(w3) || IsNullValueText(w4) || IsNullValueText(w5)) {
        Series.AddNull(w1);
        return;
    }
    arrow->AddArrow(Number(w2), Number(w3), Number(w4), Number(w5), w1, ColorFromValueText(w6));
}

QString TqvxBubbleSeriesHelper::GetParamNames() const
{
    return QStringLiteral("Label;X;Y;Radius;Color (optional)");
}

void TqvxBubbleSeriesHelper::AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                                       const QString &w4, const QString &w5, const QString &, TqvxSeriesXType)
{
    auto *bubble = dynamic_cast<TBubbleSeries *>(&Series);
    if (!bubble || IsNullValueText(w2) || IsNullValueText(w3) || IsNullValueText(w4)) {
        Series.AddNull(w1);
        return;
    }
    bubble->AddBubble(Number(w2), Number(w3), Number(w4), w1, ColorFromValueText(w5));
}

std::unique_ptr<TqvxSeriesHelper> CreateSeriesHelper(const TChartSeries &Series)
{
    using TFactory = std::function<std::unique_ptr<TqvxSeriesHelper>()>;
    // One row per series class; any other class (a subclass too) is a standard series.
    static const std::array<std::pair<const TClassInfo *, TFactory>, ChartSeriesKindCount> Table = {{
        {&TLineSeries::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
        {&TAreaSeries::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
        {&TPointSeries::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
        {&TBarSeries::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
        {&THorizBarSeries::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
        {&TPieSeries::StaticClassInfo(), [] { return std::make_unique<TqvxPieSeriesHelper>(); }},
        {&TGanttSeries::StaticClassInfo(), [] { return std::make_unique<TqvxGanttSeriesHelper>(); }},
        {&TFastLineSeries::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
        {&TArrowSeries::StaticClassInfo(), [] { return std::make_unique<TqvxArrowSeriesHelper>(); }},
        {&TBubbleSeries::StaticClassInfo(), [] { return std::make_unique<TqvxBubbleSeriesHelper>(); }},
        {&TChartShape::StaticClassInfo(), [] { return std::make_unique<TqvxStdSeriesHelper>(); }},
    }};
    for (const auto &[cls, make] : Table)
        if (cls == &Series.ClassInfo())
            return make();
    return std::make_unique<TqvxStdSeriesHelper>();
}
