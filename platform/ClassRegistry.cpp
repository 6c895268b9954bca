/*
 * Keeps class descriptions in one table behind a mutex, stored twice: a vector holds the
 * registration order and a hash maps upper-cased names to classes for lookup. Registration writes
 * both through one helper and removal deletes from both, so the two hold the same names. Objects
 * are made by looking up a description and calling its constructor after the lock has been
 * released.
 */
#include "ClassRegistry.h"

#include "Components.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace {

// One entry per registered name (an alias is an entry of its own), in registration order.
struct ClassRegistryEntry
{
    // The spelling as registered; only the hash key is upper-cased.
    QString Name;
    // The address is the identity of a class here, and it is not owned: the description must
    // outlive its registration.
    const TClassInfo *Class;
};

struct ClassRegistryTable
{
    QMutex Lock;
    std::vector<ClassRegistryEntry> Entries;
    QHash<QString, const TClassInfo *> ByUpperName;
};

// The table is built on the first call, so registration works even while other static objects are
// still being initialised.
ClassRegistryTable &classRegistry()
{
    static ClassRegistryTable table;
    return table;
}

// The caller must hold t.Lock. The name is checked before anything is written, so a clash throws
// with the table unchanged.
void classRegistryAdd(ClassRegistryTable &t, const QString &name, const TClassInfo &classInfo)
{
    const QString key = name.toUpper();
    const auto it = t.ByUpperName.constFind(key);
    if (it != t.ByUpperName.constEnd()) {
        if (it.value() == &classInfo)
            return;
        throw EFilerError(QStringLiteral("A class named %1 already exists").arg(name));
    }
    t.ByUpperName.insert(key, &classInfo);
    t.Entries.push_back({name, &classInfo});
}

} // namespace

void RegisterClass(const TClassInfo &classInfo)
{
    ClassRegistryTable &t = classRegistry();
    QMutexLocker locker(&t.Lock);
    classRegistryAdd(t, classInfo.ClassName(), classInfo);
}

// Each class takes the lock on its own; if one throws, those before it in the list stay
// registered.
void RegisterClasses(std::initializer_list<const TClassInfo *> classes)
{
    for (const TClassInfo *c : classes)
        RegisterClass(*c);
}

void RegisterClassAlias(const TClassInfo &classInfo, const QString &alias)
{
    ClassRegistryTable &t = classRegistry();
    QMutexLocker locker(&t.Lock);
    classRegistryAdd(t, alias, classInfo);
}

void UnRegisterClass(const TClassInfo &classInfo)
{
    ClassRegistryTable &t = classRegistry();
    QMutexLocker locker(&t.Lock);
    // The vector is scanned because the hash can only be searched by name, and a class may have
    // several. erase returns the next entry, so only the other branch advances.
    for (auto it = t.Entries.begin(); it != t.Entries.end();) {
        if (it->Class == &classInfo) {
            t.ByUpperName.remove(it->Name.toUpper());
            it = t.Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void UnRegisterClasses(std::initializer_list<const TClassInfo *> classes)
{
    for (const TClassInfo *c : classes)
        UnRegisterClass(*c);
}

const TClassInfo *GetClass(QStringView className)
{
    ClassRegistryTable &t = classRegistry();
    QMutexLocker locker(&t.Lock);
    return t.ByUpperName.value(className.toString().toUpper(), nullptr);
}

const TClassInfo &FindClass(QStringView className)
{
    const TClassInfo *c = GetClass(className);
    if (c == nullptr)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(className));
    return *c;
}

QStringList RegisteredClassNames()
{
    ClassRegistryTable &t = classRegistry();
    QMutexLocker locker(&t.Lock);
    QStringList names;
    names.reserve(qsizetype(t.Entries.size()));
    for (const auto &e : t.Entries)
        names.append(e.Name);
    return names;
}

std::unique_ptr<TPersistent> CreateObjectByClassName(QStringView className, TComponent *AOwner)
{
    return FindClass(className).CreateOwned(AOwner);
}

void RegisterComponentsClasses()
{
    RegisterClasses({&TPersistent::StaticClassInfo(), &TComponent::StaticClassInfo(), &TCollection::StaticClassInfo(),
                     &TCollectionItem::StaticClassInfo()});
}

void UnRegisterComponentsClasses()
{
    UnRegisterClasses({&TPersistent::StaticClassInfo(), &TComponent::StaticClassInfo(), &TCollection::StaticClassInfo(),
                       &TCollectionItem::StaticClassInfo()});
}
