/*
 * Keeps query parameters as named, typed variants. The typed setters and SetText go through
 * AssignValue, which stores value and type together and marks the parameter bound, while SetValue
 * leaves the type alone. The type in force decides how a later SetText converts its text. TParams
 * creates the items and finds them by name.
 */
#include "DB_params.h"

#include "TypInfo_Builder.h"

TParam::TParam(TCollection *ACollection) : TCollectionItem(ACollection)
{
}

const TClassInfo &TParam::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TParam, TCollectionItem>(QStringLiteral("TParam")).Take());
    return Info;
}

// Name, data type and direction survive, so a SetText after this still converts to the old type.
void TParam::Clear()
{
    FValue = Variant::Null();
    FBound = false;
}

// Does not touch FDataType: a parameter of type ftUnknown stays so, and the next SetText makes it
// ftString.
void TParam::SetValue(const Variant &Value)
{
    FValue = Value.Deref();
    FBound = true;
}

void TParam::AssignValue(const Variant &Value, TFieldType Type)
{
    FValue = Value;
    FDataType = Type;
    FBound = true;
}

void TParam::SetText(const QString &Value)
{
    if (FDataType == ftUnknown || IsStringFieldType(FDataType) || IsBlobFieldType(FDataType)) {
        AssignValue(Variant(Value), FDataType == ftUnknown ? ftString : FDataType);
        return;
    }
    // A typed parameter converts the text to its own kind.
    const Variant text(Value);
    switch (FDataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: AssignValue(Variant(text.AsInteger()), FDataType); break;
    case ftLargeint: AssignValue(Variant(static_cast<long long>(text.AsInt64())), FDataType); break;
    case ftBoolean: AssignValue(Variant(text.AsBoolean()), FDataType); break;
    case ftCurrency: case ftBCD: AssignValue(Variant(text.AsCurrency()), FDataType); break;
    // Of the types left, date and time ones become dates; the rest, such as ftFloat, are stored as
    // double.
    default:
        if (IsDateTimeFieldType(FDataType))
            AssignValue(Variant::FromDate(text.AsDateTime()), FDataType);
        else
            AssignValue(Variant(text.AsDouble()), FDataType);
    }
}

TParams::TParams() : TCollection(TParam::StaticClassInfo())
{
}

const TClassInfo &TParams::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TParams, TCollection>(QStringLiteral("TParams")).Take());
    return Info;
}

// Add makes a TParam, the class given to the collection's constructor, hence the cast. Names are
// not checked for duplicates.
TParam *TParams::CreateParam(TFieldType DataType, const QString &Name, TParamType ParamType)
{
    auto *param = static_cast<TParam *>(Add());
    param->SetName(Name);
    param->SetDataType(DataType);
    param->SetParamType(ParamType);
    return param;
}

// With duplicate names the lowest index wins.
TParam *TParams::FindParam(const QString &Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name().compare(Value, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

TParam *TParams::ParamByName(const QString &Value) const
{
    TParam *param = FindParam(Value);
    if (!param)
        DatabaseError(QStringLiteral("Parameter '%1' not found").arg(Value));
    return param;
}
