#include "VyActionLink.h"

#include "QtGuard.h"

#include <QAction>
#include <QMenu>

TVyActionLink::TVyActionLink(QAction *Item, QAction *Action, QObject *Parent)
    : QObject(Parent), FItem(Item), FAction(Action)
{
    Q_ASSERT(Item && Action);
    connect(Action, &QAction::changed, this, Guarded("TVyActionLink::Update", [this] { Update(); }));
    connect(Item, &QAction::triggered, this, Guarded("TVyActionLink::Run", [this] { Run(); }));
    Update();
}

void TVyActionLink::RunOnShow(QMenu *Menu)
{
    disconnect(FItem, &QAction::triggered, this, nullptr);
    connect(Menu, &QMenu::aboutToShow, this, Guarded("TVyActionLink::RunOnShow", [this] { Run(); }));
}

void TVyActionLink::Update()
{
    // Taking the short cut away from the action changes it again.
    if (FUpdating || !FItem || !FAction)
        return;
    FUpdating = true;
    FItem->setText(FAction->text());
    FItem->setIcon(FAction->icon());
    FItem->setToolTip(FAction->toolTip());
    FItem->setStatusTip(FAction->statusTip());
    FItem->setEnabled(FAction->isEnabled());
    FItem->setVisible(FAction->isVisible());
    FItem->setCheckable(FAction->isCheckable());
    FItem->setChecked(FAction->isChecked());
    if (!FAction->shortcuts().isEmpty()) {
        FItem->setShortcuts(FAction->shortcuts());
        FAction->setShortcuts({});
    }
    FUpdating = false;
}

void TVyActionLink::Run()
{
    if (!FAction || !FItem)
        return;
    // A checkable item has already toggled itself: the action decides the state, and tells it
    // back through its change signal.
    if (FItem->isCheckable())
        FItem->setChecked(FAction->isChecked());
    if (FAction->isEnabled())
        FAction->trigger();
}
