// The 2D code object: sizing and drawing (rotation, text band, zoom, small scales), the QR
// symbology behind it, BarProperties, template storage, scripts and palette entries.
#include "QRTestSupport.h"
#include "Components.h"
#include "Exceptions.h"
#include "RenderHelper.h"
#include "code2d/qvxBarcode2D.h"
#include "code2d/qvxBarcodeQR.h"
#include "code2d/qvxBarcodeQRCodeEncoder.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPrinter.h"
#include "FakePrinterBackend.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// A colour the drawings under test do not use, opaque so that it equals what pixel() returns from
// an RGB32 image. A pixel that still has it was not painted.
constexpr QRgb Marker = 0xFFFF00FF;

// Gives each test a fresh report; the views are created under it, and no test deletes one itself.
class Barcode2DViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<TqvxReport>(nullptr);
        FReport->AfterConstruction();
    }

    TqvxBarcode2DView *NewQR(const QString &Text)
    {
        auto *view = NewComponent<TqvxBarcode2DView>(FReport.get());
        // The type comes before the text, because a change of type puts the text back to
        // "12345678".
        view->SetBarType(bcCodeQR);
        view->SetText(Text);
        // The size starts at zero, so the widths and heights read later come from the symbol and
        // not from here.
        view->SetBounds(10, 10, 0, 0);
        return view;
    }

    // The object drawn on a marker-coloured page at a scale.
    static QImage Drawn(TqvxBarcode2DView *View, Extended Scale, int Size = 600)
    {
        QImage image(Size, Size, QImage::Format_RGB32);
        image.fill(Marker);
        QPainter p(&image);
        // The offsets are zero, so an object at (10, 10) starts at pixel 10 x Scale.
        View->Draw(&p, Scale, Scale, 0, 0);
        // Painting has to be finished before the image is handed out.
        p.end();
        return image;
    }

    // The smallest rectangle holding every pixel that was painted.
    static QRect PaintedRect(const QImage &Image)
    {
        // A null rectangle is the neutral start of the union; an image without painted pixels
        // returns it as it is.
        QRect r;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Image.pixel(x, y) != Marker)
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    // Null when the view's symbology has another kind of property set; the template test uses this
    // to skip the QR settings for the other types.
    TqvxQRProperties *QRProps(TqvxBarcode2DView *View)
    {
        return dynamic_cast<TqvxQRProperties *>(View->BarProperties());
    }

    std::unique_ptr<TqvxReport> FReport;
};

TEST_F(Barcode2DViewTest, ANewQRObjectIsNumericLevelLTwentyOneModulesOfFourPixels)
{
    TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
    const TqvxBarcode2DBase &b = view->BarCode();
    EXPECT_EQ(b.ModuleRows(), 21);
    EXPECT_EQ(b.ModuleColumns(), 21);
    EXPECT_EQ(b.PixelWidth(), 4);
    EXPECT_EQ(b.GetWidth(), 84);
    // Arial 9 at 96 dpi: height -12, band 12 + 3.
    EXPECT_EQ(b.GetFooterHeight(), 15);
    EXPECT_EQ(b.GetHeight(), 84 + 15);
    // Rows of (21 + 7) div 8 = 3 bytes, leftmost module in the top bit: the finder's top edge,
    // a light separator, then the format and timing modules.
    EXPECT_EQ(b.RowBytes(), 3);
    EXPECT_EQ(std::uint8_t(b.Image()[0]), 0xFE);
    // The third byte holds columns 16 to 20 in its upper five bits; the mask drops the three
    // filler bits.
    EXPECT_EQ(std::uint8_t(b.Image()[2]) & 0xF8, 0xF8); // the right finder's last five modules
    EXPECT_EQ(b.Image().size(), 3 * 21);
    auto *qr = dynamic_cast<TqvxBarcodeQR *>(&view->BarCode());
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->Encoding(), qrAuto);
    EXPECT_EQ(qr->ErrorLevels(), ecL);
    EXPECT_EQ(qr->QRQuietZone(), 0);
}

TEST_F(Barcode2DViewTest, RotationSnapsToAQuarterTurnAndIsWrittenBack)
{
    // The pairs sit on the edges of the ranges: 45 to 135 gives 90, 136 to 224 gives 180, 225 to
    // 315 gives 270, and the other angles give 0. So -90 ends at 0, not at 270: the angle is not
    // wrapped into a full turn first.
    const int cases[][2] = {{0, 0},     {44, 0},    {45, 90},  {135, 90}, {136, 180}, {224, 180},
                            {225, 270}, {315, 270}, {316, 0},  {359, 0},  {-90, 0},   {720, 0}};
    for (const auto &c : cases) {
        TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
        view->SetRotation(c[0]);
        // The test reads the angle and the size only after drawing, which writes both back to the
        // view.
        Drawn(view, 1);
        EXPECT_EQ(view->Rotation(), c[1]) << c[0];
        const bool turned = c[1] == 90 || c[1] == 270;
        // The text band of 16 pixels adds to the height, 84 + 16 = 100, and moves to the width on
        // a quarter turn.
        EXPECT_EQ(view->Width(), turned ? 100 : 84) << c[0];
        EXPECT_EQ(view->Height(), turned ? 84 : 100) << c[0];
    }
}

TEST_F(Barcode2DViewTest, SizeFollowsZoomShowTextAndFontScaled)
{
    // With FontScaled the zoom covers band and modules, 2 x (84 + 16) = 200. Without it only the
    // modules grow, 16 + 2 x 84 = 184. A quarter turn swaps the two results.
    const struct {
        int Rotation;
        bool ShowText, FontScaled;
        Extended Zoom;
        Extended Width, Height;
    } cases[] = {
        // The object's font (Arial 10) makes a band of 13 + 3 pixels.
        {0, false, true, 2, 168, 168},             // no band: Zoom x GetHeight
        {0, true, true, 2, 168, 200},
        {0, true, false, 2, 168, 16 + 2 * 84},     // the band keeps its unzoomed size
        {90, true, false, 2, 16 + 2 * 84, 168},
        {180, true, false, 3, 252, 16 + 3 * 84},
        {270, false, false, 0.5, 42, 42},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rotation);
        TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
        view->SetRotation(c.Rotation);
        view->SetShowText(c.ShowText);
        view->SetFontScaled(c.FontScaled);
        view->SetZoom(c.Zoom);
        Drawn(view, 1);
        EXPECT_EQ(view->Width(), c.Width);
        EXPECT_EQ(view->Height(), c.Height);
    }
    // A drop shadow adds its rounded width both ways.
    TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
    view->Frame()->SetDropShadow(true);
    view->Frame()->SetShadowWidth(2.5);
    Drawn(view, 1);
    // A shadow of 2.5 counts as 2, since the half goes to the even neighbour.
    EXPECT_EQ(view->Width(), 84 + 2);
    EXPECT_EQ(view->Height(), 100 + 2);
}

TEST_F(Barcode2DViewTest, SmallScalesPaintOffScreenOverTheSameRectangle)
{
    // Scales on both sides of 1 are held to one formula, so a change of painting method must not
    // move an edge of the symbol.
    for (int rotation : {0, 90, 180, 270})
        for (Extended scale : {0.5L, 0.75L, 1.0L, 1.5L}) {
            SCOPED_TRACE(std::to_string(rotation) + " at " + std::to_string(double(scale)));
            TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
            view->SetRotation(rotation);
            // Without the band only modules are painted, and the painted rectangle is the symbol
            // itself. The view's quiet zone shifts the symbol but stays marker-coloured.
            view->SetShowText(false);
            view->SetQuietZone(6);
            view->SetZoom(1.5);
            const QImage image = Drawn(view, scale);
            // The modules cover what direct painting covers: from the corner and quiet zone,
            // 84 x Zoom x scale pixels, the outer edges rounded as the cells round them (from the
            // far side where the rotation counts from there).
            const Extended s = scale * 1.5L;
            const Extended length = 84 * s;
            // Corner and quiet zone are rounded apart and then added: at scale 1, s is 1.5 and x0
            // = 10 + 9 = 19.
            const int x0 = int(Round(10 * scale)) + int(Round(6 * s));
            const int side = int(Round(length));
            const auto R = [](Extended v) { return int(Round(v)); };
            QRect expected;
            // A QRect made from two points includes both, hence the - 1 on the far corner. An axis
            // that runs backwards starts at x0 + side - length. The difference matters only at
            // scale 0.75, where the length is 84 x 1.125 = 94.5 and cannot equal the rounded side;
            // at the other scales both are whole.
            switch (rotation) {
            case 0: expected = QRect(QPoint(x0, x0), QPoint(R(x0 + length) - 1, R(x0 + length) - 1)); break;
            case 90: expected = QRect(QPoint(x0, R(x0 + side - length)), QPoint(R(x0 + length) - 1, x0 + side - 1)); break;
            case 180:
                expected = QRect(QPoint(R(x0 + side - length), R(x0 + side - length)), QPoint(x0 + side - 1, x0 + side - 1));
                break;
            default: expected = QRect(QPoint(R(x0 + side - length), x0), QPoint(x0 + side - 1, R(x0 + length) - 1)); break;
            }
            EXPECT_EQ(PaintedRect(image), expected);
            // Every module painted: black and white, nothing else, inside the rectangle.
            int other = 0;
            // A pixel still in the marker colour counts as well, so gaps between cells are caught
            // along with blended edges.
            for (int y = expected.top(); y <= expected.bottom(); ++y)
                for (int x = expected.left(); x <= expected.right(); ++x)
                    other += image.pixel(x, y) != 0xFF000000 && image.pixel(x, y) != 0xFFFFFFFF;
            EXPECT_EQ(other, 0);
        }
}

TEST_F(Barcode2DViewTest, TextBandSitsBesideTheSymbolByRotationAndTakesTheColour)
{
    // The band is 16 pixels thick and the symbol 84 square. The band lies below at 0, to the right
    // at 90, above at 180 and to the left at 270. In the last two it comes first and pushes the
    // symbol 16 pixels along, so the far corner is at 10 + 16 + 83 = 109.
    const struct {
        int Rotation;
        QPoint InBand, InSymbol;
    } cases[] = {
        {0, {10 + 2, 10 + 84 + 1}, {10 + 1, 10 + 1}},
        {90, {10 + 84 + 1, 10 + 2}, {10 + 1, 10 + 83}},
        {180, {10 + 83, 10 + 1}, {10 + 83, 10 + 16 + 83}},
        {270, {10 + 1, 10 + 83}, {10 + 16 + 83, 10 + 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rotation);
        TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
        view->SetRotation(c.Rotation);
        // Green is the same number whether red or blue comes first, so the pixel can be compared
        // without converting the colour.
        view->SetColor(0x00FF00);
        QImage image = Drawn(view, 1);
        EXPECT_EQ(image.pixel(c.InBand), 0xFF00FF00);
        // The finder's corner module at the symbol's top-left, turned with it.
        EXPECT_EQ(image.pixel(c.InSymbol), 0xFF000000);
        // clNone gives a white band.
        view->SetColor(clNone);
        image = Drawn(view, 1);
        EXPECT_EQ(image.pixel(c.InBand), 0xFFFFFFFF);
    }
}

// The thickness of the text band a symbology paints at a scale: the green rows of a column.
int BandRows(TqvxBarcodeQR &QR, QPainter &Painter, const QImage &Image, Extended Scale)
{
    // Modules are black or white, so a green pixel can only belong to the band's background.
    QR.SetColor(0x00FF00);
    QR.Draw2DBarcode(&Painter, Scale, Scale, 0, 0);
    int band = 0;
    for (int y = 0; y < Image.height(); ++y)
        band += Image.pixel(1, y) == 0xFF00FF00;
    return band;
}

TEST(Barcode2DTextBand, HeightFollowsScaleOnScreenAndZoomOnlyWhenFontScaled)
{
    // |e| + |e| div 4 with e = Round(MulDiv(9 points, 96 dpi, 72) x z x scale): Arial 9 is 12.
    const struct {
        Extended Scale, Zoom;
        bool FontScaled;
        int Band;
    } cases[] = {{1, 1, true, 15}, {2, 1, true, 30}, {1, 2, true, 30}, {1, 2, false, 15}, {2, 2, false, 30},
                 {0.5, 1, true, 7}};
    // Scale 2 with zoom 2 and a fixed font leaves the zoom out: e = 24, and 24 + 6 = 30. At scale
    // 0.5, e is 6 and 6 div 4 is 1, which gives 7.
    for (const auto &c : cases) {
        TqvxBarcodeQR qr;
        qr.SetZoom(c.Zoom);
        qr.SetFontScaled(c.FontScaled);
        QImage image(600, 600, QImage::Format_RGB32);
        image.fill(Marker);
        QPainter p(&image);
        EXPECT_EQ(BandRows(qr, p, image, c.Scale), c.Band) << double(c.Scale) << " " << double(c.Zoom) << " " << c.FontScaled;
    }
}

TEST(Barcode2DTextBand, OnAPrinterTheHeightLeavesOutTheScale)
{
    // At scale 2 a screen band is 30 pixels (above); on a printer the device already is the
    // page, so the band follows the printer's resolution alone: 96 dpi here, 15 pixels.
    auto backend = std::make_unique<TFakePrinterBackend>();
    // The test keeps its own share of the fake printer, because the backend is moved into the
    // global printers and the jobs are read after those have been reset.
    std::shared_ptr<TFakePrinter> fake = backend->AddPrinter(QStringLiteral("P"));
    fake->DpiX = fake->DpiY = 96;
    ResetGlobalPrinters(std::move(backend));
    auto *printer = dynamic_cast<TqvxPrinter *>(GlobalPrinters().Items(0));
    ASSERT_NE(printer, nullptr);
    printer->SetPrintParams(9, 0, 0, poPortrait, 7, 0, 1);
    printer->BeginDoc();
    printer->BeginPage();
    QPainter *painter = printer->Canvas().Painter();
    ASSERT_NE(painter, nullptr);
    // The band follows another rule on a printer. If this canvas did not count as one, the count
    // at the end would be 30 and say little about the cause.
    ASSERT_TRUE(IsPrinterCanvas(*painter));
    TqvxBarcodeQR qr;
    qr.SetColor(0x00FF00);
    qr.Draw2DBarcode(painter, 2, 2, 0, 0);
    printer->EndPage();
    printer->EndDoc();
    // The global printers are reset before the checks on the jobs, which leave the test at once
    // when they fail.
    ResetGlobalPrinters(nullptr);
    ASSERT_EQ(fake->Jobs.size(), 1u);
    ASSERT_EQ(fake->Jobs[0].Pages.size(), 1u);

    // The page was recorded as a picture. Replaying it over the marker colour lets the band be
    // counted in pixels, as for a screen drawing.
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Marker);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&image);
        p.drawPicture(0, 0, fake->Jobs[0].Pages[0].Picture);
    }
    int band = 0;
    for (int y = 0; y < image.height(); ++y)
        band += image.pixel(1, y) == 0xFF00FF00;
    EXPECT_EQ(band, 15);
}

TEST_F(Barcode2DViewTest, ErrorTextReplacesTheSymbolWithRedText)
{
    TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
    view->SetErrorText(QStringLiteral("Something went wrong"));
    const QImage image = Drawn(view, 1);
    // Red is matched loosely because the edges of letters may be blended. The marker has full blue
    // and so stays out of the count. A single black pixel would mean that a module was drawn.
    int red = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            black += image.pixel(x, y) == 0xFF000000;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(black, 0);
}

TEST_F(Barcode2DViewTest, ZxingReadsTheObjectAtEveryRotationAndZoom)
{
    for (int rotation : {0, 90, 180, 270})
        for (Extended zoom : {0.5L, 1.0L, 3.0L}) {
            SCOPED_TRACE(std::to_string(rotation) + " zoom " + std::to_string(double(zoom)));
            // The umlauts lie in Latin-1, so the symbol is expected to hold one byte for each, E4
            // F6 FC, and not their UTF-8 form.
            TqvxBarcode2DView *view = NewQR(QStringLiteral("Quorvi 2D: \u00e4\u00f6\u00fc"));
            view->SetRotation(rotation);
            view->SetZoom(zoom);
            // Sixteen pixels at four per module make a margin of four modules.
            view->SetQuietZone(16);
            const QImage image = Drawn(view, 1, 800);
            // The quiet zone lies on both sides, 2 x 16 = 32 pixels.
            const int side = view->BarCode().ModuleRows() * 4 + 32;
            const bool turned = rotation == 90 || rotation == 270;
            // Only the axis without the text band is compared: the width when upright, the height
            // after a quarter turn.
            EXPECT_EQ(turned ? view->Height() : view->Width(), Round(side * zoom));
            const qvxtest::TDecoded d = qvxtest::DecodeImage(image);
            EXPECT_EQ(d.Format, "QRCode");
            EXPECT_EQ(d.Bytes, QByteArray("Quorvi 2D: \xE4\xF6\xFC"));
        }
}

TEST_F(Barcode2DViewTest, ExtremeSettingsStayBounded)
{
    // What a damaged template or a script can put into the settings: drawing stays finite and
    // sizes stay inside int.
    const struct {
        Extended Zoom;
        int PixelSize, QuietZone, FontSize, Rotation;
        Extended Scale;
    } cases[] = {
        {1e30L, 4, 0, 10, 0, 1},
        {std::numeric_limits<Extended>::quiet_NaN(), 4, 0, 10, 90, 1},
        {-3, 4, 0, 10, 180, 0.5},
        {1, 1000000000, 0, 10, 270, 0.25},
        {1, -7, 0, 10, 0, 0.5},
        {1, 0, 0, 10, 0, 0.5},
        {1, 4, 1000000000, 10, 0, 1},
        {1, 4, -50, 10, 90, 0.5},
        {1, 4, 0, 30000, 0, 1},
        {0.001L, 4, 0, 10, std::numeric_limits<int>::min(), 0.001L},
    };
    // Each row pushes one setting out of its normal range, most with a scale below 1 or a turn, so
    // that the different ways of painting meet it too.
    for (const auto &c : cases) {
        TqvxBarcode2DView *view = NewQR(QStringLiteral("bounded"));
        view->SetZoom(c.Zoom);
        // Set on the symbology itself, because the property set would raise 0 and -7 to 2 and the
        // drawing would not see them.
        dynamic_cast<TqvxBarcodeQR &>(view->BarCode()).SetPixelSize(c.PixelSize);
        view->SetQuietZone(c.QuietZone);
        view->Font()->SetSize(c.FontSize);
        // One row passes the lowest int, which has no positive counterpart, so a plain negation of
        // the angle would overflow.
        view->SetRotation(c.Rotation);
        // Getting past this call is part of the test: work that grew with a zoom of 1e30 would not
        // end.
        Drawn(view, c.Scale, 120);
        // The sizes may be negative, hence the abs. Two sizes of 1 << 29 can still be added inside
        // a 32-bit int.
        EXPECT_LE(std::abs(view->BarCode().GetWidth()), 1 << 29);
        EXPECT_LE(std::abs(view->BarCode().GetHeight()), 1 << 29);
        // No value is expected here; the call only has to return.
        view->GetRealBounds();
    }
}

TEST_F(Barcode2DViewTest, RealBoundsFollowTheEncodedSize)
{
    // Sixty digits need version 2, 25 modules a side. The bounds set below are 5 x 5, so the
    // result can only come from the encoded symbol.
    TqvxBarcode2DView *view = NewQR(QString(60, QLatin1Char('7')));
    view->SetRotation(90);
    view->SetBounds(30, 40, 5, 5);
    const TqvxRect r = view->GetRealBounds();
    // At 90 degrees the band adds to the width: 100 + 16 = 116, with a height of 100.
    EXPECT_EQ(r.Right - r.Left, 25 * 4 + 16);
    EXPECT_EQ(r.Bottom - r.Top, 25 * 4);
}

TEST_F(Barcode2DViewTest, BarPropertiesForwardToTheSymbology)
{
    TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
    TqvxQRProperties *props = QRProps(view);
    ASSERT_NE(props, nullptr);
    // This quiet zone counts modules and is part of the matrix: 21 + 2 x 4 = 29. The view's own
    // SetQuietZone counts pixels and leaves the matrix as it is.
    props->SetQuietZone(4);
    EXPECT_EQ(view->BarCode().ModuleRows(), 29);
    // Walks the four top rows and the four right columns; module (4, 4) below is then the first
    // corner of the finder.
    for (int i = 0; i < 29; ++i)
        for (int ring = 0; ring < 4; ++ring) {
            EXPECT_FALSE(view->BarCode().IsDark(ring, i));
            EXPECT_FALSE(view->BarCode().IsDark(i, 28 - ring));
        }
    EXPECT_TRUE(view->BarCode().IsDark(4, 4));
    // Values out of range are ignored, not clamped: after 101 and -1 the quiet zone is still 4.
    props->SetQuietZone(101);
    props->SetQuietZone(-1);
    EXPECT_EQ(props->QuietZone(), 4);
    EXPECT_EQ(view->BarCode().ModuleRows(), 29);

    // PixelSize below 2 becomes 2 through the set only.
    props->SetPixelSize(1);
    EXPECT_EQ(view->BarCode().PixelWidth(), 2);
    EXPECT_EQ(view->BarCode().PixelHeight(), 2);
    dynamic_cast<TqvxBarcodeQR &>(view->BarCode()).SetPixelSize(1);
    EXPECT_EQ(view->BarCode().PixelWidth(), 1);

    // A code page alone re-encodes in ECI mode at once.
    const QByteArray before = view->BarCode().Image();
    props->SetCodePage(1251);
    EXPECT_NE(view->BarCode().Image(), before);
    // Back to no quiet zone, since ModulesToImage adds a margin of four modules itself.
    props->SetQuietZone(0);
    props->SetErrorLevels(ecH);
    const QImage image = Drawn(view, 3, 400);
    (void)image;
    // The modules are taken through IsDark and painted plainly, so the reader judges the encoding
    // and not the view's drawing.
    std::vector<std::uint8_t> modules;
    const int side = view->BarCode().ModuleRows();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            modules.push_back(view->BarCode().IsDark(r, c));
    const qvxtest::TDecoded d = qvxtest::DecodeImage(qvxtest::ModulesToImage(modules, side));
    EXPECT_EQ(d.Text, "12345678");
    EXPECT_TRUE(d.HasECI);
    EXPECT_EQ(d.ECLevel, "H");

    // Assigning one set to another copies the values, each set stays with its encoder.
    TqvxBarcode2DView *other = NewQR(QStringLiteral("ABC"));
    other->SetBarProperties(props);
    EXPECT_EQ(QRProps(other)->ErrorLevels(), ecH);
    EXPECT_EQ(QRProps(other)->CodePage(), 1251);
    // The symbology behind props was put at one pixel directly, yet the copy ends at 2, the least
    // the property set lets through.
    EXPECT_EQ(QRProps(other)->PixelSize(), 2);
    EXPECT_EQ(QRProps(other)->Whose(), &other->BarCode());
    EXPECT_EQ(props->Whose(), &view->BarCode());
    EXPECT_EQ(other->Text(), QStringLiteral("ABC"));
}

TEST_F(Barcode2DViewTest, TooMuchTextRaisesAndKeepsTheLastSymbol)
{
    TqvxBarcode2DView *view = NewQR(QStringLiteral("12345678"));
    const QByteArray before = view->BarCode().Image();
    try {
        // The largest QR symbol holds 2953 bytes at level L, so 3000 small letters fit at no
        // level.
        view->SetText(QString(3000, QLatin1Char('z')));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The text is too big."));
    }
    EXPECT_EQ(view->BarCode().Image(), before);
    // This raises too, although "12345678" would fit at level H. The refused text is therefore
    // still the one being encoded, while the image stays that of the last symbol that worked.
    EXPECT_THROW(QRProps(view)->SetErrorLevels(ecH), Exception);
    EXPECT_EQ(view->BarCode().Image(), before);
}

// A designer that counts the inspector updates and ignores the other calls, so a test can tell
// when a view asked for a refresh.
class TRecordingDesigner : public TqvxCustomDesigner
{
public:
    explicit TRecordingDesigner(TqvxReport *AReport) : TqvxCustomDesigner(AReport, false) {}
    QStringList Code() const override { return {}; }
    QString InsertExpression(const QString &) override { return {}; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override { ++Updates; }
    void DisableInspectorUpdate() override {}
    void EnableInspectorUpdate() override {}
    int Updates = 0;
};

TEST_F(Barcode2DViewTest, BarTypeReplacesEncoderAndSetAndRefreshesTheInspector)
{
    TRecordingDesigner designer(FReport.get());
    // The designer has to be in place before NewQR, whose change of type is the first update to be
    // counted.
    FReport->SetDesigner(&designer);
    TqvxBarcode2DView *view = NewQR(QStringLiteral("HELLO"));
    EXPECT_EQ(designer.Updates, 1);
    // A changed property asks for no refresh: the count below is still 1.
    QRProps(view)->SetErrorLevels(ecQ);
    view->SetBarType(bcCodeQR);
    EXPECT_EQ(designer.Updates, 1); // unchanged: nothing happens
    view->SetBarType(bcCodePDF417);
    EXPECT_EQ(designer.Updates, 2);
    // The change of type dropped "HELLO" and put the sample text back.
    EXPECT_EQ(view->Text(), QStringLiteral("12345678"));
    // The set is fetched again and not kept from before, since a change of type replaces it
    // together with the encoder.
    EXPECT_EQ(view->BarProperties()->Whose(), &view->BarCode());
    // The designer lives on the stack and the report outlives it, so it is detached before it goes
    // away.
    FReport->SetDesigner(nullptr);
}

TEST_F(Barcode2DViewTest, TemplatesRoundTripForEveryBarType)
{
    for (int type = 0; type < Barcode2DTypeCount; ++type) {
        SCOPED_TRACE(type);
        // A new report for each type, so the name Code2D1 is free again and the saved streams hold
        // one object only.
        FReport = std::make_unique<TqvxReport>(nullptr);
        FReport->AfterConstruction();
        // A loaded report has its data page; this one has it before its first save.
        NewComponent<TqvxDataPage>(FReport.get())->SetName(QStringLiteral("Data"));
        auto *view = NewComponent<TqvxBarcode2DView>(FReport.get());
        view->SetName(QStringLiteral("Code2D1"));
        // The type is set first, because changing it replaces the property set and the text that
        // are filled in next.
        view->SetBarType(TqvxBarcode2DType(type));
        if (auto *props = QRProps(view)) {
            props->SetErrorLevels(ecH);
            props->SetQuietZone(2);
            props->SetEncoding(qrAlphanumeric);
        }
        // Capitals, a digit and a space all belong to the QR alphanumeric set chosen above.
        view->SetText(QStringLiteral("HELLO 2D"));
        view->SetRotation(180);
        view->SetZoom(1.5);
        view->SetHAlign(haCenter);
        view->SetExpression(QStringLiteral("<ds.\"code\">"));
        view->SetQuietZone(3);
        TqvxXMLSerializer serializer(nullptr);
        const QString text = serializer.ObjToXML(view);
        // Gives -1 for a missing attribute. The leading space keeps " Text=" from matching inside
        // a longer name such as ShowText.
        const auto at = [&](const char *name) { return text.indexOf(QString::fromLatin1(name)); };
        EXPECT_GE(at(" BarType="), 0) << text.toStdString();
        // The order in the file matters on loading: the type replaces the property set and resets
        // the text, so both have to be read after it.
        EXPECT_LT(at(" BarType="), at(" BarProperties."));
        EXPECT_LT(at(" BarProperties."), at(" Text="));
        // The test does not touch the first four, and they must not be stored. HAlign was set to
        // haCenter, so haLeft would be a wrong value.
        for (const char *absent : {" Color=", " BrushStyle=", " URL=", " Cursor=", " HAlign=\"haLeft\""})
            EXPECT_LT(at(absent), 0) << absent;

        QBuffer first;
        first.open(QIODevice::ReadWrite);
        FReport->SaveToStream(&first);
        TqvxReport copy(nullptr);
        copy.AfterConstruction();
        // Saving left the position at the end of the buffer.
        first.seek(0);
        copy.LoadFromStream(&first);
        auto *loaded = dynamic_cast<TqvxBarcode2DView *>(copy.FindObject(QStringLiteral("Code2D1")));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->BarType(), type);
        EXPECT_EQ(loaded->Text(), QStringLiteral("HELLO 2D"));
        EXPECT_EQ(loaded->BarCode().Image(), view->BarCode().Image());
        if (auto *props = QRProps(loaded)) {
            EXPECT_EQ(props->ErrorLevels(), ecH);
        }
        QBuffer second;
        second.open(QIODevice::ReadWrite);
        copy.SaveToStream(&second);
        // Equal bytes after a load and a second save show that nothing stored was lost, added or
        // put in another order.
        EXPECT_EQ(first.data(), second.data());
    }
}

// A data set whose field "code" returns Value, which the test changes between reads; another name
// gives Null.
class TCode2DTestData : public TqvxDataSet
{
public:
    using TqvxDataSet::TqvxDataSet;
    Variant GetValue(const QString &Index) override { return Index == QStringLiteral("code") ? Value : Variant::Null(); }
    Variant Value;
};

TEST_F(Barcode2DViewTest, ATemplateWithTooMuchTextLoadsWithTheErrorListed)
{
    auto *view = NewComponent<TqvxBarcode2DView>(FReport.get());
    view->SetName(QStringLiteral("Code2D1"));
    view->SetBarType(bcCodeQR);
    view->SetText(QStringLiteral("FITS"));
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    FReport->SaveToStream(&saved);
    QByteArray xml = saved.data();
    // The short text is swapped for one of 3000 letters, with TagStr right behind it to show that
    // attributes after the failing one are still read.
    xml.replace("Text=\"FITS\"", "Text=\"" + QByteArray(3000, 'q') + "\" TagStr=\"after\"");
    QBuffer broken(&xml);
    broken.open(QIODevice::ReadOnly);
    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    // In silent mode the failure is looked for in the report's error list, and loading goes on to
    // the end.
    copy.EngineOptions()->SetNewSilentMode(simSilent);
    copy.LoadFromStream(&broken);
    auto *loaded = dynamic_cast<TqvxBarcode2DView *>(copy.FindObject(QStringLiteral("Code2D1")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(copy.Errors().contains(QStringLiteral("The text is too big."))) << copy.Errors().join(u'|').toStdString();
    EXPECT_EQ(loaded->TagStr(), QStringLiteral("after"));
    EXPECT_EQ(loaded->BarCode().ModuleRows(), 21); // the symbol of the object's first text
}

TEST_F(Barcode2DViewTest, GetDataEncodesTheFieldsValue)
{
    auto *data = NewComponent<TCode2DTestData>(FReport.get());
    TqvxBarcode2DView *view = NewQR(QStringLiteral("old"));
    view->SetDataSet(data);
    view->SetDataField(QStringLiteral("code"));
    data->Value = Variant(QString(60, QLatin1Char('7')));
    view->GetData();
    EXPECT_EQ(view->Text(), QString(60, QLatin1Char('7')));
    EXPECT_EQ(view->BarCode().ModuleRows(), 25); // 60 digits need version 2
    data->Value = Variant::Null();
    // A Null field becomes an empty text, which raises nothing and still gives a symbol of the
    // smallest size, 21 modules.
    view->GetData();
    EXPECT_EQ(view->Text(), QString());
    EXPECT_EQ(view->BarCode().ModuleRows(), 21);
}

TEST(Barcode2DScriptBinding, ScriptsSetBarPropertiesAndSeeTheEnumerations)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *view = NewComponent<TqvxBarcode2DView>(&report);
    TodScript script;
    // The script names classes and enumeration values, so these have to be registered before it is
    // compiled.
    script.AddRTTI();
    script.AddObject(QStringLiteral("Code2D1"), view);
    script.SetSyntaxType(QStringLiteral("RuvereRuvizu"));
    // The type is set first, so that the casts to TqvxQRProperties find a QR set. The small
    // letters of 'abc123' are outside the alphanumeric set; the script still has to run to its
    // end. TagStr is written only if all four enumeration values have the expected numbers, so one
    // wrong value leaves it unset.
    script.Lines() = QStringList{QStringLiteral("begin"),
                                 QStringLiteral("  Code2D1.BarType := bcCodeQR;"),
                                 QStringLiteral("  TqvxQRProperties(Code2D1.BarProperties).ErrorLevels := ecQ;"),
                                 QStringLiteral("  TqvxQRProperties(Code2D1.BarProperties).Encoding := qrAlphanumeric;"),
                                 QStringLiteral("  TqvxQRProperties(Code2D1.BarProperties).PixelSize := 1;"),
                                 QStringLiteral("  Code2D1.Text := 'abc123';"),
                                 QStringLiteral("  if (Size144x144 = 30) and (Level8 = 9) and (Binary = 3) and (Edifact = 6) then"),
                                 QStringLiteral("    Code2D1.TagStr := 'enums';"),
                                 QStringLiteral("end.")};
    ASSERT_TRUE(script.Compile()) << script.ErrorPos().toStdString() << ": " << script.ErrorMsg().toStdString();
    script.Execute();
    EXPECT_EQ(view->BarType(), bcCodeQR);
    auto *props = dynamic_cast<TqvxQRProperties *>(view->BarProperties());
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->ErrorLevels(), ecQ);
    EXPECT_EQ(props->Encoding(), qrAlphanumeric);
    // The script asked for 1; scripts go through the property set, which raises it to 2.
    EXPECT_EQ(props->PixelSize(), 2);
    EXPECT_EQ(view->TagStr(), QStringLiteral("enums"));
    const struct {
        const char *Name, *Ancestor;
    } classes[] = {{"TqvxBarcode2DProperties", "TPersistent"},
                   {"TqvxQRProperties", "TqvxBarcode2DProperties"},
                   {"TqvxBarcode2DView", "TqvxView"}};
    // Checks that the script knows each class under its name and with the right parent, which the
    // casts and inherited members depend on.
    for (const auto &c : classes) {
        TodClassVariable *cls = script.FindClass(QString::fromLatin1(c.Name));
        ASSERT_NE(cls, nullptr) << c.Name;
        EXPECT_EQ(cls->Ancestor(), QString::fromLatin1(c.Ancestor));
    }
}

TEST(Barcode2DPalette, EntriesFollowTheLinearBarcodes)
{
    TqvxObjectCollection &registry = ObjectRegistry();
    // Ends as the index of the last linear bar code entry; -1 means that none is registered and
    // there is nothing to count from.
    int last = -1;
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.GetObjectItem(i)->ClassRef == &TqvxBarCodeView::StaticClassInfo())
            last = i;
    ASSERT_GE(last, 0);
    const char *hints[] = {"PDF417", "DataMatrix", "QRCode"};
    // The entry's Flags value is also the bar type it creates, so hints, flags and positions run
    // in the same order.
    for (int flags = 0; flags < 3; ++flags) {
        const TqvxObjectItem *item = registry.GetObjectItem(last + 1 + flags);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ClassRef, &TqvxBarcode2DView::StaticClassInfo());
        EXPECT_EQ(item->Flags, flags);
        EXPECT_EQ(item->ButtonHint, QString::fromLatin1(hints[flags]));
        EXPECT_EQ(item->CategoryName, QStringLiteral("Barcode"));
    }
    TqvxReport report(nullptr);
    report.AfterConstruction();
    // Creates the view as the third entry would, with its Flags value 2, which has to select the
    // QR type.
    auto *view = dynamic_cast<TqvxBarcode2DView *>(
        TqvxComponent::DesignCreate(TqvxBarcode2DView::StaticClassInfo(), &report, 2));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->BarType(), bcCodeQR);
}

// Module bitmaps of a few symbols, as committed golden tables.
TEST(Barcode2DGolden, QRModuleBitmaps)
{
    QFile file(qvxtest::TestDataPath(QStringLiteral("code2d/qr_modules.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int symbols = 0;
    // Each block is a symbol line, a codewords line and then one line of 0 and 1 for each module
    // row, quiet zone included. Lines outside a block are passed over.
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("symbol ")))
            continue;
        // symbol <text>|<encoding ordinal>|<level ordinal>|<quiet zone>
        const QStringList fields = lines[i].mid(7).split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 4) << lines[i].toStdString();
        // codewords <hex>: the data codewords, pad included, before error correction.
        ASSERT_TRUE(i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("codewords ")));
        qvxqr::TEncoder dataEncoder(0);
        qvxqr::TQRCode dataCode;
        dataEncoder.Encode(fields[0], fields[1].toInt(), dataCode,
                           qvxqr::TErrorCorrectionLevel::FromOrdinal(fields[2].toInt()));
        // The data bits are compared apart from the modules, so a failure tells whether the text
        // encoding or a later step is wrong.
        EXPECT_EQ(dataEncoder.DataBits().ToByteArray().toHex().toStdString(), lines[i + 1].mid(10).toStdString());
        // Now on the codewords line, so that module row r, counted from 1, is line i + r.
        ++i;
        TqvxBarcodeQR qr;
        qr.SetEncoding(TQRCodeEncoding(fields[1].toInt()));
        qr.SetErrorLevels(TQRErrorLevels(fields[2].toInt()));
        qr.SetQRQuietZone(fields[3].toInt());
        qr.SetText(fields[0]);
        const int side = qr.ModuleRows();
        QString drawn;
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c)
                drawn += qr.IsDark(r, c) ? QLatin1Char('1') : QLatin1Char('0');
            drawn += QLatin1Char('\n');
        }
        QString expected;
        // A table that ends too soon gives a shorter expected text and fails the comparison,
        // without reading past the last line.
        for (int r = 1; r <= side && i + r < lines.size(); ++r)
            expected += lines[i + r] + QLatin1Char('\n');
        EXPECT_EQ(drawn.toStdString(), expected.toStdString()) << lines[i].toStdString();
        ++symbols;
        // The table itself is zint's symbol for our version, level and mask, quiet zone aside.
        qvxqr::TEncoder encoder(0);
        qvxqr::TQRCode code;
        // Encoded once more to learn the version and mask that were chosen. zint is given the same
        // two, since another mask would change the modules even for equal data.
        encoder.Encode(fields[0], fields[1].toInt(), code, qvxqr::TErrorCorrectionLevel::FromOrdinal(fields[2].toInt()));
        int zintSide = 0;
        QString error;
        const std::vector<std::uint8_t> zint =
            qvxtest::ZintQR(fields[0].toUtf8(), code.Version, fields[2].toInt(), code.MaskPattern, zintSide, error);
        // When zint refuses, zintSide stays 0. The test then stops here with zint's message,
        // before the empty vector is indexed.
        ASSERT_EQ(zintSide + 2 * fields[3].toInt(), side) << error.toStdString();
        // zint's square has no quiet zone, so its module (0, 0) is compared with ours at (q, q)
        // for a quiet zone of q modules.
        for (int r = 0; r < zintSide; ++r)
            for (int c = 0; c < zintSide; ++c)
                ASSERT_EQ(zint[std::size_t(r) * zintSide + c], qr.IsDark(r + fields[3].toInt(), c + fields[3].toInt()))
                    << fields[0].toStdString() << " at " << r << ", " << c;
    }
    // Without this, a file with no recognisable block would pass with nothing compared.
    EXPECT_GE(symbols, 3);
}

} // namespace
