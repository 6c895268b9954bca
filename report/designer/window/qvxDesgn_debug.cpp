// The designer's script debugger: Run, Step, Run to Cursor, Stop, breakpoints, Evaluate and the
// watch window, around a preview of the report whose script stops at lines.
//
// The script reports every line to the designer for as long as the preview command runs. A
// debugging run stops there; every run lets the window's events through now and then, so that
// Stop reaches a script caught in an endless loop, which would otherwise never come back to the
// event loop.
#include "window/qvxDesgn.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "UIService.h"
#include "code/qvxEvaluateForm.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "od_iinterpreter.h"
#include "od_iinterpreter_vars.h"
#include "od_itools.h"
#include "qvxClass_report.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>

namespace {

// How long a script runs between two looks at the window's events: short enough that Stop
// answers at once, long enough to cost the run nothing measurable.
constexpr qint64 kPumpIntervalMs = 50;

// Whether a line the script reports is one of the code window's: the report's script or one of
// its procedures, not an included unit and not one of the report's expression functions, whose
// programs hang below the report's script too.
bool IsCodeWindowLine(const TodScript *Sender, const TodScript *Script, const QString &UnitName)
{
    if (!UnitName.isEmpty())
        return false;
    for (const TodScript *s = Sender; s; s = s->Parent()) {
        if (s == Script)
            return true;
        const TodScript *parent = s->Parent();
        if (!parent)
            return false;
        bool procedure = false;
        for (int i = 0; i < parent->Count() && !procedure; ++i)
            if (const auto *proc = dynamic_cast<const TodProcVariable *>(parent->Items(i)))
                procedure = proc->Prog() == s;
        if (!procedure)
            return false;
    }
    return false;
}

// Keeps the window the author works in at the front while the script waits at a line, as if it
// stood on top for the duration. The report's window was let go when the script stopped, but
// the window system may still bring it forward afterwards: a window shown modally comes to the
// front once it is on the screen, however late that is, and the script may stop before then.
// Whenever the report's window comes to the front while the script waits, the author's window
// takes it back; once the script runs on, the keeper is gone and the report's window may come.
class TKeepInFront : public QObject
{
public:
    TKeepInFront(QWidget *Window, QWidget *Other) : FWindow(Window), FOther(Other)
    {
        if (FOther)
            FOther->installEventFilter(this);
    }
    ~TKeepInFront() override
    {
        if (FOther)
            FOther->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FOther && Event->type() == QEvent::WindowActivate) {
            // Not within the activation the window system is handling: once it is done.
            QPointer<TKeepInFront> keeper(this);
            QMetaObject::invokeMethod(this, Guarded("TqvxDesignerForm::ScriptRunLine", [keeper] {
                if (keeper && keeper->FWindow) {
                    keeper->FWindow->raise();
                    keeper->FWindow->activateWindow();
                }
            }), Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> FWindow;
    QPointer<QWidget> FOther;
};

} // namespace

void TqvxDesignerForm::ListenToScriptLines(bool Value)
{
    TodScript *script = Report()->Script();
    if (!Value) {
        script->SetOnRunLine(nullptr);
        return;
    }
    FPumpClock.start();
    QPointer<TqvxDesignerForm> designer(this);
    script->SetOnRunLine([designer](TodScript *Sender, const QString &UnitName, const QString &SourcePos) {
        if (!designer)
            return;
        if (designer->FStopAtLines)
            designer->ScriptRunLine(Sender, UnitName, SourcePos);
        else
            designer->PumpWhileRunning();
    });
}

void TqvxDesignerForm::PumpWhileRunning()
{
    if (FPumpClock.isValid() && FPumpClock.elapsed() < kPumpIntervalMs)
        return;
    if (Report()->MessagePump)
        Report()->MessagePump();
    else
        QCoreApplication::processEvents();
    FPumpClock.start();
}

void TqvxDesignerForm::ContinueScript()
{
    FScriptStopped = false;
    if (FStopLoop)
        FStopLoop->quit();
}

void TqvxDesignerForm::RunScriptExecute()
{
    if (FScriptRunning) {
        FScriptStep = false;
        // Without breakpoints nothing more can stop the script: it runs to its end.
        if (FCodeWindow->BreakPoints().isEmpty())
            FStopAtLines = false;
        ContinueScript();
        return;
    }
    StartDebugRun(false, false);
}

void TqvxDesignerForm::StepScriptExecute()
{
    if (FScriptRunning) {
        FScriptStep = true;
        FStopAtLines = true;
        ContinueScript();
        return;
    }
    StartDebugRun(true, false);
}

void TqvxDesignerForm::RunToCursorExecute()
{
    // A preview that is no debugging run has nowhere to stop.
    if (FReportRunning && !FScriptRunning)
        return;
    FCodeWindow->AddBreakPoint(FCodeWindow->GetPos().y(), QStringLiteral("F4"));
    if (FScriptRunning) {
        FScriptStep = false;
        FStopAtLines = true;
        ContinueScript();
        return;
    }
    StartDebugRun(false, true);
}

void TqvxDesignerForm::StartDebugRun(bool Step, bool ToCursor)
{
    if (FReportRunning || FScriptRunning)
        return;
    FStopAtLines = Step || ToCursor || !FCodeWindow->BreakPoints().isEmpty();
    // A run started by Step stops at its first line, breakpoints or not.
    FScriptStep = Step;
    FScriptRunning = true;
    FScriptFirstTime = true;
    struct TRunEnd
    {
        TqvxDesignerForm *Designer;
        ~TRunEnd() { Designer->EndDebugRun(); }
    } runEnd{this};
    PreviewCmdExecute();
}

void TqvxDesignerForm::EndDebugRun()
{
    FScriptRunning = false;
    FScriptStopped = false;
    FScriptStep = false;
    FStopAtLines = false;
    FCodeWindow->DeleteF4BreakPoints();
    FCodeWindow->SetActiveLine(-1);
}

void TqvxDesignerForm::StopScriptExecute()
{
    TqvxReport *report = Report();
    FStopAtLines = false;
    report->Script()->Terminate();
    report->SetTerminated(true);
    ContinueScript();
}

void TqvxDesignerForm::BreakPointExecute()
{
    FCodeWindow->ToggleBreakPoint(FCodeWindow->GetPos().y(), QString());
}

void TqvxDesignerForm::EvaluateExecute()
{
    TqvxEvaluateForm dialog(this);
    dialog.Script = Report()->Script();
    if (FCodeWindow->HasSelection())
        dialog.ExpressionE->setText(FCodeWindow->SelText());
    UIService().ExecuteForm(dialog);
}

void TqvxDesignerForm::UpdateWatchList()
{
    TqvxReport *report = Report();
    // Watches read in the middle of a run must not leave error lines behind in the report.
    const QStringList errors = report->Errors();
    FWatchList->Script = report->Script();
    FWatchList->UpdateWatches();
    if (report->Errors() != errors) {
        report->ClearErrors();
        for (const QString &line : errors)
            report->AddError(line);
    }
}

void TqvxDesignerForm::ScriptRunLine(TodScript *Sender, const QString &UnitName, const QString &SourcePos)
{
    QPoint pos;
    try {
        pos = ScriptPosToPoint(SourcePos);
    } catch (const Exception &) {
        PumpWhileRunning();
        return;
    }
    // Not stepping, only a breakpoint's line stops; and only lines the code window shows.
    TodScript *script = Report()->Script();
    if ((!FScriptStep && !FCodeWindow->IsBreakPoint(pos.y())) || !IsCodeWindowLine(Sender, script, UnitName)) {
        PumpWhileRunning();
        return;
    }
    if (FCodeWindow->GetBreakPointCondition(pos.y()) == QLatin1String("F4"))
        FCodeWindow->DeleteBreakPoint(pos.y());
    if (FScriptFirstTime) {
        FScriptFirstTime = false;
        for (int line = 1; line <= FCodeWindow->LineCount(); ++line)
            FCodeWindow->SetRunLine(line, script->IsExecutableLine(line, UnitName));
    }
    // The window that takes the author's keys while the script waits; the modal preview lets it.
    ReleasePreviewModality();
    QWidget *input = ParentForm() ? ParentForm() : this;
    QPointer<QWidget> previous = QApplication::activeWindow();
    input->activateWindow();
    input->raise();
    if (Page())
        SetPage(nullptr);
    FCodeWindow->SetActiveLine(pos.y());
    FCodeWindow->SetPos(pos.x(), pos.y());
    FCodeWindow->setFocus();
    UpdateWatchList();
    FScriptStopped = true;
    // Preview acts as Run while the script waits.
    QAction *preview = Action(QStringLiteral("PreviewCmd"));
    const bool previewEnabled = preview->isEnabled();
    preview->setEnabled(CheckOp(drDontPreviewReport));
    {
        QEventLoop loop;
        FStopLoop = &loop;
        TKeepInFront keeper(input, Report()->PreviewForm());
        // Run, Step or Stop quit the loop; so does the window going away.
        QPointer<TqvxDesignerForm> self(this);
        QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        while (self && FScriptStopped)
            loop.exec();
        if (!self)
            return;
        FStopLoop = nullptr;
    }
    preview->setEnabled(previewEnabled);
    FCodeWindow->SetActiveLine(-1);
    FPumpClock.start();
    // Running on, the report's own window comes back to the front; a step keeps the designer
    // there for the next stop.
    QWidget *back = previous && previous != input ? previous.data() : nullptr;
    if (!FScriptStep && Report()->PreviewForm())
        back = Report()->PreviewForm();
    if (back) {
        back->raise();
        back->activateWindow();
    }
}

bool TqvxDesignerForm::DebugKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // The host's run is no debugging run (its script buttons are disabled meanwhile).
    if (FHostRunning)
        return false;
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool codeTab = !Page();
    if (codeTab && mods == Qt::NoModifier && Key == Qt::Key_F4) {
        RunToCursorExecute();
        return true;
    }
    if (codeTab && mods == Qt::NoModifier && Key == Qt::Key_F5) {
        BreakPointExecute();
        return true;
    }
    if (mods == Qt::ControlModifier && Key == Qt::Key_F2) {
        StopScriptExecute();
        return true;
    }
    if (codeTab && mods == Qt::ControlModifier && Key == Qt::Key_F7) {
        EvaluateExecute();
        return true;
    }
    if (mods == Qt::NoModifier && Key == Qt::Key_F9) {
        RunScriptExecute();
        return true;
    }
    if (codeTab && mods == Qt::NoModifier && (Key == Qt::Key_F7 || Key == Qt::Key_F8)) {
        StepScriptExecute();
        return true;
    }
    return false;
}
