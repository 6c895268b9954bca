/*
 * Holds the drawing attributes of text, lines and fills as plain values and describes them to the
 * class registry as published properties. The setters compare first, write the field and then call
 * Changed, which passes the object to its OnChange handler, so setting an equal value normally
 * stays silent. Assign copies the fields directly and notifies once, after the last one. Font
 * sizes in points are not stored: they are converted to and from the pixel height through MulDiv.
 */
#include "Graphics.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"

#include <cstdlib>

const TTypeInfo &TypeInfoTFontName()
{
    static const TTypeInfo info = TTypeInfo::String(QStringLiteral("TFontName"), tkLString);
    return info;
}

const TTypeInfo &TypeInfoTFontCharset()
{
    // The range 0 to 255 matches the mask that TFont::SetCharset applies.
    static const TTypeInfo info = TTypeInfo::Ordinal(QStringLiteral("TFontCharset"), tkInteger, TOrdType::UByte, 0, 255);
    return info;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, because two int factors can exceed 32 bits before the
    // division brings the result back down.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    // Rounding works on magnitudes and the sign is put back last, so halves move away from zero on
    // both sides. MulDiv(-11, 72, 96) has the product -792 and the half 48; 840 / 96 gives 8,
    // hence -8.
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return int(negative ? -magnitude : magnitude);
}

// ---- TGraphicsObject ----

const TClassInfo &TGraphicsObject::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TGraphicsObject, TPersistent>(QStringLiteral("TGraphicsObject")).Take());
    return Info;
}

void TGraphicsObject::Changed()
{
    // Calling an empty std::function throws, so an object without a handler has to be tested
    // first.
    if (OnChange)
        OnChange(this);
}

QString TGraphicsObject::GetNamePath() const
{
    if (FOwner == nullptr)
        return ClassName();
    // The owner's path and the property that holds this object ("Memo1.Font").
    for (const TPropInfo *p : FOwner->ClassInfo().Properties())
        if (p->Kind() == tkClass && p->GetObj && p->GetObj(*FOwner) == this)
            return FOwner->GetNamePath() + QLatin1Char('.') + p->Name;
    // The owner publishes no property that returns this object, so the owner's own path is the
    // closest name there is.
    return FOwner->GetNamePath();
}

// ---- TFont ----

TFont::TFont(TPersistent *AOwner)
    : TGraphicsObject(AOwner)
    , FName(QStringLiteral("MS Sans Serif"))
    , FHeight(-MulDiv(8, 96, 72))
{
}

const TClassInfo &TFont::StaticClassInfo()
{
    // Built on the first call and shared afterwards. Size is marked as not stored because it is
    // derived from Height, which is published as well.
    static const TClassInfo Info(TClassBuilder<TFont, TGraphicsObject>(QStringLiteral("TFont"))
                                     .Prop(QStringLiteral("Charset"), TypeInfoTFontCharset(), &TFont::Charset, &TFont::SetCharset)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TFont::Color, &TFont::SetColor)
                                     .Prop(QStringLiteral("Height"), &TFont::Height, &TFont::SetHeight)
                                     .Prop(QStringLiteral("Name"), TypeInfoTFontName(), &TFont::Name, &TFont::SetName)
                                     .Prop(QStringLiteral("Pitch"), &TFont::Pitch, &TFont::SetPitch)
                                     .Default(fpDefault)
                                     .Prop(QStringLiteral("Size"), &TFont::Size, &TFont::SetSize)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Style"), &TFont::Style, &TFont::SetStyle)
                                     .Take());
    return Info;
}

void TFont::Assign(const TPersistent *Source)
{
    // The class check makes the static_cast valid; descendants of TFont are accepted too.
    if (Source != nullptr && Source->InheritsFrom(TFont::StaticClassInfo())) {
        const auto *font = static_cast<const TFont *>(Source);
        FName = font->FName;
        FCharset = font->FCharset;
        FColor = font->FColor;
        FPitch = font->FPitch;
        FStyle = font->FStyle;
        // At different resolutions the point size is carried over, not the pixels: a source height
        // of -11 at 96 is 8 points, which becomes -13 in a font at 120. A positive height stays
        // positive, since Size is then negative and the sign turns back.
        FHeight = FPixelsPerInch == font->FPixelsPerInch ? font->FHeight : -MulDiv(font->Size(), FPixelsPerInch, 72);
        // Notifies even when the copied values equal the old ones, unlike the setters.
        Changed();
        return;
    }
    // A null source or one of another class is left to the base class.
    TPersistent::Assign(Source);
}

void TFont::SetName(const QString &Value)
{
    // An empty name is ignored, so the font keeps the one it has.
    if (!Value.isEmpty() && Value != FName) {
        FName = Value;
        Changed();
    }
}

void TFont::SetHeight(int Value)
{
    if (Value != FHeight) {
        FHeight = Value;
        Changed();
    }
}

int TFont::Size() const
{
    // The minus sign turns the usual negative height into positive points: -11 at 96 pixels per
    // inch gives 8, the size from which the constructor derives that height.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value)
{
    // Going through SetHeight leaves the comparison and the notification in one place. 9 points at
    // 96 pixels per inch give -12.
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetColor(TColor Value)
{
    if (Value != FColor) {
        FColor = Value;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles Value)
{
    if (!(Value == FStyle)) {
        FStyle = Value;
        Changed();
    }
}

void TFont::SetCharset(int Value)
{
    // Masked before the comparison, so that a value equal to the current one after wrapping does
    // not notify: 256 counts as 0, and -1 as 255.
    Value &= 0xFF;
    if (Value != FCharset) {
        FCharset = Value;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value != FPitch) {
        FPitch = Value;
        Changed();
    }
}

bool TFont::Equals(const TFont &other) const
{
    // PixelsPerInch takes no part: fonts with the same height in pixels are equal even if their
    // point sizes differ.
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor && FStyle == other.FStyle
           && FCharset == other.FCharset && FPitch == other.FPitch;
}

// ---- TPen ----

const TClassInfo &TPen::StaticClassInfo()
{
    // The defaults repeat the initial field values of TPen in the header, so a change to one needs
    // the same change to the other.
    static const TClassInfo Info(TClassBuilder<TPen, TGraphicsObject>(QStringLiteral("TPen"))
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TPen::Color, &TPen::SetColor)
                                     .Default(clBlack)
                                     .Prop(QStringLiteral("Mode"), &TPen::Mode, &TPen::SetMode)
                                     .Default(pmCopy)
                                     .Prop(QStringLiteral("Style"), &TPen::Style, &TPen::SetStyle)
                                     .Default(psSolid)
                                     .Prop(QStringLiteral("Width"), &TPen::Width, &TPen::SetWidth)
                                     .Default(1)
                                     .Take());
    return Info;
}

void TPen::Assign(const TPersistent *Source)
{
    if (Source != nullptr && Source->InheritsFrom(TPen::StaticClassInfo())) {
        const auto *pen = static_cast<const TPen *>(Source);
        FColor = pen->FColor;
        FMode = pen->FMode;
        FStyle = pen->FStyle;
        FWidth = pen->FWidth;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TPen::SetColor(TColor Value)
{
    if (Value != FColor) {
        FColor = Value;
        Changed();
    }
}

void TPen::SetMode(TPenMode Value)
{
    if (Value != FMode) {
        FMode = Value;
        Changed();
    }
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value != FStyle) {
        FStyle = Value;
        Changed();
    }
}

void TPen::SetWidth(int Value)
{
    // Zero is a valid width and is kept as it is.
    if (Value >= 0 && Value != FWidth) {
        FWidth = Value;
        Changed();
    }
}

// ---- TBrush ----

const TClassInfo &TBrush::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TBrush, TGraphicsObject>(QStringLiteral("TBrush"))
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TBrush::Color, &TBrush::SetColor)
                                     .Default(clWhite)
                                     .Prop(QStringLiteral("Style"), &TBrush::Style, &TBrush::SetStyle)
                                     .Default(bsSolid)
                                     .Take());
    return Info;
}

void TBrush::Assign(const TPersistent *Source)
{
    if (Source != nullptr && Source->InheritsFrom(TBrush::StaticClassInfo())) {
        const auto *brush = static_cast<const TBrush *>(Source);
        // Written directly because SetColor would turn a clear brush solid; this way a clear
        // source gives a clear copy with its colour.
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor Value)
{
    // A clear brush gets past the comparison even when the colour is the same: setting clWhite on
    // a clear white brush still makes it solid and notifies once.
    if (Value != FColor || FStyle == bsClear) {
        FColor = Value;
        if (FStyle == bsClear)
            FStyle = bsSolid;
        Changed();
    }
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value != FStyle) {
        FStyle = Value;
        Changed();
    }
}

void RegisterGraphicsClasses()
{
    // TGraphicsObject is left out, being only the common base. UnRegisterGraphicsClasses must name
    // the same classes.
    RegisterClasses({&TFont::StaticClassInfo(), &TPen::StaticClassInfo(), &TBrush::StaticClassInfo()});
}

void UnRegisterGraphicsClasses()
{
    UnRegisterClasses({&TFont::StaticClassInfo(), &TPen::StaticClassInfo(), &TBrush::StaticClassInfo()});
}
