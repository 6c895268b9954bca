// How soon a report script that loops without end stops when the user stops the run (the
// progress window's Cancel, closing the preview and the designer's Stop all set the report's
// Terminated): a loop with an empty body (JScript: an empty block) and a counting loop in each of
// the four languages run as the main block; a timer due 30 ms after the start stops the run. "latency_ms" is the time
// from the moment the timer was due to the end of the run: how long the click waits for the
// message queue to run, plus the script's way out. It must stay well below 100 ms.
#include "EngineBench.h"
#include "qvxClass_report.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct BenchLoop
{
    const char *Language;
    QStringList Empty;
    QStringList Counting;
};

const BenchLoop &benchLoop(int Index)
{
    static const BenchLoop loops[] = {
        {"RuvereRuvizu",
         {QStringLiteral("var i: Integer; begin i := 0; while True do ; end.")},
         {QStringLiteral("var i: Integer; begin i := 0; while True do i := i + 1; end.")}},
        {"Z++Uravev", {QStringLiteral("int i; { i = 0; while (true) ; }")}, {QStringLiteral("int i; { i = 0; while (true) i = i + 1; }")}},
        {"JScript", {QStringLiteral("var i = 0; while (true) {}")}, {QStringLiteral("var i = 0; while (true) i = i + 1;")}},
        {"VirizIvizev",
         {QStringLiteral("Dim i = 0"), QStringLiteral("While True"), QStringLiteral("Wend")},
         {QStringLiteral("Dim i = 0"), QStringLiteral("While True"), QStringLiteral("i = i + 1"), QStringLiteral("Wend")}},
    };
    return loops[Index];
}

void BM_EndlessLoopStops(benchmark::State &state)
{
    const BenchLoop &loop = benchLoop(int(state.range(0)));
    const bool counting = state.range(1) != 0;
    state.SetLabel(QStringLiteral("%1, %2").arg(QString::fromUtf8(loop.Language), counting ? QStringLiteral("i := i + 1") : QStringLiteral("empty body")).toStdString());
    TqvxReport report(nullptr);
    report.EngineOptions()->SetNewSilentMode(simSilent);
    report.SetScriptLanguage(QString::fromUtf8(loop.Language));
    report.SetScriptText(counting ? loop.Counting : loop.Empty);
    constexpr int dueAfter = 30;
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(dueAfter, [&report] { report.SetTerminated(true); });
        report.PrepareReport();
        const double latency = double(clock.nsecsElapsed()) / 1e6 - dueAfter;
        if (!report.Terminated())
            state.SkipWithError("the run was not stopped");
        total += latency;
        worst = std::max(worst, latency);
    }
    state.counters["latency_ms"] = total / double(state.iterations());
    state.counters["worst_ms"] = worst;
}

} // namespace

BENCHMARK(BM_EndlessLoopStops)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char **argv)
{
    return RunEngineBenchmarks(argc, argv);
}
