#pragma once
// The ways into a text box's paste that keys do not take, as the author takes them: the box's
// own context menu and a drop on it. Shared by the paste tests and the program walk.
#include <functional>

class QMimeData;
class QWidget;

namespace vytest {

// Opens the box's context menu with the clipboard as it is, runs Meanwhile while the menu is
// open (the clipboard changes, its owner ends) and clicks its paste item. False when the menu
// offers no paste that can be clicked (a menu of the box's own, nothing to paste); the menu is
// closed then. Menus that run a loop of their own are played as well.
bool PasteByContextMenu(QWidget *Box, const std::function<void()> &Meanwhile);

// Drags Data over the middle of the box and drops it there; whether the box took the drag.
bool DropOn(QWidget *Box, const QMimeData *Data);

} // namespace vytest
