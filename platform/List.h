#pragma once
// The platform's TList: an ordered list of object references. The references are tracked, so
// an entry whose object was freed reads nil instead of pointing at freed memory; the list owns
// nothing. Index errors raise EListError "List index out of bounds (N)".
#include "Components.h"
#include "TrackedObject.h"

#include <vector>

class TList : public TPersistent
{
public:
    TList() = default;

    QVX_CLASS_INFO;

    int Count() const { return static_cast<int>(FItems.size()); }
    TTrackedObject *Items(int Index) const;
    void Put(int Index, TTrackedObject *Item);
    int Add(TTrackedObject *Item);
    void Insert(int Index, TTrackedObject *Item);
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    // The first position holding Item, -1 when none.
    int IndexOf(const TTrackedObject *Item) const;
    // Deletes the first entry of Item; its former position, -1 when none.
    int Remove(const TTrackedObject *Item);

private:
    void CheckIndex(int Index, int Limit) const;

    std::vector<TTracked<TTrackedObject>> FItems;
};
