#pragma once
// TqvxVarEditorForm, the variables editor: the report's variables as a tree of categories and
// variables, each variable's value (an expression) in the memo below. It works on a copy of the
// list that OK copies back, so Cancel leaves the report as it was.
//
// The list convention: an item whose name begins with a blank is a category header; the items
// after it, up to the next header, are its variables.
#include "editors/qvxEditDialog.h"

#include <QIcon>
#include <QStringList>

#include <memory>

class QAction;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TqvxDataTreeForm;
class TqvxDataTreeInsertion;
class TqvxReport;
class TqvxVariables;

class TqvxVarEditorForm : public TqvxEditDialog
{
public:
    explicit TqvxVarEditorForm(TqvxReport *AReport, QWidget *AParent = nullptr);
    ~TqvxVarEditorForm() override;

    // Runs modally; on OK the report's variables become the edited list. True on OK.
    bool Execute();

    TqvxVariables *Variables() const { return FVariables.get(); }
    bool IsInheritedReport() const { return FIsInheritedReport; }

    // The commands of the tool bar, callable by the keys of the tree as well.
    void NewCategory();
    void NewVariable();
    void EditSelected();
    void DeleteSelected();
    // The whole list as text: the string-list editor on ListLines, SetListLines after OK.
    void EditList();
    // One line per item: a category by its name, a variable by its name after one blank.
    QStringList ListLines() const;
    // The list read back from such lines, blank lines skipped; a name the list had keeps its
    // value, a new one gets an empty text.
    void SetListLines(const QStringList &Lines);
    void LoadFromFile();
    void SaveToFile();
    // Rebuilds the tree from the working list.
    void BuildTree();
    // Commits a pending value edit by selecting the root.
    void SelectRoot();

    // Inserts the text of the data tree's current item at the memo's caret; an item that stands
    // for no expression inserts nothing.
    void InsertDataTreeItem();
    // A drop on the memo: only an insertable item dragged from one of this dialog's own trees.
    bool AcceptsDrop(const QObject *Source) const;

    QTreeWidget *VarTree = nullptr;
    QPlainTextEdit *ExprMemo = nullptr;
    // The data tree that fills Panel, right of the variables; owned by the dialog.
    TqvxDataTreeForm *DataTree() const { return FDataTree; }
    QWidget *Panel = nullptr;
    QSplitter *Splitter1 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QAction *NewCategoryB = nullptr;
    QAction *NewVarB = nullptr;
    QAction *EditB = nullptr;
    QAction *DeleteB = nullptr;
    QAction *EditListB = nullptr;
    QAction *LoadB = nullptr;
    QAction *SaveB = nullptr;
    QAction *CancelB = nullptr;
    QAction *OkB = nullptr;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The heights of the value memo ("Split1Pos") and the width of the data tree panel
    // ("Split2Pos") in the report's settings store, read as the dialog shows and written as it
    // closes.
    void RestoreLayout();
    void StoreLayout();
    QTreeWidgetItem *Root() const;
    bool IsCategoryNode(const QTreeWidgetItem *Node) const;
    bool IsVariableNode(const QTreeWidgetItem *Node) const;
    QTreeWidgetItem *AddNode(QTreeWidgetItem *Parent, const QString &Text, bool Category);
    // The base name with the smallest number from 1 that the working list does not hold yet.
    QString UniqueName(const QString &Base) const;
    void UpdateRootText();
    void UpdateButtons();
    void CurrentChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous);
    void ItemRenamed(QTreeWidgetItem *Node);

    TqvxReport *FReport;
    TqvxDataTreeForm *FDataTree = nullptr;
    TqvxDataTreeInsertion *FInsertion = nullptr;
    std::unique_ptr<TqvxVariables> FVariables;
    // The pictures of the data tree's variables tab: the root and the categories as folders,
    // the variables as their own mark.
    QIcon FCategoryIcon;
    QIcon FVariableIcon;
    bool FIsInheritedReport = false;
    bool FUpdating = false;
};
