/*
 * Drives a real designer window on a private copy of a sample. The constructor redirects the
 * settings to a temporary folder, copies the sample, shows the window and opens the copy through
 * the Open menu item while a scripted dialog names the file. A failure on that path ends the
 * constructor early, so Ready() has to be asked before the mouse, key and template methods, which
 * use the window, surface or report without a check. Mouse methods take points of the window,
 * which AtPage and At work out from page and widget points.
 */
#include "AuthorWindow.h"

#include "ScriptedDialogs.h"
#include "Util.h"
#include "VyDesigner.h"

#include "qvxClass_report.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

namespace vytest {

void QuickClickIn(QWidget *Window, QPoint At)
{
    // As QTest hands them on, without its processing after each: its state of the buttons stays
    // as it was, none held, and the time goes on so that no double click is made.
    QWindow *handle = Window->windowHandle();
    const QPointF global = handle->mapToGlobal(QPointF(At));
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    qt_handleMouseEvent(handle, QPointF(At), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
    // The button state passed is the one after the event, so the release names the left button but
    // lists none as held.
    qt_handleMouseEvent(handle, QPointF(At), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier,
                        ++QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

TAuthorWindow::TAuthorWindow(const char *SampleName)
{
    // Set before the window exists, so that what it reads or writes while starting stays in the
    // temporary folder.
    TReg::SetSettingsFolder(FSettings.path());
    FFile = FFolder.Path(QLatin1String(SampleName));
    // Without the copy no window is made, and Ready() is false because FWindow is null.
    if (!WriteFile(FFile, ReadFile(Sample(SampleName))))
        return;
    FWindow = std::make_unique<TFormDesigner>();
    FWindow->resize(1200, 800);
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
    if (!QTest::qWaitForWindowActive(FWindow.get()) || !Designer())
        return;
    qvxtest::ScriptedDialogs dialogs;
    // The answer is laid out before the trigger, because the file dialog is asked for while the
    // action runs.
    dialogs.OpenFiles({FFile});
    FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    Settle();
}

TAuthorWindow::~TAuthorWindow()
{
    // The window is destroyed by hand here, since as a member it would go only after the settings
    // folder had been switched back.
    FWindow.reset();
    TReg::SetSettingsFolder(QString());
}

bool TAuthorWindow::Ready() const
{
    // The files are compared as QFileInfo, so two spellings of one path still match.
    return FWindow && Designer() && Designer()->Page() && Report()
           && QFileInfo(Report()->FileName()) == QFileInfo(FFile) && QApplication::activeWindow() == FWindow.get();
}

TqvxDesignerForm *TAuthorWindow::Designer() const
{
    return FWindow ? dynamic_cast<TqvxDesignerForm *>(FWindow->DesignerForm()) : nullptr;
}

TDesignerWorkspace *TAuthorWindow::Surface() const { return Designer() ? Designer()->Workspace() : nullptr; }

TqvxReport *TAuthorWindow::Report() const { return VyReport(); }

QWidget *TAuthorWindow::Window() const { return FWindow.get(); }

QByteArray TAuthorWindow::Template() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Report()->SaveToStream(&buffer);
    return WithoutLastChange(buffer.data());
}

QWindow *TAuthorWindow::Handle() const { return FWindow->windowHandle(); }

QPoint TAuthorWindow::AtPage(Extended X, Extended Y) const
{
    const Extended scale = Surface()->Scale();
    // Page units times the zoom give surface pixels: X = 100 at a scale of 1.5 becomes 150, which
    // mapTo then shifts to window coordinates.
    return Surface()->mapTo(FWindow.get(), QPoint(int(Round(X * scale)), int(Round(Y * scale))));
}

QPoint TAuthorWindow::At(const QWidget *Widget, QPoint P) const
{
    // (-1, -1) stands for the middle, so that one point cannot be asked for itself.
    return Widget->mapTo(FWindow.get(), P == QPoint(-1, -1) ? Widget->rect().center() : P);
}

void TAuthorWindow::Press(QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    QTest::mousePress(Handle(), Button, Modifiers, At);
}

void TAuthorWindow::Release(QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    QTest::mouseRelease(Handle(), Button, Modifiers, At);
}

void TAuthorWindow::Click(QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    MoveTo(At);
    Press(At, Button, Modifiers);
    Release(At, Button, Modifiers);
    Settle();
}

void TAuthorWindow::QuickClick(QPoint At)
{
    MoveTo(At);
    QuickClickIn(FWindow.get(), At);
    Settle();
}

void TAuthorWindow::MoveTo(QPoint At) { QTest::mouseMove(Handle(), At); }

void TAuthorWindow::Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers)
{
    QTest::keyClick(Handle(), Key, Modifiers);
    Settle();
}

void TAuthorWindow::Settle()
{
    // Handling one event may queue another, so there are several rounds, but a fixed number, so a
    // source that keeps posting cannot hold the test.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace vytest
