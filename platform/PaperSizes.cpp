/*
 * Converts between paper numbers, sizes in millimetres and QPageSize values, all from one constant
 * table that nothing modifies. Lookups by number go through FindPaperInfo, and the size and
 * QPageSize conversions build on the row it returns. The way back, from a QPageSize to a number,
 * scans the table itself, first by Qt's id and then by dimensions. Several rows share an id or a
 * size, so a number does not always survive the round trip: 55 becomes Qt's A4, which comes back
 * as 9.
 */
#include "PaperSizes.h"

#include <QSizeF>

#include <array>
#include <cmath>

namespace {

using PS = QPageSize;

// Paper numbers, names and sizes follow the platform's paper codes. The Qt column names the
// standard QPageSize of the same dimensions in the same orientation (tests check each one);
// rows whose paper Qt does not have, or has turned the other way, stay Custom and are printed
// with the table's own dimensions. Row order matters: PageSizeToPaperNumber takes the first row
// of a size, so the plain paper (A4 = 9) comes before its transverse and small variants.
constexpr std::array<TPaperInfo, 66> paperSizesTable{{
    {1, "Letter", 2159, 2794, PS::Letter},
    {2, "Letter Small", 2159, 2794, PS::LetterSmall},
    {3, "Tabloid", 2794, 4318, PS::Tabloid},
    {4, "Ledger", 4318, 2794, PS::Ledger},
    {5, "Legal", 2159, 3556, PS::Legal},
    {6, "Statement", 1397, 2159, PS::Statement},
    {7, "Executive", 1842, 2667, PS::ExecutiveStandard},
    {8, "A3", 2970, 4200, PS::A3},
    {9, "A4", 2100, 2970, PS::A4},
    {10, "A4 Small", 2100, 2970, PS::A4Small},
    {11, "A5", 1480, 2100, PS::A5},
    {12, "B4", 2500, 3540, PS::B4},
    {13, "B5", 1820, 2570, PS::JisB5},
    {14, "Folio", 2159, 3302, PS::FanFoldGermanLegal},
    {15, "Quarto", 2150, 2750, PS::Quarto},
    {16, "10x14", 2540, 3556, PS::Imperial10x14},
    {17, "11x17", 2794, 4318, PS::Tabloid},
    {18, "Note", 2159, 2794, PS::Note},
    {19, "Envelope #9", 984, 2254, PS::Envelope9},
    {20, "Envelope #10", 1048, 2413, PS::Envelope10},
    {21, "Envelope #11", 1143, 2635, PS::Envelope11},
    {22, "Envelope #12", 1207, 2794, PS::Envelope12},
    {23, "Envelope #14", 1270, 2921, PS::Envelope14},
    {24, "C Sheet", 4318, 5588, PS::AnsiC},
    {25, "D Sheet", 5588, 8636, PS::AnsiD},
    {26, "E Sheet", 8636, 11176, PS::AnsiE},
    {27, "Envelope DL", 1100, 2200, PS::EnvelopeDL},
    {28, "Envelope C5", 1620, 2290, PS::EnvelopeC5},
    {29, "Envelope C3", 3240, 4580, PS::EnvelopeC3},
    {30, "Envelope C4", 2290, 3240, PS::EnvelopeC4},
    {31, "Envelope C6", 1140, 1620, PS::EnvelopeC6},
    {32, "Envelope C65", 1140, 2290, PS::EnvelopeC65},
    {33, "Envelope B4", 2500, 3530, PS::EnvelopeB4},
    {34, "Envelope B5", 1760, 2500, PS::EnvelopeB5},
    {35, "Envelope B6", 1760, 1250, PS::Custom},
    {36, "Envelope Italy", 1100, 2300, PS::EnvelopeItalian},
    {37, "Envelope Monarch", 984, 1905, PS::EnvelopeMonarch},
    {38, "Envelope Personal", 920, 1651, PS::EnvelopePersonal},
    {39, "US Std Fanfold", 3778, 2794, PS::FanFoldUS},
    {40, "German Std Fanfold", 2159, 3048, PS::FanFoldGerman},
    {41, "German Legal Fanfold", 2159, 3302, PS::FanFoldGermanLegal},
    {42, "B4 (ISO)", 2500, 3530, PS::B4},
    {43, "Japanese Postcard", 1000, 1480, PS::Postcard},
    {44, "9x11", 2286, 2794, PS::Imperial9x11},
    {45, "10x11", 2540, 2794, PS::Imperial10x11},
    {46, "15x11", 3810, 2794, PS::Imperial15x11},
    {47, "Envelope Invite", 2200, 2200, PS::EnvelopeInvite},
    {50, "Letter Extra", 2355, 3048, PS::Custom},
    {51, "Legal Extra", 2355, 3810, PS::Custom},
    {52, "Tabloid Extra", 2969, 4572, PS::Custom},
    {53, "A4 Extra", 2354, 3223, PS::A4Extra},
    {54, "Letter Transverse", 2101, 2794, PS::Custom},
    {55, "A4 Transverse", 2100, 2970, PS::A4},
    {56, "Letter Extra Transverse", 2355, 3048, PS::Custom},
    {57, "Super A", 2270, 3560, PS::SuperA},
    {58, "Super B", 3050, 4870, PS::SuperB},
    {59, "Letter Plus", 2159, 3223, PS::LetterPlus},
    {60, "A4 Plus", 2100, 3300, PS::A4Plus},
    {61, "A5 Transverse", 1480, 2100, PS::A5},
    {62, "B5 Transverse", 1820, 2570, PS::JisB5},
    {63, "A3 Extra", 3220, 4450, PS::A3Extra},
    {64, "A5 Extra", 1740, 2350, PS::A5Extra},
    {65, "B5 Extra", 2010, 2760, PS::B5Extra},
    {66, "A2", 4200, 5940, PS::A2},
    {67, "A3 Transverse", 2970, 4200, PS::A3},
    {68, "A3 Extra Transverse", 3220, 4450, PS::A3Extra},
}};

} // namespace

std::span<const TPaperInfo> PaperTable()
{
    // The span views the static table, so it stays valid for the whole run and callers own
    // nothing.
    return paperSizesTable;
}

const TPaperInfo *FindPaperInfo(int APaperSize)
{
    // The number cannot serve as an index: 48 and 49 are absent, so paper 50 sits at index 47.
    // Hence the search by Typ.
    for (const TPaperInfo &info : paperSizesTable)
        if (info.Typ == APaperSize)
            return &info;
    return nullptr;
}

bool LookupPaperSize(int APaperSize, Extended &AWidth, Extended &AHeight)
{
    const TPaperInfo *info = FindPaperInfo(APaperSize);
    // On an unknown number both outputs keep whatever the caller had in them, so the result must
    // be checked before they are used.
    if (!info)
        return false;
    // The cast comes before the division to keep the tenths: Letter's 2159 gives 215.9 mm, where
    // integer division would give 215.
    AWidth = static_cast<Extended>(info->X) / 10;
    AHeight = static_cast<Extended>(info->Y) / 10;
    return true;
}

QPageSize CustomPageSize(Extended AWidthMM, Extended AHeightMM)
{
    // ExactMatch keeps the given orientation and size instead of snapping to a standard paper.
    return QPageSize(QSizeF(static_cast<qreal>(AWidthMM), static_cast<qreal>(AHeightMM)), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

QPageSize PaperNumberToPageSize(int APaperSize)
{
    const TPaperInfo *info = FindPaperInfo(APaperSize);
    if (!info)
        return QPageSize();
    // Custom in a row is only a marker for "no Qt equivalent" and carries no dimensions, so those
    // rows go on to the table's own size: paper 54 becomes 210.1 x 279.4 mm.
    if (info->PageSize != QPageSize::Custom)
        return QPageSize(info->PageSize);
    return CustomPageSize(static_cast<Extended>(info->X) / 10, static_cast<Extended>(info->Y) / 10);
}

int PageSizeToPaperNumber(const QPageSize &APageSize)
{
    if (!APageSize.isValid())
        return -1;
    const QPageSize::PageSizeId id = APageSize.id();
    // Custom has to skip this pass: many rows carry it, and any custom size would otherwise come
    // back as 35, the first of them.
    if (id != QPageSize::Custom)
        for (const TPaperInfo &info : paperSizesTable)
            if (info.PageSize == id)
                return info.Typ;
    // Reached by custom sizes and by standard ids that no row names. Scaling millimetres by 10
    // gives the table's unit, so the tolerance of 5 is half a millimetre: 210.3 x 297.2 mm differs
    // from A4 by 3 and 2 and yields 9. Width and height are not swapped, so a custom 297 x 210 mm
    // finds no row.
    const QSizeF size = APageSize.size(QPageSize::Millimeter);
    for (const TPaperInfo &info : paperSizesTable)
        if (std::abs(size.width() * 10 - info.X) <= 5 && std::abs(size.height() * 10 - info.Y) <= 5)
            return info.Typ;
    return -1;
}
