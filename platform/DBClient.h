#pragma once
// The in-memory client dataset: records kept in memory, made from field definitions with
// CreateDataSet, optionally ordered by index fields and restricted to the records of a master
// data set's current record. The DataStruct of a template becomes one TMyClientDataSet per table.
#include "DB.h"

class TClientDataSet : public TDataSet
{
public:
    explicit TClientDataSet(TComponent *AOwner = nullptr);
    ~TClientDataSet() override;

    QVX_CLASS_INFO;

    // Makes an empty data set with the current field definitions and opens it; raises when
    // there are no definitions or a type has no field class.
    void CreateDataSet();
    // Deletes every record (the data set stays open).
    void EmptyDataSet();
    // Drops the records and the structure: the next Open needs CreateDataSet first.
    void ClearData();
    // Room for that many records without reallocation (bulk loading).
    void ReserveRecords(int count);

    // Fields (";"-separated) that order the records, ascending; empty: the order of insertion.
    const QString &IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString &value);

    // Master-detail: only records whose IndexFieldNames (or, when empty, MasterFields) values
    // equal the master's MasterFields values of its current record are visible.
    TDataSource *MasterSource() const;
    void SetMasterSource(TDataSource *value);
    const QString &MasterFields() const { return FMasterFields; }
    void SetMasterFields(const QString &value);
    TDataSource *MasterDataSource() const override { return MasterSource(); }

protected:
    void InternalOpen() override;
    bool RecordInRange(std::uint32_t row) const override;
    bool HasIndexOrder() const override { return !FIndexFields.empty(); }
    bool IndexLess(std::uint32_t a, std::uint32_t b) const override;

private:
    class TMasterLink;
    friend class TMasterLink;
    std::vector<TCellKind> KindsOfDefs() const;
    void ResolveIndex();
    void MasterChanged();

    std::vector<TCellKind> FStoreKinds;
    QString FIndexFieldNames;
    std::vector<TField *> FIndexFields;
    QString FMasterFields;
    std::unique_ptr<TMasterLink> FMasterLink;
    std::vector<Variant> FMasterValues;    // master values of the current range
    bool FRangeActive = false;
};

// A client dataset that knows the name of the table it holds.
class TMyClientDataSet : public TClientDataSet
{
public:
    explicit TMyClientDataSet(TComponent *AOwner = nullptr) : TClientDataSet(AOwner) {}

    QVX_CLASS_INFO;
    const QString &TableName() const { return FTableName; }
    void SetTableName(const QString &value) { FTableName = value; }

private:
    QString FTableName;
};
