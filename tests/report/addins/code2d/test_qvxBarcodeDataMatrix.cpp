// The Data Matrix encoder: encodations and sizes pinned by tables, all thirty sizes and every
// encodation read back by zxing-cpp, and the modules compared with zint where both form the same
// codewords (144 × 144 included, whose error correction blocks readers take in a turned order).
#include "Code2DTestSupport.h"
#include "code2d/qvxBarcodeDataMatrix.h"

#include "CodePages.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qvxdatamatrix;

// An encoder on code page 28591 (ISO 8859-1) with the given settings, so that each character
// stands for the byte of the same number.
struct TSymbol
{
    TqvxBarcodeDataMatrix D;
    TSymbol(const QByteArray &Text, DatamatrixEncoding Encoding = Auto, DatamatrixSymbolSize Size = AutoSize)
    {
        D.SetCodePage(28591);
        D.SetEncoding(Encoding);
        D.SetSymbolSize(Size);
        D.SetText(QString::fromLatin1(Text));
    }
};

QByteArray Decoded(const TqvxBarcodeDataMatrix &D, ZXing::Result *Out = nullptr)
{
    const ZXing::Result r = qvxtest::DecodeSymbol(D, ZXing::BarcodeFormat::DataMatrix, 3, 3);
    EXPECT_TRUE(r.isValid()) << "size " << D.UsedSize();
    if (Out)
        *Out = r;
    return qvxtest::DecodedBytes(r);
}

const TDataMatrixSize &SizeOf(DatamatrixSymbolSize S)
{
    return DataMatrixSizes[int(S) - 1];
}

// zint's option_2 for each size (its own numbering).
int ZintSize(DatamatrixSymbolSize S)
{
    static const std::map<std::pair<int, int>, int> numbers = {
        {{10, 10}, 1}, {{12, 12}, 2}, {{14, 14}, 3}, {{16, 16}, 4}, {{18, 18}, 5}, {{20, 20}, 6},
        {{22, 22}, 7}, {{24, 24}, 8}, {{26, 26}, 9}, {{32, 32}, 10}, {{36, 36}, 11}, {{40, 40}, 12},
        {{44, 44}, 13}, {{48, 48}, 14}, {{52, 52}, 15}, {{64, 64}, 16}, {{72, 72}, 17}, {{80, 80}, 18},
        {{88, 88}, 19}, {{96, 96}, 20}, {{104, 104}, 21}, {{120, 120}, 22}, {{132, 132}, 23}, {{144, 144}, 24},
        {{8, 18}, 25}, {{8, 32}, 26}, {{12, 26}, 27}, {{12, 36}, 28}, {{16, 36}, 29}, {{16, 48}, 30}};
    return numbers.at({SizeOf(S).Height, SizeOf(S).Width});
}

// The pad codewords of ISO/IEC 16022, 5.2.3, from 0-based position From up to Capacity.
std::vector<int> Pads(int From, int Capacity)
{
    std::vector<int> out;
    for (int p = From; p < Capacity; ++p) {
        int pad = 129;
        if (p > From) {
            pad = 129 + (149 * (p + 1)) % 253 + 1;
            if (pad > 254)
                pad -= 254;
        }
        out.push_back(pad);
    }
    return out;
}

TEST(DataMatrixEncodation, CodewordsWorkedByHand)
{
    // Data codewords before the pad; worked by hand from ISO/IEC 16022, 5.2.
    const struct {
        QByteArray Text;
        DatamatrixEncoding Encoding;
        std::vector<int> Data;
        DatamatrixSymbolSize Size;
    } cases[] = {
        {"12345678", Auto, {142, 164, 186, 208}, Size12x12},         // digit pairs
        {"1", Auto, {50}, Size10x10},
        {"\xE9", Ascii, {235, 0xE9 - 127}, Size10x10},                // upper shift
        {"abc", Txt, {239, 89, 233, 254}, Size12x12},                 // basic set 14 15 16
        {"abc", C40, {230, 12, 171, 12, 212, 254}, Size14x14},        // shift 3 in C40
        {"ABCD", C40, {230, 89, 233, 254, 69}, Size12x12},            // D does not fill a triple
        {"AB", C40, {230, 254, 66, 67}, Size12x12},
        {"a!", C40, {230, 254, 98, 34}, Size12x12},                   // ! reaches into a's triple
        {"ABCDEFG", X12, {238, 89, 233, 109, 36, 254, 72}, Size14x14},
        {"ABCDE", X12, {66, 67, 68, 69, 70}, Size12x12},              // a run below 6 stays ASCII
        {"ABCDEFGH", X12, {238, 89, 233, 109, 36, 254, 72, 73}, Size14x14},
        {"ab", Base256, {231, 46, 34, 185}, Size12x12},               // randomized from position 2
        {"ABC", Edifact, {240, 4, 32, 223}, Size12x12},               // A B C and the unlatch
        {"AB\xE9", Edifact, {240, 4, 39, 192, 235, 0xE9 - 127}, Size14x14},
        // Readers take the last codewords of a symbol as ASCII: no unlatch there.
        {"12345678", Edifact, {240, 199, 44, 244, 215, 109, 248}, Size14x14},
        {"", Base256, {}, Size10x10},                                 // no latch for nothing
        {"ABCDEFG", Auto, {'A' + 1, 'B' + 1, 'C' + 1, 'D' + 1, 'E' + 1, 'F' + 1, 'G' + 1}, Size14x14}, // ties: ASCII
        {"ABCDEFGHI", Auto, {230, 89, 233, 109, 36, 128, 95, 254}, Size14x14}, // C40 before X12
        {"abcdefghi", Auto, {239, 89, 233, 109, 36, 128, 95, 254}, Size14x14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString() + " encoding " + std::to_string(c.Encoding));
        TSymbol s(c.Text, c.Encoding);
        ASSERT_TRUE(s.D.ErrorText().isEmpty()) << s.D.ErrorText().toStdString();
        EXPECT_EQ(s.D.UsedSize(), c.Size);
        const int capacity = SizeOf(s.D.UsedSize()).DataCodewords;
        std::vector<int> expected = c.Data;
        for (int pad : Pads(int(c.Data.size()), capacity))
            expected.push_back(pad);
        const std::vector<int> &all = s.D.Codewords();
        ASSERT_GE(int(all.size()), capacity);
        EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + capacity), expected);
        EXPECT_EQ(Decoded(s.D), c.Text);
    }
}

TEST(DataMatrixEncodation, EveryEncodationCarriesEveryText)
{
    const QByteArray texts[] = {
        "abc", "ABCDEFG", "HELLO WORLD 123", "hello world", "ABC>*\r 123 XYZ", "12345678", "Gr\xFC\xDF" "e \xE9",
        "\x01\x02\x7F\x80\xFF", "EDIFACT:TEXT=1?", "a", "", "ab12CD34ef", QByteArray(40, 'Q') + "q",
        "Mixed Case Text With Digits 0123456789 and Punctuation !\"#$%&'()*+,-./", QByteArray(300, '\xA5'),
    };
    for (const QByteArray &text : texts) {
        for (int e = Auto; e <= Edifact; ++e) {
            SCOPED_TRACE(text.left(20).toStdString() + " encoding " + std::to_string(e));
            TSymbol s(text, static_cast<DatamatrixEncoding>(e));
            ASSERT_TRUE(s.D.ErrorText().isEmpty()) << s.D.ErrorText().toStdString();
            EXPECT_EQ(Decoded(s.D), text);
        }
    }
}

TEST(DataMatrixEncodation, EdifactRunsEndAnywhereInTheSymbol)
{
    // Runs that close with 0 to 3 open values, at the end of the data or before an ASCII byte,
    // at every distance from the end of every small symbol.
    const QByteArray letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:;<=>?@[]^";
    for (int len = 1; len <= 40; ++len) {
        for (const QByteArray &tail : {QByteArray(), QByteArray("\xE9"), QByteArray("a")}) {
            const QByteArray text = letters.left(len) + tail;
            for (int size = AutoSize; size <= Size24x24; ++size) {
                TSymbol s(text, Edifact, static_cast<DatamatrixSymbolSize>(size));
                if (!s.D.ErrorText().isEmpty())
                    continue;
                SCOPED_TRACE(text.toStdString() + " size " + std::to_string(size));
                EXPECT_EQ(Decoded(s.D), text);
            }
        }
    }
}

TEST(DataMatrixEncodation, AutoTakesTheShortest)
{
    const QByteArray texts[] = {"abc", "ABCDEFG", "hello world", "12345678", "\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5",
                                "ABC>*\r 123 XYZ", "EDIFACT:TEXT=1?"};
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Codewords before the first pad of each encodation at the largest size.
        const auto length = [&text](DatamatrixEncoding E) {
            TSymbol s(text, E, Size144x144);
            const std::vector<int> &all = s.D.Codewords();
            // The pad sequence depends on its start: find where it begins.
            int n = 0;
            for (; n < 1558; ++n) {
                const std::vector<int> rest = Pads(n, 1558);
                if (std::equal(rest.begin(), rest.end(), all.begin() + n))
                    break;
            }
            return n;
        };
        int best = length(Ascii);
        for (int e = Txt; e <= Edifact; ++e)
            best = std::min(best, length(static_cast<DatamatrixEncoding>(e)));
        EXPECT_EQ(length(Auto), best);
    }
}

TEST(DataMatrixSize, AutoSizeTakesTheFirstThatHolds)
{
    // Codeword counts from digit pairs; ties go to the size that comes first in the enumeration.
    const struct {
        int Codewords;
        DatamatrixSymbolSize Size;
    } cases[] = {
        {0, Size10x10},     {3, Size10x10},     {4, Size12x12},     {5, Size12x12},     {6, Size14x14},
        {8, Size14x14},     {9, Size8x32},      {10, Size8x32},     {11, Size16x16},    {12, Size16x16},
        {13, Size12x26},    {16, Size12x26},    {17, Size18x18},    {19, Size20x20},    {22, Size20x20},
        {23, Size22x22},    {31, Size16x36},    {33, Size24x24},    {37, Size26x26},    {45, Size16x48},
        {49, Size16x48},    {50, Size32x32},    {63, Size36x36},    {87, Size40x40},    {115, Size44x44},
        {145, Size48x48},   {175, Size52x52},   {205, Size64x64},   {281, Size72x72},   {369, Size80x80},
        {457, Size88x88},   {577, Size96x96},   {697, Size104x104}, {817, Size120x120}, {1051, Size132x132},
        {1305, Size144x144}, {1558, Size144x144},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Codewords);
        TSymbol s(QByteArray(2 * c.Codewords, '7'));
        EXPECT_TRUE(s.D.ErrorText().isEmpty());
        EXPECT_EQ(s.D.UsedSize(), c.Size);
        EXPECT_EQ(s.D.ModuleRows(), SizeOf(c.Size).Height);
        EXPECT_EQ(s.D.ModuleColumns(), SizeOf(c.Size).Width);
    }
}

TEST(DataMatrixSize, EverySizeDecodesAndMatchesZint)
{
    // Digits fill each size exactly as digit pairs, which zint encodes the same way.
    for (int size = Size10x10; size <= Size144x144; ++size) {
        const auto s = static_cast<DatamatrixSymbolSize>(size);
        for (int fill : {1, 2}) {
            const QByteArray text(fill == 2 ? 2 * SizeOf(s).DataCodewords : 2 * SizeOf(s).DataCodewords / 3 + 1, '3');
            SCOPED_TRACE("size " + std::to_string(size) + " digits " + std::to_string(text.size()));
            TSymbol ours(text, Auto, s);
            ASSERT_TRUE(ours.D.ErrorText().isEmpty()) << ours.D.ErrorText().toStdString();
            EXPECT_EQ(Decoded(ours.D), text);
            QString error;
            const QByteArray zint = qvxtest::ZintRows(BARCODE_DATAMATRIX, text, 0, ZintSize(s), 0, error);
            ASSERT_FALSE(zint.isEmpty()) << error.toStdString();
            EXPECT_EQ(qvxtest::ModuleRows(ours.D), zint);
        }
    }
}

TEST(DataMatrixSize, Largest144SymbolCarriesMixedData)
{
    // Both kinds of interleaved block (155 and 156 data codewords) carry text, bytes and digits.
    QByteArray text;
    for (int i = 0; text.size() < 1400; ++i)
        text += "Row " + QByteArray::number(i) + ": \xE9t\xE9 0123456789 ";
    TSymbol s(text, Auto, Size144x144);
    ASSERT_TRUE(s.D.ErrorText().isEmpty());
    EXPECT_EQ(Decoded(s.D), text);
}

TEST(DataMatrixErrors, FailuresGoToErrorText)
{
    const QByteArray digits1558(3116, '1');
    const struct {
        const char *Name;
        QString Text;
        DatamatrixSymbolSize Size;
        int CodePage;
        QString Error;
    } cases[] = {
        {"fixed size too small", QStringLiteral("12345678"), Size10x10, 28591, QStringLiteral(" The text is too big.")},
        {"largest full", QString::fromLatin1(digits1558), AutoSize, 28591, QString()},
        {"largest full with FNC1", QStringLiteral("&1;") + QString::fromLatin1(digits1558), AutoSize, 28591,
         QStringLiteral("The text is too big.")},
        {"largest full after a first byte 232", QChar(0xE8) + QString::fromLatin1(digits1558), AutoSize, 28591,
         QStringLiteral("The text is too big.")},
        {"too big", QString(2000, QLatin1Char('\xE9')), AutoSize, 28591, QStringLiteral("The text is too big.")},
        {"unknown code page", QStringLiteral("abc"), AutoSize, 12345, QStringLiteral("Unsupported code page: 12345")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxBarcodeDataMatrix d;
        d.SetCodePage(c.CodePage);
        d.SetSymbolSize(c.Size);
        EXPECT_NO_THROW(d.SetText(c.Text));
        EXPECT_EQ(d.ErrorText(), c.Error);
        // The next successful encoding clears the message.
        d.SetCodePage(28591);
        d.SetSymbolSize(AutoSize);
        d.SetText(QStringLiteral("ok"));
        EXPECT_TRUE(d.ErrorText().isEmpty());
    }
    // A message set from outside goes with the next encoding too.
    TqvxBarcodeDataMatrix d;
    d.SetErrorText(QStringLiteral("from a script"));
    d.SetEncoding(Ascii);
    EXPECT_TRUE(d.ErrorText().isEmpty());
}

TEST(DataMatrixText, EscapesAndCodePages)
{
    {
        // Inside the text the escape is the GS separator, written back into Text.
        TSymbol s("A&1;B&1;C");
        EXPECT_EQ(s.D.Text(), QStringLiteral("A\x1D" "B\x1D" "C"));
        EXPECT_EQ(Decoded(s.D), QByteArray("A\x1D" "B\x1D" "C"));
    }
    {
        // At the start it is FNC1: the symbol reads as GS1 data, and Text keeps the escape.
        TSymbol s("&1;0112345678901231&1;10ABC");
        EXPECT_EQ(s.D.Text(), QStringLiteral("&1;0112345678901231\x1D" "10ABC"));
        EXPECT_EQ(s.D.Codewords()[0], 232);
        ZXing::Result r;
        EXPECT_EQ(Decoded(s.D, &r), QByteArray("0112345678901231\x1D" "10ABC"));
        EXPECT_EQ(r.symbologyIdentifier(), "]d2");
    }
    {
        // A first byte 232 is taken as FNC1 as well.
        TSymbol s("\xE8" "12");
        EXPECT_EQ((std::vector<int>(s.D.Codewords().begin(), s.D.Codewords().begin() + 2)), (std::vector<int>{232, 142}));
    }
    const struct {
        int CodePage;
        QString Text;
        QByteArray Bytes;
    } pages[] = {
        {0, QStringLiteral("\u00e9\u20ac"), "\xE9\x80"}, // 0 is 1252 here, not the ANSI code page
        {1252, QStringLiteral("\u00e9\u20ac"), "\xE9\x80"},
        {65001, QStringLiteral("\u00e9\u4e2d"), "\xC3\xA9\xE4\xB8\xAD"},
        {936, QStringLiteral("\u4e2d\u6587"), "\xD6\xD0\xCE\xC4"},
    };
    for (const auto &c : pages) {
        SCOPED_TRACE(c.CodePage);
        TqvxBarcodeDataMatrix d;
        d.SetCodePage(c.CodePage);
        d.SetText(c.Text);
        EXPECT_EQ(Decoded(d), c.Bytes);
    }
}

TEST(DataMatrixDefaults, DefaultSymbol)
{
    TqvxBarcodeDataMatrix d;
    EXPECT_EQ(d.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(d.CodePage(), GetACP());
    EXPECT_EQ(d.PixelSize(), 4);
    EXPECT_EQ(d.PixelHeight(), 4);
    EXPECT_EQ(d.SymbolSize(), AutoSize);
    EXPECT_EQ(d.Encoding(), Auto);
    EXPECT_EQ(d.UsedSize(), Size12x12);
    EXPECT_EQ(d.GetWidth(), 12 * 4);
    EXPECT_EQ(Decoded(d), QByteArray("12345678"));
    d.SetPixelSize(1); // the encoder keeps what it is given; the property set holds the floor
    EXPECT_EQ(d.PixelWidth(), 1);
    EXPECT_EQ(d.PixelHeight(), 1);
}

TEST(DataMatrixTable, SymbolsMatchTheCommittedTable)
{
    static const std::map<QByteArray, DatamatrixEncoding> encodings = {
        {"auto", Auto}, {"ascii", Ascii}, {"c40", C40}, {"text", Txt}, {"base256", Base256}, {"x12", X12}, {"edifact", Edifact}};
    qvxtest::CheckGoldenTable(QStringLiteral("datamatrix.txt"), [](const qvxtest::TGoldenCase &c) -> QByteArray {
        const auto o = qvxtest::ParseOptions(c.Options);
        TqvxBarcodeDataMatrix d;
        d.SetCodePage(o.count("cp") ? o.at("cp").toInt() : 28591);
        d.SetEncoding(o.count("enc") ? encodings.at(o.at("enc")) : Auto);
        d.SetSymbolSize(static_cast<DatamatrixSymbolSize>(o.count("size") ? o.at("size").toInt() : 0));
        d.SetText(QString::fromLatin1(c.Text));
        if (!d.ErrorText().isEmpty())
            return "error=" + d.ErrorText().toUtf8();
        // A leading escape is FNC1 and carries no data; the others are GS.
        const QByteArray body = c.Text.startsWith("&1;") ? c.Text.mid(3) : c.Text;
        EXPECT_EQ(Decoded(d), QByteArray(body).replace("&1;", "\x1D"));
        return "size=" + QByteArray::number(d.ModuleRows()) + "x" + QByteArray::number(d.ModuleColumns())
            + "; codewords=" + qvxtest::JoinNumbers(d.Codewords()) + "; modules=" + qvxtest::ModuleHex(d);
    });
}

TEST(DataMatrixAssign, SettingsFollowWithoutANewEncoding)
{
    TqvxBarcodeDataMatrix source;
    source.SetCodePage(65001);
    source.SetEncoding(C40);
    source.SetSymbolSize(Size32x32);
    source.SetText(QStringLiteral("assigned"));
    TqvxBarcodeDataMatrix target;
    const std::vector<int> before = target.Codewords();
    target.Assign(source);
    EXPECT_EQ(target.Text(), QStringLiteral("assigned"));
    EXPECT_EQ(target.CodePage(), 65001);
    EXPECT_EQ(target.Encoding(), C40);
    EXPECT_EQ(target.SymbolSize(), Size32x32);
    EXPECT_EQ(target.Codewords(), before); // still the default symbol
    target.SetEncoding(C40);              // the next encoding uses what was copied
    EXPECT_EQ(target.Codewords(), source.Codewords());
}

} // namespace
