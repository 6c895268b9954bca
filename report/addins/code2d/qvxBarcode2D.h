#pragma once
// TqvxBarcode2DView, the 2D code report object: owns one encoder of the symbology BarType names
// and the BarProperties set bound to it, feeds it the data text when the report runs, sizes
// itself from the module bitmap and draws it. An encoder's ErrorText replaces the symbol with
// red text.
#include "barcode/qvxBarcode.h"
#include "qvxBarcode2DBase.h"
#include "qvxBarcodeProperties.h"
#include "qvxClass_views.h"

#include <memory>

enum TqvxBarcode2DType { bcCodePDF417, bcCodeDataMatrix, bcCodeQR };
QVX_ENUM_TYPE(TqvxBarcode2DType, bcCodePDF417, bcCodeDataMatrix, bcCodeQR)
constexpr int Barcode2DTypeCount = 3;

class TqvxBarcode2DView : public TqvxView
{
public:
    explicit TqvxBarcode2DView(TComponent *AOwner);
    ~TqvxBarcode2DView() override;

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    void GetData() override;
    TqvxRect GetRealBounds() override;
    QString GetDescription() const override;

    const QString &Expression() const { return FExpression; }
    void SetExpression(const QString &Value) { FExpression = Value; }
    TqvxBarcode2DType BarType() const { return FBarType; }
    // A new encoder and property set of the type, from their own defaults.
    void SetBarType(TqvxBarcode2DType Value);
    TqvxBarcode2DProperties *BarProperties() const { return FProp.get(); }
    void SetBarProperties(TqvxBarcode2DProperties *Value);
    TqvxHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TqvxHAlign Value) { FHAlign = Value; }
    int Rotation() const { return FBarCode->Rotation(); }
    void SetRotation(int Value) { FBarCode->SetRotation(Value); }
    bool ShowText() const { return FBarCode->ShowText(); }
    void SetShowText(bool Value) { FBarCode->SetShowText(Value); }
    const QString &Text() const { return FBarCode->Text(); }
    void SetText(const QString &Value) { FBarCode->SetText(Value); }
    Extended Zoom() const { return FBarCode->Zoom(); }
    void SetZoom(Extended Value) { FBarCode->SetZoom(Value); }
    bool FontScaled() const { return FBarCode->FontScaled(); }
    void SetFontScaled(bool Value) { FBarCode->SetFontScaled(Value); }
    const QString &ErrorText() const { return FBarCode->ErrorText(); }
    void SetErrorText(const QString &Value) { FBarCode->SetErrorText(Value); }
    int QuietZone() const { return FBarCode->QuietZone(); }
    void SetQuietZone(int Value) { FBarCode->SetQuietZone(Value); }

    TqvxBarcode2DBase &BarCode() const { return *FBarCode; }
    // The object has no fill of its own in a template: a colour a template gave it is written
    // back as its Color, so that it stays through every copy of the object (the preview's
    // pages, undo, the read-back after a run, a save); none writes nothing, as before.
    bool IsColorStored() const { return Color() != clNone; }

protected:
    void DesignCreated(std::uint16_t Flags) override;

private:
    std::unique_ptr<TqvxBarcode2DBase> FBarCode;
    TqvxBarcode2DType FBarType = bcCodePDF417;
    TqvxHAlign FHAlign = haLeft;
    std::unique_ptr<TqvxBarcode2DProperties> FProp;
    QString FExpression;
};

// The class for the template reader and the palette entries "PDF417", "DataMatrix" and
// "QRCode", which follow the linear barcodes in the category "Barcode".
void RegisterBarcode2DClasses();
void UnRegisterBarcode2DClasses();
