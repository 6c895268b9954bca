// A dialog page designed in the application's window, as the author does it: a new dialog page
// from the menu, a control from the palette drawn on the form, the form clicked so that it holds
// the keyboard focus, then a command that frees the page's form (Undo, Delete Page, New Report).
// The window lives on, and the report afterwards is the one before the edit. The form clicked,
// then the preview tab and back: no widget of the window gives the focus back to the form the
// run took away.
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyDialogPageWindow.h"
#include "VyTestSupport.h"

#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxDialogForm.h"
#include "qvxUtils.h"
#include "surface/qvxDesgnCtrls_undo.h"
#include "surface/qvxDesgnWorkspace.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vytest;

// The form holds the keyboard focus as the author's click on it gives it.
#define EXPECT_THE_FORM_HAS_THE_FOCUS(Page)                                                                            \
    EXPECT_EQ(FWindow->focusWidget(), (Page)->DialogForm()->Dialog()) << "the form holds the focus"

class VyDialogPageTest : public ::testing::Test, protected TDialogPageWindow
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        ShowWindow();
        ASSERT_TRUE(Designer);
    }
    void TearDown() override { CloseWindow(); }

    // The element of the page named Name in a saved report.
    static QByteArray PageOf(const QByteArray &Report, const char *Name)
    {
        const qsizetype from = Report.indexOf(QByteArray("<TqvxDialogPage Name=\"") + Name + '"');
        const qsizetype to = Report.indexOf("</TqvxDialogPage>", from);
        return from < 0 || to < 0 ? QByteArray() : Report.mid(from, to - from);
    }
    // File > New Dialog.
    TqvxDialogPage *NewDialog()
    {
        FWindow->MenuItem(QStringLiteral("NewDialogMI"))->trigger();
        QApplication::processEvents();
        return dynamic_cast<TqvxDialogPage *>(Designer->Page());
    }
    // A click on an empty part of the form, from the window system: the form takes the
    // keyboard focus.
    void ClickTheForm(QPoint At = QPoint(250, 180))
    {
        QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, At);
        QApplication::processEvents();
    }

    // A click on the main tab Index (设计 0, 预览 1), as a user gives it.
    void ClickMainTab(int Index)
    {
        QTabBar *bar = FWindow->PageControl1()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(Index).center());
        QApplication::processEvents();
    }
    // The template of a list report with a dialog page placed where it was designed, opened as
    // the user opens it: the run the open makes shows its dialog, which is cancelled.
    TqvxDialogPage *OpenListWithDialog()
    {
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.OpenFiles({QStringLiteral(QVX_TEST_DATA_DIR "/app/dialog-page-preview-then-design.qv3")}).Cancel(TUICallKind::Form);
            FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        }
        QApplication::processEvents();
        return dynamic_cast<TqvxDialogPage *>(Designer->Page());
    }
    // The form clicked, the preview tab (its dialog cancelled), the design tab again: the window
    // lives, none of its widgets gives the focus back to the form that left, and the form
    // shown again takes the focus from a click.
    void PreviewThenDesign()
    {
        TqvxDialogPage *page = dynamic_cast<TqvxDialogPage *>(Designer->Page());
        ASSERT_TRUE(page);
        ASSERT_TRUE(Designer->DialogForm());
        // Right of the customer's field, above the list of products: no control there.
        ClickTheForm(QPoint(330, 20));
        EXPECT_THE_FORM_HAS_THE_FOCUS(page);
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.Cancel(TUICallKind::Form);
            ClickMainTab(1);
            EXPECT_EQ(dialogs.Calls().size(), 1);
        }
        ASSERT_EQ(FWindow->PageControl1()->currentIndex(), 1);
        QWidget *stray = StrayFocusChild(FWindow.get());
        EXPECT_EQ(stray, nullptr) << (stray ? stray->objectName().toStdString() : std::string())
                                  << " gives the focus back to the form that left; focus: "
                                  << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        ClickMainTab(0);
        ASSERT_TRUE(FWindow->isVisible());
        ASSERT_EQ(FWindow->PageControl1()->currentIndex(), 0);
        EXPECT_EQ(StrayFocusChild(FWindow.get()), nullptr);
        page = dynamic_cast<TqvxDialogPage *>(Designer->Page());
        ASSERT_TRUE(page);
        ASSERT_TRUE(Designer->DialogForm());
        ClickTheForm(QPoint(330, 20));
        EXPECT_THE_FORM_HAS_THE_FOCUS(page);
    }

    TCurrentFolder FFolder;
};

TEST_F(VyDialogPageTest, DialogPageInsertUndo)
{
    TqvxDialogPage *page = NewDialog();
    ASSERT_TRUE(page);
    const QByteArray before = Saved();
    PaletteButton(QStringLiteral("TqvxButtonControl"))->trigger();
    Drag(QPoint(20, 20), QPoint(100, 45));
    ASSERT_TRUE(page->FindObject(QStringLiteral("Button1")));
    ClickTheForm();
    EXPECT_THE_FORM_HAS_THE_FOCUS(page);
    FWindow->MenuItem(QStringLiteral("UndoMI"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Saved().toStdString(), before.toStdString());
    // The page shown again takes keys and clicks as before.
    ASSERT_TRUE(Designer->DialogForm());
    ClickTheForm();
    EXPECT_THE_FORM_HAS_THE_FOCUS(dynamic_cast<TqvxDialogPage *>(Designer->Page()));
}

// The author leaves the page for another first, then undoes the insertion there.
TEST_F(VyDialogPageTest, DialogPageInsertOtherPageUndo)
{
    TqvxDialogPage *page = NewDialog();
    ASSERT_TRUE(page);
    const QByteArray before = Saved();
    PaletteButton(QStringLiteral("TqvxCheckBoxControl"))->trigger();
    Drag(QPoint(20, 20), QPoint(120, 37));
    ASSERT_TRUE(page->FindObject(QStringLiteral("CheckBox1")));
    ClickTheForm();
    EXPECT_THE_FORM_HAS_THE_FOCUS(page);
    Designer->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_EQ(Designer->Page()->Name(), QStringLiteral("Page1"));
    FWindow->MenuItem(QStringLiteral("UndoMI"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Saved().toStdString(), before.toStdString());
}

TEST_F(VyDialogPageTest, DialogPageDeletePage)
{
    const QByteArray before = Saved();
    TqvxDialogPage *page = NewDialog();
    ASSERT_TRUE(page);
    PaletteButton(QStringLiteral("TqvxEditControl"))->trigger();
    Drag(QPoint(20, 20), QPoint(140, 40));
    ASSERT_TRUE(page->FindObject(QStringLiteral("Edit1")));
    ClickTheForm();
    EXPECT_THE_FORM_HAS_THE_FOCUS(page);
    FWindow->MenuItem(QStringLiteral("DeletePageMI"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Saved().toStdString(), before.toStdString());
}

TEST_F(VyDialogPageTest, DialogPageNewReport)
{
    TqvxDialogPage *page = NewDialog();
    ASSERT_TRUE(page);
    PaletteButton(QStringLiteral("TqvxButtonControl"))->trigger();
    Drag(QPoint(20, 20), QPoint(100, 45));
    auto *button = dynamic_cast<TqvxDialogControl *>(page->FindObject(QStringLiteral("Button1")));
    ASSERT_TRUE(button);
    ClickTheForm();
    const Extended left = button->Left();
    Drag(QPoint(40, 30), QPoint(80, 60));
    EXPECT_GT(button->Left(), left) << "the button moved";
    EXPECT_THE_FORM_HAS_THE_FOCUS(page);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        FWindow->MenuItem(QStringLiteral("NewReportMI"))->trigger();
        EXPECT_EQ(dialogs.Calls().size(), 1);
    }
    QApplication::processEvents();
    // The report is a new one: its data page and an empty report page, shown.
    const QString made = QString::fromUtf8(Saved());
    EXPECT_FALSE(made.contains(QStringLiteral("TqvxDialogPage")));
    EXPECT_FALSE(made.contains(QStringLiteral("Button1")));
    EXPECT_TRUE(made.contains(QStringLiteral("<TqvxReportPage Name=\"Page1\"")));
    ASSERT_TRUE(Designer->Page());
    EXPECT_EQ(Designer->Page()->Name(), QStringLiteral("Page1"));
    EXPECT_EQ(Designer->DialogForm(), nullptr);
}

// A template with a dialog page opened from disk: its button moved on the form, then Undo.
TEST_F(VyDialogPageTest, DialogPageOpenedMovedUndo)
{
    QByteArray bytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    const qsizetype end = bytes.lastIndexOf("</TqvxReport>");
    ASSERT_GT(end, 0);
    bytes.insert(end, "<TqvxDialogPage Name=\"DialogPage1\" Width=\"300\" Height=\"200\">"
                      "<TqvxButtonControl Name=\"Button1\" Left=\"20\" Top=\"80\" Width=\"75\" Height=\"25\" Caption=\"OK\" ModalResult=\"1\"/>"
                      "</TqvxDialogPage>");
    const QString file = QFileInfo(FFolder.Path(QStringLiteral("dialog.qv3"))).absoluteFilePath();
    ASSERT_TRUE(WriteFile(file, bytes));
    {
        // Opening previews the template: its dialog comes first and is answered.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file}).AcceptForm();
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    QApplication::processEvents();
    auto *page = dynamic_cast<TqvxDialogPage *>(VyReport()->FindObject(QStringLiteral("DialogPage1")));
    ASSERT_TRUE(page);
    Designer->Tabs()->setCurrentIndex(Designer->Tabs()->count() - 1);
    QApplication::processEvents();
    ASSERT_EQ(Designer->Page(), page);
    // The report page's bands were put in place when it was first drawn, after the template's
    // undo point: the edited page is compared.
    const QByteArray before = PageOf(Saved(), "DialogPage1");
    ASSERT_FALSE(before.isEmpty());
    auto *button = dynamic_cast<TqvxDialogControl *>(page->FindObject(QStringLiteral("Button1")));
    ASSERT_TRUE(button);
    Drag(QPoint(50, 90), QPoint(90, 120));
    EXPECT_NE(double(button->Left()), 20.0) << "the button moved";
    ClickTheForm();
    EXPECT_THE_FORM_HAS_THE_FOCUS(page);
    FWindow->MenuItem(QStringLiteral("UndoMI"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(PageOf(Saved(), "DialogPage1").toStdString(), before.toStdString());
}

// A dialog page placed where it was designed shows there, however often its page was designed.
TEST_F(VyDialogPageTest, ADesignedDialogPageShowsAtItsOwnPlaceWhenPreviewed)
{
    if (!EngineClass())
        GTEST_SKIP() << "no report engine is registered";
    QByteArray bytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    const qsizetype end = bytes.lastIndexOf("</TqvxReport>");
    ASSERT_GT(end, 0);
    bytes.insert(end, "<TqvxDialogPage Name=\"DialogPage1\" Position=\"poDesigned\" Left=\"500\" Top=\"400\" Width=\"300\" Height=\"200\">"
                      "<TqvxButtonControl Name=\"Button1\" Left=\"20\" Top=\"80\" Width=\"75\" Height=\"25\" Caption=\"OK\" ModalResult=\"1\"/>"
                      "</TqvxDialogPage>");
    const QString file = QFileInfo(FFolder.Path(QStringLiteral("placed.qv3"))).absoluteFilePath();
    ASSERT_TRUE(WriteFile(file, bytes));
    QList<QPoint> shownAt;
    const auto answer = [&shownAt](QDialog &Form) {
        shownAt << Form.pos();
        return int(QDialog::Accepted);
    };
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file}).Form(answer);
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    for (int round = 0; round < 2; ++round) {
        // The page designed: its form sits in the design tab.
        FWindow->PageControl1()->setCurrentIndex(0);
        Designer->Tabs()->setCurrentIndex(Designer->Tabs()->count() - 1);
        QApplication::processEvents();
        ASSERT_TRUE(Designer->DialogForm());
        // Then the preview tab runs the report.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form(answer);
        FWindow->PageControl1()->setCurrentIndex(1);
        QApplication::processEvents();
    }
    ASSERT_EQ(shownAt.size(), 3);
    for (const QPoint &at : shownAt)
        EXPECT_EQ(at, QPoint(500, 400));
    auto *page = dynamic_cast<TqvxDialogPage *>(VyReport()->FindObject(QStringLiteral("DialogPage1")));
    ASSERT_TRUE(page);
    EXPECT_EQ(double(page->Left()), 500.0);
    EXPECT_EQ(double(page->Top()), 400.0);
}

// The author carries the form by the handle at its corner: where it was let go is where the
// dialog shows, one undo point; in the design tab the form stays at the paper's place.
TEST_F(VyDialogPageTest, CarryingTheFormByItsHandleMovesWhereTheDialogShows)
{
    TqvxDialogPage *page = NewDialog();
    ASSERT_TRUE(page);
    const Extended left = page->Left(), top = page->Top();
    QDialog *form = page->DialogForm()->Dialog();
    const QPoint origin = form->pos();
    auto *grip = form->parentWidget()->findChild<QWidget *>(QStringLiteral("DialogMoveGrip"));
    ASSERT_TRUE(grip);
    EXPECT_TRUE(grip->isVisible());
    // Beside the form's corner, covering none of its controls.
    EXPECT_EQ(grip->geometry().bottomRight() + QPoint(1, 1), form->pos());
    EXPECT_EQ(form->parentWidget()->childAt(grip->geometry().center()), grip);
    const int undoPoints = Designer->UndoBuffer()->UndoCount();
    const auto mouse = [grip](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, QPointF(At), grip->mapToGlobal(QPointF(At)), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Buttons, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(25, 15), Qt::LeftButton);
    EXPECT_EQ(form->pos(), origin + QPoint(20, 10)) << "the form follows the handle";
    // The handle moved with the form: the mouse is at the same global place, in the handle's
    // new coordinates.
    mouse(QEvent::MouseButtonRelease, QPoint(45 - 20, 30 - 10), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(double(page->Left()), double(left + 40));
    EXPECT_EQ(double(page->Top()), double(top + 25));
    EXPECT_EQ(form->pos(), origin);
    EXPECT_TRUE(Designer->Modified());
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoPoints + 1);
    FWindow->MenuItem(QStringLiteral("UndoMI"))->trigger();
    auto *again = dynamic_cast<TqvxDialogPage *>(Designer->Page());
    ASSERT_TRUE(again);
    EXPECT_EQ(double(again->Left()), double(left));
    EXPECT_EQ(double(again->Top()), double(top));
}

// The list report's dialog page, its form clicked, then the preview tab and the design tab.
TEST_F(VyDialogPageTest, DialogPagePreviewThenDesign)
{
    if (!EngineClass())
        GTEST_SKIP() << "no report engine is registered";
    ASSERT_TRUE(OpenListWithDialog());
    PreviewThenDesign();
}

// The same after the author reordered the controls in the tab order editor.
TEST_F(VyDialogPageTest, DialogPagePreviewThenDesignAfterTheTabOrderEditor)
{
    if (!EngineClass())
        GTEST_SKIP() << "no report engine is registered";
    ASSERT_TRUE(OpenListWithDialog());
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([](QDialog &Form) {
            Form.show();
            auto *list = Form.findChild<QListWidget *>(QStringLiteral("ControlsLB"));
            if (list && list->count() > 1) {
                list->setCurrentRow(1);
                QTest::mouseClick(Form.findChild<QPushButton *>(QStringLiteral("UpB")), Qt::LeftButton);
            }
            return int(QDialog::Accepted);
        });
        Designer->PagePopupShow();
        Designer->PagePopup()->findChild<QAction *>(QStringLiteral("TabOrderMI"))->trigger();
        EXPECT_EQ(dialogs.Calls().size(), 1);
    }
    QApplication::processEvents();
    PreviewThenDesign();
}

} // namespace
