#pragma once
// The rulers beside the design surface: ticks and numbers in the designer's unit from the
// page's edge on, a marker at the mouse or selection position, and the source of page guides:
// a press on a ruler starts a drag that the ruler follows by itself (the platform's implicit
// mouse grab, not a drag-and-drop session), asking its target at every move whether the point
// accepts a guide and handing it the drop.
#include "PlatformTypes.h"

#include <QWidget>

#include <functional>

enum TqvxRulerUnits { ruCM, ruInches, ruPixels, ruChars };

class TqvxRuler : public QWidget
{
    Q_OBJECT

public:
    // A vertical ruler stands along the left of the surface, a horizontal one along its top.
    explicit TqvxRuler(bool AVertical, QWidget *AParent = nullptr);

    bool Vertical() const { return FVertical; }
    // Pixel of the control where the page starts.
    int Offset() const { return FOffset; }
    void SetOffset(int Value);
    Extended Scale() const { return FScale; }
    void SetScale(Extended Value);
    // The page's pixel at Offset (the page is scrolled by that much).
    int Start() const { return FStart; }
    void SetStart(int Value);
    TqvxRulerUnits Units() const { return FUnits; }
    void SetUnits(TqvxRulerUnits Value);
    // The marker, in the ruler's units (centimetres, inches, pixels, characters).
    Extended Position() const { return FPosition; }
    void SetPosition(Extended Value);
    // Length of the page in pixels; 0: the whole control.
    int Size() const { return FSize; }
    void SetSize(int Value);

    // The drag of a guide: asked at every move with the mouse's global position whether a
    // drop there is accepted; given the drop; told when the drag ends either way.
    std::function<bool(TqvxRuler *, const QPoint &Global)> OnDragOver;
    std::function<void(TqvxRuler *, const QPoint &Global)> OnDragDrop;
    std::function<void(TqvxRuler *)> OnEndDrag;
    bool Dragging() const { return FDragging; }

    // Pixels between two ticks, and the ticks of a major and of a half group.
    Extended TickStep() const;
    int MajorTicks() const { return FUnits == ruPixels ? 100 : 10; }
    int HalfTicks() const { return FUnits == ruPixels ? 50 : 5; }
    // The pixel of the page's origin along the ruler.
    int Origin() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void EndDrag();

    bool FVertical;
    int FOffset = 0;
    Extended FScale = 1;
    int FStart = 0;
    TqvxRulerUnits FUnits = ruPixels;
    Extended FPosition = 0;
    int FSize = 0;
    bool FDragging = false;
    bool FAccepted = false;
};
