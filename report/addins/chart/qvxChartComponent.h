#pragma once
// The chart of our chart model: panel, titles, legend, walls, axes, 3D view and the ordered list
// of its series, which it owns as components and writes as the children of its stream.
#include "ColorIdents.h"
#include "Components.h"
#include "ExtCtrls.h"
#include "qvxChartModel.h"

#include <functional>
#include <memory>
#include <vector>

class TChartSeries;
struct TChartStreamKeep;
namespace chartrender {
class TTextImages;
}

class TCustomChart : public TComponent
{
public:
    explicit TCustomChart(TComponent *AOwner);
    ~TCustomChart() override;
    QVX_CLASS_INFO;

    // ---- series ----
    int SeriesCount() const { return int(FSeriesList.size()); }
    TChartSeries *Series(int Index) const { return FSeriesList[std::size_t(Index)]; }
    const std::vector<TChartSeries *> &SeriesList() const { return FSeriesList; }
    int IndexOfSeries(const TChartSeries *Series) const;
    // Appends a series (taken out of another chart first); the chart must own it or it must
    // have an owner that outlives the chart.
    void AddSeries(TChartSeries *Series);
    void RemoveSeries(TChartSeries *Series);
    // Moves the series at From to the place To.
    void MoveSeries(int From, int To);
    // Frees every series.
    void FreeAllSeries();

    // ---- the component stream ----
    void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) override;
    TComponent *GetChildOwner() override { return this; }
    TChartStreamKeep *Kept() const { return FKept.get(); }
    void SetKept(std::unique_ptr<TChartStreamKeep> Value);

    // The images of the texts the chart drew last on a raster page, drawn again from them.
    chartrender::TTextImages &TextImages();

    // ---- published ----
    TPanningMode AllowPanning = pmBoth;
    bool AllowZoom = true;
    bool AxisVisible = true;
    TBevelCut BevelInner = bvNone;
    TBevelCut BevelOuter = bvRaised;
    int BevelWidth = 1;
    int Chart3DPercent = 15;
    bool ClipPoints = true;
    TColor Color = clBtnFace;
    int Height = 0;
    int Left = 0;
    int MarginBottom = 4;
    int MarginLeft = 3;
    int MarginRight = 3;
    int MarginTop = 4;
    int MaxPointsPerPage = 0;
    bool ScaleLastPage = true;
    int Top = 0;
    bool View3D = true;
    bool View3DWalls = true;
    int Width = 0;
    TChartWall *BackWall() const { return FBackWall.get(); }
    TChartWall *BottomWall() const { return FBottomWall.get(); }
    TChartWall *LeftWall() const { return FLeftWall.get(); }
    TChartAxis *BottomAxis() const { return FBottomAxis.get(); }
    TChartAxis *DepthAxis() const { return FDepthAxis.get(); }
    TChartAxis *LeftAxis() const { return FLeftAxis.get(); }
    TChartAxis *RightAxis() const { return FRightAxis.get(); }
    TChartAxis *TopAxis() const { return FTopAxis.get(); }
    TChartTitle *Foot() const { return FFoot.get(); }
    TChartPen *Frame() const { return FFrame.get(); }
    TTeeGradient *Gradient() const { return FGradient.get(); }
    TChartLegend *Legend() const { return FLegend.get(); }
    TChartTitle *Title() const { return FTitle.get(); }
    TView3DOptions *View3DOptions() const { return FView3DOptions.get(); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    std::vector<TChartSeries *> FSeriesList;
    std::unique_ptr<TChartWall> FBackWall;
    std::unique_ptr<TChartWall> FBottomWall;
    std::unique_ptr<TChartWall> FLeftWall;
    std::unique_ptr<TChartAxis> FBottomAxis;
    std::unique_ptr<TChartAxis> FDepthAxis;
    std::unique_ptr<TChartAxis> FLeftAxis;
    std::unique_ptr<TChartAxis> FRightAxis;
    std::unique_ptr<TChartAxis> FTopAxis;
    std::unique_ptr<TChartTitle> FFoot;
    std::unique_ptr<TChartPen> FFrame;
    std::unique_ptr<TTeeGradient> FGradient;
    std::unique_ptr<TChartLegend> FLegend;
    std::unique_ptr<TChartTitle> FTitle;
    std::unique_ptr<TView3DOptions> FView3DOptions;
    std::unique_ptr<TChartStreamKeep> FKept;
    std::unique_ptr<chartrender::TTextImages> FTextImages;
};

class TChart : public TCustomChart
{
public:
    explicit TChart(TComponent *AOwner) : TCustomChart(AOwner) {}
    QVX_CLASS_INFO;
};
