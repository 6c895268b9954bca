// The report side of the template helpers: the DataStruct's tables bound to the report as data
// sets, data bands bound by name, blank reports, and templates loaded from the template folder
// or from base64 text.
#include "ReportHelper.h"

#include "Components.h"
#include "CryptUtil.h"
#include "DBJsonHelper.h"
#include "Util.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"
#include "qvxUtils.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

#include <exception>
#include <utility>

namespace {

std::unique_ptr<TqvxReport> NewReport()
{
    return std::unique_ptr<TqvxReport>(RunAfterConstruction(new TqvxReport(nullptr)));
}

void EnsureReport(std::unique_ptr<TqvxReport> &_rpt)
{
    if (!_rpt)
        _rpt = NewReport();
}

// Loads a template into the report (made when there is none, cleared first); false when nothing
// could be read. Errors raised by the reader (a file that cannot be opened, a failure the report
// passes on) count as not read.
template <typename TLoad>
bool LoadIntoReport(std::unique_ptr<TqvxReport> &_rpt, TLoad &&Load)
{
    EnsureReport(_rpt);
    TqvxReport &report = *_rpt;
    report.Clear();
    try {
        Load(report);
    } catch (const std::exception &) {
        return false;
    }
    return !TReportHelper::TemplateNotRead(report);
}

// No template to load: a blank report to design in, else "missing".
int NothingToLoad(bool Design, std::unique_ptr<TqvxReport> &_rpt)
{
    return Design ? TReportHelper::CreateBlankReport(_rpt) : int(jrTemplateMissing);
}

} // namespace

bool TReportHelper::TemplateNotRead(const TqvxReport &Report)
{
    // XML it cannot parse leaves StreamLoaded false; data it could neither unpack nor decrypt
    // stops before the stream is read, which only the error text tells.
    if (!Report.StreamLoaded())
        return true;
    const QStringList &errors = Report.Errors();
    return errors.contains(qvxResourceText(QStringLiteral("clDecompressError")))
           || errors.contains(qvxResourceText(QStringLiteral("clDecryptError")));
}

TReportHelper::TTemplateFileCheck TReportHelper::CheckTemplateFile(const QByteArray &Bytes)
{
    TTemplateFileCheck result;
    if (Bytes.trimmed().isEmpty()) {
        result.IsTemplate = false;
        result.Reason = TLanguage::Gettext(QStringLiteral("文件是空的。"));
        return result;
    }
    // A gzip stream: the report unpacks it before reading.
    if (Bytes.startsWith("\x1f\x8b"))
        return result;
    QXmlStreamReader xml(Bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement && --depth == 0)
            return result;
    }
    result.Line = xml.lineNumber();
    result.Column = xml.columnNumber();
    result.Reason = xml.errorString();
    // The template reader has the last word: what it reads is a template, end tags missing at
    // the end of the file included (every element still open ends with the input there).
    QBuffer stream;
    stream.setData(Bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        TqvxXMLDocument document;
        document.LoadFromStream(&stream);
        const TqvxXMLItem *root = document.Root();
        if (root && !root->Name().isEmpty())
            return TTemplateFileCheck();
    } catch (const std::exception &) {
    }
    result.IsTemplate = false;
    return result;
}

int TReportHelper::SetDatasetForReport(TCDSList &CDSList, TqvxReport *Report)
{
    if (!Report)
        return jrBindFailed;
    Report->DataSets()->Clear();
    Report->EnabledDataSets()->Clear();
    // The data sets of an earlier binding of this list would still answer to the table names,
    // and the process-wide list finds the oldest first.
    CDSList.ClearWrappers();
    for (int i = 0; i < CDSList.Count(); ++i) {
        TMyClientDataSet *table = CDSList.GetCDS(i);
        std::unique_ptr<TqvxDBDataset> wrapper;
        try {
            if (!table)
                return jrBindFailed;
            wrapper.reset(NewComponent<TqvxDBDataset>(nullptr));
            wrapper->SetName(QStringLiteral("ds") + table->TableName());
            wrapper->SetUserName(table->TableName());
            wrapper->SetDataSet(table);
            wrapper->Open();
            wrapper->First();
            Report->DataSets()->Add(wrapper.get());
            Report->EnabledDataSets()->Add(wrapper.get());
        } catch (const std::exception &) {
            // Freeing the half-made data set takes it out of both lists again.
            return jrBindFailed;
        }
        CDSList.AddWrapper(std::move(wrapper));
    }
    return jrDone;
}

int TReportHelper::SetDatasetForBand(const TCDSList *CDSList, const TDSBandList &DSBandList, TqvxReport *Report)
{
    Q_UNUSED(CDSList);
    if (!Report)
        return jrDone;
    TqvxReportDataSets *dataSets = Report->DataSets();
    for (int i = 0; i < DSBandList.Count(); ++i) {
        const TDSBand &record = DSBandList.DSBands(i);
        // The name may belong to a text object or a page as well: only a data band has a data
        // set to bind.
        auto *band = dynamic_cast<TqvxDataBand *>(Report->FindObject(record.Band));
        if (!band)
            continue;
        TqvxDataSet *found = nullptr;
        for (int d = 0; d < dataSets->Count(); ++d) {
            TqvxDataSetItem *item = dataSets->GetItem(d);
            if (item->DataSet() && item->DataSetName() == record.DataSetName)
                found = item->DataSet();
        }
        if (!found)
            continue;
        band->SetDataSetName(record.DataSetName);
        band->SetDataSet(found);
    }
    return jrDone;
}

int TReportHelper::CreateBlankReport(std::unique_ptr<TqvxReport> &_rpt)
{
    EnsureReport(_rpt);
    NewComponent<TqvxDataPage>(_rpt.get());
    TqvxReportPage *page = NewComponent<TqvxReportPage>(_rpt.get());
    page->CreateUniqueName();
    page->SetDefaults();
    return jrDone;
}

int TReportHelper::LoadTemplateFromFile(const QString &templName, bool Design, std::unique_ptr<TqvxReport> &_rpt)
{
    const QString fileName = GetFullTemplatePath(templName);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return NothingToLoad(Design, _rpt);
    // An unreadable file or one that holds no template is a template that failed to load, as
    // for inline templates; the caller gets the code, not an exception.
    if (!LoadIntoReport(_rpt, [&](TqvxReport &report) { report.LoadFromFile(fileName, false); }))
        return jrTemplateInvalid;
    return jrDone;
}

int TReportHelper::LoadTemplateFromBase64(const QString &templateB64, bool Design, std::unique_ptr<TqvxReport> &_rpt)
{
    QString data = templateB64;
    data.remove(QLatin1String("base64:"), Qt::CaseInsensitive);
    QByteArray templ;
    // Text that is no base64 is a template that failed to decode; nothing was loaded, so the
    // report stays as it was.
    if (!TCryptUtil::B64TryDecode(data, templ))
        return jrTemplateInvalid;
    if (templ.isEmpty())
        return NothingToLoad(Design, _rpt);
    QBuffer buffer(&templ);
    buffer.open(QIODevice::ReadOnly);
    if (!LoadIntoReport(_rpt, [&](TqvxReport &report) { report.LoadFromStream(&buffer); })) {
        _rpt.reset();
        return jrTemplateInvalid;
    }
    return jrDone;
}
