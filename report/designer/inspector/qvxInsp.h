#pragma once
// The object inspector: the published properties and the events of the selected objects as a
// two-column grid, edited in place through the property editors. The grid paints itself; one
// edit box and two small buttons move over the selected row. Its objects are any persistent
// objects: the designer's report objects, or the chart and series of the chart editor.
#include "Components.h"
#include "TrackedObject.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSplitter;
class QTabBar;
class QToolButton;
class TqvxCustomDesigner;
class TqvxPropertyEditor;
class TqvxPropertyItem;
class TqvxPropertyList;

class TqvxObjectInspector : public QWidget
{
    Q_OBJECT

public:
    // ADesigner owns the inspector's rows' undo points and key short cuts.
    explicit TqvxObjectInspector(TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);
    ~TqvxObjectInspector() override;

    TqvxCustomDesigner *Designer() const { return FDesigner; }
    // The objects offered in the object list; the rows point into them, so the designer drops
    // them (an empty list) before it frees objects.
    void SetObjects(const std::vector<TTracked<TPersistent>> &Value);
    template <typename T>
    void SetObjects(const std::vector<TTracked<T>> &Value)
    {
        SetObjects(Widened(Value));
    }
    const std::vector<TTracked<TPersistent>> &SelectedObjects() const { return FSelectedObjects; }
    // Rebuilds the rows for these objects; a pending edit is committed to the old rows first.
    void SetSelectedObjects(const std::vector<TTracked<TPersistent>> &Value);
    template <typename T>
    void SetSelectedObjects(const std::vector<TTracked<T>> &Value)
    {
        SetSelectedObjects(Widened(Value));
    }
    void Inspect(const std::vector<TPersistent *> &AObjects);
    // Only the grid and its hint panel, without the object list and the tabs (the chart
    // editor's site).
    void SetGridOnly(bool Value);
    void UpdateProperties();
    void DisableUpdate();
    void EnableUpdate();
    void SetColor(const QColor &Value);
    // Commits a pending edit; the designer calls it before it acts on the objects.
    void FormDeactivate();

    // The selected visible row, -1 for none; setting it commits a modified edit to the old row.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int SplitterPos() const { return FSplitterPos; }
    void SetSplitterPos(int Value);
    // The name column's width that shows these names of top-level rows whole, in the grid's font
    // (bold where the grid draws them bold), a row's box and a margin included.
    int NameColumnFor(const QStringList &Names) const;
    // Height of the description panel.
    int Splitter1Pos() const;
    void SetSplitter1Pos(int Value);
    int RowHeight() const { return FRowHeight; }
    // Whether the events tab is shown.
    bool EventsShown() const;
    void ShowEvents(bool Value);

    // The visible rows, depth first through expanded sub-lists.
    int RowCount() const { return int(FRows.size()); }
    QString RowName(int Index) const;
    // The value and the editor of a row; the rows are checked against the objects first.
    QString RowValue(int Index);
    int RowLevel(int Index) const;
    bool RowExpanded(int Index) const;
    void SetRowExpanded(int Index, bool Value);
    TqvxPropertyEditor *RowEditor(int Index);
    const QString &LastPosition() const { return FLastPosition; }

    // The controls, for the designer's layout code and the tests.
    QComboBox *ObjectsCB() const { return FObjectsCB; }
    QTabBar *Tabs() const { return FTabs; }
    QWidget *PaintBox() const { return FPB; }
    QLineEdit *Edit1() const { return FEdit1; }
    QToolButton *EditBtn() const { return FEditBtn; }
    QToolButton *ComboBtn() const { return FComboBtn; }
    QLabel *PropL() const { return FPropL; }
    QLabel *DescrL() const { return FDescrL; }
    // The value list while it is open, else nil.
    QListWidget *PopupList() const;

    std::function<void(QObject *Sender)> OnModify;
    std::function<void(QObject *Sender)> OnSelectionChanged;
    // Keys the inspector leaves alone go to the designer, so its short cuts work here too.
    std::function<void(QKeyEvent *Event)> OnKeyDown;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    friend class TInspPaintBox;
    friend class TInspEdit;
    friend class TInspPopup;

    struct TRow
    {
        TqvxPropertyItem *Item;
        TqvxPropertyList *List;
        int Level;
    };

    void FreeRows();
    // The property and event lists of the selection (the shown one chosen by the tab).
    void BuildLists();
    void RebuildRows();
    // False once an object the rows point at was freed; the rows are dropped then. Rows of a
    // sub-object that its owner no longer holds are made again, as they were expanded and
    // with the same row selected.
    bool RowsAlive();
    void RebuildKeepingState();
    // The panel under the grid as high as the rows.
    void SizeGrid();
    void FillObjectsCB();
    // The whole list of objects in the box, sorted by text.
    void FillObjectsList();
    // The box shows the one selected object, or nothing for none or several.
    void ShowSelectionInObjectsCB();
    void ObjectsCBActivated(int Index);
    void TabChanged(int Index);
    void LayoutWindow();
    void PlaceEditor();
    void PaintGrid(QPainter &Canvas);
    void DrawRow(QPainter &Canvas, int Index);
    void GridMouseDown(QMouseEvent *Event);
    void GridMouseMove(QMouseEvent *Event);
    void GridDoubleClick();
    void GridWheel(QWheelEvent *Event);
    bool EditKey(QKeyEvent *Event);
    // Whether the click completed a double-click and ran the row's action.
    bool EditClicked();
    void EditBtnClick();
    void ComboBtnClick();
    void OpenValueList();
    void PopupChosen(int Row);
    void PopupClosed();
    // Writes the text through the row's editor; the change is reported or the error shown.
    void ApplyText(int Row, const QString &Text);
    void ReportChange();
    void ShowHint(const QString &Text, const QPoint &At);
    void HideHint();
    QString ComboText(const TPersistent *Object) const;
    template <typename T>
    static std::vector<TTracked<TPersistent>> Widened(const std::vector<TTracked<T>> &Value)
    {
        std::vector<TTracked<TPersistent>> result;
        result.reserve(Value.size());
        for (const TTracked<T> &object : Value)
            result.emplace_back(static_cast<TPersistent *>(object.Get()));
        return result;
    }
    void FocusChanged(QWidget *Old, QWidget *Now);

    TqvxCustomDesigner *FDesigner;
    std::vector<TTracked<TPersistent>> FObjects;
    std::vector<TTracked<TPersistent>> FSelectedObjects;
    std::unique_ptr<TqvxPropertyList> FPropertyList;
    std::unique_ptr<TqvxPropertyList> FEventList;
    // The list shown: one of the two above.
    TqvxPropertyList *FList = nullptr;
    std::vector<TRow> FRows;
    bool FDisableDblClick = false;
    bool FDisableUpdate = false;
    bool FDown = false;
    bool FSplitCursor = false;
    bool FUpdatingObjectsCB = false;
    // The box lists all objects (it has been opened since they were given).
    bool FObjectsListed = false;
    bool FApplying = false;
    bool FGridOnly = false;
    int FItemIndex = -1;
    QString FLastPosition;
    int FRowHeight = 16;
    int FSplitterPos = 80;
    QColor FColor;
    QPixmap FTempBMP;
    QElapsedTimer FTickCount;
    // When the value list last closed; a press on its button within 100 ms only closes it.
    QElapsedTimer FPopupClosed;

    QComboBox *FObjectsCB;
    QTabBar *FTabs;
    QSplitter *FSplitter1;
    QScrollArea *FBox;
    QWidget *FPanel;
    QWidget *FPB;
    QLineEdit *FEdit1;
    QWidget *FEditPanel;
    QToolButton *FEditBtn;
    QWidget *FComboPanel;
    QToolButton *FComboBtn;
    QWidget *FHintPanel;
    QLabel *FPropL;
    QLabel *FDescrL;
    QLabel *FHintWindow;
    std::unique_ptr<QListWidget> FPopupLB;
};
