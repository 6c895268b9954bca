#pragma once
// DataStruct JSON to in-memory client datasets, one per table, and a dataset back to JSON.
//
// Shapes read: a root object with the arrays "Tables" and then "tables" (both when both are
// there), or else the root itself as the one table; a table has "Name"/"name", "Cols"/"cols" and
// "Data"/"data". Date-times travel as milliseconds since 1970 UTC and are held in local time;
// BLOBs travel as base64, optionally behind "base64/jpg:", "base64/png:", "base64/gif:" or
// "base64/pdf:" (a PDF becomes one record per page, each holding a JPEG picture of its page).
//
// A bad value (a date out of range, undecodable data, a PDF that cannot be read) leaves its field
// null and adds one line naming table, row and column to the caller's error list; the import
// carries on, so a single bad cell never costs the whole template its data.
#include "DBClient.h"
#include "Json.h"
#include "Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// Result codes shared by the data and template operations of the application.
enum : int {
    jrDone = 1,
    jrNoColumns = -1,
    jrNoData = -2,
    jrNoObject = -3,
    jrTemplateMissing = -4,
    jrTemplateInvalid = -5,
    jrBindFailed = -6,
    jrDuplicateField = -7,
    jrOtherError = -100,
    jrDatabaseError = -101,
};

class TqvxDBDataset;

// The tables of one DataStruct, in the order they were built, and the report data sets made over
// them when they are bound to a report; the list owns both, so whoever keeps the list keeps the
// report's data alive.
class TCDSList
{
public:
    TCDSList();
    ~TCDSList();
    TCDSList(const TCDSList &) = delete;
    TCDSList &operator=(const TCDSList &) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TMyClientDataSet *ClientDataSets(int index) const { return GetCDS(index); }
    TMyClientDataSet *GetCDS(int index) const;
    void SetCDS(int index, std::unique_ptr<TMyClientDataSet> value);
    void Add(std::unique_ptr<TMyClientDataSet> value) { FItems.push_back(std::move(value)); }

    // The report data sets of the last binding (TReportHelper::SetDatasetForReport).
    int WrapperCount() const { return static_cast<int>(FWrappers.size()); }
    TqvxDBDataset *Wrappers(int index) const;
    void AddWrapper(std::unique_ptr<TqvxDBDataset> value);
    // Frees them; each leaves the process-wide data set list and every report list it was in.
    void ClearWrappers();

private:
    std::vector<std::unique_ptr<TMyClientDataSet>> FItems;
    // Declared after the tables: freed before them, so no wrapper outlives its source.
    std::vector<std::unique_ptr<TqvxDBDataset>> FWrappers;
};

// Where the import writes the lines of values it could not take; nullptr: not collected.
using TImportErrors = QStringList;

class TTableJSon
{
public:
    TTableJSon() = delete;

    // FieldSetName and DataSetName are accepted for the callers' sake; the member names read are
    // fixed (see above). Text that does not parse gives an empty list (and one error line).
    static std::unique_ptr<TCDSList> MultiCDSFromJson(const QString &Json, const QString &FieldSetName,
                                                      const QString &DataSetName, TImportErrors *Errors = nullptr);
    static std::unique_ptr<TCDSList> MultiCDSFromJson(TJsonValue &jsonObj, const QString &FieldSetName,
                                                      const QString &DataSetName, TImportErrors *Errors = nullptr);

    // Rebuilds one dataset from one table object: 1, -1, -2 or -3. The column objects are
    // normalised in place (member names, "int"/"str").
    static int CDSFromJson(TMyClientDataSet &CDS, const QString &Json, const QString &FieldSetName,
                           const QString &DataSetName, TImportErrors *Errors = nullptr);
    static int CDSFromJSon(TMyClientDataSet &CDS, TJsonValue *Json, const QString &FieldSetName,
                           const QString &DataSetName, TImportErrors *Errors = nullptr);

    // Replaces the definitions by those of the column array: 1, or the code of the last column
    // that could not be added (-7 duplicate name, -101 other database error, -100 otherwise,
    // an unknown type word among them).
    static int CreateFieldByJson(TFieldDefs &Fields, TJsonValue &ColsJson, TImportErrors *Errors = nullptr,
                                 const QString &TableName = QString());
    // Appends one record per row (one per page for PDF values); returns 0.
    static int ImportDataFromJSon(TDataSet &DataSet, const TJsonValue &DataJson, TImportErrors *Errors = nullptr,
                                  const QString &TableName = QString());

    // A JSON value converted for a field's class; raises EConvertError for a date-time outside
    // the years 1 to 9999.
    static Variant GetValue2Field(const TField &Field, const TJsonValue &JsonValue);
    // A member as a Variant of its own JSON type; objects, arrays and missing members: Empty.
    static Variant GetValue(const TJsonValue &Json, const QString &Name);
    static bool CreateJsonValue(TJsonValue &Json, const QString &Name, const Variant &Value);
    static bool CreateJsonValueByField(TJsonValue &Json, const TField &Field);

    // The JSON text of a whole dataset: columns, rows and "Name"; empty names take "Cols" and
    // "Data". The dataset is left on its last record.
    static QString JSonFromDataSet(TDataSet &DataSet, const QString &FieldSetName = QString(),
                                   const QString &DataSetName = QString());

    // Milliseconds since 1970 UTC to local date-time and back; false outside the years 1..9999.
    static bool MillisToDateTime(std::int64_t Millis, double &DateTime);
    static std::int64_t DateTimeToMillis(double DateTime);
};
