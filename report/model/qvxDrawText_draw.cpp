// Drawing the wrapped lines on a device so that the output keeps the 600-dpi layout's proportions:
// the device's spare pixels are spread over the gaps between lines and over the characters of each
// line, and every style run is output as positioned glyphs with exactly those advances.
//
// GDI draws from the top of the character cell and turns text counter-clockwise by its
// escapement; Qt draws from the baseline and turns clockwise. So each run is drawn with the painter
// moved to the layout's start point, turned by minus the angle, at (0, ascent).
#include "qvxDrawText.h"
#include "qvxDrawText_fonts.h"

#include "qvxClass_frames.h"
#include "qvxPrinter.h"

#include "RecordingPaintDevice.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Sine and cosine of a whole angle, exact at the right angles.
void drawSinCos(int Degrees, long double &Sin, long double &Cos)
{
    switch (((Degrees % 360) + 360) % 360) {
    case 0: Sin = 0; Cos = 1; return;
    case 90: Sin = 1; Cos = 0; return;
    case 180: Sin = 0; Cos = -1; return;
    case 270: Sin = -1; Cos = 0; return;
    default: break;
    }
    const long double radians = Degrees * 3.14159265358979323846264338327950288L / 180;
    Sin = sinl(radians);
    Cos = cosl(radians);
}

int drawRound(long double Value)
{
    return qvxLayoutRound(Value);
}

// A position moved by a step, kept within the layout's bound.
int drawMove(int Position, long double Step)
{
    return qvxLayoutRound(Position + Step);
}

bool drawIsBlank(QChar c)
{
    return c.unicode() == 32 || c.unicode() == 160;
}

} // namespace

void SpreadIncrements(std::vector<int> &A, int First, int Last, int Unit, int N)
{
    // A range without elements takes nothing, so a count larger than the range cannot overrun it.
    if (N <= 0 || First > Last || First < 0 || size_t(Last) >= A.size())
        return;
    const int m = std::max((Last - First + 1) / 2, 1);
    if (N == 1) {
        A[size_t(First + m - 1)] += Unit;
        return;
    }
    SpreadIncrements(A, First, First + m - 1, Unit, N / 2);
    SpreadIncrements(A, First + m, Last, Unit, N - N / 2);
}

int TqvxDrawText::TargetFontHeight(QPainter &C, bool Printer, int Size, bool Horizontal) const
{
    if (Printer) {
        const QPaintDevice *device = C.device();
        int dpi = device ? (Horizontal ? device->logicalDpiX() : device->logicalDpiY()) : 96;
        if (dpi <= 0)
            dpi = 96;
        return -std::clamp(drawRound(Extended(dpi) * Size * FPrintScale / 72), -kFontPixelLimit, kFontPixelLimit);
    }
    return -std::clamp(drawRound(Size * FScaleY * 96 / 72), -kFontPixelLimit, kFontPixelLimit);
}

void TqvxDrawText::PlaceText(int H, TqvxVAlign VAlign, int &X, int &Y, int &W) const
{
    const QRect &R = FScaledRect;
    const int left = R.left();
    const int top = R.top();
    const int right = R.left() + R.width();
    const int bottom = R.top() + R.height();
    long double sinT, cosT;
    drawSinCos(FRotation, sinT, cosT);
    const long double aSin = std::fabs(sinT);
    const long double aCos = std::fabs(cosT);
    const int rot = FRotation;
    int D = 0;
    auto slantedWidth = [&] { return drawRound((right - left - aSin * H) / aCos); };
    if (rot == 0) {
        X = left; Y = top; W = right - left; D = bottom - top;
    } else if (rot < 90) {
        W = slantedWidth();
        X = left; Y = top + drawRound(aSin * W);
        D = bottom + H - Y - drawRound(aCos * H);
    } else if (rot == 90) {
        X = left; Y = bottom; W = bottom - top; D = right - left;
    } else if (rot < 180) {
        W = slantedWidth();
        X = left + drawRound(aCos * W); Y = bottom;
        D = bottom + H - top - drawRound(aCos * H + aSin * W);
    } else if (rot == 180) {
        X = right; Y = bottom; W = right - left; D = bottom - top;
    } else if (rot < 270) {
        W = slantedWidth();
        X = right; Y = bottom - drawRound(aSin * W);
        D = Y + H - top - drawRound(aCos * H);
    } else if (rot == 270) {
        X = right; Y = top; W = bottom - top; D = right - left;
    } else {
        W = slantedWidth();
        X = left + drawRound(aSin * H); Y = top;
        D = bottom + H - top - drawRound(aSin * W + aCos * H);
    }
    if (FLineSpacing < 0 && VAlign != vaTop)
        H += std::abs(drawRound(2 * FLineSpacing));
    // Off the right angles the block moves along the page's vertical only.
    long double sinV = sinT, cosV = cosT;
    if (rot % 90 != 0) {
        sinV = 0;
        cosV = (rot > 90 && rot < 270) ? -1 : 1;
    }
    const int v = D - H;
    if (VAlign == vaBottom) {
        X += drawRound(v * sinV);
        Y += drawRound(v * cosV);
    } else if (VAlign == vaCenter) {
        X += drawRound(v / 2.0L * sinV);
        Y += drawRound(v / 2.0L * cosV);
    }
}

void TqvxDrawText::DrawText(QPainter &C, TqvxHAlign HAlign, TqvxVAlign VAlign)
{
    if (FText.isEmpty())
        return;
    TqvxDrawTextLock lock(*this);
    // Measuring the lines again moves the reference device through their styles; the next layout
    // starts from the font as set.
    const TFontStyles measuringStyle = FCanvas.Style;
    const bool printer = IsPrinterCanvas(C);
    const QPaintDevice *device = C.device();
    int dpi = device ? device->logicalDpiY() : 96;
    if (dpi <= 0)
        dpi = 96;
    TqvxDrawTextFont target = FCanvas;
    target.Height = TargetFontHeight(C, printer, FFontSize, false);
    target.Color = FMonoFont ? clBlack : FCanvas.Color;
    if (FHTMLTags.Count() > 0 && FHTMLTags.Items(0).Count() > 0 && !FHTMLTags.Items(0).Items(0).Default) {
        TqvxHTMLTag &first = FHTMLTags.Items(0).Items(0);
        target.Style = first.Style;
        target.Color = FMonoFont ? clBlack : first.Color;
        target.Height = TargetFontHeight(C, printer, first.Size, false);
        first.Default = true;
    }

    const int n = int(FText.size());
    const int c = target.Height;
    const int d = FCanvas.Height;
    int H;
    if (printer) {
        const Extended e = Extended(FDefPPI) / dpi / FPrintScale;
        H = drawRound((FLineSpacing * FScaleY * e * n + Extended(-d) * n) / e);
    } else {
        const Extended e = Extended(FDefPPI) / FScrPPI;
        H = drawRound((FLineSpacing * e * n + Extended(-d) * n) / e * FScaleY);
    }
    const int a = drawRound(FLineSpacing * FScaleY) - c;
    const long long r = FWysiwyg ? H - static_cast<long long>(n) * a : 0;
    // The surplus goes to the gaps between lines; a single line has none to take it.
    std::vector<int> increments(size_t(std::max(n - 1, 0)), 0);
    if (n > 1 && r != 0) {
        const int gaps = n - 1;
        const int unit = r > 0 ? 1 : -1;
        const long long magnitude = r > 0 ? r : -r;
        if (magnitude < gaps) {
            SpreadIncrements(increments, 0, gaps - 1, unit, int(magnitude));
        } else {
            for (int &increment : increments)
                increment = qvxLayoutRound(Extended(unit) * (magnitude / gaps));
            SpreadIncrements(increments, 0, gaps - 1, unit, int(magnitude % gaps));
        }
    }

    int X = 0, Y = 0, W = 0;
    PlaceText(H, VAlign, X, Y, W);
    long double sinT, cosT;
    drawSinCos(FRotation, sinT, cosT);

    FRuns.clear();
    FNoteText = TRecordingPaintDevice::Of(C) != nullptr;
    FInkKnown = FRotation == 0;
    FInkEmpty = true;
    for (int i = 0; i < n; ++i) {
        const int flags = FFlags[size_t(i)];
        const int g = (flags & 1) && (HAlign == haLeft || HAlign == haBlock) ? drawRound(FParagraphGap * FScaleX) : 0;
        TqvxHAlign align = HAlign;
        if (HAlign == haBlock && (flags & 2))
            align = FRTLReading ? haRight : haLeft;
        // The indent runs along the text, so a turned paragraph keeps its shape.
        DrawTextLine(C, target, i, align, W - g, Y - drawRound(g * sinT), X + drawRound(g * cosT), printer);
        const long double gap = Extended(a) + (i < n - 1 ? increments[size_t(i)] : 0);
        Y = drawMove(Y, std::rintl(gap * cosT));
        X = drawMove(X, std::rintl(gap * sinT));
    }
    FCanvas.Style = measuringStyle;

    // A clip that would cut nothing is left out: on a PDF page each clip is a graphics-state
    // block with its path, several times the text's own bytes. The painter's state is saved only
    // for a clip.
    const bool clipped = (FOptions & 4) && !InkInsideRect(C);
    if (clipped) {
        C.save();
        C.setClipRect(FScaledRect, Qt::IntersectClip);
    }
    try {
        PaintRuns(C);
    } catch (...) {
        if (clipped)
            C.restore();
        FRuns.clear();
        throw;
    }
    if (clipped)
        C.restore();
    FRuns.clear();
}

namespace {

// The pen of a run, the caller's pen back afterwards however the run ends.
class TRunPen
{
public:
    TRunPen(QPainter &C, const QColor &Color) : FC(C), FOld(C.pen()) { FC.setPen(Color); }
    ~TRunPen() { FC.setPen(FOld); }
    TRunPen(const TRunPen &) = delete;
    TRunPen &operator=(const TRunPen &) = delete;

private:
    QPainter &FC;
    QPen FOld;
};

} // namespace

void TqvxDrawText::LayoutRun(const TqvxDrawTextFont &Font, const QString &Text, int From, int To,
                             const std::vector<int> &Advances, int X, int Y)
{
    if (From >= To)
        return;
    const TqvxFontFace &face = Face(Font);
    const int pixels = std::max(std::abs(Font.Height), 1);
    const qreal ascent = face.Ascent(pixels);
    const bool underline = Font.Style.Contains(fsUnderline);
    const bool strikeOut = Font.Style.Contains(fsStrikeOut);
    if (underline || strikeOut)
        FInkKnown = false;
    TPaintRun &run = FRuns.emplace_back();
    run.Color = qvxColor(FMonoFont ? clBlack : Font.Color);
    run.Origin = QPointF(X, Y);
    const auto advance = [&Advances](int I, char32_t) { return Advances[size_t(I)]; };
    const long long x = qvxLayoutFaceRuns(face, pixels, Text, From, To, advance, run.Glyphs, [&](const TqvxFontFace::TGlyph &glyph, long long GlyphX) {
        if (!glyph.InkKnown) {
            FInkKnown = false;
        } else if (FInkKnown && glyph.InkRight > glyph.InkLeft && glyph.InkBottom > glyph.InkTop) {
            // A slanted glyph leans right above the baseline and left below it; an
            // emboldened one reaches further right by its second stroke.
            const qreal slant = glyph.Face->SyntheticItalic() ? TqvxFontFace::SlantFactor : 0;
            const qreal bold = glyph.Face->SyntheticBold() ? TqvxFontFace::EmboldenOffset(pixels) : 0;
            const qreal left = X + qreal(GlyphX) + (glyph.InkLeft - slant * std::max(0.0f, glyph.InkBottom)) * pixels;
            const qreal right = X + qreal(GlyphX) + (glyph.InkRight + slant * std::max(0.0f, -glyph.InkTop)) * pixels + bold;
            const qreal top = Y + ascent + glyph.InkTop * pixels;
            const qreal bottom = Y + ascent + glyph.InkBottom * pixels;
            if (FInkEmpty) {
                FInkLeft = left;
                FInkRight = right;
                FInkTop = top;
                FInkBottom = bottom;
                FInkEmpty = false;
            } else {
                FInkLeft = std::min(FInkLeft, left);
                FInkRight = std::max(FInkRight, right);
                FInkTop = std::min(FInkTop, top);
                FInkBottom = std::max(FInkBottom, bottom);
            }
        }
    });
    // The strokes are the run's, in its own face: a line of two fonts gets one line across
    // both, and a face slanted by the engine gets it upright. The paint engine's own
    // decorations of a glyph run are not used: with positions it has already mapped to the
    // device (the screen's), it maps them through the painter's transform a second time.
    const long long width = std::max(x, 0LL);
    if (underline && width > 0) {
        const TqvxFontFace::TStroke stroke = face.Underline(pixels);
        run.Strokes.emplace_back(0, int(ascent) + stroke.Top, int(width), stroke.Thickness);
    }
    if (strikeOut && width > 0) {
        const TqvxFontFace::TStroke stroke = face.StrikeOut(pixels);
        run.Strokes.emplace_back(0, int(ascent) + stroke.Top, int(width), stroke.Thickness);
    }
    if (FNoteText) {
        run.Text = Text.mid(From, To - From);
        run.TextRect = QRectF(0, 0, qreal(x), qreal(pixels));
    }
}

bool TqvxDrawText::InkInsideRect(const QPainter &C) const
{
    if (!FInkKnown)
        return false;
    if (FInkEmpty)
        return true;
    const QTransform t = C.combinedTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    const qreal scale = std::min(std::abs(t.m11()), std::abs(t.m22()));
    if (scale <= 0)
        return false;
    // A PDF page keeps outlines and clip as exact geometry, so ink up to the edge is inside.
    // Other devices (the screen, a picture replayed on one) round clip edges to pixels and may
    // hint glyphs to them: there the ink keeps two device pixels off every edge.
    const QPaintEngine *engine = C.paintEngine();
    const qreal margin = engine && engine->type() == QPaintEngine::Pdf ? 0 : 2 / scale;
    const QRect &r = FScaledRect;
    return FInkLeft - margin >= r.left() && FInkTop - margin >= r.top() && FInkRight + margin <= r.left() + r.width()
           && FInkBottom + margin <= r.top() + r.height();
}

void qvxPaintFaceRun(QPainter &C, const QPointF &Origin, const TqvxFaceRun &Face)
{
    if (!Face.Slant && Face.Embolden == 0) {
        C.drawGlyphRun(Origin, Face.Glyphs);
        return;
    }
    QPointF at = Origin;
    if (Face.Slant) {
        C.save();
        C.translate(Origin + QPointF(0, Face.Ascent));
        C.shear(-TqvxFontFace::SlantFactor, 0);
        at = QPointF(0, -Face.Ascent);
    }
    C.drawGlyphRun(at, Face.Glyphs);
    if (Face.Embolden > 0)
        C.drawGlyphRun(at + QPointF(Face.Embolden, 0), Face.Glyphs);
    if (Face.Slant)
        C.restore();
}

void TqvxDrawText::PaintRuns(QPainter &C)
{
    // An unturned run is placed by its glyph positions alone: the painter's transform stays
    // untouched, so a PDF page gets no new matrix and no saved graphics state for every run.
    const bool turned = FRotation != 0;
    for (const TPaintRun &run : FRuns) {
        QPointF origin = run.Origin;
        if (turned) {
            C.save();
            C.translate(origin);
            C.rotate(-FRotation);
            origin = QPointF(0, 0);
        }
        {
            const TRunPen pen(C, run.Color);
            for (const TqvxFaceRun &face : run.Glyphs)
                qvxPaintFaceRun(C, origin, face);
            for (const QRect &stroke : run.Strokes)
                C.fillRect(QRectF(stroke).translated(origin), run.Color);
            // Glyph runs carry no characters: a recording canvas (the preview's search) is told the text.
            if (FNoteText)
                TRecordingPaintDevice::NoteText(C, run.Text, run.TextRect.translated(origin));
        }
        if (turned)
            C.restore();
    }
}

void TqvxDrawText::DrawTextLine(QPainter &C, TqvxDrawTextFont &Target, int Line, TqvxHAlign Align, int W, int Y,
                                int X, bool Printer)
{
    const QString &text = FText[Line];
    if (text.isEmpty())
        return;
    const Extended k = Extended(FDefPPI) / FScrPPI;
    const int layoutSpacing = drawRound(FCharSpacing * k);
    std::vector<int> layout;
    const int L = FillCharWidths(text, false, layoutSpacing, Line, FCanvas, layout) - layoutSpacing;
    const int deviceSpacing = drawRound(FCharSpacing * FScaleX);
    const TFontStyles targetStyle = Target.Style;
    std::vector<int> &advances = FTempArray;
    const int G = FillCharWidths(text, false, deviceSpacing, Line, Target, advances);
    Target.Style = targetStyle;

    const QPaintDevice *device = C.device();
    int M;
    if (Printer) {
        int dpiX = device ? device->logicalDpiX() : 96;
        if (dpiX <= 0)
            dpiX = 96;
        M = drawRound(L * FPrintScale / (Extended(FDefPPI) / dpiX));
    } else {
        M = drawRound(L / k * FScaleX);
    }
    if (!FWysiwyg)
        M = G - deviceSpacing;
    int S = M + deviceSpacing - G;

    long double sinT, cosT;
    drawSinCos(FRotation, sinT, cosT);
    const int u = W - M;
    int blanks = 0;
    switch (Align) {
    case haRight:
        Y -= drawRound((u + 1) * sinT);
        X += drawRound((u + 1) * cosT) - 1;
        if (FRotation == 0 && (Target.Style.Contains(fsBold) || Target.Style.Contains(fsItalic)))
            X -= 1;
        break;
    case haCenter:
        X += drawRound(u / 2.0L * cosT);
        Y -= drawRound(u / 2.0L * sinT);
        break;
    case haBlock:
        blanks = int(std::count_if(text.cbegin(), text.cend(), drawIsBlank));
        if (blanks > 0)
            S = std::abs(W) + deviceSpacing - G;
        break;
    case haLeft: break;
    }

    // Without WYSIWYG the glyphs keep their natural advances.
    if (FWysiwyg && S != 0) {
        const int unit = S > 0 ? 1 : -1;
        if (blanks > 0) {
            const int each = S / blanks;
            const int rest = std::abs(S % blanks);
            int seen = 0;
            for (int i = 0; i < text.size(); ++i)
                if (drawIsBlank(text[i])) {
                    advances[size_t(i)] += each + (seen < rest ? unit : 0);
                    ++seen;
                }
        } else {
            const int count = int(text.size());
            if (std::abs(S) < count) {
                SpreadIncrements(advances, 0, count - 1, unit, std::abs(S));
            } else {
                for (int i = 0; i < count; ++i)
                    advances[size_t(i)] += S / count;
                SpreadIncrements(advances, 0, count - 1, unit, std::abs(S % count));
            }
        }
    }

    const TqvxHTMLTags *tags = Line < FHTMLTags.Count() ? &FHTMLTags.Items(Line) : nullptr;
    const int records = tags ? tags->Count() : 0;
    int B = records > 0 ? drawRound(tags->Items(0).AddY * tags->Items(0).Size * FScaleY) : 0;
    int runStart = 0;
    const int length = int(text.size());
    for (int j = 0; j <= length; ++j) {
        TqvxHTMLTag *tag = j < length && j < records ? &FHTMLTags.Items(Line).Items(j) : nullptr;
        if (j < length && (!tag || tag->Default))
            continue;
        LayoutRun(Target, text, runStart, j, advances, X + drawRound(B * sinT), Y + drawRound(B * cosT));
        long long width = 0;
        for (int i = runStart; i < j; ++i)
            width = qvxLayoutSum(width + advances[size_t(i)]);
        if (FRotation == 0) {
            X = drawMove(X, width);
        } else {
            Y = drawMove(Y, -std::rintl(width * sinT));
            X = drawMove(X, std::rintl(width * cosT));
        }
        if (j == length)
            break;
        tag->Default = true;
        Target.Height = TargetFontHeight(C, Printer, tag->Size, true);
        Target.Style = tag->Style;
        Target.Color = FMonoFont ? clBlack : tag->Color;
        B = drawRound(tag->AddY * tag->Size * FScaleY);
        runStart = j;
    }
}
