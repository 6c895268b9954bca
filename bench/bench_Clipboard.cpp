// Report objects through the clipboard: copy of 1,000 objects (10 bands of 99 text objects) and
// their paste back into the same page, where every name is taken and renewed.
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "surface/qvxClipboard.h"
#include "surface/qvxDesgnWorkspace.h"
#include "qvxDesignerStartup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A page of 10 bands holding 99 text objects each, made by pasting their clipboard text.
struct TCopySource
{
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxReportPage *Page = nullptr;
    // Declared after Report, so it is destroyed first, while the page it was given still exists.
    std::unique_ptr<TqvxDesignerWorkspace> W = std::make_unique<TqvxDesignerWorkspace>();
    std::vector<TqvxComponent *> Bands;

    TCopySource()
    {
        Report->AfterConstruction();
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        W->SetPage(Page);
        QString text = TqvxClipboard::Marker.toString() + QStringLiteral("\n\r");
        for (int b = 0; b < 10; ++b) {
            text += QStringLiteral("<TqvxMasterData Name=\"MasterData%1\" Top=\"%2\" Width=\"700\" Height=\"96\"/>")
                        .arg(b + 1)
                        .arg(b * 100);
            // Names run on across the bands, Memo1 to Memo990, so none repeats. For b = 1 and i =
            // 12 this gives Memo112 at Left 65 and Top 110.5, the second column and row of the
            // second band. The last row ends 94 below the band's top, inside its height of 96.
            for (int i = 0; i < 99; ++i)
                text += QStringLiteral("<TqvxMemoView Name=\"Memo%1\" Left=\"%2\" Top=\"%3\" Width=\"60\" "
                                       "Height=\"10\" Text=\"Text %4\"/>")
                            .arg(b * 99 + i + 1)
                            .arg((i % 11) * 65)
                            .arg(b * 100 + (i / 11) * 10.5)
                            .arg(i);
        }
        TqvxClipboard(W.get()).PasteText(text);
        for (TqvxComponent *c : Page->Objects())
            Bands.push_back(c);
        Relist();
    }

    // Rebuilds both workspace lists from the page: all its objects are listed, but only the
    // original bands are selected. Call it after objects are deleted, so that no entry for them
    // stays behind.
    void Relist()
    {
        W->Objects().clear();
        for (TqvxComponent *c : Page->AllObjects())
            W->Objects().emplace_back(c);
        W->SelectedObjects().clear();
        for (TqvxComponent *b : Bands)
            W->SelectedObjects().emplace_back(b);
    }
};

void BM_CopyPaste1000(benchmark::State &state)
{
    TCopySource s;
    TqvxClipboard clip(s.W.get());
    int pasted = 0;
    for (auto _ : state) {
        pasted = clip.PasteText(clip.CopyText());
        state.PauseTiming();
        // Loops over a copy of the list, so that deleting an object cannot disturb the iteration.
        // Whatever is not an original band came from the paste; removing it, untimed, lets each
        // round start from the same objects.
        for (TqvxComponent *c : TqvxComponentList(s.Page->Objects()))
            if (std::find(s.Bands.begin(), s.Bands.end(), c) == s.Bands.end())
                delete c;
        s.Relist();
        state.ResumeTiming();
    }
    // Ten bands and 990 texts make 1,000, although only the bands are selected. This checks the
    // last round's count.
    if (pasted != 1000)
        state.SkipWithError("the paste did not make 1,000 objects");
}
BENCHMARK(BM_CopyPaste1000)->Unit(benchmark::kMillisecond);

void BM_Copy1000(benchmark::State &state)
{
    TCopySource s;
    TqvxClipboard clip(s.W.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(clip.CopyText());
}
BENCHMARK(BM_Copy1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform must be set before this object is built, as Qt reads it here. The 0 passed to
    // setenv lets a value already in the environment win.
    QApplication app(argc, argv);
    qvxDesignerStartup();
    // The text object on the palette, as the designer's editors unit puts it there.
    ObjectRegistry().RegisterObject1(&TqvxMemoView::StaticClassInfo(), QImage(), QString(), QString(), 0, 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qvxDesignerShutdown();
    return 0;
}
