// The text object's print cycle as the engine runs it per record (BeforePrint, GetData,
// CalcHeight, Diff, AfterPrint) over a band of five text objects, and applying a style set to a
// large report. Expressions are answered by a report that looks values up per record, so the
// figures are the text object's own cost.
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxStartup.h"
#include "qvxStyles.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The length of the expression modulo 5 picks the type of the answer, so one expression keeps its
// type while its value moves with Record. A text of 12 characters gives 12 % 5 = 2 and so Record %
// 13, which is 2 at record 15.
class BenchReport : public TqvxReport
{
public:
    BenchReport() : TqvxReport(nullptr) {}
    Variant Calc(const QString &Expr) override
    {
        switch (Expr.size() % 5) {
        case 0: return Variant(1234.5 + Record);
        case 1: return Variant(QStringLiteral("Customer %1").arg(Record % 97));
        case 2: return Variant(Record % 13);
        case 3: return Variant::FromDate(45000.0 + Record % 365);
        default: return Variant((Record & 1) != 0);
        }
    }
    int Record = 0;
};

void BM_MemoPrintCycle(benchmark::State &state)
{
    BenchReport report;
    report.AfterConstruction();
    // Two texts are an expression alone, the other three mix one with literal text.
    const char *texts[] = {"[Name]", "Price: [Price #N0,00]", "[Qty] pcs", "[Date #Ddd.mm.yyyy]",
                           "Total [Total]"};
    std::vector<TqvxMemoView *> memos;
    std::vector<TqvxMemoView *> copies;
    for (int i = 0; i < 5; ++i) {
        auto *m = NewComponent<TqvxMemoView>(&report);
        m->SetBounds(i * 120, 0, 115, 20);
        m->Font()->SetName(QStringLiteral("Arial"));
        m->Font()->SetSize(10);
        m->SetText(QString::fromLatin1(texts[i]));
        m->SetStretchMode(smActualHeight);
        // Only the last object carries a number format and a highlight, so one object in five pays
        // for testing a condition.
        if (i == 4) {
            m->DisplayFormat()->SetKind(fkNumeric);
            m->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
            TqvxHighlight *h = m->Highlights()->Add();
            h->SetCondition(QStringLiteral("Value > 2000"));
            h->SetColor(0x0000FF);
        }
        memos.push_back(m);
        // The copy is made after all properties are set, so Diff starts from two objects set up
        // alike.
        auto *copy = NewComponent<TqvxMemoView>(&report);
        copy->AssignAll(m);
        copies.push_back(copy);
    }
    for (auto _ : state) {
        ++report.Record;
        for (std::size_t i = 0; i < memos.size(); ++i) {
            TqvxMemoView *m = memos[i];
            m->BeforePrint();
            m->GetData();
            m->SetHeight(m->CalcHeight());
            // DoNotOptimize keeps the comparison in the loop although nobody reads its result.
            benchmark::DoNotOptimize(m->Diff(copies[i]));
            m->AfterPrint();
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
    // kIsRate gives objects per second and kInvert turns that into seconds per object: 500,000
    // objects in 2 s give 0.000004, which is 4 us.
    state.counters["us_per_object"] =
        benchmark::Counter(double(state.iterations()) * 5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
// 100,000 records of a band with five text objects.
BENCHMARK(BM_MemoPrintCycle)->Iterations(100000)->Unit(benchmark::kMillisecond);

void BM_StylesApply(benchmark::State &state)
{
    BenchReport report;
    report.AfterConstruction();
    TqvxStyles *styles = report.Styles();
    for (int i = 0; i < 50; ++i) {
        TqvxStyleItem *item = styles->Add();
        // The memos below ask for Style1 to Style50, so the generated names have to follow that
        // pattern.
        item->CreateUniqueName();
        item->SetColor(TColor(i * 1000));
        item->Font()->SetSize(8 + i % 6);
    }
    for (int i = 0; i < 10000; ++i) {
        auto *m = NewComponent<TqvxMemoView>(&report);
        // Memos 0, 50, 100 and so on share Style1, which makes 200 objects for each style.
        m->SetStyle(QStringLiteral("Style%1").arg(1 + i % 50));
    }
    // Nothing is reset between iterations, so later ones apply the styles to objects that already
    // went through Apply.
    for (auto _ : state)
        styles->Apply();
    state.counters["objects"] = 10000;
    state.counters["styles"] = 50;
}
BENCHMARK(BM_StylesApply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    qvxModelStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The reports are locals of the benchmark functions, so they are gone before the model shuts
    // down.
    qvxModelShutdown();
    return 0;
}
