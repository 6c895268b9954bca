// Encoding 1,000 QR Code symbols of version 10 at level M (byte texts of 181 to 213 characters)
// with our encoder and with libzint on the same data, in one binary so that both run on the same
// machine state. Both build the whole symbol: data, error correction, every mask scored, the
// matrix. Target: ours faster than zint.
#include "Exceptions.h"
#include "code2d/qvxBarcodeQRCodeEncoder.h"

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

// zint's QR Code at level M, reading the input as bytes.
void ZintQRLevelM(zint_symbol *s)
{
    s->symbology = BARCODE_QRCODE;
    s->input_mode = DATA_MODE;
    s->option_1 = 2;
}

constexpr int BenchSymbols = 1000;

struct BenchInput
{
    QString Ours;
    QByteArray Zint;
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

std::vector<BenchInput> BenchInputs()
{
    // Lower-case prose: byte mode on both sides (zint would put runs of capitals or digits into
    // other modes and reach a smaller version).
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz ,?!'abcdefghijklmnopqrstuvwxyz";
    BenchRandom random;
    std::vector<BenchInput> inputs;
    inputs.reserve(BenchSymbols);
    for (int i = 0; i < BenchSymbols; ++i) {
        // Version 9-M holds 180 bytes, version 10-M 213.
        const int length = 181 + random(33);
        QByteArray text;
        for (int j = 0; j < length; ++j)
            text += Alphabet[random(int(sizeof(Alphabet) - 1))];
        inputs.push_back({QString::fromLatin1(text), text});
    }
    return inputs;
}

const std::vector<BenchInput> &Inputs()
{
    static const std::vector<BenchInput> inputs = BenchInputs();
    return inputs;
}

const qvxqr::TErrorCorrectionLevel LevelM = qvxqr::TErrorCorrectionLevel::FromOrdinal(ecM);

void BM_QROurs(benchmark::State &State)
{
    for (auto _ : State) {
        std::size_t modules = 0;
        for (const BenchInput &input : Inputs())
            modules += std::size_t(GenerateQRCode(input.Ours, qrAuto, LevelM, 0).Side());
        benchmark::DoNotOptimize(modules);
    }
    State.SetItemsProcessed(State.iterations() * BenchSymbols);
}
BENCHMARK(BM_QROurs)->Unit(benchmark::kMicrosecond);

void BM_QRZint(benchmark::State &State)
{
    zint_symbol *symbol = ZBarcode_Create();
    for (auto _ : State) {
        std::size_t modules = 0;
        for (const BenchInput &input : Inputs()) {
            if (!ZintEncodeCounted(symbol, input.Zint, ZintQRLevelM, State, modules))
                break;
        }
        benchmark::DoNotOptimize(modules);
    }
    ZBarcode_Delete(symbol);
    State.SetItemsProcessed(State.iterations() * BenchSymbols);
}
BENCHMARK(BM_QRZint)->Unit(benchmark::kMicrosecond);

// Every input must give a version 10 symbol on both sides, or the figures compare other work.
bool InputsAreVersion10()
{
    zint_symbol *symbol = ZBarcode_Create();
    bool ok = true;
    for (const BenchInput &input : Inputs()) {
        const int ours = GenerateQRCode(input.Ours, qrAuto, LevelM, 0).Side();
        ZBarcode_Clear(symbol);
        ZintQRLevelM(symbol);
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(input.Zint.constData()), int(input.Zint.size()));
        if (ours != 57 || symbol->width != 57) {
            std::fprintf(stderr, "not version 10 (ours %d, zint %d modules): %s\n", ours, symbol->width,
                         input.Zint.constData());
            ok = false;
            break;
        }
    }
    ZBarcode_Delete(symbol);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    return RunBarcodeBenchmarks(argc, argv, &InputsAreVersion10);
}
