#pragma once
// TqvxBarcodePDF417: the PDF417 symbology (ISO/IEC 15438). The text is converted to bytes in
// CodePage, cut into text, numeric and byte segments, compacted into codewords, sized from the
// aspect ratio or a fixed grid, protected by Reed-Solomon codewords over GF(929) and drawn row by
// row into the base's module bitmap.
//
// Bad input raises ("Text cannot be null.", "The text is too big.", an unknown code page); the
// setting or text keeps the new value while the bitmap of the last good encoding stays.
#include "qvxBarcode2DBase.h"
#include "qvxBarcodeProperties.h"
#include "TypInfo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace qvxpdf417 {
// Ordinals are stored in templates: AutoCorr, then the levels 0 to 8.
enum PDF417ErrorCorrection { AutoCorr, Level0, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8 };
QVX_ENUM_TYPE(PDF417ErrorCorrection, AutoCorr, Level0, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8)
enum PDF417CompactionMode { AutoCompaction, TextComp, Numeric, Binary };
QVX_ENUM_TYPE(PDF417CompactionMode, AutoCompaction, TextComp, Numeric, Binary)
} // namespace qvxpdf417

using qvxpdf417::PDF417CompactionMode;
using qvxpdf417::PDF417ErrorCorrection;
using qvxpdf417::TypeInfoPDF417CompactionMode;
using qvxpdf417::TypeInfoPDF417ErrorCorrection;

// A run of the text bytes compacted one way: 'T' text, 'N' numeric, 'B' byte; End is exclusive.
struct TPDF417Segment
{
    char Type;
    int Start;
    int End;
    int Length() const { return End - Start; }
};

// The limits of the symbology.
constexpr int PDF417MaxDataCodewords = 926;
constexpr int PDF417MaxCodewords = 928;
constexpr int PDF417MaxColumns = 30;
constexpr int PDF417MinRows = 3;
constexpr int PDF417MaxRows = 90;
constexpr int PDF417MaxTextBytes = 5420;

class TqvxBarcodePDF417 : public TqvxBarcode2DBase
{
public:
    TqvxBarcodePDF417();
    ~TqvxBarcodePDF417() override;

    void SetText(const QString &Value) override;
    void Assign(const TqvxBarcode2DBase &Source) override;

    Extended AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(Extended Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    int Rows() const { return FRows; }
    void SetRows(int Value);
    PDF417ErrorCorrection ErrorCorrection() const { return FErrorCorrection; }
    void SetErrorCorrection(PDF417ErrorCorrection Value);
    int CodePage() const { return FCodePage; }
    void SetCodePage(int Value);
    PDF417CompactionMode CompactionMode() const { return FCompactionMode; }
    void SetCompactionMode(PDF417CompactionMode Value);

    // What the last successful encoding made, for tests and tools: the segments, every codeword
    // (slot 0 = length descriptor, then data, pad and error correction), the grid and the level.
    const std::vector<TPDF417Segment> &Segments() const { return FSegments; }
    std::vector<int> Codewords() const { return {codewords.begin(), codewords.begin() + lenCodewords}; }
    int CodeColumns() const { return codeColumns; }
    int CodeRows() const { return FHeight; }
    int ErrorLevel() const { return errorLevel; }

private:
    // Runs the whole pipeline on the current settings; raises before anything is replaced.
    void Encode();

    int codeColumns = 0;
    int FRows = 0;
    int FColumns = 0;
    std::array<int, PDF417MaxCodewords> codewords{};
    int lenCodewords = 0;
    int errorLevel = 0;
    PDF417ErrorCorrection FErrorCorrection = qvxpdf417::AutoCorr;
    PDF417CompactionMode FCompactionMode = qvxpdf417::AutoCompaction;
    QByteArray bytes;
    Extended FAspectRatio = 0.5;
    int FCodePage = 0;
    std::vector<TPDF417Segment> FSegments;
};


// BarProperties of a PDF417 object: the encoder's settings, each written through its setter.
class TqvxPDF417Properties : public TqvxBarcode2DProperties
{
public:
    TqvxPDF417Properties() = default;
    QVX_CLASS_INFO;

    // Copies the eight values from another PDF417 set; each set stays bound to its own encoder.
    void Assign(const TPersistent *Source) override;

    Extended AspectRatio() const;
    void SetAspectRatio(Extended Value);
    int Columns() const;
    void SetColumns(int Value);
    int Rows() const;
    void SetRows(int Value);
    PDF417ErrorCorrection ErrorCorrection() const;
    void SetErrorCorrection(PDF417ErrorCorrection Value);
    int CodePage() const;
    void SetCodePage(int Value);
    PDF417CompactionMode CompactionMode() const;
    void SetCompactionMode(PDF417CompactionMode Value);
    int PixelWidth() const;
    void SetPixelWidth(int Value);
    int PixelHeight() const;
    void SetPixelHeight(int Value);

private:
    TqvxBarcodePDF417 *Encoder() const { return dynamic_cast<TqvxBarcodePDF417 *>(FWhose); }
    // An unbound set (or one bound to another symbology) reads the defaults and ignores writes.
    template <typename G, typename T>
    T Read(G Getter, T Default) const
    {
        const TqvxBarcodePDF417 *e = Encoder();
        return e ? T((e->*Getter)()) : Default;
    }
    template <typename F>
    void Write(F Setter)
    {
        if (TqvxBarcodePDF417 *e = Encoder()) {
            Setter(*e);
            Changed();
        }
    }
};
