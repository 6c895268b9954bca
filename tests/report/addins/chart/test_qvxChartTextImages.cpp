// Axis labels and titles copied from images onto raster pages: the same pixels as the painter's
// own text within one colour level, only where the painter would fill glyph outlines on a plain
// image, and a bounded set of images that follows the chart's fonts.
#include "ChartTestSupport.h"
#include "RecordingPaintDevice.h"
#include "chart/qvxChartTextImages.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace charttest;
using chartrender::TTextImages;

namespace {

// One page to draw the chart on. DrawnAt reads only the scales and the format; LabelsAngle takes
// effect only if the caller sets it on an axis before drawing.
struct TLabelCase
{
    const char *Name;
    double ScaleX;
    double ScaleY;
    int LabelsAngle;
    QImage::Format Format;
};

// A line chart with labelled axes and a title on each, drawn onto a fresh page at the scale.
QImage DrawnAt(TChartReport &F, const TLabelCase &Case)
{
    // The 200 by 150 are the bounds LabelledLine gives the chart, and the two extra pixels make up
    // for the truncated fraction: at 6.25 the page is 1252 by 939, since 937.5 is cut to 937.
    QImage image(int(200 * Case.ScaleX) + 2, int(150 * Case.ScaleY) + 2, Case.Format);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The negative offsets cancel the chart's own position, scaled like the rest, so that it lands
    // at the page's corner whatever AbsLeft and AbsTop are.
    F.Chart->Draw(&painter, Case.ScaleX, Case.ScaleY, -F.Chart->AbsLeft() * Case.ScaleX, -F.Chart->AbsTop() * Case.ScaleY);
    // The painter has to let go of the image before it is returned; its destructor would run only
    // after the return value is made.
    painter.end();
    return image;
}

// The largest difference of any channel of any pixel; the pixels differing at all in Differing.
int LargestDifference(const QImage &A, const QImage &B, int &Differing)
{
    Differing = 0;
    int largest = 0;
    // Both pages are brought to one layout of unpremultiplied 32-bit pixels, so that the rows can
    // be read as QRgb whatever format the case drew in.
    const QImage a = A.convertToFormat(QImage::Format_ARGB32);
    const QImage b = B.convertToFormat(QImage::Format_ARGB32);
    // The bounds are those of A alone, so B must be at least as large; pages that DrawnAt made for
    // the same case are equal in size.
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
            largest = std::max(largest, d);
            // A pixel counts once however many channels differ: red off by 1 and blue by 3 adds
            // one here and raises the largest to 3.
            Differing += d > 0;
        }
    }
    return largest;
}

// Expects a chart without series, since the first series is the one it fills. The legend and the
// marks are hidden so that their texts do not mix with the axis labels and titles.
void LabelledLine(TChartReport &F)
{
    F.Chart->SetBounds(0, 0, 200, 150);
    F.Chart->AddSeries(csLine);
    TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
    item->SetDataType(dtFixedData);
    item->SetValues(1, QStringLiteral(";Jan;Feb;Mar;Apr"));
    item->SetValues(2, QStringLiteral(";12.5;40;-7;33"));
    TChart &chart = *F.Chart->Chart();
    chart.Legend()->Visible = false;
    chart.Series(0)->Marks()->Visible = false;
    chart.LeftAxis()->Title()->Caption = QStringLiteral("Amount");
    chart.BottomAxis()->Title()->Caption = QStringLiteral("Month");
}

} // namespace

TEST(ChartTextImages, LabelsFromImagesInkThePaintersPixels)
{
    const TLabelCase cases[] = {
        {"600 dpi", 600.0 / 96, 600.0 / 96, 0, QImage::Format_RGB32},
        {"turned labels", 600.0 / 96, 600.0 / 96, 90, QImage::Format_RGB32},
        {"slanted labels", 600.0 / 96, 600.0 / 96, 45, QImage::Format_RGB32},
        {"stretched page", 7.3, 9.1, 0, QImage::Format_RGB32},
        {"page with alpha", 600.0 / 96, 600.0 / 96, 0, QImage::Format_ARGB32_Premultiplied},
    };
    for (const TLabelCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TChartReport f;
        LabelledLine(f);
        TChart &chart = *f.Chart->Chart();
        // Set before the reference is painted, so that the painter's page and both later pages
        // show the labels at the same angle.
        chart.BottomAxis()->LabelsAngle = c.LabelsAngle;
        TTextImages &images = chart.TextImages();
        images.Enabled = false;
        const QImage painted = DrawnAt(f, c);
        // With images disabled the drawing must leave none behind; otherwise the reference might
        // itself hold copied text.
        ASSERT_EQ(images.Count(), 0u);
        images.Enabled = true;
        // The first drawing makes the images, the second copies them.
        for (const char *round : {"made", "copied"}) {
            SCOPED_TRACE(round);
            const QImage copied = DrawnAt(f, c);
            // Without this the comparison below would also pass if every text had quietly gone
            // through the painter.
            EXPECT_GT(images.Count(), 0u);
            int differing = 0;
            // The call fills differing before the message is streamed, as the message is built
            // only once the comparison has failed.
            EXPECT_LE(LargestDifference(painted, copied, differing), 1) << differing << " pixels differ";
        }
    }
}

TEST(ChartTextImages, OnlyPlainRasterPagesWithOutlinedGlyphsUseImages)
{
    // At the 600 dpi scale of 6.25 these 11 pixels become 68.75, large enough to be accepted;
    // unscaled they are refused. The two other fonts are used unscaled and close in on the limit
    // from both sides, 60 refused and 70 accepted.
    QFont small;
    small.setPixelSize(11);
    QFont large;
    large.setPixelSize(70);
    QFont justSmaller;
    justSmaller.setPixelSize(60);
    const double scale = 600.0 / 96;
    struct TCase
    {
        const char *Name;
        std::function<bool(const QFont &)> Usable;
        QFont Font;
        bool Expected;
    };
    // The painter on an image of the format, set up by Setup, asked about Font.
    const auto onImage = [](QImage::Format Format, std::function<void(QPainter &)> Setup) {
        // Format and Setup are captured by copy because the returned function runs from the table,
        // long after onImage's parameters are gone.
        return [Format, Setup](const QFont &Font) {
            QImage image(40, 40, Format);
            image.fill(Qt::white);
            QPainter p(&image);
            Setup(p);
            return TTextImages::Usable(p, Font);
        };
    };
    const auto scaled = [scale](QPainter &P) { P.scale(scale, scale); };
    // The painter ends when this returns, before the caller's device is destroyed, so each row can
    // keep its device as a local.
    const auto onDevice = [scale](QPaintDevice &Device, const QFont &Font) {
        QPainter p(&Device);
        p.scale(scale, scale);
        return TTextImages::Usable(p, Font);
    };
    const TCase cases[] = {
        {"600 dpi image", onImage(QImage::Format_RGB32, scaled), small, true},
        {"image with alpha", onImage(QImage::Format_ARGB32_Premultiplied, scaled), small, true},
        {"turned", onImage(QImage::Format_RGB32, [&](QPainter &P) { P.scale(scale, scale); P.rotate(90); }), small, true},
        {"large glyphs at 100 %", onImage(QImage::Format_RGB32, [](QPainter &) {}), large, true},
        {"screen sized glyphs", onImage(QImage::Format_RGB32, [](QPainter &) {}), small, false},
        {"just under the glyph cache's limit", onImage(QImage::Format_RGB32, [](QPainter &) {}), justSmaller, false},
        {"16-bit image", onImage(QImage::Format_RGB16, scaled), small, false},
        {"half opaque", onImage(QImage::Format_RGB32, [&](QPainter &P) { P.scale(scale, scale); P.setOpacity(0.5); }), small, false},
        {"multiplied", onImage(QImage::Format_RGB32, [&](QPainter &P) {
             P.scale(scale, scale);
             P.setCompositionMode(QPainter::CompositionMode_Multiply);
         }), small, false},
        {"perspective", onImage(QImage::Format_RGB32, [&](QPainter &P) {
             // The two 0.001 terms make the transform projective, while its scale stays that of
             // the accepted rows.
             P.setTransform(QTransform(scale, 0, 0.001, 0, scale, 0.001, 0, 0, 1));
         }), small, false},
        {"window and viewport", onImage(QImage::Format_RGB32, [&](QPainter &P) {
             // A window of 4 units over the 40 pixel viewport enlarges tenfold on top of the
             // scale, in a mapping the painter keeps apart from its world transform.
             P.setWindow(0, 0, 4, 4);
             P.scale(scale, scale);
         }), small, false},
        {"recorded page", [&](const QFont &Font) {
             TRecordingPaintDevice device(QSize(40, 40));
             return onDevice(device, Font);
         }, small, false},
        {"picture", [&](const QFont &Font) {
             QPicture picture;
             return onDevice(picture, Font);
         }, small, false},
        {"pixmap", [&](const QFont &Font) {
             QPixmap pixmap(40, 40);
             return onDevice(pixmap, Font);
         }, small, false},
        {"PDF", [&](const QFont &Font) {
             QBuffer buffer;
             // The buffer must be open before a painter begins on the writer, and it is declared
             // first so that it outlives the writer.
             buffer.open(QIODevice::WriteOnly);
             QPdfWriter pdf(&buffer);
             return onDevice(pdf, Font);
         }, small, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.Usable(c.Font), c.Expected) << c.Name;
}

TEST(ChartTextImages, ImagesFollowTheFontsAndStayBounded)
{
    const TLabelCase at600{"600 dpi", 600.0 / 96, 600.0 / 96, 0, QImage::Format_RGB32};
    TChartReport f;
    LabelledLine(f);
    TChart &chart = *f.Chart->Chart();
    TTextImages &images = chart.TextImages();
    DrawnAt(f, at600);
    const std::size_t first = images.Count();
    ASSERT_GT(first, 0u);
    // New fonts: the images of the old ones go with the next drawing.
    chart.LeftAxis()->LabelsFont()->SetSize(12);
    chart.BottomAxis()->LabelsFont()->SetSize(12);
    DrawnAt(f, at600);
    const std::size_t afterChange = images.Count();
    // Drawing again from an empty set gives the count the new fonts need by themselves; images
    // left over from the old fonts would make afterChange larger.
    images.Clear();
    DrawnAt(f, at600);
    EXPECT_EQ(afterChange, images.Count());
    EXPECT_EQ(first, images.Count()) << "the same labels and titles";

    // Texts without end: never more images than the bound.
    QImage page(400, 400, QImage::Format_RGB32);
    // The page is never filled, as only Draw's result and the count are looked at, not the pixels.
    QPainter p(&page);
    // Eleven pixels times 8 gives glyphs of 88, well above the size from which images are used, so
    // Draw has no reason to decline.
    p.scale(8, 8);
    QFont font;
    font.setPixelSize(11);
    // Each number is a new text, and half as many again as the bound are drawn, so the set has to
    // make room many times.
    for (int i = 0; i < int(TTextImages::MaxImages) * 3 / 2; ++i) {
        // Draw must still succeed once the set is full, and the count is checked after each text
        // so that a passing overshoot shows too.
        ASSERT_TRUE(images.Draw(p, font, Qt::black, QPointF(2, 20), QString::number(i)));
        ASSERT_LE(images.Count(), TTextImages::MaxImages);
    }
}
