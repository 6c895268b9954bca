#include "qvxBarcode2DRTTI.h"

#include "qvxBarcode2D.h"
#include "qvxBarcodeProperties.h"
#include "qvxBarcodeQRCodeEncoder.h"

namespace qvxBarcode2DRTTI {

namespace {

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
    // The Data Matrix and PDF417 names as their encoders declare them; once those headers are
    // here the lists can come from their enumeration traits like the two above.
    AScript->AddEnum(QStringLiteral("DatamatrixEncoding"),
                     QStringLiteral("Auto, Ascii, C40, Txt, Base256, X12, Edifact"));
    AScript->AddEnum(QStringLiteral("DatamatrixSymbolSize"),
                     QStringLiteral("AutoSize, Size10x10, Size12x12, Size8x18, Size14x14, Size8x32, Size16x16, "
                                    "Size12x26, Size18x18, Size20x20, Size12x36, Size22x22, Size16x36, Size24x24, "
                                    "Size26x26, Size16x48, Size32x32, Size36x36, Size40x40, Size44x44, Size48x48, "
                                    "Size52x52, Size64x64, Size72x72, Size80x80, Size88x88, Size96x96, "
                                    "Size104x104, Size120x120, Size132x132, Size144x144"));
    AScript->AddEnum(QStringLiteral("PDF417ErrorCorrection"),
                     QStringLiteral("AutoCorr, Level0, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8"));
    AScript->AddEnum(QStringLiteral("PDF417CompactionMode"), QStringLiteral("AutoCompaction, TextComp, Numeric, Binary"));
    AScript->AddClass(&TqvxBarcode2DProperties::StaticClassInfo(), QStringLiteral("TPersistent"));
    // TqvxPDF417Properties and TqvxDataMatrixProperties, each with ancestor
    // "TqvxBarcode2DProperties", join here with their encoders.
    AScript->AddClass(&TqvxQRProperties::StaticClassInfo(), QStringLiteral("TqvxBarcode2DProperties"));
    AScript->AddClass(&TqvxBarcode2DView::StaticClassInfo(), QStringLiteral("TqvxView"));
}

} // namespace qvxBarcode2DRTTI

void RegisterBarcode2DRTTI()
{
    RegisterRTTIModule(&CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>);
}

void UnRegisterBarcode2DRTTI()
{
    UnregisterRTTIModule(&CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>);
}
