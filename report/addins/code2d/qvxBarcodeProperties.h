#pragma once
// The published BarProperties of a 2D code object. A set holds no values of its own: it reads
// and writes the settings of the encoder it is bound to, so the inspector, scripts and templates
// always see the active symbology's settings.
#include "Components.h"
#include "PlatformTypes.h"
#include "qvxBarcodeQRCodeEncoder.h"

class TqvxBarcode2DBase;
class TqvxBarcodeQR;

class TqvxBarcode2DProperties : public TPersistent
{
public:
    TqvxBarcode2DProperties() = default;
    QVX_CLASS_INFO;

    // The encoder whose settings the set shows (not owned).
    TqvxBarcode2DBase *Whose() const { return FWhose; }
    void SetWhose(TqvxBarcode2DBase *Value) { FWhose = Value; }

    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    void Changed()
    {
        if (FOnChange)
            FOnChange(this);
    }

    TqvxBarcode2DBase *FWhose = nullptr;

private:
    TNotifyEvent FOnChange;
};

// BarProperties of a QR Code: the settings of TqvxBarcodeQR.
class TqvxQRProperties : public TqvxBarcode2DProperties
{
public:
    TqvxQRProperties() = default;
    QVX_CLASS_INFO;

    // Copies the five values from another QR set into this set's encoder.
    void Assign(const TPersistent *Source) override;

    TQRCodeEncoding Encoding() const;
    void SetEncoding(TQRCodeEncoding Value);
    // Modules of light margin inside the symbol's bitmap.
    int QuietZone() const;
    void SetQuietZone(int Value);
    TQRErrorLevels ErrorLevels() const;
    void SetErrorLevels(TQRErrorLevels Value);
    // Report pixels per module; below 2 becomes 2.
    int PixelSize() const;
    void SetPixelSize(int Value);
    int CodePage() const;
    void SetCodePage(int Value);

private:
    TqvxBarcodeQR *QR() const;
};
