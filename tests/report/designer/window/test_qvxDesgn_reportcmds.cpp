// The report data dialog and the variables editor as the author reaches them through the
// designer's actions: what OK writes back, that Cancel writes nothing, and that OK is exactly one
// undo point.
#include "window/test_qvxDesgn_reportcmds_fixture.h"

#include "IniFiles.h"
#include "RenderHelper.h"
#include "ScriptedDialogs.h"
#include "editors/qvxEditReportData.h"
#include "editors/qvxEditStrings.h"
#include "editors/qvxEditVar.h"
#include "editors/test_qvxEditHelpers.h"
#include "qvxChm.h"
#include "trees/qvxDataTree.h"

#include <QAction>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The texts come in row order, also with OnlyChecked, so the result can be compared directly with
// an expected list. A partially checked row counts as unchecked here.
QStringList ListTexts(const QListWidget *List, bool OnlyChecked = false)
{
    QStringList texts;
    for (int i = 0; i < List->count(); ++i)
        if (!OnlyChecked || List->item(i)->checkState() == Qt::Checked)
            texts << List->item(i)->text();
    return texts;
}

// The tree as lines: one per node, indented by two blanks per level below the root.
QStringList TreeLines(const QTreeWidget *Tree)
{
    QStringList lines;
    // The walk calls itself, which a lambda held in auto cannot do by name; a std::function that
    // it captures by reference can. It stays local, so the captured references remain valid.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *Node, int Level) {
        // The indent comes from the level alone: the root has none, a category two blanks, a
        // variable four. "  Totals" in an expected list is therefore level 1, not the leading
        // blank of the stored name " Totals".
        lines << QString(Level * 2, QLatin1Char(' ')) + Node->text(0);
        for (int i = 0; i < Node->childCount(); ++i)
            walk(Node->child(i), Level + 1);
    };
    // An empty tree gives an empty list. The walk starts at the first top-level item, the root
    // under which the categories hang.
    if (Tree->topLevelItemCount() > 0)
        walk(Tree->topLevelItem(0), 0);
    return lines;
}

// Searches column 0 at every level, since variables sit two levels below the root. Gives the first
// match in case of equal texts and nullptr for none, so a caller that goes on to use the node has
// to be sure that the name is there.
QTreeWidgetItem *FindNode(const QTreeWidget *Tree, const QString &Text)
{
    const QList<QTreeWidgetItem *> found = Tree->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// The names as they are stored: a category begins with a blank, and the variables after it, up to
// the next such name, belong to it. The flat list thus also shows which category holds a variable.
QStringList VariableNames(const TqvxVariables *List)
{
    QStringList names;
    for (int i = 0; i < List->Count(); ++i)
        names << List->Items(i)->Name();
    return names;
}

} // namespace

// The cases run on one report and build on each other: the list starts as Items, the OK case makes
// it all three, Cancel must keep those three, and the last case empties it. Reordering the cases
// changes what each one expects.
TEST_F(ReportCommandsTest, ReportDataOffersTheEnabledDataSetsAndWritesTheCheckedOnes)
{
    TqvxReport other(nullptr);
    // Owners differ on purpose of the test data: Orders belongs to the report, Foreign to another
    // report, and the other two to nobody. The dialog must offer the first and the ownerless ones.
    TqvxUserDataSet *orders = AddDataSet(Report.get(), QStringLiteral("Orders"));
    TqvxUserDataSet *customers = AddDataSet(nullptr, QStringLiteral("customers"));
    TqvxUserDataSet *foreign = AddDataSet(&other, QStringLiteral("Foreign"));
    TqvxUserDataSet *items = AddDataSet(nullptr, QStringLiteral("Items"));
    // Without an owner component nobody else frees these two, so the test holds them.
    std::unique_ptr<TqvxUserDataSet> ownedCustomers(customers), ownedItems(items);
    // The order of adding is not the sorted one, so the sorting shows. A comparison by character
    // code would put "customers" last, after "Items" and "Orders", because small letters follow
    // capitals there.
    for (TqvxDataSet *ds : std::vector<TqvxDataSet *>{orders, customers, foreign, items})
        Report->EnabledDataSets()->Add(ds);
    Report->DataSets()->Add(items);
    Open();

    struct Case
    {
        const char *Name;
        QStringList Check;  // the entries checked when the dialog closes
        bool Ok;
        QStringList Expected;
    };
    const Case cases[] = {
        {"OK writes the checked entries in list order", {"Orders", "Items", "customers"}, true, {"customers", "Items", "Orders"}},
        {"Cancel keeps the report's list", {"Orders"}, false, {"customers", "Items", "Orders"}},
        {"unchecking everything leaves no data set", {}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = UndoCount();
        QStringList shown, checkedAtShow;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(2800));
            // An ASSERT cannot stand in this lambda, because it returns without a value and the
            // lambda has to give an int. Hence the EXPECT followed by a return of its own.
            auto *list = Form.findChild<QListWidget *>(QStringLiteral("DatasetsLB"));
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(QDialog::Rejected);
            // Both lists are read before the loop below changes the check marks; afterwards they
            // would show the case's choice and not the state in which the dialog opened.
            shown = ListTexts(list);
            checkedAtShow = ListTexts(list, true);
            // Every row is set, checked or not, so the outcome does not depend on what the
            // previous case left checked. The first case names its entries in another order than
            // the rows, yet the rows' order is what must be written.
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(c.Check.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
            return int(c.Ok ? QDialog::Accepted : QDialog::Rejected);
        });
        // Taken before the command runs, because OK replaces the report's list.
        QStringList before_list;
        for (int i = 0; i < Report->DataSets()->Count(); ++i)
            before_list << Report->DataSets()->GetItem(i)->DataSet()->UserName();
        Designer->Action(QStringLiteral("ReportDataCmd"))->trigger();

        // Sorted by user name without regard to case; another report's data set is not offered.
        EXPECT_EQ(shown, (QStringList{"customers", "Items", "Orders"}));
        // Comparable as it stands because the report's list is in sorted order each time the
        // dialog opens: first Items alone, then the three names as the first case wrote them.
        EXPECT_EQ(checkedAtShow, before_list);
        QStringList after;
        for (int i = 0; i < Report->DataSets()->Count(); ++i)
            after << Report->DataSets()->GetItem(i)->DataSet()->UserName();
        EXPECT_EQ(after, c.Expected);
        // Emptying the list is a change like the others and also makes one undo point.
        EXPECT_EQ(UndoCount(), before + (c.Ok ? 1 : 0));
    }
    // The report lives on in the fixture after this body ends, while the data sets held here and
    // the other report go away. Both lists let go of them while they still exist.
    Report->EnabledDataSets()->Clear();
    Report->DataSets()->Clear();
}

// The dialog is closed as rejected, so the size has to be kept on Cancel too.
TEST_F(ReportCommandsTest, ReportDataReopensWithTheSizeItWasClosedWith)
{
    Open();
    QSize closedWith;
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            Form.resize(431, 287);
            // Read back rather than taken as 431 x 287, since a layout's minimum size may alter
            // what resize asks for.
            closedWith = Form.size();
            return int(QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("ReportDataCmd"))->trigger();
    }
    // A second form, made after the first has closed, must already have the size when its
    // constructor returns; it is neither shown nor executed here.
    TqvxReportDataForm again;
    EXPECT_EQ(again.size(), closedWith);
}

// Gives the tests two categories, Totals with Net and Tax, and Labels with Title. The order is
// part of the data: a variable belongs to the category before it, and tests address entries by
// index, such as 1 for Net.
class VariablesEditorTest : public ReportCommandsTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it creates the report that the variables are added to.
        ReportCommandsTest::SetUp();
        AddVariables({{" Totals", ""}, {"Net", "[Sum]"}, {"Tax", "[Net] * 0.2"}, {" Labels", ""}, {"Title", "'Invoice'"}});
    }
};

TEST_F(VariablesEditorTest, TheTreeShowsCategoriesWithTheirVariables)
{
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    // With variables present the root carries the vaVar caption; an empty list shows vaNoVar
    // instead.
    EXPECT_EQ(TreeLines(form.VarTree), (QStringList{GlobalResources().Get(QStringLiteral("vaVar")), "  Totals", "    Net",
                                                    "    Tax", "  Labels", "    Title"}));
    form.VarTree->setCurrentItem(FindNode(form.VarTree, QStringLiteral("Tax")));
    EXPECT_EQ(form.ExprMemo->toPlainText(), QStringLiteral("[Net] * 0.2"));
    EXPECT_TRUE(form.EditB->isEnabled());
    // A category has no expression, so selecting it must clear the memo and not leave Tax's text
    // standing there.
    form.VarTree->setCurrentItem(FindNode(form.VarTree, QStringLiteral("Totals")));
    EXPECT_TRUE(form.ExprMemo->toPlainText().isEmpty());
}

// Follows an empty list through its first entries: what a variable needs before it can exist, and
// how the Insert key chooses between a category and a variable.
TEST_F(VariablesEditorTest, AnEmptyListShowsOnlyTheRootAndInsertMakesACategory)
{
    Report->Variables()->Clear();
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    EXPECT_EQ(TreeLines(form.VarTree), QStringList{GlobalResources().Get(QStringLiteral("vaNoVar"))});
    form.NewVariable();
    EXPECT_EQ(form.Variables()->Count(), 0) << "no variable without a category";
    // The same key twice with different results: with no category there the first press makes one,
    // and the second then puts a variable into it.
    QTest::keyClick(form.VarTree, Qt::Key_Insert);
    QTest::keyClick(form.VarTree, Qt::Key_Insert);
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" 新类别1", "新变量1"}));
    // From the root a further category goes to the end of the list, behind the variable, and its
    // number moves on to 2. The root's caption has changed as well, since the list is no longer
    // empty.
    form.SelectRoot();
    form.NewCategory();
    EXPECT_EQ(TreeLines(form.VarTree), (QStringList{GlobalResources().Get(QStringLiteral("vaVar")), "  新类别1",
                                                    "    新变量1", "  新类别2"}));
}

// A new variable goes to the end of its category, whether the category itself or one of its
// variables is selected. With the root selected it goes to the last category, here Labels.
TEST_F(VariablesEditorTest, NewVariablesGoIntoTheTargetCategory)
{
    struct Case
    {
        const char *Selected;  // nullptr: the root
        QStringList Expected;
        const char *Parent;    // the node the new variable shows under
    };
    const Case cases[] = {
        {"Totals", {" Totals", "Net", "Tax", "新变量1", " Labels", "Title"}, "Totals"},
        {"Net", {" Totals", "Net", "Tax", "新变量1", " Labels", "Title"}, "Totals"},
        {nullptr, {" Totals", "Net", "Tax", " Labels", "Title", "新变量1"}, "Labels"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Selected ? c.Selected : "root");
        // Every case gets its own form. The form edits a copy and is never confirmed, so the
        // report still has its five entries for the next case.
        TqvxVarEditorForm form(Report.get());
        form.BuildTree();
        if (c.Selected)
            form.VarTree->setCurrentItem(FindNode(form.VarTree, QLatin1String(c.Selected)));
        form.NewVariable();
        EXPECT_EQ(VariableNames(form.Variables()), c.Expected);
        QTreeWidgetItem *node = FindNode(form.VarTree, QStringLiteral("新变量1"));
        // The checks below use the node's parent, so a missing node has to end the test here.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent()->text(0), QLatin1String(c.Parent));
        EXPECT_EQ(form.VarTree->currentItem(), node);
    }
}

// Names are compared without regard to case: "tax" collides with Tax. A refused name is taken back
// in the tree as well as in the list, and a free one goes through for a variable and for a
// category.
TEST_F(VariablesEditorTest, RenamingToATakenNameIsRefused)
{
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    QTreeWidgetItem *net = FindNode(form.VarTree, QStringLiteral("Net"));
    form.VarTree->setCurrentItem(net);
    {
        // Confined to the refused rename, the one step that is expected to ask for an answer. The
        // renames further down have no message scripted.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        // Changing an item's text raises the tree's itemChanged signal, as a finished edit in the
        // row does, so the rename is tried without opening an editor.
        net->setText(0, QStringLiteral("tax"));
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().front().Message.Text, GlobalResources().Get(QStringLiteral("vaDupName")));
    }
    EXPECT_EQ(net->text(0), QStringLiteral("Net"));
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Totals", "Net", "Tax", " Labels", "Title"}));

    net->setText(0, QStringLiteral("Gross"));
    form.VarTree->setCurrentItem(FindNode(form.VarTree, QStringLiteral("Labels")));
    // The category is typed without its leading blank; the stored name must get it back, as "
    // Captions", or the entry would turn into a variable.
    FindNode(form.VarTree, QStringLiteral("Labels"))->setText(0, QStringLiteral("Captions"));
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Totals", "Gross", "Tax", " Captions", "Title"}));
}

TEST_F(VariablesEditorTest, InheritedVariablesCanBeNeitherRenamedNorDeleted)
{
    // Index 1 is Net. The flag is set on the report before the form is made, because the form
    // takes over the report's variables and works on its own list.
    Report->Variables()->Items(1)->IsInherited = true;
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    QTreeWidgetItem *net = FindNode(form.VarTree, QStringLiteral("Net"));
    form.VarTree->setCurrentItem(net);
    EXPECT_FALSE(form.EditB->isEnabled());
    EXPECT_FALSE(form.DeleteB->isEnabled());
    // Goes past the disabled edit button straight to the node, so the refusal has to come from the
    // handling of the changed text and not from the button's state.
    net->setText(0, QStringLiteral("Gross"));
    EXPECT_EQ(net->text(0), QStringLiteral("Net"));
    EXPECT_EQ(form.Variables()->Items(1)->Name(), QStringLiteral("Net"));
}

// The Delete key asks nothing of the buttons: it must not take what the disabled Delete button
// keeps, neither an inherited variable nor an inherited category with its variables.
TEST_F(VariablesEditorTest, TheDeleteKeyKeepsInheritedItems)
{
    // The category Totals with Net and Tax comes from the parent template.
    for (int i = 0; i < 3; ++i)
        Report->Variables()->Items(i)->IsInherited = true;
    // The window opens after the variables are marked, so the editor started from it sees the
    // inherited state.
    Open();
    for (const char *name : {"Totals", "Net"}) {
        SCOPED_TRACE(name);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *tree = Form.findChild<QTreeWidget *>(QStringLiteral("VarTree"));
            EXPECT_NE(tree, nullptr);
            if (!tree)
                return int(QDialog::Rejected);
            tree->setCurrentItem(FindNode(tree, QLatin1String(name)));
            EXPECT_FALSE(Form.findChild<QAction *>(QStringLiteral("DeleteB"))->isEnabled());
            QTest::keyClick(tree, Qt::Key_Delete);
            // Six lines are the root and the five entries, which means that the key removed
            // nothing.
            EXPECT_EQ(TreeLines(tree).size(), 6);
            // Closed with OK on purpose: an entry wrongly deleted in the editor would then be
            // missing in the report too, and the check after the command would show it.
            return int(QDialog::Accepted);
        });
        Designer->Action(QStringLiteral("VariablesCmd"))->trigger();
        EXPECT_EQ(VariableNames(Report->Variables()), (QStringList{" Totals", "Net", "Tax", " Labels", "Title"}));
    }
}

// A category goes with the variables up to the next category, so Totals takes Net and Tax. The
// reverse does not hold: deleting Title, the last variable of Labels, leaves the empty category in
// place.
TEST_F(VariablesEditorTest, DeletingACategoryTakesItsVariables)
{
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    form.VarTree->setCurrentItem(FindNode(form.VarTree, QStringLiteral("Totals")));
    QTest::keyClick(form.VarTree, Qt::Key_Delete);
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Labels", "Title"}));
    form.VarTree->setCurrentItem(FindNode(form.VarTree, QStringLiteral("Title")));
    form.DeleteSelected();
    EXPECT_EQ(VariableNames(form.Variables()), QStringList{" Labels"});
    EXPECT_EQ(TreeLines(form.VarTree), (QStringList{GlobalResources().Get(QStringLiteral("vaVar")), "  Labels"}));
}

TEST_F(VariablesEditorTest, TheListEditedAsTextKeepsTheValuesOfTheNamesItHad)
{
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    // The text form turns the stored marking round: categories stand at the margin and variables
    // get one blank, so " Totals" becomes "Totals" and "Net" becomes " Net".
    EXPECT_EQ(form.ListLines(), (QStringList{"Totals", " Net", " Tax", "Labels", " Title"}));
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &Editor) {
        auto *memo = Editor.findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
        EXPECT_NE(memo, nullptr);
        if (!memo)
            return int(QDialog::Rejected);
        // Tax goes, X comes under Totals, an empty line is no item.
        memo->setPlainText(QStringLiteral("Totals\n Net\n X\n\nLabels\n Title"));
        return int(QDialog::Accepted);
    });
    form.EditListB->trigger();
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Totals", "Net", "X", " Labels", "Title"}));
    // Values are carried over by name, since the text holds names alone. Net was there before and
    // keeps its expression, while X is new and starts empty.
    EXPECT_EQ(VarToStr(form.Variables()->GetVariable(QStringLiteral("Net"))), QStringLiteral("[Sum]"));
    EXPECT_EQ(VarToStr(form.Variables()->GetVariable(QStringLiteral("X"))), QString());
    // The tree is rebuilt from the new list, after which the root is selected.
    EXPECT_EQ(form.VarTree->currentItem(), form.VarTree->topLevelItem(0));
    EXPECT_EQ(TreeLines(form.VarTree).size(), 6);
}

// The string-list editor of the inspector's lists: its own Cancel and OK pictures, F1 for its
// help, Ctrl+Enter for OK.
TEST_F(VariablesEditorTest, TheListAsTextOpensTheStringListEditor)
{
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    // The viewer's lambda captures nothing, so the counter needs static storage to be reached from
    // it. A static keeps its value between runs of the body, hence the reset on the next line.
    static int helpCalls;
    helpCalls = 0;
    // The help viewer is global to the program. The one in place is remembered and put back once
    // the editor has closed, so later tests do not count calls here.
    const TqvxHelpViewer viewer = HelpViewer();
    SetHelpViewer([](QWidget *, const QString &, const QString &) {
        ++helpCalls;
        return true;
    });
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&form](QDialog &Dialog) {
        auto *editor = dynamic_cast<TqvxStringsEditorForm *>(&Dialog);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->Lines(), form.ListLines());
        const struct
        {
            QToolButton *Button;
            QAction *Same;
        } buttons[] = {{editor->CancelB, form.CancelB}, {editor->OkB, form.OkB}};
        for (const auto &b : buttons)
            EXPECT_TRUE(qvxtest::ContainsPicture(b.Button->grab().toImage(), b.Same->icon().pixmap(16, 16).toImage()))
                << b.Button->objectName().toStdString();
        QTest::keyClick(editor->Memo, Qt::Key_F1);
        EXPECT_EQ(helpCalls, 1);
        editor->Memo->setPlainText(QStringLiteral("Totals\n Net"));
        // -1 is neither Accepted nor Rejected. A result of Accepted afterwards can then come from
        // nothing but Ctrl+Enter, and it is what the script hands back.
        editor->setResult(-1);
        QTest::keyClick(editor->Memo, Qt::Key_Return, Qt::ControlModifier);
        return editor->result();
    });
    form.EditListB->trigger();
    SetHelpViewer(viewer);
    // Tax, Labels and Title are gone, which shows that the shortened text was taken over and the
    // editor really closed with OK.
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Totals", "Net"}));
}

// The tree shows the data tree's pictures for the same things: the folder for the root and the
// categories, the variable's own mark for each variable.
TEST_F(VariablesEditorTest, TheTreeShowsTheDataTreesPicturesOfCategoriesAndVariables)
{
    TqvxVarEditorForm form(Report.get());
    // Shown and exposed before the tree is built, because the rows are compared as they are
    // painted and need a laid-out viewport.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.BuildTree();
    QTreeWidget *data = form.DataTree()->VariablesTree;
    ASSERT_GT(data->topLevelItemCount(), 0);
    const auto picture = [](const QTreeWidgetItem *Node) { return Node->icon(0).pixmap(16, 16).toImage(); };
    // Two null images would compare as equal, so the data tree's picture is first shown to exist.
    // The loop below does the same for each name.
    ASSERT_FALSE(picture(data->topLevelItem(0)).isNull());
    EXPECT_EQ(picture(form.VarTree->topLevelItem(0)), picture(data->topLevelItem(0))) << "the root";
    for (const char *name : {"Totals", "Labels", "Net", "Title"}) {
        SCOPED_TRACE(name);
        QTreeWidgetItem *node = FindNode(form.VarTree, QLatin1String(name));
        QTreeWidgetItem *same = FindNode(data, QLatin1String(name));
        ASSERT_NE(node, nullptr);
        ASSERT_NE(same, nullptr);
        ASSERT_FALSE(picture(same).isNull());
        // Grabs the painted row, not the item's icon, so the check covers what the author sees.
        // The picture has to turn up somewhere inside that row.
        const QImage row = form.VarTree->viewport()->grab(form.VarTree->visualItemRect(node)).toImage();
        EXPECT_TRUE(qvxtest::ContainsPicture(row, picture(same)));
    }
}

// A report with a parent may not have its list replaced as a whole, neither from a file nor as
// text. The buttons are disabled, and the methods behind them refuse as well.
TEST_F(VariablesEditorTest, AnInheritedReportCannotLoadOrEditTheList)
{
    Report->SetParentReport(QStringLiteral("base.qv3"));
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    EXPECT_TRUE(form.IsInheritedReport());
    EXPECT_FALSE(form.LoadB->isEnabled());
    EXPECT_FALSE(form.EditListB->isEnabled());
    // Called directly, past the disabled buttons and with no dialog scripted; the five names must
    // survive both calls.
    form.EditList();
    form.LoadFromFile();
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Totals", "Net", "Tax", " Labels", "Title"}));
}

// The positions are read from the settings before the form shows and written when it closes, here
// on Cancel, so they do not depend on OK.
TEST_F(VariablesEditorTest, TheSplittersComeBackWhereTheyWereLeft)
{
    const QString section = QStringLiteral("Form5.TqvxVarEditorForm");
    {
        std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
        ini->WriteInteger(section, QStringLiteral("Split1Pos"), 90);
        ini->WriteInteger(section, QStringLiteral("Split2Pos"), 150);
        // Written out at once, since the form reads the settings through an object of its own.
        ini->UpdateFile();
    }
    TqvxVarEditorForm form(Report.get());
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        // The form has to be shown so that the splitters are laid out before their sizes are read.
        // The stored number is the size of the second pane, which is value(1).
        Form.show();
        EXPECT_EQ(form.Splitter1->sizes().value(1), 90);
        EXPECT_EQ(form.Splitter2->sizes().value(1), 150);
        // The author drags both: the memo to 120 pixels, the data tree panel to 180.
        for (auto [splitter, second] : {std::pair{form.Splitter1, 120}, std::pair{form.Splitter2, 180}}) {
            const QList<int> sizes = splitter->sizes();
            // The sum of both panes stays the same and the first one gives or takes the
            // difference. Panes of 300 and 90 pixels, for example, become 270 and 120.
            splitter->setSizes({sizes.value(0) + sizes.value(1) - second, second});
        }
        Form.hide();
        return int(QDialog::Rejected);
    });
    form.Execute();
    std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
    EXPECT_EQ(ini->ReadInteger(section, QStringLiteral("Split1Pos"), 0), 120);
    EXPECT_EQ(ini->ReadInteger(section, QStringLiteral("Split2Pos"), 0), 180);
    // The default passed is false, so a true here must have been stored.
    EXPECT_TRUE(ini->ReadBool(section, QStringLiteral("Visible"), false));
}

// Cancel runs first, because it has to leave the data untouched for the OK pass, whose
// expectations start from the same five variables.
TEST_F(VariablesEditorTest, OkStoresTheTypedValueAndCancelWritesNothing)
{
    Open();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const int before = UndoCount();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *tree = Form.findChild<QTreeWidget *>(QStringLiteral("VarTree"));
            auto *memo = Form.findChild<QPlainTextEdit *>(QStringLiteral("ExprMemo"));
            EXPECT_TRUE(tree && memo);
            if (!tree || !memo)
                return int(QDialog::Rejected);
            tree->setCurrentItem(FindNode(tree, QStringLiteral("Title")));
            // Typed, and confirmed without leaving the node.
            memo->selectAll();
            QTest::keyClicks(memo, QStringLiteral("'Credit note'"));
            // Triggered while Title's text is still just typed in the memo. The command moves the
            // selection to a new node, so the typed value has to be stored on the way.
            Form.findChild<QAction *>(QStringLiteral("NewCategoryB"))->trigger();
            tree->setCurrentItem(FindNode(tree, QStringLiteral("Net")));
            // Appends to the expression that is there, giving "[Sum] + 1". The dialog then closes
            // with Net still selected, so closing with OK has to store the memo once more.
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, QStringLiteral(" + 1"));
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("VariablesCmd"))->trigger();
        TqvxVariables *vars = Report->Variables();
        if (ok) {
            EXPECT_EQ(VariableNames(vars), (QStringList{" Totals", "Net", "Tax", " Labels", "Title", " 新类别1"}));
            EXPECT_EQ(VarToStr(vars->GetVariable(QStringLiteral("Title"))), QStringLiteral("'Credit note'"));
            EXPECT_EQ(VarToStr(vars->GetVariable(QStringLiteral("Net"))), QStringLiteral("[Sum] + 1"));
        } else {
            EXPECT_EQ(VariableNames(vars), (QStringList{" Totals", "Net", "Tax", " Labels", "Title"}));
            EXPECT_EQ(VarToStr(vars->GetVariable(QStringLiteral("Title"))), QStringLiteral("'Invoice'"));
        }
        // Two changed values and a new category make a single undo point together.
        EXPECT_EQ(UndoCount(), before + (ok ? 1 : 0));
    }
}

TEST_F(VariablesEditorTest, AVariablesFileRoundTripsThroughTheEditor)
{
    const QString path = QDir::temp().filePath(QStringLiteral("qvx_vareditor_test.qd3"));
    {
        TqvxVarEditorForm form(Report.get());
        form.BuildTree();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(path);
        form.SaveToFile();
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().front().FileDialog.DefaultExt, QStringLiteral("qd3"));
    }
    // With the report emptied, the second form starts without variables, so whatever it shows
    // later must come from the file.
    Report->Variables()->Clear();
    TqvxVarEditorForm form(Report.get());
    form.BuildTree();
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({path});
        form.LoadFromFile();
    }
    // The form holds the loaded list by now, so the file can go before the checks.
    QFile::remove(path);
    EXPECT_EQ(VariableNames(form.Variables()), (QStringList{" Totals", "Net", "Tax", " Labels", "Title"}));
    EXPECT_EQ(TreeLines(form.VarTree).size(), 6);
    EXPECT_TRUE(form.LoadB->isEnabled());
}

// Deleting a variable whose name is being typed deletes that variable and nothing else: the
// typed name goes with it, no other node takes it, and no message comes.
TEST_F(VariablesEditorTest, DeleteWhileRenaming)
{
    Open();
    const struct
    {
        const char *Name;
        const char *Typed;
    } cases[] = {{"the name as it was", nullptr}, {"a new name typed", "Gross"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The variables are set up anew in every pass, since the OK of the previous one removed
        // Net from the report.
        Report->Variables()->Clear();
        AddVariables({{" Totals", ""}, {"Net", "[Sum]"}, {"Tax", "[Net] * 0.2"}, {" Labels", ""}, {"Title", "'Invoice'"}});
        QStringList shownAfter;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = dynamic_cast<TqvxVarEditorForm &>(Form);
            form.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            QTreeWidget *tree = form.VarTree;
            tree->setCurrentItem(FindNode(tree, QStringLiteral("Net")));
            tree->setFocus();
            // F2 opens the tree's own line edit in the row, which is then found as a child of the
            // tree. With nullptr in Typed it stays open with the name unchanged.
            QTest::keyClick(tree, Qt::Key_F2);
            auto *edit = tree->findChild<QLineEdit *>();
            EXPECT_NE(edit, nullptr) << "the name is being edited";
            if (edit && c.Typed) {
                edit->selectAll();
                QTest::keyClicks(edit, QLatin1String(c.Typed));
            }
            auto *bar = form.findChild<QToolBar *>(QStringLiteral("ToolBar"));
            // A real click on the tool button, and not a trigger of the action, so the mouse press
            // reaches the window while the row editor is still open.
            QTest::mouseClick(bar->widgetForAction(form.DeleteB), Qt::LeftButton);
            // Lets whatever the click has queued take place before the tree is read.
            QCoreApplication::processEvents();
            shownAfter = TreeLines(tree);
            return int(QDialog::Accepted);
        });
        Designer->Action(QStringLiteral("VariablesCmd"))->trigger();
        // The single call is the editor itself.
        EXPECT_EQ(dialogs.Calls().size(), 1u) << "no message besides the editor";
        EXPECT_EQ(shownAfter, (QStringList{GlobalResources().Get(QStringLiteral("vaVar")), "  Totals", "    Tax", "  Labels",
                                           "    Title"}));
        EXPECT_EQ(VariableNames(Report->Variables()), (QStringList{" Totals", "Tax", " Labels", "Title"}));
        EXPECT_EQ(VarToStr(Report->Variables()->GetVariable(QStringLiteral("Tax"))), QStringLiteral("[Net] * 0.2"));
    }
}

// A variables file that cannot be read leaves the list as it was: the error is shown, the tree
// still holds every variable, and OK keeps them in the template.
TEST_F(VariablesEditorTest, FailedLoadKeepsTheList)
{
    const qvxtest::FileWith broken("broken.qd3", "this is no variables file <");
    Open();
    const QStringList before = VariableNames(Report->Variables());
    QStringList shownAfter;
    // The helper shows the editor, loads the broken file, answers the error and confirms with OK,
    // so the report has been written from the editor's list by the time it returns.
    const QList<TUICall> calls = LoadUnreadable("VariablesCmd", broken.Path(), "VarTree", shownAfter);
    // In the order asked: the editor, the file dialog, then the error message at index 2.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(2).Kind, TUICallKind::Message);
    // The helper collects the bare node texts, so there is no indent here as there is with
    // TreeLines.
    EXPECT_EQ(shownAfter, (QStringList{GlobalResources().Get(QStringLiteral("vaVar")), "Totals", "Net", "Tax", "Labels", "Title"}));
    EXPECT_EQ(VariableNames(Report->Variables()), before);
    EXPECT_EQ(VarToStr(Report->Variables()->GetVariable(QStringLiteral("Net"))), QStringLiteral("[Sum]"));
}
