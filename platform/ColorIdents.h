#pragma once
// The platform's named colours: the sixteen standard colours, four extra ones, the system
// colours and clNone/clDefault, each name with one value, so a colour reads back as the name it
// was written with. System colours (0xFF0000nn) stand for an entry of the running palette and
// are resolved through QPalette roles where they are drawn.
#include "PlatformTypes.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <functional>

// The platform's system colours used by drawing code.
constexpr TColor clScrollBar = TColor(0xFF000000);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clHighlight = TColor(0xFF00000D);
constexpr TColor clHighlightText = TColor(0xFF00000E);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clBtnShadow = TColor(0xFF000010);
constexpr TColor clGrayText = TColor(0xFF000011);
constexpr TColor clBtnText = TColor(0xFF000012);
constexpr TColor clCaptionText = TColor(0xFF000009);

// Name to value and back; names compare without regard to case. False when not listed.
bool ColorToIdent(TColor Color, QString &Ident);
bool IdentToColor(QStringView Ident, TColor &Color);
// The name, else "$" and eight upper-case hexadecimal digits.
QString ColorToString(TColor Color);
// A name, else an integer as StrToInt reads it ("$" hexadecimal included); EConvertError
// otherwise.
TColor StringToColor(const QString &S);
// Every name, in the table's order: the sixteen standard colours, four extra ones, clDefault,
// clNone, then the system colours by index.
void GetColorValues(const std::function<void(const QString &)> &Proc);

// A system colour is FF0000xx with the colour index in the low byte.
constexpr bool IsSystemColor(TColor Color) { return (std::uint32_t(Color) & 0xFF000000u) == 0xFF000000u; }
// The palette entry a system colour stands for; false for any other value and for index 25,
// which has no colour of its own.
bool SystemColorRole(TColor Color, QPalette::ColorGroup &Group, QPalette::ColorRole &Role);
// A colour as drawn: system colours from Palette (an index without an entry as the window
// colour), clNone transparent, clDefault the palette's window colour, others 0x00BBGGRR.
QColor ColorToQColor(TColor Color, const QPalette &Palette);
// System colours resolved to 0x00BBGGRR through Palette; other values unchanged.
TColor ColorToRGB(TColor Color, const QPalette &Palette);
