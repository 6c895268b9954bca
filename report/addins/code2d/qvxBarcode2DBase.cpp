#include "qvxBarcode2DBase.h"

#include <QPainter>

#include <cstdlib>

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
    const int h = std::abs(FFont->Height());
    return h + h / 4;
}

int TqvxBarcode2DBase::GetWidth() const
{
    return FWidth * FPixelWidth + 2 * FQuietZone;
}

int TqvxBarcode2DBase::GetHeight() const
{
    return FHeight * FPixelHeight + 2 * FQuietZone + (FShowText ? GetFooterHeight() : 0);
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
    // Plain module painting at rotation 0; rotation, the text band and the small-scale bitmap
    // path come with the 2D object.
    if (!G)
        return;
    const Extended sx = ScaleX * FZoom, sy = ScaleY * FZoom;
    for (int r = 0; r < FHeight; ++r)
        for (int c = 0; c < FWidth; ++c) {
            const auto l = static_cast<int>(Round(X + c * FPixelWidth * sx));
            const auto t = static_cast<int>(Round(Y + r * FPixelHeight * sy));
            const auto rr = static_cast<int>(Round(X + c * FPixelWidth * sx + FPixelWidth * sx));
            const auto b = static_cast<int>(Round(Y + r * FPixelHeight * sy + FPixelHeight * sy));
            G->fillRect(QRect(QPoint(l, t), QPoint(rr - 1, b - 1)), IsDark(r, c) ? Qt::black : Qt::white);
        }
}
