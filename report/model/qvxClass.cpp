#include "qvxClass.h"
#include "qvxClassCast.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_views.h"
#include "qvxSerializerLock.h"
#include "qvxVariables.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "qvxClass_report.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QHash>
#include <QSet>

#include <cmath>
#include <mutex>

namespace {

QString classNameKey(const QString &Name)
{
    return Name.toCaseFolded();
}

// The naming base of a class: "Memo" for TqvxMemoView, "ReportPage" for TqvxReportPage. Every
// object made needs it and a built prepared page makes hundreds, so each class works it out
// once and its objects share the one text.
const QString &componentBaseName(const TClassInfo &Class)
{
    thread_local QHash<const TClassInfo *, QString> known;
    const auto it = known.constFind(&Class);
    if (it != known.cend())
        return it.value();
    QString name = Class.ClassName();
    const int prefix = int(name.indexOf(QLatin1String("Tqvx")));
    if (prefix >= 0)
        name.remove(prefix, 4);
    const int view = int(name.indexOf(QLatin1String("View")));
    if (view >= 0)
        name.remove(view, 4);
    return known.insert(&Class, name).value();
}

} // namespace

std::recursive_mutex &ComponentSerializerLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Names of the objects of one visual tree, kept by its root. Several objects may share a name
// (outside a report nothing forbids it), so each key holds a small list.
class TqvxComponent::TNameIndex
{
public:
    QHash<QString, QList<TqvxComponent *>> ByName;

    void Add(TqvxComponent *c)
    {
        if (!c->Name().isEmpty())
            Add(c, classNameKey(c->Name()));
    }
    void Add(TqvxComponent *c, const QString &Key) { ByName[Key].append(c); }
    void Remove(TqvxComponent *c, const QString &Name)
    {
        if (Name.isEmpty())
            return;
        const QString key = classNameKey(Name);
        ForgetFreeNumbers(key);
        const auto it = ByName.find(key);
        if (it == ByName.end())
            return;
        it->removeOne(c);
        if (it->isEmpty())
            ByName.erase(it);
    }

    // Naming many objects of one kind would try every lower number for each of them: a scope
    // remembers, by base, the number its search may start from, every lower one having been
    // found taken by another object there. Names only ever added keep that true; a name that
    // leaves (renamed, freed, moved out of the report) may free a number, so it drops what was
    // remembered for every base it could have been made from ("Label12": "Label1", "Label").
    // Only reports remember: an object moved inside its report keeps every name in every
    // report it is in, so the move frees nothing.
    bool KeepFreeNumbers = false;
    int FirstFreeNumber(const TqvxComponent *Scope, const QString &BaseKey) const
    {
        const auto it = FreeNumbers.constFind(BaseKey);
        return it == FreeNumbers.constEnd() ? 1 : it->value(Scope, 1);
    }
    void SetFirstFreeNumber(const TqvxComponent *Scope, const QString &BaseKey, int Number)
    {
        if (Number > 1)
            FreeNumbers[BaseKey].insert(Scope, Number);
    }

private:
    void ForgetFreeNumbers(const QString &Key)
    {
        if (FreeNumbers.isEmpty() || KeepFreeNumbers)
            return;
        qsizetype digits = Key.size();
        while (digits > 0 && Key.at(digits - 1) >= u'0' && Key.at(digits - 1) <= u'9')
            --digits;
        // A made number has no leading zero.
        for (qsizetype at = digits; at < Key.size(); ++at)
            if (Key.at(at) != u'0')
                FreeNumbers.remove(Key.left(at));
    }

    QHash<QString, QHash<const TqvxComponent *, int>> FreeNumbers;
};

#define QVX_SCRIPT_HANDLER_TYPE(Name)                                                              \
    const TTypeInfo &TypeInfo##Name()                                                              \
    {                                                                                              \
        static const TTypeInfo info = TTypeInfo::String(QStringLiteral(#Name));                    \
        return info;                                                                               \
    }

QVX_SCRIPT_HANDLER_TYPE(TqvxNotifyEvent)
QVX_SCRIPT_HANDLER_TYPE(TqvxPreviewClickEvent)
QVX_SCRIPT_HANDLER_TYPE(TqvxMouseEvent)
QVX_SCRIPT_HANDLER_TYPE(TqvxMouseMoveEvent)
QVX_SCRIPT_HANDLER_TYPE(TqvxMouseEnterViewEvent)
QVX_SCRIPT_HANDLER_TYPE(TqvxMouseLeaveViewEvent)

#undef QVX_SCRIPT_HANDLER_TYPE

// ---------------------------------------------------------------------------------------------
// Construction and the two trees

namespace {

// The report as a TqvxComponent (the nearest one up the parent chain, the object itself included).
TqvxComponent *classReportComponent(const TqvxComponent *c)
{
    for (TqvxComponent *p = const_cast<TqvxComponent *>(c); p; p = p->Parent())
        if (p->AsReport())
            return p;
    return nullptr;
}

TComponent *classPlatformOwner(TComponent *AOwner)
{
    if (auto *owner = ClassCast<TqvxComponent>(AOwner))
        return classReportComponent(owner);
    return AOwner;
}

} // namespace

TqvxComponent::TqvxComponent(TComponent *AOwner)
    : TComponent(classPlatformOwner(AOwner)), FInitialParent(ClassCast<TqvxComponent>(AOwner))
{
    FFont = std::make_unique<TFont>();
    FFont->SetPixelsPerInch(96);
    FFont->SetName(QStringLiteral("Arial"));
    FFont->SetSize(10);
    FFont->SetColor(0);
    FFont->SetCharset(1);
    FFont->OnChange = [this](TPersistent *) { FontChanged(); };
}

void TqvxComponent::AfterConstruction()
{
    TComponent::AfterConstruction();
    // The class is known only now.
    FBaseName = componentBaseName(ClassInfo());
    if (FInitialParent)
        SetParent(FInitialParent);
    FInitialParent = nullptr;
}

TqvxComponent *TqvxComponent::DesignCreate(const TClassInfo &AClass, TComponent *AOwner, std::uint16_t Flags)
{
    if (AOwner == nullptr)
        throw EInvalidOperation(QStringLiteral("A designed %1 needs an owner").arg(AClass.ClassName()));
    // Held here until DesignCreated has run: an object it rejects is freed, not left behind
    // in the owner's lists.
    std::unique_ptr<TPersistent> made = AClass.CreateOwned(AOwner);
    auto *c = dynamic_cast<TqvxComponent *>(made.get());
    if (!c)
        throw EClassNotFound(QStringLiteral("Class %1 is not a report object").arg(AClass.ClassName()));
    c->FIsDesigning = true;
    c->DesignCreated(Flags);
    made.release(); // the owner's tree frees it from now on
    return c;
}

TqvxComponent::~TqvxComponent()
{
    // References to this object read nil from here on: the children freed below, and the
    // siblings the owner frees after, never reach a half-destroyed object through one.
    EndLife();
    Destroying();
    FDestroying = true;
    if (FFont)
        FFont->OnChange = nullptr;
    DetachFromParent();
    while (!FObjects.isEmpty())
        delete FObjects.last();
}

TqvxComponent *TqvxComponent::TreeRoot() const
{
    const TqvxComponent *c = this;
    while (c->FParent)
        c = c->FParent;
    return const_cast<TqvxComponent *>(c);
}

TqvxComponent::TNameIndex *TqvxComponent::NameIndex() const
{
    TqvxComponent *root = TreeRoot();
    if (!root->FNameIndex) {
        root->FNameIndex = std::make_unique<TNameIndex>();
        root->IndexSubtree(*root->FNameIndex, true);
    }
    return root->FNameIndex.get();
}

void TqvxComponent::IndexSubtree(TNameIndex &Index, bool Add)
{
    if (Add)
        Index.Add(this);
    else
        Index.Remove(this, Name());
    for (TqvxComponent *child : FObjects)
        child->IndexSubtree(Index, Add);
}

void TqvxComponent::DetachFromParent()
{
    if (!FParent)
        return;
    TqvxComponent *root = TreeRoot();
    if (root->FNameIndex)
        IndexSubtree(*root->FNameIndex, false);
    // Searched from the end: a parent frees its children last first.
    const qsizetype at = FParent->FObjects.lastIndexOf(this);
    if (at >= 0)
        FParent->FObjects.removeAt(at);
    FParent = nullptr;
}

void TqvxComponent::SetParent(TqvxComponent *Value)
{
    // A parent of itself or of an ancestor would make the tree a cycle.
    for (TqvxComponent *p = Value; p; p = p->FParent)
        if (p == this)
            return;
    TqvxComponent *report = FParent ? classReportComponent(FParent) : nullptr;
    TNameIndex *kept = report && Value && classReportComponent(Value) == report ? TreeRoot()->FNameIndex.get() : nullptr;
    if (kept)
        kept->KeepFreeNumbers = true;
    DetachFromParent();
    if (kept)
        kept->KeepFreeNumbers = false;
    if (Value) {
        FNameIndex.reset();
        Value->FObjects.append(this);
        FParent = Value;
        TqvxComponent *root = TreeRoot();
        if (root->FNameIndex)
            IndexSubtree(*root->FNameIndex, true);
    }
    if (FParentFont)
        SetParentFont(true);
}

TqvxComponentList TqvxComponent::AllObjects() const
{
    TqvxComponentList result;
    std::function<void(const TqvxComponent *)> walk = [&](const TqvxComponent *c) {
        for (TqvxComponent *child : c->FObjects) {
            result.append(child);
            walk(child);
        }
    };
    walk(this);
    return result;
}

TqvxPage *TqvxComponent::Page() const
{
    for (TqvxComponent *c = const_cast<TqvxComponent *>(this); c; c = c->FParent)
        if (TqvxPage *page = c->AsPage())
            return page;
    return nullptr;
}

TqvxReport *TqvxComponent::Report() const
{
    for (TqvxComponent *c = const_cast<TqvxComponent *>(this); c; c = c->FParent)
        if (TqvxReport *report = c->AsReport())
            return report;
    return nullptr;
}


// ---------------------------------------------------------------------------------------------
// Geometry, font, visibility

void TqvxComponent::SetLeft(Extended Value)
{
    if (!(FIsDesigning && FRestrictions.Contains(rfDontMove)))
        FLeft = Value;
}

void TqvxComponent::SetTop(Extended Value)
{
    if (!(FIsDesigning && FRestrictions.Contains(rfDontMove)))
        FTop = Value;
}

void TqvxComponent::SetWidth(Extended Value)
{
    if (!(FIsDesigning && FRestrictions.Contains(rfDontSize)))
        FWidth = Value;
}

void TqvxComponent::SetHeight(Extended Value)
{
    if (!(FIsDesigning && FRestrictions.Contains(rfDontSize)))
        FHeight = Value;
}

void TqvxComponent::SetBounds(Extended ALeft, Extended ATop, Extended AWidth, Extended AHeight)
{
    SetLeft(ALeft);
    SetTop(ATop);
    SetWidth(AWidth);
    SetHeight(AHeight);
}

Extended TqvxComponent::AbsLeft() const
{
    if (FParent && !FParent->IsDialogPage())
        return FLeft + FParent->AbsLeft();
    return FLeft;
}

Extended TqvxComponent::AbsTop() const
{
    if (FParent && !FParent->IsDialogPage())
        return FTop + FParent->AbsTop();
    return FTop;
}

void TqvxComponent::SetFont(TFont *Value)
{
    if (Value)
        FFont->Assign(Value);
    FParentFont = false;
}

void TqvxComponent::FontChanged()
{
    FParentFont = false;
    for (TqvxComponent *child : FObjects)
        if (child->FParentFont)
            child->SetParentFont(true);
}

void TqvxComponent::SetParentFont(bool Value)
{
    // Copying the parent's font runs the change handler, which clears the flag; it is set after.
    if (Value && FParent)
        FFont->Assign(FParent->FFont.get());
    FParentFont = Value;
}

void TqvxComponent::SetVisible(bool Value)
{
    FVisible = Value;
}

// ---------------------------------------------------------------------------------------------
// Names

TqvxComponent *TqvxComponent::FindObject(const QString &AName) const
{
    if (AName.isEmpty())
        return nullptr;
    return FindObjectByKey(classNameKey(AName));
}

void TqvxComponent::ReserveNames(qsizetype Count)
{
    TNameIndex *index = NameIndex();
    index->ByName.reserve(index->ByName.size() + Count);
}

TqvxComponent *TqvxComponent::FindObjectByKey(const QString &Key) const
{
    const TNameIndex *index = NameIndex();
    const auto it = index->ByName.constFind(Key);
    if (it == index->ByName.constEnd())
        return nullptr;
    TqvxComponentList inside;
    for (TqvxComponent *candidate : *it) {
        for (TqvxComponent *p = candidate->FParent; p; p = p->FParent) {
            if (p == this) {
                inside.append(candidate);
                break;
            }
        }
    }
    if (inside.size() <= 1)
        return inside.isEmpty() ? nullptr : inside.first();
    // Shared names: the first in tree order wins.
    for (TqvxComponent *c : AllObjects())
        if (inside.contains(c))
            return c;
    return nullptr;
}

void TqvxComponent::SetName(const QString &Value)
{
    if (Value.compare(Name(), Qt::CaseInsensitive) == 0)
        return;
    // Folded once for the search and the index.
    const QString key = Value.isEmpty() ? QString() : classNameKey(Value);
    if (TqvxComponent *report = classReportComponent(this)) {
        if (!Value.isEmpty()) {
            TqvxComponent *existing = report->FindObjectByKey(key);
            if (existing && existing != this)
                throw EDuplicateName(qvxResourceText(QStringLiteral("prDupl")));
        }
        // An inherited object is found in its parent template by its name: without one, a
        // child template would lose it on the next load.
        if (IsAncestor())
            throw Exception(qvxResourceText(QStringLiteral("clCantRen")).replace(QLatin1String("%s"), Name()));
    }
    const QString oldName = Name();
    TComponent::SetName(Value);
    TqvxComponent *root = TreeRoot();
    if (root->FNameIndex) {
        root->FNameIndex->Remove(this, oldName);
        if (!Name().isEmpty())
            root->FNameIndex->Add(this, Name() == Value ? key : classNameKey(Name()));
    }
}

void TqvxComponent::ValidateRename(TComponent *AComponent, const QString &CurName, const QString &NewName)
{
    // A template object of this report's tree was checked against the whole report already
    // (SetName); the owner's own linear search is only needed for anything else.
    auto *c = dynamic_cast<TqvxComponent *>(AComponent);
    if (c && AsReport() && c->TreeRoot() == TreeRoot())
        return;
    TComponent::ValidateRename(AComponent, CurName, NewName);
}

void TqvxComponent::Notification(TComponent *AComponent, TOperation Operation)
{
    // Insertions concern nobody here, and while the owner itself goes, neither do removals:
    // passing those on to every owned object would make loading and freeing quadratic. No
    // reference between template objects depends on hearing of a removal: each is a TTracked,
    // which reads nil once its target has gone.
    if (Operation == opInsert || IsState(csDestroying))
        return;
    if (InBulkRemoval()) {
        RemoveFreeNotification(AComponent);
        return;
    }
    TComponent::Notification(AComponent, Operation);
}

TqvxDataSet *TqvxComponent::FindDataSet(TqvxDataSet *DataSet, const QString &DSName) const
{
    TqvxReport *report = Report();
    if (!report)
        return FindGlobalDataSet(DataSet, DSName, nullptr);
    return qvxReportFindDataSet(report, DataSet, DSName);
}

void TqvxComponent::CreateUniqueName()
{
    TqvxComponent *scope = classReportComponent(this);
    if (!scope)
        scope = FParent;
    auto taken = [&](const QString &candidate) {
        if (!scope)
            return false;
        TqvxComponent *found = scope->FindObject(candidate);
        return found != nullptr && found != this;
    };
    const QString baseKey = classNameKey(FBaseName);
    // An object that has a name may hold one of the lower numbers itself: it searches from 1.
    int n = scope && Name().isEmpty() ? scope->NameIndex()->FirstFreeNumber(scope, baseKey) : 1;
    while (taken(FBaseName + QString::number(n)))
        ++n;
    SetName(FBaseName + QString::number(n));
    if (scope && scope->AsReport())
        scope->NameIndex()->SetFirstFreeNumber(scope, baseKey, n);
}

// ---------------------------------------------------------------------------------------------
// Copying, loading, saving

void TqvxComponent::Assign(const TPersistent *Source)
{
    auto *source = dynamic_cast<const TqvxComponent *>(Source);
    if (!source)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const_cast<TqvxComponent *>(source)->SaveToStream(&buffer, false, true, false);
    buffer.seek(0);
    LoadFromStream(&buffer);
}

void TqvxComponent::AssignAll(TqvxComponent *Source, bool Streaming)
{
    if (!Source)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Source->SaveToStream(&buffer, true, true, Streaming);
    buffer.seek(0);
    LoadFromStream(&buffer);
}

void TqvxComponent::LoadFromStream(QIODevice *Stream)
{
    if (!FAncestorOnlyStream)
        Clear();
    TqvxXMLSerializer serializer(Stream);
    serializer.HandleNestedProperties = true;
    TqvxComponent *report = classReportComponent(this);
    if (report) {
        serializer.Owner = report;
        report->AttachSerializer(&serializer, this, true);
    }
    try {
        if (report && report->EnableThreadSafe()) {
            std::lock_guard<std::recursive_mutex> guard(ComponentSerializerLock());
            serializer.ReadRootComponent(this);
        } else {
            serializer.ReadRootComponent(this);
        }
        if (report)
            report->AddLoadErrors(serializer.Errors());
    } catch (...) {
        if (report)
            report->AttachSerializer(nullptr, this, true);
        throw;
    }
    if (report)
        report->AttachSerializer(nullptr, this, true);
}

void TqvxComponent::SaveToStream(QIODevice *Stream, bool SaveChildren, bool SaveDefaultValues, bool Streaming)
{
    TqvxXMLSerializer serializer(Stream);
    serializer.HandleNestedProperties = true;
    serializer.SaveAncestorOnly = FAncestorOnlyStream;
    serializer.SerializeDefaultValues = SaveDefaultValues;
    TqvxComponent *report = classReportComponent(this);
    if (report) {
        serializer.Owner = report;
        report->AttachSerializer(&serializer, this, false);
    }
    try {
        serializer.WriteRootComponent(this, SaveChildren, nullptr, Streaming);
    } catch (...) {
        if (report)
            report->AttachSerializer(nullptr, this, false);
        throw;
    }
    if (report)
        report->AttachSerializer(nullptr, this, false);
}

void TqvxComponent::Clear()
{
    // Objects of a parent template stay (and are cleared); every other child goes with its
    // subtree. Told one by one, every object the owner keeps would hear of every object freed:
    // quadratic for a large template. So the survivors are told first, while the doomed objects
    // still live, and the owner then frees them without passing each removal on.
    TqvxComponentList doomed;
    const TqvxComponentList children = FObjects;
    for (TqvxComponent *child : children) {
        if (child->IsState(csAncestor))
            continue;
        doomed.append(child);
        doomed.append(child->AllObjects());
    }
    if (doomed.isEmpty()) {
        for (TqvxComponent *child : children)
            child->Clear();
        return;
    }
    const QSet<TComponent *> doomedSet(doomed.cbegin(), doomed.cend());
    QList<TqvxComponent *> owners;
    for (TqvxComponent *c : doomed)
        if (auto *owner = dynamic_cast<TqvxComponent *>(c->Owner()); owner && !owners.contains(owner))
            owners.append(owner);
    for (TqvxComponent *owner : owners) {
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            TComponent *survivor = owner->Components(i);
            if (doomedSet.contains(survivor))
                continue;
            for (TqvxComponent *c : doomed)
                if (c->Owner() == owner)
                    survivor->Notification(c, opRemove);
        }
        owner->BeginBulkRemoval();
    }
    // Taking each freed object out of the name index one by one costs more than building the
    // index again on the next lookup.
    TreeRoot()->FNameIndex.reset();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->IsState(csAncestor))
            (*it)->Clear();
        else
            delete *it;
    }
    for (TqvxComponent *owner : owners)
        owner->EndBulkRemoval();
}

// ---------------------------------------------------------------------------------------------
// TqvxReportComponent

TqvxReportComponent::TqvxReportComponent(TComponent *AOwner) : TqvxComponent(AOwner)
{
}

TqvxReportComponent::~TqvxReportComponent() = default;

void TqvxReportComponent::BeforePrint()
{
    FOriginalRect = TqvxRect{Left(), Top(), Width(), Height()};
}

void TqvxReportComponent::AfterPrint()
{
    SetBounds(FOriginalRect.Left, FOriginalRect.Top, FOriginalRect.Right, FOriginalRect.Bottom);
}

TqvxRect TqvxReportComponent::GetRealBounds()
{
    return TqvxRect{AbsLeft(), AbsTop(), AbsLeft() + Width(), AbsTop() + Height()};
}

// ---------------------------------------------------------------------------------------------
// Descriptions

const TClassInfo &TqvxComponent::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxComponent, TComponent>(QStringLiteral("TqvxComponent")).Take());
    return Info;
}

const TClassInfo &TqvxReportComponent::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxReportComponent, TqvxComponent>(QStringLiteral("TqvxReportComponent"))
                                     .Prop(QStringLiteral("Description"), &TqvxReportComponent::Description,
                                           &TqvxReportComponent::SetDescription)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// Unit-level functions

Extended RoundFloat8(Extended X)
{
    return std::nearbyintl(X * 1e8L) / 1e8L;
}

int ShiftStateToByte(std::uint32_t Shift)
{
    return int(Shift & 0xFF);
}

void qvxClassStartup()
{
    RegisterClasses({&TqvxComponent::StaticClassInfo(), &TqvxReportComponent::StaticClassInfo(),
                     &TqvxReport::StaticClassInfo()});
    CreateGlobalDataSetList();
    CreateGlobalVariables();
    RegisterDataSetClasses();
    RegisterViewClasses();
    RegisterMemoClasses();
    RegisterBandClasses();
    RegisterPageClasses();
    RegisterDialogPageClasses();
}

void qvxClassShutdown()
{
    UnRegisterClasses({&TqvxComponent::StaticClassInfo(), &TqvxReportComponent::StaticClassInfo(),
                       &TqvxReport::StaticClassInfo()});
    UnRegisterMemoClasses();
    UnRegisterDialogPageClasses();
    UnRegisterPageClasses();
    UnRegisterBandClasses();
    UnRegisterViewClasses();
    UnRegisterDataSetClasses();
    FreeGlobalVariables();
    FreeGlobalDataSetList();
}
