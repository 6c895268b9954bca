#pragma once
// TClassBuilder: how a class declares its published properties.
//
// Every described class has a static description and returns it from the virtual ClassInfo()
// (QVX_CLASS_INFO declares both):
//
//     // qvxMemo.h
//     class TqvxMemoView : public TqvxCustomMemoView
//     {
//     public:
//         explicit TqvxMemoView(TComponent *AOwner);
//         QVX_CLASS_INFO;
//         ...
//     };
//
//     // qvxMemo.cpp
//     const TClassInfo &TqvxMemoView::StaticClassInfo()
//     {
//         static const TClassInfo Info(TClassBuilder<TqvxMemoView, TqvxCustomMemoView>("TqvxMemoView")
//             .Prop("AutoWidth", &TqvxMemoView::AutoWidth, &TqvxMemoView::SetAutoWidth).Default(false)
//             .Prop("HAlign", &TqvxMemoView::HAlign, &TqvxMemoView::SetHAlign).Default(haLeft)
//             .Prop("Font", &TqvxMemoView::Font, &TqvxMemoView::SetFont).Stored(&TqvxMemoView::IsFontStored)
//             .Prop("BaseName", &TqvxMemoView::BaseName, nullptr)          // read-only
//             .Prop("Frame", &TqvxMemoView::Frame, &TqvxMemoView::SetFrame)     // owned sub-object
//             .Republish("Color").Default(clNone)                          // ancestor's slot, new default
//             .Take());
//         return Info;
//     }
//
// Rules:
// - Prop(name, getter, setter): getter is a const member function, a data member pointer or a
//   callable taking `const T &`; setter a member function, a data member pointer, a callable
//   taking `(T &, value)`, or nullptr for a read-only property. The type comes from the getter's
//   result: bool → Boolean, int → Integer, unsigned → Cardinal, int16/uint16/int8/uint8,
//   std::int64_t → Int64, QChar → WideChar, Extended → Extended, double → Double, float → Single,
//   QString → string, Variant → Variant, P* with P a TPersistent → class P, P* with P a
//   TStrings → a string list (TWideStrings: wide strings) filled through the object, an
//   enumeration E or a TSet<E> → TypeInfoOf<E> / TypeInfoOf<TSet<E>> (QVX_ENUM_TYPE beside
//   the enum). Integer masks, TColor, TDateTime and every other named type over a plain value
//   are given explicitly with Prop(name, typeInfo, getter, setter); an explicit type for an
//   enumeration or set getter does not compile.
// - Modifiers apply to the property declared last: Default(v) (ordinal kinds; without it the
//   property has no default and is always written), Stored(false | member | callable),
//   NameReference() (a string naming another object, which the setter looks up), EmptyIsValue()
//   (a string whose default is not empty: an empty value is written too).
// - A name already published by an ancestor (any case) keeps the ancestor's slot; Republish(name)
//   copies the ancestor's property so that Default/Stored can change it.
// - StringList(name, linesGetter, linesSetter) declares a string-list property through its lines;
//   Event(name, typeInfo, getter, setter) an event of any std::function type.
// - The class gets a virtual constructor when it is concrete and constructible from
//   `TComponent *` (components), from `TCollection *` (collection items) or by default.
#include "Components.h"
#include "StringList.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace qvxtypinfo {

template <typename>
inline constexpr bool DependentFalse = false;

// The lines of a string list (none for no list), and a list filled with lines in one update.
QStringList StringsLines(const TStrings *strings);
void SetStringsLines(TStrings *strings, const QStringList &lines);
// Lines joined as a string list's Text joins them (each ends with CR LF).
QString LinesToText(const QStringList &lines);

template <typename R>
struct IsTSet : std::false_type
{
};
template <typename E>
struct IsTSet<TSet<E>> : std::true_type
{
};

template <typename R>
inline constexpr bool IsEnumOrSet = std::is_enum_v<R> || IsTSet<R>::value;

// What a getter (member function, data member, callable) gives for a `const T &`.
template <typename T, typename G>
using GetterResult = std::decay_t<std::invoke_result_t<const G &, const T &>>;

template <typename R>
inline constexpr bool IsOrdinalValue = std::is_integral_v<R> || std::is_enum_v<R> || IsTSet<R>::value || std::is_same_v<R, QChar>;

template <typename R>
inline constexpr bool IsStringsValue = std::is_pointer_v<R> && std::is_base_of_v<TStrings, std::remove_cv_t<std::remove_pointer_t<R>>>;

// String lists are persistent too, but a property of one is a string list, not an object.
template <typename R>
inline constexpr bool IsObjectValue = std::is_pointer_v<R> && std::is_base_of_v<TPersistent, std::remove_cv_t<std::remove_pointer_t<R>>>
                                      && !IsStringsValue<R>;

template <typename R>
std::int64_t ToOrd(const R &value)
{
    if constexpr (IsTSet<R>::value)
        return std::int64_t(value.ToInt());
    else if constexpr (std::is_same_v<R, QChar>)
        return std::int64_t(value.unicode());
    else if constexpr (std::is_same_v<R, bool>)
        return value ? 1 : 0;
    else if constexpr (std::is_enum_v<R>)
        return std::int64_t(static_cast<std::underlying_type_t<R>>(value));
    else
        return std::int64_t(value);
}

template <typename R>
R FromOrd(std::int64_t value)
{
    if constexpr (IsTSet<R>::value)
        return R::FromInt(std::uint32_t(value));
    else if constexpr (std::is_same_v<R, QChar>)
        return QChar(char16_t(value));
    else if constexpr (std::is_same_v<R, bool>)
        return value != 0;
    else if constexpr (std::is_enum_v<R>)
        return static_cast<R>(static_cast<std::underlying_type_t<R>>(value));
    else
        return static_cast<R>(value);
}

template <typename R>
const TTypeInfo &DefaultTypeInfo()
{
    if constexpr (std::is_same_v<R, bool>)
        return TypeInfoBoolean();
    else if constexpr (std::is_same_v<R, QChar>)
        return TypeInfoWideChar();
    else if constexpr (std::is_integral_v<R> && sizeof(R) == 8)
        return TypeInfoInt64();
    else if constexpr (std::is_integral_v<R> && sizeof(R) == 4)
        return std::is_signed_v<R> ? TypeInfoInteger() : TypeInfoCardinal();
    else if constexpr (std::is_integral_v<R> && sizeof(R) == 2)
        return std::is_signed_v<R> ? TypeInfoSmallInt() : TypeInfoWord();
    else if constexpr (std::is_integral_v<R> && sizeof(R) == 1)
        return std::is_signed_v<R> ? TypeInfoShortInt() : TypeInfoByte();
    else if constexpr (std::is_same_v<R, long double>)
        return TypeInfoExtended();
    else if constexpr (std::is_same_v<R, double>)
        return TypeInfoDouble();
    else if constexpr (std::is_same_v<R, float>)
        return TypeInfoSingle();
    else if constexpr (std::is_same_v<R, QString>)
        return TypeInfoString();
    else if constexpr (IsObjectValue<R>)
        return std::remove_cv_t<std::remove_pointer_t<R>>::StaticClassInfo().TypeInfo();
    else if constexpr (IsStringsValue<R>)
        return std::is_base_of_v<TWideStrings, std::remove_cv_t<std::remove_pointer_t<R>>> ? TypeInfoTWideStrings() : TypeInfoTStrings();
    else if constexpr (std::is_same_v<R, Variant>)
        return TypeInfoVariant();
    else if constexpr (HasTypeInfoOf<R>)
        return TypeInfoOf<R>::Get();
    else if constexpr (std::is_enum_v<R> || IsTSet<R>::value)
        static_assert(DependentFalse<R>, "declare the enumeration's names beside it with QVX_ENUM_TYPE (sets: QVX_SET_TYPE)");
    else
        static_assert(DependentFalse<R>, "this property type needs its TTypeInfo: use Prop(name, typeInfo, getter, setter)");
}

// Calls a getter (member function, data member, callable) on the instance. Member pointers are
// applied directly: std::invoke would add a chain of instantiations per accessor type.
template <typename T, typename G>
decltype(auto) CallGetter(const G &getter, const TPersistent &instance)
{
    const T &object = static_cast<const T &>(instance);
    if constexpr (std::is_member_function_pointer_v<G>)
        return (object.*getter)();
    else if constexpr (std::is_member_object_pointer_v<G>)
        return (object.*getter);
    else
        return getter(object);
}

template <typename T, typename S, typename V>
void CallSetter(const S &setter, TPersistent &instance, V &&value)
{
    T &object = static_cast<T &>(instance);
    if constexpr (std::is_member_function_pointer_v<S>)
        (object.*setter)(std::forward<V>(value));
    else if constexpr (std::is_member_object_pointer_v<S>)
        object.*setter = std::forward<V>(value);
    else
        setter(object, std::forward<V>(value));
}

// An accessor kept beside a plain function that applies it. Every property of every class then
// shares one std::function target type per signature, made in one place (TypInfo_Builder.cpp),
// instead of a lambda type of its own per class and accessor type, which the compiler would
// generate a whole std::function for each time.
//
// An accessor is a member pointer (function or data), a function pointer, or a lambda without
// captures. Pointers are kept by value; a captureless lambda holds nothing and is made afresh
// where it is applied. A value the accessor needs (an index, a flag) goes in as a template
// argument of a function, never as a capture: whether a capturing closure may be copied as bytes
// is read differently by different compilers, while emptiness is read alike by all.
struct TAccessorBytes
{
    alignas(16) unsigned char Data[16];
};

template <typename A>
inline constexpr bool IsPointerAccessor =
    std::is_member_pointer_v<A> || (std::is_pointer_v<A> && std::is_function_v<std::remove_pointer_t<A>>);

template <typename A>
inline constexpr bool IsStatelessAccessor = std::is_class_v<A> && std::is_empty_v<A> && std::is_default_constructible_v<A>;

template <typename A>
TAccessorBytes Pack([[maybe_unused]] const A &accessor)
{
    static_assert(IsPointerAccessor<A> || IsStatelessAccessor<A>,
                  "an accessor is a member pointer, a function pointer or a lambda without captures; "
                  "pass a value it needs as a template argument of a function instead of capturing it");
    TAccessorBytes bytes{};
    if constexpr (IsPointerAccessor<A>) {
        static_assert(sizeof(A) <= sizeof(TAccessorBytes) && alignof(A) <= alignof(TAccessorBytes));
        ::new (static_cast<void *>(bytes.Data)) A(accessor);
    }
    return bytes;
}

template <typename A>
decltype(auto) Unpack([[maybe_unused]] const TAccessorBytes &bytes)
{
    if constexpr (IsStatelessAccessor<A>)
        return A{};
    else
        return *std::launder(reinterpret_cast<const A *>(bytes.Data));
}

// Defined once, for each signature the property info uses.
template <typename R, typename... Args>
std::function<R(Args...)> BindAccessor(R (*apply)(const TAccessorBytes &, Args...), const TAccessorBytes &accessor);

template <typename R, typename... Args, typename A>
std::function<R(Args...)> Bind(R (*apply)(const TAccessorBytes &, Args...), const A &accessor)
{
    return BindAccessor<R, Args...>(apply, Pack(accessor));
}

// The appliers: one small function per class and accessor type.
template <typename T, typename G, typename R>
std::int64_t GetOrd(const TAccessorBytes &g, const TPersistent &o)
{
    return ToOrd<R>(CallGetter<T>(Unpack<G>(g), o));
}
template <typename T, typename S, typename R>
void SetOrd(const TAccessorBytes &s, TPersistent &o, std::int64_t v)
{
    CallSetter<T>(Unpack<S>(s), o, FromOrd<R>(v));
}
// The value as the property info hands it out (QString, Extended, Variant, QStringList), and
// a value handed in as it is.
template <typename T, typename G, typename V>
V GetAs(const TAccessorBytes &g, const TPersistent &o)
{
    return V(CallGetter<T>(Unpack<G>(g), o));
}
template <typename T, typename S, typename V>
void SetAs(const TAccessorBytes &s, TPersistent &o, const V &v)
{
    CallSetter<T>(Unpack<S>(s), o, v);
}
// An object or string list property: the object itself, as the base the property info keeps.
template <typename T, typename G, typename P, typename Base>
Base *GetPointer(const TAccessorBytes &g, const TPersistent &o)
{
    return const_cast<P *>(CallGetter<T>(Unpack<G>(g), o));
}
template <typename T, typename S, typename R>
void SetFloat(const TAccessorBytes &s, TPersistent &o, Extended v)
{
    CallSetter<T>(Unpack<S>(s), o, R(v));
}
template <typename T, typename S, typename P>
void SetObj(const TAccessorBytes &s, TPersistent &o, TPersistent *v)
{
    if (v == nullptr || v->InheritsFrom(P::StaticClassInfo()))
        CallSetter<T>(Unpack<S>(s), o, static_cast<P *>(v));
}
template <typename T, typename G, typename P>
QStringList GetStringsLines(const TAccessorBytes &g, const TPersistent &o)
{
    return StringsLines(GetPointer<T, G, P, TStrings>(g, o));
}
template <typename T, typename G, typename P>
void SetStringsLines(const TAccessorBytes &g, TPersistent &o, const QStringList &lines)
{
    SetStringsLines(GetPointer<T, G, P, TStrings>(g, o), lines);
}
template <typename T, typename G, typename P>
QString GetStringsText(const TAccessorBytes &g, const TPersistent &o)
{
    const TStrings *s = GetPointer<T, G, P, TStrings>(g, o);
    return s ? s->Text() : QString();
}
template <typename T, typename G, typename P>
void SetStringsText(const TAccessorBytes &g, TPersistent &o, const QString &v)
{
    if (TStrings *s = GetPointer<T, G, P, TStrings>(g, o))
        s->SetText(v);
}
template <typename T, typename G>
QString GetLinesText(const TAccessorBytes &g, const TPersistent &o)
{
    return LinesToText(CallGetter<T>(Unpack<G>(g), o));
}
template <typename T, typename S>
void SetLinesText(const TAccessorBytes &s, TPersistent &o, const QString &v)
{
    CallSetter<T>(Unpack<S>(s), o, SplitTextLines(v));
}
template <typename T, typename G, typename F>
std::any GetMethod(const TAccessorBytes &g, const TPersistent &o)
{
    return std::any(F(CallGetter<T>(Unpack<G>(g), o)));
}
template <typename T, typename S, typename F>
void SetMethod(const TAccessorBytes &s, TPersistent &o, const std::any &v)
{
    if (!v.has_value()) {
        CallSetter<T>(Unpack<S>(s), o, F{});
        return;
    }
    const F *f = std::any_cast<F>(&v);
    if (f == nullptr)
        throw EPropertyError(QStringLiteral("Invalid event handler type"));
    CallSetter<T>(Unpack<S>(s), o, *f);
}
template <typename T, typename F>
bool GetStored(const TAccessorBytes &f, const TPersistent &o)
{
    return bool(CallGetter<T>(Unpack<F>(f), o));
}

template <typename T>
std::unique_ptr<TPersistent> MakeComponent(TComponent *owner)
{
    return std::make_unique<T>(owner);
}
template <typename T>
std::unique_ptr<TCollectionItem> MakeItem(TCollection *collection)
{
    return std::make_unique<T>(collection);
}
template <typename T>
std::unique_ptr<TPersistent> MakeDefault(TComponent *)
{
    return std::make_unique<T>();
}
template <typename P>
const TTypeInfo &ClassTypeOf()
{
    return P::StaticClassInfo().TypeInfo();
}

} // namespace qvxtypinfo

template <typename T, typename TParent>
class TClassBuilder
{
public:
    explicit TClassBuilder(QString className)
    {
        static_assert(std::is_base_of_v<TPersistent, T>, "described classes derive from TPersistent");
        if constexpr (!std::is_void_v<TParent>) {
            static_assert(std::is_base_of_v<TParent, T>, "TParent must be a base of T");
            FData.Parent = &TParent::StaticClassInfo();
        }
        FData.ClassName = std::move(className);
        if constexpr (!std::is_abstract_v<T>) {
            if constexpr (std::is_constructible_v<T, TComponent *>)
                FData.Factory = &qvxtypinfo::MakeComponent<T>;
            else if constexpr (std::is_constructible_v<T, TCollection *>)
                FData.ItemFactory = &qvxtypinfo::MakeItem<T>;
            else if constexpr (std::is_default_constructible_v<T>)
                FData.Factory = &qvxtypinfo::MakeDefault<T>;
        }
    }

    // Property typed after the getter's result (see the file comment).
    template <typename G, typename S>
    TClassBuilder &Prop(QString name, G getter, S setter)
    {
        using R = qvxtypinfo::GetterResult<T, G>;
        if constexpr (qvxtypinfo::IsObjectValue<R>) {
            // The class's description may be the one being built: look its type up later.
            AddProp(std::move(name), LazyClassType(), getter, setter);
            Last().PropType = nullptr;
            Last().ResolvePropType = &qvxtypinfo::ClassTypeOf<std::remove_cv_t<std::remove_pointer_t<R>>>;
            return *this;
        } else {
            return AddProp(std::move(name), qvxtypinfo::DefaultTypeInfo<R>(), getter, setter);
        }
    }

    // Property of an explicit named type over a plain value (TColor, an integer mask, ...).
    template <typename G, typename S>
        requires(!qvxtypinfo::IsEnumOrSet<qvxtypinfo::GetterResult<T, G>>)
    TClassBuilder &Prop(QString name, const TTypeInfo &type, G getter, S setter)
    {
        return AddProp(std::move(name), type, getter, setter);
    }

    // An enumeration or set property takes its type from TypeInfoOf: Prop(name, getter, setter).
    // An explicit type could carry another enumeration's names, so it does not compile.
    template <typename G, typename S>
        requires qvxtypinfo::IsEnumOrSet<qvxtypinfo::GetterResult<T, G>>
    TClassBuilder &Prop(QString name, const TTypeInfo &type, G getter, S setter) = delete;

private:
    template <typename G, typename S>
    TClassBuilder &AddProp(QString name, const TTypeInfo &type, G getter, S setter)
    {
        using namespace qvxtypinfo;
        using R = GetterResult<T, G>;
        auto prop = NewProp(std::move(name), type);
        constexpr bool readOnly = std::is_same_v<S, std::nullptr_t>;
        if constexpr (IsOrdinalValue<R>) {
            Q_ASSERT(type.IsOrdinal());
            prop->GetOrd = Bind(&qvxtypinfo::GetOrd<T, G, R>, getter);
            if constexpr (!readOnly)
                prop->SetOrd = Bind(&qvxtypinfo::SetOrd<T, S, R>, setter);
        } else if constexpr (std::is_floating_point_v<R>) {
            Q_ASSERT(type.Kind == tkFloat);
            prop->GetFloat = Bind(&qvxtypinfo::GetAs<T, G, Extended>, getter);
            if constexpr (!readOnly)
                prop->SetFloat = Bind(&qvxtypinfo::SetFloat<T, S, R>, setter);
        } else if constexpr (std::is_same_v<R, QString>) {
            Q_ASSERT(type.IsString());
            prop->GetStr = Bind(&qvxtypinfo::GetAs<T, G, QString>, getter);
            if constexpr (!readOnly)
                prop->SetStr = Bind(&qvxtypinfo::SetAs<T, S, QString>, setter);
        } else if constexpr (IsObjectValue<R>) {
            using P = std::remove_cv_t<std::remove_pointer_t<R>>;
            Q_ASSERT(type.Kind == tkClass);
            prop->GetObj = Bind(&qvxtypinfo::GetPointer<T, G, P, TPersistent>, getter);
            if constexpr (!readOnly)
                prop->SetObj = Bind(&qvxtypinfo::SetObj<T, S, P>, setter);
        } else if constexpr (IsStringsValue<R>) {
            // The list object itself is the value: reading a stream fills it, as the platform's
            // readers fill a string list through the object the getter returns.
            using P = std::remove_cv_t<std::remove_pointer_t<R>>;
            Q_ASSERT(type.Kind == tkClass);
            prop->GetStrings = Bind(&qvxtypinfo::GetPointer<T, G, P, TStrings>, getter);
            prop->IsWideStrings = std::is_base_of_v<TWideStrings, P>;
            prop->GetLines = Bind(&qvxtypinfo::GetStringsLines<T, G, P>, getter);
            prop->SetLines = Bind(&qvxtypinfo::SetStringsLines<T, G, P>, getter);
            prop->GetStr = Bind(&qvxtypinfo::GetStringsText<T, G, P>, getter);
            prop->SetStr = Bind(&qvxtypinfo::SetStringsText<T, G, P>, getter);
            prop->StringsReadOnly = readOnly;
            (void)setter;
        } else if constexpr (std::is_same_v<R, Variant>) {
            Q_ASSERT(type.Kind == tkVariant);
            prop->GetVariant = Bind(&qvxtypinfo::GetAs<T, G, Variant>, getter);
            if constexpr (!readOnly)
                prop->SetVariant = Bind(&qvxtypinfo::SetAs<T, S, Variant>, setter);
        } else {
            static_assert(DependentFalse<R>, "unsupported property value type");
        }
        return Add(std::move(prop));
    }

public:
    // String-list property exchanged as lines (QStringList getter and setter).
    template <typename G, typename S>
    TClassBuilder &StringList(QString name, G linesGetter, S linesSetter, const TTypeInfo &type = TypeInfoTStrings())
    {
        using namespace qvxtypinfo;
        auto prop = NewProp(std::move(name), type);
        prop->GetLines = Bind(&qvxtypinfo::GetAs<T, G, QStringList>, linesGetter);
        prop->GetStr = Bind(&qvxtypinfo::GetLinesText<T, G>, linesGetter);
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            prop->SetLines = Bind(&qvxtypinfo::SetAs<T, S, QStringList>, linesSetter);
            prop->SetStr = Bind(&qvxtypinfo::SetLinesText<T, S>, linesSetter);
        }
        return Add(std::move(prop));
    }

    // Event property; its value is an F (a std::function) exchanged as std::any.
    template <typename G, typename S>
    TClassBuilder &Event(QString name, const TTypeInfo &type, G getter, S setter)
    {
        using namespace qvxtypinfo;
        using F = GetterResult<T, G>;
        Q_ASSERT(type.Kind == tkMethod);
        auto prop = NewProp(std::move(name), type);
        prop->GetMethod = Bind(&qvxtypinfo::GetMethod<T, G, F>, getter);
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            prop->SetMethod = Bind(&qvxtypinfo::SetMethod<T, S, F>, setter);
        return Add(std::move(prop));
    }

    // Publishes again a property of an ancestor (same slot, same accessors) so that Default or
    // Stored can be changed.
    TClassBuilder &Republish(QStringView name)
    {
        const TPropInfo *inherited = FData.Parent ? FData.Parent->FindProperty(name) : nullptr;
        Q_ASSERT_X(inherited, "TClassBuilder::Republish", "the ancestor publishes no such property");
        if (inherited == nullptr)
            throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(name));
        auto prop = std::make_unique<TPropInfo>(*inherited);
        return Add(std::move(prop));
    }

    template <typename V>
    TClassBuilder &Default(V value)
    {
        Q_ASSERT(Last().PropType->IsOrdinal());
        Last().Default = qvxtypinfo::ToOrd<V>(value);
        return *this;
    }
    TClassBuilder &NoDefault()
    {
        Last().Default = ::NoDefault;
        return *this;
    }
    TClassBuilder &NameReference()
    {
        Q_ASSERT(Last().Kind() == tkUString || Last().Kind() == tkString || Last().Kind() == tkLString
                 || Last().Kind() == tkWString);
        Last().IsNameReference = true;
        return *this;
    }
    TClassBuilder &EmptyIsValue()
    {
        Q_ASSERT(Last().Kind() == tkUString || Last().Kind() == tkString || Last().Kind() == tkLString
                 || Last().Kind() == tkWString);
        Last().EmptyIsValue = true;
        return *this;
    }
    TClassBuilder &Stored(bool value)
    {
        Last().StoredConst = value;
        Last().StoredFn = nullptr;
        return *this;
    }
    template <typename F>
    TClassBuilder &Stored(F fn)
    {
        Last().StoredConst = true;
        Last().StoredFn = qvxtypinfo::Bind(&qvxtypinfo::GetStored<T, F>, fn);
        return *this;
    }

    TClassInfo::TData Take() { return std::move(FData); }

private:
    std::unique_ptr<TPropInfo> NewProp(QString name, const TTypeInfo &type)
    {
        auto prop = std::make_unique<TPropInfo>();
        prop->Name = std::move(name);
        prop->PropType = &type;
        return prop;
    }
    TClassBuilder &Add(std::unique_ptr<TPropInfo> prop)
    {
        FData.Own.push_back(std::move(prop));
        return *this;
    }
    TPropInfo &Last()
    {
        Q_ASSERT(!FData.Own.empty());
        return *FData.Own.back();
    }

    TClassInfo::TData FData;
    // Stands in for a class type until the description is first used.
    static const TTypeInfo &LazyClassType()
    {
        static const TTypeInfo t = [] {
            TTypeInfo info;
            info.Kind = tkClass;
            return info;
        }();
        return t;
    }
};
