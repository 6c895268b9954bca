#pragma once
// The script binding of the 2D code object: its seven enumerations by their value names, the
// BarProperties classes and the object class below TqvxView, so that scripts see every
// published property.
#include "od_iinterpreter.h"

namespace qvxBarcode2DRTTI {

class TFunctions : public TodRTTIModule
{
public:
    explicit TFunctions(TodScript *AScript);
};

} // namespace qvxBarcode2DRTTI

void RegisterBarcode2DRTTI();
void UnRegisterBarcode2DRTTI();
