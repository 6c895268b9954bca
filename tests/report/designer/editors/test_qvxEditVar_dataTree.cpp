// The variables editor's right half: the data tree beside the variables, whose items go into the
// selected variable's value by double-click or by a drop on the value box; the tree's position
// and the dialog's place are kept for the next variables editor of the run.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "editors/test_qvxEditHelpers.h"

#include "IniFiles.h"
#include "ScriptedDialogs.h"
#include "Variant.h"
#include "qvxClass_datasets.h"
#include "qvxVariables.h"
#include "editors/qvxEditVar.h"
#include "trees/qvxDataTree.h"

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The tests drive the variables editor with simulated mouse and keyboard input and then compare
// the variable's value or the window's layout. Two of them open it through the VariablesCmd
// action, with a scripted callback working inside the dialog and returning its result; the drag
// test builds the form itself so it can run the event loop. The fixture supplies a variable Net
// with the value 1, so the expected texts start with 1.
class VarEditorDataTreeTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        qvxtest::AddOrders(*Report);
        Report->Variables()->Add()->SetName(QStringLiteral(" Totals"));
        Report->Variables()->AddVariable(QStringLiteral("Totals"), QStringLiteral("Net"), Variant(QStringLiteral("1")));
    }

    static TqvxVarEditorForm &Vars(QDialog &Form) { return qvxtest::FormAs<TqvxVarEditorForm>(Form); }
    static int Trigger(QDialog &Form, QAction *Action)
    {
        Action->trigger();
        return Form.result();
    }
    // The search is recursive because variables and fields sit below headings. With duplicate
    // captions the first match counts, and callers must check for null before they ask for a
    // position.
    static QTreeWidgetItem *Node(QTreeWidget *Tree, const QString &Caption)
    {
        const QList<QTreeWidgetItem *> found = Tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Scrolling comes first: visualItemRect answers in viewport coordinates, and a row outside the
    // visible part would give a point that no click can reach. Send the events to the tree's
    // viewport, not to the tree.
    static QPoint Centre(QTreeWidget *Tree, QTreeWidgetItem *Item)
    {
        Tree->scrollToItem(Item);
        return Tree->visualItemRect(Item).center();
    }
};

} // namespace

TEST_F(VarEditorDataTreeTest, TheRightPanelHoldsTheDataTreeAndADoubleClickInsertsAtTheCaret)
{
    Open();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        auto &form = Vars(Form);
        form.show();
        TqvxDataTreeForm *tree = form.DataTree();
        EXPECT_TRUE(form.Panel->isAncestorOf(tree));
        EXPECT_TRUE(tree->isVisible());
        EXPECT_GE(tree->width(), 100) << "the panel right of the variables is not empty";
        // Pick the variable, put the caret after "1 + " and double-click the field.
        QTreeWidgetItem *net = Node(form.VarTree, QStringLiteral("Net"));
        // An ASSERT cannot be used in a lambda that returns a value. The miss is recorded with
        // EXPECT, and the dialog is then cancelled so that the action which opened it can return.
        EXPECT_NE(net, nullptr);
        if (!net)
            return Trigger(Form, form.CancelB);
        QTest::mouseClick(form.VarTree->viewport(), Qt::LeftButton, {}, Centre(form.VarTree, net));
        EXPECT_EQ(form.ExprMemo->toPlainText(), QStringLiteral("1"));
        // The value is 1, so typing at the end gives "1 + " with the caret behind it. The
        // double-click must insert there, which yields 1 + <Orders."Amount">.
        form.ExprMemo->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.ExprMemo, QStringLiteral(" + "));
        QTreeWidgetItem *amount = Node(tree->DataTree, QStringLiteral("Amount"));
        EXPECT_NE(amount, nullptr);
        if (amount) {
            const QPoint at = Centre(tree->DataTree, amount);
            QTest::mouseClick(tree->DataTree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree->DataTree->viewport(), Qt::LeftButton, {}, at);
        }
        // A heading inserts nothing.
        QTest::mouseDClick(tree->DataTree->viewport(), Qt::LeftButton, {},
                           Centre(tree->DataTree, tree->DataTree->topLevelItem(0)));
        return Trigger(Form, form.OkB);
    });
    Designer->Action(QStringLiteral("VariablesCmd"))->trigger();
    const int index = Report->Variables()->IndexOf(QStringLiteral("Net"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(VarToStr(Report->Variables()->Items(index)->Value()), QStringLiteral("1 + <Orders.\"Amount\">"));
}

TEST_F(VarEditorDataTreeTest, ADraggedDataTreeItemDropsIntoTheValue)
{
    TqvxVarEditorForm form(Report.get());
    form.resize(532, 548);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTreeWidgetItem *net = Node(form.VarTree, QStringLiteral("Net"));
    ASSERT_NE(net, nullptr);
    form.VarTree->setCurrentItem(net);
    form.ExprMemo->moveCursor(QTextCursor::End);
    TqvxDataTreeForm *tree = form.DataTree();
    tree->ShowTab(1);
    QTreeWidgetItem *page = Node(tree->VariablesTree, QStringLiteral("Page#"));
    ASSERT_NE(page, nullptr);
    tree->VariablesTree->setCurrentItem(page);
    EXPECT_TRUE(form.AcceptsDrop(tree->VariablesTree));
    EXPECT_FALSE(form.AcceptsDrop(form.VarTree)) << "the variables' own tree is no source";

    // The drag as the platform runs it: press on the item, move past the drag distance, and,
    // while the drag's loop runs, move over the value box and release there.
    QWidget *source = tree->VariablesTree->viewport();
    QWidget *target = form.ExprMemo->viewport();
    const QPoint start = Centre(tree->VariablesTree, page);
    bool released = false;
    // The timer is armed before the press because the drag runs its own event loop inside one of
    // the moves below, and the test's next lines wait until it ends. The callback fires within
    // that loop. With the form as its context, it is dropped if the form goes first.
    QTimer::singleShot(50, &form, [&] {
        const QPoint over = target->rect().center();
        QTest::mouseMove(target, over);
        QTest::mouseMove(target, over + QPoint(1, 0));
        QTest::mouseRelease(target, Qt::LeftButton, {}, over + QPoint(1, 0));
        released = true;
    });
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    // Both moves lie beyond the drag threshold: with a distance of 10 they end 15 and 20 pixels
    // right of the press.
    QTest::mouseMove(source, start + QPoint(QApplication::startDragDistance() + 5, 0));
    QTest::mouseMove(source, start + QPoint(QApplication::startDragDistance() + 10, 4));
    // The release and the changed text are awaited separately, since the drop may reach the value
    // box after the callback has set the flag.
    QTRY_VERIFY_WITH_TIMEOUT(released, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(form.ExprMemo->toPlainText(), QStringLiteral("1<Page#>"), 2000);
    form.reject();
}

TEST_F(VarEditorDataTreeTest, TheNextEditorOpensAtThePlaceSplitsAndTreePositionLeft)
{
    qvxtest::PlaceStore store(*Report);
    // Sixty more variables make the tree taller than its view, so there is a scroll position to
    // remember.
    for (int i = 0; i < 60; ++i)
        Report->Variables()->AddVariable(QStringLiteral("Totals"), QStringLiteral("V%1").arg(i), Variant(QString()));
    Open();
    const QRect place = qvxtest::MovedPlace(610, 500);
    int scrolled = -1;
    int panelWidth = -1;
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = Vars(Form);
            return qvxtest::MoveAndClose(form, place, [&] {
                QCoreApplication::sendPostedEvents();
                form.Splitter2->setSizes({300, 300});
                // The splitter fits the requested sizes to its real width, so the width it settled
                // on is read back instead of assuming 300.
                panelWidth = form.Splitter2->sizes().value(1);
                form.DataTree()->ShowTab(1);
                QCoreApplication::sendPostedEvents();
                QScrollBar *bar = form.DataTree()->VariablesTree->verticalScrollBar();
                // A maximum of at least 11 makes the halved position at least 5, which differs
                // from the 0 of an unscrolled tree.
                EXPECT_GT(bar->maximum(), 10);
                bar->setValue(bar->maximum() / 2);
                scrolled = bar->value();
                // The dialog is cancelled, so the place and the tree's position must be kept
                // without OK.
                return Trigger(Form, form.CancelB);
            });
        });
        Designer->Action(QStringLiteral("VariablesCmd"))->trigger();
    }
    qvxtest::ScriptedDialogs again;
    QRect opened;
    // No tab has the number -1, so the check for tab 1 also fails if the second dialog's callback
    // never ran.
    int tab = -1;
    int position = -1;
    int width = -1;
    again.Form([&](QDialog &Form) {
        auto &form = Vars(Form);
        int result = 0;
        opened = qvxtest::OpenedPlace(form, [&] {
            tab = form.DataTree()->GetActivePage();
            position = form.DataTree()->VariablesTree->verticalScrollBar()->value();
            width = form.Splitter2->sizes().value(1);
            return Trigger(Form, form.CancelB);
        }, result);
        return result;
    });
    Designer->Action(QStringLiteral("VariablesCmd"))->trigger();
    EXPECT_EQ(opened, place);
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(position, scrolled);
    EXPECT_EQ(width, panelWidth);
}
