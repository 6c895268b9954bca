/*
 * Binds property accessors of all classes to std::function objects through one shared target type
 * per signature, and moves string lists to and from plain lines and text. The class builder's Bind
 * packs an accessor into bytes and passes them to BindAccessor with the applier that can unpack
 * them; a later call on the std::function runs that applier on the stored bytes. The line helpers
 * at the end serve the appliers for string-list properties.
 */
#include "TypInfo_Builder.h"

namespace qvxtypinfo {

namespace {

template <typename R, typename... Args>
struct TBoundAccessor
{
    // The bytes carry no type of their own, so this function must be instantiated for exactly the
    // accessor type that was packed into them.
    R (*Apply)(const TAccessorBytes &, Args...);
    // Held by value, because Bind passes in a temporary that is gone once the std::function has
    // been built.
    TAccessorBytes Accessor;

    R operator()(Args... args) const { return Apply(Accessor, std::forward<Args>(args)...); }
};

} // namespace

// The header only declares this template, so a signature without an explicit instantiation below
// compiles in its callers but fails to link.
template <typename R, typename... Args>
std::function<R(Args...)> BindAccessor(R (*apply)(const TAccessorBytes &, Args...), const TAccessorBytes &accessor)
{
    return TBoundAccessor<R, Args...>{apply, accessor};
}

// Every signature of TPropInfo's accessors.
template std::function<std::int64_t(const TPersistent &)> BindAccessor(std::int64_t (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, std::int64_t)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, std::int64_t), const TAccessorBytes &);
template std::function<Extended(const TPersistent &)> BindAccessor(Extended (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, Extended)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, Extended), const TAccessorBytes &);
template std::function<QString(const TPersistent &)> BindAccessor(QString (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, const QString &)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, const QString &), const TAccessorBytes &);
template std::function<TPersistent *(const TPersistent &)> BindAccessor(TPersistent *(*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, TPersistent *)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, TPersistent *), const TAccessorBytes &);
template std::function<std::any(const TPersistent &)> BindAccessor(std::any (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, const std::any &)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, const std::any &), const TAccessorBytes &);
template std::function<QStringList(const TPersistent &)> BindAccessor(QStringList (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, const QStringList &)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, const QStringList &), const TAccessorBytes &);
// Used for Stored conditions, which are only ever read, so bool has no setter signature.
template std::function<bool(const TPersistent &)> BindAccessor(bool (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<Variant(const TPersistent &)> BindAccessor(Variant (*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);
template std::function<void(TPersistent &, const Variant &)> BindAccessor(void (*)(const TAccessorBytes &, TPersistent &, const Variant &), const TAccessorBytes &);
// There is no matching setter: a list is changed through the object that the getter returns.
template std::function<TStrings *(const TPersistent &)> BindAccessor(TStrings *(*)(const TAccessorBytes &, const TPersistent &), const TAccessorBytes &);

QStringList StringsLines(const TStrings *strings)
{
    QStringList lines;
    if (strings)
        for (int i = 0; i < strings->Count(); ++i)
            lines.append(strings->Strings(i));
    return lines;
}

// Replaces the whole content, so an empty list of lines leaves the target empty. The target object
// itself stays the same, and a null one is ignored.
void SetStringsLines(TStrings *strings, const QStringList &lines)
{
    if (strings == nullptr)
        return;
    strings->BeginUpdate();
    strings->Clear();
    for (const QString &line : lines)
        strings->Add(line);
    strings->EndUpdate();
}

// The lines "a" and "b" give "a\r\nb\r\n". No lines give empty text, while one empty line gives
// "\r\n", so the two stay distinct.
QString LinesToText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace qvxtypinfo
