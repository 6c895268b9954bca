// Metafiles drawn as another reader draws them: every picture of tests/data/metafile that the
// table names is drawn onto an image and into a PDF (read back by poppler) and compared with a
// rendering that is not ours, committed under tests/data/metafile-reference
// (tests/tools/metafile_references.sh): Windows metafiles as ImageMagick draws them through
// libwmf, enhanced metafiles as librsvg draws libemf2svg's SVG of them.
#include "Graphics_metafile.h"
#include "Graphics_picture.h"
#include "RenderHelper.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

namespace {

QByteArray referenceData(const QString &Name)
{
    QFile file(qvxtest::TestDataPath(QStringLiteral("metafile/") + Name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name.toStdString();
    return file.readAll();
}

std::unique_ptr<TMetafile> referenceMetafile(const QString &Name)
{
    auto metafile = std::make_unique<TMetafile>();
    QBuffer buffer;
    buffer.setData(referenceData(Name));
    buffer.open(QIODevice::ReadOnly);
    metafile->LoadFromStream(buffer);
    return metafile;
}

QImage referenceDrawn(const TMetafile &Metafile, QSize Size)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Metafile.Draw(painter, QRect(QPoint(0, 0), Size));
    return image;
}

// The picture written into a PDF page of its own size (at 96 pixels an inch) and rendered back
// by poppler at that resolution; Pdf receives the file's bytes.
QImage referencePdfDrawn(const TMetafile &Metafile, QSize Size, QByteArray &Pdf)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(Size.width() * 0.75, Size.height() * 0.75), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        Metafile.Draw(painter, QRect(QPoint(0, 0), Size));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    Pdf = file.readAll();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return {};
    QImage image = page->renderToImage(96, 96);
    QImage white(Size, QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, image);
    painter.end();
    return white;
}

// Each pixel the mean of the 3 x 3 pixels around it: an edge smoothed one way or another, or
// a bitmap resampled, comes out alike.
QImage referenceBlurred(const QImage &Image)
{
    const QImage source = Image.convertToFormat(QImage::Format_RGB32);
    QImage blurred(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int v = std::max(0, y - 1); v <= std::min(source.height() - 1, y + 1); ++v)
                for (int u = std::max(0, x - 1); u <= std::min(source.width() - 1, x + 1); ++u) {
                    const QRgb p = source.pixel(u, v);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                }
            blurred.setPixel(x, y, qRgb(r / n, g / n, b / n));
        }
    return blurred;
}

// The share of pixels (0 to 1) that differ, both images blurred, from every pixel of the other
// in the square of Reach pixels around them by more than Tolerance in some channel: edges drawn
// a pixel apart or smoothed otherwise do not count; a shape, a colour or a hatch unlike the
// other's do.
double referenceMismatch(const QImage &A, const QImage &B, int Reach = 1, int Tolerance = 40)
{
    if (A.size() != B.size() || A.isNull())
        return 1;
    const QImage a = referenceBlurred(A);
    const QImage b = referenceBlurred(B);
    const auto close = [Tolerance](QRgb P, QRgb Q) {
        return std::abs(qRed(P) - qRed(Q)) <= Tolerance && std::abs(qGreen(P) - qGreen(Q)) <= Tolerance
               && std::abs(qBlue(P) - qBlue(Q)) <= Tolerance;
    };
    // The ring of pixels along the edge is left out: ImageMagick draws a picture a pixel in from
    // the edges of its image.
    const auto unmatched = [&](const QImage &From, const QImage &In) {
        qint64 n = 0;
        for (int y = 1; y + 1 < From.height(); ++y)
            for (int x = 1; x + 1 < From.width(); ++x) {
                const QRgb p = From.pixel(x, y);
                bool found = false;
                for (int dy = -Reach; dy <= Reach && !found; ++dy)
                    for (int dx = -Reach; dx <= Reach && !found; ++dx) {
                        const int u = x + dx;
                        const int v = y + dy;
                        found = u >= 0 && v >= 0 && u < In.width() && v < In.height() && close(p, In.pixel(u, v));
                    }
                n += found ? 0 : 1;
            }
        return n;
    };
    const qint64 pixels = qint64(a.width() - 2) * (a.height() - 2);
    return double(std::max(unmatched(a, b), unmatched(b, a))) / double(pixels);
}

struct TReferenceCase
{
    const char *Name;
    // The share of pixels that may differ. What is left between the platform's picture and
    // ImageMagick's: its dashes and dots are of other lengths, a chord leaves a stray line, its
    // text is smaller than the font's height asks and falls back to one face, its bitmaps are
    // resampled a pixel in; librsvg and Qt draw the same SVG of an enhanced metafile alike.
    double Tolerance;
    bool Bitmaps; // holds bitmaps (the rest must reach the PDF as vectors only)
};

const TReferenceCase referenceCases[] = {
    {"wmf-shapes.wmf", 0.06, false},
    {"wmf-pens.wmf", 0.06, false},
    {"wmf-brushes.wmf", 0.08, true}, // a pattern brush of a bitmap
    {"wmf-arcs.wmf", 0.04, false},
    {"wmf-clip.wmf", 0.02, false},
    {"wmf-text.wmf", 0.14, false},
    {"wmf-plain-shapes.wmf", 0.10, false},
    {"wmf-bitmap-1.wmf", 0.08, true},
    {"wmf-bitmap-4.wmf", 0.07, true},
    {"wmf-bitmap-8.wmf", 0.07, true},
    {"wmf-bitmap-24.wmf", 0.07, true},
    {"wmf-bitmap-32.wmf", 0.07, true},
    {"wmf-bitmap-stretchblt.wmf", 0.07, true},
    {"wmf-bitmap-bitblt.wmf", 0.07, true},
    {"wmf-bitmap-todevice.wmf", 0.07, true},
    {"wmf-bitmap-plain.wmf", 0.10, true},
    {"emf-shapes.emf", 0.01, false},
    {"emf-lines-curves.emf", 0.01, false},
    {"emf-paths-clip-transforms.emf", 0.01, false},
    {"emf-text.emf", 0.01, false},
    {"emf-bitmaps.emf", 0.04, true},
};

TEST(GraphicsMetafileReference, MetafileLooksAsReference)
{
    for (const TReferenceCase &c : referenceCases) {
        const QString name = QLatin1String(c.Name);
        SCOPED_TRACE(c.Name);
        QImage reference(qvxtest::TestDataPath(QStringLiteral("metafile-reference/") + name + QStringLiteral(".png")));
        ASSERT_FALSE(reference.isNull()) << "run tests/tools/metafile_references.sh";
        reference = reference.convertToFormat(QImage::Format_RGB32);
        std::unique_ptr<TMetafile> metafile = referenceMetafile(name);
        ASSERT_FALSE(metafile->Empty());
        const QImage drawn = referenceDrawn(*metafile, reference.size());
        const double onImage = referenceMismatch(drawn, reference);
        EXPECT_LE(onImage, c.Tolerance) << "drawn on an image";
        QByteArray pdf;
        const QImage printed = referencePdfDrawn(*metafile, reference.size(), pdf);
        const double inPdf = referenceMismatch(printed, reference);
        EXPECT_LE(inPdf, c.Tolerance) << "drawn into a PDF";
        EXPECT_EQ(pdf.contains("/Subtype /Image"), c.Bitmaps) << "vectors, and images only for bitmaps";
        if (qEnvironmentVariableIsSet("QVX_METAFILE_REFERENCE_OUT")) {
            const QString out = qEnvironmentVariable("QVX_METAFILE_REFERENCE_OUT") + QLatin1Char('/') + name;
            drawn.save(out + QStringLiteral(".drawn.png"));
            printed.save(out + QStringLiteral(".pdf.png"));
            std::printf("%s: image %.4f, pdf %.4f\n", c.Name, onImage, inPdf);
        }
    }
}

// The picture's frame bounds the drawing: shapes reaching past it on every side leave the rest
// of the canvas untouched, on an image and in a PDF.
TEST(GraphicsMetafileReference, MetafileStaysInsideItsFrame)
{
    std::unique_ptr<TMetafile> metafile = referenceMetafile(QStringLiteral("wmf-past-the-frame.wmf"));
    ASSERT_EQ(metafile->Width(), 100);
    ASSERT_EQ(metafile->Height(), 80);
    QImage image(160, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect frame(30, 30, 100, 80);
    metafile->Draw(painter, frame);
    painter.end();
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool white = (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            if (!frame.contains(x, y))
                ASSERT_TRUE(white) << x << "," << y;
            else if (!white)
                ++inside;
        }
    EXPECT_GT(inside, 100 * 80 / 2);
}

// A bitmap stretched into part of the picture lands where its record puts it, inside the frame
// drawn around it, with its pixels (each a block: the platform stretches without smoothing).
// libwmf's SVG of this picture had the frame and no bitmap.
TEST(GraphicsMetafileReference, MetafileBitmapLandsWhereItsRecordPutsIt)
{
    std::unique_ptr<TMetafile> metafile = referenceMetafile(QStringLiteral("wmf-bitmap.wmf"));
    ASSERT_EQ(metafile->Width(), 120);
    const QImage image = referenceDrawn(*metafile, QSize(120, 90));
    // 8 x 6 pixels into 100 x 70 at (10, 10); rows stored from the bottom, pixel (x, y) counted
    // from the bottom is blue 40x, green 30y, red 200.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const QRgb p = image.pixel(10 + int((x + 0.5) * 100 / 8), 10 + int((5 - y + 0.5) * 70 / 6));
            EXPECT_NEAR(qBlue(p), 40 * x % 256, 2) << x << "," << y;
            EXPECT_NEAR(qGreen(p), 30 * y % 256, 2) << x << "," << y;
            EXPECT_NEAR(qRed(p), 200, 2) << x << "," << y;
        }
    EXPECT_EQ(image.pixel(4, 4) & 0xFFFFFF, 0xFFFFFFu) << "outside the frame around it";
    EXPECT_LT(qGray(image.pixel(8, 45)), 100) << "the frame around it";
}

// The bitmaps of an enhanced metafile reach every canvas as they are, as those of a Windows
// metafile do: on screen a stretched bitmap is blocks of its own colours, not smoothed; in a
// PDF (and so on paper) it is kept lossless, never a JPEG, and each block has its pixel's
// colour exactly. The picture is an 8 x 6 bitmap stretched into 100 x 70 at (10, 10).
TEST(GraphicsMetafileReference, EmfBitmapLosslessAndUnsmoothedOnEveryCanvas)
{
    const QByteArray data = referenceData(QStringLiteral("emf-bitmap.emf"));
    const QByteArray svg = MetafileToSvg(data);
    const qsizetype at = svg.indexOf("base64,");
    ASSERT_GE(at, 0);
    const QImage bitmap = QImage::fromData(QByteArray::fromBase64(svg.mid(at + 7, svg.indexOf('"', at) - at - 7)));
    ASSERT_EQ(bitmap.size(), QSize(8, 6));
    EXPECT_EQ(bitmap.pixel(7, 0) & 0xFFFFFF, 0xC89618u);
    std::unique_ptr<TMetafile> metafile = referenceMetafile(QStringLiteral("emf-bitmap.emf"));
    const QSize size(metafile->Width(), metafile->Height());
    ASSERT_FALSE(size.isEmpty());
    // The middle of a pixel's block, the picture's 119 x 89 units drawn into its size.
    const auto block = [&size](int X, int Y) {
        return QPoint(int((10 + (X + 0.5) * 100 / 8) * size.width() / 119), int((10 + (Y + 0.5) * 70 / 6) * size.height() / 89));
    };

    // On screen, with the preview's smoothing switched on: nothing but the bitmap's colours
    // inside it.
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        metafile->Draw(painter, QRect(QPoint(0, 0), size));
    }
    QSet<QRgb> colours;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            colours.insert(bitmap.pixel(x, y) & 0xFFFFFF);
    int blended = 0;
    for (int y = 11; y < 79; ++y)
        for (int x = 11; x < 109; ++x)
            blended += !colours.contains(screen.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(blended, 0) << "a stretched bitmap is blocks of its pixels";

    QByteArray pdf;
    const QImage paper = referencePdfDrawn(*metafile, size, pdf);
    ASSERT_FALSE(paper.isNull());
    EXPECT_FALSE(pdf.contains("/DCTDecode")) << "no bitmap of the picture is a JPEG";
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            EXPECT_EQ(paper.pixel(block(x, y)) & 0xFFFFFF, bitmap.pixel(x, y) & 0xFFFFFF) << x << "," << y;
            EXPECT_EQ(screen.pixel(block(x, y)) & 0xFFFFFF, bitmap.pixel(x, y) & 0xFFFFFF) << x << "," << y;
        }
}

} // namespace
