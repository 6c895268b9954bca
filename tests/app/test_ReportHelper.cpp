// The DataStruct section of a template file: finding it (first match, tags in any case, across
// line breaks), writing it, byte-identical round trips, and template names kept in their folder.
#include "ReportHelper.h"
#include "Util.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                                   "<TqvxReport Name=\"\"><TqvxReportPage Name=\"Page1\"/></TqvxReport>");

TEST(DataStructSection, Extraction)
{
    struct TCase
    {
        const char *Text;
        const char *Json;
    };
    // The expected captures are those of the pattern
    // <DataStruct>.+?<!\[CDATA\[(.+?)\]\]></DataStruct> with ignore-case and "." matching line
    // breaks, as a regular-expression engine gives them.
    const TCase cases[] = {
        {"x<DataStruct><!--n--><![CDATA[{}]]></DataStruct>", "{}"},
        {"<DataStruct><!--n--><![CDATA[{\"a\":\n  1}\n]]></DataStruct>", "{\"a\":\n  1}\n"},
        {"<DataStruct>\r\n<!--n-->\r\n<![CDATA[{}]]></DataStruct>", "{}"},
        {"<datastruct><!--n--><![cdata[{}]]></DATASTRUCT>", "{}"},
        {"<DataStruct><![CDATA[x]]></DataStruct>", ""},    // no character before "<![CDATA["
        {"<DataStruct>a<![CDATA[]]></DataStruct>", ""},    // empty JSON: no section
        {"<DataStruct>a<![CDATA[]]></DataStruct>b]]></DataStruct>", "]]></DataStruct>b"},
        {"<DataStruct>a<![CDATA[1]]></DataStruct><DataStruct>a<![CDATA[2]]></DataStruct>", "1"},
        {"<DataStruct>a<![CDATA[1]]><DataStruct>a<![CDATA[2]]></DataStruct>", "1]]><DataStruct>a<![CDATA[2"},
        {"<DataStruct><![CDATA[<![CDATA[x]]></DataStruct>", "x"},
        {"<DataStruct>a<![CDATA[x]]> </DataStruct>", ""},
        {"<DataStruct>a<![CDATA[x]]></DataStruc", ""},
        {"no section at all", ""},
        {"", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TReportHelper::ParseDataStructFromTempl(QString::fromUtf8(c.Text)).toStdString(), c.Json) << c.Text;
}

TEST(DataStructSection, Layout)
{
    const QString section = TReportHelper::DataStructSection(QStringLiteral("{\"Tables\":[]}"));
    EXPECT_EQ(section, QStringLiteral("<DataStruct><!--") + TReportHelper::DataStructNotice()
                           + QStringLiteral("--><![CDATA[{\"Tables\":[]}]]></DataStruct>"));
    EXPECT_FALSE(TReportHelper::DataStructNotice().contains(QLatin1Char('\n')));
    EXPECT_FALSE(TReportHelper::DataStructNotice().contains(QLatin1String("<![CDATA[")));
    EXPECT_FALSE(TReportHelper::DataStructNotice().contains(QLatin1String("--")));
}

TEST(DataStructSection, RoundTripsAreByteIdentical)
{
    QString large = QStringLiteral("{\"Tables\":[{\"Name\":\"Big\",\"Cols\":[{\"name\":\"s\",\"type\":\"str\"}],\"Data\":[");
    while (large.size() < 25 * 1024 * 1024)
        large += QStringLiteral("{\"s\":\"\u4e2d\u6587 <tag> ]] > & 0123456789\"},\n");
    large += QStringLiteral("{}]}]}");
    const QString jsons[] = {
        QStringLiteral("{\"Tables\":[{\"Name\":\"T1\",\"Cols\":[],\"Data\":[]}]}"),
        QStringLiteral("{\r\n  \"Tables\": [\r\n    {\"Name\": \"T1\"}\r\n  ]\r\n}\r\n"),
        QStringLiteral("\n{}\n"),
        large,
    };
    for (const QString &json : jsons) {
        const QByteArray file = (Xml + TReportHelper::DataStructSection(json)).toUtf8();
        const QString found = TReportHelper::ParseDataStructFromTempl(QString::fromUtf8(file));
        ASSERT_EQ(found.size(), json.size());
        EXPECT_TRUE(found == json);
        EXPECT_TRUE((Xml + TReportHelper::DataStructSection(found)).toUtf8() == file);
    }
    // A section someone wrote in lower case gives the same JSON back.
    const QString lower = Xml + QStringLiteral("<datastruct><!--x--><![cdata[") + jsons[1] + QStringLiteral("]]></datastruct>");
    EXPECT_EQ(TReportHelper::ParseDataStructFromTempl(lower), jsons[1]);
}

// Many opening tags without a section must not make the search quadratic (a backtracking
// pattern tries each one); this input finishes at once with a forward scan.
TEST(DataStructSection, ManyOpeningTagsWithoutSection)
{
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("<DataStruct>x<![CDATA[");
    EXPECT_EQ(TReportHelper::ParseDataStructFromTempl(text), QString());
}

TEST(TemplatePath, OnlyPlainNamesInTheFolder)
{
    QTemporaryDir dir;
    TReg::SetSettingsFolder(dir.path());
    TReg::SetTemplatePath(QStringLiteral("/srv/templates/"));
    struct TCase
    {
        const char *Name;
        const char *Path;
    };
    const TCase cases[] = {
        {"a.qv3", "/srv/templates/a.qv3"},
        {"报表.qv3", "/srv/templates/报表.qv3"},
        {"", ""},
        {"../a.qv3", ""},
        {"..", ""},
        {"sub/a.qv3", ""},
        {"sub\\a.qv3", ""},
        {"/etc/passwd", ""},
        {"C:a.qv3", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TReportHelper::GetFullTemplatePath(QString::fromUtf8(c.Name)).toStdString(), c.Path) << c.Name;
    TReg::SetTemplatePath(QString());
    EXPECT_FALSE(TReportHelper::GetTemplateFolder().endsWith(QLatin1Char('/')));
    TReg::SetSettingsFolder(QString());
}

} // namespace
