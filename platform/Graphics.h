#pragma once
// The platform's graphics value objects carried by report objects as published sub-objects:
// TFont, TPen and TBrush. They hold values only (drawing maps them to QFont/QPen/QBrush);
// every change calls OnChange so that the owner can react (a component's font change turns
// its ParentFont off and reaches its children).
#include "CodePages.h"
#include "Components.h"
#include "PlatformTypes.h"

#include <functional>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
QVX_ENUM_TYPE(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
QVX_SET_TYPE(TFontStyles, TFontStyle)
enum TFontPitch { fpDefault, fpVariable, fpFixed };
QVX_ENUM_TYPE(TFontPitch, fpDefault, fpVariable, fpFixed)
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
QVX_ENUM_TYPE(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
QVX_ENUM_TYPE(TPenMode,
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
QVX_ENUM_TYPE(TBrushStyle,
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// The system colour of window text (clWindowText), the platform font's default colour.
constexpr TColor clWindowText = TColor(0xFF000008);

const TTypeInfo &TypeInfoTFontName();
const TTypeInfo &TypeInfoTFontCharset();

// Windows' MulDiv: a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

class TGraphicsObject : public TPersistent
{
public:
    explicit TGraphicsObject(TPersistent *AOwner = nullptr)
        : FOwner(AOwner)
    {
    }
    QVX_CLASS_INFO;

    // Called after every change of a value.
    std::function<void(TPersistent *Sender)> OnChange;
    TPersistent *GetOwner() const override { return FOwner; }
    void SetOwner(TPersistent *AOwner) { FOwner = AOwner; }
    QString GetNamePath() const override;

protected:
    void Changed();

private:
    TPersistent *FOwner;
};

class TFont : public TGraphicsObject
{
public:
    explicit TFont(TPersistent *AOwner = nullptr);
    QVX_CLASS_INFO;

    // Copies name, character set, colour, pitch, style and size (the height when both fonts
    // have the same PixelsPerInch, else the point size); this font keeps its PixelsPerInch.
    void Assign(const TPersistent *Source) override;

    const QString &Name() const { return FName; }
    void SetName(const QString &Value);
    // Negative: character height in pixels at PixelsPerInch (the usual form); positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // Points: -MulDiv(Height, 72, PixelsPerInch).
    int Size() const;
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    int Charset() const { return FCharset; }
    void SetCharset(int Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    // Not published: the resolution Height is measured at (96 for template objects).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value > 0 ? Value : 96; }

    bool Equals(const TFont &other) const;

private:
    QString FName;
    int FHeight;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = 96;
};

class TPen : public TGraphicsObject
{
public:
    explicit TPen(TPersistent *AOwner = nullptr)
        : TGraphicsObject(AOwner)
    {
    }
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    int Width() const { return FWidth; }
    // Negative widths are ignored.
    void SetWidth(int Value);

private:
    TColor FColor = clBlack;
    TPenMode FMode = pmCopy;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

class TBrush : public TGraphicsObject
{
public:
    explicit TBrush(TPersistent *AOwner = nullptr)
        : TGraphicsObject(AOwner)
    {
    }
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TColor Color() const { return FColor; }
    // A colour makes a clear brush solid, as on the platform.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// Start-up and shut-down of the unit: registers TFont, TPen and TBrush by name.
void RegisterGraphicsClasses();
void UnRegisterGraphicsClasses();
