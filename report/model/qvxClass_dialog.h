#pragma once
// Dialog objects: the base of the controls placed on a dialog page. A dialog control wraps one
// control of the control layer, mirrors its geometry, caption, colour, font, enabled state,
// hint and visibility onto it, and routes the control's click, mouse and key events to the
// script procedures named in the template, through its report.
#include "qvxClass.h"

#include "Controls.h"
#include "Variant.h"

#include <memory>

class TCustomForm;

// Event property types of dialog objects: each holds the name of a script procedure.
const TTypeInfo &TypeInfoTqvxKeyEvent();        // (Sender, var Key, Shift)
const TTypeInfo &TypeInfoTqvxKeyPressEvent();   // (Sender, var Key)
const TTypeInfo &TypeInfoTqvxCloseQueryEvent(); // (Sender, var CanClose)

// What a dialog object asks of its report: run a script procedure with the sender, run one
// with an argument array whose elements come back changed, and show a progress message.
// The report implements it; an object whose report does not runs no events.
class TqvxDialogEventSink
{
public:
    virtual ~TqvxDialogEventSink() = default;
    virtual void DoNotifyEvent(TObject *Sender, const QString &EventName, bool RunAlways) = 0;
    virtual void DoParamEvent(const QString &EventName, Variant &Params, bool RunAlways) = 0;
    virtual void SetProgressMessage(const QString &Value, bool IsHint) = 0;
};

// A template object that gives the controls of its children their platform parent: a panel or
// group box control, a dialog page (its form).
class TqvxDialogParent
{
public:
    virtual ~TqvxDialogParent() = default;
    // Nil when it has none to give.
    virtual TWinControl *DialogParentControl() const = 0;
};

// The hidden form that parents the controls of dialog objects no dialog page holds. Process-
// wide, made on first use, freed with the model at shut-down.
TCustomForm *GetHiddenParentForm();
void FreeHiddenParentForm();

class TqvxDialogControl : public TqvxReportComponent, public TqvxDialogParent
{
public:
    explicit TqvxDialogControl(TComponent *AOwner);
    ~TqvxDialogControl() override;
    QVX_CLASS_INFO;
    void AfterConstruction() override;

    // Takes the control a descendant made and routes its events here.
    void BindControl(std::unique_ptr<TControl> AControl);
    TControl *Control() const { return FControl.get(); }
    // Whether other dialog controls may be placed inside it: its control's style says.
    bool AcceptsControls() const { return FControl && FControl->AcceptsControls(); }
    TWinControl *DialogParentControl() const override;

    void SetParent(TqvxComponent *Value) override;
    void SetLeft(Extended Value) override;
    void SetTop(Extended Value) override;
    void SetWidth(Extended Value) override;
    void SetHeight(Extended Value) override;
    void SetVisible(bool Value) override;
    void SetParentFont(bool Value) override;
    void SetName(const QString &Value) override;

    QString Caption() const;
    void SetCaption(const QString &Value);
    TColor Color() const;
    void SetColor(TColor Value);
    // Whether the colour was set (read from the template, typed in the inspector, set by a
    // script): only then is it written. A control that never had one shows what holds it,
    // whatever colour its wrapped control reports.
    bool ColorStored() const { return FColorSet; }
    bool Enabled() const;
    void SetEnabled(bool Value);
    QString Hint() const;
    void SetHint(const QString &Value);
    bool ShowHint() const;
    void SetShowHint(bool Value);
    // Windowed controls only; others read True and ignore writes.
    bool TabStop() const;
    void SetTabStop(bool Value);

    // Settles what the object and its control share before the designer draws it, also when
    // the designer draws the whole form at once rather than each object (a label sizes itself
    // to its caption, or is clipped to the object).
    virtual void PrepareDesignDraw() {}
    // The control paints itself on a button-face bitmap of the object's size, drawn at the
    // object's absolute position; scale and offset do not apply.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;

    QString OnClick;
    QString OnDblClick;
    QString OnEnter;
    QString OnExit;
    QString OnKeyDown;
    QString OnKeyPress;
    QString OnKeyUp;
    QString OnMouseDown;
    QString OnMouseMove;
    QString OnMouseUp;
    // Set by descendants that need to know when their dialog is activated (not a script name).
    TNotifyEvent OnActivate;

protected:
    void FontChanged() override;
    // Runs the named procedure with the control as sender, when the object has a report.
    void Notify(const QString &EventName);
    // Routes a change notification of the wrapped control to the procedure named by EventName,
    // a field of this object read at each change.
    void ConnectChange(TNotifyEvent &ControlChange, const QString &EventName);

private:
    TqvxDialogEventSink *Sink() const;
    void ApplyBounds();
    void DoClick(TObject *Sender);
    void DoDblClick(TObject *Sender);
    void DoEnter(TObject *Sender);
    void DoExit(TObject *Sender);
    void DoKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void DoKeyPress(TObject *Sender, QChar &Key);
    void DoKeyUp(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void DoMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DoMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void DoMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void KeyEvent(const QString &EventName, std::uint16_t &Key, TShiftState Shift);

    std::unique_ptr<TControl> FControl;
    bool FColorSet = false;
};

// The long part of a hint: what follows "|", or the whole hint.
QString GetLongHint(const QString &Hint);

void qvxDialogStartup();
void qvxDialogShutdown();
