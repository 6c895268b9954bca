// Template XML of 5,000 text-like objects: load, save, and the in-memory snapshot the designer's
// undo takes after every edit.
#include "qvxTestObjects.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

constexpr int benchObjectCount = 5000;

std::unique_ptr<TqvxReport> benchBuildReport()
{
    qvxTestRegisterClasses();
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    TqvxTestBand *band = nullptr;
    for (int i = 0; i < benchObjectCount; ++i) {
        if (i % 50 == 0) {
            band = NewComponent<TqvxTestBand>(report.get());
            band->SetName(QStringLiteral("Band%1").arg(i / 50 + 1));
            band->SetBounds(0, i / 50 * 30.0L, 718.1107L, 22.67718L);
        }
        auto *memo = NewComponent<TqvxTestMemo>(band);
        memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
        memo->SetBounds(i % 50 * 14.3L, 0, 75.5906L, 18.89765L);
        memo->Memo.SetText(QStringLiteral("[ds.\"Field%1\"] 金额: [SUM(<ds.\"Amount\">)]").arg(i % 17));
        memo->Caption = QStringLiteral("Caption %1").arg(i);
        memo->Shape = tsBox;
        memo->Lines = {QStringLiteral("a"), QStringLiteral("b")};
        if (i % 3 == 0) {
            memo->Font()->SetName(QStringLiteral("宋体"));
            memo->Font()->SetStyle({fsBold});
        }
    }
    return report;
}

QByteArray benchSave(TqvxReport &report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(&buffer);
    return buffer.data();
}

void BM_SaveTemplate(benchmark::State &state)
{
    auto report = benchBuildReport();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = benchSave(*report).size();
    state.counters["bytes"] = double(bytes);
}

void BM_LoadTemplate(benchmark::State &state)
{
    auto source = benchBuildReport();
    const QByteArray xml = benchSave(*source);
    TqvxReport report(nullptr);
    report.AfterConstruction();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        report.LoadFromStream(&buffer);
        // The test objects note every Loaded call in a list of names; kept across iterations
        // it would grow by the whole template each time and spread the heap.
        state.PauseTiming();
        qvxTestLoadedOrder().clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(report.AllObjects().size());
}

// The undo snapshot: the whole report written as template XML into memory, as the designer
// takes it after every edit. The report is one read from a template, as it is in the designer
// (its objects lie where loading put them), not one built in code.
void BM_UndoSnapshot(benchmark::State &state)
{
    const QByteArray xml = benchSave(*benchBuildReport());
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    {
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        report->LoadFromStream(&buffer);
        qvxTestLoadedOrder().clear();
    }
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report->SaveToStream(&buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

} // namespace

BENCHMARK(BM_SaveTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
