/*
 * Handles templates as plain text and their table definitions as JSON, without touching a report
 * object. Text comes from a file in the template folder or from inline base64; the DataStruct
 * section can be cut out of it, and its data bands collected together with the data sets they
 * name. The JSON functions filter such table definitions or carry a template's columns into a
 * request. Failures come back as empty text, a null value or a negative code.
 */
#include "ReportHelper.h"

#include "CryptUtil.h"
#include "SysPaths.h"
#include "Util.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <utility>

namespace {

const QLatin1String SectionOpen("<DataStruct>");
const QLatin1String CDataOpen("<![CDATA[");
// Both closers are matched as one piece, so a "]]>" inside the JSON does not end the section, and
// nothing may stand between the two when a section is written.
const QLatin1String SectionClose("]]></DataStruct>");

} // namespace

const QString &TReportHelper::DataStructNotice()
{
    static const QString notice = QStringLiteral("DataStruct of this template, written by the Quorvi report designer");
    return notice;
}

QString TReportHelper::ParseDataStructFromTempl(const QString &templStr)
{
    // The first "<DataStruct>" decides: a later one could only offer a later "<![CDATA[" and the
    // same closing tags, so if the first finds no section, none does. Between the opening tag
    // and "<![CDATA[" stands at least one character (the comment), the JSON has at least one.
    const qsizetype open = templStr.indexOf(SectionOpen, 0, Qt::CaseInsensitive);
    if (open < 0)
        return QString();
    const qsizetype cdata = templStr.indexOf(CDataOpen, open + SectionOpen.size() + 1, Qt::CaseInsensitive);
    if (cdata < 0)
        return QString();
    const qsizetype start = cdata + CDataOpen.size();
    const qsizetype close = templStr.indexOf(SectionClose, start + 1, Qt::CaseInsensitive);
    if (close < 0)
        return QString();
    // For "<DataStruct>x<![CDATA[{}]]></DataStruct>" the tag is at 0, the CDATA opening at 13,
    // start is 22 and close is 24, which gives the two characters "{}".
    return templStr.mid(start, close - start);
}

QString TReportHelper::DataStructSection(const QString &dataStruct)
{
    // The layout must stay readable for ParseDataStructFromTempl: the comment supplies the
    // character it requires before the CDATA opening, and the closers follow each other directly.
    // An empty dataStruct reads back as no section.
    return QStringLiteral("<DataStruct><!--") + DataStructNotice() + QStringLiteral("-->") + QStringLiteral("<![CDATA[")
           + dataStruct + QStringLiteral("]]>") + QStringLiteral("</DataStruct>");
}

QString TReportHelper::RawDataStructSection(const QString &templStr)
{
    const qsizetype open = templStr.indexOf(SectionOpen, 0, Qt::CaseInsensitive);
    return open < 0 ? QString() : templStr.mid(open);
}

QString TReportHelper::GetTemplateFolder()
{
    QString folder = TReg::GetTemplatePath();
    if (folder.isEmpty())
        folder = ProgramFolder();
    // GetFullTemplatePath adds its own "/", so trailing separators are dropped here. The size
    // check keeps a lone "/" from becoming an empty path.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// The test for ".." applies anywhere in the name, so "a..b.xml" is refused too. Callers take the
// empty result as a missing template.
QString TReportHelper::GetFullTemplatePath(const QString &templName)
{
    // Only a plain name stays inside the template folder.
    if (templName.isEmpty() || templName.contains(QLatin1Char('/')) || templName.contains(QLatin1Char('\\'))
        || templName.contains(QLatin1String("..")) || templName.contains(QLatin1Char(':')))
        return QString();
    return GetTemplateFolder() + QLatin1Char('/') + templName;
}

int TReportHelper::LoadReportTemplateAsText(const QString &templStr, QString &templTxt)
{
    try {
        // The marker cannot clash with a usable file name, because GetFullTemplatePath refuses
        // names with a colon.
        if (templStr.contains(QLatin1String("base64:"), Qt::CaseInsensitive))
            return LoadTemplAsTextFromBase64(templStr, templTxt);
        return LoadTemplAsTextFromFile(templStr, templTxt);
    } catch (const std::exception &) {
        // An exception may leave part of the text behind; clearing it keeps the rule that only
        // result 1 comes with text.
        templTxt.clear();
        return -5;
    }
}

int TReportHelper::LoadTemplAsTextFromFile(const QString &templName, QString &templTxt)
{
    templTxt.clear();
    const QString path = GetFullTemplatePath(templName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return -4;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -5;
    // Line by line, joined without the breaks: band attributes that were written over several
    // lines stand on one.
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    // Only the breaks are dropped and no blank replaces them, so attributes on separate lines stay
    // apart through the blanks of the lines themselves. FindDatasetRelatedBand relies on such a
    // blank before each attribute name.
    while (in.readLineInto(&line))
        templTxt += line;
    return 1;
}

int TReportHelper::LoadTemplAsTextFromBase64(const QString &templateB64, QString &templTxt)
{
    templTxt.clear();
    QString data = templateB64;
    data.remove(QLatin1String("base64:"), Qt::CaseInsensitive);
    // Tested before decoding so that a bare marker or mere white space counts as missing (-4), not
    // as undecodable (-5).
    if (data.trimmed().isEmpty())
        return -4;
    QByteArray bytes;
    if (!TCryptUtil::B64TryDecode(data, bytes))
        return -5;
    templTxt = QString::fromUtf8(bytes);
    return 1;
}

int TReportHelper::FindDatasetRelatedBand(const QString &templStr, TDSBandList &DBBandList)
{
    if (templStr.isEmpty())
        return -5;
    static const QLatin1String bandTypes[] = {
        QLatin1String("TqvxMasterData"), QLatin1String("TqvxDetailData"), QLatin1String("TqvxSubdetailData"),
        QLatin1String("TqvxDataBand4"),  QLatin1String("TqvxDataBand5"),  QLatin1String("TqvxDataBand6"),
    };
    // The value of an attribute written after position from within the element [from, end):
    // blank, name, "=", quote; the position moves behind the value. Attributes are looked up in
    // the order the template writer writes them.
    const auto attribute = [&templStr](qsizetype &from, qsizetype end, QLatin1String name, QString &value) {
        // The leading blank and the closing =" make the match exact: the key for DataSet finds
        // neither DataSetName nor a longer name that ends in DataSet.
        const QString key = QLatin1Char(' ') + name + QLatin1String("=\"");
        // Searched inside the element only: a search to the end of the text for every band
        // would make a long template quadratic.
        const QStringView element = QStringView(templStr).mid(from, end - from);
        const qsizetype at = element.indexOf(key);
        if (at < 0)
            return false;
        // The offsets at and close count from the start of the element view, so from is added to
        // get back to positions in the whole text.
        const qsizetype start = from + at + key.size();
        const qsizetype close = element.indexOf(QLatin1Char('"'), at + key.size());
        // An empty value counts as a missing attribute, which drops the band.
        if (close < 0 || from + close == start)
            return false;
        value = templStr.mid(start, from + close - start);
        // In <TqvxMasterData Name="M1" DataSet="d" DataSetName="u"> the first search starts at 14
        // and finds the key at offset 1; the value runs from 22 up to 24, and from becomes 25, the
        // blank that the key for DataSet needs.
        from = from + close + 1;
        return true;
    };
    qsizetype pos = 0;
    while ((pos = templStr.indexOf(QLatin1Char('<'), pos)) >= 0) {
        const qsizetype end = templStr.indexOf(QLatin1Char('>'), pos);
        if (end < 0)
            break;
        for (const QLatin1String &type : bandTypes) {
            const qsizetype after = pos + 1 + type.size();
            // White space must follow the type name, so a longer class name with the same
            // beginning does not match. The check against end comes before at(), which keeps the
            // index inside the text.
            if (QStringView(templStr).mid(pos + 1, type.size()) != type || after >= end || !templStr.at(after).isSpace())
                continue;
            TDSBand band;
            band.BandType = type;
            // The blank behind the type name belongs to the first key, so the search must not
            // start after it.
            qsizetype from = after - 1;
            // The three lookups share from and run left to right, so each begins behind the
            // previous value. An element that has these attributes in another order is not added.
            if (attribute(from, end, QLatin1String("Name"), band.Band) && attribute(from, end, QLatin1String("DataSet"), band.DataSet)
                && attribute(from, end, QLatin1String("DataSetName"), band.DataSetName))
                DBBandList.Add(std::move(band));
            break;
        }
        pos = end + 1;
    }
    return 1;
}

namespace {

// "tables" when the object has it, else "Tables"; nullptr when neither is an array.
TJsonValue *TablesOf(TJsonValue &object)
{
    // A "tables" member that exists but is no array still hides "Tables", and the result is
    // nullptr. The pointer leads into the given object and is valid only as long as that object
    // is.
    TJsonValue *tables = object.Find(u"tables");
    if (!tables)
        tables = object.Find(u"Tables");
    return tables && tables->IsArray() ? tables : nullptr;
}

} // namespace

TJsonValue TReportHelper::GetDataStructFromSuperObject(TJsonValue *jsonObj, bool IncludeData)
{
    if (!jsonObj || !jsonObj->IsObject())
        return TJsonValue();
    TJsonValue tables = TJsonValue::NewArray();
    if (TJsonValue *source = TablesOf(*jsonObj)) {
        // The spelling is the outer loop, so the result is grouped by it and not in source order:
        // table A with "data" followed by B with "Data" comes out as B, A.
        for (const char16_t *rows : {u"Data", u"data"}) {
            for (int i = 0; i < source->Count(); ++i) {
                TJsonValue &table = source->At(i);
                const int index = table.IsObject() ? table.IndexOf(rows) : -1;
                if (index < 0)
                    continue;
                // The member itself stays, as an empty array, so readers of the result still find
                // it.
                if (!IncludeData)
                    table.MemberAt(index).Value = TJsonValue::NewArray();
                tables.Append(table);
            }
        }
    }
    TJsonValue result = TJsonValue::NewObject();
    result.Insert(QStringLiteral("Tables"), std::move(tables));
    return result;
}

TJsonValue TReportHelper::MergeTableDefines(const QString &jsonStr, const QString &tablesDefsInTempl)
{
    TJsonValue request;
    if (!JsonParse(jsonStr, request) || !request.IsObject())
        return TJsonValue();
    TJsonValue defines;
    // Template definitions that are absent or unusable are no error; the request goes back
    // unchanged.
    if (tablesDefsInTempl.isEmpty() || !JsonParse(tablesDefsInTempl, defines) || !defines.IsObject())
        return request;
    TJsonValue *requestTables = TablesOf(request);
    TJsonValue *templateTables = TablesOf(defines);
    if (!requestTables || !templateTables)
        return request;
    const auto nameOf = [](const TJsonValue &table) -> const TJsonValue * {
        const TJsonValue *name = table.Find(u"Name");
        return name ? name : table.Find(u"name");
    };
    for (int i = 0; i < requestTables->Count(); ++i) {
        TJsonValue &table = requestTables->At(i);
        if (!table.IsObject())
            continue;
        const TJsonValue *cols = table.Find(u"Cols");
        const TJsonValue *name = nameOf(table);
        // An empty Cols array counts as no columns. A table that brings its own columns keeps
        // them, and one without a name has nothing to be matched by.
        if ((cols && cols->IsArray() && cols->Count() > 0) || !name)
            continue;
        // Points into defines, a separate document from the request being changed, so inserting
        // into the request's table cannot invalidate it.
        const TJsonValue *found = nullptr;
        for (int t = 0; t < templateTables->Count(); ++t) {
            const TJsonValue &candidate = std::as_const(*templateTables).At(t);
            const TJsonValue *candidateName = candidate.IsObject() ? nameOf(candidate) : nullptr;
            if (candidateName && candidateName->AsString() == name->AsString()) {
                const TJsonValue *candidateCols = candidate.Find(u"Cols");
                // There is no break after a match, so a later table of the same name replaces the
                // earlier find, even when it has no columns itself.
                found = candidateCols ? candidateCols : candidate.Find(u"cols");
            }
        }
        if (found)
            table.Insert(QStringLiteral("Cols"), *found);
    }
    return request;
}
