// The DataStruct section of a template file: finding it (first match, tags in any case, across
// line breaks), writing it, byte-identical round trips, and template names kept in their folder.
#include "CryptUtil.h"
#include "ReportHelper.h"
#include "Util.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A report document without a section of its own. The round-trip test appends the section after
// the root's closing tag, so this prefix must not contain a DataStruct tag: the search takes the
// first match.
const QString Xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                                   "<TqvxReport Name=\"\"><TqvxReportPage Name=\"Page1\"/></TqvxReport>");

// The gap before the CDATA and the JSON itself each need at least one character, which explains
// the odd captures. With an empty CDATA followed by "b" and a second end, the first
// "]]></DataStruct>" cannot close an empty capture, so it becomes part of the JSON and the second
// one closes it. With two CDATA openings in a row, the first serves as the gap and the second
// opens the JSON, giving "x".
TEST(DataStructSection, Extraction)
{
    struct TCase
    {
        const char *Text;
        // An empty string stands for "no section found"; a null and an empty QString look the same
        // after toStdString().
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
    // The input is printed with a failure, since the loop gives no other sign of which row failed.
    for (const TCase &c : cases)
        EXPECT_EQ(TReportHelper::ParseDataStructFromTempl(QString::fromUtf8(c.Text)).toStdString(), c.Json) << c.Text;
}

// What a file holds of a section, readable or not, is kept from its opening tag to the end.
TEST(DataStructSection, RawText)
{
    struct TCase
    {
        const char *Text;
        // The rest of the text from the opening tag, trailing line break included. The section
        // need not be well formed: a space before the closing tag or a missing end still counts,
        // but the self-closing "<DataStruct/>" is not an opening tag and gives nothing.
        const char *Raw;
    };
    const TCase cases[] = {
        {"<a/><DataStruct><!--n--><![CDATA[{}]]></DataStruct>", "<DataStruct><!--n--><![CDATA[{}]]></DataStruct>"},
        {"<a/><datastruct><!--n--><![CDATA[{}]]> </datastruct>\r\n", "<datastruct><!--n--><![CDATA[{}]]> </datastruct>\r\n"},
        {"<a/><DataStruct>cut off", "<DataStruct>cut off"},
        {"<a/><DataStruct/>", ""},
        {"<a/>", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TReportHelper::RawDataStructSection(QString::fromUtf8(c.Text)).toStdString(), c.Raw) << c.Text;
}

TEST(DataStructSection, Layout)
{
    const QString section = TReportHelper::DataStructSection(QStringLiteral("{\"Tables\":[]}"));
    // The notice is taken from the helper, so its wording may change without touching this test;
    // the order of the parts and the absence of white space between them may not.
    EXPECT_EQ(section, QStringLiteral("<DataStruct><!--") + TReportHelper::DataStructNotice()
                           + QStringLiteral("--><![CDATA[{\"Tables\":[]}]]></DataStruct>"));
    EXPECT_FALSE(TReportHelper::DataStructNotice().contains(QLatin1Char('\n')));
    // The search ends the gap at the first CDATA opening, so one inside the notice would make the
    // JSON start in the middle of the comment.
    EXPECT_FALSE(TReportHelper::DataStructNotice().contains(QLatin1String("<![CDATA[")));
    // XML forbids two hyphens in a row within a comment.
    EXPECT_FALSE(TReportHelper::DataStructNotice().contains(QLatin1String("--")));
}

TEST(DataStructSection, RoundTripsAreByteIdentical)
{
    // A table past 25 Mi UTF-16 units, in rows of 36 units each, so about 728,000 rows. Each row
    // holds two characters that take three bytes in UTF-8, and a "]] >" that comes close to the
    // end mark without being one.
    QString large = QStringLiteral("{\"Tables\":[{\"Name\":\"Big\",\"Cols\":[{\"name\":\"s\",\"type\":\"str\"}],\"Data\":[");
    while (large.size() < 25 * 1024 * 1024)
        large += QStringLiteral("{\"s\":\"\u4e2d\u6587 <tag> ]] > & 0123456789\"},\n");
    // The empty object takes the place after the last row's comma, so the text stays valid JSON.
    large += QStringLiteral("{}]}]}");
    const QString jsons[] = {
        QStringLiteral("{\"Tables\":[{\"Name\":\"T1\",\"Cols\":[],\"Data\":[]}]}"),
        QStringLiteral("{\r\n  \"Tables\": [\r\n    {\"Name\": \"T1\"}\r\n  ]\r\n}\r\n"),
        QStringLiteral("\n{}\n"),
        large,
    };
    for (const QString &json : jsons) {
        // Going through UTF-8 and back stands in for saving and loading the file.
        const QByteArray file = (Xml + TReportHelper::DataStructSection(json)).toUtf8();
        const QString found = TReportHelper::ParseDataStructFromTempl(QString::fromUtf8(file));
        // The sizes are compared first, and the texts with EXPECT_TRUE, because EXPECT_EQ would
        // print both values of the large case on a failure.
        ASSERT_EQ(found.size(), json.size());
        EXPECT_TRUE(found == json);
        // Writing the extracted JSON again must give the same bytes, so repeated loading and
        // saving does not change a file.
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
    // 200,000 repeats of 22 characters make 4.4 million characters with no end mark. There is no
    // time limit here: a search that rescans from each tag would show as a test that hardly ends,
    // not as a failed expectation.
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("<DataStruct>x<![CDATA[");
    EXPECT_EQ(TReportHelper::ParseDataStructFromTempl(text), QString());
}

TEST(TemplatePath, OnlyPlainNamesInTheFolder)
{
    QTemporaryDir dir;
    // The settings folder is set before the template path, so that the path goes into the test's
    // own settings.
    TReg::SetSettingsFolder(dir.path());
    // The folder is not created by the test: the full path is made from the text of the name,
    // without asking whether the file exists. The slash at the end must not be doubled in the
    // result.
    TReg::SetTemplatePath(QStringLiteral("/srv/templates/"));
    struct TCase
    {
        const char *Name;
        // Empty means the name was refused. Both kinds of slash and a drive colon are refused.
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
    // The settings folder is static state that outlives this test, while the temporary folder is
    // deleted at its end.
    TReg::SetSettingsFolder(QString());
}

} // namespace

namespace {

TEST(TemplateText, FromBase64AndFromFile)
{
    QTemporaryDir dir;
    TReg::SetSettingsFolder(dir.path());
    TReg::SetTemplatePath(dir.path());
    // Written without text mode, so the mixed CR LF and LF breaks reach the file as they stand.
    // The loader is expected to drop the breaks and put nothing in their place, while the
    // indentation stays: two spaces remain before the band's tag.
    QFile file(dir.filePath(QStringLiteral("t.qv3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<TqvxReport>\r\n  <TqvxMasterData\n Name=\"M\"/>\r\n</TqvxReport>");
    // Closing flushes the buffered bytes before the loader opens the same file.
    file.close();
    struct TCase
    {
        QString Argument;
        // 1 is a loaded text, -4 means there was nothing to load (empty data, missing file,
        // refused name), and -5 means the data is no base64.
        int Code;
        QString Text;
    };
    // The marker may stand inside the data, in any case. One row splits this text after four
    // characters, puts "Base64:" between the halves and expects the same result once the marker is
    // cut out.
    const QString encoded = TCryptUtil::B64Encode(QStringLiteral("<x>中</x>"));
    const TCase cases[] = {
        {QStringLiteral("base64:"), -4, QString()},
        {QStringLiteral("base64:PHg+@@"), -5, QString()},
        {QStringLiteral("base64:PHg+\r\nPC94Pg=="), 1, QStringLiteral("<x></x>")},
        {QStringLiteral("BASE64:") + encoded, 1, QStringLiteral("<x>中</x>")},
        {encoded.left(4) + QStringLiteral("Base64:") + encoded.mid(4), 1, QStringLiteral("<x>中</x>")},
        {QStringLiteral("t.qv3"), 1, QStringLiteral("<TqvxReport>  <TqvxMasterData Name=\"M\"/></TqvxReport>")},
        {QStringLiteral("missing.qv3"), -4, QString()},
        {QStringLiteral("../t.qv3"), -4, QString()},
    };
    for (const TCase &c : cases) {
        // Starts filled, so that a failing load is seen to clear the caller's text and not just to
        // leave it alone.
        QString text = QStringLiteral("left over");
        EXPECT_EQ(TReportHelper::LoadReportTemplateAsText(c.Argument, text), c.Code) << c.Argument.toStdString();
        EXPECT_EQ(text, c.Text) << c.Argument.toStdString();
    }
    QString text = QStringLiteral("x");
    EXPECT_EQ(TReportHelper::LoadTemplAsTextFromBase64(QString(), text), -4);
    EXPECT_TRUE(text.isEmpty());
    TReg::SetSettingsFolder(QString());
}

// Tag names compare with case here, unlike the DataStruct tags, and must match as a whole:
// "TqvxMasterDataX" is no band. A band nested in another is listed too, in the order of the text.
TEST(TemplateText, DataBands)
{
    struct TCase
    {
        const char *Text;
        const char *Bands;    // type/name/dataset/datasetname, "|"-separated
    };
    const TCase cases[] = {
        {R"(<TqvxReportPage Name="Page1"><TqvxMasterData Name="MasterData1" Height="20" DataSet="dsT1" DataSetName="T1"/></TqvxReportPage>)",
         "TqvxMasterData/MasterData1/dsT1/T1"},
        // Without a DataSet attribute a band is no match: it does not borrow the next element's.
        {R"(<TqvxMasterData Name="A" DataSetName="X"/><TqvxMemoView Name="M" DataSet="dsZ" DataSetName="Z"/>)", ""},
        {R"(<TqvxDetailData Name="D" DataSet="a" DataSetName="b"><TqvxDataBand4 Name="E" DataSet="c" DataSetName="d"/></TqvxDetailData>)",
         "TqvxDetailData/D/a/b|TqvxDataBand4/E/c/d"},
        {R"(<TqvxMasterDataX Name="A" DataSet="a" DataSetName="b"/><tqvxmasterdata Name="B" DataSet="a" DataSetName="b"/>)", ""},
        {R"(<TqvxSubdetailData DataSet="a" Name="S" DataSetName="b"/>)", ""},    // not in the writer's order
        {R"(<TqvxDataBand6 Name="" DataSet="a" DataSetName="b"/>)", ""},    // empty values do not match
        {R"(<TqvxDataBand5 Name="F" DataSet="a" DataSetName="b")", ""},    // element not closed
    };
    for (const TCase &c : cases) {
        TDSBandList list;
        // Finding no band is still a success with an empty list; only an empty text gives -5.
        EXPECT_EQ(TReportHelper::FindDatasetRelatedBand(QString::fromUtf8(c.Text), list), 1);
        QStringList bands;
        for (int i = 0; i < list.Count(); ++i) {
            const TDSBand &b = list.DSBands(i);
            bands << QStringList{b.BandType, b.Band, b.DataSet, b.DataSetName}.join(QLatin1Char('/'));
        }
        EXPECT_EQ(bands.join(QLatin1Char('|')).toStdString(), c.Bands) << c.Text;
    }
    TDSBandList list;
    EXPECT_EQ(TReportHelper::FindDatasetRelatedBand(QString(), list), -5);
    // A long one-line template of bands without data sets is one pass, not a backtracking search.
    QString large;
    // None of these bands has a DataSet attribute, so a search that looked past the end of a tag
    // for one would run to the end of the text for each of the 100,000 bands.
    for (int i = 0; i < 100000; ++i)
        large += QStringLiteral("<TqvxMasterData Name=\"M%1\" Height=\"1\"/>").arg(i);
    EXPECT_EQ(TReportHelper::FindDatasetRelatedBand(large, list), 1);
    EXPECT_EQ(list.Count(), 0);
}

// The tables are read from the lower-case "tables", although the result writes "Tables". A table
// is added once for each row member it has, "data" or "Data": a gives one entry, b none and c two,
// which makes the three entries expected with and without rows.
TEST(TemplateText, DataStructOfARequest)
{
    TJsonValue request;
    ASSERT_TRUE(JsonParse(u"{\"Tables\":[{\"Name\":\"ignored\",\"Data\":[1]}],\"tables\":[{\"Name\":\"a\",\"Data\":[1,2]},"
                          u"{\"Name\":\"b\"},{\"Name\":\"c\",\"data\":[3],\"Data\":[4]}]}",
                          request));
    // The call that keeps the rows must come first, since the call with false empties them in the
    // request itself.
    const TJsonValue withRows = TReportHelper::GetDataStructFromSuperObject(&request, true);
    EXPECT_EQ(withRows.ToJson(), QStringLiteral("{\"Tables\":[{\"Name\":\"a\",\"Data\":[1,2]},{\"Name\":\"c\",\"data\":[3],\"Data\":[4]},"
                                                "{\"Name\":\"c\",\"data\":[3],\"Data\":[4]}]}"));
    const TJsonValue withoutRows = TReportHelper::GetDataStructFromSuperObject(&request, false);
    EXPECT_EQ(withoutRows.Find(u"Tables")->Count(), 3);
    // The caller's object loses its rows too.
    EXPECT_EQ(request.Find(u"tables")->At(0).ToJson(), QStringLiteral("{\"Name\":\"a\",\"Data\":[]}"));
    // Both spellings of the row member are emptied, and the members themselves stay.
    EXPECT_EQ(request.Find(u"tables")->At(2).ToJson(), QStringLiteral("{\"Name\":\"c\",\"data\":[],\"Data\":[]}"));
    // No request gives a null value, while a request without tables gives an object with an empty
    // list.
    EXPECT_TRUE(TReportHelper::GetDataStructFromSuperObject(nullptr, true).IsNull());
    TJsonValue none = TJsonValue::NewObject();
    EXPECT_EQ(TReportHelper::GetDataStructFromSuperObject(&none, true).ToJson(), QStringLiteral("{\"Tables\":[]}"));
}

TEST(TemplateText, MergingColumnDefinitions)
{
    // The numbers in Cols mark the table they come from: a merged [2] shows that the second T was
    // used. That table also spells its keys in lower case, so keys are found in either case
    // although the table names must match exactly.
    const QString templ = QStringLiteral(R"({"Tables":[{"Name":"T","Cols":[1]},{"name":"T","cols":[2]},{"Name":"U","Cols":[3]}]})");
    struct TCase
    {
        const char *Request;
        // An empty Cols counts as missing and is filled. The request's own keys keep their
        // spelling, and a newly added member is written as "Cols".
        const char *Merged;
    };
    const TCase cases[] = {
        {R"({"Tables":[{"Name":"T"}]})", R"({"Tables":[{"Name":"T","Cols":[2]}]})"},    // the last equal table
        {R"({"Tables":[{"Name":"T","Cols":[]}]})", R"({"Tables":[{"Name":"T","Cols":[2]}]})"},
        {R"({"Tables":[{"Name":"U","Cols":[9]}]})", R"({"Tables":[{"Name":"U","Cols":[9]}]})"},    // has columns: untouched
        {R"({"Tables":[{"Name":"t"}]})", R"({"Tables":[{"Name":"t"}]})"},    // names compare with case
        {R"({"Tables":[{"Data":[]}]})", R"({"Tables":[{"Data":[]}]})"},    // no name
        {R"({"tables":[{"name":"U"}]})", R"({"tables":[{"name":"U","Cols":[3]}]})"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TReportHelper::MergeTableDefines(QString::fromUtf8(c.Request), templ).ToJson().toStdString(), c.Merged) << c.Request;
    EXPECT_EQ(TReportHelper::MergeTableDefines(QStringLiteral("{\"Tables\":[{\"Name\":\"T\"}]}"), QString()).ToJson(),
              QStringLiteral("{\"Tables\":[{\"Name\":\"T\"}]}"));
    // A request that is no object gives null, whereas an empty or unreadable template just leaves
    // the request as it was.
    EXPECT_TRUE(TReportHelper::MergeTableDefines(QStringLiteral("[1]"), templ).IsNull());
    EXPECT_EQ(TReportHelper::MergeTableDefines(QStringLiteral("{}"), QStringLiteral("not json")).ToJson(), QStringLiteral("{}"));
}

} // namespace
