#pragma once
// The registry of report object classes: what the designer offers on its palette, per page
// kind, and what the report model and its add-ins register at start-up. It lives with the model
// because the model itself registers objects (the character-printer objects) and reads their
// images (dialog pages); the designer only reads it.
#include "TypInfo.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The kinds of page an object may be inserted on; ctDMP stands for character-printer pages.
enum TqvxObjectCategory { ctData, ctReport, ctDialog, ctDMP };
using TqvxObjectCategories = TSet<TqvxObjectCategory>;

// One palette entry. ClassRef is nil for a category entry (a palette button opening the category
// CategoryName).
struct TqvxObjectItem
{
    const TClassInfo *ClassRef = nullptr;
    QImage ButtonBmp;            // null for none
    int ButtonImageIndex = -1;   // into GlobalResources().ObjectImages(); -1 for none
    QString ButtonHint;          // a resource key
    QString CategoryName;        // empty: the palette's top level
    std::uint16_t Flags = 0;     // sub-kind handed to the object when it is inserted
    TqvxObjectCategories Category;
};

class TqvxObjectCollection
{
public:
    // Registers ClassRef once per Flags value (a later registration of the same pair changes
    // nothing); category entries are never duplicates. The class also goes into the platform's
    // class registry. An empty Category is derived from the class: data sets and databases
    // [ctData], dialog controls and components [ctDialog], everything else [ctReport].
    void RegisterObject1(const TClassInfo *ClassRef, const QImage &ButtonBmp, const QString &ButtonHint,
                         const QString &CategoryName, int Flags, int ImageIndex,
                         TqvxObjectCategories Category = {});
    void RegisterObject(const TClassInfo *ClassRef, const QImage &ButtonBmp, const QString &CategoryName = {});
    void RegisterCategory(const QString &CategoryName, const QImage &ButtonBmp, const QString &ButtonHint,
                          int ImageIndex = -1);
    // Removes every item of the class, whatever its Flags.
    void Unregister(const TClassInfo *ClassRef);
    int Count() const { return int(FItems.size()); }
    // The item at a position, in registration order; nil outside the list.
    TqvxObjectItem *GetObjectItem(int Index) const;

private:
    std::vector<std::unique_ptr<TqvxObjectItem>> FItems;
};

// The process-wide registry of report object classes, made on first use.
TqvxObjectCollection &ObjectRegistry();
