#pragma once
// Typed fields: the view of one column of a data set's current record. Part of DB.h; include
// that header.
//
// A field reads and writes the record its data set makes current: the record under the cursor
// while browsing, the edit buffer while editing or inserting. Each class converts between its
// stored kind and the others (AsString, AsInteger, ...) as the platform's field classes do, and
// formats its display text (DisplayFormat, DisplayValues, OnGetText).
#include "DB_records.h"
#include "Variant.h"

#include <QIODevice>

#include <cstdint>

class TField : public TComponent
{
public:
    TField(TDataSet *dataSet, TFieldType dataType);
    ~TField() override;

    QVX_CLASS_INFO;

    TDataSet *DataSet() const { return FDataSet; }
    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &value) { FFieldName = value; }
    TFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // Position among the data set's fields, from 0.
    int Index() const;
    // Position of the field's column in the records, from 1; 0 for a field without storage.
    int FieldNo() const { return FColumn + 1; }
    const QString &DisplayLabel() const { return FDisplayLabel; }
    void SetDisplayLabel(const QString &value) { FDisplayLabel = value; }
    // The label, or the field name when the label is empty.
    QString DisplayName() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    // Width in characters for grids and reports; 0 means the type's default.
    int DisplayWidth() const;
    void SetDisplayWidth(int value) { FDisplayWidth = value; }
    virtual bool IsBlob() const { return false; }
    bool CanModify() const;

    // ---- values of the current record ---------------------------------------------------
    bool IsNull() const;
    void Clear();
    virtual QString AsString() const;
    virtual void SetAsString(const QString &value);
    virtual std::int32_t AsInteger() const;
    virtual void SetAsInteger(std::int32_t value);
    virtual std::int64_t AsLargeInt() const;
    virtual void SetAsLargeInt(std::int64_t value);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual Currency AsCurrency() const;
    virtual void SetAsCurrency(Currency value);
    // Days since 1899-12-30.
    virtual double AsDateTime() const;
    virtual void SetAsDateTime(double value);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    // Null for a null field, else the value in the Variant kind of the field's type.
    virtual Variant AsVariant() const;
    // Null and Empty clear the field; other values convert to the field's kind.
    virtual void SetAsVariant(const Variant &value);
    Variant Value() const { return AsVariant(); }
    void SetValue(const Variant &value) { SetAsVariant(value); }
    // The value the current record had before the pending edit (Null while inserting).
    Variant OldValue() const;
    // Raw contents: BLOB and binary bytes, the text of other fields in UTF-8.
    virtual QByteArray AsBytes() const;
    virtual void SetAsBytes(const QByteArray &value);

    // The text shown to the user, and the text for editing; both go through OnGetText.
    QString DisplayText() const;
    QString Text() const;
    void SetText(const QString &value);

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

protected:
    friend class TDataSet;
    friend class TFieldDef;

    // The formatted text of the value; DisplayText chooses between display and edit formats.
    virtual QString GetText(bool displayText) const;
    virtual int DefaultDisplayWidth() const { return 10; }
    // Kind of the column that stores the field's values.
    TCellKind CellKind() const;
    [[noreturn]] void AccessError(const char *typeName) const;
    [[noreturn]] void ConvertError(const QString &text, const char *kind) const;

    // Reading: false when there is no current record or the cell is null.
    bool ReadRow(std::uint32_t &row) const;
    // The cells of the data set's records (valid once ReadRow found a row).
    const TRecordStore &Cells() const;
    // Writing goes through the data set, which checks its state and tells its sources.
    void WriteInt64(std::int64_t value);
    void WriteFloat(double value);
    void WriteString(QString value);
    void WriteBytes(QByteArray value);
    void WriteNull();
    // Binary fields: Null, a byte array through SetAsBytes, anything else as text.
    void WriteVariantAsBytes(const Variant &value);

    TDataSet *FDataSet;
    QString FFieldName;
    TFieldType FDataType;
    int FSize = 0;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FVisible = true;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    int FColumn = -1;    // column in the data set's record store
};

class TStringField : public TField
{
public:
    QVX_CLASS_INFO;
    explicit TStringField(TDataSet *dataSet, TFieldType dataType = ftString);
    bool FixedChar() const { return FDataType == ftFixedChar || FDataType == ftFixedWideChar; }
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    std::int32_t AsInteger() const override;
    void SetAsInteger(std::int32_t value) override;
    std::int64_t AsLargeInt() const override;
    void SetAsLargeInt(std::int64_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    double AsDateTime() const override;
    void SetAsDateTime(double value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;

protected:
    int DefaultDisplayWidth() const override { return FSize > 0 ? FSize : 20; }
};

class TWideStringField : public TStringField
{
public:
    QVX_CLASS_INFO;
    explicit TWideStringField(TDataSet *dataSet, TFieldType dataType = ftWideString) : TStringField(dataSet, dataType) {}
};

class TGuidField : public TStringField
{
public:
    QVX_CLASS_INFO;
    explicit TGuidField(TDataSet *dataSet) : TStringField(dataSet, ftGuid) { FSize = 38; }
};

class TNumericField : public TField
{
public:
    QVX_CLASS_INFO;
    using TField::TField;
    // Masks of the platform's FormatFloat ("#,##0.00"); empty: the general format.
    const QString &DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &value) { FDisplayFormat = value; }
    const QString &EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString &value) { FEditFormat = value; }

protected:
    QString FormatNumber(double value, bool displayText, bool isInteger) const;
    QString FDisplayFormat;
    QString FEditFormat;
};

// Integer, Smallint, Word and auto-increment fields (32-bit and narrower).
class TIntegerField : public TNumericField
{
public:
    QVX_CLASS_INFO;
    explicit TIntegerField(TDataSet *dataSet, TFieldType dataType = ftInteger);
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    std::int32_t AsInteger() const override;
    void SetAsInteger(std::int32_t value) override;
    std::int64_t AsLargeInt() const override;
    void SetAsLargeInt(std::int64_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;
    std::int64_t MinValue() const;
    std::int64_t MaxValue() const;

protected:
    QString GetText(bool displayText) const override;
};

class TSmallintField : public TIntegerField
{
public:
    QVX_CLASS_INFO;
    explicit TSmallintField(TDataSet *dataSet) : TIntegerField(dataSet, ftSmallint) {}
};

class TWordField : public TIntegerField
{
public:
    QVX_CLASS_INFO;
    explicit TWordField(TDataSet *dataSet) : TIntegerField(dataSet, ftWord) {}
};

class TAutoIncField : public TIntegerField
{
public:
    QVX_CLASS_INFO;
    explicit TAutoIncField(TDataSet *dataSet) : TIntegerField(dataSet, ftAutoInc) {}
};

class TLargeintField : public TNumericField
{
public:
    QVX_CLASS_INFO;
    explicit TLargeintField(TDataSet *dataSet);
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    std::int32_t AsInteger() const override;
    void SetAsInteger(std::int32_t value) override;
    std::int64_t AsLargeInt() const override;
    void SetAsLargeInt(std::int64_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;

protected:
    QString GetText(bool displayText) const override;
    int DefaultDisplayWidth() const override { return 15; }
};

// Float, currency, BCD and FMT-BCD fields. BCD values keep four decimals (the platform's
// currency precision); the others are doubles.
class TFloatField : public TNumericField
{
public:
    QVX_CLASS_INFO;
    explicit TFloatField(TDataSet *dataSet, TFieldType dataType = ftFloat);
    // Significant digits of the general format.
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }
    // Shown in the currency format when there is no DisplayFormat.
    bool IsCurrency() const { return FCurrency; }
    void SetCurrency(bool value) { FCurrency = value; }
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    std::int32_t AsInteger() const override;
    void SetAsInteger(std::int32_t value) override;
    std::int64_t AsLargeInt() const override;
    void SetAsLargeInt(std::int64_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    Currency AsCurrency() const override;
    void SetAsCurrency(Currency value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;

protected:
    QString GetText(bool displayText) const override;
    int FPrecision = 15;
    bool FCurrency = false;
};

class TCurrencyField : public TFloatField
{
public:
    QVX_CLASS_INFO;
    explicit TCurrencyField(TDataSet *dataSet) : TFloatField(dataSet, ftCurrency) { FCurrency = true; }
};

class TBCDField : public TFloatField
{
public:
    QVX_CLASS_INFO;
    explicit TBCDField(TDataSet *dataSet) : TFloatField(dataSet, ftBCD) {}
};

class TFMTBCDField : public TFloatField
{
public:
    QVX_CLASS_INFO;
    explicit TFMTBCDField(TDataSet *dataSet) : TFloatField(dataSet, ftFMTBcd) {}
};

class TBooleanField : public TField
{
public:
    QVX_CLASS_INFO;
    explicit TBooleanField(TDataSet *dataSet);
    // "True text;False text"; default "True;False".
    const QString &DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const QString &value) { FDisplayValues = value; }
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;
    std::int32_t AsInteger() const override;
    void SetAsInteger(std::int32_t value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;

protected:
    QString GetText(bool displayText) const override;
    int DefaultDisplayWidth() const override { return 5; }
    QString BoolText(bool value) const;
    QString FDisplayValues = QStringLiteral("True;False");
};

// Date, time, date-time and time-stamp fields, stored as days since 1899-12-30.
class TDateTimeField : public TField
{
public:
    QVX_CLASS_INFO;
    explicit TDateTimeField(TDataSet *dataSet, TFieldType dataType = ftDateTime);
    // A FormatDateTime mask; empty: the locale's date and/or time format.
    const QString &DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &value) { FDisplayFormat = value; }
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    double AsDateTime() const override;
    void SetAsDateTime(double value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;

protected:
    QString GetText(bool displayText) const override;
    int DefaultDisplayWidth() const override { return 20; }
    QString FDisplayFormat;
};

class TDateField : public TDateTimeField
{
public:
    QVX_CLASS_INFO;
    explicit TDateField(TDataSet *dataSet) : TDateTimeField(dataSet, ftDate) {}
};

class TTimeField : public TDateTimeField
{
public:
    QVX_CLASS_INFO;
    explicit TTimeField(TDataSet *dataSet) : TDateTimeField(dataSet, ftTime) {}
};

class TSQLTimeStampField : public TDateTimeField
{
public:
    QVX_CLASS_INFO;
    explicit TSQLTimeStampField(TDataSet *dataSet, TFieldType dataType = ftTimeStamp) : TDateTimeField(dataSet, dataType) {}
};

// Fixed-size and variable-size binary fields.
class TBinaryField : public TField
{
public:
    QVX_CLASS_INFO;
    using TField::TField;
    // The bytes themselves; the text form maps each byte to one character (Latin-1).
    QByteArray AsBytes() const override;
    void SetAsBytes(const QByteArray &value) override;
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;
};

class TBytesField : public TBinaryField
{
public:
    QVX_CLASS_INFO;
    explicit TBytesField(TDataSet *dataSet) : TBinaryField(dataSet, ftBytes) {}
};

class TVarBytesField : public TBinaryField
{
public:
    QVX_CLASS_INFO;
    explicit TVarBytesField(TDataSet *dataSet) : TBinaryField(dataSet, ftVarBytes) {}
};

// BLOB fields: bytes of any length, reached as text or through streams.
class TBlobField : public TField
{
public:
    QVX_CLASS_INFO;
    explicit TBlobField(TDataSet *dataSet, TFieldType dataType = ftBlob);
    bool IsBlob() const override { return true; }
    // The kind of BLOB: the field's type (ftMemo, ftGraphic, ftWideMemo, ...).
    TFieldType BlobType() const { return FDataType; }
    int BlobSize() const { return AsBytes().size(); }
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;
    QByteArray AsBytes() const override;
    void SetAsBytes(const QByteArray &value) override;
    // Streams: the whole contents from the stream's position on, or written at its position.
    void LoadFromStream(QIODevice &stream);
    void SaveToStream(QIODevice &stream) const;
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

protected:
    QString GetText(bool displayText) const override;
    // "(BLOB)" / "(blob)": the platform's display text of a BLOB with and without contents.
    virtual QString BlobTypeText() const { return QStringLiteral("BLOB"); }
    // Memos hold text: their Variant is a string; other BLOBs give an array of bytes.
    virtual bool HoldsText() const { return false; }
};

// Text BLOB in the system ANSI code page.
class TMemoField : public TBlobField
{
public:
    QVX_CLASS_INFO;
    explicit TMemoField(TDataSet *dataSet, TFieldType dataType = ftMemo) : TBlobField(dataSet, dataType) {}

protected:
    QString BlobTypeText() const override { return QStringLiteral("MEMO"); }
    bool HoldsText() const override { return true; }
};

// Text BLOB in UTF-16 (little-endian bytes).
class TWideMemoField : public TMemoField
{
public:
    QVX_CLASS_INFO;
    explicit TWideMemoField(TDataSet *dataSet) : TMemoField(dataSet, ftWideMemo) {}
    QString AsString() const override;
    void SetAsString(const QString &value) override;

protected:
    QString BlobTypeText() const override { return QStringLiteral("WIDEMEMO"); }
};

class TGraphicField : public TBlobField
{
public:
    QVX_CLASS_INFO;
    explicit TGraphicField(TDataSet *dataSet) : TBlobField(dataSet, ftGraphic) {}

protected:
    QString BlobTypeText() const override { return QStringLiteral("GRAPHIC"); }
};

// Any Variant; stored as its text with the kind (only scalars are kept).
class TVariantField : public TField
{
public:
    QVX_CLASS_INFO;
    explicit TVariantField(TDataSet *dataSet) : TField(dataSet, ftVariant) {}
    QString AsString() const override;
    void SetAsString(const QString &value) override;
    Variant AsVariant() const override;
    void SetAsVariant(const Variant &value) override;
};

// The data set's ordered list of field objects; it owns them.
class TFields : public TPersistent
{
public:
    QVX_CLASS_INFO;

    explicit TFields(TDataSet *dataSet) : FDataSet(dataSet) {}
    TFields(const TFields &) = delete;
    TFields &operator=(const TFields &) = delete;

    TDataSet *DataSet() const { return FDataSet; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TField *Fields(int index) const;
    TField *operator[](int index) const { return Fields(index); }
    int IndexOf(const TField *field) const;
    // Without regard to case; nullptr when none.
    TField *FindField(const QString &name) const;
    // Raises the field-not-found error.
    TField *FieldByName(const QString &name) const;
    TField *Add(std::unique_ptr<TField> field);
    void Clear() { FItems.clear(); }
    std::vector<std::unique_ptr<TField>>::const_iterator begin() const { return FItems.begin(); }
    std::vector<std::unique_ptr<TField>>::const_iterator end() const { return FItems.end(); }

private:
    TDataSet *FDataSet;
    std::vector<std::unique_ptr<TField>> FItems;
};

// A field object of the platform's class for the type (nullptr for types without one).
std::unique_ptr<TField> CreateFieldForType(TDataSet *dataSet, TFieldType type);
