#pragma once
// Published-property reflection: the one description of a class that the template serializer,
// the object inspector, the script bindings and the component stream all read.
//
// A class description (`TClassInfo`) is declared once per class with the builder of
// TypInfo_Builder.h and lists the published properties in stream order: the ancestors' first,
// then each class's own in declaration order; a property published again by a descendant keeps
// the ancestor's slot. Each property (`TPropInfo`) has a type (`TTypeInfo`: kind, width or float
// subtype, enumeration value names, set element type, class), a getter, an optional setter, an
// optional declared default for ordinal kinds and a stored condition.
//
// The free functions at the end (`GetOrdProp`, `SetStrProp`, ...) are the typed accessors by
// property; they raise EPropertyError on a wrong kind or a missing setter.
#include "Exceptions.h"
#include "PlatformTypes.h"
#include "Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

class TPersistent;
class TComponent;
class TStrings;
class TCollection;
class TCollectionItem;
class TClassInfo;

// Kinds of property types, named as the platform names them.
enum TTypeKind {
    tkUnknown,
    tkInteger,     // 8/16/32-bit integer (TOrdType gives width and sign)
    tkChar,        // single-byte character
    tkEnumeration, // enumeration with value names (Boolean is one)
    tkFloat,       // float of a TFloatType
    tkString,      // short string
    tkSet,         // set of an enumeration, held as a bit mask
    tkClass,       // object: component reference, owned sub-object, string list, wide strings
    tkMethod,      // event (method pointer): never stored in templates
    tkWChar,       // wide character
    tkLString,     // long (ANSI) string
    tkWString,     // wide string
    tkVariant,     // Variant
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,       // 64-bit integer
    tkDynArray,
    tkUString      // Unicode string
};

// Width and sign of 8/16/32-bit integer, character, enumeration and set types.
enum class TOrdType { SByte, UByte, SWord, UWord, SLong, ULong };

// Float subtypes. `DateTime` is the platform's TDateTime (days since 1899-12-30), streamed as a date.
enum class TFloatType { Single, Double, Extended, Comp, Currency, DateTime };

// What an object-valued property holds; the serializers treat each differently.
enum class TClassPropKind { None, ComponentRef, Persistent, Strings, WideStrings };

// Marks "no declared default": the property is always written.
constexpr std::int64_t NoDefault = INT64_MIN;

// A small Delphi-style set of up to 32 enumeration members (ordinals 0..31). Set properties are
// exchanged through the reflection layer as the integer of this bit mask.
template <typename E>
class TSet
{
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E m : members)
            FBits |= Bit(m);
    }
    static constexpr TSet FromInt(std::uint32_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr std::uint32_t ToInt() const { return FBits; }
    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TSet &Include(E m)
    {
        FBits |= Bit(m);
        return *this;
    }
    constexpr TSet &Exclude(E m)
    {
        FBits &= ~Bit(m);
        return *this;
    }
    constexpr TSet operator+(TSet o) const { return FromInt(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromInt(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromInt(FBits & o.FBits); }
    constexpr bool operator==(const TSet &) const = default;

private:
    static constexpr std::uint32_t Bit(E m) { return std::uint32_t(1) << static_cast<unsigned>(m); }
    std::uint32_t FBits = 0;
};

// The type of a property. Instances are immutable and live for the whole process (function-local
// statics), so descriptions hold plain pointers to them.
class TTypeInfo
{
public:
    TTypeKind Kind = tkUnknown;
    QString Name;                           // declared type name: "Integer", "TColor", "THAlign", ...
    TOrdType OrdType = TOrdType::SLong;     // ordinal kinds (tkInteger, tkChar, tkWChar, tkEnumeration, tkSet)
    std::int64_t MinValue = 0;              // ordinal kinds
    std::int64_t MaxValue = 0;
    TFloatType FloatType = TFloatType::Extended; // tkFloat
    QStringList EnumNames;                  // tkEnumeration: names of MinValue..MaxValue
    const TTypeInfo *CompType = nullptr;    // tkSet: the element enumeration
    const TClassInfo *ClassType = nullptr;  // tkClass

    // Factories for the declarations next to each class.
    static TTypeInfo Ordinal(QString name, TTypeKind kind, TOrdType ordType, std::int64_t minValue, std::int64_t maxValue);
    static TTypeInfo Enumeration(QString name, QStringList names);
    // The same from the enumerators as the preprocessor writes them ("baNone, baLeft, ...").
    static TTypeInfo EnumerationOfIdentifiers(QString name, const char *identifiers);
    static TTypeInfo Set(QString name, const TTypeInfo &elementType);
    static TTypeInfo Float(QString name, TFloatType floatType);
    static TTypeInfo String(QString name, TTypeKind kind = tkLString);
    static TTypeInfo Int64(QString name);
    static TTypeInfo Method(QString name);

    bool IsOrdinal() const;   // integer, characters, enumeration, set, 64-bit integer
    bool IsString() const;    // every string kind
    bool IsBoolean() const;   // an enumeration named Boolean or bool (any case)
    // Enumeration value name of an ordinal; empty when outside the type.
    QString EnumName(std::int64_t value) const;
    // Ordinal of a value name compared without regard to case; -1 when the type has no such name.
    std::int64_t EnumValue(QStringView name) const;
    // Bits of a set's storage: 8, 16 or 32 (the element type's highest ordinal decides).
    int SetBits() const;
    // A set as the platform writes it: member names joined by "," (no brackets).
    QString SetToString(std::int64_t bits, bool brackets = false) const;
    // The reverse; raises EPropertyError for a name that is not a member.
    std::int64_t StringToSet(QStringView text) const;
};

// The published type of a C++ enumeration E or set TSet<E>, declared once beside the enum with
// QVX_ENUM_TYPE / QVX_SET_TYPE (in the enum's own namespace; the trait finds the declaration
// there). TClassBuilder::Prop reads a property's type from it, so a property can never be
// published with the name list of another enumeration.
template <typename T>
struct TypeInfoOf;

template <typename T>
    requires requires(T *p) { QvxTypeInfoOf(p); }
struct TypeInfoOf<T>
{
    static const TTypeInfo &Get() { return QvxTypeInfoOf(static_cast<T *>(nullptr)); }
};

template <typename T>
concept HasTypeInfoOf = requires { TypeInfoOf<T>::Get(); };

namespace qvxtypinfo {

// Whether V names an enumerator of E. The compiler spells a named value by its identifier in
// __PRETTY_FUNCTION__ and any other value as a cast ("(E)7"); gcc and clang agree on that.
template <typename E, E V>
consteval bool IsEnumerator()
{
    const std::string_view text = __PRETTY_FUNCTION__;
    const auto at = text.rfind("V = ");
    return at != std::string_view::npos && text[at + 4] != '(';
}

// The names listed for E hold its enumerators in declaration order, 0, 1, 2, ...: a name list
// that swaps two names or skips one gives another value at some position.
template <typename E, std::size_t N>
consteval bool ListsEnumeratorsInOrder(const E (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(values[i]) != i)
            return false;
    return true;
}

} // namespace qvxtypinfo

// Names are the enumerators' identifiers (the stream and the scripts use exactly those), listed
// once in declaration order; the compile-time checks reject a swapped, skipped or missing name
// (an unknown one does not compile at all). Also defines TypeInfo<E name>() (TypeInfoTqvxAlign()
// for TqvxAlign) for callers that name the type.
#define QVX_ENUM_TYPE_NAMED(E, TypeName, ...)                                                      \
    inline const TTypeInfo &TypeInfo##E()                                                          \
    {                                                                                              \
        static constexpr E Values[] = {__VA_ARGS__};                                               \
        static_assert(qvxtypinfo::ListsEnumeratorsInOrder(Values),                                 \
                      "the names of " #E " must list its enumerators in declaration order");       \
        static_assert(!qvxtypinfo::IsEnumerator<E, static_cast<E>(std::size(Values))>(),          \
                      "the names of " #E " must list every enumerator");                           \
        static const TTypeInfo info = TTypeInfo::EnumerationOfIdentifiers(TypeName, #__VA_ARGS__); \
        return info;                                                                               \
    }                                                                                              \
    inline const TTypeInfo &QvxTypeInfoOf(E *) { return TypeInfo##E(); }

#define QVX_ENUM_TYPE(E, ...) QVX_ENUM_TYPE_NAMED(E, QStringLiteral(#E), __VA_ARGS__)

// S is the alias of TSet<E>; its name is the set type's published name.
#define QVX_SET_TYPE(S, E)                                                                         \
    inline const TTypeInfo &TypeInfo##S()                                                          \
    {                                                                                              \
        static const TTypeInfo info = TTypeInfo::Set(QStringLiteral(#S), TypeInfo##E());           \
        return info;                                                                               \
    }                                                                                              \
    inline const TTypeInfo &QvxTypeInfoOf(TSet<E> *) { return TypeInfo##S(); }

// Built-in types (the platform's names).
const TTypeInfo &TypeInfoInteger();
const TTypeInfo &TypeInfoCardinal();
const TTypeInfo &TypeInfoShortInt();
const TTypeInfo &TypeInfoSmallInt();
const TTypeInfo &TypeInfoByte();
const TTypeInfo &TypeInfoWord();
const TTypeInfo &TypeInfoInt64();
const TTypeInfo &TypeInfoBoolean();
const TTypeInfo &TypeInfoChar();
const TTypeInfo &TypeInfoWideChar();
const TTypeInfo &TypeInfoSingle();
const TTypeInfo &TypeInfoDouble();
const TTypeInfo &TypeInfoExtended();
const TTypeInfo &TypeInfoCurrency();
const TTypeInfo &TypeInfoDateTime();
const TTypeInfo &TypeInfoDate();
const TTypeInfo &TypeInfoTime();
const TTypeInfo &TypeInfoString();      // "string", tkLString
const TTypeInfo &TypeInfoWideString();  // "WideString", tkWString
const TTypeInfo &TypeInfoUnicodeString();
const TTypeInfo &TypeInfoVariant();
const TTypeInfo &TypeInfoTColor();
const TTypeInfo &TypeInfoTComponentName();
const TTypeInfo &TypeInfoTCursor();
const TTypeInfo &TypeInfoTModalResult();
const TTypeInfo &TypeInfoTShortCut();
const TTypeInfo &TypeInfoTCaption();
// Types of string-list properties ("TStrings", "TWideStrings").
const TTypeInfo &TypeInfoTStrings();
const TTypeInfo &TypeInfoTWideStrings();
const TTypeInfo &TypeInfoTNotifyEvent();

// One published property. Accessors are type-erased over the declaring class; the reflection
// functions below pick the one that matches the kind.
class TPropInfo
{
public:
    using TOrdGetter = std::function<std::int64_t(const TPersistent &)>;
    using TOrdSetter = std::function<void(TPersistent &, std::int64_t)>;
    using TFloatGetter = std::function<Extended(const TPersistent &)>;
    using TFloatSetter = std::function<void(TPersistent &, Extended)>;
    using TStrGetter = std::function<QString(const TPersistent &)>;
    using TStrSetter = std::function<void(TPersistent &, const QString &)>;
    using TObjGetter = std::function<TPersistent *(const TPersistent &)>;
    using TObjSetter = std::function<void(TPersistent &, TPersistent *)>;
    using TMethodGetter = std::function<std::any(const TPersistent &)>;
    using TMethodSetter = std::function<void(TPersistent &, const std::any &)>;
    using TLinesGetter = std::function<QStringList(const TPersistent &)>;
    using TLinesSetter = std::function<void(TPersistent &, const QStringList &)>;
    using TStoredFn = std::function<bool(const TPersistent &)>;
    using TVariantGetter = std::function<Variant(const TPersistent &)>;
    using TVariantSetter = std::function<void(TPersistent &, const Variant &)>;
    using TStringsGetter = std::function<TStrings *(const TPersistent &)>;

    QString Name;
    // Resolved when the class description is first used, so that a class may publish properties
    // of its own type (or of a class that refers back to it).
    mutable const TTypeInfo *PropType = nullptr;
    const TTypeInfo &(*ResolvePropType)() = nullptr;
    const TClassInfo *DeclaringClass = nullptr;
    int Index = -1;                     // slot in the declaring class's ordered list
    std::int64_t Default = NoDefault;   // ordinal kinds only
    bool StoredConst = true;            // "stored False" when false and no StoredFn
    TStoredFn StoredFn;
    // A string naming another object of the tree, looked up by the setter (a data set's user
    // name): a reader sets it again once the whole tree exists, so that it finds an object
    // that comes later in the stream.
    bool IsNameReference = false;
    // A string whose default is not empty (it is set by the constructor): an empty value is a
    // value of its own and is written, since an absent one reads back as the default.
    bool EmptyIsValue = false;

    TOrdGetter GetOrd;   TOrdSetter SetOrd;     // ordinal kinds and tkInt64
    TFloatGetter GetFloat; TFloatSetter SetFloat;
    TStrGetter GetStr;   TStrSetter SetStr;     // string kinds (also the Text of a string list)
    TObjGetter GetObj;   TObjSetter SetObj;     // tkClass
    TMethodGetter GetMethod; TMethodSetter SetMethod; // tkMethod
    TLinesGetter GetLines; TLinesSetter SetLines;     // string lists and wide strings (tkClass)
    TStringsGetter GetStrings;  // the list object, for properties declared on a TStrings
    bool IsWideStrings = false; // a TWideStrings (TqvxWideStrings): its own stream forms
    bool StringsReadOnly = false; // declared without a setter (the reader still fills the list)
    TVariantGetter GetVariant; TVariantSetter SetVariant; // tkVariant

    TTypeKind Kind() const { return PropType ? PropType->Kind : tkUnknown; }
    const QString &TypeName() const { return PropType->Name; }
    bool HasDefault() const { return Default != NoDefault; }
    bool IsWritable() const;
    bool IsReadable() const;
    // The per-instance stored condition (true unless "stored False" or the function says no).
    bool IsStored(const TPersistent &instance) const;
    TClassPropKind ClassKind() const;
};

// The description of a class: name, parent, ordered published properties, virtual constructors.
// Built once per class by TClassBuilder and kept in a function-local static; never copied.
class TClassInfo
{
public:
    using TFactory = std::function<std::unique_ptr<TPersistent>(TComponent *AOwner)>;
    using TItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection *ACollection)>;

    struct TData
    {
        QString ClassName;
        const TClassInfo *Parent = nullptr;
        std::vector<std::unique_ptr<TPropInfo>> Own;
        TFactory Factory;
        TItemFactory ItemFactory;
    };

    explicit TClassInfo(TData data);
    TClassInfo(const TClassInfo &) = delete;
    TClassInfo &operator=(const TClassInfo &) = delete;

    const QString &ClassName() const { return FData.ClassName; }
    const TClassInfo *Parent() const { return FData.Parent; }
    const TTypeInfo &TypeInfo() const { return FTypeInfo; }

    // Published properties in stream order: ancestors first, a re-published one in its old slot.
    const std::vector<const TPropInfo *> &Properties() const
    {
        if (!FTypesResolved.load(std::memory_order_acquire))
            ResolveTypes();
        return FProps;
    }
    int PropCount() const { return int(FProps.size()); }
    // Case-insensitive lookup; nullptr when the class publishes no such property.
    const TPropInfo *FindProperty(QStringView name) const;
    // The same list sorted by name without regard to case (object inspector, script class entries).
    const std::vector<const TPropInfo *> &SortedProperties() const;

    bool InheritsFrom(const TClassInfo &other) const;
    bool InheritsFrom(QStringView className) const;   // without regard to case
    // The class names from this class up to the root, this class first.
    QStringList ClassChain() const;

    bool CanCreate() const { return bool(FData.Factory); }
    bool CanCreateItem() const { return bool(FData.ItemFactory); }
    // The virtual constructor `Create(AOwner)`, run in two phases: the C++ constructor, then
    // `AfterConstruction`, in which virtual setters reach the most derived class. Raises
    // EClassNotFound for an abstract class.
    //
    // CreateOwned hands the new object to the caller, who frees it or hands it on (release) to
    // the tree of AOwner, which lists it already; freed before, it leaves AOwner's lists again.
    // CreateInstance is for an owner that takes the object at once: the result belongs to
    // AOwner. A component class and an owner are needed; without them the object would
    // belong to nobody, and EInvalidOperation is raised instead.
    std::unique_ptr<TPersistent> CreateOwned(TComponent *AOwner = nullptr) const;
    TPersistent *CreateInstance(TComponent *AOwner) const;
    // An item of ACollection, which owns it; EInvalidOperation without a collection.
    TCollectionItem *CreateItem(TCollection *ACollection) const;

private:
    void ResolveTypes() const;

    TData FData;
    TTypeInfo FTypeInfo;
    mutable std::atomic<bool> FTypesResolved{false};
    std::vector<const TPropInfo *> FProps;
    QHash<QString, const TPropInfo *> FByUpperName;
    mutable std::vector<const TPropInfo *> FSorted;
    mutable bool FSortedBuilt = false;
};

// Declares a described class's static description (defined by its TClassBuilder block) and the
// ClassInfo() override that returns it; written as `QVX_CLASS_INFO;` in the class body.
#define QVX_CLASS_INFO                                                                             \
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }                     \
    static const TClassInfo &StaticClassInfo()

// Lines of a text as the platform's string lists split it: CR LF, a lone CR and a lone LF each
// end a line, a NUL ends the text, and a break at the very end adds no empty line.
QStringList SplitTextLines(QStringView text);

// ---- Typed access by property (the platform's GetOrdProp family). ----
// Wrong kind, no getter or no setter raise EPropertyError; a name that is not a published
// property of the instance's class raises EPropertyError "Property %s does not exist".
const TPropInfo &GetPropInfoOrRaise(const TPersistent &instance, QStringView name);

std::int64_t GetOrdProp(const TPersistent &instance, const TPropInfo &prop);
void SetOrdProp(TPersistent &instance, const TPropInfo &prop, std::int64_t value);
Extended GetFloatProp(const TPersistent &instance, const TPropInfo &prop);
void SetFloatProp(TPersistent &instance, const TPropInfo &prop, Extended value);
QString GetStrProp(const TPersistent &instance, const TPropInfo &prop);
void SetStrProp(TPersistent &instance, const TPropInfo &prop, const QString &value);
TPersistent *GetObjectProp(const TPersistent &instance, const TPropInfo &prop);
// Ignores an object that is not of the property's class (as the platform does).
void SetObjectProp(TPersistent &instance, const TPropInfo &prop, TPersistent *value);
std::any GetMethodProp(const TPersistent &instance, const TPropInfo &prop);
void SetMethodProp(TPersistent &instance, const TPropInfo &prop, const std::any &value);
QStringList GetStringsProp(const TPersistent &instance, const TPropInfo &prop);
// The list object of a string-list property declared on a TStrings (nullptr otherwise).
TStrings *GetStringsObject(const TPersistent &instance, const TPropInfo &prop);
void SetStringsProp(TPersistent &instance, const TPropInfo &prop, const QStringList &lines);
// Enumeration by value name; SetEnumProp raises EPropertyError for an unknown name.
QString GetEnumProp(const TPersistent &instance, const TPropInfo &prop);
void SetEnumProp(TPersistent &instance, const TPropInfo &prop, QStringView name);
// Set as "fsBold,fsItalic" (with brackets when asked).
QString GetSetProp(const TPersistent &instance, const TPropInfo &prop, bool brackets = false);
void SetSetProp(TPersistent &instance, const TPropInfo &prop, QStringView text);
// Whether the value equals the declared default (ordinals), zero (floats, 64-bit), empty (strings).
bool IsDefaultPropValue(const TPersistent &instance, const TPropInfo &prop);

// Any property as a Variant, as scripts read them: ordinals (enumerations and sets included) as
// integers, Booleans as Booleans, characters as one-character strings, floats as Double
// (Currency as Currency, TDateTime as a date), strings as strings, objects as object
// references, events as Null. With PreferStrings, enumerations give their value name and sets
// their "[a,b]" text.
Variant GetPropValue(const TPersistent &instance, const TPropInfo &prop, bool PreferStrings = false);
// The reverse: a text sets an enumeration by name (or number) and a set by "[a,b]"; Booleans take
// the Variant's truth; characters its first character; objects an object reference or nil
// (Null, Empty, 0). Events are not written. Conversion failures raise the Variant's errors.
void SetPropValue(TPersistent &instance, const TPropInfo &prop, const Variant &value);
Variant GetVariantProp(const TPersistent &instance, const TPropInfo &prop);
void SetVariantProp(TPersistent &instance, const TPropInfo &prop, const Variant &value);

// By name (case-insensitive).
Variant GetPropValue(const TPersistent &instance, QStringView name, bool PreferStrings = false);
void SetPropValue(TPersistent &instance, QStringView name, const Variant &value);
std::int64_t GetOrdProp(const TPersistent &instance, QStringView name);
void SetOrdProp(TPersistent &instance, QStringView name, std::int64_t value);
Extended GetFloatProp(const TPersistent &instance, QStringView name);
void SetFloatProp(TPersistent &instance, QStringView name, Extended value);
QString GetStrProp(const TPersistent &instance, QStringView name);
void SetStrProp(TPersistent &instance, QStringView name, const QString &value);
TPersistent *GetObjectProp(const TPersistent &instance, QStringView name);
void SetObjectProp(TPersistent &instance, QStringView name, TPersistent *value);
