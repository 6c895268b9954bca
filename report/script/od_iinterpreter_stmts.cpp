/*
 * Runs a script as a tree of statements: an Execute reads values from expressions and designators,
 * stores results and runs child statements through ExecuteItems. Break, continue and exit do not
 * unwind the C++ stack; they raise flags on the shared TodScript, and ExecuteItems stops at a
 * raised flag and returns to its caller. Loops clear the break and continue flags, while the exit
 * flag stays up so that enclosing loops end too. Many statements first report their line to the
 * host and return at once if the script has been terminated. An assignment needs Optimize before
 * its first Execute, because that sets the pointers it works through.
 */
#include "od_iinterpreter.h"

#include "Exceptions.h"
#include "od_iexpression.h"

#include <chrono>
#include <typeinfo>

namespace {

// Counts the passes of one loop and polls the host every so many passes (TodPollEvent). A pass
// costs anything from a few nanoseconds (an empty body) to whatever a host call takes, so the
// number of passes between polls follows the time they took: doubled while polls come less
// than a quarter of a millisecond apart, halved while they come more than two apart. The pass
// itself only counts down: the loop's hot path pays one decrement.
class TodLoopPoll
{
public:
    explicit TodLoopPoll(TodScript &Program) : FProgram(Program) {}
    void Pass()
    {
        if (--FCountdown <= 0)
            Poll();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int firstBudget = 16;
    static constexpr int largestBudget = 1 << 16;

    // The first poll, on pass 16, only records a time to measure from; the budget can change from
    // the second poll, on pass 32. If those passes were quick it becomes 32, so the third poll
    // comes on pass 64, and so on up to 65536 passes between polls.
    void Poll()
    {
        const Clock::time_point Now = Clock::now();
        if (FPolled) {
            const Clock::duration Took = Now - FLast;
            if (Took < std::chrono::microseconds(250) && FBudget < largestBudget)
                FBudget *= 2;
            else if (Took > std::chrono::milliseconds(2) && FBudget > 1)
                FBudget /= 2;
        }
        FPolled = true;
        // Taken before the host is polled, so the time the host spends in its handler counts
        // towards the next interval: a handler that takes 3 ms makes the budget shrink.
        FLast = Now;
        FCountdown = FBudget;
        FProgram.Poll();
    }

    TodScript &FProgram;
    int FBudget = firstBudget;
    int FCountdown = firstBudget;
    bool FPolled = false;
    Clock::time_point FLast;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TodStatement

TodStatement::TodStatement(TodScript *AProgram, const QString &UnitName, const QString &SourcePos)
    : FProgram(AProgram)
    , FSourcePos(SourcePos)
    , FUnitName(UnitName)
{
}

TodStatement::~TodStatement() = default;

// Takes ownership. The returned pointer stays valid when further children are added, since the
// vector moves only the owning pointers, not the statements.
TodStatement *TodStatement::Add(std::unique_ptr<TodStatement> Statement)
{
    FItems.push_back(std::move(Statement));
    return FItems.back().get();
}

// Inline here, where every statement runs it first: no call when no handler is set.
inline bool TodStatement::LineAndStop()
{
    // The handler runs before the flag is read, so when it terminates the script, the statement it
    // was told about is not executed.
    if (const TodRunLineEvent *Handler = FProgram->FindRunLine())
        (*Handler)(FProgram, FUnitName, FSourcePos);
    return FProgram->FTerminated;
}

// For places where the stop result makes no difference: exit raises its flag either way, and a
// failed loop bound is rethrown.
void TodStatement::NotifyLine()
{
    LineAndStop();
}

// Flags are tested only after a child has run, so a flag already raised on entry lets the first
// child run and skips the rest. Callers that need the whole list executed must clear the flags
// first. The list must not change during the run, as its bounds are read once.
void TodStatement::ExecuteItems()
{
    TodScript &P = *FProgram;
    const std::unique_ptr<TodStatement> *Item = FItems.data();
    const std::unique_ptr<TodStatement> *const End = Item + FItems.size();
    while (Item != End && !P.FTerminated) {
        (*Item)->Execute();
        // The flags stay for the enclosing statements; after the last child there is nothing
        // left to skip.
        if (++Item == End || P.FBreakCalled || P.FContinueCalled || P.FExitCalled)
            break;
    }
}

void TodStatement::Execute()
{
    ExecuteItems();
}

// ---------------------------------------------------------------------------------------------
// Assignments

void TodAssignmentStmt::Optimize()
{
    // FVar, FTypedVar and FExpr are borrowed pointers into the designator and the expression, so
    // this has to run again if either is replaced. A plain variable is used directly, which saves
    // the call through its designator.
    TodCustomVariable *Plain = FDesignator->PlainVariable();
    FVar = Plain != nullptr ? Plain : FDesignator.get();
    // An exact type test, unlike dynamic_cast: a class derived from TodVariable leaves FTypedVar
    // nil, so its own behaviour is not bypassed.
    FTypedVar = typeid(*FVar) == typeid(TodVariable) ? static_cast<TodVariable *>(FVar) : nullptr;
    FExpr = FExpression.get();
    // The expression's value comes from its root node (or its one variable or constant).
    if (auto *Expr = dynamic_cast<TodExpression *>(FExpression.get()))
        FExpr = Expr->Source();
}

void TodAssignmentStmt::Execute()
{
    if (LineAndStop())
        return;
    Store(FExpr->ReadValue());
}

void TodAssignPlusStmt::Execute()
{
    if (LineAndStop())
        return;
    // The old value is copied before the right side is evaluated. With x = 5 and a function that
    // sets x to 10 and returns 1, x += F stores 6, not 11. The other compound assignments keep the
    // same order.
    const Variant Old = FVar->ReadValue();
    Store(Old + FExpr->ReadValue());
}

void TodAssignMinusStmt::Execute()
{
    if (LineAndStop())
        return;
    const Variant Old = FVar->ReadValue();
    Store(Old - FExpr->ReadValue());
}

void TodAssignMulStmt::Execute()
{
    if (LineAndStop())
        return;
    const Variant Old = FVar->ReadValue();
    Store(Old * FExpr->ReadValue());
}

void TodAssignDivStmt::Execute()
{
    if (LineAndStop())
        return;
    const Variant Old = FVar->ReadValue();
    Store(Old / FExpr->ReadValue());
}

// ---------------------------------------------------------------------------------------------
// Calls and branches

void TodConditionStmt::SetCondition(std::unique_ptr<TodCustomVariable> Value)
{
    FCondition = std::move(Value);
    // Points into FCondition, so the two must be set together; nil when the condition is some
    // other kind of variable, which ConditionTrue then reads directly.
    FConditionExpression = dynamic_cast<TodExpression *>(FCondition.get());
}

bool TodConditionStmt::ConditionTrue()
{
    // An expression is read from its source: one call less per test.
    const Variant Value = (FConditionExpression != nullptr ? FConditionExpression->Source() : FCondition.get())->ReadValue();
    return Value.IsBoolean() ? Value.RawBoolean() : Value.AsBoolean();
}

void TodCallStmt::Execute()
{
    if (LineAndStop())
        return;
    // Increment and decrement use the designator twice, once to read and once to write: with i =
    // 4, "+" writes 5.
    if (FModificator == QLatin1String("+")) {
        FDesignator->WriteValue(FDesignator->ReadValue() + Variant(1));
    } else if (FModificator == QLatin1String("-")) {
        FDesignator->WriteValue(FDesignator->ReadValue() - Variant(1));
    } else {
        // A call made as a statement has no use for a result, so the designator is told before it
        // runs.
        FDesignator->SetNeedResult(false);
        FDesignator->ReadValue();
    }
}

// The else part always exists, as an empty statement list at first, so Execute needs no nil test.
TodIfStmt::TodIfStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos)
    : TodConditionStmt(AProgram, UnitName, SourcePos)
    , FElseStmt(std::make_unique<TodStatement>(AProgram, UnitName, SourcePos))
{
}

void TodIfStmt::Execute()
{
    if (LineAndStop())
        return;
    if (ConditionTrue())
        ExecuteItems();
    else
        FElseStmt->ExecuteItems();
}

TodCaseStmt::TodCaseStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos)
    : TodConditionStmt(AProgram, UnitName, SourcePos)
    , FElseStmt(std::make_unique<TodStatement>(AProgram, UnitName, SourcePos))
{
}

void TodCaseStmt::Execute()
{
    const Variant Value = FCondition->ReadValue();
    if (LineAndStop())
        return;
    for (const auto &Item : FItems) {
        // The cast is unchecked: children of a case statement must be TodCaseSelector objects.
        // They are tried in order and the first match wins, so with labels 1..5 and then 3, the
        // value 3 runs the first branch.
        auto *Selector = static_cast<TodCaseSelector *>(Item.get());
        if (Selector->Check(Value)) {
            Selector->Execute();
            return;
        }
    }
    FElseStmt->ExecuteItems();
}

// ---------------------------------------------------------------------------------------------
// Loops

void TodRepeatStmt::Execute()
{
    if (LineAndStop())
        return;
    TodScript &P = *FProgram;
    TodLoopPoll Poll(P);
    for (;;) {
        ExecuteItems();
        Poll.Pass();
        if (P.FBreakCalled || P.FExitCalled)
            break;
        // Cleared before the condition is tested: continue skips the rest of the body, not the
        // test.
        P.FContinueCalled = false;
        // With FInverseCondition false the loop ends when the condition becomes true (repeat
        // until); with it true, the loop ends when the condition becomes false (do while).
        if (ConditionTrue() == !FInverseCondition)
            break;
    }
    // A break ends this loop only, so the flag must not reach the enclosing one. FExitCalled is
    // left raised.
    P.FBreakCalled = false;
}

void TodWhileStmt::Execute()
{
    if (LineAndStop())
        return;
    TodScript &P = *FProgram;
    TodLoopPoll Poll(P);
    while (ConditionTrue()) {
        ExecuteItems();
        Poll.Pass();
        if (P.FBreakCalled || P.FExitCalled)
            break;
        P.FContinueCalled = false;
    }
    P.FBreakCalled = false;
}

void TodForStmt::Execute()
{
    std::int32_t Start = 0;
    std::int32_t Finish = 0;
    try {
        Start = FBeginValue->ReadValue().AsInteger();
        Finish = FEndValue->ReadValue().AsInteger();
    } catch (...) {
        // The bounds are read before the line is reported, so a failure there reports it now,
        // letting the host know which line raised the error.
        NotifyLine();
        throw;
    }
    if (LineAndStop())
        return;
    TodScript &P = *FProgram;
    // The reference is kept for the whole loop, so the variable's storage must stay in place while
    // the body runs.
    Variant &Counter = *FVariable->PValue();
    const std::int64_t Step = FDown ? -1 : 1;
    TodLoopPoll Poll(P);
    // The 64-bit counter can step past a 32-bit bound: with Finish = 2147483647 it reaches
    // 2147483648 and the loop ends, where a 32-bit counter would overflow. An empty range, such as
    // 5 to 1 going up, leaves the variable untouched.
    for (std::int64_t i = Start; FDown ? i >= Finish : i <= Finish; i += Step) {
        // The variable is set from i on every pass, so a body that assigns to it does not change
        // the number of passes. After 1 to 3 it holds 3.
        Counter = Variant(static_cast<std::int32_t>(i));
        ExecuteItems();
        Poll.Pass();
        if (P.FBreakCalled || P.FExitCalled)
            break;
        P.FContinueCalled = false;
    }
    P.FBreakCalled = false;
}

void TodVbForStmt::Execute()
{
    const Variant Start = FBeginValue->ReadValue();
    const Variant Finish = FEndValue->ReadValue();
    const Variant Step = FStep != nullptr ? FStep->ReadValue() : Variant(1);
    if (LineAndStop())
        return;
    TodScript &P = *FProgram;
    // The direction is fixed once from the sign of the step. A step of 0 counts as upward, so if
    // Start <= Finish the loop runs until something in the body ends it.
    const bool Down = Step < Variant(0);
    // Counting in Variants allows fractional steps: 0 to 1 step 0.5 makes three passes. The
    // script's variable receives a copy, so changing it in the body does not affect the count.
    Variant Counter = Start;
    TodLoopPoll Poll(P);
    while (Down ? Counter >= Finish : Counter <= Finish) {
        *FVariable->PValue() = Counter;
        ExecuteItems();
        Poll.Pass();
        if (P.FBreakCalled || P.FExitCalled)
            break;
        P.FContinueCalled = false;
        Counter = Counter + Step;
    }
    P.FBreakCalled = false;
}

TodCppForStmt::TodCppForStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos)
    : TodStatement(AProgram, UnitName, SourcePos)
    , FFirstStmt(std::make_unique<TodStatement>(AProgram, UnitName, SourcePos))
    , FSecondStmt(std::make_unique<TodStatement>(AProgram, UnitName, SourcePos))
{
}

void TodCppForStmt::Execute()
{
    if (LineAndStop())
        return;
    TodScript &P = *FProgram;
    FFirstStmt->ExecuteItems();
    if (P.FTerminated)
        return;
    TodLoopPoll Poll(P);
    // Without a condition the loop runs until break or exit.
    while (FExpression == nullptr || FExpression->ReadValue().AsBoolean()) {
        ExecuteItems();
        Poll.Pass();
        if (P.FBreakCalled || P.FExitCalled)
            break;
        // Must precede the step statements: with the flag still raised, ExecuteItems would stop
        // after the first of them. A continue therefore still runs the whole step part, while a
        // break skips it.
        P.FContinueCalled = false;
        FSecondStmt->ExecuteItems();
    }
    P.FBreakCalled = false;
}

// ---------------------------------------------------------------------------------------------
// try

TodTryStmt::TodTryStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos)
    : TodStatement(AProgram, UnitName, SourcePos)
    , FExceptStmt(std::make_unique<TodStatement>(AProgram, UnitName, SourcePos))
{
}

// The finally part runs whole, whatever flag the protected part left: break, continue and
// exit are saved, cleared and restored around it (a flag the finally part sets itself stays).
void TodTryStmt::RunFinally()
{
    // Example: exit in the protected part leaves FExitCalled true. It is cleared so that all the
    // finally statements run instead of just the first, then raised again so that the enclosing
    // statements still stop.
    TodScript &P = *FProgram;
    const bool Break = P.FBreakCalled;
    const bool Continue = P.FContinueCalled;
    const bool Exit = P.FExitCalled;
    P.FBreakCalled = P.FContinueCalled = P.FExitCalled = false;
    FExceptStmt->ExecuteItems();
    P.FBreakCalled = P.FBreakCalled || Break;
    P.FContinueCalled = P.FContinueCalled || Continue;
    P.FExitCalled = P.FExitCalled || Exit;
}

void TodTryStmt::Execute()
{
    if (LineAndStop())
        return;
    if (FIsExcept) {
        try {
            ExecuteItems();
        } catch (const Exception &E) {
            // Set before the except part starts, so its statements can read them. Only Exception
            // and its descendants are handled here; anything else thrown passes through.
            FProgram->SetVariables(QStringLiteral("ExceptionClassName"), Variant(E.ClassName()));
            FProgram->SetVariables(QStringLiteral("ExceptionMessage"), Variant(E.Message()));
            FExceptStmt->ExecuteItems();
        }
        return;
    }
    try {
        ExecuteItems();
    } catch (...) {
        // The error continues after the finally part, unless that part raises one of its own,
        // which then replaces it.
        RunFinally();
        throw;
    }
    RunFinally();
}

// ---------------------------------------------------------------------------------------------
// Flow

void TodBreakStmt::Execute()
{
    FProgram->FBreakCalled = true;
}

void TodContinueStmt::Execute()
{
    FProgram->FContinueCalled = true;
}

void TodExitStmt::Execute()
{
    NotifyLine();
    FProgram->FExitCalled = true;
}

void TodWithStmt::Execute()
{
    ExecuteItems();
    FVariable->WriteValue(FDesignator->ReadValue());
}
