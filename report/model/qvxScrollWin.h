#pragma once
// A control with scroll ranges of its own: it does not scroll child widgets, it only keeps a
// horizontal and a vertical position within a range and a page, shows them on its scroll bars
// and tells a descendant when a position changed. The preview's page workspace is built on it.
#include "PlatformTypes.h"

#include <QAbstractScrollArea>

class QScrollBar;

class TqvxScrollWin : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TqvxScrollWin(QWidget *AOwner = nullptr);

    // Clamped to at most range minus page, then to at least 0; an unchanged position does
    // nothing, any other moves the thumb and runs OnHScrollChange / OnVScrollChange.
    int HorzPosition() const { return FHorz.Position; }
    void SetHorzPosition(int Value) { SetPosition(Qt::Horizontal, Value); }
    int VertPosition() const { return FVert.Position; }
    void SetVertPosition(int Value) { SetPosition(Qt::Vertical, Value); }
    // Stored and shown; the position is not clamped to a smaller range.
    int HorzRange() const { return FHorz.Range; }
    void SetHorzRange(int Value) { SetRange(Qt::Horizontal, Value); }
    int VertRange() const { return FVert.Range; }
    void SetVertRange(int Value) { SetRange(Qt::Vertical, Value); }
    // Stored, then the range is applied again.
    int HorzPage() const { return FHorz.Page; }
    void SetHorzPage(int Value) { SetPage(Qt::Horizontal, Value); }
    int VertPage() const { return FVert.Page; }
    void SetVertPage(int Value) { SetPage(Qt::Vertical, Value); }

    int SmallChange = 1;
    int LargeChange = 10;
    // Fills the client area.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

protected:
    virtual void OnHScrollChange() {}
    virtual void OnVScrollChange() {}

    void paintEvent(QPaintEvent *Event) override;
    void scrollContentsBy(int, int) override {}
    // Tab reaches the control as a key like any other.
    bool focusNextPrevChild(bool) override { return false; }

private:
    struct Axis
    {
        int Position = 0;
        int Range = 0;
        int Page = 0;
    };
    Axis &AxisOf(Qt::Orientation Orientation) { return Orientation == Qt::Horizontal ? FHorz : FVert; }
    QScrollBar *BarOf(Qt::Orientation Orientation) const;
    void SetPosition(Qt::Orientation Orientation, int Value);
    void SetRange(Qt::Orientation Orientation, int Value);
    void SetPage(Qt::Orientation Orientation, int Value);
    void ScrollAction(Qt::Orientation Orientation, int Action);
    void UpdateBar(Qt::Orientation Orientation);

    Axis FHorz;
    Axis FVert;
    TColor FColor;
    bool FUpdatingBars = false;
};
