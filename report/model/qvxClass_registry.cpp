/*
 * Keeps the ordered list of palette entries and fills in what a caller leaves out. RegisterObject
 * and RegisterCategory both funnel into RegisterObject1, which drops repeats, passes a class on to
 * RegisterClass and works out a page kind when none was given. Readers walk the list by position,
 * so registration order is what they see, and Unregister moves later entries down.
 */
#include "qvxClass_registry.h"

#include "ClassRegistry.h"

#include <algorithm>

namespace {

// The page kind of a class registered without one. The base classes are named rather than
// referenced so that the registry does not depend on the units that define them.
TqvxObjectCategories registryCategoryOf(const TClassInfo &ClassRef)
{
    for (const char *name : {"TqvxDataSet", "TqvxCustomDatabase"})
        if (ClassRef.InheritsFrom(QString::fromLatin1(name)))
            return {ctData};
    for (const char *name : {"TqvxDialogControl", "TqvxDialogComponent"})
        if (ClassRef.InheritsFrom(QString::fromLatin1(name)))
            return {ctDialog};
    return {ctReport};
}

} // namespace

void TqvxObjectCollection::RegisterObject1(const TClassInfo *ClassRef, const QImage &ButtonBmp,
                                           const QString &ButtonHint, const QString &CategoryName, int Flags,
                                           int ImageIndex, TqvxObjectCategories Category)
{
    // Narrowed before the comparison because items store 16 bits: 65537 becomes 1 and so matches
    // an item registered with 1.
    const auto flags = std::uint16_t(Flags);
    if (ClassRef) {
        for (const auto &item : FItems)
            if (item->ClassRef == ClassRef && item->Flags == flags)
                return;
        RegisterClass(*ClassRef);
    }
    auto item = std::make_unique<TqvxObjectItem>();
    item->ClassRef = ClassRef;
    item->ButtonBmp = ButtonBmp;
    item->ButtonImageIndex = ImageIndex;
    item->ButtonHint = ButtonHint;
    item->CategoryName = CategoryName;
    item->Flags = flags;
    item->Category = Category;
    // A category entry has no class to derive a kind from, so its empty Category stays empty.
    if (ClassRef && Category.IsEmpty())
        item->Category = registryCategoryOf(*ClassRef);
    FItems.push_back(std::move(item));
}

void TqvxObjectCollection::RegisterObject(const TClassInfo *ClassRef, const QImage &ButtonBmp,
                                          const QString &CategoryName)
{
    RegisterObject1(ClassRef, ButtonBmp, QString(), CategoryName, 0, -1);
}

void TqvxObjectCollection::RegisterCategory(const QString &CategoryName, const QImage &ButtonBmp,
                                            const QString &ButtonHint, int ImageIndex)
{
    RegisterObject1(nullptr, ButtonBmp, ButtonHint, CategoryName, 0, ImageIndex);
}

void TqvxObjectCollection::Unregister(const TClassInfo *ClassRef)
{
    // Category entries hold a nil ClassRef, so without this return a nil argument would remove all
    // of them.
    if (!ClassRef)
        return;
    // Erasing frees the items, so a pointer got from GetObjectItem must not be kept across this
    // call.
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(),
                                [ClassRef](const std::unique_ptr<TqvxObjectItem> &i) { return i->ClassRef == ClassRef; }),
                 FItems.end());
}

TqvxObjectItem *TqvxObjectCollection::GetObjectItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[size_t(Index)].get();
}

TqvxObjectCollection &ObjectRegistry()
{
    static TqvxObjectCollection registry;
    return registry;
}
