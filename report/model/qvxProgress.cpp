/*
 * Shows a small frameless window with a message, a bar and a Cancel button while long work runs on
 * the same thread. The constructor builds the controls and disables the active window; Execute
 * then readies the bar and shows the result, and Tick or SetPosition move it forward. Those calls
 * also run the event queue, so a Cancel click is handled inside them, and the working code learns
 * of it from the terminated flag or OnCancel. Hiding or destroying the window enables the disabled
 * one again.
 */
#include "qvxProgress.h"

#include "QtGuard.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

TqvxProgress::TqvxProgress(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("qvxProgress"));
    setModal(false);
    setFixedSize(271, 101);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setGeometry(0, 0, 271, 101);

    LMessage = new QLabel(Panel1);
    LMessage->setObjectName(QStringLiteral("LMessage"));
    LMessage->setGeometry(16, 15, 237, 20);
    LMessage->setAlignment(Qt::AlignCenter);

    Bar = new QProgressBar(Panel1);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setGeometry(16, 37, 237, 17);
    Bar->setTextVisible(false);
    Bar->setRange(0, 100);
    Bar->setValue(0);

    CancelB = new QPushButton(Panel1);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    CancelB->setGeometry(100, 64, 75, 25);
    CancelB->setText(qvxResourceText(QStringLiteral("2")));
    // Without this, Enter in the dialog would press Cancel, since push buttons in a QDialog are
    // auto-default.
    CancelB->setAutoDefault(false);
    connect(CancelB, &QPushButton::clicked, this, Guarded("TqvxProgress::CancelBClick", [this] { CancelBClick(); }));

    // The window the user worked in stays visible but takes no input while the report runs.
    FActiveForm = QApplication::activeWindow();
    if (FActiveForm == this)
        FActiveForm = nullptr;
    if (FActiveForm)
        FActiveForm->setEnabled(false);

    // Mirroring reads the children's final geometry, so it has to follow all the setGeometry calls
    // above.
    if (QApplication::isRightToLeft())
        FlipChildren();

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TqvxProgress::~TqvxProgress()
{
    // Needed besides hideEvent: once this destructor has run, a hide done by the base class no
    // longer reaches the override.
    EnableActiveForm();
}

void TqvxProgress::Execute(int AMaxValue, const QString &AMsg, bool ACanceled, bool AProgress)
{
    FTerminated = false;
    CancelB->setVisible(ACanceled);
    SetShowProgress(AProgress);
    Bar->setRange(0, AMaxValue);
    Bar->setValue(0);
    SetMessage(AMsg);
    MakeFullyVisible();
    show();
    ProcessMessages();
}

void TqvxProgress::Reset()
{
    SetPosition(0);
}

void TqvxProgress::Tick()
{
    // Stops at the maximum; with a range of 0 to 0 a tick does nothing, not even run the event
    // queue.
    if (Position() >= Bar->minimum() && Position() < Bar->maximum())
        SetPosition(Position() + 1);
}

QString TqvxProgress::Message() const
{
    return LMessage->text();
}

void TqvxProgress::SetMessage(const QString &Value)
{
    LMessage->setText(Value);
    // Paints at once, so the new text shows even if the caller doesn't return to the event loop.
    LMessage->repaint();
}

int TqvxProgress::Position() const
{
    return Bar->value();
}

void TqvxProgress::SetPosition(int Value)
{
    // Values outside the range are clamped: with 0 to 100, 150 becomes 100.
    Bar->setValue(qBound(Bar->minimum(), Value, Bar->maximum()));
    raise();
    ProcessMessages();
}

void TqvxProgress::SetShowProgress(bool Value)
{
    FShowProgress = Value;
    Bar->setVisible(Value);
    // With the bar hidden the message moves down into its place.
    LMessage->move(LMessage->x(), Value ? 15 : 35);
}

void TqvxProgress::SetTerminated(bool Value)
{
    FTerminated = Value;
    // Hidden rather than closed: closing a dialog asks reject(), which is Cancel here.
    if (Value)
        hide();
}

void TqvxProgress::CancelBClick()
{
    // Terminated first: the report notices it even when the handler raises.
    SetTerminated(true);
    if (OnCancel)
        OnCancel();
}

void TqvxProgress::reject()
{
    // Esc is the Cancel button's key, and like the button it works only while it is shown.
    if (CancelB->isVisible() && CancelB->isEnabled())
        CancelB->click();
}

void TqvxProgress::hideEvent(QHideEvent *AEvent)
{
    EnableActiveForm();
    QDialog::hideEvent(AEvent);
}

void TqvxProgress::mousePressEvent(QMouseEvent *AEvent)
{
    // The window has no caption: a press anywhere on its surface drags it.
    if (AEvent->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(AEvent);
        return;
    }
    AEvent->accept();
    // Where the platform can't move the window itself, this returns false and mouseMoveEvent does
    // the dragging.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    FDragging = true;
    // A press at (450, 320) on a window at (400, 300) stores (50, 20); moving to (460, 330) then
    // puts the window at (410, 310).
    FDragOffset = AEvent->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TqvxProgress::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FDragging && (AEvent->buttons() & Qt::LeftButton)) {
        move(AEvent->globalPosition().toPoint() - FDragOffset);
        AEvent->accept();
        return;
    }
    FDragging = false;
    QDialog::mouseMoveEvent(AEvent);
}

void TqvxProgress::EnableActiveForm()
{
    // The QPointer turns null if that window was destroyed meanwhile.
    if (FActiveForm)
        FActiveForm->setEnabled(true);
}

void TqvxProgress::FlipChildren()
{
    const QList<QWidget *> children = Panel1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Cancel, at x 100 and 75 wide in the 271 wide panel, goes to 96.
    for (QWidget *child : children)
        child->move(Panel1->width() - child->x() - child->width(), child->y());
}

void TqvxProgress::MakeFullyVisible()
{
    if (!FActiveForm)
        return;
    QScreen *screen = FActiveForm->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!area.contains(frameGeometry()))
        move(area.center() - rect().center());
}

void TqvxProgress::ProcessMessages()
{
    QCoreApplication::processEvents();
}
