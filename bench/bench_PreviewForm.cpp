// What a user of the preview window waits for: the window opened on a prepared report of 2,000
// pages until page 1 is painted, and a switch between two such reports shown as tabs of one
// preview until the other report's page is painted. Pages hold 20 rows of four framed texts.
#include "EngineBench.h"
#include "Components.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreview.h"
#include "qvxPreviewForm.h"
#include "qvxPreviewPages.h"
#include "qvxPreviewWorkspace.h"

#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// One report holds 2,000 x 20 = 40,000 bands with 160,000 texts.
constexpr int benchPages = 2000;
constexpr int benchColumns = 4;
constexpr int benchRows = 20;

// A prepared report of benchPages A4 pages, filled as the engine fills the store.
struct PreparedReport
{
    explicit PreparedReport(const QString &Name)
    {
        // BM_PreviewFormSwitchTabs later passes this same name to SwitchToTab to find the first
        // report.
        Report->ReportOptions()->SetName(Name);
        auto *page = NewComponent<TqvxReportPage>(Report.get());
        page->SetName(QStringLiteral("Page1"));
        page->SetPaperSize(9);
        auto *band = NewComponent<TqvxMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetHeight(20);
        std::vector<TqvxMemoView *> memos;
        for (int i = 0; i < benchColumns; ++i) {
            auto *memo = NewComponent<TqvxMemoView>(band);
            memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
            memo->SetBounds(i * 170, 0, 165, 20);
            memo->Frame()->SetTyp(TqvxFrameTypes::FromInt(15));
            memos.push_back(memo);
        }
        Store = dynamic_cast<TqvxPreviewPages *>(Report->PreviewPages());
        Store->Clear();
        Store->Initialize();
        Store->AddSourcePage(page);
        Store->BeginPass();
        for (int p = 0; p < benchPages; ++p) {
            Store->AddPage(page);
            for (int r = 0; r < benchRows; ++r) {
                // One band and its four memos serve for every row, so the top and the texts must
                // be set before AddObject. Tops run from 0 to 380 on each page, and the 20 px
                // bands touch without overlapping.
                band->SetTop(r * 20);
                for (int i = 0; i < benchColumns; ++i)
                    memos[std::size_t(i)]->SetText(QStringLiteral("Page %1 row %2: %3").arg(p + 1).arg(r + 1).arg(i));
                Store->AddObject(band);
            }
        }
        Store->Finish();
    }

    // The initializer runs before the constructor body, which already needs the report.
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TqvxPreviewPages *Store;
};

// Waits until the watched viewport has painted once; the time is taken then.
class TPaintWatch : public QObject
{
public:
    // The filter sees the paint event before the viewport handles it. That is early enough,
    // because WaitForPaint looks at the flag only after processEvents has returned, when the
    // painting is done.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(Watched, Event);
    }
    // The filter only sets this, so a watch that is used again must be cleared by its user.
    bool Painted = false;
};

// Returns only once a paint has arrived, so the viewport has to be on screen. The 5 ms limit lets
// the flag be checked between batches of events.
void WaitForPaint(TPaintWatch &Watch)
{
    while (!Watch.Painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The report is prepared once, outside the timing, and each iteration opens a new window on it.
// The time includes constructing the form but not destroying it, since it is taken before the
// inner scope ends.
void BM_PreviewFormFirstPage(benchmark::State &state)
{
    PreparedReport prepared(QStringLiteral("Report"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        {
            TqvxPreviewForm form;
            TPaintWatch watch;
            // Installed before the form is shown, so the first paint cannot be missed.
            form.Preview()->Workspace()->viewport()->installEventFilter(&watch);
            prepared.Report->SetPreview(form.Preview());
            form.Preview()->Init(prepared.Report.get(), prepared.Store);
            form.Init();
            form.show();
            WaitForPaint(watch);
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
            form.Preview()->Workspace()->viewport()->removeEventFilter(&watch);
            // The report outlives the form, so it must let go of the preview before the form is
            // destroyed.
            prepared.Report->SetPreview(nullptr);
        }
    }
    state.counters["pages"] = benchPages;
}

void BM_PreviewFormSwitchTabs(benchmark::State &state)
{
    PreparedReport first(QStringLiteral("First"));
    PreparedReport second(QStringLiteral("Second"));
    TqvxPreviewForm form;
    first.Report->SetPreview(form.Preview());
    form.Preview()->Init(first.Report.get(), first.Store);
    form.Init();
    form.show();
    TqvxPreview *preview = form.Preview();
    preview->AddPreviewTab(second.Report.get(), QStringLiteral("Second"), QString(), false, QString());
    // Handles the events left from opening the window and adding the tab before the watch is
    // installed, so they are not taken for a switch.
    QCoreApplication::processEvents();
    TPaintWatch watch;
    preview->Workspace()->viewport()->installEventFilter(&watch);
    int target = 0;
    for (auto _ : state) {
        // Without this the flag of the previous switch would end the wait at once.
        watch.Painted = false;
        QElapsedTimer clock;
        clock.start();
        preview->SwitchToTab(target == 0 ? QStringLiteral("First") : QStringLiteral("Second"));
        WaitForPaint(watch);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        target = 1 - target;
    }
    preview->Workspace()->viewport()->removeEventFilter(&watch);
    // Locals are destroyed in reverse order, so both reports outlive the form and are detached
    // while its preview still exists.
    first.Report->SetPreview(nullptr);
    second.Report->SetPreview(nullptr);
    state.counters["pages"] = benchPages;
}

} // namespace

BENCHMARK(BM_PreviewFormFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
// UseManualTime makes the figures come from SetIterationTime, which takes seconds. The 20
// iterations alternate, ten switches to each report.
BENCHMARK(BM_PreviewFormSwitchTabs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char **argv)
{
    return RunEngineBenchmarks(argc, argv);
}
