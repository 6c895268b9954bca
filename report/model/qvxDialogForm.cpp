#include "qvxDialogForm.h"

#include "Components.h"
#include "UIService.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>

TqvxDialogForm::TqvxDialogForm(TComponent *AOwner) : QDialog(nullptr)
{
    // A page under construction in thread-safe mode says so with this tag.
    FThreadSafe = AOwner && AOwner->Tag() == 318;
    OnCloseQuery = [](TObject *, bool &CanClose) { CanClose = false; };
}

bool TqvxDialogForm::CloseQuery()
{
    // Called from Qt (the close button, Esc through reject): a script handler's error ends here.
    bool canClose = true;
    const bool answered = GuardedCall(
        "TqvxDialogForm::CloseQuery",
        [this, &canClose] {
            if (OnCloseQuery)
                OnCloseQuery(this, canClose);
        },
        ErrorSink);
    return answered && canClose;
}

void TqvxDialogForm::reject()
{
    if (CloseQuery())
        QDialog::done(mrCancel);
}

void TqvxDialogForm::closeEvent(QCloseEvent *Event)
{
    if (!isVisible()) {
        Event->accept();
        return;
    }
    if (!CloseQuery()) {
        Event->ignore();
        return;
    }
    QDialog::done(mrCancel);
    Event->accept();
}

void TqvxDialogForm::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        Event->ignore();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TqvxDialogForm::moveEvent(QMoveEvent *Event)
{
    QDialog::moveEvent(Event);
    if (Event->spontaneous())
        ScheduleModify();
}

void TqvxDialogForm::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    if (Event->spontaneous())
        ScheduleModify();
}

void TqvxDialogForm::ScheduleModify()
{
    if (FModifyPending)
        return;
    FModifyPending = true;
    QMetaObject::invokeMethod(this,
                              Guarded(
                                  "TqvxDialogForm::OnModify",
                                  [this] {
                                      FModifyPending = false;
                                      if (OnModify)
                                          OnModify(this);
                                  },
                                  ErrorSink),
                              Qt::QueuedConnection);
}
