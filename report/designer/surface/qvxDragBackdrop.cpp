/*
 * Holds a picture of an area that can be copied back piece by piece, and answers which objects lie
 * near a rectangle without going through all of them. AddStill files object indices under the grid
 * cells their rectangles touch, and StillNear collects them from there, so the objects must be
 * added before the lookup. Separately, StorePainted scans a scratch image for the pixels an object
 * really covered and keeps the result per object and TFit, for FindPainted to return and Meets to
 * test.
 */
#include "surface/qvxDragBackdrop.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TqvxDragBackdrop::TqvxDragBackdrop(const TState &AState, const QRect &AArea, qreal APixelRatio)
    : FState(AState), FArea(AArea)
{
    // The image is sized in device pixels and its contents start undefined, so it has to be
    // painted before CopyTo gives usable pixels.
    FImage = QImage(FArea.size() * APixelRatio, QImage::Format_ARGB32_Premultiplied);
    FImage.setDevicePixelRatio(APixelRatio);
    // Rounded up so that a partial cell at the edge counts: with cells of 64, a width of 130 would
    // need 3 columns.
    FColumns = (FArea.width() + CellSize - 1) / CellSize;
    FRows = (FArea.height() + CellSize - 1) / CellSize;
    FCells.resize(size_t(FColumns) * size_t(FRows));
}

// The result is in cell numbers, not pixels, with both corners inclusive. Cutting to FArea first
// keeps the indices into FCells in range.
QRect TqvxDragBackdrop::CellsOf(const QRect &Rect) const
{
    const QRect r = Rect.intersected(FArea);
    if (r.isEmpty())
        return {};
    return QRect(QPoint((r.left() - FArea.left()) / CellSize, (r.top() - FArea.top()) / CellSize),
                 QPoint((r.right() - FArea.left()) / CellSize, (r.bottom() - FArea.top()) / CellSize));
}

void TqvxDragBackdrop::AddStill(int Index, const QRect &Rect)
{
    const QRect cells = CellsOf(Rect);
    if (cells.isEmpty() || Index < 0)
        return;
    if (size_t(Index) >= FSeen.size()) {
        FSeen.resize(size_t(Index) + 1, 0);
        FStillRects.resize(size_t(Index) + 1);
    }
    // The rectangle is kept uncut, although only its cells inside FArea are filed.
    FStillRects[size_t(Index)] = Rect;
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column)
            FCells[size_t(row) * size_t(FColumns) + size_t(column)].push_back(Index);
}

// Gives candidates by cell, so an index may come back whose rectangle does not touch Rect.
void TqvxDragBackdrop::StillNear(const QRect &Rect, std::vector<int> &Out)
{
    Out.clear();
    const QRect cells = CellsOf(Rect);
    if (cells.isEmpty())
        return;
    // A new number makes all earlier marks in FSeen stale at once, with no clearing between
    // lookups.
    ++FLookup;
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column)
            for (int index : FCells[size_t(row) * size_t(FColumns) + size_t(column)])
                if (FSeen[size_t(index)] != FLookup) {
                    FSeen[size_t(index)] = FLookup;
                    Out.push_back(index);
                }
    // Cells holding 2, 5 and 1, 5 yield 2, 5, 1; sorting restores ascending index order.
    std::sort(Out.begin(), Out.end());
}

void TqvxDragBackdrop::CopyPixels(QPainter &Canvas, const QImage &Source, const QPoint &Origin, const QRegion &Region)
{
    const qreal ratio = Source.devicePixelRatio();
    Canvas.save();
    // The loop visits just the region's rectangles, so it replaces the clip; any clip the caller
    // had set is ignored here.
    Canvas.setClipping(false);
    // The pixels as they are, not blended over what the canvas holds.
    Canvas.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : Region) {
        const QPoint from = r.topLeft() - Origin;
        // The source rectangle is in device pixels: at ratio 2, an offset of 20 and a width of 40
        // read from 40, 80 wide.
        Canvas.drawImage(QPointF(r.topLeft()), Source,
                         QRectF(from.x() * ratio, from.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    Canvas.restore();
}

void TqvxDragBackdrop::CopyTo(QPainter &Canvas, const QRegion &Region) const
{
    CopyPixels(Canvas, FImage, FArea.topLeft(), Region & FArea);
}

// Tiles are counted from Room, not Box. The answer is as coarse as a tile: true may mean only that
// paint shares a tile with Rect.
bool TqvxDragBackdrop::TPainted::Meets(const QRect &Rect) const
{
    const QRect r = Rect & Box;
    if (r.isEmpty())
        return false;
    const int c0 = (r.left() - Room.left()) / TileSize, c1 = (r.right() - Room.left()) / TileSize;
    const int r0 = (r.top() - Room.top()) / TileSize, r1 = (r.bottom() - Room.top()) / TileSize;
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (Tiles[size_t(row) * size_t(Columns) + size_t(column)])
                return true;
    return false;
}

const TqvxDragBackdrop::TPainted *TqvxDragBackdrop::FindPainted(const TqvxComponent *Object, const TFit &Fit) const
{
    const auto it = FPainted.find(Object);
    if (it == FPainted.end())
        return nullptr;
    for (const TPainted &p : it->second)
        if (p.Fit == Fit)
            return &p;
    return nullptr;
}

// An equal Fit is not replaced: FindPainted would keep returning the older entry, so look there
// first. A later store for the same object can move the entries, so don't hold the reference
// across one.
const TqvxDragBackdrop::TPainted &TqvxDragBackdrop::StorePainted(const TqvxComponent *Object, const TFit &Fit,
                                                                   const QImage &Scratch, const QRect &Room)
{
    TPainted p;
    p.Fit = Fit;
    p.Room = Room;
    const qreal ratio = Scratch.devicePixelRatio();
    const QRect device = OpaqueBounds(Scratch);
    if (!device.isEmpty()) {
        // Rounded outwards to whole logical pixels: at ratio 1.5, device columns 4 to 7 become 2
        // to 5.
        p.Box = QRect(QPoint(int(std::floor(device.left() / ratio)), int(std::floor(device.top() / ratio))),
                      QPoint(int(std::ceil((device.right() + 1) / ratio)) - 1,
                             int(std::ceil((device.bottom() + 1) / ratio)) - 1))
                    .translated(Room.topLeft());
        p.Columns = (Room.width() + TileSize - 1) / TileSize;
        const int rows = (Room.height() + TileSize - 1) / TileSize;
        p.Tiles.assign(size_t(p.Columns) * size_t(rows), false);
        for (int y = device.top(); y <= device.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(Scratch.constScanLine(y));
            const size_t row = size_t(int(y / ratio) / TileSize) * size_t(p.Columns);
            for (int x = device.left(); x <= device.right(); ++x)
                if (qAlpha(line[x]) != 0)
                    p.Tiles[row + size_t(int(x / ratio) / TileSize)] = true;
        }
    }
    std::vector<TPainted> &ways = FPainted[Object];
    // The oldest way gives room.
    if (ways.size() >= PaintedWays)
        ways.erase(ways.begin());
    ways.push_back(std::move(p));
    return ways.back();
}

// Any alpha above zero counts, not just full opacity. A wholly transparent image gives an empty
// rectangle.
QRect TqvxDragBackdrop::OpaqueBounds(const QImage &Image)
{
    Q_ASSERT(Image.format() == QImage::Format_ARGB32_Premultiplied);
    int left = Image.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < Image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(Image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first < 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
