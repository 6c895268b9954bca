// The designer application as a user feels it: from nothing to a painted design tab (target
// under 1.5 s), and the preview tab's first page for each sample template (target under 300 ms).
#include "ScriptedUIService.h"
#include "VyDesigner.h"
#include "VySamples.h"
#include "qvxAddinsStartup.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPreview.h"
#include "controls/qvxDock.h"
#include "window/qvxDesgn.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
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
void StartToPaintedDesignTab(benchmark::State &state)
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

void BM_StartupToPaintedDesignTab(benchmark::State &state)
{
    StartToPaintedDesignTab(state);
}
BENCHMARK(BM_StartupToPaintedDesignTab)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same start with the layout a previous run stored (an inspector moved to the right, the
// data tree hidden, recent files): the store is read and every tool window placed before the
// tab paints.
void BM_StartupWithRestoredLayout(benchmark::State &state)
{
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    {
        TFormDesigner window;
        window.resize(1280, 900);
        window.show();
        QCoreApplication::processEvents();
        if (auto *designer = dynamic_cast<TqvxDesignerForm *>(window.DesignerForm())) {
            designer->DockSite(QStringLiteral("RightDockSite"))
                ->DockWindow(designer->findChild<QDockWidget *>(QStringLiteral("qvxObjectInspector")));
            designer->findChild<QDockWidget *>(QStringLiteral("qvxDataTreeForm"))->hide();
            designer->SetRecentFiles({QStringLiteral("/tmp/a.qv3"), QStringLiteral("/tmp/b.qv3")});
        }
        window.close();
    }
    StartToPaintedDesignTab(state);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
BENCHMARK(BM_StartupWithRestoredLayout)->Unit(benchmark::kMillisecond)->MinTime(2);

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
