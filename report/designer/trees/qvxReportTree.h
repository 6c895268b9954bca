#pragma once
// TqvxReportTreeForm, the report tree: the report's objects (report, pages, bands, objects) as a
// tree whose selection follows the designer's in both directions. Dragging nodes onto a band or
// a report page moves their objects there; Delete is handed to the design surface.
#include "TrackedObject.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <unordered_map>
#include <vector>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TClassInfo;
class TqvxComponent;
class TqvxCustomDesigner;

class TqvxReportTreeForm : public QWidget
{
    Q_OBJECT

public:
    TqvxReportTreeForm(TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);
    ~TqvxReportTreeForm() override;

    // Rebuilds the tree from the report and selects the designer's selection in it.
    void UpdateItems();
    // Selects the nodes of the designer's selection; an empty selection changes nothing.
    void UpdateSelection();
    // The node of an object; nil when the object is not shown.
    QTreeWidgetItem *NodeOf(TqvxComponent *Object) const;
    TqvxComponent *ObjectOf(const QTreeWidgetItem *Node) const;
    // Moves the objects of the last selection made in the tree under the band or report page
    // of Target; False when Target takes none.
    bool DropOn(QTreeWidgetItem *Target);
    bool CanDropOn(const QTreeWidgetItem *Target) const;

    QTreeWidget *Tree = nullptr;
    // Fired after the tree changed the designer's selection.
    std::function<void()> OnSelectionChanged;
    // Fired after a drop moved objects (the owner makes the undo point).
    std::function<void()> OnModify;
    // Delete pressed in the tree.
    std::function<void()> OnDelete;
    // The window's pop-up menu, when the owner gives it one.
    QMenu *PopupMenu = nullptr;

private:
    // The node of Object with the nodes of its children, under Parent when there is one.
    QTreeWidgetItem *AddNodes(QTreeWidgetItem *Parent, TqvxComponent *Object);
    void TreeSelectionChanged();
    void ShowPopup(const QPoint &Pos);

    TqvxCustomDesigner *FDesigner;
    std::vector<TTracked<TqvxComponent>> FComponents;
    std::vector<QTreeWidgetItem *> FNodes;
    // Where each node and each object stands in the two lists above.
    std::unordered_map<const QTreeWidgetItem *, size_t> FIndexOfNode;
    std::unordered_map<const TqvxComponent *, size_t> FIndexOfObject;
    // The icon of each object image, made once; the image of each class, found once a build.
    std::unordered_map<int, QIcon> FIcons;
    std::unordered_map<const TClassInfo *, int> FImageOfClass;
    std::vector<QTreeWidgetItem *> FSelectedNodeList;
    bool FUpdating = false;
};
