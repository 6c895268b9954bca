// The generator's encoders against the module tables of tests/data/barcode and against zint.
#include "BarcodeTestSupport.h"
#include "Exceptions.h"
#include "RenderHelper.h"
#include "barcode/qvxBarcod.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>

namespace {

using qvxtest::BarcodeTypeByName;
using qvxtest::OurModules;
using qvxtest::ZintModules;

// Reads a table field: outer blanks go first, then one pair of quotes, so blanks that belong to
// the text survive inside quotes. After that each \xNN becomes the byte with that hexadecimal
// value, and any other backslash stays as written.
QByteArray Unescape(QByteArray s)
{
    s = s.trimmed();
    if (s.size() >= 2 && s.startsWith('"') && s.endsWith('"'))
        s = s.mid(1, s.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Both digits have to be there: in "A\x4" the escape is cut short and its characters are
        // copied unchanged.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            out += char(s.mid(i + 2, 2).toInt(nullptr, 16));
            // Together with the loop's own step this passes the four characters of an escape such
            // as \x41.
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// One line of a table. The defaults stand for options the line does not name, and Type stays -1
// for a malformed line or an unknown name, which the test reports.
struct TRow {
    QString Where;
    int Type = -1;
    QByteArray Text;
    bool Check = false;
    bool NoMethod = false;
    double Ratio = 2.0;
    // Negative means that the ratio after encoding is not checked.
    double RatioAfter = -1;
    int ZintOption = 0;
    // Width in modules of zint's wide elements, to be mapped to ours; 0 leaves zint's symbol as it
    // is.
    int ZintWide = 0;
    QByteArray TextAfter;
    QByteArray Expected;
};

// Collects the rows of all tables in order of file name. A file that cannot be opened adds no
// rows, which leaves it to the caller to notice that too few rows or types came back.
std::vector<TRow> ReadTables()
{
    std::vector<TRow> rows;
    const QDir dir(qvxtest::TestDataPath(QStringLiteral("barcode")));
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            // The last byte of each line is cut as its newline, so the final line of a table needs
            // one too.
            const QByteArray text = file.readLine().chopped(1);
            if (text.trimmed().isEmpty() || text.startsWith('#'))
                continue;
            // The split comes before any unescaping, so a "|" that belongs to a text has to be
            // written as \x7c.
            const QList<QByteArray> f = text.split('|');
            TRow row;
            row.Where = QStringLiteral("%1:%2").arg(name).arg(line);
            if (f.size() != 5) {
                // A malformed line is kept as a row, with its file and line in Where, so that the
                // test fails on it instead of passing over it.
                row.Expected = "?bad line";
                rows.push_back(row);
                continue;
            }
            row.Type = BarcodeTypeByName(f[0].trimmed());
            row.Text = Unescape(f[1]);
            // Options are separated by commas without blanks, for example "check,ratio=3". An
            // empty field gives one empty option, which matches nothing.
            for (const QByteArray &o : f[2].trimmed().split(',')) {
                if (o == "check")
                    row.Check = true;
                else if (o == "none")
                    row.NoMethod = true;
                else if (o.startsWith("ratio="))
                    row.Ratio = o.mid(6).toDouble();
                else if (o.startsWith("ratioafter="))
                    row.RatioAfter = o.mid(11).toDouble();
                else if (o.startsWith("zopt="))
                    row.ZintOption = o.mid(5).toInt();
                else if (o.startsWith("zwide="))
                    row.ZintWide = o.mid(6).toInt();
            }
            // A bare "=" says that encoding leaves the text alone. The raw field is compared, so
            // an expected text that is itself an equals sign can be written in quotes.
            row.TextAfter = f[3].trimmed() == "=" ? row.Text : Unescape(f[3]);
            // Not unescaped yet: the test first has to split off a "zint:" or "same:" prefix, and
            // only the text behind it may hold escapes.
            row.Expected = f[4].trimmed();
            rows.push_back(row);
        }
    }
    return rows;
}

// Type and text are passed apart from the row, so that a "same:" row can encode a second symbol
// under the same settings.
TqvxBarcode Generator(int type, const QByteArray &text, const TRow &row)
{
    TqvxBarcode b;
    b.Typ = type;
    b.Text = text;
    b.Checksum = row.Check;
    b.CheckSumMethod = row.NoMethod ? csmNone : csmModulo10;
    b.Ratio = row.Ratio;
    return b;
}

// Our modules, or "!" and the message of what was raised.
QByteArray Encode(TqvxBarcode &b)
{
    // An error becomes an ordinary result that a table can expect. It cannot be mistaken for a
    // symbol, whose modules are only "0", "1" and "s".
    try {
        return OurModules(b);
    } catch (const Exception &e) {
        return "!" + e.Message().toUtf8();
    }
}

TEST(BarcodeTables, EveryRowEncodesAsExpected)
{
    const std::vector<TRow> rows = ReadTables();
    // A missing or emptied table must fail, not pass quietly.
    ASSERT_GE(rows.size(), 100u);
    std::vector<bool> typeSeen(BarcodeTypeCount, false);
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Where.toStdString());
        // The type is used as an index on the next line, so -1 must stop the test here.
        ASSERT_GE(row.Type, 0) << "unknown type or bad line";
        typeSeen[row.Type] = true;
        TqvxBarcode b = Generator(row.Type, row.Text, row);
        // Encoding has to come before the checks of Text and Ratio, which look at what it wrote
        // back.
        const QByteArray got = Encode(b);
        EXPECT_EQ(b.Text, row.TextAfter);
        if (row.RatioAfter >= 0) {
            EXPECT_DOUBLE_EQ(b.Ratio, row.RatioAfter);
        }
        QByteArray expected = row.Expected;
        QByteArray ours = got;
        if (expected.startsWith("zint:")) {
            // Both prefixes are five characters long, so the search starts behind the first colon.
            // In "zint:CODE39:AB" the second one is at 11, which gives the name "CODE39" and the
            // input "AB".
            const qsizetype colon = expected.indexOf(':', 5);
            ASSERT_GT(colon, 0);
            QString error;
            expected = ZintModules(expected.mid(5, colon - 5), Unescape(expected.mid(colon + 1)), row.ZintOption, error);
            ASSERT_FALSE(expected.isEmpty()) << error.toStdString();
            // The width is asked of the generator after it has encoded, so it follows the ratio
            // actually used and not the one the row asked for.
            if (row.ZintWide)
                expected = qvxtest::MapWideRuns(expected, row.ZintWide, b.ModuleWidth(1));
            expected = qvxtest::WithoutTrailingSpace(expected);
            ours = qvxtest::WithoutTrailingSpace(got);
        } else if (expected.startsWith("same:")) {
            const qsizetype colon = expected.indexOf(':', 5);
            TqvxBarcode other = Generator(BarcodeTypeByName(expected.mid(5, colon - 5)), Unescape(expected.mid(colon + 1)), row);
            // The comparison text has to spell out any check digit itself. This way a row with
            // "check" is measured against the same symbol with the digit already in the text.
            other.Checksum = false;
            expected = Encode(other);
            // Without this, the same error on both sides would compare equal and count as a match.
            ASSERT_FALSE(expected.startsWith('!')) << expected.toStdString();
        }
        EXPECT_EQ(ours.toStdString(), expected.toStdString());
        // Drawing encodes the written-back text again: it must stand as it is.
        if (!got.startsWith('!')) {
            const QByteArray once = b.Text;
            EXPECT_EQ(Encode(b), got);
            EXPECT_EQ(b.Text, once);
        }
    }
    for (int t = 0; t < BarcodeTypeCount; ++t)
        EXPECT_TRUE(typeSeen[t]) << "no table row for type " << t;
}

// ---- random inputs against zint ----------------------------------------------------------------

QByteArray RandomText(QRandomGenerator &rng, const QByteArray &alphabet, int minLen, int maxLen)
{
    // The upper bound of bounded() is exclusive, hence the 1 added to make maxLen reachable.
    const int n = rng.bounded(minLen, maxLen + 1);
    QByteArray s;
    for (int i = 0; i < n; ++i)
        s += alphabet[rng.bounded(static_cast<int>(alphabet.size()))];
    return s;
}

// One symbology to compare with zint. Make returns the text for our generator and writes zint's
// input through its reference, because the two may differ in what the caller has to supply, such
// as check digits or start and stop characters.
struct TSweep {
    const char *Name;
    int Type;
    double Ratio;
    bool Check;
    const char *Zint;
    int Option2;
    int ZintWide;
    // Our text for a random zint input.
    std::function<QByteArray(QRandomGenerator &, QByteArray &zintInput)> Make;
};

// At namespace scope so that the lambdas below can use it without a capture.
const QByteArray Digits = "0123456789";

TEST(BarcodeZint, RandomInputsMatchModuleByModule)
{
    // The full ASCII tables write "-", ".", "$", "%", "+" and "/" as shift pairs where zint
    // uses the plain characters; both read the same, and the tables stay as templates know them.
    QByteArray ascii;
    for (int c = 1; c < 128; ++c)
        if (!QByteArray("-.$%+/").contains(char(c)))
            ascii += char(c);
    QByteArray printable;
    for (int c = 32; c < 127; ++c)
        printable += char(c);
    // The inputs differ where the encoders do. The interleaved code needs an even number of
    // digits, so an odd one gets a leading "1". Codabar's start and stop letters are written out
    // for zint only. For UPC-E our text has a seventh digit "0", while zint gets six digits, with
    // a "1" in front for UPC-E1. EANX covers EAN-13, EAN-8 and both add-ons, told apart by length.
    const TSweep sweeps[] = {
        {"ITF", bcCode_2_5_interleaved, 3, false, "C25INTER", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { z = RandomText(r, Digits, 1, 10) + "0"; if (z.size() % 2) z.prepend('1'); return z; }},
        {"industrial", bcCode_2_5_industrial, 2, false, "C25IND", 0, 3,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 1, 20); }},
        {"matrix", bcCode_2_5_matrix, 3, false, "C25STANDARD", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 1, 20); }},
        {"Code 39 check", bcCode39, 2, true, "CODE39", 1, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 1, 30); }},
        {"Code 39 full ASCII", bcCode39Extended, 2, false, "EXCODE39", 0, 0,
         [&](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, ascii, 1, 20); }},
        {"Code 93 full ASCII", bcCode93Extended, 2, false, "CODE93", 0, 0,
         [&](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, ascii, 1, 40); }},
        {"MSI", bcCodeMSI, 2, false, "MSI", 1, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 1, 20); }},
        {"PostNet", bcCodePostNet, 1, false, "POSTNET", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) {
             z = RandomText(r, Digits, 5, 11);
             int sum = 0;
             for (char c : z)
                 sum += c - '0';
             // Our text has to carry the check digit, while zint adds its own. The outer % 10
             // matters when the sum is already a multiple of ten: 23 gives 7, and 30 gives 0
             // instead of 10.
             return z + char('0' + (10 - sum % 10) % 10);
         }},
        {"Codabar", bcCodeCodabar, 2, false, "CODABAR", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { const QByteArray t = RandomText(r, "0123456789-$:/.+", 1, 20); z = "A" + t + "B"; return t; }},
        {"EAN-13", bcCodeEAN13, 2, true, "EANX", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 12, 12); }},
        {"EAN-8", bcCodeEAN8, 2, true, "EANX", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 7, 7); }},
        {"UPC-A", bcCodeUPC_A, 2, true, "UPCA", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 11, 11); }},
        {"UPC-E0", bcCodeUPC_E0, 2, true, "UPCE", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { z = RandomText(r, Digits, 6, 6); return z + "0"; }},
        {"UPC-E1", bcCodeUPC_E1, 2, true, "UPCE", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { const QByteArray t = RandomText(r, Digits, 6, 6); z = "1" + t; return t + "0"; }},
        {"add-on 5", bcCodeUPC_Supp5, 2, true, "EANX", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 5, 5); }},
        {"add-on 2", bcCodeUPC_Supp2, 2, true, "EANX", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { return z = RandomText(r, Digits, 2, 2); }},
        {"Code 128 B", bcCode128B, 2, false, "CODE128B", 0, 0,
         [&](QRandomGenerator &r, QByteArray &z) { z = RandomText(r, printable, 1, 30); return z; }},
        {"GS1-128", bcCodeEAN128C, 2, false, "GS1_128", 0, 0,
         [](QRandomGenerator &r, QByteArray &z) { const QByteArray t = RandomText(r, Digits, 8, 8); z = "[10]" + t; return "10" + t; }},
    };
    // The fixed seed makes each run use the same texts. All sweeps draw from this one generator,
    // so adding or reordering a sweep changes the inputs of those after it.
    QRandomGenerator rng(20261212);
    for (const TSweep &sweep : sweeps) {
        for (int i = 0; i < 60; ++i) {
            QByteArray zintInput;
            const QByteArray text = sweep.Make(rng, zintInput);
            // "&" followed by an escape letter and ";" is ours, not data: keep it out of the
            // Code 128 sweep.
            if (sweep.Type == bcCode128B && text.contains('&'))
                continue;
            SCOPED_TRACE(std::string(sweep.Name) + " " + text.toStdString());
            TqvxBarcode b;
            b.Typ = sweep.Type;
            b.Text = text;
            b.Ratio = sweep.Ratio;
            b.Checksum = sweep.Check;
            QString error;
            QByteArray expected = ZintModules(sweep.Zint, zintInput, sweep.Option2, error);
            // zint takes only the canonical zero suppression of a UPC-A number.
            if (expected.isEmpty() && (sweep.Type == bcCodeUPC_E0 || sweep.Type == bcCodeUPC_E1))
                continue;
            // Apart from the UPC-E inputs skipped above, a refusal by zint means that the sweep
            // itself is wrong, so the test ends.
            ASSERT_FALSE(expected.isEmpty()) << error.toStdString();
            // This has to run before ModuleWidth below, since encoding settles the ratio that the
            // width depends on. If our side raises an error, its message lands in the string and
            // shows up in the failed comparison.
            const QByteArray ours = qvxtest::WithoutTrailingSpace(Encode(b));
            if (sweep.ZintWide)
                expected = qvxtest::MapWideRuns(expected, sweep.ZintWide, b.ModuleWidth(1));
            EXPECT_EQ(ours.toStdString(), qvxtest::WithoutTrailingSpace(expected).toStdString());
        }
    }
}

// Random texts, escapes, ratios and settings for every type: the generator encodes or raises its
// own exception, and never reads outside what it was given (the sanitizers watch).
TEST(BarcodeGenerator, RandomInputsEncodeOrRaiseCleanly)
{
    const QByteArray fragments[] = {"0", "1", "7", "9", "12", "A", "a", "z", " ", "-", "&", ";", "&A;", "&b;", "&C;", "&S;",
                                 "&1;", "&4;", "&FNC1;", "&X;", "\xe9", "\x09", "\x7f", "$", "%", "+", "/", "."};
    const double ratios[] = {2.0, 2.5, 3.0, 1.0, 0.4, 5.0, 60.0, 200.0, -1.0, std::numeric_limits<double>::quiet_NaN()};
    QRandomGenerator rng(7);
    int encoded = 0;
    for (int i = 0; i < 4000; ++i) {
        TqvxBarcode b;
        // Gives -1 up to BarcodeTypeCount, so one invalid type on either side of the valid ones is
        // drawn as well.
        b.Typ = rng.bounded(-1, BarcodeTypeCount + 1);
        // Up to 23 fragments; with none the text is empty, which has to be handled like other
        // input.
        const int n = rng.bounded(0, 24);
        for (int k = 0; k < n; ++k)
            b.Text += Unescape(fragments[rng.bounded(int(std::size(fragments)))]);
        b.Ratio = ratios[rng.bounded(int(std::size(ratios)))];
        b.Checksum = rng.bounded(2) == 1;
        b.CheckSumMethod = rng.bounded(4) == 0 ? csmNone : csmModulo10;
        b.Angle = rng.bounded(0, 8) * 45;
        // Only the platform's exception is accepted here; one of another kind leaves the loop and
        // fails the test.
        try {
            QImage image(60, 40, QImage::Format_RGB32);
            // Declared after the image so that it is destroyed first, even when drawing throws.
            QPainter p(&image);
            b.DrawBarcode(p, QRect(0, 0, 60, 40), rng.bounded(2) == 1);
            ++encoded;
        } catch (const Exception &) {
        }
    }
    // Most random texts are not numeric; enough of them still make symbols.
    EXPECT_GT(encoded, 300);
}

// ---- the generator's own rules -------------------------------------------------------------------

TEST(BarcodeGenerator, RatioIsClampedPerTypeAndWidthsFollowIt)
{
    // After is the ratio once encoded, M1 to M3 the widths of the wider elements. In each case M1
    // is that ratio rounded, M2 is M1 * 3 / 2 in whole numbers and M3 is twice M1: ratio 5 gives
    // 5, 7 and 10.
    struct TCase {
        int Type;
        double Ratio;
        double After;
        int M1, M2, M3;
    } cases[] = {
        {bcCode39, 1.5, 2.0, 2, 3, 4},
        {bcCode39, 5, 3.0, 3, 4, 6},
        {bcCode_2_5_matrix, 2.0, 2.25, 2, 3, 4},     // 2.25 rounds to 2
        {bcCode128, 5, 5, 5, 7, 10},
        {bcCode93, 2.5, 2.5, 2, 3, 4},                // half to even
        {bcCodeMSI, 3.5, 3.5, 4, 6, 8},               // half to even
        {bcCodeEAN13, 0.1, 2.0, 2, 3, 4},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Type);
        TqvxBarcode b;
        b.Typ = c.Type;
        // The text has to suit the type, as an encoding error would end the case before any width
        // is checked.
        b.Text = c.Type == bcCode39 || c.Type == bcCode93 || c.Type == bcCode128 ? "A" : "1";
        b.Ratio = c.Ratio;
        // Called for its effect: it encodes the text and so writes the clamped ratio back, which
        // the checks below read.
        b.Width();
        EXPECT_DOUBLE_EQ(b.Ratio, c.After);
        EXPECT_EQ(b.ModuleWidth(0), 1);
        EXPECT_EQ(b.ModuleWidth(1), c.M1);
        EXPECT_EQ(b.ModuleWidth(2), c.M2);
        EXPECT_EQ(b.ModuleWidth(3), c.M3);
    }
}

TEST(BarcodeGenerator, UntrustedRatioAndTypeGiveClearErrors)
{
    // Code 128 does not clamp its ratio, so these values have to end in an error and not in a
    // symbol with zero, negative or overflowing widths.
    const double bad[] = {200, -1, 0, 0.1, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300};
    for (double ratio : bad) {
        TqvxBarcode b;
        b.Typ = bcCode128;
        b.Text = "A";
        b.Ratio = ratio;
        EXPECT_THROW(b.Width(), Exception) << ratio;
    }
    // Clamped types take any value, a NaN included.
    TqvxBarcode clamped;
    clamped.Typ = bcCode39;
    clamped.Text = "A";
    // A NaN fails ordinary comparisons, so clamping has to treat it on purpose; it ends at 2.0,
    // like a ratio that is too small.
    clamped.Ratio = std::numeric_limits<double>::quiet_NaN();
    EXPECT_GT(clamped.Width(), 0);
    EXPECT_DOUBLE_EQ(clamped.Ratio, 2.0);

    // 25 is the first value past the last type, 24, so it tests the exact upper limit.
    for (int type : {-1, 25, 1000}) {
        TqvxBarcode b;
        b.Typ = type;
        b.Text = "1";
        try {
            b.Width();
            // Without this line a call that raises nothing would pass unnoticed.
            ADD_FAILURE() << "no error for type " << type;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TqvxBarcode: wrong BarcodeType"));
        }
    }
    TqvxBarcode wide;
    // The module width has a limit of its own: the type and text below are valid, so only this
    // value can cause the error.
    wide.Modul = 200;
    wide.Typ = bcCode39;
    wide.Text = "A";
    EXPECT_THROW(wide.Width(), Exception);
}

TEST(BarcodeGenerator, SharedOperations)
{
    // From the right the digits weigh 3, 1, 3 and so on. The sum here is 83, and 7 brings it to
    // 90. An empty text sums to 0 and gets the digit 0.
    EXPECT_EQ(TqvxBarcode::AppendMod10CheckDigit("590123412345"), QByteArray("5901234123457"));
    EXPECT_EQ(TqvxBarcode::AppendMod10CheckDigit(""), QByteArray("0"));
    EXPECT_THROW(TqvxBarcode::AppendMod10CheckDigit("1a"), EConvertError);
    // Counts alternate between bar and space, starting with a bar. A bar of n modules becomes '4'
    // + n and a space '0' + n - 1, so 1, 2, 3, 4 turn into 5, 1, 7, 3.
    EXPECT_EQ(TqvxBarcode::ModuleCountsToPattern("1234"), QByteArray("5173"));
    EXPECT_EQ(TqvxBarcode::DigitSum(48), 12);
    // With false, the code set and shift escapes go but the function ones, "&1;" and "&fnc1;",
    // stay; with true, "&1;" and "&4;" are removed too.
    EXPECT_EQ(TqvxBarcode::StripCode128Escapes("&a;A&1;B&S;&fnc1;", false), QByteArray("A&1;B&fnc1;"));
    EXPECT_EQ(TqvxBarcode::StripCode128Escapes("&a;A&1;B&S;&4;", true), QByteArray("AB"));

    TqvxBarcode b;
    b.Text = "123";
    EXPECT_EQ(b.PadWithZeros(5), QByteArray("00123"));
    // The length is a minimum: a longer text is returned whole, not cut.
    EXPECT_EQ(b.PadWithZeros(2), QByteArray("123"));
    b.CheckSumMethod = csmNone;
    EXPECT_EQ(b.ApplyCheckSumMethod("12"), QByteArray("12"));

    // '4' lies between the spaces, '0' to '3', and the bars, '5' to '8', and belongs to neither.
    EXPECT_THROW(b.ElementWidth('4'), Exception);
    try {
        b.ElementWidth('9');
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TqvxBarcode: internal Error"));
    }
}

TEST(BarcodeGenerator, AssignCopiesSettingsButNotTheFont)
{
    TqvxBarcode a;
    a.Text = "42";
    a.Typ = bcCodeMSI;
    a.Ratio = 2.5;
    a.Checksum = true;
    a.Angle = 90;
    a.Color = 0x123456;
    a.ColorBar = 0x654321;
    a.CheckSumMethod = csmNone;
    // Set to a size other than the default, so that a copied font would be noticed.
    a.Font.setPointSize(20);
    TqvxBarcode b;
    b.Assign(a);
    EXPECT_EQ(b.Text, a.Text);
    EXPECT_EQ(b.Typ, a.Typ);
    EXPECT_EQ(b.Ratio, a.Ratio);
    EXPECT_TRUE(b.Checksum);
    EXPECT_EQ(b.Angle, 90);
    EXPECT_EQ(b.Color, 0x123456);
    EXPECT_EQ(b.ColorBar, 0x654321);
    EXPECT_EQ(b.CheckSumMethod, csmNone);
    // The target keeps the 9 points it was constructed with, not the 20 of the source.
    EXPECT_EQ(b.Font.pointSize(), 9);
}

} // namespace
