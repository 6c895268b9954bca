#pragma once
// Plays the user on the preview window that a command opens and waits for: the command runs the
// report into the window, which it shows modally, so the test acts from a timer inside the
// window's modal loop. Header-only: the test programs that use it link the report model, the
// support library does not.
#include "ScriptedDialogs.h"
#include "qvxClass_report.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qvxtest {

// Once Report has run into its preview window (the window is there, the run is over), Act gets
// the window; afterwards the window is closed in every case. A window that does not come within
// a minute fails the test instead of hanging it. Call before the command that opens the window;
// a modal window comes through the UI service as a form: its answer, queued here, runs the
// window's own modal loop, so queue the answers of dialogs that come while the window is open
// after this call.
inline void WhenPreviewReady(QObject *Context, TqvxReport *Report, std::function<void(TqvxCustomPreviewForm &)> Act)
{
    TUIAnswer window;
    window.Kind = TUICallKind::Form;
    window.OnForm = [](QDialog &Form) { return Form.exec(); };
    ScriptedUI().Queue(window);
    auto *poll = new QTimer(Context);
    auto deadline = std::make_shared<QDeadlineTimer>(60000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, Report, Act = std::move(Act)] {
        auto *form = dynamic_cast<TqvxCustomPreviewForm *>(Report->PreviewForm());
        const bool ready = form && !Report->Timer()->isActive() && !Report->Preparing();
        if (!ready && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!ready) {
            ADD_FAILURE() << "the preview window did not show the run";
            if (form)
                form->close();
            return;
        }
        Act(*form);
        if (Report->PreviewForm() == form)
            form->close();
    });
    poll->start(10);
}

} // namespace qvxtest
