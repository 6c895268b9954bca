#pragma once
// A menu item of the host bound to an action of the embedded designer: the item shows the
// action's caption, picture, hint, short cut, enabled and checked state, follows every change of
// them, and runs the action when clicked.
//
// A short cut lives on one side only. Two actions of one window with the same key make Qt find
// the key ambiguous and run neither, so the short cut moves to the host's item, where the user
// sees it in the menu, and the designer's action keeps none (taking back any it is given later).
#include <QAction>
#include <QObject>
#include <QPointer>

class QMenu;

class TVyActionLink : public QObject
{
public:
    // Item is the host's menu item, Action the designer's; both outlive the link or end it.
    TVyActionLink(QAction *Item, QAction *Action, QObject *Parent);

    QAction *Item() const { return FItem; }
    QAction *Action() const { return FAction; }
    // A sub-menu item runs its action each time the sub-menu is about to open (the action
    // updates the check marks of the sub-menu's items), not on click.
    void RunOnShow(QMenu *Menu);

private:
    void Update();
    void Run();

    QPointer<QAction> FItem;
    QPointer<QAction> FAction;
    bool FUpdating = false;
};
