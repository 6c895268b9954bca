/*
 * Holds the state of the drawing surface: view settings, page size, selection and the armed
 * insertion. Setters store a value and ask for a repaint; paintEvent then fills the background and
 * hands the canvas to the virtual DrawObjects unless updates are disabled. Changes reach the owner
 * through std::function members, which are tested for a handler before they are called.
 */
#include "qvxDesgnWorkspace.h"

#include "qvxClass.h"
#include "qvxClass_pages.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

TqvxDesignerWorkspace::TqvxDesignerWorkspace(QWidget *AParent) : QWidget(AParent)
{
    // The panel is a sibling of the surface, not a child, so AParent owns it and moving it leaves
    // the surface where it is.
    FMarginsPanel = new QWidget(AParent);
}

TqvxDesignerWorkspace::~TqvxDesignerWorkspace() = default;

void TqvxDesignerWorkspace::SetPage(TqvxPage *Value) { FPage = Value; }

void TqvxDesignerWorkspace::SetScale(Extended Value)
{
    FScale = Value;
    update();
}

void TqvxDesignerWorkspace::SetGridType(TqvxGridType Value)
{
    FGridType = Value;
    UpdateBandHeader();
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
    update();
}

QPoint TqvxDesignerWorkspace::Origin() const { return FMarginsPanel ? FMarginsPanel->pos() : QPoint(); }

void TqvxDesignerWorkspace::SetOrigin(const QPoint &Value)
{
    if (FMarginsPanel)
        FMarginsPanel->move(Value);
}

// Also drops back to plain selection with no gesture under way; EnableUpdate lifts the block but
// does not bring the earlier mode back.
void TqvxDesignerWorkspace::DisableUpdate()
{
    FDisableUpdate = true;
    FMode = dmSelect;
    FMode1 = TqvxDesignMode1::dmNone;
}

void TqvxDesignerWorkspace::EnableUpdate() { FDisableUpdate = false; }

void TqvxDesignerWorkspace::UpdateView()
{
    update();
    if (OnNotifyPosition)
        OnNotifyPosition(GetSelectionBounds());
}

void TqvxDesignerWorkspace::SetPageDimensions(int AWidth, int AHeight, const QRect &AMargins)
{
    FPageWidth = AWidth;
    FPageHeight = AHeight;
    FMargins = AMargins;
    SetScale(FScale);
    AdjustBands(true);
}

void TqvxDesignerWorkspace::UpdateBandHeader()
{
    if (!FShowBandCaptions)
        FBandHeader = 0;
}

int TqvxDesignerWorkspace::SelectedCount() const
{
    return static_cast<int>(FSelectedObjects.size());
}

TqvxRect TqvxDesignerWorkspace::GetSelectionBounds() const { return TqvxRect(); }

TqvxComponent *TqvxDesignerWorkspace::GetRightBottomObject() const { return nullptr; }

void TqvxDesignerWorkspace::SelectionChanged()
{
    if (OnSelectionChanged)
        OnSelectionChanged(this);
    update();
}

void TqvxDesignerWorkspace::GroupObjects() {}
void TqvxDesignerWorkspace::UngroupObjects() {}
void TqvxDesignerWorkspace::AdjustBands(bool) {}
void TqvxDesignerWorkspace::DrawObjects(QPainter *) {}
void TqvxDesignerWorkspace::DeleteObjects() {}

void TqvxDesignerWorkspace::EditObject()
{
    // An empty or multiple selection is ignored, because the handler receives just the surface and
    // works on a single object.
    if (FSelectedObjects.size() == 1 && OnEdit)
        OnEdit(this);
}

void TqvxDesignerWorkspace::SetInsertion(const TClassInfo *AClass, Extended AWidth, Extended AHeight, quint16 AFlag)
{
    FInsertion.ComponentClass = AClass;
    FInsertion.Width = FInsertion.OriginalWidth = AWidth;
    FInsertion.Height = FInsertion.OriginalHeight = AHeight;
    FInsertion.Flags = AFlag;
    // A null class disarms the insertion and returns to selecting.
    FMode = AClass ? dmInsert : dmSelect;
}

void TqvxDesignerWorkspace::paintEvent(QPaintEvent *Event)
{
    QPainter Canvas(this);
    // The background is filled even while updates are disabled, so the exposed area does not keep
    // stale pixels.
    Canvas.fillRect(Event->rect(), FColor);
    if (!FDisableUpdate)
        DrawObjects(&Canvas);
}

void TqvxDesignerWorkspace::DoModify()
{
    if (!FModifyFlag)
        return;
    // Cleared before the call, so a handler that gets back here does not raise the event a second
    // time.
    FModifyFlag = false;
    if (OnModify)
        OnModify(this);
}
