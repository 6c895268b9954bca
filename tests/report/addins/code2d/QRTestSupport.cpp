/*
 * Reads drawn symbols back through zxing-cpp and builds reference QR symbols through zint. A
 * row-major vector with one byte per module is the common form: ZintQR fills one, ModulesToImage
 * paints one, and DecodeImage reads a painted image. The functions share no state. The define has
 * to come before the ZXing headers, which pick the string type of Result::text() from it.
 */
#define ZX_USE_UTF8
#include "QRTestSupport.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <zint.h>

#include <memory>

namespace qvxtest {

TDecoded DecodeImage(const QImage &Image)
{
    const QImage gray = Image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into gray's pixels, so gray must outlive the read; QImage pads its
    // rows, hence the explicit stride.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix | ZXing::BarcodeFormat::PDF417);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    TDecoded decoded;
    if (!result.isValid())
        return decoded;
    decoded.Format = ZXing::ToString(result.format());
    decoded.Text = result.text();
    const ZXing::ByteArray &bytes = result.bytes();
    decoded.Bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    decoded.ECLevel = result.ecLevel();
    decoded.HasECI = result.hasECI();
    return decoded;
}

QImage ModulesToImage(const std::vector<std::uint8_t> &Modules, int Side, int Scale)
{
    // Side 21 at Scale 3 gives 12 + 63 + 12 = 87 pixels.
    const int margin = 4 * Scale;
    QImage image(Side * Scale + 2 * margin, Side * Scale + 2 * margin, QImage::Format_Grayscale8);
    image.fill(255);
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c)
            if (Modules[std::size_t(r) * Side + c])
                for (int dy = 0; dy < Scale; ++dy)
                    for (int dx = 0; dx < Scale; ++dx)
                        image.scanLine(margin + r * Scale + dy)[margin + c * Scale + dx] = 0;
    return image;
}

std::vector<std::uint8_t> ZintQR(const QByteArray &Data, int Version, int Level, int Mask, int &Side, QString &Error)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = Level + 1;
    symbol->option_2 = Version;
    // zint takes the mask plus one in the second byte, 0 there meaning its own choice: mask 0
    // becomes 0x100.
    symbol->option_3 = (Mask + 1) << 8;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(Data.constData()),
                                   int(Data.size()));
    // Warnings lie below ZINT_ERROR and still give a symbol. On an error Side keeps the caller's
    // value.
    if (rc >= ZINT_ERROR) {
        Error = QString::fromLatin1(symbol->errtxt);
        return {};
    }
    Side = symbol->width;
    std::vector<std::uint8_t> modules(std::size_t(Side) * Side);
    // Eight modules share a byte, lowest bit first: column 10 is bit 2 of byte 1.
    for (int r = 0; r < symbol->rows; ++r)
        for (int c = 0; c < Side; ++c)
            modules[std::size_t(r) * Side + c] = (symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1;
    return modules;
}

} // namespace qvxtest
