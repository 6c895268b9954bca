#pragma once
// The data set: state, navigation over the visible records, bookmarks, Locate and Lookup,
// filters, editing, and the notifications that data sources pass on. Part of DB.h; include that
// header.
//
// Records live in a TRecordStore; the data set keeps their order (FOrder, every record in
// storage order) and the visible view (FView: FOrder less the records the filter or a master
// range hides, in index order when the descendant sorts). The cursor is an index into FView.
#include "StringList.h"

#include <memory>
#include <vector>

class TDataLink;
class TDataSetFilter;

class TDataSet : public TComponent
{
public:
    explicit TDataSet(TComponent *AOwner = nullptr);
    ~TDataSet() override;

    QVX_CLASS_INFO;

    // ---- state --------------------------------------------------------------------------
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }

    TFieldDefs &FieldDefs() { return FFieldDefs; }
    const TFieldDefs &FieldDefs() const { return FFieldDefs; }
    TFields &Fields() { return FFields; }
    const TFields &Fields() const { return FFields; }
    // Aggregate fields of the data set (the in-memory data set has none of its own).
    TFields &AggFields() { return FAggFields; }
    int FieldCount() const { return FFields.Count(); }
    TField *FindField(const QString &name) const { return FFields.FindField(name); }
    // Raises "<name>: Field 'x' not found" when the data set has no such field.
    TField *FieldByName(const QString &name) const { return FFields.FieldByName(name); }
    // Names of the fields, or of the field definitions while the data set is closed.
    QStringList GetFieldNames() const;
    void GetFieldNames(TStrings &List) const;
    // The value of a field, or of several (names separated by ";") as a Variant array.
    Variant FieldValues(const QString &fieldNames) const;
    void SetFieldValues(const QString &fieldNames, const Variant &value);

    // ---- navigation ---------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by Distance records; returns how far it got.
    int MoveBy(int distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    // No visible record (also true while the data set is closed).
    bool IsEmpty() const;
    // Position of the current record among the visible ones, from 1; -1 when there is none
    // or a new record is being inserted.
    int RecNo() const;
    void SetRecNo(int value);
    // Visible records; 0 while closed.
    int RecordCount() const;
    // The platform's Find functions: move and tell whether the data set moved.
    bool FindFirst();
    bool FindLast();
    bool FindNext();
    bool FindPrior();

    // ---- bookmarks ----------------------------------------------------------------------
    // A bookmark of the current record (empty when there is none). Bookmarks stay valid while
    // their record exists; the record's deletion makes them invalid.
    TBookmark GetBookmark() const;
    // Makes the bookmark's record current; raises "Record not found" for an invalid bookmark.
    void GotoBookmark(const TBookmark &bookmark);
    void FreeBookmark(TBookmark &bookmark) { bookmark.clear(); }
    bool BookmarkValid(const TBookmark &bookmark) const;
    // -1, 0 or 1 by the records' positions; an empty bookmark sorts first.
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark &value) { GotoBookmark(value); }

    // ---- search -------------------------------------------------------------------------
    // KeyFields: names separated by ";"; KeyValues: the value, or a Variant array with one value
    // per name. Moves to the first visible record that matches.
    bool Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options);
    // The ResultFields of the first matching record, without moving; Null when none.
    Variant Lookup(const QString &keyFields, const Variant &keyValues, const QString &resultFields);

    // ---- editing ------------------------------------------------------------------------
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends a record with the values in field order (Empty leaves a field null) and posts it.
    void AppendRecord(const std::vector<Variant> &values);
    // Posts a pending edit (the platform's behaviour before navigation).
    void CheckBrowseMode();
    bool Modified() const { return FModified; }

    // ---- filters ------------------------------------------------------------------------
    // A filter expression over field names: comparisons (=, <>, <, >, <=, >=), "is null",
    // "is not null", and, or, not, parentheses; a string literal ending in "*" matches a prefix
    // unless foNoPartialCompare is set.
    const QString &Filter() const { return FFilterText; }
    void SetFilter(const QString &value);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool value);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions value);

    // ---- controls and sources -----------------------------------------------------------
    // While disabled, data sources are not told about scrolling and changes; enabling again
    // (as often as disabled) tells them once that the data set changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    // The master data source of a detail data set (nil in the base).
    virtual TDataSource *MasterDataSource() const { return nullptr; }

    // A stream over a BLOB field of the current record; writing modes write back when the
    // stream is closed or destroyed.
    std::unique_ptr<QIODevice> CreateBlobStream(TField *field, TBlobStreamMode mode);

    // ---- events -------------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnCalcFields, OnNewRecord;
    TFilterRecordEvent OnFilterRecord;

protected:
    friend class TField;
    friend class TDataSource;
    friend class TDataSetFilter;

    // Storage: a descendant supplies the record store when the data set opens.
    virtual void InternalOpen();
    virtual void InternalClose() {}
    // A descendant's own restriction of the visible records (master ranges).
    virtual bool RecordInRange(std::uint32_t /*row*/) const { return true; }
    // A descendant's order of the visible records; false: storage order.
    virtual bool HasIndexOrder() const { return false; }
    virtual bool IndexLess(std::uint32_t /*a*/, std::uint32_t /*b*/) const { return false; }

    void SetStore(std::unique_ptr<TRecordStore> store);
    TRecordStore *Store() const { return FStore.get(); }
    // Creates the field objects for the definitions (when there are none) and binds them to
    // the store's columns.
    void CreateFields();
    // Rebuilds the visible view after the filter, range or order changed; keeps the current
    // record when it stays visible.
    void RefreshView();
    // Tells the data sources; suppressed while controls are disabled.
    void DataEvent(TDataEvent event, TField *field = nullptr);
    // The record fields read: the edit buffer, the record under the cursor, or a record being
    // examined by a filter, Locate or the index order.
    bool ActiveRow(std::uint32_t &row) const;
    // A record's value of a field without moving the cursor.
    Variant RowValue(std::uint32_t row, TField *field) const;
    void CheckActive() const;
    void CheckBrowse();
    void DoScroll(int newCursor, bool bof, bool eof);

private:
    friend class TDataLink;
    void DoOpen();
    void BeginInsert(bool append);
    void DoClose();
    void SetState(TDataSetState value);
    // The row a field write goes to; raises when the data set is not editing.
    std::uint32_t BeginFieldWrite(TField *field);
    void FieldChanged(TField *field);
    bool RowPasses(std::uint32_t row) const;
    int ViewIndexOf(std::uint32_t row) const;
    int InsertPositionInView(std::uint32_t row) const;
    void RemoveFromView(std::uint32_t row);
    void AddDataSource(TDataSource *source);
    void RemoveDataSource(TDataSource *source);
    std::vector<TField *> FieldList(const QString &names) const;
    bool RowMatches(std::uint32_t row, const std::vector<TField *> &fields, const Variant &keyValues,
                    TLocateOptions options) const;

    TDataSetState FState = dsInactive;
    TFieldDefs FFieldDefs;
    TFields FFields;
    TFields FAggFields;
    std::unique_ptr<TRecordStore> FStore;
    std::vector<std::uint32_t> FOrder;
    std::vector<std::uint32_t> FView;
    mutable std::vector<int> FViewIndex;    // row -> index in FView, rebuilt on demand
    mutable bool FViewIndexValid = false;
    int FCursor = -1;
    bool FBof = true;
    bool FEof = true;
    // Edit buffer: a spare row holding the record being edited or inserted.
    std::uint32_t FEditRow = 0;
    bool FHasEditRow = false;
    bool FModified = false;
    int FInsertCursor = -1;    // where an inserted record goes in FView (-1: at the end)
    bool FInsertAppend = false;
    // A record examined without moving (filters, Locate, the index order); -1: none.
    mutable std::int64_t FPeekRow = -1;

    QString FFilterText;
    bool FFiltered = false;
    TFilterOptions FFilterOptions = 0;
    std::unique_ptr<TDataSetFilter> FFilter;

    int FDisableCount = 0;
    bool FPendingChange = false;
    bool FPendingState = false;
    std::vector<TDataSource *> FDataSources;
};
