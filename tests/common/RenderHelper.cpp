/*
 * Draws widgets or painter code into off-screen images and inspects the pixels of such images. The
 * two render functions produce premultiplied images, and the two checks convert their input to
 * plain ARGB32 first, so a result can be passed straight on. No state is kept between calls.
 */
#include "RenderHelper.h"

#include <QDir>
#include <QLayout>

#include <algorithm>
#include <vector>

namespace qvxtest {

QImage RenderWidget(QWidget &widget)
{
    // A widget that was not shown may still lack its style and layout geometry, so both are forced
    // before drawing.
    widget.ensurePolished();
    if (QLayout *layout = widget.layout())
        layout->activate();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QImage RenderCanvas(QSize size, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    // The painter outlives the return statement, so it has to let go of the image first.
    painter.end();
    return image;
}

int CountPixelsNot(const QImage &image, QRgb colour)
{
    int count = 0;
    // Unpremultiplied 32-bit pixels can be compared directly with a QRgb, alpha included.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] != colour)
                ++count;
    }
    return count;
}

bool ContainsPicture(const QImage &Shot, const QImage &Picture)
{
    const QImage shot = Shot.convertToFormat(QImage::Format_ARGB32);
    const QImage picture = Picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> opaque, clear;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            if (alpha == 255)
                opaque.emplace_back(x, y);
            else if (alpha == 0)
                clear.emplace_back(x, y);
        }
    if (opaque.empty())
        return false;
    // Alpha is forced to 255, so a see-through pixel of the shot compares by its colour channels
    // alone.
    const auto at = [&shot](int X, int Y) { return shot.pixel(X, Y) | 0xFF000000u; };
    // A picture 16 wide in a shot 20 wide is tried at dx 0 to 4; one larger than the shot gives no
    // offsets and so no match.
    for (int dy = 0; dy + picture.height() <= shot.height(); ++dy)
        for (int dx = 0; dx + picture.width() <= shot.width(); ++dx) {
            const auto drawn = [&](const QPoint &p) { return at(dx + p.x(), dy + p.y()) == picture.pixel(p.x(), p.y()); };
            if (!std::all_of(opaque.begin(), opaque.end(), drawn))
                continue;
            if (clear.empty())
                return true;
            // The first clear pixel sets the background the other clear ones must equal.
            const QRgb background = at(dx + clear.front().x(), dy + clear.front().y());
            if (std::all_of(clear.begin(), clear.end(),
                            [&](const QPoint &p) { return at(dx + p.x(), dy + p.y()) == background; }))
                return true;
        }
    return false;
}

QString TestDataPath(const QString &relative)
{
    return QDir(QStringLiteral(QVX_TEST_DATA_DIR)).filePath(relative);
}

} // namespace qvxtest
