/*
 * Keeps the points of chart series and describes the series classes to the property system. A
 * point is one index across parallel stores: the registered value lists, the labels and the
 * colours. The adding methods first call AppendPoint, which lengthens all of these by one, and
 * then write the real numbers over the zeros it left. Hit areas refer to points by that same
 * index, so they are dropped when points are cleared, replaced or deleted. The class infos are
 * built on first use, and their addresses identify the classes in the kind table at the end, where
 * a position is a kind number.
 */
#include "qvxChartSeries.h"

#include "TypInfo_Builder.h"
#include "qvxChartComponent.h"
#include "qvxChartStream.h"
#include "qvxUtils.h"

#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// The order the chart hands out series colours; the background is white, so white is left out.
constexpr std::array<TColor, 15> Palette = {
    0x0000FF, // red
    0x008000, // green
    0x00FFFF, // yellow
    0xFF0000, // blue
    0x808080, // grey
    0xFF00FF, // fuchsia
    0x808000, // teal
    0x800000, // navy
    0x000080, // maroon
    0x00FF00, // lime
    0x008080, // olive
    0x800080, // purple
    0xC0C0C0, // silver
    0xFFFF00, // aqua
    0x000000, // black
};

// The copy shared by the Assign overrides below. It asks only that the source be some chart
// series, not one of the same class, so a pie can be assigned to a line; anything else, null
// included, goes to the base class.
void AssignSeries(TChartSeries &Dest, const TPersistent *Source)
{
    // The call has to name TPersistent: a plain Dest.Assign would come back here with the same
    // source and never end.
    if (Source == nullptr || !Source->InheritsFrom(TChartSeries::StaticClassInfo()))
        Dest.TPersistent::Assign(Source);
    else
        AssignPublishedProperties(Dest, *Source);
}

} // namespace

// Colours repeat once the palette is used up: with 15 entries, index 15 is red again and 17 gives
// yellow (17 % 15 = 2). A negative index counts as 0; it has to be caught before the cast to an
// unsigned type, which would turn it into a huge number.
TColor ChartPaletteColor(int Index)
{
    return Palette[std::size_t(Index < 0 ? 0 : Index) % Palette.size()];
}

// ---- TChartSeries -----------------------------------------------------------------------------

TChartSeries::TChartSeries(TComponent *AOwner)
    : TComponent(AOwner)
    , FMarks(std::make_unique<TSeriesMarks>(this))
    , FXValues(std::make_unique<TChartValueList>(this, QStringLiteral("X"), loAscending))
    , FYValues(std::make_unique<TChartValueList>(this, QStringLiteral("Y")))
{
    // These are plain pointers to lists the unique_ptrs own. X and Y come first, and derived
    // classes register theirs after them. The order matters, because Points and SetPoints match
    // lists by position.
    FValueLists = {FXValues.get(), FYValues.get()};
}

// The members of derived classes are already destroyed when this runs, and a virtual call made
// from here reaches no override of theirs.
TChartSeries::~TChartSeries()
{
    EndLife();
    // The chart must not keep a pointer to a dead series. If the chart went first, Notification
    // has set FParentChart to null and there is nobody to tell.
    if (FParentChart)
        FParentChart->RemoveSeries(this);
}

// The info is a local static, made at the first call and the same object ever after. Its address
// therefore serves as the identity of the class, which ChartSeriesKindOfClass relies on.
const TClassInfo &TChartSeries::StaticClassInfo()
{
    using V = TChartSeries;
    // ColorEachPoint asks a method whether it is to be stored, where Active or HorizAxis have a
    // fixed default, because its default differs between classes: pies and bubbles set their own
    // in their constructors. The two format strings compare themselves with their usual text in
    // the same way.
    static const TClassInfo Info(
        TClassBuilder<V, TComponent>(QStringLiteral("TChartSeries"))
            .Prop(QStringLiteral("Active"), &V::Active, &V::Active)
            .Default(true)
            .Prop(QStringLiteral("ColorEachPoint"), &V::ColorEachPoint, &V::ColorEachPoint)
            .Stored(&V::IsColorEachPointStored)
            .Prop(QStringLiteral("HorizAxis"), &V::HorizAxis, &V::HorizAxis)
            .Default(aBottomAxis)
            .Prop(QStringLiteral("Marks"), &V::Marks, SubObjectSetter<&V::Marks>)
            .Prop(QStringLiteral("PercentFormat"), &V::PercentFormat, &V::PercentFormat)
            .Stored([](const V &s) { return s.PercentFormat != QLatin1String("##0.## %"); })
            .Prop(QStringLiteral("SeriesColor"), TypeInfoTColor(), &V::SeriesColor, &V::SeriesColor)
            .Prop(QStringLiteral("ShowInLegend"), &V::ShowInLegend, &V::ShowInLegend)
            .Default(true)
            .Prop(QStringLiteral("Title"), &V::Title, &V::Title)
            .Prop(QStringLiteral("ValueFormat"), &V::ValueFormat, &V::ValueFormat)
            .Stored([](const V &s) { return s.ValueFormat != QLatin1String("#,##0.###"); })
            .Prop(QStringLiteral("VertAxis"), &V::VertAxis, &V::VertAxis)
            .Default(aLeftAxis)
            .Prop(QStringLiteral("XLabelsSource"), &V::XLabelsSource, &V::XLabelsSource)
            .Prop(QStringLiteral("XValues"), &V::XValues, SubObjectSetter<&V::XValues>)
            .Prop(QStringLiteral("YValues"), &V::YValues, SubObjectSetter<&V::YValues>)
            .Take());
    return Info;
}

void TChartSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

// The parent is the chart the series is drawn in, which need not be the component that owns it.
TComponent *TChartSeries::GetParentComponent() const
{
    return FParentChart;
}

// A value that is null or not a chart is ignored and leaves the series with the parent it has;
// this is not a way to detach it. FParentChart is not set here either: joining is left to the
// chart's AddSeries.
void TChartSeries::SetParentComponent(TComponent *Value)
{
    if (auto *chart = dynamic_cast<TCustomChart *>(Value))
        chart->AddSeries(this);
}

// Forgets the chart when it is being removed, so that neither the destructor nor
// GetParentComponent uses a pointer to a chart that is gone. The component is only compared here,
// never looked into.
void TChartSeries::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FParentChart)
        FParentChart = nullptr;
}

// Takes ownership; whatever was kept before is destroyed, and a null pointer just drops it.
void TChartSeries::SetKept(std::unique_ptr<TChartStreamKeep> Value)
{
    FKept = std::move(Value);
}

// Adds one entry to every registered value list, to the labels and to the colours, so that they
// stay equally long. The caller then sets the values it knows by the index returned; a list it
// does not set keeps 0 for this point. The colour is stored as given, so turning clNone into
// clTeeColor is up to the caller.
int TChartSeries::AppendPoint(const QString &Label, TColor Color)
{
    for (TChartValueList *list : FValueLists)
        list->Values().push_back(0);
    FLabels.append(Label);
    FColors.push_back(Color);
    return Count() - 1;
}

// Adds a point that has a value but no position of its own: the position is the index. On a series
// with two points, Add(5) returns 2, and stores 5 in the mandatory list and 2 in the other one.
int TChartSeries::Add(double Value, const QString &Label, TColor Color)
{
    // clNone is the colour AddNull and AddNullXY give their points, so an ordinary point asked for
    // in clNone gets clTeeColor and is not taken for a null one.
    const int index = AppendPoint(Label, Color == clNone ? clTeeColor : Color);
    MandatoryValueList()->SetValue(index, Value);
    NotMandatoryValueList()->SetValue(index, index);
    return index;
}

// Writes to X and Y directly, whichever of the two is the mandatory list, unlike Add.
int TChartSeries::AddXY(double X, double Y, const QString &Label, TColor Color)
{
    const int index = AppendPoint(Label, Color == clNone ? clTeeColor : Color);
    FXValues->SetValue(index, X);
    FYValues->SetValue(index, Y);
    return index;
}

// A null point still takes up an index and gets its position, so the points after it do not move
// up. Its mandatory value stays the 0 from AppendPoint; the colour clNone is what tells it from a
// real zero.
int TChartSeries::AddNull(const QString &Label)
{
    const int index = AppendPoint(Label, clNone);
    NotMandatoryValueList()->SetValue(index, index);
    return index;
}

// As AddNull, but both coordinates are kept as given, so only the colour shows that the point is
// null.
int TChartSeries::AddNullXY(double X, double Y, const QString &Label)
{
    const int index = AppendPoint(Label, clNone);
    FXValues->SetValue(index, X);
    FYValues->SetValue(index, Y);
    return index;
}

// Empties the lists but leaves them registered, so points can be added again at once. The hit
// areas go too, since their indexes would name points that no longer exist.
void TChartSeries::Clear()
{
    for (TChartValueList *list : FValueLists)
        list->Values().clear();
    FLabels.clear();
    FColors.clear();
    FHitAreas.clear();
}

// The values are laid out in the order of FValueLists, without names; SetPoints reads them back by
// the same positions.
TChartSeries::TPoints TChartSeries::Points() const
{
    TPoints points{FLabels, FColors, {}};
    points.Values.reserve(FValueLists.size());
    for (const TChartValueList *list : FValueLists)
        points.Values.push_back(list->Values());
    return points;
}

// Replaces all points. The snapshot may come from a series with other value lists: four points of
// a line put into a bubble series get four radii of 0, and the other way round the radii are
// passed over. The lists that are there are taken over as they are, so labels, colours and values
// have to be equally long.
void TChartSeries::SetPoints(const TPoints &Value)
{
    FLabels = Value.Labels;
    FColors = Value.Colors;
    for (std::size_t i = 0; i < FValueLists.size(); ++i) {
        // The colours, replaced just above, give the number of points for a list the snapshot
        // lacks.
        if (i < Value.Values.size())
            FValueLists[i]->Values() = Value.Values[i];
        else
            FValueLists[i]->Values().assign(FColors.size(), 0);
    }
    FHitAreas.clear();
}

// An index out of range is ignored. Later points move down by one, but their values are not
// renumbered: of three points made by Add with positions 0, 1 and 2, deleting the middle one
// leaves 0 and 2.
void TChartSeries::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    for (TChartValueList *list : FValueLists)
        list->Values().erase(list->Values().begin() + Index);
    FLabels.removeAt(Index);
    FColors.erase(FColors.begin() + Index);
    // All areas go, not just those of the deleted point, because the indexes of later points have
    // changed.
    FHitAreas.clear();
}

// A colour of the point's own comes first. clTeeColor and clNone both mean that it has none, so a
// null point gets a colour here as well, and a caller that must tell it apart has to look at the
// stored one. Otherwise the palette or the series colour decides: with ColorEachPoint, point 16 is
// green (16 % 15 = 1). Index must be that of an existing point.
TColor TChartSeries::PointColor(int Index) const
{
    const TColor own = FColors[std::size_t(Index)];
    if (own != clTeeColor && own != clNone)
        return own;
    return ColorEachPoint ? ChartPaletteColor(Index) : SeriesColor;
}

// Goes by the actual class of the object. One that is not in the kind table, such as
// TqvxStoredSeries, is called plain "Series".
QString TChartSeries::KindDescription() const
{
    const int kind = ChartSeriesKindOfClass(ClassInfo());
    return kind >= 0 ? ChartSeriesKindDescription(kind) : QStringLiteral("Series");
}

// One non-empty label is enough; a series without points has none.
bool TChartSeries::HasLabels() const
{
    return std::any_of(FLabels.begin(), FLabels.end(), [](const QString &l) { return !l.isEmpty(); });
}

// Returns the index of the point under the position, or -1, also when there are no hit areas.
// Rectangles may be drawn backwards, hence normalized(), and are widened by half a unit on each
// side so that a flat one can be hit: one with both sides at x = 10 answers from 9.5 to 10.5.
int TChartSeries::Clicked(double X, double Y) const
{
    const QPointF at(X, Y);
    // The last drawn wins: it lies on top.
    for (auto it = FHitAreas.rbegin(); it != FHitAreas.rend(); ++it) {
        // When an area has a polygon, that alone decides. A miss goes on to the area below and
        // does not fall back on the rectangle.
        if (!it->Polygon.isEmpty()) {
            if (it->Polygon.containsPoint(at, Qt::OddEvenFill))
                return it->Index;
        } else if (it->Rect.normalized().adjusted(-0.5, -0.5, 0.5, 0.5).contains(at)) {
            return it->Index;
        }
    }
    return -1;
}

// ---- lines, points, areas -------------------------------------------------------------------

TCustomSeries::TCustomSeries(TComponent *AOwner, bool PointerVisible, bool LineVisible)
    : TChartSeries(AOwner)
    , FLinePen(std::make_unique<TChartPen>(this, clBlack, psSolid, 1, LineVisible))
    , FPointer(std::make_unique<TSeriesPointer>(this, PointerVisible))
{
}

// Defaulted here, where the classes the unique_ptrs point to are complete, as deleting them
// requires. The same goes for the other defaulted destructors below.
TCustomSeries::~TCustomSeries() = default;

const TClassInfo &TCustomSeries::StaticClassInfo()
{
    using V = TCustomSeries;
    static const TClassInfo Info(TClassBuilder<V, TChartSeries>(QStringLiteral("TCustomSeries"))
                                     .Prop(QStringLiteral("Dark3D"), &V::Dark3D, &V::Dark3D)
                                     .Default(true)
                                     .Prop(QStringLiteral("LinePen"), &V::LinePen, SubObjectSetter<&V::LinePen>)
                                     .Prop(QStringLiteral("Pointer"), &V::Pointer, SubObjectSetter<&V::Pointer>)
                                     .Prop(QStringLiteral("Stairs"), &V::Stairs, &V::Stairs)
                                     .Default(false)
                                     .Take());
    return Info;
}

void TCustomSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

// Adds no properties of its own, but still needs an info of its own: sharing the parent's would
// make lines and points the same class to the kind table.
const TClassInfo &TLineSeries::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TLineSeries, TCustomSeries>(QStringLiteral("TLineSeries")).Take());
    return Info;
}

const TClassInfo &TPointSeries::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TPointSeries, TCustomSeries>(QStringLiteral("TPointSeries")).Take());
    return Info;
}

TAreaSeries::TAreaSeries(TComponent *AOwner)
    : TCustomSeries(AOwner)
    , FAreaLinesPen(std::make_unique<TChartPen>(this))
{
}

TAreaSeries::~TAreaSeries() = default;

const TClassInfo &TAreaSeries::StaticClassInfo()
{
    using V = TAreaSeries;
    static const TClassInfo Info(TClassBuilder<V, TCustomSeries>(QStringLiteral("TAreaSeries"))
                                     .Prop(QStringLiteral("AreaBrush"), &V::AreaBrush, &V::AreaBrush)
                                     .Default(bsSolid)
                                     .Prop(QStringLiteral("AreaLinesPen"), &V::AreaLinesPen, SubObjectSetter<&V::AreaLinesPen>)
                                     .Prop(QStringLiteral("MultiArea"), &V::MultiArea, &V::MultiArea)
                                     .Default(maNone)
                                     .Take());
    return Info;
}

void TAreaSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

TFastLineSeries::TFastLineSeries(TComponent *AOwner)
    : TChartSeries(AOwner)
    , FLinePen(std::make_unique<TChartPen>(this))
{
}

TFastLineSeries::~TFastLineSeries() = default;

const TClassInfo &TFastLineSeries::StaticClassInfo()
{
    using V = TFastLineSeries;
    static const TClassInfo Info(TClassBuilder<V, TChartSeries>(QStringLiteral("TFastLineSeries"))
                                     .Prop(QStringLiteral("DrawAllPoints"), &V::DrawAllPoints, &V::DrawAllPoints)
                                     .Default(true)
                                     .Prop(QStringLiteral("LinePen"), &V::LinePen, SubObjectSetter<&V::LinePen>)
                                     .Take());
    return Info;
}

void TFastLineSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

// ---- bars -----------------------------------------------------------------------------------

TCustomBarSeries::TCustomBarSeries(TComponent *AOwner)
    : TChartSeries(AOwner)
    , FBarBrush(std::make_unique<TChartBrush>(this, clTeeColor))
    , FBarPen(std::make_unique<TChartPen>(this))
{
    // The marks belong to the base class, whose constructor has made them by now, so they can be
    // switched on here.
    Marks()->Visible = true;
}

TCustomBarSeries::~TCustomBarSeries() = default;

const TClassInfo &TCustomBarSeries::StaticClassInfo()
{
    using V = TCustomBarSeries;
    static const TClassInfo Info(TClassBuilder<V, TChartSeries>(QStringLiteral("TCustomBarSeries"))
                                     .Prop(QStringLiteral("AutoMarkPosition"), &V::AutoMarkPosition, &V::AutoMarkPosition)
                                     .Default(true)
                                     .Prop(QStringLiteral("BarBrush"), &V::BarBrush, SubObjectSetter<&V::BarBrush>)
                                     .Prop(QStringLiteral("BarPen"), &V::BarPen, SubObjectSetter<&V::BarPen>)
                                     .Prop(QStringLiteral("BarStyle"), &V::BarStyle, &V::BarStyle)
                                     .Default(bsRectangle)
                                     .Prop(QStringLiteral("BarWidthPercent"), &V::BarWidthPercent, &V::BarWidthPercent)
                                     .Default(70)
                                     .Prop(QStringLiteral("Dark3D"), &V::Dark3D, &V::Dark3D)
                                     .Default(true)
                                     .Prop(QStringLiteral("MultiBar"), &V::MultiBar, &V::MultiBar)
                                     .Default(mbSide)
                                     .Prop(QStringLiteral("OffsetPercent"), &V::OffsetPercent, &V::OffsetPercent)
                                     .Default(0)
                                     .Prop(QStringLiteral("SideMargins"), &V::SideMargins, &V::SideMargins)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TCustomBarSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

TBarSeries::TBarSeries(TComponent *AOwner)
    : TCustomBarSeries(AOwner)
{
    // Only the name of the list changes. Horizontal bars give the same name to X instead, as their
    // values run along that axis.
    YValues()->Name = QStringLiteral("Bar");
}

const TClassInfo &TBarSeries::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TBarSeries, TCustomBarSeries>(QStringLiteral("TBarSeries")).Take());
    return Info;
}

THorizBarSeries::THorizBarSeries(TComponent *AOwner)
    : TCustomBarSeries(AOwner)
{
    XValues()->Name = QStringLiteral("Bar");
}

const TClassInfo &THorizBarSeries::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<THorizBarSeries, TCustomBarSeries>(QStringLiteral("THorizBarSeries")).Take());
    return Info;
}

// ---- pies -----------------------------------------------------------------------------------

const TClassInfo &TCircledSeries::StaticClassInfo()
{
    using V = TCircledSeries;
    static const TClassInfo Info(TClassBuilder<V, TChartSeries>(QStringLiteral("TCircledSeries"))
                                     .Prop(QStringLiteral("Circled"), &V::Circled, &V::Circled)
                                     .Default(false)
                                     .Prop(QStringLiteral("CustomXRadius"), &V::CustomXRadius, &V::CustomXRadius)
                                     .Default(0)
                                     .Prop(QStringLiteral("CustomYRadius"), &V::CustomYRadius, &V::CustomYRadius)
                                     .Default(0)
                                     .Prop(QStringLiteral("RotationAngle"), &V::RotationAngle, &V::RotationAngle)
                                     .Default(0)
                                     .Take());
    return Info;
}

void TCircledSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

TPieSeries::TPieSeries(TComponent *AOwner)
    : TCircledSeries(AOwner)
    , FPiePen(std::make_unique<TChartPen>(this))
{
    // Slices without a colour of their own are meant to differ, so the default is changed for this
    // class; PointColor then takes the palette by index. The property is published through
    // IsColorEachPointStored for this reason.
    SetDefaultColorEachPoint(true);
    YValues()->Name = QStringLiteral("Pie");
    Marks()->Visible = true;
}

TPieSeries::~TPieSeries() = default;

const TClassInfo &TPieSeries::StaticClassInfo()
{
    using V = TPieSeries;
    static const TClassInfo Info(TClassBuilder<V, TCircledSeries>(QStringLiteral("TPieSeries"))
                                     .Prop(QStringLiteral("Dark3D"), &V::Dark3D, &V::Dark3D)
                                     .Default(true)
                                     .Prop(QStringLiteral("ExplodeBiggest"), &V::ExplodeBiggest, &V::ExplodeBiggest)
                                     .Default(0)
                                     .Prop(QStringLiteral("PiePen"), &V::PiePen, SubObjectSetter<&V::PiePen>)
                                     .Prop(QStringLiteral("PieValues"), &V::PieValues, SubObjectSetter<&V::PieValues>)
                                     .Stored(false)
                                     .Prop(QStringLiteral("UsePatterns"), &V::UsePatterns, &V::UsePatterns)
                                     .Default(false)
                                     .Take());
    return Info;
}

void TPieSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

// ---- Gantt, arrows, bubbles -----------------------------------------------------------------

TGanttSeries::TGanttSeries(TComponent *AOwner)
    : TPointSeries(AOwner)
    , FConnectingPen(std::make_unique<TChartPen>(this))
    , FEndValues(std::make_unique<TChartValueList>(this, QStringLiteral("End")))
    , FNextTask(std::make_unique<TChartValueList>(this, QStringLiteral("NextTask")))
{
    // The inherited X list holds the start of each bar, so only the end needs a list of its own.
    // Both are marked as dates.
    XValues()->Name = QStringLiteral("Start");
    XValues()->DateTime = true;
    FEndValues->DateTime = true;
    // AppendPoint lengthens only registered lists, so this has to happen before the first point is
    // added. End and NextTask come third and fourth, after X and Y, and points saved by position
    // depend on that order.
    AddValueList(FEndValues.get());
    AddValueList(FNextTask.get());
}

TGanttSeries::~TGanttSeries() = default;

const TClassInfo &TGanttSeries::StaticClassInfo()
{
    using V = TGanttSeries;
    static const TClassInfo Info(TClassBuilder<V, TPointSeries>(QStringLiteral("TGanttSeries"))
                                     .Prop(QStringLiteral("ConnectingPen"), &V::ConnectingPen, SubObjectSetter<&V::ConnectingPen>)
                                     .Prop(QStringLiteral("EndValues"), &V::EndValues, SubObjectSetter<&V::EndValues>)
                                     .Prop(QStringLiteral("NextTask"), &V::NextTask, SubObjectSetter<&V::NextTask>)
                                     .Prop(QStringLiteral("StartValues"), &V::StartValues, SubObjectSetter<&V::StartValues>)
                                     .Stored(false)
                                     .Take());
    return Info;
}

void TGanttSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

int TGanttSeries::AddGanttColor(double Start, double End, double Y, const QString &Label, TColor Color)
{
    const int index = AppendPoint(Label, Color == clNone ? clTeeColor : Color);
    XValues()->SetValue(index, Start);
    YValues()->SetValue(index, Y);
    FEndValues->SetValue(index, End);
    // The 0 left by AppendPoint would be the index of the first point; -1 is the index of none.
    FNextTask->SetValue(index, -1);
    return index;
}

TArrowSeries::TArrowSeries(TComponent *AOwner)
    : TPointSeries(AOwner)
    , FEndXValues(std::make_unique<TChartValueList>(this, QStringLiteral("EndX")))
    , FEndYValues(std::make_unique<TChartValueList>(this, QStringLiteral("EndY")))
{
    // Registered in the constructor so that both ends of an arrow grow together. In a snapshot of
    // the points the end's x is third and its y fourth.
    AddValueList(FEndXValues.get());
    AddValueList(FEndYValues.get());
}

TArrowSeries::~TArrowSeries() = default;

const TClassInfo &TArrowSeries::StaticClassInfo()
{
    using V = TArrowSeries;
    static const TClassInfo Info(TClassBuilder<V, TPointSeries>(QStringLiteral("TArrowSeries"))
                                     .Prop(QStringLiteral("EndXValues"), &V::EndXValues, SubObjectSetter<&V::EndXValues>)
                                     .Prop(QStringLiteral("EndYValues"), &V::EndYValues, SubObjectSetter<&V::EndYValues>)
                                     .Prop(QStringLiteral("StartXValues"), &V::StartXValues, SubObjectSetter<&V::StartXValues>)
                                     .Stored(false)
                                     .Prop(QStringLiteral("StartYValues"), &V::StartYValues, SubObjectSetter<&V::StartYValues>)
                                     .Stored(false)
                                     .Take());
    return Info;
}

// An arrow is one point, not two: the start goes to the inherited X and Y lists and the end to the
// two added ones, all under the same index.
int TArrowSeries::AddArrow(double X0, double Y0, double X1, double Y1, const QString &Label, TColor Color)
{
    const int index = AppendPoint(Label, Color == clNone ? clTeeColor : Color);
    XValues()->SetValue(index, X0);
    YValues()->SetValue(index, Y0);
    FEndXValues->SetValue(index, X1);
    FEndYValues->SetValue(index, Y1);
    return index;
}

TBubbleSeries::TBubbleSeries(TComponent *AOwner)
    : TPointSeries(AOwner)
    , FRadiusValues(std::make_unique<TChartValueList>(this, QStringLiteral("Radius")))
{
    // The pointer was made by a base constructor, so its style can be set here.
    Pointer()->Style = psCircle;
    SetDefaultColorEachPoint(true);
    // Makes the radius the third list, after X and Y, so that it grows with every point.
    AddValueList(FRadiusValues.get());
}

TBubbleSeries::~TBubbleSeries() = default;

const TClassInfo &TBubbleSeries::StaticClassInfo()
{
    using V = TBubbleSeries;
    static const TClassInfo Info(TClassBuilder<V, TPointSeries>(QStringLiteral("TBubbleSeries"))
                                     .Prop(QStringLiteral("RadiusValues"), &V::RadiusValues, SubObjectSetter<&V::RadiusValues>)
                                     .Prop(QStringLiteral("Squared"), &V::Squared, &V::Squared)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TBubbleSeries::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

// The radius is stored as given, with no check of its sign. A bubble added through AddXY instead
// would keep the radius 0 from AppendPoint.
int TBubbleSeries::AddBubble(double X, double Y, double Radius, const QString &Label, TColor Color)
{
    const int index = AppendPoint(Label, Color == clNone ? clTeeColor : Color);
    XValues()->SetValue(index, X);
    YValues()->SetValue(index, Y);
    FRadiusValues->SetValue(index, Radius);
    return index;
}

// ---- shapes ---------------------------------------------------------------------------------

TChartShape::TChartShape(TComponent *AOwner)
    : TChartSeries(AOwner)
    , FBrush(std::make_unique<TChartBrush>(this, clTeeColor))
    , FFont(std::make_unique<TTeeFont>(this))
    , FPen(std::make_unique<TChartPen>(this))
    , FText(std::make_unique<TStringList>())
{
}

TChartShape::~TChartShape() = default;

namespace {

// The corners of a shape as properties: point 0 or 1, its x or its y.
template <int Point, bool Y>
double ShapeCorner(const TChartShape &Shape)
{
    return Shape.Corner(Point, Y);
}

// Prop takes plain functions, so the corner is fixed by the template arguments: SetShapeCorner<1,
// true> is the setter of Y1. All of them end in Corner and SetCorner.
template <int Point, bool Y>
void SetShapeCorner(TChartShape &Shape, double Value)
{
    Shape.SetCorner(Point, Y, Value);
}

} // namespace

const TClassInfo &TChartShape::StaticClassInfo()
{
    using V = TChartShape;
    static const TClassInfo Info(TClassBuilder<V, TChartSeries>(QStringLiteral("TChartShape"))
                                     .Prop(QStringLiteral("Alignment"), &V::Alignment, &V::Alignment)
                                     .Default(taCenter)
                                     .Prop(QStringLiteral("Brush"), &V::Brush, SubObjectSetter<&V::Brush>)
                                     .Prop(QStringLiteral("Font"), &V::Font, SubObjectSetter<&V::Font>)
                                     .Prop(QStringLiteral("Pen"), &V::Pen, SubObjectSetter<&V::Pen>)
                                     .Prop(QStringLiteral("Style"), &V::Style, &V::Style)
                                     .Default(chasRectangle)
                                     .Prop(QStringLiteral("Text"), &V::Text, SubObjectSetter<&V::Text>)
                                     .Prop(QStringLiteral("Transparent"), &V::Transparent, &V::Transparent)
                                     .Default(false)
                                     // The corners are the points, which the chart object fills.
                                     .Prop(QStringLiteral("X0"), &ShapeCorner<0, false>, &SetShapeCorner<0, false>)
                                     .Stored(false)
                                     .Prop(QStringLiteral("X1"), &ShapeCorner<1, false>, &SetShapeCorner<1, false>)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Y0"), &ShapeCorner<0, true>, &SetShapeCorner<0, true>)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Y1"), &ShapeCorner<1, true>, &SetShapeCorner<1, true>)
                                     .Stored(false)
                                     .Take());
    return Info;
}

void TChartShape::Assign(const TPersistent *Source)
{
    AssignSeries(*this, Source);
}

// A point that is not there yet reads as 0 and is not created, so looking at a property leaves the
// shape unchanged. Only the upper bound is checked; the properties ask for points 0 and 1.
double TChartShape::Corner(int Point, bool Y) const
{
    if (Point >= Count())
        return 0;
    return (Y ? YValues() : XValues())->Value(Point);
}

// Creates the points it needs. Setting X1 to 7 on an empty shape adds two points at (0, 0) and
// then changes the second to (7, 0), so any corner may be set first.
void TChartShape::SetCorner(int Point, bool Y, double Value)
{
    while (Count() <= Point)
        AddXY(0, 0);
    (Y ? YValues() : XValues())->SetValue(Point, Value);
}

// ---- stored series and the kind table ---------------------------------------------------------

const TClassInfo &TqvxStoredSeries::StaticClassInfo()
{
    // This class is left out of the kind table: it has no kind number, and FindChartSeriesClass
    // does not find it by name.
    static const TClassInfo Info(TClassBuilder<TqvxStoredSeries, TChartSeries>(QStringLiteral("TqvxStoredSeries")).Take());
    return Info;
}

namespace {

// The order of the chart object's series kinds (csLine .. csChartShape).
const std::array<const TClassInfo *, ChartSeriesKindCount> &KindTable()
{
    // The position is the kind number and also picks the resource text, so moving an entry changes
    // what existing numbers mean. If ChartSeriesKindCount grows, an entry has to be added as well:
    // missing ones would be null, and FindChartSeriesClass uses each entry without asking. Being a
    // local static, the table is filled at the first call and does not depend on the order in
    // which globals are set up.
    static const std::array<const TClassInfo *, ChartSeriesKindCount> Table = {
        &TLineSeries::StaticClassInfo(),     &TAreaSeries::StaticClassInfo(),     &TPointSeries::StaticClassInfo(),
        &TBarSeries::StaticClassInfo(),      &THorizBarSeries::StaticClassInfo(), &TPieSeries::StaticClassInfo(),
        &TGanttSeries::StaticClassInfo(),    &TFastLineSeries::StaticClassInfo(), &TArrowSeries::StaticClassInfo(),
        &TBubbleSeries::StaticClassInfo(),   &TChartShape::StaticClassInfo(),
    };
    return Table;
}

} // namespace

// Kind 3, for instance, gives TBarSeries. A number outside the table gives null, which the caller
// has to expect.
const TClassInfo *ChartSeriesClassOfKind(int Kind)
{
    return Kind >= 0 && Kind < ChartSeriesKindCount ? KindTable()[std::size_t(Kind)] : nullptr;
}

QString ChartSeriesKindDescription(int Kind)
{
    // In the interface's language (the chart's own texts).
    return Kind >= 0 && Kind < ChartSeriesKindCount ? qvxResourceText(QStringLiteral("chKind%1").arg(Kind)) : QString();
}

// Compares addresses, so only the listed classes themselves match; a class derived from one of
// them gives -1, as does the base TChartSeries.
int ChartSeriesKindOfClass(const TClassInfo &Class)
{
    const auto &table = KindTable();
    const auto it = std::find(table.begin(), table.end(), &Class);
    return it == table.end() ? -1 : int(it - table.begin());
}

// Upper and lower case do not matter: "tbarseries" finds TBarSeries. Only classes with a kind
// number are searched, so the names of the abstract-level bases, such as TCustomSeries, give null.
const TClassInfo *FindChartSeriesClass(QStringView ClassName)
{
    for (const TClassInfo *c : KindTable())
        if (ClassName.compare(c->ClassName(), Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}
