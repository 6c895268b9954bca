/*
 * Keeps graphics of several formats behind one base class and moves them between files, streams
 * and painters. A raster graphic holds its pixels (FImage) beside the encoded bytes they came from
 * (FData): loading fills both, changing the pixels clears the bytes, and saving prefers the bytes
 * and encodes the pixels only when there are none. A metafile holds checked bytes or a recorded
 * QPicture and interprets the bytes only when it is drawn. A picture owns one graphic, chooses its
 * class by name or file extension, and passes the graphic's change notices on as its own.
 */
#include "Graphics_picture.h"

#include "Canvas.h"

#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "Graphics_metafile.h"
#include "TypInfo_Builder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

// The longest graphic a picture's data or a stream may announce. Images decode through QImage,
// whose own allocation limit guards the pixels; this bounds the bytes read before decoding.
constexpr qint64 pictureMaxBytes = qint64(512) * 1024 * 1024;

// Reads from the current position to the end, not from the start. The size is checked before the
// read, so an oversized stream is refused without allocating for it.
QByteArray pictureReadAll(QIODevice &Stream)
{
    const qint64 left = Stream.size() - Stream.pos();
    if (left > pictureMaxBytes)
        throw EInvalidGraphic(QStringLiteral("Graphic too large"));
    return Stream.read(left > 0 ? left : 0);
}

void pictureWrite(QIODevice &Stream, const QByteArray &Bytes)
{
    // A short write, as on a full disk, counts as a failure just like an error result of -1.
    if (Stream.write(Bytes) != Bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TGraphic

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Empty input is valid and leaves an empty graphic. The old content goes first, so after a failed
// load the graphic is empty, and listeners hear of that before the exception leaves.
void TGraphic::LoadBytes(const QByteArray &Bytes)
{
    FImage = QImage();
    FData.clear();
    if (!Bytes.isEmpty()) {
        QImage image;
        if (!image.loadFromData(Bytes, Format())) {
            // A format that decodes lazily keeps bytes Qt cannot read here. FImage stays null
            // then, so code that needs pixels must not take FData as proof of them.
            if (DecodesLazily()) {
                FData = Bytes;
                Changed();
                return;
            }
            Changed();
            throw EInvalidGraphic(QStringLiteral("Invalid %1 data").arg(ClassName()));
        }
        FImage = image;
        FData = Bytes;
    }
    Changed();
}

void TGraphic::LoadFromStream(QIODevice &Stream)
{
    LoadBytes(pictureReadAll(Stream));
}

QByteArray TGraphic::Encoded() const
{
    // Loaded bytes are returned unchanged, so loading and saving a lossy format such as JPEG does
    // not degrade it. With neither bytes nor pixels the result is empty.
    if (!FData.isEmpty() || FImage.isNull())
        return FData;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FImage.save(&buffer, Format());
    return bytes;
}

void TGraphic::SaveToStream(QIODevice &Stream) const
{
    pictureWrite(Stream, Encoded());
}

void TGraphic::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    // LoadBytes accepts empty input, so an empty file has to be refused here; the graphic is
    // cleared first, as after other failed loads.
    if (file.size() == 0) {
        Assign(nullptr);
        throw EInvalidGraphic(QStringLiteral("Invalid %1 data").arg(ClassName()));
    }
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString &FileName) const
{
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(FileName));
    SaveToStream(file);
}

void TGraphic::ReadData(QIODevice &Stream)
{
    LoadFromStream(Stream);
}

void TGraphic::WriteData(QIODevice &Stream) const
{
    SaveToStream(Stream);
}

void TGraphic::DefineProperties(TFiler &Filer)
{
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice &s) { ReadData(s); }, [this](QIODevice &s) { WriteData(s); }, !Empty());
}

// The form with a length in front, four bytes in little-endian order, for a graphic followed by
// other data in the same stream.
void TGraphic::ReadSizedData(QIODevice &Stream)
{
    char size[4];
    if (Stream.read(size, 4) != 4)
        throw EReadError(QStringLiteral("Stream read error"));
    const qint32 length = qFromLittleEndian<qint32>(size);
    // Checked before the read, so a damaged length can neither be negative nor ask for more than
    // the stream still holds.
    if (length < 0 || length > Stream.size() - Stream.pos())
        throw EReadError(QStringLiteral("Stream read error"));
    QByteArray bytes = Stream.read(length);
    // LoadFromStream reads to the end of what it is given. A buffer of exactly this graphic's
    // bytes keeps it from swallowing the data behind them.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TGraphic::WriteSizedData(QIODevice &Stream) const
{
    // Encoded once and kept, because the length must be written before the bytes and has to match
    // them.
    const QByteArray bytes = Encoded();
    char size[4];
    qToLittleEndian<qint32>(qint32(bytes.size()), size);
    pictureWrite(Stream, QByteArray(size, 4));
    pictureWrite(Stream, bytes);
}

void TGraphic::Draw(QPainter &Canvas, const QRect &Rect) const
{
    if (!FImage.isNull() && Rect.width() > 0 && Rect.height() > 0)
        Canvas.drawImage(Rect, FImage);
}

void TGraphic::SetImage(const QImage &Value)
{
    FImage = Value;
    // Encoded prefers FData, so bytes left here would be saved in place of the new pixels.
    FData.clear();
    Changed();
}

void TGraphic::SetTransparent(bool Value)
{
    if (FTransparent != Value) {
        FTransparent = Value;
        Changed();
    }
}

void TGraphic::Assign(const TPersistent *Source)
{
    if (Source == nullptr) {
        FImage = QImage();
        FData.clear();
        Changed();
        return;
    }
    if (Source->InheritsFrom(TGraphic::StaticClassInfo())) {
        const auto *g = static_cast<const TGraphic *>(Source);
        // Classes are compared by the address of their description. With the same class the
        // encoded bytes are valid here too and are copied, which spares a new encoding.
        if (&g->ClassInfo() == &ClassInfo()) {
            FImage = g->FImage;
            FData = g->FData;
        } else {
            // Another format: the pixels are taken over and encoded anew in this one.
            FImage = g->FImage;
            FData.clear();
        }
        FTransparent = g->FTransparent;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------------------------
// TMetafile

void TMetafile::LoadFromStream(QIODevice &Stream)
{
    const QByteArray bytes = pictureReadAll(Stream);
    // Nothing is cleared until the whole stream has been read: a stream refused as too large
    // leaves the old metafile as it was, while malformed data leaves it empty.
    FImage = QImage();
    FData.clear();
    FPicture = QPicture();
    FWidth = FHeight = 0;
    if (bytes.isEmpty()) {
        Changed();
        return;
    }
    if (IsWellFormedEnhancedMetafile(bytes)) {
        // Enhanced header: the picture frame in hundredths of a millimetre, to the nearest pixel
        // (a frame written for 200 pixels is 5291, a hair short of them).
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
        // The frame's sides are 32-bit values at bytes 24 to 36 in the order left, top, right,
        // bottom. The difference is taken in 64 bits because it could overflow 32.
        const qint64 w = qint64(qFromLittleEndian<qint32>(p + 32)) - qFromLittleEndian<qint32>(p + 24);
        const qint64 h = qint64(qFromLittleEndian<qint32>(p + 36)) - qFromLittleEndian<qint32>(p + 28);
        // For 5291 this gives (5291 * 96 + 1270) / 2540 = 200, where plain division would give
        // 199. An inverted frame becomes 0, and 1048576 pixels is the most.
        FWidth = int(qBound(qint64(0), (w * 96 + 1270) / 2540, qint64(1) << 20));
        FHeight = int(qBound(qint64(0), (h * 96 + 1270) / 2540, qint64(1) << 20));
    } else if (IsWellFormedWindowsMetafile(bytes)) {
        const QSize size = WindowsMetafileSize(bytes);
        FWidth = size.width();
        FHeight = size.height();
    } else {
        // Records that run past the data, a bitmap its record cannot hold: the picture could
        // only draw as nothing or as noise.
        Changed();
        throw EInvalidGraphic(QStringLiteral("Invalid %1 data").arg(ClassName()));
    }
    // Bytes are stored only after one of the two checks has passed; the players that draw them
    // rely on it.
    FData = bytes;
    Changed();
}

void TMetafile::Assign(const TPersistent *Source)
{
    if (Source == nullptr) {
        FWidth = FHeight = 0;
        FPicture = QPicture();
        TGraphic::Assign(nullptr);
        return;
    }
    if (Source->InheritsFrom(TMetafile::StaticClassInfo())) {
        const auto *m = static_cast<const TMetafile *>(Source);
        FWidth = m->FWidth;
        FHeight = m->FHeight;
        FPicture = m->FPicture;
        // The base copies the bytes and sends the change notice, so the size and picture are set
        // before it: a listener must not find the old ones.
        TGraphic::Assign(Source);
        return;
    }
    if (Source->InheritsFrom(TGraphic::StaticClassInfo())) {
        // A metafile draws no pixels of its own: the raster graphic becomes a recorded picture.
        const auto *g = static_cast<const TGraphic *>(Source);
        FPicture = QPicture();
        FWidth = g->Width();
        FHeight = g->Height();
        if (!g->Image().isNull()) {
            // The block ends the painter, and with it the recording, before Changed lets anyone
            // draw the picture.
            QPainter painter(&FPicture);
            painter.drawImage(0, 0, g->Image());
        }
        FImage = QImage();
        FData.clear();
        FTransparent = g->Transparent();
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

// A recorded picture takes precedence over the bytes. Otherwise the data is first offered to the
// Windows metafile player, and only what that declines is converted to SVG.
void TMetafile::Draw(QPainter &Canvas, const QRect &Rect) const
{
    if (!FPicture.isNull()) {
        const QRect bounds = FWidth > 0 && FHeight > 0 ? QRect(0, 0, FWidth, FHeight) : FPicture.boundingRect();
        if (bounds.isEmpty())
            return;
        Canvas.save();
        // The translation comes before the scaling so that the target's offset is not scaled
        // itself. A picture 200 wide in a rectangle 100 wide is drawn at 0.5.
        Canvas.translate(Rect.topLeft());
        Canvas.scale(qreal(Rect.width()) / bounds.width(), qreal(Rect.height()) / bounds.height());
        Canvas.drawPicture(0, 0, FPicture);
        Canvas.restore();
        return;
    }
    const QByteArray &data = Bytes();
    if (data.isEmpty() || Rect.isEmpty())
        return;
    // Windows metafiles play their records; enhanced ones draw their SVG inside the frame.
    if (PlayWindowsMetafile(Canvas, QRectF(Rect), data))
        return;
    // The cached source shares the data it was made from, so new data never has its address.
    if (FSvgSource.constData() != data.constData() || FSvgSource.size() != data.size()) {
        // Converting is done once for each set of bytes, not at each paint. The source is
        // remembered even when the SVG comes out empty, so a failed conversion is not repeated
        // either.
        FSvg = MetafileToSvg(data);
        FSvgSource = data;
    }
    if (FSvg.isEmpty())
        return;
    QSvgRenderer renderer(FSvg);
    if (!renderer.isValid())
        return;
    Canvas.save();
    // A clip the caller has set must still hold, so the rectangle narrows it; it stands alone only
    // if there was none. Restoring the painter undoes this and the hint below.
    Canvas.setClipRect(Rect, Canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The bitmaps' pixels reach a PDF or the printer as they are (a lossy encoding would shift
    // their colours), as those of a Windows metafile do.
    Canvas.setRenderHint(QPainter::LosslessImageRendering, true);
    renderer.render(&Canvas, QRectF(Rect));
    Canvas.restore();
}

void TMetafile::SetPicture(const QPicture &Picture)
{
    FPicture = Picture;
    FData.clear();
    // A size already set is kept, and Draw then scales by it rather than by the picture's own
    // bounds.
    if (FWidth == 0 || FHeight == 0) {
        const QRect bounds = Picture.boundingRect();
        // QRect::right() is the last column inside, hence the 1. The size counts from the origin,
        // as in Draw: content from column 10 to 109 gives a width of 110, not 100.
        FWidth = std::max(bounds.right() + 1, 0);
        FHeight = std::max(bounds.bottom() + 1, 0);
    }
    Changed();
}

// ---------------------------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// The canvas is made on first use and works on FImage through its address. The callback holds
// this, which is sound because the bitmap owns the canvas.
TCanvas *TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        // Drawn pixels make the loaded bytes stale.
        FCanvas->SetImage(&FImage, [this] {
            FData.clear();
            Changed();
        });
    }
    return FCanvas.get();
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == Width() && AHeight == Height())
        return;
    // With one side 0 there is no image to tell the other side, so both are kept in fields of
    // their own.
    FWidth = AWidth;
    FHeight = AHeight;
    QImage image;
    if (AWidth > 0 && AHeight > 0) {
        // The old pixels are kept at the top left, not stretched: going from 100 to 150 columns
        // adds 50 white ones on the right, and a smaller size cuts them off.
        image = QImage(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (!FImage.isNull()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, FImage);
        }
    }
    FImage = image;
    FData.clear();
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Class lookup

std::unique_ptr<TGraphic> CreateGraphicByClassName(const QString &ClassName)
{
    // Names match without regard to case. An unknown name gives null, which each caller has to
    // turn into its own error.
    auto is = [&](const char *name) { return ClassName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("TBitmap"))
        return std::make_unique<TBitmap>();
    if (is("TJPEGImage"))
        return std::make_unique<TJPEGImage>();
    if (is("TPngImage") || is("TPNGObject"))
        return std::make_unique<TPngImage>();
    if (is("TIcon"))
        return std::make_unique<TIcon>();
    if (is("TMetafile"))
        return std::make_unique<TMetafile>();
    return nullptr;
}

std::unique_ptr<TGraphic> CreateGraphicByExtension(const QString &Extension)
{
    // Accepts the extension with or without its dot and in either case: ".BMP" becomes "bmp".
    QString ext = Extension.toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    if (ext == QLatin1String("bmp") || ext == QLatin1String("dib"))
        return std::make_unique<TBitmap>();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe") || ext == QLatin1String("jfif"))
        return std::make_unique<TJPEGImage>();
    if (ext == QLatin1String("png") || ext == QLatin1String("png_old"))
        return std::make_unique<TPngImage>();
    if (ext == QLatin1String("ico"))
        return std::make_unique<TIcon>();
    if (ext == QLatin1String("wmf") || ext == QLatin1String("emf"))
        return std::make_unique<TMetafile>();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// TPicture

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Takes ownership and frees the graphic held before, so pointers got from Graphic() are invalid
// afterwards. The graphic's own OnChange is replaced by the forwarding one, which may hold this
// because the picture owns the graphic.
void TPicture::TakeGraphic(std::unique_ptr<TGraphic> Value)
{
    FGraphic = std::move(Value);
    if (FGraphic)
        FGraphic->OnChange = [this](TPersistent *) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic *Value)
{
    if (!Value) {
        TakeGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy = CreateGraphicByClassName(Value->ClassName());
    if (!copy)
        throw EInvalidGraphic(QStringLiteral("Unknown picture format %1").arg(Value->ClassName()));
    // The caller keeps its graphic and the picture gets a copy. The copy is finished before
    // TakeGraphic frees the old graphic, so assigning a picture's own graphic to it works.
    copy->Assign(Value);
    TakeGraphic(std::move(copy));
}

void TPicture::Assign(const TPersistent *Source)
{
    if (Source == nullptr) {
        TakeGraphic(nullptr);
        return;
    }
    if (Source->InheritsFrom(TPicture::StaticClassInfo())) {
        SetGraphic(static_cast<const TPicture *>(Source)->Graphic());
        return;
    }
    if (Source->InheritsFrom(TGraphic::StaticClassInfo())) {
        SetGraphic(static_cast<const TGraphic *>(Source));
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::LoadFromFile(const QString &FileName)
{
    std::unique_ptr<TGraphic> graphic = CreateGraphicByExtension(QFileInfo(FileName).suffix());
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(FileName).suffix()));
    // The graphic loads before it is attached. A failure leaves the current picture in place, and
    // a success sends one notice instead of one for each step.
    graphic->LoadFromFile(FileName);
    TakeGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const QString &FileName) const
{
    if (FGraphic)
        FGraphic->SaveToFile(FileName);
}

// The data is a length byte, the class name and then the graphic's own data: for TBitmap a 7,
// seven letters and the bitmap.
void TPicture::ReadData(QIODevice &Stream)
{
    char length = 0;
    if (Stream.read(&length, 1) != 1)
        throw EReadError(QStringLiteral("Stream read error"));
    // char may be signed, so without the cast a length of 200 could read as -56.
    const QByteArray name = Stream.read(quint8(length));
    if (name.size() != quint8(length))
        throw EReadError(QStringLiteral("Stream read error"));
    std::unique_ptr<TGraphic> graphic = CreateGraphicByClassName(QString::fromLatin1(name));
    if (!graphic) {
        TakeGraphic(nullptr);
        // No class name is an empty picture; a class this program cannot draw is a picture lost,
        // which the reader of the stream must hear of.
        if (!name.isEmpty())
            throw EReadError(QStringLiteral("Unsupported picture format: %1").arg(QString::fromLatin1(name)));
        return;
    }
    // Unlike LoadFromFile, a failed read empties the picture. The error is passed on as a stream
    // error with its message kept.
    try {
        graphic->ReadData(Stream);
    } catch (const Exception &e) {
        TakeGraphic(nullptr);
        throw EReadError(e.Message());
    }
    TakeGraphic(std::move(graphic));
}

void TPicture::WriteData(QIODevice &Stream) const
{
    // Without a graphic the name is empty and a single zero byte is written, which ReadData takes
    // back as an empty picture.
    const QByteArray name = FGraphic ? FGraphic->ClassName().toLatin1() : QByteArray();
    pictureWrite(Stream, QByteArray(1, char(quint8(name.size()))) + name);
    if (FGraphic)
        FGraphic->WriteData(Stream);
}

void TPicture::DefineProperties(TFiler &Filer)
{
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice &s) { ReadData(s); }, [this](QIODevice &s) { WriteData(s); },
        FGraphic != nullptr);
}

// ---------------------------------------------------------------------------------------------
// Descriptions

const TClassInfo &TGraphic::StaticClassInfo()
{
    // Built on the first call and then kept, so the description has one address for the whole run.
    // TGraphic::Assign compares these addresses to recognize the same class, and the other
    // descriptions below work alike.
    static const TClassInfo Info(TClassBuilder<TGraphic, TPersistent>(QStringLiteral("TGraphic")).Take());
    return Info;
}

const TClassInfo &TBitmap::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TBitmap, TGraphic>(QStringLiteral("TBitmap")).Take());
    return Info;
}

const TClassInfo &TJPEGImage::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TJPEGImage, TGraphic>(QStringLiteral("TJPEGImage")).Take());
    return Info;
}

const TClassInfo &TPngImage::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TPngImage, TGraphic>(QStringLiteral("TPngImage")).Take());
    return Info;
}

const TClassInfo &TIcon::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TIcon, TGraphic>(QStringLiteral("TIcon")).Take());
    return Info;
}

const TClassInfo &TMetafile::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TMetafile, TGraphic>(QStringLiteral("TMetafile")).Take());
    return Info;
}

const TClassInfo &TPicture::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TPicture, TPersistent>(QStringLiteral("TPicture")).Take());
    return Info;
}

void RegisterPictureClasses()
{
    RegisterClasses({&TGraphic::StaticClassInfo(), &TBitmap::StaticClassInfo(), &TJPEGImage::StaticClassInfo(),
                     &TPngImage::StaticClassInfo(), &TIcon::StaticClassInfo(), &TMetafile::StaticClassInfo(),
                     &TPicture::StaticClassInfo()});
}

// Takes back what RegisterPictureClasses announced. Both lists name the same classes, so a class
// added to one belongs in the other.
void UnRegisterPictureClasses()
{
    UnRegisterClasses({&TGraphic::StaticClassInfo(), &TBitmap::StaticClassInfo(), &TJPEGImage::StaticClassInfo(),
                       &TPngImage::StaticClassInfo(), &TIcon::StaticClassInfo(), &TMetafile::StaticClassInfo(),
                       &TPicture::StaticClassInfo()});
}
