// The object inspector's rows for a large selection: one property list per selected object,
// intersected and merged into the rows they share. Selecting everything on a busy page must not
// make the inspector lag (budget: 50 ms for 1,000 objects).
#include "DesignerBench.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "inspector/qvxDsgnIntf_props.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_MergedPropertyList(benchmark::State &state)
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    std::vector<TPersistent *> selection;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        // Two classes, so that the intersection has work to do.
        TqvxView *view = i % 2 ? static_cast<TqvxView *>(NewComponent<TqvxShapeView>(report.get()))
                               : static_cast<TqvxView *>(NewComponent<TqvxPictureView>(report.get()));
        view->CreateUniqueName();
        selection.push_back(view);
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TqvxPropertyList> list = BuildSelectionPropertyList(selection, nullptr);
        rows = std::size_t(list->Count());
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["objects"] = n;
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_MergedPropertyList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunDesignerBenchmarks(argc, argv); }
