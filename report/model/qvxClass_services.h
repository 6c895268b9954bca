#pragma once
// The services the report model names only through abstract bases: the designer window, the
// engine, the outline and the store of prepared pages, the preview control, export filters,
// designer wizards, template compressors and encrypters. Other subsystems implement them; the
// report keeps instances or process-wide class references and calls only these operations.
#include "Components.h"
#include "Exceptions.h"
#include "PlatformTypes.h"
#include "SysUtils.h"
#include "Variant.h"

#include <QIODevice>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TClassInfo;
class TqvxBand;
class TqvxComponent;
class TqvxCustomEngine;
class TqvxCustomExportFilter;
class TqvxCustomPreviewPages;
class TqvxDialogPage;
class TqvxPage;
class TqvxPictureView;
class TqvxReport;
class TqvxReportPage;
class TqvxXMLItem;

// --- designer ---------------------------------------------------------------------------------

// A development environment's form designer, as its component editors hand it over. The report
// designer opened from such an editor tells it when the report changed, so that the environment
// marks the form that holds the report as changed too.
class IDesigner
{
public:
    virtual ~IDesigner() = default;
    virtual void Modified() = 0;
};

// The designer window as the report model sees it; an object of the platform too, so that the
// designer's notifications name it as their sender.
class TqvxCustomDesigner : public TObject
{
public:
    TqvxCustomDesigner(TqvxReport *AReport, bool APreviewDesigner)
        : FReport(AReport), FIsPreviewDesigner(APreviewDesigner) {}
    virtual ~TqvxCustomDesigner() = default;

    TqvxReport *Report() const { return FReport; }
    bool IsPreviewDesigner() const { return FIsPreviewDesigner; }
    bool Modified() const { return FModified; }
    // True also marks the report modified (through the hook the report model installs).
    virtual void SetModified(bool Value);
    // The page being designed; reads nil once that page is freed.
    TqvxPage *Page() const { return FPage; }
    virtual void SetPage(TqvxPage *Value);
    // The page's objects and the selection; an object freed meanwhile reads nil there.
    std::vector<TTracked<TqvxComponent>> &Objects() { return FObjects; }
    std::vector<TTracked<TqvxComponent>> &SelectedObjects() { return FSelectedObjects; }
    virtual QStringList Code() const = 0;
    virtual QString InsertExpression(const QString &Expr) = 0;
    virtual void Lock() = 0;
    virtual void ReloadPages(int Index) = 0;
    virtual void ReloadReport() = 0;
    virtual void UpdateDataTree() = 0;
    virtual void UpdatePage() = 0;
    virtual void UpdateInspector() = 0;
    virtual void DisableInspectorUpdate() = 0;
    virtual void EnableInspectorUpdate() = 0;

    bool UseObjectFont = true;
    QString MemoFontName;
    int MemoFontSize = 10;

    // Sets the report's Modified flag; installed by the report model (the designer never
    // includes the report's class here).
    static std::function<void(TqvxReport *)> MarkReportModified;

protected:
    // The mark alone, without the undo point the setter makes: typing in the code window is
    // unsaved work long before it becomes an undo point.
    void MarkModified() { FModified = true; }

    bool FInspectorLock = false;

private:
    TqvxReport *FReport;
    bool FIsPreviewDesigner;
    bool FModified = false;
    TTracked<TqvxPage> FPage;
    std::vector<TTracked<TqvxComponent>> FObjects;
    std::vector<TTracked<TqvxComponent>> FSelectedObjects;
};

// Makes the designer form: the designer's unit sets it at start-up; empty without a designer.
using TqvxDesignerFactory = std::function<std::unique_ptr<TqvxCustomDesigner>(TqvxReport *AReport, bool APreviewDesigner)>;

// --- engine, outline, prepared pages, preview -------------------------------------------------

enum TqvxAddPageAction { apWriteOver, apAdd };
// What a report is busy with while it reports progress.
enum TqvxProgressType { ptRunning, ptExporting, ptPrinting };
// The mouse events the preview passes to the prepared pages' hit testing, in this order.
enum TqvxMouseIntEvents { meClick, meDbClick, meMouseMove, meMouseUp, meMouseDown };

// A host handler that shows a dialog page before the report is built.
using TqvxRunDialogEvent = std::function<void(TqvxDialogPage *Page)>;

// The report-building engine as the report sees it. One per report, living as long as it.
// Lengths are pixels at 96 per inch.
class TqvxCustomEngine : public TPersistent
{
public:
    // Keeps the report and makes NotifyList.
    explicit TqvxCustomEngine(TqvxReport *AReport) : FReport(AReport) {}

    QVX_CLASS_INFO;

    TqvxReport *Report() const { return FReport; }
    TqvxCustomPreviewPages *PreviewPages() const { return FPreviewPages; }
    // Set by the report when it pairs its engine with its prepared pages.
    void SetPreviewPages(TqvxCustomPreviewPages *Value) { FPreviewPages = Value; }
    // Objects told of every data band shown; the report clears it before each script run. An
    // object freed meanwhile reads nil there.
    std::vector<TTracked<TqvxComponent>> &NotifyList() { return FNotifyList; }
    // The report's EngineOptions.DoublePass. Defined with the report class, whose options it
    // reads.
    bool DoublePass() const;

    virtual Extended PageHeight() const { return FPageHeight; }
    void SetPageHeight(Extended Value) { FPageHeight = Value; }
    virtual void EndPage() = 0;
    virtual void BreakAllKeep() {}
    virtual void NewColumn() = 0;
    virtual void NewPage() = 0;
    virtual void ShowBand(TqvxBand *Band) = 0;
    virtual void ShowBand(const TClassInfo *BandClass) = 0;
    virtual Extended HeaderHeight() = 0;
    virtual Extended FooterHeight() = 0;
    virtual Extended FreeSpace() = 0;
    // The value of the aggregate Name ("SUM", "AVG", "MIN", "MAX" or "COUNT") of Expression.
    virtual Variant GetAggregateValue(const QString &Name, const QString &Expression, TqvxBand *Band, int Flags) = 0;
    // True when the run was complete.
    virtual bool Run(bool ARunDialogs, bool AClearLast = false, TqvxPage *APage = nullptr) = 0;

    // Shows the report's band of that name (FindObject) with ShowBand; nothing for a name that
    // is no band. Defined with the report class.
    void ShowBandByName(const QString &BandName);
    // Sets the report's Terminated, which stops the run; defined with the report class.
    void StopReport();

    bool Running = false;
    TqvxRunDialogEvent OnRunDialog;
    int CurColumn = 0;
    int CurVColumn = 0;
    Extended CurX = 0;
    Extended CurY = 0;
    int CurLine = 0;
    int CurLineThrough = 0;
    bool FinalPass = false;
    Extended PageWidth = 0;
    TDateTime StartDate = 0;
    TDateTime StartTime = 0;
    int TotalPages = 0;
    bool SecondScriptCall = false;

protected:
    Extended FPageHeight = 0;

private:
    TqvxReport *FReport;
    TqvxCustomPreviewPages *FPreviewPages = nullptr;
    std::vector<TTracked<TqvxComponent>> FNotifyList;
};

// The outline of a prepared report; scripts reach it as the object "Outline".
class TqvxCustomOutline : public TPersistent
{
public:
    // Keeps the pages.
    explicit TqvxCustomOutline(TqvxCustomPreviewPages *APreviewPages) : FPreviewPages(APreviewPages) {}

    QVX_CLASS_INFO;
    TqvxCustomPreviewPages *PreviewPages() const { return FPreviewPages; }
    // The engine of its prepared pages.
    TqvxCustomEngine *Engine() const;
    TqvxXMLItem *CurItem = nullptr;
    virtual int Count() const = 0;
    virtual void AddItem(const QString &Text, int Top) = 0;
    virtual void LevelDown(int Index) = 0;
    virtual void LevelRoot() = 0;
    virtual void LevelUp() = 0;
    virtual void GetItem(int Index, QString &Text, int &Page, int &Top) = 0;
    virtual void ShiftItems(TqvxXMLItem *From, int NewTop) = 0;
    virtual TqvxXMLItem *GetCurPosition() = 0;

private:
    TqvxCustomPreviewPages *FPreviewPages;
};

// The prepared report of a run as the report sees it. The descendant makes the outline in its
// constructor (SetOutline); the base frees it.
class TqvxCustomPreviewPages : public TObject
{
public:
    // Keeps the report.
    explicit TqvxCustomPreviewPages(TqvxReport *AReport) : FReport(AReport) {}
    ~TqvxCustomPreviewPages() override;
    TqvxCustomPreviewPages(const TqvxCustomPreviewPages &) = delete;
    TqvxCustomPreviewPages &operator=(const TqvxCustomPreviewPages &) = delete;

    TqvxReport *Report() const { return FReport; }
    TqvxCustomEngine *Engine() const { return FEngine; }
    // Set by the report when it pairs its engine with its prepared pages.
    void SetEngine(TqvxCustomEngine *Value) { FEngine = Value; }
    TqvxCustomOutline *Outline() const { return FOutline.get(); }

    int CurPage = 0;
    int CurPreviewPage = 0;
    int FirstPage = 0;
    TqvxAddPageAction AddPageAction = apAdd;

    virtual int Count() const = 0;
    virtual TqvxReportPage *GetPage(int Index) = 0;
    virtual QPoint GetPageSize(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Initialize() = 0;
    virtual void AddObject(TqvxComponent *Obj) = 0;
    virtual void AddPage(TqvxReportPage *Page) = 0;
    virtual void AddSourcePage(TqvxReportPage *Page) = 0;
    virtual void AddToSourcePage(TqvxComponent *Obj) = 0;
    virtual void BeginPass() = 0;
    virtual void ClearFirstPassPages() = 0;
    virtual void CutObjects(int APosition) = 0;
    virtual void Finish() = 0;
    virtual void IncLogicalPageNumber() = 0;
    virtual void ResetLogicalPageNumber() = 0;
    virtual void PasteObjects(Extended X, Extended Y) = 0;
    virtual void ShiftAnchors(int From, int NewTop) = 0;
    virtual void AddPicture(TqvxPictureView *Picture) = 0;
    virtual bool BandExists(TqvxBand *Band) = 0;
    virtual int GetCurPosition() = 0;
    virtual int GetAnchorCurPosition() = 0;
    virtual Extended GetLastY(Extended ColumnPosition = 0) = 0;
    virtual int GetLogicalPageNo() = 0;
    virtual int GetLogicalTotalPages() = 0;
    virtual void AddEmptyPage(int Index) = 0;
    virtual void DeletePage(int Index) = 0;
    virtual void ModifyPage(int Index, TqvxReportPage *Page) = 0;
    virtual void DrawPage(int Index, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                          Extended OffsetY) = 0;
    virtual void ObjectOver(int Index, int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                            Extended Scale, Extended OffsetX, Extended OffsetY, Qt::CursorShape &Cursor,
                            TqvxMouseIntEvents MouseEvent) = 0;
    virtual void AddFrom(TqvxReport *Report) = 0;
    virtual void LoadFromStream(QIODevice *Stream, bool AllowPartialLoading = false) = 0;
    virtual void SaveToStream(QIODevice *Stream) = 0;
    // Whether the file was loaded; a missing file raises only with ExceptionIfNotFound.
    virtual bool LoadFromFile(const QString &FileName, bool ExceptionIfNotFound = false) = 0;
    virtual void SaveToFile(const QString &FileName) = 0;
    virtual bool Print() = 0;
    virtual bool Export(TqvxCustomExportFilter *Filter) = 0;
    // Anchors (a script's Engine.AddAnchor and Engine.GetAnchorPage): one named Text at the current
    // output position, and the 1-based page of the last anchor of that name. A store that keeps
    // no anchors records nothing and answers page 1, as for a name never recorded.
    virtual void AddAnchor(const QString &Text) { Q_UNUSED(Text); }
    virtual int GetAnchorPage(const QString &Text) { Q_UNUSED(Text); return 1; }

protected:
    void SetOutline(std::unique_ptr<TqvxCustomOutline> Value) { FOutline = std::move(Value); }

private:
    TqvxReport *FReport;
    TqvxCustomEngine *FEngine = nullptr;
    std::unique_ptr<TqvxCustomOutline> FOutline;
};

// The preview control as the report sees it: told before a run and when attached (Init), when
// the report goes (UnInit), and of the progress of a run.
class TqvxCustomPreview : public QWidget
{
public:
    explicit TqvxCustomPreview(QWidget *AParent = nullptr) : QWidget(AParent) {}

    TqvxReport *Report() const { return FReport; }
    TqvxCustomPreviewPages *PreviewPages() const { return FPreviewPages; }
    bool UseReportHints = true;

    virtual bool Init(TqvxReport *aReport, TqvxCustomPreviewPages *aPrevPages) = 0;
    virtual void UnInit(TqvxCustomPreviewPages *aPreviewPages) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void RefreshReport() = 0;
    virtual void InternalOnProgressStart(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) = 0;
    virtual void InternalOnProgress(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) = 0;
    virtual void InternalOnProgressStop(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) = 0;

    // The preview window the control sits in, if any: it becomes the report's PreviewForm when
    // the control becomes the report's Preview.
    QWidget *PreviewForm = nullptr;

protected:
    TqvxReport *FReport = nullptr;
    TqvxCustomPreviewPages *FPreviewPages = nullptr;
};

// --- export filters and wizards ---------------------------------------------------------------

// An export filter. Every live filter is listed in ExportFilterRegistry unless it was made with
// CreateNoRegister; the prepared pages drive it through ShowModal, Start, StartPage,
// ExportObject per object, FinishPage and Finish.
class TqvxCustomExportFilter : public TComponent
{
public:
    // Registers the filter in ExportFilterRegistry; the destructor unregisters it.
    explicit TqvxCustomExportFilter(TComponent *AOwner = nullptr);
    struct NoRegister
    {
    };
    // CreateNoRegister: no owner, and the filter stays out of the registry.
    explicit TqvxCustomExportFilter(NoRegister);
    ~TqvxCustomExportFilter() override;

    QVX_CLASS_INFO;

    virtual QString GetDescription() const { return {}; }
    virtual int ShowModal() { return 1; }
    virtual bool Start() { return true; }
    virtual void ExportObject(TqvxComponent *Obj) = 0;
    virtual void Finish() {}
    virtual void FinishPage(TqvxReportPage *, int) {}
    virtual void StartPage(TqvxReportPage *, int) {}

    // Published.
    bool ShowDialog = true;
    QString FileName;
    bool ExportNotPrintable = false;
    bool UseFileCache = true;
    QString DefaultPath;
    bool ShowProgress = true;
    bool OverwritePrompt = false;
    TDateTime CreationTime = 0;
    bool DataOnly = false;
    TNotifyEvent OnBeforeExport;
    TNotifyEvent OnBeginExport;

    // Export only the page being shown.
    bool CurPage = false;
    QString PageNumbers;
    TqvxReport *Report = nullptr;
    QIODevice *Stream = nullptr;
    bool SlaveExport = false;
    QString DefaultExt;
    QString FilterDesc;
    bool SuppressPageHeadersFooters = false;
    QString ExportTitle;
    std::unique_ptr<QStringList> Files; // nil until a filter makes one
    bool NoRegistration() const { return FNoRegister; }

private:
    bool FNoRegister = false;
};

class TqvxCustomWizard
{
public:
    // The designer becomes Designer, its report Report.
    explicit TqvxCustomWizard(TqvxCustomDesigner *AOwner)
        : FDesigner(AOwner), FReport(AOwner ? AOwner->Report() : nullptr) {}
    virtual ~TqvxCustomWizard() = default;
    TqvxCustomDesigner *Designer() const { return FDesigner; }
    TqvxReport *Report() const { return FReport; }
    virtual QString GetDescription() const { return {}; }
    virtual bool Execute() = 0;

private:
    TqvxCustomDesigner *FDesigner;
    TqvxReport *FReport;
};

// --- compressor and crypter -------------------------------------------------------------------

class TqvxCustomCompressor
{
public:
    TqvxCustomCompressor() = default;
    virtual ~TqvxCustomCompressor();
    TqvxReport *Report = nullptr;
    bool IsQV3File = false;
    QIODevice *Stream() const { return FStream.get(); }
    // Whether Source was compressed; its plain form is then in Stream.
    virtual bool Decompress(QIODevice *Source) = 0;
    virtual void Compress(QIODevice *Dest) = 0;
    // A memory stream for templates or without the file cache, else a new temporary file in
    // TempDir (deleted with the compressor).
    void CreateStream(bool UseFileCache, const QString &TempDir);

private:
    std::unique_ptr<QIODevice> FStream;
    QString FTempFile;
};

class TqvxCustomCrypter
{
public:
    virtual ~TqvxCustomCrypter() = default;
    QIODevice *Stream() const { return FStream.get(); }
    virtual bool Decrypt(QIODevice *Source, const QByteArray &Key) = 0;
    virtual void Crypt(QIODevice *Dest, const QByteArray &Key) = 0;
    void CreateStream();

private:
    std::unique_ptr<QIODevice> FStream;
};

// The active compressor and crypter classes; none in this system, so templates and prepared
// reports are written as plain XML.
using TqvxCompressorFactory = std::function<std::unique_ptr<TqvxCustomCompressor>()>;
using TqvxCrypterFactory = std::function<std::unique_ptr<TqvxCustomCrypter>()>;
TqvxCompressorFactory &CompressorClass();
TqvxCrypterFactory &CrypterClass();
TqvxDesignerFactory &DesignerClass();

// --- export-filter registry -------------------------------------------------------------------

struct TqvxExportFilterItem
{
    TqvxCustomExportFilter *Filter;
};

class TqvxExportFilterCollection
{
public:
    // Adds the filter unless it is null or already there.
    void Register(TqvxCustomExportFilter *Filter);
    // Removes every item holding the filter.
    void Unregister(TqvxCustomExportFilter *Filter);
    int Count() const { return int(FItems.size()); }
    TqvxExportFilterItem *GetExportFilterItem(int Index);

private:
    std::vector<TqvxExportFilterItem> FItems;
};

// The process-wide registry of export filters, made on first use.
TqvxExportFilterCollection &ExportFilterRegistry();
