/*
 * Implements the tree of visual controls on top of Qt widgets. A control keeps its properties in
 * its own fields and either receives a widget at construction or makes one when Widget() is first
 * called; MakeWidget then applies the kept values, and later setters write to both. An event
 * filter on the widget passes its events to DispatchEvent, which keeps the bounds current and
 * calls the event handlers. FParent and the parent's FControls describe the same link from both
 * ends and have to change together. The order of FControls also gives the tab order, and fonts run
 * down the tree to the children that follow their parent.
 */
#include "Controls.h"

#include "ClassRegistry.h"
#include "ControlTables.h"
#include "Forms.h"
#include "QtGuard.h"
#include "TypInfo_Builder.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

// Hands the widget's events to its control.
class TControlEventFilter : public QObject
{
public:
    // The filter gets no QObject parent, because the control owns it through FFilter.
    explicit TControlEventFilter(TControl *AControl)
        : FControl(AControl)
    {
    }
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // The filter is installed only after FWidgetMade is set, so asking for Widget() here
        // cannot start making one.
        if (Watched != FControl->Widget())
            return false;
        // True ends the event here; false lets Qt deliver it to the widget as usual.
        return FControl->DispatchEvent(Event);
    }

private:
    // Not owned. The control owns the filter, so this pointer lasts as long as the filter is in
    // use.
    TControl *FControl;
};

namespace {

// Name of the dynamic property that leads from a widget back to its control: AttachWidget sets it,
// FromWidget reads it and the destructor clears it.
const char *const ControlProperty = "qvxControl";

} // namespace

// ---- TControl ----

TControl::TControl(TComponent *AOwner, QWidget *AWidget)
    : TComponent(AOwner)
    , FFilter(std::make_unique<TControlEventFilter>(this))
    , FColor(TColor(0xFF00000F))
    , FFont(std::make_unique<TFont>(this))
{
    Q_ASSERT(AWidget != nullptr);
    // Every later change of the font object arrives in FontChanged, even one made directly on the
    // object that Font() returns.
    FFont->OnChange = [this](TPersistent *) { FontChanged(); };
    // Marks the widget as present, so that Widget() returns the given one instead of calling
    // MakeWidget.
    FWidgetMade = true;
    FBounds = AWidget->geometry();
    AttachWidget(AWidget);
    // Called directly rather than through FontChanged, which would take this first use of the font
    // for a change and clear FParentFont.
    ApplyFont();
}

// Leaves the widget to MakeWidget. Until then the setters only fill fields, and the Apply methods
// return early because there is no widget.
TControl::TControl(TComponent *AOwner)
    : TComponent(AOwner)
    , FFilter(std::make_unique<TControlEventFilter>(this))
    , FColor(TColor(0xFF00000F))
    , FFont(std::make_unique<TFont>(this))
{
    FFont->OnChange = [this](TPersistent *) { FontChanged(); };
}

void TControl::AttachWidget(QWidget *AWidget)
{
    FWidget = AWidget;
    // The pointer is stored as a TControl * turned into void *. FromWidget casts back to exactly
    // that type; storing a pointer to another class of the hierarchy could give a different
    // address.
    AWidget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void *>(this)));
    AWidget->installEventFilter(FFilter.get());
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    AWidget->setMouseTracking(true);
}

// Makes the widget on first use, even through a const control. The result can be null: ForgoWidget
// sets FWidgetMade for a control that has no widget, and none is made after that. Code that must
// not cause a widget to be made asks MadeWidget() instead.
QWidget *TControl::Widget() const
{
    if (!FWidgetMade)
        const_cast<TControl *>(this)->MakeWidget();
    return FWidget.data();
}

QWidget *TControl::CreateWidget()
{
    return new QWidget;
}

void TControl::MakeWidget()
{
    // Set before anything else, so that a call of Widget() from the steps below does not start a
    // second widget.
    FWidgetMade = true;
    // It goes into its parent's widget, which comes first.
    QWidget *parent = FParent != nullptr ? FParent->ClientWidget() : nullptr;
    QWidget *w = CreateWidget();
    // Has to come before the Apply calls below, which find the widget through MadeWidget().
    AttachWidget(w);
    if (!Name().isEmpty())
        w->setObjectName(Name());
    if (parent != nullptr)
        w->setParent(parent);
    // Follows setParent because ApplyBounds treats windows differently, and a widget without a
    // parent is a window.
    ApplyBounds(w, FBounds.x(), FBounds.y(), FBounds.width(), FBounds.height());
    if (!FEnabled)
        w->setEnabled(false);
    if (FShowHint && !FHint.isEmpty())
        w->setToolTip(FHint);
    if (FCursor != crDefault)
        w->setCursor(QCursor(CursorToShape(FCursor)));
    // A control whose colour was never assigned keeps the palette Qt gives its widget.
    if (FColorSet)
        ApplyColor();
    // The qualified call sets only this control's font. TWinControl::ApplyFont would also hand the
    // font on to the children.
    TControl::ApplyFont();
    // Lets derived classes finish the widget, such as its focus policy, before it can become
    // visible.
    WidgetMade();
    // A visible control shows with its parent; an invisible one stays hidden when it shows.
    if (parent != nullptr)
        w->setVisible(FVisible);
}

TControl::~TControl()
{
    Destroying();
    // Leaves the parent's list first, so that the parent keeps no pointer to a control that is
    // going away.
    if (FParent != nullptr) {
        FParent->RemoveControl(this);
        FParent = nullptr;
    }
    if (QWidget *widget = FWidget.data()) {
        // The filter and the back pointer go before the widget, since deleting a widget can still
        // send events and those must not reach a control that is half destroyed. For a windowed
        // control, ~TWinControl has already taken the children's widgets off this one, so they are
        // not deleted with it.
        widget->removeEventFilter(FFilter.get());
        widget->setProperty(ControlProperty, QVariant());
        delete widget;
    }
}

// Built on the first call and shared from then on. A Default belongs to the property declared just
// before it, so nothing may be put between the two.
const TClassInfo &TControl::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TControl, TComponent>(QStringLiteral("TControl"))
                                     .Prop(QStringLiteral("Left"), &TControl::Left, &TControl::SetLeft)
                                     .Prop(QStringLiteral("Top"), &TControl::Top, &TControl::SetTop)
                                     .Prop(QStringLiteral("Width"), &TControl::Width, &TControl::SetWidth)
                                     .Prop(QStringLiteral("Height"), &TControl::Height, &TControl::SetHeight)
                                     .Prop(QStringLiteral("Align"), &TControl::Align, &TControl::SetAlign)
                                     .Default(alNone)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TControl::Color, &TControl::SetColor)
                                     .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &TControl::Cursor, &TControl::SetCursor)
                                     .Default(0)
                                     .Prop(QStringLiteral("Enabled"), &TControl::Enabled, &TControl::SetEnabled)
                                     .Default(true)
                                     .Prop(QStringLiteral("Font"), &TControl::Font, &TControl::SetFont)
                                     .Prop(QStringLiteral("Hint"), &TControl::Hint, &TControl::SetHint)
                                     .Prop(QStringLiteral("ParentFont"), &TControl::ParentFont, &TControl::SetParentFont)
                                     .Default(true)
                                     .Prop(QStringLiteral("ShowHint"), &TControl::ShowHint, &TControl::SetShowHint)
                                     .Default(false)
                                     .Prop(QStringLiteral("Visible"), &TControl::Visible, &TControl::SetVisible)
                                     .Default(true)
                                     .Event(QStringLiteral("OnCanResize"), TypeInfoTCanResizeEvent(), &TControl::OnCanResize,
                                            &TControl::OnCanResize)
                                     .Event(QStringLiteral("OnClick"), TypeInfoTNotifyEvent(), &TControl::OnClick, &TControl::OnClick)
                                     .Event(QStringLiteral("OnDblClick"), TypeInfoTNotifyEvent(), &TControl::OnDblClick,
                                            &TControl::OnDblClick)
                                     .Event(QStringLiteral("OnMouseDown"), TypeInfoTMouseEvent(), &TControl::OnMouseDown,
                                            &TControl::OnMouseDown)
                                     .Event(QStringLiteral("OnMouseMove"), TypeInfoTMouseMoveEvent(), &TControl::OnMouseMove,
                                            &TControl::OnMouseMove)
                                     .Event(QStringLiteral("OnMouseUp"), TypeInfoTMouseEvent(), &TControl::OnMouseUp,
                                            &TControl::OnMouseUp)
                                     .Event(QStringLiteral("OnResize"), TypeInfoTNotifyEvent(), &TControl::OnResize, &TControl::OnResize)
                                     .Take());
    return Info;
}

// Starts at the widget itself and climbs, so an inner widget that has no control of its own yields
// the control around it. Clearing the property with an empty QVariant removes it, which is why the
// widget of a control being destroyed is passed over. Null when no widget on the way up has a
// control.
TControl *TControl::FromWidget(const QWidget *Widget)
{
    for (const QWidget *w = Widget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(ControlProperty);
        if (value.isValid())
            return static_cast<TControl *>(value.value<void *>());
    }
    return nullptr;
}

// Moves the control from one parent's list to another's, and takes its widget along if it has one.
// Both checks throw before anything has changed, so a refused call leaves the tree as it was.
void TControl::SetParent(TWinControl *AParent)
{
    if (AParent == FParent)
        return;
    if (AParent == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    // Refuses a loop, in which walks up the tree such as ParentForm would never end. If C is on B
    // and B is on A, putting A on C walks C, B, A, meets the control itself and throws.
    for (TWinControl *p = AParent; p != nullptr; p = p->Parent())
        if (p == this)
            throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    FParent = AParent;
    QWidget *widget = MadeWidget();
    // A new child goes to the end of the list and so comes last in the tab order.
    if (FParent != nullptr)
        FParent->FControls.push_back(this);
    if (widget != nullptr) {
        // Qt moves a widget to (0, 0) of its new parent, so the geometry is read before the move
        // and set again after it.
        const QRect bounds = widget->geometry();
        widget->setParent(FParent != nullptr ? FParent->ClientWidget() : nullptr);
        widget->setGeometry(bounds);
        // A widget given a parent is hidden by Qt; a visible control shows with its parent.
        if (FParent != nullptr)
            widget->setVisible(FVisible);
    }
    // Needs the new FParent, whose font it copies; without a parent it leaves the font as it is.
    if (FParentFont)
        TakeParentFont();
    // Put on a form already on screen, it shows at once.
    if (FParent != nullptr && FParent->ShowsControls()) {
        // Controls put on a parent that is not showing wait for their widgets. Here a windowed
        // control also makes those of the controls on it and lays the tab chain, while any other
        // control needs only its own.
        Widget();
        if (auto *win = dynamic_cast<TWinControl *>(this))
            win->MakeControlWidgets();
    }
}

TComponent *TControl::GetParentComponent() const
{
    return FParent;
}

// A component that is not a windowed control cannot be a parent and is ignored without an error.
void TControl::SetParentComponent(TComponent *Value)
{
    if (Value == nullptr) {
        SetParent(nullptr);
        return;
    }
    if (auto *parent = dynamic_cast<TWinControl *>(Value))
        SetParent(parent);
}

// Climbs to the topmost control and returns it if it is a form, otherwise null. A form without a
// parent returns itself.
TCustomForm *TControl::ParentForm() const
{
    const TControl *control = this;
    while (control->Parent() != nullptr)
        control = control->Parent();
    return dynamic_cast<TCustomForm *>(const_cast<TControl *>(control));
}

// A widget that exists gives the position, since it may have been moved without a call of
// SetBounds; FBounds answers in its absence.
int TControl::Left() const
{
    const QWidget *w = MadeWidget();
    return w ? w->x() : FBounds.x();
}

int TControl::Top() const
{
    const QWidget *w = MadeWidget();
    return w ? w->y() : FBounds.y();
}

// The width of a window includes its frame: 400 pixels inside with 8 on each side give 416 here
// and 400 from ClientWidth. Height works the same way.
int TControl::Width() const
{
    SizeNeeded();
    const QWidget *w = MadeWidget();
    if (w == nullptr)
        return FBounds.width();
    return w->isWindow() ? w->frameGeometry().width() : w->width();
}

int TControl::Height() const
{
    SizeNeeded();
    const QWidget *w = MadeWidget();
    if (w == nullptr)
        return FBounds.height();
    return w->isWindow() ? w->frameGeometry().height() : w->height();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // Asked only when the size would change, not for a mere move. The handler may alter both
    // values, and a refusal keeps the old size but not the old position: a 100x50 control sent to
    // (10, 10) at 200x50 still moves there, at 100x50.
    if (OnCanResize && (AWidth != Width() || AHeight != Height())) {
        bool resize = true;
        OnCanResize(this, AWidth, AHeight, resize);
        if (!resize) {
            AWidth = Width();
            AHeight = Height();
        }
    }
    FBounds = QRect(ALeft, ATop, AWidth, AHeight);
    if (QWidget *w = MadeWidget())
        ApplyBounds(w, ALeft, ATop, AWidth, AHeight);
}

void TControl::ApplyBounds(QWidget *W, int ALeft, int ATop, int AWidth, int AHeight)
{
    if (W->isWindow()) {
        // Platform bounds of a window include its frame.
        const QRect frame = W->frameGeometry();
        // The frame's share is taken off because QWidget::resize sets the inner size. With a frame
        // of 416x439 around 400x400, a request for 600x500 resizes the inside to 584x461.
        const int extraW = frame.width() - W->width();
        const int extraH = frame.height() - W->height();
        W->move(ALeft, ATop);
        W->resize(std::max(AWidth - extraW, 0), std::max(AHeight - extraH, 0));
    } else {
        W->setGeometry(ALeft, ATop, AWidth, AHeight);
    }
}

int TControl::ClientWidth() const
{
    SizeNeeded();
    const QWidget *w = MadeWidget();
    return w ? w->width() : FBounds.width();
}

// Sets the inner size as given: unlike SetBounds it does not ask OnCanResize and takes off no
// frame. A negative value counts as 0. SetClientHeight does the same for the height.
void TControl::SetClientWidth(int Value)
{
    FBounds.setWidth(std::max(Value, 0));
    if (QWidget *w = MadeWidget())
        w->resize(std::max(Value, 0), w->height());
}

int TControl::ClientHeight() const
{
    SizeNeeded();
    const QWidget *w = MadeWidget();
    return w ? w->height() : FBounds.height();
}

void TControl::SetClientHeight(int Value)
{
    FBounds.setHeight(std::max(Value, 0));
    if (QWidget *w = MadeWidget())
        w->resize(w->width(), std::max(Value, 0));
}

QString TControl::GetText() const
{
    return FText;
}

void TControl::SetText(const QString &Value)
{
    FText = Value;
    Invalidate();
}

void TControl::SetColor(TColor Value)
{
    FColor = Value;
    // Remembers that a colour was chosen, so that MakeWidget applies it if the widget does not
    // exist yet.
    FColorSet = true;
    ApplyColor();
}

void TControl::ApplyColor()
{
    QWidget *w = MadeWidget();
    if (w == nullptr)
        return;
    QPalette palette = w->palette();
    const QColor color = ColorToQColor(FColor);
    // The widget decides which palette role paints its background, so the colour goes to that role
    // instead of a fixed one.
    palette.setColor(w->backgroundRole(), color);
    w->setPalette(palette);
    // With clNone, Qt does not fill the background, and what lies behind the widget can show
    // through.
    w->setAutoFillBackground(FColor != clNone);
}

// Copies the values; the passed font remains the caller's. Null is ignored.
void TControl::SetFont(TFont *Value)
{
    if (Value != nullptr)
        FFont->Assign(Value);
}

void TControl::FontChanged()
{
    // A font change of the control's own ends its following of the parent. The flag marks changes
    // that come from TakeParentFont, which must leave FParentFont as it is.
    if (!FTakingParentFont)
        FParentFont = false;
    ApplyFont();
}

void TControl::ApplyFont()
{
    QWidget *w = MadeWidget();
    if (w == nullptr)
        return;
    // A control takes its font again each time it is placed or its parent's font changes: a
    // colour the widget already has as its own is not given again, as Qt would resolve the
    // palette of the widget and all its children each time.
    w->setFont(FontToQFont(*FFont));
    const QColor color = ColorToQColor(FFont->Color());
    const QPalette::ColorRole role = w->foregroundRole();
    const QPalette &current = w->palette();
    bool own = w->testAttribute(Qt::WA_SetPalette);
    // The write is skipped only if all three groups hold this colour as an explicit entry. A
    // colour that is merely inherited could change with the parent, and one differing group is
    // enough to write the palette again.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        own = own && current.isBrushSet(group, role) && current.color(group, role) == color;
    if (own)
        return;
    QPalette palette = current;
    palette.setColor(role, color);
    w->setPalette(palette);
}

// True copies the parent's font at once; false keeps the font the control has now.
void TControl::SetParentFont(bool Value)
{
    FParentFont = Value;
    if (Value)
        TakeParentFont();
}

void TControl::TakeParentFont()
{
    if (FParent == nullptr)
        return;
    // Raised around Assign, whose change notice runs into FontChanged. It has to drop on an
    // exception too, or later changes of the control's own font would no longer clear FParentFont.
    FTakingParentFont = true;
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        FTakingParentFont = false;
        throw;
    }
    FTakingParentFont = false;
}

void TControl::SetEnabled(bool Value)
{
    FEnabled = Value;
    if (QWidget *w = MadeWidget())
        w->setEnabled(Value);
}

void TControl::SetVisible(bool Value)
{
    FVisible = Value;
    QWidget *w = MadeWidget();
    if (w == nullptr)
        return;
    // A control without a parent stays hidden (it would show as a window of its own); a form
    // shows itself.
    if (FParent != nullptr)
        w->setVisible(Value);
}

void TControl::SetHint(const QString &Value)
{
    FHint = Value;
    if (QWidget *w = MadeWidget())
        w->setToolTip(FShowHint ? Value : QString());
}

void TControl::SetShowHint(bool Value)
{
    FShowHint = Value;
    // Setting the same hint again makes SetHint choose the tooltip anew, empty while hints are
    // off.
    SetHint(FHint);
}

void TControl::SetCursor(int Value)
{
    FCursor = Value;
    if (QWidget *w = MadeWidget()) {
        // Without a cursor of its own, the widget shows its parent's.
        if (Value == crDefault)
            w->unsetCursor();
        else
            w->setCursor(QCursor(CursorToShape(Value)));
    }
}

void TControl::Invalidate()
{
    if (QWidget *w = MadeWidget())
        w->update();
}

// Paints before it returns, whereas Invalidate leaves the painting to the event loop.
void TControl::Repaint()
{
    if (QWidget *w = MadeWidget())
        w->repaint();
}

void TControl::PaintTo(QPainter &Painter, int X, int Y)
{
    // Makes the widget if needed, so a control can be painted without ever having been on screen.
    // A control that has forgone its widget paints nothing.
    if (QWidget *w = Widget()) {
        // Rendering a hidden widget lays it out first; ensure a size even before it was shown.
        if (!w->testAttribute(Qt::WA_WState_Polished))
            w->ensurePolished();
        w->render(&Painter, QPoint(X, Y), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

void TControl::SetName(const QString &NewName)
{
    const QString oldName = Name();
    // Decided before the renaming, while the old name can still be compared. A control named
    // Button1 with the text Button1 takes the new name as its text; one that reads Save keeps it.
    // During loading the text is left alone.
    const bool follow = FSetsCaption && !IsState(csLoading) && GetText() == oldName;
    TComponent::SetName(NewName);
    // Comes after TComponent::SetName, which throws on a bad or duplicate name, so a refused name
    // never reaches the widget.
    if (QWidget *w = MadeWidget())
        w->setObjectName(NewName);
    if (follow)
        SetText(NewName);
}

// An exception from the handler goes to the caller; only DispatchEvent wraps this call in Guard.
void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

// Handlers called from Qt events go through here, because an exception must not travel through
// Qt's event delivery.
void TControl::Guard(const char *Context, const std::function<void()> &Body)
{
    GuardedCall(Context, Body);
}

// Each case returns false, so the widget still gets the event after the handlers have run.
// TWinControl adds the cases that consume keys.
bool TControl::DispatchEvent(QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        // A press of another button clears the flag: pressing right while left is held means that
        // releasing left gives no click.
        FPressed = mouse->button() == Qt::LeftButton;
        if (OnMouseDown) {
            const QPoint p = mouse->position().toPoint();
            Guard("TControl mouse down", [&] {
                OnMouseDown(this, MouseButtonOf(mouse->button()), ShiftStateOf(mouse->modifiers(), mouse->buttons()), p.x(), p.y());
            });
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        const QPoint p = mouse->position().toPoint();
        // A click needs a left press seen earlier and a left release inside the widget, so
        // dragging off before letting go cancels it. It is worked out before OnMouseUp runs, and
        // what that handler does to the widget no longer affects it.
        const bool click = FPressed && mouse->button() == Qt::LeftButton && ClicksOnRelease() && Widget() != nullptr &&
                           Widget()->rect().contains(p);
        FPressed = false;
        if (OnMouseUp)
            Guard("TControl mouse up", [&] {
                OnMouseUp(this, MouseButtonOf(mouse->button()), ShiftStateOf(mouse->modifiers(), mouse->buttons()), p.x(), p.y());
            });
        if (click)
            Guard("TControl click", [&] { Click(); });
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        const QPoint p = mouse->position().toPoint();
        // Qt sends this event in place of the second press, so the mouse-down handler is called
        // here, with ssDouble. FPressed stays false, and the second release gives no click. A
        // double click thus runs down, up, click, down, double click, up.
        if (OnMouseDown)
            Guard("TControl mouse down", [&] {
                OnMouseDown(this, MouseButtonOf(mouse->button()), ShiftStateOf(mouse->modifiers(), mouse->buttons(), true), p.x(),
                            p.y());
            });
        if (OnDblClick && mouse->button() == Qt::LeftButton)
            Guard("TControl double click", [&] { OnDblClick(this); });
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        if (OnMouseMove) {
            const QPoint p = mouse->position().toPoint();
            Guard("TControl mouse move", [&] { OnMouseMove(this, ShiftStateOf(mouse->modifiers(), mouse->buttons()), p.x(), p.y()); });
        }
        return false;
    }
    case QEvent::Move:
        // Kept for when the widget is gone.
        FBounds.moveTo(Left(), Top());
        return false;
    case QEvent::Resize:
        // Brought up to date before OnResize, so that FBounds already holds the new outer size
        // when the handler runs.
        FBounds = QRect(Left(), Top(), Width(), Height());
        if (OnResize)
            Guard("TControl resize", [&] { OnResize(this); });
        return false;
    default:
        return false;
    }
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent *AOwner, QWidget *AWidget)
    : TControl(AOwner, AWidget)
{
    // WidgetMade runs only for widgets from MakeWidget, so a widget passed in gets its focus
    // policy here.
    AWidget->setFocusPolicy(Qt::StrongFocus);
}

TWinControl::TWinControl(TComponent *AOwner)
    : TControl(AOwner)
{
}

TWinControl::~TWinControl()
{
    Destroying();
    // Every control has an owner that frees it (a component owner, a dialog object, a script);
    // the children are only let go, so that nothing is freed twice.
    while (!FControls.empty()) {
        TControl *child = FControls.back();
        FControls.pop_back();
        // Cleared so that the child's destructor does not later call RemoveControl on a parent
        // that no longer exists.
        child->FParent = nullptr;
        // The child's widget has to be off this one before ~TControl deletes it, because Qt
        // deletes child widgets with their parent.
        if (QWidget *widget = child->MadeWidget()) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
}

// TabOrder is marked as not stored: it has no field and is worked out from the place in the
// parent's list.
const TClassInfo &TWinControl::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TWinControl, TControl>(QStringLiteral("TWinControl"))
                                     .Prop(QStringLiteral("TabOrder"), &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                     .Stored(false)
                                     .Prop(QStringLiteral("TabStop"), &TWinControl::TabStop, &TWinControl::SetTabStop)
                                     .Default(true)
                                     .Event(QStringLiteral("OnEnter"), TypeInfoTNotifyEvent(), &TWinControl::OnEnter, &TWinControl::OnEnter)
                                     .Event(QStringLiteral("OnExit"), TypeInfoTNotifyEvent(), &TWinControl::OnExit, &TWinControl::OnExit)
                                     .Event(QStringLiteral("OnKeyDown"), TypeInfoTKeyEvent(), &TWinControl::OnKeyDown,
                                            &TWinControl::OnKeyDown)
                                     .Event(QStringLiteral("OnKeyPress"), TypeInfoTKeyPressEvent(), &TWinControl::OnKeyPress,
                                            &TWinControl::OnKeyPress)
                                     .Event(QStringLiteral("OnKeyUp"), TypeInfoTKeyEvent(), &TWinControl::OnKeyUp, &TWinControl::OnKeyUp)
                                     .Take());
    return Info;
}

// Takes the control off the list only; resetting its FParent is left to the caller. A control that
// is not listed changes nothing.
void TWinControl::RemoveControl(const TControl *Control)
{
    // Searching from the back finds at once a child that was added last, which suits owners that
    // free their components last first.
    const auto at = std::find(FControls.rbegin(), FControls.rend(), Control);
    // A reverse iterator's base() points one element further on, hence the step: for B in A, B, C,
    // base() is C and next(at).base() is B.
    if (at != FControls.rend())
        FControls.erase(std::next(at).base());
}

// Deletes the widgets of the children while the control objects live on, without a parent, for
// their owners to free.
void TWinControl::FreeControlWidgets()
{
    std::vector<TControl *> controls;
    // The list is emptied first, so that anything reaching this control during the deletions finds
    // no children.
    controls.swap(FControls);
    for (TControl *child : controls) {
        child->FParent = nullptr;
        child->ForgoWidget();
    }
    // In the order they were put on: Qt finds each at the front of the children left.
    for (TControl *child : controls)
        delete child->MadeWidget();
}

void TControl::ForgoWidget()
{
    // A control that never made its widget makes none later either, nor do the controls on it
    // whose widgets go with this one.
    FWidgetMade = true;
    if (auto *win = dynamic_cast<TWinControl *>(this))
        for (TControl *child : win->FControls)
            child->ForgoWidget();
}

// A control contains itself; null is contained nowhere.
bool TWinControl::ContainsControl(const TControl *Control) const
{
    for (const TControl *c = Control; c != nullptr; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::SetTabStop(bool Value)
{
    FTabStop = Value;
    if (QWidget *w = MadeWidget())
        w->setFocusPolicy(FocusPolicy());
}

// A tab stop takes the focus by Tab and by click. Without it, TakesFocusOnClick decides whether a
// click still does.
Qt::FocusPolicy TWinControl::FocusPolicy() const
{
    if (FTabStop)
        return Qt::StrongFocus;
    return TakesFocusOnClick() ? Qt::ClickFocus : Qt::NoFocus;
}

// Counts the windowed siblings ahead of this one; other controls share the list but take no
// number. With a graphic control, A and B in the list, A has 0 and B has 1. Without a parent the
// result is 0.
int TWinControl::TabOrder() const
{
    if (Parent() == nullptr)
        return 0;
    int order = 0;
    for (const TControl *c : Parent()->FControls) {
        if (c == this)
            return order;
        if (dynamic_cast<const TWinControl *>(c) != nullptr)
            ++order;
    }
    return -1;
}

void TWinControl::SetTabOrder(int Value)
{
    TWinControl *parent = Parent();
    if (parent == nullptr)
        return;
    auto &list = parent->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Position among the windowed siblings.
    auto at = list.begin();
    // The control is already out of the list, so only the others count. Moving C to 1 in A, g, B,
    // C, with g graphic, passes A, stops at g and gives A, C, g, B. A value of 0 or less puts it
    // first, one past the end puts it last.
    for (int seen = 0; at != list.end() && seen < Value; ++at)
        if (dynamic_cast<TWinControl *>(*at) != nullptr)
            ++seen;
    list.insert(at, this);
    parent->ApplyTabOrder();
}

void TWinControl::ApplyTabOrder()
{
    QWidget *previous = MadeWidget();
    // A control without its widget has no widgets on it either.
    if (previous == nullptr)
        return;
    // Qt orders no chain under a window that takes no focus, which a form is (a click on its
    // empty part leaves the focus where it was): the window takes the click focus while the
    // chain is laid.
    QWidget *window = previous->window();
    const Qt::FocusPolicy policy = window->focusPolicy();
    if (policy == Qt::NoFocus)
        window->setFocusPolicy(Qt::ClickFocus);
    ChainTabOrder(previous);
    // The borrowed policy is taken back, so the window ignores clicks for focus as before.
    if (policy == Qt::NoFocus)
        window->setFocusPolicy(policy);
}

// Previous is the last widget put in the chain and is passed by reference, so that a nested call
// moves it on for its caller. For P holding A and B, with A1 on A, the chain is P, A, A1, B; by
// value, B would be placed straight after A.
void TWinControl::ChainTabOrder(QWidget *&Previous) const
{
    // Qt puts a widget given its place in the chain there alone, ahead of the children it
    // leaves behind: each container is followed by its own controls, at any depth, before the
    // control after it comes.
    for (TControl *c : FControls) {
        auto *win = dynamic_cast<TWinControl *>(c);
        QWidget *widget = win != nullptr ? win->MadeWidget() : nullptr;
        // Skips controls that are not windowed and those without a widget, together with whatever
        // is on them.
        if (widget == nullptr)
            continue;
        QWidget::setTabOrder(Previous, widget);
        Previous = widget;
        win->ChainTabOrder(Previous);
    }
}

// The recursion is in MakeWidgets, so the tab chain is laid once, when all the widgets exist, and
// not again at each level.
void TWinControl::MakeControlWidgets()
{
    MakeWidgets();
    // Widgets made at different times stand in Qt's focus chain in the order they were made.
    ApplyTabOrder();
}

// Works from the parent down. Widgets that exist are kept, so it can be called again after
// controls have been added.
void TWinControl::MakeWidgets()
{
    Widget();
    for (TControl *c : FControls) {
        c->Widget();
        if (auto *win = dynamic_cast<TWinControl *>(c))
            win->MakeWidgets();
    }
}

bool TWinControl::ShowsControls() const
{
    const QWidget *w = MadeWidget();
    if (w == nullptr)
        return false;
    const QWidget *client = ClientWidget();
    // Qt calls a widget visible only if its ancestors are shown too, so this is false on a form
    // that is not open yet.
    return client != nullptr && client->isVisible();
}

// The widget is shown first, since ShowsControls looks at actual visibility; the controls on it
// then get the widgets they had been waiting for.
void TWinControl::SetVisible(bool Value)
{
    TControl::SetVisible(Value);
    if (Value && ShowsControls())
        MakeControlWidgets();
}

void TWinControl::WidgetMade()
{
    TControl::WidgetMade();
    // Applies a TabStop that was set before there was a widget.
    MadeWidget()->setFocusPolicy(FocusPolicy());
}

bool TWinControl::Focused() const
{
    const QWidget *w = MadeWidget();
    return w != nullptr && w->hasFocus();
}

bool TWinControl::CanFocus() const
{
    const QWidget *w = Widget();
    if (w == nullptr)
        return false;
    // One disabled or invisible control on the way up to the root is enough to refuse the focus.
    for (const TControl *c = this; c != nullptr; c = c->Parent())
        if (!c->Enabled() || !c->Visible())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    Widget()->setFocus(Qt::OtherFocusReason);
}

// The list is in calling order. Comparing the form with this control keeps a form that receives
// the key itself from being told twice.
std::vector<TWinControl *> TWinControl::KeyHandlers()
{
    std::vector<TWinControl *> handlers;
    // A form that previews keys sees them before the control that has the focus.
    if (TCustomForm *form = ParentForm(); form != nullptr && form != this && form->KeyPreview())
        handlers.push_back(form);
    handlers.push_back(this);
    return handlers;
}

bool TWinControl::IsPropagatedKey() const
{
    // Qt hands a key the focused child did not take on to its parents; the platform's parents
    // see keys only through KeyPreview.
    const QWidget *widget = MadeWidget();
    const QWidget *focus = QApplication::focusWidget();
    return widget != nullptr && focus != nullptr && focus != widget && widget->isAncestorOf(focus);
}

// A child taking the font applies it and so passes it on in turn. The change runs down the tree
// and stops at controls with a font of their own. The children are served even if this control has
// no widget yet.
void TWinControl::ApplyFont()
{
    TControl::ApplyFont();
    for (TControl *child : FControls)
        if (child->ParentFont())
            child->TakeParentFont();
}

bool TWinControl::DispatchEvent(QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::FocusIn:
        if (OnEnter)
            Guard("TWinControl enter", [&] { OnEnter(this); });
        return false;
    case QEvent::FocusOut:
        if (OnExit)
            Guard("TWinControl exit", [&] { OnExit(this); });
        return false;
    case QEvent::KeyPress: {
        // The replaced event sent below comes back through this filter. Without the flag the
        // handlers would see it as a new key and could replace it endlessly.
        if (FResending || IsPropagatedKey())
            return false;
        auto *key = static_cast<QKeyEvent *>(Event);
        const TShiftState shift = ShiftStateOf(key->modifiers());
        const int virtualKey = QtKeyToVirtualKey(key->key(), key->modifiers());
        const std::vector<TWinControl *> handlers = KeyHandlers();
        // One variable for all handlers: a form that previews keys changes the code the control's
        // own handler then sees.
        std::uint16_t code = std::uint16_t(virtualKey);
        // A key without a virtual code, such as main-keyboard punctuation, skips OnKeyDown but can
        // still reach OnKeyPress through its text.
        if (virtualKey != 0)
            for (TWinControl *handler : handlers)
                if (handler->OnKeyDown) {
                    Guard("TWinControl key down", [&] { handler->OnKeyDown(handler, code, shift); });
                    // A handler that clears the key consumes it.
                    if (code == 0)
                        return true;
                }
        QString text = key->text();
        // Keys that give no text, such as the arrows, do not raise OnKeyPress.
        if (text.size() == 1) {
            QChar character = text.at(0);
            for (TWinControl *handler : handlers)
                if (handler->OnKeyPress && !character.isNull())
                    Guard("TWinControl key press", [&] { handler->OnKeyPress(handler, character); });
            // Character 0 types nothing.
            text = character.isNull() ? QString() : QString(character);
        }
        // Nothing was changed, so Qt delivers the original event. This has to be tested before the
        // next case, or an arrow key, whose text is empty from the start, would count as consumed.
        if (code == virtualKey && text == key->text())
            return false;
        // The handlers removed the character but kept the key: the key press ends here.
        if (code == virtualKey && text.isEmpty())
            return true;
        // The handlers changed the key or the character: the widget receives those instead.
        int qtKey = key->key();
        Qt::KeyboardModifiers modifiers = key->modifiers();
        Qt::KeyboardModifiers keypad;
        // A handler that turns 13 into 9 makes the widget receive Key_Tab. The keypad bit follows
        // the new code, so 101 arrives as Key_5 with the keypad modifier and 9 without it. A code
        // without a Qt key leaves the original key in place.
        if (code != virtualKey && VirtualKeyToQtKey(code, qtKey, keypad))
            modifiers = (modifiers & ~Qt::KeypadModifier) | keypad;
        if (Widget() != nullptr) {
            QKeyEvent replaced(QEvent::KeyPress, qtKey, modifiers, text, key->isAutoRepeat());
            // sendEvent returns only after the event has been handled, so the flag covers the
            // whole delivery.
            FResending = true;
            QCoreApplication::sendEvent(Widget(), &replaced);
            FResending = false;
        }
        // The widget has had the replacement and must not get the original as well.
        return true;
    }
    case QEvent::KeyRelease: {
        if (IsPropagatedKey())
            return false;
        auto *key = static_cast<QKeyEvent *>(Event);
        const int virtualKey = QtKeyToVirtualKey(key->key(), key->modifiers());
        if (virtualKey == 0)
            return false;
        // Nothing is sent again for a release: another nonzero code is seen only by the handlers
        // that follow, while 0 consumes the event.
        std::uint16_t code = std::uint16_t(virtualKey);
        for (TWinControl *handler : KeyHandlers())
            if (handler->OnKeyUp) {
                Guard("TWinControl key up", [&] { handler->OnKeyUp(handler, code, ShiftStateOf(key->modifiers())); });
                if (code == 0)
                    return true;
            }
        return false;
    }
    default:
        return TControl::DispatchEvent(Event);
    }
}

// ---- TGraphicControl, TCustomControl ----

TGraphicControl::TGraphicControl(TComponent *AOwner, QWidget *AWidget)
    : TControl(AOwner, AWidget)
{
    AWidget->setFocusPolicy(Qt::NoFocus);
}

TGraphicControl::TGraphicControl(TComponent *AOwner)
    : TControl(AOwner)
{
}

// Overrides whatever focus policy the made widget came with, so that a graphic control does not
// take the focus.
void TGraphicControl::WidgetMade()
{
    TControl::WidgetMade();
    MadeWidget()->setFocusPolicy(Qt::NoFocus);
}

const TClassInfo &TGraphicControl::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TGraphicControl, TControl>(QStringLiteral("TGraphicControl")).Take());
    return Info;
}

// Passes a finished widget to the base, so it exists from construction and CreateWidget is not
// asked.
TCustomControl::TCustomControl(TComponent *AOwner)
    : TWinControl(AOwner, new QWidget)
{
}

const TClassInfo &TCustomControl::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCustomControl, TWinControl>(QStringLiteral("TCustomControl")).Take());
    return Info;
}

// The list has to match the one in UnRegisterControlsClasses, or a class would stay registered
// after the others have gone.
void RegisterControlsClasses()
{
    RegisterClasses({&TControl::StaticClassInfo(), &TWinControl::StaticClassInfo(), &TGraphicControl::StaticClassInfo(),
                     &TCustomControl::StaticClassInfo()});
}

void UnRegisterControlsClasses()
{
    UnRegisterClasses({&TControl::StaticClassInfo(), &TWinControl::StaticClassInfo(), &TGraphicControl::StaticClassInfo(),
                       &TCustomControl::StaticClassInfo()});
}
