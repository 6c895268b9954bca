// Template open and save with the DataStruct section: the designer hands both to these handlers.
//
// Open reads and parses everything first and changes nothing until the template has loaded: a
// file that cannot be read changes nothing at all, and a template that fails to load puts the
// previous template and its data sets back. The designer has locked itself before the event, so
// whenever the report may have changed the handler answers True and the designer reloads.
#include "VyDesigner.h"

#include "DBJsonHelper.h"
#include "Exceptions.h"
#include "QtGuard.h"
#include "ReportHelper.h"
#include "SysMessages.h"
#include "UIService.h"
#include "Util.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <mutex>

namespace {

QString Tr(const char *msgid)
{
    return TLanguage::Gettext(QString::fromUtf8(msgid));
}

// The filter of both file dialogs.
QString TemplateFilter()
{
    return Tr("青梧云报表模板") + QStringLiteral("|*.qv3");
}

// The text of whatever is in flight: call inside a catch block only.
QString CurrentErrorText()
{
    try {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The report's data sets of a table list, taken out of the process-wide list or put back in it.
void Unregister(const std::vector<TqvxDataSet *> &DataSets)
{
    if (TqvxGlobalDataSetList *list = GlobalDataSetList()) {
        std::lock_guard<TqvxGlobalDataSetList> guard(*list);
        for (TqvxDataSet *ds : DataSets)
            list->Remove(ds);
    }
}

void Register(const std::vector<TqvxDataSet *> &DataSets)
{
    if (TqvxGlobalDataSetList *list = GlobalDataSetList()) {
        std::lock_guard<TqvxGlobalDataSetList> guard(*list);
        for (TqvxDataSet *ds : DataSets)
            if (list->IndexOf(ds) < 0)
                list->Add(ds);
    }
}

std::vector<TqvxDataSet *> WrappersOf(const TCDSList *List)
{
    std::vector<TqvxDataSet *> result;
    if (List)
        for (int i = 0; i < List->WrapperCount(); ++i)
            result.push_back(List->Wrappers(i));
    return result;
}

// The template the report holds, read back into it: a failed open leaves the report as it was.
class TVyReportSnapshot
{
public:
    explicit TVyReportSnapshot(TqvxReport &Report)
        : FReport(Report), FFileName(Report.FileName()), FModified(Report.Modified()), FLoadErrors(Report.LoadErrors())
    {
        FBuffer.open(QIODevice::ReadWrite);
        Report.SaveToStream(&FBuffer, true, false);
    }

    void Restore()
    {
        FBuffer.seek(0);
        FReport.SetReloading(true);
        try {
            FReport.LoadFromStream(&FBuffer);
        } catch (...) {
            FReport.SetReloading(false);
            throw;
        }
        FReport.SetReloading(false);
        FReport.SetFileName(FFileName);
        FReport.SetModified(FModified);
        FReport.SetLoadErrors(FLoadErrors);
    }

private:
    TqvxReport &FReport;
    QBuffer FBuffer;
    QString FFileName;
    bool FModified;
    QStringList FLoadErrors;
};

// What the author answers before a template that loaded with errors is saved over its file.
enum class TDropAnswer
{
    Save,
    SaveAs,
    Cancel,
};

// What the load of the template could not read is not in the report, and saving the report over
// its file takes it out of the file for good: the author is told what the load reported, and
// saves all the same, saves under another name, or does not save.
TDropAnswer AskBeforeDropping(QWidget *Parent, const TqvxReport &Report)
{
    enum { SaveResult = 1, SaveAsResult = 2 };
    QDialog form(Parent);
    form.setObjectName(QStringLiteral("DropOnSaveForm"));
    form.setWindowTitle(qvxResourceText(QStringLiteral("mbConfirm")));
    auto *text = new QLabel(Tr("打开“%1”时下列内容未能读取，保存到这个文件会把它们从文件中删除：")
                                    .arg(QFileInfo(Report.FileName()).fileName())
                                + QLatin1Char('\n') + LocalizeSysMessage(Report.LoadErrors().join(QLatin1Char('\n'))),
                            &form);
    text->setObjectName(QStringLiteral("TextL"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto button = [&form](const char *Name, const QString &Caption, int Result) {
        auto *b = new QPushButton(Caption, &form);
        b->setObjectName(QLatin1String(Name));
        QObject::connect(b, &QPushButton::clicked, &form,
                         Guarded("AskBeforeDropping", [&form, Result] { form.done(Result); }));
        return b;
    };
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button("SaveB", Tr("仍然保存"), SaveResult));
    row->addWidget(button("SaveAsB", Tr("另存为..."), SaveAsResult));
    QPushButton *cancel = button("CancelB", GlobalResources().ResourceByNumber(2), QDialog::Rejected);
    cancel->setDefault(true);
    row->addWidget(cancel);
    auto *box = new QVBoxLayout(&form);
    box->addWidget(text);
    box->addLayout(row);
    switch (UIService().ExecuteForm(form)) {
    case SaveResult: return TDropAnswer::Save;
    case SaveAsResult: return TDropAnswer::SaveAs;
    default: return TDropAnswer::Cancel;
    }
}

// A report that runs (the preview tab being built, the designer's preview window open) stands on
// its objects, and its run reads the template back when it ends: no other template may take its
// place meanwhile. The user is told in the interface's language; nothing changes.
bool RefusedWhileRunning(const TqvxReport &Report)
{
    if (!Report.Preparing() && !(Report.Engine() && Report.Engine()->Running) && !Report.PreviewForm())
        return false;
    ErrorMessageBox(qvxResourceText(QStringLiteral("dsReportRunning")));
    return true;
}

} // namespace

bool TFormDesigner::ConfirmBeforeOpen(TqvxReport *Report)
{
    // The designer asks its own save question before it calls the open handler; only a report
    // without a designer is asked here.
    if (Report->Designer() || !Report->Modified())
        return true;
    const QString title = Report->FileName().isEmpty() ? QStringLiteral("Untitled.qv3") : QFileInfo(Report->FileName()).fileName();
    const int answer = ConfirmMessageBox(qvxResourceText(QStringLiteral("dsSaveChangesTo")) + QLatin1Char(' ') + title
                                             + QLatin1Char('?'),
                                         MB_YESNOCANCEL);
    if (answer == IDCANCEL)
        return false;
    if (answer != IDYES)
        return true;
    return qvxDesigner1SaveReport(Report, false);
}

QString TFormDesigner::DialogFolder(const TqvxReport *Report) const
{
    if (Report && !Report->FileName().isEmpty()) {
        const QString folder = QFileInfo(Report->FileName()).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!FLastDialogFolder.isEmpty() && QFileInfo(FLastDialogFolder).isDir())
        return FLastDialogFolder;
    return QDir::currentPath();
}

bool TFormDesigner::qvxDesigner1LoadReport(TqvxReport *Report)
{
    if (!Report || RefusedWhileRunning(*Report))
        return false;
    TFileDialogRequest request;
    request.Title = Tr("打开打印模板");
    request.Filter = TemplateFilter();
    request.InitialDir = DialogFolder(Report);
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return false;
    const QString fileName = QFileInfo(request.FileName).absoluteFilePath();
    FLastDialogFolder = QFileInfo(fileName).absolutePath();
    if (!ConfirmBeforeOpen(Report))
        return false;
    return OpenTemplateFile(Report, fileName);
}

bool TFormDesigner::OpenTemplateFile(TqvxReport *Report, const QString &fileName)
{
    if (RefusedWhileRunning(*Report))
        return false;
    // Read and parse before anything changes.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorMessageBox(Tr("无法打开模板文件“%1”：%2").arg(fileName, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // A file that is no template says so before anything else is said or changed: the template
    // that is open stays, under its own name.
    const TReportHelper::TTemplateFileCheck check = TReportHelper::CheckTemplateFile(bytes);
    if (!check.IsTemplate) {
        ErrorMessageBox(check.Line > 0 ? Tr("“%1”不是打印模板：第 %2 行第 %3 列：%4")
                                             .arg(fileName)
                                             .arg(check.Line)
                                             .arg(check.Column)
                                             .arg(check.Reason)
                                       : Tr("“%1”不是打印模板：%2").arg(fileName, check.Reason));
        return false;
    }
    const QString text = QString::fromUtf8(bytes);
    const QString dataStruct = TReportHelper::ParseDataStructFromTempl(text);
    const QString rawSection = dataStruct.isEmpty() ? TReportHelper::RawDataStructSection(text) : QString();
    QStringList importErrors;
    std::unique_ptr<TCDSList> tables;
    if (!dataStruct.isEmpty())
        tables = TTableJSon::MultiCDSFromJson(dataStruct, QString(), QString(), &importErrors);
    else if (Report->DataSets()->Count() == 0)
        UIService().MessageDlg(Tr("模板中没有数据结构，请输入数据结构后才能修改模板。"), mtInformation, mbOKOnly);

    // The designer normally lets go of the report's objects before it asks for a template; one
    // that has not (a caller of its own) must not keep rows on objects the load frees.
    if (TqvxCustomDesigner *designer = Report->Designer())
        designer->Lock();
    TVyReportSnapshot previous(*Report);
    // The template's names must find the data sets built now, not those of an earlier open, which
    // the process-wide list would offer first: those leave the list for the load.
    const std::vector<TqvxDataSet *> earlier = tables ? WrappersOf(FCDSList.get()) : std::vector<TqvxDataSet *>();
    Unregister(earlier);
    if (tables)
        TReportHelper::SetDatasetForReport(*tables, Report);

    QString failure;
    bool loaded = false;
    try {
        loaded = Report->LoadFromFile(fileName, false) && !TReportHelper::TemplateNotRead(*Report);
    } catch (...) {
        failure = CurrentErrorText();
    }
    if (!loaded) {
        // The report already showed what it collected while reading; anything else is said here.
        if (failure.isEmpty() && Report->Errors().isEmpty())
            failure = Tr("模板中没有可以载入的内容。");
        tables.reset();
        Register(earlier);
        try {
            previous.Restore();
        } catch (...) {
            failure += QLatin1Char('\n') + CurrentErrorText();
        }
        if (!failure.isEmpty())
            ErrorMessageBox(Tr("模板“%1”无法载入：%2").arg(fileName, failure));
        return true;
    }

    FDataStruct = dataStruct;
    FRawDataStruct = rawSection;
    if (tables) {
        RetireDataSets(std::move(FCDSList));
        FCDSList = std::move(tables);
    }
    if (!importErrors.isEmpty())
        UIService().MessageDlg(Tr("数据结构中有无法导入的数据：") + QLatin1Char('\n') + importErrors.join(QLatin1Char('\n')),
                               mtWarning, mbOKOnly);
    PreviewReport(false);
    RefreshTitle();
    // The designer's new-item dialog opens a template this way and then takes its name away (a
    // copy is a new report): the title follows once the command is done.
    QTimer::singleShot(0, this, Guarded("TFormDesigner::RefreshTitle", [this] { RefreshTitle(); }));
    return true;
}

void TFormDesigner::RetireDataSets(std::unique_ptr<TCDSList> Old)
{
    if (!Old)
        return;
    FRetired.push_back(std::move(Old));
    // The designer still shows them until it has reloaded from the report, which it does once
    // this handler has returned.
    QTimer::singleShot(0, this, [this] { FreeRetiredDataSets(); });
}

void TFormDesigner::FreeRetiredDataSets()
{
    FRetired.clear();
}

bool TFormDesigner::qvxDesigner1SaveReport(TqvxReport *Report, bool SaveAs)
{
    if (!Report)
        return false;
    QString target = Report->FileName();
    // A template that loaded with errors is written over its own file only when the author
    // says so; another file loses nothing.
    if (!SaveAs && !target.isEmpty() && !Report->LoadErrors().isEmpty()) {
        switch (AskBeforeDropping(this, *Report)) {
        case TDropAnswer::Cancel: return false;
        case TDropAnswer::SaveAs: SaveAs = true; break;
        case TDropAnswer::Save: break;
        }
    }
    // A report that was never named is saved under a name the user chose, never silently over
    // a file of the current folder.
    if (SaveAs || target.isEmpty()) {
        TFileDialogRequest request;
        request.Save = true;
        request.Title = Tr("保存打印模板");
        request.Filter = TemplateFilter();
        request.FilterIndex = 1;
        request.DefaultExt = QStringLiteral("qv3");
        request.InitialDir = DialogFolder(Report);
        request.FileName = target.isEmpty() ? QString() : QFileInfo(target).fileName();
        // The question comes from here, so that every dialog service asks it the same way.
        request.OverwritePrompt = false;
        if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
            return false;
        target = QFileInfo(request.FileName).absoluteFilePath();
        FLastDialogFolder = QFileInfo(target).absolutePath();
        if (QFileInfo(target).suffix().isEmpty())
            target += QStringLiteral(".qv3");
        if (QFileInfo::exists(target)
            && UIService().MessageDlg(Tr("文件“%1”已存在，要替换它吗？").arg(target), mtConfirmation, mbYesNo) != mrYes)
            return false;
    }
    // A parent template named relative to the old file's folder is named so that the new file
    // finds it too: a copy in another folder would lose everything it inherits.
    Report->KeepParentReportFor(target);
    if (!WriteTemplateFile(Report, target)) {
        Report->KeepParentReportFor(Report->FileName(), target);
        return false;
    }
    // The file holds the report as it is now: nothing more to lose by saving it again.
    Report->SetLoadErrors({});
    Report->SetFileName(target);
    // The window names the file now being edited, also after Save As.
    RefreshTitle();
    return true;
}

void TFormDesigner::RefreshTitle()
{
    const TqvxReport *report = VyReport();
    const QString fileName = report ? report->FileName() : QString();
    const QString title = Tr("青梧云报表设计器");
    setWindowTitle(fileName.isEmpty() ? title : title + QLatin1Char('-') + fileName);
}

bool TFormDesigner::WriteTemplateFile(TqvxReport *Report, const QString &FileName)
{
    try {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        Report->SaveToStream(&stream, true, false, false);
        const QString section = FDataStruct.isEmpty() && !FRawDataStruct.isEmpty()
                                    ? FRawDataStruct
                                    : TReportHelper::DataStructSection(FDataStruct);
        stream.write(section.toUtf8());
        // Written beside the old file and renamed over it: a failed save leaves the old one.
        QSaveFile file(FileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(stream.data()) != stream.size() || !file.commit())
            throw EWriteError(file.errorString());
        RemoveStaleSaveTemporaries(FileName);
    } catch (...) {
        ErrorMessageBox(Tr("无法保存模板文件“%1”：%2").arg(FileName, CurrentErrorText()));
        return false;
    }
    return true;
}
