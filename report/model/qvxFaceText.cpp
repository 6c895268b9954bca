/*
 * Lays out one line of text when the object is built and paints it on demand. The constructor
 * turns the text into glyph runs, a width, an ascent and stroke rectangles, all measured from the
 * line's top left. Draw shifts these stored pieces by TopLeft, so the text is not measured again.
 */
#include "qvxFaceText.h"

#include "RecordingPaintDevice.h"
#include "qvxDrawText.h"

#include <QPainter>

#include <algorithm>

TqvxFaceText::TqvxFaceText(const TFont &Font, int PixelSize, const QString &Text)
    : FText(Text)
    , FPixelSize(std::clamp(PixelSize, 1, kFontPixelLimit))
{
    // The faces are the text engine's, touched under its lock.
    TqvxDrawTextLock lock(GlobalDrawText());
    const TFontStyles style = Font.Style();
    const TqvxFontFace &face = qvxFontFace(Font.Name(), style.Contains(fsBold), style.Contains(fsItalic));
    // Characters below 32, such as a tab, advance by 0.
    const auto advance = [&](int, char32_t Code) { return Code >= 32 ? face.Advance(Code, FPixelSize) : 0; };
    const long long width = qvxLayoutFaceRuns(face, FPixelSize, Text, 0, int(Text.size()), advance, FRuns,
                                              [](const TqvxFontFace::TGlyph &, long long) {});
    // Clamped while still a long long, so that a very long line cannot overflow the int.
    FWidth = int(std::clamp(width, 0LL, kLayoutSumLimit));
    FAscent = face.Ascent(FPixelSize);
    if (FWidth > 0) {
        if (style.Contains(fsUnderline)) {
            const TqvxFontFace::TStroke stroke = face.Underline(FPixelSize);
            FStrokes.emplace_back(0, FAscent + stroke.Top, FWidth, stroke.Thickness);
        }
        if (style.Contains(fsStrikeOut)) {
            const TqvxFontFace::TStroke stroke = face.StrikeOut(FPixelSize);
            FStrokes.emplace_back(0, FAscent + stroke.Top, FWidth, stroke.Thickness);
        }
    }
}

void TqvxFaceText::Draw(QPainter &C, const QPointF &TopLeft, const QColor &Color) const
{
    if (FText.isEmpty())
        return;
    // Glyph runs carry no characters: a recording canvas (the preview's search) is told the text.
    TRecordingPaintDevice::NoteText(C, FText, QRectF(TopLeft, QSizeF(FWidth, FPixelSize)));
    const QPen old = C.pen();
    C.setPen(Color);
    for (const TqvxFaceRun &run : FRuns)
        qvxPaintFaceRun(C, TopLeft, run);
    for (const QRect &stroke : FStrokes)
        C.fillRect(QRectF(stroke).translated(TopLeft), Color);
    // The caller's pen survives the call.
    C.setPen(old);
}
