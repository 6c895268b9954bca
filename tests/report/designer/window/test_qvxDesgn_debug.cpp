// The script debugger: runs of the preview that stop at breakpoints, step, run to the cursor and
// stop, driven by the debugger's keys and buttons while the script waits; the evaluate dialog
// and the watch window read the stopped script; the designer's own commands wait meanwhile.
#include "window/test_qvxDesgn_preview_fixture.h"

#include "ScriptedDialogs.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "code/qvxEvaluateForm.h"
#include "od_iinterpreter.h"
#include "qvxPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using qvxtest::ScriptedDialogs;

namespace {

// A counter the text object's handler raises once per printed row; the lines are numbered as
// the tests use them.
const char *const kCounterScript = "var\n"                                              // 1
                                   "  rows: Integer;\n"                                 // 2
                                   "\n"                                                 // 3
                                   "procedure Memo1OnBeforePrint(Sender: TqvxComponent);\n" // 4
                                   "begin\n"                                            // 5
                                   "  rows := rows + 1;\n"                              // 6
                                   "  Memo1.Left := rows * 10;\n"                      // 7
                                   "end;\n"                                             // 8
                                   "\n"                                                 // 9
                                   "begin\n"                                            // 10
                                   "  rows := 0;\n"                                     // 11
                                   "end.";                                              // 12

class DesignerDebugTest : public DesignerPreviewTest
{
protected:
    void OpenCounter()
    {
        Memo->OnBeforePrint = QStringLiteral("Memo1OnBeforePrint");
        Open(QString::fromLatin1(kCounterScript));
    }
    // A fresh report and window for the next case of a table.
    void ReopenCounter()
    {
        TearDown();
        SetUp();
        Stops.clear();
        OpenCounter();
    }
    TqvxSyntaxMemo *Code() const { return Designer->CodeWindow(); }
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { QTest::keyClick(Code(), Qt::Key(Key), Modifiers); }
    // One action per stop of the script, in order; the line of every stop goes into Stops. A
    // stop without an action left fails and ends the run.
    void AtStops(std::deque<std::function<void()>> Actions)
    {
        auto *poll = new QTimer(Designer.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, Actions = std::move(Actions)]() mutable {
            if (!Designer->ScriptStopped())
                return;
            Stops.push_back(Code()->ActiveLine());
            if (Actions.empty()) {
                ADD_FAILURE() << "an unexpected stop at line " << Code()->ActiveLine();
                Designer->StopScriptExecute();
                return;
            }
            const std::function<void()> act = std::move(Actions.front());
            Actions.pop_front();
            act();
        });
        poll->start(5);
    }
    QStringList WatchTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Designer->WatchForm()->WatchLB->count(); ++i)
            texts << Designer->WatchForm()->WatchLB->item(i)->text();
        return texts;
    }
    std::vector<int> Stops;
};

} // namespace

TEST_F(DesignerDebugTest, ABreakpointStopsTheHandlerWhereEvaluateAndWatchesReadTheScript)
{
    OpenCounter();
    const QByteArray before = TemplateBytes();
    const int undoCount = Designer->UndoBuffer()->UndoCount();
    Designer->SwitchToCodeWindow();
    Code()->SetPos(1, 6);
    Key(Qt::Key_F5);
    ASSERT_TRUE(Code()->IsBreakPoint(6));
    Designer->WatchForm()->Watches().append(TqvxWatch{QStringLiteral("rows"), true});

    ScriptedDialogs dialogs;
    int pages = 0;
    WhenPreviewReady([&](TqvxPreviewForm &Form) { pages = Form.Preview()->PageCount(); });
    QString evaluated;
    dialogs.Form([&](QDialog &Form) {
        auto *evaluate = dynamic_cast<TqvxEvaluateForm *>(&Form);
        EXPECT_NE(evaluate, nullptr);
        if (!evaluate)
            return int(mrCancel);
        evaluate->ExpressionE->setText(QStringLiteral("rows + 100"));
        QTest::keyClick(evaluate->ExpressionE, Qt::Key_Return);
        evaluated = evaluate->ResultM->toPlainText();
        return int(mrCancel);
    });
    QStringList watchAtFirst;
    QStringList watchAfterStep;
    bool codeTab = false;
    AtStops({[&] {
                 codeTab = Designer->Page() == nullptr && Designer->Tabs()->currentIndex() == 0;
                 EXPECT_EQ(Code()->GetPos().y(), 6);
                 EXPECT_TRUE(Code()->GetRunLine(6));
                 EXPECT_FALSE(Code()->GetRunLine(4));
                 watchAtFirst = WatchTexts();
                 Key(Qt::Key_F7, Qt::ControlModifier);
                 Key(Qt::Key_F7);
             },
             [&] {
                 watchAfterStep = WatchTexts();
                 // Off again, so that the other rows run through.
                 Code()->SetPos(1, 6);
                 Key(Qt::Key_F5);
                 Key(Qt::Key_F9);
             }});
    Designer->CodeButton(QStringLiteral("RunScriptB"))->click();

    EXPECT_EQ(Stops, std::vector<int>({6, 7}));
    EXPECT_TRUE(codeTab);
    EXPECT_EQ(evaluated, QStringLiteral("100"));
    EXPECT_EQ(watchAtFirst, QStringList({QStringLiteral("rows: 0")}));
    EXPECT_EQ(watchAfterStep, QStringList({QStringLiteral("rows: 1")}));
    EXPECT_EQ(pages, 1) << "F9 finished the report";
    // The run leaves nothing behind: no stop, no active line, the template and undo list as before.
    EXPECT_FALSE(Designer->ReportRunning());
    EXPECT_FALSE(Designer->ScriptStopped());
    EXPECT_EQ(Code()->ActiveLine(), -1);
    EXPECT_TRUE(Code()->BreakPoints().isEmpty());
    EXPECT_EQ(TemplateBytes(), before);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount);
    EXPECT_EQ(WatchTexts(), QStringList({QStringLiteral("rows: ") + GlobalResources().Get(QStringLiteral("wtNotAccessible"))}));
}

TEST_F(DesignerDebugTest, StepRunAndRunToCursorStopWhereTheyShould)
{
    struct
    {
        const char *Name;
        int CaretLine;
        std::function<void(TqvxDesignerForm &)> Start;
        std::vector<int> Stops;
    } cases[] = {
        // Step stops at the first executable line, here from the page: the code tab comes.
        {"step", 1, [](TqvxDesignerForm &D) { D.StepScriptExecute(); }, {11}},
        {"run without breakpoints", 1, [](TqvxDesignerForm &D) { D.RunScriptExecute(); }, {}},
        // The temporary mark stops the first row only.
        {"run to cursor", 7, [](TqvxDesignerForm &D) { D.RunToCursorExecute(); }, {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ReopenCounter();
        Code()->SetPos(1, c.CaretLine);
        bool codeTab = false;
        bool markGone = false;
        std::deque<std::function<void()>> actions;
        for (std::size_t i = 0; i < c.Stops.size(); ++i)
            actions.push_back([&] {
                codeTab = Designer->Page() == nullptr;
                markGone = Code()->BreakPoints().isEmpty();
                Designer->RunScriptExecute();
            });
        AtStops(std::move(actions));
        int pages = 0;
        WhenPreviewReady([&](TqvxPreviewForm &Form) { pages = Form.Preview()->PageCount(); });
        c.Start(*Designer);
        EXPECT_EQ(Stops, c.Stops);
        EXPECT_EQ(pages, 1);
        if (!c.Stops.empty()) {
            EXPECT_TRUE(codeTab);
            EXPECT_TRUE(markGone) << "the temporary mark goes when it is reached";
        }
        EXPECT_TRUE(Code()->BreakPoints().isEmpty());
        EXPECT_EQ(Code()->ActiveLine(), -1);
        EXPECT_FALSE(Designer->ReportRunning());
    }
}

// A debugging run that stopped brought the designer to the front; once the report is built its
// window is in front again, whether the author ran on or stepped to the end, and when it closes
// the designer takes the keys again with every command back.
TEST_F(DesignerDebugTest, ARunThatStoppedEndsWithThePreviewInFront)
{
    const struct
    {
        const char *Name;
        bool Step;
    } cases[] = {{"run on from a breakpoint", false}, {"stepped to the end", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ReopenCounter();
        QWidget *designer = Designer.get();
        std::deque<std::function<void()>> actions;
        if (c.Step) {
            for (int i = 0; i < 40; ++i)
                actions.push_back([this] { Designer->StepScriptExecute(); });
        } else {
            Code()->AddBreakPoint(6, QString());
            actions.push_back([this] {
                Code()->DeleteBreakPoint(6);
                Designer->RunScriptExecute();
            });
        }
        AtStops(std::move(actions));
        bool inFront = false;
        bool designerInFront = true;
        WhenPreviewReady([&](TqvxPreviewForm &Form) {
            inFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == &Form; }, 5000);
            designerInFront = QApplication::activeWindow() == designer;
        });
        if (c.Step)
            Designer->StepScriptExecute();
        else
            Designer->RunScriptExecute();
        EXPECT_FALSE(Stops.empty());
        EXPECT_TRUE(inFront);
        EXPECT_FALSE(designerInFront);
        EXPECT_FALSE(Designer->ReportRunning());
        EXPECT_TRUE(Enabled("NewPageCmd"));
        EXPECT_FALSE(Code()->ReadOnly());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == designer; }, 5000));
    }
}

TEST_F(DesignerDebugTest, StopEndsAScriptThatNeverEnds)
{
    const struct
    {
        const char *Name;
        const char *Script;
        bool Debugging;
    } cases[] = {
        {"empty loop, Run", "begin\n  while True do ;\nend.", true},
        {"empty loop, Preview", "begin\n  while True do ;\nend.", false},
        {"loop with a body, Run", "var n: Integer;\nbegin\n  while True do\n    n := n + 1;\nend.", true},
        {"empty repeat, Preview", "begin\n  repeat until False;\nend.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Open(QString::fromLatin1(c.Script));
        const QByteArray before = TemplateBytes();
        const int undoCount = Designer->UndoBuffer()->UndoCount();
        Designer->SwitchToCodeWindow();
        // The loop has run a while when Ctrl+F2 comes; a Stop that does not reach it leaves the
        // test to the time limit.
        auto *stop = new QTimer(Designer.get());
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        bool stopped = false;
        QObject::connect(stop, &QTimer::timeout, stop, [&, clock] {
            if (stopped || !Report->Preparing() || clock->elapsed() < 200)
                return;
            stopped = true;
            Key(Qt::Key_F2, Qt::ControlModifier);
        });
        stop->start(10);
        WhenPreviewReady([](TqvxPreviewForm &) {});
        if (c.Debugging)
            Designer->CodeButton(QStringLiteral("RunScriptB"))->click();
        else
            Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(Designer->ReportRunning());
        EXPECT_EQ(TemplateBytes(), before);
        EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount);
        EXPECT_FALSE(Code()->ReadOnly());
    }
}

TEST_F(DesignerDebugTest, WhileTheScriptWaitsNothingCanFreeTheReportUnderIt)
{
    OpenCounter();
    const QString line11 = Code()->Lines().at(10);
    Code()->AddBreakPoint(11, QString());
    QStringList enabled;
    bool closable = true;
    int tab = -1;
    AtStops({[&] {
        for (const char *name : {"OpenCmd", "NewReportCmd", "NewItemCmd", "UndoCmd", "RedoCmd", "NewPageCmd", "NewDialogCmd",
                                 "DeletePageCmd", "SaveCmd", "SaveAsCmd", "PasteCmd", "ExitCmd", "PreviewCmd"})
            if (Enabled(name))
                enabled << QString::fromLatin1(name);
        {
            // Closing asks first whether to stop the waiting script; No keeps everything.
            ScriptedDialogs dialogs;
            dialogs.Message(mrNo);
            closable = Designer->CloseQuery();
        }
        Designer->Tabs()->setCurrentIndex(1);
        tab = Designer->Tabs()->currentIndex();
        EXPECT_FALSE(Designer->findChild<QComboBox *>(QStringLiteral("LangCB"))->isEnabled());
        EXPECT_FALSE(Designer->CodeButton(QStringLiteral("OpenScriptB"))->isEnabled());
        // The code cannot change under the script either.
        Code()->SetPos(3, 11);
        QTest::keyClicks(Code(), QStringLiteral("xyz"));
        Key(Qt::Key_Return);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Code()->Lines().at(10), line11);
        // The breakpoint keys still work.
        Key(Qt::Key_F5);
        EXPECT_FALSE(Code()->IsBreakPoint(11));
        Key(Qt::Key_F5);
        // Preview acts as Run.
        Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
    }});
    WhenPreviewReady([](TqvxPreviewForm &) {});
    Designer->RunScriptExecute();
    EXPECT_EQ(Stops, std::vector<int>({11}));
    EXPECT_EQ(enabled, QStringList({QStringLiteral("PreviewCmd")}));
    EXPECT_FALSE(closable);
    EXPECT_EQ(tab, 0);
    EXPECT_FALSE(Designer->ReportRunning());
    EXPECT_TRUE(Designer->CloseQuery());
    EXPECT_TRUE(Designer->findChild<QComboBox *>(QStringLiteral("LangCB"))->isEnabled());
    EXPECT_TRUE(Designer->CodeButton(QStringLiteral("OpenScriptB"))->isEnabled());
}

TEST_F(DesignerDebugTest, StepsStopOnlyAtTheLinesOfTheCodeWindow)
{
    // The text object's expressions run as functions of a script below the report's: their
    // lines are not the code window's and never stop a step.
    Memo->SetText(QStringLiteral("[1 + 2] [rows]"));
    OpenCounter();
    QList<bool> executable;
    std::deque<std::function<void()>> actions;
    for (int i = 0; i < 7; ++i)
        actions.push_back([&] {
            executable << Code()->GetRunLine(Code()->ActiveLine());
            Designer->StepScriptExecute();
        });
    AtStops(std::move(actions));
    WhenPreviewReady([](TqvxPreviewForm &) {});
    Designer->StepScriptExecute();
    // The main block's line, then two lines per row of three rows.
    EXPECT_EQ(Stops, std::vector<int>({11, 6, 7, 6, 7, 6, 7}));
    EXPECT_FALSE(executable.contains(false));
}
