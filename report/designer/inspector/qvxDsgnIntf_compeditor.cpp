/*
 * Supplies the default command handler, which reports no change, and builds context-menu actions
 * that carry their tag as data, so that a chosen action can be told apart.
 */
#include "inspector/qvxDsgnIntf_compeditor.h"

#include <QAction>
#include <QMenu>

bool TqvxComponentEditor::Execute(int Tag, bool Checked)
{
    Q_UNUSED(Tag);
    Q_UNUSED(Checked);
    return false;
}

QAction *TqvxComponentEditor::AddMenuItem(const QString &Caption, int Tag, bool Checked)
{
    if (!FMenu)
        return nullptr;
    QAction *action = nullptr;
    // A "-" with another tag becomes an ordinary checkable item.
    if (Caption == QLatin1String("-") && Tag == -1) {
        action = FMenu->addSeparator();
    } else {
        action = FMenu->addAction(Caption);
        action->setCheckable(true);
        action->setChecked(Checked);
    }
    action->setData(Tag);
    return action;
}
