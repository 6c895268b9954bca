/*
 * Gives the type information of the common 2D property set and carries the QR settings between a
 * QR set and its encoder. QR() looks up the bound encoder on each call, so a set that is unbound
 * or bound to another symbology reads fixed defaults and drops writes. A write that reaches a QR
 * encoder calls its setter first and Changed afterwards, so a handler sees the encoder already
 * updated and an exception skips the notification.
 */
#include "qvxBarcodeProperties.h"

#include "TypInfo_Builder.h"
#include "qvxBarcodeQR.h"

#include <algorithm>

const TClassInfo &TqvxBarcode2DProperties::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxBarcode2DProperties, TPersistent>(QStringLiteral("TqvxBarcode2DProperties")).Take());
    return Info;
}

// ---- TqvxQRProperties ----

TqvxBarcodeQR *TqvxQRProperties::QR() const
{
    return dynamic_cast<TqvxBarcodeQR *>(FWhose);
}

void TqvxQRProperties::Assign(const TPersistent *Source)
{
    const auto *other = dynamic_cast<const TqvxQRProperties *>(Source);
    // Null for a null Source too, so the base Assign handles that case.
    if (!other) {
        TqvxBarcode2DProperties::Assign(Source);
        return;
    }
    // Each setter notifies on its own; if one raises, the settings before it stay copied.
    SetEncoding(other->Encoding());
    SetQuietZone(other->QuietZone());
    SetErrorLevels(other->ErrorLevels());
    SetPixelSize(other->PixelSize());
    SetCodePage(other->CodePage());
}

TQRCodeEncoding TqvxQRProperties::Encoding() const
{
    return QR() ? QR()->Encoding() : qrAuto;
}

void TqvxQRProperties::SetEncoding(TQRCodeEncoding Value)
{
    if (TqvxBarcodeQR *qr = QR()) {
        qr->SetEncoding(Value);
        Changed();
    }
}

int TqvxQRProperties::QuietZone() const
{
    return QR() ? QR()->QRQuietZone() : 0;
}

void TqvxQRProperties::SetQuietZone(int Value)
{
    if (TqvxBarcodeQR *qr = QR()) {
        // The generator keeps its old zone for a value outside 0 to 100, but Changed still runs.
        qr->SetQRQuietZone(Value);
        Changed();
    }
}

TQRErrorLevels TqvxQRProperties::ErrorLevels() const
{
    return QR() ? QR()->ErrorLevels() : ecL;
}

void TqvxQRProperties::SetErrorLevels(TQRErrorLevels Value)
{
    if (TqvxBarcodeQR *qr = QR()) {
        qr->SetErrorLevels(Value);
        Changed();
    }
}

int TqvxQRProperties::PixelSize() const
{
    return QR() ? QR()->PixelSize() : 4;
}

void TqvxQRProperties::SetPixelSize(int Value)
{
    if (TqvxBarcodeQR *qr = QR()) {
        // The lower bound is kept here, as TqvxBarcodeQR::SetPixelSize stores what it gets: 1 or
        // -3 becomes 2.
        qr->SetPixelSize(std::max(Value, 2));
        Changed();
    }
}

int TqvxQRProperties::CodePage() const
{
    return QR() ? QR()->Codepage() : 0;
}

void TqvxQRProperties::SetCodePage(int Value)
{
    if (TqvxBarcodeQR *qr = QR()) {
        qr->SetCodepage(Value);
        Changed();
    }
}

const TClassInfo &TqvxQRProperties::StaticClassInfo()
{
    using P = TqvxQRProperties;
    static const TClassInfo Info(TClassBuilder<P, TqvxBarcode2DProperties>(QStringLiteral("TqvxQRProperties"))
                                     .Prop(QStringLiteral("Encoding"), &P::Encoding, &P::SetEncoding)
                                     .Prop(QStringLiteral("QuietZone"), &P::QuietZone, &P::SetQuietZone)
                                     .Prop(QStringLiteral("ErrorLevels"), &P::ErrorLevels, &P::SetErrorLevels)
                                     .Prop(QStringLiteral("PixelSize"), &P::PixelSize, &P::SetPixelSize)
                                     .Prop(QStringLiteral("CodePage"), &P::CodePage, &P::SetCodePage)
                                     .Take());
    return Info;
}
