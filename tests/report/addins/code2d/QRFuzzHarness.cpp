#include "QRFuzzHarness.h"

#include "Exceptions.h"
#include "code2d/qvxBarcodeQR.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <limits>

namespace {

int FuzzByte(const std::uint8_t *Data, std::size_t Size, std::size_t Index)
{
    return Index < Size ? Data[Index] : 0;
}

// Code pages with an ECI, without one, unknown to the platform, and 0.
constexpr int CodePages[] = {0, 1251, 1252, 65001, 932, 1200, 28600, 28606, 437, 936, 12345, -1, 20127, 949};

// The quiet zone as a template may carry it, limits and beyond included.
int QuietZone(int Selector)
{
    switch (Selector % 8) {
    case 0: return -1;
    case 1: return 101;
    case 2: return 100;
    default: return Selector % 5;
    }
}

// A module of light or dark at (r, c) of the finder pattern whose corner is (r0, c0).
bool FinderModule(int r, int c)
{
    const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
    const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
    return ring || core;
}

} // namespace

bool qvxFuzzQR(const std::uint8_t *Data, std::size_t Size)
{
    const int encoding = FuzzByte(Data, Size, 0) % 7;
    const int level = FuzzByte(Data, Size, 1) % 4;
    const int quiet = QuietZone(FuzzByte(Data, Size, 2));
    const int codePage = CodePages[std::size_t(FuzzByte(Data, Size, 3)) % std::size(CodePages)];
    const int flags = FuzzByte(Data, Size, 4);
    const int size = FuzzByte(Data, Size, 5);
    QString text;
    if (Size > QRFuzzSettings) {
        const char *bytes = reinterpret_cast<const char *>(Data + QRFuzzSettings);
        const qsizetype n = qsizetype(Size - QRFuzzSettings);
        // UTF-8 most of the time; raw UTF-16 units now and then, lone surrogates included.
        text = flags & 1 ? QString(reinterpret_cast<const QChar *>(bytes), n / 2) : QString::fromUtf8(bytes, n);
    }

    TqvxBarcodeQR qr;
    try {
        qr.SetEncoding(TQRCodeEncoding(encoding));
        qr.SetErrorLevels(TQRErrorLevels(level));
        qr.SetQRQuietZone(quiet);
        qr.SetCodepage(codePage);
        qr.SetText(text);
    } catch (const Exception &e) {
        // Only too much data may raise, and then the last symbol stays.
        if (e.Message() != QStringLiteral("The text is too big.") || text.size() < 7)
            return false;
    }

    // The bitmap is a symbol of some version with its quiet zone, finder patterns in place.
    const int q = qr.QRQuietZone();
    const int side = qr.ModuleRows() - 2 * q;
    if (qr.ModuleColumns() != qr.ModuleRows() || side < 21 || side > 177 || (side - 17) % 4 != 0)
        return false;
    if (qr.Image().size() != qr.ModuleRows() * qr.RowBytes())
        return false;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (qr.IsDark(q + r, q + c) != FinderModule(r, c) || qr.IsDark(q + r, q + side - 7 + c) != FinderModule(r, c)
                || qr.IsDark(q + side - 7 + r, q + c) != FinderModule(r, c))
                return false;
    for (int i = 0; i < qr.ModuleRows(); ++i)
        if (q > 0 && (qr.IsDark(0, i) || qr.IsDark(i, 0)))
            return false;

    if (flags & 2) {
        // Drawing into a small image keeps the fuzzer fast; scale, zoom and rotation vary.
        static constexpr Extended Scales[] = {0.25L, 0.5L, 1, 1.5L, 3};
        qr.SetRotation((flags >> 2) % 4 * 90 + ((flags & 0x40) ? 17 : 0));
        qr.SetShowText(flags & 0x80);
        qr.SetPixelSize(size % 7 - 1);
        qr.SetZoom(size >= 250 ? std::numeric_limits<Extended>::max() : 0.1L + size / 50.0L);
        qr.SetQuietZone(size % 3 == 0 ? 0 : size - 128);
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        qr.Draw2DBarcode(&painter, Scales[size % 5], Scales[(size / 5) % 5], size % 11 - 5, size % 13 - 6);
    }
    return true;
}
