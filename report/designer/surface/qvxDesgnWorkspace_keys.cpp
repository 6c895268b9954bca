// The keyboard on the design surface: Tab walks the objects, Enter edits, Delete deletes, and
// the arrows select the nearest object, nudge, resize, or push the selection against its
// neighbour. A key held down repeats its step; its release is the one change of all repeats.
#include "surface/qvxDesgnWorkspace.h"

#include "PlatformTypes.h"
#include "QtGuard.h"
#include "controls/qvxDesgnCtrls_scrollbox.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "surface/qvxInplaceMemo.h"

#include <QCursor>
#include <QKeyEvent>
#include <QRegion>

#include <cmath>

namespace {

constexpr Extended Far = 1e10;

// The width of a dot-matrix character cell and the height of its row.
constexpr Extended CharWidth = 9.6L;
constexpr Extended CharRow = 17;

struct TBox
{
    Extended Left, Top, Right, Bottom;
};

TBox AbsBox(TqvxComponent *c)
{
    const Extended l = c->AbsLeft(), t = c->AbsTop();
    return {l, t, l + c->Width(), t + c->Height()};
}

bool Meets(const TBox &a, const TBox &b)
{
    return a.Left <= b.Right && a.Right >= b.Left && a.Top <= b.Bottom && a.Bottom >= b.Top;
}

// The strip of a key: from the selected object on in the key's direction, over its height (for
// left and right) or its width (for up and down).
TBox Strip(const TBox &s, int DX, int DY)
{
    if (DX > 0)
        return {s.Left, s.Top, Far, s.Bottom};
    if (DX < 0)
        return {-Far, s.Top, s.Right, s.Bottom};
    if (DY > 0)
        return {s.Left, s.Top, s.Right, Far};
    return {s.Left, -Far, s.Right, s.Bottom};
}

// How far a candidate on the strip lies ahead of the selected object.
Extended StripDistance(const TBox &s, const TBox &c, int DX, int DY)
{
    if (DX > 0)
        return c.Left - s.Left;
    if (DX < 0)
        return s.Right - c.Right;
    if (DY > 0)
        return c.Top - s.Top;
    return s.Bottom - c.Bottom;
}

bool HasLine(TqvxComponent *c, TqvxFrameType Line)
{
    auto *view = dynamic_cast<TqvxView *>(c);
    return view && view->Frame() && view->Frame()->Typ().Contains(Line);
}

} // namespace

void TqvxDesignerWorkspace::keyPressEvent(QKeyEvent *Event)
{
    // The scroll box hands over every key; those the surface has no use for end here too.
    Event->accept();
    GuardedCall("TqvxDesignerWorkspace::KeyDown", [&] { KeyDown(Event->key(), Event->modifiers()); });
}

void TqvxDesignerWorkspace::keyReleaseEvent(QKeyEvent *Event)
{
    Event->accept();
    // The platform repeats a held key as releases and presses; only the real release counts.
    if (Event->isAutoRepeat())
        return;
    GuardedCall("TqvxDesignerWorkspace::KeyUp", [&] { KeyUp(Event->key(), Event->modifiers()); });
}

void TqvxDesignerWorkspace::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (FDisableUpdate)
        return;
    // A key may change any object, the still ones of a drag among them.
    DropBackdrop();
    // The in-place editor takes the keys while it is open.
    if (FInplaceMemo->isVisible())
        return;
    if (Shift & Qt::AltModifier) {
        // Hover feedback follows the Alt key at once, without waiting for the mouse to move.
        const QPoint p = mapFromGlobal(QCursor::pos());
        DoMouseMove(Shift, p.x(), p.y());
    }
    int dx = 0, dy = 0;
    switch (Key) {
    case Qt::Key_Tab: SelectNextObject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: EditObject(); return;
    case Qt::Key_Delete: DeleteObjects(); return;
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return;
    }
    if (Shift & Qt::ControlModifier)
        MoveSelection(dx, dy, (Shift & Qt::ShiftModifier) || FGridType == gtChar);
    else if (Shift & Qt::ShiftModifier)
        ResizeSelection(dx, dy);
    else if (Shift & Qt::AltModifier)
        SnapToNeighbour(dx, dy);
    else
        SelectNearestObject(dx, dy);
    AdjustBands(true);
}

void TqvxDesignerWorkspace::KeyUp(int, Qt::KeyboardModifiers)
{
    if (FDisableUpdate)
        return;
    DoModify();
}

TqvxComponent *TqvxDesignerWorkspace::SingleSelected() const
{
    if (SelectedCount() != 1)
        return nullptr;
    for (TqvxComponent *c : FSelectedObjects)
        if (c)
            return c;
    return nullptr;
}

bool TqvxDesignerWorkspace::IsKeyCandidate(TqvxComponent *c, TqvxComponent *Selected) const
{
    return c && c != Selected && !c->AsBand() && dynamic_cast<TqvxReportComponent *>(c);
}

void TqvxDesignerWorkspace::MoveSelection(int DX, int DY, bool ByGrid)
{
    if (SelectedCount() == 0)
        return;
    const Extended stepX = ByGrid ? DX * GridX : Extended(DX);
    const Extended stepY = ByGrid ? DY * GridY : Extended(DY);
    for (TqvxComponent *c : FSelectedObjects) {
        // An object that may not move stays, whether or not the model is in design mode.
        if (!c || c->AsPage() || c->AsReport() || c->Restrictions().Contains(rfDontMove))
            continue;
        c->SetLeft(c->Left() + stepX);
        c->SetTop(c->Top() + stepY);
        FModifyFlag = true;
    }
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
    repaint();
}

void TqvxDesignerWorkspace::ResizeSelection(int DX, int DY)
{
    if (SelectedCount() == 0)
        return;
    for (TqvxComponent *c : FSelectedObjects) {
        if (!c || c->AsPage() || c->AsReport() || c->Restrictions().Contains(rfDontSize))
            continue;
        const Extended width = c->Width() + DX * GridX;
        if (DX != 0 && width >= 0) {
            c->SetWidth(width);
            FModifyFlag = true;
        }
        const Extended height = c->Height() + DY * GridY;
        if (DY != 0 && height >= 0) {
            c->SetHeight(height);
            FModifyFlag = true;
        }
    }
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
    repaint();
}

void TqvxDesignerWorkspace::SnapToNeighbour(int DX, int DY)
{
    TqvxComponent *s = SingleSelected();
    if (!s || s->AsPage() || s->AsReport())
        return;
    const TBox sb = AbsBox(s);
    const TBox strip = Strip(sb, DX, DY);
    TqvxComponent *winner = nullptr;
    Extended best = 0;
    for (TqvxComponent *c : FObjects) {
        if (!IsKeyCandidate(c, s))
            continue;
        const TBox cb = AbsBox(c);
        if (!Meets(cb, strip))
            continue;
        const Extended d = StripDistance(sb, cb, DX, DY);
        if (!winner || d < best) {
            winner = c;
            best = d;
        }
    }
    if (!winner || s->Restrictions().Contains(rfDontMove))
        return;
    // Two dot-matrix texts keep a character cell between them where a frame line stands
    // between them: the line is printed in that cell.
    Extended gapX = 0, gapY = 0;
    if (dynamic_cast<TqvxDMPMemoView *>(s) && dynamic_cast<TqvxDMPMemoView *>(winner)) {
        if ((DX > 0 && (HasLine(s, ftRight) || HasLine(winner, ftLeft))) ||
            (DX < 0 && (HasLine(s, ftLeft) || HasLine(winner, ftRight))))
            gapX = CharWidth;
        if ((DY > 0 && (HasLine(s, ftBottom) || HasLine(winner, ftTop))) ||
            (DY < 0 && (HasLine(s, ftTop) || HasLine(winner, ftBottom))))
            gapY = CharRow;
    }
    if (DX > 0)
        s->SetLeft(winner->Left() - s->Width() - gapX);
    else if (DX < 0)
        s->SetLeft(winner->Left() + winner->Width() + gapX);
    else if (DY > 0)
        s->SetTop(winner->Top() - s->Height() - gapY);
    else
        s->SetTop(winner->Top() + winner->Height() + gapY);
    FModifyFlag = true;
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
    repaint();
}

void TqvxDesignerWorkspace::SelectNearestObject(int DX, int DY)
{
    TqvxComponent *s = SingleSelected();
    if (!s || s->AsPage() || s->AsReport())
        return;
    const TBox sb = AbsBox(s);
    const TBox strip = Strip(sb, DX, DY);
    // The half-plane ahead, clipped at the page's edge.
    TBox ahead{0, 0, Far, Far};
    if (DX > 0)
        ahead.Left = sb.Left;
    else if (DX < 0)
        ahead.Right = sb.Right;
    else if (DY > 0)
        ahead.Top = sb.Top;
    else
        ahead.Bottom = sb.Bottom;
    // Off the strip a candidate's distance is weighed by the surface's size, which puts every
    // one of them behind any candidate on the strip.
    const Extended weight = Extended(width() + height());
    TqvxComponent *winner = nullptr;
    Extended best = Far;
    for (TqvxComponent *c : FObjects) {
        // The kind of object is asked last, of those that would win: it costs more than the rest.
        if (!c || c == s || c->AsBand())
            continue;
        const TBox cb = AbsBox(c);
        Extended score;
        if (Meets(cb, strip)) {
            score = StripDistance(sb, cb, DX, DY);
        } else {
            if (!Meets(cb, ahead))
                continue;
            Extended g, h;
            if (DX > 0)
                g = cb.Left - sb.Right;
            else if (DX < 0)
                g = sb.Left - cb.Right;
            else
                g = cb.Left <= sb.Left ? sb.Left - cb.Right : cb.Left - sb.Right;
            if (DY > 0)
                h = cb.Top - sb.Bottom;
            else if (DY < 0)
                h = sb.Top - cb.Bottom;
            else
                h = cb.Top <= sb.Top ? sb.Top - cb.Bottom : cb.Top - sb.Bottom;
            // More across than along the key's direction is not "in" that direction.
            if ((DX != 0 && g < h) || (DY != 0 && h < g) || (g == 0 && h == 0))
                continue;
            score = std::sqrt(g * g + h * h) * weight;
        }
        if (score < best && IsKeyCandidate(c, s)) {
            best = score;
            winner = c;
        }
    }
    if (!winner)
        return;
    const QRegion before = SelectionPixelRegion();
    FSelectedObjects.clear();
    FSelectedObjects.emplace_back(winner);
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
    SelectionChangedIn(before);
}

void TqvxDesignerWorkspace::SelectNextObject()
{
    TqvxComponent *s = SingleSelected();
    if (!s)
        return;
    const QRegion before = SelectionPixelRegion();
    TqvxComponent *next = nullptr;
    if (TqvxBand *band = s->AsBand()) {
        if (!band->Objects().isEmpty())
            next = band->Objects().first();
    } else if (dynamic_cast<TqvxView *>(s) && s->Parent()) {
        const TqvxComponentList &siblings = s->Parent()->Objects();
        const qsizetype i = siblings.indexOf(s);
        if (i >= 0)
            next = siblings[(i + 1) % siblings.size()];
    }
    if (next) {
        FSelectedObjects.clear();
        FSelectedObjects.emplace_back(next);
    }
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
    SelectionChangedIn(before);
}
