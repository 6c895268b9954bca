#include "qvxBarcodeRTTI.h"

#include "qvxBarcode.h"

namespace qvxBarcodeRTTI {

TFunctions::TFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    AScript->AddEnum(QStringLiteral("TqvxBarcodeType"), TypeInfoTqvxBarcodeType().EnumNames.join(QStringLiteral(", ")));
    AScript->AddClass(&TqvxBarCodeView::StaticClassInfo(), QStringLiteral("TqvxView"));
}

} // namespace qvxBarcodeRTTI

void RegisterBarcodeRTTI()
{
    RegisterRTTIModule(&CreateRTTIModule<qvxBarcodeRTTI::TFunctions>);
}

void UnRegisterBarcodeRTTI()
{
    UnregisterRTTIModule(&CreateRTTIModule<qvxBarcodeRTTI::TFunctions>);
}
