#pragma once
// The renderer's shared state: the layout of one drawing (panel, plot area, 3D depth, axis
// scales) and the drawing steps, split over qvxChartRender.cpp (frame, titles, legend, walls,
// axes) and qvxChartRender_series.cpp (the series kinds and their marks).
#include "qvxChartModel.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <unordered_map>
#include <vector>

class TChartSeries;
class TCustomChart;
class TCustomBarSeries;

namespace chartrender {

QColor ToQColor(TColor Color);
QFont ToQFont(const TFont &Font);
// A pen of the chart (nothing when it is switched off or clear).
QPen ToQPen(const TChartPen &Pen);
QPen ToQPen(const TChartPen &Pen, const QColor &Color);
// The shade of a side face in 3D.
QColor Darker(const QColor &Color);

// One axis as a mapping from values to chart units along the plot area's front plane.
struct TAxisScale
{
    bool Used = false;
    bool Horizontal = true;
    bool Inverted = false;
    bool Logarithmic = false;
    bool DateTime = false;
    double Min = 0;
    double Max = 1;
    double Step = 1;
    // Chart units of Min and Max (left to right, or bottom to top for a vertical axis).
    double From = 0;
    double To = 1;

    double ToPixel(double Value) const;
};

// ---- qvxChartRender_lines.cpp ----

// The vertices that draw a run of points (none of them NaN) on a device with the transform
// Device. A run with no more points than the device columns it spans is kept as it is. A denser
// one gives per column the first point, the lowest and the highest in the order they come, and
// the last: the same ink to a pixel with at most four vertices per column, so the drawing costs
// the columns, not the points. Consecutive equal vertices are dropped.
std::vector<QPointF> ColumnVertices(const QTransform &Device, const QPointF *Points, std::size_t Count);

// Strokes the polyline with the painter's pen; a long one in overlapping pieces that give the
// same stroke, joins and end caps included (the painter's pen is left as it was).
void StrokePolyline(QPainter &Painter, const QPointF *Points, int Count);

// Whether the painter's pen strokes a long line as runs of device pixels (qvxChartRender_spans.cpp):
// a wide, solid, opaque pen with bevel joins, painted aliased onto a raster device.
bool FillsStrokeAsSpans(const QPainter &Painter);
// Inks the pixels the painter's stroke of the polyline inks, filled as runs of device pixels.
void FillStrokeSpans(QPainter &Painter, const QPointF *Points, int Count);

// A polyline with gaps at NaN points, each run through ColumnVertices and StrokePolyline.
void DrawColumnPolyline(QPainter &Painter, const std::vector<QPointF> &Points);

// Lines of the same length and direction drawn with one pen, such as the grid of an axis. A dashed
// wide pen (the dotted grid at 600 dpi) makes an outline of a hundred round-capped dashes per line,
// which the painter would make and flatten anew for every line: it is made and flattened once, in
// device pixels, and moved to each line. The rasterizer fills it as it fills the painter's own outline; an edge pixel of a
// dash may come out one pixel apart where the two sums round differently.
class TParallelLines
{
public:
    // A line from From to From + Along (chart units) with the painter's pen and transform.
    TParallelLines(QPainter &Painter, const QPointF &Along);
    void Draw(const QPointF &From);

private:
    QPainter &FP;
    QPointF FAlong;
    // The outline of the line from the origin, in device pixels; empty when the painter draws
    // each line itself.
    QPainterPath FOutline;
    bool FShared = false;
};

// The device pixels pointers of a series were drawn at, each with the colour of the last one:
// a pointer at the same pixel in the same colour would paint the same pixels again.
class TPixelSet
{
public:
    explicit TPixelSet(const QTransform &Device);
    // Whether a pointer of Color at At (chart units) paints anything new; remembers it.
    bool Insert(const QPointF &At, QRgb Color);

private:
    QTransform FDevice;
    std::unordered_map<quint64, QRgb> FColors;
};

struct TLegendItem
{
    QString Text;
    QColor Color;
};

class TChartPainter
{
public:
    TChartPainter(TCustomChart &Chart, QPainter &Painter, const QRectF &Rect);
    void Draw();

private:
    // ---- qvxChartRender.cpp ----
    void DrawPanel();
    void DrawTitles();
    std::vector<TLegendItem> LegendItems() const;
    void DrawLegend();
    void ComputeScales();
    void ScaleOf(TAxisScale &Scale, const TChartAxis &Axis, bool Horizontal, bool OtherSide);
    void PlaceAxes();
    void DrawWalls();
    void DrawAxis(const TChartAxis &Axis, const TAxisScale &Scale, bool Horizontal, bool OtherSide);
    QStringList AxisLabels(const TChartAxis &Axis, const TAxisScale &Scale, std::vector<double> &Positions) const;
    QString FormatAxisValue(const TChartAxis &Axis, const TAxisScale &Scale, double Value) const;
    // Cached: the text may be copied from the chart's text images (axis labels and titles, the
    // same on every page).
    void DrawText(const QFont &Font, const QColor &Color, const QPointF &At, const QString &Text, Qt::Alignment Align,
                  int Angle = 0, bool Cached = false);

    // ---- qvxChartRender_series.cpp ----
    void DrawAllSeries();
    void DrawPies();
    void DrawPie(TChartSeries &Series, const QRectF &Area);
    void DrawLineLike(TChartSeries &Series, int Slot);
    void DrawArea(TChartSeries &Series, int Slot);
    void DrawBars(TCustomBarSeries &Series, int Slot);
    void DrawGantt(TChartSeries &Series, int Slot);
    void DrawArrows(TChartSeries &Series, int Slot);
    void DrawBubbles(TChartSeries &Series, int Slot);
    void DrawShape(TChartSeries &Series, int Slot);
    void DrawPointer(const TSeriesPointer &Pointer, const QPointF &At, const QColor &Color);
    void DrawPolyline(const std::vector<QPointF> &Points, const QPen &Pen);
    void DrawMarks(TChartSeries &Series, const std::vector<QPointF> &Anchors);
    QString MarkText(const TChartSeries &Series, int Index) const;
    // The value stacked below point Index of a bar or area series (0 without stacking).
    double StackBase(const TChartSeries &Series, int Index) const;
    double StackTotal(const TChartSeries &Series, int Index) const;
    QPointF Map(const TChartSeries &Series, double X, double Y) const;
    const TAxisScale &HorizScale(const TChartSeries &Series) const;
    const TAxisScale &VertScale(const TChartSeries &Series) const;
    // The offset of a depth fraction (0 front, 1 back) in chart units.
    QPointF Depth(double Fraction) const { return QPointF(FDX * Fraction, -FDY * Fraction); }
    void SlotRange(int Slot, double &Z0, double &Z1) const;

public:
    TCustomChart &FChart;
    QPainter &FP;
    QRectF FRect;
    QRectF FInner;
    // The front plane of the axes area.
    QRectF FPlot;
    bool F3D = false;
    double FDX = 0;
    double FDY = 0;
    // The series drawn, in order, and the depth slot of each.
    std::vector<TChartSeries *> FActive;
    std::vector<int> FSlots;
    int FSlotCount = 1;
    bool FAxes = true;
    TAxisScale FLeft, FRight, FTop, FBottom;
};

} // namespace chartrender
