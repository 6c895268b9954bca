/*
 * Encodes small two-colour images in memory and checks how a picture view recognises, sizes itself
 * to, stores and draws them. Three helpers make the input: a sample image, its encoded bytes and a
 * blob header that can stand before them. The fixture gives each test a new report, which owns the
 * views made in it. Bytes enter through a stream or a graphic object, and the results are read
 * back as class names, sizes, template text, raw data or pixels. Expected values follow from the
 * sample sizes, so changing a size means changing the numbers that depend on it.
 */
#include "ComponentStream.h"
#include "RenderHelper.h"
#include "qvxClass_picture.h"
#include "qvxTestObjects.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

// The fixture and its tests share the anonymous namespace: a test class outside it deriving
// from a fixture inside it would have a base of internal linkage.
namespace {

QByteArray pictureEncoded(const QImage &Image, const char *Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, Format);
    return bytes;
}

QImage pictureSample(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Column 0 is blue and the rest red. Drawn from 20 to 40 pixels wide, the blue covers two
    // columns, so probes for red must stay clear of the left edge.
    for (int y = 0; y < h; ++y)
        image.setPixel(0, y, qRgb(0, 0, 255));
    return image;
}

// Eight bytes, little-endian: the 16-bit values 1 and 256, then the 32-bit length of what follows.
// A length of 100 gives 01 00 00 01 64 00 00 00.
QByteArray pictureBlobHeader(qint64 Length)
{
    QByteArray header(8, 0);
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(256, header.data() + 2);
    qToLittleEndian<quint32>(quint32(Length), header.data() + 4);
    return header;
}

class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qvxTestRegisterClasses();
        FReport = std::make_unique<TqvxReport>(nullptr);
        // Called by hand, because make_unique runs only the C++ constructor.
        FReport->AfterConstruction();
    }
    std::unique_ptr<TqvxReport> FReport;
};

// The format is told by the bytes, after an optional blob header whose length must match.
TEST_F(PictureTest, LoadPictureFromStreamRecognisesTheBytes)
{
    const QByteArray bmp = pictureEncoded(pictureSample(4, 3), "BMP");
    const QByteArray png = pictureEncoded(pictureSample(5, 2), "PNG");
    const QByteArray jpeg = pictureEncoded(pictureSample(6, 6), "JPEG");
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        std::int32_t Result;
        const char *Class; // nullptr: empty picture
        // Stays 0 for the five bytes beginning FF D8: the class is chosen from the opening bytes,
        // although no image can be decoded from them.
        int Width;
    };
    const Case cases[] = {
        {"bitmap", bmp, qvxS_OK, "TBitmap", 4},
        {"bitmap behind a blob header", pictureBlobHeader(bmp.size()) + bmp, qvxS_OK, "TBitmap", 4},
        {"blob header with a wrong length is not skipped", pictureBlobHeader(bmp.size() + 1) + bmp, qvxE_INVALIDARG, nullptr, 0},
        {"PNG", png, qvxS_OK, "TPngImage", 5},
        {"JPEG", jpeg, qvxS_OK, "TJPEGImage", 6},
        {"five bytes beginning FF D8", QByteArray("\xFF\xD8\x01\x02\x03", 5), qvxS_OK, "TJPEGImage", 0},
        {"five bytes of other data", QByteArray("abcde", 5), qvxE_INVALIDARG, nullptr, 0},
        {"empty", QByteArray(), qvxE_INVALIDARG, nullptr, 0},
    };
    for (const Case &c : cases) {
        auto *view = NewComponent<TqvxPictureView>(FReport.get());
        // Starts from an empty picture, so a null graphic after a refused load shows that the load
        // put nothing there.
        view->Picture()->SetGraphic(nullptr);
        // QBuffer needs a modifiable array and the table is const. The copy is declared before the
        // stream because the stream keeps a pointer to it.
        QByteArray bytes = c.Bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // Leaves the position at the end, so the load has to go back to the start itself; reading
        // on from here would find no bytes in any row.
        stream.seek(stream.size());
        EXPECT_EQ(view->LoadPictureFromStream(&stream, true), c.Result) << c.Name;
        TGraphic *graphic = view->Picture()->Graphic();
        if (!c.Class) {
            EXPECT_EQ(graphic, nullptr) << c.Name;
            continue;
        }
        // ASSERT rather than EXPECT, since the lines below dereference the graphic.
        ASSERT_NE(graphic, nullptr) << c.Name;
        EXPECT_EQ(graphic->ClassName(), QLatin1String(c.Class)) << c.Name;
        EXPECT_EQ(graphic->Width(), c.Width) << c.Name;
        EXPECT_TRUE(view->PictureChanged()) << c.Name;
    }
}

TEST_F(PictureTest, AutoSizeFollowsThePicture)
{
    auto *view = NewComponent<TqvxPictureView>(FReport.get());
    // The 50 x 50 start differs from the 7 x 9 picture, and 7 from 9, so neither an unchanged size
    // nor swapped sides can pass.
    view->SetBounds(0, 0, 50, 50);
    view->SetAutoSize(true);
    QByteArray bytes = pictureEncoded(pictureSample(7, 9), "PNG");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    ASSERT_EQ(view->LoadPictureFromStream(&stream, true), qvxS_OK);
    EXPECT_EQ(view->Width(), 7);
    EXPECT_EQ(view->Height(), 9);
}

// A picture goes into the template as "Picture.PropData": the platform's "Data" form, with the
// class name as a short string and the graphic's bytes, and comes back from it unchanged.
TEST_F(PictureTest, PictureRoundTripsThroughTheTemplate)
{
    const QByteArray png = pictureEncoded(pictureSample(5, 2), "PNG");
    auto *view = NewComponent<TqvxPictureView>(FReport.get());
    view->SetName(QStringLiteral("Picture1"));
    QBuffer source;
    source.setData(png);
    source.open(QIODevice::ReadOnly);
    // The picture takes ownership of a still empty graphic, which the next line fills in place.
    view->Picture()->TakeGraphic(std::make_unique<TPngImage>());
    view->Picture()->Graphic()->LoadFromStream(source);

    TqvxXMLSerializer serializer(nullptr);
    const QString text = serializer.ObjToXML(view);
    const int at = int(text.indexOf(QStringLiteral(" Picture.PropData=\"")));
    ASSERT_GE(at, 0) << qPrintable(text.left(200));
    // "Data" (length 4), binary value (10), 32-bit length, then "TPngImage" as a short string.
    const QByteArray expectedStart = QByteArray("\x04" "Data" "\x0A", 6);
    // The searched text is 19 characters long, so the hex digits begin at offset 19; 200 digits
    // give at most 100 bytes, enough for the start of the data.
    const QByteArray data = HexToBytes(text.mid(at + 19, 200));
    EXPECT_TRUE(data.startsWith(expectedStart));
    // The name follows 1 + 4 + 1 + 4 = 10 bytes. It takes ten more: the length byte 9 and nine
    // letters.
    EXPECT_EQ(data.mid(10, 10), QByteArray("\x09" "TPngImage", 10));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FReport->SaveToStream(&buffer);
    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    buffer.seek(0);
    copy.LoadFromStream(&buffer);
    auto *view2 = dynamic_cast<TqvxPictureView *>(copy.FindObject(QStringLiteral("Picture1")));
    ASSERT_NE(view2, nullptr);
    ASSERT_NE(view2->Picture()->Graphic(), nullptr);
    EXPECT_EQ(view2->Picture()->Graphic()->ClassName(), QStringLiteral("TPngImage"));
    // Compares the encoded bytes, not pixels, so a picture encoded again on the way would fail
    // even if it looked the same.
    EXPECT_EQ(view2->Picture()->Graphic()->Bytes(), png);

    // The stored flag keeps the picture out (prepared pages keep the index instead).
    view->IsPictureStored = false;
    view->IsImageIndexStored = true;
    view->SetImageIndex(3);
    // The view still holds its PNG here, so only the cleared flag can keep PropData out.
    const QString prepared = serializer.ObjToXML(view);
    EXPECT_FALSE(prepared.contains(QStringLiteral("PropData")));
    EXPECT_TRUE(prepared.contains(QStringLiteral(" ImageIndex=\"3\"")));
}

// The bitmap and JPEG data forms carry their length; damaged data empties the picture.
TEST_F(PictureTest, PictureDataForms)
{
    struct Case
    {
        const char *Class;
        QByteArray Bytes;
        // True when a 32-bit length stands between the class name and the graphic's bytes.
        bool Sized;
    };
    const Case cases[] = {
        {"TBitmap", pictureEncoded(pictureSample(3, 3), "BMP"), true},
        {"TJPEGImage", pictureEncoded(pictureSample(3, 3), "JPEG"), true},
        {"TPngImage", pictureEncoded(pictureSample(3, 3), "PNG"), false},
    };
    for (const Case &c : cases) {
        TPicture picture;
        std::unique_ptr<TGraphic> graphic = CreateGraphicByClassName(QLatin1String(c.Class));
        QBuffer in;
        in.setData(c.Bytes);
        in.open(QIODevice::ReadOnly);
        graphic->LoadFromStream(in);
        picture.TakeGraphic(std::move(graphic));
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        picture.WriteData(out);
        const QByteArray data = out.data();
        const int nameLength = int(qstrlen(c.Class));
        ASSERT_EQ(quint8(data.at(0)), nameLength) << c.Class;
        EXPECT_EQ(data.mid(1, nameLength), QByteArray(c.Class)) << c.Class;
        // Skips the length byte and the name: 8 bytes for TBitmap, 11 for TJPEGImage.
        const QByteArray rest = data.mid(1 + nameLength);
        EXPECT_EQ(rest.size(), c.Bytes.size() + (c.Sized ? 4 : 0)) << c.Class;
        if (c.Sized) {
            EXPECT_EQ(qFromLittleEndian<qint32>(rest.constData()), c.Bytes.size()) << c.Class;
        }

        TPicture back;
        // Writing left the position at the end of the buffer.
        out.seek(0);
        back.ReadData(out);
        ASSERT_NE(back.Graphic(), nullptr) << c.Class;
        EXPECT_EQ(back.Graphic()->Bytes(), c.Bytes) << c.Class;

        // A length beyond the data: refused, nothing read past the end.
        QByteArray damaged = data;
        if (c.Sized) {
            // The largest positive 32-bit value, so a test for negative lengths alone would not
            // catch it; the length must be held against the bytes that remain.
            qToLittleEndian<qint32>(0x7FFFFFFF, damaged.data() + 1 + nameLength);
            QBuffer bad(&damaged);
            bad.open(QIODevice::ReadOnly);
            TPicture empty;
            EXPECT_THROW(empty.ReadData(bad), EReadError) << c.Class;
            EXPECT_EQ(empty.Graphic(), nullptr) << c.Class;
        }
    }
}

TEST_F(PictureTest, DrawsStretchedCentredOrAtItsSize)
{
    struct Case
    {
        const char *Name;
        bool Stretched, Keep, Center;
        // Red is a point the picture must cover, White one it must leave blank. Stretched with the
        // aspect kept, the scale is min(40/20, 40/10) = 2, giving rows 10 to 29; centring adds (40
        // - 20) / 2 = 10. At its own size, centred, the picture covers x 20 to 39 and y 25 to 34.
        QPoint Red, White;
    };
    // A 20 x 10 picture (blue first column) in an object 40 x 40 at (10, 10).
    const Case cases[] = {
        {"stretched, aspect kept: 40 x 20 at the top", true, true, false, {45, 25}, {30, 35}},
        {"stretched and centred: rows 20 to 39", true, true, true, {30, 35}, {30, 15}},
        {"stretched over the whole object", true, false, false, {30, 45}, {52, 30}},
        {"own size", false, true, false, {25, 15}, {35, 25}},
        {"own size, centred", false, true, true, {35, 30}, {15, 15}},
    };
    for (const Case &c : cases) {
        auto *view = NewComponent<TqvxPictureView>(FReport.get());
        view->SetBounds(10, 10, 40, 40);
        view->SetStretched(c.Stretched);
        view->SetKeepAspectRatio(c.Keep);
        view->SetCenter(c.Center);
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetImage(pictureSample(20, 10));
        view->Picture()->TakeGraphic(std::move(bitmap));
        // The object ends at pixel 49, so a 60 x 60 canvas leaves a margin in which the probe at
        // (52, 30) can show drawing beyond its edge.
        const QImage image = qvxtest::RenderCanvas(QSize(60, 60), [&](QPainter &p) { view->Draw(&p, 1, 1, 0, 0); });
        // Setting the alpha bits makes the comparison depend on colour alone, as qRgb always gives
        // full alpha.
        EXPECT_EQ(image.pixel(c.Red) | 0xFF000000u, qRgb(255, 0, 0)) << c.Name;
        EXPECT_EQ(image.pixel(c.White) | 0xFF000000u, qRgb(255, 255, 255)) << c.Name;
    }
}

} // namespace
