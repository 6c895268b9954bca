/*
 * Publishes the settings of a PDF417 encoder under property names and passes each read and write
 * on to the encoder the set is bound to. Getters go through Read, which falls back to a default
 * when no PDF417 encoder is bound; setters go through Write, which calls the encoder's setter and
 * then Changed. An exception from the encoder's setter leaves Write before Changed, so listeners
 * hear only of writes that returned.
 */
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


void TqvxPDF417Properties::Assign(const TPersistent *Source)
{
    const auto *src = dynamic_cast<const TqvxPDF417Properties *>(Source);
    // The cast gives null both for a null Source and for a set of another class; either goes to
    // the base Assign.
    if (!src) {
        TqvxBarcode2DProperties::Assign(Source);
        return;
    }
    // Goes through this set's own setters, so a bound set reports a change after each value and an
    // exception leaves the values before it copied. An unbound source hands over the defaults of
    // Read.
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
    // Extended(0.5) fixes T, which Read deduces from the default alone, as Extended.
    return Read(&TqvxBarcodePDF417::AspectRatio, Extended(0.5));
}

void TqvxPDF417Properties::SetAspectRatio(Extended Value)
{
    Write([&](auto &E) { E.SetAspectRatio(Value); });
}

int TqvxPDF417Properties::Columns() const
{
    return Read(&TqvxBarcodePDF417::Columns, 0);
}

void TqvxPDF417Properties::SetColumns(int Value)
{
    Write([&](auto &E) { E.SetColumns(Value); });
}

int TqvxPDF417Properties::Rows() const
{
    return Read(&TqvxBarcodePDF417::Rows, 0);
}

void TqvxPDF417Properties::SetRows(int Value)
{
    Write([&](auto &E) { E.SetRows(Value); });
}

PDF417ErrorCorrection TqvxPDF417Properties::ErrorCorrection() const
{
    return Read(&TqvxBarcodePDF417::ErrorCorrection, qvxpdf417::AutoCorr);
}

void TqvxPDF417Properties::SetErrorCorrection(PDF417ErrorCorrection Value)
{
    Write([&](auto &E) { E.SetErrorCorrection(Value); });
}

int TqvxPDF417Properties::CodePage() const
{
    return Read(&TqvxBarcodePDF417::CodePage, 0);
}

void TqvxPDF417Properties::SetCodePage(int Value)
{
    Write([&](auto &E) { E.SetCodePage(Value); });
}

PDF417CompactionMode TqvxPDF417Properties::CompactionMode() const
{
    return Read(&TqvxBarcodePDF417::CompactionMode, qvxpdf417::AutoCompaction);
}

void TqvxPDF417Properties::SetCompactionMode(PDF417CompactionMode Value)
{
    Write([&](auto &E) { E.SetCompactionMode(Value); });
}

int TqvxPDF417Properties::PixelWidth() const
{
    // PixelWidth is inherited by the encoder, so this pointer has a base class's type; Read leaves
    // G open to take it.
    return Read(&TqvxBarcodePDF417::PixelWidth, 2);
}

void TqvxPDF417Properties::SetPixelWidth(int Value)
{
    Write([&](auto &E) { E.SetPixelWidth(Value); });
}

int TqvxPDF417Properties::PixelHeight() const
{
    return Read(&TqvxBarcodePDF417::PixelHeight, 8);
}

void TqvxPDF417Properties::SetPixelHeight(int Value)
{
    Write([&](auto &E) { E.SetPixelHeight(Value); });
}
