// What opening a template with a large DataStruct costs: the JSON of 20 tables of 5,000 rows and
// 15 columns read and imported into in-memory tables (target below 1 s), and one A4 PDF page
// drawn into a JPEG picture at 150 dpi as a PDF value becomes one (target below 150 ms).
#include "DBJsonHelper.h"
#include "PDFUtil.h"
#include "PlatformStartup.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

// 20 tables of 5,000 rows give 100,000 rows, or 1.5 million values over the 15 columns. The import
// benchmark checks its result against the same two constants.
constexpr int BenchTables = 20;
constexpr int BenchRows = 5000;

// 15 columns of the kinds DataStructs carry, with the type words their producers write.
const char *const BenchColumns[][2] = {
    {"ID", "int"},        {"CODE", "str"},       {"NAME", "WideString"}, {"CITY", "String"}, {"QTY", "Smallint"},
    {"TOTAL", "Largeint"}, {"PRICE", "Float"},   {"RATE", "Float"},      {"AMOUNT", "Currency"}, {"TAX", "BCD"},
    {"CREATED", "DateTime"}, {"DUE", "Date"},    {"PAID", "Boolean"},    {"NOTE", "String"}, {"STATUS", "Integer"},
};

QString BenchJson()
{
    QString json = QStringLiteral("{\"Ver\":1,\"Tables\":[");
    for (int t = 0; t < BenchTables; ++t) {
        // The first argument is the comma between tables, left empty for table 0; columns and rows
        // below use the same trick, so no list gets a leading or trailing comma.
        json += QStringLiteral("%1{\"Name\":\"T%2\",\"Cols\":[").arg(t ? QStringLiteral(",") : QString()).arg(t);
        for (std::size_t c = 0; c < std::size(BenchColumns); ++c)
            json += QStringLiteral("%1{\"name\":\"%2\",\"type\":\"%3\",\"size\":40}")
                        .arg(c ? QStringLiteral(",") : QString(), QLatin1String(BenchColumns[c][0]), QLatin1String(BenchColumns[c][1]));
        json += QStringLiteral("],\"Data\":[");
        for (int r = 0; r < BenchRows; ++r) {
            // The row number fills all four places marked %2. Row 7 gets ID 7, CODE C7, QTY 7,
            // PRICE 8.75, AMOUNT 3.5 and PAID true. TOTAL starts at 2^53 + 1, a whole number that
            // a double cannot hold exactly.
            json += QStringLiteral(
                        "%1{\"ID\":%2,\"CODE\":\"C%2\",\"NAME\":\"客户 %2\",\"CITY\":\"上海\",\"QTY\":%3,\"TOTAL\":%4,"
                        "\"PRICE\":%5,\"RATE\":0.125,\"AMOUNT\":%6,\"TAX\":1.5,\"CREATED\":%7,\"DUE\":%8,\"PAID\":%9,"
                        "\"NOTE\":\"note of row %2\",\"STATUS\":3}")
                        .arg(r ? QStringLiteral(",") : QString())
                        .arg(r)
                        .arg(r % 100)
                        .arg(9007199254740993LL + r)
                        .arg(r * 1.25)
                        .arg(r * 0.5)
                        .arg(1700000000000LL + r * 60000LL)
                        .arg(1700000000000LL + r * 86400000LL)
                        .arg(r % 2 ? QStringLiteral("true") : QStringLiteral("false"));
        }
        json += QStringLiteral("]}");
    }
    json += QStringLiteral("]}");
    return json;
}

void BM_ImportDataStruct(benchmark::State &state)
{
    const QString json = BenchJson();
    for (auto _ : state) {
        std::unique_ptr<TCDSList> tables = TTableJSon::MultiCDSFromJson(json, QString(), QString());
        // The table count is tested first, so the last table is asked for only when all 20 are
        // there. Of the row counts, only that table's is checked.
        if (tables->Count() != BenchTables || tables->ClientDataSets(BenchTables - 1)->RecordCount() != BenchRows)
            state.SkipWithError("import incomplete");
        benchmark::DoNotOptimize(tables);
    }
    // Size of the text as UTF-8 in millions of bytes; the QString that is parsed holds UTF-16, so
    // its length in memory differs.
    state.counters["MB"] = static_cast<double>(json.toUtf8().size()) / 1e6;
}
BENCHMARK(BM_ImportDataStruct)->Unit(benchmark::kMillisecond)->MinTime(3);

// Parses the same text as the import benchmark but makes no tables, so the two times can be
// compared. The root is new in each round, and freeing it is part of the time.
void BM_ParseDataStructOnly(benchmark::State &state)
{
    const QString json = BenchJson();
    for (auto _ : state) {
        TJsonValue root;
        JsonParse(json, root);
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_ParseDataStructOnly)->Unit(benchmark::kMillisecond)->MinTime(3);

QByteArray A4Pdf()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    // The last box ends at 160 + 59 * 50 + 48 = 3158 units, less than the roughly 3,508 that A4 is
    // high at 300 dpi. No new page is ever begun, which is why the benchmark expects exactly one.
    for (int i = 0; i < 60; ++i) {
        painter.drawText(200, 200 + i * 50, QStringLiteral("Line %1 of an invoice page, with amounts 1,234.56 and 7,890.12").arg(i));
        painter.drawRect(150, 160 + i * 50, 2200, 48);
    }
    // Ending the painter completes the document in the buffer; without it the bytes returned could
    // lack the end of the PDF.
    painter.end();
    return pdf;
}

void BM_PdfPageToJpeg(benchmark::State &state)
{
    const QByteArray pdf = A4Pdf();
    for (auto _ : state) {
        std::vector<QByteArray> pages = TPDFUtil::RenderPages(pdf);
        if (pages.size() != 1)
            state.SkipWithError("no page");
        benchmark::DoNotOptimize(pages);
    }
}
BENCHMARK(BM_PdfPageToJpeg)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    // Replaces any platform set in the environment, and has to come before the application object,
    // which reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PlatformStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PlatformShutdown();
    return 0;
}
