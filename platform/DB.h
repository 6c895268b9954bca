#pragma once
// The data-access layer: field types, field definitions, typed fields, data sets with
// navigation, bookmarks, Locate and filters, and data sources. Reports read their data through
// it (the report data-set adapter wraps a TDataSet); the in-memory client dataset (DBClient.h)
// is the one data set that keeps records.
#include "Components.h"
#include "DB_records.h"
#include "Exceptions.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;
class TField;
class TFieldDef;
class TFieldDefs;
class TFields;

// Field types with the platform's ordinals: scripts exchange them as numbers and the DataStruct
// names them by these words without "ft", so the order must not change.
enum TFieldType : int {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd,
    // Types of later platform versions: they exist but have no script name.
    ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval,
};

// Number of field types that scripts know by name (ftUnknown .. ftFMTBcd).
constexpr int FieldTypeNamedCount = 38;
// Number of field types of this layer.
constexpr int FieldTypeCount = ftOraInterval + 1;

// "ftString", ... for every type of this layer; an ordinal outside the range gives an empty text.
QString FieldTypeName(int fieldType);
// The type of a name with its "ft" prefix, without regard to case; false when no type has it.
bool FieldTypeFromName(const QString &name, TFieldType &fieldType);

// Kinds of field types, as the field classes and the converters group them.
bool IsStringFieldType(TFieldType type);    // string, fixed char, wide string, fixed wide char, GUID
bool IsBlobFieldType(TFieldType type);      // BLOB, memo, graphic and their relatives
bool IsIntegerFieldType(TFieldType type);   // smallint, integer, word, auto-increment, large integer
bool IsDateTimeFieldType(TFieldType type);  // date, time, date-time, time-stamps
// Types whose definitions carry no size (the size given is ignored).
bool FieldTypeHasNoSize(TFieldType type);

// How the in-memory records store a type (BCD as currency-scaled integers, dates as days,
// memos as bytes, Variants as tagged text); false for types the records cannot hold.
bool CellKindOfFieldType(TFieldType type, TCellKind &kind);

// Sets exchanged with scripts as integers: bit 0 is the first member, bit 1 the second.
using TLocateOptions = unsigned;
constexpr TLocateOptions loCaseInsensitive = 1;
constexpr TLocateOptions loPartialKey = 2;

using TFilterOptions = unsigned;
constexpr TFilterOptions foCaseInsensitive = 1;
constexpr TFilterOptions foNoPartialCompare = 2;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsOpening };

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode,
};

enum TGetMode { gmCurrent, gmNext, gmPrior };

// A position in a data set: opaque bytes. An empty bookmark denotes no record.
using TBookmark = QByteArray;

using TDataSetNotifyEvent = std::function<void(TDataSet *DataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet *DataSet, bool &Accept)>;
using TFieldNotifyEvent = std::function<void(TField *Sender)>;
using TFieldGetTextEvent = std::function<void(TField *Sender, QString &Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField *Sender, const QString &Text)>;

// Registers the data-access classes with the class registry (start-up of the layer).
void RegisterDBClasses();

// Raised by the layer with the platform's texts, e.g. "Duplicate name 'x' in TFieldDefs".
[[noreturn]] void DatabaseError(const QString &message, const TDataSet *dataSet = nullptr);

#include "DB_fielddefs.h"
#include "DB_fields.h"
#include "DB_dataset.h"
#include "DB_datasource.h"
