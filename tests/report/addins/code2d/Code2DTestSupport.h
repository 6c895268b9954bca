#pragma once
// Shared pieces of the 2D code tests: a symbol's modules as an image and as text, zxing-cpp's
// reading of them, and zint's symbol for the same input in the same form.
#include "code2d/qvxBarcode2DBase.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/Result.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qvxtest {

// The module bitmap, Scale pixels a module (ScaleY pixels a row), with a light quiet zone of
// Quiet modules on every side.
QImage ModuleImage(const TqvxBarcode2DBase &Symbol, int Scale, int ScaleY, int Quiet);

// zxing-cpp's reading of the module bitmap.
ZXing::Result DecodeSymbol(const TqvxBarcode2DBase &Symbol, ZXing::BarcodeFormat Format, int Scale = 3,
                           int ScaleY = 3);

// The decoded bytes as a QByteArray.
QByteArray DecodedBytes(const ZXing::Result &Result);

// The error correction level zxing-cpp read ("2" for PDF417 level 2, "M" for QR M).
std::string EcLevel(const ZXing::Result &Result);

// The modules as rows of "0" and "1" joined by "\n".
QByteArray ModuleRows(const TqvxBarcode2DBase &Symbol);

// zint's symbol for the bytes in the same form, or an empty string with the reason in Error.
QByteArray ZintRows(int Symbology, const QByteArray &Input, int Option1, int Option2, int Option3,
                    QString &Error);

// A table of inputs with their expected symbols under tests/data/code2d: one case a line,
// "text | options | expected", "#" starts a comment. In the text, \xNN is a byte and \\ a
// backslash. With QVX_WRITE_CODE2D_TABLES=1 in the environment the tests write what the encoder
// makes into the expected column instead of comparing (for new cases, checked by the readers).
struct TGoldenCase
{
    QByteArray Text;
    QByteArray Options;
    QByteArray Expected;
};
// Runs Make over every case of the table and compares what it returns with the expected column
// (or writes it there, see above).
void CheckGoldenTable(const QString &Name, const std::function<QByteArray(const TGoldenCase &)> &Make);

// Numbers joined by blanks ("5 902 138").
QByteArray JoinNumbers(const std::vector<int> &Numbers);

// Options "key=value,key=value" as a map.
std::map<QByteArray, QByteArray> ParseOptions(const QByteArray &Options);

// The modules as rows of hexadecimal digits (leftmost module in the high bit) joined by "/".
QByteArray ModuleHex(const TqvxBarcode2DBase &Symbol);

} // namespace qvxtest
