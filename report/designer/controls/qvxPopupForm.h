#pragma once
// The borderless pop-up window of the designer's selectors and drop-down lists. It closes as
// soon as it loses the activation and records when that happened, so that the click that
// closed a pop-up, arriving at the button that opened it, does not open it again.
#include <QWidget>

#include <functional>

class TqvxPopupForm : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxPopupForm(QWidget *AParent = nullptr);

    // Set when the pop-up was closed by a choice that its opener still reads; a pop-up closed
    // without one frees itself.
    int ModalResult = 0;
    // Called once when the pop-up goes, whatever closed it.
    std::function<void()> OnClose;

    // Milliseconds on a process-wide monotonic clock.
    static qint64 TickCount();
    // The tick at which the last pop-up of the designer was deactivated (0: none yet).
    static qint64 LastDeactivated();
    // Whether a pop-up went less than 50 milliseconds ago: a press now is the one that closed it.
    static bool JustClosed();
    // Test hook: forgets the last deactivation.
    static void ResetLastDeactivated();

protected:
    void hideEvent(QHideEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    bool FClosing = false;
};
