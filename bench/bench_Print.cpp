// Printing and exporting a large prepared report from the store, without running the report
// again: 2,001 pages of a page header, 50 rows of eight texts and a page footer, printed to the
// PDF backend (as built, and after a ".qp3" round trip) and handed to a filter that does nothing.
// Reports milliseconds per page and the resident memory the job added.
#include "EngineBench.h"
#include "BenchMemory.h"
#include "Components.h"
#include "QtPrinterBackend.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPreviewPages.h"
#include "qvxPrinter.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int benchPages = 2001;
constexpr int benchRows = 50;
constexpr int benchTexts = 8;

// The store of the benchmark: it keeps apart the time spent building pages (GetPage outside a
// drawing) and drawing them, so the figure of a job splits into building, drawing and the rest
// (printer set-up, the PDF writer). With DrawObjects it draws every object of a built page
// itself, so the figure holds the text drawing of the page whatever the store's own DrawPage does.
class TBenchPages : public TqvxPreviewPages
{
public:
    using TqvxPreviewPages::TqvxPreviewPages;
    using TClock = std::chrono::steady_clock;

    TqvxReportPage *GetPage(int Index) override
    {
        if (FDrawing)
            return TqvxPreviewPages::GetPage(Index);
        const auto start = TClock::now();
        TqvxReportPage *page = TqvxPreviewPages::GetPage(Index);
        BuildMs += std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        return page;
    }

    void DrawPage(int Index, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                  Extended OffsetY) override
    {
        // A page not built yet is built here and counted as building.
        GetPage(Index);
        const auto start = TClock::now();
        FDrawing = true;
        if (DrawObjects)
            DrawObjectsOf(Index, Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
        else
            TqvxPreviewPages::DrawPage(Index, Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
        FDrawing = false;
        DrawMs += std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    }

    void ResetTimes()
    {
        BuildMs = 0;
        DrawMs = 0;
    }

    bool DrawObjects = false;
    double BuildMs = 0;
    double DrawMs = 0;

private:
    void DrawObjectsOf(int Index, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                       Extended OffsetY)
    {
        TqvxReportPage *page = TqvxPreviewPages::GetPage(Index);
        if (!page || !Canvas)
            return;
        for (TqvxComponent *band : page->Objects())
            for (TqvxComponent *child : band->Objects())
                if (auto *view = dynamic_cast<TqvxView *>(child)) {
                    if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(view))
                        memo->FTotalPages = Count();
                    view->Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
                }
    }

    bool FDrawing = false;
};

class TNullFilter : public TqvxCustomExportFilter
{
public:
    TNullFilter() : TqvxCustomExportFilter(NoRegister{})
    {
        ShowDialog = false;
        ShowProgress = false;
    }
    void ExportObject(TqvxComponent *) override { ++Objects; }
    long long Objects = 0;
};

struct BenchReport
{
    explicit BenchReport(bool DrawObjects)
    {
        TqvxPreviewPagesFactory previous = PreviewPagesClass();
        PreviewPagesClass() = [](TqvxReport *AReport) -> std::unique_ptr<TqvxCustomPreviewPages> {
            return std::make_unique<TBenchPages>(AReport);
        };
        Report = std::make_unique<TqvxReport>(nullptr);
        PreviewPagesClass() = previous;
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Report->SetShowProgress(false);
        Report->MessagePump = [] {};
        Report->PrintOptions()->SetShowDialog(false);
        Store = dynamic_cast<TBenchPages *>(Report->PreviewPages());
        Store->DrawObjects = DrawObjects;

        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        Header = NewComponent<TqvxPageHeader>(Page);
        Header->SetName(QStringLiteral("PageHeader1"));
        Header->SetHeight(30);
        HeaderMemo = NewComponent<TqvxMemoView>(Header);
        HeaderMemo->SetName(QStringLiteral("HeaderMemo"));
        HeaderMemo->SetBounds(0, 0, 640, 24);
        HeaderMemo->SetText(QStringLiteral("Customer list"));
        Band = NewComponent<TqvxDataBand>(Page);
        Band->SetName(QStringLiteral("MasterData1"));
        Band->SetHeight(18);
        for (int i = 0; i < benchTexts; ++i) {
            auto *memo = NewComponent<TqvxMemoView>(Band);
            memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
            memo->SetBounds(i * 80, 0, 78, 18);
            Memos.push_back(memo);
        }
        Footer = NewComponent<TqvxPageFooter>(Page);
        Footer->SetName(QStringLiteral("PageFooter1"));
        Footer->SetHeight(20);
        FooterMemo = NewComponent<TqvxMemoView>(Footer);
        FooterMemo->SetName(QStringLiteral("FooterMemo"));
        FooterMemo->SetBounds(0, 0, 300, 18);
        Fill();
    }

    // As the engine writes the pages: header, rows, footer.
    void Fill()
    {
        Store->Clear();
        Store->Initialize();
        Store->AddSourcePage(Page);
        Store->BeginPass();
        int row = 0;
        for (int p = 0; p < benchPages; ++p) {
            Store->AddPage(Page);
            Header->SetTop(0);
            Store->AddObject(Header);
            for (int r = 0; r < benchRows; ++r, ++row) {
                Band->SetTop(30 + r * 18);
                for (int i = 0; i < benchTexts; ++i)
                    Memos[size_t(i)]->SetText(i == 0 ? QStringLiteral("Customer %1").arg(row) : QString::number(row * 7 + i));
                Store->AddObject(Band);
            }
            Footer->SetTop(30 + benchRows * 18);
            FooterMemo->SetText(QStringLiteral("Page %1 of [TOTALPAGES#]").arg(p + 1));
            Store->AddObject(Footer);
        }
        Store->Finish();
    }

    // Saves the pages as ".qp3" bytes and loads them back into the store.
    void RoundTrip()
    {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            Store->SaveToStream(&buffer);
        }
        Store->Clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Store->LoadFromStream(&buffer);
    }

    std::unique_ptr<TqvxReport> Report;
    TBenchPages *Store;
    TqvxReportPage *Page;
    TqvxPageHeader *Header;
    TqvxMemoView *HeaderMemo;
    TqvxDataBand *Band;
    std::vector<TqvxMemoView *> Memos;
    TqvxPageFooter *Footer;
    TqvxMemoView *FooterMemo;
};

void benchPrint(benchmark::State &state, bool DrawObjects, bool Reloaded)
{
    QTemporaryDir dir;
    ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());
    BenchReport report(DrawObjects);
    if (Reloaded)
        report.RoundTrip();
    report.Report->PrintOptions()->SetPrnOutFileName(dir.filePath(QStringLiteral("bench.prn")));
    for (auto _ : state) {
        const double before = benchResident();
        report.Store->ResetTimes();
        const auto start = std::chrono::steady_clock::now();
        if (!report.Store->Print())
            state.SkipWithError("printing failed");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const double pages = report.Store->Count();
        state.counters["ms_per_page"] = took.count() / pages;
        state.counters["build_ms_per_page"] = report.Store->BuildMs / pages;
        state.counters["draw_ms_per_page"] = report.Store->DrawMs / pages;
        // Everything else: the printer's pages, the PDF writer's page streams, the job's own steps.
        state.counters["rest_ms_per_page"] = (took.count() - report.Store->BuildMs - report.Store->DrawMs) / pages;
        state.counters["resident_growth_MB"] = (benchResident() - before) / 1e6;
        state.counters["pdf_MB"] = double(QFile(dir.filePath(QStringLiteral("bench.prn"))).size()) / 1e6;
    }
    report.Report.reset();
    ResetGlobalPrinters(nullptr);
}

void BM_PrintToPdf(benchmark::State &state) { benchPrint(state, false, false); }
void BM_PrintToPdfDrawingObjects(benchmark::State &state) { benchPrint(state, true, false); }
void BM_PrintToPdfDrawingObjectsFromQp3(benchmark::State &state) { benchPrint(state, true, true); }

// One built page drawn again and again into a PDF job: the drawing and the PDF writer without
// any page building (the page stays in the store's cache).
void BM_DrawBuiltPageToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());
    {
        BenchReport report(false);
        TqvxReportPage *page = report.Store->GetPage(0);
        TqvxCustomPrinter &printer = *GlobalPrinters().Printer();
        printer.SetFileName(dir.filePath(QStringLiteral("built.prn")));
        printer.SetPrintParams(page->PaperSize(), page->PaperWidth(), page->PaperHeight(), page->Orientation(),
                               page->Bin(), 0, 1);
        printer.BeginDoc();
        const QPoint dpi = printer.DPI();
        report.Store->ResetTimes();
        const double before = benchResident();
        for (auto _ : state) {
            printer.BeginPage();
            report.Store->DrawPage(0, printer.Canvas().Painter(), Extended(dpi.x()) / 96, Extended(dpi.y()) / 96,
                                   -printer.LeftMargin() * dpi.x() / 25.4L, -printer.TopMargin() * dpi.y() / 25.4L);
            printer.EndPage();
        }
        printer.EndDoc();
        printer.SetFileName(QString());
        state.counters["draw_ms_per_page"] = report.Store->DrawMs / double(state.iterations());
        state.counters["resident_growth_MB"] = (benchResident() - before) / 1e6;
    }
    ResetGlobalPrinters(nullptr);
}

void BM_ExportNullFilter(benchmark::State &state)
{
    BenchReport report(false);
    for (auto _ : state) {
        TNullFilter filter;
        const auto start = std::chrono::steady_clock::now();
        if (!report.Store->Export(&filter))
            state.SkipWithError("export failed");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.counters["ms_per_page"] = took.count() / report.Store->Count();
        state.counters["objects"] = double(filter.Objects);
    }
}

} // namespace

BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintToPdfDrawingObjects)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintToPdfDrawingObjectsFromQp3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DrawBuiltPageToPdf)->Unit(benchmark::kMillisecond)->Iterations(benchPages);
BENCHMARK(BM_ExportNullFilter)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return RunEngineBenchmarks(argc, argv);
}
