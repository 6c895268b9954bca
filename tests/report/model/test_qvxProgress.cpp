/*
 * Checks the progress window through its public state, its child widgets and events sent straight
 * to it. Construction takes the active window as ActiveForm and disables it; hiding or destroying
 * the progress enables it again, so tests of that behaviour need an active window first. Execute
 * starts a run: it shows the window, sets message, maximum and visible parts, and clears the
 * position and the terminated flag. Tick and SetPosition move the bar within that maximum, while
 * the button or Esc ends the run and calls OnCancel. The last tests cover dragging and
 * right-to-left placement.
 */
#include "qvxProgress.h"

#include "ScriptedDialogs.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A main window that is active when the progress window is made.
struct ActiveMainWindow
{
    // Owned here, so it must outlive a progress that holds it as ActiveForm: declare this struct
    // before the TqvxProgress.
    QWidget Window;
    ActiveMainWindow()
    {
        Window.resize(400, 300);
        Window.show();
        // Sets what QApplication::activeWindow() returns, which the progress takes up in its
        // constructor.
        QApplication::setActiveWindow(&Window);
    }
};

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack.
void SendKey(QWidget &widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

} // namespace

TEST(qvxProgress, CreationDisablesTheActiveWindowUntilHiddenOrDestroyed)
{
    ActiveMainWindow main;
    ASSERT_EQ(QApplication::activeWindow(), &main.Window);
    {
        TqvxProgress progress;
        EXPECT_EQ(progress.ActiveForm(), &main.Window);
        EXPECT_FALSE(main.Window.isEnabled());
        EXPECT_TRUE(progress.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(progress.size(), QSize(271, 101));
        EXPECT_EQ(progress.CancelB->text(), qvxResourceText(QStringLiteral("2")));
        EXPECT_EQ(progress.CancelB->geometry(), QRect(100, 64, 75, 25));
        EXPECT_EQ(progress.Bar->geometry(), QRect(16, 37, 237, 17));
        EXPECT_EQ(progress.Bar->minimum(), 0);
        EXPECT_EQ(progress.Bar->maximum(), 100);
        EXPECT_EQ(progress.Position(), 0);
        for (const char *name : {"Panel1", "LMessage", "Bar", "CancelB"})
            EXPECT_NE(progress.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;

        progress.Execute(5, QStringLiteral("Preparing"), true, true);
        EXPECT_TRUE(progress.isVisible());
        EXPECT_FALSE(main.Window.isEnabled());
        EXPECT_TRUE(progress.CancelB->isEnabled()); // not a child of the disabled window
        progress.hide();
        EXPECT_TRUE(main.Window.isEnabled());
    }
    // Makes the same window active and enabled again, so that the second progress starts from the
    // state the first one found.
    main.Window.setEnabled(false);
    QApplication::setActiveWindow(&main.Window);
    main.Window.setEnabled(true);
    {
        TqvxProgress progress;
        EXPECT_FALSE(main.Window.isEnabled());
    }
    // This progress was never executed or hidden, so its destructor alone must have enabled the
    // window.
    EXPECT_TRUE(main.Window.isEnabled());
}

TEST(qvxProgress, ExecuteSetsTheWindowUp)
{
    const struct {
        int maxValue;
        bool canceled, progress;
        // The message sits at 15 when the bar is shown and at 35 when it is not; the cancel flag
        // has no influence on it.
        int messageTop;
    } cases[] = {
        {10, true, true, 15},
        {3, false, true, 15},
        {0, true, false, 35},
        {7, false, false, 35},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maxValue);
        TqvxProgress progress;
        // Set beforehand so that the check after Execute proves the flag is cleared, not merely
        // false from the start.
        progress.SetTerminated(true);
        progress.Execute(c.maxValue, QStringLiteral("Page %1").arg(c.maxValue), c.canceled, c.progress);
        EXPECT_TRUE(progress.isVisible());
        EXPECT_FALSE(progress.Terminated());
        EXPECT_EQ(progress.CancelB->isVisible(), c.canceled);
        EXPECT_EQ(progress.Bar->isVisible(), c.progress);
        EXPECT_EQ(progress.ShowProgress(), c.progress);
        EXPECT_EQ(progress.LMessage->y(), c.messageTop);
        // The maximum is taken over even when the bar is hidden, as in the cases with 0 and 7.
        EXPECT_EQ(progress.Bar->maximum(), c.maxValue);
        EXPECT_EQ(progress.Position(), 0);
        EXPECT_EQ(progress.Message(), QStringLiteral("Page %1").arg(c.maxValue));
        EXPECT_EQ(progress.LMessage->text(), progress.Message());
    }
}

// With a maximum of 2, three ticks give 1, 2 and 2, and SetPosition(99) is cut to 2 as well.
TEST(qvxProgress, TickStopsAtTheMaximum)
{
    TqvxProgress progress;
    progress.Execute(2, QString(), true, true);
    progress.Tick();
    EXPECT_EQ(progress.Position(), 1);
    progress.Tick();
    EXPECT_EQ(progress.Position(), 2);
    progress.Tick();
    EXPECT_EQ(progress.Position(), 2);
    progress.Reset();
    EXPECT_EQ(progress.Position(), 0);
    progress.SetPosition(99);
    EXPECT_EQ(progress.Position(), 2);
}

TEST(qvxProgress, CancelAndEscTerminateUntilTheNextExecute)
{
    const struct {
        const char *how;
        bool throwing;
    } cases[] = {{"button", false}, {"esc", false}, {"button", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        ActiveMainWindow main;
        TqvxProgress progress;
        int cancels = 0;
        progress.OnCancel = [&] {
            ++cancels;
            if (c.throwing)
                throw std::runtime_error("handler failed");
        };
        // A raising handler is told to the user; the progress is cancelled all the same.
        qvxtest::ScriptedDialogs dialogs;
        if (c.throwing)
            dialogs.Message(mrOk);
        progress.Execute(10, QStringLiteral("Printing"), true, true);
        if (QByteArray(c.how) == "esc")
            SendKey(progress, Qt::Key_Escape);
        else
            progress.CancelB->click();
        EXPECT_TRUE(progress.Terminated());
        EXPECT_FALSE(progress.isVisible());
        EXPECT_EQ(cancels, 1);
        // Only a throwing handler leads to a message, and to exactly one; the scripted answer
        // above closes it.
        EXPECT_EQ(dialogs.Calls().size(), c.throwing ? 1 : 0);
        // Cancelling hides the window, and that gives the main window back.
        EXPECT_TRUE(main.Window.isEnabled());
        progress.Execute(10, QStringLiteral("Printing"), true, true);
        EXPECT_FALSE(progress.Terminated());
    }
}

// Esc stands for the cancel button: when Execute was told to hide the button, the key must neither
// end the run nor close the window.
TEST(qvxProgress, EscDoesNothingWithoutCancelButton)
{
    TqvxProgress progress;
    progress.Execute(10, QString(), false, true);
    SendKey(progress, Qt::Key_Escape);
    EXPECT_FALSE(progress.Terminated());
    EXPECT_TRUE(progress.isVisible());
}

TEST(qvxProgress, DraggedByItsSurface)
{
    TqvxProgress progress;
    progress.Execute(10, QString(), true, true);
    progress.move(100, 100);
    const QPoint start = progress.pos();
    const QPointF local(30, 10);
    const QPointF global = progress.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press goes to the label but the move goes to the window itself, so a drag begun on a
    // child has to be carried on by the window.
    QApplication::sendEvent(progress.LMessage, &press);
    const QPointF to = global + QPointF(40, 25);
    // Qt reports a move with no button of its own; the held left button appears only in the set of
    // pressed buttons.
    QMouseEvent moveEvent(QEvent::MouseMove, local + QPointF(40, 25), to, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&progress, &moveEvent);
    EXPECT_EQ(progress.pos(), start + QPoint(40, 25));
}

TEST(qvxProgress, RightToLeftFlipsTheChildren)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TqvxProgress progress;
    // The direction belongs to the whole application. It is put back at once, so only the
    // constructor sees right-to-left and later tests are not affected.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // A mirrored child starts at window width minus old left minus its own width: 271 - 100 - 75 =
    // 96 for the button, 271 - 16 - 237 = 18 for the message and the bar.
    EXPECT_EQ(progress.CancelB->x(), 271 - 100 - 75);
    EXPECT_EQ(progress.LMessage->x(), 271 - 16 - 237);
    EXPECT_EQ(progress.Bar->x(), 271 - 16 - 237);
}
