/*
 * Paints an editable Qt combo box flat and keeps its edit and drop-down list where that painting
 * expects them. Mouse, focus, popup and enabled changes set flags or ask for a repaint; paintEvent
 * then reads the state through IsHot and FDroppedDown and picks the colours, mixing some with
 * Blend. EditRect, paintEvent and DrawButtonGlyph each compute their own offsets from
 * FButtonWidth, so a change to one has to be carried into the others.
 */
#include "qvxComboBox.h"

#include "ColorIdents.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

// A = 100 already counts per mille, so it means a tenth of C1, and pure C1 needs 1000. Outside 0
// to 1000 a channel can leave its eight bits. With A = 30, channels 0 and 255 give (0 * 30 + 255 *
// 70 + 50) / 100 = 179.
TColor Blend(TColor C1, TColor C2, int A, const QPalette &Palette)
{
    const std::uint32_t c1 = std::uint32_t(ColorToRGB(C1, Palette));
    const std::uint32_t c2 = std::uint32_t(ColorToRGB(C2, Palette));
    const int b = A < 100 ? 100 : 1000;
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const int x1 = int((c1 >> shift) & 0xFF);
        const int x2 = int((c2 >> shift) & 0xFF);
        result |= std::uint32_t((x1 * A + x2 * (b - A) + b / 2) / b) << shift;
    }
    return TColor(result);
}

namespace {

// Delphi's FrameRect: a one-pixel border inside the rectangle (left, top, right, bottom), the
// right and bottom edges exclusive.
void frameRect(QPainter &p, int l, int t, int r, int b, const QColor &c)
{
    // Without this test a rectangle of width 0 would still get its one-pixel side strips.
    if (r <= l || b <= t)
        return;
    p.fillRect(l, t, r - l, 1, c);
    p.fillRect(l, b - 1, r - l, 1, c);
    p.fillRect(l, t, 1, b - t, c);
    p.fillRect(r - 1, t, 1, b - t, c);
}

QColor qcolor(TColor c, const QPalette &palette)
{
    return ColorToQColor(c, palette);
}

} // namespace

TqvxCustomComboBox::TqvxCustomComboBox(QWidget *AOwner) : QComboBox(AOwner)
{
    // The edit exists only once the box is editable, so this comes before the lineEdit() calls
    // below.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    resize(100, height());
    setAttribute(Qt::WA_Hover);
    lineEdit()->installEventFilter(this);
    lineEdit()->setFrame(false);
}

void TqvxCustomComboBox::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (lineEdit())
        lineEdit()->setReadOnly(Value);
}

int TqvxCustomComboBox::ItemHeight() const
{
    return fontMetrics().height();
}

bool TqvxCustomComboBox::IsHot() const
{
    return FDroppedDown || FMouseInControl || (lineEdit() && lineEdit()->hasFocus());
}

void TqvxCustomComboBox::showPopup()
{
    // Qt places the list first; the geometry set below then replaces Qt's.
    QComboBox::showPopup();
    FDroppedDown = true;
    QWidget *popup = view()->window();
    const int rows = std::min(maxVisibleItems(), count());
    // An empty list keeps the height of one row. Eight rows of 16 pixels need 16 * 8 + 2 = 130.
    const int height = rows > 0 ? ItemHeight() * rows + 2 : ItemHeight() + 2;
    const int width = ListWidth > 0 ? ListWidth : this->width();
    const QPoint bottomLeft = mapToGlobal(QPoint(0, this->height()));
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // bottom() is the last row inside the screen, so + 1 gives the exclusive edge. On a screen
    // 1080 pixels high, a control ending at y = 940 with a 130-pixel list and a 16-pixel font
    // gives 940 + 16 + 130 + 6 = 1092 > 1080, and the list opens above.
    FUpDropdown = bottomLeft.y() + fontMetrics().height() + height + 6 > screen.bottom() + 1;
    const int top = FUpDropdown ? mapToGlobal(QPoint(0, 0)).y() - height : bottomLeft.y();
    popup->setGeometry(bottomLeft.x(), top, width, height);
    update();
}

void TqvxCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    FDroppedDown = false;
    update();
}

QRect TqvxCustomComboBox::EditRect() const
{
    // At width 100 with the default fields the edit is 100 - 11 - 0 - 8 = 81 pixels wide, columns
    // 3 to 83. The max calls keep a tiny control from giving a negative size.
    return QRect(FEditOffset + 3, 3, std::max(0, width() - FButtonWidth - FEditOffset - 8), std::max(0, height() - 6));
}

void TqvxCustomComboBox::PlaceEdit()
{
    // The comparison ends the recursion: setGeometry raises Move and Resize events, which
    // eventFilter answers by calling this method again.
    if (lineEdit() && lineEdit()->geometry() != EditRect())
        lineEdit()->setGeometry(EditRect());
}

void TqvxCustomComboBox::resizeEvent(QResizeEvent *Event)
{
    QComboBox::resizeEvent(Event);
    PlaceEdit();
}

void TqvxCustomComboBox::enterEvent(QEnterEvent *Event)
{
    QComboBox::enterEvent(Event);
    FMouseInControl = true;
    update();
}

void TqvxCustomComboBox::leaveEvent(QEvent *Event)
{
    QComboBox::leaveEvent(Event);
    FMouseInControl = false;
    update();
}

void TqvxCustomComboBox::changeEvent(QEvent *Event)
{
    QComboBox::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        update();
}

bool TqvxCustomComboBox::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == lineEdit()) {
        if (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)
            update();
        else if (Event->type() == QEvent::Move || Event->type() == QEvent::Resize)
            PlaceEdit();
    }
    return QComboBox::eventFilter(Watched, Event);
}

void TqvxCustomComboBox::DrawImage(QPainter &Painter, const QRect &Rect)
{
    Q_UNUSED(Painter);
    Q_UNUSED(Rect);
}

void TqvxCustomComboBox::DrawButtonGlyph(QPainter &Painter, const QColor &Color) const
{
    const int w = width();
    const int h = height();
    // At width 100 this gives 6 + 100 - 11 - 4 = 91, so the three rows cover columns 91 to 95, 92
    // to 94 and 93.
    const int x = int(Round(FButtonWidth / 2.0L)) + w - FButtonWidth - 4;
    const int y = int(Round((h - 4) / 2.0L)) + 1;
    // Three rows, each one pixel shorter at both ends: (x + i, y + i) to (x - i + 5, y + i), the
    // end excluded.
    for (int i = 0; i < 3; ++i)
        Painter.fillRect(x + i, y + i, 5 - 2 * i, 1, Color);
}

void TqvxCustomComboBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const int w = width();
    const int h = height();
    const QColor window = qcolor(clWindow, pal);
    const QColor btnFace = qcolor(clBtnFace, pal);
    const QColor highlight = qcolor(clHighlight, pal);
    if (!isEnabled()) {
        p.fillRect(rect(), btnFace);
        frameRect(p, 0, 0, w, h, qcolor(clBtnShadow, pal));
        DrawButtonGlyph(p, qcolor(clGrayText, pal));
        return;
    }
    p.fillRect(rect(), window);
    const bool hot = IsHot();
    frameRect(p, 0, 0, w, h, hot ? highlight : btnFace);
    frameRect(p, 1, 1, w - 1, h - 1, window);
    frameRect(p, 2, 2, w - 2 - (FButtonWidth + 2), h - 2, window);

    // At width 100 the inner frame above ends at column 84, the separator is column 85 and the
    // button fills 86 to 98, leaving 99 to the outer frame. The QRect built from two points
    // includes both corners, unlike frameRect.
    const int bl = w - FButtonWidth - 3;
    const int sep = w - FButtonWidth - 4;
    if (FDroppedDown) {
        p.fillRect(QRect(QPoint(bl, 1), QPoint(w - 2, h - 2)), qcolor(Blend(clHighlight, clWindow, 50, pal), pal));
        p.fillRect(sep, 1, 1, h - 2, highlight);
        DrawButtonGlyph(p, qcolor(clCaptionText, pal));
    } else if (hot) {
        p.fillRect(QRect(QPoint(bl, 1), QPoint(w - 2, h - 2)), qcolor(Blend(clHighlight, clWindow, 30, pal), pal));
        p.fillRect(sep, 1, 1, h - 2, highlight);
        DrawButtonGlyph(p, qcolor(clBtnText, pal));
    } else {
        p.fillRect(QRect(QPoint(bl, 1), QPoint(w - 2, h - 2)), btnFace);
        frameRect(p, bl, 1, w - 1, h - 1, window);
        p.fillRect(sep, 1, 1, h - 2, window);
        DrawButtonGlyph(p, qcolor(clBtnText, pal));
    }
    if (FEditOffset > 0) {
        // This area ends where EditRect starts, at FEditOffset + 3, so a descendant's image and
        // the edit do not overlap.
        const QRect glyphArea(3, 3, FEditOffset, std::max(0, h - 6));
        p.fillRect(glyphArea, window);
        DrawImage(p, glyphArea);
    }
}
