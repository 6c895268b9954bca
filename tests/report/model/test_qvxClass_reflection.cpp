// Checks driven by the reflection over every class the model registers and every class those
// publish as owned sub-objects: enumeration and set names read back as they were written, and
// Assign copies every published property. A class added later is covered without a new test.
#include "ClassRegistry.h"
#include "Components.h"
#include "DB.h"
#include "Graphics.h"
#include "Graphics_picture.h"
#include "StringList.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "qvxClass.h"
#include "qvxClass_options.h"
#include "qvxTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// The registered classes and, reached through their published properties, the classes of
// their owned sub-objects (fonts, frames, fills, hyperlinks, ...), each once.
std::vector<const TClassInfo *> reflClasses()
{
    qvxTestRegisterClasses();
    RegisterGraphicsClasses();
    RegisterPictureClasses();
    // Registered here too so that what the walk covers never depends on which tests ran first.
    RegisterDBClasses();
    std::vector<const TClassInfo *> classes;
    std::set<const TClassInfo *> seen;
    // The report's option objects are copied by Assign too but are not registered classes.
    std::vector<const TClassInfo *> pending = {&TqvxEngineOptions::StaticClassInfo(), &TqvxPreviewOptions::StaticClassInfo(),
                                               &TqvxPrintOptions::StaticClassInfo(), &TqvxReportOptions::StaticClassInfo()};
    for (const QString &name : RegisteredClassNames())
        pending.push_back(GetClass(name));
    while (!pending.empty()) {
        const TClassInfo *info = pending.back();
        pending.pop_back();
        if (info == nullptr || !seen.insert(info).second)
            continue;
        classes.push_back(info);
        for (const TPropInfo *p : info->Properties())
            if (p->ClassKind() == TClassPropKind::Persistent && p->PropType->ClassType)
                pending.push_back(p->PropType->ClassType);
    }
    return classes;
}

// An object of the class on its own, or nullptr for abstract classes and collection items.
std::unique_ptr<TPersistent> reflCreate(const TClassInfo &info)
{
    if (!info.CanCreate())
        return nullptr;
    return info.CreateOwned();
}

// The owned sub-object a property holds, or nullptr.
TPersistent *reflSubObject(const TPersistent &o, const TPropInfo &p)
{
    if (p.ClassKind() != TClassPropKind::Persistent || !p.IsReadable())
        return nullptr;
    return GetObjectProp(o, p);
}

// Properties that Assign leaves alone by design: references to other components (they name
// objects of another tree), events, and a component's Name (names stay unique in the owner).
bool reflNotCopied(const TPropInfo &p)
{
    return p.Kind() == tkMethod || p.ClassKind() == TClassPropKind::ComponentRef
        || (p.PropType->Name == QLatin1String("TComponentName"));
}

// Gives every writable published property a value other than the one it has: ordinals the
// next valid value, floats and integers a step away, texts and lists new lines; owned
// sub-objects are filled the same way.
void reflFill(TPersistent &o)
{
    for (const TPropInfo *p : o.ClassInfo().Properties()) {
        if (reflNotCopied(*p))
            continue;
        if (TPersistent *sub = reflSubObject(o, *p)) {
            reflFill(*sub);
            continue;
        }
        try {
            if (TStrings *list = p->ClassKind() == TClassPropKind::Strings ? GetStringsObject(o, *p) : nullptr) {
                list->Add(QStringLiteral("line of ") + p->Name);
                continue;
            }
            if (!p->IsWritable())
                continue;
            const TTypeInfo &t = *p->PropType;
            switch (t.Kind) {
            case tkEnumeration: {
                const std::int64_t v = GetOrdProp(o, *p);
                SetOrdProp(o, *p, v >= t.MaxValue ? t.MinValue : v + 1);
                break;
            }
            case tkSet: {
                const std::int64_t members = (std::int64_t(1) << (t.CompType->MaxValue + 1)) - 1;
                SetOrdProp(o, *p, (GetOrdProp(o, *p) ^ 0x5) & members);
                break;
            }
            case tkInteger:
            case tkChar:
            case tkWChar: {
                const std::int64_t v = GetOrdProp(o, *p);
                SetOrdProp(o, *p, v + 2 <= t.MaxValue ? v + 2 : v - 2);
                break;
            }
            case tkInt64:
                SetOrdProp(o, *p, GetOrdProp(o, *p) + 2);
                break;
            case tkFloat:
                SetFloatProp(o, *p, GetFloatProp(o, *p) + 1.5L);
                break;
            case tkVariant:
                SetVariantProp(o, *p, Variant(42));
                break;
            case tkClass:
                SetStringsProp(o, *p, {QStringLiteral("first"), QStringLiteral("second of ") + p->Name});
                break;
            default:
                if (t.IsString())
                    SetStrProp(o, *p, GetStrProp(o, *p) + QStringLiteral("x") + p->Name);
                break;
            }
        } catch (const Exception &) {
            // A value the setter refuses leaves the property as it was; the copy is still compared.
        }
    }
}

// Every published property of the copy reads as in the source, sub-objects compared the same
// way. What the source does not store (a value derived from another, a font that follows the
// parent's) is not part of the copy, as it is not part of a template.
void reflCompare(const TPersistent &source, const TPersistent &copy, const QString &path, QStringList &differences)
{
    for (const TPropInfo *p : source.ClassInfo().Properties()) {
        if (reflNotCopied(*p) || !p->IsReadable() || !p->IsStored(source))
            continue;
        const QString where = path + QLatin1Char('.') + p->Name;
        if (p->ClassKind() == TClassPropKind::Persistent) {
            const TPersistent *a = reflSubObject(source, *p);
            const TPersistent *b = reflSubObject(copy, *p);
            if ((a == nullptr) != (b == nullptr) || (a && &a->ClassInfo() != &b->ClassInfo()))
                differences << where + QStringLiteral(": other sub-object");
            else if (a)
                reflCompare(*a, *b, where, differences);
            continue;
        }
        // A string list is an object of its own in each copy: its lines are what is copied.
        if (p->ClassKind() == TClassPropKind::Strings || p->ClassKind() == TClassPropKind::WideStrings) {
            const QStringList a = GetStringsProp(source, *p);
            const QStringList b = GetStringsProp(copy, *p);
            if (a != b)
                differences << where + QStringLiteral(": ") + a.join(QLatin1Char('|')) + QStringLiteral(" copied as ")
                                   + b.join(QLatin1Char('|'));
            continue;
        }
        const Variant a = GetPropValue(source, *p, true);
        const Variant b = GetPropValue(copy, *p, true);
        // Assign goes through template XML, which keeps 15 significant digits of a float: a
        // value derived from others (a character-printer page's column width from its snapped
        // paper) copies as its written text.
        if (p->Kind() == tkFloat
            && FloatToStrF(GetFloatProp(source, *p), ffGeneral, 15, 0) == FloatToStrF(GetFloatProp(copy, *p), ffGeneral, 15, 0))
            continue;
        if (!(a == b))
            differences << where + QStringLiteral(": ") + VarToStr(a) + QStringLiteral(" copied as ") + VarToStr(b);
    }
}

} // namespace

// Every name of every enumeration and set a class publishes reads back to its value and the
// value writes back the same name, on the type and through a property of an object.
TEST(qvxReflection, EnumerationAndSetNamesRoundTripThroughText)
{
    int checked = 0;
    for (const TClassInfo *info : reflClasses()) {
        std::unique_ptr<TPersistent> object = reflCreate(*info);
        for (const TPropInfo *p : info->Properties()) {
            const TTypeInfo &t = *p->PropType;
            if (t.Kind != tkEnumeration && t.Kind != tkSet)
                continue;
            SCOPED_TRACE((info->ClassName() + QLatin1Char('.') + p->Name).toStdString());
            const TTypeInfo &names = t.Kind == tkSet ? *t.CompType : t;
            ASSERT_EQ(names.EnumNames.size(), names.MaxValue - names.MinValue + 1);
            for (std::int64_t v = names.MinValue; v <= names.MaxValue; ++v) {
                const QString name = names.EnumName(v);
                ++checked;
                if (t.Kind == tkEnumeration) {
                    EXPECT_EQ(t.EnumValue(name), v) << qPrintable(name);
                    if (object && p->IsWritable()) {
                        SetEnumProp(*object, *p, name);
                        EXPECT_EQ(GetEnumProp(*object, *p), name);
                        EXPECT_EQ(GetOrdProp(*object, *p), v) << qPrintable(name);
                    }
                } else {
                    EXPECT_EQ(t.StringToSet(name), std::int64_t(1) << v) << qPrintable(name);
                    EXPECT_EQ(t.SetToString(std::int64_t(1) << v), name);
                    if (object && p->IsWritable()) {
                        SetSetProp(*object, *p, QLatin1Char('[') + name + QLatin1Char(']'));
                        EXPECT_EQ(GetSetProp(*object, *p), name);
                    }
                }
            }
            if (t.Kind == tkSet) {
                const QString all = names.EnumNames.join(QLatin1Char(','));
                EXPECT_EQ(t.SetToString(t.StringToSet(all)), all);
            }
        }
    }
    EXPECT_GT(checked, 100);  // the model's own enumerations are all reached
}

// Assign copies every published property: each class gets a non-default value in every
// property it publishes (sub-objects included), is assigned to a fresh object of its class,
// and the copy must read the same through the reflection.
TEST(qvxReflection, AssignCopiesEveryPublishedProperty)
{
    QStringList differences;
    QStringList notCopying;
    int assigned = 0;
    for (const TClassInfo *info : reflClasses()) {
        std::unique_ptr<TPersistent> source = reflCreate(*info);
        std::unique_ptr<TPersistent> copy = reflCreate(*info);
        if (!source)
            continue;
        reflFill(*source);
        try {
            copy->Assign(source.get());
        } catch (const EConvertError &) {
            notCopying << info->ClassName();  // the platform's "Cannot assign"
            continue;
        }
        ++assigned;
        reflCompare(*source, *copy, info->ClassName(), differences);
    }
    EXPECT_TRUE(differences.isEmpty()) << qPrintable(differences.join(QLatin1Char('\n')));
    EXPECT_GT(assigned, 20);  // the model's views, fills, frames, options and graphics objects
    // Of the report's own classes only the data-access container refuses; the platform's plain
    // components (data sets, data sources, script languages) refuse as the platform's do.
    QStringList modelRefusing;
    for (const QString &name : std::as_const(notCopying))
        if (name.startsWith(QLatin1String("Tqvx")))
            modelRefusing << name;
    EXPECT_EQ(modelRefusing.join(QLatin1Char(' ')).toStdString(), "TqvxDBComponents");
}
