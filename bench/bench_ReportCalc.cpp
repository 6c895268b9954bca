// Report expressions as the engine asks for them, once per object and record: a data field
// (resolved without the script), an expression the cache compiled before (only run), and the
// first compile of a new expression text.
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxStartup.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class BenchDataSet : public TqvxUserDataSet
{
public:
    using TqvxUserDataSet::TqvxUserDataSet;
    Variant GetValue(const QString &Index) override { return Index.size() == 3 ? Variant(4) : Variant(2.5); }
};

struct BenchReport
{
    BenchReport()
    {
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Data.SetUserName(QStringLiteral("Items"));
        Report->DataSets()->Add(&Data);
        Report->SetScriptText({QStringLiteral("var Qty: Integer; Price: Double;"),
                               QStringLiteral("begin Qty := 4; Price := 2.5; end.")});
        Report->PrepareScript();
        Report->Script()->Execute();
    }
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    BenchDataSet Data{nullptr};
};

void BM_CalcDataField(benchmark::State &State)
{
    BenchReport b;
    const QString expr = QStringLiteral("Items.\"Qty\"");
    for (auto _ : State)
        benchmark::DoNotOptimize(b.Report->Calc(expr));
    State.SetItemsProcessed(State.iterations());
}

void BM_CalcCachedExpression(benchmark::State &State)
{
    BenchReport b;
    const QString expr = QStringLiteral("Qty * Price");
    b.Report->Calc(expr);
    for (auto _ : State)
        benchmark::DoNotOptimize(b.Report->Calc(expr));
    State.SetItemsProcessed(State.iterations());
}

void BM_CalcFirstCompile(benchmark::State &State)
{
    BenchReport b;
    int n = 0;
    for (auto _ : State) {
        // A text of its own each time: every iteration compiles.
        const QString expr = QStringLiteral("Qty * Price + ") + QString::number(++n);
        benchmark::DoNotOptimize(b.Report->Calc(expr));
    }
}

} // namespace

BENCHMARK(BM_CalcDataField)->Iterations(1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CalcCachedExpression)->Iterations(1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CalcFirstCompile)->Iterations(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    qvxModelStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qvxModelShutdown();
    return 0;
}
