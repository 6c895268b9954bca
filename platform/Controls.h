#pragma once
// The reflective control layer: TControl and TWinControl over one Qt widget each. A control
// keeps the platform's state (bounds, caption, colour, font, enabled, visible, hint, cursor)
// in published properties, mirrors it onto its widget, and fires the platform's events
// (ControlEvents.h) from the widget's Qt events. The widget keeps the component's name as its
// objectName.
//
// A control makes its widget when something first needs it (drawn, shown, asked for it), so a
// form of many thousands of controls that nobody looks at yet costs no Qt widgets: until then
// the control keeps every value in its own fields and hands them to the widget it makes. A form
// about to show makes the widgets of all its controls.
//
// Ownership: the component owner (or whoever made it without one) frees the control; a
// windowed control that goes lets its children go; a control frees its widget. A
// widget freed by Qt first (its Qt parent went away) leaves the control without one; the
// control then keeps its values, makes no other and draws nothing.
#include "Components.h"
#include "ControlEvents.h"
#include "Graphics.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QEvent;
class QPainter;
class TWinControl;
class TCustomForm;
class TControlEventFilter;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
QVX_ENUM_TYPE(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)

QVX_ENUM_TYPE(TMouseButton, mbLeft, mbRight, mbMiddle)
QVX_ENUM_TYPE(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch, ssPen, ssCommand,
              ssHorizontal)
QVX_SET_TYPE(TShiftState, TShiftStateFlag)

class TControl : public TComponent
{
public:
    // Takes the widget at once.
    TControl(TComponent *AOwner, QWidget *AWidget);
    // The widget is made by CreateWidget when first needed.
    explicit TControl(TComponent *AOwner);
    ~TControl() override;
    QVX_CLASS_INFO;

    // Makes the widget if the control has none yet; nil once Qt freed it.
    QWidget *Widget() const;
    // Whether the control has its widget now (made and not freed).
    bool HandleAllocated() const { return !FWidget.isNull(); }
    // The control of a widget (the widget itself or the nearest ancestor that carries one).
    static TControl *FromWidget(const QWidget *Widget);

    TWinControl *Parent() const { return FParent; }
    virtual void SetParent(TWinControl *AParent);
    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *Value) override;
    // The form the control sits on, or nil.
    TCustomForm *ParentForm() const;

    int Left() const;
    void SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
    int Top() const;
    void SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
    int Width() const;
    void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
    int Height() const;
    void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    virtual int ClientWidth() const;
    virtual void SetClientWidth(int Value);
    virtual int ClientHeight() const;
    virtual void SetClientHeight(int Value);

    // Caption and Text are one value, the control's text; classes publish one of the names.
    QString Caption() const { return GetText(); }
    void SetCaption(const QString &Value) { SetText(Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    const QString &Hint() const { return FHint; }
    void SetHint(const QString &Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    int Cursor() const { return FCursor; }
    void SetCursor(int Value);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value) { FAlign = Value; }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void Invalidate();
    void Repaint();
    // Paints the control and its children at (X, Y) of the painter's device.
    void PaintTo(QPainter &Painter, int X, int Y);
    // The text shows the name (buttons, labels, group boxes, forms): a rename carries the
    // caption along while it still equals the old name and the control is not being loaded.
    bool SetsCaption() const { return FSetsCaption; }
    // Other controls may be placed inside it (panels, group boxes, forms).
    bool AcceptsControls() const { return FAcceptsControls; }
    void SetName(const QString &NewName) override;

    // What a click does: fires OnClick.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;

    // Called by the event filter; true swallows the event.
    virtual bool DispatchEvent(QEvent *Event);

protected:
    // The widget of a control made without one, with the control's own values on it; the
    // base then gives it what all controls share (bounds, colour, font, parent...).
    virtual QWidget *CreateWidget();
    // The widget has been made and placed.
    virtual void WidgetMade() {}
    // The widget if it has been made, without making it.
    QWidget *MadeWidget() const { return FWidget.data(); }
    // Called before the size is read: a control whose size waits on its widget settles it.
    virtual void SizeNeeded() const {}
    virtual QString GetText() const;
    virtual void SetText(const QString &Value);
    // Copies colour and font to the widget.
    virtual void ApplyColor();
    virtual void ApplyFont();
    // The parent's font, taken when ParentFont is on.
    void TakeParentFont();
    // A mouse release over the control fires a click; buttons click through their own signal.
    virtual bool ClicksOnRelease() const { return true; }
    // Events raised by script handlers must not reach Qt's event loop.
    void Guard(const char *Context, const std::function<void()> &Body);

    bool FSetsCaption = false;
    bool FAcceptsControls = false;

private:
    friend class TWinControl;
    void FontChanged();
    void MakeWidget();
    void ForgoWidget();
    // What every widget of a control gets, made at once or later.
    void AttachWidget(QWidget *AWidget);
    void ApplyBounds(QWidget *W, int ALeft, int ATop, int AWidth, int AHeight);

    QPointer<QWidget> FWidget;
    bool FWidgetMade = false;
    QRect FBounds;
    std::unique_ptr<TControlEventFilter> FFilter;
    TWinControl *FParent = nullptr;
    QString FText;
    TColor FColor;
    // A control whose colour was never set lets its parent show through, as its widget does
    // by default.
    bool FColorSet = false;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    bool FEnabled = true;
    bool FVisible = true;
    QString FHint;
    bool FShowHint = false;
    int FCursor = 0;
    TAlign FAlign = alNone;
    bool FPressed = false;
};

class TWinControl : public TControl
{
public:
    TWinControl(TComponent *AOwner, QWidget *AWidget);
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;
    QVX_CLASS_INFO;

    // The widget that parents the children (a scroll box's viewport widget, the control itself
    // elsewhere).
    virtual QWidget *ClientWidget() const { return Widget(); }
    int ControlCount() const { return int(FControls.size()); }
    TControl *Controls(int Index) const { return FControls.at(size_t(Index)); }
    bool ContainsControl(const TControl *Control) const;
    // Lets every control on it go and frees their widgets (and so those of the controls on
    // them) at once, as Qt frees the children of a widget that goes. For a window about to go
    // with all its controls: letting them go one by one, or taking each one's widget out of
    // the window, searches all the others each time. The controls stay, without widgets.
    void FreeControlWidgets();
    // Makes the widgets of every control on it, and of the controls on those, as a form about
    // to show needs them, in their tab order.
    void MakeControlWidgets();
    void SetVisible(bool Value) override;

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool Focused() const;
    // EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot take focus.
    void SetFocus();
    bool CanFocus() const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    bool DispatchEvent(QEvent *Event) override;

protected:
    // The font of every child that takes its parent's font follows this one.
    void ApplyFont() override;
    void WidgetMade() override;
    // Whether controls put on it now show at once (its client widget is on screen).
    bool ShowsControls() const;
    // Whether a click gives it the focus when it is no tab stop (an edit does; a click on the
    // empty part of a panel leaves the focus where it was).
    virtual bool TakesFocusOnClick() const { return true; }

private:
    friend class TControl;
    // How its widget takes the focus: by Tab and click when it is a tab stop.
    Qt::FocusPolicy FocusPolicy() const;
    // Puts the widgets of the controls on it into Qt's focus chain after its own, in tab order.
    void ApplyTabOrder();
    void ChainTabOrder(QWidget *&Previous) const;
    void MakeWidgets();
    // The controls whose key handlers a key of this one runs, in order.
    std::vector<TWinControl *> KeyHandlers();
    bool IsPropagatedKey() const;
    // Searched from the end: controls go last first, and a new one was added last.
    void RemoveControl(const TControl *Control);

    std::vector<TControl *> FControls;
    bool FTabStop = true;
    bool FResending = false;
};

// A non-windowed control: takes no focus.
class TGraphicControl : public TControl
{
public:
    TGraphicControl(TComponent *AOwner, QWidget *AWidget);
    explicit TGraphicControl(TComponent *AOwner);
    QVX_CLASS_INFO;

protected:
    void WidgetMade() override;
};

// A windowed control that paints itself.
class TCustomControl : public TWinControl
{
public:
    explicit TCustomControl(TComponent *AOwner);
    QVX_CLASS_INFO;
};

// The classes of this unit by name.
void RegisterControlsClasses();
void UnRegisterControlsClasses();
