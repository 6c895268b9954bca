/*
 * Inflates zlib data held in memory, and unpacks gzip-framed resources by rebuilding them as zlib
 * streams for that same inflater. UnpackGzipResource checks the header, takes the Adler-32 out of
 * the time field and passes the reassembled bytes to InflateBuffer. Failures in either leave as
 * EZDecompressionError with a text from zlibErrorText.
 */
#include "qvxZLib.h"

#include <QIODevice>

#include <zlib.h>

namespace {

QString zlibErrorText(int Code)
{
    // zlib's own texts for its negative results, as the original wrapper reported them.
    switch (Code) {
    case Z_ERRNO: return QStringLiteral("file error");
    case Z_STREAM_ERROR: return QStringLiteral("stream error");
    case Z_DATA_ERROR: return QStringLiteral("data error");
    case Z_MEM_ERROR: return QStringLiteral("insufficient memory");
    case Z_BUF_ERROR: return QStringLiteral("buffer error");
    case Z_VERSION_ERROR: return QStringLiteral("incompatible version");
    default: return QStringLiteral("data error");
    }
}

// Ends the inflater on every path out of InflateBuffer.
struct ZLibInflater
{
    // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream Stream{};
    // Set only once inflateInit has succeeded, so inflateEnd never runs on an uninitialised
    // stream.
    bool Started = false;
    ~ZLibInflater()
    {
        if (Started)
            inflateEnd(&Stream);
    }
};

} // namespace

QByteArray InflateBuffer(const QByteArray &Input, qint64 MaxOutput)
{
    // Input size rounded up to a multiple of 256, at least 256: 300 bytes give 512. It is both the
    // first buffer size and each growth.
    const qint64 step = qMax<qint64>(256, (qint64(Input.size()) + 255) / 256 * 256);
    QByteArray output;
    output.resize(step);

    ZLibInflater z;
    z.Stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Input.constData()));
    z.Stream.avail_in = uInt(Input.size());
    int rc = inflateInit(&z.Stream);
    if (rc < 0)
        throw EZDecompressionError(zlibErrorText(rc));
    z.Started = true;

    qint64 produced = 0;
    for (;;) {
        // Recomputed on every pass, since the resize below may move the buffer.
        z.Stream.next_out = reinterpret_cast<Bytef *>(output.data() + produced);
        z.Stream.avail_out = uInt(output.size() - produced);
        rc = inflate(&z.Stream, Z_NO_FLUSH);
        produced = qint64(output.size()) - z.Stream.avail_out;
        if (rc == Z_STREAM_END)
            break;
        // Z_BUF_ERROR only means no progress was possible; the tests below tell a full buffer from
        // exhausted input.
        if (rc < 0 && rc != Z_BUF_ERROR)
            throw EZDecompressionError(zlibErrorText(rc));
        if (z.Stream.avail_out != 0) {
            // Input exhausted before the end of the stream: the data is cut short.
            if (z.Stream.avail_in == 0)
                throw EZDecompressionError(zlibErrorText(Z_BUF_ERROR));
            continue;
        }
        if (output.size() + step > MaxOutput)
            throw EZDecompressionError(zlibErrorText(Z_MEM_ERROR));
        output.resize(output.size() + step);
    }
    output.resize(produced);
    return output;
}

void UnpackGzipResource(QIODevice *Source, QIODevice *Dest, QString *FileName)
{
    const QByteArray data = Source->readAll();
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype n = data.size();
    // Header: magic, method, flags, 4 bytes time (the Adler-32), extra flags, system.
    if (n < 10 + 8 || p[0] != 0x1F || p[1] != 0x8B || p[2] != 8)
        throw EZDecompressionError(zlibErrorText(Z_DATA_ERROR));
    const unsigned char flags = p[3];
    // Only the file name flag is accepted; other optional header fields are not parsed and would
    // shift the data start.
    if (flags & ~0x08)
        throw EZDecompressionError(zlibErrorText(Z_DATA_ERROR));
    const QByteArray adler = data.mid(4, 4);
    qsizetype pos = 10;
    QByteArray name;
    if (flags & 0x08) {
        const qsizetype end = data.indexOf('\0', pos);
        if (end < 0)
            throw EZDecompressionError(zlibErrorText(Z_DATA_ERROR));
        name = data.mid(pos, end - pos);
        pos = end + 1;
    }
    // Keeps the 8-byte trailer out of the name, and the length below from going negative.
    if (n - pos < 8)
        throw EZDecompressionError(zlibErrorText(Z_DATA_ERROR));
    QByteArray zlibStream;
    zlibStream.reserve(2 + (n - pos - 8) + 4);
    zlibStream.append('\x78').append('\xDA');
    // With n = 60 and a 5-character name, pos is 16 and 36 deflate bytes are copied.
    zlibStream.append(data.constData() + pos, n - pos - 8);
    // inflate checks its output against this closing checksum.
    zlibStream.append(adler);
    if (FileName)
        *FileName = QString::fromLatin1(name);
    // Dest is written only after the whole stream has inflated, whereas FileName is already set if
    // inflating throws.
    Dest->write(InflateBuffer(zlibStream));
}
