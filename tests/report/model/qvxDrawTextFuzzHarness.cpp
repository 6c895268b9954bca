/*
 * Decodes a byte string into layout settings and text, then runs one TqvxDrawText through
 * measuring, drawing and cutting. Font, options, gaps and dimensions are set before the text.
 * After each SetText and each cut the number of style entries must equal the number of lines, and
 * the first mismatch returns false. Results cast to void are not checked; those calls are there to
 * exercise the code.
 */
#include "qvxDrawTextFuzzHarness.h"

#include "qvxDrawText.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

// A missing byte reads as 0, so input shorter than the settings, even empty input, still gives a
// complete set of them.
int fuzzByte(const std::uint8_t *Data, std::size_t Size, std::size_t Index)
{
    return Index < Size ? Data[Index] : 0;
}

} // namespace

bool qvxFuzzDrawText(const std::uint8_t *Data, std::size_t Size)
{
    constexpr std::size_t kSettings = 12;
    const int flags = fuzzByte(Data, Size, 0);
    // Low byte first, giving -360 to 359 degrees: bytes 44 and 1 make 300, and 300 - 360 is -60.
    const int rotation = (fuzzByte(Data, Size, 1) | (fuzzByte(Data, Size, 2) << 8)) % 720 - 360;
    const int width = fuzzByte(Data, Size, 3) * 2;
    const int height = fuzzByte(Data, Size, 4);
    const int fontSize = 1 + fuzzByte(Data, Size, 5) % 40;
    // The byte is read as signed, so spacing can be negative: 252 becomes -4, and -4 / 4 is -1.
    // The range is -32 to 31.75.
    const Extended charSpacing = static_cast<std::int8_t>(fuzzByte(Data, Size, 6)) / 4.0L;
    const Extended lineSpacing = static_cast<std::int8_t>(fuzzByte(Data, Size, 7)) / 2.0L;
    const Extended paragraphGap = static_cast<std::int8_t>(fuzzByte(Data, Size, 8)) / 2.0L;
    const auto hAlign = static_cast<TqvxHAlign>(fuzzByte(Data, Size, 9) % 4);
    const auto vAlign = static_cast<TqvxVAlign>(fuzzByte(Data, Size, 10) % 3);
    // Starts at 0.25, so the scale is never zero; byte 16 gives 0.5 and byte 255 about 4.23.
    const Extended scale = 0.25L + fuzzByte(Data, Size, 11) / 64.0L;
    const QString text = Size > kSettings
                             ? QString::fromUtf8(reinterpret_cast<const char *>(Data + kSettings), qsizetype(Size - kSettings))
                             : QString();

    TqvxDrawText dt;
    TqvxDrawTextLock lock(dt);
    dt.SetUseMonoFont(flags & 64);
    TFont font;
    font.SetName((flags & 128) ? QStringLiteral("宋体") : QStringLiteral("Arial"));
    font.SetSize(fontSize);
    dt.SetFont(font);
    dt.SetOptions(flags & 1, flags & 2, flags & 4, flags & 8, flags & 16, flags & 32, rotation);
    dt.SetGaps(paragraphGap, charSpacing, lineSpacing);
    const QRect original(0, 0, width, height);
    const QRect scaled(5, 5, int(Round(width * scale)), int(Round(height * scale)));
    dt.SetDimensions(scale, scale, 1, original, scaled);
    QStringList lines = text.split(QLatin1Char('\n'));
    dt.SetText(lines, flags & 1);
    if (dt.HTMLTags().Count() != dt.Text().size())
        return false;
    dt.SetParaBreaks(flags & 2, flags & 4);
    (void)dt.CalcHeight();
    (void)dt.UnusedSpace();
    (void)dt.WrappedText();
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image it paints on is destroyed.
        QPainter painter(&image);
        dt.DrawText(painter, hAlign, vAlign);
    }
    (void)dt.CalcWidth();
    // Cutting page after page: every cut keeps or moves text, the layout stays in step.
    for (int page = 0; page < 4 && !dt.Text().isEmpty(); ++page) {
        // Carries the paragraph state of the cut into the SetText for the next page. The limit of
        // four pages ends the loop even when a cut does not shorten the text, as may happen in a
        // box of height 0.
        bool paraBreak = false;
        const QString rest = dt.GetOutBoundsText(paraBreak);
        if (dt.HTMLTags().Count() != dt.Text().size())
            return false;
        if (rest.isEmpty())
            break;
        // The cut text is split at CR LF, unlike the input, which is split at a bare line feed.
        lines = rest.split(QStringLiteral("\r\n"));
        dt.SetText(lines, paraBreak);
        if (dt.HTMLTags().Count() != dt.Text().size())
            return false;
    }
    (void)dt.GetInBoundsText();
    return true;
}
