#pragma once
// Small helpers the compiler's building files share.
#include "od_xml.h"

#include <utility>

namespace od_iilparser_util {

inline const TodXMLItem *ChildNamed(const TodXMLItem *Element, const QString &Name)
{
    const int Index = Element->Find(Name);
    return Index >= 0 ? Element->Items(Index) : nullptr;
}

inline bool IsNamed(const TodXMLItem *Element, QLatin1String Name)
{
    return Element->Name().compare(Name, Qt::CaseInsensitive) == 0;
}

// Restores a field when the scope ends, also on an exception.
template <typename T>
class ScopedValue
{
public:
    ScopedValue(T &Field, T Value)
        : FField(Field)
        , FSaved(std::move(Field))
    {
        FField = std::move(Value);
    }
    ~ScopedValue() { FField = std::move(FSaved); }
    ScopedValue(const ScopedValue &) = delete;
    ScopedValue &operator=(const ScopedValue &) = delete;

private:
    T &FField;
    T FSaved;
};

} // namespace od_iilparser_util
