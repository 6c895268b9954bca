/*
 * Shows the properties or events of the selected objects as a painted grid with one live edit box
 * laid over the selected row. SetSelectedObjects builds the property lists, RebuildRows flattens
 * them into FRows, PaintGrid draws them and PlaceEditor positions the edit and its buttons. The
 * small control classes pass input back to methods such as GridMouseDown, EditKey and PopupChosen.
 * New text goes through ApplyText to the property editor and then to ReportChange, which may
 * replace the rows. FRows holds raw pointers into the lists, so RowsAlive drops the rows once a
 * selected object is gone.
 */
#include "qvxInsp.h"

#include "Exceptions.h"
#include "UIService.h"
#include "qvxClass.h"
#include "qvxClass_services.h"
#include "qvxDesgnEditors_props.h"
#include "qvxDsgnIntf_props.h"
#include "qvxRes.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Width in pixels of the two row buttons, and of the strip of a value cell in which GridMouseDown
// takes a click as a check box toggle.
constexpr int ButtonSize = 15;
// A list with more values than this stays eight rows high and is widened by a scroll bar.
constexpr int MaxListRows = 8;
const QColor NavyValue(0x00, 0x00, 0x80);

// Without a primary screen the answer is false and the standard sizes apply; exactly 96 dots per
// inch also counts as standard.
bool highDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInch() > 96;
}

} // namespace

// --- the controls that talk back to the inspector ---------------------------------------------

// The grid: painted by the inspector, its mouse handled there.
class TInspPaintBox : public QWidget
{
public:
    explicit TInspPaintBox(TqvxObjectInspector *Inspector, QWidget *Parent) : QWidget(Parent), FInspector(Inspector)
    {
        // Moves must arrive with no button held, because GridMouseMove sets the split cursor and
        // shows the hints while the mouse just hovers.
        setMouseTracking(true);
        // Qt need not clear the background first: PaintGrid covers the whole widget with its
        // pixmap, which avoids flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter canvas(this);
        FInspector->PaintGrid(canvas);
    }
    void mousePressEvent(QMouseEvent *Event) override { FInspector->GridMouseDown(Event); }
    void mouseMoveEvent(QMouseEvent *Event) override { FInspector->GridMouseMove(Event); }
    void mouseReleaseEvent(QMouseEvent *) override { FInspector->FDown = false; }
    void mouseDoubleClickEvent(QMouseEvent *) override { FInspector->GridDoubleClick(); }
    void wheelEvent(QWheelEvent *Event) override { FInspector->GridWheel(Event); }
    void leaveEvent(QEvent *) override { FInspector->HideHint(); }

private:
    TqvxObjectInspector *FInspector;
};

class TInspEdit : public QLineEdit
{
public:
    explicit TInspEdit(TqvxObjectInspector *Inspector, QWidget *Parent) : QLineEdit(Parent), FInspector(Inspector)
    {
        setFrame(false);
    }

protected:
    void keyPressEvent(QKeyEvent *Event) override
    {
        // EditKey sees the key first. What it reports as handled does not reach the line edit, so
        // Up and Down change rows while ordinary typing still edits.
        if (!FInspector->EditKey(Event))
            QLineEdit::keyPressEvent(Event);
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        // The base class places the caret before EditClicked, which may open an editor's dialog.
        QLineEdit::mousePressEvent(Event);
        FRanOnPress = FInspector->EditClicked();
    }
    // The second press of a double-click may have run the action already: once per gesture.
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // Reads and clears the flag in one step, so a press that ran the action suppresses this
        // double-click but not the next one.
        if (!std::exchange(FRanOnPress, false))
            FInspector->EditBtnClick();
    }

private:
    TqvxObjectInspector *FInspector;
    bool FRanOnPress = false;
};

// The value list: a pop-up that tells the inspector when it closed.
class TInspPopup : public QListWidget
{
public:
    // The list has no parent widget; the inspector owns it through FPopupLB.
    explicit TInspPopup(TqvxObjectInspector *Inspector) : QListWidget(nullptr), FInspector(Inspector)
    {
        setWindowFlags(Qt::Popup);
        setFrameShape(QFrame::Box);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    // A choice, Escape and a click outside all hide the list, so PopupClosed hears of each of them
    // from here.
    void hideEvent(QHideEvent *Event) override
    {
        QListWidget::hideEvent(Event);
        FInspector->PopupClosed();
    }
    void keyPressEvent(QKeyEvent *Event) override
    {
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            // Enter takes the current row just as a click does; with no current row PopupChosen
            // gets -1 and merely closes the list.
            FInspector->PopupChosen(currentRow());
            return;
        }
        QListWidget::keyPressEvent(Event);
    }

private:
    TqvxObjectInspector *FInspector;
};

namespace {

// List items of an owner-drawn editor are drawn by the editor.
class TOwnerDrawDelegate : public QStyledItemDelegate
{
public:
    TOwnerDrawDelegate(TqvxPropertyEditor *Editor, int ItemHeight, QObject *Parent)
        : QStyledItemDelegate(Parent), FEditor(Editor), FItemHeight(ItemHeight)
    {
    }
    void paint(QPainter *Canvas, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // Saved and restored so that a pen, brush or clip set by the editor does not carry over to
        // the next item.
        Canvas->save();
        FEditor->OnDrawLBItem(Canvas, Index.row(), Option.rect, Option.state.testFlag(QStyle::State_Selected));
        Canvas->restore();
    }
    // The width is left at 0 because ComboBtnClick works out the width of the whole list itself.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {0, FItemHeight}; }

private:
    // Not owned: the editor belongs to its property row and must still exist whenever the list
    // paints.
    TqvxPropertyEditor *FEditor;
    int FItemHeight;
};

} // namespace

// --- construction and layout ------------------------------------------------------------------

TqvxObjectInspector::TqvxObjectInspector(TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : QWidget(AParent), FDesigner(ADesigner), FColor(QPalette().color(QPalette::Base))
{
    // FDesigner is used later without a test, in TabChanged and ObjectsCBActivated for instance,
    // so a null designer ends construction here.
    if (!ADesigner)
        throw Exception(QStringLiteral("The Owner of the object inspector should be TqvxCustomDesigner"));
    setObjectName(QStringLiteral("ObjectInspector"));
    setWindowTitle(GlobalResources().Get(QStringLiteral("2000")));
    resize(198, 474);

    FObjectsCB = new QComboBox(this);
    FObjectsCB->setObjectName(QStringLiteral("ObjectsCB"));
    connect(FObjectsCB, &QComboBox::activated, this, &TqvxObjectInspector::ObjectsCBActivated);

    FTabs = new QTabBar(this);
    FTabs->setObjectName(QStringLiteral("Tabs"));
    FTabs->setExpanding(false);
    FTabs->setDrawBase(false);
    FTabs->addTab(GlobalResources().Get(QStringLiteral("oiProp")));
    FTabs->addTab(GlobalResources().Get(QStringLiteral("oiEvent")));
    // Connected after the tabs are added, so the first tab becoming current does not call
    // TabChanged on a half-built inspector.
    connect(FTabs, &QTabBar::currentChanged, this, &TqvxObjectInspector::TabChanged);

    FSplitter1 = new QSplitter(Qt::Vertical, this);
    FSplitter1->setHandleWidth(3);
    FSplitter1->setChildrenCollapsible(false);
    FBox = new QScrollArea(FSplitter1);
    FBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBox->setFrameShape(QFrame::Panel);
    // The panel keeps the size LayoutWindow gives it, and the scroll area only scrolls it.
    FBox->setWidgetResizable(false);
    // The viewport narrows when the vertical scroll bar appears, without any resize of the
    // inspector itself; eventFilter catches that.
    FBox->viewport()->installEventFilter(this);
    // Parent of the paint box, the edit and both button panels, so they scroll as one. It has no
    // parent until setWidget below passes it to the scroll area, which then owns it.
    FPanel = new QWidget;
    FPanel->setAttribute(Qt::WA_OpaquePaintEvent);
    FPB = new TInspPaintBox(this, FPanel);
    FPB->setObjectName(QStringLiteral("PB"));
    FEdit1 = new TInspEdit(this, FPanel);
    FEdit1->setObjectName(QStringLiteral("Edit1"));
    FEdit1->installEventFilter(this);
    FEditPanel = new QWidget(FPanel);
    FEditBtn = new QToolButton(FEditPanel);
    FEditBtn->setObjectName(QStringLiteral("EditBtn"));
    FEditBtn->setText(QStringLiteral("..."));
    connect(FEditBtn, &QToolButton::clicked, this, &TqvxObjectInspector::EditBtnClick);
    FComboPanel = new QWidget(FPanel);
    FComboBtn = new QToolButton(FComboPanel);
    FComboBtn->setObjectName(QStringLiteral("ComboBtn"));
    FComboBtn->setArrowType(Qt::DownArrow);
    // Uses pressed, not clicked, so the list opens on the press and ComboBtnClick can measure how
    // long ago the previous list closed.
    connect(FComboBtn, &QToolButton::pressed, this, &TqvxObjectInspector::ComboBtnClick);
    FEditPanel->hide();
    FComboPanel->hide();
    FEdit1->hide();
    FBox->setWidget(FPanel);

    FHintPanel = new QWidget(FSplitter1);
    auto *hintLayout = new QVBoxLayout(FHintPanel);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(0);
    FPropL = new QLabel(FHintPanel);
    FPropL->setObjectName(QStringLiteral("PropL"));
    FPropL->setFixedHeight(16);
    FPropL->setAutoFillBackground(true);
    FPropL->setStyleSheet(QStringLiteral("background: palette(tool-tip-base); font-weight: bold;"));
    FDescrL = new QLabel(FHintPanel);
    FDescrL->setObjectName(QStringLiteral("DescrL"));
    FDescrL->setWordWrap(true);
    FDescrL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FDescrL->setStyleSheet(QStringLiteral("background: white;"));
    hintLayout->addWidget(FPropL);
    hintLayout->addWidget(FDescrL, 1);
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setSizes({474 - 65, 65});

    // The tool-tip flag makes the label a window of its own, so a long hint can extend past the
    // inspector's edge.
    FHintWindow = new QLabel(this, Qt::ToolTip);
    FHintWindow->setStyleSheet(QStringLiteral("background: palette(tool-tip-base); border: 1px solid gray;"));
    FHintWindow->hide();

    // A font 16 pixels high gives rows of 19. All rows share this height, which is why a row's top
    // is its index times FRowHeight and a click's row is y divided by it.
    FRowHeight = QFontMetrics(font()).height() + 3;
    FBox->verticalScrollBar()->setSingleStep(FRowHeight);
    FSplitterPos = width() / 2;
    connect(qApp, &QApplication::focusChanged, this, &TqvxObjectInspector::FocusChanged);
    LayoutWindow();
}

TqvxObjectInspector::~TqvxObjectInspector()
{
    // Disconnected first: destroying the list can move the focus, and FocusChanged would then work
    // on an inspector that is being taken apart.
    disconnect(qApp, &QApplication::focusChanged, this, &TqvxObjectInspector::FocusChanged);
    FPopupLB.reset();
    FreeRows();
}

void TqvxObjectInspector::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    LayoutWindow();
}

void TqvxObjectInspector::keyPressEvent(QKeyEvent *Event)
{
    // A handler replaces the default treatment entirely, so the key is not passed on to the parent
    // widget as well.
    if (OnKeyDown)
        OnKeyDown(Event);
    else
        QWidget::keyPressEvent(Event);
}

bool TqvxObjectInspector::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FBox->viewport() && Event->type() == QEvent::Resize)
        LayoutWindow();
    return QWidget::eventFilter(Watched, Event);
}

// Places everything by hand from the current width and the number of rows, so it must run after
// each change to FRows; it ends in PlaceEditor because the edit depends on the same sizes.
void TqvxObjectInspector::LayoutWindow()
{
    const int w = width();
    const int comboHeight = FObjectsCB->sizeHint().height();
    FObjectsCB->setGeometry(0, 0, w, comboHeight);
    const int tabsHeight = highDpi() ? 26 : 22;
    FTabs->setGeometry(0, comboHeight + 4, w, tabsHeight);
    // The splitter starts one pixel up, under the tabs' lower edge: with a combo 24 high and tabs
    // of 22 it begins at 24 + 4 + 22 - 1 = 49.
    const int backTop = comboHeight + 4 + tabsHeight - 1;
    FSplitter1->setGeometry(0, backTop, w, std::max(0, height() - backTop));
    // The viewport's width, not the box's, so a visible scroll bar does not cover the row buttons.
    const int panelWidth = FBox->viewport()->width();
    // Twenty rows of 19 pixels make a panel 380 high; with no rows it keeps a height of 1.
    FPanel->resize(panelWidth, std::max(1, RowCount() * FRowHeight));
    FPB->setGeometry(0, 0, panelWidth, FPanel->height());
    PlaceEditor();
}

// The value is not limited here; GridMouseMove keeps a drag within its bounds before calling.
void TqvxObjectInspector::SetSplitterPos(int Value)
{
    FSplitterPos = Value;
    PlaceEditor();
}

int TqvxObjectInspector::Splitter1Pos() const
{
    return FHintPanel->height();
}

// The position is the height of the hint panel, counted from the bottom: a value of 65 in a
// splitter 400 high gives 335 to the grid.
void TqvxObjectInspector::SetSplitter1Pos(int Value)
{
    const int total = FSplitter1->height();
    FSplitter1->setSizes({std::max(0, total - Value), Value});
}

void TqvxObjectInspector::SetColor(const QColor &Value)
{
    FColor = Value;
    QPalette palette = FObjectsCB->palette();
    palette.setColor(QPalette::Base, Value);
    FObjectsCB->setPalette(palette);
    FPB->update();
}

// A plain switch, not a counter: one EnableUpdate ends any number of calls. ComboBtnClick and
// PopupClosed use the same flag, so closing the value list also switches updates back on.
void TqvxObjectInspector::DisableUpdate()
{
    FDisableUpdate = true;
}

void TqvxObjectInspector::EnableUpdate()
{
    FDisableUpdate = false;
}

// --- objects and rows -------------------------------------------------------------------------

QString TqvxObjectInspector::ComboText(const TqvxComponent *Object) const
{
    return Object ? Object->Name() + QStringLiteral(": ") + Object->ClassInfo().ClassName() : QString();
}

void TqvxObjectInspector::SetObjects(const std::vector<TTracked<TqvxComponent>> &Value)
{
    FObjects = Value;
    FillObjectsCB();
}

void TqvxObjectInspector::FillObjectsCB()
{
    // While this is set ObjectsCBActivated returns at once, so filling the combo cannot change the
    // selection.
    FUpdatingObjectsCB = true;
    FObjectsCB->clear();
    // The list is sorted by text; an entry's data is its index in FObjects.
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(FObjects.size());
    // Freed objects get no entry, but the others keep their index: with the second of three freed,
    // the entries carry 0 and 2.
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FObjects[i])
            entries.emplace_back(ComboText(FObjects[i]), int(i));
    // Case is ignored, and entries with equal text stay in the order of FObjects.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (const auto &[text, index] : entries)
        FObjectsCB->addItem(text, index);
    // Qt makes the first added item current; this clears it until SetSelectedObjects picks the
    // entry.
    FObjectsCB->setCurrentIndex(-1);
    FUpdatingObjectsCB = false;
}

// The raw pointers in FRows and FList are cleared before the lists that own the items, so nothing
// is left pointing at freed editors. FItemIndex is not touched; callers reset it.
void TqvxObjectInspector::FreeRows()
{
    HideHint();
    FRows.clear();
    FList = nullptr;
    FEventList.reset();
    FPropertyList.reset();
}

// Call this before using a row's editor. It is more than a test: when one selected object has been
// freed it drops all rows, since the editors were built for the whole selection, and hides the
// edit and its buttons.
bool TqvxObjectInspector::RowsAlive()
{
    if (!FList)
        return false;
    for (const auto &object : FSelectedObjects)
        if (!object) {
            FreeRows();
            FItemIndex = -1;
            FEdit1->hide();
            FEditPanel->hide();
            FComboPanel->hide();
            return false;
        }
    return true;
}

// FRows is the flat list of what is visible. With A expanded to two sub-rows and followed by B it
// holds A at level 0, the two at level 1, then B at level 0. Row numbers held from before may now
// mean other rows.
void TqvxObjectInspector::RebuildRows()
{
    FRows.clear();
    if (!FList)
        return;
    // Depth first: a row, then the rows of its sub-list when it is expanded.
    std::function<void(TqvxPropertyList *, int)> add = [&](TqvxPropertyList *List, int Level) {
        for (int i = 0; i < List->Count(); ++i) {
            TqvxPropertyItem *item = List->GetPropertyItem(i);
            FRows.push_back({item, List, Level});
            if (item->Expanded && item->SubProperty)
                add(item->SubProperty.get(), Level + 1);
        }
    };
    add(FList, 0);
}

// Builds new property lists for the selection and selects a row in them. UpdateProperties passes
// FSelectedObjects itself, which works because assigning a vector to itself leaves it as it was.
void TqvxObjectInspector::SetSelectedObjects(const std::vector<TTracked<TqvxComponent>> &Value)
{
    // A modified edit belongs to the old rows: it is written before they go.
    if (!FApplying && FItemIndex >= 0 && FEdit1->isModified() && RowsAlive()) {
        // Cleared before applying, because ApplyText can lead back into this method and the same
        // text would be written twice.
        FEdit1->setModified(false);
        ApplyText(FItemIndex, FEdit1->text());
    }
    FSelectedObjects = Value;
    FreeRows();
    std::vector<TPersistent *> objects;
    objects.reserve(Value.size());
    for (const auto &object : Value)
        if (object)
            objects.push_back(object.Get());
    FPropertyList = objects.empty() ? nullptr : BuildSelectionPropertyList(objects, FDesigner);
    if (FPropertyList) {
        FEventList = std::make_unique<TqvxPropertyList>(FDesigner);
        // Events are moved to their own list. The index advances only past an item that stays,
        // since after a Delete the next item sits at i; editor and sub-list are moved out first so
        // that Delete does not destroy them.
        for (int i = 0; i < FPropertyList->Count();) {
            TqvxPropertyItem *item = FPropertyList->GetPropertyItem(i);
            if (IsEventTypeName(item->Editor->PropInfo()->TypeName())) {
                TqvxPropertyItem *moved = FEventList->Add();
                moved->Editor = std::move(item->Editor);
                moved->SubProperty = std::move(item->SubProperty);
                FPropertyList->Delete(i);
            } else {
                ++i;
            }
        }
        // The tab chosen earlier stays in force for the new selection.
        FList = EventsShown() ? FEventList.get() : FPropertyList.get();
    }
    RebuildRows();

    // Keeps ObjectsCBActivated quiet while the combo is brought in line with the selection.
    FUpdatingObjectsCB = true;
    if (FSelectedObjects.size() == 1 && FSelectedObjects.front()) {
        TqvxComponent *object = FSelectedObjects.front();
        int entry = -1;
        for (int i = 0; i < FObjectsCB->count() && entry < 0; ++i) {
            const int index = FObjectsCB->itemData(i).toInt();
            if (index >= 0 && index < int(FObjects.size()) && FObjects[size_t(index)] == object)
                entry = i;
        }
        // An object not yet listed is appended with the next index, 3 when there are three, and
        // stays last in the combo until FillObjectsCB sorts again.
        if (entry < 0) {
            FObjects.emplace_back(object);
            FObjectsCB->addItem(ComboText(object), int(FObjects.size()) - 1);
            entry = FObjectsCB->count() - 1;
        }
        FObjectsCB->setCurrentIndex(entry);
    } else {
        // Several objects, or none, have no single entry to show.
        FObjectsCB->setCurrentIndex(-1);
    }
    FUpdatingObjectsCB = false;

    // The old index belongs to the old rows; with -1 the layout below hides the edit instead of
    // placing it on an unrelated row.
    FItemIndex = -1;
    LayoutWindow();
    // The row of the last chosen name comes back; without it row 0, and the name is kept for
    // the next object that has it.
    const QString last = FLastPosition;
    int row = 0;
    for (int i = 0; i < RowCount(); ++i)
        if (RowName(i) == last) {
            row = i;
            break;
        }
    SetItemIndex(row);
    // SetItemIndex has stored the name of the row it selected. If Height was last and this object
    // has none, row 0 is selected but Height is put back.
    if (RowName(row) != last)
        FLastPosition = last;
}

void TqvxObjectInspector::Inspect(const std::vector<TqvxComponent *> &AObjects)
{
    std::vector<TTracked<TqvxComponent>> objects;
    for (TqvxComponent *object : AObjects)
        objects.emplace_back(object);
    // The list goes first, so SetSelectedObjects finds a single object in the sorted combo and
    // need not append it.
    SetObjects(objects);
    SetSelectedObjects(objects);
}

void TqvxObjectInspector::UpdateProperties()
{
    SetSelectedObjects(FSelectedObjects);
}

// An index out of range gives an empty name, which lets SetSelectedObjects ask for row 0 when
// there are no rows.
QString TqvxObjectInspector::RowName(int Index) const
{
    return Index >= 0 && Index < RowCount() ? FRows[size_t(Index)].Item->Editor->GetName() : QString();
}

QString TqvxObjectInspector::RowValue(int Index) const
{
    return Index >= 0 && Index < RowCount() ? FRows[size_t(Index)].Item->Editor->GetValue() : QString();
}

int TqvxObjectInspector::RowLevel(int Index) const
{
    return Index >= 0 && Index < RowCount() ? FRows[size_t(Index)].Level : 0;
}

bool TqvxObjectInspector::RowExpanded(int Index) const
{
    return Index >= 0 && Index < RowCount() && FRows[size_t(Index)].Item->Expanded;
}

void TqvxObjectInspector::SetRowExpanded(int Index, bool Value)
{
    // Rows without a sub-list cannot be expanded, and a bad index is ignored.
    if (Index < 0 || Index >= RowCount() || !FRows[size_t(Index)].Item->SubProperty)
        return;
    FRows[size_t(Index)].Item->Expanded = Value;
    // Expanding adds or removes rows below this one, so the flat list and the panel height are
    // both renewed.
    RebuildRows();
    LayoutWindow();
}

TqvxPropertyEditor *TqvxObjectInspector::RowEditor(int Index) const
{
    return Index >= 0 && Index < RowCount() ? FRows[size_t(Index)].Item->Editor.get() : nullptr;
}

bool TqvxObjectInspector::EventsShown() const
{
    return FTabs->currentIndex() == 1;
}

void TqvxObjectInspector::ShowEvents(bool Value)
{
    FTabs->setCurrentIndex(Value ? 1 : 0);
}

void TqvxObjectInspector::TabChanged(int Index)
{
    if (Index == 1 && FDesigner->IsPreviewDesigner()) {
        // This emits currentChanged again, and the nested call with index 0 puts the property list
        // back.
        FTabs->setCurrentIndex(0);
        return;
    }
    if (!FPropertyList)
        return;
    FList = Index == 1 ? FEventList.get() : FPropertyList.get();
    RebuildRows();
    // The two lists share no rows, so no row is selected after a change of tab until one is
    // chosen.
    FItemIndex = -1;
    LayoutWindow();
}

void TqvxObjectInspector::ObjectsCBActivated(int Index)
{
    if (FUpdatingObjectsCB)
        return;
    std::vector<TTracked<TqvxComponent>> selection;
    // The entry's data is used, not its position, because the combo is sorted and FObjects is not.
    const int object = Index >= 0 ? FObjectsCB->itemData(Index).toInt() : -1;
    if (object >= 0 && object < int(FObjects.size()) && FObjects[size_t(object)])
        selection.emplace_back(FObjects[size_t(object)].Get());
    // The designer's selection is set before OnSelectionChanged, so the handler already sees the
    // new one.
    FDesigner->SelectedObjects() = selection;
    SetSelectedObjects(selection);
    FEdit1->setFocus();
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

// --- the selected row and its editor ----------------------------------------------------------

void TqvxObjectInspector::SetItemIndex(int Value)
{
    // The texts are cleared first, so they stay empty when no row can be selected.
    FPropL->clear();
    FDescrL->clear();
    if (!RowsAlive() || RowCount() == 0) {
        FItemIndex = -1;
        FEdit1->hide();
        PlaceEditor();
        return;
    }
    // An index past the end selects the last row, which lets Down and Page Down add without
    // checking; a negative one selects nothing.
    Value = std::min(Value, RowCount() - 1);
    if (Value < 0)
        Value = -1;
    FEdit1->show();
    // Leaving a row writes what was typed in it. The flag is cleared before ApplyText because an
    // error message takes the focus, and FormDeactivate would then apply the text again.
    if (FItemIndex >= 0 && FEdit1->isModified()) {
        FEdit1->setModified(false);
        const int rows = RowCount();
        ApplyText(FItemIndex, FEdit1->text());
        // A change may have rebuilt the rows (the designer refreshes the inspector).
        if (RowCount() != rows)
            Value = std::min(Value, RowCount() - 1);
        // The change may have freed the selected objects or emptied the list, so the rows are
        // tested again before one is read.
        if (!RowsAlive() || RowCount() == 0)
            return;
    }
    FItemIndex = Value;
    if (Value >= 0) {
        const TRow &row = FRows[size_t(Value)];
        const QString name = row.Item->Editor->GetName();
        FLastPosition = name;
        FPropL->setText(name);
        // The list's own object, when it has one, decides the class used in the description key;
        // otherwise the editor's object does.
        const TPersistent *object = row.List->Component() ? row.List->Component() : row.Item->Editor->Component();
        const QString generic = QStringLiteral("prop") + name;
        QString description;
        if (object) {
            const QString key = generic + QLatin1Char('.') + object->ClassInfo().ClassName();
            description = GlobalResources().Get(key);
            // Getting the key itself back counts as having no text. For Width the key made of
            // propWidth, a dot and the class name is tried first, then propWidth alone.
            if (description == key)
                description.clear();
        }
        FDescrL->setText(description.isEmpty() ? GlobalResources().Get(generic) : description);
    }
    PlaceEditor();
}

// Loads the selected row's current value into the edit and moves it over the value cell. Text not
// yet applied is replaced, so callers apply it beforehand.
void TqvxObjectInspector::PlaceEditor()
{
    // While the value list is open the edit must keep its text and place, since the list is lined
    // up with it.
    if (FDisableUpdate)
        return;
    if (FItemIndex < 0 || FItemIndex >= RowCount()) {
        FEditPanel->hide();
        FComboPanel->hide();
        FEdit1->hide();
        FPB->update();
        return;
    }
    TqvxPropertyEditor *editor = FRows[size_t(FItemIndex)].Item->Editor.get();
    const auto attributes = editor->GetAttributes();
    const int y = FItemIndex * FRowHeight;
    const int pbWidth = FPB->width();
    // In a grid 196 wide with the splitter at 99 the edit gets 95 pixels, or 80 when one button is
    // shown.
    int editWidth = pbWidth - FSplitterPos - 2;
    for (auto [panel, button, visible] : {std::tuple{FEditPanel, FEditBtn, attributes.Contains(paDialog)},
                                          std::tuple{FComboPanel, FComboBtn, attributes.Contains(paValueList)}}) {
        panel->setVisible(visible);
        if (visible) {
            panel->setGeometry(pbWidth - ButtonSize, y, ButtonSize, FRowHeight - 1);
            button->setGeometry(0, 0, ButtonSize, FRowHeight - 1);
            editWidth -= ButtonSize;
        }
    }
    FEdit1->setReadOnly(attributes.Contains(paReadOnly));
    FEdit1->setText(editor->GetValue());
    FEdit1->setModified(false);
    FEdit1->setGeometry(FSplitterPos + 2, y + 1, std::max(0, editWidth), FRowHeight - 2);
    FEdit1->show();
    FEdit1->raise();
    FEdit1->selectAll();
    // Asking for the top and then the bottom edge scrolls the whole row into view, not just part
    // of it.
    FBox->ensureVisible(0, y, 0, 0);
    FBox->ensureVisible(0, y + FRowHeight, 0, 0);
    FPB->update();
}

// --- painting ---------------------------------------------------------------------------------

void TqvxObjectInspector::PaintGrid(QPainter &Canvas)
{
    const QSize size = FPB->size();
    // The pixmap is kept between paints and made anew only when the grid's size has changed.
    if (FTempBMP.size() != size)
        FTempBMP = QPixmap(size);
    FTempBMP.fill(FColor);
    // With updates disabled or the rows gone, just the background is painted. RowsAlive comes
    // before the loop because it can empty FRows.
    if (!FDisableUpdate && RowsAlive()) {
        QPainter bmp(&FTempBMP);
        bmp.setFont(font());
        for (int i = 0; i < RowCount(); ++i)
            if (i != FItemIndex)
                DrawRow(bmp, i);
        if (FItemIndex >= 0 && FItemIndex < RowCount())
            DrawRow(bmp, FItemIndex);
    }
    Canvas.drawPixmap(0, 0, FTempBMP);
}

// Draws the name cell and, for a row that is not selected, the value cell. The editor is told the
// row height before it is asked to draw.
void TqvxObjectInspector::DrawRow(QPainter &Canvas, int Index)
{
    const TRow &row = FRows[size_t(Index)];
    TqvxPropertyEditor *editor = row.Item->Editor.get();
    editor->SetItemHeight(FRowHeight);
    const int y = Index * FRowHeight;
    const int w = FPB->width();
    const int extra = highDpi() ? 2 : 0;
    const QColor face = QPalette().color(QPalette::Button);
    const bool selected = Index == FItemIndex;

    if (selected)
        Canvas.fillRect(0, y, FSplitterPos, FRowHeight, face);
    Canvas.setPen(face);
    Canvas.drawLine(0, y + FRowHeight - 1, w, y + FRowHeight - 1);
    if (!selected)
        Canvas.drawLine(FSplitterPos - 1, y, FSplitterPos - 1, y + FRowHeight);

    // At the standard resolution a level 1 row is indented by 12, so its name starts at 25, with
    // or without an expand box.
    const int indent = row.Level * (12 + extra);
    int x = 13 + extra + indent;
    if (row.Item->SubProperty) {
        const int bx = 1 + extra + indent;
        // Centres the box, nine pixels high with its outline: a row of 19 puts it 5 pixels down.
        const int by = y + (FRowHeight - 9) / 2;
        Canvas.setPen(Qt::gray);
        Canvas.setBrush(Qt::white);
        Canvas.drawRect(bx, by, 8, 8);
        Canvas.setBrush(Qt::NoBrush);
        Canvas.setPen(Qt::black);
        Canvas.drawLine(bx + 2, by + 4, bx + 6, by + 4);
        // The horizontal stroke alone is a minus for an open row; the upright one turns it into a
        // plus.
        if (!row.Item->Expanded)
            Canvas.drawLine(bx + 4, by + 2, bx + 4, by + 6);
        x = bx + 12 + extra;
    }
    const QString name = editor->GetName();
    static const QStringList boldNames{QStringLiteral("Name"), QStringLiteral("Width"), QStringLiteral("Height"),
                                       QStringLiteral("Left"), QStringLiteral("Top")};
    QFont nameFont = Canvas.font();
    // Top level only: a sub-row that happens to be called Width keeps the normal weight.
    nameFont.setBold(row.Level == 0 && boldNames.contains(name));
    Canvas.save();
    Canvas.setFont(nameFont);
    // A long name is cut at the splitter instead of running into the value.
    Canvas.setClipRect(0, y, FSplitterPos, FRowHeight);
    Canvas.setPen(QPalette().color(QPalette::WindowText));
    Canvas.drawText(QRect(x, y + 1, FSplitterPos - x, FRowHeight - 2), Qt::AlignLeft | Qt::AlignVCenter, name);
    Canvas.restore();

    // The live edit lies over the selected row's value, so painting it here as well would be
    // wasted.
    if (selected)
        return;
    Canvas.save();
    Canvas.setPen(NavyValue);
    const QRect cell(FSplitterPos + 2, y + 1, w - FSplitterPos - 2, FRowHeight);
    Canvas.setClipRect(cell);
    if (editor->GetAttributes().Contains(paOwnerDraw))
        editor->OnDrawItem(&Canvas, cell);
    else
        Canvas.drawText(cell.adjusted(0, 0, 0, -2), Qt::AlignLeft | Qt::AlignVCenter, editor->GetValue());
    Canvas.restore();
}

// --- mouse ------------------------------------------------------------------------------------

void TqvxObjectInspector::GridMouseDown(QMouseEvent *Event)
{
    // Each new press lets double-clicks through again, until an expand box is hit further down.
    FDisableDblClick = false;
    if (!RowsAlive() || RowCount() == 0)
        return;
    // GridMouseMove has already found the mouse near the divider, so this press starts a drag and
    // selects no row.
    if (FSplitCursor) {
        FDown = true;
        return;
    }
    const QPoint p = Event->position().toPoint();
    const int index = p.y() / FRowHeight;
    if (index >= RowCount())
        return;
    TqvxPropertyEditor *editor = FRows[size_t(index)].Item->Editor.get();
    // With the splitter at 99 the toggle strip covers x from 99 to 113. The rest of the cell
    // selects the row as usual.
    if (p.x() >= FSplitterPos && p.x() < FSplitterPos + ButtonSize && dynamic_cast<TqvxBooleanProperty *>(editor)) {
        // The check box toggles without taking the selection.
        try {
            if (editor->Edit())
                ReportChange();
        } catch (const std::exception &e) {
            UIService().MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButton(mbOK));
        }
        FPB->update();
        return;
    }
    SetItemIndex(index);
    FEdit1->setFocus();
    // Starts the time window in which EditClicked takes the next press, now landing on the edit
    // just placed there, as the second half of a double-click.
    FTickCount.start();
    // Tested again because SetItemIndex may have applied a change that rebuilt the rows.
    if (index < RowCount() && FRows[size_t(index)].Item->SubProperty) {
        const int level = FRows[size_t(index)].Level;
        // For level 1 the box answers from x 12 to 24. The flag then stops the double-click of the
        // same gesture from toggling the row back.
        if (p.x() >= level * 12 && p.x() < level * 12 + 13) {
            SetRowExpanded(index, !RowExpanded(index));
            FDisableDblClick = true;
        }
    }
}

void TqvxObjectInspector::GridMouseMove(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    if (FDown) {
        // A drag stops 30 pixels short of either edge: in a grid 196 wide the splitter can go from
        // 31 to 165.
        if (p.x() > 30 && p.x() < FPB->width() - 30)
            SetSplitterPos(p.x());
        return;
    }
    // The grip spans a few pixels on both sides of the line; at 99 it is x from 96 to 100.
    // GridMouseDown relies on this flag.
    FSplitCursor = p.x() > FSplitterPos - 4 && p.x() < FSplitterPos + 2;
    FPB->setCursor(FSplitCursor ? Qt::SplitHCursor : Qt::ArrowCursor);
    const int index = p.y() / FRowHeight;
    // No hint over the expand boxes of the top level, below the last row, or once the rows are
    // gone.
    if (p.x() <= 12 || index >= RowCount() || !RowsAlive()) {
        HideHint();
        return;
    }
    const QFontMetrics metrics(font());
    if (p.x() > FSplitterPos - 4) {
        const QString value = RowValue(index);
        // The selected row's value can be read in the edit, so its hint needs a text of more than
        // 1000 pixels.
        const int room = index == FItemIndex ? 1000 : FPB->width() - FSplitterPos;
        if (metrics.horizontalAdvance(value) > room)
            return ShowHint(value, QPoint(FSplitterPos + 1, index * FRowHeight));
    } else {
        // At level 0 with the splitter at 99 a name has 87 pixels; a wider one is shown whole at
        // the place where it starts.
        const int start = RowLevel(index) * 12 + 12;
        const QString name = RowName(index);
        if (metrics.horizontalAdvance(name) > FSplitterPos - start)
            return ShowHint(name, QPoint(start, index * FRowHeight));
    }
    HideHint();
}

void TqvxObjectInspector::ShowHint(const QString &Text, const QPoint &At)
{
    FHintWindow->setText(Text);
    FHintWindow->setMaximumWidth(1000);
    FHintWindow->adjustSize();
    // The hint is a separate window and needs screen coordinates; the two pixels make up for its
    // border and padding, so its text lies near the painted one.
    FHintWindow->move(FPB->mapToGlobal(At - QPoint(2, 2)));
    FHintWindow->show();
}

void TqvxObjectInspector::HideHint()
{
    // Also called from FreeRows, so a hint does not outlast the row it describes.
    if (FHintWindow)
        FHintWindow->hide();
}

void TqvxObjectInspector::GridDoubleClick()
{
    // The press before has already selected the row, so FItemIndex is the row under the mouse.
    if (FDisableDblClick || FItemIndex < 0 || FItemIndex >= RowCount())
        return;
    if (FRows[size_t(FItemIndex)].Item->SubProperty)
        SetRowExpanded(FItemIndex, !RowExpanded(FItemIndex));
}

void TqvxObjectInspector::GridWheel(QWheelEvent *Event)
{
    QScrollBar *bar = FBox->verticalScrollBar();
    // One row per wheel event, whatever the size of the turn; the scroll bar limits the result.
    bar->setValue(bar->value() + (Event->angleDelta().y() > 0 ? -FRowHeight : FRowHeight));
}

// --- keys, buttons and the value list ---------------------------------------------------------

bool TqvxObjectInspector::EditKey(QKeyEvent *Event)
{
    // A viewport 400 high with rows of 19 pages by 21 rows; a very low one still moves by one.
    const int pageRows = std::max(1, FBox->viewport()->height() / FRowHeight);
    switch (Event->key()) {
    case Qt::Key_Escape:
        FEdit1->undo();
        // The undone text no longer counts as typed, so leaving the row does not write it.
        FEdit1->setModified(false);
        return true;
    case Qt::Key_Up:
        if (FItemIndex > 0)
            SetItemIndex(FItemIndex - 1);
        return true;
    case Qt::Key_Down:
        // On the last row the index is cut back to the same row, which still applies typed text
        // and reloads the value.
        SetItemIndex(FItemIndex + 1);
        return true;
    case Qt::Key_PageUp:
        SetItemIndex(std::max(0, FItemIndex - pageRows));
        return true;
    case Qt::Key_PageDown:
        SetItemIndex(FItemIndex + pageRows);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (TqvxPropertyEditor *editor = RowEditor(FItemIndex)) {
            // For an editor with a dialog Enter opens it; for others it writes the text if it was
            // changed.
            if (editor->GetAttributes().Contains(paDialog)) {
                EditBtnClick();
            } else if (FEdit1->isModified()) {
                FEdit1->setModified(false);
                ApplyText(FItemIndex, FEdit1->text());
            }
        }
        FEdit1->selectAll();
        return true;
    default:
        return false;
    }
}

// The first press selected the row on the grid and put the edit under the mouse, so the second
// reaches the edit as a plain press. Returns whether it ran the action.
bool TqvxObjectInspector::EditClicked()
{
    // A click soon after the row was selected by a click completes a double-click.
    if (!FTickCount.isValid() || FTickCount.elapsed() >= QApplication::doubleClickInterval())
        return false;
    // Used up before the action runs, so a third quick press does not start it again.
    FTickCount.invalidate();
    EditBtnClick();
    return true;
}

// Runs the editor's own action. A false result means nothing changed, so nothing is reported; an
// exception is shown and the edit reloaded.
void TqvxObjectInspector::EditBtnClick()
{
    const int index = FItemIndex;
    TqvxPropertyEditor *editor = RowEditor(index);
    if (!editor || !RowsAlive())
        return;
    try {
        if (!editor->Edit())
            return;
    } catch (const std::exception &e) {
        UIService().MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButton(mbOK));
        PlaceEditor();
        return;
    }
    // Reloads the edit with the new value first, since ReportChange may replace the rows and this
    // index with them.
    SetItemIndex(index);
    ReportChange();
}

// A closed list is kept in FPopupLB, so visibility and not existence decides whether there is one.
QListWidget *TqvxObjectInspector::PopupList() const
{
    return FPopupLB && FPopupLB->isVisible() ? FPopupLB.get() : nullptr;
}

void TqvxObjectInspector::ComboBtnClick()
{
    // A press on the button while the list is open closes the list first; without this test the
    // same press would open it again at once.
    if (FPopupClosed.isValid() && FPopupClosed.elapsed() < 100) {
        FEdit1->setFocus();
        return;
    }
    TqvxPropertyEditor *editor = RowEditor(FItemIndex);
    if (!editor || !RowsAlive())
        return;
    const bool ownerDraw = editor->GetAttributes().Contains(paOwnerDraw);
    editor->SetItemHeight(FRowHeight);
    editor->GetValues();
    const TStringList &values = editor->Values();

    // Frees the list of the previous use, which was only hidden until now.
    FPopupLB = std::make_unique<TInspPopup>(this);
    FPopupLB->setObjectName(QStringLiteral("PopupLB"));
    if (ownerDraw)
        FPopupLB->setItemDelegate(new TOwnerDrawDelegate(editor, FRowHeight, FPopupLB.get()));
    const QFontMetrics metrics(FPopupLB->font());
    int widest = 0;
    for (int i = 0; i < values.Count(); ++i) {
        auto *item = new QListWidgetItem(values.Strings(i), FPopupLB.get());
        item->setSizeHint(QSize(0, FRowHeight));
        widest = std::max(widest, metrics.horizontalAdvance(values.Strings(i)));
    }
    // A text that is not among the values gives -1, and the list opens with no current row.
    const int current = values.IndexOf(FEdit1->text());
    FPopupLB->setCurrentRow(current);
    connect(FPopupLB.get(), &QListWidget::itemClicked, this,
            [this](QListWidgetItem *Item) { PopupChosen(FPopupLB->row(Item)); });
    // Nothing to choose from: no list is shown and updates stay enabled.
    if (values.Count() == 0) {
        FPopupLB.reset();
        return;
    }
    // A widest text of 60 pixels makes a list 68 wide, before an owner-drawn editor's extra space
    // and the scroll bar are added.
    int listWidth = widest + 8 + (ownerDraw ? editor->GetExtraLBSize() : 0);
    const int rows = std::min(values.Count(), MaxListRows);
    if (values.Count() > MaxListRows)
        listWidth += FPopupLB->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int column = FPB->width() - FSplitterPos;
    QPoint topLeft = FEdit1->mapToGlobal(QPoint(0, FEdit1->height()));
    const int columnRight = FPB->mapToGlobal(QPoint(FPB->width(), 0)).x();
    // A narrow list is fitted to the value column. The edit starts 2 right of the splitter, so 3
    // less puts the list on the divider: at 99 in a grid of 196 it runs from 98 for 98 pixels, to
    // the grid's right edge.
    if (listWidth < column) {
        topLeft.rx() -= 3;
        listWidth = column + 1;
    } else {
        // A wider list keeps its right edge on the grid's and grows to the left.
        topLeft.setX(columnRight - listWidth);
    }
    const int listHeight = rows * FRowHeight + 2;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        topLeft.setX(std::max(0, topLeft.x()));
        // A list that would pass the bottom is moved up: 154 pixels high at 1000 on a screen
        // ending at 1079, it opens at 925.
        if (topLeft.y() + listHeight > area.bottom())
            topLeft.setY(std::max(0, area.bottom() - listHeight));
    }
    FPopupLB->setGeometry(QRect(topLeft, QSize(listWidth, listHeight)));
    // Set before the list takes the focus, so neither FormDeactivate nor PlaceEditor touches the
    // edit until the list closes.
    FDisableUpdate = true;
    FPopupLB->show();
    FPopupLB->setFocus();
}

void TqvxObjectInspector::PopupClosed()
{
    // Starts the clock ComboBtnClick reads to recognise the press that closed the list.
    FPopupClosed.start();
    FDisableUpdate = false;
}

void TqvxObjectInspector::PopupChosen(int Row)
{
    if (!FPopupLB)
        return;
    // Copied before the list is hidden and before the change is applied.
    const QString text = Row >= 0 && Row < FPopupLB->count() ? FPopupLB->item(Row)->text() : QString();
    // Hidden, not freed, because this call can come from the list's own click signal or key
    // handler.
    FPopupLB->hide();
    FDisableUpdate = false;
    if (Row < 0)
        return;
    FEdit1->setText(text);
    FEdit1->setFocus();
    FEdit1->selectAll();
    // The text is applied right below, so it must not count as typed and be written again when the
    // row is left.
    FEdit1->setModified(false);
    ApplyText(FItemIndex, text);
}

// --- applying ---------------------------------------------------------------------------------

void TqvxObjectInspector::ApplyText(int Row, const QString &Text)
{
    TqvxPropertyEditor *editor = RowEditor(Row);
    if (!editor || !RowsAlive())
        return;
    // While this is set SetSelectedObjects does not write the edit. The earlier value is restored
    // afterwards, so a nested call does not end the outer one's protection.
    const bool wasApplying = std::exchange(FApplying, true);
    try {
        editor->SetValue(Text);
    } catch (const std::exception &e) {
        FApplying = wasApplying;
        UIService().MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButton(mbOK));
        // The rows may have changed while the message was open, so the pointer is compared with
        // the row's present editor before it is used. The rejected text then gives way to the
        // value in force.
        if (RowEditor(Row) == editor && Row == FItemIndex) {
            FEdit1->setText(editor->GetValue());
            FEdit1->setModified(false);
            FEdit1->selectAll();
        }
        return;
    }
    if (Row == FItemIndex) {
        // Read back from the editor, which may have put the text into another form.
        FEdit1->setText(editor->GetValue());
        FEdit1->setModified(false);
    }
    FApplying = wasApplying;
    // The editor may be gone after this: the designer refreshes the inspector on a change.
    ReportChange();
    FPB->update();
}

// The change may have been to the name, so the single selected object's combo entry gets its text
// anew before OnModify runs. The entry keeps its place until the next FillObjectsCB.
void TqvxObjectInspector::ReportChange()
{
    if (FSelectedObjects.size() == 1 && FSelectedObjects.front()) {
        TqvxComponent *object = FSelectedObjects.front();
        FUpdatingObjectsCB = true;
        for (int i = 0; i < FObjectsCB->count(); ++i) {
            const int index = FObjectsCB->itemData(i).toInt();
            if (index >= 0 && index < int(FObjects.size()) && FObjects[size_t(index)] == object) {
                FObjectsCB->setItemText(i, ComboText(object));
                FObjectsCB->setCurrentIndex(i);
                break;
            }
        }
        FUpdatingObjectsCB = false;
    }
    if (OnModify)
        OnModify(this);
}

// Selecting the current row again writes typed text and reloads the value. With the value list
// open nothing is done, as the edit is still in use.
void TqvxObjectInspector::FormDeactivate()
{
    if (FDisableUpdate)
        return;
    SetItemIndex(FItemIndex);
}

void TqvxObjectInspector::FocusChanged(QWidget *Old, QWidget *Now)
{
    // The value list has no parent, so it is not a descendant and needs its own test. A null
    // widget, as when the application loses the focus, counts as outside.
    const auto inside = [this](QWidget *w) {
        return w && (w == this || isAncestorOf(w) || (FPopupLB && (w == FPopupLB.get() || FPopupLB->isAncestorOf(w))));
    };
    // Moves within the inspector are ignored; only leaving it applies the edit.
    if (inside(Old) && !inside(Now))
        FormDeactivate();
}
