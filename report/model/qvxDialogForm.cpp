#include "qvxDialogForm.h"

#include "Components.h"
#include "Exceptions.h"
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
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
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
    QMetaObject::invokeMethod(
        this,
        [this] {
            FModifyPending = false;
            try {
                if (OnModify)
                    OnModify(this);
            } catch (const Exception &e) {
                UIService().MessageDlg(e.Message(), mtError, mbOKOnly);
            } catch (const std::exception &e) {
                UIService().MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOKOnly);
            }
        },
        Qt::QueuedConnection);
}
