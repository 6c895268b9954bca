/*
 * Shows a two-dimensional barcode whose size follows from its content. The view owns an encoder,
 * which holds text, rotation, zoom and other settings, and a matching property set that points
 * into it; the two are created and replaced together. GetData puts the current text into the
 * encoder, and Draw then measures the symbol, resizes the view and paints either the symbol or the
 * encoder's error text. GetRealBounds relies on that side effect of Draw to learn the size.
 */
#include "qvxBarcode2D.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "qvxBarcode2DEditor.h"
#include "qvxBarcodeDataMatrix.h"
#include "qvxBarcodePDF417.h"
#include "qvxBarcodeQR.h"
#include "qvxClass_datasets.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <utility>

namespace {

// Both halves of one symbology. The property set keeps a plain pointer to the encoder, so the
// encoder has to outlive it.
struct TEncoderPair
{
    std::unique_ptr<TqvxBarcode2DBase> Encoder;
    std::unique_ptr<TqvxBarcode2DProperties> Properties;
};

// The encoder and BarProperties set of a symbology, each from its own defaults.
TEncoderPair CreateEncoderPair(TqvxBarcode2DType Type)
{
    TEncoderPair pair;
    switch (Type) {
    case bcCodePDF417:
        pair.Encoder = std::make_unique<TqvxBarcodePDF417>();
        pair.Properties = std::make_unique<TqvxPDF417Properties>();
        break;
    case bcCodeDataMatrix:
        pair.Encoder = std::make_unique<TqvxBarcodeDataMatrix>();
        pair.Properties = std::make_unique<TqvxDataMatrixProperties>();
        break;
    case bcCodeQR:
        pair.Encoder = std::make_unique<TqvxBarcodeQR>();
        pair.Properties = std::make_unique<TqvxQRProperties>();
        break;
    }
    // The pointer stays good when the pair is moved into the view, because moving a unique_ptr
    // does not move the object it owns.
    pair.Properties->SetWhose(pair.Encoder.get());
    return pair;
}

// Rotation snapped to a quarter turn: [0, 45) 0, [45, 136) 90, [136, 225) 180, [225, 316) 270,
// anything else 0.
int SnapRotation(int Rotation)
{
    if (Rotation >= 0 && Rotation < 45)
        return 0;
    if (Rotation >= 45 && Rotation < 136)
        return 90;
    if (Rotation >= 136 && Rotation < 225)
        return 180;
    if (Rotation >= 225 && Rotation < 316)
        return 270;
    return 0;
}

} // namespace

TqvxBarcode2DView::TqvxBarcode2DView(TComponent *AOwner)
    : TqvxView(AOwner)
{
    TEncoderPair pair = CreateEncoderPair(bcCodePDF417);
    FBarCode = std::move(pair.Encoder);
    FProp = std::move(pair.Properties);
    FBarCode->SetFont(Font());
    // The size comes from the symbol and is worked out in Draw, so there is no useful starting
    // value.
    SetWidth(0);
    SetHeight(0);
}

TqvxBarcode2DView::~TqvxBarcode2DView() = default;

void TqvxBarcode2DView::DesignCreated(std::uint16_t Flags)
{
    // A number outside the enumeration would match no case in CreateEncoderPair and leave the pair
    // empty, so it is ignored and the view keeps its present type.
    if (Flags < Barcode2DTypeCount)
        SetBarType(static_cast<TqvxBarcode2DType>(Flags));
}

QString TqvxBarcode2DView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obBarC"));
}

void TqvxBarcode2DView::SetBarType(TqvxBarcode2DType Value)
{
    // Setting the same type again must not rebuild the encoder, as that would throw away its text
    // and settings. A real change does so: nothing is copied from the old encoder to the new one.
    if (FBarType == Value)
        return;
    TEncoderPair pair = CreateEncoderPair(Value);
    // The set goes first: it points into the encoder it replaces.
    FProp = std::move(pair.Properties);
    FBarCode = std::move(pair.Encoder);
    FBarType = Value;
    // The inspector may still show the properties of the replaced set, so it is refreshed; outside
    // a designer there is nothing to update.
    if (TqvxReport *report = Report())
        if (TqvxCustomDesigner *designer = report->Designer())
            designer->UpdateInspector();
}

void TqvxBarcode2DView::SetBarProperties(TqvxBarcode2DProperties *Value)
{
    // The values are copied into the view's own set and the caller keeps Value. Null is ignored,
    // and so is the set itself.
    if (Value && Value != FProp.get())
        FProp->Assign(Value);
}

void TqvxBarcode2DView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    TqvxBarcode2DBase &b = *FBarCode;
    const int rotation = SnapRotation(b.Rotation());
    // The snapped angle is written back, so a rotation of 100 reads as 90 once the object has been
    // drawn.
    b.SetRotation(rotation);
    // Handed over before measuring, so that the sizes below are those of the current font.
    b.SetFont(Font());
    const TColor colour = Color();
    b.SetColor(colour == clNone ? clWhite : colour);

    Extended w = b.GetWidth();
    Extended h = b.GetHeight();
    // With FontScaled off the text band keeps its unzoomed size along the symbol's height.
    Extended fv = 0, fh = 0;
    if (!b.FontScaled() && b.ShowText()) {
        const int f = b.GetFooterHeight();
        if (rotation == 90 || rotation == 270)
            fh = f;
        else
            fv = f;
    }
    // The encoder measures the upright symbol, so a quarter turn swaps the sides. With 200 by 60,
    // a text band of 10 left unscaled, rotation 90 and zoom 2, the height becomes 2 * 200 = 400
    // and the width 10 + 2 * (60 - 10) = 110.
    if (rotation == 90 || rotation == 270)
        std::swap(w, h);
    const Extended zoom = b.Zoom();
    Extended height = fv + zoom * (h - fv);
    Extended width = fh + zoom * (w - fh);
    // Added after zooming, so the shadow keeps its own width at any zoom.
    if (Frame()->DropShadow()) {
        height += Round(Frame()->ShadowWidth());
        width += Round(Frame()->ShadowWidth());
    }
    SetHeight(height);
    SetWidth(width);

    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    // Without a canvas the call still updates the size and the draw area.
    if (!Canvas)
        return;
    // An encoder error replaces the whole picture: fill, symbol and frame are left out.
    if (!b.ErrorText().isEmpty()) {
        qvxDrawBarcodeError(*Canvas, QRect(QPoint(FX + 2, FY + 2), QPoint(FX1 - 1, FY1 - 1)), ScaleY, b.ErrorText());
        return;
    }
    PaintFill();
    b.Draw2DBarcode(Canvas, FScaleX, FScaleY, FX, FY);
    PaintFrameLines();
}

void TqvxBarcode2DView::GetData()
{
    TqvxView::GetData();
    if (IsDataField()) {
        const Variant value = DataSet()->GetValue(DataField());
        // A null gives an empty text, so the previous record's barcode does not stay. With neither
        // field nor expression the stored text is kept.
        FBarCode->SetText(value.IsNull() ? QString() : value.AsString());
    } else if (!FExpression.isEmpty()) {
        if (TqvxReport *report = Report()) {
            const Variant value = report->Calc(FExpression);
            FBarCode->SetText(value.IsNull() ? QString() : value.AsString());
        }
    }
}

TqvxRect TqvxBarcode2DView::GetRealBounds()
{
    {
        // One pixel is enough, as only the size set by Draw matters here. Scale 1 and offset 0
        // give the bounds in the object's own units. The call also changes the view's width,
        // height and rotation.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        Draw(&painter, 1, 1, 0, 0);
    }
    return TqvxView::GetRealBounds();
}

const TClassInfo &TqvxBarcode2DView::StaticClassInfo()
{
    using V = TqvxBarcode2DView;
    // Static because the registries are given its address, which must stay valid after this call.
    static const TClassInfo Info(
        TClassBuilder<V, TqvxView>(QStringLiteral("TqvxBarcode2DView"))
            .Prop(QStringLiteral("Expression"), &V::Expression, &V::SetExpression)
            // BarType before BarProperties and Text: loading builds the encoder first, then
            // its settings, then the text that encodes with them.
            .Prop(QStringLiteral("BarType"), &V::BarType, &V::SetBarType)
            .Prop(QStringLiteral("BarProperties"), &V::BarProperties, &V::SetBarProperties)
            .Prop(QStringLiteral("BrushStyle"), &V::BrushStyle, &V::SetBrushStyle)
            .Stored(false)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::IsColorStored)
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &V::Cursor, &V::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("DataField"), &V::DataField, &V::SetDataField)
            .Prop(QStringLiteral("DataSet"), &V::DataSet, &V::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &V::DataSetName, &V::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("Frame"), &V::Frame, &V::SetFrame)
            .Prop(QStringLiteral("HAlign"), &V::HAlign, &V::SetHAlign)
            .Default(haLeft)
            .Prop(QStringLiteral("Rotation"), &V::Rotation, &V::SetRotation)
            .Prop(QStringLiteral("ShowText"), &V::ShowText, &V::SetShowText)
            .Prop(QStringLiteral("TagStr"), &V::TagStr, &V::SetTagStr)
            .Prop(QStringLiteral("Text"), &V::Text, &V::SetText)
            .Prop(QStringLiteral("URL"), &V::URL, &V::SetURL)
            .Stored(false)
            .Prop(QStringLiteral("Zoom"), &V::Zoom, &V::SetZoom)
            .Prop(QStringLiteral("Font"), &V::Font, &V::SetFont)
            .Prop(QStringLiteral("FontScaled"), &V::FontScaled, &V::SetFontScaled)
            .Prop(QStringLiteral("ErrorText"), &V::ErrorText, &V::SetErrorText)
            .Prop(QStringLiteral("QuietZone"), &V::QuietZone, &V::SetQuietZone)
            .Take());
    return Info;
}

void RegisterBarcode2DClasses()
{
    RegisterClasses({&TqvxBarcode2DView::StaticClassInfo(), &TqvxBarcode2DProperties::StaticClassInfo(),
                     &TqvxQRProperties::StaticClassInfo()});
    // Flags are the ordinals of TqvxBarcode2DType; the entries follow the linear barcodes in
    // their category.
    static const char *const Hints[Barcode2DTypeCount] = {"PDF417", "DataMatrix", "QRCode"};
    // One class is entered once per symbology, told apart by the flags that DesignCreated turns
    // back into a type. A new type needs its name in Hints at the position of its ordinal.
    const QImage none;
    for (int flags = 0; flags < Barcode2DTypeCount; ++flags)
        ObjectRegistry().RegisterObject1(&TqvxBarcode2DView::StaticClassInfo(), none, QString::fromLatin1(Hints[flags]),
                                         QStringLiteral("Barcode"), flags, 23);
    RegisterBarcode2DEditors();
}

void UnRegisterBarcode2DClasses()
{
    // A single call by class, although the class was entered several times.
    ObjectRegistry().Unregister(&TqvxBarcode2DView::StaticClassInfo());
    UnRegisterClasses({&TqvxBarcode2DView::StaticClassInfo(), &TqvxBarcode2DProperties::StaticClassInfo(),
                       &TqvxQRProperties::StaticClassInfo()});
}
