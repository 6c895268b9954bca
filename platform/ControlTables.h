#pragma once
// The tables between the platform's numbers and Qt's, one place each: virtual-key codes and
// shift states, Qt colours, brushes and fonts. Controls, forms, the
// script bindings and the designer all translate through these.
#include "ColorIdents.h"
#include "ControlEvents.h"
#include "CursorIdents.h"
#include "Graphics.h"
#include "PlatformTypes.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPalette>
#include <QString>


// ---- virtual keys ----
// The platform's virtual-key code of a Qt key: letters, digits, F1-F12, the numeric pad (Qt
// marks its keys with the keypad modifier), navigation and the other named keys; 0 for a key
// without one.
int QtKeyToVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers);
// The reverse: the Qt key and, for the numeric pad, the keypad modifier. False for a code
// without a Qt key.
bool VirtualKeyToQtKey(int VirtualKey, int &QtKey, Qt::KeyboardModifiers &Modifiers);

// Keyboard modifiers and mouse buttons as shift-state bits; only the low byte reaches scripts.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton, bool Double = false);
Qt::KeyboardModifiers ModifiersOf(TShiftState Shift);
TMouseButton MouseButtonOf(Qt::MouseButton Button);

// ---- colours ----
// Cursor numbers and colour names live with their identifier tables (CursorIdents.h,
// ColorIdents.h); these are the conversions to and from Qt's own values.
// A colour as Qt draws it, with the application's palette.
QColor ColorToQColor(TColor Color);
// 0x00BBGGRR of an opaque Qt colour.
TColor QColorToColor(const QColor &Color);

// ---- pens and brushes ----
Qt::BrushStyle BrushStyleOf(TBrushStyle Style);

// ---- fonts ----
// A platform font as a Qt font: family, pixel size from Height (a negative height is the
// character height at the font's PixelsPerInch, scaled to 96 pixels per inch), style bits.
QFont FontToQFont(const TFont &Font);
