/*
 * Keeps an ordered list of tracked references in a vector. Access by position goes through
 * CheckIndex, which throws before the vector is touched, while searches report a missing item as
 * -1.
 */
#include "List.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"

// The class information is built on the first call and shared afterwards.
const TClassInfo &TList::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TList, TPersistent>(QStringLiteral("TList")).Take());
    return Info;
}

void TList::CheckIndex(int Index, int Limit) const
{
    if (Index < 0 || Index >= Limit)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

TTrackedObject *TList::Items(int Index) const
{
    CheckIndex(Index, Count());
    return FItems[static_cast<size_t>(Index)].Get();
}

void TList::Put(int Index, TTrackedObject *Item)
{
    CheckIndex(Index, Count());
    FItems[static_cast<size_t>(Index)] = Item;
}

int TList::Add(TTrackedObject *Item)
{
    FItems.emplace_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, TTrackedObject *Item)
{
    // One more than Count is allowed, so with three entries index 3 appends.
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, TTracked<TTrackedObject>(Item));
}

void TList::Delete(int Index)
{
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
}

// Compares addresses; searching for nil also finds an entry whose object was freed.
int TList::IndexOf(const TTrackedObject *Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Get() == Item)
            return i;
    return -1;
}

int TList::Remove(const TTrackedObject *Item)
{
    const int Index = IndexOf(Item);
    if (Index >= 0)
        Delete(Index);
    return Index;
}
