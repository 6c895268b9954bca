#include "controls/qvxPopupForm.h"

#include "QtGuard.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHideEvent>
#include <QPalette>

namespace {

// The designer's one record of when a pop-up went; process-wide like the pop-ups themselves.
qint64 gLastDeactivated = 0;

const QElapsedTimer &Clock()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

} // namespace

TqvxPopupForm::TqvxPopupForm(QWidget *AParent) : QWidget(AParent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("qvxPopupForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
}

qint64 TqvxPopupForm::TickCount() { return Clock().elapsed() + 1000; }

qint64 TqvxPopupForm::LastDeactivated() { return gLastDeactivated; }

bool TqvxPopupForm::JustClosed()
{
    return gLastDeactivated != 0 && TickCount() - gLastDeactivated < 50;
}

void TqvxPopupForm::ResetLastDeactivated() { gLastDeactivated = 0; }

void TqvxPopupForm::hideEvent(QHideEvent *Event)
{
    QWidget::hideEvent(Event);
    // A pop-up is hidden when it loses the activation (the platform closes a pop-up on any
    // press outside it) or when a choice hides it: either way it counts as deactivated.
    gLastDeactivated = TickCount();
    if (!FClosing)
        close();
}

void TqvxPopupForm::closeEvent(QCloseEvent *Event)
{
    QWidget::closeEvent(Event);
    if (FClosing)
        return;
    FClosing = true;
    gLastDeactivated = TickCount();
    if (OnClose) {
        const std::function<void()> handler = std::move(OnClose);
        OnClose = nullptr;
        GuardedCall("TqvxPopupForm", [&] { handler(); });
    }
    if (ModalResult == 0)
        deleteLater();
}
