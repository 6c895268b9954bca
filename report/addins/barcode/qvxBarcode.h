#pragma once
// TqvxBarCodeView, the linear barcode report object: takes its text from a data field or an
// expression, sizes itself along the bars from the encoded pattern and Zoom, and draws the
// symbol with frame and fill. An encoding error never leaves Draw: it shows as red text.
#include "qvxBarcod.h"
#include "qvxClass_views.h"
#include "qvxDrawText.h"

#include <memory>

class QPainter;
class QRect;

class TqvxBarCodeView : public TqvxView
{
public:
    explicit TqvxBarCodeView(TComponent *AOwner);
    ~TqvxBarCodeView() override;

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    void GetData() override;
    TqvxRect GetRealBounds() override;
    QString GetDescription() const override;

    TqvxBarcodeType BarType() const { return FBarType; }
    void SetBarType(TqvxBarcodeType Value) { FBarType = Value; }
    bool CalcCheckSum() const { return FCalcCheckSum; }
    void SetCalcCheckSum(bool Value) { FCalcCheckSum = Value; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value) { FShowText = Value; }
    const QString &Text() const { return FText; }
    void SetText(const QString &Value) { FText = Value; }
    const QString &Expression() const { return FExpression; }
    void SetExpression(const QString &Value) { FExpression = Value; }
    int Rotation() const { return FRotation; }
    void SetRotation(int Value) { FRotation = Value; }
    Extended WideBarRatio() const { return FWideBarRatio; }
    void SetWideBarRatio(Extended Value) { FWideBarRatio = Value; }
    Extended Zoom() const { return FZoom; }
    void SetZoom(Extended Value) { FZoom = Value; }
    TqvxHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TqvxHAlign Value) { FHAlign = Value; }

    // The generator as the last Draw left it (its text falls back to "12345678" after an error).
    const TqvxBarcode &Barcode() const { return *FBarcode; }
    // The message of the last Draw's encoding error, empty when it drew the symbol.
    const QString &ErrorText() const { return FErrorText; }

protected:
    void DesignCreated(std::uint16_t Flags) override;
    void FontChanged() override;

private:
    // Copies every setting into the generator and sizes the object; false with FErrorText set
    // when the text cannot be encoded.
    bool Prepare();

    std::unique_ptr<TqvxBarcode> FBarcode;
    TqvxBarcodeType FBarType = bcCode39;
    bool FCalcCheckSum = false;
    bool FShowText = true;
    QString FText = QStringLiteral("12345678");
    QString FExpression;
    int FRotation = 0;
    Extended FWideBarRatio = 2.0;
    Extended FZoom = 1.0;
    TqvxHAlign FHAlign = haLeft;
    QString FErrorText;
    int FBefore = 0;
    int FAfter = 0;
};

// An encoding error in place of a symbol, as linear and 2D codes show it: red Arial of
// Round(ScaleY x 8) points, word-wrapped inside Rect.
void qvxDrawBarcodeError(QPainter &Canvas, const QRect &Rect, Extended ScaleY, const QString &Text);

// The class for the template reader, the palette category "Barcode" and one entry per
// symbology.
void RegisterBarcodeClasses();
void UnRegisterBarcodeClasses();
