#pragma once
// The run-time form of a dialog page: a form of the control layer, so that a script handed it
// as sender uses it as a TCustomForm. The dialog page owns it, mirrors its own properties onto
// it and shows it modally before the report is built; the form itself only reports when the
// user has finished moving or sizing it, and refuses to close until the page installs its own
// close question.
#include "Forms.h"
#include "QtGuard.h"

#include <QPointer>

class TqvxDialogForm : public TCustomForm
{
public:
    // The form has no owner and no Qt parent whatever AOwner is (the page owns it). An AOwner
    // whose Tag is 318 marks the form thread-safe.
    explicit TqvxDialogForm(TComponent *AOwner = nullptr);
    QVX_CLASS_INFO;

    bool ThreadSafe() const { return FThreadSafe; }

    // The controls sit on a widget of their own that always covers the form.
    QWidget *ClientWidget() const override;
    // While the page is designed its controls are not shown as windows: the design surface
    // draws them (DrawControls), and a page of many thousands of controls would cost Qt
    // seconds to show and to paint on every change.
    void SetControlsShown(bool Value);
    // Draws the controls of the form that lie in Region of the canvas (in form coordinates),
    // as they look, all at once: rendered one by one, each would walk every other control.
    void DrawControls(QPainter &Canvas, const QRegion &Region);

    // Fires with the form once the user has moved or resized the window (coalesced: a drag
    // that produces many geometry events fires once when the event queue is next idle).
    TNotifyEvent OnModify;
    // Where an error raised by the close question or OnModify is reported (the page's report);
    // empty: the UI service. A close question that raised leaves the form open.
    // The close question itself is OnCloseQuery, which starts True; the form's own answer is
    // always no, until the dialog page replaces it before showing the form.
    TGuardSink ErrorSink;

protected:
    // A close question, then the modal result Cancel.
    bool HandleClose() override;
    bool ModalCloseQuery() override;
    void WindowMovedOrSized() override;

private:
    QPointer<QWidget> FControlsHost;
    bool FThreadSafe = false;
    bool FModifyPending = false;
};
