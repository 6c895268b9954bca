#include "qvxBarcodePDF417.h"

#include "TypInfo_Builder.h"

const TClassInfo &TqvxPDF417Properties::StaticClassInfo()
{
    using P = TqvxPDF417Properties;
    static const TClassInfo Info(
        TClassBuilder<P, TqvxBarcode2DProperties>(QStringLiteral("TqvxPDF417Properties"))
            .Prop(QStringLiteral("AspectRatio"), &P::AspectRatio, &P::SetAspectRatio)
            .Prop(QStringLiteral("Columns"), &P::Columns, &P::SetColumns)
            .Prop(QStringLiteral("Rows"), &P::Rows, &P::SetRows)
            .Prop(QStringLiteral("ErrorCorrection"), &P::ErrorCorrection, &P::SetErrorCorrection)
            .Prop(QStringLiteral("CodePage"), &P::CodePage, &P::SetCodePage)
            .Prop(QStringLiteral("CompactionMode"), &P::CompactionMode, &P::SetCompactionMode)
            .Prop(QStringLiteral("PixelWidth"), &P::PixelWidth, &P::SetPixelWidth)
            .Prop(QStringLiteral("PixelHeight"), &P::PixelHeight, &P::SetPixelHeight)
            .Take());
    return Info;
}

// A set that is not bound (or bound to another symbology) reads the encoder's defaults and
// ignores writes.

void TqvxPDF417Properties::Assign(const TPersistent *Source)
{
    const auto *src = dynamic_cast<const TqvxPDF417Properties *>(Source);
    if (!src) {
        TqvxBarcode2DProperties::Assign(Source);
        return;
    }
    SetAspectRatio(src->AspectRatio());
    SetColumns(src->Columns());
    SetRows(src->Rows());
    SetErrorCorrection(src->ErrorCorrection());
    SetCodePage(src->CodePage());
    SetCompactionMode(src->CompactionMode());
    SetPixelWidth(src->PixelWidth());
    SetPixelHeight(src->PixelHeight());
}

Extended TqvxPDF417Properties::AspectRatio() const
{
    return Encoder() ? Encoder()->AspectRatio() : 0.5;
}

void TqvxPDF417Properties::SetAspectRatio(Extended Value)
{
    if (auto *e = Encoder()) {
        e->SetAspectRatio(Value);
        Changed();
    }
}

int TqvxPDF417Properties::Columns() const
{
    return Encoder() ? Encoder()->Columns() : 0;
}

void TqvxPDF417Properties::SetColumns(int Value)
{
    if (auto *e = Encoder()) {
        e->SetColumns(Value);
        Changed();
    }
}

int TqvxPDF417Properties::Rows() const
{
    return Encoder() ? Encoder()->Rows() : 0;
}

void TqvxPDF417Properties::SetRows(int Value)
{
    if (auto *e = Encoder()) {
        e->SetRows(Value);
        Changed();
    }
}

PDF417ErrorCorrection TqvxPDF417Properties::ErrorCorrection() const
{
    return Encoder() ? Encoder()->ErrorCorrection() : qvxpdf417::AutoCorr;
}

void TqvxPDF417Properties::SetErrorCorrection(PDF417ErrorCorrection Value)
{
    if (auto *e = Encoder()) {
        e->SetErrorCorrection(Value);
        Changed();
    }
}

int TqvxPDF417Properties::CodePage() const
{
    return Encoder() ? Encoder()->CodePage() : 0;
}

void TqvxPDF417Properties::SetCodePage(int Value)
{
    if (auto *e = Encoder()) {
        e->SetCodePage(Value);
        Changed();
    }
}

PDF417CompactionMode TqvxPDF417Properties::CompactionMode() const
{
    return Encoder() ? Encoder()->CompactionMode() : qvxpdf417::AutoCompaction;
}

void TqvxPDF417Properties::SetCompactionMode(PDF417CompactionMode Value)
{
    if (auto *e = Encoder()) {
        e->SetCompactionMode(Value);
        Changed();
    }
}

int TqvxPDF417Properties::PixelWidth() const
{
    return Encoder() ? Encoder()->PixelWidth() : 2;
}

void TqvxPDF417Properties::SetPixelWidth(int Value)
{
    if (auto *e = Encoder()) {
        e->SetPixelWidth(Value);
        Changed();
    }
}

int TqvxPDF417Properties::PixelHeight() const
{
    return Encoder() ? Encoder()->PixelHeight() : 8;
}

void TqvxPDF417Properties::SetPixelHeight(int Value)
{
    if (auto *e = Encoder()) {
        e->SetPixelHeight(Value);
        Changed();
    }
}
