#pragma once
// The main of the benchmarks that draw the add-ins' objects: an offscreen application with the
// whole toolkit and its add-ins started.
#include "qvxAddinsStartup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

inline int RunAddinsBenchmarks(int argc, char **argv, const std::function<void()> &AfterRun = {})
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    qvxAddinsStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (AfterRun)
        AfterRun();
    benchmark::Shutdown();
    qvxAddinsShutdown();
    return 0;
}
