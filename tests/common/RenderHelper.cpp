#include "RenderHelper.h"

#include <QDir>
#include <QLayout>

namespace qvxtest {

QImage RenderWidget(QWidget &widget)
{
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
    painter.end();
    return image;
}

int CountPixelsNot(const QImage &image, QRgb colour)
{
    int count = 0;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] != colour)
                ++count;
    }
    return count;
}

QString TestDataPath(const QString &relative)
{
    return QDir(QStringLiteral(QVX_TEST_DATA_DIR)).filePath(relative);
}

} // namespace qvxtest
