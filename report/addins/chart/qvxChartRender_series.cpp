// The series of a chart: lines, points, areas, bars (side by side, stacked, 100 % stacked),
// pies, Gantt bars, arrows, bubbles and shapes, with their marks and hit areas.
#include "Exceptions.h"
#include "SysUtils.h"
#include "qvxChartComponent.h"
#include "qvxChartRender_p.h"
#include "qvxChartSeries.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace chartrender {

namespace {

// Series with more points than this keep no hit areas and show no marks: one pixel holds many
// points then, and neither a mouse nor a reader can tell them apart.
constexpr int MaxHitPoints = 20000;
// The limit also bounds the cost. MarkText sums the whole series for each mark, so a fully marked
// series of 2000 points already means some 4 million additions.
constexpr int MaxMarkedPoints = 2000;
// Below this many points a line in 3D gets its ribbon.
constexpr int MaxRibbonPoints = 2000;

// Stands for "no point here" in the vectors of anchors and vertices. A null point keeps its place
// as a NaN pair, so position i in such a vector still belongs to point i of the series.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// NaN compares unequal to everything, itself included, so the test needs isnan and not ==.
// Infinite coordinates pass as valid.
bool Valid(const QPointF &P)
{
    return !std::isnan(P.x()) && !std::isnan(P.y());
}

// Falls back to the plain number when the format raises an exception, so one bad format string in
// a chart costs its formatting and not the whole drawing.
QString Formatted(const QString &Format, double Value)
{
    try {
        return FormatFloat(Format, Value);
    } catch (const Exception &) {
        return FloatToStr(Value);
    }
}

// The kinds that stack, each with the others of its kind only.
enum TStackKind { skNone, skBar, skHorizBar, skArea };

// Stacked and 100 % stacked give the same kind and differ only in Percent, so series of both modes
// on the same axes form one stack. Percent may be null; when given it is always written, and it is
// true only together with a kind other than skNone.
TStackKind StackKind(const TChartSeries &Series, bool *Percent = nullptr)
{
    bool percent = false;
    TStackKind kind = skNone;
    // Horizontal and vertical bars are separate kinds because their values run along different
    // axes and can't be added up.
    if (auto *bar = dynamic_cast<const TCustomBarSeries *>(&Series)) {
        if (bar->MultiBar == mbStacked || bar->MultiBar == mbStacked100)
            kind = bar->IsHorizontal() ? skHorizBar : skBar;
        percent = bar->MultiBar == mbStacked100;
    } else if (auto *area = dynamic_cast<const TAreaSeries *>(&Series)) {
        if (area->MultiArea == maStacked || area->MultiArea == maStacked100)
            kind = skArea;
        percent = area->MultiArea == maStacked100;
    }
    if (Percent)
        *Percent = percent;
    return kind;
}

// Two series that don't stack also compare equal here, both being skNone. Callers therefore rule
// out skNone before they ask.
bool SameStack(const TChartSeries &A, const TChartSeries &B)
{
    return StackKind(A) == StackKind(B) && A.HorizAxis == B.HorizAxis && A.VertAxis == B.VertAxis;
}

// Series of one stack are matched by point index, not by category value. A series that is shorter
// than the others, or null at this index, adds 0 and leaves the stack above it in place.
double MandatoryAt(const TChartSeries &Series, int Index)
{
    return Index < Series.Count() && !Series.IsNull(Index) ? Series.MandatoryValueList()->Value(Index) : 0;
}

// The smallest distance between two categories of a series, in values; 1 without one.
double CategorySpacing(const TChartSeries &Series)
{
    // Works on a sorted copy, since the points may come in any order. For categories 1, 5, 3, 3
    // the sorted gaps are 2, 0 and 2: the zero gap of the duplicate is skipped, and the result is
    // 2. A series with one distinct category gives 1, which keeps the bar width above zero.
    std::vector<double> cats;
    cats.reserve(std::size_t(Series.Count()));
    for (int i = 0; i < Series.Count(); ++i)
        cats.push_back(Series.NotMandatoryValueList()->Value(i));
    std::sort(cats.begin(), cats.end());
    double spacing = 0;
    for (std::size_t i = 1; i < cats.size(); ++i)
        if (cats[i] > cats[i - 1] && (spacing == 0 || cats[i] - cats[i - 1] < spacing))
            spacing = cats[i] - cats[i - 1];
    return spacing > 0 ? spacing : 1;
}

QColor PointQColor(const TChartSeries &Series, int Index)
{
    return ToQColor(Series.PointColor(Index));
}

} // namespace

// The depth is cut into FSlotCount equal slices, counted from the front. With 4 slots, slot 1 runs
// from 0.25 to 0.5. FSlotCount must not be 0.
void TChartPainter::SlotRange(int Slot, double &Z0, double &Z1) const
{
    Z0 = double(Slot) / FSlotCount;
    Z1 = double(Slot + 1) / FSlotCount;
}

// Gives the position on the front plane only. In 3D the callers add the offset of their slot
// themselves.
QPointF TChartPainter::Map(const TChartSeries &Series, double X, double Y) const
{
    return QPointF(HorizScale(Series).ToPixel(X), VertScale(Series).ToPixel(Y));
}

// Adds up the series of the same stack that come before this one in FActive, so the drawing order
// is also the stacking order. With values 5, 3 and 4 at one index the bases are 0, 5 and 8.
double TChartPainter::StackBase(const TChartSeries &Series, int Index) const
{
    if (StackKind(Series) == skNone)
        return 0;
    double base = 0;
    for (const TChartSeries *other : FActive) {
        // The walk ends at the series itself; whatever comes after it lies on top and must not
        // count.
        if (other == &Series)
            break;
        if (SameStack(*other, Series))
            base += MandatoryAt(*other, Index);
    }
    return base;
}

// The height of the whole stack at Index, this series included. It is the divisor for 100 %
// stacking, so it has to pick its members by the same SameStack test as StackBase, or the top
// series would not end at 100.
double TChartPainter::StackTotal(const TChartSeries &Series, int Index) const
{
    if (StackKind(Series) == skNone)
        return MandatoryAt(Series, Index);
    double total = 0;
    for (const TChartSeries *other : FActive)
        if (SameStack(*other, Series))
            total += MandatoryAt(*other, Index);
    return total;
}

// Each series is drawn by the method for its kind, in FActive order, so later series paint over
// earlier ones. FSlots runs parallel to FActive. The methods for areas, Gantt bars, arrows,
// bubbles and shapes cast their argument with static_cast and rely on the type tests made here.
void TChartPainter::DrawAllSeries()
{
    FP.save();
    // The clip covers the front plane and the back plane of the 3D box, with one unit to spare so
    // that pens on the border are not cut. It is intersected with a clip already set, which the
    // restore at the end brings back.
    if (FChart.ClipPoints)
        FP.setClipRect(FPlot.united(FPlot.translated(Depth(1))).adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    for (std::size_t i = 0; i < FActive.size(); ++i) {
        TChartSeries &series = *FActive[i];
        // The drawing methods only append hit areas. Without the clear here, a second drawing
        // would leave the old ones next to the new.
        series.HitAreas().clear();
        const int slot = FSlots[i];
        // The specific kinds are tested first; a series that matches none of them goes to DrawPie
        // when it has no axes, and otherwise to the general line and point drawing. A new kind
        // that needs its own method must be tested above these last two branches.
        if (auto *bar = dynamic_cast<TCustomBarSeries *>(&series))
            DrawBars(*bar, slot);
        else if (dynamic_cast<TAreaSeries *>(&series))
            DrawArea(series, slot);
        else if (dynamic_cast<TGanttSeries *>(&series))
            DrawGantt(series, slot);
        else if (dynamic_cast<TArrowSeries *>(&series))
            DrawArrows(series, slot);
        else if (dynamic_cast<TBubbleSeries *>(&series))
            DrawBubbles(series, slot);
        else if (dynamic_cast<TChartShape *>(&series))
            DrawShape(series, slot);
        else if (!series.UsesAxes())
            DrawPie(series, FPlot);
        else
            DrawLineLike(series, slot);
    }
    FP.restore();
}

// Draws the series without axes side by side, each in an equal column of the inner area: three of
// them in a width of 300 get 100 each. Series that use axes are passed over. Unlike DrawAllSeries
// it sets no clip.
void TChartPainter::DrawPies()
{
    std::vector<TChartSeries *> pies;
    for (TChartSeries *series : FActive)
        if (!series->UsesAxes())
            pies.push_back(series);
    if (pies.empty())
        return;
    const double w = FInner.width() / double(pies.size());
    for (std::size_t i = 0; i < pies.size(); ++i) {
        pies[i]->HitAreas().clear();
        DrawPie(*pies[i], QRectF(FInner.left() + w * double(i), FInner.top(), w, FInner.height()));
    }
}

// ---- lines -------------------------------------------------------------------------------------

void TChartPainter::DrawPolyline(const std::vector<QPointF> &Points, const QPen &Pen)
{
    // An invisible pen returns before the vertices are worked out. Otherwise the pen and the
    // cleared brush stay set on the painter, so callers set their own before they draw further.
    if (Pen.style() == Qt::NoPen)
        return;
    FP.setPen(Pen);
    FP.setBrush(Qt::NoBrush);
    DrawColumnPolyline(FP, Points);
}

void TChartPainter::DrawLineLike(TChartSeries &Series, int Slot)
{
    // One vertex per point is worked out first, with NaN for nulls. The line, pointers, hit areas
    // and marks all read from that vector, and are painted in that order so that pointers cover
    // the line and marks cover both.
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    // The offset to the front of the series' slot, and from there to the slot's back. Both are
    // null points in a flat chart, so the additions below then change nothing.
    const QPointF front = F3D ? Depth(z0) : QPointF();
    const QPointF depth = F3D ? Depth(z1) - Depth(z0) : QPointF();
    const QColor color = ToQColor(Series.SeriesColor);
    auto *custom = dynamic_cast<TCustomSeries *>(&Series);
    auto *fast = dynamic_cast<TFastLineSeries *>(&Series);
    // A series that is neither of the two types has no line pen and no pointer; it gets just hit
    // areas and marks.
    const TChartPen *linePen = custom ? custom->LinePen() : fast ? fast->LinePen() : nullptr;
    const int n = Series.Count();
    std::vector<QPointF> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        points[std::size_t(i)] = Series.IsNull(i) ? QPointF(NaN, NaN)
                                                  : Map(Series, Series.XValues()->Value(i), Series.YValues()->Value(i)) + front;
    std::vector<QPointF> path;
    // Stairs go across at the old height and then up or down: from (0,0) to (10,5) the path is
    // (0,0), (10,0), (10,5). The extra corner needs both neighbours, so none is made beside a gap.
    // Corners go to path only, which keeps points free of vertices that belong to no data point.
    if (custom && custom->Stairs) {
        path.reserve(points.size() * 2);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0 && Valid(points[i]) && Valid(points[i - 1]))
                path.emplace_back(points[i].x(), points[i - 1].y());
            path.push_back(points[i]);
        }
    }
    const std::vector<QPointF> &line = path.empty() ? points : path;
    if (linePen && linePen->Draws()) {
        // The ribbon is one four-cornered face per segment, from the front of the slot to its
        // back, and it costs a polygon each. Fast lines, long series and a slot without depth go
        // without. It is painted before the line, which then shows along its front edge.
        if (F3D && !fast && n <= MaxRibbonPoints && !depth.isNull()) {
            FP.setPen(QPen(Darker(color), 1));
            FP.setBrush(custom && custom->Dark3D ? Darker(color) : color);
            for (std::size_t i = 1; i < line.size(); ++i)
                if (Valid(line[i - 1]) && Valid(line[i]))
                    FP.drawPolygon(QPolygonF({line[i - 1], line[i], line[i] + depth, line[i - 1] + depth}));
        }
        DrawPolyline(line, ToQPen(*linePen, color));
    }
    if (custom && custom->Pointer()->Visible) {
        // More points than pixels: a pointer where one of its colour already stands adds nothing.
        TPixelSet drawn(FP.deviceTransform());
        // Compares the points with the device columns of the plot area, not with chart units: a
        // width of 500 at a scale of 2 has 1000 columns, so thinning starts at 1001 points. The
        // lower bound of 1 keeps a zero or negative scale, as under a rotated or mirrored
        // transform, out of the unsigned conversion.
        const bool thin = std::size_t(n) > std::size_t(std::max(1.0, FPlot.width() * FP.deviceTransform().m11()));
        for (int i = 0; i < n; ++i) {
            const QPointF &at = points[std::size_t(i)];
            if (!Valid(at))
                continue;
            const QColor pointColor = PointQColor(Series, i);
            // Insert also remembers the pointer, so it is called only when thinning is on. A
            // different colour at a known pixel is still painted, because the later point has to
            // stay on top.
            if (!thin || drawn.Insert(at, pointColor.rgba()))
                DrawPointer(*custom->Pointer(), at, pointColor);
        }
    }
    if (n <= MaxHitPoints) {
        // The box reaches as far as the larger pointer size on each side, but at least 3 units, so
        // that small pointers can still be hit with the mouse.
        const double r = custom ? std::max({3, custom->Pointer()->HorizSize, custom->Pointer()->VertSize}) : 3;
        for (int i = 0; i < n; ++i)
            if (Valid(points[std::size_t(i)]))
                Series.HitAreas().push_back({i, QRectF(points[std::size_t(i)] - QPointF(r, r), QSizeF(2 * r, 2 * r)), {}});
    }
    DrawMarks(Series, points);
}

void TChartPainter::DrawPointer(const TSeriesPointer &Pointer, const QPointF &At, const QColor &Color)
{
    // The sizes are half extents: a HorizSize of 4 gives a pointer 8 units wide around At. A size
    // of 0 or less counts as 1.
    const double w = std::max(1, Pointer.HorizSize);
    const double h = std::max(1, Pointer.VertSize);
    const TColor own = Pointer.Brush()->Color();
    // clTeeColor in the brush means "no colour of its own", and the pointer takes the colour of
    // its point.
    FP.setBrush(Pointer.Brush()->Style() == bsClear ? QBrush(Qt::NoBrush) : QBrush(own == clTeeColor ? Color : ToQColor(own)));
    FP.setPen(ToQPen(*Pointer.Pen()));
    const QRectF box(At.x() - w, At.y() - h, 2 * w, 2 * h);
    switch (Pointer.Style) {
    case psCircle: FP.drawEllipse(box); break;
    case psTriangle: FP.drawPolygon(QPolygonF({QPointF(At.x(), box.top()), box.bottomRight(), box.bottomLeft()})); break;
    case psDownTriangle: FP.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(At.x(), box.bottom())})); break;
    // The crosses and the star consist of lines alone, so the brush can't show their colour. They
    // replace the pointer's pen with a thin pen in the point's colour.
    case psCross:
        FP.setPen(QPen(Color, 1));
        FP.drawLine(QPointF(box.left(), At.y()), QPointF(box.right(), At.y()));
        FP.drawLine(QPointF(At.x(), box.top()), QPointF(At.x(), box.bottom()));
        break;
    case psDiagCross:
        FP.setPen(QPen(Color, 1));
        FP.drawLine(box.topLeft(), box.bottomRight());
        FP.drawLine(box.bottomLeft(), box.topRight());
        break;
    case psStar:
        FP.setPen(QPen(Color, 1));
        FP.drawLine(QPointF(box.left(), At.y()), QPointF(box.right(), At.y()));
        FP.drawLine(QPointF(At.x(), box.top()), QPointF(At.x(), box.bottom()));
        FP.drawLine(box.topLeft(), box.bottomRight());
        FP.drawLine(box.bottomLeft(), box.topRight());
        break;
    case psDiamond:
        FP.drawPolygon(QPolygonF({QPointF(At.x(), box.top()), QPointF(box.right(), At.y()), QPointF(At.x(), box.bottom()),
                                  QPointF(box.left(), At.y())}));
        break;
    // The dot is one chart unit square whatever the pointer's sizes are, and it uses neither the
    // pen nor the brush set above.
    case psSmallDot: FP.fillRect(QRectF(At - QPointF(0.5, 0.5), QSizeF(1, 1)), Color); break;
    case psRectangle: FP.drawRect(box); break;
    }
}

// ---- areas and bars ------------------------------------------------------------------------------

void TChartPainter::DrawArea(TChartSeries &Series, int Slot)
{
    // Works out a top and a base vertex per point, then draws each run between nulls as a closed
    // shape, and last the line along the tops. An unstacked base is 0 held within the axis range:
    // on an axis from 10 to 50 it is 10, on one from -5 to 5 it is 0.
    auto &area = static_cast<TAreaSeries &>(Series);
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    const QPointF front = F3D ? Depth(z0) : QPointF();
    const QPointF depth = F3D ? Depth(z1) - Depth(z0) : QPointF();
    bool percent = false;
    StackKind(Series, &percent);
    const QColor color = ToQColor(Series.SeriesColor);
    const int n = Series.Count();
    std::vector<QPointF> tops(static_cast<std::size_t>(n));
    std::vector<QPointF> bases(static_cast<std::size_t>(n));
    const TAxisScale &vs = VertScale(Series);
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i)) {
            tops[std::size_t(i)] = bases[std::size_t(i)] = QPointF(NaN, NaN);
            continue;
        }
        double base = StackBase(Series, i);
        double top = base + Series.YValues()->Value(i);
        // Base and top become shares of the whole stack. With 20 below and a value of 30, the
        // total is 50, so the base is 20 * 100 / 50 = 40 and the top 100. A total of 0 has no
        // shares, and both become 0.
        if (percent) {
            const double total = StackTotal(Series, i);
            base = total != 0 ? base * 100 / total : 0;
            top = total != 0 ? top * 100 / total : 0;
        }
        // Without a stack the area reaches down to 0, or to the axis when 0 is off it.
        if (StackKind(Series) == skNone)
            base = std::clamp(0.0, vs.Min, vs.Max);
        const double x = Series.XValues()->Value(i);
        tops[std::size_t(i)] = Map(Series, x, top) + front;
        bases[std::size_t(i)] = Map(Series, x, base) + front;
    }
    FP.setPen(ToQPen(*area.AreaLinesPen(), Darker(color)));
    FP.setBrush(QBrush(color, area.AreaBrush == bsClear ? Qt::NoBrush : Qt::SolidPattern));
    // One polygon per run of points between nulls.
    for (int start = 0; start < n;) {
        if (!Valid(tops[std::size_t(start)])) {
            ++start;
            continue;
        }
        // The run includes end. With a null at index 2 of five points the runs are 0 to 1 and 3 to
        // 4; the next search starts behind the run's last point.
        int end = start;
        while (end + 1 < n && Valid(tops[std::size_t(end + 1)]))
            ++end;
        // Dense runs keep a few vertices per device column along the top and along the base.
        const std::size_t length = std::size_t(end - start + 1);
        // Top and base are reduced separately, so they may end up with different numbers of
        // vertices. The shape needs no pairs: it goes along the top and comes back along the base.
        const std::vector<QPointF> top = ColumnVertices(FP.deviceTransform(), tops.data() + start, length);
        const std::vector<QPointF> base = ColumnVertices(FP.deviceTransform(), bases.data() + start, length);
        QPolygonF shape;
        // The two spare places are for the vertices that close the outline of a dense shape
        // further down.
        shape.reserve(qsizetype(top.size() + base.size() + 2));
        for (const QPointF &p : top)
            shape << p;
        // The base is added from right to left. In the same direction as the top, the outline
        // would cross itself.
        for (auto p = base.rbegin(); p != base.rend(); ++p)
            shape << *p;
        // The upper face is made of the full points, not the reduced vertices, and is left out for
        // runs above the limit. It is painted first so that the front shape covers its lower edge;
        // the save and restore bring back the fill colour for that shape.
        if (F3D && !depth.isNull() && end - start < MaxRibbonPoints) {
            FP.save();
            FP.setBrush(Darker(color));
            for (int i = start; i < end; ++i)
                FP.drawPolygon(QPolygonF({tops[std::size_t(i)], tops[std::size_t(i + 1)], tops[std::size_t(i + 1)] + depth,
                                          tops[std::size_t(i)] + depth}));
            FP.restore();
        }
        // Equal sizes mean that nothing was thinned out, and the painter can fill and stroke the
        // shape in one call.
        if (top.size() == length && base.size() == length) {
            FP.drawPolygon(shape);
        } else {
            // The outline of a dense shape goes in pieces: filled, then stroked once round.
            const QPen outline = FP.pen();
            FP.setPen(Qt::NoPen);
            FP.drawPolygon(shape);
            FP.setPen(outline);
            // Repeating the first vertex closes the outline. Repeating the second one as well
            // carries the stroke past the starting corner, which then gets a join like the others
            // instead of two line ends.
            shape << shape.first() << shape[1];
            StrokePolyline(FP, shape.constData(), int(shape.size()));
        }
        start = end + 1;
    }
    // Drawn after all runs, so the line lies over the fills and their outlines. The NaN tops leave
    // the same gaps in it as in the area.
    DrawPolyline(tops, ToQPen(*area.LinePen(), Darker(color)));
    if (n <= MaxHitPoints)
        for (int i = 0; i < n; ++i)
            if (Valid(tops[std::size_t(i)]))
                Series.HitAreas().push_back({i, QRectF(tops[std::size_t(i)] - QPointF(3, 3), QSizeF(6, 6)), {}});
    DrawMarks(Series, tops);
}

void TChartPainter::DrawBars(TCustomBarSeries &Series, int Slot)
{
    // A bar spans its category range along one axis and base to top along the other; horizontal
    // bars swap the two axes and share the rest. The position beside other bar series is settled
    // once per series, before the loop over the points.
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    const QPointF front = F3D ? Depth(z0) : QPointF();
    const QPointF depth = F3D ? Depth(z1) - Depth(z0) : QPointF();
    const bool horizontal = Series.IsHorizontal();
    // The bar series beside this one: of the same direction and axes.
    int side = 0;
    int sides = 0;
    // Counts the bar series that share direction and axes, this one included, and notes how many
    // came before it. The order in FActive is thus the order of the bars within a category.
    for (const TChartSeries *other : FActive) {
        auto *bar = dynamic_cast<const TCustomBarSeries *>(other);
        if (!bar || bar->IsHorizontal() != horizontal || bar->HorizAxis != Series.HorizAxis || bar->VertAxis != Series.VertAxis)
            continue;
        if (bar == &Series)
            side = sides;
        ++sides;
    }
    bool percent = false;
    const bool stacked = StackKind(Series, &percent) != skNone;
    // cat is the axis the categories lie on and val the one the bar grows along, whichever of them
    // is horizontal.
    const TAxisScale &cat = horizontal ? VertScale(Series) : HorizScale(Series);
    const TAxisScale &val = horizontal ? HorizScale(Series) : VertScale(Series);
    const double spacing = CategorySpacing(Series);
    const double c0 = Series.Count() > 0 ? Series.NotMandatoryValueList()->Value(0) : 0;
    // The width of a category is measured on the axis at the first point and used for every bar.
    // An empty series measures from 0 and then draws nothing.
    const double categoryPixels = std::abs(cat.ToPixel(c0 + spacing) - cat.ToPixel(c0));
    // With 100 units per category, a BarWidthPercent of 60 and two series side by side, the group
    // is 60 wide and each bar 30. The first bar starts at -30 from the category's centre and the
    // second at 0. Stacked or lone bars take the full 60, from -30 to 30.
    const double total = categoryPixels * std::clamp(Series.BarWidthPercent, 1, 100) / 100.0;
    const bool sideBySide = Series.MultiBar == mbSide && sides > 1;
    const double width = sideBySide ? total / sides : total;
    double offset = -total / 2 + (sideBySide ? side * width : 0);
    // OffsetPercent is a share of the single bar's width, not of the category: 50 moves a bar of
    // 30 by 15.
    offset += width * Series.OffsetPercent / 100.0;
    const QPen pen = ToQPen(*Series.BarPen());
    const int n = Series.Count();
    // Null points keep their NaN anchor, by which DrawMarks passes them over.
    std::vector<QPointF> anchors(static_cast<std::size_t>(n), QPointF(NaN, NaN));
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i))
            continue;
        double base = stacked ? StackBase(Series, i) : 0;
        double top = base + Series.MandatoryValueList()->Value(i);
        if (percent) {
            const double sum = StackTotal(Series, i);
            base = sum != 0 ? base * 100 / sum : 0;
            top = sum != 0 ? top * 100 / sum : 0;
        }
        const double c = cat.ToPixel(Series.NotMandatoryValueList()->Value(i));
        const double v0 = val.ToPixel(base);
        const double v1 = val.ToPixel(top);
        // Vertical coordinates grow downwards, so the offset is subtracted for horizontal bars and
        // the first series of a group lies lowest on an upright axis. Normalizing gives negative
        // values, whose top lies on the other side of the base, a rectangle with positive sides.
        QRectF bar = horizontal ? QRectF(QPointF(v0, c - offset - width), QPointF(v1, c - offset)).normalized()
                                : QRectF(QPointF(c + offset, v1), QPointF(c + offset + width, v0)).normalized();
        bar.translate(front);
        const TColor own = Series.BarBrush()->Color();
        // The brush colour applies to the bars only when it is set, the series doesn't colour each
        // point, and the point has no colour of its own. In all other cases the point's colour
        // wins.
        const QColor color = own == clTeeColor || Series.ColorEachPoint || Series.ValueColor(i) != clTeeColor
                                 ? PointQColor(Series, i)
                                 : ToQColor(own);
        FP.setPen(pen);
        // The right and the upper side face, each joined to the same edge moved back by the slot's
        // depth. The front is painted after them, over the shared edges.
        if (F3D && !depth.isNull()) {
            const QColor shade = Series.Dark3D ? Darker(color) : color;
            FP.setBrush(shade);
            FP.drawPolygon(QPolygonF({bar.topRight(), bar.bottomRight(), bar.bottomRight() + depth, bar.topRight() + depth}));
            FP.drawPolygon(QPolygonF({bar.topLeft(), bar.topRight(), bar.topRight() + depth, bar.topLeft() + depth}));
        }
        FP.setBrush(Series.BarBrush()->Style() == bsClear ? QBrush(Qt::NoBrush) : QBrush(color));
        switch (Series.BarStyle) {
        case bsEllipse: FP.drawEllipse(bar); break;
        case bsPyramid:
            FP.drawPolygon(horizontal ? QPolygonF({bar.topLeft(), QPointF(bar.right(), bar.center().y()), bar.bottomLeft()})
                                      : QPolygonF({bar.bottomLeft(), QPointF(bar.center().x(), bar.top()), bar.bottomRight()}));
            break;
        case bsInvPyramid:
            FP.drawPolygon(horizontal ? QPolygonF({bar.topRight(), QPointF(bar.left(), bar.center().y()), bar.bottomRight()})
                                      : QPolygonF({bar.topLeft(), QPointF(bar.center().x(), bar.bottom()), bar.topRight()}));
            break;
        default: FP.drawRect(bar); break;
        }
        // The mark belongs at the end the bar grows to. In a stack that is decided against the
        // base and not against 0: a value of -5 on a base of 20 ends at 15 and counts as negative.
        const bool negative = top < base;
        anchors[std::size_t(i)] = horizontal ? QPointF(negative ? bar.left() : bar.right(), bar.center().y())
                                             : QPointF(bar.center().x(), negative ? bar.bottom() : bar.top());
        if (n <= MaxHitPoints)
            Series.HitAreas().push_back({i, bar, {}});
    }
    DrawMarks(Series, anchors);
}

// ---- pies ------------------------------------------------------------------------------------------

void TChartPainter::DrawPie(TChartSeries &Series, const QRectF &Area)
{
    // The slices are shares of the sum of absolute values, so a negative value takes up room like
    // a positive one. The method first fits the radii into Area, then lays out the slices, and
    // paints side faces, tops and marks in that order. pie and circled stay null for other series
    // types, and defaults apply.
    auto *pie = dynamic_cast<TPieSeries *>(&Series);
    auto *circled = dynamic_cast<TCircledSeries *>(&Series);
    const TChartValueList &values = *Series.MandatoryValueList();
    const int n = Series.Count();
    double total = 0;
    int biggest = -1;
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i))
            continue;
        total += std::abs(values.Value(i));
        // The strict comparison keeps the first of several equal values, so at most one slice is
        // pulled out.
        if (biggest < 0 || std::abs(values.Value(i)) > std::abs(values.Value(biggest)))
            biggest = i;
    }
    // Without a positive sum there are no shares to divide into. The isfinite test also catches
    // NaN, which the first comparison lets through.
    if (total <= 0 || !std::isfinite(total))
        return;
    const QFont font = ToQFont(*Series.Marks()->Font());
    const QFontMetricsF fm(font);
    const bool marks = Series.Marks()->Visible && n <= MaxMarkedPoints;
    // Space on all four sides for an arrow and one line of text; without marks a small margin is
    // enough.
    const double room = marks ? fm.height() + Series.Marks()->ArrowLength + 4 : 2;
    QRectF box = Area.adjusted(room, room, -room, -room);
    double rx = box.width() / 2;
    double ry = box.height() / 2;
    if (circled && circled->CustomXRadius > 0)
        rx = circled->CustomXRadius;
    if (circled && circled->CustomYRadius > 0)
        ry = circled->CustomYRadius;
    if (marks) {
        // Labels beside the pie need their width left free.
        double widest = 0;
        for (int i = 0; i < n; ++i)
            if (!Series.IsNull(i))
                widest = std::max(widest, fm.horizontalAdvance(MarkText(Series, i)));
        // The widest label has to fit on either side, since a slice may point left or right. This
        // also caps a custom radius, and long labels can't shrink the pie below a radius of 4.
        rx = std::max(4.0, std::min(rx, box.width() / 2 - widest));
    }
    if (circled && circled->Circled)
        rx = ry = std::min(rx, ry);
    // Oblique 3D: the pie seen from above at an angle, standing on its side faces.
    const bool oblique = F3D && !FChart.View3DOptions()->Orthogonal;
    double thickness = 0;
    if (oblique) {
        // The top is flattened to 0.6 of its height, and the thickness follows from the smaller
        // radius. With both radii at 100 and Chart3DPercent at 15, ry becomes 60 and the thickness
        // 9. This comes after the Circled adjustment, which would otherwise undo the flattening.
        ry *= 0.6;
        thickness = std::min(rx, ry) * std::clamp(FChart.Chart3DPercent, 0, 100) / 100.0;
    }
    if (rx <= 0 || ry <= 0)
        return;
    // Raised by half the thickness, so that the top and its side faces together are centred in the
    // box.
    const QPointF center(box.center().x(), box.center().y() - thickness / 2);
    const double explode = pie ? pie->ExplodeBiggest / 100.0 : 0;
    const QPen pen = pie ? ToQPen(*pie->PiePen()) : QPen(Qt::black, 1);
    const double rotation = circled ? circled->RotationAngle : 0;
    // A point on the ellipse around C. Angles run counter-clockwise from the right; the minus
    // turns them to the painter's downward y axis. Scale 1 lies on the rim and 0 on the centre.
    const auto at = [&](const QPointF &C, double Degrees, double Scale) {
        const double a = Degrees * M_PI / 180;
        return QPointF(C.x() + rx * Scale * std::cos(a), C.y() - ry * Scale * std::sin(a));
    };
    struct TSlice
    {
        int Index;
        double From;
        double Span;
        QPointF Center;
    };
    std::vector<TSlice> slices;
    double angle = rotation;
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i))
            continue;
        // Values 1 and 3 give a total of 4 and spans of 90 and 270 degrees. Each slice starts
        // where the one before ended, and nulls take no angle.
        const double span = std::abs(values.Value(i)) / total * 360;
        QPointF c = center;
        // The biggest slice moves along its own middle line: an ExplodeBiggest of 20 shifts its
        // centre by a fifth of the radii. Its angles don't change, so the neighbours stay where
        // they are.
        if (i == biggest && explode > 0)
            c = at(center, angle + span / 2, explode);
        slices.push_back({i, angle, span, c});
        angle += span;
    }
    // Approximates the slice by the centre and rim points about 3 degrees apart: 90 degrees take
    // 30 steps, and a sliver still gets 2. The flat pie uses it for the hit area only, the oblique
    // one also for painting.
    const auto wedge = [&](const TSlice &S) {
        QPolygonF shape;
        shape << S.Center;
        const int steps = std::max(2, int(S.Span / 3));
        for (int k = 0; k <= steps; ++k)
            shape << at(S.Center, S.From + S.Span * k / steps, 1);
        return shape;
    };
    // All side faces are painted before any top, so that no face covers the top of a neighbouring
    // slice.
    if (oblique && thickness > 0) {
        // The side faces of the near half, below the top.
        for (const TSlice &s : slices) {
            QPolygonF side;
            const int steps = std::max(2, int(s.Span / 3));
            for (int k = 0; k <= steps; ++k) {
                const double a = s.From + s.Span * k / steps;
                // A sine of 0 or less is the lower half on the screen, the side turned to the
                // viewer. A slice that lies wholly in the upper half collects no points and is
                // skipped.
                if (std::sin(a * M_PI / 180) <= 0)
                    side << at(s.Center, a, 1);
            }
            if (side.size() < 2)
                continue;
            // The rim from one end to the other, then back along the same points moved down by the
            // thickness, which makes a closed band.
            QPolygonF band = side;
            for (qsizetype k = side.size() - 1; k >= 0; --k)
                band << side[k] + QPointF(0, thickness);
            FP.setPen(pen);
            FP.setBrush(Darker(PointQColor(Series, s.Index)));
            FP.drawPolygon(band);
        }
    }
    for (const TSlice &s : slices) {
        const QPolygonF shape = wedge(s);
        FP.setPen(pen);
        FP.setBrush(PointQColor(Series, s.Index));
        if (!oblique) {
            const QRectF ellipse(s.Center.x() - rx, s.Center.y() - ry, 2 * rx, 2 * ry);
            // The painter takes angles in sixteenths of a degree, counter-clockwise from the right
            // like the angles here: a span of 90 degrees is passed as 1440.
            FP.drawPie(ellipse, int(std::lround(s.From * 16)), int(std::lround(s.Span * 16)));
        } else {
            FP.drawPolygon(shape);
        }
        // The polygon goes along with the bounding box because the boxes of neighbouring slices
        // overlap.
        if (n <= MaxHitPoints)
            Series.HitAreas().push_back({s.Index, shape.boundingRect(), shape});
    }
    if (!marks)
        return;
    const TSeriesMarks &m = *Series.Marks();
    const QColor textColor = ToQColor(m.Font()->Color());
    // The last label painted. A label that meets it is dropped together with its arrow, and the
    // comparison stays with the painted one, so a crowd of thin slices shows a mark wherever there
    // is room again.
    QRectF previous;
    for (const TSlice &s : slices) {
        const double mid = s.From + s.Span / 2;
        const QPointF edge = at(s.Center, mid, 1);
        // The arrow follows the slice's middle angle itself, not scaled by the radii, so it has
        // its full length on a flattened pie too.
        const QPointF out = at(s.Center, mid, 1) + QPointF(std::cos(mid * M_PI / 180), -std::sin(mid * M_PI / 180)) * m.ArrowLength;
        const QString text = MarkText(Series, s.Index);
        const double w = fm.horizontalAdvance(text) + 4;
        const double h = fm.height() + 2;
        // On the right half the label starts at the arrow's end, on the left half it ends there,
        // so the text always leads away from the pie.
        const bool right = std::cos(mid * M_PI / 180) >= 0;
        QRectF label(right ? out.x() : out.x() - w, out.y() - h / 2, w, h);
        if (!previous.isNull() && label.intersects(previous))
            continue;
        previous = label;
        FP.setPen(ToQPen(*m.Arrow(), Qt::black));
        FP.drawLine(edge, out);
        if (!m.Transparent)
            FP.fillRect(label, ToQColor(m.BackColor));
        if (m.Frame()->Draws()) {
            FP.setPen(ToQPen(*m.Frame()));
            FP.setBrush(Qt::NoBrush);
            FP.drawRect(label);
        }
        DrawText(font, textColor, QPointF(label.left() + 2, label.top() + 1), text, Qt::AlignLeft | Qt::AlignTop);
    }
}

// ---- Gantt, arrows, bubbles, shapes ----------------------------------------------------------------

void TChartPainter::DrawGantt(TChartSeries &Series, int Slot)
{
    // Works in two passes: the bars first, kept by index, and then the connecting lines, since a
    // task may lead to one that comes later in the series.
    auto &gantt = static_cast<TGanttSeries &>(Series);
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    const QPointF front = F3D ? Depth(z0) : QPointF();
    // Half the height of a bar; the pointer's vertical size is used like in DrawPointer.
    const double h = std::max(1, gantt.Pointer()->VertSize);
    const int n = Series.Count();
    std::vector<QRectF> bars(static_cast<std::size_t>(n));
    std::vector<QPointF> anchors(static_cast<std::size_t>(n), QPointF(NaN, NaN));
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i))
            continue;
        const QPointF a = Map(Series, gantt.StartValues()->Value(i), Series.YValues()->Value(i)) + front;
        const QPointF b = Map(Series, gantt.EndValues()->Value(i), Series.YValues()->Value(i)) + front;
        // Normalized, because an inverted axis or an end before the start would give a negative
        // width.
        const QRectF bar = QRectF(QPointF(a.x(), a.y() - h), QPointF(b.x(), b.y() + h)).normalized();
        bars[std::size_t(i)] = bar;
        FP.setPen(ToQPen(*gantt.Pointer()->Pen()));
        FP.setBrush(PointQColor(Series, i));
        FP.drawRect(bar);
        anchors[std::size_t(i)] = QPointF(bar.center().x(), bar.top());
        if (n <= MaxHitPoints)
            Series.HitAreas().push_back({i, bar, {}});
    }
    const QPen connecting = ToQPen(*gantt.ConnectingPen());
    if (connecting.style() != Qt::NoPen) {
        FP.setPen(connecting);
        for (int i = 0; i < n; ++i) {
            const double next = gantt.NextTask()->Value(i);
            // The next task is a point index stored as a number. With 3 points, 2 leads to the
            // last bar, while -1 and 3 lead nowhere. The range test is negated as a whole so that
            // NaN is refused too, and it has to come before the conversion to int.
            if (Series.IsNull(i) || !(next >= 0 && next < n) || Series.IsNull(int(next)))
                continue;
            const QRectF &from = bars[std::size_t(i)];
            const QRectF &to = bars[std::size_t(int(next))];
            FP.drawLine(QPointF(from.right(), from.center().y()), QPointF(to.left(), to.center().y()));
        }
    }
    DrawMarks(Series, anchors);
}

void TChartPainter::DrawArrows(TChartSeries &Series, int Slot)
{
    auto &arrow = static_cast<TArrowSeries &>(Series);
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    const QPointF front = F3D ? Depth(z0) : QPointF();
    // The head is twice HorizSize long and reaches VertSize to each side of the shaft, with
    // minimums that keep it visible.
    const double length = std::max(2, arrow.Pointer()->HorizSize * 2);
    const double half = std::max(1, arrow.Pointer()->VertSize);
    const int n = Series.Count();
    std::vector<QPointF> anchors(static_cast<std::size_t>(n), QPointF(NaN, NaN));
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i))
            continue;
        const QPointF a = Map(Series, Series.XValues()->Value(i), Series.YValues()->Value(i)) + front;
        const QPointF b = Map(Series, arrow.EndXValues()->Value(i), arrow.EndYValues()->Value(i)) + front;
        const QColor color = PointQColor(Series, i);
        FP.setPen(QPen(color, 1));
        FP.drawLine(a, b);
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        // An arrow whose ends coincide has no direction, and dividing by its length would give
        // NaN. It keeps its mark and hit area but gets no head.
        if (len > 0) {
            const QPointF u = d / len;
            const QPointF nrm(-u.y(), u.x());
            // The head is at most as long as the arrow: a head of 8 on an arrow of 5 shrinks to 5
            // and starts at the tail instead of behind it.
            const QPointF base = b - u * std::min(length, len);
            FP.setBrush(color);
            FP.drawPolygon(QPolygonF({b, base + nrm * half, base - nrm * half}));
        }
        anchors[std::size_t(i)] = b;
        // The margin of 3 gives level and upright arrows, whose box has no height or no width, an
        // area that can be hit.
        if (n <= MaxHitPoints)
            Series.HitAreas().push_back({i, QRectF(a, b).normalized().adjusted(-3, -3, 3, 3), {}});
    }
    DrawMarks(Series, anchors);
}

void TChartPainter::DrawBubbles(TChartSeries &Series, int Slot)
{
    auto &bubble = static_cast<TBubbleSeries &>(Series);
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    const QPointF front = F3D ? Depth(z0) : QPointF();
    const TAxisScale &hs = HorizScale(Series);
    const TAxisScale &vs = VertScale(Series);
    const int n = Series.Count();
    std::vector<QPointF> anchors(static_cast<std::size_t>(n), QPointF(NaN, NaN));
    // Bubbles are drawn smooth whatever the painter's setting is. The restore comes before the
    // marks, so that these are drawn with the setting of the rest of the chart.
    FP.save();
    FP.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < n; ++i) {
        if (Series.IsNull(i))
            continue;
        const double x = Series.XValues()->Value(i);
        const double y = Series.YValues()->Value(i);
        const double r = std::abs(bubble.RadiusValues()->Value(i));
        const QPointF c = Map(Series, x, y) + front;
        // The radius is in axis values and turned into chart units as the distance from y to y +
        // r. On a linear axis from 0 to 100 over 200 units, a radius of 10 becomes 20. Squared
        // takes this vertical radius for both directions and so gives a circle; otherwise each
        // axis scales its own.
        const double ry = std::abs(vs.ToPixel(y + r) - vs.ToPixel(y));
        const double rx = bubble.Squared ? ry : std::abs(hs.ToPixel(x + r) - hs.ToPixel(x));
        const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
        FP.setPen(ToQPen(*bubble.Pointer()->Pen()));
        FP.setBrush(PointQColor(Series, i));
        FP.drawEllipse(box);
        anchors[std::size_t(i)] = QPointF(c.x(), box.top());
        if (n <= MaxHitPoints) {
            // The outline as a polygon lets the corners of the box, which lie outside the bubble,
            // be told apart from it.
            QPainterPath path;
            path.addEllipse(box);
            Series.HitAreas().push_back({i, box, path.toFillPolygon()});
        }
    }
    FP.restore();
    DrawMarks(Series, anchors);
}

void TChartPainter::DrawShape(TChartSeries &Series, int Slot)
{
    auto &shape = static_cast<TChartShape &>(Series);
    // The shape lies between its first two points, and with either of them missing there is
    // nothing to place. The series then has no hit area.
    if (Series.Count() < 2 || Series.IsNull(0) || Series.IsNull(1))
        return;
    double z0 = 0;
    double z1 = 0;
    SlotRange(Slot, z0, z1);
    const QPointF front = F3D ? Depth(z0) : QPointF();
    const QPointF a = Map(Series, shape.Corner(0, false), shape.Corner(0, true)) + front;
    const QPointF b = Map(Series, shape.Corner(1, false), shape.Corner(1, true)) + front;
    // The rectangle has forgotten which corner came first. chasLine therefore draws from a to b,
    // as it would otherwise lose a rising or falling slope.
    const QRectF r = QRectF(a, b).normalized();
    const TColor own = shape.Brush()->Color();
    const QColor color = own == clTeeColor ? ToQColor(Series.SeriesColor) : ToQColor(own);
    FP.setPen(ToQPen(*shape.Pen()));
    FP.setBrush(shape.Transparent || shape.Brush()->Style() == bsClear ? QBrush(Qt::NoBrush) : QBrush(color));
    const QPointF c = r.center();
    switch (shape.Style) {
    case chasCircle: FP.drawEllipse(r); break;
    case chasVertLine: FP.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom())); break;
    case chasHorizLine: FP.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y())); break;
    case chasTriangle:
    case chasPyramid: FP.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), r.bottomRight(), r.bottomLeft()})); break;
    case chasInvertTriangle:
    case chasInvertPyramid: FP.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), QPointF(c.x(), r.bottom())})); break;
    case chasLine: FP.drawLine(a, b); break;
    case chasDiamond:
        FP.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()), QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())}));
        break;
    case chasCross:
        FP.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
        FP.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        break;
    case chasDiagCross:
        FP.drawLine(r.topLeft(), r.bottomRight());
        FP.drawLine(r.bottomLeft(), r.topRight());
        break;
    case chasStar:
        FP.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
        FP.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        FP.drawLine(r.topLeft(), r.bottomRight());
        FP.drawLine(r.bottomLeft(), r.topRight());
        break;
    default: FP.drawRect(r); break;
    }
    const QFont font = ToQFont(*shape.Font());
    const double h = QFontMetricsF(font).height();
    const QStringList lines = [&] {
        QStringList l;
        for (int i = 0; i < shape.Text()->Count(); ++i)
            l << shape.Text()->Strings(i);
        return l;
    }();
    const Qt::Alignment align = shape.Alignment == taLeftJustify ? Qt::AlignLeft : shape.Alignment == taRightJustify ? Qt::AlignRight
                                                                                                                    : Qt::AlignHCenter;
    // The anchor fits the alignment handed to DrawText: the left or right edge with 2 units of
    // margin, or the centre.
    const double x = align == Qt::AlignLeft ? r.left() + 2 : align == Qt::AlignRight ? r.right() - 2 : c.x();
    // The block of lines is centred as a whole: three lines of height 12 start 18 above the
    // centre.
    double y = c.y() - h * double(lines.size()) / 2;
    for (const QString &line : lines) {
        DrawText(font, ToQColor(shape.Font()->Color()), QPointF(x, y), line, align | Qt::AlignTop);
        y += h;
    }
    Series.HitAreas().push_back({0, r, {}});
}

// ---- marks ----------------------------------------------------------------------------------------

QString TChartPainter::MarkText(const TChartSeries &Series, int Index) const
{
    // Index must not be a null point; the callers check this. Percentages are shares of the sum of
    // absolute values, as in DrawPie: of the values 1 and -3 the second has 75 %.
    const TChartValueList &values = *Series.MandatoryValueList();
    const double v = values.Value(Index);
    double total = 0;
    for (int i = 0; i < Series.Count(); ++i)
        if (!Series.IsNull(i))
            total += std::abs(values.Value(i));
    const QString value = Formatted(Series.ValueFormat, v);
    const QString percent = Formatted(Series.PercentFormat, total != 0 ? std::abs(v) * 100 / total : 0);
    const QString &label = Series.XLabel(Index);
    switch (Series.Marks()->Style) {
    case smsValue: return value;
    case smsPercent: return percent;
    case smsLabel: return label.isEmpty() ? value : label;
    // The trim removes the space left over when the point has no label.
    case smsLabelPercent: return (label + QLatin1Char(' ') + percent).trimmed();
    case smsLabelValue: return (label + QLatin1Char(' ') + value).trimmed();
    case smsLegend: return label.isEmpty() ? value : label;
    case smsPercentTotal: return percent + QStringLiteral(" of ") + Formatted(Series.ValueFormat, total);
    case smsLabelPercentTotal:
        return (label + QLatin1Char(' ') + percent + QStringLiteral(" of ") + Formatted(Series.ValueFormat, total)).trimmed();
    case smsXValue: return Formatted(Series.ValueFormat, Series.NotMandatoryValueList()->Value(Index));
    }
    return value;
}

void TChartPainter::DrawMarks(TChartSeries &Series, const std::vector<QPointF> &Anchors)
{
    // Anchors holds one position per point, by index, and NaN where no mark belongs. Pies place
    // their marks themselves and don't come here.
    const TSeriesMarks &m = *Series.Marks();
    if (!m.Visible || Series.Count() > MaxMarkedPoints)
        return;
    const QFont font = ToQFont(*m.Font());
    const QFontMetricsF fm(font);
    const QColor textColor = ToQColor(m.Font()->Color());
    const QPen arrow = ToQPen(*m.Arrow(), Qt::black);
    // A mark that would cover the one before is left out.
    QRectF previous;
    for (int i = 0; i < Series.Count() && std::size_t(i) < Anchors.size(); ++i) {
        const QPointF p = Anchors[std::size_t(i)];
        if (Series.IsNull(i) || !Valid(p))
            continue;
        const QString text = MarkText(Series, i);
        if (text.isEmpty())
            continue;
        // The text gets 2 units of margin left and right and 1 above and below; DrawText at the
        // end starts inside that margin.
        const double w = fm.horizontalAdvance(text) + 4;
        const double h = fm.height() + 2;
        const QPointF tip = p - QPointF(0, m.ArrowLength);
        // The label stands centred on top of the arrow. An anchor at (100,50), an arrow of 8 and a
        // text of 20 by 12 give a label from 88 to 112 across and from 28 to 42 down.
        const QRectF label(tip.x() - w / 2, tip.y() - h, w, h);
        // Compared with the last label painted and not with the last one tried, so a dropped mark
        // doesn't push out the next. Earlier labels are not looked at.
        if (!previous.isNull() && label.intersects(previous))
            continue;
        previous = label;
        if (arrow.style() != Qt::NoPen && m.ArrowLength > 0) {
            FP.setPen(arrow);
            FP.drawLine(p, tip);
        }
        if (!m.Transparent)
            FP.fillRect(label, ToQColor(m.BackColor));
        if (m.Frame()->Draws()) {
            FP.setPen(ToQPen(*m.Frame()));
            FP.setBrush(Qt::NoBrush);
            FP.drawRect(label);
        }
        DrawText(font, textColor, QPointF(label.left() + 2, label.top() + 1), text, Qt::AlignLeft | Qt::AlignTop);
    }
}

} // namespace chartrender
