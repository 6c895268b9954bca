#pragma once
// The run-time form of a dialog page. The dialog page owns it, mirrors its own properties onto
// it and shows it modally before the report is built; the form itself only reports when the
// user has finished moving or sizing it, and refuses to close until the page installs its own
// close question.
#include "QtGuard.h"
#include "TObject.h"
#include "TrackedObject.h"

#include <QDialog>

#include <functional>

class TComponent;

// Also a platform object, so that script handlers can receive it as their sender.
class TqvxDialogForm : public QDialog, public TObject, public TTrackedObject
{
    Q_OBJECT

public:
    // The form has no Qt parent whatever AOwner is. An owner whose Tag is 318 marks the form
    // thread-safe.
    explicit TqvxDialogForm(TComponent *AOwner = nullptr);

    bool ThreadSafe() const { return FThreadSafe; }

    // Fires with the form once the user has moved or resized the window (coalesced: a drag
    // that produces many geometry events fires once when the event queue is next idle).
    TNotifyEvent OnModify;
    // Asked before the form closes (its close button, Alt+F4); CanClose starts True.
    // The form's own answer is always no; the dialog page replaces it before showing the form.
    std::function<void(TObject *Sender, bool &CanClose)> OnCloseQuery;
    // Where an error raised by either handler is reported (the page's report); empty: the UI
    // service. A close question that raised leaves the form open.
    TGuardSink ErrorSink;

    // A close question, then the modal result Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *Event) override;
    // Esc is an ordinary key: a form closes on it only through a button of its own.
    void keyPressEvent(QKeyEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    bool CloseQuery();
    void ScheduleModify();

    bool FThreadSafe = false;
    bool FModifyPending = false;
};
