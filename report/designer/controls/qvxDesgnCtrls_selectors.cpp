/*
 * Lets the user pick a colour or a line style with one press and release on a small pop-up. The
 * base constructor builds the pop-up, becomes its child and shows it; from then on press, move and
 * leave only record FHot and FPressed and ask for a repaint. Painting and release share one hit
 * test, CellAt or RowAt, so the outlined cell is the one that is picked. The release handler
 * stores the value, calls the callback and then hides the pop-up. The colour table is shared by
 * all colour selectors of the process.
 */
#include "controls/qvxDesgnCtrls_selectors.h"

#include "ColorIdents.h"
#include "ControlTables.h"
#include "Dialogs.h"
#include "QtGuard.h"
#include "controls/qvxPopupForm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace {

// Eight entries make one row of the grid. clBtnFace marks a free place only from FirstCustom on;
// the one at index 32 lies before it and is not handed out.
constexpr std::array<TColor, 48> InitialColors = {
    clNone,   0xFFFFFF, 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
    0x808080, 0xC0C0C0, 0x808000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
    0xCCCCCC, 0xE4E4E4, 0xFFFF00, 0x00CCFF, 0x00CC98, 0x98FFFF, 0xFFCC00, 0xFF98CC,
    0xD8D8D8, 0xF0F0F0, 0xFFFFDC, 0xCAE4FF, 0xCCFFCC, 0xCCFFFF, 0xFFF4CC, 0xCC98FF,
    clBtnFace, 0x46DAFF, 0x9BEBFF, 0x00A47B, 0xFDBD97, 0xFED3BA, 0x6ACFFF, 0xFFF4CC,
    clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace};

// One past the last table index, so it must be sorted out before a cell is used to index Colors().
constexpr int ButtonCell = 48;
constexpr int FirstCustom = 38;

QColor Qc(TColor C, const QPalette &P) { return ColorToQColor(C, P); }

} // namespace

// ---- the base ----

TqvxCustomSelector::TqvxCustomSelector(QWidget *AOwner, int AWidth, int AHeight)
    : FclWidth(AWidth), FclHeight(AHeight)
{
    // The form is made without a parent and the selector becomes its child, so the form's lifetime
    // decides the selector's.
    FPopupForm = new TqvxPopupForm(nullptr);
    setParent(FPopupForm);
    setFixedSize(FclWidth, FclHeight);
    // Without tracking, moves arrive only while a button is held and the highlight would not
    // follow a hovering mouse.
    setMouseTracking(true);
    // Without an owner the tag stays 0, the font stays the default and the pop-up opens at the
    // screen's origin.
    if (AOwner) {
        Tag = AOwner->property("qvxTag").toInt();
        setFont(AOwner->font());
    }
    FPopupForm->resize(FclWidth, FclHeight);
    const QPoint corner = AOwner ? AOwner->mapToGlobal(QPoint(0, AOwner->height() + 2)) : QPoint(0, 0);
    FPopupForm->move(corner);
    FPopupForm->show();
}

void TqvxCustomSelector::HidePopup()
{
    if (FPopupForm)
        FPopupForm->hide();
}

void TqvxCustomSelector::paintEvent(QPaintEvent *)
{
    // The highlight is painted last, over the cells. A negative x in FHot means that the mouse is
    // not over the selector.
    QPainter canvas(this);
    canvas.fillRect(rect(), Qc(clWindow, palette()));
    canvas.setPen(Qc(clBtnShadow, palette()));
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    PaintCells(canvas);
    if (FHot.x() >= 0)
        DrawHighlight(canvas, FHot.x(), FHot.y(), FPressed);
}

void TqvxCustomSelector::mousePressEvent(QMouseEvent *Event)
{
    FHot = Event->position().toPoint();
    FPressed = true;
    update();
}

void TqvxCustomSelector::mouseMoveEvent(QMouseEvent *Event)
{
    FHot = Event->position().toPoint();
    // Read from the held buttons at each move: the release handlers leave FPressed alone, so the
    // next move clears it.
    FPressed = Event->buttons() & Qt::LeftButton;
    update();
}

void TqvxCustomSelector::leaveEvent(QEvent *)
{
    FHot = QPoint(-1, -1);
    update();
}

// ---- colours ----

std::array<TColor, 48> &TqvxColorSelector::Colors()
{
    // Filled from InitialColors at the first call. The reference gives callers the table itself,
    // so a change shows in every selector at its next paint.
    static std::array<TColor, 48> table = InitialColors;
    return table;
}

void TqvxColorSelector::ResetColors() { Colors() = InitialColors; }

void TqvxColorSelector::AddCustomColor(TColor AColor)
{
    std::array<TColor, 48> &table = Colors();
    // A colour already in the table, in whichever row, changes nothing.
    if (std::find(table.begin(), table.end(), AColor) != table.end())
        return;
    // In the initial table the first free place found from here is 40.
    for (int i = FirstCustom; i < 48; ++i)
        if (table[size_t(i)] == clBtnFace) {
            table[size_t(i)] = AColor;
            return;
        }
    // Entries 41 to 47 move to 40 to 46, in rising order so that none is overwritten before it is
    // copied. The colour at 40 drops out; 38 and 39 stay.
    for (int i = 41; i < 48; ++i)
        table[size_t(i - 1)] = table[size_t(i)];
    table[47] = AColor;
}

int TqvxColorSelector::CellAt(int X, int Y)
{
    // Cells are 18 pixels wide and high and start at 5. The point (30, 50) gives column 25 / 18 =
    // 1 and row 45 / 18 = 2, hence cell 17. The strip right of the last column counts as column 7,
    // and from Y = 113 on (row 6) the full width belongs to the button.
    if (X < 5 || Y < 5)
        return -1;
    const int row = (Y - 5) / 18;
    const int column = std::min((X - 5) / 18, 7);
    if (row >= 6)
        return ButtonCell;
    return row * 8 + column;
}

TqvxColorSelector::TqvxColorSelector(QWidget *AOwner) : TqvxCustomSelector(AOwner, 155, 143)
{
    setObjectName(QStringLiteral("qvxColorSelector"));
}

void TqvxColorSelector::PaintCells(QPainter &Canvas)
{
    const std::array<TColor, 48> &table = Colors();
    for (int i = 0; i < 48; ++i) {
        // The 12-pixel swatch sits 3 pixels inside its 18-pixel cell, which leaves room for the
        // three outlines of DrawHighlight.
        const QRect cell((i % 8) * 18 + 8, (i / 8) * 18 + 8, 12, 12);
        Canvas.setPen(QColor(0x80, 0x80, 0x80));
        if (table[size_t(i)] == clNone) {
            Canvas.setBrush(Qt::white);
            Canvas.drawRect(cell.adjusted(0, 0, -1, -1));
            Canvas.drawLine(cell.topLeft(), cell.bottomRight());
            Canvas.drawLine(cell.topRight(), cell.bottomLeft());
        } else {
            Canvas.setBrush(Qc(table[size_t(i)], palette()));
            Canvas.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    const QRect button(QPoint(8, 116), QPoint(width() - 10, height() - 10));
    Canvas.fillRect(button, Qc(clBtnFace, palette()));
    Canvas.setPen(Qt::black);
    Canvas.drawText(QRect(button.left(), 118, button.width(), height() - 118), Qt::AlignHCenter | Qt::AlignTop, BtnCaption);
}

void TqvxColorSelector::DrawHighlight(QPainter &Canvas, int X, int Y, bool Pressed)
{
    Q_UNUSED(Pressed);
    const int cell = CellAt(X, Y);
    if (cell < 0)
        return;
    // Both shapes reach 3 pixels beyond what PaintCells draws, so the outlines surround a swatch
    // or the button without covering it.
    QRect r = cell == ButtonCell ? QRect(QPoint(5, 113), QPoint(width() - 7, height() - 7))
                                 : QRect((cell % 8) * 18 + 5, (cell / 8) * 18 + 5, 18, 18);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QColor(0x31, 0x6A, 0xC5));
    Canvas.drawRect(r.adjusted(0, 0, -1, -1));
    Canvas.setPen(QColor(0xE2, 0xE6, 0xE8));
    Canvas.drawRect(r.adjusted(1, 1, -2, -2));
    Canvas.drawRect(r.adjusted(2, 2, -3, -3));
}

void TqvxColorSelector::mouseReleaseEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxColorSelector", [&] {
        const QPoint p = Event->position().toPoint();
        const int cell = CellAt(p.x(), p.y());
        if (cell < 0)
            return;
        if (cell == ButtonCell) {
            // The pop-up goes first: the dialog must not open under a window that closes as
            // soon as the dialog takes the activation.
            QPointer<TqvxColorSelector> self(this);
            if (PopupForm())
                PopupForm()->hide();
            TColorDialog dialog(nullptr);
            dialog.SetOptions(TColorDialogOptions{cdFullOpen});
            // The dialog starts from the current colour. Cancelling it changes nothing and calls
            // no callback, but the pop-up stays hidden.
            dialog.SetColor(Color);
            if (!dialog.Execute())
                return;
            const TColor chosen = dialog.Color();
            // The table is static, so the mixed colour is kept even if the selector was destroyed
            // while the dialog was open; members may be touched only after the check of self.
            AddCustomColor(chosen);
            if (!self)
                return;
            Color = chosen;
        } else {
            Color = Colors()[size_t(cell)];
        }
        // Color is set before the callback, which reads it from the selector. HidePopup still uses
        // this object afterwards, so the callback must not delete the selector directly.
        update();
        if (OnColorChanged)
            OnColorChanged(this);
        HidePopup();
    });
}

// ---- line styles ----

void DrawLineStyleRow(QPainter &Canvas, int Style, int X1, int X2, int Y, int Thickness, int Gap)
{
    static const Qt::PenStyle pens[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    // Style 5 is drawn as two bands that grow away from each other. With Y 12, Gap 4 and Thickness
    // 2 the lines lie at 10 and 9 above, 14 and 15 below. An odd Gap puts its extra pixel below.
    if (Style == 5) {
        Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        for (int k = 0; k < Thickness; ++k) {
            Canvas.drawLine(X1, Y - Gap / 2 - k, X2, Y - Gap / 2 - k);
            Canvas.drawLine(X1, Y + (Gap + 1) / 2 + k, X2, Y + (Gap + 1) / 2 + k);
        }
        return;
    }
    // Flat caps end the line at X1 and X2 whatever its thickness.
    Canvas.setPen(QPen(Qt::black, Thickness, pens[std::clamp(Style, 0, 4)], Qt::FlatCap));
    Canvas.drawLine(X1, Y, X2, Y);
}

int TqvxLineSelector::RowAt(int Y)
{
    // Rows are 16 pixels high from 5 on. Y = 40 gives 35 / 16 = 2; Y = 4 in the top border gives
    // 14 / 16 = 0; Y = 103 gives 6, cut to the last row, 5.
    const int row = Y - 5 < 0 ? (Y + 10) / 16 : (Y - 5) / 16;
    return std::min(row, 5);
}

TqvxLineSelector::TqvxLineSelector(QWidget *AOwner) : TqvxCustomSelector(AOwner, 98, 106)
{
    setObjectName(QStringLiteral("qvxLineSelector"));
}

void TqvxLineSelector::PaintCells(QPainter &Canvas)
{
    // The line runs 7 pixels below the top of its row, and the row number is the style number that
    // a release stores.
    for (int i = 0; i < 6; ++i)
        DrawLineStyleRow(Canvas, i, 7, width() - 8, i * 16 + 12, 2, 4);
}

void TqvxLineSelector::DrawHighlight(QPainter &Canvas, int X, int Y, bool Pressed)
{
    Q_UNUSED(X);
    const int row = RowAt(Y);
    const QRect r(QPoint(5, row * 16 + 5), QPoint(width() - 6, row * 16 + 20));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(Qc(clBtnShadow, palette()));
    Canvas.drawRect(r);
    // A held button adds a second outline inside the first.
    if (Pressed)
        Canvas.drawRect(r.adjusted(1, 1, -1, -1));
}

void TqvxLineSelector::mouseReleaseEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxLineSelector", [&] {
        // There is no counterpart to the colour grid's -1 here, so a release picks a row even on
        // the border.
        Style = quint8(RowAt(int(Event->position().y())));
        update();
        if (OnStyleChanged)
            OnStyleChanged(this);
        HidePopup();
    });
}
