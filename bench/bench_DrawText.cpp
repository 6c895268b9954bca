// The text engine's paths a user feels: laying out one text (every text object of every band of
// every page goes through it), a paragraph, and drawing a page of text objects on screen (100 %
// zoom, 96 dpi) and at printer resolution (600 dpi). The face cache is warm, as after the first
// page of a report.
#include "qvxDrawText.h"

#include "qvxStartup.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

// Called with a Scale of 1 by both single-text benchmarks, so the original and the scaled
// rectangle are equal there. The height stays 40 and only Width varies, which decides where the
// text wraps.
void Prepare(TqvxDrawText &dt, int Width, Extended Scale)
{
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(10);
    dt.SetFont(font);
    dt.SetOptions(true, true, false, false, false, true, 0);
    dt.SetGaps(0, 0, 2);
    dt.SetDimensions(Scale, Scale, 1, QRect(0, 0, Width, 40),
                     QRect(0, 0, int(Round(Width * Scale)), int(Round(40 * Scale))));
}

void BM_OneLineSetTextCalcHeight(benchmark::State &state)
{
    TqvxDrawText dt;
    // Declared after dt, so it is destroyed first and never outlives the object it refers to.
    TqvxDrawTextLock lock(dt);
    Prepare(dt, 300, 1);
    const QStringList text{QStringLiteral("Invoice 2026-0042: 17 items, total 1,234.50")};
    for (auto _ : state) {
        // The text is set again in every pass, so layout is timed together with CalcHeight; font,
        // options and dimensions are set once, outside the timing.
        dt.SetText(text);
        benchmark::DoNotOptimize(dt.CalcHeight());
    }
}
BENCHMARK(BM_OneLineSetTextCalcHeight);

void BM_TenLineParagraph(benchmark::State &state)
{
    TqvxDrawText dt;
    TqvxDrawTextLock lock(dt);
    Prepare(dt, 150, 1);
    // The adjacent literals join into a single list entry, so the breaks come from wrapping at
    // width 150 and not from the input.
    const QStringList text{QStringLiteral(
        "A paragraph of ordinary prose that a report prints in a narrow column, so that it wraps into about "
        "ten lines: every line is measured on the reference device, broken at a blank, and the style runs of "
        "its characters follow it to the next line, <b>including a bold phrase</b> on the way.")};
    // Set once before the loop so that the line counter can be read outside the timing.
    dt.SetText(text);
    state.counters["lines"] = double(dt.Text().size());
    for (auto _ : state) {
        dt.SetText(text);
        benchmark::DoNotOptimize(dt.CalcHeight());
    }
}
BENCHMARK(BM_TenLineParagraph);

// 200 text objects of a page: 40 rows of 5 cells with one or two lines each.
void DrawLayouts(TqvxDrawText &dt, QPainter &painter, Extended Scale)
{
    // Static, so the lists are built on the first call only and later passes don't pay for them.
    static const QStringList cells[5] = {
        {QStringLiteral("Cell 0 of the row, value 0")},      {QStringLiteral("Cell 1 of the row, value 1234.5")},
        {QStringLiteral("Cell 2 of the row, value 2469")},   {QStringLiteral("Cell 3 of the row, value 3703.5")},
        {QStringLiteral("Cell 4 of the row, value 4938")}};
    for (int row = 0; row < 40; ++row)
        for (int c = 0; c < 5; ++c) {
            // Font, options and gaps are set for every object, so their cost is part of the page's
            // time.
            TFont font;
            font.SetName(QStringLiteral("Arial"));
            font.SetSize(9);
            dt.SetFont(font);
            dt.SetOptions(true, true, false, false, true, true, 0);
            dt.SetGaps(0, 0, 1);
            // The last cell ends at 20 + 4 * 150 + 148 = 768 across and 20 + 39 * 27 + 26 = 1099
            // down, inside the 794 x 1123 page that DrawPage creates.
            const QRect original(20 + c * 150, 20 + row * 27, 148, 26);
            // Position and size are rounded separately: at 6.25 the second row's top of 47 becomes
            // 293.75 and is drawn at 294.
            const QRect scaled(int(Round(original.left() * Scale)), int(Round(original.top() * Scale)),
                               int(Round(original.width() * Scale)), int(Round(original.height() * Scale)));
            dt.SetDimensions(Scale, Scale, 1, original, scaled);
            dt.SetText(cells[c]);
            dt.DrawText(painter, c == 4 ? haRight : haLeft, vaTop);
        }
}

void DrawPage(benchmark::State &state, Extended Scale, QImage::Format Format)
{
    QImage image(QSize(int(Round(794 * Scale)), int(Round(1123 * Scale))), Format);
    TqvxDrawText dt;
    TqvxDrawTextLock lock(dt);
    for (auto _ : state) {
        image.fill(Qt::white);
        // Made anew in each pass: its destructor ends painting before the next fill, and that
        // falls within the timing.
        QPainter painter(&image);
        DrawLayouts(dt, painter, Scale);
    }
    // 40 rows of 5 cells; must follow the loops in DrawLayouts.
    state.counters["objects"] = 200;
}

void BM_Page200Layouts100Percent(benchmark::State &state)
{
    DrawPage(state, 1, QImage::Format_ARGB32_Premultiplied);
}
BENCHMARK(BM_Page200Layouts100Percent)->Unit(benchmark::kMillisecond);

void BM_Page200Layouts600Dpi(benchmark::State &state)
{
    // 600 / 96 = 6.25 device pixels per page pixel.
    DrawPage(state, 6.25L, QImage::Format_RGB32);
}
BENCHMARK(BM_Page200Layouts600Dpi)->Unit(benchmark::kMillisecond);

// The same page written as PDF at 600 dpi, as printing to a file does: no pixels are filled.
void BM_Page200LayoutsPdf600Dpi(benchmark::State &state)
{
    TqvxDrawText dt;
    TqvxDrawTextLock lock(dt);
    for (auto _ : state) {
        // A fresh buffer and writer per pass keep documents from piling up in one another.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Makes the painter's units 1/600 inch, matching the 6.25 scale passed to DrawLayouts.
        writer.setResolution(600);
        QPainter painter(&writer);
        DrawLayouts(dt, painter, 6.25L);
        // Ending the painter completes the document, so the size read next covers all of it.
        painter.end();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["objects"] = 200;
}
BENCHMARK(BM_Page200LayoutsPdf600Dpi)->Unit(benchmark::kMillisecond);

} // namespace

// The platform variable is set before the application object, which reads it on construction; the
// 0 keeps a value the caller has already set.
int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    qvxModelStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while app still exists, since app is destroyed only when main returns.
    qvxModelShutdown();
    return 0;
}
