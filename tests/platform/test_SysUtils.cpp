// The run-time library: the script functions' documented cases, the rules where this system
// deliberately differs from Free Pascal (kept out of the golden tables), and other settings.
#include "PlatformTypes.h"
#include "SysUtils.h"
#include "Variant.h"
#include "VariantTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

using qvxtest::RaisedBy;

namespace {

class SysUtilsTest : public qvxtest::RtlTest
{
};

struct TextCase
{
    const char *Name;
    std::function<QString()> Call;
    const char *Expected;
};

void sysCheckTexts(const std::vector<TextCase> &cases)
{
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto raised = RaisedBy([&] { (void)c.Call(); });
        ASSERT_TRUE(raised.first.isEmpty()) << raised.first.toStdString() << ": " << raised.second.toStdString();
        EXPECT_EQ(c.Call(), QString::fromUtf8(c.Expected));
    }
}

struct ErrorCase
{
    const char *Name;
    std::function<void()> Call;
    const char *ClassName;
    const char *Message;    // nullptr: any message
};

void sysCheckErrors(const std::vector<ErrorCase> &cases)
{
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto raised = RaisedBy(c.Call);
        EXPECT_EQ(raised.first, QString::fromUtf8(c.ClassName));
        if (c.Message) {
            EXPECT_EQ(raised.second, QString::fromUtf8(c.Message));
        }
    }
}

TEST_F(SysUtilsTest, ScriptFunctionCases)
{
    const TDateTime sunday = EncodeDate(2024, 1, 7);
    sysCheckTexts({
        {"BoolToStr(True)", [] { return BoolToStr(true); }, "-1"},
        {"BoolToStr(False)", [] { return BoolToStr(false); }, "0"},
        {"IntToStr beyond 32 bits", [] { return IntToStr(9000000000LL); }, "9000000000"},
        {"NameCase", [] { return NameCase(QStringLiteral("JOHN SMITH")); }, "John Smith"},
        {"NameCase with two blanks", [] { return NameCase(QStringLiteral("a  b")); }, "A  B"},
        {"NameCase with a blank at the end", [] { return NameCase(QStringLiteral("ab ")); }, "Ab "},
        {"Trim removes control characters", [] { return Trim(QStringLiteral("\t x y \r\n")); }, "x y"},
        {"Format", [] { return Format(QStringLiteral("%d-%s"), {5, "x"}); }, "5-x"},
        {"FormatFloat of an integer", [] { return FormatFloat(QStringLiteral("0.00"), 3); }, "3.00"},
        {"FormatFloat thousands", [] { return FormatFloat(QStringLiteral("#,##0.00"), 1234567.891); }, "1,234,567.89"},
        {"DateToStr", [] { return DateToStr(EncodeDate(2024, 3, 5)); }, "2024/3/5"},
        {"TimeToStr", [] { return TimeToStr(EncodeTime(7, 8, 9, 0)); }, "7:08:09"},
        {"DateTimeToStr", [] { return DateTimeToStr(EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 0)); },
         "2024/3/5 7:08:09"},
        {"FormatDateTime long date", [] { return FormatDateTime(QStringLiteral("dddddd"), EncodeDate(2024, 3, 5)); },
         "2024年3月5日"},
        {"FormatDateTime names", [] { return FormatDateTime(QStringLiteral("dddd mmmm"), EncodeDate(2024, 3, 5)); },
         "星期二 三月"},
        {"FormatDateTime am/pm", [] { return FormatDateTime(QStringLiteral("h:nn ampm"), EncodeTime(15, 4, 0, 0)); },
         "3:04 下午"},
        {"VarToStr(Null)", [] { return VarToStr(Variant::Null()); }, ""},
    });
    EXPECT_TRUE(StrToBool(QStringLiteral("True")));
    EXPECT_FALSE(StrToBool(QStringLiteral("0")));
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(-2.5L), -2);
    EXPECT_EQ(Trunc(-2.7L), -2);
    EXPECT_EQ(Int(2.7L), 2.0L);
    EXPECT_EQ(Frac(-2.5L), -0.5L);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DayOfWeek(sunday), 1);
    EXPECT_EQ(DayOfWeek(sunday + 6.75), 7);
    EXPECT_FALSE(ValidInt(QStringLiteral("12a")));
    EXPECT_TRUE(ValidInt(QStringLiteral("-12")));
    EXPECT_TRUE(ValidFloat(QStringLiteral("1.5e3")));
    EXPECT_FALSE(ValidFloat(QStringLiteral("1,5")));
    EXPECT_TRUE(ValidDate(Variant::FromDate(EncodeDate(2024, 3, 5))));
    EXPECT_TRUE(ValidDate(Variant("2024/3/5")));
    EXPECT_FALSE(ValidDate(Variant("2024/2/30")));
    EXPECT_FALSE(ValidDate(VarArrayOf({Variant(1)})));
    EXPECT_LT(CompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_EQ(CompareText(QStringLiteral("Straße"), QStringLiteral("STRASSE")) == 0, false);
    EXPECT_EQ(CompareText(QStringLiteral("Abc"), QStringLiteral("aBC")), 0);
    EXPECT_EQ(Variant(QStringLiteral("s")).VarType(), 258);
    EXPECT_EQ(Variant(3).VarType(), 3);

    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(EncodeDate(2024, 2, 29), y, m, d);
    EXPECT_EQ(QStringLiteral("%1-%2-%3").arg(y).arg(m).arg(d), QStringLiteral("2024-2-29"));
    DecodeTime(EncodeTime(23, 59, 58, 999), h, n, s, ms);
    EXPECT_EQ(QStringLiteral("%1:%2:%3.%4").arg(h).arg(n).arg(s).arg(ms), QStringLiteral("23:59:58.999"));
}

TEST_F(SysUtilsTest, ErrorsCarryThePlatformMessages)
{
    sysCheckErrors({
        {"StrToInt", [] { StrToInt(QStringLiteral("abc")); }, "EConvertError", "'abc' is not a valid integer value"},
        {"StrToInt64", [] { StrToInt64(QStringLiteral("1.5")); }, "EConvertError", "'1.5' is not a valid integer value"},
        {"StrToFloat", [] { StrToFloat(QStringLiteral("1,5")); }, "EConvertError",
         "'1,5' is not a valid floating point value"},
        {"StrToDate", [] { StrToDate(QStringLiteral("2024/13/1")); }, "EConvertError", "'2024/13/1' is not a valid date"},
        {"StrToTime", [] { StrToTime(QStringLiteral("25:00")); }, "EConvertError", "'25:00' is not a valid time"},
        {"StrToDateTime", [] { StrToDateTime(QStringLiteral("x")); }, "EConvertError", "'x' is not a valid date and time"},
        {"EncodeDate", [] { EncodeDate(2023, 2, 29); }, "EConvertError", "Invalid argument to date encode"},
        {"EncodeTime", [] { EncodeTime(24, 0, 0, 0); }, "EConvertError", "Invalid argument to time encode"},
        {"DaysInMonth of month 13", [] { DaysInMonth(2024, 13); }, "ERangeError", "Range check error"},
        {"Format with a wrong argument", [] { Format(QStringLiteral("%d"), {"x"}); }, "EConvertError",
         "Format '%d' invalid or incompatible with argument"},
        {"Format without argument", [] { Format(QStringLiteral("%s %s"), {"x"}); }, "EConvertError",
         "No argument for format '%s'"},
        {"StrToBool", [] { StrToBool(QStringLiteral("yes")); }, "EConvertError", "'yes' is not a valid boolean value"},
    });
}

// Where the rules of this system differ from Free Pascal's library, these cases were kept out
// of the golden tables; each states the rule the system follows.
TEST_F(SysUtilsTest, RulesThatDifferFromFreePascal)
{
    sysCheckTexts({
        // An empty section of a float pattern falls back to the first section.
        {"empty negative section", [] { return FormatFloat(QStringLiteral("0.0;;z"), -1); }, "-1.0"},
        {"empty zero section", [] { return FormatFloat(QStringLiteral("#,##0.00;;"), 0); }, "0.00"},
        // A value rounding to zero writes only the decimals the "0"s ask for.
        {"tiny value, optional decimals", [] { return FormatFloat(QStringLiteral("0.###"), 0.0001); }, "0"},
        {"tiny value, no digits", [] { return FormatFloat(QStringLiteral("#.##"), 0.001); }, ""},
        {"tiny value, some zeros", [] { return FormatFloat(QStringLiteral("##0.0#"), 0.001); }, "0.0"},
        // The exponent format of Format has the platform's 15 digits.
        {"%e", [] { return Format(QStringLiteral("%e"), {1.5}); }, "1.50000000000000E+000"},
        // A negative amount that rounds to zero loses its sign in every fixed format.
        {"currency of -0.001", [] { return FloatToStrF(-0.001, ffCurrency, 15, 0); }, "¥0"},
        // Singles are written with the 15 digits of their value, like every float.
        {"single as text", [] { return Variant(0.1f).AsString(); }, "0.100000001490116"},
        // An empty value fills an edit mask with blanks (Free Pascal crashes).
        {"empty mask value", [] { return FormatMaskText(QStringLiteral("000-0000;0;_"), QString()); }, "   -    "},
        // Saved literals already in the value are taken over, missing ones are inserted.
        {"mask with literals", [] { return FormatMaskText(QStringLiteral("(999)000-0000;1;_"), QStringLiteral("(555)123-4567")); },
         "(555)123-4567"},
        {"mask missing literals", [] { return FormatMaskText(QStringLiteral("(999)000-0000;1;_"), QStringLiteral("5551234")); },
         "(555)123-4   "},
        {"mask right aligned", [] { return FormatMaskText(QStringLiteral("!000;0;_"), QStringLiteral("7")); }, "  7"},
        {"mask separators from the settings", [] { return FormatMaskText(QStringLiteral("00/00 00:00;0;_"), QStringLiteral("12312359")); },
         "12/31 23:59"},
    });
    // Integers beyond their kind raise instead of wrapping around.
    sysCheckErrors({
        {"StrToInt beyond 32 bits", [] { StrToInt(QStringLiteral("2147483648")); }, "EConvertError", nullptr},
        {"text to Integer beyond 32 bits", [] { Variant("2147483648").AsInteger(); }, "EVariantOverflowError", nullptr},
        {"float to Integer beyond 32 bits", [] { Variant(1e10).AsType(varInteger); }, "EVariantOverflowError", nullptr},
        {"float to Byte", [] { Variant(-2.5).AsType(varByte); }, "EVariantOverflowError", nullptr},
        {"Format %z", [] { Format(QStringLiteral("%z"), {5}); }, "EConvertError", "Format '%z' invalid or incompatible with argument"},
        {"Format with a lone %", [] { Format(QStringLiteral("%"), {5}); }, "EConvertError", nullptr},
        {"Format with a huge width", [] { Format(QStringLiteral("%99999999d"), {5}); }, "EConvertError", nullptr},
        // A width or precision taken from an argument is held to the same bound as written digits.
        {"Format with a huge width argument", [] { Format(QStringLiteral("%*d"), {2000000000, 5}); }, "EConvertError",
         "Format '%*' invalid or incompatible with argument"},
        {"Format with a huge left width argument", [] { Format(QStringLiteral("%-*s|"), {1500000000, "x"}); },
         "EConvertError", nullptr},
        {"Format with a huge precision argument", [] { Format(QStringLiteral("%.*d"), {2000000000, 5}); }, "EConvertError",
         nullptr},
        // Every float division by zero is "Floating point division by zero" (report errors test
        // for this exact text).
        {"division by an integer zero", [] { (void)(Variant(7) / Variant(0)); }, "EZeroDivide", "Floating point division by zero"},
        {"division by a double zero", [] { (void)(Variant(7.5) / Variant(0.0)); }, "EZeroDivide", "Floating point division by zero"},
        {"float overflow", [] { (void)(Variant(1e300) * Variant(1e300)); }, "EOverflow", "Floating point overflow"},
        {"date overflow", [] { (void)(Variant::FromDate(45000) + Variant(1e7)); }, "EVariantOverflowError", nullptr},
        {"text that is no date", [] { Variant("1.5").AsType(varDate); }, "EVariantTypeCastError", nullptr},
    });
    // NaN, the infinities and serials beyond the day count are no date (Free Pascal's decoding
    // raises the same for them; it clamps some to 9999-12-31 instead, which we do not copy).
    const double noDates[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 3e9, -3e9};
    for (const double noDate : noDates) {
        SCOPED_TRACE(noDate);
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(RaisedBy([&] { FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), noDate); }).second,
                  QStringLiteral("Invalid floating point operation"));
        EXPECT_EQ(RaisedBy([&] { DecodeTime(noDate, y, m, d, d); }).first, QStringLiteral("EInvalidOp"));
        EXPECT_EQ(RaisedBy([&] { DecodeDate(noDate, y, m, d); }).first, QStringLiteral("EInvalidOp"));
        EXPECT_EQ(RaisedBy([&] { Variant::FromDate(noDate).AsString(); }).first, QStringLiteral("EInvalidOp"));
    }
    // The widest dates still decode: the last day of year 9999 and a time just before midnight.
    EXPECT_EQ(DateTimeToStr(EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0)), QStringLiteral("9999/12/31 23:59:59"));
    // Round and Trunc of what has no 64-bit integer give the processor's "integer indefinite".
    EXPECT_EQ(Round(std::nanl("")), INT64_MIN);
    EXPECT_EQ(Trunc(1e300L), INT64_MIN);
    EXPECT_EQ(Round(-0x1p63L), INT64_MIN);
    EXPECT_EQ(Trunc(9223372036854775807.0L), INT64_MAX);    // exact in 80 bits
    EXPECT_EQ(StrToFloat(QStringLiteral("-0")), 0.0L);
    EXPECT_TRUE(std::signbit(StrToFloat(QStringLiteral("-0"))));
    EXPECT_EQ(RaisedBy([] { Variant("1e309").AsDouble(); }).first, QStringLiteral("EVariantTypeCastError"));
    EXPECT_EQ(StrToInt(QStringLiteral("$FFFFFFFF")), -1);    // hexadecimal fills the bits

    // A date with a numeric text counts the text as days.
    EXPECT_TRUE((Variant::FromDate(45000) + Variant("1.5")).Identical(Variant::FromDate(45001.5)));
    // A Boolean compared with a number takes the number as a Boolean; False < True.
    EXPECT_TRUE(Variant(true) == Variant(1));
    EXPECT_TRUE(Variant(1) == Variant(true));
    EXPECT_TRUE(Variant(0.1) == Variant(true));
    EXPECT_TRUE(Variant(false) < Variant(true));
    EXPECT_TRUE(Variant(0) < Variant(true));
    EXPECT_TRUE(Variant(true) > Variant(0));
    // Negating the smallest Integer gives an Int64.
    EXPECT_TRUE((-Variant(INT32_MIN)).Identical(Variant(static_cast<std::int64_t>(2147483648LL))));
}

// Round takes halves to the even neighbour in the whole 64-bit range, also where the value
// has more digits than a double holds, and gives the "integer indefinite" for what has no
// 64-bit integer.
TEST_F(SysUtilsTest, RoundTakesHalvesToEvenAndRefusesWhatHasNoInteger)
{
    struct RoundCase
    {
        long double Value;
        std::int64_t Expected;
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    const RoundCase cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-3.5L, -4},
        {-0.0L, 0},
        {0.49999999999L, 0},
        {2.50000000001L, 3},
        {-2.7L, -3},
        {4503599627370496.5L, 4503599627370496},            // 2^52 + 0.5: no double holds it
        {4503599627370497.5L, 4503599627370498},
        {0x1p62L + 0.5L, std::int64_t(1) << 62},
        {9223372036854775807.0L, INT64_MAX},
        {-0x1p63L + 1, INT64_MIN + 1},
        {0x1p63L, INT64_MIN},
        {-0x1p63L - 2, INT64_MIN},
        {1e300L, INT64_MIN},
        {-1e300L, INT64_MIN},
        {inf, INT64_MIN},
        {-inf, INT64_MIN},
        {std::nanl(""), INT64_MIN},
    };
    for (const RoundCase &c : cases) {
        SCOPED_TRACE(double(c.Value));
        EXPECT_EQ(Round(c.Value), c.Expected);
    }
}

TEST_F(SysUtilsTest, OtherSettingsChangeSeparatorsAndDateOrder)
{
    TFormatSettings &s = FormatSettings();
    s.DecimalSeparator = QLatin1Char(',');
    s.ThousandSeparator = QLatin1Char('.');
    s.DateSeparator = QLatin1Char('.');
    s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.LongTimeFormat = QStringLiteral("hh:mm:ss");
    sysCheckTexts({
        {"FormatFloat", [] { return FormatFloat(QStringLiteral("#,##0.00"), 1234567.891); }, "1.234.567,89"},
        {"FloatToStr", [] { return FloatToStr(2.5); }, "2,5"},
        {"Format %n", [] { return Format(QStringLiteral("%n"), {1234.5}); }, "1.234,50"},
        {"DateToStr", [] { return DateToStr(EncodeDate(2024, 3, 5)); }, "05.03.2024"},
        {"Variant text", [] { return Variant::FromDate(EncodeDate(2024, 3, 5) + 0.5).AsString(); }, "05.03.2024 12:00:00"},
    });
    EXPECT_EQ(StrToFloat(QStringLiteral("2,5")), 2.5L);
    EXPECT_EQ(StrToDate(QStringLiteral("5.3.2024")), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(Variant("2,5").AsDouble(), 2.5);
    EXPECT_EQ(RaisedBy([] { StrToFloat(QStringLiteral("2.5")); }).first, QStringLiteral("EConvertError"));

    // Month-first order and a two-digit year inside the century window.
    s.DateSeparator = QLatin1Char('/');
    s.ShortDateFormat = QStringLiteral("M/d/yy");
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    const int twoDigit = (year + 10) % 100;    // within the 50-year window ahead
    const TDateTime parsed = StrToDate(QStringLiteral("3/5/%1").arg(twoDigit, 2, 10, QLatin1Char('0')));
    DecodeDate(parsed, year, month, day);
    EXPECT_EQ(year % 100, twoDigit);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 5);
}

} // namespace
