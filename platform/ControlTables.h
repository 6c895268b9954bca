#pragma once
// The tables between the platform's numbers and Qt's, one place each: virtual-key codes and
// shift states, cursor numbers, system colours and the named colours. Controls, forms, the
// script bindings and the designer all translate through these.
#include "ControlEvents.h"
#include "Graphics.h"
#include "PlatformTypes.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <span>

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

// ---- cursors ----
// The platform's cursor numbers, and the toolkit's own three.
enum : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
    crSize = crSizeAll,
    crHand = 150,
    crZoom = 151,
    crFormat = 152
};
// The Qt cursor of a cursor number; an unknown number gives the arrow.
Qt::CursorShape CursorShapeOf(int Cursor);
// Whether the number has a cursor of its own (-5 and numbers outside the table have none).
bool IsKnownCursor(int Cursor);

// ---- colours ----
// A system colour is FF0000xx with the Windows colour index in the low byte.
constexpr bool IsSystemColor(TColor Color) { return (std::uint32_t(Color) & 0xFF000000u) == 0xFF000000u; }
// The palette group and role that stand for a system colour index (0..30). False for indexes
// outside the table (25 and anything above 30).
bool SysColorRole(int Index, QPalette::ColorGroup &Group, QPalette::ColorRole &Role);
// A colour as Qt draws it: system colours from Palette, clNone transparent, clDefault the
// palette's window colour, others 0x00BBGGRR.
QColor ColorToQColor(TColor Color, const QPalette &Palette);
// The same with the application's palette.
QColor ColorToQColor(TColor Color);
// 0x00BBGGRR of an opaque Qt colour.
TColor QColorToColor(const QColor &Color);

// The platform's colour-name table, in its order: sixteen basic colours, four extra ones,
// clDefault and clNone, then the system colours by index (52 names).
struct TColorName
{
    const char *Name;
    TColor Value;
};
std::span<const TColorName> ColorNames();
// Name → colour without regard to case; false for an unknown name.
bool IdentToColor(QStringView Name, TColor &Color);
// Colour → name; false when the colour has none.
bool ColorToIdent(TColor Color, QString &Name);

// ---- pens and brushes ----
Qt::BrushStyle BrushStyleOf(TBrushStyle Style);

// ---- fonts ----
// A platform font as a Qt font: family, pixel size from Height (a negative height is the
// character height at the font's PixelsPerInch, scaled to 96 pixels per inch), style bits.
QFont FontToQFont(const TFont &Font);
