// Page guides and alignment segments on the designer's surface: guides dragged out of the
// rulers, hovered, moved and dropped off the edge; the magnets that pull a moved edge onto a
// guide and the segments that show edges lining up with other objects, both computed from the
// drag step before it is applied; and their painting with the page's column lines.
#include "surface/qvxDesgnWorkspace1.h"

#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"
#include "qvxClass.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxUtils.h"

#include <QLine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Guides are kept as text lines in the page's string lists and are parsed again for hovering,
// dragging and painting, while the magnets read numbers that TakeSnapshot copied out beforehand.
// HoverGuides picks a guide into FGuide and FGuideVertical, DragGuide moves it and ReleaseGuide
// lets it go; a drag from a ruler keeps its own preview in FDragLine, in pixels, until the drop
// adds a line in page units. UpdateVirtualGuides alters the drag step through the magnets and
// gathers segments in FVirtualGuides. GuidePixelLines turns these into merged pixel lines, which
// serve both the repaint region and DrawObjects.
constexpr Extended MmPixels = 3.77953L;
// How far a magnet reaches, and how close two edges must be to count as aligned (page units).
constexpr Extended MagnetRange = 6;
constexpr Extended AlignedWithin = 0.001L;
const QColor GuideColor(0x00, 0xCC, 0xFF);
const QColor ColumnColor(0xC0, 0xC0, 0xC0);
constexpr int ButtonSizePx = 16;

// In double: the long double rounding costs more than the rest of a segment's handling.
int Px(Extended V) { return int(std::nearbyint(double(V))); }

// Text that does not parse leaves Value untouched, but an infinite or not-a-number result has
// already been written to it when false comes back, so callers test the result before using Value.
bool ReadNumber(const QString &Text, Extended &Value)
{
    try {
        Value = ParseFloatText(Text);
    } catch (const Exception &) {
        return false;
    }
    return std::isfinite(double(Value));
}

} // namespace

// Each position is paired with its line number in the list, because skipped lines make the two
// counts differ: "10", "abc", "30" give (0, 10) and (2, 30). FGuide needs the line number to write
// back or delete the right line.
std::vector<std::pair<int, Extended>> TDesignerWorkspace::GuidePositions(const TStrings *Guides)
{
    std::vector<std::pair<int, Extended>> result;
    if (!Guides)
        return result;
    for (int i = 0; i < Guides->Count(); ++i) {
        Extended v = 0;
        // A hand-edited template may hold anything here; such a line is no guide.
        if (ReadNumber(Guides->Strings(i), v))
            result.emplace_back(i, v);
    }
    return result;
}

// Null both without a page and for a page of another kind, so each caller tests the result before
// touching the guide lists.
TqvxReportPage *TDesignerWorkspace::GuidePage() const { return dynamic_cast<TqvxReportPage *>(FPage.Get()); }

// ---- hover, drag and release of a page guide ----

bool TDesignerWorkspace::HoverGuides(Extended x, Extended y)
{
    TqvxReportPage *page = GuidePage();
    if (!page || !FShowGuides)
        return false;
    bool hit = false;
    // The loops run on after a hit, so the last guide within reach wins, not the nearest, and a
    // vertical guide wins over a horizontal one where they cross. The reach is in page units and
    // so covers more pixels at a higher zoom.
    for (const auto &[index, g] : GuidePositions(page->HGuides()))
        if (g - 5 < y && y < g + 5) {
            hit = true;
            FGuide = index;
            FGuideVertical = false;
        }
    for (const auto &[index, g] : GuidePositions(page->VGuides()))
        if (g - 5 < x && x < g + 5) {
            hit = true;
            FGuide = index;
            FGuideVertical = true;
        }
    if (hit)
        FMode1 = TqvxDesignMode1::dmMoveGuide;
    return hit;
}

void TDesignerWorkspace::DragGuide(Extended x, Extended y)
{
    TqvxReportPage *page = GuidePage();
    TStrings *list = page ? (FGuideVertical ? page->VGuides() : page->HGuides()) : nullptr;
    // FGuide is -1 when no guide is held, and the list may have become shorter since the hover, so
    // the index is checked at each step.
    if (!list || FGuide < 0 || FGuide >= list->Count())
        return;
    Extended old = 0;
    if (!ReadNumber(list->Strings(FGuide), old))
        return;
    Extended step = FGuideVertical ? x - FLastMousePointX : y - FLastMousePointY;
    const Extended grid = FGuideVertical ? GridX : GridY;
    bool apply = true;
    // With a grid the guide moves by whole cells, cut towards zero: at grid 10 a step of 27
    // becomes 20 and one of -27 becomes -20. A step shorter than a cell is not applied at all.
    if (GridAlign && grid > 0) {
        if (std::fabs(step) < grid)
            apply = false;
        else
            step = Extended(Trunc(step / grid)) * grid;
    }
    if (apply && step != 0) {
        FModifyFlag = true;
        old = RoundFloat8(old + step);
        // The last point advances by the step applied, not to the mouse. After 20 of 27 units the
        // remaining 7 still count in the next call, so slow movement adds up to a full cell.
        if (FGuideVertical)
            FLastMousePointX += step;
        else
            FLastMousePointY += step;
    }
    list->SetStrings(FGuide, FloatToStr(old));
    update();
}

void TDesignerWorkspace::ReleaseGuide()
{
    TqvxReportPage *page = GuidePage();
    TStrings *list = page ? (FGuideVertical ? page->VGuides() : page->HGuides()) : nullptr;
    if (list && FGuide >= 0 && FGuide < list->Count()) {
        Extended g = 0;
        // The size in pixels is brought back to page units before comparing: a width of 800 at
        // scale 2 gives a limit of 397, so a vertical guide at 398 is deleted and one at 397
        // stays.
        const Extended limit = (FGuideVertical ? width() : height()) / FScale - 3;
        // Dropped on the edge of the page (or beyond it): the guide goes.
        if (ReadNumber(list->Strings(FGuide), g) && (g < 3 || g > limit)) {
            list->Delete(FGuide);
            FModifyFlag = true;
        }
    }
    FGuide = -1;
    update();
}

// ---- guides from the rulers ----

bool TDesignerWorkspace::RulerDragOver(bool Vertical, const QPoint &Pixel)
{
    // A refused position also removes the preview line, so none stays behind when the pointer
    // leaves the surface. FMode is left as it is; RulerEndDrag puts it back.
    if (FDisableUpdate || !FShowGuides || !GuidePage() || !rect().contains(Pixel)) {
        if (FDragLine >= 0) {
            FDragLine = -1;
            update();
        }
        return false;
    }
    FMode = dmDrag;
    int p = Vertical ? Pixel.x() : Pixel.y();
    // The grid is scaled because p is in pixels: a grid of 10 at scale 1.5 makes cells of 15
    // pixels, and pixel 47 snaps to 45.
    const Extended grid = (Vertical ? GridX : GridY) * FScale;
    if (GridAlign && grid > 0)
        p = int(Extended(Trunc(p / grid)) * grid);
    if (p != FDragLine || Vertical != FDragLineVertical) {
        FDragLine = p;
        FDragLineVertical = Vertical;
        update();
    }
    DoMouseMove(Qt::NoModifier, Pixel.x(), Pixel.y());
    return true;
}

void TDesignerWorkspace::RulerDragDrop(bool Vertical, const QPoint &Pixel)
{
    TqvxReportPage *page = GuidePage();
    if (!page)
        return;
    // Here the snapping is done in page units, after the division: pixel 47 at scale 1.5 is 31.33,
    // which becomes 30 on a grid of 10 and is painted at pixel 45, where the preview stood.
    Extended v = (Vertical ? Pixel.x() : Pixel.y()) / FScale;
    const Extended grid = Vertical ? GridX : GridY;
    if (GridAlign && grid > 0)
        v = Extended(Trunc(v / grid)) * grid;
    (Vertical ? page->VGuides() : page->HGuides())->Add(FloatToStr(RoundFloat8(v)));
    // The mode and the preview line are reset before DoMouseUp is called, so that it runs in
    // select mode and not in the middle of a ruler drag.
    FMode = dmSelect;
    FDragLine = -1;
    FModifyFlag = true;
    DoMouseUp(Qt::LeftButton, Qt::NoModifier, Pixel.x(), Pixel.y());
    DoModify();
    SelectionChanged();
}

void TDesignerWorkspace::RulerEndDrag()
{
    // After a completed drop both tests fail and nothing happens. After an abandoned drag this
    // undoes what RulerDragOver set, and a mode other than dmDrag is left alone.
    if (FMode == dmDrag)
        FMode = dmSelect;
    if (FDragLine >= 0) {
        FDragLine = -1;
        update();
    }
}

// ---- magnets and alignment segments ----

void TDesignerWorkspace::TakeSnapshot()
{
    // Everything gathered here is a copy. Guides or objects changed afterwards are not seen by the
    // magnets and the alignment until the next snapshot.
    FVirtualGuideObjects.clear();
    FHGuideCache.clear();
    FVGuideCache.clear();
    if (TqvxReportPage *page = GuidePage()) {
        for (const auto &[index, g] : GuidePositions(page->HGuides()))
            FHGuideCache.push_back(g);
        for (const auto &[index, g] : GuidePositions(page->VGuides()))
            FVGuideCache.push_back(g);
    }
    const bool inserting = FMode == dmInsert;
    for (TqvxComponent *c : FObjects) {
        if (!c || c->AsBand() || !dynamic_cast<TqvxReportComponent *>(c))
            continue;
        // Selected objects move with the step and would line up with themselves, so they are left
        // out. During an insertion the selection stands still and counts like any other object.
        if (!inserting && IsSelected(c))
            continue;
        const Extended l = c->AbsLeft(), t = c->AbsTop();
        FVirtualGuideObjects.push_back({l, t, l + c->Width(), t + c->Height()});
    }
    // A drag step looks up every moved edge: by value, not object by object.
    for (TEdgeIndex &e : FEdgeIndex)
        e.clear();
    for (size_t i = 0; i < FVirtualGuideObjects.size(); ++i) {
        const TSnapshotItem &o = FVirtualGuideObjects[i];
        // The order of these four values decides which index each edge goes into, and
        // AlignedObjects picks an index by EdgeLeft, EdgeTop, EdgeRight or EdgeBottom, so it must
        // agree with those constants.
        const Extended values[] = {o.Left, o.Top, o.Right, o.Bottom};
        for (int k = 0; k < 4; ++k)
            // A value that is not a number lines up with nothing.
            if (!std::isnan(values[k]))
                FEdgeIndex[size_t(k)].push_back({values[k], int(i)});
    }
    // The binary searches in AlignedObjects rely on this order. A value that is not a number would
    // have no place in it, which is another reason to drop those above.
    for (TEdgeIndex &e : FEdgeIndex)
        std::sort(e.begin(), e.end(), [](const TEdge &a, const TEdge &b) { return a.Value < b.Value; });
}

// Leaves its result in FAligned, which the next call overwrites. An object whose two edges both
// match, such as one of zero height, appears twice. For an edge at 100, a value of 99.9995 counts
// and one of 99.998 does not.
void TDesignerWorkspace::AlignedObjects(Extended Edge, int First, int Second)
{
    FAligned.clear();
    for (int k : {First, Second}) {
        const TEdgeIndex &index = FEdgeIndex[size_t(k)];
        // Exactly the values v with |Edge - v| < AlignedWithin: the difference falls as v grows.
        const auto from = std::partition_point(index.begin(), index.end(),
                                               [&](const TEdge &e) { return Edge - e.Value >= AlignedWithin; });
        // The search starts at from, so the range can be empty but never reversed. An Edge that is
        // not a number fails both tests throughout and finds nothing.
        const auto to = std::partition_point(from, index.end(),
                                             [&](const TEdge &e) { return e.Value - Edge < AlignedWithin; });
        for (auto it = from; it != to; ++it)
            FAligned.push_back({it->Object, k});
    }
    // In the objects' order, the first edge before the second: the order the segments had when
    // every object was looked at in turn.
    std::sort(FAligned.begin(), FAligned.end());
}

// Changes DY so that the moved edge lands exactly on the guide: with y 50, DY 7 and a guide at 60
// the edge would be 3 away, so DY becomes 10. The first guide in list order within range wins, and
// without one DY stays as it was.
void TDesignerWorkspace::HorizontalMagnet(Extended y, Extended &DY) const
{
    for (Extended g : FHGuideCache)
        if (std::fabs(y + DY - g) < MagnetRange) {
            DY = g - y;
            return;
        }
}

// Each call starts from the DX an earlier one may have pulled, so the later edge prevails. With
// edges at 0 and 50, DX 3 and guides at 5 and 57, the left edge makes DX 5 and the right edge then
// makes it 7.
void TDesignerWorkspace::VerticalMagnet(Extended x, Extended &DX) const
{
    for (Extended g : FVGuideCache)
        if (std::fabs(x + DX - g) < MagnetRange) {
            DX = g - x;
            return;
        }
}

// The segment lies on the other object's edge and runs from x to that object's left side. DY is
// taken as it stands at the call, so a magnet called later in the step does not shift this match.
void TDesignerWorkspace::HorizontalAlignment(Extended y, Extended x, Extended DY)
{
    AlignedObjects(y + DY, EdgeTop, EdgeBottom);
    for (const auto &[i, k] : FAligned) {
        const TSnapshotItem &o = FVirtualGuideObjects[size_t(i)];
        const Extended edge = k == EdgeTop ? o.Top : o.Bottom;
        FVirtualGuides.Add(x, edge, o.Left, edge);
    }
}

void TDesignerWorkspace::VerticalAlignment(Extended x, Extended y, Extended DX)
{
    AlignedObjects(x + DX, EdgeLeft, EdgeRight);
    for (const auto &[i, k] : FAligned) {
        const TSnapshotItem &o = FVirtualGuideObjects[size_t(i)];
        const Extended edge = k == EdgeLeft ? o.Left : o.Right;
        FVirtualGuides.Add(edge, o.Top, edge, y);
    }
}

const std::vector<QLine> &TDesignerWorkspace::GuidePixelLines() const
{
    // The pixel lines depend only on the segments and the scale, so the change counter and FScale
    // together tell whether the kept ones still hold. The returned reference shows new contents
    // after the next rebuild.
    if (FGuideLinesOf == FVirtualGuidesChanges && FGuideLinesScale == FScale)
        return FGuideLines;
    // An edge lined up with a whole row or column of objects adds a segment for each of them,
    // all on one line: drawn one by one they cost a step many times what it moves.
    std::vector<QLine> horizontal, vertical, other;
    for (int i = 0; i < FVirtualGuides.Count(); ++i) {
        const TqvxGuideItem &g = FVirtualGuides.GetGuides(i);
        QLine line(Px(g.Left * FScale), Px(g.Top * FScale), Px(g.Right * FScale), Px(g.Bottom * FScale));
        // Direction is judged after rounding to pixels, and a segment that shrinks to one point
        // counts as horizontal. The ends are put in ascending order because the merging below
        // compares a start with the previous end.
        if (line.y1() == line.y2()) {
            if (line.x1() > line.x2())
                line = QLine(line.p2(), line.p1());
            horizontal.push_back(line);
        } else if (line.x1() == line.x2()) {
            if (line.y1() > line.y2())
                line = QLine(line.p2(), line.p1());
            vertical.push_back(line);
        } else {
            other.push_back(line);
        }
    }
    std::sort(horizontal.begin(), horizontal.end(), [](const QLine &a, const QLine &b) {
        return a.y1() != b.y1() ? a.y1() < b.y1() : a.x1() < b.x1();
    });
    std::sort(vertical.begin(), vertical.end(), [](const QLine &a, const QLine &b) {
        return a.x1() != b.x1() ? a.x1() < b.x1() : a.y1() < b.y1();
    });
    std::vector<QLine> lines;
    // Sorted by row and then by start, each line needs comparing only with the last one kept. Ends
    // are inclusive pixels, so 0 to 10 and 11 to 20 join into 0 to 20, and the maximum keeps a
    // shorter line inside a longer one from cutting it back.
    for (const QLine &l : horizontal) {
        if (!lines.empty() && lines.back().y1() == l.y1() && l.x1() <= lines.back().x2() + 1)
            lines.back().setP2(QPoint(std::max(lines.back().x2(), l.x2()), l.y1()));
        else
            lines.push_back(l);
    }
    // Marks where the vertical lines begin, so that the first of them is not merged into the last
    // horizontal line when both start at the same x.
    const size_t firstVertical = lines.size();
    for (const QLine &l : vertical) {
        if (lines.size() > firstVertical && lines.back().x1() == l.x1() && l.y1() <= lines.back().y2() + 1)
            lines.back().setP2(QPoint(l.x1(), std::max(lines.back().y2(), l.y2())));
        else
            lines.push_back(l);
    }
    lines.insert(lines.end(), other.begin(), other.end());
    FGuideLines = std::move(lines);
    FGuideLinesOf = FVirtualGuidesChanges;
    FGuideLinesScale = FScale;
    return FGuideLines;
}

QRegion TDesignerWorkspace::GuidesPixelRegion() const
{
    QRegion r;
    // Lines that are neither horizontal nor vertical keep their original direction, hence the
    // normalizing. The extra pixel on each side leaves room for the pen.
    for (const QLine &l : GuidePixelLines())
        r |= QRect(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1);
    return r;
}

// DX and DY come in as the raw step and go out as the step to apply. With guides hidden the step
// passes through unchanged, so hiding them also switches off the magnets.
void TDesignerWorkspace::UpdateVirtualGuides(Extended &DX, Extended &DY, bool &Skip)
{
    Q_UNUSED(Skip);
    if (!FShowGuides)
        return;
    // Taken before the clearing, since the old segments' pixels must be repainted too or they
    // would stay on the surface.
    const QRegion before = GuidesPixelRegion();
    FVirtualGuides.Clear();
    // The counter rises once for the whole refill. GuidePixelLines must not be called until the
    // last segment is added, or it would keep a half-filled set as current.
    ++FVirtualGuidesChanges;
    if (FMode == dmInsert) {
        const TqvxInsertion &ins = FInsertion;
        if (!FMouseDown) {
            VerticalMagnet(ins.Left, DX);
            VerticalAlignment(ins.Left, ins.Top, DX);
            HorizontalAlignment(ins.Top, ins.Left, DY);
            VerticalMagnet(ins.Left + ins.Width, DX);
            HorizontalMagnet(ins.Top + ins.Height, DY);
            VerticalAlignment(ins.Left + ins.Width, ins.Top, DX);
            HorizontalAlignment(ins.Top + ins.Height, ins.Left, DY);
        } else {
            // The step is the new width and height: the far edges are measured from the origin.
            VerticalMagnet(ins.Left, DX);
            // With Top 100 and DY 47 the far edge is at 147; a guide at 150 pulls DY to 50, which
            // is then the height.
            HorizontalMagnet(ins.Top, DY);
            VerticalAlignment(ins.Left, ins.Top, DX);
            HorizontalAlignment(ins.Top, ins.Left, DY);
        }
    } else if (FMode1 == TqvxDesignMode1::dmSizeBand && FSizedBand) {
        HorizontalMagnet(FSizedBand->AbsTop() + FSizedBand->Height(), DY);
    } else if (FMode1 == TqvxDesignMode1::dmMove) {
        // The whole selection shares one step, so each object starts from the DX and DY left by
        // those before it.
        for (TqvxComponent *c : FSelectedObjects) {
            if (!c || c->AsPage() || c->AsReport())
                continue;
            const Extended l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
            VerticalMagnet(c->Left(), DX);
            VerticalAlignment(l, t, DX);
            HorizontalAlignment(t, l, DY);
            HorizontalMagnet(t, DY);
            HorizontalMagnet(c->Top(), DY);
            VerticalMagnet(r, DX);
            VerticalAlignment(r, t, DX);
            HorizontalAlignment(b, l, DY);
            HorizontalMagnet(b, DY);
        }
    } else if (FMode1 == TqvxDesignMode1::dmSize) {
        TqvxComponent *c = nullptr;
        for (TqvxComponent *s : FSelectedObjects)
            if (s && !s->AsPage())
                c = s;
        if (c) {
            const Extended l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
            // Only the edges that a handle moves are pulled: ct1 to ct4 take part in two of these
            // tests, one for each direction, and ct5 to ct8 in one. The magnet comes first, so the
            // segments are matched at the pulled position.
            if (FCT == ct1 || FCT == ct4 || FCT == ct6) {
                VerticalMagnet(l, DX);
                VerticalAlignment(l, t, DX);
            }
            if (FCT == ct1 || FCT == ct3 || FCT == ct7) {
                HorizontalMagnet(t, DY);
                HorizontalAlignment(t, l, DY);
            }
            if (FCT == ct2 || FCT == ct3 || FCT == ct5) {
                VerticalMagnet(r, DX);
                VerticalAlignment(r, t, DX);
            }
            if (FCT == ct2 || FCT == ct4 || FCT == ct8) {
                HorizontalMagnet(b, DY);
                HorizontalAlignment(b, l, DY);
            }
        }
    }
    // The segments go and come with the drag step's own repaint; an insertion repaints by
    // itself.
    const QRegion changed = before | GuidesPixelRegion();
    if (changed.isEmpty())
        return;
    if (FMode1 == TqvxDesignMode1::dmMove || FMode1 == TqvxDesignMode1::dmSize)
        FGestureExtra |= changed;
    else
        update(changed);
}

// ---- painting ----

void TDesignerWorkspace::DrawPageGuides(QPainter *Canvas)
{
    TqvxReportPage *page = GuidePage();
    if (!page)
        return;
    if (page->Columns() > 1) {
        Canvas->setPen(QPen(ColumnColor, 1));
        for (int i = 0; i < page->ColumnPositions()->Count(); ++i) {
            Extended mm = 0;
            if (!ReadNumber(page->ColumnPositions()->Strings(i), mm) || mm == 0)
                continue;
            // Column positions are in millimetres, unlike the guides: 50 at scale 1 comes to
            // 188.98 and is drawn at pixel 189.
            const int x = Px(mm * MmPixels * FScale);
            Canvas->drawLine(x, 0, x, height());
        }
    }
    if (!FShowGuides)
        return;
    Canvas->setPen(QPen(GuideColor, 1));
    for (const auto &[index, g] : GuidePositions(page->HGuides())) {
        const int y = Px(g * FScale);
        Canvas->drawLine(0, y, width(), y);
    }
    for (const auto &[index, g] : GuidePositions(page->VGuides())) {
        const int x = Px(g * FScale);
        Canvas->drawLine(x, 0, x, height());
    }
}

void TDesignerWorkspace::DrawDropFieldButton(QPainter *Canvas)
{
    if (!FMemo || !DropFields)
        return;
    const int right = Px((FMemo->Left() + FMemo->Width()) * FScale);
    const int top = Px(FMemo->AbsTop() * FScale) + 2;
    const QRect button(right - ButtonSizePx, top, ButtonSizePx, ButtonSizePx);
    Canvas->fillRect(button, palette().button());
    Canvas->setPen(palette().mid().color());
    // A one-pixel outline drawn by drawRect reaches one pixel past the width and height, so the
    // rectangle is reduced to keep it on the filled area.
    Canvas->drawRect(button.adjusted(0, 0, -1, -1));
    Canvas->setPen(Qt::black);
    Canvas->setBrush(Qt::black);
    const QPoint o = button.topLeft();
    Canvas->drawPolygon(QPolygon({o + QPoint(4, 6), o + QPoint(7, 9), o + QPoint(10, 6)}));
    Canvas->setBrush(Qt::NoBrush);
}

void TDesignerWorkspace::DrawObjects(QPainter *Canvas)
{
    // Column lines and page guides lie under the objects, the rest over them.
    if (FPaintLayers & plBackdrop) {
        Canvas->save();
        DrawPageGuides(Canvas);
        Canvas->restore();
    }
    TqvxDesignerWorkspace::DrawObjects(Canvas);
    // The drag backdrop paints the plBackdrop layer once and the overlays at every step, so
    // whatever changes during a drag belongs below this test.
    if (!(FPaintLayers & plOverlays))
        return;
    Canvas->save();
    DrawDropFieldButton(Canvas);
    // Segments may remain in the list after the button is released; this condition keeps them from
    // being painted then.
    if (FVirtualGuides.Count() > 0 && (FMouseDown || FMode == dmInsert)) {
        Canvas->setPen(QPen(GuideColor, 1));
        const std::vector<QLine> &lines = GuidePixelLines();
        Canvas->drawLines(lines.data(), int(lines.size()));
    }
    // FDragLine is already in pixels and must not be multiplied by the scale.
    if (FDragLine >= 0) {
        Canvas->setPen(QPen(Qt::black, 1));
        if (FDragLineVertical)
            Canvas->drawLine(FDragLine, 0, FDragLine, height());
        else
            Canvas->drawLine(0, FDragLine, width(), FDragLine);
    }
    Canvas->restore();
}
