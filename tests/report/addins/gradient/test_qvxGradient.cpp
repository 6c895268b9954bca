// The gradient object: a new one, the colours at the edges and in the centre of each pattern,
// the patterns' symmetry, one colour when both are equal, what its drawing area is, what the
// template keeps and what scripts reach.
#include "gradient/qvxGradient.h"

#include "Components.h"
#include "od_iinterpreter.h"
#include "qvxClass_frames.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <memory>
#include <vector>

namespace {

// Red to blue (0xBBGGRR): red falls as blue rises, green stays 0.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

class GradientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<TqvxReport>(nullptr);
        FReport->AfterConstruction();
        FView = NewComponent<TqvxGradientView>(FReport.get());
        FView->SetName(QStringLiteral("Gradient1"));
    }
    // The object 200 x 100 at (10, 10) on a 220 x 120 white canvas at scale 1.
    QImage Drawn(TqvxGradientStyle Style, TColor Begin = Red, TColor End = Blue)
    {
        FView->SetBounds(10, 10, 200, 100);
        FView->SetStyle(Style);
        FView->SetBeginColor(Begin);
        FView->SetEndColor(End);
        FView->Frame()->SetTyp({});
        QImage image(220, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        FView->Draw(&painter, 1, 1, 0, 0);
        painter.end();
        return image;
    }
    static bool Near(QRgb Got, QRgb Want, int Tolerance)
    {
        return std::abs(qRed(Got) - qRed(Want)) <= Tolerance && std::abs(qGreen(Got) - qGreen(Want)) <= Tolerance &&
               std::abs(qBlue(Got) - qBlue(Want)) <= Tolerance;
    }
    std::unique_ptr<TqvxReport> FReport;
    TqvxGradientView *FView = nullptr;
};

QString Rgb(QRgb Value)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(Value)).arg(qGreen(Value)).arg(qBlue(Value));
}

} // namespace

TEST_F(GradientTest, ANewGradientIsWhiteToGreyHorizontal)
{
    EXPECT_EQ(FView->BeginColor(), TColor(0xFFFFFF));
    EXPECT_EQ(FView->EndColor(), TColor(0x808080));
    EXPECT_EQ(FView->Style(), gsHorizontal);
    // 255 + MulDiv(127, -127, 255) = 192 in each channel.
    EXPECT_EQ(FView->GradientColor(), TColor(0xC0C0C0));
    EXPECT_EQ(FView->GetDescription(), QStringLiteral("渐进色对象"));
    // Writing Color is the view's own colour; the gradient keeps its two.
    SetOrdProp(*FView, u"Color", 0x00FF00);
    EXPECT_EQ(FView->BeginColor(), TColor(0xFFFFFF));
    EXPECT_EQ(FView->EndColor(), TColor(0x808080));
    EXPECT_EQ(FView->TqvxView::Color(), TColor(0x00FF00));
    EXPECT_EQ(GetOrdProp(*FView, u"Color"), 0xC0C0C0);
}

// Edges and centre of each pattern on a 200 x 100 object: the steps the patterns compute, a
// few steps' leeway where a pixel lies on the rim of an ellipse or a truncated rectangle.
TEST_F(GradientTest, EdgeAndCentreColoursOfEachStyle)
{
    const QRgb begin = qRgb(255, 0, 0), end = qRgb(0, 0, 255);
    const struct
    {
        TqvxGradientStyle Style;
        QPoint Pixel;
        QRgb Expected;
        int Tolerance;
    } cases[] = {
        {gsHorizontal, {10, 60}, begin, 0},
        {gsHorizontal, {209, 60}, end, 0},
        // Strip 128 starts at pixel MulDiv(128, 200, 256) = 100.
        {gsHorizontal, {110, 60}, qRgb(127, 0, 128), 0},
        {gsHorizontal, {109, 60}, qRgb(128, 0, 127), 0},
        // 100 rows: strip 0 is empty (MulDiv(1, 100, 256) = 0), row 0 is strip 1's and row 99
        // strip 254's; row 50 starts strip 129.
        {gsVertical, {110, 10}, qRgb(254, 0, 1), 0},
        {gsVertical, {110, 109}, qRgb(1, 0, 254), 0},
        {gsVertical, {110, 60}, qRgb(126, 0, 129), 0},
        // The corner lies in the first eight ellipses, the edges' middles in the first 51.
        {gsElliptic, {10, 10}, qRgb(243, 0, 12), 4},
        {gsElliptic, {10, 60}, qRgb(173, 0, 82), 4},
        {gsElliptic, {110, 10}, qRgb(173, 0, 82), 4},
        {gsElliptic, {109, 59}, end, 6},
        // Nested rectangles: the rim is begin, the centre end.
        {gsRectangle, {10, 10}, begin, 2},
        {gsRectangle, {209, 109}, begin, 2},
        {gsRectangle, {10, 60}, begin, 2},
        {gsRectangle, {109, 59}, end, 4},
        {gsVertCenter, {110, 10}, begin, 0},
        {gsVertCenter, {110, 109}, begin, 0},
        {gsVertCenter, {110, 59}, end, 0},
        {gsVertCenter, {110, 60}, end, 0},
        // Row 25 is step 25 of 50.
        {gsVertCenter, {10, 35}, qRgb(127, 0, 128), 0},
        {gsHorizCenter, {10, 60}, begin, 0},
        {gsHorizCenter, {209, 60}, begin, 0},
        {gsHorizCenter, {109, 60}, end, 0},
        {gsHorizCenter, {110, 60}, end, 0},
    };
    for (const auto &c : cases) {
        const QImage image = Drawn(c.Style);
        const QRgb got = image.pixel(c.Pixel);
        EXPECT_TRUE(Near(got, c.Expected, c.Tolerance))
            << "style " << int(c.Style) << " at " << c.Pixel.x() << "," << c.Pixel.y() << ": " << Rgb(got).toStdString() << " for "
            << Rgb(c.Expected).toStdString();
        // Nothing outside the object.
        EXPECT_EQ(image.pixel(9, 60), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(210, 60), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(110, 9), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(110, 110), qRgb(255, 255, 255));
    }
}

TEST_F(GradientTest, PatternsAreSymmetricAboutTheirCentreLines)
{
    const struct
    {
        TqvxGradientStyle Style;
        bool Horizontal; // mirrored left to right
        bool Vertical;   // mirrored top to bottom
        int Tolerance;
    } cases[] = {
        {gsVertCenter, true, true, 0},
        {gsHorizCenter, true, true, 0},
        {gsHorizontal, false, true, 0},
        {gsVertical, true, false, 0},
        // Truncated coordinates move a rim by a pixel: a few steps' colour.
        {gsElliptic, true, true, 10},
        {gsRectangle, true, true, 10},
    };
    for (const auto &c : cases) {
        const QImage image = Drawn(c.Style);
        int worst = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb here = image.pixel(10 + x, 10 + y);
                const QRgb mirrored = image.pixel(10 + (c.Horizontal ? 199 - x : x), 10 + (c.Vertical ? 99 - y : y));
                worst = std::max({worst, std::abs(qRed(here) - qRed(mirrored)), std::abs(qBlue(here) - qBlue(mirrored))});
            }
        EXPECT_LE(worst, c.Tolerance) << "style " << int(c.Style);
    }
}

TEST_F(GradientTest, EqualColoursGiveOneColour)
{
    for (int style = gsHorizontal; style <= gsHorizCenter; ++style) {
        const QImage image = Drawn(TqvxGradientStyle(style), 0x336699, 0x336699);
        for (int y = 10; y < 110; ++y)
            for (int x = 10; x < 210; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(0x99, 0x66, 0x33)) << "style " << style << " at " << x << "," << y;
    }
}

TEST_F(GradientTest, TheDrawingAreaIsTheViewsLessItsShadowAndNothingWhenEmpty)
{
    FView->Frame()->SetDropShadow(true);
    FView->Frame()->SetShadowWidth(4);
    // The shadow takes the right and bottom four pixels; the gradient stops before them.
    const QImage image = Drawn(gsVertical, 0x00FF00, 0x00FF00);
    EXPECT_EQ(image.pixel(205, 105), qRgb(0, 255, 0));
    for (const QPoint p : {QPoint(206, 60), QPoint(209, 60), QPoint(110, 106), QPoint(110, 109)})
        EXPECT_NE(image.pixel(p), qRgb(0, 255, 0)) << p.x() << "," << p.y();
    FView->Frame()->SetDropShadow(false);

    // Below two pixels the centre patterns have no half to fill.
    QImage small(20, 20, QImage::Format_RGB32);
    for (const auto &[style, width, height] : {std::tuple{gsVertCenter, 10, 1}, std::tuple{gsHorizCenter, 1, 10},
                                               std::tuple{gsElliptic, 0, 10}, std::tuple{gsRectangle, 10, -5}}) {
        small.fill(Qt::white);
        QPainter painter(&small);
        qvxDrawGradient(&painter, 5, 5, 5 + width, 5 + height, Red, Blue, style);
        painter.end();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(small.pixel(x, y), qRgb(255, 255, 255)) << int(style);
    }
}

TEST_F(GradientTest, AHugeObjectDrawsOnlyWhereTheCanvasClips)
{
    // An A4 page at 600 dpi: painted straight onto the small canvas, clipped to it.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(20, 20, 50, 50));
    qvxDrawGradient(&painter, -2400, -3400, -2400 + 4961, -3400 + 7016, Red, Blue, gsElliptic);
    painter.end();
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255));
    // The centre of the page is near the end colour.
    EXPECT_TRUE(Near(image.pixel(45, 45), qRgb(0, 0, 255), 40)) << Rgb(image.pixel(45, 45)).toStdString();
}

namespace {

// Each pattern drawn by qvxDrawGradient in a W x H rectangle at (3, 2) of a white image.
QImage DrawnOn(int W, int H, TqvxGradientStyle Style, const std::function<void(QPainter &)> &Prepare = {})
{
    QImage image(W + 6, H + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (Prepare)
        Prepare(painter);
    qvxDrawGradient(&painter, 3, 2, 3 + W, 2 + H, Red, Blue, Style);
    painter.end();
    return image;
}

// The same drawn on a canvas that is not pixels (a recording), then played onto the image: the
// pattern as it is painted on a printer or into a PDF.
QImage DrawnAsFigures(int W, int H, TqvxGradientStyle Style)
{
    QPicture picture;
    QPainter recorder(&picture);
    qvxDrawGradient(&recorder, 3, 2, 3 + W, 2 + H, Red, Blue, Style);
    recorder.end();
    QImage image(W + 6, H + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

// The elliptic pattern pixel by pixel, as it is defined: 156 ellipses shrinking from a box a
// quarter of the size outside the rectangle, each pixel in the colour of the last ellipse that
// holds its centre (red to blue in 155 steps), red outside them all.
QImage EllipticReference(int W, int H)
{
    QImage image(W + 6, H + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    struct TBox
    {
        std::int64_t L, T, R, B;
    };
    std::vector<TBox> boxes;
    long double l = -W / 4.0L, t = -H / 4.0L, r = W + W / 4.0L, b = H + H / 4.0L;
    for (int k = 0; k <= 155; ++k) {
        l += (W / 4.0L + W / 2.0L) / 155;
        t += (H / 4.0L + H / 2.0L) / 155;
        r -= (W / 4.0L + W / 2.0L) / 155;
        b -= (H / 4.0L + H / 2.0L) / 155;
        const TBox box{std::int64_t(l), std::int64_t(t), std::int64_t(r), std::int64_t(b)};
        if (box.R <= box.L || box.B <= box.T)
            break;
        boxes.push_back(box);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            QRgb colour = qRgb(255, 0, 0);
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const TBox &e = boxes[k];
                // Twice the offsets of the pixel's centre from the ellipse's centre.
                const std::int64_t u = 2 * x + 1 - (e.L + e.R), v = 2 * y + 1 - (e.T + e.B);
                const std::int64_t w = e.R - e.L, h = e.B - e.T;
                if (u * u * h * h + v * v * w * w < w * w * h * h)
                    colour = qRgb(255 + MulDiv(int(k), -255, 155), 0, MulDiv(int(k), 255, 155));
            }
            image.setPixel(3 + x, 2 + y, colour);
        }
    return image;
}

} // namespace

// On a canvas of pixels the patterns whose colours change along a row are worked out a row at a
// time: the stripes and the centre columns are the pixels the figures paint, the ellipses the
// pixels whose centres they hold, and a part of the canvas is the same part of the whole.
TEST_F(GradientTest, PixelCanvasesGetThePixelsOfThePatterns)
{
    const QSize sizes[] = {{200, 100}, {37, 23}, {1, 1}, {2, 3}, {150, 7}, {7, 150}, {511, 300}};
    for (const QSize size : sizes) {
        const int W = size.width(), H = size.height();
        SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
        for (const TqvxGradientStyle style : {gsHorizontal, gsHorizCenter})
            EXPECT_TRUE(DrawnOn(W, H, style) == DrawnAsFigures(W, H, style)) << "style " << int(style);
        const QImage elliptic = DrawnOn(W, H, gsElliptic);
        EXPECT_TRUE(elliptic == EllipticReference(W, H));
        // Elsewhere the ellipses are a bitmap of the same pixels, drawn as one image.
        EXPECT_TRUE(elliptic == DrawnAsFigures(W, H, gsElliptic));
    }

    // Clipped, moved and clipped to a region: the same pixels as the whole where they show.
    const int W = 300, H = 200;
    for (int style = gsHorizontal; style <= gsHorizCenter; ++style) {
        SCOPED_TRACE(style);
        const QImage whole = DrawnOn(W, H, TqvxGradientStyle(style));
        const QImage clipped = DrawnOn(W, H, TqvxGradientStyle(style), [](QPainter &P) { P.setClipRect(QRect(50, 40, 123, 77)); });
        const QImage moved = DrawnOn(W, H, TqvxGradientStyle(style), [](QPainter &P) {
            P.translate(-20, -30);
            P.setClipRegion(QRegion(QRect(70, 70, 90, 90), QRegion::Ellipse));
        });
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const bool inClip = QRect(50, 40, 123, 77).contains(x, y);
                ASSERT_EQ(clipped.pixel(x, y), inClip ? whole.pixel(x, y) : qRgb(255, 255, 255)) << x << "," << y;
                const bool inRegion = QRegion(QRect(50, 40, 90, 90), QRegion::Ellipse).contains(QPoint(x, y));
                const bool onMoved = x + 20 < whole.width() && y + 30 < whole.height();
                if (onMoved) {
                    ASSERT_EQ(moved.pixel(x, y), inRegion ? whole.pixel(x + 20, y + 30) : qRgb(255, 255, 255)) << x << "," << y;
                }
            }
    }
}

TEST_F(GradientTest, TheTemplateAlwaysKeepsTheStyleAndScriptsReachTheObject)
{
    FView->SetParent(FReport.get());
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FReport->SaveToStream(&buffer);
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(text.contains(QStringLiteral(" Style=\"gsHorizontal\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(" BeginColor=")));

    FView->SetStyle(gsElliptic);
    FView->SetEndColor(0x123456);
    buffer.buffer().clear();
    buffer.seek(0);
    FReport->SaveToStream(&buffer);
    buffer.seek(0);
    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    copy.LoadFromStream(&buffer);
    EXPECT_TRUE(copy.Errors().isEmpty()) << copy.Errors().join(QLatin1Char('\n')).toStdString();
    auto *loaded = dynamic_cast<TqvxGradientView *>(copy.FindObject(QStringLiteral("Gradient1")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Style(), gsElliptic);
    EXPECT_EQ(loaded->EndColor(), TColor(0x123456));

    bool listed = false;
    for (int i = 0; i < ObjectRegistry().Count(); ++i)
        if (const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i); item && item->ClassRef == &TqvxGradientView::StaticClassInfo())
            listed = item->ButtonImageIndex == 50 && item->Category == TqvxObjectCategories{ctReport};
    EXPECT_TRUE(listed);

    const std::pair<const char *, const char *> programs[] = {
        {"RuvereRuvizu", "begin Gradient1.Style := gsRectangle; Gradient1.BeginColor := $0000FF; end."},
        {"Z++Uravev", "{ Gradient1.Style = gsRectangle; Gradient1.BeginColor = 255; }"},
        {"VirizIvizev", "Gradient1.Style = gsRectangle\nGradient1.BeginColor = 255\n"},
        {"JScript", "Gradient1.Style = gsRectangle; Gradient1.BeginColor = 255;"},
    };
    for (const auto &[language, program] : programs) {
        SCOPED_TRACE(language);
        FView->SetStyle(gsHorizontal);
        FView->SetBeginColor(0xFFFFFF);
        FReport->SetScriptLanguage(QString::fromLatin1(language));
        FReport->SetScriptText(QString::fromLatin1(program).split(QLatin1Char('\n')));
        ASSERT_TRUE(FReport->PrepareScript()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
        FReport->Script()->Execute();
        EXPECT_EQ(FView->Style(), gsRectangle);
        EXPECT_EQ(FView->BeginColor(), TColor(0x0000FF));
    }
}
