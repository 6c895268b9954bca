// The PDF417 encoder: segmentation, compaction, sizing and error correction pinned by tables,
// every symbol read back by zxing-cpp, and compared module by module with zint where both form
// the same codewords.
#include "Code2DTestSupport.h"
#include "code2d/qvxBarcodePDF417.h"

#include "CodePages.h"
#include "Exceptions.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qvxpdf417;

// The text as the bytes it stands for, on code page 28591 (ISO 8859-1).
QString Latin1(const QByteArray &Bytes)
{
    // fromLatin1 turns each byte into the character of the same number, and code page 28591 turns
    // it back, so a table can state raw bytes such as 0x80.
    return QString::fromLatin1(Bytes);
}

// Writes the segments as type letter and length, joined by commas: three text bytes, 13 digits and
// three text bytes give "T3,N13,T3".
std::string SegmentsOf(const TqvxBarcodePDF417 &P)
{
    std::string out;
    for (const TPDF417Segment &s : P.Segments()) {
        if (!out.empty())
            out += ',';
        // to_string makes the right operand a std::string, so the + joins text and does not add
        // numbers.
        out += s.Type + std::to_string(s.Length());
    }
    return out;
}

// A fresh encoder on code page 28591 with the given text.
struct TSymbol
{
    TqvxBarcodePDF417 P;
    explicit TSymbol(const QByteArray &Text, PDF417CompactionMode Mode = AutoCompaction)
    {
        // Each setter encodes at once, so the first two calls work on the default text "12345678".
        // The code page has to be in place before the text, or bytes from 0x80 up could come out
        // as others.
        P.SetCodePage(28591);
        P.SetCompactionMode(Mode);
        P.SetText(Latin1(Text));
    }
};

// Reads the symbol back and compares bytes and level. The ASSERT leaves just this helper when
// nothing is decoded; the calling test goes on with its next check.
void ExpectDecodes(const TqvxBarcodePDF417 &P, const QByteArray &Expected)
{
    const ZXing::Result r = qvxtest::DecodeSymbol(P, ZXing::BarcodeFormat::PDF417, 2, 6);
    ASSERT_TRUE(r.isValid()) << "cols " << P.CodeColumns() << " rows " << P.CodeRows();
    EXPECT_EQ(qvxtest::DecodedBytes(r), Expected);
    // The reader takes the level from the symbol itself, so this ties ErrorLevel() to what was
    // drawn.
    EXPECT_EQ(qvxtest::EcLevel(r), std::to_string(P.ErrorLevel()));
}

TEST(PDF417Segmentation, AutomaticSegmentsFollowTheRunsAndTheMergePasses)
{
    // Literals such as "A\x80" "B" are split because a hex escape takes in all hex digits that
    // follow it; unsplit, the B would become part of the escape. The lengths count bytes: in the
    // last case the byte 0x90 and the three letters after it make B4.
    const struct {
        QByteArray Text;
        const char *Segments;
    } cases[] = {
        {"12345678", "N8"},                       // one all-digit text segment of 8 turns numeric
        {"1234567", "T7"},                        // ... but not of 7
        {"123456789012", "N12"},
        {"ABC1234567890123DEF", "T3,N13,T3"},     // 13 digits pay for the latch
        {"ABC123456789012DEF", "T18"},            // 12 do not
        {"1234567890123", "N13"},
        {"A\x80" "B", "B3"},                      // texts of 2: the third pass makes one byte run
        {"AB\x80" "C", "T4"},                     // texts of 3: the first pass keeps text
        {"Hello\x80World", "T11"},
        {"AB\x80\x81" "CD", "B6"},                // short texts join the byte run
        {"ABCDEF\x80\x81\x82" "ABCDEF", "T6,B3,T6"},
        {"ABCDEF\x80" "ABCDEF\x81\x82", "T13,B2"},
        {"\x80\x81\x82", "B3"},
        {"x", "T1"},
        {"\t\r\n", "T3"},                         // TAB, CR and LF are text bytes
        {"\x01\x02", "B2"},
        {"ABCDE12345678901234567\x90xyz", "T5,N17,B4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TSymbol s(c.Text);
        EXPECT_EQ(SegmentsOf(s.P), c.Segments);
        // The expected split could still be compacted wrongly, so the symbol is read back as well.
        ExpectDecodes(s.P, c.Text);
    }
}

TEST(PDF417Segmentation, ForcedModesMakeOneSegment)
{
    // A forced mode skips the splitting into runs. With TextComp even the byte 0x80 stays inside
    // the one text segment, T3, and still has to read back.
    const struct {
        QByteArray Text;
        PDF417CompactionMode Mode;
        const char *Segments;
    } cases[] = {
        {"12345678", TextComp, "T8"},
        {"ABC", Binary, "B3"},
        {"1234567890", Numeric, "N10"},
        {"A\x80" "B", TextComp, "T3"},
        // Digits only: numeric compaction cannot carry other bytes, so such a text is segmented
        // as with AutoCompaction.
        {"ABC12", Numeric, "T5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString() + " mode " + std::to_string(c.Mode));
        TSymbol s(c.Text, c.Mode);
        EXPECT_EQ(SegmentsOf(s.P), c.Segments);
        ExpectDecodes(s.P, c.Text);
    }
}

TEST(PDF417Compaction, DataCodewordsWorkedByHand)
{
    // Data codewords after the length descriptor; pad codewords (900) fill the rest up to the
    // count in slot 0. Worked by hand from ISO/IEC 15438, 5.4 (sub-mode tables and latches).
    const struct {
        QByteArray Text;
        PDF417CompactionMode Mode;
        // A text codeword holds two values as first × 30 + second, so "AB" is 0 × 30 + 1 = 1.
        // Numeric compaction puts a 1 before the digits and writes the number in base 900: "5"
        // becomes 15, and 112345678 becomes 138, 628, 478. Six bytes become five codewords, after
        // 924 when the byte count is a multiple of six and after 901 otherwise.
        std::vector<int> Data;
    } cases[] = {
        {"12345678", AutoCompaction, {902, 138, 628, 478}},            // 1 12345678 in base 900
        {"AB", AutoCompaction, {0 * 30 + 1}},
        {"ab", AutoCompaction, {27 * 30 + 0, 1 * 30 + 29}},             // ll a | b, filler
        {"aB", AutoCompaction, {27 * 30 + 0, 27 * 30 + 1}},             // one B: as
        {"aBCD", AutoCompaction, {27 * 30 + 0, 28 * 30 + 28, 1 * 30 + 2, 3 * 30 + 29}}, // ml al
        {"A1", AutoCompaction, {0 * 30 + 28, 1 * 30 + 29}},
        {"1A", AutoCompaction, {28 * 30 + 1, 28 * 30 + 0}},             // ml 1 | al A
        {"a1b", AutoCompaction, {27 * 30 + 0, 28 * 30 + 1, 27 * 30 + 1}},
        {"A;;", AutoCompaction, {0 * 30 + 29, 0 * 30 + 29, 0 * 30 + 29}}, // two single shifts
        {"A;;;", AutoCompaction, {0 * 30 + 28, 25 * 30 + 0, 0 * 30 + 0}}, // ml pl: a punctuation run
        {"1;;", AutoCompaction, {28 * 30 + 1, 29 * 30 + 0, 29 * 30 + 0}},
        {";A", AutoCompaction, {29 * 30 + 0, 0 * 30 + 29}},
        {"\xE9", AutoCompaction, {901, 0xE9}},
        {"\xE9\xE9\xE9\xE9\xE9\xE9", AutoCompaction, {924, 391, 899, 481, 514, 273}},
        {"AB\xE9" "C", AutoCompaction, {0 * 30 + 1, 913, 0xE9, 2 * 30 + 29}},
        // An odd count before the byte shift: ps fills the pair first.
        {"ABC\xE9" "D", AutoCompaction, {0 * 30 + 1, 2 * 30 + 29, 913, 0xE9, 3 * 30 + 29}},
        // ... and in Punctuation the filler is al, which returns to Alpha.
        {"ABCD;;;\xE9" "F", AutoCompaction,
         {0 * 30 + 1, 2 * 30 + 3, 28 * 30 + 25, 0 * 30 + 0, 0 * 30 + 29, 913, 0xE9, 5 * 30 + 29}},
        {"AB", Binary, {901, 'A', 'B'}},
        {"ABCDEF", Binary, {924, 109, 326, 368, 127, 330}},
        {"X", TextComp, {23 * 30 + 29}},
        {"5", Numeric, {902, 15}},
        // A text segment after another segment latches with 900.
        {"ABC1234567890123DEF", AutoCompaction,
         {0 * 30 + 1, 2 * 30 + 29, 902, 17, 110, 836, 811, 223, 900, 3 * 30 + 4, 5 * 30 + 29}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString() + " mode " + std::to_string(c.Mode));
        TSymbol s(c.Text, c.Mode);
        const std::vector<int> all = s.P.Codewords();
        // Slot 0 counts itself, the data and the pads, but not the error correction codewords that
        // follow them.
        const int count = all[0];
        // The + 1 is slot 0 itself. This has to hold before the next line, which builds its range
        // from the expected length.
        ASSERT_GE(count, int(c.Data.size()) + 1);
        EXPECT_EQ(std::vector<int>(all.begin() + 1, all.begin() + 1 + int(c.Data.size())), c.Data);
        // Runs from the end of the expected data to the count in slot 0. For "12345678" that count
        // is 5: 13 codewords less the 8 of level 2. Slot 0 and four data codewords use it up, so
        // there is no pad to check.
        for (int i = 1 + int(c.Data.size()); i < count; ++i)
            EXPECT_EQ(all[size_t(i)], 900) << "pad at " << i;
        ExpectDecodes(s.P, c.Text);
    }
}

TEST(PDF417Sizing, GridAndLevelFollowTheAspectRatioOrTheFixedRectangle)
{
    const QByteArray digits400(400, '7');
    const struct {
        QByteArray Text;
        PDF417ErrorCorrection Level;
        // The requested grid, which holds only if both values are above 0 and the symbol fits.
        // "12345678" needs 5 + 8 = 13 codewords; in 3 rows that takes 5 columns, so the requested
        // single column grows to 5.
        int Columns, Rows;
        // Height divided by width, so a large value gives a tall symbol. For the 400 digits at
        // 1000, 139 data and 32 check codewords make 171; one column would pass the limit of 90
        // rows, so two columns of 90 are used.
        Extended AspectRatio;
        // The level can end above the requested one: "AB" in 2 × 10 has 20 places and 2 data
        // codewords. Level 3 adds 16 and fits with 18, while level 4 would add 32.
        int ExpectColumns, ExpectRows, ExpectLevel;
        Extended ExpectAspectRatio;
    } cases[] = {
        // n = 5 data codewords, level 2: 13 codewords in one column at 0.5 with 2 × 8 modules.
        {"12345678", AutoCorr, 0, 0, 0.5, 1, 13, 2, 0.5},
        {"12345678", AutoCorr, 5, 0, 0.5, 1, 13, 2, 0.5},     // one of the two is 0: automatic
        {"12345678", AutoCorr, 0, 7, 0.5, 1, 13, 2, 0.5},
        {"12345678", AutoCorr, 0, 0, 0.0, 30, 3, 5, 0.001},   // clamped and stored back
        {"12345678", AutoCorr, 0, 0, -4.0, 30, 3, 5, 0.001},
        {"12345678", AutoCorr, 0, 0, 2000.0, 1, 13, 2, 1000.0},
        {"12345678", AutoCorr, 30, 90, 0.5, 29, 32, 8, 0.5},  // past 928: the largest square
        {"12345678", AutoCorr, 11, 90, 0.5, 16, 58, 8, 0.5},  // narrower: the tall one
        {"12345678", AutoCorr, 22, 50, 0.5, 29, 32, 8, 0.5},
        {"12345678", AutoCorr, 1, 3, 0.5, 5, 3, 2, 0.5},      // too small: rows stay, columns grow
        {"AB", Level0, 2, 10, 0.5, 2, 10, 3, 0.5},            // spare room raises the level
        {"AB", Level0, 0, 0, 0.5, 1, 4, 0, 0.5},
        {"AB", Level8, 0, 0, 0.5, 14, 37, 8, 0.5},
        {digits400, AutoCorr, 1, 3, 0.5, 30, 6, 4, 0.5},      // past 30 columns: rows grow
        {digits400, AutoCorr, 0, 0, 1000.0, 2, 90, 4, 1000.0}, // past 90 rows
        {digits400, Level8, 0, 0, 0.5, 16, 41, 8, 0.5},
        {digits400, AutoCorr, 40, 100, 0.5, 29, 32, 8, 0.5},  // clamped to 30 × 90, then 928
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.left(12).toStdString() + " level " + std::to_string(c.Level) + " " + std::to_string(c.Columns)
                     + "x" + std::to_string(c.Rows) + " ar " + std::to_string(double(c.AspectRatio)));
        TqvxBarcodePDF417 p;
        p.SetErrorCorrection(c.Level);
        p.SetColumns(c.Columns);
        p.SetRows(c.Rows);
        p.SetAspectRatio(c.AspectRatio);
        // The text comes last, so the symbol checked below is encoded with all four settings in
        // place. These texts are plain digits and letters, so the default code page will do.
        p.SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(p.CodeColumns(), c.ExpectColumns);
        EXPECT_EQ(p.CodeRows(), c.ExpectRows);
        EXPECT_EQ(p.ErrorLevel(), c.ExpectLevel);
        EXPECT_DOUBLE_EQ(double(p.AspectRatio()), double(c.ExpectAspectRatio));
        // Each codeword is 17 modules wide. The fixed 69 are the start pattern and the two row
        // indicators with 17 each, and the stop pattern with 18.
        EXPECT_EQ(p.ModuleColumns(), 17 * c.ExpectColumns + 69);
        EXPECT_EQ(p.ModuleRows(), c.ExpectRows);
        // Codewords() includes pads and error correction, so its size must fill the grid exactly.
        EXPECT_EQ(int(p.Codewords().size()), c.ExpectColumns * c.ExpectRows);
        ExpectDecodes(p, c.Text);
    }
}

TEST(PDF417Sizing, EveryLevelAndShapeDecodes)
{
    // One text of mixed runs, one long text run that ends in two bytes above 0x7F, and one run of
    // digits, so that text, byte and numeric compaction all meet each level and shape.
    const QByteArray texts[] = {"Hello, World! 1234567890123 abc", QByteArray(150, 'x') + "\xE9\xE8", QByteArray(600, '5')};
    for (const QByteArray &text : texts) {
        for (int level = AutoCorr; level <= Level8; ++level) {
            for (Extended ar : {0.05, 0.5, 3.0}) {
                SCOPED_TRACE(text.left(10).toStdString() + " level " + std::to_string(level) + " ar " + std::to_string(double(ar)));
                TqvxBarcodePDF417 p;
                // Needed for the second text: its last two characters must become the single bytes
                // 0xE9 and 0xE8 that the decoded bytes are compared with.
                p.SetCodePage(28591);
                p.SetErrorCorrection(static_cast<PDF417ErrorCorrection>(level));
                p.SetAspectRatio(ar);
                p.SetText(QString::fromLatin1(text));
                if (level != AutoCorr) {
                    // The enumeration has AutoCorr before Level0, so level - 1 is the level's
                    // number. It is a lower bound because spare room may raise the level; the
                    // largest value is held to 7 here, not 8.
                    EXPECT_GE(p.ErrorLevel(), std::min(level - 1, 7));
                }
                ExpectDecodes(p, text);
            }
        }
    }
}

TEST(PDF417Sizing, PixelShapeSteersTheColumns)
{
    // Square modules make a wider grid than the 2 × 8 default for the same ratio.
    TqvxBarcodePDF417 tall;
    tall.SetText(QStringLiteral("The quick brown fox jumps over the lazy dog"));
    TqvxBarcodePDF417 square;
    square.SetPixelHeight(2);
    square.SetText(QStringLiteral("The quick brown fox jumps over the lazy dog"));
    // Rows four times as high as a module is wide reach the wanted height sooner, so the 2 × 8
    // symbol gets by with fewer rows and spreads over more columns than the 2 × 2 one.
    EXPECT_GT(tall.CodeColumns(), square.CodeColumns());
    TqvxBarcodePDF417 zeroWidth; // 3 is taken for the height-to-width ratio
    zeroWidth.SetPixelWidth(0);
    zeroWidth.SetPixelHeight(6);
    zeroWidth.SetText(QStringLiteral("The quick brown fox jumps over the lazy dog"));
    // The reference for the zero width: 6 / 2 is the ratio 3, so equal grids show that 3 was used
    // where 6 / 0 has no value.
    TqvxBarcodePDF417 ratio3;
    ratio3.SetPixelWidth(2);
    ratio3.SetPixelHeight(6);
    ratio3.SetText(QStringLiteral("The quick brown fox jumps over the lazy dog"));
    EXPECT_EQ(zeroWidth.CodeColumns(), ratio3.CodeColumns());
    EXPECT_EQ(zeroWidth.CodeRows(), ratio3.CodeRows());
}

TEST(PDF417Capacity, LimitsOfEachCompaction)
{
    const struct {
        QByteArray Text;
        PDF417CompactionMode Mode;
        // A symbol has at most 928 codewords. Slot 0 and the two check codewords of level 0 leave
        // 925 for data. The 2710 digits are 61 groups of 44 and 26 more: 1 + 915 + 9 = 925. One
        // more digit makes the last group 10 codewords long, which is one too many.
        bool Fits;
    } cases[] = {
        {QByteArray(1108, '\xE9'), Binary, true},   // 901 + 184 × 5 + 4 = 925 after slot 0
        {QByteArray(1109, '\xE9'), Binary, false},
        {QByteArray(2710, '9'), AutoCompaction, true}, // 902 + 61 × 15 + 9
        {QByteArray(2711, '9'), AutoCompaction, false},
        {QByteArray(1850, 'A'), AutoCompaction, true}, // 925 text codewords
        {QByteArray(1851, 'A'), AutoCompaction, false},
        {QByteArray(5421, '1'), AutoCompaction, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Text.size()) + " mode " + std::to_string(c.Mode));
        TqvxBarcodePDF417 p;
        p.SetCodePage(28591);
        // This encodes the short default text, which fits in both modes used here, so an exception
        // can only be due to the long text set below.
        p.SetCompactionMode(c.Mode);
        if (c.Fits) {
            p.SetText(QString::fromLatin1(c.Text));
            ExpectDecodes(p, c.Text);
        } else {
            // A try block rather than EXPECT_THROW, because the message is compared too;
            // ADD_FAILURE reports the case in which nothing was raised.
            try {
                p.SetText(QString::fromLatin1(c.Text));
                ADD_FAILURE() << "no exception";
            } catch (const Exception &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("The text is too big."));
            }
        }
    }
}

TEST(PDF417Errors, BadInputRaisesAndKeepsTheLastSymbol)
{
    const struct {
        const char *Name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing; each
        // makes the one call that has to raise.
        void (*Apply)(TqvxBarcodePDF417 &);
        QString Message;
    } cases[] = {
        {"empty text", [](TqvxBarcodePDF417 &p) { p.SetText(QString()); }, QStringLiteral("Text cannot be null.")},
        {"text too big", [](TqvxBarcodePDF417 &p) { p.SetText(QString(3000, QLatin1Char('a'))); },
         QStringLiteral("The text is too big.")},
        {"unknown code page", [](TqvxBarcodePDF417 &p) { p.SetCodePage(12345); },
         QStringLiteral("Unsupported code page: 12345")},
        // 1200 letters fit as text (601 codewords) but not as bytes.
        {"binary past capacity", [](TqvxBarcodePDF417 &p) { p.SetCompactionMode(Binary); },
         QStringLiteral("The text is too big.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxBarcodePDF417 p;
        // The starting symbol must be valid under the default settings and yet too big as bytes:
        // 1200 letters are 200 groups of six, so 1000 codewords and the latch, well past 925.
        p.SetText(QString(1200, QLatin1Char('a')));
        const QByteArray image = p.Image();
        const int w = p.ModuleColumns();
        const int h = p.ModuleRows();
        try {
            c.Apply(p);
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        // The image and both dimensions are compared, since an encoding that failed halfway could
        // leave them out of step with each other.
        EXPECT_EQ(p.Image(), image);
        EXPECT_EQ(p.ModuleColumns(), w);
        EXPECT_EQ(p.ModuleRows(), h);
    }
    // The new value stays in place although it raised.
    TqvxBarcodePDF417 p;
    // From here on one encoder is used for all steps, so the empty text stays in force while the
    // code page is changed twice.
    EXPECT_THROW(p.SetText(QString()), Exception);
    EXPECT_TRUE(p.Text().isEmpty());
    EXPECT_THROW(p.SetCodePage(12345), Exception);
    EXPECT_EQ(p.CodePage(), 12345);
    // The empty text is still there: the next setting raises for it.
    try {
        // 65001 is a supported page, so the exception cannot come from this value.
        p.SetCodePage(65001);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Text cannot be null."));
    }
}

TEST(PDF417Defaults, TheDefaultSymbolIsNumeric)
{
    TqvxBarcodePDF417 p;
    EXPECT_EQ(p.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(p.PixelWidth(), 2);
    EXPECT_EQ(p.PixelHeight(), 8);
    EXPECT_DOUBLE_EQ(double(p.AspectRatio()), 0.5);
    // The default page depends on the system, so it is compared with GetACP() and not with a
    // number. The digits of the default text read back all the same.
    EXPECT_EQ(p.CodePage(), GetACP());
    EXPECT_EQ(p.CompactionMode(), AutoCompaction);
    EXPECT_EQ(p.ErrorCorrection(), AutoCorr);
    EXPECT_EQ(SegmentsOf(p), "N8");
    // One column of data, 17 modules, and the fixed 69 make 86; at two pixels each that is the
    // width of 172 checked below.
    EXPECT_EQ(p.ModuleColumns(), 17 + 69);
    EXPECT_EQ(p.ModuleRows(), 13);
    EXPECT_EQ(p.GetWidth(), 86 * 2);
    ExpectDecodes(p, "12345678");
}

TEST(PDF417Encoding, CodePagesGiveTheirBytes)
{
    const struct {
        int CodePage;
        QString Text;
        // For page 0 the expected bytes are not written out but taken from UnicodeToCodePage, so
        // that case asks just for the same conversion as that function's.
        QByteArray Bytes;
    } cases[] = {
        {65001, QStringLiteral("\u00e9\u4e2d"), "\xC3\xA9\xE4\xB8\xAD"},
        {936, QStringLiteral("\u4e2d\u6587"), "\xD6\xD0\xCE\xC4"},
        {0, QStringLiteral("\u4e2d"), UnicodeToCodePage(0, QStringLiteral("\u4e2d"))},
        {1252, QStringLiteral("\u20ac"), "\x80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.CodePage);
        TqvxBarcodePDF417 p;
        // Goes before the text: set afterwards, the text would first be encoded on the default
        // page.
        p.SetCodePage(c.CodePage);
        p.SetText(c.Text);
        ExpectDecodes(p, c.Bytes);
    }
}

TEST(PDF417Zint, SameCodewordsGiveTheSameModules)
{
    // Inputs whose segments zint 2.11 compacts the same way; zint gets our level and grid.
    const QByteArray texts[] = {
        "12345678", "ABCDEFGH", "HELLO WORLD", "Hello World", "abcdefghijklmnopqrstuvwxyz", "AB", "a",
        "A;;;B", "Mixed 123 Text, with punct!", "ABC1234567890123DEF",
        "1234567890123456789012345678901234567890123456789012345", QByteArray(300, '4'),
    };
    for (const QByteArray &text : texts) {
        // 0 leaves the grid to the aspect ratio; the others ask for a rectangle of 20 rows.
        for (int cols : {0, 3, 6, 12}) {
            SCOPED_TRACE(text.left(20).toStdString() + " columns " + std::to_string(cols));
            TqvxBarcodePDF417 p;
            p.SetCodePage(28591);
            p.SetText(QString::fromLatin1(text));
            p.SetColumns(cols);
            // A rectangle counts only when both values are set, so the symbol stays automatic
            // after SetColumns and takes its grid here.
            p.SetRows(cols ? 20 : 0);
            QString error;
            // Passes on the level and grid that were used, not those asked for. Spare room may
            // raise the level, and the 300 digits need 105 codewords before error correction,
            // which 3 × 20 = 60 places cannot hold, so that grid grows.
            const QByteArray zint = qvxtest::ZintRows(BARCODE_PDF417, text, p.ErrorLevel(), p.CodeColumns(), p.CodeRows(), error);
            ASSERT_FALSE(zint.isEmpty()) << error.toStdString();
            EXPECT_EQ(qvxtest::ModuleRows(p), zint);
        }
    }
}

// Configures an encoder from a table line's options.
void ApplyOptions(TqvxBarcodePDF417 &P, const QByteArray &Options)
{
    const auto o = qvxtest::ParseOptions(Options);
    // An option missing from the line gets the given default. All settings are therefore written
    // each time; the defaults are those of a new encoder except for the code page, which is fixed
    // so that results do not depend on the system.
    const auto get = [&o](const char *Key, const QByteArray &Default) {
        const auto it = o.find(Key);
        return it == o.end() ? Default : it->second;
    };
    P.SetCodePage(get("cp", "28591").toInt());
    P.SetPixelWidth(get("pw", "2").toInt());
    P.SetPixelHeight(get("ph", "8").toInt());
    P.SetAspectRatio(get("ar", "0.5").toDouble());
    P.SetColumns(get("cols", "0").toInt());
    P.SetRows(get("rows", "0").toInt());
    const QByteArray ec = get("ec", "auto");
    // The table has the plain level number, while the enumeration starts with AutoCorr: "ec=2"
    // becomes 3, which is Level2.
    P.SetErrorCorrection(ec == "auto" ? AutoCorr : static_cast<PDF417ErrorCorrection>(ec.toInt() + 1));
    const QByteArray mode = get("mode", "auto");
    // A mode that is none of the three names, "auto" included, means AutoCompaction.
    P.SetCompactionMode(mode == "text" ? TextComp : mode == "numeric" ? Numeric : mode == "binary" ? Binary : AutoCompaction);
}

// The labels, their order and the separators are part of the committed table's format; changing
// one of them means changing the table's lines as well.
QByteArray Describe(const TqvxBarcodePDF417 &P)
{
    const QByteArray cw = qvxtest::JoinNumbers(P.Codewords());
    QByteArray segments = QByteArray::fromStdString(SegmentsOf(P));
    return "segments=" + segments + "; grid=" + QByteArray::number(P.CodeColumns()) + "x" + QByteArray::number(P.CodeRows())
        + "; level=" + QByteArray::number(P.ErrorLevel()) + "; codewords=" + cw + "; modules=" + qvxtest::ModuleHex(P);
}

TEST(PDF417Table, SymbolsMatchTheCommittedTable)
{
    qvxtest::CheckGoldenTable(QStringLiteral("pdf417.txt"), [](const qvxtest::TGoldenCase &c) {
        TqvxBarcodePDF417 p;
        // Each setter in ApplyOptions encodes at once, so a one-letter text is in place while the
        // settings pass through their intermediate combinations.
        p.SetText(QStringLiteral("x"));
        ApplyOptions(p, c.Options);
        // The real text comes last and meets just the final settings; a long one could raise on
        // the way there.
        p.SetText(QString::fromLatin1(c.Text));
        ExpectDecodes(p, c.Text);
        return Describe(p);
    });
}

TEST(PDF417Assign, SettingsFollowThroughTheSetters)
{
    TqvxBarcodePDF417 source;
    source.SetCodePage(65001);
    source.SetCompactionMode(Binary);
    source.SetErrorCorrection(Level5);
    source.SetColumns(6);
    source.SetRows(12);
    source.SetAspectRatio(2);
    source.SetText(QStringLiteral("assigned"));
    // Set after the text, so the source is encoded once more; the cell height counts in choosing
    // an automatic grid.
    source.SetPixelHeight(5);
    TqvxBarcodePDF417 target;
    target.Assign(source);
    EXPECT_EQ(target.Text(), QStringLiteral("assigned"));
    EXPECT_EQ(target.CodePage(), 65001);
    EXPECT_EQ(target.CompactionMode(), Binary);
    EXPECT_EQ(target.ErrorCorrection(), Level5);
    // Columns() gives the requested value, not the used one. Here slot 0, eight data codewords and
    // the 64 check codewords of level 5 make 73, one more than 6 × 12 holds, so the grid itself
    // has to grow.
    EXPECT_EQ(target.Columns(), 6);
    EXPECT_EQ(target.Rows(), 12);
    EXPECT_DOUBLE_EQ(double(target.AspectRatio()), 2.0);
    EXPECT_EQ(target.PixelHeight(), 5);
    // The settings came through their setters, so the copy is encoded like the source.
    EXPECT_EQ(target.Codewords(), source.Codewords());
    EXPECT_EQ(target.Image(), source.Image());
}

} // namespace
