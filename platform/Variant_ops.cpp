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
    // varLongWord belongs with Int64 because its upper half does not fit a 32-bit Integer. An
    // operand of this class makes integer results wide.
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
    // Without a wide operand the result is an Integer if it fits and an Int64 otherwise: Byte 200
    // + Byte 100 gives Integer 300, and 2147483647 + 1 gives Int64 2147483648. With a wide operand
    // even 1 + 1 stays Int64.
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
    // After an overflow r holds only the wrapped low 64 bits, so the Double is computed afresh
    // from the operands.
    if (overflow) {
        const double x = static_cast<double>(a);
        const double y = static_cast<double>(b);
        return Variant(op == opAdd ? x + y : op == opSubtract ? x - y : x * y);
    }
    return opIntegerResult(r, wide);
}

// Float arithmetic in double precision (as the platform's Variants compute); an overflow of
// finite operands is EOverflow, a division by zero EZeroDivide and 0/0 EInvalidOp.
Variant opFloatArith(TVarOp op, double a, double b)
{
    double r = 0;
    switch (op) {
    case opAdd: r = a + b; break;
    case opSubtract: r = a - b; break;
    case opMultiply: r = a * b; break;
    default:
        // The divisor is checked first because floating point division would quietly yield
        // infinity or NaN instead of raising.
        if (b == 0) {
            if (a == 0 || std::isnan(a))
                VariantErrors::RaiseInvalidFloatOp();
            VariantErrors::RaiseZeroDivide();
        }
        r = a / b;
        break;
    }
    // An infinite result counts as overflow only when both operands were finite; an infinity that
    // was passed in is carried through.
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b))
        VariantErrors::RaiseFloatOverflow();
    return Variant(r);
}

// An operand of Currency arithmetic; a value beyond the Currency range is an invalid operation.
Currency opCurrencyOperand(const Variant &v)
{
    if (v.Kind() == varCurrency)
        return Currency::FromScaled(v.RawInt64());
    if (v.IsOrdinal() || v.IsBoolean() || v.IsEmpty()) {
        // Booleans and Empty take the integer path, so True becomes -1.0000 and Empty 0. The range
        // check must come before the multiplication by the scale, which would otherwise overflow.
        const std::int64_t i = v.AsInt64();
        if (i > INT64_MAX / Currency::Scale || i < INT64_MIN / Currency::Scale)
            VariantErrors::RaiseInvalidFloatOp();
        return Currency::FromScaled(i * Currency::Scale);
    }
    const double d = v.AsDouble();
    if (!(std::fabs(d) < 922337203685477.5807))
        VariantErrors::RaiseOverflow();
    return Currency::FromDouble(d);
}

// Currency with any number: exact for + and -, rounded to four decimals for * and /.
Variant opCurrencyArith(TVarOp op, const Variant &a, const Variant &b)
{
    const Currency x = opCurrencyOperand(a);
    const Currency y = opCurrencyOperand(b);
    std::int64_t r = 0;
    switch (op) {
    case opAdd:
        // Sums work on the scaled integers and so have no binary rounding: 0.10 + 0.20 is 1000 +
        // 2000 = 3000, exactly 0.3000.
        if (__builtin_add_overflow(x.Scaled, y.Scaled, &r))
            VariantErrors::RaiseFloatOverflow();
        return Variant(Currency::FromScaled(r));
    case opSubtract:
        if (__builtin_sub_overflow(x.Scaled, y.Scaled, &r))
            VariantErrors::RaiseFloatOverflow();
        return Variant(Currency::FromScaled(r));
    case opMultiply:
        // Multiplying the scaled values directly would apply the scale twice and soon overflow 64
        // bits, so the product is taken in Extended and rounded back to Currency.
        return Variant(Currency::FromExtended(x.ToExtended() * y.ToExtended()));
    default:
        if (y.Scaled == 0) {
            if (x.Scaled == 0)
                VariantErrors::RaiseInvalidFloatOp();
            VariantErrors::RaiseZeroDivide();
        }
        return Variant(Currency::FromExtended(x.ToExtended() / y.ToExtended()));
    }
}

// Dates exist from 0001-01-01 to 9999-12-31; date arithmetic that leaves them overflows.
Variant opDateResult(double value)
{
    // The same range as in AsType for varDate; the negated form also rejects NaN.
    if (!(value >= -693593.0 && value < 2958466.0))
        VariantErrors::RaiseOverflow();
    return Variant::FromDate(value);
}

// div, mod, shl, shr, and, or, xor on integers.
Variant opIntegerOp(TVarOp op, const Variant &a, const Variant &b)
{
    const TOpClass ca = opClassOf(a);
    const TOpClass cb = opClassOf(b);
    const bool wide = ca == ocInt64 || cb == ocInt64;
    // Reals and numeric texts are accepted and rounded by AsInt64: 7.5 div 2 computes 8 / 2 = 4.
    // They do not make the operation wide; only an operand of class ocInt64 does.
    const std::int64_t x = a.AsInt64();
    const std::int64_t y = b.AsInt64();
    switch (op) {
    case opIntDivide:
        if (y == 0)
            VariantErrors::RaiseDivByZero();
        // The quotient 2^63 is one more than Int64 can hold, and the machine division would be
        // undefined, so the result is given as a Double.
        if (x == INT64_MIN && y == -1)
            return Variant(-static_cast<double>(x));
        return opIntegerResult(x / y, wide);
    case opModulus:
        if (y == 0)
            VariantErrors::RaiseDivByZero();
        // The remainder by -1 is 0 for every x. Answering directly avoids INT64_MIN % -1, which is
        // undefined in C++.
        if (y == -1)
            return opIntegerResult(0, wide);
        // The remainder takes the sign of the dividend: -7 mod 3 is -1.
        return opIntegerResult(x % y, wide);
    case opShiftLeft:
        // Shifting the unsigned form avoids undefined behaviour for negative values, and masking
        // the count keeps it below the width. For a narrow operand a count of 33 acts as 1, so 1
        // shl 33 gives 2.
        if (wide)
            return Variant(static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << (y & 63)));
        return Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << (y & 31)));
    case opShiftRight:
        // Zeros come in from the left, even for negative values: an Integer -8 shr 1 gives
        // 2147483644. Narrower kinds are shifted at 32 bits as well.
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
        // A text that does not read as a Boolean raises a cast error here. A Boolean with a number
        // skips this block and is combined bitwise with True as -1, so True and 6 gives 6. Two
        // texts are taken as integers.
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

namespace {

// Whether a value decides and/or on its own: False or 0 for "and", True or non-zero for "or".
bool opDecides(TVarOp op, const Variant &v)
{
    // Reals, texts and Empty never decide, so combined with Null they give Null.
    if (!v.IsBoolean() && !v.IsOrdinal())
        return false;
    const bool truth = v.IsBoolean() ? v.RawBoolean() : v.RawInt64() != 0;
    return op == opAnd ? !truth : truth;
}

} // namespace

Variant VarBinaryOp(TVarOp op, const Variant &left, const Variant &right)
{
    // References are resolved before anything else, because the classes and raw accessors below
    // must see the target's kind. Resolving both sides at once is enough for one recursive call.
    if (left.IsByRef() || right.IsByRef())
        return VarBinaryOp(op, left.Deref(), right.Deref());
    const TOpClass ca = opClassOf(left);
    const TOpClass cb = opClassOf(right);
    // Arrays and objects are refused before the Null rule, so an array plus Null raises instead of
    // giving Null.
    if (ca == ocOther || cb == ocOther)
        VariantErrors::RaiseInvalidOp();
    if (ca == ocNull || cb == ocNull) {
        // Three-valued logic: Null and False is False, Null or True is True.
        if ((op == opAnd || op == opOr) && ca != cb) {
            const Variant &other = ca == ocNull ? right : left;
            // The deciding operand is returned itself, with its own kind: 5 or Null gives 5, and 0
            // and Null gives 0. With 5 and Null the outcome is open, so it is Null.
            if (opDecides(op, other))
                return other;
        }
        return Variant::Null();
    }

    // Logical and integer operators leave here, so the code below deals only with + - * and /. The
    // order of its blocks sets the precedence of kinds: date before Currency, Currency before
    // reals, and integers last.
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
    default:
        break;
    }

    if (op == opAdd) {
        // Only two texts are joined: "1" + "2" gives "12", while "1" + 2 reaches the float branch
        // and gives 3. Texts of different kinds join as varUString.
        if (ca == ocString && cb == ocString) {
            const TVarType kind = left.Kind() == right.Kind() ? left.Kind() : varUString;
            return Variant::FromString(left.RawString() + right.RawString(), kind);
        }
        // Without these two shortcuts Empty would count as 0 and the text would be read as a
        // number, so a text such as "abc" would raise.
        if (ca == ocString && cb == ocEmpty)
            return left;
        if (ca == ocEmpty && cb == ocString)
            return right;
    }
    // A date with a number (or a numeric text) stays a date; date - date and products and
    // quotients of dates are numbers.
    if (ca == ocDate || cb == ocDate) {
        const Variant r = opFloatArith(op, left.AsDouble(), right.AsDouble());
        // Only date minus date drops the date kind when subtracting; a number minus a date still
        // passes through opDateResult and its range check.
        if (op == opMultiply || op == opDivide || (op == opSubtract && ca == ocDate && cb == ocDate))
            return r;
        return opDateResult(r.RawDouble());
    }
    // Currency with a number stays Currency; a quotient only when the dividend is Currency.
    if ((ca == ocCurrency || cb == ocCurrency) && (op != opDivide || ca == ocCurrency))
        return opCurrencyArith(op, left, right);
    // A Currency divisor divides at the full precision of the 80-bit float.
    if (op == opDivide && cb == ocCurrency) {
        const Extended divisor = right.AsExtended();
        // Handing the zero on lets opFloatArith choose the error: 5 / 0 raises a zero divide and 0
        // / 0 an invalid operation.
        if (divisor == 0)
            return opFloatArith(op, left.AsDouble(), 0.0);
        return Variant(static_cast<double>(left.AsExtended() / divisor));
    }
    // Reals (Single computes as Double) and texts read as numbers; "/" is always real.
    if (op == opDivide || ca == ocDouble || cb == ocDouble || ca == ocSingle || cb == ocSingle || ca == ocString
        || cb == ocString)
        return opFloatArith(op, left.AsDouble(), right.AsDouble());
    // Integers, Booleans (-1 / 0) and Empty (0).
    const bool wide = ca == ocInt64 || cb == ocInt64;
    // Only integers, Booleans and Empty get this far, and AsInt64 reads them without rounding:
    // True + True gives -2, and Empty + Empty gives Integer 0.
    return opInt64Arith(op, left.AsInt64(), right.AsInt64(), wide);
}

// The result is real even for two integers: 7 / 2 gives 3.5, where VarIntDiv gives 3.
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

// Null with anything gives Null here, as one known operand cannot settle an exclusive or;
// opDecides is consulted only for "and" and "or".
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
        // Empty counts as 0, whose complement has all bits set.
        return Variant(static_cast<std::int32_t>(-1));
    case ocInteger:
    case ocInt64:
        // The complement keeps the kind (and width) of its operand.
        switch (v.Kind()) {
        // The complement is taken on 64 bits and the cast cuts it back to the operand's width:
        // Byte 5 gives ~5 = -6, which is 250 as a Byte, while Smallint 5 gives -6.
        case varSmallint: return Variant(static_cast<std::int16_t>(~v.RawInt64()));
        case varShortInt: return Variant(static_cast<std::int8_t>(~v.RawInt64()));
        case varByte: return Variant(static_cast<std::uint8_t>(~v.RawInt64()));
        case varWord: return Variant(static_cast<std::uint16_t>(~v.RawInt64()));
        case varLongWord: return Variant(static_cast<std::uint32_t>(~v.RawInt64()));
        case varInt64: return Variant(static_cast<std::int64_t>(~v.RawInt64()));
        default: return Variant(static_cast<std::int32_t>(~v.RawInt64()));
        }
    case ocString: {
        bool b = false;
        // A text that is a valid integer is complemented as a number even if it also reads as a
        // Boolean: "True" gives False, but "1" gives -2.
        if (TryStrToBool(v.RawString(), b) && !ValidInt(v.RawString()))
            return Variant(!b);
        return Variant(static_cast<std::int64_t>(~v.AsInt64()));
    }
    case ocSingle:
    case ocDouble:
    case ocCurrency:
    case ocDate:
        // Reals are rounded to Int64 first: 2.5 becomes 2, and its complement is -3.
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
    // Negation keeps a signed kind when the result fits it, else takes the next wider one;
    // unsigned kinds become the signed kind that holds their negatives.
    case varShortInt:
        // Smallest value aside, the kind is kept. -128 has no positive partner in a ShortInt, so
        // it becomes Smallint 128. The negation itself runs on 64 bits and cannot overflow here.
        if (v.RawInt64() != INT8_MIN)
            return Variant(static_cast<std::int8_t>(-v.RawInt64()));
        return Variant(static_cast<std::int16_t>(-v.RawInt64()));
    case varSmallint:
        if (v.RawInt64() != INT16_MIN)
            return Variant(static_cast<std::int16_t>(-v.RawInt64()));
        return Variant(static_cast<std::int32_t>(-v.RawInt64()));
    case varByte:
        return Variant(static_cast<std::int16_t>(-v.RawInt64()));
    case varWord:
    case varInteger:
        // A Word 5 becomes Integer -5. The Integer -2147483648 becomes an Int64, because
        // 2147483648 does not fit 32 bits.
        return opIntegerResult(-v.RawInt64(), false);
    case varLongWord:
    case varInt64:
        // Negating the smallest Int64 would overflow, so the result is the Double 2^63. A LongWord
        // never has that value and comes out as Int64.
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
        // True counts as -1, so its negation is the Integer 1, not a Boolean.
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
    // NaN fails all three comparisons and ends as vrNotEqual, so callers must expect a result that
    // gives no order.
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
    // Null equals Null and sorts below everything else. Because this comes first, Null can be
    // compared even with an array, which would otherwise raise.
    if (ka == varNull || kb == varNull) {
        if (ka == kb)
            return vrEqual;
        return ka == varNull ? vrLessThan : vrGreaterThan;
    }
    // Object references compare by identity; nil equals the integer 0 ("nil" is held as 0).
    if (ka == varObject || kb == varObject) {
        // Objects have no order, so the outcome is only equal or not equal. Against another kind,
        // only Empty or an integer 0 can match, and only if the reference is nil. This block
        // precedes the array check, so an object compared with an array is unequal rather than an
        // error.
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
    // Two texts compare by character code and not as numbers, so "10" is less than "9" and "Z" is
    // less than "a".
    if (sa && sb)
        return opRelation(QString::compare(left.RawString(), right.RawString(), Qt::CaseSensitive));
    // Empty matches an empty text and is less than any other text; the mirrored case below returns
    // the opposite sign.
    if (sa && kb == varEmpty)
        return opRelation(left.RawString().isEmpty() ? 0 : 1);
    if (ka == varEmpty && sb)
        return opRelation(right.RawString().isEmpty() ? 0 : -1);
    // Booleans: False < True. Against a text they compare as the texts "True"/"False";
    // against a number the number is taken as a Boolean.
    if (ka == varBoolean || kb == varBoolean) {
        // Case matters here: the Boolean True is compared as "True" and is therefore less than the
        // text "true".
        if (sa || sb)
            return opRelation(QString::compare(left.AsString(), right.AsString(), Qt::CaseSensitive));
        // A non-zero number equals True, so 5 and True compare as equal, and Empty counts as
        // False.
        return opCompareValues<int>(left.AsBoolean() ? 1 : 0, right.AsBoolean() ? 1 : 0);
    }
    // Integer kinds are compared on their 64-bit values, so differing widths or signedness need no
    // conversion.
    if (left.IsOrdinal() && right.IsOrdinal())
        return opCompareValues(left.RawInt64(), right.RawInt64());
    if ((left.IsOrdinal() || ka == varEmpty || ka == varBoolean) && (right.IsOrdinal() || kb == varEmpty || kb == varBoolean))
        return opCompareValues(left.AsInt64(), right.AsInt64());
    // Both sides carry the same scale, so comparing the scaled integers is exact and avoids a
    // float.
    if (ka == varCurrency && kb == varCurrency)
        return opCompareValues(left.RawInt64(), right.RawInt64());
    // What is left includes a real, a date, a Currency or a text against a number. A text is read
    // as a number, so "10" is greater than 9, and one that is not numeric raises a cast error.
    return opCompareValues(left.AsExtended(), right.AsExtended());
}
