// Variant operators and comparison.
#include "Exceptions.h"
#include "SysUtils.h"
#include "Variant.h"
#include "VariantErrors.h"

#include <cmath>

namespace {

// Arithmetic classes of operands, in rising order of generality for + - *.
enum TOpClass { ocInteger, ocInt64, ocSingle, ocCurrency, ocDouble, ocDate, ocString, ocBoolean, ocEmpty, ocNull, ocOther };

TOpClass opClassOf(const Variant &v)
{
    switch (v.Kind()) {
    case varEmpty: return ocEmpty;
    case varNull: return ocNull;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        return ocInteger;
    case varLongWord:
    case varInt64:
        return ocInt64;
    case varSingle: return ocSingle;
    case varDouble: return ocDouble;
    case varCurrency: return ocCurrency;
    case varDate: return ocDate;
    case varOleStr:
    case varString:
    case varUString:
        return ocString;
    case varBoolean: return ocBoolean;
    default: return ocOther;
    }
}

bool opIsStringKind(TVarType t)
{
    return t == varUString || t == varString || t == varOleStr;
}

Variant opIntegerResult(std::int64_t r, bool wide)
{
    if (!wide && VariantFast::FitsInt32(r))
        return Variant(static_cast<std::int32_t>(r));
    return Variant(static_cast<std::int64_t>(r));
}

// + - * on 64-bit integers: an Int64 overflow gives a Double.
Variant opInt64Arith(TVarOp op, std::int64_t a, std::int64_t b, bool wide)
{
    std::int64_t r = 0;
    bool overflow = false;
    switch (op) {
    case opAdd: overflow = __builtin_add_overflow(a, b, &r); break;
    case opSubtract: overflow = __builtin_sub_overflow(a, b, &r); break;
    default: overflow = __builtin_mul_overflow(a, b, &r); break;
    }
    if (overflow) {
        const double x = static_cast<double>(a);
        const double y = static_cast<double>(b);
        return Variant(op == opAdd ? x + y : op == opSubtract ? x - y : x * y);
    }
    return opIntegerResult(r, wide);
}

double opCheckFloat(long double r)
{
    if (std::isinf(r) || std::fabs(r) > 1.7976931348623157e308L)
        VariantErrors::RaiseFloatOverflow();
    return static_cast<double>(r);
}

Variant opFloatArith(TVarOp op, Extended a, Extended b)
{
    switch (op) {
    case opAdd: return Variant(opCheckFloat(a + b));
    case opSubtract: return Variant(opCheckFloat(a - b));
    case opMultiply: return Variant(opCheckFloat(a * b));
    default: break;
    }
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            VariantErrors::RaiseInvalidFloatOp();
        VariantErrors::RaiseZeroDivide();
    }
    return Variant(opCheckFloat(a / b));
}

Variant opCurrencyArith(TVarOp op, const Variant &a, const Variant &b)
{
    // Currency keeps four decimals exactly for + and -; products round to four decimals.
    const Currency x = a.AsCurrency();
    const Currency y = b.AsCurrency();
    std::int64_t r = 0;
    switch (op) {
    case opAdd:
        if (__builtin_add_overflow(x.Scaled, y.Scaled, &r))
            VariantErrors::RaiseFloatOverflow();
        return Variant(Currency::FromScaled(r));
    case opSubtract:
        if (__builtin_sub_overflow(x.Scaled, y.Scaled, &r))
            VariantErrors::RaiseFloatOverflow();
        return Variant(Currency::FromScaled(r));
    default:
        return Variant(Currency::FromExtended(x.ToExtended() * y.ToExtended()));
    }
}

// div, mod, shl, shr, and, or, xor on integers.
Variant opIntegerOp(TVarOp op, const Variant &a, const Variant &b)
{
    const TOpClass ca = opClassOf(a);
    const TOpClass cb = opClassOf(b);
    const bool wide = ca == ocInt64 || cb == ocInt64;
    const std::int64_t x = a.AsInt64();
    const std::int64_t y = b.AsInt64();
    switch (op) {
    case opIntDivide:
        if (y == 0)
            VariantErrors::RaiseDivByZero();
        if (x == INT64_MIN && y == -1)
            return Variant(-static_cast<double>(x));
        return opIntegerResult(x / y, wide);
    case opModulus:
        if (y == 0)
            VariantErrors::RaiseDivByZero();
        if (y == -1)
            return opIntegerResult(0, wide);
        return opIntegerResult(x % y, wide);
    case opShiftLeft:
        if (wide)
            return Variant(static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << (y & 63)));
        return Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << (y & 31)));
    case opShiftRight:
        if (wide)
            return Variant(static_cast<std::int64_t>(static_cast<std::uint64_t>(x) >> (y & 63)));
        return Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(x) >> (y & 31)));
    case opAnd: return opIntegerResult(x & y, wide);
    case opOr: return opIntegerResult(x | y, wide);
    case opXor: return opIntegerResult(x ^ y, wide);
    default: break;
    }
    VariantErrors::RaiseInvalidOp();
}

Variant opLogical(TVarOp op, const Variant &a, const Variant &b)
{
    const TOpClass ca = opClassOf(a);
    const TOpClass cb = opClassOf(b);
    // Logical on two Booleans (or a Boolean and a text that reads as one), bitwise otherwise.
    if ((ca == ocBoolean && (cb == ocBoolean || cb == ocString)) || (cb == ocBoolean && ca == ocString)) {
        const bool x = a.AsBoolean();
        const bool y = b.AsBoolean();
        switch (op) {
        case opAnd: return Variant(x && y);
        case opOr: return Variant(x || y);
        default: return Variant(x != y);
        }
    }
    return opIntegerOp(op, a, b);
}

} // namespace

Variant VarBinaryOp(TVarOp op, const Variant &left, const Variant &right)
{
    if (left.IsByRef() || right.IsByRef())
        return VarBinaryOp(op, left.Deref(), right.Deref());
    const TOpClass ca = opClassOf(left);
    const TOpClass cb = opClassOf(right);
    if (ca == ocOther || cb == ocOther)
        VariantErrors::RaiseInvalidOp();
    if (ca == ocNull || cb == ocNull)
        return Variant::Null();

    switch (op) {
    case opAnd:
    case opOr:
    case opXor:
        return opLogical(op, left, right);
    case opIntDivide:
    case opModulus:
    case opShiftLeft:
    case opShiftRight:
        return opIntegerOp(op, left, right);
    case opDivide:
        if (ca == ocCurrency && cb == ocCurrency) {
            const Extended y = right.AsExtended();
            if (y == 0)
                return opFloatArith(op, left.AsExtended(), y);
            return Variant(Currency::FromExtended(left.AsExtended() / y));
        }
        return opFloatArith(op, left.AsExtended(), right.AsExtended());
    default:
        break;
    }

    // + - *
    if (op == opAdd) {
        if (ca == ocString && cb == ocString) {
            const TVarType kind = left.Kind() == right.Kind() ? left.Kind() : varUString;
            return Variant::FromString(left.RawString() + right.RawString(), kind);
        }
        if (ca == ocString && cb == ocEmpty)
            return left;
        if (ca == ocEmpty && cb == ocString)
            return right;
    }
    if (ca == ocString || cb == ocString) {
        // A text meeting a number is read as a number.
        if (ca == ocDate || cb == ocDate) {
            const Variant r = opFloatArith(op, left.AsExtended(), right.AsExtended());
            return op == opMultiply ? r : Variant::FromDate(r.RawDouble());
        }
        if (ca == ocCurrency || cb == ocCurrency)
            return opCurrencyArith(op, left, right);
        return opFloatArith(op, left.AsExtended(), right.AsExtended());
    }
    if (ca == ocDate || cb == ocDate) {
        const Variant r = opFloatArith(op, left.AsExtended(), right.AsExtended());
        // date ± number stays a date; date - date is a number of days.
        if (op == opMultiply || (op == opSubtract && ca == ocDate && cb == ocDate))
            return r;
        return Variant::FromDate(r.RawDouble());
    }
    if (ca == ocDouble || cb == ocDouble)
        return opFloatArith(op, left.AsExtended(), right.AsExtended());
    if (ca == ocCurrency || cb == ocCurrency)
        return opCurrencyArith(op, left, right);
    if (ca == ocSingle || cb == ocSingle) {
        const Variant r = opFloatArith(op, left.AsExtended(), right.AsExtended());
        return Variant(static_cast<float>(r.RawDouble()));
    }
    // Integers, Booleans (-1 / 0) and Empty (0).
    const bool wide = ca == ocInt64 || cb == ocInt64;
    return opInt64Arith(op, left.AsInt64(), right.AsInt64(), wide);
}

Variant operator/(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opDivide, a, b);
}

Variant VarIntDiv(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opIntDivide, a, b);
}

Variant VarMod(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opModulus, a, b);
}

Variant VarShl(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opShiftLeft, a, b);
}

Variant VarShr(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opShiftRight, a, b);
}

Variant VarAnd(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opAnd, a, b);
}

Variant VarOr(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opOr, a, b);
}

Variant VarXor(const Variant &a, const Variant &b)
{
    return VarBinaryOp(opXor, a, b);
}

Variant VarNot(const Variant &v)
{
    if (v.IsByRef())
        return VarNot(v.Deref());
    switch (opClassOf(v)) {
    case ocNull:
        return v;
    case ocBoolean:
        return Variant(!v.RawBoolean());
    case ocEmpty:
        return Variant(static_cast<std::int32_t>(-1));
    case ocInteger:
        return Variant(static_cast<std::int32_t>(~v.RawInt64()));
    case ocInt64:
        return Variant(static_cast<std::int64_t>(~v.RawInt64()));
    case ocString: {
        bool b = false;
        if (TryStrToBool(v.RawString(), b) && !ValidInt(v.RawString()))
            return Variant(!b);
        return Variant(static_cast<std::int64_t>(~v.AsInt64()));
    }
    case ocSingle:
    case ocDouble:
    case ocCurrency:
    case ocDate:
        return Variant(static_cast<std::int64_t>(~v.AsInt64()));
    default:
        VariantErrors::RaiseInvalidOp();
    }
}

Variant VarNeg(const Variant &v)
{
    if (v.IsByRef())
        return VarNeg(v.Deref());
    switch (v.Kind()) {
    case varNull:
        return v;
    case varEmpty:
        return Variant(static_cast<std::int32_t>(0));
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        return opIntegerResult(-v.RawInt64(), false);
    case varLongWord:
    case varInt64:
        if (v.RawInt64() == INT64_MIN)
            return Variant(-static_cast<double>(v.RawInt64()));
        return Variant(static_cast<std::int64_t>(-v.RawInt64()));
    case varSingle:
        return Variant(-v.RawSingle());
    case varDouble:
        return Variant(-v.RawDouble());
    case varDate:
        return Variant::FromDate(-v.RawDouble());
    case varCurrency:
        return Variant(Currency::FromScaled(-v.RawInt64()));
    case varBoolean:
        return Variant(static_cast<std::int32_t>(v.RawBoolean() ? 1 : 0));
    case varOleStr:
    case varString:
    case varUString:
        return Variant(static_cast<double>(-v.AsExtended()));
    default:
        VariantErrors::RaiseInvalidOp();
    }
}

// ---- comparison -----------------------------------------------------------------------------

namespace {

TVariantRelationship opRelation(int c)
{
    return c == 0 ? vrEqual : (c < 0 ? vrLessThan : vrGreaterThan);
}

template <typename T>
TVariantRelationship opCompareValues(T a, T b)
{
    if (a == b)
        return vrEqual;
    if (a < b)
        return vrLessThan;
    if (a > b)
        return vrGreaterThan;
    return vrNotEqual;    // NaN
}

} // namespace

TVariantRelationship VarCompareSlow(const Variant &left, const Variant &right)
{
    if (left.IsByRef() || right.IsByRef())
        return VarCompare(left.Deref(), right.Deref());
    const TVarType ka = left.Kind();
    const TVarType kb = right.Kind();
    if (ka == varNull || kb == varNull) {
        if (ka == kb)
            return vrEqual;
        return ka == varNull ? vrLessThan : vrGreaterThan;
    }
    // Object references compare by identity; nil equals the integer 0 ("nil" is held as 0).
    if (ka == varObject || kb == varObject) {
        if (ka == varObject && kb == varObject)
            return left.Identical(right) ? vrEqual : vrNotEqual;
        const Variant &obj = ka == varObject ? left : right;
        const Variant &other = ka == varObject ? right : left;
        if (other.IsEmpty() || (other.IsOrdinal() && other.RawInt64() == 0))
            return obj.IsNilObject() ? vrEqual : vrNotEqual;
        return vrNotEqual;
    }
    if ((ka & varArray) || (kb & varArray))
        VariantErrors::RaiseInvalidOp();
    const bool sa = opIsStringKind(ka);
    const bool sb = opIsStringKind(kb);
    if (sa && sb)
        return opRelation(QString::compare(left.RawString(), right.RawString(), Qt::CaseSensitive));
    if (sa && kb == varEmpty)
        return opRelation(left.RawString().isEmpty() ? 0 : 1);
    if (ka == varEmpty && sb)
        return opRelation(right.RawString().isEmpty() ? 0 : -1);
    if (ka == varBoolean && kb == varBoolean)
        return opCompareValues<int>(left.RawBoolean() ? -1 : 0, right.RawBoolean() ? -1 : 0);
    if (left.IsOrdinal() && right.IsOrdinal())
        return opCompareValues(left.RawInt64(), right.RawInt64());
    if ((left.IsOrdinal() || ka == varEmpty || ka == varBoolean) && (right.IsOrdinal() || kb == varEmpty || kb == varBoolean))
        return opCompareValues(left.AsInt64(), right.AsInt64());
    if (ka == varCurrency && kb == varCurrency)
        return opCompareValues(left.RawInt64(), right.RawInt64());
    return opCompareValues(left.AsExtended(), right.AsExtended());
}
