/*
 * Turns a report object's settings and text into a drawn linear barcode, and registers the object
 * with the class list and the palette. GetData fills the text from a field or an expression; Draw
 * then has Prepare copy the settings into the shared generator and size the object, and only
 * afterwards sets up the area, paints the fill, the symbol or the error text, and the frame.
 * GetRealBounds runs a whole Draw on a throwaway image first, because it needs the size and the
 * completed text that drawing leaves behind.
 */
#include "qvxBarcode.h"

#include "ClassRegistry.h"
#include "CodePages.h"
#include "Exceptions.h"
#include "FontSubstitution.h"
#include "Graphics.h"
#include "TypInfo_Builder.h"
#include "qvxClass_datasets.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int MaxFontSize = 9;
// Beyond this a symbol would be wider than any page; the object shows an error instead.
constexpr Extended MaxZoom = 10000;

// The generator's font takes the whole of the object's font, underline and strike-out included,
// in the family every canvas resolves the name to.
QFont ToQFont(const TFont &font)
{
    QFont f(ResolveFontFamily(font.Name()));
    // Height can be negative, and Qt needs a pixel size above zero: -12 gives 12, and 0 gives 1.
    f.setPixelSize(std::max(1, std::abs(font.Height())));
    const TFontStyles style = font.Style();
    f.setBold(style.Contains(fsBold));
    f.setItalic(style.Contains(fsItalic));
    f.setUnderline(style.Contains(fsUnderline));
    f.setStrikeOut(style.Contains(fsStrikeOut));
    return f;
}

bool IsHorizontal(int rotation)
{
    // Any other angle counts as vertical, 45 or 360 included, so Prepare then sets the height
    // instead of the width.
    return rotation == 0 || rotation == 180;
}

} // namespace

TqvxBarCodeView::TqvxBarCodeView(TComponent *AOwner)
    : TqvxView(AOwner)
    , FBarcode(std::make_unique<TqvxBarcode>())
{
    Font()->SetName(QStringLiteral("Arial"));
    Font()->SetSize(MaxFontSize);
}

TqvxBarCodeView::~TqvxBarCodeView() = default;

void TqvxBarCodeView::DesignCreated(std::uint16_t Flags)
{
    // The bound keeps the cast inside the enumeration; a larger value leaves the current type as
    // it is.
    if (Flags < BarcodeTypeCount)
        FBarType = static_cast<TqvxBarcodeType>(Flags);
}

void TqvxBarCodeView::FontChanged()
{
    // Should SetSize notify again, the size is 9 by then and the test below fails, so the calls
    // end there.
    TqvxView::FontChanged();
    // The digits under the bars have no more room than a 9-point font needs.
    if (Font()->Size() > MaxFontSize)
        Font()->SetSize(MaxFontSize);
}

QString TqvxBarCodeView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obBarC"));
}

bool TqvxBarCodeView::Prepare()
{
    TqvxBarcode &b = *FBarcode;
    b.Angle = FRotation;
    b.Font = ToQFont(*Font());
    b.FontColor = Font()->Color();
    b.Checksum = FCalcCheckSum;
    b.Typ = FBarType;
    b.Ratio = static_cast<double>(FWideBarRatio);
    const TColor colour = Color();
    b.Color = colour == clNone ? clWhite : colour;
    // Encoders such as EncodeEAN13 complete Text in place, so it is set afresh from FText on each
    // call; otherwise padding or a check digit from the last drawing would be encoded as input.
    b.Text = UnicodeToCodePage(GetACP(), FText);
    b.Modul = 1;
    // EncodeUPC_E appends its check digit only under this method, and only when Checksum is set.
    b.CheckSumMethod = csmModulo10;
    FErrorText.clear();

    const Extended w0 = Width();
    // Written as a negated comparison so that NaN is caught along with zero, negative and tiny
    // values. The property itself is reset, not just a local copy.
    if (!(FZoom >= 0.0001L))
        FZoom = 1.0;
    // Room beside the bars, before and after the symbol, counted in the same units as the
    // generator's width. UPC-A reserves both sides, EAN-13 only the front and UPC-E only the end.
    FBefore = FBarType == bcCodeEAN13 || FBarType == bcCodeUPC_A ? 8 : 0;
    FAfter = FBarType == bcCodeUPC_A || FBarType == bcCodeUPC_E0 || FBarType == bcCodeUPC_E1 ? 9 : 0;
    try {
        if (FZoom > MaxZoom)
            throw Exception(QStringLiteral("Barcode zoom out of range"));
        // If b.Width() is 95, UPC-A gives 8 + 95 + 9 = 112, and a zoom of 2 makes the object 224
        // long. An exception here skips the resizing below.
        const Extended n = FBefore + b.Width() + FAfter;
        if (IsHorizontal(FRotation))
            SetWidth(n * FZoom);
        else
            SetHeight(n * FZoom);
    } catch (const Exception &e) {
        b.Text = "12345678";
        FErrorText = e.Message();
        return false;
    }
    // Moves Left so that the aligned edge or the centre stays put. With Left 100, old width 80 and
    // new width 120, haRight gives 60 (right edge still 180) and haCenter gives 80 (centre still
    // 140).
    if (FHAlign == haRight)
        SetLeft(Left() + w0 - Width());
    else if (FHAlign == haCenter)
        SetLeft(Left() + (w0 - Width()) / 2);
    return true;
}

void TqvxBarCodeView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    // Comes first because it may change the position and size, and runs even without a canvas, so
    // a null Canvas still updates them and the error text.
    bool encoded = Prepare();
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFill();
    if (!Canvas)
        return;
    if (encoded) {
        // A QRect built from two points includes both corners, hence the 1 taken off right and
        // bottom.
        const QRect target(QPoint(FX + int(Round(ScaleX * FBefore)), FY),
                           QPoint(FX1 - int(Round(ScaleX * FAfter)) - 1, FY1 - 1));
        // Drawing can still fail after Prepare succeeded; clearing the flag sends both failures
        // through the same error output below.
        try {
            FBarcode->DrawBarcode(*Canvas, target, FShowText);
        } catch (const Exception &e) {
            FBarcode->Text = "12345678";
            FErrorText = e.Message();
            encoded = false;
        }
    }
    if (!encoded)
        qvxDrawBarcodeError(*Canvas, QRect(QPoint(FX + 2, FY + 2), QPoint(FX1 - 1, FY1 - 1)), ScaleY, FErrorText);
    PaintFrameLines();
}

void TqvxBarCodeView::GetData()
{
    TqvxView::GetData();
    // A data field wins over the expression. With neither, or with an expression but no report,
    // the text stays as it was; a null value empties it.
    if (IsDataField()) {
        const Variant value = DataSet()->GetValue(DataField());
        FText = value.IsNull() ? QString() : value.AsString();
    } else if (!FExpression.isEmpty()) {
        if (TqvxReport *report = Report()) {
            const Variant value = report->Calc(FExpression);
            FText = value.IsNull() ? QString() : value.AsString();
        }
    }
}

TqvxRect TqvxBarCodeView::GetRealBounds()
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    Draw(&painter, 1, 1, 0, 0);
    TqvxRect r = TqvxView::GetRealBounds();
    Extended p = 0;
    Extended q = 0;
    // Text wider than the bars sticks out on both sides: width 60 and text 80 give 10 + 2 = 12
    // each.
    if (IsHorizontal(FRotation)) {
        const QFontMetrics metrics(ToQFont(*Font()));
        const int textWidth = metrics.horizontalAdvance(QString::fromLatin1(FBarcode->Text));
        if (Width() < textWidth)
            p = q = Round((textWidth - Width()) / 2) + 2;
    }
    painter.end();
    // Replaces the overhang computed above rather than adding to it; for EAN-13 the far side keeps
    // its overhang.
    if (FBarType == bcCodeEAN13 || FBarType == bcCodeUPC_A)
        p = 8;
    if (FBarType == bcCodeUPC_A || FBarType == bcCodeUPC_E0 || FBarType == bcCodeUPC_E1)
        q = 8;
    // p belongs to the start of the symbol and q to its end, so the sides they widen turn with the
    // rotation: at 90 the start is at the bottom, at 180 on the right.
    switch (FRotation) {
    case 0: r.Left -= p; r.Right += q; break;
    case 90: r.Bottom += p; r.Top -= q; break;
    case 180: r.Left -= q; r.Right += p; break;
    case 270: r.Bottom += q; r.Top -= p; break;
    default: break;
    }
    return r;
}

void qvxDrawBarcodeError(QPainter &Canvas, const QRect &Rect, Extended ScaleY, const QString &Text)
{
    Canvas.save();
    QFont font(QStringLiteral("Arial"));
    // Arial of Round(ScaleY x 8) points, as pixels at 96 dpi.
    font.setPixelSize(std::max(1, int(Round(Round(ScaleY * 8) * 96.0L / 72))));
    Canvas.setFont(font);
    Canvas.setPen(QColor(Qt::red));
    Canvas.drawText(Rect, Qt::TextWordWrap, Text);
    Canvas.restore();
}

const TClassInfo &TqvxBarCodeView::StaticClassInfo()
{
    using V = TqvxBarCodeView;
    // Built once, on the first call, so registering and unregistering pass the same object. The
    // defaults of CalcCheckSum, HAlign and ShowText repeat the member initialisers in the header;
    // change them together.
    static const TClassInfo Info(
        TClassBuilder<V, TqvxView>(QStringLiteral("TqvxBarCodeView"))
            .Prop(QStringLiteral("BarType"), &V::BarType, &V::SetBarType)
            .Prop(QStringLiteral("BrushStyle"), &V::BrushStyle, &V::SetBrushStyle)
            .Stored(false)
            .Prop(QStringLiteral("CalcCheckSum"), &V::CalcCheckSum, &V::SetCalcCheckSum)
            .Default(false)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(false)
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &V::Cursor, &V::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("DataField"), &V::DataField, &V::SetDataField)
            .Prop(QStringLiteral("DataSet"), &V::DataSet, &V::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &V::DataSetName, &V::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("Expression"), &V::Expression, &V::SetExpression)
            .Prop(QStringLiteral("FillType"), &V::FillType, &V::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &V::Fill, &V::SetFill)
            .Prop(QStringLiteral("Font"), &V::Font, &V::SetFont)
            .Prop(QStringLiteral("Frame"), &V::Frame, &V::SetFrame)
            .Prop(QStringLiteral("HAlign"), &V::HAlign, &V::SetHAlign)
            .Default(haLeft)
            .Prop(QStringLiteral("Rotation"), &V::Rotation, &V::SetRotation)
            .Prop(QStringLiteral("ShowText"), &V::ShowText, &V::SetShowText)
            .Default(true)
            .Prop(QStringLiteral("TagStr"), &V::TagStr, &V::SetTagStr)
            .Prop(QStringLiteral("Text"), &V::Text, &V::SetText)
            .Prop(QStringLiteral("URL"), &V::URL, &V::SetURL)
            .Stored(false)
            .Prop(QStringLiteral("WideBarRatio"), &V::WideBarRatio, &V::SetWideBarRatio)
            .Prop(QStringLiteral("Zoom"), &V::Zoom, &V::SetZoom)
            .Take());
    return Info;
}

void RegisterBarcodeClasses()
{
    RegisterClasses({&TqvxBarCodeView::StaticClassInfo()});
    TqvxObjectCollection &registry = ObjectRegistry();
    const QImage none;
    const QString category = QStringLiteral("Barcode");
    registry.RegisterCategory(category, none, QStringLiteral("obCatBarcode"), 23);
    // Flags are the ordinals of TqvxBarcodeType; the hints are the palette's own spellings.
    static const char *const Hints[BarcodeTypeCount] = {
        "2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended", "Code128",
        "Code128A", "Code128B", "Code128C", "Code93", "Code93Extended", "MSI", "PostNet", "Codabar",
        "EAN8", "EAN13", "UPC_A", "UPC_E0", "UPC_E1", "UPC_Supp2", "UPC_Supp5", "EAN128",
        "EAN128A", "EAN128B", "EAN128C"};
    // The index serves as both hint position and flags, so a new type needs its hint at its own
    // ordinal. A list that is too short still compiles and leaves null pointers at its end.
    for (int flags = 0; flags < BarcodeTypeCount; ++flags)
        registry.RegisterObject1(&TqvxBarCodeView::StaticClassInfo(), none, QString::fromLatin1(Hints[flags]),
                                 category, flags, 23);
}

void UnRegisterBarcodeClasses()
{
    // Reverses the order of registration: the palette side goes before the class it refers to.
    ObjectRegistry().Unregister(&TqvxBarCodeView::StaticClassInfo());
    UnRegisterClasses({&TqvxBarCodeView::StaticClassInfo()});
}
