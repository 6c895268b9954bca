/*
 * Keeps a data set's field definitions, which TFieldDefs owns through unique pointers. A
 * definition points back at its collection, so that SetName can look for duplicates and a new
 * name, type or size can clear the FUpdated flag through Changed(). Names are found by a linear
 * search without regard to case.
 */
#include "DB.h"

TFieldDef::TFieldDef(TFieldDefs *collection, const QString &name, TFieldType dataType, int size, bool required)
    : FCollection(collection), FName(name), FDataType(dataType), FSize(FieldTypeHasNoSize(dataType) ? 0 : size),
      FRequired(required)
{
}

void TFieldDef::SetName(const QString &value)
{
    if (FCollection) {
        const int other = FCollection->IndexOf(value);
        // A match on this same definition passes, so "id" can become "ID". An empty name skips the
        // check, as several definitions may still be unnamed.
        if (!value.isEmpty() && other >= 0 && FCollection->Items(other) != this)
            DatabaseError(QStringLiteral("Duplicate name '%1' in TFieldDefs").arg(value));
        FCollection->Changed();
    }
    FName = value;
}

void TFieldDef::SetDataType(TFieldType value)
{
    FDataType = value;
    // The old size is lost here: going back to a type with a size leaves 0 until SetSize is
    // called.
    if (FieldTypeHasNoSize(value))
        FSize = 0;
    if (FCollection)
        FCollection->Changed();
}

void TFieldDef::SetSize(int value)
{
    FSize = FieldTypeHasNoSize(FDataType) ? 0 : value;
    if (FCollection)
        FCollection->Changed();
}

int TFieldDef::FieldNo() const
{
    if (!FCollection)
        return 0;
    for (int i = 0; i < FCollection->Count(); ++i)
        if (FCollection->Items(i) == this)
            return i + 1;
    return 0;
}

TFieldDefs::TFieldDefs(TDataSet *dataSet) : FDataSet(dataSet)
{
}

TFieldDefs::~TFieldDefs() = default;

TFieldDef *TFieldDefs::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[index].get();
}

void TFieldDefs::Add(const QString &name, TFieldType dataType, int size, bool required)
{
    if (name.isEmpty())
        DatabaseError(QStringLiteral("Field name missing"), FDataSet);
    if (IndexOf(name) >= 0)
        DatabaseError(QStringLiteral("Duplicate name '%1' in TFieldDefs").arg(name));
    if (dataType < 0 || dataType >= FieldTypeCount)
        DatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(name), FDataSet);
    FItems.push_back(std::make_unique<TFieldDef>(this, name, dataType, size, required));
    Changed();
}

TFieldDef *TFieldDefs::AddFieldDef()
{
    // Add would refuse the empty name, so the item is made directly. The returned pointer survives
    // growth of the vector, because the items live on the heap, but not Clear or Delete of the
    // item.
    FItems.push_back(std::make_unique<TFieldDef>(this, QString(), ftUnknown, 0, false));
    Changed();
    return FItems.back().get();
}

TFieldDef *TFieldDefs::Find(const QString &name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(name), FDataSet);
    return FItems[index].get();
}

int TFieldDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TFieldDefs::Clear()
{
    FItems.clear();
    Changed();
}

void TFieldDefs::Delete(int index)
{
    // Throws EListError before erase could be given an invalid iterator.
    Items(index);    // range check
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TFieldDefs::Update()
{
    FUpdated = true;
}
