// The Variant and run-time-library functions against the golden tables written by Free Pascal
// (tests/tools/rtl_oracle.pas), with the same explicit Simplified Chinese settings.
#include "RtlGolden.h"
#include "SysUtils.h"
#include "VariantTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace rtlgolden;

namespace {

// Replays tables of recorded calls through the platform's functions. Each test reads one table,
// turns the input fields of a line into arguments, runs the call inside Outcome so that a raised
// error becomes a result like any other, and passes it to goldenCheck with the field holding the
// expected result. Differences gather in a TMismatches that the test reports once after its loop,
// so one wrong line does not hide the later ones. Where a table holds bare text or numbers, the
// test puts the type name in front before comparing; a field starting with '!' is compared as it
// stands.
class RtlGoldenTest : public qvxtest::RtlTest
{
};

// Maps the operator as the table spells it to the matching Variant operation. Nothing is caught
// here: an error raised by the operation travels to the Outcome around the call and is compared
// there.
Variant goldenBinaryOp(const QString &op, const Variant &a, const Variant &b)
{
    if (op == QLatin1String("+")) return a + b;
    if (op == QLatin1String("-")) return a - b;
    if (op == QLatin1String("*")) return a * b;
    if (op == QLatin1String("/")) return a / b;
    // Pascal keeps two divisions apart: 7 / 2 gives 3.5 while 7 div 2 gives 3, so div must not
    // share the C++ operator used for '/'.
    if (op == QLatin1String("div")) return VarIntDiv(a, b);
    if (op == QLatin1String("mod")) return VarMod(a, b);
    if (op == QLatin1String("shl")) return VarShl(a, b);
    if (op == QLatin1String("shr")) return VarShr(a, b);
    if (op == QLatin1String("and")) return VarAnd(a, b);
    if (op == QLatin1String("or")) return VarOr(a, b);
    if (op == QLatin1String("xor")) return VarXor(a, b);
    // Comparisons yield a C++ bool; wrapping it in a Variant lets them go through the same check
    // as the arithmetic results.
    if (op == QLatin1String("=")) return Variant(a == b);
    if (op == QLatin1String("<>")) return Variant(a != b);
    if (op == QLatin1String("<")) return Variant(a < b);
    if (op == QLatin1String(">")) return Variant(a > b);
    if (op == QLatin1String("<=")) return Variant(a <= b);
    if (op == QLatin1String(">=")) return Variant(a >= b);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty Variant goes on to the comparison.
    ADD_FAILURE() << "unknown operator " << op.toStdString();
    return Variant();
}

// Compares the outcome and, for values, the text the oracle printed for them.
void goldenCheck(TMismatches &mismatches, const TGoldenLine &line, const TOutcome &ours, const QString &expected,
                 const QString *expectedText)
{
    // Counted before the checks, so lines that fail are part of the total too.
    mismatches.Count();
    if (!Matches(ours, expected)) {
        mismatches.Add(line, Describe(ours));
        return;
    }
    // An outcome that was expected to raise has matched by now but holds no value to turn into
    // text.
    if (expectedText && !ours.Raised) {
        // The conversion to text may itself raise; its own Outcome turns that into a mismatch of
        // this line instead of ending the test.
        const TOutcome text = Outcome([&] { return Variant(ours.Value.AsString()); });
        // Raised is tested first, so the string is read only from an outcome that has one.
        if (text.Raised || text.Value.RawString() != *expectedText)
            mismatches.Add(line, QStringLiteral("text ") + Describe(text));
    }
}

TEST_F(RtlGoldenTest, VariantOperators)
{
    TMismatches mismatches(QStringLiteral("variant_ops"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("variant_ops.txt"))) {
        // Operands are decoded outside Outcome, so an error in decoding cannot pass for the
        // operator's own result.
        const Variant a = DecodeValue(line.Fields[1]);
        const Variant b = DecodeValue(line.Fields[2]);
        const TOutcome ours = Outcome([&] { return goldenBinaryOp(line.Fields[0], a, b); });
        // Field 3 is the expected typed value, field 4 the text that value must convert to.
        goldenCheck(mismatches, line, ours, line.Fields[3], &line.Fields[4]);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, VariantUnaryOperators)
{
    TMismatches mismatches(QStringLiteral("variant_unary"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("variant_unary.txt"))) {
        const Variant a = DecodeValue(line.Fields[1]);
        // Every name other than "neg" runs VarNot, so a further unary operator in the table needs
        // a branch of its own here.
        const TOutcome ours = Outcome([&] { return line.Fields[0] == QLatin1String("neg") ? VarNeg(a) : VarNot(a); });
        goldenCheck(mismatches, line, ours, line.Fields[2], &line.Fields[3]);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, VariantConversions)
{
    // The keys must match the table's spelling exactly. VarToStr is not among them because it is a
    // function with its own branch, not a target type.
    const std::map<QString, TVarType> targets = {{QStringLiteral("Smallint"), varSmallint},
        {QStringLiteral("Integer"), varInteger}, {QStringLiteral("Single"), varSingle},
        {QStringLiteral("Double"), varDouble}, {QStringLiteral("Currency"), varCurrency},
        {QStringLiteral("Date"), varDate}, {QStringLiteral("OleStr"), varOleStr},
        {QStringLiteral("Boolean"), varBoolean}, {QStringLiteral("ShortInt"), varShortInt},
        {QStringLiteral("Byte"), varByte}, {QStringLiteral("Word"), varWord},
        {QStringLiteral("LongWord"), varLongWord}, {QStringLiteral("Int64"), varInt64},
        {QStringLiteral("UnicodeString"), varUString}};
    TMismatches mismatches(QStringLiteral("variant_conv"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("variant_conv.txt"))) {
        const Variant v = DecodeValue(line.Fields[1]);
        TOutcome ours;
        if (line.Fields[0] == QLatin1String("VarToStr")) {
            ours = Outcome([&] { return Variant(VarToStr(v)); });
        } else {
            const auto target = targets.find(line.Fields[0]);
            // Ends the whole test, since the next line would otherwise dereference the end
            // iterator.
            ASSERT_NE(target, targets.end()) << line.Fields[0].toStdString();
            ours = Outcome([&] { return v.AsType(target->second); });
        }
        goldenCheck(mismatches, line, ours, line.Fields[2], nullptr);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, NumberTexts)
{
    TMismatches mismatches(QStringLiteral("number_text"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("number_text.txt"))) {
        const QString &f = line.Fields[0];
        const QString &text = line.Fields[1];
        const QString &expected = line.Fields[2];
        TOutcome ours;
        QString wanted = expected;
        if (f == QLatin1String("StrToInt")) {
            // Widened to 64 bits so that StrToInt and StrToInt64 give the same kind of Variant and
            // can share the "Int64 " prefix below.
            ours = Outcome([&] { return Variant(static_cast<std::int64_t>(StrToInt(text))); });
        } else if (f == QLatin1String("StrToInt64")) {
            ours = Outcome([&] { return Variant(StrToInt64(text)); });
        } else {
            ours = Outcome([&] { return Variant(static_cast<double>(StrToFloat(text))); });
            if (!expected.startsWith(QLatin1Char('!')))
                wanted = QStringLiteral("Double ") + expected;
        }
        // StrToFloat has received its "Double " prefix above and must keep it. For the integer
        // functions an expected 42 becomes "Int64 42", while a field starting with '!' stays
        // unchanged.
        if (!wanted.startsWith(QLatin1Char('!')) && f != QLatin1String("StrToFloat"))
            wanted = QStringLiteral("Int64 ") + expected;
        goldenCheck(mismatches, line, ours, wanted, nullptr);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, FloatTexts)
{
    const std::map<QString, TFloatFormat> formats = {{QStringLiteral("ffGeneral"), ffGeneral},
        {QStringLiteral("ffExponent"), ffExponent}, {QStringLiteral("ffFixed"), ffFixed},
        {QStringLiteral("ffNumber"), ffNumber}, {QStringLiteral("ffCurrency"), ffCurrency}};
    TMismatches mismatches(QStringLiteral("float_text"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("float_text.txt"))) {
        // The input is stored as the bits of the double, so no decimal parsing can round it before
        // the function under test sees it.
        const double value = DoubleFromBits(line.Fields[1]);
        TOutcome ours;
        if (line.Fields[0] == QLatin1String("FloatToStr")) {
            ours = Outcome([&] { return Variant(FloatToStr(value)); });
        } else if (line.Fields[0] == QLatin1String("CurrToStr")) {
            ours = Outcome([&] { return Variant(CurrToStr(Currency::FromDouble(value))); });
        } else {
            // Field 2 packs three arguments: "ffFixed 15 2" means that format, precision 15 and 2
            // digits.
            const QStringList args = line.Fields[2].split(QLatin1Char(' '));
            // An unknown format name throws here, outside Outcome, and so fails the test rather
            // than counting as a result.
            const TFloatFormat format = formats.at(args[0]);
            ours = Outcome([&] { return Variant(FloatToStrF(value, format, args[1].toInt(), args[2].toInt())); });
        }
        goldenCheck(mismatches, line, ours, QStringLiteral("String ") + line.Fields[3], nullptr);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, FormatFloat)
{
    TMismatches mismatches(QStringLiteral("format_float"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("format_float.txt"))) {
        const double value = DoubleFromBits(line.Fields[1]);
        const TOutcome ours = Outcome([&] { return Variant(FormatFloat(line.Fields[0], value)); });
        goldenCheck(mismatches, line, ours, QStringLiteral("String ") + line.Fields[2], nullptr);
    }
    mismatches.Report();
}

// Builds one argument for Format. The kind of the decoded value selects the TVarRec constructor,
// because Format treats an argument according to its type.
TVarRec goldenArgument(const QString &encoded)
{
    // The prefix is 8 characters long; what follows it is decoded and handed over as a Variant
    // instead of being unwrapped to a plain type.
    if (encoded.startsWith(QLatin1String("Variant ")))
        return TVarRec(DecodeValue(encoded.mid(8)));
    const Variant v = DecodeValue(encoded);
    switch (v.Kind()) {
    case varInteger: return TVarRec(v.AsInteger());
    case varInt64: return TVarRec(static_cast<long long>(v.AsInt64()));
    case varDouble: return TVarRec(static_cast<long double>(v.AsDouble()));
    case varCurrency: return TVarRec(v.AsCurrency());
    case varBoolean: return TVarRec(v.AsBoolean());
    // Strings come here, and so does any kind without a case above, passed as its text.
    default: return TVarRec(v.AsString());
    }
}

TEST_F(RtlGoldenTest, Format)
{
    TMismatches mismatches(QStringLiteral("format"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("format.txt"))) {
        std::vector<TVarRec> args;
        // Arguments lie between the format in field 0 and the expected result in the last field:
        // with four fields, i takes 1 and 2. Empty fields add no argument.
        for (int i = 1; i + 1 < line.Fields.size(); ++i)
            if (!line.Fields[i].isEmpty())
                args.push_back(goldenArgument(line.Fields[i]));
        const TOutcome ours = Outcome([&] { return Variant(Format(line.Fields[0], args)); });
        goldenCheck(mismatches, line, ours, line.Fields.last(), nullptr);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, FormatDateTime)
{
    TMismatches mismatches(QStringLiteral("format_datetime"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("format_datetime.txt"))) {
        const double value = DoubleFromBits(line.Fields[1]);
        const TOutcome ours = Outcome([&] { return Variant(FormatDateTime(line.Fields[0], value)); });
        goldenCheck(mismatches, line, ours, QStringLiteral("String ") + line.Fields[2], nullptr);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, DateFunctions)
{
    TMismatches mismatches(QStringLiteral("dates"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("dates.txt"))) {
        const QString &f = line.Fields[0];
        const QString &arg = line.Fields[1];
        // Only functions taking several numbers use the parts; the others read the whole field, so
        // a date and time separated by a space stays together.
        const QStringList parts = arg.split(QLatin1Char(' '));
        QString expected = QStringLiteral("String ") + line.Fields[2];
        // The branches only choose the call. It runs in Outcome at the end of the same iteration,
        // while the locals it captures by reference still exist, and parsing the arguments happens
        // inside it.
        std::function<Variant()> call;
        if (f == QLatin1String("DecodeDate")) {
            call = [&] {
                int y = 0, m = 0, d = 0;
                // This serial is written as a decimal number, unlike the bit patterns that
                // DecodeTime and the ToStr functions read.
                const double serial = arg.toDouble();
                DecodeDate(serial, y, m, d);
                // The weekday is joined to the date so one text checks both: 45292 gives "2024 1 1
                // 2", a Monday, with Sunday counted as 1.
                return Variant(QStringLiteral("%1 %2 %3 %4").arg(y).arg(m).arg(d).arg(DayOfWeek(serial)));
            };
        } else if (f == QLatin1String("IsLeapYear")) {
            call = [&] { return Variant(IsLeapYear(arg.toInt()) ? "True" : "False"); };
        } else if (f == QLatin1String("DaysInAMonth")) {
            call = [&] { return Variant(QString::number(DaysInAMonth(parts[0].toInt(), parts[1].toInt()))); };
        } else if (f == QLatin1String("EncodeDate")) {
            // Comparing the bits as text demands the identical double, with no tolerance.
            call = [&] { return Variant(BitsOfDouble(EncodeDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()))); };
        } else if (f == QLatin1String("EncodeTime")) {
            call = [&] {
                return Variant(BitsOfDouble(EncodeTime(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt())));
            };
        } else if (f == QLatin1String("DecodeTime")) {
            call = [&] {
                int h = 0, n = 0, s = 0, ms = 0;
                DecodeTime(DoubleFromBits(arg), h, n, s, ms);
                // Hours, minutes, seconds and milliseconds: a value of 0.5 gives "12 0 0 0".
                return Variant(QStringLiteral("%1 %2 %3 %4").arg(h).arg(n).arg(s).arg(ms));
            };
        } else if (f == QLatin1String("StrToDate")) {
            call = [&] { return Variant(BitsOfDouble(StrToDate(arg))); };
        } else if (f == QLatin1String("StrToTime")) {
            call = [&] { return Variant(BitsOfDouble(StrToTime(arg))); };
        } else if (f == QLatin1String("StrToDateTime")) {
            call = [&] { return Variant(BitsOfDouble(StrToDateTime(arg))); };
        } else if (f == QLatin1String("DateToStr")) {
            call = [&] { return Variant(DateToStr(DoubleFromBits(arg))); };
        } else if (f == QLatin1String("TimeToStr")) {
            call = [&] { return Variant(TimeToStr(DoubleFromBits(arg))); };
        } else if (f == QLatin1String("DateTimeToStr")) {
            call = [&] { return Variant(DateTimeToStr(DoubleFromBits(arg))); };
        } else {
            ADD_FAILURE() << "unknown function " << f.toStdString();
            // The call is still empty here, and running an empty std::function would throw, so the
            // line is skipped once the failure is recorded.
            continue;
        }
        // Replaces the prefixed text, since an expected error carries no type name.
        if (line.Fields[2].startsWith(QLatin1Char('!')))
            expected = line.Fields[2];
        goldenCheck(mismatches, line, Outcome(call), expected, nullptr);
    }
    mismatches.Report();
}

TEST_F(RtlGoldenTest, FormatMaskText)
{
    TMismatches mismatches(QStringLiteral("format_mask"));
    for (const TGoldenLine &line : ReadTable(QStringLiteral("format_mask.txt"))) {
        const TOutcome ours = Outcome([&] { return Variant(FormatMaskText(line.Fields[0], line.Fields[1])); });
        goldenCheck(mismatches, line, ours, line.Fields[2], nullptr);
    }
    mismatches.Report();
}

} // namespace
