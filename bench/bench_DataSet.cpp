// What a user waits for when a template's data is large: filling the in-memory dataset with
// 100,000 records of 15 fields, and reading every value back through the fields.
#include "DBClient.h"
#include "qvxDBSet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

constexpr int BenchRecords = 100000;

struct TBenchColumn
{
    const char *Name;
    TFieldType Type;
    int Size;
};

// 15 fields of the kinds DataStructs carry.
const TBenchColumn BenchColumns[] = {
    {"ID", ftInteger, 0},       {"CODE", ftString, 20},    {"NAME", ftWideString, 40},  {"CITY", ftString, 30},
    {"QTY", ftSmallint, 0},     {"TOTAL", ftLargeint, 0},  {"PRICE", ftFloat, 0},       {"RATE", ftFloat, 0},
    {"AMOUNT", ftCurrency, 0},  {"TAX", ftBCD, 4},         {"CREATED", ftDateTime, 0},  {"DUE", ftDate, 0},
    {"PAID", ftBoolean, 0},     {"NOTE", ftString, 60},    {"STATUS", ftInteger, 0},
};

// The source values, made once: a load copies values it already has (from the parsed JSON).
struct TBenchInput
{
    std::vector<QString> Codes, Names, Cities;
    explicit TBenchInput(int records)
    {
        const QString cities[] = {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州"), QStringLiteral("深圳")};
        for (int i = 0; i < records; ++i) {
            Codes.push_back(QStringLiteral("C%1").arg(i));
            Names.push_back(QStringLiteral("客户 %1").arg(i));
            Cities.push_back(cities[i % 4]);
        }
    }
};

std::unique_ptr<TClientDataSet> benchFill(const TBenchInput &input)
{
    const int records = int(input.Codes.size());
    auto ds = std::make_unique<TClientDataSet>();
    for (const TBenchColumn &c : BenchColumns)
        ds->FieldDefs().Add(QString::fromLatin1(c.Name), c.Type, c.Size);
    ds->CreateDataSet();
    ds->ReserveRecords(records);
    TFields &f = ds->Fields();
    const QString remark = QStringLiteral("remark");
    ds->DisableControls();
    for (int i = 0; i < records; ++i) {
        ds->Append();
        f[0]->SetAsInteger(i);
        f[1]->SetAsString(input.Codes[i]);
        f[2]->SetAsString(input.Names[i]);
        f[3]->SetAsString(input.Cities[i]);
        f[4]->SetAsInteger(i % 1000);
        f[5]->SetAsLargeInt(std::int64_t(i) * 1000003);
        f[6]->SetAsFloat(i * 0.25);
        f[7]->SetAsFloat(0.13);
        f[8]->SetAsFloat(i * 1.5);
        f[9]->SetAsCurrency(Currency::FromScaled(i * 10));
        f[10]->SetAsDateTime(45000.5 + i / 1440.0);
        f[11]->SetAsDateTime(45000 + i % 365);
        f[12]->SetAsBoolean(i % 2 == 0);
        if (i % 3 == 0)
            f[13]->SetAsString(remark);
        f[14]->SetAsInteger(i % 7);
        ds->Post();
    }
    ds->EnableControls();
    return ds;
}

// Heap in use (small blocks and mapped ones), for the memory a filled data set holds.
std::size_t benchHeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_FillClientDataSet(benchmark::State &state)
{
    const TBenchInput input(BenchRecords);
    for (auto _ : state) {
        std::unique_ptr<TClientDataSet> ds = benchFill(input);
        benchmark::DoNotOptimize(ds->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * BenchRecords);
    // Bytes the records of one fill keep, per record (the source texts are shared, not copied).
    const std::size_t before = benchHeapInUse();
    std::unique_ptr<TClientDataSet> kept = benchFill(input);
    const std::size_t after = benchHeapInUse();
    state.counters["heap_bytes_per_record"] = after > before ? double(after - before) / BenchRecords : 0.0;
}
BENCHMARK(BM_FillClientDataSet)->Unit(benchmark::kMillisecond);

void BM_IterateFieldValues(benchmark::State &state)
{
    std::unique_ptr<TClientDataSet> ds = benchFill(TBenchInput(BenchRecords));
    for (auto _ : state) {
        std::int64_t count = 0;
        for (ds->First(); !ds->Eof(); ds->Next())
            for (const auto &field : ds->Fields()) {
                const Variant value = field->AsVariant();
                count += value.IsNull() ? 0 : 1;
            }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * BenchRecords * 15);
}
BENCHMARK(BM_IterateFieldValues)->Unit(benchmark::kMillisecond);

// The engine's path: every value of every record through the report data set's field map.
void BM_IterateReportDataSetValues(benchmark::State &state)
{
    CreateGlobalDataSetList();
    std::unique_ptr<TClientDataSet> ds = benchFill(TBenchInput(BenchRecords));
    QStringList names;
    for (const TBenchColumn &c : BenchColumns)
        names << QString::fromLatin1(c.Name);
    {
        TqvxDBDataset adapter(nullptr);
        adapter.SetUserName(QStringLiteral("Bench"));
        adapter.SetDataSet(ds.get());
        adapter.Initialize();
        for (auto _ : state) {
            std::int64_t count = 0;
            for (adapter.First(); !adapter.Eof(); adapter.Next())
                for (const QString &name : names) {
                    const Variant value = adapter.GetValue(name);
                    count += value.IsNull() ? 0 : 1;
                }
            benchmark::DoNotOptimize(count);
        }
        adapter.Finalize();
    }
    FreeGlobalDataSetList();
    state.SetItemsProcessed(state.iterations() * BenchRecords * 15);
}
BENCHMARK(BM_IterateReportDataSetValues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
