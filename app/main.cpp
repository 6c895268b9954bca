// Program entry: no command-line argument is read.
#include "CloseOnSignal.h"
#include "VyDesigner.h"
#include "WidgetMap.h"
#ifdef QVX_TEST_HOOKS
#include "IdleProbe.h"
#include "RunHold.h"
#endif
#include "qvxAddinsStartup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VyDesigner"));
    // The whole toolkit, library by library from the platform up; font substitutions come first,
    // before anything is laid out.
    qvxAddinsStartup();
    int result = 0;
    {
        // The window frees the designer, the report and the data sets when it goes, before the
        // toolkit shuts down.
        TFormDesigner window;
        // Without a window manager nothing maximises the window: it takes the screen's room itself.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
        // Asked to end by a signal, the program closes its window as the user would.
        TCloseOnSignal closeOnSignal(window);
        // The scripts that drive the program under Xvfb ask it where its widgets are.
        TWidgetMap widgetMap(qEnvironmentVariable("QVX_WIDGET_MAP"));
#ifdef QVX_TEST_HOOKS
        // The test build's program lets those scripts hold a run as long as they need it, and
        // tells them when it has handled all they sent.
        TRunHold runHold(qEnvironmentVariable("QVX_RUN_HOLD"), VyReport());
        TIdleProbe idleProbe(qEnvironmentVariable("QVX_IDLE"), qEnvironmentVariable("QVX_WIDGET_MAP"));
#endif
        result = QApplication::exec();
    }
    qvxAddinsShutdown();
    return result;
}
