#pragma once
// The main of the benchmarks that run designer units: an offscreen application with the
// designer's libraries started.
#include "qvxClass_report.h"
#include "qvxDesignerStartup.h"
#include "window/qvxDesgn.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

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

// A report in its designer window, shown at 1200 x 900 as an author would see it: empty, or
// filled by Fill before the designer opens it.
struct TBenchDesignerWindow
{
    explicit TBenchDesignerWindow(const std::function<void(TqvxReport *)> &Fill = {})
    {
        Report->AfterConstruction();
        if (Fill)
            Fill(Report.get());
        Designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
        Report->SetDesigner(Designer.get());
        Designer->resize(1200, 900);
        Designer->FormShow();
    }
    ~TBenchDesignerWindow()
    {
        Report->SetDesigner(nullptr);
        Designer.reset();
    }
    TBenchDesignerWindow(const TBenchDesignerWindow &) = delete;
    TBenchDesignerWindow &operator=(const TBenchDesignerWindow &) = delete;

    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    std::unique_ptr<TqvxDesignerForm> Designer;
};
