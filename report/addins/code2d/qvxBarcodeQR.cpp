/*
 * Feeds text and settings to the QR generator and copies the resulting modules into the base's
 * bitmap. Setters that can change the symbol call the generator first and Refresh second; when the
 * generator raises, Refresh is not reached and the old bitmap stays.
 */
#include "qvxBarcodeQR.h"

TqvxBarcodeQR::TqvxBarcodeQR()
{
    FQRCodeGenerator.SetData(FText);
    FPixelWidth = 4;
    FPixelHeight = 4;
    // The module quiet zone is off unless asked for; the object's own margin serves instead.
    FQRCodeGenerator.SetQuietZone(0);
    Refresh();
}

TqvxBarcodeQR::~TqvxBarcodeQR() = default;

void TqvxBarcodeQR::SetText(const QString &Value)
{
    TqvxBarcode2DBase::SetText(Value);
    FQRCodeGenerator.SetData(Value);
    Refresh();
}

void TqvxBarcodeQR::Assign(const TqvxBarcode2DBase &Source)
{
    TqvxBarcode2DBase::Assign(Source);
    if (const auto *qr = dynamic_cast<const TqvxBarcodeQR *>(&Source)) {
        SetEncoding(qr->Encoding());
        SetQRQuietZone(qr->QRQuietZone());
        SetErrorLevels(qr->ErrorLevels());
    }
}

void TqvxBarcodeQR::SetEncoding(TQRCodeEncoding Value)
{
    FQRCodeGenerator.SetEncoding(Value);
    Refresh();
}

void TqvxBarcodeQR::SetQRQuietZone(int Value)
{
    FQRCodeGenerator.SetQuietZone(Value);
    Refresh();
}

void TqvxBarcodeQR::SetErrorLevels(TQRErrorLevels Value)
{
    FQRCodeGenerator.SetErrorLevels(Value);
    Refresh();
}

void TqvxBarcodeQR::SetPixelSize(int Value)
{
    // No Refresh: the size of a module on the page leaves the module bitmap unchanged.
    FPixelWidth = Value;
    FPixelHeight = Value;
}

void TqvxBarcodeQR::SetCodepage(int Value)
{
    FQRCodeGenerator.SetCodePage(Value);
    Refresh();
}

void TqvxBarcodeQR::Refresh()
{
    const int side = FQRCodeGenerator.Rows();
    ResizeImage(side, side);
    // Only dark modules are written, so ResizeImage has to hand over an all-light bitmap.
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (FQRCodeGenerator.GetIsBlack(r, c))
                SetDark(r, c);
}
