// Encoding 1,000 PDF417 and 1,000 Data Matrix symbols with our encoders and with libzint on the
// same data, in one binary so that both run on the same machine state. Target: ours faster than
// zint.
//
// Both sides make the whole symbol (modules in a bitmap) with automatic compaction or encodation,
// error correction and size. Ours also converts each text from Unicode to the code page's bytes
// (28591 here), which zint is handed ready-made.
#include "Exceptions.h"
#include "code2d/qvxBarcodeDataMatrix.h"
#include "code2d/qvxBarcodePDF417.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include "ZintBench.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int BenchSymbols = 1000;

struct BenchRandom
{
    std::uint32_t State = 20261212u;
    int operator()(int Bound)
    {
        State = State * 1664525u + 1013904223u;
        return int((State >> 8) % std::uint32_t(Bound));
    }
};

// Texts of the kinds a report prints: words with digits and punctuation, long digit runs
// (order and account numbers), and now and then an accented letter or binary bytes.
QByteArray Text(BenchRandom &Random, int MaxLength)
{
    static const char Words[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz     .,-/:";
    const int length = 10 + Random(MaxLength - 10);
    QByteArray s;
    while (s.size() < length) {
        switch (Random(8)) {
        case 0: // a digit run, 13 digits or more now and then
            for (int i = 0, n = 4 + Random(16); i < n; ++i)
                s += char('0' + Random(10));
            break;
        case 1:
            s += char(0xC0 + Random(64));
            break;
        case 2:
            if (Random(4) == 0)
                s += char(Random(256));
            break;
        default:
            for (int i = 0, n = 3 + Random(8); i < n; ++i)
                s += Words[Random(int(sizeof(Words) - 1))];
            break;
        }
    }
    return s.left(length);
}

struct BenchInputs
{
    std::vector<QByteArray> Bytes;
    std::vector<QString> Texts;
};

const BenchInputs &Inputs(int Symbology)
{
    static const auto make = [](int Seed, int MaxLength) {
        BenchRandom random;
        random.State += std::uint32_t(Seed);
        BenchInputs inputs;
        for (int i = 0; i < BenchSymbols; ++i) {
            inputs.Bytes.push_back(Text(random, MaxLength));
            inputs.Texts.push_back(QString::fromLatin1(inputs.Bytes.back()));
        }
        return inputs;
    };
    static const BenchInputs pdf417 = make(1, 200);
    static const BenchInputs datamatrix = make(2, 160);
    return Symbology == BARCODE_PDF417 ? pdf417 : datamatrix;
}

template <typename Encoder>
void RunOurs(benchmark::State &State, int Symbology)
{
    Encoder encoder;
    encoder.SetCodePage(28591);
    const BenchInputs &inputs = Inputs(Symbology);
    for (auto _ : State) {
        std::size_t modules = 0;
        for (const QString &text : inputs.Texts) {
            encoder.SetText(text);
            modules += std::size_t(encoder.ModuleColumns());
        }
        // The next iteration starts on the first text again, which differs from the last.
        benchmark::DoNotOptimize(modules);
    }
    State.SetItemsProcessed(State.iterations() * BenchSymbols);
}

void RunZint(benchmark::State &State, int Symbology)
{
    zint_symbol *symbol = ZBarcode_Create();
    const BenchInputs &inputs = Inputs(Symbology);
    for (auto _ : State) {
        std::size_t modules = 0;
        for (const QByteArray &bytes : inputs.Bytes) {
            const auto setUp = [Symbology](zint_symbol *s) {
                s->symbology = Symbology;
                s->input_mode = DATA_MODE;
            };
            if (!ZintEncodeCounted(symbol, bytes, setUp, State, modules))
                break;
        }
        benchmark::DoNotOptimize(modules);
    }
    ZBarcode_Delete(symbol);
    State.SetItemsProcessed(State.iterations() * BenchSymbols);
}

void BM_PDF417Ours(benchmark::State &State)
{
    RunOurs<TqvxBarcodePDF417>(State, BARCODE_PDF417);
}
BENCHMARK(BM_PDF417Ours)->Unit(benchmark::kMillisecond);

void BM_PDF417Zint(benchmark::State &State)
{
    RunZint(State, BARCODE_PDF417);
}
BENCHMARK(BM_PDF417Zint)->Unit(benchmark::kMillisecond);

void BM_DataMatrixOurs(benchmark::State &State)
{
    RunOurs<TqvxBarcodeDataMatrix>(State, BARCODE_DATAMATRIX);
}
BENCHMARK(BM_DataMatrixOurs)->Unit(benchmark::kMillisecond);

void BM_DataMatrixZint(benchmark::State &State)
{
    RunZint(State, BARCODE_DATAMATRIX);
}
BENCHMARK(BM_DataMatrixZint)->Unit(benchmark::kMillisecond);

// Both of ours must take every input: a refused text would make the figures meaningless.
bool InputsEncode()
{
    TqvxBarcodePDF417 pdf417;
    pdf417.SetCodePage(28591);
    TqvxBarcodeDataMatrix datamatrix;
    datamatrix.SetCodePage(28591);
    for (const QString &text : Inputs(BARCODE_PDF417).Texts) {
        try {
            pdf417.SetText(text);
        } catch (const Exception &e) {
            std::fprintf(stderr, "PDF417 refuses a text: %s\n", qPrintable(e.Message()));
            return false;
        }
    }
    for (const QString &text : Inputs(BARCODE_DATAMATRIX).Texts) {
        datamatrix.SetText(text);
        if (!datamatrix.ErrorText().isEmpty()) {
            std::fprintf(stderr, "Data Matrix refuses a text: %s\n", qPrintable(datamatrix.ErrorText()));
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
