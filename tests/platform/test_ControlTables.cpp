// The tables between the platform's numbers and Qt's: virtual keys, shift states, cursors,
// system colours and the named colours.
#include "ControlTables.h"
#include "Graphics.h"

#include <QGuiApplication>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each table row pairs a platform number with its Qt counterpart, and the loops run the shown
// lookups on it, in one direction or in both. Key rows must survive the trip there and back; keys
// that several Qt codes share, or that have no platform number, are checked apart because they
// cannot. Colours are tested in three ways: resolved against a palette, counted and ordered by
// name, and turned from name to value and back. SCOPED_TRACE or a streamed value names the failing
// row, so a loop can go on past a failed EXPECT.
struct KeyCase
{
    int VirtualKey;
    int QtKey;
    // The keypad flag is part of the key's identity. Virtual keys '0' (48) and 96 both give
    // Qt::Key_0, and only this field tells them apart on the way back.
    Qt::KeyboardModifiers Modifiers;
};

// A row belongs here only if it holds in both directions, since the loop looks it up each way. A
// Qt key that merely shares another key's number, such as the keypad's Enter, would fail on the
// way back.
const KeyCase KeyCases[] = {
    {'A', Qt::Key_A, Qt::NoModifier},
    {'Z', Qt::Key_Z, Qt::NoModifier},
    {'0', Qt::Key_0, Qt::NoModifier},
    {'9', Qt::Key_9, Qt::NoModifier},
    {112, Qt::Key_F1, Qt::NoModifier},
    {123, Qt::Key_F12, Qt::NoModifier},
    {96, Qt::Key_0, Qt::KeypadModifier},
    {105, Qt::Key_9, Qt::KeypadModifier},
    {106, Qt::Key_Asterisk, Qt::KeypadModifier},
    {107, Qt::Key_Plus, Qt::KeypadModifier},
    {109, Qt::Key_Minus, Qt::KeypadModifier},
    {110, Qt::Key_Period, Qt::KeypadModifier},
    {111, Qt::Key_Slash, Qt::KeypadModifier},
    {8, Qt::Key_Backspace, Qt::NoModifier},
    {9, Qt::Key_Tab, Qt::NoModifier},
    {13, Qt::Key_Return, Qt::NoModifier},
    {27, Qt::Key_Escape, Qt::NoModifier},
    {32, Qt::Key_Space, Qt::NoModifier},
    {33, Qt::Key_PageUp, Qt::NoModifier},
    {34, Qt::Key_PageDown, Qt::NoModifier},
    {35, Qt::Key_End, Qt::NoModifier},
    {36, Qt::Key_Home, Qt::NoModifier},
    {37, Qt::Key_Left, Qt::NoModifier},
    {38, Qt::Key_Up, Qt::NoModifier},
    {39, Qt::Key_Right, Qt::NoModifier},
    {40, Qt::Key_Down, Qt::NoModifier},
    {45, Qt::Key_Insert, Qt::NoModifier},
    {46, Qt::Key_Delete, Qt::NoModifier},
    {16, Qt::Key_Shift, Qt::NoModifier},
    {17, Qt::Key_Control, Qt::NoModifier},
    {18, Qt::Key_Alt, Qt::NoModifier},
    {144, Qt::Key_NumLock, Qt::NoModifier},
    {145, Qt::Key_ScrollLock, Qt::NoModifier},
};

TEST(ControlTables, VirtualKeysMapBothWays)
{
    for (const KeyCase &c : KeyCases) {
        SCOPED_TRACE(c.VirtualKey);
        EXPECT_EQ(QtKeyToVirtualKey(c.QtKey, c.Modifiers), c.VirtualKey);
        int qtKey = 0;
        Qt::KeyboardModifiers modifiers;
        // ASSERT rather than EXPECT: qtKey and modifiers are compared below, which means something
        // only when the lookup found the key.
        ASSERT_TRUE(VirtualKeyToQtKey(c.VirtualKey, qtKey, modifiers));
        EXPECT_EQ(qtKey, c.QtKey);
        EXPECT_EQ(modifiers, c.Modifiers);
    }
}

// These mappings go one way. Key_Enter gives 13, but 13 gives back Key_Return without a modifier,
// so the pair cannot stand in KeyCases. Zero is the answer for a Qt key without a virtual key.
TEST(ControlTables, KeysOnlyQtKnowsMapToNothingAndAliasesToTheirKey)
{
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Enter, Qt::KeypadModifier), 13);
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Backtab, Qt::ShiftModifier), 9);
    // A plus typed on the main keyboard is no numeric-pad key.
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Plus, Qt::NoModifier), 0);
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Eacute, Qt::NoModifier), 0);
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    EXPECT_FALSE(VirtualKeyToQtKey(1, qtKey, modifiers));
    // 123 is F12, the last function key in KeyCases, so 124 is the first number past that run.
    EXPECT_FALSE(VirtualKeyToQtKey(124, qtKey, modifiers));
}

TEST(ControlTables, ShiftStateBitsOfTheLowByte)
{
    const TShiftState shift = ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                                           Qt::LeftButton | Qt::RightButton | Qt::MiddleButton, true);
    // Seven inputs give seven bits. The checks below fix Shift as 1, Alt as 2, Ctrl as 4 and the
    // left button as 8, together 0x0F; the right button, the middle button and the true argument
    // share the remaining 0x70.
    EXPECT_EQ(shift.ToInt(), 0x7Fu);
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier).ToInt(), 1u);
    EXPECT_EQ(ShiftStateOf(Qt::AltModifier).ToInt(), 2u);
    EXPECT_EQ(ShiftStateOf(Qt::ControlModifier).ToInt(), 4u);
    EXPECT_EQ(ShiftStateOf(Qt::NoModifier, Qt::LeftButton).ToInt(), 8u);
    EXPECT_EQ(ModifiersOf(TShiftState{ssShift, ssCtrl}), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(MouseButtonOf(Qt::RightButton), mbRight);
    EXPECT_EQ(MouseButtonOf(Qt::MiddleButton), mbMiddle);
}

TEST(ControlTables, Cursors)
{
    EXPECT_EQ(int(crSize), -22);
    // Two names share one number, so a lookup by number cannot tell crSize from crSizeAll.
    EXPECT_EQ(int(crSizeAll), -22);
    EXPECT_FALSE(IsKnownCursor(-5));
    // One below crSizeAll, which is -22, is already unknown; -5 above is a gap inside the range.
    EXPECT_FALSE(IsKnownCursor(-23));
    const std::pair<int, Qt::CursorShape> cases[] = {
        {crDefault, Qt::ArrowCursor},     {crNone, Qt::BlankCursor},          {crCross, Qt::CrossCursor},
        {crIBeam, Qt::IBeamCursor},       {crSizeNESW, Qt::SizeBDiagCursor},  {crSizeNS, Qt::SizeVerCursor},
        {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},     {crHourGlass, Qt::WaitCursor},
        {crNo, Qt::ForbiddenCursor},      {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor},
        {crHSplit, Qt::SplitHCursor},     {crVSplit, Qt::SplitVCursor},       {crHand, Qt::OpenHandCursor},
    };
    for (const auto &[cursor, shape] : cases) {
        SCOPED_TRACE(cursor);
        EXPECT_TRUE(IsKnownCursor(cursor));
        EXPECT_EQ(CursorToShape(cursor), shape);
    }
    // These two are checked only for being known; no Qt shape is required of them.
    EXPECT_TRUE(IsKnownCursor(crZoom));
    EXPECT_TRUE(IsKnownCursor(crFormat));
}

TEST(ControlTables, SystemColoursFollowThePalette)
{
    QPalette palette;
    // Every role gets a different colour, so a system colour that reads the wrong role cannot pass
    // by chance.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(10, 11, 12));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(13, 14, 15));
    // A high byte of FF marks a system colour, with its index in the low byte. Plain colours keep
    // red in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
    const std::pair<TColor, QColor> cases[] = {
        {TColor(0xFF00000F), QColor(1, 2, 3)},   // clBtnFace
        {TColor(0xFF000005), QColor(4, 5, 6)},   // clWindow
        {TColor(0xFF00000D), QColor(7, 8, 9)},   // clHighlight
        {TColor(0xFF000018), QColor(10, 11, 12)}, // clInfoBk
        {TColor(0xFF00000C), QColor(13, 14, 15)}, // clAppWorkSpace
        {TColor(0x0000FF), QColor(255, 0, 0)},    // clRed
        {TColor(0xFF0000), QColor(0, 0, 255)},    // clBlue
    };
    for (const auto &[color, expected] : cases) {
        SCOPED_TRACE(color);
        EXPECT_EQ(ColorToQColor(color, palette), expected);
    }
    EXPECT_EQ(ColorToQColor(clNone, palette).alpha(), 0);
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    // 0x19 is 25, the one gap among the indexes, and 0x1F is 31, one past the last. The loop below
    // walks 0 to 30 and expects a role for each index but 25.
    EXPECT_FALSE(SystemColorRole(TColor(0xFF000019), group, role));
    EXPECT_FALSE(SystemColorRole(TColor(0xFF00001F), group, role));
    for (std::uint32_t index = 0; index <= 30; ++index)
        EXPECT_EQ(SystemColorRole(TColor(0xFF000000u | index), group, role), index != 25) << index;
    EXPECT_EQ(QColorToColor(QColor(0x12, 0x34, 0x56)), TColor(0x563412));
}

TEST(ControlTables, TheFiftyTwoNamedColoursInTheirOrder)
{
    QStringList names;
    GetColorValues([&names](const QString &Name) { names << Name; });
    // Must hold before the fixed positions are read. From position 22 to 51 come 30 system
    // colours: indexes 0 to 30 without 25.
    ASSERT_EQ(names.size(), 52);
    EXPECT_EQ(names[0], u"clBlack");
    EXPECT_EQ(names[15], u"clWhite");
    EXPECT_EQ(names[19], u"clMedGray");
    EXPECT_EQ(names[20], u"clDefault");
    EXPECT_EQ(names[21], u"clNone");
    EXPECT_EQ(names[22], u"clScrollBar");
    EXPECT_EQ(names[51], u"clMenuBar");
    const std::pair<const char *, std::uint32_t> values[] = {
        {"clMaroon", 0x000080},     {"clNavy", 0x800000},        {"clSilver", 0xC0C0C0},     {"clFuchsia", 0xFF00FF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},     {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},
        {"clDefault", 0x20000000},  {"clNone", 0x1FFFFFFF},      {"clBtnFace", 0xFF00000F},  {"clInfoBk", 0xFF000018},
        {"clHotLight", 0xFF00001A}, {"clMenuBar", 0xFF00001E},   {"cl3DDkShadow", 0xFF000015},
    };
    for (const auto &[name, value] : values) {
        TColor color = 0;
        // The name goes in as upper case, so the lookup has to ignore case, while ColorToIdent
        // must return the spelling of the table.
        ASSERT_TRUE(IdentToColor(QString::fromLatin1(name).toUpper(), color)) << name;
        EXPECT_EQ(std::uint32_t(color), value) << name;
        QString back;
        ASSERT_TRUE(ColorToIdent(color, back));
        EXPECT_EQ(back, QLatin1String(name));
    }
    TColor color = 0;
    EXPECT_FALSE(IdentToColor(u"clLtGray", color));
    // Every system colour is FF000000 plus its index, and index 25 has no name.
    for (qsizetype i = 22; i < names.size(); ++i) {
        ASSERT_TRUE(IdentToColor(names[i], color));
        EXPECT_TRUE(IsSystemColor(color));
        EXPECT_NE(color & 0xFF, 25);
    }
}

TEST(ControlTables, FontStylesArePowersOfTwo)
{
    EXPECT_EQ(TFontStyles{fsBold}.ToInt(), 1u);
    EXPECT_EQ(TFontStyles{fsItalic}.ToInt(), 2u);
    EXPECT_EQ(TFontStyles{fsUnderline}.ToInt(), 4u);
    EXPECT_EQ(TFontStyles{fsStrikeOut}.ToInt(), 8u);
    TFont font;
    font.SetName(QStringLiteral("Liberation Sans"));
    // A negative height becomes a positive pixel size in the QFont: -16 gives 16.
    font.SetHeight(-16);
    font.SetStyle(TFontStyles{fsBold, fsUnderline});
    const QFont qfont = FontToQFont(font);
    EXPECT_EQ(qfont.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(qfont.pixelSize(), 16);
    EXPECT_TRUE(qfont.bold());
    EXPECT_TRUE(qfont.underline());
    EXPECT_FALSE(qfont.italic());
}

} // namespace
