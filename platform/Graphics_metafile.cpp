#include "Graphics_metafile.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

// The EMF converter ends each text it converts with FcFini, which frees fontconfig's
// configuration and caches while Qt's font database still holds patterns and the configuration
// from them: the next font Qt matches asserts in fontconfig or reads freed memory. Filtering the
// records that lead there proved not enough (a text record shorter than its structure, which the
// converter reads on past, took the same road), so the teardown itself is taken away: this
// definition in the program comes before fontconfig's in the dynamic linker's search, so the
// converter's call ends here (fontconfig's own calls stay inside the library). fontconfig is
// process-wide and lives until the process ends, which is also why no one else calls FcFini.
// The program exports the definition because the converter, linked with it, refers to it.
extern "C" __attribute__((visibility("default"))) void FcFini(void)
{
}

namespace {

constexpr quint32 metaPlaceableKey = 0x9AC6CDD7u;
constexpr quint32 metaEmfSignature = 0x464D4520u; // " EMF"
constexpr quint32 metaEmrHeader = 1;
constexpr quint32 metaEmrEof = 14;
constexpr quint32 metaEmrRealizePalette = 52;
constexpr quint32 metaEmrGdiComment = 70;
constexpr quint32 metaEmrExtTextOutA = 83;
constexpr quint32 metaEmrExtTextOutW = 84;
constexpr quint32 metaEmrPolyTextOutA = 96;
constexpr quint32 metaEmrPolyTextOutW = 97;
constexpr quint32 metaEmrSmallTextOut = 108;
constexpr quint32 metaEtoGlyphIndex = 0x0010;
// Larger metafiles are not drawn: a template's picture is small, a forged size is not.
constexpr qsizetype metaMaxBytes = 64 * 1024 * 1024;

quint32 metaU32(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 metaU16(const uchar *p)
{
    return qFromLittleEndian<quint16>(p);
}

// The header's description and pixel format: the library reads them wherever their offsets
// point, so each must lie inside the header record; an empty one gets no offset at all.
bool metaEmfHeaderPartsInside(QByteArray &Contents)
{
    auto *p = reinterpret_cast<uchar *>(Contents.data());
    const quint64 headerSize = metaU32(p + 4);
    const auto inside = [&](int countAt, int offsetAt, quint64 unit) {
        const quint64 count = metaU32(p + countAt);
        const quint64 offset = metaU32(p + offsetAt);
        if (count == 0) {
            qToLittleEndian<quint32>(0, p + offsetAt);
            return true;
        }
        return offset >= 88 && offset <= headerSize && count * unit <= headerSize - offset;
    };
    if (!inside(60, 64, 2))
        return false;
    // The pixel format's size and offset follow the millimetres (at 88 and 92) in headers of at
    // least 100 bytes, as every header GDI writes is.
    return headerSize < 100 || inside(88, 92, 1);
}

// Whether the converter would draw a text record wrongly: a record shorter than its structure
// (the converter reads on into the records after it as if they were the text's) or text given
// as glyph indices of its font, which the converter maps back to characters through a font file
// found by name here, not the font the picture was written with: other characters than written.
bool metaEmfTextUnsound(const uchar *Record, quint32 Type, quint32 Size)
{
    // EMR_EXTTEXTOUT: bounds, graphics mode and scales, then one EmrText whose options are at
    // 16 (reference point, character count and string offset before them).
    constexpr quint32 extTextAt = 8 + 16 + 4 + 8;
    constexpr quint32 emrTextSize = 40;
    switch (Type) {
    case metaEmrExtTextOutA:
    case metaEmrExtTextOutW:
        return Size < extTextAt + emrTextSize || (metaU32(Record + extTextAt + 16) & metaEtoGlyphIndex);
    case metaEmrPolyTextOutA:
    case metaEmrPolyTextOutW: {
        // Bounds, graphics mode, scales, the number of texts, then the texts.
        constexpr quint32 countAt = 8 + 16 + 4 + 8;
        if (Size < countAt + 4)
            return true;
        const quint64 count = metaU32(Record + countAt);
        if (count * emrTextSize > Size - countAt - 4)
            return true;
        for (quint64 i = 0; i < count; ++i)
            if (metaU32(Record + countAt + 4 + i * emrTextSize + 16) & metaEtoGlyphIndex)
                return true;
        return false;
    }
    case metaEmrSmallTextOut:
        // Reference point, character count, options, graphics mode and scales.
        return Size < 8 + 28 || (metaU32(Record + 8 + 12) & metaEtoGlyphIndex);
    default:
        return false;
    }
}

// Unsound text records become records the converter passes over: the picture draws without
// that text rather than with wrong text. The records were checked (IsWellFormedEnhancedMetafile):
// each lies inside the data. A record of 12 bytes or more becomes an empty comment; one of only
// type and size has no room for a comment's data size and becomes EMR_REALIZEPALETTE, which
// has no parameters and changes nothing in a picture.
void metaEmfDropUnsoundText(QByteArray &Contents)
{
    auto *p = reinterpret_cast<uchar *>(Contents.data());
    const qsizetype size = Contents.size();
    qsizetype at = 0;
    while (at + 8 <= size) {
        const quint32 type = metaU32(p + at);
        const quint32 length = metaU32(p + at + 4);
        if (length < 8 || qsizetype(length) > size - at)
            return;
        if (type == metaEmrEof)
            return;
        if (metaEmfTextUnsound(p + at, type, length)) {
            if (length >= 12) {
                qToLittleEndian<quint32>(metaEmrGdiComment, p + at);
                qToLittleEndian<quint32>(0, p + at + 8);
            } else {
                qToLittleEndian<quint32>(metaEmrRealizePalette, p + at);
            }
        }
        at += qsizetype(length);
    }
}

QByteArray metaEmfToSvg(const QByteArray &Data)
{
    generatorOptions options{};
    char nameSpace[] = "";
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    options.emfplus = false;
    // The library writes into its own buffer; it wants the contents writable.
    QByteArray contents = Data;
    if (!metaEmfHeaderPartsInside(contents))
        return {};
    metaEmfDropUnsoundText(contents);
    char *out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(contents.data(), size_t(contents.size()), &out, &length, &options);
    QByteArray svg;
    if (ok && out)
        svg = QByteArray(out, qsizetype(length));
    std::free(out);
    return svg;
}

// libwmf's API object, destroyed on every way out. Its memory comes from here: the checks of
// IsWellFormedWindowsMetafile hold what a metafile declares to what its data can hold, and this
// is what stands behind them should the reader find another size to trust. A sound picture
// needs no block larger than its bitmaps' pixels, its SVG text or its largest record.
class TWmfApi
{
public:
    TWmfApi()
    {
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        options.context = this;
        options.malloc = &TWmfApi::Allocate;
        options.realloc = &TWmfApi::Reallocate;
        options.free = &TWmfApi::Release;
        const unsigned long flags =
            WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&FApi, flags, &options) != wmf_E_None) {
            if (FApi)
                wmf_api_destroy(FApi);
            FApi = nullptr;
        }
    }
    ~TWmfApi()
    {
        if (!FApi)
            return;
        if (FOpen)
            wmf_mem_close(FApi);
        wmf_api_destroy(FApi);
    }
    TWmfApi(const TWmfApi &) = delete;
    TWmfApi &operator=(const TWmfApi &) = delete;

    QByteArray Convert(QByteArray &Contents)
    {
        if (!FApi)
            return {};
        if (wmf_mem_open(FApi, reinterpret_cast<unsigned char *>(Contents.data()), long(Contents.size())) != wmf_E_None)
            return {};
        FOpen = true;
        wmfD_Rect bbox{};
        if (wmf_scan(FApi, 0, &bbox) != wmf_E_None)
            return {};
        wmf_svg_t *device = WMF_SVG_GetData(FApi);
        unsigned int width = 0, height = 0;
        if (wmf_display_size(FApi, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
            return {};
        char description[] = "";
        device->out = wmf_stream_create(FApi, nullptr);
        device->Description = description;
        device->bbox = bbox;
        device->width = width;
        device->height = height;
        const wmf_error_t played = wmf_play(FApi, 0, &bbox);
        char *buffer = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(FApi, device->out, &buffer, &length);
        QByteArray svg;
        if (played == wmf_E_None && buffer && !FRefused)
            svg = QByteArray(buffer, qsizetype(length));
        // The memory stream's buffer comes from the library's allocator.
        if (buffer)
            wmf_free(FApi, buffer);
        return svg;
    }

private:
    // The reader goes on without a refused block; the picture it then draws is not the
    // metafile's, so it draws nothing.
    static constexpr size_t largestBlock = size_t(4) * metaMaxBytes;

    static void *Allocate(void *Context, size_t Size)
    {
        if (Size > largestBlock) {
            static_cast<TWmfApi *>(Context)->FRefused = true;
            return nullptr;
        }
        return std::malloc(Size);
    }
    static void *Reallocate(void *Context, void *Memory, size_t Size)
    {
        if (Size > largestBlock) {
            static_cast<TWmfApi *>(Context)->FRefused = true;
            return nullptr;
        }
        return std::realloc(Memory, Size);
    }
    static void Release(void *, void *Memory)
    {
        std::free(Memory);
    }

    wmfAPI *FApi = nullptr;
    bool FOpen = false;
    bool FRefused = false;
};

bool metaEmfBitmapsSound(const uchar *Record, quint32 Type, quint32 Size);

} // namespace

bool IsWellFormedEnhancedMetafile(const QByteArray &Data)
{
    const qsizetype size = Data.size();
    if (size < 88 || size > metaMaxBytes)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(Data.constData());
    if (metaU32(p) != metaEmrHeader || metaU32(p + 40) != metaEmfSignature)
        return false;
    // Records: type, size (a multiple of 4, at least the 8 bytes of type and size), inside the
    // data; the chain ends with EMR_EOF.
    qsizetype at = 0;
    while (at + 8 <= size) {
        const quint32 type = metaU32(p + at);
        const quint32 length = metaU32(p + at + 4);
        if (length < 8 || length % 4 != 0 || qsizetype(length) > size - at)
            return false;
        if (at == 0 && length < 88)
            return false;
        if (type == metaEmrEof)
            return true;
        if (!metaEmfBitmapsSound(p + at, type, length))
            return false;
        at += qsizetype(length);
    }
    return false;
}

namespace {

// A device-independent bitmap of a record, Available bytes from its header to the record's end:
// a header the reader knows, one plane, a known depth, a size of sense, its colour table and,
// uncompressed, all its rows inside the record. The reader trusts them all: a header of no size
// reads on without end, a size of millions of pixels is decoded pixel by pixel, a colour table
// of billions of entries is allocated.
// Bits is the size of the pixel data when it lies apart from the header (EMF records point to
// both), or -1 when the rows follow the colour table inside Available (WMF records).
bool metaDibSound(const uchar *Dib, qint64 Available, bool PaletteIndices, qint64 Bits)
{
    constexpr qint64 largestSide = 32767;
    constexpr qint64 largestPixels = qint64(1) << 24;
    if (Available < 12)
        return false;
    const quint32 headerSize = metaU32(Dib);
    qint64 width = 0;
    qint64 height = 0;
    quint16 planes = 0;
    quint16 depth = 0;
    quint32 compression = 0;
    quint32 usedColours = 0;
    if (headerSize == 12) {
        width = metaU16(Dib + 4);
        height = metaU16(Dib + 6);
        planes = metaU16(Dib + 8);
        depth = metaU16(Dib + 10);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        if (Available < qint64(headerSize))
            return false;
        width = qint32(metaU32(Dib + 4));
        height = qint32(metaU32(Dib + 8));
        planes = metaU16(Dib + 12);
        depth = metaU16(Dib + 14);
        compression = metaU32(Dib + 16);
        usedColours = metaU32(Dib + 32);
    } else {
        return false;
    }
    height = height < 0 ? -height : height;
    if (planes != 1 || width <= 0 || height <= 0 || width > largestSide || height > largestSide
        || width * height > largestPixels)
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    // Uncompressed (0) and with bit fields (3) the rows are all there; run lengths of 8 bits (1)
    // and of 4 bits (2) come only at their own depth, their rows bounded by the size above;
    // anything else (JPEG, PNG inside) the reader does not take.
    const bool runLengths = (compression == 1 && depth == 8) || (compression == 2 && depth == 4);
    if (!runLengths && compression != 0 && compression != 3)
        return false;
    // The colour table, compressed or not: as many entries as the header says (a deeper bitmap
    // may carry one too), never more than the depth can index. The reader allocates it before
    // it reads a row, so a forged count is gigabytes asked for by a file of a few hundred bytes.
    if (depth <= 8 && usedColours > (1u << depth))
        return false;
    const qint64 colours = usedColours != 0 ? qint64(usedColours) : depth <= 8 ? qint64(1) << depth : 0;
    const qint64 masks = compression == 3 && headerSize == 40 ? 12 : 0;
    const qint64 entry = PaletteIndices ? 2 : headerSize == 12 ? 3 : 4;
    const qint64 rowBytes = runLengths ? 0 : (width * depth + 31) / 32 * 4;
    const qint64 table = qint64(headerSize) + masks + colours * entry;
    if (Bits >= 0)
        return table <= Available && rowBytes * height <= Bits;
    return table + rowBytes * height <= Available;
}

// Where a record's bitmap begins (bytes from the record's start; 0 for a record without one)
// and where its colour usage is (0: none, the colours are in the bitmap). The blit records come
// in a form without a bitmap, told by their size.
struct TMetaWmfDib
{
    qint64 At = 0;
    qint64 ColourUsageAt = 0;
};

TMetaWmfDib metaWmfDib(quint16 Function, qint64 RecordBytes)
{
    switch (Function) {
    case 0x0F43: return {28, 10}; // META_STRETCHDIB
    case 0x0B41: return {RecordBytes > 6 + 22 ? 26 : 0, 0}; // META_DIBSTRETCHBLT
    case 0x0940: return {RecordBytes > 6 + 18 ? 22 : 0, 0}; // META_DIBBITBLT
    case 0x0D33: return {24, 6}; // META_SETDIBTODEV
    case 0x0142: return {10, 8}; // META_DIBCREATEPATTERNBRUSH
    default: return {};
    }
}

// Where an EMF record's bitmaps are described: the offsets of the colour usage (0: none), of the
// header's offset and size, followed by the bits' offset and size (bytes from the record's
// start), and the size of the record's fixed part, which the bitmap follows. Records with a mask
// carry a second one.
struct TMetaEmfDib
{
    quint32 UsageAt;
    quint32 HeaderAt;
    quint32 FixedSize;
};

int metaEmfDibs(quint32 Type, TMetaEmfDib (&Dibs)[2])
{
    switch (Type) {
    case 76: // EMR_BITBLT
        Dibs[0] = {80, 84, 100};
        return 1;
    case 77: // EMR_STRETCHBLT
    case 114: // EMR_ALPHABLEND
    case 116: // EMR_TRANSPARENTBLT
        Dibs[0] = {80, 84, 108};
        return 1;
    case 78: // EMR_MASKBLT
        Dibs[0] = {80, 84, 128};
        Dibs[1] = {108, 112, 128};
        return 2;
    case 79: // EMR_PLGBLT
        Dibs[0] = {92, 96, 140};
        Dibs[1] = {120, 124, 140};
        return 2;
    case 80: // EMR_SETDIBITSTODEVICE
        Dibs[0] = {64, 48, 76};
        return 1;
    case 81: // EMR_STRETCHDIBITS
        Dibs[0] = {64, 48, 80};
        return 1;
    case 93: // EMR_CREATEMONOBRUSH
    case 94: // EMR_CREATEDIBPATTERNBRUSHPT
        Dibs[0] = {12, 16, 32};
        return 1;
    case 95: // EMR_EXTCREATEPEN: colours in the bitmap
        Dibs[0] = {0, 12, 52};
        return 1;
    default: return 0;
    }
}

// The bitmaps of an EMF record, checked as those of a Windows metafile: the converter reads the
// colour table a header announces and the rows its size implies wherever the offsets point.
// A blit without a source has no bitmap (no header size).
bool metaEmfBitmapsSound(const uchar *Record, quint32 Type, quint32 Size)
{
    TMetaEmfDib dibs[2]{};
    const int count = metaEmfDibs(Type, dibs);
    for (int i = 0; i < count; ++i) {
        const TMetaEmfDib &d = dibs[i];
        if (Size < d.FixedSize)
            return false;
        const quint64 headerOffset = metaU32(Record + d.HeaderAt);
        const quint64 headerSize = metaU32(Record + d.HeaderAt + 4);
        const quint64 bitsOffset = metaU32(Record + d.HeaderAt + 8);
        const quint64 bitsSize = metaU32(Record + d.HeaderAt + 12);
        if (headerSize == 0)
            continue;
        if (headerOffset < d.FixedSize || headerOffset + headerSize > Size || bitsOffset < d.FixedSize
            || bitsOffset + bitsSize > Size)
            return false;
        // DIB_PAL_COLORS: the colour table holds 16-bit palette indices.
        const bool indices = d.UsageAt != 0 && metaU32(Record + d.UsageAt) == 1;
        if (!metaDibSound(Record + headerOffset, qint64(headerSize), indices, qint64(bitsSize)))
            return false;
    }
    return true;
}

} // namespace

bool IsWellFormedWindowsMetafile(const QByteArray &Data)
{
    qsizetype size = Data.size();
    if (size > metaMaxBytes)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(Data.constData());
    if (size >= 22 && metaU32(p) == metaPlaceableKey) {
        p += 22;
        size -= 22;
    }
    // METAHEADER: type 1 (memory) or 2 (disk), header size 9 words.
    if (size < 18 || (metaU16(p) != 1 && metaU16(p) != 2) || metaU16(p + 2) != 9)
        return false;
    // The reader sizes its record buffer by the header's largest record: it must be one that
    // the data can hold, and no record may be larger.
    const quint64 maxRecord = metaU32(p + 12);
    if (qint64(maxRecord) > size / 2)
        return false;
    qsizetype at = 18;
    // Records: size in 16-bit words (at least size and function), inside the data; the chain
    // ends with the record of function 0 and three words. The end is where the reader sees it:
    // it plays a record of function 0 and any other size like any unknown one and reads on, so
    // a chain that ended here at such a record would leave the records after it unchecked.
    while (at + 6 <= size) {
        const quint64 words = metaU32(p + at);
        const quint16 function = metaU16(p + at + 4);
        if (words < 3 || qint64(words) > (size - at) / 2 || words > maxRecord)
            return false;
        if (function == 0 && words == 3)
            return true;
        const qint64 bytes = qint64(words) * 2;
        if (const TMetaWmfDib dib = metaWmfDib(function, bytes); dib.At != 0) {
            // DIB_PAL_COLORS: the colour table holds 16-bit palette indices.
            const bool indices = dib.ColourUsageAt != 0 && bytes >= dib.ColourUsageAt + 2
                                 && metaU16(p + at + dib.ColourUsageAt) == 1;
            if (!metaDibSound(p + at + dib.At, bytes - dib.At, indices, -1))
                return false;
        }
        at += qsizetype(words * 2);
    }
    return false;
}

namespace {

// A metafile's bitmaps are drawn as the platform draws them: a stretched bitmap shows its pixels
// as blocks, as the records played from a Windows metafile do, not smoothed.
QByteArray metaBitmapsAsBlocks(QByteArray Svg)
{
    Svg.replace("<image ", "<image image-rendering=\"optimizeSpeed\" ");
    return Svg;
}

} // namespace

QByteArray MetafileToSvg(const QByteArray &Data)
{
    if (IsWellFormedEnhancedMetafile(Data))
        return metaBitmapsAsBlocks(metaEmfToSvg(Data));
    if (IsWellFormedWindowsMetafile(Data)) {
        QByteArray contents = Data;
        TWmfApi api;
        return metaBitmapsAsBlocks(api.Convert(contents));
    }
    return {};
}
