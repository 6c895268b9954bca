/*
 * Declares the barcode enumeration and class to the script it is created for; the factory passed
 * at registration is also what unregistering names.
 */
#include "qvxBarcodeRTTI.h"

#include "od_ibindingsStartup.h"
#include "qvxBarcode.h"

namespace qvxBarcodeRTTI {

TFunctions::TFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    // The value names are joined in their order into one comma-separated list.
    AScript->AddEnum(QStringLiteral("TqvxBarcodeType"), TypeInfoTqvxBarcodeType().EnumNames.join(QStringLiteral(", ")));
    AScript->AddClass(&TqvxBarCodeView::StaticClassInfo(), QStringLiteral("TqvxView"));
}

} // namespace qvxBarcodeRTTI

void RegisterBarcodeRTTI()
{
    RegisterBindingModule(mpBarcode, &CreateRTTIModule<qvxBarcodeRTTI::TFunctions>);
}

void UnRegisterBarcodeRTTI()
{
    UnregisterBindingModule(&CreateRTTIModule<qvxBarcodeRTTI::TFunctions>);
}
