// The picture cache: numbering, segments, the file cache's temporary files and the hexadecimal
// form in a prepared report.
#include "qvxPictureCache.h"

#include "Graphics_picture.h"
#include "qvxClass_picture.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The height is fixed at 3, so the tests tell pictures apart by width. The caller owns the result;
// where a call uses MakePng(...).get(), the graphic dies at the end of that statement, and the
// cache must work from its own data afterwards.
std::unique_ptr<TGraphic> MakePng(int Width, QRgb Colour)
{
    QImage image(Width, 3, QImage::Format_RGB32);
    image.fill(Colour);
    auto graphic = std::make_unique<TPngImage>();
    graphic->SetImage(image);
    return graphic;
}

// Hex digests keep a failed comparison down to 40 characters instead of a whole PNG stream.
QByteArray Sha1(const QByteArray &Bytes)
{
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha1).toHex();
}

TEST(PictureCache, ViewIndexesAreOneBasedAndZeroForNoGraphic)
{
    TqvxPictureCache cache;
    TqvxPictureView view(nullptr);
    // The 5 plays a stale index: a view without a graphic must have it overwritten with 0 and must
    // not use up a number.
    view.SetImageIndex(5);
    cache.AddPicture(&view);
    EXPECT_EQ(view.ImageIndex(), 0);
    EXPECT_EQ(cache.Count(), 0);

    view.Picture()->SetGraphic(MakePng(4, 0xff0000).get());
    cache.AddPicture(&view);
    EXPECT_EQ(view.ImageIndex(), 1);
    // Adding the same view again gives a new number; equal pictures are not merged.
    cache.AddPicture(&view);
    EXPECT_EQ(view.ImageIndex(), 2);

    TqvxPictureView shown(nullptr);
    shown.SetImageIndex(2);
    cache.GetPicture(&shown);
    ASSERT_NE(shown.Picture()->Graphic(), nullptr);
    EXPECT_EQ(shown.Picture()->Width(), 4);

    // Two pictures are stored, so 1 and 2 are valid and these values lie just outside. Each round
    // first puts a graphic in the view, so the null afterwards proves that GetPicture removed it.
    for (int outside : {0, -1, 3}) {
        SCOPED_TRACE(outside);
        shown.Picture()->SetGraphic(MakePng(2, 0).get());
        shown.SetImageIndex(outside);
        cache.GetPicture(&shown);
        EXPECT_EQ(shown.Picture()->Graphic(), nullptr);
    }
}

TEST(PictureCache, GraphicOverloadLeavesIndexForNilAndGraphicForOutOfRange)
{
    TqvxPictureCache cache;
    // Unlike the view overload, which writes 0, this one must leave the caller's 7 alone when
    // there is no graphic.
    int index = 7;
    cache.AddPicture(nullptr, index);
    EXPECT_EQ(index, 7);
    cache.AddPicture(MakePng(6, 0x00ff00).get(), index);
    EXPECT_EQ(index, 1);

    TPngImage target;
    // The 9 by 9 image marks the target: index 2 is past the only picture and must leave width 9,
    // while index 1 replaces it with width 6.
    target.SetImage(QImage(9, 9, QImage::Format_RGB32));
    cache.GetPicture(&target, 2);
    EXPECT_EQ(target.Width(), 9);
    cache.GetPicture(&target, 1);
    EXPECT_EQ(target.Width(), 6);
}

// The same three pictures are stored in two layouts. One to a segment, each ends where its segment
// ends; in a shared segment, the first two end at the offset of the next picture.
TEST(PictureCache, EachPictureRunsToTheNextOffsetOrItsSegmentEnd)
{
    TqvxPictureCache cache;
    cache.SegmentLimit = 1; // every picture closes its segment
    QList<QByteArray> expected;
    for (int i = 1; i <= 3; ++i) {
        auto graphic = MakePng(i * 5, 0x102030 * i);
        int index = 0;
        cache.AddPicture(graphic.get(), index);
        expected << cache.PictureBytes(index);
    }
    EXPECT_EQ(cache.SegmentCount(), 3);

    TqvxPictureCache shared; // one segment for all three
    for (const QByteArray &bytes : expected) {
        TPngImage graphic;
        // QBuffer needs a non-const array, and the copy is declared before the buffer so that it
        // outlives it.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        graphic.LoadFromStream(buffer);
        int index = 0;
        shared.AddPicture(&graphic, index);
    }
    EXPECT_EQ(shared.SegmentCount(), 1);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // This also requires that a PNG loaded from a stream is stored again byte for byte.
        EXPECT_EQ(Sha1(shared.PictureBytes(i)), Sha1(cache.PictureBytes(i)));
    }
}

TEST(PictureCache, SaveAndLoadKeepIndexesAndBytesInUpperCaseHex)
{
    TqvxPictureCache cache;
    QList<QByteArray> hashes;
    for (int i = 1; i <= 4; ++i) {
        int index = 0;
        cache.AddPicture(MakePng(i, 0xabcdef).get(), index);
        hashes << Sha1(cache.PictureBytes(index));
    }
    TqvxXMLItem xml;
    cache.SaveToXML(&xml);
    ASSERT_EQ(xml.Count(), 4);
    const QString hex = xml.Items(0)->Prop(QStringLiteral("stream"));
    // These are the first four bytes of the PNG signature in hexadecimal.
    EXPECT_TRUE(hex.startsWith(QStringLiteral("89504E47"))) << hex.left(16).toStdString();
    EXPECT_EQ(hex, hex.toUpper());

    TqvxPictureCache loaded;
    // The order of the items sets the numbers: item 0 becomes picture 1, hence hashes[i - 1]
    // below.
    loaded.LoadFromXML(&xml);
    ASSERT_EQ(loaded.Count(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Sha1(loaded.PictureBytes(i)), hashes[i - 1]) << i;

    TqvxXMLItem again;
    loaded.SaveToXML(&again);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again.Items(i)->Text(), xml.Items(i)->Text());
}

TEST(PictureCache, BadHexGivesAnEmptyPictureAndKeepsLaterIndexes)
{
    TqvxXMLItem xml;
    int index = 0;
    TqvxPictureCache source;
    source.AddPicture(MakePng(3, 0x111111).get(), index);
    source.SaveToXML(&xml);
    // The good text is taken before Clear, because the same XML item is refilled below.
    const QString good = xml.Items(0)->Text();
    xml.Clear();
    // In turn: characters that are not hex digits, an odd number of digits, no stream at all, and
    // valid hex that starts like a PNG but holds no image. Each must still take a number, or the
    // good picture would not be number 5.
    for (const char *text : {"stream=\"ZZ\"", "stream=\"ABC\"", "", "stream=\"89504E470D0A1A0A00\""})
        xml.Add(QStringLiteral("item"))->SetText(QString::fromLatin1(text));
    xml.Add(QStringLiteral("item"))->SetText(good);

    TqvxPictureCache cache;
    cache.LoadFromXML(&xml);
    ASSERT_EQ(cache.Count(), 5);
    TqvxPictureView view(nullptr);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        view.SetImageIndex(i);
        cache.GetPicture(&view);
        EXPECT_EQ(view.Picture()->Graphic(), nullptr);
    }
    view.SetImageIndex(5);
    cache.GetPicture(&view);
    ASSERT_NE(view.Picture()->Graphic(), nullptr);
    EXPECT_EQ(view.Picture()->Width(), 3);
}

TEST(PictureCache, FileCacheUsesPrefixedTempFilesAndClearRemovesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared outside the block so that the names survive the cache and its destructor can be
    // checked.
    QStringList files;
    {
        TqvxPictureCache cache;
        // Mode and folder must be set before the first AddPicture. A limit of 1 then gives each
        // picture a segment, and so a file, of its own.
        cache.SetUseFileCache(true);
        cache.SetTempDir(dir.path());
        cache.SegmentLimit = 1;
        int index = 0;
        cache.AddPicture(MakePng(2, 0x222222).get(), index);
        cache.AddPicture(MakePng(3, 0x333333).get(), index);
        files = cache.TempFiles();
        ASSERT_EQ(files.size(), 2);
        for (const QString &file : files) {
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
            EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("qvPic"))) << file.toStdString();
            EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(dir.path()).absolutePath());
        }
        // Mode and folder are fixed once a segment exists.
        cache.SetUseFileCache(false);
        cache.SetTempDir(QStringLiteral("/nonexistent"));
        EXPECT_TRUE(cache.UseFileCache());
        EXPECT_EQ(cache.TempDir(), dir.path());
        // Picture 2 lies in the second file, so this reads back from disk after the refused
        // changes.
        EXPECT_EQ(cache.PictureBytes(2).left(4), QByteArray("\x89PNG"));

        cache.Clear();
        for (const QString &file : files)
            EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
        // Clear has removed the earlier files, so a new picture gives the destructor a file to
        // remove.
        cache.AddPicture(MakePng(2, 0x222222).get(), index);
        files = cache.TempFiles();
    }
    for (const QString &file : files)
        EXPECT_FALSE(QFile::exists(file)) << "left by the destructor: " << file.toStdString();
}

} // namespace
