/*
 * Draws shapes, text and graphics with a pen, a brush and a font by way of QPainter. The drawing
 * methods pass a lambda to Paint, which finds the target, sets a painter up from the three tools
 * and runs the lambda. A lent painter comes before the persistent one, and both come before the
 * image, for which a painter is made on each call. Line and text calls share the pen position. The
 * metafile canvas keeps a painter open on a picture throughout its life and hands the picture to
 * its metafile only when destroyed.
 */
#include "Canvas.h"

#include "ClassRegistry.h"
#include "ControlTables.h"
#include "TypInfo_Builder.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

Qt::PenStyle QtPenStyle(TPenStyle Style)
{
    switch (Style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Raster operations Qt has for the pen modes; the rest draw as copies.
bool RasterOp(TPenMode Mode, QPainter::CompositionMode &Op)
{
    // Op is written only when the result is true, so a caller must test the result before using
    // it.
    switch (Mode) {
    case pmNot: Op = QPainter::RasterOp_NotDestination; return true;
    case pmNotCopy: Op = QPainter::RasterOp_NotSource; return true;
    case pmXor: Op = QPainter::RasterOp_SourceXorDestination; return true;
    case pmNotXor: Op = QPainter::RasterOp_NotSourceXorDestination; return true;
    case pmMerge: Op = QPainter::RasterOp_SourceOrDestination; return true;
    case pmMask: Op = QPainter::RasterOp_SourceAndDestination; return true;
    case pmNotMerge: Op = QPainter::RasterOp_NotSourceOrNotDestination; return true;
    case pmNotMask: Op = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    default: return false;
    }
}

// The platform's shapes exclude their right and bottom edge; Qt's outline of a rectangle
// includes one more pixel than the rectangle is wide.
QRect Outline(int X1, int Y1, int X2, int Y2)
{
    // The corners may come in either order. From 0 to 10 the rectangle is 9 wide, and a one-pixel
    // outline then covers columns 0 to 9.
    return QRect(std::min(X1, X2), std::min(Y1, Y2), std::abs(X2 - X1) - 1, std::abs(Y2 - Y1) - 1);
}

} // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>(this))
    , FPen(std::make_unique<TPen>(this))
    , FBrush(std::make_unique<TBrush>(this))
{
}

TCanvas::~TCanvas() = default;

const TClassInfo &TCanvas::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCanvas, TPersistent>(QStringLiteral("TCanvas"))
                                     .Prop(QStringLiteral("Brush"), &TCanvas::Brush, &TCanvas::SetBrush)
                                     .Prop(QStringLiteral("Font"), &TCanvas::Font, &TCanvas::SetFont)
                                     .Prop(QStringLiteral("Pen"), &TCanvas::Pen, &TCanvas::SetPen)
                                     .Take());
    return Info;
}

// FFont stays the same object for the canvas's life: Value is only handed to Assign, and null
// leaves the font as it was. The pen and brush setters work alike.
void TCanvas::SetFont(TFont *Value)
{
    if (Value != nullptr)
        FFont->Assign(Value);
}

void TCanvas::SetPen(TPen *Value)
{
    if (Value != nullptr)
        FPen->Assign(Value);
}

void TCanvas::SetBrush(TBrush *Value)
{
    if (Value != nullptr)
        FBrush->Assign(Value);
}

// The canvas does not own the image, so it must outlive its use here or be replaced by another
// call. Changed may be empty; otherwise it runs after drawing on the image and after a pixel is
// set.
void TCanvas::SetImage(QImage *Image, std::function<void()> Changed)
{
    FImage = Image;
    FImageChanged = std::move(Changed);
}

// The painter stays the caller's and must live until EndPainter. Calls do not nest: a second one
// replaces the first, and EndPainter then leaves none lent.
void TCanvas::BeginPainter(QPainter *Painter)
{
    FLent = Painter;
}

void TCanvas::EndPainter()
{
    FLent = nullptr;
}

// Looks at the pointers only, so an empty image counts as a device, just as Paint accepts one.
bool TCanvas::HasDevice() const
{
    return FLent != nullptr || FPersistent != nullptr || FImage != nullptr;
}

void TCanvas::Setup(QPainter &Painter) const
{
    QPen pen(ColorToQColor(FPen->Color()));
    // Width 0 is raised to 1, since Qt would take 0 as a cosmetic pen that ignores scaling.
    pen.setWidth(std::max(FPen->Width(), 1));
    pen.setStyle(QtPenStyle(FPen->Style()));
    Painter.setPen(pen);
    Painter.setBrush(QBrush(ColorToQColor(FBrush->Color()), BrushStyleOf(FBrush->Style())));
    Painter.setFont(FontToQFont(*FFont));
    QPainter::CompositionMode op;
    // Qt's raster operations work on images, so other devices get plain drawing. The mode is set
    // in both branches because a lent painter may arrive with another one.
    if (RasterOp(FPen->Mode(), op) && Painter.device() != nullptr && Painter.device()->devType() == QInternal::Image)
        Painter.setCompositionMode(op);
    else
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Paint(const std::function<void(QPainter &)> &Body)
{
    QPainter *active = FLent != nullptr ? FLent : FPersistent;
    if (active != nullptr) {
        // A painter that has ended, or never began, is refused here rather than passed over for
        // the image.
        if (!active->isActive())
            throw EInvalidOperation(QStringLiteral("Canvas does not allow drawing"));
        // Setup changes pen, brush, font and mode; saving first lets the owner of the painter find
        // its own settings again.
        active->save();
        Setup(*active);
        Body(*active);
        active->restore();
        return;
    }
    if (FImage == nullptr)
        throw EInvalidOperation(QStringLiteral("Canvas does not allow drawing"));
    // An empty bitmap takes drawing and keeps nothing, as on the platform.
    if (FImage->isNull())
        return;
    {
        // The inner block ends the painter before the callback runs, so the callback meets an
        // image that nobody is painting on.
        QPainter painter(FImage);
        Setup(painter);
        Body(painter);
    }
    if (FImageChanged)
        FImageChanged();
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    Paint([&](QPainter &p) { p.drawLine(FPenPos, QPoint(X, Y)); });
    // Moved after Paint, so a refused drawing leaves the old position.
    FPenPos = QPoint(X, Y);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Paint([&](QPainter &p) {
        const QRect r = Outline(X1, Y1, X2, Y2);
        // Without a pen, drawRect would fill only the shortened size. Widening by one restores the
        // last column and row: 0 to 10 gives 9 from Outline and 10 filled.
        if (p.pen().style() == Qt::NoPen)
            p.fillRect(r.adjusted(0, 0, 1, 1), p.brush());
        else
            p.drawRect(r);
    });
}

void TCanvas::FillRect(int X1, int Y1, int X2, int Y2)
{
    // A QRect made of two points includes both, hence the minus one: 0 to 10 fills columns 0 to 9.
    Paint([&](QPainter &p) { p.fillRect(QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)), p.brush()); });
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Paint([&](QPainter &p) { p.drawEllipse(Outline(X1, Y1, X2, Y2)); });
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    // X3 and Y3 are the full width and height of the corner ellipse, while Qt wants radii; 5
    // becomes 2.5, not 2.
    Paint([&](QPainter &p) { p.drawRoundedRect(Outline(X1, Y1, X2, Y2), X3 / 2.0, Y3 / 2.0); });
}

void TCanvas::TextOut(int X, int Y, const QString &Text)
{
    Paint([&](QPainter &p) {
        const QFontMetrics metrics(p.font(), p.device());
        // An opaque brush paints the text's cell first.
        if (FBrush->Style() != bsClear)
            p.fillRect(QRect(X, Y, metrics.horizontalAdvance(Text), metrics.height()), ColorToQColor(FBrush->Color()));
        // Qt draws text in the pen's colour, so the pen from Setup gives way to the font's colour
        // here.
        p.setPen(ColorToQColor(FFont->Color()));
        // Y is the top of the text but drawText takes the baseline, so the ascent is added.
        p.drawText(QPoint(X, Y + metrics.ascent()), Text);
        // The pen ends at the text's right edge, still at the top: 30 pixels of text at X 5 leave
        // it at 35. On an empty bitmap the lambda does not run and the position stays.
        FPenPos = QPoint(X + metrics.horizontalAdvance(Text), Y);
    });
}

void TCanvas::Draw(int X, int Y, const TGraphic *Graphic)
{
    // Tested before Paint, so nothing to draw raises no error even on a canvas without a device.
    if (Graphic == nullptr || Graphic->Empty())
        return;
    Paint([&](QPainter &p) { Graphic->Draw(p, QRect(X, Y, Graphic->Width(), Graphic->Height())); });
}

void TCanvas::StretchDraw(int X1, int Y1, int X2, int Y2, const TGraphic *Graphic)
{
    if (Graphic == nullptr || Graphic->Empty())
        return;
    Paint([&](QPainter &p) { Graphic->Draw(p, QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1))); });
}

const QPaintDevice *TCanvas::MeasureDevice() const
{
    if (FLent != nullptr && FLent->device() != nullptr)
        return FLent->device();
    if (FImage != nullptr && !FImage->isNull())
        return FImage;
    // Null tells the callers to build their metrics from the font alone.
    return nullptr;
}

int TCanvas::TextWidth(const QString &Text) const
{
    const QPaintDevice *device = MeasureDevice();
    const QFont font = FontToQFont(*FFont);
    return device ? QFontMetrics(font, device).horizontalAdvance(Text) : QFontMetrics(font).horizontalAdvance(Text);
}

// The text is ignored: the result is the height of one line, even for an empty or multi-line
// string.
int TCanvas::TextHeight(const QString &) const
{
    const QPaintDevice *device = MeasureDevice();
    const QFont font = FontToQFont(*FFont);
    return device ? QFontMetrics(font, device).height() : QFontMetrics(font).height();
}

TColor TCanvas::Pixel(int X, int Y) const
{
    // Pixels can be read only from an image that no painter stands in front of; otherwise, and
    // outside the image, the result is -1.
    if (FImage == nullptr || FLent != nullptr || FPersistent != nullptr)
        return -1;
    if (!FImage->valid(X, Y))
        return -1;
    return QColorToColor(FImage->pixelColor(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    if (FImage != nullptr && FLent == nullptr && FPersistent == nullptr) {
        // A point outside the image, or any point of an empty one, is ignored without notice and
        // without calling FImageChanged.
        if (FImage->valid(X, Y)) {
            FImage->setPixelColor(X, Y, ColorToQColor(Color));
            if (FImageChanged)
                FImageChanged();
        }
        return;
    }
    // With a painter the pixel is a one by one rectangle; with no device at all Paint raises its
    // error.
    Paint([&](QPainter &p) { p.fillRect(QRect(X, Y, 1, 1), ColorToQColor(Color)); });
}

// ---- TMetafileCanvas ----

TMetafileCanvas::TMetafileCanvas(TMetafile *AMetafile, int)
    : FMetafile(AMetafile)
    , FMetafileLife(AMetafile != nullptr ? AMetafile->Life() : nullptr)
    , FPainter(std::make_unique<QPainter>())
{
    if (AMetafile == nullptr)
        throw EInvalidOperation(QStringLiteral("A metafile canvas needs a metafile"));
    // Recording must begin before the painter is set as the persistent one, because Paint refuses
    // an inactive painter.
    FPainter->begin(&FPicture);
    SetPersistentPainter(FPainter.get());
}

TMetafileCanvas::~TMetafileCanvas()
{
    // The order matters: the canvas lets go of the painter, end() completes the recording, and
    // only then can the picture be handed over.
    SetPersistentPainter(nullptr);
    FPainter->end();
    // The metafile may have been freed before its canvas.
    if (FMetafileLife && FMetafileLife->Object != nullptr)
        FMetafile->SetPicture(FPicture);
}

const TClassInfo &TMetafileCanvas::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TMetafileCanvas, TCanvas>(QStringLiteral("TMetafileCanvas")).Take());
    return Info;
}

void RegisterCanvasClasses()
{
    RegisterClasses({&TCanvas::StaticClassInfo(), &TMetafileCanvas::StaticClassInfo()});
}

// Must list the same classes as RegisterCanvasClasses, or a class stays registered.
void UnRegisterCanvasClasses()
{
    UnRegisterClasses({&TCanvas::StaticClassInfo(), &TMetafileCanvas::StaticClassInfo()});
}
