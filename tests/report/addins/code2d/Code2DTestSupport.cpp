/*
 * Turns symbols into forms that tests can compare, and checks encoders against two other libraries
 * and against stored tables. The modules are read through IsDark, so the comparisons do not depend
 * on how a symbol packs its bitmap. DecodeSymbol draws the modules and lets zxing-cpp read them
 * back, while ZintRows returns zint's symbol in the layout of ModuleRows, so that the two strings
 * can be compared directly. CheckGoldenTable reads a table, runs the given function on each case
 * and either compares the results or writes them back to the file.
 */
#include "Code2DTestSupport.h"

#include <QColor>

#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <zint.h>

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace qvxtest {

QImage ModuleImage(const TqvxBarcode2DBase &Symbol, int Scale, int ScaleY, int Quiet)
{
    const int w = Symbol.ModuleColumns();
    const int h = Symbol.ModuleRows();
    // The quiet zone uses Scale in both directions, so the margin is equally wide on all sides
    // even when rows are stretched by ScaleY. With 10 x 10 modules, scales of 3 and a quiet zone
    // of 4 the image is 54 x 54.
    QImage image((w + 2 * Quiet) * Scale, h * ScaleY + 2 * Quiet * Scale, QImage::Format_Grayscale8);
    image.fill(255);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (Symbol.IsDark(r, c))
                for (int y = 0; y < ScaleY; ++y) {
                    // Rows are addressed through scanLine because QImage pads each one to a
                    // multiple of four bytes; within a row this format has one byte a pixel.
                    uchar *line = image.scanLine(Quiet * Scale + r * ScaleY + y);
                    for (int x = 0; x < Scale; ++x)
                        line[(Quiet + c) * Scale + x] = 0;
                }
    return image;
}

ZXing::Result DecodeSymbol(const TqvxBarcode2DBase &Symbol, ZXing::BarcodeFormat Format, int Scale, int ScaleY)
{
    const QImage image = ModuleImage(Symbol, Scale, ScaleY, 4);
    // The view only points at the pixels, so the image has to live until the reading is done. The
    // row length is passed in because of QImage's padding.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(Format);
    hints.setTryHarder(true);
    // Tells the reader that the image holds nothing but one upright symbol, as ModuleImage draws
    // it.
    hints.setIsPure(true);
    return ZXing::ReadBarcode(view, hints);
}

QByteArray DecodedBytes(const ZXing::Result &Result)
{
    const ZXing::ByteArray &b = Result.bytes();
    // The length is given explicitly, so zero bytes in the decoded data are kept.
    return QByteArray(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size()));
}

std::string EcLevel(const ZXing::Result &Result)
{
    const auto level = Result.ecLevel();
    return std::string(level.begin(), level.end());
}

QByteArray ModuleRows(const TqvxBarcode2DBase &Symbol)
{
    QByteArray out;
    for (int r = 0; r < Symbol.ModuleRows(); ++r) {
        if (r > 0)
            out += '\n';
        for (int c = 0; c < Symbol.ModuleColumns(); ++c)
            out += Symbol.IsDark(r, c) ? '1' : '0';
    }
    return out;
}

QByteArray ZintRows(int Symbology, const QByteArray &Input, int Option1, int Option2, int Option3, QString &Error)
{
    // The deleter frees the symbol on both ways out, so the error text and the modules are copied
    // before the return.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = Symbology;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = Option1;
    symbol->option_2 = Option2;
    symbol->option_3 = Option3;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(Input.constData()),
                                   static_cast<int>(Input.size()));
    // Codes below ZINT_ERROR are warnings that still come with a symbol, so only real errors end
    // here. Error is left as it was on success.
    if (rc >= ZINT_ERROR) {
        Error = QString::fromLatin1(symbol->errtxt);
        return {};
    }
    QByteArray out;
    for (int r = 0; r < symbol->rows; ++r) {
        if (r > 0)
            out += '\n';
        // zint packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte 1.
        for (int c = 0; c < symbol->width; ++c)
            out += (symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1 ? '1' : '0';
    }
    return out;
}

namespace {

QString GoldenPath(const QString &Name)
{
    return QStringLiteral(QVX_TEST_DATA_DIR "/code2d/") + Name;
}

QByteArray Unescape(const QByteArray &Text)
{
    QByteArray out;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // The double backslash is tested first, so \\x41 gives a backslash followed by x41, while
        // \x41 gives the letter A. An escape cut short by the end of the text is copied as it
        // stands.
        if (Text[i] == '\\' && i + 1 < Text.size() && Text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (Text[i] == '\\' && i + 3 < Text.size() && Text[i + 1] == 'x') {
            out += char(Text.mid(i + 2, 2).toInt(nullptr, 16));
            // Three here and one from the loop step over the four characters of the escape.
            i += 3;
        } else {
            out += Text[i];
        }
    }
    return out;
}

} // namespace

namespace {

std::vector<TGoldenCase> ReadGoldenTable(const QString &Name)
{
    QFile file(GoldenPath(Name));
    // The ASSERT macros need a function that returns nothing, so this one uses EXPECT and goes on;
    // a file that did not open then also fails the check for an empty table.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name.toStdString();
    std::vector<TGoldenCase> cases;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // The line is split and trimmed before the escapes are resolved, so a bar or an outer
        // blank that belongs to the text has to be written as \x7C or \x20.
        const QList<QByteArray> parts = line.split('|');
        EXPECT_EQ(parts.size(), 3) << line.toStdString();
        if (parts.size() != 3)
            continue;
        cases.push_back({Unescape(parts[0].trimmed()), parts[1].trimmed(), parts[2].trimmed()});
    }
    EXPECT_FALSE(cases.empty()) << "no cases in " << Name.toStdString();
    return cases;
}

// Results are matched to lines by position alone, so Cases has to hold one entry for each case
// line, in the order of the file.
void WriteGoldenTable(const QString &Name, const std::vector<TGoldenCase> &Cases)
{
    // Comments and blank lines stay; each case line gets its new expected column.
    QFile file(GoldenPath(Name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QByteArray out;
    size_t next = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (!line.trimmed().isEmpty() && !line.startsWith('#') && next < Cases.size()) {
            const QList<QByteArray> parts = line.split('|');
            // The text column is taken from the file and not from the case, whose Text is already
            // unescaped.
            out += parts[0].trimmed() + " | " + parts[1].trimmed() + " | " + Cases[next++].Expected;
        } else {
            out += line;
        }
        // Line ends go only between lines; a final one survives because the split yields an empty
        // last line after it.
        if (i + 1 < lines.size())
            out += '\n';
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(out);
}

bool RewriteGoldenTables()
{
    // Only the first character is looked at, so an unset or empty variable, or one starting with
    // 0, leaves the tables alone.
    const char *value = std::getenv("QVX_WRITE_CODE2D_TABLES");
    return value && *value == '1';
}

} // namespace

void CheckGoldenTable(const QString &Name, const std::function<QByteArray(const TGoldenCase &)> &Make)
{
    std::vector<TGoldenCase> cases = ReadGoldenTable(Name);
    const bool rewrite = RewriteGoldenTables();
    for (TGoldenCase &c : cases) {
        SCOPED_TRACE(c.Text.left(30).toStdString() + " | " + c.Options.toStdString());
        const QByteArray got = Make(c);
        // Nothing is compared in this mode, and the file is not touched until every case has run.
        if (rewrite)
            c.Expected = got;
        else
            EXPECT_EQ(got, c.Expected);
    }
    if (rewrite)
        WriteGoldenTable(Name, cases);
}

QByteArray JoinNumbers(const std::vector<int> &Numbers)
{
    QByteArray out;
    for (int n : Numbers)
        out += (out.isEmpty() ? "" : " ") + QByteArray::number(n);
    return out;
}

std::map<QByteArray, QByteArray> ParseOptions(const QByteArray &Options)
{
    std::map<QByteArray, QByteArray> out;
    for (const QByteArray &item : Options.split(',')) {
        const qsizetype eq = item.indexOf('=');
        // Items without an equals sign or without a key are dropped, so empty options give an
        // empty map. The split is at the first sign: a=b=c maps a to b=c. A repeated key keeps its
        // last value.
        if (eq > 0)
            out[item.left(eq).trimmed()] = item.mid(eq + 1).trimmed();
    }
    return out;
}

QByteArray ModuleHex(const TqvxBarcode2DBase &Symbol)
{
    QByteArray out;
    for (int r = 0; r < Symbol.ModuleRows(); ++r) {
        if (r > 0)
            out += '/';
        for (int c = 0; c < Symbol.ModuleColumns(); c += 4) {
            int nibble = 0;
            // Dark, light, dark, dark makes 1011, the digit B. With 10 columns the third digit
            // asks for columns 8 to 11, so IsDark has to accept columns past the last one.
            for (int k = 0; k < 4; ++k)
                nibble = nibble << 1 | (Symbol.IsDark(r, c + k) ? 1 : 0);
            out += "0123456789ABCDEF"[nibble];
        }
    }
    return out;
}

} // namespace qvxtest
