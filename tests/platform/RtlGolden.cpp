/*
 * Checks values and exceptions against golden tables stored as tab-separated text. ReadTable
 * splits a table into unescaped fields, DecodeValue makes arguments from "Kind value" text, and
 * Outcome runs the code under test and captures its value or exception. Matches then compares the
 * outcome with the expected text, using EncodeValue, which must write the same form as the tables.
 * Differences are collected with TMismatches::Add and turned into one test failure by Report.
 */
#include "RtlGolden.h"

#include "Exceptions.h"
#include "RenderHelper.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace rtlgolden {

namespace {

// Resolves the escapes that let a field hold tabs and other special characters: "\t" is a tab,
// "\x41" is "A", and a backslash before any other character yields that character, so a doubled
// one gives a single backslash. A lone backslash at the end is kept, and "\x" with fewer than two
// characters after it becomes a plain "x".
QString unescapeField(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('\\') || i + 1 >= field.size()) {
            out += c;
            continue;
        }
        const QChar n = field[++i];
        if (n == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (n == QLatin1Char('x') && i + 2 < field.size()) {
            out += QChar(field.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else {
            out += n;
        }
    }
    return out;
}

// Ancestors of the platform exception classes the oracle can name.
const char *const goldenExceptionNames[] = {"Exception", "EConvertError", "EVariantError", "EVariantTypeCastError",
    "EVariantOverflowError", "EVariantInvalidOpError", "EVariantBadIndexError", "EMathError", "EZeroDivide",
    "EInvalidOp", "EOverflow", "EUnderflow", "EIntError", "EDivByZero", "ERangeError", "EIntOverflow",
    "EAccessViolation"};

} // namespace

// Reads the table into one entry per data line. A missing file is reported as a failure and gives
// an empty vector.
std::vector<TGoldenLine> ReadTable(const QString &name)
{
    std::vector<TGoldenLine> lines;
    QFile file(qvxtest::TestDataPath(QStringLiteral("rtl/") + name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden table " << name.toStdString();
        return lines;
    }
    int no = 0;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        ++no;
        if (raw.endsWith('\n'))
            raw.chop(1);
        if (no <= 2 && raw.startsWith("# "))
            continue;    // the header; data lines may start with "#" (float patterns)
        TGoldenLine line;
        line.LineNo = no;
        // Splitting comes before unescaping; the other way round, an escaped tab would break its
        // field in two.
        for (const QString &f : QString::fromUtf8(raw).split(QLatin1Char('\t')))
            line.Fields << unescapeField(f);
        lines.push_back(line);
    }
    return lines;
}

// The hex digits are the bit pattern of the double, not its numeric value: "3FF0000000000000" is
// 1.0. Copying the bits avoids any rounding through decimal text.
double DoubleFromBits(const QString &hex)
{
    const quint64 bits = hex.toULongLong(nullptr, 16);
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Gives 16 upper-case digits with leading zeros. The result is compared as text with the tables,
// so padding and letter case matter.
QString BitsOfDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return QStringLiteral("%1").arg(bits, 16, 16, QLatin1Char('0')).toUpper();
}

Variant DecodeValue(const QString &encoded)
{
    // Only the first space separates kind and value, so "String a b" keeps "a b" whole. Kinds such
    // as "Empty" have no space and get an empty value.
    const int space = encoded.indexOf(QLatin1Char(' '));
    const QString kind = space < 0 ? encoded : encoded.left(space);
    const QString value = space < 0 ? QString() : encoded.mid(space + 1);
    if (kind == QLatin1String("Empty"))
        return Variant();
    if (kind == QLatin1String("Null"))
        return Variant::Null();
    if (kind == QLatin1String("Smallint"))
        return Variant(static_cast<std::int16_t>(value.toInt()));
    if (kind == QLatin1String("Integer"))
        return Variant(static_cast<std::int32_t>(value.toInt()));
    if (kind == QLatin1String("ShortInt"))
        return Variant(static_cast<std::int8_t>(value.toInt()));
    if (kind == QLatin1String("Byte"))
        return Variant(static_cast<std::uint8_t>(value.toUInt()));
    if (kind == QLatin1String("Word"))
        return Variant(static_cast<std::uint16_t>(value.toUInt()));
    if (kind == QLatin1String("LongWord"))
        return Variant(static_cast<std::uint32_t>(value.toUInt()));
    if (kind == QLatin1String("Int64"))
        return Variant(static_cast<std::int64_t>(value.toLongLong()));
    if (kind == QLatin1String("Single")) {
        const quint32 bits = value.toUInt(nullptr, 16);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return Variant(f);
    }
    if (kind == QLatin1String("Double"))
        return Variant(DoubleFromBits(value));
    if (kind == QLatin1String("Date"))
        return Variant::FromDate(DoubleFromBits(value));
    if (kind == QLatin1String("Currency"))
        return Variant(Currency::FromScaled(value.toLongLong()));
    // Any text other than exactly "True" decodes to false.
    if (kind == QLatin1String("Boolean"))
        return Variant(value == QLatin1String("True"));
    if (kind == QLatin1String("String"))
        return Variant(value);
    // An unknown kind fails the test but still returns an empty Variant, so the remaining cases
    // can run.
    ADD_FAILURE() << "cannot decode " << encoded.toStdString();
    return Variant();
}

// Counterpart of DecodeValue: a kind added to one needs the same spelling in the other.
// Floating-point values are written as bits, so 0.0 and -0.0 count as different.
QString EncodeValue(const Variant &v)
{
    switch (v.Kind()) {
    case varEmpty: return QStringLiteral("Empty");
    case varNull: return QStringLiteral("Null");
    case varSmallint: return QStringLiteral("Smallint %1").arg(v.RawInt64());
    case varInteger: return QStringLiteral("Integer %1").arg(v.RawInt64());
    case varShortInt: return QStringLiteral("ShortInt %1").arg(v.RawInt64());
    case varByte: return QStringLiteral("Byte %1").arg(v.RawInt64());
    case varWord: return QStringLiteral("Word %1").arg(v.RawInt64());
    case varLongWord: return QStringLiteral("LongWord %1").arg(v.RawInt64());
    case varInt64: return QStringLiteral("Int64 %1").arg(v.RawInt64());
    case varSingle: {
        const float f = v.RawSingle();
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return QStringLiteral("Single ") + QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
    }
    case varDouble: return QStringLiteral("Double ") + BitsOfDouble(v.RawDouble());
    case varDate: return QStringLiteral("Date ") + BitsOfDouble(v.RawDouble());
    case varCurrency: return QStringLiteral("Currency %1").arg(v.RawInt64());
    case varBoolean: return v.RawBoolean() ? QStringLiteral("Boolean True") : QStringLiteral("Boolean False");
    // The string kinds share one name, so a comparison does not tell them apart.
    case varOleStr:
    case varString:
    case varUString:
        return QStringLiteral("String ") + v.RawString();
    default:
        return v.DebugText();
    }
}

// Runs the function and records either its value or the exception. Only Exception and its
// descendants are caught; anything else passes on to the caller.
TOutcome Outcome(const std::function<Variant()> &fn)
{
    TOutcome outcome;
    try {
        outcome.Value = fn();
    } catch (const Exception &e) {
        outcome.Raised = true;
        outcome.ClassName = e.ClassName();
        // Collects the listed names the exception inherits from. A class missing from
        // goldenExceptionNames can never satisfy an expected exception, so a new name in a table
        // must be added there as well.
        for (const char *name : goldenExceptionNames)
            if (e.InheritsFrom(QLatin1String(name)))
                outcome.Ancestry << QLatin1String(name);
    }
    return outcome;
}

bool Matches(const TOutcome &ours, const QString &expected)
{
    // "! EMathError" asks for an exception and is also met by a descendant of that class, since
    // the ancestry is searched rather than the class name. Any other expected text requires a
    // value, so an exception is then a mismatch.
    if (expected.startsWith(QLatin1String("! ")))
        return ours.Raised && ours.Ancestry.contains(expected.mid(2));
    if (ours.Raised)
        return false;
    return EncodeValue(ours.Value) == expected;
}

QString Describe(const TOutcome &ours)
{
    if (ours.Raised)
        return QStringLiteral("! ") + ours.ClassName;
    return EncodeValue(ours.Value);
}

void TMismatches::Add(const TGoldenLine &line, const QString &ours)
{
    // The two strings go into a single arg call, which fills both places at once; in separate
    // calls a "%3" within the field text would be taken for a placeholder.
    FLines << QStringLiteral("line %1: %2 -> ours: %3").arg(line.LineNo).arg(line.Fields.join(QLatin1String(" | ")), ours);
}

void TMismatches::Report() const
{
    // Without this check a table that ran no cases would pass unnoticed.
    EXPECT_GT(FCases, 0) << FTable.toStdString() << " has no cases";
    if (FLines.isEmpty())
        return;
    // When the variable names a directory, the full list of differences is written there, one file
    // per table. The failure message itself shows at most the first 40.
    const QByteArray dump = qgetenv("QVX_GOLDEN_DUMP");
    if (!dump.isEmpty()) {
        QFile out(QString::fromLocal8Bit(dump) + QLatin1Char('/') + FTable + QStringLiteral(".mismatch"));
        if (out.open(QIODevice::WriteOnly))
            out.write(FLines.join(QLatin1Char('\n')).toUtf8());
    }
    ADD_FAILURE() << FTable.toStdString() << ": " << FLines.size() << " of " << FCases << " cases differ:\n"
                  << FLines.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}

} // namespace rtlgolden
