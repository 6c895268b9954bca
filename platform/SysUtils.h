#pragma once
// The run-time library: number and date conversion and formatting with the platform's pattern
// languages. Every function without an explicit TFormatSettings uses the process-wide
// FormatSettings(). Failures raise the platform's exceptions (EConvertError with the platform's
// messages, EOverflow, EInvalidOp).
#include "Currency.h"
#include "FormatSettings.h"
#include "PlatformTypes.h"
#include "Variant.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

// ---- integers -------------------------------------------------------------------------------
QString IntToStr(std::int64_t value);
QString IntToHex(std::int64_t value, int digits);
// Decimal, or hexadecimal after "$" or "0x"; leading and trailing blanks allowed, a sign allowed.
// EConvertError "'abc' is not a valid integer value".
std::int32_t StrToInt(const QString &text);
std::int64_t StrToInt64(const QString &text);
std::int32_t StrToIntDef(const QString &text, std::int32_t defaultValue);
bool TryStrToInt(const QString &text, std::int32_t &value);
bool TryStrToInt64(const QString &text, std::int64_t &value);

// ---- floats ---------------------------------------------------------------------------------
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: 0.1 + 0.2 gives "0.3", 1e20 gives "1E20".
QString FloatToStr(Extended value);
QString FloatToStr(Extended value, const TFormatSettings &settings);
QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits, const TFormatSettings &settings);
// The platform's float pattern: sections "positive;negative;zero", "0" digit, "#" optional
// digit, "." decimal point, "," thousands separators, "E+"/"E-"/"e+"/"e-" exponent, quoted text.
QString FormatFloat(const QString &format, Extended value);
QString FormatFloat(const QString &format, Extended value, const TFormatSettings &settings);
QString CurrToStr(Currency value);
QString CurrToStr(Currency value, const TFormatSettings &settings);
// Decimal separator of the settings only; blanks around the number allowed; exponent allowed.
// EConvertError "'abc' is not a valid floating point value".
Extended StrToFloat(const QString &text);
Extended StrToFloat(const QString &text, const TFormatSettings &settings);
bool TryStrToFloat(const QString &text, Extended &value);
bool TryStrToFloat(const QString &text, Extended &value, const TFormatSettings &settings);
bool TryStrToFloat(const QString &text, double &value);
Currency StrToCurr(const QString &text);
bool TryStrToCurr(const QString &text, Currency &value, const TFormatSettings &settings);

// ---- Booleans -------------------------------------------------------------------------------
// "True"/"False" (any case) or a number (non-zero is True).
bool TryStrToBool(const QString &text, bool &value);
bool StrToBool(const QString &text);
// "-1" / "0", or "True" / "False" with useBoolStrs.
QString BoolToStr(bool value, bool useBoolStrs = false);

// ---- Format ---------------------------------------------------------------------------------
// One argument of Format: the platform's open-array element.
enum TVarRecType {
    vtInteger,
    vtBoolean,
    vtChar,
    vtExtended,
    vtString,
    vtPointer,
    vtObject,
    vtWideChar,
    vtCurrency,
    vtVariant,
    vtInt64,
    vtUnicodeString
};

struct TVarRec
{
    TVarRecType VType = vtInteger;
    std::int64_t VInteger = 0;     // vtInteger, vtInt64, vtBoolean, vtPointer, vtCurrency (scaled)
    Extended VExtended = 0;        // vtExtended
    QString VString;               // vtString, vtUnicodeString, vtChar, vtWideChar
    Variant VVariant;              // vtVariant

    TVarRec() = default;
    TVarRec(std::int32_t v) : VType(vtInteger), VInteger(v) {}
    TVarRec(long v) : VType(vtInt64), VInteger(v) {}
    TVarRec(long long v) : VType(vtInt64), VInteger(v) {}
    TVarRec(bool v) : VType(vtBoolean), VInteger(v) {}
    TVarRec(double v) : VType(vtExtended), VExtended(v) {}
    TVarRec(long double v) : VType(vtExtended), VExtended(v) {}
    TVarRec(Currency v) : VType(vtCurrency), VInteger(v.Scaled) {}
    TVarRec(const QString &v) : VType(vtUnicodeString), VString(v) {}
    TVarRec(const char *v) : VType(vtUnicodeString), VString(QString::fromUtf8(v)) {}
    TVarRec(QChar v) : VType(vtWideChar), VString(v) {}
    TVarRec(const Variant &v) : VType(vtVariant), VVariant(v) {}
    static TVarRec ShortString(const QString &v)
    {
        TVarRec r;
        r.VType = vtString;
        r.VString = v.left(255);
        return r;
    }
};

// The platform's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with the types
// d u e f g n m p s x, "*" for index, width or precision taken from the arguments, "%%" for "%".
// EConvertError "Format '%s' invalid or incompatible with argument" / "No argument for format '%s'".
QString Format(const QString &format, const std::vector<TVarRec> &args);
QString Format(const QString &format, const std::vector<TVarRec> &args, const TFormatSettings &settings);
QString Format(const QString &format, std::initializer_list<TVarRec> args);

// ---- dates and times ------------------------------------------------------------------------
// A date-time is the number of days since 1899-12-30, the time of day as the fraction.
using TDateTime = double;

struct TSystemTime
{
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0, DayOfWeek = 0;
};

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);
// The script's DaysInMonth: ERangeError "Range check error" for a month outside 1..12.
int DaysInMonth(int year, int month);
// The script's DaysInMonth: ERangeError "Range check error" for a month outside 1..12.
int DaysInMonth(int year, int month);
// EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int milliSecond);
bool TryEncodeDate(int year, int month, int day, TDateTime &date);
bool TryEncodeTime(int hour, int minute, int second, int milliSecond, TDateTime &time);
void DecodeDate(TDateTime date, int &year, int &month, int &day);
void DecodeTime(TDateTime time, int &hour, int &minute, int &second, int &milliSecond);
void DecodeDateTime(TDateTime dateTime, TSystemTime &parts);
// 1 for Sunday up to 7 for Saturday.
int DayOfWeek(TDateTime date);
TDateTime Date();
TDateTime Time();
TDateTime Now();

// Tokens: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt am/pm
// a/p ampm / : and quoted text; "m" after "h" means minutes.
QString FormatDateTime(const QString &format, TDateTime dateTime);
QString FormatDateTime(const QString &format, TDateTime dateTime, const TFormatSettings &settings);
QString DateToStr(TDateTime date);
QString TimeToStr(TDateTime time);
// The date, then the long time unless the time is midnight.
QString DateTimeToStr(TDateTime dateTime);
QString DateToStr(TDateTime date, const TFormatSettings &settings);
QString TimeToStr(TDateTime time, const TFormatSettings &settings);
QString DateTimeToStr(TDateTime dateTime, const TFormatSettings &settings);
// EConvertError "'x' is not a valid date" / "... valid time" / "... valid date and time".
TDateTime StrToDate(const QString &text);
TDateTime StrToTime(const QString &text);
TDateTime StrToDateTime(const QString &text);
bool TryStrToDate(const QString &text, TDateTime &value);
bool TryStrToTime(const QString &text, TDateTime &value);
bool TryStrToDateTime(const QString &text, TDateTime &value);
bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings);
bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &settings);
bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &settings);

// ---- edit masks -----------------------------------------------------------------------------
// The platform's edit-mask formatting: "mask;save literals;blank".
QString FormatMaskText(const QString &editMask, const QString &value);

// ---- mathematics ----------------------------------------------------------------------------
// Round (halves to even) and Trunc are in PlatformTypes.h. Int keeps the float kind.
inline Extended Int(Extended value) { return std::truncl(value); }
inline Extended Frac(Extended value) { return value - std::truncl(value); }

// ---- strings --------------------------------------------------------------------------------
// Blanks and control characters (<= ' ') removed at both ends.
QString Trim(const QString &text);
QString TrimLeft(const QString &text);
QString TrimRight(const QString &text);
QString UpperCase(const QString &text);
QString LowerCase(const QString &text);
// Lower case, then the first character and every character after a blank upper-cased.
QString NameCase(const QString &text);
// Case-insensitive comparison: negative, 0 or positive.
int CompareText(const QString &a, const QString &b);
int CompareStr(const QString &a, const QString &b);
bool SameText(const QString &a, const QString &b);

// ---- random numbers -------------------------------------------------------------------------
// The process's one generator. It starts from a fixed seed until Randomize seeds it from the clock.
void Randomize();
void RandSeed(std::uint64_t seed);
// A float in [0, 1).
double Random();

// ---- file names -----------------------------------------------------------------------------
// The path part of a file name: up to and including the last path delimiter (a backslash or "/") or
// drive colon; empty when there is none.
QString ExtractFilePath(const QString &fileName);

// ---- validity tests (the script's ValidInt, ValidFloat, ValidDate) --------------------------
bool ValidInt(const QString &text);
bool ValidFloat(const QString &text);
// A date-time value is first written with the short date format.
bool ValidDate(const Variant &value);
