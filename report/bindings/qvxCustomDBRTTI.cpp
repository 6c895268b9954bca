/*
 * Lets scripts call Locate, IsEmpty and RecordCount on a report data set and answers them from the
 * platform data set behind it. The constructor registers each signature under an id of the
 * enumeration, and Perform picks the operation by that id. Each operation resolves its target
 * through Served, so an unbound data set ends in a script error.
 */
#include "qvxCustomDBRTTI.h"

#include "od_idbrtti.h"
#include "qvxDBSet.h"

namespace qvxCustomDBRTTI {

namespace {

enum : int { Locate, IsEmpty, RecordCount };

// The platform data set behind the report data set; one bound to none raises a script error.
TDataSet &Served(const TodBindingModule::TodCall &Call)
{
    auto &DataSet = TodBindingModule::Self<TqvxDBDataset>(Call);
    TDataSet *Result = DataSet.GetDataSet();
    if (Result == nullptr)
        throw EodBindingError(QStringLiteral("%1: the data set %2 is bound to no data").arg(Call.Member, DataSet.Name()));
    return *Result;
}

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodClassVariable *C = Class(TqvxDBDataset::StaticClassInfo(), QStringLiteral("TqvxCustomDBDataSet"));
    Method(C, QStringLiteral("function Locate(const KeyFields: string; const KeyValues: Variant;Options: TLocateOptions): Boolean"),
           Locate);
    Method(C, QStringLiteral("function IsEmpty: Boolean"), IsEmpty);
    Method(C, QStringLiteral("function RecordCount: Integer"), RecordCount);
}

Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    case Locate:
        // The argument indexes follow the signature registered for Locate: key fields, key values,
        // options.
        return Variant(od_idbrtti::LocateFor(Served(Call), Call.Arg(0).AsString(), Call.Arg(1), Call.Arg(2)));
    case IsEmpty:
        return Variant(od_idbrtti::IsEmptyFor(Served(Call)));
    case RecordCount:
        return Variant(Served(Call).RecordCount());
    default:
        return Variant(0);
    }
}

} // namespace qvxCustomDBRTTI

