#include "controls/qvxDesgnCtrls_scrollbox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>

TqvxScrollBox::TqvxScrollBox(QWidget *AParent) : QScrollArea(AParent)
{
    setObjectName(QStringLiteral("ScrollBox"));
    setFocusPolicy(Qt::StrongFocus);
}

bool TqvxScrollBox::focusNextPrevChild(bool) { return false; }

bool TqvxScrollBox::event(QEvent *Event)
{
    // Tab is a key like the others here: the surface walks its objects with it.
    if (Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QScrollArea::event(Event);
}

void TqvxScrollBox::keyPressEvent(QKeyEvent *Event)
{
    // A key a held widget left alone travels back up to the scroll box: it ends here.
    if (FPassing) {
        Event->ignore();
        return;
    }
    PassKey(Event);
    Event->accept();
}

void TqvxScrollBox::keyReleaseEvent(QKeyEvent *Event)
{
    if (FPassing) {
        Event->ignore();
        return;
    }
    PassKey(Event);
    Event->accept();
}

void TqvxScrollBox::PassKey(QKeyEvent *Event)
{
    QWidget *content = widget();
    if (!content)
        return;
    FPassing = true;
    const QObjectList children = content->children();
    for (QObject *child : children) {
        auto *w = qobject_cast<QWidget *>(child);
        // Only a control that says it takes keys gets them: one that left a key alone would
        // send it back up through every key preview on the way, a second time.
        if (!w || w->isWindow() || !w->property(KeyTargetProperty).toBool())
            continue;
        QKeyEvent copy(Event->type(), Event->key(), Event->modifiers(), Event->text(), Event->isAutoRepeat(),
                       ushort(Event->count()));
        QCoreApplication::sendEvent(w, &copy);
    }
    FPassing = false;
}
