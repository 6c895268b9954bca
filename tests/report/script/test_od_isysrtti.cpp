// The built-in types and functions, run from script source: values, failures with the
// platform's messages, var parameters, the registrations themselves, and the four languages.
#include "test_od_ScriptHost.h"

#include "ScriptedDialogs.h"
#include "SysUtils.h"
#include "od_idisp.h"
#include "od_itools.h"

namespace {

// One row of the value table below: the script source to evaluate and what it must give. Text and
// type are compared separately because different types can print alike.
struct EvalCase
{
    const char *Expression;
    const char *Text; // the result as text
    int Type;         // its Variant type code; -1 when any
};

} // namespace

// Each row is evaluated on its own and compared first as text, then by Variant type. Halves round
// to the even neighbour, so Round(2.5) gives 2 and Round(3.5) gives 4. Round(1e10) no longer fits
// in 32 bits and comes back as varInt64. An array's VarType is varArray plus its element type, so
// varInteger gives 8192 + 3 = 8195 and varVariant 8192 + 12 = 8204. Rows on the clock or on Random
// check a range or a type, since their values change from run to run.
TEST(od_isysrtti, FunctionsGiveThePlatformsResults)
{
    // The process locale settings are the Simplified Chinese ones: "yyyy/M/d", "H:mm:ss", ".".
    const EvalCase Cases[] = {
        // conversions
        {"BoolToStr(True)", "-1", varUString},
        {"BoolToStr(False)", "0", varUString},
        {"StrToBool('True')", "True", varBoolean},
        {"StrToBool('0')", "False", varBoolean},
        {"IntToStr(3000000000)", "3000000000", varUString},
        {"IntToStr(-42)", "-42", varUString},
        {"FloatToStr(1.5)", "1.5", varUString},
        {"FloatToStr(0.1 + 0.2)", "0.3", varUString},
        {"DateToStr(EncodeDate(2024, 3, 5))", "2024/3/5", varUString},
        {"TimeToStr(EncodeTime(13, 5, 9, 0))", "13:05:09", varUString},
        {"DateTimeToStr(EncodeDate(2024, 3, 5) + EncodeTime(13, 5, 9, 0))", "2024/3/5 13:05:09", varUString},
        {"VarToStr(Null)", "", varUString},
        {"VarToStr(12)", "12", varUString},
        {"VarToStr(StrToDateTime('2024/3/5 13:05:09'))", "2024/3/5 13:05:09", varUString},
        {"StrToInt('42')", "42", varInteger},
        {"StrToInt64('9000000000')", "9000000000", varInt64},
        {"StrToFloat('2.5')", "2.5", varDouble},
        {"StrToDate('2024/3/5')", "2024/3/5", varDate},
        {"StrToTime('13:05')", "13:05:00", varDate},
        // formatting
        {"Format('%d-%s', [5, 'x'])", "5-x", varUString},
        {"Format('%5.1f|%s', [3.14159, 'y'])", "  3.1|y", varUString},
        {"FormatFloat('0.00', 3)", "3.00", varUString},
        {"FormatDateTime('yyyy-mm-dd', EncodeDate(2024, 3, 5))", "2024-03-05", varUString},
        {"FormatMaskText('000-0000;0;_', '5551234')", "555-1234", varUString},
        // dates
        {"EncodeDate(2024, 3, 5)", "2024/3/5", varDate},
        {"DayOfWeek(EncodeDate(2024, 6, 2))", "1", varInteger}, // a Sunday
        {"DayOfWeek(EncodeDate(2024, 6, 8))", "7", varInteger},
        {"IsLeapYear(2000)", "True", varBoolean},
        {"IsLeapYear(1900)", "False", varBoolean},
        {"DaysInMonth(2024, 2)", "29", varInteger},
        {"DaysInMonth(2023, 2)", "28", varInteger},
        {"DaysInMonth(2000, 2)", "29", varInteger},
        {"DaysInMonth(1900, 2)", "28", varInteger},
        {"DaysInMonth(2023, 12)", "31", varInteger},
        {"VarType(Now)", "7", varInteger},
        {"Date <= Now", "True", varBoolean},
        {"(Time >= 0) and (Time < 1)", "True", varBoolean},
        // strings
        {"Length('abcde')", "5", varInteger},
        {"Length('')", "0", varInteger},
        {"Length(VarArrayCreate([0, 9], varVariant))", "10", varInteger},
        {"Copy('abcdef', 2, 3)", "bcd", varUString},
        {"Copy('abcdef', 0, 2)", "ab", varUString},
        {"Copy('abcdef', 5, 100)", "ef", varUString},
        {"Copy('abcdef', 7, 1)", "", varUString},
        {"Copy('abcdef', 2, -1)", "", varUString},
        {"Pos('cd', 'abcdef')", "3", varInteger},
        {"Pos('x', 'abc')", "0", varInteger},
        {"Pos('', 'abc')", "0", varInteger},
        {"Uppercase('abc\u00e4')", "ABC\u00c4", varUString},
        {"Lowercase('ABC')", "abc", varUString},
        {"Trim('  a b  ')", "a b", varUString},
        {"NameCase('JOHN SMITH')", "John Smith", varUString},
        {"NameCase('a  b')", "A  B", varUString},
        {"NameCase('x ')", "X ", varUString},
        {"CompareText('abc', 'ABC')", "0", varInteger},
        {"CompareText('a', 'B') < 0", "True", varBoolean},
        {"Chr(65)", "A", varUString},
        {"Ord('A')", "65", varInteger},
        {"Ord('Ab')", "65", varInteger},
        // mathematics
        {"Round(2.5)", "2", varInteger},
        {"Round(3.5)", "4", varInteger},
        {"Round(-2.5)", "-2", varInteger},
        {"Round(1e10)", "10000000000", varInt64},
        {"Trunc(-2.7)", "-2", varInteger},
        {"Int(2.7)", "2", varDouble},
        {"Frac(-2.5)", "-0.5", varDouble},
        {"Sqrt(16)", "4", varDouble},
        {"Abs(-3)", "3", varDouble},
        {"Sin(0)", "0", varDouble},
        {"Cos(0)", "1", varDouble},
        {"FormatFloat('0.000000', ArcTan(1) * 4)", "3.141593", varUString},
        {"Tan(0)", "0", varDouble},
        {"Exp(0)", "1", varDouble},
        {"Ln(1)", "0", varDouble},
        {"FormatFloat('0.0000000000', Pi)", "3.1415926536", varUString},
        // other
        {"ValidInt('12a')", "False", varBoolean},
        {"ValidInt('12')", "True", varBoolean},
        {"ValidFloat('1.5')", "True", varBoolean},
        {"ValidFloat('1,5')", "False", varBoolean},
        {"ValidDate('2024/2/29')", "True", varBoolean},
        {"ValidDate('2023/2/29')", "False", varBoolean},
        {"ExtractFilePath('C:\\dir\\file.txt')", "C:\\dir\\", varUString},
        {"ExtractFilePath('a/b/c.txt')", "a/b/", varUString},
        {"ExtractFilePath('C:x')", "C:", varUString},
        {"ExtractFilePath('name')", "", varUString},
        {"VarType('abc')", "258", varInteger},
        {"VarType(1)", "3", varInteger},
        {"VarType(True)", "11", varInteger},
        {"VarType(Null)", "1", varInteger},
        {"VarType(VarArrayCreate([0, 1], varInteger))", "8195", varInteger},
        {"VarType(VarArrayCreate([1, 2, 0, 3], varVariant))", "8204", varInteger},
        {"(Random >= 0) and (Random < 1)", "True", varBoolean},
        {"varString + varArray + varByRef", "24832", varInteger},
        {"VarToStr(nil)", "0", varUString},
    };
    // One host serves all the rows, so an expression that left state behind would show up in a
    // later row.
    odtest::BoundScript Host;
    for (const EvalCase &Case : Cases) {
        // The table is UTF-8 text. A Latin-1 conversion would split the umlaut in the Uppercase
        // row into two characters.
        const QString Expression = QString::fromUtf8(Case.Expression);
        const Variant Result = Host.Eval(Expression);
        // A failed evaluation does not throw here. Its error text comes back as an ordinary string
        // result, so the flag has to be checked, and the result is printed because it then holds
        // the reason.
        EXPECT_FALSE(Host.Script.EvaluteRiseError()) << Case.Expression << ": " << Result.AsString().toStdString();
        EXPECT_EQ(Result.AsString(), QString::fromUtf8(Case.Text)) << Case.Expression;
        if (Case.Type >= 0) {
            // The text alone cannot tell Int(2.7) from Round(2.5), since both print 2. The type
            // code shows that the first is a varDouble and the second a varInteger.
            EXPECT_EQ(Result.VarType(), Case.Type) << Case.Expression;
        }
    }
}

// Eval turns a script exception into its result, written as class name, colon and message, so each
// row compares one string. Near neighbours are kept apart: Ln(0) is a division by zero while
// Ln(-1) is an invalid operation. StrToInt refuses 3000000000 because it exceeds 2147483647, and
// Round(1e30) fails because the value is beyond 64 bits.
TEST(od_isysrtti, FailuresRaiseThePlatformsErrors)
{
    const struct
    {
        const char *Expression;
        const char *Error;
    } Cases[] = {
        {"StrToInt('abc')", "EConvertError: 'abc' is not a valid integer value"},
        {"StrToInt('3000000000')", "EConvertError: '3000000000' is not a valid integer value"},
        {"StrToFloat('1,5')", "EConvertError: '1,5' is not a valid floating point value"},
        {"StrToDate('2023/2/29')", "EConvertError: '2023/2/29' is not a valid date"},
        {"EncodeDate(2023, 2, 29)", "EConvertError: Invalid argument to date encode"},
        {"EncodeTime(25, 0, 0, 0)", "EConvertError: Invalid argument to time encode"},
        {"Format('%d', ['x'])", "EConvertError: Format '%d' invalid or incompatible with argument"},
        {"Format('%d %d', [1])", "EConvertError: No argument for format '%d'"},
        {"DaysInMonth(2024, 13)", "ERangeError: Range check error"},
        {"Ord('')", "ERangeError: Range check error"},
        {"Chr(70000)", "ERangeError: Range check error"},
        {"Sqrt(-1)", "EInvalidOp: Invalid floating point operation"},
        {"Ln(0)", "EZeroDivide: Floating point division by zero"},
        {"Ln(-1)", "EInvalidOp: Invalid floating point operation"},
        {"Exp(100000)", "EOverflow: Floating point overflow"},
        {"Round(1e30)", "EInvalidOp: Invalid floating point operation"},
        {"CreateOleObject('Word.Application')", "EOleSysError: Invalid class string"},
        {"VarArrayCreate([0], varVariant)", "EVariantError: Error creating variant or safe array"},
    };
    // The host is reused after every failure, so each row also shows that the error before it did
    // not linger.
    odtest::BoundScript Host;
    for (const auto &Case : Cases)
        EXPECT_EQ(Host.Eval(QString::fromUtf8(Case.Expression)).AsString(), QString::fromUtf8(Case.Error)) << Case.Expression;
}

// Covers what a single expression cannot: procedures that write back into the caller's variables,
// and errors caught by the script itself. The variables are declared with different types (String,
// Integer, Word, Variant), because the write-back has to suit each of them.
TEST(od_isysrtti, VarParametersAndTryExceptFromSource)
{
    odtest::BoundScript Host;
    // Each WriteLn adds one entry to the returned list, so the order of statements here must match
    // the expected list entry for entry.
    const QStringList Output = Host.Run(QStringLiteral(R"(
var s: String; i: Integer; v: Variant; y, m, d, h, n, sec, ms: Word;
begin
  v := '1234.56'; WriteLn(FormatFloat('#,##0.0', v));
  v := Date; WriteLn(ValidDate(v));
  s := 'abcdef'; Delete(s, 1, 2); WriteLn(s);
  s := 'abcdef'; DeleteStr(s, 3, 10); WriteLn(s);
  s := 'abcdef'; Delete(s, 0, 2); WriteLn(s);
  s := 'abc'; Insert('XY', s, 2); WriteLn(s);
  s := 'abc'; Insert('XY', s, 10); WriteLn(s);
  i := 5; Inc(i); Inc(i, 10); WriteLn(i);
  Dec(i); Dec(i, 5); WriteLn(i);
  v := 'abcdef'; SetLength(v, 3); WriteLn(v);
  v := 'ab'; SetLength(v, 4); WriteLn(Length(v));
  v := VarArrayCreate([0, 9], varVariant); SetLength(v, 5); WriteLn(Length(v));
  DecodeDate(EncodeDate(2024, 3, 5), y, m, d); WriteLn(IntToStr(y) + '-' + IntToStr(m) + '-' + IntToStr(d));
  DecodeTime(EncodeTime(13, 5, 9, 250), h, n, sec, ms); WriteLn(IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(sec) + '.' + IntToStr(ms));
  WriteLn(VarType(s)); WriteLn(VarType(i));
  try
    i := StrToInt('x');
  except
    WriteLn(ExceptionClassName + ': ' + ExceptionMessage);
  end;
  try
    RaiseException('stop here');
  except
    WriteLn(ExceptionClassName + ': ' + ExceptionMessage);
  end;
end.
)"));
    // Positions outside the text are tolerated: Delete at 0 removes nothing, DeleteStr of 10
    // characters from position 3 stops at the end and leaves "ab", and Insert at 10 appends. The
    // counter goes 5 + 1 + 10 = 16, then 16 - 1 - 5 = 10. SetLength cuts "abcdef" to "abc",
    // lengthens "ab" to 4 characters and shrinks a ten-element array to 5. RaiseException with
    // just a message reports the class Exception.
    EXPECT_EQ(Output, QStringList({"1,234.6", "True", "cdef", "ab", "abcdef", "aXYbc", "abcXY", "16", "10", "abc", "4", "5", "2024-3-5", "13:5:9.250",
                                   "258", "3", "EConvertError: 'x' is not a valid integer value", "Exception: stop here"}));
}

// The message must reach the dialog service and not the script's output. The script then has to
// carry on with its next statement.
TEST(od_isysrtti, ShowMessageGoesThroughTheUserInterfaceService)
{
    qvxtest::ScriptedDialogs Dialogs;
    // The answer is queued before the script runs, because ShowMessage asks for it during Run.
    Dialogs.Message(mrOk);
    odtest::BoundScript Host;
    EXPECT_EQ(Host.Run(QStringLiteral("begin ShowMessage(6 * 7); WriteLn('after') end.")), QStringList({"after"}));
    // A fatal check, since front() on an empty list is undefined.
    ASSERT_EQ(Dialogs.Calls().size(), 1);
    // The script passed the integer 42, so the conversion to text happened on the way to the
    // dialog.
    EXPECT_EQ(Dialogs.Calls().front().Message.Text, QStringLiteral("42"));
}

// Checks the registered items directly, without running script source. The order of the steps
// matters: Clear and then ClearRTTI at the end take items away, so every lookup that needs the
// full set comes before them.
TEST(od_isysrtti, RegistersTypesConstantsHelpersAndFunctionsAsBindingItems)
{
    ASSERT_NE(ScriptRttiModules(), nullptr);
    ASSERT_FALSE(ScriptRttiModules()->empty());
    // The built-in functions must be the first module in the list. A module registered ahead of
    // them would fail here.
    EXPECT_EQ(ScriptRttiModules()->front(), &CreateRTTIModule<TodSysFunctions>);

    TodScript S;
    S.AddRTTI();
    const struct
    {
        const char *Name;
        // Several script names share one code. Dates and Currency are fvtFloat and Pointer is
        // fvtVariant, so the code does not lead back to the name.
        TodVarType Typ;
    } Types[] = {{"Byte", fvtInt},       {"Word", fvtInt},     {"Integer", fvtInt},      {"Int64", fvtInt64},  {"Longint", fvtInt},
                 {"Cardinal", fvtInt},   {"TColor", fvtInt},   {"TAlphaColor", fvtInt},  {"Boolean", fvtBool}, {"Real", fvtFloat},
                 {"Single", fvtFloat},   {"Double", fvtFloat}, {"Extended", fvtFloat},   {"Currency", fvtFloat}, {"TDate", fvtFloat},
                 {"TTime", fvtFloat},    {"TDateTime", fvtFloat}, {"Char", fvtChar},     {"String", fvtString}, {"Variant", fvtVariant},
                 {"Pointer", fvtVariant}, {"Array", fvtArray}, {"Constructor", fvtConstructor}};
    for (const auto &Type : Types) {
        // The cast gives null both for an unknown name and for an item that is not a type, so the
        // check below covers the two cases at once.
        auto *Item = dynamic_cast<TodTypeVariable *>(S.Find(QString::fromLatin1(Type.Name)));
        ASSERT_NE(Item, nullptr) << Type.Name;
        EXPECT_EQ(Item->Typ(), Type.Typ) << Type.Name;
    }

    QMap<QString, int> PerCategory;
    int Functions = 0;
    for (int i = 0; i < S.Count(); ++i) {
        TodCustomVariable *Item = S.Items(i);
        if (Item == nullptr)
            continue;
        // Holds for every item present after AddRTTI on a fresh script, whether type, constant,
        // variable or function.
        EXPECT_EQ(Item->AddedBy(), odBindingItems) << Item->Name().toStdString();
        // The list mixes functions with types and constants, and the cast picks out the functions
        // to be counted.
        if (auto *Method = dynamic_cast<TodMethodHelper *>(Item)) {
            ++Functions;
            ++PerCategory[Method->Category()];
            // Built-in functions carry no description of their own, so their name stands in for
            // it.
            EXPECT_EQ(Method->Description(), Method->Name());
        }
    }
    // The total equals the sum of the categories below: 14 + 10 + 4 + 13 + 13 + 14 = 68.
    // Registering or removing a built-in function means changing both this number and its
    // category's count.
    EXPECT_EQ(Functions, 68);
    EXPECT_EQ(PerCategory, (QMap<QString, int>{{"ctConv", 14}, {"ctDate", 10}, {"ctFormat", 4}, {"ctMath", 13}, {"ctOther", 13}, {"ctString", 14}}));
    // The counts would not notice two functions that had swapped categories, so one function is
    // also checked by name.
    EXPECT_EQ(static_cast<TodMethodHelper *>(S.Find(QStringLiteral("VarToStr")))->Category(), QStringLiteral("ctConv"));

    const struct
    {
        const char *Name;
        // The value as text. Null reads as an empty string and nil as 0.
        const char *Value;
    } Constants[] = {{"True", "True"},  {"False", "False"},      {"nil", "0"},          {"Null", ""},         {"varEmpty", "0"},
                     {"varOleStr", "8"}, {"varStrArg", "72"},    {"varString", "256"},  {"varAny", "257"},    {"varTypeMask", "4095"},
                     {"varArray", "8192"}, {"varByRef", "16384"}, {"varInt64", "20"},   {"varDispatch", "9"}, {"varUnknown", "13"}};
    for (const auto &Constant : Constants) {
        TodCustomVariable *Item = S.Find(QString::fromLatin1(Constant.Name));
        ASSERT_NE(Item, nullptr) << Constant.Name;
        // Scripts must not be able to assign to a constant such as True or varArray.
        EXPECT_TRUE(Item->IsReadOnly()) << Constant.Name;
        EXPECT_EQ(Item->ReadValue().AsString(), QString::fromLatin1(Constant.Value)) << Constant.Name;
    }
    // The table saw just an empty text for Null, which an empty string would give too. This tells
    // the two apart.
    EXPECT_TRUE(S.Find(QStringLiteral("Null"))->ReadValue().IsNull());
    // The string and array helpers are found by name in the same list as the functions, under
    // names with two leading underscores.
    EXPECT_NE(dynamic_cast<TodStringHelper *>(S.Find(QStringLiteral("__StringHelper"))), nullptr);
    auto *Elements = dynamic_cast<TodArrayHelper *>(S.Find(QStringLiteral("__ArrayHelper")));
    ASSERT_NE(Elements, nullptr);
    EXPECT_EQ(Elements->DimCount(), -1);
    EXPECT_EQ(Elements->Typ(), fvtVariant);

    // Binding items survive Clear; the try...except variables are ordinary writable strings.
    S.Clear();
    EXPECT_NE(S.Find(QStringLiteral("Copy")), nullptr);
    // An integer is stored on purpose. The variable is declared as a string, so 12 must come back
    // converted to varUString.
    S.SetVariables(QStringLiteral("ExceptionMessage"), Variant(12));
    EXPECT_EQ(S.Variables(QStringLiteral("ExceptionMessage")).VarType(), varUString);
    // Clear left Copy in place, while ClearRTTI has to remove it.
    S.ClearRTTI();
    EXPECT_EQ(S.Find(QStringLiteral("Copy")), nullptr);
}

// Runs the same built-ins through each language's own syntax. The first language quotes strings
// with apostrophes and the others with double quotes. The argument lists in square brackets check
// that each language can build the array that Format expects. In the last row plus adds numbers:
// 29 days and a length of 2 give 31.
TEST(od_isysrtti, EveryLanguageReachesTheBuiltIns)
{
    const struct
    {
        const char *Language;
        const char *Expression;
        const char *Text;
    } Cases[] = {
        {"RuvereRuvizu", "Copy('abcdef', 2, 3) + IntToStr(Round(2.5))", "bcd2"},
        {"Z++Uravev", "Copy(\"abcdef\", 2, 3) + IntToStr(Round(2.5))", "bcd2"},
        {"VirizIvizev", "Copy(\"abcdef\", 2, 3) + IntToStr(Round(2.5))", "bcd2"},
        {"JScript", "Copy(\"abcdef\", 2, 3) + IntToStr(Round(2.5))", "bcd2"},
        {"Z++Uravev", "Format(\"%d-%s\", [5, \"x\"])", "5-x"},
        {"VirizIvizev", "Format(\"%d-%s\", [5, \"x\"])", "5-x"},
        {"JScript", "Format(\"%d-%s\", [5, \"x\"])", "5-x"},
        {"JScript", "DaysInMonth(2024, 2) + Length(\"ab\")", "31"},
    };
    odtest::BoundScript Host;
    for (const auto &Case : Cases) {
        const Variant Result = Host.Eval(QString::fromUtf8(Case.Expression), QString::fromLatin1(Case.Language));
        EXPECT_EQ(Result.AsString(), QString::fromUtf8(Case.Text)) << Case.Language << ": " << Case.Expression;
    }
    // One expected result for three scripts. Deleting two characters from the start of "abcdef"
    // leaves "cdef", and Inc turns 5 into 6, so var parameters must write back in each of these
    // languages.
    const QStringList Expected{"cdef", "6"};
    // The variables have no declared type here, yet DeleteStr and Inc must still change them in
    // place.
    EXPECT_EQ(Host.Run(QStringLiteral("var s, i;\ns = \"abcdef\"; DeleteStr(s, 1, 2); WriteLn(s);\ni = 5; Inc(i); WriteLn(i);"),
                       QStringLiteral("JScript")),
              Expected);
    EXPECT_EQ(Host.Run(QStringLiteral("Dim s, i\ns = \"abcdef\"\nDeleteStr(s, 1, 2)\nWriteLn(s)\ni = 5\nInc(i)\nWriteLn(i)"),
                       QStringLiteral("VirizIvizev")),
              Expected);
    // Typed declarations stand before the braces, and this script calls Delete where the two above
    // call DeleteStr.
    EXPECT_EQ(Host.Run(QStringLiteral("String s; int i;\n{ s = \"abcdef\"; Delete(s, 1, 2); WriteLn(s); i = 5; Inc(i); WriteLn(i); }"),
                       QStringLiteral("Z++Uravev")),
              Expected);
}

// Follows values from a Variant array to the formatter's argument records and back. The positions
// in Values, Kinds and the indexed checks belong together, so a value inserted in the middle
// shifts all of them.
TEST(od_isysrtti, FormatterArgumentsKeepTheirKinds)
{
    const Variant Values = VarArrayOf({Variant(static_cast<std::int16_t>(7)), Variant(2.5), Variant(true), Variant(5000000000LL),
                                       Variant::FromString(QString(300, QLatin1Char('a')), varOleStr), Variant(QStringLiteral("u")),
                                       Variant::Null(), Variant(static_cast<std::uint32_t>(4000000000u)), Variant::FromDate(1.5),
                                       Variant(Currency::FromInt64(3))});
    TVarRecArray Recs;
    ConvertVariantToVarRecs(Values, Recs);
    // Fatal, because the checks below index up to the tenth record.
    ASSERT_EQ(Recs.size(), 10u);
    // Null travels as an integer, and dates and currency travel as floating point. The unsigned
    // 4000000000 becomes vtInt64 because it does not fit in a signed 32-bit integer.
    const TVarRecType Kinds[] = {vtInteger, vtExtended, vtBoolean, vtInt64, vtString, vtUnicodeString, vtInteger, vtInt64, vtExtended, vtExtended};
    for (size_t i = 0; i < Recs.size(); ++i)
        EXPECT_EQ(Recs[i].VType, Kinds[i]) << i;
    // The 300 characters of the varOleStr value are cut to 255, the most a vtString record holds.
    // The QString value after it becomes vtUnicodeString instead.
    EXPECT_EQ(Recs[4].VString.size(), 255);
    // Null has no kind of its own in the records and arrives as the number 0, so the way back
    // could not restore it.
    EXPECT_EQ(Recs[6].VInteger, 0);
    // VInteger is wide enough for 64-bit values. Stored in 32 bits, this one would turn negative.
    EXPECT_EQ(Recs[7].VInteger, 4000000000LL);
    // Back to Variants: each kind as the event adapters and callers expect it.
    EXPECT_TRUE(ConvertVarRecToVariant(Recs[0]).Identical(Variant(7)));
    EXPECT_TRUE(ConvertVarRecToVariant(Recs[2]).Identical(Variant(true)));
    EXPECT_TRUE(ConvertVarRecToVariant(Recs[3]).Identical(Variant(5000000000LL)));
    EXPECT_TRUE(ConvertVarRecToVariant(Recs[5]).Identical(Variant(QStringLiteral("u"))));
    // A single character has no Variant type of its own and becomes a string of length one.
    EXPECT_TRUE(ConvertVarRecToVariant(TVarRec(QChar(u'\u00e9'))).Identical(Variant(QStringLiteral("\u00e9"))));
    // Floating point kinds are compared by value, which leaves open the exact Variant type they
    // come back as.
    EXPECT_EQ(ConvertVarRecToVariant(Recs[1]).AsDouble(), 2.5);
    EXPECT_EQ(ConvertVarRecToVariant(TVarRec(Currency::FromInt64(3))).AsDouble(), 3.0);
    TVarRec Pointer;
    Pointer.VType = vtPointer;
    // A pointer record converts to Null and does not raise an error.
    EXPECT_TRUE(ConvertVarRecToVariant(Pointer).IsNull());
    // Freeing also empties the list, so no record may be read after this line.
    FreeVarRecs(Recs);
    EXPECT_TRUE(Recs.empty());
    // A single value is a list of one; Null an empty list.
    ConvertVariantToVarRecs(Variant(3), Recs);
    EXPECT_EQ(Recs.size(), 1u);
    ConvertVariantToVarRecs(Variant::Null(), Recs);
    // The list still held the record for 3, so a conversion replaces earlier contents and does not
    // append to them.
    EXPECT_TRUE(Recs.empty());
}

// An uncaught error ends the script and appears as an output line. That is why "not reached" is
// missing from the first result. The requested two billion characters would take about 4 GB at two
// bytes each.
TEST(od_isysrtti, UnboundedTextsAreRefused)
{
    odtest::BoundScript Host;
    EXPECT_EQ(Host.Run(QStringLiteral("var v: Variant; begin v := 'a'; SetLength(v, 2000000000); WriteLn('not reached') end.")),
              QStringList({"EOutOfMemory: Out of memory"}));
    // The Variant holds the number 3, which is neither a string nor an array and so has no length
    // to set.
    EXPECT_EQ(Host.Run(QStringLiteral("var v: Variant; begin v := 3; SetLength(v, 2) end.")),
              QStringList({"EVariantInvalidOpError: Invalid variant operation"}));
}

// Checks the text of automation errors, then that a helper for an automation member fails on both
// reading and writing.
TEST(od_idisp, AutomationCallsFailWithTheOleErrorText)
{
    // Without source, description or help file the text is a single line, made of the code as
    // eight hexadecimal digits, the member name and the message.
    EXPECT_EQ(OleErrorText(0x80020006u, QStringLiteral("Open"), QStringLiteral("Unknown name.")),
              QStringLiteral("OLE error 80020006: Open: Unknown name."));
    // Each extra detail adds a line of its own, separated by a carriage return and line feed and
    // with its label padded so that the colons line up.
    EXPECT_EQ(OleErrorText(0x800A03ECu, QStringLiteral("Save"), QStringLiteral("Exception occurred."), QStringLiteral("Excel"),
                           QStringLiteral("Denied"), QStringLiteral("x.chm")),
              QStringLiteral("OLE error 800A03EC: Save: Exception occurred.\r\nSource        ::  Excel\r\nDescription ::  Denied\r\nHelp File     ::  x.chm"));
    // The second argument is the number of parameters the member takes.
    TodOLEHelper Member(QStringLiteral("Quit"), 2);
    EXPECT_EQ(Member.ParamCount(), 2);
    // Caught by hand because the message is inspected, which EXPECT_THROW does not allow. FAIL
    // covers the case where nothing is thrown.
    try {
        Member.ReadValue();
        FAIL() << "no error";
    } catch (const EOleError &E) {
        // Just the start is compared, so the wording after the member name may differ.
        EXPECT_TRUE(E.Message().startsWith(QStringLiteral("OLE error 80004001: Quit: ")));
    }
    EXPECT_THROW(Member.WriteValue(Variant(1)), EOleError);
}
