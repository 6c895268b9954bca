#pragma once
// The main of the benchmarks that run the report engine, its preview and printing: an offscreen
// application with the engine's libraries started. BeforeShutdown frees what a benchmark kept
// between its runs while the libraries still stand.
#include "qvxEngineStartup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

inline int RunEngineBenchmarks(int argc, char **argv, const std::function<void()> &BeforeShutdown = {})
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The preview benchmarks paint widgets; a widget application serves the others as well.
    QApplication app(argc, argv);
    qvxEngineStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (BeforeShutdown)
        BeforeShutdown();
    qvxEngineShutdown();
    return 0;
}
