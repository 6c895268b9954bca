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

// A set that is not bound (or bound to another symbology) reads the encoder's defaults and
// ignores writes.

void TqvxDataMatrixProperties::Assign(const TPersistent *Source)
{
    const auto *src = dynamic_cast<const TqvxDataMatrixProperties *>(Source);
    if (!src) {
        TqvxBarcode2DProperties::Assign(Source);
        return;
    }
    SetCodePage(src->CodePage());
    SetPixelSize(src->PixelSize());
    SetSymbolSize(src->SymbolSize());
    SetEncoding(src->Encoding());
}

int TqvxDataMatrixProperties::CodePage() const
{
    return Encoder() ? Encoder()->CodePage() : 0;
}

void TqvxDataMatrixProperties::SetCodePage(int Value)
{
    if (auto *e = Encoder()) {
        e->SetCodePage(Value);
        Changed();
    }
}

int TqvxDataMatrixProperties::PixelSize() const
{
    return Encoder() ? Encoder()->PixelSize() : 4;
}

void TqvxDataMatrixProperties::SetPixelSize(int Value)
{
    if (auto *e = Encoder()) {
        e->SetPixelSize(Value < 2 ? 2 : Value);
        Changed();
    }
}

DatamatrixSymbolSize TqvxDataMatrixProperties::SymbolSize() const
{
    return Encoder() ? Encoder()->SymbolSize() : qvxdatamatrix::AutoSize;
}

void TqvxDataMatrixProperties::SetSymbolSize(DatamatrixSymbolSize Value)
{
    if (auto *e = Encoder()) {
        e->SetSymbolSize(Value);
        Changed();
    }
}

DatamatrixEncoding TqvxDataMatrixProperties::Encoding() const
{
    return Encoder() ? Encoder()->Encoding() : qvxdatamatrix::Auto;
}

void TqvxDataMatrixProperties::SetEncoding(DatamatrixEncoding Value)
{
    if (auto *e = Encoder()) {
        e->SetEncoding(Value);
        Changed();
    }
}
