#pragma once
// The pop-up selectors of the designer's toolbar: a grid of 48 colours (none, the basic and
// pastel colours, and eight places for colours the author mixes) with a button for the colour
// dialog, and the six frame line styles. Each sits on its own TqvxPopupForm below the control
// that opened it, takes the opener's tag, and hides the pop-up once a choice is made; the
// pop-up frees the selector with itself.
#include "PlatformTypes.h"
#include "controls/qvxPopupForm.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class TqvxCustomSelector : public QWidget
{
    Q_OBJECT

public:
    // Opens at once below AOwner (its bottom-left corner, 2 pixels down) on a new pop-up.
    TqvxCustomSelector(QWidget *AOwner, int AWidth, int AHeight);
    TqvxPopupForm *PopupForm() const { return FPopupForm; }
    // The opener's tag: tells the receiver of the choice which control opened the selector.
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    // Highlights the cell under (X, Y); nothing when none is there.
    virtual void DrawHighlight(QPainter &Canvas, int X, int Y, bool Pressed) = 0;
    virtual void PaintCells(QPainter &Canvas) = 0;
    void HidePopup();

    int FclWidth;
    int FclHeight;
    QPoint FHot{-1, -1};
    bool FPressed = false;

private:
    QPointer<TqvxPopupForm> FPopupForm;
};

class TqvxColorSelector : public TqvxCustomSelector
{
    Q_OBJECT

public:
    explicit TqvxColorSelector(QWidget *AOwner);
    TColor Color = 0;
    std::function<void(TqvxColorSelector *)> OnColorChanged;
    QString BtnCaption = QStringLiteral("Other...");

    // The process-wide table: row 0 starts with none, row 5 holds the colours mixed so far
    // (button face where none is yet).
    static std::array<TColor, 48> &Colors();
    // Test hook: the table as the program starts.
    static void ResetColors();
    // Where a colour from the dialog goes: the first free custom place from index 38 on, or,
    // with none free, the last place after the others moved down one.
    static void AddCustomColor(TColor AColor);
    // Cell index of a point (0..47), 48 for the dialog button, -1 outside.
    static int CellAt(int X, int Y);

protected:
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void DrawHighlight(QPainter &Canvas, int X, int Y, bool Pressed) override;
    void PaintCells(QPainter &Canvas) override;
};

class TqvxLineSelector : public TqvxCustomSelector
{
    Q_OBJECT

public:
    explicit TqvxLineSelector(QWidget *AOwner);
    quint8 Style = 0;
    std::function<void(TqvxLineSelector *)> OnStyleChanged;
    // The row of a point, 0..5.
    static int RowAt(int Y);

protected:
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void DrawHighlight(QPainter &Canvas, int X, int Y, bool Pressed) override;
    void PaintCells(QPainter &Canvas) override;
};

// One frame line style drawn across a row (the selectors and the frame editor share it):
// solid, dash, dot, dash-dot, dash-dot-dot, double; Gap is the distance of the double strokes.
void DrawLineStyleRow(QPainter &Canvas, int Style, int X1, int X2, int Y, int Thickness, int Gap);
