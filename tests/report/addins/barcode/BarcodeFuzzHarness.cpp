#include "BarcodeFuzzHarness.h"

#include "Exceptions.h"
#include "barcode/qvxBarcod.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstring>
#include <limits>

namespace {

int fuzzByte(const std::uint8_t *Data, std::size_t Size, std::size_t Index)
{
    return Index < Size ? Data[Index] : 0;
}

double fuzzRatio(int Selector)
{
    // Mostly ordinary ratios around the clamping bounds, now and then what a damaged template holds.
    switch (Selector) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return std::numeric_limits<double>::infinity();
    case 2: return -std::numeric_limits<double>::infinity();
    case 3: return -1.0;
    case 4: return 0.0;
    case 5: return 1e300;
    default: return 1.5 + (Selector - 6) / 62.5; // 1.5 .. 5.5
    }
}

double fuzzAngle(int Selector, int Fine)
{
    switch (Selector % 8) {
    case 0: return 0;
    case 1: return 90;
    case 2: return 180;
    case 3: return 270;
    case 4: return std::numeric_limits<double>::quiet_NaN();
    case 5: return -Fine;
    default: return Fine * 1.5;
    }
}

bool validPattern(const QByteArray &Pattern)
{
    for (char c : Pattern)
        if (!std::strchr("01235678ABCD", c) || c == '\0')
            return false;
    return true;
}

bool allDigits(const QByteArray &Text)
{
    for (char c : Text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool qvxFuzzBarcode(const std::uint8_t *Data, std::size_t Size)
{
    const int type = fuzzByte(Data, Size, 0) % BarcodeTypeCount;
    const int modul = 1 + fuzzByte(Data, Size, 1) % 4 + (fuzzByte(Data, Size, 1) >= 250 ? 200 : 0);
    const double ratio = fuzzRatio(fuzzByte(Data, Size, 2));
    const int flags = fuzzByte(Data, Size, 3);
    const double angle = fuzzAngle(flags >> 4, fuzzByte(Data, Size, 4));
    const int height = 1 + fuzzByte(Data, Size, 5);
    const QByteArray text = Size > BarcodeFuzzSettings
                                ? QByteArray(reinterpret_cast<const char *>(Data + BarcodeFuzzSettings),
                                             qsizetype(Size - BarcodeFuzzSettings))
                                : QByteArray();

    TqvxBarcode barcode;
    // Encoding rewrites Text and Ratio: every encoding starts again from the same settings.
    const auto setUp = [&] {
        barcode.Typ = type;
        barcode.Modul = modul;
        barcode.Ratio = ratio;
        barcode.Checksum = flags & 1;
        barcode.CheckSumMethod = (flags & 2) ? csmModulo10 : csmNone;
        barcode.Angle = angle;
        barcode.Text = text;
    };
    try {
        setUp();
        const QByteArray pattern = barcode.BuildPattern();
        const QByteArray rewritten = barcode.Text;
        // A character without a row leaves an element outside the alphabet; the error is raised
        // where the pattern is measured, so Width must fail exactly then.
        const bool valid = validPattern(pattern);
        long long sum = 0;
        if (valid)
            for (char c : pattern)
                sum += barcode.ElementWidth(c);
        setUp();
        int width = 0;
        try {
            width = barcode.Width();
        } catch (const Exception &) {
            return !valid;
        }
        if (!valid || sum != width || width <= 0 || barcode.Text != rewritten)
            return false;
        if (BCdata[type].Num && type != bcCode128C && type != bcCodeEAN128C && !allDigits(barcode.Text))
            return false;
        if (flags & 4) {
            // Drawing into a small image keeps the fuzzer fast; the frame may be far smaller than
            // the symbol, or turned.
            QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            setUp();
            barcode.Height = height;
            const QRect rect(2, 2, 1 + (flags & 8 ? height % 61 : 60), 1 + (flags & 8 ? 60 : height % 61));
            barcode.DrawBarcode(painter, rect, height & 1);
        }
    } catch (const Exception &) {
        // Bad input gives the platform's error: that is the expected outcome.
    }
    return true;
}
