// The expression editor as the author meets it behind the designer's InsertExpression: the data
// tree beside the memo with the report's data sets, variables and every function category with
// its hints, items inserted by double-click, and the place the dialog was left at.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "editors/test_qvxEditHelpers.h"

#include "ScriptedDialogs.h"
#include "qvxClass_datasets.h"
#include "IniFiles.h"
#include "qvxVariables.h"
#include "editors/qvxDesgnDialogs.h"
#include "editors/qvxEditExpr.h"
#include "trees/qvxDataTree.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Tests the expression editor form, partly built directly on the report to inspect its data tree,
// partly opened through Designer->InsertExpression with a queued script. The report carries an
// Orders data set and a variable Tax in the category Rates, which the tests look for in the tree's
// three tabs: data, variables and functions. The helpers work with real mouse events, so a form
// has to be shown before they are used. For the InsertExpression tests the script must be queued
// first, because the call returns only the final text.
class ExprEditorTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        qvxTextDialogsStartup();
        Orders = qvxtest::AddOrders(*Report);
        // The leading space marks the entry as a category: the tree shows it as Rates, without the
        // space, and Tax is then added below it.
        Report->Variables()->Add()->SetName(QStringLiteral(" Rates"));
        Report->Variables()->AddVariable(QStringLiteral("Rates"), QStringLiteral("Tax"), Variant(QStringLiteral("0.2")));
    }

    static TqvxExprEditorForm &Expr(QDialog &Form) { return qvxtest::FormAs<TqvxExprEditorForm>(Form); }
    static int Press(QPushButton *Button) { return qvxtest::PressButton(Button); }
    // Clicks the data tree's tab of Index as the author does.
    static void ClickTab(TqvxDataTreeForm *Tree, int Index)
    {
        QTest::mouseClick(Tree->Tabs(), Qt::LeftButton, {}, Tree->Tabs()->tabRect(Index).center());
    }
    // Double-clicks the first node captioned Caption of Tree.
    static bool DoubleClickNode(QTreeWidget *Tree, const QString &Caption)
    {
        // Looks at every level of the tree but accepts only the whole caption, so Tax does not
        // match a longer name that contains it.
        const QList<QTreeWidgetItem *> found = Tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return false;
        // Must come before the rectangle is taken: visualItemRect gives viewport coordinates,
        // which are of use for clicking only once the item is in view.
        Tree->scrollToItem(found.first());
        const QPoint at = Tree->visualItemRect(found.first()).center();
        // Qt's item views accept a double-click only on the item that was pressed last, so a plain
        // click goes first.
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {}, at);
        return true;
    }
    // Returns the captions of the direct children in tree order. A null node gives an empty list,
    // so a missing node shows up as a failed comparison and not as a crash.
    static QStringList Children(const QTreeWidgetItem *Node)
    {
        QStringList names;
        for (int i = 0; Node && i < Node->childCount(); ++i)
            names << Node->child(i)->text(0);
        return names;
    }

    TqvxUserDataSet *Orders = nullptr;
};

} // namespace

TEST_F(ExprEditorTest, TheDataTreeHoldsTheReportsDataVariablesAndFunctions)
{
    TqvxExprEditorForm form(Report.get());
    TqvxDataTreeForm *tree = form.DataTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(form.Panel->isAncestorOf(tree)) << "the data tree fills the panel above the memo";
    form.resize(640, 546);
    // The clicks below need a laid-out form, and isVisible() on the description label is true only
    // while its window is shown.
    form.show();

    QTreeWidgetItem *data = tree->DataTree->topLevelItem(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Children(data), QStringList{QStringLiteral("Orders")});
    EXPECT_EQ(Children(data->child(0)), (QStringList{QStringLiteral("Amount"), QStringLiteral("Customer")}));

    ClickTab(tree, 1);
    EXPECT_EQ(tree->GetActivePage(), 1);
    QTreeWidgetItem *variables = tree->VariablesTree->topLevelItem(0);
    ASSERT_NE(variables, nullptr);
    // Categories come first as their own nodes, followed by the node that groups the system
    // variables.
    EXPECT_EQ(Children(variables), (QStringList{QStringLiteral("Rates"), GlobalResources().Get(QStringLiteral("dtSysVar"))}));
    EXPECT_EQ(Children(variables->child(0)), QStringList{QStringLiteral("Tax")});
    EXPECT_EQ(variables->child(1)->childCount(), 9) << "the nine system variables";

    ClickTab(tree, 2);
    QTreeWidgetItem *functions = tree->FunctionsTree->topLevelItem(0);
    ASSERT_NE(functions, nullptr);
    // Every category the script's functions are registered in, by its resource text.
    const QStringList categories = Children(functions);
    for (const char *key : {"ctConv", "ctDate", "ctFormat", "ctMath", "ctOther", "ctString", "ctAggregate"}) {
        const QString caption = GlobalResources().Get(QLatin1String(key));
        EXPECT_TRUE(categories.contains(caption)) << key;
        const QList<QTreeWidgetItem *> found = tree->FunctionsTree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            EXPECT_GT(found.first()->childCount(), 0) << key;
    }
    // Adds up the entries one level below the categories. The bound is 68 + 1 + 3 + 5 = 77, and as
    // a minimum it lets further functions be added without breaking the test.
    int count = 0;
    for (int c = 0; c < functions->childCount(); ++c)
        count += functions->child(c)->childCount();
    // The 68 built-in functions, IIF, the date parts and the five aggregates at least.
    EXPECT_GE(count, 68 + 1 + 3 + 5);

    // The hint panel shows the selected function's declaration and description.
    const QList<QTreeWidgetItem *> format =
        tree->FunctionsTree->findItems(QStringLiteral("FormatFloat(Fmt: String; Value: Extended): String"),
                                       Qt::MatchExactly | Qt::MatchRecursive);
    // The caption has to match exactly one node; stopping here also keeps first() below from being
    // called on an empty list.
    ASSERT_EQ(format.size(), 1);
    tree->FunctionsTree->scrollToItem(format.first());
    QTest::mouseClick(tree->FunctionsTree->viewport(), Qt::LeftButton, {},
                      tree->FunctionsTree->visualItemRect(format.first()).center());
    // The label puts "function " before the node's caption, while the description is looked up by
    // the bare name FormatFloat.
    EXPECT_EQ(tree->FunctionNameL->text(), QStringLiteral("function FormatFloat(Fmt: String; Value: Extended): String"));
    EXPECT_EQ(tree->FunctionDescL->text(), GlobalResources().Get(QStringLiteral("FormatFloat")));
    EXPECT_NE(tree->FunctionDescL->text(), QStringLiteral("FormatFloat")) << "a description, not the key";
    EXPECT_TRUE(tree->FunctionDescL->isVisible());
    const QWidget *hint = tree->FunctionsPn->findChild<QWidget *>(QStringLiteral("HintPanel"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->height(), 60) << "the dialog's hint panel height";
    form.hide();
}

TEST_F(ExprEditorTest, APreparedReportsOwnFunctionsJoinTheirCategoriesOnce)
{
    // A run gives the report's script Get, Set and its own IIF and aggregates, without a category.
    ASSERT_TRUE(Report->PrepareScript());
    // Created after PrepareScript, so the tree is built from a script that already has the
    // report's own functions.
    TqvxExprEditorForm form(Report.get());
    // This form is never shown, so the tab is switched by a call and not by a mouse click.
    form.DataTree()->ShowTab(2);
    QTreeWidgetItem *functions = form.DataTree()->FunctionsTree->topLevelItem(0);
    ASSERT_NE(functions, nullptr);
    const QStringList categories = Children(functions);
    // Functions registered without a category must not produce a node with an empty caption.
    EXPECT_FALSE(categories.contains(QString())) << "a category without a caption";
    EXPECT_EQ(categories.count(GlobalResources().Get(QStringLiteral("ctOther"))), 1);
    // Counts entries over all categories. A report function listed beside a built-in one of the
    // same name would give 2, and one left out would give 0. The opening bracket in the prefix
    // keeps longer names such as GetX( from being counted.
    int sums = 0;
    int gets = 0;
    for (int c = 0; c < functions->childCount(); ++c)
        for (const QString &name : Children(functions->child(c))) {
            sums += name.startsWith(QLatin1String("SUM(")) ? 1 : 0;
            gets += name.startsWith(QLatin1String("Get(")) ? 1 : 0;
        }
    EXPECT_EQ(sums, 1);
    EXPECT_EQ(gets, 1);
}

TEST_F(ExprEditorTest, ADoubleClickInsertsTheItemsTextAtTheCaret)
{
    Open();
    // Every case starts from the text "1 + ", and the last column is the whole text after OK. A
    // field is inserted in angle brackets with its data set, a function with one comma fewer than
    // it has parameters: two give FormatFloat(,), none gives plain Pi.
    const struct
    {
        const char *Name;
        int Tab;
        const char *Node;
        const char *Inserted;
    } cases[] = {
        {"a field", 0, "Amount", "1 + <Orders.\"Amount\">"},
        {"a variable", 1, "Tax", "1 + <Tax>"},
        {"a system variable", 1, "Page#", "1 + <Page#>"},
        {"a function with two parameters", 2, "FormatFloat(Fmt: String; Value: Extended): String", "1 + FormatFloat(,)"},
        {"a function without parameters", 2, "Pi: Extended", "1 + Pi"},
        {"a category inserts nothing", 2, "", "1 + "},
        {"a data set inserts nothing", 0, "Orders", "1 + "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = Expr(Form);
            form.show();
            ClickTab(form.DataTree(), c.Tab);
            QString node = QLatin1String(c.Node);
            // An empty Node stands for the mathematics category, whose caption comes from the
            // resources and so cannot be a literal in the table.
            if (node.isEmpty())
                node = GlobalResources().Get(QStringLiteral("ctMath"));
            // Searches only the tree of the tab just clicked, so the tab has to be switched first.
            EXPECT_TRUE(DoubleClickNode(form.DataTree()->ActiveTree(), node)) << c.Node;
            return Press(form.OkB);
        });
        // The queued script runs inside this call, which returns the edited text once OK has
        // closed the form.
        EXPECT_EQ(Designer->InsertExpression(QStringLiteral("1 + ")), QLatin1String(c.Inserted));
    }
}

TEST_F(ExprEditorTest, TheNextEditorOpensAtThePlaceAndTreePositionTheLastWasLeft)
{
    qvxtest::PlaceStore store(*Report);
    // Sixty extra variables make the tree longer than its view, so that there is a scroll position
    // to remember.
    for (int i = 0; i < 60; ++i)
        Report->Variables()->Add()->SetName(QStringLiteral("Var%1").arg(i));
    Open();
    const QRect place = qvxtest::MovedPlace(500, 420);
    int scrolled = -1;
    {
        // The block ends this script's life before the second one is created for the next dialog.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = Expr(Form);
            return qvxtest::MoveAndClose(form, place, [&] {
                ClickTab(form.DataTree(), 1);
                QScrollBar *bar = form.DataTree()->VariablesTree->verticalScrollBar();
                EXPECT_GT(bar->maximum(), 10);
                // Half way down is neither the top, where a new tree would start, nor the end. The
                // value is read back because the scroll bar may limit what it is given.
                bar->setValue(bar->maximum() / 2);
                scrolled = bar->value();
                // Closing with Cancel shows that the place is kept even when the expression is
                // dropped.
                return Press(form.CancelB);
            });
        });
        EXPECT_EQ(Designer->InsertExpression(QString()), QString());
    }
    std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
    // The default of 0 differs from the expected 500, so a missing entry fails the check.
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("Form5.TqvxExprEditorForm"), QStringLiteral("Width"), 0), 500);

    qvxtest::ScriptedDialogs again;
    QRect opened;
    int tab = -1;
    int position = -1;
    again.Form([&](QDialog &Form) {
        auto &form = Expr(Form);
        int result = 0;
        opened = qvxtest::OpenedPlace(form, [&] {
            // Tab and scroll position are read inside the callback, before OK closes the form.
            tab = form.DataTree()->GetActivePage();
            position = form.DataTree()->VariablesTree->verticalScrollBar()->value();
            return Press(form.OkB);
        }, result);
        // OpenedPlace returns the rectangle, so the button's result comes back through its last
        // argument and is passed on here.
        return result;
    });
    Designer->InsertExpression(QStringLiteral("x"));
    EXPECT_EQ(opened, place);
    EXPECT_EQ(tab, 1);
    // Compared with the value the first dialog really reached, not with a fixed number, as the
    // scroll range depends on fonts and style.
    EXPECT_EQ(position, scrolled);
}
