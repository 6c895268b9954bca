// Opening and saving templates in the designer window, through its own dialogs or the host's
// events, the recent files, the new report and the caption.
#include "window/qvxDesgn.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "StringList.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "inspector/qvxInsp.h"
#include "qvxRes.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include "code/qvxSynMemo.h"

namespace {

// Menu actions made by UpdateRecentMenu carry this number in their "Tag" property. The next
// rebuild finds them by it, so another action in the File menu that used the same value would be
// removed along with them.
constexpr int RecentFileTag = 100;
// AddRecentFile drops names from the front of the list once it is longer than this, so a ninth
// name pushes out the oldest one.
constexpr int MaxRecentFiles = 8;

// The engine options' silent mode off while a template is opened, so that its problems are
// shown; restored on every way out.
class TLoudScope
{
public:
    // The old mode is read in the initialiser, before the body changes it. The report is
    // dereferenced at once, so it must not be null, and it has to outlive the scope because the
    // destructor uses it again.
    explicit TLoudScope(TqvxReport *Report) : FReport(Report), FOld(Report->EngineOptions()->NewSilentMode())
    {
        FReport->EngineOptions()->SetSilentMode(false);
    }
    ~TLoudScope() { FReport->EngineOptions()->SetNewSilentMode(FOld); }
    // A copy would restore the mode a second time, possibly in the middle of another load, so
    // copying is ruled out.
    TLoudScope(const TLoudScope &) = delete;
    TLoudScope &operator=(const TLoudScope &) = delete;

private:
    TqvxReport *FReport;
    TqvxSilentMode FOld;
};

} // namespace

// The answer is the raw dialog result. ConfirmBeforeLoad and NewReportCmdExecute tell mrYes, mrNo
// and mrCancel apart themselves; nothing is saved here. A template without a file name is asked
// about as "Untitled." plus FTemplateExt, which therefore holds the extension without its dot.
int TqvxDesignerForm::SaveQuestion()
{
    QString text;
    if (IsPreviewDesigner())
        text = GlobalResources().Get(QStringLiteral("dsSavePreviewChanges"));
    else {
        const QString fileName = Report()->FileName();
        const QString title =
            fileName.isEmpty() ? QStringLiteral("Untitled.") + FTemplateExt : QFileInfo(fileName).fileName();
        text = GlobalResources().Get(QStringLiteral("dsSaveChangesTo")) + QLatin1Char(' ') + title + QLatin1Char('?');
    }
    TMessageRequest request;
    request.Caption = GlobalResources().Get(QStringLiteral("mbConfirm"));
    request.Text = text;
    request.Type = mtConfirmation;
    request.Buttons = mbYesNoCancel;
    return UIService().ShowMessage(request);
}

// True means that the caller must stop, and the message has already been shown. LoadFile and
// NewReportCmdExecute ask this before they touch the report or put the save question.
bool TqvxDesignerForm::RefuseWhileReportRuns()
{
    TqvxReport *report = Report();
    // Three separate signs of a run are combined, and one is enough. The engine may be absent, so
    // its pointer is tested before its flag is read.
    const bool running =
        ReportRunning() || report->Preparing() || (report->Engine() && report->Engine()->Running);
    if (!running)
        return false;
    // The run stands on the report's objects and its window shows them: opening, creating or
    // reading back a template now would free them under it and leave the window naming one
    // template while it holds another. Nothing changes; the author is told why.
    TMessageRequest request;
    request.Caption = GlobalResources().Get(QStringLiteral("mbError"));
    request.Text = GlobalResources().Get(QStringLiteral("dsReportRunning"));
    request.Type = mtError;
    UIService().ShowMessage(request);
    return true;
}

// True means that the current edits may be replaced: there were none, they were saved, or the user
// answered no. Cancel and an unexpected answer both fall to the default branch and keep the
// template. UseOnLoadEvent is passed on as SaveFile's UseOnSaveEvent, so a load that goes through
// the host also saves through it.
bool TqvxDesignerForm::ConfirmBeforeLoad(bool UseOnLoadEvent)
{
    if (!Modified())
        return true;
    switch (SaveQuestion()) {
    case mrYes:
        // A save that failed or was cancelled keeps the edits, so nothing may replace them.
        return SaveFile(false, UseOnLoadEvent);
    case mrNo:
        return true;
    default:
        return false;
    }
}

// The data page is created first and the report page second. SetReportDefaults relies on that
// order when it takes Pages(1) as the page to receive margins and paper. The names are fixed, so
// callers clear the report beforehand.
TqvxReportPage *TqvxDesignerForm::AddDefaultPages()
{
    TqvxReport *report = Report();
    auto *data = NewComponent<TqvxDataPage>(report);
    data->SetParent(report);
    data->SetName(QStringLiteral("Data"));
    TqvxReportPage *page =
        report->DotMatrixReport() ? NewComponent<TqvxDMPPage>(report) : NewComponent<TqvxReportPage>(report);
    page->SetParent(report);
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    return page;
}

void TqvxDesignerForm::ClearEmptyReport()
{
    Report()->Clear();
    AddDefaultPages();
}

// There are three ways in. A given name is loaded directly or through OnLoadRecentReport; without
// a name the host's OnLoadReport takes over if it is set; otherwise the designer's own file dialog
// is shown. Each one passes ConfirmBeforeLoad before the report is changed.
void TqvxDesignerForm::LoadFile(const QString &FileName, bool UseOnLoadEvent)
{
    if (RefuseWhileReportRuns())
        return;
    TqvxReport *report = Report();
    TLoudScope loud(report);
    TqvxDesigner *settings = DesignerComponent();
    if (!FileName.isEmpty()) {
        if (!ConfirmBeforeLoad(UseOnLoadEvent))
            return;
        GuardedReload(
            [&] {
                if (UseOnLoadEvent && settings && settings->OnLoadRecentReport) {
                    settings->OnLoadRecentReport(report, FileName);
                    // This leaves only the closure, not LoadFile. After the host's event the
                    // second closure, which reloads the window, is still in GuardedReload's hands.
                    return;
                }
                bool loaded = false;
                try {
                    loaded = report->LoadFromFile(FileName, false);
                } catch (...) {
                    // The half-read template goes; the author learns why.
                    ClearEmptyReport();
                    throw;
                }
                if (!loaded)
                    ShowError(GlobalResources().Get(QStringLiteral("dsCantLoad")));
            },
            [this] { ReloadReport(); });
        return;
    }
    if (UseOnLoadEvent && settings && settings->OnLoadReport) {
        // The host shows its own dialog; the edits in hand are offered for saving first.
        if (!ConfirmBeforeLoad(true))
            return;
        // It starts as true, so an event that throws before returning a value leaves the
        // ReloadReport path selected. Only an explicit false from the host chooses the lighter
        // ReloadPages.
        bool loaded = true;
        GuardedReload([&] { loaded = settings->OnLoadReport(report); },
                      [&] {
                          if (loaded)
                              ReloadReport();
                          else
                              ReloadPages(-2);
                      });
        return;
    }
    TFileDialogRequest request;
    request.Filter = GlobalResources().ResourceByNumber(2471);
    request.DefaultExt = FTemplateExt;
    if (settings)
        request.InitialDir = settings->OpenDir;
    // The file is chosen before the save question is put, so a user who closes the dialog is not
    // asked about edits that were never at risk.
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return;
    if (!ConfirmBeforeLoad(UseOnLoadEvent))
        return;
    GuardedReload(
        [&] {
            bool loaded = false;
            try {
                loaded = report->LoadFromFile(request.FileName, false);
            } catch (...) {
                ClearEmptyReport();
                throw;
            }
            if (!loaded) {
                ShowError(GlobalResources().Get(QStringLiteral("dsCantLoad")));
                ClearEmptyReport();
            }
        },
        [this] { ReloadReport(); });
}

// The code window's text and the change time go into the report first, so a host that saves
// through OnSaveReport gets them as well. The result is false when the host declines or the dialog
// is cancelled, and ConfirmBeforeLoad then blocks the load.
bool TqvxDesignerForm::SaveFile(bool SaveAs, bool UseOnSaveEvent)
{
    TqvxReport *report = Report();
    QStringList script = Code();
    for (QString &line : script)
        line = TrimRight(line);
    report->SetScriptText(script);
    report->ReportOptions()->SetLastChange(Now());
    TqvxDesigner *settings = DesignerComponent();
    if (UseOnSaveEvent && settings && settings->OnSaveReport) {
        const bool saved = settings->OnSaveReport(report, SaveAs);
        if (saved) {
            AddRecentFile(report->FileName());
            RefreshCaption();
            SetModified(false);
        }
        return saved;
    }
    bool result = true;
    if (SaveAs || report->FileName().isEmpty()) {
        TFileDialogRequest request;
        request.Save = true;
        request.DefaultExt = FTemplateExt;
        request.Filter = GlobalResources().Get(QStringLiteral("dsRepFilter"));
        const bool compressor = bool(CompressorClass());
        if (compressor)
            request.Filter += QLatin1Char('|') + GlobalResources().Get(QStringLiteral("dsComprRepFilter"));
        // The compressed filter is appended after the plain one, hence index 2, and is preselected
        // only when a compressor class exists and the report is already compressed.
        request.FilterIndex = compressor && report->ReportOptions()->Compressed() ? 2 : 1;
        request.FileName = report->FileName();
        if (settings)
            request.InitialDir = settings->SaveDir;
        result = UIService().ExecuteFileDialog(request) && !request.FileName.isEmpty();
        if (result) {
            // The chosen filter decides the compression, and it has to be set before SaveToFile
            // writes the report.
            report->ReportOptions()->SetCompressed(request.FilterIndex == 2);
            report->SetFileName(request.FileName);
            report->SaveToFile(request.FileName);
        }
    } else
        report->SaveToFile(report->FileName());
    AddRecentFile(report->FileName());
    RefreshCaption();
    if (result) {
        // The file holds the report as it is now: what the load could not read is gone from it.
        report->SetLoadErrors({});
        SetModified(false);
    }
    return result;
}

void TqvxDesignerForm::OpenCmdExecute(bool FromAction)
{
    // CheckOp answers true when the operation may go ahead, although its argument is named after
    // the ban.
    if (CheckOp(drDontLoadReport))
        LoadFile(QString(), FromAction);
}

void TqvxDesignerForm::SaveCmdExecute(bool FromAction)
{
    // This comes before SaveFile, so whatever the inspector still changes in the report while
    // deactivating is part of what gets written.
    FInspector->FormDeactivate();
    if (CheckOp(drDontSaveReport))
        SaveFile(false, FromAction);
}

void TqvxDesignerForm::SaveAsCmdExecute(bool FromAction)
{
    FInspector->FormDeactivate();
    if (CheckOp(drDontSaveReport))
        SaveFile(true, FromAction);
}

void TqvxDesignerForm::NewReportCmdExecute()
{
    if (!CheckOp(drDontCreateReport) || RefuseWhileReportRuns())
        return;
    if (Modified()) {
        const int answer = SaveQuestion();
        if (answer == mrCancel)
            return;
        // A failed save stops the new report: the edits are still the only copy.
        if (answer == mrYes && CheckOp(drDontSaveReport) && !SaveFile(false, true))
            return;
    }
    // Band height in the workspace's own units, chosen by the designer's current measure. For
    // centimetres it is 6 * 3.77953 = 22.67718. The first value stands if FUnits matches none of
    // the cases.
    Extended h = 20;
    switch (FUnits) {
    case duCM: h = 6 * 3.77953L; break;
    case duInches: h = 28.8L; break;
    case duPixels: h = 20; break;
    case duChars: h = 17; break;
    }
    const Extended b = FWorkspace->BandHeader();
    FWorkspace->SetInsertion(nullptr, 0, 0, 0);
    TqvxReport *report = Report();
    Lock();
    report->Clear();
    report->SetFileName(QString());
    TqvxReportPage *page = AddDefaultPages();
    SetReportDefaults();
    auto addBand = [&](TqvxBand *band, const char *name, Extended top) {
        band->SetParent(page);
        band->SetName(QString::fromLatin1(name));
        band->SetTop(top);
        band->SetHeight(h);
        return band;
    };
    // Each band starts one header plus one band height below the end of the one before. With b =
    // 16 and h = 20 the tops are 16, 72 and 128: the title ends at 36, and 36 + 16 + 20 = 72.
    addBand(NewComponent<TqvxReportTitle>(report), "ReportTitle1", b);
    addBand(NewComponent<TqvxMasterData>(report), "MasterData1", 2 * b + 2 * h);
    TqvxBand *footer = addBand(NewComponent<TqvxPageFooter>(report), "PageFooter1", 3 * b + 4 * h);
    auto *memo = NewComponent<TqvxMemoView>(report);
    memo->SetParent(footer);
    memo->SetName(QStringLiteral("Memo1"));
    // The memo is 20 paper units wide (20 * 3.77953 = 75.5906), so its right edge meets the right
    // margin. For paper 210 wide with margins of 10, left is 170 * 3.77953 = 642.52 and the right
    // edge is 718.11, which is 190 units.
    memo->SetLeft((page->PaperWidth() - page->LeftMargin() - page->RightMargin() - 20) * 3.77953L);
    memo->SetTop(0);
    memo->SetWidth(75.5906L);
    memo->SetHeight(18.89765L);
    memo->SetHAlign(haRight);
    memo->SetText(QStringLiteral("[Page#]"));
    ReloadPages(-2);
    RefreshCaption();
    SetModified(false);
}

void TqvxDesignerForm::SetReportDefaults()
{
    TqvxReport *report = Report();
    TqvxDesigner *settings = DesignerComponent();
    report->SetScriptLanguage(settings ? settings->DefaultScriptLanguage : QStringLiteral("RuvereRuvizu"));
    ApplyScriptLanguage();
    // Page 0 is the data page made by AddDefaultPages, so the defaults go to page 1, and only if
    // it is a report page.
    if (report->PagesCount() > 1)
        if (auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(1))) {
            if (settings) {
                page->SetLeftMargin(settings->DefaultLeftMargin);
                page->SetBottomMargin(settings->DefaultBottomMargin);
                page->SetRightMargin(settings->DefaultRightMargin);
                page->SetTopMargin(settings->DefaultTopMargin);
                page->SetPaperSize(settings->DefaultPaperSize);
                page->SetOrientation(settings->DefaultOrientation);
            } else
                page->SetDefaults();
        }
    FCodeWindow->SetLines(report->ScriptText());
}

void TqvxDesignerForm::AddRecentFile(const QString &FileName)
{
    if (!FileName.isEmpty()) {
        // A name already listed is taken out and appended again, so reopening a file moves it to
        // the newest place instead of listing it twice.
        FRecentFiles.removeAll(FileName);
        FRecentFiles.append(FileName);
        while (FRecentFiles.size() > MaxRecentFiles)
            FRecentFiles.removeFirst();
    }
    UpdateRecentMenu();
}

void TqvxDesignerForm::UpdateRecentMenu()
{
    FSepMI11->setVisible(!FRecentFiles.isEmpty());
    for (QAction *a : FFileMenu->actions())
        if (a->property("Tag").toInt() == RecentFileTag) {
            FFileMenu->removeAction(a);
            // Deletion waits for the event loop, because the action may be the very one whose
            // triggered signal led to this rebuild.
            a->deleteLater();
        }
    if (!CheckOp(drDontShowRecentFiles))
        return;
    // The list runs from oldest to newest. Walking it backwards and inserting each item before
    // FSepMI4 puts the newest file on top.
    for (qsizetype i = FRecentFiles.size() - 1; i >= 0; --i) {
        auto *item = new QAction(FRecentFiles.at(i), FFileMenu);
        item->setProperty("Tag", RecentFileTag);
        // The closure keeps its own copy of the name, since the list may have shifted by the time
        // the item is clicked.
        const QString name = FRecentFiles.at(i);
        QObject::connect(item, &QAction::triggered, this, [this, name] {
            GuardedCall("recent file", [&] {
                if (CheckOp(drDontLoadReport))
                    LoadFile(name, true);
            });
        });
        FFileMenu->insertAction(FSepMI4, item);
    }
}

void TqvxDesignerForm::RefreshCaption()
{
    const QString fileName = Report()->FileName();
    setWindowTitle(QStringLiteral("Quorvi - ") +
                   (fileName.isEmpty() ? QStringLiteral("Untitled.") + FTemplateExt : QFileInfo(fileName).fileName()));
}

void TqvxDesignerForm::GetTemplateList(TStrings *List) const
{
    List->Clear();
    // The host's event replaces the folder search altogether; it receives a list that has just
    // been emptied.
    if (TqvxDesigner *settings = DesignerComponent(); settings && settings->OnGetTemplateList) {
        settings->OnGetTemplateList(List);
        return;
    }
    QString folder = TemplatePath.trimmed();
    // A folder of one letter is a folder here, not a drive.
    if (folder.isEmpty() || folder == QStringLiteral("."))
        folder = Report()->GetApplicationFolder();
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.") + FTemplateExt}, QDir::Files, QDir::NoSort))
        List->Add(info.absoluteFilePath());
}
