#pragma once
// TqvxDataTreeForm, the data tree: what an author can put into an expression - the report's data
// sets with their fields, the variables with the system variables, the script's functions by
// category and its classes with their members - on four tabs. Every drop target (the design
// surface, the code window, the editor dialogs) asks the tree for the expression text of the
// dragged item through GetFieldName; the drag itself carries that text as plain text too, so a
// plain text editor takes it as it stands.
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMimeData;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TodXMLDocument;
class TodXMLItem;
class TqvxDataSet;
class TqvxReport;

class TqvxDataTreeForm : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxDataTreeForm(QWidget *AParent = nullptr);
    ~TqvxDataTreeForm() override;

    TqvxReport *Report() const { return FReport; }
    void SetReport(TqvxReport *Value) { FReport = Value; }
    bool MultiSelectAllowed() const { return FMultiSelectAllowed; }
    void SetMultiSelectAllowed(bool Value);
    // A tree owned by a designer window leaves the names of its collapsed data sets to the next
    // designer of the run when it goes.
    bool OwnedByDesigner = false;

    // Rebuilds the data set tree and the variables tree.
    void UpdateItems();
    // The texts of the tabs, the check boxes and the trees again, in the language of the
    // resource table now.
    void ApplyTexts();
    // Tab 0 data, 1 variables, 2 functions, 3 classes; other indexes are ignored.
    void ShowTab(int Index);
    int GetActivePage() const;
    // The data tree takes several items only on the data tab and when the owner allows it.
    void CheclMultiSelection();

    // The expression text of a selected item; an index outside the selection means the current
    // item. Empty for items that stand for no expression.
    QString GetFieldName(int SelectionIndex = -1) const;
    // The data set of a data-tab item; nil on the other tabs.
    TqvxDataSet *GetDataSet(int SelectionIndex = -1) const;
    int GetSelectionCount() const;
    bool IsDataField() const { return GetActivePage() == 0; }
    // The report's name of the data set when the current item is a data-set node.
    QString ActiveDS() const;
    // (tab, index of the top visible node) and back; dialogs that embed a tree keep it.
    QPoint GetLastPosition() const;
    void SetLastPosition(const QPoint &P);
    // Selects the data set node of the one data set selected in the report's designer.
    void UpdateSelection();
    // The function hint below the functions tree keeps Height pixels as the tree grows; the
    // dialogs that embed the tree give it less room than the designer's tool window does.
    void SetHintHeight(int Height);
    // The width that shows the tabs, the check boxes and the names of the trees' first two
    // levels whole (a data set and its fields, the functions' categories; the classes' first
    // level only), without the frames of a window around it.
    int ContentWidth() const;

    // The collapsed data set names of the run, each followed by ",".
    static QString &CollapsedNames();

    QTabBar *Tabs() const { return FTabs; }
    QTreeWidget *DataTree = nullptr;
    QTreeWidget *VariablesTree = nullptr;
    QTreeWidget *FunctionsTree = nullptr;
    QTreeWidget *ClassesTree = nullptr;
    QWidget *DataPn = nullptr;
    QWidget *VariablesPn = nullptr;
    QWidget *FunctionsPn = nullptr;
    QWidget *ClassesPn = nullptr;
    QWidget *CBPanel = nullptr;
    QCheckBox *InsFieldCB = nullptr;
    QCheckBox *InsCaptionCB = nullptr;
    QCheckBox *SortCB = nullptr;
    QWidget *NoDataPn = nullptr;
    QLabel *NoDataL = nullptr;
    QLabel *FunctionNameL = nullptr;
    QLabel *FunctionDescL = nullptr;
    std::function<void()> OnDblClick;

    // What a drag from one of the trees carries; the surface recognises the tree by it.
    static const QString &MimeType();
    QMimeData *DragData() const;

    // The tree of the active tab.
    QTreeWidget *ActiveTree() const;

private:
    void UpdateDataSets();
    void UpdateVariables();
    // The section of the script's listing, which is made on first use.
    TodXMLItem *Listing(const QString &Section);
    void UpdateFunctions();
    void UpdateClasses();
    void ExpandClass(QTreeWidgetItem *Node);
    void FunctionSelected();

    std::unique_ptr<TodXMLDocument> FXML;
    TqvxReport *FReport = nullptr;
    QTabBar *FTabs = nullptr;
    bool FUpdating = false;
    bool FFirstTime = true;
    bool FMultiSelectAllowed = false;
    bool FFunctionsBuilt = false;
    bool FClassesBuilt = false;
};
