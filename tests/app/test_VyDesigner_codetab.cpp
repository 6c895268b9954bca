// A line typed on the code tab is unsaved work like any change on a page: Save is enabled and
// stays so while the designer polls the clipboard, and every way of dropping the report (closing
// the window, Open, New Report, a recent file) asks first; Cancel keeps the line, Yes saves it.
// A script stepped into from the code tab waits at its line with the window in front, taking
// the author's keys.
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "code/qvxSynMemo.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace vytest;

const QString TypedLine = QStringLiteral("// typed by the author");

class VyCodeTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        ASSERT_TRUE(FFolder.IsValid());
        const QByteArray file = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
        ASSERT_TRUE(WriteFile(FFirst, file));
        ASSERT_TRUE(WriteFile(FSecond, file));
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->resize(1200, 800);
        FWindow->show();
        Designer = dynamic_cast<TqvxDesignerForm *>(VyReport()->Designer());
        ASSERT_TRUE(Designer);
        // The first file is among the recent ones when the second is open.
        Open(FFirst);
        Open(FSecond);
    }
    void TearDown() override
    {
        if (FWindow) {
            // Nothing more is asked when the window goes.
            Designer->SetModified(false);
            FWindow.reset();
        }
    }

    void Open(const QString &File)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({File});
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        ASSERT_EQ(VyReport()->FileName(), File);
    }
    // The code tab clicked and a line typed into the code window, as the author types it.
    void TypeALine()
    {
        QTabBar *tabs = Designer->Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        ASSERT_EQ(Designer->Page(), nullptr);
        QTest::keyClick(Designer->CodeWindow(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Designer->CodeWindow(), Qt::Key_Return);
        QTest::keyClicks(Designer->CodeWindow(), TypedLine);
    }
    // The code window keeps what follows the caret's column as blanks.
    bool LineIsThere() const
    {
        const QStringList lines = Designer->CodeWindow()->Lines();
        return std::any_of(lines.begin(), lines.end(), [](const QString &Line) { return Line.trimmed() == TypedLine; });
    }
    QString SaveQuestion() const
    {
        return GlobalResources().Get(QStringLiteral("dsSaveChangesTo")) + QStringLiteral(" second.qv3?");
    }
    QAction *RecentFileItem(const QString &File) const
    {
        QMenu *menu = FWindow->findChild<QMenu *>(QStringLiteral("File1"));
        emit menu->aboutToShow();
        for (QAction *item : menu->actions())
            if (item->text() == File)
                return item;
        return nullptr;
    }

    TCurrentFolder FFolder;
    const QString FFirst = FFolder.Path(QStringLiteral("first.qv3"));
    const QString FSecond = FFolder.Path(QStringLiteral("second.qv3"));
    std::unique_ptr<TFormDesigner> FWindow;
    TqvxDesignerForm *Designer = nullptr;
};

TEST_F(VyCodeTabTest, CodeTabEditsAreAskedFor)
{
    TypeALine();
    ASSERT_TRUE(LineIsThere());
    EXPECT_TRUE(Designer->Modified());
    QAction *save = Designer->Action(QStringLiteral("SaveCmd"));
    EXPECT_TRUE(save->isEnabled());
    // The designer's one-second timer polls the clipboard; it leaves Save alone.
    QSignalSpy polled(Designer->findChild<QTimer *>(QStringLiteral("Timer")), &QTimer::timeout);
    ASSERT_TRUE(polled.wait(10000));
    QApplication::processEvents();
    EXPECT_TRUE(save->isEnabled());

    const struct
    {
        const char *Name;
        std::function<void()> Drop;
    } ways[] = {
        {"closing the window", [&] { FWindow->close(); }},
        {"Open", [&] { FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger(); }},
        {"New Report", [&] { FWindow->MenuItem(QStringLiteral("NewReportMI"))->trigger(); }},
        {"a recent file",
         [&] {
             QAction *recent = RecentFileItem(FFirst);
             ASSERT_TRUE(recent);
             recent->trigger();
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Name);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        way.Drop();
        QApplication::processEvents();
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().front().Message.Text, SaveQuestion());
        EXPECT_TRUE(FWindow->isVisible());
        EXPECT_EQ(VyReport()->FileName(), FSecond);
        EXPECT_TRUE(LineIsThere());
        EXPECT_TRUE(Designer->Modified());
    }

    // Yes saves the line into the template before the window goes.
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrYes);
        FWindow->close();
        QApplication::processEvents();
    }
    EXPECT_FALSE(FWindow->isVisible());
    EXPECT_TRUE(ReadFile(FSecond).contains(TypedLine.toUtf8()));
    FWindow.reset();
}

// Counts the times a window becomes the active one.
class TActivations : public QObject
{
public:
    explicit TActivations(QWidget *Window) : FWindow(Window) { Window->installEventFilter(this); }
    ~TActivations() override
    {
        if (FWindow)
            FWindow->removeEventFilter(this);
    }
    int Count = 0;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FWindow && Event->type() == QEvent::WindowActivate)
            ++Count;
        return false;
    }

private:
    QPointer<QWidget> FWindow;
};

// F7 on the code tab runs the report into its preview window and stops the script at its first
// line: the program's window is then in front and enabled, its code window taking the keys, for
// as long as the script waits, also when the window system brings the report's window forward
// after the stop (it does so once it has put a window shown modally on the screen, however late);
// so F9 reaches the designer without a switch of windows, and the report's window comes to the
// front once the report is built.
TEST_F(VyCodeTabTest, StoppedScriptComesForward)
{
    QTabBar *tabs = Designer->Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    ASSERT_EQ(Designer->Page(), nullptr);
    TqvxSyntaxMemo *code = Designer->CodeWindow();
    code->SetLines({QStringLiteral("var n: Integer;"), QStringLiteral("begin"), QStringLiteral("  n := 1;"),
                    QStringLiteral("  n := n + 1;"), QStringLiteral("end.")});
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == FWindow.get(); }, 5000));
    code->setFocus();

    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &Form) { return Form.exec(); });
    struct
    {
        int Stops = 0;
        bool InFront = false;
        bool Enabled = false;
        bool CodeHasTheKeys = false;
        bool BroughtForward = false;
        bool BackInFront = false;
        bool PreviewInFrontAtTheEnd = false;
    } seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *preview = dynamic_cast<TqvxCustomPreviewForm *>(VyReport()->PreviewForm());
        if (Designer->ScriptStopped()) {
            if (++seen.Stops > 1) {
                ADD_FAILURE() << "the script stopped again at line " << code->ActiveLine();
                Designer->StopScriptExecute();
                return;
            }
            poll.stop();
            seen.InFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == FWindow.get(); }, 5000);
            seen.Enabled = FWindow->isEnabled() && !QApplication::activeModalWidget() && Designer->isEnabled();
            seen.CodeHasTheKeys = QApplication::focusWidget() == code;
            // The window system puts the report's window in front.
            if (preview) {
                TActivations activations(preview);
                preview->activateWindow();
                seen.BroughtForward = QTest::qWaitFor([&] { return activations.Count > 0; }, 5000);
                seen.BackInFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == FWindow.get(); }, 5000);
            }
            // F9 where the keys go runs the script on to its end.
            if (QWidget *keys = QApplication::focusWidget())
                QTest::keyClick(keys, Qt::Key_F9);
            if (Designer->ScriptStopped()) {
                ADD_FAILURE() << "F9 did not reach the designer";
                Designer->StopScriptExecute();
            }
            poll.start();
            return;
        }
        const bool built = preview && seen.Stops > 0 && !VyReport()->Timer()->isActive() && !VyReport()->Preparing();
        if (!built)
            return;
        poll.stop();
        seen.PreviewInFrontAtTheEnd = QTest::qWaitFor([&] { return QApplication::activeWindow() == preview; }, 5000);
        preview->close();
    });
    poll.start(10);
    QTest::keyClick(code, Qt::Key_F7);
    poll.stop();
    EXPECT_EQ(seen.Stops, 1);
    EXPECT_TRUE(seen.InFront) << "the program's window is not in front at the stop";
    EXPECT_TRUE(seen.Enabled) << "the program's window is not enabled at the stop";
    EXPECT_TRUE(seen.CodeHasTheKeys) << "the code window does not take the keys at the stop";
    EXPECT_TRUE(seen.BroughtForward);
    EXPECT_TRUE(seen.BackInFront) << "the report's window kept the front while the script waited";
    EXPECT_TRUE(seen.PreviewInFrontAtTheEnd) << "the built report's window is not in front";
    EXPECT_FALSE(Designer->ReportRunning());
    EXPECT_EQ(VyReport()->PreviewForm(), nullptr);
}

} // namespace
