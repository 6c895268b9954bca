#pragma once
// TqvxDesigner, the settings component a host puts on one of its forms to configure the report
// designer: defaults of new reports, folders, toolbar look, the operations the author may not
// perform, and the events through which the host takes over opening and saving. It holds no
// designer window; the last one created is the process-wide DesignerComponent that every
// designer window reads, and without one the designer runs on built-in defaults with nothing
// forbidden. TSampleFormat is the formatting sample that new text objects receive.
#include "Components.h"
#include "Graphics.h"
#include "PrinterBackend.h"
#include "TObject.h"

#include <QString>

#include <functional>
#include <memory>

class TClassInfo;
class TStrings;
class TqvxComponent;
class TqvxReport;

enum TqvxDesignerRestriction {
    drDontInsertObject,
    drDontDeletePage,
    drDontCreatePage,
    drDontChangePageOptions,
    drDontCreateReport,
    drDontLoadReport,
    drDontSaveReport,
    drDontPreviewReport,
    drDontEditVariables,
    drDontChangeReportOptions,
    drDontEditReportData,
    drDontShowRecentFiles,
    drDontEditReportScript,
    drDontEditInternalDatasets
};
QVX_ENUM_TYPE(TqvxDesignerRestriction, drDontInsertObject, drDontDeletePage, drDontCreatePage,
    drDontChangePageOptions, drDontCreateReport, drDontLoadReport, drDontSaveReport, drDontPreviewReport,
    drDontEditVariables, drDontChangeReportOptions, drDontEditReportData, drDontShowRecentFiles,
    drDontEditReportScript, drDontEditInternalDatasets)
// Bit n for the restriction of ordinal n; 16 bits as stored.
using TqvxDesignerRestrictions = TSet<TqvxDesignerRestriction>;
QVX_SET_TYPE(TqvxDesignerRestrictions, TqvxDesignerRestriction)

using TqvxLoadReportEvent = std::function<bool(TqvxReport *Report)>;
using TqvxLoadRecentReportEvent = std::function<bool(TqvxReport *Report, const QString &FileName)>;
using TqvxSaveReportEvent = std::function<bool(TqvxReport *Report, bool SaveAs)>;
using TqvxGetTemplateListEvent = std::function<void(TStrings *List)>;

class TqvxDesigner : public TComponent
{
public:
    // The defaults below; the new component becomes DesignerComponent.
    explicit TqvxDesigner(TComponent *AOwner = nullptr);
    // DesignerComponent becomes nil, whichever component it held.
    ~TqvxDesigner() override;

    QVX_CLASS_INFO;

    TFont *DefaultFont() const { return FDefaultFont.get(); }
    // Copies the given font's attributes.
    void SetDefaultFont(TFont *Value);

    bool CloseQuery = true;
    QString DefaultScriptLanguage = QStringLiteral("RuvereRuvizu");
    Extended DefaultLeftMargin = 10;
    Extended DefaultRightMargin = 10;
    Extended DefaultTopMargin = 10;
    Extended DefaultBottomMargin = 10;
    int DefaultPaperSize = 9; // A4
    TPrinterOrientation DefaultOrientation = poPortrait;
    bool Gradient = false;
    TColor GradientEnd = 0xB6D6DA;
    TColor GradientStart;
    QString OpenDir;
    QString SaveDir;
    QString TemplatesExt = QStringLiteral("qv3");
    QString TemplateDir;
    bool Standalone = false;
    TqvxDesignerRestrictions Restrictions;
    bool RTLLanguage = false;
    bool MemoParentFont = false;

    TqvxLoadReportEvent OnLoadReport;
    TqvxLoadRecentReportEvent OnLoadRecentReport;
    TqvxSaveReportEvent OnSaveReport;
    TNotifyEvent OnShow;
    TNotifyEvent OnInsertObject;
    TNotifyEvent OnShowStartupScreen;
    TqvxGetTemplateListEvent OnGetTemplateList;

private:
    std::unique_ptr<TFont> FDefaultFont;
};

// The last settings component created, or nil.
TqvxDesigner *DesignerComponent();
// Makes Value the global component again (the designer of a prepared page puts back the one its
// temporary component replaced).
void SetDesignerComponent(TqvxDesigner *Value);
// Whether an operation is allowed: always without a settings component.
bool CheckOp(TqvxDesignerRestriction Op);
// The template extension the designer uses: a leading dot is dropped, but a single character
// is kept as it is.
QString TemplatesExtension(const QString &TemplatesExt);

// The formatting sample: a hidden text object whose fill, font, frame, alignment, reading order
// and parent-font flag new text objects take. Text objects are reached through their published
// properties, so the sample works with whatever text-object class is registered.
class TSampleFormat
{
public:
    // MemoClass: the class of the hidden text object; nil takes the registered "TqvxMemoView".
    explicit TSampleFormat(const TClassInfo *MemoClass = nullptr);
    ~TSampleFormat();
    TSampleFormat(const TSampleFormat &) = delete;
    TSampleFormat &operator=(const TSampleFormat &) = delete;

    // Makes the hidden text object again, with the settings component's font, reading order and
    // parent-font flag when there is one.
    void CreateMemo();
    TqvxComponent *Memo() const { return FMemo.get(); }
    // From the sample onto Memo: fill type and fill, font (not for dot-matrix text), frame,
    // HAlign, VAlign, RTLReading, ParentFont.
    void ApplySample(TqvxComponent *Memo) const;
    // The same items from Memo into the sample.
    void SetAsSample(TqvxComponent *Memo);

private:
    const TClassInfo *FMemoClass;
    std::unique_ptr<TqvxComponent> FMemo;
};

// Start-up of the unit: the settings component's class for form streaming.
void qvxDesgnSettingsStartup();
void qvxDesgnSettingsShutdown();
