/*
 * Publishes the Data Matrix settings as named properties and forwards each access to the bound
 * encoder, so the set keeps no copy of its own. Every write that reaches an encoder is followed by
 * Changed, even when the value stays the same.
 */
#include "qvxBarcodeDataMatrix.h"

#include "TypInfo_Builder.h"

const TClassInfo &TqvxDataMatrixProperties::StaticClassInfo()
{
    using P = TqvxDataMatrixProperties;
    static const TClassInfo Info(
        TClassBuilder<P, TqvxBarcode2DProperties>(QStringLiteral("TqvxDataMatrixProperties"))
            .Prop(QStringLiteral("CodePage"), &P::CodePage, &P::SetCodePage)
            .Prop(QStringLiteral("PixelSize"), &P::PixelSize, &P::SetPixelSize)
            .Prop(QStringLiteral("SymbolSize"), &P::SymbolSize, &P::SetSymbolSize)
            .Prop(QStringLiteral("Encoding"), &P::Encoding, &P::SetEncoding)
            .Take());
    return Info;
}


void TqvxDataMatrixProperties::Assign(const TPersistent *Source)
{
    const auto *src = dynamic_cast<const TqvxDataMatrixProperties *>(Source);
    // A null Source fails the cast too and goes to the base class.
    if (!src) {
        TqvxBarcode2DProperties::Assign(Source);
        return;
    }
    // An unbound source reads as 0, 4, AutoSize and Auto, so copying it resets a bound target.
    // Each setter notifies separately, four times per copy.
    SetCodePage(src->CodePage());
    SetPixelSize(src->PixelSize());
    SetSymbolSize(src->SymbolSize());
    SetEncoding(src->Encoding());
}

int TqvxDataMatrixProperties::CodePage() const
{
    return Read(&TqvxBarcodeDataMatrix::CodePage, 0);
}

void TqvxDataMatrixProperties::SetCodePage(int Value)
{
    Write([&](auto &E) { E.SetCodePage(Value); });
}

int TqvxDataMatrixProperties::PixelSize() const
{
    return Read(&TqvxBarcodeDataMatrix::PixelSize, 4);
}

void TqvxDataMatrixProperties::SetPixelSize(int Value)
{
    // The limit acts before the encoder sees the value: -5 and 1 arrive as 2, 3 stays 3.
    Write([&](auto &E) { E.SetPixelSize(Value < 2 ? 2 : Value); });
}

DatamatrixSymbolSize TqvxDataMatrixProperties::SymbolSize() const
{
    return Read(&TqvxBarcodeDataMatrix::SymbolSize, qvxdatamatrix::AutoSize);
}

void TqvxDataMatrixProperties::SetSymbolSize(DatamatrixSymbolSize Value)
{
    Write([&](auto &E) { E.SetSymbolSize(Value); });
}

DatamatrixEncoding TqvxDataMatrixProperties::Encoding() const
{
    return Read(&TqvxBarcodeDataMatrix::Encoding, qvxdatamatrix::Auto);
}

void TqvxDataMatrixProperties::SetEncoding(DatamatrixEncoding Value)
{
    Write([&](auto &E) { E.SetEncoding(Value); });
}
