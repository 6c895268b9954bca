/*
 * Turns a bare bitmap into an image by building a BMP file in memory and handing it to Qt's
 * reader. The header is read only far enough to find where the colour table ends and the rows
 * begin; a table of palette indices is first rewritten as colours, and separate rows are joined
 * on.
 */
#include "Graphics_dib.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

QImage DibImage(const QByteArray &Dib, const QList<QRgb> *Palette, const QByteArray *Bits)
{
    if (Dib.size() < 12)
        return {};
    const auto *p = reinterpret_cast<const uchar *>(Dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(p);
    if (headerSize < 12 || headerSize > quint32(Dib.size()))
        return {};
    quint32 colours = 0;
    quint32 masks = 0;
    quint32 entry = 4;
    if (headerSize == 12) {
        const quint16 bitCount = qFromLittleEndian<quint16>(p + 10);
        colours = bitCount <= 8 ? (1u << bitCount) : 0;
        entry = 3;
    } else if (headerSize >= 40) {
        const quint16 bitCount = qFromLittleEndian<quint16>(p + 14);
        const quint32 compression = qFromLittleEndian<quint32>(p + 16);
        const quint32 used = qFromLittleEndian<quint32>(p + 32);
        // A count of 0 means the full table for the depth, 256 entries at 8 bits; the cap keeps
        // the table arithmetic below small.
        colours = used != 0 ? std::min<quint32>(used, 256) : (bitCount <= 8 ? (1u << bitCount) : 0);
        // With a 40-byte header the three bit-field masks follow it; larger headers contain them.
        if (compression == 3 && headerSize == 40)
            masks = 12;
    } else {
        return {};
    }
    QByteArray body = Dib;
    if (Palette) {
        // Palette indices (two bytes each) become the colours they stand for.
        const qsizetype tableAt = qsizetype(headerSize + masks);
        // Checked before the loop, which reads the indices through the raw pointer.
        if (body.size() < tableAt + qsizetype(colours) * 2)
            return {};
        QByteArray table;
        for (quint32 i = 0; i < colours; ++i) {
            const quint16 index = qFromLittleEndian<quint16>(p + tableAt + i * 2);
            const QRgb colour = index < Palette->size() ? Palette->at(index) : qRgb(0, 0, 0);
            const char quad[4] = {char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour)), 0};
            // Appends 3 or 4 bytes, so the 12-byte header gets its entries without the fourth
            // byte.
            table.append(quad, entry);
        }
        body = Dib.left(tableAt) + table + Dib.mid(tableAt + qsizetype(colours) * 2);
    }
    // Counted with the rewritten entry size: a 40-byte header at 8 bits with a full table gives 14
    // + 40 + 1024 = 1078.
    const quint32 offset = 14 + headerSize + masks + colours * entry;
    if (Bits) {
        // Whatever followed the colour table is dropped, so the separate rows start exactly at the
        // offset.
        body = body.left(qsizetype(offset - 14)) + *Bits;
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + body.size()), reinterpret_cast<uchar *>(file.data()) + 2);
    qToLittleEndian<quint32>(offset, reinterpret_cast<uchar *>(file.data()) + 10);
    file += body;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // A forged header may announce any size; Qt's allocation limit keeps the decoded image bounded.
    return reader.read();
}
