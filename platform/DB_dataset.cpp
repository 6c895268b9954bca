/*
 * Presents the rows of a record store as a data set with a cursor. FOrder lists the storage ids of
 * the records, FView those that pass range and filter, sorted if there is an index, and FCursor is
 * a position in FView. An edit works on a spare row that Post copies back or adopts and Cancel
 * frees. ActiveRow decides which row the fields read, so filters and searches can look at any
 * record without moving the cursor. Changes go to the data sources through DataEvent, which holds
 * them back while controls are disabled.
 */
#include "DB.h"
#include "DB_filter.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace {

// A bookmark is the record's storage id and the id's generation, so that a bookmark of a
// deleted record never finds the record that reused its id.
TBookmark dbMakeBookmark(std::uint32_t row, std::uint32_t generation)
{
    // The id fills the first four bytes and the generation the last four, in the machine's own
    // byte order.
    TBookmark bookmark(8, Qt::Uninitialized);
    std::memcpy(bookmark.data(), &row, 4);
    std::memcpy(bookmark.data() + 4, &generation, 4);
    return bookmark;
}

bool dbReadBookmark(const TBookmark &bookmark, std::uint32_t &row, std::uint32_t &generation)
{
    // An empty bookmark fails here too. The outputs are then left untouched, which is why callers
    // start them at 0.
    if (bookmark.size() != 8)
        return false;
    std::memcpy(&row, bookmark.constData(), 4);
    std::memcpy(&generation, bookmark.constData() + 4, 4);
    return true;
}

void dbFire(const TDataSetNotifyEvent &event, TDataSet *dataSet)
{
    // Calling an empty std::function would throw, so an event without a handler is skipped.
    if (event)
        event(dataSet);
}

// Restores a peeked row when a search ends, also on exceptions.
class TDataSetPeek
{
public:
    // The old value is saved before the slot is overwritten, so peeks can nest: a handler that
    // looks up another row gets its own row back afterwards.
    TDataSetPeek(std::int64_t &slot, std::int64_t row) : FSlot(slot), FSaved(slot) { FSlot = row; }
    ~TDataSetPeek() { FSlot = FSaved; }
    TDataSetPeek(const TDataSetPeek &) = delete;
    TDataSetPeek &operator=(const TDataSetPeek &) = delete;

private:
    std::int64_t &FSlot;
    std::int64_t FSaved;
};

} // namespace

TDataSet::TDataSet(TComponent *AOwner) : TComponent(AOwner), FFieldDefs(this), FFields(this), FAggFields(this)
{
}

TDataSet::~TDataSet()
{
    // The loop walks the live list, so DataSetDestroyed must not take the source off it.
    for (TDataSource *source : FDataSources)
        source->DataSetDestroyed();
}

// ---- state ----------------------------------------------------------------------------------

void TDataSet::SetActive(bool value)
{
    if (value == Active())
        return;
    if (value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::DoOpen()
{
    dbFire(BeforeOpen, this);
    // Fields are created only once InternalOpen has left a store in place. A failure in this block
    // returns the data set to inactive and drops the store, including records that had survived an
    // earlier Close.
    FState = dsOpening;
    try {
        InternalOpen();
        if (!FStore)
            DatabaseError(QStringLiteral("Missing data provider or data packet"), this);
        CreateFields();
    } catch (...) {
        FState = dsInactive;
        FStore.reset();
        throw;
    }
    FState = dsBrowse;
    FViewIndexValid = false;
    // This must follow CreateFields: a filter text set while closed is compiled in RefreshView,
    // and only when there are fields.
    RefreshView();
    FCursor = FView.empty() ? -1 : 0;
    FBof = true;
    FEof = FView.empty();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    dbFire(AfterOpen, this);
}

void TDataSet::DoClose()
{
    dbFire(BeforeClose, this);
    // A pending edit is dropped, not posted. Its buffer row is freed because the store outlives
    // the closing and would keep the row as a live record.
    if (FState == dsEdit || FState == dsInsert) {
        if (FHasEditRow)
            FStore->Free(FEditRow);
        FHasEditRow = false;
    }
    InternalClose();
    FState = dsInactive;
    // The compiled filter points at the fields: compiled again on the next open.
    FFilter.reset();
    FFields.Clear();
    FCursor = -1;
    FBof = FEof = true;
    FViewIndexValid = false;
    DataEvent(deUpdateState);
    dbFire(AfterClose, this);
}

void TDataSet::InternalOpen()
{
    // A descendant must override this and have a store in place when it returns.
    DatabaseError(QStringLiteral("Missing data provider or data packet"), this);
}

void TDataSet::SetStore(std::unique_ptr<TRecordStore> store)
{
    FStore = std::move(store);
    // The order is rebuilt from the live rows by ascending id. FCursor is not touched, so on an
    // open data set RefreshView has to follow, as in EmptyDataSet.
    FOrder.clear();
    FView.clear();
    FViewIndexValid = false;
    if (FStore)
        for (std::uint32_t row = 0; row < FStore->Capacity(); ++row)
            if (FStore->IsLive(row))
                FOrder.push_back(row);
}

void TDataSet::CreateFields()
{
    FFields.Clear();
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        TField *field = FFieldDefs.Items(i)->CreateField(this);
        // The column is the definition's position, the same order in which the store's cell kinds
        // are laid out.
        field->FColumn = i;
    }
}

void TDataSet::SetState(TDataSetState value)
{
    if (FState == value)
        return;
    FState = value;
    DataEvent(deUpdateState);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"), this);
}

void TDataSet::CheckBrowse()
{
    CheckActive();
    CheckBrowseMode();
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) {
        // The sources hear of this before FModified is tested, so a value written in response
        // still counts. An insert in which no field was changed is cancelled: Append followed by
        // Next leaves no record behind.
        DataEvent(deCheckBrowseMode);
        if (FModified)
            Post();
        else
            Cancel();
    }
}

// ---- notifications --------------------------------------------------------------------------

void TDataSet::DataEvent(TDataEvent event, TField *field)
{
    // Held-back events shrink to two flags: a hundred moves become one deDataSetChange. The
    // request to leave edit mode is not kept, as it would be pointless later.
    if (FDisableCount > 0) {
        if (event == deUpdateState)
            FPendingState = true;
        else if (event != deCheckBrowseMode)
            FPendingChange = true;
        return;
    }
    // A source may be removed while it is told (a detail closing): iterate over a copy.
    const std::vector<TDataSource *> sources = FDataSources;
    // The copy may still hold a source that an earlier one removed, so each is looked up in the
    // live list before it is called.
    for (TDataSource *source : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
            source->DataEvent(event, field);
}

void TDataSet::DisableControls()
{
    // Only the outermost call clears the flags; a nested one must not lose what is already
    // pending.
    if (FDisableCount == 0) {
        FPendingChange = false;
        FPendingState = false;
    }
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    // The state is reported before the data. Each flag is cleared before sending, since a receiver
    // may disable the controls again and set it anew.
    if (FPendingState) {
        FPendingState = false;
        DataEvent(deUpdateState);
    }
    if (FPendingChange) {
        FPendingChange = false;
        DataEvent(deDataSetChange);
    }
}

void TDataSet::AddDataSource(TDataSource *source)
{
    if (std::find(FDataSources.begin(), FDataSources.end(), source) == FDataSources.end())
        FDataSources.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource *source)
{
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), source), FDataSources.end());
}

// ---- fields ---------------------------------------------------------------------------------

bool TDataSet::ActiveRow(std::uint32_t &row) const
{
    // A peeked row comes first, then the edit buffer, then the record at the cursor. A negative
    // FPeekRow means no peek is under way.
    if (FPeekRow >= 0) {
        row = static_cast<std::uint32_t>(FPeekRow);
        return true;
    }
    if (!FStore)
        return false;
    if ((FState == dsEdit || FState == dsInsert) && FHasEditRow) {
        row = FEditRow;
        return true;
    }
    if (FCursor < 0 || FCursor >= static_cast<int>(FView.size()))
        return false;
    row = FView[FCursor];
    return true;
}

Variant TDataSet::RowValue(std::uint32_t row, TField *field) const
{
    TDataSetPeek peek(FPeekRow, row);
    return field->AsVariant();
}

std::uint32_t TDataSet::BeginFieldWrite(TField *field)
{
    // Returns the buffer row the field may write to. OnValidate runs before that, so an exception
    // from the handler prevents the write.
    if (FState != dsEdit && FState != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), this);
    if (field->ReadOnly())
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()), this);
    if (field->FColumn < 0 || !FHasEditRow)
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()), this);
    if (field->OnValidate)
        field->OnValidate(field);
    return FEditRow;
}

void TDataSet::FieldChanged(TField *field)
{
    // Set before the handler runs, so that leaving edit mode from there posts the record instead
    // of cancelling it.
    FModified = true;
    if (field->OnChange)
        field->OnChange(field);
    DataEvent(deFieldChange, field);
}

QStringList TDataSet::GetFieldNames() const
{
    QStringList names;
    // A closed data set has no fields, so the names come from its definitions.
    if (FFields.Count() > 0) {
        for (const auto &field : FFields)
            names << field->FieldName();
    } else {
        for (int i = 0; i < FFieldDefs.Count(); ++i)
            names << FFieldDefs.Items(i)->Name();
    }
    return names;
}

void TDataSet::GetFieldNames(TStrings &List) const
{
    List.BeginUpdate();
    List.Clear();
    for (const QString &name : GetFieldNames())
        List.Add(name);
    List.EndUpdate();
}

std::vector<TField *> TDataSet::FieldList(const QString &names) const
{
    std::vector<TField *> fields;
    const QStringList parts = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        fields.push_back(FieldByName(part.trimmed()));
    return fields;
}

Variant TDataSet::FieldValues(const QString &fieldNames) const
{
    const std::vector<TField *> fields = FieldList(fieldNames);
    // One name gives the plain value, several give an array in the order of the names.
    if (fields.size() == 1)
        return fields.front()->AsVariant();
    std::vector<Variant> values;
    for (TField *field : fields)
        values.push_back(field->AsVariant());
    return VarArrayOf(values);
}

void TDataSet::SetFieldValues(const QString &fieldNames, const Variant &value)
{
    const std::vector<TField *> fields = FieldList(fieldNames);
    if (fields.size() == 1) {
        fields.front()->SetAsVariant(value);
        return;
    }
    // Elements are counted from the array's own lower bound: with bounds 1 to 2 and "A;B", A takes
    // element 1 and B element 2.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetAsVariant(value.GetElement({value.ArrayLowBound() + static_cast<int>(i)}));
}

// ---- the visible view -----------------------------------------------------------------------

bool TDataSet::RowPasses(std::uint32_t row) const
{
    // The master range applies even when Filtered is off. The filter text and OnFilterRecord must
    // then both accept the row.
    if (!RecordInRange(row))
        return false;
    if (!FFiltered)
        return true;
    // The handler reads the fields without knowing the row, so the peek has to last until it
    // returns.
    TDataSetPeek peek(FPeekRow, row);
    if (FFilter && !FFilter->Matches(row))
        return false;
    if (OnFilterRecord) {
        bool accept = true;
        OnFilterRecord(const_cast<TDataSet *>(this), accept);
        return accept;
    }
    return true;
}

void TDataSet::RefreshView()
{
    // The current record is remembered by storage id, since its position may change. With ids 4,
    // 7, 9 and the cursor on 7, a filter that hides 4 moves the cursor from 1 to 0; if 7 itself is
    // hidden, the first record becomes current.
    std::uint32_t current = 0;
    const bool hadCurrent = FCursor >= 0 && FCursor < static_cast<int>(FView.size());
    if (hadCurrent)
        current = FView[FCursor];
    if (FFiltered && !FFilter && !FFilterText.trimmed().isEmpty() && FFields.Count() > 0)
        FFilter = std::make_unique<TDataSetFilter>(this, FFilterText, FFilterOptions);
    FView.clear();
    FView.reserve(FOrder.size());
    for (std::uint32_t row : FOrder)
        if (RowPasses(row))
            FView.push_back(row);
    // A stable sort keeps records with equal keys in the order of FOrder.
    if (HasIndexOrder())
        std::stable_sort(FView.begin(), FView.end(), [this](std::uint32_t a, std::uint32_t b) { return IndexLess(a, b); });
    // Must come before ViewIndexOf below, which would otherwise answer from the old view.
    FViewIndexValid = false;
    if (!Active())
        return;
    int cursor = hadCurrent ? ViewIndexOf(current) : -1;
    if (cursor < 0)
        cursor = FView.empty() ? -1 : 0;
    FCursor = cursor;
    FBof = cursor <= 0;
    FEof = FView.empty();
}

int TDataSet::ViewIndexOf(std::uint32_t row) const
{
    // Caches the reverse of FView, built on demand: for ids 4 and 7 in the view, entry 4 holds 0,
    // entry 7 holds 1 and the others -1. Code that changes FView or allocates a row must clear
    // FViewIndexValid.
    if (!FViewIndexValid) {
        FViewIndex.assign(FStore ? FStore->Capacity() : 0, -1);
        for (std::size_t i = 0; i < FView.size(); ++i)
            FViewIndex[FView[i]] = static_cast<int>(i);
        FViewIndexValid = true;
    }
    return row < FViewIndex.size() ? FViewIndex[row] : -1;
}

int TDataSet::InsertPositionInView(std::uint32_t row) const
{
    if (HasIndexOrder()) {
        // A new record goes behind those with an equal key: 20 added to 10, 20, 20, 30 gets
        // position 3. The view must already be sorted for this search.
        const auto at = std::upper_bound(FView.begin(), FView.end(), row,
                                         [this](std::uint32_t a, std::uint32_t b) { return IndexLess(a, b); });
        return static_cast<int>(at - FView.begin());
    }
    if (FInsertAppend || FInsertCursor < 0 || FInsertCursor > static_cast<int>(FView.size()))
        return static_cast<int>(FView.size());
    return FInsertCursor;
}

void TDataSet::RemoveFromView(std::uint32_t row)
{
    // The position is looked up before anything is erased. The id must leave FOrder as well, or
    // the next RefreshView would bring the record back.
    const int index = ViewIndexOf(row);
    if (index >= 0)
        FView.erase(FView.begin() + index);
    FOrder.erase(std::remove(FOrder.begin(), FOrder.end(), row), FOrder.end());
    FViewIndexValid = false;
}

// ---- navigation -----------------------------------------------------------------------------

void TDataSet::DoScroll(int newCursor, bool bof, bool eof)
{
    // The flags are set even when the cursor stays, but the scroll events are sent only when it
    // moves. Next on the last record therefore sets FEof silently.
    const bool moved = newCursor != FCursor;
    if (moved)
        dbFire(BeforeScroll, this);
    FCursor = newCursor;
    FBof = bof;
    FEof = eof;
    if (moved) {
        DataEvent(deDataSetScroll);
        dbFire(AfterScroll, this);
    }
}

void TDataSet::First()
{
    CheckBrowse();
    // Unlike DoScroll, this sends the scroll events even when the cursor is already on the first
    // record.
    dbFire(BeforeScroll, this);
    FCursor = FView.empty() ? -1 : 0;
    FBof = true;
    FEof = FView.empty();
    DataEvent(deDataSetScroll);
    dbFire(AfterScroll, this);
}

void TDataSet::Last()
{
    CheckBrowse();
    dbFire(BeforeScroll, this);
    // An empty view gives -1, the value for no record; the cast comes first so that the
    // subtraction is signed.
    FCursor = static_cast<int>(FView.size()) - 1;
    FBof = FView.empty();
    FEof = true;
    DataEvent(deDataSetScroll);
    dbFire(AfterScroll, this);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowse();
    if (distance == 0 || FView.empty()) {
        if (distance > 0)
            FEof = true;
        else if (distance < 0)
            FBof = true;
        return 0;
    }
    if ((distance > 0 && FEof) || (distance < 0 && FBof))
        return 0;
    const int last = static_cast<int>(FView.size()) - 1;
    // With five records and the cursor at 3, MoveBy(4) stops at 4 and returns 1, and FEof is set
    // because 3 + 4 lies beyond 4.
    const int target = std::clamp(FCursor + distance, 0, last);
    const int moved = target - FCursor;
    // Running into an end sets its flag; the cursor stays on the last (first) record.
    const bool eof = distance > 0 && FCursor + distance > last;
    const bool bof = distance < 0 && FCursor + distance < 0;
    DoScroll(target, bof, eof);
    return moved;
}

bool TDataSet::IsEmpty() const
{
    // A data set whose first record is just being inserted does not count as empty.
    return !Active() || (FView.empty() && FState != dsInsert);
}

int TDataSet::RecNo() const
{
    if (!Active() || FState == dsInsert || FCursor < 0)
        return -1;
    return FCursor + 1;
}

void TDataSet::SetRecNo(int value)
{
    // A pending edit is ended even when the number turns out to be outside the range and is
    // ignored.
    CheckBrowse();
    if (value < 1 || value > static_cast<int>(FView.size()))
        return;
    DoScroll(value - 1, false, false);
}

int TDataSet::RecordCount() const
{
    return Active() ? static_cast<int>(FView.size()) : 0;
}

bool TDataSet::FindFirst()
{
    First();
    return !FView.empty();
}

bool TDataSet::FindLast()
{
    Last();
    return !FView.empty();
}

bool TDataSet::FindNext()
{
    // On the last record this returns false and also sets FEof.
    return MoveBy(1) != 0;
}

bool TDataSet::FindPrior()
{
    return MoveBy(-1) != 0;
}

// ---- bookmarks ------------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || FState == dsInsert || FCursor < 0 || FCursor >= static_cast<int>(FView.size()))
        return {};
    // In edit state this is the record's own id, not that of the buffer row, so the bookmark
    // outlives the edit.
    const std::uint32_t row = FView[FCursor];
    return dbMakeBookmark(row, FStore->Generation(row));
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    std::uint32_t row = 0, generation = 0;
    if (!Active() || !dbReadBookmark(bookmark, row, generation))
        return false;
    // A live record that the filter or the range hides is not valid either, because the cursor can
    // stand only on rows of the view.
    return FStore->IsLive(row) && FStore->Generation(row) == generation && ViewIndexOf(row) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckBrowse();
    // Tested after CheckBrowse, since posting a pending edit can reorder the view or hide the
    // record.
    if (!BookmarkValid(bookmark))
        DatabaseError(QStringLiteral("Record not found"), this);
    std::uint32_t row = 0, generation = 0;
    dbReadBookmark(bookmark, row, generation);
    DoScroll(ViewIndexOf(row), false, false);
}

int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    std::uint32_t rowA = 0, rowB = 0, generation = 0;
    const bool hasA = dbReadBookmark(a, rowA, generation);
    const bool hasB = dbReadBookmark(b, rowB, generation);
    // A missing bookmark sorts before a real one. Real ones compare by their place in the view,
    // not by storage id.
    if (!hasA || !hasB)
        return hasA == hasB ? 0 : (hasA ? 1 : -1);
    const int posA = ViewIndexOf(rowA);
    const int posB = ViewIndexOf(rowB);
    return posA < posB ? -1 : (posA > posB ? 1 : 0);
}

// ---- search ---------------------------------------------------------------------------------

bool TDataSet::RowMatches(std::uint32_t row, const std::vector<TField *> &fields, const Variant &keyValues,
                          TLocateOptions options) const
{
    TDataSetPeek peek(FPeekRow, row);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A single field accepts a plain value or an array; several fields take one array element
        // each.
        const Variant key = fields.size() == 1 && !keyValues.IsArray()
                                ? keyValues.Deref()
                                : keyValues.GetElement({keyValues.ArrayLowBound() + static_cast<int>(i)});
        TField *field = fields[i];
        if (key.IsEmptyOrNull()) {
            if (!field->IsNull())
                return false;
            continue;
        }
        if (field->IsNull())
            return false;
        // A text key is compared as text even with a numeric field. Case and partial options count
        // only in this branch, where "Jo" finds "John" with loPartialKey.
        if (IsStringFieldType(field->DataType()) || IsBlobFieldType(field->DataType()) || key.IsString()) {
            const QString value = field->AsString();
            const QString wanted = key.AsString();
            const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const bool same = (options & loPartialKey) ? value.startsWith(wanted, cs) : value.compare(wanted, cs) == 0;
            if (!same)
                return false;
            continue;
        }
        try {
            if (VarCompare(field->AsVariant(), key) != vrEqual)
                return false;
        } catch (const EVariantError &) {
            // A key that cannot be compared with the field is no match, not an error.
            return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options)
{
    CheckBrowse();
    const std::vector<TField *> fields = FieldList(keyFields);
    if (fields.empty())
        return false;
    // The search starts at the top of the view wherever the cursor is, and a failure leaves the
    // cursor in place.
    for (std::size_t i = 0; i < FView.size(); ++i)
        if (RowMatches(FView[i], fields, keyValues, options)) {
            DoScroll(static_cast<int>(i), false, false);
            return true;
        }
    return false;
}

Variant TDataSet::Lookup(const QString &keyFields, const Variant &keyValues, const QString &resultFields)
{
    CheckBrowse();
    const std::vector<TField *> fields = FieldList(keyFields);
    const std::vector<TField *> results = FieldList(resultFields);
    // Matches exactly and with regard to case, as no options are passed. Results are read by
    // peeking, so the cursor does not move.
    for (std::uint32_t row : FView)
        if (RowMatches(row, fields, keyValues, 0)) {
            if (results.size() == 1)
                return RowValue(row, results.front());
            std::vector<Variant> values;
            for (TField *field : results)
                values.push_back(RowValue(row, field));
            return VarArrayOf(values);
        }
    return Variant::Null();
}

// ---- editing --------------------------------------------------------------------------------

void TDataSet::Append()
{
    BeginInsert(true);
}

void TDataSet::Insert()
{
    BeginInsert(false);
}

void TDataSet::BeginInsert(bool append)
{
    CheckBrowse();
    dbFire(BeforeInsert, this);
    FEditRow = FStore->Alloc();
    FHasEditRow = true;
    // Allocating can enlarge the store, and the cached positions are sized by its capacity.
    FViewIndexValid = false;
    FInsertAppend = append;
    // Insert remembers the current position, which the new record will take; 0 serves when there
    // is no current record.
    FInsertCursor = append ? -1 : (FCursor < 0 ? 0 : FCursor);
    FModified = false;
    SetState(dsInsert);
    if (OnNewRecord)
        OnNewRecord(this);
    DataEvent(deDataSetChange);
    dbFire(AfterInsert, this);
}

void TDataSet::Edit()
{
    CheckActive();
    if (FState == dsEdit || FState == dsInsert)
        return;
    if (FView.empty() || FCursor < 0) {
        Append();
        return;
    }
    dbFire(BeforeEdit, this);
    FEditRow = FStore->Alloc();
    FHasEditRow = true;
    FViewIndexValid = false;
    // Writes go to this copy, so the stored record stays as it was until Post, and Cancel has only
    // to free the buffer.
    FStore->CopyRow(FView[FCursor], FEditRow);
    FModified = false;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    dbFire(AfterEdit, this);
}

void TDataSet::Post()
{
    CheckActive();
    if (FState != dsEdit && FState != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), this);
    // The sources can hand over their last values before BeforePost and the check of required
    // fields. A failed check raises while the buffer is still intact, so the edit can go on.
    DataEvent(deUpdateRecord);
    dbFire(BeforePost, this);
    for (const auto &field : FFields)
        if (field->Required() && field->IsNull())
            DatabaseError(QStringLiteral("Field '%1' must have a value").arg(field->DisplayName()), this);
    std::uint32_t posted;
    if (FState == dsEdit) {
        // The edited record keeps its place in storage order; the buffer is copied back.
        posted = FView[FCursor];
        FStore->CopyRow(FEditRow, posted);
        FStore->Free(FEditRow);
        FHasEditRow = false;
        // The view is rebuilt only where the new values may have moved or hidden the record.
        if (HasIndexOrder() || FFiltered || !RecordInRange(posted)) {
            FState = dsBrowse;
            RefreshView();
        }
    } else {
        // The buffer row itself becomes the record: no value is copied.
        posted = FEditRow;
        FHasEditRow = false;
        const int at = InsertPositionInView(posted);
        // Storage order follows the visible neighbour: with ids 2, 5, 8 stored and 5, 8 visible, a
        // record inserted at view position 1 is stored between 5 and 8.
        if (at >= static_cast<int>(FView.size()) || FInsertAppend)
            FOrder.push_back(posted);
        else
            FOrder.insert(std::find(FOrder.begin(), FOrder.end(), FView[at]), posted);
        FState = dsBrowse;
        // A record that the filter or range rejects stays in the store and in FOrder, and appears
        // once a later refresh accepts it.
        if (RowPasses(posted)) {
            FView.insert(FView.begin() + at, posted);
            FViewIndexValid = false;
            FCursor = at;
        } else if (FCursor >= static_cast<int>(FView.size())) {
            FCursor = static_cast<int>(FView.size()) - 1;
        }
    }
    FState = dsBrowse;
    FModified = false;
    FBof = FEof = false;
    if (FView.empty())
        FBof = FEof = true;
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    dbFire(AfterPost, this);
}

void TDataSet::Cancel()
{
    CheckActive();
    // Doing nothing outside an edit lets AppendRecord call this after any failure, even one raised
    // before the insert began.
    if (FState != dsEdit && FState != dsInsert)
        return;
    dbFire(BeforeCancel, this);
    if (FHasEditRow)
        FStore->Free(FEditRow);
    FHasEditRow = false;
    FModified = false;
    FViewIndexValid = false;
    if (FCursor >= static_cast<int>(FView.size()))
        FCursor = static_cast<int>(FView.size()) - 1;
    FState = dsBrowse;
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    dbFire(AfterCancel, this);
}

void TDataSet::Delete()
{
    CheckActive();
    // An unposted insert has no record to delete, so cancelling it is enough and the delete events
    // are not fired.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FView.empty() || FCursor < 0)
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"), this);
    if (FState == dsEdit)
        Cancel();
    dbFire(BeforeDelete, this);
    const std::uint32_t row = FView[FCursor];
    // The id is taken out of the lists before the row is freed, since the store may hand out the
    // same id again.
    RemoveFromView(row);
    FStore->Free(row);
    // The following record moves under the cursor. Deleting the last of three leaves the cursor at
    // 1, and deleting the only record leaves it at -1.
    if (FCursor >= static_cast<int>(FView.size()))
        FCursor = static_cast<int>(FView.size()) - 1;
    FBof = FCursor <= 0;
    FEof = FView.empty();
    DataEvent(deDataSetChange);
    dbFire(AfterDelete, this);
}

void TDataSet::AppendRecord(const std::vector<Variant> &values)
{
    Append();
    try {
        // Surplus values are ignored, and fields without a value keep what OnNewRecord gave them.
        // An Empty value also skips its field, while Null is passed on to it.
        const int count = std::min(static_cast<int>(values.size()), FFields.Count());
        for (int i = 0; i < count; ++i)
            if (!values[i].IsEmpty())
                FFields.Fields(i)->SetAsVariant(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

// ---- filters --------------------------------------------------------------------------------

void TDataSet::SetFilter(const QString &value)
{
    // Parse first: a filter that does not parse leaves the old one in place.
    std::unique_ptr<TDataSetFilter> filter;
    // A closed data set has no fields to parse against; RefreshView compiles the text after
    // opening.
    if (Active() && !value.trimmed().isEmpty())
        filter = std::make_unique<TDataSetFilter>(this, value, FFilterOptions);
    FFilterText = value;
    FFilter = std::move(filter);
    if (Active() && FFiltered) {
        CheckBrowseMode();
        RefreshView();
        DataEvent(deDataSetChange);
    }
}

void TDataSet::SetFiltered(bool value)
{
    if (FFiltered == value)
        return;
    // A pending edit is finished under the old setting, before the flag changes what the view
    // accepts.
    if (Active())
        CheckBrowseMode();
    FFiltered = value;
    if (Active()) {
        RefreshView();
        First();
        DataEvent(deDataSetChange);
    }
}

void TDataSet::SetFilterOptions(TFilterOptions value)
{
    FFilterOptions = value & (foCaseInsensitive | foNoPartialCompare);
    // The compiled filter was built with the former options, so the same text is compiled again.
    if (!FFilterText.trimmed().isEmpty())
        SetFilter(FFilterText);
}

// ---- BLOB streams ---------------------------------------------------------------------------

namespace {

// Writes its contents back into the field when closed (write modes only).
class TDataSetBlobStream : public QBuffer
{
public:
    TDataSetBlobStream(TField *field, TBlobStreamMode mode) : FField(field), FMode(mode)
    {
        // bmWrite starts with an empty buffer, the other modes with the field's contents. The data
        // must be set before opening, because QBuffer ignores setData while open.
        if (mode != bmWrite)
            setData(field->AsBytes());
        open(mode == bmRead ? QIODevice::ReadOnly : QIODevice::ReadWrite);
    }
    ~TDataSetBlobStream() override
    {
        try {
            Flush();
        } catch (...) {
            // A destructor must not throw; Close() reports the error to callers that want it.
        }
    }
    void close() override
    {
        // Flush must come first, as it writes only while the buffer is open.
        Flush();
        QBuffer::close();
    }

private:
    void Flush()
    {
        if (FMode != bmRead && isOpen()) {
            // Switching to bmRead first makes the write happen at most once: the destructor does
            // not repeat it after close, even if SetAsBytes threw.
            FMode = bmRead;
            FField->SetAsBytes(data());
        }
    }
    // Not owned: the field must exist until the stream has been closed or destroyed.
    TField *FField;
    TBlobStreamMode FMode;
};

} // namespace

std::unique_ptr<QIODevice> TDataSet::CreateBlobStream(TField *field, TBlobStreamMode mode)
{
    // The caller owns the stream, and in the write modes the field receives the data only when it
    // is closed or destroyed, not on each write.
    if (!field || field->DataSet() != this)
        DatabaseError(QStringLiteral("Invalid field"), this);
    if (mode != bmRead && FState != dsEdit && FState != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), this);
    return std::make_unique<TDataSetBlobStream>(field, mode);
}
