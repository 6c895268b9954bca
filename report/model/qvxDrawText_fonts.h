#pragma once
// The faces behind the text engine: whole-pixel advances as the 600-dpi reference device gives
// them (the font's design advance scaled to the pixel size and rounded, halves to even; no hinting,
// no kerning, no ligatures), the ascent of the character cell (OS/2 winAscent), and raw fonts for
// positioned-glyph output. A character a face lacks is measured and drawn in the fallback family
// that has it.
//
// The cache is process-wide and is only touched under the text-layout lock.
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Round for layout and device quantities, halves to even (rintl in the default rounding mode, as
// Round), bounded so that a line's sums and a
// block's positions stay well inside int whatever sizes and gaps a template holds.
constexpr long double kLayoutLimit = 1 << 26;
constexpr long long kLayoutSumLimit = 1LL << 29;
constexpr int kFontPixelLimit = 1 << 16;
inline int qvxLayoutRound(long double Value)
{
    if (std::isnan(Value))
        return 0;
    // The bound is whole, so bounding first rounds alike; llrintl rounds and converts in one
    // step, where a cast of the rounded value switches the x87 rounding mode there and back for
    // every position of every line drawn.
    return int(std::llrintl(std::clamp(Value, -kLayoutLimit, kLayoutLimit)));
}
// A running sum kept within the bound.
inline long long qvxLayoutSum(long long Sum)
{
    return std::clamp(Sum, -kLayoutSumLimit, kLayoutSumLimit);
}

class TqvxFontFace
{
public:
    TqvxFontFace(const QString &Family, bool Bold, bool Italic);

    struct TGlyph
    {
        const TqvxFontFace *Face; // the face that draws it (this one or a fallback)
        quint32 Index;
        int Units; // design advance in font units
        // The outline's box per em, from the origin on the baseline, y downwards; empty for a
        // blank. InkKnown is false where the face has no outlines to measure.
        bool InkKnown = false;
        float InkLeft = 0, InkTop = 0, InkRight = 0, InkBottom = 0;
    };
    // The glyph of a code point, in a fallback face when this one lacks it.
    const TGlyph &Glyph(char32_t CodePoint) const;
    // Whole-pixel advance at a pixel size.
    int Advance(char32_t CodePoint, int PixelSize) const;
    int Ascent(int PixelSize) const;
    // An underline or strike-out stroke at a pixel size: its top below the baseline (negative
    // above it) and its thickness, in whole pixels and at least one thick, from the face's own
    // metrics, so that every canvas puts it where the font says.
    struct TStroke
    {
        int Top;
        int Thickness;
    };
    TStroke Underline(int PixelSize) const;
    TStroke StrikeOut(int PixelSize) const;
    int UnitsPerEm() const { return FUnitsPerEm; }
    const QString &Family() const { return FFamily; }
    // The raw font at a pixel size, kept for later runs.
    const QRawFont &RawFont(int PixelSize) const;
    bool Bold() const { return FBold; }
    bool Italic() const { return FItalic; }
    // Whether the weight or slant asked for is the text engine's own work: the family has no
    // bold or italic face, so its regular one is drawn emboldened or slanted, on every canvas
    // alike, over the regular face's advances (what is measured is what is drawn).
    bool SyntheticBold() const { return FSyntheticBold; }
    bool SyntheticItalic() const { return FSyntheticItalic; }
    // How far a synthetic bold glyph is struck over again to the right, and how much a
    // synthetic italic one leans (x per unit of height above the baseline), at a pixel size.
    static qreal EmboldenOffset(int PixelSize) { return PixelSize / 24.0; }
    static constexpr qreal SlantFactor = 0.2;

    static int Scale(int Units, int PixelSize, int UnitsPerEm);

private:
    int DesignAdvance(quint32 Glyph) const;
    TStroke Stroke(int Centre, int Thickness, int PixelSize) const;

    QString FFamily;
    bool FBold;
    bool FItalic;
    bool FSyntheticBold = false;
    bool FSyntheticItalic = false;
    QRawFont FRaw;
    int FUnitsPerEm = 2048;
    int FWinAscent = 0;
    // Centres above the baseline and thicknesses of the two strokes, in font units.
    int FUnderlineCentre = 0;
    int FUnderlineThickness = 0;
    int FStrikeOutCentre = 0;
    int FStrikeOutThickness = 0;
    std::vector<uint16_t> FAdvances; // hmtx advances by glyph index
    mutable TGlyph FLatin[256];
    mutable bool FLatinKnown[256] = {};
    mutable std::unordered_map<char32_t, TGlyph> FOthers;
    mutable std::unordered_map<int, QRawFont> FSized;
};

// The face for a font name as the templates give it (substituted to an installed family).
const TqvxFontFace &qvxFontFace(const QString &Name, bool Bold, bool Italic);
// Frees every face (shutdown, or a test that wants a cold cache).
void qvxClearFontFaces();
// Changes whenever the faces are freed, so that a face kept by a caller is looked up again.
int qvxFontFacesGeneration();

class QPainter;

// The glyphs of one face in a line of text, with the weight and slant the engine adds to a face
// that lacks them.
struct TqvxFaceRun
{
    QGlyphRun Glyphs;
    qreal Embolden = 0; // struck again this far to the right; 0 for none
    bool Slant = false;
    qreal Ascent = 0; // the baseline below the run's origin
};

// Text[From, To) laid out in Face at a pixel size, as positioned glyphs from the line's start:
// each UTF-16 unit I moves on by Advance(I, Code), Code being the character that starts there (0
// for the second half of a surrogate pair); a character below 32 draws nothing, a character the
// face lacks is drawn in the fallback face that has it, and each change of face starts a new run
// in Runs. Each(Glyph, X) sees every glyph drawn with its distance from the line's start. Returns
// the line's width.
template <typename TAdvance, typename TEach>
long long qvxLayoutFaceRuns(const TqvxFontFace &Face, int PixelSize, const QString &Text, int From, int To,
                            TAdvance &&Advance, std::vector<TqvxFaceRun> &Runs, TEach &&Each)
{
    const int pixels = std::max(PixelSize, 1);
    const qreal ascent = Face.Ascent(pixels);
    const TqvxFontFace *groupFace = nullptr;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(To - From);
    positions.reserve(To - From);
    auto flush = [&] {
        if (groupFace && !indexes.isEmpty()) {
            TqvxFaceRun &faceRun = Runs.emplace_back();
            faceRun.Embolden = groupFace->SyntheticBold() ? TqvxFontFace::EmboldenOffset(pixels) : 0;
            faceRun.Slant = groupFace->SyntheticItalic();
            faceRun.Ascent = ascent;
            faceRun.Glyphs.setRawFont(groupFace->RawFont(pixels));
            faceRun.Glyphs.setGlyphIndexes(indexes);
            faceRun.Glyphs.setPositions(positions);
        }
        indexes.clear();
        positions.clear();
    };
    long long x = 0;
    for (int i = From; i < To; ++i) {
        const QChar ch = Text[i];
        if (ch.isLowSurrogate() && i > 0 && Text[i - 1].isHighSurrogate()) {
            x += Advance(i, char32_t(0));
            continue;
        }
        char32_t code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(ch, Text[i + 1]);
        const int advance = Advance(i, code);
        if (code >= 32) {
            const TqvxFontFace::TGlyph &glyph = Face.Glyph(code);
            if (glyph.Face != groupFace) {
                flush();
                groupFace = glyph.Face;
            }
            indexes.append(glyph.Index);
            positions.append(QPointF(qreal(x), ascent));
            Each(glyph, x);
        }
        x += advance;
    }
    flush();
    return x;
}

// A face run with its origin at the top of the character cell: the glyph run stays text (a PDF
// page keeps its characters); the weight is a second strike of it, the slant a shear about the
// baseline.
void qvxPaintFaceRun(QPainter &C, const QPointF &Origin, const TqvxFaceRun &Run);
