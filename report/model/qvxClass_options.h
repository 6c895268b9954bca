#pragma once
// The four option objects a report owns and stores in its template as dotted attributes of the
// report element ("EngineOptions.DoublePass", "PrintOptions.Copies", ...): how the engine runs,
// how the preview looks, what and how to print, and the template's descriptive information with
// its password and database connection name. Published property names are attribute names.
#include "Components.h"
#include "StringList.h"
#include "Graphics_picture.h"
#include "SysUtils.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

enum TqvxSilentMode { simMessageBoxes, simSilent, simReThrow };
QVX_ENUM_TYPE(TqvxSilentMode, simMessageBoxes, simSilent, simReThrow)

enum TqvxPreviewButton {
    pbPrint,
    pbLoad,
    pbSave,
    pbExport,
    pbZoom,
    pbFind,
    pbOutline,
    pbPageSetup,
    pbTools,
    pbEdit,
    pbNavigator,
    pbExportQuick,
    pbNoClose,
    pbNoFullScreen,
    pbNoEmail
};
QVX_ENUM_TYPE(TqvxPreviewButton,
    pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbTools, pbEdit, pbNavigator,
    pbExportQuick, pbNoClose, pbNoFullScreen, pbNoEmail)
using TqvxPreviewButtons = TSet<TqvxPreviewButton>;
QVX_SET_TYPE(TqvxPreviewButtons, TqvxPreviewButton)

enum TqvxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
QVX_ENUM_TYPE(TqvxZoomMode, zmDefault, zmWholePage, zmPageWidth, zmManyPages)
enum TqvxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
QVX_ENUM_TYPE(TqvxPrintMode, pmDefault, pmSplit, pmJoin, pmScale)
enum TqvxPrintPages { ppAll, ppOdd, ppEven };
QVX_ENUM_TYPE(TqvxPrintPages, ppAll, ppOdd, ppEven)
enum TqvxDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
QVX_ENUM_TYPE(TqvxDuplexMode, dmNone, dmVertical, dmHorizontal, dmSimplex)

// pbPrint through pbExportQuick: the set's value 4095.
constexpr TqvxPreviewButtons qvxDefaultPreviewButtons = TqvxPreviewButtons::FromInt(0x0FFF);

class TqvxEngineOptions : public TPersistent
{
public:
    TqvxEngineOptions();
    QVX_CLASS_INFO;

    void Assign(const TPersistent *Source) override;
    void Clear();

    bool ConvertNulls() const { return FConvertNulls; }
    void SetConvertNulls(bool Value) { FConvertNulls = Value; }
    bool DestroyForms() const { return FDestroyForms; }
    void SetDestroyForms(bool Value) { FDestroyForms = Value; }
    bool DoublePass() const { return FDoublePass; }
    void SetDoublePass(bool Value) { FDoublePass = Value; }
    int MaxMemSize() const { return FMaxMemSize; }
    void SetMaxMemSize(int Value) { FMaxMemSize = Value; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool Value) { FPrintIfEmpty = Value; }
    QThread *ReportThread() const { return FReportThread; }
    void SetReportThread(QThread *Value) { FReportThread = Value; }
    bool EnableThreadSafe() const { return FEnableThreadSafe; }
    void SetEnableThreadSafe(bool Value) { FEnableThreadSafe = Value; }
    TqvxSilentMode NewSilentMode() const { return FNewSilentMode; }
    void SetNewSilentMode(TqvxSilentMode Value) { FNewSilentMode = Value; }
    // No field of its own: True reads as simSilent; writing False means message boxes.
    bool SilentMode() const { return FNewSilentMode == simSilent; }
    void SetSilentMode(bool Value) { FNewSilentMode = Value ? simSilent : simMessageBoxes; }
    const QString &TempDir() const { return FTempDir; }
    void SetTempDir(const QString &Value) { FTempDir = Value; }
    bool UseFileCache() const { return FUseFileCache; }
    void SetUseFileCache(bool Value) { FUseFileCache = Value; }
    bool UseGlobalDataSetList() const { return FUseGlobalDataSetList; }
    void SetUseGlobalDataSetList(bool Value) { FUseGlobalDataSetList = Value; }
    bool IgnoreDevByZero() const { return FIgnoreDevByZero; }
    void SetIgnoreDevByZero(bool Value) { FIgnoreDevByZero = Value; }

private:
    bool FConvertNulls = true;
    bool FDestroyForms = true;
    bool FDoublePass = false;
    int FMaxMemSize = 10;
    bool FPrintIfEmpty = true;
    QThread *FReportThread = nullptr;
    bool FEnableThreadSafe = false;
    TqvxSilentMode FNewSilentMode = simMessageBoxes;
    QString FTempDir;
    bool FUseFileCache = false;
    bool FUseGlobalDataSetList = true;
    bool FIgnoreDevByZero = false;
};

class TqvxPreviewOptions : public TPersistent
{
public:
    TqvxPreviewOptions();
    QVX_CLASS_INFO;

    void Assign(const TPersistent *Source) override;
    void Clear();

    bool AllowEdit() const { return FAllowEdit; }
    void SetAllowEdit(bool Value) { FAllowEdit = Value; }
    TqvxPreviewButtons Buttons() const { return FButtons; }
    void SetButtons(TqvxPreviewButtons Value) { FButtons = Value; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    bool Maximized() const { return FMaximized; }
    void SetMaximized(bool Value) { FMaximized = Value; }
    bool MDIChild() const { return FMDIChild; }
    void SetMDIChild(bool Value) { FMDIChild = Value; }
    bool Modal() const { return FModal; }
    void SetModal(bool Value) { FModal = Value; }
    bool OutlineExpand() const { return FOutlineExpand; }
    void SetOutlineExpand(bool Value) { FOutlineExpand = Value; }
    bool OutlineVisible() const { return FOutlineVisible; }
    void SetOutlineVisible(bool Value) { FOutlineVisible = Value; }
    int OutlineWidth() const { return FOutlineWidth; }
    void SetOutlineWidth(int Value) { FOutlineWidth = Value; }
    int PagesInCache() const { return FPagesInCache; }
    void SetPagesInCache(int Value) { FPagesInCache = Value; }
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value) { FShowCaptions = Value; }
    bool ThumbnailVisible() const { return FThumbnailVisible; }
    void SetThumbnailVisible(bool Value) { FThumbnailVisible = Value; }
    Extended Zoom() const { return FZoom; }
    void SetZoom(Extended Value) { FZoom = Value; }
    TqvxZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TqvxZoomMode Value) { FZoomMode = Value; }
    bool PictureCacheInFile() const { return FPictureCacheInFile; }
    void SetPictureCacheInFile(bool Value) { FPictureCacheInFile = Value; }
    bool RTLPreview() const { return FRTLPreview; }
    void SetRTLPreview(bool Value) { FRTLPreview = Value; }

private:
    bool FAllowEdit = true;
    TqvxPreviewButtons FButtons = qvxDefaultPreviewButtons;
    bool FDoubleBuffered = true;
    bool FMaximized = true;
    bool FMDIChild = false;
    bool FModal = true;
    bool FOutlineExpand = true;
    bool FOutlineVisible = false;
    int FOutlineWidth = 120;
    int FPagesInCache = 50;
    bool FShowCaptions = false;
    bool FThumbnailVisible = false;
    Extended FZoom = 1.0;
    TqvxZoomMode FZoomMode = zmDefault;
    bool FPictureCacheInFile = false;
    bool FRTLPreview = false;
};

class TqvxPrintOptions : public TPersistent
{
public:
    TqvxPrintOptions();
    QVX_CLASS_INFO;

    void Assign(const TPersistent *Source) override;
    // Every default except SwapPageSize and PrnOutFileName, which stay as they are.
    void Clear();

    int Copies() const { return FCopies; }
    void SetCopies(int Value) { FCopies = Value; }
    bool Collate() const { return FCollate; }
    void SetCollate(bool Value) { FCollate = Value; }
    const QString &PageNumbers() const { return FPageNumbers; }
    void SetPageNumbers(const QString &Value) { FPageNumbers = Value; }
    int PagesOnSheet() const { return FPagesOnSheet; }
    void SetPagesOnSheet(int Value) { FPagesOnSheet = Value; }
    // The printer's name; the resource text of "prDefault" means the default printer.
    const QString &Printer() const { return FPrinter; }
    void SetPrinter(const QString &Value);
    TqvxPrintMode PrintMode() const { return FPrintMode; }
    void SetPrintMode(TqvxPrintMode Value) { FPrintMode = Value; }
    int PrintOnSheet() const { return FPrintOnSheet; }
    void SetPrintOnSheet(int Value) { FPrintOnSheet = Value; }
    TqvxPrintPages PrintPages() const { return FPrintPages; }
    void SetPrintPages(TqvxPrintPages Value) { FPrintPages = Value; }
    bool Reverse() const { return FReverse; }
    void SetReverse(bool Value) { FReverse = Value; }
    bool ShowDialog() const { return FShowDialog; }
    void SetShowDialog(bool Value) { FShowDialog = Value; }
    bool SwapPageSize() const { return FSwapPageSize; }
    void SetSwapPageSize(bool Value) { FSwapPageSize = Value; }
    const QString &PrnOutFileName() const { return FPrnOutFileName; }
    void SetPrnOutFileName(const QString &Value) { FPrnOutFileName = Value; }
    TqvxDuplexMode Duplex() const { return FDuplex; }
    void SetDuplex(TqvxDuplexMode Value) { FDuplex = Value; }
    int SplicingLine() const { return FSplicingLine; }
    void SetSplicingLine(int Value) { FSplicingLine = Value; }

private:
    int FCopies = 1;
    bool FCollate = true;
    QString FPageNumbers;
    int FPagesOnSheet = 0;
    QString FPrinter;
    TqvxPrintMode FPrintMode = pmDefault;
    int FPrintOnSheet = 0;
    TqvxPrintPages FPrintPages = ppAll;
    bool FReverse = false;
    bool FShowDialog = true;
    bool FSwapPageSize = false;
    QString FPrnOutFileName;
    TqvxDuplexMode FDuplex = dmNone;
    int FSplicingLine = 3;
};

// What the report options need of their report. The report implements it; options made
// without one check passwords and report errors on their own.
class TqvxOptionsReport
{
public:
    virtual ~TqvxOptionsReport();
    // Adds a line to the report's Errors (sorted, no duplicates).
    virtual void AddError(const QString &AText) = 0;
    virtual QStringList ErrorLines() const = 0;
    // Reports the text as the engine options' silent mode says: message box, nothing, or an
    // exception carrying the text.
    virtual void ShowErrorBySilentMode(const QString &AText) = 0;
    // The report's OnSetConnection handler; empty when none is assigned.
    virtual std::function<void(const QString &)> SetConnectionHandler() const = 0;
};

class TqvxReportOptions : public TPersistent
{
public:
    explicit TqvxReportOptions(TqvxOptionsReport *AReport = nullptr);
    ~TqvxReportOptions() override;
    QVX_CLASS_INFO;

    void Assign(const TPersistent *Source) override;
    // Unless Info is set, the descriptive fields too; HiddenPassword is kept.
    void Clear();
    // True for an empty password, one equal to PrevPassword or HiddenPassword, or one the user
    // enters; otherwise "Invalid password" is added to the report's errors and reported.
    bool CheckPassword();

    const QString &Author() const { return FAuthor; }
    void SetAuthor(const QString &Value) { FAuthor = Value; }
    bool Compressed() const { return FCompressed; }
    void SetCompressed(bool Value) { FCompressed = Value; }
    const QString &ConnectionName() const { return FConnectionName; }
    // Stores the name and hands the stored connection strings of that name to the report's
    // OnSetConnection handler.
    void SetConnectionName(const QString &Value);
    TDateTime CreateDate() const { return FCreateDate; }
    void SetCreateDate(TDateTime Value) { FCreateDate = Value; }
    TStrings *Description() const { return FDescription.get(); }
    void SetDescription(TStrings *Value)
    {
        if (Value)
            FDescription->Assign(*Value);
    }
    const QString &InitString() const { return FInitString; }
    void SetInitString(const QString &Value) { FInitString = Value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    TDateTime LastChange() const { return FLastChange; }
    void SetLastChange(TDateTime Value) { FLastChange = Value; }
    const QString &Password() const { return FPassword; }
    void SetPassword(const QString &Value) { FPassword = Value; }
    // The template's picture (a logo or a thumbnail the author chose); empty by default.
    TPicture *Picture() const { return FPicture.get(); }
    void SetPicture(TPicture *Value) { FPicture->Assign(Value); }
    TqvxOptionsReport *Report() const { return FReport; }
    void SetReport(TqvxOptionsReport *Value) { FReport = Value; }
    const QString &VersionBuild() const { return FVersionBuild; }
    void SetVersionBuild(const QString &Value) { FVersionBuild = Value; }
    const QString &VersionMajor() const { return FVersionMajor; }
    void SetVersionMajor(const QString &Value) { FVersionMajor = Value; }
    const QString &VersionMinor() const { return FVersionMinor; }
    void SetVersionMinor(const QString &Value) { FVersionMinor = Value; }
    const QString &VersionRelease() const { return FVersionRelease; }
    void SetVersionRelease(const QString &Value) { FVersionRelease = Value; }
    const QString &PrevPassword() const { return FPrevPassword; }
    void SetPrevPassword(const QString &Value) { FPrevPassword = Value; }
    const QString &HiddenPassword() const { return FHiddenPassword; }
    void SetHiddenPassword(const QString &Value) { FHiddenPassword = Value; }
    bool Info() const { return FInfo; }
    void SetInfo(bool Value) { FInfo = Value; }

    // Asks the user for the password; true with the entered text on OK. Shows the password
    // window modally unless replaced (tests answer here).
    std::function<bool(QString &)> AskPassword;

private:
    QString FAuthor;
    bool FCompressed = false;
    QString FConnectionName;
    TDateTime FCreateDate = 0;
    std::unique_ptr<TStringList> FDescription;
    QString FInitString;
    QString FName;
    TDateTime FLastChange = 0;
    QString FPassword;
    std::unique_ptr<TPicture> FPicture;
    TqvxOptionsReport *FReport = nullptr;
    QString FVersionBuild;
    QString FVersionMajor;
    QString FVersionMinor;
    QString FVersionRelease;
    QString FPrevPassword;
    QString FHiddenPassword;
    bool FInfo = false;
};

// The stored form of a template password, used when no crypter handles the template: every
// UTF-16 code unit 10 lower when written, 10 higher when read. Characters below 20 would land on
// NUL or control characters that do not survive the template; ShiftPasswordDown refuses them
// with EConvertError, and IsStorablePassword tells beforehand.
bool IsStorablePassword(const QString &APassword);
QString ShiftPasswordDown(const QString &APassword);
QString ShiftPasswordUp(const QString &AStored);
