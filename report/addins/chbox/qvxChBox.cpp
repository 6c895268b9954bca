/*
 * Shows a yes/no value as a mark in a small square. GetData settles the value, from the data field
 * or else the expression, and Draw paints fill, mark and frame in that order. DrawMark picks the
 * shape from the checked or the unchecked style, leaving cross and check mark to DrawSymbol and
 * drawing the straight-line marks itself. The rest describes the properties and registers the
 * class.
 */
#include "qvxChBox.h"

#include "ClassRegistry.h"
#include "ControlTables.h"
#include "TypInfo_Builder.h"
#include "qvxClass_datasets.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// 5 mm.
constexpr Extended NewSize = 5 * 3.77953L;

// The symbol font's cross and check mark are drawn as strokes: the font is not on every system.
// The glyph cell is as high as the rectangle and three quarters of that wide.
void DrawSymbol(QPainter &Canvas, const QRect &Rect, bool Check, const QColor &Color)
{
    // For a rectangle 20 high and 20 wide the cell is 15 wide and starts 2.5 from the left edge.
    // The points are fractions of the cell, so the symbol scales with the height alone; in a
    // rectangle narrower than the cell the clip cuts both sides off.
    const qreal h = Rect.height();
    const qreal w = h * 0.75;
    const qreal x = Rect.left() + (Rect.width() - w) / 2;
    const qreal y = Rect.top();
    Canvas.save();
    Canvas.setClipRect(Rect);
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    // The stroke is 2.6 thick for a height of 20 and at least 1, so a tiny box still shows its
    // mark.
    QPen pen(Color, std::max<qreal>(1, h * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    Canvas.setPen(pen);
    // A brush left on the painter would fill the check mark, since drawPath closes open outlines
    // when filling.
    Canvas.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (Check) {
        path.moveTo(x + w * 0.12, y + h * 0.52);
        path.lineTo(x + w * 0.40, y + h * 0.80);
        path.lineTo(x + w * 0.90, y + h * 0.18);
    } else {
        path.moveTo(x + w * 0.15, y + h * 0.22);
        path.lineTo(x + w * 0.85, y + h * 0.82);
        path.moveTo(x + w * 0.85, y + h * 0.22);
        path.lineTo(x + w * 0.15, y + h * 0.82);
    }
    Canvas.drawPath(path);
    Canvas.restore();
}

} // namespace

TqvxCheckBoxView::TqvxCheckBoxView(TComponent *AOwner)
    : TqvxView(AOwner)
{
    SetWidth(NewSize);
    SetHeight(NewSize);
}

QString TqvxCheckBoxView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obChBox"));
}

void TqvxCheckBoxView::GetData()
{
    TqvxView::GetData();
    if (IsDataField()) {
        // A null field counts as unchecked and is not converted.
        const Variant value = DataSet()->GetValue(DataField());
        FChecked = !value.IsNull() && value.AsBoolean();
    } else if (!FExpression.isEmpty()) {
        if (TqvxReport *report = Report())
            FChecked = report->Calc(FExpression).AsBoolean();
    }
}

void TqvxCheckBoxView::DrawMark(QPainter &Canvas, const QRect &Rect) const
{
    const QColor color = ColorToQColor(FCheckColor);
    const int left = Rect.left();
    const int top = Rect.top();
    // QRect's right and bottom are the last pixels inside, so one is added to get the outer edge.
    // For left 10 and width 18 the edge is 28, the middle 19, and the horizontal line runs from 13
    // to 26.
    const int right = Rect.right() + 1;
    const int bottom = Rect.bottom() + 1;
    const int midX = left + (right - left) / 2;
    const int midY = top + (bottom - top) / 2;
    // Lines as thick as the frame, at least one pixel.
    Canvas.save();
    // Keeps straight lines crisp; DrawSymbol turns smoothing on for itself between its own save
    // and restore.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setPen(QPen(color, std::max(1, FFrameWidth), Qt::SolidLine, Qt::FlatCap));
    const auto diagonals = [&] {
        Canvas.drawLine(left, top, right, bottom);
        Canvas.drawLine(left, bottom, right, top);
    };
    const auto horizontal = [&] { Canvas.drawLine(left + 3, midY, right - 2, midY); };
    if (FChecked) {
        switch (FCheckStyle) {
        case csCross: DrawSymbol(Canvas, Rect, false, color); break;
        case csCheck: DrawSymbol(Canvas, Rect, true, color); break;
        case csLineCross: diagonals(); break;
        case csPlus:
            horizontal();
            Canvas.drawLine(midX, top + 3, midX, bottom - 2);
            break;
        }
    } else {
        switch (FUncheckStyle) {
        case usEmpty: break;
        case usCross: DrawSymbol(Canvas, Rect, false, color); break;
        case usLineCross: diagonals(); break;
        case usMinus: horizontal(); break;
        }
    }
    Canvas.restore();
}

void TqvxCheckBoxView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    // Goes first, because the rectangle FX, FY to FX1, FY1 used below depends on scale and offset.
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFill();
    // A box scaled down to nothing gets no mark. QRect counts the far corner as inside, hence the
    // minus one that DrawMark adds back.
    if (Canvas && FX1 > FX && FY1 > FY)
        DrawMark(*Canvas, QRect(QPoint(FX, FY), QPoint(FX1 - 1, FY1 - 1)));
    PaintFrameLines();
}

const TClassInfo &TqvxCheckBoxView::StaticClassInfo()
{
    using V = TqvxCheckBoxView;
    static const TClassInfo Info(
        TClassBuilder<V, TqvxView>(QStringLiteral("TqvxCheckBoxView"))
            .Prop(QStringLiteral("BrushStyle"), &V::BrushStyle, &V::SetBrushStyle)
            .Stored(false)
            .Prop(QStringLiteral("CheckColor"), TypeInfoTColor(), &V::CheckColor, &V::SetCheckColor)
            .Prop(QStringLiteral("Checked"), &V::Checked, &V::SetChecked)
            .Default(true)
            .Prop(QStringLiteral("CheckStyle"), &V::CheckStyle, &V::SetCheckStyle)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(false)
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &V::Cursor, &V::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("DataField"), &V::DataField, &V::SetDataField)
            .Prop(QStringLiteral("DataSet"), &V::DataSet, &V::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &V::DataSetName, &V::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("Expression"), &V::Expression, &V::SetExpression)
            .Prop(QStringLiteral("Frame"), &V::Frame, &V::SetFrame)
            .Prop(QStringLiteral("TagStr"), &V::TagStr, &V::SetTagStr)
            .Prop(QStringLiteral("UncheckStyle"), &V::UncheckStyle, &V::SetUncheckStyle)
            .Default(usEmpty)
            .Prop(QStringLiteral("URL"), &V::URL, &V::SetURL)
            .Stored(false)
            .Take());
    return Info;
}

void RegisterCheckBoxClasses()
{
    RegisterClasses({&TqvxCheckBoxView::StaticClassInfo()});
    ObjectRegistry().RegisterObject1(&TqvxCheckBoxView::StaticClassInfo(), QImage(), QString(), QString(), 0, 24);
}

void UnRegisterCheckBoxClasses()
{
    // Undone in reverse order, so the object entry goes before the class it refers to.
    ObjectRegistry().Unregister(&TqvxCheckBoxView::StaticClassInfo());
    UnRegisterClasses({&TqvxCheckBoxView::StaticClassInfo()});
}
