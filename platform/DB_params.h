#pragma once
// Parameters of data sets that take them (queries of the database add-ins): typed values with
// a name, a kind and a bound flag. Part of the data-access layer.
#include "DB.h"

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam : public TCollectionItem
{
public:
    explicit TParam(TCollection *ACollection);

    QVX_CLASS_INFO;

    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    TParamType ParamType() const { return FParamType; }
    void SetParamType(TParamType Value) { FParamType = Value; }
    // Set by every value assignment; scripts may also write it directly.
    bool Bound() const { return FBound; }
    void SetBound(bool Value) { FBound = Value; }
    bool IsNull() const { return FValue.IsEmptyOrNull(); }
    // Null value, unbound.
    void Clear();

    Variant Value() const { return FValue; }
    void SetValue(const Variant &Value);
    bool AsBoolean() const { return FValue.AsBoolean(); }
    void SetAsBoolean(bool Value) { AssignValue(Variant(Value), ftBoolean); }
    Currency AsCurrency() const { return FValue.AsCurrency(); }
    void SetAsCurrency(Currency Value) { AssignValue(Variant(Value), ftCurrency); }
    double AsDateTime() const { return FValue.IsEmptyOrNull() ? 0 : FValue.AsDateTime(); }
    void SetAsDateTime(double Value) { AssignValue(Variant::FromDate(Value), ftDateTime); }
    // Reading a date or time parameter gives the whole date-time value.
    double AsDate() const { return AsDateTime(); }
    void SetAsDate(double Value) { AssignValue(Variant::FromDate(Value), ftDate); }
    double AsTime() const { return AsDateTime(); }
    void SetAsTime(double Value) { AssignValue(Variant::FromDate(Value), ftTime); }
    double AsFloat() const { return FValue.IsEmptyOrNull() ? 0 : FValue.AsDouble(); }
    void SetAsFloat(double Value) { AssignValue(Variant(Value), ftFloat); }
    std::int32_t AsInteger() const { return FValue.IsEmptyOrNull() ? 0 : FValue.AsInteger(); }
    void SetAsInteger(std::int32_t Value) { AssignValue(Variant(Value), ftInteger); }
    QString AsString() const { return FValue.AsString(); }
    void SetAsString(const QString &Value) { AssignValue(Variant(Value), ftString); }
    QString Text() const { return AsString(); }
    // Keeps the parameter's type when it has one, as the platform's text setter does.
    void SetText(const QString &Value);

private:
    void AssignValue(const Variant &Value, TFieldType Type);

    QString FName;
    TFieldType FDataType = ftUnknown;
    TParamType FParamType = ptUnknown;
    bool FBound = false;
    Variant FValue = Variant::Null();
};

class TParams : public TCollection
{
public:
    TParams();

    QVX_CLASS_INFO;

    TParam *Items(int Index) const { return static_cast<TParam *>(TCollection::Items(Index)); }
    TParam *operator[](int Index) const { return Items(Index); }
    TParam *CreateParam(TFieldType DataType, const QString &Name, TParamType ParamType);
    // Without regard to case; nullptr when none.
    TParam *FindParam(const QString &Value) const;
    // Raises "Parameter 'x' not found".
    TParam *ParamByName(const QString &Value) const;
};
