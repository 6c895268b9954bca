/*
 * Reads and writes one element of an array value or one character of a string value, chosen by
 * index parameters. Array access works directly on the value behind the previous step's object,
 * while string access builds a changed copy and assigns it back. Array and string accesses share
 * one range error, and the index parameters must be filled before a call.
 */
#include "od_iinterpreter_arrays.h"

#include "Exceptions.h"

namespace od_iinterpreter_arrays {

[[noreturn]] void RaiseRangeError()
{
    throw ERangeError(QStringLiteral("Range check error"));
}

} // namespace od_iinterpreter_arrays

TodArrayHelper::TodArrayHelper(const QString &AName, int DimCount, TodVarType ATyp, const QString &ATypeName)
    : TodCustomHelper(AName, ATyp, ATypeName)
    , FDimCount(DimCount)
{
    // A count of -1 gives three parameters, the last two optional; 2 gives two required ones.
    const int Count = DimCount < 0 ? 3 : DimCount;
    for (int i = 0; i < Count; ++i)
        AddParam(std::make_unique<TodParamItem>(QString(), fvtInt, QString(), DimCount < 0 && i > 0, false));
}

bool TodArrayHelper::Indexes(const Variant &Array, int *Index) const
{
    const int Dims = Array.ArrayDimCount();
    // An array with more dimensions than declared parameters is refused, so Params(i) stays in
    // range below.
    if (Dims < 1 || Dims > 3 || Dims > ParamCount())
        return false;
    for (int i = 0; i < Dims; ++i) {
        Index[i] = Params(i)->ReadValue().AsInteger();
        // Bounds are numbered from dimension 1, hence i + 1.
        if (Index[i] < Array.ArrayLowBound(i + 1) || Index[i] > Array.ArrayHighBound(i + 1))
            od_iinterpreter_arrays::RaiseRangeError();
    }
    return true;
}

Variant TodArrayHelper::ReadValue()
{
    if (FParentRef == nullptr)
        return Variant::Null();
    const Variant *Array = FParentRef->PValue();
    int Index[3] = {0, 0, 0};
    if (!Array->IsArray() || !Indexes(*Array, Index))
        return Variant::Null();
    return Array->GetElement(Index, Array->ArrayDimCount());
}

void TodArrayHelper::WriteValue(const Variant &Value)
{
    if (FParentRef == nullptr)
        return;
    Variant *Array = FParentRef->PValue();
    int Index[3] = {0, 0, 0};
    if (!Array->IsArray() || !Indexes(*Array, Index))
        return;
    Array->PutElement(Index, Array->ArrayDimCount(), Value);
}

TodStringHelper::TodStringHelper(const QString &AName)
    : TodCustomHelper(AName, fvtChar, QString())
{
    AddParam(std::make_unique<TodParamItem>(QString(), fvtInt, QString(), false, false));
}

Variant TodStringHelper::ReadValue()
{
    const QString Text = FParentValue.AsString();
    const int Index = Params(0)->ReadValue().AsInteger();
    // For "abc", index 3 reads At(2), "c"; 0 and 4 raise.
    if (Index < 1 || Index > Text.size())
        od_iinterpreter_arrays::RaiseRangeError();
    return Variant(QString(Text.at(Index - 1)));
}

void TodStringHelper::WriteValue(const Variant &Value)
{
    QString Text = FParentValue.AsString();
    const int Index = Params(0)->ReadValue().AsInteger();
    const QString New = Value.AsString();
    // An empty new text raises too, since its first character is taken below.
    if (Index < 1 || Index > Text.size() || New.isEmpty())
        od_iinterpreter_arrays::RaiseRangeError();
    Text[Index - 1] = New.at(0);
    if (FParentRef != nullptr)
        FParentRef->WriteValue(Variant(Text));
}
