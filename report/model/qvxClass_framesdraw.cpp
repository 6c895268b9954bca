// Drawing of frames and fills, and the canvas primitives the views share with them.
//
// Straight lines are painted as pixel runs (QPainter::fillRect) rather than stroked, so that
// where ink lands does not depend on the paint engine's rasterisation of wide pens: a frame at
// scale 1 on screen, at 6.25 on a printer or into a PDF gets the pixels the rules below give.
#include "qvxClass_frames.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QPen>
#include <QPolygonF>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The platform's dash lengths of one-pixel pens, in pixels: on, off, on, off, ...
QList<qreal> framesDashPattern(TPenStyle Style)
{
    switch (Style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Pixel runs of a horizontal or vertical one-pixel line from a to b (b left out), dashed when
// the pen has a pattern. `Horizontal` says along which axis a and b run; c is the other axis.
void framesRun(QPainter *Canvas, const QPen &Pen, bool Horizontal, int c, int a, int b)
{
    if (a == b)
        return;
    const int step = b > a ? 1 : -1;
    auto put = [&](int from, int count) {
        // count pixels starting at from, going in the direction of step
        const int lo = step > 0 ? from : from - count + 1;
        if (Horizontal)
            Canvas->fillRect(lo, c, count, 1, Pen.color());
        else
            Canvas->fillRect(c, lo, 1, count, Pen.color());
    };
    const int length = std::abs(b - a);
    if (Pen.style() == Qt::SolidLine) {
        put(a, length);
        return;
    }
    const QList<qreal> pattern = Pen.dashPattern();
    if (pattern.isEmpty()) {
        put(a, length);
        return;
    }
    // The pattern's lengths follow the drawing's scale and may be fractions of a pixel: each
    // segment ends where the pattern's running length, rounded, says, so the dashes keep their
    // length along the whole line.
    qreal total = 0;
    int pos = 0;
    for (int k = 0; pos < length; ++k) {
        total += pattern.at(k % pattern.size());
        const int end = std::max(pos + 1, int(std::lround(total)));
        if (k % 2 == 0)
            put(a + step * pos, std::min(end, length) - pos);
        pos = end;
    }
}

// A filled band across a side: `c` the side's position across, `w` its width (w div 2 pixels
// before c), `lo`..`hi` inclusive along it.
void framesBand(QPainter *Canvas, const QColor &Color, bool Horizontal, int c, int w, int lo, int hi)
{
    if (hi < lo)
        std::swap(lo, hi);
    const int across = c - w / 2;
    if (Horizontal)
        Canvas->fillRect(lo, across, hi - lo + 1, w, Color);
    else
        Canvas->fillRect(across, lo, w, hi - lo + 1, Color);
}

// A solid line of width w from a to b along the axis at c. One pixel wide it is a one-pixel line
// (its last point left out unless Caps); wider it extends beyond both ends as a square-capped
// pen does: w div 2 before a, (w - 1) div 2 after b.
void framesSolidLine(QPainter *Canvas, const QColor &Color, bool Horizontal, int c, int a, int b, int w, bool Caps)
{
    if (w <= 1 && !Caps) {
        QPen pen(Color);
        framesRun(Canvas, pen, Horizontal, c, a, b);
        return;
    }
    w = std::max(w, 1);
    const int lo = std::min(a, b) - w / 2;
    const int hi = std::max(a, b) + (w - 1) / 2;
    framesBand(Canvas, Color, Horizontal, c, w, lo, hi);
}

// Round dots or squares of w pixels every 2w pixels (single pixels every other pixel for
// w < 2), laid from a toward b, across from c - w div 2. The dots are one path filled once,
// each a figure of exactly its cell: the paint engine's own ellipse of an integer rectangle
// leaves out a row of pixels when it is not antialiased.
void framesDots(QPainter *Canvas, const QColor &Color, bool Horizontal, int c, int a, int b, int w, bool Round)
{
    const int cell = std::max(w, 1);
    const int origin = std::min(a, b) - w / 2;
    const int length = std::abs(b - a);
    const int across = c - w / 2;
    QPainterPath dots;
    for (int pos = 0; pos < length; pos += 2 * cell) {
        const int along = origin + pos;
        const int size = std::min(cell, length - pos);
        const QRectF r = Horizontal ? QRectF(along, across, size, cell) : QRectF(across, along, cell, size);
        if (Round && cell >= 2)
            dots.addEllipse(r);
        else
            dots.addRect(r);
    }
    if (dots.isEmpty())
        return;
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->fillPath(dots, Color);
    Canvas->restore();
}

int framesRed(TColor c)
{
    return c & 0xFF;
}
int framesGreen(TColor c)
{
    return (c >> 8) & 0xFF;
}
int framesBlue(TColor c)
{
    return (c >> 16) & 0xFF;
}

TColor framesRGB(int r, int g, int b)
{
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The platform's value of a colour: system colours as their classic values.
TColor framesColorToRGB(TColor Color)
{
    if ((std::uint32_t(Color) & 0xFF000000u) != 0xFF000000u)
        return Color & 0xFFFFFF;
    switch (Color & 0xFF) {
    case 5: return 0xFFFFFF;  // window
    case 15: return 0xF0F0F0; // button face
    case 16: return 0xA0A0A0; // button shadow
    case 17: return 0x6D6D6D; // grey text
    case 13: return 0xFF9933; // highlight
    case 14: return 0xFFFFFF; // highlight text
    default: return 0;        // window text, captions and the rest of the text colours
    }
}

// The gradient colour of step i of n between two colours: per channel s + MulDiv(i, d, n).
TColor framesStep(TColor Start, TColor End, int i, int n)
{
    const int sr = framesRed(Start), sg = framesGreen(Start), sb = framesBlue(Start);
    return framesRGB(sr + MulDiv(i, framesRed(End) - sr, n), sg + MulDiv(i, framesGreen(End) - sg, n),
                     sb + MulDiv(i, framesBlue(End) - sb, n));
}

void framesFill(QPainter *Canvas, int l, int t, int r, int b, TColor Color)
{
    if (r > l && b > t)
        Canvas->fillRect(l, t, r - l, b - t, qvxColor(Color));
}

} // namespace

QColor qvxColor(TColor Color)
{
    const TColor c = framesColorToRGB(Color);
    return QColor(framesRed(c), framesGreen(c), framesBlue(c));
}

void qvxHatch(QPainter *Canvas, const QRect &Area, const QColor &Color, TBrushStyle Style, Extended Scale)
{
    if (!Canvas || Area.isEmpty() || Style < bsHorizontal || Style > bsDiagCross)
        return;
    // The platform's hatches repeat every 8 pixels of the screen with lines one pixel wide.
    // They are drawn here as geometry of that size on paper, so that a printer or a PDF page
    // shows the pattern the preview shows, not one of its own device pixels; and laid from the
    // area's own corner, not from the device's origin, which lies elsewhere on every canvas (the
    // paper's corner on a printer, the window's on the screen). The corner is taken to a whole
    // screen pixel at the drawing's scale, as the screen has it, so that the lines fall on the
    // same places of the paper everywhere, not a rounding of the corner apart.
    const qreal scale = std::isfinite(double(Scale)) && Scale > 0 ? std::min(qreal(Scale), qreal(1 << 10)) : 1;
    const qreal period = 8 * scale;
    const qreal thick = std::max<qreal>(1, scale);
    const qreal left = Area.left(), top = Area.top();
    const qreal right = left + Area.width(), bottom = top + Area.height();
    const qreal originX = std::nearbyint(left / scale) * scale;
    const qreal originY = std::nearbyint(top / scale) * scale;
    QPainterPath path;
    // Lines at Origin + k * period that may reach From..To.
    const auto lines = [&](qreal Origin, qreal From, qreal To, const auto &Add) {
        for (qreal k = std::floor((From - thick - Origin) / period); Origin + k * period <= To; ++k)
            Add(Origin + k * period);
    };
    const bool horizontal = Style == bsHorizontal || Style == bsCross;
    const bool vertical = Style == bsVertical || Style == bsCross;
    const bool forward = Style == bsFDiagonal || Style == bsDiagCross;
    const bool backward = Style == bsBDiagonal || Style == bsDiagCross;
    if (horizontal)
        lines(originY, top, bottom, [&](qreal y) { path.addRect(QRectF(left, y, right - left, thick)); });
    if (vertical)
        lines(originX, left, right, [&](qreal x) { path.addRect(QRectF(x, top, thick, bottom - top)); });
    // A diagonal x - y = c ("\") or x + y = c ("/"), one line's thickness wide along a row; one
    // of each runs through the area's corner.
    if (forward)
        lines(originX - originY, left - bottom, right - top, [&](qreal c) {
            path.addPolygon(QPolygonF({QPointF(c + top, top), QPointF(c + top + thick, top),
                                       QPointF(c + bottom + thick, bottom), QPointF(c + bottom, bottom)}));
            path.closeSubpath();
        });
    if (backward)
        lines(originX + originY, left + top, right + bottom, [&](qreal c) {
            path.addPolygon(QPolygonF({QPointF(c - top, top), QPointF(c - top + thick, top),
                                       QPointF(c - bottom + thick, bottom), QPointF(c - bottom, bottom)}));
            path.closeSubpath();
        });
    path.setFillRule(Qt::WindingFill);
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->setClipRect(Area, Qt::IntersectClip);
    Canvas->fillPath(path, Color);
    Canvas->restore();
}

QPen qvxStyledPen(TColor Color, TPenStyle Style, Extended Scale)
{
    QPen pen(qvxColor(Color));
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    if (Style == psClear) {
        pen.setStyle(Qt::NoPen);
    } else {
        QList<qreal> pattern = framesDashPattern(Style);
        // A pattern has its length on paper, not in device pixels: on a 600-dpi page a dash of
        // screen pixels would be a sixth as long.
        const qreal scale = std::isfinite(double(Scale)) && Scale > 0 ? qreal(Scale) : 1;
        for (qreal &length : pattern)
            length *= scale;
        if (!pattern.isEmpty())
            pen.setDashPattern(pattern);
    }
    return pen;
}

void qvxLineTo(QPainter *Canvas, const QPen &Pen, int x, int y, int x1, int y1)
{
    if (!Canvas || Pen.style() == Qt::NoPen)
        return;
    if (y == y1) {
        framesRun(Canvas, Pen, true, y, x, x1);
        return;
    }
    if (x == x1) {
        framesRun(Canvas, Pen, false, x, y, y1);
        return;
    }
    // A slanted line: the paint engine's one-pixel line, its last point taken off by ending one
    // step short along the major axis.
    const int dx = x1 - x;
    const int dy = y1 - y;
    const int major = std::max(std::abs(dx), std::abs(dy));
    const qreal f = qreal(major - 1) / qreal(major);
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->setPen(Pen);
    Canvas->drawLine(QPointF(x, y), QPointF(x + dx * f, y + dy * f));
    Canvas->restore();
}

void qvxThickLine(QPainter *Canvas, const QPen &Pen, int x, int y, int x1, int y1, int w)
{
    if (w <= 0)
        w = 1;
    const int first = -(w / 2);
    const int last = w % 2 == 0 ? w / 2 - 1 : w / 2;
    const bool moveVertically = std::abs(x1 - x) > std::abs(y1 - y);
    for (int g = first; g <= last; ++g) {
        if (moveVertically)
            qvxLineTo(Canvas, Pen, x, y + g, x1, y1 + g);
        else
            qvxLineTo(Canvas, Pen, x + g, y, x1 + g, y1);
    }
}

// ---------------------------------------------------------------------------------------------
// Frame

void TqvxFrame::Draw(QPainter *Canvas, int FX, int FY, int FX1, int FY1, Extended ScaleX, Extended ScaleY) const
{
    if (!Canvas)
        return;
    if (FDropShadow && FShadowColor != clNone) {
        const QPen pen = qvxStyledPen(FShadowColor, psSolid);
        const int s = int(Round(FShadowWidth * ScaleX));
        qvxThickLine(Canvas, pen, FX1 + s / 2, FY + s, FX1 + s / 2, FY1, s);
        const int t = int(Round(FShadowWidth * ScaleY));
        qvxThickLine(Canvas, pen, FX + t, FY1 + t / 2, FX1 + t, FY1 + t / 2, t);
    }
    if (FTyp.IsEmpty() || FColor == clNone || FWidth == 0)
        return;

    struct Side
    {
        TqvxFrameType Type;
        const TqvxFrameLine *Line;
        bool Horizontal;
        int C, A, B;
        TqvxFrameType Join1, Join2;
        bool OuterBefore; // the outer line of a double side lies before the side (left, top)
    };
    const Side sides[] = {
        {ftLeft, FLeftLine.get(), false, FX, FY, FY1, ftTop, ftBottom, true},
        {ftRight, FRightLine.get(), false, FX1, FY, FY1, ftTop, ftBottom, false},
        {ftTop, FTopLine.get(), true, FY, FX, FX1, ftLeft, ftRight, true},
        {ftBottom, FBottomLine.get(), true, FY1, FX, FX1, ftLeft, ftRight, false},
    };
    for (const Side &side : sides) {
        if (!FTyp.Contains(side.Type))
            continue;
        const TqvxFrameLine &line = *side.Line;
        if (line.Color() == clNone)
            continue;
        const QColor color = qvxColor(line.Color());
        const TqvxFrameStyle style = line.Style();
        const int w = int(Round(line.Width() * ScaleX));
        const bool solidPen = style == fsSolid || style == fsDouble;
        const int penWidth = solidPen ? w : 1;
        int a = side.A;
        int b = side.B;
        if (side.Type == ftLeft && penWidth == 2 && FStyle != fsSolid)
            a = FY - 1;
        if (side.Type == ftBottom && penWidth == 1 && FStyle != fsSolid)
            b = FX1 + 1;
        const bool join1 = FTyp.Contains(side.Join1);
        const bool join2 = FTyp.Contains(side.Join2);
        if (solidPen) {
            if (!join1)
                a += w / 2;
            if (!join2)
                b -= w / 2;
        }
        switch (style) {
        case fsSolid:
            framesSolidLine(Canvas, color, side.Horizontal, side.C, a, b, w, true);
            break;
        case fsDouble: {
            const int j1 = join1 ? w : 0;
            const int j2 = join2 ? w : 0;
            const int outer = side.OuterBefore ? side.C - w : side.C + w;
            const int inner = side.OuterBefore ? side.C + w : side.C - w;
            framesSolidLine(Canvas, color, side.Horizontal, outer, a - j1, b + j2, w, false);
            framesSolidLine(Canvas, color, side.Horizontal, inner, a + j1, b - j2, w, false);
            break;
        }
        case fsAltDot:
        case fsSquare:
            // Alternate dots are round wherever they are more than a device pixel wide: a thin
            // line's single pixels on the screen are round dots on a printer's finer pixels.
            framesDots(Canvas, color, side.Horizontal, side.C, a, b, w, style == fsAltDot);
            break;
        default: {
            const TPenStyle penStyle = style == fsDash ? psDash : style == fsDot ? psDot
                                     : style == fsDashDot                   ? psDashDot
                                                                            : psDashDotDot;
            const QPen pen = qvxStyledPen(line.Color(), penStyle, ScaleX);
            if (side.Horizontal)
                qvxThickLine(Canvas, pen, a, side.C, b, side.C, w);
            else
                qvxThickLine(Canvas, pen, side.C, a, side.C, b, w);
            break;
        }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Fills

void TqvxBrushFill::Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended ScaleX, Extended)
{
    if (!ACanvas)
        return;
    if (FBackColor != clNone)
        framesFill(ACanvas, X, Y, X1, Y1, FBackColor);
    if (FStyle >= bsHorizontal && FStyle <= bsDiagCross && FForeColor != clNone)
        qvxHatch(ACanvas, QRect(X, Y, X1 - X, Y1 - Y), qvxColor(FForeColor), FStyle, ScaleX);
}

TColor TqvxGradientFill::GetColor() const
{
    return qvxGradientColor(FStartColor, FEndColor);
}

void TqvxGradientFill::Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended, Extended)
{
    qvxDrawGradient(ACanvas, X, Y, X1, Y1, FStartColor, FEndColor, FGradientStyle);
}

namespace {

// Nested figures painted one over the other, as the patterns are defined, cost the sum of their
// areas: on a page at printer resolution, many times the page. Each figure is painted instead
// only where the next one leaves it uncovered, so that a pixel is painted about once; it still
// ends in the colour of the last figure that holds it. A rectangle ring is the four sides around
// the next rectangle, or the whole rectangle when the next does not lie inside.
void gradientRectRing(QPainter *Canvas, const QRect &Outer, const std::optional<QRect> &Inner, const QColor &Color)
{
    if (!Inner || !Outer.contains(*Inner)) {
        Canvas->fillRect(Outer, Color);
        return;
    }
    const QRect &in = *Inner;
    for (const QRect &side : {QRect(QPoint(Outer.left(), Outer.top()), QPoint(Outer.right(), in.top() - 1)),
                              QRect(QPoint(Outer.left(), in.bottom() + 1), QPoint(Outer.right(), Outer.bottom())),
                              QRect(QPoint(Outer.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                              QRect(QPoint(in.right() + 1, in.top()), QPoint(Outer.right(), in.bottom()))})
        if (side.isValid())
            Canvas->fillRect(side, Color);
}

// Figure k in the colour of step k of N, outermost first; a missing figure paints nothing.
template <typename TRing>
void gradientNested(QPainter *Canvas, const std::vector<std::optional<QRect>> &Figures, TColor Start, TColor End, int N, TRing Ring)
{
    for (std::size_t k = 0; k < Figures.size(); ++k) {
        if (!Figures[k])
            continue;
        std::optional<QRect> next;
        for (std::size_t m = k + 1; m < Figures.size() && !next; ++m)
            next = Figures[m];
        Ring(Canvas, *Figures[k], next, qvxColor(framesStep(Start, End, int(k), N)));
    }
}

// The centre patterns paint the line k pixels in from each edge in the colour of step k of
// Size div 2, k counting up, so a line that both edges reach keeps the colour of the greater k.
int gradientCentreStep(int Size, int Line)
{
    const int m = Size / 2;
    const int fromFar = Size - 1 - Line;
    return Line <= m && fromFar <= m ? std::max(Line, fromFar) : std::min(Line, fromFar);
}

// At 600 dpi that is thousands of lines of a pixel each, but only as many colours as the
// channels have steps: lines of one colour side by side are filled as one band.
template <typename TFill>
void gradientCentre(int Size, TColor Start, TColor End, TFill Fill)
{
    const int m = Size / 2;
    if (m < 1)
        return;
    const auto colourAt = [&](int Line) { return framesStep(Start, End, gradientCentreStep(Size, Line), m); };
    int from = 0;
    TColor colour = colourAt(0);
    for (int line = 1; line <= Size; ++line) {
        const TColor next = line < Size ? colourAt(line) : colour;
        if (line == Size || next != colour) {
            Fill(from, line, colour);
            from = line;
            colour = next;
        }
    }
}

// The ellipses of the elliptic pattern, outermost first: each shrinks from a box a quarter of
// the size outside the rectangle, until one has no area left. Relative to the rectangle's
// top left corner.
std::vector<QRect> gradientEllipses(int W, int H)
{
    std::vector<QRect> ellipses;
    long double l = -W / 4.0L, t = -H / 4.0L, r = W + W / 4.0L, b = H + H / 4.0L;
    const long double dx = (W / 4.0L + W / 2.0L) / 155, dy = (H / 4.0L + H / 2.0L) / 155;
    for (int k = 0; k <= 155; ++k) {
        l += dx;
        t += dy;
        r -= dx;
        b -= dy;
        const int il = int(Trunc(l)), it = int(Trunc(t)), ir = int(Trunc(r)), ib = int(Trunc(b));
        if (ir <= il || ib <= it)
            break;
        ellipses.emplace_back(il, it, ir - il, ib - it);
    }
    return ellipses;
}

// ---- on a raster canvas ----------------------------------------------------------------------
//
// Painted figure by figure, the elliptic and horizontal patterns cost the rasteriser per figure
// edge on every row, and at printer resolution a page holds thousands of rows. On a canvas of
// pixels at whole-pixel offsets (the screen, a page image) the colours are worked out a row at a
// time instead, into a band of rows copied onto the canvas whole: the canvas's clip and
// composition hold as for any image, and only the part the canvas shows is worked out.

// The pixels of a band: enough rows to make a copy worth its call, few enough to stay in cache.
constexpr int kGradientBandPixels = 1 << 18;

// The part of Area the canvas shows; nothing when the canvas is not raster pixels at whole-pixel
// offsets from the painter's coordinates.
std::optional<QRect> gradientRasterArea(QPainter *Canvas, const QRect &Area)
{
    QPaintEngine *engine = Canvas->paintEngine();
    // The pixels the engine paints: a widget is painted into its window's backing store, at the
    // widget's offset in the window, so the widget itself is the wrong size to cut by.
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster || !device)
        return std::nullopt;
    const QTransform t = Canvas->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return std::nullopt;
    QRect shown(0, 0, device->width(), device->height());
    // The widget's own area of the window (device coordinates, as the translation is).
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        shown = shown.intersected(system.boundingRect());
    QRect visible = Area.intersected(shown.translated(-int(t.dx()), -int(t.dy())));
    if (Canvas->hasClipping())
        visible = visible.intersected(Canvas->clipBoundingRect().toAlignedRect());
    return visible;
}

// Fills the rows of Visible, in coordinates from Origin on the canvas, band by band:
// Row(Y, Pixels) gives row Y's pixels from the left edge of Visible on. Where every row is the
// same, one band is worked out and copied down.
template <typename TRow>
void gradientBands(QPainter *Canvas, const QRect &Visible, QPoint Origin, bool SameRows, TRow Row)
{
    if (Visible.isEmpty())
        return;
    const int width = Visible.width();
    const int rows = std::clamp(kGradientBandPixels / width, 1, Visible.height());
    QImage band(width, rows, QImage::Format_RGB32);
    if (band.isNull())
        return;
    const auto pixels = [&band](int R) { return reinterpret_cast<quint32 *>(band.scanLine(R)); };
    if (SameRows) {
        Row(Visible.top(), pixels(0));
        for (int r = 1; r < rows; ++r)
            std::copy_n(pixels(0), width, pixels(r));
    }
    for (int y = Visible.top(); y <= Visible.bottom(); y += rows) {
        const int n = std::min(rows, Visible.bottom() + 1 - y);
        if (!SameRows)
            for (int r = 0; r < n; ++r)
                Row(y + r, pixels(r));
        Canvas->drawImage(Origin + QPoint(Visible.left(), y), band, QRect(0, 0, width, n));
    }
}

quint32 gradientPixel(TColor Color)
{
    return qvxColor(Color).rgb();
}

// Pixels [From, To) of a row, cut to the row's [0, Width).
void gradientRowFill(quint32 *Row, int Width, int From, int To, quint32 Pixel)
{
    From = std::max(From, 0);
    To = std::min(To, Width);
    if (To > From)
        std::fill(Row + From, Row + To, Pixel);
}

// Floor of A / 2.
constexpr std::int64_t gradientHalfDown(std::int64_t A)
{
    return A >= 0 ? A / 2 : -((1 - A) / 2);
}

// The widest |u| with u^2 H2 < Limit, from a square root's estimate made exact in TInt.
template <typename TInt>
std::int64_t gradientWidest(double Estimate, TInt H2, TInt Limit)
{
    auto u = std::int64_t(Estimate);
    while (TInt(u + 1) * (u + 1) * H2 < Limit)
        ++u;
    while (u > 0 && TInt(u) * u * H2 >= Limit)
        --u;
    return u;
}

// The pixels of row Y whose centres lie inside the ellipse inscribed in Box, as [first, last + 1)
// of columns; empty when none. In doubled coordinates, with the box W wide and H high centred
// on (cx, cy), the centre (u, v) of a pixel lies inside when u^2 H^2 + v^2 W^2 < W^2 H^2: exact
// in integers, so the rim is the same pixel wherever the ellipse is cut.
std::pair<int, int> gradientEllipseSpan(const QRect &Box, int Y)
{
    const std::int64_t w = Box.width(), h = Box.height();
    const std::int64_t v = 2 * std::int64_t(Y) + 1 - (2 * std::int64_t(Box.top()) + h);
    if (v >= h || -v >= h)
        return {0, 0};
    const double estimate = double(w) * std::sqrt(1.0 - (double(v) / double(h)) * (double(v) / double(h)));
    std::int64_t u = 0;
    // Up to 2^15 a side, the squares multiply within 64 bits.
    if (w < (1 << 15) && h < (1 << 15)) {
        u = gradientWidest<std::int64_t>(estimate, h * h, w * w * (h * h - v * v));
    } else {
        using TWide = __int128;
        u = gradientWidest<TWide>(estimate, TWide(h) * h, TWide(w) * w * (TWide(h) * h - TWide(v) * v));
    }
    // A column x has u = 2x + 1 - cx with cx = 2 left + w.
    const std::int64_t cx = 2 * std::int64_t(Box.left()) + w;
    const std::int64_t first = -gradientHalfDown(u + 1 - cx);
    const std::int64_t last = gradientHalfDown(cx - 1 + u);
    if (last < first)
        return {0, 0};
    return {int(first), int(last + 1)};
}

// The elliptic pattern of a W x H rectangle a row at a time: each pixel in the colour of the
// last ellipse that holds its centre, the start colour outside them all. On a row each ellipse
// holds a run of pixels; a run is painted only where the next ellipse's run, when it lies
// inside, leaves it uncovered, so that a pixel is painted about once.
class TEllipticRows
{
public:
    TEllipticRows(int W, int H, TColor Start, TColor End)
        : FEllipses(gradientEllipses(W, H)), FOutside(gradientPixel(Start)), FRuns(FEllipses.size()), FNextRun(FEllipses.size())
    {
        for (int k = 0; k < int(FEllipses.size()); ++k)
            FColours.push_back(gradientPixel(framesStep(Start, End, k, 155)));
    }

    // Row Y's pixels from column Left on, Width of them, in the rectangle's own coordinates.
    void Fill(int Y, quint32 *Pixels, int Left, int Width) const
    {
        const auto empty = [](const std::pair<int, int> &Run) { return Run.second <= Run.first; };
        std::size_t next = FRuns.size();
        for (std::size_t k = FRuns.size(); k-- > 0;) {
            FRuns[k] = gradientEllipseSpan(FEllipses[k], Y);
            FNextRun[k] = next;
            if (!empty(FRuns[k]))
                next = k;
        }
        // Outside the first run; a later run reaching past it paints over that.
        if (next < FRuns.size()) {
            gradientRowFill(Pixels, Width, 0, FRuns[next].first - Left, FOutside);
            gradientRowFill(Pixels, Width, FRuns[next].second - Left, Width, FOutside);
        } else {
            std::fill(Pixels, Pixels + Width, FOutside);
        }
        for (std::size_t k = next; k < FRuns.size(); k = FNextRun[k]) {
            const std::pair<int, int> run = FRuns[k];
            const std::size_t n = FNextRun[k];
            if (n < FRuns.size() && FRuns[n].first >= run.first && FRuns[n].second <= run.second) {
                gradientRowFill(Pixels, Width, run.first - Left, FRuns[n].first - Left, FColours[k]);
                gradientRowFill(Pixels, Width, FRuns[n].second - Left, run.second - Left, FColours[k]);
            } else {
                gradientRowFill(Pixels, Width, run.first - Left, run.second - Left, FColours[k]);
            }
        }
    }

private:
    std::vector<QRect> FEllipses;
    std::vector<quint32> FColours;
    quint32 FOutside;
    // Scratch of one row.
    mutable std::vector<std::pair<int, int>> FRuns;
    mutable std::vector<std::size_t> FNextRun;
};

// The patterns whose colours vary along a row, painted on a raster canvas; false where the
// canvas or the pattern is left to the figures.
bool gradientRaster(QPainter *Canvas, const QRect &Area, TColor Start, TColor End, TqvxGradientStyle Style)
{
    if (Style != gsHorizontal && Style != gsElliptic && Style != gsHorizCenter)
        return false;
    // The doubled coordinates of the ellipses' rims stay well inside 128 bits.
    constexpr int kMaxSide = 1 << 24;
    if (Area.width() > kMaxSide || Area.height() > kMaxSide)
        return false;
    const std::optional<QRect> shown = gradientRasterArea(Canvas, Area);
    if (!shown)
        return false;
    // In the rectangle's own coordinates from here on.
    const QRect visible = shown->translated(-Area.topLeft());
    const int W = Area.width(), H = Area.height();
    const int left = visible.left(), width = visible.width();
    const auto draw = [&](bool SameRows, auto Row) { gradientBands(Canvas, visible, Area.topLeft(), SameRows, Row); };
    switch (Style) {
    case gsHorizontal:
        draw(true, [&](int, quint32 *Pixels) {
            for (int i = 0; i < 256; ++i)
                gradientRowFill(Pixels, width, MulDiv(i, W, 256) - left, MulDiv(i + 1, W, 256) - left, gradientPixel(framesStep(Start, End, i, 255)));
        });
        break;
    case gsHorizCenter: {
        const int m = W / 2;
        if (m < 1)
            break;
        draw(true, [&](int, quint32 *Pixels) {
            for (int x = 0; x < width; ++x)
                Pixels[x] = gradientPixel(framesStep(Start, End, gradientCentreStep(W, left + x), m));
        });
        break;
    }
    default: {
        const TEllipticRows rows(W, H, Start, End);
        draw(false, [&](int Y, quint32 *Pixels) { rows.Fill(Y, Pixels, left, width); });
        break;
    }
    }
    return true;
}

// The elliptic pattern on any other canvas (a printer, a PDF file, a recording): the ellipses
// painted as figures would abut in rings whose seams a PDF viewer's anti-aliasing shows as a
// moire, even with both colours equal. They are painted on a bitmap of the rectangle's size,
// which is drawn as one image. A bitmap past the bound is worked out coarser and drawn to the
// same rectangle: at a printer's resolution its steps stay far finer than the pattern's.
void gradientEllipticImage(QPainter *Canvas, const QRect &Area, TColor Start, TColor End)
{
    constexpr double kMaxPixels = 1 << 23;
    int w = Area.width(), h = Area.height();
    if (double(w) * h > kMaxPixels) {
        const double k = std::sqrt(kMaxPixels / (double(w) * h));
        w = std::max(1, int(w * k));
        h = std::max(1, int(h * k));
    }
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return;
    const TEllipticRows rows(w, h, Start, End);
    for (int y = 0; y < h; ++y)
        rows.Fill(y, reinterpret_cast<quint32 *>(image.scanLine(y)), 0, w);
    Canvas->save();
    // Compressed without loss: a PDF writer would otherwise store it as a JPEG, whose blocks show.
    Canvas->setRenderHint(QPainter::LosslessImageRendering, true);
    Canvas->drawImage(QRectF(Area), image);
    Canvas->restore();
}

} // namespace

TColor qvxGradientColor(TColor Start, TColor End)
{
    return framesStep(framesColorToRGB(Start), framesColorToRGB(End), 127, 255);
}

void qvxDrawGradient(QPainter *Canvas, int X, int Y, int X1, int Y1, TColor Start, TColor End, TqvxGradientStyle Style)
{
    const int W = X1 - X;
    const int H = Y1 - Y;
    if (!Canvas || W <= 0 || H <= 0)
        return;
    const TColor start = framesColorToRGB(Start);
    const TColor end = framesColorToRGB(End);
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->setPen(Qt::NoPen);
    Canvas->setClipRect(QRect(X, Y, W, H), Qt::IntersectClip);
    if (gradientRaster(Canvas, QRect(X, Y, W, H), start, end, Style)) {
        Canvas->restore();
        return;
    }
    switch (Style) {
    case gsHorizontal:
        for (int i = 0; i < 256; ++i)
            framesFill(Canvas, X + MulDiv(i, W, 256), Y, X + MulDiv(i + 1, W, 256), Y1, framesStep(start, end, i, 255));
        break;
    case gsVertical:
        for (int i = 0; i < 256; ++i)
            framesFill(Canvas, X, Y + MulDiv(i, H, 256), X1, Y + MulDiv(i + 1, H, 256), framesStep(start, end, i, 255));
        break;
    case gsElliptic:
        gradientEllipticImage(Canvas, QRect(X, Y, W, H), start, end);
        break;
    case gsRectangle: {
        std::vector<std::optional<QRect>> figures;
        long double l = X, t = Y, r = X + W, b = Y + H;
        for (int k = 0; k < 256; ++k) {
            l += W / 2.0L / 255;
            r -= W / 2.0L / 255;
            t += H / 2.0L / 255;
            b -= H / 2.0L / 255;
            // Filled from the left and top edges to before the right and bottom ones, like the
            // stripes: the outermost rectangle covers the whole area, leaving no unpainted
            // strip along its right and bottom edges.
            const int il = int(Trunc(l)), it = int(Trunc(t)), ir = int(Trunc(r)), ib = int(Trunc(b));
            figures.push_back(ir > il && ib > it ? std::optional<QRect>(QRect(il, it, ir - il, ib - it)) : std::nullopt);
        }
        // Truncated inward, the first rectangle leaves the rim at the right and bottom edges:
        // it takes the start colour, as the area around the first ellipse does.
        for (const std::optional<QRect> &first : figures)
            if (first) {
                gradientRectRing(Canvas, QRect(X, Y, W, H), first, qvxColor(start));
                break;
            }
        gradientNested(Canvas, figures, start, end, 255, gradientRectRing);
        break;
    }
    case gsVertCenter:
        gradientCentre(H, start, end, [&](int From, int To, TColor Color) { framesFill(Canvas, X, Y + From, X1, Y + To, Color); });
        break;
    case gsHorizCenter:
        gradientCentre(W, start, end, [&](int From, int To, TColor Color) { framesFill(Canvas, X + From, Y, X + To, Y1, Color); });
        break;
    }
    Canvas->restore();
}

TColor TqvxGlassFill::LightColor() const
{
    const TColor c = framesColorToRGB(FColor);
    auto light = [this](int v) { return int(std::clamp<std::int64_t>(v + Round((255 - v) * FBlend), 0, 255)); };
    return framesRGB(light(framesRed(c)), light(framesGreen(c)), light(framesBlue(c)));
}

void TqvxGlassFill::Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended ScaleX, Extended)
{
    if (!ACanvas || FColor == clNone)
        return;
    const TColor light = LightColor();
    framesFill(ACanvas, X, Y, X1, Y1, FColor);
    switch (FOrientation) {
    case foVertical: framesFill(ACanvas, X, Y, X1 - (X1 - X) / 2, Y1, light); break;
    case foHorizontal: framesFill(ACanvas, X, Y, X1, Y1 - (Y1 - Y) / 2, light); break;
    case foVerticalMirror: framesFill(ACanvas, X + (X1 - X) / 2, Y, X1, Y1, light); break;
    case foHorizontalMirror: framesFill(ACanvas, X, Y + (Y1 - Y) / 2, X1, Y1, light); break;
    }
    if (FHatch) {
        // The colour value less 06 06 06 hex, taken as a whole number (a borrow crosses channels).
        const TColor hatch = TColor(std::uint32_t(light) - 394758u) & 0xFFFFFF;
        qvxHatch(ACanvas, QRect(X, Y, X1 - X, Y1 - Y), qvxColor(hatch), bsBDiagonal, ScaleX);
    }
}
