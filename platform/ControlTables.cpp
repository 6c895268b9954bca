#include "ControlTables.h"

#include "Graphics.h"

#include <QGuiApplication>

#include <array>

namespace {

struct TKeyPair
{
    int VirtualKey;
    int QtKey;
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
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9)
        return keypad ? 96 + (QtKey - Qt::Key_0) : QtKey;
    if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z)
        return QtKey;
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F12)
        return 112 + (QtKey - Qt::Key_F1);
    for (const TKeyPair &pair : NamedKeys)
        if (pair.QtKey == QtKey && (!pair.Keypad || keypad))
            return pair.VirtualKey;
    for (const TKeyPair &pair : AliasKeys)
        if (pair.QtKey == QtKey)
            return pair.VirtualKey;
    // Punctuation typed on the main keyboard has an OEM code on the platform; scripts see it
    // only through the key-press character.
    return 0;
}

bool VirtualKeyToQtKey(int VirtualKey, int &QtKey, Qt::KeyboardModifiers &Modifiers)
{
    Modifiers = Qt::NoModifier;
    if ((VirtualKey >= '0' && VirtualKey <= '9') || (VirtualKey >= 'A' && VirtualKey <= 'Z')) {
        QtKey = VirtualKey;
        return true;
    }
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

TMouseButton MouseButtonOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// ---- cursors ----

namespace {

struct TCursorPair
{
    int Cursor;
    Qt::CursorShape Shape;
};

constexpr TCursorPair Cursors[] = {
    {crDefault, Qt::ArrowCursor},         {crNone, Qt::BlankCursor},
    {crArrow, Qt::ArrowCursor},           {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor},           {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},        {crSizeNWSE, Qt::SizeFDiagCursor},
    {crSizeWE, Qt::SizeHorCursor},        {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor},        {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor},      {crHSplit, Qt::SplitHCursor},
    {crVSplit, Qt::SplitVCursor},         {crMultiDrag, Qt::DragCopyCursor},
    {crSQLWait, Qt::WaitCursor},          {crNo, Qt::ForbiddenCursor},
    {crAppStart, Qt::BusyCursor},         {crHelp, Qt::WhatsThisCursor},
    {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor},
    // The toolkit's own: the preview's hand, its zoom and the designer's format painter.
    {crHand, Qt::OpenHandCursor},         {crZoom, Qt::CrossCursor},
    {crFormat, Qt::PointingHandCursor},
};

} // namespace

Qt::CursorShape CursorShapeOf(int Cursor)
{
    for (const TCursorPair &pair : Cursors)
        if (pair.Cursor == Cursor)
            return pair.Shape;
    return Qt::ArrowCursor;
}

bool IsKnownCursor(int Cursor)
{
    for (const TCursorPair &pair : Cursors)
        if (pair.Cursor == Cursor)
            return true;
    return false;
}

// ---- colours ----

namespace {

struct TSysColorRole
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// By Windows colour index; index 25 has no colour.
constexpr std::array<TSysColorRole, 31> SysColorRoles = {{
    {QPalette::Active, QPalette::Midlight},        // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Window},          // 10 active border
    {QPalette::Inactive, QPalette::Window},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application work space
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Mid},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active, QPalette::NoRole},          // 25 none
    {QPalette::Active, QPalette::Link},            // 26 hot light
    {QPalette::Active, QPalette::Highlight},       // 27 gradient active caption
    {QPalette::Inactive, QPalette::Highlight},     // 28 gradient inactive caption
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

constexpr TColorName ColorNameTable[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clDefault", clDefault},
    {"clNone", clNone},
    {"clScrollBar", TColor(0xFF000000)},
    {"clBackground", TColor(0xFF000001)},
    {"clActiveCaption", TColor(0xFF000002)},
    {"clInactiveCaption", TColor(0xFF000003)},
    {"clMenu", TColor(0xFF000004)},
    {"clWindow", TColor(0xFF000005)},
    {"clWindowFrame", TColor(0xFF000006)},
    {"clMenuText", TColor(0xFF000007)},
    {"clWindowText", TColor(0xFF000008)},
    {"clCaptionText", TColor(0xFF000009)},
    {"clActiveBorder", TColor(0xFF00000A)},
    {"clInactiveBorder", TColor(0xFF00000B)},
    {"clAppWorkSpace", TColor(0xFF00000C)},
    {"clHighlight", TColor(0xFF00000D)},
    {"clHighlightText", TColor(0xFF00000E)},
    {"clBtnFace", TColor(0xFF00000F)},
    {"clBtnShadow", TColor(0xFF000010)},
    {"clGrayText", TColor(0xFF000011)},
    {"clBtnText", TColor(0xFF000012)},
    {"clInactiveCaptionText", TColor(0xFF000013)},
    {"clBtnHighlight", TColor(0xFF000014)},
    {"cl3DDkShadow", TColor(0xFF000015)},
    {"cl3DLight", TColor(0xFF000016)},
    {"clInfoText", TColor(0xFF000017)},
    {"clInfoBk", TColor(0xFF000018)},
    {"clHotLight", TColor(0xFF00001A)},
    {"clGradientActiveCaption", TColor(0xFF00001B)},
    {"clGradientInactiveCaption", TColor(0xFF00001C)},
    {"clMenuHighlight", TColor(0xFF00001D)},
    {"clMenuBar", TColor(0xFF00001E)},
};

} // namespace

bool SysColorRole(int Index, QPalette::ColorGroup &Group, QPalette::ColorRole &Role)
{
    if (Index < 0 || Index >= int(SysColorRoles.size()) || SysColorRoles[size_t(Index)].Role == QPalette::NoRole)
        return false;
    Group = SysColorRoles[size_t(Index)].Group;
    Role = SysColorRoles[size_t(Index)].Role;
    return true;
}

QColor ColorToQColor(TColor Color, const QPalette &Palette)
{
    if (Color == clNone)
        return QColor(Qt::transparent);
    if (Color == clDefault)
        return Palette.color(QPalette::Window);
    if (IsSystemColor(Color)) {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        if (SysColorRole(Color & 0xFF, group, role))
            return Palette.color(group, role);
        return Palette.color(QPalette::Window);
    }
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

QColor ColorToQColor(TColor Color)
{
    return ColorToQColor(Color, QGuiApplication::palette());
}

TColor QColorToColor(const QColor &Color)
{
    return TColor(Color.red() | (Color.green() << 8) | (Color.blue() << 16));
}

std::span<const TColorName> ColorNames()
{
    return ColorNameTable;
}

bool IdentToColor(QStringView Name, TColor &Color)
{
    for (const TColorName &entry : ColorNameTable)
        if (Name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0) {
            Color = entry.Value;
            return true;
        }
    return false;
}

bool ColorToIdent(TColor Color, QString &Name)
{
    for (const TColorName &entry : ColorNameTable)
        if (entry.Value == Color) {
            Name = QLatin1String(entry.Name);
            return true;
        }
    return false;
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
    return Qt::NoBrush;
}

QFont FontToQFont(const TFont &Font)
{
    QFont font(Font.Name());
    const int height = Font.Height();
    // Character height at the font's resolution, shown at 96 pixels per inch.
    const int pixels = height < 0 ? MulDiv(-height, 96, Font.PixelsPerInch()) : MulDiv(height, 96, Font.PixelsPerInch());
    font.setPixelSize(std::max(1, pixels));
    const TFontStyles style = Font.Style();
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    if (Font.Pitch() == fpFixed)
        font.setFixedPitch(true);
    return font;
}
