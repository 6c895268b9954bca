#pragma once
// Shapes (rectangles, rounded rectangles, ellipses, triangles, diamonds, diagonals) and lines
// (straight or diagonal, with arrow heads).
#include "qvxClass_views.h"

class TqvxShapeView : public TqvxView
{
public:
    explicit TqvxShapeView(TComponent *AOwner);

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    QString Diff(TqvxComponent *AComponent) override;
    QString GetDescription() const override;

    int Curve() const { return FCurve; }
    void SetCurve(int Value) { FCurve = Value; }
    TqvxShapeKind Shape() const { return FShape; }
    void SetShape(TqvxShapeKind Value) { FShape = Value; }

protected:
    // The palette entry's flags are the shape kind.
    void DesignCreated(std::uint16_t Flags) override;

private:
    void PaintFigure();
    void DrawFigure();

    int FCurve = 0;
    TqvxShapeKind FShape = skRectangle;
    // The colour a hatched brush fill hatches the figure in while it is painted; clNone otherwise.
    TColor FHatchColor = clNone;
};

class TqvxCustomLineView : public TqvxStretcheable
{
public:
    explicit TqvxCustomLineView(TComponent *AOwner);

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;

    bool Diagonal() const { return FDiagonal; }
    void SetDiagonal(bool Value) { FDiagonal = Value; }
    bool ArrowStart() const { return FArrowStart; }
    void SetArrowStart(bool Value) { FArrowStart = Value; }
    bool ArrowEnd() const { return FArrowEnd; }
    void SetArrowEnd(bool Value) { FArrowEnd = Value; }
    bool ArrowSolid() const { return FArrowSolid; }
    void SetArrowSolid(bool Value) { FArrowSolid = Value; }
    int ArrowLength() const { return FArrowLength; }
    void SetArrowLength(int Value) { FArrowLength = Value; }
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int Value) { FArrowWidth = Value; }

    // The three corners of an arrow head with its tip at T pointing away from O, device pixels
    // (unrounded): tip, wing, wing.
    void ArrowHeadPoints(Extended Tx, Extended Ty, Extended Ox, Extended Oy, Extended Points[6]) const;

protected:
    // Palette flags: 0 a straight line, 1 diagonal, 2 with an end arrow, 3 with a start arrow,
    // 4 with both.
    void DesignCreated(std::uint16_t Flags) override;

private:
    void DrawArrowHead(int Tx, int Ty, int Ox, int Oy);
    void DrawArrows();

    bool FDiagonal = false;
    bool FArrowStart = false;
    bool FArrowEnd = false;
    bool FArrowSolid = false;
    int FArrowLength = 20;
    int FArrowWidth = 5;
};

class TqvxLineView : public TqvxCustomLineView
{
public:
    explicit TqvxLineView(TComponent *AOwner);

    QVX_CLASS_INFO;
    QString GetDescription() const override;
};
