/*
 * Gives a script its built-in types, constants, variables and standard functions, then answers the
 * calls to those functions. The TodSysFunctions constructor registers everything; each function is
 * one table row with its declaration, category, handler and number. AddFunction ties handler and
 * number into a callback, so a script call arrives in one of the seven Call methods, which
 * switches on the number, reads arguments by position with GetVParam and writes var parameters
 * back with SetVParam. A procedure that completes returns an empty Variant. The free functions
 * before the constructor clamp text positions and turn bad numeric results into exceptions.
 */
#include "od_isysrtti.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "UIService.h"
#include "od_idisp.h"
#include "od_iinterpreter_arrays.h"
#include "od_itools.h"

#include <cmath>

namespace od_isysrtti {

// Function numbers, in registration order.
enum SysFunction : int {
    // ctConv
    fnIntToStr, fnFloatToStr, fnDateToStr, fnTimeToStr, fnDateTimeToStr, fnBoolToStr, fnVarToStr,
    fnStrToInt, fnStrToInt64, fnStrToFloat, fnStrToDate, fnStrToTime, fnStrToDateTime, fnStrToBool,
    // ctFormat
    fnFormat, fnFormatFloat, fnFormatDateTime, fnFormatMaskText,
    // ctDate
    fnEncodeDate, fnDecodeDate, fnEncodeTime, fnDecodeTime, fnDate, fnTime, fnNow, fnDayOfWeek, fnIsLeapYear, fnDaysInMonth,
    // ctString
    fnLength, fnCopy, fnPos, fnDelete, fnDeleteStr, fnInsert, fnUppercase, fnLowercase, fnTrim, fnNameCase, fnCompareText,
    fnChr, fnOrd, fnSetLength,
    // ctMath
    fnRound, fnTrunc, fnInt, fnFrac, fnSqrt, fnAbs, fnSin, fnCos, fnArcTan, fnTan, fnExp, fnLn, fnPi,
    // ctOther
    fnInc, fnDec, fnRaiseException, fnShowMessage, fnRandomize, fnRandom, fnValidInt, fnValidFloat, fnValidDate,
    fnExtractFilePath, fnCreateOleObject, fnVarArrayCreate, fnVarType
};

// Shared by Chr and Ord. Being noreturn, it lets their cases carry on after the test with no
// return statement of their own.
[[noreturn]] void RaiseRangeError()
{
    throw ERangeError(QStringLiteral("Range check error"));
}

// A float result as the platform's floating-point unit reports it: an invalid operation, an
// overflow or a division by zero raises instead of giving NaN or an infinity.
Variant CheckedFloat(Extended Value, bool PoleIsZeroDivide = false)
{
    // NaN and infinity are tested apart because they raise different errors: Sqrt(-1) gives NaN
    // and ends in EInvalidOp, while Exp(100000) gives an infinity and ends in EOverflow.
    if (std::isnan(Value))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    if (std::isinf(Value)) {
        // An infinity alone does not tell a pole from a result that is too large, so the caller
        // has to say. Ln sets the flag for an argument of 0, where std::log returns minus
        // infinity.
        if (PoleIsZeroDivide)
            throw EZeroDivide(QStringLiteral("Floating point division by zero"));
        throw EOverflow(QStringLiteral("Floating point overflow"));
    }
    return Variant(Value);
}

// Round and Trunc give a 32-bit integer; a result beyond that range keeps its value as an
// Int64, and one beyond the 64-bit range is an invalid operation.
Variant IntegerResult(Extended Value)
{
    // The limits are 2^63 and -2^63. The upper one is excluded with >= because the largest Int64
    // is 2^63 - 1, while -2^63 itself fits. The test must stay before the cast, since converting a
    // floating-point value that does not fit is undefined behaviour. Infinities fail it too; NaN
    // needs its own check because its comparisons with both limits are false.
    if (std::isnan(Value) || Value >= 9223372036854775808.0L || Value < -9223372036854775808.0L)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    const auto Result = static_cast<std::int64_t>(Value);
    // The Variant's type therefore depends on the size of the result: 2147483647 comes back as a
    // 32-bit integer, 2147483648 as an Int64.
    if (Result >= INT32_MIN && Result <= INT32_MAX)
        return Variant(static_cast<std::int32_t>(Result));
    return Variant(static_cast<long long>(Result));
}

// Narrows to the 32-bit Integer that Length and Pos are declared to return. It makes no range
// check, so the caller must pass a value that fits.
Variant IntResult(std::int64_t Value)
{
    return Variant(static_cast<std::int32_t>(Value));
}

// Called before a string is built or resized, so that an excessive length raises before the memory
// is requested. A length equal to the limit is accepted. Negative lengths pass, which is why
// SetLength raises them to 0 first.
void CheckLength(qint64 Length)
{
    if (Length > odMaxScriptStringLength)
        throw EOutOfMemory(QStringLiteral("Out of memory"));
}

// The platform's Copy: a start before the text counts from 1, a negative count copies nothing.
QString CopyText(const QString &Text, qint64 From, qint64 Count)
{
    // Moving the start does not shorten the count: Copy of "Hello" from 0 with count 2 gives "He".
    // This has to come first, so that the index From - 1 below cannot be negative.
    if (From < 1)
        From = 1;
    if (Count <= 0 || From > Text.size())
        return QString();
    // The count is cut to what remains: for "Hello" from 4 with count 10, min(10, 5 - 4 + 1) is 2
    // and the result is "lo". Script positions start at 1 and mid counts from 0, hence the - 1.
    return Text.mid(From - 1, std::min<qint64>(Count, Text.size() - From + 1));
}

// The platform's Delete: nothing happens for a start outside the text or a count below 1.
QString DeleteText(QString Text, qint64 From, qint64 Count)
{
    // Unlike CopyText, a start below 1 is not moved to 1: deleting from position 0 leaves the text
    // as it is.
    if (From < 1 || From > Text.size() || Count <= 0)
        return Text;
    // For "Hello" with start 2 and count 3, indexes 1 to 3 go and "Ho" remains. Text is a by-value
    // parameter, so the script's variable changes only when CallString writes the result back.
    Text.remove(From - 1, std::min<qint64>(Count, Text.size() - From + 1));
    return Text;
}

// The platform's Insert: a position before the text inserts at the start, one after it appends.
QString InsertText(const QString &Source, QString Text, qint64 Pos)
{
    CheckLength(static_cast<qint64>(Source.size()) + Text.size());
    // Size + 1 is the position just after the last character: for "abc" a position of 10 becomes
    // 4, and inserting at index 3 appends. Without the upper limit QString::insert would fill the
    // gap with spaces.
    Pos = std::clamp<qint64>(Pos, 1, Text.size() + 1);
    Text.insert(Pos - 1, Source);
    return Text;
}

} // namespace od_isysrtti

// A new function needs a number in SysFunction, a row in Functions and a case in the handler which
// that row names. If the case is missing, the handler falls to its default and returns an empty
// Variant without raising, so the mistake is easy to overlook.
TodSysFunctions::TodSysFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    using namespace od_isysrtti;
    TodScript *S = AScript;

    // Types first: everything below names them.
    struct TypeEntry
    {
        const char *Name;
        TodVarType Typ;
    };
    // Several script names share one internal type: Byte, Word, Integer and Cardinal are all
    // fvtInt, so this table records no difference in width or sign between them. Pointer is a
    // plain Variant, which lets it hold nil as defined below.
    static const TypeEntry Types[] = {
        {"Byte", fvtInt},          {"Word", fvtInt},      {"Integer", fvtInt},        {"Int64", fvtInt64},   {"Longint", fvtInt},
        {"Cardinal", fvtInt},      {"TColor", fvtInt},    {"TAlphaColor", fvtInt},    {"Boolean", fvtBool},  {"Real", fvtFloat},
        {"Single", fvtFloat},      {"Double", fvtFloat},  {"Extended", fvtFloat},     {"Currency", fvtFloat}, {"TDate", fvtFloat},
        {"TTime", fvtFloat},       {"TDateTime", fvtFloat}, {"Char", fvtChar},        {"String", fvtString}, {"Variant", fvtVariant},
        {"Pointer", fvtVariant},   {"Array", fvtArray},   {"Constructor", fvtConstructor},
    };
    for (const TypeEntry &Type : Types)
        S->AddType(QString::fromLatin1(Type.Name), Type.Typ);

    S->AddConst(QStringLiteral("True"), QStringLiteral("Boolean"), Variant(true));
    S->AddConst(QStringLiteral("False"), QStringLiteral("Boolean"), Variant(false));
    // nil and Null are different values: nil is the integer 0, Null is the Null Variant.
    S->AddConst(QStringLiteral("nil"), QStringLiteral("Variant"), Variant(0));
    S->AddConst(QStringLiteral("Null"), QStringLiteral("Variant"), Variant::Null());

    S->Add(QStringLiteral("__StringHelper"), std::make_unique<TodStringHelper>(QStringLiteral("__StringHelper")));
    S->Add(QStringLiteral("__ArrayHelper"), std::make_unique<TodArrayHelper>(QStringLiteral("__ArrayHelper"), -1, fvtVariant, QString()));

    // Both start as empty strings. RaiseException in CallOther only throws and does not fill them.
    S->AddVariable(QStringLiteral("ExceptionClassName"), QStringLiteral("String"), Variant(QString()));
    S->AddVariable(QStringLiteral("ExceptionMessage"), QStringLiteral("String"), Variant(QString()));

    struct FunctionEntry
    {
        // The order of parameters here fixes the indexes the handlers use: in Delete, s is 0, from
        // is 1 and count is 2. Reordering a declaration means changing its case as well.
        // Parameters that a handler writes with SetVParam are declared var, and default values
        // such as the 1 of Inc are given here too.
        const char *Syntax;
        int Category; // 0 conv, 1 date, 2 format, 3 math, 4 other, 5 string
        TodSysCallback Callback;
        int Id;
    };
    const TodSysCallback ConvText = &TodSysFunctions::CallConvText;
    const TodSysCallback ConvParse = &TodSysFunctions::CallConvParse;
    const TodSysCallback Fmt = &TodSysFunctions::CallFormat;
    const TodSysCallback Dt = &TodSysFunctions::CallDate;
    const TodSysCallback Str = &TodSysFunctions::CallString;
    const TodSysCallback Math = &TodSysFunctions::CallMath;
    const TodSysCallback Other = &TodSysFunctions::CallOther;
    // Category and Callback are chosen separately. VarToStr is listed among the conversions but
    // names Other, because its case is in CallOther; with ConvText it would reach a switch that
    // has no case for it.
    const FunctionEntry Functions[] = {
        {"function IntToStr(i: Integer): String", 0, ConvText, fnIntToStr},
        {"function FloatToStr(e: Extended): String", 0, ConvText, fnFloatToStr},
        {"function DateToStr(e: Extended): String", 0, ConvText, fnDateToStr},
        {"function TimeToStr(e: Extended): String", 0, ConvText, fnTimeToStr},
        {"function DateTimeToStr(e: Extended): String", 0, ConvText, fnDateTimeToStr},
        {"function BoolToStr(B: Boolean): string;", 0, ConvText, fnBoolToStr},
        {"function VarToStr(v: Variant): String", 0, Other, fnVarToStr},
        {"function StrToInt(s: String): Integer", 0, ConvParse, fnStrToInt},
        {"function StrToInt64(s: String): Int64", 0, ConvParse, fnStrToInt64},
        {"function StrToFloat(s: String): Extended", 0, ConvParse, fnStrToFloat},
        {"function StrToDate(s: String): Extended", 0, ConvParse, fnStrToDate},
        {"function StrToTime(s: String): Extended", 0, ConvParse, fnStrToTime},
        {"function StrToDateTime(s: String): Extended", 0, ConvParse, fnStrToDateTime},
        {"function StrToBool(const S: string): Boolean;", 0, ConvParse, fnStrToBool},

        {"function Format(Fmt: String; Args: array): String", 2, Fmt, fnFormat},
        {"function FormatFloat(Fmt: String; Value: Extended): String", 2, Fmt, fnFormatFloat},
        {"function FormatDateTime(Fmt: String; DateTime: TDateTime): String", 2, Fmt, fnFormatDateTime},
        {"function FormatMaskText(EditMask: string; Value: string): string", 2, Fmt, fnFormatMaskText},

        {"function EncodeDate(Year, Month, Day: Word): TDateTime", 1, Dt, fnEncodeDate},
        {"procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", 1, Dt, fnDecodeDate},
        {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", 1, Dt, fnEncodeTime},
        {"procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", 1, Dt, fnDecodeTime},
        {"function Date: TDateTime", 1, Dt, fnDate},
        {"function Time: TDateTime", 1, Dt, fnTime},
        {"function Now: TDateTime", 1, Dt, fnNow},
        {"function DayOfWeek(aDate: TDateTime): Integer", 1, Dt, fnDayOfWeek},
        {"function IsLeapYear(Year: Word): Boolean", 1, Dt, fnIsLeapYear},
        {"function DaysInMonth(nYear, nMonth: Integer): Integer", 1, Dt, fnDaysInMonth},

        {"function Length(s: Variant): Integer", 5, Str, fnLength},
        {"function Copy(s: String; from, count: Integer): String", 5, Str, fnCopy},
        {"function Pos(substr, s: String): Integer", 5, Str, fnPos},
        {"procedure Delete(var s: String; from, count: Integer)", 5, Str, fnDelete},
        {"procedure DeleteStr(var s: String; from, count: Integer)", 5, Str, fnDeleteStr},
        {"procedure Insert(s: String; var s2: String; pos: Integer)", 5, Str, fnInsert},
        {"function Uppercase(s: String): String", 5, Str, fnUppercase},
        {"function Lowercase(s: String): String", 5, Str, fnLowercase},
        {"function Trim(s: String): String", 5, Str, fnTrim},
        {"function NameCase(s: String): String", 5, Str, fnNameCase},
        {"function CompareText(s, s1: String): Integer", 5, Str, fnCompareText},
        {"function Chr(i: Integer): Char", 5, Str, fnChr},
        {"function Ord(ch: Char): Integer", 5, Str, fnOrd},
        {"procedure SetLength(var S: Variant; L: Integer)", 5, Str, fnSetLength},

        {"function Round(e: Extended): Integer", 3, Math, fnRound},
        {"function Trunc(e: Extended): Integer", 3, Math, fnTrunc},
        {"function Int(e: Extended): Integer", 3, Math, fnInt},
        {"function Frac(X: Extended): Extended", 3, Math, fnFrac},
        {"function Sqrt(e: Extended): Extended", 3, Math, fnSqrt},
        {"function Abs(e: Extended): Extended", 3, Math, fnAbs},
        {"function Sin(e: Extended): Extended", 3, Math, fnSin},
        {"function Cos(e: Extended): Extended", 3, Math, fnCos},
        {"function ArcTan(X: Extended): Extended", 3, Math, fnArcTan},
        {"function Tan(X: Extended): Extended", 3, Math, fnTan},
        {"function Exp(X: Extended): Extended", 3, Math, fnExp},
        {"function Ln(X: Extended): Extended", 3, Math, fnLn},
        {"function Pi: Extended", 3, Math, fnPi},

        {"procedure Inc(var i: Integer; incr: Integer = 1)", 4, Other, fnInc},
        {"procedure Dec(var i: Integer; decr: Integer = 1)", 4, Other, fnDec},
        {"procedure RaiseException(Param: String)", 4, Other, fnRaiseException},
        {"procedure ShowMessage(Msg: Variant)", 4, Other, fnShowMessage},
        {"procedure Randomize", 4, Other, fnRandomize},
        {"function Random: Extended", 4, Other, fnRandom},
        {"function ValidInt(cInt: String): Boolean", 4, Other, fnValidInt},
        {"function ValidFloat(cFlt: String): Boolean", 4, Other, fnValidFloat},
        {"function ValidDate(cDate: String): Boolean", 4, Other, fnValidDate},
        {"function ExtractFilePath(const FileName: string): string;", 4, Other, fnExtractFilePath},
        {"function CreateOleObject(ClassName: String): Variant", 4, Other, fnCreateOleObject},
        {"function VarArrayCreate(Bounds: Array; Typ: Integer): Variant", 4, Other, fnVarArrayCreate},
        {"function VarType(V: Variant): Integer", 4, Other, fnVarType},
    };
    // The order must match the numbers in FunctionEntry::Category, which index this array
    // unchecked: 0 picks FCatConv and 5 picks FCatStr.
    const QString *Categories[] = {&FCatConv, &FCatDate, &FCatFormat, &FCatMath, &FCatOther, &FCatStr};
    for (const FunctionEntry &Function : Functions)
        AddFunction(QString::fromLatin1(Function.Syntax), *Categories[Function.Category], Function.Callback, Function.Id);

    struct CodeEntry
    {
        const char *Name;
        int Code;
    };
    static const CodeEntry Codes[] = {
        {"varEmpty", varEmpty},       {"varNull", varNull},         {"varSmallint", varSmallint}, {"varInteger", varInteger},
        {"varSingle", varSingle},     {"varDouble", varDouble},     {"varCurrency", varCurrency}, {"varDate", varDate},
        {"varOleStr", varOleStr},     {"varDispatch", varDispatch}, {"varError", varError},       {"varBoolean", varBoolean},
        {"varVariant", varVariant},   {"varUnknown", varUnknown},   {"varShortInt", varShortInt}, {"varByte", varByte},
        {"varWord", varWord},         {"varLongWord", varLongWord}, {"varInt64", varInt64},       {"varStrArg", varStrArg},
        {"varString", varString},     {"varAny", varAny},           {"varTypeMask", varTypeMask}, {"varArray", varArray},
        {"varByRef", varByRef},
    };
    // The cast stores each code as a 32-bit integer, the same form in which VarType returns its
    // result, so a script can compare the two directly.
    for (const CodeEntry &Code : Codes)
        S->AddConst(QString::fromLatin1(Code.Name), QStringLiteral("Integer"), Variant(static_cast<std::int32_t>(Code.Code)));
}

// Registers one declaration with a callback that ignores the object, class and method name it is
// given and forwards only the function number and the call's argument access. The callback
// captures this, so the module must still exist whenever the script calls the function.
void TodSysFunctions::AddFunction(const QString &Syntax, const QString &Category, TodSysCallback Callback, int Id)
{
    Script()->AddMethod(Syntax,
                        TodCallMethodNewEvent([this, Callback, Id](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                            return (this->*Callback)(Id, Caller);
                        }),
                        Category);
}

// Handles conversions from one value to text. The argument is read once as a Variant and each case
// asks it for the type it needs; IntToStr asks for 64 bits, so a value beyond the Integer range is
// not cut here.
Variant TodSysFunctions::CallConvText(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    const Variant V = Caller->GetVParam(0);
    switch (Id) {
    case fnIntToStr:
        return Variant(IntToStr(V.AsInt64()));
    case fnFloatToStr:
        return Variant(FloatToStr(V.AsExtended()));
    case fnDateToStr:
        return Variant(DateToStr(V.AsDateTime()));
    case fnTimeToStr:
        return Variant(TimeToStr(V.AsDateTime()));
    case fnDateTimeToStr:
        return Variant(DateTimeToStr(V.AsDateTime()));
    case fnBoolToStr:
        return Variant(BoolToStr(V.AsBoolean()));
    default:
        return Variant();
    }
}

// Handles conversions from text to a value. Nothing is caught here, so an exception raised by a
// conversion leaves the handler and reaches its caller.
Variant TodSysFunctions::CallConvParse(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    const Variant V = Caller->GetVParam(0);
    switch (Id) {
    case fnStrToInt:
        return Variant(StrToInt(V.AsString()));
    case fnStrToInt64:
        // The cast names the Variant constructor to use, whichever 64-bit type StrToInt64 returns.
        return Variant(static_cast<long long>(StrToInt64(V.AsString())));
    case fnStrToFloat:
        return Variant(StrToFloat(V.AsString()));
    // Dates and times are built with FromDate, here and in CallDate, because the ordinary
    // constructor would see no more than a floating-point number.
    case fnStrToDate:
        return Variant::FromDate(StrToDate(V.AsString()));
    case fnStrToTime:
        return Variant::FromDate(StrToTime(V.AsString()));
    case fnStrToDateTime:
        return Variant::FromDate(StrToDateTime(V.AsString()));
    // The Variant's own Boolean conversion does the work here, so it decides which texts count as
    // true or false.
    case fnStrToBool:
        return Variant(V.AsBoolean());
    default:
        return Variant();
    }
}

// All four functions take exactly two parameters with the format or mask first, so both are read
// before the switch. The second stays a Variant because its type differs: an array, a number, a
// date or a text.
Variant TodSysFunctions::CallFormat(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    const QString Fmt = Caller->GetVParam(0).AsString();
    const Variant V = Caller->GetVParam(1);
    switch (Id) {
    case fnFormat: {
        TVarRecArray Args;
        ConvertVariantToVarRecs(V, Args);
        const QString Result = Format(Fmt, Args);
        FreeVarRecs(Args);
        return Variant(Result);
    }
    case fnFormatFloat:
        // Through Variant arithmetic first, so that integers and numeric texts are accepted.
        return Variant(FormatFloat(Fmt, (V * Variant(1.0)).AsExtended()));
    case fnFormatDateTime:
        return Variant(FormatDateTime(Fmt, V.AsDateTime()));
    case fnFormatMaskText:
        return Variant(FormatMaskText(Fmt, V.AsString()));
    default:
        return Variant();
    }
}

Variant TodSysFunctions::CallDate(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    // Arguments are read inside the cases, not up front, because Date, Time and Now have none.
    const auto Arg = [Caller](int Index) { return Caller->GetVParam(Index).AsInteger(); };
    switch (Id) {
    case fnEncodeDate:
        return Variant::FromDate(EncodeDate(Arg(0), Arg(1), Arg(2)));
    case fnDecodeDate: {
        int Year = 0, Month = 0, Day = 0;
        // The parts go to locals first and are then copied to the var parameters, so if DecodeDate
        // raises, the script's variables keep their old values. DecodeTime below follows the same
        // pattern.
        DecodeDate(Caller->GetVParam(0).AsDateTime(), Year, Month, Day);
        Caller->SetVParam(1, Variant(Year));
        Caller->SetVParam(2, Variant(Month));
        Caller->SetVParam(3, Variant(Day));
        return Variant();
    }
    case fnEncodeTime:
        return Variant::FromDate(EncodeTime(Arg(0), Arg(1), Arg(2), Arg(3)));
    case fnDecodeTime: {
        int Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
        DecodeTime(Caller->GetVParam(0).AsDateTime(), Hour, Minute, Second, MilliSecond);
        Caller->SetVParam(1, Variant(Hour));
        Caller->SetVParam(2, Variant(Minute));
        Caller->SetVParam(3, Variant(Second));
        Caller->SetVParam(4, Variant(MilliSecond));
        return Variant();
    }
    case fnDate:
        return Variant::FromDate(Date());
    case fnTime:
        return Variant::FromDate(Time());
    case fnNow:
        return Variant::FromDate(Now());
    case fnDayOfWeek:
        return Variant(DayOfWeek(Caller->GetVParam(0).AsDateTime()));
    case fnIsLeapYear:
        return Variant(IsLeapYear(Arg(0)));
    case fnDaysInMonth:
        return Variant(DaysInMonth(Arg(0), Arg(1)));
    default:
        return Variant();
    }
}

Variant TodSysFunctions::CallString(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    const Variant V = Caller->GetVParam(0);
    // Positions and counts are read as 64-bit values so that very large ones reach the clamping in
    // CopyText, DeleteText and InsertText without being narrowed first.
    const auto Int64 = [Caller](int Index) { return static_cast<qint64>(Caller->GetVParam(Index).AsInt64()); };
    switch (Id) {
    case fnLength:
        // An array's length comes from the bounds of its first dimension: 0 to 4 gives 4 - 0 + 1 =
        // 5, and an empty array with bounds 0 to -1 gives 0. Widening before the subtraction
        // prevents overflow with extreme bounds. Anything else is measured as text, in UTF-16
        // units.
        if (V.IsArray())
            return IntResult(static_cast<std::int64_t>(V.ArrayHighBound(1)) - V.ArrayLowBound(1) + 1);
        return IntResult(V.AsString().size());
    case fnCopy:
        return Variant(CopyText(V.AsString(), Int64(1), Int64(2)));
    case fnPos: {
        const QString Sub = V.AsString();
        // indexOf counts from 0 and returns -1 when nothing is found, so adding 1 gives a script
        // position or 0: "lo" in "Hello" is at index 3, position 4. An empty substring needs its
        // own answer, as indexOf would find it at index 0 and Pos would return 1.
        return Sub.isEmpty() ? Variant(0) : IntResult(Caller->GetVParam(1).AsString().indexOf(Sub) + 1);
    }
    case fnDelete:
    case fnDeleteStr:
        // Parameter 0 is the var string, so the shortened text is written back over it. Both names
        // share this code.
        Caller->SetVParam(0, Variant(DeleteText(V.AsString(), Int64(1), Int64(2))));
        return Variant();
    case fnInsert:
        // The text to insert is parameter 0 and the var string that receives it is parameter 1,
        // the reverse of Delete, where the var string comes first.
        Caller->SetVParam(1, Variant(InsertText(V.AsString(), Caller->GetVParam(1).AsString(), Int64(2))));
        return Variant();
    case fnUppercase:
        return Variant(UpperCase(V.AsString()));
    case fnLowercase:
        return Variant(LowerCase(V.AsString()));
    case fnTrim:
        return Variant(Trim(V.AsString()));
    case fnNameCase:
        return Variant(NameCase(V.AsString()));
    case fnCompareText:
        return Variant(CompareText(V.AsString(), Caller->GetVParam(1).AsString()));
    case fnChr: {
        const qint64 Code = V.AsInt64();
        // A Char is one UTF-16 unit, so codes above 0xFFFF do not fit. Without this test the cast
        // would silently wrap: 65601 would become 65, the letter A.
        if (Code < 0 || Code > 0xFFFF)
            RaiseRangeError();
        return Variant(QString(QChar(static_cast<char16_t>(Code))));
    }
    case fnOrd: {
        const QString Text = V.AsString();
        // An empty text has no first character and front() must not be called on it. With a longer
        // text only the first unit counts: "AB" gives 65.
        if (Text.isEmpty())
            RaiseRangeError();
        return Variant(static_cast<std::int32_t>(Text.front().unicode()));
    }
    case fnSetLength: {
        // A negative length is treated as 0, for strings and arrays alike.
        const qint64 Length = std::max<qint64>(Int64(1), 0);
        if (V.IsString()) {
            CheckLength(Length);
            QString Text = V.AsString();
            const qsizetype Old = Text.size();
            Text.resize(Length);
            // Characters a longer text gains are blanks, never undefined memory.
            for (qsizetype i = Old; i < Length; ++i)
                Text[i] = QLatin1Char(' ');
            // Passing V.Kind() along keeps the string kind of the original Variant when the
            // resized text is stored.
            Caller->SetVParam(0, Variant::FromString(Text, V.Kind()));
        } else {
            Variant Array = V;
            if (!Array.IsArray())
                throw EVariantInvalidOpError(QStringLiteral("Invalid variant operation"));
            // The argument is the new high bound, so a length of 5 gives 4 and a length of 0 gives
            // -1. The limit is applied in 64 bits before the cast, because a larger value would
            // wrap when narrowed. Array is a local Variant, so the result still has to be stored
            // in parameter 0.
            Array.ArrayRedim(static_cast<int>(std::min<qint64>(Length - 1, INT32_MAX)));
            Caller->SetVParam(0, Array);
        }
        return Variant();
    }
    default:
        return Variant();
    }
}

Variant TodSysFunctions::CallMath(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    // Pi is declared without parameters, so no argument is read for it.
    const Extended X = Id == fnPi ? 0 : Caller->GetVParam(0).AsExtended();
    switch (Id) {
    // nearbyint follows the current rounding mode, by default to the nearest value with halves
    // going to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    case fnRound:
        return IntegerResult(std::nearbyint(X));
    case fnTrunc:
        return IntegerResult(std::trunc(X));
    // Int drops the fraction like Trunc but keeps a floating-point result, so a value beyond the
    // 64-bit range does not raise here.
    case fnInt:
        return CheckedFloat(std::trunc(X));
    // The fraction keeps the sign of the argument: -2.75 - (-2) gives -0.75.
    case fnFrac:
        return CheckedFloat(X - std::trunc(X));
    case fnSqrt:
        return CheckedFloat(std::sqrt(X));
    case fnAbs:
        return CheckedFloat(std::fabs(X));
    case fnSin:
        return CheckedFloat(std::sin(X));
    case fnCos:
        return CheckedFloat(std::cos(X));
    case fnArcTan:
        return CheckedFloat(std::atan(X));
    case fnTan:
        // The pole flag stays off, so an infinite quotient would raise EOverflow, not EZeroDivide.
        return CheckedFloat(std::sin(X) / std::cos(X));
    case fnExp:
        return CheckedFloat(std::exp(X));
    case fnLn:
        // Zero raises EZeroDivide through the flag, while a negative argument makes std::log
        // return NaN and raises EInvalidOp.
        return CheckedFloat(std::log(X), X == 0);
    case fnPi:
        return Variant(3.1415926535897932385L);
    default:
        return Variant();
    }
}

Variant TodSysFunctions::CallOther(int Id, TodMethodHelper *Caller)
{
    using namespace od_isysrtti;
    const Variant V = Caller->GetVParam(0);
    switch (Id) {
    case fnVarToStr:
        return Variant(V.AsString());
    // The sum is formed by Variant arithmetic and written back to the var parameter, so the
    // operand types decide the type of the result. Dec works the same way.
    case fnInc:
        Caller->SetVParam(0, V + Caller->GetVParam(1));
        return Variant();
    case fnDec:
        Caller->SetVParam(0, V - Caller->GetVParam(1));
        return Variant();
    // The script's text becomes the message of a plain Exception, which passes through the
    // callback to whoever runs the script.
    case fnRaiseException:
        throw Exception(V.AsString());
    case fnShowMessage:
        UIService().ShowMessageText(V.AsString());
        return Variant();
    case fnRandomize:
        Randomize();
        return Variant();
    case fnRandom:
        return Variant(Random());
    case fnValidInt:
        return Variant(ValidInt(V.AsString()));
    case fnValidFloat:
        return Variant(ValidFloat(V.AsString()));
    // ValidDate receives the Variant itself, unlike ValidInt and ValidFloat, which are given its
    // text.
    case fnValidDate:
        return Variant(ValidDate(V));
    case fnExtractFilePath:
        return Variant(ExtractFilePath(V.AsString()));
    case fnCreateOleObject:
        // No automation on this platform: no class name is registered.
        throw EOleSysError(QStringLiteral("Invalid class string"));
    // The script's array is copied in order into a list of integers, from its own low bound to its
    // high bound, so it need not start at 0. An argument that is not an array leaves the list
    // empty.
    case fnVarArrayCreate: {
        std::vector<int> Bounds;
        if (V.IsArray())
            for (int i = V.ArrayLowBound(); i <= V.ArrayHighBound(); ++i)
                Bounds.push_back(V.GetElement({i}).AsInteger());
        return VarArrayCreate(Bounds, static_cast<TVarType>(Caller->GetVParam(1).AsInteger()));
    }
    // The number can be compared with the var constants that the constructor registers, such as
    // varInteger or varString.
    case fnVarType:
        return Variant(static_cast<std::int32_t>(V.VarType()));
    default:
        return Variant();
    }
}
