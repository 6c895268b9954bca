/*
 * Translates TColor values to and from identifiers and turns them into concrete colours through a
 * QPalette. A plain colour holds red in its low byte, then green, then blue; a system colour holds
 * an index there that selects a palette group and role from a table. SystemColorRole does that
 * selection for both ColorToQColor and ColorToRGB, which differ in what they do when it returns
 * false. Text conversion tries the identifier table first and falls back to a number.
 */
#include "ColorIdents.h"

#include "IdentMap.h"
#include "SysUtils.h"

#include <iterator>

namespace {

// One entry per value: aliases such as clLtGray would read back under another name.
const TIdentMapEntry colorIdents[] = {
    {TColor(0x000000), "clBlack"}, {TColor(0x000080), "clMaroon"}, {TColor(0x008000), "clGreen"}, {TColor(0x008080), "clOlive"},
    {TColor(0x800000), "clNavy"}, {TColor(0x800080), "clPurple"}, {TColor(0x808000), "clTeal"}, {TColor(0x808080), "clGray"},
    {TColor(0xC0C0C0), "clSilver"}, {TColor(0x0000FF), "clRed"}, {TColor(0x00FF00), "clLime"}, {TColor(0x00FFFF), "clYellow"},
    {TColor(0xFF0000), "clBlue"}, {TColor(0xFF00FF), "clFuchsia"}, {TColor(0xFFFF00), "clAqua"}, {TColor(0xFFFFFF), "clWhite"},
    {TColor(0xC0DCC0), "clMoneyGreen"}, {TColor(0xF0CAA6), "clSkyBlue"}, {TColor(0xF0FBFF), "clCream"}, {TColor(0xA4A0A0), "clMedGray"},
    {TColor(0x20000000), "clDefault"}, {TColor(0x1FFFFFFF), "clNone"},
    {TColor(0xFF000000), "clScrollBar"}, {TColor(0xFF000001), "clBackground"}, {TColor(0xFF000002), "clActiveCaption"},
    {TColor(0xFF000003), "clInactiveCaption"}, {TColor(0xFF000004), "clMenu"}, {TColor(0xFF000005), "clWindow"},
    {TColor(0xFF000006), "clWindowFrame"}, {TColor(0xFF000007), "clMenuText"}, {TColor(0xFF000008), "clWindowText"},
    {TColor(0xFF000009), "clCaptionText"}, {TColor(0xFF00000A), "clActiveBorder"}, {TColor(0xFF00000B), "clInactiveBorder"},
    {TColor(0xFF00000C), "clAppWorkSpace"}, {TColor(0xFF00000D), "clHighlight"}, {TColor(0xFF00000E), "clHighlightText"},
    {TColor(0xFF00000F), "clBtnFace"}, {TColor(0xFF000010), "clBtnShadow"}, {TColor(0xFF000011), "clGrayText"},
    {TColor(0xFF000012), "clBtnText"}, {TColor(0xFF000013), "clInactiveCaptionText"}, {TColor(0xFF000014), "clBtnHighlight"},
    {TColor(0xFF000015), "cl3DDkShadow"}, {TColor(0xFF000016), "cl3DLight"}, {TColor(0xFF000017), "clInfoText"},
    {TColor(0xFF000018), "clInfoBk"}, {TColor(0xFF00001A), "clHotLight"}, {TColor(0xFF00001B), "clGradientActiveCaption"},
    {TColor(0xFF00001C), "clGradientInactiveCaption"}, {TColor(0xFF00001D), "clMenuHighlight"}, {TColor(0xFF00001E), "clMenuBar"},
};

// The group matters as much as the role: active and inactive captions share the Highlight role and
// differ only by group.
struct SystemRole
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Indexed by the low byte of a system colour (0 to 30); entry 25 has no colour of its own.
const SystemRole systemRoles[] = {
    {QPalette::Active, QPalette::Button},          // scroll bar
    {QPalette::Active, QPalette::Dark},            // desktop
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Highlight},     // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Inactive, QPalette::Window},        // inactive border
    {QPalette::Active, QPalette::Dark},            // application work space
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // info text
    {QPalette::Active, QPalette::ToolTipBase},     // info background
    {QPalette::Active, QPalette::Window},          // (unused)
    {QPalette::Active, QPalette::Link},            // hot light
    {QPalette::Active, QPalette::Highlight},       // gradient of the active caption
    {QPalette::Inactive, QPalette::Highlight},     // gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},       // menu highlight
    {QPalette::Active, QPalette::Window},          // menu bar
};

} // namespace

bool ColorToIdent(TColor Color, QString &Ident)
{
    return IntToIdent(Color, Ident, colorIdents);
}

bool IdentToColor(QStringView Ident, TColor &Color)
{
    return IdentToInt(Ident, Color, colorIdents);
}

QString ColorToString(TColor Color)
{
    QString ident;
    if (ColorToIdent(Color, ident))
        return ident;
    // The unsigned cast and the width of 8 give a fixed form of "$" and eight digits: 0x00123456
    // becomes "$00123456", and 0xFF000019, which has no identifier, becomes "$FF000019".
    return QStringLiteral("$%1").arg(std::uint32_t(Color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString &S)
{
    TColor color;
    if (IdentToColor(S, color))
        return color;
    // Text that is no known identifier has to be a number that StrToInt accepts.
    return TColor(StrToInt(S));
}

void GetColorValues(const std::function<void(const QString &)> &Proc)
{
    GetIdentValues(Proc, colorIdents);
}

// On false, Group and Role are left unset, so callers must not read them.
bool SystemColorRole(TColor Color, QPalette::ColorGroup &Group, QPalette::ColorRole &Role)
{
    const std::uint32_t index = std::uint32_t(Color) & 0xFFu;
    // The two middle bytes must be zero, so 0xFF000105 is refused although its low byte, 5, is a
    // valid index. The size test must come before the table is read: it has 31 rows, and the low
    // byte can reach 255.
    if (!IsSystemColor(Color) || (std::uint32_t(Color) & 0x00FFFF00u) != 0 || index >= std::size(systemRoles)
        || index == 25)
        return false;
    // For clBtnFace, 0xFF00000F, the index is 15, which gives the active group's Button role.
    Group = systemRoles[index].Group;
    Role = systemRoles[index].Role;
    return true;
}

QColor ColorToQColor(TColor Color, const QPalette &Palette)
{
    // The two special values have to be caught before the byte split at the end, which ignores the
    // top byte and would turn 0x1FFFFFFF into opaque white.
    if (Color == clNone)
        return Qt::transparent;
    if (Color == clDefault)
        return Palette.color(QPalette::Window);
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    if (SystemColorRole(Color, group, role))
        return Palette.color(group, role);
    // Reached by system colours without a usable row, such as index 25; they get the window
    // background instead of having their index read as a shade of red.
    if (IsSystemColor(Color))
        return Palette.color(QPalette::Window);
    const std::uint32_t v = std::uint32_t(Color);
    // For 0xF0CAA6 this gives red 166, green 202 and blue 240.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor ColorToRGB(TColor Color, const QPalette &Palette)
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    // Everything but a system colour with a row comes back unchanged, so clNone, clDefault and
    // unknown system colours stay what they are; a caller that needs a drawable colour for those
    // uses ColorToQColor.
    if (!SystemColorRole(Color, group, role))
        return Color;
    const QColor c = Palette.color(group, role);
    // Packs in the order that ColorToQColor unpacks: red 0x12, green 0x34 and blue 0x56 give
    // 0x563412. The palette colour's alpha is dropped.
    return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
}
