/*
 * Puts forms, frames, scroll boxes, data modules and the application object on top of Qt widgets.
 * A form's window passes painting, closing, moving and Esc on to its form until the form's
 * destructor detaches it. A close request travels through closeEvent to HandleClose, while a
 * result set during a modal run is queued by SetModalResult and ends in CloseModal. Both paths ask
 * the close question before they call OnClose, and they share FModal, FModalResult and FClosing so
 * that one closing does not ask twice. Forms and data modules enter process-wide lists when they
 * are constructed and leave them when destroyed, and FindGlobalComponent searches those lists by
 * name.
 */
#include "Forms.h"

#include "ClassRegistry.h"
#include "QtGuard.h"
#include "StdCtrls.h"
#include "TypInfo_Builder.h"
#include "UIService.h"
#include "WidgetFocus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

// The enabled, visible button marked Cancel among the form's controls, or nil.
TButton *CancelButton(const TWinControl &Parent)
{
    // Searches depth first in the order of Controls(), so the first match wins when several
    // buttons are marked.
    for (int i = 0; i < Parent.ControlCount(); ++i) {
        TControl *control = Parent.Controls(i);
        // The test comes before the descent: a button inside a hidden or disabled panel is not
        // found, even if the button itself is enabled.
        if (!control->Visible() || !control->Enabled())
            continue;
        if (auto *button = dynamic_cast<TButton *>(control); button != nullptr && button->Cancel())
            return button;
        if (auto *win = dynamic_cast<TWinControl *>(control))
            if (TButton *inner = CancelButton(*win))
                return inner;
    }
    return nullptr;
}

// Every live form and data module in creation order: what the global component lookup
// searches. Forms and data modules live on the user-interface thread only. The lists are never
// destroyed: forms of other static lifetimes may still leave them at program exit.
std::vector<TComponent *> &GlobalForms()
{
    static auto *const forms = new std::vector<TComponent *>;
    return *forms;
}

// Kept apart from the forms so that FindGlobalComponent can prefer a form to a data module of the
// same name.
std::vector<TComponent *> &GlobalDataModules()
{
    static auto *const modules = new std::vector<TComponent *>;
    return *modules;
}

void Unlist(std::vector<TComponent *> &List, const TComponent *Component)
{
    // Compares addresses only, so it may be called from a destructor. A component that is not
    // listed is ignored, and the others keep their creation order.
    const auto it = std::find(List.begin(), List.end(), Component);
    if (it != List.end())
        List.erase(it);
}

TComponent *FindNamed(const std::vector<TComponent *> &List, QStringView Name)
{
    // Names are compared without regard to case, and of two equal names the component created
    // first is returned.
    for (TComponent *c : List)
        if (QStringView(c->Name()).compare(Name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

} // namespace

// The form's window: paints through the form's canvas and asks the form before closing.
class TFormWidget : public QDialog
{
public:
    // Runs while the form's base class is still being constructed, so the pointer may be stored
    // here but not used.
    explicit TFormWidget(TCustomForm *AForm)
        : FForm(AForm)
    {
    }
    // After this call the handlers below fall back to plain QDialog behaviour instead of calling
    // into a destroyed form.
    void Detach() { FForm = nullptr; }

protected:
    void paintEvent(QPaintEvent *Event) override
    {
        QDialog::paintEvent(Event);
        if (FForm == nullptr)
            return;
        // Qt allows painting on a widget only during its paint event, so this painter, and the
        // form's use of it, must end with this call.
        QPainter painter(this);
        GuardedCall("TCustomForm paint", [&] { FForm->Paint(painter); });
    }
    void closeEvent(QCloseEvent *Event) override
    {
        // Stays true for a detached window, which has no form left to ask.
        bool close = true;
        if (FForm != nullptr)
            GuardedCall("TCustomForm close", [&] { close = FForm->HandleClose(); });
        if (close)
            QDialog::closeEvent(Event);
        else
            Event->ignore();
    }
    // The window's close button and reject() go through the form's close question.
    void reject() override
    {
        if (FForm == nullptr) {
            QDialog::reject();
            return;
        }
        // close() sends a close event, so this path too reaches HandleClose through closeEvent.
        close();
    }
    // Esc is an ordinary key: a form closes on it only through a button of its own, the one
    // marked Cancel.
    void keyPressEvent(QKeyEvent *Event) override
    {
        // QDialog itself rejects the dialog on Esc, so a plain Esc must not reach the base class
        // below. Esc with a modifier does go there.
        if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
            if (FForm != nullptr)
                if (TButton *button = CancelButton(*FForm)) {
                    GuardedCall("TCustomForm cancel", [&] { button->Click(); });
                    return;
                }
            // An ignored key event is offered to the parent widget, which matters when the form
            // sits inside another window.
            Event->ignore();
            return;
        }
        QDialog::keyPressEvent(Event);
    }
    bool event(QEvent *Event) override
    {
        // Taken out of the window it was put in (a designer hosting a dialog page's form), it
        // is forgotten there as the focus to give back, before it is hidden or freed elsewhere.
        if (Event->type() == QEvent::ParentAboutToChange)
            ForgetFocusWithin(this);
        return QDialog::event(Event);
    }
    // Spontaneous events come from the window system, for instance when the user drags the window.
    // Moves made by the program itself are not reported back to the form.
    void moveEvent(QMoveEvent *Event) override
    {
        QDialog::moveEvent(Event);
        if (FForm != nullptr && Event->spontaneous())
            GuardedCall("TCustomForm move", [&] { FForm->WindowMovedOrSized(); });
    }
    // Filtered in the same way as moves, so that a size set in code does not come back as if the
    // user had made it.
    void resizeEvent(QResizeEvent *Event) override
    {
        QDialog::resizeEvent(Event);
        if (FForm != nullptr && Event->spontaneous())
            GuardedCall("TCustomForm resize", [&] { FForm->WindowMovedOrSized(); });
    }

private:
    // Not owned; null once the form's destructor has called Detach().
    TCustomForm *FForm;
};

// ---- TControlScrollBar ----

const TClassInfo &TControlScrollBar::StaticClassInfo()
{
    // Default qualifies the Prop just before it in the chain, so a property inserted between the
    // two would take over the default. The table is built on the first call and shared from then
    // on.
    static const TClassInfo Info(TClassBuilder<TControlScrollBar, TPersistent>(QStringLiteral("TControlScrollBar"))
                                     .Prop(QStringLiteral("Increment"), &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement)
                                     .Default(8)
                                     .Prop(QStringLiteral("Position"), &TControlScrollBar::Position, &TControlScrollBar::SetPosition)
                                     .Default(0)
                                     .Prop(QStringLiteral("Range"), &TControlScrollBar::Range, &TControlScrollBar::SetRange)
                                     .Default(0)
                                     .Prop(QStringLiteral("Visible"), &TControlScrollBar::Visible, &TControlScrollBar::SetVisible)
                                     .Default(true)
                                     .Take());
    return Info;
}

int TControlScrollBar::Position() const
{
    // The user can scroll without the stored value being updated, so a connected bar's own value
    // takes precedence.
    return FBar ? FBar->value() : FPosition;
}

void TControlScrollBar::SetPosition(int Value)
{
    // The stored value is held within 0 .. FRange: with a range of 100, 150 becomes 100 and -5
    // becomes 0. The bar receives the value as given, because QScrollBar applies its own limits.
    FPosition = std::clamp(Value, 0, std::max(FRange, 0));
    if (FBar)
        FBar->setValue(Value);
}

void TControlScrollBar::SetRange(int Value)
{
    // Lowering the range pulls the stored position along: position 80 becomes 50 when the range
    // drops from 100 to 50. A negative range counts as 0.
    FRange = std::max(Value, 0);
    FPosition = std::min(FPosition, FRange);
}

void TControlScrollBar::SetVisible(bool Value)
{
    // Remembered even without a bar, so that the property reads back what was set.
    FVisible = Value;
    if (FBar)
        FBar->setVisible(Value);
}

void TControlScrollBar::SetBar(QScrollBar *Bar)
{
    // Takes the pointer only: a position or visibility stored earlier is not passed on to the bar.
    FBar = Bar;
}

// ---- TScrollingWinControl, TScrollBox ----

TScrollingWinControl::TScrollingWinControl(TComponent *AOwner, QWidget *AWidget)
    : TWinControl(AOwner, AWidget)
    , FHorzScrollBar(std::make_unique<TControlScrollBar>(this, Qt::Horizontal))
    , FVertScrollBar(std::make_unique<TControlScrollBar>(this, Qt::Vertical))
{
}

TScrollingWinControl::~TScrollingWinControl() = default;

const TClassInfo &TScrollingWinControl::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TScrollingWinControl, TWinControl>(QStringLiteral("TScrollingWinControl"))
                                     .Prop(QStringLiteral("HorzScrollBar"), &TScrollingWinControl::HorzScrollBar,
                                           &TScrollingWinControl::SetHorzScrollBar)
                                     .Prop(QStringLiteral("VertScrollBar"), &TScrollingWinControl::VertScrollBar,
                                           &TScrollingWinControl::SetVertScrollBar)
                                     .Take());
    return Info;
}

void TScrollingWinControl::SetHorzScrollBar(TControlScrollBar *Value)
{
    // Copies the values into the bar object this control already has and does not keep the
    // pointer; null changes nothing.
    if (Value != nullptr) {
        // The range goes first because SetPosition clamps against it: position 120 copied while
        // the range is still 0 would be stored as 0.
        FHorzScrollBar->SetRange(Value->Range());
        FHorzScrollBar->SetPosition(Value->Position());
        FHorzScrollBar->SetVisible(Value->Visible());
        FHorzScrollBar->SetIncrement(Value->Increment());
    }
}

void TScrollingWinControl::SetVertScrollBar(TControlScrollBar *Value)
{
    if (Value != nullptr) {
        // Range before position here too, for the same clamping.
        FVertScrollBar->SetRange(Value->Range());
        FVertScrollBar->SetPosition(Value->Position());
        FVertScrollBar->SetVisible(Value->Visible());
        FVertScrollBar->SetIncrement(Value->Increment());
    }
}

TScrollBox::TScrollBox(TComponent *AOwner)
    : TScrollingWinControl(AOwner, new QScrollArea)
{
    FAcceptsControls = true;
    // Child controls live on this inner widget, which the area moves when it scrolls. setWidget()
    // makes the area its owner.
    auto *client = new QWidget;
    client->resize(185, 41);
    Area()->setWidget(client);
    // The area creates its scroll bars itself; they are only connected to the published bar
    // objects here.
    HorzScrollBar()->SetBar(Area()->horizontalScrollBar());
    VertScrollBar()->SetBar(Area()->verticalScrollBar());
    SetBounds(0, 0, 185, 41);
}

const TClassInfo &TScrollBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TScrollBox, TScrollingWinControl>(QStringLiteral("TScrollBox")).Take());
    return Info;
}

QScrollArea *TScrollBox::Area() const
{
    // The cast holds because the constructor passes a QScrollArea to the base class.
    return static_cast<QScrollArea *>(Widget());
}

QWidget *TScrollBox::ClientWidget() const
{
    // Without this redirection children would be placed on the area itself and would not scroll.
    return Area() ? Area()->widget() : nullptr;
}

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent *AOwner)
    : TScrollingWinControl(AOwner, new TFormWidget(this))
    , FCanvas(std::make_unique<TCanvas>())
{
    FSetsCaption = true;
    FAcceptsControls = true;
    SetTabStop(false);
    Dialog()->setModal(false);
    // A new form stays hidden until Show() or ShowModal().
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    ApplyWindowFlags();
    // Listed last: if something above throws, the destructor does not run and could not take the
    // pointer out of the list again.
    GlobalForms().push_back(this);
}

TCustomForm::~TCustomForm()
{
    // Comes before OnDestroy, so that a handler looking up components by name no longer finds the
    // dying form.
    Unlist(GlobalForms(), this);
    // Runs while the canvas still exists. The guard is needed because an exception leaving a
    // destructor ends the program.
    if (OnDestroy)
        GuardedCall("TCustomForm destroy", [&] { OnDestroy(this); });
    // Late events of the window must not reach the form while its base classes are being
    // destroyed.
    if (auto *widget = static_cast<TFormWidget *>(Dialog()))
        widget->Detach();
}

void TCustomForm::AfterConstruction()
{
    TScrollingWinControl::AfterConstruction();
    // Raised here and not in the constructor, where the handler cannot have been assigned yet and
    // the derived parts do not exist. An exception from the handler goes to the caller.
    if (OnCreate)
        OnCreate(this);
}

const TClassInfo &TCustomForm::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCustomForm, TScrollingWinControl>(QStringLiteral("TCustomForm"))
                                     .Prop(QStringLiteral("ActiveControl"), &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
                                     .Prop(QStringLiteral("BorderIcons"), &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
                                     .Prop(QStringLiteral("BorderStyle"), &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
                                     .Default(bsSizeable)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TCustomForm::Caption, &TCustomForm::SetCaption)
                                     .Prop(QStringLiteral("ClientHeight"), &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
                                     .Stored(false)
                                     .Prop(QStringLiteral("ClientWidth"), &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
                                     .Stored(false)
                                     .Prop(QStringLiteral("FormStyle"), &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
                                     .Default(fsNormal)
                                     .Prop(QStringLiteral("KeyPreview"), &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
                                     .Default(false)
                                     .Prop(QStringLiteral("Position"), &TCustomForm::Position, &TCustomForm::SetPosition)
                                     .Default(poDesigned)
                                     .Prop(QStringLiteral("WindowState"), &TCustomForm::WindowState, &TCustomForm::SetWindowState)
                                     .Default(wsNormal)
                                     .Event(QStringLiteral("OnActivate"), TypeInfoTNotifyEvent(), &TCustomForm::OnActivate,
                                            &TCustomForm::OnActivate)
                                     .Event(QStringLiteral("OnClose"), TypeInfoTCloseEvent(), &TCustomForm::OnClose, &TCustomForm::OnClose)
                                     .Event(QStringLiteral("OnCloseQuery"), TypeInfoTCloseQueryEvent(), &TCustomForm::OnCloseQuery,
                                            &TCustomForm::OnCloseQuery)
                                     .Event(QStringLiteral("OnCreate"), TypeInfoTNotifyEvent(), &TCustomForm::OnCreate,
                                            &TCustomForm::OnCreate)
                                     .Event(QStringLiteral("OnDeactivate"), TypeInfoTNotifyEvent(), &TCustomForm::OnDeactivate,
                                            &TCustomForm::OnDeactivate)
                                     .Event(QStringLiteral("OnDestroy"), TypeInfoTNotifyEvent(), &TCustomForm::OnDestroy,
                                            &TCustomForm::OnDestroy)
                                     .Event(QStringLiteral("OnHide"), TypeInfoTNotifyEvent(), &TCustomForm::OnHide, &TCustomForm::OnHide)
                                     .Event(QStringLiteral("OnPaint"), TypeInfoTNotifyEvent(), &TCustomForm::OnPaint, &TCustomForm::OnPaint)
                                     .Event(QStringLiteral("OnShow"), TypeInfoTNotifyEvent(), &TCustomForm::OnShow, &TCustomForm::OnShow)
                                     .Take());
    return Info;
}

QDialog *TCustomForm::Dialog() const
{
    // The widget is the TFormWidget made in the constructor. Callers check for null, since the
    // widget can be gone before the form.
    return static_cast<QDialog *>(Widget());
}

QString TCustomForm::GetText() const
{
    // The window title is the only store of the caption, so without a window the caption reads as
    // empty.
    return Dialog() ? Dialog()->windowTitle() : QString();
}

void TCustomForm::SetText(const QString &Value)
{
    if (Dialog())
        Dialog()->setWindowTitle(Value);
}

void TCustomForm::SetModalResult(int Value)
{
    // Stored even when the form is not modal or a close is already queued; CloseModal reads
    // whatever value stands when it runs.
    FModalResult = Value;
    // As the platform's modal loop does: the form closes once the message that set the result
    // (a button's click, with its OnClick after the result) has been handled, and only when its
    // close question agrees.
    if (Value == 0 || !FModal || Dialog() == nullptr || FCloseModalPending)
        return;
    // One queued close is enough: if a handler sets mrOk and then mrCancel before the event loop
    // runs, the form closes once, with mrCancel.
    FCloseModalPending = true;
    QMetaObject::invokeMethod(Dialog(),
                              Guarded("TCustomForm close modal",
                                      [Life = Life()] {
                                          // The form may be freed before the queued call runs. The
                                          // captured Life handle is asked for the object instead
                                          // of using a raw pointer.
                                          auto *self = dynamic_cast<TCustomForm *>(Life->Object);
                                          if (self == nullptr)
                                              return;
                                          // Cleared before closing, so that a result set by one of
                                          // the close handlers can queue a new attempt.
                                          self->FCloseModalPending = false;
                                          self->CloseModal();
                                      }),
                              Qt::QueuedConnection);
}

void TCustomForm::CloseModal()
{
    QDialog *dialog = Dialog();
    // Checked again because the form may have been closed, or its result set back to 0, since the
    // call was queued.
    if (!FModal || FModalResult == 0 || dialog == nullptr || !dialog->isVisible())
        return;
    // A refused close, or one whose question raised, takes the result back: the form stays.
    bool close = false;
    // OnClose runs only after the question was answered with yes, and it can still keep the form
    // open by setting caNone.
    try {
        close = ModalCloseQuery();
        TCloseAction action = caHide;
        if (close && OnClose)
            OnClose(this, action);
        close = close && action != caNone;
    } catch (...) {
        // Left in place, the old result would later be returned by ShowModal as if the user had
        // chosen it.
        FModalResult = 0;
        throw;
    }
    if (!close) {
        FModalResult = 0;
        return;
    }
    // Should done() lead back into HandleClose, the flag makes it agree at once instead of asking
    // a second time.
    FClosing = true;
    dialog->done(FModalResult);
    FClosing = false;
}

bool TCustomForm::ModalCloseQuery()
{
    // Only CloseModal asks through here; HandleClose calls CloseQuery directly, so a different
    // answer here affects closing by a modal result alone.
    return CloseQuery();
}

int TCustomForm::ShowModal()
{
    QDialog *dialog = Dialog();
    if (dialog == nullptr)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    // A second modal run inside the first would share FModal and FModalResult with it and end
    // both.
    if (FModal || dialog->isVisible())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    MakeControlWidgets();
    // Reset before the run, so that the result of an earlier showing is not returned again. FModal
    // must be set before the loop starts, because SetModalResult queues a close only while it is
    // true.
    FModalResult = 0;
    FModal = true;
    PlaceByPosition();
    // Shown modally the form is visible, so that its OnShow and OnActivate may focus a
    // control, and hidden again when it closes. A form without a parent shows only through the
    // dialog's own showing.
    const bool own = Parent() == nullptr;
    // Calls the base version on purpose: the form's own SetVisible would show the dialog before
    // ExecuteForm gets to run it.
    if (own)
        TControl::SetVisible(true);
    // Shared by the normal and the failing exit. FModal falls first, so that a result set by a
    // handler during hiding queues no further close.
    const auto hidden = [&] {
        FModal = false;
        dialog->hide();
        if (own)
            TControl::SetVisible(false);
    };
    int code = QDialog::Rejected;
    try {
        code = UIService().ExecuteForm(*dialog);
    } catch (...) {
        hidden();
        throw;
    }
    hidden();
    // Reached with 0 when the dialog ended without the form setting a result: Accepted becomes
    // mrOk, Rejected becomes mrCancel, and another code is returned as it is.
    if (FModalResult == 0)
        FModalResult = code == QDialog::Accepted ? mrOk : code == QDialog::Rejected ? mrCancel : code;
    return FModalResult;
}

void TCustomForm::Show()
{
    // A form already on screen is not moved by another Show().
    if (!Visible())
        PlaceByPosition();
    SetVisible(true);
}

void TCustomForm::PlaceByPosition()
{
    QDialog *dialog = Dialog();
    // Centres a form once only, so that a later showing keeps the place the user has moved it to.
    // Forms inside a parent and other Position values are left alone.
    if (dialog == nullptr || Parent() != nullptr || FPlaced || (FPosition != poScreenCenter && FPosition != poDesktopCenter))
        return;
    FPlaced = true;
    const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The screen's free area (without panels), or the whole desktop over every screen.
    const QRect area = FPosition == poDesktopCenter ? screen->virtualGeometry() : screen->availableGeometry();
    const QSize size = dialog->frameGeometry().size();
    // A 400 x 300 window in a free area of 1920 x 1040 at the origin lands at 760, 370. Adding
    // left and top matters on a screen, or beside a panel, where the area does not start at 0.
    dialog->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void TCustomForm::Hide()
{
    // Hides directly, without the close question and without OnClose.
    SetVisible(false);
}

void TCustomForm::SetVisible(bool Value)
{
    // The controls' widgets must exist before the window appears.
    if (Value)
        MakeControlWidgets();
    TControl::SetVisible(Value);
    // For a form inside a parent the base call above is all that happens; only a form standing
    // alone drives its dialog here.
    if (Dialog() != nullptr && Parent() == nullptr)
        Dialog()->setVisible(Value);
}

bool TCustomForm::CloseQuery()
{
    // Closing is allowed unless the handler clears the flag, so a form without a handler agrees.
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

bool TCustomForm::HandleClose()
{
    // Set while done() is running for a close that has already been agreed.
    if (FClosing)
        return true;
    if (!CloseQuery())
        return false;
    // The action is preset, so a handler that leaves it alone agrees to the close; caNone refuses
    // it.
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return false;
    // A modal form must end its dialog with a result. Closed by the window's own button nothing
    // has been chosen, so 0 becomes mrCancel, while a result already set is kept.
    if (FModal) {
        if (FModalResult == 0)
            FModalResult = mrCancel;
        FClosing = true;
        Dialog()->done(FModalResult);
        FClosing = false;
    }
    return true;
}

void TCustomForm::Close()
{
    // Asks first: the close event leads to HandleClose, which may refuse.
    if (Dialog())
        Dialog()->close();
}

void TCustomForm::Paint(QPainter &Painter)
{
    if (!OnPaint)
        return;
    // The canvas only borrows the painter, which dies when the paint event returns. EndPainter
    // must therefore run on the failing path too, or the canvas would keep a dangling pointer.
    FCanvas->BeginPainter(&Painter);
    try {
        OnPaint(this);
    } catch (...) {
        FCanvas->EndPainter();
        throw;
    }
    FCanvas->EndPainter();
}

void TCustomForm::ApplyWindowFlags()
{
    QDialog *dialog = Dialog();
    if (dialog == nullptr)
        return;
    // Read before the flags change, because setWindowFlags() hides the window.
    const bool visible = dialog->isVisible();
    // Built anew from border style, icons and form style each time, so the order in which those
    // properties are set does not matter.
    Qt::WindowFlags flags = Qt::Dialog;
    switch (FBorderStyle) {
    case bsNone: flags = Qt::Dialog | Qt::FramelessWindowHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    default: break;
    }
    // CustomizeWindowHint turns off Qt's default decorations, so that only the buttons added below
    // appear.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons.Contains(biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Needs both the icon and a fitting border: a bsSizeToolWin form with biMinimize set still
    // gets no button.
    if (FBorderIcons.Contains(biMinimize) && (FBorderStyle == bsSingle || FBorderStyle == bsSizeable))
        flags |= Qt::WindowMinimizeButtonHint;
    if (FBorderIcons.Contains(biMaximize) && (FBorderStyle == bsSingle || FBorderStyle == bsSizeable))
        flags |= Qt::WindowMaximizeButtonHint;
    if (FBorderIcons.Contains(biHelp))
        flags |= Qt::WindowContextHelpButtonHint;
    if (FFormStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    dialog->setWindowFlags(flags);
    // Fixed borders keep their size.
    const bool sizeable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    dialog->setSizeGripEnabled(false);
    // Sets minimum and maximum to the current size. The other branch lifts both limits again, or a
    // form switched from a fixed to a sizeable border would stay stuck at its old size.
    if (!sizeable)
        dialog->setFixedSize(dialog->size());
    else {
        dialog->setMinimumSize(0, 0);
        dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Changing the flags hides a window; a visible one stays visible.
    if (visible)
        dialog->show();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    // A number outside the enumeration is pulled to the nearest end, so ApplyWindowFlags works
    // with a known style.
    FBorderStyle = std::clamp(Value, bsNone, bsSizeToolWin);
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    FBorderIcons = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    FFormStyle = Value;
    ApplyWindowFlags();
}

TWindowState TCustomForm::WindowState() const
{
    const QDialog *dialog = Dialog();
    if (dialog == nullptr)
        return wsNormal;
    // Asked first because a window can carry both flags: a maximised window that was minimised
    // reports wsMinimized.
    if (dialog->windowState() & Qt::WindowMinimized)
        return wsMinimized;
    if (dialog->windowState() & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    // Replaces the whole state, so wsMinimized also drops a maximised flag, unlike
    // TApplication::Minimize().
    if (QDialog *dialog = Dialog())
        dialog->setWindowState(Value == wsMinimized ? Qt::WindowMinimized : Value == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

TWinControl *TCustomForm::ActiveControl() const
{
    const QDialog *dialog = Dialog();
    // Qt remembers the focus child of an inactive window too, so this can name a control while
    // another window has the keyboard.
    if (dialog == nullptr || dialog->focusWidget() == nullptr)
        return nullptr;
    auto *control = dynamic_cast<TWinControl *>(TControl::FromWidget(dialog->focusWidget()));
    // The form is itself a TWinControl; focus on its own window counts as no active control.
    return control != this ? control : nullptr;
}

void TCustomForm::SetActiveControl(TWinControl *Value)
{
    // Null is ignored and does not take the focus away from the current control.
    if (Value != nullptr && Value->Widget() != nullptr)
        Value->Widget()->setFocus(Qt::OtherFocusReason);
}

bool TCustomForm::DispatchEvent(QEvent *Event)
{
    // OnShow and OnHide hang on the window's events and not on Show() and Hide(), so they also
    // fire for a modal run. These four events return false whether or not a handler ran, and do
    // not go on to the base class.
    switch (Event->type()) {
    case QEvent::WindowActivate:
        if (OnActivate)
            Guard("TCustomForm activate", [&] { OnActivate(this); });
        return false;
    case QEvent::WindowDeactivate:
        if (OnDeactivate)
            Guard("TCustomForm deactivate", [&] { OnDeactivate(this); });
        return false;
    case QEvent::Show:
        if (OnShow)
            Guard("TCustomForm show", [&] { OnShow(this); });
        return false;
    case QEvent::Hide:
        if (OnHide)
            Guard("TCustomForm hide", [&] { OnHide(this); });
        return false;
    default:
        return TScrollingWinControl::DispatchEvent(Event);
    }
}

// ---- TDataModule, TApplication ----

const TClassInfo &TForm::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TForm, TCustomForm>(QStringLiteral("TForm")).Take());
    return Info;
}

TDataModule::TDataModule(TComponent *AOwner)
    : TComponent(AOwner)
{
    // Position in this list decides which of two modules with the same name is found.
    GlobalDataModules().push_back(this);
}

TDataModule::~TDataModule()
{
    // A pointer left behind would be dereferenced by the next lookup, which reads each component's
    // name.
    Unlist(GlobalDataModules(), this);
}

const TClassInfo &TDataModule::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDataModule, TComponent>(QStringLiteral("TDataModule")).Take());
    return Info;
}

TCustomFrame::TCustomFrame(TComponent *AOwner)
    : TScrollingWinControl(AOwner, new QWidget)
{
    // A frame is a plain child widget and joins neither global list, so FindGlobalComponent does
    // not find it.
    FAcceptsControls = true;
    SetBounds(0, 0, 320, 240);
}

const TClassInfo &TCustomFrame::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCustomFrame, TScrollingWinControl>(QStringLiteral("TCustomFrame")).Take());
    return Info;
}

const TClassInfo &TFrame::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TFrame, TCustomFrame>(QStringLiteral("TFrame")).Take());
    return Info;
}

TComponent *FindGlobalComponent(QStringView Name)
{
    // Forms are searched first and hide a data module of the same name; null when neither list has
    // it.
    if (TComponent *form = FindNamed(GlobalForms(), Name))
        return form;
    return FindNamed(GlobalDataModules(), Name);
}

const TClassInfo &TApplication::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TApplication, TComponent>(QStringLiteral("TApplication"))
                                     .Prop(QStringLiteral("Title"), &TApplication::Title, &TApplication::SetTitle)
                                     .Take());
    return Info;
}

QString TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath();
}

QString TApplication::Title() const
{
    return QCoreApplication::applicationName();
}

void TApplication::SetTitle(const QString &Value)
{
    // Qt also uses this name for the application's standard data paths, so changing the title can
    // change those too.
    QCoreApplication::setApplicationName(Value);
}

void TApplication::ProcessMessages()
{
    // Handlers run inside this call, so afterwards a caller cannot assume that its form still
    // exists or is unchanged.
    QCoreApplication::processEvents();
}

namespace {

// The application's windows as the task bar knows them: no menus or tips.
QList<QWidget *> ApplicationWindows()
{
    // Qt still counts a minimised window as visible, which is why Restore() finds the windows
    // again through this list.
    QList<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
            windows.append(window);
    return windows;
}

} // namespace

void TApplication::Minimize()
{
    // Set first: a window that minimises the application when it is minimised itself is
    // reached again from here.
    FMinimized = true;
    // Adding the flag to the existing state keeps a maximised window's other flag for Restore().
    for (QWidget *window : ApplicationWindows())
        if (!window->isMinimized())
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

bool TApplication::WindowShown() const
{
    // Looks at the windows themselves and not at FMinimized, since the user can restore one
    // without the application object. With no windows the answer is false.
    const QList<QWidget *> windows = ApplicationWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *Window) { return !Window->isMinimized(); });
}

void TApplication::Restore()
{
    FMinimized = false;
    // Removes only the minimised flag, so a window that was maximised before comes back maximised.
    for (QWidget *window : ApplicationWindows())
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

TApplication *Application()
{
    // Created on the first call and destroyed at program exit; callers get a plain pointer and
    // must not delete it.
    static const std::unique_ptr<TApplication> Instance = [] {
        auto application = std::make_unique<TApplication>(nullptr);
        application->SetName(QStringLiteral("Application"));
        return application;
    }();
    return Instance.get();
}

void RegisterFormsClasses()
{
    // Must name the same classes as UnRegisterFormsClasses(): one added only here would stay
    // registered.
    RegisterClasses({&TControlScrollBar::StaticClassInfo(), &TScrollingWinControl::StaticClassInfo(), &TScrollBox::StaticClassInfo(),
                     &TCustomForm::StaticClassInfo(), &TForm::StaticClassInfo(), &TDataModule::StaticClassInfo(),
                     &TCustomFrame::StaticClassInfo(), &TFrame::StaticClassInfo(), &TApplication::StaticClassInfo()});
}

void UnRegisterFormsClasses()
{
    UnRegisterClasses({&TControlScrollBar::StaticClassInfo(), &TScrollingWinControl::StaticClassInfo(),
                       &TScrollBox::StaticClassInfo(), &TCustomForm::StaticClassInfo(), &TForm::StaticClassInfo(),
                       &TDataModule::StaticClassInfo(), &TCustomFrame::StaticClassInfo(), &TFrame::StaticClassInfo(),
                       &TApplication::StaticClassInfo()});
}
