#pragma once
// Inflating the packed image strips compiled into the program: gzip members whose header
// modification-time field carries the Adler-32 of the unpacked data, turned into zlib streams
// and inflated.
#include "Exceptions.h"

#include <QByteArray>
#include <QString>

class QIODevice;

QVX_DECLARE_EXCEPTION(EZLibError, Exception)
QVX_DECLARE_EXCEPTION(EZDecompressionError, EZLibError)

// Inflates a complete zlib stream. The output grows in steps of the input size rounded up to a
// multiple of 256; any zlib failure raises EZDecompressionError with zlib's text for the code.
// MaxOutput bounds the result so that a hostile stream cannot make it grow without limit.
QByteArray InflateBuffer(const QByteArray &Input, qint64 MaxOutput = 64 * 1024 * 1024);

// Reads one gzip member of the supported form from Source (magic 1F 8B, method 8, optional stored
// file name, no extra field, comment or header check), rebuilds it as a zlib stream (header
// 78 DA, the deflate data, the four modification-time bytes as trailer) and inflates it into
// Dest. FileName receives the stored name. Anything else raises EZDecompressionError.
void UnpackGzipResource(QIODevice *Source, QIODevice *Dest, QString *FileName = nullptr);
