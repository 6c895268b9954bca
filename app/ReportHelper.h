#pragma once
// Templates and their DataStruct section: finding the section in a template file's text,
// writing it, and where templates live.
//
// File layout: the report's template XML, directly followed by
//   "<DataStruct><!--" notice "-->" "<![CDATA[" JSON "]]>" "</DataStruct>"
// and nothing after it. The template reader stops at the end of the root element, so the report
// never sees the section.
#include "Json.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TCDSList;
class TDSBandList;
class TqvxReport;

class TReportHelper
{
public:
    TReportHelper() = delete;

    // The one-line notice written between "<!--" and "-->" (never read back).
    static const QString &DataStructNotice();

    // The DataStruct JSON of a template file's text: the text between the first "<DataStruct>"
    // and "</DataStruct>" behind "<![CDATA[" and before "]]>", at least one character, tags in
    // any case, across line breaks (pretty-printed JSON is a DataStruct too). Empty when there
    // is no such section. One forward scan: the time is linear in the text's length.
    static QString ParseDataStructFromTempl(const QString &templStr);
    // The section that follows the template XML in a file, for the given JSON.
    static QString DataStructSection(const QString &dataStruct);
    // The text from the first "<DataStruct>" (any case) to the end: what a file holds of a
    // section, also one that ParseDataStructFromTempl cannot read. Empty without the tag.
    static QString RawDataStructSection(const QString &templStr);

    // The template folder: the stored template path, else the program's folder.
    static QString GetTemplateFolder();
    // The template folder joined with a plain file name by "/". A name holding a path separator
    // or ".." or a drive colon (anything that could leave the folder) and the empty name give the
    // empty text.
    static QString GetFullTemplatePath(const QString &templName);

    // A template as text, from a template file (by name) or from inline base64 text (any text
    // holding "base64:" in any case): 1, -4 (missing or empty), -5 (cannot be read or decoded).
    // File lines are joined without line breaks. templTxt is empty unless the result is 1.
    static int LoadReportTemplateAsText(const QString &templStr, QString &templTxt);
    static int LoadTemplAsTextFromFile(const QString &templName, QString &templTxt);
    static int LoadTemplAsTextFromBase64(const QString &templateB64, QString &templTxt);

    // ---- The report side: binding the tables, blank reports and loading templates. ----

    // Binds the tables of the list to the report: the report's DataSets and EnabledDataSets are
    // cleared, then each table gets a report data set without owner, named "ds" + table name,
    // with the table name as user name, opened on its first record and put in both lists.
    // The list keeps those data sets (and drops the ones of an earlier binding first, so that
    // a template's names find the new ones). 1, or -6 when a table cannot be bound: binding
    // stops there and the later tables stay unbound.
    static int SetDatasetForReport(TCDSList &CDSList, TqvxReport *Report);
    // Binds each data band of the list that the report holds (by object name) to the report
    // data set whose name in the report's DataSets is the band's DataSetName, in exact case
    // (the last such entry wins). A name that belongs to an object of another class is skipped.
    // CDSList is accepted for the callers' sake. Returns 1.
    static int SetDatasetForBand(const TCDSList *CDSList, const TDSBandList &DSBandList, TqvxReport *Report);
    // Whether the report's last load read no template: the report keeps what it could not read
    // in its errors instead of raising.
    static bool TemplateNotRead(const TqvxReport &Report);
    // What stands against a file's bytes being a template, found before anything is loaded.
    struct TTemplateFileCheck
    {
        bool IsTemplate = true;
        // Where the XML first goes wrong (1-based); 0 when the problem has no place (empty file).
        qint64 Line = 0;
        qint64 Column = 0;
        QString Reason;
    };
    // A template is what the template reader reads: XML whose root element ends (what follows
    // it, the DataStruct section, is not looked at), or ends with the file. The strict XML
    // reader finds the place of the first fault; a fault it alone sees (missing end tags at the
    // end, what the toolkit's own reader takes) is no reason to refuse a template written
    // elsewhere. A packed template is left to the report's reader.
    static TTemplateFileCheck CheckTemplateFile(const QByteArray &Bytes);
    // Gives the report (made when there is none) a data page and a report page with a unique
    // name and the default paper and margins; pages it already has stay. Returns 1.
    static int CreateBlankReport(std::unique_ptr<TqvxReport> &_rpt);
    // The named template of the template folder into the report (made when there is none):
    // 1; a missing file gives a blank report and 1 when designing, else -4; a file that
    // cannot be read or is no template gives -5 (the report stays, cleared).
    static int LoadTemplateFromFile(const QString &templName, bool Design, std::unique_ptr<TqvxReport> &_rpt);
    // A template as base64 text, every "base64:" in any case removed first: 1; nothing left to
    // load gives a blank report and 1 when designing, else -4; text that is no base64 gives -5
    // (the report stays as it was); a decoded text that is no template gives -5 and releases
    // the report (_rpt becomes null).
    static int LoadTemplateFromBase64(const QString &templateB64, bool Design, std::unique_ptr<TqvxReport> &_rpt);

    // Appends the data bands of a template text, in text order: 1, or -5 for an empty text.
    // Each attribute is looked up inside its own band element: a band without a DataSet or
    // DataSetName attribute is no match (it never takes the next element's).
    static int FindDatasetRelatedBand(const QString &templStr, TDSBandList &DBBandList);

    // {"Tables": [...]} of the tables of a DataStruct that have rows ("Data", then once more
    // those with "data"), from "tables" when that member exists, else "Tables". Without
    // IncludeData the rows are removed from those tables, in the given object itself (the result
    // holds copies made after the removal). A non-object gives null.
    static TJsonValue GetDataStructFromSuperObject(TJsonValue *jsonObj, bool IncludeData);
    // The request's tables without columns take the columns of the template's table of the
    // same name (exact case; the last such table wins). Null when the request is no object.
    static TJsonValue MergeTableDefines(const QString &jsonStr, const QString &tablesDefsInTempl);
};
