// The script corpus under tests/data/script/corpus: each program built here through the
// program model's API, as the compiler will build it from the .pas text, and run; its output
// must equal the .out file that Free Pascal produced for the same text.
#include "ScriptBuilder.h"

#include "RenderHelper.h"

#include <QFile>

using namespace sb;

namespace {

// Reads the recorded output of one program as a list of lines. The newline that ends the last line
// makes split() add one empty string, which is dropped: "27\n6\n" gives "27" and "6". A blank line
// before it is kept, since only one entry is removed. If the file cannot be opened the expectation
// fails, but the function goes on and returns an empty list.
QStringList Expected(const QString &Name)
{
    QFile File(qvxtest::TestDataPath(QStringLiteral("script/corpus/") + Name + QStringLiteral(".out")));
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
    QStringList Lines = QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

// Marks a text as a string literal. Bare strings in the token lists stand for operators,
// parentheses or, with a leading "@", variables, so a text to be written has to go through here.
Tok S(const char *Text)
{
    return Tok::Str(QString::fromUtf8(Text));
}

} // namespace

class ScriptCorpus : public ScriptFixture
{
protected:
    // Fills Script with the program called Name. A name without a branch adds no statements and
    // reports nothing here, so a new program needs a branch, an entry in Programs and an .out
    // file.
    void Build(const QString &Name)
    {
        Block B = Main();
        if (Name == QLatin1String("loops")) {
            Var(&Script, QStringLiteral("i"), fvtInt);
            Var(&Script, QStringLiteral("s"), fvtInt);
            B.Assign(QStringLiteral("s"), {0});
            Block Body = B.In(B.For(QStringLiteral("i"), {1}, {10}));
            // The test for multiples of 3 comes before the test for 8, so 9 is skipped and 10 ends
            // the loop. The sum is 1+2+4+5+7+8 = 27.
            Body.If({"(", "@i", "mod", 3, ")", "=", 0})->Add(std::make_unique<TodContinueStmt>(&Script, QString(), Body.Pos()));
            Body.If({"@i", ">", 8})->Add(std::make_unique<TodBreakStmt>(&Script, QString(), Body.Pos()));
            Body.Assign(QStringLiteral("s"), {"@s", "+", "@i"});
            B.CallS(QStringLiteral("WriteLn"), {{"@s"}});
            B.Assign(QStringLiteral("i"), {0});
            // i takes the values 0, 2, 4, 6, so the line after the loop writes 6, the first value
            // that fails the test.
            B.In(B.While({"@i", "<", 5})).Assign(QStringLiteral("i"), {"@i", "+", 2});
            B.CallS(QStringLiteral("WriteLn"), {{"@i"}});
            TodRepeatStmt *Repeat = B.Repeat();
            B.In(Repeat).Assign(QStringLiteral("i"), {"@i", "-", 1});
            // A repeat loop checks its condition after the body and ends once it is true: from 6
            // the body gives 5, 4, 3, 2, and 2 is written.
            Repeat->SetCondition(Expr(&Script, {"@i", "<", 3}));
            B.CallS(QStringLiteral("WriteLn"), {{"@i"}});
            // The last argument makes the loop count down: 3, 2, 1.
            B.In(B.For(QStringLiteral("i"), {3}, {1}, true)).CallS(QStringLiteral("WriteLn"), {{"@i"}});
        } else if (Name == QLatin1String("recursion")) {
            TodProcVariable *Fact = Proc(&Script, QStringLiteral("Fact"), {{QStringLiteral("n"), fvtInt}}, true, fvtInt);
            TodProcVariable *Fib = Proc(&Script, QStringLiteral("Fib"), {{QStringLiteral("n"), fvtInt}}, true, fvtInt);
            Block F(Fact->Prog(), Fact->Prog()->Statement(), &Line);
            TodIfStmt *If = F.If({"@n", "<=", 1});
            F.In(If).Assign(QStringLiteral("Result"), {1});
            F.In(If->ElseStmt()).Assign(QStringLiteral("Result"), {"@n", "*", Call(QStringLiteral("Fact"), {{"@n", "-", 1}})});
            Block G(Fib->Prog(), Fib->Prog()->Statement(), &Line);
            // If now points to the statement in Fib, so everything that fills Fact's branches has
            // to stand above this line.
            If = G.If({"@n", "<", 2});
            G.In(If).Assign(QStringLiteral("Result"), {"@n"});
            // Two calls in one expression: the first result and the caller's n must both survive
            // the second call. Fib(15) is 610.
            G.In(If->ElseStmt()).Assign(QStringLiteral("Result"), {Call(QStringLiteral("Fib"), {{"@n", "-", 1}}), "+",
                                                                 Call(QStringLiteral("Fib"), {{"@n", "-", 2}})});
            B.CallS(QStringLiteral("WriteLn"), {{Call(QStringLiteral("Fact"), {{5}})}});
            B.CallS(QStringLiteral("WriteLn"), {{Call(QStringLiteral("Fib"), {{15}})}});
        } else if (Name == QLatin1String("varparams")) {
            Var(&Script, QStringLiteral("a"), fvtInt);
            Var(&Script, QStringLiteral("b"), fvtInt);
            // The true in a parameter's entry passes it by reference. Without it Swap would
            // exchange its own copies and leave a and b as they were.
            TodProcVariable *Swap = Proc(&Script, QStringLiteral("Swap"), {{QStringLiteral("x"), fvtInt, true}, {QStringLiteral("y"), fvtInt, true}});
            Var(Swap->Prog(), QStringLiteral("t"), fvtInt);
            Block W(Swap->Prog(), Swap->Prog()->Statement(), &Line);
            W.Assign(QStringLiteral("t"), {"@x"});
            W.Assign(QStringLiteral("x"), {"@y"});
            W.Assign(QStringLiteral("y"), {"@t"});
            // Only total is by reference; amount is by value, so a call may give it a constant or
            // an expression.
            TodProcVariable *AddTo = Proc(&Script, QStringLiteral("AddTo"), {{QStringLiteral("total"), fvtInt, true}, {QStringLiteral("amount"), fvtInt}});
            Block A(AddTo->Prog(), AddTo->Prog()->Statement(), &Line);
            A.Assign(QStringLiteral("total"), {"@total", "+", "@amount"});
            B.Assign(QStringLiteral("a"), {1});
            B.Assign(QStringLiteral("b"), {2});
            B.CallS(QStringLiteral("Swap"), {{"@a"}, {"@b"}});
            B.CallS(QStringLiteral("WriteLn"), {{"@a"}});
            B.CallS(QStringLiteral("WriteLn"), {{"@b"}});
            B.CallS(QStringLiteral("AddTo"), {{"@a"}, {10}});
            // After the swap a is 2 and b is 1, so the two calls make a 2 + 10 + 2 = 14.
            B.CallS(QStringLiteral("AddTo"), {{"@a"}, {"@b", "+", 1}});
            B.CallS(QStringLiteral("WriteLn"), {{"@a"}});
        } else if (Name == QLatin1String("casestr")) {
            Var(&Script, QStringLiteral("i"), fvtInt);
            Var(&Script, QStringLiteral("s"), fvtString);
            Block Body = B.In(B.For(QStringLiteral("i"), {0}, {6}));
            TodCaseStmt *Case = Body.Case({"@i"});
            Body.In(Body.Selector(Case, {{0}})).CallS(QStringLiteral("WriteLn"), {{S("zero")}});
            // Two inner lists are two single values, while the one list {3, 5} below is a range
            // that also takes in 4. Of the loop's values only 6 is left for the else part.
            Body.In(Body.Selector(Case, {{1}, {2}})).CallS(QStringLiteral("WriteLn"), {{S("small")}});
            Body.In(Body.Selector(Case, {{3, 5}})).CallS(QStringLiteral("WriteLn"), {{S("mid")}});
            Body.In(Case->ElseStmt()).CallS(QStringLiteral("WriteLn"), {{S("big")}});
            B.Assign(QStringLiteral("s"), {S("abc")});
            // Pascal strings count from 1, so this replaces the "b" and gives "aXc"; the elements
            // 1 and 3 written below join to "ac".
            B.AssignTo(IndexD(&Script, QStringLiteral("s"), {2}), {S("X")});
            B.CallS(QStringLiteral("WriteLn"), {{"@s"}});
            B.CallS(QStringLiteral("WriteLn"), {{Index(QStringLiteral("s"), {1}), "+", Index(QStringLiteral("s"), {3})}});
        } else if (Name == QLatin1String("tryexcept")) {
            Script.SetVariables(QStringLiteral("ExceptionClassName"), Variant());
            Script.SetVariables(QStringLiteral("ExceptionMessage"), Variant());
            Var(&Script, QStringLiteral("z"), fvtInt);
            Var(&Script, QStringLiteral("r"), fvtInt);
            B.Assign(QStringLiteral("z"), {0});
            TodTryStmt *Try = B.Try(true);
            // The division by zero must leave the block at once, so that the next statement is
            // skipped and the except part writes the exception's class and message.
            B.In(Try).Assign(QStringLiteral("r"), {10, "div", "@z"});
            B.In(Try).CallS(QStringLiteral("WriteLn"), {{S("not reached")}});
            B.In(Try->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{"@ExceptionClassName"}});
            B.In(Try->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{"@ExceptionMessage"}});
            // With false the statement is a try..finally. ExceptStmt() then holds the finally
            // part, which runs after the body although nothing was raised.
            TodTryStmt *Finally = B.Try(false);
            B.In(Finally).CallS(QStringLiteral("WriteLn"), {{S("body")}});
            B.In(Finally->ExceptStmt()).CallS(QStringLiteral("WriteLn"), {{S("finally")}});
        }
    }
};

TEST_F(ScriptCorpus, ProgramsMatchFreePascal)
{
    const char *const Programs[] = {"loops", "recursion", "varparams", "casestr", "tryexcept"};
    for (const char *Program : Programs) {
        const QString Name = QString::fromLatin1(Program);
        // All programs share one Script and one Output, so both are emptied before each build;
        // otherwise lines of the program before would be compared too.
        Script.Clear();
        Script.SetVariables(QStringLiteral("ExceptionClassName"), Variant());
        Output.clear();
        Build(Name);
        Script.Execute();
        // A mismatch does not stop the loop, so one run reports each program that differs, by
        // name.
        EXPECT_EQ(Output, Expected(Name)) << Program;
    }
}
