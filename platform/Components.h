#pragma once
// The persistent object model every template object is built on: TPersistent (described,
// assignable, with extra stream properties), TComponent (name, owner and owned components,
// notifications, loading state) and TCollection/TCollectionItem.
//
// Ownership: a component made with an owner is freed by that owner; deleting a component
// first takes it out of its owner's list and tells the owner's components. Collections own
// their items. These are the only raw owning pointers of the object model.
//
// Construction is two-phase: the C++ constructor, then AfterConstruction(), in which virtual
// setters reach the most derived class. TClassInfo::CreateInstance and NewComponent run both.
#include "TObject.h"
#include "TrackedObject.h"
#include "TypInfo.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TFiler;
class TReader;
class TWriter;

// Every persistent object is a platform object and can be held by Variants and scripts.
class TPersistent : public TObject, public TTrackedObject
{
public:
    TPersistent() = default;
    TPersistent(const TPersistent &) = delete;
    TPersistent &operator=(const TPersistent &) = delete;
    virtual ~TPersistent();

    static const TClassInfo &StaticClassInfo();
    // The description of the object's actual class; every described class overrides it.
    virtual const TClassInfo &ClassInfo() const { return StaticClassInfo(); }
    const QString &ClassName() const { return ClassInfo().ClassName(); }
    bool InheritsFrom(const TClassInfo &classInfo) const { return ClassInfo().InheritsFrom(classInfo); }
    bool InheritsFrom(QStringView className) const { return ClassInfo().InheritsFrom(className); }

    // Copies the state of Source. The base asks Source->AssignTo(this); when nobody knows how,
    // EConvertError "Cannot assign a <source class> to a <this class>".
    virtual void Assign(const TPersistent *Source);
    // Second phase of construction (see the file comment).
    virtual void AfterConstruction() {}

    // The object that owns this one in the persistent tree (a sub-object's component, an item's
    // collection); nullptr for a root.
    virtual TPersistent *GetOwner() const { return nullptr; }
    // Dotted name for messages ("Memo1.Font").
    virtual QString GetNamePath() const;

    // Runs DefineProperties against a filer; the component stream and the template serializer's
    // "PropData" use it.
    void DefinePropertiesOn(TFiler &Filer) { DefineProperties(Filer); }

protected:
    virtual void AssignTo(TPersistent *Dest) const;
    // Declares extra (unpublished) properties for the component stream with
    // Filer.DefineProperty / DefineBinaryProperty. The base declares none.
    virtual void DefineProperties(TFiler &Filer);
    [[noreturn]] void AssignError(const TPersistent *Source) const;
};

// Component states, named as the platform names them.
enum TComponentStateFlag {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent
{
public:
    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;

    QVX_CLASS_INFO;

    const QString &Name() const { return FName; }
    QString GetNamePath() const override { return FName.isEmpty() ? ClassName() : FName; }
    // Valid identifier (letters, digits, "_", not starting with a digit) or empty, unique among
    // the owner's components without regard to case; EComponentError otherwise.
    virtual void SetName(const QString &NewName);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    TComponent *Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()) - FHoles; }
    TComponent *Components(int Index) const;
    int ComponentIndex() const;
    // Owned component by name, without regard to case; nullptr for none or an empty name.
    TComponent *FindComponent(QStringView AName) const;
    void InsertComponent(TComponent *AComponent);
    void RemoveComponent(TComponent *AComponent);
    // Frees every owned component (last first).
    void DestroyComponents();
    // While a bulk removal is open (the calls nest), owned components leave without the
    // owner's list closing up behind each one and without the owner passing each removal on
    // to the others: freeing many of them costs what freeing one costs. The list closes up
    // when the last bulk removal ends.
    void BeginBulkRemoval() { ++FBulkRemoval; }
    void EndBulkRemoval();
    bool InBulkRemoval() const { return FBulkRemoval > 0; }

    TComponentState ComponentState() const { return FComponentState; }
    bool IsState(TComponentStateFlag flag) const { return FComponentState.Contains(flag); }
    void IncludeState(TComponentStateFlag flag) { FComponentState.Include(flag); }
    void ExcludeState(TComponentStateFlag flag) { FComponentState.Exclude(flag); }
    // csDesigning on this component and, with SetChildren, on every owned component.
    void SetDesigning(bool Value, bool SetChildren = true);
    void SetAncestor(bool Value);
    // Marks csDestroying (also done by the destructor).
    void Destroying();

    // Asks to be told (Notification opRemove) when AComponent is destroyed, and the other way
    // round; for references between components of different owners.
    void FreeNotification(TComponent *AComponent);
    void RemoveFreeNotification(TComponent *AComponent);

    // Told when a component is inserted into or removed from this one's owner tree; the base
    // passes the call on to every owned component.
    virtual void Notification(TComponent *AComponent, TOperation Operation);
    // After a stream or template has been read into the component.
    virtual void Loaded();

    // Component-stream structure: the components written as this one's children (the base, for
    // a root, writes its owned components that have no parent component), who owns and who
    // parents the children read back.
    virtual void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root);
    virtual TComponent *GetChildOwner() { return nullptr; }
    virtual TComponent *GetChildParent() { return this; }
    virtual bool HasParent() const { return false; }
    virtual TComponent *GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent *) {}
    virtual void ReadState(TReader &Reader);
    virtual void WriteState(TWriter &Writer);

protected:
    TPersistent *GetOwner() const override { return FOwner; }
    // Raises EComponentError when AComponent (owned by this one) may not take NewName.
    virtual void ValidateRename(TComponent *AComponent, const QString &CurName, const QString &NewName);
    void ChangeName(const QString &NewName) { FName = NewName; }

private:
    void InsertOwned(TComponent *AComponent);
    void RemoveOwned(TComponent *AComponent);
    // Closes up the gaps that removals left in FComponents and numbers the entries again.
    void Pack() const;

    QString FName;
    int FTag = 0;
    TComponent *FOwner = nullptr;
    // The owned components in insertion order. Each knows its place (FOwnerIndex), so leaving
    // needs no search. While the owner goes, or during a bulk removal, a component that leaves
    // from the middle leaves a gap (nullptr) instead of moving all after it; FHoles counts the
    // gaps, and everything that reads the list by position closes them up first.
    mutable std::vector<TComponent *> FComponents;
    mutable int FHoles = 0;
    std::size_t FOwnerIndex = 0;
    int FBulkRemoval = 0;
    std::vector<TComponent *> FFreeNotifies;
    TComponentState FComponentState;
};

// Runs the second construction phase of a new object; an object whose second phase fails is
// freed (leaving its owner) and the exception passes on.
template <typename T>
T *RunAfterConstruction(T *instance)
{
    try {
        instance->AfterConstruction();
    } catch (...) {
        delete instance;
        throw;
    }
    return instance;
}

// Creates T with an owner and runs the second construction phase. The owner frees it.
template <typename T>
T *NewComponent(TComponent *AOwner)
{
    return RunAfterConstruction(new T(AOwner));
}

bool IsValidIdent(QStringView Ident);

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent
{
public:
    // Adds itself to ACollection (which then owns it) when one is given.
    explicit TCollectionItem(TCollection *ACollection);
    ~TCollectionItem() override;

    QVX_CLASS_INFO;

    TCollection *Collection() const { return FCollection; }
    void SetCollection(TCollection *Value);
    int ID() const { return FID; }
    int Index() const;
    virtual void SetIndex(int Value);
    virtual QString DisplayName() const;
    QString GetNamePath() const override;
    TPersistent *GetOwner() const override;

protected:
    // Tells the collection that this item (or, with AllItems, every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection *FCollection = nullptr;
    int FID = 0;
};

class TCollection : public TPersistent
{
public:
    explicit TCollection(const TClassInfo &ItemClass);
    ~TCollection() override;

    QVX_CLASS_INFO;

    const TClassInfo &ItemClass() const { return *FItemClass; }
    TCollectionItem *Add();
    TCollectionItem *Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return int(FItems.size()); }
    TCollectionItem *Items(int Index) const;
    TCollectionItem *FindItemID(int ID) const;
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Clears, then adds one item per source item and assigns it.
    void Assign(const TPersistent *Source) override;
    QString GetNamePath() const override;

protected:
    // Item (nullptr: all items) changed; called unless updates are suspended.
    virtual void Update(TCollectionItem *Item);
    virtual void Notify(TCollectionItem *Item, TCollectionNotification Action);
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem *Item);
    void RemoveItem(TCollectionItem *Item);
    void MoveItem(TCollectionItem *Item, int NewIndex);

    const TClassInfo *FItemClass;
    std::vector<TCollectionItem *> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
    bool FClearing = false;
};

// A collection with an owner object (what GetNamePath and the inspector walk up to).
class TOwnedCollection : public TCollection
{
public:
    TOwnedCollection(TPersistent *AOwner, const TClassInfo &ItemClass)
        : TCollection(ItemClass)
        , FOwner(AOwner)
    {
    }
    QVX_CLASS_INFO;
    TPersistent *GetOwner() const override { return FOwner; }

private:
    TPersistent *FOwner;
};
