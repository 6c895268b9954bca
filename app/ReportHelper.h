#pragma once
// Templates and their DataStruct section: finding the section in a template file's text,
// writing it, and where templates live.
//
// File layout: the report's template XML, directly followed by
//   "<DataStruct><!--" notice "-->" "<![CDATA[" JSON "]]>" "</DataStruct>"
// and nothing after it. The template reader stops at the end of the root element, so the report
// never sees the section.
#include <QString>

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
    // or ".." (anything that could leave the folder) and the empty name give the empty text.
    static QString GetFullTemplatePath(const QString &templName);
};
