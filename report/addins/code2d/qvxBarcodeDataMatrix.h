#pragma once
// TqvxBarcodeDataMatrix: the Data Matrix ECC 200 symbology (ISO/IEC 16022). The text, with its
// "&1;" escapes resolved, is converted to bytes in CodePage, encoded with one of six encodations
// (or the shortest), fitted to the smallest symbol that holds it (or a fixed one), padded,
// protected by interleaved Reed-Solomon blocks over GF(256), placed by the standard's Annex F
// algorithm and drawn with its finder and clock patterns.
//
// It never raises: a failure's message goes to ErrorText, which every encoding clears first.
#include "qvxBarcode2DBase.h"
#include "qvxBarcodeProperties.h"
#include "TypInfo.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace qvxdatamatrix {
enum DatamatrixEncoding { Auto, Ascii, C40, Txt, Base256, X12, Edifact };
QVX_ENUM_TYPE(DatamatrixEncoding, Auto, Ascii, C40, Txt, Base256, X12, Edifact)

// Ordinals are stored in templates; AutoSize tries the sizes in this order (see DataMatrixSizes).
enum DatamatrixSymbolSize {
    AutoSize,
    Size10x10, Size12x12, Size8x18, Size14x14, Size8x32, Size16x16, Size12x26, Size18x18,
    Size20x20, Size12x36, Size22x22, Size16x36, Size24x24, Size26x26, Size16x48, Size32x32,
    Size36x36, Size40x40, Size44x44, Size48x48, Size52x52, Size64x64, Size72x72, Size80x80,
    Size88x88, Size96x96, Size104x104, Size120x120, Size132x132, Size144x144
};
QVX_ENUM_TYPE(DatamatrixSymbolSize, AutoSize,
    Size10x10, Size12x12, Size8x18, Size14x14, Size8x32, Size16x16, Size12x26, Size18x18,
    Size20x20, Size12x36, Size22x22, Size16x36, Size24x24, Size26x26, Size16x48, Size32x32,
    Size36x36, Size40x40, Size44x44, Size48x48, Size52x52, Size64x64, Size72x72, Size80x80,
    Size88x88, Size96x96, Size104x104, Size120x120, Size132x132, Size144x144)
} // namespace qvxdatamatrix

using qvxdatamatrix::DatamatrixEncoding;
using qvxdatamatrix::DatamatrixSymbolSize;
using qvxdatamatrix::TypeInfoDatamatrixEncoding;
using qvxdatamatrix::TypeInfoDatamatrixSymbolSize;

// One ECC 200 size: symbol and region (with its finder and clock) in modules, data codewords,
// data codewords per interleaved block and error correction codewords per block.
struct TDataMatrixSize
{
    int Height, Width, RegionHeight, RegionWidth, DataCodewords, DataPerBlock, ECPerBlock;
};
constexpr int DataMatrixSizeCount = 30;
// Indexed by DatamatrixSymbolSize - 1.
extern const TDataMatrixSize DataMatrixSizes[DataMatrixSizeCount];

class TqvxBarcodeDataMatrix : public TqvxBarcode2DBase
{
public:
    TqvxBarcodeDataMatrix();
    ~TqvxBarcodeDataMatrix() override;

    void SetText(const QString &Value) override;
    void Assign(const TqvxBarcode2DBase &Source) override;

    DatamatrixSymbolSize SymbolSize() const { return FSymbolSize; }
    void SetSymbolSize(DatamatrixSymbolSize Value);
    DatamatrixEncoding Encoding() const { return FEncoding; }
    void SetEncoding(DatamatrixEncoding Value);
    int CodePage() const { return FCodePage; }
    void SetCodePage(int Value);
    int PixelSize() const { return FPixelWidth; }
    void SetPixelSize(int Value);

    // What the last encoding made, for tests and tools: every codeword (data, pad, then the
    // interleaved error correction) and the size chosen (AutoSize when the encoding failed).
    const std::vector<int> &Codewords() const { return FCodewords; }
    DatamatrixSymbolSize UsedSize() const { return FUsedSize; }

private:
    void Encode();

    std::vector<int> FPlace;
    DatamatrixSymbolSize FSymbolSize = qvxdatamatrix::AutoSize;
    DatamatrixEncoding FEncoding = qvxdatamatrix::Auto;
    int FCodePage = 0;
    std::vector<int> FCodewords;
    DatamatrixSymbolSize FUsedSize = qvxdatamatrix::AutoSize;
};


// BarProperties of a Data Matrix object.
class TqvxDataMatrixProperties : public TqvxBarcode2DProperties
{
public:
    TqvxDataMatrixProperties() = default;
    QVX_CLASS_INFO;

    // Copies the four values from another Data Matrix set; each set stays bound to its encoder.
    void Assign(const TPersistent *Source) override;

    int CodePage() const;
    void SetCodePage(int Value);
    int PixelSize() const;
    // Values below 2 are stored as 2.
    void SetPixelSize(int Value);
    DatamatrixSymbolSize SymbolSize() const;
    void SetSymbolSize(DatamatrixSymbolSize Value);
    DatamatrixEncoding Encoding() const;
    void SetEncoding(DatamatrixEncoding Value);

private:
    TqvxBarcodeDataMatrix *Encoder() const { return dynamic_cast<TqvxBarcodeDataMatrix *>(FWhose); }
    // An unbound set (or one bound to another symbology) reads the defaults and ignores writes.
    template <typename G, typename T>
    T Read(G Getter, T Default) const
    {
        const TqvxBarcodeDataMatrix *e = Encoder();
        return e ? T((e->*Getter)()) : Default;
    }
    template <typename F>
    void Write(F Setter)
    {
        if (TqvxBarcodeDataMatrix *e = Encoder()) {
            Setter(*e);
            Changed();
        }
    }
};
