// Lines with many points: drawn once per device column, stroked in pieces of bounded size, and
// the pointers of dense series drawn once per device pixel.
#include "qvxChartRender_p.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace chartrender {

namespace {

// The vertices one stroke may hold. A wide pen's outline is filled as one path, and the rasterizer
// meets every edge of that path on every scanline the path spans: a dense line zigzagging across
// the whole plot costs far more than its segments apart. Pieces of this size keep the cost
// proportional to the segments.
constexpr int MaxStrokeVertices = 64;

bool Valid(const QPointF &P)
{
    return !std::isnan(P.x()) && !std::isnan(P.y());
}

bool PlainScale(const QTransform &T)
{
    return T.type() <= QTransform::TxScale;
}

double Length(const QPointF &A, const QPointF &B)
{
    return std::hypot(B.x() - A.x(), B.y() - A.y());
}

} // namespace

std::vector<QPointF> ColumnVertices(const QTransform &Device, const QPointF *Points, std::size_t Count)
{
    std::vector<QPointF> result;
    if (Count == 0)
        return result;
    const auto column = [&Device](const QPointF &P) { return std::floor(P.x() * Device.m11() + Device.dx()); };
    bool dense = false;
    if (PlainScale(Device)) {
        double left = column(Points[0]);
        double right = left;
        for (std::size_t i = 1; i < Count; ++i) {
            const double c = column(Points[i]);
            left = std::min(left, c);
            right = std::max(right, c);
        }
        dense = double(Count) > right - left + 1;
    }
    if (!dense)
        return std::vector<QPointF>(Points, Points + Count);

    result.reserve(std::min<std::size_t>(Count, std::size_t(4 * 4096)));
    const auto add = [&result](const QPointF &P) {
        if (result.empty() || result.back() != P)
            result.push_back(P);
    };
    bool open = false;
    double current = 0;
    QPointF first, last, low, high;
    int lowAt = 0, highAt = 0, seen = 0;
    const auto closeColumn = [&] {
        if (!open)
            return;
        add(first);
        if (lowAt < highAt) {
            add(low);
            add(high);
        } else {
            add(high);
            add(low);
        }
        add(last);
        open = false;
    };
    for (std::size_t i = 0; i < Count; ++i) {
        const QPointF &p = Points[i];
        const double c = column(p);
        if (open && c == current) {
            ++seen;
            if (p.y() < low.y()) {
                low = p;
                lowAt = seen;
            }
            if (p.y() > high.y()) {
                high = p;
                highAt = seen;
            }
            last = p;
            continue;
        }
        closeColumn();
        open = true;
        current = c;
        first = last = low = high = p;
        lowAt = highAt = seen = 0;
    }
    closeColumn();
    return result;
}

void StrokePolyline(QPainter &Painter, const QPointF *Points, int Count)
{
    const QPen pen = Painter.pen();
    if (pen.style() == Qt::NoPen || Count < 2)
        return;
    // Pieces overlap by one segment, so every join lies inside a piece. Overlaps are painted
    // twice: only an opaque pen on an aliased painter paints them the same. The dashes of a
    // dashed pen would each carry caps where a piece ends: such a line goes in one piece.
    if (Count > MaxStrokeVertices && FillsStrokeAsSpans(Painter)) {
        FillStrokeSpans(Painter, Points, Count);
        return;
    }
    if (Count <= MaxStrokeVertices || pen.style() != Qt::SolidLine || pen.color().alpha() != 255
        || pen.brush().style() != Qt::SolidPattern || Painter.testRenderHint(QPainter::Antialiasing)) {
        Painter.drawPolyline(Points, Count);
        return;
    }
    // The pen's caps belong at the two ends only: inside, the pieces end flat on a segment the
    // next piece draws again.
    const bool ownEnds = !pen.isCosmetic() && pen.capStyle() != Qt::FlatCap;
    QPen inner = pen;
    if (ownEnds)
        inner.setCapStyle(Qt::FlatCap);
    Painter.setPen(inner);
    for (int start = 0;;) {
        const int end = std::min(start + MaxStrokeVertices - 1, Count - 1);
        Painter.drawPolyline(Points + start, end - start + 1);
        if (end == Count - 1)
            break;
        start = end - 1;
    }
    if (ownEnds) {
        // The ends' caps: a round one is the pen's dot there, a square one the end segment
        // carried on by half the pen's width.
        const auto cap = [&](const QPointF &End, const QPointF &Next) {
            if (pen.capStyle() == Qt::RoundCap) {
                Painter.setPen(pen);
                Painter.drawPoint(End);
                return;
            }
            const double length = Length(End, Next);
            if (length > 0) {
                Painter.setPen(inner);
                Painter.drawLine(End, End + (End - Next) * (pen.widthF() / 2 / length));
            }
        };
        int next = 1;
        while (next < Count - 1 && Points[next] == Points[0])
            ++next;
        cap(Points[0], Points[next]);
        int before = Count - 2;
        while (before > 0 && Points[before] == Points[Count - 1])
            --before;
        cap(Points[Count - 1], Points[before]);
    }
    Painter.setPen(pen);
}

void DrawColumnPolyline(QPainter &Painter, const std::vector<QPointF> &Points)
{
    const QTransform device = Painter.deviceTransform();
    for (std::size_t start = 0; start < Points.size();) {
        if (!Valid(Points[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end + 1 < Points.size() && Valid(Points[end + 1]))
            ++end;
        const std::vector<QPointF> run = ColumnVertices(device, Points.data() + start, end - start + 1);
        StrokePolyline(Painter, run.data(), int(run.size()));
        start = end + 1;
    }
}

TParallelLines::TParallelLines(QPainter &Painter, const QPointF &Along)
    : FP(Painter)
    , FAlong(Along)
{
    const QPen pen = Painter.pen();
    const QTransform device = Painter.deviceTransform();
    // A solid, cosmetic or thin pen is drawn by the painter's own fast paths (a line a pixel
    // wide is no filled outline there); a turned painter would need the outline turned as well.
    if (pen.style() == Qt::NoPen || pen.style() == Qt::SolidLine || pen.isCosmetic() || !PlainScale(device)
        || pen.widthF() * std::min(std::abs(device.m11()), std::abs(device.m22())) < 2)
        return;
    QPainterPathStroker stroker(pen);
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(Along);
    const QPainterPath outline = stroker.createStroke(line);
    QTransform scale;
    scale.scale(device.m11(), device.m22());
    // Flattened once here: the round caps' curves would be flattened again for every line.
    FOutline.setFillRule(outline.fillRule());
    for (const QPolygonF &piece : scale.map(outline).toSubpathPolygons())
        FOutline.addPolygon(piece);
    FShared = true;
}

void TParallelLines::Draw(const QPointF &From)
{
    if (!FShared) {
        FP.drawLine(From, From + FAlong);
        return;
    }
    const QTransform device = FP.deviceTransform();
    const QPointF at = device.map(From);
    FP.save();
    FP.resetTransform();
    FP.fillPath(FOutline.translated(at), FP.pen().brush());
    FP.restore();
}

TPixelSet::TPixelSet(const QTransform &Device)
    : FDevice(Device)
{
}

bool TPixelSet::Insert(const QPointF &At, QRgb Color)
{
    const QPointF p = FDevice.map(At);
    const double x = std::floor(p.x());
    const double y = std::floor(p.y());
    // Far off the device: nothing to share a pixel with; drawn as it comes.
    if (std::abs(x) > 1e6 || std::abs(y) > 1e6)
        return true;
    const quint64 key = (quint64(quint32(qint32(x))) << 32) | quint32(qint32(y));
    const auto [it, inserted] = FColors.try_emplace(key, Color);
    if (inserted)
        return true;
    if (it->second == Color)
        return false;
    it->second = Color;
    return true;
}

} // namespace chartrender
