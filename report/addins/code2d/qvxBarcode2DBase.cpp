#include "qvxBarcode2DBase.h"

#include "qvxClass_frames.h"
#include "qvxFaceText.h"
#include "qvxPrinter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pixel positions stay well inside int, whatever Zoom or PixelWidth a template carries.
constexpr Extended MaxPixel = 1 << 29;
// The off-screen bitmap of small scales and the text height have limits; beyond them the
// symbol is painted directly, the text at the limit.
constexpr long long MaxOffscreenSide = 16384;
constexpr int MaxFontPixels = 8192;

int RoundPixel(Extended Value)
{
    if (std::isnan(Value))
        return 0;
    return int(Round(std::clamp(Value, -MaxPixel, MaxPixel)));
}

int ClampedSize(long long Value)
{
    return int(std::clamp<long long>(Value, -(1LL << 29), 1LL << 29));
}

} // namespace

TqvxBarcode2DBase::TqvxBarcode2DBase()
    : FFont(std::make_unique<TFont>())
{
    FFont->SetName(QStringLiteral("Arial"));
    FFont->SetSize(9);
}

TqvxBarcode2DBase::~TqvxBarcode2DBase() = default;

void TqvxBarcode2DBase::SetText(const QString &Value)
{
    if (FText != Value)
        FText = Value;
}

int TqvxBarcode2DBase::GetFooterHeight() const
{
    const long long h = std::llabs(static_cast<long long>(FFont->Height()));
    return ClampedSize(h + h / 4);
}

int TqvxBarcode2DBase::GetWidth() const
{
    return ClampedSize((long long)FWidth * FPixelWidth + 2LL * FQuietZone);
}

int TqvxBarcode2DBase::GetHeight() const
{
    return ClampedSize((long long)FHeight * FPixelHeight + 2LL * FQuietZone + (FShowText ? GetFooterHeight() : 0));
}

void TqvxBarcode2DBase::Assign(const TqvxBarcode2DBase &Source)
{
    FShowText = Source.FShowText;
    FRotation = Source.FRotation;
    FText = Source.FText;
    FZoom = Source.FZoom;
    FPixelWidth = Source.FPixelWidth;
    FPixelHeight = Source.FPixelHeight;
    FFontScaled = Source.FFontScaled;
    FFont->Assign(Source.FFont.get());
    FColor = Source.FColor;
    FColorBar = Source.FColorBar;
    FErrorText = Source.FErrorText;
    FQuietZone = Source.FQuietZone;
}

bool TqvxBarcode2DBase::IsDark(int Row, int Col) const
{
    if (Row < 0 || Row >= FHeight || Col < 0 || Col >= FWidth)
        return false;
    const auto byte = static_cast<unsigned char>(FImage[Row * RowBytes() + Col / 8]);
    return (byte & (0x80u >> (Col % 8))) != 0;
}

void TqvxBarcode2DBase::ResizeImage(int Rows, int Cols)
{
    FHeight = Rows > 0 ? Rows : 0;
    FWidth = Cols > 0 ? Cols : 0;
    FImage = QByteArray(FHeight * RowBytes(), '\0');
}

void TqvxBarcode2DBase::SetDark(int Row, int Col, bool Dark)
{
    if (Row < 0 || Row >= FHeight || Col < 0 || Col >= FWidth)
        return;
    char &byte = FImage[Row * RowBytes() + Col / 8];
    const auto mask = static_cast<unsigned char>(0x80u >> (Col % 8));
    byte = static_cast<char>(Dark ? (static_cast<unsigned char>(byte) | mask)
                                  : (static_cast<unsigned char>(byte) & ~mask));
}

void TqvxBarcode2DBase::Draw2DBarcode(QPainter *G, Extended ScaleX, Extended ScaleY, int X, int Y)
{
    if (!G)
        return;
    const int rotation = FRotation == 90 || FRotation == 180 || FRotation == 270 ? FRotation : 0;
    const Extended sx = ScaleX * FZoom, sy = ScaleY * FZoom;
    const Extended pw = FPixelWidth, ph = FPixelHeight;
    const int Hpx = RoundPixel(FHeight * ph * sy);
    const int Wpx = RoundPixel(FWidth * pw * sx);
    const int qx = RoundPixel(FQuietZone * sx);
    const int qy = RoundPixel(FQuietZone * sy);
    int K = 0;

    if (FShowText)
        K = DrawTextBand(*G, ScaleY, rotation, X + qx, Y + qy, Wpx, Hpx);

    if (sx < 1 || sy < 1) {
        // Below scale 1 single modules would round away: paint at scale 1 off screen and let the
        // stretch pick the pixels, over the rectangle direct painting would cover.
        const bool turned = rotation == 90 || rotation == 270;
        const long long w = (long long)FWidth * FPixelWidth, h = (long long)FHeight * FPixelHeight;
        const long long bw = turned ? h : w, bh = turned ? w : h;
        if (bw > 0 && bh > 0 && bw <= MaxOffscreenSide && bh <= MaxOffscreenSide) {
            QImage bitmap(int(bw), int(bh), QImage::Format_RGB32);
            {
                QPainter p(&bitmap);
                PaintModules(p, rotation, 0, 0, 1, 1, 0, int(w), int(h));
            }
            // The rectangle the cells would cover if painted directly: the hull of the first and
            // the last cell, so that both ways cover the same pixels.
            const QRect target = CellRect(rotation, 0, 0, Extended(X + qx), Extended(Y + qy), sx, sy, K, Wpx, Hpx)
                                 | CellRect(rotation, FHeight - 1, FWidth - 1, Extended(X + qx), Extended(Y + qy), sx, sy,
                                            K, Wpx, Hpx);
            G->drawImage(target, bitmap);
            return;
        }
    }
    PaintModules(*G, rotation, Extended(X + qx), Extended(Y + qy), sx, sy, K, Wpx, Hpx);
}

int TqvxBarcode2DBase::DrawTextBand(QPainter &G, Extended ScaleY, int Rotation, int X, int Y, int Wpx, int Hpx)
{
    // The text height follows the device's resolution; on a printer the device already is the
    // page, so the preview's scale does not apply there.
    const Extended z = FFontScaled ? FZoom : 1;
    const Extended f = IsPrinterCanvas(G) ? 1 : ScaleY;
    const int dpi = G.device() ? G.device()->logicalDpiY() : 96;
    const int e = RoundPixel(MulDiv(FFont->Size(), dpi, 72) * z * f);
    const int height = std::min(std::abs(e), MaxFontPixels);
    const int K = height + height / 4;

    // The faces a text object of the same font and text would draw in.
    const TqvxFaceText text(*FFont, std::max(1, height), FText);
    const int N = std::max(0, Wpx / 2 - text.Width() / 2);

    QRect band;
    QPoint origin;
    switch (Rotation) {
    case 90:
        band = QRect(QPoint(X + Hpx, Y), QPoint(X + Hpx + K - 1, Y + Wpx - 1));
        origin = QPoint(X + Hpx, Y + Wpx - N);
        break;
    case 180:
        band = QRect(QPoint(X, Y), QPoint(X + Wpx - 1, Y + K - 1));
        origin = QPoint(X + Wpx - N, Y + K);
        break;
    case 270:
        band = QRect(QPoint(X, Y), QPoint(X + K - 1, Y + Wpx - 1));
        origin = QPoint(X + K, Y + N);
        break;
    default:
        band = QRect(QPoint(X, Y + Hpx), QPoint(X + Wpx - 1, Y + Hpx + K - 1));
        origin = QPoint(X + N, Y + Hpx);
        break;
    }
    if (K <= 0 || band.isEmpty())
        return K;
    G.save();
    G.fillRect(band, qvxColor(FColor));
    G.setClipRect(band, Qt::IntersectClip);
    G.translate(origin);
    // Counter-clockwise on the page is a negative angle for the painter.
    G.rotate(-Rotation);
    text.Draw(G, QPointF(0, 0), qvxColor(FFont->Color()));
    G.restore();
    return K;
}

QRect TqvxBarcode2DBase::CellRect(int Rotation, int Row, int Col, Extended X, Extended Y, Extended sx, Extended sy,
                                   int K, int Wpx, int Hpx) const
{
    const Extended pw = FPixelWidth, ph = FPixelHeight;
    const int r = Row, c = Col;
    Extended x1, x2, y1, y2;
    switch (Rotation) {
    case 90:
        x1 = X + r * ph * sx, x2 = x1 + ph * sx;
        y1 = Y + Wpx - c * pw * sy, y2 = y1 - pw * sy;
        break;
    case 180:
        x1 = X + Wpx - c * pw * sx, x2 = x1 - pw * sx;
        y1 = Y + K + Hpx - r * ph * sy, y2 = y1 - ph * sy;
        break;
    case 270:
        x1 = X + K + Hpx - r * ph * sx, x2 = x1 - ph * sx;
        y1 = Y + c * pw * sy, y2 = y1 + pw * sy;
        break;
    default:
        x1 = X + c * pw * sx, x2 = x1 + pw * sx;
        y1 = Y + r * ph * sy, y2 = y1 + ph * sy;
        break;
    }
    // Each edge is rounded on its own, so neighbouring cells share their edges exactly.
    const int l = RoundPixel(x1), rr = RoundPixel(x2), t = RoundPixel(y1), b = RoundPixel(y2);
    return QRect(std::min(l, rr), std::min(t, b), std::abs(rr - l), std::abs(b - t));
}

void TqvxBarcode2DBase::PaintModules(QPainter &G, int Rotation, Extended X, Extended Y, Extended sx, Extended sy, int K,
                                     int Wpx, int Hpx) const
{
    for (int r = 0; r < FHeight; ++r)
        for (int c = 0; c < FWidth; ++c) {
            const QRect cell = CellRect(Rotation, r, c, X, Y, sx, sy, K, Wpx, Hpx);
            if (!cell.isEmpty())
                G.fillRect(cell, IsDark(r, c) ? Qt::black : Qt::white);
        }
}
