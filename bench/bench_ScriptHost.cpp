// What a report script pays to reach the host: a loop of 100,000 steps compiled from source
// that reads a published property of a host object, calls a host method through the newer and
// the older callback form, calls a built-in function, or (the baseline) only adds integers.
//   var i: Integer; s: Int64; begin s := 0; for i := 1 to 100000 do s := s + <expression> end.
#include "Components.h"
#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "od_iinterpreter.h"
#include "od_istartup.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchControl : public TComponent
{
public:
    explicit TBenchControl(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    static const TClassInfo &StaticClassInfo()
    {
        // Built on the first call and then kept, so its address stays the same; HandleMethodCall
        // identifies the class by that address.
        static const TClassInfo Info(TClassBuilder<TBenchControl, TComponent>(QStringLiteral("TBenchControl"))
                                         .Prop(QStringLiteral("Width"), &TBenchControl::FWidth, &TBenchControl::FWidth)
                                         .Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    // The value Ctl.Width reads, and the factor in both Scale methods: Scale(5) gives 15.
    int FWidth = 3;
};

class TBenchFunctions : public TodRTTIModule
{
public:
    explicit TBenchFunctions(TodScript *AScript)
        : TodRTTIModule(AScript)
    {
        // Both methods compute the same product, so their benchmarks differ in the callback form
        // alone: Scale is answered in HandleMethodCall, ScaleOld by the lambda, which takes its
        // argument from a Variant array.
        if (TodClassVariable *C = AScript->AddClass(&TBenchControl::StaticClassInfo(), QString())) {
            C->AddMethod(QStringLiteral("function Scale(x: Integer): Integer"), MethodCallEvent());
            C->AddMethod(QStringLiteral("function ScaleOld(x: Integer): Integer"),
                         TodCallMethodEvent([](TTrackedObject *Instance, const TClassInfo *, const QString &, Variant &Params) {
                             return Variant(Params.GetElement({0}).AsInteger() * static_cast<TBenchControl *>(Instance)->FWidth);
                         }));
        }
    }

    Variant HandleMethodCall(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName,
                             TodMethodHelper *Caller) override
    {
        // The name is compared in upper case although it is declared as Scale; any other method
        // gets 0.
        if (ClassType == &TBenchControl::StaticClassInfo() && MethodName == QLatin1String("SCALE"))
            return Variant(Caller->GetVParam(0).AsInteger() * static_cast<TBenchControl *>(Instance)->FWidth);
        return Variant(0);
    }
};

void RunLoop(benchmark::State &State, const QString &Expression)
{
    odScriptStartup();
    // The module has to be registered before AddRTTI, so that the new script can pick up
    // TBenchFunctions and with it the class of Ctl.
    RegisterRTTIModule(&CreateRTTIModule<TBenchFunctions>);
    {
        // The inner block destroys the script, then Ctl, before the module is unregistered below.
        // Ctl is declared first so that it outlives the script that refers to it.
        TBenchControl Ctl(nullptr);
        TodScript Script;
        Script.AddRTTI();
        Script.AddObject(QStringLiteral("Ctl"), &Ctl);
        // s is Int64 because the sums outgrow 32 bits: with i alone the total is 5,000,050,000.
        Script.Lines() = QStringList{QStringLiteral("var i: Integer; s: Int64; begin s := 0; for i := 1 to 100000 do s := s + ") + Expression
                                     + QStringLiteral(" end.")};
        if (!Script.Compile()) {
            State.SkipWithError(Script.ErrorMsg().toUtf8().constData());
        } else {
            // Catching a run-time error here reports it as this benchmark's failure and still lets
            // the module be unregistered.
            try {
                for (auto _ : State)
                    Script.Execute();
                State.SetItemsProcessed(State.iterations() * 100000);
            } catch (const Exception &E) {
                State.SkipWithError(E.Message().toUtf8().constData());
            }
        }
    }
    UnregisterRTTIModule(&CreateRTTIModule<TBenchFunctions>);
}

// The loop and the addition without host access; subtract this time from the others to get the
// price of each kind of access.
void BM_LoopBaseline(benchmark::State &State)
{
    RunLoop(State, QStringLiteral("i"));
}
BENCHMARK(BM_LoopBaseline)->Unit(benchmark::kMillisecond);

void BM_PublishedPropertyRead(benchmark::State &State)
{
    RunLoop(State, QStringLiteral("Ctl.Width"));
}
BENCHMARK(BM_PublishedPropertyRead)->Unit(benchmark::kMillisecond);

void BM_HostMethodCall(benchmark::State &State)
{
    RunLoop(State, QStringLiteral("Ctl.Scale(i)"));
}
BENCHMARK(BM_HostMethodCall)->Unit(benchmark::kMillisecond);

void BM_HostMethodCallOlderForm(benchmark::State &State)
{
    RunLoop(State, QStringLiteral("Ctl.ScaleOld(i)"));
}
BENCHMARK(BM_HostMethodCallOlderForm)->Unit(benchmark::kMillisecond);

void BM_BuiltInFunctionCall(benchmark::State &State)
{
    // Two built-in calls per step: Copy gives 'bcd' and Length gives 3.
    RunLoop(State, QStringLiteral("Length(Copy('abcdef', 2, 3))"));
}
BENCHMARK(BM_BuiltInFunctionCall)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
