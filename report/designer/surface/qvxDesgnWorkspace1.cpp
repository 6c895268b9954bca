// The designer's surface: the palette's tools, the pending move of pasted objects and the
// drop-down list of data fields. Guides and alignment segments are in
// qvxDesgnWorkspace1_guides.cpp.
#include "surface/qvxDesgnWorkspace1.h"

#include "CursorIdents.h"
#include "QtGuard.h"
#include "StringList.h"
#include "controls/qvxPopupForm.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "qvxRes.h"
#include "surface/qvxInplaceMemo.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Turns mouse and key input on the design surface into the action of the chosen tool. A gesture
// passes through DoMouseDown, DoMouseMove and DoMouseUp, which branch on FTool and hand to the
// base class what a tool does not finish itself. FMode1, FMouseDown and FSelectionRect carry the
// gesture from press to release, so the release handlers depend on what the press set. Mouse
// positions arrive in surface pixels and are divided by FScale to give page units. Moving with no
// button down picks FMemo, the text object whose corner opens the list of data fields.
constexpr Extended MmPixels = 3.77953L;
constexpr int ListItemHeight = 16;
constexpr int FieldImage = 54;

// Rows of the drop-field list: the field's picture and its name beside it.
class TFieldItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(), ListItemHeight);
    }
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const bool selected = Option.state & QStyle::State_Selected;
        Painter->fillRect(Option.rect, selected ? Option.palette.highlight() : Option.palette.base());
        const QImage image = GlobalResources().MainButtonImages().Image(FieldImage);
        if (!image.isNull())
            Painter->drawImage(Option.rect.topLeft(), image);
        Painter->setPen(selected ? Option.palette.highlightedText().color() : Option.palette.text().color());
        // The text starts 20 pixels in, clear of the picture, and keeps that indent when the
        // picture is null, so the names stay in one column.
        Painter->drawText(Option.rect.adjusted(20, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Index.data().toString());
    }
};

} // namespace

TDesignerWorkspace::TDesignerWorkspace(QWidget *AParent) : TqvxDesignerWorkspace(AParent) {}

// The pop-up is created without a parent, so no Qt parent would delete it. FPopupForm is a
// QPointer and reads null if the form has already gone, which prevents a second delete.
TDesignerWorkspace::~TDesignerWorkspace()
{
    if (FPopupForm)
        delete FPopupForm.data();
}

void TDesignerWorkspace::SetTool(TqvxDesignTool Value)
{
    FTool = Value;
    ApplyCursor();
}

void TDesignerWorkspace::SetShowGuides(bool Value)
{
    FShowGuides = Value;
    DropBackdrop();
    update();
}

// The snapshot follows the base call, so alignment works with the objects as they stand once the
// insertion has been set up.
void TDesignerWorkspace::SetInsertion(const TClassInfo *AClass, Extended AWidth, Extended AHeight, quint16 AFlag)
{
    TqvxDesignerWorkspace::SetInsertion(AClass, AWidth, AHeight, AFlag);
    TakeSnapshot();
}

void TDesignerWorkspace::DeleteObjects()
{
    // The hovered text object may be among those about to be deleted, so it is let go first.
    FMemo = nullptr;
    // The selection has to be searched before the base class deletes it; afterwards there is
    // nothing left to tell whether a subreport was in it.
    bool subreport = false;
    for (TqvxComponent *c : FSelectedObjects)
        if (dynamic_cast<TqvxSubreport *>(c))
            subreport = true;
    TqvxDesignerWorkspace::DeleteObjects();
    // The subreport's page went with it: the page tabs are rebuilt.
    if (subreport && OnReloadPages && FPage && FPage->Report())
        OnReloadPages(int(FPage->Report()->Objects().indexOf(FPage.Get())));
}

// Plays a left press 20 pixels inside the selection's top left corner, so that later mouse moves
// drag the selection with no button held. With bounds.Left 100 and FScale 2 the press lands at x =
// 220.
void TDesignerWorkspace::SimulateMove()
{
    const TqvxRect bounds = GetSelectionBounds();
    FMode1 = TqvxDesignMode1::dmMove;
    DoMouseDown(Qt::LeftButton, Qt::NoModifier, bounds.Left * FScale + 20, bounds.Top * FScale + 20);
    // Stays set until DoMouseUp exchanges it for false. While it is set, KeyDown treats Esc as a
    // request to delete the selection.
    FSimulateMove = true;
}

void TDesignerWorkspace::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Escape && FSimulateMove) {
        // Esc drops what was just pasted: the pending move ends without a change of its own
        // and the objects are deleted.
        FModifyFlag = false;
        // The release has to come before the deletion: it closes the gesture and clears
        // FSimulateMove while the objects still exist. The key then goes on to the base class as
        // Delete.
        DoMouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
        Key = Qt::Key_Delete;
    }
    TqvxDesignerWorkspace::KeyDown(Key, Shift);
}

void TDesignerWorkspace::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (FTool == dtSelect)
        TqvxDesignerWorkspace::mouseDoubleClickEvent(Event);
}

// ---- cursors ----

void TDesignerWorkspace::ApplyCursor()
{
    // Moving a guide takes precedence over the tool's own cursor. The margins panel gets the same
    // cursor, so the shape does not change when the mouse crosses onto it.
    if (FMode1 == TqvxDesignMode1::dmMoveGuide) {
        const QCursor cursor(FGuideVertical ? Qt::SplitHCursor : Qt::SplitVCursor);
        setCursor(cursor);
        FMarginsPanel->setCursor(cursor);
        return;
    }
    // A tool's cursor applies in plain select mode, but gives way while an object is being sized
    // or scaled. The select tool has no shape of its own here and falls through to the base class.
    if (FMode == dmSelect && FMode1 != TqvxDesignMode1::dmSize && FMode1 != TqvxDesignMode1::dmScale) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (FTool) {
        case dtHand: shape = CursorToShape(crHand); break;
        case dtZoom: shape = CursorToShape(crZoom); break;
        case dtText: shape = Qt::IBeamCursor; break;
        case dtFormat: shape = CursorToShape(crFormat); break;
        case dtSelect: break;
        }
        if (FTool != dtSelect) {
            setCursor(shape);
            FMarginsPanel->setCursor(shape);
            return;
        }
    }
    TqvxDesignerWorkspace::ApplyCursor();
}

// ---- press ----

void TDesignerWorkspace::DoMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y)
{
    if (FDisableUpdate)
        return;
    switch (FTool) {
    case dtHand:
        FMode1 = TqvxDesignMode1::dmNone;
        FMouseDown = true;
        FPressButton = Button;
        FLastMousePointX = X;
        FLastMousePointY = Y;
        return;
    case dtFormat:
        // The painter acts on the release; the press only opens the gesture.
        FMode1 = TqvxDesignMode1::dmNone;
        FMouseDown = true;
        FPressButton = Button;
        FModifyFlag = false;
        return;
    case dtZoom:
    case dtText:
        // The rubber band starts as an empty rectangle at the press point. The case breaks instead
        // of returning, so the rest of the press is still handled below.
        FMode1 = TqvxDesignMode1::dmSelectionRect;
        FSelectionRect = QRect(int(X), int(Y), 0, 0);
        break;
    case dtSelect: break;
    }
    const Extended x = X / FScale, y = Y / FScale;
    if (FMode == dmSelect && FMemo && DropFields) {
        const Extended right = FMemo->Left() + FMemo->Width();
        const Extended top = FMemo->AbsTop();
        // Tests for the 16-unit square in the object's top right corner. With Left 100, Width 80
        // and top 40 it accepts x from 164 to 180 and y from 40 to 56. These are page units, so
        // the square grows with the zoom.
        if (x >= right - 16 && x <= right && y >= top && y <= top + 16) {
            ShowDropFields();
            // The press is used up by the list. With FMouseDown off, the moves that follow count
            // as hovering and do not drag the object.
            FMode1 = TqvxDesignMode1::dmNone;
            FMouseDown = false;
            return;
        }
    }
    if (FTool == dtZoom && Button == Qt::RightButton) {
        // The right button zooms out on its release; the surface's menu does not open.
        FMouseDown = true;
        FPressButton = Button;
    } else {
        TqvxDesignerWorkspace::DoMouseDown(Button, Shift, X, Y);
    }
    // Taken after the press has been handled, so it reflects the selection that the press left
    // behind.
    TakeSnapshot();
}

// ---- move ----

void TDesignerWorkspace::DoMouseMove(Qt::KeyboardModifiers Shift, Extended X, Extended Y)
{
    if (FDisableUpdate)
        return;
    if (FTool == dtHand) {
        // The hand scrolls the page by the mouse's movement and never touches the selection.
        if (FMouseDown) {
            if (auto *box = qobject_cast<QScrollArea *>(ScrollBoxWidget())) {
                QScrollBar *h = box->horizontalScrollBar();
                QScrollBar *v = box->verticalScrollBar();
                const int oldH = h->value(), oldV = v->value();
                // With the last point at 100, the mouse at 130 and the bar at 50, the bar goes to
                // 20. The surface has then moved 30 to the right and the mouse is over surface
                // point 100 again, so the last point needs no change. A bar that did not move
                // gives no such shift, and the last point must take the mouse position.
                h->setValue(int(oldH - (X - FLastMousePointX)));
                v->setValue(int(oldV - (Y - FLastMousePointY)));
                // The surface moved under the mouse by what was scrolled: the last point stays
                // where the scroll took it.
                if (h->value() == oldH)
                    FLastMousePointX = X;
                if (v->value() == oldV)
                    FLastMousePointY = Y;
            }
        }
        ApplyCursor();
        return;
    }
    TqvxDesignerWorkspace::DoMouseMove(Shift, X, Y);
    const Extended x = X / FScale, y = Y / FScale;
    if (!FMouseDown) {
        // Hovering is suspended while the list is open, so FMemo remains the object that the list
        // was opened for; DropFieldChosen writes to it.
        if (FMode == dmSelect &&
            (FMode1 == TqvxDesignMode1::dmNone || FMode1 == TqvxDesignMode1::dmMoveGuide) && !FPopupFormVisible) {
            if (!HoverGuides(x, y))
                HoverDropField(x, y);
        }
        ApplyCursor();
        return;
    }
    if (FMode1 == TqvxDesignMode1::dmMoveGuide)
        DragGuide(x, y);
}

void TDesignerWorkspace::HoverDropField(Extended x, Extended y)
{
    TqvxCustomMemoView *found = nullptr;
    // Searches from the end of the list, so the later of two overlapping objects wins. An object
    // whose band has no data set or no fields does not stop the search, and one beneath it can
    // still be found.
    for (auto it = FObjects.rbegin(); it != FObjects.rend() && !found; ++it) {
        auto *memo = dynamic_cast<TqvxMemoView *>(it->Get());
        if (!memo)
            continue;
        const Extended top = memo->AbsTop();
        if (!(memo->Left() <= x && x <= memo->Left() + memo->Width() - 4 && top <= y && y <= top + memo->Height()))
            continue;
        auto *band = dynamic_cast<TqvxDataBand *>(memo->Parent());
        if (band && band->DataSet() && band->DataSet()->FieldsCount() > 0)
            found = memo;
    }
    // This runs on idle mouse moves, so a repaint is asked for only when the target changes,
    // including a change to none.
    if (found != FMemo.Get()) {
        FMemo = found;
        update();
    }
}

// ---- release ----

void TDesignerWorkspace::DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y)
{
    if (FDisableUpdate)
        return;
    // Takes the pending-move flag down and holds its old value in FPlacingPaste for the length of
    // this call. Code called from here can thus tell a paste being put down from an ordinary
    // release; the old value comes back on every return.
    const QScopedValueRollback<bool> placing(FPlacingPaste, std::exchange(FSimulateMove, false));
    FVirtualGuideObjects.clear();
    FVirtualGuides.Clear();
    // The segments were just cleared; the new count marks the pixel lines worked out from them as
    // out of date.
    ++FVirtualGuidesChanges;
    switch (FTool) {
    case dtZoom:
        if (FMouseDown)
            ZoomRelease(Button, X, Y);
        break;
    case dtText:
        // The text tool finishes here without the base release, which is why TextRelease resets
        // FMode1 and FMouseDown itself.
        if (FMouseDown) {
            TextRelease(X, Y);
            return;
        }
        break;
    case dtFormat:
        if (FMouseDown && Button == Qt::LeftButton)
            FormatRelease(X, Y);
        break;
    case dtHand:
    case dtSelect: break;
    }
    if (FMode1 == TqvxDesignMode1::dmMoveGuide)
        ReleaseGuide();
    TqvxDesignerWorkspace::DoMouseUp(Button, Shift, X, Y);
}

QWidget *TDesignerWorkspace::ScrollBoxWidget() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QScrollArea *>(w))
            return w;
    return nullptr;
}

void TDesignerWorkspace::ScrollTo(Extended Left, Extended Top)
{
    if (auto *box = qobject_cast<QScrollArea *>(ScrollBoxWidget())) {
        box->horizontalScrollBar()->setValue(int(std::nearbyint(Left)));
        box->verticalScrollBar()->setValue(int(std::nearbyint(Top)));
    }
}

// A band more than 5 pixels in both directions is enlarged to fill the scroll box; anything
// smaller counts as a click and zooms by one step. Without a scroll box the surface's own size is
// used and ScrollTo does nothing.
void TDesignerWorkspace::ZoomRelease(Qt::MouseButton Button, Extended X, Extended Y)
{
    FMode1 = TqvxDesignMode1::dmNone;
    FSelectionRectShown = false;
    // The rubber band's extent from corner to corner, as the mouse drew it.
    const QRect band = FSelectionRect.normalized();
    const int bandW = band.right() - band.left(), bandH = band.bottom() - band.top();
    auto *box = qobject_cast<QScrollArea *>(ScrollBoxWidget());
    const Extended cw = box ? box->viewport()->width() - 16 : width();
    const Extended ch = box ? box->viewport()->height() - 16 : height();
    auto *page = dynamic_cast<TqvxReportPage *>(FPage.Get());
    // Page margins are in millimetres; 3.77953 units per millimetre corresponds to 96 per inch, so
    // 10 mm gives about 37.8.
    const Extended marginX = page ? page->LeftMargin() * MmPixels : 0;
    const Extended marginY = page ? page->TopMargin() * MmPixels : 0;
    const Extended oldScale = FScale;
    // The handler may limit the value it is given, so the scroll positions below are worked out
    // from FScale as it stands after this call, not from the requested scale.
    auto setScale = [this](Extended Value) {
        if (OnScaleChange)
            OnScaleChange(Value);
        else
            SetScale(Value);
    };
    // A band of 200 by 100 in a box of 800 by 600 at scale 1 compares 0.25 with 0.17; the width
    // decides and the new scale is 800 / 200 = 4.
    if (bandW > 5 && bandH > 5 && cw > 0 && ch > 0) {
        // The rubber band fills the scroll box: the side that is longer in proportion decides.
        const Extended scale = Extended(bandW) / cw >= Extended(bandH) / ch ? cw / bandW * oldScale : ch / bandH * oldScale;
        setScale(scale);
        ScrollTo((band.left() / oldScale + marginX) * FScale, (band.top() / oldScale + marginY) * FScale);
    } else {
        Extended scale = oldScale;
        if (Button == Qt::RightButton) {
            // Zooming out goes 3, 2, 1, 0.75, 0.5, 0.25 and stops there, because 0.25 is not above
            // 0.4. Zooming in adds 0.25 below 1 and a whole step from 1 upwards.
            if (scale >= 2)
                scale -= 1;
            else if (scale > 0.4L)
                scale -= 0.25L;
        } else {
            scale += scale >= 1 ? 1 : 0.25L;
        }
        setScale(scale);
        // Brings the clicked point to the middle of the box. Without margins, a click at 300 when
        // going from scale 1 to 2 in a box 800 wide scrolls to 600 - 400 = 200.
        ScrollTo((X / oldScale + marginX) * FScale - cw / 2, (Y / oldScale + marginY) * FScale - ch / 2);
    }
    update();
}

// Edges count as inside. FromLast keeps overwriting the match and so returns the last object in
// the list at that point; otherwise the first match ends the search.
TqvxCustomMemoView *TDesignerWorkspace::TextObjectAt(Extended x, Extended y, bool FromLast, bool MemoViewOnly) const
{
    TqvxCustomMemoView *found = nullptr;
    for (TqvxComponent *o : FObjects) {
        auto *memo = dynamic_cast<TqvxCustomMemoView *>(o);
        if (!memo || (MemoViewOnly && !dynamic_cast<TqvxMemoView *>(o)))
            continue;
        const Extended top = memo->AbsTop();
        if (memo->Left() <= x && x <= memo->Left() + memo->Width() && top <= y && y <= top + memo->Height()) {
            found = memo;
            if (!FromLast)
                return found;
        }
    }
    return found;
}

void TDesignerWorkspace::TextRelease(Extended X, Extended Y)
{
    FMode1 = TqvxDesignMode1::dmNone;
    FMouseDown = false;
    FSelectionRectShown = false;
    const QRect band = FSelectionRect.normalized();
    // An edit still in progress is finished while FInplaceObject still refers to its object; the
    // reference is dropped afterwards.
    if (FInplaceMemo->isVisible())
        FInplaceMemo->EditDone();
    FInplaceObject = nullptr;
    if (band.right() - band.left() >= 5 && band.bottom() - band.top() >= 5) {
        Extended l = band.left() / FScale, t = band.top() / FScale;
        Extended r = band.right() / FScale, b = band.bottom() / FScale;
        // Each edge is cut down to its grid line before the size is taken. With GridX 4, edges at
        // 13 and 30 become 12 and 28, giving a width of 16. The checks above zero prevent a
        // division by zero.
        if (GridAlign && GridX > 0 && GridY > 0) {
            l = Extended(Trunc(l / GridX)) * GridX;
            r = Extended(Trunc(r / GridX)) * GridX;
            t = Extended(Trunc(t / GridY)) * GridY;
            b = Extended(Trunc(b / GridY)) * GridY;
        }
        FInsertion.ComponentClass = dynamic_cast<TqvxDMPPage *>(FPage.Get()) ? &TqvxDMPMemoView::StaticClassInfo()
                                                                             : &TqvxMemoView::StaticClassInfo();
        FInsertion.Left = RoundFloat8(l);
        FInsertion.Top = RoundFloat8(t);
        FInsertion.Width = RoundFloat8(r - l);
        FInsertion.Height = RoundFloat8(b - t);
        FInsertion.Flags = 0;
        if (OnInsert)
            OnInsert(this);
        AdjustBands(true);
        // The new object is looked up through the selection, so the OnInsert handler has to leave
        // it selected for the editor to open on it.
        for (TqvxComponent *c : FSelectedObjects)
            if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c)) {
                FInplaceObject = memo;
                break;
            }
    } else {
        FInplaceObject = TextObjectAt(X / FScale, Y / FScale, true, false);
    }
    if (FInplaceObject) {
        FSelectedObjects.clear();
        FSelectedObjects.emplace_back(FInplaceObject.Get());
        SelectionChanged();
        FInplaceMemo->Edit(FInplaceObject);
    } else {
        update();
    }
    ApplyCursor();
}

// Copies the look of the first selected object to the text object under the mouse: colours, font,
// frame, brush and alignment, but not text or size. The first object hit from the end of the list
// ends the search, even if it is restricted or is the sample itself.
void TDesignerWorkspace::FormatRelease(Extended X, Extended Y)
{
    const Extended x = X / FScale, y = Y / FScale;
    TqvxComponent *first = FSelectedObjects.empty() ? nullptr : FSelectedObjects.front().Get();
    auto *sample = dynamic_cast<TqvxCustomMemoView *>(first);
    for (auto it = FObjects.rbegin(); it != FObjects.rend(); ++it) {
        auto *target = dynamic_cast<TqvxMemoView *>(it->Get());
        if (!target)
            continue;
        const Extended top = target->AbsTop();
        if (!(target->Left() <= x && x <= target->Left() + target->Width() && top <= y && y <= top + target->Height()))
            continue;
        if (target->Restrictions().Contains(rfDontModify) || target == first)
            break;
        if (sample) {
            target->SetColor(sample->Color());
            target->SetFont(sample->Font());
            target->Frame()->Assign(sample->Frame());
            target->SetBrushStyle(sample->BrushStyle());
            target->SetHAlign(sample->HAlign());
            target->SetVAlign(sample->VAlign());
            // The press cleared this flag, so it tells the base release that follows whether
            // formatting was applied.
            FModifyFlag = true;
            update();
        }
        break;
    }
}

// ---- the drop-field list ----

void TDesignerWorkspace::ShowDropFields()
{
    if (!FMemo)
        return;
    auto *band = dynamic_cast<TqvxDataBand *>(FMemo->Parent());
    TqvxDataSet *dataSet = band ? band->DataSet() : nullptr;
    if (!dataSet)
        return;
    // Built on first use and reused while it exists; the QPointer reads null once the form is
    // gone, and the next opening builds a new one.
    if (!FPopupForm) {
        FPopupForm = new TqvxPopupForm(nullptr);
        FPopupForm->resize(140, 162);
        auto *layout = new QVBoxLayout(FPopupForm);
        layout->setContentsMargins(0, 0, 0, 0);
        FListBox = new QListWidget(FPopupForm);
        FListBox->setObjectName(QStringLiteral("DropFieldsLB"));
        FListBox->setFrameShape(QFrame::NoFrame);
        FListBox->setItemDelegate(new TFieldItemDelegate(FListBox));
        FListBox->setUniformItemSizes(true);
        layout->addWidget(FListBox);
        QObject::connect(FListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem *Item) {
            GuardedCall("TDesignerWorkspace drop fields", [&] { DropFieldChosen(FListBox->row(Item)); });
        });
        // The pop-up frees itself when it closes; the surface only forgets it.
        FPopupForm->OnClose = [this] { FPopupFormVisible = false; };
    }
    // Refilled at each opening, because the hovered object may now belong to another band with
    // other fields.
    TStringList fields;
    dataSet->GetFieldList(fields);
    FListBox->clear();
    for (int i = 0; i < fields.Count(); ++i)
        FListBox->addItem(fields[i]);
    const QList<QListWidgetItem *> current = FListBox->findItems(FMemo->DataField(), Qt::MatchExactly);
    if (!current.isEmpty())
        FListBox->setCurrentItem(current.first());
    const int buttonRight = int(std::nearbyint((FMemo->Left() + FMemo->Width()) * FScale));
    // Lines up the right edge of the 140-pixel form with the object's. An object ending at 180
    // puts the form at 40; one ending at 90 would give -50 and is held at 0.
    const int left = std::max(0, buttonRight - 140);
    const int top = int(std::nearbyint(FMemo->AbsTop() * FScale)) + 18;
    FPopupForm->move(mapToGlobal(QPoint(left, top)));
    FPopupForm->show();
    FPopupFormVisible = true;
}

void TDesignerWorkspace::DropFieldChosen(int Row)
{
    if (!FMemo || Row < 0 || !FListBox)
        return;
    auto *band = dynamic_cast<TqvxDataBand *>(FMemo->Parent());
    if (!band)
        return;
    // The data set is assigned along with the field, since the object may so far have been bound
    // to a different set than its band's.
    FMemo->SetDataSet(band->DataSet());
    FMemo->SetDataField(FListBox->item(Row)->text());
    if (FPopupForm)
        FPopupForm->hide();
    // Cleared here as well as in OnClose, because DoMouseMove looks for no new hover target while
    // it is true.
    FPopupFormVisible = false;
    FModifyFlag = true;
    DoModify();
    update();
}
