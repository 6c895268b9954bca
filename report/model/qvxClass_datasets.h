#pragma once
// Data sets: the record sources the engine iterates, known by user name through one
// process-wide list; the user data set driven by events; the database data set with field
// aliases; a report's list of the data sets it uses; the database connection base.
#include "qvxClass_dialogcomponent.h"

#include "StringList.h"
#include "Variant.h"

#include <QIODevice>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

class TqvxReport;
class TField;

enum TqvxRangeBegin { rbFirst, rbCurrent };
QVX_ENUM_TYPE(TqvxRangeBegin, rbFirst, rbCurrent)
enum TqvxRangeEnd { reLast, reCurrent, reCount };
QVX_ENUM_TYPE(TqvxRangeEnd, reLast, reCurrent, reCount)
enum TqvxFieldType { fftNumeric, fftString, fftBoolean, fftDateTime };


using TqvxCheckEOFEvent = std::function<void(TObject *Sender, bool &Eof)>;
using TqvxGetValueEvent = std::function<void(const QString &VarName, Variant &Value)>;
using TqvxNewGetValueEvent = std::function<void(TObject *Sender, const QString &VarName, Variant &Value)>;

// Holds the global list's lock from a data set's destructor until every base destructor has
// run: it is the data set's first base, so it is destroyed last. It has no state, so it takes
// no room and a data set's address is that of its component part.
class TqvxDataSetListGuard
{
protected:
    TqvxDataSetListGuard() = default;
    // Leaves the lock that ~TqvxDataSet entered (both only while the list exists).
    ~TqvxDataSetListGuard();
};

class TqvxDataSet : private TqvxDataSetListGuard, public TqvxDialogComponent
{
public:
    explicit TqvxDataSet(TComponent *AOwner);
    ~TqvxDataSet() override;

    QVX_CLASS_INFO;

    // A data set without a user name takes its new object name as user name.
    void SetName(const QString &NewName) override;

    // ---- the contract the engine drives -------------------------------------------------
    virtual QString GetDisplayText(const QString &Index);
    virtual int GetDisplayWidth(const QString &Index);
    virtual TqvxFieldType GetFieldType(const QString &Index);
    virtual Variant GetValue(const QString &Index);
    // Raises "prInvProp" for a name that is blank after trimming; stores the value untrimmed.
    virtual void SetUserName(const QString &Value);
    virtual void Initialize() {}
    virtual void Finalize() {}
    virtual void Open();
    virtual void Close();
    virtual void First();
    virtual void Next();
    virtual void Prior();
    // A data set whose range ends at the last record, with no OnCheckEOF handler and no source
    // of its own that ends it, could never end: the engine would loop for ever. It raises.
    virtual bool Eof();
    virtual int FieldsCount() { return 0; }
    virtual bool IsBlobField(const QString &) { return false; }
    virtual bool IsHasMaster() { return false; }
    virtual int RecordCount();
    // Whether the data set's source tells its end (a database's does), whatever its range.
    virtual bool EndsOfItsOwn() const { return false; }
    // The BLOB's contents into a TqvxWideStrings (other objects are left alone) or a stream.
    virtual void AssignBlobTo(const QString &, TObject *) {}
    virtual void AssignBlobTo(const QString &, QIODevice &) {}
    virtual void GetFieldList(TStrings &List);
    // The name is one of GetFieldList's (without regard to case).
    bool HasField(const QString &fName);

    // Indexed properties by field name.
    QString DisplayText(const QString &Index) { return GetDisplayText(Index); }
    int DisplayWidth(const QString &Index) { return GetDisplayWidth(Index); }
    TqvxFieldType FieldType(const QString &Index) { return GetFieldType(Index); }
    Variant Value(const QString &Index) { return GetValue(Index); }

    // ---- properties ---------------------------------------------------------------------
    bool CloseDataSource() const { return FCloseDataSource; }
    void SetCloseDataSource(bool Value) { FCloseDataSource = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool OpenDataSource() const { return FOpenDataSource; }
    void SetOpenDataSource(bool Value) { FOpenDataSource = Value; }
    TqvxRangeBegin RangeBegin() const { return FRangeBegin; }
    void SetRangeBegin(TqvxRangeBegin Value) { FRangeBegin = Value; }
    TqvxRangeEnd RangeEnd() const { return FRangeEnd; }
    void SetRangeEnd(TqvxRangeEnd Value) { FRangeEnd = Value; }
    int RangeEndCount() const { return FRangeEndCount; }
    void SetRangeEndCount(int Value) { FRangeEndCount = Value; }
    TqvxReport *ReportRef() const { return FReportRef; }
    void SetReportRef(TqvxReport *Value);
    const QString &UserName() const { return FUserName; }
    bool Initialized() const { return FInitialized; }
    void SetInitialized(bool Value) { FInitialized = Value; }
    int RecNo() const { return FRecNo; }
    void SetRecNo(int Value) { FRecNo = Value; }

    TqvxCheckEOFEvent OnCheckEOF;
    TNotifyEvent OnFirst, OnNext, OnPrior, OnOpen, OnClose;

protected:
    // The end-of-data flag of counted ranges.
    bool FEof = false;
    bool FInitialized = false;
    int FRecNo = 0;

private:
    bool FCloseDataSource = false;
    bool FEnabled = true;
    bool FOpenDataSource = true;
    TqvxRangeBegin FRangeBegin = rbFirst;
    TqvxRangeEnd FRangeEnd = reLast;
    int FRangeEndCount = 0;
    TTracked<TqvxReport> FReportRef;
    QString FUserName;
};

// A data set driven entirely by its events: the host supplies values and decides the end.
class TqvxUserDataSet : public TqvxDataSet
{
public:
    explicit TqvxUserDataSet(TComponent *AOwner);
    ~TqvxUserDataSet() override;

    QVX_CLASS_INFO;

    TStrings *Fields() const { return FFields.get(); }
    void SetFields(TStrings *Value) { FFields->Assign(*Value); }

    Variant GetValue(const QString &Index) override;
    QString GetDisplayText(const QString &Index) override;
    int FieldsCount() override { return FFields->Count(); }
    void GetFieldList(TStrings &List) override;

    TqvxGetValueEvent OnGetValue;
    TqvxNewGetValueEvent OnNewGetValue;

private:
    std::unique_ptr<TStringList> FFields;
};

// A data set over database fields, with aliases and the map from alias to field object.
class TqvxCustomDBDataSet : public TqvxDataSet
{
public:
    explicit TqvxCustomDBDataSet(TComponent *AOwner);
    ~TqvxCustomDBDataSet() override;

    QVX_CLASS_INFO;

    // Lines "FieldName=Alias"; a field name beginning with "-" hides the field from the list.
    TStrings *FieldAliases() const { return FFieldAliases.get(); }
    void SetFieldAliases(TStrings *Value) { FFieldAliases->Assign(*Value); }
    // Alias to field name and back (first matching line; unknown names come back unchanged).
    QString ConvertAlias(const QString &fName) const;
    QString GetAlias(const QString &fName) const;
    int FieldsCount() override;
    bool EndsOfItsOwn() const override { return true; }

protected:
    // The field map: aliases sorted without regard to case, each with its field (or nullptr).
    struct TqvxFieldMapEntry
    {
        QString Alias;
        TField *Field;
    };
    void ClearFieldMap() { FFieldMap.clear(); }
    // Adds an alias unless the map has it already.
    void AddToFieldMap(const QString &Alias, TField *Field);
    // Index of the alias in the map, -1 when absent.
    int FindInFieldMap(const QString &Alias) const;
    const std::vector<TqvxFieldMapEntry> &FieldMap() const { return FFieldMap; }

private:
    std::unique_ptr<TStringList> FFieldAliases;
    std::vector<TqvxFieldMapEntry> FFieldMap;
    // Where the texts asked for last were found, by the address of the text: a report asks for
    // the same fields through the same texts in every row. A hit counts only when the entry it
    // names still holds exactly that text, so a changed map or a reused address finds by search.
    int SearchFieldMap(const QString &Alias) const;
    struct TFieldMapHit
    {
        const QChar *Text = nullptr;
        int Index = -1;
    };
    mutable std::array<TFieldMapHit, 16> FFieldMapHits{};
};

// A report's entry for a data set it uses.
class TqvxDataSetItem : public TCollectionItem
{
public:
    explicit TqvxDataSetItem(TCollection *ACollection) : TCollectionItem(ACollection) {}

    QVX_CLASS_INFO;

    TqvxDataSet *DataSet() const { return FDataSet; }
    // Also takes the data set's user name as the item's name.
    void SetDataSet(TqvxDataSet *Value);
    // The data set's user name while one is set, else the stored name.
    QString DataSetName() const;
    // Stores the name and resolves it through the report (the current data set as fallback).
    void SetDataSetName(const QString &Value);

private:
    TTracked<TqvxDataSet> FDataSet;
    QString FDataSetName;
};

class TqvxReportDataSets : public TCollection
{
public:
    explicit TqvxReportDataSets(TqvxReport *AReport);

    QVX_CLASS_INFO;

    TqvxReport *Report() const { return FReport; }
    // Sets every data set's ReportRef to the report, then initialises it; in list order.
    void Initialize();
    void Finalize();
    TqvxDataSetItem *Add(TqvxDataSet *ds);
    TqvxDataSetItem *Find(const TqvxDataSet *ds) const;
    // By user name, ASCII letters compared without regard to case; items without data set skipped.
    TqvxDataSetItem *Find(const QString &Name) const;
    void Delete(const QString &Name);
    TqvxDataSetItem *GetItem(int Index) const;
    TqvxDataSetItem *operator[](int Index) const { return GetItem(Index); }

private:
    TqvxReport *FReport;
};

// The process-wide list of every data set in creation order, with its own lock. It does not
// own its entries.
class TqvxGlobalDataSetList
{
public:
    void Lock() { FLock.lock(); }
    void Unlock() { FLock.unlock(); }
    // For std::lock_guard.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    int Count() const { return int(FList.size()); }
    TqvxDataSet *Items(int Index) const { return FList.at(std::size_t(Index)); }
    void Add(TqvxDataSet *ds) { FList.push_back(ds); }
    // Removes the first occurrence.
    void Remove(TqvxDataSet *ds);
    int IndexOf(const TqvxDataSet *ds) const;

private:
    // Recursive: a data set being destroyed under the lock may destroy data sets it owns.
    std::recursive_mutex FLock;
    std::vector<TqvxDataSet *> FList;
};

// The one instance; nullptr before the report model's start-up and after its shut-down.
TqvxGlobalDataSetList *GlobalDataSetList();
void CreateGlobalDataSetList();
void FreeGlobalDataSetList();
// Enter and leave the list's lock (nothing when the list does not exist).
void LockGlobalDataSetList();
void UnlockGlobalDataSetList();

// The data set of user name Name for the asking report: see the data-set binding rules.
// Report is the asking TqvxReport (nullptr: Default is returned without a search).
TqvxDataSet *FindGlobalDataSet(TqvxDataSet *Default, const QString &Name, TComponent *Report);
// User names (with their objects) of every registered data set that is Enabled and named.
void GetGlobalDataSetNames(TStrings &List);

class TqvxCustomDatabase;
using TqvxBeforeConnectEvent = std::function<void(TqvxCustomDatabase *Sender, bool &Connected)>;
using TqvxAfterDisconnectEvent = std::function<void(TqvxCustomDatabase *Sender)>;

// Base of database connection objects; the connection add-ins implement it.
class TqvxCustomDatabase : public TqvxDialogComponent
{
public:
    explicit TqvxCustomDatabase(TComponent *AOwner) : TqvxDialogComponent(AOwner) {}

    QVX_CLASS_INFO;

    virtual void SetConnected(bool) {}
    virtual void SetDatabaseName(const QString &) {}
    virtual void SetLoginPrompt(bool) {}
    virtual void SetParams(TStrings *) {}
    virtual bool GetConnected() { return false; }
    virtual QString GetDatabaseName() { return QString(); }
    virtual bool GetLoginPrompt() { return false; }
    virtual TStrings *GetParams() { return nullptr; }
    virtual QString ToString() { return QString(); }
    virtual void FromString(const QString &) {}
    virtual void SetLogin(const QString &, const QString &) {}

    bool Connected() { return GetConnected(); }
    QString DatabaseName() { return GetDatabaseName(); }
    bool LoginPrompt() { return GetLoginPrompt(); }
    TStrings *Params() { return GetParams(); }

protected:
    // For descendants: the report's OnBeforeConnect before connecting, OnAfterDisconnect after
    // disconnecting; nothing without a report.
    void BeforeConnect(bool &Connected);
    void AfterDisconnect();
};

// A pack of database components as the designer lists it.
class TqvxDBComponents : public TComponent
{
public:
    explicit TqvxDBComponents(TComponent *AOwner) : TComponent(AOwner) {}

    QVX_CLASS_INFO;

    static QString GetDescription() { return QString(); }
};

// What data sets ask of the report that runs them (defined with the report):
// the report's FindDataSet; one line added to its Errors, after the name of its current object
// and ": "; its connection events.
TqvxDataSet *qvxReportFindDataSet(TqvxReport *Report, TqvxDataSet *Current, const QString &Name);
void qvxReportAddError(TqvxReport *Report, const QString &Text);
void qvxReportBeforeConnect(TqvxReport *Report, TqvxCustomDatabase *Sender, bool &Connected);
void qvxReportAfterDisconnect(TqvxReport *Report, TqvxCustomDatabase *Sender);

// Registers the data-set classes with the class registry (the model's start-up) and removes them.
void RegisterDataSetClasses();
void UnRegisterDataSetClasses();
