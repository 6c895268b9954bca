// Running a report: preparing its pages through the engine, showing them through the preview,
// printing and exporting through the prepared pages, progress, and the script handlers of
// objects and dialog controls.
#include "qvxClass_report.h"

#include "ControlTables.h"
#include "Exceptions.h"
#include "SysUtils.h"
#include "UIService.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_options.h"
#include "qvxClass_views.h"
#include "qvxPrinter.h"
#include "qvxProgress.h"
#include "qvxUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLayout>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// The report's pre-run state, saved when DestroyForms asks for it and read back however the run
// ends: whatever the script and the dialogs changed, the template returns to what it was, and
// the snapshot file never stays behind.
class TRunSnapshot
{
public:
    explicit TRunSnapshot(TqvxReport &Report) : FReport(Report)
    {
        TqvxReportOptions *options = FReport.ReportOptions();
        FPassword = options->Password();
        if (!FReport.EngineOptions()->DestroyForms())
            return;
        FSplicingLine = FReport.PrintOptions()->SplicingLine();
        if (FReport.EngineOptions()->UseFileCache()) {
            FFileName = MakeTempFileName(FReport.EngineOptions()->TempDir());
            FStream = std::make_unique<QFile>(FFileName);
        } else {
            FStream = std::make_unique<QBuffer>();
        }
        if (!FStream->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            const QString name = FFileName;
            Discard();
            throw Exception(QStringLiteral("Cannot create the file \"%1\"").arg(name));
        }
        options->SetPassword(QString());
        try {
            FReport.SaveToStream(FStream.get(), true, false);
        } catch (...) {
            options->SetPassword(FPassword);
            Discard();
            throw;
        }
        options->SetPassword(FPassword);
    }
    ~TRunSnapshot()
    {
        if (!FStream)
            return;
        const QStringList errors = FReport.Errors();
        try {
            FStream->seek(0);
            FReport.SetReloading(true);
            FReport.LoadFromStream(FStream.get());
        } catch (const std::exception &E) {
            FReport.AddError(QString::fromLocal8Bit(E.what()));
        }
        FReport.SetReloading(false);
        FReport.ReportOptions()->SetPassword(FPassword);
        FReport.PrintOptions()->SetSplicingLine(FSplicingLine);
        Discard();
        for (const QString &line : errors)
            FReport.AddError(line);
    }
    TRunSnapshot(const TRunSnapshot &) = delete;
    TRunSnapshot &operator=(const TRunSnapshot &) = delete;

private:
    void Discard()
    {
        FStream.reset();
        if (!FFileName.isEmpty())
            QFile::remove(FFileName);
    }

    TqvxReport &FReport;
    QString FPassword;
    int FSplicingLine = 0;
    QString FFileName;
    std::unique_ptr<QIODevice> FStream;
};

class TFlagScope
{
public:
    explicit TFlagScope(bool &Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
};

bool ScriptHasStatements(TodScript *Script)
{
    return Script->Statement() && Script->Statement()->Count() > 0;
}

} // namespace

bool TqvxReport::PrepareReport(bool ClearLastReport)
{
    if (FPreparing)
        throw Exception(QStringLiteral("The report \"%1\" is being prepared already").arg(Name()));
    const TFlagScope Preparing(FPreparing);

    if (ClearLastReport && FPreviewPages)
        FPreviewPages->Clear();
    if (FPreview)
        FPreview->Init(this, FPreviewPages);
    FErrors.clear();
    FTerminated = false;
    bool result = false;

    for (int i = 0; i < FDataSets->Count(); ++i) {
        TqvxDataSetItem *item = FDataSets->GetItem(i);
        if (!item->DataSet())
            AddError(Format(qvxResourceText(QStringLiteral("clDSNotExist")), {item->DataSetName()}));
    }

    if (FErrors.isEmpty()) {
        try {
            const TRunSnapshot Snapshot(*this);
            try {
                if (OnBeginDoc)
                    OnBeginDoc(this);
                if (PrepareScript()) {
                    if (OnAfterScriptCompile)
                        OnAfterScriptCompile(this);
                    if (ScriptHasStatements(FScript.get()))
                        FScript->Execute();
                    const bool finished = !FTerminated && FEngine && FEngine->Run(true, false, nullptr);
                    if (finished) {
                        if (OnEndDoc)
                            OnEndDoc(this);
                        result = true;
                    } else if (FPreviewForm) {
                        FPreviewForm->close();
                    }
                }
            } catch (const Exception &E) {
                AddError(E.Message());
            }
        } catch (const Exception &E) {
            // The snapshot could not be made: nothing ran.
            AddError(E.Message());
        }
    }

    if (!FErrors.isEmpty()) {
        result = false;
        ShowErrors();
    }
    return result;
}

void TqvxReport::ShowReport(bool ClearLastReport)
{
    // A script or a dialog event of the run asking for it again is ignored.
    if (FPreparing || (FEngine && FEngine->Running))
        return;
    if (ClearLastReport && FPreviewPages)
        FPreviewPages->Clear();
    if (!FOldStyleProgress) {
        if (!FTimerConnected) {
            QObject::connect(FTimer.get(), &QTimer::timeout, [this] { TimerTick(); });
            FTimerConnected = true;
        }
        FTimer->start();
    } else if (!PrepareReport(false)) {
        return;
    }
    ShowPreparedReport();
}

void TqvxReport::TimerTick()
{
    FTimer->stop();
    // A slot: nothing may leave it for the event loop.
    try {
        PrepareReport(false);
    } catch (const Exception &E) {
        AddError(E.Message());
        ShowErrors();
    } catch (const std::exception &E) {
        AddError(QString::fromLocal8Bit(E.what()));
        ShowErrors();
    }
}

TqvxPreviewFormFactory &PreviewFormClass()
{
    static TqvxPreviewFormFactory factory;
    return factory;
}

void TqvxReport::ShowPreparedReport()
{
    FPreviewForm = nullptr;
    if (FPreview) {
        FPreview->Init(this, FPreviewPages);
        return;
    }
    if (!PreviewFormClass()) {
        // A host without the engine library previews in its own control.
        if (OnPreview)
            OnPreview(this);
        return;
    }
    std::unique_ptr<TqvxCustomPreviewForm> form = PreviewFormClass()(this);
    TqvxCustomPreview *control = form->PreviewControl();
    FPreview = control;
    control->Init(this, FPreviewPages);
    FPreviewForm = form.get();
    form->Init();
    if (OnPreview)
        OnPreview(this);
    TqvxPreviewOptions *options = FPreviewOptions.get();
    if (options->Modal()) {
        // Through the UI service: the run the timer starts goes on inside this modal loop, and a
        // test answers the window like any other form.
        UIService().ExecuteForm(*form);
        form.reset();
        FPreviewForm = nullptr;
        return;
    }
    // A modeless window (an MDI child too: there is no MDI frame) frees itself when closed; the
    // report's timer bounds the connection, so a report freed first hears nothing.
    TqvxCustomPreviewForm *shown = form.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(shown, &QObject::destroyed, FTimer.get(), [this, shown] {
        if (FPreviewForm == shown)
            FPreviewForm = nullptr;
    });
    shown->show();
}

bool TqvxReport::PreparePage(TqvxPage *APage)
{
    return FEngine && FEngine->Run(false, false, APage);
}

void TqvxReport::SelectPrinter()
{
    TqvxPrinters &printers = GlobalPrinters();
    const int index = printers.IndexOf(FPrintOptions->Printer());
    if (index >= 0)
        printers.SetPrinterIndex(index);
}

bool TqvxReport::Print()
{
    return FPreviewPages && FPreviewPages->Print();
}

bool TqvxReport::Export(TqvxCustomExportFilter *Filter)
{
    return FPreviewPages && Filter && FPreviewPages->Export(Filter);
}

namespace {

// Quits a local loop when the watched window closes or hides: a modal designer that is no
// dialog still blocks its caller until it is done.
class TCloseWatcher : public QObject
{
public:
    explicit TCloseWatcher(QEventLoop &Loop) : FLoop(Loop) {}
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Close || Event->type() == QEvent::Hide)
            FLoop.quit();
        return QObject::eventFilter(Watched, Event);
    }

private:
    QEventLoop &FLoop;
};

// A modal designer that is no dialog still blocks its caller until it is done.
void ShowDesignerModally(QWidget *Form)
{
    QEventLoop loop;
    TCloseWatcher watcher(loop);
    Form->installEventFilter(&watcher);
    Form->setWindowModality(Qt::ApplicationModal);
    Form->show();
    if (Form->isVisible())
        loop.exec();
    Form->removeEventFilter(&watcher);
}

} // namespace

TqvxCustomDesigner *TqvxReport::CreateDesignerForm()
{
    if (FDesigner || !DesignerClass())
        return nullptr;
    FScript->ClearItems(TodAddedBy(reinterpret_cast<std::uintptr_t>(this)));
    // Every database data set of the template, listed in DataSets or not: the designer shows
    // the fields of each.
    for (TqvxComponent *c : AllObjects())
        if (auto *ds = dynamic_cast<TqvxCustomDBDataSet *>(c))
            ds->BeforeStartReport();
    FModified = false;
    FOwnDesigner = DesignerClass()(this, false);
    FDesigner = FOwnDesigner.get();
    return FDesigner;
}

void TqvxReport::DesignReport(bool Modal, bool MDIChild)
{
    // There is no MDI frame: an MDI child designer is an ordinary top-level window.
    Q_UNUSED(MDIChild);
    TqvxCustomDesigner *designer = CreateDesignerForm();
    auto *form = dynamic_cast<QWidget *>(designer);
    if (!form)
        return;
    if (!Modal) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        // The report's timer bounds the connection: a report freed first hears nothing.
        QObject::connect(form, &QObject::destroyed, FTimer.get(), [this] {
            // Qt freed the window: the pointer is no longer ours to free.
            (void)FOwnDesigner.release();
            FDesigner = nullptr;
        });
        form->show();
        return;
    }
    ShowDesignerModally(form);
    FDesigner = nullptr;
    FOwnDesigner.reset();
    PumpMessages();
}

void TqvxReport::DesignReport(IDesigner *ADesigner, TObject *Editor)
{
    if (auto *open = dynamic_cast<QWidget *>(FDesigner)) {
        // Embedded in a host's panel, the designer comes forward with the host's window.
        QWidget *window = open->window();
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    if (FDesigner || !ADesigner)
        return;
    // The environment's component editor of reports, named as the platform names classes
    // (without regard to case); any other editor has no business opening the designer.
    auto *editor = dynamic_cast<TPersistent *>(Editor);
    if (!editor || editor->ClassName().compare(QLatin1String("TqvxReportEditor"), Qt::CaseInsensitive) != 0)
        return;
    DesignReport(true, false);
    if (FModified)
        ADesigner->Modified();
}

bool TqvxReport::DesignPreviewPage()
{
    if (FDesigner || !DesignerClass())
        return false;
    FModified = false;
    FOwnDesigner = DesignerClass()(this, true);
    FDesigner = FOwnDesigner.get();
    if (auto *form = dynamic_cast<QWidget *>(FDesigner))
        ShowDesignerModally(form);
    FDesigner = nullptr;
    FOwnDesigner.reset();
    PumpMessages();
    return FModified;
}

void TqvxReport::DesignReportInPanel(QWidget *Panel)
{
    if (!Panel)
        return;
    auto *form = dynamic_cast<QWidget *>(CreateDesignerForm());
    if (!form)
        return;
    // A main window lays out its bars and docks only as a whole: it goes into the panel itself.
    if (qobject_cast<QMainWindow *>(form)) {
        // The panel frees it from now on, like any child of its own.
        (void)FOwnDesigner.release();
        QObject::connect(form, &QObject::destroyed, FTimer.get(), [this] { FDesigner = nullptr; });
        form->setParent(Panel, Qt::Widget);
        if (Panel->layout())
            Panel->layout()->addWidget(form);
        form->show();
        return;
    }
    // The designer lives in the host's panel; its own window stays hidden.
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->setParent(Panel);
        child->show();
    }
}

// ---------------------------------------------------------------------------------------------
// Progress

void TqvxReport::PumpMessages()
{
    if (MessagePump)
        MessagePump();
    else
        QCoreApplication::processEvents();
}

void TqvxReport::SetTerminated(bool Value)
{
    FTerminated = Value;
    if (Value)
        TerminateScripts();
}

void TqvxReport::TerminateScripts()
{
    // The parent templates' scripts are the report's script's parents (their procedures run
    // there); the host's own parent script is not the report's to end.
    for (TodScript *script = FScript.get(); script && script != FSavedParentScript; script = script->Parent())
        script->Terminate();
}

void TqvxReport::PollScript()
{
    // A stopped run ends every script loop it still enters (a handler the engine calls while
    // it finishes the run starts with its flags cleared).
    if (FPreparing && FTerminated) {
        TerminateScripts();
        return;
    }
    if (EnableThreadSafe())
        return;
    // By the clock: often enough that a Stop answers within a few tens of milliseconds, seldom
    // enough that the loop runs at full speed in between.
    constexpr qint64 pumpInterval = 20;
    if (FLastPump.isValid() && FLastPump.elapsed() < pumpInterval)
        return;
    PumpMessages();
    FLastPump.start();
}

bool TqvxReport::UsesProgressWindow(TqvxProgressType ProgressType) const
{
    return (FOldStyleProgress || ProgressType != ptRunning) && FShowProgress;
}

void TqvxReport::InternalOnProgressStart(TqvxProgressType ProgressType)
{
    if (EnableThreadSafe())
        return;
    if (OnProgressStart)
        OnProgressStart(this, ProgressType, 0);
    if (UsesProgressWindow(ProgressType)) {
        FProgressForm = std::make_unique<TqvxProgress>();
        // At once, not at the next progress step: a script may be looping without one.
        FProgressForm->OnCancel = [this] { SetTerminated(true); };
        FProgressForm->Execute(0, QString(), true, false);
    }
    if (ProgressType == ptRunning && FPreview)
        FPreview->InternalOnProgressStart(this, ProgressType, 0);
    PumpMessages();
}

void TqvxReport::InternalOnProgress(TqvxProgressType ProgressType, int Progress)
{
    if (EnableThreadSafe())
        return;
    if (OnProgress)
        OnProgress(this, ProgressType, Progress);
    if (FProgressForm && UsesProgressWindow(ProgressType)) {
        QString key = QStringLiteral("prPrinting");
        if (ProgressType == ptRunning)
            key = FEngine && !FEngine->FinalPass ? QStringLiteral("prRunningFirst") : QStringLiteral("prRunning");
        else if (ProgressType == ptExporting)
            key = QStringLiteral("prExporting");
        FProgressForm->SetMessage(Format(qvxResourceText(key), {Progress}));
        if (FProgressForm->Terminated() && !FTerminated)
            SetTerminated(true);
    }
    if (ProgressType == ptRunning && FPreview)
        FPreview->InternalOnProgress(this, ProgressType, Progress - 1);
    PumpMessages();
}

void TqvxReport::InternalOnProgressStop(TqvxProgressType ProgressType)
{
    if (EnableThreadSafe())
        return;
    if (OnProgressStop)
        OnProgressStop(this, ProgressType, 0);
    if (UsesProgressWindow(ProgressType))
        FProgressForm.reset();
    if (ProgressType == ptRunning && FPreview)
        FPreview->InternalOnProgressStop(this, ProgressType, 0);
    PumpMessages();
}

void TqvxReport::SetProgressMessage(const QString &Value, bool IsHint)
{
    if (EnableThreadSafe())
        return;
    if (FProgressForm && FOldStyleProgress && FShowProgress && FEngine && FEngine->Running)
        FProgressForm->SetMessage(Value);
    // The window's status line runs the message queue itself.
    if (auto *form = dynamic_cast<TqvxCustomPreviewForm *>(FPreviewForm)) {
        form->SetMessageText(Value, IsHint);
        return;
    }
    PumpMessages();
}

// ---------------------------------------------------------------------------------------------
// Script handlers

void TqvxReport::DoNotifyEvent(TObject *Sender, const QString &EventName, bool RunAlways)
{
    if (EventName.isEmpty() || !(RunAlways || (FEngine && FEngine->Running)))
        return;
    auto *tracked = dynamic_cast<TTrackedObject *>(Sender);
    Variant params = VarArrayOf({tracked ? Variant::FromObject(tracked) : Variant::Null()});
    FScript->CallFunction(EventName, params, true);
}

void TqvxReport::DoParamEvent(const QString &EventName, Variant &Params, bool RunAlways)
{
    if (EventName.isEmpty() || !(RunAlways || (FEngine && FEngine->Running)))
        return;
    FScript->CallFunction1(EventName, Params, true);
}

void TqvxReport::DoBeforePrint(TqvxReportComponent *c)
{
    if (OnBeforePrint)
        OnBeforePrint(c);
    DoNotifyEvent(c, c->OnBeforePrint);
}

void TqvxReport::DoAfterPrint(TqvxReportComponent *c)
{
    if (OnAfterPrint)
        OnAfterPrint(c);
    DoNotifyEvent(c, c->OnAfterPrint);
}

namespace {

// Buttons and shift keys as the script handlers receive them: one byte each.
Variant ButtonByte(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::RightButton:
        return Variant(1);
    case Qt::MiddleButton:
        return Variant(2);
    default:
        return Variant(0);
    }
}

Variant ShiftByte(Qt::KeyboardModifiers Shift)
{
    return Variant(ShiftStateToByte(std::uint32_t(ShiftStateOf(Shift).ToInt())));
}

} // namespace

void TqvxReport::DoPreviewClick(TqvxView *v, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool &Modified, bool DblClick)
{
    Variant params = VarArrayOf({Variant::FromObject(v), ButtonByte(Button), ShiftByte(Shift), Variant(Modified)});
    DoParamEvent(DblClick ? v->OnPreviewDblClick : v->OnPreviewClick, params, true);
    Modified = params.GetElement({3}).AsBoolean();
    const TqvxClickObjectEvent &host = DblClick ? OnDblClickObject : OnClickObject;
    if (host)
        host(v, Button, Shift, Modified);
}

namespace {

// The script handler of the mouse entering or leaving a view gets [object, Refresh].
void RunMouseOverHandler(TqvxDialogEventSink &Sink, TqvxView *Sender, const QString &EventName, bool &Refresh)
{
    if (EventName.isEmpty())
        return;
    Variant params = VarArrayOf({Variant::FromObject(Sender), Variant(Refresh)});
    Sink.DoParamEvent(EventName, params, true);
    Refresh = params.GetElement({1}).AsBoolean();
}

} // namespace

void TqvxReport::DoMouseEnter(TqvxView *Sender, bool &Refresh)
{
    Sender->DoMouseEnter(Sender, Refresh);
    if (OnMouseEnter)
        OnMouseEnter(Sender);
    RunMouseOverHandler(*this, Sender, Sender->OnMouseEnter, Refresh);
}

void TqvxReport::DoMouseLeave(TqvxView *Sender, bool &Refresh)
{
    Sender->DoMouseLeave(Sender, Refresh);
    if (OnMouseLeave)
        OnMouseLeave(Sender);
    RunMouseOverHandler(*this, Sender, Sender->OnMouseLeave, Refresh);
}

void TqvxReport::DoMouseUp(TqvxView *Sender, int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool &Refresh)
{
    // The view's own handling comes first; add-in objects answer there.
    Sender->DoMouseUp(X, Y, ButtonByte(Button).AsInteger(), std::uint32_t(ShiftStateOf(Shift).ToInt()), Refresh);
    if (Sender->OnMouseUp.isEmpty())
        return;
    Variant params =
        VarArrayOf({Variant::FromObject(Sender), Variant(X), Variant(Y), ButtonByte(Button), ShiftByte(Shift), Variant(FModified)});
    DoParamEvent(Sender->OnMouseUp, params, true);
    Refresh = params.GetElement({5}).AsBoolean();
}
