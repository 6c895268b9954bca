// The barcode report object: sizing, alignment, the error shown in its frame, its font cap,
// template storage and palette entries.
#define ZX_USE_UTF8
#include "barcode/qvxBarcode.h"
#include "Components.h"
#include "qvxClass_datasets.h"
#include "qvxClass_frames.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Puts barcode objects into a report and checks how they size and place themselves, what they
// draw, what they save and load, and how the palette lists and creates them. SetUp makes the
// report, NewBarcode adds an object with a fixed starting frame, and DrawnAt1 draws it at scale 1.
// Drawing is also what gives an object its final size and its error text, so these are read after
// a draw. Where the image has to fit the object, a first draw without a canvas supplies the size.
// GoogleTest builds the fixture anew for each test, so no report is shared between them.
class BarcodeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<TqvxReport>(nullptr);
        // Called by hand because C++ has no such hook after a constructor; the second report in
        // the round trip test needs the same call.
        FReport->AfterConstruction();
    }

    TqvxBarCodeView *NewBarcode(TqvxBarcodeType Type, const QString &Text)
    {
        auto *view = NewComponent<TqvxBarCodeView>(FReport.get());
        view->SetBarType(Type);
        view->SetText(Text);
        // Later checks count on these numbers: the left edge at 100, the right edge at 150, and
        // rows 20 to 79.
        view->SetBounds(100, 20, 50, 60);
        return view;
    }

    QImage DrawnAt1(TqvxBarCodeView *view)
    {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // Scale 1 and no offset make report units and image pixels the same, so the tests can read
        // pixels at the object's own coordinates.
        view->Draw(&p, 1, 1, 0, 0);
        p.end();
        return image;
    }

    std::unique_ptr<TqvxReport> FReport;
};

TEST_F(BarcodeViewTest, SizeFollowsPatternZoomAndReservedRoom)
{
    const struct {
        TqvxBarcodeType Type;
        const char *Text;
        int Rotation;
        Extended Zoom;
        // Along the modules the size is (reserved room + modules) * Zoom; across them the starting
        // 50 or 60 stays. UPC-A at 90 degrees gives a height of (8 + 95 + 9) * 1.5 = 168 and keeps
        // the width 50. The Code 128 case has nine symbols of 11 modules and a stop of 13, so 112.
        Extended Width, Height;
    } cases[] = {
        {bcCodeEAN13, "590123412345", 0, 2, (8 + 95) * 2, 60},
        {bcCodeUPC_A, "03600029145", 90, 1.5, 50, (8 + 95 + 9) * 1.5},
        {bcCodeUPC_E0, "123456", 180, 1, 51 + 9, 60},
        {bcCode128, "Ab12345678", 270, 1, 50, 11 * 9 + 13}, // start, A, b, Code C, four pairs, check, stop
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TqvxBarCodeView *view = NewBarcode(c.Type, QString::fromLatin1(c.Text));
        view->SetRotation(c.Rotation);
        view->SetZoom(c.Zoom);
        // The image is not needed here; the draw is made for the size it gives the object.
        DrawnAt1(view);
        EXPECT_TRUE(view->ErrorText().isEmpty()) << view->ErrorText().toStdString();
        EXPECT_EQ(view->Width(), c.Width);
        EXPECT_EQ(view->Height(), c.Height);
    }
}

TEST_F(BarcodeViewTest, BarsOfAnEAN13StartAfterTheRoomForTheFirstDigit)
{
    TqvxBarCodeView *view = NewBarcode(bcCodeEAN13, QStringLiteral("590123412345"));
    view->SetZoom(2);
    // The room for the first digit is kept even when the digits are hidden, so the bars still
    // start 8 pixels in.
    view->SetShowText(false);
    const QImage image = DrawnAt1(view);
    // The reserved room is scaled by the scale, not by Zoom: 8 pixels at scale 1.
    const int y = 50;
    // Starts at the object's left edge and stops at the first dark column, which is the first
    // guard bar.
    int first = 100;
    while (first < 400 && qGray(image.pixel(first, y)) >= 128)
        ++first;
    EXPECT_EQ(first, 108);
}

TEST_F(BarcodeViewTest, HAlignKeepsTheChosenEdge)
{
    const struct {
        TqvxHAlign Align;
        // The symbol is 67 wide in a frame of 50. Keeping the right edge at 150 moves the left to
        // 83, keeping the centre moves it to 91.5, and haBlock behaves like haLeft.
        Extended Left;
    } cases[] = {{haLeft, 100}, {haRight, 100 + 50 - 67}, {haCenter, 100 + (50 - 67) / 2.0L},
                 {haBlock, 100}};
    for (const auto &c : cases) {
        // A new object for each case, since the draw changes both Left and Width.
        TqvxBarCodeView *view = NewBarcode(bcCodeEAN8, QStringLiteral("1234567"));
        view->SetHAlign(c.Align);
        DrawnAt1(view);
        EXPECT_EQ(view->Width(), 67);
        EXPECT_EQ(view->Left(), c.Left) << int(c.Align);
    }
}

TEST_F(BarcodeViewTest, AnEncodingErrorShowsInRedAndKeepsTheSize)
{
    TqvxBarCodeView *view = NewBarcode(bcCodeEAN8, QStringLiteral("ABC"));
    const QImage image = DrawnAt1(view);
    EXPECT_EQ(view->ErrorText(), QStringLiteral("Barcode must be numeric"));
    EXPECT_EQ(view->Width(), 50);
    EXPECT_EQ(view->Height(), 60);
    // After the failed draw the generator holds 12345678, the text a new palette object starts
    // with, and not the refused ABC.
    EXPECT_EQ(view->Barcode().Text, QByteArray("12345678"));
    // Counts reddish pixels inside the unchanged frame of 50 x 60. The loose limits allow for
    // smoothed glyph edges.
    int red = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 100; x < 150; ++x)
            red += image.pixelColor(x, y).red() > 150 && image.pixelColor(x, y).green() < 100;
    EXPECT_GT(red, 10);

    // Values a template can carry that the generator refuses.
    TqvxBarCodeView *wide = NewBarcode(bcCode128, QStringLiteral("A"));
    wide->SetWideBarRatio(500);
    DrawnAt1(wide);
    EXPECT_FALSE(wide->ErrorText().isEmpty());
    EXPECT_EQ(wide->Width(), 50);
    TqvxBarCodeView *zoomed = NewBarcode(bcCode128, QStringLiteral("A"));
    // A size at this zoom would lie far beyond what an int coordinate can hold; the object has to
    // report an error instead.
    zoomed->SetZoom(1e30L);
    DrawnAt1(zoomed);
    EXPECT_FALSE(zoomed->ErrorText().isEmpty());
}

TEST_F(BarcodeViewTest, ZoomBelowTheLimitDrawsAsOneAndFontStaysAtNinePoints)
{
    TqvxBarCodeView *view = NewBarcode(bcCode39, QStringLiteral("A"));
    view->SetZoom(0);
    DrawnAt1(view);
    // The draw writes the corrected value back to the property; it does not merely use 1 for
    // itself.
    EXPECT_EQ(view->Zoom(), 1.0L);
    view->Font()->SetSize(12);
    // The cap acts as soon as the font is changed, with no draw in between, and it is only an
    // upper limit: 7 is kept as set.
    EXPECT_EQ(view->Font()->Size(), 9);
    view->Font()->SetSize(7);
    EXPECT_EQ(view->Font()->Size(), 7);
}

TEST_F(BarcodeViewTest, TemplateRoundTripIsByteIdentical)
{
    TqvxBarCodeView *view = NewBarcode(bcCodeUPC_E1, QStringLiteral("123456"));
    view->SetName(QStringLiteral("BarCode1"));
    view->SetCalcCheckSum(true);
    view->SetRotation(90);
    view->SetWideBarRatio(2.5);
    // 1.25 and the ratio 2.5 are exact in binary, so the loaded zoom can be compared for equality.
    view->SetZoom(1.25);
    view->SetHAlign(haCenter);
    view->SetExpression(QStringLiteral("<ds.\"code\">"));
    TqvxXMLSerializer serializer(nullptr);
    const QString text = serializer.ObjToXML(view);
    // Enumerations are stored by name, so renaming a constant would change the template format.
    EXPECT_TRUE(text.contains(QStringLiteral("BarType=\"bcCodeUPC_E1\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("HAlign=\"haCenter\"")));
    // Properties at their default are left out of the template. The leading space makes the search
    // match a whole attribute name and not the end of a longer one.
    for (const char *absent : {" Color=", " BrushStyle=", " URL=", " ShowText=", " Cursor="})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;

    // A loaded report has its data page; this one has it before its first save.
    NewComponent<TqvxDataPage>(FReport.get())->SetName(QStringLiteral("Data"));
    QBuffer first;
    first.open(QIODevice::ReadWrite);
    FReport->SaveToStream(&first);
    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    // Saving left the position at the end of the buffer; without going back the load would find
    // nothing to read.
    first.seek(0);
    copy.LoadFromStream(&first);
    auto *loaded = dynamic_cast<TqvxBarCodeView *>(copy.FindObject(QStringLiteral("BarCode1")));
    ASSERT_NE(loaded, nullptr);
    // These spot checks are needed beside the byte comparison, which would also pass if the first
    // save had already lost a property.
    EXPECT_EQ(loaded->BarType(), bcCodeUPC_E1);
    EXPECT_EQ(loaded->HAlign(), haCenter);
    EXPECT_EQ(loaded->Zoom(), 1.25L);
    QBuffer second;
    second.open(QIODevice::ReadWrite);
    copy.SaveToStream(&second);
    // Saving the loaded copy must give the same bytes, which covers every property written and not
    // just those checked above.
    EXPECT_EQ(first.data(), second.data());
}

TEST_F(BarcodeViewTest, ZxingReadsWhatTheObjectDraws)
{
    const struct {
        TqvxBarcodeType Type;
        const char *Text;
        ZXing::BarcodeFormat Format;
        // With the check sum on, the EAN and UPC texts gain a digit: 590123412345 becomes
        // 5901234123457. The Code 128 and Codabar texts read back as they were set.
        const char *Expected;
    } cases[] = {{bcCodeEAN13, "590123412345", ZXing::BarcodeFormat::EAN13, "5901234123457"},
                 {bcCodeUPC_A, "03600029145", ZXing::BarcodeFormat::UPCA, "036000291452"},
                 {bcCode128, "Ab12345678", ZXing::BarcodeFormat::Code128, "Ab12345678"},
                 {bcCodeCodabar, "31117013206375", ZXing::BarcodeFormat::Codabar, "31117013206375"}};
    for (const auto &c : cases) {
        for (int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE(std::string(c.Text) + " rotation " + std::to_string(rotation));
            TqvxBarCodeView *view = NewBarcode(c.Type, QString::fromLatin1(c.Text));
            view->SetCalcCheckSum(true);
            view->SetRotation(rotation);
            view->SetZoom(2);
            view->SetBounds(30, 30, 60, 60);
            view->Draw(nullptr, 1, 1, 0, 0); // sizes it first, as the engine's first draw does
            // The object stands at 30, so 60 more than its size leaves 30 pixels, 15 modules at
            // zoom 2, of white on every side. This needs the size from the draw before.
            QImage image(int(view->Width()) + 60, int(view->Height()) + 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            view->Draw(&p, 1, 1, 0, 0);
            p.end();
            const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
            const ZXing::ImageView imageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                             int(grey.bytesPerLine()));
            ZXing::DecodeHints hints;
            hints.setFormats(c.Format);
            const ZXing::Result r = ZXing::ReadBarcode(imageView, hints);
            EXPECT_TRUE(r.isValid());
            EXPECT_EQ(r.text(), c.Expected);
        }
    }
}

// On a canvas of 600 dots per inch (a printer's, a PDF page's) the symbol has the object's size,
// as on the screen: it is not scaled once more by the device's resolution. ZXing reads it there.
TEST_F(BarcodeViewTest, TheSymbolHasTheObjectsSizeOnA600DpiCanvas)
{
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        TqvxBarCodeView *view = NewBarcode(bcCode128, QStringLiteral("QVX-128"));
        view->SetRotation(rotation);
        view->SetBounds(20, 20, 60, 60);
        view->Draw(nullptr, 1, 1, 0, 0);
        // 600 / 96 = 6.25: one report unit is a pixel at 96 dots per inch, so the object at 20
        // begins at pixel 125.
        constexpr Extended k = 6.25;
        const QRect object(int(20 * k), int(20 * k), int(Round(view->Width() * k)), int(Round(view->Height() * k)));
        QImage image(object.right() + 200, object.bottom() + 200, QImage::Format_RGB32);
        // The image has to claim 600 dpi, given in dots per metre, because a second scaling by the
        // device's resolution is what this test would catch.
        image.setDotsPerMeterX(int(600 / 0.0254));
        image.setDotsPerMeterY(int(600 / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        view->Draw(&p, k, k, 0, 0);
        p.end();
        // Grows to the smallest rectangle around all dark pixels. It starts out null, so the first
        // dark pixel has to set it.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink = ink.isNull() ? QRect(x, y, 1, 1) : ink.united(QRect(x, y, 1, 1));
        // The tolerance of 7 pixels below is one module of 6.25 rounded up.
        ASSERT_FALSE(ink.isNull());
        // Within a module of the object: the turned symbols stand one module along, at every scale.
        EXPECT_TRUE(object.adjusted(-7, -7, 7, 7).contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width()
                                                                 << "x" << ink.height() << " object " << object.width() << "x"
                                                                 << object.height();
        // The bars run from one end of the object to the other.
        const bool horizontal = rotation == 0 || rotation == 180;
        // Lying inside the object is not enough, as a symbol drawn too small would pass too; the
        // ink must also span the length to within two pixels.
        EXPECT_GE(horizontal ? ink.width() : ink.height(), (horizontal ? object.width() : object.height()) - 2);
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        const ZXing::ImageView imageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                         int(grey.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::Code128);
        const ZXing::Result r = ZXing::ReadBarcode(imageView, hints);
        EXPECT_TRUE(r.isValid());
        EXPECT_EQ(r.text(), "QVX-128");
    }
}

// The digits take the object's font, its colour included; the bars keep theirs.
TEST_F(BarcodeViewTest, DigitsAreDrawnInTheFontsColour)
{
    // The two values mirror each other in their outer bytes, so a mix-up of red and blue would
    // show.
    for (const TColor colour : {TColor(0x0000FF), TColor(0xFF0000)}) {
        SCOPED_TRACE(colour);
        TqvxBarCodeView *view = NewBarcode(bcCode39, QStringLiteral("CODE39"));
        view->Font()->SetColor(colour);
        const QImage image = DrawnAt1(view);
        const QColor want = qvxColor(colour);
        int digits = 0;
        int black = 0;
        // The digits stand in the lowest 14 rows of the object, the text height at nine points.
        const int textTop = int(view->Top() + view->Height()) - 14;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Smoothed glyph edges blend into the background, so a pixel counts as the font's
                // colour within 60 per channel.
                const bool isWanted = std::abs(c.red() - want.red()) < 60 && std::abs(c.green() - want.green()) < 60
                                      && std::abs(c.blue() - want.blue()) < 60 && c != Qt::white;
                if (isWanted && y >= textTop)
                    ++digits;
                if (qGray(c.rgb()) < 40 && y >= textTop && c.red() < 40 && c.green() < 40 && c.blue() < 40)
                    ++black;
            }
        EXPECT_GT(digits, 20);
        // No near-black pixel may be left in the strip, neither from digits in the wrong colour
        // nor from bars reaching down into it.
        EXPECT_EQ(black, 0);
    }
}

class TBarcodeTestData : public TqvxDataSet
{
public:
    using TqvxDataSet::TqvxDataSet;
    // Answers for the field "code" only and gives null for any other name, so reading 4711 also
    // proves that the object asks for its DataField.
    Variant GetValue(const QString &Index) override { return Index == QStringLiteral("code") ? Value : Variant::Null(); }
    Variant Value;
};

TEST_F(BarcodeViewTest, GetDataTakesTheFieldsValueAndNullAsEmpty)
{
    auto *data = NewComponent<TBarcodeTestData>(FReport.get());
    TqvxBarCodeView *view = NewBarcode(bcCode128, QStringLiteral("old"));
    view->SetDataSet(data);
    view->SetDataField(QStringLiteral("code"));
    data->Value = Variant(4711);
    view->GetData();
    EXPECT_EQ(view->Text(), QStringLiteral("4711"));
    // A null value has to clear the text; otherwise the 4711 of the previous record would be
    // printed again.
    data->Value = Variant::Null();
    view->GetData();
    EXPECT_EQ(view->Text(), QString());
    // Unbound and without an expression, the text stays.
    view->SetDataSet(nullptr);
    view->SetText(QStringLiteral("kept"));
    view->GetData();
    EXPECT_EQ(view->Text(), QStringLiteral("kept"));
}

TEST_F(BarcodeViewTest, RealBoundsTakeInTheDigitsOutsideTheBars)
{
    const struct {
        TqvxBarcodeType Type;
        const char *Text;
        int Rotation;
        // Offsets from the object's own edges, negative to the left and upwards. EAN-13 has a
        // digit only before the bars, UPC-A one at each end, and the single UPC-E0 digit changes
        // from right to left at 180 degrees.
        Extended DLeft, DTop, DRight, DBottom;
    } cases[] = {
        {bcCodeEAN13, "590123412345", 0, -8, 0, 0, 0},
        {bcCodeUPC_A, "03600029145", 90, 0, -8, 0, 8},
        {bcCodeUPC_E0, "123456", 180, -8, 0, 0, 0},
        {bcCodeUPC_A, "03600029145", 270, 0, -8, 0, 8},
        {bcCode39, "A", 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TqvxBarCodeView *view = NewBarcode(c.Type, QString::fromLatin1(c.Text));
        view->SetRotation(c.Rotation);
        // The bounds are taken first and the object's edges read afterwards, so both sides of the
        // comparison describe the same state.
        const TqvxRect r = view->GetRealBounds();
        EXPECT_EQ(r.Left, view->Left() + c.DLeft);
        EXPECT_EQ(r.Top, view->Top() + c.DTop);
        EXPECT_EQ(r.Right, view->Left() + view->Width() + c.DRight);
        EXPECT_EQ(r.Bottom, view->Top() + view->Height() + c.DBottom);
    }
    // A text wider than the symbol widens the bounds on both sides.
    TqvxBarCodeView *narrow = NewBarcode(bcCode39, QStringLiteral("abcdefghijkl")); // start and stop only
    const TqvxRect r = narrow->GetRealBounds();
    EXPECT_LT(r.Left, narrow->Left());
    // Equal overhang on both sides means the text is centred on the bars.
    EXPECT_EQ(narrow->Left() - r.Left, r.Right - (narrow->Left() + narrow->Width()));
}

TEST(BarcodeRegistration, PaletteHasTheCategoryThenOneEntryPerSymbology)
{
    TqvxObjectCollection &registry = ObjectRegistry();
    int at = -1;
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        // The symbology entries carry the same category name, so the missing class is what marks
        // the heading.
        if (!item->ClassRef && item->CategoryName == QStringLiteral("Barcode")) {
            at = i;
            break;
        }
    }
    // Stops here if there is no heading, because at is used as an index from now on.
    ASSERT_GE(at, 0);
    EXPECT_EQ(registry.GetObjectItem(at)->ButtonHint, QStringLiteral("obCatBarcode"));
    EXPECT_EQ(registry.GetObjectItem(at)->ButtonImageIndex, 23);
    // In the order of the symbology numbers, since the loop uses one counter for Flags and for
    // this array. A new symbology needs its hint here at the matching place.
    const char *hints[] = {"2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended", "Code128",
                           "Code128A", "Code128B", "Code128C", "Code93", "Code93Extended", "MSI", "PostNet", "Codabar",
                           "EAN8", "EAN13", "UPC_A", "UPC_E0", "UPC_E1", "UPC_Supp2", "UPC_Supp5", "EAN128",
                           "EAN128A", "EAN128B", "EAN128C"};
    for (int flags = 0; flags < BarcodeTypeCount; ++flags) {
        // The entries must follow the heading without a gap; the one for symbology 0 is at + 1.
        const TqvxObjectItem *item = registry.GetObjectItem(at + 1 + flags);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ClassRef, &TqvxBarCodeView::StaticClassInfo());
        EXPECT_EQ(item->Flags, flags);
        EXPECT_EQ(item->ButtonHint, QString::fromLatin1(hints[flags]));
        EXPECT_EQ(item->CategoryName, QStringLiteral("Barcode"));
        EXPECT_EQ(item->ButtonImageIndex, 23);
    }
}

TEST_F(BarcodeViewTest, APaletteEntryInsertsItsSymbology)
{
    // The last argument is the number a palette entry carries in Flags, and the new object takes
    // it as its symbology.
    TqvxComponent *made = TqvxComponent::DesignCreate(TqvxBarCodeView::StaticClassInfo(), FReport.get(), bcCodeEAN13);
    auto *view = dynamic_cast<TqvxBarCodeView *>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->BarType(), bcCodeEAN13);
    // A new object starts with a sample text, so it has something to draw before any data is
    // bound.
    EXPECT_EQ(view->Text(), QStringLiteral("12345678"));
}

} // namespace
