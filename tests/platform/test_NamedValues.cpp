// The platform's named values: every table reads back both ways, and the conversions around
// them (colour text, system colours, cursor shapes, short-cut text and Qt key sequences).
#include "CharsetIdents.h"
#include "ColorIdents.h"
#include "CursorIdents.h"
#include "Exceptions.h"
#include "ShortCuts.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Checks the tables that tie names to numbers, and the conversions built on them. For colours,
// charsets and cursors the names are gathered through a callback and each is sent from name to
// value and back, so a new table row is covered without a new test, though the pinned counts must
// follow. Fixed spot values then guard against both directions agreeing on a wrong number. The
// colour tests fill in the palette entries they compare, and the short-cut tests send each listed
// key through text and through a Qt key sequence.
QStringList collect(void (*Get)(const std::function<void(const QString &)> &))
{
    QStringList names;
    Get([&names](const QString &s) { names << s; });
    return names;
}

// Each name gives a value that gives the name back, in any case, and no two names share a value.
template <class ToValue, class ToName>
void expectRoundTrip(const QStringList &Names, ToValue NameToValue, ToName ValueToName)
{
    QSet<int> values;
    for (const QString &name : Names) {
        int value = 0;
        // Lower case goes in, but the table's own spelling must come back. A failed ASSERT leaves
        // just this helper, so the caller still goes on to the next table.
        ASSERT_TRUE(NameToValue(name.toLower(), value)) << name.toStdString();
        QString back;
        ASSERT_TRUE(ValueToName(value, back)) << name.toStdString();
        EXPECT_EQ(back, name);
        // Tested before the insert, otherwise each value would find itself.
        EXPECT_FALSE(values.contains(value)) << name.toStdString();
        values.insert(value);
    }
}

TEST(NamedValues, EveryTableReadsBothWays)
{
    const QStringList colors = collect(&GetColorValues);
    // The count and the two positions below are fixed, so adding or removing a colour, or moving
    // one across those positions, means changing these numbers.
    EXPECT_EQ(colors.size(), 52);
    EXPECT_EQ(colors.at(20), QStringLiteral("clDefault"));
    EXPECT_EQ(colors.at(22), QStringLiteral("clScrollBar"));
    expectRoundTrip(colors, [](const QString &n, int &v) { return IdentToColor(n, v); },
                    [](int v, QString &n) { return ColorToIdent(v, n); });
    const QStringList charsets = collect(&GetCharsetValues);
    EXPECT_EQ(charsets.size(), 19);
    expectRoundTrip(charsets, [](const QString &n, int &v) { return IdentToCharset(n, v); },
                    [](int v, QString &n) { return CharsetToIdent(v, n); });
    const QStringList cursors = collect(&GetCursorValues);
    EXPECT_EQ(cursors.size(), 22);
    expectRoundTrip(cursors, [](const QString &n, int &v) { return IdentToCursor(n, v); },
                    [](int v, QString &n) { return CursorToIdent(v, n); });
}

TEST(NamedValues, KnownEntries)
{
    struct Case
    {
        bool (*ToValue)(QStringView, int &);
        const char *Name;
        int Value;
    };
    const Case cases[] = {
        {&IdentToColor, "clRed", 0x0000FF},
        {&IdentToColor, "clSkyBlue", 0xF0CAA6},
        {&IdentToColor, "clBtnFace", int(0xFF00000F)},
        {&IdentToColor, "clNone", 0x1FFFFFFF},
        {&IdentToCharset, "GB2312_CHARSET", 134},
        {&IdentToCharset, "OEM_CHARSET", 255},
        {&IdentToCursor, "crDefault", 0},
        {&IdentToCursor, "crHandPoint", -21},
        {&IdentToCursor, "crSizeAll", -22},
    };
    for (const Case &c : cases) {
        // No row expects 12345, so a lookup that reports success without writing the value is
        // caught, even for crDefault, which is 0.
        int v = 12345;
        EXPECT_TRUE(c.ToValue(QString::fromLatin1(c.Name), v)) << c.Name;
        EXPECT_EQ(v, c.Value) << c.Name;
    }
    int v = 0;
    EXPECT_FALSE(IdentToColor(QStringLiteral("clLtGray2"), v));
    QString n;
    EXPECT_FALSE(CursorToIdent(-5, n));
    EXPECT_FALSE(CharsetToIdent(3, n));
}

TEST(NamedValues, ColourTextAndSystemColours)
{
    EXPECT_EQ(ColorToString(0x0000FF), QStringLiteral("clRed"));
    // A colour without a name is written as a dollar sign and eight hex digits, a form that
    // StringToColor reads back.
    EXPECT_EQ(ColorToString(0x123456), QStringLiteral("$00123456"));
    EXPECT_EQ(StringToColor(QStringLiteral("$00ABCDEF")), 0xABCDEF);
    EXPECT_EQ(StringToColor(QStringLiteral("255")), 255);
    EXPECT_EQ(StringToColor(QStringLiteral("CLWHITE")), 0xFFFFFF);
    EXPECT_THROW(StringToColor(QStringLiteral("nope")), EConvertError);

    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    // Red sits in the lowest byte: 10, 20 and 30 give 0x1E140A.
    EXPECT_EQ(ColorToRGB(clHighlight, palette), TColor(10 | 20 << 8 | 30 << 16));
    EXPECT_EQ(ColorToQColor(clBtnFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(ColorToQColor(0x0000FF, palette), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(clNone, palette).alpha(), 0);
    // Without a group this sets the colour for all groups; clDefault and a system index without an
    // entry both take the window colour.
    palette.setColor(QPalette::Window, QColor(7, 8, 9));
    EXPECT_EQ(ColorToQColor(clDefault, palette), QColor(7, 8, 9));
    EXPECT_EQ(ColorToQColor(TColor(0xFF000019), palette), QColor(7, 8, 9)); // index 25 has no entry
    EXPECT_EQ(ColorToRGB(0x123456, palette), 0x123456);
    // Every named system colour has a palette entry.
    for (const QString &name : collect(&GetColorValues)) {
        TColor c;
        IdentToColor(name, c);
        QPalette::ColorGroup g;
        QPalette::ColorRole r;
        // The two functions must agree on each name, so a plain colour such as clRed gets no
        // palette role while a system colour gets one.
        EXPECT_EQ(SystemColorRole(c, g, r), IsSystemColor(c)) << name.toStdString();
    }
    QPalette::ColorGroup g;
    QPalette::ColorRole r;
    EXPECT_FALSE(SystemColorRole(TColor(0xFF000040), g, r));
    EXPECT_FALSE(SystemColorRole(TColor(0xFF010005), g, r));
}

TEST(NamedValues, CursorShapes)
{
    EXPECT_EQ(CursorToShape(crHandPoint), Qt::PointingHandCursor);
    EXPECT_EQ(CursorToShape(crIBeam), Qt::IBeamCursor);
    EXPECT_EQ(CursorToShape(crNone), Qt::BlankCursor);
    EXPECT_EQ(CursorToShape(5), Qt::ArrowCursor);
    EXPECT_EQ(ShapeToCursor(Qt::SizeAllCursor), crSizeAll);
    EXPECT_EQ(ShapeToCursor(Qt::ArrowCursor), crArrow);
    EXPECT_EQ(ShapeToCursor(Qt::OpenHandCursor), crHand);
    EXPECT_EQ(ShapeToCursor(Qt::BitmapCursor), crDefault);
    // The mapping is not exact both ways: crSize gives the size-all shape, and that shape reads
    // back as crSizeAll.
    EXPECT_EQ(CursorToShape(crSize), Qt::SizeAllCursor);
}

TEST(NamedValues, TheInspectorsShortCutList)
{
    const std::vector<TShortCut> &list = StandardShortCuts();
    ASSERT_EQ(list.size(), 108u);
    // The spots mark block borders: 26 letters with Ctrl, 26 with Ctrl+Alt, then four runs of
    // twelve function keys from 52, 64, 76 and 88, then eight editing keys from 100, which makes
    // 108.
    const std::pair<int, const char *> spots[] = {
        {0, "Ctrl+A"},        {25, "Ctrl+Z"},         {26, "Ctrl+Alt+A"},     {51, "Ctrl+Alt+Z"},
        {52, "F1"},           {63, "F12"},            {64, "Ctrl+F1"},        {76, "Shift+F1"},
        {88, "Shift+Ctrl+F1"}, {99, "Shift+Ctrl+F12"}, {100, "Ins"},          {101, "Shift+Ins"},
        {102, "Ctrl+Ins"},    {103, "Del"},           {104, "Shift+Del"},     {105, "Ctrl+Del"},
        {106, "Alt+BkSp"},    {107, "Shift+Alt+BkSp"},
    };
    for (const auto &[i, text] : spots)
        EXPECT_EQ(ShortCutToText(list[size_t(i)]), QString::fromLatin1(text)) << i;
    QSet<TShortCut> seen;
    for (TShortCut s : list) {
        const QString text = ShortCutToText(s);
        EXPECT_EQ(TextToShortCut(text), s) << text.toStdString();
        EXPECT_EQ(TextToShortCut(text.toLower()), s) << text.toStdString();
        EXPECT_EQ(KeySequenceToShortCut(ShortCutToKeySequence(s)), s) << text.toStdString();
        EXPECT_FALSE(seen.contains(s));
        seen.insert(s);
    }
}

TEST(NamedValues, ShortCutTextEdges)
{
    // A result of 0 means that the text is no short cut. F24 is the last function key read, 23
    // after F1; a modifier needs a known name and a single key after it.
    const std::pair<const char *, TShortCut> cases[] = {
        {"Ctrl+Shift+F1", TShortCut(scShift | scCtrl | VK_F1)}, // any modifier order reads
        {"alt+ctrl+a", TShortCut(scAlt | scCtrl | 'A')},
        {"Esc", TShortCut(VK_ESCAPE)},
        {"F24", TShortCut(VK_F1 + 23)},
        {"F25", 0},
        {"F0", 0},
        {"Ctrl+", 0},
        {"Hyper+A", 0},
        {"", 0},
        {"Ctrl+AB", 0},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(text)), expected) << text;
    EXPECT_EQ(ShortCutToText(0), QString());
    EXPECT_EQ(ShortCutToText(TShortCut(scCtrl | 0xE9)), QString()); // a key without a name
    EXPECT_EQ(ShortCutToKeySequence(TShortCut(scCtrl | 'S')), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(VirtualKeyToQtKey(VK_DELETE), int(Qt::Key_Delete));
    // Qt has a separate code for the keypad's Enter, while the virtual keys have one code for
    // both, so it becomes VK_RETURN.
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Enter), VK_RETURN);
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Launch0), 0);
}

} // namespace
