// The report side of the template helpers: a DataStruct's tables bound as report data sets that
// a template finds by name, data bands bound by exact name (other objects of that name left
// alone), blank reports, and templates loaded from the folder or from base64 with their codes.
#include "CryptUtil.h"
#include "DBJsonHelper.h"
#include "ReportHelper.h"
#include "Util.h"
#include "VyTestSupport.h"

#include "Components.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using vytest::RegisteredAs;

QByteArray ReadFixture(const char *name)
{
    QFile file(QStringLiteral(QVX_TEST_DATA_DIR "/app/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read fixture " << name;
    return file.readAll();
}

std::unique_ptr<TqvxReport> NewSilentReport()
{
    std::unique_ptr<TqvxReport> report(RunAfterConstruction(new TqvxReport(nullptr)));
    report->EngineOptions()->SetNewSilentMode(simSilent);
    return report;
}

// Templates come from a folder of the test's own: the fixture template, a file that is no
// template, and the settings file that names the folder.
class ReportBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        TReg::SetSettingsFolder(FFolder.path());
        TReg::SetTemplatePath(FFolder.path());
        Write(QStringLiteral("orders.qv3"), ReadFixture("orders.qv3"));
        Write(QStringLiteral("hello.qv3"), "hello, no template here");
        FReport = NewSilentReport();
        FTables = TTableJSon::MultiCDSFromJson(QString::fromUtf8(ReadFixture("orders.json")), QString(), QString());
        ASSERT_EQ(FTables->Count(), 2);
    }
    void TearDown() override
    {
        FReport.reset();
        FTables.reset();
        TReg::SetSettingsFolder(QString());
    }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(FFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    template <typename T>
    T *Object(const char *name) const
    {
        return dynamic_cast<T *>(FReport->FindObject(QLatin1String(name)));
    }

    QTemporaryDir FFolder;
    std::unique_ptr<TqvxReport> FReport;
    std::unique_ptr<TCDSList> FTables;
};

TEST_F(ReportBindingTest, TablesBecomeReportDataSetsThatTheTemplateFinds)
{
    FTables->ClientDataSets(0)->Last();
    ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
    ASSERT_EQ(FTables->WrapperCount(), 2);
    ASSERT_EQ(FReport->DataSets()->Count(), 2);
    ASSERT_EQ(FReport->EnabledDataSets()->Count(), 2);
    const char *names[] = {"Orders", "Lines"};
    for (int i = 0; i < 2; ++i) {
        TqvxDBDataset *wrapper = FTables->Wrappers(i);
        EXPECT_EQ(wrapper->Name(), QStringLiteral("ds") + QLatin1String(names[i]));
        EXPECT_EQ(wrapper->UserName(), QLatin1String(names[i]));
        EXPECT_EQ(wrapper->Owner(), nullptr);
        EXPECT_EQ(wrapper->DataSet(), FTables->ClientDataSets(i));
        EXPECT_EQ(FReport->DataSets()->GetItem(i)->DataSet(), wrapper);
        EXPECT_EQ(FReport->EnabledDataSets()->GetItem(i)->DataSet(), wrapper);
    }
    // Opened on the first record, wherever the table stood.
    EXPECT_TRUE(FTables->ClientDataSets(0)->Active());
    EXPECT_EQ(FTables->Wrappers(0)->GetValue(QStringLiteral("id")).AsInteger(), 7);
    EXPECT_EQ(FTables->Wrappers(1)->GetValue(QStringLiteral("item")).AsString(), QStringLiteral("pen"));

    // The template names its data sets in other cases ("orders", "LINES", "ORDERS").
    ASSERT_EQ(TReportHelper::LoadTemplateFromFile(QStringLiteral("orders.qv3"), false, FReport), 1);
    EXPECT_TRUE(FReport->Errors().isEmpty()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(FReport->DataSets()->Count(), 2);
    EXPECT_EQ(FReport->DataSets()->GetItem(0)->DataSet(), FTables->Wrappers(0));
    EXPECT_EQ(FReport->DataSets()->GetItem(1)->DataSet(), FTables->Wrappers(1));
    ASSERT_NE(Object<TqvxMasterData>("MasterData1"), nullptr);
    EXPECT_EQ(Object<TqvxMasterData>("MasterData1")->DataSet(), FTables->Wrappers(0));
    EXPECT_EQ(Object<TqvxDetailData>("DetailData1")->DataSet(), FTables->Wrappers(1));
    EXPECT_EQ(Object<TqvxMemoView>("Memo2")->DataSet(), FTables->Wrappers(0));
    EXPECT_EQ(Object<TqvxMemoView>("Memo3")->DataSet(), FTables->Wrappers(1));
}

TEST_F(ReportBindingTest, BindingAgainReplacesTheEarlierDataSets)
{
    ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
    ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
    // Old data sets still registered under the table names would be found first.
    EXPECT_EQ(RegisteredAs(QStringLiteral("Orders")), 1);
    EXPECT_EQ(RegisteredAs(QStringLiteral("Lines")), 1);
    EXPECT_EQ(FTables->WrapperCount(), 2);
    EXPECT_EQ(FReport->DataSets()->Count(), 2);
    // Freeing the list takes its data sets out of the process and out of the report.
    FTables.reset();
    EXPECT_EQ(RegisteredAs(QStringLiteral("Orders")), 0);
    for (int i = 0; i < FReport->DataSets()->Count(); ++i)
        EXPECT_EQ(FReport->DataSets()->GetItem(i)->DataSet(), nullptr);
}

TEST_F(ReportBindingTest, BindingCodes)
{
    struct TCase
    {
        const char *Json;
        int Code;
        int Bound;    // data sets made and listed in the report
    };
    const TCase cases[] = {
        {R"({"Tables":[]})", 1, 0},
        {R"({"Tables":[{"Name":"A","Cols":[{"name":"x","type":"int"}],"Data":[]}]})", 1, 1},
        // A table without columns has no data set to open: binding stops at it.
        {R"({"Tables":[{"Name":"A","Data":[]},{"Name":"B","Cols":[{"name":"x","type":"int"}],"Data":[]}]})", -6, 0},
        {R"({"Tables":[{"Name":"A","Cols":[{"name":"x","type":"int"}],"Data":[]},{"Name":"B","Data":[]},
             {"Name":"C","Cols":[{"name":"y","type":"int"}],"Data":[]}]})", -6, 1},
        // "ds" + a name that is no identifier is no object name.
        {R"({"Tables":[{"Name":"a b","Cols":[{"name":"x","type":"int"}],"Data":[]}]})", -6, 0},
    };
    for (const TCase &c : cases) {
        // Whatever an earlier binding listed is gone.
        ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
        auto list = TTableJSon::MultiCDSFromJson(QString::fromUtf8(c.Json), QString(), QString());
        EXPECT_EQ(TReportHelper::SetDatasetForReport(*list, FReport.get()), c.Code) << c.Json;
        EXPECT_EQ(list->WrapperCount(), c.Bound) << c.Json;
        EXPECT_EQ(FReport->DataSets()->Count(), c.Bound) << c.Json;
        EXPECT_EQ(FReport->EnabledDataSets()->Count(), c.Bound) << c.Json;
        // The half-made data set of a failing table is not left registered.
        int registered = 0;
        for (const char *name : {"A", "B", "C", "a b"})
            registered += RegisteredAs(QLatin1String(name));
        EXPECT_EQ(registered, c.Bound) << c.Json;
    }
    EXPECT_EQ(TReportHelper::SetDatasetForReport(*FTables, nullptr), -6);
}

TEST_F(ReportBindingTest, DataBandsBoundByExactNameOthersLeftAlone)
{
    ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
    ASSERT_EQ(TReportHelper::LoadTemplateFromFile(QStringLiteral("orders.qv3"), false, FReport), 1);
    auto *master = Object<TqvxMasterData>("MasterData1");
    auto *detail = Object<TqvxDetailData>("DetailData1");
    auto *memo = Object<TqvxMemoView>("Memo1");
    ASSERT_TRUE(master && detail && memo);
    master->SetDataSet(nullptr);
    detail->SetDataSet(nullptr);
    TqvxDataSet *const memoDataSet = memo->DataSet();

    // The bands as the template text gives them: MasterData1 asks for "ORDERS", which is not the
    // exact name in the report's list, DetailData1 for "Lines".
    QString text;
    ASSERT_EQ(TReportHelper::LoadTemplAsTextFromFile(QStringLiteral("orders.qv3"), text), 1);
    TDSBandList bands;
    ASSERT_EQ(TReportHelper::FindDatasetRelatedBand(text, bands), 1);
    ASSERT_EQ(bands.Count(), 2);
    EXPECT_EQ(TReportHelper::SetDatasetForBand(FTables.get(), bands, FReport.get()), 1);
    EXPECT_EQ(master->DataSet(), nullptr);
    EXPECT_EQ(detail->DataSet(), FTables->Wrappers(1));
    EXPECT_EQ(detail->DataSetName(), QStringLiteral("Lines"));

    // Records naming a text object, a band that holds no data set, or nothing: skipped.
    TDSBandList others;
    others.Add({QStringLiteral("TqvxMasterData"), QStringLiteral("Memo1"), QStringLiteral("dsLines"), QStringLiteral("Lines")});
    others.Add({QStringLiteral("TqvxMasterData"), QStringLiteral("PageHeader1"), QStringLiteral("dsLines"), QStringLiteral("Lines")});
    others.Add({QStringLiteral("TqvxMasterData"), QStringLiteral("NoSuchBand"), QStringLiteral("dsLines"), QStringLiteral("Lines")});
    others.Add({QStringLiteral("TqvxMasterData"), QStringLiteral("MasterData1"), QStringLiteral("dsOrders"), QStringLiteral("Orders")});
    EXPECT_EQ(TReportHelper::SetDatasetForBand(nullptr, others, FReport.get()), 1);
    EXPECT_EQ(memo->DataSet(), memoDataSet);
    EXPECT_EQ(master->DataSet(), FTables->Wrappers(0));
    EXPECT_EQ(TReportHelper::SetDatasetForBand(nullptr, others, nullptr), 1);
}

TEST_F(ReportBindingTest, BlankReports)
{
    std::unique_ptr<TqvxReport> none;
    ASSERT_EQ(TReportHelper::CreateBlankReport(none), 1);
    ASSERT_NE(none, nullptr);
    ASSERT_EQ(none->PagesCount(), 2);
    EXPECT_NE(dynamic_cast<TqvxDataPage *>(none->Pages(0)), nullptr);
    auto *page = dynamic_cast<TqvxReportPage *>(none->Pages(1));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Name().isEmpty());
    EXPECT_EQ(double(page->LeftMargin()), 10.0);
    EXPECT_EQ(double(page->BottomMargin()), 10.0);
    EXPECT_GT(double(page->PaperWidth()), 0.0);

    // Pages already there stay; the new report page gets a name of its own.
    TqvxReport *const same = none.get();
    ASSERT_EQ(TReportHelper::CreateBlankReport(none), 1);
    EXPECT_EQ(none.get(), same);
    ASSERT_EQ(none->PagesCount(), 4);
    EXPECT_NE(none->Pages(3)->Name(), page->Name());
    EXPECT_FALSE(none->Pages(3)->Name().isEmpty());
}

TEST_F(ReportBindingTest, TemplatesFromTheFolder)
{
    struct TCase
    {
        const char *Name;
        bool Design;
        bool StartWithReport;
        int Code;
        int Pages;    // -1: no report
    };
    const TCase cases[] = {
        {"orders.qv3", false, true, 1, 2},
        {"orders.qv3", false, false, 1, 2},
        {"missing.qv3", false, false, -4, -1},
        {"missing.qv3", true, false, 1, 2},
        // Refused before anything is read: the report stays as it was.
        {"../orders.qv3", false, true, -4, 0},
        // A failed load clears the report; like every load it leaves the data page.
        {"hello.qv3", false, true, -5, 1},
    };
    // The template's data sets are there: a report made by the loader shows what it misses.
    ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
    for (const TCase &c : cases) {
        std::unique_ptr<TqvxReport> report = c.StartWithReport ? NewSilentReport() : nullptr;
        EXPECT_EQ(TReportHelper::LoadTemplateFromFile(QLatin1String(c.Name), c.Design, report), c.Code) << c.Name;
        if (c.Pages < 0) {
            EXPECT_EQ(report, nullptr) << c.Name;
            continue;
        }
        ASSERT_NE(report, nullptr) << c.Name;
        // A template that failed leaves a cleared report.
        EXPECT_EQ(report->PagesCount(), c.Pages) << c.Name;
        if (c.Code == 1 && !c.Design) {
            EXPECT_EQ(report->FileName(), FFolder.filePath(QLatin1String(c.Name))) << c.Name;
        }
    }
}

TEST_F(ReportBindingTest, TemplatesFromBase64)
{
    QBuffer wrapped;
    wrapped.setData(ReadFixture("orders.qv3"));
    wrapped.open(QIODevice::ReadOnly);
    // MIME text: CR LF after every 76 characters.
    const QString mime = TVyBase64::StreamToBase64(wrapped);
    ASSERT_TRUE(mime.contains(QLatin1String("\r\n")));
    const QString oneLine = QString::fromLatin1(ReadFixture("orders.qv3").toBase64());
    const QString hello = QString::fromLatin1(QByteArray("hello, no template here").toBase64());

    enum TStart { stNone, stReport };
    enum TEnd { enReleased, enSame, enLoaded, enBlank };
    struct TCase
    {
        QString Text;
        bool Design;
        TStart Start;
        int Code;
        TEnd End;
    };
    const TCase cases[] = {
        {QStringLiteral("base64:") + oneLine, false, stReport, 1, enLoaded},
        {QStringLiteral("BASE64:") + mime, false, stNone, 1, enLoaded},
        {oneLine.left(8) + QStringLiteral("bAsE64:") + oneLine.mid(8), false, stReport, 1, enLoaded},
        {QStringLiteral("base64:"), false, stReport, -4, enSame},
        {QString(), false, stNone, -4, enReleased},
        {QStringLiteral("base64:"), true, stNone, 1, enBlank},
        {QStringLiteral("base64:@@ no base64 @@"), false, stReport, -5, enSame},
        {QStringLiteral("base64:") + oneLine.left(10) + QStringLiteral("中") + oneLine.mid(10), false, stReport, -5, enSame},
        {QStringLiteral("base64:") + hello, false, stReport, -5, enReleased},
    };
    ASSERT_EQ(TReportHelper::SetDatasetForReport(*FTables, FReport.get()), 1);
    for (const TCase &c : cases) {
        std::unique_ptr<TqvxReport> report = c.Start == stReport ? NewSilentReport() : nullptr;
        TqvxReport *const before = report.get();
        EXPECT_EQ(TReportHelper::LoadTemplateFromBase64(c.Text, c.Design, report), c.Code) << c.Text.left(40).toStdString();
        switch (c.End) {
        case enReleased:
            EXPECT_EQ(report, nullptr) << c.Text.left(40).toStdString();
            break;
        case enSame:
            EXPECT_EQ(report.get(), before) << c.Text.left(40).toStdString();
            break;
        case enLoaded:
            ASSERT_NE(report, nullptr);
            EXPECT_NE(report->FindObject(QStringLiteral("MasterData1")), nullptr) << c.Text.left(40).toStdString();
            break;
        case enBlank:
            ASSERT_NE(report, nullptr);
            EXPECT_EQ(report->PagesCount(), 2);
            break;
        }
    }
}

} // namespace
