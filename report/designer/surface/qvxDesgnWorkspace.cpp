/*
 * Holds the surface's page, zoom, margins, grid and selection, and turns changes to them into
 * geometry, repaints and callbacks. SetScale is the one place that sizes the paper panel and the
 * surface together, so changes of origin and paper size pass through it. Changes that make the
 * still picture of a drag stale drop it before the repaint. The object and selection lists hold
 * tracked references that read nil once their object is freed, which is why the loops test each
 * entry. An edit reaches the owner through FModifyFlag and DoModify.
 */
#include "surface/qvxDesgnWorkspace.h"

#include "Exceptions.h"
#include "PlatformTypes.h"
#include "controls/qvxDesgnCtrls_scrollbox.h"
#include "qvxClass.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "surface/qvxInplaceMemo.h"

#include <QEvent>
#include <QMoveEvent>
#include <QRegion>

#include <algorithm>
#include <set>

TqvxDesignerWorkspace::TqvxDesignerWorkspace(QWidget *AParent) : QWidget(AParent)
{
    // With a parent the panel becomes the surface's sibling and the parent owns it; without one
    // FOwnedPanel holds it until changeEvent finds a parent.
    if (AParent) {
        FMarginsPanel = new TMarginsPanel(this, AParent);
    } else {
        FOwnedPanel = std::make_unique<TMarginsPanel>(this, nullptr);
        FMarginsPanel = FOwnedPanel.get();
    }
    FMarginsPanel->stackUnder(this);
    FWatchedParent = AParent;
    if (AParent)
        AParent->installEventFilter(this);
    FInplaceMemo = new TInplaceMemo(this);
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so painting has to cover every pixel of
    // the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll box that holds the surface hands it every key.
    setProperty(TqvxScrollBox::KeyTargetProperty, true);
    UpdateBandHeader();
}

TqvxDesignerWorkspace::~TqvxDesignerWorkspace()
{
    // The panel is a sibling under the same parent; it must not outlive the surface it calls.
    if (!FOwnedPanel)
        delete FMarginsPanel;
}

// Moves the event filter to the new parent and brings the paper panel along, so that both stay
// siblings.
void TqvxDesignerWorkspace::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::ParentChange)
        return;
    if (FWatchedParent)
        FWatchedParent->removeEventFilter(this);
    FWatchedParent = parentWidget();
    if (FWatchedParent)
        FWatchedParent->installEventFilter(this);
    if (!parentWidget() || !FMarginsPanel || FMarginsPanel->parentWidget() == parentWidget())
        return;
    FMarginsPanel->setParent(parentWidget());
    // The new parent owns the panel from here on; without the release it would be deleted twice.
    FOwnedPanel.release();
    // setParent hides a widget, so the panel has to be shown again.
    FMarginsPanel->show();
    FMarginsPanel->stackUnder(this);
}

bool TqvxDesignerWorkspace::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FWatchedParent && Event->type() == QEvent::Move) {
        // Scrolled: the picture of a drag covers what was visible.
        DropBackdrop();
        if (OnTopLeftChanged)
            OnTopLeftChanged(this);
    }
    return QWidget::eventFilter(Watched, Event);
}

void TqvxDesignerWorkspace::moveEvent(QMoveEvent *Event)
{
    QWidget::moveEvent(Event);
    DropBackdrop();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// Replaces only the page: the object list and the selection still hold the old page's entries
// until the caller refills them.
void TqvxDesignerWorkspace::SetPage(TqvxPage *Value)
{
    FPage = Value;
    DropBackdrop();
    update();
}

void TqvxDesignerWorkspace::SetScale(Extended Value)
{
    FScale = Value;
    DropBackdrop();
    const int panelW = int(Round(FPageWidth * FScale));
    const int panelH = int(Round(FPageHeight * FScale));
    FMarginsPanel->resize(panelW, panelH);
    const QPoint p = FMarginsPanel->pos();
    // The surface covers the printable area inside the panel. With a page width of 800, margins
    // reading 40 and 40 and a scale of 2, the panel is 1600 wide, the surface starts 80 pixels
    // into it and is 1600 - 158 = 1442 wide.
    setGeometry(p.x() + int(Round(FMargins.left() * FScale)), p.y() + int(Round(FMargins.top() * FScale)),
                panelW - int(Round((FMargins.left() + FMargins.right() - 1) * FScale)),
                panelH - int(Round((FMargins.top() + FMargins.bottom() - 1) * FScale)));
    FMarginsPanel->update();
    update();
}

void TqvxDesignerWorkspace::SetGridType(TqvxGridType Value)
{
    FGridType = Value;
    UpdateBandHeader();
    // The handle under the mouse depends on the grid's caption height: refresh it.
    if (SelectedCount() > 0)
        DoMouseMove(Qt::NoModifier, 0, 0);
    AdjustBands(true);
    update();
}

void TqvxDesignerWorkspace::SetShowGrid(bool Value)
{
    FShowGrid = Value;
    update();
}

void TqvxDesignerWorkspace::SetShowBandCaptions(bool Value)
{
    FShowBandCaptions = Value;
    UpdateBandHeader();
    AdjustBands(true);
    update();
}

void TqvxDesignerWorkspace::SetShowEdges(bool Value)
{
    FShowEdges = Value;
    update();
}

void TqvxDesignerWorkspace::SetColor(const QColor &Value)
{
    FColor = Value;
    FMarginsPanel->update();
    update();
}

QPoint TqvxDesignerWorkspace::Origin() const { return FMarginsPanel->pos(); }

void TqvxDesignerWorkspace::SetOrigin(const QPoint &Value)
{
    FMarginsPanel->move(Value);
    // The scale is unchanged; the call places the surface again relative to the moved panel.
    SetScale(FScale);
}

// Also ends the gesture or armed insertion under way, and EnableUpdate does not bring it back.
void TqvxDesignerWorkspace::DisableUpdate()
{
    FDisableUpdate = true;
    DropBackdrop();
    FMode = dmSelect;
    FMode1 = TqvxDesignMode1::dmNone;
}

void TqvxDesignerWorkspace::EnableUpdate() { FDisableUpdate = false; }

void TqvxDesignerWorkspace::UpdateView()
{
    // Something of the page changed.
    DropBackdrop();
    update();
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
}

void TqvxDesignerWorkspace::SetPageDimensions(int AWidth, int AHeight, const QRect &AMargins)
{
    FPageWidth = AWidth;
    FPageHeight = AHeight;
    // An empty rectangle (a data page) means no margins; its right and bottom read -1.
    FMargins = AMargins == QRect() ? QRect(QPoint(0, 0), QPoint(0, 0)) : AMargins;
    SetScale(FScale);
    AdjustBands(true);
}

// Overwrites a height given through SetBandHeader, except with gtNone, which keeps the height in
// force. The caption test comes last, so hidden captions give 0 for every grid type.
void TqvxDesignerWorkspace::UpdateBandHeader()
{
    switch (FGridType) {
    case gt1pt:
    case gtDialog: FBandHeader = 16; break;
    case gt1cm: FBandHeader = qvx1mm * 5; break;
    case gt1in: FBandHeader = qvx01in * 2; break;
    case gtChar: FBandHeader = qvxCharHeight; break;
    case gtNone: break;
    }
    if (!FShowBandCaptions)
        FBandHeader = 0;
}

// A page or report selected alone counts as 0, so callers can take 0 as "no object to work on".
// Next to other objects it does count: a page and one memo give 2.
int TqvxDesignerWorkspace::SelectedCount() const
{
    int n = 0;
    TqvxComponent *only = nullptr;
    for (TqvxComponent *c : FSelectedObjects)
        if (c) {
            ++n;
            only = c;
        }
    if (n == 1 && (only->AsPage() || only->AsReport()))
        return 0;
    return n;
}

// A null c matches an entry whose object was freed, since both read nil.
bool TqvxDesignerWorkspace::IsSelected(TqvxComponent *c) const
{
    return std::any_of(FSelectedObjects.begin(), FSelectedObjects.end(),
                       [c](const TTracked<TqvxComponent> &s) { return s.Get() == c; });
}

void TqvxDesignerWorkspace::SelectPageOnly()
{
    FSelectedObjects.clear();
    if (FPage)
        FSelectedObjects.emplace_back(FPage.Get());
}

// One object gives its position within its parent, several give page positions. Right and Bottom
// carry width and height in both cases.
TqvxRect TqvxDesignerWorkspace::GetSelectionBounds() const
{
    const int n = SelectedCount();
    if (n == 0)
        return {};
    if (n == 1) {
        for (TqvxComponent *c : FSelectedObjects)
            if (c)
                return {c->Left(), c->Top(), c->Width(), c->Height()};
    }
    // The box starts inside out, so the first object replaces all four sides. Objects spanning 10
    // to 30 and 50 to 90 give Left 10 and Right 90, returned as a width of 80.
    TqvxRect r{1e10, 1e10, -1e10, -1e10};
    for (TqvxComponent *c : FSelectedObjects) {
        if (!c)
            continue;
        r.Left = std::min(r.Left, c->AbsLeft());
        r.Top = std::min(r.Top, c->AbsTop());
        r.Right = std::max(r.Right, c->AbsLeft() + c->Width());
        r.Bottom = std::max(r.Bottom, c->AbsTop() + c->Height());
    }
    return {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
}

TqvxComponent *TqvxDesignerWorkspace::GetRightBottomObject() const
{
    TqvxComponent *best = nullptr;
    Extended bestRight = 0, bestBottom = 0;
    for (TqvxComponent *c : FSelectedObjects) {
        if (!c || c->AsPage() || c->AsReport())
            continue;
        const Extended right = c->AbsLeft() + c->Width();
        const Extended bottom = c->AbsTop() + c->Height();
        // The rightmost edge wins and the lower edge decides a tie; on a full tie the earlier
        // entry stays. The test for no best yet lets objects at negative positions win too.
        if (!best || right > bestRight || (right == bestRight && bottom > bestBottom)) {
            best = c;
            bestRight = right;
            bestBottom = bottom;
        }
    }
    return best;
}

void TqvxDesignerWorkspace::SelectionChanged() { SelectionChangedIn(rect()); }

void TqvxDesignerWorkspace::SelectionChangedIn(const QRegion &Area)
{
    // A group is selected as a whole: one member brings the others.
    const std::vector<TTracked<TqvxComponent>> selected = FSelectedObjects;
    // Walks a copy, because the loop appends to FSelectedObjects and that can move its storage.
    // Group index 0 means ungrouped and brings nobody along.
    for (TqvxComponent *s : selected) {
        if (!s || s->GroupIndex() == 0 || !dynamic_cast<TqvxReportComponent *>(s))
            continue;
        for (TqvxComponent *c : FObjects)
            if (c && c != s && c->GroupIndex() == s->GroupIndex() && dynamic_cast<TqvxReportComponent *>(c) &&
                !IsSelected(c))
                FSelectedObjects.emplace_back(c);
    }
    if (OnSelectionChanged)
        OnSelectionChanged(this);
    // The region is computed after the group was completed and the callback ran, so it covers the
    // selection as it stands now.
    repaint(Area | SelectionPixelRegion());
}

// The selected objects leave their old groups first, which frees numbers no other object uses. The
// new group gets the lowest free number from 1 up: with 0, 1 and 3 in use it is 2. A number still
// held by an unselected object is never reused, as that object would join the group.
void TqvxDesignerWorkspace::GroupObjects()
{
    for (TqvxComponent *c : FSelectedObjects)
        if (c)
            c->SetGroupIndex(0);
    std::set<int> used;
    for (TqvxComponent *c : FObjects)
        if (c)
            used.insert(c->GroupIndex());
    int group = 1;
    while (used.count(group))
        ++group;
    for (TqvxComponent *c : FSelectedObjects)
        if (c && !c->AsPage() && !c->AsReport())
            c->SetGroupIndex(group);
}

void TqvxDesignerWorkspace::UngroupObjects()
{
    for (TqvxComponent *c : FSelectedObjects)
        if (c)
            c->SetGroupIndex(0);
}

void TqvxDesignerWorkspace::DeleteObjects()
{
    if (SelectedCount() == 0)
        return;
    // Tracked references: an object freed together with an earlier one reads nil here and is
    // never visited.
    const std::vector<TTracked<TqvxComponent>> visit = FSelectedObjects;
    for (TqvxComponent *c : visit) {
        if (!c || c->AsPage() || c->AsReport() || c->Restrictions().Contains(rfDontDelete))
            continue;
        if (c->IsAncestor())
            throw Exception(QStringLiteral("Could not delete ") + c->Name() +
                            QStringLiteral(", it was introduced in the ancestor report"));
        // Every descendant leaves both lists, not only the direct children: a grandchild left
        // listed would be drawn and selected after it was freed.
        TqvxComponentList doomed = c->AllObjects();
        doomed.append(c);
        const std::set<TqvxComponent *> doomedSet(doomed.cbegin(), doomed.cend());
        // Entries that already read nil are swept out along with the doomed ones. The lists are
        // cleaned before the delete, while the pointers in the set still name live objects.
        auto gone = [&doomedSet](const TTracked<TqvxComponent> &t) { return !t || doomedSet.count(t.Get()) > 0; };
        FSelectedObjects.erase(std::remove_if(FSelectedObjects.begin(), FSelectedObjects.end(), gone),
                               FSelectedObjects.end());
        FObjects.erase(std::remove_if(FObjects.begin(), FObjects.end(), gone), FObjects.end());
        // An editor left open on a freed object would write into it when it closes.
        if (TqvxComponent *edited = FInplaceMemo->EditedObject(); edited && doomedSet.count(edited))
            FInplaceMemo->hide();
        delete c;
    }
    DropBackdrop();
    // SelectedCount is also 0 when the page alone is selected, hence the second test: the page is
    // selected only if it is not yet.
    if (SelectedCount() == 0 && !IsSelected(FPage))
        SelectPageOnly();
    AdjustBands(true);
    FModifyFlag = true;
    DoModify();
    SelectionChanged();
    // The status bar showed the deleted objects' figures: it shows what is selected now.
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
}

void TqvxDesignerWorkspace::EditObject()
{
    // Tests the list's size rather than SelectedCount, so a page selected alone raises OnEdit as
    // well.
    if (FSelectedObjects.size() == 1 && OnEdit)
        OnEdit(this);
}

// Does nothing here: an override may adjust the step or skip it.
void TqvxDesignerWorkspace::UpdateVirtualGuides(Extended &, Extended &, bool &) {}

void TqvxDesignerWorkspace::Modify()
{
    DropBackdrop();
    FModifyFlag = true;
    DoModify();
}

void TqvxDesignerWorkspace::DoModify()
{
    if (!FModifyFlag)
        return;
    // Cleared before the callback, so a DoModify reached from within the handler does not raise
    // OnModify a second time.
    FModifyFlag = false;
    if (OnModify)
        OnModify(this);
}
