// BLOB, binary and Variant fields, the field list and field creation.
#include "CodePages.h"
#include "DB.h"

#include <QFile>

namespace {

// Memo bytes are text in the system ANSI code page, as the platform's memo fields keep them.
QString dbMemoDecode(const QByteArray &bytes)
{
    return CodePageToUnicode(CP_ACP, bytes);
}

QByteArray dbMemoEncode(const QString &text)
{
    return UnicodeToCodePage(CP_ACP, text);
}

QString dbWideDecode(const QByteArray &bytes)
{
    // The division drops an odd last byte, so 5 bytes give 2 characters. This constructor copies
    // the characters, so the result does not depend on how long the byte array lives.
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

// Each QChar takes two bytes, so "ab" becomes 4 bytes. No byte order mark is added here, and
// dbWideDecode removes none.
QByteArray dbWideEncode(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.constData()), text.size() * 2);
}

// Binary contents travel in Variants as arrays of bytes (0-based), as the platform hands them
// out: a text would pass the bytes through a code page and lose those it cannot map.
Variant dbBytesToVariant(const QByteArray &bytes)
{
    // Both bounds are inclusive: 3 bytes ask for the range 0..2.
    Variant result = VarArrayCreate({0, int(bytes.size()) - 1}, varByte);
    for (int i = 0; i < bytes.size(); ++i)
        result.ElementRef({i}) = Variant(std::uint8_t(bytes[i]));
    return result;
}

// A byte array's elements (each taken modulo 256) or, for any other value, nothing: the caller
// stores texts by its own rule.
bool dbVariantToBytes(const Variant &value, QByteArray &bytes)
{
    if (!value.IsArray() || value.ArrayDimCount() != 1)
        return false;
    // The array may start at any index: bounds 5..7 give three bytes. Widening before the
    // subtraction keeps the count from overflowing an int.
    const int low = value.ArrayLowBound(1), high = value.ArrayHighBound(1);
    bytes.clear();
    bytes.reserve(qsizetype(high) - low + 1);
    // The mask brings wider or negative elements down to one byte: 256 becomes 0 and -1 becomes
    // 255.
    for (int i = low; i <= high; ++i)
        bytes.append(char(value.GetElement({i}).AsInteger() & 0xFF));
    return true;
}

} // namespace

// Both setters are virtual, so the field's own class decides the stored form: TBlobField turns an
// empty array into null, and text becomes Latin-1 in binary fields, ANSI in memos and UTF-16 in
// wide memos. An array that does not have exactly one dimension also takes the text path.
void TField::WriteVariantAsBytes(const Variant &value)
{
    QByteArray bytes;
    if (value.IsEmptyOrNull())
        WriteNull();
    else if (dbVariantToBytes(value, bytes))
        SetAsBytes(bytes);
    else
        SetAsString(value.AsString());
}

// ---- TBinaryField ---------------------------------------------------------------------------

QByteArray TBinaryField::AsBytes() const
{
    // ReadRow fails both without a current record and for a null cell. Either case gives an empty
    // array, so a caller that must tell null from empty has to ask IsNull.
    std::uint32_t row;
    return ReadRow(row) ? Cells().Bytes(row, FColumn) : QByteArray();
}

// An empty value goes to WriteBytes like any other, unlike in TBlobField, where it becomes null.
void TBinaryField::SetAsBytes(const QByteArray &value)
{
    WriteBytes(value);
}

QString TBinaryField::AsString() const
{
    return QString::fromLatin1(AsBytes());
}

void TBinaryField::SetAsString(const QString &value)
{
    // Latin-1 ends at U+00FF, so characters beyond it do not survive. Text that came from AsString
    // does, since each of its characters stands for one byte.
    SetAsBytes(value.toLatin1());
}

Variant TBinaryField::AsVariant() const
{
    return IsNull() ? Variant::Null() : dbBytesToVariant(AsBytes());
}

void TBinaryField::SetAsVariant(const Variant &value)
{
    WriteVariantAsBytes(value);
}

// ---- TBlobField -----------------------------------------------------------------------------

TBlobField::TBlobField(TDataSet *dataSet, TFieldType dataType) : TField(dataSet, dataType)
{
}

QByteArray TBlobField::AsBytes() const
{
    std::uint32_t row;
    return ReadRow(row) ? Cells().Bytes(row, FColumn) : QByteArray();
}

void TBlobField::SetAsBytes(const QByteArray &value)
{
    // An empty BLOB is a null BLOB, as in the platform's client data sets.
    if (value.isEmpty())
        WriteNull();
    else
        WriteBytes(value);
}

QString TBlobField::AsString() const
{
    return dbMemoDecode(AsBytes());
}

// Passing through SetAsBytes means that an empty text makes the field null.
void TBlobField::SetAsString(const QString &value)
{
    SetAsBytes(dbMemoEncode(value));
}

Variant TBlobField::AsVariant() const
{
    if (IsNull())
        return Variant::Null();
    // AsString is virtual, so a wide memo is decoded as UTF-16 here while other memos use the ANSI
    // code page.
    return HoldsText() ? Variant(AsString()) : dbBytesToVariant(AsBytes());
}

void TBlobField::SetAsVariant(const Variant &value)
{
    WriteVariantAsBytes(value);
}

// Replaces the whole value. If nothing is left to read after the stream's position, the field
// becomes null.
void TBlobField::LoadFromStream(QIODevice &stream)
{
    SetAsBytes(stream.readAll());
}

void TBlobField::SaveToStream(QIODevice &stream) const
{
    // A null field writes nothing and raises no error. Otherwise a short write counts as a
    // failure, just like the -1 that QIODevice returns on error.
    const QByteArray bytes = AsBytes();
    if (!bytes.isEmpty() && stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TBlobField::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromStream(file);
}

// The file is created or truncated before the field is read, so a null field leaves an empty file.
// The QFile destructor closes it, also when SaveToStream throws.
void TBlobField::SaveToFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    SaveToStream(file);
}

QString TBlobField::GetText(bool displayText) const
{
    // The editing text is the full contents; only the display text is replaced by a marker, for
    // instance "(MEMO)" with contents and "(memo)" for null.
    if (!displayText)
        return AsString();
    const QString kind = BlobTypeText();
    return IsNull() ? QStringLiteral("(%1)").arg(kind.toLower()) : QStringLiteral("(%1)").arg(kind);
}

QString TWideMemoField::AsString() const
{
    return dbWideDecode(AsBytes());
}

void TWideMemoField::SetAsString(const QString &value)
{
    SetAsBytes(dbWideEncode(value));
}

// ---- TVariantField --------------------------------------------------------------------------
// The value is kept as its text and read back in the kind it was written as: the first
// character of the stored text is the kind (S string, I integer, F float, D date, B boolean,
// C currency).

Variant TVariantField::AsVariant() const
{
    std::uint32_t row;
    if (!ReadRow(row))
        return Variant::Null();
    const QString &stored = Cells().String(row, FColumn);
    const QString body = stored.mid(1);
    // An empty cell is read as an empty string, which also keeps at(0) from being called on an
    // empty text. For a stored "I42" the body is "42" and the result is the integer 42.
    switch (stored.isEmpty() ? u'S' : stored.at(0).unicode()) {
    case u'I': return Variant(static_cast<long long>(body.toLongLong()));
    case u'F': return Variant(body.toDouble());
    case u'D': return Variant::FromDate(body.toDouble());
    case u'B': return Variant(body == QLatin1String("1"));
    case u'C': return Variant(Currency::FromScaled(body.toLongLong()));
    default: return Variant(body);
    }
}

// The order of the tests picks the kind letter. Boolean comes before ordinal and currency before
// float, so that a broader test further down cannot claim the value and change the kind read back.
void TVariantField::SetAsVariant(const Variant &value)
{
    // Deref comes first so that the tests below see the value itself and not a reference to it.
    const Variant v = value.Deref();
    if (v.IsEmptyOrNull()) {
        WriteNull();
        return;
    }
    // Numbers are written and parsed in the C locale, so the user's settings do not matter.
    // Seventeen significant digits are enough to restore a double exactly, and currency travels as
    // its scaled integer without passing through a double. An empty string is stored as "S", which
    // keeps it distinct from null.
    if (v.IsBoolean())
        WriteString(v.AsBoolean() ? QStringLiteral("B1") : QStringLiteral("B0"));
    else if (v.IsOrdinal())
        WriteString(QLatin1Char('I') + QString::number(v.AsInt64()));
    else if (v.Kind() == varCurrency)
        WriteString(QLatin1Char('C') + QString::number(v.AsCurrency().Scaled));
    else if (v.IsDate())
        WriteString(QLatin1Char('D') + QString::number(v.AsDouble(), 'g', 17));
    else if (v.IsFloat())
        WriteString(QLatin1Char('F') + QString::number(v.AsDouble(), 'g', 17));
    else
        WriteString(QLatin1Char('S') + v.AsString());
}

QString TVariantField::AsString() const
{
    return AsVariant().AsString();
}

// The value is stored as a string whatever it looks like: "42" is read back as text and not as an
// integer.
void TVariantField::SetAsString(const QString &value)
{
    SetAsVariant(Variant(value));
}

// ---- TFields --------------------------------------------------------------------------------

TField *TFields::Fields(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[index].get();
}

int TFields::IndexOf(const TField *field) const
{
    // Compares addresses, so only the very same object matches, not another field with an equal
    // name.
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].get() == field)
            return i;
    return -1;
}

TField *TFields::FindField(const QString &name) const
{
    // Add does not check for duplicate names; if two fields share one, the earlier in the list is
    // found.
    for (const auto &field : FItems)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField *TFields::FieldByName(const QString &name) const
{
    TField *field = FindField(name);
    if (!field)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(name), FDataSet);
    return field;
}

// Takes ownership and returns a plain pointer that stays valid until the list is cleared or
// destroyed. Growth of the vector moves the owning pointers, not the fields.
TField *TFields::Add(std::unique_ptr<TField> field)
{
    FItems.push_back(std::move(field));
    return FItems.back().get();
}

// Where several types share a class, the type is passed on so that DataType still tells them
// apart, as with ftMemo and ftOraClob. The other classes set their type in their constructor or by
// its default argument.
std::unique_ptr<TField> CreateFieldForType(TDataSet *dataSet, TFieldType type)
{
    switch (type) {
    case ftString: case ftFixedChar: return std::make_unique<TStringField>(dataSet, type);
    case ftWideString: case ftFixedWideChar: return std::make_unique<TWideStringField>(dataSet, type);
    case ftGuid: return std::make_unique<TGuidField>(dataSet);
    case ftSmallint: return std::make_unique<TSmallintField>(dataSet);
    case ftInteger: return std::make_unique<TIntegerField>(dataSet);
    case ftWord: return std::make_unique<TWordField>(dataSet);
    case ftAutoInc: return std::make_unique<TAutoIncField>(dataSet);
    case ftLargeint: return std::make_unique<TLargeintField>(dataSet);
    case ftBoolean: return std::make_unique<TBooleanField>(dataSet);
    case ftFloat: return std::make_unique<TFloatField>(dataSet);
    case ftCurrency: return std::make_unique<TCurrencyField>(dataSet);
    case ftBCD: return std::make_unique<TBCDField>(dataSet);
    case ftFMTBcd: return std::make_unique<TFMTBCDField>(dataSet);
    case ftDate: return std::make_unique<TDateField>(dataSet);
    case ftTime: return std::make_unique<TTimeField>(dataSet);
    case ftDateTime: return std::make_unique<TDateTimeField>(dataSet);
    case ftTimeStamp: case ftOraTimeStamp: return std::make_unique<TSQLTimeStampField>(dataSet, type);
    case ftBytes: return std::make_unique<TBytesField>(dataSet);
    case ftVarBytes: return std::make_unique<TVarBytesField>(dataSet);
    case ftMemo: case ftFmtMemo: case ftOraClob: return std::make_unique<TMemoField>(dataSet, type);
    case ftWideMemo: return std::make_unique<TWideMemoField>(dataSet);
    case ftGraphic: return std::make_unique<TGraphicField>(dataSet);
    case ftBlob: case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: case ftOraBlob:
        return std::make_unique<TBlobField>(dataSet, type);
    case ftVariant: return std::make_unique<TVariantField>(dataSet);
    default: return nullptr;
    }
}

// The field is fully set up before the data set's list takes it over. An unsupported type raises
// an error and leaves the list unchanged.
TField *TFieldDef::CreateField(TDataSet *dataSet) const
{
    std::unique_ptr<TField> field = CreateFieldForType(dataSet, FDataType);
    if (!field)
        DatabaseError(QStringLiteral("Field '%1' is of an unsupported type").arg(FName), dataSet);
    field->SetFieldName(FName);
    // A size of zero keeps what the constructor chose, such as the 38 characters of a GUID field.
    if (!FieldTypeHasNoSize(FDataType) && FSize > 0)
        field->SetSize(FSize);
    field->SetRequired(FRequired);
    return dataSet->Fields().Add(std::move(field));
}
