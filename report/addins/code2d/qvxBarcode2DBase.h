#pragma once
// TqvxBarcode2DBase: what every 2D symbology shares. A symbology turns Text into a bitmap of
// modules (FImage) whenever Text or one of its own settings changes; the base sizes that bitmap
// in report pixels and paints it, rotated, with an optional line of text under it.
#include "Graphics.h"
#include "PlatformTypes.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

class TqvxBarcode2DBase
{
public:
    TqvxBarcode2DBase();
    virtual ~TqvxBarcode2DBase();
    TqvxBarcode2DBase(const TqvxBarcode2DBase &) = delete;
    TqvxBarcode2DBase &operator=(const TqvxBarcode2DBase &) = delete;

    bool ShowText() const { return FShowText; }
    virtual void SetShowText(bool Value) { FShowText = Value; }
    int Rotation() const { return FRotation; }
    virtual void SetRotation(int Value) { FRotation = Value; }
    const QString &Text() const { return FText; }
    // Symbologies override this to encode again.
    virtual void SetText(const QString &Value);
    Extended Zoom() const { return FZoom; }
    virtual void SetZoom(Extended Value) { FZoom = Value; }
    bool FontScaled() const { return FFontScaled; }
    virtual void SetFontScaled(bool Value) { FFontScaled = Value; }
    TFont *Font() const { return FFont.get(); }
    virtual void SetFont(const TFont *Value) { FFont->Assign(Value); }
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value) { FColor = Value; }
    TColor ColorBar() const { return FColorBar; }
    virtual void SetColorBar(TColor Value) { FColorBar = Value; }
    const QString &ErrorText() const { return FErrorText; }
    virtual void SetErrorText(const QString &Value) { FErrorText = Value; }

    // Symbol size in report pixels at zoom 1, quiet zone (and text band for Height) included.
    virtual int GetWidth() const;
    virtual int GetHeight() const;

    int PixelWidth() const { return FPixelWidth; }
    void SetPixelWidth(int Value) { FPixelWidth = Value; }
    int PixelHeight() const { return FPixelHeight; }
    void SetPixelHeight(int Value) { FPixelHeight = Value; }
    int QuietZone() const { return FQuietZone; }
    void SetQuietZone(int Value) { FQuietZone = Value; }

    // Copies the settings and the Text field; no new encoding is made.
    virtual void Assign(const TqvxBarcode2DBase &Source);
    // Thickness of the text band in report pixels.
    int GetFooterHeight() const;
    // Paints symbol and text band with the top-left corner at pixel (X, Y) of the painter.
    virtual void Draw2DBarcode(QPainter *G, Extended ScaleX, Extended ScaleY, int X, int Y);

    // Module bitmap access for symbologies and tests.
    int ModuleRows() const { return FHeight; }
    int ModuleColumns() const { return FWidth; }
    int RowBytes() const { return (FWidth + 7) / 8; }
    bool IsDark(int Row, int Col) const;
    const QByteArray &Image() const { return FImage; }

private:
    // The text band of Draw2DBarcode, with (X, Y) already shifted by the quiet zone; returns its
    // thickness K.
    int DrawTextBand(QPainter &G, Extended ScaleY, int Rotation, int X, int Y, int Wpx, int Hpx);
    // The pixels of one module's cell.
    QRect CellRect(int Rotation, int Row, int Col, Extended X, Extended Y, Extended sx, Extended sy, int K, int Wpx,
                   int Hpx) const;
    // Every module as a filled cell; (X, Y) is the symbol's corner before the band offset K.
    void PaintModules(QPainter &G, int Rotation, Extended X, Extended Y, Extended sx, Extended sy, int K, int Wpx,
                      int Hpx) const;

protected:
    // Makes the bitmap Rows x Cols modules, all light.
    void ResizeImage(int Rows, int Cols);
    void SetDark(int Row, int Col, bool Dark = true);

    // FHeight rows of (FWidth + 7) / 8 bytes; the most significant bit is the leftmost module.
    QByteArray FImage;
    int FHeight = 0;
    int FWidth = 0;
    int FPixelWidth = 2;
    int FPixelHeight = 2;
    bool FShowText = true;
    int FRotation = 0;
    QString FText = QStringLiteral("12345678");
    Extended FZoom = 1.0;
    bool FFontScaled = true;
    std::unique_ptr<TFont> FFont;
    TColor FColor = 0xFFFFFF;
    TColor FColorBar = 0;
    QString FErrorText;
    int FQuietZone = 0;
};
