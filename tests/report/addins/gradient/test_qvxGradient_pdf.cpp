// The elliptic gradient in a PDF file: one image of the pattern, not rings of curves whose seams
// a viewer's anti-aliasing turns into a moire. The file's streams are read as they stand, and
// its pages rendered with poppler.
#include "gradient/qvxGradient.h"

#include "../PdfDrawingSupport.h"
#include "Components.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxZLib.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int Dpi = 600;
constexpr double Scale = Dpi / 96.0;

// What a PDF file is made of, as far as these tests look: its image objects, and the operators
// of its page content.
struct TPdfParts
{
    int Images = 0;
    QStringList ImageSizes; // "W x H" of each image
    int Curves = 0;         // Bezier segments (c, v, y) in the page content
    int ImagesDrawn = 0;    // Do operators
};

TPdfParts PartsOf(const QByteArray &File)
{
    TPdfParts parts;
    static const QRegularExpression streamStart(QStringLiteral("<<((?:[^<>]|<<[^<>]*>>)*)>>\\s*stream\\r?\\n"));
    QRegularExpressionMatchIterator it = streamStart.globalMatch(QString::fromLatin1(File));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString dictionary = m.captured(1);
        const qsizetype begin = m.capturedEnd(0);
        const qsizetype end = File.indexOf("endstream", begin);
        if (end < 0)
            break;
        if (dictionary.contains(QStringLiteral("/Subtype /Image"))) {
            ++parts.Images;
            static const QRegularExpression width(QStringLiteral("/Width (\\d+)")), height(QStringLiteral("/Height (\\d+)"));
            parts.ImageSizes << width.match(dictionary).captured(1) + QStringLiteral(" x ") + height.match(dictionary).captured(1);
            continue;
        }
        if (dictionary.contains(QStringLiteral("/Subtype")) || dictionary.contains(QStringLiteral("/Length1")))
            continue; // fonts and other binary streams
        QByteArray content = File.mid(begin, end - begin);
        if (dictionary.contains(QStringLiteral("/FlateDecode"))) {
            try {
                content = InflateBuffer(content);
            } catch (const Exception &) {
                continue;
            }
        }
        for (const QByteArray &token : content.simplified().split(' ')) {
            if (token == "c" || token == "v" || token == "y")
                ++parts.Curves;
            else if (token == "Do")
                ++parts.ImagesDrawn;
        }
    }
    return parts;
}

// A page of Draw's drawing at 600 dpi in a PDF file: the file's parts, and the page rendered
// at 96 dpi.
TPdfParts PrintedParts(const QString &FileName, const std::function<void(QPainter &)> &Draw, QImage *Rendered)
{
    if (!qvxtest::DrawIntoPdf(FileName, Dpi, Draw))
        return {};
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const TPdfParts parts = PartsOf(file.readAll());
    if (Rendered) {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
        if (document && document->numPages() == 1) {
            document->setRenderHint(Poppler::Document::Antialiasing, true);
            *Rendered = document->page(0)->renderToImage(96, 96).convertToFormat(QImage::Format_RGB32);
        }
    }
    return parts;
}

bool Near(QRgb Got, QRgb Want, int Tolerance)
{
    return std::abs(qRed(Got) - qRed(Want)) <= Tolerance && std::abs(qGreen(Got) - qGreen(Want)) <= Tolerance &&
           std::abs(qBlue(Got) - qBlue(Want)) <= Tolerance;
}

} // namespace

// The gradient object and a text object's gradient fill, 200 x 100 at (10, 10), each in two
// colours and in one: one image of the rectangle's size at the printer's resolution, drawn once,
// no curves; rendered, it shows the colours the screen shows, and one colour fills the
// rectangle without a seam.
TEST(GradientPdf, EllipticGradientIsOneBitmap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *gradient = NewComponent<TqvxGradientView>(&report);
    gradient->SetName(QStringLiteral("Gradient1"));
    gradient->SetStyle(gsElliptic);
    gradient->Frame()->SetTyp({});
    auto *memo = NewComponent<TqvxMemoView>(&report);
    memo->SetName(QStringLiteral("Memo1"));
    memo->SetFillType(ftGradient);
    auto *fill = dynamic_cast<TqvxGradientFill *>(memo->Fill());
    ASSERT_NE(fill, nullptr);
    fill->SetGradientStyle(gsElliptic);
    const struct
    {
        const char *Case;
        TqvxView *View;
        std::function<void(TColor, TColor)> SetColours;
    } views[] = {
        {"gradient object", gradient, [&](TColor A, TColor B) { gradient->SetBeginColor(A), gradient->SetEndColor(B); }},
        {"gradient fill", memo, [&](TColor A, TColor B) { fill->SetStartColor(A), fill->SetEndColor(B); }},
    };
    for (const auto &v : views) {
        v.View->SetBounds(10, 10, 200, 100);
        for (const bool twoColours : {true, false}) {
            SCOPED_TRACE(std::string(v.Case) + (twoColours ? ", two colours" : ", one colour"));
            // Red (0xBBGGRR) to blue, or a blue-grey throughout.
            const TColor start = twoColours ? 0x0000FF : 0x996633;
            const TColor end = twoColours ? 0xFF0000 : 0x996633;
            v.SetColours(start, end);
            QImage page;
            const TPdfParts parts = PrintedParts(dir.filePath(QStringLiteral("gradient.pdf")),
                                                 [&](QPainter &P) { v.View->Draw(&P, Scale, Scale, 0, 0); }, &page);
            EXPECT_EQ(parts.Images, 1);
            EXPECT_EQ(parts.ImagesDrawn, 1);
            EXPECT_EQ(parts.ImageSizes.join(u','), QStringLiteral("1250 x 626")); // rows Round(62.5) = 62 to Round(687.5) = 688
            EXPECT_EQ(parts.Curves, 0);
            ASSERT_FALSE(page.isNull());
            if (twoColours) {
                // As the screen draws it: near the start colour in the corners, the end colour
                // in the centre.
                QImage screen(220, 120, QImage::Format_RGB32);
                screen.fill(Qt::white);
                {
                    QPainter painter(&screen);
                    v.View->Draw(&painter, 1, 1, 0, 0);
                }
                for (const QPoint at : {QPoint(12, 12), QPoint(207, 107), QPoint(110, 60)})
                    EXPECT_TRUE(Near(page.pixel(at), screen.pixel(at), 8))
                        << at.x() << "," << at.y() << " " << std::hex << page.pixel(at) << " " << screen.pixel(at);
                EXPECT_TRUE(Near(page.pixel(110, 60), qRgb(0, 0, 255), 24)) << std::hex << page.pixel(110, 60);
            } else {
                for (int y = 12; y < 108; ++y)
                    for (int x = 12; x < 208; ++x)
                        ASSERT_TRUE(Near(page.pixel(x, y), qRgb(0x33, 0x66, 0x99), 1)) << x << "," << y << " " << std::hex << page.pixel(x, y);
            }
        }
    }
}
