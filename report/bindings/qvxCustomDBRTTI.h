#pragma once
// Binding of the report's database data set: Locate, IsEmpty and RecordCount reach through to
// the platform data set it serves. The fourteenth module. The database-connection add-ins'
// classes are not registered: none exist here.
#include "od_ibindingModule.h"

namespace qvxCustomDBRTTI {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace qvxCustomDBRTTI

