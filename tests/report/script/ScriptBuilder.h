/*
 * Lets a test assemble a runnable script in memory, without compiling any source text. Lists of
 * tokens become finalized expressions, names are looked up in the script's symbols, and Block
 * wraps both into statements appended to a list. Variables and routines must be added before an
 * expression that names them is built, because the lookup happens at that moment. Blocks for
 * nested lists share one line counter, so positions keep rising in building order. The fixture
 * supplies a script with the basic types and two host routines, and records printed text and
 * executed positions for the test to compare.
 */
#pragma once
// Builds script programs through the program model's API, the way the compiler will: names
// resolved to objects, expressions fed in source order, designators in their short forms.
#include "Exceptions.h"
#include "ScriptTestUtil.h"
#include "od_iexpression.h"
#include "od_iinterpreter.h"
#include "od_itools.h"

#include <gtest/gtest.h>

namespace sb {

// One item of an expression in source order: a constant, a name ("@x"), an operator text, or a
// designator made on demand (a call, a string index).
struct Tok
{
    // Decides which other member counts: V for Const, S for Name and Op, Make for Dsgn.
    enum Kind { Const, Name, Op, Dsgn } K;
    Variant V;
    QString S;
    std::function<std::unique_ptr<TodDesignator>(TodScript *)> Make;

    // The constructors are implicit so that a braced list turns straight into Toks: {"@x", "+", 1}
    // gives the name x, the operator + and the constant 1.
    Tok(int Value) : K(Const), V(static_cast<std::int32_t>(Value)) {}
    Tok(bool Value) : K(Const), V(Value) {}
    Tok(double Value) : K(Const), V(Value) {}
    // A leading '@' is cut off and marks a name; any other literal is taken as an operator. A text
    // constant therefore has to go through Str.
    Tok(const char *Text) : K(Text[0] == '@' ? Name : Op), S(QString::fromUtf8(Text[0] == '@' ? Text + 1 : Text)) {}
    // Starts from an integer token and swaps its value, so K stays Const and the text is not read
    // as a name or operator.
    static Tok Str(const QString &Text)
    {
        Tok T(0);
        T.V = Variant(Text);
        return T;
    }
    // Stores the function without running it. A token can then be copied freely, and each
    // expression built from it gets a designator of its own.
    static Tok Of(std::function<std::unique_ptr<TodDesignator>(TodScript *)> Fn)
    {
        Tok T(0);
        T.K = Dsgn;
        T.Make = std::move(Fn);
        return T;
    }
};
using Toks = std::vector<Tok>;

// A missing name is recorded as a test failure, but EXPECT_NE does not stop the test, so null is
// still returned. Add the symbol before building anything that refers to it.
inline TodCustomVariable *MustFind(TodScript *P, const QString &Name)
{
    TodCustomVariable *V = P->Find(Name);
    EXPECT_NE(V, nullptr) << Name.toStdString();
    return V;
}

inline std::unique_ptr<TodDesignator> NameD(TodScript *P, const QString &Name)
{
    auto D = std::make_unique<TodDesignator>(P);
    D->AddItem(MustFind(P, Name));
    return TodDesignator::MakeShortForm(std::move(D));
}

// Feeds the items flat and in order, so precedence is not worked out here. The column is the
// token's ordinal, not a character offset: in {"@a", "+", "@b"} the operand b sits at 1:3, which
// makes a reported type error easy to place.
inline std::unique_ptr<TodExpression> Expr(TodScript *P, const Toks &Items)
{
    auto E = std::make_unique<TodExpression>(P);
    int Column = 1;
    for (const Tok &T : Items) {
        E->SetSourcePos(QStringLiteral("1:%1").arg(Column++));
        switch (T.K) {
        case Tok::Const:
            E->AddConst(T.V);
            break;
        case Tok::Name:
            E->AddDesignator(NameD(P, T.S));
            break;
        case Tok::Op:
            E->AddOperator(T.S);
            break;
        case Tok::Dsgn:
            E->AddDesignator(T.Make(P));
            break;
        }
    }
    // Drops the last token's position so that finalizing does not run under it.
    E->SetSourcePos(QString());
    // Has to follow the last item. Both checks below are non-fatal, so the expression is returned
    // even when one of them fails.
    const QString Error = E->Finalize();
    EXPECT_TRUE(Error.isEmpty()) << "incompatible types at " << Error.toStdString();
    EXPECT_TRUE(E->MissingOperandPos().isEmpty());
    return E;
}

// A call or access with arguments; missing optional arguments get their defaults.
inline std::unique_ptr<TodDesignator> CallD(TodScript *P, const QString &Name, const std::vector<Toks> &Args)
{
    auto D = std::make_unique<TodDesignator>(P);
    TodCustomVariable *Ref = MustFind(P, Name);
    TodDesignatorItem *Item = D->AddItem(Ref);
    for (const Toks &Arg : Args)
        Item->Add(Expr(P, Arg));
    // Starts after the arguments given: with three parameters and one argument, i takes 1 and 2
    // and adds two defaults. Each default needs its own finalized expression because the item
    // takes ownership of it.
    for (int i = static_cast<int>(Args.size()); i < Ref->ParamCount(); ++i) {
        auto Default = std::make_unique<TodExpression>(P);
        Default->AddConst(Ref->Params(i)->DefValue());
        Default->Finalize();
        Item->Add(std::move(Default));
    }
    return TodDesignator::MakeShortForm(std::move(D));
}

// Name and Args are captured by copy because the token outlives this call. Arguments are token
// lists themselves, so calls can be nested.
inline Tok Call(const QString &Name, std::vector<Toks> Args)
{
    return Tok::Of([Name, Args](TodScript *P) { return CallD(P, Name, Args); });
}

// S[i] on a String variable.
inline std::unique_ptr<TodDesignator> IndexD(TodScript *P, const QString &Name, const Toks &Index)
{
    auto D = std::make_unique<TodDesignator>(P);
    D->AddItem(MustFind(P, Name));
    // The index travels as an argument of the helper item that follows the variable. The helper
    // must be registered in the script, as the fixture's Register does.
    D->AddItem(MustFind(P, QStringLiteral("__StringHelper")))->Add(Expr(P, Index));
    return TodDesignator::MakeShortForm(std::move(D));
}

inline Tok Index(const QString &Name, Toks I)
{
    return Tok::Of([Name, I](TodScript *P) { return IndexD(P, Name, I); });
}

// A typed variable as the compiler declares it (String and Char keep text).
inline TodCustomVariable *Var(TodScript *P, const QString &Name, TodVarType Typ)
{
    std::unique_ptr<TodVariable> V;
    if (Typ == fvtString || Typ == fvtChar)
        V = std::make_unique<TodStringVariable>(Name, Typ, QString());
    else
        V = std::make_unique<TodVariable>(Name, Typ, QString());
    // Numeric kinds start at 0, with Float also given an integer zero, and Boolean starts at
    // false. Other kinds keep the value their constructor gave them.
    if (Typ == fvtInt || Typ == fvtFloat || Typ == fvtInt64)
        V->SetStoredValue(Variant(0));
    else if (Typ == fvtBool)
        V->SetStoredValue(Variant(false));
    // Taken before the move, since the script owns the variable afterwards; the pointer is only
    // good while the script keeps it.
    TodCustomVariable *Raw = V.get();
    P->Add(Name, std::move(V));
    return Raw;
}

// A routine: its parameters (name, kind, by reference) are listed in its own program.
struct Param
{
    QString Name;
    TodVarType Typ;
    bool ByRef = false;
};

// Parameters must be listed in call order, because CallD matches arguments to them by position.
// The returned pointer is not owned by the caller and serves to fill in the routine's body.
inline TodProcVariable *Proc(TodScript *P, const QString &Name, std::vector<Param> Params, bool IsFunc = false,
                             TodVarType Typ = fvtVariant)
{
    auto Routine = std::make_unique<TodProcVariable>(Name, Typ, QString(), P, IsFunc);
    for (const Param &Prm : Params)
        Routine->AddProcParam(std::make_unique<TodParamItem>(Prm.Name, Prm.Typ, QString(), false, Prm.ByRef));
    TodProcVariable *Raw = Routine.get();
    P->Add(Name, std::move(Routine));
    return Raw;
}

// Statements appended to a list; positions "line:1" from a running counter, so traces are easy
// to read.
class Block
{
public:
    Block(TodScript *AProg, TodStatement *AList, int *ALine)
        : P(AProg)
        , L(AList)
        , Line(ALine)
    {
    }

    // Hands out the current line and then advances: a counter at 3 gives "3:1" and is left at 4.
    // Call it once per statement, or the numbering skips.
    QString Pos() { return QStringLiteral("%1:1").arg((*Line)++); }

    template <typename T>
    T *Make()
    {
        auto S = std::make_unique<T>(P, QString(), Pos());
        T *Raw = S.get();
        L->Add(std::move(S));
        // The line is registered with the outermost script, even when P is the program of a
        // routine.
        Root()->AddCodeLine(QString(), Raw->SourcePos());
        return Raw;
    }

    // x := expr, through the compiler's shortcut: x := x op y becomes a compound assignment.
    TodAssignmentStmt *Assign(const QString &Name, const Toks &Value)
    {
        return AssignTo(NameD(P, Name), Value);
    }

    TodAssignmentStmt *AssignTo(std::unique_ptr<TodDesignator> Target, const Toks &Value)
    {
        std::unique_ptr<TodExpression> E = Expr(P, Value);
        QString Mod;
        // Runs before the statement exists because Mod decides its class, and while Target is
        // still held here, since it is moved into the statement below.
        E->Optimize(Target.get(), Mod);
        std::unique_ptr<TodAssignmentStmt> S;
        // Kept in a local because the statement and the code line need the same position, and a
        // second call would advance the counter.
        const QString Pos = this->Pos();
        if (Mod == QLatin1String("+"))
            S = std::make_unique<TodAssignPlusStmt>(P, QString(), Pos);
        else if (Mod == QLatin1String("-"))
            S = std::make_unique<TodAssignMinusStmt>(P, QString(), Pos);
        else if (Mod == QLatin1String("*"))
            S = std::make_unique<TodAssignMulStmt>(P, QString(), Pos);
        else if (Mod == QLatin1String("/"))
            S = std::make_unique<TodAssignDivStmt>(P, QString(), Pos);
        else
            S = std::make_unique<TodAssignmentStmt>(P, QString(), Pos);
        S->SetDesignator(std::move(Target));
        S->SetExpression(std::move(E));
        // Comes after both sides are set, as it has nothing to work on before that.
        S->Optimize();
        TodAssignmentStmt *Raw = S.get();
        L->Add(std::move(S));
        Root()->AddCodeLine(QString(), Pos);
        return Raw;
    }

    TodCallStmt *CallS(const QString &Name, const std::vector<Toks> &Args)
    {
        auto *S = Make<TodCallStmt>();
        S->SetDesignator(CallD(P, Name, Args));
        return S;
    }

    TodIfStmt *If(const Toks &Cond)
    {
        auto *S = Make<TodIfStmt>();
        S->SetCondition(Expr(P, Cond));
        return S;
    }

    TodWhileStmt *While(const Toks &Cond)
    {
        auto *S = Make<TodWhileStmt>();
        S->SetCondition(Expr(P, Cond));
        return S;
    }

    // The condition is left for the caller to set, just as it follows the body in source.
    TodRepeatStmt *Repeat()
    {
        return Make<TodRepeatStmt>();
    }

    // The loop variable is looked up, not declared, so it must already exist.
    TodForStmt *For(const QString &Name, const Toks &From, const Toks &To, bool Down = false)
    {
        auto *S = Make<TodForStmt>();
        S->SetVariable(MustFind(P, Name));
        S->SetBeginValue(Expr(P, From));
        S->SetEndValue(Expr(P, To));
        S->SetDown(Down);
        return S;
    }

    TodCaseStmt *Case(const Toks &Value)
    {
        auto *S = Make<TodCaseStmt>();
        S->SetCondition(Expr(P, Value));
        return S;
    }

    // A labelled branch: labels are single values or {low, high} ranges.
    TodCaseSelector *Selector(TodCaseStmt *Case, const std::vector<std::vector<int>> &Labels)
    {
        // Reuses the position of the case statement, so a selector neither takes a line from the
        // counter nor registers one.
        auto S = std::make_unique<TodCaseSelector>(P, QString(), Case->SourcePos());
        auto Set = std::make_unique<TodSetExpression>();
        // Labels {{1}, {3, 5}} add 1, then 3, a range mark and 5. Each label needs at least one
        // value, and only a label of exactly two becomes a range.
        for (const auto &Label : Labels) {
            Set->Add(Expr(P, {Label[0]}));
            if (Label.size() == 2) {
                Set->AddRange();
                Set->Add(Expr(P, {Label[1]}));
            }
        }
        S->SetSetExpression(std::move(Set));
        return static_cast<TodCaseSelector *>(Case->Add(std::move(S)));
    }

    TodTryStmt *Try(bool IsExcept)
    {
        auto *S = Make<TodTryStmt>();
        S->SetIsExcept(IsExcept);
        return S;
    }

    // The nested block shares the counter: if the enclosing statement took 2:1, the first one
    // inside gets 3:1. It also keeps P, so a routine's body needs a Block made on the routine's
    // own program.
    Block In(TodStatement *List) { return Block(P, List, Line); }

    TodScript *Root()
    {
        TodScript *R = P;
        while (R->Parent() != nullptr)
            R = R->Parent();
        return R;
    }

    // None of the three pointers is owned; the script, the list and the counter must outlive the
    // block.
    TodScript *P;
    TodStatement *L;
    int *Line;
};

// The basic type names and helpers the built-in module registers, and an output function.
class ScriptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Register(Script);
        // Unit and position are joined without a separator, so an empty unit leaves a bare "3:1".
        Script.SetOnRunLine([this](TodScript *, const QString &Unit, const QString &Pos) { Trace << Unit + Pos; });
    }

    void Register(TodScript &S)
    {
        // Everything added until the reset to 0 below is marked as a binding item; what a test
        // adds later is not.
        S.SetAddedBy(odBindingItems);
        S.AddType(QStringLiteral("Integer"), fvtInt);
        S.AddType(QStringLiteral("Boolean"), fvtBool);
        S.AddType(QStringLiteral("Extended"), fvtFloat);
        S.AddType(QStringLiteral("Double"), fvtFloat);
        S.AddType(QStringLiteral("String"), fvtString);
        S.AddType(QStringLiteral("Char"), fvtChar);
        S.AddType(QStringLiteral("Variant"), fvtVariant);
        S.AddType(QStringLiteral("Int64"), fvtInt64);
        S.Add(QStringLiteral("__StringHelper"), std::make_unique<TodCustomHelper>(QStringLiteral("__StringHelper"), fvtString, QString()));
        S.AddMethod(QStringLiteral("procedure WriteLn(s: Variant)"),
                    TodCallMethodNewEvent([this](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                        Output << Caller->GetVParam(0).AsString();
                        return Variant::Null();
                    }));
        // Throws on every call: Kind 1 gives a script-level conversion error, any other value a
        // plain C++ exception. With no return statement, the lambda has to spell out its Variant
        // result.
        S.AddMethod(QStringLiteral("function Boom(Kind: Integer): Variant"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) -> Variant {
                        if (Caller->GetVParam(0).AsInteger() == 1)
                            throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
                        throw std::runtime_error("not a script exception");
                    }));
        S.SetAddedBy(0);
    }

    // Each call returns a new block on the same list and counter, so later calls carry on where
    // earlier ones stopped.
    Block Main() { return Block(&Script, Script.Statement(), &Line); }

    TodScript Script;
    QStringList Trace;
    QStringList Output;
    // GoogleTest creates a new fixture object for each test, so numbering starts again at 1:1.
    int Line = 1;
};

} // namespace sb
