#pragma once
// Shared pieces of the 2D code tests: reading a symbol back with zxing-cpp and building the
// same QR symbol with zint.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace qvxtest {

// What zxing-cpp read from an image: empty Format when nothing was found.
struct TDecoded
{
    std::string Format;
    std::string Text;      // UTF-8, after ECI
    QByteArray Bytes;      // the raw content bytes
    std::string ECLevel;
    bool HasECI = false;
};
TDecoded DecodeImage(const QImage &Image);

// A module square (row-major, 1 dark) drawn at Scale pixels per module with a four-module
// light margin, for the reader.
QImage ModulesToImage(const std::vector<std::uint8_t> &Modules, int Side, int Scale = 3);

// zint's QR symbol at a fixed version, level (0 L .. 3 H) and mask, from raw bytes without ECI;
// row-major modules, empty with the reason in Error when zint refuses.
std::vector<std::uint8_t> ZintQR(const QByteArray &Data, int Version, int Level, int Mask, int &Side, QString &Error);

} // namespace qvxtest
