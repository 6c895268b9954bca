#pragma once
// The report: the root of a template. Its children are the pages; it owns the data-set list,
// the variables, the styles, the script, the four option objects, one engine, one prepared-pages
// store and a text-layout engine of its own.
//
// The implementation is split by concern:
//   qvxClass_report.cpp          life cycle, published properties, data-set access, settings
//   qvxClass_report_load.cpp     template load and save, files, password, options kept by a load
//   qvxClass_report_nested.cpp   the report's own child elements, the data page
//   qvxReportInherit.cpp         parent templates: ParentReport, ancestor lookup, inheriting
//   qvxClass_report_calc.cpp     expressions, the expression cache, the prepared script
//   qvxClass_report_run.cpp      preparing, showing, printing, exporting, designing; handlers
#include "qvxClass.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialog.h"
#include "qvxClass_options.h"
#include "qvxClass_services.h"

#include "Variant.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QTimer;
class TCustomIniFile;
class TodCustomVariable;
class TodMethodHelper;
class TodProcVariable;
class TodScript;
class TqvxCustomDatabase;
class TqvxCustomDesigner;
class TqvxCustomPreview;
class TqvxCustomPreviewPages;
class TqvxDataSet;
class TqvxDrawText;
class TqvxHyperlink;
class TqvxProgress;
class TqvxReportDataSets;
class TqvxStyles;
class TqvxVariables;
class TqvxView;
class TqvxXMLItem;
class TStringList;

// How InheritFromTemplate treats objects of the report whose names the template uses too.
enum TqvxInheriteMode { imDefault, imDelete, imRename };

// The engine and the prepared-pages store of every new report. The engine library registers
// them at start-up; until then (and in the model's own tests, unless they register fakes) a
// report has neither.
using TqvxEngineFactory = std::function<std::unique_ptr<TqvxCustomEngine>(TqvxReport *AReport)>;
using TqvxPreviewPagesFactory = std::function<std::unique_ptr<TqvxCustomPreviewPages>(TqvxReport *AReport)>;
TqvxEngineFactory &EngineClass();
TqvxPreviewPagesFactory &PreviewPagesClass();

// The window a report shows its prepared pages in when it has no preview control of its own.
// The engine library registers it at start-up; until then ShowPreparedReport only runs
// OnPreview.
// It is a platform object as well: the report's OnClosePreview names it as the sender.
class TqvxCustomPreviewForm : public QDialog, public TObject
{
public:
    using QDialog::QDialog;
    virtual TqvxCustomPreview *PreviewControl() const = 0;
    // Applies the report's PreviewOptions; called after the control knows the report.
    virtual void Init() = 0;
    virtual void SetMessageText(const QString &Value, bool IsHint) = 0;
};
using TqvxPreviewFormFactory = std::function<std::unique_ptr<TqvxCustomPreviewForm>(TqvxReport *AReport)>;
TqvxPreviewFormFactory &PreviewFormClass();

// Host events of the report.
using TqvxBeforePrintEvent = std::function<void(TqvxReportComponent *Sender)>;
using TqvxAfterDisconnectEvent = std::function<void(TqvxCustomDatabase *Sender)>;
using TqvxClickObjectEvent = std::function<void(TqvxView *Sender, Qt::MouseButton Button,
                                                Qt::KeyboardModifiers Shift, bool &Modified)>;
using TqvxGetValueEvent = std::function<void(const QString &VarName, Variant &Value)>;
using TqvxNewGetValueEvent = std::function<void(TObject *Sender, const QString &VarName, Variant &Value)>;
using TqvxManualBuildEvent = std::function<void(TqvxPage *Page)>;
using TqvxMouseOverObjectEvent = std::function<void(TqvxView *Sender)>;
using TqvxPrintPageEvent = std::function<void(TqvxReportPage *Page, int CopyNo)>;
using TqvxProgressEvent = std::function<void(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress)>;
using TqvxUserFunctionEvent = std::function<Variant(const QString &MethodName, Variant &Params)>;
using TqvxLoadTemplateEvent = std::function<void(TqvxReport *Report, const QString &TemplateName)>;
using TqvxLoadDetailTemplateEvent = std::function<bool(TqvxReport *Report, const QString &TemplateName,
                                                       const TqvxHyperlink *AHyperlink)>;
using TqvxReportCustomDataEvent = std::function<void(TqvxXMLItem *XMLItem)>;
using TqvxSetConnectionEvent = std::function<void(const QString &ConnString)>;

// The name CheckDataPage gives a new data page: "Data", or "DataPage1", "DataPage2", ... when an
// object of the report has that name.
QString qvxReportDataPageName(const TqvxReport *Report);

// The compiled expressions of one preparation: each distinct text becomes a numbered function
// ("qv3f0", "qv3f1", ...) of a script of its own, whose parent is the script the expression is
// evaluated for, and is only run from then on.
class TqvxExpressionCache
{
public:
    // AScript is the report's script: its MainProg is off while a cached function runs.
    explicit TqvxExpressionCache(TodScript *AScript);
    ~TqvxExpressionCache();
    TqvxExpressionCache(const TqvxExpressionCache &) = delete;
    TqvxExpressionCache &operator=(const TqvxExpressionCache &) = delete;

    // Forgets every expression and the functions compiled for them.
    void Clear();
    // The value of Expression, its function's script parented to AScript (the main script when
    // nil). A compile or run error leaves its text in ErrorMsg (empty otherwise).
    Variant Calc(const QString &Expression, QString &ErrorMsg, TodScript *AScript = nullptr);
    // The source of function N for Expression in Language; empty for a language without one.
    static QString FunctionText(const QString &Language, int N, const QString &Expression);

    bool CaseSensitive() const { return FCaseSensitive; }
    // Takes effect for the expressions compiled from now on; the list is sorted again.
    void SetCaseSensitive(bool Value);
    const QString &ScriptLanguage() const { return FScriptLanguage; }
    void SetScriptLanguage(const QString &Value) { FScriptLanguage = Value; }
    int Count() const { return int(FExpressions.size()); }
    TodScript *Script() const { return FScript.get(); }

private:
    struct TEntry
    {
        QString Text;
        TodProcVariable *Func;
    };
    // Position of the first entry not less than Text (binary search, no allocation).
    std::size_t LowerBound(const QString &Text) const;

    std::vector<TEntry> FExpressions;
    std::unique_ptr<TodScript> FScript;
    TodScript *FMainScript;
    QString FScriptLanguage;
    bool FCaseSensitive = false;
};

class TqvxReport : public TqvxComponent, public TqvxOptionsReport, public TqvxDialogEventSink
{
public:
    explicit TqvxReport(TComponent *AOwner);
    ~TqvxReport() override;

    QVX_CLASS_INFO;

    TqvxReport *AsReport() override { return this; }
    QString GetDescription() const override;

    // ---- Published (the attributes of a template's root element). ----
    QString Version() const { return QStringLiteral("5.4.6"); }
    // The value is ignored: every template is written in this format.
    void SetVersion(const QString &Value) { Q_UNUSED(Value); }
    const QString &ParentReport() const { return FParentReport; }
    // Loads the named template into the report and keeps a copy of it to compare against.
    void SetParentReport(const QString &Value);
    // The report is about to be written as NewFileName: a parent named relative to the folder
    // of the report's file (or of FromFileName) is named again relative to the new file's
    // folder, so that the file written still finds it. Nothing is reloaded; a parent not found
    // there (an absolute name, one of the program's folder, a host's name) is left as it is.
    void KeepParentReportFor(const QString &NewFileName, const QString &FromFileName = QString());
    // An object that came from the parent template becomes the template's own: it is written
    // whole from now on (a template that defines an object of a name its parent also has).
    void TakeAsOwn(TqvxComponent *Object);
    // Reads nil once the data set is freed; so do the entries of DataSets (every lookup skips
    // them).
    TqvxDataSet *DataSet() const;
    void SetDataSet(TqvxDataSet *Value);
    QString DataSetName() const;
    void SetDataSetName(const QString &Value);
    bool DotMatrixReport() const { return FDotMatrixReport; }
    void SetDotMatrixReport(bool Value) { FDotMatrixReport = Value; }
    TqvxEngineOptions *EngineOptions() const { return FEngineOptions.get(); }
    void SetEngineOptions(TqvxEngineOptions *Value);
    const QString &IniFile() const { return FIniFile; }
    void SetIniFile(const QString &Value) { FIniFile = Value; }
    bool OldStyleProgress() const { return FOldStyleProgress; }
    void SetOldStyleProgress(bool Value) { FOldStyleProgress = Value; }
    TqvxCustomPreview *Preview() const { return FPreview; }
    // Binds a control: it is initialised with the report and its prepared pages. Nil unbinds
    // the control set before, which forgets the report and its pages.
    void SetPreview(TqvxCustomPreview *Value);
    TqvxPreviewOptions *PreviewOptions() const { return FPreviewOptions.get(); }
    void SetPreviewOptions(TqvxPreviewOptions *Value);
    TqvxPrintOptions *PrintOptions() const { return FPrintOptions.get(); }
    void SetPrintOptions(TqvxPrintOptions *Value);
    TqvxReportOptions *ReportOptions() const { return FReportOptions.get(); }
    void SetReportOptions(TqvxReportOptions *Value);
    // The language literals of hyperlink expressions are written in.
    const QString &ScriptLanguage() const { return FScriptLanguage; }
    void SetScriptLanguage(const QString &Value);
    // The script's source lines ("begin", "", "end." for a new report).
    QStringList ScriptText() const;
    void SetScriptText(const QStringList &Value);
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool Value) { FShowProgress = Value; }
    bool StoreInDFM() const { return FStoreInDFM; }
    void SetStoreInDFM(bool Value) { FStoreInDFM = Value; }

    // Host events.
    TqvxBeforePrintEvent OnAfterPrint;
    TqvxBeforePrintEvent OnBeforePrint;
    TqvxBeforeConnectEvent OnBeforeConnect;
    TqvxAfterDisconnectEvent OnAfterDisconnect;
    TNotifyEvent OnBeginDoc;
    TNotifyEvent OnEndDoc;
    TqvxClickObjectEvent OnClickObject;
    TqvxClickObjectEvent OnDblClickObject;
    TqvxGetValueEvent OnGetValue;
    TqvxNewGetValueEvent OnNewGetValue;
    TqvxManualBuildEvent OnManualBuild;
    TqvxMouseOverObjectEvent OnMouseOverObject;
    TqvxMouseOverObjectEvent OnMouseEnter;
    TqvxMouseOverObjectEvent OnMouseLeave;
    TNotifyEvent OnPreview;
    TNotifyEvent OnPrintReport;
    TNotifyEvent OnAfterPrintReport;
    TNotifyEvent OnClosePreview;
    TNotifyEvent OnAfterScriptCompile;
    TqvxPrintPageEvent OnPrintPage;
    TqvxProgressEvent OnProgressStart;
    TqvxProgressEvent OnProgress;
    TqvxProgressEvent OnProgressStop;
    TqvxUserFunctionEvent OnUserFunction;
    TqvxLoadTemplateEvent OnLoadTemplate;
    TqvxLoadDetailTemplateEvent OnLoadDetailTemplate;
    TqvxReportCustomDataEvent OnGetCustomData;
    TqvxReportCustomDataEvent OnSaveCustomData;
    // Script handlers: names of script procedures the engine runs.
    QString OnRunDialogs;
    QString OnStartReport;
    QString OnStopReport;
    QString OnReportPrint;
    // Connection hooks of the designer's database editors: OnEditConnection is given the
    // connection text being edited and returns the new one.
    std::function<QString(const QString &ConnString)> OnEditConnection;
    TqvxSetConnectionEvent OnSetConnection;

    // ---- Public. ----
    // The pages are the report's children.
    TqvxPage *Pages(int Index) const;
    int PagesCount() const { return int(Objects().size()); }
    TqvxReportDataSets *DataSets() const { return FDataSets.get(); }
    TqvxReportDataSets *EnabledDataSets() const { return FEnabledDataSets.get(); }
    TqvxVariables *Variables() const { return FVariables.get(); }
    // Nil while the style unit is not part of the build.
    TqvxStyles *Styles() const { return FStyles.get(); }
    // Nil clears the styles; anything else is copied and applied to the objects.
    void SetStyles(TqvxStyles *Value);
    TodScript *Script() const { return FScript.get(); }
    // Nil while no engine library registered its factories.
    TqvxCustomEngine *Engine() const { return FEngine; }
    TqvxCustomPreviewPages *PreviewPages() const { return FPreviewPages; }
    // Pairs the store with the engine both ways; a store from outside stays its owner's.
    void SetPreviewPages(TqvxCustomPreviewPages *Value);
    // The script variable "Value": the value of the text object being printed. Before the
    // script is prepared (or once the variable is gone) the report keeps the value itself.
    virtual Variant LocalValue() const;
    virtual void SetLocalValue(const Variant &Value);
    TqvxDrawText *DrawText() const { return FDrawText.get(); }

    // Problems met while loading and building: sorted, duplicates ignored.
    const QStringList &Errors() const { return FErrors; }
    void AddError(const QString &Text) override;
    void ClearErrors() { FErrors.clear(); }
    QStringList ErrorLines() const override { return FErrors; }
    // "clErrors", CR LF and the lines, through the silent mode of the engine options; nothing
    // when there are no errors.
    void ShowErrors();
    void ShowErrorBySilentMode(const QString &AText) override;
    std::function<void(const QString &)> SetConnectionHandler() const override { return OnSetConnection; }

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    // The designer while one is open, and the prepared pages of the report's runs (nil: none).
    TqvxCustomDesigner *Designer() const { return FDesigner; }
    void SetDesigner(TqvxCustomDesigner *Value) { FDesigner = Value; }
    QWidget *PreviewForm() const { return FPreviewForm; }
    void SetPreviewForm(QWidget *Value) { FPreviewForm = Value; }
    // Set to stop a run (the engine's StopReport, the progress window's Cancel, closing the
    // preview, a script, a host's or the designer's Stop); the engine checks it between bands
    // and clears it when a run starts. Setting it also terminates the running script at its
    // next statement or loop pass, so a loop without end stops too; while the script loops, the
    // message queue runs every few milliseconds, so such a Stop can be clicked.
    bool Terminated() const { return FTerminated; }
    void SetTerminated(bool Value);
    // The name of the object whose expression or event the engine is running: it begins the
    // error lines of data sets and expressions.
    const QString &CurObject() const { return FCurObject; }
    // The engine names the object at hand before every event and evaluation of every row,
    // mostly with the text it named last time: that costs no reference counting.
    void SetCurObject(const QString &Value)
    {
        if (!FCurObject.isSharedWith(Value))
            FCurObject = Value;
    }
    TStringList *DrillState() const { return FDrillState.get(); }
    // The serializer of the template read in progress (nil otherwise).
    TqvxXMLSerializer *XMLSerializer() const { return FXMLSerializer; }
    // A reload (the designer's undo, a copy kept for comparison) neither asks for the
    // password nor shows errors twice.
    bool Reloading() const { return FReloading; }
    void SetReloading(bool Value) { FReloading = Value; }
    // Whether the report's content came from a stream (the run entry points ask).
    bool StreamLoaded() const { return FStreamLoaded; }
    // The error lines of the last template read into the report (empty when it was read
    // whole): what the load could not read is not in the report, so saving it drops that from
    // the file. Reloads keep them; a new load or a Clear outside a reload replaces them.
    const QStringList &LoadErrors() const { return FLoadErrors; }
    void SetLoadErrors(const QStringList &Value) { FLoadErrors = Value; }
    // The copy of the parent template (nil without one).
    TqvxReport *ParentReportObject() const { return FParentReportObject.get(); }
    bool EnableThreadSafe() const override;

    // ---- Life cycle, load and save. ----
    // A copy of another report: its template, read as a reload (no password asked, no errors
    // shown), and the host's settings a load keeps (options, IniFile, progress, StoreInDFM).
    void Assign(const TPersistent *Source) override;
    // Resets the report to a new, empty one. Refused (raises) while the engine runs, as is
    // loading.
    void Clear() override;
    void RefuseWhileRunning() const;
    void LoadFromStream(QIODevice *Stream) override;
    // UseGetAncestor is accepted for the platform's signature; the report compares with its
    // parent template whenever it has one.
    void SaveToStream(QIODevice *Stream, bool SaveChildren = true, bool SaveDefaultValues = false,
                      bool UseGetAncestor = false) override;
    // Whether the file exists. The report and FileName are cleared first.
    bool LoadFromFile(const QString &AFileName, bool ExceptionIfNotFound = false);
    // The old file is replaced only once the new one is complete.
    void SaveToFile(const QString &AFileName);
    bool InheritFromTemplate(const QString &templName, TqvxInheriteMode InheriteMode = imDefault);
    // Makes sure a data page is first among the pages and holds the dialog components.
    void CheckDataPage();
    // The settings store the designer keeps its layout in; the caller frees it.
    std::unique_ptr<TCustomIniFile> GetIniFile() const;
    QString GetApplicationFolder() const;

    // ---- Data sets. ----
    TqvxDataSet *GetDataset(const QString &Alias) const;
    QString GetAlias(const TqvxDataSet *ADataSet) const;
    // "UserName" entries with the data set as object.
    void GetDataSetList(TStrings &List, bool OnlyDB = false) const;
    void GetActiveDataSetList(TStrings &List) const;

    // The serializer's ancestor lookup while the report is saved.
    void GetAncestorObject(const QString &ComponentName, TPersistent *&Ancestor) const;

    void AttachSerializer(TqvxXMLSerializer *Serializer, TqvxComponent *Target, bool Loading) override;
    void AddLoadErrors(const QStringList &Errors) override;
    void WriteNestedProperties(TqvxXMLItem *Item) override;
    bool ReadNestedProperty(TqvxXMLItem *Item) override;

    // ---- Expressions (qvxClass_report_calc.cpp). ----
    // The value of an expression: a plain name resolves without compiling, anything else is
    // compiled once per preparation. An error is added to Errors (after CurObject) and raised.
    virtual Variant Calc(const QString &Expr);
    // The same with AScript as the parent of the compiled function (nil: the report's script).
    Variant Calc(const QString &Expr, TodScript *AScript);
    // Report.Calc called from a script: the error is raised as "clErrorInExp" + message only,
    // for the script's own handling, and not added to Errors.
    Variant CalcFromScript(const QString &Expr);
    // Whether Expr was resolved without compiling (data field, system, host, report, global or
    // script variable); Value is then its value.
    bool ResolveVariable(const QString &Expr, Variant &Value);
    // Splits 'Alias."Field"' at the first dot followed by a double quote; both empty without it.
    void GetDatasetAndField(const QString &ComplexName, TqvxDataSet *&Dataset, QString &Field) const;
    // Prepares the report's script for a run of ActiveReport (this report when nil); whether it
    // compiled.
    bool PrepareScript(TqvxReport *ActiveReport = nullptr);
    // Declares a function of the report's script answered by OnUserFunction.
    void AddFunction(const QString &FuncName, const QString &Category = QString(), const QString &Description = QString());
    bool CaseSensitiveExpressions() const;
    void SetCaseSensitiveExpressions(bool Value);
    TqvxExpressionCache *ExpressionCache() const { return FExpressionCache.get(); }
    // The script variable "Self" becomes the object about to be printed.
    virtual void SetSelfValue(TqvxComponent *Value);
    Variant SelfValue() const;

    // ---- Running (qvxClass_report_run.cpp). ----
    // Builds the report: false when a data set is missing, the script does not compile, the
    // run was stopped or the engine did not finish. Re-entry raises.
    bool PrepareReport(bool ClearLastReport = true);
    // Prepares and shows the report; nothing while it prepares or its engine runs.
    void ShowReport(bool ClearLastReport = true);
    // Shows the pages prepared before, in the host's preview control or the preview window.
    void ShowPreparedReport();
    // Builds APage alone into the prepared pages as they stand: no dialogs, nothing cleared.
    // Whether the engine finished.
    bool PreparePage(TqvxPage *APage);
    // Prints the prepared pages; whether they were printed.
    bool Print();
    // Hands the prepared pages to the export filter; whether the export finished.
    bool Export(TqvxCustomExportFilter *Filter);
    // The designer of the registered class, modal or inside Panel; nothing without one.
    void DesignReport(bool Modal = true, bool MDIChild = false);
    // The designer as a development environment's component editor opens it: an open designer
    // comes to the front; otherwise, only for an editor of the class "TqvxReportEditor" with the
    // environment's designer given, the designer is made and shown modally, and the environment
    // hears when the report changed there.
    void DesignReport(IDesigner *ADesigner, TObject *Editor);
    // The designer on the prepared page the preview put into this report; true when it changed.
    bool DesignPreviewPage();
    // Makes PrintOptions.Printer the current printer when the printer list knows it.
    void SelectPrinter();
    void DesignReportInPanel(QWidget *Panel);
    // True from the start of PrepareReport to its end (the run guard of the script bindings
    // reads it too).
    bool Preparing() const { return FPreparing; }
    // The message pump run while progress is reported (QCoreApplication::processEvents when
    // unset): tests and batch hosts put their own in place.
    std::function<void()> MessagePump;
    // Runs the script procedure EventName of a dialog control or report object with Sender as
    // the only argument; only while the engine runs unless RunAlways.
    void DoNotifyEvent(TObject *Sender, const QString &EventName, bool RunAlways = false) override;
    // The same with an array of arguments; var elements are written back into Params.
    void DoParamEvent(const QString &EventName, Variant &Params, bool RunAlways = false) override;
    // An object's print handlers: the host's event, then the object's script procedure (only
    // while the engine runs).
    void DoBeforePrint(TqvxReportComponent *c);
    void DoAfterPrint(TqvxReportComponent *c);
    // A click on a prepared object: its OnPreviewClick or OnPreviewDblClick procedure gets
    // [object, Button, shift byte, Modified], then the host's event.
    void DoPreviewClick(TqvxView *v, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool &Modified, bool DblClick);
    // The mouse over a prepared view: its own handling, the host's event, then its procedure
    // with [object, Refresh].
    virtual void DoMouseEnter(TqvxView *Sender, bool &Refresh);
    virtual void DoMouseLeave(TqvxView *Sender, bool &Refresh);
    // [object, X, Y, Button, shift byte, Modified]; Refresh takes the handler's last element.
    virtual void DoMouseUp(TqvxView *Sender, int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool &Refresh);
    // Reports progress to the host, the preview and the progress window; pumps messages. A
    // report class of a host may show progress its own way.
    virtual void InternalOnProgressStart(TqvxProgressType ProgressType);
    virtual void InternalOnProgress(TqvxProgressType ProgressType, int Progress);
    virtual void InternalOnProgressStop(TqvxProgressType ProgressType);
    // The text of the progress window while one shows (a hint: its second line).
    void SetProgressMessage(const QString &Value, bool IsHint = false) override;
    // The preview timer: armed when showing starts, it refreshes the preview while pages come.
    QTimer *Timer() const { return FTimer.get(); }
    // The progress window of an old-style run, an export or a print while one shows.
    TqvxProgress *ProgressForm() const { return FProgressForm.get(); }

private:
    QString ResolveTemplatePath(const QString &Name) const;
    void MarkAncestors(bool Value);
    void MergeFrom(TqvxReport *Copy, TqvxInheriteMode Mode, const QStringList &ParentScript);
    bool LoadParentTemplate(const QString &Value);
    // Reads the parent template named Value into the report from its file (or the host's
    // loader) and makes the copy of it to compare with; nil, with the reason in Errors, when
    // there is none to read.
    std::unique_ptr<TqvxReport> ReadParentTemplate(const QString &Value);
    // Whether the parent named Value, read while the report reads its template again, is the
    // parent copy it had (see FReloadParent).
    bool ReloadKeepsParent(const QString &Value) const;
    // The parent's content, every object and collection item written whole with no parent
    // named: what its file would give read without its own parents. For the parent copy.
    void WriteParentContent(QIODevice *Stream);

    QStringList FErrors;
    QString FCurObject;
    bool FTerminated = false;
    TqvxXMLSerializer *FXMLSerializer = nullptr;
    std::unique_ptr<TqvxReportDataSets> FDataSets;
    std::unique_ptr<TqvxReportDataSets> FEnabledDataSets;
    std::unique_ptr<TqvxVariables> FVariables;
    std::unique_ptr<TqvxStyles> FStyles;
    std::unique_ptr<TodScript> FScript;
    std::unique_ptr<TqvxEngineOptions> FEngineOptions;
    std::unique_ptr<TqvxPreviewOptions> FPreviewOptions;
    std::unique_ptr<TqvxPrintOptions> FPrintOptions;
    std::unique_ptr<TqvxReportOptions> FReportOptions;
    std::unique_ptr<TqvxCustomEngine> FOwnEngine;
    std::unique_ptr<TqvxCustomPreviewPages> FOwnPreviewPages;
    TqvxCustomEngine *FEngine = nullptr;
    TqvxCustomPreviewPages *FPreviewPages = nullptr;
    std::unique_ptr<TqvxDrawText> FDrawText;
    Variant FLocalValue;
    std::unique_ptr<TStringList> FDrillState;
    std::unique_ptr<TStringList> FSysVariables;
    std::unique_ptr<QTimer> FTimer;
    std::unique_ptr<TqvxExpressionCache> FExpressionCache;
    // The script's "Value" and "Self" once it is prepared; nil before (and once they are gone).
    TTracked<TodCustomVariable> FLocalValueVar;
    TTracked<TodCustomVariable> FSelfValueVar;
    Variant FSelfValue;
    // Report variables whose texts are being evaluated: one met again is a circular reference.
    QStringList FResolving;
    bool FPreparing = false;
    bool FTimerConnected = false;
    // The progress window while one shows.
    std::unique_ptr<TqvxProgress> FProgressForm;
    bool UsesProgressWindow(TqvxProgressType ProgressType) const;
    // The designer the report made (nil once closed); a non-modal one belongs to Qt.
    std::unique_ptr<TqvxCustomDesigner> FOwnDesigner;
    TqvxCustomDesigner *CreateDesignerForm();
    void PumpMessages();
    // The report's scripts (its own, and the parent templates' that it runs procedures of)
    // end their programs.
    void TerminateScripts();
    // Called by the script's loops (TodPollEvent): lets the message queue run now and then.
    void PollScript();
    QElapsedTimer FLastPump;
    // Handlers of the functions PrepareScript gives the script.
    Variant CallReportFunction(const QString &MethodName, TodMethodHelper *Caller);
    // What the script's Get gives for a name: its value, an aggregate's, or Null and an error.
    Variant GetReference(const QString &Name);
    Variant DoCalc(const QString &Expr, TodScript *AScript, bool FromScript);
    void ShowPreviewPages(bool Modal);
    void TimerTick();
    std::unique_ptr<TqvxReport> FParentReportObject;
    // While the report reads its template again (FReloading: undo, a run's or preview's
    // read-back), the parent copy it had and the name it had it by: the same name takes it again
    // instead of the parent files as they now are.
    std::unique_ptr<TqvxReport> FReloadParent;
    QString FReloadParentName;
    TodScript *FSavedParentScript = nullptr;
    TTracked<TqvxDataSet> FDataSet;
    QString FDataSetName;
    QString FParentReport;
    QString FScriptLanguage = QStringLiteral("RuvereRuvizu");
    QString FIniFile;
    QString FFileName;
    // The host's preview control; reads nil once the control is gone.
    QPointer<TqvxCustomPreview> FPreview;
    QWidget *FPreviewForm = nullptr;
    TqvxCustomDesigner *FDesigner = nullptr;
    bool FDotMatrixReport = false;
    bool FOldStyleProgress = false;
    bool FShowProgress = true;
    bool FStoreInDFM = true;
    bool FModified = false;
    bool FReloading = false;
    bool FStreamLoaded = false;
    QIODevice *FLoadedStream = nullptr;
    QStringList FLoadErrors;
    // The last load met a template whose password was refused.
    bool FPasswordRefused = false;
    // Parent templates read into this report while one of its loads runs: only the outermost
    // load clears and shows the errors.
    int FNestedLoads = 0;
    // Canonical paths of the templates being read along the chain of parents; a parent already
    // on it would be read without end.
    QStringList FLoadChain;
    // Parent templates above the one being read, copies included: bounds a chain that a host's
    // OnLoadTemplate closes into a loop.
    int FParentLevel = 0;
};
