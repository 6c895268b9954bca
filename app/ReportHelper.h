#pragma once
// Templates and their DataStruct section: finding the section in a template file's text,
// writing it, and where templates live.
//
// File layout: the report's template XML, directly followed by
//   "<DataStruct><!--" notice "-->" "<![CDATA[" JSON "]]>" "</DataStruct>"
// and nothing after it. The template reader stops at the end of the root element, so the report
// never sees the section.
#include "Json.h"

#include <QString>

class TDSBandList;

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
