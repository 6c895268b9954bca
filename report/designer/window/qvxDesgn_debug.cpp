// The designer's script debugger: Run, Step, Run to Cursor, Stop, breakpoints, Evaluate and the
// watch window, around a preview of the report whose script stops at lines.
#include "window/qvxDesgn.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "UIService.h"
#include "code/qvxEvaluateForm.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "od_iinterpreter.h"
#include "od_itools.h"
#include "qvxClass_report.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>

namespace {

// The run-line event points at the designer only while a debugging run may stop.
void SetRunLineEvent(TqvxReport *Report, TqvxDesignerForm *Designer, bool Assigned)
{
    if (!Assigned) {
        Report->Script()->SetOnRunLine(nullptr);
        return;
    }
    QPointer<TqvxDesignerForm> designer(Designer);
    Report->Script()->SetOnRunLine([designer](TodScript *Sender, const QString &UnitName, const QString &SourcePos) {
        if (designer)
            designer->ScriptRunLine(Sender, UnitName, SourcePos);
    });
}

} // namespace

void TqvxDesignerForm::RunScriptExecute()
{
    if (FScriptStopped) {
        FScriptStep = false;
        // Without breakpoints nothing more can stop the script: it runs to its end.
        if (FCodeWindow->BreakPoints().isEmpty())
            SetRunLineEvent(Report(), this, false);
        FScriptStopped = false;
        if (FStopLoop)
            FStopLoop->quit();
        return;
    }
    StartDebugRun(false, false);
}

void TqvxDesignerForm::StepScriptExecute()
{
    if (FScriptStopped) {
        FScriptStep = true;
        FScriptStopped = false;
        if (FStopLoop)
            FStopLoop->quit();
        return;
    }
    StartDebugRun(true, false);
}

void TqvxDesignerForm::RunToCursorExecute()
{
    FCodeWindow->AddBreakPoint(FCodeWindow->GetPos().y(), QStringLiteral("F4"));
    if (FScriptStopped) {
        FScriptStep = false;
        FScriptStopped = false;
        if (FStopLoop)
            FStopLoop->quit();
        return;
    }
    StartDebugRun(false, true);
}

void TqvxDesignerForm::StartDebugRun(bool Step, bool ToCursor)
{
    if (ScriptRunning)
        return;
    TqvxReport *report = Report();
    SetRunLineEvent(report, this, Step || ToCursor || !FCodeWindow->BreakPoints().isEmpty());
    // A run started by Step stops at its first line, breakpoints or not.
    FScriptStep = Step;
    ScriptRunning = true;
    FScriptFirstTime = true;
    struct TRunEnd
    {
        TqvxDesignerForm *Designer;
        ~TRunEnd() { Designer->EndDebugRun(); }
    } runEnd{this};
    if (QAction *preview = Action(QStringLiteral("PreviewCmd")))
        preview->trigger();
}

void TqvxDesignerForm::EndDebugRun()
{
    ScriptRunning = false;
    FScriptStopped = false;
    FScriptStep = false;
    SetRunLineEvent(Report(), this, false);
    FCodeWindow->DeleteF4BreakPoints();
    FCodeWindow->SetActiveLine(-1);
}

void TqvxDesignerForm::StopScriptExecute()
{
    TqvxReport *report = Report();
    SetRunLineEvent(report, this, false);
    report->Script()->Terminate();
    report->SetTerminated(true);
    FScriptStopped = false;
    if (FStopLoop)
        FStopLoop->quit();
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

void TqvxDesignerForm::ScriptRunLine(TodScript *, const QString &UnitName, const QString &SourcePos)
{
    QPoint pos;
    try {
        pos = ScriptPosToPoint(SourcePos);
    } catch (const Exception &) {
        return;
    }
    if (!FScriptStep && !FCodeWindow->BreakPoints().isEmpty() && !FCodeWindow->IsBreakPoint(pos.y()))
        return;
    if (FCodeWindow->GetBreakPointCondition(pos.y()) == QLatin1String("F4"))
        FCodeWindow->DeleteBreakPoint(pos.y());
    TodScript *script = Report()->Script();
    if (FScriptFirstTime) {
        FScriptFirstTime = false;
        for (int line = 1; line <= FCodeWindow->LineCount(); ++line)
            FCodeWindow->SetRunLine(line, script->IsExecutableLine(line, UnitName));
    }
    // The window that takes the author's keys while the script waits.
    QWidget *input = ParentForm() ? ParentForm() : this;
    QPointer<QWidget> previous = QApplication::activeWindow();
    input->setEnabled(true);
    input->activateWindow();
    input->raise();
    if (Page())
        SetPage(nullptr);
    FCodeWindow->SetActiveLine(pos.y());
    FCodeWindow->SetPos(pos.x(), pos.y());
    FCodeWindow->setFocus();
    FWatchList->ScriptRunning = true;
    UpdateWatchList();
    FScriptStopped = true;
    SyncControls();
    {
        QEventLoop loop;
        FStopLoop = &loop;
        // Run, Step or Stop quit the loop; so does the window going away.
        QPointer<TqvxDesignerForm> self(this);
        while (self && FScriptStopped)
            loop.exec();
        if (!self)
            return;
        FStopLoop = nullptr;
    }
    FCodeWindow->SetActiveLine(-1);
    SyncControls();
    if (previous && previous != input)
        previous->activateWindow();
}

bool TqvxDesignerForm::DebugKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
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
