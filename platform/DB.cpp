/*
 * Classifies field types, converts them to and from their names, and raises the layer's errors.
 * Names come from a table indexed by ordinal, so a type added to the enumeration needs its name at
 * the same position; a name left out would leave a null pointer in the last slot. The predicates
 * keep no state, and CellKindOfFieldType falls back on the BLOB one to decide how records hold a
 * value.
 */
#include "DB.h"

namespace {

// Indexed by TFieldType: the order is the enumeration's, which is the platform's.
const char *const dbFieldTypeNames[FieldTypeCount] = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
    "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd",
    "ftFixedWideChar", "ftWideMemo", "ftOraTimeStamp", "ftOraInterval",
};

} // namespace

QString FieldTypeName(int fieldType)
{
    if (fieldType < 0 || fieldType >= FieldTypeCount)
        return {};
    return QString::fromLatin1(dbFieldTypeNames[fieldType]);
}

bool FieldTypeFromName(const QString &name, TFieldType &fieldType)
{
    // The index of the matching name is the ordinal itself: "FTINTEGER" matches at 3, which is
    // ftInteger. When nothing matches, fieldType keeps the value the caller gave it.
    for (int i = 0; i < FieldTypeCount; ++i)
        if (name.compare(QLatin1String(dbFieldTypeNames[i]), Qt::CaseInsensitive) == 0) {
            fieldType = static_cast<TFieldType>(i);
            return true;
        }
    return false;
}

bool IsStringFieldType(TFieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString || type == ftFixedWideChar || type == ftGuid;
}

bool IsBlobFieldType(TFieldType type)
{
    switch (type) {
    case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo: case ftParadoxOle: case ftDBaseOle:
    case ftTypedBinary: case ftOraBlob: case ftOraClob: case ftWideMemo:
        return true;
    default:
        return false;
    }
}

bool IsIntegerFieldType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint;
}

bool IsDateTimeFieldType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp || type == ftOraTimeStamp;
}

bool FieldTypeHasNoSize(TFieldType type)
{
    // ftBCD and the string types are not listed here, so the size in their definitions counts.
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency:
    case ftDate: case ftTime: case ftDateTime: case ftAutoInc: case ftLargeint: case ftTimeStamp:
        return true;
    default:
        return false;
    }
}

bool CellKindOfFieldType(TFieldType type, TCellKind &kind)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftBoolean: case ftBCD:
        kind = TCellKind::Int64;
        return true;
    case ftFloat: case ftCurrency: case ftFMTBcd: case ftDate: case ftTime: case ftDateTime:
    case ftTimeStamp: case ftOraTimeStamp:
        kind = TCellKind::Float;
        return true;
    case ftBytes: case ftVarBytes:
        kind = TCellKind::Bytes;
        return true;
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar: case ftGuid: case ftVariant:
        kind = TCellKind::String;
        return true;
    default:
        // BLOB types are kept as bytes. The rest, such as ftCursor or ftDataSet, return false, and
        // the kind set here then means nothing.
        kind = TCellKind::Bytes;
        return IsBlobFieldType(type);
    }
}

void DatabaseError(const QString &message, const TDataSet *dataSet)
{
    // A named data set puts its name in front, as in "Orders: Record not found"; without a data
    // set or a name the message stands alone.
    if (dataSet && !dataSet->Name().isEmpty())
        throw EDatabaseError(dataSet->Name() + QStringLiteral(": ") + message);
    throw EDatabaseError(message);
}
