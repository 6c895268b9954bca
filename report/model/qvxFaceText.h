#pragma once
// One line of text in a template font, drawn as a text object draws it: each character in the
// face the text engine chooses for the font and that character (the font's substitute, or the
// fallback face that has a character it lacks), at the engine's whole-pixel advances, with the
// weight and slant the engine adds to a face that lacks them. Objects that label themselves
// (the 2D code's text band) draw through it, so that the same font and text look alike on
// every canvas and next to a text object.
#include "Graphics.h"
#include "qvxDrawText_fonts.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

class TqvxFaceText
{
public:
    // Font gives the name and the style; PixelSize the em height on the canvas.
    TqvxFaceText(const TFont &Font, int PixelSize, const QString &Text);

    // The advance of the whole line, in pixels.
    int Width() const { return FWidth; }
    // The baseline below the top of the character cell.
    int Ascent() const { return FAscent; }
    // Draws the line with the top left of its character cell at TopLeft.
    void Draw(QPainter &C, const QPointF &TopLeft, const QColor &Color) const;

private:
    QString FText;
    int FPixelSize;
    int FWidth = 0;
    int FAscent = 0;
    std::vector<TqvxFaceRun> FRuns;
    // Underline and strike-out across the whole line, from its top left.
    std::vector<QRect> FStrokes;
};
