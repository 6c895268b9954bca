// QR data encoding and version choice: modes, filters, ECI escapes, the smallest version, and
// every version and level read back by zxing-cpp and compared with zint module by module.
#include "QRTestSupport.h"
#include "Exceptions.h"
#include "code2d/qvxBarcodeQRCodeEncoder.h"

#include <gtest/gtest.h>

using namespace qvxqr;

namespace {

struct TEncoded
{
    TMode Mode = qmTerminator;
    int Version = 0;
    int Mask = -1;
    bool Error = false;
    QByteArray Codewords;
    std::vector<std::uint8_t> Modules;
    int Side = 0;
};

TEncoded Encode(const QString &Text, int Encoding, int Level, int CodePage = 0)
{
    TEncoder encoder(CodePage);
    TQRCode code;
    encoder.Encode(Text, Encoding, code, TErrorCorrectionLevel::FromOrdinal(Level));
    TEncoded e;
    e.Mode = encoder.Mode();
    e.Version = code.Version;
    e.Mask = code.MaskPattern;
    e.Error = encoder.EncoderError() || !code.IsValid();
    e.Codewords = encoder.DataBits().ToByteArray();
    e.Side = code.Matrix.Width();
    e.Modules.resize(std::size_t(e.Side) * e.Side);
    for (int y = 0; y < e.Side; ++y)
        for (int x = 0; x < e.Side; ++x)
            e.Modules[std::size_t(y) * e.Side + x] = code.Matrix.Raw(x, y);
    return e;
}

// The first bits of the data codewords as a string of 0 and 1.
std::string LeadingBits(const QByteArray &Codewords, int Count)
{
    std::string bits;
    for (int i = 0; i < Count; ++i)
        bits += (std::uint8_t(Codewords[i / 8]) >> (7 - i % 8)) & 1 ? '1' : '0';
    return bits;
}

qvxtest::TDecoded Decode(const TEncoded &E)
{
    return qvxtest::DecodeImage(qvxtest::ModulesToImage(E.Modules, E.Side));
}

const char *const LevelNames[4] = {"L", "M", "Q", "H"};

TEST(QREncoderModes, AutoChoosesTheSmallestModeThatCarriesTheText)
{
    const struct {
        const char *Utf8;
        TMode Mode;
        int Version;
        const char *Leading;
    } cases[] = {
        // numeric, count 8 in 10 bits, then 123 456 78
        {"12345678", qmNumeric, 1, "0001" "0000001000" "0001111011" "0111001000" "1001110"},
        {"HELLO WORLD", qmAlphanumeric, 1, "0010" "000001011" "01100001011"},
        {"Hello", qmByte, 1, "0100" "00000101" "01001000"},
        {"\xC3\xA9t\xC3\xA9", qmByte, 1, "0100" "00000011" "11101001"}, // ISO-8859-1: é is one byte
        {"\xD0\x9C\xD0\xB8\xD1\x80", qmByte, 1, "0100" "00000110" "11010000" "10011100"}, // UTF-8
        {"", qmByte, 1, "0100" "00000000" "0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Utf8);
        const TEncoded e = Encode(QString::fromUtf8(c.Utf8), qrAuto, 0);
        EXPECT_EQ(e.Mode, c.Mode);
        EXPECT_EQ(e.Version, c.Version);
        EXPECT_FALSE(e.Error);
        EXPECT_EQ(LeadingBits(e.Codewords, int(std::strlen(c.Leading))), c.Leading);
        const qvxtest::TDecoded d = Decode(e);
        EXPECT_EQ(d.Format, "QRCode");
        EXPECT_EQ(d.Text, c.Utf8);
    }
    EXPECT_EQ(Encode(QStringLiteral("12345678"), qrAuto, 0).Side, 21);
}

TEST(QREncoderModes, AnExplicitModeDropsWhatItCannotCarry)
{
    const struct {
        const char *Utf8;
        TQRCodeEncoding Encoding;
        const char *Decoded;
        const char *Leading;
    } cases[] = {
        {"AB12", qrNumeric, "12", "0001" "0000000010" "0001100"},
        {"ab", qrAlphanumeric, "", "0010" "000000000" "0000"},
        {"a-b:C", qrAlphanumeric, "-:C", "0010" "000000011"},
        {"x\xE2\x82\xAC" "y", qrISO88591, "xy", "0100" "00000010"}, // the euro sign is dropped
        {"\xE2\x82\xAC", qrUTF8NoBOM, "\xE2\x82\xAC", "0100" "00000011" "11100010"},
        {"\xE2\x82\xAC", qrUTF8BOM, "\xE2\x82\xAC", "0100" "00000110" "11101111" "10111011" "10111111"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", qrShift_JIS, "\xE6\x97\xA5\xE6\x9C\xAC", "1000" "00000010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Utf8);
        const TEncoded e = Encode(QString::fromUtf8(c.Utf8), c.Encoding, 1);
        EXPECT_FALSE(e.Error);
        EXPECT_EQ(LeadingBits(e.Codewords, int(std::strlen(c.Leading))), c.Leading);
        const qvxtest::TDecoded d = Decode(e);
        EXPECT_EQ(d.Format, "QRCode");
        if (c.Encoding == qrUTF8BOM)
            EXPECT_EQ(d.Bytes, QByteArray("\xEF\xBB\xBF\xE2\x82\xAC"));
        else
            EXPECT_EQ(d.Text, c.Decoded);
    }
}

TEST(QREncoderECI, CodePagesAndEscapes)
{
    const struct {
        const char *Utf8;
        int CodePage;
        const char *Leading;
        const char *Decoded;
    } cases[] = {
        // Any text with a code page goes to ECI mode, digits included: ECI 22, count 3.
        {"123", 1251, "0111" "00010110" "0100" "00000011" "00110001", "123"},
        {"\xD0\x9C\xD0\xB8\xD1\x80", 1251, "0111" "00010110" "0100" "00000011" "11001100", "\xD0\x9C\xD0\xB8\xD1\x80"},
        // The escape switches to ECI 26: the UTF-8 bytes C3 84, count 2.
        {"&ECI26;\xC3\x84", 0, "0111" "00011010" "0100" "00000010" "11000011" "10000100", "\xC3\x84"},
        // A under the starting ECI 3; "2x" is no number, so B goes under ECI 3 as well.
        {"A&ECI2x;B", 0, "0111" "00000011" "0100" "00000001" "01000001" "0111" "00000011" "0100" "00000001" "01000010",
         "AB"},
        // ECI 25 gives UTF-16 in big-endian order.
        {"&ECI25;\xC3\x84z", 0, "0111" "00011001" "0100" "00000100" "00000000" "11000100" "00000000" "01111010",
         "\xC3\x84z"},
        // Code pages the code-page layer gained for their ECIs: 28600 (ECI 12) to 28606 (ECI 18).
        {"\xC4\x80", 28600, "0111" "00001100" "0100" "00000001" "11000000", "\xC4\x80"},
        {"\xC5\xB9", 28606, "0111" "00010010" "0100" "00000001" "10101100", "\xC5\xB9"},
        // A code page without an ECI, or one the platform does not know, starts at ECI 3.
        {"A", 437, "0111" "00000011" "0100" "00000001" "01000001", "A"},
        {"\xC3\xA9", 12345, "0111" "00000011" "0100" "00000001" "11101001", "\xC3\xA9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Utf8);
        const TEncoded e = Encode(QString::fromUtf8(c.Utf8), qrAuto, 0, c.CodePage);
        EXPECT_EQ(e.Mode, qmECI);
        EXPECT_FALSE(e.Error);
        EXPECT_EQ(LeadingBits(e.Codewords, int(std::strlen(c.Leading))), c.Leading);
        const qvxtest::TDecoded d = Decode(e);
        EXPECT_EQ(d.Format, "QRCode");
        EXPECT_EQ(d.Text, c.Decoded);
        EXPECT_TRUE(d.HasECI);
    }
}

TEST(QREncoderECI, SixteenBitCountsFromVersionTenMoveToTheNextVersionWhenNeeded)
{
    // 271 bytes under ECI 23 fill version 10-L exactly with 8-bit counts (24 + 8 x 271 bits);
    // the 16-bit count of version 10 needs one byte more, so version 11 holds it.
    const QString text(271, QLatin1Char('k'));
    const TEncoded e = Encode(text, qrAuto, 0, 1252);
    EXPECT_EQ(e.Version, 11);
    EXPECT_FALSE(e.Error);
    EXPECT_EQ(LeadingBits(e.Codewords, 32), "0111" "00010111" "0100" "0000000100001111");
    EXPECT_EQ(Decode(e).Text, text.toStdString());
}

// A byte text that just fills a version at a level.
QString FillingText(int Version, int Level)
{
    const int capacity = 8 * TVersion::GetVersionForNumber(Version)->DataCodewords(TErrorCorrectionLevel::FromOrdinal(Level));
    const int n = (capacity - 4 - CharacterCountBits(qmByte, Version)) / 8;
    QString text;
    for (int i = 0; i < n; ++i)
        text.append(QChar(u"az09 !\u00e9\u00fc"[(i * 7 + Version) % 8]));
    return text;
}

TEST(QREncoderVersions, EveryVersionAndLevelReadsBack)
{
    for (int version = 1; version <= 40; ++version)
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(std::to_string(version) + LevelNames[level]);
            const QString text = FillingText(version, level);
            const TEncoded e = Encode(text, qrAuto, level);
            ASSERT_EQ(e.Version, version);
            EXPECT_EQ(e.Side, 4 * version + 17);
            EXPECT_FALSE(e.Error);
            const qvxtest::TDecoded d = Decode(e);
            EXPECT_EQ(d.Format, "QRCode");
            EXPECT_EQ(d.ECLevel, LevelNames[level]);
            EXPECT_EQ(d.Bytes, text.toLatin1());
            // One more character needs the next version.
            if (version < 40) {
                EXPECT_EQ(Encode(text + QLatin1Char('x'), qrAuto, level).Version, version + 1);
            }
        }
}

TEST(QREncoderVersions, TwoPassesAlwaysGiveAVersionThatHoldsItsOwnCount)
{
    // The version of the second pass holds the data with that version's count width, for every
    // mode, level and length: no third pass is needed.
    for (TMode mode : {qmNumeric, qmAlphanumeric, qmByte, qmKanji})
        for (int level = 0; level < 4; ++level) {
            const TErrorCorrectionLevel l = TErrorCorrectionLevel::FromOrdinal(level);
            for (int dataBits = 0; dataBits < 8 * 2956; ++dataBits) {
                const TVersion *first = TVersion::ChooseVersion(4 + CharacterCountBits(mode, 1) + dataBits, l);
                if (!first)
                    break;
                const TVersion *second =
                    TVersion::ChooseVersion(4 + CharacterCountBits(mode, first->VersionNumber) + dataBits, l);
                if (!second)
                    break;
                ASSERT_LE(4 + CharacterCountBits(mode, second->VersionNumber) + dataBits, 8 * second->DataCodewords(l))
                    << mode << " " << level << " " << dataBits;
            }
        }
}

TEST(QREncoderErrors, TooMuchDataRaisesAndTheGeneratorKeepsItsSymbol)
{
    for (int level = 0; level < 4; ++level) {
        const QString text = FillingText(40, level);
        EXPECT_NO_THROW(Encode(text, qrAuto, level));
        try {
            Encode(text + QLatin1Char('x'), qrAuto, level);
            ADD_FAILURE() << "no exception at " << LevelNames[level];
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The text is too big."));
        }
    }
    TQRCodeGenerator generator;
    generator.SetData(QStringLiteral("12345678"));
    ASSERT_EQ(generator.Rows(), 4 + 21 + 4);
    EXPECT_THROW(generator.SetData(QString(8000, QLatin1Char('9'))), Exception);
    EXPECT_EQ(generator.Rows(), 29);
    EXPECT_TRUE(generator.GetIsBlack(4, 4));
    // The quiet zone may change under a failed encoding: the old symbol keeps its size.
    EXPECT_THROW(generator.SetQuietZone(0), Exception);
    EXPECT_EQ(generator.Rows(), 21);
    EXPECT_TRUE(generator.GetIsBlack(0, 0));
    EXPECT_FALSE(generator.GetIsBlack(25, 25));
}

TEST(QRGenerator, QuietZoneLimitsAndModuleAccess)
{
    TQRCodeGenerator generator;
    generator.SetData(QStringLiteral("12345678"));
    generator.SetQuietZone(100);
    EXPECT_EQ(generator.QuietZone(), 100);
    EXPECT_EQ(generator.Rows(), 221);
    generator.SetQuietZone(101);
    generator.SetQuietZone(-1);
    EXPECT_EQ(generator.QuietZone(), 100);
    EXPECT_FALSE(generator.GetIsBlack(99, 99));
    EXPECT_TRUE(generator.GetIsBlack(100, 100)); // the finder's corner
    EXPECT_FALSE(generator.GetIsBlack(-1, 500));
}

// zint builds the same symbol when given our version, level and mask (its mask scoring differs).
TEST(QREncoderVersions, ModulesMatchZint)
{
    const struct {
        const char *Text;
        int Level;
    } cases[] = {{"12345678", 0}, {"01234567890123456789", 3}, {"HELLO WORLD", 2}, {"THE QUICK BROWN FOX", 1},
                 {"hello world", 0}, {"lowercase only text, with punctuation; and more!", 1},
                 {"https://example.org/a?b=c", 2}};
    for (const auto &c : cases)
        for (int extra : {0, 1}) {
            // extra: the same data in a larger symbol than the smallest, to cover more versions.
            QString text = QString::fromLatin1(c.Text);
            if (extra)
                text = text.repeated(12);
            SCOPED_TRACE(text.toStdString());
            const TEncoded e = Encode(text, qrAuto, c.Level);
            int side = 0;
            QString error;
            const std::vector<std::uint8_t> zint = qvxtest::ZintQR(text.toLatin1(), e.Version, c.Level, e.Mask, side, error);
            ASSERT_FALSE(zint.empty()) << error.toStdString();
            ASSERT_EQ(side, e.Side);
            EXPECT_EQ(zint, e.Modules) << "version " << e.Version << " mask " << e.Mask;
        }
}

} // namespace
