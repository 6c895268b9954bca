#pragma once
// The platform's paper numbers (the Windows DMPAPER codes that templates store as PaperSize)
// and the built-in table of the 66 papers the toolkit knows by number. Report pages turn a
// paper number into a size with it, the virtual printer lists it, and the Qt printer backends
// turn a number into a QPageSize through it.
#include "PlatformTypes.h"

#include <QPageSize>
#include <QString>

#include <span>

// Paper numbers with a meaning of their own.
constexpr int DMPAPER_LETTER = 1;
constexpr int DMPAPER_A4 = 9;
constexpr int DMPAPER_USER = 256; // custom size: width and height are given separately

// One row of the paper table. Sizes are portrait-as-listed, in tenths of a millimetre.
struct TPaperInfo
{
    int Typ;                        // the platform's paper number
    const char *Name;               // display name; unique in the table, so names map back to numbers
    int X;                          // width, 0.1 mm
    int Y;                          // height, 0.1 mm
    QPageSize::PageSizeId PageSize; // the same paper in Qt, QPageSize::Custom when Qt has none that matches
};

// The 66 rows in table order (numbers 48 and 49 do not exist).
std::span<const TPaperInfo> PaperTable();

// The row of a paper number, nullptr when the table does not have it (256 for instance).
const TPaperInfo *FindPaperInfo(int APaperSize);

// Width and height in millimetres (portrait, as listed) of a paper number; false when the number
// is not in the table.
bool LookupPaperSize(int APaperSize, Extended &AWidth, Extended &AHeight);

// The QPageSize for a paper number: Qt's standard size where the table maps one, otherwise a
// custom QPageSize of the table's dimensions; an invalid QPageSize for numbers not in the table.
QPageSize PaperNumberToPageSize(int APaperSize);

// A custom QPageSize of the given width and height in millimetres, kept in that orientation.
QPageSize CustomPageSize(Extended AWidthMM, Extended AHeightMM);

// The paper number of a Qt page size: the first table row with that standard size, or else the
// first row whose dimensions match within half a millimetre; -1 when none does.
int PageSizeToPaperNumber(const QPageSize &APageSize);
