/*
 * Keeps a template's dialog object and one wrapped control in step. A descendant hands its control
 * to BindControl, which hooks the events, pushes the state the object already holds and finds a
 * platform parent. From then on the setters store a value in the base first and then copy it to
 * the control, while caption, colour, hint and enabled state live in the control alone. Events
 * travel the other way, from the control's handlers through the Do... methods to the event sink
 * looked up from the report. Controls with no dialog parent share one hidden form, which
 * qvxDialogShutdown frees.
 */
#include "qvxClass_dialog.h"

#include "ControlTables.h"
#include "Forms.h"
#include "TypInfo_Builder.h"
#include "qvxClass_report.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

const TTypeInfo &TypeInfoTqvxKeyEvent()
{
    // The property value is plain text, a procedure name, under a type name of its own. The local
    // static is built on the first call, so other static initialisers may use it, and the returned
    // reference stays valid.
    static const TTypeInfo Info = TTypeInfo::String(QStringLiteral("TqvxKeyEvent"), tkUString);
    return Info;
}

const TTypeInfo &TypeInfoTqvxKeyPressEvent()
{
    static const TTypeInfo Info = TTypeInfo::String(QStringLiteral("TqvxKeyPressEvent"), tkUString);
    return Info;
}

const TTypeInfo &TypeInfoTqvxCloseQueryEvent()
{
    static const TTypeInfo Info = TTypeInfo::String(QStringLiteral("TqvxCloseQueryEvent"), tkUString);
    return Info;
}

namespace {

// Process-wide by design: the one parent of controls that no dialog page holds.
std::unique_ptr<TForm> &HiddenParentForm()
{
    static std::unique_ptr<TForm> Form;
    return Form;
}

// The fallback where there is nothing to ask: Color() without a control, and Draw when the
// control's widget has no parent widget.
constexpr TColor dlgBtnFace = TColor(0xFF00000F);

// A length in whole pixels; beyond what a window can be, or no number at all, the nearest that is.
int Rounded(Extended Value)
{
    // NaN is caught first because it would pass through clamp unchanged. Clamping comes before the
    // conversion since an int cannot hold every Extended: 1e12 gives 16777215, and -5 stays -5, as
    // positions may be negative.
    constexpr Extended Largest = 16777215; // Qt's largest widget size
    if (std::isnan(Value))
        return 0;
    return int(Round(std::clamp(Value, -Largest, Largest)));
}

} // namespace

// The caller gets a borrowed pointer and must not delete it or keep it past FreeHiddenParentForm.
// A call after that makes a new form.
TCustomForm *GetHiddenParentForm()
{
    std::unique_ptr<TForm> &form = HiddenParentForm();
    if (!form) {
        form.reset(NewComponent<TForm>(nullptr));
        form->SetName(QStringLiteral("qvxHiddenParentForm"));
    }
    return form.get();
}

void FreeHiddenParentForm()
{
    HiddenParentForm().reset();
}

// Splits at the first bar only: "Save|Saves the file" gives "Saves the file", "a|b|c" gives "b|c",
// and "Save|" gives an empty text.
QString GetLongHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// ---- TqvxDialogControl ----

TqvxDialogControl::TqvxDialogControl(TComponent *AOwner)
    : TqvxReportComponent(AOwner)
{
}

TqvxDialogControl::~TqvxDialogControl()
{
    // The control outlives the object by a moment: it must not call back into it.
    if (FControl) {
        // These handlers captured this in BindControl. The two lists must match: a handler added
        // there has to be cleared here too.
        FControl->OnClick = nullptr;
        FControl->OnDblClick = nullptr;
        FControl->OnMouseDown = nullptr;
        FControl->OnMouseMove = nullptr;
        FControl->OnMouseUp = nullptr;
        if (auto *win = dynamic_cast<TWinControl *>(FControl.get())) {
            win->OnEnter = nullptr;
            win->OnExit = nullptr;
            win->OnKeyDown = nullptr;
            win->OnKeyPress = nullptr;
            win->OnKeyUp = nullptr;
        }
    }
}

const TClassInfo &TqvxDialogControl::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxDialogControl, TqvxReportComponent>(QStringLiteral("TqvxDialogControl"))
            .Prop(QStringLiteral("Left"), &TqvxDialogControl::Left, &TqvxDialogControl::SetLeft)
            .Prop(QStringLiteral("Top"), &TqvxDialogControl::Top, &TqvxDialogControl::SetTop)
            .Prop(QStringLiteral("Width"), &TqvxDialogControl::Width, &TqvxDialogControl::SetWidth)
            .Prop(QStringLiteral("Height"), &TqvxDialogControl::Height, &TqvxDialogControl::SetHeight)
            .Prop(QStringLiteral("Font"), &TqvxDialogControl::Font, &TqvxDialogControl::SetFont)
            .Stored(&TqvxDialogControl::IsFontStored)
            .Prop(QStringLiteral("GroupIndex"), &TqvxDialogControl::GroupIndex, &TqvxDialogControl::SetGroupIndex)
            .Default(0)
            .Prop(QStringLiteral("ParentFont"), &TqvxDialogControl::ParentFont, &TqvxDialogControl::SetParentFont)
            .Default(true)
            .Prop(QStringLiteral("Enabled"), &TqvxDialogControl::Enabled, &TqvxDialogControl::SetEnabled)
            .Default(true)
            .Prop(QStringLiteral("Hint"), &TqvxDialogControl::Hint, &TqvxDialogControl::SetHint)
            .Prop(QStringLiteral("ShowHint"), &TqvxDialogControl::ShowHint, &TqvxDialogControl::SetShowHint)
            .Default(false)
            .Prop(QStringLiteral("Visible"), &TqvxDialogControl::Visible, &TqvxDialogControl::SetVisible)
            .Default(true)
            .Take());
    return Info;
}

void TqvxDialogControl::AfterConstruction()
{
    TqvxReportComponent::AfterConstruction();
    // "Button" for TqvxButtonControl: the prefix and the first "Control" go.
    QString base = ClassName();
    // A name lacking either text keeps that part, and 4 and 7 are the lengths of the texts
    // removed. TqvxDialogControl itself ends up as "Dialog".
    if (const qsizetype at = base.indexOf(QLatin1String("Tqvx")); at >= 0)
        base.remove(at, 4);
    if (const qsizetype at = base.indexOf(QLatin1String("Control")); at >= 0)
        base.remove(at, 7);
    SetBaseName(base);
}

// Takes ownership, and a control bound earlier is destroyed by the assignment. A null argument
// leaves the object without a control, a state every accessor here allows for.
void TqvxDialogControl::BindControl(std::unique_ptr<TControl> AControl)
{
    FControl = std::move(AControl);
    if (!FControl)
        return;
    // Each handler goes through a Do... method that reads the script name when the event fires, so
    // a name assigned after binding still takes effect.
    FControl->OnClick = [this](TObject *Sender) { DoClick(Sender); };
    FControl->OnDblClick = [this](TObject *Sender) { DoDblClick(Sender); };
    FControl->OnMouseDown = [this](TObject *Sender, TMouseButton B, TShiftState S, int X, int Y) { DoMouseDown(Sender, B, S, X, Y); };
    FControl->OnMouseMove = [this](TObject *Sender, TShiftState S, int X, int Y) { DoMouseMove(Sender, S, X, Y); };
    FControl->OnMouseUp = [this](TObject *Sender, TMouseButton B, TShiftState S, int X, int Y) { DoMouseUp(Sender, B, S, X, Y); };
    // Focus and key events exist only on controls with a window; a label, for instance, gets just
    // the click and mouse handlers above.
    if (auto *win = dynamic_cast<TWinControl *>(FControl.get())) {
        win->OnEnter = [this](TObject *Sender) { DoEnter(Sender); };
        win->OnExit = [this](TObject *Sender) { DoExit(Sender); };
        win->OnKeyDown = [this](TObject *Sender, std::uint16_t &Key, TShiftState S) { DoKeyDown(Sender, Key, S); };
        win->OnKeyPress = [this](TObject *Sender, QChar &Key) { DoKeyPress(Sender, Key); };
        win->OnKeyUp = [this](TObject *Sender, std::uint16_t &Key, TShiftState S) { DoKeyUp(Sender, Key, S); };
    }
    // Values set before binding are held by the object alone, so they are copied over now. Without
    // this the control would keep its own defaults until the next setter call.
    FControl->SetVisible(Visible());
    FControl->SetParentFont(ParentFont());
    if (!ParentFont())
        FControl->Font()->Assign(Font());
    ApplyBounds();
    // Again, so that the control gets its platform parent.
    SetParent(Parent());
}

TWinControl *TqvxDialogControl::DialogParentControl() const
{
    // Null without a control, or when the control has no window to hold others. SetParent of a
    // child then falls back to the hidden form.
    return dynamic_cast<TWinControl *>(FControl.get());
}

void TqvxDialogControl::SetParent(TqvxComponent *Value)
{
    TqvxReportComponent::SetParent(Value);
    if (!FControl)
        return;
    // The fallback covers three cases: no parent at all, a parent that is no TqvxDialogParent, and
    // one whose DialogParentControl gives null. The object's own parent stays Value in each case;
    // only the control moves to the hidden form.
    TWinControl *platformParent = nullptr;
    if (auto *parent = dynamic_cast<TqvxDialogParent *>(Value))
        platformParent = parent->DialogParentControl();
    if (platformParent == nullptr)
        platformParent = GetHiddenParentForm();
    FControl->SetParent(platformParent);
}

void TqvxDialogControl::ApplyBounds()
{
    // Each of the four values is rounded by itself, so a Left of 10.4 puts the control at 10.
    if (FControl)
        FControl->SetBounds(Rounded(Left()), Rounded(Top()), Rounded(Width()), Rounded(Height()));
}

// The base must store the value first, because ApplyBounds reads all four back through the
// getters. The other three geometry setters keep the same order.
void TqvxDialogControl::SetLeft(Extended Value)
{
    TqvxReportComponent::SetLeft(Value);
    ApplyBounds();
}

void TqvxDialogControl::SetTop(Extended Value)
{
    TqvxReportComponent::SetTop(Value);
    ApplyBounds();
}

void TqvxDialogControl::SetWidth(Extended Value)
{
    TqvxReportComponent::SetWidth(Value);
    ApplyBounds();
}

void TqvxDialogControl::SetHeight(Extended Value)
{
    TqvxReportComponent::SetHeight(Value);
    ApplyBounds();
}

void TqvxDialogControl::SetVisible(bool Value)
{
    TqvxReportComponent::SetVisible(Value);
    if (FControl)
        FControl->SetVisible(Value);
}

void TqvxDialogControl::SetParentFont(bool Value)
{
    TqvxReportComponent::SetParentFont(Value);
    if (FControl)
        FControl->SetParentFont(Value);
}

void TqvxDialogControl::FontChanged()
{
    TqvxReportComponent::FontChanged();
    if (FControl)
        FControl->Font()->Assign(Font());
}

void TqvxDialogControl::SetName(const QString &Value)
{
    // The comparison needs the old name, so it is made before the base changes it. A caption equal
    // to the name follows it: "Button1" renamed to "OkBtn" shows "OkBtn", while a caption of
    // "Cancel" stays. During loading nothing follows, so a caption read from the template is not
    // overwritten.
    const QString oldName = Name();
    const bool follow = FControl && FControl->SetsCaption() && !IsLoading() && FControl->Caption() == oldName;
    TqvxReportComponent::SetName(Value);
    if (follow)
        FControl->SetCaption(Value);
}

// The text is kept in the control only. Without one this reads empty and SetCaption drops its
// value, so descendants must bind before setting it; Hint, ShowHint and Enabled work the same way.
QString TqvxDialogControl::Caption() const
{
    return FControl ? FControl->Caption() : QString();
}

void TqvxDialogControl::SetCaption(const QString &Value)
{
    if (FControl)
        FControl->SetCaption(Value);
}

TColor TqvxDialogControl::Color() const
{
    return FControl ? FControl->Color() : dlgBtnFace;
}

void TqvxDialogControl::SetColor(TColor Value)
{
    // Set even when there is no control to colour or the value equals the current one. Nothing in
    // this class clears it again.
    FColorSet = true;
    if (FControl)
        FControl->SetColor(Value);
}

// Without a control this reads true, in line with the default declared in StaticClassInfo.
bool TqvxDialogControl::Enabled() const
{
    return !FControl || FControl->Enabled();
}

void TqvxDialogControl::SetEnabled(bool Value)
{
    if (FControl)
        FControl->SetEnabled(Value);
}

QString TqvxDialogControl::Hint() const
{
    return FControl ? FControl->Hint() : QString();
}

void TqvxDialogControl::SetHint(const QString &Value)
{
    if (FControl)
        FControl->SetHint(Value);
}

bool TqvxDialogControl::ShowHint() const
{
    return FControl && FControl->ShowHint();
}

void TqvxDialogControl::SetShowHint(bool Value)
{
    if (FControl)
        FControl->SetShowHint(Value);
}

bool TqvxDialogControl::TabStop() const
{
    const auto *win = dynamic_cast<const TWinControl *>(FControl.get());
    return win == nullptr || win->TabStop();
}

void TqvxDialogControl::SetTabStop(bool Value)
{
    if (auto *win = dynamic_cast<TWinControl *>(FControl.get()))
        win->SetTabStop(Value);
}

void TqvxDialogControl::Draw(QPainter *Canvas, Extended, Extended, Extended, Extended)
{
    if (Canvas == nullptr || !FControl)
        return;
    // In canvas coordinates. Negative sizes become 0. A control at 100 that is 200 wide, on an
    // untransformed device 150 wide, is cut to the 50 pixels from 100 on.
    QRect target(Rounded(AbsLeft()), Rounded(AbsTop()), std::max(Rounded(Width()), 0), std::max(Rounded(Height()), 0));
    // Only the part the canvas shows is painted: a control larger than any screen takes no
    // bitmap of its own size.
    if (const QPaintDevice *device = Canvas->device())
        target &= Canvas->transform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (Canvas->hasClipping())
        target &= Canvas->clipBoundingRect().toAlignedRect();
    // Covers a control of no size as well as one wholly outside the view; an image of empty size
    // could not be painted on.
    if (target.isEmpty())
        return;
    QImage bitmap(target.size(), QImage::Format_ARGB32_Premultiplied);
    // Where the control paints nothing (a check box or label with no colour of its own), what
    // holds it shows through, as on the running form: the form's colour or a panel's. A control
    // without a window of its own (a label, a bevel, a speed button) paints straight on what is
    // drawn under it, so that one shown only to the author (an invisible bevel over a panel)
    // hides nothing of it.
    const QWidget *widget = FControl->Widget();
    const QWidget *under = widget ? widget->parentWidget() : nullptr;
    if (!dynamic_cast<const TWinControl *>(FControl.get()))
        bitmap.fill(Qt::transparent);
    else
        bitmap.fill(under ? under->palette().color(under->backgroundRole()) : ColorToQColor(dlgBtnFace));
    {
        // The inner block ends this painter before the bitmap is drawn below.
        QPainter painter(&bitmap);
        // Shifts the control so that its visible part lands at the bitmap's origin: with the
        // control at 100 and the target cut to start at 120, it is painted at -20.
        FControl->PaintTo(painter, Rounded(AbsLeft()) - target.left(), Rounded(AbsTop()) - target.top());
    }
    Canvas->drawImage(target.topLeft(), bitmap);
}

// ---- events ----

TqvxDialogEventSink *TqvxDialogControl::Sink() const
{
    // A cross-cast from the report, null when there is no report or it is no sink. It is repeated
    // for each event, so no pointer is held that a change of report could leave stale.
    return dynamic_cast<TqvxDialogEventSink *>(Report());
}

void TqvxDialogControl::Notify(const QString &EventName)
{
    // An empty name is passed on to the sink too; only the key handlers stop at one here.
    if (TqvxDialogEventSink *sink = Sink())
        sink->DoNotifyEvent(this, EventName, true);
}

void TqvxDialogControl::ConnectChange(TNotifyEvent &ControlChange, const QString &EventName)
{
    // What a template sets while it is read is no change the user made.
    ControlChange = [this, &EventName](TObject *) {
        if (!IsLoading())
            Notify(EventName);
    };
}

void TqvxDialogControl::DoClick(TObject *)
{
    Notify(OnClick);
}

void TqvxDialogControl::DoDblClick(TObject *)
{
    Notify(OnDblClick);
}

void TqvxDialogControl::DoEnter(TObject *)
{
    Notify(OnEnter);
}

void TqvxDialogControl::DoExit(TObject *)
{
    Notify(OnExit);
}

void TqvxDialogControl::KeyEvent(const QString &EventName, std::uint16_t &Key, TShiftState Shift)
{
    TqvxDialogEventSink *sink = Sink();
    if (sink == nullptr || EventName.isEmpty())
        return;
    // Element 0 is the sender, 1 the key, 2 the shift state. The key goes in as a copy, so a
    // script's change reaches the control only through the read-back of element 1: setting it to 0
    // hands the control a key of 0.
    Variant params = VarArrayOf({Variant::FromObject(this), Variant(int(Key)), Variant(ShiftStateToByte(Shift.ToInt()))});
    sink->DoParamEvent(EventName, params, true);
    // The script's key, as the platform's 16-bit word.
    Key = std::uint16_t(params.GetElement({1}).AsInteger());
}

void TqvxDialogControl::DoKeyDown(TObject *, std::uint16_t &Key, TShiftState Shift)
{
    KeyEvent(OnKeyDown, Key, Shift);
}

void TqvxDialogControl::DoKeyUp(TObject *, std::uint16_t &Key, TShiftState Shift)
{
    KeyEvent(OnKeyUp, Key, Shift);
}

void TqvxDialogControl::DoKeyPress(TObject *, QChar &Key)
{
    TqvxDialogEventSink *sink = Sink();
    if (sink == nullptr || OnKeyPress.isEmpty())
        return;
    // The key travels as a one-character string. If the script returns a longer one, only its
    // first character counts: "ab" becomes "a".
    Variant params = VarArrayOf({Variant::FromObject(this), Variant(QString(Key))});
    sink->DoParamEvent(OnKeyPress, params, true);
    // An emptied key is character 0, which suppresses it.
    const QString text = params.GetElement({1}).AsString();
    Key = text.isEmpty() ? QChar() : text.at(0);
}

void TqvxDialogControl::DoMouseDown(TObject *, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (TqvxDialogEventSink *sink = Sink()) {
        // The sender is this object, not the wrapped control. Nothing is read back, so changes a
        // script makes to these values are dropped.
        Variant params = VarArrayOf({Variant::FromObject(this), Variant(int(Button)), Variant(ShiftStateToByte(Shift.ToInt())), Variant(X), Variant(Y)});
        sink->DoParamEvent(OnMouseDown, params, true);
    }
}

void TqvxDialogControl::DoMouseUp(TObject *, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (TqvxDialogEventSink *sink = Sink()) {
        Variant params = VarArrayOf({Variant::FromObject(this), Variant(int(Button)), Variant(ShiftStateToByte(Shift.ToInt())), Variant(X), Variant(Y)});
        sink->DoParamEvent(OnMouseUp, params, true);
    }
}

void TqvxDialogControl::DoMouseMove(TObject *, TShiftState Shift, int X, int Y)
{
    TqvxDialogEventSink *sink = Sink();
    if (sink == nullptr)
        return;
    // The hint message goes out before the script runs, on every move, whether or not a procedure
    // is named for OnMouseMove.
    if (FControl && !FControl->Hint().isEmpty() && FControl->ShowHint())
        sink->SetProgressMessage(GetLongHint(FControl->Hint()), true);
    Variant params = VarArrayOf({Variant::FromObject(this), Variant(ShiftStateToByte(Shift.ToInt())), Variant(X), Variant(Y)});
    sink->DoParamEvent(OnMouseMove, params, true);
}

void qvxDialogStartup()
{
    // The base wraps no control; the dialog controls of the add-ins register themselves.
}

void qvxDialogShutdown()
{
    // Does nothing if the form was never made.
    FreeHiddenParentForm();
}
