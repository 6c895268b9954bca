#include "qvxBarcodeDataMatrix.h"

#include "qvxBarcodeDataMatrix_encodation.h"

#include "CodePages.h"
#include "Exceptions.h"

#include <algorithm>
#include <array>

// ISO/IEC 16022, Table 7 (ECC 200 symbol attributes), in the order of DatamatrixSymbolSize:
// AutoSize takes the first one that holds the data.
const TDataMatrixSize DataMatrixSizes[DataMatrixSizeCount] = {
    {10, 10, 10, 10, 3, 3, 5},
    {12, 12, 12, 12, 5, 5, 7},
    {8, 18, 8, 18, 5, 5, 7},
    {14, 14, 14, 14, 8, 8, 10},
    {8, 32, 8, 16, 10, 10, 11},
    {16, 16, 16, 16, 12, 12, 12},
    {12, 26, 12, 26, 16, 16, 14},
    {18, 18, 18, 18, 18, 18, 14},
    {20, 20, 20, 20, 22, 22, 18},
    {12, 36, 12, 18, 22, 22, 18},
    {22, 22, 22, 22, 30, 30, 20},
    {16, 36, 16, 18, 32, 32, 24},
    {24, 24, 24, 24, 36, 36, 24},
    {26, 26, 26, 26, 44, 44, 28},
    {16, 48, 16, 24, 49, 49, 28},
    {32, 32, 16, 16, 62, 62, 36},
    {36, 36, 18, 18, 86, 86, 42},
    {40, 40, 20, 20, 114, 114, 48},
    {44, 44, 22, 22, 144, 144, 56},
    {48, 48, 24, 24, 174, 174, 68},
    {52, 52, 26, 26, 204, 102, 42},
    {64, 64, 16, 16, 280, 140, 56},
    {72, 72, 18, 18, 368, 92, 36},
    {80, 80, 20, 20, 456, 114, 48},
    {88, 88, 22, 22, 576, 144, 56},
    {96, 96, 24, 24, 696, 174, 68},
    {104, 104, 26, 26, 816, 136, 56},
    {120, 120, 20, 20, 1050, 175, 68},
    {132, 132, 22, 22, 1304, 163, 62},
    {144, 144, 24, 24, 1558, 156, 62},
};

namespace {

constexpr int Fnc1 = 232;
constexpr int FirstPad = 129;
constexpr int BufferSize = 2500;

// ---------------------------------------------------------------------------------------------
// Reed-Solomon over GF(256) with the field polynomial x^8 + x^5 + x^3 + x^2 + 1 (301) and the
// generators (x - a)(x - a^2) ... (x - a^n) of ISO/IEC 16022, Annex E.

struct TGaloisField
{
    std::array<int, 256> Log{};
    // Twice round, so that a sum of two logarithms needs no reduction.
    std::array<int, 512> Exp{};
    // Logarithms of the generator coefficients by error block length; [i] is for x^i, monic.
    std::array<std::vector<int>, 69> GeneratorLogs;

    TGaloisField()
    {
        int v = 1;
        for (int i = 0; i < 255; ++i) {
            Exp[size_t(i)] = Exp[size_t(i + 255)] = v;
            Log[size_t(v)] = i;
            v <<= 1;
            if (v & 0x100)
                v ^= 301;
        }
        for (const int n : {5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68}) {
            std::vector<int> g{1};
            for (int i = 1; i <= n; ++i) {
                std::vector<int> next(g.size() + 1, 0);
                for (size_t k = 0; k < g.size(); ++k) {
                    next[k + 1] ^= g[k];
                    next[k] ^= Mul(g[k], Exp[size_t(i)]);
                }
                g = std::move(next);
            }
            // Every coefficient of these generators is non-zero, so each has a logarithm.
            std::vector<int> logs;
            for (int c : g)
                logs.push_back(Log[size_t(c)]);
            GeneratorLogs[size_t(n)] = std::move(logs);
        }
    }
    int Mul(int A, int B) const
    {
        return A && B ? Exp[size_t(Log[size_t(A)] + Log[size_t(B)])] : 0;
    }
};

const TGaloisField &Field()
{
    static const TGaloisField field;
    return field;
}

// EC codewords of Data after the generator for N codewords, highest degree first.
std::vector<int> ReedSolomon(const std::vector<int> &Data, int N)
{
    const TGaloisField &gf = Field();
    const std::vector<int> &g = gf.GeneratorLogs[size_t(N)];
    std::vector<int> ec(size_t(N), 0);
    for (int d : Data) {
        const int fb = d ^ ec[0];
        if (fb == 0) {
            std::copy(ec.begin() + 1, ec.end(), ec.begin());
            ec[size_t(N - 1)] = 0;
            continue;
        }
        const int logFb = gf.Log[size_t(fb)];
        for (int j = 0; j + 1 < N; ++j)
            ec[size_t(j)] = ec[size_t(j + 1)] ^ gf.Exp[size_t(logFb + g[size_t(N - 1 - j)])];
        ec[size_t(N - 1)] = gf.Exp[size_t(logFb + g[0])];
    }
    return ec;
}

// ---------------------------------------------------------------------------------------------
// Placement (ISO/IEC 16022, Annex F). Each module of the data region gets codeword × 8 + bit,
// codewords counted from 1 and bit 0 the most significant; 1 marks the fixed dark corner.

class TPlacement
{
public:
    TPlacement(int Rows, int Cols)
        : FRows(Rows), FCols(Cols), FGrid(size_t(Rows) * size_t(Cols), 0)
    {
        int chr = 1;
        int row = 4;
        int col = 0;
        do {
            if (row == FRows && col == 0)
                Corner(0, chr++);
            if (row == FRows - 2 && col == 0 && FCols % 4 != 0)
                Corner(1, chr++);
            if (row == FRows - 2 && col == 0 && FCols % 8 == 4)
                Corner(2, chr++);
            if (row == FRows + 4 && col == 2 && FCols % 8 == 0)
                Corner(3, chr++);
            // Up and to the right.
            do {
                if (row < FRows && col >= 0 && At(row, col) == 0)
                    Utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < FCols);
            row += 1;
            col += 3;
            // Down and to the left.
            do {
                if (row >= 0 && col < FCols && At(row, col) == 0)
                    Utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < FRows && col >= 0);
            row += 3;
            col += 1;
        } while (row < FRows || col < FCols);
        if (At(FRows - 1, FCols - 1) == 0) {
            At(FRows - 1, FCols - 1) = 1;
            At(FRows - 2, FCols - 2) = 1;
        }
    }

    std::vector<int> Take() { return std::move(FGrid); }

private:
    int &At(int Row, int Col) { return FGrid[size_t(Row) * size_t(FCols) + size_t(Col)]; }

    // Bit is 1 for the most significant bit, as in the standard's text.
    void Module(int Row, int Col, int Chr, int Bit)
    {
        if (Row < 0) {
            Row += FRows;
            Col += 4 - ((FRows + 4) % 8);
        }
        if (Col < 0) {
            Col += FCols;
            Row += 4 - ((FCols + 4) % 8);
        }
        At(Row, Col) = Chr * 8 + Bit - 1;
    }
    void Utah(int Row, int Col, int Chr)
    {
        Module(Row - 2, Col - 2, Chr, 1);
        Module(Row - 2, Col - 1, Chr, 2);
        Module(Row - 1, Col - 2, Chr, 3);
        Module(Row - 1, Col - 1, Chr, 4);
        Module(Row - 1, Col, Chr, 5);
        Module(Row, Col - 2, Chr, 6);
        Module(Row, Col - 1, Chr, 7);
        Module(Row, Col, Chr, 8);
    }
    // The four corner shapes of Annex F, module by module from bit 1 on; a negative row or
    // column counts from the end of the region (-1 is the last).
    void Corner(int Which, int Chr)
    {
        static constexpr int Shapes[4][8][2] = {
            {{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}},
            {{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}},
            {{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}},
            {{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}},
        };
        for (int bit = 0; bit < 8; ++bit) {
            const int r = Shapes[Which][bit][0];
            const int c = Shapes[Which][bit][1];
            Module(r < 0 ? FRows + r : r, c < 0 ? FCols + c : c, Chr, bit + 1);
        }
    }

    int FRows;
    int FCols;
    std::vector<int> FGrid;
};

// The placement of each size, made once: it depends on the size alone.
const std::vector<int> &Placement(int SizeIndex)
{
    static const std::array<std::vector<int>, DataMatrixSizeCount> grids = [] {
        std::array<std::vector<int>, DataMatrixSizeCount> out;
        for (int i = 0; i < DataMatrixSizeCount; ++i) {
            const TDataMatrixSize &s = DataMatrixSizes[i];
            out[size_t(i)] = TPlacement(s.Height - 2 * (s.Height / s.RegionHeight), s.Width - 2 * (s.Width / s.RegionWidth)).Take();
        }
        return out;
    }();
    return grids[size_t(SizeIndex)];
}

// The position of EC codeword K of block B among the EC codewords. In 144 × 144 readers take
// the blocks of each round in a turned order, and zint writes them so: the two blocks of 155
// data codewords first, then the eight of 156. Placing them as blocks 1 to 10 gives symbols that
// zxing-cpp and others reject.
int ECSlot(int B, int K, int Blocks, bool Largest)
{
    const int block = Largest ? (B + 2) % Blocks : B;
    return block + K * Blocks;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TqvxBarcodeDataMatrix::TqvxBarcodeDataMatrix()
{
    FCodePage = GetACP();
    FPixelWidth = 4;
    FPixelHeight = 4;
    FWidth = 0;
    FHeight = 0;
    Encode();
}

TqvxBarcodeDataMatrix::~TqvxBarcodeDataMatrix() = default;

void TqvxBarcodeDataMatrix::SetText(const QString &Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Encode();
}

void TqvxBarcodeDataMatrix::Assign(const TqvxBarcode2DBase &Source)
{
    TqvxBarcode2DBase::Assign(Source);
    if (const auto *src = dynamic_cast<const TqvxBarcodeDataMatrix *>(&Source)) {
        FSymbolSize = src->FSymbolSize;
        FEncoding = src->FEncoding;
        FCodePage = src->FCodePage;
    }
}

void TqvxBarcodeDataMatrix::SetSymbolSize(DatamatrixSymbolSize Value)
{
    FSymbolSize = Value;
    Encode();
}

void TqvxBarcodeDataMatrix::SetEncoding(DatamatrixEncoding Value)
{
    FEncoding = Value;
    Encode();
}

void TqvxBarcodeDataMatrix::SetCodePage(int Value)
{
    FCodePage = Value;
    Encode();
}

void TqvxBarcodeDataMatrix::SetPixelSize(int Value)
{
    FPixelWidth = Value;
    FPixelHeight = Value;
}

void TqvxBarcodeDataMatrix::Encode()
{
    FErrorText.clear();
    FCodewords.clear();
    FUsedSize = qvxdatamatrix::AutoSize;
    try {
        // "&1;" stands for FNC1. Inside the text it is the GS separator; at the very start it
        // stays in Text and becomes the FNC1 codeword that marks GS1 data.
        static const QString Escape = QStringLiteral("&1;");
        const bool leadingFnc1 = FText.startsWith(Escape);
        QString body = leadingFnc1 ? FText.mid(Escape.size()) : FText;
        body.replace(Escape, QString(QChar(29)));
        FText = leadingFnc1 ? Escape + body : body;

        const QByteArray bytes = UnicodeToCodePage(FCodePage == 0 ? 1252 : FCodePage, body);
        std::vector<int> buffer(BufferSize, 0);
        int pos = 0;
        int from = 0;
        if (leadingFnc1) {
            buffer[size_t(pos++)] = Fnc1;
        } else if (!bytes.isEmpty() && static_cast<unsigned char>(bytes[0]) == Fnc1) {
            buffer[size_t(pos++)] = Fnc1;
            from = 1;
        }

        // Ordinals from a damaged template fall back to the automatic choices.
        DatamatrixEncoding encoding = FEncoding;
        if (int(encoding) < qvxdatamatrix::Auto || int(encoding) > qvxdatamatrix::Edifact)
            encoding = qvxdatamatrix::Auto;
        int sizeIndex = int(FSymbolSize) - 1;
        if (sizeIndex >= DataMatrixSizeCount)
            sizeIndex = -1;

        const int largest = DataMatrixSizes[DataMatrixSizeCount - 1].DataCodewords;
        int count = DataMatrixEncodeBytes(encoding, bytes, from, buffer, pos, largest);
        if (count < 0)
            throw Exception(QStringLiteral("The text is too big."));
        if (sizeIndex >= 0) {
            count = DataMatrixEncodeBytes(encoding, bytes, from, buffer, pos, DataMatrixSizes[sizeIndex].DataCodewords);
            if (count < 0)
                throw Exception(QStringLiteral(" The text is too big."));
        } else {
            sizeIndex = 0;
            while (DataMatrixSizes[sizeIndex].DataCodewords < count)
                ++sizeIndex;
            // Edifact ends differently in the last two codewords of a symbol: encode for the
            // capacity taken. That is never longer, so the size stands.
            count = DataMatrixEncodeBytes(encoding, bytes, from, buffer, pos, DataMatrixSizes[sizeIndex].DataCodewords);
            if (count < 0)
                throw Exception(QStringLiteral("The text is too big."));
        }
        const TDataMatrixSize &size = DataMatrixSizes[sizeIndex];
        ResizeImage(size.Height, size.Width);

        // Pad codewords (5.2.3): 129 first, then the 253-state randomized 129.
        const int capacity = size.DataCodewords;
        for (int p = count; p < capacity; ++p) {
            int pad = FirstPad;
            if (p > count) {
                pad = FirstPad + (149 * (p + 1)) % 253 + 1;
                if (pad > 254)
                    pad -= 254;
            }
            buffer[size_t(p)] = pad;
        }

        const int dataCols = size.Width - 2 * (size.Width / size.RegionWidth);
        FPlace = Placement(sizeIndex);

        // Interleaved blocks (5.7.2): block b takes every blocks-th data codeword from b on.
        const int blocks = (capacity + 2) / size.DataPerBlock;
        const bool largestSize = sizeIndex == DataMatrixSizeCount - 1;
        std::vector<int> codewords(buffer.begin(), buffer.begin() + capacity);
        codewords.resize(size_t(capacity + blocks * size.ECPerBlock), 0);
        for (int b = 0; b < blocks; ++b) {
            std::vector<int> data;
            for (int i = b; i < capacity; i += blocks)
                data.push_back(buffer[size_t(i)]);
            const std::vector<int> ec = ReedSolomon(data, size.ECPerBlock);
            for (int k = 0; k < size.ECPerBlock; ++k)
                codewords[size_t(capacity + ECSlot(b, k, blocks, largestSize))] = ec[size_t(k)];
        }
        FCodewords = codewords;
        FUsedSize = static_cast<DatamatrixSymbolSize>(sizeIndex + 1);

        // Finder (left and bottom solid), clock track (top and right) and the data of each region.
        const int rh = size.RegionHeight;
        const int rw = size.RegionWidth;
        auto *image = reinterpret_cast<unsigned char *>(FImage.data());
        const int rowBytes = RowBytes();
        for (int r = 0; r < size.Height; ++r) {
            unsigned char *row = image + r * rowBytes;
            const int inR = r % rh;
            const int dr = (r / rh) * (rh - 2) + inR - 1;
            const int *place = FPlace.data() + size_t(dr >= 0 ? dr : 0) * size_t(dataCols);
            for (int c = 0, inC = 0, dc = 0; c < size.Width; ++c) {
                bool dark;
                if (inR == rh - 1 || inC == 0)
                    dark = true;
                else if (inR == 0)
                    dark = c % 2 == 0;
                else if (inC == rw - 1)
                    dark = r % 2 == 1;
                else {
                    const int v = place[dc++];
                    dark = v == 1 || (v > 1 && (codewords[size_t(v / 8 - 1)] & (0x80 >> (v % 8))) != 0);
                }
                if (dark)
                    row[c / 8] |= static_cast<unsigned char>(0x80u >> (c % 8));
                if (++inC == rw)
                    inC = 0;
            }
        }
    } catch (const Exception &E) {
        FErrorText = E.Message();
    }
}
