#pragma once
// The look companions of views, bands, highlights and styles: the frame with its four sides and
// drop shadow, the three fills, and the hyperlink. Their published properties are nested
// template attributes of the owner ("Frame.Typ", "Fill.BackColor", "Hyperlink.Kind"); each can
// draw itself on a canvas at a scale and write the difference text of prepared pages.
//
// Drawing follows the platform's pixel rules: a rectangle fill covers [Left, Right) x [Top,
// Bottom), a one-pixel line leaves out its last point, and a pen wider than a pixel is centred
// on its line with w div 2 pixels before the line and the rest after it.
#include "Graphics.h"
#include "qvxClass.h"

#include <QString>

#include <memory>

class QPainter;
class TqvxReport;

enum TqvxFrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble, fsAltDot, fsSquare };
QVX_ENUM_TYPE(TqvxFrameStyle, fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble, fsAltDot, fsSquare)
enum TqvxFrameType { ftLeft, ftRight, ftTop, ftBottom };
QVX_ENUM_TYPE(TqvxFrameType, ftLeft, ftRight, ftTop, ftBottom)
using TqvxFrameTypes = TSet<TqvxFrameType>;
QVX_SET_TYPE(TqvxFrameTypes, TqvxFrameType)
enum TqvxFillType { ftBrush, ftGradient, ftGlass };
QVX_ENUM_TYPE(TqvxFillType, ftBrush, ftGradient, ftGlass)
enum TqvxGradientStyle { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
QVX_ENUM_TYPE(TqvxGradientStyle,
    gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter)
enum TqvxGlassFillOrientation { foVertical, foHorizontal, foVerticalMirror, foHorizontalMirror };
QVX_ENUM_TYPE(TqvxGlassFillOrientation, foVertical, foHorizontal, foVerticalMirror, foHorizontalMirror)
enum TqvxHyperlinkKind { hkURL, hkAnchor, hkPageNumber, hkDetailReport, hkDetailPage, hkCustom };
QVX_ENUM_TYPE(TqvxHyperlinkKind, hkURL, hkAnchor, hkPageNumber, hkDetailReport, hkDetailPage, hkCustom)


class TqvxFrame;

// One side of a frame. Its values are written only where they differ from the frame's.
class TqvxFrameLine : public TPersistent
{
public:
    explicit TqvxFrameLine(TqvxFrame *AFrame);
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override;

    TqvxFrame *Frame() const { return FFrame; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TqvxFrameStyle Style() const { return FStyle; }
    void SetStyle(TqvxFrameStyle Value) { FStyle = Value; }
    Extended Width() const { return FWidth; }
    void SetWidth(Extended Value) { FWidth = Value; }

    // ` LineName.Color="..."` and so on: with a frame-wide change (ColorChanged ...) against the
    // frame's own value, otherwise against ALine's.
    QString Diff(const TqvxFrameLine *ALine, const QString &LineName, bool ColorChanged, bool StyleChanged,
                 bool WidthChanged) const;

private:
    bool IsColorStored() const;
    bool IsStyleStored() const;
    bool IsWidthStored() const;

    TqvxFrame *FFrame;
    TColor FColor = 0;
    TqvxFrameStyle FStyle = fsSolid;
    Extended FWidth = 1;
};

class TqvxFrame : public TPersistent
{
public:
    TqvxFrame();
    ~TqvxFrame() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool DropShadow() const { return FDropShadow; }
    void SetDropShadow(bool Value) { FDropShadow = Value; }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { FShadowColor = Value; }
    Extended ShadowWidth() const { return FShadowWidth; }
    void SetShadowWidth(Extended Value) { FShadowWidth = Value; }
    TqvxFrameStyle Style() const { return FStyle; }
    void SetStyle(TqvxFrameStyle Value);
    TqvxFrameTypes Typ() const { return FTyp; }
    void SetTyp(TqvxFrameTypes Value) { FTyp = Value; }
    Extended Width() const { return FWidth; }
    void SetWidth(Extended Value);
    TqvxFrameLine *LeftLine() const { return FLeftLine.get(); }
    TqvxFrameLine *TopLine() const { return FTopLine.get(); }
    TqvxFrameLine *RightLine() const { return FRightLine.get(); }
    TqvxFrameLine *BottomLine() const { return FBottomLine.get(); }
    void SetLeftLine(TqvxFrameLine *Value) { FLeftLine->Assign(Value); }
    void SetTopLine(TqvxFrameLine *Value) { FTopLine->Assign(Value); }
    void SetRightLine(TqvxFrameLine *Value) { FRightLine->Assign(Value); }
    void SetBottomLine(TqvxFrameLine *Value) { FBottomLine->Assign(Value); }

    // Shadow and sides around the device rectangle (FX, FY)-(FX1, FY1), line widths scaled.
    void Draw(QPainter *Canvas, int FX, int FY, int FX1, int FY1, Extended ScaleX, Extended ScaleY) const;
    QString Diff(const TqvxFrame *AFrame) const;

private:
    TColor FColor = 0;
    bool FDropShadow = false;
    TColor FShadowColor = 0;
    Extended FShadowWidth = 4;
    TqvxFrameStyle FStyle = fsSolid;
    TqvxFrameTypes FTyp;
    Extended FWidth = 1;
    std::unique_ptr<TqvxFrameLine> FLeftLine;
    std::unique_ptr<TqvxFrameLine> FTopLine;
    std::unique_ptr<TqvxFrameLine> FRightLine;
    std::unique_ptr<TqvxFrameLine> FBottomLine;
};

class TqvxCustomFill : public TPersistent
{
public:
    QVX_CLASS_INFO;

    // Paints the device rectangle (X, Y)-(X1, Y1).
    virtual void Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended ScaleX, Extended ScaleY) = 0;
    // ` Add.Name="value"` for each value that differs from AFill (all of them for a fill of
    // another class).
    virtual QString Diff(const TqvxCustomFill *AFill, const QString &Add) const = 0;
};

class TqvxBrushFill : public TqvxCustomFill
{
public:
    TqvxBrushFill() = default;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value) { FBackColor = Value; }
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor Value) { FForeColor = Value; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { FStyle = Value; }

    void Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended ScaleX, Extended ScaleY) override;
    QString Diff(const TqvxCustomFill *AFill, const QString &Add) const override;

private:
    TColor FBackColor = clNone;
    TColor FForeColor = 0;
    TBrushStyle FStyle = bsSolid;
};

class TqvxGradientFill : public TqvxCustomFill
{
public:
    TqvxGradientFill() = default;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor Value) { FStartColor = Value; }
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value) { FEndColor = Value; }
    TqvxGradientStyle GradientStyle() const { return FGradientStyle; }
    void SetGradientStyle(TqvxGradientStyle Value) { FGradientStyle = Value; }
    // The colour halfway between start and end.
    TColor GetColor() const;

    void Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended ScaleX, Extended ScaleY) override;
    QString Diff(const TqvxCustomFill *AFill, const QString &Add) const override;

private:
    TColor FStartColor = clWhite;
    TColor FEndColor = 0;
    TqvxGradientStyle FGradientStyle = gsHorizontal;
};

class TqvxGlassFill : public TqvxCustomFill
{
public:
    TqvxGlassFill() = default;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    Extended Blend() const { return FBlend; }
    void SetBlend(Extended Value) { FBlend = Value; }
    bool Hatch() const { return FHatch; }
    void SetHatch(bool Value) { FHatch = Value; }
    TqvxGlassFillOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TqvxGlassFillOrientation Value) { FOrientation = Value; }
    // Each channel of Color moved towards white by Blend.
    TColor LightColor() const;

    void Draw(QPainter *ACanvas, int X, int Y, int X1, int Y1, Extended ScaleX, Extended ScaleY) override;
    QString Diff(const TqvxCustomFill *AFill, const QString &Add) const override;

private:
    // Grey both as the starting value and as the value the template leaves out, so that a
    // saved grey glass reads back grey and a saved white one keeps its attribute.
    TColor FColor = 8421504;
    Extended FBlend = 0.5;
    bool FHatch = false;
    TqvxGlassFillOrientation FOrientation = foHorizontal;
};

class TqvxHyperlink : public TPersistent
{
public:
    TqvxHyperlink() = default;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TqvxHyperlinkKind Kind() const { return FKind; }
    void SetKind(TqvxHyperlinkKind Value) { FKind = Value; }
    const QString &DetailReport() const { return FDetailReport; }
    void SetDetailReport(const QString &Value) { FDetailReport = Value; }
    const QString &DetailPage() const { return FDetailPage; }
    void SetDetailPage(const QString &Value) { FDetailPage = Value; }
    const QString &Expression() const { return FExpression; }
    void SetExpression(const QString &Value) { FExpression = Value; }
    const QString &ReportVariable() const { return FReportVariable; }
    void SetReportVariable(const QString &Value) { FReportVariable = Value; }
    const QString &TabCaption() const { return FTabCaption; }
    void SetTabCaption(const QString &Value) { FTabCaption = Value; }
    const QString &Value() const { return FValue; }
    void SetValue(const QString &Value) { FValue = Value; }
    const QString &ValuesSeparator() const { return FValuesSeparator; }
    void SetValuesSeparator(const QString &Value) { FValuesSeparator = Value; }

    QString Diff(const TqvxHyperlink *ALink, const QString &Add) const;
    // Hands Value to the report variables named by ReportVariable (a detail report or page is
    // about to be built from the link).
    void AssignVariables(TqvxReport *aReport) const;

private:
    TqvxHyperlinkKind FKind = hkURL;
    QString FDetailReport;
    QString FDetailPage;
    QString FExpression;
    QString FReportVariable;
    QString FTabCaption;
    QString FValue;
    QString FValuesSeparator = QStringLiteral(";");
};

// A new fill for fill type 0, 1 or 2 (nullptr otherwise); the kind of a fill object.
std::unique_ptr<TqvxCustomFill> CreateFill(TqvxFillType FillType);
TqvxFillType GetFillTypeOf(const TqvxCustomFill *Fill);

// A line of w pixels (0 counts as 1) drawn as w one-pixel lines of the pen, the copies moved
// across the line's main direction: offsets -(w div 2) .. (w div 2) - 1 for even w, to w div 2
// for odd w. Shapes, diagonal lines and the frame's shadow use it.
void qvxThickLine(QPainter *Canvas, const QPen &Pen, int x, int y, int x1, int y1, int w);
// A one-pixel line that leaves out its last point, as the platform draws a line to a point.
void qvxLineTo(QPainter *Canvas, const QPen &Pen, int x, int y, int x1, int y1);
// The pen for a colour and a platform pen style: one pixel wide, cosmetic, with the platform's
// dash lengths at the drawing's scale (the screen's pixels at scale 1), so that a pattern has
// one length on paper whatever the canvas.
QPen qvxStyledPen(TColor Color, TPenStyle Style, Extended Scale = 1);
// A colour for drawing (system colours as their usual values, the low 24 bits otherwise).
QColor qvxColor(TColor Color);
// The colour halfway from Start to End, channel by channel.
TColor qvxGradientColor(TColor Start, TColor End);
// Fills (X, Y)-(X1, Y1) of Canvas with the gradient from Start to End in Style, as gradient
// fills and the gradient object draw it: straight onto the canvas, clipped to the rectangle, so
// that drawing a page at printer resolution takes no memory of the page's size. An empty
// rectangle draws nothing.
void qvxDrawGradient(QPainter *Canvas, int X, int Y, int X1, int Y1, TColor Start, TColor End, TqvxGradientStyle Style);
// Paints the hatch lines of a hatched brush style (bsHorizontal .. bsDiagCross) in Area, the
// platform's 8-pixel pattern at the drawing's scale laid from Area's corner; other styles
// paint nothing. The canvas's clip holds, so a figure clips it to its outline.
void qvxHatch(QPainter *Canvas, const QRect &Area, const QColor &Color, TBrushStyle Style, Extended Scale);

// Registers TqvxFrame, TqvxFrameLine, the fills and the hyperlink by name.
void RegisterFrameClasses();
void UnRegisterFrameClasses();
