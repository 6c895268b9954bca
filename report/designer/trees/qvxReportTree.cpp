#include "trees/qvxReportTree.h"

#include "qvxClass.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "base/qvxDesgn_settings.h"
#include "qvxRes.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Asked once per class of a tree's build: the registry is searched from its start.
int ImageOf(TqvxComponent *c, std::unordered_map<const TClassInfo *, int> &Known)
{
    if (dynamic_cast<TqvxReport *>(c))
        return 34;
    if (dynamic_cast<TqvxDataPage *>(c))
        return 37;
    if (c->AsPage())
        return c->IsDialogPage() ? 36 : 35;
    if (c->AsBand())
        return 40;
    const TClassInfo *cls = &c->ClassInfo();
    if (const auto known = Known.find(cls); known != Known.end())
        return known->second;
    int image = -1;
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count() && image < 0; ++i)
        if (const TqvxObjectItem *item = registry.GetObjectItem(i); item->ClassRef == cls)
            image = item->ButtonImageIndex;
    Known.emplace(cls, image);
    return image;
}

// A node keeps its object's name and image as they were when the tree was built, by itself:
// Qt's lists of values by role cost more than the node, in a tree of many thousand.
class TObjectNode : public QTreeWidgetItem
{
public:
    TObjectNode(QString AText, QIcon AIcon)
        : FText(std::move(AText))
        , FIcon(std::move(AIcon))
    {
    }
    QVariant data(int Column, int Role) const override
    {
        if (Column == 0 && (Role == Qt::DisplayRole || Role == Qt::EditRole))
            return FText;
        if (Column == 0 && Role == Qt::DecorationRole && !FIcon.isNull())
            return FIcon;
        return QTreeWidgetItem::data(Column, Role);
    }

private:
    QString FText;
    QIcon FIcon;
};

bool IsTarget(TqvxComponent *c)
{
    return c && (c->AsBand() || dynamic_cast<TqvxReportPage *>(c));
}

// What a drop may move: report components that sit on bands or pages, not the data-access ones.
bool IsMovable(TqvxComponent *c)
{
    return dynamic_cast<TqvxReportComponent *>(c) && !dynamic_cast<TqvxDialogComponent *>(c) && !c->AsBand() && !c->AsPage();
}

// The tree view: drops onto its own nodes, Delete and the right button go to the form.
class TReportTreeView : public QTreeWidget
{
public:
    TReportTreeView(TqvxReportTreeForm *AForm, QWidget *AParent) : QTreeWidget(AParent), FForm(AForm)
    {
        setHeaderHidden(true);
        setRootIsDecorated(false);
        setIndentation(19);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
    }

    std::function<void()> OnDelete;
    std::function<void(const QPoint &)> OnRightPress;

protected:
    void dragMoveEvent(QDragMoveEvent *Event) override
    {
        if (Event->source() == this && FForm->CanDropOn(itemAt(Event->position().toPoint())))
            Event->acceptProposedAction();
        else
            Event->ignore();
    }
    void dropEvent(QDropEvent *Event) override
    {
        // The tree moves nothing itself: the form moves the objects and rebuilds the nodes.
        if (Event->source() == this && FForm->DropOn(itemAt(Event->position().toPoint())))
            Event->acceptProposedAction();
        else
            Event->ignore();
        Event->setDropAction(Qt::IgnoreAction);
    }
    void keyPressEvent(QKeyEvent *Event) override
    {
        if (Event->key() == Qt::Key_Delete && OnDelete) {
            OnDelete();
            return;
        }
        QTreeWidget::keyPressEvent(Event);
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        QTreeWidget::mousePressEvent(Event);
        if (Event->button() == Qt::RightButton && OnRightPress)
            OnRightPress(Event->globalPosition().toPoint());
    }

private:
    TqvxReportTreeForm *FForm;
};

} // namespace

TqvxReportTreeForm::TqvxReportTreeForm(TqvxCustomDesigner *ADesigner, QWidget *AParent) : QWidget(AParent), FDesigner(ADesigner)
{
    setObjectName(QStringLiteral("qvxReportTreeForm"));
    setWindowTitle(GlobalResources().Get(QStringLiteral("2200")).remove(QLatin1Char('&')));
    resize(179, 323);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tree = new TReportTreeView(this, this);
    Tree = tree;
    Tree->setObjectName(QStringLiteral("Tree"));
    // Every node is one line of icon and name: the tree need not ask each for its height.
    Tree->setUniformRowHeights(true);
    layout->addWidget(Tree);
    tree->OnDelete = [this] {
        if (OnDelete)
            OnDelete();
    };
    tree->OnRightPress = [this](const QPoint &Pos) { ShowPopup(Pos); };
    QObject::connect(Tree, &QTreeWidget::itemSelectionChanged, this, [this] { TreeSelectionChanged(); });
    if (layoutDirection() == Qt::RightToLeft)
        Tree->setLayoutDirection(Qt::RightToLeft);
}

TqvxReportTreeForm::~TqvxReportTreeForm() = default;

QTreeWidgetItem *TqvxReportTreeForm::AddNodes(QTreeWidgetItem *Parent, TqvxComponent *Object)
{
    // The nodes are put together outside the tree, which then takes them at once: a tree
    // told of each node of many thousand on its own takes seconds.
    QIcon icon;
    if (const int image = ImageOf(Object, FImageOfClass); image >= 0) {
        auto known = FIcons.find(image);
        if (known == FIcons.end())
            known = FIcons.emplace(image, QIcon(QPixmap::fromImage(GlobalResources().ObjectImages().Image(image)))).first;
        icon = known->second;
    }
    const bool isReport = dynamic_cast<TqvxReport *>(Object) != nullptr;
    auto *node = new TObjectNode(isReport ? QStringLiteral("Report") : Object->Name(), std::move(icon));
    if (Parent)
        Parent->addChild(node);
    FIndexOfNode.emplace(node, FNodes.size());
    FIndexOfObject.emplace(Object, FNodes.size());
    FComponents.emplace_back(Object);
    FNodes.push_back(node);
    const bool dataPage = dynamic_cast<TqvxDataPage *>(Object) != nullptr;
    for (TqvxComponent *child : Object->Objects()) {
        if (dataPage && !dynamic_cast<TqvxDialogComponent *>(child))
            continue;
        if (dynamic_cast<TqvxDataPage *>(child)) {
            const TqvxDesigner *settings = DesignerComponent();
            if (settings && settings->Restrictions.Contains(drDontEditInternalDatasets))
                continue;
        }
        AddNodes(node, child);
    }
    return node;
}

void TqvxReportTreeForm::UpdateItems()
{
    FUpdating = true;
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    FComponents.clear();
    FNodes.clear();
    FIndexOfNode.clear();
    FIndexOfObject.clear();
    FImageOfClass.clear();
    FSelectedNodeList.clear();
    if (TqvxReport *report = FDesigner->Report())
        Tree->addTopLevelItem(AddNodes(nullptr, report));
    Tree->expandAll();
    Tree->setUpdatesEnabled(true);
    FUpdating = false;
    UpdateSelection();
}

QTreeWidgetItem *TqvxReportTreeForm::NodeOf(TqvxComponent *Object) const
{
    // An object freed since keeps its entry until the next rebuild, and its address may have
    // gone to a new one: the entry counts only while it still tracks the object asked for.
    const auto at = Object ? FIndexOfObject.find(Object) : FIndexOfObject.end();
    if (at == FIndexOfObject.end() || FComponents[at->second].Get() != Object)
        return nullptr;
    return FNodes[at->second];
}

TqvxComponent *TqvxReportTreeForm::ObjectOf(const QTreeWidgetItem *Node) const
{
    const auto at = FIndexOfNode.find(Node);
    return at == FIndexOfNode.end() ? nullptr : FComponents[at->second].Get();
}

void TqvxReportTreeForm::UpdateSelection()
{
    std::vector<TTracked<TqvxComponent>> &selected = FDesigner->SelectedObjects();
    if (selected.empty())
        return;
    FUpdating = true;
    Tree->clearSelection();
    bool first = true;
    for (const TTracked<TqvxComponent> &c : selected) {
        QTreeWidgetItem *node = NodeOf(c.Get());
        if (!node)
            continue;
        if (first)
            Tree->setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
        else
            node->setSelected(true);
        first = false;
        Tree->scrollToItem(node, QAbstractItemView::PositionAtTop);
    }
    FUpdating = false;
}

void TqvxReportTreeForm::TreeSelectionChanged()
{
    if (FUpdating)
        return;
    std::vector<TTracked<TqvxComponent>> &selection = FDesigner->SelectedObjects();
    selection.clear();
    FSelectedNodeList.clear();
    const QList<QTreeWidgetItem *> nodes = Tree->selectedItems();
    for (QTreeWidgetItem *node : nodes)
        if (TqvxComponent *c = ObjectOf(node)) {
            selection.emplace_back(c);
            FSelectedNodeList.push_back(node);
        }
    if (selection.empty())
        return;
    if (OnSelectionChanged)
        OnSelectionChanged();
}

bool TqvxReportTreeForm::CanDropOn(const QTreeWidgetItem *Target) const { return IsTarget(ObjectOf(Target)); }

bool TqvxReportTreeForm::DropOn(QTreeWidgetItem *Target)
{
    TqvxComponent *target = ObjectOf(Target);
    // A disabled tree (its designer's report is running) moves nothing, whatever reaches it.
    if (!Tree->isEnabled() || !IsTarget(target))
        return false;
    std::vector<TqvxComponent *> selected;
    for (QTreeWidgetItem *node : FSelectedNodeList)
        if (TqvxComponent *c = ObjectOf(node))
            selected.push_back(c);
    bool moved = false;
    auto move = [&](TqvxComponent *c) {
        if (c == target || c->Parent() == target || !IsMovable(c))
            return;
        // Its position inside the band stays: the object comes along as it sits there.
        c->SetParent(target);
        moved = true;
    };
    for (TqvxComponent *c : selected) {
        if (c->AsBand()) {
            // A band hands over its objects and stays where it is.
            const TqvxComponentList children = c->Objects();
            for (TqvxComponent *child : children)
                move(child);
        } else {
            move(c);
        }
    }
    UpdateItems();
    FUpdating = true;
    FSelectedNodeList.clear();
    for (TqvxComponent *c : selected)
        if (QTreeWidgetItem *node = NodeOf(c)) {
            node->setSelected(true);
            FSelectedNodeList.push_back(node);
        }
    FUpdating = false;
    if (OnSelectionChanged)
        OnSelectionChanged();
    if (moved && OnModify)
        OnModify();
    return true;
}

void TqvxReportTreeForm::ShowPopup(const QPoint &Pos)
{
    if (!PopupMenu)
        return;
    for (QTreeWidgetItem *node : Tree->selectedItems())
        if (dynamic_cast<TqvxReport *>(ObjectOf(node)))
            return;
    PopupMenu->popup(Pos);
}
