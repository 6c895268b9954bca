// Format: the platform's %-language.
#include "Exceptions.h"
#include "SysUtils.h"

namespace {

// Serves two failures with one message: an item whose text cannot be read, and an argument whose
// kind does not fit the item's letter. Being [[noreturn]], it lets callers carry on after the
// check without an else branch.
[[noreturn]] void fmtRaiseInvalid(const QString &spec)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(spec));
}

[[noreturn]] void fmtRaiseMissing(const QString &spec)
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(spec));
}

// An argument seen through a Variant element: the kind the element holds.
TVarRec fmtUnwrap(const TVarRec &arg)
{
    if (arg.VType != vtVariant)
        return arg;
    const Variant v = arg.VVariant.Deref();
    if (v.IsOrdinal()) {
        // An unsigned 32-bit value may not fit a signed one: 4294967295 narrowed to int32 would
        // turn into -1. It therefore travels as 64 bits, like varInt64, and %d prints it
        // unchanged.
        if (v.Kind() == varInt64 || v.Kind() == varLongWord)
            return TVarRec(static_cast<long long>(v.RawInt64()));
        return TVarRec(static_cast<std::int32_t>(v.RawInt64()));
    }
    if (v.IsFloat() || v.IsDate())
        return TVarRec(v.AsExtended());
    if (v.IsBoolean())
        return TVarRec(v.RawBoolean());
    if (v.IsString())
        return TVarRec(v.RawString());
    // Kinds not covered above stay vtVariant, which counts as neither integer nor float, so
    // Convert refuses them.
    return arg;
}

bool fmtIsInteger(const TVarRec &a)
{
    return a.VType == vtInteger || a.VType == vtInt64;
}

bool fmtIsFloat(const TVarRec &a)
{
    return a.VType == vtExtended || a.VType == vtCurrency;
}

// A currency argument carries a scaled integer, so it is divided by the scale to get its value.
// Call this after fmtIsFloat has accepted the argument: other kinds would be read through
// VExtended.
Extended fmtFloatOf(const TVarRec &a)
{
    return a.VType == vtCurrency ? static_cast<Extended>(a.VInteger) / Currency::Scale : a.VExtended;
}

// No item is wider or more precise than this, whether written as digits or taken from a "*"
// argument: a script's format is untrusted, so a larger number is refused rather than allocated.
constexpr std::int64_t fmtMaxNumber = 1000000;

// Reads the index, width or precision digits of a format item; "*" takes an integer argument.
class TFormatScanner
{
public:
    // Keeps references to all three parameters, so the scanner must not outlive the call that made
    // it.
    TFormatScanner(const QString &format, const std::vector<TVarRec> &args, const TFormatSettings &settings)
        : Fmt(format)
        , Args(args)
        , S(settings)
    {
    }

    // Copies literal text up to each "%" and lets Item move i past the item. "a%%b%d" with 7 gives
    // "a%b7". A "%" at the very end still reaches Item, which refuses it because no type character
    // follows.
    QString Run()
    {
        QString out;
        const int n = Fmt.size();
        int i = 0;
        while (i < n) {
            const int percent = Fmt.indexOf(QLatin1Char('%'), i);
            if (percent < 0) {
                out += QStringView(Fmt).mid(i);
                break;
            }
            out += QStringView(Fmt).mid(i, percent - i);
            i = percent + 1;
            if (i < n && Fmt[i] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            out += Item(percent, i);
        }
        return out;
    }

private:
    // One item from just after "%"; i ends after the type character.
    QString Item(int start, int &i)
    {
        const int n = Fmt.size();
        // The item's text for error messages, from its "%" through the character at i, clamped to
        // the end of the format.
        auto spec = [&]() { return Fmt.mid(start, std::min(i + 1, n) - start); };
        int number = -1;
        // The first number may be an argument index or a width; only the character after it tells
        // which. "%2:-8.3f" reads 2, sees ":", then finds "-", width 8, precision 3 and type "f".
        if (!Number(i, number, spec))
            fmtRaiseInvalid(spec());
        if (i < n && Fmt[i] == QLatin1Char(':')) {
            if (number < 0)
                fmtRaiseInvalid(spec());
            // An index also moves the running position, so later items without an index continue
            // after it: in "%1:s %s" the second item takes argument 2.
            FArgIndex = number;
            ++i;
            number = -1;
            if (!Number(i, number, spec))
                fmtRaiseInvalid(spec());
        }
        bool left = false;
        // The minus sign is accepted only before the width. In "%5-d" the number is already set,
        // so "-" is taken for the type character and refused.
        if (number < 0 && i < n && Fmt[i] == QLatin1Char('-')) {
            left = true;
            ++i;
            if (!Number(i, number, spec))
                fmtRaiseInvalid(spec());
        }
        const int width = number;
        int precision = -1;
        if (i < n && Fmt[i] == QLatin1Char('.')) {
            ++i;
            // A point must be followed by a number: "%.f" and a negative "*" precision are both
            // refused.
            if (!Number(i, precision, spec) || precision < 0)
                fmtRaiseInvalid(spec());
        }
        if (i >= n)
            fmtRaiseInvalid(spec());
        const QChar type = Fmt[i].toLower();
        ++i;
        const QString text = Convert(type, precision, spec());
        // Width is a minimum and never cuts text: 42 under "%5d" gets three spaces in front, under
        // "%-5d" three behind. A width of -1, meaning none given, never exceeds the length.
        if (width > text.size()) {
            const QString pad(width - text.size(), QLatin1Char(' '));
            return left ? text + pad : pad + text;
        }
        return text;
    }

    // Digits or "*"; number stays -1 when there is neither.
    template <typename SpecFn>
    bool Number(int &i, int &number, const SpecFn &spec)
    {
        const int n = Fmt.size();
        if (i < n && Fmt[i] == QLatin1Char('*')) {
            const TVarRec &a = NextArg(spec());
            // The argument itself must be a vtInteger. It is not unwrapped here, so a Variant
            // holding a number is refused, and so is a 64-bit integer.
            if (a.VType != vtInteger)
                fmtRaiseInvalid(spec());
            if (a.VInteger > fmtMaxNumber || a.VInteger < -fmtMaxNumber)
                return false;
            number = static_cast<int>(a.VInteger);
            ++i;
            return true;
        }
        if (i < n && Fmt[i].isDigit()) {
            std::int64_t v = 0;
            while (i < n && Fmt[i] >= QLatin1Char('0') && Fmt[i] <= QLatin1Char('9')) {
                v = v * 10 + (Fmt[i].unicode() - '0');
                // Tested after every digit, so v stays small enough that neither the next
                // multiplication nor the cast to int can overflow, however long the run of digits.
                if (v > fmtMaxNumber)
                    return false;
                ++i;
            }
            number = static_cast<int>(v);
        }
        return true;
    }

    const TVarRec &NextArg(const QString &spec)
    {
        // The position may come from an explicit index in the format, so it is checked on every
        // use and not just when the list runs out.
        if (FArgIndex < 0 || FArgIndex >= static_cast<int>(Args.size()))
            fmtRaiseMissing(spec);
        return Args[FArgIndex++];
    }

    QString Convert(QChar type, int precision, const QString &spec)
    {
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            const TVarRec a = fmtUnwrap(NextArg(spec));
            if (!fmtIsInteger(a))
                fmtRaiseInvalid(spec);
            QString digits;
            bool negative = false;
            if (type == QLatin1Char('d')) {
                negative = a.VInteger < 0;
                // Negating after the cast to unsigned is well defined even for the smallest 64-bit
                // integer, whose magnitude has no signed form.
                digits = QString::number(negative ? -static_cast<unsigned long long>(a.VInteger)
                                                  : static_cast<unsigned long long>(a.VInteger));
            } else {
                // A 32-bit argument is first cut to 32 bits, so -1 prints as FFFFFFFF under "%x";
                // as a 64-bit argument it prints sixteen F's.
                const unsigned long long bits = a.VType == vtInteger
                                                    ? static_cast<std::uint32_t>(a.VInteger)
                                                    : static_cast<unsigned long long>(a.VInteger);
                digits = QString::number(bits, type == QLatin1Char('x') ? 16 : 10).toUpper();
            }
            // Precision is a minimum number of digits, and the sign is added afterwards so that it
            // does not count: -42 under "%.4d" gives "-0042".
            if (digits.size() < precision)
                digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
            return negative ? QLatin1Char('-') + digits : digits;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            const TVarRec a = fmtUnwrap(NextArg(spec));
            // Integers are not converted: an integer argument under "%f" is refused, just as a
            // float is under "%d".
            if (!fmtIsFloat(a))
                fmtRaiseInvalid(spec);
            const Extended v = fmtFloatOf(a);
            switch (type.unicode()) {
            case 'e':
                return FloatToStrF(v, ffExponent, precision < 0 ? 15 : precision, 3, S);
            case 'f':
                // Without a precision two decimals are shown; a larger request is capped at 18.
                return FloatToStrF(v, ffFixed, 17, precision < 0 ? 2 : std::min(precision, 18), S);
            case 'g':
                return FloatToStrF(v, ffGeneral, precision < 0 ? 15 : precision, 0, S);
            case 'n':
                return FloatToStrF(v, ffNumber, 17, precision < 0 ? 2 : std::min(precision, 18), S);
            default:
                return FloatToStrF(v, ffCurrency, 17, precision < 0 ? S.CurrencyDecimals : std::min(precision, 18), S);
            }
        }
        case 's': {
            const TVarRec &raw = NextArg(spec);
            // A Variant is turned into text whatever it holds, whereas a plain argument must
            // already be a string or character. In both cases precision is the maximum length:
            // "%.3s" of "abcdef" gives "abc".
            if (raw.VType == vtVariant) {
                const QString text = raw.VVariant.AsString();
                return precision >= 0 ? text.left(precision) : text;
            }
            const TVarRec &a = raw;
            if (a.VType != vtString && a.VType != vtUnicodeString && a.VType != vtChar && a.VType != vtWideChar)
                fmtRaiseInvalid(spec);
            return precision >= 0 ? a.VString.left(precision) : a.VString;
        }
        case 'p': {
            const TVarRec a = NextArg(spec);
            if (a.VType != vtPointer && a.VType != vtObject)
                fmtRaiseInvalid(spec);
            // The address is written as sixteen upper-case hex digits, padded with zeros: 0x1A2B
            // becomes 0000000000001A2B.
            return QStringLiteral("%1").arg(static_cast<unsigned long long>(a.VInteger), 16, 16, QLatin1Char('0')).toUpper();
        }
        default:
            fmtRaiseInvalid(spec);
        }
    }

    const QString &Fmt;
    const std::vector<TVarRec> &Args;
    const TFormatSettings &S;
    int FArgIndex = 0;
};

} // namespace

QString Format(const QString &format, const std::vector<TVarRec> &args, const TFormatSettings &settings)
{
    TFormatScanner scanner(format, args, settings);
    return scanner.Run();
}

QString Format(const QString &format, const std::vector<TVarRec> &args)
{
    return Format(format, args, FormatSettings());
}

QString Format(const QString &format, std::initializer_list<TVarRec> args)
{
    // The temporary vector lives until the call has returned, which is as long as the scanner's
    // reference to it is used.
    return Format(format, std::vector<TVarRec>(args), FormatSettings());
}
