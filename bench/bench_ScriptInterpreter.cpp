// Interpreter speed on the two paths a report script feels most: a tight loop of integer
// arithmetic and recursive calls. Both programs are built through the program model's API, as
// the compiler builds them:
//   for i := 1 to 1000000 do s := s + i mod 7
//   function Fib(n: Integer): Integer;
//   begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;  Fib(25)
// and a report's expression functions called by name.
#include "od_iexpression.h"
#include "od_iinterpreter.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TodDesignator> VarD(TodScript *P, const QString &Name)
{
    auto D = std::make_unique<TodDesignator>(P);
    D->AddItem(P->Find(Name));
    return TodDesignator::MakeShortForm(std::move(D));
}

TodVariable *AddInt(TodScript *P, const QString &Name)
{
    auto V = std::make_unique<TodVariable>(Name, fvtInt, QStringLiteral("Integer"));
    V->WriteValue(Variant(0));
    TodVariable *Raw = V.get();
    P->Add(Name, std::move(V));
    return Raw;
}

// Target := the expression, with the compiler's x := x op y shortcut.
void AddAssignment(TodScript *P, TodStatement *List, const QString &Target, std::unique_ptr<TodExpression> E)
{
    E->Finalize();
    std::unique_ptr<TodDesignator> D = VarD(P, Target);
    QString Mod;
    E->Optimize(D.get(), Mod);
    std::unique_ptr<TodAssignmentStmt> S;
    if (Mod == QLatin1String("+"))
        S = std::make_unique<TodAssignPlusStmt>(P, QString(), QStringLiteral("1:1"));
    else
        S = std::make_unique<TodAssignmentStmt>(P, QString(), QStringLiteral("1:1"));
    S->SetDesignator(std::move(D));
    S->SetExpression(std::move(E));
    S->Optimize();
    List->Add(std::move(S));
}

void BM_ForLoopModSum(benchmark::State &State)
{
    TodScript Script;
    AddInt(&Script, QStringLiteral("i"));
    TodVariable *Sum = AddInt(&Script, QStringLiteral("s"));
    auto For = std::make_unique<TodForStmt>(&Script, QString(), QStringLiteral("1:1"));
    For->SetVariable(Script.Find(QStringLiteral("i")));
    auto From = std::make_unique<TodExpression>(&Script);
    From->AddConst(Variant(1));
    From->Finalize();
    auto To = std::make_unique<TodExpression>(&Script);
    To->AddConst(Variant(1000000));
    To->Finalize();
    For->SetBeginValue(std::move(From));
    For->SetEndValue(std::move(To));
    auto E = std::make_unique<TodExpression>(&Script);
    E->AddDesignator(VarD(&Script, QStringLiteral("s")));
    E->AddOperator(QStringLiteral("+"));
    E->AddDesignator(VarD(&Script, QStringLiteral("i")));
    E->AddOperator(QStringLiteral("mod"));
    E->AddConst(Variant(7));
    AddAssignment(&Script, For.get(), QStringLiteral("s"), std::move(E));
    Script.Statement()->Add(std::move(For));
    for (auto _ : State) {
        Sum->WriteValue(Variant(0));
        Script.Execute();
    }
    if (Sum->ReadValue().AsInteger() != 2999998)
        State.SkipWithError("wrong sum");
}
BENCHMARK(BM_ForLoopModSum)->Unit(benchmark::kMillisecond);

void BM_RecursiveFibonacci25(benchmark::State &State)
{
    TodScript Script;
    auto Fib = std::make_unique<TodProcVariable>(QStringLiteral("Fib"), fvtInt, QStringLiteral("Integer"), &Script, true);
    TodProcVariable *F = Fib.get();
    F->AddProcParam(std::make_unique<TodParamItem>(QStringLiteral("n"), fvtInt, QStringLiteral("Integer"), false, false));
    Script.Add(QStringLiteral("Fib"), std::move(Fib));
    TodScript *P = F->Prog();
    auto Call = [P](int Minus) {
        auto D = std::make_unique<TodDesignator>(P);
        TodDesignatorItem *Item = D->AddItem(P->Find(QStringLiteral("Fib")));
        auto Arg = std::make_unique<TodExpression>(P);
        Arg->AddDesignator(VarD(P, QStringLiteral("n")));
        Arg->AddOperator(QStringLiteral("-"));
        Arg->AddConst(Variant(Minus));
        Arg->Finalize();
        Item->Add(std::move(Arg));
        return TodDesignator::MakeShortForm(std::move(D));
    };
    auto If = std::make_unique<TodIfStmt>(P, QString(), QStringLiteral("1:1"));
    auto Cond = std::make_unique<TodExpression>(P);
    Cond->AddDesignator(VarD(P, QStringLiteral("n")));
    Cond->AddOperator(QStringLiteral("<"));
    Cond->AddConst(Variant(2));
    Cond->Finalize();
    If->SetCondition(std::move(Cond));
    auto Then = std::make_unique<TodExpression>(P);
    Then->AddDesignator(VarD(P, QStringLiteral("n")));
    AddAssignment(P, If.get(), QStringLiteral("Result"), std::move(Then));
    auto Else = std::make_unique<TodExpression>(P);
    Else->AddDesignator(Call(1));
    Else->AddOperator(QStringLiteral("+"));
    Else->AddDesignator(Call(2));
    AddAssignment(P, If->ElseStmt(), QStringLiteral("Result"), std::move(Else));
    P->Statement()->Add(std::move(If));
    Variant Result;
    for (auto _ : State)
        Result = Script.CallFunction(QStringLiteral("Fib"), VarArrayOf({Variant(25)}));
    if (Result.AsInteger() != 75025)
        State.SkipWithError("wrong Fibonacci number");
}
BENCHMARK(BM_RecursiveFibonacci25)->Unit(benchmark::kMillisecond);

// How a report runs its cached expressions: each is a function of a script whose parent holds
// the report's variables, called by name once per record. 500 functions, each called once per
// iteration: the time per call is the figure divided by 500.
void BM_CallFunctionByName500(benchmark::State &State)
{
    TodScript Report;
    TodVariable *Total = AddInt(&Report, QStringLiteral("Total"));
    TodScript Calc;
    Calc.SetParent(&Report);
    QStringList Names;
    for (int i = 0; i < 500; ++i) {
        Names << QStringLiteral("E%1").arg(i);
        auto Func = std::make_unique<TodProcVariable>(Names.back(), fvtVariant, QStringLiteral("Variant"), &Calc, true);
        TodScript *P = Func->Prog();
        Calc.Add(Names.back(), std::move(Func));
        auto E = std::make_unique<TodExpression>(P);
        E->AddDesignator(VarD(P, QStringLiteral("Total")));
        E->AddOperator(QStringLiteral("+"));
        E->AddConst(Variant(i));
        AddAssignment(P, P->Statement(), QStringLiteral("Result"), std::move(E));
    }
    Total->WriteValue(Variant(1));
    std::int64_t Sum = 0;
    for (auto _ : State)
        for (const QString &Name : Names)
            Sum += Calc.CallFunction(Name, Variant::Null()).AsInteger();
    if (Sum != static_cast<std::int64_t>(State.iterations()) * (500 + 499 * 500 / 2))
        State.SkipWithError("wrong sum");
    State.SetItemsProcessed(State.iterations() * 500);
}
BENCHMARK(BM_CallFunctionByName500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
