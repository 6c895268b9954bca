/*
 * Implements the ownership tree of components and the item lists of collections. A component owns
 * the components in FComponents, deletes them with itself, and passes notices of insertion and
 * removal down the tree. Removal may leave null holes in that list, so code that walks it skips
 * them or calls Pack first. Links made by FreeNotification carry the news of a component's end
 * across owners. Collections own their items in the same spirit: an item detaches itself when
 * destroyed, and FUpdateCount holds back Update until a batch of changes is over.
 */
#include "Components.h"

#include "TypInfo_Builder.h"

#include <algorithm>

// ---- TPersistent ----

TPersistent::~TPersistent() = default;

const TClassInfo &TPersistent::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TPersistent, void>(QStringLiteral("TPersistent")).Take());
    return Info;
}

// Copying is tried from both sides: a class may override Assign to read known sources, and
// otherwise the source is asked through AssignTo. The base AssignTo raises the error, so an
// unsupported pair ends in EConvertError. A null source throws before it is used.
void TPersistent::Assign(const TPersistent *Source)
{
    if (Source == nullptr)
        AssignError(nullptr);
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent *Dest) const
{
    Dest->AssignError(this);
}

void TPersistent::DefineProperties(TFiler &)
{
}

void TPersistent::AssignError(const TPersistent *Source) const
{
    const QString sourceName = Source ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

QString TPersistent::GetNamePath() const
{
    return ClassName();
}

// ---- TComponent ----

TComponent::TComponent(TComponent *AOwner)
{
    // The owner sends opInsert from here, while the derived parts of this object are not yet
    // constructed, so receivers must not rely on them.
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Marks the whole owned tree as csDestroying first, so that everyone notified below can see
    // the state.
    Destroying();
    // Everyone that asked to be told about this component's end hears it now, while the
    // component can still be compared by address.
    while (!FFreeNotifies.empty()) {
        TComponent *other = FFreeNotifies.back();
        // The link is taken out on both sides before the call, so the other component cannot later
        // reach this one through it, and the loop ends even if the receiver adds or drops links of
        // its own.
        FFreeNotifies.pop_back();
        auto &back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // An owner that is deleting its components has already cleared FOwner through RemoveOwned, so
    // the removal is not announced twice.
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

const TClassInfo &TComponent::StaticClassInfo()
{
    // Name is marked as not stored because TWriter::WriteData writes it ahead of the property
    // list.
    static const TClassInfo Info(TClassBuilder<TComponent, TPersistent>(QStringLiteral("TComponent"))
                                     .Prop(QStringLiteral("Name"), TypeInfoTComponentName(), &TComponent::Name, &TComponent::SetName)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Tag"), &TComponent::Tag, &TComponent::SetTag)
                                     .Default(0)
                                     .Take());
    return Info;
}

// Accepts a letter or underscore followed by letters, digits or underscores: Edit1 and _x pass,
// 1Edit and A.B do not. Letters are meant in the Unicode sense.
bool IsValidIdent(QStringView Ident)
{
    if (Ident.isEmpty())
        return false;
    const QChar first = Ident.front();
    if (!(first.isLetter() || first == QLatin1Char('_')))
        return false;
    for (QChar c : Ident)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// The first test is case-sensitive, so edit1 can become Edit1. Both checks run before ChangeName,
// so a rejected name leaves the old one in place.
void TComponent::SetName(const QString &NewName)
{
    if (FName == NewName)
        return;
    if (!NewName.isEmpty() && !IsValidIdent(NewName))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(NewName));
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent *AComponent, const QString &CurName, const QString &NewName)
{
    // A change of letter case alone needs no search for duplicates, since names are compared
    // without regard to case.
    if (AComponent != nullptr && CurName.compare(NewName, Qt::CaseInsensitive) != 0 && AComponent->FOwner == this) {
        TComponent *existing = FindComponent(NewName);
        if (existing != nullptr && existing != AComponent)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
    }
}

TComponent *TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    // Index counts live components, so holes must be closed before it can serve as a slot number.
    Pack();
    return FComponents[std::size_t(Index)];
}

int TComponent::ComponentIndex() const
{
    if (FOwner == nullptr)
        return -1;
    // FOwnerIndex is a slot that may lie behind holes: in [A, null, C] it is 2 for C, and Pack
    // makes it 1.
    FOwner->Pack();
    return int(FOwnerIndex);
}

// An empty name finds nothing, so several unnamed components can share an owner.
TComponent *TComponent::FindComponent(QStringView AName) const
{
    if (AName.isEmpty())
        return nullptr;
    for (TComponent *c : FComponents)
        if (c != nullptr && AName.compare(c->FName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent *AComponent)
{
    // The former owner gives the component up through RemoveOwned, which sends no opRemove.
    if (AComponent->FOwner != nullptr)
        AComponent->FOwner->RemoveOwned(AComponent);
    ValidateRename(AComponent, QString(), AComponent->FName);
    InsertOwned(AComponent);
    if (IsState(csDesigning))
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

// The notice goes out while the component is still in the list, so it receives the notice as well.
void TComponent::RemoveComponent(TComponent *AComponent)
{
    Notification(AComponent, opRemove);
    RemoveOwned(AComponent);
}

void TComponent::InsertOwned(TComponent *AComponent)
{
    AComponent->FOwnerIndex = FComponents.size();
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

// Detaches without any notice, in one of three ways: the last slot is popped, a slot in the middle
// becomes a hole during bulk removal or destruction, and otherwise the list closes up at once.
void TComponent::RemoveOwned(TComponent *AComponent)
{
    std::size_t at = AComponent->FOwnerIndex;
    // The remembered slot spares a search. If it does not match, the list is searched, and a
    // component that is not found just loses its owner.
    if (AComponent->FOwner != this || at >= FComponents.size() || FComponents[at] != AComponent) {
        auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
        if (it == FComponents.end()) {
            AComponent->FOwner = nullptr;
            return;
        }
        at = std::size_t(it - FComponents.begin());
    }
    AComponent->FOwner = nullptr;
    if (at + 1 == FComponents.size()) {
        FComponents.pop_back();
        // Holes at the end go along with the last component: removing C from [A, null, C] leaves
        // [A], with FHoles lowered to match.
        while (!FComponents.empty() && FComponents.back() == nullptr) {
            FComponents.pop_back();
            --FHoles;
        }
    } else if (FBulkRemoval > 0 || IsState(csDestroying)) {
        // A hole keeps the slots of the others valid, which avoids shifting and renumbering the
        // list for each of many removals.
        FComponents[at] = nullptr;
        ++FHoles;
    } else {
        FComponents.erase(FComponents.begin() + std::ptrdiff_t(at));
        for (std::size_t i = at; i < FComponents.size(); ++i)
            if (FComponents[i] != nullptr)
                FComponents[i]->FOwnerIndex = i;
    }
}

// Closes the holes in place and keeps the order. The write position never passes the read
// position, so nothing unread is overwritten. Each moved component gets its new slot, which
// RemoveOwned and ComponentIndex rely on.
void TComponent::Pack() const
{
    if (FHoles == 0)
        return;
    std::size_t to = 0;
    for (TComponent *c : FComponents)
        if (c != nullptr) {
            c->FOwnerIndex = to;
            FComponents[to++] = c;
        }
    FComponents.resize(to);
    FHoles = 0;
}

// Bulk removals may nest: the holes are closed when the outermost one ends, and a surplus call
// does nothing.
void TComponent::EndBulkRemoval()
{
    if (FBulkRemoval > 0 && --FBulkRemoval == 0)
        Pack();
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // The list is read anew in each round, because deleting one component may remove others.
        TComponent *instance = FComponents.back();
        if (instance == nullptr) {
            FComponents.pop_back();
            --FHoles;
            continue;
        }
        // A component others watch goes the long way so that they hear of it; the rest leave
        // quietly (telling every sibling of every removal would be quadratic).
        if (instance->IsState(csFreeNotification))
            RemoveComponent(instance);
        else
            RemoveOwned(instance);
        delete instance;
    }
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value)
        IncludeState(csDesigning);
    else
        ExcludeState(csDesigning);
    if (SetChildren)
        for (TComponent *c : FComponents)
            if (c != nullptr)
                c->SetDesigning(Value, true);
}

void TComponent::SetAncestor(bool Value)
{
    if (Value)
        IncludeState(csAncestor);
    else
        ExcludeState(csAncestor);
    for (TComponent *c : FComponents)
        if (c != nullptr)
            c->SetAncestor(Value);
}

void TComponent::Destroying()
{
    // Stops repeated walks: a child's own destructor calls this again and finds its subtree
    // already marked.
    if (IsState(csDestroying))
        return;
    IncludeState(csDestroying);
    for (TComponent *c : FComponents)
        if (c != nullptr)
            c->Destroying();
}

// Links the two components in both directions, so whichever is destroyed first tells the other.
// The flag makes DestroyComponents announce their removal instead of dropping them quietly.
void TComponent::FreeNotification(TComponent *AComponent)
{
    if (AComponent == nullptr || AComponent == this)
        return;
    if (FOwner != nullptr && AComponent->FOwner == FOwner)
        return; // siblings hear of each other through their owner already
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        AComponent->FFreeNotifies.push_back(this);
    }
    IncludeState(csFreeNotification);
    AComponent->IncludeState(csFreeNotification);
}

// Drops the link on both sides, but csFreeNotification stays set on both, so DestroyComponents
// still takes the announcing way for them.
void TComponent::RemoveFreeNotification(TComponent *AComponent)
{
    auto drop = [](std::vector<TComponent *> &list, TComponent *c) { list.erase(std::remove(list.begin(), list.end(), c), list.end()); };
    drop(FFreeNotifies, AComponent);
    drop(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent != nullptr)
        RemoveFreeNotification(AComponent);
    // A receiver may delete components while handling the call: walk by index from the end.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        // The list may have become shorter since the loop began, so the index is checked again
        // before each use.
        if (i >= FComponents.size() || FComponents[i] == nullptr)
            continue;
        FComponents[i]->Notification(AComponent, Operation);
    }
}

void TComponent::Loaded()
{
    ExcludeState(csLoading);
}

// Only the root lists children here, and only those without a parent. For any other component the
// call yields nothing, so the writer does not meet the same component twice by this route.
void TComponent::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root)
{
    if (Root != this)
        return;
    Pack();
    for (std::size_t i = 0; i < FComponents.size(); ++i)
        if (FComponents[i] != nullptr && !FComponents[i]->HasParent())
            Proc(FComponents[i]);
}

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection *ACollection)
{
    SetCollection(ACollection);
}

// Leaving the collection is part of destruction, so deleting an item is enough to remove it. The
// loop in Clear ends because of this.
TCollectionItem::~TCollectionItem()
{
    if (FCollection != nullptr)
        FCollection->RemoveItem(this);
}

const TClassInfo &TCollectionItem::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCollectionItem, TPersistent>(QStringLiteral("TCollectionItem")).Take());
    return Info;
}

// FCollection is not set here: RemoveItem and InsertItem change it together with the list, so the
// two stay in step.
void TCollectionItem::SetCollection(TCollection *Value)
{
    if (FCollection == Value)
        return;
    if (FCollection != nullptr)
        FCollection->RemoveItem(this);
    if (Value != nullptr)
        Value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (FCollection == nullptr)
        return -1;
    const auto &items = FCollection->FItems;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : int(it - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    if (FCollection != nullptr && Value != Index())
        FCollection->MoveItem(this, Value);
}

QString TCollectionItem::DisplayName() const
{
    return ClassName();
}

QString TCollectionItem::GetNamePath() const
{
    if (FCollection == nullptr)
        return ClassName();
    // The third item of an unowned TCollection gives TCollection[2].
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

TPersistent *TCollectionItem::GetOwner() const
{
    return FCollection;
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection != nullptr && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

// ---- TCollection ----

TCollection::TCollection(const TClassInfo &ItemClass)
    : FItemClass(&ItemClass)
{
}

TCollection::~TCollection()
{
    // Starting at 1, the count goes to 2 and back to 1 inside Clear, so Update is not called
    // during destruction.
    FUpdateCount = 1;
    Clear();
}

const TClassInfo &TCollection::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCollection, TPersistent>(QStringLiteral("TCollection")).Take());
    return Info;
}

const TClassInfo &TOwnedCollection::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TOwnedCollection, TCollection>(QStringLiteral("TOwnedCollection")).Take());
    return Info;
}

TCollectionItem *TCollection::Add()
{
    return FItemClass->CreateItem(this);
}

// The item is appended first and then moved, so the cnAdded notice finds it at the end. An index
// out of range is clamped by MoveItem.
TCollectionItem *TCollection::Insert(int Index)
{
    TCollectionItem *item = Add();
    item->SetIndex(Index);
    return item;
}

// A bad index raises EListError before anything changes. The item is announced with cnDeleting
// here and with cnExtracting when its destructor calls RemoveItem.
void TCollection::Delete(int Index)
{
    TCollectionItem *item = Items(Index);
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    // Suppresses cnExtracting in RemoveItem, so each item is announced just once, as cnDeleting.
    FClearing = true;
    while (!FItems.empty()) {
        TCollectionItem *item = FItems.back();
        Notify(item, cnDeleting);
        delete item; // takes itself out of FItems
    }
    FClearing = false;
    EndUpdate();
}

TCollectionItem *TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= int(FItems.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[std::size_t(Index)];
}

// The ID stays with an item when it moves within the collection, unlike its index.
TCollectionItem *TCollection::FindItemID(int ID) const
{
    for (TCollectionItem *item : FItems)
        if (item->FID == ID)
            return item;
    return nullptr;
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

void TCollection::Assign(const TPersistent *Source)
{
    if (Source != nullptr && Source->InheritsFrom(TCollection::StaticClassInfo())) {
        const auto *source = static_cast<const TCollection *>(Source);
        // Assigning a collection to itself must stop here, as Clear would delete the items about
        // to be copied.
        if (source == this)
            return;
        BeginUpdate();
        try {
            Clear();
            for (TCollectionItem *item : source->FItems)
                Add()->Assign(item);
        } catch (...) {
            // Keeps the update count balanced. Items copied before the exception stay in the
            // collection.
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

QString TCollection::GetNamePath() const
{
    const TPersistent *owner = GetOwner();
    return owner ? owner->GetNamePath() + QStringLiteral(".") + ClassName() : ClassName();
}

void TCollection::Update(TCollectionItem *)
{
}

void TCollection::Notify(TCollectionItem *, TCollectionNotification)
{
}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem *Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    // Collection and ID are set before the notice, so a handler sees a fully attached item. The
    // counter only moves forward, so the ID of a deleted item is not handed out again.
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *Item)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end())
        return;
    if (!FClearing)
        Notify(Item, cnExtracting);
    FItems.erase(it);
    Item->FCollection = nullptr;
    Changed();
}

void TCollection::MoveItem(TCollectionItem *Item, int NewIndex)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    // The upper limit is taken after the erase: moving A to 2 in [A, B, C] inserts it at the end
    // of [B, C]. An index of 9 lands there too, and -1 becomes 0.
    NewIndex = std::clamp(NewIndex, 0, int(FItems.size()));
    FItems.insert(FItems.begin() + NewIndex, Item);
    Changed();
}
