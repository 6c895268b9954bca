// DrawBarcode: the symbol fills its rectangle module for module, and what it draws is read back
// by zxing-cpp at several zooms and in the four rotations.
#define ZX_USE_UTF8
#include "BarcodeTestSupport.h"
#include "Exceptions.h"
#include "barcode/qvxBarcod.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Draws symbols with TqvxBarcode into images in memory and checks them in two ways: by reading
// single pixels against the module pattern or worked-out positions, and by giving the whole image
// to zxing-cpp. A generator is set up first and then asked for its width in modules, from which
// the image and the rectangle are sized, so type, text and checksum have to be in place before
// that. Render and Decode carry the decoding path; cases that need another layout paint for
// themselves. Lengths are in modules until multiplied by the zoom.
constexpr int BarLength = 50;

// The symbol drawn zoom pixels per module into a white image with a quiet zone of ten modules
// all round.
QImage Render(TqvxBarcode &b, int zoom, int angle, bool showText, int *modules = nullptr)
{
    b.Angle = angle;
    // The width comes back in modules and the rectangle is an exact multiple of it; with a
    // fraction of a pixel per module the columns would come out uneven.
    const int w = b.Width();
    if (modules)
        *modules = w;
    const int q = 10 * zoom;
    // At 90 and 270 degrees the modules run down the image, so the width in modules becomes the
    // height. With 95 modules at zoom 2 the symbol takes 190 x 100 pixels lying and 100 x 190
    // turned, and the quiet zones add 40 each way.
    const bool vertical = angle == 90 || angle == 270;
    const QSize symbol = vertical ? QSize(BarLength * zoom, w * zoom) : QSize(w * zoom, BarLength * zoom);
    QImage image(symbol + QSize(2 * q, 2 * q), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    b.DrawBarcode(p, QRect(QPoint(q, q), symbol), showText);
    // Painting ends here so that no active painter is left on the image when it is returned.
    p.end();
    return image;
}

ZXing::Result Decode(const QImage &image, ZXing::BarcodeFormats formats, bool addOn = false)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into grey, which has to live until the read is done. The row stride is
    // passed because QImage pads its rows to four bytes: 230 grey pixels take 232.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // Full ASCII Code 39 writes lower case letters and much punctuation as pairs of characters.
    // With this on the reader folds the pairs back, so the result compares with the text that was
    // set.
    hints.setTryCode39ExtendedMode(true);
    // Require rejects an EAN symbol without a readable add-on, so a valid result means that both
    // parts were read.
    if (addOn)
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    return ZXing::ReadBarcode(view, hints);
}

TEST(BarcodeDrawing, EveryModuleFillsItsColumnsAtEveryZoom)
{
    const struct {
        int Type;
        const char *Text;
    } cases[] = {{bcCode128, "Ab12345678"}, {bcCode39, "CODE39"}, {bcCodeEAN13, "590123412345"},
                 {bcCode_2_5_matrix, "1234"}, {bcCodeMSI, "1234"}};
    for (const auto &c : cases) {
        for (int zoom : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(c.Text) + " zoom " + std::to_string(zoom));
            TqvxBarcode b;
            b.Typ = c.Type;
            b.Text = c.Text;
            const QByteArray modules = qvxtest::OurModules(b);
            const QImage image = Render(b, zoom, 0, false);
            const int q = 10 * zoom;
            // One row through the middle of the bars stands for the whole symbol; at zoom 3 that
            // is row 30 + 75 = 105 of 210.
            const int y = q + BarLength * zoom / 2;
            QByteArray drawn;
            // The row is read from edge to edge, quiet zones included, so ink outside the
            // rectangle or a shift by one pixel fails as well as a wrong module.
            for (int x = 0; x < image.width(); ++x)
                drawn += qGray(image.pixel(x, y)) < 128 ? '1' : '0';
            QByteArray expected = QByteArray(q, '0');
            // Each module is repeated zoom times: at zoom 3 the modules 101 become 111000111. The
            // strings must also agree in length, which ties Width() to the pattern.
            for (char m : modules)
                expected += QByteArray(zoom, m);
            expected += QByteArray(q, '0');
            EXPECT_EQ(drawn.toStdString(), expected.toStdString());
        }
    }
}

TEST(BarcodeDrawing, ShortBarsCoverTheLowerTwoFifths)
{
    TqvxBarcode b;
    b.Typ = bcCodePostNet;
    b.Text = "0";
    b.Ratio = 1;
    const QImage image = Render(b, 4, 0, false);
    // Must match the quiet zone Render leaves, ten modules at zoom 4. The samples take each
    // element as one module wide, so element 7 is module 6, at pixels 64 to 67, and is read at 65.
    const int q = 40;
    // Element 7 is the first short bar ("5151A1..." after the start "51").
    auto dark = [&](int module, int fromTop) { return qGray(image.pixel(q + module * 4 + 1, q + fromTop)) < 128; };
    EXPECT_TRUE(dark(0, 2));
    EXPECT_TRUE(dark(6, BarLength * 4 - 3));
    // The symbol is 200 pixels high, so the lower two fifths begin at 120. Row 100 is still white
    // in a short bar, while rows 140 and 197 are dark.
    EXPECT_FALSE(dark(6, BarLength * 4 / 2));
    EXPECT_TRUE(dark(6, BarLength * 4 * 7 / 10));
}

TEST(BarcodeDrawing, RetailGuardBarsReachBelowTheDigitGroups)
{
    TqvxBarcode b;
    b.Typ = bcCodeEAN13;
    b.Text = "590123412345";
    b.Checksum = true;
    const int w = b.Width();
    const int mh = 80;
    QImage image(w + 40, mh + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    b.DrawBarcode(p, QRect(20, 20, w, mh), true);
    p.end();
    // Arial 9 points is 12 pixels at 96 dpi: th = 14.
    const int th = 14;
    // Walks down a column from the top of the rectangle and returns the offset of the last dark
    // row. A column that is light at the top gives -1.
    auto barEnd = [&](int module) {
        int y = 20;
        while (y < image.height() && qGray(image.pixel(20 + module, y)) < 128)
            ++y;
        return y - 1 - 20;
    };
    // The guard bar gives up half the text height and ends at row 73; the data bar below ends at
    // row 63, ten rows higher.
    EXPECT_EQ(barEnd(0), mh - th / 2);
    // Modules 0 to 2 are the start guard, so the search for a data bar begins behind them, on a
    // row near the top where the bars are dark.
    int dataBar = 3;
    while (qGray(image.pixel(20 + dataBar, 25)) >= 128)
        ++dataBar;
    EXPECT_EQ(barEnd(dataBar), mh - th - 2 - 1);
    // The text sits in the blanked strip below the bars.
    int dark = 0;
    // These columns lie between the start and centre guards, and the data bars end at image row
    // 83, above the first row counted here, 86. Dark pixels found here therefore belong to the
    // digits.
    for (int x = 20 + 3; x < 20 + 44; ++x)
        for (int y = 20 + mh - th; y < 20 + mh; ++y)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
}

TEST(BarcodeDrawing, FrameAndRoomForTheTextFollowTheAngle)
{
    // A target of two units per module and 100 pixels across the bars: a frame of w x 50 units.
    // Arial 9 points gives th = 14: retail symbols give up th div 2 = 7 units of bar length,
    // the others th + 2 = 16, moved to the far side at 180 and 270 degrees.
    const struct {
        int Type;
        double Angle;
        bool ShowText;
        // What the generator holds after recording. The EAN-13 at 180 degrees keeps 43 units of
        // bar and starts at 8; the add-on keeps 50 - 16 = 34 and starts at 16. At 90 degrees the
        // bars are shortened but not moved.
        int Height, Left, Top;
    } cases[] = {
        {bcCodeEAN13, 0, false, 50, 0, 0},
        {bcCodeEAN13, 0, true, 43, 0, 0},
        {bcCodeEAN13, 180, true, 43, 0, 8},
        {bcCodeEAN13, 90, true, 43, 0, 0},
        {bcCodeEAN13, 270, true, 43, 8, 0},
        {bcCodeEAN13, 45, false, 50, 0, 0}, // every angle but exactly 0 and 180 is upright
        {bcCodeEAN13, 180.5, false, 50, 0, 0},
        {bcCodeUPC_Supp5, 0, true, 34, 0, 0},
        {bcCodeUPC_Supp5, 180, true, 34, 0, 16},
        {bcCodeUPC_Supp5, 270, true, 34, 16, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " angle " + std::to_string(c.Angle));
        TqvxBarcode b;
        b.Typ = c.Type;
        b.Text = c.Type == bcCodeEAN13 ? "590123412345" : "52495";
        b.Checksum = true;
        b.Angle = c.Angle;
        const int w = b.Width();
        const bool horizontal = c.Angle == 0 || c.Angle == 180;
        QPicture picture;
        QSize frame;
        b.RecordBarcode(picture, frame, horizontal ? QSize(2 * w, 100) : QSize(100, 2 * w), c.ShowText);
        // The frame is the target divided by two in both directions, and showing the text does not
        // change it; only the bars inside become shorter.
        EXPECT_EQ(frame, horizontal ? QSize(w, 50) : QSize(50, w));
        EXPECT_EQ(b.Height, c.Height);
        EXPECT_EQ(b.Left, c.Left);
        EXPECT_EQ(b.Top, c.Top);
    }
}

TEST(BarcodeDrawing, ErrorsComeBeforeAnythingIsDrawn)
{
    TqvxBarcode b;
    b.Typ = bcCodeEAN8;
    b.Text = "ABC";
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    try {
        b.DrawBarcode(p, QRect(10, 10, 180, 80), true);
        // Reached only if nothing was thrown. The failure is recorded without leaving the test, so
        // the image is still compared.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Barcode must be numeric"));
    }
    // The exception leaves the painter open on the image, so it is closed before the pixels are
    // compared.
    p.end();
    QImage white(200, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

struct TDecodeCase {
    const char *Name;
    int Type;
    const char *Text;
    bool Check;
    // The one format the reader may look for, so a symbol that reads as some other symbology
    // counts as a failure.
    ZXing::BarcodeFormat Format;
    const char *Expected;
    const char *Identifier; // symbology identifier, or empty to skip
};

TEST(BarcodeDrawing, ZxingReadsEverySymbologyInEveryRotation)
{
    using F = ZXing::BarcodeFormat;
    // Expected differs from Text where the symbol adds or drops something. Code 39 with check sums
    // ABC12 to 10 + 11 + 12 + 1 + 2 = 36, which is the character "-". UPC-E0 keeps the first six
    // digits of 0123450, puts the number system 0 in front and the check digit 7 behind. The Code
    // 128 escapes switch code sets and leave no characters.
    const TDecodeCase cases[] = {
        {"Code 39", bcCode39, "CODE-39. AB", false, F::Code39, "CODE-39. AB", ""},
        {"Code 39 check", bcCode39, "ABC12", true, F::Code39, "ABC12-", ""},
        {"Code 39 full ASCII", bcCode39Extended, "Hello, World!", false, F::Code39, "Hello, World!", ""},
        {"Code 93", bcCode93, "CODE 93", false, F::Code93, "CODE 93", ""},
        {"Code 93 full ASCII", bcCode93Extended, "Hello, World!", false, F::Code93, "Hello, World!", ""},
        {"Code 128 auto", bcCode128, "Ab12345678x1234567y", false, F::Code128, "Ab12345678x1234567y", "]C0"},
        {"Code 128 A", bcCode128A, "ABC&S;a&B;xy&C;1234", false, F::Code128, "ABCaxy1234", ""},
        {"Code 128 A repeated", bcCode128A, "&A;ABC", false, F::Code128, "ABC", ""},
        {"Code 128 B", bcCode128B, "Hello, World!", false, F::Code128, "Hello, World!", ""},
        {"Code 128 C", bcCode128C, "123456&B;7", false, F::Code128, "1234567", ""},
        {"GS1-128", bcCodeEAN128, "0109501101530003", false, F::Code128, "0109501101530003", "]C1"},
        {"GS1-128 C check", bcCodeEAN128C, "12345", true, F::Code128, "123457", "]C1"},
        {"GS1-128 B", bcCodeEAN128B, "10ABC", false, F::Code128, "10ABC", "]C1"},
        {"ITF", bcCode_2_5_interleaved, "12345678", false, F::ITF, "12345678", ""},
        {"ITF check", bcCode_2_5_interleaved, "1234567", true, F::ITF, "12345670", ""},
        {"Codabar", bcCodeCodabar, "12345-$:/.+6", false, F::Codabar, "12345-$:/.+6", ""},
        {"EAN-8", bcCodeEAN8, "1234567", true, F::EAN8, "12345670", ""},
        {"EAN-13", bcCodeEAN13, "590123412345", true, F::EAN13, "5901234123457", ""},
        {"UPC-A", bcCodeUPC_A, "03600029145", true, F::UPCA, "036000291452", ""},
        {"UPC-E0", bcCodeUPC_E0, "0123450", false, F::UPCE, "00123457", ""},
        {"UPC-E0 d6 4", bcCodeUPC_E0, "4567840", false, F::UPCE, "04567840", ""},
        {"UPC-E1", bcCodeUPC_E1, "6543210", false, F::UPCE, "16543214", ""},
    };
    for (const TDecodeCase &c : cases) {
        for (int zoom : {2, 3}) {
            for (int angle : {0, 90, 180, 270}) {
                SCOPED_TRACE(std::string(c.Name) + " zoom " + std::to_string(zoom) + " angle " + std::to_string(angle));
                TqvxBarcode b;
                b.Typ = c.Type;
                b.Text = c.Text;
                b.Checksum = c.Check;
                // The text is drawn too, so the reader has to cope with digits next to the bars in
                // all four rotations.
                const ZXing::Result r = Decode(Render(b, zoom, angle, true), c.Format);
                EXPECT_TRUE(r.isValid());
                EXPECT_EQ(r.text(), c.Expected);
                // The identifier tells GS1-128 (]C1) from plain Code 128 (]C0), which the format
                // and the text alone cannot.
                if (*c.Identifier) {
                    EXPECT_EQ(r.symbologyIdentifier(), c.Identifier);
                }
            }
        }
    }
}

TEST(BarcodeDrawing, ZxingReadsAddOnsBesideAnEAN13)
{
    const struct {
        int Type;
        const char *Text;
        const char *Expected;
    } cases[] = {{bcCodeUPC_Supp5, "52495", "52495"}, {bcCodeUPC_Supp2, "12", "12"}, {bcCodeUPC_Supp2, "13", "13"}};
    for (const auto &c : cases) {
        for (int zoom : {2, 3}) {
            for (int angle : {0, 90, 180, 270}) {
                SCOPED_TRACE(std::string(c.Text) + " zoom " + std::to_string(zoom) + " angle " + std::to_string(angle));
                TqvxBarcode main;
                main.Typ = bcCodeEAN13;
                main.Text = "590123412345";
                main.Checksum = true;
                TqvxBarcode addOn;
                addOn.Typ = c.Type;
                addOn.Text = c.Text;
                main.Angle = angle;
                addOn.Angle = angle;
                const int wm = main.Width();
                const int wa = addOn.Width();
                const int gap = 9;
                const int q = 10 * zoom;
                const int along = (wm + gap + wa) * zoom;
                const bool vertical = angle == 90 || angle == 270;
                QImage image(vertical ? QSize(BarLength * zoom + 2 * q, along + 2 * q) : QSize(along + 2 * q, BarLength * zoom + 2 * q),
                             QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter p(&image);
                // Reading order: the add-on follows the main symbol along the direction its
                // bars are read in, which the rotation turns.
                const int mainAt = angle == 0 || angle == 270 ? 0 : (wa + gap) * zoom;
                // Counterpart of mainAt: whichever symbol is read first lies at 0 and the other
                // behind it and the gap. With 95 modules at zoom 2 and angle 0, the add-on starts
                // at (95 + 9) * 2 = 208.
                const int addOnAt = angle == 0 || angle == 270 ? (wm + gap) * zoom : 0;
                // Places a symbol at an offset along the reading axis; across it both symbols
                // share the same bar length.
                auto rect = [&](int at, int modules) {
                    return vertical ? QRect(q, q + at, BarLength * zoom, modules * zoom)
                                    : QRect(q + at, q, modules * zoom, BarLength * zoom);
                };
                main.DrawBarcode(p, rect(mainAt, wm), false);
                addOn.DrawBarcode(p, rect(addOnAt, wa), false);
                p.end();
                const ZXing::Result r = Decode(image, ZXing::BarcodeFormat::EAN13, true);
                ASSERT_TRUE(r.isValid());
                // The search starts behind the 13 digits of the main number. From the beginning,
                // the add-on 12 would already be found inside 5901234123457.
                EXPECT_NE(r.text().find(c.Expected, 13), std::string::npos) << r.text();
                EXPECT_EQ(r.text().substr(0, 13), "5901234123457");
            }
        }
    }
}

} // namespace
