/*
 * Manages the storage of a Variant: a type tag in FType, a union F for the value, and FManaged,
 * which is true while F holds a QString or shared_ptr that needs its destructor run. Copying,
 * moving and clearing go by these two fields, so tag, flag and live union member must change
 * together. Object references share a life record with their object, which lets a freed object be
 * noticed, while by-reference variants hold a bare address that Deref reads and WriteByRef writes.
 * The Raise functions at the top turn failures into typed exceptions.
 */
#include "Variant.h"

#include "Exceptions.h"
#include "VariantArrayData.h"
#include "VariantErrors.h"

#include <cstring>

namespace VariantErrors {

void RaiseCastError(TVarType from, TVarType to)
{
    throw EVariantTypeCastError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                    .arg(VarTypeAsText(from), VarTypeAsText(to)));
}

void RaiseInvalidOp()
{
    throw EVariantInvalidOpError(QStringLiteral("Invalid variant operation"));
}

void RaiseOverflow()
{
    throw EVariantOverflowError(QStringLiteral("Variant overflow"));
}

void RaiseBadIndex()
{
    throw EVariantBadIndexError(QStringLiteral("Variant or safe array index out of bounds"));
}

void RaiseNotArray()
{
    throw EVariantError(QStringLiteral("Variant is not an array"));
}

void RaiseArrayCreate()
{
    throw EVariantError(QStringLiteral("Error creating variant or safe array"));
}

// Raised by AsObject when the life record remains but its object is gone, so that a stale
// reference ends in an exception and not in a read of freed memory.
void RaiseDeadObject()
{
    throw EAccessViolation(QStringLiteral("Access violation: the object this reference points to was freed"));
}

void RaiseDivByZero()
{
    throw EDivByZero(QStringLiteral("Division by zero"));
}

void RaiseZeroDivide()
{
    throw EZeroDivide(QStringLiteral("Floating point division by zero"));
}

void RaiseInvalidFloatOp()
{
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
}

void RaiseFloatOverflow()
{
    throw EOverflow(QStringLiteral("Floating point overflow"));
}

} // namespace VariantErrors

namespace {

// Compares the whole tag, flags included. A by-reference string (varByRef | varUString) is
// therefore not a string kind, which matters because its F holds a pointer and no QString.
bool variantIsStringKind(TVarType t)
{
    return t == varUString || t == varString || t == varOleStr;
}

} // namespace

// ---- construction and copying ---------------------------------------------------------------

Variant::Variant(unsigned long value) noexcept
    : Variant(static_cast<unsigned long long>(value))
{
}

// The type depends on the value: up to INT64_MAX it stays an exact varInt64, and above that it
// becomes a varDouble, which may round. 18446744073709551615, for example, is stored as
// 18446744073709551616.0.
Variant::Variant(unsigned long long value) noexcept
    : FManaged(false)
{
    if (value <= static_cast<unsigned long long>(INT64_MAX)) {
        FType = varInt64;
        F.VInt64 = static_cast<std::int64_t>(value);
    } else {
        FType = varDouble;
        F.VDouble = static_cast<double>(value);
    }
}

Variant &Variant::AssignManaged(const Variant &other)
{
    if (this == &other)
        return *this;
    if (other.FType & varArray && other.F.VArray && other.F.VArray->Holds(this)) {
        // Storing an array into one of its own elements: store a copy of the array instead.
        Variant copy;
        // Sharing the data here would make the array own a reference to itself, and its count
        // could then never fall to zero.
        copy.FType = other.FType;
        copy.FManaged = true;
        new (&copy.F.VArray) std::shared_ptr<TVarArrayData>(std::make_shared<TVarArrayData>(*other.F.VArray));
        *this = std::move(copy);
        return *this;
    }
    Variant keep(std::move(*this));    // released after the copy: other may live inside it
    // CopyFrom constructs into F without destroying what is there, so the old value has to be
    // moved out first.
    CopyFrom(other);
    return *this;
}

Variant &Variant::MoveAssignManaged(Variant &other) noexcept
{
    if (this == &other)
        return *this;
    // As in AssignManaged, other may be an element of the array this holds; keep holds that array
    // until MoveFrom has emptied other.
    Variant keep(std::move(*this));
    MoveFrom(other);
    return *this;
}

// Call only while FManaged is true. The tag selects which union member to destroy, so it must
// still describe the live member on entry. Clearing the flag afterwards keeps a later Clear from
// destroying it a second time.
void Variant::ReleaseManaged() noexcept
{
    if (variantIsStringKind(FType))
        F.VString.~QString();
    else if (FType & varArray)
        F.VArray.~shared_ptr();
    else if (FType == varObject)
        F.VObject.~shared_ptr();
    FManaged = false;
    FType = varEmpty;
    F.VInt64 = 0;
}

// Precondition: this is not managed.
void Variant::CopyFrom(const Variant &other)
{
    FType = other.FType;
    if (!other.FManaged) {
        // Plain values are copied as eight raw bytes, whatever their type, so no switch over the
        // tags is needed.
        std::memcpy(static_cast<void *>(&F), static_cast<const void *>(&other.F), sizeof(std::int64_t));
        return;
    }
    // Each member is built with placement new because F holds no live object yet. Array data and
    // life records are shared with other, not duplicated.
    if (variantIsStringKind(other.FType))
        new (&F.VString) QString(other.F.VString);
    else if (other.FType & varArray)
        new (&F.VArray) std::shared_ptr<TVarArrayData>(other.F.VArray);
    else
        new (&F.VObject) std::shared_ptr<TObjectLife>(other.F.VObject);
    FManaged = true;
}

// Precondition: this is not managed. Leaves other Empty.
void Variant::MoveFrom(Variant &other) noexcept
{
    FType = other.FType;
    if (!other.FManaged) {
        std::memcpy(static_cast<void *>(&F), static_cast<const void *>(&other.F), sizeof(std::int64_t));
    } else {
        if (variantIsStringKind(other.FType))
            new (&F.VString) QString(std::move(other.F.VString));
        else if (other.FType & varArray)
            new (&F.VArray) std::shared_ptr<TVarArrayData>(std::move(other.F.VArray));
        else
            new (&F.VObject) std::shared_ptr<TObjectLife>(std::move(other.F.VObject));
        FManaged = true;
        // A moved-from QString or shared_ptr is still a live object, so its destructor has to run
        // before the tag changes.
        other.ReleaseManaged();
    }
    other.FType = varEmpty;
    other.F.VInt64 = 0;
}

void Variant::Clear() noexcept
{
    if (FManaged)
        ReleaseManaged();
    FType = varEmpty;
    F.VInt64 = 0;
}

// The string kinds have the same storage, so changing the tag is enough. A kind that is no string
// type is ignored and the tag set by the constructor stays.
Variant Variant::FromString(QString value, TVarType kind)
{
    Variant v(std::move(value));
    if (variantIsStringKind(kind))
        v.FType = kind;
    return v;
}

// Booleans, by-reference integers and arrays of integers are not ordinals here. Callers rely on an
// ordinal keeping its value in the full VInt64, whatever its declared width.
bool Variant::IsOrdinal() const noexcept
{
    switch (FType) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

// ---- object references ----------------------------------------------------------------------

Variant Variant::FromObject(const TTrackedObject *object)
{
    // The variant does not own the object, only a share of its life record. This gives three
    // states: no record is nil, a record with an Object is alive, and a record whose Object is
    // null is freed.
    Variant v;
    v.FType = varObject;
    v.FManaged = true;
    new (&v.F.VObject) std::shared_ptr<TObjectLife>(object ? object->Life() : std::shared_ptr<TObjectLife>());
    return v;
}

bool Variant::IsObjectAlive() const noexcept
{
    if (FType != varObject)
        return false;
    // Nil counts as alive, since there is nothing that could have been freed. Test IsNilObject as
    // well before using the object.
    return !F.VObject || F.VObject->Object != nullptr;
}

bool Variant::IsNilObject() const noexcept
{
    if (FType == varObject)
        return !F.VObject;
    // An integer 0 also passes for nil, but Empty and Null do not, although AsObject returns a
    // null pointer for them. A freed object is not nil either.
    return IsOrdinal() && F.VInt64 == 0;
}

TTrackedObject *Variant::AsObject() const
{
    switch (FType) {
    case varObject:
        if (!F.VObject)
            return nullptr;
        if (!F.VObject->Object)
            VariantErrors::RaiseDeadObject();
        return F.VObject->Object;
    case varEmpty:
    case varNull:
        return nullptr;
    // References are resolved first, then an integer 0 is taken as nil. Any other value, such as
    // the integer 5, raises a cast error.
    default:
        if (IsByRef())
            return Deref().AsObject();
        if (IsOrdinal() && F.VInt64 == 0)
            return nullptr;
        VariantErrors::RaiseCastError(VarType(), varObject);
    }
}

// ---- references -----------------------------------------------------------------------------

Variant Variant::ByRef(Variant *target)
{
    // The ByRef overloads keep only the address and leave the variant unmanaged, so the target
    // must outlive it and every copy of it. A null target is accepted: it reads as Empty, and
    // writing through it raises.
    Variant v;
    v.FType = varByRef | varVariant;
    v.F.VPointer = target;
    return v;
}

Variant Variant::ByRef(std::int32_t *target)
{
    Variant v;
    v.FType = varByRef | varInteger;
    v.F.VPointer = target;
    return v;
}

Variant Variant::ByRef(std::int64_t *target)
{
    Variant v;
    v.FType = varByRef | varInt64;
    v.F.VPointer = target;
    return v;
}

Variant Variant::ByRef(double *target)
{
    Variant v;
    v.FType = varByRef | varDouble;
    v.F.VPointer = target;
    return v;
}

Variant Variant::ByRef(bool *target)
{
    Variant v;
    v.FType = varByRef | varBoolean;
    v.F.VPointer = target;
    return v;
}

Variant Variant::ByRef(QString *target)
{
    Variant v;
    v.FType = varByRef | varUString;
    v.F.VPointer = target;
    return v;
}

// Returns a value that is no longer a reference. A reference to a Variant is followed recursively,
// so a reference to a reference to an Integer 7 gives 7.
Variant Variant::Deref() const
{
    if (!IsByRef())
        return *this;
    if (!F.VPointer)
        return Variant();
    switch (FType & ~varByRef) {
    case varVariant:
        return static_cast<const Variant *>(F.VPointer)->Deref();
    case varInteger:
        return Variant(*static_cast<const std::int32_t *>(F.VPointer));
    case varInt64:
        return Variant(*static_cast<const std::int64_t *>(F.VPointer));
    case varDouble:
        return Variant(*static_cast<const double *>(F.VPointer));
    case varBoolean:
        return Variant(*static_cast<const bool *>(F.VPointer));
    case varUString:
        return Variant(*static_cast<const QString *>(F.VPointer));
    default:
        return Variant();
    }
}

// It is const because the target changes and this variant does not. The value is converted to the
// target's type before it is stored, so a conversion that throws leaves the target as it was.
void Variant::WriteByRef(const Variant &value) const
{
    if (!IsByRef() || !F.VPointer)
        VariantErrors::RaiseInvalidOp();
    switch (FType & ~varByRef) {
    case varVariant: {
        auto *target = static_cast<Variant *>(F.VPointer);
        // Writing passes through to the end of a chain of references. The value stored there is
        // dereferenced too, so no reference is ever left in the target.
        if (target->IsByRef())
            target->WriteByRef(value);
        else
            *target = value.Deref();
        break;
    }
    case varInteger:
        *static_cast<std::int32_t *>(F.VPointer) = value.AsInteger();
        break;
    case varInt64:
        *static_cast<std::int64_t *>(F.VPointer) = value.AsInt64();
        break;
    case varDouble:
        *static_cast<double *>(F.VPointer) = value.AsDouble();
        break;
    case varBoolean:
        *static_cast<bool *>(F.VPointer) = value.AsBoolean();
        break;
    case varUString:
        *static_cast<QString *>(F.VPointer) = value.AsString();
        break;
    default:
        VariantErrors::RaiseInvalidOp();
    }
}

// ---- identity and debugging -----------------------------------------------------------------

bool Variant::Identical(const Variant &other) const
{
    // No conversion takes place: an Integer 1 and an Int64 1 are not identical.
    if (FType != other.FType)
        return false;
    if (variantIsStringKind(FType))
        return F.VString == other.F.VString;
    if (FType & varArray) {
        const TVarArrayData &a = *F.VArray;
        const TVarArrayData &b = *other.F.VArray;
        if (&a == &b)
            return true;
        if (a.Bounds.size() != b.Bounds.size() || a.Elements.size() != b.Elements.size())
            return false;
        // Equal element counts are not enough: 0..2 and 1..3 both hold three elements but differ
        // in their bounds.
        for (std::size_t i = 0; i < a.Bounds.size(); ++i)
            if (a.Bounds[i].LowBound != b.Bounds[i].LowBound || a.Bounds[i].HighBound != b.Bounds[i].HighBound)
                return false;
        for (std::size_t i = 0; i < a.Elements.size(); ++i)
            if (!a.Elements[i].Identical(b.Elements[i]))
                return false;
        return true;
    }
    switch (FType) {
    case varEmpty:
    case varNull:
        return true;
    case varObject:
        return F.VObject == other.F.VObject;
    case varSingle:
        // The second half makes two NaNs identical, which == alone would deny.
        return F.VSingle == other.F.VSingle || (F.VSingle != F.VSingle && other.F.VSingle != other.F.VSingle);
    case varDouble:
    case varDate:
        return F.VDouble == other.F.VDouble || (F.VDouble != F.VDouble && other.F.VDouble != other.F.VDouble);
    case varBoolean:
        return F.VBoolean == other.F.VBoolean;
    default:
        // References are identical when they point to the same address; equal values at different
        // addresses do not count.
        if (IsByRef())
            return F.VPointer == other.F.VPointer;
        return F.VInt64 == other.F.VInt64;
    }
}

// An array shows its type, bounds and elements, as in "Array Variant[0..1] (Integer 1, Integer
// 2)". The limit of 16 elements counts across all dimensions, and applies again inside each nested
// array.
QString Variant::DebugText() const
{
    QString text = VarTypeAsText(FType == varObject ? varObject : FType);
    if (IsEmptyOrNull())
        return text;
    if (IsArray()) {
        text += QLatin1Char('[');
        for (int d = 1; d <= ArrayDimCount(); ++d) {
            if (d > 1)
                text += QLatin1Char(',');
            text += QStringLiteral("%1..%2").arg(ArrayLowBound(d)).arg(ArrayHighBound(d));
        }
        text += QStringLiteral("] (");
        const TVarArrayData &data = ConstArray();
        for (std::size_t i = 0; i < data.Elements.size() && i < 16; ++i) {
            if (i)
                text += QStringLiteral(", ");
            text += data.Elements[i].DebugText();
        }
        if (data.Elements.size() > 16)
            text += QStringLiteral(", ...");
        return text + QLatin1Char(')');
    }
    if (FType == varObject) {
        if (!F.VObject)
            return text + QStringLiteral(" nil");
        return text + (F.VObject->Object ? QStringLiteral(" alive") : QStringLiteral(" freed"));
    }
    if (IsByRef())
        return text + QLatin1Char(' ') + Deref().DebugText();
    // A value that AsString cannot convert shows its type alone, so that asking for debug text
    // does not raise a conversion error.
    try {
        return text + QLatin1Char(' ') + AsString();
    } catch (const Exception &) {
        return text;
    }
}

// The flags come first as words, as in "ByRef Array Integer". A type without a name is shown as at
// least four hexadecimal digits, so 0xAB would read "$00AB".
QString VarTypeAsText(TVarType type)
{
    QString prefix;
    if (type & varByRef)
        prefix += QStringLiteral("ByRef ");
    if (type & varArray)
        prefix += QStringLiteral("Array ");
    const char *name = nullptr;
    switch (type & varTypeMask) {
    case varEmpty: name = "Empty"; break;
    case varNull: name = "Null"; break;
    case varSmallint: name = "Smallint"; break;
    case varInteger: name = "Integer"; break;
    case varSingle: name = "Single"; break;
    case varDouble: name = "Double"; break;
    case varCurrency: name = "Currency"; break;
    case varDate: name = "Date"; break;
    case varOleStr: name = "OleStr"; break;
    case varDispatch: name = "Dispatch"; break;
    case varError: name = "Error"; break;
    case varBoolean: name = "Boolean"; break;
    case varVariant: name = "Variant"; break;
    case varUnknown: name = "Unknown"; break;
    case varShortInt: name = "ShortInt"; break;
    case varByte: name = "Byte"; break;
    case varWord: name = "Word"; break;
    case varLongWord: name = "LongWord"; break;
    case varInt64: name = "Int64"; break;
    case varStrArg: name = "StrArg"; break;
    case varObject: name = "Object"; break;
    case varString: name = "String"; break;
    case varAny: name = "Any"; break;
    case varUString: name = "UnicodeString"; break;
    default:
        return prefix + QStringLiteral("$%1").arg(type & varTypeMask, 4, 16, QLatin1Char('0')).toUpper();
    }
    return prefix + QLatin1String(name);
}

// Only Empty and Null give defaultText; an empty string is a value and comes back empty.
QString VarToStrDef(const Variant &v, const QString &defaultText)
{
    if (v.IsEmptyOrNull())
        return defaultText;
    return v.AsString();
}
