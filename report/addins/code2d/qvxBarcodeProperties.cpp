#include "qvxBarcodeProperties.h"

#include "TypInfo_Builder.h"

const TClassInfo &TqvxBarcode2DProperties::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxBarcode2DProperties, TPersistent>(QStringLiteral("TqvxBarcode2DProperties")).Take());
    return Info;
}
