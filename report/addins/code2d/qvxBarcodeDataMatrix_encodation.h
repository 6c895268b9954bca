#pragma once
// The six Data Matrix encodations (ISO/IEC 16022, 5.2) and the automatic choice among them.
#include "qvxBarcodeDataMatrix.h"

#include <QByteArray>

#include <vector>

// Encodes Bytes[From..] into Out from position Pos, using positions below Capacity only.
// Returns the position after the last codeword written, or -1 when the bytes do not fit (or
// break the encodation's rules). Out must hold Capacity codewords.
int DataMatrixEncodeBytes(DatamatrixEncoding Encoding, const QByteArray &Bytes, int From,
                          std::vector<int> &Out, int Pos, int Capacity);
