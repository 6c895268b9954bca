// Rich text where a user feels it: a 1 MB RTF read into a document and written again, and a
// rich text that flows over 50 and over 100 pages printed: the engine splits it into its pages,
// the store builds them and the PDF printer draws them. The split is one pass over the lines, so
// 100 pages take about twice 50. A rich-text object of 25 MB is loaded, painted first and painted
// again: the first paint lays out only the lines the object shows (budget 1 s after the load),
// a repaint draws from the layout kept (budget 20 ms).
#include "PlatformTypes.h"
#include "QtPrinterBackend.h"
#include "RichDocument.h"
#include "Rtf.h"
#include "RxRichEdit.h"
#include "AddinsBench.h"
#include "qvxClass_bands.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreviewPages.h"
#include "qvxPrinter.h"
#include "richtext/qvxRich.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

const QByteArray &BenchHeader()
{
    static const QByteArray header = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                                     "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}{\\colortbl ;\\red192\\green0\\blue0;}\\fs20 ";
    return header;
}

// One paragraph of a business text: formats, Chinese in both of RTF's forms, a tab.
QByteArray BenchParagraph(int Number)
{
    return "\\pard\\fi360\\sa120 {\\b Item " + QByteArray::number(Number)
           + "}: the quantity {\\cf1 shipped} this month rose by {\\i twelve} per cent\\tab "
             "\\f1\\'d6\\'d0\\'ce\\'c4 \\u25253\\'3f\\u34920\\'3f\\f0  and the amount owed is paid in full by the end of the quarter.\\par\r\n";
}

// Paragraphs until the text has Size bytes, a small table every 200 paragraphs.
QByteArray BenchDocument(qsizetype Size)
{
    QByteArray rtf = BenchHeader();
    for (int i = 1; rtf.size() < Size; ++i) {
        rtf += BenchParagraph(i);
        if (i % 200 == 0)
            rtf += "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\r\n";
    }
    return rtf + "}";
}

QByteArray BenchParagraphs(int Count)
{
    QByteArray rtf = BenchHeader();
    for (int i = 1; i <= Count; ++i)
        rtf += BenchParagraph(i);
    return rtf + "}";
}

void BM_ReadRtf1MB(benchmark::State &state)
{
    const QByteArray rtf = BenchDocument(1024 * 1024);
    for (auto _ : state) {
        TRichDocument document(true);
        QTextCursor cursor(&document);
        const auto start = std::chrono::steady_clock::now();
        ReadRtf(rtf, cursor);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["MB"] = double(rtf.size()) / (1024 * 1024);
}
BENCHMARK(BM_ReadRtf1MB)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same text loaded as the report object and the editor load theirs: into the control, with
// no undo history kept for the loading.
void BM_LoadRtf1MB(benchmark::State &state)
{
    const QByteArray rtf = BenchDocument(1024 * 1024);
    TRxRichEdit edit(nullptr, true);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        edit.LoadFromBytes(rtf);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(edit.GetTextLen());
    }
    state.counters["MB"] = double(rtf.size()) / (1024 * 1024);
}
BENCHMARK(BM_LoadRtf1MB)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteRtf1MB(benchmark::State &state)
{
    TRichDocument document(true);
    QTextCursor cursor(&document);
    ReadRtf(BenchDocument(1024 * 1024), cursor);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray written = WriteRtf(document);
        size = written.size();
        benchmark::DoNotOptimize(written.constData());
    }
    state.counters["MB"] = double(size) / (1024 * 1024);
}
BENCHMARK(BM_WriteRtf1MB)->Unit(benchmark::kMillisecond);

// A rich-text object of about 25 MB of RTF as the designer and the preview show it: the text is
// loaded, then painted for the first time, then painted again as a window repaints. Only the
// lines the object shows are laid out and drawn, so the first paint does not wait for the rest
// of the text and a repaint draws what it drew before.
struct TBigRich
{
    TBigRich()
    {
        Rich->SetBounds(20, 20, 700, 500);
    }

    std::unique_ptr<TqvxRichView> Rich = std::make_unique<TqvxRichView>(nullptr);
    QImage Image{760, 560, QImage::Format_ARGB32_Premultiplied};

    void Paint(qreal Scale = 1)
    {
        QPainter painter(&Image);
        Rich->Draw(&painter, Scale, Scale, 0, 0);
    }
};

const QByteArray &BigRtf()
{
    static const QByteArray rtf = BenchDocument(25 * 1024 * 1024);
    return rtf;
}

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

void BM_LoadRtf25MB(benchmark::State &state)
{
    const QByteArray &rtf = BigRtf();
    for (auto _ : state) {
        TBigRich big;
        const auto start = std::chrono::steady_clock::now();
        big.Rich->RichEdit()->LoadFromBytes(rtf);
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["MB"] = double(rtf.size()) / (1024 * 1024);
}
BENCHMARK(BM_LoadRtf25MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FirstPaintRtf25MB(benchmark::State &state)
{
    const QByteArray &rtf = BigRtf();
    for (auto _ : state) {
        TBigRich big;
        big.Rich->RichEdit()->LoadFromBytes(rtf);
        const auto start = std::chrono::steady_clock::now();
        big.Paint();
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_FirstPaintRtf25MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Repaints at the zoom of the first paint (0) and at a changing zoom, as the preview's zoom box
// does (1).
void BM_RepaintRtf25MB(benchmark::State &state)
{
    const bool zooming = state.range(0) != 0;
    TBigRich big;
    big.Rich->RichEdit()->LoadFromBytes(BigRtf());
    big.Paint();
    int i = 0;
    for (auto _ : state) {
        big.Paint(zooming ? 0.5 + 0.25 * (i++ % 4) : 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintRtf25MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An A4 report whose one row holds a rich text of the given paragraphs in a stretching,
// splitting band between a page header and footer.
struct TFlowReport
{
    explicit TFlowReport(int Paragraphs)
    {
        Report->AfterConstruction();
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Report->EngineOptions()->SetDestroyForms(false);
        Report->PrintOptions()->SetShowDialog(false);
        auto *page = NewComponent<TqvxReportPage>(Report.get());
        page->SetName(QStringLiteral("Page1"));
        page->SetSizeAndDimensions(9, 210, 297);
        auto *header = NewComponent<TqvxPageHeader>(page);
        header->SetName(QStringLiteral("PageHeader1"));
        header->SetBounds(0, 10, 718, 40);
        auto *footer = NewComponent<TqvxPageFooter>(page);
        footer->SetName(QStringLiteral("PageFooter1"));
        footer->SetBounds(0, 400, 718, 30);
        auto *band = NewComponent<TqvxMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 100, 718, 20);
        band->SetRowCount(1);
        band->SetAllowSplit(true);
        band->SetStretched(true);
        Rich = NewComponent<TqvxRichView>(band);
        Rich->SetName(QStringLiteral("Rich1"));
        Rich->SetBounds(0, 0, 700, 20);
        Rich->SetStretchMode(smActualHeight);
        Rich->RichEdit()->LoadFromBytes(BenchParagraphs(Paragraphs));
    }

    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxRichView *Rich = nullptr;
};

// Paragraphs for about Pages pages: the height of a sample, scaled.
int ParagraphsFor(int Pages)
{
    static const double perParagraph = [] {
        TFlowReport sample(100);
        return double(sample.Rich->CalcHeight()) / 100;
    }();
    // An A4 page less 10 mm margins, the header and the footer.
    const double free = 297 * 3.77953 - 2 * 10 * 3.77953 - 40 - 30;
    return int(Pages * free / perParagraph) - 2;
}

void BM_PrintFlowingPages(benchmark::State &state)
{
    const int wanted = int(state.range(0));
    TFlowReport report(ParagraphsFor(wanted));
    QTemporaryDir dir;
    ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());
    report.Report->PrintOptions()->SetPrnOutFileName(dir.filePath(QStringLiteral("flow.prn")));
    int pages = 0;
    for (auto _ : state) {
        if (!report.Report->PrepareReport())
            state.SkipWithError("preparing failed");
        TqvxCustomPreviewPages *store = report.Report->PreviewPages();
        pages = store->Count();
        if (!store->Print())
            state.SkipWithError("printing failed");
    }
    state.counters["pages"] = pages;
    report.Report.reset();
    ResetGlobalPrinters(nullptr);
}
BENCHMARK(BM_PrintFlowingPages)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunAddinsBenchmarks(argc, argv);
}
