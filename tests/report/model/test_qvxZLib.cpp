// Packed image strips: the gzip members of the program unpack through zlib to the strips the
// image lists are cut from; broken members fail with zlib's texts.
#include "qvxRes.h"
#include "qvxZLib.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// A member of the supported form: the Adler-32 of the data in the time field, file name "1".
QByteArray zlibTestPack(const QByteArray &Data, quint32 AdlerOverride = 0, bool UseOverride = false)
{
    QByteArray z;
    z.resize(int(compressBound(uLong(Data.size()))));
    uLongf len = uLongf(z.size());
    compress2(reinterpret_cast<Bytef *>(z.data()), &len, reinterpret_cast<const Bytef *>(Data.constData()),
              uLong(Data.size()), 9);
    z.resize(int(len));
    const QByteArray deflate = z.mid(2, z.size() - 6);
    const QByteArray adler = UseOverride ? QByteArray::fromHex(QByteArray::number(AdlerOverride, 16).rightJustified(8, '0'))
                                         : z.right(4);
    QByteArray out("\x1F\x8B\x08\x08", 4);
    out += adler;
    out += QByteArray("\x00\x00" "1\x00", 4);
    out += deflate;
    out += QByteArray(8, '\0'); // CRC-32 and size are not read
    return out;
}

QByteArray zlibTestUnpack(const QByteArray &Packed, QString *Name = nullptr)
{
    QBuffer in;
    in.setData(Packed);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    UnpackGzipResource(&in, &out, Name);
    return out.data();
}

} // namespace

TEST(ZLibTest, RoundTripOfTheSupportedForm)
{
    const QByteArray sizes[] = {QByteArray("x"), QByteArray(255, 'a'), QByteArray(256, 'b'),
                                QByteArray(100000, 'c'), QByteArray::number(123456789).repeated(5000)};
    for (const QByteArray &data : sizes) {
        QString name;
        EXPECT_EQ(zlibTestUnpack(zlibTestPack(data), &name), data) << data.size();
        EXPECT_EQ(name, QStringLiteral("1"));
    }
}

TEST(ZLibTest, BrokenMembersFailWithZlibTexts)
{
    const QByteArray good = zlibTestPack(QByteArray(5000, 'q'));
    QByteArray withComment = good;
    withComment[3] = char(0x18);
    QByteArray notGzip = good;
    notGzip[1] = 'x';
    QByteArray corrupt = good;
    corrupt[20] = char(corrupt[20] ^ 0x55);
    const struct { QByteArray Packed; const char *Text; } cases[] = {
        {zlibTestPack(QByteArray(5000, 'q'), 0x12345678u, true), "data error"}, // wrong Adler-32
        {withComment, "data error"},
        {notGzip, "data error"},
        {good.left(12), "data error"},
        {good.left(good.size() / 2), "buffer error"},
        {QByteArray(), "data error"},
    };
    for (const auto &c : cases) {
        try {
            zlibTestUnpack(c.Packed);
            ADD_FAILURE() << "no error for case " << c.Text;
        } catch (const EZDecompressionError &e) {
            EXPECT_TRUE(e.InheritsFrom(QStringLiteral("EZLibError")));
            // A member cut short may also end in a damaged deflate block.
            const bool cutShort = QLatin1String(c.Text) == QLatin1String("buffer error");
            EXPECT_TRUE(e.Message() == QLatin1String(c.Text) || (cutShort && e.Message() == QLatin1String("data error")))
                << e.Message().toStdString();
        }
    }
}

TEST(ZLibTest, InflateIsBounded)
{
    QByteArray z;
    const QByteArray big(4 * 1024 * 1024, '\0');
    z.resize(int(compressBound(uLong(big.size()))));
    uLongf len = uLongf(z.size());
    compress2(reinterpret_cast<Bytef *>(z.data()), &len, reinterpret_cast<const Bytef *>(big.constData()), uLong(big.size()), 9);
    z.resize(int(len));
    EXPECT_EQ(InflateBuffer(z).size(), big.size());
    EXPECT_THROW(InflateBuffer(z, 1024 * 1024), EZDecompressionError);
}

TEST(ImageListTest, BuiltInStripsUnpackToTheirTiles)
{
    TqvxResources res;
    EXPECT_EQ(res.DisabledButtonImages().Count(), 0); // filled with the main list only
    const struct { TqvxImageList &List; int Count, Size; } cases[] = {
        {res.MainButtonImages(), 110, 16},
        {res.DisabledButtonImages(), 110, 16},
        {res.ObjectImages(), 70, 16},
        {res.PreviewButtonImages(), 25, 16},
        {res.WizardImages(), 6, 32},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.List.Count(), c.Count);
        EXPECT_EQ(c.List.Image(0).size(), QSize(c.Size, c.Size));
        // The bottom-left pixel is the transparent colour of every tile.
        EXPECT_EQ(qAlpha(c.List.Image(c.Count - 1).pixel(0, c.Size - 1)), 0);
    }
    // A second read does not add the strip again.
    EXPECT_EQ(res.MainButtonImages().Count(), 110);
    EXPECT_TRUE(res.MainButtonImages().Image(110).isNull());
    const QImage glyph = res.GlyphImage(2);
    EXPECT_EQ(glyph.size(), QSize(32, 16));
}

TEST(ImageListTest, GreyingAndMasking)
{
    const struct { QRgb In; int Grey; } cases[] = {
        {qRgb(30, 60, 90), 170},   // avg 60 -> 20 + 150
        {qRgb(0, 0, 0), 150},
        {qRgb(255, 255, 255), 235}, // avg 255 -> 85 + 150
        {qRgb(2, 2, 2), 151},      // avg 2 -> 0.67 rounds up
    };
    for (const auto &c : cases) {
        QImage tile(1, 1, QImage::Format_RGB32);
        tile.setPixel(0, 0, c.In);
        const QRgb out = GreyedImage(tile).pixel(0, 0);
        EXPECT_EQ(qRed(out), c.Grey);
        EXPECT_EQ(qGreen(out), c.Grey);
        EXPECT_EQ(qBlue(out), c.Grey);
    }
    // A 2 x 1 strip of 1 x 1 tiles: each tile's own bottom-left pixel is its mask.
    QImage strip(2, 1, QImage::Format_RGB32);
    strip.setPixel(0, 0, qRgb(1, 2, 3));
    strip.setPixel(1, 0, qRgb(4, 5, 6));
    TqvxImageList list(1, 1), greyed(1, 1);
    LoadImageStrip(strip, 1, 1, &greyed, list);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(greyed.Count(), 2);
    EXPECT_EQ(qAlpha(list.Image(1).pixel(0, 0)), 0);
}
