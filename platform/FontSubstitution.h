#pragma once
// Windows font names in templates and the families installed here. Templates name "Arial",
// "Tahoma", "宋体" and the like; the program installs metric-compatible or covering families
// (Liberation Sans/Serif/Mono, DejaVu, Chinese sans and serif faces with their bold weights,
// WenQuanYi Micro Hei) and this one table maps the names,
// so that screen, printer and PDF output choose the same family.
#include <QString>
#include <QStringList>

// Registers the table with QFont::insertSubstitutions. The program calls it once at start,
// after the application object exists and before any text is laid out.
void RegisterFontSubstitutions();

// The installed families that stand for a Windows font name, best first; empty when the table
// does not know the name.
QStringList FontSubstitutesOf(const QString &WindowsName);

// Every Windows font name the table knows, in the table's order: the names a template may use
// although no family of that name is installed (the designer's font boxes offer them).
QStringList SubstitutedFontNames();

// The family to use for a font name and the text to show in it: the name itself when installed,
// else the first installed substitute of the table, else (a name nobody knows) the first of the
// fallback families that has every character of the text. An installed family whose face maps
// the Kangxi radicals onto the ideographs (Noto CJK) would print radicals into a PDF file's text
// in place of the characters typed: it stands for the table's Chinese face of its kind (sans,
// serif or fixed-pitch), which lacks those mappings.
QString ResolveFontFamily(const QString &WindowsName, const QString &Text = QString());

// The family to draw a font name in where the name itself is handed to Qt (controls, canvases,
// charts): the name as it stands, but an installed family that maps the Kangxi radicals onto
// the ideographs stands for the table's Chinese face of its kind, as in ResolveFontFamily.
QString UnspoiledFontFamily(const QString &Name);
