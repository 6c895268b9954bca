/*
 * Turns a string of bytes into one encoder run and judges the outcome. The entry function takes
 * the symbology and the text from the input and passes them on to the PDF417 or the Data Matrix
 * routine, which reads its settings at fixed offsets, sets up a new barcode object and checks the
 * finished symbol against the rules of its format. No state is kept between runs, so the same
 * input repeats the same steps.
 */
#include "Code2DFuzzHarness.h"

#include "Exceptions.h"
#include "code2d/qvxBarcodeDataMatrix.h"
#include "code2d/qvxBarcodePDF417.h"

#include <QByteArray>
#include <QString>

#include <limits>

namespace {

// Bytes past the end read as 0, so an input of any length, even an empty one, gives a full set of
// settings.
int fuzzByte(const std::uint8_t *Data, std::size_t Size, std::size_t Index)
{
    return Index < Size ? Data[Index] : 0;
}

Extended fuzzAspectRatio(int Selector)
{
    // The low four bits pick a special value; 7 to 15 fall through to an ordinary ratio made from
    // the whole byte. So 23 gives 23 % 16 = 7 and a ratio of 23 / 64, about 0.36, while 32 gives
    // NaN.
    switch (Selector % 16) {
    case 0: return std::numeric_limits<Extended>::quiet_NaN();
    case 1: return std::numeric_limits<Extended>::infinity();
    case 2: return -std::numeric_limits<Extended>::infinity();
    case 3: return -1;
    case 4: return 0;
    case 5: return 1e300;
    case 6: return 1e-300;
    default: return Extended(Selector) / 64; // 0.1 .. 4
    }
}

int fuzzCodePage(int Selector)
{
    static const int pages[] = {0, 65001, 936, 1252, 28591, 12345, 950, 932, 1200, -1};
    return pages[Selector % int(std::size(pages))];
}

bool checkPDF417(const TqvxBarcodePDF417 &P)
{
    const int cols = P.CodeColumns();
    const int rows = P.CodeRows();
    if (cols < 1 || cols > PDF417MaxColumns || rows < PDF417MinRows || rows > PDF417MaxRows
        || cols * rows > PDF417MaxCodewords)
        return false;
    if (P.ModuleColumns() != 17 * cols + 69 || P.ModuleRows() != rows || P.Image().size() != rows * P.RowBytes())
        return false;
    const std::vector<int> cw = P.Codewords();
    if (int(cw.size()) != cols * rows || P.ErrorLevel() < 0 || P.ErrorLevel() > 8)
        return false;
    // The first codeword counts itself and the data but not the error correction, which takes 2 <<
    // level codewords: 8 at level 2. The level has to be in range before it is used as a shift.
    if (cw[0] + (2 << P.ErrorLevel()) != int(cw.size()))
        return false;
    for (int w : cw)
        if (w < 0 || w > 928)
            return false;
    return true;
}

bool fuzzPDF417(const std::uint8_t *Data, std::size_t Size, const QString &Text)
{
    const int flags = fuzzByte(Data, Size, 0);
    TqvxBarcodePDF417 p;
    // Bit 0 has already chosen the symbology and bit 7 the text encoding; bits 1 and 2 give a
    // width of -1 to 2, bits 3 to 6 a height of 0 to 15. Flags 0x2C give width 1 and height 5.
    p.SetPixelWidth((flags >> 1) % 4 - 1);
    p.SetPixelHeight((flags >> 3) % 16);
    // The first setter that raises skips the ones after it, which then keep their defaults.
    try {
        p.SetErrorCorrection(static_cast<PDF417ErrorCorrection>(fuzzByte(Data, Size, 1) % 12));
        p.SetCompactionMode(static_cast<PDF417CompactionMode>(fuzzByte(Data, Size, 2) % 4));
        // The signed cast brings in negative counts: a byte of 200 becomes -56.
        p.SetColumns(static_cast<std::int8_t>(fuzzByte(Data, Size, 3)));
        p.SetRows(static_cast<std::int8_t>(fuzzByte(Data, Size, 4)));
        p.SetAspectRatio(fuzzAspectRatio(fuzzByte(Data, Size, 5)));
        p.SetCodePage(fuzzCodePage(fuzzByte(Data, Size, 6)));
    } catch (const Exception &) {
        // The default text under an unknown code page raises already.
    }
    // Taken after the setters, so a failing SetText is compared with the symbol just before it.
    // The text property itself is expected to hold the new text even then.
    const QByteArray before = p.Image();
    const std::vector<int> cwBefore = p.Codewords();
    try {
        p.SetText(Text);
    } catch (const Exception &) {
        // Raised before anything is replaced.
        return p.Image() == before && p.Codewords() == cwBefore && p.Text() == Text;
    }
    return checkPDF417(p);
}

bool fuzzDataMatrix(const std::uint8_t *Data, std::size_t Size, const QString &Text)
{
    TqvxBarcodeDataMatrix d;
    d.SetEncoding(static_cast<DatamatrixEncoding>(fuzzByte(Data, Size, 1) % 8));
    d.SetSymbolSize(static_cast<DatamatrixSymbolSize>(fuzzByte(Data, Size, 2) % 32));
    d.SetCodePage(fuzzCodePage(fuzzByte(Data, Size, 6)));
    // Not guarded here: an exception reaches qvxFuzz2DCodes and counts as a failure, because
    // errors are expected in ErrorText with the used size back at AutoSize.
    d.SetText(Text);
    if (!d.ErrorText().isEmpty())
        return d.UsedSize() == qvxdatamatrix::AutoSize;
    const int size = int(d.UsedSize());
    // Sizes count from 1 and the table from 0, so the range is checked before the lookup.
    if (size < 1 || size > DataMatrixSizeCount)
        return false;
    const TDataMatrixSize &s = DataMatrixSizes[size - 1];
    if (d.ModuleRows() != s.Height || d.ModuleColumns() != s.Width || d.Image().size() != s.Height * d.RowBytes())
        return false;
    // The + 2 is for the 144 x 144 symbol, whose 1558 data codewords fill eight blocks of 156 and
    // two of 155: 1560 / 156 = 10, where 1558 / 156 would give 9.
    const int blocks = (s.DataCodewords + 2) / s.DataPerBlock;
    if (int(d.Codewords().size()) != s.DataCodewords + blocks * s.ECPerBlock)
        return false;
    for (int w : d.Codewords())
        if (w < 0 || w > 255)
            return false;
    // The finder: left column and bottom row are dark.
    return d.IsDark(s.Height - 1, 0) && d.IsDark(s.Height - 1, s.Width - 1) && d.IsDark(0, 0);
}

} // namespace

bool qvxFuzz2DCodes(const std::uint8_t *Data, std::size_t Size)
{
    const int flags = fuzzByte(Data, Size, 0);
    // The comparison comes first because the sizes are unsigned: with fewer than seven bytes the
    // subtraction would wrap round.
    const QByteArray bytes = Size > Code2DFuzzSettings
                                 ? QByteArray(reinterpret_cast<const char *>(Data + Code2DFuzzSettings),
                                              qsizetype(Size - Code2DFuzzSettings))
                                 : QByteArray();
    const QString text = flags & 0x80 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    try {
        return flags & 1 ? fuzzDataMatrix(Data, Size, text) : fuzzPDF417(Data, Size, text);
    } catch (const Exception &) {
        // The Data Matrix encoder never raises; PDF417 raises only from the setters checked above.
        return false;
    } catch (...) {
        return false;
    }
}
