/*
 * Draws the report's figures (rectangle, rounded rectangle, ellipse, triangle, diamond, diagonals)
 * and its lines with optional arrow heads, and publishes their properties by name. Both Draw
 * methods first have SetupDrawArea turn the object's geometry into the device-pixel fields FX, FY,
 * FX1, FY1, FDX, FDY, FFrameWidth and FScaleX; the painting helpers read only those, so they must
 * run after it. A shape goes from Draw through PaintFigure, which chooses pen and brush, to
 * DrawFigure, which fills and outlines. A line goes through the inherited frame painting or a
 * thick diagonal line and then on to the arrow heads.
 */
#include "qvxClass_shapes.h"

#include "TypInfo_Builder.h"
#include "qvxUtils.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// The platform pen style with a frame style's ordinal: the two last ordinals (inside-frame and
// user style) draw solid, the double style is never painted by a shape as such.
TPenStyle shapesPenStyle(TqvxFrameStyle Style)
{
    switch (Style) {
    case fsDash: return psDash;
    case fsDot: return psDot;
    case fsDashDot: return psDashDot;
    case fsDashDotDot: return psDashDotDot;
    case fsDouble: return psClear;
    default: return psSolid;
    }
}

// A pen of the platform for a line Width device pixels wide. A line one unit wide on paper may
// be dashed however many device pixels that unit covers, its dashes at the drawing's scale, so
// that a printer or a PDF page shows the pattern the preview shows; a wider line is solid with
// round ends and joins.
QPen shapesPen(TColor Color, int Width, TPenStyle Style, Extended Scale, Extended PaperWidth = 1)
{
    if (Color == clNone || Style == psClear)
        return QPen(Qt::NoPen);
    // Width is in device pixels and PaperWidth in report units, so the order of tests matters:
    // thin device lines take the styled pen as it is, and only wider ones need their dashes
    // converted.
    if (Width <= 1)
        return qvxStyledPen(Color, Style, Scale);
    if (Style != psSolid && Round(PaperWidth) <= 1) {
        QPen pen = qvxStyledPen(Color, Style, Scale);
        // The pattern of a wide pen counts in its widths, the styled pen's in pixels.
        QList<qreal> pattern = pen.dashPattern();
        // Qt measures a dash pattern in pen widths, so the pixel lengths are divided by the width:
        // an 18 pixel dash on a pen 6 wide becomes 3 and still covers 18 pixels.
        for (qreal &length : pattern)
            length /= Width;
        pen.setCosmetic(false);
        pen.setWidth(Width);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setDashPattern(pattern);
        return pen;
    }
    return QPen(qvxColor(Color), Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TqvxShapeView

TqvxShapeView::TqvxShapeView(TComponent *AOwner) : TqvxView(AOwner)
{
    SetqvComponentStyle(qvComponentStyle() - TqvxComponentStyle{csDefaultDiff});
}

void TqvxShapeView::DesignCreated(std::uint16_t Flags)
{
    // Flags is the ordinal of the wanted shape kind; a value above skDiagonal2 is ignored and the
    // present shape stays, so FShape cannot take an ordinal past the last kind.
    if (Flags <= skDiagonal2)
        FShape = TqvxShapeKind(Flags);
}

QString TqvxShapeView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obShape"));
}

QString TqvxShapeView::Diff(TqvxComponent *AComponent)
{
    QString result = TqvxView::Diff(AComponent);
    // Shape is written only against another shape view whose kind differs; for nil or a component
    // of another class the cast fails and just the inherited differences are returned.
    if (auto *source = dynamic_cast<TqvxShapeView *>(AComponent); source && source->FShape != FShape)
        result += DiffItem("Shape", QString::number(int(FShape)));
    return result;
}

void TqvxShapeView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    if (!Canvas)
        return;
    // Any style but double needs one pass. A double frame is made below by painting the whole
    // figure twice, the second time inset, with the object's own geometry changed for the moment.
    if (FFrame->Style() != fsDouble) {
        SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
        PaintFigure();
        return;
    }
    // The style has to be solid while both figures are painted, because shapesPenStyle maps
    // fsDouble to a clear pen and no outline would appear.
    FFrame->SetStyle(fsSolid);
    const Extended left = Left(), top = Top(), width = Width(), height = Height();
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFigure();
    const Extended w = FFrame->Width();
    switch (FShape) {
    case skRectangle:
    case skRoundRectangle:
    case skEllipse:
        // The inset is two frame widths on each side. With a frame 2 wide, a 100 by 80 box at 0,0
        // gets an inner box at 4,4 of 92 by 72.
        SetLeft(left + 2 * w); SetTop(top + 2 * w); SetWidth(width - 4 * w); SetHeight(height - 4 * w);
        break;
    case skTriangle:
        // A triangle's slanted sides need more room than its base: four widths at the left, right
        // and top, but two at the bottom (4 + 2 = 6 off the height).
        SetLeft(left + 4 * w); SetTop(top + 4 * w); SetWidth(width - 8 * w); SetHeight(height - 6 * w);
        break;
    case skDiamond:
        SetLeft(left + 3 * w); SetTop(top + 3 * w); SetWidth(width - 6 * w); SetHeight(height - 6 * w);
        break;
    case skDiagonal1:
    case skDiagonal2:
        // A diagonal has no inside, so the second line is the same line moved right by two frame
        // widths, its size unchanged.
        SetLeft(left + 2 * w);
        break;
    }
    // The pixel fields still describe the outer figure, so they must be computed again from the
    // inset geometry before the second pass.
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFigure();
    // Style and geometry go back to the values saved above; without this each drawing would shrink
    // the object further and lose its double style.
    FFrame->SetStyle(fsDouble);
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void TqvxShapeView::PaintFigure()
{
    QPainter *canvas = FCanvas;
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing, false);
    canvas->setBackgroundMode(Qt::OpaqueMode);
    const TColor frameColor = FFrame->Color();
    canvas->setPen(shapesPen(frameColor, FFrameWidth, shapesPenStyle(FFrame->Style()), FScaleX, FFrame->Width()));
    const TColor color = Color();
    const TBrushStyle brushStyle = BrushStyle();
    // A fill that is not solid takes two passes: the figure in its plain colour first, then the
    // hatch and outline over it. FHatchColor is still clNone in the first pass, which keeps
    // DrawFigure from hatching there.
    if (brushStyle != bsSolid) {
        if (color != clNone) {
            canvas->setBrush(QBrush(qvxColor(color)));
            DrawFigure();
        }
        // A hatched brush fill hatches in the frame's colour, clipped to the figure; other fills
        // leave the brush clear.
        FHatchColor = frameColor;
        canvas->setBrush(Qt::NoBrush);
        // Transparent mode keeps the colour painted by the first pass visible between the hatch
        // lines and dashes.
        canvas->setBackgroundMode(Qt::TransparentMode);
    } else {
        canvas->setBrush(color == clNone ? QBrush(Qt::NoBrush) : QBrush(qvxColor(color)));
    }
    DrawFigure();
    // DrawFigure takes any other value as a request to hatch, so the colour must be cleared before
    // the next figure's first pass.
    FHatchColor = clNone;
    canvas->restore();
}

void TqvxShapeView::DrawFigure()
{
    QPainter *canvas = FCanvas;
    const QRect box(FX, FY, FDX, FDY);
    // This is the corner's diameter; it is halved where the corners are drawn. A Curve of 2 at
    // scale 1 gives 20, a radius of 10; with Curve 0 a 100 by 40 box gives 40 / 4 = 10, a radius
    // of 5.
    const int r = FCurve != 0 ? int(Round(FCurve * FScaleX * 10)) : std::min(FDX, FDY) / 4;
    QPolygon polygon;
    // The triangle stands on the bottom edge with its tip at the middle of the top; the diamond
    // joins the midpoints of the four sides. For other shapes the polygon stays empty and is not
    // used.
    if (FShape == skTriangle)
        polygon << QPoint(FX1, FY1) << QPoint(FX, FY1) << QPoint(FX + FDX / 2, FY) << QPoint(FX1, FY1);
    else if (FShape == skDiamond)
        polygon << QPoint(FX + FDX / 2, FY) << QPoint(FX1, FY + FDY / 2) << QPoint(FX + FDX / 2, FY1)
                << QPoint(FX, FY + FDY / 2);

    const bool diagonal = FShape == skDiagonal1 || FShape == skDiagonal2;
    // Only the styles from bsHorizontal to bsDiagCross hatch. With a frame colour of clNone
    // nothing is hatched, as FHatchColor is then clNone too.
    const bool hatched = FHatchColor != clNone && BrushStyle() >= bsHorizontal && BrushStyle() <= bsDiagCross;
    const bool brushFill = dynamic_cast<TqvxBrushFill *>(FFill.get()) != nullptr;
    if (!diagonal && (!brushFill || hatched)) {
        // Gradient and glass fills, and hatches, are confined to the figure through a clip path.
        QPainterPath path;
        // One pixel more each way than box, because an outline drawn on a QRect reaches its x plus
        // width: from 10 with a width of 50 it touches pixel 60, which only a 51 wide area
        // includes.
        const QRect area(FX, FY, FDX + 1, FDY + 1);
        switch (FShape) {
        case skRectangle: path.addRect(area); break;
        case skRoundRectangle: path.addRoundedRect(area, r / 2.0, r / 2.0); break;
        case skEllipse: path.addEllipse(area); break;
        default: path.addPolygon(polygon); path.closeSubpath(); break;
        }
        canvas->save();
        // A clip already set on the painter is narrowed, not replaced, so that the fill cannot
        // spill outside what the caller allowed.
        canvas->setClipPath(path, canvas->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (brushFill)
            qvxHatch(canvas, area, qvxColor(FHatchColor), BrushStyle(), FScaleX);
        else
            PaintFill();
        canvas->restore();
        // The restore above brings the earlier brush back; it is cleared so that the outline drawn
        // next does not paint over the fill or hatch.
        canvas->setBrush(Qt::NoBrush);
    }

    switch (FShape) {
    case skRectangle: canvas->drawRect(box); break;
    case skRoundRectangle: canvas->drawRoundedRect(box, r / 2.0, r / 2.0); break;
    case skEllipse: canvas->drawEllipse(box); break;
    case skTriangle:
    case skDiamond: canvas->drawPolygon(polygon); break;
    case skDiagonal1:
    case skDiagonal2: {
        // The pen is one pixel wide because qvxThickLine receives the real thickness separately.
        // skDiagonal1 rises from bottom left to top right, skDiagonal2 falls from top left to
        // bottom right.
        const QPen pen = shapesPen(FFrame->Color(), 1, shapesPenStyle(FFrame->Style()), FScaleX);
        if (FShape == skDiagonal1)
            qvxThickLine(canvas, pen, FX, FY1, FX1, FY, FFrameWidth);
        else
            qvxThickLine(canvas, pen, FX, FY, FX1, FY1, FFrameWidth);
        break;
    }
    }
}

const TClassInfo &TqvxShapeView::StaticClassInfo()
{
    // Built once, on the first call, and shared by all later ones; a property is found under the
    // name given here, so renaming one changes what is published.
    static const TClassInfo Info(
        TClassBuilder<TqvxShapeView, TqvxView>(QStringLiteral("TqvxShapeView"))
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxShapeView::Color, &TqvxShapeView::SetColor)
            .Stored(false)
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &TqvxShapeView::Cursor, &TqvxShapeView::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("Curve"), &TqvxShapeView::Curve, &TqvxShapeView::SetCurve)
            .Default(0)
            .Prop(QStringLiteral("FillType"), &TqvxShapeView::FillType, &TqvxShapeView::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &TqvxShapeView::Fill, &TqvxShapeView::SetFill)
            .Prop(QStringLiteral("Frame"), &TqvxShapeView::Frame, &TqvxShapeView::SetFrame)
            .Prop(QStringLiteral("Shape"), &TqvxShapeView::Shape, &TqvxShapeView::SetShape)
            .Default(skRectangle)
            .Prop(QStringLiteral("TagStr"), &TqvxShapeView::TagStr, &TqvxShapeView::SetTagStr)
            .Prop(QStringLiteral("URL"), &TqvxShapeView::URL, &TqvxShapeView::SetURL)
            .Stored(false)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// Lines

TqvxCustomLineView::TqvxCustomLineView(TComponent *AOwner) : TqvxStretcheable(AOwner)
{
    SetqvComponentStyle(qvComponentStyle() - TqvxComponentStyle{csDefaultDiff});
    // Black, and black is also what the template leaves out: a line saved with no colour at
    // all (clNone) keeps its attribute and reads back without one.
    SetColor(0);
}

void TqvxCustomLineView::DesignCreated(std::uint16_t Flags)
{
    // 0 is a straight line and any other value a diagonal one: 1 without arrows, 2 with one at the
    // end, 3 at the start, 4 at both.
    FDiagonal = Flags != 0;
    FArrowEnd = Flags == 2 || Flags == 4;
    FArrowStart = Flags == 3 || Flags == 4;
}

void TqvxCustomLineView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    if (!FDiagonal) {
        // A straight line is snapped to its longer direction, and the change stays in the object:
        // 3 by 100 becomes 0 by 100 drawn as a left frame line, 100 by 3 becomes 100 by 0 drawn as
        // a top one. Equal sides count as vertical.
        if (Width() <= Height()) {
            SetWidth(0);
            FFrame->SetTyp(TqvxFrameTypes{ftLeft});
        } else {
            SetHeight(0);
            FFrame->SetTyp(TqvxFrameTypes{ftTop});
        }
    }
    // Runs after the snapping, so that the pixel fields see the final size, and before the canvas
    // test, so that a call without a canvas still updates both.
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    if (!Canvas)
        return;
    if (!FDiagonal) {
        PaintFrameLines();
        DrawArrows();
        return;
    }
    // Leaves before the arrows as well: a diagonal line without colour or width shows no heads
    // either.
    if (FFrame->Color() == clNone || FFrame->Width() == 0)
        return;
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    const TColor color = Color();
    Canvas->setBrush(color == clNone ? QBrush(Qt::NoBrush) : QBrush(qvxColor(color)));
    // A diagonal line has no double form; it is drawn as one solid line, since the mapped style
    // would give a clear pen.
    const TPenStyle style = FFrame->Style() == fsDouble ? psSolid : shapesPenStyle(FFrame->Style());
    qvxThickLine(Canvas, shapesPen(FFrame->Color(), 1, style, FScaleX), FX, FY, FX1, FY1, FFrameWidth);
    Canvas->restore();
    DrawArrows();
}

void TqvxCustomLineView::DrawArrows()
{
    // The first point passed is the tip and the second the line's other end, which tells the head
    // which way to point.
    if (FArrowStart)
        DrawArrowHead(FX, FY, FX1, FY1);
    if (FArrowEnd)
        DrawArrowHead(FX1, FY1, FX, FY);
}

// Gives tip, first wing and second wing as x,y pairs. T is the tip and O the line's other end, in
// device pixels; the wings lie W to either side of a base point that is L back from the tip along
// the line.
void TqvxCustomLineView::ArrowHeadPoints(Extended Tx, Extended Ty, Extended Ox, Extended Oy, Extended Points[6]) const
{
    const Extended L = FArrowLength * FScaleX;
    const Extended W = FArrowWidth * FScaleX;
    Extended bx = 0, by = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Ends within 8 pixels of each other horizontally are handled as a vertical line below, which
    // avoids dividing by zero or by a tiny difference.
    if (std::fabs(Tx - Ox) > 8) {
        const Extended k = (Ty - Oy) / (Tx - Ox);
        const Extended m = Ty - k * Tx;
        const Extended a = 1 + k * k;
        const Extended b = 2 * (k * (m - Ty) - Tx);
        // With the line as y = k * x + m, a, b and c form the quadratic for the points at distance
        // L from the tip. For tip 100,0, other end 0,0 and L 20 they are 1, -200 and 9600, with
        // the roots 120 and 80.
        const Extended c = Tx * Tx + (m - Ty) * (m - Ty) - L * L;
        // Rounding could push the discriminant slightly below zero, and the square root would then
        // not be a number.
        const Extended root = std::sqrt(std::max<Extended>(0, b * b - 4 * a * c));
        Extended x = (root - b) / (2 * a);
        // A root beyond both ends lies past the tip, so the other one is taken: 120 is rejected
        // above and the base is at 80.
        if ((x > Tx && x > Ox) || (x < Tx && x < Ox))
            x = (-root - b) / (2 * a);
        bx = x;
        by = m + k * x;
        if (Ty != Oy) {
            // The wings are set off at right angles to the line. For a slope of 0.75 and W 5 the
            // offset is 3,-4, perpendicular to the direction 4,3.
            const Extended theta = std::atan(k);
            x1 = bx + W * std::sin(theta);
            y1 = by - W * std::cos(theta);
            x2 = bx - W * std::sin(theta);
            y2 = by + W * std::cos(theta);
        } else {
            x1 = x2 = bx;
            y1 = by - W;
            y2 = by + W;
        }
    } else {
        bx = Tx;
        by = Ty - L;
        // The same choice for a vertical line: with the tip at y 0, the other end at 100 and L 20,
        // the first try of -20 is outside both, so the base goes to 20.
        if ((by > Ty && by > Oy) || (by < Ty && by < Oy))
            by = Ty + L;
        x1 = bx - W;
        y1 = by;
        x2 = bx + W;
        y2 = by;
    }
    Points[0] = Tx;
    Points[1] = Ty;
    Points[2] = x1;
    Points[3] = y1;
    Points[4] = x2;
    Points[5] = y2;
}

void TqvxCustomLineView::DrawArrowHead(int Tx, int Ty, int Ox, int Oy)
{
    if (!FCanvas || FFrame->Color() == clNone)
        return;
    Extended p[6];
    ArrowHeadPoints(Tx, Ty, Ox, Oy, p);
    const QPoint tip(Tx, Ty);
    const QPoint wing1(int(Round(p[2])), int(Round(p[3])));
    const QPoint wing2(int(Round(p[4])), int(Round(p[5])));
    FCanvas->save();
    FCanvas->setRenderHint(QPainter::Antialiasing, false);
    const QColor color = qvxColor(FFrame->Color());
    if (FArrowSolid) {
        FCanvas->setPen(QPen(color, 1));
        FCanvas->setBrush(color);
        FCanvas->drawPolygon(QPolygon({tip, wing1, wing2, tip}));
    } else {
        // An open head is two strokes meeting at the tip, as thick as the frame and solid even
        // when the line itself is dashed.
        FCanvas->setPen(shapesPen(FFrame->Color(), int(Round(FFrame->Width() * FScaleX)), psSolid, FScaleX));
        FCanvas->drawPolyline(QPolygon({wing1, tip, wing2}));
    }
    FCanvas->restore();
}

const TClassInfo &TqvxCustomLineView::StaticClassInfo()
{
    // The default of Color has to agree with the SetColor(0) in the constructor: a colour equal to
    // it is left out of the template, and on reading the constructor's value stands in for it.
    static const TClassInfo Info(
        TClassBuilder<TqvxCustomLineView, TqvxStretcheable>(QStringLiteral("TqvxCustomLineView"))
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxCustomLineView::Color, &TqvxCustomLineView::SetColor)
            .Default(0)
            .Prop(QStringLiteral("TagStr"), &TqvxCustomLineView::TagStr, &TqvxCustomLineView::SetTagStr)
            .Take());
    return Info;
}

TqvxLineView::TqvxLineView(TComponent *AOwner) : TqvxCustomLineView(AOwner)
{
}

QString TqvxLineView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obLine"));
}

const TClassInfo &TqvxLineView::StaticClassInfo()
{
    // The arrow, Frame and Diagonal properties are published only at this level, though the base
    // class does the drawing with them; the base itself adds just Color and TagStr.
    static const TClassInfo Info(
        TClassBuilder<TqvxLineView, TqvxCustomLineView>(QStringLiteral("TqvxLineView"))
            .Prop(QStringLiteral("ArrowEnd"), &TqvxLineView::ArrowEnd, &TqvxLineView::SetArrowEnd)
            .Default(false)
            .Prop(QStringLiteral("ArrowLength"), &TqvxLineView::ArrowLength, &TqvxLineView::SetArrowLength)
            .Default(20)
            .Prop(QStringLiteral("ArrowSolid"), &TqvxLineView::ArrowSolid, &TqvxLineView::SetArrowSolid)
            .Default(false)
            .Prop(QStringLiteral("ArrowStart"), &TqvxLineView::ArrowStart, &TqvxLineView::SetArrowStart)
            .Default(false)
            .Prop(QStringLiteral("ArrowWidth"), &TqvxLineView::ArrowWidth, &TqvxLineView::SetArrowWidth)
            .Default(5)
            .Prop(QStringLiteral("Frame"), &TqvxLineView::Frame, &TqvxLineView::SetFrame)
            .Prop(QStringLiteral("Diagonal"), &TqvxLineView::Diagonal, &TqvxLineView::SetDiagonal)
            .Default(false)
            .Take());
    return Info;
}
