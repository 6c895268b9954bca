// What compiled programs do where the languages' own rules differ from Free Pascal's (chained
// comparisons, the loop variable after a loop, locals that keep their values, var parameters in
// recursion), and the parts of building that need host objects: with statements over objects
// and Variants, members bound when the script runs, owned components, constructors, the
// data-reference call, macro arguments, units and the IL round trip.
#include "ILParserObjects.h"

#include "od_iconst.h"

namespace ilrun {

struct RunCase
{
    const char *Language;
    const char *Text;
    std::vector<const char *> Output;
};

void CheckRuns(const RunCase *Begin, const RunCase *End)
{
    for (const RunCase *Case = Begin; Case != End; ++Case) {
        RunScript Host;
        QStringList Expected;
        for (const char *Line : Case->Output)
            Expected << QString::fromUtf8(Line);
        EXPECT_EQ(Host.Run(QString::fromLatin1(Case->Language), QString::fromUtf8(Case->Text)), Expected) << Case->Language << ": " << Case->Text;
    }
}

} // namespace ilrun

// Rules of the languages that Free Pascal does not share.
TEST(od_iilparser_run, RulesOfTheLanguages)
{
    const ilrun::RunCase Cases[] = {
        // Comparisons bind loosest and chain from the left: (3 > 2) = (1 < 2).
        {"RuvereRuvizu", "begin WriteLn(3 > 2 = (1 < 2)); WriteLn(1 < 2 = (2 < 1)); end.", {"True", "False"}},
        {"VirizIvizev", "x = 5\nWriteLn(x > 3 = True)\n", {"True"}},
        // After a complete for loop the variable holds the last value run; an empty range
        // leaves it unchanged; a counted Basic loop does not step past its end either.
        {"RuvereRuvizu", "var i: Integer; begin for i := 1 to 3 do ; WriteLn(i); for i := 3 downto 1 do ; WriteLn(i);"
                         " i := 7; for i := 1 to 0 do WriteLn('no'); WriteLn(i); end.",
         {"3", "1", "7"}},
        {"VirizIvizev", "For i = 1 To 3\nNext\nWriteLn(i)\nFor i = 10 To 1 Step -4\nNext\nWriteLn(i)\n", {"3", "2"}},
        {"JScript", "for (i = 0; i < 3; i++) {}\nWriteLn(i);", {"3"}},
        // The bounds are computed once: changing them in the body changes nothing.
        {"RuvereRuvizu", "var i, n: Integer; begin n := 3; for i := 1 to n do n := 10; WriteLn(n); WriteLn(i); end.", {"10", "3"}},
        // Locals keep their values between calls; an initial value is an assignment each call.
        {"RuvereRuvizu", "procedure P; var n: Integer; begin n := n + 1; WriteLn(n); end; begin P; P; P; end.", {"1", "2", "3"}},
        {"Z++Uravev", "void P() { int n; int m = 0; n++; m++; WriteLn(n * 10 + m); }\n{ P(); P(); }", {"11", "21"}},
        // A var argument naming a parameter of the same recursive procedure gets back the value
        // saved before the inner call: the restore runs after the write-back.
        {"RuvereRuvizu", "var n: Integer; procedure Acc(var total: Integer; k: Integer); begin if k = 0 then exit;"
                         " total := total + k; Acc(total, k - 1); end; begin n := 0; Acc(n, 4); WriteLn(n); end.",
         {"4"}},
        // break and continue outside loops, exit in the main program.
        {"JScript", "WriteLn(1); if (1 == 1) { return; } WriteLn(2);", {"1"}},
        // An If with an empty then-part runs its Else.
        {"VirizIvizev", "x = 0\nIf x > 1 Then\nElse\n  WriteLn(\"else\")\nEnd If\n", {"else"}},
        // Undeclared names in a routine of a language without declarations belong to the script.
        {"JScript", "function f() { y = 5; } f(); WriteLn(y);", {"5"}},
        {"VirizIvizev", "Sub S\n  z = 7\nEnd Sub\nS\nWriteLn(z)\n", {"7"}},
        // Optional parameters get their defaults.
        {"Z++Uravev", "int f(int a, int b = 10) { return a + b; }\n{ WriteLn(f(1)); WriteLn(f(1, 2)); }", {"11", "3"}},
        {"RuvereRuvizu", "function f(a: Integer; b: String = 'x'): String; begin Result := b + IntToStr(a); end;"
                         " begin WriteLn(f(1)); WriteLn(f(2, 'y')); end.",
         {"x1", "y2"}},
        // A procedure called before its text; a procedure nested in a routine.
        {"RuvereRuvizu", "procedure A; begin B; end; procedure B; begin WriteLn('b'); end; begin A; end.", {"b"}},
        // Address-of gives the routine's name; data references call Get with their text.
        {"RuvereRuvizu", "procedure Handler; begin end; begin WriteLn(@Handler); end.", {"Handler"}},
        {"JScript", "WriteLn(<Orders.\"Sum[1]\">);", {"data of Orders.\"Sum[1]\""}},
        {"VirizIvizev", "WriteLn(<a> & \"/\" & <b>)\n", {"data of a/data of b"}},
        // A macro function receives the text of its argument.
        {"RuvereRuvizu", "begin WriteLn(Source(1 +  2)); end.", {"1 +  2"}},
        {"Z++Uravev", "{ WriteLn(Source(3 * (4 - 1))); }", {"3 * (4 - 1)"}},
        // A local may share a global's name.
        {"RuvereRuvizu", "var x: Integer; procedure P; var x: String; begin x := 'local'; WriteLn(x); end;"
                         " begin x := 1; P; WriteLn(x); end.",
         {"local", "1"}},
        // A bound in square brackets is a size: int a[10] has the indexes 0 to 9.
        {"Z++Uravev", "int a[10];\n{ a[0] = 5; a[9] = a[0] + 1; WriteLn(a[9]); a[10] = 1; }", {"6", "exception: Range check error"}},
        // Elements of a Variant holding an array when the script is compiled.
        {"JScript", "WriteLn(Numbers[1] + Numbers[2]);", {"50"}},
    };
    ilrun::CheckRuns(std::begin(Cases), std::end(Cases));
}

// with statements: members of an object hide outer names; on a Variant they are bound when the
// script runs; objects are made with new and released with delete; owned components are reached
// by name.
TEST(od_iilparser_run, ObjectsAndWithStatements)
{
    const ilrun::RunCase Cases[] = {
        {"RuvereRuvizu", "var Value: Integer; begin Value := -1; with Counter do begin Add(5); WriteLn(Value); end;"
                         " WriteLn(Value); end.",
         {"5", "-1"}},
        {"RuvereRuvizu", "begin with Counter, Counter.Child do begin Add(1); WriteLn(Value); end; WriteLn(Counter.Value); end.",
         {"41", "0"}},
        {"VirizIvizev", "Set c = Counter\nWith c\n  Add(3)\n  WriteLn(Value)\nEnd With\n", {"3"}},
        {"JScript", "var c; c = Counter; with (c) { Add(2); Add(2); WriteLn(Value); }", {"4"}},
        {"JScript", "var c = new TCounter(); c.Add(6); WriteLn(c.Value); delete c;", {"6"}},
        {"Z++Uravev", "{ TCounter c = new TCounter(); c.Add(9); WriteLn(c.Value); delete c; }", {"9"}},
        {"RuvereRuvizu", "begin WriteLn(Counter.Child.Value); end.", {"40"}},
        {"VirizIvizev", "x = Counter\nWriteLn(x.Child.Value + x.Value)\n", {"40"}},
    };
    ilrun::CheckRuns(std::begin(Cases), std::end(Cases));

    // Nested with statements get distinct hidden variables.
    ilrun::RunScript Host;
    EXPECT_EQ(Host.Compile(QStringLiteral("RuvereRuvizu"), QStringLiteral("begin with Counter do with Counter.Child do Add(1); end.")), QString());
    EXPECT_NE(Host.Script.FindLocal(QStringLiteral("_WithList_0")), nullptr);
    EXPECT_NE(Host.Script.FindLocal(QStringLiteral("_WithList_1")), nullptr);
    Host.Script.Execute();
    EXPECT_EQ(Host.Child.Count, 41);
    // delete calls the object's Free.
    EXPECT_EQ(Host.Run(QStringLiteral("JScript"), QStringLiteral("var c = new TCounter(); delete c;")), QStringList());
    EXPECT_EQ(Host.Freed, 1);
}

// x := x op y becomes a compound assignment; the other forms stay plain assignments.
TEST(od_iilparser_run, AssignmentsAreShortened)
{
    struct Case
    {
        const char *Language;
        const char *Text;
        bool Plus;
    };
    const Case Cases[] = {
        {"RuvereRuvizu", "var x: Integer; begin x := x + 1; end.", true},
        {"RuvereRuvizu", "var x: Integer; begin x := 2 + x; end.", true},
        {"RuvereRuvizu", "var s: String; begin s := 'a' + s; end.", false},
        {"Z++Uravev", "int x; { x += 2; }", true},
        {"JScript", "var x = 0; x = 5;", false},
    };
    for (const Case &C : Cases) {
        iltest::HostScript Host;
        ASSERT_EQ(Host.Compile(QString::fromLatin1(C.Language), QString::fromLatin1(C.Text)), QString()) << C.Text;
        TodStatement *Root = Host.Script.Statement();
        ASSERT_GT(Root->Count(), 0);
        TodStatement *Last = Root->Items(Root->Count() - 1);
        EXPECT_EQ(dynamic_cast<TodAssignPlusStmt *>(Last) != nullptr, C.Plus) << C.Text;
    }
}

// The IL written by GetILCode builds the same program through SetILCode; units may come as IL;
// statements mark their lines as executable; Evaluate compiles in the script's language.
TEST(od_iilparser_run, IntermediateCodeAndEvaluate)
{
    const QString Text = QStringLiteral("var i: Integer;\nbegin\n  // a comment\n  for i := 1 to 2 do\n    WriteLn(i * 2);\nend.");
    iltest::HostScript First;
    First.Script.Lines() = iltest::SourceLines(Text);
    QBuffer IL;
    IL.open(QIODevice::WriteOnly);
    ASSERT_TRUE(First.Script.GetILCode(IL));
    iltest::HostScript Second;
    Second.Script.Lines() = iltest::SourceLines(Text);
    QBuffer In(&IL.buffer());
    In.open(QIODevice::ReadOnly);
    ASSERT_TRUE(Second.Script.SetILCode(In)) << Second.Script.ErrorMsg().toStdString();
    Second.Script.Execute();
    EXPECT_EQ(Second.Output, QStringList({QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_TRUE(Second.Script.IsExecutableLine(4));
    EXPECT_TRUE(Second.Script.IsExecutableLine(5));
    EXPECT_FALSE(Second.Script.IsExecutableLine(3));
    EXPECT_FALSE(Second.Script.IsExecutableLine(2));

    // A unit supplied as IL instead of text.
    iltest::HostScript Units;
    Units.Script.SetOnGetUnit([](TodScript *, const QString &, QString &Text) { Text = QStringLiteral("var never: Integer; begin end."); });
    Units.Script.SetOnGetILUnit([&](TodScript *, const QString &, QString &Text) { Text = QString::fromUtf8(IL.buffer()); });
    EXPECT_EQ(Units.Run(QStringLiteral("RuvereRuvizu"), QStringLiteral("uses 'u.pas'; begin WriteLn(i); end.")),
              QStringList({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("2")}));
    EXPECT_EQ(Units.Script.FindLocal(QStringLiteral("never")), nullptr);

    for (const iltest::LanguageInfo &Language : iltest::Languages) {
        iltest::HostScript Host;
        Host.Script.SetSyntaxType(QString::fromLatin1(Language.Name));
        EXPECT_EQ(Host.Script.Evaluate(QStringLiteral("2 * 3")).AsInteger(), 6) << Language.Name;
        EXPECT_FALSE(Host.Script.EvaluteRiseError());
        Host.Script.Evaluate(QStringLiteral("2 *"));
        EXPECT_TRUE(Host.Script.EvaluteRiseError()) << Language.Name;
    }
}

// Expressions of a unit take their source text from the unit, not from the main text.
TEST(od_iilparser_run, MacroArgumentsOfUnitsComeFromTheUnitText)
{
    ilrun::RunScript Host;
    Host.Script.SetOnGetUnit([](TodScript *, const QString &, QString &Text) { Text = QStringLiteral("begin WriteLn(Source(4 -  1)); end."); });
    EXPECT_EQ(Host.Run(QStringLiteral("RuvereRuvizu"), QStringLiteral("uses 'u'; begin WriteLn(Source(9)); end.")),
              QStringList({QStringLiteral("4 -  1"), QStringLiteral("9")}));
}

// String literals keep every "&" form, whether the program is built directly or through the IL
// written by GetILCode and read back by SetILCode.
TEST(od_iilparser_run, LiteralsKeepTheirAmpersands)
{
    const ilrun::RunCase Cases[] = {
        {"RuvereRuvizu", "begin WriteLn('&#65;' + '&quot;'); WriteLn('&#T;&amp;&'); end.", {"&#65;&quot;", "&#T;&amp;&"}},
        {"Z++Uravev", "{ WriteLn(\"&#65;\" + \"&quot;\"); WriteLn(\"&#T;&amp;&\"); }", {"&#65;&quot;", "&#T;&amp;&"}},
        {"VirizIvizev", "WriteLn(\"&#65;\" + \"&quot;\")\nWriteLn(\"&#T;&amp;&\")\n", {"&#65;&quot;", "&#T;&amp;&"}},
        {"JScript", "WriteLn(\"&#65;\" + \"&quot;\"); WriteLn(\"&#T;&amp;&\");", {"&#65;&quot;", "&#T;&amp;&"}},
    };
    ilrun::CheckRuns(std::begin(Cases), std::end(Cases));
    for (const ilrun::RunCase &Case : Cases) {
        iltest::HostScript First;
        First.Script.SetSyntaxType(QString::fromLatin1(Case.Language));
        First.Script.Lines() = iltest::SourceLines(QString::fromUtf8(Case.Text));
        QBuffer IL;
        IL.open(QIODevice::WriteOnly);
        ASSERT_TRUE(First.Script.GetILCode(IL)) << Case.Language;
        iltest::HostScript Second;
        QBuffer In(&IL.buffer());
        In.open(QIODevice::ReadOnly);
        ASSERT_TRUE(Second.Script.SetILCode(In)) << Case.Language << ": " << Second.Script.ErrorMsg().toStdString();
        Second.Script.Execute();
        EXPECT_EQ(Second.Output, QStringList({QStringLiteral("&#65;&quot;"), QStringLiteral("&#T;&amp;&")})) << Case.Language;
    }
}

// A recursion that never ends raises "Stack overflow" instead of exhausting the stack; scripts
// catch it like any other exception, and calls work normally afterwards.
TEST(od_iilparser_run, EndlessRecursionRaisesStackOverflow)
{
    const ilrun::RunCase Cases[] = {
        {"RuvereRuvizu", "procedure P; begin P; end; begin P; WriteLn('not reached'); end.", {"exception: Stack overflow"}},
        {"RuvereRuvizu",
         "function Sum(n: Integer): Integer; begin if n = 0 then Result := 0 else Result := n + Sum(n - 1); end;\n"
         "function Down(n: Integer): Integer; begin Result := Down(n + 1); end;\n"
         "begin try WriteLn(Down(0)); except WriteLn(ExceptionClassName); WriteLn(ExceptionMessage); end; WriteLn(Sum(100)); end.",
         {"EStackOverflow", "Stack overflow", "5050"}},
        {"JScript", "function a(n) { return b(n + 1); }\nfunction b(n) { return a(n + 1); }\na(0);", {"exception: Stack overflow"}},
        {"VirizIvizev", "Sub P(n)\n  P(n + 1)\nEnd Sub\nTry\n  P(0)\nCatch\n  WriteLn(ExceptionMessage)\nEnd Try\n", {"Stack overflow"}},
        {"Z++Uravev", "void p() { p(); }\n{ try { p(); } except { WriteLn(ExceptionMessage); } }", {"Stack overflow"}},
    };
    ilrun::CheckRuns(std::begin(Cases), std::end(Cases));
}

// Operands and results around calls, in every language: a parameter on the left of an
// operator keeps the value it had before a call on the right changed it through a var
// parameter; a constant on the left meets a deep recursion on the right; a function result and
// the locals saved around a re-entering call come back into the caller's expression.
TEST(od_iilparser_run, OperandsAroundCallsKeepTheirValues)
{
    const ilrun::RunCase Cases[] = {
        {"RuvereRuvizu", "function Bump(var v: Integer): Integer; begin v := v + 10; Result := 1; end;"
                         " function G(n: Integer): Integer; begin Result := n + Bump(n); Result := Result * 100 + n; end;"
                         " function H(n: Integer): Integer; begin Result := Bump(n) + n; Result := Result * 100 + n; end;"
                         " begin WriteLn(G(5)); WriteLn(H(5)); end.",
         {"615", "1615"}},
        {"VirizIvizev", "Function Bump(ByRef v)\n  v = v + 10\n  Return 1\nEnd Function\n"
                        "Function G(n)\n  Dim r\n  r = n + Bump(n)\n  Return r * 100 + n\nEnd Function\nWriteLn(G(5))\n",
         {"615"}},
        {"JScript", "function bump(&v) { v = v + 10; return 1; }\nfunction g(n) { var r = n + bump(n); return r * 100 + n; }\nWriteLn(g(5));",
         {"615"}},
        {"Z++Uravev", "int bump(int &v) { v = v + 10; return 1; }\nint g(int n) { int r = n + bump(n); return r * 100 + n; }\n{ WriteLn(g(5)); }",
         {"615"}},
        // A constant on the left, the routine itself on the right, a thousand levels deep.
        {"RuvereRuvizu", "function D(n: Integer): Integer; begin if n = 0 then Result := 0 else Result := 1 + D(n - 1); end;"
                         " begin WriteLn(D(1000)); WriteLn(10 - D(3)); end.",
         {"1000", "7"}},
        // Result and locals assigned before the inner call are the caller's again after it.
        {"RuvereRuvizu", "function R(n: Integer): Integer; var k, j: Integer; begin Result := n; k := n * 10; j := 0;"
                         " if n > 0 then begin j := R(n - 1); Result := Result * 10 + j; end; Result := Result + k - n * 10; end;"
                         " begin WriteLn(R(3)); end.",
         {"60"}},
        {"VirizIvizev", "Function R(n)\n  Dim k, j\n  k = n * 10\n  j = 0\n  If n > 0 Then j = R(n - 1)\n  Return k + j\nEnd Function\nWriteLn(R(3))\n",
         {"60"}},
        {"JScript", "function r(n) { var k = n * 10; var j = 0; if (n > 0) j = r(n - 1); return k + j; }\nWriteLn(r(3));", {"60"}},
        {"Z++Uravev", "int r(int n) { int k = n * 10; int j = 0; if (n > 0) j = r(n - 1); return k + j; }\n{ WriteLn(r(3)); }", {"60"}},
        // An Integer variable converts what is not an Integer; an Integer is stored as it is.
        {"RuvereRuvizu", "var i: Integer; v: Variant; begin v := 2.5; i := v; WriteLn(i); v := '7'; i := v; WriteLn(i + 1);"
                         " i := 3; WriteLn(i * i); end.",
         {"2", "8", "9"}},
    };
    ilrun::CheckRuns(std::begin(Cases), std::end(Cases));
}

// Every caller gets its own state back from a call: locals of any kind after a recursive call,
// also one that raised; var parameters through two levels; arguments that call the same
// routine before the outer call's parameters are written.
TEST(od_iilparser_run, CallsGiveEachCallerItsState)
{
    const ilrun::RunCase Cases[] = {
        // A text local and a text result (kept as text, not as a Variant) after the inner call.
        {"RuvereRuvizu", "function Path(n: Integer): String; var s: String; begin if n = 0 then s := 'a' else if n = 1 then s := 'b'"
                         " else s := 'c'; if n > 0 then Result := Path(n - 1) + s else Result := s; end; begin WriteLn(Path(2)); end.",
         {"abc"}},
        // The inner call raises; the caller that catches it sees its own local, and the next
        // call starts clean.
        {"RuvereRuvizu", "function Down(n: Integer): Integer; var k: Integer; begin k := n * 10; if n = 0 then Result := k div n"
                         " else try Result := Down(n - 1); except Result := k; end; end; begin WriteLn(Down(2)); WriteLn(Down(3)); end.",
         {"10", "10"}},
        {"JScript", "function down(n) { var k = n * 10; if (n == 0) RaiseException(\"x\"); try { return down(n - 1); } except { return k; } }\n"
                    "WriteLn(down(2));",
         {"10"}},
        // A var parameter handed on: both writes reach the caller's variable.
        {"RuvereRuvizu", "var n: Integer; procedure Inner(var v: Integer); begin v := v * 2; end;"
                         " procedure Outer(var v: Integer); begin Inner(v); v := v + 1; Inner(v); end; begin n := 3; Outer(n); WriteLn(n); end.",
         {"14"}},
        // The second argument calls the routine itself: the first argument, read before, keeps
        // its value, and the parameters are the caller's again when the inner call returns.
        {"RuvereRuvizu", "function Add(a, b: Integer): Integer; begin if a = 0 then Result := b else Result := Add(a - 1, Add(0, b + 1)); end;"
                         " begin WriteLn(Add(3, 4)); end.",
         {"7"}},
        {"Z++Uravev", "int add(int a, int b, int c) { if (a == 0) return b * 100 + c; return add(a - 1, add(0, b, c + 1) % 100, add(0, 0, a)); }\n"
                      "{ WriteLn(add(2, 5, 0)); }",
         {"301"}},
    };
    ilrun::CheckRuns(std::begin(Cases), std::end(Cases));

    // Items added to a running procedure's table while it is re-entered: the callers' locals
    // are still given back.
    ilrun::RunScript Host;
    int Added = 0;
    Host.Script.SetAddedBy(odBindingItems);
    Host.Script.AddMethod(QStringLiteral("procedure Grow"),
                          TodCallMethodNewEvent([&](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) {
                              Host.Script.ProgRunning()->AddVariable(QStringLiteral("Extra%1").arg(++Added), QStringLiteral("Integer"), Variant(0));
                              return Variant::Null();
                          }));
    Host.Script.SetAddedBy(0);
    EXPECT_EQ(Host.Run(QStringLiteral("RuvereRuvizu"),
                       QStringLiteral("procedure R(n: Integer); var local: Integer; begin local := n; Grow; if n > 0 then R(n - 1);"
                                      " Grow; WriteLn(local); end; begin R(2); end.")),
              QStringList({"0", "1", "2"}));
    EXPECT_EQ(Added, 6);
}
