// Compiler speed on what a report feels: its script (a generated 5,000-line RuvereRuvizu program
// with routines, declarations and every kind of statement), and many short expressions, each
// compiled on its own in a script whose parent holds the variables, as the report's expression
// cache does. The interpreter's two loop programs are then compiled from source and run:
//   for i := 1 to 1000000 do s := s + i mod 7
//   function Fib(n: Integer): Integer; ... Fib(25)
#include "od_iinterpreter.h"
#include "od_istartup.h"

#include <benchmark/benchmark.h>

namespace {

// Gives a script the type names and the two routines that the generated programs mention.
// BM_Compile5000LineScript calls this once and then Clear before each compile, so it relies on
// these registrations outliving Clear.
void RegisterHost(TodScript &Script)
{
    odScriptStartup();
    Script.SetAddedBy(odBindingItems);
    Script.AddType(QStringLiteral("Integer"), fvtInt);
    Script.AddType(QStringLiteral("Boolean"), fvtBool);
    Script.AddType(QStringLiteral("Extended"), fvtFloat);
    Script.AddType(QStringLiteral("String"), fvtString);
    Script.AddType(QStringLiteral("Variant"), fvtVariant);
    // The compiler needs the declaration text. The callback can do nothing, because no program
    // that is executed here calls WriteLn.
    Script.AddMethod(QStringLiteral("procedure WriteLn(s: Variant)"),
                     TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) { return Variant::Null(); }));
    Script.AddMethod(QStringLiteral("function IntToStr(i: Integer): String"),
                     TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                         return Variant(Caller->GetVParam(0).AsString());
                     }));
    // Ends the odBindingItems marking, so what is added later, such as Answer in RunFromSource,
    // does not carry it.
    Script.SetAddedBy(0);
}

// About 5,000 lines: 100 routines of 48 lines each and a main block that calls them.
QStringList LargeProgram()
{
    // The list comes to 1 declaration line, 100 routines of 49 strings each and 103 lines of main
    // block: 5,004 in all.
    QStringList Lines;
    Lines << QStringLiteral("var Total, Count: Integer; Name: String; Table: array[0..99] of Integer;");
    for (int r = 0; r < 100; ++r) {
        const QString N = QString::number(r);
        Lines << QStringLiteral("function Routine%1(a, b: Integer; var c: Integer): Integer;").arg(N)
              << QStringLiteral("var i, j, k: Integer; s: String;")
              << QStringLiteral("begin")
              << QStringLiteral("  k := a * %1 + b div 3 - (a mod 7);").arg(N)
              << QStringLiteral("  s := 'routine %1 ' + IntToStr(k);").arg(N)
              << QStringLiteral("  if (k > 10) and (b < 100) then")
              << QStringLiteral("    k := k - 10")
              << QStringLiteral("  else")
              << QStringLiteral("    k := k + 10;")
              << QStringLiteral("  for i := 0 to 9 do")
              << QStringLiteral("  begin")
              << QStringLiteral("    Table[i] := Table[i] + i * k;")
              << QStringLiteral("    if Table[i] > 1000 then Table[i] := 0;")
              << QStringLiteral("  end;")
              << QStringLiteral("  j := 0;")
              << QStringLiteral("  while j < a do")
              << QStringLiteral("  begin")
              << QStringLiteral("    j := j + 1;")
              << QStringLiteral("    if j = 5 then continue;")
              << QStringLiteral("    c := c + j;")
              << QStringLiteral("  end;")
              << QStringLiteral("  repeat")
              << QStringLiteral("    j := j - 2;")
              << QStringLiteral("  until j <= 0;")
              << QStringLiteral("  case k mod 5 of")
              << QStringLiteral("    0: s := s + 'zero';")
              << QStringLiteral("    1, 2: s := s + 'small';")
              << QStringLiteral("    3..4: s := s + 'big';")
              << QStringLiteral("  else")
              << QStringLiteral("    s := '';")
              << QStringLiteral("  end;")
              << QStringLiteral("  try")
              << QStringLiteral("    k := k div (b + 1);")
              << QStringLiteral("  except")
              << QStringLiteral("    k := 0;")
              << QStringLiteral("  end;")
              << QStringLiteral("  for i := 10 downto 1 do")
              << QStringLiteral("    if (i mod 2 = 0) or (i in [3, 5, 7..9]) then")
              << QStringLiteral("      k := k + i shl 1;")
              << QStringLiteral("  Name := s;")
              << QStringLiteral("  Count := Count + 1;");
        // Each routine calls the one before it, which is already declared, so no forward
        // declaration is needed. Routine0 has none before it and gets a plain statement, which
        // keeps all routines the same length.
        if (r > 0)
            Lines << QStringLiteral("  if a > 1000 then k := k + Routine%1(a - 1, b, c);").arg(r - 1);
        else
            Lines << QStringLiteral("  k := k + 1;");
        Lines << QStringLiteral("  try")
              << QStringLiteral("    Total := Total + k;")
              << QStringLiteral("  finally")
              << QStringLiteral("    Total := Total - 1;")
              << QStringLiteral("  end;")
              << QStringLiteral("  Result := k;")
              << QStringLiteral("end;");
    }
    Lines << QStringLiteral("begin");
    // arg replaces both %1 markers with the same number: r = 3 gives Routine3(3, 7, Count).
    for (int r = 0; r < 100; ++r)
        Lines << QStringLiteral("  Total := Total + Routine%1(%1, 7, Count);").arg(r);
    Lines << QStringLiteral("  WriteLn(Total);") << QStringLiteral("end.");
    return Lines;
}

void BM_Compile5000LineScript(benchmark::State &State)
{
    TodScript Script;
    RegisterHost(Script);
    // The text is set once, before the timed loop, so the loop depends on Clear leaving Lines in
    // place. Clear itself is timed along with Compile.
    Script.Lines() = LargeProgram();
    for (auto _ : State) {
        Script.Clear();
        if (!Script.Compile()) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            State.SkipWithError((Script.ErrorPos() + QLatin1Char(' ') + Script.ErrorMsg()).toUtf8().constData());
            break;
        }
    }
    State.counters["lines"] = Script.Lines().size();
}
BENCHMARK(BM_Compile5000LineScript)->Unit(benchmark::kMillisecond);

// 500 distinct expressions of the kinds text objects hold.
QStringList Expressions()
{
    const QString Forms[] = {
        QStringLiteral("Total + %1 * (Count - %2)"),
        QStringLiteral("Name + ' item %1 of %2'"),
        QStringLiteral("(Total > %1) and (Count < %2)"),
        QStringLiteral("IntToStr(Total div %1 + %2)"),
        QStringLiteral("Table[%1 mod 100] + Table[%2 mod 100]"),
    };
    QStringList Result;
    // The five forms take turns, and i + 1 makes each text different. For i = 6 the second form is
    // chosen and gives Name + ' item 7 of 45'.
    for (int i = 0; i < 500; ++i)
        Result << Forms[i % 5].arg(i + 1).arg(i * 7 + 3);
    return Result;
}

// Calc registers nothing of its own: type names, IntToStr and the variables are found through its
// parent Report. One iteration compiles all 500 texts, so the time per expression is the figure
// divided by 500.
void BM_Compile500Expressions(benchmark::State &State)
{
    TodScript Report;
    RegisterHost(Report);
    // An empty main block is enough, since the expressions need just the declared variables. Their
    // names must match those in Expressions.
    Report.Lines() = QStringList{QStringLiteral("var Total, Count: Integer; Name: String; Table: array[0..99] of Integer; begin end.")};
    if (!Report.Compile()) {
        State.SkipWithError("report script");
        return;
    }
    const QStringList Texts = Expressions();
    TodScript Calc;
    Calc.SetParent(&Report);
    for (auto _ : State) {
        for (int i = 0; i < Texts.size(); ++i) {
            Calc.Clear();
            // Text 0 becomes: function E0: Variant; begin Result := Total + 1 * (Count - 3) end;
            // begin end. The Variant result lets one wrapper serve numbers, strings and Booleans.
            Calc.Lines() = QStringList{QStringLiteral("function E%1: Variant; begin Result := %2 end; begin end.").arg(i).arg(Texts[i])};
            if (!Calc.Compile()) {
                State.SkipWithError(Calc.ErrorMsg().toUtf8().constData());
                return;
            }
        }
    }
}
BENCHMARK(BM_Compile500Expressions)->Unit(benchmark::kMillisecond);

// Compiles Text once outside the timed loop, so the figure covers execution alone, then compares
// what the last run left in Answer with Expected, as text.
void RunFromSource(benchmark::State &State, const QString &Text, const char *Expected)
{
    TodScript Script;
    RegisterHost(Script);
    // Answer must exist before Compile, because the programs assign it without declaring it.
    Script.AddVariable(QStringLiteral("Answer"), QStringLiteral("Variant"), Variant::Null());
    Script.Lines() = QStringList{Text};
    if (!Script.Compile()) {
        State.SkipWithError(Script.ErrorMsg().toUtf8().constData());
        return;
    }
    for (auto _ : State)
        Script.Execute();
    if (Script.Variables(QStringLiteral("Answer")).AsString() != QLatin1String(Expected))
        State.SkipWithError("wrong result");
}

void BM_ForLoopModSumFromSource(benchmark::State &State)
{
    // Seven numbers in a row have remainders that add up to 21. 1,000,000 is 142,857 such groups
    // plus one number with remainder 1, so the sum is 142,857 * 21 + 1 = 2,999,998. The program
    // sets s to 0 itself, so repeated runs do not add up.
    RunFromSource(State, QStringLiteral("var i, s: Integer; begin s := 0; for i := 1 to 1000000 do s := s + i mod 7; Answer := s; end."),
                  "2999998");
}
BENCHMARK(BM_ForLoopModSumFromSource)->Unit(benchmark::kMillisecond);

void BM_RecursiveFibonacci25FromSource(benchmark::State &State)
{
    // One run makes 242,785 calls of Fib, since a call with n of 2 or more makes two further
    // calls.
    RunFromSource(State,
                  QStringLiteral("function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;"
                                 " begin Answer := Fib(25); end."),
                  "75025");
}
BENCHMARK(BM_RecursiveFibonacci25FromSource)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
