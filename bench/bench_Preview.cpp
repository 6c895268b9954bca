// What a user of the preview waits for: one prepared page of 200 text objects drawn at 100%, and
// the first page on screen after ShowReport starts a 100,000-row run (DoublePass off), painted
// offscreen by the preview control while the engine is still building the rest.
#include "EngineBench.h"
#include "Components.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreview.h"
#include "qvxPreviewPages.h"
#include "qvxPreviewWorkspace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int benchColumns = 4;
constexpr int benchRows = 50;
constexpr int benchDataRows = 100000;

// An A4 page with 10 mm margins and a data band of four text objects 20 px high.
struct BenchPage
{
    BenchPage()
    {
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        Page->SetPaperSize(9);
        Page->SetLeftMargin(10);
        Page->SetRightMargin(10);
        Page->SetTopMargin(10);
        Page->SetBottomMargin(10);
        Band = NewComponent<TqvxMasterData>(Page);
        Band->SetName(QStringLiteral("MasterData1"));
        Band->SetHeight(20);
        for (int i = 0; i < benchColumns; ++i) {
            auto *memo = NewComponent<TqvxMemoView>(Band);
            memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
            memo->SetBounds(i * 170, 0, 165, 20);
            memo->Frame()->SetTyp(TqvxFrameTypes::FromInt(15));
            Memos.push_back(memo);
        }
        Store = dynamic_cast<TqvxPreviewPages *>(Report->PreviewPages());
    }

    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxReportPage *Page;
    TqvxMasterData *Band;
    std::vector<TqvxMemoView *> Memos;
    TqvxPreviewPages *Store;
};

void BM_PreviewDrawPage(benchmark::State &state)
{
    BenchPage bench;
    bench.Store->Clear();
    bench.Store->Initialize();
    bench.Store->AddSourcePage(bench.Page);
    bench.Store->BeginPass();
    bench.Store->AddPage(bench.Page);
    for (int r = 0; r < benchRows; ++r) {
        bench.Band->SetTop(r * 20);
        for (int i = 0; i < benchColumns; ++i)
            bench.Memos[std::size_t(i)]->SetText(QStringLiteral("Row %1, column %2: %3").arg(r + 1).arg(i + 1).arg(r * 37 + i));
        bench.Store->AddObject(bench.Band);
    }
    bench.Store->Finish();
    QImage image(794, 1123, QImage::Format_ARGB32_Premultiplied);
    // The page is built once; the cache of built pages keeps it, as it does for the preview.
    bench.Store->GetPage(0);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        bench.Store->DrawPage(0, &painter, 1, 1, 0, 0);
    }
    state.counters["texts"] = double(benchRows * benchColumns);
}

// Records when the page workspace first paints with a page to show.
class TFirstPaint : public QObject
{
public:
    TFirstPaint(TqvxPreview &APreview, const QElapsedTimer &AClock) : FPreview(APreview), FClock(AClock) {}
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && Milliseconds < 0 && FPreview.PageCount() > 0)
            Milliseconds = double(FClock.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(Watched, Event);
    }
    double Milliseconds = -1;

private:
    TqvxPreview &FPreview;
    const QElapsedTimer &FClock;
};

void BM_PreviewFirstPageOfShowReport(benchmark::State &state)
{
    if (!EngineClass()) {
        state.SkipWithError("no engine is registered: the first page of ShowReport needs the report engine");
        return;
    }
    for (auto _ : state) {
        BenchPage bench;
        auto *data = NewComponent<TqvxUserDataSet>(bench.Report.get());
        data->SetName(QStringLiteral("Rows"));
        data->SetRangeEnd(reCount);
        data->SetRangeEndCount(benchDataRows);
        bench.Band->SetDataSet(data);
        for (int i = 0; i < benchColumns; ++i)
            bench.Memos[std::size_t(i)]->SetText(QStringLiteral("[Line#] / %1").arg(i + 1));
        bench.Report->EngineOptions()->SetDoublePass(false);
        TqvxPreview preview;
        preview.resize(1000, 800);
        preview.show();
        bench.Report->SetPreview(&preview);
        QElapsedTimer clock;
        TFirstPaint watcher(preview, clock);
        preview.Workspace()->viewport()->installEventFilter(&watcher);
        // ShowReport only starts the run from a timer; the engine reports no stop of a running
        // pass, so the run is over once it has begun and the report is no longer preparing.
        bool started = false;
        bench.Report->OnBeginDoc = [&](TObject *) { started = true; };
        clock.start();
        bench.Report->ShowReport();
        while ((!started && bench.Report->Errors().isEmpty()) || bench.Report->Preparing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!bench.Report->Errors().isEmpty()) {
            state.SkipWithError(bench.Report->Errors().join(QLatin1Char('\n')).toStdString().c_str());
            break;
        }
        state.counters["first_paint_ms"] = watcher.Milliseconds;
        state.counters["run_ms"] = double(clock.nsecsElapsed()) / 1e6;
        state.counters["pages"] = preview.PageCount();
        preview.Workspace()->viewport()->removeEventFilter(&watcher);
        bench.Report->SetPreview(nullptr);
    }
}

} // namespace

BENCHMARK(BM_PreviewDrawPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFirstPageOfShowReport)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return RunEngineBenchmarks(argc, argv);
}
