#pragma once
// TqvxBarcodeQR: the QR Code symbology of the 2D code object. A thin adapter: the text and the
// QR settings go to a TQRCodeGenerator, whose square of modules (quiet zone included) becomes the
// base's module bitmap after every change.
#include "qvxBarcode2DBase.h"
#include "qvxBarcodeQRCodeEncoder.h"

class TqvxBarcodeQR : public TqvxBarcode2DBase
{
public:
    TqvxBarcodeQR();
    ~TqvxBarcodeQR() override;

    // Encodes again; "The text is too big." leaves the last bitmap in place.
    void SetText(const QString &Value) override;
    void Assign(const TqvxBarcode2DBase &Source) override;

    TQRCodeEncoding Encoding() const { return FQRCodeGenerator.Encoding(); }
    void SetEncoding(TQRCodeEncoding Value);
    // The QR quiet zone in modules (0 to 100), part of the bitmap; the base's QuietZone is a
    // separate margin in report pixels.
    int QRQuietZone() const { return FQRCodeGenerator.QuietZone(); }
    void SetQRQuietZone(int Value);
    TQRErrorLevels ErrorLevels() const { return FQRCodeGenerator.ErrorLevels(); }
    void SetErrorLevels(TQRErrorLevels Value);
    // Report pixels per module, both ways.
    int PixelSize() const { return FPixelWidth; }
    void SetPixelSize(int Value);
    int Codepage() const { return FQRCodeGenerator.CodePage(); }
    void SetCodepage(int Value);

    const TQRCodeGenerator &Generator() const { return FQRCodeGenerator; }

private:
    // Copies the generator's modules into the bitmap.
    void Refresh();

    TQRCodeGenerator FQRCodeGenerator;
};
