#pragma once
// TCanvas: the platform's drawing surface over QPainter, with its own font, pen and brush.
//
// A canvas draws on one device at a time: a bitmap's image (each drawing call paints and ends,
// so the image is always complete), a metafile's picture (recorded until the metafile canvas
// is freed) or a painter lent by a paint event (a form's OnPaint). A canvas without a device
// (made by itself, or a form's canvas outside a paint) refuses drawing with EInvalidOperation;
// nothing ever reaches an inactive painter.
#include "Graphics.h"
#include "Graphics_picture.h"

#include <QPicture>
#include <QPoint>

#include <functional>
#include <memory>

class QImage;
class QPainter;
class QPaintDevice;

class TCanvas : public TPersistent
{
public:
    TCanvas();
    ~TCanvas() override;
    QVX_CLASS_INFO;

    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    TPen *Pen() const { return FPen.get(); }
    void SetPen(TPen *Value);
    TBrush *Brush() const { return FBrush.get(); }
    void SetBrush(TBrush *Value);
    QPoint PenPos() const { return FPenPos; }
    void SetPenPos(QPoint Value) { FPenPos = Value; }

    // ---- devices ----
    // Draws into Image; Changed runs after each drawing call.
    void SetImage(QImage *Image, std::function<void()> Changed = {});
    // Draws with a painter somebody else began, until EndPainter.
    void BeginPainter(QPainter *Painter);
    void EndPainter();
    // Whether drawing would reach a device now.
    bool HasDevice() const;

    // ---- drawing (EInvalidOperation "Canvas does not allow drawing" without a device) ----
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void FillRect(int X1, int Y1, int X2, int Y2);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void TextOut(int X, int Y, const QString &Text);
    void Draw(int X, int Y, const TGraphic *Graphic);
    void StretchDraw(int X1, int Y1, int X2, int Y2, const TGraphic *Graphic);
    // Measured with the canvas font on its device (96 pixels per inch without one).
    int TextWidth(const QString &Text) const;
    int TextHeight(const QString &Text) const;
    // One pixel; reading a pixel outside an image (or from a device that cannot be read)
    // gives -1, the platform's invalid colour.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);

protected:
    // Runs Body with a set-up painter; the recording canvas of metafiles supplies its own.
    void Paint(const std::function<void(QPainter &)> &Body);
    void SetPersistentPainter(QPainter *Painter) { FPersistent = Painter; }

private:
    void Setup(QPainter &Painter) const;
    const QPaintDevice *MeasureDevice() const;

    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    QPoint FPenPos;
    QImage *FImage = nullptr;
    std::function<void()> FImageChanged;
    QPainter *FLent = nullptr;
    QPainter *FPersistent = nullptr;
};

// Records drawing into a metafile; the metafile receives the picture when the canvas is freed.
// The reference device only matters to the platform's metafiles; it is kept and ignored.
class TMetafileCanvas : public TCanvas
{
public:
    TMetafileCanvas(TMetafile *AMetafile, int ReferenceDevice);
    ~TMetafileCanvas() override;
    QVX_CLASS_INFO;

private:
    TMetafile *FMetafile;
    std::shared_ptr<TObjectLife> FMetafileLife;
    QPicture FPicture;
    std::unique_ptr<QPainter> FPainter;
};

void RegisterCanvasClasses();
void UnRegisterCanvasClasses();
