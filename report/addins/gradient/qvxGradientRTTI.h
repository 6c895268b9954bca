#pragma once
// The gradient object for scripts: its style enumeration and its class.
#include "od_iinterpreter.h"

namespace qvxGradientRTTI {

class TFunctions : public TodRTTIModule
{
public:
    explicit TFunctions(TodScript *AScript);
};

} // namespace qvxGradientRTTI

void RegisterGradientRTTI();
void UnRegisterGradientRTTI();
