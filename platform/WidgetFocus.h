#pragma once
// Qt keeps, in every widget from the one with the keyboard focus up to its window, which widget
// below it had the focus last, and gives the focus back there when such a widget is shown again
// (a tab widget's page made current, a window activated). A widget taken out of its window
// forgets that only for itself: the widgets it leaves keep pointing into it, and at freed memory
// once it goes, until a tab switch or an activation hands the focus there.
class QWidget;

// Makes Leaving and every widget above it, up to its window, forget each focus they remember
// inside Leaving; a widget in it that holds the focus loses it. Called while Leaving is still in
// place, before it is taken out or made a window of its own.
void ForgetFocusWithin(QWidget *Leaving);
