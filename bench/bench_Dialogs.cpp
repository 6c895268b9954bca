// Dialog pages as users meet them: a page of 100 controls opened at run time (the page's
// ShowModal up to the shown and painted form, answered at once) and its designer repaint (every
// control drawing itself onto the design surface, as the surface does on each paint).
#include "AddinsBench.h"
#include "QtUIService.h"
#include "UIService.h"
#include "dialogs/qvxDCtrl.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_report.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Shows a form, lets it lay itself out and paint, and closes it with OK: the cost of opening it
// without a user.
class TOpenAndCloseService : public TQtUIService
{
public:
    int ExecuteForm(QDialog &Form) override
    {
        Form.show();
        QApplication::processEvents();
        Form.repaint();
        Form.hide();
        return QDialog::Accepted;
    }
};

// 100 controls of ten kinds, ten rows of ten, 60 x 24 each, on a 660 x 300 page.
struct TDialogOf100
{
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxDialogPage *Page = nullptr;
    std::vector<TqvxDialogControl *> Controls;

    TDialogOf100()
    {
        Report->AfterConstruction();
        Page = NewComponent<TqvxDialogPage>(Report.get());
        Page->SetName(QStringLiteral("DialogPage1"));
        Page->SetClientWidth(660);
        Page->SetClientHeight(300);
        const TClassInfo *kinds[] = {
            &TqvxLabelControl::StaticClassInfo(),    &TqvxEditControl::StaticClassInfo(),        &TqvxButtonControl::StaticClassInfo(),
            &TqvxCheckBoxControl::StaticClassInfo(), &TqvxRadioButtonControl::StaticClassInfo(), &TqvxComboBoxControl::StaticClassInfo(),
            &TqvxDateEditControl::StaticClassInfo(), &TqvxMaskEditControl::StaticClassInfo(),   &TqvxMemoControl::StaticClassInfo(),
            &TqvxCheckListBoxControl::StaticClassInfo(),
        };
        for (int i = 0; i < 100; ++i) {
            auto *control = dynamic_cast<TqvxDialogControl *>(kinds[i % 10]->CreateInstance(Page));
            control->CreateUniqueName();
            control->SetBounds(6 + (i % 10) * 65, 6 + (i / 10) * 29, 60, 24);
            Controls.push_back(control);
        }
    }
};

void BM_DialogPage100ControlsOpensAtRunTime(benchmark::State &State)
{
    std::unique_ptr<TUIService> previous = SetUIService(std::make_unique<TOpenAndCloseService>());
    TDialogOf100 dialog;
    for (auto _ : State) {
        dialog.Page->ShowModal();
        benchmark::DoNotOptimize(dialog.Page->ModalResult());
    }
    State.counters["controls"] = double(dialog.Controls.size());
    SetUIService(std::move(previous));
}
BENCHMARK(BM_DialogPage100ControlsOpensAtRunTime)->Unit(benchmark::kMillisecond);

void BM_DialogPage100ControlsDesignRepaint(benchmark::State &State)
{
    TDialogOf100 dialog;
    QImage surface(672, 312, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        surface.fill(Qt::white);
        QPainter painter(&surface);
        for (TqvxDialogControl *control : dialog.Controls)
            control->Draw(&painter, 1, 1, 0, 0);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    State.counters["controls"] = double(dialog.Controls.size());
}
BENCHMARK(BM_DialogPage100ControlsDesignRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAddinsBenchmarks(argc, argv);
}
