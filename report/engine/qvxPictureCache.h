#pragma once
// The pictures of a prepared report, each stored once outside the page XML and known to the
// pages by a 1-based image index. Pictures are appended to large segments held in memory or in
// temporary files; the prepared report file carries them as hexadecimal text.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class TGraphic;
class TqvxPictureView;
class TqvxXMLItem;

// Where one picture starts: its segment and its byte offset there.
struct TqvxCacheItem
{
    int Segment = 0;
    std::int64_t Offset = 0;
};

class TqvxPictureCache
{
public:
    // A segment is closed once it holds this many bytes (the largest a 32-bit stream of the
    // former file layout could address three times over in hexadecimal text).
    static constexpr std::int64_t DefaultSegmentLimit = 0x6AAAAAAA;

    TqvxPictureCache();
    ~TqvxPictureCache();
    TqvxPictureCache(const TqvxPictureCache &) = delete;
    TqvxPictureCache &operator=(const TqvxPictureCache &) = delete;

    // The view's ImageIndex becomes the new picture's number, or 0 when it has no graphic.
    void AddPicture(TqvxPictureView *Picture);
    // Nothing for a nil graphic (ImageIndex unchanged).
    void AddPicture(const TGraphic *aGraphic, int &ImageIndex);
    // An index outside the cache clears the view's picture.
    void GetPicture(TqvxPictureView *Picture);
    // An index outside the cache leaves the graphic alone.
    void GetPicture(TGraphic *aGraphic, int ImageIndex);
    // The stored bytes of picture ImageIndex (empty outside the cache).
    QByteArray PictureBytes(int ImageIndex);

    int Count() const { return int(FItems.size()); }
    int SegmentCount() const { return int(FSegments.size()); }
    // The temporary files of the segments (empty names for memory segments).
    QStringList TempFiles() const;

    void Clear();
    // Exchanges contents and settings (a loaded file replaces the cache only once it is good).
    void Swap(TqvxPictureCache &Other);
    void SaveToXML(TqvxXMLItem *Item);
    void LoadFromXML(TqvxXMLItem *Item);

    const QString &TempDir() const { return FTempDir; }
    bool UseFileCache() const { return FUseFileCache; }
    // Both take effect only while no segment exists: a segment's kind and place are fixed.
    void SetTempDir(const QString &Value);
    void SetUseFileCache(bool Value);

    // Lowered by tests to see segments change without writing gigabytes.
    std::int64_t SegmentLimit = DefaultSegmentLimit;

private:
    // Makes the record of a new picture and returns the segment to append its bytes to.
    QIODevice *NewEntry();
    std::int64_t SizeOf(int Index) const;

    std::vector<TqvxCacheItem> FItems;
    std::vector<std::unique_ptr<QIODevice>> FSegments;
    QString FTempDir;
    bool FUseFileCache = false;
};
