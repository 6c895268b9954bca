/*
 * Edits a private copy of a report's variables through a tree, a value memo and a data tree to
 * insert from. The flat list in FVariables is the master: nodes hold names, not item pointers, and
 * each command looks its item up by name, changes the list and then brings the tree in line. Memo
 * text reaches the list when the selection leaves a variable, so code that reads the whole list
 * selects the root first. FUpdating marks changes made by the code itself, which the tree's signal
 * handlers must ignore. Accepting the dialog copies the list back to the report.
 */
#include "editors/qvxEditVar.h"

#include "IniFiles.h"
#include "ItemEditing.h"
#include "QtGuard.h"
#include "SafeTextEdit.h"
#include "UIService.h"
#include "editors/qvxEditDataTree.h"
#include "editors/qvxEditStrings.h"
#include "Variant.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "trees/qvxDataTree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Marks a category in the working list. Nodes show and store the category name without it, so it
// has to be put back before a lookup in the list.
const QChar Blank = QLatin1Char(' ');
// A node's name as the working list holds it (a category without its blank).
constexpr int NameRole = Qt::UserRole;
// Tells a category node from a variable node, since the stored name no longer shows the
// difference.
constexpr int CategoryRole = Qt::UserRole + 1;
const QString LayoutSection = QStringLiteral("Form5.TqvxVarEditorForm");

QString Text(const char *AKey)
{
    return GlobalResources().Get(QLatin1String(AKey));
}

bool IsCategoryName(const QString &AName)
{
    return AName.startsWith(Blank);
}

// Where a variables editor left its data tree (tab, scroll position), for the next one of the
// run; apart from the expression editor's.
QPoint &LastTreePosition()
{
    // Handed out by reference, so hideEvent can assign to it and showEvent of a later editor reads
    // the same point.
    static QPoint position;
    return position;
}

} // namespace

TqvxVarEditorForm::TqvxVarEditorForm(TqvxReport *AReport, QWidget *AParent)
    : TqvxEditDialog(AParent), FReport(AReport), FVariables(std::make_unique<TqvxVariables>()),
      FCategoryIcon(qvxButtonIcon(66)), FVariableIcon(qvxButtonIcon(80))
{
    setObjectName(QStringLiteral("qvxVarEditorForm"));
    setWindowTitle(GlobalResources().ResourceByNumber(2900));
    if (FReport) {
        // All edits go to this copy until Execute assigns it back. Without a report the form
        // starts with an empty list.
        FVariables->Assign(FReport->Variables());
        FIsInheritedReport = !FReport->ParentReport().isEmpty();
    }

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    auto addButton = [&](const char *AName, int AKey, int AImage, void (TqvxVarEditorForm::*AHandler)()) {
        QAction *action = toolBar->addAction(qvxButtonIcon(AImage), GlobalResources().ResourceByNumber(AKey));
        action->setObjectName(QLatin1String(AName));
        action->setToolTip(action->text());
        // The handler pointer is captured by value because the connection outlives this call of
        // the lambda.
        connect(action, &QAction::triggered, this,
                Guarded("TqvxVarEditorForm::ToolBar", [this, AHandler] { (this->*AHandler)(); }));
        return action;
    };
    NewCategoryB = addButton("NewCategoryB", 2901, 65, &TqvxVarEditorForm::NewCategory);
    NewVarB = addButton("NewVarB", 2902, 67, &TqvxVarEditorForm::NewVariable);
    EditB = addButton("EditB", 2903, 68, &TqvxVarEditorForm::EditSelected);
    DeleteB = addButton("DeleteB", 2904, 81, &TqvxVarEditorForm::DeleteSelected);
    EditListB = addButton("EditListB", 2905, 69, &TqvxVarEditorForm::EditList);
    toolBar->addSeparator();
    LoadB = addButton("LoadB", 2906, 1, &TqvxVarEditorForm::LoadFromFile);
    SaveB = addButton("SaveB", 2907, 2, &TqvxVarEditorForm::SaveToFile);
    toolBar->addSeparator();
    CancelB = toolBar->addAction(qvxButtonIcon(55), GlobalResources().ResourceByNumber(2));
    CancelB->setObjectName(QStringLiteral("CancelB"));
    connect(CancelB, &QAction::triggered, this, &QDialog::reject);
    OkB = toolBar->addAction(qvxButtonIcon(56), GlobalResources().ResourceByNumber(1));
    OkB->setObjectName(QStringLiteral("OkB"));
    connect(OkB, &QAction::triggered, this, &QDialog::accept);

    VarTree = new QTreeWidget(this);
    VarTree->setObjectName(QStringLiteral("VarTree"));
    VarTree->setHeaderHidden(true);
    VarTree->setRootIsDecorated(false);
    VarTree->setIndentation(19);
    // Clicks and the tree's own edit keys open no name editor; EditSelected opens it explicitly.
    VarTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees the keys before the tree does, so Enter, F2, Delete and Insert can act as
    // commands.
    VarTree->installEventFilter(this);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    FDataTree = qvxEmbedDataTree(Panel, FReport, 64);
    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->addWidget(VarTree);
    Splitter2->addWidget(Panel);

    auto *exprPanel = new QLabel(QStringLiteral(" ") + GlobalResources().ResourceByNumber(2908), this);
    exprPanel->setObjectName(QStringLiteral("ExprPanel"));
    exprPanel->setFixedHeight(17);
    ExprMemo = new TSafePlainTextEdit(this);
    ExprMemo->setObjectName(QStringLiteral("ExprMemo"));
    ExprMemo->installEventFilter(this);
    FInsertion = new TqvxDataTreeInsertion(FDataTree, ExprMemo);
    auto *bottom = new QWidget;
    auto *bottomBox = new QVBoxLayout(bottom);
    bottomBox->setContentsMargins(0, 0, 0, 0);
    bottomBox->setSpacing(0);
    bottomBox->addWidget(exprPanel);
    bottomBox->addWidget(ExprMemo);
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Splitter2);
    Splitter1->addWidget(bottom);
    Splitter1->setStretchFactor(0, 1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(toolBar);
    main->addWidget(Splitter1);
    resize(532, 548);
    RememberPlace(FReport, QStringLiteral("TqvxVarEditorForm"));

    // Connected before the first BuildTree, which therefore relies on FUpdating to keep its own
    // changes out of these handlers.
    connect(VarTree, &QTreeWidget::currentItemChanged, this,
            Guarded("TqvxVarEditorForm::VarTree", [this](QTreeWidgetItem *ACurrent, QTreeWidgetItem *APrevious) {
                CurrentChanged(ACurrent, APrevious);
            }));
    connect(VarTree, &QTreeWidget::itemChanged, this,
            Guarded("TqvxVarEditorForm::VarTree.Edited", [this](QTreeWidgetItem *ANode) { ItemRenamed(ANode); }));
    BuildTree();
}

// Defined here because the header only forward-declares TqvxVariables, and unique_ptr needs the
// complete type to delete it.
TqvxVarEditorForm::~TqvxVarEditorForm() = default;

bool TqvxVarEditorForm::Execute()
{
    // The constructor built the tree already, but a caller may have changed the list through
    // Variables() since then.
    BuildTree();
    VarTree->setFocus();
    const int result = UIService().ExecuteForm(*this);
    // Comes before the result is looked at, so the splitter places are kept after Cancel as well.
    StoreLayout();
    if (result != QDialog::Accepted)
        return false;
    // Moving to the root makes CurrentChanged store the memo text still being edited; assigning
    // first would lose that last value.
    SelectRoot();
    if (FReport)
        FReport->Variables()->Assign(FVariables.get());
    return true;
}

void TqvxVarEditorForm::RestoreLayout()
{
    if (!FReport)
        return;
    std::unique_ptr<TCustomIniFile> ini = FReport->GetIniFile();
    const int memoHeight = ini->ReadInteger(LayoutSection, QStringLiteral("Split1Pos"), 76);
    const int panelWidth = ini->ReadInteger(LayoutSection, QStringLiteral("Split2Pos"), 400);
    auto place = [](QSplitter *ASplitter, int ASecond) {
        const QList<int> sizes = ASplitter->sizes();
        // Leaves the first pane at least 100. Sizes 384 and 80 with a stored 76 become 388 and 76;
        // sizes that are both 0 with a stored 400 give a total of 500, thus 100 and 400. QSplitter
        // scales the pair if it does not match its real size.
        const int total = std::max(sizes.value(0) + sizes.value(1), ASecond + 100);
        ASplitter->setSizes({total - ASecond, ASecond});
    };
    place(Splitter1, memoHeight);
    place(Splitter2, panelWidth);
}

void TqvxVarEditorForm::showEvent(QShowEvent *AEvent)
{
    TqvxEditDialog::showEvent(AEvent);
    // The splitters share out exact pixels only once the window has its size.
    RestoreLayout();
    FDataTree->SetLastPosition(LastTreePosition());
}

void TqvxVarEditorForm::hideEvent(QHideEvent *AEvent)
{
    // Written as the window hides, for the next editor to pick up in showEvent.
    LastTreePosition() = FDataTree->GetLastPosition();
    TqvxEditDialog::hideEvent(AEvent);
}

void TqvxVarEditorForm::InsertDataTreeItem() { FInsertion->InsertCurrentItem(); }

bool TqvxVarEditorForm::AcceptsDrop(const QObject *Source) const { return FInsertion->AcceptsDrop(Source); }

void TqvxVarEditorForm::StoreLayout()
{
    if (!FReport)
        return;
    std::unique_ptr<TCustomIniFile> ini = FReport->GetIniFile();
    // Saves the second pane of each splitter, the one RestoreLayout sizes exactly; the first pane
    // takes what is left.
    ini->WriteInteger(LayoutSection, QStringLiteral("Split1Pos"), Splitter1->sizes().value(1));
    ini->WriteInteger(LayoutSection, QStringLiteral("Split2Pos"), Splitter2->sizes().value(1));
    ini->UpdateFile();
}

QTreeWidgetItem *TqvxVarEditorForm::Root() const
{
    return VarTree->topLevelItem(0);
}

bool TqvxVarEditorForm::IsCategoryNode(const QTreeWidgetItem *Node) const
{
    // The root is neither a category nor a variable. Its CategoryRole is false, so without the
    // explicit test IsVariableNode would accept it.
    return Node && Node != Root() && Node->data(0, CategoryRole).toBool();
}

bool TqvxVarEditorForm::IsVariableNode(const QTreeWidgetItem *Node) const
{
    return Node && Node != Root() && !Node->data(0, CategoryRole).toBool();
}

QTreeWidgetItem *TqvxVarEditorForm::AddNode(QTreeWidgetItem *Parent, const QString &Text, bool Category)
{
    // Made whole before the tree takes it: a change to a node in the tree reads as a rename.
    auto *node = new QTreeWidgetItem(QStringList(Text));
    node->setIcon(0, Category ? FCategoryIcon : FVariableIcon);
    // Keeps the last accepted name apart from the visible text. After an in-place edit the two
    // differ, and ItemRenamed needs the old one to find the item or to undo.
    node->setData(0, NameRole, Text);
    node->setData(0, CategoryRole, Category);
    // QTreeWidget::editItem opens no editor on an item without this flag.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    Parent->addChild(node);
    return node;
}

void TqvxVarEditorForm::BuildTree()
{
    // The former value is put back at the end instead of false, so a rebuild inside another
    // guarded change does not lift the guard early.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    VarTree->setUpdatesEnabled(false);
    VarTree->clear();
    auto *root = new QTreeWidgetItem;
    root->setIcon(0, FCategoryIcon);
    root->setData(0, CategoryRole, false);
    VarTree->addTopLevelItem(root);
    bool anyCategory = false;
    QTreeWidgetItem *category = nullptr;
    for (int i = 0; i < FVariables->Count(); ++i) {
        const QString name = FVariables->Items(i)->Name();
        if (IsCategoryName(name)) {
            anyCategory = true;
            // A header opens a category for the names after it: " Orders", "Total", " Misc",
            // "Rate" gives Orders with Total and Misc with Rate.
            category = AddNode(root, name.mid(1), true);
        } else if (category) {
            AddNode(category, name, false);
        }
    }
    // A list without any category shows its variables directly under the root.
    if (!anyCategory)
        for (int i = 0; i < FVariables->Count(); ++i)
            AddNode(root, FVariables->Items(i)->Name(), false);
    UpdateRootText();
    VarTree->expandAll();
    VarTree->scrollToItem(root);
    VarTree->setUpdatesEnabled(true);
    FUpdating = wasUpdating;
    // Selected after the flag is restored, so CurrentChanged runs and empties the memo. The old
    // nodes are gone by now, so no previous node takes the memo text.
    VarTree->setCurrentItem(root);
    if (!FUpdating)
        UpdateButtons();
}

void TqvxVarEditorForm::UpdateRootText()
{
    QTreeWidgetItem *root = Root();
    // setText raises itemChanged, which must not be taken for a rename by the user.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    root->setText(0, Text(root->childCount() > 0 ? "vaVar" : "vaNoVar"));
    FUpdating = wasUpdating;
}

QString TqvxVarEditorForm::UniqueName(const QString &Base) const
{
    // With Base1 and Base3 in the list the result is Base2. The search ends because the list is
    // finite. For a category the base must already start with the blank, or it would be compared
    // with variable names.
    for (int i = 1;; ++i) {
        const QString name = Base + QString::number(i);
        if (FVariables->IndexOf(name) < 0)
            return name;
    }
}

void TqvxVarEditorForm::SelectRoot()
{
    // Does nothing if the root is current already; then no variable is waiting for its value.
    VarTree->setCurrentItem(Root());
}

void TqvxVarEditorForm::UpdateButtons()
{
    LoadB->setEnabled(!FIsInheritedReport);
    EditListB->setEnabled(!FIsInheritedReport);
    // An item marked as inherited can be neither renamed nor deleted. The same holds for the root
    // and for a node whose name is not found in the list.
    QTreeWidgetItem *node = VarTree->currentItem();
    bool editable = false;
    if (node && node != Root()) {
        // A category is held with its blank; its header decides like a variable does.
        const QString name = node->data(0, NameRole).toString();
        const int index = FVariables->IndexOf(IsCategoryNode(node) ? Blank + name : name);
        editable = index >= 0 && !FVariables->Items(index)->IsInherited;
    }
    EditB->setEnabled(editable);
    DeleteB->setEnabled(editable);
}

void TqvxVarEditorForm::CurrentChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous)
{
    if (FUpdating)
        return;
    // An untouched value is not written back, as that would replace a Variant of another type with
    // its text: a number 5 just looked at stays a number.
    if (ExprMemo->document()->isModified() && IsVariableNode(Previous)) {
        // The name comes from NameRole, not from the node's text, which may hold a rename not yet
        // accepted.
        const int index = FVariables->IndexOf(Previous->data(0, NameRole).toString());
        if (index >= 0)
            FVariables->Items(index)->SetValue(Variant(ExprMemo->toPlainText()));
    }
    UpdateButtons();
    if (IsVariableNode(Current)) {
        const int index = FVariables->IndexOf(Current->data(0, NameRole).toString());
        ExprMemo->setPlainText(index >= 0 ? VarToStr(FVariables->Items(index)->Value()) : QString());
    } else {
        ExprMemo->clear();
    }
    // Filling the memo is not an edit. From here on the flag means that the user has typed
    // something for this node.
    ExprMemo->document()->setModified(false);
}

void TqvxVarEditorForm::NewCategory()
{
    const QString name = UniqueName(QLatin1Char(' ') + GlobalResources().Get(QStringLiteral("vaNewCategory")));
    // The list item carries the leading blank, the node below goes without it. Both are added at
    // the end, so list and tree keep the same order.
    FVariables->Add()->SetName(name);
    QTreeWidgetItem *node = AddNode(Root(), name.mid(1), true);
    VarTree->expandAll();
    UpdateRootText();
    VarTree->setCurrentItem(node);
}

void TqvxVarEditorForm::NewVariable()
{
    QTreeWidgetItem *root = Root();
    // The first entry of an empty list has to be a category; the Insert key in eventFilter creates
    // one in that case.
    if (root->childCount() == 0)
        return;
    QTreeWidgetItem *target = VarTree->currentItem();
    // A current variable leads to its parent, a current category stands for itself, and the root
    // or no selection leads to the last child of the root. If that child is a variable, or the
    // parent is the root, the list has nothing to file under and the branch below applies.
    if (IsVariableNode(target))
        target = target->parent();
    else if (!IsCategoryNode(target))
        target = root->child(root->childCount() - 1);
    const QString name = UniqueName(GlobalResources().Get(QStringLiteral("vaNewVariable")));
    if (IsCategoryNode(target)) {
        // Takes the category's name without its blank, as the node stores it.
        FVariables->AddVariable(target->data(0, NameRole).toString(), name, Variant(QString()));
    } else {
        // A list without categories: the variable joins the others under the root.
        target = root;
        TqvxVariable *item = FVariables->Add();
        item->SetName(name);
        item->SetValue(Variant(QString()));
    }
    QTreeWidgetItem *node = AddNode(target, name, false);
    VarTree->expandAll();
    UpdateRootText();
    VarTree->setCurrentItem(node);
}

void TqvxVarEditorForm::EditSelected()
{
    QTreeWidgetItem *node = VarTree->currentItem();
    if (node && node != Root())
        VarTree->editItem(node);
}

void TqvxVarEditorForm::DeleteSelected()
{
    QTreeWidgetItem *node = VarTree->currentItem();
    // The Delete key comes here too: what the button may not delete (an inherited item) stays.
    if (!node || node == Root() || !DeleteB->isEnabled())
        return;
    // A name being typed into the node goes with it; left open, the edit would end on whatever
    // node takes the deleted one's row.
    EndItemEdit(VarTree, false);
    // Read now because the node is deleted further down.
    const QString name = node->data(0, NameRole).toString();
    if (IsCategoryNode(node))
        FVariables->DeleteCategory(name);
    else
        FVariables->DeleteVariable(name);
    // The value memo belongs to the node going away: nothing of it is to be kept.
    ExprMemo->document()->setModified(false);
    // Takes the child nodes along and makes the tree choose another current item. CurrentChanged
    // then finds the memo unmodified and does not write to the item just removed.
    delete node;
    UpdateRootText();
    UpdateButtons();
}

void TqvxVarEditorForm::ItemRenamed(QTreeWidgetItem *Node)
{
    if (FUpdating || !Node || Node == Root())
        return;
    const QString oldText = Node->data(0, NameRole).toString();
    // Trimming also protects the list convention: a variable typed as " Total" would otherwise
    // enter the list as a category header.
    const QString newText = Node->text(0).trimmed();
    if (newText == oldText)
        return;
    auto undo = [&] {
        const bool wasUpdating = FUpdating;
        FUpdating = true;
        Node->setText(0, oldText);
        FUpdating = wasUpdating;
    };
    // EditB stands for the right to edit the current node, so an inherited item gets its old name
    // back here even though the in-place editor did open.
    if (!EditB->isEnabled() || newText.isEmpty()) {
        undo();
        return;
    }
    const bool category = IsCategoryNode(Node);
    // The list knows the category Orders as " Orders", so a category and a variable can both be
    // called Orders without clashing.
    const QString oldName = category ? Blank + oldText : oldText;
    const QString newName = category ? Blank + newText : newText;
    const int oldIndex = FVariables->IndexOf(oldName);
    const int taken = FVariables->IndexOf(newName);
    // A node whose item has left the list has nothing to rename.
    if (oldIndex < 0) {
        undo();
        return;
    }
    // A change of case alone finds the item itself.
    if (taken >= 0 && taken != oldIndex) {
        undo();
        ErrorMessageBox(Text("vaDupName"));
        return;
    }
    FVariables->Items(oldIndex)->SetName(newName);
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    // Shows the trimmed name, and the stored name follows it; otherwise later lookups would search
    // for a name the list has given up. Both calls raise itemChanged, hence the guard.
    Node->setText(0, newText);
    Node->setData(0, NameRole, newText);
    FUpdating = wasUpdating;
}

QStringList TqvxVarEditorForm::ListLines() const
{
    QStringList lines;
    for (int i = 0; i < FVariables->Count(); ++i) {
        const QString name = FVariables->Items(i)->Name();
        // Swaps the marking: the list's " Orders", "Total" becomes the lines "Orders", " Total",
        // so categories stand at the margin with their variables indented.
        lines << (IsCategoryName(name) ? name.mid(1) : Blank + name);
    }
    return lines;
}

void TqvxVarEditorForm::SetListLines(const QStringList &Lines)
{
    // Built beside the old list, which is still needed to look up the values.
    auto list = std::make_unique<TqvxVariables>();
    for (const QString &line : Lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Undoes ListLines by removing one blank or adding one: " Total" becomes the variable
        // "Total", "Orders" the category " Orders".
        const QString name = line.startsWith(Blank) ? line.mid(1) : Blank + line;
        TqvxVariable *item = list->Add();
        if (const int old = FVariables->IndexOf(name); old >= 0)
            item->Assign(FVariables->Items(old));
        else
            item->SetValue(Variant(QString()));
        // Set after Assign, so the name as written in the line is the one that stands.
        item->SetName(name);
    }
    // Frees the former list; a pointer taken earlier from Variables() is no longer valid.
    FVariables = std::move(list);
    BuildTree();
    SelectRoot();
}

void TqvxVarEditorForm::EditList()
{
    if (FIsInheritedReport)
        return;
    // Stores the pending memo text first, since SetListLines takes the values from the working
    // list.
    SelectRoot();
    TqvxStringsEditorForm editor(this);
    editor.SetLines(ListLines());
    if (UIService().ExecuteForm(editor) != QDialog::Accepted)
        return;
    SetListLines(editor.Lines());
}

void TqvxVarEditorForm::LoadFromFile()
{
    if (FIsInheritedReport)
        return;
    TFileDialogRequest request;
    request.Filter = GlobalResources().ResourceByNumber(2909);
    request.DefaultExt = QStringLiteral("qd3");
    if (!UIService().ExecuteFileDialog(request))
        return;
    // Read aside first: a file that cannot be read leaves the author's list as it was.
    auto loaded = std::make_unique<TqvxVariables>();
    try {
        loaded->LoadFromFile(request.FileName);
    } catch (const std::exception &E) {
        ErrorMessageBox(QString::fromUtf8(E.what()));
        return;
    }
    FVariables = std::move(loaded);
    // Memo text still being edited is dropped, not stored: it belonged to the list just replaced,
    // and the loaded one may hold a variable of the same name.
    BuildTree();
}

void TqvxVarEditorForm::SaveToFile()
{
    // Brings the memo text into the list, so the file holds the value as last typed.
    SelectRoot();
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = GlobalResources().ResourceByNumber(2910);
    request.DefaultExt = QStringLiteral("qd3");
    if (!UIService().ExecuteFileDialog(request))
        return;
    try {
        FVariables->SaveToFile(request.FileName);
    } catch (const std::exception &E) {
        ErrorMessageBox(QString::fromUtf8(E.what()));
    }
}

bool TqvxVarEditorForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    auto *key = static_cast<QKeyEvent *>(Event);
    if (Watched == ExprMemo && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // A value is one expression: Enter adds no line; Ctrl+Enter still confirms the dialog.
        if (key->modifiers() & Qt::ControlModifier)
            accept();
        return true;
    }
    // While a name is edited in place its keys go to the editor, not to the tree.
    if (Watched == VarTree) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() & Qt::ControlModifier)
                accept();
            else
                EditSelected();
            // Handled keys stop here; passed on, they would reach the tree's own key handling as
            // well.
            return true;
        case Qt::Key_F2:
            EditSelected();
            return true;
        case Qt::Key_Delete:
            DeleteSelected();
            return true;
        case Qt::Key_Insert:
            // NewVariable does nothing while the root is empty, so the first press makes a
            // category and the next one a variable in it.
            if (Root()->childCount() > 0)
                NewVariable();
            else
                NewCategory();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TqvxVarEditorForm::keyPressEvent(QKeyEvent *AEvent)
{
    // Covers key presses that the event filter on the tree and the memo does not see, such as
    // those ignored by another child widget.
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && (AEvent->modifiers() & Qt::ControlModifier)) {
        accept();
        return;
    }
    TqvxEditDialog::keyPressEvent(AEvent);
}
