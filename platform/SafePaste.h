#pragma once
// Keeps a paste that brings nothing away from Qt's multi-line text boxes. With the X clipboard
// empty, or its owner gone while it is asked (a program that copied and then ended), the
// clipboard hands out data with no formats at all, and the text boxes of Qt 6.4 read the first
// of those formats unchecked: Ctrl+V, Shift+Insert or a middle click then end the program. The
// program's own boxes read only a copy of what they take, whatever the route (SafeTextEdit.h);
// this filter sits on the application and keeps those keys and the middle click from reaching
// any other box with nothing to paste. A paste of real data goes on as usual.

// Installs the filter on the application object (which owns it); nothing without a widget
// application. Called by the platform's start-up, undone by its shutdown.
void InstallSafePaste();
void RemoveSafePaste();
