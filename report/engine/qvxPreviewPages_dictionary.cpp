/*
 * Keeps a two-way split store: each name maps to an index into one list, whose entries hold the
 * object and its source name, so both lookups share that index.
 */
#include "qvxPreviewPages_dictionary.h"

void TqvxDictionary::Add(const QString &Name, const QString &SourceName, TqvxComponent *Obj)
{
    // The entry goes in first, since its index is the new size minus one.
    FSources.push_back({SourceName, Obj});
    FNames.insert(Name, int(FSources.size()) - 1);
}

QString TqvxDictionary::CreateUniqueName(const QString &Base) const
{
    // Halving from 10000 finds roughly how far the numbering has gone; the count then runs up
    // from there to the first free number.
    int i = 10000;
    // With Base1 to Base50 taken, halving stops at 39 and counting ends at 51.
    while (i > 1) {
        if (FNames.contains(Base + QString::number(i)))
            break;
        i /= 2;
    }
    while (FNames.contains(Base + QString::number(i)))
        ++i;
    return Base + QString::number(i);
}

QString TqvxDictionary::AddUnique(const QString &Base, const QString &SourceName, TqvxComponent *Obj)
{
    const QString name = CreateUniqueName(Base);
    Add(name, SourceName, Obj);
    return name;
}

TqvxComponent *TqvxDictionary::GetObject(const QString &Name) const
{
    const auto it = FNames.constFind(Name);
    return it == FNames.cend() ? nullptr : FSources[size_t(it.value())].Obj;
}

QString TqvxDictionary::GetSourceName(const QString &Name) const
{
    const auto it = FNames.constFind(Name);
    return it == FNames.cend() ? QString() : FSources[size_t(it.value())].SourceName;
}

void TqvxDictionary::Clear()
{
    // Both empty together, as a name left behind would index past the list.
    FNames.clear();
    FSources.clear();
}
