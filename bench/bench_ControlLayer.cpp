// The control layer's two costs that users feel: the designer drawing of a dialog with 30
// controls (each control paints itself into a button-face bitmap drawn at its place), and what
// a script pays to get every binding module, graphics and forms included (AddRTTI).
#include "StdCtrls.h"
#include "TypInfo_Builder.h"
#include "od_ibindingsStartup.h"
#include "od_iinterpreter.h"
#include "qvxClass_dialog.h"
#include "qvxClass_report.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

template <typename TWrapped>
class TBenchDialogControl : public TqvxDialogControl
{
public:
    explicit TBenchDialogControl(TComponent *AOwner)
        : TqvxDialogControl(AOwner)
    {
        BindControl(std::make_unique<TWrapped>(nullptr));
    }
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TBenchDialogControl, TqvxDialogControl>(QStringLiteral("TBenchDialogControl")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
};

// 30 controls in three columns: buttons, edits and labels, 10 rows.
void BM_DialogDesignerDraw30Controls(benchmark::State &State)
{
    TqvxReport Report(nullptr);
    std::vector<TqvxDialogControl *> Controls;
    for (int i = 0; i < 30; ++i) {
        TqvxDialogControl *Control = nullptr;
        switch (i % 3) {
        case 0: Control = NewComponent<TBenchDialogControl<TButton>>(&Report); break;
        case 1: Control = NewComponent<TBenchDialogControl<TEdit>>(&Report); break;
        default: Control = NewComponent<TBenchDialogControl<TLabel>>(&Report); break;
        }
        Control->SetParent(&Report);
        Control->SetName(QStringLiteral("Control%1").arg(i + 1));
        Control->SetBounds(8 + (i % 3) * 130, 8 + (i / 3) * 30, 120, 24);
        Controls.push_back(Control);
    }
    QImage Surface(420, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        Surface.fill(Qt::white);
        QPainter Painter(&Surface);
        for (TqvxDialogControl *Control : Controls)
            Control->Draw(&Painter, 1, 1, 0, 0);
        Painter.end();
        benchmark::DoNotOptimize(Surface.constBits());
    }
    State.counters["controls"] = 30;
}
BENCHMARK(BM_DialogDesignerDraw30Controls)->Unit(benchmark::kMillisecond);

void BM_AddRTTIAllModules(benchmark::State &State)
{
    for (auto _ : State) {
        TodScript Script;
        Script.AddRTTI();
        benchmark::DoNotOptimize(Script.Count());
    }
    State.counters["modules"] = double(ScriptRttiModules()->size());
}
BENCHMARK(BM_AddRTTIAllModules)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    odBindingsStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    odBindingsShutdown();
    return 0;
}
