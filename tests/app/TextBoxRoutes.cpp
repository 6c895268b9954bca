/*
 * Plays a paste into a text box through Qt events sent straight to the widget that takes its
 * mouse, aimed at the middle of that widget. The drop route sends enter, move and drop one after
 * another. The menu route needs a zero timer, because the menu has to be played from inside
 * whichever event loop runs while it is open: the menu's own or the one pumped here.
 */
#include "TextBoxRoutes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace vytest {

namespace {

// A scroll area's mouse goes to its viewport.
QWidget *MouseTarget(QWidget *Box)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(Box))
        return area->viewport();
    return Box;
}

} // namespace

bool PasteByContextMenu(QWidget *Box, const std::function<void()> &Meanwhile)
{
    QWidget *target = MouseTarget(Box);
    const QPoint middle = target->rect().center();
    bool played = false, offered = false;
    // Queued before the event is sent, since a menu that runs its own loop keeps sendEvent from
    // returning until it closes. Capturing locals by reference holds because the function waits
    // for played.
    QTimer::singleShot(0, [&] {
        played = true;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *paste = nullptr;
        // Qt names the item in a text box's menu; a line edit's shows the key.
        const QString key = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction *action : menu ? menu->actions() : QList<QAction *>())
            if ((action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(key)) && action->isEnabled())
                paste = action;
        if (!paste) {
            if (menu)
                menu->close();
            return;
        }
        offered = true;
        // Runs after the check that the item is enabled, so the click comes even if the clipboard
        // has changed by then.
        Meanwhile();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, target->mapToGlobal(middle));
    QApplication::sendEvent(target, &event);
    // A menu that was only popped up lets sendEvent return before the timer has fired.
    while (!played)
        QApplication::processEvents();
    return offered;
}

bool DropOn(QWidget *Box, const QMimeData *Data)
{
    QWidget *target = MouseTarget(Box);
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The enter event alone decides the answer; the move and the drop are sent either way.
    return enter.isAccepted();
}

} // namespace vytest
