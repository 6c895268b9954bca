// What scripts pay for the binding modules: adding every module to a new script, a text written
// to a report object 100,000 times, 100,000 lines added to a string list that is then sorted,
// 100,000 records read through FieldByName(...).AsString, and 10,000 reads of a 100-key ini
// file.
#include "Components.h"
#include "DBClient.h"
#include "Exceptions.h"
#include "od_ibindingsStartup.h"
#include "od_iinterpreter.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>

namespace {

// Every benchmark here calls this first, directly or through RunProgram, because the main that
// BENCHMARK_MAIN generates has no place for setup. The library may also enter a benchmark function
// several times, so the startup call is repeated within one process.
void Started()
{
    odBindingsStartup();
}

void BM_AddRTTI(benchmark::State &State)
{
    Started();
    for (auto _ : State) {
        // Built inside the loop because the modules must go into an empty script each time; its
        // construction and destruction are therefore part of the measured time.
        TodScript Script;
        Script.AddRTTI();
        benchmark::DoNotOptimize(Script.Count());
    }
}
BENCHMARK(BM_AddRTTI)->Unit(benchmark::kMillisecond);

// Compiles the program once and runs it per iteration; Prepare adds the host's objects.
void RunProgram(benchmark::State &State, const QString &Text, const std::function<void(TodScript &)> &Prepare = {})
{
    Started();
    TodScript Script;
    Script.AddRTTI();
    // The host's names must be added before Compile, since the program text refers to them. An
    // empty std::function tests false here; calling it would throw.
    if (Prepare)
        Prepare(Script);
    Script.Lines() = Text.split(QLatin1Char('\n'));
    if (!Script.Compile()) {
        State.SkipWithError(Script.ErrorMsg().toUtf8().constData());
        return;
    }
    // An exception leaves the loop before its iterations are used up, which the library accepts
    // only from a run marked as skipped.
    try {
        for (auto _ : State)
            Script.Execute();
    } catch (const Exception &E) {
        State.SkipWithError(E.Message().toUtf8().constData());
    }
}

// The text of a text object, each write through the memo's Text setter.
void BM_ReportObjectTextWrite(benchmark::State &State)
{
    TqvxReport Report(nullptr);
    Report.AfterConstruction();
    auto *Memo = NewComponent<TqvxMemoView>(&Report);
    Memo->SetName(QStringLiteral("Memo1"));
    Memo->SetParent(&Report);
    // Each write differs from the one before, so no assignment repeats the current text. One
    // iteration is 100,000 writes: 1 ms means 10 ns per write.
    RunProgram(State, QStringLiteral("var i: Integer; begin for i := 1 to 100000 do Memo1.Text := IntToStr(i) end."),
               [Memo](TodScript &S) { S.AddObject(QStringLiteral("Memo1"), Memo); });
}
BENCHMARK(BM_ReportObjectTextWrite)->Unit(benchmark::kMillisecond);

void BM_StringListAddThenSorted(benchmark::State &State)
{
    // The multiplier scatters the numbers: i = 12 gives 95028, i = 13 gives 2944. As 100003 is
    // prime and i stays below it, no value repeats, and the largest product, 791,900,000, fits in
    // 32 bits.
    RunProgram(State, QStringLiteral("var L: TStringList; i: Integer;\n"
                                     "begin\n"
                                     "  L := TStringList.Create;\n"
                                     "  for i := 1 to 100000 do L.Add(IntToStr((i * 7919) mod 100003));\n"
                                     "  L.Sorted := True;\n"
                                     "  L.Free;\n"
                                     "end."));
}
BENCHMARK(BM_StringListAddThenSorted)->Unit(benchmark::kMillisecond);

void BM_FieldByNameAsString(benchmark::State &State)
{
    TClientDataSet Data;
    Data.FieldDefs().Add(QStringLiteral("X"), ftString, 20);
    Data.CreateDataSet();
    Data.ReserveRecords(100000);
    for (int i = 0; i < 100000; ++i)
        Data.AppendRecord({Variant(QString::number(i))});
    // DS.First is needed because each run leaves the data set at Eof; without it, later iterations
    // would read no records.
    RunProgram(State,
               QStringLiteral("var s: String;\n"
                              "begin\n"
                              "  DS.First;\n"
                              "  while not DS.Eof do begin s := DS.FieldByName('X').AsString; DS.Next; end;\n"
                              "end."),
               [&Data](TodScript &S) { S.AddVariable(QStringLiteral("DS"), QStringLiteral("TDataSet"), Variant::FromObject(&Data)); });
}
BENCHMARK(BM_FieldByNameAsString)->Unit(benchmark::kMillisecond);

void BM_IniFileReadString(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("bench.ini"));
    {
        // The inner scope closes the file, flushing its buffer, before the script opens it by
        // name.
        QFile File(Path);
        File.open(QIODevice::WriteOnly);
        File.write("[Main]\r\n");
        for (int i = 0; i < 100; ++i)
            File.write(QStringLiteral("Key%1=Value %1\r\n").arg(i).toUtf8());
    }
    // The index wraps over the keys written above, so i = 100 reads Key0 and each key is read 100
    // times per run.
    RunProgram(State,
               QStringLiteral("var F: TIniFile; i: Integer; s: String;\n"
                              "begin\n"
                              "  F := TIniFile.Create(IniName);\n"
                              "  for i := 1 to 10000 do s := F.ReadString('Main', 'Key' + IntToStr(i mod 100), '');\n"
                              "  F.Free;\n"
                              "end."),
               [&Path](TodScript &S) { S.AddVariable(QStringLiteral("IniName"), QStringLiteral("String"), Variant(Path)); });
}
BENCHMARK(BM_IniFileReadString)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
