// A dialog page of many controls opened in the designer and made ready to edit: the template
// read, the page shown on the design surface with its bands and containers laid out, the report
// tree, the inspector and the first paint done (budget 2 s for 100,000 controls). The growth
// from 10,000 to 100,000 controls is printed at the end: near 10 means the path grows linearly.
#include "AddinsBench.h"
#include "DesignerBench.h"
#include "dialogs/qvxDCtrl.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_report.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Seconds per opening, by number of controls.
std::map<int, double> Seconds;

// Groups of 20 controls, twenty groups a row: a panel holding nine controls and eleven controls
// beside it on the page, so both the flat and the nested case are laid out.
void FillDialogPage(TqvxReport *Report, int Controls)
{
    auto *page = NewComponent<TqvxDialogPage>(Report);
    page->SetName(QStringLiteral("DialogPage1"));
    const int groups = (Controls + 19) / 20;
    page->SetClientWidth(20 * 340 + 10);
    page->SetClientHeight(((groups + 19) / 20) * 170 + 10);
    const TClassInfo *kinds[] = {
        &TqvxLabelControl::StaticClassInfo(),    &TqvxEditControl::StaticClassInfo(),     &TqvxButtonControl::StaticClassInfo(),
        &TqvxCheckBoxControl::StaticClassInfo(), &TqvxComboBoxControl::StaticClassInfo(),
    };
    TqvxPanelControl *panel = nullptr;
    for (int i = 0; i < Controls; ++i) {
        const int group = i / 20, slot = i % 20;
        const int x = 5 + (group % 20) * 340, y = 5 + (group / 20) * 170;
        if (slot == 0) {
            panel = NewComponent<TqvxPanelControl>(page);
            panel->CreateUniqueName();
            panel->SetBounds(x, y, 200, 100);
            continue;
        }
        auto *control = dynamic_cast<TqvxDialogControl *>(kinds[i % 5]->CreateInstance(page));
        control->CreateUniqueName();
        if (slot < 10) {
            control->SetParent(panel);
            control->SetBounds(5 + ((slot - 1) % 3) * 65, 5 + ((slot - 1) / 3) * 30, 60, 24);
        } else {
            control->SetBounds(x + 210 + ((slot - 10) % 2) * 65, y + ((slot - 10) / 2) * 30, 60, 24);
        }
    }
}

void BM_DialogPageOpenReadyToEdit(benchmark::State &state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dialog.qv3"));
    {
        TqvxReport source(nullptr);
        source.AfterConstruction();
        FillDialogPage(&source, n);
        source.SaveToFile(file);
    }
    TBenchDesignerWindow window;
    TqvxDesignerForm *designer = window.Designer.get();
    // On screen, as the author has it: the hosted form and its controls are shown with it.
    designer->show();
    QApplication::processEvents();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        designer->LoadFile(file, false);
        QApplication::processEvents();
        // The window as the author sees it: the surface is as large as the page, but only the
        // part the work area shows is painted.
        QImage image = designer->grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Seconds[n] = total / double(state.iterations());
    state.counters["objects"] = double(designer->Objects().size());
}
BENCHMARK(BM_DialogPageOpenReadyToEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return RunAddinsBenchmarks(argc, argv, [] {
        if (Seconds.count(10000) && Seconds.count(100000))
            std::printf("growth 10,000 -> 100,000 controls: %.1fx\n", Seconds[100000] / Seconds[10000]);
    });
}
