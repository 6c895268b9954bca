#include "qvxCollections.h"

#include "TypInfo_Builder.h"

#include <vector>

// --- TqvxCollectionItem -----------------------------------------------------------------------

TqvxCollectionItem::TqvxCollectionItem(TCollection *ACollection) : TCollectionItem(ACollection) {}

const TClassInfo &TqvxCollectionItem::StaticClassInfo()
{
    using T = TqvxCollectionItem;
    static const TClassInfo Info(TClassBuilder<T, TCollectionItem>(QStringLiteral("TqvxCollectionItem"))
                                     .Prop(QStringLiteral("InheritedName"), &T::InheritedName, &T::SetInheritedName)
                                     .Stored(&T::IsInheritedNameStored)
                                     .Take());
    return Info;
}

void TqvxCollectionItem::AfterConstruction()
{
    TCollectionItem::AfterConstruction();
    // The collection was told of the item while only its base part existed, too early to name
    // it after its class.
    const auto *collection = dynamic_cast<TqvxCollection *>(Collection());
    if (collection && !collection->NamingDeferred())
        CreateUniqueName();
}

void TqvxCollectionItem::CreateUniqueName()
{
    // Only the candidates 1 .. Count + 1 can be the smallest free one, so one pass that marks
    // the numbers in use decides it: a collection of n items is named in O(n) per item.
    const TCollection *collection = Collection();
    const QString base = ClassName();
    const int count = collection ? collection->Count() : 1;
    std::vector<bool> used(size_t(count) + 2, false);
    auto mark = [&](const QString &Name) {
        if (Name.size() <= base.size() || !Name.startsWith(base, Qt::CaseInsensitive))
            return;
        const QStringView digits = QStringView(Name).mid(base.size());
        // Only the number as the candidate writes it: no sign, no leading zero.
        if (digits.front() == QLatin1Char('0') || digits.size() > 10)
            return;
        for (QChar c : digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return;
        const qint64 n = digits.toLongLong();
        if (n >= 1 && n <= count + 1)
            used[size_t(n)] = true;
    };
    if (collection) {
        for (int i = 0; i < collection->Count(); ++i)
            if (const auto *item = dynamic_cast<const TqvxCollectionItem *>(collection->Items(i)))
                mark(item->InheritedName());
    } else {
        mark(InheritedName());
    }
    int n = 1;
    while (used[size_t(n)])
        ++n;
    FInheritedName = base + QString::number(n);
}

// --- TqvxCollection ---------------------------------------------------------------------------

const TClassInfo &TqvxCollection::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxCollection, TCollection>(QStringLiteral("TqvxCollection")).Take());
    return Info;
}

void TqvxCollection::SerializeProperties(TWriter &, TqvxCollection *, TComponent *) {}

void TqvxCollection::DeserializeProperties(const QString &, TReader &, TqvxCollection *) {}

TqvxCollectionItem *TqvxCollection::FindByName(const QString &Name) const
{
    for (int i = 0; i < Count(); ++i) {
        auto *item = dynamic_cast<TqvxCollectionItem *>(Items(i));
        if (item && item->InheritedName() == Name)
            return item;
    }
    return nullptr;
}

void TqvxCollection::Notify(TCollectionItem *Item, TCollectionNotification Action)
{
    TCollection::Notify(Item, Action);
    if (Action != cnAdded)
        return;
    // While an item is still being constructed it is only a TCollectionItem and the cast gives
    // nil; such an item names itself in AfterConstruction. An existing item moved here is named
    // at once.
    auto *item = dynamic_cast<TqvxCollectionItem *>(Item);
    if (item && !FNamingDeferred)
        item->CreateUniqueName();
}
