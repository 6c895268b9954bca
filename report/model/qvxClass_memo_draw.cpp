// The text object's geometry: the text rectangle inside gaps and frame lines, the text engine
// set up for the object, drawing, measuring and splitting. Every use of the engine holds its
// lock for the whole layout, also when an error passes.
#include "qvxClass_memo.h"

#include "qvxClass_report.h"

#include <QPainter>
#include <QPen>

// Turns a text object's size, gaps and frame into a text rectangle and runs the text engine over
// it to draw, measure, wrap or split the text. The engine is the report's own or else a global
// one, so it may be shared, and each layout loads font, options and text anew. Drawing, splitting
// and wrapping go through PrepareDrawText, while CalcHeight and CalcWidth use the plainer
// SetEngineLayout. Splitting needs InitPart once, then DrawPart for each part, with FPartMemo
// carrying the text still to be placed.
TqvxDrawText &TqvxCustomMemoView::TextEngine() const
{
    if (TqvxReport *report = Report())
        if (TqvxDrawText *engine = report->DrawText())
            return *engine;
    return GlobalDrawText();
}

void TqvxCustomMemoView::SetupDrawArea(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                                       Extended OffsetY)
{
    TqvxView::SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    const TqvxFrame &frame = *Frame();
    const TqvxFrameTypes typ = frame.Typ();
    const Extended w = frame.Width();
    const Extended sx = FScaleX;
    const Extended sy = FScaleY;
    const Extended shadow = frame.DropShadow() ? frame.ShadowWidth() : 0;
    // r already includes FX, while b below is a bare height to which FY is added later.
    const int r = FX + int(Round(sx * (Width() - shadow)));
    const int b = int(Round(sy * (Height() - shadow)));
    // At scale 1 with FX 0, width 100, no shadow, 3-wide side lines and a gap of 2, left is 1 + 2
    // = 3, right is 100 - 2 - 2 + 1 = 97, and the rectangle is 94 wide.
    const int left = FX + (typ.Contains(ftLeft) ? int(Round((sx * w - 1) / 2)) : 0) + int(Round(sx * FGapX));
    const int top = FY + int(Round(sy * FGapY)) + (typ.Contains(ftTop) ? int(Round((sy * w - 1) / 2)) : 0);
    const int right = (typ.Contains(ftRight) ? r - int(Round(sx * w / 2)) : r) - int(Round(sx * FGapX)) + 1;
    const int bottom = FY + b - (typ.Contains(ftBottom) ? int(Round(sy * w / 2)) : 0) - int(Round(sy * FGapY)) + 1;
    FTextRect = QRect(left, top, right - left, bottom - top);
}

namespace {

// Room around the text along one direction: both gaps, half of each frame line on that
// direction's sides (the first one a pixel less), and the shadow.
Extended memoExtras(const TqvxFrame &Frame, Extended Gap, TqvxFrameType First, TqvxFrameType Second)
{
    const Extended w = Frame.Width();
    Extended result = 2 * Gap;
    if (Frame.Typ().Contains(First))
        result += (w - 1) / 2;
    if (Frame.Typ().Contains(Second))
        result += w / 2;
    if (Frame.DropShadow())
        result += Frame.ShadowWidth();
    return result;
}

} // namespace

Extended TqvxCustomMemoView::HorizontalExtras() const
{
    return memoExtras(*Frame(), FGapX, ftLeft, ftRight);
}

Extended TqvxCustomMemoView::VerticalExtras() const
{
    return memoExtras(*Frame(), FGapY, ftTop, ftBottom);
}

void TqvxCustomMemoView::SetEngineLayout(TqvxDrawText &Engine, const QRect &Box)
{
    Engine.SetUseDefaultCharset(FUseDefaultCharset);
    Engine.SetFont(*Font());
    Engine.SetOptions(FWordWrap, FAllowHTMLTags, FRTLReading, FWordBreak, FClipped, FWysiwyg, FRotation);
    Engine.SetGaps(FParagraphGap, FCharSpacing, FLineSpacing);
    Engine.SetDimensions(1, 1, 1, Box, Box);
    Engine.SetText(*FMemo, false);
}

void TqvxCustomMemoView::PrepareDrawText(TqvxDrawText &Engine, QPainter *Canvas, Extended ScaleX, Extended ScaleY,
                                         Extended OffsetX, Extended OffsetY)
{
    Engine.SetUseDefaultCharset(FUseDefaultCharset);
    Engine.SetUseMonoFont(DrawAsMask());
    Engine.SetFont(*Font());
    Engine.SetOptions(FWordWrap, FAllowHTMLTags, FRTLReading, FWordBreak, FClipped, FWysiwyg, FRotation);
    Engine.SetGaps(FParagraphGap, FCharSpacing, FLineSpacing);

    // Auto width is measured in a 10000-unit box, so the old width does not limit the lines. The
    // object itself is resized here, not just its drawing.
    if (!IsDesigning() && FAutoWidth) {
        const QRect box(0, 0, 10000, 10000);
        Engine.SetDimensions(1, 1, 1, box, box);
        Engine.SetText(*FMemo);
        // The old width is needed for moving the left edge. Going from left 10, width 100 to width
        // 60, right alignment gives left 50 (right edge still 110) and centring gives 30 (middle
        // still 60).
        const Extended oldWidth = Width();
        SetWidth(Engine.CalcWidth() + HorizontalExtras());
        // The edge the alignment names stays where it was.
        if (FHAlign == haRight)
            SetLeft(oldWidth + Left() - Width());
        else if (FHAlign == haCenter)
            SetLeft((oldWidth - Width()) / 2 + Left());
        if (TqvxComponent *parent = Parent())
            parent->AlignChildren();
    }

    // The scaled area last: it is the one the fill, the frame lines and the underlines are
    // drawn in, so drawing need not set it up again. The text rectangle stays the unscaled one.
    SetupDrawArea(Canvas, 1, 1, 0, 0);
    const QRect original = FTextRect;
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    const QRect scaled = FTextRect;
    FTextRect = original;
    // Outside printing, a scale left over from a print run must not reach SetDimensions.
    if (!IsPrinting())
        FPrintScale = 1;
    Engine.SetDimensions(ScaleX, ScaleY, FPrintScale, FTextRect, scaled);
    // FFirstParaBreak is set when this text continues a paragraph cut in an earlier part; Diff
    // carries it over from FLastParaBreak.
    Engine.SetText(*FMemo, FFirstParaBreak);
    Engine.SetParaBreaks(FFirstParaBreak, FLastParaBreak);
}

void TqvxCustomMemoView::DrawUnderlines(TqvxDrawText &Engine)
{
    const Extended h = Engine.LineHeight() * FScaleY;
    // A line height of zero or less would keep the loop below from ever reaching FY1.
    if (!FCanvas || h <= 0)
        return;
    QPen pen(qvxColor(Frame()->Color()));
    pen.setStyle(Qt::SolidLine);
    // With scale 1, FY 0, gap 0, line spacing 2 and line height 15, the lines fall at 14, 29, 44.
    // Only the drawn position is rounded; y keeps its fraction, so rounding errors do not add up.
    Extended y = (FGapY - FLineSpacing + 1) * FScaleY + h + FY;
    while (y < FY1) {
        const int yy = int(Round(y));
        qvxThickLine(FCanvas, pen, FX, yy, FX1, yy, FFrameWidth);
        y += h;
    }
}

void TqvxCustomMemoView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    TqvxDrawText &engine = TextEngine();
    engine.SetUseDefaultCharset(FUseDefaultCharset);
    if (!IsDesigning())
        ExtractMacros();
    else if (IsDataField())
        SetText(QLatin1Char('[') + DataSetName() + QLatin1String(".\"") + DataField() + QLatin1String("\"]"));

    // The lock spans both preparing and drawing, since another object using the same engine in
    // between would replace the text laid out here.
    TqvxDrawTextLock lock(engine);
    PrepareDrawText(engine, Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    // What the view's own drawing does once its area is set up.
    PaintFill();
    PaintFrameLines();
    if (!Canvas)
        return;
    if (FUnderlines && FRotation == 0)
        DrawUnderlines(engine);
    engine.DrawText(*Canvas, FHAlign, FVAlign);
}

Extended TqvxCustomMemoView::CalcHeight()
{
    TqvxDrawText &engine = TextEngine();
    TqvxDrawTextLock lock(engine);
    QRect box(0, 0, 10000, 10000);
    // A fixed width must wrap at the real text rectangle, so the area is set up unscaled and
    // without a canvas. VerticalExtras then adds back what that rectangle left out.
    if (!FAutoWidth) {
        SetupDrawArea(nullptr, 1, 1, 0, 0);
        box = FTextRect;
    }
    SetEngineLayout(engine, box);
    return Extended(Round(engine.CalcHeight() + VerticalExtras()));
}

Extended TqvxCustomMemoView::CalcWidth()
{
    TqvxDrawText &engine = TextEngine();
    TqvxDrawTextLock lock(engine);
    SetEngineLayout(engine, QRect(0, 0, 10000, 10000));
    return Extended(Round(engine.CalcWidth() + HorizontalExtras()));
}

void TqvxCustomMemoView::InitPart()
{
    // Only the copy is taken here; the object's own text changes in DrawPart, which overwrites it
    // with FPartMemo.
    FPartMemo = Text();
    FFirstParaBreak = false;
    FLastParaBreak = false;
}

Extended TqvxCustomMemoView::DrawPart()
{
    TqvxDrawText &engine = TextEngine();
    TqvxDrawTextLock lock(engine);
    SetText(FPartMemo);
    PrepareDrawText(engine, nullptr, 1, 1, 0, 0);
    bool paraBreak = false;
    // Both halves come from the layout just made: the overflow waits in FPartMemo for the next
    // call, and the part that fits becomes the object's text.
    FPartMemo = engine.GetOutBoundsText(paraBreak);
    SetText(engine.GetInBoundsText());
    FLastParaBreak = paraBreak;
    const Extended unused = engine.UnusedSpace();
    return unused != 0 ? unused : Height();
}

QString TqvxCustomMemoView::WrapText(bool WrapWords)
{
    if (!WrapWords)
        return TqvxDrawText::DeleteTags(Text());
    TqvxDrawText &engine = TextEngine();
    TqvxDrawTextLock lock(engine);
    // With auto width on, this also changes the object's width and possibly its position.
    PrepareDrawText(engine, nullptr, 1, 1, 0, 0);
    return engine.WrappedText();
}
