#include "ReportHelper.h"

#include "SysPaths.h"
#include "Util.h"

namespace {

const QLatin1String SectionOpen("<DataStruct>");
const QLatin1String CDataOpen("<![CDATA[");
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
    return templStr.mid(start, close - start);
}

QString TReportHelper::DataStructSection(const QString &dataStruct)
{
    return QStringLiteral("<DataStruct><!--") + DataStructNotice() + QStringLiteral("-->") + QStringLiteral("<![CDATA[")
           + dataStruct + QStringLiteral("]]>") + QStringLiteral("</DataStruct>");
}

QString TReportHelper::GetTemplateFolder()
{
    QString folder = TReg::GetTemplatePath();
    if (folder.isEmpty())
        folder = ProgramFolder();
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

QString TReportHelper::GetFullTemplatePath(const QString &templName)
{
    // Only a plain name stays inside the template folder.
    if (templName.isEmpty() || templName.contains(QLatin1Char('/')) || templName.contains(QLatin1Char('\\'))
        || templName.contains(QLatin1String("..")) || templName.contains(QLatin1Char(':')))
        return QString();
    return GetTemplateFolder() + QLatin1Char('/') + templName;
}
