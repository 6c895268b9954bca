#include "PaperSizes.h"

#include <QSet>
#include <QSizeF>
#include <gtest/gtest.h>

namespace {

// The paper table as the platform numbers its papers: number, width and height in 0.1 mm, in
// table order (48 and 49 do not exist). Typed from the platform's paper list, independently of
// the table in the code.
struct ExpectedPaper
{
    int Typ;
    int X;
    int Y;
};
constexpr ExpectedPaper expectedPapers[] = {
    {1, 2159, 2794},  {2, 2159, 2794},  {3, 2794, 4318},  {4, 4318, 2794},   {5, 2159, 3556},  {6, 1397, 2159},
    {7, 1842, 2667},  {8, 2970, 4200},  {9, 2100, 2970},  {10, 2100, 2970},  {11, 1480, 2100}, {12, 2500, 3540},
    {13, 1820, 2570}, {14, 2159, 3302}, {15, 2150, 2750}, {16, 2540, 3556},  {17, 2794, 4318}, {18, 2159, 2794},
    {19, 984, 2254},  {20, 1048, 2413}, {21, 1143, 2635}, {22, 1207, 2794},  {23, 1270, 2921}, {24, 4318, 5588},
    {25, 5588, 8636}, {26, 8636, 11176}, {27, 1100, 2200}, {28, 1620, 2290}, {29, 3240, 4580}, {30, 2290, 3240},
    {31, 1140, 1620}, {32, 1140, 2290}, {33, 2500, 3530}, {34, 1760, 2500},  {35, 1760, 1250}, {36, 1100, 2300},
    {37, 984, 1905},  {38, 920, 1651},  {39, 3778, 2794}, {40, 2159, 3048},  {41, 2159, 3302}, {42, 2500, 3530},
    {43, 1000, 1480}, {44, 2286, 2794}, {45, 2540, 2794}, {46, 3810, 2794},  {47, 2200, 2200}, {50, 2355, 3048},
    {51, 2355, 3810}, {52, 2969, 4572}, {53, 2354, 3223}, {54, 2101, 2794},  {55, 2100, 2970}, {56, 2355, 3048},
    {57, 2270, 3560}, {58, 3050, 4870}, {59, 2159, 3223}, {60, 2100, 3300},  {61, 1480, 2100}, {62, 1820, 2570},
    {63, 3220, 4450}, {64, 1740, 2350}, {65, 2010, 2760}, {66, 4200, 5940},  {67, 2970, 4200}, {68, 3220, 4450},
};

} // namespace

TEST(PaperSizes, TableHasEveryPaperInOrderWithUniqueNames)
{
    const auto table = PaperTable();
    ASSERT_EQ(table.size(), std::size(expectedPapers));
    QSet<QString> names;
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].Typ);
        EXPECT_EQ(table[i].Typ, expectedPapers[i].Typ);
        EXPECT_EQ(table[i].X, expectedPapers[i].X);
        EXPECT_EQ(table[i].Y, expectedPapers[i].Y);
        const QString name = QString::fromLatin1(table[i].Name);
        EXPECT_FALSE(name.trimmed().isEmpty());
        EXPECT_FALSE(names.contains(name.toLower())) << name.toStdString();
        names.insert(name.toLower());
    }
}

TEST(PaperSizes, LookupGivesMillimetresAndDocumentPixels)
{
    // Document pixels as pages compute them: round(mm x 3.77953).
    const struct {
        int number;
        bool found;
        Extended width, height;
        int widthPx, heightPx;
    } cases[] = {
        {9, true, 210, 297, 794, 1123},
        {1, true, 215.9L, 279.4L, 816, 1056},
        {4, true, 431.8L, 279.4L, 1632, 1056}, // listed wider than high
        {26, true, 863.6L, 1117.6L, 3264, 4224},
        {38, true, 92, 165.1L, 348, 624},
        {68, true, 322, 445, 1217, 1682},
        {256, false, 0, 0, 0, 0},
        {48, false, 0, 0, 0, 0},
        {49, false, 0, 0, 0, 0},
        {0, false, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0},
        {69, false, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        Extended width = -1;
        Extended height = -1;
        ASSERT_EQ(LookupPaperSize(c.number, width, height), c.found);
        if (!c.found) {
            EXPECT_EQ(FindPaperInfo(c.number), nullptr);
            EXPECT_FALSE(PaperNumberToPageSize(c.number).isValid());
            continue;
        }
        EXPECT_NEAR(static_cast<double>(width), static_cast<double>(c.width), 1e-9);
        EXPECT_NEAR(static_cast<double>(height), static_cast<double>(c.height), 1e-9);
        EXPECT_EQ(Round(width * 3.77953L), c.widthPx);
        EXPECT_EQ(Round(height * 3.77953L), c.heightPx);
    }
}

TEST(PaperSizes, EveryPaperHasAQtPageSizeOfItsOwnDimensions)
{
    for (const TPaperInfo &info : PaperTable()) {
        SCOPED_TRACE(info.Name);
        const QPageSize size = PaperNumberToPageSize(info.Typ);
        ASSERT_TRUE(size.isValid());
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Qt keeps standard sizes to a tenth of a millimetre or a point; 1 mm is far below any
        // confusion between two papers, and the orientation must be the table's.
        EXPECT_NEAR(mm.width(), info.X / 10.0, 1.0);
        EXPECT_NEAR(mm.height(), info.Y / 10.0, 1.0);
        if (info.PageSize != QPageSize::Custom) {
            EXPECT_EQ(size.id(), info.PageSize);
        }
    }
}

TEST(PaperSizes, PageSizesMapBackToTheFirstPaperOfTheirSize)
{
    const struct {
        QPageSize size;
        int number;
    } cases[] = {
        {QPageSize(QPageSize::A4), 9},
        {QPageSize(QPageSize::Letter), 1},
        {QPageSize(QPageSize::A3), 8},
        {QPageSize(QPageSize::Tabloid), 3}, // also 11x17, which comes later
        {QPageSize(QPageSize::JisB5), 13},
        {PaperNumberToPageSize(55), 9},  // A4 transverse is A4 paper
        {PaperNumberToPageSize(41), 14}, // German legal fan-fold is Folio paper
        {PaperNumberToPageSize(50), 50}, // Letter Extra is narrower than Qt's: found by dimensions
        {PaperNumberToPageSize(35), 35},
        {CustomPageSize(210, 297), 9},
        {CustomPageSize(100, 100), -1},
        {QPageSize(QPageSize::A6), -1},
        {QPageSize(), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.name().toStdString());
        EXPECT_EQ(PageSizeToPaperNumber(c.size), c.number);
    }
}
