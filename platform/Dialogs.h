/*
 * Declares the dialog components and their option sets. A caller sets the properties, calls
 * Execute and reads the choice from the same object if the result is true. Open and save share one
 * Execute and differ in IsSave. Field initialisers here have counterparts in the Default values
 * published by StaticClassInfo, so the two are changed together.
 */
#pragma once
// The platform's common dialogs as components: what they show and what the user chose are
// published properties; Execute asks the UI service, so a test answers them like any other
// modal dialog.
#include "Components.h"
#include "Graphics.h"
#include "StringList.h"

#include <memory>

// The names are repeated in the same order in QVX_ENUM_TYPE below; a new member goes into both
// lists.
enum TOpenOption {
    ofReadOnly,
    // Reaches the service as OverwritePrompt in the request.
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    // Reaches the service as MultiSelect in the request.
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
QVX_ENUM_TYPE(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
              ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
              ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
              ofEnableIncludeNotify, ofEnableSizing)
using TOpenOptions = TSet<TOpenOption>;
QVX_SET_TYPE(TOpenOptions, TOpenOption)

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
QVX_ENUM_TYPE(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor)
using TColorDialogOptions = TSet<TColorDialogOption>;
QVX_SET_TYPE(TColorDialogOptions, TColorDialogOption)

enum TFontDialogOption {
    fdAnsiOnly,
    fdTrueTypeOnly,
    // The one option a new TFontDialog starts with.
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSel,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly,
    fdApplyButton
};
QVX_ENUM_TYPE(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
              fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize,
              fdScalableOnly, fdApplyButton)
using TFontDialogOptions = TSet<TFontDialogOption>;
QVX_SET_TYPE(TFontDialogOptions, TFontDialogOption)

enum TPrintRange { prAllPages, prSelection, prPageNums };
// Of the three, only prPageNums makes TPrintDialog pass its page numbers to the printer.
QVX_ENUM_TYPE(TPrintRange, prAllPages, prSelection, prPageNums)

class TCommonDialog : public TComponent
{
public:
    explicit TCommonDialog(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    QVX_CLASS_INFO;
    // True when the user confirmed; the choice is then in the dialog's properties.
    virtual bool Execute() = 0;
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

private:
    int FHelpContext = 0;
};

// Owns its file list. After a confirmed Execute, FileName holds the name the service returned and
// Files the whole selection.
class TOpenDialog : public TCommonDialog
{
public:
    explicit TOpenDialog(TComponent *AOwner);
    ~TOpenDialog() override;
    QVX_CLASS_INFO;
    bool Execute() override;

    const QString &DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString &Value) { FDefaultExt = Value; }
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    // Owned by the dialog, and its content is replaced by each confirmed Execute; copy the strings
    // to keep them longer.
    TStrings *Files() const { return FFiles.get(); }
    const QString &Filter() const { return FFilter; }
    void SetFilter(const QString &Value) { FFilter = Value; }
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int Value) { FFilterIndex = Value; }
    const QString &InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString &Value) { FInitialDir = Value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }

protected:
    // Read by Execute to fill the request's Save flag, which is how a derived class turns the same
    // code into a save dialog.
    virtual bool IsSave() const { return false; }

private:
    QString FDefaultExt;
    QString FFileName;
    std::unique_ptr<TStringList> FFiles;
    QString FFilter;
    // Counts from 1, as in Windows file dialogs; a confirmed Execute stores the index the service
    // returns.
    int FFilterIndex = 1;
    QString FInitialDir;
    // Must stay equal to the Default published in StaticClassInfo, which stands for what a new
    // dialog holds.
    TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
    QString FTitle;
};

// Takes its properties and Execute from TOpenDialog, so it starts with the same options;
// ofOverwritePrompt is not among them and has to be set.
class TSaveDialog : public TOpenDialog
{
public:
    explicit TSaveDialog(TComponent *AOwner)
        : TOpenDialog(AOwner)
    {
    }
    QVX_CLASS_INFO;

protected:
    bool IsSave() const override { return true; }
};

// The chosen colour comes back in Color; a cancel leaves the old one.
class TColorDialog : public TCommonDialog
{
public:
    explicit TColorDialog(TComponent *AOwner)
        : TCommonDialog(AOwner)
    {
    }
    QVX_CLASS_INFO;
    bool Execute() override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

private:
    TColor FColor = clBlack;
    TColorDialogOptions FOptions;
};

// Holds one TFont of its own for its whole life; SetFont and Execute change that object and do not
// swap it for another.
class TFontDialog : public TCommonDialog
{
public:
    explicit TFontDialog(TComponent *AOwner);
    ~TFontDialog() override;
    QVX_CLASS_INFO;
    bool Execute() override;
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

private:
    std::unique_ptr<TFont> FFont;
    TFontDialogOptions FOptions{fdEffects};
};

enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
QVX_ENUM_TYPE(TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)
using TPrintDialogOptions = TSet<TPrintDialogOption>;
QVX_SET_TYPE(TPrintDialogOptions, TPrintDialogOption)

// The platform's print dialog: the choice of range and copies. The toolkit's own print dialog
// is another form; this one asks the UI service for printer set-up.
class TPrintDialog : public TCommonDialog
{
public:
    explicit TPrintDialog(TComponent *AOwner)
        : TCommonDialog(AOwner)
    {
    }
    QVX_CLASS_INFO;
    bool Execute() override;
    int Copies() const { return FCopies; }
    // Keeps the count at 1 or more, so 0 and -3 both become 1.
    void SetCopies(int Value) { FCopies = std::max(Value, 1); }
    int FromPage() const { return FFromPage; }
    void SetFromPage(int Value) { FFromPage = Value; }
    int ToPage() const { return FToPage; }
    void SetToPage(int Value) { FToPage = Value; }
    int MinPage() const { return FMinPage; }
    void SetMinPage(int Value) { FMinPage = Value; }
    int MaxPage() const { return FMaxPage; }
    void SetMaxPage(int Value) { FMaxPage = Value; }
    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }

private:
    int FCopies = 1;
    // Execute passes this and FToPage on only when FPrintRange is prPageNums.
    int FFromPage = 0;
    int FToPage = 0;
    int FMinPage = 0;
    int FMaxPage = 0;
    TPrintDialogOptions FOptions;
    TPrintRange FPrintRange = prAllPages;
};

// Publishes nothing beyond the inherited HelpContext; each Execute starts from a fresh QPrinter.
class TPrinterSetupDialog : public TCommonDialog
{
public:
    explicit TPrinterSetupDialog(TComponent *AOwner)
        : TCommonDialog(AOwner)
    {
    }
    QVX_CLASS_INFO;
    bool Execute() override;
};

// The abstract TCommonDialog is registered along with the concrete dialogs; both functions work on
// the same list of classes.
void RegisterDialogsClasses();
void UnRegisterDialogsClasses();
