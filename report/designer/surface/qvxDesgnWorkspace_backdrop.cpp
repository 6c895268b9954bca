// The still picture of a drag: when objects start to move, scale or size, what does not move is
// drawn once, and every step copies the pixels it needs from there and draws only the moving
// objects and the segments over them. Where a still object that is drawn after a moving one
// paints over it, the step draws those pixels anew, so that the surface shows exactly what a
// whole paint would.
#include "surface/qvxDesgnWorkspace.h"

#include "PlatformTypes.h"
#include "qvxClass.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

int Px(Extended v) { return int(Round(v)); }

// A picture larger than this many pixels is not taken: the visible part of a surface is at
// most a screen, this is several.
constexpr qint64 MaxBackdropPixels = qint64(1) << 25;

} // namespace

bool TqvxDesignerWorkspace::BackdropWanted() const
{
    if (!DragBackdrop || FDisableUpdate || !FMouseDown || FMode != dmSelect || !isVisible())
        return false;
    switch (FMode1) {
    case TqvxDesignMode1::dmMove:
    case TqvxDesignMode1::dmScale: return true;
    case TqvxDesignMode1::dmSize: {
        // The object sized is the last selected one, as the drag step takes it.
        TqvxComponent *sized = nullptr;
        for (TqvxComponent *s : FSelectedObjects)
            if (s && !s->AsPage())
                sized = s;
        return sized && !sized->AsBand();
    }
    default: return false;
    }
}

TqvxDragBackdrop::TState TqvxDesignerWorkspace::BackdropState() const
{
    TqvxDragBackdrop::TState s{.Page = FPage.Get(),
                               .Scale = FScale,
                               .Size = size(),
                               .PixelRatio = devicePixelRatioF(),
                               .Color = FColor.rgba(),
                               .GridType = int(FGridType),
                               .ShowGrid = FShowGrid,
                               .GridLCD = GridLCD,
                               .ShowBandCaptions = FShowBandCaptions,
                               .ShowEdges = FShowEdges,
                               .GridX = GridX,
                               .GridY = GridY,
                               .BandHeader = FBandHeader,
                               .OffsetX = OffsetX,
                               .OffsetY = OffsetY,
                               .Objects = {},
                               .Selection = {}};
    s.Objects.reserve(FObjects.size());
    for (TqvxComponent *o : FObjects)
        s.Objects.push_back(o);
    s.Selection.reserve(FSelectedObjects.size());
    for (TqvxComponent *o : FSelectedObjects)
        s.Selection.push_back(o);
    return s;
}

void TqvxDesignerWorkspace::DropBackdrop() { FBackdrop.reset(); }

bool TqvxDesignerWorkspace::PrepareBackdrop(bool StepPaint)
{
    if (!BackdropWanted()) {
        DropBackdrop();
        return false;
    }
    TqvxDragBackdrop::TState state = BackdropState();
    if (FBackdrop && StepPaint && FBackdrop->State() == state)
        return true;
    DropBackdrop();
    // Only what can be seen: at a high zoom the surface is many screens large.
    const QRect area = visibleRegion().boundingRect() & rect();
    const qreal ratio = FPaintBuffer.devicePixelRatio();
    if (area.isEmpty() || qint64(area.width()) * area.height() * ratio * ratio > MaxBackdropPixels)
        return false;
    auto b = std::make_unique<TqvxDragBackdrop>(state, area, ratio);

    // The selected objects move, and their children with them; a sized object alone.
    std::unordered_set<const TqvxComponent *> moved;
    for (TqvxComponent *s : FSelectedObjects)
        if (s && !s->AsPage() && !s->AsReport()) {
            // Sizing takes the last of them.
            if (FMode1 == TqvxDesignMode1::dmSize)
                moved.clear();
            moved.insert(s);
        }
    for (size_t i = 0; i < FObjects.size(); ++i) {
        const TqvxComponent *o = FObjects[i];
        if (!o)
            continue;
        bool moving = false;
        for (const TqvxComponent *p = o; p && !moving; p = p->Parent())
            moving = moved.count(p) > 0;
        (moving ? b->Moving : b->Still).push_back(int(i));
    }
    {
        QPainter canvas(&b->Image());
        canvas.translate(-area.topLeft());
        FPaintList = &b->Still;
        PaintRegion(canvas, area, plBackdrop | plObjects, false);
        FPaintList = nullptr;
    }
    for (int i : b->Still)
        b->AddStill(i, ObjectPixelRect(FObjects[size_t(i)]));
    FBackdrop = std::move(b);
    return true;
}

const TqvxDragBackdrop::TPainted *TqvxDesignerWorkspace::Painted(int Index, QPoint &At)
{
    TqvxComponent *o = FObjects[size_t(Index)];
    auto *c = dynamic_cast<TqvxReportComponent *>(o);
    if (!c)
        return nullptr;
    const Extended x = o->AbsLeft() * FScale, y = o->AbsTop() * FScale;
    if (!std::isfinite(double(x)) || !std::isfinite(double(y)))
        return nullptr;
    // An object draws the same pixels wherever it lies, as long as its bounds fall on the
    // pixel grid the same way: measured once for each such way.
    At = QPoint(Px(x), Px(y));
    const TqvxDragBackdrop::TFit fit{double(x - At.x()), double(y - At.y()), double(o->Width() * FScale),
                                     double(o->Height() * FScale)};
    if (const TqvxDragBackdrop::TPainted *p = FBackdrop->FindPainted(o, fit))
        return p;
    // All it paints lies in its room: a paint of the room alone draws all of it.
    const QRect room = ObjectPixelRect(o);
    const qreal ratio = FBackdrop->Image().devicePixelRatio();
    QImage scratch(room.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::transparent);
    if (!room.isEmpty()) {
        QPainter canvas(&scratch);
        canvas.translate(-room.topLeft());
        DrawObject(&canvas, c);
    }
    return &FBackdrop->StorePainted(o, fit, scratch, room.translated(-At));
}

QRegion TqvxDesignerWorkspace::PaintFromBackdrop(QPainter &Canvas, const QRegion &Region)
{
    TqvxDragBackdrop &b = *FBackdrop;
    QRegion kept = Region & b.Area();
    if (kept.isEmpty())
        return Region;
    // The moving objects the paint meets, where they are now.
    std::vector<int> moving;
    std::vector<QRect> rooms;
    for (int i : b.Moving) {
        TqvxComponent *o = FObjects[size_t(i)];
        if (!o)
            continue;
        const QRect r = ObjectPixelRect(o);
        if (RegionIntersects(kept, r)) {
            moving.push_back(i);
            rooms.push_back(r);
        }
    }
    // A still object drawn after a moving one covers it where both paint: there the picture,
    // which holds the still object under the moving one, would show them the wrong way round.
    std::vector<QRegion> zones(moving.size());
    QRegion anew;
    std::vector<int> near;
    for (size_t k = 0; k < moving.size(); ++k) {
        b.StillNear(rooms[k], near);
        const TqvxDragBackdrop::TPainted *painted = nullptr;
        QPoint at;
        bool measured = false;
        for (int s : near) {
            if (s < moving[k] || !rooms[k].intersects(b.StillRect(s)))
                continue;
            if (!measured) {
                painted = Painted(moving[k], at);
                measured = true;
            }
            QPoint stillAt;
            const TqvxDragBackdrop::TPainted *still = painted ? Painted(s, stillAt) : nullptr;
            if (!still)
                continue;
            const QRect both = painted->Box.translated(at) & still->Box.translated(stillAt);
            if (!both.isEmpty() && painted->Meets(both.translated(-at)) && still->Meets(both.translated(-stillAt)))
                zones[k] |= both;
        }
        zones[k] &= kept;
        anew |= zones[k];
    }
    kept -= anew;

    b.CopyTo(Canvas, kept);
    FPaintList = &moving;
    PaintRegion(Canvas, kept, plObjects | plOverlays, false);
    FPaintList = nullptr;
    // Drawn last: the objects over the picture were clipped loosely. Only the moving objects
    // whose room meets a piece are looked at: one that falls on the pixel grid another way at
    // every step would be measured at every step.
    std::vector<int> movingNear;
    for (const QRegion &zone : zones) {
        if (zone.isEmpty())
            continue;
        movingNear.clear();
        for (size_t k = 0; k < moving.size(); ++k)
            if (RegionIntersects(zone, rooms[k]))
                movingNear.push_back(moving[k]);
        PaintAnew(Canvas, zone, movingNear);
    }
    return Region - (Region & b.Area());
}

void TqvxDesignerWorkspace::PaintAnew(QPainter &Canvas, const QRegion &Region, const std::vector<int> &Moving)
{
    TqvxDragBackdrop &b = *FBackdrop;
    const QRect box = Region.boundingRect();
    // The objects that paint in the region, in drawing order.
    const auto paintsIn = [&](int Index) {
        QPoint at;
        const TqvxDragBackdrop::TPainted *p = Painted(Index, at);
        if (!p)
            return false;
        for (const QRect &r : Region)
            if (p->Meets(r.translated(-at)))
                return true;
        return false;
    };
    std::vector<int> objects, near;
    b.StillNear(box, near);
    for (int s : near)
        if (box.intersects(b.StillRect(s)) && paintsIn(s))
            objects.push_back(s);
    for (int m : Moving)
        if (paintsIn(m))
            objects.push_back(m);
    std::sort(objects.begin(), objects.end());
    // Composed whole on a scratch image the size of the region's box, of which only the
    // region is copied: no clip of many pieces for every object.
    const qreal ratio = FPaintBuffer.devicePixelRatio();
    const QSize need = box.size() * ratio;
    if (FAnewBuffer.width() < need.width() || FAnewBuffer.height() < need.height())
        FAnewBuffer = QImage(need.expandedTo(FAnewBuffer.size()), QImage::Format_ARGB32_Premultiplied);
    FAnewBuffer.setDevicePixelRatio(ratio);
    {
        QPainter scratch(&FAnewBuffer);
        scratch.translate(-box.topLeft());
        FPaintList = &objects;
        PaintRegion(scratch, QRegion(box), plAll, false);
        FPaintList = nullptr;
    }
    TqvxDragBackdrop::CopyPixels(Canvas, FAnewBuffer, box.topLeft(), Region);
}
