// The lower layer of the QR encoder: version table, Reed-Solomon, interleaving, format and
// version information, masks and their score.
#include "code2d/qvxBarcodeQRCodeEncoder.h"
#include "code2d/qvxBarcodeQRMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace qvxqr;

namespace {

TErrorCorrectionLevel Level(int Ordinal)
{
    return TErrorCorrectionLevel::FromOrdinal(Ordinal);
}

TEST(QRVersionTable, BlocksAndCodewordsOfIsoTable9)
{
    const struct {
        int Version, Ordinal, Total, EcPerBlock, Count1, Data1, Count2, Data2;
    } cases[] = {
        {1, 0, 26, 7, 1, 19, 0, 20},      {1, 3, 26, 17, 1, 9, 0, 10},      {5, 2, 134, 18, 2, 15, 2, 16},
        {7, 1, 196, 18, 4, 31, 0, 32},    {10, 1, 346, 26, 4, 43, 1, 44},   {15, 0, 655, 22, 5, 87, 1, 88},
        {40, 0, 3706, 30, 19, 118, 6, 119}, {40, 3, 3706, 30, 20, 15, 61, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Version);
        const TVersion *v = TVersion::GetVersionForNumber(c.Version);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->TotalCodewords, c.Total);
        const TECBlocks &blocks = v->GetECBlocksForLevel(Level(c.Ordinal));
        EXPECT_EQ(blocks.ECCodewordsPerBlock, c.EcPerBlock);
        EXPECT_EQ(blocks.ECBlocks[0].Count, c.Count1);
        EXPECT_EQ(blocks.ECBlocks[0].DataCodewords, c.Data1);
        EXPECT_EQ(blocks.ECBlocks[1].Count, c.Count2);
        if (c.Count2) {
            EXPECT_EQ(blocks.ECBlocks[1].DataCodewords, c.Data2);
        }
    }
    // Data capacities of version 40 at L, M, Q, H.
    const int capacities[] = {2956, 2334, 1666, 1276};
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(TVersion::GetVersionForNumber(40)->DataCodewords(Level(l)), capacities[l]);
    EXPECT_EQ(TVersion::GetVersionForNumber(0), nullptr);
    EXPECT_EQ(TVersion::GetVersionForNumber(41), nullptr);
    EXPECT_EQ(TVersion::ChooseVersion(2956 * 8 + 1, Level(0)), nullptr);
    EXPECT_EQ(TVersion::ChooseVersion(19 * 8, Level(0))->VersionNumber, 1);
    EXPECT_EQ(TVersion::ChooseVersion(19 * 8 + 1, Level(0))->VersionNumber, 2);
}

TEST(QRVersionTable, AlignmentCentresOfAnnexE)
{
    const struct {
        int Version;
        std::vector<int> Centres;
    } cases[] = {{1, {}},
                 {2, {6, 18}},
                 {7, {6, 22, 38}},
                 {15, {6, 26, 48, 70}},
                 {32, {6, 34, 60, 86, 112, 138}},
                 {36, {6, 24, 50, 76, 102, 128, 154}},
                 {40, {6, 30, 58, 86, 114, 142, 170}}};
    for (const auto &c : cases)
        EXPECT_EQ(TVersion::GetVersionForNumber(c.Version)->AlignmentPatternCenters, c.Centres) << c.Version;
}

TEST(QRReedSolomon, GeneratorAndFieldKnownAnswers)
{
    // Degree 7: the product of (x + alpha^i), i = 0 .. 6, as powers of alpha.
    const std::vector<std::uint8_t> &g = TReedSolomonEncoder::BuildGenerator(7);
    const int exponents[] = {0, 87, 229, 146, 149, 238, 102, 21};
    ASSERT_EQ(g.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g[std::size_t(i)], TGenericGF::Exp(exponents[i])) << i;
    EXPECT_EQ(TGenericGF::Exp(8), 29); // x^8 reduced by $11D
    EXPECT_EQ(TGenericGF::Multiply(0, 7), 0);
    for (int a = 1; a < 256; ++a)
        EXPECT_EQ(TGenericGF::Multiply(a, TGenericGF::Inverse(a)), 1) << a;
    EXPECT_EQ(TGenericGF::Inverse(0), 0);

    // The version 1-M example of ISO/IEC 18004 Annex I: "01234567".
    const std::uint8_t data[16] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                   0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    std::uint8_t ec[10];
    TReedSolomonEncoder::Encode(data, 16, ec, 10);
    const std::uint8_t expected[10] = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ec[i], expected[i]) << i;
}

TEST(QRInterleave, LongerBlocksComeLast)
{
    // Version 5-Q: blocks of 15, 15, 16 and 16 data codewords, 18 EC codewords each.
    TBitArray bits;
    for (int i = 0; i < 62; ++i)
        bits.AppendBits(std::uint32_t(i), 8);
    TBitArray result;
    ASSERT_TRUE(InterleaveWithECBytes(bits, 134, 62, 4, result));
    const QByteArray bytes = result.ToByteArray();
    ASSERT_EQ(bytes.size(), 134);
    const int firstRound[] = {0, 15, 30, 46};
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(bytes[b], firstRound[b]);
    // Byte 15 only from the two longer blocks.
    EXPECT_EQ(bytes[60], 45);
    EXPECT_EQ(bytes[61], 61);
    // A stream of the wrong length gives no codewords.
    bits.AppendBits(0, 8);
    EXPECT_FALSE(InterleaveWithECBytes(bits, 134, 62, 4, result));
}

TEST(QRFunctionInformation, FormatAndVersionBits)
{
    EXPECT_EQ(TMatrixUtil::FormatInformation(Level(1), 0), 0b101010000010010u);
    EXPECT_EQ(TMatrixUtil::FormatInformation(Level(0), 4), 0b110011000101111u);
    EXPECT_EQ(TMatrixUtil::VersionInformation(7), 0b000111110010010100u);
    EXPECT_EQ(TMatrixUtil::VersionInformation(40), 0b101000110001101001u);

    // Version information appears from version 7 on.
    for (int version : {6, 7}) {
        TByteMatrix m;
        TMatrixUtil::BuildMatrix(TBitArray(), Level(0), version, 0, m);
        const int w = m.Width();
        int dark = 0;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 3; ++j)
                dark += m.Get(i, w - 11 + j) == 1;
        if (version == 6) {
            EXPECT_LT(dark, 18); // data modules, masked
        } else {
            // 000111 110010 010100 has 8 dark bits; its copy sits in the top-right block.
            EXPECT_EQ(dark, 8);
            EXPECT_EQ(m.Get(0, w - 11), 0); // bit 17 of the stream, the last one (0)
            EXPECT_EQ(m.Get(0, w - 9), 1);
            EXPECT_EQ(m.Get(w - 9, 0), 1);
        }
    }
}

TByteMatrix MatrixFromRows(const std::vector<const char *> &Rows)
{
    TByteMatrix m(int(std::strlen(Rows[0])), int(Rows.size()));
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            m.SetInteger(x, y, Rows[std::size_t(y)][x] == '1');
    return m;
}

TEST(QRMaskPenalty, RulesOneByOne)
{
    // N1: a run of 5 scores 3, each further module 1; rows and columns alike.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(MatrixFromRows({"1111101"})), 3);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(MatrixFromRows({"11111110"})), 5);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(MatrixFromRows({"1", "1", "1", "1", "1", "1"})), 4);
    // N2: overlapping 2 x 2 squares count separately.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule2(MatrixFromRows({"000", "000"})), 6);
    // N3: modules beyond the edge count as light (ISO/IEC 18004:2015), so a finder-like run at
    // the edge scores; one position scores once even when light on both sides.
    const struct {
        const char *Row;
        int Score;
    } rows[] = {{"1011101", 40},        // beyond both edges
                {"00001011101", 40},    // light before
                {"10111010000", 40},    // light after
                {"000010111010000", 40}, // both sides: still one
                {"1101110", 0},         // not the pattern
                {"1011101010111010", 80}};
    for (const auto &c : rows) {
        // The rows stand alone (height 1): the columns hold no run of seven.
        EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(MatrixFromRows({c.Row})), c.Score) << c.Row;
    }
    // N4: 0 from 25 % to 75 % dark inclusive, 1 outside, never 10 per step.
    const struct {
        int Dark;
        int Score;
    } shares[] = {{0, 1}, {24, 1}, {25, 0}, {50, 0}, {75, 0}, {76, 1}, {100, 1}};
    for (const auto &c : shares) {
        TByteMatrix m(10, 10);
        for (int i = 0; i < c.Dark; ++i)
            m.SetInteger(i % 10, i / 10, 1);
        EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(m), c.Score) << c.Dark;
    }
}

// Scores of the eight masks of one symbol pin the rules as built: "12345678" at level L.
TEST(QRMaskPenalty, TableOfMasksForOneSymbolAndTheLowestWins)
{
    TEncoder encoder(0);
    TQRCode code;
    encoder.Encode(QStringLiteral("12345678"), qrAuto, code, Level(0));
    ASSERT_TRUE(code.IsValid());
    TBitArray finalBits;
    ASSERT_TRUE(InterleaveWithECBytes(encoder.DataBits(), 26, 19, 1, finalBits));
    std::vector<int> scores;
    for (int mask = 0; mask < 8; ++mask) {
        TByteMatrix m;
        ASSERT_TRUE(TMatrixUtil::BuildMatrix(finalBits, Level(0), 1, mask, m));
        scores.push_back(TMaskUtil::CalculateMaskPenalty(m));
    }
    const std::vector<int> expected = {1006, 1090, 1022, 1059, 1022, 1108, 1188, 1019};
    EXPECT_EQ(scores, expected) << ::testing::PrintToString(scores);
    const int lowest = int(std::min_element(scores.begin(), scores.end()) - scores.begin());
    EXPECT_EQ(code.MaskPattern, lowest);
}

TEST(QRMaskPenalty, TiesGoToTheLowerMask)
{
    // Search a few symbols for a tie between the best masks; the lower one must win.
    int ties = 0;
    for (int n = 0; n < 400 && ties < 3; ++n) {
        TEncoder encoder(0);
        TQRCode code;
        encoder.Encode(QString::number(n * 7919), qrAuto, code, Level(n % 4));
        TBitArray finalBits;
        const TVersion *v = TVersion::GetVersionForNumber(code.Version);
        InterleaveWithECBytes(encoder.DataBits(), v->TotalCodewords, code.NumDataBytes, code.NumRSBlocks, finalBits);
        std::vector<int> scores;
        for (int mask = 0; mask < 8; ++mask) {
            TByteMatrix m;
            TMatrixUtil::BuildMatrix(finalBits, Level(n % 4), code.Version, mask, m);
            scores.push_back(TMaskUtil::CalculateMaskPenalty(m));
        }
        const int best = *std::min_element(scores.begin(), scores.end());
        if (std::count(scores.begin(), scores.end(), best) > 1)
            ++ties;
        EXPECT_EQ(code.MaskPattern, int(std::find(scores.begin(), scores.end(), best) - scores.begin()));
    }
    EXPECT_GT(ties, 0);
}

TEST(QRMatrix, MaskConditionsOfClause782)
{
    // The module (x, y) = (1, 2) under each mask.
    const bool expected[8] = {false, true, false, true, false, false, true, false};
    for (int mask = 0; mask < 8; ++mask)
        EXPECT_EQ(TMaskUtil::GetDataMaskBit(mask, 1, 2), expected[mask]) << mask;
    // A stream of the wrong length still gives a matrix: data region holds only the mask.
    TEncoder encoder(0);
    TQRCode code;
    TBitArray tooLong;
    tooLong.AppendBits(0, 8 * 27);
    EXPECT_FALSE(FinishQRCode(tooLong, Level(0), 1, code));
    EXPECT_TRUE(code.HasMatrix);
    EXPECT_EQ(code.Matrix.Width(), 21);
}

} // namespace
