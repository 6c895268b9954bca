// The hand-written template corpus (tests/data/templates): each template loads with its object
// tree and its error lines; a template in the writer's form comes back byte for byte, every
// template is stable after one round trip, and every file written is well-formed XML.
#include "qvxReportTestUtil.h"

#include "ScriptedDialogs.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxDMPClass.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXML.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qvxtest;

namespace {

// Depth first, in the order of Objects(): siblings are joined by ", " and children stand in
// parentheses after their parent. The name of Parent itself is left out, so a report gives only
// what it holds, such as "TqvxDataPage:Data, TqvxShapeView:Shape1". A parent without objects gives
// an empty string.
QString objectTree(const TqvxComponent *Parent)
{
    QStringList parts;
    for (const TqvxComponent *c : Parent->Objects()) {
        QString part = c->ClassName() + QLatin1Char(':') + c->Name();
        // A leaf gets no "()" at all; the expected trees in the table are written that way and are
        // compared character for character.
        if (!c->Objects().isEmpty())
            part += QLatin1Char('(') + objectTree(c) + QLatin1Char(')');
        parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

struct CorpusCase
{
    // Path below the template folder, with forward slashes for subfolders. It is also the source
    // of the test's name, see corpusName.
    const char *File;
    // Saved again, the template gives back the same bytes.
    bool WriterForm;
    // The full result of objectTree for the loaded report. It is compared as one string, so the
    // order of the objects counts as much as their presence.
    const char *Tree;
    // Lines of Errors; "@key rest" stands for the resource text of key followed by the rest.
    std::vector<const char *> Errors;
    // The report's HiddenPassword: a template with this password opens without asking.
    const char *HiddenPassword = "";
};

// A row with error lines is still a successful load: the test asserts that LoadFromFile returns
// true for each of them. So "notxml.qv3" expects the bare data page together with its one error
// line.
const CorpusCase corpusCases[] = {
    {"empty.qv3", true, "TqvxDataPage:Data", {}},
    {"options.qv3", true, "TqvxDataPage:Data", {}},
    {"objects.qv3", true,
     "TqvxDataPage:Data, TqvxShapeView:Shape1, TqvxShapeView:Shape2, TqvxLineView:Line1, TqvxPictureView:Picture1, "
     "TqvxSubreport:Subreport1",
     {}},
    {"datasets.qv3", true, "TqvxDataPage:Data(TqvxUserDataSet:Customers, TqvxUserDataSet:Orders)", {}},
    {"password.qv3", true, "TqvxDataPage:Data", {}, "pw"},
    {"oldformat.qv3", false, "TqvxDataPage:Data, TqvxShapeView:Shape1", {}},
    {"notxml.qv3", false, "TqvxDataPage:Data", {"Invalid file format"}},
    {"truncated.qv3", false, "TqvxDataPage:Data", {"Invalid file format"}},
    {"unknownclass.qv3", false, "TqvxDataPage:Data, TqvxShapeView:Shape1, TqvxShapeView:Shape2",
     {"@xrCantFindClass TqvxNoSuchView"}},
    {"badvalues.qv3", false, "TqvxDataPage:Data, TqvxShapeView:Shape1, TqvxShapeView:Shape2",
     {"'ten' is not a valid floating point value", "Invalid property value Curve=\"999999999999\"",
      "Invalid property value Shape=\"skNoSuchShape\""}},
    {"missingparent.qv3", false, "TqvxDataPage:Data, TqvxShapeView:Own1", {"Parent template \"nothere.qv3\" not found"}},
    {"self.qv3", false, "TqvxDataPage:Data, TqvxShapeView:Own1",
     {"Parent template \"self.qv3\" refers back to a template being loaded"}},
    {"cycle_a.qv3", false, "TqvxDataPage:Data, TqvxShapeView:FromB, TqvxShapeView:FromA",
     {"Parent template \".\\cycle_a.qv3\" refers back to a template being loaded"}},
    {"bands.qv3", true,
     "TqvxDataPage:Data(TqvxUserDataSet:Customers), TqvxReportPage:Page1(TqvxReportTitle:ReportTitle1(TqvxMemoView:Title), "
     "TqvxPageHeader:PageHeader1, TqvxMasterData:MasterData1(TqvxMemoView:Name, TqvxMemoView:Amount), TqvxChild:Child1, "
     "TqvxGroupHeader:GroupHeader1, TqvxPageFooter:PageFooter1(TqvxMemoView:PageNo))",
     {}},
    // Data sets outside a data page move onto a new one; "Data" is taken, so it is DataPage1.
    {"datapage.qv3", false,
     "TqvxDataPage:DataPage1(TqvxUserDataSet:Customers, TqvxUserDataSet:Orders), TqvxReportPage:Page1(TqvxMasterData:MasterData1), "
     "TqvxShapeView:Data",
     {}},
    {"dmp.qv3", true,
     "TqvxDataPage:Data, TqvxDMPPage:Page1(TqvxMasterData:MasterData1(TqvxDMPMemoView:DMPMemo1, TqvxDMPMemoView:DMPMemo2, "
     "TqvxDMPLineView:DMPLine1, TqvxDMPCommand:DMPCommand1))",
     {}},
    // A page stands directly under its report: one inside a data set or a band is not read.
    {"dmp_misplaced.qv3", false,
     "TqvxDataPage:Data(TqvxUserDataSet:Customers), TqvxDMPPage:Page1(TqvxMasterData:MasterData1)",
     {"@xrCantFindClass TqvxDMPPage", "@xrCantFindClass TqvxReportPage"}},
    {"inherit/base.qv3", true, "TqvxDataPage:Data, TqvxShapeView:Shape1, TqvxShapeView:Shape2, TqvxLineView:Line1", {}},
    {"inherit/sub/child.qv3", true,
     "TqvxDataPage:Data, TqvxShapeView:Shape1, TqvxShapeView:Shape2, TqvxLineView:Line1, TqvxShapeView:Shape3", {}},
    {"inherit/flat.qv3", true,
     "TqvxDataPage:Data, TqvxShapeView:Shape1, TqvxShapeView:Shape2, TqvxLineView:Line1, TqvxShapeView:Shape3", {}},
};

// The factories are a member of the fixture, so they are in place before the test body makes its
// two reports and go only after both have been destroyed.
class ReportCorpusTest : public ::testing::TestWithParam<CorpusCase>
{
protected:
    ScopedReportFactories FFactories;
};

TEST_P(ReportCorpusTest, LoadsSavesAndRoundTrips)
{
    const CorpusCase &c = GetParam();
    const QString path = TemplateDir() + QLatin1Char('/') + QString::fromUtf8(c.File);
    auto report = NewSilentReport();
    // Has to come before the load, which is when the template's password matters. Rows without a
    // password set an empty one.
    report->ReportOptions()->SetHiddenPassword(QString::fromUtf8(c.HiddenPassword));
    ASSERT_TRUE(report->LoadFromFile(path));
    EXPECT_EQ(report->FileName(), path);
    EXPECT_EQ(objectTree(report.get()).toStdString(), c.Tree);
    // Turns the table's error lines into the text the report gives. For "@xrCantFindClass
    // TqvxNoSuchView" the blank is at index 16: mid(1, 15) is the key, and mid(16) keeps the blank
    // and the class name. Each "@" line in the table must therefore contain a blank after its key.
    QStringList expectedErrors;
    for (const char *e : c.Errors) {
        QString line = QString::fromUtf8(e);
        if (line.startsWith(QLatin1Char('@'))) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            line = qvxResourceText(line.mid(1, blank - 1)) + line.mid(blank);
        }
        expectedErrors.append(line);
    }
    // Whole lists are compared, so an additional line, a lost line or another order fails as well.
    EXPECT_EQ(report->Errors(), expectedErrors) << report->Errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(report->Version(), QStringLiteral("5.4.6"));

    const QByteArray first = SaveToBytes(*report);
    // Templates that are not in the writer's form may be saved with other bytes than they were
    // read from. They are held only to the round trip further down.
    if (c.WriterForm) {
        EXPECT_EQ(FirstDifference(first, ReadBytes(path)), "");
    }

    // Saved into the template's own folder, so that a parent named relative to it is found.
    QTemporaryDir dir;
    // This file serves the XML check alone and goes with the temporary folder. The reload below
    // reads the bytes in memory and takes the template's own path as its name.
    const QString saved = dir.filePath(QStringLiteral("saved.qv3"));
    WriteBytes(saved, first);
    QString lint;
    EXPECT_TRUE(XmlLintAccepts(saved, &lint)) << lint.toStdString();

    auto again = NewSilentReport();
    again->ReportOptions()->SetHiddenPassword(QString::fromUtf8(c.HiddenPassword));
    // The name is set before the load, because a parent template given by a relative path is
    // looked up from it. It is set once more after the load, so that the second save happens under
    // the same path as the first.
    again->SetFileName(path);
    LoadFromBytes(*again, first);
    again->SetFileName(path);
    EXPECT_EQ(objectTree(again.get()), objectTree(report.get()));
    // The second save is compared with the first one and not with the template, so this holds for
    // old or damaged templates too: whatever the first load made of them must not change any
    // further.
    EXPECT_EQ(FirstDifference(SaveToBytes(*again), first), "");
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so
// "inherit/sub/child.qv3" becomes "inherit_sub_child_qv3". Names must stay unique: two files that
// differ only in punctuation would collide.
std::string corpusName(const ::testing::TestParamInfo<CorpusCase> &Info)
{
    std::string name = Info.param.File;
    // The characters are replaced in place through the reference. The cast is needed because
    // isalnum is undefined for negative values, which a plain char can hold.
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// What a few templates hold beyond their object tree.
TEST(ReportCorpusValues, TemplatesReadTheirValues)
{
    ScopedReportFactories factories;
    // One report takes all the templates in turn, so each load also has to replace what the one
    // before it left.
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/oldformat.qv3")));
    // The old format's attributes are in the system code page.
    EXPECT_EQ(report->ReportOptions()->Author(), QStringLiteral("王五"));
    EXPECT_EQ(report->Version(), QStringLiteral("5.4.6"));

    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/password.qv3")));
    EXPECT_EQ(report->ReportOptions()->Password(), QStringLiteral("pw"));

    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/options.qv3")));
    EXPECT_TRUE(report->DotMatrixReport());
    EXPECT_EQ(report->ScriptLanguage(), QStringLiteral("VirizIvizev"));
    EXPECT_EQ(report->ScriptText(), (QStringList{QStringLiteral("Dim a"), QStringLiteral("a = \"x\"")}));
    EXPECT_EQ(report->OnStartReport, QStringLiteral("ReportStart"));
    EXPECT_EQ(report->ReportOptions()->Author(), QStringLiteral("张三"));
    EXPECT_EQ(report->PrintOptions()->Copies(), 2);

    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/datasets.qv3")));
    EXPECT_EQ(report->DataSets()->Count(), 2);
    EXPECT_EQ(report->Variables()->GetVariable(QStringLiteral("Limit")).AsString(), QStringLiteral("100"));
    // The leading blank belongs to the stored name and must survive the load.
    EXPECT_EQ(report->Variables()->Items(0)->Name(), QStringLiteral(" Totals"));

    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/bands.qv3")));
    // The cast checks two things at once: it gives null when the object is missing and when it has
    // another class.
    auto *title = dynamic_cast<TqvxReportTitle *>(report->FindObject(QStringLiteral("ReportTitle1")));
    ASSERT_NE(title, nullptr);
    // Compares pointers: the reference must lead to the very object in the report, although Child1
    // comes later in the tree than the title that refers to it.
    EXPECT_EQ(title->Child(), report->FindObject(QStringLiteral("Child1")));
    auto *master = dynamic_cast<TqvxMasterData *>(report->FindObject(QStringLiteral("MasterData1")));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->DataSet(), report->FindObject(QStringLiteral("Customers")));
    auto *amount = dynamic_cast<TqvxMemoView *>(report->FindObject(QStringLiteral("Amount")));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->DisplayFormat()->Kind(), fkNumeric);
    EXPECT_EQ(amount->HAlign(), haRight);

    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/datapage.qv3")));
    const QStringList moved{QStringLiteral("Customers"), QStringLiteral("Orders")};
    // The moved data sets are laid out in a row, 64 apart: Customers at left 60, Orders at 60 + 64
    // = 124, both at top 20.
    for (int i = 0; i < moved.size(); ++i) {
        TqvxComponent *dataSet = report->FindObject(moved.at(i));
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(double(dataSet->Left()), 60.0 + 64 * i);
        EXPECT_EQ(double(dataSet->Top()), 20.0);
    }

    ASSERT_TRUE(report->LoadFromFile(TemplateDir() + QStringLiteral("/dmp.qv3")));
    EXPECT_TRUE(report->DotMatrixReport());
    auto *page = dynamic_cast<TqvxDMPPage *>(report->FindObject(QStringLiteral("Page1")));
    auto *inherits = dynamic_cast<TqvxDMPMemoView *>(report->FindObject(QStringLiteral("DMPMemo1")));
    auto *own = dynamic_cast<TqvxDMPMemoView *>(report->FindObject(QStringLiteral("DMPMemo2")));
    auto *command = dynamic_cast<TqvxDMPCommand *>(report->FindObject(QStringLiteral("DMPCommand1")));
    ASSERT_TRUE(page && inherits && own && command);
    // The page is bold. DMPMemo1 shows the same style as the page, while DMPMemo2 has its own
    // italic, which replaces the bold and is not added to it. In both memos the ordinary font
    // style has to agree with the dot-matrix one.
    EXPECT_EQ(page->FontStyle(), TqvxDMPFontStyles{fsxBold});
    EXPECT_EQ(inherits->FontStyle(), TqvxDMPFontStyles{fsxBold});
    EXPECT_EQ(inherits->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(own->FontStyle(), TqvxDMPFontStyles{fsxItalic});
    EXPECT_EQ(own->Font()->Style(), TFontStyles{fsItalic});
    EXPECT_TRUE(own->TruncOutboundText());
    // Each line of the text that did not fit ends with a line break, the last one included.
    EXPECT_EQ(own->GetoutBoundText(), QStringLiteral("a\r\nb\r\n"));
    // Two characters are expected, the escape character and "@". The hexadecimal escape ends
    // before "@" because that is no hexadecimal digit.
    EXPECT_EQ(command->ToChr(), QStringLiteral(u"\x1B@"));
}

INSTANTIATE_TEST_SUITE_P(Templates, ReportCorpusTest, ::testing::ValuesIn(corpusCases), corpusName);

} // namespace
