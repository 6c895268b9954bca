/*
 * Keeps the process-wide, locked list of data sets that reports search by user name, and gives the
 * data sets their record-stepping rules. A data set enters the list in its constructor and leaves
 * it in its destructor, where the lock is held until the base classes are gone. An engine run goes
 * Open, First, then Eof and Next in turn, with FRecNo and FEof carrying the position between
 * calls. User data sets take their values from event handlers; database data sets translate field
 * names through aliases and a sorted field map. A report's entries refer to data sets by pointer
 * and name, resolving a name through the report.
 */
#include "qvxClass_datasets.h"

#include "ClassRegistry.h"
#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

// The holder is built on first use and starts out empty; the list itself exists only between
// CreateGlobalDataSetList and FreeGlobalDataSetList.
std::unique_ptr<TqvxGlobalDataSetList> &dsGlobalListInstance()
{
    static std::unique_ptr<TqvxGlobalDataSetList> instance;
    return instance;
}

// User-visible names compare without regard to case by the locale's rules.
bool dsSameUserName(const QString &a, const QString &b)
{
    // Case folding here covers letters beyond ASCII: "É" equals "é", which dsSameAsciiText keeps
    // apart.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The report's own list compares ASCII letters only.
bool dsSameAsciiText(const QString &a, const QString &b)
{
    // The size check also keeps b.at(i) within range, as the loop counts by the length of a.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Lower-case a to z move down by 32 to their capitals, so 'a' (97) becomes 'A' (65); other
        // characters must match exactly.
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

// ---- the global list ------------------------------------------------------------------------

TqvxGlobalDataSetList *GlobalDataSetList()
{
    return dsGlobalListInstance().get();
}

// A second call keeps the existing list and its entries. Data sets constructed before the first
// call are not added later.
void CreateGlobalDataSetList()
{
    if (!dsGlobalListInstance())
        dsGlobalListInstance() = std::make_unique<TqvxGlobalDataSetList>();
}

// The data sets themselves stay alive, and their destructors skip a list that is gone. No thread
// may hold the lock at this point, since destroying a held mutex is undefined behaviour.
void FreeGlobalDataSetList()
{
    dsGlobalListInstance().reset();
}

// This and UnlockGlobalDataSetList each look the list up anew, so the list must not be created or
// freed between the two calls of a pair: the mutex would be left locked, or unlocked without
// having been locked.
void LockGlobalDataSetList()
{
    if (TqvxGlobalDataSetList *list = GlobalDataSetList())
        list->Lock();
}

void UnlockGlobalDataSetList()
{
    if (TqvxGlobalDataSetList *list = GlobalDataSetList())
        list->Unlock();
}

// Takes no lock itself, so the caller must hold it, as ~TqvxDataSet does. A data set that was
// never added is passed over without effect.
void TqvxGlobalDataSetList::Remove(TqvxDataSet *ds)
{
    const auto at = std::find(FList.begin(), FList.end(), ds);
    if (at != FList.end())
        FList.erase(at);
}

int TqvxGlobalDataSetList::IndexOf(const TqvxDataSet *ds) const
{
    const auto at = std::find(FList.begin(), FList.end(), ds);
    return at == FList.end() ? -1 : int(at - FList.begin());
}

// Returns the first match in creation order. An empty name gives nullptr even when a Default is
// passed; the other unsuccessful ways out give Default.
TqvxDataSet *FindGlobalDataSet(TqvxDataSet *Default, const QString &Name, TComponent *Report)
{
    if (Name.isEmpty())
        return nullptr;
    if (!Report)
        return Default;
    TqvxGlobalDataSetList *list = GlobalDataSetList();
    if (!list)
        return Default;
    // Held for the whole search, so a data set on another thread cannot leave the list, or be half
    // destroyed, while its name is read.
    std::lock_guard<TqvxGlobalDataSetList> guard(*list);
    for (int i = 0; i < list->Count(); ++i) {
        TqvxDataSet *ds = list->Items(i);
        if (!dsSameUserName(ds->UserName(), Name))
            continue;
        // Data sets of another report are that report's; those of the asking report, of a
        // form or of nobody serve every report.
        TComponent *owner = ds->Owner();
        // With two reports that each own an "Orders", the search for one passes over the other's,
        // even if that was created first. Enabled is not looked at here, so a disabled data set is
        // still found.
        if (owner && owner != Report && owner->InheritsFrom(u"TqvxReport"))
            continue;
        return ds;
    }
    return Default;
}

// Lists names without regard to the owner, so data sets of different reports can appear under the
// same name. If there is no global list, List comes back empty.
void GetGlobalDataSetNames(TStrings &List)
{
    List.Clear();
    TqvxGlobalDataSetList *list = GlobalDataSetList();
    if (!list)
        return;
    std::lock_guard<TqvxGlobalDataSetList> guard(*list);
    for (int i = 0; i < list->Count(); ++i) {
        TqvxDataSet *ds = list->Items(i);
        if (!ds->UserName().isEmpty() && ds->Enabled())
            List.AddObject(ds->UserName(), ds);
    }
}

// Gives back the one Lock taken in ~TqvxDataSet. When data sets are destroyed inside one another,
// the recursive mutex becomes free for other threads only when the outermost guard has run.
TqvxDataSetListGuard::~TqvxDataSetListGuard()
{
    UnlockGlobalDataSetList();
}

// ---- TqvxDataSet ----------------------------------------------------------------------------

namespace {

const TTypeInfo &dsCheckEOFEventType()
{
    static const TTypeInfo info = TTypeInfo::Method(QStringLiteral("TqvxCheckEOFEvent"));
    return info;
}

const TTypeInfo &dsGetValueEventType()
{
    static const TTypeInfo info = TTypeInfo::Method(QStringLiteral("TqvxGetValueEvent"));
    return info;
}

const TTypeInfo &dsNewGetValueEventType()
{
    static const TTypeInfo info = TTypeInfo::Method(QStringLiteral("TqvxNewGetValueEvent"));
    return info;
}

} // namespace

// The user name is still empty when the entry goes in, and FindGlobalDataSet refuses empty names,
// so a lookup cannot return the data set until it has been named.
TqvxDataSet::TqvxDataSet(TComponent *AOwner) : TqvxDialogComponent(AOwner)
{
    if (TqvxGlobalDataSetList *list = GlobalDataSetList()) {
        std::lock_guard<TqvxGlobalDataSetList> guard(*list);
        list->Add(this);
    }
}

TqvxDataSet::~TqvxDataSet()
{
    // A data set the report owns is part of its template: its entry goes with it, or the
    // template would go on naming a data set it no longer holds. An entry of a data set from
    // outside stays, so that the host's next data set of that name takes its place.
    if (auto *report = dynamic_cast<TqvxReport *>(Owner()); report && !report->IsState(csDestroying)) {
        bool listed = false;
        // TqvxReportDataSets::Add does not check for duplicates, so the same data set may have
        // several entries. The loop ends because a deleted item leaves its collection and Find no
        // longer sees it.
        while (TqvxDataSetItem *item = report->DataSets()->Find(this)) {
            delete item;
            listed = true;
        }
        // A designer open on the report would go on offering the data set's fields: its data
        // tree is built from the entries, and this one is gone now.
        if (listed)
            if (TqvxCustomDesigner *designer = report->Designer())
                designer->UpdateDataTree();
    }
    // The lock stays held until the base destructors have run (TqvxDataSetListGuard): no
    // lookup sees a half-destroyed data set.
    if (TqvxGlobalDataSetList *list = GlobalDataSetList()) {
        // A plain Lock rather than a lock_guard, because a guard would release it at the end of
        // this block, before the base destructors run.
        list->Lock();
        list->Remove(this);
    }
}

void TqvxDataSet::SetReportRef(TqvxReport *Value)
{
    FReportRef = Value;
}

// The defaults given here equal the member initialisers in the class (true, rbFirst, reLast, 0);
// change both together.
const TClassInfo &TqvxDataSet::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxDataSet, TqvxDialogComponent>(QStringLiteral("TqvxDataSet"))
            .Prop(QStringLiteral("Enabled"), &TqvxDataSet::Enabled, &TqvxDataSet::SetEnabled).Default(true)
            .Prop(QStringLiteral("RangeBegin"), &TqvxDataSet::RangeBegin, &TqvxDataSet::SetRangeBegin).Default(rbFirst)
            .Prop(QStringLiteral("RangeEnd"), &TqvxDataSet::RangeEnd, &TqvxDataSet::SetRangeEnd).Default(reLast)
            .Prop(QStringLiteral("RangeEndCount"), &TqvxDataSet::RangeEndCount, &TqvxDataSet::SetRangeEndCount).Default(0)
            .Prop(QStringLiteral("UserName"), &TqvxDataSet::UserName, &TqvxDataSet::SetUserName)
            .Event(QStringLiteral("OnCheckEOF"), dsCheckEOFEventType(), &TqvxDataSet::OnCheckEOF, &TqvxDataSet::OnCheckEOF)
            .Event(QStringLiteral("OnFirst"), TypeInfoTNotifyEvent(), &TqvxDataSet::OnFirst, &TqvxDataSet::OnFirst)
            .Event(QStringLiteral("OnNext"), TypeInfoTNotifyEvent(), &TqvxDataSet::OnNext, &TqvxDataSet::OnNext)
            .Event(QStringLiteral("OnPrior"), TypeInfoTNotifyEvent(), &TqvxDataSet::OnPrior, &TqvxDataSet::OnPrior)
            .Take());
    return Info;
}

// The base call comes first so that Name() already returns the new name. The user name is taken
// only while it is empty: after SetName("Orders") and SetName("Orders2") it is still "Orders". An
// empty object name is skipped because SetUserName would raise.
void TqvxDataSet::SetName(const QString &NewName)
{
    TqvxDialogComponent::SetName(NewName);
    if (FUserName.isEmpty() && !Name().isEmpty())
        SetUserName(Name());
}

void TqvxDataSet::SetUserName(const QString &Value)
{
    // The template writer turns the NULs of a long text into blanks: a name of NULs and blanks
    // would not read back, so it is refused like a blank one.
    if (QString(Value).replace(QChar(0), QLatin1Char(' ')).trimmed().isEmpty())
        throw Exception(qvxResourceText(QStringLiteral("prInvProp")));
    // Reached only by an accepted name, so the old user name survives a refused one. The blank
    // replacement above worked on a copy.
    FUserName = Value;
}

QString TqvxDataSet::GetDisplayText(const QString &)
{
    return QString();
}

// TqvxUserDataSet does not override this or GetFieldType, so its fields report width 10 and
// fftNumeric whatever their values are.
int TqvxDataSet::GetDisplayWidth(const QString &)
{
    return 10;
}

TqvxFieldType TqvxDataSet::GetFieldType(const QString &)
{
    return fftNumeric;
}

Variant TqvxDataSet::GetValue(const QString &)
{
    return Variant::Null();
}

// Raises the event only; the record position is set by First, not here.
void TqvxDataSet::Open()
{
    if (OnOpen)
        OnOpen(this);
}

void TqvxDataSet::Close()
{
    if (OnClose)
        OnClose(this);
}

// The position is reset before the event, so an OnFirst handler already reads RecNo 0.
void TqvxDataSet::First()
{
    FRecNo = 0;
    FEof = false;
    if (OnFirst)
        OnFirst(this);
}

void TqvxDataSet::Next()
{
    FEof = false;
    ++FRecNo;
    // With RangeEndCount 3, First gives record 0 and Next gives 1 and 2. The third Next would
    // reach 3, so the number goes back to 2, FEof marks the end and OnNext is not raised. RecNo
    // thus stays on the last record after the end.
    if (FRangeEnd == reCount && FRecNo >= FRangeEndCount) {
        FRecNo = FRangeEndCount - 1;
        FEof = true;
        return;
    }
    if (OnNext)
        OnNext(this);
}

void TqvxDataSet::Prior()
{
    --FRecNo;
    if (OnPrior)
        OnPrior(this);
}

bool TqvxDataSet::Eof()
{
    // reCurrent is refused here just as reLast is, unless there is a handler or EndsOfItsOwn
    // returns true. The message falls back to the object name when there is no user name.
    if (FRangeEnd != reCount && !OnCheckEOF && !EndsOfItsOwn())
        throw Exception(QStringLiteral("Data set \"%1\" has no end: set RangeEnd to reCount or assign OnCheckEOF")
                            .arg(UserName().isEmpty() ? Name() : UserName()));
    // The number test ends a range of count 0 right after First, as 0 >= 0. FEof is needed after
    // the last record, where Next has set the number back to count - 1.
    bool result = FRangeEnd == reCount && (FRecNo >= FRangeEndCount || FEof);
    // The handler receives the result worked out so far and has the last word: it can end a
    // counted range early or prolong it. For other ranges it starts from false.
    if (OnCheckEOF)
        OnCheckEOF(this, result);
    return result;
}

// A count is known only for a counted range from the first record; 0 otherwise means unknown, not
// empty. RangeEndCount 5 gives 5 with rbFirst and 0 with rbCurrent.
int TqvxDataSet::RecordCount()
{
    return FRangeBegin == rbFirst && FRangeEnd == reCount ? FRangeEndCount : 0;
}

void TqvxDataSet::GetFieldList(TStrings &List)
{
    List.Clear();
}

// Builds the whole field list on each call through the virtual GetFieldList, so it follows a
// descendant's list. The base list is empty, which makes the answer false.
bool TqvxDataSet::HasField(const QString &fName)
{
    TStringList list;
    GetFieldList(list);
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].compare(fName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- TqvxUserDataSet ------------------------------------------------------------------------

TqvxUserDataSet::TqvxUserDataSet(TComponent *AOwner) : TqvxDataSet(AOwner), FFields(std::make_unique<TStringList>())
{
}

TqvxUserDataSet::~TqvxUserDataSet() = default;

const TClassInfo &TqvxUserDataSet::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxUserDataSet, TqvxDataSet>(QStringLiteral("TqvxUserDataSet"))
            .Prop(QStringLiteral("Fields"), &TqvxUserDataSet::Fields, &TqvxUserDataSet::SetFields)
            .Event(QStringLiteral("OnGetValue"), dsGetValueEventType(), &TqvxUserDataSet::OnGetValue, &TqvxUserDataSet::OnGetValue)
            .Event(QStringLiteral("OnNewGetValue"), dsNewGetValueEventType(), &TqvxUserDataSet::OnNewGetValue, &TqvxUserDataSet::OnNewGetValue)
            .Take());
    return Info;
}

// Both handlers run when both are assigned. OnNewGetValue starts from the value OnGetValue left,
// so it may keep or replace it; with neither, the result is Null.
Variant TqvxUserDataSet::GetValue(const QString &Index)
{
    Variant value = Variant::Null();
    if (OnGetValue)
        OnGetValue(Index, value);
    if (OnNewGetValue)
        OnNewGetValue(this, Index, value);
    return value;
}

QString TqvxUserDataSet::GetDisplayText(const QString &Index)
{
    QString text;
    if (OnGetValue) {
        Variant value = Variant::Null();
        OnGetValue(Index, value);
        text = value.AsString();
    }
    // Starts from a fresh Null, unlike GetValue, so the text from this handler replaces the one
    // from OnGetValue altogether.
    if (OnNewGetValue) {
        Variant value = Variant::Null();
        OnNewGetValue(this, Index, value);
        text = value.AsString();
    }
    return text;
}

void TqvxUserDataSet::GetFieldList(TStrings &List)
{
    List.Assign(*FFields);
}

// ---- TqvxCustomDBDataSet --------------------------------------------------------------------

TqvxCustomDBDataSet::TqvxCustomDBDataSet(TComponent *AOwner)
    : TqvxDataSet(AOwner), FFieldAliases(std::make_unique<TStringList>())
{
}

TqvxCustomDBDataSet::~TqvxCustomDBDataSet() = default;

// OpenDataSource, CloseDataSource, OnOpen and OnClose are members of TqvxDataSet but are published
// from this class on; a plain or user data set has them in code only.
const TClassInfo &TqvxCustomDBDataSet::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxCustomDBDataSet, TqvxDataSet>(QStringLiteral("TqvxCustomDBDataSet"))
            .Prop(QStringLiteral("CloseDataSource"), &TqvxDataSet::CloseDataSource, &TqvxDataSet::SetCloseDataSource).Default(false)
            .Prop(QStringLiteral("FieldAliases"), &TqvxCustomDBDataSet::FieldAliases, &TqvxCustomDBDataSet::SetFieldAliases)
            .Prop(QStringLiteral("OpenDataSource"), &TqvxDataSet::OpenDataSource, &TqvxDataSet::SetOpenDataSource).Default(true)
            .Event(QStringLiteral("OnClose"), TypeInfoTNotifyEvent(), &TqvxDataSet::OnClose, &TqvxDataSet::OnClose)
            .Event(QStringLiteral("OnOpen"), TypeInfoTNotifyEvent(), &TqvxDataSet::OnOpen, &TqvxDataSet::OnOpen)
            .Take());
    return Info;
}

// With the line "CustNo=Customer", ConvertAlias("customer") gives "CustNo" and GetAlias("custno")
// gives "Customer". A match returns the spelling in the line, not the caller's.
QString TqvxCustomDBDataSet::ConvertAlias(const QString &fName) const
{
    for (int i = 0; i < FFieldAliases->Count(); ++i)
        if (dsSameUserName(FFieldAliases->ValueFromIndex(i), fName))
            return FFieldAliases->Names(i);
    return fName;
}

QString TqvxCustomDBDataSet::GetAlias(const QString &fName) const
{
    for (int i = 0; i < FFieldAliases->Count(); ++i)
        if (dsSameUserName(FFieldAliases->Names(i), fName))
            return FFieldAliases->ValueFromIndex(i);
    return fName;
}

// Counts what the virtual GetFieldList yields, building the list anew on each call.
int TqvxCustomDBDataSet::FieldsCount()
{
    TStringList list;
    GetFieldList(list);
    return list.Count();
}

// Although const, this writes to FFieldMapHits, so two threads must not search the same data set
// at once without a lock of their own.
int TqvxCustomDBDataSet::FindInFieldMap(const QString &Alias) const
{
    // The map holds no two aliases equal without regard to case, so an entry exactly equal to
    // the text is the one entry any search finds.
    TFieldMapHit &hit = FFieldMapHits[(reinterpret_cast<std::uintptr_t>(Alias.constData()) / 16) % FFieldMapHits.size()];
    // The index is checked against the size because the map may have been cleared or rebuilt
    // shorter since the hit was stored; ClearFieldMap leaves the hits alone.
    if (hit.Text == Alias.constData() && hit.Index >= 0 && std::size_t(hit.Index) < FFieldMap.size()
        && FFieldMap[std::size_t(hit.Index)].Alias == Alias)
        return hit.Index;
    const int index = SearchFieldMap(Alias);
    // Only exact matches are remembered. One found in another case would fail the exact test above
    // on each later call and merely push out a useful hit.
    if (index >= 0 && FFieldMap[std::size_t(index)].Alias == Alias)
        hit = TFieldMapHit{Alias.constData(), index};
    return index;
}

int TqvxCustomDBDataSet::SearchFieldMap(const QString &Alias) const
{
    // A report asks for the names as the map has them, in every row: in a short map an exact
    // comparison finds them for less than the search without regard to case costs.
    if (FFieldMap.size() <= 32)
        for (std::size_t i = 0; i < FFieldMap.size(); ++i)
            if (FFieldMap[i].Alias == Alias)
                return int(i);
    // Needs the order AddToFieldMap keeps, so the comparison in both places must stay the same.
    // Short maps come here too when the exact scan finds nothing, as for a name in another case.
    const auto at = std::lower_bound(FFieldMap.begin(), FFieldMap.end(), Alias, [](const TqvxFieldMapEntry &e, const QString &name) {
        return e.Alias.compare(name, Qt::CaseInsensitive) < 0;
    });
    // lower_bound gives the first entry not less than the name, which may be a different one: in a
    // map of "Amount" and "Name", "City" lands on "Name" and must give -1.
    if (at == FFieldMap.end() || at->Alias.compare(Alias, Qt::CaseInsensitive) != 0)
        return -1;
    return int(at - FFieldMap.begin());
}

void TqvxCustomDBDataSet::AddToFieldMap(const QString &Alias, TField *Field)
{
    const auto at = std::lower_bound(FFieldMap.begin(), FFieldMap.end(), Alias, [](const TqvxFieldMapEntry &e, const QString &name) {
        return e.Alias.compare(name, Qt::CaseInsensitive) < 0;
    });
    // The first field wins: adding "TOTAL" after "Total" changes nothing, and its Field is
    // dropped. FindInFieldMap relies on this uniqueness.
    if (at != FFieldMap.end() && at->Alias.compare(Alias, Qt::CaseInsensitive) == 0)
        return;
    // Inserting at the found place keeps the order but moves later entries up by one, so indexes
    // obtained earlier may now name another entry.
    FFieldMap.insert(at, TqvxFieldMapEntry{Alias, Field});
}

// ---- TqvxDataSetItem and TqvxReportDataSets -------------------------------------------------

const TClassInfo &TqvxDataSetItem::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDataSetItem, TCollectionItem>(QStringLiteral("TqvxDataSetItem"))
                                     .Prop(QStringLiteral("DataSet"), &TqvxDataSetItem::DataSet, &TqvxDataSetItem::SetDataSet)
                                     .Prop(QStringLiteral("DataSetName"), &TqvxDataSetItem::DataSetName, &TqvxDataSetItem::SetDataSetName)
                                     .NameReference()
                                     .Take());
    return Info;
}

void TqvxDataSetItem::SetDataSet(TqvxDataSet *Value)
{
    FDataSet = Value;
    // Keeps a copy of the name as it is now, for DataSetName to return when no data set is set.
    // Passing nullptr clears both.
    FDataSetName = Value ? Value->UserName() : QString();
}

// Reads the name from the data set itself, so a later change of its user name shows at once.
QString TqvxDataSetItem::DataSetName() const
{
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqvxDataSetItem::SetDataSetName(const QString &Value)
{
    FDataSetName = Value;
    if (Value.isEmpty()) {
        FDataSet = nullptr;
        return;
    }
    // Without a report to ask, only the name is stored and the data set reference is left as it
    // was.
    auto *list = dynamic_cast<TqvxReportDataSets *>(Collection());
    if (list && list->Report())
        FDataSet = qvxReportFindDataSet(list->Report(), FDataSet, Value);
}

TqvxReportDataSets::TqvxReportDataSets(TqvxReport *AReport) : TCollection(TqvxDataSetItem::StaticClassInfo()), FReport(AReport)
{
}

const TClassInfo &TqvxReportDataSets::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxReportDataSets, TCollection>(QStringLiteral("TqvxReportDataSets")).Take());
    return Info;
}

// The report reference is set first so that an Initialize override can already use it. Entries
// without a data set are skipped.
void TqvxReportDataSets::Initialize()
{
    for (int i = 0; i < Count(); ++i)
        if (TqvxDataSet *ds = GetItem(i)->DataSet()) {
            ds->SetReportRef(FReport);
            ds->Initialize();
        }
}

void TqvxReportDataSets::Finalize()
{
    for (int i = 0; i < Count(); ++i)
        if (TqvxDataSet *ds = GetItem(i)->DataSet())
            ds->Finalize();
}

TqvxDataSetItem *TqvxReportDataSets::Add(TqvxDataSet *ds)
{
    // Qualified because this class's own Add hides the inherited one. The cast holds because the
    // constructor gave the collection TqvxDataSetItem as its item class.
    auto *item = static_cast<TqvxDataSetItem *>(TCollection::Add());
    item->SetDataSet(ds);
    return item;
}

// Passing a null pointer finds the first entry that has no data set.
TqvxDataSetItem *TqvxReportDataSets::Find(const TqvxDataSet *ds) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->DataSet() == ds)
            return GetItem(i);
    return nullptr;
}

// Compares the current user names of the data sets, not the names stored in the entries, so an
// unresolved entry is not found by its name.
TqvxDataSetItem *TqvxReportDataSets::Find(const QString &Name) const
{
    for (int i = 0; i < Count(); ++i) {
        TqvxDataSetItem *item = GetItem(i);
        if (item->DataSet() && dsSameAsciiText(item->DataSet()->UserName(), Name))
            return item;
    }
    return nullptr;
}

// Removes the first matching entry only; the data set it refers to is not deleted.
void TqvxReportDataSets::Delete(const QString &Name)
{
    if (TqvxDataSetItem *item = Find(Name))
        delete item;
}

TqvxDataSetItem *TqvxReportDataSets::GetItem(int Index) const
{
    return static_cast<TqvxDataSetItem *>(Items(Index));
}

// ---- TqvxCustomDatabase and TqvxDBComponents ------------------------------------------------

const TClassInfo &TqvxCustomDatabase::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxCustomDatabase, TqvxDialogComponent>(QStringLiteral("TqvxCustomDatabase")).Take());
    return Info;
}

// Connected goes through by reference, so the report's side can change it for the descendant that
// is about to connect.
void TqvxCustomDatabase::BeforeConnect(bool &Connected)
{
    qvxReportBeforeConnect(Report(), this, Connected);
}

void TqvxCustomDatabase::AfterDisconnect()
{
    qvxReportAfterDisconnect(Report(), this);
}

const TClassInfo &TqvxDBComponents::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDBComponents, TComponent>(QStringLiteral("TqvxDBComponents")).Take());
    return Info;
}

// Keep this list the same as the one in UnRegisterDataSetClasses, so that each class registered at
// start-up is removed again.
void RegisterDataSetClasses()
{
    RegisterClasses({&TqvxDialogComponent::StaticClassInfo(), &TqvxDataSet::StaticClassInfo(), &TqvxUserDataSet::StaticClassInfo(),
                     &TqvxCustomDBDataSet::StaticClassInfo(), &TqvxCustomDatabase::StaticClassInfo(),
                     &TqvxDBComponents::StaticClassInfo()});
}

void UnRegisterDataSetClasses()
{
    UnRegisterClasses({&TqvxDialogComponent::StaticClassInfo(), &TqvxDataSet::StaticClassInfo(), &TqvxUserDataSet::StaticClassInfo(),
                       &TqvxCustomDBDataSet::StaticClassInfo(), &TqvxCustomDatabase::StaticClassInfo(),
                       &TqvxDBComponents::StaticClassInfo()});
}
