#pragma once
// The check-box object for scripts: its two style enumerations and its class.
#include "od_iinterpreter.h"

namespace qvxChBoxRTTI {

class TFunctions : public TodRTTIModule
{
public:
    explicit TFunctions(TodScript *AScript);
};

} // namespace qvxChBoxRTTI

void RegisterCheckBoxRTTI();
void UnRegisterCheckBoxRTTI();
