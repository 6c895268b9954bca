// The data tree: what each tab lists for a template, the expression texts the drop targets get
// for its items, sorting, the no-data note, and the collapsed data sets kept from one designer
// window to the next.
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "trees/qvxDataTree.h"
#include "qvxRes.h"
#include "qvxVariables.h"
#include "StringList.h"

#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a report in memory, opens the data tree form on it and reads the tree widgets back as
// plain texts. AddDataSet() fills the report, Open() attaches a form and has it list the items,
// and Children() and Find() turn nodes into something to compare. Each test opens its own form as
// a local, so the form is gone before the report it points to. The list of collapsed names is the
// exception to this separation: it is reached through the form class and shared by successive
// forms.
class DataTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The report is made with make_unique here, so AfterConstruction() has to be called by
        // hand before the report is used.
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
    }
    TqvxUserDataSet *AddDataSet(const QString &Name, const QStringList &Fields)
    {
        auto *ds = NewComponent<TqvxUserDataSet>(Report.get());
        ds->SetName(Name);
        for (const QString &f : Fields)
            ds->Fields()->Add(f);
        Report->DataSets()->Add(ds);
        return ds;
    }
    std::unique_ptr<TqvxDataTreeForm> Open()
    {
        // The report must be set before UpdateItems(), which lists what it contains. The form is
        // not shown, which is why the tests ask isVisibleTo(form): isVisible() is false for
        // children of a hidden window.
        auto tree = std::make_unique<TqvxDataTreeForm>();
        tree->SetReport(Report.get());
        tree->UpdateItems();
        return tree;
    }
    // The texts of a node's children.
    static QStringList Children(const QTreeWidgetItem *Node)
    {
        QStringList texts;
        // A null node gives an empty list, so a missing node shows up as a failed comparison.
        for (int i = 0; Node && i < Node->childCount(); ++i)
            texts << Node->child(i)->text(0);
        return texts;
    }
    static QTreeWidgetItem *Find(QTreeWidget *Tree, const QString &Text, QTreeWidgetItem *Under = nullptr)
    {
        // Matches the whole text at any depth, so looking for "Items" does not return
        // "OrderItems". With equal texts the first match wins, unless Under names the parent it
        // must have.
        const QList<QTreeWidgetItem *> found = Tree->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
        for (QTreeWidgetItem *node : found)
            if (!Under || node->parent() == Under)
                return node;
        return nullptr;
    }

    std::unique_ptr<TqvxReport> Report;
};

TEST_F(DataTreeTest, AReportWithoutDataSetsShowsTheNoDataNote)
{
    const auto tree = Open();
    EXPECT_TRUE(tree->NoDataPn->isVisibleTo(tree.get()));
    EXPECT_FALSE(tree->DataTree->isVisibleTo(tree.get()));
    EXPECT_EQ(tree->NoDataL->text(), GlobalResources().Get(QStringLiteral("dtNoData")) + QStringLiteral("\r\n\r\n") +
                                         GlobalResources().Get(QStringLiteral("dtNoData1")));
    // The same form is refreshed, so this also checks that the note gives way to the tree once
    // there is a data set.
    AddDataSet(QStringLiteral("Customers"), {QStringLiteral("Name")});
    tree->UpdateItems();
    EXPECT_FALSE(tree->NoDataPn->isVisibleTo(tree.get()));
    EXPECT_TRUE(tree->DataTree->isVisibleTo(tree.get()));
}

TEST_F(DataTreeTest, DataSetsAndFieldsInListOrderOrSortedByName)
{
    AddDataSet(QStringLiteral("Orders"), {QStringLiteral("Total"), QStringLiteral("Date")});
    AddDataSet(QStringLiteral("Customers"), {QStringLiteral("Name"), QStringLiteral("City")});
    const auto tree = Open();
    // All data sets hang below a single root node: its children are the data sets, and their
    // children the fields.
    QTreeWidgetItem *root = tree->DataTree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Children(root), (QStringList{QStringLiteral("Orders"), QStringLiteral("Customers")}));
    EXPECT_EQ(Children(root->child(0)), (QStringList{QStringLiteral("Total"), QStringLiteral("Date")}));
    EXPECT_TRUE(root->isExpanded() && root->child(0)->isExpanded() && root->child(1)->isExpanded());
    EXPECT_TRUE(root->child(0)->font(0).bold());
    EXPECT_FALSE(root->child(0)->child(0)->font(0).bold());

    tree->SortCB->click();
    // The root is fetched again because sorting may rebuild the items and leave the old pointer
    // dangling.
    root = tree->DataTree->topLevelItem(0);
    EXPECT_EQ(Children(root), (QStringList{QStringLiteral("Customers"), QStringLiteral("Orders")}));
    // Orders has moved from index 0 to index 1, and its fields are sorted as well: Total, Date
    // becomes Date, Total.
    EXPECT_EQ(Children(root->child(1)), (QStringList{QStringLiteral("Date"), QStringLiteral("Total")}));
}

TEST_F(DataTreeTest, VariablesByCategoryThenTheNineSystemVariables)
{
    TqvxVariables *vars = Report->Variables();
    // The leading space makes this entry a category instead of a variable. AddVariable() and the
    // tree both use the name without the space.
    vars->Add()->SetName(QStringLiteral(" Totals"));
    vars->AddVariable(QStringLiteral("Totals"), QStringLiteral("Sum"), Variant(1));
    vars->AddVariable(QStringLiteral("Totals"), QStringLiteral("Count"), Variant(2));
    const auto tree = Open();
    QTreeWidgetItem *root = tree->VariablesTree->topLevelItem(0);
    const QString system = GlobalResources().Get(QStringLiteral("dtSysVar"));
    // The system variables come after the report's own categories, so they are child 1 here.
    EXPECT_EQ(Children(root), (QStringList{QStringLiteral("Totals"), system}));
    EXPECT_EQ(Children(root->child(0)), (QStringList{QStringLiteral("Sum"), QStringLiteral("Count")}));
    EXPECT_EQ(Children(root->child(1)),
              (QStringList{QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Page"), QStringLiteral("Page#"),
                           QStringLiteral("TotalPages"), QStringLiteral("TotalPages#"), QStringLiteral("Line"),
                           QStringLiteral("Line#"), QStringLiteral("CopyName#")}));
}

// The expression a drop target gets for the current item of each tab.
TEST_F(DataTreeTest, ExpressionTextsOfTheItems)
{
    AddDataSet(QStringLiteral("Customers"), {QStringLiteral("Name")});
    const auto tree = Open();
    struct Case
    {
        int Tab;
        const char *Item;
        const char *Expected;
    };
    // A function keeps its name and one comma fewer than it has parameters: Copy has s, from and
    // count, which gives "Copy(,,)", although from and count share one type. With one parameter
    // the brackets stay empty, and without parameters there are none.
    const Case cases[] = {
        {0, "Name", "<Customers.\"Name\">"},
        {0, "Customers", ""}, // a data set node is no expression; it is the active data set
        {1, "Page#", "<Page#>"},
        {1, "Date", "<Date>"},
        {2, "IntToStr(i: Integer): String", "IntToStr()"},
        {2, "Copy(s: String; from, count: Integer): String", "Copy(,,)"},
        {2, "Date: TDateTime", "Date"},
    };
    for (const Case &c : cases) {
        tree->ShowTab(c.Tab);
        // Indexed by the tab number, so the order must follow the tabs 0 to 2.
        QTreeWidget *trees[] = {tree->DataTree, tree->VariablesTree, tree->FunctionsTree};
        QTreeWidgetItem *node = Find(trees[c.Tab], QString::fromUtf8(c.Item));
        ASSERT_NE(node, nullptr) << c.Item;
        trees[c.Tab]->setCurrentItem(node);
        EXPECT_EQ(tree->GetFieldName(-1), QString::fromUtf8(c.Expected)) << c.Item;
        EXPECT_EQ(tree->IsDataField(), c.Tab == 0);
        // The caller owns the mime data, as no QDrag takes it over here.
        std::unique_ptr<QMimeData> data(tree->DragData());
        EXPECT_EQ(data->text(), QString::fromUtf8(c.Expected)) << c.Item;
    }
    tree->ShowTab(0);
    tree->DataTree->setCurrentItem(Find(tree->DataTree, QStringLiteral("Customers")));
    EXPECT_EQ(tree->ActiveDS(), QStringLiteral("Customers"));
    EXPECT_EQ(tree->GetDataSet(-1), Report->GetDataset(QStringLiteral("Customers")));
    tree->DataTree->setCurrentItem(Find(tree->DataTree, QStringLiteral("Name")));
    // On a field ActiveDS() is empty, yet GetDataSet() still finds the data set the field belongs
    // to. On a data set node both answer.
    EXPECT_EQ(tree->ActiveDS(), QString());
    EXPECT_EQ(tree->GetDataSet(-1), Report->GetDataset(QStringLiteral("Customers")));
    tree->ShowTab(1);
    // Customers still has its field current on the data tab, but with the variables tab active
    // there is no data set.
    EXPECT_EQ(tree->GetDataSet(-1), nullptr);
}

TEST_F(DataTreeTest, FunctionHintAndClassMembersLoadedOnce)
{
    const auto tree = Open();
    tree->ShowTab(2);
    QTreeWidgetItem *copy = Find(tree->FunctionsTree, QStringLiteral("Copy(s: String; from, count: Integer): String"));
    ASSERT_NE(copy, nullptr);
    tree->FunctionsTree->setCurrentItem(copy);
    // The label puts "function" before the text of the item; the category node above it is no
    // function and clears the label.
    EXPECT_EQ(tree->FunctionNameL->text(), QStringLiteral("function Copy(s: String; from, count: Integer): String"));
    tree->FunctionsTree->setCurrentItem(copy->parent());
    EXPECT_TRUE(tree->FunctionNameL->text().isEmpty());

    tree->ShowTab(3);
    QTreeWidgetItem *root = tree->ClassesTree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_GT(root->childCount(), 0);
    QTreeWidgetItem *cls = root->child(0);
    // Until it is first expanded a class holds one placeholder child, which gives it something to
    // expand. Expanding it puts the members in its place.
    EXPECT_EQ(Children(cls), QStringList{GlobalResources().Get(QStringLiteral("dtMore"))});
    cls->setExpanded(true);
    const QStringList members = Children(cls);
    EXPECT_NE(members, QStringList{GlobalResources().Get(QStringLiteral("dtMore"))});
    // A second expansion must leave the list as it was; loading the members again could repeat
    // them.
    cls->setExpanded(false);
    cls->setExpanded(true);
    EXPECT_EQ(Children(cls), members);
    EXPECT_EQ(tree->GetFieldName(-1), QString());
}

TEST_F(DataTreeTest, ShowTabIgnoresIndexesOutsideTheTabs)
{
    const auto tree = Open();
    tree->ShowTab(1);
    // The tabs are numbered 0 to 3, so 4 and -1 are the nearest values outside on either side.
    tree->ShowTab(4);
    tree->ShowTab(-1);
    EXPECT_EQ(tree->GetActivePage(), 1);
    EXPECT_TRUE(tree->VariablesPn->isVisibleTo(tree.get()));
    EXPECT_FALSE(tree->DataPn->isVisibleTo(tree.get()));
}

// The names are kept as a text searched for "name,": collapsing OrderItems also keeps Items
// collapsed in the next designer window of the run.
TEST_F(DataTreeTest, CollapsedDataSetsStayCollapsedInTheNextDesigner)
{
    AddDataSet(QStringLiteral("Customers"), {QStringLiteral("Name")});
    AddDataSet(QStringLiteral("Items"), {QStringLiteral("Qty")});
    AddDataSet(QStringLiteral("OrderItems"), {QStringLiteral("Qty")});
    // The names outlive any one form, so they are cleared here and again at the end to keep this
    // test and the others independent.
    TqvxDataTreeForm::CollapsedNames().clear();
    {
        const auto first = Open();
        // Set on the first form only. That form is destroyed at the end of this block, so whatever
        // the second one knows must come from the shared names.
        first->OwnedByDesigner = true;
        Find(first->DataTree, QStringLiteral("OrderItems"))->setExpanded(false);
        first->UpdateItems(); // a rebuild keeps the state of the tree it replaces
        EXPECT_FALSE(Find(first->DataTree, QStringLiteral("OrderItems"))->isExpanded());
    }
    const auto second = Open();
    EXPECT_TRUE(Find(second->DataTree, QStringLiteral("Customers"))->isExpanded());
    EXPECT_FALSE(Find(second->DataTree, QStringLiteral("Items"))->isExpanded());
    EXPECT_FALSE(Find(second->DataTree, QStringLiteral("OrderItems"))->isExpanded());
    TqvxDataTreeForm::CollapsedNames().clear();
}

} // namespace
