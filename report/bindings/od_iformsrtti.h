#pragma once
// Binding of controls, forms and the application object: modal results, cursors, border
// styles, key codes, the control classes with their events, and Application. The fourth module
// of the list.
#include "od_ibindingModule.h"

namespace od_iformsrtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace od_iformsrtti

void od_iformsrttiStartup();
void od_iformsrttiShutdown();
