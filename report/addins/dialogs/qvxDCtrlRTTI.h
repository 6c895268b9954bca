#pragma once
// The dialog-page controls for scripts: the seventeen classes with their published properties,
// the list boxes' selected item and the check list box's checked states.
#include "od_ibindingModule.h"

namespace qvxDCtrlRTTI {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace qvxDCtrlRTTI

void RegisterDialogControlsRTTI();
void UnRegisterDialogControlsRTTI();
