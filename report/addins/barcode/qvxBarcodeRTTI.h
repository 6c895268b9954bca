#pragma once
// The script binding of the barcode object: the symbology enumeration by its value names and
// the object class below TqvxView, so that scripts see every published property.
#include "od_iinterpreter.h"

namespace qvxBarcodeRTTI {

class TFunctions : public TodRTTIModule
{
public:
    explicit TFunctions(TodScript *AScript);
};

} // namespace qvxBarcodeRTTI

void RegisterBarcodeRTTI();
void UnRegisterBarcodeRTTI();
