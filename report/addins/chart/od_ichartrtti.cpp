/*
 * Describes the chart classes to a script and carries out the members that are declared by hand.
 * The constructor declares the value type and the enumerations, then the classes. Class returns
 * the entry to which Method and Prop attach a member under a numeric id, and Perform receives that
 * id together with the call and acts on the object behind it.
 */
#include "od_ichartrtti.h"

#include "od_ibindingsStartup.h"
#include "qvxChartComponent.h"
#include "qvxChartModel.h"
#include "qvxChartSeries.h"

namespace od_ichartrtti {

namespace {

// These ids link a declaration in the constructor to its case in Perform. A member declared
// without a case would fall through to the default there and give 0.
enum : int { SeriesClear, SeriesDelete, SeriesCount, SeriesAdd, SeriesActive, BarTitle };

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = Script();
    S->AddType(QStringLiteral("TChartValue"), fvtFloat);
    // Name and values both come from the type information, so a value added to an enumeration
    // reaches scripts without a change here.
    const auto addEnum = [S](const TTypeInfo &Info) { S->AddEnum(Info.Name, Info.EnumNames.join(QStringLiteral(", "))); };
    addEnum(TypeInfoTLegendStyle());
    addEnum(TypeInfoTLegendAlignment());
    addEnum(TypeInfoTLegendTextStyle());
    addEnum(TypeInfoTChartListOrder());
    addEnum(TypeInfoTGradientDirection());
    addEnum(TypeInfoTSeriesMarksStyle());
    addEnum(TypeInfoTAxisLabelStyle());
    addEnum(TypeInfoTHorizAxis());
    addEnum(TypeInfoTVertAxis());
    addEnum(TypeInfoTTeeBackImageMode());
    addEnum(TypeInfoTPanningMode());
    addEnum(TypeInfoTSeriesPointerStyle());
    addEnum(TypeInfoTMultiArea());
    addEnum(TypeInfoTMultiBar());
    addEnum(TypeInfoTBarStyle());
    addEnum(TypeInfoTPenEndStyle());
    // Registered again after the graphics module's: the same names, and this one is found.
    addEnum(TypeInfoTPenMode());
    addEnum(TypeInfoTPenStyle());

    // Parents are given by name. A class whose parent is also declared here comes after it, as
    // TCustomSeries comes before TLineSeries; keep that order when adding one.
    const QString persistent = QStringLiteral("TPersistent");
    Class(TChartValueList::StaticClassInfo(), persistent);
    Class(TChartAxisTitle::StaticClassInfo(), persistent);
    Class(TChartAxis::StaticClassInfo(), persistent);
    Class(TCustomChartLegend::StaticClassInfo(), persistent);
    Class(TChartLegend::StaticClassInfo(), QStringLiteral("TCustomChartLegend"));
    Class(TSeriesMarks::StaticClassInfo(), persistent);
    Class(TTeeGradient::StaticClassInfo(), persistent);
    Class(TChartWall::StaticClassInfo(), persistent);
    Class(TChartBrush::StaticClassInfo(), QStringLiteral("TBrush"));
    Class(TChartTitle::StaticClassInfo(), persistent);
    Class(TView3DOptions::StaticClassInfo(), persistent);
    Class(TChartPen::StaticClassInfo(), QStringLiteral("TComponent"));
    // The entry is kept because the next five declarations attach to it; C is later reused for the
    // bar series.
    TodClassVariable *C = Class(TChartSeries::StaticClassInfo(), QStringLiteral("TComponent"));
    Method(C, QStringLiteral("procedure Clear"), SeriesClear);
    Method(C, QStringLiteral("procedure Delete(Index: Integer)"), SeriesDelete);
    Method(C, QStringLiteral("function Count: Integer"), SeriesCount);
    Method(C, QStringLiteral("procedure Add(const AValue: Double; const ALabel: String; AColor: TColor)"), SeriesAdd);
    // Reading and writing share one id, and Perform tells them apart by Call.IsSet.
    Prop(C, QStringLiteral("Active"), QStringLiteral("Boolean"), SeriesActive, true);
    Class(TSeriesPointer::StaticClassInfo(), persistent);
    Class(TCustomSeries::StaticClassInfo(), QStringLiteral("TChartSeries"));
    Class(TLineSeries::StaticClassInfo(), QStringLiteral("TCustomSeries"));
    Class(TPointSeries::StaticClassInfo(), QStringLiteral("TCustomSeries"));
    Class(TAreaSeries::StaticClassInfo(), QStringLiteral("TCustomSeries"));
    C = Class(TCustomBarSeries::StaticClassInfo(), QStringLiteral("TChartSeries"));
    Prop(C, QStringLiteral("Title"), QStringLiteral("String"), BarTitle, true);
    Class(TBarSeries::StaticClassInfo(), QStringLiteral("TCustomBarSeries"));
    Class(THorizBarSeries::StaticClassInfo(), QStringLiteral("TCustomBarSeries"));
    Class(TCircledSeries::StaticClassInfo(), QStringLiteral("TChartSeries"));
    Class(TPieSeries::StaticClassInfo(), QStringLiteral("TCircledSeries"));
    Class(TFastLineSeries::StaticClassInfo(), QStringLiteral("TChartSeries"));
    Class(TCustomChart::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TChart::StaticClassInfo(), QStringLiteral("TCustomChart"));
}

Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    // The type given to Self has to match the class under which the id was declared above.
    case SeriesClear: Self<TChartSeries>(Call).Clear(); break;
    case SeriesDelete: Self<TChartSeries>(Call).Delete(Call.Arg(0).AsInteger()); break;
    case SeriesCount: return Variant(Self<TChartSeries>(Call).Count());
    case SeriesAdd:
        // Arguments are taken by position, in the order of the declared signature: value, label,
        // colour. The colour arrives as an integer and is cast.
        Self<TChartSeries>(Call).Add(Call.Arg(0).AsDouble(), Call.Arg(1).AsString(), TColor(Call.Arg(2).AsInteger()));
        break;
    case SeriesActive:
        if (Call.IsSet) {
            Self<TChartSeries>(Call).Active = Call.Value().AsBoolean();
            break;
        }
        return Variant(Self<TChartSeries>(Call).Active);
    case BarTitle:
        if (Call.IsSet) {
            // Title is declared on TCustomBarSeries, so the object is taken as that class and not
            // as the general series.
            Self<TCustomBarSeries>(Call).Title = Call.Value().AsString();
            break;
        }
        return Variant(Self<TCustomBarSeries>(Call).Title);
    default: break;
    }
    // Procedures, property writes and unknown ids end here with 0; functions and property reads
    // have already returned their value.
    return Variant(0);
}

} // namespace od_ichartrtti

void RegisterChartPackRTTI()
{
    // The factory is the key for removal, so both functions must name the same template instance.
    RegisterBindingModule(mpChartPack, &CreateRTTIModule<od_ichartrtti::TFunctions>);
}

void UnRegisterChartPackRTTI()
{
    UnregisterBindingModule(&CreateRTTIModule<od_ichartrtti::TFunctions>);
}
