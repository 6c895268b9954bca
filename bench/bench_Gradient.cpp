// The gradient object on an A4 page at 600 dpi (4961 x 7016 device pixels): each pattern drawn
// onto a page-sized canvas, and the memory the elliptic pattern takes beyond the canvas itself.
#include "AddinsBench.h"
#include "BenchMemory.h"
#include "gradient/qvxGradient.h"
#include "qvxClass_report.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// A4 in pixels at 96 per inch, drawn at 600 dpi.
constexpr Extended A4Width = 210 * 3.77953L, A4Height = 297 * 3.77953L;
constexpr Extended Scale = 600.0L / 96;

struct TPageCanvas
{
    QImage Page{int(A4Width * Scale + 1), int(A4Height * Scale + 1), QImage::Format_RGB32};
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxGradientView *View = nullptr;

    explicit TPageCanvas(TqvxGradientStyle Style)
    {
        Page.fill(Qt::white);
        Report->AfterConstruction();
        View = NewComponent<TqvxGradientView>(Report.get());
        View->SetBounds(0, 0, A4Width, A4Height);
        View->SetStyle(Style);
        View->SetBeginColor(0x0000FF);
        View->SetEndColor(0xFF8000);
    }
    void Draw()
    {
        QPainter painter(&Page);
        View->Draw(&painter, Scale, Scale, 0, 0);
    }
};

void BM_GradientA4At600Dpi(benchmark::State &State)
{
    TPageCanvas canvas(TqvxGradientStyle(State.range(0)));
    for (auto _ : State) {
        canvas.Draw();
        benchmark::DoNotOptimize(canvas.Page.constBits());
    }
    State.SetLabel(TypeInfoTqvxGradientStyle().EnumName(State.range(0)).toStdString());
    State.counters["pixels"] = double(canvas.Page.width()) * canvas.Page.height();
}
BENCHMARK(BM_GradientA4At600Dpi)->DenseRange(gsHorizontal, gsHorizCenter)->Unit(benchmark::kMillisecond);

// The peak of resident memory while the pattern is drawn, above the page canvas already made
// and touched.
void BM_GradientA4At600DpiEllipticPeakMemory(benchmark::State &State)
{
    TPageCanvas canvas(gsElliptic);
    canvas.Draw();
    double above = 0;
    for (auto _ : State) {
        benchTrim();
        const double baseline = benchResident();
        if (!benchResetPeak()) {
            State.SkipWithError("the kernel offers no peak to reset");
            return;
        }
        canvas.Draw();
        above = std::max(above, benchPeakResident() - baseline);
    }
    State.counters["peak_above_baseline_MB"] = above / (1024 * 1024);
}
BENCHMARK(BM_GradientA4At600DpiEllipticPeakMemory)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAddinsBenchmarks(argc, argv);
}
