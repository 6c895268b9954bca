// Encoding 1,000 Code 128 symbols (a third automatic, a third with the author's code-set escapes,
// a third GS1-128) with our generator and with libzint on the same data, in one binary so that
// both run on the same machine state. Target: ours faster than zint.
//
// zint 2.11 knows no code-set escapes, so it gets the escaped texts without them (it picks the
// sets itself), and the GS1 texts in its bracket syntax; both sides carry the same data.
#include "Exceptions.h"
#include "barcode/qvxBarcod.h"

#include <QByteArray>
#include <QGuiApplication>

#include "ZintBench.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int BenchSymbols = 1000;

struct BenchInput
{
    int Typ;          // our symbology
    QByteArray Ours;  // our text
    int ZintSymbology;
    QByteArray Zint;  // zint's text
};

// A small linear congruential generator: the same inputs on every run and every machine.
struct BenchRandom
{
    std::uint32_t State = 20261212u;
    int operator()(int Bound)
    {
        State = State * 1664525u + 1013904223u;
        return int((State >> 8) % std::uint32_t(Bound));
    }
};

QByteArray Digits(BenchRandom &Random, int Count)
{
    QByteArray s;
    for (int i = 0; i < Count; ++i)
        s += char('0' + Random(10));
    return s;
}

QByteArray Mixed(BenchRandom &Random, int Count)
{
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -./";
    QByteArray s;
    for (int i = 0; i < Count; ++i)
        s += Alphabet[Random(int(sizeof(Alphabet) - 1))];
    return s;
}

std::vector<BenchInput> BenchInputs()
{
    BenchRandom random;
    std::vector<BenchInput> inputs;
    inputs.reserve(BenchSymbols);
    for (int i = 0; i < BenchSymbols; ++i) {
        switch (i % 3) {
        case 0: {
            // Automatic: letters, digits and digit runs of every length.
            QByteArray text = Mixed(random, 4 + random(12)) + Digits(random, random(14)) + Mixed(random, random(6));
            inputs.push_back({bcCode128, text, BARCODE_CODE128, text});
            break;
        }
        case 1: {
            // Escaped: the author picks the sets.
            const QByteArray a = Mixed(random, 3 + random(8)).toUpper();
            const QByteArray c = Digits(random, 2 * (2 + random(6)));
            const QByteArray b = Mixed(random, 2 + random(8));
            QByteArray ours = "&A;" + a + "&C;" + c + "&b;" + b;
            inputs.push_back({bcCode128, ours, BARCODE_CODE128, a + c + b});
            break;
        }
        default: {
            // GS1: a GTIN with its check digit, a batch and, every other time, a count.
            const QByteArray gtin = TqvxBarcode::AppendMod10CheckDigit(Digits(random, 13));
            const QByteArray batch = Mixed(random, 2 + random(10)).toUpper().replace(' ', '-');
            QByteArray ours = "01" + gtin + "10" + batch;
            QByteArray zint = "[01]" + gtin + "[10]" + batch;
            if (i % 2) {
                const QByteArray count = Digits(random, 1 + random(7));
                ours += "&FNC1;30" + count;
                zint += "[30]" + count;
            }
            inputs.push_back({bcCodeEAN128, ours, BARCODE_GS1_128, zint});
            break;
        }
        }
    }
    return inputs;
}

const std::vector<BenchInput> &Inputs()
{
    static const std::vector<BenchInput> inputs = BenchInputs();
    return inputs;
}

void BM_Code128Ours(benchmark::State &State)
{
    TqvxBarcode barcode;
    barcode.Modul = 1;
    barcode.Ratio = 2;
    for (auto _ : State) {
        std::size_t modules = 0;
        for (const BenchInput &input : Inputs()) {
            barcode.Typ = input.Typ;
            barcode.Text = input.Ours;
            modules += std::size_t(barcode.BuildPattern().size());
        }
        benchmark::DoNotOptimize(modules);
    }
    State.SetItemsProcessed(State.iterations() * BenchSymbols);
}
BENCHMARK(BM_Code128Ours)->Unit(benchmark::kMicrosecond);

void BM_Code128Zint(benchmark::State &State)
{
    zint_symbol *symbol = ZBarcode_Create();
    for (auto _ : State) {
        std::size_t modules = 0;
        for (const BenchInput &input : Inputs()) {
            const auto setUp = [&input](zint_symbol *s) { s->symbology = input.ZintSymbology; };
            if (!ZintEncodeCounted(symbol, input.Zint, setUp, State, modules))
                break;
        }
        benchmark::DoNotOptimize(modules);
    }
    ZBarcode_Delete(symbol);
    State.SetItemsProcessed(State.iterations() * BenchSymbols);
}
BENCHMARK(BM_Code128Zint)->Unit(benchmark::kMicrosecond);

// Both sides must take every input: a refused text would make the figures meaningless.
bool InputsEncode()
{
    TqvxBarcode barcode;
    for (const BenchInput &input : Inputs()) {
        barcode.Typ = input.Typ;
        barcode.Text = input.Ours;
        try {
            barcode.BuildPattern();
        } catch (const Exception &e) {
            std::fprintf(stderr, "ours refuses %s: %s\n", input.Ours.constData(), qPrintable(e.Message()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    return RunBarcodeBenchmarks(argc, argv, &InputsEncode);
}
