// The code editor's paths an author feels, on a 5,000-line Pascal script: colouring the whole
// script (budget 100 ms), a keystroke in line 2,500 up to its repaint (budget 5 ms), and opening
// the code tab of a template with that script (budget 150 ms).
#include "DesignerBench.h"
#include "code/qvxSynMemo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"

#include <QKeyEvent>
#include <QTabBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Procedures of twelve lines with comments, strings, numbers and keywords, then the main block.
QStringList Script(int Lines)
{
    QStringList script;
    for (int n = 0; script.size() + 12 < Lines; ++n) {
        script << QStringLiteral("// Handler %1: the totals of a band").arg(n)
               << QStringLiteral("procedure Memo%1OnBeforePrint(Sender: TqvxComponent);").arg(n)
               << QStringLiteral("var")
               << QStringLiteral("  s: String;")
               << QStringLiteral("  i: Integer;")
               << QStringLiteral("begin")
               << QStringLiteral("  s := 'Total: ' + IntToStr(i * 2 + $1F);  { a block comment }")
               << QStringLiteral("  if (i > 10) and (s <> '') then")
               << QStringLiteral("    Memo1.Text := s")
               << QStringLiteral("  else")
               << QStringLiteral("    Memo1.Text := '中文 (* not a comment *)';")
               << QStringLiteral("end;");
    }
    while (script.size() < Lines - 3)
        script << QString();
    script << QStringLiteral("begin") << QString() << QStringLiteral("end.");
    return script;
}

void BM_ColourWholeScript(benchmark::State &state)
{
    const QStringList script = Script(int(state.range(0)));
    TqvxSyntaxMemo memo;
    memo.SetSyntax(QStringLiteral("RuvereRuvizu"));
    for (auto _ : state) {
        state.PauseTiming();
        memo.SetLines(script);
        state.ResumeTiming();
        memo.UpdateSyntax(memo.LineCount());
    }
    if (memo.AnalysedLines() != memo.LineCount())
        state.SkipWithError("not coloured to the end");
}
BENCHMARK(BM_ColourWholeScript)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_KeystrokeToRepaint(benchmark::State &state)
{
    const QStringList script = Script(int(state.range(0)));
    TqvxSyntaxMemo memo;
    memo.resize(1000, 700);
    memo.show();
    QApplication::processEvents();
    memo.SetSyntax(QStringLiteral("RuvereRuvizu"));
    memo.SetLines(script);
    memo.UpdateSyntax(memo.LineCount());
    const int line = memo.LineCount() / 2;
    memo.SetPos(1, line + 20);
    memo.SetPos(1, line);
    memo.viewport()->repaint();
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&memo, &key);
        memo.viewport()->repaint();
    }
    // The repaint coloured the lines it shows, and no more.
    if (memo.AnalysedLines() < line || memo.AnalysedLines() >= memo.LineCount())
        state.SkipWithError("the repaint did not colour just the lines it shows");
}
BENCHMARK(BM_KeystrokeToRepaint)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_OpenCodeTab(benchmark::State &state)
{
    const QStringList script = Script(int(state.range(0)));
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    auto *data = NewComponent<TqvxDataPage>(report.get());
    data->SetParent(report.get());
    auto *page = NewComponent<TqvxReportPage>(report.get());
    page->SetParent(report.get());
    page->SetDefaults();
    report->SetScriptText(script);
    auto designer = std::make_unique<TqvxDesignerForm>(report.get(), false);
    report->SetDesigner(designer.get());
    designer->resize(1200, 900);
    designer->show();
    designer->FormShow();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        designer->Tabs()->setCurrentIndex(2);
        state.ResumeTiming();
        // As a template opens: the script goes into the editor; then the tab is clicked.
        designer->CodeWindow()->SetLines(report->ScriptText());
        designer->Tabs()->setCurrentIndex(0);
        designer->CodeWindow()->viewport()->repaint();
    }
    if (designer->CodeWindow()->AnalysedLines() == 0)
        state.SkipWithError("the code tab was not painted");
    report->SetDesigner(nullptr);
    designer.reset();
}
BENCHMARK(BM_OpenCodeTab)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunDesignerBenchmarks(argc, argv);
}
