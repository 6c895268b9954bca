/*
 * Makes the chart view, its series data and two enumerations known to scripts. The constructor
 * declares classes, methods and properties, and gives each method and listed property a number
 * from the enum below. When a script uses one, Perform receives that number with the call, picks
 * the object out of the call and forwards to it. A declaration and its case in Perform must
 * therefore change together. The two free functions at the end add the module to the binding
 * registry and take it out again.
 */
#include "qvxChartRTTI.h"

#include "od_ibindingsStartup.h"
#include "qvxChart.h"
#include "qvxChartComponent.h"
#include "qvxChartSeries.h"

namespace qvxChartRTTI {

namespace {

// ViewClickedVal1 has to stay last: the constructor uses it and the five numbers after it for
// ClickedVal1 to ClickedVal6, so an id placed behind it would share the number of ClickedVal2.
enum : int {
    DataAdd, DataItems,
    ViewChart, ViewSeriesData, ViewSeriesCount, ViewHighlightIndex, ViewSeries, ViewAddSeries,
    ViewClickedVal1, // ..6 follow
};

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = Script();
    S->AddEnum(QStringLiteral("TqvxSeriesDataType"), TypeInfoTqvxSeriesDataType().EnumNames.join(QStringLiteral(", ")));
    S->AddEnum(QStringLiteral("TqvxChartSeries"), TypeInfoTqvxChartSeries().EnumNames.join(QStringLiteral(", ")));
    Class(TqvxSeriesItem::StaticClassInfo(), QStringLiteral("TPersistent"));
    TodClassVariable *C = Class(TqvxSeriesData::StaticClassInfo(), QStringLiteral("TPersistent"));
    Method(C, QStringLiteral("function Add: TqvxSeriesItem"), DataAdd);
    IndexProp(C, QStringLiteral("Items"), QStringLiteral("Integer"), QStringLiteral("TqvxSeriesItem"), DataItems, true, true);
    C = Class(TqvxChartView::StaticClassInfo(), QStringLiteral("TqvxView"));
    Prop(C, QStringLiteral("Chart"), QStringLiteral("TChart"), ViewChart, false);
    Prop(C, QStringLiteral("SeriesData"), QStringLiteral("TqvxSeriesData"), ViewSeriesData, false);
    Prop(C, QStringLiteral("SeriesCount"), QStringLiteral("Integer"), ViewSeriesCount, false);
    Prop(C, QStringLiteral("HighlightIndex"), QStringLiteral("Integer"), ViewHighlightIndex, false);
    for (int k = 1; k <= 6; ++k)
        Prop(C, QStringLiteral("ClickedVal%1").arg(k), QStringLiteral("String"), ViewClickedVal1 + k - 1, false);
    IndexProp(C, QStringLiteral("Series"), QStringLiteral("Integer"), QStringLiteral("TChartSeries"), ViewSeries, true);
    Method(C, QStringLiteral("procedure AddSeries(ASeries:TqvxChartSeries)"), ViewAddSeries);
}

Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    case DataAdd: return Variant::FromObject(Self<TqvxSeriesData>(Call).Add());
    case DataItems: {
        TqvxSeriesData &data = Self<TqvxSeriesData>(Call);
        const int index = Call.Arg(0).AsInteger();
        // Valid indexes run from 0 to Count - 1; with three items, index 3 raises a binding error
        // instead of reaching the list.
        if (index < 0 || index >= data.Count())
            throw EodBindingError(QStringLiteral("List index out of bounds (%1)").arg(index));
        return Variant::FromObject(data.GetSeries(index));
    }
    case ViewChart: return Variant::FromObject(Self<TqvxChartView>(Call).Chart());
    case ViewSeriesData: return Variant::FromObject(Self<TqvxChartView>(Call).SeriesData());
    case ViewSeriesCount: return Variant(Self<TqvxChartView>(Call).Chart()->SeriesCount());
    case ViewHighlightIndex: return Variant(Self<TqvxChartView>(Call).HighlightIndex());
    case ViewSeries: {
        TCustomChart &chart = *Self<TqvxChartView>(Call).Chart();
        const int index = Call.Arg(0).AsInteger();
        if (index < 0 || index >= chart.SeriesCount())
            throw EodBindingError(QStringLiteral("List index out of bounds (%1)").arg(index));
        return Variant::FromObject(chart.Series(index));
    }
    case ViewAddSeries: Self<TqvxChartView>(Call).AddSeries(TqvxChartSeries(Call.Arg(0).AsInteger())); break;
    default:
        // The six properties share this branch: ClickedVal3 was declared as ViewClickedVal1 + 2
        // and comes back here as 3.
        if (Id >= ViewClickedVal1 && Id < ViewClickedVal1 + 6)
            return Variant(Self<TqvxChartView>(Call).ClickedVal(Id - ViewClickedVal1 + 1));
        break;
    }
    // AddSeries, a procedure without a result, and unknown ids end here with a plain 0.
    return Variant(0);
}

} // namespace qvxChartRTTI

void RegisterChartRTTI()
{
    RegisterBindingModule(mpChart, &CreateRTTIModule<qvxChartRTTI::TFunctions>);
}

void UnRegisterChartRTTI()
{
    // Must name the same template instance as the registration, since its address is what
    // identifies the module.
    UnregisterBindingModule(&CreateRTTIModule<qvxChartRTTI::TFunctions>);
}
