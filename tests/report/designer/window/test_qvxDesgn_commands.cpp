// Commands reached through the object pop-up and the window's keys, and the designing of a
// real dialog page in its own form.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "qvxClass_dialogpage.h"
#include "qvxChm.h"
#include "qvxDialogForm.h"
#include "inspector/qvxInsp.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <functional>

// Drives the designer window through its pop-up actions, named commands, key handler and sent
// events, then checks the selection, the shown page, the undo count and the report's objects. A
// test usually adds its components to the fixture's report first and then calls Open(), which
// builds the designer and loads Page1. Pop-up tests call Select() and then PagePopupShow(), since
// item visibility is read for the current selection. The designer must be detached from the report
// and destroyed before the report goes, which TearDown() does for tests that leave it open.
TEST_F(DesignerCommandsTest, ADialogPageIsDesignedInItsOwnForm)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Open();
    // ReloadPages counts the report's pages from 0: Data is 0, Page1 is 1 and Dialog1 is 2. The
    // tab bar has the code in front, so the same page's tab is one higher, here 3.
    Designer->ReloadPages(2);
    ASSERT_EQ(Designer->Page(), dialog);
    ASSERT_NE(dialog->DialogForm(), nullptr);
    EXPECT_EQ(Designer->DialogForm(), dialog->DialogForm()) << "the page's own form hosts the surface";
    QDialog *form = dialog->DialogForm()->Dialog();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isAncestorOf(Designer->Workspace()));
    EXPECT_FALSE(form->isHidden());

    // Tab 2 is Page1, an ordinary report page, so the surface has to move out of the dialog's form
    // again.
    Designer->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(Designer->DialogForm(), nullptr);
    EXPECT_FALSE(form->isAncestorOf(Designer->Workspace()));
}

// Embedded in a host (the application's design tab), the dialog page's form shows only while
// the designer does: another tab of the host hides it, also when the host reloads the pages then.
TEST_F(DesignerCommandsTest, AnEmbeddedDesignersDialogFormComesAndGoesWithIt)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    QWidget host;
    host.resize(800, 600);
    // Built by hand because Open() would call FormShow() before the window has its host.
    Designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
    Report->SetDesigner(Designer.get());
    Designer->setParent(&host);
    host.show();
    Designer->show();
    Designer->ReloadPages(2);
    QDialog *form = dialog->DialogForm()->Dialog();
    ASSERT_EQ(Designer->DialogForm(), dialog->DialogForm());
    EXPECT_TRUE(form->isVisible());
    Designer->hide();
    EXPECT_FALSE(form->isVisible());
    Designer->ReloadPages(2);
    EXPECT_FALSE(form->isVisible());
    // No reload this time: showing the designer must be enough to bring the form back.
    Designer->show();
    EXPECT_TRUE(form->isVisible());
    Report->SetDesigner(nullptr);
    // The host is now the designer's Qt parent and would delete it on leaving this scope, while
    // the fixture's unique_ptr still holds it. Releasing it here, after the report has let go of
    // it, prevents a second delete in TearDown().
    Designer.reset();
}

// A band that already has a child gets the new one in between: MasterData1 -> Child1 becomes
// MasterData1 -> new band -> Child1, as a single undo point.
TEST_F(DesignerCommandsTest, AChildBandGoesBetweenABandAndItsChild)
{
    auto *master = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 30);
    auto *child = Add<TqvxChild>(Page, QStringLiteral("Child1"), 0, 100, 700, 30);
    master->SetChild(child);
    auto *overlay = Add<TqvxOverlay>(Page, QStringLiteral("Overlay1"), 0, 200, 700, 30);
    Open();
    Select({overlay});
    Designer->PagePopupShow();
    QAction *addChild = Designer->PagePopup()->findChild<QAction *>(QStringLiteral("AddChildMI"));
    ASSERT_NE(addChild, nullptr);
    EXPECT_FALSE(addChild->isVisible()) << "an overlay takes no child";

    Select({master});
    // The same action object is checked again, so the pop-up must be prepared anew for the changed
    // selection.
    Designer->PagePopupShow();
    EXPECT_TRUE(addChild->isVisible());
    const int before = UndoCount();
    addChild->trigger();
    TqvxChild *inserted = master->Child();
    ASSERT_NE(inserted, nullptr);
    EXPECT_NE(inserted, child);
    EXPECT_EQ(inserted->Child(), child);
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(Designer->SelectedObjects().front().Get(), inserted);
}

TEST_F(DesignerCommandsTest, ResetToParentItemsAreOnlyForInheritedReports)
{
    auto *memo = Add<TqvxMemoView>(Page, QStringLiteral("Memo1"), 0, 0, 100, 20);
    Open();
    Select({memo});
    Designer->PagePopupShow();
    EXPECT_FALSE(Designer->PagePopup()->findChild<QAction *>(QStringLiteral("RevertInheritedMI"))->isVisible());
    EXPECT_FALSE(Designer->PagePopup()->findChild<QAction *>(QStringLiteral("RevertInheritedChildMI"))->isVisible());
    EXPECT_FALSE(Designer->PagePopup()->findChild<QAction *>(QStringLiteral("TabOrderMI"))->isVisible())
        << "tab order is for dialog pages";
    // Nothing inherited is selected: the command changes nothing.
    const int before = UndoCount();
    Designer->RevertInheritedExecute(false);
    EXPECT_EQ(UndoCount(), before);
}

// FormKeyDown is called directly, and its result tells whether the window took the key; false
// leaves the key to the widget that has the focus.
TEST_F(DesignerCommandsTest, WindowKeysReachTheirCommands)
{
    auto *memo = Add<TqvxMemoView>(Page, QStringLiteral("Memo1"), 0, 0, 100, 20);
    Open();
    Select({memo});
    const struct
    {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Mods;
        bool Used;
    } cases[] = {
        {"Shift+Insert pastes", Qt::Key_Insert, Qt::ShiftModifier, true},
        {"Ctrl+Insert copies", Qt::Key_Insert, Qt::ControlModifier, true},
        {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, true},
        {"Ctrl+Shift+Insert is no command", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Insert alone is the surface's", Qt::Key_Insert, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Designer->FormKeyDown(c.Key, c.Mods), c.Used);
    }
    // Sent to the surface as a real key event, so the way from the widget to the command is
    // covered too. sendEvent delivers at once, and the result can be read on the next line.
    QKeyEvent ctrlE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QApplication::sendEvent(Designer->Workspace(), &ctrlE);
    EXPECT_EQ(Designer->Page(), nullptr) << "Ctrl+E shows the code";
    EXPECT_EQ(Designer->Tabs()->currentIndex(), 0);
}

TEST_F(DesignerCommandsTest, TheInspectorsEditBoxKeepsItsClipboardKeys)
{
    Open();
    Designer->show();
    Designer->activateWindow();
    // The inspector is the parent and deletes the box with itself.
    auto *edit = new QLineEdit(Designer->Inspector());
    edit->show();
    edit->setFocus();
    QApplication::processEvents();
    // Without focus in the box, the two refusals below would not be put to the test.
    if (QApplication::focusWidget() != edit)
        GTEST_SKIP() << "this platform gives no focus offscreen";
    EXPECT_FALSE(Designer->FormKeyDown(Qt::Key_Insert, Qt::ShiftModifier));
    EXPECT_FALSE(Designer->FormKeyDown(Qt::Key_Delete, Qt::ShiftModifier));
    Designer->Workspace()->setFocus();
    QApplication::processEvents();
    // The same key as above, now taken: only the focus has moved, from the edit box to the
    // surface.
    EXPECT_TRUE(Designer->FormKeyDown(Qt::Key_Insert, Qt::ShiftModifier));
    Designer->hide();
}

namespace {

// Written by RecordHelp, a free function without state of its own, and read by the help test.
QString ShownPage;
bool RecordHelp(QWidget *, const QString &, const QString &Page)
{
    ShownPage = Page;
    return true;
}

} // namespace

TEST_F(DesignerCommandsTest, HelpOpensThePageOfWhatTheAuthorWorksOn)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Open();
    // The viewer is shared beyond this test, so the earlier one is kept and put back at the end.
    const TqvxHelpViewer kept = HelpViewer();
    SetHelpViewer(&RecordHelp);
    const struct
    {
        int Tab;
        const char *Page;
    } cases[] = {{0, "Script.htm"}, {2, "Designer.htm"}, {3, "Dialogue_forms.htm"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Page);
        Designer->Tabs()->setCurrentIndex(c.Tab);
        // Cleared so that a command that opens nothing cannot pass on the page of the previous
        // case.
        ShownPage.clear();
        Designer->Action(QStringLiteral("HelpContentsCmd"))->trigger();
        EXPECT_EQ(ShownPage, QLatin1String(c.Page));
    }
    SetHelpViewer(kept);
}

TEST_F(DesignerCommandsTest, ARightClickOnAnObjectOpensItsMenu)
{
    auto *band = Add<TqvxPageFooter>(Page, QStringLiteral("PageFooter1"), 0, 40, 700, 40);
    Open();
    Designer->resize(1000, 800);
    Designer->show();
    QApplication::processEvents();
    TqvxDesignerWorkspace *w = Designer->Workspace();
    // A point in the band, in surface pixels: the band's top 40 plus 20 is half its height of 40,
    // so at scale 1 the click lands at (300, 60).
    const QPoint at(int(300 * w->Scale()), int((band->Top() + 20) * w->Scale()));
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
    EXPECT_EQ(Designer->SelectedObjects().front().Get(), band);
    QStringList shown;
    const QList<QAction *> all = Designer->PagePopup()->actions();
    // The same span of the menu that EditorItems() reads, but without its PagePopupShow() call, so
    // the items must come from the right click itself.
    for (qsizetype i = 3; i < all.size() && all[i]->objectName() != QLatin1String("SepMI12"); ++i)
        shown << all[i]->text();
    EXPECT_EQ(shown, Texts({"bvOnFirst", "bvOnLast"}));
    Designer->PagePopup()->hide();
    Designer->hide();
}

TEST_F(DesignerCommandsTest, TabOrderIsForDialogPagesAndItsOkIsAnUndoPoint)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Open();
    Designer->ReloadPages(2);
    Select({dialog});
    Designer->PagePopupShow();
    QAction *tabOrder = Designer->PagePopup()->findChild<QAction *>(QStringLiteral("TabOrderMI"));
    ASSERT_NE(tabOrder, nullptr);
    EXPECT_TRUE(tabOrder->isVisible());
    const struct
    {
        bool Ok;
        int UndoPoints;
    } cases[] = {{true, 1}, {false, 0}};
    // The editor the designer's start-up installed comes back afterwards.
    const std::function<bool(TqvxDesignerForm *)> installed = TqvxDesignerForm::TabOrderEditor();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ok);
        int runs = 0;
        TqvxDesignerForm::TabOrderEditor() = [&runs, &c](TqvxDesignerForm *) {
            ++runs;
            return c.Ok;
        };
        const int before = UndoCount();
        tabOrder->trigger();
        TqvxDesignerForm::TabOrderEditor() = installed;
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(UndoCount(), before + c.UndoPoints);
    }
}

// Grouping is an edit of the template like any other: it marks the report modified, so that
// Save is offered and the grouping is not lost on close, and Undo takes it back. A command that
// changes no group number makes no undo point.
TEST_F(DesignerCommandsTest, GroupAndUngroupAreUndoPoints)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 600, 60);
    auto *a = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 0, 80, 20);
    auto *b = Add<TqvxMemoView>(band, QStringLiteral("Memo2"), 110, 0, 80, 20);
    Open();
    ASSERT_FALSE(Designer->Modified());
    QAction *save = Designer->Action(QStringLiteral("SaveCmd"));
    // The cases build on each other, so their order matters: the group number goes 0 to 1, stays
    // 1, goes back to 0 and stays 0, which makes two undo points in all.
    const struct
    {
        const char *Command;
        int Group;      // of both objects afterwards
        int UndoPoints;
    } cases[] = {{"GroupCmd", 1, 1}, {"GroupCmd", 1, 0}, {"UngroupCmd", 0, 1}, {"UngroupCmd", 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Command);
        a = dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo1")));
        b = dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo2")));
        ASSERT_TRUE(a && b);
        Select({a, b});
        const int before = UndoCount();
        Designer->Action(QLatin1String(c.Command))->trigger();
        EXPECT_EQ(a->GroupIndex(), c.Group);
        EXPECT_EQ(b->GroupIndex(), c.Group);
        EXPECT_EQ(UndoCount(), before + c.UndoPoints);
        // Also holds for the cases without an undo point, because the first grouping already
        // modified the report and nothing saves it in between.
        EXPECT_TRUE(Designer->Modified());
        EXPECT_TRUE(save->isEnabled());
    }
    // Undo goes back through the ungrouping to the grouped objects.
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    // One Undo takes back the last undo point, the change from 1 to 0. Had the second ungrouping
    // made a point of its own, the number would still be 0 here. Looking the object up by name
    // does not depend on Undo keeping the same instance.
    EXPECT_EQ(dynamic_cast<TqvxComponent *>(Report->FindObject(QStringLiteral("Memo1")))->GroupIndex(), 1);
}
