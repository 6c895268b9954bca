// Drawing of pictures for picture objects.
#include "qvxUtils.h"

#include "Graphics_picture.h"
#include "qvxClass_frames.h"

#include <QPainter>

void DrawGraphicStretched(QPainter &Canvas, const QRect &Rect, const TGraphic &Graphic, TColor TransparentColor,
                          bool Transparent, bool HighQuality, bool Printing)
{
    if (Rect.width() <= 0 || Rect.height() <= 0 || Graphic.Empty())
        return;
    const QImage &source = Graphic.Image();
    if (source.isNull()) {
        // Graphics without pixels (metafiles) draw themselves.
        Graphic.Draw(Canvas, Rect);
        return;
    }
    Canvas.save();
    // Smooth scaling stands in for the platform's halftone stretching.
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, HighQuality || Printing);
    if (Transparent && TransparentColor != clNone) {
        // Pixels of the transparent colour keep what the canvas has; all others show the picture.
        QImage masked = source.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = qvxColor(TransparentColor).rgb() & 0xFFFFFF;
        for (int y = 0; y < masked.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
        Canvas.drawImage(Rect, masked);
    } else {
        Canvas.drawImage(Rect, source);
    }
    Canvas.restore();
}
