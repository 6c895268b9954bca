#pragma once
// The platform's short cuts: a 16-bit value holding a virtual-key code in the low byte and the
// modifier bits scShift, scCtrl and scAlt, written as text such as "Ctrl+S", "Shift+Ctrl+F1" or
// "Alt+BkSp" (modifiers in the order Shift, Ctrl, Alt, each followed by "+"), and the list of
// short cuts the object inspector offers.
#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <vector>

using TShortCut = std::uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// Virtual-key codes of the keys the tables name.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;

TShortCut ShortCut(int Key, bool Shift, bool Ctrl, bool Alt);
// The text of a short cut; empty for 0 and for a key without a name.
QString ShortCutToText(TShortCut ShortCut);
// The reverse: modifiers in any order and case, then a key name; 0 for anything else.
TShortCut TextToShortCut(const QString &Text);
// The 108 short cuts of the object inspector's list: Ctrl+A to Ctrl+Z, Ctrl+Alt+A to
// Ctrl+Alt+Z, F1 to F12, Ctrl, Shift and Ctrl+Shift with F1 to F12, then Ins, Shift+Ins,
// Ctrl+Ins, Del, Shift+Del, Ctrl+Del, Alt+BkSp, Shift+Alt+BkSp.
const std::vector<TShortCut> &StandardShortCuts();

// Virtual keys and Qt keys, both ways, for the keys that have a name here; 0 / Qt::Key_unknown
// for the rest.
int QtKeyToVirtualKey(int QtKey);
int VirtualKeyToQtKey(int VirtualKey);
// A short cut as a Qt key sequence and back (an empty sequence for 0).
QKeySequence ShortCutToKeySequence(TShortCut ShortCut);
TShortCut KeySequenceToShortCut(const QKeySequence &Sequence);
