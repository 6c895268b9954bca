// Conversions of a Variant to the scalar kinds and to text.
#include "Exceptions.h"
#include "SysUtils.h"
#include "Variant.h"
#include "VariantErrors.h"

#include <cmath>

namespace {

// Float to integer as the platform does it: round half to even; a value that does not fit
// the target is an invalid floating point operation.
std::int64_t convRoundToInt64(Extended value)
{
    // The limit is 2^63. Writing the test as a negated "less than" also catches infinity, so Round
    // is not reached with a value outside the Int64 range.
    if (std::isnan(value) || !(std::fabs(value) < 9223372036854775808.0L))
        VariantErrors::RaiseInvalidFloatOp();
    return Round(value);
}

std::int32_t convNarrowToInt32(std::int64_t value)
{
    // A Double of 3e9 passes the Int64 conversion and raises an overflow here, whereas 1e30 has
    // already raised an invalid float operation in convRoundToInt64.
    if (value < INT32_MIN || value > INT32_MAX)
        VariantErrors::RaiseOverflow();
    return static_cast<std::int32_t>(value);
}

// Integer value of a text: an integer text, or else a float text rounded.
std::int64_t convStringToInt64(const QString &text, TVarType from, TVarType to)
{
    std::int64_t v = 0;
    // A text that TryStrToInt64 refuses raises a cast error, and the kinds passed in serve only to
    // name source and target in it.
    if (TryStrToInt64(text, v))
        return v;
    VariantErrors::RaiseCastError(from, to);
}

Extended convStringToExtended(const QString &text, TVarType from, TVarType to)
{
    Extended v = 0;
    if (TryStrToFloat(text, v))
        return v;
    VariantErrors::RaiseCastError(from, to);
}

// The text of a date-time Variant: the date alone at midnight, the time alone on day zero.
QString convDateText(double value)
{
    // Zero must be tested first, because the next test would also match it and give a time. So 0
    // reads as a date, 0.5 as a time, 2.0 as a date and 2.5 as both.
    if (value == 0)
        return DateToStr(value);
    if (std::trunc(value) == 0)
        return TimeToStr(value);
    if (value == std::trunc(value))
        return DateToStr(value);
    return DateTimeToStr(value);
}

} // namespace

std::int64_t Variant::AsInt64() const
{
    switch (FType) {
    case varEmpty:
        return 0;
    // The integer kinds share one 64-bit field, so no case per width is needed.
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return F.VInt64;
    case varSingle:
        return convRoundToInt64(F.VSingle);
    case varDouble:
    case varDate:
        return convRoundToInt64(F.VDouble);
    case varCurrency: {
        // Round the scaled value half to even without going through a float.
        const std::int64_t q = F.VInt64 / Currency::Scale;
        // Division truncates toward zero, so the remainder carries the sign of the amount. With a
        // scale of 10000, 2.5 is held as 25000: q is 2, r is 5000, and the tie stays at the even
        // 2. For 3.5, q is the odd 3 and the result is 4.
        const std::int64_t r = F.VInt64 % Currency::Scale;
        const std::int64_t twice = 2 * (r < 0 ? -r : r);
        std::int64_t result = q;
        // The step takes its direction from r, not q, since q loses the sign for amounts between
        // -1 and 0: -0.6 has q 0 and r -6000 and becomes -1.
        if (twice > Currency::Scale || (twice == Currency::Scale && (q % 2) != 0))
            result += r < 0 ? -1 : 1;
        return result;
    }
    case varBoolean:
        // True counts as -1, with all bits set, which lets opIntegerOp combine Booleans with
        // integers bitwise.
        return F.VBoolean ? -1 : 0;
    case varOleStr:
    case varString:
    case varUString:
        return convStringToInt64(F.VString, FType, varInt64);
    case varObject:
        // A nil reference reads as 0; an object that is set has no integer value and falls through
        // to the cast error.
        if (!F.VObject)
            return 0;
        break;
    default:
        if (IsByRef())
            return Deref().AsInt64();
        break;
    }
    VariantErrors::RaiseCastError(VarType(), varInt64);
}

std::int32_t Variant::AsInteger() const
{
    // Texts, objects, arrays and Null are handled here rather than in AsInt64 so that their cast
    // errors name varInteger as the target. The remaining kinds go through AsInt64 and are then
    // narrowed with a range check.
    switch (FType) {
    case varInteger:
        return static_cast<std::int32_t>(F.VInt64);
    case varOleStr:
    case varString:
    case varUString:
        return convNarrowToInt32(convStringToInt64(F.VString, FType, varInteger));
    case varObject:
        if (F.VObject)
            VariantErrors::RaiseCastError(VarType(), varInteger);
        return 0;
    default:
        if (FType & varArray)
            VariantErrors::RaiseCastError(FType, varInteger);
        if (FType == varNull)
            VariantErrors::RaiseCastError(varNull, varInteger);
        return convNarrowToInt32(AsInt64());
    }
}

// Unlike AsInt64, this has no case for objects, so even a nil reference raises a cast error.
Extended Variant::AsExtended() const
{
    switch (FType) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return static_cast<Extended>(F.VInt64);
    case varSingle:
        return F.VSingle;
    case varDouble:
    case varDate:
        return F.VDouble;
    case varCurrency:
        return static_cast<Extended>(F.VInt64) / Currency::Scale;
    case varBoolean:
        return F.VBoolean ? -1 : 0;
    case varOleStr:
    case varString:
    case varUString:
        return convStringToExtended(F.VString, FType, varDouble);
    default:
        if (IsByRef())
            return Deref().AsExtended();
        break;
    }
    VariantErrors::RaiseCastError(VarType(), varDouble);
}

double Variant::AsDouble() const
{
    if (FType == varDouble || FType == varDate)
        return F.VDouble;
    if (FType == varOleStr || FType == varString || FType == varUString) {
        // The text is parsed straight into a double. Going through AsExtended would round twice,
        // first to Extended and then to double.
        double v = 0;
        if (!TryStrToFloat(F.VString, v))
            VariantErrors::RaiseCastError(FType, varDouble);
        return v;
    }
    return static_cast<double>(AsExtended());
}

Currency Variant::AsCurrency() const
{
    if (FType == varCurrency)
        return Currency::FromScaled(F.VInt64);
    // A value beyond the Currency range is a Variant overflow, not a float error.
    if (IsOrdinal()) {
        // Whole numbers are checked as integers, because scaling a larger one would overflow 64
        // bits and a detour through double could lose digits.
        if (F.VInt64 > INT64_MAX / Currency::Scale || F.VInt64 < INT64_MIN / Currency::Scale)
            VariantErrors::RaiseOverflow();
        return Currency::FromInt64(F.VInt64);
    }
    const double v = AsDouble();
    // The negated comparison also rejects NaN, for which a plain "greater or equal" test would be
    // false.
    if (!(std::fabs(v) < 922337203685477.5807))
        VariantErrors::RaiseOverflow();
    return Currency::FromDouble(v);
}

double Variant::AsDateTime() const
{
    if (FType == varOleStr || FType == varString || FType == varUString) {
        // Texts must read as a date, a time or both; a plain number is no date.
        TDateTime d = 0;
        if (TryStrToDateTime(F.VString, d))
            return d;
        VariantErrors::RaiseCastError(FType, varDate);
    }
    // These kinds would fail in AsDouble too, but raising here makes the error name varDate. Other
    // kinds are read as a number of days.
    if (FType == varNull || (FType & varArray) || FType == varObject)
        VariantErrors::RaiseCastError(VarType(), varDate);
    return AsDouble();
}

bool Variant::AsBoolean() const
{
    switch (FType) {
    case varEmpty:
        return false;
    case varBoolean:
        return F.VBoolean;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    // Currency can share the integer test, because its scaled value is zero exactly when the
    // amount is zero.
    case varCurrency:
        return F.VInt64 != 0;
    case varSingle:
        return F.VSingle != 0;
    // Reals are tested without rounding, so 0.4 is True although AsInt64 turns it into 0.
    case varDouble:
    case varDate:
        return F.VDouble != 0;
    case varOleStr:
    case varString:
    case varUString: {
        bool b = false;
        if (TryStrToBool(F.VString, b))
            return b;
        VariantErrors::RaiseCastError(FType, varBoolean);
    }
    default:
        if (IsByRef())
            return Deref().AsBoolean();
        break;
    }
    VariantErrors::RaiseCastError(VarType(), varBoolean);
}

QString Variant::AsString() const
{
    switch (FType) {
    case varEmpty:
    case varNull:
        return QString();
    case varOleStr:
    case varString:
    case varUString:
        return F.VString;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return QString::number(F.VInt64);
    case varSingle:
        return FloatToStr(F.VSingle);
    case varDouble:
        return FloatToStr(F.VDouble);
    case varCurrency:
        return CurrToStr(Currency::FromScaled(F.VInt64));
    case varDate:
        return convDateText(F.VDouble);
    case varBoolean:
        return F.VBoolean ? QStringLiteral("True") : QStringLiteral("False");
    // Objects and arrays have no text form and end in the cast error below; a reference is
    // followed first.
    default:
        if (IsByRef())
            return Deref().AsString();
        break;
    }
    VariantErrors::RaiseCastError(VarType(), varUString);
}

Variant Variant::AsType(TVarType type) const
{
    if (IsByRef())
        return Deref().AsType(type);
    // A value that already has the wanted kind is returned unchanged, without the range checks
    // below. varVariant accepts any kind, so it needs no conversion either.
    if (type == FType || type == varVariant)
        return *this;
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Variant::Null();
    // The narrow integer kinds all convert to Int64, check the range and only then cast. Reals are
    // rounded before the check: 255.5 becomes 256 and overflows a varByte, while 254.5 becomes 254
    // and fits.
    case varSmallint: {
        const std::int64_t v = AsInt64();
        if (v < INT16_MIN || v > INT16_MAX)
            VariantErrors::RaiseOverflow();
        return Variant(static_cast<std::int16_t>(v));
    }
    case varInteger:
        return Variant(AsInteger());
    case varSingle:
        return Variant(static_cast<float>(AsExtended()));
    case varDouble:
        return Variant(AsDouble());
    case varCurrency:
        return Variant(AsCurrency());
    case varDate: {
        // Dates exist from 0001-01-01 to 9999-12-31.
        const double d = AsDateTime();
        // The upper limit is exclusive, so a time of day on the last date is still accepted. NaN
        // fails both comparisons and raises as well.
        if (!(d >= -693593.0 && d < 2958466.0))
            VariantErrors::RaiseOverflow();
        return Variant::FromDate(d);
    }
    case varOleStr:
    case varString:
    case varUString:
        // VarToStr gives '' for Null, but Null is no text.
        if (FType == varNull)
            VariantErrors::RaiseCastError(varNull, type);
        return Variant::FromString(AsString(), type);
    case varBoolean:
        return Variant(AsBoolean());
    case varShortInt: {
        const std::int64_t v = AsInt64();
        if (v < INT8_MIN || v > INT8_MAX)
            VariantErrors::RaiseOverflow();
        return Variant(static_cast<std::int8_t>(v));
    }
    case varByte: {
        const std::int64_t v = AsInt64();
        if (v < 0 || v > UINT8_MAX)
            VariantErrors::RaiseOverflow();
        return Variant(static_cast<std::uint8_t>(v));
    }
    case varWord: {
        const std::int64_t v = AsInt64();
        if (v < 0 || v > UINT16_MAX)
            VariantErrors::RaiseOverflow();
        return Variant(static_cast<std::uint16_t>(v));
    }
    case varLongWord: {
        const std::int64_t v = AsInt64();
        if (v < 0 || v > UINT32_MAX)
            VariantErrors::RaiseOverflow();
        return Variant(static_cast<std::uint32_t>(v));
    }
    case varInt64:
        return Variant(static_cast<std::int64_t>(AsInt64()));
    // Targets without a case, such as varObject or an array kind, raise, since a source of the
    // same kind has already been returned above.
    default:
        VariantErrors::RaiseCastError(VarType(), type);
    }
}
