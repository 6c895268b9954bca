/*
 * Builds in-memory tables from DataStruct JSON and writes a dataset back as JSON. On the way in,
 * MultiCDSFromJson finds the table objects and CDSFromJSon rebuilds one dataset for each:
 * CreateFieldByJson makes the field definitions, CreateDataSet opens the table on them, and
 * ImportDataFromJSon then appends the rows. That order is fixed, because rows are matched to
 * fields that must already exist. Trouble with a column, cell or record is caught where it happens
 * and becomes a line in the caller's error list, so the rest still loads.
 */
#include "DBJsonHelper.h"

#include "Exceptions.h"
#include "PDFUtil.h"
#include "SysUtils.h"
#include "Util.h"
#include "qvxDBSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <utility>

namespace {

// Limits of the date-times the platform holds (years 1 to 9999), with a day to spare for any
// time zone.
constexpr std::int64_t MinMillis = -62135596800000LL + 86400000LL;
// The unshortened value is the last millisecond of 9999-12-31 UTC. Taking off 86400000 ms, one
// day, keeps the local date within year 9999 even in a zone ahead of UTC.
constexpr std::int64_t MaxMillis = 253402300799999LL - 86400000LL;

// The capitalised name wins when both are present; the lower-case one is looked up only if the
// first is absent.
const TJsonValue *Member(const TJsonValue &object, const char16_t *name, const char16_t *lowerName)
{
    if (const TJsonValue *value = object.Find(name))
        return value;
    return object.Find(lowerName);
}

// The author reads these in the interface's language, with the platform's text after the colon
// translated where it is shown.
QString Tr(const char *msgid)
{
    return TLanguage::Gettext(QString::fromUtf8(msgid));
}

// The four texts go into one arg call, which fills all places in a single pass. Chained calls
// would replace a "%2" that happened to stand in a table name.
QString ValueError(const QString &table, int row, const QString &column, const QString &text)
{
    return Tr("表“%1”第 %2 行“%3”列：%4").arg(table, QString::number(row), column, text);
}

void AddError(TImportErrors *errors, const QString &line)
{
    if (errors)
        errors->append(line);
}

// The member names a column object may use, matched without regard to case, and the names they
// take; the table ties each accepted spelling to its one normal form.
struct TColumnName
{
    const char16_t *Spelling;
    const char16_t *Normal;
};
// The normal names are listed in lower case too, so "FIELDNAME" also ends as "FieldName". Members
// not in the table, such as "JsonType", keep their spelling.
const TColumnName ColumnNames[] = {
    {u"type", u"FieldType"}, {u"fieldtype", u"FieldType"}, {u"size", u"FieldSize"},
    {u"fieldsize", u"FieldSize"}, {u"name", u"FieldName"}, {u"fieldname", u"FieldName"},
    {u"required", u"Required"},
};

// Renames the members of one column object in place, so that CreateFieldByJson needs to look for
// one spelling of each, then replaces the short type words.
void NormaliseColumn(TJsonValue &column)
{
    for (int i = 0; i < column.Count(); ++i) {
        for (const TColumnName &spelling : ColumnNames) {
            if (QStringView(column.MemberAt(i).Name).compare(QStringView(spelling.Spelling), Qt::CaseInsensitive) != 0)
                continue;
            const QString normal = QString::fromUtf16(spelling.Normal);
            // Looked up before the rename, because the rename removes a member that already has
            // the normal name. With "FieldName" at 0 and "name" at 1, the renamed member slides to
            // 0; stepping i back makes the loop go on at 1 instead of skipping a member.
            const int clash = column.IndexOf(normal);
            column.RenameMember(i, normal);
            if (clash >= 0 && clash < i)
                --i;    // the member before this one gave way
            break;
        }
    }
    // The type word later gets "ft" put before it and is looked up as a field type name, so the
    // short forms must become "Integer" and "String" first.
    if (TJsonValue *type = column.Find(u"FieldType"); type && type->IsString()) {
        if (type->StringRef().compare(QLatin1String("int"), Qt::CaseInsensitive) == 0)
            *type = TJsonValue(QStringLiteral("Integer"));
        else if (type->StringRef().compare(QLatin1String("str"), Qt::CaseInsensitive) == 0)
            *type = TJsonValue(QStringLiteral("String"));
    }
}

// What a BLOB value's text holds: its prefix chooses how it is read.
enum TBlobKind { bkPlain, bkPicture, bkPdf };

// Compares the whole text before the colon, not just its start; a prefix that is not listed counts
// as plain.
TBlobKind BlobKindOf(QStringView prefix)
{
    static const char16_t *const pictures[] = {u"base64/jpg", u"base64/png", u"base64/gif"};
    for (const char16_t *p : pictures) {
        if (prefix.compare(QStringView(p), Qt::CaseInsensitive) == 0)
            return bkPicture;
    }
    return prefix.compare(QStringView(u"base64/pdf"), Qt::CaseInsensitive) == 0 ? bkPdf : bkPlain;
}

// Qt's default decoding passes over characters outside the base64 alphabet, so line breaks within
// the text do no harm.
QByteArray DecodeBase64(QStringView text)
{
    return QByteArray::fromBase64(text.toLatin1());
}

// Row members matched to fields without regard to case. Rows of one table nearly always list
// their members alike, so the match of each member position is remembered and a row costs one
// exact comparison per member; only a member whose name differs from the previous row's at that
// position is looked up again.
class TFieldMatcher
{
public:
    // The cache holds field pointers, so the dataset must keep its fields for as long as the
    // matcher lives.
    explicit TFieldMatcher(TDataSet &dataSet) : FDataSet(dataSet) {}

    TField *Match(int position, const QString &name)
    {
        if (position >= static_cast<int>(FCache.size()))
            FCache.resize(static_cast<std::size_t>(position) + 1);
        auto &slot = FCache[static_cast<std::size_t>(position)];
        // Known tells a slot never used from one that remembers an empty name. A failed lookup is
        // remembered as nullptr too, so an unknown member repeated in each row at the same
        // position is searched for once.
        if (!slot.Known || slot.Name != name) {
            slot.Known = true;
            slot.Name = name;
            slot.Field = FDataSet.FindField(name);
        }
        return slot.Field;
    }

private:
    struct TSlot
    {
        bool Known = false;
        QString Name;
        TField *Field = nullptr;
    };
    TDataSet &FDataSet;
    std::vector<TSlot> FCache;
};

// Data-aware controls stay quiet for the length of a bulk operation, also when it fails.
class TControlsDisabled
{
public:
    // Constructor and destructor make one matched pair of calls, which is why copying is ruled
    // out: a copy would enable the controls a second time.
    explicit TControlsDisabled(TDataSet &dataSet) : FDataSet(dataSet) { FDataSet.DisableControls(); }
    ~TControlsDisabled() { FDataSet.EnableControls(); }
    TControlsDisabled(const TControlsDisabled &) = delete;
    TControlsDisabled &operator=(const TControlsDisabled &) = delete;

private:
    TDataSet &FDataSet;
};

// One record's fields that received PDF pages, with the pictures still to be placed.
struct TPdfPages
{
    // Borrowed from the dataset, not owned.
    TField *Field;
    std::vector<QByteArray> Pages;
    // Index of the next page to place; equal to Pages.size() once all pages have been used.
    std::size_t Next = 0;
};

} // namespace

// ---- TCDSList ---------------------------------------------------------------------------------

TMyClientDataSet *TCDSList::GetCDS(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<std::size_t>(index)].get();
}

void TCDSList::SetCDS(int index, std::unique_ptr<TMyClientDataSet> value)
{
    GetCDS(index);    // range check
    // The table that stood here is destroyed by the assignment, so a pointer obtained earlier from
    // GetCDS for this index must no longer be used.
    FItems[static_cast<std::size_t>(index)] = std::move(value);
}

// Defined here and not in the header, where TqvxDBDataset is only declared: the vector of owning
// pointers needs the complete class.
TCDSList::TCDSList() = default;

TCDSList::~TCDSList()
{
    // Done explicitly, because the vector's own destruction does not promise to free the wrappers
    // last made first.
    ClearWrappers();
}

TqvxDBDataset *TCDSList::Wrappers(int index) const
{
    if (index < 0 || index >= WrapperCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FWrappers[static_cast<std::size_t>(index)].get();
}

void TCDSList::AddWrapper(std::unique_ptr<TqvxDBDataset> value)
{
    FWrappers.push_back(std::move(value));
}

void TCDSList::ClearWrappers()
{
    // Last made first: the process-wide list is searched in creation order.
    while (!FWrappers.empty())
        FWrappers.pop_back();
}

// ---- date-times -------------------------------------------------------------------------------

bool TTableJSon::MillisToDateTime(std::int64_t Millis, double &DateTime)
{
    // On false, here or below, DateTime is left as it was.
    if (Millis < MinMillis || Millis > MaxMillis)
        return false;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(Millis).toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // The day number and the fraction of the day are encoded apart and joined below. For
    // 1899-12-31 06:00 they are 1 and 0.25, giving 1.25; for 1899-12-29 06:00 they are -1 and
    // 0.25, giving -1.25, where plain addition would give -0.75.
    double date = 0;
    double time = 0;
    if (!TryEncodeDate(d.year(), d.month(), d.day(), date) || !TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), time))
        return false;
    // Before 1899-12-30 the day counts down while the time of day still counts up.
    DateTime = date < 0 ? date - time : date + time;
    return true;
}

std::int64_t TTableJSon::DateTimeToMillis(double DateTime)
{
    TSystemTime parts;
    DecodeDateTime(DateTime, parts);
    // Without a time zone argument QDateTime takes the parts as local time, the counterpart of
    // toLocalTime in MillisToDateTime.
    const QDateTime local(QDate(parts.Year, parts.Month, parts.Day),
                          QTime(parts.Hour, parts.Minute, parts.Second, parts.MilliSecond));
    return local.toMSecsSinceEpoch();
}

// ---- reading ----------------------------------------------------------------------------------

std::unique_ptr<TCDSList> TTableJSon::MultiCDSFromJson(const QString &Json, const QString &FieldSetName,
                                                       const QString &DataSetName, TImportErrors *Errors)
{
    TJsonValue root;
    TJsonError error;
    if (!JsonParse(Json, root, &error)) {
        // The reader's text is translated where it is shown, after the colon; the place is ours.
        AddError(Errors, Tr("数据结构第 %1 行第 %2 列：%3")
                             .arg(QString::number(error.Line), QString::number(error.Column), error.Message));
        return std::make_unique<TCDSList>();
    }
    return MultiCDSFromJson(root, FieldSetName, DataSetName, Errors);
}

// The root is not const because the column objects in it are normalised in place. A root that is
// not an object gives an empty list without an error line.
std::unique_ptr<TCDSList> TTableJSon::MultiCDSFromJson(TJsonValue &jsonObj, const QString &FieldSetName,
                                                       const QString &DataSetName, TImportErrors *Errors)
{
    auto list = std::make_unique<TCDSList>();
    if (!jsonObj.IsObject())
        return list;
    const auto build = [&](TJsonValue &table) {
        auto cds = std::make_unique<TMyClientDataSet>();
        QString name;
        // An unnamed table is numbered by its place in the list, named tables included: after one
        // table has been added, the next unnamed one is "Table2".
        if (const TJsonValue *n = table.IsObject() ? Member(table, u"Name", u"name") : nullptr)
            name = n->AsString();
        else
            name = QStringLiteral("Table%1").arg(list->Count() + 1);
        // The name is known before the rows are read, so error lines can name the table.
        cds->SetTableName(name);
        // The result code is not used here: a table that lacks columns or data still joins the
        // list, so the list keeps one entry per table object.
        CDSFromJSon(*cds, &table, FieldSetName, DataSetName, Errors);
        list->Add(std::move(cds));
    };
    TJsonValue *upper = jsonObj.Find(u"Tables");
    TJsonValue *lower = jsonObj.Find(u"tables");
    // The root counts as the one table only if neither member exists. An empty "Tables" array
    // therefore gives an empty list.
    if (!upper && !lower) {
        build(jsonObj);
        return list;
    }
    for (TJsonValue *tables : {upper, lower}) {
        if (!tables)
            continue;
        for (int i = 0; i < tables->Count() && tables->IsArray(); ++i)
            build(tables->At(i));
    }
    return list;
}

int TTableJSon::CDSFromJson(TMyClientDataSet &CDS, const QString &Json, const QString &FieldSetName,
                            const QString &DataSetName, TImportErrors *Errors)
{
    TJsonValue root;
    // Text that does not parse leaves the dataset untouched and, unlike in MultiCDSFromJson, adds
    // no error line.
    if (!JsonParse(Json, root))
        return jrNoObject;
    return CDSFromJSon(CDS, &root, FieldSetName, DataSetName, Errors);
}

int TTableJSon::CDSFromJSon(TMyClientDataSet &CDS, TJsonValue *Json, const QString & /*FieldSetName*/,
                            const QString & /*DataSetName*/, TImportErrors *Errors)
{
    // The last return that leaves the old contents in place; from the Close below on, the dataset
    // has lost its records and definitions, also when the result is jrNoColumns or jrNoData.
    if (!Json || !Json->IsObject())
        return jrNoObject;
    CDS.Close();
    CDS.ClearData();
    CDS.FieldDefs().Clear();
    // Looked up by hand and not through Member, which returns a const value: CreateFieldByJson has
    // to rename members in these columns.
    TJsonValue *cols = Json->Find(u"Cols");
    if (!cols)
        cols = Json->Find(u"cols");
    if (!cols)
        return jrNoColumns;
    const TJsonValue *data = Member(*Json, u"Data", u"data");
    if (!data)
        return jrNoData;
    // Its result code is not used: a bad column is reported in Errors and left out, and the table
    // is built from the others. Only when no column at all is left does the import of this table
    // stop.
    CreateFieldByJson(CDS.FieldDefs(), *cols, Errors, CDS.TableName());
    if (CDS.FieldDefs().Count() == 0)
        return jrNoColumns;
    try {
        CDS.CreateDataSet();
    } catch (const Exception &e) {
        AddError(Errors, Tr("表“%1”：%2").arg(CDS.TableName(), e.Message()));
        return jrDatabaseError;
    }
    ImportDataFromJSon(CDS, *data, Errors, CDS.TableName());
    return jrDone;
}

// Works in two passes: the first brings the column objects to their normal spelling, the second
// reads them and adds one definition each.
int TTableJSon::CreateFieldByJson(TFieldDefs &Fields, TJsonValue &ColsJson, TImportErrors *Errors,
                                  const QString &TableName)
{
    for (int i = 0; i < ColsJson.Count() && ColsJson.IsArray(); ++i) {
        if (ColsJson.At(i).IsObject())
            NormaliseColumn(ColsJson.At(i));
    }
    // The definitions must not change under an open dataset, so the one they belong to, if any, is
    // closed first.
    if (Fields.DataSet())
        Fields.DataSet()->Close();
    Fields.Clear();
    int result = jrDone;
    for (int i = 0; i < ColsJson.Count() && ColsJson.IsArray(); ++i) {
        const TJsonValue &column = std::as_const(ColsJson).At(i);
        // Read outside the try block so that the error lines below can name the column; the name
        // is empty if the column has none.
        const TJsonValue *nameValue = column.Find(u"FieldName");
        const QString name = nameValue ? nameValue->AsString() : QString();
        try {
            // Thrown only to reach the handler below, so that this case is reported like the other
            // column errors and the loop goes on.
            if (!column.IsObject())
                throw Exception(Tr("列定义不是对象"));
            const TJsonValue *typeValue = column.Find(u"FieldType");
            const QString typeWord = typeValue ? typeValue->AsString() : QString();
            TFieldType type = ftUnknown;
            // For example "Integer" is looked up as "ftInteger".
            if (!FieldTypeFromName(QStringLiteral("ft") + typeWord, type) || type == ftUnknown)
                throw Exception(Tr("未知的字段类型“%1”").arg(typeWord));
            // The column becomes a plain integer one and takes its numbers from the rows like any
            // other.
            if (type == ftAutoInc)
                type = ftInteger;
            const TJsonValue *sizeValue = column.Find(u"FieldSize");
            const TJsonValue *requiredValue = column.Find(u"Required");
            // A size given for a type that has none is ignored, and a missing size counts as 0.
            const int size = FieldTypeHasNoSize(type) || !sizeValue ? 0 : static_cast<int>(sizeValue->AsInteger());
            Fields.Add(name, type, size, requiredValue && requiredValue->AsBoolean());
        } catch (const EDatabaseError &e) {
            // A duplicate is recognised by the wording of the exception's message, so a change to
            // that wording, or a translation of it before this point, would turn the code into
            // jrDatabaseError. A later failing column overwrites the result of an earlier one.
            result = e.Message().contains(QLatin1String("Duplicate name")) && e.Message().contains(QLatin1String("in TFieldDefs"))
                         ? jrDuplicateField
                         : jrDatabaseError;
            AddError(Errors, Tr("表“%1”的“%2”列：%3").arg(TableName, name, e.Message()));
        } catch (const Exception &e) {
            result = jrOtherError;
            AddError(Errors, Tr("表“%1”的“%2”列：%3").arg(TableName, name, e.Message()));
        }
    }
    return result;
}

// The type of the field, not that of the JSON value, decides the conversion; only JSON null is
// settled before the field is looked at.
Variant TTableJSon::GetValue2Field(const TField &Field, const TJsonValue &JsonValue)
{
    if (JsonValue.IsNull())
        return Variant::Null();
    const TFieldType type = Field.DataType();
    // Just a placeholder: ImportDataFromJSon writes BLOB contents as bytes and does not come here
    // for them.
    if (IsBlobFieldType(type))
        return Variant(QString());
    if (IsDateTimeFieldType(type)) {
        double dateTime = 0;
        if (!MillisToDateTime(JsonValue.AsInteger(), dateTime))
            throw EConvertError(Tr("日期时间超出范围：%1").arg(JsonValue.AsString()));
        // Marked as a date and not given as a bare double, so that CreateJsonValue can later tell
        // it from a number.
        return Variant::FromDate(dateTime);
    }
    if (IsIntegerFieldType(type))
        return Variant(static_cast<std::int64_t>(JsonValue.AsInteger()));
    switch (type) {
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: return Variant(JsonValue.AsDouble());
    case ftBoolean: return Variant(JsonValue.AsBoolean());
    default: break;
    }
    if (IsStringFieldType(type))
        return Variant(JsonValue.AsString());
    // An Empty Variant, as distinct from Null, for field types without a conversion here.
    return Variant();
}

// Each row goes through two stages: its members are written to a new record, then the record is
// posted, once or once per PDF page. Errors are caught per cell in the first stage and per row in
// the second.
int TTableJSon::ImportDataFromJSon(TDataSet &DataSet, const TJsonValue &DataJson, TImportErrors *Errors,
                                   const QString &TableName)
{
    if (!DataSet.Active())
        DataSet.Open();
    const TControlsDisabled disabled(DataSet);
    // Room is made for the records already there plus one per row; the extra records of PDF pages
    // are not counted. Other kinds of dataset skip this step.
    if (auto *client = dynamic_cast<TClientDataSet *>(&DataSet))
        client->ReserveRecords(DataSet.RecordCount() + DataJson.Count());
    // Made after the dataset is open, since it looks up the dataset's fields.
    TFieldMatcher matcher(DataSet);
    std::vector<TPdfPages> pdfs;
    for (int r = 0; r < DataJson.Count() && DataJson.IsArray(); ++r) {
        const TJsonValue &row = DataJson.At(r);
        DataSet.Append();
        pdfs.clear();
        // A row that is not an object has no members to read but still goes on to be posted as a
        // record.
        for (int m = 0; m < row.Count() && row.IsObject(); ++m) {
            const TJsonMember &member = row.MemberAt(m);
            TField *field = matcher.Match(m, member.Name);
            if (!field)
                continue;
            // One try per cell: a failure costs this value alone, and the row's other members are
            // still read.
            try {
                if (!field->IsBlob()) {
                    field->SetAsVariant(GetValue2Field(*field, member.Value));
                    continue;
                }
                const QString text = member.Value.AsString();
                // Empty text sets nothing, so the field of the new record stays null.
                if (text.isEmpty())
                    continue;
                const qsizetype colon = text.indexOf(QLatin1Char(':'));
                // The text is cut at its first two colons: "base64/png:AAAA" gives "base64/png"
                // and "AAAA", and whatever follows a second colon is dropped. Both parts are views
                // into text, so text must stay alive and unchanged while they are used.
                const QStringView first = QStringView(text).left(colon < 0 ? text.size() : colon);
                QStringView second;
                if (colon >= 0) {
                    const qsizetype next = text.indexOf(QLatin1Char(':'), colon + 1);
                    second = QStringView(text).mid(colon + 1, next < 0 ? -1 : next - colon - 1);
                }
                switch (colon < 0 ? bkPlain : BlobKindOf(first)) {
                case bkPlain: field->SetAsBytes(DecodeBase64(first)); break;
                case bkPicture:
                    // Two characters are the least base64 that yields a byte; anything shorter
                    // leaves the field null.
                    if (second.size() >= 2)
                        field->SetAsBytes(DecodeBase64(second));
                    break;
                case bkPdf:
                    if (second.size() >= 2) {
                        QStringList problems;
                        // Problems and pages are handled separately: each problem becomes an error
                        // line, and pages that were rendered are used all the same.
                        std::vector<QByteArray> pages = TPDFUtil::RenderPages(DecodeBase64(second), &problems);
                        for (const QString &problem : problems)
                            AddError(Errors, ValueError(TableName, r + 1, field->FieldName(), problem));
                        // Placing the pages waits until all members are read, because every
                        // further page copies the whole record, including members that come later
                        // in the row.
                        if (!pages.empty())
                            pdfs.push_back(TPdfPages{field, std::move(pages)});
                    }
                    break;
                }
            } catch (const Exception &e) {
                AddError(Errors, ValueError(TableName, r + 1, field->FieldName(), e.Message()));
                // Makes sure nothing of a failed value stays in the field.
                field->Clear();
            }
        }
        try {
            // One record per page: the record is copied for every further page of the longest PDF,
            // a PDF with fewer pages keeps its last picture in the later copies.
            while (!pdfs.empty()) {
                // Each pass places one page per PDF and finds out whether another record is
                // needed. With PDFs of three and one pages, the passes write pages 1 and 1, then
                // 2, then 3; the first two records are posted inside the loop and the third after
                // it, making three records in which the second PDF's picture repeats.
                bool more = false;
                for (TPdfPages &pdf : pdfs) {
                    if (pdf.Next < pdf.Pages.size())
                        pdf.Field->SetAsBytes(pdf.Pages[pdf.Next++]);
                    more = more || pdf.Next < pdf.Pages.size();
                }
                if (!more)
                    break;
                // BLOBs are copied as bytes, the other fields as their values.
                std::vector<std::pair<Variant, QByteArray>> values(static_cast<std::size_t>(DataSet.FieldCount()));
                // The values are collected before Post, because after Append the fields belong to
                // the new record.
                for (int f = 0; f < DataSet.FieldCount(); ++f) {
                    const TField *field = DataSet.Fields()[f];
                    if (field->IsNull())
                        values[static_cast<std::size_t>(f)].first = Variant::Null();
                    else if (field->IsBlob())
                        values[static_cast<std::size_t>(f)].second = field->AsBytes();
                    else
                        values[static_cast<std::size_t>(f)].first = field->AsVariant();
                }
                // Posts the finished page; the record appended next receives the collected values
                // and then, at the top of the loop, the next page.
                DataSet.Post();
                DataSet.Append();
                for (int f = 0; f < DataSet.FieldCount(); ++f) {
                    TField *field = DataSet.Fields()[f];
                    const auto &value = values[static_cast<std::size_t>(f)];
                    // A BLOB with contents has its bytes in second and leaves first Empty, which
                    // is not Null. A null BLOB has Null in first and takes the other branch, so it
                    // stays null in the copy.
                    if (field->IsBlob() && !value.first.IsNull())
                        field->SetAsBytes(value.second);
                    else
                        field->SetAsVariant(value.first);
                }
            }
            // Posts the record of the last page, or the only record if the row had no PDF pages.
            DataSet.Post();
        } catch (const Exception &e) {
            // A record the data set refuses (a required field left null) is dropped alone.
            AddError(Errors, Tr("表“%1”第 %2 行：%3").arg(TableName, QString::number(r + 1), e.Message()));
            // Drops just the record being edited. Page records of the same row that were already
            // posted stay, and the loop goes on with the next row.
            DataSet.Cancel();
        }
    }
    return 0;
}

// ---- writing ----------------------------------------------------------------------------------

Variant TTableJSon::GetValue(const TJsonValue &Json, const QString &Name)
{
    const TJsonValue *value = Json.Find(Name);
    // Empty means the member is missing, Null that it is there and holds JSON null.
    if (!value)
        return Variant();
    switch (value->Type()) {
    case jtNull: return Variant::Null();
    case jtBoolean: return Variant(value->AsBoolean());
    case jtInteger: return Variant(static_cast<std::int64_t>(value->AsInteger()));
    case jtDouble: return Variant(value->AsDouble());
    case jtString: return Variant(value->StringRef());
    default: return Variant();
    }
}

bool TTableJSon::CreateJsonValue(TJsonValue &Json, const QString &Name, const Variant &Value)
{
    TJsonValue value;
    // The first test that fits decides the JSON type. Dates come before the number tests so that
    // they are written as milliseconds, the form MillisToDateTime reads.
    if (Value.IsEmptyOrNull())
        value = TJsonValue();
    else if (Value.IsDate())
        value = TJsonValue(DateTimeToMillis(Value.AsDateTime()));
    else if (Value.IsBoolean())
        value = TJsonValue(Value.AsBoolean());
    else if (Value.IsOrdinal())
        value = TJsonValue(static_cast<std::int64_t>(Value.AsInt64()));
    else if (Value.IsFloat())
        value = TJsonValue(Value.AsDouble());
    else
        value = TJsonValue(Value.AsString());
    Json.Insert(Name, std::move(value));
    return true;
}

bool TTableJSon::CreateJsonValueByField(TJsonValue &Json, const TField &Field)
{
    // Settled first, so that a null number is written as null and not as 0.
    if (Field.IsNull()) {
        Json.Insert(Field.FieldName(), TJsonValue());
        return true;
    }
    const TFieldType type = Field.DataType();
    if (Field.IsBlob()) {
        // Written without a prefix, which ImportDataFromJSon reads back as plain base64.
        Json.Insert(Field.FieldName(), TJsonValue(QString::fromLatin1(Field.AsBytes().toBase64())));
    } else if (IsDateTimeFieldType(type)) {
        Json.Insert(Field.FieldName(), TJsonValue(DateTimeToMillis(Field.AsDateTime())));
    } else if (IsIntegerFieldType(type)) {
        // Taken as 64 bits, so large integers do not pass through a double and lose digits.
        Json.Insert(Field.FieldName(), TJsonValue(static_cast<std::int64_t>(Field.AsLargeInt())));
    } else if (type == ftBoolean) {
        Json.Insert(Field.FieldName(), TJsonValue(Field.AsBoolean()));
    } else if (dynamic_cast<const TNumericField *>(&Field)) {
        // Integers were dealt with above, so this takes the remaining numeric fields.
        Json.Insert(Field.FieldName(), TJsonValue(Field.AsFloat()));
    } else {
        return CreateJsonValue(Json, Field.FieldName(), Field.AsVariant());
    }
    return true;
}

QString TTableJSon::JSonFromDataSet(TDataSet &DataSet, const QString &FieldSetName, const QString &DataSetName)
{
    TJsonValue cols = TJsonValue::NewArray();
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        const TField *field = DataSet.Fields()[i];
        // The tests run from particular classes to general ones: with TNumericField ahead, a
        // currency field could be reported as "double". Date-times say "integer" because they are
        // written as milliseconds.
        const char *jsonType = "variant";
        if (dynamic_cast<const TStringField *>(field))
            jsonType = "string";
        else if (dynamic_cast<const TDateTimeField *>(field) || dynamic_cast<const TIntegerField *>(field)
                 || dynamic_cast<const TLargeintField *>(field))
            jsonType = "integer";
        else if (dynamic_cast<const TCurrencyField *>(field))
            jsonType = "currency";
        else if (dynamic_cast<const TNumericField *>(field))
            jsonType = "double";
        else if (dynamic_cast<const TBooleanField *>(field))
            jsonType = "boolean";
        TJsonValue column = TJsonValue::NewObject();
        column.Insert(QStringLiteral("FieldName"), field->FieldName());
        // Cuts off the "ft", so "ftString" becomes "String", the word CreateFieldByJson puts "ft"
        // before again.
        column.Insert(QStringLiteral("FieldType"), FieldTypeName(field->DataType()).mid(2));
        // JsonType and FieldIndex are for other readers of the text; CreateFieldByJson does not
        // look at them.
        column.Insert(QStringLiteral("JsonType"), jsonType);
        column.Insert(QStringLiteral("FieldSize"), field->Size());
        column.Insert(QStringLiteral("Required"), field->Required());
        column.Insert(QStringLiteral("FieldIndex"), i);
        cols.Append(std::move(column));
    }
    TJsonValue rows = TJsonValue::NewArray();
    rows.Reserve(DataSet.RecordCount());
    // The loop below moves the dataset's current record, and the controls bound to it should not
    // follow each step.
    const TControlsDisabled disabled(DataSet);
    DataSet.First();
    while (!DataSet.Eof()) {
        TJsonValue row = TJsonValue::NewObject();
        row.Reserve(DataSet.FieldCount());
        // Null fields are written too, so each row lists its members in field order, the regular
        // layout TFieldMatcher is quickest with.
        for (int i = 0; i < DataSet.FieldCount(); ++i)
            CreateJsonValueByField(row, *DataSet.Fields()[i]);
        rows.Append(std::move(row));
        DataSet.Next();
    }
    TJsonValue result = TJsonValue::NewObject();
    // CDSFromJSon looks only for "Cols" or "cols" and "Data" or "data", so text written under
    // other names is not read back by it.
    result.Insert(FieldSetName.isEmpty() ? QStringLiteral("Cols") : FieldSetName, std::move(cols));
    result.Insert(DataSetName.isEmpty() ? QStringLiteral("Data") : DataSetName, std::move(rows));
    result.Insert(QStringLiteral("Name"), DataSet.Name());
    return result.ToJson();
}
