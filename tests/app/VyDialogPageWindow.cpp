/*
 * Owns the application's window for a test and plays the mouse on its design surface. ShowWindow
 * comes first: it makes the window and keeps the designer pointer that Surface, PaletteButton and
 * the mouse methods use without a null check. CloseWindow destroys the window and clears that
 * pointer.
 */
#include "VyDialogPageWindow.h"

#include "VyDesigner.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "surface/qvxDesgnWorkspace.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QToolBar>

namespace vytest {

void TDialogPageWindow::ShowWindow()
{
    FWindow = std::make_unique<TFormDesigner>();
    FWindow->resize(1200, 800);
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
    // No designer, or one of another type, gives null here, so a test can check Designer before
    // going on.
    Designer = dynamic_cast<TqvxDesignerForm *>(VyReport()->Designer());
}

void TDialogPageWindow::CloseWindow()
{
    FWindow.reset();
    Designer = nullptr;
}

QByteArray TDialogPageWindow::Saved()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VyReport()->SaveToStream(&buffer);
    return buffer.data();
}

TqvxDesignerWorkspace *TDialogPageWindow::Surface() const
{
    return Designer->Workspace();
}

QAction *TDialogPageWindow::PaletteButton(const QString &ClassName) const
{
    // The button is named after the class's index in the registry: index 3 is sought as ObjectB3.
    // Entries without a ClassRef are passed over but still count.
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.GetObjectItem(i)->ClassRef && registry.GetObjectItem(i)->ClassRef->ClassName() == ClassName)
            return Designer->ObjectsToolBar()->findChild<QAction *>(QStringLiteral("ObjectB%1").arg(i), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void TDialogPageWindow::Mouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons)
{
    QMouseEvent event(Type, QPointF(At), Surface()->mapToGlobal(QPointF(At)), Button, Buttons, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &event);
}

void TDialogPageWindow::Drag(QPoint From, QPoint To)
{
    Mouse(QEvent::MouseMove, From, Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
    // Halfway first: from (10,10) to (50,30) the pointer passes (30,20).
    Mouse(QEvent::MouseMove, (From + To) / 2, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    // Buttons holds what is still down after the event, so a release carries none.
    Mouse(QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

} // namespace vytest
