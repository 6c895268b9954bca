#include "qvxChartTextImages.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cmath>

namespace chartrender {

namespace {

// The painter fills glyphs as outlines from 64 device pixels on; a small margin keeps texts at
// that very size, which the two ways might draw apart, with the painter.
constexpr double MinGlyphPixels = 65;

double PixelSize(const QFont &Font, const QPaintDevice &Device)
{
    if (Font.pixelSize() > 0)
        return Font.pixelSize();
    return Font.pointSizeF() * Device.logicalDpiY() / 72.0;
}

} // namespace

std::size_t TTextImages::THash::operator()(const TKey &Key) const
{
    return qHashMulti(0, Key.Text, Key.Font, Key.Color, Key.DpiX, Key.DpiY, Key.Hints, Key.M11, Key.M12, Key.M21, Key.M22,
                      Key.PhaseX, Key.PhaseY);
}

bool TTextImages::Usable(const QPainter &Painter, const QFont &Font)
{
    const QPaintDevice *device = Painter.device();
    const QPaintEngine *engine = Painter.paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster || device->devType() != QInternal::Image)
        return false;
    switch (static_cast<const QImage *>(device)->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: break;
    default: return false;
    }
    if (Painter.compositionMode() != QPainter::CompositionMode_SourceOver || Painter.opacity() < 1 ||
        Painter.viewTransformEnabled())
        return false;
    const QTransform m = Painter.combinedTransform();
    if (m.type() >= QTransform::TxProject)
        return false;
    const double size = PixelSize(Font, *device);
    return size * size * std::abs(m.determinant()) >= MinGlyphPixels * MinGlyphPixels;
}

bool TTextImages::Draw(QPainter &Painter, const QFont &Font, const QColor &Color, const QPointF &Origin, const QString &Text)
{
    if (!Enabled || Text.isEmpty() || !Usable(Painter, Font))
        return false;
    const auto &page = *static_cast<const QImage *>(Painter.device());
    const QTransform m = Painter.combinedTransform();
    const QPointF at = m.map(Origin);
    if (!(std::abs(at.x()) < 1e6 && std::abs(at.y()) < 1e6))
        return false;
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    // The rasterizer snaps outlines to a grid finer than a pixel: only the same phase gives the
    // same pixels, so it is kept exactly (a chart at the same place on every page has it).
    const QPointF phase = at - QPointF(whole);
    TKey key{Text,
             Font.key(),
             Color.rgba(),
             page.logicalDpiX(),
             page.logicalDpiY(),
             int(Painter.renderHints()),
             m.m11(),
             m.m12(),
             m.m21(),
             m.m22(),
             phase.x(),
             phase.y()};
    auto it = FImages.find(key);
    if (it == FImages.end()) {
        const QTransform linear(m.m11(), m.m12(), m.m21(), m.m22(), 0, 0);
        const QFontMetricsF fm(Font, &page);
        const double h = fm.height();
        // The ink of a glyph may reach past its advance and the line's height (italics, accents).
        const QRectF local = fm.boundingRect(Text)
                                 .united(QRectF(0, -fm.ascent(), fm.horizontalAdvance(Text), h))
                                 .adjusted(-h / 4, -h / 4, h / 4, h / 4);
        const QRectF bounds = linear.mapRect(local).translated(phase);
        const QRect box(QPoint(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1),
                        QPoint(int(std::ceil(bounds.right())) + 1, int(std::ceil(bounds.bottom())) + 1));
        const qsizetype bytes = qsizetype(box.width()) * box.height() * 4;
        // A text as large as the page is drawn once anyway.
        if (box.isEmpty() || bytes > MaxBytes / 8)
            return false;
        if (FImages.size() >= MaxImages || FBytes + bytes > MaxBytes)
            Clear();
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(page.dotsPerMeterX());
        image.setDotsPerMeterY(page.dotsPerMeterY());
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(Painter.renderHints());
        p.setTransform(linear * QTransform::fromTranslate(phase.x() - box.left(), phase.y() - box.top()));
        p.setFont(Font);
        p.setPen(Color);
        p.drawText(QPointF(0, 0), Text);
        p.end();
        FBytes += bytes;
        it = FImages.emplace(std::move(key), TImage{std::move(image), box.topLeft(), true}).first;
    }
    it->second.Used = true;
    Painter.save();
    Painter.setWorldTransform(QTransform());
    Painter.drawImage(whole + it->second.Offset, it->second.Image);
    Painter.restore();
    return true;
}

void TTextImages::EndDrawing()
{
    for (auto it = FImages.begin(); it != FImages.end();) {
        if (it->second.Used) {
            it->second.Used = false;
            ++it;
        } else {
            FBytes -= it->second.Image.sizeInBytes();
            it = FImages.erase(it);
        }
    }
}

void TTextImages::Clear()
{
    FImages.clear();
    FBytes = 0;
}

} // namespace chartrender
