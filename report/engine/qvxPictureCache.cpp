/*
 * Keeps pictures as raw bytes, one after another in segments, and finds each again by a 1-based
 * index. NewEntry records where a picture starts and hands out the segment to append to; SizeOf
 * works out where it ends from the next record or the segment's end. The bytes must therefore be
 * written before the next entry is made. Saving and loading go through hexadecimal text and keep
 * the order, because the order is the numbering.
 */
#include "qvxPictureCache.h"

#include "Graphics_picture.h"
#include "qvxClass_picture.h"
#include "Exceptions.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryFile>

namespace {

// Two digits per byte, upper case; anything else is no picture.
QByteArray DecodeHex(const QString &Text)
{
    if (Text.size() % 2 != 0)
        return {};
    // QByteArray::fromHex skips characters that are not hex digits, so a damaged text would decode
    // to shifted bytes; it is refused as a whole instead.
    for (const QChar c : Text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return {};
    return QByteArray::fromHex(Text.toLatin1());
}

} // namespace

TqvxPictureCache::TqvxPictureCache() = default;

TqvxPictureCache::~TqvxPictureCache()
{
    Clear();
}

QStringList TqvxPictureCache::TempFiles() const
{
    QStringList result;
    for (const auto &segment : FSegments) {
        auto *file = dynamic_cast<QTemporaryFile *>(segment.get());
        // A memory segment adds an empty name, which keeps the list parallel to the segments.
        result << (file ? file->fileName() : QString());
    }
    return result;
}

void TqvxPictureCache::SetTempDir(const QString &Value)
{
    if (FSegments.empty())
        FTempDir = Value;
}

void TqvxPictureCache::SetUseFileCache(bool Value)
{
    if (FSegments.empty())
        FUseFileCache = Value;
}

QIODevice *TqvxPictureCache::NewEntry()
{
    // The limit is checked before a picture is added, so the last one may run past it. With a
    // limit of 100, pictures of 60 and 70 bytes share a segment of 130, and the third opens a new
    // one.
    if (FSegments.empty() || FSegments.back()->size() >= SegmentLimit) {
        std::unique_ptr<QIODevice> segment;
        if (FUseFileCache) {
            const QString dir = FTempDir.isEmpty() ? QDir::tempPath() : FTempDir;
            auto file = std::make_unique<QTemporaryFile>(QDir(dir).filePath(QStringLiteral("qvPicXXXXXX")));
            if (!file->open())
                throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(file->fileTemplate(), file->errorString()));
            segment = std::move(file);
        } else {
            auto buffer = std::make_unique<QBuffer>();
            buffer->open(QIODevice::ReadWrite);
            segment = std::move(buffer);
        }
        FSegments.push_back(std::move(segment));
    }
    QIODevice *segment = FSegments.back().get();
    // The segment's present size is the new picture's offset, so it is taken before anything is
    // written.
    FItems.push_back({int(FSegments.size()) - 1, segment->size()});
    // Reading pictures moves the position of the segment; appending has to start at its end again.
    segment->seek(segment->size());
    return segment;
}

std::int64_t TqvxPictureCache::SizeOf(int Index) const
{
    const TqvxCacheItem &item = FItems[size_t(Index)];
    // Lengths are not stored. With offsets 0 and 60 in a segment of 130 bytes, the first picture
    // has 60 bytes and the second, having no successor there, the remaining 70.
    if (size_t(Index) + 1 < FItems.size() && FItems[size_t(Index) + 1].Segment == item.Segment)
        return FItems[size_t(Index) + 1].Offset - item.Offset;
    return FSegments[size_t(item.Segment)]->size() - item.Offset;
}

void TqvxPictureCache::AddPicture(TqvxPictureView *Picture)
{
    const TGraphic *graphic = Picture->Picture()->Graphic();
    if (!graphic || graphic->Empty()) {
        Picture->SetImageIndex(0);
        return;
    }
    int index = 0;
    AddPicture(graphic, index);
    Picture->SetImageIndex(index);
}

void TqvxPictureCache::AddPicture(const TGraphic *aGraphic, int &ImageIndex)
{
    if (!aGraphic)
        return;
    QIODevice *segment = NewEntry();
    aGraphic->SaveToStream(*segment);
    // The record is already in the list, so the count is the new picture's 1-based number: 3 for
    // the third.
    ImageIndex = Count();
}

QByteArray TqvxPictureCache::PictureBytes(int ImageIndex)
{
    if (ImageIndex <= 0 || ImageIndex > Count())
        return {};
    // Image indices start at 1, records at 0.
    const TqvxCacheItem &item = FItems[size_t(ImageIndex - 1)];
    QIODevice *segment = FSegments[size_t(item.Segment)].get();
    segment->seek(item.Offset);
    return segment->read(SizeOf(ImageIndex - 1));
}

void TqvxPictureCache::GetPicture(TqvxPictureView *Picture)
{
    const int index = Picture->ImageIndex();
    if (index <= 0 || index > Count()) {
        Picture->Picture()->Assign(nullptr);
        return;
    }
    // The loader reads to the end of its stream, so it gets exactly this picture's bytes.
    QByteArray bytes = PictureBytes(index);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Bytes from a loaded file are not trusted: what does not decode shows nothing.
    try {
        Picture->LoadPictureFromStream(&buffer, true);
    } catch (const Exception &) {
        Picture->Picture()->Assign(nullptr);
    }
}

void TqvxPictureCache::GetPicture(TGraphic *aGraphic, int ImageIndex)
{
    if (!aGraphic || ImageIndex <= 0 || ImageIndex > Count())
        return;
    QByteArray bytes = PictureBytes(ImageIndex);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        aGraphic->LoadFromStream(buffer);
    } catch (const Exception &) {
        // The graphic is left empty by its loader.
    }
}

void TqvxPictureCache::Clear()
{
    // A temporary file is removed when it is closed and freed.
    FSegments.clear();
    FItems.clear();
}

void TqvxPictureCache::Swap(TqvxPictureCache &Other)
{
    // The limit and the file settings move along with the segments they were used for.
    std::swap(FItems, Other.FItems);
    std::swap(FSegments, Other.FSegments);
    std::swap(FTempDir, Other.FTempDir);
    std::swap(FUseFileCache, Other.FUseFileCache);
    std::swap(SegmentLimit, Other.SegmentLimit);
}

void TqvxPictureCache::SaveToXML(TqvxXMLItem *Item)
{
    Item->Clear();
    // Earlier reads and writes left the positions anywhere; the loop below relies on starting at
    // 0.
    for (const auto &segment : FSegments)
        segment->seek(0);
    for (int i = 0; i < Count(); ++i) {
        // Records are in segment order, so each segment is read straight through.
        QIODevice *segment = FSegments[size_t(FItems[size_t(i)].Segment)].get();
        const QByteArray bytes = segment->read(SizeOf(i));
        Item->Add(QStringLiteral("item"))->SetText(QStringLiteral("stream=\"%1\"").arg(QString::fromLatin1(bytes.toHex().toUpper())));
    }
}

void TqvxPictureCache::LoadFromXML(TqvxXMLItem *Item)
{
    Clear();
    for (int i = 0; i < Item->Count(); ++i) {
        const QByteArray bytes = DecodeHex(Item->Items(i)->Prop(QStringLiteral("stream")));
        // An entry is made even when the text decoded to nothing: a dropped one would shift the
        // numbers of the pictures after it.
        QIODevice *segment = NewEntry();
        segment->write(bytes);
    }
}
