// Program model: item table and look-up, statements with their line events, flags, try,
// recursion with var parameters, termination, Evaluate and the compile error contract.
#include "ScriptBuilder.h"

#include "Exceptions.h"
#include "od_iconst.h"

#include <functional>
#include <optional>
#include <string>

using namespace sb;

// One script is used from start to end, so the steps build on each other: Limit and Tagged join a
// table that already holds x, Local and the enums. Clear has to come last because it removes the
// items the earlier checks rely on.
TEST_F(ScriptFixture, RegistrationAndLookUp)
{
    // The parameter X lives in the routine's own script and the x declared next lives in the outer
    // one. Both are integers, so the type check on x cannot tell them apart; the pointer
    // comparison with Params(0) below can.
    TodProcVariable *P = Proc(&Script, QStringLiteral("Routine"), {{QStringLiteral("X"), fvtInt}});
    Var(&Script, QStringLiteral("x"), fvtInt);
    Var(P->Prog(), QStringLiteral("Local"), fvtString);
    Var(&Script, QStringLiteral("Local"), fvtInt);
    // The nested script is searched first; FindLocal stays in its own script; case is ignored.
    EXPECT_EQ(P->Prog()->Find(QStringLiteral("LOCAL"))->Typ(), fvtString);
    EXPECT_EQ(Script.FindLocal(QStringLiteral("local"))->Typ(), fvtInt);
    EXPECT_EQ(P->Prog()->Find(QStringLiteral("x"))->Typ(), fvtInt);
    EXPECT_EQ(P->Prog()->FindLocal(QStringLiteral("X")), P->Params(0));
    EXPECT_EQ(P->Prog()->FindLocal(QStringLiteral("Routine")), nullptr);
    // Newest of equal names wins; AddVariable of a name a parent holds adds nothing.
    Script.AddEnum(QStringLiteral("TColors"), QStringLiteral("clRed, clGreen"));
    // The names carry stray blanks on purpose: look-up must still find clGreen and clBlue, so the
    // list is trimmed around each name. clGreen is 1 in TColors and 0 in TOther, which makes the
    // value read below show which enum answered.
    Script.AddEnum(QStringLiteral("TOther"), QStringLiteral(" clGreen ,clBlue"));
    EXPECT_EQ(Script.Find(QStringLiteral("CLGREEN"))->TypeName(), QStringLiteral("TOther"));
    EXPECT_EQ(Script.Find(QStringLiteral("clGreen"))->ReadValue().AsInteger(), 0);
    EXPECT_EQ(Script.Find(QStringLiteral("clBlue"))->ReadValue().AsInteger(), 1);
    // Set elements are numbered as bits, not as positions: fsBold is 1, fsItalic 2 and fsUnderline
    // 4. As a plain enum the third name would have been 2.
    Script.AddEnumSet(QStringLiteral("TStyles"), QStringLiteral("fsBold,fsItalic,fsUnderline"));
    EXPECT_EQ(Script.Find(QStringLiteral("fsUnderline"))->ReadValue().AsInteger(), 4);
    const int Before = P->Prog()->Count();
    P->Prog()->AddVariable(QStringLiteral("X"), QStringLiteral("Integer"), Variant(5));
    EXPECT_EQ(P->Prog()->Count(), Before);
    // Setting a missing name through Variables creates a Variant variable.
    Script.SetVariables(QStringLiteral("NewOne"), Variant(QStringLiteral("v")));
    EXPECT_EQ(Script.Find(QStringLiteral("newone"))->Typ(), fvtVariant);
    EXPECT_EQ(Script.Variables(QStringLiteral("NEWONE")).AsString(), QStringLiteral("v"));
    EXPECT_TRUE(Script.Variables(QStringLiteral("nothing")).IsNull());
    // The value arrives as the text "10" but is declared Integer, and the constant must hand back
    // the integer 10. The write of 3 that follows is ignored without an error, so 10 is still read
    // afterwards.
    Script.AddConst(QStringLiteral("Limit"), QStringLiteral("Integer"), Variant(QStringLiteral("10")));
    TodCustomVariable *Limit = Script.Find(QStringLiteral("limit"));
    EXPECT_TRUE(Limit->ReadValue().Identical(Variant(10)));
    Limit->WriteValue(Variant(3));
    EXPECT_EQ(Limit->ReadValue().AsInteger(), 10);
    // Owner tags: RemoveItems takes exactly one group; Clear keeps binding items.
    Script.SetAddedBy(42);
    Script.AddVariable(QStringLiteral("Tagged"), QStringLiteral("Integer"), Variant(1));
    Script.SetAddedBy(0);
    Script.RemoveItems(42);
    EXPECT_EQ(Script.Find(QStringLiteral("Tagged")), nullptr);
    EXPECT_NE(Script.Find(QStringLiteral("x")), nullptr);
    Script.Clear();
    EXPECT_EQ(Script.Find(QStringLiteral("x")), nullptr);
    EXPECT_NE(Script.Find(QStringLiteral("WriteLn")), nullptr);
    EXPECT_NE(Script.Find(QStringLiteral("Integer")), nullptr);
}

namespace {

// The factory adds its item while the module is being made and sets no owner tag itself. The item
// still has to end up tagged odBindingItems, so the tag must come from the code that calls the
// factory.
std::unique_ptr<TodRTTIModule> MakeTestModule(TodScript *S)
{
    S->AddVariable(QStringLiteral("FromModule"), QStringLiteral("Variant"), Variant(7));
    return std::make_unique<TodRTTIModule>(S);
}

} // namespace

TEST(od_iinterpreter, BindingModulesSurviveClearUntilClearRTTI)
{
    // Registration is global and not tied to one script: a script that calls AddRTTI while it
    // stands gets FromModule. The matching call at the end of the test keeps this module out of
    // the scripts of later tests.
    RegisterRTTIModule(&MakeTestModule);
    TodScript S;
    S.AddRTTI();
    const int Count = S.Count();
    S.AddRTTI(); // once per script
    EXPECT_EQ(S.Count(), Count);
    EXPECT_EQ(S.Find(QStringLiteral("FromModule"))->AddedBy(), odBindingItems);
    S.Clear();
    EXPECT_NE(S.Find(QStringLiteral("FromModule")), nullptr);
    S.ClearRTTI();
    // Zero is possible because the script holds nothing but bindings at this point. ClearRTTI must
    // also forget that AddRTTI has run, otherwise the next AddRTTI would be taken for a repeat and
    // add nothing.
    EXPECT_EQ(S.Count(), 0);
    S.AddRTTI();
    EXPECT_NE(S.Find(QStringLiteral("FromModule")), nullptr);
    EXPECT_EQ(S.Count(), Count);
    UnregisterRTTIModule(&MakeTestModule);
}

// Whatever first touches a script after AddRTTI, the bindings stand as if they had registered
// then: older than everything added later, tagged as bindings, kept by Clear, gone with
// ClearRTTI, and the caller's owner tag left as it was.
TEST(od_iinterpreter, BindingsAreOlderThanWhatComesAfterAddRTTI)
{
    RegisterRTTIModule(&MakeTestModule);
    struct Case
    {
        // Serves both as the trace label of a failing case and as the key by which the IntToStr
        // check below recognises the one case that adds its own function.
        const char *What;
        // The first operation on the script after AddRTTI. Nothing else may touch the script
        // between the two, or the case would no longer cover what it names.
        std::function<void(TodScript &)> First;
    };
    const Case Cases[] = {
        {"a function of a binding's name", [](TodScript &S) { S.AddMethod(QStringLiteral("function IntToStr(i: Integer): String"), TodCallMethodNewEvent()); }},
        {"a constant of a binding's name", [](TodScript &S) { S.AddConst(QStringLiteral("True"), QStringLiteral("Integer"), Variant(5)); }},
        {"a look-up", [](TodScript &S) { EXPECT_NE(S.Find(QStringLiteral("IntToStr")), nullptr); }},
        {"Clear", [](TodScript &S) { S.Clear(); }},
        {"a count", [](TodScript &S) { EXPECT_GT(S.Count(), 0); }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        TodScript S;
        // Two different tags are used, 9 while AddRTTI is called and 42 when the script is first
        // touched. Neither may end up on the bindings, which carry odBindingItems, and 42 must
        // still be the current tag afterwards.
        S.SetAddedBy(9);
        S.AddRTTI();
        S.SetAddedBy(42);
        C.First(S);
        S.AddVariable(QStringLiteral("Mine"), QStringLiteral("Integer"), Variant(1));
        EXPECT_EQ(S.AddedBy(), 42);
        EXPECT_EQ(S.Find(QStringLiteral("Mine"))->AddedBy(), 42);
        EXPECT_EQ(S.Find(QStringLiteral("FromModule"))->AddedBy(), odBindingItems);
        // The first constant registered wins; the newest function hides an older one.
        EXPECT_TRUE(S.Find(QStringLiteral("True"))->ReadValue().Identical(Variant(true)));
        // A look-up by name returns the newest function, so after the first case this is the
        // script's own IntToStr with tag 42, and in the other cases it is the binding. The cast
        // makes sure that a method was found and not some other item.
        auto *IntToStr = dynamic_cast<TodMethodHelper *>(S.Find(QStringLiteral("IntToStr")));
        ASSERT_NE(IntToStr, nullptr);
        // Both sides are truth values: the item is a binding exactly when the case is not the one
        // that adds the function. Wrapping What in std::string compares the text; two plain char
        // pointers would compare addresses.
        EXPECT_EQ(IntToStr->AddedBy() == odBindingItems, std::string(C.What) != "a function of a binding's name");
        S.Clear();
        EXPECT_EQ(S.Find(QStringLiteral("Mine")), nullptr);
        EXPECT_NE(S.Find(QStringLiteral("FromModule")), nullptr);
        S.ClearRTTI();
        EXPECT_EQ(S.Find(QStringLiteral("FromModule")), nullptr);
    }
    // A script freed before anything touched it, and one whose bindings were dropped unmade.
    {
        TodScript Untouched;
        Untouched.AddRTTI();
    }
    TodScript Dropped;
    Dropped.AddRTTI();
    Dropped.ClearRTTI();
    // Count is itself a first touch, as the last case above shows, and would bring in bindings
    // that are still pending. Zero therefore means that ClearRTTI withdrew the pending request as
    // well.
    EXPECT_EQ(Dropped.Count(), 0);
    EXPECT_FALSE(Dropped.RTTIAdded());
    UnregisterRTTIModule(&MakeTestModule);
}

// Every statement kind, with the line events it reports.
TEST_F(ScriptFixture, StatementsAndLineEvents)
{
    Var(&Script, QStringLiteral("i"), fvtInt);
    Var(&Script, QStringLiteral("n"), fvtInt);
    Var(&Script, QStringLiteral("s"), fvtString);
    // The trailing numbers are the lines the builder gives to the statements, counted up through
    // the shared Line. Inserting or moving a statement shifts all later numbers and with them the
    // expected Trace.
    Block B = Main();
    B.Assign(QStringLiteral("n"), {0});                                        // 1
    // The loop leaves n at 0+1+2+3 = 6, which the if below depends on. The later statements
    // continue from there, so a change here alters the outcome of the while, the repeat and the
    // case.
    TodForStmt *For = B.For(QStringLiteral("i"), {1}, {3});                   // 2
    B.In(For).Assign(QStringLiteral("n"), {"@n", "+", "@i"});                  // 3
    TodIfStmt *If = B.If({"@n", "=", 6});                                     // 4
    B.In(If).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("six"))}}); // 5
    B.In(If->ElseStmt()).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("no"))}}); // 6
    TodWhileStmt *While = B.While({"@n", ">", 4});                            // 7
    B.In(While).Assign(QStringLiteral("n"), {"@n", "-", 1});                   // 8
    TodRepeatStmt *Repeat = B.Repeat();                                       // 9
    B.In(Repeat).Assign(QStringLiteral("n"), {"@n", "*", 2});                  // 10
    // The condition is tested after the body: 4*2 = 8 is not above 10, so a second pass gives 16
    // and ends the loop. That 16 is the value the case statement then looks up.
    Repeat->SetCondition(Expr(&Script, {"@n", ">", 10}));
    TodCaseStmt *Case = B.Case({"@n"});                                       // 11
    B.In(B.Selector(Case, {{1}, {2, 9}})).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("small"))}}); // 12
    // The value 16 is given twice in this selector. The output and the single 13:1 in Trace show
    // that its body still runs once, and that the else part is passed over.
    B.In(B.Selector(Case, {{16}, {16}})).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("sixteen"))}}); // 13
    B.In(Case->ElseStmt()).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("other"))}}); // 14
    B.Assign(QStringLiteral("s"), {Tok::Str(QStringLiteral("abc"))});           // 15
    // String indexes count from 1, so index 2 turns "abc" into "aXc". The next statement appends
    // the character at index 1, which gives "aXca".
    B.AssignTo(IndexD(&Script, QStringLiteral("s"), {2}), {Tok::Str(QStringLiteral("X"))}); // 16
    B.CallS(QStringLiteral("WriteLn"), {{"@s", "+", Index(QStringLiteral("s"), {1})}}); // 17
    Script.Execute();
    EXPECT_EQ(Output, QStringList({"six", "sixteen", "aXca"}));
    EXPECT_EQ(Trace, QStringList({"1:1", "2:1", "3:1", "3:1", "3:1", "4:1", "5:1", "7:1", "8:1", "8:1", "9:1", "10:1",
                                  "10:1", "11:1", "13:1", "15:1", "16:1", "17:1"}));
    // A finished counted loop leaves its variable at the last value used, 3, and not one step
    // beyond the end value.
    EXPECT_EQ(Script.Find(QStringLiteral("i"))->ReadValue().AsInteger(), 3);
    EXPECT_TRUE(Script.IsExecutableLine(8));
    EXPECT_FALSE(Script.IsExecutableLine(99));
}

// The other statement kinds: compound assignments, the counted loop with a step, the loop with
// first and second statements, the increment call, try, with, break, continue and exit. A loop's
// bounds and a case's value are computed before its line event; break, continue and with report
// no line, exit reports one and stops nothing.
TEST_F(ScriptFixture, LineEventsOfTheOtherStatementKinds)
{
    // Bound returns its argument unchanged but also writes to Trace. The moment a bound or a case
    // value is computed thus shows up between the line events, which is how the order described
    // above is checked.
    Script.AddMethod(QStringLiteral("function Bound(x: Integer): Integer"),
                     TodCallMethodNewEvent([this](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                         Trace << QStringLiteral("bound");
                         return Caller->GetVParam(0);
                     }));
    Script.SetVariables(QStringLiteral("ExceptionClassName"), Variant());
    Script.SetVariables(QStringLiteral("ExceptionMessage"), Variant());
    Var(&Script, QStringLiteral("i"), fvtInt);
    Var(&Script, QStringLiteral("n"), fvtInt);
    Var(&Script, QStringLiteral("v"), fvtVariant)->WriteValue(Variant(QStringLiteral("object")));
    TodCustomVariable *Hidden = Var(&Script, QStringLiteral("_WithList_0"), fvtVariant);
    TodProcVariable *Stop = Proc(&Script, QStringLiteral("Stop"), {});
    Block S(Stop->Prog(), Stop->Prog()->Statement(), &Line);
    S.Make<TodExitStmt>();                                                              // 1
    S.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("not reached"))}});     // 2

    Block B = Main();
    B.Assign(QStringLiteral("n"), {0});                                                  // 3
    // The cast checks that the builder really made the compound statement. An ordinary assignment
    // would give the same value of n and leave TodAssignPlusStmt untried. The same holds for the
    // minus form in the loop below.
    EXPECT_NE(dynamic_cast<TodAssignPlusStmt *>(B.Assign(QStringLiteral("n"), {"@n", "+", 5})), nullptr); // 4
    // The loop counts from 10 towards 1 in steps of -2, that is 10, 8, 6, 4 and 2. Its five passes
    // take n from 5 down to 0, which is the final "0" in Output and the five 6:1 entries in Trace.
    auto *VbFor = B.Make<TodVbForStmt>();                                                // 5
    VbFor->SetVariable(MustFind(&Script, QStringLiteral("i")));
    VbFor->SetBeginValue(Expr(&Script, {Call(QStringLiteral("Bound"), {{10}})}));
    VbFor->SetEndValue(Expr(&Script, {Call(QStringLiteral("Bound"), {{1}})}));
    VbFor->SetStep(Expr(&Script, {"unminus", 2}));
    EXPECT_NE(dynamic_cast<TodAssignMinusStmt *>(B.In(VbFor).Assign(QStringLiteral("n"), {"@n", "-", 1})), nullptr); // 6
    // The first statement sets i to 0 and the second raises it while i is below 2, so there are
    // two passes and i ends at 2. Trace shows 8:1 once and 9:1 twice.
    auto *CppFor = B.Make<TodCppForStmt>();                                              // 7
    CppFor->SetExpression(Expr(&Script, {"@i", "<", 2}));
    Block(&Script, CppFor->FirstStmt(), &Line).Assign(QStringLiteral("i"), {0});          // 8
    // With a modificator set, a call statement changes the variable its designator names instead
    // of calling something; "+" adds one to i here.
    auto *Increment = Block(&Script, CppFor->SecondStmt(), &Line).Make<TodCallStmt>();  // 9
    Increment->SetDesignator(NameD(&Script, QStringLiteral("i")));
    Increment->SetModificator(QStringLiteral("+"));
    // The continue skips the WriteLn after it but not the loop's second statement. If it skipped
    // the increment as well, i would stay at 0 and the loop would never end.
    B.In(CppFor).Make<TodContinueStmt>();                                                // 10
    B.In(CppFor).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("skipped"))}}); // 11
    TodTryStmt *Except = B.Try(true);                                                    // 12
    B.In(Except).CallS(QStringLiteral("Boom"), {{1}});                                   // 13
    B.In(Except->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{"@ExceptionMessage"}}); // 14
    TodTryStmt *Finally = B.Try(false);                                                  // 15
    // The inner loop consumes the break, so the protected part ends normally and the finally part
    // follows, giving 16:1 and then 18:1. The break itself leaves no 17:1.
    TodWhileStmt *Forever = B.In(Finally).While({true});                                 // 16
    B.In(Forever).Make<TodBreakStmt>();                                                  // 17
    B.In(Finally->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("finally"))}}); // 18
    auto *With = B.Make<TodWithStmt>();                                                  // 19
    With->SetDesignator(NameD(&Script, QStringLiteral("v")));
    // The with statement stores the value of its designator in this variable. It prints nothing
    // and reports no line, so the check that Hidden holds "object" is the sign that it ran.
    With->SetVariable(Hidden);
    TodCaseStmt *Case = B.Case({Call(QStringLiteral("Bound"), {{2}})});                  // 20
    B.In(B.Selector(Case, {{2}})).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("two"))}}); // 21
    B.CallS(QStringLiteral("Stop"), {});                                                 // 22
    B.CallS(QStringLiteral("WriteLn"), {{"@n"}});                                        // 23
    Script.Execute();
    EXPECT_EQ(Output, QStringList({"'x' is not a valid integer value", "finally", "two", "0"}));
    EXPECT_EQ(Trace, QStringList({"3:1", "4:1", "bound", "bound", "5:1", "6:1", "6:1", "6:1", "6:1", "6:1", "7:1", "8:1", "9:1",
                                  "9:1", "12:1", "13:1", "14:1", "15:1", "16:1", "18:1", "bound", "20:1", "21:1", "22:1",
                                  "1:1", "23:1"}));
    EXPECT_EQ(Script.Variables(QStringLiteral("i")).AsInteger(), 2);
    EXPECT_EQ(Hidden->ReadValue().AsString(), QStringLiteral("object"));
    EXPECT_FALSE(Script.FBreakCalled || Script.FContinueCalled || Script.FExitCalled);
}

TEST_F(ScriptFixture, ForLoopBoundsAndCompoundAssignments)
{
    struct Case {
        int From;
        int To;
        bool Down;
        // The number of times the body must run. Last is the value the loop itself gives the
        // variable in its final pass, or the starting -5 when there is no pass at all.
        int Passes;
        int Last;
    };
    const Case Cases[] = {{1, 0, false, 0, -5}, {1, 3, false, 3, 3}, {3, 1, true, 3, 1}, {5, 5, false, 1, 5}};
    for (const Case &C : Cases) {
        TodScript S;
        Register(S);
        int Line = 1;
        Block B(&S, S.Statement(), &Line);
        TodCustomVariable *I = Var(&S, QStringLiteral("i"), fvtInt);
        // The preset -5 is a value no case produces, so the first case, 1 up to 0, can show that a
        // loop without passes does not even assign its start value.
        I->WriteValue(Variant(-5));
        Var(&S, QStringLiteral("count"), fvtInt);
        TodForStmt *For = B.For(QStringLiteral("i"), {C.From}, {C.To}, C.Down);
        Block Body = B.In(For);
        Body.Assign(QStringLiteral("count"), {"@count", "+", 1});
        // Changing the loop variable in the body does not change the passes.
        Body.Assign(QStringLiteral("i"), {"@i", "+", 10});
        S.Execute();
        EXPECT_EQ(S.Variables(QStringLiteral("count")).AsInteger(), C.Passes);
        // The body adds 10 after the loop has set i, and nothing resets i after the last pass. For
        // 1 to 3 the variable goes 1 to 11, 2 to 12 and 3 to 13, so it ends at 3+10 after three
        // passes.
        if (C.Passes == 0)
            EXPECT_EQ(I->ReadValue().AsInteger(), C.Last);
        else
            EXPECT_EQ(I->ReadValue().AsInteger(), C.Last + 10);
    }
}

// break, continue and exit: each loop consumes break and continue, exit leaves a procedure.
TEST_F(ScriptFixture, BreakContinueExit)
{
    Var(&Script, QStringLiteral("i"), fvtInt);
    Var(&Script, QStringLiteral("n"), fvtInt);
    TodProcVariable *P = Proc(&Script, QStringLiteral("Stop"), {});
    Block B = Main();
    Block PB(P->Prog(), P->Prog()->Statement(), &Line);
    // The exit has to leave both the endless loop and the routine around it. If the loop swallowed
    // it as it does a break, execution would hang or go on to "not reached".
    TodWhileStmt *Forever = PB.While({true});
    PB.In(Forever).Make<TodExitStmt>();
    PB.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("not reached"))}});
    TodForStmt *For = B.For(QStringLiteral("i"), {1}, {10});
    Block Body = B.In(For);
    // Even values are skipped before the second test, so 6 never reaches it and 7 is the first
    // value above 6 to cause the break. What remains to be printed is 1, 3 and 5.
    TodIfStmt *Skip = Body.If({"@i", "mod", 2, "=", 0});
    Skip->Add(std::make_unique<TodContinueStmt>(&Script, QString(), QStringLiteral("0:0")));
    TodIfStmt *Leave = Body.If({"@i", ">", 6});
    Leave->Add(std::make_unique<TodBreakStmt>(&Script, QString(), QStringLiteral("0:0")));
    Body.CallS(QStringLiteral("WriteLn"), {{"@i"}});
    TodRepeatStmt *Repeat = B.Repeat();
    // A continue in a repeat loop still goes on to the condition. At n = 1 and 2 the body is cut
    // short, at 3 it prints, and the condition then ends the loop, so the output has a single "3".
    Repeat->SetCondition(Expr(&Script, {"@n", ">=", 3}));
    Block RB = B.In(Repeat);
    RB.Assign(QStringLiteral("n"), {"@n", "+", 1});
    RB.If({"@n", "<", 3})->Add(std::make_unique<TodContinueStmt>(&Script, QString(), QStringLiteral("0:0")));
    RB.CallS(QStringLiteral("WriteLn"), {{"@n"}});
    B.CallS(QStringLiteral("Stop"), {});
    B.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("after"))}});
    Script.Execute();
    EXPECT_EQ(Output, QStringList({"1", "3", "5", "3", "after"}));
    EXPECT_FALSE(Script.FBreakCalled || Script.FContinueCalled || Script.FExitCalled);
}

// try...finally runs its whole finally part after break, continue or exit; try...except
// fills ExceptionClassName and ExceptionMessage and lets other C++ exceptions pass.
TEST_F(ScriptFixture, TryWithEveryFlag)
{
    // The loop runs from 1 to 2 in each case. A break leaves after one finally part, a continue
    // runs it in both passes, and an exit runs it once and then ends the main program, so "after"
    // is missing there.
    struct Case {
        const char *Flag;
        QStringList Expected;
    };
    const Case Cases[] = {
        {"break", {"f1", "f2", "after"}},
        {"continue", {"f1", "f2", "f1", "f2", "after"}},
        {"exit", {"f1", "f2"}},
    };
    for (const Case &C : Cases) {
        TodScript S;
        Register(S);
        // Output belongs to the fixture and is shared by the scripts made in this loop, so it has
        // to be emptied before each run.
        Output.clear();
        int Line = 1;
        Block B(&S, S.Statement(), &Line);
        Var(&S, QStringLiteral("i"), fvtInt);
        TodForStmt *For = B.For(QStringLiteral("i"), {1}, {2});
        TodTryStmt *Try = B.In(For).Try(false);
        Block Protected = B.In(Try);
        if (QLatin1String(C.Flag) == QLatin1String("break"))
            Protected.Make<TodBreakStmt>();
        else if (QLatin1String(C.Flag) == QLatin1String("continue"))
            Protected.Make<TodContinueStmt>();
        else
            Protected.Make<TodExitStmt>();
        Protected.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("skipped"))}});
        // Two statements are needed: a flag still raised while this part runs would stop it after
        // f1. The flag must also take effect again afterwards, otherwise "skipped too" would be
        // printed.
        Block Finally = B.In(Try->ExceptStmt());
        Finally.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("f1"))}});
        Finally.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("f2"))}});
        B.In(For).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("skipped too"))}});
        B.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("after"))}});
        S.Execute();
        EXPECT_EQ(Output, C.Expected) << C.Flag;
    }

    Output.clear();
    // The compiler finds these among the built-in variables; here they are made up front.
    Script.SetVariables(QStringLiteral("ExceptionClassName"), Variant());
    Script.SetVariables(QStringLiteral("ExceptionMessage"), Variant());
    Block B = Main();
    TodTryStmt *Except = B.Try(true);
    B.In(Except).CallS(QStringLiteral("Boom"), {{1}});
    B.In(Except).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("skipped"))}});
    B.In(Except->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{"@ExceptionClassName"}});
    B.In(Except->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{"@ExceptionMessage"}});
    TodTryStmt *Finally = B.Try(false);
    // This Boom raises an exception that nothing in the script catches. The finally part prints
    // first, then the exception leaves Execute, and the script must no longer count as running
    // after that.
    B.In(Finally).CallS(QStringLiteral("Boom"), {{2}});
    B.In(Finally->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("finally"))}});
    EXPECT_THROW(Script.Execute(), std::runtime_error);
    EXPECT_EQ(Output, QStringList({"EConvertError", "'x' is not a valid integer value", "finally"}));
    EXPECT_FALSE(Script.IsRunning());
}

// Fibonacci with a var parameter that counts its own calls, and a recursive procedure whose var argument
// is its own local: the local is restored after the write-back.
TEST_F(ScriptFixture, RecursionWithVarParameters)
{
    Var(&Script, QStringLiteral("calls"), fvtInt);
    // The last two arguments make this a function with an integer result. The true inside the
    // braces marks c as a var parameter, whose value goes back to the argument when the call ends.
    TodProcVariable *Fib = Proc(&Script, QStringLiteral("Fib"), {{QStringLiteral("n"), fvtInt}, {QStringLiteral("c"), fvtInt, true}}, true, fvtInt);
    Block F(Fib->Prog(), Fib->Prog()->Statement(), &Line);
    F.Assign(QStringLiteral("c"), {"@c", "+", 1});
    TodIfStmt *If = F.If({"@n", "<", 2});
    F.In(If).Assign(QStringLiteral("Result"), {"@n"});
    F.In(If->ElseStmt()).Assign(QStringLiteral("Result"), {Call(QStringLiteral("Fib"), {{"@n", "-", 1}, {"@c"}}), "+",
                                                         Call(QStringLiteral("Fib"), {{"@n", "-", 2}, {"@c"}})});

    TodProcVariable *Deep = Proc(&Script, QStringLiteral("Deep"), {{QStringLiteral("n"), fvtInt}, {QStringLiteral("v"), fvtInt, true}});
    Var(Deep->Prog(), QStringLiteral("local"), fvtInt);
    Block D(Deep->Prog(), Deep->Prog()->Statement(), &Line);
    D.Assign(QStringLiteral("local"), {"@n", "*", 10});
    TodIfStmt *More = D.If({"@n", ">", 0});
    // The argument is this level's own local, which the inner call also uses. With n = 2, local is
    // 20, then 10 and 0 in the inner levels. Each return restores the saved value, so the
    // outermost level hands back 20; without that, the 0 from the deepest level would travel up.
    D.In(More).CallS(QStringLiteral("Deep"), {{"@n", "-", 1}, {"@local"}});
    D.Assign(QStringLiteral("v"), {"@local"});

    Var(&Script, QStringLiteral("r"), fvtInt);
    Var(&Script, QStringLiteral("out"), fvtInt);
    Block B = Main();
    B.Assign(QStringLiteral("r"), {Call(QStringLiteral("Fib"), {{10}, {"@calls"}})});
    B.CallS(QStringLiteral("Deep"), {{2}, {"@out"}});
    // An argument that is no variable is not written back.
    B.CallS(QStringLiteral("Deep"), {{1}, {"@out", "+", 1}});
    Script.Execute();
    EXPECT_EQ(Script.Variables(QStringLiteral("r")).AsInteger(), 55);
    // Each level's c is restored after the inner call wrote it back: only the outer increment
    // reaches the caller.
    EXPECT_EQ(Script.Variables(QStringLiteral("calls")).AsInteger(), 1);
    // The second call to Deep would have stored 10 here if the expression argument were written
    // back. 20 is the result of the first call, left alone.
    EXPECT_EQ(Script.Variables(QStringLiteral("out")).AsInteger(), 20);
    EXPECT_FALSE(Fib->Executing());
    // CallFunction1 hands var parameters back.
    Variant Params = VarArrayOf({Variant(3), Variant(0)});
    // The name is matched without regard to case. Fib(3) is 2, and element 1 of Params goes from 0
    // to 1 because the outermost call's own increment is the one handed back.
    EXPECT_EQ(Script.CallFunction1(QStringLiteral("fib"), Params).AsInteger(), 2);
    EXPECT_EQ(Params.GetElement({1}).AsInteger(), 1);
    // A routine without a result gives Null, both for one bound from C++ and for one written in
    // script, as the next line checks with Deep.
    EXPECT_TRUE(Script.CallFunction(QStringLiteral("WriteLn"), Variant()).IsNull());
    EXPECT_TRUE(Script.CallFunction(QStringLiteral("Deep"), VarArrayOf({Variant(0), Variant(0)})).IsNull());
}

// CallFunction looks a name up once. What it remembers goes when an item table of the chain
// changes, and when a script of the chain is replaced, even by one made at the same address
// with the same number of items: a remembered routine of a freed script is never run.
TEST_F(ScriptFixture, CallFunctionFindsTheRoutineOfTheMoment)
{
    // Adds a function that returns a fixed number. It does not replace an older one of the same
    // name: both stay in the table, so removing the newer one brings the older one back.
    const auto Returns = [this](TodScript *S, const QString &Name, int Value) {
        TodProcVariable *F = Proc(S, Name, {}, true, fvtInt);
        Block(F->Prog(), F->Prog()->Statement(), &Line).Assign(QStringLiteral("Result"), {Value});
        return F;
    };
    const auto Call = [](TodScript &S, const QString &Name, bool Global = true) { return S.CallFunction(Name, Variant::Null(), Global); };

    TodProcVariable *First = Returns(&Script, QStringLiteral("F"), 1);
    EXPECT_EQ(Call(Script, QStringLiteral("F")).AsInteger(), 1);
    EXPECT_EQ(Call(Script, QStringLiteral("f")).AsInteger(), 1);
    // The failed look-up matters as much as a successful one: if the miss were remembered for
    // good, the routine Later added below would not be found.
    EXPECT_TRUE(Call(Script, QStringLiteral("Later")).IsNull());
    // Redefined: the newest routine of a name wins, a freed one is forgotten, a name that
    // was missing is found once it exists.
    Returns(&Script, QStringLiteral("F"), 2);
    EXPECT_EQ(Call(Script, QStringLiteral("F")).AsInteger(), 2);
    Returns(&Script, QStringLiteral("Later"), 7);
    EXPECT_EQ(Call(Script, QStringLiteral("Later")).AsInteger(), 7);
    // FindLocal returns the newest F, the one that gives 2. Removing it frees the routine that was
    // called just before, so the next call must look the name up again and arrive at First.
    Script.Remove(Script.FindLocal(QStringLiteral("F")));
    EXPECT_EQ(Call(Script, QStringLiteral("F")).AsInteger(), 1);
    Script.Remove(First);
    EXPECT_TRUE(Call(Script, QStringLiteral("F")).IsNull());

    // A child finds its parent's routines only when asked to look globally; its own routine of
    // the same name, added later, hides the parent's.
    TodScript Child;
    Child.SetParent(&Script);
    EXPECT_EQ(Call(Child, QStringLiteral("Later")).AsInteger(), 7);
    EXPECT_TRUE(Call(Child, QStringLiteral("Later"), false).IsNull());
    // Adding to the child has to drop two remembered answers at once: the parent's routine for the
    // global look-up and the miss for the local one. Both calls below must now give 8.
    Returns(&Child, QStringLiteral("Later"), 8);
    EXPECT_EQ(Call(Child, QStringLiteral("Later")).AsInteger(), 8);
    EXPECT_EQ(Call(Child, QStringLiteral("Later"), false).AsInteger(), 8);

    // The parent replaced by a script built the same way in the same storage.
    std::optional<TodScript> Parent;
    Parent.emplace();
    Returns(&*Parent, QStringLiteral("G"), 3);
    TodScript Expression;
    Expression.SetParent(&*Parent);
    EXPECT_EQ(Call(Expression, QStringLiteral("G")).AsInteger(), 3);
    Parent.reset();
    Parent.emplace();
    Returns(&*Parent, QStringLiteral("G"), 4);
    EXPECT_EQ(Call(Expression, QStringLiteral("G")).AsInteger(), 4);
}

TEST_F(ScriptFixture, FunctionsStartFromTheEmptyValueOfTheirType)
{
    const std::pair<TodVarType, Variant> Cases[] = {
        {fvtInt, Variant(0)}, {fvtString, Variant(QString())}, {fvtBool, Variant(false)}, {fvtVariant, Variant()}};
    for (const auto &[Typ, Expected] : Cases) {
        // The functions have no body, so reading one runs it and returns the value Result started
        // with. The type number in the name keeps the four apart in the same table.
        TodProcVariable *F = Proc(&Script, QStringLiteral("F%1").arg(Typ), {}, true, Typ);
        EXPECT_TRUE(F->ReadValue().Identical(Expected)) << Typ;
    }
    TodProcVariable *P = Proc(&Script, QStringLiteral("P"), {});
    EXPECT_TRUE(P->ReadValue().IsNull());
    // Every call starts there again, not from the result of the call before.
    TodProcVariable *Count = Proc(&Script, QStringLiteral("Count"), {}, true, fvtInt);
    // Result can be read inside its own function and begins at 0, so each call gives 0+1 = 1. If
    // it kept its value between calls, the loop below would see 1, 2 and 3.
    Block(Count->Prog(), Count->Prog()->Statement(), &Line).Assign(QStringLiteral("Result"), {"@Result", "+", 1});
    TodProcVariable *Text = Proc(&Script, QStringLiteral("Text"), {}, true, fvtString);
    Block(Text->Prog(), Text->Prog()->Statement(), &Line).Assign(QStringLiteral("Result"), {"@Result", "+", Tok::Str(QStringLiteral("x"))});
    for (int Call = 0; Call < 3; ++Call) {
        EXPECT_TRUE(Count->ReadValue().Identical(Variant(1))) << Call;
        EXPECT_TRUE(Text->ReadValue().Identical(Variant(QStringLiteral("x")))) << Call;
    }
}

TEST_F(ScriptFixture, TerminateInsideALoop)
{
    Var(&Script, QStringLiteral("n"), fvtInt);
    // The termination request is made inside a routine called from an endless loop. It must
    // therefore stop the routine, the loop and the main program, and each of the three has a
    // WriteLn that would betray a failure.
    TodProcVariable *Halt = Proc(&Script, QStringLiteral("Halt"), {});
    Script.AddMethod(QStringLiteral("procedure DoTerminate"),
                     TodCallMethodNewEvent([this](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) {
                         Script.Terminate();
                         return Variant::Null();
                     }));
    Block H(Halt->Prog(), Halt->Prog()->Statement(), &Line);
    H.CallS(QStringLiteral("DoTerminate"), {});
    H.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("not in procedure"))}});
    Block B = Main();
    TodWhileStmt *Forever = B.While({true});
    Block Body = B.In(Forever);
    Body.Assign(QStringLiteral("n"), {"@n", "+", 1});
    Body.If({"@n", "=", 3})->Add(std::make_unique<TodCallStmt>(&Script, QString(), QStringLiteral("0:0")));
    // Items(1) is the if, since the assignment to n was added to the body before it, and its
    // Items(0) is the call just added. A statement inserted earlier in the body would break this
    // index and make the cast wrong.
    static_cast<TodCallStmt *>(Body.L->Items(1)->Items(0))->SetDesignator(CallD(&Script, QStringLiteral("Halt"), {}));
    Body.CallS(QStringLiteral("WriteLn"), {{"@n"}});
    B.CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("not after"))}});
    Script.Execute();
    EXPECT_EQ(Output, QStringList({"1", "2"}));
    EXPECT_FALSE(Script.FTerminated || Script.FExitCalled || Script.IsRunning());
    // The next run starts clean.
    Output.clear();
    // The endless loop is still in the statement list and has to go before a new program is built
    // there. The run that follows shows that the earlier termination does not carry over.
    Script.Statement()->FreeItems();
    Main().CallS(QStringLiteral("WriteLn"), {{Tok::Str(QStringLiteral("runs"))}});
    Script.Execute();
    EXPECT_EQ(Output, QStringList({"runs"}));
}

namespace {

// Stands in for the grammar-driven compiler: knows the one text Evaluate builds for
// "RuvereRuvizu" with a product of two integers, and reports anything else as an error.
class TEvalCompiler : public TodScriptCompiler
{
public:
    explicit TEvalCompiler(TodScript &AScript)
        : FScript(AScript)
    {
    }
    // Takes the source from the script, cuts out the expression and adds a function that computes
    // it. "2*3" splits into "2" and "3" and is accepted; "2*" splits into "2" and an empty text,
    // which is no number, and ends in SetError.
    bool Compile() override
    {
        const QString Text = FScript.Lines().join(QLatin1Char('\n'));
        const QString Prefix = QStringLiteral("function odEvaluateFUNC: Variant; begin Result := ");
        // The text after the prefix is taken up to the first blank, so "4*5 end; begin end." gives
        // "4*5". The prefix itself is checked further down; a shorter source merely gives an empty
        // text here.
        const QString Body = Text.mid(Prefix.size()).section(QLatin1Char(' '), 0, 0);
        const QStringList Factors = Body.split(QLatin1Char('*'));
        bool Ok1 = false;
        bool Ok2 = false;
        // The order matters: the number of factors is tested before Factors[1] is read. The comma
        // expressions call toInt for its success flag and ignore the number.
        if (!Text.startsWith(Prefix) || Factors.size() != 2 || (Factors[0].toInt(&Ok1), !Ok1) || (Factors[1].toInt(&Ok2), !Ok2)) {
            FScript.SetError(QStringLiteral("Expression expected"), QStringLiteral("1:52"), QString());
            return false;
        }
        auto Func = std::make_unique<TodProcVariable>(QStringLiteral("odEvaluateFUNC"), fvtVariant, QStringLiteral("Variant"), &FScript, true);
        // The plain pointer is taken before ownership moves to the script, because the name and
        // the routine's body are still needed after Func has been given away.
        TodProcVariable *F = Func.get();
        FScript.Add(F->Name(), std::move(Func));
        int Line = 1;
        Block B(F->Prog(), F->Prog()->Statement(), &Line);
        // The product is built as an expression and worked out when the function runs, so Evaluate
        // goes through real execution and not through a value computed at compile time.
        B.Assign(QStringLiteral("Result"), {Factors[0].toInt(), "*", Factors[1].toInt()});
        return true;
    }
    bool GetILCode(QIODevice &) override { return false; }
    bool SetILCode(QIODevice &) override { return false; }
    std::unique_ptr<TodDesignator> DoDesignator(const TodXMLItem *, TodScript *) override { return nullptr; }

private:
    // A reference, not a copy: errors and the new function go straight into the script that
    // created the compiler, which therefore has to outlive it.
    TodScript &FScript;
};

class TEvalScript : public TodScript
{
public:
    std::unique_ptr<TodScriptCompiler> CreateCompiler() override { return std::make_unique<TEvalCompiler>(*this); }
    // The temporary script must be of this class too. A plain TodScript would create its own
    // compiler and bypass TEvalCompiler.
    std::unique_ptr<TodScript> CreateEvaluateScript() override { return std::make_unique<TEvalScript>(); }
};

// Registers a stand-in grammar under a language's name for one test and puts the real one back
// after it, so the tests after it compile in that language again.
class TGrammarStandIn
{
public:
    TGrammarStandIn(const QString &Name, const QString &Grammar) : FName(Name), FSaved(ScriptLanguageGrammar(Name))
    {
        RegisterScriptLanguage(FName, Grammar);
    }
    ~TGrammarStandIn() { RegisterScriptLanguage(FName, FSaved); }
    TGrammarStandIn(const TGrammarStandIn &) = delete;
    TGrammarStandIn &operator=(const TGrammarStandIn &) = delete;

private:
    QString FName;
    QString FSaved;
};

} // namespace

TEST(od_iinterpreter, EvaluateThroughATemporaryScript)
{
    // An empty language element is enough, since TEvalCompiler does not read the grammar. The
    // object has to stay a named local: a temporary would restore the real grammar at the end of
    // this statement.
    const TGrammarStandIn StandIn(QStringLiteral("RuvereRuvizu"), QStringLiteral("<?xml version=\"1.0\"?><language/>"));
    TEvalScript S;
    int Lines = 0;
    // Counts line events. The evaluation must not report any to the script's handler, and the
    // handler must still be in place when it is over.
    S.SetOnRunLine([&](TodScript *, const QString &, const QString &) { ++Lines; });
    const Variant Six = S.Evaluate(QStringLiteral("2*3"));
    EXPECT_TRUE(Six.Identical(Variant(6))) << Six.DebugText().toStdString();
    EXPECT_FALSE(S.EvaluteRiseError());
    EXPECT_EQ(Lines, 0);
    EXPECT_TRUE(static_cast<bool>(S.OnRunLine()));
    EXPECT_EQ(S.Count(), 0); // the temporary script took its function with it
    // A failed evaluation returns the error message as an ordinary string, so callers need
    // EvaluteRiseError to tell it from an expression that yields text. An unknown language gives
    // Null instead, as the last check shows.
    EXPECT_EQ(S.Evaluate(QStringLiteral("2*")).AsString(), QStringLiteral("Expression expected"));
    EXPECT_TRUE(S.EvaluteRiseError());
    S.SetSyntaxType(QStringLiteral("Unknown"));
    EXPECT_TRUE(S.Evaluate(QStringLiteral("2*3")).IsNull());
}

// Compile never raises: an unknown language or a compiler that throws leaves the error fields.
TEST(od_iinterpreter, CompileErrorsNeverRaise)
{
    TodScript S;
    S.SetSyntaxType(QStringLiteral("NoSuchLanguage"));
    // Starts as true so that the false checked below must have come from Compile.
    bool Result = true;
    EXPECT_NO_THROW(Result = S.Compile());
    EXPECT_FALSE(Result);
    EXPECT_EQ(S.ErrorMsg(), FormatScriptMessage(odMessages().SLangNotFound, QStringLiteral("NoSuchLanguage")));
    EXPECT_EQ(S.ErrorPos(), QStringLiteral("1:1"));
    EXPECT_FALSE(S.Run());

    const TGrammarStandIn StandIn(QStringLiteral("RuvereRuvizu"), QStringLiteral("<?xml version=\"1.0\"?><language/>"));
    TEvalScript E;
    E.Lines() << QStringLiteral("nonsense");
    EXPECT_FALSE(E.Compile());
    EXPECT_EQ(E.ErrorPos(), QStringLiteral("1:52"));
    // The same script is used again after its failure, which shows that a successful compile
    // clears the error position and message left by the one before.
    E.Lines() = QStringList{QStringLiteral("function odEvaluateFUNC: Variant; begin Result := 4*5 end; begin end.")};
    EXPECT_TRUE(E.Compile());
    EXPECT_TRUE(E.ErrorPos().isEmpty());
    EXPECT_TRUE(E.ErrorMsg().isEmpty());
}

TEST(od_iinterpreter, MessageTextsComeFromTheResourceKeys)
{
    EXPECT_EQ(ScriptMessageKeys().size(), 17);
    EXPECT_EQ(ScriptMessageKeys().first(), QStringLiteral("SLangNotFound"));
    EXPECT_EQ(ScriptMessageKeys().last(), QStringLiteral("SEventError"));
    EXPECT_EQ(odMessages().SLangNotFound, QStringLiteral("找不到 '%s' 语言"));
    // Replaced texts apply to the whole process and not to one script, so the reset further down
    // is needed to keep them out of other tests. An unknown key is refused with false.
    EXPECT_TRUE(SetScriptMessageText(QStringLiteral("SLangNotFound"), QStringLiteral("Language '%s' not found")));
    EXPECT_FALSE(SetScriptMessageText(QStringLiteral("SNoSuchKey"), QStringLiteral("x")));
    EXPECT_EQ(FormatScriptMessage(odMessages().SLangNotFound, QStringLiteral("X")), QStringLiteral("Language 'X' not found"));
    ResetScriptMessageTexts();
    // The default text is back although this key was not the one replaced; the Chinese literals
    // here and above need the compiler to read this source as UTF-8.
    EXPECT_EQ(odMessages().SEventError, QStringLiteral("事件句柄必须是过程(procedure)"));
}
