#pragma once
// Binding of the common dialogs and of the message and input boxes. Every dialog goes through
// the UI service, so a test answers it. The sixth module of the list.
#include "od_ibindingModule.h"

namespace od_idialogsrtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace od_idialogsrtti

void od_idialogsrttiStartup();
void od_idialogsrttiShutdown();
