#pragma once
// Device-independent bitmaps as metafile records and rich text pictures hold them: a bitmap
// header, its colour table, then the rows, without the file header a BMP file has.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// The pixels of a bitmap whose header, colour table and rows lie one after the other in Dib; a
// null image for a header the decoder does not know. Palette stands for a colour table of
// 16-bit palette indices (a metafile's DIB_PAL_COLORS): each index becomes that palette's colour
// (out of range: black). Bits, when given, are the rows, lying apart from the header (EMF records).
QImage DibImage(const QByteArray &Dib, const QList<QRgb> *Palette = nullptr, const QByteArray *Bits = nullptr);
