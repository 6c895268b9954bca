// Stored metafiles drawn through SVG: a red rectangle comes out red, and data that is not a
// sound metafile (cut short, records of no size or of a size past the end, no end record, point
// counts beyond their record, a header promising a record of gigabytes, a bitmap whose header
// the reader would loop on) draws nothing and never reads past what it was given.
#include "Graphics_metafile.h"
#include "Graphics_picture.h"
#include "RenderHelper.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray metafileData(const char *Name)
{
    QFile file(qvxtest::TestDataPath(QStringLiteral("metafile/") + QLatin1String(Name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name;
    return file.readAll();
}

// The picture drawn into a white 60 x 60 image at (5, 5)-(55, 55).
QImage metafileDrawn(const QByteArray &Data, bool &Loaded)
{
    TMetafile metafile;
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    Loaded = true;
    try {
        metafile.LoadFromStream(buffer);
    } catch (const Exception &) {
        Loaded = false;
    }
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    metafile.Draw(painter, QRect(5, 5, 50, 50));
    // Drawn twice: the second time from the kept SVG.
    metafile.Draw(painter, QRect(5, 5, 50, 50));
    return image;
}

int metafileCount(const QImage &Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if ((Image.pixel(x, y) | 0xFF000000u) == (Colour | 0xFF000000u))
                ++n;
    return n;
}

TEST(GraphicsMetafile, RedRectanglesDrawRedInsideTheirRectangle)
{
    for (const char *name : {"red.wmf", "red.emf"}) {
        SCOPED_TRACE(name);
        const QByteArray data = metafileData(name);
        EXPECT_FALSE(MetafileToSvg(data).isEmpty());
        bool loaded = false;
        const QImage image = metafileDrawn(data, loaded);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(image.pixel(30, 30) | 0xFF000000u, qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(2, 2) | 0xFF000000u, qRgb(255, 255, 255)) << "outside the rectangle";
        EXPECT_EQ(image.pixel(58, 58) | 0xFF000000u, qRgb(255, 255, 255)) << "outside the rectangle";
        EXPECT_GT(metafileCount(image, qRgb(255, 0, 0)), 40 * 40);
    }
}

// The fuzz seeds (tests/tools/metafile_seeds.py): pictures of shapes, curves, paths, clipping,
// transforms, text and bitmaps, each of which both libraries read to the end and draw.
TEST(GraphicsMetafile, SeedsOfEveryRecordKindDraw)
{
    const struct
    {
        const char *Name;
        const char *SvgPart; // an element the picture's SVG must have
    } cases[] = {
        {"emf-shapes.emf", "<ellipse"},     {"emf-lines-curves.emf", "<path"}, {"emf-paths-clip-transforms.emf", "<path"},
        {"emf-text.emf", "<text"},          {"emf-bitmap.emf", "<image"},      {"wmf-shapes.wmf", "<ellipse"},
        {"wmf-text-clip-states.wmf", "<text"}, {"wmf-bitmap.wmf", "<rect"}, {"emf-bitmaps.emf", "<image"},
        {"emf-bitmap-records.emf", "<image"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray data = metafileData(c.Name);
        ASSERT_FALSE(data.isEmpty());
        const QByteArray svg = MetafileToSvg(data);
        EXPECT_TRUE(svg.contains(c.SvgPart)) << svg.left(2000).toStdString();
        bool loaded = false;
        const QImage image = metafileDrawn(data, loaded);
        EXPECT_TRUE(loaded);
        EXPECT_GT(60 * 60 - metafileCount(image, qRgb(255, 255, 255)), 100) << "something drawn";
    }
}

// Text given as glyph indices sends the converter to fontconfig, which it then shuts down under
// the process's other users (found by fuzzing: an assertion in fontconfig a few pictures
// later). Such text is left out; the rest of the picture draws.
TEST(GraphicsMetafile, GlyphIndexTextIsLeftOut)
{
    for (const char *name : {"emf-glyph-index-text.emf", "regress/fontconfig-torn-down-by-glyph-index-text.emf"}) {
        SCOPED_TRACE(name);
        const QByteArray svg = MetafileToSvg(metafileData(name));
        ASSERT_FALSE(svg.isEmpty());
        EXPECT_FALSE(svg.contains("$%&'")) << svg.toStdString();
    }
    const QByteArray svg = MetafileToSvg(metafileData("emf-glyph-index-text.emf"));
    EXPECT_TRUE(svg.contains("[Plain]")) << svg.toStdString();
    // The same picture several times over, with fonts in use between: fontconfig stays up.
    for (int i = 0; i < 20; ++i) {
        bool loaded = false;
        metafileDrawn(metafileData("regress/fontconfig-torn-down-by-glyph-index-text.emf"), loaded);
        EXPECT_TRUE(loaded);
        metafileDrawn(metafileData("emf-text.emf"), loaded);
    }
}

// Text drawn with Qt after a picture: a new size and characters the first font lacks send Qt's
// font matching to fontconfig again.
int metafileQtTextPixels(int PixelSize)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(PixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Fonts 报表 %1").arg(PixelSize));
    painter.end();
    return 200 * 40 - metafileCount(image, qRgb(255, 255, 255));
}

// The converter ends its text with FcFini, which tears fontconfig down under Qt: a text record
// shorter than its structure (which the converter reads on past, into the next record, finding
// glyph indices there) after another picture with text aborted in fontconfig (found by fuzzing).
// Whatever the order, pictures and Qt's own text keep drawing.
TEST(GraphicsMetafile, TextPicturesLeaveFontconfigToTheProgram)
{
    const QByteArray glyphs = metafileData("regress/fontconfig-torn-down-by-glyph-index-text.emf");
    const QByteArray shortText = metafileData("regress/fontconfig-torn-down-by-short-text-record.emf");
    ASSERT_FALSE(glyphs.isEmpty());
    ASSERT_FALSE(shortText.isEmpty());
    const QByteArray orders[][2] = {{glyphs, shortText}, {shortText, glyphs}};
    int pixelSize = 11;
    for (const auto &order : orders) {
        for (const QByteArray &data : order) {
            bool loaded = false;
            const QImage image = metafileDrawn(data, loaded);
            EXPECT_TRUE(loaded);
            EXPECT_GT(60 * 60 - metafileCount(image, qRgb(255, 255, 255)), 0) << "something drawn";
        }
        EXPECT_GT(metafileQtTextPixels(pixelSize++), 50);
    }
    EXPECT_GT(metafileQtTextPixels(pixelSize++), 50);
}

// Text records shorter than their structure are left out, the rest of the picture draws: the
// converter would read the records after them, or past the end of the data, as their text.
TEST(GraphicsMetafile, TextRecordsShorterThanTheirStructureAreLeftOut)
{
    const QByteArray svg = MetafileToSvg(metafileData("regress/fontconfig-torn-down-by-short-text-record.emf"));
    EXPECT_TRUE(svg.contains("[Plain]")) << svg.toStdString();
    EXPECT_EQ(svg.count("<text"), 1) << svg.toStdString();
    // The red rectangle with a text record of each kind, cut short, just before its end record.
    const QByteArray red = metafileData("red.emf");
    ASSERT_TRUE(red.endsWith(QByteArray("\x0e\0\0\0\x14\0\0\0\0\0\0\0\x10\0\0\0\x14\0\0\0", 20)));
    const struct
    {
        quint32 Type;
        quint32 Size;
    } records[] = {{84, 8}, {84, 12}, {84, 72}, {83, 12}, {97, 8}, {97, 40}, {96, 36}, {108, 32}};
    for (const auto &r : records) {
        SCOPED_TRACE(testing::Message() << "type " << r.Type << ", " << r.Size << " bytes");
        QByteArray record(qsizetype(r.Size), '\0');
        qToLittleEndian<quint32>(r.Type, record.data());
        qToLittleEndian<quint32>(r.Size, record.data() + 4);
        QByteArray data = red;
        data.insert(data.size() - 20, record);
        ASSERT_TRUE(IsWellFormedEnhancedMetafile(data));
        const QByteArray converted = MetafileToSvg(data);
        EXPECT_FALSE(converted.contains("<text")) << converted.toStdString();
        bool loaded = false;
        const QImage image = metafileDrawn(data, loaded);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(image.pixel(30, 30) | 0xFF000000u, qRgb(255, 0, 0));
    }
}

// Converted in a child process whose address space ends a quarter gigabyte past what it has
// mapped and which may take 20 seconds of processor time: a block of gigabytes for sizes a
// metafile merely declares fails there (under the sanitizers the process then dies), as does a
// reader looping on such a size; a sound conversion (milliseconds) notices neither.
bool metafileConvertsInLittleMemory(const QByteArray &Data, bool &Empty)
{
    const pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        const rlimit bound{limit, limit};
        const rlimit seconds{20, 20};
        if (pages == 0 || setrlimit(RLIMIT_AS, &bound) != 0 || setrlimit(RLIMIT_CPU, &seconds) != 0)
            _exit(2);
        _exit(MetafileToSvg(Data).isEmpty() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return false;
    Empty = WEXITSTATUS(status) == 0;
    return true;
}

// Sizes a Windows metafile declares (its largest record, a bitmap's colour table) are held to
// what its data can hold before the reader allocates by them.
TEST(GraphicsMetafile, DeclaredSizesAllocateNothingLarge)
{
    bool empty = true;
    ASSERT_TRUE(metafileConvertsInLittleMemory(metafileData("wmf-bitmap.wmf"), empty));
    EXPECT_FALSE(empty) << "a sound picture with a bitmap converts";
    for (const char *name : {"broken-max-record.wmf", "regress/bitmap-of-billions-of-colours.wmf",
                             "regress/run-length-bitmap-of-billions-of-colours.wmf"}) {
        SCOPED_TRACE(name);
        const QByteArray data = metafileData(name);
        ASSERT_FALSE(data.isEmpty());
        empty = false;
        ASSERT_TRUE(metafileConvertsInLittleMemory(data, empty));
        EXPECT_TRUE(empty);
    }
}

// The reader ends a Windows metafile at a record of function 0 only when it has three words;
// one of five words it passes over like any unknown record. A picture whose bitmap (a header of
// 39 bytes, a colour table of 1.8 billion entries) lay behind such a record kept the reader busy
// for minutes and the designer with it (found by fuzzing). The records are checked up to the
// end the reader sees; one word less and the same bytes end where the checks did.
TEST(GraphicsMetafile, RecordsAreCheckedUpToTheEndTheReaderSees)
{
    const QByteArray data = metafileData("regress/bitmap-after-an-end-record-of-five-words.wmf");
    ASSERT_EQ(data.size(), 228);
    // Placeable header, the metafile header, a mapping mode, then the record of function 0.
    constexpr int endAt = 22 + 18 + 8;
    ASSERT_EQ(qFromLittleEndian<quint32>(data.constData() + endAt), 5u);
    ASSERT_EQ(qFromLittleEndian<quint16>(data.constData() + endAt + 4), 0u);
    EXPECT_FALSE(IsWellFormedWindowsMetafile(data));
    bool empty = false;
    ASSERT_TRUE(metafileConvertsInLittleMemory(data, empty)) << "converted in bounded time";
    EXPECT_TRUE(empty);
    bool loaded = false;
    EXPECT_EQ(metafileCount(metafileDrawn(data, loaded), qRgb(255, 255, 255)), 60 * 60);

    QByteArray ended = data;
    qToLittleEndian<quint32>(3, ended.data() + endAt);
    EXPECT_TRUE(IsWellFormedWindowsMetafile(ended));
    ASSERT_TRUE(metafileConvertsInLittleMemory(ended, empty));
}

TEST(GraphicsMetafile, BrokenMetafilesDrawNothing)
{
    struct Case
    {
        const char *Name;
        bool WellFormed;
    };
    const Case cases[] = {
        {"broken-truncated.emf", false},     {"broken-no-eof.emf", false},
        {"broken-zero-record.emf", false},   {"broken-huge-record.emf", false},
        {"broken-truncated.wmf", false},     {"broken-zero-record.wmf", false},
        {"broken-huge-record.wmf", false},   {"broken-garbage.wmf", false},
        {"broken-max-record.wmf", false},    // a largest record of gigabytes
        {"broken-point-count.emf", true},    {"broken-point-count.wmf", true},
        {"broken-description.emf", true},    // a description at the very end of the data
        // A bitmap header of no size: the reader read on without end (found by fuzzing).
        {"regress/bitmap-header-of-no-size.wmf", false},
        // A bitmap of 24 bits a pixel with a colour table of billions of entries (fuzzing).
        {"regress/bitmap-of-billions-of-colours.wmf", false},
        // The same in run lengths, which were let through unchecked: 5 GB asked for (fuzzing).
        {"regress/run-length-bitmap-of-billions-of-colours.wmf", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray data = metafileData(c.Name);
        ASSERT_FALSE(data.isEmpty());
        EXPECT_EQ(IsWellFormedEnhancedMetafile(data) || IsWellFormedWindowsMetafile(data), c.WellFormed);
        bool loaded = false;
        const QImage image = metafileDrawn(data, loaded);
        if (!c.WellFormed) {
            EXPECT_TRUE(MetafileToSvg(data).isEmpty());
            EXPECT_EQ(metafileCount(image, qRgb(255, 255, 255)), 60 * 60);
        }
    }
    // Anything else: nothing at all, and nothing drawn from an empty graphic.
    for (const QByteArray &junk : {QByteArray(), QByteArray("\x01\0\0\0", 4), QByteArray(200, '\xFF')})
        EXPECT_TRUE(MetafileToSvg(junk).isEmpty());
    TMetafile empty;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    empty.Draw(painter, QRect(0, 0, 10, 10));
    painter.end();
    EXPECT_EQ(metafileCount(image, qRgb(255, 255, 255)), 100);
}

} // namespace

namespace {

// An EMF's bitmap records are held to what they can hold, as a WMF's are: a colour table of
// about four billion entries (the converter read it from whatever lay past the record and drew
// noise), offsets and sizes past the record, rows the bits cannot hold. Such a picture is
// refused with the picture error; the sound one it was made from loads and draws its bitmaps.
TEST(GraphicsMetafile, EmfBitmapChecked)
{
    const QByteArray billions = metafileData("regress/emf-bitmap-of-billions-of-colours.emf");
    ASSERT_FALSE(billions.isEmpty());
    EXPECT_FALSE(IsWellFormedEnhancedMetafile(billions));
    EXPECT_TRUE(MetafileToSvg(billions).isEmpty());
    {
        TMetafile metafile;
        QBuffer buffer;
        buffer.setData(billions);
        buffer.open(QIODevice::ReadOnly);
        try {
            metafile.LoadFromStream(buffer);
            ADD_FAILURE() << "loaded";
        } catch (const EInvalidGraphic &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid TMetafile data"));
        }
        EXPECT_TRUE(metafile.Empty());
    }

    // The first record of emf-bitmaps.emf, after the header, is EMR_STRETCHDIBITS with its
    // bitmap's header at offset 80: 1 bit a pixel, 20 x 16.
    const QByteArray sound = metafileData("emf-bitmaps.emf");
    const int record = int(qFromLittleEndian<quint32>(sound.constData() + 4));
    ASSERT_EQ(qFromLittleEndian<quint32>(sound.constData() + record), 81u);
    ASSERT_TRUE(IsWellFormedEnhancedMetafile(sound));
    const auto patched = [&](int Offset, quint32 Value) {
        QByteArray data = sound;
        qToLittleEndian<quint32>(Value, data.data() + record + Offset);
        return data;
    };
    const quint32 headerBytes = qFromLittleEndian<quint32>(sound.constData() + record + 52);
    const quint32 bitsBytes = qFromLittleEndian<quint32>(sound.constData() + record + 60);
    const struct
    {
        const char *Case;
        QByteArray Data;
    } broken[] = {
        {"a colour table of about four billion entries", patched(80 + 32, 0xFFFFFFF0u)},
        {"more colours than the depth indexes", patched(80 + 32, 3)},
        {"a header past the record", patched(48, 0x7FFFFFF0u)},
        {"a header size past the record", patched(52, headerBytes + 0x10000)},
        {"a header inside the record's fixed part", patched(48, 40)},
        {"bits past the record", patched(56, 0xFFFFFF00u)},
        {"fewer bits than the rows", patched(60, bitsBytes - 4)},
        {"a header of no known size", patched(80, 41)},
        {"a depth of 3 bits", patched(80 + 12, 1 | (3u << 16))},
        {"a side of a million pixels", patched(80 + 4, 1000000)},
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.Case);
        EXPECT_FALSE(IsWellFormedEnhancedMetafile(b.Data));
        EXPECT_TRUE(MetafileToSvg(b.Data).isEmpty());
        bool loaded = true;
        const QImage image = metafileDrawn(b.Data, loaded);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(metafileCount(image, qRgb(255, 255, 255)), 60 * 60);
    }
    bool loaded = false;
    const QImage image = metafileDrawn(sound, loaded);
    EXPECT_TRUE(loaded);
    EXPECT_GT(60 * 60 - metafileCount(image, qRgb(255, 255, 255)), 1000);
    // A picture file of such data: the picture error, the picture left empty.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("noise.emf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(billions);
    }
    TPicture picture;
    EXPECT_THROW(picture.LoadFromFile(path), EInvalidGraphic);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

// A zero-byte picture file is bad data for every graphic class, as a PNG cut short is; a stream
// of no bytes (an empty stored graphic) stays an empty graphic.
TEST(GraphicsPicture, EmptyPictureFileIsTheInvalidPictureError)
{
    QTemporaryDir dir;
    for (const char *extension : {"png", "bmp", "jpg", "ico", "wmf", "emf"}) {
        SCOPED_TRACE(extension);
        const QString path = dir.filePath(QStringLiteral("empty.") + QLatin1String(extension));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        TPicture picture;
        auto kept = std::make_unique<TBitmap>();
        kept->SetSize(3, 2);
        picture.TakeGraphic(std::move(kept));
        std::unique_ptr<TGraphic> graphic = CreateGraphicByExtension(QLatin1String(extension));
        try {
            picture.LoadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const EInvalidGraphic &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid %1 data").arg(graphic->ClassName()));
        }
        EXPECT_EQ(picture.Width(), 3) << "the picture as it was";
        EXPECT_THROW(graphic->LoadFromFile(path), EInvalidGraphic);
        EXPECT_TRUE(graphic->Empty());
    }
}

} // namespace
