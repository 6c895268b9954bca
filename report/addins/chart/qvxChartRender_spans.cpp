// A long line with a wide pen on a raster page, filled as runs of device pixels: the stroke's own
// pieces (a band along every segment, the bevel outside every join, square caps) cut per device
// column at the pixel centres, the pieces of one column joined, and each column's runs filled
// once. Qt's stroker would build an outline of the whole line and its rasterizer would meet every
// edge of it on every scanline the edge spans; a zigzag of thousands of steep segments costs it
// far more than the pixels it inks.
#include "qvxChartRender_p.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace chartrender {

namespace {

// A piece of the stroke in device pixels: a convex polygon of three or four vertices.
struct TPiece
{
    std::array<QPointF, 4> V;
    int Count = 0;
};

// The runs of rows inked per device column, joined as the pieces come. A line mostly goes on
// through the columns it has just left, so the run a column is growing nearly always meets the
// next piece; a run it leaves behind is kept aside and joined at the end.
class TColumnRuns
{
public:
    TColumnRuns(int Left, int Right, int Top, int Bottom)
        : FLeft(Left)
        , FTop(Top)
        , FBottom(Bottom)
        , FFrom(std::size_t(std::max(0, Right - Left)), Empty)
        , FTo(std::size_t(std::max(0, Right - Left)), Empty)
    {
    }

    int Left() const { return FLeft; }
    int Right() const { return FLeft + int(FFrom.size()); }

    // Whether the run column Column is growing holds rows [From, To) already.
    bool Holds(int Column, int From, int To) const
    {
        const std::size_t c = std::size_t(Column - FLeft);
        return FFrom[c] != Empty && FFrom[c] <= std::max(From, FTop) && std::min(To, FBottom) <= FTo[c];
    }

    // Rows [From, To) of device column Column.
    void Add(int Column, int From, int To)
    {
        From = std::max(From, FTop);
        To = std::min(To, FBottom);
        if (From >= To)
            return;
        const std::size_t c = std::size_t(Column - FLeft);
        int &from = FFrom[c];
        int &to = FTo[c];
        if (from == Empty) {
            from = From;
            to = To;
        } else if (From <= to && To >= from) {
            from = std::min(from, From);
            to = std::max(to, To);
        } else {
            FAside.push_back({Column, from, to});
            from = From;
            to = To;
        }
    }

    // The pixels of every column's runs as rectangles, row by row: the fill then runs along the
    // rows of the device, one stretch of columns at a time, where column by column it would
    // start anew on every row. Rows inked the same way one under the other share a rectangle.
    std::vector<QRect> Rects()
    {
        for (std::size_t c = 0; c < FFrom.size(); ++c)
            if (FFrom[c] != Empty)
                FAside.push_back({FLeft + int(c), FFrom[c], FTo[c]});
        std::sort(FAside.begin(), FAside.end(), [](const TRun &A, const TRun &B) {
            return A.Column != B.Column ? A.Column < B.Column : A.From < B.From;
        });
        // A column's runs joined are apart: a column is inked from the row its run starts at
        // until the row it ends at, so both rows switch it.
        const std::size_t rows = std::size_t(FBottom - FTop) + 1;
        std::vector<int> first(rows + 1, 0);
        std::vector<int> switches;
        switches.reserve(FAside.size() * 2);
        std::vector<TRun> joined;
        for (std::size_t i = 0; i < FAside.size();) {
            const std::size_t begin = joined.size();
            const int column = FAside[i].Column;
            for (; i < FAside.size() && FAside[i].Column == column; ++i) {
                if (joined.size() > begin && FAside[i].From <= joined.back().To)
                    joined.back().To = std::max(joined.back().To, FAside[i].To);
                else
                    joined.push_back(FAside[i]);
            }
        }
        for (const TRun &run : joined) {
            ++first[std::size_t(run.From - FTop) + 1];
            ++first[std::size_t(run.To - FTop) + 1];
        }
        for (std::size_t r = 0; r < rows; ++r)
            first[r + 1] += first[r];
        switches.resize(std::size_t(first[rows]));
        {
            std::vector<int> next(first.begin(), first.end() - 1);
            for (const TRun &run : joined) {
                switches[std::size_t(next[std::size_t(run.From - FTop)]++)] = run.Column - FLeft;
                switches[std::size_t(next[std::size_t(run.To - FTop)]++)] = run.Column - FLeft;
            }
        }
        std::vector<quint64> inked((FFrom.size() + 63) / 64, 0);
        std::vector<QRect> rects;
        // Rectangles still growing downwards (in the order of their columns) and those of this row.
        std::vector<QRect> open;
        std::vector<QRect> row;
        const std::size_t width = FFrom.size();
        // The first column at or right of From whose bit is Set, or width.
        const auto seek = [&](std::size_t From, bool Set) {
            std::size_t w = From / 64;
            if (w >= inked.size())
                return width;
            quint64 bits = (Set ? inked[w] : ~inked[w]) & (~quint64(0) << (From % 64));
            while (bits == 0) {
                if (++w >= inked.size())
                    return width;
                bits = Set ? inked[w] : ~inked[w];
            }
            return std::min(width, w * 64 + std::size_t(std::countr_zero(bits)));
        };
        for (std::size_t r = 0; r + 1 < rows; ++r) {
            const int y = FTop + int(r);
            if (first[r] == first[r + 1]) {
                // No column switched: the row is inked as the one above.
                for (QRect &rect : open)
                    rect.setBottom(y);
                continue;
            }
            for (int k = first[r]; k < first[r + 1]; ++k) {
                const auto c = std::size_t(switches[std::size_t(k)]);
                inked[c / 64] ^= quint64(1) << (c % 64);
            }
            row.clear();
            for (std::size_t from = seek(0, true); from < width;) {
                const std::size_t to = seek(from, false);
                row.emplace_back(FLeft + int(from), y, int(to - from), 1);
                from = seek(to, true);
            }
            // A stretch the row above had as well grows that rectangle by a row.
            std::size_t o = 0;
            for (QRect &stretch : row) {
                while (o < open.size() && open[o].left() < stretch.left())
                    rects.push_back(open[o++]);
                if (o < open.size() && open[o].left() == stretch.left() && open[o].right() == stretch.right()) {
                    stretch.setTop(open[o].top());
                    ++o;
                }
            }
            for (; o < open.size(); ++o)
                rects.push_back(open[o]);
            open.swap(row);
        }
        rects.insert(rects.end(), open.begin(), open.end());
        return rects;
    }

private:
    struct TRun
    {
        int Column;
        int From;
        int To;
    };
    static constexpr int Empty = std::numeric_limits<int>::min();

    int FLeft;
    int FTop;
    int FBottom;
    std::vector<int> FFrom;
    std::vector<int> FTo;
    std::vector<TRun> FAside;
};

// The whole number at or below At, kept to the range of an int: a point far off the page has no
// pixels anyway.
int Floor(double At)
{
    const double at = std::clamp(At, -1e9, 1e9);
    const int i = int(at);
    return i > at ? i - 1 : i;
}

// The first column whose pixel centre lies at or right of X.
int ColumnFrom(double X)
{
    return -Floor(0.5 - X);
}

// The rows whose pixel centres lie below Top and at or above Bottom, as [first, last + 1): the
// rasterizer's rule for the rows an edge crosses.
std::pair<int, int> RowsBetween(double Top, double Bottom)
{
    return {Floor(Top + 0.5), Floor(Bottom - 0.5) + 1};
}

// Where the rasterizer puts an outline vertex: on the grid of 1/64 device pixel, halves rounded
// up (kept to where a double still holds the grid).
double OnGrid(double At)
{
    const double at = std::clamp(At * 64 + 0.5, -1e15, 1e15);
    const auto i = static_cast<long long>(at);
    return double(i > at ? i - 1 : i) / 64;
}

// Cuts the piece at the centre of every device column it covers: the rows whose centres lie in
// it are inked, as the rasterizer samples a filled outline.
void CutPiece(const TPiece &Piece, TColumnRuns &Runs)
{
    double left = Piece.V[0].x();
    double right = left;
    double high = Piece.V[0].y();
    double low = high;
    for (int i = 1; i < Piece.Count; ++i) {
        const QPointF &p = Piece.V[std::size_t(i)];
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        high = std::min(high, p.y());
        low = std::max(low, p.y());
    }
    // A dense line goes over the same rows of a column again and again: a piece within what the
    // column holds already needs no cut.
    const auto [highest, lowest] = RowsBetween(high, low);
    const int first = std::max(ColumnFrom(left), Runs.Left());
    const int last = std::min(ColumnFrom(right), Runs.Right());
    struct TEdge
    {
        double Left, Right, X, Y, Slope;
    };
    std::array<TEdge, 4> edges;
    bool edgesMade = false;
    for (int column = first; column < last; ++column) {
        if (Runs.Holds(column, highest, lowest))
            continue;
        if (!edgesMade) {
            for (int i = 0; i < Piece.Count; ++i) {
                const QPointF &p = Piece.V[std::size_t(i)];
                const QPointF &q = Piece.V[std::size_t((i + 1) % Piece.Count)];
                // An upright edge meets a column centre only at its ends, which its neighbours give.
                edges[std::size_t(i)] = {std::min(p.x(), q.x()), std::max(p.x(), q.x()), p.x(), p.y(),
                                         p.x() == q.x() ? 0 : (q.y() - p.y()) / (q.x() - p.x())};
            }
            edgesMade = true;
        }
        const double x = column + 0.5;
        double top = std::numeric_limits<double>::infinity();
        double bottom = -top;
        for (int i = 0; i < Piece.Count; ++i) {
            const TEdge &e = edges[std::size_t(i)];
            if (e.Left <= x && x <= e.Right) {
                const double y = e.Y + (x - e.X) * e.Slope;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (top < bottom) {
            const auto [from, to] = RowsBetween(top, bottom);
            Runs.Add(column, from, to);
        }
    }
}

bool Finite(const QPointF &P)
{
    return std::isfinite(P.x()) && std::isfinite(P.y());
}

} // namespace

bool FillsStrokeAsSpans(const QPainter &Painter)
{
    const QPen pen = Painter.pen();
    const QTransform device = Painter.deviceTransform();
    const QPaintEngine *engine = Painter.paintEngine();
    // Spans are pixels: a page recorded or printed keeps the line as a line. Pieces painted twice
    // ink the same only with an opaque pen painted over; a pen a device pixel wide or less takes
    // the painter's hairline path, whose pixels are its own.
    return engine && engine->type() == QPaintEngine::Raster && !Painter.testRenderHint(QPainter::Antialiasing)
           && Painter.compositionMode() == QPainter::CompositionMode_SourceOver && pen.style() == Qt::SolidLine
           && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 && !pen.isCosmetic()
           && pen.joinStyle() == Qt::BevelJoin && device.type() <= QTransform::TxScale
           && pen.widthF() * std::min(std::abs(device.m11()), std::abs(device.m22())) >= 2;
}

void FillStrokeSpans(QPainter &Painter, const QPointF *Points, int Count)
{
    const QPen pen = Painter.pen();
    const QTransform device = Painter.deviceTransform();
    const QPaintDevice *target = Painter.device();
    // Vertices repeated in a row make no segment: the stroker passes over them the same way.
    std::vector<QPointF> line;
    line.reserve(std::size_t(Count));
    for (int i = 0; i < Count; ++i)
        if (line.empty() || line.back() != Points[i])
            line.push_back(Points[i]);
    if (line.size() < 2)
        return;

    const double half = pen.widthF() / 2;
    const bool square = pen.capStyle() == Qt::SquareCap;
    TColumnRuns runs(0, target->width(), 0, target->height());
    const double sx = device.m11();
    const double sy = device.m22();
    const double dx = device.dx();
    const double dy = device.dy();
    const auto cut = [&](std::initializer_list<QPointF> Vertices) {
        TPiece piece;
        for (const QPointF &v : Vertices) {
            const QPointF at(v.x() * sx + dx, v.y() * sy + dy);
            if (!Finite(at))
                return;
            piece.V[std::size_t(piece.Count++)] = QPointF(OnGrid(at.x()), OnGrid(at.y()));
        }
        CutPiece(piece, runs);
    };
    // The outline is built in the painter's units, where the pen is round, and then scaled.
    QPointF before;
    QPointF normalBefore;
    bool joined = false;
    const std::size_t segments = line.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        QPointF a = line[i];
        QPointF b = line[i + 1];
        const double length = std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.y() - a.y()) * (b.y() - a.y()));
        if (!(length > 0))
            continue;
        const QPointF along = (b - a) / length;
        const QPointF normal(-along.y(), along.x());
        if (joined) {
            // Bevel joins fill the triangle outside the corner; inside, the two bands overlap.
            const double turn = before.x() * along.y() - before.y() * along.x();
            if (turn > 0)
                cut({a, a - normalBefore * half, a - normal * half});
            else if (turn < 0)
                cut({a, a + normalBefore * half, a + normal * half});
        }
        if (square && i == 0)
            a -= along * half;
        if (square && i + 1 == segments)
            b += along * half;
        cut({a + normal * half, b + normal * half, b - normal * half, a - normal * half});
        before = along;
        normalBefore = normal;
        joined = true;
    }
    const std::vector<QRect> rects = runs.Rects();
    Painter.save();
    Painter.resetTransform();
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(pen.brush());
    Painter.drawRects(rects.data(), int(rects.size()));
    Painter.restore();
    if (pen.capStyle() == Qt::RoundCap) {
        // Round caps are the painter's own: the cap of a stroke a hair long in the direction
        // the line leaves its end, whose other half lies inside the line's first band.
        const auto cap = [&](const QPointF &End, const QPointF &Next) {
            const QPointF d = Next - End;
            const double length = std::hypot(d.x(), d.y());
            const double hair = 1.0 / 64 / std::max(std::abs(device.m11()), std::abs(device.m22()));
            const QPointF tip[] = {End, End + d * (hair / length)};
            Painter.drawPolyline(tip, 2);
        };
        cap(line.front(), line[1]);
        cap(line.back(), line[line.size() - 2]);
    }
}

} // namespace chartrender
