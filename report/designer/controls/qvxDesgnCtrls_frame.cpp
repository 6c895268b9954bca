/*
 * Draws a framed sample whose sides can be clicked, and a column of six line styles of which one
 * is highlighted. The sample never changes its frame: a press is turned into a side and a wanted
 * state, passed to OnFrameLineClicked, and the control then repaints to show what the handler did.
 * The style list stores its own choice first and reports it afterwards.
 */
#include "controls/qvxDesgnCtrls_frame.h"

#include "ColorIdents.h"
#include "QtGuard.h"
#include "controls/qvxDesgnCtrls_selectors.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TqvxFrameSampleControl::TqvxFrameSampleControl(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("qvxFrameSampleControl"));
}

bool TqvxFrameSampleControl::LineAt(int X, int Y, TqvxFrameType &Line) const
{
    const int w = width(), h = height();
    // Each side answers in a band 12 pixels deep around the drawn edge, which lies 10 pixels in.
    // The top takes Y from 6 to 17. Near a corner the bands overlap and the order of the tests
    // decides: in a large enough control (15, 15) fits both top and left and gives ftTop. Line is
    // left untouched when the result is False.
    if (12 < X && X < w - 12 && 5 < Y && Y < 18)
        Line = ftTop;
    else if (12 < X && X < w - 12 && h - 18 < Y && Y < h - 5)
        Line = ftBottom;
    else if (5 < X && X < 18 && 12 < Y && Y < h - 12)
        Line = ftLeft;
    else if (w - 18 < X && X < w - 5 && 12 < Y && Y < h - 12)
        Line = ftRight;
    else
        return false;
    return true;
}

void TqvxFrameSampleControl::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    const QPalette &pal = palette();
    canvas.fillRect(rect(), ColorToQColor(clWindow, pal));
    canvas.setPen(ColorToQColor(clBtnShadow, pal));
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    // The inner rectangle the frame is drawn on, with grey ticks beside its corners.
    const QRect inner = rect().adjusted(10, 10, -10, -10);
    canvas.setPen(QColor(0x80, 0x80, 0x80));
    const QPoint corners[] = {inner.topLeft(), inner.topRight() + QPoint(1, 0), inner.bottomLeft() + QPoint(0, 1),
                              inner.bottomRight() + QPoint(1, 1)};
    for (const QPoint &c : corners) {
        // The signs point away from the inner rectangle, so the ticks run outwards and leave the
        // corner itself free for the frame.
        const int dx = c.x() == inner.left() ? -1 : 1, dy = c.y() == inner.top() ? -1 : 1;
        canvas.drawLine(c + QPoint(dx, 0), c + QPoint(dx * 5, 0));
        canvas.drawLine(c + QPoint(0, dy), c + QPoint(0, dy * 5));
    }
    canvas.setPen(pal.windowText().color());
    canvas.drawText(rect(), Qt::AlignCenter, QStringLiteral("Sample"));
    if (Frame)
        Frame->Draw(&canvas, inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1, 1, 1);
}

void TqvxFrameSampleControl::mousePressEvent(QMouseEvent *Event)
{
    TqvxFrameType line = ftTop;
    const QPoint p = Event->position().toPoint();
    if (!Frame || !LineAt(p.x(), p.y(), line))
        return;
    GuardedCall("TqvxFrameSampleControl", [&] {
        // The state passed is the opposite of the present one: a side that is in Typ is asked to
        // go off, a missing one to come on.
        if (OnFrameLineClicked)
            OnFrameLineClicked(line, !Frame->Typ().Contains(line));
    });
    update();
}

TqvxLineStyleControl::TqvxLineStyleControl(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("qvxLineStyleControl"));
}

void TqvxLineStyleControl::SetStyle(TqvxFrameStyle Value)
{
    FStyle = Value;
    update();
}

void TqvxLineStyleControl::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    const QPalette &pal = palette();
    canvas.fillRect(rect(), ColorToQColor(clWindow, pal));
    for (int i = 0; i < 6; ++i) {
        if (i == int(FStyle)) {
            // Rows are 16 pixels apart. Row 2 is highlighted from y 37 to 52 and its line is
            // placed at 44.
            const QRect row(QPoint(5, i * 16 + 5), QPoint(width() - 6, i * 16 + 20));
            canvas.fillRect(row, pal.highlight());
            canvas.setPen(ColorToQColor(clBtnShadow, pal));
            canvas.drawRect(row);
        }
        DrawLineStyleRow(canvas, i, 7, width() - 8, i * 16 + 12, 1, 2);
    }
}

void TqvxLineStyleControl::mouseReleaseEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxLineStyleControl", [&] {
        // SetStyle does not call OnStyleChanged, so setting the style from code stays silent and a
        // mouse release reports even an unchanged style.
        SetStyle(TqvxFrameStyle(TqvxLineSelector::RowAt(int(Event->position().y()))));
        if (OnStyleChanged)
            OnStyleChanged(this);
    });
}
