// The designer window's paths an author feels: a large template opened up to its first painted
// page (budget 500 ms for 1,000 objects) and the undo snapshot every change stores (budget
// 20 ms for 1,000 objects).
#include "DesignerBench.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A report page of bands, each holding text objects, n objects in all.
void FillTemplate(TqvxReport *Report, int Objects)
{
    auto *data = NewComponent<TqvxDataPage>(Report);
    data->SetParent(Report);
    data->SetName(QStringLiteral("Data"));
    auto *page = NewComponent<TqvxReportPage>(Report);
    page->SetParent(Report);
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    TqvxBand *band = nullptr;
    for (int i = 0; i < Objects; ++i) {
        if (i % 50 == 0) {
            band = NewComponent<TqvxMasterData>(Report);
            band->SetParent(page);
            band->CreateUniqueName();
            band->SetTop(20 + (i / 50) * 40);
            band->SetHeight(30);
        }
        auto *memo = NewComponent<TqvxMemoView>(Report);
        memo->SetParent(band);
        memo->CreateUniqueName();
        memo->SetLeft((i % 50) * 14);
        memo->SetWidth(14);
        memo->SetHeight(20);
        memo->SetText(QStringLiteral("[Table.\"Field%1\"]").arg(i));
    }
}

// The designer window over a template of Objects objects.
struct TDesignerFixture : TBenchDesignerWindow
{
    explicit TDesignerFixture(int Objects)
        : TBenchDesignerWindow([Objects](TqvxReport *Report) { FillTemplate(Report, Objects); })
    {
    }
};

void BM_OpenTemplateToFirstPaint(benchmark::State &state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.qv3"));
    {
        TDesignerFixture source(n);
        source.Report->SaveToFile(file);
    }
    TDesignerFixture fixture(0);
    const QImage empty = fixture.Designer->Workspace()->grab().toImage();
    for (auto _ : state) {
        fixture.Designer->LoadFile(file, false);
        QImage image = fixture.Designer->Workspace()->grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = double(fixture.Designer->Objects().size());
    // A grab that shows no more than the empty template's would time nothing: the share of
    // pixels the loaded objects changed shows they were drawn.
    const QImage shown = fixture.Designer->Workspace()->grab().toImage();
    qint64 drawn = 0;
    if (shown.size() == empty.size())
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                drawn += shown.pixel(x, y) != empty.pixel(x, y);
    state.counters["drawn_share"] = shown.isNull() ? 0.0 : double(drawn) / double(qint64(shown.width()) * shown.height());
}
BENCHMARK(BM_OpenTemplateToFirstPaint)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State &state)
{
    TDesignerFixture fixture(int(state.range(0)));
    TqvxUndoBuffer buffer;
    buffer.PictureCache = fixture.Designer->PictureCache();
    for (auto _ : state) {
        buffer.AddUndo(fixture.Report.get());
        state.PauseTiming();
        buffer.ClearUndo();
        state.ResumeTiming();
    }
    buffer.AddUndo(fixture.Report.get());
    state.counters["bytes"] = double(buffer.Size());
}
BENCHMARK(BM_UndoSnapshot)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole undo point: snapshot, redo cleared and the views told.
void BM_ModifiedUndoPoint(benchmark::State &state)
{
    TDesignerFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        fixture.Designer->SetModified(true);
        state.PauseTiming();
        fixture.Designer->UndoBuffer()->ClearUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ModifiedUndoPoint)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunDesignerBenchmarks(argc, argv); }
