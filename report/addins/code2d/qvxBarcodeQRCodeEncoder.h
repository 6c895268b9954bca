#pragma once
// The upper layer of the QR Code encoder (ISO/IEC 18004:2015): the choice of mode, the text as a
// bit stream (clause 7.4, with ECI segments written with the program's own "&ECInn;" escapes),
// the smallest version that holds it, terminator and pad codewords. The lower layer
// (qvxBarcodeQRMatrix) adds error correction and builds the masked matrix. TQRCodeGenerator is the
// front the QR symbology drives.
#include "TypInfo.h"
#include "qvxBarcodeQRMatrix.h"

#include <QString>

#include <cstdint>
#include <vector>

enum TQRCodeEncoding { qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM, qrShift_JIS };
QVX_ENUM_TYPE(TQRCodeEncoding, qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM, qrShift_JIS)
enum TQRErrorLevels { ecL, ecM, ecQ, ecH };
QVX_ENUM_TYPE(TQRErrorLevels, ecL, ecM, ecQ, ecH)

namespace qvxqr {

enum TMode {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi
};
// The 4-bit mode indicator and the width of the character count at a version (Table 3).
int ModeBits(TMode Mode);
int CharacterCountBits(TMode Mode, int Version);

// The ECI assignment number of a code page and back; 0 when the table has no entry.
int ECIOfCodePage(int CodePage);
int CodePageOfECI(int ECI);
// The alphanumeric value of a character (0 to 44), -1 when the mode cannot carry it.
int AlphanumericValue(char16_t C);

// One encoding: text to data bits, version, then error correction and matrix.
class TEncoder
{
public:
    explicit TEncoder(int CodePage) : FCodepage(CodePage) {}

    // Throws Exception "The text is too big." when no version 1 to 40 holds the data at the
    // level; anything else only sets EncoderError, and a matrix is delivered.
    void Encode(const QString &Content, int EncodeOptions, TQRCode &QRCode, const TErrorCorrectionLevel &ECLevel);

    bool EncoderError() const { return FEncoderError; }
    // What the last Encode chose and built, for tests.
    TMode Mode() const { return FMode; }
    int Version() const { return FVersion; }
    // The data codewords, terminator and pad included, before error correction.
    const TBitArray &DataBits() const { return FBits; }

private:
    // The data bits of the filtered content in the mode (step 3; ECI segments for qmECI).
    void AppendData(const QString &Content, TMode Mode, int Option, TBitArray &Bits);
    void AppendECISegments(QString Content, TBitArray &Bits);

    bool FEncoderError = false;
    int FCodepage = 0;
    int FCodeVersion = 0;
    TMode FMode = qmByte;
    int FVersion = 0;
    TBitArray FBits;
};

} // namespace qvxqr

// A square of modules indexed [column][row]; true is dark.
class T2DBooleanArray
{
public:
    T2DBooleanArray() = default;
    explicit T2DBooleanArray(int Side) : FSide(Side), FCells(std::size_t(Side) * std::size_t(Side), 0) {}
    int Side() const { return FSide; }
    bool IsEmpty() const { return FSide == 0; }
    bool At(int Column, int Row) const { return FCells[std::size_t(Column) * FSide + Row] != 0; }
    void Set(int Column, int Row, bool Value) { FCells[std::size_t(Column) * FSide + Row] = Value ? 1 : 0; }

private:
    int FSide = 0;
    std::vector<std::uint8_t> FCells;
};

// The symbol of Text; empty when the encoder delivered no matrix. Throws what TEncoder::Encode
// throws.
T2DBooleanArray GenerateQRCode(const QString &Text, int Encoding, const qvxqr::TErrorCorrectionLevel &Level, int CodePage);

class TQRCodeGenerator
{
public:
    TQRCodeGenerator() = default;

    const QString &Data() const { return FData; }
    void SetData(const QString &Value);
    TQRCodeEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TQRCodeEncoding Value);
    int QuietZone() const { return FQuietZone; }
    // 0 to 100 modules; other values are ignored.
    void SetQuietZone(int Value);
    TQRErrorLevels ErrorLevels() const { return FErrorLevels; }
    void SetErrorLevels(TQRErrorLevels Value);
    int CodePage() const { return FCodePage; }
    void SetCodePage(int Value);

    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    // Dark module at (Row, Column) of the symbol with its quiet zone; false outside.
    bool GetIsBlack(int Row, int Column) const;

    // Encodes Data with the settings. On "The text is too big." the previous symbol stays.
    void Update();

private:
    QString FData;
    int FRows = 0;
    int FColumns = 0;
    TQRCodeEncoding FEncoding = qrAuto;
    int FQuietZone = 4;
    T2DBooleanArray FElements;
    TQRErrorLevels FErrorLevels = ecL;
    qvxqr::TErrorCorrectionLevel FLevel;
    int FCodePage = 0;
};
