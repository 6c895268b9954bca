// The preview command: the current design, as the author sees it, runs in the preview window;
// afterwards the template is read back from the undo buffer, so that whatever the script or the
// engine changed while running leaves no trace.
//
// The window is modal: the report shows it with its Modal option set, and the command goes on
// once it has closed. Meanwhile the designer's commands and views are disabled as well, for
// whatever reaches them all the same (a host's menu, a signal). A debugger stopping the script at
// a line lifts the window's modality for the rest of the run, so that the author works in the
// code window while the run waits. The steps are separate functions so that the script commands
// (Run, Step, Stop) can start the same run.
#include "window/qvxDesgn.h"

#include "QtGuard.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "inspector/qvxInsp.h"
#include "od_iinterpreter.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxVariables.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QEventLoop>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <memory>

// What the preview command changes on the report for the run and puts back after it.
struct TqvxDesignerForm::TPreviewRun
{
    // The current page among the report's children; -1 on the code tab.
    int PageIndex = -1;
    bool Modal = false;
    bool DestroyForms = false;
    bool MDIChild = false;
    std::unique_ptr<TqvxVariables> Variables;
    QPointer<TqvxCustomPreview> Preview;
};

namespace {

// The actions that stay usable while a report runs: they touch neither the report nor the
// selection. The script commands that drive a run join them.
const char *const kRunTimeActions[] = {"HelpContentsCmd", "AboutCmd",       "ToolbarsCmd",   "StandardTBCmd",
                                       "TextTBCmd",       "FrameTBCmd",     "AlignTBCmd",    "ExtraTBCmd",
                                       "InspectorTBCmd",  "DataTreeTBCmd",  "ReportTreeTBCmd"};

// The code toolbar's buttons that start, drive or stop a run.
const char *const kScriptButtons[] = {"RunScriptB", "RunToCursorB", "StepScriptB", "StopScriptB", "EvaluateB"};

// How often the designer looks whether the report of a debugging run is built: soon enough for
// a person, rare enough to cost the run nothing.
constexpr int kRunEndPollMs = 100;

void BringPreviewToFront(QWidget *Window)
{
    Window->show();
    Window->raise();
    Window->activateWindow();
}

// How long a window system may take to put a window on the screen before the designer goes on
// without it.
constexpr int kExposeWaitMs = 5000;

// Quits a local loop once the watched window is on the screen.
class TExposeWatcher : public QObject
{
public:
    TExposeWatcher(QWindow *Window, QEventLoop &Loop) : FWindow(Window), FLoop(Loop) { FWindow->installEventFilter(this); }
    ~TExposeWatcher() override
    {
        if (FWindow)
            FWindow->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // The window knows that it is on the screen before it hears so.
        if (Watched == FWindow && Event->type() == QEvent::Expose && FWindow->isExposed())
            FLoop.quit();
        return false;
    }

private:
    QPointer<QWindow> FWindow;
    QEventLoop &FLoop;
};

// Lets the window system finish putting Window on the screen, a few seconds at most.
void WaitUntilExposed(QWidget *Window)
{
    QWindow *handle = Window->windowHandle();
    if (!handle || handle->isExposed())
        return;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(kExposeWaitMs);
    TExposeWatcher watcher(handle, loop);
    loop.exec();
}

} // namespace

bool TqvxDesignerForm::AvailableWhileReportRuns(const QString &ActionName)
{
    for (const char *name : kRunTimeActions)
        if (ActionName == QLatin1String(name))
            return true;
    return false;
}

void TqvxDesignerForm::PreviewCmdExecute()
{
    FInspector->FormDeactivate();
    if (!CheckOp(drDontPreviewReport))
        return;
    // While the script waits at a line, Preview lets it run on.
    if (FScriptStopped) {
        RunScriptExecute();
        return;
    }
    // One run at a time: the report is busy until its window closes.
    if (FReportRunning)
        return;
    // A run of the host's (its preview being built) has the report: this one would read the
    // template back under it.
    TqvxReport *report = Report();
    if ((report->Preparing() || (report->Engine() && report->Engine()->Running)) && RefuseWhileReportRuns())
        return;
    if (!CompileForPreview())
        return;
    TPreviewRun run;
    SavePreviewState(run);
    RunPreview();
    RestoreAfterPreview(run);
    const bool changed = MakePreviewChangeAgain();
    ReloadAfterPreview(run);
    // The change is the author's: an undo point, and the question whether to save at close.
    if (changed)
        SetModified(true);
    UpdateWatchList();
    // The report's window is gone: the designer takes the author's keys again at once.
    if (QWidget *input = ParentForm() ? ParentForm() : this; input->isVisible()) {
        input->raise();
        input->activateWindow();
    }
    if (FCloseAfterRun) {
        FCloseAfterRun = false;
        // The whole window, the host's when the designer is embedded: its close asks as usual.
        QTimer::singleShot(0, window(), Guarded("TqvxDesignerForm::CloseAfterRun", [window = QPointer<QWidget>(window())] {
            if (window)
                window->close();
        }));
    }
}

bool TqvxDesignerForm::CompileForPreview()
{
    TqvxReport *report = Report();
    RememberScrollPosition(FCurrentTab);
    report->SetScriptText(Code());
    // Compiling makes the objects run-time objects; a script that does not compile leaves them
    // as the designer had them.
    std::vector<std::pair<TqvxComponent *, bool>> designing;
    for (TqvxComponent *c : report->AllObjects())
        designing.emplace_back(c, c->IsDesigning());
    if (report->PrepareScript())
        return true;
    for (const auto &[component, value] : designing)
        component->SetIsDesigning(value);
    ShowScriptError();
    return false;
}

void TqvxDesignerForm::SavePreviewState(TPreviewRun &Run)
{
    TqvxReport *report = Report();
    HostDialogForm(false);
    Run.PageIndex = Page() ? int(report->Objects().indexOf(Page())) : -1;
    Run.Modal = report->PreviewOptions()->Modal();
    Run.DestroyForms = report->EngineOptions()->DestroyForms();
    Run.MDIChild = report->PreviewOptions()->MDIChild();
    Run.Variables = std::make_unique<TqvxVariables>();
    Run.Variables->Assign(report->Variables());
    FUndoBuffer->AddUndo(report);
    Run.Preview = report->Preview();
}

void TqvxDesignerForm::RunPreview()
{
    TqvxReport *report = Report();
    SetReportRunning(true);
    FWatchList->ScriptRunning = true;
    ListenToScriptLines(true);
    // Whatever goes wrong while the report is prepared or shown has been reported by the report
    // or the guard; the template is read back below in every case.
    GuardedCall("TqvxDesignerForm::PreviewCmd", [&] {
        report->SetPreview(nullptr);
        report->PreviewOptions()->SetModal(true);
        report->EngineOptions()->SetDestroyForms(false);
        report->PreviewOptions()->SetMDIChild(false);
        // A debugging run that stopped brought the designer to the front; once the report is
        // built its window comes back on top, so that the author sees the result. The window's
        // modal loop runs this timer.
        QTimer finished;
        finished.setInterval(kRunEndPollMs);
        QObject::connect(&finished, &QTimer::timeout, this, Guarded("TqvxDesignerForm::PreviewCmd", [&] {
            QWidget *window = report->PreviewForm();
            if (report->Preparing() || report->Timer()->isActive() || !window)
                return;
            finished.stop();
            if (FScriptRunning && !FScriptFirstTime)
                BringPreviewToFront(window);
        }));
        finished.start();
        // Prepares the report in the window, which it shows modally: back here once it closed.
        report->ShowReport(true);
        // A window closed before its deferred run started takes the run with it: the template
        // is read back below, no run may start on it afterwards.
        report->Timer()->stop();
    });
    ListenToScriptLines(false);
}

void TqvxDesignerForm::ReleasePreviewModality()
{
    QPointer<QWidget> window = Report()->PreviewForm();
    if (!window || !window->isVisible() || window->windowModality() == Qt::NonModal)
        return;
    // Until the window system has put the window on the screen it would still finish showing it
    // as the modal window it was asked for, with the front and the keys, after the designer has
    // taken them: it is let go once it is there.
    WaitUntilExposed(window);
    if (!window || !window->isVisible() || window->windowModality() == Qt::NonModal)
        return;
    // A window's modality takes effect when it is shown: the window is hidden while modal (so
    // that the other windows are let go), made modeless and shown again where it was, without
    // taking the focus. Hidden as a plain widget, not as a dialog: a dialog's hiding would end
    // its modal loop, which the run is inside.
    const bool noActivation = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->QWidget::setVisible(false);
    window->setWindowModality(Qt::NonModal);
    window->QWidget::setVisible(true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, noActivation);
}

void TqvxDesignerForm::RestoreAfterPreview(TPreviewRun &Run)
{
    TqvxReport *report = Report();
    FWatchList->ScriptRunning = false;
    SetReportRunning(false);
    Lock();
    // The script's references go before the objects they refer to are read anew.
    report->Script()->ClearItems(TodAddedBy(reinterpret_cast<std::uintptr_t>(report)));
    // The snapshot taken before the run is dropped, the one before it read: the report and the
    // undo list are as at the last undo point.
    GuardedCall("TqvxDesignerForm::PreviewCmd", [&] {
        try {
            FUndoBuffer->GetUndo(report);
        } catch (...) {
            FUndoBuffer->RestoreCurrent(report);
            throw;
        }
    });
    report->SetPreview(Run.Preview);
    report->PreviewOptions()->SetModal(Run.Modal);
    report->EngineOptions()->SetDestroyForms(Run.DestroyForms);
    report->PreviewOptions()->SetMDIChild(Run.MDIChild);
    report->Variables()->Assign(Run.Variables.get());
}

void TqvxDesignerForm::KeepPreviewChange()
{
    // The preview changes the template only through its page settings, which it gives to every
    // report page; what the pages hold now is that change.
    FPreviewChanged = true;
    FPreviewPageSettings.clear();
    const TqvxComponentList &pages = Report()->Objects();
    for (int i = 0; i < int(pages.size()); ++i)
        if (auto *page = dynamic_cast<TqvxReportPage *>(pages.at(i)))
            FPreviewPageSettings.push_back({i, page->Orientation(), page->PaperSize(), page->PaperWidth(),
                                            page->PaperHeight(), page->LeftMargin(), page->TopMargin(),
                                            page->RightMargin(), page->BottomMargin()});
}

bool TqvxDesignerForm::MakePreviewChangeAgain()
{
    if (!FPreviewChanged)
        return false;
    FPreviewChanged = false;
    const std::vector<TPageSettings> kept = std::move(FPreviewPageSettings);
    FPreviewPageSettings.clear();
    // The template read back has the pages it had before the run, in the same places.
    for (const TPageSettings &k : kept)
        if (auto *page = dynamic_cast<TqvxReportPage *>(Report()->Pages(k.Index))) {
            page->SetOrientation(k.Orientation);
            page->SetSizeAndDimensions(k.PaperSize, k.PaperWidth, k.PaperHeight);
            page->SetLeftMargin(k.LeftMargin);
            page->SetTopMargin(k.TopMargin);
            page->SetRightMargin(k.RightMargin);
            page->SetBottomMargin(k.BottomMargin);
        }
    return true;
}

void TqvxDesignerForm::ReloadAfterPreview(const TPreviewRun &Run)
{
    if (Run.PageIndex < 0) {
        ReloadPages(-2);
        SetPage(nullptr);
    } else {
        ReloadPages(Run.PageIndex);
    }
}

void TqvxDesignerForm::SetReportRunning(bool Value)
{
    if (FReportRunning == Value)
        return;
    if (Value) {
        FEnabledBeforeRun.clear();
        auto remember = [this](QObject *Object, bool Enabled) { FEnabledBeforeRun.emplace_back(Object, Enabled); };
        for (const auto &[name, action] : FActions)
            if (!AvailableWhileReportRuns(name)) {
                remember(action, action->isEnabled());
                action->setEnabled(false);
            }
        // The views that change the report; the code window stays readable for the debugger.
        QList<QWidget *> views;
        views << FScrollBoxPanel << FTabs << FLangCB << CodeButton(QStringLiteral("OpenScriptB")) << FObjectsTB1 << FTextTB
              << FFrameTB << FAlignTB << FExtraToolsTB;
        // The host's run is no debugging run: the script commands would start one of their own
        // on the report it holds, or stop it.
        if (FHostRunning)
            for (const char *name : kScriptButtons)
                views << CodeButton(QString::fromLatin1(name));
        for (QDockWidget *dock : {FInspectorDock, FDataTree, FReportTree})
            if (dock)
                views << dock->widget();
        for (QWidget *view : views)
            if (view) {
                remember(view, view->isEnabled());
                view->setEnabled(false);
            }
        remember(FCodeWindow, !FCodeWindow->ReadOnly());
        FCodeWindow->SetReadOnly(true);
        FReportRunning = true;
        return;
    }
    FReportRunning = false;
    for (const auto &[object, enabled] : FEnabledBeforeRun) {
        if (!object)
            continue;
        if (auto *action = qobject_cast<QAction *>(object.data()))
            action->setEnabled(enabled);
        else if (object == FCodeWindow)
            FCodeWindow->SetReadOnly(!enabled);
        else if (auto *widget = qobject_cast<QWidget *>(object.data()))
            widget->setEnabled(enabled);
    }
    FEnabledBeforeRun.clear();
}

void TqvxDesignerForm::SetHostRunning(bool Value)
{
    // A run of the preview command's own is never the host's to end.
    if (Value == FHostRunning || (Value && ReportRunning()))
        return;
    FHostRunning = Value;
    if (Value) {
        SetReportRunning(true);
        return;
    }
    SetReportRunning(false);
    // What was enabled before the run may not fit what the run left (a reload chose the page).
    if (!FLocked)
        SyncControls();
}

void TqvxDesignerForm::KeepHostRunChange()
{
    if (!FPreviewChanged)
        return;
    // The host's open handler runs the template it loaded before the window reloads it: the
    // change waits for that reload, which would otherwise take its undo point away.
    if (FLocked) {
        QTimer::singleShot(0, this, Guarded("TqvxDesignerForm::KeepHostRunChange", [this] {
            if (!FLocked && !ReportRunning())
                KeepHostRunChange();
        }));
        return;
    }
    if (MakePreviewChangeAgain())
        SetModified(true);
}
