/*
 * Paints a horizontal or vertical ruler with ticks, labels and a position marker, and acts as the
 * source of a drag that starts on it. The setters store a value and ask for a repaint when it
 * differs; paintEvent then derives the layout from TickStep, the distance between ticks, and
 * Origin, the pixel of tick 0. The drag is followed by plain mouse events: a press starts it,
 * moves ask OnDragOver, and the release may call OnDragDrop before EndDrag resets the state.
 */
#include "controls/qvxDesgnCtrls_ruler.h"

#include "ColorIdents.h"
#include "QtGuard.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr Extended CharWidth = 9.6L;
constexpr Extended CharHeight = 17;
constexpr Extended MmPixels = 3.77953L;
constexpr int Thickness = 21;

// Far beyond any ruler, well inside an int: a position from a length no page has (typed into
// the inspector) is drawn off the ruler instead of overflowing.
int Nearest(Extended V) { return int(std::clamp<Extended>(std::nearbyint(V), -1e8L, 1e8L)); }

} // namespace

TqvxRuler::TqvxRuler(bool AVertical, QWidget *AParent) : QWidget(AParent), FVertical(AVertical)
{
    setObjectName(AVertical ? QStringLiteral("LeftRuler") : QStringLiteral("TopRuler"));
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // update area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(7);
    setFont(f);
    if (FVertical)
        setFixedWidth(Thickness);
    else
        setFixedHeight(Thickness);
}

QSize TqvxRuler::sizeHint() const { return FVertical ? QSize(Thickness, 100) : QSize(100, Thickness); }

void TqvxRuler::SetOffset(int Value)
{
    if (FOffset != Value) {
        FOffset = Value;
        update();
    }
}

void TqvxRuler::SetScale(Extended Value)
{
    if (FScale != Value) {
        FScale = Value;
        update();
    }
}

void TqvxRuler::SetStart(int Value)
{
    if (FStart != Value) {
        FStart = Value;
        update();
    }
}

void TqvxRuler::SetUnits(TqvxRulerUnits Value)
{
    if (FUnits != Value) {
        FUnits = Value;
        update();
    }
}

void TqvxRuler::SetPosition(Extended Value)
{
    if (FPosition != Value) {
        FPosition = Value;
        update();
    }
}

void TqvxRuler::SetSize(int Value)
{
    if (FSize != Value) {
        FSize = Value;
        update();
    }
}

Extended TqvxRuler::TickStep() const
{
    // Except for pixels, a tick is a tenth of the labelled unit. At scale 1 centimetres give 3.78
    // pixels a tick, inches 9.6 and characters on the horizontal ruler 0.96.
    switch (FUnits) {
    case ruCM: return MmPixels * FScale;
    case ruInches: return 9.6L * FScale;
    case ruChars: return (FVertical ? CharHeight : CharWidth) * FScale / 10;
    case ruPixels: break;
    }
    return FScale;
}

int TqvxRuler::Origin() const
{
    // An offset of 30 and a start of 10 put tick 0 at pixel 20. A horizontal character ruler at
    // scale 1 adds half of 9.6, rounded to 5.
    int d = FOffset - FStart;
    // Character rulers number the middles of the cells.
    if (FUnits == ruChars)
        d += Nearest((FVertical ? CharHeight : CharWidth) / 2 * FScale);
    return d;
}

void TqvxRuler::paintEvent(QPaintEvent *Event)
{
    QPainter canvas(this);
    const QPalette &pal = palette();
    canvas.fillRect(Event->rect(), ColorToQColor(clBtnFace, pal));
    const int along = FVertical ? height() : width();
    // A size of 0 means that no page end is known, and the strip runs to the end of the control.
    const int pageEnd = FSize != 0 ? FOffset + FSize : along;
    const QColor window = ColorToQColor(clWindow, pal);
    if (FVertical)
        canvas.fillRect(QRect(QPoint(3, FOffset), QPoint(width() - 6, pageEnd - 1)), window);
    else
        canvas.fillRect(QRect(QPoint(FOffset, 3), QPoint(pageEnd - 1, height() - 6)), window);

    const Extended step = TickStep();
    // Later steps divide by the step, so a zero or negative scale leaves the bare strip; written
    // this way the test also catches NaN.
    if (!(step > 0))
        return;
    const int major = MajorTicks();
    const int half = HalfTicks();
    const bool pixels = FUnits == ruPixels;
    const Extended length = FSize != 0 ? Extended(FSize) : Extended(along + FStart);
    const QFontMetrics metrics(font());
    const long long widest = std::llround(length / step + FStart);
    const int labelWidth = metrics.horizontalAdvance(QString::number(pixels ? widest : widest / 10));
    const Extended group = step * major;
    // Labels are thinned by how wide the longest one is against the distance between major ticks.
    // For a distance of 40 pixels, a label wider than 28 leaves every second one and a label wider
    // than 60 every fourth.
    int labelEvery = major;
    if (labelWidth > 1.5L * group)
        labelEvery = 4 * major;
    else if (labelWidth > 0.7L * group)
        labelEvery = 2 * major;
    const bool minorTicks = !pixels && group >= 41;
    const bool halfTicks = group >= 21;
    const int d = Origin();
    const int textHeight = metrics.height();

    canvas.setPen(Qt::black);
    // Only the ticks that fall inside the control and after the page's start cost anything:
    // at a high zoom the page is many times longer than the ruler.
    const Extended first = std::max<Extended>(0, std::floor((std::max(FOffset, 0) - d) / step) - 1);
    // The tick range reaches one tick beyond the visible part on both sides, so rounding cannot
    // lose one at the edge; the tests in the loop drop what is too far out.
    const Extended last = std::min<Extended>(length / step, std::ceil((along - d) / step) + 1);
    const QRect clip = Event->rect();
    for (long long i = (long long)first; i <= (long long)last && Extended(i) * step < length; ++i) {
        const int p = d + Nearest(Extended(i) * step);
        if (p < FOffset)
            continue;
        // The 40 pixels of slack keep labels whose centre is outside the update area but whose
        // digits may reach into it.
        if (FVertical ? (p < clip.top() - 40 || p > clip.bottom() + 40) : (p < clip.left() - 40 || p > clip.right() + 40))
            continue;
        int tick = 2;
        if (i == 0)
            tick = 0;
        else if (i % major == 0)
            tick = 6;
        else if (i % half == 0)
            tick = 4;
        else if (pixels)
            tick = 0;
        // A label takes the place of its tick line. Major ticks skipped by the thinning go on and
        // get a line of length 6.
        if (i % major == 0 && i % labelEvery == 0) {
            const QString label = QString::number(pixels ? i : i / 10);
            const int w = metrics.horizontalAdvance(label);
            if (FVertical) {
                canvas.save();
                // After the turn by -90 degrees the text runs upwards, so starting half its width
                // below p centres it on the tick.
                canvas.translate(width() - textHeight - 6, p + w / 2);
                canvas.rotate(-90);
                canvas.drawText(0, metrics.ascent(), label);
                canvas.restore();
            } else {
                canvas.drawText(p - w / 2, 4 + metrics.ascent(), label);
            }
            continue;
        }
        if (tick == 0 || (tick == 2 && !minorTicks) || (tick == 4 && !halfTicks))
            continue;
        // Centres the tick in the 13-pixel strip that starts at 3: length 6 covers pixels 6 to 11,
        // length 4 covers 7 to 10 and length 2 covers 8 and 9.
        const int from = (13 - tick) / 2 + 3;
        if (FVertical)
            canvas.drawLine(from, p, from + tick - 1, p);
        else
            canvas.drawLine(p, from, p, from + tick - 1);
    }

    // The position is in labelled units, which are ten ticks long except for pixels. With
    // centimetres at scale 1 and d at 20, position 3 is marked at pixel 133. A marker before the
    // page's start is not drawn.
    const int marker = d + Nearest(FPosition * (pixels ? step : step * 10));
    if (marker >= FOffset) {
        if (FVertical)
            canvas.drawLine(3, marker, 3 + 12, marker);
        else
            canvas.drawLine(marker, 3, marker, 3 + 12);
    }
}

void TqvxRuler::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FDragging = true;
    FAccepted = false;
}

void TqvxRuler::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FDragging)
        return;
    GuardedCall("TqvxRuler", [&] {
        // Without an OnDragOver handler the result is False, so the drag is shown as refused. The
        // point is global because the target is outside this widget's coordinates.
        FAccepted = OnDragOver && OnDragOver(this, Event->globalPosition().toPoint());
        setCursor(FAccepted ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    });
}

void TqvxRuler::mouseReleaseEvent(QMouseEvent *Event)
{
    if (!FDragging || Event->button() != Qt::LeftButton)
        return;
    GuardedCall("TqvxRuler", [&] {
        const QPoint global = Event->globalPosition().toPoint();
        // The last move decided; a release without a move in between asks once more.
        if (OnDragOver)
            FAccepted = OnDragOver(this, global);
        if (FAccepted && OnDragDrop)
            OnDragDrop(this, global);
    });
    EndDrag();
}

void TqvxRuler::EndDrag()
{
    // The state and the cursor are reset before OnEndDrag, so its handler finds the ruler at rest.
    // It follows a refused drop and a plain click as well as an accepted drop.
    FDragging = false;
    FAccepted = false;
    unsetCursor();
    GuardedCall("TqvxRuler", [&] {
        if (OnEndDrag)
            OnEndDrag(this);
    });
}
