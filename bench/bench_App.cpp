// The designer application as a user feels it: from nothing to a painted design tab (target
// under 1.5 s), and the preview tab's first page for each sample template (target under 300 ms).
#include "ScriptedUIService.h"
#include "VyDesigner.h"
#include "VySamples.h"
#include "qvxAddinsStartup.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

TScriptedUIService &Dialogs()
{
    return static_cast<TScriptedUIService &>(UIService());
}

// The window made, shown and painted once, as the program starts; the toolkit is up already.
void BM_StartupToPaintedDesignTab(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<TFormDesigner>();
        window->resize(1280, 900);
        window->show();
        window->DesignerSheet()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->DesignerSheet()->grab());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!DesignerClass())
        state.SetLabel("no designer registered: the design tab is empty");
}
BENCHMARK(BM_StartupToPaintedDesignTab)->Unit(benchmark::kMillisecond)->MinTime(2);

// A sample opened, then each visit of the preview tab: the report prepared afresh and page one
// painted.
void BM_PreviewTabFirstPage(benchmark::State &state)
{
    if (!EngineClass()) {
        state.SkipWithError("no report engine is registered: nothing to prepare");
        return;
    }
    const VySamples::TSample &sample = VySamples::Samples().at(int(state.range(0)));
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(sample.FileName);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(VySamples::SampleFile(sample)) < 0) {
        state.SkipWithError("cannot write the sample");
        return;
    }
    out.close();
    TFormDesigner window;
    window.resize(1280, 900);
    window.show();
    TUIAnswer answer;
    answer.Kind = TUICallKind::FileDialog;
    answer.Files = QStringList{file};
    Dialogs().Queue(answer);
    window.qvxDesigner1LoadReport(VyReport());
    for (auto _ : state) {
        window.PageControl1()->setCurrentIndex(1);
        window.qvxPreview1()->repaint();
        state.PauseTiming();
        window.PageControl1()->setCurrentIndex(0);
        state.ResumeTiming();
    }
    // No pages would mean the sample never loaded and only an empty template was timed.
    state.counters["pages"] = window.qvxPreview1()->PageCount();
    state.SetLabel(sample.FileName.toStdString());
    Dialogs().Reset();
}
BENCHMARK(BM_PreviewTabFirstPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qvxAddinsStartup();
    // Any dialog the runs bring up is answered as cancelled, never waited for.
    SetUIService(std::make_unique<TScriptedUIService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetUIService(nullptr);
    qvxAddinsShutdown();
    return 0;
}
