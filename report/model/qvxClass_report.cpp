// The report's life cycle, its published properties and what other units ask of it (data sets,
// settings store, errors).
#include "qvxClass_report.h"

#include "IniFiles.h"
#include "Registry.h"
#include "StringList.h"
#include "TypInfo_Builder.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_services.h"
#include "qvxDrawText.h"
#include "qvxStyles.h"
#include "qvxProgress.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXMLSerializer.h"

#include <QDir>
#include <QTimer>

#include <map>
#include <mutex>


namespace {

const TTypeInfo &reportEventType(const char *Name)
{
    // One description per event type name, made on first use.
    static std::mutex lock;
    // Held by pointer and not erased here, so a reference handed out stays valid while later names
    // are added.
    static std::map<QString, std::unique_ptr<TTypeInfo>> types;
    std::lock_guard<std::mutex> guard(lock);
    const QString name = QString::fromLatin1(Name);
    // operator[] adds an empty slot for a new name, which the test below fills. StaticClassInfo
    // asks for "TqvxMouseOverObjectEvent" three times and gets the same description each time.
    auto &slot = types[name];
    if (!slot)
        slot = std::make_unique<TTypeInfo>(TTypeInfo::Method(name));
    return *slot;
}

// The system variables every report resolves before anything else (the expression unit reads
// them by position).
const QStringList &reportSystemVariables()
{
    // Clear copies the names into FSysVariables in this order, so Date sits at 0 and CopyName# at
    // 8. A name inserted in the middle would shift every one after it.
    static const QStringList names{QStringLiteral("Date"),        QStringLiteral("Time"),
                                   QStringLiteral("Page"),        QStringLiteral("Page#"),
                                   QStringLiteral("TotalPages"),  QStringLiteral("TotalPages#"),
                                   QStringLiteral("Line"),        QStringLiteral("Line#"),
                                   QStringLiteral("CopyName#")};
    return names;
}

} // namespace

TqvxEngineFactory &EngineClass()
{
    // Starts as an empty function, which tests false; the constructor relies on that to leave a
    // report without an engine. The reference lets a library assign its factory, which then serves
    // only reports constructed afterwards.
    static TqvxEngineFactory factory;
    return factory;
}

TqvxPreviewPagesFactory &PreviewPagesClass()
{
    static TqvxPreviewPagesFactory factory;
    return factory;
}

// Builds the parts first and ends in Clear, which uses the script, the options, the styles, the
// variables and both name lists without testing them. A member that Clear comes to use must
// therefore be made above that call.
TqvxReport::TqvxReport(TComponent *AOwner)
    : TqvxComponent(AOwner),
      FDataSets(std::make_unique<TqvxReportDataSets>(this)),
      FVariables(std::make_unique<TqvxVariables>())
{
    FScript = std::make_unique<TodScript>();
    FScript->SetExtendedCharset(true);
    FScript->AddRTTI();
    // The hook holds a bare pointer to this report, which works because the report owns the
    // script.
    FScript->SetOnPoll([this](TodScript *) { PollScript(); });
    FTimer = std::make_unique<QTimer>();
    FTimer->setInterval(50);
    // Each start gives one tick after 50 ms; whoever wants another has to start the timer again.
    FTimer->setSingleShot(true);
    FEngineOptions = std::make_unique<TqvxEngineOptions>();
    FPreviewOptions = std::make_unique<TqvxPreviewOptions>();
    FPrintOptions = std::make_unique<TqvxPrintOptions>();
    FReportOptions = std::make_unique<TqvxReportOptions>(this);
    // Set here and not in Clear, so a host's own choice of store outlives a Clear.
    FIniFile = QStringLiteral("\\Software\\Quorvi Works");
    FScript->SetLines({QStringLiteral("begin"), QString(), QStringLiteral("end.")});
    FStyles = std::make_unique<TqvxStyles>(this);
    FSysVariables = std::make_unique<TStringList>();
    FEnabledDataSets = std::make_unique<TqvxReportDataSets>(this);
    SetqvComponentStyle(qvComponentStyle() + TqvxComponentStyle{csHandlesNestedProperties});
    if (EngineClass())
        FOwnEngine = EngineClass()(this);
    if (PreviewPagesClass())
        FOwnPreviewPages = PreviewPagesClass()(this);
    // FEngine and FPreviewPages are the pointers the report works with, while the FOwn members
    // only hold ownership. FEngine has to be set before SetPreviewPages, which would otherwise
    // skip the engine's side of the pairing.
    FEngine = FOwnEngine.get();
    SetPreviewPages(FOwnPreviewPages.get());
    FDrawText = std::make_unique<TqvxDrawText>();
    FDrillState = std::make_unique<TStringList>();
    // The designer marks its report modified through this hook, never through the report's
    // class; a host or test may have put its own in place.
    if (!TqvxCustomDesigner::MarkReportModified)
        TqvxCustomDesigner::MarkReportModified = [](TqvxReport *Report) {
            if (Report)
                Report->SetModified(true);
        };
    // Inside a constructor this runs TqvxReport::Clear itself, not the override of a derived
    // class, which is not built yet.
    Clear();
}

// Takes things down by hand where the order of the members is not enough: pages, preview window,
// preview control, parent copy, and last the script's link to its parent. The base class's Clear
// is called because the report's own raises while the engine runs, and an exception leaving a
// destructor ends the program.
TqvxReport::~TqvxReport()
{
    // The pages go first, while everything they may ask of the report still stands.
    TqvxComponent::Clear();
    // A window showing this report's pages goes with it: left open it would offer buttons
    // that act on a report no longer there. A modeless window frees itself once closed. While
    // it closes, the host's OnClosePreview still finds it as the PreviewForm.
    if (QWidget *form = FPreviewForm) {
        // Works on a local copy of the pointer, since code run by the closing may set FPreviewForm
        // itself.
        form->close();
        FPreviewForm = nullptr;
    }
    // FPreview is a QPointer, so a control already destroyed by now reads nil and is not called.
    if (FPreview && FPreviewPages)
        FPreview->UnInit(FPreviewPages);
    FPreview = nullptr;
    FParentReportObject.reset();
    // FSavedParentScript is nil by default, so a script for which no parent was saved ends up with
    // none.
    if (FScript)
        FScript->SetParent(FSavedParentScript);
}

// Describes the published properties once, on the first call. Names given here are the attribute
// names of a template's root element, so renaming one breaks the match with templates already
// written.
const TClassInfo &TqvxReport::StaticClassInfo()
{
    // The defaults repeat the member initialisers of the class (DotMatrixReport and
    // OldStyleProgress false, ShowProgress and StoreInDFM true), so change both together.
    // OnRunDialogs, OnStartReport, OnStopReport and OnReportPrint go in through Prop because they
    // are strings naming script procedures; the host's callbacks go in through Event.
    static const TClassInfo Info(
        TClassBuilder<TqvxReport, TqvxComponent>(QStringLiteral("TqvxReport"))
            .Prop(QStringLiteral("Version"), &TqvxReport::Version, &TqvxReport::SetVersion)
            .Prop(QStringLiteral("ParentReport"), &TqvxReport::ParentReport, &TqvxReport::SetParentReport)
            .Prop(QStringLiteral("DataSet"), &TqvxReport::DataSet, &TqvxReport::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &TqvxReport::DataSetName, &TqvxReport::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("DotMatrixReport"), &TqvxReport::DotMatrixReport, &TqvxReport::SetDotMatrixReport)
            .Default(false)
            .Prop(QStringLiteral("EngineOptions"), &TqvxReport::EngineOptions, &TqvxReport::SetEngineOptions)
            .Prop(QStringLiteral("IniFile"), &TqvxReport::IniFile, &TqvxReport::SetIniFile)
            .Prop(QStringLiteral("OldStyleProgress"), &TqvxReport::OldStyleProgress, &TqvxReport::SetOldStyleProgress)
            .Default(false)
            .Prop(QStringLiteral("PreviewOptions"), &TqvxReport::PreviewOptions, &TqvxReport::SetPreviewOptions)
            .Prop(QStringLiteral("PrintOptions"), &TqvxReport::PrintOptions, &TqvxReport::SetPrintOptions)
            .Prop(QStringLiteral("ReportOptions"), &TqvxReport::ReportOptions, &TqvxReport::SetReportOptions)
            .Prop(QStringLiteral("ScriptLanguage"), &TqvxReport::ScriptLanguage, &TqvxReport::SetScriptLanguage)
            .EmptyIsValue()
            .StringList(QStringLiteral("ScriptText"), &TqvxReport::ScriptText, &TqvxReport::SetScriptText)
            .Prop(QStringLiteral("ShowProgress"), &TqvxReport::ShowProgress, &TqvxReport::SetShowProgress)
            .Default(true)
            .Prop(QStringLiteral("StoreInDFM"), &TqvxReport::StoreInDFM, &TqvxReport::SetStoreInDFM)
            .Default(true)
            .Event(QStringLiteral("OnAfterPrint"), reportEventType("TqvxBeforePrintEvent"), &TqvxReport::OnAfterPrint, &TqvxReport::OnAfterPrint)
            .Event(QStringLiteral("OnBeforeConnect"), reportEventType("TqvxBeforeConnectEvent"), &TqvxReport::OnBeforeConnect, &TqvxReport::OnBeforeConnect)
            .Event(QStringLiteral("OnAfterDisconnect"), reportEventType("TqvxAfterDisconnectEvent"), &TqvxReport::OnAfterDisconnect, &TqvxReport::OnAfterDisconnect)
            .Event(QStringLiteral("OnBeforePrint"), reportEventType("TqvxBeforePrintEvent"), &TqvxReport::OnBeforePrint, &TqvxReport::OnBeforePrint)
            .Event(QStringLiteral("OnBeginDoc"), TypeInfoTNotifyEvent(), &TqvxReport::OnBeginDoc, &TqvxReport::OnBeginDoc)
            .Event(QStringLiteral("OnClickObject"), reportEventType("TqvxClickObjectEvent"), &TqvxReport::OnClickObject, &TqvxReport::OnClickObject)
            .Event(QStringLiteral("OnDblClickObject"), reportEventType("TqvxClickObjectEvent"), &TqvxReport::OnDblClickObject, &TqvxReport::OnDblClickObject)
            .Event(QStringLiteral("OnEndDoc"), TypeInfoTNotifyEvent(), &TqvxReport::OnEndDoc, &TqvxReport::OnEndDoc)
            .Event(QStringLiteral("OnGetValue"), reportEventType("TqvxGetValueEvent"), &TqvxReport::OnGetValue, &TqvxReport::OnGetValue)
            .Event(QStringLiteral("OnNewGetValue"), reportEventType("TqvxNewGetValueEvent"), &TqvxReport::OnNewGetValue, &TqvxReport::OnNewGetValue)
            .Event(QStringLiteral("OnManualBuild"), reportEventType("TqvxManualBuildEvent"), &TqvxReport::OnManualBuild, &TqvxReport::OnManualBuild)
            .Event(QStringLiteral("OnMouseOverObject"), reportEventType("TqvxMouseOverObjectEvent"), &TqvxReport::OnMouseOverObject, &TqvxReport::OnMouseOverObject)
            .Event(QStringLiteral("OnMouseEnter"), reportEventType("TqvxMouseOverObjectEvent"), &TqvxReport::OnMouseEnter, &TqvxReport::OnMouseEnter)
            .Event(QStringLiteral("OnMouseLeave"), reportEventType("TqvxMouseOverObjectEvent"), &TqvxReport::OnMouseLeave, &TqvxReport::OnMouseLeave)
            .Event(QStringLiteral("OnPreview"), TypeInfoTNotifyEvent(), &TqvxReport::OnPreview, &TqvxReport::OnPreview)
            .Event(QStringLiteral("OnPrintReport"), TypeInfoTNotifyEvent(), &TqvxReport::OnPrintReport, &TqvxReport::OnPrintReport)
            .Event(QStringLiteral("OnAfterPrintReport"), TypeInfoTNotifyEvent(), &TqvxReport::OnAfterPrintReport, &TqvxReport::OnAfterPrintReport)
            .Event(QStringLiteral("OnPrintPage"), reportEventType("TqvxPrintPageEvent"), &TqvxReport::OnPrintPage, &TqvxReport::OnPrintPage)
            .Event(QStringLiteral("OnProgressStart"), reportEventType("TqvxProgressEvent"), &TqvxReport::OnProgressStart, &TqvxReport::OnProgressStart)
            .Event(QStringLiteral("OnProgress"), reportEventType("TqvxProgressEvent"), &TqvxReport::OnProgress, &TqvxReport::OnProgress)
            .Event(QStringLiteral("OnProgressStop"), reportEventType("TqvxProgressEvent"), &TqvxReport::OnProgressStop, &TqvxReport::OnProgressStop)
            .Prop(QStringLiteral("OnRunDialogs"), TypeInfoTqvxNotifyEvent(), &TqvxReport::OnRunDialogs, &TqvxReport::OnRunDialogs)
            .Prop(QStringLiteral("OnStartReport"), TypeInfoTqvxNotifyEvent(), &TqvxReport::OnStartReport, &TqvxReport::OnStartReport)
            .Prop(QStringLiteral("OnStopReport"), TypeInfoTqvxNotifyEvent(), &TqvxReport::OnStopReport, &TqvxReport::OnStopReport)
            .Prop(QStringLiteral("OnReportPrint"), TypeInfoTqvxNotifyEvent(), &TqvxReport::OnReportPrint, &TqvxReport::OnReportPrint)
            .Event(QStringLiteral("OnUserFunction"), reportEventType("TqvxUserFunctionEvent"), &TqvxReport::OnUserFunction, &TqvxReport::OnUserFunction)
            .Event(QStringLiteral("OnClosePreview"), TypeInfoTNotifyEvent(), &TqvxReport::OnClosePreview, &TqvxReport::OnClosePreview)
            .Event(QStringLiteral("OnLoadTemplate"), reportEventType("TqvxLoadTemplateEvent"), &TqvxReport::OnLoadTemplate, &TqvxReport::OnLoadTemplate)
            .Event(QStringLiteral("OnLoadDetailTemplate"), reportEventType("TqvxLoadDetailTemplateEvent"), &TqvxReport::OnLoadDetailTemplate, &TqvxReport::OnLoadDetailTemplate)
            .Event(QStringLiteral("OnAfterScriptCompile"), TypeInfoTNotifyEvent(), &TqvxReport::OnAfterScriptCompile, &TqvxReport::OnAfterScriptCompile)
            .Event(QStringLiteral("OnGetCustomData"), reportEventType("TqvxGetCustomDataEvent"), &TqvxReport::OnGetCustomData, &TqvxReport::OnGetCustomData)
            .Event(QStringLiteral("OnSaveCustomData"), reportEventType("TqvxSaveCustomDataEvent"), &TqvxReport::OnSaveCustomData, &TqvxReport::OnSaveCustomData)
            .Take());
    return Info;
}

// Raises instead of returning a flag, so a caller must ask before it changes anything. A report
// without an engine passes.
void TqvxReport::RefuseWhileRunning() const
{
    // The engine's message pump lets the designer act mid-run; the objects the run stands on
    // must not go away under it.
    if (FEngine && FEngine->Running)
        throw Exception(qvxResourceText(QStringLiteral("clReportRunning")));
}

QString TqvxReport::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obReport"));
}

// Resets what a template sets. The host's side is not reset here: its event handlers, IniFile, the
// progress and StoreInDFM settings and the list of enabled data sets keep their values, and so
// does the Errors list.
void TqvxReport::Clear()
{
    RefuseWhileRunning();
    // The pages go first, before the data sets, variables and styles that their objects may refer
    // to.
    TqvxComponent::Clear();
    FDataSets->Clear();
    FVariables->Clear();
    FEngineOptions->Clear();
    FPreviewOptions->Clear();
    FPrintOptions->Clear();
    FReportOptions->Clear();
    FStyles->Clear();
    // Both halves are reset, because with the pointer alone cleared DataSetName would fall back to
    // the old text.
    FDataSet = nullptr;
    FDataSetName.clear();
    FDotMatrixReport = false;
    SetParentReport(QString());
    // Language and text go through their setters so that FScript follows; setting the field alone
    // would leave the script on its former syntax.
    SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
    SetScriptText({QStringLiteral("begin"), QString(), QStringLiteral("end.")});
    FSysVariables->Clear();
    for (const QString &name : reportSystemVariables())
        FSysVariables->Add(name);
    // These are names of procedures in the script just replaced, so they go with it.
    OnRunDialogs.clear();
    OnStartReport.clear();
    OnStopReport.clear();
    // A report emptied for a new template has lost nothing yet; one emptied to be read again
    // (a reload, or the load that reads the template) keeps or sets its record itself.
    if (!FReloading && FNestedLoads == 0)
        FLoadErrors.clear();
}

// A source that is no report is left to the base class. For a report, the base class copies the
// template and the lines after it copy the settings; the host's event handlers are not copied
// here.
void TqvxReport::Assign(const TPersistent *Source)
{
    auto *source = dynamic_cast<const TqvxReport *>(Source);
    if (!source) {
        TqvxComponent::Assign(Source);
        return;
    }
    // The old value is remembered rather than assumed false, since Assign may itself run within a
    // reload that must still be one afterwards.
    const bool reloading = FReloading;
    FReloading = true;
    // Counted as a nested load so that a Clear during the copy leaves FLoadErrors alone, and so
    // that a load run inside does not take itself for the outermost one.
    ++FNestedLoads;
    try {
        TqvxComponent::Assign(Source);
    } catch (...) {
        // Both values are restored before the error goes on. A count left at 1 would make each
        // later Clear keep stale load errors.
        --FNestedLoads;
        FReloading = reloading;
        throw;
    }
    --FNestedLoads;
    FReloading = reloading;
    // Copied after the template, so the source's values win over whatever reading it did to the
    // options.
    FEngineOptions->Assign(source->FEngineOptions.get());
    FPreviewOptions->Assign(source->FPreviewOptions.get());
    FPrintOptions->Assign(source->FPrintOptions.get());
    FReportOptions->Assign(source->FReportOptions.get());
    FIniFile = source->FIniFile;
    FOldStyleProgress = source->FOldStyleProgress;
    FShowProgress = source->FShowProgress;
    FStoreInDFM = source->FStoreInDFM;
}

// ---- properties ----

TqvxPage *TqvxReport::Pages(int Index) const
{
    if (Index < 0 || Index >= Objects().size())
        return nullptr;
    // AsPage decides whether the child counts as a page, so callers should test the result even
    // for an index below PagesCount.
    return Objects().at(Index)->AsPage();
}

TqvxDataSet *TqvxReport::DataSet() const
{
    return FDataSet;
}

void TqvxReport::SetDataSet(TqvxDataSet *Value)
{
    // The name is stored beside the tracked pointer, so it is still known after the data set is
    // freed and the pointer reads nil.
    FDataSet = Value;
    FDataSetName = Value ? Value->UserName() : QString();
}

QString TqvxReport::DataSetName() const
{
    // A live data set answers with its current name, so a rename shows at once. After it is freed
    // the stored text answers: one set as "Orders" still reads "Orders".
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqvxReport::SetDataSetName(const QString &Value)
{
    // The text is kept even when the lookup finds nothing, so the name a template gave is not
    // lost. The lookup runs once per call; DataSet() does not repeat it.
    FDataSetName = Value;
    FDataSet = FindDataSet(FDataSet, Value);
}

void TqvxReport::SetEngineOptions(TqvxEngineOptions *Value)
{
    // Values are copied into the report's own object, so pointers to it stay good and the caller
    // keeps Value. Nil and the report's own object change nothing. The three option setters below
    // follow the same rule.
    if (Value && Value != FEngineOptions.get())
        FEngineOptions->Assign(Value);
}

void TqvxReport::SetPreviewOptions(TqvxPreviewOptions *Value)
{
    if (Value && Value != FPreviewOptions.get())
        FPreviewOptions->Assign(Value);
}

void TqvxReport::SetPrintOptions(TqvxPrintOptions *Value)
{
    if (Value && Value != FPrintOptions.get())
        FPrintOptions->Assign(Value);
}

void TqvxReport::SetReportOptions(TqvxReportOptions *Value)
{
    if (Value && Value != FReportOptions.get())
        FReportOptions->Assign(Value);
}

void TqvxReport::SetScriptLanguage(const QString &Value)
{
    // Held in two places: the field answers ScriptLanguage, and the script needs its syntax type
    // to match the source it is given.
    FScriptLanguage = Value;
    FScript->SetSyntaxType(Value);
}

QStringList TqvxReport::ScriptText() const
{
    // The script is the only store of the source lines; the report has no copy that could differ.
    return FScript->Lines();
}

void TqvxReport::SetScriptText(const QStringList &Value)
{
    FScript->SetLines(Value);
}

void TqvxReport::SetStyles(TqvxStyles *Value)
{
    if (!Value) {
        FStyles->Clear();
    } else if (Value != FStyles.get()) {
        // Apply comes last because it hands the styles on to the objects; run before Assign it
        // would spread the old ones. The name is carried over by a call of its own.
        FStyles->Assign(Value);
        FStyles->SetName(Value->Name());
        FStyles->Apply();
    }
}

void TqvxReport::SetPreview(TqvxCustomPreview *Value)
{
    // Unbinding needs the old control, so it happens before FPreview is overwritten below.
    if (FPreview && !Value) {
        FPreview->UnInit(FPreviewPages);
        FPreviewForm = nullptr;
    }
    FPreview = Value;
    if (FPreview) {
        FPreview->Init(this, FPreviewPages);
        // Read after Init, so a window the control sets up while being initialised is picked up.
        FPreviewForm = FPreview->PreviewForm;
    }
}

void TqvxReport::SetPreviewPages(TqvxCustomPreviewPages *Value)
{
    FPreviewPages = Value;
    // A nil Value is passed on too, so the engine does not go on using the store set before.
    if (FEngine)
        FEngine->SetPreviewPages(Value);
    // FEngine may be nil here; the store is then told that it has no engine.
    if (Value)
        Value->SetEngine(FEngine);
}

// True for the outermost load only: with the option on, a count of 0 or 1 gives true and 2 gives
// false.
bool TqvxReport::EnableThreadSafe() const
{
    // A parent template is read inside the load of its child, which holds the lock already.
    return FEngineOptions->EnableThreadSafe() && FNestedLoads <= 1;
}

// ---- errors ----

void TqvxReport::AddError(const QString &Text)
{
    AddSortedUnique(FErrors, Text);
}

void TqvxReport::AddLoadErrors(const QStringList &Errors)
{
    // Goes through the virtual AddError line by line, so the merged list stays sorted without
    // repeats and an override sees each text.
    for (const QString &e : Errors)
        AddError(e);
}

// The leading :: in the call picks the free function. Without it this method's own name would hide
// that function, and the call with two arguments would not compile.
void TqvxReport::ShowErrorBySilentMode(const QString &AText)
{
    ::ShowErrorBySilentMode(FEngineOptions->NewSilentMode(), AText);
}

void TqvxReport::ShowErrors()
{
    if (FErrors.isEmpty())
        return;
    QString text = qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\n");
    // The last line ends in CR LF as well. The list is not emptied, so a second call shows the
    // same lines until ClearErrors runs.
    for (const QString &line : FErrors)
        text += line + QStringLiteral("\r\n");
    ShowErrorBySilentMode(text);
}

// ---- data sets ----

TqvxDataSet *TqvxReport::GetDataset(const QString &Alias) const
{
    TqvxDataSetItem *item = FDataSets->Find(Alias);
    // Nil has two meanings for the caller: no item has this alias, or its data set has been freed
    // since.
    return item ? item->DataSet() : nullptr;
}

QString TqvxReport::GetAlias(const TqvxDataSet *ADataSet) const
{
    if (!ADataSet)
        return {};
    if (FDataSets->Find(ADataSet))
        return ADataSet->UserName();
    // A text for display, not an alias: it must not be handed back to GetDataset as a name.
    return qvxResourceText(QStringLiteral("clDSNotIncl"));
}

void TqvxReport::GetDataSetList(TStrings &List, bool OnlyDB) const
{
    List.Clear();
    for (int i = 0; i < FDataSets->Count(); ++i) {
        TqvxDataSet *ds = FDataSets->GetItem(i)->DataSet();
        // Freed data sets are passed over, and with OnlyDB so are TqvxUserDataSet and the classes
        // derived from it. List can therefore be shorter than FDataSets, and an index into one
        // does not fit the other; use the object stored with each name.
        if (!ds || (OnlyDB && dynamic_cast<TqvxUserDataSet *>(ds)))
            continue;
        List.AddObject(ds->UserName(), ds);
    }
}

void TqvxReport::GetActiveDataSetList(TStrings &List) const
{
    // The option picks the source: the global names, or the data sets enabled for this report.
    // FDataSets, the list GetDataSetList reads, plays no part here.
    if (FEngineOptions->UseGlobalDataSetList()) {
        GetGlobalDataSetNames(List);
        return;
    }
    List.Clear();
    for (int i = 0; i < FEnabledDataSets->Count(); ++i)
        if (TqvxDataSet *ds = FEnabledDataSets->GetItem(i)->DataSet())
            List.AddObject(ds->UserName(), ds);
}

// ---- settings ----

std::unique_ptr<TCustomIniFile> TqvxReport::GetIniFile() const
{
    return OpenIniStore(FIniFile);
}

QString TqvxReport::GetApplicationFolder() const
{
    // absolutePath gives forward slashes and normally no closing one, so the slash is added for
    // callers to append a file name: "C:/App" becomes "C:/App/".
    return QDir(ModuleFolder()).absolutePath() + QLatin1Char('/');
}

// ---- what the engine asks of its report ----

void TqvxCustomEngine::ShowBandByName(const QString &BandName)
{
    // A name that is not a band of the report shows nothing: a script may name any object.
    TqvxReport *report = Report();
    if (!report)
        return;
    // The name and the kind are tested apart: a text object's name is found by FindObject but
    // stops at AsBand.
    if (TqvxComponent *found = report->FindObject(BandName))
        if (TqvxBand *band = found->AsBand())
            ShowBand(band);
}

void TqvxCustomEngine::StopReport()
{
    // Goes through the report's setter instead of ending the run here, so a stop from a script
    // takes the same path as any other.
    if (TqvxReport *report = Report())
        report->SetTerminated(true);
}

bool TqvxCustomEngine::DoublePass() const
{
    // Read from the options at each call, so a changed option counts at once; an engine without a
    // report answers false.
    return Report() && Report()->EngineOptions()->DoublePass();
}
