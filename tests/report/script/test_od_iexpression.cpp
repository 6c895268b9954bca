// Expressions and type tools: the shared priority table, kinds and type checks, short-circuit
// rules, the assignment shortcut, literal and declaration parsing, the language list.
#include "ScriptBuilder.h"

#include "Exceptions.h"

using namespace sb;

// Each case checks two things: the value computed and the static kind the expression reports. In
// the token lists a plain string is an operator, "@name" is a variable and Tok::Str is a string
// constant.
TEST_F(ScriptFixture, PrecedenceTable)
{
    Var(&Script, QStringLiteral("a"), fvtVariant)->WriteValue(Variant(1));
    Var(&Script, QStringLiteral("b"), fvtVariant)->WriteValue(Variant(2));
    Var(&Script, QStringLiteral("t"), fvtBool)->WriteValue(Variant(true));
    Var(&Script, QStringLiteral("f"), fvtBool)->WriteValue(Variant(false));
    Var(&Script, QStringLiteral("v"), fvtVariant)->WriteValue(Variant(4));
    struct Case {
        Toks Items;
        Variant Expected;
        TodVarType Kind;
    };
    // Several rows tell one grouping from another. 10 - 4 - 3 gives 3 from the left, where
    // grouping from the right would give 9. 1 shl 4 + 1 gives 17, so shl binds tighter than +, as
    // 1 shl 5 would be 32. "not true and false" is false because not takes only its neighbour,
    // while the bracketed form is true. The slash yields a float even for two integers, and strcat
    // turns the number 4 into text.
    const Case Cases[] = {
        {{1, "+", 2, "*", 3}, Variant(7), fvtInt},
        {{"(", 1, "+", 2, ")", "*", 3}, Variant(9), fvtInt},
        {{10, "-", 4, "-", 3}, Variant(3), fvtInt},
        {{2, "*", 3, "=", 6}, Variant(true), fvtBool},
        {{"not", true, "and", false}, Variant(false), fvtBool},
        {{"not", "(", true, "and", false, ")"}, Variant(true), fvtBool},
            // Comparisons bind loosest; with brackets "or" joins the two comparisons.
        {{"(", "@a", "=", 1, ")", "or", "(", "@b", "=", 2, ")"}, Variant(true), fvtBool},
        {{7, "/", 2}, Variant(3.5), fvtFloat},
        {{7, "div", 2}, Variant(3), fvtInt},
        {{7, "mod", 2}, Variant(1), fvtInt},
        {{"unminus", 2, "*", 3}, Variant(-6), fvtInt},
        {{1, "shl", 4, "+", 1}, Variant(17), fvtInt},
        {{1, "+", 2.5}, Variant(3.5), fvtFloat},
        {{Tok::Str(QStringLiteral("a")), "<", Tok::Str(QStringLiteral("b"))}, Variant(true), fvtBool},
        {{Tok::Str(QStringLiteral("x")), "strcat", "@v"}, Variant(QStringLiteral("x4")), fvtString},
        {{5, "xor", 3}, Variant(6), fvtInt},
    };
    for (const Case &C : Cases) {
        std::unique_ptr<TodExpression> E = Expr(&Script, C.Items);
        const Variant Value = E->ReadValue();
        EXPECT_TRUE(Value.Identical(C.Expected)) << Value.DebugText().toStdString();
        // The kind belongs to the expression and not to the value: "x" strcat @v is a string
        // although v is declared as Variant.
        EXPECT_EQ(E->Typ(), C.Kind);
    }
}

TEST_F(ScriptFixture, InWithSetsAndArrays)
{
    TodCustomVariable *X = Var(&Script, QStringLiteral("x"), fvtVariant);
    TodCustomVariable *Arr = Var(&Script, QStringLiteral("arr"), fvtVariant);
    // Null is a range mark here, not an element: the array 1, Null, 5 means 1..5. That is why 3 is
    // found below although it is not stored in the array, and 6 is not.
    Arr->WriteValue(VarArrayOf({Variant(1), Variant::Null(), Variant(5)}));
    // Builds a new "x in ..." expression on each call, with either the set 1, 3..5 or the array
    // variable on the right side.
    auto In = [&](int Value, bool WithSet) {
        X->WriteValue(Variant(Value));
        auto E = std::make_unique<TodExpression>(&Script);
        E->AddDesignator(NameD(&Script, QStringLiteral("x")));
        E->AddOperator(QStringLiteral("in"));
        if (WithSet) {
            auto Set = std::make_unique<TodSetExpression>();
            Set->Add(Expr(&Script, {1}));
            Set->Add(Expr(&Script, {3}));
            // AddRange goes between the two bounds, so the expressions added before and after it
            // become 3..5. The 1 stays a single element.
            Set->AddRange();
            Set->Add(Expr(&Script, {5}));
            E->AddSet(std::move(Set));
        } else {
            E->AddDesignator(NameD(&Script, QStringLiteral("arr")));
        }
        E->Finalize();
        return E->ReadValue().AsBoolean();
    };
    // The value 4 is found only through the range, 2 falls in the gap between 1 and 3, and 6 lies
    // just past the upper bound.
    EXPECT_TRUE(In(4, true));
    EXPECT_FALSE(In(2, true));
    EXPECT_FALSE(In(6, true));
    EXPECT_TRUE(In(3, false));
    EXPECT_TRUE(In(1, false));
    EXPECT_FALSE(In(6, false));
}

// and/or skip their right side only when both sides are statically Boolean.
TEST_F(ScriptFixture, ShortCircuitOnlyForStaticBooleans)
{
    // Probe counts its calls, so a test can see whether the right side was evaluated even where
    // the result would be the same.
    int Calls = 0;
    Script.AddMethod(QStringLiteral("function Probe: Boolean"),
                     TodCallMethodNewEvent([&Calls](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) {
                         ++Calls;
                         return Variant(true);
                     }));
    Var(&Script, QStringLiteral("f"), fvtBool)->WriteValue(Variant(false));
    Var(&Script, QStringLiteral("t"), fvtBool)->WriteValue(Variant(true));
    // The variable holds a Boolean at run time, but its declared kind is Variant, and that kind
    // decides whether the right side may be skipped.
    Var(&Script, QStringLiteral("v"), fvtVariant)->WriteValue(Variant(false));
    struct Case {
        Toks Items;
        int CallsExpected;
        bool Value;
    };
    // A false left side settles "and", and a true one settles "or", so Probe stays at 0 calls. In
    // the third row the left side settles nothing. In the last row the result is false either way,
    // and only the count of 1 shows that Probe ran.
    const Case Cases[] = {
        {{"@f", "and", Call(QStringLiteral("Probe"), {})}, 0, false},
        {{"@t", "or", Call(QStringLiteral("Probe"), {})}, 0, true},
        {{"@t", "and", Call(QStringLiteral("Probe"), {})}, 1, true},
        {{"@v", "and", Call(QStringLiteral("Probe"), {})}, 1, false},
    };
    for (const Case &C : Cases) {
        // The counter is shared by all cases, so it starts from zero for each one.
        Calls = 0;
        EXPECT_EQ(Expr(&Script, C.Items)->ReadValue().AsBoolean(), C.Value);
        EXPECT_EQ(Calls, C.CallsExpected);
    }
}

TEST_F(ScriptFixture, TypeErrorsAndDanglingOperators)
{
    Var(&Script, QStringLiteral("s"), fvtString);
    Var(&Script, QStringLiteral("b"), fvtBool);
    Var(&Script, QStringLiteral("i"), fvtInt);
    Var(&Script, QStringLiteral("j"), fvtInt);
    // The two flags stand for separate reports: TypeError for a position returned by Finalize,
    // MissingOperand for one given by MissingOperandPos. No row sets both, so an incomplete
    // expression must not be reported as a type error as well.
    struct Case {
        Toks Items;
        bool TypeError;
        bool MissingOperand;
    };
    // Besides mixed kinds such as string + integer, the rows refuse operators that do not fit the
    // kind: * on strings, + on two Booleans, and unary minus on a Boolean. The rows with a missing
    // operand cover one lost at the end, one lost at the start, an empty expression and a lone
    // "not".
    const Case Cases[] = {
        {{"@s", "+", 1}, true, false},
        // i = 1 or j = 2 groups as (i = (1 or j)) = 2: a Boolean compared with 2.
        {{"@i", "=", 1, "or", "@j", "=", 2}, true, false},
        {{"(", "@i", "=", 1, ")", "or", "(", "@j", "=", 2, ")"}, false, false},
        {{"@s", "*", Tok::Str(QStringLiteral("x"))}, true, false},
        {{"@b", "+", "@b"}, true, false},
        {{"@b", "and", 1}, true, false},
        {{"unminus", "@b"}, true, false},
        {{1, "+", 2, "+"}, false, true},
        {{"*", 2}, false, true},
        {{}, false, true},
        {{"not"}, false, true},
    };
    for (const Case &C : Cases) {
        auto E = std::make_unique<TodExpression>(&Script);
        int Column = 1;
        for (const Tok &T : C.Items) {
            // Each token gets its own position, 1:1, 1:2 and so on, because both reports are
            // position strings in which empty means no error.
            E->SetSourcePos(QStringLiteral("1:%1").arg(Column++));
            if (T.K == Tok::Const)
                E->AddConst(T.V);
            else if (T.K == Tok::Name)
                E->AddDesignator(NameD(&Script, T.S));
            else
                E->AddOperator(T.S);
        }
        EXPECT_EQ(!E->Finalize().isEmpty(), C.TypeError) << Column;
        EXPECT_EQ(!E->MissingOperandPos().isEmpty(), C.MissingOperand) << Column;
        if (C.MissingOperand) {
            // An incomplete expression can still be evaluated: reading it must not throw, whatever
            // value it gives.
            EXPECT_NO_THROW(E->ReadValue());
        }
    }
}

TEST(od_itools, TypeCompatibilityTable)
{
    // The order is tied to the letters in the table below: character s of a row answers for
    // All[s]. A new kind needs an entry here, one more character in every row, a row of its own
    // and a higher loop bound.
    const TodVarType All[] = {fvtInt, fvtBool, fvtFloat, fvtChar, fvtString, fvtClass, fvtArray, fvtVariant, fvtEnum, fvtConstructor, fvtInt64};
    // Row: target; the accepted sources as a string of letters in the order of All.
    struct Row {
        TodVarType Target;
        const char *Accepted; // i b f c s C a v e k l
    };
    // Reading one row: fvtFloat takes i, f and v, so integer, float and Variant are accepted but
    // Int64 is not. Here both type names are empty and there is no script to look classes up in,
    // so fvtClass accepts only Variant. fvtConstructor accepts nothing, not even itself, while
    // fvtVariant accepts everything.
    const Row Rows[] = {
        {fvtInt, "i.f....ve.l"},  {fvtInt64, "i.f....ve.l"}, {fvtBool, ".b.....v..."},
        {fvtFloat, "i.f....v..."}, {fvtChar, "...cs..v..."},  {fvtString, "...cs..v..."},
        {fvtClass, ".......v..."}, {fvtArray, "......av..."}, {fvtVariant, "ibfcsCavekl"},
        {fvtEnum, "i......ve.l"},  {fvtConstructor, "..........."},
    };
    for (const Row &R : Rows)
        for (int s = 0; s < 11; ++s)
            EXPECT_EQ(TypesCompatible({R.Target, QString()}, {All[s], QString()}, nullptr), R.Accepted[s] != '.')
                << R.Target << " <- " << All[s];
    // Two enum types match by name, ignoring case. In the table the names are empty on both sides,
    // so that rule does not show there.
    EXPECT_TRUE(TypesCompatible({fvtEnum, QStringLiteral("TAlign")}, {fvtEnum, QStringLiteral("talign")}, nullptr));
    EXPECT_FALSE(TypesCompatible({fvtEnum, QStringLiteral("TAlign")}, {fvtEnum, QStringLiteral("TColor")}, nullptr));
    TodVariable IntVar(QStringLiteral("i"), fvtInt, QString());
    TodVariable Int64Var(QStringLiteral("l"), fvtInt64, QString());
    TodVariable FloatVar(QStringLiteral("f"), fvtFloat, QString());
    // Assignment is stricter than the table: a float is an accepted source for fvtInt there, yet
    // it may not be assigned to an Integer variable. Int64 does take a float, and float takes an
    // integer.
    EXPECT_FALSE(AssignCompatible(&IntVar, &FloatVar, nullptr));
    EXPECT_TRUE(AssignCompatible(&Int64Var, &FloatVar, nullptr));
    EXPECT_TRUE(AssignCompatible(&FloatVar, &IntVar, nullptr));
    EXPECT_TRUE(AssignCompatible(&Int64Var, &IntVar, nullptr));
}

TEST_F(ScriptFixture, ClassCompatibilityFollowsAncestors)
{
    // Each class gets exactly one property, named after the class, so a member listing shows which
    // classes contributed to it.
    auto Add = [&](const QString &Name, const QString &Ancestor) {
        auto C = std::make_unique<TodClassVariable>(Name, nullptr, &Script);
        C->SetAncestor(Ancestor);
        C->AddMember(std::make_unique<TodCustomHelper>(Name + QStringLiteral("Prop"), fvtInt, QString()));
        Script.Add(Name, std::move(C));
    };
    Add(QStringLiteral("TObject"), QString());
    Add(QStringLiteral("TPersistent"), QStringLiteral("TObject"));
    Add(QStringLiteral("TComponent"), QStringLiteral("TPersistent"));
    Add(QStringLiteral("TControl"), QStringLiteral("TComponent"));
    // The target comes first and the source second. TControl reaches TObject through TComponent
    // and TPersistent, so it fits. The reverse does not, and neither does a class the script does
    // not know.
    EXPECT_TRUE(ClassNamesCompatible(QStringLiteral("TObject"), QStringLiteral("TControl"), &Script));
    EXPECT_FALSE(ClassNamesCompatible(QStringLiteral("TControl"), QStringLiteral("TObject"), &Script));
    EXPECT_FALSE(ClassNamesCompatible(QStringLiteral("TObject"), QStringLiteral("TUnknown"), &Script));
    TodXMLItem Node;
    ClassMembersToXml(&Script, Script.FindClass(QStringLiteral("TControl")), &Node);
    // One property of TControl itself and one from each of its three ancestors.
    ASSERT_EQ(Node.Count(), 4);
    QStringList Texts;
    for (int i = 0; i < Node.Count(); ++i)
        Texts << Node.Items(i)->Prop(QStringLiteral("text"));
    // Sorting frees the check from the order of the listing. TComponentProp comes before
    // TControlProp because m sorts before n.
    Texts.sort();
    EXPECT_EQ(Texts.first(), QStringLiteral("property TComponentProp: Integer"));
    // A type name that is not known counts as a class and raises no error.
    EXPECT_EQ(VarTypeOfName(QStringLiteral("nothing"), &Script), fvtClass);
    EXPECT_EQ(VarTypeOfName(QStringLiteral("variant"), &Script), fvtVariant);
}

TEST_F(ScriptFixture, AssignmentShortcut)
{
    Var(&Script, QStringLiteral("x"), fvtInt);
    Var(&Script, QStringLiteral("y"), fvtInt);
    Var(&Script, QStringLiteral("s"), fvtString);
    Var(&Script, QStringLiteral("w"), fvtVariant)->WriteValue(Variant(7));
    // Modificator is the operator of the shortened assignment, as in x := x + 1 becoming "add 1 to
    // x". A blank means that the statement stays as written.
    struct Case {
        QString Target;
        Toks Items;
        QString Modificator;
    };
    // The target may stand on the right only where swapping is harmless: y * x shortens, y - x
    // does not. 'a' + s stays whole too, since appending would give s + 'a'. In x + y * 2 the
    // outermost operator is the +, with x as its left operand, so y * 2 remains as the part to
    // add. strcat is not shortened even with the target on the left.
    const Case Cases[] = {
        {QStringLiteral("x"), {"@x", "+", 1}, QStringLiteral("+")},
        {QStringLiteral("x"), {"@x", "-", "@y"}, QStringLiteral("-")},
        {QStringLiteral("x"), {"@y", "*", "@x"}, QStringLiteral("*")},
        {QStringLiteral("x"), {"@y", "-", "@x"}, QStringLiteral(" ")},
        {QStringLiteral("x"), {"@x", "+", "@y", "*", 2}, QStringLiteral("+")},
        {QStringLiteral("s"), {Tok::Str(QStringLiteral("a")), "+", "@s"}, QStringLiteral(" ")},
        {QStringLiteral("s"), {"@s", "strcat", "@w"}, QStringLiteral(" ")},
    };
    for (const Case &C : Cases) {
        Toks Items = C.Items;
        auto E = std::make_unique<TodExpression>(&Script);
        for (const Tok &T : Items) {
            if (T.K == Tok::Const)
                E->AddConst(T.V);
            else if (T.K == Tok::Name)
                E->AddDesignator(NameD(&Script, T.S));
            else
                E->AddOperator(T.S);
        }
        E->Finalize();
        QString Mod;
        E->Optimize(NameD(&Script, C.Target).get(), Mod);
        EXPECT_EQ(Mod, C.Modificator) << C.Target.toStdString();
    }
    // The shortened statement still computes the same value.
    Script.Find(QStringLiteral("x"))->WriteValue(Variant(5));
    // With x = 5 and y = 3 the result must be 5 + 3 * 2 = 11. Adding y first and doubling
    // afterwards would give 16.
    Script.Find(QStringLiteral("y"))->WriteValue(Variant(3));
    Block B = Main();
    B.Assign(QStringLiteral("x"), {"@x", "+", "@y", "*", 2});
    // Nothing was written to s before, so the result is just the text of w, "7".
    B.Assign(QStringLiteral("s"), {"@s", "strcat", "@w"});
    Script.Execute();
    EXPECT_EQ(Script.Variables(QStringLiteral("x")).AsInteger(), 11);
    EXPECT_EQ(Script.Variables(QStringLiteral("s")).AsString(), QStringLiteral("7"));
}

TEST_F(ScriptFixture, MemberDeclarations)
{
    // Two of the three parameters have defaults, which leaves Expr as the only required one.
    std::unique_ptr<TodCustomVariable> Sum = ParseMemberDeclaration(
        QStringLiteral("macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant"), &Script);
    EXPECT_TRUE(Sum->IsMacro());
    EXPECT_EQ(Sum->Name(), QStringLiteral("SUM"));
    EXPECT_EQ(Sum->Typ(), fvtVariant);
    ASSERT_EQ(Sum->ParamCount(), 3);
    EXPECT_FALSE(Sum->Params(0)->IsOptional());
    EXPECT_TRUE(Sum->Params(1)->IsOptional());
    EXPECT_TRUE(Sum->Params(2)->DefValue().Identical(Variant(0)));
    EXPECT_EQ(Sum->GetNumberOfRequiredParams(), 1);

    std::unique_ptr<TodCustomVariable> Inc = ParseMemberDeclaration(QStringLiteral("procedure Inc(var i: Integer; incr: Integer = 1)"), &Script);
    EXPECT_FALSE(Inc->IsMacro());
    // A procedure has no result type, and its kind reads as fvtClass, the same kind an unknown
    // type name gets.
    EXPECT_EQ(Inc->Typ(), fvtClass);
    ASSERT_EQ(Inc->ParamCount(), 2);
    EXPECT_TRUE(Inc->Params(0)->IsVarParam());
    EXPECT_EQ(Inc->Params(0)->Typ(), fvtInt);
    EXPECT_TRUE(Inc->Params(1)->DefValue().Identical(Variant(1)));

    // "from, count: Integer" declares two parameters that share one type, which makes five in all.
    // const does not make a var parameter, the quotes are not part of the default 'x', and the
    // minus sign belongs to the default -3. The closing semicolon is accepted.
    std::unique_ptr<TodCustomVariable> Copy = ParseMemberDeclaration(
        QStringLiteral("function Copy(const s: String; from, count: Integer; d: String = 'x'; m: Integer = -3): String;"), &Script);
    ASSERT_EQ(Copy->ParamCount(), 5);
    EXPECT_FALSE(Copy->Params(0)->IsVarParam());
    EXPECT_EQ(Copy->Params(0)->Typ(), fvtString);
    EXPECT_FALSE(Copy->Params(1)->IsOptional());
    EXPECT_EQ(Copy->Params(2)->Typ(), fvtInt);
    EXPECT_EQ(Copy->Params(3)->DefValue().AsString(), QStringLiteral("x"));
    EXPECT_EQ(Copy->Params(4)->DefValue().AsInteger(), -3);
    EXPECT_EQ(Copy->Typ(), fvtString);
    // Text it cannot read ends the declaration, without an error.
    EXPECT_NO_THROW(ParseMemberDeclaration(QStringLiteral("function (((: ; ) = 'open"), &Script));
}

// Scripts share what a heading's text says, never what its names mean: each script registering
// the same heading sees its own type names and constants.
TEST(od_itools, MemberDeclarationsMeanWhatEachScriptKnows)
{
    const QString Heading = QStringLiteral("function Größe(Mode: TMode; Limit: Integer = MaxLimit): TMode");
    struct Case
    {
        bool Extended;
        bool ModeIsEnum;
        int MaxLimit;
        TodVarType ModeTyp;
    };
    // The heading is the same in each round while the meaning of TMode and the value of MaxLimit
    // change. A type or default carried over from an earlier script would therefore show up as a
    // wrong kind or number. Both charset settings are tried with TMode as an enum and as an
    // unknown name.
    const Case Cases[] = {
        {false, false, 5, fvtClass},
        {true, true, 7, fvtEnum},
        {false, true, 9, fvtEnum},
        {true, false, 11, fvtClass},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.MaxLimit);
        TodScript Script;
        Script.SetExtendedCharset(C.Extended);
        Script.AddRTTI();
        // Without this enum TMode is an unknown name, so the result and the first parameter take
        // the kind fvtClass.
        if (C.ModeIsEnum)
            Script.AddEnum(QStringLiteral("TMode"), QStringLiteral("mdOne, mdTwo"));
        Script.AddConst(QStringLiteral("MaxLimit"), QStringLiteral("Integer"), Variant(C.MaxLimit));
        Script.AddMethod(Heading, TodCallMethodNewEvent());
        // The search uses the full upper case, in which ß becomes SS, so the key has six letters
        // where Größe has five. It must be found under either charset setting, and Name must still
        // return the spelling of the heading.
        auto *Method = dynamic_cast<TodMethodHelper *>(Script.FindLocal(QStringLiteral("GRÖSSE")));
        ASSERT_NE(Method, nullptr);
        EXPECT_EQ(Method->Name(), QStringLiteral("Größe"));
        EXPECT_EQ(Method->Syntax(), Heading);
        EXPECT_EQ(Method->Typ(), C.ModeTyp);
        ASSERT_EQ(Method->ParamCount(), 2);
        EXPECT_EQ(Method->Params(0)->Typ(), C.ModeTyp);
        EXPECT_TRUE(Method->Params(1)->IsOptional());
        EXPECT_TRUE(Method->Params(1)->DefValue().Identical(Variant(C.MaxLimit)));
    }
}

TEST(od_itools, LiteralsPositionsAndLanguages)
{
    EXPECT_TRUE(ParseLiteralValue(QString()).IsNull());
    EXPECT_TRUE(ParseLiteralValue(QStringLiteral("'abc'")).Identical(Variant(QStringLiteral("abc"))));
    // 2147483647 is the largest 32-bit integer. One more no longer fits, so the literal becomes an
    // Int64 instead of wrapping round.
    EXPECT_EQ(ParseLiteralValue(QStringLiteral("2147483647")).Kind(), varInteger);
    EXPECT_EQ(ParseLiteralValue(QStringLiteral("2147483648")).Kind(), varInt64);
    EXPECT_EQ(ParseLiteralValue(QStringLiteral("$FF")).AsInteger(), 255);
    EXPECT_DOUBLE_EQ(ParseLiteralValue(QStringLiteral("1.5")).AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(ParseLiteralValue(QStringLiteral("2e3")).AsDouble(), 2000.0);
    // Text without quotes is not taken as a string. It has to be a number, or the conversion
    // throws.
    EXPECT_THROW(ParseLiteralValue(QStringLiteral("abc")), EConvertError);

    // Positions are written line:column, but a point is (x, y), so the two numbers change places:
    // 12:7 becomes (7, 12). An empty position gives (0, 0).
    EXPECT_EQ(ScriptPosToPoint(QStringLiteral("12:7")), QPoint(7, 12));
    EXPECT_EQ(ScriptPosToPoint(QString()), QPoint(0, 0));
    EXPECT_THROW(ScriptPosToPoint(QStringLiteral("x:1")), EConvertError);

    RegisterScriptLanguage(QStringLiteral("TestLang"), QStringLiteral("<one/>"));
    RegisterScriptLanguage(QStringLiteral("@Hidden"), QStringLiteral("<h/>"));
    // Names are compared without case, so this replaces the grammar of TestLang and does not add a
    // second language.
    RegisterScriptLanguage(QStringLiteral("testlang"), QStringLiteral("<two/>"));
    EXPECT_EQ(ScriptLanguageGrammar(QStringLiteral("TESTLANG")), QStringLiteral("<two/>"));
    // The leading @ keeps a language out of the list only. Its grammar can still be fetched by
    // name.
    EXPECT_EQ(ScriptLanguageGrammar(QStringLiteral("@hidden")), QStringLiteral("<h/>"));
    QStringList List;
    ScriptLanguageList(List);
    EXPECT_TRUE(List.contains(QStringLiteral("TestLang")));
    EXPECT_FALSE(List.contains(QStringLiteral("@Hidden")));
    EXPECT_THROW(ScriptLanguageGrammar(QStringLiteral("Missing")), Exception);
}

TEST_F(ScriptFixture, RttiListing)
{
    Script.AddEnum(QStringLiteral("TAlign"), QStringLiteral("alNone, alTop"));
    Script.AddConst(QStringLiteral("Limit"), QStringLiteral("Integer"), Variant(5));
    Script.AddVariable(QStringLiteral("Counter"), QStringLiteral("Integer"), Variant(0));
    Script.AddMethod(QStringLiteral("function Twice(x: Integer): Integer"), TodCallMethodEvent(), QStringLiteral("ctMath"), QStringLiteral("doubles"));
    TodXMLItem Root;
    ScriptRttiToXml(&Script, &Root, false);
    // The branches are found by index below: 0 holds functions, 2 enum types, 3 variables and 4
    // constants. A change in their order breaks these checks.
    ASSERT_EQ(Root.Count(), 5);
    EXPECT_EQ(Root.Items(0)->Name(), QStringLiteral("Functions"));
    // Methods are grouped by category, so Twice sits one level deeper, under ctMath.
    TodXMLItem *Math = Root.Items(0)->Items(Root.Items(0)->Find(QStringLiteral("ctMath")));
    EXPECT_EQ(Math->Prop(QStringLiteral("text")), QStringLiteral("ctMath"));
    EXPECT_EQ(Math->Items(0)->Prop(QStringLiteral("text")), QStringLiteral("function Twice(x: Integer): Integer"));
    EXPECT_EQ(Math->Items(0)->Prop(QStringLiteral("description")), QStringLiteral("doubles"));
    ASSERT_EQ(Root.Items(2)->Count(), 1);
    EXPECT_EQ(Root.Items(2)->Items(0)->Name(), QStringLiteral("item"));
    // The text is rebuilt from the parsed names, so the blank after the comma in "alNone, alTop"
    // is gone.
    EXPECT_EQ(Root.Items(2)->Items(0)->Prop(QStringLiteral("text")), QStringLiteral("TAlign: (alNone,alTop)"));
    EXPECT_EQ(Root.Items(3)->Items(0)->Prop(QStringLiteral("text")), QStringLiteral("Counter: Integer"));
    EXPECT_EQ(Root.Items(4)->Items(0)->Prop(QStringLiteral("text")), QStringLiteral("Limit: Integer = 5"));
    TodXMLItem OnlyFunctions;
    ScriptRttiToXml(&Script, &OnlyFunctions, true);
    // With the last argument true the variable branch is still present but empty, although Counter
    // is registered. Index 3 therefore stays valid in both modes.
    EXPECT_EQ(OnlyFunctions.Items(3)->Count(), 0);
    EXPECT_GE(OnlyFunctions.Items(0)->Count(), 1);
}
