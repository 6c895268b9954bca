// The mouse on the design surface: hover feedback, the press that selects and starts a gesture,
// the drag steps with grid snapping, and the release that ends the gesture as one change.
#include "surface/qvxDesgnWorkspace.h"

#include "PlatformTypes.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialog.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "surface/qvxInplaceMemo.h"

#include <QBitmap>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

// A diagonal line that has shrunk to no width or no height counts as straight. LineSide divides by
// the width, so HitObject and the rubber band ask this first.
bool IsDiagonal(const TqvxComponent *c)
{
    auto *line = dynamic_cast<const TqvxCustomLineView *>(c);
    return line && line->Diagonal() && c->Width() != 0 && c->Height() != 0;
}

// Signed distance-like measure of a point from a diagonal line through (Left, Top) with extent
// (W, H): the sign tells the side, the magnitude the distance across the line.
Extended LineSide(Extended Left, Extended Top, Extended W, Extended H, Extended x, Extended y)
{
    // The cosine turns the vertical gap into a perpendicular distance. For a line from (0, 0) with
    // extent (30, 40), k is 4/3 and the cosine 0.6, so the point (30, 0) gives 0.6 * 40 = 24. W
    // must not be 0.
    const Extended k = H / W;
    return std::cos(std::atan(k)) * (k * (x - Left) - (y - Top));
}

// A null class is no line, so this can be asked when no insertion is armed.
bool IsLineClass(const TClassInfo *c) { return c && c->InheritsFrom(TqvxCustomLineView::StaticClassInfo()); }

// Alt inverts the setting for as long as it is held: it frees the mouse when the grid is on and
// snaps when the grid is off.
bool IsAlignOn(bool GridAlign, Qt::KeyboardModifiers Shift) { return GridAlign != bool(Shift & Qt::AltModifier); }

// Opposite handles share a cursor because they resize along the same axis. ct9 and ct10 are the
// two ends of a diagonal line, and ct0 means no handle.
QCursor CursorOf(TqvxCursorType ct)
{
    switch (ct) {
    case ct1:
    case ct2: return Qt::SizeFDiagCursor;
    case ct3:
    case ct4: return Qt::SizeBDiagCursor;
    case ct5:
    case ct6: return Qt::SizeHorCursor;
    case ct7:
    case ct8: return Qt::SizeVerCursor;
    case ct9:
    case ct10: return Qt::CrossCursor;
    case ct0: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

const QCursor &TqvxDesignerWorkspace::PencilCursor()
{
    // Drawn once: a slanted pencil with its tip at the hot spot (bottom-left).
    static const QCursor cursor = [] {
        QPixmap pix(16, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(11, 2), QPoint(14, 5), QPoint(6, 13)}));
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(0, 15), QPoint(3, 10), QPoint(6, 13)}));
        p.end();
        // The hot spot (0, 15) is the tip of the black triangle drawn above; move one and the
        // other has to follow, or lines start beside the visible tip.
        return QCursor(pix, 0, 15);
    }();
    return cursor;
}

// Arms an insertion, or with a null class goes back to selecting. The null case leaves the sizes
// and flags in FInsertion as they were, so FMode has to be checked before they are used.
void TqvxDesignerWorkspace::SetInsertion(const TClassInfo *AClass, Extended AWidth, Extended AHeight, quint16 AFlag)
{
    FInsertion.ComponentClass = AClass;
    if (!AClass) {
        FMode = dmSelect;
        FMode1 = TqvxDesignMode1::dmNone;
        ApplyCursor();
        update();
        return;
    }
    // A drag overwrites Width and Height. The Original pair survives it, and DoMouseUp falls back
    // on that pair when the drag was too short to mean a size.
    FInsertion.Width = FInsertion.OriginalWidth = AWidth;
    FInsertion.Height = FInsertion.OriginalHeight = AHeight;
    FInsertion.Flags = AFlag;
    FMode = dmInsert;
    FMode1 = IsLineClass(AClass) ? TqvxDesignMode1::dmInsertLine : TqvxDesignMode1::dmInsertObject;
    // FMode1 has to be set by now, since the parking place depends on whether a line or an object
    // is armed.
    ParkInsertion();
    ApplyCursor();
    update();
}

void TqvxDesignerWorkspace::ParkInsertion()
{
    // A whole number of grid steps away: the snapped origin lands on the grid when the mouse
    // comes in.
    if (FMode1 == TqvxDesignMode1::dmInsertLine) {
        // On the character grid the start lies half a cell off, so whole steps from it reach the
        // middles of cells: with GridX 10 it parks at -5 and snaps to 5, 15, 25.
        const Extended k = FGridType == gtChar ? 0.5L : 1;
        FInsertion.Left = -GridX * k;
        FInsertion.Top = -GridY * k;
    } else {
        // An object is drawn at its full size, not as a small cross, so it parks much further out:
        // with GridX 4 that is -4000.
        FInsertion.Left = -1000 * GridX;
        FInsertion.Top = -1000 * GridY;
    }
}

void TqvxDesignerWorkspace::ApplyCursor()
{
    // The handle's cursor is only the default; an armed insertion or in-place editing overrides
    // it. Call this after FCT, FMode and FMode1 have been settled.
    QCursor cursor = CursorOf(FCT);
    if (FMode == dmInsert && FMode1 == TqvxDesignMode1::dmInsertLine)
        cursor = PencilCursor();
    else if (FMode == dmInsert && FMode1 == TqvxDesignMode1::dmInsertObject)
        cursor = Qt::CrossCursor;
    else if (FMode1 == TqvxDesignMode1::dmInplaceEdit)
        cursor = Qt::IBeamCursor;
    setCursor(cursor);
    // The paper around the page forwards its mouse events here, so it has to show the same cursor
    // or the shape would flip at the page's edge.
    FMarginsPanel->setCursor(cursor);
}

// The strict hit test, used for presses. Coordinates are page units, not pixels. Edges count as
// inside, and an object with a negative width or height is tested by its normalized rectangle.
bool TqvxDesignerWorkspace::HitObject(TqvxComponent *c, Extended x, Extended y) const
{
    const Extended w = c->Width(), h = c->Height();
    Extended l = c->AbsLeft(), t = c->AbsTop(), r = l + w, b = t + h;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // LineSide measures to the endless line, so the box, widened by 5, first cuts off points that
    // lie beyond the two ends.
    if (IsDiagonal(c)) {
        if (x < l - 5 || x > r + 5 || y < t - 5 || y > b + 5)
            return false;
        // The unswapped corner and the signed extents go in here: after the swaps above, l and t
        // may no longer be a point on a line that runs up or to the left.
        return std::fabs(LineSide(c->AbsLeft(), c->AbsTop(), w, h, x, y)) < 5;
    }
    // An object without extent on one axis could hardly be hit, so it gets 4 units of slack to
    // either side. If both extents are 0, just the horizontal slack applies.
    const Extended tolX = w == 0 ? 4 : 0;
    const Extended tolY = w != 0 && h == 0 ? 4 : 0;
    // A band can also be picked by its header strip, which lies outside its own rectangle: above a
    // horizontal band, to the left of a vertical one.
    if (TqvxBand *band = c->AsBand()) {
        if (band->Vertical())
            l -= FBandHeader;
        else
            t -= FBandHeader;
    }
    return x >= l - tolX && x <= r + tolX && y >= t - tolY && y <= b + tolY;
}

// The looser test for hovering, used for text objects and containers. Unlike HitObject it knows
// neither band headers nor diagonal lines, and an object that has a width gets 4 units of slack
// above and below even when it has a height.
bool TqvxDesignerWorkspace::HitTolerant(TqvxComponent *c, Extended x, Extended y) const
{
    Extended l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    const Extended tolX = c->Width() == 0 ? 4 : 0;
    const Extended tolY = c->Width() != 0 ? 4 : 0;
    return x >= l - tolX && x <= r + tolX && y >= t - tolY && y <= b + tolY;
}

// Turns a mouse position into the step to take from a reference point. On false the caller must
// leave its reference alone, so the distance not yet used adds up until a later move. DX and DY
// are overwritten in either case.
bool TqvxDesignerWorkspace::Step(Qt::KeyboardModifiers Shift, Extended x, Extended y, Extended RefX, Extended RefY,
                                 Extended &DX, Extended &DY)
{
    DX = x - RefX;
    DY = y - RefY;
    // A grid size of 0 would be divided by below, so it turns the snapping off.
    if (IsAlignOn(GridAlign, Shift) && GridX > 0 && GridY > 0) {
        // Waits only while both axes are short of a step; one axis reaching its step is enough to
        // go on.
        if (std::fabs(DX) < GridX && std::fabs(DY) < GridY)
            return false;
        // Whole grid steps only: the remainder stays for the next step.
        DX = Extended(Trunc(DX / GridX)) * GridX;
        // Trunc cuts toward zero, so both directions behave alike: with GridY 4 a distance of 11
        // gives 8 and -11 gives -8. An axis still short of a step gives 0 while the other one
        // moves.
        DY = Extended(Trunc(DY / GridY)) * GridY;
    }
    if (DX == 0 && DY == 0)
        return false;
    bool skip = false;
    // The guides are asked last, with the step already snapped, and can veto it through skip.
    UpdateVirtualGuides(DX, DY, skip);
    return !skip;
}

// Finds the resize handle under the last mouse position and leaves it in FCT, with ct0 for none.
// FLastMousePointX and FLastMousePointY must be up to date before the call.
void TqvxDesignerWorkspace::HoverHandles()
{
    TqvxComponent *c = nullptr;
    for (TqvxComponent *s : FSelectedObjects)
        if (s && !s->AsPage() && !s->AsReport())
            c = s;
    FCT = ct0;
    if (!c)
        return;
    const Extended l = c->AbsLeft(), t = c->AbsTop(), w = c->Width(), h = c->Height();
    const struct
    {
        TqvxCursorType Type;
        Extended X, Y;
    } points[] = {{ct1, l, t},         {ct2, l + w, t + h},     {ct3, l + w, t},         {ct4, l, t + h},
                  {ct5, l + w, t + h / 2}, {ct6, l, t + h / 2}, {ct7, l + w / 2, t}, {ct8, l + w / 2, t + h}};
    // The first match wins and the corners are listed first, so on a tiny object whose handles
    // overlap a corner beats an edge. The catch area is lopsided: a handle at 100 takes 98 to 103.
    for (const auto &p : points)
        if (p.X - 2 <= FLastMousePointX && FLastMousePointX <= p.X + 3 && p.Y - 2 <= FLastMousePointY &&
            FLastMousePointY <= p.Y + 3) {
            FCT = p.Type;
            break;
        }
    // A line has handles at its ends only. A vertical line has its left and right corners on one
    // spot, so ct1 and ct3 both become ct7 at the top, and ct2 and ct4 become ct8 at the bottom. A
    // horizontal line does the same with ct6 and ct5.
    if (auto *line = dynamic_cast<TqvxCustomLineView *>(c)) {
        if (line->Diagonal())
            FCT = FCT == ct1 ? ct9 : FCT == ct2 ? ct10 : ct0;
        else if (w == 0)
            FCT = (FCT == ct1 || FCT == ct3) ? ct7 : (FCT == ct2 || FCT == ct4) ? ct8 : ct0;
        else if (h == 0)
            FCT = (FCT == ct1 || FCT == ct4) ? ct6 : (FCT == ct2 || FCT == ct3) ? ct5 : ct0;
        else
            FCT = ct0;
    }
}

// Compares position by position, so the same objects picked in another order count as a different
// selection.
bool TqvxDesignerWorkspace::SelectionDiffers(const std::vector<TTracked<TqvxComponent>> &Old) const
{
    if (Old.size() != FSelectedObjects.size())
        return true;
    for (size_t i = 0; i < Old.size(); ++i)
        if (Old[i].Get() != FSelectedObjects[i].Get())
            return true;
    return false;
}

void TqvxDesignerWorkspace::NotifyPosition(Extended x, Extended y)
{
    if (!OnNotifyPosition)
        return;
    // With nothing selected the listener gets the mouse position with a zero size instead of
    // bounds.
    if (SelectedCount() == 0)
        OnNotifyPosition({x, y, 0, 0});
    else
        OnNotifyPosition(GetSelectionBounds());
}

// Paints one drag step: where the selection was, where it is now, and what was added to
// FGestureExtra. The new region is kept because the next step needs it as its Before.
void TqvxDesignerWorkspace::RepaintGesture(const QRegion &Before)
{
    const QRegion after = SelectionPixelRegion();
    // repaint() paints before it returns, so the flag holds for just this paint. A deferred
    // update() would run after the flag was cleared again.
    FDragStepPaint = true;
    repaint(Before | after | FGestureExtra);
    FDragStepPaint = false;
    FGestureRegion = after;
    FGestureExtra = QRegion();
}

// Scrolls the nearest enclosing scroll area so that the mouse stays in view during a drag. X and Y
// are pixels of this widget.
void TqvxDesignerWorkspace::AutoScroll(Extended X, Extended Y)
{
    if (cursor().shape() == Qt::OpenHandCursor || cursor().shape() == Qt::ClosedHandCursor)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            // mapTo needs a real ancestor to map to, so a scroll area that holds some other
            // widget, or none, ends the search without scrolling.
            if (!area->widget() || !area->widget()->isAncestorOf(this))
                return;
            const QPoint p = mapTo(area->widget(), QPoint(int(X), int(Y)));
            // With margins of 0 the area scrolls only as far as needed to show the point.
            area->ensureVisible(p.x(), p.y(), 0, 0);
            return;
        }
}

void TqvxDesignerWorkspace::DrawInsertionCross(QPainter *Canvas) const
{
    Extended px = FInsertion.Left, py = FInsertion.Top;
    // Before the press the cross marks the future start of the line. With the button down it sits
    // on the moving end, and a line back to the start is drawn as well.
    const bool drawing = FMouseDown;
    if (drawing) {
        // Flags of 0 mean a straight line, so the end moves along the longer axis only, and a tie
        // goes to the vertical. DoMouseUp applies the same test; keep the two alike, or the line
        // stored differs from the one shown.
        if (FInsertion.Flags == 0) {
            if (std::fabs(FInsertion.Width) > std::fabs(FInsertion.Height))
                px += FInsertion.Width;
            else
                py += FInsertion.Height;
        } else {
            px += FInsertion.Width;
            py += FInsertion.Height;
        }
    }
    const int x = int(Round(px * FScale)), y = int(Round(py * FScale));
    Canvas->save();
    // Combining by XOR keeps the cross visible on any paper: the grey 0xC0 turns white into 0x3F
    // and black into 0xC0. The save and restore around it keep the mode away from later painting.
    Canvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    Canvas->setPen(QColor(0xC0, 0xC0, 0xC0));
    Canvas->drawLine(x - 4, y, x + 5, y);
    Canvas->drawLine(x, y - 4, x, y + 5);
    if (drawing)
        Canvas->drawLine(int(Round(FInsertion.Left * FScale)), int(Round(FInsertion.Top * FScale)), x, y);
    Canvas->restore();
}

// ---- Qt events ----

void TqvxDesignerWorkspace::mousePressEvent(QMouseEvent *Event)
{
    // Positions go on in widget pixels. The Do methods divide by FScale themselves, because the
    // paper panel calls them with pixels too.
    DoMouseDown(Event->button(), Event->modifiers(), Event->position().x(), Event->position().y());
}

void TqvxDesignerWorkspace::mouseMoveEvent(QMouseEvent *Event)
{
    DoMouseMove(Event->modifiers(), Event->position().x(), Event->position().y());
}

void TqvxDesignerWorkspace::mouseReleaseEvent(QMouseEvent *Event)
{
    DoMouseUp(Event->button(), Event->modifiers(), Event->position().x(), Event->position().y());
}

void TqvxDesignerWorkspace::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (FDisableUpdate || Event->button() != Qt::LeftButton)
        return;
    // Qt sends the double click in place of the second press, so its release ends no gesture
    // and is passed over. The editor opened here usually takes that release itself while it is
    // up: the mark is set before it opens, and the next press of the surface clears it, so that
    // it never swallows the release of a later click and leaves that press dragging.
    FDblClicked = true;
    EditObject();
}

void TqvxDesignerWorkspace::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    DoMouseLeave();
}

// Reached both when the mouse leaves the surface and when it moves over the paper panel during an
// insertion.
void TqvxDesignerWorkspace::DoMouseLeave()
{
    // A drag goes on outside the widget and is ended by its release.
    if (FMouseDown)
        return;
    if (FMode == dmInsert) {
        // The insertion stays armed and is just moved out of sight, so it comes back with the
        // mouse.
        ParkInsertion();
        update();
    } else if (FMode == dmDrag) {
        // In dmDrag, leaving the page gives the insertion up altogether and returns to selecting.
        SetInsertion(nullptr, 0, 0, 0);
    }
}

// ---- press ----

void TqvxDesignerWorkspace::DoMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y)
{
    // A second button pressed during a gesture is ignored, so it can replace neither the gesture
    // nor the button that ends it.
    if (FDisableUpdate || FMouseDown)
        return;
    // A press of its own: a double click's release still awaited went elsewhere.
    FDblClicked = false;
    if (FInplaceMemo->isVisible())
        FInplaceMemo->EditDone();
    // A copy to compare with further down: SelectionChanged runs only if the press really changed
    // the selection.
    const std::vector<TTracked<TqvxComponent>> remembered = FSelectedObjects;
    if (dynamic_cast<TqvxReportPage *>(FPage.Get()) && parentWidget()) {
        // The keys go to the scroll box, which hands them to the surface.
        QWidget *box = parentWidget();
        // The nearest scroll area above takes the focus; without one it stays with the direct
        // parent chosen above.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<QScrollArea *>(w)) {
                box = w;
                break;
            }
        box->setFocus();
    }
    FMouseDown = true;
    // Remembered because DoMouseUp accepts the release of this button as the end of the gesture.
    FPressButton = Button;
    // Pixels become page units: at a scale of 2, pixel 300 is position 150.
    const Extended x = X / FScale, y = Y / FScale;
    FLastMousePointX = x;
    FLastMousePointY = y;
    // The drag steps set this flag. While it is still false, the move gesture knows that it is at
    // its first step.
    FModifyFlag = false;

    // Ctrl starts a selection rectangle even on top of an object. Setting FMode1 here is what
    // makes the search for an object below be skipped.
    if ((Shift & Qt::ControlModifier) && FMode1 == TqvxDesignMode1::dmNone) {
        SelectPageOnly();
        FMode1 = TqvxDesignMode1::dmSelectionRect;
        FSelectionRect = QRect(int(X), int(Y), 0, 0);
    }
    // Any other mode was chosen by the hover before the press, such as a handle or a band edge,
    // and then the press must not change the selection.
    if (FMode1 == TqvxDesignMode1::dmNone) {
        TqvxComponent *item = nullptr;
        bool container = false;
        // Runs backwards so that later objects are hit first. AdjustBands puts the bands at the
        // front of the list, so an object wins over the band it lies on.
        for (auto it = FObjects.rbegin(); it != FObjects.rend() && !item; ++it) {
            TqvxComponent *o = *it;
            if (!o || !dynamic_cast<TqvxReportComponent *>(o) || !HitObject(o, x, y))
                continue;
            item = o;
            if (o->qvComponentStyle().Contains(csContainer)) {
                // A container may claim the press for itself. If it declines, its visible inner
                // objects are searched, last one first, and one of them can replace it as the
                // item.
                if (o->ContainerMouseDown(this, int(X), int(Y))) {
                    container = true;
                } else {
                    const TqvxComponentList inner = o->ContainerObjects();
                    for (auto jt = inner.crbegin(); jt != inner.crend(); ++jt)
                        if ((*jt)->Visible() && HitObject(*jt, x, y)) {
                            item = *jt;
                            break;
                        }
                }
            }
        }
        if (item) {
            if (container)
                FMode1 = TqvxDesignMode1::dmContainer;
            if (Shift & Qt::ShiftModifier) {
                // Shift toggles the one item and leaves the rest of the selection alone.
                if (IsSelected(item))
                    FSelectedObjects.erase(std::remove_if(FSelectedObjects.begin(), FSelectedObjects.end(),
                                                          [item](const TTracked<TqvxComponent> &t) { return t.Get() == item; }),
                                           FSelectedObjects.end());
                else
                    FSelectedObjects.emplace_back(item);
            } else if (!IsSelected(item)) {
                // Reached only for an item not yet selected. Pressing one that is already selected
                // keeps the whole group, so the group can be dragged by any of its members.
                FSelectedObjects.clear();
                FSelectedObjects.emplace_back(item);
            }
            // The page leaves a selection that holds objects and comes back to an empty one.
            FSelectedObjects.erase(std::remove_if(FSelectedObjects.begin(), FSelectedObjects.end(),
                                                  [](const TTracked<TqvxComponent> &t) { return !t || t->AsPage(); }),
                                   FSelectedObjects.end());
            // The selection can be empty here, after Shift took out its last object or when the
            // item was the page itself; then there is nothing to move.
            if (!FSelectedObjects.empty()) {
                if (FMode1 != TqvxDesignMode1::dmContainer)
                    FMode1 = TqvxDesignMode1::dmMove;
            } else {
                SelectPageOnly();
                FMode1 = TqvxDesignMode1::dmNone;
            }
        } else {
            SelectPageOnly();
            FMode1 = TqvxDesignMode1::dmSelectionRect;
            FSelectionRect = QRect(int(X), int(Y), 0, 0);
        }
    }
    // With Alt a single band is moved without its contents: AdjustBands(false) gives the objects
    // of the bands back to the page and attaches none. The AdjustBands(true) on release attaches
    // the views again.
    if (FMode1 == TqvxDesignMode1::dmMove && (Shift & Qt::AltModifier) && SelectedCount() == 1 &&
        FSelectedObjects.front()->AsBand())
        AdjustBands(false);
    if (FMode1 == TqvxDesignMode1::dmScale) {
        const TqvxRect b = GetSelectionBounds();
        // The bounds carry width and height in Right and Bottom; the scale rectangles hold real
        // edges. FScaleRect follows the mouse while FScaleRect1 keeps the start.
        FScaleRect = FScaleRect1 = {b.Left, b.Top, b.Left + b.Right, b.Top + b.Bottom};
        // The starting rectangles are kept in page coordinates, and each scale step is computed
        // from them, so rounding does not pile up over a long drag.
        for (TqvxComponent *c : FSelectedObjects)
            if (c)
                c->FOriginalRect = {c->AbsLeft(), c->AbsTop(), c->Width(), c->Height()};
    }
    // The line starts with no length at the press point; otherwise the first step would continue
    // from the size set by SetInsertion.
    if (FMode1 == TqvxDesignMode1::dmInsertLine) {
        FInsertion.Width = 0;
        FInsertion.Height = 0;
    }
    if (SelectionDiffers(remembered))
        SelectionChanged();
    else
        repaint();
    // The press has already selected what lies under the mouse, so the menu applies to that. The
    // gesture is dropped before the menu opens, or FMouseDown would block later presses.
    if (Button == Qt::RightButton && PopupMenu) {
        FMode1 = TqvxDesignMode1::dmNone;
        FMouseDown = false;
        repaint();
        PopupMenu->popup(mapToGlobal(QPoint(int(X), int(Y))));
        return;
    }
    // An aligned view would not follow the mouse freely, so alignment is off during the move. The
    // values are queued in selection order, and DoMouseUp takes them out in the same order. A
    // press that opened the menu has returned by now and leaves them alone.
    if (FMode1 == TqvxDesignMode1::dmMove) {
        FSavedAlign.clear();
        for (TqvxComponent *c : FSelectedObjects)
            if (auto *v = dynamic_cast<TqvxView *>(c)) {
                FSavedAlign.push_back(int(v->Align()));
                v->SetAlign(baNone);
            }
    }
    // The first call of RepaintGesture needs to know where the selection was before anything
    // moved.
    FGestureRegion = SelectionPixelRegion();
    FGestureExtra = QRegion();
}

// ---- move ----

void TqvxDesignerWorkspace::DoMouseMove(Qt::KeyboardModifiers Shift, Extended X, Extended Y)
{
    if (FDisableUpdate)
        return;
    const Extended x = X / FScale, y = Y / FScale;
    Extended dx = 0, dy = 0;
    // Without a button down this is hovering: it decides which gesture the next press would start
    // and leaves the answer in FMode1 and FCT.
    if (!FMouseDown) {
        FLastMousePointX = x;
        FLastMousePointY = y;
        if (FMode == dmSelect) {
            const int n = SelectedCount();
            if (n == 1) {
                HoverHandles();
                // A mode left by an earlier hover is cleared as soon as the mouse is off the
                // handles.
                FMode1 = FCT != ct0 ? TqvxDesignMode1::dmSize : TqvxDesignMode1::dmNone;
            } else if (n == 0) {
                FCT = ct0;
            } else {
                FCT = ct0;
                FMode1 = TqvxDesignMode1::dmNone;
                // A group offers one handle, the bottom-right corner of the object that
                // GetRightBottomObject returns, with the same catch area as in HoverHandles.
                if (TqvxComponent *rb = GetRightBottomObject()) {
                    const Extended hx = rb->AbsLeft() + rb->Width(), hy = rb->AbsTop() + rb->Height();
                    if (hx - 2 <= x && x <= hx + 3 && hy - 2 <= y && y <= hy + 3) {
                        FMode1 = TqvxDesignMode1::dmScale;
                        FCT = ct2;
                    }
                }
            }
            // Band edges come last, so a handle of the selection wins where the two overlap. Any
            // band can be sized this way, selected or not.
            if (FMode1 != TqvxDesignMode1::dmSize && FMode1 != TqvxDesignMode1::dmScale) {
                FCT = ct0;
                FMode1 = TqvxDesignMode1::dmNone;
                for (TqvxComponent *o : FObjects) {
                    TqvxBand *band = o ? o->AsBand() : nullptr;
                    if (!band)
                        continue;
                    const bool vertical = band->Vertical();
                    // Just the distance across the edge is tested, within 2 units, so a horizontal
                    // band can be caught anywhere along its bottom and a vertical one anywhere
                    // along its right side.
                    if ((!vertical && std::fabs(band->AbsTop() + band->Height() - y) <= 2) ||
                        (vertical && std::fabs(band->AbsLeft() + band->Width() - x) <= 2)) {
                        FMode1 = TqvxDesignMode1::dmSizeBand;
                        FSizedBand = band;
                        FCT = vertical ? ct5 : ct8;
                        break;
                    }
                }
            }
        }
        // Alt over a text object offers in-place editing, but not while an insertion is armed:
        // there Alt only switches the grid snapping, and the armed gesture must survive it.
        if ((Shift & Qt::AltModifier) && FMode != dmInsert) {
            FCT = ct0;
            FMode1 = TqvxDesignMode1::dmNone;
            FInplaceObject = nullptr;
            for (TqvxComponent *o : FObjects)
                if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(o); memo && HitTolerant(memo, x, y)) {
                    // Only noted here; the editor opens in DoMouseUp, once the click is complete.
                    FInplaceObject = memo;
                    FMode1 = TqvxDesignMode1::dmInplaceEdit;
                    break;
                }
        }
        if (FMode == dmInsert && FMode1 == TqvxDesignMode1::dmInsertObject) {
            // The reference is the insertion's own corner, so the ghost trails the mouse in whole
            // steps and stays on the grid it was parked on.
            if (Step(Shift, x, y, FInsertion.Left, FInsertion.Top, dx, dy)) {
                FInsertion.Left += dx;
                FInsertion.Top += dy;
                update();
            }
        } else if (FMode == dmInsert && FMode1 == TqvxDesignMode1::dmInsertLine) {
            if (Step(Shift, x, y, FInsertion.Left, FInsertion.Top, dx, dy)) {
                FInsertion.Left += dx;
                FInsertion.Top += dy;
                update();
            }
        }
        if (FMode == dmSelect && FMode1 != TqvxDesignMode1::dmSize && FMode1 != TqvxDesignMode1::dmScale)
            for (TqvxComponent *o : FObjects)
                if (o && o->qvComponentStyle().Contains(csContainer) && HitTolerant(o, x, y))
                    o->ContainerMouseMove(this, int(X), int(Y));
        ApplyCursor();
        if (SelectedCount() == 0 && OnNotifyPosition)
            OnNotifyPosition({x, y, 0, 0});
        return;
    }

    // Button down: one drag step of the current gesture.
    TqvxRect report{x, y, 0, 0};
    // Says whether the listener gets the rectangle in report. When it is false, the mouse position
    // is sent instead, provided nothing is selected.
    bool reported = SelectedCount() > 0;
    switch (FMode1) {
    case TqvxDesignMode1::dmSizeBand: {
        if (!FSizedBand || !Step(Shift, x, y, FLastMousePointX, FLastMousePointY, dx, dy))
            return;
        // The reference advances by the step taken, not to the mouse. With a grid of 4 and a move
        // of 11 the step is 8, and the 3 left over count toward the next one.
        FLastMousePointX += dx;
        FLastMousePointY += dy;
        FModifyFlag = true;
        TqvxBand *band = FSizedBand;
        if (band->Vertical())
            band->SetWidth(band->Width() + dx);
        else
            band->SetHeight(band->Height() + dy);
        // The fit has to come before AdjustBands, which attaches views by their place on the page:
        // a view left hanging below a band made too small would come off it. So a band cannot be
        // dragged smaller than its fixed contents.
        FitBandToObjects(band);
        AdjustBands(true);
        report = {band->Left(), band->Top(), band->Width(), band->Height()};
        reported = true;
        update();
        break;
    }
    case TqvxDesignMode1::dmMove: {
        // With Shift the press only toggles the selection, so a slight shake of the hand must not
        // move anything.
        if (Shift & Qt::ShiftModifier)
            return;
        if (!Step(Shift, x, y, FLastMousePointX, FLastMousePointY, dx, dy))
            return;
        FLastMousePointX += dx;
        FLastMousePointY += dy;
        const QRegion before = FGestureRegion;
        TqvxBand *firstBand = FSelectedObjects.empty() || !FSelectedObjects.front() ? nullptr
                                                                                    : FSelectedObjects.front()->AsBand();
        // Runs at the first step only, while FModifyFlag is still false and the band is at its old
        // place; later it would also collect views it merely passes over.
        if (!FModifyFlag && SelectedCount() == 1 && firstBand && firstBand->Vertical()) {
            // A vertical band takes the views it encloses along.
            for (TqvxComponent *o : FObjects)
                if (dynamic_cast<TqvxView *>(o) && o->Left() >= firstBand->Left() - 0.0001L &&
                    o->Left() + o->Width() <= firstBand->Left() + firstBand->Width() + 0.0001L && !IsSelected(o))
                    FSelectedObjects.emplace_back(o);
        }
        // A vertical band moves sideways only, and so do the views collected with it.
        if (firstBand && firstBand->Vertical())
            dy = 0;
        FModifyFlag = true;
        for (TqvxComponent *c : FSelectedObjects) {
            if (!c || c->AsPage())
                continue;
            // A control inside a selected panel moves with the panel.
            if (dynamic_cast<TqvxDialogControl *>(c) && IsSelected(c->Parent()))
                continue;
            // A horizontal band spans the page and moves only up and down. Moved sideways it
            // would keep its new left edge wherever no paint put it back to the page's, the
            // page would then widen or narrow it by as much, and its objects, measured from
            // the page's edge, would no longer lie on it.
            if (TqvxBand *band = c->AsBand(); !band || band->Vertical())
                c->SetLeft(c->Left() + dx);
            // Top counts from the parent, so an object on a selected band is already carried up or
            // down by it, and adding dy would move it twice. Left counts from the page's edge for
            // objects on bands, so it was moved above.
            if (IsSelected(c->Parent()))
                continue;
            const Extended top = c->Top() + dy;
            // An inherited view stays inside its band.
            if (c->IsAncestor() && dynamic_cast<TqvxView *>(c) && c->Parent() &&
                (top < -0.0001L || top > c->Parent()->Height()))
                continue;
            c->SetTop(top);
        }
        report = GetSelectionBounds();
        RepaintGesture(before);
        break;
    }
    case TqvxDesignMode1::dmSize: {
        TqvxComponent *c = nullptr;
        for (TqvxComponent *s : FSelectedObjects)
            if (s && !s->AsPage())
                c = s;
        if (!c || !Step(Shift, x, y, FLastMousePointX, FLastMousePointY, dx, dy))
            return;
        FLastMousePointX += dx;
        FLastMousePointY += dy;
        FModifyFlag = true;
        const QRegion before = FGestureRegion;
        const TqvxRect old{c->Left(), c->Top(), c->Width(), c->Height()};
        // Kept because FCT may be mirrored below, while the band's objects must be treated by the
        // handle this step was made with.
        const TqvxCursorType handle = FCT;
        switch (handle) {
        case ct1:
        case ct9:
            // The opposite corner stays put because the size gives back what the position gains:
            // left 10 and width 50 with dx 5 become 15 and 45, and the right edge is still at 60.
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width() - dx, c->Height() - dy);
            break;
        case ct2:
        case ct10: c->SetBounds(c->Left(), c->Top(), c->Width() + dx, c->Height() + dy); break;
        case ct3: c->SetBounds(c->Left(), c->Top() + dy, c->Width() + dx, c->Height() - dy); break;
        case ct4: c->SetBounds(c->Left() + dx, c->Top(), c->Width() - dx, c->Height() + dy); break;
        case ct5: c->SetWidth(c->Width() + dx); break;
        case ct6:
            c->SetLeft(c->Left() + dx);
            c->SetWidth(c->Width() - dx);
            break;
        case ct7:
            c->SetTop(c->Top() + dy);
            c->SetHeight(c->Height() - dy);
            break;
        case ct8: c->SetHeight(c->Height() + dy); break;
        case ct0: break;
        }
        auto *line = dynamic_cast<TqvxCustomLineView *>(c);
        // Diagonal lines keep negative extents, since the signs hold their direction. Other
        // objects are turned back to positive sizes, and the handle is mirrored so that the drag
        // goes on from the side now under the mouse.
        if (!(line && line->Diagonal())) {
            const bool wNeg = c->Width() < 0, hNeg = c->Height() < 0;
            if (wNeg && hNeg)
                FCT = FCT == ct1 ? ct2 : FCT == ct2 ? ct1 : FCT == ct3 ? ct4 : FCT == ct4 ? ct3 : FCT;
            else if (wNeg)
                FCT = FCT == ct1 ? ct3 : FCT == ct3 ? ct1 : FCT == ct2 ? ct4 : FCT == ct4 ? ct2 : FCT == ct5 ? ct6 : FCT == ct6 ? ct5 : FCT;
            else if (hNeg)
                FCT = FCT == ct1 ? ct4 : FCT == ct4 ? ct1 : FCT == ct2 ? ct3 : FCT == ct3 ? ct2 : FCT == ct7 ? ct8 : FCT == ct8 ? ct7 : FCT;
            // The right handle dragged past the left edge shows the effect: left 20 and width -6
            // become left 14 and width 6, and ct5 has turned into ct6.
            if (wNeg)
                c->SetBounds(c->Left() + c->Width(), c->Top(), -c->Width(), c->Height());
            if (hNeg)
                c->SetBounds(c->Left(), c->Top() + c->Height(), c->Width(), -c->Height());
            ApplyCursor();
        }
        if (c->Left() < 0)
            c->SetLeft(0);
        // For an inherited view whose top leaves its band the whole step is undone, size included.
        // Here old holds width and height in Right and Bottom.
        if (c->IsAncestor() && dynamic_cast<TqvxView *>(c) && c->Parent() &&
            (c->Top() < -0.0001L || c->Top() > c->Parent()->Height()))
            c->SetBounds(old.Left, old.Top, old.Right, old.Bottom);
        if (TqvxBand *band = c->AsBand()) {
            // The objects of a band whose top edge moved stay where they are on the page.
            if (handle == ct1 || handle == ct3 || handle == ct7)
                for (TqvxComponent *child : band->Objects())
                    child->SetTop(child->Top() - dy);
            // Objects that ended up above the band's new top have a negative Top; the fit shifts
            // them back in and makes the band high enough.
            FitBandToObjects(band);
            AdjustBands(true);
            update();
        } else {
            // Sizing a band can shift other bands, so that branch updates the whole surface; for
            // other objects the changed region is enough.
            RepaintGesture(before);
        }
        report = {c->Left(), c->Top(), c->Width(), c->Height()};
        break;
    }
    case TqvxDesignMode1::dmScale: {
        if (!Step(Shift, x, y, FLastMousePointX, FLastMousePointY, dx, dy))
            return;
        FLastMousePointX += dx;
        FLastMousePointY += dy;
        FModifyFlag = true;
        const QRegion before = FGestureRegion;
        // The rectangle may shrink to nothing but not turn over. Both axes are tested together, so
        // if either would turn, neither changes in this step.
        if (FScaleRect.Right + dx >= FScaleRect.Left && FScaleRect.Bottom + dy >= FScaleRect.Top) {
            FScaleRect.Right += dx;
            FScaleRect.Bottom += dy;
        }
        const Extended w1 = FScaleRect1.Right - FScaleRect1.Left, h1 = FScaleRect1.Bottom - FScaleRect1.Top;
        // A selection with no width or height at the start cannot be scaled on that axis, so its
        // factor stays 1 instead of dividing by 0.
        const Extended kx = w1 != 0 ? (FScaleRect.Right - FScaleRect.Left) / w1 : 1;
        const Extended ky = h1 != 0 ? (FScaleRect.Bottom - FScaleRect.Top) / h1 : 1;
        for (TqvxComponent *c : FSelectedObjects) {
            if (!c || c->AsPage())
                continue;
            const TqvxRect &o = c->FOriginalRect;
            // Scales around the top edge of the starting bounds: with bounds at 100, an object at
            // 140 and a factor of 1.5 the result is 160. On a band whose Top is 90 that becomes
            // 70, because Top counts from the band.
            Extended top = (o.Top - FScaleRect1.Top) * ky + FScaleRect1.Top;
            if (c->Parent() && c->Parent()->AsBand())
                top -= c->Parent()->Top();
            c->SetBounds((o.Left - FScaleRect1.Left) * kx + FScaleRect1.Left, top, o.Right * kx, o.Bottom * ky);
        }
        // For scaling the listener gets the new width and height followed by the two factors, not
        // a position.
        report = {FScaleRect.Right - FScaleRect.Left, FScaleRect.Bottom - FScaleRect.Top, kx, ky};
        RepaintGesture(before);
        break;
    }
    case TqvxDesignMode1::dmSelectionRect: {
        // Normalized because the drag may go up or left, and a pixel wider on each side so that
        // the old outline is painted over completely.
        const QRect old = FSelectionRect.normalized().adjusted(-1, -1, 1, 1);
        // This rectangle is kept in widget pixels; DoMouseUp converts it to page units.
        FSelectionRect.setBottomRight(QPoint(int(X), int(Y)));
        FSelectionRectShown = true;
        repaint(old | FSelectionRect.normalized().adjusted(-1, -1, 1, 1));
        reported = false;
        break;
    }
    case TqvxDesignMode1::dmInsertObject: {
        if (!Step(Shift, x, y, FInsertion.Left, FInsertion.Top, dx, dy))
            return;
        // The reference stays at the press point, so each step replaces the size. It may be
        // negative until the release puts it in order.
        FInsertion.Width = dx;
        FInsertion.Height = dy;
        update();
        report = {FInsertion.Left, FInsertion.Top, FInsertion.Width, FInsertion.Height};
        reported = true;
        break;
    }
    case TqvxDesignMode1::dmInsertLine: {
        // For a line the reference is its moving end, so each step adds to the extent, unlike for
        // an object.
        if (!Step(Shift, x, y, FInsertion.Left + FInsertion.Width, FInsertion.Top + FInsertion.Height, dx, dy))
            return;
        FInsertion.Width += dx;
        FInsertion.Height += dy;
        update();
        reported = false;
        break;
    }
    case TqvxDesignMode1::dmContainer: {
        if (!Step(Shift, x, y, FLastMousePointX, FLastMousePointY, dx, dy))
            return;
        FLastMousePointX += dx;
        FLastMousePointY += dy;
        FModifyFlag = true;
        // Step only sets the pace here; the container gets the raw pixel position and works out
        // the change itself.
        for (TqvxComponent *c : FSelectedObjects)
            if (c && c->qvComponentStyle().Contains(csContainer))
                c->ContainerMouseMove(this, int(X), int(Y));
        update();
        break;
    }
    default: break;
    }
    // Reached only by steps that were carried out; a step that was refused has returned above,
    // without scrolling or reporting.
    AutoScroll(X, Y);
    if (OnNotifyPosition) {
        if (reported)
            OnNotifyPosition(report);
        else if (SelectedCount() == 0)
            OnNotifyPosition({x, y, 0, 0});
    }
}

// ---- release ----

void TqvxDesignerWorkspace::DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y)
{
    Q_UNUSED(Shift);
    if (FDisableUpdate)
        return;
    // The left button ends a gesture; so does the button that began it, or a gesture started
    // by a right press without a context menu would never end and no later press would count.
    if (Button != Qt::LeftButton && Button != FPressButton)
        return;
    DropBackdrop();
    // This is the release that belongs to a double click; it ends nothing, and the mark is used
    // up.
    if (FDblClicked) {
        FDblClicked = false;
        return;
    }
    // A release whose press did not start here, or whose press opened the menu, ends no gesture.
    if (!FMouseDown)
        return;
    const std::vector<TTracked<TqvxComponent>> remembered = FSelectedObjects;
    FMouseDown = false;
    const Extended x = X / FScale, y = Y / FScale;

    if (FMode == dmInsert) {
        TqvxInsertion &ins = FInsertion;
        Extended l = ins.Left, t = ins.Top, r = ins.Left + ins.Width, b = ins.Top + ins.Height;
        const bool line = IsLineClass(ins.ComponentClass);
        if (line && ins.Flags == 0) {
            // A straight line keeps its longer axis and is stored from its left (top) end.
            const Extended w = ins.Width, h = ins.Height;
            if (std::fabs(w) > std::fabs(h)) {
                if (w < 0) {
                    // A width of -30 from Left 100 is stored as 70 to 100, with both ends at the
                    // height of the press.
                    l = ins.Left + w;
                    r = ins.Left;
                }
                t = b = ins.Top;
            } else {
                if (h < 0) {
                    t = ins.Top + h;
                    b = ins.Top;
                }
                l = r = ins.Left;
            }
        } else if (!(ins.ComponentClass == &TqvxLineView::StaticClassInfo() && ins.Flags != 0)) {
            // A drag this short counts as a click and gives the object its default size on both
            // axes. One short side is enough: 50 by 2 also becomes the default size. A width
            // dragged to the left is not caught by the first test.
            if ((ins.Width >= 0 && ins.Width < 4) || (ins.Height > 0 && ins.Height < 4)) {
                r = l + ins.OriginalWidth;
                b = t + ins.OriginalHeight;
            }
            // Dragging up or left still gives a positive size. A line view with flags skips this
            // branch, since its signs hold the direction of the slope.
            if (l > r)
                std::swap(l, r);
            if (t > b)
                std::swap(t, b);
        }
        ins.Left = RoundFloat8(l);
        ins.Top = RoundFloat8(t);
        ins.Width = RoundFloat8(r - l);
        ins.Height = RoundFloat8(b - t);
        // Called after FInsertion has its final place and size, because the handler gets only the
        // workspace and has to read them from there.
        if (OnInsert)
            OnInsert(this);
    } else if (FMode1 == TqvxDesignMode1::dmSelectionRect) {
        const QRect band = FSelectionRect.normalized();
        const Extended rl = band.left() / FScale, rt = band.top() / FScale;
        const Extended rr = band.right() / FScale, rb = band.bottom() / FScale;
        auto meets = [&](TqvxComponent *c) {
            Extended l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
            if (l > r)
                std::swap(l, r);
            if (t > b)
                std::swap(t, b);
            // Touching is enough: an object that merely shares an edge with the rectangle is
            // taken.
            if (!(l <= rr && r >= rl && t <= rb && b >= rt))
                return false;
            if (!IsDiagonal(c))
                return true;
            // A diagonal line is taken only when the band crosses the line itself.
            int positive = 0;
            // Each corner of the rectangle is put on one side of the line. If all four are on the
            // same side, a count of 0 or 4, the line passes by; any mix means that it crosses.
            for (const auto &p : {std::pair{rl, rt}, std::pair{rr, rt}, std::pair{rl, rb}, std::pair{rr, rb}})
                if (LineSide(c->AbsLeft(), c->AbsTop(), c->Width(), c->Height(), p.first, p.second) >= 0)
                    ++positive;
            return positive != 0 && positive != 4;
        };
        FSelectedObjects.clear();
        for (TqvxComponent *c : FObjects) {
            if (!c || c->AsBand() || !dynamic_cast<TqvxReportComponent *>(c) || !meets(c))
                continue;
            // A container is not taken itself; its visible inner objects that meet the rectangle
            // are. The test for being selected keeps an object from entering twice.
            if (c->qvComponentStyle().Contains(csContainer)) {
                for (TqvxComponent *inner : c->ContainerObjects())
                    if (inner->Visible() && meets(inner) && !IsSelected(inner))
                        FSelectedObjects.emplace_back(inner);
            } else if (!IsSelected(c)) {
                FSelectedObjects.emplace_back(c);
            }
        }
        // The selection does not stay empty: catching nothing selects the page.
        if (FSelectedObjects.empty())
            SelectPageOnly();
        FSelectionRectShown = false;
        update();
    }
    if (FMode1 == TqvxDesignMode1::dmInplaceEdit && FInplaceObject) {
        FSelectedObjects.clear();
        FSelectedObjects.emplace_back(FInplaceObject.Get());
        SelectionChanged();
        FInplaceMemo->Edit(FInplaceObject);
        FMode1 = TqvxDesignMode1::dmNone;
    }
    if (FMode1 == TqvxDesignMode1::dmMove || FMode1 == TqvxDesignMode1::dmSize) {
        for (TqvxComponent *c : FSelectedObjects) {
            if (!c || c->AsPage())
                continue;
            if (FMode1 == TqvxDesignMode1::dmMove)
                if (auto *v = dynamic_cast<TqvxView *>(c); v && !FSavedAlign.empty()) {
                    // Takes the alignments in the order in which DoMouseDown queued them, so the
                    // selection must not be reordered during the move. Views that joined a
                    // vertical band on the way have none queued, which is why an empty queue is
                    // allowed.
                    v->SetAlign(TqvxAlign(FSavedAlign.front()));
                    FSavedAlign.pop_front();
                }
            // Adding up steps leaves tiny remainders in the numbers, so the final bounds are
            // rounded once, at the end of the gesture.
            c->SetBounds(RoundFloat8(c->Left()), RoundFloat8(c->Top()), RoundFloat8(c->Width()), RoundFloat8(c->Height()));
        }
        FSavedAlign.clear();
    }
    if (FMode1 == TqvxDesignMode1::dmSizeBand && FSizedBand)
        FSizedBand->SetHeight(RoundFloat8(FSizedBand->Height()));
    if (FMode1 == TqvxDesignMode1::dmContainer)
        for (TqvxComponent *c : FSelectedObjects)
            if (c && c->qvComponentStyle().Contains(csContainer))
                c->ContainerMouseUp(this, int(X), int(Y));

    // Places on the page are final now, so the views are attached to the bands they ended up on,
    // and dialog controls to their containers.
    AdjustBands(true);
    if (SelectionDiffers(remembered))
        SelectionChanged();
    else
        repaint();
    // Comes after the layout, so that whoever reacts to the change finds objects and bands in
    // their final places.
    DoModify();
    FCT = ct0;
    // If the insertion is still armed after OnInsert, the matching mode is set again and another
    // object can be placed; otherwise the next hover starts from nothing.
    if (FMode == dmInsert)
        FMode1 = IsLineClass(FInsertion.ComponentClass) ? TqvxDesignMode1::dmInsertLine : TqvxDesignMode1::dmInsertObject;
    else
        FMode1 = TqvxDesignMode1::dmNone;
    ApplyCursor();
    NotifyPosition(x, y);
}

// ---- the paper panel ----

TMarginsPanel::TMarginsPanel(TqvxDesignerWorkspace *AWorkspace, QWidget *AParent) : QWidget(AParent), FWorkspace(AWorkspace)
{
    // Without tracking Qt sends moves only while a button is down, and hovering over the paper
    // would go unnoticed.
    setMouseTracking(true);
}

// Both widgets' positions must refer to the same parent. With the panel at (10, 10) and the
// workspace at (50, 60), the panel's point (5, 5) becomes (-35, -45), so points on the margins can
// be negative.
QPointF TMarginsPanel::ToWorkspace(const QPointF &P) const { return P + QPointF(pos()) - QPointF(FWorkspace->pos()); }

void TMarginsPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), FWorkspace->Color());
    p.setPen(QColor(0x50, 0x50, 0x50));
    // The frame stops a pixel short of the right and bottom edges, which leaves room for the
    // shadow lines drawn next.
    p.drawRect(rect().adjusted(0, 0, -2, -2));
    p.drawLine(width() - 1, 2, width() - 1, height() - 1);
    p.drawLine(2, height() - 1, width() - 1, height() - 1);
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    const QRect printable = FWorkspace->geometry().translated(-pos());
    // Drawn just outside the workspace's own area, so that the workspace does not cover the dotted
    // line.
    p.drawRect(printable.adjusted(-1, -1, 0, 0));
}

void TMarginsPanel::mousePressEvent(QMouseEvent *Event)
{
    const QPointF p = ToWorkspace(Event->position());
    // Forwarding the press lets a gesture begin on the margins, for instance a selection rectangle
    // drawn from outside the page.
    FWorkspace->DoMouseDown(Event->button(), Event->modifiers(), p.x(), p.y());
}

void TMarginsPanel::mouseMoveEvent(QMouseEvent *Event)
{
    // With an insertion armed or something dragged, the paper counts as outside the page.
    if (!FWorkspace->IsMouseDown() && FWorkspace->DesignMode() != dmSelect) {
        FWorkspace->DoMouseLeave();
        return;
    }
    // Also reached while an insertion is being dragged out, so the drag continues when the mouse
    // crosses onto the paper.
    const QPointF p = ToWorkspace(Event->position());
    FWorkspace->DoMouseMove(Event->modifiers(), p.x(), p.y());
}

void TMarginsPanel::mouseReleaseEvent(QMouseEvent *Event)
{
    const QPointF p = ToWorkspace(Event->position());
    FWorkspace->DoMouseUp(Event->button(), Event->modifiers(), p.x(), p.y());
}
