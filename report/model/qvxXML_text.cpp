// Attribute-value escaping of the template dialect, and the code-page conversion of element names.
#include "qvxXML.h"

#include "CodePages.h"
#include "SysUtils.h"
#include "Variant.h"

#include <cmath>

namespace {

bool xmlIsAscii(QByteArrayView Bytes)
{
    for (const char c : Bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool xmlIsAscii(const QString &Text)
{
    for (const QChar c : Text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The platform's integer text: blanks, a sign, decimal digits or "$", "x", "0x" hexadecimal.
bool xmlTextToInt(const QString &Text, qint64 &Value)
{
    int i = 0;
    const int n = int(Text.size());
    while (i < n && Text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (Text.at(i) == QLatin1Char('-') || Text.at(i) == QLatin1Char('+')))
        negative = Text.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < n && (Text.at(i) == QLatin1Char('$') || Text.at(i) == QLatin1Char('x') || Text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && Text.at(i) == QLatin1Char('0')
               && (Text.at(i + 1) == QLatin1Char('x') || Text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    qint64 result = 0;
    for (; i < n; ++i) {
        const char16_t u = Text.at(i).unicode();
        int digit = -1;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        if (digit < 0 || digit >= base)
            return false;
        result = result * base + digit;
        if (result > 0xFFFFFFFFLL)
            return false;
    }
    Value = negative ? -result : result;
    return Value >= -2147483648LL && (base == 16 || Value <= 2147483647LL);
}

} // namespace

QByteArray qvxXMLAnsiFromUnicode(const QString &Text)
{
    if (xmlIsAscii(Text))
        return Text.toLatin1();
    return UnicodeToCodePage(CP_ACP, Text);
}

QString qvxXMLAnsiToUnicode(QByteArrayView Bytes)
{
    if (xmlIsAscii(Bytes))
        return QString::fromLatin1(Bytes);
    return CodePageToUnicode(CP_ACP, Bytes.toByteArray());
}

void AppendEscapedXmlText(QString &Out, QStringView Text, qsizetype ValueLength)
{
    // Short texts keep a NUL as a reference; long ones turn it into a blank, as files written
    // by earlier versions of the writer have it. Readers of old files depend on both.
    const bool shortText = ValueLength < 32;
    const qsizetype n = Text.size();
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text.at(i).unicode();
        if (u != 0 && u != 10 && u != 13 && u != '"' && u != '&' && u != '<' && u != '>')
            continue;
        Out.append(Text.mid(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        switch (u) {
        case 0: Out.append(shortText ? QLatin1String("&#0;") : QLatin1String(" ")); break;
        case 10: Out.append(QLatin1String("&#10;")); break;
        case 13: Out.append(QLatin1String("&#13;")); break;
        case '"': Out.append(QLatin1String("&#34;")); break;
        case '<': Out.append(QLatin1String("&#60;")); break;
        case '>': Out.append(QLatin1String("&#62;")); break;
        // Every ampersand is escaped, also one that begins "&quot;": collapsing those six
        // characters to "&#34;" would bring a literal "&quot;" back as a double quote.
        default: Out.append(QLatin1String("&#38;")); break;
        }
    }
    Out.append(Text.mid(plainFrom));
}

QString EscapeXmlText(const QString &Text)
{
    // Most values need nothing escaped: hand the text back without copying it.
    bool plain = true;
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u == 0 || u == 10 || u == 13 || u == '"' || u == '&' || u == '<' || u == '>') {
            plain = false;
            break;
        }
    }
    if (plain)
        return Text;
    QString result;
    result.reserve(Text.size() + 16);
    AppendEscapedXmlText(result, Text, Text.size());
    return result;
}

QString UnescapeXmlText(const QString &Text)
{
    const int n = int(Text.size());
    if (n == 0)
        return {};
    if (!Text.contains(QLatin1Char('&')))
        return Text;
    QString result;
    result.reserve(n);
    int i = 0;
    // The last character is never examined: a reference needs at least one more after '&'.
    while (i < n - 1) {
        const QChar c = Text.at(i);
        if (c != QLatin1Char('&')) {
            result += c;
            ++i;
            continue;
        }
        if (Text.at(i + 1) == QLatin1Char('#') && i + 3 < n) {
            const int semicolon = int(Text.indexOf(QLatin1Char(';'), i + 2));
            if (semicolon >= 0) {
                const QString digits = Text.mid(i + 2, semicolon - i - 2);
                qint64 code = 0;
                if (!xmlTextToInt(digits, code))
                    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
                result += QChar(char16_t(code & 0xFFFF));
                i = semicolon + 1;
                continue;
            }
            // No ';' before the end of the value: not a reference, kept as it stands.
        } else {
            static const struct { QLatin1String Ref; char Char; } named[] = {
                {QLatin1String("&quot;"), '"'},
                {QLatin1String("&amp;"), '&'},
                {QLatin1String("&lt;"), '<'},
                {QLatin1String("&gt;"), '>'},
                // Not written by this toolkit, but by every other XML tool: a template edited
                // elsewhere reads as its author meant.
                {QLatin1String("&apos;"), '\''},
            };
            bool replaced = false;
            for (const auto &ref : named) {
                if (QStringView(Text).mid(i, ref.Ref.size()) == ref.Ref) {
                    result += QLatin1Char(ref.Char);
                    i += int(ref.Ref.size());
                    replaced = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        result += c;
        ++i;
    }
    if (i == n - 1)
        result += Text.at(n - 1);
    return result;
}

QString ValueToXmlText(const Variant &Value)
{
    if (Value.IsObject())
        return {};
    if (Value.IsByRef())
        return EscapeXmlText(Value.AsString());
    switch (Value.VarType()) {
    case varSmallint:
    case varInteger:
    case varByte:
        return QString::number(Value.AsInt64());
    case varSingle:
    case varDouble:
    case varCurrency:
        return FloatToStrF(Value.AsExtended(), ffGeneral, 15, 0);
    case varDate:
        return DateToStr(Value.AsDateTime());
    case varOleStr:
    case varString:
    case varUString:
        return EscapeXmlText(Value.AsString());
    case varBoolean:
        return Value.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}
