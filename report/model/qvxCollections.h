#pragma once
// The collection base of the report model. Every item gets a unique inherited name when it joins
// a collection; by that name the items of a report are matched with those of the template it
// inherits from (variables, styles, data-set entries).
#include "Components.h"

#include <QString>

class TReader;
class TWriter;

class TqvxCollectionItem : public TCollectionItem
{
public:
    explicit TqvxCollectionItem(TCollection *ACollection);

    QVX_CLASS_INFO;
    // A new item of a TqvxCollection gets its unique name here, once its class is complete.
    void AfterConstruction() override;

    // Published, but never written as an attribute (its stored test is always False).
    virtual QString InheritedName() const { return FInheritedName; }
    virtual void SetInheritedName(const QString &Value) { FInheritedName = Value; }
    virtual bool IsInheritedNameStored() const { return false; }

    // The inherited name becomes the class name followed by the smallest number from 1 that no
    // item of the collection (this one included) has as its inherited name, without regard to
    // case.
    void CreateUniqueName();

    // The item came from the template the report inherits from.
    bool IsInherited = false;

protected:
    QString FInheritedName;
};

class TqvxCollection : public TCollection
{
public:
    explicit TqvxCollection(const TClassInfo &ItemClass) : TCollection(ItemClass) {}

    QVX_CLASS_INFO;

    // Extra data of a descendant in the platform's component stream; nothing in the base.
    virtual void SerializeProperties(TWriter &Writer, TqvxCollection *Ancestor, TComponent *Owner);
    virtual void DeserializeProperties(const QString &PropName, TReader &Reader, TqvxCollection *Ancestor);
    // The first item whose inherited name is exactly Name (with case); nil when none.
    TqvxCollectionItem *FindByName(const QString &Name) const;
    // While set, new items are not named: a loader names them itself.
    bool NamingDeferred() const { return FNamingDeferred; }

protected:
    // An item that joins the collection gets a unique inherited name.
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;

    bool FNamingDeferred = false;
};
