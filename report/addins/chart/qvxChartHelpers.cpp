/*
 * Turns up to six text values into one point of a chart series. CreateSeriesHelper picks a helper
 * by the exact class of the series; the helper's kind then indexes KindRows, which holds both the
 * slot names and the function that adds the point. Those functions share the null test and the
 * text conversions above them, and add a null point under the label when a required value is
 * missing.
 */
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

// The value list decides how its text is read, so the same slot may hold a date in one series and
// a plain number in another.
double ValueOf(const TChartValueList &List, const QString &Text)
{
    return List.DateTime ? DateTimeOf(Text) : Number(Text);
}

} // namespace

// Empty text and "NULL" in any letter case count as missing; "0" is a real value.
bool IsNullValueText(const QString &Text)
{
    return Text.isEmpty() || Text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

// Only a conversion error becomes 0; other exceptions pass through.
double NumberOrZero(const QString &Text)
{
    // One conversion: a series fills from 100,000 such texts on every drawing.
    try {
        return Number(Text);
    } catch (const EConvertError &) {
        return 0;
    }
}

// Empty or unreadable colour text falls back to clTeeColor, so a bad colour never costs the point.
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

namespace {

// How each kind adds a point: slot 1 the label, the others by kind, as its slot names say.
void AddStdPoint(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                 const QString &w4, const QString &, const QString &, TqvxSeriesXType XType)
{
    // The null test comes before any conversion, since NumberOrZero would turn an empty value into
    // a real point at 0.
    if (IsNullValueText(w2)) {
        Series.AddNull(w1);
        return;
    }
    // Unreadable number text is drawn as 0, but unreadable date text raises.
    const double y = Series.MandatoryValueList()->DateTime ? DateTimeOf(w2) : NumberOrZero(w2);
    // The label stands in for a missing X: with label "2020", value "5", no X and xtNumber, the
    // point is added at X 2020, Y 5. A label that is no number then fails to convert. With xtText
    // this text is not used at all.
    const QString xText = w3.isEmpty() ? w1 : w3;
    const TColor color = ColorFromValueText(w4);
    switch (XType) {
    case xtText: Series.Add(y, w1, color); break;
    case xtNumber: Series.AddXY(Number(xText), y, w1, color); break;
    case xtDate: Series.AddXY(DateTimeOf(xText), y, w1, color); break;
    }
}

void AddPiePoint(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                 const QString &, const QString &, const QString &, TqvxSeriesXType)
{
    if (IsNullValueText(w2)) {
        Series.AddNull(w1);
        return;
    }
    Series.Add(ValueOf(*Series.YValues(), w2), w1, ColorFromValueText(w3));
}

void AddGanttPoint(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                   const QString &w4, const QString &w5, const QString &, TqvxSeriesXType)
{
    auto *gantt = dynamic_cast<TGanttSeries *>(&Series);
    // The cast fails for a series of another class, which then gets a null point instead of a bar.
    if (!gantt || IsNullValueText(w2) || IsNullValueText(w3) || IsNullValueText(w4)) {
        Series.AddNull(w1);
        return;
    }
    const double start = ValueOf(*gantt->StartValues(), w2);
    const double end = ValueOf(*gantt->EndValues(), w3);
    // Start and end follow their own lists' date setting, while the row position is always a
    // number. This kind has no colour slot, hence the fixed clTeeColor.
    const int index = gantt->AddGanttColor(start, end, Number(w4), w1, clTeeColor);
    // The next task is stored by the index AddGanttColor returned, so the bar must be added first.
    if (!w5.isEmpty())
        gantt->NextTask()->SetValue(index, StrToInt(w5));
}

void AddArrowPoint(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                   const QString &w4, const QString &w5, const QString &w6, TqvxSeriesXType)
{
    auto *arrow = dynamic_cast<TArrowSeries *>(&Series);
    if (!arrow || IsNullValueText(w2) || IsNullValueText(w3) || IsNullValueText(w4) || IsNullValueText(w5)) {
        Series.AddNull(w1);
        return;
    }
    // All four coordinates go through Number, so unreadable text is not replaced by 0 as the
    // standard Y value is.
    arrow->AddArrow(Number(w2), Number(w3), Number(w4), Number(w5), w1, ColorFromValueText(w6));
}

void AddBubblePoint(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                    const QString &w4, const QString &w5, const QString &, TqvxSeriesXType)
{
    auto *bubble = dynamic_cast<TBubbleSeries *>(&Series);
    if (!bubble || IsNullValueText(w2) || IsNullValueText(w3) || IsNullValueText(w4)) {
        Series.AddNull(w1);
        return;
    }
    bubble->AddBubble(Number(w2), Number(w3), Number(w4), w1, ColorFromValueText(w5));
}

using TAddPoint = void (*)(TChartSeries &, const QString &, const QString &, const QString &, const QString &,
                          const QString &, const QString &, TqvxSeriesXType);

// Keeps a kind's slot names beside the function that reads them; the order of the names must match
// w1 to w6 in that function.
struct TKindRow
{
    const char *ParamNames;
    TAddPoint Add;
};

// In the order of TqvxSeriesHelperKind.
const TKindRow KindRows[] = {
    {"Label;Y;X (optional);Color (optional)", AddStdPoint},
    {"Label;Pie;Color (optional)", AddPiePoint},
    {"Label;Start;End;Y;Next task", AddGanttPoint},
    {"Label;X0;Y0;X1;Y1;Color (optional)", AddArrowPoint},
    {"Label;X;Y;Radius;Color (optional)", AddBubblePoint},
};

} // namespace

template <TqvxSeriesHelperKind Kind>
QString TqvxKindSeriesHelper<Kind>::GetParamNames() const
{
    return QString::fromLatin1(KindRows[int(Kind)].ParamNames);
}

template <TqvxSeriesHelperKind Kind>
void TqvxKindSeriesHelper<Kind>::AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3,
                                           const QString &w4, const QString &w5, const QString &w6, TqvxSeriesXType XType)
{
    // The enum value is used as an index without a range check, so a new kind needs its row in
    // KindRows at the same position.
    KindRows[int(Kind)].Add(Series, w1, w2, w3, w4, w5, w6, XType);
}

// The member bodies live in this source file, so other units can link only to the kinds
// instantiated here; a new kind needs its own line.
template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Std>;
template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Pie>;
template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Gantt>;
template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Arrow>;
template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Bubble>;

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
    // Class records are compared by address, so a class derived from TGanttSeries does not match
    // the Gantt row and ends at the standard helper below. A row left unfilled would hold a null
    // class and never match.
    for (const auto &[cls, make] : Table)
        if (cls == &Series.ClassInfo())
            return make();
    return std::make_unique<TqvxStdSeriesHelper>();
}
