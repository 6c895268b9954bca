#pragma once
// The process-wide class registry: class name → description with its virtual constructor.
// Units register their classes from their start-up function and remove them at shut-down;
// the template reader and the component stream make objects from element and class names
// through it. Names compare without regard to case.
#include "TypInfo.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

// Registers a class under its own name (again: no change). A different class already
// registered under the same name raises EFilerError "A class named %s already exists".
void RegisterClass(const TClassInfo &classInfo);
void RegisterClasses(std::initializer_list<const TClassInfo *> classes);
// Registers a class under a second name as well (old names of renamed classes).
void RegisterClassAlias(const TClassInfo &classInfo, const QString &alias);
// Removes the class and every alias of it; unknown classes are ignored.
void UnRegisterClass(const TClassInfo &classInfo);
void UnRegisterClasses(std::initializer_list<const TClassInfo *> classes);

// nullptr when no class of that name is registered.
const TClassInfo *GetClass(QStringView className);
// EClassNotFound "Class %s not found" when no class of that name is registered.
const TClassInfo &FindClass(QStringView className);
// Names of all registered classes (aliases included), in registration order.
QStringList RegisteredClassNames();

// Makes an object of a registered class with its virtual constructor and hands it to the
// caller (see TClassInfo::CreateOwned: release it to AOwner's tree to keep it there).
// EClassNotFound for an unknown or abstract class.
std::unique_ptr<TPersistent> CreateObjectByClassName(QStringView className, TComponent *AOwner = nullptr);

// The classes of this unit group (TPersistent, TComponent, TCollection, TCollectionItem).
void RegisterComponentsClasses();
void UnRegisterComponentsClasses();
