#include "WidgetFocus.h"

#include <QWidget>

void ForgetFocusWithin(QWidget *Leaving)
{
    if (Leaving == nullptr)
        return;
    for (QWidget *above = Leaving; above != nullptr; above = above->isWindow() ? nullptr : above->parentWidget()) {
        QWidget *focus = above->focusWidget();
        // Clearing a widget's focus clears it from each widget above it that remembers it.
        while (focus != nullptr && (focus == Leaving || Leaving->isAncestorOf(focus))) {
            focus->clearFocus();
            QWidget *next = above->focusWidget();
            if (next == focus)
                break;
            focus = next;
        }
    }
}
