/*
 * Runs a property inspector: a selection of objects becomes two lists of property editors, one for
 * plain properties and one for events, and the list of the current tab is flattened into FRows. A
 * single line edit is laid over the selected row; what is typed there goes through ApplyText to
 * the row's editor, and ReportChange then tells the owner. FRows points into lists owned elsewhere
 * in the object, so rows are cleared before their lists go. Code that uses a row's editor calls
 * RowsAlive first, because selected objects can be destroyed or replace their sub-objects at any
 * moment. A new selection runs FreeRows, BuildLists, RebuildRows, LayoutWindow and SetItemIndex,
 * in that order.
 */
#include "inspector/qvxInsp.h"

#include "inspector/qvxInsp_p.h"

#include "Exceptions.h"
#include "UIService.h"
#include "qvxClass.h"
#include "qvxClass_services.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "qvxRes.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

// Looks at the primary screen alone and needs more than 96 logical dots per inch: 96 gives false,
// 120 gives true. Without a primary screen the answer is false.
bool qvxinsp::HighDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInch() > 96;
}

using qvxinsp::ButtonSize;

namespace {

// Fills its list just before it opens.
class TObjectsCombo : public QComboBox
{
public:
    TObjectsCombo(QWidget *AParent, std::function<void()> ABeforePopup)
        : QComboBox(AParent)
        , FBeforePopup(std::move(ABeforePopup))
    {
    }
    void showPopup() override
    {
        // Must run before the base call: the callback swaps the box's model, and the pop-up has to
        // open on the new one.
        FBeforePopup();
        QComboBox::showPopup();
    }

private:
    std::function<void()> FBeforePopup;
};

} // namespace

// --- the controls that talk back to the inspector ---------------------------------------------

// The grid: painted by the inspector, its mouse handled there.
class TInspPaintBox : public QWidget
{
public:
    explicit TInspPaintBox(TqvxObjectInspector *Inspector, QWidget *Parent) : QWidget(Parent), FInspector(Inspector)
    {
        // Without tracking, Qt sends move events only while a button is held, and GridMouseMove
        // would miss plain hovering.
        setMouseTracking(true);
        // Qt no longer clears the background before a paint, so PaintGrid has to cover the whole
        // widget.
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

// The one text box of the grid. It offers each key to the inspector first and lets a double-click
// stand for the edit button. FRanOnPress carries the result of the last press over to the
// double-click that may follow it.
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
        // True from EditKey means the key is used up, so the line edit must not act on it as well.
        if (!FInspector->EditKey(Event))
            QLineEdit::keyPressEvent(Event);
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        // The line edit finishes with the press first, because EditClicked may go on to run the
        // property's own edit action.
        QLineEdit::mousePressEvent(Event);
        FRanOnPress = FInspector->EditClicked();
    }
    // The second press of a double-click may have run the action already: once per gesture.
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // Reading the flag also resets it, so it suppresses one double-click and no more. The base
        // handler is not called, so a double-click does not select a word.
        if (!std::exchange(FRanOnPress, false))
            FInspector->EditBtnClick();
    }

private:
    TqvxObjectInspector *FInspector;
    bool FRanOnPress = false;
};

// The value list: a pop-up that tells the inspector when it closed.
// --- construction and layout ------------------------------------------------------------------

TqvxObjectInspector::TqvxObjectInspector(TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : QWidget(AParent), FDesigner(ADesigner), FColor(QPalette().color(QPalette::Base))
{
    // Later code uses FDesigner without testing it, so a null designer is refused before any child
    // widget is made.
    if (!ADesigner)
        throw Exception(QStringLiteral("The Owner of the object inspector should be TqvxCustomDesigner"));
    setObjectName(QStringLiteral("ObjectInspector"));
    setWindowTitle(GlobalResources().Get(QStringLiteral("2000")));
    resize(198, 474);

    FObjectsCB = new TObjectsCombo(this, [this] { FillObjectsList(); });
    FObjectsCB->setObjectName(QStringLiteral("ObjectsCB"));
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so filling the box
    // from code does not change the selection.
    connect(FObjectsCB, &QComboBox::activated, this, &TqvxObjectInspector::ObjectsCBActivated);

    FTabs = new QTabBar(this);
    FTabs->setObjectName(QStringLiteral("Tabs"));
    FTabs->setExpanding(false);
    FTabs->setDrawBase(false);
    FTabs->addTab(GlobalResources().Get(QStringLiteral("oiProp")));
    FTabs->addTab(GlobalResources().Get(QStringLiteral("oiEvent")));
    // Connected after the tabs are in, because adding the first tab makes it current and emits
    // this signal.
    connect(FTabs, &QTabBar::currentChanged, this, &TqvxObjectInspector::TabChanged);

    FSplitter1 = new QSplitter(Qt::Vertical, this);
    FSplitter1->setHandleWidth(3);
    FSplitter1->setChildrenCollapsible(false);
    FBox = new QScrollArea(FSplitter1);
    FBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FBox->setFrameShape(QFrame::Panel);
    // SizeGrid gives the panel its height from the row count; a resizable widget would be
    // stretched by the scroll area instead.
    FBox->setWidgetResizable(false);
    // The viewport also changes size when the splitter moves or the scroll bar comes or goes,
    // without a resize of this widget. The filter lets eventFilter lay the grid out again then.
    FBox->viewport()->installEventFilter(this);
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
    connect(FComboBtn, &QToolButton::pressed, this, &TqvxObjectInspector::ComboBtnClick);
    FEditPanel->hide();
    FComboPanel->hide();
    FEdit1->hide();
    // The panel was made without a parent; from here on the scroll area owns it, and with it the
    // grid, the edit box and both button panels.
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
    // Splits the starting height of 474 into 409 for the grid and 65 for the hint. The stretch
    // factor above then gives extra height to the grid.
    FSplitter1->setSizes({474 - 65, 65});

    FHintWindow = new QLabel(this, Qt::ToolTip);
    FHintWindow->setStyleSheet(QStringLiteral("background: palette(tool-tip-base); border: 1px solid gray;"));
    FHintWindow->hide();

    // Must be set before LayoutWindow, which multiplies it by the row count. A font height of 13
    // gives rows of 16 pixels, and one scroll step is one row.
    FRowHeight = QFontMetrics(font()).height() + 3;
    FBox->verticalScrollBar()->setSingleStep(FRowHeight);
    FSplitterPos = width() / 2;
    connect(qApp, &QApplication::focusChanged, this, &TqvxObjectInspector::FocusChanged);
    LayoutWindow();
}

// The focus signal is cut first, since destroying child widgets can move the focus and would call
// back into an object half gone. The open value list is deleted at once here, so FreeRows has none
// left to hand to deleteLater.
TqvxObjectInspector::~TqvxObjectInspector()
{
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

void TqvxObjectInspector::SetGridOnly(bool Value)
{
    FGridOnly = Value;
    FObjectsCB->setVisible(!Value);
    FTabs->setVisible(!Value);
    LayoutWindow();
}

void TqvxObjectInspector::LayoutWindow()
{
    const int w = width();
    const int comboHeight = FObjectsCB->sizeHint().height();
    FObjectsCB->setGeometry(0, 0, w, comboHeight);
    const int tabsHeight = qvxinsp::HighDpi() ? 26 : 22;
    FTabs->setGeometry(0, comboHeight + 4, w, tabsHeight);
    // The splitter starts one pixel above the bottom of the tabs, so the two edges overlap. With a
    // combo height of 24 and tabs of 22, the tabs begin at 28 and this gives 49. With the grid
    // alone it is 0.
    const int backTop = FGridOnly ? 0 : comboHeight + 4 + tabsHeight - 1;
    FSplitter1->setGeometry(0, backTop, w, std::max(0, height() - backTop));
    // The order matters: PlaceEditor reads the grid width that SizeGrid has just set.
    SizeGrid();
    PlaceEditor();
}

void TqvxObjectInspector::SizeGrid()
{
    const int panelWidth = FBox->viewport()->width();
    // Twelve rows of 16 pixels make a panel 192 high. With no rows the height stays at 1 rather
    // than 0.
    FPanel->resize(panelWidth, std::max(1, RowCount() * FRowHeight));
    FPB->setGeometry(0, 0, panelWidth, FPanel->height());
}

void TqvxObjectInspector::SetSplitterPos(int Value)
{
    FSplitterPos = Value;
    PlaceEditor();
}

// The position is counted from the bottom: it is the height of the hint panel, not the distance
// from the top. SetSplitter1Pos uses the same measure, so with a total of 400 a value of 65 leaves
// 335 for the grid.
int TqvxObjectInspector::Splitter1Pos() const
{
    return FHintPanel->height();
}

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

// While the flag is set, PlaceEditor and FormDeactivate return at once. It is a plain flag, not a
// counter: one EnableUpdate ends any number of calls to this. EnableUpdate does not catch up on
// the layout that was skipped, and FreeRows clears the flag too when it closes an open value list.
void TqvxObjectInspector::DisableUpdate()
{
    FDisableUpdate = true;
}

void TqvxObjectInspector::EnableUpdate()
{
    FDisableUpdate = false;
}

// --- objects and rows -------------------------------------------------------------------------

QString TqvxObjectInspector::ComboText(const TPersistent *Object) const
{
    if (!Object)
        return QString();
    // A component shows its name and class, as in "Memo1: TMemo". Any other object has no name to
    // show and gets its class name alone.
    if (const auto *component = dynamic_cast<const TComponent *>(Object)) {
        const QString &className = Object->ClassInfo().ClassName();
        QString text;
        text.reserve(component->Name().size() + 2 + className.size());
        text += component->Name();
        text += QLatin1String(": ");
        text += className;
        return text;
    }
    return Object->ClassInfo().ClassName();
}

void TqvxObjectInspector::SetObjects(const std::vector<TTracked<TPersistent>> &Value)
{
    FObjects = Value;
    FillObjectsCB();
}

void TqvxObjectInspector::FillObjectsCB()
{
    // The list is filled when it opens: a page of many thousand objects would fill it each
    // time the page is selected. Until then the box holds the selected object alone.
    FObjectsListed = false;
    ShowSelectionInObjectsCB();
}

void TqvxObjectInspector::FillObjectsList()
{
    // Once filled, the list stays as it is until FillObjectsCB resets the flag.
    if (FObjectsListed)
        return;
    FObjectsListed = true;
    FUpdatingObjectsCB = true;
    FObjectsCB->clear();
    // The list is sorted by text; an entry's data is its index in FObjects.
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(FObjects.size());
    // Empty entries are skipped but the others keep their own index. If FObjects holds Memo2,
    // nothing and Memo1, the sorted entries are Memo1 with 2 and Memo2 with 0. Removing elements
    // from FObjects would therefore break the data of a filled box.
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FObjects[i])
            entries.emplace_back(ComboText(FObjects[i]), int(i));
    // Stable, so objects whose texts differ in case alone, or not at all, stay in the order of
    // FObjects.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    // Filled apart and handed over whole: a page of many thousand objects would otherwise
    // tell the box of each line on its own.
    QList<QStandardItem *> items;
    items.reserve(qsizetype(entries.size()));
    for (auto &[text, index] : entries) {
        auto *item = new QStandardItem(std::move(text));
        // The user role is where QComboBox::itemData looks by default, and where addItem puts its
        // data, so both ways of filling the box can be read alike.
        item->setData(index, Qt::UserRole);
        items.append(item);
    }
    auto *model = new QStandardItemModel(FObjectsCB);
    if (!items.isEmpty())
        model->appendColumn(items);
    // Qt frees a model of the box's own when it gets another.
    const QPointer<QAbstractItemModel> old = FObjectsCB->model();
    FObjectsCB->setModel(model);
    // The QPointer is null if setModel has already deleted the old model, which prevents a second
    // delete. A model with another parent is left to its owner.
    if (old && old->parent() == FObjectsCB)
        delete old.data();
    FUpdatingObjectsCB = false;
    ShowSelectionInObjectsCB();
}

// Brings the box in line with the selection in either state, listed or not. No selected object, or
// several, leaves the box without a current entry. The updating flag is lowered on both ways out,
// as ObjectsCBActivated ignores choices while it is up.
void TqvxObjectInspector::ShowSelectionInObjectsCB()
{
    FUpdatingObjectsCB = true;
    if (FSelectedObjects.size() != 1 || !FSelectedObjects.front()) {
        if (!FObjectsListed)
            FObjectsCB->clear();
        FObjectsCB->setCurrentIndex(-1);
        FUpdatingObjectsCB = false;
        return;
    }
    TPersistent *object = FSelectedObjects.front();
    int entry = -1;
    if (FObjectsListed) {
        for (int i = 0; i < FObjectsCB->count() && entry < 0; ++i) {
            const int index = FObjectsCB->itemData(i).toInt();
            if (index >= 0 && index < int(FObjects.size()) && FObjects[size_t(index)] == object)
                entry = i;
        }
    } else {
        FObjectsCB->clear();
        for (size_t i = 0; i < FObjects.size() && entry < 0; ++i)
            if (FObjects[i] == object) {
                // The entry carries the same index it would have in the full list, so ReportChange
                // and ObjectsCBActivated need not know whether the list was filled.
                FObjectsCB->addItem(ComboText(object), int(i));
                entry = 0;
            }
    }
    // The selected object is not among the known ones, so it joins FObjects. With three objects
    // there, it becomes the fourth and its entry gets index 3. In a filled list it goes to the
    // end, outside the sorted order.
    if (entry < 0) {
        FObjects.emplace_back(object);
        FObjectsCB->addItem(ComboText(object), int(FObjects.size()) - 1);
        entry = FObjectsCB->count() - 1;
    }
    FObjectsCB->setCurrentIndex(entry);
    FUpdatingObjectsCB = false;
}

void TqvxObjectInspector::FreeRows()
{
    HideHint();
    // An open value list draws through a row's editor: it goes with the rows. Later, not now: a
    // choice in it may be what rebuilds the rows.
    if (FPopupLB) {
        FPopupLB->hide();
        FPopupLB.release()->deleteLater();
        // PlaceEditor would keep returning early if the flag outlived the value list.
        FDisableUpdate = false;
    }
    // Rows hold plain pointers to items and lists, so they go before the lists that own them.
    FRows.clear();
    FList = nullptr;
    FEventList.reset();
    FPropertyList.reset();
}

// More than a test: it may free all rows or build them anew. A row reference, item or editor
// fetched before the call must be fetched again after it, and an index must be checked against the
// new RowCount.
bool TqvxObjectInspector::RowsAlive()
{
    if (!FList)
        return false;
    // The lists were built from all selected objects together, so the loss of a single one makes
    // every row unusable.
    for (const auto &object : FSelectedObjects)
        if (!object) {
            FreeRows();
            FItemIndex = -1;
            FEdit1->hide();
            FEditPanel->hide();
            FComboPanel->hide();
            return false;
        }
    // Neither list needs a null test: FList is set only when both exist.
    if (!FPropertyList->SubObjectsCurrent() || !FEventList->SubObjectsCurrent())
        RebuildKeepingState();
    return FList != nullptr;
}

namespace {

// A row's place in the tree of lists: the names from the top row down.
using TRowPath = QStringList;

// Records the path of each open row, parents before children. With Font open and Style open inside
// it, the result is Font, then Font and Style. Below a closed row nothing is recorded, so what was
// open there is forgotten. Path is back to its old value on return.
void CollectExpanded(const TqvxPropertyList &List, TRowPath &Path, QList<TRowPath> &Expanded)
{
    for (int i = 0; i < List.Count(); ++i) {
        const TqvxPropertyItem *item = List.GetPropertyItem(i);
        if (!item->Expanded || !item->SubProperty)
            continue;
        Path.append(item->Editor->GetName());
        Expanded.append(Path);
        CollectExpanded(*item->SubProperty, Path, Expanded);
        Path.removeLast();
    }
}

// The counterpart of CollectExpanded. It goes down only into rows it has just opened, which is
// enough because a child's path is never recorded without its parent's. Recorded paths that no
// longer exist have no effect.
void Expand(TqvxPropertyList &List, TRowPath &Path, const QList<TRowPath> &Expanded)
{
    for (int i = 0; i < List.Count(); ++i) {
        TqvxPropertyItem *item = List.GetPropertyItem(i);
        if (!item->SubProperty)
            continue;
        Path.append(item->Editor->GetName());
        if (Expanded.contains(Path)) {
            item->Expanded = true;
            Expand(*item->SubProperty, Path, Expanded);
        }
        Path.removeLast();
    }
}

} // namespace

void TqvxObjectInspector::RebuildKeepingState()
{
    // The editors are about to go; only names are kept.
    QList<TRowPath> expanded;
    TRowPath path;
    CollectExpanded(*FList, path, expanded);
    TRowPath selected;
    if (FItemIndex >= 0 && FItemIndex < RowCount()) {
        // Up from the selected row: each row above it on a lower level is its parent.
        int level = FRows[size_t(FItemIndex)].Level;
        selected.prepend(FRows[size_t(FItemIndex)].Item->Editor->GetName());
        // Say the rows are Font at level 0, Name and Style at level 1 and Bold at level 2, with
        // Bold selected. Style is lower than 2 and is taken, Name is not lower than 1 and is
        // passed over, Font is taken: the path is Font, Style, Bold.
        for (int i = FItemIndex - 1; i >= 0 && level > 0; --i)
            if (FRows[size_t(i)].Level < level) {
                level = FRows[size_t(i)].Level;
                selected.prepend(FRows[size_t(i)].Item->Editor->GetName());
            }
    }
    const int rows = RowCount();
    HideHint();
    FRows.clear();
    BuildLists();
    if (!FList) {
        FItemIndex = -1;
        return;
    }
    path.clear();
    Expand(*FList, path, expanded);
    RebuildRows();
    // The same row again; the edit box keeps what it holds (a pending edit applies to it).
    int item = -1;
    TRowPath at;
    for (int i = 0; i < RowCount() && item < 0; ++i) {
        // Cuts the path back to the parents of this row before its own name is added. After a row
        // at level 2 the path has three names; a following row at level 1 keeps the first of them.
        // Rows come depth first, so the parents are still in place.
        at.resize(FRows[size_t(i)].Level);
        at.append(FRows[size_t(i)].Item->Editor->GetName());
        if (at == selected)
            item = i;
    }
    // If the row has gone, the same index is kept, limited to the last row; with no rows that
    // gives -1.
    FItemIndex = item >= 0 ? item : std::min(FItemIndex, RowCount() - 1);
    if (RowCount() != rows)
        SizeGrid();
    FPB->update();
}

// FRows is a flat view of the open parts of FList, and its indexes shift with every change.
// Opening row 2 with three sub-rows turns the former row 3 into row 6.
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

void TqvxObjectInspector::BuildLists()
{
    std::vector<TPersistent *> objects;
    objects.reserve(FSelectedObjects.size());
    for (const auto &object : FSelectedObjects)
        if (object)
            objects.push_back(object.Get());
    FPropertyList = objects.empty() ? nullptr : BuildSelectionPropertyList(objects, FDesigner);
    FEventList.reset();
    FList = nullptr;
    if (!FPropertyList)
        return;
    FEventList = std::make_unique<TqvxPropertyList>(FDesigner);
    // The index moves on only when the item stays. When item 1 is deleted, the next one slides
    // into place 1 and must be looked at there.
    for (int i = 0; i < FPropertyList->Count();) {
        TqvxPropertyItem *item = FPropertyList->GetPropertyItem(i);
        if (IsEventTypeName(item->Editor->PropInfo()->TypeName())) {
            TqvxPropertyItem *moved = FEventList->Add();
            // The editor and its sub-list are moved out before Delete removes the item that held
            // them.
            moved->Editor = std::move(item->Editor);
            moved->SubProperty = std::move(item->SubProperty);
            FPropertyList->Delete(i);
        } else {
            ++i;
        }
    }
    FList = EventsShown() ? FEventList.get() : FPropertyList.get();
}

void TqvxObjectInspector::SetSelectedObjects(const std::vector<TTracked<TPersistent>> &Value)
{
    // A modified edit belongs to the old rows: it is written before they go.
    if (!FApplying && FItemIndex >= 0 && FEdit1->isModified() && RowsAlive()) {
        // Cleared before the write, so that a call back into the inspector during ApplyText does
        // not find a pending edit and write it again.
        FEdit1->setModified(false);
        ApplyText(FItemIndex, FEdit1->text());
    }
    FSelectedObjects = Value;
    FreeRows();
    BuildLists();
    RebuildRows();

    ShowSelectionInObjectsCB();

    // With no row selected, LayoutWindow hides the editor, and SetItemIndex below does not write
    // old text into a new row.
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
    // SetItemIndex has overwritten the remembered name. If Font was remembered and the new object
    // lacks it, row 0 is selected but Font is put back.
    if (RowName(row) != last)
        FLastPosition = last;
}

void TqvxObjectInspector::Inspect(const std::vector<TPersistent *> &AObjects)
{
    std::vector<TTracked<TPersistent>> objects;
    for (TPersistent *object : AObjects)
        objects.emplace_back(object);
    // The same objects serve as the choices and as the selection, so with more than one the box
    // shows no current entry.
    SetObjects(objects);
    SetSelectedObjects(objects);
}

void TqvxObjectInspector::UpdateProperties()
{
    // Passes the member itself, so SetSelectedObjects must allow its argument to be
    // FSelectedObjects; assigning a vector to itself is permitted.
    SetSelectedObjects(FSelectedObjects);
}

// Reads the rows as they stand, without RowsAlive, so it can be used in a loop without the rows
// changing underneath. RowValue goes through RowEditor and may rebuild them.
QString TqvxObjectInspector::RowName(int Index) const
{
    return Index >= 0 && Index < RowCount() ? FRows[size_t(Index)].Item->Editor->GetName() : QString();
}

QString TqvxObjectInspector::RowValue(int Index)
{
    TqvxPropertyEditor *editor = RowEditor(Index);
    return editor ? editor->GetValue() : QString();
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
    if (!RowsAlive() || Index < 0 || Index >= RowCount() || !FRows[size_t(Index)].Item->SubProperty)
        return;
    // The open state lives in the list's item, not in the row, so it survives RebuildRows and
    // decides what that shows.
    FRows[size_t(Index)].Item->Expanded = Value;
    RebuildRows();
    LayoutWindow();
}

TqvxPropertyEditor *TqvxObjectInspector::RowEditor(int Index)
{
    // RowsAlive comes first so that the index is checked against refreshed rows. The pointer holds
    // until the rows are next rebuilt or freed.
    return RowsAlive() && Index >= 0 && Index < RowCount() ? FRows[size_t(Index)].Item->Editor.get() : nullptr;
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
    // Events cannot be shown for a preview designer. Going back to tab 0 emits the signal again,
    // and that inner call rebuilds the rows, so this one just returns.
    if (Index == 1 && FDesigner->IsPreviewDesigner()) {
        FTabs->setCurrentIndex(0);
        return;
    }
    if (!FPropertyList)
        return;
    FList = Index == 1 ? FEventList.get() : FPropertyList.get();
    RebuildRows();
    // The old index belongs to the other list. LayoutWindow then hides the editor until a row is
    // selected.
    FItemIndex = -1;
    LayoutWindow();
}

void TqvxObjectInspector::ObjectsCBActivated(int Index)
{
    if (FUpdatingObjectsCB)
        return;
    std::vector<TTracked<TPersistent>> selection;
    const int object = Index >= 0 ? FObjectsCB->itemData(Index).toInt() : -1;
    if (object >= 0 && object < int(FObjects.size()) && FObjects[size_t(object)])
        selection.emplace_back(FObjects[size_t(object)].Get());
    // The designer selects report objects only; other objects are the inspector's own choice.
    std::vector<TTracked<TqvxComponent>> designerSelection;
    for (const TTracked<TPersistent> &chosen : selection)
        if (auto *component = dynamic_cast<TqvxComponent *>(chosen.Get()))
            designerSelection.emplace_back(component);
    // The sizes match when each chosen object is a report component. An empty choice matches too,
    // 0 against 0, and clears the designer's selection; any other kind of object leaves it as it
    // was.
    if (designerSelection.size() == selection.size())
        FDesigner->SelectedObjects() = designerSelection;
    SetSelectedObjects(selection);
    FEdit1->setFocus();
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

// --- the selected row and its editor ----------------------------------------------------------

void TqvxObjectInspector::SetItemIndex(int Value)
{
    FPropL->clear();
    FDescrL->clear();
    if (!RowsAlive() || RowCount() == 0) {
        FItemIndex = -1;
        FEdit1->hide();
        PlaceEditor();
        return;
    }
    // Callers may pass an index beyond the end: with 12 rows, 12 becomes 11. Any negative value
    // ends up as -1, meaning no row.
    Value = std::min(Value, RowCount() - 1);
    if (Value < 0)
        Value = -1;
    FEdit1->show();
    // The text still belongs to the row being left, so it is written before FItemIndex moves.
    if (FItemIndex >= 0 && FEdit1->isModified()) {
        FEdit1->setModified(false);
        const int rows = RowCount();
        ApplyText(FItemIndex, FEdit1->text());
        // A change may have rebuilt the rows (the designer refreshes the inspector).
        if (RowCount() != rows)
            Value = std::min(Value, RowCount() - 1);
        if (!RowsAlive() || RowCount() == 0)
            return;
    }
    FItemIndex = Value;
    if (Value >= 0) {
        // The reference holds only while FRows is untouched. PlaceEditor can rebuild the rows, so
        // it is called after the last use of this.
        const TRow &row = FRows[size_t(Value)];
        const QString name = row.Item->Editor->GetName();
        FLastPosition = name;
        FPropL->setText(name);
        const TPersistent *object = row.List->Component() ? row.List->Component() : row.Item->Editor->Component();
        const QString generic = QStringLiteral("prop") + name;
        QString description;
        if (object) {
            // The text for the class is tried first and the general one second. For Width on a
            // class TMemo the keys are "propWidth.TMemo" and then "propWidth". A result equal to
            // the key counts as no text.
            const QString key = generic + QLatin1Char('.') + object->ClassInfo().ClassName();
            description = GlobalResources().Get(key);
            if (description == key)
                description.clear();
        }
        FDescrL->setText(description.isEmpty() ? GlobalResources().Get(generic) : description);
    }
    PlaceEditor();
}

void TqvxObjectInspector::PlaceEditor()
{
    if (FDisableUpdate)
        return;
    if (!RowsAlive() || FItemIndex < 0 || FItemIndex >= RowCount()) {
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
    // A grid 198 wide with the splitter at 99 leaves 97 for the edit box. A visible button takes
    // ButtonSize off that below.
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
    // Replaces whatever the box holds and drops its undo history, so a pending edit has to be
    // written before this is reached.
    FEdit1->setText(editor->GetValue());
    FEdit1->setModified(false);
    FEdit1->setGeometry(FSplitterPos + 2, y + 1, std::max(0, editWidth), FRowHeight - 2);
    FEdit1->show();
    FEdit1->raise();
    FEdit1->selectAll();
    // The top and then the bottom edge are brought into view, so the whole row shows. For row 5 at
    // 16 pixels these are 80 and 96.
    FBox->ensureVisible(0, y, 0, 0);
    FBox->ensureVisible(0, y + FRowHeight, 0, 0);
    FPB->update();
}

// --- keys and the edit button -------------------------------------------------------------------

bool TqvxObjectInspector::EditKey(QKeyEvent *Event)
{
    // At least one row, so the page keys still move when the viewport is lower than a row. A
    // viewport of 200 with rows of 16 gives 12.
    const int pageRows = std::max(1, FBox->viewport()->height() / FRowHeight);
    switch (Event->key()) {
    case Qt::Key_Escape:
        FEdit1->undo();
        // Whatever text is left in the box no longer counts as an edit, so leaving the row does
        // not write it.
        FEdit1->setModified(false);
        return true;
    case Qt::Key_Up:
        if (FItemIndex > 0)
            SetItemIndex(FItemIndex - 1);
        return true;
    case Qt::Key_Down:
        // SetItemIndex limits the index, so on the last row this key still writes a pending edit
        // and reloads the value. On the first row the Up key does nothing.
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
            // For a property with a dialog, Enter opens the dialog; for others it writes the text,
            // and only if it was changed.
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

bool TqvxObjectInspector::EditClicked()
{
    // A click soon after the row was selected by a click completes a double-click.
    if (!FTickCount.isValid() || FTickCount.elapsed() >= QApplication::doubleClickInterval())
        return false;
    // The timer counts once. With an interval of 400 ms, a click after 250 ms runs the action, and
    // a third click soon after finds no valid timer.
    FTickCount.invalidate();
    EditBtnClick();
    return true;
}

void TqvxObjectInspector::EditBtnClick()
{
    if (!RowsAlive())
        return;
    // The index is kept because Edit may run a dialog, and the current row or the rows themselves
    // can change in the meantime. For the same reason the editor pointer is not used after Edit.
    const int index = FItemIndex;
    TqvxPropertyEditor *editor = RowEditor(index);
    if (!editor)
        return;
    try {
        // False means nothing was changed, so neither the row nor the owner is told.
        if (!editor->Edit())
            return;
    } catch (const std::exception &e) {
        UIService().MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButton(mbOK));
        PlaceEditor();
        return;
    }
    SetItemIndex(index);
    ReportChange();
}

// --- applying ---------------------------------------------------------------------------------

void TqvxObjectInspector::ApplyText(int Row, const QString &Text)
{
    if (!RowsAlive())
        return;
    TqvxPropertyEditor *editor = RowEditor(Row);
    if (!editor)
        return;
    // The old value is kept and put back, so a nested call does not end the outer one's state.
    // While the flag is up, SetSelectedObjects does not write the edit box.
    const bool wasApplying = std::exchange(FApplying, true);
    // The value may have replaced the object the row reads: the row is looked up again.
    const auto showValue = [this, Row] {
        if (!RowsAlive() || Row != FItemIndex)
            return false;
        if (TqvxPropertyEditor *now = RowEditor(Row))
            FEdit1->setText(now->GetValue());
        FEdit1->setModified(false);
        return true;
    };
    try {
        editor->SetValue(Text);
    } catch (const std::exception &e) {
        FApplying = wasApplying;
        UIService().MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButton(mbOK));
        // After a refused value the box shows the property's current one again, selected so that
        // typing replaces it. If the selected row has changed meanwhile, the box is left alone.
        if (showValue())
            FEdit1->selectAll();
        return;
    }
    // The value is read back, since the property may hold it in another form than the text typed.
    showValue();
    FApplying = wasApplying;
    // The editor may be gone after this: the designer refreshes the inspector on a change.
    ReportChange();
    FPB->update();
}

void TqvxObjectInspector::ReportChange()
{
    if (FSelectedObjects.size() == 1 && FSelectedObjects.front()) {
        TPersistent *object = FSelectedObjects.front();
        FUpdatingObjectsCB = true;
        for (int i = 0; i < FObjectsCB->count(); ++i) {
            const int index = FObjectsCB->itemData(i).toInt();
            if (index >= 0 && index < int(FObjects.size()) && FObjects[size_t(index)] == object) {
                // The change may have been the object's name, which is part of the entry's text.
                // The entry keeps its place, even if the new text would sort elsewhere.
                FObjectsCB->setItemText(i, ComboText(object));
                FObjectsCB->setCurrentIndex(i);
                break;
            }
        }
        FUpdatingObjectsCB = false;
    }
    // Comes last because the handler may refresh the inspector and free the rows.
    if (OnModify)
        OnModify(this);
}

void TqvxObjectInspector::FormDeactivate()
{
    if (FDisableUpdate)
        return;
    // Selecting the current row again writes a pending edit and then reloads the value from the
    // property.
    SetItemIndex(FItemIndex);
}

void TqvxObjectInspector::FocusChanged(QWidget *Old, QWidget *Now)
{
    const auto inside = [this](QWidget *w) {
        // The value list is a window of its own, and isAncestorOf does not look across windows, so
        // it is tested separately. Without that, opening it would count as leaving the inspector.
        // A null widget, as when the application loses the focus, counts as outside.
        return w && (w == this || isAncestorOf(w) || (FPopupLB && (w == FPopupLB.get() || FPopupLB->isAncestorOf(w))));
    };
    if (inside(Old) && !inside(Now))
        FormDeactivate();
}
