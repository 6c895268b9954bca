#pragma once
// What the barcode benchmarks share: libzint encoding on the reference side, and a main that
// checks both sides accept every input before anything is timed.
#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstddef>
#include <cstdlib>

// Encodes Data after SetUp has chosen the symbology and options of the cleared symbol; adds its
// width to Modules. A refused input stops the benchmark with zint's text: false.
template <class TSetUp>
bool ZintEncodeCounted(zint_symbol *Symbol, const QByteArray &Data, TSetUp &&SetUp, benchmark::State &State,
                       std::size_t &Modules)
{
    ZBarcode_Clear(Symbol);
    SetUp(Symbol);
    if (ZBarcode_Encode(Symbol, reinterpret_cast<const unsigned char *>(Data.constData()), int(Data.size())) >= ZINT_ERROR) {
        State.SkipWithError(Symbol->errtxt);
        return false;
    }
    Modules += std::size_t(Symbol->width);
    return true;
}

// Runs the benchmarks offscreen once InputsOk has confirmed the inputs.
inline int RunBarcodeBenchmarks(int argc, char **argv, bool (*InputsOk)())
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    if (!InputsOk())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
