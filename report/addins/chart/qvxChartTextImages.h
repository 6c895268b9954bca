#pragma once
// Texts of a chart drawn once into alpha images and copied onto raster pages. At print
// resolutions the glyphs of a label are too large for the painter's glyph cache, and every label
// would be filled again as an anti-aliased outline with its curves flattened; a chart draws the
// same few labels on every page. Each image is the painter's own drawing of the text at the same
// place within a device pixel, so the copy inks the same pixels.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <unordered_map>

class QPainter;

namespace chartrender {

class TTextImages
{
public:
    // The bounds: past either, the images are dropped and made anew.
    static constexpr std::size_t MaxImages = 512;
    static constexpr qsizetype MaxBytes = qsizetype(4) << 20;

    // Whether a text in Font drawn with the painter's present state may be copied from an image:
    // a plain raster image page, source-over at full opacity, no perspective, and glyphs the
    // painter would fill as outlines (smaller ones come from its own glyph cache, blended its own
    // way). Recorded pages and PDF files always get the text itself.
    static bool Usable(const QPainter &Painter, const QFont &Font);

    // Draws Text in Font and Color with its baseline origin at Origin (the painter's present
    // coordinates) from an image; false when it is not usable and the caller draws it.
    bool Draw(QPainter &Painter, const QFont &Font, const QColor &Color, const QPointF &Origin, const QString &Text);
    // The end of a drawing: images it did not use are dropped, so a chart whose axes or fonts
    // changed keeps only what it draws now.
    void EndDrawing();
    void Clear();
    std::size_t Count() const { return FImages.size(); }

    // Off: every text is drawn by the painter (the images' reference).
    bool Enabled = true;

private:
    struct TKey
    {
        QString Text;
        QString Font;
        QRgb Color = 0;
        int DpiX = 0;
        int DpiY = 0;
        int Hints = 0;
        // The painter's linear map and the origin's place within its device pixel.
        double M11 = 0, M12 = 0, M21 = 0, M22 = 0;
        double PhaseX = 0;
        double PhaseY = 0;
        bool operator==(const TKey &Other) const = default;
    };
    struct THash
    {
        std::size_t operator()(const TKey &Key) const;
    };
    struct TImage
    {
        QImage Image;
        // The image's top left from the origin's whole device pixel.
        QPoint Offset;
        bool Used = true;
    };
    std::unordered_map<TKey, TImage, THash> FImages;
    qsizetype FBytes = 0;
};

} // namespace chartrender
