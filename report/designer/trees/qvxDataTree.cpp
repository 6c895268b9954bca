/*
 * Shows what a report expression can be made of, in four tabs: data sets with their fields,
 * variables, script functions and script classes. The first two trees are filled from the report
 * by UpdateItems, the last two from one XML listing of the script when their tab is first shown.
 * Each node carries its kind and, where needed, a data set alias or a pointer into that listing,
 * and the later queries read these roles instead of guessing from captions. Drops and double
 * clicks both work on the active tab's nodes, GetFieldName turning a node into expression text.
 * FReport must be set before the trees can fill.
 */
#include "trees/qvxDataTree.h"

#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "qvxVariables.h"
#include "od_iinterpreter.h"
#include "od_itools.h"
#include "od_xml.h"
#include "StringList.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QMimeData>
#include <QHash>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a node stands for; the roles below carry it with the node.
enum TNodeKind { nkNone, nkDataSet, nkField, nkVariable, nkFunction, nkClass };
// Kept as an int; a node without the role reads 0, which is nkNone.
constexpr int KindRole = Qt::UserRole;
// The report's name of the data set of a data set or field node. The name, not the object: a
// data set freed before the tree is rebuilt then simply reads nil.
constexpr int AliasRole = Qt::UserRole + 1;
// The listing item of a function node, or of a class node until it is first expanded.
constexpr int ListingRole = Qt::UserRole + 2;

// These names are not translated, because GetFieldName puts the node's text into the expression as
// it stands.
const QStringList &SystemVariables()
{
    static const QStringList names = {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Page"),
                                      QStringLiteral("Page#"), QStringLiteral("TotalPages"), QStringLiteral("TotalPages#"),
                                      QStringLiteral("Line"), QStringLiteral("Line#"), QStringLiteral("CopyName#")};
    return names;
}

QString Res(const char *Key) { return GlobalResources().Get(QLatin1String(Key)); }

QIcon ButtonIcon(int Index) { return QIcon(QPixmap::fromImage(GlobalResources().MainButtonImages().Image(Index))); }

// A node made with a parent is appended to that parent's children, and Tree is used only for a
// top-level node. Either way the tree owns the node and deletes it in clear().
QTreeWidgetItem *AddNode(QTreeWidget *Tree, QTreeWidgetItem *Parent, const QString &Text, int Image, TNodeKind Kind = nkNone)
{
    auto *node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
    node->setText(0, Text);
    node->setIcon(0, ButtonIcon(Image));
    node->setData(0, KindRole, int(Kind));
    return node;
}

// A null node gives nkNone, so callers can pass currentItem() without testing it first.
TNodeKind KindOf(const QTreeWidgetItem *Node) { return Node ? TNodeKind(Node->data(0, KindRole).toInt()) : nkNone; }

// Nodes with children read bold, so the author tells groups from entries at a glance.
void BoldParents(QTreeWidgetItem *Node)
{
    // The weight is set both ways from the present child count, so this has to run after the
    // children were added.
    QFont font = Node->font(0);
    font.setBold(Node->childCount() > 0);
    Node->setFont(0, font);
    for (int i = 0; i < Node->childCount(); ++i)
        BoldParents(Node->child(i));
}

// The picture for a field's type; a value outside the four cases gets 54, the same picture
// UpdateDataSets falls back to when the type cannot be read.
int FieldImage(TqvxFieldType Type)
{
    switch (Type) {
    case fftNumeric: return 104;
    case fftString: return 102;
    case fftBoolean: return 107;
    case fftDateTime: return 106;
    }
    return 54;
}

// The call text of a function declaration: its name, "(" and one comma fewer than it has
// parameters, ")"; a declaration without parameters gives its name up to the ":".
QString CallText(const QString &T)
{
    // For "Copy(s: String; from, count: Integer): String" the bracket, one comma and one semicolon
    // give 3, so the result is "Copy(,,)". "Now: TDateTime" counts 0 and gives "Now".
    int count = T.contains(QLatin1Char('(')) ? 1 : 0;
    count += int(T.count(QLatin1Char(','))) + int(T.count(QLatin1Char(';')));
    if (count > 0)
        return T.left(T.indexOf(QLatin1Char('(')) + 1) + QString(count - 1, QLatin1Char(',')) + QLatin1Char(')');
    const int colon = T.indexOf(QLatin1Char(':'));
    return colon < 0 ? T : T.left(colon);
}

// A tree that carries the expression text of its items when dragged.
class TDataTreeView : public QTreeWidget
{
public:
    // The view is a drag source only: it accepts no drops and its nodes cannot be edited in place.
    TDataTreeView(TqvxDataTreeForm *AForm, QWidget *AParent) : QTreeWidget(AParent), FForm(AForm)
    {
        setHeaderHidden(true);
        setRootIsDecorated(false);
        setIndentation(19);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setAutoScroll(true);
    }

protected:
    QStringList mimeTypes() const override { return {TqvxDataTreeForm::MimeType(), QStringLiteral("text/plain")}; }
    // The list of dragged items is ignored; the form takes the current node of its active tab, so
    // a drag and a direct call of GetFieldName(-1) give the same text.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &) const override { return FForm->DragData(); }

private:
    TqvxDataTreeForm *FForm;
};

QWidget *Panel(QWidget *Parent, const char *Name)
{
    auto *panel = new QWidget(Parent);
    panel->setObjectName(QLatin1String(Name));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return panel;
}

} // namespace

TqvxDataTreeForm::TqvxDataTreeForm(QWidget *AParent) : QWidget(AParent), FXML(std::make_unique<TodXMLDocument>())
{
    setObjectName(QStringLiteral("qvxDataTreeForm"));
    setWindowTitle(Res("2100"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTabs = new QTabBar(this);
    FTabs->setObjectName(QStringLiteral("Tabs"));
    FTabs->setExpanding(false);
    FTabs->setDrawBase(false);
    // The tabs are added without captions, which ApplyTexts sets. Their order is fixed: ShowTab,
    // ActiveTree and the queries below all rely on 0 data, 1 variables, 2 functions, 3 classes.
    for (int i = 0; i < 4; ++i)
        FTabs->addTab(QString());
    layout->addWidget(FTabs);

    // A splitter arranges its children itself, so a tree goes into it with addWidget; in the other
    // panels it goes through the panel's layout.
    auto makeTree = [this](QWidget *Panel, const char *Name) {
        auto *tree = new TDataTreeView(this, Panel);
        tree->setObjectName(QLatin1String(Name));
        if (auto *splitter = qobject_cast<QSplitter *>(Panel))
            splitter->addWidget(tree);
        else
            Panel->layout()->addWidget(tree);
        // OnDblClick is looked up at the time of the click, so it may be set or changed after the
        // trees are made.
        QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (OnDblClick)
                OnDblClick();
        });
        return tree;
    };

    DataPn = Panel(this, "DataPn");
    NoDataPn = new QWidget(DataPn);
    NoDataPn->setObjectName(QStringLiteral("NoDataPn"));
    NoDataPn->setAutoFillBackground(true);
    NoDataPn->setBackgroundRole(QPalette::Base);
    NoDataPn->setFixedHeight(140);
    auto *noDataLayout = new QVBoxLayout(NoDataPn);
    NoDataL = new QLabel(NoDataPn);
    NoDataL->setObjectName(QStringLiteral("NoDataL"));
    NoDataL->setAlignment(Qt::AlignCenter);
    NoDataL->setWordWrap(true);
    noDataLayout->addWidget(NoDataL);
    auto *noDataFrame = new QVBoxLayout;
    noDataFrame->setContentsMargins(10, 20, 10, 0);
    noDataFrame->addWidget(NoDataPn);
    static_cast<QVBoxLayout *>(DataPn->layout())->addLayout(noDataFrame);
    NoDataPn->hide();
    DataTree = makeTree(DataPn, "DataTree");
    CBPanel = new QWidget(DataPn);
    CBPanel->setObjectName(QStringLiteral("CBPanel"));
    auto *cbLayout = new QVBoxLayout(CBPanel);
    cbLayout->setContentsMargins(4, 2, 4, 2);
    auto makeCheck = [this, cbLayout](const char *Name, bool Checked) {
        auto *check = new QCheckBox(CBPanel);
        check->setObjectName(QLatin1String(Name));
        check->setChecked(Checked);
        cbLayout->addWidget(check);
        return check;
    };
    InsFieldCB = makeCheck("InsFieldCB", true);
    InsCaptionCB = makeCheck("InsCaptionCB", false);
    SortCB = makeCheck("SortCB", false);
    // The tree takes the height; without it (no data sets) the check boxes stay at the bottom.
    static_cast<QVBoxLayout *>(DataPn->layout())->setStretchFactor(DataTree, 1);
    static_cast<QVBoxLayout *>(DataPn->layout())->addStretch(0);
    CBPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    DataPn->layout()->addWidget(CBPanel);
    CBPanel->hide();
    // clicked comes from the user only, so setting the box from code does not rebuild the tree.
    QObject::connect(SortCB, &QCheckBox::clicked, this, [this] { UpdateDataSets(); });

    VariablesPn = Panel(this, "VariablesPn");
    VariablesTree = makeTree(VariablesPn, "VariablesTree");

    FunctionsPn = Panel(this, "FunctionsPn");
    auto *splitter = new QSplitter(Qt::Vertical, FunctionsPn);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    FunctionsPn->layout()->addWidget(splitter);
    FunctionsTree = makeTree(splitter, "FunctionsTree");
    auto *hint = new QWidget(splitter);
    hint->setObjectName(QStringLiteral("HintPanel"));
    auto *hintLayout = new QVBoxLayout(hint);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(0);
    FunctionNameL = new QLabel(hint);
    FunctionNameL->setObjectName(QStringLiteral("FunctionNameL"));
    FunctionNameL->setWordWrap(true);
    FunctionNameL->setAutoFillBackground(true);
    FunctionNameL->setBackgroundRole(QPalette::ToolTipBase);
    QFont bold = FunctionNameL->font();
    bold.setBold(true);
    FunctionNameL->setFont(bold);
    FunctionDescL = new QLabel(hint);
    FunctionDescL->setObjectName(QStringLiteral("FunctionDescL"));
    FunctionDescL->setWordWrap(true);
    FunctionDescL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FunctionDescL->setAutoFillBackground(true);
    FunctionDescL->setBackgroundRole(QPalette::Base);
    hintLayout->addWidget(FunctionNameL);
    hintLayout->addWidget(FunctionDescL, 1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    QObject::connect(FunctionsTree, &QTreeWidget::currentItemChanged, this, [this] { FunctionSelected(); });

    ClassesPn = Panel(this, "ClassesPn");
    ClassesTree = makeTree(ClassesPn, "ClassesTree");
    QObject::connect(ClassesTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *Node) { ExpandClass(Node); });

    for (QWidget *panel : {DataPn, VariablesPn, FunctionsPn, ClassesPn})
        layout->addWidget(panel, 1);
    // Connected only now: adding the first tab to an empty bar already changes its current index,
    // and ShowTab would then reach for panels that do not exist yet.
    QObject::connect(FTabs, &QTabBar::currentChanged, this, [this](int Index) { ShowTab(Index); });
    ApplyTexts();
    ShowTab(0);
}

void TqvxDataTreeForm::ApplyTexts()
{
    setWindowTitle(Res("2100"));
    // The captions stand in tab order. The ampersand is removed because Qt would read it as a
    // shortcut mark.
    const char *const tabs[] = {"2101", "2102", "2103", "2106"};
    for (int i = 0; i < 4; ++i)
        FTabs->setTabText(i, Res(tabs[i]).remove(QLatin1Char('&')));
    InsFieldCB->setText(Res("2104").remove(QLatin1Char('&')));
    InsCaptionCB->setText(Res("2105").remove(QLatin1Char('&')));
    SortCB->setText(Res("6004").remove(QLatin1Char('&')));
    // The trees carry texts of their own (the roots, the functions' categories): built again,
    // the functions and classes when their tab shows next.
    if (FReport)
        UpdateItems();
    // Only the trees are made again; the listing in FXML is kept, as it is read once and the
    // captions are looked up while the nodes are built.
    FFunctionsBuilt = false;
    FClassesBuilt = false;
    if (FTabs->currentIndex() >= 2)
        ShowTab(FTabs->currentIndex());
}

TqvxDataTreeForm::~TqvxDataTreeForm()
{
    if (!OwnedByDesigner)
        return;
    // Remembers the collapsed data sets for the next form, each name followed by a comma, as in
    // "Customers,Orders,". A tree without a root stores an empty list, and a form not owned by the
    // designer leaves the stored one alone.
    QString names;
    if (QTreeWidgetItem *root = DataTree->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            if (!root->child(i)->isExpanded())
                names += root->child(i)->text(0) + QLatin1Char(',');
    CollapsedNames() = names;
}

QString &TqvxDataTreeForm::CollapsedNames()
{
    // One list shared by all forms of the program, kept in memory until the program ends.
    static QString names;
    return names;
}

const QString &TqvxDataTreeForm::MimeType()
{
    static const QString type = QStringLiteral("application/x-qvx-datatree");
    return type;
}

QMimeData *TqvxDataTreeForm::DragData() const
{
    auto *data = new QMimeData;
    // The index -1 picks the current node. The form's own format is set even when the text is
    // empty, while plain text is offered only when there is some, so a group node gives other
    // programs nothing to insert.
    const QString text = GetFieldName(-1);
    data->setData(MimeType(), text.toUtf8());
    if (!text.isEmpty())
        data->setText(text);
    return data;
}

void TqvxDataTreeForm::SetMultiSelectAllowed(bool Value)
{
    FMultiSelectAllowed = Value;
    CheclMultiSelection();
}

void TqvxDataTreeForm::CheclMultiSelection()
{
    // Several nodes can be selected on the data tab only. isVisibleTo is used because isVisible
    // would be false until the form itself is on screen, while this also runs from the
    // constructor.
    const bool multi = DataPn->isVisibleTo(this) && FMultiSelectAllowed;
    DataTree->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int TqvxDataTreeForm::GetActivePage() const { return FTabs->currentIndex(); }

QTreeWidget *TqvxDataTreeForm::ActiveTree() const
{
    switch (GetActivePage()) {
    case 0: return DataTree;
    case 1: return VariablesTree;
    case 2: return FunctionsTree;
    default: return ClassesTree;
    }
}

void TqvxDataTreeForm::ShowTab(int Index)
{
    // An index outside the tabs changes nothing, so a stored position can be passed in unchecked.
    if (Index < 0 || Index >= FTabs->count())
        return;
    {
        // ShowTab is also the handler of currentChanged; without the block, setting the index from
        // code would run it a second time inside this call.
        const QSignalBlocker block(FTabs);
        FTabs->setCurrentIndex(Index);
    }
    const QWidget *panels[] = {DataPn, VariablesPn, FunctionsPn, ClassesPn};
    for (int i = 0; i < 4; ++i)
        const_cast<QWidget *>(panels[i])->setVisible(i == Index);
    // Must follow the visibility loop, as it asks whether the data panel is the one shown.
    CheclMultiSelection();
    // The script's trees are built at the first showing and then kept until ApplyTexts clears
    // their flags.
    if (Index == 2 && !FFunctionsBuilt)
        UpdateFunctions();
    else if (Index == 3 && !FClassesBuilt)
        UpdateClasses();
}

// ---------------------------------------------------------------------------------------------
// Data sets and variables

void TqvxDataTreeForm::UpdateItems()
{
    UpdateDataSets();
    UpdateVariables();
    // From here on UpdateDataSets takes the collapsed nodes from the tree itself and no longer
    // from the list an earlier form left.
    FFirstTime = false;
}

void TqvxDataTreeForm::UpdateDataSets()
{
    if (!FReport)
        return;
    FUpdating = true;
    TStringList dataSets;
    FReport->GetDataSetList(dataSets);
    if (SortCB->isChecked())
        dataSets.Sort();
    // The nodes are about to be deleted, so the collapsed ones are noted by name first. On the
    // first fill the tree has nothing to tell, and the stored names are used.
    QString collapsed = CollapsedNames();
    if (!FFirstTime) {
        collapsed.clear();
        if (QTreeWidgetItem *root = DataTree->topLevelItem(0))
            for (int i = 0; i < root->childCount(); ++i)
                if (!root->child(i)->isExpanded())
                    collapsed += root->child(i)->text(0) + QLatin1Char(',');
    }
    DataTree->setUpdatesEnabled(false);
    DataTree->clear();
    const bool empty = dataSets.Count() == 0;
    // The message and the tree take turns: with no data sets the tree is hidden as well as empty.
    NoDataPn->setVisible(empty);
    DataTree->setVisible(!empty);
    if (empty) {
        NoDataL->setText(Res("dtNoData") + QStringLiteral("\r\n\r\n") + Res("dtNoData1"));
    } else {
        QTreeWidgetItem *root = AddNode(DataTree, nullptr, Res("dtData").remove(QLatin1Char('&')), 53);
        for (int i = 0; i < dataSets.Count(); ++i) {
            // The cast relies on GetDataSetList storing a TqvxDataSet with each name. The pointer
            // is used only while the tree is filled; the nodes keep the alias.
            auto *ds = static_cast<TqvxDataSet *>(dataSets.Objects(i));
            const QString alias = FReport->GetAlias(ds);
            QTreeWidgetItem *dsNode = AddNode(DataTree, root, alias, 72, nkDataSet);
            dsNode->setData(0, AliasRole, alias);
            TStringList fields;
            // A data set that cannot list its fields (a closed connection, a broken query) shows
            // as an empty node; the author still sees it is there.
            try {
                ds->GetFieldList(fields);
            } catch (...) {
                fields.Clear();
            }
            if (SortCB->isChecked())
                fields.Sort();
            for (int f = 0; f < fields.Count(); ++f) {
                // A type that cannot be read leaves the general picture, and the field is listed
                // all the same.
                int image = 54;
                try {
                    image = FieldImage(ds->GetFieldType(fields.Strings(f)));
                } catch (...) {
                }
                QTreeWidgetItem *field = AddNode(DataTree, dsNode, fields.Strings(f), image, nkField);
                // The node's own text is the field name, so its data set can be found only through
                // this role; GetFieldName and GetDataSet both read it.
                field->setData(0, AliasRole, alias);
            }
        }
        BoldParents(root);
        root->setExpanded(true);
        // A substring test, as the names are kept: collapsing Items keeps OrderItems collapsed too.
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setExpanded(!collapsed.contains(root->child(i)->text(0) + QLatin1Char(',')));
    }
    DataTree->setUpdatesEnabled(true);
    FUpdating = false;
}

void TqvxDataTreeForm::UpdateVariables()
{
    if (!FReport)
        return;
    // Painting is held back until the tree is complete, so the rebuilding does not flicker.
    VariablesTree->setUpdatesEnabled(false);
    VariablesTree->clear();
    QTreeWidgetItem *root = AddNode(VariablesTree, nullptr, Res("dtVar").remove(QLatin1Char('&')), 66);
    TqvxVariables *variables = FReport->Variables();
    TStringList categories;
    variables->GetCategoriesList(categories);
    auto addVariables = [&](QTreeWidgetItem *Parent, const QString &Category) {
        TStringList names;
        variables->GetVariablesList(Category, names);
        for (int i = 0; i < names.Count(); ++i)
            AddNode(VariablesTree, Parent, names.Strings(i), 80, nkVariable);
    };
    // Without categories the variables hang directly under the root; otherwise each category gets
    // a node of its own. The system variables follow in both cases.
    if (categories.Count() == 0)
        addVariables(root, QString());
    for (int i = 0; i < categories.Count(); ++i)
        addVariables(AddNode(VariablesTree, root, categories.Strings(i), 66), categories.Strings(i));
    QTreeWidgetItem *system = AddNode(VariablesTree, root, Res("dtSysVar"), 66);
    for (const QString &name : SystemVariables())
        AddNode(VariablesTree, system, name, 80, nkVariable);
    BoldParents(root);
    // This tree opens fully at each rebuild, unlike the data sets, whose collapsed nodes are kept.
    // Expanding can move the view, so the root is scrolled to the top afterwards.
    VariablesTree->expandAll();
    VariablesTree->scrollToItem(root, QAbstractItemView::PositionAtTop);
    VariablesTree->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Functions and classes: the script's listing, made the first time either tab is shown

TodXMLItem *TqvxDataTreeForm::Listing(const QString &Section)
{
    // Both script tabs share this listing, made on the first call that finds it empty while a
    // report with a script is set. A section that is not found gives null, and the callers then
    // leave their tree empty.
    if (FXML->Root()->Count() == 0 && FReport && FReport->Script()) {
        FReport->Script()->AddRTTI();
        ScriptRttiToXml(FReport->Script(), FXML->Root(), false);
    }
    const int index = FXML->Root()->Find(Section);
    return index < 0 ? nullptr : FXML->Root()->Items(index);
}

void TqvxDataTreeForm::UpdateFunctions()
{
    // Set before the listing is read, so a missing listing is not asked for again at each showing
    // of the tab.
    FFunctionsBuilt = true;
    FunctionsTree->clear();
    TodXMLItem *functions = Listing(QStringLiteral("Functions"));
    if (!functions)
        return;
    QTreeWidgetItem *root = AddNode(FunctionsTree, nullptr, Res("dtFunc"), 66);
    // The word "hidden", in any case, as a category's caption or a function's text keeps that
    // entry out of the tree.
    auto hidden = [](const QString &Text) { return Text.compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0; };
    // Cuts the text at the first "(" or ":". When neither is there indexOf gives -1, and left(-1)
    // returns the whole text.
    auto nameOf = [](const QString &Text) { return Text.left(Text.indexOf(QRegularExpression(QStringLiteral("[(:]")))).trimmed(); };
    // A prepared report adds its own functions without a category (Get, Set and the handlers of
    // IIF and the aggregates, declared under their categories too): they join the other
    // functions instead of standing under a caption of nothing, each name listed once.
    const QString other = QStringLiteral("ctOther");
    QHash<QString, QTreeWidgetItem *> categoryNodes;
    QSet<QString> listed;
    const auto addCategory = [&](TodXMLItem *Category, const QString &Key, bool Merged) {
        const QString caption = GlobalResources().Get(Key);
        if (hidden(caption))
            return;
        // A reference into the hash: a key met for the first time yields a null pointer, which is
        // filled in here. Functions without a category therefore land in the node ctOther already
        // has, or create it.
        QTreeWidgetItem *&categoryNode = categoryNodes[Key];
        if (!categoryNode)
            categoryNode = AddNode(FunctionsTree, root, caption, 66);
        for (int f = 0; f < Category->Count(); ++f) {
            TodXMLItem *function = Category->Items(f);
            QString text = function->Prop(QStringLiteral("text"));
            // Drops the leading word: "function Copy(s: String): String" becomes "Copy(s: String):
            // String". Without a blank the index is -1 + 1 = 0 and the text stays whole. The label
            // is cut at 255 characters.
            text = text.mid(text.indexOf(QLatin1Char(' ')) + 1).left(255);
            if (hidden(text))
                continue;
            // Upper case makes the comparison ignore case, as the script may spell one name in two
            // ways.
            const QString name = nameOf(text).toUpper();
            // Duplicates are dropped only among the merged functions; a name declared in two named
            // categories is shown in both.
            if (Merged && listed.contains(name))
                continue;
            listed.insert(name);
            QTreeWidgetItem *node = AddNode(FunctionsTree, categoryNode, text, 52, nkFunction);
            // A plain pointer kept as a number: the node does not own the item, so the listing
            // must not be cleared while the tree still has its nodes.
            node->setData(0, ListingRole, QVariant::fromValue(reinterpret_cast<quintptr>(function)));
        }
    };
    // Named categories go first, so that the set of listed names is complete when the second pass
    // tests the functions without a category against it.
    for (int c = 0; c < functions->Count(); ++c)
        if (const QString key = functions->Items(c)->Prop(QStringLiteral("text")); !key.isEmpty())
            addCategory(functions->Items(c), key, false);
    for (int c = 0; c < functions->Count(); ++c)
        if (functions->Items(c)->Prop(QStringLiteral("text")).isEmpty())
            addCategory(functions->Items(c), other, true);
    BoldParents(root);
    FunctionsTree->expandAll();
    FunctionsTree->scrollToTop();
}

void TqvxDataTreeForm::UpdateClasses()
{
    FClassesBuilt = true;
    ClassesTree->clear();
    TodXMLItem *classes = Listing(QStringLiteral("Classes"));
    if (!classes)
        return;
    QTreeWidgetItem *root = AddNode(ClassesTree, nullptr, Res("2106"), 66);
    // Only the root is made bold here. BoldParents would make every class bold, since each has a
    // placeholder child.
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    for (int i = 0; i < classes->Count(); ++i) {
        TodXMLItem *cls = classes->Items(i);
        QTreeWidgetItem *node = AddNode(ClassesTree, root, cls->Prop(QStringLiteral("text")), 78, nkClass);
        node->setData(0, ListingRole, QVariant::fromValue(reinterpret_cast<quintptr>(cls)));
        // A placeholder makes the node expandable; the members come when it is first opened.
        AddNode(ClassesTree, node, Res("dtMore"), 74);
    }
    root->setExpanded(true);
}

void TqvxDataTreeForm::ExpandClass(QTreeWidgetItem *Node)
{
    // A valid listing role means the members are still to be loaded; once it is cleared, opening
    // the node again does nothing.
    if (KindOf(Node) != nkClass || !Node->data(0, ListingRole).isValid())
        return;
    auto *cls = reinterpret_cast<TodXMLItem *>(Node->data(0, ListingRole).value<quintptr>());
    Node->setData(0, ListingRole, QVariant());
    // takeChildren hands the placeholder over to the caller, so it has to be deleted here. A class
    // without members is left with no children and can no longer be opened.
    qDeleteAll(Node->takeChildren());
    for (int m = 0; m < cls->Count(); ++m) {
        const QString text = cls->Items(m)->Prop(QStringLiteral("text"));
        // The picture follows the first word of the member: 73 for a property, 79 for an event, 74
        // for anything else.
        const int image = text.startsWith(QLatin1String("property ")) ? 73 : text.startsWith(QLatin1String("event ")) ? 79 : 74;
        AddNode(ClassesTree, Node, text, image);
    }
}

void TqvxDataTreeForm::FunctionSelected()
{
    QTreeWidgetItem *node = FunctionsTree->currentItem();
    // Category nodes, the root and an empty selection clear the hint, so no description of an
    // earlier function stays behind.
    if (KindOf(node) != nkFunction) {
        FunctionNameL->clear();
        FunctionDescL->clear();
        return;
    }
    auto *function = reinterpret_cast<TodXMLItem *>(node->data(0, ListingRole).value<quintptr>());
    // The declaration is read from the listing, so it appears here with its leading word and
    // without the cut at 255 characters. The description property is a resource key, not the text
    // itself.
    FunctionNameL->setText(function->Prop(QStringLiteral("text")));
    FunctionDescL->setText(GlobalResources().Get(function->Prop(QStringLiteral("description"))));
}

// ---------------------------------------------------------------------------------------------
// What the drop targets ask

namespace {

// With three nodes selected, 0 to 2 give those nodes, while -1 or 3 gives the current one. The
// result is null when the tree has no current node.
QTreeWidgetItem *NodeAt(QTreeWidget *Tree, int SelectionIndex)
{
    const QList<QTreeWidgetItem *> selected = Tree->selectedItems();
    if (SelectionIndex >= 0 && SelectionIndex < selected.size())
        return selected[SelectionIndex];
    return Tree->currentItem();
}

} // namespace

int TqvxDataTreeForm::GetSelectionCount() const
{
    // Only the data tree can have several nodes selected; on the other tabs the current node
    // counts as one.
    if (GetActivePage() == 0)
        return int(DataTree->selectedItems().size());
    return ActiveTree()->currentItem() ? 1 : 0;
}

QString TqvxDataTreeForm::GetFieldName(int SelectionIndex) const
{
    // The index has a meaning on the data tab only, so the other tabs pass -1 and get their
    // current node.
    QTreeWidgetItem *node = NodeAt(ActiveTree(), GetActivePage() == 0 ? SelectionIndex : -1);
    // A node with children is a group and gives no text. A data set without fields passes this
    // test, which is why the kind is checked as well.
    if (!node || node->childCount() > 0)
        return QString();
    switch (GetActivePage()) {
    case 0:
        if (KindOf(node) != nkField)
            return QString();
        // Field Total of data set Orders gives Orders."Total" enclosed in angle brackets.
        return QLatin1Char('<') + node->data(0, AliasRole).toString() + QStringLiteral(".\"") + node->text(0) + QStringLiteral("\">");
    case 1:
        return KindOf(node) == nkVariable ? QLatin1Char('<') + node->text(0) + QLatin1Char('>') : QString();
    case 2:
        return KindOf(node) == nkFunction ? CallText(node->text(0)) : QString();
    default:
        return QString();
    }
}

TqvxDataSet *TqvxDataTreeForm::GetDataSet(int SelectionIndex) const
{
    if (GetActivePage() != 0 || !FReport)
        return nullptr;
    QTreeWidgetItem *node = NodeAt(DataTree, SelectionIndex);
    // A null node has the kind nkNone and ends here too, so the role is read only from nodes that
    // carry an alias.
    if (KindOf(node) != nkDataSet && KindOf(node) != nkField)
        return nullptr;
    return FReport->GetDataset(node->data(0, AliasRole).toString());
}

QString TqvxDataTreeForm::ActiveDS() const
{
    if (GetActivePage() != 0)
        return QString();
    QTreeWidgetItem *node = DataTree->currentItem();
    // The name is returned only for a data set node whose alias the report still resolves; a
    // current field node gives an empty string.
    return KindOf(node) == nkDataSet && GetDataSet(-1) ? node->text(0) : QString();
}

QPoint TqvxDataTreeForm::GetLastPosition() const
{
    QTreeWidget *tree = ActiveTree();
    // x is the tab and y the vertical scroll position of its tree, the pair SetLastPosition takes
    // back.
    return {GetActivePage(), tree->verticalScrollBar()->value()};
}

void TqvxDataTreeForm::SetLastPosition(const QPoint &P)
{
    // The tab comes first: ShowTab may have to build the tree, and ActiveTree depends on the
    // current tab.
    ShowTab(P.x());
    ActiveTree()->verticalScrollBar()->setValue(P.y());
}

void TqvxDataTreeForm::SetHintHeight(int Height)
{
    auto *splitter = FunctionsPn->findChild<QSplitter *>(QStringLiteral("Splitter1"));
    if (!splitter || splitter->count() < 2)
        return;
    // With all the stretch on the tree, later resizing of the window leaves the hint at its
    // height.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // More than any window is high: the tree takes what the hint leaves, now and once shown.
    splitter->setSizes({10000, Height});
}

void TqvxDataTreeForm::UpdateSelection()
{
    if (GetActivePage() != 0 || !FReport || !FReport->Designer())
        return;
    auto &selected = FReport->Designer()->SelectedObjects();
    // Cleared before the count is tested, so that no selected object, or several, leave no data
    // set marked.
    DataTree->clearSelection();
    if (selected.size() != 1)
        return;
    auto *ds = dynamic_cast<TqvxDataSet *>(selected.front().Get());
    if (!ds)
        return;
    QTreeWidgetItem *root = DataTree->topLevelItem(0);
    // The nodes hold aliases, so each is resolved through the report and the objects are compared.
    // A tree without a root ends the loop at once.
    for (int i = 0; root && i < root->childCount(); ++i)
        if (FReport->GetDataset(root->child(i)->data(0, AliasRole).toString()) == ds) {
            DataTree->setCurrentItem(root->child(i));
            return;
        }
}

int TqvxDataTreeForm::ContentWidth() const
{
    // The widest of the tab bar, the check boxes and the measured nodes. A tree not filled yet
    // adds nothing, so the result can grow after its tab was shown.
    int width = std::max(FTabs->sizeHint().width(), CBPanel->sizeHint().width());
    // An item is drawn after its level's indentation, the branch and its picture.
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    for (const QTreeWidget *tree : {DataTree, VariablesTree, FunctionsTree, ClassesTree}) {
        const QFontMetrics metrics(tree->font());
        const int picture = tree->iconSize().isValid() ? tree->iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize);
        auto itemWidth = [&](const QTreeWidgetItem *Item, int Level) {
            // At level 1, with an indentation of 19 and a picture of 16, the text starts after 2 *
            // 19 + 16 + 8 = 62 pixels.
            return (Level + 1) * tree->indentation() + picture + 8 + metrics.horizontalAdvance(Item->text(0));
        };
        // Only the top nodes and their direct children are measured; fields and functions, one
        // level deeper, may be wider than the result.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *top = tree->topLevelItem(i);
            width = std::max(width, frame + itemWidth(top, 0));
            // A class's declaration names its ancestor too: the classes are read one by one.
            for (int j = 0; tree != ClassesTree && j < top->childCount(); ++j)
                width = std::max(width, frame + itemWidth(top->child(j), 1));
        }
    }
    return width;
}
