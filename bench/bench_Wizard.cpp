// The standard report wizard's Finish, as the author waits for it: the report built over a data
// set of many fields and shown in the designer (budget 300 ms for 200 fields).
#include "DesignerBench.h"

#include "DBClient.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"
#include "qvxStyles.h"
#include "window/qvxDesgn.h"
#include "wizards/qvxStdWizard.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_WizardFinish(benchmark::State &state)
{
    const int fields = int(state.range(0));
    TClientDataSet source;
    QStringList names;
    for (int i = 0; i < fields; ++i) {
        names << QStringLiteral("Field%1").arg(i);
        source.FieldDefs().Add(names.back(), ftWideString, 5 + i % 30);
    }
    source.CreateDataSet();
    std::unique_ptr<TqvxDBDataset> table(NewComponent<TqvxDBDataset>(nullptr));
    table->SetUserName(QStringLiteral("Wide"));
    table->SetDataSet(&source);

    TBenchDesignerWindow window;
    TqvxReport *report = window.Report.get();
    TqvxDesignerForm *designer = window.Designer.get();

    TqvxStyleSheet sheet;
    QString problem;
    qvxLoadWizardStyleSheet(sheet, qvxWizardStyleSheetFile(), problem);
    TqvxStdWizardChoice choice;
    choice.DataSet = table.get();
    choice.Fields = names.mid(1);
    choice.Groups = names.mid(0, 1);
    choice.StyleSet = sheet.GetItems(0);

    for (auto _ : state) {
        // The empty report the dialog shows while the author chooses.
        state.PauseTiming();
        designer->Lock();
        report->Clear();
        designer->AddDefaultPages();
        designer->SetReportDefaults();
        designer->ReloadReport();
        state.ResumeTiming();

        designer->Lock();
        qvxBuildWizardReport(report, choice);
        designer->ReloadReport();
    }
    state.counters["objects"] = double(report->AllObjects().size());
}
BENCHMARK(BM_WizardFinish)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunDesignerBenchmarks(argc, argv);
}
