// Throughput of the Variant operations every script expression and report text goes through:
// "+" on integers, doubles and strings, comparison, and FormatFloat with a thousands pattern.
#include "FormatSettings.h"
#include "SysUtils.h"
#include "Variant.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Must stay a power of two, because the loops below wrap their index with "& (benchCount - 1)"
// instead of a division: 1023 + 1 = 1024, masked with 1023, gives 0. With 1000 the mask would skip
// some of the values.
constexpr int benchCount = 1024;    // operands cycle through this many values

std::vector<Variant> benchIntegers()
{
    std::vector<Variant> v;
    // Spreads the values over -50000 to 49999 in no sorted order: i = 1 gives -42081, i = 13 gives
    // 102947 % 100000 - 50000 = -47053. The largest product, 1023 * 7919, still fits a 32-bit int,
    // as does the sum of two values.
    for (int i = 0; i < benchCount; ++i)
        v.emplace_back(static_cast<std::int32_t>(i * 7919 % 100000 - 50000));
    return v;
}

std::vector<Variant> benchDoubles()
{
    std::vector<Variant> v;
    for (int i = 0; i < benchCount; ++i)
        v.emplace_back(static_cast<double>(i) * 1.37 - 300.25);
    return v;
}

std::vector<Variant> benchStrings()
{
    std::vector<Variant> v;
    for (int i = 0; i < benchCount; ++i)
        v.emplace_back(QStringLiteral("text %1").arg(i));
    return v;
}

// Both vectors must hold benchCount values, as the index is not checked against their size. Op is
// a template parameter, so the lambda can be inlined rather than called through a pointer.
template <typename Op>
void benchBinary(benchmark::State &state, const std::vector<Variant> &a, const std::vector<Variant> &b, Op op)
{
    std::size_t i = 0;
    for (auto _ : state) {
        // The right operand is taken one place further on, so passing one vector twice still pairs
        // different elements; index 1023 pairs with 0. Creating and destroying the result is part
        // of the measured time.
        Variant r = op(a[i], b[(i + 1) & (benchCount - 1)]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (benchCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_VariantAddInteger(benchmark::State &state)
{
    const auto a = benchIntegers();
    benchBinary(state, a, a, [](const Variant &x, const Variant &y) { return x + y; });
}
BENCHMARK(BM_VariantAddInteger);

void BM_VariantAddDouble(benchmark::State &state)
{
    const auto a = benchDoubles();
    benchBinary(state, a, a, [](const Variant &x, const Variant &y) { return x + y; });
}
BENCHMARK(BM_VariantAddDouble);

void BM_VariantAddString(benchmark::State &state)
{
    const auto a = benchStrings();
    benchBinary(state, a, a, [](const Variant &x, const Variant &y) { return x + y; });
}
BENCHMARK(BM_VariantAddString);

void BM_VariantAddMixed(benchmark::State &state)
{
    const auto a = benchIntegers();
    const auto b = benchDoubles();
    benchBinary(state, a, b, [](const Variant &x, const Variant &y) { return x + y; });
}
BENCHMARK(BM_VariantAddMixed);

void BM_VariantCompareInteger(benchmark::State &state)
{
    const auto a = benchIntegers();
    // The bool is wrapped because benchBinary keeps its result in a Variant, so that construction
    // is timed too.
    benchBinary(state, a, a, [](const Variant &x, const Variant &y) { return Variant(x < y); });
}
BENCHMARK(BM_VariantCompareInteger);

void BM_VariantCompareDouble(benchmark::State &state)
{
    const auto a = benchDoubles();
    // The values rise strictly with the index, so the two operands are unequal in each pair.
    benchBinary(state, a, a, [](const Variant &x, const Variant &y) { return Variant(x == y); });
}
BENCHMARK(BM_VariantCompareDouble);

void BM_VariantCompareString(benchmark::State &state)
{
    const auto a = benchStrings();
    benchBinary(state, a, a, [](const Variant &x, const Variant &y) { return Variant(x < y); });
}
BENCHMARK(BM_VariantCompareString);

void BM_FormatFloatThousands(benchmark::State &state)
{
    // Set before the loop, so the separators don't depend on earlier settings and the assignment
    // isn't timed.
    FormatSettings() = TFormatSettings::SimplifiedChinese();
    const QString pattern = QStringLiteral("#,##0.00");
    std::vector<double> values;
    // Runs from -40000.125 to about 1222962.73, negative up to i = 32, so both signs and texts
    // with no, one or two thousands separators occur.
    for (int i = 0; i < benchCount; ++i)
        values.push_back(static_cast<double>(i) * 1234.5678 - 40000.125);
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = FormatFloat(pattern, values[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) & (benchCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFloatThousands);

void BM_VariantToText(benchmark::State &state)
{
    FormatSettings() = TFormatSettings::SimplifiedChinese();
    const auto a = benchDoubles();
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = a[i].AsString();
        benchmark::DoNotOptimize(text);
        i = (i + 1) & (benchCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariantToText);

} // namespace

BENCHMARK_MAIN();
