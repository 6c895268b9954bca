// FormatFloat: the platform's float pattern language.
#include "SysUtils.h"
#include "SysUtilsDecimal.h"

#include <cmath>

namespace {

using SysUtilsDecimal::TFloatRec;

// What one section of a pattern asks for.
struct TFloatPattern
{
    QString Text;
    int IntPlaceholders = 0;      // "0" and "#" before the decimal point
    int MinIntDigits = 0;         // placeholders from the first "0" to the decimal point
    int DecPlaceholders = 0;      // "0" and "#" after the decimal point
    int MinDecimals = 0;          // up to the last "0" after the decimal point
    bool Thousands = false;
    bool Scientific = false;
    bool ExponentAlwaysSigned = false;
    int ExponentDigits = 0;
};

// Sections are separated by ";" outside quotes.
QStringList ffSplitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

bool ffIsExponentAt(const QString &t, int i)
{
    return (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e')) && i + 1 < t.size()
           && (t[i + 1] == QLatin1Char('+') || t[i + 1] == QLatin1Char('-'));
}

TFloatPattern ffAnalyse(const QString &section)
{
    TFloatPattern p;
    p.Text = section;
    bool afterPoint = false;
    int firstZero = -1;    // index among integer placeholders
    const int n = section.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = section.indexOf(c, i + 1);
            i = close < 0 ? n : close;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++p.DecPlaceholders;
                if (c == QLatin1Char('0'))
                    p.MinDecimals = p.DecPlaceholders;
            } else {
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
            int j = i + 2;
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

class TFloatPatternWriter
{
public:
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
            const int precision = std::max(1, P.IntPlaceholders + P.DecPlaceholders);
            const TFloatRec rec = SysUtilsDecimal::FloatToDecimal(std::fabs(value), precision, 9999);
            const int intCount = std::max(P.IntPlaceholders, 0);
            if (!rec.Digits.empty()) {
                exponent = rec.Exponent - intCount;
                for (int i = 0; i < intCount; ++i)
                    FInt += QLatin1Char(i < static_cast<int>(rec.Digits.size()) ? rec.Digits[i] : '0');
                for (std::size_t i = intCount; i < rec.Digits.size(); ++i)
                    FDec += QLatin1Char(rec.Digits[i]);
            }
            // Leading zeros of the integer part make no sense with an exponent ("00.0E+0" of 1 is
            // 10.0E-1), but zero itself shows one digit.
            while (!FInt.isEmpty() && FInt[0] == QLatin1Char('0'))
                FInt.remove(0, 1);
            if (FInt.isEmpty() && rec.Digits.empty() && P.IntPlaceholders > 0)
                FInt = QStringLiteral("0");
        } else {
            const TFloatRec rec = SysUtilsDecimal::FloatToDecimal(std::fabs(value), 17, P.DecPlaceholders);
            for (int i = 0; i < rec.Exponent; ++i)
                FInt += QLatin1Char(i < static_cast<int>(rec.Digits.size()) ? rec.Digits[i] : '0');
            for (int i = std::max(rec.Exponent, 0); i < static_cast<int>(rec.Digits.size()); ++i)
                FDec += QLatin1Char(rec.Digits[i]);
            if (rec.Exponent < 0)
                FDec.prepend(QString(-rec.Exponent, QLatin1Char('0')));
        }
        while (FInt.size() < P.MinIntDigits)
            FInt.prepend(QLatin1Char('0'));
        FShownDecimals = std::max(P.MinDecimals, static_cast<int>(FDec.size()));
        while (FDec.size() < FShownDecimals)
            FDec += QLatin1Char('0');
        return Walk(exponent);
    }

private:
    void AppendIntDigit(int index)
    {
        FOut += FInt[index];
        const int remaining = FInt.size() - 1 - index;
        if (P.Thousands && remaining > 0 && remaining % 3 == 0)
            FOut += S.ThousandSeparator;
    }

    QString Walk(int exponent)
    {
        const QString &t = P.Text;
        const int n = t.size();
        const int offset = P.IntPlaceholders - FInt.size();    // placeholders without a digit
        int intIndex = 0;
        int decIndex = 0;
        bool afterPoint = false;
        for (int i = 0; i < n; ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const int close = t.indexOf(c, i + 1);
                FOut += t.mid(i + 1, close < 0 ? -1 : close - i - 1);
                i = close < 0 ? n : close;
                continue;
            }
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                if (afterPoint) {
                    if (decIndex < FShownDecimals)
                        FOut += FDec[decIndex];
                    ++decIndex;
                } else {
                    if (intIndex == 0) {
                        // Digits beyond the placeholders go where the first placeholder is.
                        for (int j = 0; j < -offset; ++j)
                            AppendIntDigit(j);
                    }
                    const int j = intIndex - offset;
                    if (j >= 0 && j < FInt.size())
                        AppendIntDigit(j);
                    ++intIndex;
                }
                continue;
            }
            if (c == QLatin1Char('.') && !afterPoint) {
                afterPoint = true;
                if (P.IntPlaceholders == 0 && offset < 0)
                    for (int j = 0; j < FInt.size(); ++j)
                        AppendIntDigit(j);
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
                QString digits = QString::number(std::abs(exponent));
                while (digits.size() < P.ExponentDigits)
                    digits.prepend(QLatin1Char('0'));
                FOut += digits;
                i += 1 + P.ExponentDigits;
                continue;
            }
            FOut += c;
        }
        return FOut;
    }

    const TFloatPattern &P;
    const TFormatSettings &S;
    QString FInt;
    QString FDec;
    int FShownDecimals = 0;
    QString FOut;
};

} // namespace

QString FormatFloat(const QString &format, Extended value, const TFormatSettings &settings)
{
    if (format.isEmpty())
        return FloatToStr(value, settings);
    if (std::isnan(value) || std::isinf(value))
        return FloatToStr(value, settings);
    const QStringList sections = ffSplitSections(format);
    // Positive; negative; zero. An empty or missing section falls back to the positive one.
    int index = 0;
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        index = 2;
    else if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        index = 1;
    const TFloatPattern pattern = ffAnalyse(sections[index]);
    // Huge numbers cannot be written digit by digit: they get the general format.
    if (!pattern.Scientific && std::fabs(value) >= 1e18L)
        return FloatToStr(value, settings);
    TFloatPatternWriter writer(pattern, settings);
    const QString text = writer.Write(value);
    if (value < 0 && index == 0)
        return QLatin1Char('-') + text;
    return text;
}

QString FormatFloat(const QString &format, Extended value)
{
    return FormatFloat(format, value, FormatSettings());
}
