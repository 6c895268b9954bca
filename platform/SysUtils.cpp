// Integers, Booleans, strings and the validity tests of the run-time library.
#include "SysUtils.h"

#include "Exceptions.h"

#include <QDateTime>
#include <QLocale>

#include <random>

namespace {

// Letters past the base get a value too and fail the last test: "g" is 16, so it is refused in
// base 16, as "a" (10) is in base 10.
int sysDigitValue(QChar c, int base)
{
    int v = -1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        v = c.unicode() - '0';
    else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        v = c.unicode() - 'a' + 10;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        v = c.unicode() - 'A' + 10;
    return v < base ? v : -1;
}

// The platform's integer syntax: leading blanks, a sign, decimal digits or "$"/"0x"/"x"
// followed by hexadecimal digits. limit is the largest magnitude allowed for a positive value.
bool sysScanInteger(const QString &text, std::int64_t &value, bool int32)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The sign stands before the prefix, so "-$10" is -16 while "$-10" fails at its "-". A prefix
    // with nothing after it is refused by the length test below.
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    if (i >= n)
        return false;
    unsigned long long magnitude = 0;
    // Hexadecimal texts may fill all bits (the platform reads $FFFFFFFF as -1 for Integer).
    const unsigned long long limit = base == 16 ? (int32 ? 0xFFFFFFFFULL : ~0ULL)
                                                : (int32 ? 2147483648ULL : 9223372036854775808ULL);
    for (; i < n; ++i) {
        const int d = sysDigitValue(text[i], base);
        if (d < 0)
            return false;
        // Tested by division before multiplying, so magnitude cannot wrap. For a 32-bit decimal
        // the limit is 2147483648: after 214748364 a last digit 8 passes, since (limit - 8) / 10
        // is 214748364, and a 9 fails, since it gives 214748363.
        if (magnitude > (limit - static_cast<unsigned>(d)) / static_cast<unsigned>(base))
            return false;
        magnitude = magnitude * base + d;
    }
    if (base == 16) {
        std::int64_t v = int32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))
                               : static_cast<std::int64_t>(magnitude);
        value = negative ? -v : v;
        return true;
    }
    // The decimal limit is one more than the largest positive value, because the lowest negative
    // number needs it; without the minus sign it is out of range.
    if (!negative && magnitude == limit)
        return false;
    // Negated while still unsigned: the magnitude of the lowest 64-bit number has no positive
    // signed counterpart to negate.
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

[[noreturn]] void sysRaiseInvalidInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace

QString IntToStr(std::int64_t value)
{
    return QString::number(value);
}

QString IntToHex(std::int64_t value, int digits)
{
    // The cast shows a negative value as its 64-bit pattern, so -1 gives sixteen "F" whatever
    // digits says. digits is a minimum width: 255 with 4 gives "00FF".
    QString text = QString::number(static_cast<unsigned long long>(value), 16).toUpper();
    while (text.size() < digits)
        text.prepend(QLatin1Char('0'));
    return text;
}

// Scans into a local, so value keeps its old content when the text is refused.
bool TryStrToInt(const QString &text, std::int32_t &value)
{
    std::int64_t v = 0;
    if (!sysScanInteger(text, v, true))
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

bool TryStrToInt64(const QString &text, std::int64_t &value)
{
    return sysScanInteger(text, value, false);
}

std::int32_t StrToInt(const QString &text)
{
    std::int32_t v = 0;
    if (!TryStrToInt(text, v))
        sysRaiseInvalidInteger(text);
    return v;
}

std::int64_t StrToInt64(const QString &text)
{
    std::int64_t v = 0;
    if (!TryStrToInt64(text, v))
        sysRaiseInvalidInteger(text);
    return v;
}

// A number out of range gives the default as well, not just a text that is no number.
std::int32_t StrToIntDef(const QString &text, std::int32_t defaultValue)
{
    std::int32_t v = 0;
    return TryStrToInt(text, v) ? v : defaultValue;
}

// ---- Booleans -------------------------------------------------------------------------------

bool TryStrToBool(const QString &text, bool &value)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    Extended number = 0;
    // Reached by texts that are neither word, so "2" is True and "0" is False; what counts as a
    // number follows the process-wide format settings.
    if (TryStrToFloat(text, number)) {
        value = number != 0;
        return true;
    }
    return false;
}

bool StrToBool(const QString &text)
{
    bool v = false;
    if (!TryStrToBool(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
    return v;
}

QString BoolToStr(bool value, bool useBoolStrs)
{
    if (useBoolStrs)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// ---- strings --------------------------------------------------------------------------------

QString Trim(const QString &text)
{
    int first = 0;
    int last = text.size() - 1;
    while (first <= last && text[first].unicode() <= ' ')
        ++first;
    while (last >= first && text[last].unicode() <= ' ')
        --last;
    // For a text of three blanks first ends at 3 and last at 2, so the length is 0 and the result
    // is empty.
    return text.mid(first, last - first + 1);
}

QString TrimLeft(const QString &text)
{
    int first = 0;
    while (first < text.size() && text[first].unicode() <= ' ')
        ++first;
    return text.mid(first);
}

QString TrimRight(const QString &text)
{
    int last = text.size() - 1;
    while (last >= 0 && text[last].unicode() <= ' ')
        --last;
    return text.left(last + 1);
}

QString UpperCase(const QString &text)
{
    // The result can be longer than the text: "ß" becomes "SS".
    return text.toUpper();
}

QString LowerCase(const QString &text)
{
    return text.toLower();
}

QString NameCase(const QString &text)
{
    QString result = text.toLower();
    // A blank is the one character that starts a new word: "NEW YORK-CITY" becomes "New
    // York-city".
    for (int i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == QLatin1Char(' '))
            result[i] = result[i].toUpper();
    }
    return result;
}

int CompareText(const QString &a, const QString &b)
{
    // Compares character codes without regard to the user's locale, so accented letters do not
    // sort as a dictionary would place them.
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int CompareStr(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

bool SameText(const QString &a, const QString &b)
{
    return CompareText(a, b) == 0;
}

// ---- validity -------------------------------------------------------------------------------

bool ValidInt(const QString &text)
{
    std::int32_t v = 0;
    return TryStrToInt(text, v);
}

bool ValidFloat(const QString &text)
{
    Extended v = 0;
    return TryStrToFloat(text, v);
}

bool ValidDate(const Variant &value)
{
    try {
        const Variant v = value.Deref();
        // Both kinds of value end in the same parser, so the answer depends on the order and
        // separator in the current settings. Writing a date-time with the date format drops its
        // time of day, which the date parser would refuse.
        const QString text = v.IsDate() ? FormatDateTime(FormatSettings().ShortDateFormat, v.RawDouble()) : v.AsString();
        TDateTime d = 0;
        return TryStrToDate(text, d);
    } catch (const Exception &) {
        return false;    // no text at all (an array, an object): not a date either
    }
}

namespace {

std::mt19937_64 &sysRandomGenerator()
{
    // One generator shared by Random, RandSeed and Randomize. Nothing here locks it, so these are
    // to be called from one thread at a time.
    static std::mt19937_64 generator;
    return generator;
}

} // namespace

void Randomize()
{
    // The random_device value keeps two processes started in the same millisecond from sharing a
    // seed.
    sysRandomGenerator().seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}());
}

void RandSeed(std::uint64_t seed)
{
    sysRandomGenerator().seed(seed);
}

double Random()
{
    // 53 random bits: every value is exact and below 1.
    return static_cast<double>(sysRandomGenerator()() >> 11) * (1.0 / 9007199254740992.0);
}

QString ExtractFilePath(const QString &fileName)
{
    // The index is signed so that the loop can end at -1; an empty name skips it. "C:a.txt" gives
    // "C:", "dir/a.txt" gives "dir/" and "a.txt" gives an empty text.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return fileName.left(i + 1);
    }
    return QString();
}
