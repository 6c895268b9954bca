#pragma once
// TqvxCustomComboBox, published as TqvxComboBox: a combo box painted flat, with a one-pixel
// frame, a narrow button with a drawn arrow, and a "hot" look while the mouse is over it, its
// edit has the focus or its list is open. It serves the designer's font size, style, frame
// width, scale and script-language boxes and the preview window's zoom box; the preview never
// links designer code, so the box lives here, below both (as TqvxScrollWin does).
#include "PlatformTypes.h"

#include <QComboBox>
#include <QPalette>

class QPainter;

// Mixes two colours: A percent of C1 (A below 100), else A per mille; system colours are
// resolved through Palette first. Each channel is rounded: (c1 * A + c2 * (b - A) + b / 2) div b.
TColor Blend(TColor C1, TColor C2, int A, const QPalette &Palette);

class TqvxCustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TqvxCustomComboBox(QWidget *AOwner = nullptr);

    // Width of the drop-down list; 0: the control's width.
    int ListWidth = 0;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int Value) { setMaxVisibleItems(Value); }
    // Height of one list row: the font's text height.
    virtual int ItemHeight() const;
    // Whether the open list would not fit below the control and opens above it.
    bool UpDropdown() const { return FUpDropdown; }
    bool DroppedDown() const { return FDroppedDown; }
    // Whether the control is drawn in its hot look.
    bool IsHot() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    // Draws the current item in the glyph area left of the edit (nothing here).
    virtual void DrawImage(QPainter &Painter, const QRect &Rect);
    // The edit's place: right of the glyph area, clear of the button. Qt puts the edit back
    // where its own style wants it whenever the current item, the font or the style changes;
    // every such move is undone, so the glyph area stays clear.
    void PlaceEdit();
    QRect EditRect() const;

    int FButtonWidth = 11;
    int FEditOffset = 0;

private:
    void DrawButtonGlyph(QPainter &Painter, const QColor &Color) const;

    bool FReadOnly = false;
    bool FUpDropdown = false;
    bool FDroppedDown = false;
    bool FMouseInControl = false;
};

class TqvxComboBox : public TqvxCustomComboBox
{
    Q_OBJECT

public:
    using TqvxCustomComboBox::TqvxCustomComboBox;
};
