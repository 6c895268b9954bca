#include "CloseOnSignal.h"

#include "QtGuard.h"

#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> EndSignals = {SIGTERM, SIGINT, SIGHUP};

// The socket the handler writes to. A signal handler reaches nothing else, so this one value is
// the process's, as the handlers are.
volatile std::sig_atomic_t SignalSocket = -1;

void OnEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a request to close: the byte may be lost.
    [[maybe_unused]] const ssize_t written = ::write(SignalSocket, &byte, 1);
    errno = saved;
}

void SetHandler(void (*Handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : EndSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TCloseOnSignal::TCloseOnSignal(QWidget &Window) : FWindow(Window)
{
    Q_ASSERT_X(SignalSocket == -1, "TCloseOnSignal", "one object of this class at a time");
    if (SignalSocket != -1
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, FSockets) != 0) {
        // Without the socket pair the signals keep their default actions.
        FSockets[0] = FSockets[1] = -1;
        return;
    }
    SignalSocket = FSockets[0];
    FNotifier = std::make_unique<QSocketNotifier>(FSockets[1], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, Guarded("TCloseOnSignal::Received", [this] { Received(); }));
    SetHandler(&OnEndSignal);
}

TCloseOnSignal::~TCloseOnSignal()
{
    if (!FNotifier)
        return;
    SetHandler(SIG_DFL);
    SignalSocket = -1;
    FNotifier.reset();
    ::close(FSockets[0]);
    ::close(FSockets[1]);
}

void TCloseOnSignal::Received()
{
    // Every request that came in since the last one is answered by this one close.
    char bytes[64];
    while (::read(FSockets[1], bytes, sizeof bytes) > 0) {
    }
    // A request while the window asks whether to save is the same request again.
    if (FClosing)
        return;
    FClosing = true;
    FWindow.close();
    FClosing = false;
}
