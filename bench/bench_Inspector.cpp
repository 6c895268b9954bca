// The object inspector rebuilding its grid for a new selection: the merged rows, the events
// moved to their tab, the object list, the remembered row and the painted grid. Selecting
// everything on a busy page must not make the designer lag (budget: 100 ms for 1,000 text
// objects, 10 ms for one).
#include "DesignerBench.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "inspector/qvxInsp.h"


#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The inspector's designer: nothing but the inspector's refreshes.
class BenchDesigner : public TqvxCustomDesigner
{
public:
    using TqvxCustomDesigner::TqvxCustomDesigner;
    QStringList Code() const override { return {}; }
    QString InsertExpression(const QString &Expr) override { return Expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override {}
    void DisableInspectorUpdate() override {}
    void EnableInspectorUpdate() override {}
};

void BM_InspectorSelection(benchmark::State &state)
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    auto *page = NewComponent<TqvxReportPage>(report.get());
    std::vector<TTracked<TqvxComponent>> selection;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto *memo = NewComponent<TqvxMemoView>(page);
        memo->CreateUniqueName();
        selection.emplace_back(memo);
    }
    BenchDesigner designer(report.get(), false);
    TqvxObjectInspector inspector(&designer);
    inspector.resize(240, 600);
    inspector.show();
    inspector.SetObjects(selection);
    for (auto _ : state) {
        inspector.SetSelectedObjects(selection);
        // The rows are on screen once the grid has painted.
        inspector.PaintBox()->repaint();
    }
    state.counters["objects"] = n;
    state.counters["rows"] = inspector.RowCount();
}
BENCHMARK(BM_InspectorSelection)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunDesignerBenchmarks(argc, argv); }
