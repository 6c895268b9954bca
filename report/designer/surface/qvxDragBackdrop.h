#pragma once
// What stays still while objects are dragged over the design surface, drawn once when the drag
// begins: the visible part of the surface with its background, grid, page picture, guides and
// every object that does not move. A drag step copies its pixels from here and draws only the
// moving objects and what lies over them, where drawing every object the step's area meets
// cost many times more.
//
// It also keeps where each still object lies, so that a step finds the still objects near a
// moved one without visiting the page, and the pixels each object really paints (measured once
// for each way its bounds fall on the pixel grid), so that only where a still object painted
// above a moving one overlaps it is the surface drawn anew.
#include "PlatformTypes.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <unordered_map>
#include <vector>

class QPainter;
class TqvxComponent;

class TqvxDragBackdrop
{
public:
    // What the picture was drawn from: it stands for the surface while all of it holds.
    struct TState
    {
        const void *Page = nullptr;
        Extended Scale = 0;
        QSize Size;
        qreal PixelRatio = 1;
        // The look of the surface.
        QRgb Color = 0;
        int GridType = 0;
        bool ShowGrid = false, GridLCD = false, ShowBandCaptions = false, ShowEdges = false;
        Extended GridX = 0, GridY = 0, BandHeader = 0, OffsetX = 0, OffsetY = 0;
        // The page's objects in drawing order and the selection, as they were.
        std::vector<const TqvxComponent *> Objects;
        std::vector<const TqvxComponent *> Selection;
        bool operator==(const TState &Other) const = default;
    };

    // Surface pixels of Area, at the pixel ratio of the surface's paint buffer.
    TqvxDragBackdrop(const TState &AState, const QRect &AArea, qreal APixelRatio);

    const TState &State() const { return FState; }
    const QRect &Area() const { return FArea; }
    QImage &Image() { return FImage; }

    // Which of the page's objects (by their place in its list) move with the drag; the others
    // are in the picture.
    std::vector<int> Moving;
    std::vector<int> Still;
    // A still object's pixel rectangle, handles' room included, for the lookup by place.
    void AddStill(int Index, const QRect &Rect);
    // The still objects whose rectangle may meet Rect, in drawing order.
    void StillNear(const QRect &Rect, std::vector<int> &Out);
    // The rectangle given for a still object.
    const QRect &StillRect(int Index) const { return FStillRects[size_t(Index)]; }

    // Copies the picture's pixels of Region (within Area) onto Canvas, which draws in surface
    // pixels, exactly as they are.
    void CopyTo(QPainter &Canvas, const QRegion &Region) const;

    // The pixels an object painted, measured for the way its bounds fall on the pixel grid,
    // in pixels from its top-left pixel: their bounding box, and which cells of TileSize
    // pixels of its room hold any.
    struct TFit
    {
        double FractionX = 0, FractionY = 0, Width = 0, Height = 0;
        bool operator==(const TFit &Other) const = default;
    };
    struct TPainted
    {
        TFit Fit;
        QRect Box;
        QRect Room;
        int Columns = 0;
        std::vector<bool> Tiles;
        // Whether any painted pixel may lie in Rect (pixels from the top-left pixel).
        bool Meets(const QRect &Rect) const;
    };
    static constexpr int TileSize = 8;
    const TPainted *FindPainted(const TqvxComponent *Object, const TFit &Fit) const;
    // Measures the object painted alone on Scratch, a transparent image of its room, which
    // lies at Room from its top-left pixel.
    const TPainted &StorePainted(const TqvxComponent *Object, const TFit &Fit, const QImage &Scratch,
                                 const QRect &Room);
    // The bounding box of the pixels of Image that are not fully transparent, in the image's
    // own pixels.
    static QRect OpaqueBounds(const QImage &Image);

    // Copies Region of Source, whose top-left pixel is the surface pixel Origin, onto Canvas
    // exactly as they are.
    static void CopyPixels(QPainter &Canvas, const QImage &Source, const QPoint &Origin, const QRegion &Region);

private:
    // The cells a rectangle meets, as columns and rows; empty outside Area.
    QRect CellsOf(const QRect &Rect) const;

    TState FState;
    QRect FArea;
    QImage FImage;
    // The still objects by cells of CellSize pixels over Area, row by row.
    static constexpr int CellSize = 64;
    int FColumns = 0;
    int FRows = 0;
    std::vector<std::vector<int>> FCells;
    std::vector<QRect> FStillRects;
    // The last lookup that met each object, so that one met in several cells is listed once.
    std::vector<unsigned> FSeen;
    unsigned FLookup = 0;
    // A few ways for each object: a drag back and forth, or pulled onto a guide, comes back
    // to the ways it had.
    static constexpr size_t PaintedWays = 4;
    std::unordered_map<const TqvxComponent *, std::vector<TPainted>> FPainted;
};
