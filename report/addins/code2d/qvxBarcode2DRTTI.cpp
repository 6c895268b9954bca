/*
 * Declares the 2D code enumerations and classes to a script while the binding module is being
 * constructed, and registers or withdraws the factory that makes this module. Value names come
 * from the type info, so the script's lists follow the C++ declarations.
 */
#include "qvxBarcode2DRTTI.h"

#include "od_ibindingsStartup.h"
#include "qvxBarcode2D.h"
#include "qvxBarcodeDataMatrix.h"
#include "qvxBarcodePDF417.h"
#include "qvxBarcodeProperties.h"
#include "qvxBarcodeQRCodeEncoder.h"

namespace qvxBarcode2DRTTI {

namespace {

// One comma-separated list in type info order: TqvxBarcode2DType gives "bcCodePDF417,
// bcCodeDataMatrix, bcCodeQR".
QString Names(const TTypeInfo &Type)
{
    return Type.EnumNames.join(QStringLiteral(", "));
}

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    // Enumerations first, in this order, then the classes, ancestors before descendants.
    AScript->AddEnum(QStringLiteral("TqvxBarcode2DType"), Names(TypeInfoTqvxBarcode2DType()));
    AScript->AddEnum(QStringLiteral("TQRCodeEncoding"), Names(TypeInfoTQRCodeEncoding()));
    AScript->AddEnum(QStringLiteral("TQRErrorLevels"), Names(TypeInfoTQRErrorLevels()));
    AScript->AddEnum(QStringLiteral("DatamatrixEncoding"), Names(TypeInfoDatamatrixEncoding()));
    AScript->AddEnum(QStringLiteral("DatamatrixSymbolSize"), Names(TypeInfoDatamatrixSymbolSize()));
    AScript->AddEnum(QStringLiteral("PDF417ErrorCorrection"), Names(TypeInfoPDF417ErrorCorrection()));
    AScript->AddEnum(QStringLiteral("PDF417CompactionMode"), Names(TypeInfoPDF417CompactionMode()));
    // Ancestors are passed by name. TPersistent here and TqvxView below are not added by this
    // module, so it relies on the script knowing them from elsewhere.
    AScript->AddClass(&TqvxBarcode2DProperties::StaticClassInfo(), QStringLiteral("TPersistent"));
    AScript->AddClass(&TqvxPDF417Properties::StaticClassInfo(), QStringLiteral("TqvxBarcode2DProperties"));
    AScript->AddClass(&TqvxDataMatrixProperties::StaticClassInfo(), QStringLiteral("TqvxBarcode2DProperties"));
    AScript->AddClass(&TqvxQRProperties::StaticClassInfo(), QStringLiteral("TqvxBarcode2DProperties"));
    AScript->AddClass(&TqvxBarcode2DView::StaticClassInfo(), QStringLiteral("TqvxView"));
}

} // namespace qvxBarcode2DRTTI

void RegisterBarcode2DRTTI()
{
    RegisterBindingModule(mpBarcode2D, &CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>);
}

void UnRegisterBarcode2DRTTI()
{
    // The factory's address is the only key passed, so it must be the same template instantiation
    // that was registered.
    UnregisterBindingModule(&CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>);
}
