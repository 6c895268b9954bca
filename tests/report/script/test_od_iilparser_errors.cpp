// Compile errors of the four languages: the message and position ("line:column") of syntax
// errors, taken from each grammar's error table, and of errors found while the program is built
// (names, types, arguments), with the engine's message texts.
#include "ILParserTestUtil.h"

#include "od_iconst.h"

namespace ilerrors {

// One row is one program that must fail to compile, with the place and text of its error. Rows are
// filled by position, so the order of the fields is part of every table entry: a field added or
// moved means changing all rows. The strings are pointers to literals, which live as long as the
// program, so nothing here owns memory.
struct ErrorCase
{
    // Handed to Compile as the language name. A misspelt name does not skip the row: the
    // compilation then fails with the SLangNotFound message at 1:1, which does not match the row.
    const char *Language;
    // Read as UTF-8. Each \n in it starts a new line for Pos, and an escaped quote counts as one
    // column, because the compiler sees the character and not the backslash.
    const char *Text;
    // Line and column both count from 1. In "begin x := ; end." the semicolon is the 12th
    // character, hence 1:12. An error at the end of the text is placed at column 1 of the line
    // after the last one, so the one-line "begin x := 1 end" gives 2:1.
    const char *Pos;
    // The engine's message, followed by Detail; nil: Detail is the whole message (a grammar's).
    QString TodMessageTexts::*Key;
    // Joined to the engine's message with nothing put between them, so any separator has to be
    // written here: the type errors start with ": ", and an empty string means the message stands
    // alone.
    const char *Detail;
};

// Syntax errors: the first error recorded wins, at the unexpected token.
const ErrorCase SyntaxErrors[] = {
    {"RuvereRuvizu", "begin x := ; end.", "1:12", nullptr, "Expression expected"},
    {"RuvereRuvizu", "begin x := 1 end", "2:1", nullptr, "'.' expected"},
    {"RuvereRuvizu", "var x integer; begin end.", "1:7", nullptr, "':' expected"},
    {"RuvereRuvizu", "begin if x y := 1; end.", "1:12", nullptr, "'THEN' expected"},
    {"RuvereRuvizu", "begin while x y; end.", "1:15", nullptr, "'DO' expected"},
    {"RuvereRuvizu", "begin repeat x := 1; end.", "1:22", nullptr, "'UNTIL' expected"},
    {"RuvereRuvizu", "begin case x 1: ; end; end.", "1:14", nullptr, "'OF' expected"},
    // A case list may end with a failed label (its loop clears the error), so END is expected there.
    {"RuvereRuvizu", "begin case x of 1: y; 2 z; end; end.", "1:23", nullptr, "'END' expected"},
    {"RuvereRuvizu", "begin try x := 1; end; end.", "1:19", nullptr, "'FINALLY' or 'EXCEPT' expected"},
    {"RuvereRuvizu", "begin for i := 1 too 9 do; end.", "1:18", nullptr, "'TO' or 'DOWNTO' expected"},
    {"RuvereRuvizu", "begin for i = 1 to 9 do; end.", "1:13", nullptr, "':' expected"},
    {"RuvereRuvizu", "begin for 1 := 1 to 2 do; end.", "1:11", nullptr, "Identifier expected"},
    {"RuvereRuvizu", "begin x := (1 + 2; end.", "1:18", nullptr, "')' expected"},
    {"RuvereRuvizu", "begin x := a[1; end.", "1:15", nullptr, "']' expected"},
    {"RuvereRuvizu", "begin x := <a.b; end.", "2:1", nullptr, "'>' expected"},
    {"RuvereRuvizu", "procedure P; begin end begin end.", "1:24", nullptr, "';' expected"},
    {"RuvereRuvizu", "x := 1; end.", "1:1", nullptr, "'BEGIN' expected"},
    {"RuvereRuvizu", "const a 1; begin end.", "1:9", nullptr, "'=' expected"},
    {"RuvereRuvizu", "begin x := 1\n  y := 2; end.", "2:3", nullptr, "';' expected"},
    {"RuvereRuvizu", "begin x := 1; with do y; end.", "1:20", nullptr, "Expression expected"},
    {"RuvereRuvizu", "program; begin end.", "1:8", nullptr, "Identifier expected"},

    {"Z++Uravev", "{ x = ; }", "1:7", nullptr, "Expression expected"},
    {"Z++Uravev", "{ x = 1 }", "1:9", nullptr, "';' expected"},
    {"Z++Uravev", "{ x = 1;", "2:1", nullptr, "'}' expected"},
    {"Z++Uravev", "x = 1;", "1:1", nullptr, "'{' expected"},
    {"Z++Uravev", "{ if x) y(); }", "1:6", nullptr, "'(' expected"},
    {"Z++Uravev", "{ if (x y(); }", "1:9", nullptr, "')' expected"},
    {"Z++Uravev", "{ do x++; (x); }", "1:11", nullptr, "'WHILE' expected"},
    {"Z++Uravev", "{ switch (x) case 1: ; }", "1:14", nullptr, "'{' expected"},
    {"Z++Uravev", "{ switch (x) { case 1 y(); } }", "1:23", nullptr, "':' expected"},
    {"Z++Uravev", "{ try { } }", "1:11", nullptr, "'FINALLY' or 'EXCEPT' expected"},
    {"Z++Uravev", "#defin X 1\n{ }", "1:2", nullptr, "'DEFINE' expected"},
    {"Z++Uravev", "{ a[1 = 2; }", "1:7", nullptr, "']' expected"},
    {"Z++Uravev", "int f(int &) { }\n{ }", "1:12", nullptr, "Identifier expected"},

    {"VirizIvizev", "x = \n", "1:5", nullptr, "Expression expected"},
    {"VirizIvizev", "x = 1 y\n", "1:7", nullptr, "End of line expected"},
    {"VirizIvizev", "If x\ny = 1\nEnd If\n", "1:5", nullptr, "'THEN' expected"},
    {"VirizIvizev", "If x Then\ny = 1\nEnd\n", "3:4", nullptr, "'IF' expected"},
    {"VirizIvizev", "If x Then\ny = 1\n", "3:1", nullptr, "'END' expected"},
    {"VirizIvizev", "For i = 1 10\nNext\n", "1:11", nullptr, "'TO' expected"},
    {"VirizIvizev", "For i = 1 To 10\n", "2:1", nullptr, "'NEXT' expected"},
    {"VirizIvizev", "For 1 = 1 To 2\nNext\n", "1:5", nullptr, "Identifier expected"},
    {"VirizIvizev", "For i 1 To 2\nNext\n", "1:7", nullptr, "'=' expected"},
    {"VirizIvizev", "While x\n", "2:1", nullptr, "'WEND' expected"},
    {"VirizIvizev", "Do\nLoop\n", "2:5", nullptr, "'WHILE' expected"},
    {"VirizIvizev", "Select x\n", "1:8", nullptr, "'CASE' expected"},
    {"VirizIvizev", "Select Case x\nCase 1: y = 1\nEnd\n", "3:4", nullptr, "'SELECT' expected"},
    // A Select without a Case label fails with nothing recorded: the line is reported.
    {"VirizIvizev", "Select Case x\nCase Else: y = 1\n", "1:1", nullptr, "End of line expected"},
    {"VirizIvizev", "Select Case x\nCase 1: y = 2\nCase Else y = 1\n", "3:11", nullptr, "':' expected"},
    {"VirizIvizev", "Try\nx = 1\nEnd Try\n", "3:1", nullptr, "'FINALLY' or 'CATCH' expected"},
    {"VirizIvizev", "With a\nx = 1\nEnd\n", "3:4", nullptr, "'WITH' expected"},
    {"VirizIvizev", "Sub P\nEnd\n", "2:4", nullptr, "'SUB' expected"},
    {"VirizIvizev", "Function F\nEnd Sub\n", "2:5", nullptr, "'FUNCTION' expected"},
    {"VirizIvizev", "x = (1\n", "1:7", nullptr, "')' expected"},
    {"VirizIvizev", "x = a[1\n", "1:8", nullptr, "']' expected"},
    // A line no statement accepts is an error, not the end of the program.
    {"VirizIvizev", "x = 1\nEnd If\nWriteLn(x)\n", "2:1", nullptr, "End of line expected"},
    {"VirizIvizev", "For i = 1 To 2\nx = i\nNext\nNext\n", "4:1", nullptr, "End of line expected"},
    {"VirizIvizev", "  1 = x\n", "1:3", nullptr, "End of line expected"},

    {"JScript", "x = ;", "1:5", nullptr, "Expression expected"},
    // A dangling operator is reported just after it, not dropped (the program would compile as
    // "a + b"); inside brackets or before a keyword the grammar meets it first.
    {"RuvereRuvizu", "var x, a, b: Integer; begin x := a + b + ; end.", "1:41", nullptr, "Expression expected"},
    {"RuvereRuvizu", "var a, b: Integer; begin if a = b > then a := 1; end.", "1:36", nullptr, "Expression expected"},
    {"RuvereRuvizu", "var a: Integer; begin WriteLn(a * ); end.", "1:33", nullptr, "')' expected"},
    {"Z++Uravev", "int x, a, b; { x = a + b + ; }", "1:27", nullptr, "Expression expected"},
    {"VirizIvizev", "Dim x, a, b\nx = a + b +\n", "2:12", nullptr, "Expression expected"},
    {"VirizIvizev", "Dim a\nIf a And Then\nEnd If\n", "2:6", nullptr, "'THEN' expected"},
    {"JScript", "var x, a, b; x = a + b + ;", "1:25", nullptr, "Expression expected"},
    {"JScript", "var a; if (a >) a = 1;", "1:14", nullptr, "')' expected"},

    {"JScript", "if x) y();", "1:4", nullptr, "'(' expected"},
    {"JScript", "while (x y();", "1:10", nullptr, "')' expected"},
    {"JScript", "switch (x) case 1: y();", "1:12", nullptr, "'{' expected"},
    {"JScript", "switch (x) { case 1 y(); }", "1:21", nullptr, "':' expected"},
    {"JScript", "switch (x) { case 1: y(); ", "2:1", nullptr, "'}' expected"},
    {"JScript", "do x++; (x);", "1:9", nullptr, "'WHILE' expected"},
    {"JScript", "do x++; while (x)", "2:1", nullptr, "';' expected"},
    {"JScript", "try { }", "2:1", nullptr, "'FINALLY' or 'EXCEPT' expected"},
    {"JScript", "function (a) { }", "1:10", nullptr, "Expression expected"},
    {"JScript", "a[1 = 2;", "1:5", nullptr, "']' expected"},
    {"JScript", "x = <a", "2:1", nullptr, "'>' expected"},
    // A statement no rule accepts is an error, not the end of the program.
    {"JScript", "}", "1:1", nullptr, "Statement expected"},
    {"JScript", "x = 1;\n}\ny = 2;", "2:1", nullptr, "Statement expected"},
    {"JScript", "x = 1;\n  2;", "2:3", nullptr, "Statement expected"},
};

// Errors found while the program is built: at the element being built (for a name, just after
// it; for an operator, just after it; for a call, just after the routine's name).
const ErrorCase BuildErrors[] = {
    {"RuvereRuvizu", "begin x := 1; end.", "1:8", &TodMessageTexts::SIdUndeclared, "'x'"},
    {"RuvereRuvizu", "var x: Integer; x: String; begin end.", "1:18", &TodMessageTexts::SIdRedeclared, "'x'"},
    {"RuvereRuvizu", "procedure P; begin end; var p: Integer; begin end.", "1:30", &TodMessageTexts::SIdRedeclared, "'p'"},
    {"RuvereRuvizu", "var x: TFoo; begin end.", "1:12", &TodMessageTexts::SUnknownType, "'TFoo'"},
    {"RuvereRuvizu", "var x: Integer; begin x := 'a'; end.", "1:31", &TodMessageTexts::SIncompatibleTypes, ": 'Integer', 'String'"},
    {"RuvereRuvizu", "var x: Integer; begin x := 1.5; end.", "1:31", &TodMessageTexts::SIncompatibleTypes, ": 'Integer', 'Extended'"},
    {"RuvereRuvizu", "var s: String; begin s := 1 + 'a'; end.", "1:30", &TodMessageTexts::SIncompatibleTypes, ""},
    // Comparisons chain from the left: (1 < 2) < 3 compares a Boolean with a number.
    {"RuvereRuvizu", "begin WriteLn(1 < 2 < 3); end.", "1:22", &TodMessageTexts::SIncompatibleTypes, ""},
    {"JScript", "var a, b; if (a == 1 || b == 2) a = 0;", "1:29", &TodMessageTexts::SIncompatibleTypes, ""},
    {"RuvereRuvizu", "var a: array[1..2] of Integer; begin a := 1; end.", "1:44", &TodMessageTexts::SIncompatibleTypes, ": 'Array', 'Integer'"},
    {"RuvereRuvizu", "procedure P(a: Integer); begin end; begin P; end.", "1:44", &TodMessageTexts::SNotEnoughParams, ""},
    {"RuvereRuvizu", "procedure P(a: Integer); begin end; begin P(1, 2); end.", "1:44", &TodMessageTexts::STooManyParams, ""},
    {"RuvereRuvizu", "procedure P(a: Integer); begin end; begin P('x'); end.", "1:45", &TodMessageTexts::SIncompatibleTypes, ": 'Integer', 'String'"},
    {"RuvereRuvizu", "var s: String; begin s.x := 1; end.", "1:25", &TodMessageTexts::SStringError, ""},
    {"RuvereRuvizu", "var i: Integer; begin i[1] := 1; end.", "1:25", &TodMessageTexts::SArrayRequired, ""},
    {"RuvereRuvizu", "const c = 1; begin c := 2; end.", "1:26", &TodMessageTexts::SLeftCantAssigned, ""},
    {"RuvereRuvizu", "procedure P(a: Integer); begin for a := 1 to 2 do; end; begin end.", "1:37", &TodMessageTexts::SForError, ""},
    {"RuvereRuvizu", "var s: String; begin for s := 1 to 2 do; end.", "1:27", &TodMessageTexts::SForError, ""},
    {"RuvereRuvizu", "var x: Integer; begin with x do; end.", "1:29", &TodMessageTexts::SClassRequired, ""},
    {"RuvereRuvizu", "var x: String; begin x := @x.y; end.", "1:28", &TodMessageTexts::SVarRequired, ""},
    {"RuvereRuvizu", "var x: Integer; begin x := Length(); end.", "1:34", &TodMessageTexts::SNotEnoughParams, ""},
    {"RuvereRuvizu", "var a: array[0..99999999] of Integer; begin end.", "1:25", nullptr, "Range check error"},

    {"Z++Uravev", "{ y = 1; }", "1:4", &TodMessageTexts::SIdUndeclared, "'y'"},
    {"Z++Uravev", "{ int x; x = \"a\"; }", "1:17", &TodMessageTexts::SIncompatibleTypes, ": 'Integer', 'String'"},
    {"Z++Uravev", "int f(int a) { return a; }\n{ f(); }", "2:4", &TodMessageTexts::SNotEnoughParams, ""},
    {"Z++Uravev", "void p() { }\nint p;\n{ }", "2:6", &TodMessageTexts::SIdRedeclared, "'p'"},
    {"Z++Uravev", "int f(int a = 1, int b) { }\n{ f(1, 2, 3); }", "2:4", &TodMessageTexts::STooManyParams, ""},
    {"Z++Uravev", "bool b;\n{ b = 1; }", "2:8", &TodMessageTexts::SIncompatibleTypes, ": 'Boolean', 'Integer'"},
    {"Z++Uravev", "{ int x; x++; delete x; }", "1:23", &TodMessageTexts::SClassRequired, ""},

    {"VirizIvizev", "Dim x\nDim x\n", "2:6", &TodMessageTexts::SIdRedeclared, "'x'"},
    {"VirizIvizev", "Sub P(a)\nFor a = 1 To 2\nNext\nEnd Sub\n", "2:6", &TodMessageTexts::SForError, ""},
    {"VirizIvizev", "Dim x As TFoo\n", "1:14", &TodMessageTexts::SUnknownType, "'TFoo'"},
    {"VirizIvizev", "Sub P(a)\nEnd Sub\nP\n", "3:2", &TodMessageTexts::SNotEnoughParams, ""},
    // A routine inside another statement is not declared by the first pass: an orderly error.
    {"VirizIvizev", "If x Then\nSub Q\nEnd Sub\nEnd If\n", "2:6", &TodMessageTexts::SIdUndeclared, "'Q'"},

    {"JScript", "function f(a) { }\nf(1, 2);", "2:2", &TodMessageTexts::STooManyParams, ""},
    {"JScript", "var s = \"x\"; s = 1 + \"a\";", "1:21", &TodMessageTexts::SIncompatibleTypes, ""},
    {"JScript", "if (x) { function g() { } }", "1:20", &TodMessageTexts::SIdUndeclared, "'g'"},
};

// Builds the exact string that HostScript::Compile returns for a failed compilation, so that one
// comparison covers both place and message. The row with "begin x := 1 end", 2:1 and no Key
// becomes "error 2:1: '.' expected".
QString Expected(const ErrorCase &Case)
{
    // The null test has to come first, since applying a null member pointer is undefined. Case.Key
    // is read before .* applies it to the message object, and the + comes last. The engine's text
    // is looked up at each call, so a reworded message needs no change in the tables.
    const QString Message = Case.Key != nullptr ? odMessages().*Case.Key + QString::fromUtf8(Case.Detail) : QString::fromUtf8(Case.Detail);
    // Both places are filled in a single pass, so a percent sign inside the message is not taken
    // for another place marker.
    return QStringLiteral("error %1: %2").arg(QLatin1String(Case.Pos), Message);
}

// Runs the rows from Begin up to, but not including, End. The expectations do not stop the loop,
// so one run reports every row that fails.
void Check(const ErrorCase *Begin, const ErrorCase *End)
{
    // One host serves all rows, so each compilation follows a failed one, often in another
    // language. A row therefore also shows that nothing of the earlier error is left; when a row
    // fails, try it alone as well, because the rows before it may matter.
    iltest::HostScript Host;
    // End points one past the last row and is only compared, never read; an empty range compiles
    // nothing.
    for (const ErrorCase *Case = Begin; Case != End; ++Case) {
        // Compile returns an empty string on success, while Expected always starts with "error ",
        // so a program that compiles by mistake fails here too. The language and text are printed
        // because the loop gives no other hint of which row it was.
        EXPECT_EQ(Host.Compile(QString::fromLatin1(Case->Language), QString::fromUtf8(Case->Text)), Expected(*Case))
            << Case->Language << ": " << Case->Text;
        // The error lies in the main text and not in a used unit, so the unit name must be empty.
        // Qt treats a null and an empty string as equal here.
        EXPECT_EQ(Host.Script.ErrorUnit(), QString());
    }
}

} // namespace ilerrors

// These rows have no Key: the whole message is in the table. Many programs use undeclared names on
// purpose, which shows that syntax is judged before names: "begin x := ; end." reports the missing
// expression at 1:12, not the unknown x at 1:8.
TEST(od_iilparser_errors, SyntaxErrorsOfEachLanguage)
{
    // The bounds come from the array type, so a new row is picked up without a count to update.
    // This works only while the table is a true array and not a pointer.
    ilerrors::Check(std::begin(ilerrors::SyntaxErrors), std::end(ilerrors::SyntaxErrors));
}

// The programs here must be correct in syntax, or the grammar's error would come first and hide
// the one being tested. In "procedure P(a: Integer); begin end; begin P; end." the call's P is
// character 43, so the missing argument is reported at 1:44.
TEST(od_iilparser_errors, ErrorsFoundWhileBuilding)
{
    // Check creates its own host, so this table starts without any state from the syntax table.
    ilerrors::Check(std::begin(ilerrors::BuildErrors), std::end(ilerrors::BuildErrors));
}

// A successful compilation clears the error of the one before; an unknown language is reported.
TEST(od_iilparser_errors, ErrorsAreClearedAndUnknownLanguagesReported)
{
    // The steps below share this host and depend on their order: each one starts from the error,
    // and later the unit handler, that the step before left behind.
    iltest::HostScript Host;
    // Any error will do at this point; it is only there for the next compilation to clear. The
    // exact text for the same program is checked further down.
    EXPECT_NE(Host.Compile(QStringLiteral("JScript"), QStringLiteral("x = ;")), QString());
    // An empty result means success. The undeclared x is accepted in JScript, whereas the same
    // assignment in RuvereRuvizu is a build error.
    EXPECT_EQ(Host.Compile(QStringLiteral("JScript"), QStringLiteral("x = 1;")), QString());
    // The position is kept apart from the returned string, so it needs its own check: an empty
    // result alone would not show that the old 1:5 is gone.
    EXPECT_EQ(Host.Script.ErrorPos(), QString());
    // The language is looked up by the name passed in, and the failure is placed at the start of
    // the text.
    EXPECT_EQ(Host.Compile(QStringLiteral("Klingon"), QStringLiteral("x")),
              QStringLiteral("error 1:1: ") + FormatScriptMessage(odMessages().SLangNotFound, QStringLiteral("Klingon")));
    // The directive in the text wins over the valid name passed in, so the message names Klingon.
    // The position is still 1:1, although the name itself starts at column 11.
    EXPECT_EQ(Host.Compile(QStringLiteral("JScript"), QStringLiteral("#language Klingon\nx")),
              QStringLiteral("error 1:1: ") + FormatScriptMessage(odMessages().SLangNotFound, QStringLiteral("Klingon")));
    // A unit supplier that raises fails the compilation, at the unit's name; nothing leaves Compile.
    EXPECT_EQ(Host.Compile(QStringLiteral("JScript"), QStringLiteral("x = ;")), QStringLiteral("error 1:5: Expression expected"));
    // The failed compilation just before leaves another message and position, so a stale error
    // could not pass for the one expected next. The handler stays set on the host until it is
    // replaced.
    Host.Script.SetOnGetUnit([](TodScript *, const QString &, QString &) { throw Exception(QStringLiteral("unit store offline")); });
    // The quoted name fills columns 6 to 12, so the error stands just after it, at 13. The
    // exception's text is used as it is, without an engine message in front.
    EXPECT_EQ(Host.Compile(QStringLiteral("RuvereRuvizu"), QStringLiteral("uses 'u.pas';\nbegin end.")), QStringLiteral("error 1:13: unit store offline"));
    // This replaces the first handler and throws a standard library exception instead, whose
    // what() text must reach the caller in the same way.
    Host.Script.SetOnGetUnit([](TodScript *, const QString &, QString &) { throw std::runtime_error("not a script exception"); });
    // The import is on the second line and its closing quote is at column 13, which gives 2:14.
    // The valid first line shows that the place is that of the import and not the start of the
    // text.
    EXPECT_EQ(Host.Compile(QStringLiteral("JScript"), QStringLiteral("x = 1;\nimport \"u.js\"")), QStringLiteral("error 2:14: not a script exception"));
    // The failure is charged to the main text that asked for the unit, not to u.js, whose source
    // was never supplied.
    EXPECT_EQ(Host.Script.ErrorUnit(), QString());
}
