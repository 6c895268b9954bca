#pragma once
// Element accessors a designator step refers to: elements of an array value and characters of a
// string value. The value is the stored value of the previous step's object (ParentRef), used in
// place; the indexes are the accessor's parameters, which the designator fills before each read
// or write.
#include "od_iinterpreter_helpers.h"

class TodArrayHelper : public TodCustomHelper
{
public:
    // DimCount index parameters of kind fvtInt; -1 makes three parameters of which the second
    // and third are optional (the generic accessor of Variant values holding arrays).
    TodArrayHelper(const QString &AName, int DimCount, TodVarType ATyp, const QString &ATypeName);

    // One, two or three dimensions are served; any other count reads Null and writes nothing.
    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;
    int DimCount() const { return FDimCount; }

private:
    // The indexes of the dimensions the array has; false when it is none of 1 to 3.
    bool Indexes(const Variant &Array, int *Index) const;

    int FDimCount;
};

// Characters of a string value: one index parameter, 1-based.
class TodStringHelper : public TodCustomHelper
{
public:
    explicit TodStringHelper(const QString &AName);
    Variant ReadValue() override;
    // Replaces the character and assigns the whole new text to the previous step's object.
    void WriteValue(const Variant &Value) override;
};
