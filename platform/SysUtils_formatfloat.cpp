// FormatFloat: the platform's float pattern language.
#include "SysUtils.h"
#include "SysUtilsDecimal.h"

#include <QVarLengthArray>

#include <cmath>

namespace {

using SysUtilsDecimal::TFloatRec;

// What one section of a pattern asks for.
struct TFloatPattern
{
    // A view into the caller's format string, so the pattern is valid only while that string
    // lives.
    QStringView Text;
    int IntPlaceholders = 0;      // "0" and "#" before the decimal point
    int MinIntDigits = 0;         // placeholders from the first "0" to the decimal point
    int DecPlaceholders = 0;      // "0" and "#" after the decimal point
    int MinDecimals = 0;          // up to the last "0" after the decimal point
    // Set by a comma anywhere among the placeholders; its position does not matter, since grouping
    // is counted from the digits.
    bool Thousands = false;
    bool Scientific = false;
    bool ExponentAlwaysSigned = false;
    int ExponentDigits = 0;
};

// The first three sections, separated by ";" outside quotes; count tells how many there are.
int ffSplitSections(QStringView format, QStringView (&sections)[3])
{
    int count = 0;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            // Sections past the third are counted but not stored, so the result can exceed 3 while
            // the array is never overrun.
            if (count < 3)
                sections[count] = format.mid(start, i - start);
            ++count;
            start = i + 1;
        }
    }
    // The last section has no ";" after it. An empty format or an unclosed quote also ends here,
    // giving a count of at least 1; sections not reached stay empty.
    if (count < 3)
        sections[count] = format.mid(start);
    return count + 1;
}

bool ffIsExponentAt(QStringView t, qsizetype i)
{
    // An "E" without a sign after it is plain text. The caller must pass an i inside t, because
    // t[i] is read unchecked.
    return (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e')) && i + 1 < t.size()
           && (t[i + 1] == QLatin1Char('+') || t[i + 1] == QLatin1Char('-'));
}

TFloatPattern ffAnalyse(QStringView section)
{
    TFloatPattern p;
    p.Text = section;
    bool afterPoint = false;
    int firstZero = -1;    // index among integer placeholders
    const qsizetype n = section.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = section.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as text; the loop's own increment
            // steps past the closing quote otherwise.
            i = close < 0 ? n : close;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++p.DecPlaceholders;
                if (c == QLatin1Char('0'))
                    p.MinDecimals = p.DecPlaceholders;
            } else {
                // The first "0" decides how many digits are forced: everything from it to the
                // point shows even when it is zero. "#,##0.00" has four integer placeholders with
                // the first "0" at index 3, so MinIntDigits is 4 - 3 = 1.
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = p.IntPlaceholders;
                ++p.IntPlaceholders;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            p.Thousands = true;
        } else if (ffIsExponentAt(section, i)) {
            p.Scientific = true;
            p.ExponentAlwaysSigned = section[i + 1] == QLatin1Char('+');
            qsizetype j = i + 2;
            while (j < n && section[j] == QLatin1Char('0')) {
                ++p.ExponentDigits;
                ++j;
            }
            break;    // placeholders after the exponent belong to it
        }
    }
    if (firstZero >= 0)
        p.MinIntDigits = p.IntPlaceholders - firstZero;
    return p;
}

// Digits as ASCII in a small inline buffer (the integer part is below 1E18, the rest is as long
// as the pattern asks).
using TPatternDigits = QVarLengthArray<char, 48>;

class TFloatPatternWriter
{
public:
    // Meant for a single Write: the digit buffers and the output are appended to and never
    // cleared. The pattern and settings are held by reference.
    TFloatPatternWriter(const TFloatPattern &pattern, const TFormatSettings &settings)
        : P(pattern)
        , S(settings)
    {
    }

    QString Write(Extended value)
    {
        // Digits of the integer part, the decimals and the exponent, then the walk over the pattern.
        int exponent = 0;
        if (P.Scientific) {
            // Every placeholder is one significant digit, with at least one requested.
            const int precision = std::max(1, P.IntPlaceholders + P.DecPlaceholders);
            const TFloatRec rec = SysUtilsDecimal::FloatToDecimal(std::fabs(value), precision, 9999);
            const int intCount = std::max(P.IntPlaceholders, 0);
            if (!rec.Digits.empty()) {
                // rec.Exponent counts the digits before the point, so taking off the placeholders
                // there leaves the power to show. 1234.5 under "0.00E+00" yields digits 123 with
                // exponent 4; one goes before the point, the power is 3, and the text is
                // "1.23E+03".
                exponent = rec.Exponent - intCount;
                for (int i = 0; i < intCount; ++i)
                    FInt.append(i < static_cast<int>(rec.Digits.size()) ? rec.Digits[i] : '0');
                for (std::size_t i = intCount; i < rec.Digits.size(); ++i)
                    FDec.append(rec.Digits[i]);
            }
            // Leading zeros of the integer part make no sense with an exponent ("00.0E+0" of 1 is
            // 10.0E-1), but zero itself shows one digit.
            qsizetype zeros = 0;
            while (zeros < FInt.size() && FInt[zeros] == '0')
                ++zeros;
            FInt.remove(0, zeros);
            if (FInt.isEmpty() && rec.Digits.empty() && P.IntPlaceholders > 0)
                FInt.append('0');
        } else {
            const TFloatRec rec = SysUtilsDecimal::FloatToDecimal(std::fabs(value), 17, P.DecPlaceholders);
            // 1234.5 arrives as digits 12345 with exponent 4, so four go to the integer part and 5
            // to the decimals. Places beyond the digits delivered are filled with zeros.
            for (int i = 0; i < rec.Exponent; ++i)
                FInt.append(i < static_cast<int>(rec.Digits.size()) ? rec.Digits[i] : '0');
            // A negative exponent means zeros between the point and the first digit: 0.05 has
            // digit 5 and exponent -1, which makes the decimals "05".
            for (int i = rec.Exponent; i < 0; ++i)
                FDec.append('0');
            for (int i = std::max(rec.Exponent, 0); i < static_cast<int>(rec.Digits.size()); ++i)
                FDec.append(rec.Digits[i]);
        }
        // Forced integer digits become real zeros here, so Walk and the grouping treat them like
        // others: 5 under "000" is "005".
        if (FInt.size() < P.MinIntDigits)
            FInt.insert(FInt.cbegin(), P.MinIntDigits - FInt.size(), '0');
        // Under "0.0#", 2 shows "2.0" because one decimal is forced, and 1.25 shows both of its
        // decimals.
        FShownDecimals = std::max(P.MinDecimals, static_cast<int>(FDec.size()));
        while (FDec.size() < FShownDecimals)
            FDec.append('0');
        FOut.reserve(P.Text.size() + FInt.size() + FDec.size() + 8);
        return Walk(exponent);
    }

private:
    void AppendIntDigit(qsizetype index)
    {
        FOut += QLatin1Char(FInt[index]);
        // Groups are counted from the right end: in 1234567 a separator follows the digits with 6
        // and 3 digits still to come.
        const qsizetype remaining = FInt.size() - 1 - index;
        if (P.Thousands && remaining > 0 && remaining % 3 == 0)
            FOut += S.ThousandSeparator;
    }

    QString Walk(int exponent)
    {
        const QStringView t = P.Text;
        const qsizetype n = t.size();
        // Positive when there are more placeholders than digits, and the leading ones then print
        // nothing; negative when digits are left over. 42 under "####" gives 2, 1234 under "0.0"
        // gives -3.
        const qsizetype offset = P.IntPlaceholders - FInt.size();    // placeholders without a digit
        qsizetype intIndex = 0;
        int decIndex = 0;
        bool afterPoint = false;
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const qsizetype close = t.indexOf(c, i + 1);
                FOut += t.mid(i + 1, close < 0 ? n - i - 1 : close - i - 1);
                i = close < 0 ? n : close;
                continue;
            }
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                if (afterPoint) {
                    if (decIndex < FShownDecimals)
                        FOut += QLatin1Char(FDec[decIndex]);
                    ++decIndex;
                } else {
                    if (intIndex == 0) {
                        // Digits beyond the placeholders go where the first placeholder is.
                        for (qsizetype j = 0; j < -offset; ++j)
                            AppendIntDigit(j);
                    }
                    // Matches placeholders to digits from the right. For 1234 under "0.0" the loop
                    // above has written 123, and the single placeholder lands on index 3, the 4.
                    const qsizetype j = intIndex - offset;
                    if (j >= 0 && j < FInt.size())
                        AppendIntDigit(j);
                    ++intIndex;
                }
                continue;
            }
            if (c == QLatin1Char('.') && !afterPoint) {
                afterPoint = true;
                // With no placeholder before the point the integer digits would be lost, so they
                // are written just ahead of it: 12.5 under ".00" gives "12.50".
                if (P.IntPlaceholders == 0 && offset < 0)
                    for (qsizetype j = 0; j < FInt.size(); ++j)
                        AppendIntDigit(j);
                // No separator without decimals: 3 under "0.##" is "3".
                if (FShownDecimals > 0)
                    FOut += S.DecimalSeparator;
                continue;
            }
            if (c == QLatin1Char(','))
                continue;
            if (P.Scientific && ffIsExponentAt(t, i)) {
                FOut += c;
                if (exponent < 0)
                    FOut += QLatin1Char('-');
                else if (P.ExponentAlwaysSigned)
                    FOut += QLatin1Char('+');
                const QString digits = QString::number(std::abs(exponent));
                // The zeros after the sign set a minimum width: a power of 5 under "E+00" shows as
                // 05, while 123 is written in full.
                for (qsizetype k = digits.size(); k < P.ExponentDigits; ++k)
                    FOut += QLatin1Char('0');
                FOut += digits;
                // Steps over the sign and the zeros; the loop's increment accounts for the "E".
                i += 1 + P.ExponentDigits;
                continue;
            }
            FOut += c;
        }
        return FOut;
    }

    const TFloatPattern &P;
    const TFormatSettings &S;
    TPatternDigits FInt;
    TPatternDigits FDec;
    int FShownDecimals = 0;
    QString FOut;
};

} // namespace

QString FormatFloat(const QString &format, Extended value, const TFormatSettings &settings)
{
    if (format.isEmpty())
        return FloatToStr(value, settings);
    // These have no digits to lay into a pattern.
    if (std::isnan(value) || std::isinf(value))
        return FloatToStr(value, settings);
    QStringView sections[3];
    const int count = ffSplitSections(format, sections);
    // Positive; negative; zero. An empty or missing section falls back to the positive one.
    int index = 0;
    // Zero is tested first, and the count is checked before the section is used. -1.5 under
    // "0.00;(0.00)" takes the second section and gives "(1.50)".
    if (value == 0 && count >= 3 && !sections[2].isEmpty())
        index = 2;
    else if (value < 0 && count >= 2 && !sections[1].isEmpty())
        index = 1;
    const TFloatPattern pattern = ffAnalyse(sections[index]);
    // Huge numbers cannot be written digit by digit: they get the general format.
    if (!pattern.Scientific && std::fabs(value) >= 1e18L)
        return FloatToStr(value, settings);
    TFloatPatternWriter writer(pattern, settings);
    const QString text = writer.Write(value);
    // The writer works on the absolute value. A negative section supplies its own sign or
    // brackets, so the minus is added only when the first section was used.
    if (value < 0 && index == 0)
        return QLatin1Char('-') + text;
    return text;
}

QString FormatFloat(const QString &format, Extended value)
{
    return FormatFloat(format, value, FormatSettings());
}
