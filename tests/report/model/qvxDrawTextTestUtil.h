#pragma once
// A text layout as a text object sets one up: font, switches, gaps, rectangle, text.
#include "qvxDrawText.h"

#include <QStringList>

#include <cmath>

namespace qvxtest {

struct Layout
{
    TqvxDrawText dt;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    TFontStyles fontStyle;
    TColor fontColor = clBlack;
    bool wordWrap = true;
    bool tags = true;
    bool rtl = false;
    bool wordBreak = false;
    bool clipped = false;
    bool wysiwyg = true;
    int rotation = 0;
    Extended paragraphGap = 0;
    Extended charSpacing = 0;
    Extended lineSpacing = 0;
    Extended scaleX = 1;
    Extended scaleY = 1;
    Extended printScale = 1;
    int height = 1000;
    QPoint origin{0, 0};

    // Lays Text out in a box of Width document units (at scale 1 the device rectangle is the same
    // box, moved to origin and scaled).
    void Set(const QStringList &Text, int Width, bool FirstParaBreak = false)
    {
        TFont font;
        font.SetName(fontName);
        font.SetSize(fontSize);
        font.SetStyle(fontStyle);
        font.SetColor(fontColor);
        dt.SetFont(font);
        dt.SetOptions(wordWrap, tags, rtl, wordBreak, clipped, wysiwyg, rotation);
        dt.SetGaps(paragraphGap, charSpacing, lineSpacing);
        const QRect original(0, 0, Width, height);
        const QRect scaled(origin.x(), origin.y(), int(Round(Width * scaleX)), int(Round(height * scaleY)));
        dt.SetDimensions(scaleX, scaleY, printScale, original, scaled);
        dt.SetText(Text, FirstParaBreak);
    }

    // The narrowest width in document units that holds the first Count characters of a one-line
    // text.
    int WidthOfPrefix(const QString &Text, int Count)
    {
        const bool wrap = wordWrap;
        wordWrap = false;
        Set(QStringList{Text}, 100000);
        wordWrap = wrap;
        const std::vector<int> running = dt.MeasuredWidths(0, true);
        return int(std::ceil(running[size_t(Count - 1)] / 6.25L));
    }
};

} // namespace qvxtest
