#pragma once
// Series helpers: how one point is added to each kind of series from the six value texts of a
// series item (slot 1 the label, the others by kind), and the names of those slots.
#include "PlatformTypes.h"
#include "TypInfo.h"

#include <QString>

#include <memory>

class TChartSeries;

enum TqvxSeriesXType { xtText, xtNumber, xtDate };
QVX_ENUM_TYPE(TqvxSeriesXType, xtText, xtNumber, xtDate)

class TqvxSeriesHelper
{
public:
    virtual ~TqvxSeriesHelper() = default;
    // The slot names, ";"-separated.
    virtual QString GetParamNames() const = 0;
    // One point from six texts; a text that should be a number and is not raises EConvertError.
    virtual void AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3, const QString &w4,
                           const QString &w5, const QString &w6, TqvxSeriesXType XType) = 0;
};

// The kinds of helper: standard (lines, areas, points, bars, fast lines, shapes and every class
// without a helper of its own), pie, Gantt, arrow and bubble.
enum class TqvxSeriesHelperKind { Std, Pie, Gantt, Arrow, Bubble };

// The helper of one kind: the kinds differ only in their slot names and in how a point is added.
template <TqvxSeriesHelperKind Kind>
class TqvxKindSeriesHelper : public TqvxSeriesHelper
{
public:
    QString GetParamNames() const override;
    void AddValues(TChartSeries &Series, const QString &w1, const QString &w2, const QString &w3, const QString &w4,
                   const QString &w5, const QString &w6, TqvxSeriesXType XType) override;
};

using TqvxStdSeriesHelper = TqvxKindSeriesHelper<TqvxSeriesHelperKind::Std>;
using TqvxPieSeriesHelper = TqvxKindSeriesHelper<TqvxSeriesHelperKind::Pie>;
using TqvxGanttSeriesHelper = TqvxKindSeriesHelper<TqvxSeriesHelperKind::Gantt>;
using TqvxArrowSeriesHelper = TqvxKindSeriesHelper<TqvxSeriesHelperKind::Arrow>;
using TqvxBubbleSeriesHelper = TqvxKindSeriesHelper<TqvxSeriesHelperKind::Bubble>;

// Made once, in qvxChartHelpers.cpp.
extern template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Std>;
extern template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Pie>;
extern template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Gantt>;
extern template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Arrow>;
extern template class TqvxKindSeriesHelper<TqvxSeriesHelperKind::Bubble>;

// The helper of the series' exact class (a subclass gets the standard one).
std::unique_ptr<TqvxSeriesHelper> CreateSeriesHelper(const TChartSeries &Series);

// The shared text rules: empty or "NULL" in any case is a null value; a colour text is a colour
// name or number, anything else (or nothing) the series' automatic colour.
bool IsNullValueText(const QString &Text);
TColor ColorFromValueText(const QString &Text);
// The number a value text holds; 0 for a text that holds none.
double NumberOrZero(const QString &Text);
