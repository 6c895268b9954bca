#pragma once
// The services the report model names only through abstract bases: the designer window, the
// engine, the outline and the store of prepared pages, the preview control, export filters,
// designer wizards, template compressors and encrypters. Other subsystems implement them; the
// report keeps instances or process-wide class references and calls only these operations.
#include "Exceptions.h"

#include <QIODevice>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TqvxComponent;
class TqvxPage;
class TqvxReport;
class TqvxReportPage;
class TqvxXMLItem;
class TqvxOutline;
class TqvxCustomPreviewPages;

// --- designer ---------------------------------------------------------------------------------

class TqvxCustomDesigner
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
    TqvxPage *Page() const { return FPage; }
    virtual void SetPage(TqvxPage *Value) { FPage = Value; }
    std::vector<TqvxComponent *> &Objects() { return FObjects; }
    std::vector<TqvxComponent *> &SelectedObjects() { return FSelectedObjects; }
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
    bool FInspectorLock = false;

private:
    TqvxReport *FReport;
    bool FIsPreviewDesigner;
    bool FModified = false;
    TqvxPage *FPage = nullptr;
    std::vector<TqvxComponent *> FObjects;
    std::vector<TqvxComponent *> FSelectedObjects;
};

// Makes the designer form: the designer's unit sets it at start-up; empty without a designer.
using TqvxDesignerFactory = std::function<std::unique_ptr<TqvxCustomDesigner>(TqvxReport *AReport, bool APreviewDesigner)>;

// --- engine, outline, prepared pages, preview -------------------------------------------------

enum TqvxAddPageAction { apWriteOver, apAdd };

class TqvxCustomOutline
{
public:
    explicit TqvxCustomOutline(TqvxCustomPreviewPages *APreviewPages) : FPreviewPages(APreviewPages) {}
    virtual ~TqvxCustomOutline() = default;
    TqvxCustomPreviewPages *PreviewPages() const { return FPreviewPages; }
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

// --- export filters and wizards ---------------------------------------------------------------

class TqvxCustomExportFilter
{
public:
    // Registers the filter in ExportFilterRegistry; the destructor unregisters it.
    TqvxCustomExportFilter();
    struct NoRegister
    {
    };
    // CreateNoRegister: the filter stays out of the registry.
    explicit TqvxCustomExportFilter(NoRegister);
    virtual ~TqvxCustomExportFilter();
    TqvxCustomExportFilter(const TqvxCustomExportFilter &) = delete;
    TqvxCustomExportFilter &operator=(const TqvxCustomExportFilter &) = delete;

    virtual QString GetDescription() const { return {}; }
    virtual int ShowModal() { return 1; }
    virtual bool Start() { return true; }
    virtual void ExportObject(TqvxComponent *Obj) = 0;
    virtual void Finish() {}
    virtual void FinishPage(TqvxReportPage *, int) {}
    virtual void StartPage(TqvxReportPage *, int) {}

    bool ShowDialog = true;
    QString FileName;
    bool ExportNotPrintable = false;
    bool UseFileCache = true;
    QString DefaultPath;
    bool ShowProgress = true;
    bool OverwritePrompt = false;
    bool DataOnly = false;
    int CurPage = 0;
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
