#pragma once
// Telling an object's class on hot paths.
#include "TypInfo.h"

#include <QtGlobal>

#include <type_traits>

// Obj as a T when its class is T or derives from it, else nil: what dynamic_cast answers, found
// through the class registry's parent chain for a fraction of the cost. The engine and the
// prepared pages ask this of every object of every row. T declares its own class information.
template <class T, class C>
T *ClassCast(C *Obj)
{
    using Class = std::remove_const_t<T>;
    static_assert(std::is_same_v<decltype(&Class::ClassInfo), const TClassInfo &(Class::*)() const>,
                  "ClassCast needs a class with its own class information");
    T *result = Obj && Obj->InheritsFrom(Class::StaticClassInfo()) ? static_cast<T *>(Obj) : nullptr;
    Q_ASSERT(result == dynamic_cast<T *>(Obj));
    return result;
}
