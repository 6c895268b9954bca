#pragma once
// The main of the benchmarks that run designer units: an offscreen application with the
// designer's libraries started.
#include "qvxDesignerStartup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

inline int RunDesignerBenchmarks(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    qvxDesignerStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qvxDesignerShutdown();
    return 0;
}
