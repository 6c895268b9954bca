#include "RichDocument.h"

#include "FontSubstitution.h"
#include "Graphics_dib.h"
#include "Graphics_metafile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A picture of the document: its resource names share this scheme so that nothing else in a
// document is taken for one.
const QString pictureScheme = QStringLiteral("rtfpict:");

QImage ReadImage(const QByteArray &Data, const char *Format)
{
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, Format);
    // A forged header may announce any size; Qt's allocation limit keeps the decoded image bounded.
    return reader.read();
}

} // namespace

QStringList RichFontFamilies(const QString &Name)
{
    // Only a family installed here is drawn in another face; asking first keeps the font matching
    // from being asked (and its answer kept) about names nobody has.
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(Name, Qt::CaseInsensitive))
        return QStringList{Name};
    const QString drawn = UnspoiledFontFamily(Name);
    if (drawn == Name)
        return QStringList{Name};
    return QStringList{drawn, Name};
}

QString RichFontName(const QStringList &Families)
{
    if (Families.size() >= 2 && Families[0] != Families[1] && RichFontFamilies(Families[1]).constFirst() == Families[0])
        return Families[1];
    return Families.value(0);
}

QString RichFontName(const QFont &Font)
{
    const QString name = RichFontName(Font.families());
    return name.isEmpty() ? Font.family() : name;
}

QImage DecodeRichPicture(TRichPictureKind Kind, const QByteArray &Data, int MaxSide)
{
    switch (Kind) {
    case TRichPictureKind::Png: return ReadImage(Data, "png");
    case TRichPictureKind::Jpeg: return ReadImage(Data, "jpeg");
    case TRichPictureKind::Dib: return DibImage(Data);
    case TRichPictureKind::Emf:
    case TRichPictureKind::Wmf: {
        // A Windows metafile plays its records as a picture object does; an enhanced one draws
        // through SVG. At most MaxSide on the longer side.
        const bool played = Kind == TRichPictureKind::Wmf && IsWellFormedWindowsMetafile(Data);
        QSvgRenderer renderer;
        QSizeF size;
        if (played) {
            size = WindowsMetafileSize(Data);
        } else {
            const QByteArray svg = MetafileToSvg(Data);
            if (svg.isEmpty() || !renderer.load(svg))
                return {};
            size = renderer.defaultSize();
        }
        if (size.isEmpty())
            return {};
        size.scale(QSizeF(MaxSide, MaxSide), Qt::KeepAspectRatio);
        QImage image(std::max(1, int(size.width())), std::max(1, int(size.height())), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        if (played)
            PlayWindowsMetafile(painter, QRectF(image.rect()), Data);
        else
            renderer.render(&painter);
        return image;
    }
    }
    return {};
}

TRichDocument::TRichDocument(bool ReferenceLayout, QObject *Parent)
    : QTextDocument(Parent)
    , FReferenceLayout(ReferenceLayout)
{
    setDocumentMargin(0);
    setUndoRedoEnabled(true);
}

QAbstractTextDocumentLayout *TRichDocument::Layout()
{
    QAbstractTextDocumentLayout *layout = documentLayout();
    if (FReferenceLayout && layout->paintDevice() != ReferenceDevice()) {
        // A new layout has laid the text out for the screen already: again on the device.
        layout->setPaintDevice(ReferenceDevice());
        markContentsDirty(0, characterCount());
    }
    return layout;
}

QPaintDevice *TRichDocument::ReferenceDevice()
{
    static const std::unique_ptr<QImage> device = [] {
        auto image = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(ReferenceDpi / 0.0254));
        image->setDotsPerMeterX(dotsPerMeter);
        image->setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device.get();
}

qreal TRichDocument::DefaultDpi()
{
    // The layout scales a picture's width by the device's resolution over the default one: a
    // picture 1440 default pixels wide tells which resolution that is.
    static const qreal dpi = [] {
        QTextDocument probe;
        probe.setDocumentMargin(0);
        probe.documentLayout()->setPaintDevice(ReferenceDevice());
        const QUrl name(QStringLiteral("probe"));
        probe.addResource(QTextDocument::ImageResource, name, QImage(1, 1, QImage::Format_RGB32));
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(1440);
        format.setHeight(1);
        QTextCursor(&probe).insertImage(format);
        const qreal width = probe.idealWidth();
        return width > 0 ? qreal(1440) * ReferenceDpi / width : qreal(96);
    }();
    return dpi;
}

qreal TRichDocument::MarginPerTwip() const
{
    return (FReferenceLayout ? qreal(ReferenceDpi) : DefaultDpi()) / 1440;
}

qreal TRichDocument::LayoutPerTwip() const
{
    return MarginPerTwip();
}

void TRichDocument::Reset()
{
    // Without a layout a document is built without laying out every change; the next Layout
    // makes one. An editor that shows the document makes its own at once.
    setDocumentLayout(nullptr);
    clear();
    FPictures.clear();
    FPictureNames.clear();
    FDecoded.clear();
    clearUndoRedoStacks();
}

QString TRichDocument::AddPicture(TRichPictureKind Kind, const QByteArray &Data)
{
    const auto known = FPictureNames.constFind(Data);
    if (known != FPictureNames.cend()) {
        const auto picture = FPictures.constFind(*known);
        if (picture != FPictures.cend() && picture->Kind == Kind)
            return *known;
    }
    const QString name = pictureScheme + QString::number(++FPictureCount);
    FPictures.insert(name, TPicture{Kind, Data});
    FPictureNames.insert(Data, name);
    return name;
}

const TRichDocument::TPicture *TRichDocument::Picture(const QString &Name) const
{
    const auto it = FPictures.constFind(Name);
    return it == FPictures.cend() ? nullptr : &*it;
}

QVariant TRichDocument::loadResource(int Type, const QUrl &Name)
{
    const QString name = Name.toString();
    if (Type == QTextDocument::ImageResource && name.startsWith(pictureScheme)) {
        const auto decoded = FDecoded.constFind(name);
        if (decoded != FDecoded.cend())
            return *decoded;
        const TPicture *picture = Picture(name);
        QImage image = picture ? DecodeRichPicture(picture->Kind, picture->Data) : QImage();
        // A picture that does not decode draws as nothing rather than as the platform's broken-image icon.
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        FDecoded.insert(name, image);
        return image;
    }
    // Nothing outside the document is ever loaded: no files, no network.
    return {};
}
