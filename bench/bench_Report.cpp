// The report as a document: a 5,000-object template (a page of data bands with text objects,
// a few shapes, lines and pictures, data sets, variables) loaded from and saved to a file through
// the report's full path (kept options, password, errors), the in-memory snapshot the
// designer's undo takes, a child template over a parent of that size, and freeing reports of
// 20,000 and 200,000 objects (the cost must grow with the count, not with its square).
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxStartup.h"
#include "qvxVariables.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int benchObjectCount = 5000;

std::unique_ptr<TqvxReport> benchNewReport()
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->EngineOptions()->SetNewSilentMode(simSilent);
    return report;
}

std::unique_ptr<TqvxReport> benchBuildReport()
{
    auto report = benchNewReport();
    for (int i = 0; i < 20; ++i) {
        auto *ds = NewComponent<TqvxUserDataSet>(report.get());
        ds->SetName(QStringLiteral("Data%1").arg(i + 1));
        report->DataSets()->Add(ds);
        report->Variables()->SetVariable(QStringLiteral("Var%1").arg(i + 1), Variant(QStringLiteral("'value %1'").arg(i)));
    }
    // A page of 100 data bands holding 49 text objects each: 5,000 objects as a real template
    // lays them out, with a few shapes, lines and pictures among the text.
    auto *page = NewComponent<TqvxReportPage>(report.get());
    page->CreateUniqueName();
    page->SetDefaults();
    const int bands = benchObjectCount / 50;
    for (int b = 0; b < bands; ++b) {
        auto *band = NewComponent<TqvxMasterData>(page);
        band->CreateUniqueName();
        band->SetBounds(0, b * 22.67718L, 718.1107L, 22.67718L);
        for (int i = 0; i < 49; ++i) {
            TqvxView *view = nullptr;
            switch (i % 16) {
            case 7:
                view = NewComponent<TqvxShapeView>(band);
                break;
            case 11:
                view = NewComponent<TqvxLineView>(band);
                break;
            case 13:
                view = NewComponent<TqvxPictureView>(band);
                break;
            default: {
                auto *memo = NewComponent<TqvxMemoView>(band);
                memo->SetText(QStringLiteral("[Data%1.\"Field%2\"] 文本 %3").arg(b % 20 + 1).arg(i).arg(b * 49 + i));
                memo->SetHAlign(i % 3 == 0 ? haRight : haLeft);
                view = memo;
                break;
            }
            }
            view->CreateUniqueName();
            view->SetBounds(i * 14.3L, 0, 75.5906L, 18.89765L);
            view->SetHint(QStringLiteral("提示 %1").arg(i));
        }
    }
    report->ReportOptions()->SetPassword(QStringLiteral("pw"));
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    return report;
}

QByteArray benchSave(TqvxReport &report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(&buffer);
    return buffer.data();
}

struct BenchFiles
{
    QTemporaryDir Dir;
    QString Base;
    QString Child;
};

// A parent of the whole template and a child that moves one object in fifty and adds 100.
BenchFiles &benchFiles()
{
    static BenchFiles files = [] {
        BenchFiles f;
        f.Base = f.Dir.filePath(QStringLiteral("base.qv3"));
        f.Child = f.Dir.filePath(QStringLiteral("child.qv3"));
        benchBuildReport()->SaveToFile(f.Base);
        auto child = benchNewReport();
        child->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
        child->SetParentReport(f.Base);
        const TqvxComponentList objects = child->AllObjects();
        for (int i = 0; i < objects.size(); i += 50)
            objects.at(i)->SetTop(objects.at(i)->Top() + 5);
        for (int i = 0; i < 100; ++i) {
            auto *shape = NewComponent<TqvxShapeView>(child.get());
            shape->SetName(QStringLiteral("Own%1").arg(i + 1));
            shape->SetBounds(i * 7, 900, 5, 5);
        }
        child->SaveToFile(f.Child);
        return f;
    }();
    return files;
}

void BM_ReportLoadFile(benchmark::State &state)
{
    const QString path = benchFiles().Base;
    auto report = benchNewReport();
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    for (auto _ : state)
        report->LoadFromFile(path);
    state.counters["objects"] = double(report->AllObjects().size());
    state.counters["errors"] = double(report->Errors().size());
}

void BM_ReportSaveFile(benchmark::State &state)
{
    auto report = benchNewReport();
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    report->LoadFromFile(benchFiles().Base);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.qv3"));
    for (auto _ : state)
        report->SaveToFile(path);
    state.counters["bytes"] = double(QFile(path).size());
}

// The designer's undo: the report written into memory after every edit.
void BM_ReportSnapshot(benchmark::State &state)
{
    auto report = benchNewReport();
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    report->LoadFromFile(benchFiles().Base);
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = benchSave(*report).size();
    state.counters["bytes"] = double(bytes);
}

void BM_ChildLoadFile(benchmark::State &state)
{
    const QString path = benchFiles().Child;
    auto report = benchNewReport();
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    for (auto _ : state)
        report->LoadFromFile(path);
    state.counters["objects"] = double(report->AllObjects().size());
    state.counters["errors"] = double(report->Errors().size());
}

void BM_ChildSnapshot(benchmark::State &state)
{
    auto report = benchNewReport();
    report->ReportOptions()->SetHiddenPassword(QStringLiteral("pw"));
    report->LoadFromFile(benchFiles().Child);
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = benchSave(*report).size();
    state.counters["bytes"] = double(bytes);
}

// A report of Count objects, all owned by the report: data bands of 49 text objects each.
std::unique_ptr<TqvxReport> benchLargeReport(int Count)
{
    auto report = benchNewReport();
    auto *page = NewComponent<TqvxReportPage>(report.get());
    page->SetName(QStringLiteral("Page1"));
    int made = 1;
    for (int b = 0; made < Count; ++b) {
        auto *band = NewComponent<TqvxMasterData>(page);
        band->SetName(QStringLiteral("MasterData%1").arg(b + 1));
        ++made;
        for (int i = 0; i < 49 && made < Count; ++i, ++made) {
            auto *memo = NewComponent<TqvxMemoView>(band);
            memo->SetName(QStringLiteral("Memo%1").arg(made));
            memo->SetBounds(i * 14.3L, 0, 75.5906L, 18.89765L);
        }
    }
    return report;
}

void BM_ReportFree(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto report = benchLargeReport(count);
        state.ResumeTiming();
        report.reset();
    }
    state.counters["objects"] = double(count);
}

} // namespace

BENCHMARK(BM_ReportFree)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportLoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChildLoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChildSnapshot)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    qvxModelStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchFiles().Dir.remove();
    benchmark::Shutdown();
    qvxModelShutdown();
    return 0;
}
