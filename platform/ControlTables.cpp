/*
 * Translates key codes, shift states, mouse buttons, colours, brush styles and fonts between the
 * platform's numbers and Qt's values. Both key functions first apply arithmetic rules to digits,
 * letters and F1-F12 and then search the named-key table; only the direction from Qt goes on to
 * the alias table. The functions keep no state between calls.
 */
#include "ControlTables.h"

#include "FontSubstitution.h"
#include "Graphics.h"

#include <QGuiApplication>

#include <array>

namespace {

// One row of the key tables. Searches stop at the first match.
struct TKeyPair
{
    int VirtualKey;
    int QtKey;
    // True makes a row match a Qt key only with the keypad modifier, and sets that modifier on the
    // way back: Key_Plus gives 107 from the keypad and 0 from the main keyboard. False ignores the
    // modifier.
    bool Keypad;
};

// Keys whose codes differ between the two worlds. Letters, digits and F1-F12 follow a rule.
constexpr TKeyPair NamedKeys[] = {
    {3, Qt::Key_Cancel, false},      {8, Qt::Key_Backspace, false},   {9, Qt::Key_Tab, false},
    {13, Qt::Key_Return, false},     {16, Qt::Key_Shift, false},      {17, Qt::Key_Control, false},
    {18, Qt::Key_Alt, false},        {19, Qt::Key_Pause, false},      {20, Qt::Key_CapsLock, false},
    {27, Qt::Key_Escape, false},     {32, Qt::Key_Space, false},      {33, Qt::Key_PageUp, false},
    {34, Qt::Key_PageDown, false},   {35, Qt::Key_End, false},        {36, Qt::Key_Home, false},
    {37, Qt::Key_Left, false},       {38, Qt::Key_Up, false},         {39, Qt::Key_Right, false},
    {40, Qt::Key_Down, false},       {45, Qt::Key_Insert, false},     {46, Qt::Key_Delete, false},
    {47, Qt::Key_Help, false},       {91, Qt::Key_Super_L, false},    {92, Qt::Key_Super_R, false},
    {93, Qt::Key_Menu, false},       {106, Qt::Key_Asterisk, true},   {107, Qt::Key_Plus, true},
    {108, Qt::Key_Comma, true},      {109, Qt::Key_Minus, true},      {110, Qt::Key_Period, true},
    {111, Qt::Key_Slash, true},      {144, Qt::Key_NumLock, false},   {145, Qt::Key_ScrollLock, false},
};

// Qt keys that arrive for the same virtual key as a key of the table.
constexpr TKeyPair AliasKeys[] = {
    {9, Qt::Key_Backtab, false}, {13, Qt::Key_Enter, false}, {18, Qt::Key_AltGr, false}, {91, Qt::Key_Meta, false},
};

} // namespace

int QtKeyToVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers)
{
    const bool keypad = Modifiers.testFlag(Qt::KeypadModifier);
    // Qt numbers digits and letters by their ASCII codes, as the platform does, so they pass
    // unchanged. A keypad 5 becomes 96 + 5 = 101.
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9)
        return keypad ? 96 + (QtKey - Qt::Key_0) : QtKey;
    if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z)
        return QtKey;
    // F5 gives 112 + 4 = 116.
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F12)
        return 112 + (QtKey - Qt::Key_F1);
    for (const TKeyPair &pair : NamedKeys)
        if (pair.QtKey == QtKey && (!pair.Keypad || keypad))
            return pair.VirtualKey;
    // Aliases work in this direction only: Backtab gives 9, but 9 turns back into Key_Tab.
    for (const TKeyPair &pair : AliasKeys)
        if (pair.QtKey == QtKey)
            return pair.VirtualKey;
    // Punctuation typed on the main keyboard has an OEM code on the platform; scripts see it
    // only through the key-press character.
    return 0;
}

// Modifiers is reset on every call, while QtKey keeps the caller's value when the result is false.
// The key handling in TWinControl::DispatchEvent relies on that to keep the original key.
bool VirtualKeyToQtKey(int VirtualKey, int &QtKey, Qt::KeyboardModifiers &Modifiers)
{
    Modifiers = Qt::NoModifier;
    if ((VirtualKey >= '0' && VirtualKey <= '9') || (VirtualKey >= 'A' && VirtualKey <= 'Z')) {
        QtKey = VirtualKey;
        return true;
    }
    // 101 becomes Key_5 with the keypad modifier, which tells it from the main keyboard's 5.
    if (VirtualKey >= 96 && VirtualKey <= 105) {
        QtKey = Qt::Key_0 + (VirtualKey - 96);
        Modifiers = Qt::KeypadModifier;
        return true;
    }
    if (VirtualKey >= 112 && VirtualKey <= 123) {
        QtKey = Qt::Key_F1 + (VirtualKey - 112);
        return true;
    }
    for (const TKeyPair &pair : NamedKeys)
        if (pair.VirtualKey == VirtualKey) {
            QtKey = pair.QtKey;
            if (pair.Keypad)
                Modifiers = Qt::KeypadModifier;
            return true;
        }
    return false;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons, bool Double)
{
    TShiftState shift;
    if (Modifiers.testFlag(Qt::ShiftModifier))
        shift.Include(ssShift);
    if (Modifiers.testFlag(Qt::AltModifier))
        shift.Include(ssAlt);
    if (Modifiers.testFlag(Qt::ControlModifier))
        shift.Include(ssCtrl);
    if (Buttons.testFlag(Qt::LeftButton))
        shift.Include(ssLeft);
    if (Buttons.testFlag(Qt::RightButton))
        shift.Include(ssRight);
    if (Buttons.testFlag(Qt::MiddleButton))
        shift.Include(ssMiddle);
    if (Double)
        shift.Include(ssDouble);
    return shift;
}

// Mouse-button and double-click members have no keyboard modifier and are dropped.
Qt::KeyboardModifiers ModifiersOf(TShiftState Shift)
{
    Qt::KeyboardModifiers modifiers;
    if (Shift.Contains(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (Shift.Contains(ssAlt))
        modifiers |= Qt::AltModifier;
    if (Shift.Contains(ssCtrl))
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

// Any button other than right and middle, extra buttons included, counts as left.
TMouseButton MouseButtonOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// ---- cursors ----

// ---- colours ----

QColor ColorToQColor(TColor Color)
{
    return ColorToQColor(Color, QGuiApplication::palette());
}

TColor QColorToColor(const QColor &Color)
{
    // Red takes the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or
    // 0x000080FF. Alpha is dropped.
    return TColor(Color.red() | (Color.green() << 8) | (Color.blue() << 16));
}

Qt::BrushStyle BrushStyleOf(TBrushStyle Style)
{
    switch (Style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    // Reached only by a value outside the styles listed above, which then paints nothing.
    return Qt::NoBrush;
}

QFont FontToQFont(const TFont &Font)
{
    QFont font(UnspoiledFontFamily(Font.Name()));
    const int height = Font.Height();
    // Character height at the font's resolution, shown at 96 pixels per inch.
    const int pixels = height < 0 ? MulDiv(-height, 96, Font.PixelsPerInch()) : MulDiv(height, 96, Font.PixelsPerInch());
    // Height -12 at 72 pixels per inch gives 12 * 96 / 72 = 16 pixels. Height 0 would give 0,
    // which Qt does not accept as a pixel size, hence the minimum of 1.
    font.setPixelSize(std::max(1, pixels));
    const TFontStyles style = Font.Style();
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    // Other pitches leave Qt's own choice for the family alone.
    if (Font.Pitch() == fpFixed)
        font.setFixedPitch(true);
    return font;
}
