#pragma once
// The platform's Variant: the value of every script variable, every data field and every
// expression of a report.
//
// A Variant is a small tagged union (32 bytes): scalars live inline and never touch the heap;
// strings are one implicitly shared QString that remembers which string kind it was made as;
// arrays are shared copy-on-write, so copying a Variant copies the array's value as the
// platform does, without copying its storage until one side writes.
//
// Operators and conversions follow the platform's rules (Variant_ops.cpp, Variant_convert.cpp):
// numbers add, strings concatenate, a numeric text meeting a number is converted, Null
// propagates through arithmetic, Empty counts as 0 or '' and a failed conversion raises the
// platform's exception classes with their messages.
//
// Integer overflow: a 32-bit (or smaller) result that does not fit becomes an Int64, an Int64
// result that does not fit becomes a Double. Smaller ordinal kinds (Byte, Smallint, ...) compute
// as Integer.
#include "Currency.h"
#include "PlatformTypes.h"
#include "TrackedObject.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Variant type codes as the platform numbers them (VarType results).
using TVarType = std::uint16_t;
constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varStrArg = 0x0048;
// An object reference. Scripts see it as varInteger (VarType reports 3), but it is kept apart
// from integers so that arithmetic cannot forge one and a freed object is detected.
constexpr TVarType varObject = 0x0049;
constexpr TVarType varString = 0x0100;
constexpr TVarType varAny = 0x0101;
constexpr TVarType varUString = 0x0102;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

// One dimension of a Variant array: inclusive bounds.
struct TVarArrayBound
{
    int LowBound = 0;
    int HighBound = -1;
    // 64 bits: the bounds may span the whole Integer range.
    std::int64_t ElementCount() const { return static_cast<std::int64_t>(HighBound) - LowBound + 1; }
};

class TVarArrayData;

class Variant
{
public:
    // ---- construction -------------------------------------------------------------------
    Variant() noexcept : FType(varEmpty), FManaged(false) { F.VInt64 = 0; }
    // Scalars are copied and moved inline: every script value passes through these, and only
    // strings, arrays and object references need the out-of-line work.
    Variant(const Variant &other)
        : FType(other.FType)
        , FManaged(false)
    {
        if (other.FManaged) {
            FType = varEmpty;
            CopyFrom(other);
        } else {
            CopyScalar(other);
        }
    }
    Variant(Variant &&other) noexcept
        : FType(other.FType)
        , FManaged(false)
    {
        if (other.FManaged) {
            FType = varEmpty;
            MoveFrom(other);
        } else {
            CopyScalar(other);
            other.FType = varEmpty;
            other.F.VInt64 = 0;
        }
    }
    Variant &operator=(const Variant &other)
    {
        if (FManaged || other.FManaged)
            return AssignManaged(other);
        FType = other.FType;
        CopyScalar(other);
        return *this;
    }
    Variant &operator=(Variant &&other) noexcept
    {
        if (FManaged || other.FManaged || this == &other)
            return MoveAssignManaged(other);
        FType = other.FType;
        CopyScalar(other);
        other.FType = varEmpty;
        other.F.VInt64 = 0;
        return *this;
    }
    ~Variant()
    {
        if (FManaged)
            ReleaseManaged();
    }

    Variant(bool value) noexcept : FType(varBoolean), FManaged(false) { F.VInt64 = 0; F.VBoolean = value; }
    Variant(std::int8_t value) noexcept : FType(varShortInt), FManaged(false) { F.VInt64 = value; }
    Variant(std::uint8_t value) noexcept : FType(varByte), FManaged(false) { F.VInt64 = value; }
    Variant(std::int16_t value) noexcept : FType(varSmallint), FManaged(false) { F.VInt64 = value; }
    Variant(std::uint16_t value) noexcept : FType(varWord), FManaged(false) { F.VInt64 = value; }
    Variant(std::int32_t value) noexcept : FType(varInteger), FManaged(false) { F.VInt64 = value; }
    Variant(std::uint32_t value) noexcept : FType(varLongWord), FManaged(false) { F.VInt64 = value; }
    Variant(long value) noexcept : FType(varInt64), FManaged(false) { F.VInt64 = value; }
    Variant(long long value) noexcept : FType(varInt64), FManaged(false) { F.VInt64 = value; }
    // Unsigned 64-bit values: Int64 when they fit, else Double (the platform has no such kind here).
    Variant(unsigned long value) noexcept;
    Variant(unsigned long long value) noexcept;
    Variant(float value) noexcept : FType(varSingle), FManaged(false) { F.VInt64 = 0; F.VSingle = value; }
    Variant(double value) noexcept : FType(varDouble), FManaged(false) { F.VDouble = value; }
    // Variants hold no 80-bit floats: an Extended is stored as a Double.
    Variant(long double value) noexcept : FType(varDouble), FManaged(false) { F.VDouble = static_cast<double>(value); }
    Variant(Currency value) noexcept : FType(varCurrency), FManaged(false) { F.VInt64 = value.Scaled; }
    // Texts are Unicode strings (varUString); a character is a one-character string.
    Variant(const QString &value) : FType(varUString), FManaged(true) { new (&F.VString) QString(value); }
    Variant(QString &&value) noexcept : FType(varUString), FManaged(true) { new (&F.VString) QString(std::move(value)); }
    Variant(const char *utf8) : Variant(QString::fromUtf8(utf8)) {}
    Variant(QChar value) : Variant(QString(value)) {}
    Variant(char value) : Variant(QString(QChar::fromLatin1(value))) {}
    // No pointer may slip into a Boolean: object references go through FromObject.
    template <typename T>
    Variant(T *) = delete;

    static Variant Null() noexcept
    {
        Variant v;
        v.FType = varNull;
        return v;
    }
    static Variant Unassigned() noexcept { return Variant(); }
    // A date-time: days since 1899-12-30, the time as the fraction.
    static Variant FromDate(double dateTime) noexcept
    {
        Variant v(dateTime);
        v.FType = varDate;
        return v;
    }
    // A string of the given kind (varUString, varString or varOleStr): same text, different code.
    static Variant FromString(QString value, TVarType kind = varUString);
    // An object reference (nil when object is nullptr). The object must outlive nothing: a
    // reference to an object freed later raises EAccessViolation when it is used.
    static Variant FromObject(const TTrackedObject *object);
    // References to storage the caller keeps alive (the platform's varByRef values). Reading a
    // Variant made so reads the storage; conversions and operators see the referenced value.
    static Variant ByRef(Variant *target);
    static Variant ByRef(std::int32_t *target);
    static Variant ByRef(std::int64_t *target);
    static Variant ByRef(double *target);
    static Variant ByRef(bool *target);
    static Variant ByRef(QString *target);

    // ---- kind ---------------------------------------------------------------------------
    // The platform's type code: varArray added for arrays, varByRef for references, varInteger
    // for object references.
    TVarType VarType() const noexcept { return FType == varObject ? varInteger : FType; }
    // The exact kind, varObject for object references.
    TVarType Kind() const noexcept { return FType; }

    bool IsEmpty() const noexcept { return FType == varEmpty; }
    bool IsNull() const noexcept { return FType == varNull; }
    bool IsEmptyOrNull() const noexcept { return FType <= varNull; }
    bool IsString() const noexcept { return FType == varUString || FType == varString || FType == varOleStr; }
    bool IsBoolean() const noexcept { return FType == varBoolean; }
    bool IsDate() const noexcept { return FType == varDate; }
    // Integer kinds (Smallint ... Int64); not Boolean, not object references.
    bool IsOrdinal() const noexcept;
    // Single, Double, Currency.
    bool IsFloat() const noexcept { return FType == varSingle || FType == varDouble || FType == varCurrency; }
    bool IsNumeric() const noexcept { return IsOrdinal() || IsFloat(); }
    bool IsArray() const noexcept { return (FType & varArray) != 0; }
    bool IsByRef() const noexcept { return (FType & varByRef) != 0; }
    bool IsObject() const noexcept { return FType == varObject; }

    // ---- conversions (the platform's rules) ---------------------------------------------
    // Floats round half to even; texts are parsed with the process FormatSettings; Booleans
    // are -1 and 0. Failures raise EVariantTypeCastError, out-of-range values EVariantOverflowError.
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    Extended AsExtended() const;
    Currency AsCurrency() const;
    // Days since 1899-12-30; texts are parsed as date-times.
    double AsDateTime() const;
    // Numbers: non-zero is True; texts "True"/"False" (any case) or numeric texts.
    bool AsBoolean() const;
    // Null and Empty give ''; Booleans "True"/"False"; floats in the general format with 15
    // significant digits; a date with zero time gives the date only, with zero date the time only.
    QString AsString() const;
    // The value converted to another kind (VarAsType).
    Variant AsType(TVarType type) const;

    // ---- object references --------------------------------------------------------------
    // True when the reference is nil or its object still lives; False for dangling references.
    bool IsObjectAlive() const noexcept;
    bool IsNilObject() const noexcept;
    // The object, nullptr for nil. A reference to a freed object raises EAccessViolation;
    // any other kind raises EVariantTypeCastError (integer 0 counts as nil).
    TTrackedObject *AsObject() const;
    template <typename T>
    T *AsObjectOf() const
    {
        return dynamic_cast<T *>(AsObject());
    }

    // ---- arrays -------------------------------------------------------------------------
    // Dimensions are numbered from 1; indices are within the bounds of each dimension.
    static Variant CreateArray(const std::vector<TVarArrayBound> &bounds, TVarType elementType = varVariant);
    int ArrayDimCount() const;                  // 0 when not an array
    int ArrayLowBound(int dimension = 1) const;
    int ArrayHighBound(int dimension = 1) const;
    TVarType ArrayElementType() const;
    Variant GetElement(std::initializer_list<int> indices) const;
    Variant GetElement(const int *indices, int count) const;
    // Writes an element; typed arrays convert the value to their element type.
    void PutElement(std::initializer_list<int> indices, const Variant &value);
    void PutElement(const int *indices, int count, const Variant &value);
    // The element itself, to read and change in place (no conversion to the element type).
    Variant &ElementRef(std::initializer_list<int> indices);
    Variant &ElementRef(const int *indices, int count);
    // New high bound of the last dimension; elements beyond are dropped, new ones are empty.
    void ArrayRedim(int highBound);

    // ---- references ---------------------------------------------------------------------
    // The referenced value for a by-reference Variant, else a copy of this.
    Variant Deref() const;
    // Writes through a by-reference Variant, converting to the referenced kind.
    void WriteByRef(const Variant &value) const;

    // ---- other --------------------------------------------------------------------------
    void Clear() noexcept;
    // Same kind and same value (texts compared exactly, arrays element by element). Unlike the
    // platform's "=", never converts and never raises.
    bool Identical(const Variant &other) const;
    // Debug text: the kind name and the value, e.g. "Integer 3".
    QString DebugText() const;

    // Direct access to the stored scalar, for callers that checked Kind() first.
    std::int64_t RawInt64() const noexcept { return F.VInt64; }
    double RawDouble() const noexcept { return F.VDouble; }
    float RawSingle() const noexcept { return F.VSingle; }
    bool RawBoolean() const noexcept { return F.VBoolean; }
    const QString &RawString() const noexcept { return F.VString; }

private:
    union Data
    {
        Data() {}
        ~Data() {}
        std::int64_t VInt64;    // every integer kind, sign- or zero-extended; Currency scaled
        double VDouble;         // Double and Date
        float VSingle;
        bool VBoolean;
        void *VPointer;         // by-reference targets
        QString VString;
        std::shared_ptr<TVarArrayData> VArray;
        std::shared_ptr<TObjectLife> VObject;
    };

    void ReleaseManaged() noexcept;
    void CopyScalar(const Variant &other) noexcept
    {
        std::memcpy(static_cast<void *>(&F), static_cast<const void *>(&other.F), sizeof(std::int64_t));
    }
    Variant &AssignManaged(const Variant &other);
    Variant &MoveAssignManaged(Variant &other) noexcept;
    void CopyFrom(const Variant &other);
    void MoveFrom(Variant &other) noexcept;
    TVarArrayData &MutableArray();
    const TVarArrayData &ConstArray() const;

    TVarType FType;
    bool FManaged;      // F holds a QString or a shared pointer that must be released
    Data F;

    // Operators reach the storage directly for their fast paths.
    friend Variant operator+(const Variant &a, const Variant &b);
    friend Variant operator-(const Variant &a, const Variant &b);
    friend Variant operator*(const Variant &a, const Variant &b);
    friend bool operator==(const Variant &a, const Variant &b);
    friend bool operator<(const Variant &a, const Variant &b);
    friend TVariantRelationship VarCompare(const Variant &a, const Variant &b);
};

// ---- operators ------------------------------------------------------------------------------
// Binary operators of the platform. Arithmetic with Null gives Null; "/" always gives a float
// (EZeroDivide "Floating point division by zero", EInvalidOp for 0/0); "div" and "mod" raise
// EDivByZero "Division by zero"; and/or/xor/not are logical on Booleans, bitwise on integers.
enum TVarOp { opAdd, opSubtract, opMultiply, opDivide, opIntDivide, opModulus, opShiftLeft, opShiftRight, opAnd, opOr, opXor };

Variant VarBinaryOp(TVarOp op, const Variant &a, const Variant &b);
Variant VarIntDiv(const Variant &a, const Variant &b);
Variant VarMod(const Variant &a, const Variant &b);
Variant VarShl(const Variant &a, const Variant &b);
Variant VarShr(const Variant &a, const Variant &b);
Variant VarAnd(const Variant &a, const Variant &b);
Variant VarOr(const Variant &a, const Variant &b);
Variant VarXor(const Variant &a, const Variant &b);
Variant VarNot(const Variant &a);
Variant VarNeg(const Variant &a);
Variant operator/(const Variant &a, const Variant &b);
inline Variant operator-(const Variant &a) { return VarNeg(a); }

namespace VariantFast {
inline bool FitsInt32(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }
}

inline Variant operator+(const Variant &a, const Variant &b)
{
    if (a.FType == varInteger && b.FType == varInteger) {
        const std::int64_t r = a.F.VInt64 + b.F.VInt64;
        return VariantFast::FitsInt32(r) ? Variant(static_cast<std::int32_t>(r)) : Variant(static_cast<std::int64_t>(r));
    }
    if (a.FType == varDouble && b.FType == varDouble) {
        const double r = a.F.VDouble + b.F.VDouble;
        if (std::isfinite(r))
            return Variant(r);
    }
    return VarBinaryOp(opAdd, a, b);
}

inline Variant operator-(const Variant &a, const Variant &b)
{
    if (a.FType == varInteger && b.FType == varInteger) {
        const std::int64_t r = a.F.VInt64 - b.F.VInt64;
        return VariantFast::FitsInt32(r) ? Variant(static_cast<std::int32_t>(r)) : Variant(static_cast<std::int64_t>(r));
    }
    if (a.FType == varDouble && b.FType == varDouble) {
        const double r = a.F.VDouble - b.F.VDouble;
        if (std::isfinite(r))
            return Variant(r);
    }
    return VarBinaryOp(opSubtract, a, b);
}

inline Variant operator*(const Variant &a, const Variant &b)
{
    if (a.FType == varInteger && b.FType == varInteger) {
        const std::int64_t r = a.F.VInt64 * b.F.VInt64;
        return VariantFast::FitsInt32(r) ? Variant(static_cast<std::int32_t>(r)) : Variant(static_cast<std::int64_t>(r));
    }
    if (a.FType == varDouble && b.FType == varDouble) {
        const double r = a.F.VDouble * b.F.VDouble;
        if (std::isfinite(r))
            return Variant(r);
    }
    return VarBinaryOp(opMultiply, a, b);
}

// ---- comparisons ----------------------------------------------------------------------------
// Null equals Null and differs from everything else; for ordering Null is less than any value.
// Empty compares as 0 or ''. Two texts compare as text (ordinal, case-sensitive); a text and a
// number compare as numbers (a text that is no number raises).
TVariantRelationship VarCompareSlow(const Variant &a, const Variant &b);

inline TVariantRelationship VarCompare(const Variant &a, const Variant &b)
{
    if (a.FType == varInteger && b.FType == varInteger)
        return a.F.VInt64 == b.F.VInt64 ? vrEqual : (a.F.VInt64 < b.F.VInt64 ? vrLessThan : vrGreaterThan);
    if (a.FType == varDouble && b.FType == varDouble && a.F.VDouble == a.F.VDouble && b.F.VDouble == b.F.VDouble)
        return a.F.VDouble == b.F.VDouble ? vrEqual : (a.F.VDouble < b.F.VDouble ? vrLessThan : vrGreaterThan);
    return VarCompareSlow(a, b);
}

inline bool operator==(const Variant &a, const Variant &b)
{
    return VarCompare(a, b) == vrEqual;
}
inline bool operator!=(const Variant &a, const Variant &b)
{
    return !(a == b);
}
inline bool operator<(const Variant &a, const Variant &b)
{
    return VarCompare(a, b) == vrLessThan;
}
inline bool operator>(const Variant &a, const Variant &b)
{
    return VarCompare(a, b) == vrGreaterThan;
}
inline bool operator<=(const Variant &a, const Variant &b)
{
    const TVariantRelationship r = VarCompare(a, b);
    return r == vrLessThan || r == vrEqual;
}
inline bool operator>=(const Variant &a, const Variant &b)
{
    const TVariantRelationship r = VarCompare(a, b);
    return r == vrGreaterThan || r == vrEqual;
}

// ---- the platform's free functions ----------------------------------------------------------
inline TVarType VarType(const Variant &v) { return v.VarType(); }
inline bool VarIsNull(const Variant &v) { return v.IsNull(); }
inline bool VarIsEmpty(const Variant &v) { return v.IsEmpty(); }
inline bool VarIsClear(const Variant &v) { return v.IsEmpty(); }
inline bool VarIsStr(const Variant &v) { return v.IsString(); }
inline bool VarIsNumeric(const Variant &v) { return v.IsNumeric(); }
inline bool VarIsOrdinal(const Variant &v) { return v.IsOrdinal(); }
inline bool VarIsFloat(const Variant &v) { return v.IsFloat(); }
inline bool VarIsArray(const Variant &v) { return v.IsArray(); }
inline QString VarToStr(const Variant &v) { return v.AsString(); }
QString VarToStrDef(const Variant &v, const QString &defaultText);
inline Variant VarAsType(const Variant &v, TVarType type) { return v.AsType(type); }
// Kind names as the platform prints them in messages ("Integer", "UnicodeString", "Array Integer").
QString VarTypeAsText(TVarType type);

// Bounds as (low, high) pairs per dimension, like the script function VarArrayCreate.
Variant VarArrayCreate(std::initializer_list<int> bounds, TVarType elementType);
Variant VarArrayCreate(const std::vector<int> &bounds, TVarType elementType);
// A one-dimensional array of Variants with bounds 0 .. count - 1.
Variant VarArrayOf(std::initializer_list<Variant> values);
Variant VarArrayOf(const std::vector<Variant> &values);
inline int VarArrayDimCount(const Variant &v) { return v.ArrayDimCount(); }
inline int VarArrayLowBound(const Variant &v, int dimension) { return v.ArrayLowBound(dimension); }
inline int VarArrayHighBound(const Variant &v, int dimension) { return v.ArrayHighBound(dimension); }
inline void VarArrayRedim(Variant &v, int highBound) { v.ArrayRedim(highBound); }
