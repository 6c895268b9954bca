/*
 * Keeps a data set's records in memory and narrows and orders what TDataSet shows of them.
 * CreateDataSet makes a store from the field definitions, and later openings reuse it while the
 * definitions still give the same cell kinds. The base class calls RecordInRange and IndexLess as
 * it builds its view. A link to the master source leads each master change to MasterChanged, which
 * collects the master's key values and rebuilds that view.
 */
#include "DBClient.h"

class TClientDataSet::TMasterLink : public TDataLink
{
public:
    explicit TMasterLink(TClientDataSet *detail) : FDetail(detail) {}

protected:
    void ActiveChanged() override { FDetail->MasterChanged(); }
    void DataSetScrolled() override { FDetail->MasterChanged(); }
    void DataSetChanged() override { FDetail->MasterChanged(); }
    void RecordChanged(TField *field) override
    {
        // A null field stands for the whole record; a change to one named field does not rebuild
        // the detail's range.
        if (!field)
            FDetail->MasterChanged();
    }

private:
    TClientDataSet *FDetail;
};

namespace {

int clientCompareCells(const TRecordStore &store, std::uint32_t a, std::uint32_t b, int column)
{
    // Nulls sort before every value, and two nulls are equal.
    const bool nullA = store.IsNull(a, column), nullB = store.IsNull(b, column);
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (store.Kind(column)) {
    case TCellKind::Int64: {
        const auto x = store.Int64(a, column), y = store.Int64(b, column);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TCellKind::Float: {
        const double x = store.Float(a, column), y = store.Float(b, column);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Case is ignored, so "abc" and "ABC" tie and the next index field, or else the order of
    // insertion, decides between them.
    case TCellKind::String: return store.String(a, column).compare(store.String(b, column), Qt::CaseInsensitive);
    case TCellKind::Bytes: return store.Bytes(a, column).compare(store.Bytes(b, column));
    }
    return 0;
}

} // namespace

TClientDataSet::TClientDataSet(TComponent *AOwner) : TDataSet(AOwner)
{
}

TClientDataSet::~TClientDataSet()
{
    // The link points back at this object, and FMasterValues would be destroyed before it by
    // reverse member order, so the link goes first.
    FMasterLink.reset();
}

std::vector<TCellKind> TClientDataSet::KindsOfDefs() const
{
    std::vector<TCellKind> kinds;
    for (int i = 0; i < FieldDefs().Count(); ++i)
    {
        // The position in this list becomes the store's column number, so the kinds must follow
        // the order of the definitions.
        TCellKind kind;
        if (!CellKindOfFieldType(FieldDefs().Items(i)->DataType(), kind))
            DatabaseError(QStringLiteral("Field '%1' is of an unsupported type").arg(FieldDefs().Items(i)->Name()), this);
        kinds.push_back(kind);
    }
    return kinds;
}

void TClientDataSet::CreateDataSet()
{
    // The checks below run before the store is replaced, so definitions that are refused leave the
    // old records in place, though closed.
    Close();
    if (FieldDefs().Count() == 0)
        DatabaseError(QStringLiteral("Field definitions missing: cannot create the dataset"), this);
    for (int i = 0; i < FieldDefs().Count(); ++i)
        if (FieldDefs().Items(i)->Name().isEmpty())
            DatabaseError(QStringLiteral("Field name missing"), this);
    FStoreKinds = KindsOfDefs();
    SetStore(std::make_unique<TRecordStore>(FStoreKinds));
    FieldDefs().SetUpdated(true);
    Open();
}

void TClientDataSet::InternalOpen()
{
    // The records survive Close; they fit only the definitions they were made with.
    if (!Store())
        DatabaseError(QStringLiteral("Missing data provider or data packet"), this);
    // Only the kinds are compared: changing ftInteger to ftLargeint keeps the records, as both are
    // stored as Int64, while changing it to ftString drops them.
    if (KindsOfDefs() != FStoreKinds) {
        ClearData();
        DatabaseError(QStringLiteral("Missing data provider or data packet"), this);
    }
}

void TClientDataSet::ClearData()
{
    Close();
    SetStore(nullptr);
    FStoreKinds.clear();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    // A pending edit must end first, because its buffer row lives in the store that is about to be
    // replaced.
    CheckBrowseMode();
    SetStore(std::make_unique<TRecordStore>(FStoreKinds));
    RefreshView();
    DataEvent(deDataSetChange);
}

void TClientDataSet::ReserveRecords(int count)
{
    if (Store() && count > 0)
        Store()->Reserve(static_cast<std::size_t>(count));
}

// ---- order and range ------------------------------------------------------------------------

void TClientDataSet::ResolveIndex()
{
    FIndexFields.clear();
    if (!Active() || FIndexFieldNames.trimmed().isEmpty())
        return;
    const QStringList names = FIndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        FIndexFields.push_back(FieldByName(name.trimmed()));
}

void TClientDataSet::SetIndexFieldNames(const QString &value)
{
    FIndexFieldNames = value;
    if (!Active())
        return;
    CheckBrowseMode();
    ResolveIndex();
    // The view is rebuilt through MasterChanged because the index fields also decide which detail
    // fields are matched with the master's values.
    MasterChanged();
}

bool TClientDataSet::IndexLess(std::uint32_t a, std::uint32_t b) const
{
    for (TField *field : FIndexFields) {
        // FieldNo counts from 1, the store's columns from 0. The first field that differs decides.
        const int order = clientCompareCells(*Store(), a, b, field->FieldNo() - 1);
        if (order != 0)
            return order < 0;
    }
    return false;
}

TDataSource *TClientDataSet::MasterSource() const
{
    return FMasterLink ? FMasterLink->DataSource() : nullptr;
}

void TClientDataSet::SetMasterSource(TDataSource *value)
{
    if (value && value->DataSet() == this)
        DatabaseError(QStringLiteral("Circular datalinks are not allowed"), this);
    if (!value) {
        FMasterLink.reset();
        // With the link gone nobody else would report the change, so the range is lifted here.
        MasterChanged();
        return;
    }
    if (!FMasterLink)
        FMasterLink = std::make_unique<TMasterLink>(this);
    FMasterLink->SetDataSource(value);
}

void TClientDataSet::SetMasterFields(const QString &value)
{
    FMasterFields = value;
    MasterChanged();
}

void TClientDataSet::MasterChanged()
{
    // The range stays off until all master values are read, so an exception on the way leaves the
    // records unrestricted instead of half matched.
    FRangeActive = false;
    FMasterValues.clear();
    if (!Active())
        return;
    if (FIndexFields.empty() && !FIndexFieldNames.trimmed().isEmpty())
        ResolveIndex();
    TDataSet *master = FMasterLink ? FMasterLink->DataSet() : nullptr;
    if (master && master->Active() && !FMasterFields.trimmed().isEmpty()) {
        const QStringList names = FMasterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &name : names)
            FMasterValues.push_back(master->FieldByName(name.trimmed())->AsVariant());
        FRangeActive = true;
    }
    // An edit still open in the detail belongs to the former master record. It is discarded here,
    // since First would otherwise post it if it was modified.
    if (State() == dsEdit || State() == dsInsert)
        Cancel();
    RefreshView();
    First();
}

bool TClientDataSet::RecordInRange(std::uint32_t row) const
{
    if (!FRangeActive)
        return true;
    // The detail's key fields: its index fields, or fields named like the master's.
    const QStringList masterNames = FMasterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (std::size_t i = 0; i < FMasterValues.size(); ++i) {
        // Values pair with index fields by position. With index fields "OrderNo;Line" and master
        // field "OrderNo", only OrderNo is compared and Line merely sorts. Where the index has
        // fewer fields, the detail field with the master field's name is used.
        TField *field = i < FIndexFields.size() ? FIndexFields[i] : FindField(masterNames.value(int(i)).trimmed());
        if (!field)
            return false;
        const Variant value = RowValue(row, field);
        // Null matches null and nothing else.
        if (value.IsNull() || FMasterValues[i].IsNull()) {
            if (value.IsNull() != FMasterValues[i].IsNull())
                return false;
            continue;
        }
        try {
            if (VarCompare(value, FMasterValues[i]) != vrEqual)
                return false;
        } catch (const EVariantError &) {
            // Values that cannot be compared put the record outside the range instead of stopping
            // the view from being built.
            return false;
        }
    }
    return true;
}
