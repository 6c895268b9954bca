// The design surface under load: a page of 1,000 objects (10 bands of 99 text objects), one
// drag step moving 100 of them with the repaint it causes, and a full paint of the page.
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "surface/qvxDesgnWorkspace.h"
#include "qvxDesignerStartup.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct TSurface
{
    std::unique_ptr<TqvxReport> Report;
    TqvxReportPage *Page = nullptr;
    std::unique_ptr<TqvxDesignerWorkspace> W;
    std::vector<TqvxMemoView *> Memos;

    TSurface()
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        W = std::make_unique<TqvxDesignerWorkspace>();
        W->SetPage(Page);
        W->SetPageDimensions(794, 1123, QRect(QPoint(38, 38), QPoint(38, 38)));
        for (int b = 0; b < 10; ++b) {
            auto *band = NewComponent<TqvxMasterData>(Page);
            band->SetName(QStringLiteral("MasterData%1").arg(b + 1));
            band->SetTop(b * 100);
            band->SetHeight(96);
            W->Objects().emplace_back(band);
        }
        W->AdjustBands(true);
        for (int b = 0; b < 10; ++b) {
            auto *band = static_cast<TqvxBand *>(W->Objects()[size_t(b)].Get());
            for (int i = 0; i < 99; ++i) {
                auto *memo = NewComponent<TqvxMemoView>(band);
                memo->SetName(QStringLiteral("Memo%1").arg(b * 99 + i + 1));
                memo->SetBounds((i % 11) * 65, (i / 11) * 10.5L, 60, 10);
                memo->SetText(QStringLiteral("Text %1").arg(i));
                Memos.push_back(memo);
            }
        }
        for (TqvxMemoView *m : Memos)
            W->Objects().emplace_back(m);
        W->SelectedObjects().emplace_back(Page);
        W->show();
        QApplication::processEvents();
    }

    void Mouse(QEvent::Type Type, QPoint P, Qt::MouseButtons Buttons)
    {
        QMouseEvent e(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Buttons, Qt::NoModifier);
        QApplication::sendEvent(W.get(), &e);
    }
};

void BM_DragStep100Of1000(benchmark::State &state)
{
    TSurface s;
    s.W->SelectedObjects().clear();
    for (int i = 0; i < 100; ++i)
        s.W->SelectedObjects().emplace_back(s.Memos[size_t(i)]);
    const QPoint start(s.Memos[0]->AbsLeft() + 5, s.Memos[0]->AbsTop() + 5);
    s.W->GridAlign = false;
    s.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    if (s.W->Mode() != TqvxDesignMode1::dmMove) {
        state.SkipWithError("the press did not start a move");
        return;
    }
    bool right = false;
    for (auto _ : state) {
        // Four pixels there and back: every iteration moves the 100 objects.
        right = !right;
        s.Mouse(QEvent::MouseMove, start + QPoint(right ? 4 : 0, 0), Qt::LeftButton);
    }
    s.Mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_DragStep100Of1000)->Unit(benchmark::kMillisecond);

void BM_FullPaint1000(benchmark::State &state)
{
    TSurface s;
    for (auto _ : state)
        s.W->repaint();
}
BENCHMARK(BM_FullPaint1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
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
