#pragma once
// Closes a window when the process is asked to end: SIGTERM (a session that logs out, `kill`),
// SIGINT (Ctrl+C in the terminal that started the program) and SIGHUP (that terminal gone). The
// window's own close path then runs as if the user had closed it, so a modified template is
// offered for saving and the designer keeps its layout, where the signal's default action would
// end the process on the spot. A window that refuses to close (the author cancels) stays, and
// the program with it.
//
// A signal handler may do next to nothing: it writes a byte to a socket pair that the event loop
// watches, and the window is closed from there. The handlers are the process's, so one object of
// this class lives at a time; it gives the signals their default actions back when it goes.
#include <QObject>

#include <memory>

class QSocketNotifier;
class QWidget;

class TCloseOnSignal : public QObject
{
public:
    explicit TCloseOnSignal(QWidget &Window);
    ~TCloseOnSignal() override;

    TCloseOnSignal(const TCloseOnSignal &) = delete;
    TCloseOnSignal &operator=(const TCloseOnSignal &) = delete;

    // Whether the handlers are in place (a socket pair could be made).
    bool Active() const { return FNotifier != nullptr; }

private:
    void Received();

    QWidget &FWindow;
    int FSockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    bool FClosing = false;
};
