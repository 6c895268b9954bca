// Float to text (FloatToStrF, FloatToStr, FormatFloat, CurrToStr) and text to float.
#include "Exceptions.h"
#include "SysUtils.h"
#include "SysUtilsDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace SysUtilsDecimal {

// Returns the value as Digits and Exponent, read as 0.Digits * 10^Exponent, with trailing zeros
// stripped; no digits means zero. Both limits apply and the tighter one wins: precision counts
// significant digits and is clamped to 1..17, decimals counts digits after the point and is
// ignored from 9999 up. For example 0.125 with two decimals gives exponent 0 and digits "13".
TFloatRec FloatToDecimal(Extended value, int precision, int decimals)
{
    TFloatRec rec;
    // NaN and infinity must leave before the digit code, which expects the text of a finite
    // number.
    if (std::isnan(value)) {
        rec.Special = TFloatRec::NaN;
        return rec;
    }
    if (std::isinf(value)) {
        rec.Special = TFloatRec::Inf;
        rec.Negative = value < 0;
        return rec;
    }
    // signbit also catches negative zero and stays set when the value later rounds to zero, so
    // callers must check Digits before writing a minus.
    rec.Negative = std::signbit(value);
    if (value == 0)
        return rec;
    // 17 significant digits, correctly rounded, are the starting point of every rounding (they
    // identify a double exactly; the platform's formatting rounds halves up from them). Values
    // that are doubles take the fast shortest-path conversion.
    char buffer[64];
    const long double magnitude = std::fabs(value);
    const double asDouble = static_cast<double>(magnitude);
    const char *end = nullptr;
    // An Extended that survives the round trip through double is exactly a double. Any other value
    // needs the long double printf path, or its extra bits would be lost before rounding.
    if (static_cast<long double>(asDouble) == magnitude) {
        end = std::to_chars(buffer, buffer + sizeof buffer, asDouble, std::chars_format::scientific, 16).ptr;
    } else {
        const int n = std::snprintf(buffer, sizeof buffer, "%.16Le", magnitude);
        end = buffer + n;
    }
    // buffer is "d.dddddddddddddddde[+-]xx"
    TDigits digits;
    digits.push_back(buffer[0]);
    // Skips the leading digit and the decimal point, so digits holds only the 17 digit characters.
    const char *p = buffer + 2;
    while (p < end && *p != 'e')
        digits.push_back(*p++);
    int exponentValue = 0;
    // from_chars accepts a minus but no leading plus, so a plus is stepped over and a minus is
    // left in place.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponentValue);
    const int exponent = exponentValue + 1;    // value = 0.d1d2... * 10^exponent
    int keep = precision < 1 ? 1 : (precision > 17 ? 17 : precision);
    if (decimals < 9999) {
        // Number of leading digits up to the last wanted decimal. 1234.5 has exponent 4, so with
        // one decimal 5 digits are kept and with none 4. Small values can give zero or less.
        const long long byDecimals = static_cast<long long>(exponent) + decimals;
        if (byDecimals < keep)
            keep = static_cast<int>(byDecimals);
    }
    rec.Exponent = exponent;
    // The first digit lies at least two places below the last wanted decimal, so not even rounding
    // up can reach it: 0.004 with one decimal gives -1. A keep of 0 must go on, because 0.06 with
    // one decimal still rounds up to 0.1.
    if (keep < 0) {
        rec.Exponent = 0;
        return rec;    // rounds to zero
    }
    // Round half up at position keep.
    bool carry = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    digits.resize(keep);
    // Carries leftwards through nines and stops at the first digit that can take the increment.
    // With keep 0 the loop does not run and the carry passes straight to the step below.
    for (int i = keep - 1; carry && i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            carry = false;
        }
    }
    // The carry ran out of the front, so a new leading 1 is added and the point moves: 9.99 with
    // one decimal goes from "99" to "100", exponent 2, which is 10.
    if (carry) {
        digits.push_front('1');
        ++rec.Exponent;
        if (static_cast<int>(digits.size()) > 17)
            digits.pop_back();
    }
    // Readers of the record put zeros back wherever they ask for a position past the last digit,
    // so trailing zeros need not be kept. It also turns an all-zero result into the empty form of
    // zero.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        rec.Exponent = 0;
    rec.Digits = digits;
    return rec;
}

QString SpecialText(const TFloatRec &rec)
{
    // NaN is written without a sign; only infinity uses Negative.
    if (rec.Special == TFloatRec::NaN)
        return QStringLiteral("NAN");
    return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace SysUtilsDecimal

namespace {

using SysUtilsDecimal::TFloatRec;

QString floatExponentText(int exponent, int minDigits, bool alwaysSign)
{
    QString text;
    if (exponent < 0)
        text += QLatin1Char('-');
    else if (alwaysSign)
        text += QLatin1Char('+');
    // The sign is already written, so only the magnitude is padded: exponent 5 with two digits
    // minimum gives "+05" when the sign is forced and "05" otherwise.
    QString number = QString::number(std::abs(exponent));
    while (number.size() < minDigits)
        number.prepend(QLatin1Char('0'));
    return text + number;
}

// Integer part "1234" of a rounded decimal, with optional thousands separators.
// The integer digits of a rounded decimal, appended to Text, with Thousands between groups
// unless it is null. Appended in place: value columns format every row.
void floatAppendIntegerPart(QString &Text, const TFloatRec &rec, const QChar thousands)
{
    // Marks where the digits begin, since Text may already hold a minus sign that grouping must
    // not count as a digit.
    const qsizetype start = Text.size();
    // An exponent of zero or less means the value is below 1, which still needs one digit before
    // the point.
    if (rec.Exponent <= 0) {
        Text += QLatin1Char('0');
    } else {
        // Positions past the stored digits are stripped zeros: 1200 is held as "12" with exponent
        // 4 and comes out in full.
        for (int i = 0; i < rec.Exponent; ++i)
            Text += QLatin1Char(i < static_cast<int>(rec.Digits.size()) ? rec.Digits[i] : '0');
    }
    if (!thousands.isNull()) {
        // Working from the right keeps the positions still to be visited valid after each insert.
        // Stopping above start avoids a leading separator, so 123456 becomes 123,456 and not
        // ,123,456.
        for (qsizetype i = Text.size() - 3; i > start; i -= 3)
            Text.insert(i, thousands);
    }
}

// Exactly count decimals of a rounded decimal, appended to Text.
void floatAppendDecimalPart(QString &Text, const TFloatRec &rec, int count)
{
    for (int i = 0; i < count; ++i) {
        // The index is negative for the zeros between the point and the first digit: 0.05 is "5"
        // with exponent -1, so the first decimal is '0' and the second is digit 0.
        const int index = rec.Exponent + i;
        Text += QLatin1Char(index >= 0 && index < static_cast<int>(rec.Digits.size()) ? rec.Digits[index] : '0');
    }
}

// Writes d.dddE form without the sign, which the caller puts in front. The general form shows only
// the stored digits and no plus; the other pads to precision digits. 12345 rounded to 3 digits
// with a two-digit exponent gives 1.23E+04.
QString floatExponentForm(const TFloatRec &rec, int precision, int minExpDigits, bool general, const TFormatSettings &s)
{
    QString text;
    const SysUtilsDecimal::TDigits &d = rec.Digits;
    text += QLatin1Char(d.empty() ? '0' : d[0]);
    QString rest;
    if (general) {
        for (std::size_t i = 1; i < d.size(); ++i)
            rest += QLatin1Char(d[i]);
    } else {
        for (int i = 1; i < precision; ++i)
            rest += QLatin1Char(i < static_cast<int>(d.size()) ? d[i] : '0');
    }
    if (!rest.isEmpty())
        text += s.DecimalSeparator + rest;
    text += QLatin1Char('E');
    // The record's exponent belongs to 0.d1d2, so moving the point behind the first digit lowers
    // it by one. Zero has no digits and gets exponent 0.
    text += floatExponentText(d.empty() ? 0 : rec.Exponent - 1, minExpDigits, !general);
    return text;
}

// Expects the number without a sign, because the sign's place, or the parentheses, depends on the
// pattern. Pattern numbers outside the listed cases fall back to the plain prefix form, with a
// leading minus for negatives.
QString floatCurrencyForm(const QString &number, bool negative, const TFormatSettings &s)
{
    const QString &c = s.CurrencyString;
    if (!negative) {
        switch (s.CurrencyFormat) {
        case 1: return number + c;
        case 2: return c + QLatin1Char(' ') + number;
        case 3: return number + QLatin1Char(' ') + c;
        default: return c + number;
        }
    }
    const QString n = number;
    switch (s.NegCurrFormat) {
    case 0: return QLatin1Char('(') + c + n + QLatin1Char(')');
    case 1: return QLatin1Char('-') + c + n;
    case 2: return c + QLatin1Char('-') + n;
    case 3: return c + n + QLatin1Char('-');
    case 4: return QLatin1Char('(') + n + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + n + c;
    case 6: return n + QLatin1Char('-') + c;
    case 7: return n + c + QLatin1Char('-');
    case 8: return QLatin1Char('-') + n + QLatin1Char(' ') + c;
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + n;
    case 10: return n + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + n + QLatin1Char('-');
    case 12: return c + QLatin1Char(' ') + QLatin1Char('-') + n;
    case 13: return n + QLatin1Char('-') + QLatin1Char(' ') + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + n + QLatin1Char(')');
    case 15: return QLatin1Char('(') + n + QLatin1Char(' ') + c + QLatin1Char(')');
    default: return QLatin1Char('-') + c + n;
    }
}

} // namespace

QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits, const TFormatSettings &s)
{
    // FloatToDecimal delivers at most 17 digits; an 18th only adds a padding zero in the exponent
    // format and moves the general format's switch to exponent notation.
    if (precision > 18)
        precision = 18;
    if (precision < 1)
        precision = 1;
    if (digits < 0)
        digits = 0;
    if (digits > 18)
        digits = 18;
    // The fixed formats write every integer digit whatever the precision (as the platform's
    // library on this system does); the precision limits the general and exponent formats.
    const bool decimalsMode = format == ffFixed || format == ffNumber || format == ffCurrency;
    // Decimals modes ask for all 17 digits and let the number of decimals set the rounding place;
    // the others pass 9999 to turn that limit off.
    const TFloatRec rec = SysUtilsDecimal::FloatToDecimal(value, decimalsMode ? 17 : precision, decimalsMode ? digits : 9999);
    if (rec.Special != TFloatRec::Finite)
        return SysUtilsDecimal::SpecialText(rec);
    // A negative value that rounded to nothing loses its sign, so -0.001 with two decimals prints
    // 0.00.
    const bool negative = rec.Negative && !rec.Digits.empty();
    const QString sign = negative ? QStringLiteral("-") : QString();
    switch (format) {
    case ffGeneral: {
        if (rec.Digits.empty())
            return QStringLiteral("0");
        // Fixed notation from 1E-5 up to the precision's number of integer digits; the exponent
        // of the general format has no minimum digit count.
        if (rec.Exponent > precision || rec.Exponent < -4)
            return sign + floatExponentForm(rec, precision, 0, true, s);
        // Stored digits left after the integer part: "12345" with exponent 3 has two, giving
        // 123.45. It is zero or negative for whole numbers, and then no separator is written.
        const int decimals = static_cast<int>(rec.Digits.size()) - rec.Exponent;
        QString text;
        text.reserve(2 + std::max(rec.Exponent, 1) + std::max(decimals, 0));
        text += sign;
        floatAppendIntegerPart(text, rec, QChar());
        if (decimals > 0) {
            text += s.DecimalSeparator;
            floatAppendDecimalPart(text, rec, decimals);
        }
        return text;
    }
    case ffExponent:
        // Here digits is the minimum number of exponent digits, not a count of decimals.
        return sign + floatExponentForm(rec, precision, digits, false, s);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        QString text;
        text.reserve(2 + std::max(rec.Exponent, 1) * 4 / 3 + 1 + digits);
        // For currency the sign is left out, since floatCurrencyForm places it.
        if (format != ffCurrency)
            text += sign;
        floatAppendIntegerPart(text, rec, format == ffFixed ? QChar() : s.ThousandSeparator);
        if (digits > 0) {
            text += s.DecimalSeparator;
            floatAppendDecimalPart(text, rec, digits);
        }
        if (format == ffCurrency)
            return floatCurrencyForm(text, negative, s);
        return text;
    }
    }
    return QString();
}

QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(Extended value, const TFormatSettings &settings)
{
    // Fifteen digits hide binary noise: the double 0.30000000000000004 prints as 0.3. The general
    // format does not use the digits argument.
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

QString FloatToStr(Extended value)
{
    return FloatToStr(value, FormatSettings());
}

QString CurrToStr(Currency value, const TFormatSettings &settings)
{
    // Exact: the scaled integer, with at most four decimals and no trailing zeros.
    const bool negative = value.Scaled < 0;
    // Negated as unsigned because the lowest 64-bit value has no positive signed counterpart.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value.Scaled)
                                                  : static_cast<unsigned long long>(value.Scaled);
    QString text = QString::number(magnitude / Currency::Scale);
    // Padding to four places keeps the zeros after the point: a scaled 120500 splits into 12 and
    // 500, which becomes "0500" and then "05", so the text is 12.05. A whole amount loses all four
    // zeros and gets no separator.
    QString decimals = QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += settings.DecimalSeparator + decimals;
    return negative ? QLatin1Char('-') + text : text;
}

QString CurrToStr(Currency value)
{
    return CurrToStr(value, FormatSettings());
}

// ---- text to float --------------------------------------------------------------------------

namespace {

// Checks the platform's float syntax and builds the C-locale text strtold reads.
bool floatScan(const QString &text, const TFormatSettings &s, QByteArray &c)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    c.clear();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        c += static_cast<char>(text[i++].unicode());
    // Counts digits on both sides of the separator, so "5." and ".5" pass while a lone sign or
    // separator fails. Words such as INF and NAN, which strtold would take, fail here too.
    int mantissaDigits = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        c += static_cast<char>(text[i++].unicode());
        ++mantissaDigits;
    }
    // Only the separator from the settings is accepted and it is rewritten as a point. Thousands
    // separators are not skipped, so grouped text is refused.
    if (i < n && text[i] == s.DecimalSeparator) {
        c += '.';
        ++i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            c += static_cast<char>(text[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            c += static_cast<char>(text[i++].unicode());
        int expDigits = 0;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            c += static_cast<char>(text[i++].unicode());
            ++expDigits;
        }
        // An exponent mark must be followed by at least one digit. strtold would quietly stop
        // before the "E" of "1E", so the check has to be made here.
        if (expDigits == 0)
            return false;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    // Anything left after the trailing spaces makes the whole text invalid.
    return i == n;
}

} // namespace

bool TryStrToFloat(const QString &text, Extended &value, const TFormatSettings &settings)
{
    QByteArray c;
    if (!floatScan(text, settings, c))
        return false;
    const Extended v = std::strtold(c.constData(), nullptr);
    // Text too large for the type turns into infinity and is refused, leaving value unchanged.
    // Text too small for it is accepted with whatever strtold returns.
    if (std::isinf(v))
        return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString &text, Extended &value)
{
    return TryStrToFloat(text, value, FormatSettings());
}

bool TryStrToFloat(const QString &text, double &value)
{
    QByteArray c;
    if (!floatScan(text, FormatSettings(), c))
        return false;
    // Parsed directly as double instead of through the Extended overload, so the text is rounded
    // once and the overflow check uses double's range.
    const double v = std::strtod(c.constData(), nullptr);
    if (std::isinf(v))
        return false;
    value = v;
    return true;
}

Extended StrToFloat(const QString &text, const TFormatSettings &settings)
{
    Extended v = 0;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

Extended StrToFloat(const QString &text)
{
    return StrToFloat(text, FormatSettings());
}

bool TryStrToCurr(const QString &text, Currency &value, const TFormatSettings &settings)
{
    Extended v = 0;
    if (!TryStrToFloat(text, v, settings))
        return false;
    // The largest amount 64 bits can hold at four decimals. Amounts from here up return false
    // before FromExtended, which reports overflow by throwing.
    if (std::fabs(v) >= 922337203685477.5807L)
        return false;
    value = Currency::FromExtended(v);
    return true;
}

Currency StrToCurr(const QString &text)
{
    Currency c;
    if (!TryStrToCurr(text, c, FormatSettings()))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return c;
}

Currency Currency::FromExtended(Extended value)
{
    // Under the default rounding mode halves go to the even neighbour: a scaled 2.5 becomes 2 and
    // 3.5 becomes 4. This differs from the half-up rounding in FloatToDecimal.
    const Extended scaled = std::nearbyintl(value * Scale);
    // Written as a negated "less than" so that NaN, for which every comparison is false, throws as
    // well. The test must come before the cast, which is undefined for values outside the
    // integer's range.
    if (!(std::fabs(scaled) < 9223372036854775807.0L))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return Currency{static_cast<std::int64_t>(scaled)};
}

Currency Currency::FromDouble(double value)
{
    // Scaled in double arithmetic, so that a double such as 0.00005 is exactly half a unit and
    // rounds to even like the platform's conversion.
    const double scaled = std::nearbyint(value * Scale);
    // As a double this limit is 2^63 itself, so the strict comparison is what keeps the cast in
    // range.
    if (!(std::fabs(scaled) < 9223372036854775807.0))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return Currency{static_cast<std::int64_t>(scaled)};
}

Currency Currency::FromInt64(std::int64_t value)
{
    // Compares against the divided limits before multiplying, because signed overflow in the
    // product would be undefined and could not be tested afterwards.
    if (value > INT64_MAX / Scale || value < INT64_MIN / Scale)
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return Currency{value * Scale};
}
