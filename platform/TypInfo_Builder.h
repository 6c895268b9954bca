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
//   NameReference() (a string naming another object, which the setter looks up).
// - A name already published by an ancestor (any case) keeps the ancestor's slot; Republish(name)
//   copies the ancestor's property so that Default/Stored can change it.
// - StringList(name, linesGetter, linesSetter) declares a string-list property through its lines;
//   Event(name, typeInfo, getter, setter) an event of any std::function type.
// - The class gets a virtual constructor when it is concrete and constructible from
//   `TComponent *` (components), from `TCollection *` (collection items) or by default.
#include "Components.h"
#include "StringList.h"

#include <QChar>

#include <type_traits>
#include <utility>

namespace qvxtypinfo {

template <typename>
inline constexpr bool DependentFalse = false;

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

// Calls a getter (member function, data member, callable) on the instance.
template <typename T, typename G>
decltype(auto) CallGetter(const G &getter, const TPersistent &instance)
{
    return std::invoke(getter, static_cast<const T &>(instance));
}

template <typename T, typename S, typename V>
void CallSetter(const S &setter, TPersistent &instance, V &&value)
{
    if constexpr (std::is_member_object_pointer_v<S>)
        static_cast<T &>(instance).*setter = std::forward<V>(value);
    else
        std::invoke(setter, static_cast<T &>(instance), std::forward<V>(value));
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
            if constexpr (std::is_constructible_v<T, TComponent *>) {
                FData.Factory = [](TComponent *owner) -> std::unique_ptr<TPersistent> { return std::make_unique<T>(owner); };
            } else if constexpr (std::is_constructible_v<T, TCollection *>) {
                FData.ItemFactory = [](TCollection *collection) -> std::unique_ptr<TCollectionItem> { return std::make_unique<T>(collection); };
            } else if constexpr (std::is_default_constructible_v<T>) {
                FData.Factory = [](TComponent *) -> std::unique_ptr<TPersistent> { return std::make_unique<T>(); };
            }
        }
    }

    // Property typed after the getter's result (see the file comment).
    template <typename G, typename S>
    TClassBuilder &Prop(QString name, G getter, S setter)
    {
        using R = std::decay_t<std::invoke_result_t<const G &, const T &>>;
        if constexpr (qvxtypinfo::IsObjectValue<R>) {
            // The class's description may be the one being built: look its type up later.
            using P = std::remove_cv_t<std::remove_pointer_t<R>>;
            AddProp(std::move(name), LazyClassType(), std::move(getter), std::move(setter));
            Last().PropType = nullptr;
            Last().ResolvePropType = [] () -> const TTypeInfo & { return P::StaticClassInfo().TypeInfo(); };
            return *this;
        } else {
            return AddProp(std::move(name), qvxtypinfo::DefaultTypeInfo<R>(), std::move(getter), std::move(setter));
        }
    }

    // Property of an explicit named type over a plain value (TColor, an integer mask, ...).
    template <typename G, typename S>
        requires(!qvxtypinfo::IsEnumOrSet<qvxtypinfo::GetterResult<T, G>>)
    TClassBuilder &Prop(QString name, const TTypeInfo &type, G getter, S setter)
    {
        return AddProp(std::move(name), type, std::move(getter), std::move(setter));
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
        using R = std::decay_t<std::invoke_result_t<const G &, const T &>>;
        auto prop = NewProp(std::move(name), type);
        constexpr bool readOnly = std::is_same_v<S, std::nullptr_t>;
        if constexpr (qvxtypinfo::IsOrdinalValue<R>) {
            Q_ASSERT(type.IsOrdinal());
            prop->GetOrd = [getter](const TPersistent &o) { return qvxtypinfo::ToOrd<R>(qvxtypinfo::CallGetter<T>(getter, o)); };
            if constexpr (!readOnly)
                prop->SetOrd = [setter](TPersistent &o, std::int64_t v) { qvxtypinfo::CallSetter<T>(setter, o, qvxtypinfo::FromOrd<R>(v)); };
        } else if constexpr (std::is_floating_point_v<R>) {
            Q_ASSERT(type.Kind == tkFloat);
            prop->GetFloat = [getter](const TPersistent &o) { return Extended(qvxtypinfo::CallGetter<T>(getter, o)); };
            if constexpr (!readOnly)
                prop->SetFloat = [setter](TPersistent &o, Extended v) { qvxtypinfo::CallSetter<T>(setter, o, R(v)); };
        } else if constexpr (std::is_same_v<R, QString>) {
            Q_ASSERT(type.IsString());
            prop->GetStr = [getter](const TPersistent &o) { return QString(qvxtypinfo::CallGetter<T>(getter, o)); };
            if constexpr (!readOnly)
                prop->SetStr = [setter](TPersistent &o, const QString &v) { qvxtypinfo::CallSetter<T>(setter, o, v); };
        } else if constexpr (qvxtypinfo::IsObjectValue<R>) {
            using P = std::remove_cv_t<std::remove_pointer_t<R>>;
            Q_ASSERT(type.Kind == tkClass);
            prop->GetObj = [getter](const TPersistent &o) -> TPersistent * {
                return const_cast<P *>(qvxtypinfo::CallGetter<T>(getter, o));
            };
            if constexpr (!readOnly)
                prop->SetObj = [setter](TPersistent &o, TPersistent *v) {
                    if (v == nullptr || v->InheritsFrom(P::StaticClassInfo()))
                        qvxtypinfo::CallSetter<T>(setter, o, static_cast<P *>(v));
                };
        } else if constexpr (qvxtypinfo::IsStringsValue<R>) {
            // The list object itself is the value: reading a stream fills it, as the platform's
            // readers fill a string list through the object the getter returns.
            using P = std::remove_cv_t<std::remove_pointer_t<R>>;
            Q_ASSERT(type.Kind == tkClass);
            prop->GetStrings = [getter](const TPersistent &o) -> TStrings * { return const_cast<P *>(qvxtypinfo::CallGetter<T>(getter, o)); };
            prop->IsWideStrings = std::is_base_of_v<TWideStrings, P>;
            auto list = prop->GetStrings;
            prop->GetLines = [list](const TPersistent &o) {
                QStringList lines;
                if (const TStrings *s = list(o))
                    for (int i = 0; i < s->Count(); ++i)
                        lines.append(s->Strings(i));
                return lines;
            };
            prop->SetLines = [list](TPersistent &o, const QStringList &lines) {
                if (TStrings *s = list(o)) {
                    s->BeginUpdate();
                    s->Clear();
                    for (const QString &line : lines)
                        s->Add(line);
                    s->EndUpdate();
                }
            };
            prop->GetStr = [list](const TPersistent &o) { const TStrings *s = list(o); return s ? s->Text() : QString(); };
            prop->SetStr = [list](TPersistent &o, const QString &v) {
                if (TStrings *s = list(o))
                    s->SetText(v);
            };
            prop->StringsReadOnly = readOnly;
            (void)setter;
        } else if constexpr (std::is_same_v<R, Variant>) {
            Q_ASSERT(type.Kind == tkVariant);
            prop->GetVariant = [getter](const TPersistent &o) { return Variant(qvxtypinfo::CallGetter<T>(getter, o)); };
            if constexpr (!readOnly)
                prop->SetVariant = [setter](TPersistent &o, const Variant &v) { qvxtypinfo::CallSetter<T>(setter, o, v); };
        } else {
            static_assert(qvxtypinfo::DependentFalse<R>, "unsupported property value type");
        }
        return Add(std::move(prop));
    }

public:
    // String-list property exchanged as lines (QStringList getter and setter).
    template <typename G, typename S>
    TClassBuilder &StringList(QString name, G linesGetter, S linesSetter, const TTypeInfo &type = TypeInfoTStrings())
    {
        auto prop = NewProp(std::move(name), type);
        prop->GetLines = [linesGetter](const TPersistent &o) { return QStringList(qvxtypinfo::CallGetter<T>(linesGetter, o)); };
        prop->GetStr = [linesGetter](const TPersistent &o) { return LinesToText(qvxtypinfo::CallGetter<T>(linesGetter, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            prop->SetLines = [linesSetter](TPersistent &o, const QStringList &v) { qvxtypinfo::CallSetter<T>(linesSetter, o, v); };
            prop->SetStr = [linesSetter](TPersistent &o, const QString &v) { qvxtypinfo::CallSetter<T>(linesSetter, o, TextToLines(v)); };
        }
        return Add(std::move(prop));
    }

    // Event property; its value is an F (a std::function) exchanged as std::any.
    template <typename G, typename S>
    TClassBuilder &Event(QString name, const TTypeInfo &type, G getter, S setter)
    {
        using F = std::decay_t<std::invoke_result_t<const G &, const T &>>;
        Q_ASSERT(type.Kind == tkMethod);
        auto prop = NewProp(std::move(name), type);
        prop->GetMethod = [getter](const TPersistent &o) { return std::any(F(qvxtypinfo::CallGetter<T>(getter, o))); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            prop->SetMethod = [setter](TPersistent &o, const std::any &v) {
                if (!v.has_value()) {
                    qvxtypinfo::CallSetter<T>(setter, o, F{});
                    return;
                }
                const F *f = std::any_cast<F>(&v);
                if (f == nullptr)
                    throw EPropertyError(QStringLiteral("Invalid event handler type"));
                qvxtypinfo::CallSetter<T>(setter, o, *f);
            };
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
        Last().StoredFn = [fn](const TPersistent &o) { return bool(qvxtypinfo::CallGetter<T>(fn, o)); };
        return *this;
    }

    TClassInfo::TData Take() { return std::move(FData); }

    static QString LinesToText(const QStringList &lines)
    {
        QString text;
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        return text;
    }
    static QStringList TextToLines(const QString &text) { return SplitTextLines(text); }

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
