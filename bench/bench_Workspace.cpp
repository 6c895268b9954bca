// The design surface under load: a page of 1,000 objects (10 bands of 99 text objects), one
// drag step moving 100 of them with the repaint it causes, and a full paint of the page; the
// designer's surface with 2,000 objects (20 bands of 100), one drag step of 50 of them with
// alignment segments and magnets, a press and release on that selection, the arrow key's search
// for the nearest object; and a ruler painted at the highest zoom.
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "controls/qvxDesgnCtrls_ruler.h"
#include "surface/qvxDesgnWorkspace.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "qvxDesignerStartup.h"
#include "StringList.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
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

    // Bands of PerBand text objects; the designer's surface with guides when Designer.
    explicit TSurface(int Bands = 10, int PerBand = 99, bool Designer = false)
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        if (Designer)
            W = std::make_unique<TDesignerWorkspace>();
        else
            W = std::make_unique<TqvxDesignerWorkspace>();
        W->SetPage(Page);
        W->SetPageDimensions(794, std::max(1123, Bands * 100 + 100), QRect(QPoint(38, 38), QPoint(38, 38)));
        for (int b = 0; b < Bands; ++b) {
            auto *band = NewComponent<TqvxMasterData>(Page);
            band->SetName(QStringLiteral("MasterData%1").arg(b + 1));
            band->SetTop(b * 100);
            band->SetHeight(96);
            W->Objects().emplace_back(band);
        }
        W->AdjustBands(true);
        const int columns = PerBand > 99 ? 10 : 11;
        for (int b = 0; b < Bands; ++b) {
            auto *band = static_cast<TqvxBand *>(W->Objects()[size_t(b)].Get());
            for (int i = 0; i < PerBand; ++i) {
                auto *memo = NewComponent<TqvxMemoView>(band);
                memo->SetName(QStringLiteral("Memo%1").arg(b * PerBand + i + 1));
                memo->SetBounds((i % columns) * 65, (i / columns) * 9.5L, 60, 9);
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

// One drag step of 50 of 2,000 objects on the designer's surface with guides on: the step is
// checked against ten horizontal and ten vertical page guides and every other object's edges.
void BM_DragStep50Of2000Guides(benchmark::State &state)
{
    TSurface s(20, 100, true);
    auto *d = static_cast<TDesignerWorkspace *>(s.W.get());
    d->SetShowGuides(true);
    for (int i = 0; i < 10; ++i) {
        s.Page->HGuides()->Add(QString::number(150 + i * 170));
        s.Page->VGuides()->Add(QString::number(35 + i * 65));
    }
    s.W->SelectedObjects().clear();
    // Every 40th object: the selection spreads over the whole page.
    for (int i = 0; i < 50; ++i)
        s.W->SelectedObjects().emplace_back(s.Memos[size_t(i * 40)]);
    s.W->GridAlign = false;
    const QPoint start(int(s.Memos[0]->AbsLeft()) + 5, int(s.Memos[0]->AbsTop()) + 5);
    s.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    if (s.W->Mode() != TqvxDesignMode1::dmMove) {
        state.SkipWithError("the press did not start a move");
        return;
    }
    bool right = false;
    int segments = 0;
    for (auto _ : state) {
        right = !right;
        s.Mouse(QEvent::MouseMove, start + QPoint(right ? 20 : 0, right ? 13 : 0), Qt::LeftButton);
        segments = std::max(segments, d->VirtualGuides().Count());
    }
    // How many alignment segments a step shows at most.
    state.counters["segments"] = segments;
    s.Mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_DragStep50Of2000Guides)->Unit(benchmark::kMillisecond);

// A press on 50 selected of 2,000 objects and the release: where a drag begins and ends, the
// surface is painted whole.
void BM_PressRelease50Of2000(benchmark::State &state)
{
    TSurface s(20, 100, true);
    s.W->SelectedObjects().clear();
    for (int i = 0; i < 50; ++i)
        s.W->SelectedObjects().emplace_back(s.Memos[size_t(i * 40)]);
    const QPoint start(int(s.Memos[0]->AbsLeft()) + 5, int(s.Memos[0]->AbsTop()) + 5);
    for (auto _ : state) {
        s.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        s.Mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
    }
    if (s.W->SelectedObjects().size() != 50)
        state.SkipWithError("the press changed the selection");
}
BENCHMARK(BM_PressRelease50Of2000)->Unit(benchmark::kMillisecond);

// The arrow key without modifiers over 2,000 objects: the search, the new selection and the
// repaint of the two objects' handles.
void BM_SelectNearestObject2000(benchmark::State &state)
{
    TSurface s(20, 100, true);
    TqvxMemoView *from = s.Memos[1055];
    for (auto _ : state) {
        s.W->SelectedObjects().clear();
        s.W->SelectedObjects().emplace_back(from);
        s.W->SelectNearestObject(1, 0);
    }
    if (s.W->SelectedObjects().front().Get() != s.Memos[1056])
        state.SkipWithError("the neighbour was not selected");
}
BENCHMARK(BM_SelectNearestObject2000)->Unit(benchmark::kMillisecond);

// A ruler along a page at zoom 20, in centimetres: what is visible of it is drawn.
void BM_RulerRepaintScale20(benchmark::State &state)
{
    TqvxRuler ruler(false);
    ruler.resize(1200, 21);
    ruler.SetUnits(ruCM);
    ruler.SetScale(20);
    ruler.SetOffset(0);
    ruler.SetStart(3000);
    ruler.SetSize(794 * 20);
    ruler.show();
    QApplication::processEvents();
    for (auto _ : state)
        ruler.repaint();
}
BENCHMARK(BM_RulerRepaintScale20)->Unit(benchmark::kMillisecond);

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
