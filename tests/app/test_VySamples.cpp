// The sample templates that come with the program: the files in resources/samples are what the
// generator makes, and each opens with its tables bound and its section written back unchanged.
#include "DBJsonHelper.h"
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VySamples.h"
#include "VyTestSupport.h"

#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace vytest;

QString SampleFolder()
{
    return QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/samples");
}

TEST(VySamples, TheShippedFilesAreTheGeneratorsOutput)
{
    ASSERT_EQ(VySamples::Samples().size(), 3);
    for (const VySamples::TSample &sample : VySamples::Samples()) {
        SCOPED_TRACE(sample.FileName.toStdString());
        const QByteArray shipped = ReadFile(QDir(SampleFolder()).filePath(sample.FileName));
        ASSERT_FALSE(shipped.isEmpty()) << "run vy_make_samples resources/samples";
        EXPECT_TRUE(shipped == VySamples::SampleFile(sample)) << "run vy_make_samples resources/samples";
        // The comparisons of saved files leave out the one date a save changes.
        EXPECT_TRUE(shipped.contains("ReportOptions.LastChange="));
        EXPECT_FALSE(WithoutLastChange(shipped).contains("LastChange"));
    }
}

TEST(VySamples, EachOpensWithItsTablesAndSavesItsSectionBack)
{
    TCurrentFolder folder;
    for (const VySamples::TSample &sample : VySamples::Samples()) {
        SCOPED_TRACE(sample.FileName.toStdString());
        TFormDesigner window;
        window.show();
        TqvxReport *report = VyReport();
        const QString file = QFileInfo(QDir(SampleFolder()).filePath(sample.FileName)).absoluteFilePath();
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.OpenFiles({file});
            ASSERT_TRUE(window.qvxDesigner1LoadReport(report));
        }
        EXPECT_EQ(window.DataStruct(), sample.Json);
        ASSERT_NE(window.CDSList(), nullptr);
        EXPECT_GT(window.CDSList()->WrapperCount(), 0);
        // Every data band found its table.
        auto *data = dynamic_cast<TqvxDataBand *>(report->FindObject(QStringLiteral("MasterData1")));
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->DataSet(), nullptr);
        const QString copy = folder.Path(sample.FileName);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(copy);
        ASSERT_TRUE(window.qvxDesigner1SaveReport(report, true));
        EXPECT_TRUE(ReadFile(copy) == ReadFile(file));
    }
}

} // namespace
