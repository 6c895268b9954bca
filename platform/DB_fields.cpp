/*
 * Gives typed access to one column of a data set's current record. Reads go through ReadRow, which
 * finds the row and rules out nulls, and then take the cell from Cells(). Writes end in one of the
 * Write methods, which ask the data set for the row, store the cell and report the change. TField
 * supplies default conversions, many of which only raise an access error, and the derived classes
 * override those that suit their kind of cell. Null cells read as zero, false or empty text, while
 * AsVariant and IsNull keep null apart from such values.
 */
#include "DB.h"
#include "SysUtils.h"

#include <cmath>
#include <limits>

// ---- TField ---------------------------------------------------------------------------------

TField::TField(TDataSet *dataSet, TFieldType dataType) : TComponent(nullptr), FDataSet(dataSet), FDataType(dataType)
{
}

TField::~TField() = default;

int TField::Index() const
{
    return FDataSet ? FDataSet->Fields().IndexOf(this) : -1;
}

int TField::DisplayWidth() const
{
    return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth();
}

bool TField::CanModify() const
{
    return !FReadOnly && FDataSet && FDataSet->Active();
}

TCellKind TField::CellKind() const
{
    // Preset so that the result is defined even if CellKindOfFieldType does not assign a kind for
    // the type.
    TCellKind kind = TCellKind::String;
    CellKindOfFieldType(FDataType, kind);
    return kind;
}

void TField::AccessError(const char *typeName) const
{
    DatabaseError(QStringLiteral("Cannot access field '%1' as type %2").arg(DisplayName(), QLatin1String(typeName)));
}

void TField::ConvertError(const QString &text, const char *kind) const
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(kind)));
}

// Succeeds only with a data set, a column, an active row and a cell that is not null. Callers use
// row only after a true result; on false it may be unset.
bool TField::ReadRow(std::uint32_t &row) const
{
    if (!FDataSet || FColumn < 0 || !FDataSet->ActiveRow(row))
        return false;
    return !FDataSet->Store()->IsNull(row, FColumn);
}

// Dereferences FDataSet unchecked, so call it only after ReadRow has returned true.
const TRecordStore &TField::Cells() const
{
    return *FDataSet->Store();
}

// Also true for a field without a data set or column and when there is no active row, not just for
// a null cell.
bool TField::IsNull() const
{
    std::uint32_t row;
    return !ReadRow(row);
}

// The order is the same in all Write methods and matters: BeginFieldWrite supplies the row to
// store into, and FieldChanged comes last so that whoever it notifies reads the new value. The
// field must belong to a data set by then. Range checks and conversions are the caller's task and
// come before this call, so a refused value never begins a write.
void TField::WriteInt64(std::int64_t value)
{
    const std::uint32_t row = FDataSet->BeginFieldWrite(this);
    FDataSet->Store()->SetInt64(row, FColumn, value);
    FDataSet->FieldChanged(this);
}

void TField::WriteFloat(double value)
{
    const std::uint32_t row = FDataSet->BeginFieldWrite(this);
    FDataSet->Store()->SetFloat(row, FColumn, value);
    FDataSet->FieldChanged(this);
}

void TField::WriteString(QString value)
{
    const std::uint32_t row = FDataSet->BeginFieldWrite(this);
    FDataSet->Store()->SetString(row, FColumn, std::move(value));
    FDataSet->FieldChanged(this);
}

void TField::WriteBytes(QByteArray value)
{
    const std::uint32_t row = FDataSet->BeginFieldWrite(this);
    FDataSet->Store()->SetBytes(row, FColumn, std::move(value));
    FDataSet->FieldChanged(this);
}

void TField::WriteNull()
{
    const std::uint32_t row = FDataSet->BeginFieldWrite(this);
    FDataSet->Store()->SetNull(row, FColumn);
    FDataSet->FieldChanged(this);
}

void TField::Clear()
{
    WriteNull();
}

// The base conversions go through the Variant of the value, so every class only implements
// its own kind; classes override where the platform converts differently.
QString TField::AsString() const
{
    return AsVariant().AsString();
}

void TField::SetAsString(const QString &value)
{
    SetAsVariant(Variant(value));
}

// This and the similar methods below are the answer for classes without such a conversion.
// AccessError raises an exception, which is why no return statement follows it.
std::int32_t TField::AsInteger() const
{
    AccessError("Integer");
}

void TField::SetAsInteger(std::int32_t)
{
    AccessError("Integer");
}

std::int64_t TField::AsLargeInt() const
{
    return AsInteger();
}

void TField::SetAsLargeInt(std::int64_t value)
{
    // The default route passes through 32 bits, so a value such as 2147483648 is refused here
    // instead of being cut by the cast below. Classes that can take 64-bit input override this
    // method.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        AccessError("Largeint");
    SetAsInteger(static_cast<std::int32_t>(value));
}

double TField::AsFloat() const
{
    AccessError("Float");
}

void TField::SetAsFloat(double)
{
    AccessError("Float");
}

Currency TField::AsCurrency() const
{
    // Goes through double; TFloatField overrides both currency methods to spare its scaled values
    // that detour.
    return Currency::FromExtended(AsFloat());
}

void TField::SetAsCurrency(Currency value)
{
    SetAsFloat(value.ToDouble());
}

double TField::AsDateTime() const
{
    AccessError("DateTime");
}

void TField::SetAsDateTime(double)
{
    AccessError("DateTime");
}

bool TField::AsBoolean() const
{
    AccessError("Boolean");
}

void TField::SetAsBoolean(bool)
{
    AccessError("Boolean");
}

Variant TField::AsVariant() const
{
    AccessError("Variant");
}

void TField::SetAsVariant(const Variant &)
{
    AccessError("Variant");
}

Variant TField::OldValue() const
{
    if (!FDataSet)
        return Variant::Null();
    // A record being inserted has no earlier value.
    if (FDataSet->State() == dsInsert)
        return Variant::Null();
    // While editing, the value comes from the row the view holds at the cursor, whereas AsVariant
    // reads the row that ActiveRow reports. In other states the current value is also the old one.
    if (FDataSet->State() == dsEdit && FDataSet->FCursor >= 0)
        return FDataSet->RowValue(FDataSet->FView[FDataSet->FCursor], const_cast<TField *>(this));
    return AsVariant();
}

QByteArray TField::AsBytes() const
{
    return AsString().toUtf8();
}

void TField::SetAsBytes(const QByteArray &value)
{
    SetAsString(QString::fromUtf8(value));
}

QString TField::GetText(bool) const
{
    return AsString();
}

QString TField::DisplayText() const
{
    // A handler replaces GetText altogether: text starts out empty, so a handler that leaves it
    // alone makes the field show nothing. The flag is true here for display and false in Text(),
    // which gives the text for editing.
    QString text;
    if (OnGetText)
        OnGetText(const_cast<TField *>(this), text, true);
    else
        text = GetText(true);
    return text;
}

QString TField::Text() const
{
    QString text;
    if (OnGetText)
        OnGetText(const_cast<TField *>(this), text, false);
    else
        text = GetText(false);
    return text;
}

void TField::SetText(const QString &value)
{
    // With a handler assigned nothing is stored here; the handler has to write the value itself.
    if (OnSetText)
        OnSetText(this, value);
    else
        SetAsString(value);
}

// ---- TStringField ---------------------------------------------------------------------------

TStringField::TStringField(TDataSet *dataSet, TFieldType dataType) : TField(dataSet, dataType)
{
    FSize = 20;
}

QString TStringField::AsString() const
{
    std::uint32_t row;
    return ReadRow(row) ? Cells().String(row, FColumn) : QString();
}

// With FSize 20 a text of 25 characters is stored as its first 20, without an error. A size of 0
// or less turns the limit off. Empty text goes through WriteString and not WriteNull, unlike in
// the number and date fields.
void TStringField::SetAsString(const QString &value)
{
    // The record keeps at most Size characters, as the platform's string buffers do.
    if (FSize > 0 && value.size() > FSize)
        WriteString(value.left(FSize));
    else
        WriteString(value);
}

std::int32_t TStringField::AsInteger() const
{
    // A null cell arrives here as an empty string, since AsString does not tell the two apart. The
    // same holds for the other parsing reads of this class.
    return StrToInt(AsString());
}

void TStringField::SetAsInteger(std::int32_t value)
{
    SetAsString(QString::number(value));
}

std::int64_t TStringField::AsLargeInt() const
{
    return StrToInt64(AsString());
}

void TStringField::SetAsLargeInt(std::int64_t value)
{
    SetAsString(QString::number(value));
}

double TStringField::AsFloat() const
{
    return static_cast<double>(StrToFloat(AsString()));
}

void TStringField::SetAsFloat(double value)
{
    SetAsString(FloatToStr(value));
}

double TStringField::AsDateTime() const
{
    return StrToDateTime(AsString());
}

void TStringField::SetAsDateTime(double value)
{
    SetAsString(DateTimeToStr(value));
}

bool TStringField::AsBoolean() const
{
    // The platform looks at the first character only: T/Y true, F/N false, empty false.
    const QString text = AsString();
    if (text.isEmpty())
        return false;
    switch (text.at(0).toUpper().unicode()) {
    case 'T': case 'Y': return true;
    case 'F': case 'N': return false;
    // Text such as "1" ends here with an EConvertError, while "yes" and "No" have been decided by
    // their first letter.
    default: ConvertError(text, "boolean value");
    }
}

void TStringField::SetAsBoolean(bool value)
{
    // Writes letters that AsBoolean reads back as the same value.
    SetAsString(value ? QStringLiteral("T") : QStringLiteral("F"));
}

Variant TStringField::AsVariant() const
{
    // Reads the row itself instead of calling AsString, which would turn a null into an empty
    // string.
    std::uint32_t row;
    if (!ReadRow(row))
        return Variant::Null();
    return Variant(Cells().String(row, FColumn));
}

void TStringField::SetAsVariant(const Variant &value)
{
    if (value.IsEmptyOrNull())
        WriteNull();
    else
        SetAsString(value.AsString());
}

// ---- TNumericField --------------------------------------------------------------------------

QString TNumericField::FormatNumber(double value, bool displayText, bool isInteger) const
{
    // The edit format counts only for editing and only if one is set; otherwise the display format
    // serves both uses.
    const QString &mask = (!displayText && !FEditFormat.isEmpty()) ? FEditFormat : FDisplayFormat;
    if (!mask.isEmpty())
        return FormatFloat(mask, value);
    // The cast loses nothing for the 32-bit values TIntegerField passes, as a double holds them
    // exactly. TLargeintField has its own GetText because its values can exceed that.
    if (isInteger)
        return QString::number(static_cast<qlonglong>(value));
    return FloatToStr(value);
}

// ---- TIntegerField --------------------------------------------------------------------------

TIntegerField::TIntegerField(TDataSet *dataSet, TFieldType dataType) : TNumericField(dataSet, dataType)
{
}

std::int64_t TIntegerField::MinValue() const
{
    // Together with MaxValue this gives -32768 to 32767 for ftSmallint, 0 to 65535 for ftWord and
    // the full 32-bit range for the other types.
    switch (FDataType) {
    case ftSmallint: return std::numeric_limits<std::int16_t>::min();
    case ftWord: return 0;
    default: return std::numeric_limits<std::int32_t>::min();
    }
}

std::int64_t TIntegerField::MaxValue() const
{
    switch (FDataType) {
    case ftSmallint: return std::numeric_limits<std::int16_t>::max();
    case ftWord: return std::numeric_limits<std::uint16_t>::max();
    default: return std::numeric_limits<std::int32_t>::max();
    }
}

std::int32_t TIntegerField::AsInteger() const
{
    std::uint32_t row;
    // The narrowing cast keeps the value intact for whatever SetAsLargeInt wrote, because its
    // range check admits nothing beyond 32 bits.
    return ReadRow(row) ? static_cast<std::int32_t>(Cells().Int64(row, FColumn)) : 0;
}

void TIntegerField::SetAsInteger(std::int32_t value)
{
    // Takes the 64-bit route for its range check: 70000 fits the parameter but is refused for an
    // ftWord field.
    SetAsLargeInt(value);
}

std::int64_t TIntegerField::AsLargeInt() const
{
    return AsInteger();
}

void TIntegerField::SetAsLargeInt(std::int64_t value)
{
    // Integers, floats, text and variants all pass this check before anything is written. Setting
    // 40000 on an ftSmallint field raises the error with the range -32768 to 32767 and leaves the
    // cell as it was.
    if (value < MinValue() || value > MaxValue())
        DatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                          .arg(value)
                          .arg(DisplayName())
                          .arg(MinValue())
                          .arg(MaxValue()));
    WriteInt64(value);
}

QString TIntegerField::AsString() const
{
    return IsNull() ? QString() : QString::number(AsInteger());
}

void TIntegerField::SetAsString(const QString &value)
{
    // Text of blanks only means null, not zero; surrounding blanks are removed before parsing, so
    // " 42 " stores 42.
    if (value.trimmed().isEmpty())
        WriteNull();
    else
        SetAsLargeInt(StrToInt64(value.trimmed()));
}

double TIntegerField::AsFloat() const
{
    return AsInteger();
}

void TIntegerField::SetAsFloat(double value)
{
    // Rounds to a whole number first, so the range check applies to the rounded value.
    SetAsLargeInt(Round(value));
}

Variant TIntegerField::AsVariant() const
{
    if (IsNull())
        return Variant::Null();
    // The variant gets the width of the field type, so that a reader sees a 16-bit value for
    // ftSmallint and ftWord.
    switch (FDataType) {
    case ftSmallint: return Variant(static_cast<std::int16_t>(AsInteger()));
    case ftWord: return Variant(static_cast<std::uint16_t>(AsInteger()));
    default: return Variant(AsInteger());
    }
}

void TIntegerField::SetAsVariant(const Variant &value)
{
    // Asking the variant for 64 bits lets SetAsLargeInt see and refuse values that are too large,
    // where a 32-bit read could not pass them on.
    if (value.IsEmptyOrNull())
        WriteNull();
    else
        SetAsLargeInt(value.AsInt64());
}

QString TIntegerField::GetText(bool displayText) const
{
    return IsNull() ? QString() : FormatNumber(AsInteger(), displayText, true);
}

// ---- TLargeintField -------------------------------------------------------------------------

TLargeintField::TLargeintField(TDataSet *dataSet) : TNumericField(dataSet, ftLargeint)
{
}

std::int64_t TLargeintField::AsLargeInt() const
{
    std::uint32_t row;
    return ReadRow(row) ? Cells().Int64(row, FColumn) : 0;
}

void TLargeintField::SetAsLargeInt(std::int64_t value)
{
    // A 64-bit cell takes any value of the parameter, so there is no range check as in
    // TIntegerField.
    WriteInt64(value);
}

std::int32_t TLargeintField::AsInteger() const
{
    return static_cast<std::int32_t>(AsLargeInt());
}

void TLargeintField::SetAsInteger(std::int32_t value)
{
    WriteInt64(value);
}

QString TLargeintField::AsString() const
{
    return IsNull() ? QString() : QString::number(AsLargeInt());
}

void TLargeintField::SetAsString(const QString &value)
{
    if (value.trimmed().isEmpty())
        WriteNull();
    else
        WriteInt64(StrToInt64(value.trimmed()));
}

double TLargeintField::AsFloat() const
{
    return static_cast<double>(AsLargeInt());
}

void TLargeintField::SetAsFloat(double value)
{
    WriteInt64(Round(value));
}

Variant TLargeintField::AsVariant() const
{
    // std::int64_t is long on some platforms; the cast makes the choice of Variant constructor the
    // same on all of them.
    return IsNull() ? Variant::Null() : Variant(static_cast<long long>(AsLargeInt()));
}

void TLargeintField::SetAsVariant(const Variant &value)
{
    if (value.IsEmptyOrNull())
        WriteNull();
    else
        WriteInt64(value.AsInt64());
}

QString TLargeintField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const QString &mask = (!displayText && !FEditFormat.isEmpty()) ? FEditFormat : FDisplayFormat;
    // Without a mask the digits come straight from the integer. A double is exact only up to 2^53,
    // so 9007199254740993 would come out as 9007199254740992; with a mask the value does pass
    // through a double.
    return mask.isEmpty() ? QString::number(AsLargeInt()) : FormatFloat(mask, static_cast<double>(AsLargeInt()));
}

// ---- TFloatField ----------------------------------------------------------------------------

TFloatField::TFloatField(TDataSet *dataSet, TFieldType dataType) : TNumericField(dataSet, dataType)
{
    // Both types start with size 4, but only ftBCD is stored as a scaled integer; the methods
    // below treat ftFMTBcd as a plain float.
    if (dataType == ftBCD || dataType == ftFMTBcd)
        FSize = 4;
}

double TFloatField::AsFloat() const
{
    std::uint32_t row;
    if (!ReadRow(row))
        return 0;
    // BCD keeps four decimals in a scaled integer.
    if (FDataType == ftBCD)
        return Currency::FromScaled(Cells().Int64(row, FColumn)).ToDouble();
    return Cells().Float(row, FColumn);
}

void TFloatField::SetAsFloat(double value)
{
    // Checked before either branch, as neither value may reach the store or the conversion to a
    // scaled integer. For ftBCD a value of 1.25 is stored as 12500, and AsFloat turns it back.
    if (std::isnan(value) || std::isinf(value))
        DatabaseError(QStringLiteral("Invalid value for field '%1'").arg(DisplayName()));
    if (FDataType == ftBCD)
        WriteInt64(Currency::FromExtended(value).Scaled);
    else
        WriteFloat(value);
}

Currency TFloatField::AsCurrency() const
{
    std::uint32_t row;
    // Takes the scaled integer as it is, without rounding through a double. A null ftBCD cell
    // falls through to AsFloat and gives zero.
    if (FDataType == ftBCD && ReadRow(row))
        return Currency::FromScaled(Cells().Int64(row, FColumn));
    return Currency::FromExtended(AsFloat());
}

void TFloatField::SetAsCurrency(Currency value)
{
    // The scaled integer is stored unchanged. The check for NaN and infinity in SetAsFloat is not
    // needed, since a scaled integer can hold neither.
    if (FDataType == ftBCD)
        WriteInt64(value.Scaled);
    else
        WriteFloat(value.ToDouble());
}

std::int32_t TFloatField::AsInteger() const
{
    // Rounds instead of cutting off the fraction: 2.7 reads as 3.
    return static_cast<std::int32_t>(Round(AsFloat()));
}

void TFloatField::SetAsInteger(std::int32_t value)
{
    SetAsFloat(value);
}

std::int64_t TFloatField::AsLargeInt() const
{
    return Round(AsFloat());
}

void TFloatField::SetAsLargeInt(std::int64_t value)
{
    SetAsFloat(static_cast<double>(value));
}

QString TFloatField::AsString() const
{
    return IsNull() ? QString() : FloatToStr(AsFloat());
}

void TFloatField::SetAsString(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        WriteNull();
        return;
    }
    SetAsFloat(static_cast<double>(StrToFloat(value)));
}

Variant TFloatField::AsVariant() const
{
    if (IsNull())
        return Variant::Null();
    // ftBCD is handed out as currency, so its four decimals stay exact; SetAsVariant takes
    // currency back by the same direct way.
    if (FDataType == ftBCD)
        return Variant(AsCurrency());
    return Variant(AsFloat());
}

void TFloatField::SetAsVariant(const Variant &value)
{
    if (value.IsEmptyOrNull())
        WriteNull();
    else if (value.Kind() == varCurrency)
        SetAsCurrency(value.AsCurrency());
    else
        SetAsFloat(value.AsDouble());
}

QString TFloatField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const double value = AsFloat();
    const QString &mask = (!displayText && !FEditFormat.isEmpty()) ? FEditFormat : FDisplayFormat;
    // A mask wins over the currency setting. Without one the currency form is used for display
    // only, so the text offered for editing is a plain number. AsString ignores masks and
    // precision altogether.
    if (!mask.isEmpty())
        return FormatFloat(mask, value);
    if (FCurrency && displayText)
        return FloatToStrF(value, ffCurrency, FPrecision, FormatSettings().CurrencyDecimals);
    return FloatToStrF(value, ffGeneral, FPrecision, 0);
}

// ---- TBooleanField --------------------------------------------------------------------------

TBooleanField::TBooleanField(TDataSet *dataSet) : TField(dataSet, ftBoolean)
{
}

QString TBooleanField::BoolText(bool value) const
{
    // FDisplayValues holds the true text, a semicolon and the false text. For "Yes;No" the
    // semicolon is at 3, so left(3) gives "Yes" and mid(4) gives "No". Without a semicolon the
    // whole string is the true text and false shows as empty.
    const int semicolon = FDisplayValues.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return value ? FDisplayValues : QString();
    return value ? FDisplayValues.left(semicolon) : FDisplayValues.mid(semicolon + 1);
}

bool TBooleanField::AsBoolean() const
{
    std::uint32_t row;
    // Null counts as false, and any value other than zero as true.
    return ReadRow(row) && Cells().Int64(row, FColumn) != 0;
}

void TBooleanField::SetAsBoolean(bool value)
{
    WriteInt64(value ? 1 : 0);
}

std::int32_t TBooleanField::AsInteger() const
{
    return AsBoolean() ? 1 : 0;
}

void TBooleanField::SetAsInteger(std::int32_t value)
{
    SetAsBoolean(value != 0);
}

QString TBooleanField::AsString() const
{
    return IsNull() ? QString() : BoolText(AsBoolean());
}

void TBooleanField::SetAsString(const QString &value)
{
    // Only empty text means null here; blanks are not trimmed and go on to the comparison.
    if (value.isEmpty()) {
        WriteNull();
        return;
    }
    // A prefix of either display value chooses it, as the platform's boolean field does.
    const QString trueText = BoolText(true);
    const QString falseText = BoolText(false);
    // The entered text must be the beginning of a display value, in any case: with "Yes;No", "y"
    // gives true and "NO" gives false, while "Yess" raises the error. The true text is tried
    // first, so it wins when an entry fits both.
    if (!trueText.isEmpty() && trueText.startsWith(value, Qt::CaseInsensitive))
        SetAsBoolean(true);
    else if (!falseText.isEmpty() && falseText.startsWith(value, Qt::CaseInsensitive))
        SetAsBoolean(false);
    else
        DatabaseError(QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(value, DisplayName()));
}

Variant TBooleanField::AsVariant() const
{
    return IsNull() ? Variant::Null() : Variant(AsBoolean());
}

void TBooleanField::SetAsVariant(const Variant &value)
{
    if (value.IsEmptyOrNull())
        WriteNull();
    else
        SetAsBoolean(value.AsBoolean());
}

QString TBooleanField::GetText(bool) const
{
    return AsString();
}

// ---- TDateTimeField -------------------------------------------------------------------------

TDateTimeField::TDateTimeField(TDataSet *dataSet, TFieldType dataType) : TField(dataSet, dataType)
{
}

double TDateTimeField::AsDateTime() const
{
    std::uint32_t row;
    return ReadRow(row) ? Cells().Float(row, FColumn) : 0;
}

void TDateTimeField::SetAsDateTime(double value)
{
    // Must come before the truncation below, which cannot turn NaN or infinity into a usable day
    // or time.
    if (std::isnan(value) || std::isinf(value))
        DatabaseError(QStringLiteral("Invalid value for field '%1'").arg(DisplayName()));
    // A date field keeps the day only, a time field the time only.
    if (FDataType == ftDate)
        value = std::trunc(value);
    else if (FDataType == ftTime)
        value = std::fabs(value - std::trunc(value));
    // For 45000.75 an ftDate field stores 45000, an ftTime field 0.75 and other types the whole
    // value. The sign is dropped from times: -1.25 gives 0.25, since the fraction of a negative
    // date-time counts forward from midnight.
    WriteFloat(value);
}

double TDateTimeField::AsFloat() const
{
    return AsDateTime();
}

void TDateTimeField::SetAsFloat(double value)
{
    SetAsDateTime(value);
}

QString TDateTimeField::AsString() const
{
    // Uses the edit form, so FDisplayFormat never affects the string value.
    return GetText(false);
}

void TDateTimeField::SetAsString(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        WriteNull();
        return;
    }
    // The field type picks the parser, and SetAsDateTime then trims the result to the part the
    // type keeps.
    switch (FDataType) {
    case ftDate: SetAsDateTime(StrToDate(value)); break;
    case ftTime: SetAsDateTime(StrToTime(value)); break;
    default: SetAsDateTime(StrToDateTime(value)); break;
    }
}

Variant TDateTimeField::AsVariant() const
{
    return IsNull() ? Variant::Null() : Variant::FromDate(AsDateTime());
}

void TDateTimeField::SetAsVariant(const Variant &value)
{
    if (value.IsEmptyOrNull())
        WriteNull();
    else
        SetAsDateTime(value.AsDateTime());
}

QString TDateTimeField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const double value = AsDateTime();
    // The display format applies to display only; text for editing keeps the standard form below,
    // to match the parser SetAsString picks for the type.
    if (displayText && !FDisplayFormat.isEmpty())
        return FormatDateTime(FDisplayFormat, value);
    // "ddddd" is the short date, "t" the short time and "c" the date together with the time.
    switch (FDataType) {
    case ftDate: return FormatDateTime(QStringLiteral("ddddd"), value);
    case ftTime: return FormatDateTime(QStringLiteral("t"), value);
    default: return FormatDateTime(QStringLiteral("c"), value);
    }
}

