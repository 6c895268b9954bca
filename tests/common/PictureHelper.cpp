/*
 * Turns an image into a graphic by way of an in-memory PNG.
 */
#include "PictureHelper.h"

#include <QBuffer>
#include <QByteArray>

namespace qvxtest {

std::unique_ptr<TPngImage> PngGraphic(const QImage &Image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, "PNG");
    buffer.close();
    // Reopening puts the position back at 0, so loading starts at the first byte written.
    buffer.open(QIODevice::ReadOnly);
    auto graphic = std::make_unique<TPngImage>();
    graphic->LoadFromStream(buffer);
    return graphic;
}

} // namespace qvxtest
