// The prepared-pages store at the size of a large run: 2,000 pages of 50 rows, each row a data
// band with eight texts (900,000 objects), filled as the engine fills it. Reports the bytes the
// store holds per object, building one page, and saving and loading the prepared report; and a
// fill of many short pages that all go to the file cache.
#include "EngineBench.h"
#include "BenchMemory.h"
#include "Components.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreviewPages.h"

#include <QBuffer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int benchPages = 2000;
constexpr int benchRows = 50;
constexpr int benchTexts = 8;

struct BenchRun
{
    BenchRun()
    {
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        Band = NewComponent<TqvxDataBand>(Page);
        Band->SetName(QStringLiteral("MasterData1"));
        Band->SetHeight(18);
        for (int i = 0; i < benchTexts; ++i) {
            auto *memo = NewComponent<TqvxMemoView>(Band);
            memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
            memo->SetBounds(i * 80, 0, 78, 18);
            Memos.push_back(memo);
        }
        Store = dynamic_cast<TqvxPreviewPages *>(Report->PreviewPages());
    }

    void Fill(int Pages = benchPages, int Rows = benchRows)
    {
        Store->Clear();
        Store->Initialize();
        Store->AddSourcePage(Page);
        Store->BeginPass();
        int row = 0;
        for (int p = 0; p < Pages; ++p) {
            Store->AddPage(Page);
            for (int r = 0; r < Rows; ++r, ++row) {
                Band->SetTop(r * 18);
                for (int i = 0; i < benchTexts; ++i)
                    Memos[size_t(i)]->SetText(i == 0 ? QStringLiteral("Customer %1").arg(row) : QString::number(row * 7 + i));
                Store->AddObject(Band);
            }
        }
        Store->Finish();
    }

    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxReportPage *Page;
    TqvxDataBand *Band;
    std::vector<TqvxMemoView *> Memos;
    TqvxPreviewPages *Store;
};

// Filled once for the read benchmarks; freed before the engine shuts down.
std::unique_ptr<BenchRun> benchFilledRun;

BenchRun &benchFilled()
{
    if (!benchFilledRun) {
        benchFilledRun = std::make_unique<BenchRun>();
        benchFilledRun->Fill();
    }
    return *benchFilledRun;
}

constexpr double benchObjects = double(benchPages) * benchRows * (benchTexts + 1);

void BM_PreviewPagesFill(benchmark::State &state)
{
    BenchRun run;
    for (auto _ : state) {
        const double before = benchResident();
        run.Fill();
        const double after = benchResident();
        state.counters["resident_bytes_per_object"] = (after - before) / benchObjects;
        state.counters["frozen_bytes_per_object"] = double(run.Store->FrozenBytes()) / benchObjects;
    }
}

// Many short pages with the file cache on and no memory budget: every page frozen moves to the
// file cache at once, so the cost of finding what to move shows against the pages already there.
void BM_PreviewPagesFillFileCache(benchmark::State &state)
{
    BenchRun run;
    run.Report->EngineOptions()->SetUseFileCache(true);
    run.Report->EngineOptions()->SetMaxMemSize(0);
    for (auto _ : state)
        run.Fill(int(state.range(0)), 1);
    state.counters["pages"] = double(state.range(0));
}

void BM_PreviewPagesGetPage(benchmark::State &state)
{
    BenchRun &run = benchFilled();
    int index = 0;
    for (auto _ : state) {
        // Pages far apart, so the cache of built pages never answers.
        index = (index + 97) % benchPages;
        benchmark::DoNotOptimize(run.Store->GetPage(index));
    }
}

void BM_PreviewPagesSave(benchmark::State &state)
{
    BenchRun &run = benchFilled();
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        run.Store->SaveToStream(&buffer);
    }
    state.counters["file_bytes"] = double(bytes.size());
}

void BM_PreviewPagesLoad(benchmark::State &state)
{
    BenchRun &run = benchFilled();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        run.Store->SaveToStream(&buffer);
    }
    BenchRun target;
    for (auto _ : state) {
        target.Store->Clear();
        benchTrim();
        const double before = benchResident();
        benchResetPeak();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        target.Store->LoadFromStream(&buffer);
        const double after = benchResident();
        state.counters["resident_bytes_per_object_after_load"] = (after - before) / benchObjects;
        // What loading needs at its height, above what the process held before: the memory
        // budget holds for the whole load, not only for its result.
        state.counters["load_peak_mb"] = (benchPeakResident() - before) / 1048576;
        state.counters["after_load_mb"] = (after - before) / 1048576;
    }
    state.counters["file_mb"] = double(bytes.size()) / 1048576;
}

} // namespace

BENCHMARK(BM_PreviewPagesFill)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewPagesFillFileCache)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(5000)->Arg(20000);
BENCHMARK(BM_PreviewPagesGetPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPagesSave)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PreviewPagesLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    return RunEngineBenchmarks(argc, argv, [] { benchFilledRun.reset(); });
}
