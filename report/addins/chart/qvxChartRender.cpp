// The frame of a chart: panel, titles, legend, walls and axes, and the order of drawing.
#include "qvxChartRender.h"

#include "ControlTables.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "SysUtils.h"
#include "qvxChartComponent.h"
#include "qvxChartRender_p.h"
#include "qvxChartSeries.h"
#include "qvxChartTextImages.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace chartrender {

namespace {

// A mapped position never leaves this range: values far beyond the axis would otherwise give
// coordinates the rasterizer cannot handle.
constexpr double MaxOffset = 1000;

// The cast also accepts classes derived from the bar series. The answer decides the shared depth
// slot, the half category of margin and whether zero belongs to the value range.
bool IsBar(const TChartSeries &Series)
{
    return dynamic_cast<const TCustomBarSeries *>(&Series) != nullptr;
}

// The step of value labels: 1, 2 or 5 times a power of ten, at least Raw.
double NiceStep(double Raw)
{
    // Written as a negated comparison so that NaN is caught together with zero and negative
    // values; the logarithm below needs a positive finite number.
    if (!(Raw > 0) || !std::isfinite(Raw))
        return 1;
    // For Raw = 0.37 the power is 0.1, and the first multiple that is large enough is 0.5. The
    // small tolerance in the loop keeps a Raw that is a rounding error above 0.2 from jumping to
    // 0.5.
    const double power = std::pow(10.0, std::floor(std::log10(Raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (f * power >= Raw * (1 - 1e-9))
            return f * power;
    return 10 * power;
}

// Steps of date axes, in days: seconds to years.
double NiceDateStep(double Raw)
{
    static constexpr std::array<double, 19> steps = {
        1.0 / 86400, 5.0 / 86400, 15.0 / 86400, 1.0 / 1440, 5.0 / 1440, 15.0 / 1440, 1.0 / 24, 3.0 / 24, 6.0 / 24,
        12.0 / 24,   1,           2,            7,          14,         30.4375,     91.3125,   182.625,   365.25, 730.5};
    // The table is sorted upwards, so the first hit is the smallest step that suffices: a Raw of 3
    // days gives 7. Months and years are average lengths (30.4375 is 365.25 / 12), so such labels
    // need not fall on the first of a month.
    for (const double s : steps)
        if (s >= Raw)
            return s;
    // Beyond two years the step is chosen in whole years: 1000 days are about 2.74 years, NiceStep
    // makes that 5, and the result is 1826.25 days.
    return NiceStep(Raw / 365.25) * 365.25;
}

} // namespace

QColor ToQColor(TColor Color)
{
    return ColorToQColor(Color);
}

QFont ToQFont(const TFont &Font)
{
    return FontToQFont(Font);
}

QPen ToQPen(const TChartPen &Pen)
{
    return ToQPen(Pen, ToQColor(Pen.Color()));
}

QPen ToQPen(const TChartPen &Pen, const QColor &Color)
{
    // A hidden or clear pen becomes Qt::NoPen, which is what DrawAxis tests before it draws grid,
    // axis line and ticks.
    if (!Pen.Draws())
        return QPen(Qt::NoPen);
    // Qt treats a pen of width 0 as cosmetic, one device pixel at any scale; the minimum of 1 lets
    // the line scale with the painter.
    QPen pen(Color, std::max(1, Pen.Width()));
    switch (Pen.Style()) {
    case psDash: pen.setStyle(Qt::DashLine); break;
    case psDot: pen.setStyle(Qt::DotLine); break;
    case psDashDot: pen.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (Pen.EndStyle()) {
    case esSquare: pen.setCapStyle(Qt::SquareCap); break;
    case esFlat: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    // The dashes and dots of a patterned line end flat: with caps each dot would grow by the
    // pen's width, which the screen's one-pixel lines never show, so paper would print the
    // dotted grid twice as dark.
    if (pen.style() != Qt::SolidLine)
        pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QColor Darker(const QColor &Color)
{
    return Color.darker(130);
}

// Turns a value into its share t of the axis and then into a coordinate. With Min 0, Max 50, From
// 400 and To 100, the value 20 gives t = 0.4 and the position 280; on an inverted axis t becomes
// 0.6 and the position 220. From may be greater than To, as it is on vertical axes.
double TAxisScale::ToPixel(double Value) const
{
    double a = Min;
    double b = Max;
    double x = Value;
    if (Logarithmic && Min > 0 && Max > 0) {
        a = std::log10(Min);
        b = std::log10(Max);
        // Zero and negative values have no logarithm, so they are put at the Min end of the axis.
        x = Value > 0 ? std::log10(Value) : a;
    }
    // Equal limits would divide by zero; every value then lies in the middle of the axis.
    double t = b == a ? 0.5 : (x - a) / (b - a);
    if (!std::isfinite(t))
        t = 0;
    // The limit counts axis lengths, not pixels, and must come after the test for finite values,
    // since clamping does not remove NaN.
    t = std::clamp(t, -MaxOffset, MaxOffset);
    if (Inverted)
        t = 1 - t;
    return From + t * (To - From);
}

TChartPainter::TChartPainter(TCustomChart &Chart, QPainter &Painter, const QRectF &Rect)
    : FChart(Chart)
    , FP(Painter)
    , FRect(Rect)
{
    // Inactive and stored series are left out once here, and the later steps work on FActive only.
    // The order is kept, because FSlots is filled in parallel and shares its indexes.
    for (TChartSeries *series : Chart.SeriesList())
        if (series->Active && !dynamic_cast<TqvxStoredSeries *>(series))
            FActive.push_back(series);
    // A chart without active series still gets axes. Otherwise one series that uses axes is
    // enough, and DrawPies is reached only when none does.
    FAxes = FActive.empty() || std::any_of(FActive.begin(), FActive.end(), [](const TChartSeries *s) { return s->UsesAxes(); });
    F3D = Chart.View3D;
    // Bars share one depth slot; every other series has its own.
    int barSlot = -1;
    int slotCount = 0;
    // For the series line, bar, area, bar the slots are 0, 1, 2, 1 and the slot count is 3: the
    // first bar series opens the slot and later ones reuse it.
    for (TChartSeries *series : FActive) {
        if (IsBar(*series)) {
            if (barSlot < 0)
                barSlot = slotCount++;
            FSlots.push_back(barSlot);
        } else {
            FSlots.push_back(slotCount++);
        }
    }
    FSlotCount = std::max(1, slotCount);
}

// The order matters twice. DrawPanel sets FInner, titles and legend cut their space from it, and
// PlaceAxes takes the plot from what remains. ComputeScales has to run before PlaceAxes, because
// the room for labels depends on the axis limits. Whatever is painted later covers what came
// before, so the series go on top of walls and grid.
void TChartPainter::Draw()
{
    FP.save();
    FP.setRenderHint(QPainter::Antialiasing, false);
    // Intersecting keeps a clip the caller has already set on the painter; restore at the end
    // brings it back.
    FP.setClipRect(FRect, Qt::IntersectClip);
    DrawPanel();
    DrawTitles();
    DrawLegend();
    if (FAxes) {
        ComputeScales();
        PlaceAxes();
        DrawWalls();
        if (FChart.AxisVisible) {
            const auto shown = [](const TChartAxis &Axis, const TAxisScale &Own, const TAxisScale &Other) {
                return Axis.Visible && (Own.Used || !Other.Used);
            };
            // The left and bottom axes are also drawn when neither side is in use, which gives an
            // empty chart its frame. They give way when only the opposite axis has series.
            // PlaceAxes repeats this condition to reserve room, so both must stay the same.
            if (shown(*FChart.LeftAxis(), FLeft, FRight))
                DrawAxis(*FChart.LeftAxis(), FLeft, false, false);
            if (FRight.Used && FChart.RightAxis()->Visible)
                DrawAxis(*FChart.RightAxis(), FRight, false, true);
            if (shown(*FChart.BottomAxis(), FBottom, FTop))
                DrawAxis(*FChart.BottomAxis(), FBottom, true, false);
            if (FTop.Used && FChart.TopAxis()->Visible)
                DrawAxis(*FChart.TopAxis(), FTop, true, true);
        }
        DrawAllSeries();
    } else {
        DrawPies();
    }
    FChart.TextImages().EndDrawing();
    FP.restore();
}

// ---- panel, titles, legend --------------------------------------------------------------------------

void TChartPainter::DrawPanel()
{
    FP.setPen(Qt::NoPen);
    const TTeeGradient &gradient = *FChart.Gradient();
    if (gradient.Visible) {
        QLinearGradient fill;
        switch (gradient.Direction) {
        case gdTopBottom: fill = QLinearGradient(FRect.topLeft(), FRect.bottomLeft()); break;
        case gdBottomTop: fill = QLinearGradient(FRect.bottomLeft(), FRect.topLeft()); break;
        case gdLeftRight: fill = QLinearGradient(FRect.topLeft(), FRect.topRight()); break;
        case gdRightLeft: fill = QLinearGradient(FRect.topRight(), FRect.topLeft()); break;
        }
        fill.setColorAt(0, ToQColor(gradient.StartColor));
        fill.setColorAt(1, ToQColor(gradient.EndColor));
        FP.fillRect(FRect, fill);
    } else if (FChart.Color != clNone) {
        FP.fillRect(FRect, ToQColor(FChart.Color));
    }
    QRectF r = FRect;
    // Each call paints one bevel along the edges of r and then shrinks r, so the inner bevel lies
    // inside the outer one. With a width of 2 and both bevels on, r ends 4 units inside the panel.
    // Other cuts leave r alone.
    const auto bevel = [&](TBevelCut Cut) {
        if (Cut != bvRaised && Cut != bvLowered)
            return;
        const double w = std::max(1, FChart.BevelWidth);
        const QColor light = Cut == bvRaised ? QColor(Qt::white) : QColor(Qt::gray);
        const QColor dark = Cut == bvRaised ? QColor(Qt::gray) : QColor(Qt::white);
        FP.fillRect(QRectF(r.left(), r.top(), r.width(), w), light);
        FP.fillRect(QRectF(r.left(), r.top(), w, r.height()), light);
        // The dark edges are painted after the light ones and so own the corners where both meet.
        FP.fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), dark);
        FP.fillRect(QRectF(r.right() - w, r.top(), w, r.height()), dark);
        r.adjust(w, w, -w, -w);
    };
    bevel(FChart.BevelOuter);
    bevel(FChart.BevelInner);
    if (FChart.Frame()->Draws()) {
        FP.setPen(ToQPen(*FChart.Frame()));
        FP.setBrush(Qt::NoBrush);
        // The inset of half a unit puts the centre of a line of width 1 in the middle of the
        // outermost pixels, so it is not cut by the clip. The frame follows FRect, not r, and
        // therefore runs over an outer bevel.
        FP.drawRect(FRect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // First value of FInner, the area still free. Margins are counted from inside the bevels and
    // used directly as painter units. Titles and legend make the area smaller from here on.
    FInner = r.adjusted(FChart.MarginLeft, FChart.MarginTop, -FChart.MarginRight, -FChart.MarginBottom);
}

// At is the anchor, and Align says which part of the text lies on it. The offset is applied after
// translating and rotating, so turned text pivots around its anchor. For a text 40 wide,
// AlignHCenter gives x = -20 and AlignRight gives x = -40.
void TChartPainter::DrawText(const QFont &Font, const QColor &Color, const QPointF &At, const QString &Text, Qt::Alignment Align,
                             int Angle, bool Cached)
{
    if (Text.isEmpty())
        return;
    const QFontMetricsF fm(Font);
    const double w = fm.horizontalAdvance(Text);
    const double h = fm.height();
    double x = 0;
    double y = 0;
    if (Align & Qt::AlignRight)
        x = -w;
    else if (Align & Qt::AlignHCenter)
        x = -w / 2;
    if (Align & Qt::AlignBottom)
        y = -h;
    else if (Align & Qt::AlignVCenter)
        y = -h / 2;
    FP.save();
    FP.translate(At);
    // Qt turns clockwise for positive angles, while the chart's angles count the other way, hence
    // the minus sign.
    if (Angle != 0)
        FP.rotate(-Angle);
    // With Cached set, the chart's text images are tried first; if they return false the text is
    // drawn directly. Both take the baseline as position, so the ascent is added to the top edge.
    if (!Cached || !FChart.TextImages().Draw(FP, Font, Color, QPointF(x, y + fm.ascent()), Text)) {
        FP.setFont(Font);
        FP.setPen(Color);
        FP.drawText(QPointF(x, y + fm.ascent()), Text);
    }
    FP.restore();
}

void TChartPainter::DrawTitles()
{
    // Places one title and takes its height off FInner, so a later step cannot use that space.
    // Hidden or empty titles take nothing.
    const auto place = [this](const TChartTitle &Title, bool Top) {
        const QStringList lines = Title.Lines();
        if (!Title.Visible || lines.isEmpty())
            return;
        const QFont font = ToQFont(*Title.Font());
        const double h = QFontMetricsF(font).height();
        const double total = h * double(lines.size());
        const double top = Top ? FInner.top() : FInner.bottom() - total;
        const Qt::Alignment align = Title.Alignment == taLeftJustify ? Qt::AlignLeft
                                  : Title.Alignment == taRightJustify ? Qt::AlignRight
                                                                      : Qt::AlignHCenter;
        const double x = align == Qt::AlignLeft ? FInner.left() : align == Qt::AlignRight ? FInner.right() : FInner.center().x();
        if (!Title.Transparent && Title.Color != clNone)
            FP.fillRect(QRectF(FInner.left(), top, FInner.width(), total), ToQColor(Title.Color));
        for (qsizetype i = 0; i < lines.size(); ++i)
            DrawText(font, ToQColor(Title.Font()->Color()), QPointF(x, top + h * double(i)), lines[i], align | Qt::AlignTop);
        if (Title.Frame()->Draws()) {
            FP.setPen(ToQPen(*Title.Frame()));
            FP.setBrush(Qt::NoBrush);
            FP.drawRect(QRectF(FInner.left(), top, FInner.width(), total));
        }
        // The 4 units are the gap to the rest of the chart: two lines of height 15 move the top of
        // FInner down by 34.
        if (Top)
            FInner.setTop(FInner.top() + total + 4);
        else
            FInner.setBottom(FInner.bottom() - total - 4);
    };
    place(*FChart.Title(), true);
    place(*FChart.Foot(), false);
}

std::vector<TLegendItem> TChartPainter::LegendItems() const
{
    std::vector<TChartSeries *> shown;
    for (TChartSeries *series : FActive)
        if (series->ShowInLegend)
            shown.push_back(series);
    std::vector<TLegendItem> items;
    if (shown.empty())
        return items;
    TLegendStyle style = FChart.Legend()->LegendStyle;
    // Automatic style lists the points when exactly one series is shown and it either colours each
    // point or has no axes, as a pie does. In the other cases there is one entry per series.
    if (style == lsAuto)
        style = shown.size() == 1 && (shown.front()->ColorEachPoint || !shown.front()->UsesAxes()) ? lsValues : lsSeries;
    const auto seriesName = [](const TChartSeries &s) {
        return !s.Title.isEmpty() ? s.Title : !s.Name().isEmpty() ? s.Name() : s.KindDescription();
    };
    if (style == lsValues) {
        // Only the first shown series is listed here, even when the style was set by hand and the
        // chart has more.
        const TChartSeries &series = *shown.front();
        const TChartValueList &values = *series.MandatoryValueList();
        const double total = values.Total();
        for (int i = 0; i < series.Count(); ++i) {
            // Null points get no entry, so entry numbers may differ from point numbers; the colour
            // is therefore fetched with i, the point's index.
            if (series.IsNull(i))
                continue;
            const double v = values.Value(i);
            const QString value = FormatFloat(series.ValueFormat, v);
            // A value of 30 in a total of 120 is formatted as 25. A total of zero gives 0 percent
            // instead of a division by zero.
            const QString percent = FormatFloat(series.PercentFormat, total != 0 ? v * 100 / total : 0);
            QString label = series.XLabel(i);
            QString text;
            switch (FChart.Legend()->TextStyle) {
            case ltsPlain: text = label.isEmpty() ? value : label; break;
            case ltsLeftValue: text = value + QLatin1Char(' ') + label; break;
            case ltsRightValue: text = label + QLatin1Char(' ') + value; break;
            case ltsLeftPercent: text = percent + QLatin1Char(' ') + label; break;
            case ltsRightPercent: text = label + QLatin1Char(' ') + percent; break;
            case ltsXValue: text = FormatFloat(series.ValueFormat, series.NotMandatoryValueList()->Value(i)); break;
            }
            items.push_back({text.trimmed(), ToQColor(series.PointColor(i))});
        }
        return items;
    }
    for (TChartSeries *series : shown) {
        QString text = seriesName(*series);
        // The last point is read only if there is one and it is not null; otherwise the entry
        // shows the name alone.
        if (style == lsLastValues && series->Count() > 0 && !series->IsNull(series->Count() - 1))
            text = FormatFloat(series->ValueFormat, series->MandatoryValueList()->Value(series->Count() - 1)) + QLatin1Char(' ') + text;
        items.push_back({text, ToQColor(series->SeriesColor)});
    }
    return items;
}

// Measures the entries, fits them into FInner, draws the box and finally reduces FInner by the
// space used. It must run after the titles, whose space is already gone from FInner, and before
// the axes are placed.
void TChartPainter::DrawLegend()
{
    const TChartLegend &legend = *FChart.Legend();
    if (!legend.Visible)
        return;
    std::vector<TLegendItem> items = LegendItems();
    if (items.empty())
        return;
    if (legend.Inverted)
        std::reverse(items.begin(), items.end());
    const QFont font = ToQFont(*legend.Font());
    const QFontMetricsF fm(font);
    const double lineH = fm.height() + 2;
    // ColorWidth is relative to 30: at 30 the symbol is as wide as the font is high, at 60 twice
    // that, and never less than 8 units.
    const double symbol = std::max(8.0, fm.height() * legend.ColorWidth / 30.0);
    double textW = 0;
    for (const TLegendItem &item : items)
        textW = std::max(textW, fm.horizontalAdvance(item.Text));
    const double itemW = 4 + symbol + 4 + textW + 4;
    const bool vertical = legend.Alignment == laLeft || legend.Alignment == laRight;
    int columns = 1;
    int rows = int(items.size());
    if (vertical) {
        // Entries that do not fit the height are dropped from the end, but one always stays. With
        // a height of 100 and lines of 15, (100 - 4) / 15 leaves 6 rows.
        rows = std::max(1, std::min(rows, int((FInner.height() - 4) / lineH)));
        items.resize(std::size_t(rows));
    } else {
        columns = std::max(1, std::min(int(items.size()), int(FInner.width() / itemW)));
        // Rounds up to full rows: 10 entries in 4 columns need 3 rows. With MaxNumRows at 2 only 8
        // cells exist, and the last two entries are dropped.
        rows = std::min(std::max(1, legend.MaxNumRows), (int(items.size()) + columns - 1) / columns);
        items.resize(std::min(items.size(), std::size_t(rows * columns)));
    }
    const double w = vertical ? itemW : itemW * columns;
    const double h = rows * lineH + 4;
    const double shadow = legend.ShadowSize;
    QRectF box;
    switch (legend.Alignment) {
    case laRight:
        box = QRectF(FInner.right() - w - shadow, FInner.top() + FInner.height() * legend.TopPos / 100.0, w, h);
        break;
    case laLeft:
        box = QRectF(FInner.left(), FInner.top() + FInner.height() * legend.TopPos / 100.0, w, h);
        break;
    case laTop:
        box = QRectF(FInner.center().x() - w / 2, FInner.top(), w, h);
        break;
    case laBottom:
        box = QRectF(FInner.center().x() - w / 2, FInner.bottom() - h - shadow, w, h);
        break;
    }
    // A large TopPos or many rows could push the box out at the bottom. It is moved up, but not
    // above the top of FInner.
    if (box.bottom() > FInner.bottom())
        box.moveTop(std::max(FInner.top(), FInner.bottom() - h));
    if (shadow > 0)
        FP.fillRect(box.translated(shadow, shadow), ToQColor(legend.ShadowColor));
    if (legend.Color != clNone)
        FP.fillRect(box, ToQColor(legend.Color));
    if (legend.Frame()->Draws()) {
        FP.setPen(ToQPen(*legend.Frame()));
        FP.setBrush(Qt::NoBrush);
        FP.drawRect(box);
    }
    const QColor textColor = ToQColor(legend.Font()->Color());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Horizontal legends are filled column by column: with 3 rows, entry 4 (counted from 0)
        // goes to column 1, row 1.
        const int col = vertical ? 0 : int(i) / rows;
        const int row = vertical ? int(i) : int(i) % rows;
        const double x = box.left() + col * itemW + 4;
        const double y = box.top() + 2 + row * lineH;
        const QRectF mark(x, y + (lineH - fm.height()) / 2 + 1, symbol, fm.height() - 2);
        FP.setPen(QPen(Qt::black, 1));
        FP.setBrush(items[i].Color);
        FP.drawRect(mark);
        DrawText(font, textColor, QPointF(x + symbol + 4, y + 1), items[i].Text, Qt::AlignLeft | Qt::AlignTop);
    }
    // Without ResizeChart the area keeps its size, and the plot, drawn later, may run over the
    // legend.
    if (!legend.ResizeChart)
        return;
    switch (legend.Alignment) {
    case laRight: FInner.setRight(box.left() - 8); break;
    case laLeft: FInner.setLeft(box.right() + shadow + 8); break;
    case laTop: FInner.setTop(box.bottom() + 8); break;
    case laBottom: FInner.setBottom(box.top() - 8); break;
    }
}

// ---- scales ------------------------------------------------------------------------------------------

const TAxisScale &TChartPainter::HorizScale(const TChartSeries &Series) const
{
    // Returns a reference to the member itself, not a copy: AxisLabels compares addresses to find
    // out whether a series belongs to the axis in hand.
    return Series.HorizAxis == aTopAxis ? FTop : FBottom;
}

const TAxisScale &TChartPainter::VertScale(const TChartSeries &Series) const
{
    return Series.VertAxis == aRightAxis ? FRight : FLeft;
}

// Collects the range of values for each of the four axes from the active series, then lets the
// axis settings override it. It also marks the axes in use, which Draw and PlaceAxes rely on.
void TChartPainter::ComputeScales()
{
    struct TRange
    {
        double Min = 0;
        double Max = 0;
        bool Any = false;
        bool DateTime = false;
        // The first finite value replaces the zeros the range starts with, so values from 5 to 9
        // give 5 to 9 and not 0 to 9. NaN and infinity are ignored, as one of them would spoil the
        // whole axis.
        void Add(double V)
        {
            if (!std::isfinite(V))
                return;
            Min = Any ? std::min(Min, V) : V;
            Max = Any ? std::max(Max, V) : V;
            Any = true;
        }
    };
    TRange left, right, top, bottom;
    for (TChartSeries *series : FActive) {
        if (!series->UsesAxes())
            continue;
        TRange &h = series->HorizAxis == aTopAxis ? top : bottom;
        TRange &v = series->VertAxis == aRightAxis ? right : left;
        (series->HorizAxis == aTopAxis ? FTop : FBottom).Used = true;
        (series->VertAxis == aRightAxis ? FRight : FLeft).Used = true;
        // One series with dates is enough to turn a shared axis into a date axis.
        h.DateTime = h.DateTime || series->XValues()->DateTime;
        v.DateTime = v.DateTime || series->YValues()->DateTime;
        const bool bar = IsBar(*series);
        const bool horizontal = series->IsHorizontal();
        // The category axis of bars keeps half a category free on either side.
        double half = 0;
        if (bar) {
            std::vector<double> cats;
            for (int i = 0; i < series->Count(); ++i)
                cats.push_back(series->NotMandatoryValueList()->Value(i));
            // Sorting makes neighbours adjacent, so one pass finds the smallest gap; equal
            // categories are skipped. Categories 1, 2 and 4 give a spacing of 1 and a half of 0.5,
            // and the axis runs from 0.5 to 4.5. A single category counts as spacing 1.
            std::sort(cats.begin(), cats.end());
            double spacing = 0;
            for (std::size_t i = 1; i < cats.size(); ++i)
                if (cats[i] > cats[i - 1] && (spacing == 0 || cats[i] - cats[i - 1] < spacing))
                    spacing = cats[i] - cats[i - 1];
            half = (spacing > 0 ? spacing : 1) / 2;
            if (!static_cast<TCustomBarSeries *>(series)->SideMargins)
                half = 0;
        }
        // The kind is looked up once: a series may hold 100,000 points.
        const bool area = dynamic_cast<TAreaSeries *>(series) != nullptr;
        auto *const gantt = dynamic_cast<TGanttSeries *>(series);
        auto *const arrow = dynamic_cast<TArrowSeries *>(series);
        auto *const bubble = dynamic_cast<TBubbleSeries *>(series);
        for (int i = 0; i < series->Count(); ++i) {
            if (series->IsNull(i))
                continue;
            const double x = series->XValues()->Value(i);
            const double y = series->YValues()->Value(i);
            // Bars and areas reach from their stack base to base plus value, so both ends enter
            // the range rather than the bare value. Horizontal series swap the roles of the two
            // axes.
            if (bar || area) {
                const double value = series->MandatoryValueList()->Value(i);
                const double base = StackBase(*series, i);
                double lo = base;
                double hi = base + value;
                const double total = StackTotal(*series, i);
                const bool percent = (bar && static_cast<TCustomBarSeries *>(series)->MultiBar == mbStacked100)
                                     || (!bar && static_cast<TAreaSeries *>(series)->MultiArea == maStacked100);
                if (percent) {
                    // Share of the stack in percent: base 20, value 30 and total 200 give 10 to
                    // 25. An empty total gives 0 for both ends.
                    lo = total != 0 ? base * 100 / total : 0;
                    hi = total != 0 ? (base + value) * 100 / total : 0;
                }
                TRange &valueRange = horizontal ? h : v;
                TRange &catRange = horizontal ? v : h;
                valueRange.Add(lo);
                valueRange.Add(hi);
                if (bar)
                    valueRange.Add(0);
                const double cat = horizontal ? y : x;
                catRange.Add(cat - half);
                catRange.Add(cat + half);
                continue;
            }
            // A gantt bar spans from x to its end value and takes half a unit above and below its
            // row: row 3 needs 2.5 to 3.5.
            if (gantt) {
                h.Add(x);
                h.Add(gantt->EndValues()->Value(i));
                v.Add(y - 0.5);
                v.Add(y + 0.5);
                continue;
            }
            // Arrows and bubbles add their extra extent here and then go on to the plain point
            // below, so an arrow counts with both its ends. A bubble's radius is measured in axis
            // units in both directions.
            if (arrow) {
                h.Add(arrow->EndXValues()->Value(i));
                v.Add(arrow->EndYValues()->Value(i));
            } else if (bubble) {
                const double r = std::abs(bubble->RadiusValues()->Value(i));
                h.Add(x - r);
                h.Add(x + r);
                v.Add(y - r);
                v.Add(y + r);
            }
            h.Add(x);
            v.Add(y);
        }
    }
    // Works in a fixed order: range of the series or 0 to 1 if there is none, limits set by hand,
    // swapping, then widening. With Automatic off both manual limits apply, whatever the two
    // single switches say.
    const auto apply = [](TAxisScale &Scale, const TRange &Range, const TChartAxis &Axis) {
        double lo = Range.Any ? Range.Min : 0;
        double hi = Range.Any ? Range.Max : 1;
        if (!Axis.Automatic || !Axis.AutomaticMinimum)
            lo = Axis.Minimum;
        if (!Axis.Automatic || !Axis.AutomaticMaximum)
            hi = Axis.Maximum;
        if (hi < lo)
            std::swap(lo, hi);
        if (hi == lo) {
            // Equal limits are spread by a tenth: 50 becomes 45 to 55, and 0 becomes -1 to 1.
            const double pad = lo == 0 ? 1 : std::abs(lo) * 0.1;
            lo -= pad;
            hi += pad;
        }
        Scale.Min = lo;
        Scale.Max = hi;
        Scale.Inverted = Axis.Inverted;
        // Tested on the final lower limit: a logarithmic axis that reaches zero or below is drawn
        // as a linear one.
        Scale.Logarithmic = Axis.Logarithmic && lo > 0;
        Scale.DateTime = Range.DateTime;
    };
    apply(FLeft, left, *FChart.LeftAxis());
    apply(FRight, right, *FChart.RightAxis());
    apply(FTop, top, *FChart.TopAxis());
    apply(FBottom, bottom, *FChart.BottomAxis());
    FLeft.Horizontal = FRight.Horizontal = false;
}

QString TChartPainter::FormatAxisValue(const TChartAxis &Axis, const TAxisScale &Scale, double Value) const
{
    // Adding up steps can leave a tiny remainder where zero is meant: on an axis from -1 to 1, a
    // value of 5e-17 is formatted as 0.
    if (std::abs(Value) < 1e-12 * std::max(std::abs(Scale.Max), std::abs(Scale.Min)))
        Value = 0;
    try {
        if (Scale.DateTime)
            return FormatDateTime(Axis.DateTimeFormat.isEmpty() ? FormatSettings().ShortDateFormat : Axis.DateTimeFormat, Value);
        // The format is a property of the chart; if formatting raises an exception, the plain
        // number is shown and drawing goes on.
        return FormatFloat(Axis.AxisValuesFormat, Value);
    } catch (const Exception &) {
        return FloatToStr(Value);
    }
}

// Returns the texts and fills Positions with the matching axis values, index by index. It is
// called twice per axis: by PlaceAxes with a provisional length to measure the labels, and by
// DrawAxis with the final one, so the two calls may give different numbers of labels.
QStringList TChartPainter::AxisLabels(const TChartAxis &Axis, const TAxisScale &Scale, std::vector<double> &Positions) const
{
    QStringList texts;
    Positions.clear();
    if (!Axis.Labels || Axis.LabelStyle == talNone)
        return texts;
    // Point labels: the axis that carries the categories of a series with labels.
    const TChartSeries *labelled = nullptr;
    if (Axis.LabelStyle != talValue) {
        for (const TChartSeries *series : FActive) {
            if (!series->UsesAxes() || !series->HasLabels())
                continue;
            const bool mine = Scale.Horizontal ? &HorizScale(*series) == &Scale : &VertScale(*series) == &Scale;
            // A vertical axis carries labels only for horizontal bars, a horizontal one for the rest.
            if (mine && series->IsHorizontal() != Scale.Horizontal) {
                labelled = series;
                break;
            }
        }
    }
    if (labelled) {
        const TChartValueList &cats = *labelled->NotMandatoryValueList();
        // Each point gets an entry, even with an empty text: DrawAxis then still draws the tick
        // and leaves out only the label.
        for (int i = 0; i < labelled->Count(); ++i) {
            Positions.push_back(cats.Value(i));
            texts.append(labelled->XLabel(i));
        }
        return texts;
    }
    if (Scale.Logarithmic) {
        // One label per power of ten inside the limits: 5 to 2000 gives 10, 100 and 1000, while 2
        // to 8 gives none. At most 64 labels are made.
        for (double p = std::ceil(std::log10(Scale.Min)); p <= std::floor(std::log10(Scale.Max)) && texts.size() < 64; ++p) {
            Positions.push_back(std::pow(10.0, p));
            texts.append(FormatAxisValue(Axis, Scale, Positions.back()));
        }
        return texts;
    }
    const QFontMetricsF fm(ToQFont(*Axis.LabelsFont()));
    const double pixels = std::abs(Scale.To - Scale.From);
    // Labels side by side need the width of the wider end label, labels above each other only the
    // line height.
    const double extent = Scale.Horizontal
                              ? std::max(fm.horizontalAdvance(FormatAxisValue(Axis, Scale, Scale.Min)),
                                         fm.horizontalAdvance(FormatAxisValue(Axis, Scale, Scale.Max)))
                              : fm.height();
    // With 300 pixels, labels 40 wide and a separation of 10, there is room for 6. A range of 50
    // then asks for steps of at least 8.33, which NiceStep makes 10.
    const double count = std::max(1.0, std::floor(pixels / std::max(1.0, extent + Axis.LabelsSeparation)));
    const double range = Scale.Max - Scale.Min;
    double step = Scale.DateTime ? NiceDateStep(range / count) : NiceStep(range / count);
    // Increment is a lower bound: where the computed step is 10, an Increment of 25 wins and one
    // of 5 has no effect.
    step = std::max(step, Axis.Increment);
    // Guards the loop below, which would not end with a step of zero and would run far too long
    // with a tiny one; the axis then has no labels.
    if (!(step > 0) || !std::isfinite(step) || range / step > 1000)
        return texts;
    // Labels are multiples of the step, not offsets from Min: 12 to 47 with step 10 gives 20, 30
    // and 40. The tolerance at both ends keeps a limit that misses a multiple only by rounding.
    for (double v = std::ceil(Scale.Min / step - 1e-9) * step; v <= Scale.Max + step * 1e-9; v += step) {
        Positions.push_back(v);
        texts.append(FormatAxisValue(Axis, Scale, v));
    }
    return texts;
}

void TChartPainter::PlaceAxes()
{
    QRectF plot = FInner;
    if (F3D) {
        // The depth follows the shorter side: 400 by 300 at 15 percent gives 300 * 0.15 * 0.6 = 27
        // units, the same across and up.
        const double depth = std::min(plot.width(), plot.height()) * std::clamp(FChart.Chart3DPercent, 0, 100) / 100.0 * 0.6;
        FDX = depth;
        FDY = depth;
    }
    // Room for the labels and titles of the axes drawn, each on its side.
    const auto room = [this](const TChartAxis &Axis, TAxisScale &Scale, bool Horizontal) {
        if (!FChart.AxisVisible || !Axis.Visible)
            return 0.0;
        const QFont font = ToQFont(*Axis.LabelsFont());
        const QFontMetricsF fm(font);
        double labels = 0;
        if (Axis.Labels && Axis.LabelStyle != talNone) {
            // The final ends of the scale depend on the room computed here, so the full FInner
            // serves as a provisional length. The lines at the end of PlaceAxes overwrite it.
            Scale.Horizontal = Horizontal;
            Scale.From = 0;
            Scale.To = Horizontal ? FInner.width() : FInner.height();
            std::vector<double> positions;
            const QStringList texts = AxisLabels(Axis, Scale, positions);
            if (Horizontal) {
                labels = fm.height();
            } else {
                for (const QString &t : texts)
                    labels = std::max(labels, fm.horizontalAdvance(t));
            }
        }
        double title = 0;
        if (Axis.Title()->Visible && !Axis.Title()->Caption.isEmpty())
            title = QFontMetricsF(ToQFont(*Axis.Title()->Font())).height() + 4;
        // With labels 12 high, ticks of 4 and no title, a bottom axis takes 12 + 4 + 4 = 20 units.
        return labels + std::max(0, Axis.TickLength) + 4 + title;
    };
    const bool showLeft = FChart.LeftAxis()->Visible && (FLeft.Used || !FRight.Used);
    const bool showBottom = FChart.BottomAxis()->Visible && (FBottom.Used || !FTop.Used);
    if (showLeft)
        plot.setLeft(plot.left() + room(*FChart.LeftAxis(), FLeft, false));
    // Visible need not be tested here, as room returns 0 for a hidden axis.
    if (FRight.Used)
        plot.setRight(plot.right() - room(*FChart.RightAxis(), FRight, false));
    if (showBottom)
        plot.setBottom(plot.bottom() - room(*FChart.BottomAxis(), FBottom, true));
    if (FTop.Used)
        plot.setTop(plot.top() + room(*FChart.TopAxis(), FTop, true));
    // The back wall is shifted by the depth, so that much is kept free at the top and on the
    // right.
    plot.setTop(plot.top() + FDY);
    plot.setRight(plot.right() - FDX);
    // Large labels in a small chart could use up the whole area; a size of at least 1 keeps the
    // plot from turning inside out.
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    FPlot = plot;
    FBottom.Horizontal = FTop.Horizontal = true;
    FBottom.From = FTop.From = plot.left();
    FBottom.To = FTop.To = plot.right();
    // Painter coordinates grow downwards, so vertical scales run from bottom to top to put larger
    // values higher.
    FLeft.From = FRight.From = plot.bottom();
    FLeft.To = FRight.To = plot.top();
}

void TChartPainter::DrawWalls()
{
    const QPointF back = Depth(1);
    const auto fill = [this](const TChartWall &Wall, const QPolygonF &Shape, bool Side) {
        if (!Wall.Visible)
            return;
        // The automatic colour is no real colour for a wall and is replaced by white.
        QColor color = ToQColor(Wall.Color == clTeeColor ? clWhite : Wall.Color);
        if (Side && Wall.Dark3D)
            color = Darker(color);
        FP.setBrush(Wall.Transparent || Wall.Color == clNone ? QBrush(Qt::NoBrush) : QBrush(color));
        FP.setPen(ToQPen(*Wall.Pen()));
        FP.drawPolygon(Shape);
    };
    const QRectF backRect = FPlot.translated(back);
    // A flat chart, or one with the 3D walls switched off, has only the back wall.
    if (!(F3D && FChart.View3DWalls)) {
        fill(*FChart.BackWall(), QPolygonF(backRect), false);
        return;
    }
    fill(*FChart.BackWall(), QPolygonF(backRect), false);
    // Each side wall joins an edge of the plot to the same edge shifted by the depth; the last
    // argument allows Dark3D to shade it.
    fill(*FChart.LeftWall(),
         QPolygonF({FPlot.bottomLeft(), FPlot.topLeft(), FPlot.topLeft() + back, FPlot.bottomLeft() + back}), true);
    fill(*FChart.BottomWall(),
         QPolygonF({FPlot.bottomLeft(), FPlot.bottomRight(), FPlot.bottomRight() + back, FPlot.bottomLeft() + back}), true);
}

void TChartPainter::DrawAxis(const TChartAxis &Axis, const TAxisScale &Scale, bool Horizontal, bool OtherSide)
{
    const QPointF back = Depth(1);
    // Left and bottom axes stand at the front, right and top ones at the back wall.
    const QPointF shift = OtherSide ? back : QPointF();
    const QFont font = ToQFont(*Axis.LabelsFont());
    const QFontMetricsF fm(font);
    const QColor textColor = ToQColor(Axis.LabelsFont()->Color());
    std::vector<double> values;
    const QStringList texts = AxisLabels(Axis, Scale, values);
    // Makes ticks and labels point away from the plot: a bottom axis adds the tick length to y and
    // a top axis subtracts it, while a left axis subtracts it from x and a right one adds it.
    const double sign = OtherSide ? -1 : 1;
    const double edge = Horizontal ? (OtherSide ? FPlot.top() : FPlot.bottom()) + shift.y()
                                   : (OtherSide ? FPlot.right() : FPlot.left()) + shift.x();
    // Half a pixel of tolerance keeps labels at the very ends, whose positions may be off by
    // rounding.
    const double lo = std::min(Scale.From, Scale.To) - 0.5;
    const double hi = std::max(Scale.From, Scale.To) + 0.5;
    // Grid lines on the back wall (and across the floor or side wall in 3D).
    const QPen grid = ToQPen(*Axis.Grid());
    if (grid.style() != Qt::NoPen) {
        FP.setPen(grid);
        TParallelLines lines(FP, Horizontal ? QPointF(0, FPlot.top() - FPlot.bottom()) : QPointF(FPlot.width(), 0));
        // The grid's continuation across the floor or the side wall, as many lines again.
        const bool acrossWall = F3D && FChart.View3DWalls && !OtherSide;
        // The two sets differ in direction: the first runs along the back wall, this one from the
        // front edge to the wall. Each line then needs only its starting point.
        TParallelLines across(FP, back);
        for (const double v : values) {
            const double p = Scale.ToPixel(v);
            if (p < lo || p > hi)
                continue;
            const QPointF front = Horizontal ? QPointF(p, FPlot.bottom()) : QPointF(FPlot.left(), p);
            lines.Draw(front + back);
            if (acrossWall)
                across.Draw(front);
        }
    }
    const QPen axisPen = ToQPen(*Axis.Axis());
    if (axisPen.style() != Qt::NoPen) {
        FP.setPen(axisPen);
        if (Horizontal)
            FP.drawLine(QPointF(FPlot.left() + shift.x(), edge), QPointF(FPlot.right() + shift.x(), edge));
        else
            FP.drawLine(QPointF(edge, FPlot.bottom() + shift.y()), QPointF(edge, FPlot.top() + shift.y()));
    }
    const QPen ticks = ToQPen(*Axis.Ticks());
    const QPen minor = ToQPen(*Axis.MinorTicks());
    const double tick = std::max(0, Axis.TickLength);
    // Labels that would overlap the one before are left out, so every label shown is readable.
    double last = Horizontal ? -1e300 : 1e300;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double p = Scale.ToPixel(values[i]) + (Horizontal ? shift.x() : shift.y());
        if (p < lo + (Horizontal ? shift.x() : shift.y()) || p > hi + (Horizontal ? shift.x() : shift.y()))
            continue;
        if (ticks.style() != Qt::NoPen && tick > 0) {
            FP.setPen(ticks);
            if (Horizontal)
                FP.drawLine(QPointF(p, edge), QPointF(p, edge + sign * tick));
            else
                FP.drawLine(QPointF(edge, p), QPointF(edge - sign * tick, p));
        }
        // Minor ticks divide the gap to the next label: from 100 to 140 with a count of 3 they
        // stand at 110, 120 and 130. There are none after the last label or on logarithmic axes.
        if (minor.style() != Qt::NoPen && Axis.MinorTickCount > 0 && i + 1 < values.size() && !Scale.Logarithmic) {
            FP.setPen(minor);
            const double next = Scale.ToPixel(values[i + 1]) + (Horizontal ? shift.x() : shift.y());
            for (int m = 1; m <= std::min(Axis.MinorTickCount, 20); ++m) {
                const double q = p + (next - p) * m / (Axis.MinorTickCount + 1);
                if (Horizontal)
                    FP.drawLine(QPointF(q, edge), QPointF(q, edge + sign * Axis.MinorTickLength));
                else
                    FP.drawLine(QPointF(edge, q), QPointF(edge - sign * Axis.MinorTickLength, q));
            }
        }
        const QString &text = texts[qsizetype(i)];
        if (text.isEmpty())
            continue;
        if (Horizontal) {
            const double w = fm.horizontalAdvance(text);
            // last is the right edge of the latest label drawn. A label 30 wide at 100 ends at
            // 115, so the next at 125, which would start at 110, is left out; its tick has been
            // drawn already.
            if (p - w / 2 < last + 2)
                continue;
            last = p + w / 2;
            DrawText(font, textColor, QPointF(p, edge + sign * (tick + 2)), text,
                     Qt::AlignHCenter | (OtherSide ? Qt::AlignBottom : Qt::AlignTop), Axis.LabelsAngle, true);
        } else {
            const double h = fm.height();
            // The same test for vertical axes, where last is the upper edge of the latest label,
            // because y gets smaller upwards.
            if (p + h / 2 > last - 1)
                continue;
            last = p - h / 2;
            DrawText(font, textColor, QPointF(edge - sign * (tick + 2), p), text,
                     (OtherSide ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, Axis.LabelsAngle, true);
        }
    }
    const TChartAxisTitle &title = *Axis.Title();
    if (!title.Visible || title.Caption.isEmpty())
        return;
    const QFont titleFont = ToQFont(*title.Font());
    const QColor titleColor = ToQColor(title.Font()->Color());
    if (Horizontal) {
        // The title lies at the outer edge of FInner, in the strip that PlaceAxes added for it
        // beyond ticks and labels.
        const double y = OtherSide ? FInner.top() : FInner.bottom();
        DrawText(titleFont, titleColor, QPointF((FPlot.left() + FPlot.right()) / 2 + shift.x(), y), title.Caption,
                 Qt::AlignHCenter | (OtherSide ? Qt::AlignTop : Qt::AlignBottom), title.Angle, true);
    } else {
        const double x = OtherSide ? FInner.right() : FInner.left();
        const double h = QFontMetricsF(titleFont).height();
        // The text is centred on its anchor, so the anchor moves inwards by half the line height;
        // turned by 90 degrees, the title then just touches the edge of FInner.
        DrawText(titleFont, titleColor, QPointF(OtherSide ? x - h / 2 : x + h / 2, (FPlot.top() + FPlot.bottom()) / 2 + shift.y()),
                 title.Caption, Qt::AlignHCenter | Qt::AlignVCenter, title.Angle, true);
    }
}

} // namespace chartrender

void DrawChart(TCustomChart &Chart, QPainter &Painter, const QRectF &Rect)
{
    // The painter object lives for this one call, so ranges, slots and positions are computed
    // afresh at each drawing.
    chartrender::TChartPainter(Chart, Painter, Rect).Draw();
}
