/*
 * Builds a chart from parts it owns outright (walls, axes, titles, legend, pens) and keeps the
 * ordered list of series that other code reads by index. The list and each series' parent field
 * change together: a series entering this chart first leaves its former one, and leaving clears
 * the field. A series can also go because it is freed, and then the component notification takes
 * it out of the list. The class info publishes the plain fields and the part objects by name for
 * the property system.
 */
#include "qvxChartComponent.h"

#include "TypInfo_Builder.h"
#include "qvxChartSeries.h"
#include "qvxChartStream.h"
#include "qvxChartTextImages.h"

#include <algorithm>

// Each part receives the chart while the chart is still being built, so a part's constructor may
// keep the pointer but must not reach for parts declared after it. The first axis flag is true for
// bottom and top, the second for right and top.
TCustomChart::TCustomChart(TComponent *AOwner)
    : TComponent(AOwner)
    , FBackWall(std::make_unique<TChartWall>(this, clWhite))
    , FBottomWall(std::make_unique<TChartWall>(this, clWhite))
    , FLeftWall(std::make_unique<TChartWall>(this, clWhite))
    , FBottomAxis(std::make_unique<TChartAxis>(this, true, false))
    , FDepthAxis(std::make_unique<TChartAxis>(this, false, false))
    , FLeftAxis(std::make_unique<TChartAxis>(this, false, false))
    , FRightAxis(std::make_unique<TChartAxis>(this, false, true))
    , FTopAxis(std::make_unique<TChartAxis>(this, true, true))
    , FFoot(std::make_unique<TChartTitle>(this))
    , FFrame(std::make_unique<TChartPen>(this))
    , FGradient(std::make_unique<TTeeGradient>(this))
    , FLegend(std::make_unique<TChartLegend>(this))
    , FTitle(std::make_unique<TChartTitle>(this))
    , FView3DOptions(std::make_unique<TView3DOptions>(this))
{
    // The depth axis gets the same constructor arguments as the left one, so its hidden start has
    // to be set separately.
    FDepthAxis->Visible = false;
    // TColor holds red in the lowest byte, so 0x000080 means red 128, green 0, blue 0.
    FFoot->Font()->SetColor(0x000080); // maroon
    FFoot->Font()->SetStyle(TFontStyles{fsItalic});
}

TCustomChart::~TCustomChart()
{
    EndLife();
    // The series reach back to the list while they go: before the members do.
    FreeAllSeries();
}

// The store is made on first use and then kept for the life of the chart, so a returned reference
// stays valid until the chart is destroyed.
chartrender::TTextImages &TCustomChart::TextImages()
{
    if (!FTextImages)
        FTextImages = std::make_unique<chartrender::TTextImages>();
    return *FTextImages;
}

const TClassInfo &TCustomChart::StaticClassInfo()
{
    using V = TCustomChart;
    // Built once, on the first call. Each Default belongs to the Prop before it and repeats the
    // field's initialiser in the header. Change both together: by the VCL streaming convention a
    // value equal to its default is not written, and the reader then keeps what the constructor
    // set.
    static const TClassInfo Info(TClassBuilder<V, TComponent>(QStringLiteral("TCustomChart"))
                                     .Prop(QStringLiteral("AllowPanning"), &V::AllowPanning, &V::AllowPanning)
                                     .Default(pmBoth)
                                     .Prop(QStringLiteral("AllowZoom"), &V::AllowZoom, &V::AllowZoom)
                                     .Default(true)
                                     .Prop(QStringLiteral("AxisVisible"), &V::AxisVisible, &V::AxisVisible)
                                     .Default(true)
                                     .Prop(QStringLiteral("BackWall"), &V::BackWall, SubObjectSetter<&V::BackWall>)
                                     .Prop(QStringLiteral("BevelInner"), &V::BevelInner, &V::BevelInner)
                                     .Default(bvNone)
                                     .Prop(QStringLiteral("BevelOuter"), &V::BevelOuter, &V::BevelOuter)
                                     .Default(bvRaised)
                                     .Prop(QStringLiteral("BevelWidth"), &V::BevelWidth, &V::BevelWidth)
                                     .Default(1)
                                     .Prop(QStringLiteral("BottomAxis"), &V::BottomAxis, SubObjectSetter<&V::BottomAxis>)
                                     .Prop(QStringLiteral("BottomWall"), &V::BottomWall, SubObjectSetter<&V::BottomWall>)
                                     .Prop(QStringLiteral("Chart3DPercent"), &V::Chart3DPercent, &V::Chart3DPercent)
                                     .Default(15)
                                     .Prop(QStringLiteral("ClipPoints"), &V::ClipPoints, &V::ClipPoints)
                                     .Default(true)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::Color)
                                     .Default(clBtnFace)
                                     .Prop(QStringLiteral("DepthAxis"), &V::DepthAxis, SubObjectSetter<&V::DepthAxis>)
                                     .Prop(QStringLiteral("Foot"), &V::Foot, SubObjectSetter<&V::Foot>)
                                     .Prop(QStringLiteral("Frame"), &V::Frame, SubObjectSetter<&V::Frame>)
                                     .Prop(QStringLiteral("Gradient"), &V::Gradient, SubObjectSetter<&V::Gradient>)
                                     .Prop(QStringLiteral("Height"), &V::Height, &V::Height)
                                     .Default(0)
                                     .Prop(QStringLiteral("Left"), &V::Left, &V::Left)
                                     .Default(0)
                                     .Prop(QStringLiteral("LeftAxis"), &V::LeftAxis, SubObjectSetter<&V::LeftAxis>)
                                     .Prop(QStringLiteral("LeftWall"), &V::LeftWall, SubObjectSetter<&V::LeftWall>)
                                     .Prop(QStringLiteral("Legend"), &V::Legend, SubObjectSetter<&V::Legend>)
                                     .Prop(QStringLiteral("MarginBottom"), &V::MarginBottom, &V::MarginBottom)
                                     .Default(4)
                                     .Prop(QStringLiteral("MarginLeft"), &V::MarginLeft, &V::MarginLeft)
                                     .Default(3)
                                     .Prop(QStringLiteral("MarginRight"), &V::MarginRight, &V::MarginRight)
                                     .Default(3)
                                     .Prop(QStringLiteral("MarginTop"), &V::MarginTop, &V::MarginTop)
                                     .Default(4)
                                     .Prop(QStringLiteral("MaxPointsPerPage"), &V::MaxPointsPerPage, &V::MaxPointsPerPage)
                                     .Default(0)
                                     .Prop(QStringLiteral("RightAxis"), &V::RightAxis, SubObjectSetter<&V::RightAxis>)
                                     .Prop(QStringLiteral("ScaleLastPage"), &V::ScaleLastPage, &V::ScaleLastPage)
                                     .Default(true)
                                     .Prop(QStringLiteral("Title"), &V::Title, SubObjectSetter<&V::Title>)
                                     .Prop(QStringLiteral("Top"), &V::Top, &V::Top)
                                     .Default(0)
                                     .Prop(QStringLiteral("TopAxis"), &V::TopAxis, SubObjectSetter<&V::TopAxis>)
                                     .Prop(QStringLiteral("View3D"), &V::View3D, &V::View3D)
                                     .Default(true)
                                     .Prop(QStringLiteral("View3DOptions"), &V::View3DOptions, SubObjectSetter<&V::View3DOptions>)
                                     .Prop(QStringLiteral("View3DWalls"), &V::View3DWalls, &V::View3DWalls)
                                     .Default(true)
                                     .Prop(QStringLiteral("Width"), &V::Width, &V::Width)
                                     .Default(0)
                                     .Take());
    return Info;
}

// Adds no properties of its own; the separate entry gives the class its own name and identity,
// which registration and property hiding go by.
const TClassInfo &TChart::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TChart, TCustomChart>(QStringLiteral("TChart")).Take());
    return Info;
}

int TCustomChart::IndexOfSeries(const TChartSeries *Series) const
{
    // Compares addresses without looking into the series, so a series on its way out can still be
    // searched for. The result is -1 for nil, which AddSeries never lets into the list.
    const auto it = std::find(FSeriesList.begin(), FSeriesList.end(), Series);
    return it == FSeriesList.end() ? -1 : int(it - FSeriesList.begin());
}

void TCustomChart::AddSeries(TChartSeries *Series)
{
    // Adding nil or a series already in the list changes nothing; in particular the series keeps
    // its place.
    if (!Series || IndexOfSeries(Series) >= 0)
        return;
    // Without this step two charts would list the same series, while its parent field can name
    // just one of them.
    if (TCustomChart *other = Series->ParentChart())
        other->RemoveSeries(Series);
    FSeriesList.push_back(Series);
    Series->SetParentChartField(this);
    // A series with another owner can be freed without this chart being told. Asking for the
    // notification lets Notification drop it, so that no dangling pointer stays in the list.
    if (Series->Owner() != this)
        Series->FreeNotification(this);
}

void TCustomChart::RemoveSeries(TChartSeries *Series)
{
    // Takes the series out without freeing it. An unlisted series is ignored, so it does no harm
    // when both the series' own clean-up and the notification ask for the removal.
    const int index = IndexOfSeries(Series);
    if (index < 0)
        return;
    FSeriesList.erase(FSeriesList.begin() + index);
    Series->SetParentChartField(nullptr);
}

void TCustomChart::MoveSeries(int From, int To)
{
    const int count = SeriesCount();
    // A position outside the list, or a move onto itself, is ignored.
    if (From < 0 || From >= count || To < 0 || To >= count || From == To)
        return;
    TChartSeries *moved = FSeriesList[std::size_t(From)];
    FSeriesList.erase(FSeriesList.begin() + From);
    // To is the place in the finished list and needs no correction after the erase: moving 0 to 2
    // in A B C D leaves B C D, and inserting at 2 gives B C A D. For the last place the insert
    // position is the end of the shortened list.
    FSeriesList.insert(FSeriesList.begin() + To, moved);
}

void TCustomChart::FreeAllSeries()
{
    // Goes from the back, so nothing has to shift. The loop ends only because each turn shortens
    // the list: an owned series must remove itself while it is destroyed, and one with another
    // owner is merely detached and lives on.
    while (!FSeriesList.empty()) {
        TChartSeries *series = FSeriesList.back();
        if (series->Owner() == this) {
            delete series; // takes itself out of the list
        } else {
            FSeriesList.pop_back();
            series->SetParentChartField(nullptr);
        }
    }
}

void TCustomChart::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *)
{
    // Hands out the series in list order, whoever owns them, so the order of the children is the
    // order of the series. Proc must not add or remove series, as that would invalidate the
    // running iteration.
    for (TChartSeries *series : FSeriesList)
        Proc(series);
}

void TCustomChart::SetKept(std::unique_ptr<TChartStreamKeep> Value)
{
    // Takes ownership and frees what was kept before; a null pointer just clears it.
    FKept = std::move(Value);
}

void TCustomChart::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // The cast works only while the object is still a TChartSeries, so the notice has to arrive
    // before that class's destructor has finished. Later the cast gives null and the series would
    // stay listed.
    if (Operation == opRemove)
        if (auto *series = dynamic_cast<TChartSeries *>(AComponent))
            RemoveSeries(series);
}
