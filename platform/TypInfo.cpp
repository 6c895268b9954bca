/*
 * Describes types, published properties and classes at run time, and reads or writes properties of
 * live objects through those descriptions. A class's property list starts as a copy of its
 * parent's and is then overlaid with its own entries; the property types are filled in at the
 * first lookup by name. The typed accessors check the property's kind, then whether the needed
 * getter or setter exists, and raise EPropertyError otherwise. The Variant accessors choose among
 * the typed ones by kind, and the overloads taking a name look the property up first. Accessors
 * use PropType without a check, so a property handed to them must have its type resolved, which
 * FindProperty sees to.
 */
#include "TypInfo.h"

#include "Components.h"
#include "StringList.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QMutexLocker>

#include <algorithm>

// ---- TTypeInfo ----

TTypeInfo TTypeInfo::Ordinal(QString name, TTypeKind kind, TOrdType ordType, std::int64_t minValue, std::int64_t maxValue)
{
    TTypeInfo t;
    t.Kind = kind;
    t.Name = std::move(name);
    t.OrdType = ordType;
    t.MinValue = minValue;
    t.MaxValue = maxValue;
    return t;
}

// Ordinals run from 0 in the order of the names. An empty list gives a MaxValue of -1, so no value
// is in range.
TTypeInfo TTypeInfo::Enumeration(QString name, QStringList names)
{
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.Name = std::move(name);
    t.MinValue = 0;
    t.MaxValue = names.size() - 1;
    // The storage is the smallest unsigned size that can number all the names: up to 256 fit a
    // byte, up to 65536 a word.
    t.OrdType = names.size() <= 256 ? TOrdType::UByte : names.size() <= 65536 ? TOrdType::UWord : TOrdType::ULong;
    // The list is moved last, since the range and the storage size above are computed from its
    // length.
    t.EnumNames = std::move(names);
    return t;
}

TTypeInfo TTypeInfo::EnumerationOfIdentifiers(QString name, const char *identifiers)
{
    // Splits one comma-separated text into names, so "a, b" gives a = 0 and b = 1. The blanks left
    // by the split are trimmed, as EnumValue compares whole names.
    QStringList names = QString::fromLatin1(identifiers).split(QLatin1Char(','));
    for (QString &n : names)
        n = n.trimmed();
    return Enumeration(std::move(name), std::move(names));
}

// Keeps the address of the element type, which must therefore outlive the set type. Element
// ordinals serve as bit positions, hence the limit to 0..31; the asserts check this in debug
// builds only.
TTypeInfo TTypeInfo::Set(QString name, const TTypeInfo &elementType)
{
    Q_ASSERT(elementType.Kind == tkEnumeration || elementType.Kind == tkInteger || elementType.Kind == tkChar);
    Q_ASSERT(elementType.MaxValue < 32 && elementType.MinValue >= 0);
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = std::move(name);
    t.CompType = &elementType;
    // SetBits reads Kind and CompType, so both must be assigned before this call.
    const int bits = t.SetBits();
    t.OrdType = bits == 8 ? TOrdType::UByte : bits == 16 ? TOrdType::UWord : TOrdType::ULong;
    t.MinValue = 0;
    // The largest mask with every bit set: 255 for 8 bits, 65535 for 16 and 4294967295 for 32.
    t.MaxValue = bits == 32 ? std::int64_t(0xFFFFFFFFu) : (std::int64_t(1) << bits) - 1;
    return t;
}

TTypeInfo TTypeInfo::Float(QString name, TFloatType floatType)
{
    TTypeInfo t;
    t.Kind = tkFloat;
    t.Name = std::move(name);
    t.FloatType = floatType;
    return t;
}

namespace {

// A type described by its kind and name alone.
TTypeInfo NamedType(TTypeKind kind, QString name)
{
    TTypeInfo t;
    t.Kind = kind;
    t.Name = std::move(name);
    return t;
}

} // namespace

TTypeInfo TTypeInfo::String(QString name, TTypeKind kind)
{
    Q_ASSERT(kind == tkString || kind == tkLString || kind == tkWString || kind == tkUString);
    return NamedType(kind, std::move(name));
}

TTypeInfo TTypeInfo::Int64(QString name)
{
    TTypeInfo t = NamedType(tkInt64, std::move(name));
    t.MinValue = INT64_MIN;
    t.MaxValue = INT64_MAX;
    return t;
}

TTypeInfo TTypeInfo::Method(QString name)
{
    return NamedType(tkMethod, std::move(name));
}

// Tells whether a value travels as an integer through GetOrdProp and SetOrdProp. Sets count
// because their value is a bit mask.
bool TTypeInfo::IsOrdinal() const
{
    switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64:
        return true;
    default:
        return false;
    }
}

bool TTypeInfo::IsString() const
{
    return Kind == tkString || Kind == tkLString || Kind == tkWString || Kind == tkUString;
}

// Recognised by name, not by shape: a two-valued enumeration under another name is handled as an
// ordinary enumeration by GetPropValue and SetPropValue.
bool TTypeInfo::IsBoolean() const
{
    return Kind == tkEnumeration
           && (Name.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0 || Name.compare(QLatin1String("bool"), Qt::CaseInsensitive) == 0);
}

// Gives an empty text for a value out of range or a type that is no enumeration, instead of
// raising.
QString TTypeInfo::EnumName(std::int64_t value) const
{
    if (Kind != tkEnumeration || value < MinValue || value > MaxValue)
        return {};
    return EnumNames.value(int(value - MinValue));
}

// Ignores case and returns -1 for an unknown name, which callers test as a negative result.
std::int64_t TTypeInfo::EnumValue(QStringView name) const
{
    for (int i = 0; i < EnumNames.size(); ++i)
        if (name.compare(EnumNames[i], Qt::CaseInsensitive) == 0)
            return MinValue + i;
    return -1;
}

// The smallest of 8, 16 and 32 bits that holds the highest element: a maximum of 7 needs 8 bits, a
// maximum of 8 already takes 16.
int TTypeInfo::SetBits() const
{
    if (Kind != tkSet || CompType == nullptr)
        return 0;
    if (CompType->MaxValue < 8)
        return 8;
    if (CompType->MaxValue < 16)
        return 16;
    return 32;
}

QString TTypeInfo::SetToString(std::int64_t bits, bool brackets) const
{
    QString text;
    if (CompType != nullptr) {
        // Elements come out in ascending order of their bits. With names a, b and c, the mask 5
        // has bits 0 and 2 set and gives "[a,c]", or "a,c" without brackets.
        for (std::int64_t i = CompType->MinValue; i <= CompType->MaxValue && i < 32; ++i) {
            if ((bits >> i) & 1) {
                if (!text.isEmpty())
                    text += QLatin1Char(',');
                text += CompType->Kind == tkEnumeration ? CompType->EnumName(i) : QString::number(i);
            }
        }
    }
    return brackets ? QLatin1Char('[') + text + QLatin1Char(']') : text;
}

std::int64_t TTypeInfo::StringToSet(QStringView text) const
{
    // Brackets are optional, blanks around elements are ignored and empty elements are skipped, so
    // "[]" and an empty text both give 0.
    QStringView rest = text.trimmed();
    if (rest.startsWith(QLatin1Char('[')))
        rest = rest.mid(1);
    if (rest.endsWith(QLatin1Char(']')))
        rest.chop(1);
    std::int64_t bits = 0;
    for (QStringView part : rest.split(QLatin1Char(','))) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        const std::int64_t ordinal = CompType ? CompType->EnumValue(part) : -1;
        // The ordinal becomes a shift count, so an unknown name or a position outside the 32-bit
        // mask has to be stopped before the shift.
        if (ordinal < 0 || ordinal >= 32)
            throw EPropertyError(QStringLiteral("Invalid property element: %1").arg(part));
        // Setting a bit twice changes nothing, so a repeated element is harmless.
        bits |= std::int64_t(1) << ordinal;
    }
    return bits;
}

// ---- Built-in types ----

#define QVX_BUILTIN_TYPE(Func, Expr)                                                               \
    const TTypeInfo &Func()                                                                        \
    {                                                                                              \
        static const TTypeInfo info = Expr;                                                        \
        return info;                                                                               \
    }

// Each of these defines a function with a static description inside: it is built on the first
// call, exists once and keeps its address. That is why callers may hold pointers to it, and why it
// can be used during static initialisation without regard to the order of source files.
QVX_BUILTIN_TYPE(TypeInfoInteger, TTypeInfo::Ordinal(QStringLiteral("Integer"), tkInteger, TOrdType::SLong, INT32_MIN, INT32_MAX))
QVX_BUILTIN_TYPE(TypeInfoCardinal, TTypeInfo::Ordinal(QStringLiteral("Cardinal"), tkInteger, TOrdType::ULong, 0, UINT32_MAX))
QVX_BUILTIN_TYPE(TypeInfoShortInt, TTypeInfo::Ordinal(QStringLiteral("ShortInt"), tkInteger, TOrdType::SByte, INT8_MIN, INT8_MAX))
QVX_BUILTIN_TYPE(TypeInfoSmallInt, TTypeInfo::Ordinal(QStringLiteral("SmallInt"), tkInteger, TOrdType::SWord, INT16_MIN, INT16_MAX))
QVX_BUILTIN_TYPE(TypeInfoByte, TTypeInfo::Ordinal(QStringLiteral("Byte"), tkInteger, TOrdType::UByte, 0, UINT8_MAX))
QVX_BUILTIN_TYPE(TypeInfoWord, TTypeInfo::Ordinal(QStringLiteral("Word"), tkInteger, TOrdType::UWord, 0, UINT16_MAX))
QVX_BUILTIN_TYPE(TypeInfoInt64, TTypeInfo::Int64(QStringLiteral("Int64")))
QVX_BUILTIN_TYPE(TypeInfoBoolean, TTypeInfo::Enumeration(QStringLiteral("Boolean"), {QStringLiteral("False"), QStringLiteral("True")}))
QVX_BUILTIN_TYPE(TypeInfoChar, TTypeInfo::Ordinal(QStringLiteral("Char"), tkChar, TOrdType::UByte, 0, 255))
QVX_BUILTIN_TYPE(TypeInfoWideChar, TTypeInfo::Ordinal(QStringLiteral("WideChar"), tkWChar, TOrdType::UWord, 0, 65535))
QVX_BUILTIN_TYPE(TypeInfoSingle, TTypeInfo::Float(QStringLiteral("Single"), TFloatType::Single))
QVX_BUILTIN_TYPE(TypeInfoDouble, TTypeInfo::Float(QStringLiteral("Double"), TFloatType::Double))
QVX_BUILTIN_TYPE(TypeInfoExtended, TTypeInfo::Float(QStringLiteral("Extended"), TFloatType::Extended))
QVX_BUILTIN_TYPE(TypeInfoCurrency, TTypeInfo::Float(QStringLiteral("Currency"), TFloatType::Currency))
QVX_BUILTIN_TYPE(TypeInfoDateTime, TTypeInfo::Float(QStringLiteral("TDateTime"), TFloatType::DateTime))
QVX_BUILTIN_TYPE(TypeInfoDate, TTypeInfo::Float(QStringLiteral("TDate"), TFloatType::Double))
QVX_BUILTIN_TYPE(TypeInfoTime, TTypeInfo::Float(QStringLiteral("TTime"), TFloatType::Double))
QVX_BUILTIN_TYPE(TypeInfoString, TTypeInfo::String(QStringLiteral("string"), tkLString))
QVX_BUILTIN_TYPE(TypeInfoWideString, TTypeInfo::String(QStringLiteral("WideString"), tkWString))
QVX_BUILTIN_TYPE(TypeInfoUnicodeString, TTypeInfo::String(QStringLiteral("UnicodeString"), tkUString))
QVX_BUILTIN_TYPE(TypeInfoTColor, TTypeInfo::Ordinal(QStringLiteral("TColor"), tkInteger, TOrdType::SLong, INT32_MIN, INT32_MAX))
QVX_BUILTIN_TYPE(TypeInfoTComponentName, TTypeInfo::String(QStringLiteral("TComponentName"), tkLString))
QVX_BUILTIN_TYPE(TypeInfoTCursor, TTypeInfo::Ordinal(QStringLiteral("TCursor"), tkInteger, TOrdType::SWord, INT16_MIN, INT16_MAX))
QVX_BUILTIN_TYPE(TypeInfoTModalResult, TTypeInfo::Ordinal(QStringLiteral("TModalResult"), tkInteger, TOrdType::SLong, INT32_MIN, INT32_MAX))
QVX_BUILTIN_TYPE(TypeInfoTShortCut, TTypeInfo::Ordinal(QStringLiteral("TShortCut"), tkInteger, TOrdType::UWord, 0, UINT16_MAX))
QVX_BUILTIN_TYPE(TypeInfoTCaption, TTypeInfo::String(QStringLiteral("TCaption"), tkLString))
QVX_BUILTIN_TYPE(TypeInfoTNotifyEvent, TTypeInfo::Method(QStringLiteral("TNotifyEvent")))

QVX_BUILTIN_TYPE(TypeInfoVariant, NamedType(tkVariant, QStringLiteral("Variant")))
QVX_BUILTIN_TYPE(TypeInfoTStrings, NamedType(tkClass, QStringLiteral("TStrings")))
QVX_BUILTIN_TYPE(TypeInfoTWideStrings, NamedType(tkClass, QStringLiteral("TWideStrings")))

#undef QVX_BUILTIN_TYPE

QStringList SplitTextLines(QStringView text)
{
    // A carriage return, a line feed or the two in that order end one line. "a", two line feeds
    // and "b" give three lines with an empty one in the middle, while a break at the very end adds
    // no empty line.
    QStringList lines;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype start = i;
        while (i < n && text[i] != QChar(0) && text[i] != QChar(13) && text[i] != QChar(10))
            ++i;
        lines.append(text.mid(start, i - start).toString());
        // A null character ends the whole text; whatever follows it is dropped.
        if (i < n && text[i] == QChar(0))
            break;
        if (i < n && text[i] == QChar(13))
            ++i;
        // A separate test and not an else: after a carriage return the line feed belongs to the
        // same break.
        if (i < n && text[i] == QChar(10))
            ++i;
    }
    return lines;
}

// ---- TPropInfo ----

bool TPropInfo::IsWritable() const
{
    // Looks at the setter that fits the property's kind, as a setter of another kind would not be
    // used for it.
    switch (Kind()) {
    case tkFloat:
        return bool(SetFloat);
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return bool(SetStr);
    case tkClass:
        // A string list can be replaced as an object or line by line; the second way is closed
        // when the list is marked read-only.
        return bool(SetObj) || (bool(SetLines) && !StringsReadOnly);
    case tkVariant:
        return bool(SetVariant);
    case tkMethod:
        return bool(SetMethod);
    default:
        return PropType && PropType->IsOrdinal() ? bool(SetOrd) : false;
    }
}

bool TPropInfo::IsReadable() const
{
    return GetOrd || GetFloat || GetStr || GetObj || GetMethod || GetLines || GetVariant;
}

bool TPropInfo::IsStored(const TPersistent &instance) const
{
    // A function, when present, decides for the instance at hand and overrides the constant.
    if (StoredFn)
        return StoredFn(instance);
    return StoredConst;
}

TClassPropKind TPropInfo::ClassKind() const
{
    if (Kind() != tkClass)
        return TClassPropKind::None;
    // Line access settles the question before any class information is needed.
    if (GetLines)
        return IsWideStrings ? TClassPropKind::WideStrings : TClassPropKind::Strings;
    const TClassInfo *cls = PropType->ClassType;
    // Without class information only the type's name is left to go by.
    if (cls == nullptr)
        return PropType->Name.compare(QLatin1String("TStrings"), Qt::CaseInsensitive) == 0 ? TClassPropKind::Strings : TClassPropKind::Persistent;
    if (cls->InheritsFrom(u"TComponent"))
        return TClassPropKind::ComponentRef;
    // The wide classes are tested before TStrings, so one that also descends from TStrings is
    // still reported as wide.
    if (cls->InheritsFrom(u"TWideStrings") || cls->InheritsFrom(u"TqvxWideStrings"))
        return TClassPropKind::WideStrings;
    if (cls->InheritsFrom(u"TStrings"))
        return TClassPropKind::Strings;
    return TClassPropKind::Persistent;
}

// ---- TClassInfo ----

TClassInfo::TClassInfo(TData data)
    : FData(std::move(data))
{
    FTypeInfo.Kind = tkClass;
    FTypeInfo.Name = FData.ClassName;
    // The type information points back at this object, so a class description has to stay at its
    // address.
    FTypeInfo.ClassType = this;

    // A copy, so replacing entries below leaves the parent's list untouched. The entries
    // themselves are shared with the parent, which must therefore outlive this class.
    if (FData.Parent != nullptr)
        FProps = FData.Parent->FProps;
    for (const auto &own : FData.Own) {
        own->DeclaringClass = this;
        auto slot = std::find_if(FProps.begin(), FProps.end(), [&](const TPropInfo *p) {
            return p->Name.compare(own->Name, Qt::CaseInsensitive) == 0;
        });
        if (slot != FProps.end()) {
            // Published again: the ancestor's slot, and the ancestor's spelling of the name.
            Q_ASSERT_X((*slot)->DeclaringClass != this, "TClassInfo", "property declared twice in one class");
            // Keeping the slot keeps the index. If the parent has A at 0 and B at 1, a child that
            // republishes A and adds C ends up with its own A at 0, B at 1 and C at 2.
            own->Index = int(slot - FProps.begin());
            *slot = own.get();
        } else {
            own->Index = int(FProps.size());
            FProps.push_back(own.get());
        }
    }
    // Built after the overlay is finished, so that it maps to the replacing entries and not to the
    // parent's.
    FByUpperName.reserve(qsizetype(FProps.size()));
    for (const TPropInfo *p : FProps)
        FByUpperName.insert(p->Name.toUpper(), p);
}

void TClassInfo::ResolveTypes() const
{
    // Resolving a type may build that class's information for the first time, and a class that
    // republishes a property looks it up in its ancestor, which resolves the ancestor's types on
    // the same thread: the lock is taken again there.
    static QRecursiveMutex lock;
    QMutexLocker locker(&lock);
    // Checked again under the lock: another thread may have finished the work while this one
    // waited. The lock itself orders the memory, so a relaxed read is enough.
    if (FTypesResolved.load(std::memory_order_relaxed))
        return;
    // The list includes inherited entries, which other classes share. One lock for all classes
    // keeps two of them from filling in the same entry at once, and an entry already resolved is
    // left alone.
    for (const TPropInfo *p : FProps)
        if (p->PropType == nullptr && p->ResolvePropType != nullptr)
            p->PropType = &p->ResolvePropType();
    // Published last and with release order, so a thread that sees the flag in FindProperty also
    // sees the types written before it.
    FTypesResolved.store(true, std::memory_order_release);
}

namespace {

// Classes with more published properties than this are searched by hash.
constexpr std::size_t typScanLimit = 48;

// Equal names of equal length, letters compared by their upper-case forms.
bool typSameNameIgnoringCase(QStringView a, QStringView b)
{
    // Walks by the length of a alone and reads b at the same positions, so the caller must have
    // compared the lengths.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x < 128 && y < 128) {
            // Setting bit 0x20 turns an ASCII capital into its small letter: "A", 0x41, becomes
            // 0x61. The same bit also joins pairs that are no letters, such as "@" 0x40 and the
            // backquote 0x60, so the result must lie between a and z.
            const char16_t lx = x | 0x20;
            if (lx != (y | 0x20) || lx < u'a' || lx > u'z')
                return false;
        } else if (QChar(x).toUpper() != QChar(y).toUpper()) {
            return false;
        }
    }
    return true;
}

} // namespace

const TPropInfo *TClassInfo::FindProperty(QStringView name) const
{
    // The acquire read pairs with the release store in ResolveTypes, so once the types are
    // resolved a lookup takes no lock.
    if (!FTypesResolved.load(std::memory_order_acquire))
        ResolveTypes();
    // Lookups come for every attribute read and every member a script reaches. For the usual
    // few dozen properties a scan that compares lengths first and characters only then costs
    // less than hashing the name; larger classes hash the upper-cased name.
    if (FProps.size() > typScanLimit) {
        // The name is folded exactly as the keys were in the constructor; a different folding
        // would miss entries.
        const auto it = FByUpperName.constFind(name.toString().toUpper());
        return it != FByUpperName.constEnd() ? it.value() : nullptr;
    }
    for (const TPropInfo *p : FProps)
        if (p->Name.size() == name.size() && typSameNameIgnoringCase(p->Name, name))
            return p;
    return nullptr;
}

const std::vector<const TPropInfo *> &TClassInfo::SortedProperties() const
{
    Properties();
    if (!FSortedBuilt) {
        // Sorts a copy, because Index refers to positions in FProps and reordering that list would
        // make the indexes wrong. The copy is kept for later calls.
        FSorted = FProps;
        std::stable_sort(FSorted.begin(), FSorted.end(), [](const TPropInfo *a, const TPropInfo *b) {
            return a->Name.compare(b->Name, Qt::CaseInsensitive) < 0;
        });
        FSortedBuilt = true;
    }
    return FSorted;
}

bool TClassInfo::InheritsFrom(const TClassInfo &other) const
{
    // A class counts as inheriting from itself. This overload compares addresses, which relies on
    // there being one description per class.
    for (const TClassInfo *c = this; c != nullptr; c = c->FData.Parent)
        if (c == &other)
            return true;
    return false;
}

bool TClassInfo::InheritsFrom(QStringView className) const
{
    // The same walk by name, ignoring case, for callers that have no description of the other
    // class at hand.
    for (const TClassInfo *c = this; c != nullptr; c = c->FData.Parent)
        if (className.compare(c->FData.ClassName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList TClassInfo::ClassChain() const
{
    QStringList chain;
    // From the class itself up to its root.
    for (const TClassInfo *c = this; c != nullptr; c = c->FData.Parent)
        chain.append(c->FData.ClassName);
    return chain;
}

std::unique_ptr<TPersistent> TClassInfo::CreateOwned(TComponent *AOwner) const
{
    if (!FData.Factory)
        throw EClassNotFound(QStringLiteral("Cannot create an instance of class %1").arg(FData.ClassName));
    std::unique_ptr<TPersistent> made = FData.Factory(AOwner);
    // Runs after the factory has finished, on the complete object. Should it throw, the unique_ptr
    // frees the object.
    made->AfterConstruction();
    return made;
}

TPersistent *TClassInfo::CreateInstance(TComponent *AOwner) const
{
    std::unique_ptr<TPersistent> made = CreateOwned(AOwner);
    // Returning a raw pointer is acceptable only when an owner will free the object, so both an
    // owner and a component are required. The check follows the construction because it needs the
    // object's real class; on refusal the unique_ptr destroys what was made.
    if (AOwner == nullptr || dynamic_cast<TComponent *>(made.get()) == nullptr)
        throw EInvalidOperation(QStringLiteral("An object of class %1 made here would belong to nobody").arg(FData.ClassName));
    return made.release();
}

TCollectionItem *TClassInfo::CreateItem(TCollection *ACollection) const
{
    if (!FData.ItemFactory)
        throw EClassNotFound(QStringLiteral("Cannot create an item of class %1").arg(FData.ClassName));
    // Checked before the factory runs, so no item is ever made without a collection to belong to.
    if (ACollection == nullptr)
        throw EInvalidOperation(QStringLiteral("An item of class %1 needs a collection").arg(FData.ClassName));
    std::unique_ptr<TCollectionItem> made = FData.ItemFactory(ACollection);
    made->AfterConstruction();
    // Held by the unique_ptr until AfterConstruction has succeeded; from here on this function no
    // longer frees it.
    return made.release();
}

// ---- Typed access ----

namespace {

// The text in what completes "is not ...", so it carries its own article: "a float", "a set",
// "ordinal".
[[noreturn]] void typinfoKindError(const TPropInfo &prop, const char *what)
{
    throw EPropertyError(QStringLiteral("Property %1 is not %2").arg(prop.Name, QLatin1String(what)));
}

[[noreturn]] void typinfoReadOnly(const TPropInfo &prop)
{
    throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(prop.Name));
}

[[noreturn]] void typinfoWriteOnly(const TPropInfo &prop)
{
    throw EPropertyError(QStringLiteral("Property %1 is write-only").arg(prop.Name));
}

} // namespace

// Never returns a null property, and since it goes through FindProperty the types are resolved by
// the time the result is used.
const TPropInfo &GetPropInfoOrRaise(const TPersistent &instance, QStringView name)
{
    const TPropInfo *prop = instance.ClassInfo().FindProperty(name);
    if (prop == nullptr)
        throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(name));
    return *prop;
}

std::int64_t GetOrdProp(const TPersistent &instance, const TPropInfo &prop)
{
    if (prop.Kind() == tkClass) { // object references travel as their address, as scripts hold them
        // A string list's object comes from GetStrings, so that getter is asked before the general
        // one for objects.
        if (prop.GetStrings)
            return std::int64_t(reinterpret_cast<std::intptr_t>(prop.GetStrings(instance)));
        return std::int64_t(reinterpret_cast<std::intptr_t>(GetObjectProp(instance, prop)));
    }
    if (!prop.PropType->IsOrdinal())
        typinfoKindError(prop, "ordinal");
    if (!prop.GetOrd)
        typinfoWriteOnly(prop);
    return prop.GetOrd(instance);
}

void SetOrdProp(TPersistent &instance, const TPropInfo &prop, std::int64_t value)
{
    // An integer is never taken for an object: whatever it held would become a pointer.
    if (prop.Kind() == tkClass)
        typinfoKindError(prop, "an ordinal but an object");
    if (!prop.PropType->IsOrdinal())
        typinfoKindError(prop, "ordinal");
    if (!prop.SetOrd)
        typinfoReadOnly(prop);
    // Keep the value inside the type's storage, as the platform's store of an ordinal does.
    const TTypeInfo &t = *prop.PropType;
    // The value is wrapped to the storage width instead of being refused: 300 stored in a Byte
    // becomes 44, and 200 in a ShortInt becomes -56.
    switch (t.OrdType) {
    case TOrdType::SByte: value = std::int8_t(value); break;
    case TOrdType::UByte: value = std::uint8_t(value); break;
    case TOrdType::SWord: value = std::int16_t(value); break;
    case TOrdType::UWord: value = std::uint16_t(value); break;
    // A 64-bit property must pass through whole; narrowing it here would drop its upper half.
    case TOrdType::SLong: value = t.Kind == tkInt64 ? value : std::int64_t(std::int32_t(value)); break;
    case TOrdType::ULong: value = std::uint32_t(value); break;
    }
    prop.SetOrd(instance, value);
}

Extended GetFloatProp(const TPersistent &instance, const TPropInfo &prop)
{
    if (prop.Kind() != tkFloat)
        typinfoKindError(prop, "a float");
    if (!prop.GetFloat)
        typinfoWriteOnly(prop);
    return prop.GetFloat(instance);
}

void SetFloatProp(TPersistent &instance, const TPropInfo &prop, Extended value)
{
    if (prop.Kind() != tkFloat)
        typinfoKindError(prop, "a float");
    if (!prop.SetFloat)
        typinfoReadOnly(prop);
    prop.SetFloat(instance, value);
}

QString GetStrProp(const TPersistent &instance, const TPropInfo &prop)
{
    // String lists are accepted too, as one text. GetPropValue and SetPropValue depend on this for
    // properties with GetLines.
    if (!prop.PropType->IsString() && !prop.GetLines)
        typinfoKindError(prop, "a string");
    if (!prop.GetStr)
        typinfoWriteOnly(prop);
    return prop.GetStr(instance);
}

void SetStrProp(TPersistent &instance, const TPropInfo &prop, const QString &value)
{
    if (!prop.PropType->IsString() && !prop.GetLines)
        typinfoKindError(prop, "a string");
    if (!prop.SetStr)
        typinfoReadOnly(prop);
    prop.SetStr(instance, value);
}

TStrings *GetStringsObject(const TPersistent &instance, const TPropInfo &prop)
{
    // Null means the property offers no list object, and unlike most accessors here this one does
    // not raise.
    return prop.GetStrings ? prop.GetStrings(instance) : nullptr;
}

TPersistent *GetObjectProp(const TPersistent &instance, const TPropInfo &prop)
{
    if (prop.Kind() != tkClass)
        typinfoKindError(prop, "an object");
    // A wrong kind raises, but a missing getter gives null, so callers cannot tell it from an
    // empty reference.
    return prop.GetObj ? prop.GetObj(instance) : nullptr;
}

void SetObjectProp(TPersistent &instance, const TPropInfo &prop, TPersistent *value)
{
    if (prop.Kind() != tkClass)
        typinfoKindError(prop, "an object");
    if (!prop.SetObj)
        typinfoReadOnly(prop);
    prop.SetObj(instance, value);
}

std::any GetMethodProp(const TPersistent &instance, const TPropInfo &prop)
{
    if (prop.Kind() != tkMethod)
        typinfoKindError(prop, "an event");
    // Without a getter the result is an empty std::any, the same as IsDefaultPropValue treats as
    // no handler.
    return prop.GetMethod ? prop.GetMethod(instance) : std::any();
}

void SetMethodProp(TPersistent &instance, const TPropInfo &prop, const std::any &value)
{
    if (prop.Kind() != tkMethod)
        typinfoKindError(prop, "an event");
    if (!prop.SetMethod)
        typinfoReadOnly(prop);
    prop.SetMethod(instance, value);
}

QStringList GetStringsProp(const TPersistent &instance, const TPropInfo &prop)
{
    // Having GetLines is what makes a property a string list here, whatever its declared kind.
    if (!prop.GetLines)
        typinfoKindError(prop, "a string list");
    return prop.GetLines(instance);
}

void SetStringsProp(TPersistent &instance, const TPropInfo &prop, const QStringList &lines)
{
    if (!prop.GetLines)
        typinfoKindError(prop, "a string list");
    if (!prop.SetLines)
        typinfoReadOnly(prop);
    prop.SetLines(instance, lines);
}

QString GetEnumProp(const TPersistent &instance, const TPropInfo &prop)
{
    if (prop.Kind() != tkEnumeration)
        typinfoKindError(prop, "an enumeration");
    // A stored value outside the enumeration gives an empty text, since EnumName does not raise.
    return prop.PropType->EnumName(GetOrdProp(instance, prop));
}

void SetEnumProp(TPersistent &instance, const TPropInfo &prop, QStringView name)
{
    if (prop.Kind() != tkEnumeration)
        typinfoKindError(prop, "an enumeration");
    // Names only: a number in text form is refused here, while SetPropValue accepts one.
    const std::int64_t value = prop.PropType->EnumValue(name);
    if (value < 0)
        throw EPropertyError(QStringLiteral("Invalid enumeration value %1 for property %2").arg(name, prop.Name));
    SetOrdProp(instance, prop, value);
}

QString GetSetProp(const TPersistent &instance, const TPropInfo &prop, bool brackets)
{
    if (prop.Kind() != tkSet)
        typinfoKindError(prop, "a set");
    return prop.PropType->SetToString(GetOrdProp(instance, prop), brackets);
}

void SetSetProp(TPersistent &instance, const TPropInfo &prop, QStringView text)
{
    if (prop.Kind() != tkSet)
        typinfoKindError(prop, "a set");
    // The text is parsed in full before the write, so an unknown element raises and leaves the
    // property as it was.
    SetOrdProp(instance, prop, prop.PropType->StringToSet(text));
}

bool IsDefaultPropValue(const TPersistent &instance, const TPropInfo &prop)
{
    switch (prop.Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
        // Without a declared default no value counts as the default, not even 0.
        return prop.HasDefault() && prop.GetOrd && prop.GetOrd(instance) == prop.Default;
    case tkInt64:
        // Differs from the smaller ordinals: a 64-bit property without a declared default is
        // compared with 0.
        return prop.GetOrd && prop.GetOrd(instance) == (prop.HasDefault() ? prop.Default : 0);
    case tkFloat:
        return prop.GetFloat && prop.GetFloat(instance) == 0;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return prop.GetStr && prop.GetStr(instance).isEmpty();
    case tkClass:
        // A string list is at its default when it has no lines, an object property when it refers
        // to nothing.
        return prop.GetLines ? prop.GetLines(instance).isEmpty() : (prop.GetObj && prop.GetObj(instance) == nullptr);
    case tkMethod:
        // A missing getter counts as default for events, whereas for the kinds above it gives
        // false.
        return !prop.GetMethod || !prop.GetMethod(instance).has_value();
    default:
        return false;
    }
}

std::int64_t GetOrdProp(const TPersistent &instance, QStringView name)
{
    // The overloads taking a name search the class on every call; code that touches the same
    // property repeatedly can fetch the TPropInfo once and use the other overload.
    return GetOrdProp(instance, GetPropInfoOrRaise(instance, name));
}

void SetOrdProp(TPersistent &instance, QStringView name, std::int64_t value)
{
    SetOrdProp(instance, GetPropInfoOrRaise(instance, name), value);
}

Extended GetFloatProp(const TPersistent &instance, QStringView name)
{
    return GetFloatProp(instance, GetPropInfoOrRaise(instance, name));
}

void SetFloatProp(TPersistent &instance, QStringView name, Extended value)
{
    SetFloatProp(instance, GetPropInfoOrRaise(instance, name), value);
}

QString GetStrProp(const TPersistent &instance, QStringView name)
{
    return GetStrProp(instance, GetPropInfoOrRaise(instance, name));
}

void SetStrProp(TPersistent &instance, QStringView name, const QString &value)
{
    SetStrProp(instance, GetPropInfoOrRaise(instance, name), value);
}

TPersistent *GetObjectProp(const TPersistent &instance, QStringView name)
{
    return GetObjectProp(instance, GetPropInfoOrRaise(instance, name));
}

void SetObjectProp(TPersistent &instance, QStringView name, TPersistent *value)
{
    SetObjectProp(instance, GetPropInfoOrRaise(instance, name), value);
}

Variant GetVariantProp(const TPersistent &instance, const TPropInfo &prop)
{
    if (prop.Kind() != tkVariant)
        typinfoKindError(prop, "a Variant");
    if (!prop.GetVariant)
        typinfoWriteOnly(prop);
    return prop.GetVariant(instance);
}

void SetVariantProp(TPersistent &instance, const TPropInfo &prop, const Variant &value)
{
    if (prop.Kind() != tkVariant)
        typinfoKindError(prop, "a Variant");
    if (!prop.SetVariant)
        typinfoReadOnly(prop);
    prop.SetVariant(instance, value);
}

Variant GetPropValue(const TPersistent &instance, const TPropInfo &prop, bool PreferStrings)
{
    const TTypeInfo &type = *prop.PropType;
    switch (type.Kind) {
    case tkInteger: {
        const std::int64_t v = GetOrdProp(instance, prop);
        // The smaller Variant is used where the value fits. A Cardinal of 4000000000 does not fit
        // a signed 32-bit integer and comes back as 64 bits.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Variant(std::int32_t(v));
        return Variant(std::int64_t(v));
    }
    case tkInt64:
        return Variant(std::int64_t(GetOrdProp(instance, prop)));
    case tkChar:
    case tkWChar:
        return Variant(QChar(char16_t(GetOrdProp(instance, prop))));
    case tkEnumeration: {
        const std::int64_t v = GetOrdProp(instance, prop);
        // Tested before PreferStrings, so a Boolean stays a Boolean even when text is preferred.
        if (type.IsBoolean())
            return Variant(v != 0);
        if (PreferStrings)
            return Variant(type.EnumName(v));
        return Variant(std::int32_t(v));
    }
    case tkSet: {
        const std::int64_t v = GetOrdProp(instance, prop);
        // With names a, b and c and the mask 5, the result is the text "[a,c]" or the number 5.
        if (PreferStrings)
            return Variant(type.SetToString(v, true));
        // A mask with bit 31 set is above INT32_MAX, because it is held unsigned, and needs the
        // 64-bit form.
        return v <= INT32_MAX ? Variant(std::int32_t(v)) : Variant(std::int64_t(v));
    }
    case tkFloat: {
        const Extended v = GetFloatProp(instance, prop);
        // The float types travel alike as Extended up to this point; the declared type decides
        // which kind of Variant the caller gets, so money and dates keep their nature. Anything
        // left over is narrowed to double.
        if (type.FloatType == TFloatType::Currency)
            return Variant(Currency::FromExtended(v));
        if (type.FloatType == TFloatType::DateTime)
            return Variant::FromDate(double(v));
        if (type.FloatType == TFloatType::Single)
            return Variant(float(v));
        return Variant(double(v));
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return Variant(GetStrProp(instance, prop));
    case tkVariant:
        return GetVariantProp(instance, prop);
    case tkClass: {
        if (prop.GetStrings) {
            // A Variant can refer to the list only if it is a tracked object. A missing list, or
            // one of another kind, gives Null.
            const auto *tracked = dynamic_cast<const TTrackedObject *>(prop.GetStrings(instance));
            return tracked ? Variant::FromObject(tracked) : Variant::Null();
        }
        // Reached when there are lines but no list object to hand out: the value is then the whole
        // text.
        if (prop.GetLines)
            return Variant(prop.GetStr(instance));
        return Variant::FromObject(GetObjectProp(instance, prop));
    }
    // Events and the remaining kinds have no Variant form.
    default:
        return Variant::Null();
    }
}

void SetPropValue(TPersistent &instance, const TPropInfo &prop, const Variant &value)
{
    const TTypeInfo &type = *prop.PropType;
    switch (type.Kind) {
    case tkInteger:
    case tkInt64:
        // Values too large for the declared type are wrapped by SetOrdProp, not refused.
        SetOrdProp(instance, prop, value.AsInt64());
        return;
    case tkChar:
    case tkWChar: {
        const QString text = value.AsString();
        // Takes the first character of the text, so "abc" stores "a"; an empty text stores
        // character 0.
        SetOrdProp(instance, prop, text.isEmpty() ? 0 : text.front().unicode());
        return;
    }
    case tkEnumeration:
        if (type.IsBoolean()) {
            SetOrdProp(instance, prop, value.AsBoolean() ? 1 : 0);
        } else if (value.IsString()) {
            bool numeric = false;
            // Text is tried as a number before it is looked up as a name: "2" stores ordinal 2,
            // while any other text goes to SetEnumProp, which raises for an unknown name.
            const std::int64_t n = value.AsString().trimmed().toLongLong(&numeric);
            if (numeric)
                SetOrdProp(instance, prop, n);
            else
                SetEnumProp(instance, prop, value.AsString().trimmed());
        } else {
            SetOrdProp(instance, prop, value.AsInt64());
        }
        return;
    case tkSet:
        // Only text that begins with "[" is read as a list of elements. Anything else is converted
        // to an integer and taken as the mask.
        if (value.IsString() && value.AsString().trimmed().startsWith(QLatin1Char('[')))
            SetSetProp(instance, prop, value.AsString());
        else
            SetOrdProp(instance, prop, value.AsInt64());
        return;
    case tkFloat:
        // Date properties convert through AsDateTime, the others through AsExtended, so the
        // Variant is read according to the target's type.
        SetFloatProp(instance, prop, type.FloatType == TFloatType::DateTime ? Extended(value.AsDateTime()) : value.AsExtended());
        return;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        SetStrProp(instance, prop, value.AsString());
        return;
    case tkVariant:
        SetVariantProp(instance, prop, value);
        return;
    case tkClass:
        // For a property with lines the text replaces the contents, and no object is assigned.
        if (prop.GetLines) {
            SetStrProp(instance, prop, value.AsString());
            return;
        }
        // Empty, Null and the number 0 all clear the reference. IsObject is asked first, so an
        // object is not put through the integer conversion.
        if (value.IsEmptyOrNull() || (!value.IsObject() && value.AsInt64() == 0)) {
            SetObjectProp(instance, prop, nullptr);
            return;
        }
        // A value that yields no TPersistent leaves the property unchanged and raises nothing.
        if (auto *object = value.AsObjectOf<TPersistent>())
            SetObjectProp(instance, prop, object);
        return;
    // Events and unknown kinds are passed over silently; a handler is set through SetMethodProp.
    default:
        return;
    }
}

Variant GetPropValue(const TPersistent &instance, QStringView name, bool PreferStrings)
{
    return GetPropValue(instance, GetPropInfoOrRaise(instance, name), PreferStrings);
}

void SetPropValue(TPersistent &instance, QStringView name, const Variant &value)
{
    SetPropValue(instance, GetPropInfoOrRaise(instance, name), value);
}
