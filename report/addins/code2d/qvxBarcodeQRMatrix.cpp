#include "qvxBarcodeQRMatrix.h"

#include <bit>
#include <cstdlib>

namespace qvxqr {

namespace {

// ISO/IEC 18004:2015 Table 9 in compact form: error correction codewords per block and the
// number of blocks, per level (L, M, Q, H) and version (index 1 to 40). The data codewords of
// each block follow from the version's total: the last (total mod blocks) blocks carry one more.
constexpr std::int8_t ECCodewordsPerBlock[4][41] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr std::int8_t NumErrorCorrectionBlocks[4][41] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Modules left for codewords (and remainder bits) once the function patterns and the format and
// version information are placed.
int RawDataModules(int v)
{
    int result = (16 * v + 128) * v + 64;
    if (v >= 2) {
        const int numAlign = v / 7 + 2;
        result -= (25 * numAlign - 10) * numAlign - 55;
        if (v >= 7)
            result -= 36;
    }
    return result;
}

// The row/column coordinates of Annex E: 6, then evenly spaced up to side - 7 (version 32 is
// the one irregular step).
std::vector<int> AlignmentCenters(int v)
{
    if (v == 1)
        return {};
    const int numAlign = v / 7 + 2;
    const int step = v == 32 ? 26 : (v * 4 + numAlign * 2 + 1) / (numAlign * 2 - 2) * 2;
    std::vector<int> result(std::size_t(numAlign), 6);
    for (int i = numAlign - 1, pos = 4 * v + 10; i >= 1; --i, pos -= step)
        result[std::size_t(i)] = pos;
    return result;
}

struct TVersionTable
{
    std::array<TVersion, 41> Versions;
    TVersionTable()
    {
        for (int v = 1; v <= 40; ++v) {
            TVersion &version = Versions[std::size_t(v)];
            version.VersionNumber = v;
            version.AlignmentPatternCenters = AlignmentCenters(v);
            version.TotalCodewords = RawDataModules(v) / 8;
            for (int level = 0; level < 4; ++level) {
                const int n = NumErrorCorrectionBlocks[level][v];
                const int ec = ECCodewordsPerBlock[level][v];
                const int total = version.TotalCodewords;
                TECBlocks &blocks = version.ECBlocks[std::size_t(level)];
                blocks.ECCodewordsPerBlock = ec;
                blocks.ECBlocks[0] = {n - total % n, total / n - ec};
                blocks.ECBlocks[1] = {total % n, total / n - ec + 1};
            }
        }
    }
};

const TVersionTable &Versions()
{
    static const TVersionTable table;
    return table;
}

struct TGaloisTables
{
    std::array<std::uint8_t, 256> Exp{};
    std::array<std::uint8_t, 256> Log{};
    TGaloisTables()
    {
        int x = 1;
        for (int i = 0; i < 256; ++i) {
            Exp[std::size_t(i)] = std::uint8_t(x);
            x <<= 1;
            if (x >= 256)
                x = (x ^ 285) & 0xFF;
        }
        for (int i = 0; i < 255; ++i)
            Log[Exp[std::size_t(i)]] = std::uint8_t(i);
    }
};

const TGaloisTables &Galois()
{
    static const TGaloisTables tables;
    return tables;
}

constexpr int MaxECCodewordsPerBlock = 30;

struct TGeneratorCache
{
    std::array<std::vector<std::uint8_t>, MaxECCodewordsPerBlock + 1> Generators;
    TGeneratorCache()
    {
        Generators[0] = {1};
        for (int d = 1; d <= MaxECCodewordsPerBlock; ++d) {
            // g(d) = g(d - 1) * (x + alpha^(d - 1)).
            const std::vector<std::uint8_t> &prev = Generators[std::size_t(d - 1)];
            std::vector<std::uint8_t> next(prev.size() + 1, 0);
            const int root = TGenericGF::Exp(d - 1);
            for (std::size_t i = 0; i < prev.size(); ++i) {
                next[i] ^= prev[i];
                next[i + 1] ^= std::uint8_t(TGenericGF::Multiply(prev[i], root));
            }
            Generators[std::size_t(d)] = std::move(next);
        }
    }
};

int BitLength(std::uint32_t value)
{
    int n = 0;
    while (value) {
        ++n;
        value >>= 1;
    }
    return n;
}

std::uint32_t BCHCode(std::uint32_t value, std::uint32_t poly)
{
    const int msbPoly = BitLength(poly);
    value <<= msbPoly - 1;
    while (BitLength(value) >= msbPoly)
        value ^= poly << (BitLength(value) - msbPoly);
    return value;
}

// The format-information positions of the first copy, bit 0 (least significant) first.
constexpr int TypeInfoCoordinates[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};

void EmbedPositionDetectionPattern(int x0, int y0, TByteMatrix &m)
{
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool ring = x == 0 || x == 6 || y == 0 || y == 6;
            const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            m.SetBoolean(x0 + x, y0 + y, ring || core);
        }
}

// Everything but the format information and the data: patterns, separators, the dark module,
// alignment and timing patterns, version information. False when a module was already taken.
bool EmbedFunctionPatterns(int version, TByteMatrix &m)
{
    bool ok = true;
    const int w = m.Width();
    EmbedPositionDetectionPattern(0, 0, m);
    EmbedPositionDetectionPattern(w - 7, 0, m);
    EmbedPositionDetectionPattern(0, w - 7, m);
    const auto light = [&](int x, int y) {
        if (m.Get(x, y) != -1)
            ok = false;
        m.SetInteger(x, y, 0);
    };
    for (int i = 0; i < 8; ++i) {
        light(i, 7);
        light(w - 8 + i, 7);
        light(i, w - 8);
    }
    for (int i = 0; i < 7; ++i) {
        light(7, i);
        light(w - 8, i);
        light(7, w - 7 + i);
    }
    if (m.Get(8, w - 8) != -1)
        ok = false;
    m.SetInteger(8, w - 8, 1);
    const TVersion *v = TVersion::GetVersionForNumber(version);
    for (int cy : v->AlignmentPatternCenters)
        for (int cx : v->AlignmentPatternCenters) {
            if (m.Get(cx, cy) != -1)
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    m.SetBoolean(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
        }
    for (int i = 8; i < w - 8; ++i) {
        const bool dark = i % 2 == 0;
        if (m.Get(i, 6) == -1)
            m.SetBoolean(i, 6, dark);
        if (m.Get(6, i) == -1)
            m.SetBoolean(6, i, dark);
    }
    if (version >= 7) {
        const std::uint32_t bits = TMatrixUtil::VersionInformation(version);
        // Bit index 17 of the stream (its last bit, the least significant) comes first.
        int bitIndex = 0;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 3; ++j, ++bitIndex) {
                const bool bit = (bits >> bitIndex) & 1u;
                m.SetBoolean(i, w - 11 + j, bit);
                m.SetBoolean(w - 11 + j, i, bit);
            }
    }
    return ok;
}

void EmbedTypeInfo(const TErrorCorrectionLevel &level, int mask, TByteMatrix &m)
{
    const std::uint32_t bits = TMatrixUtil::FormatInformation(level, mask);
    const int w = m.Width();
    for (int i = 0; i < 15; ++i) {
        const bool bit = (bits >> i) & 1u;
        m.SetBoolean(TypeInfoCoordinates[i][0], TypeInfoCoordinates[i][1], bit);
        if (i < 8)
            m.SetBoolean(w - 1 - i, 8, bit);
        else
            m.SetBoolean(8, m.Height() - 15 + i, bit);
    }
}

// The modules that take data bits, in placement order (clause 7.7.3): column pairs from the
// right, the first walked upwards, the vertical timing column skipped, right before left.
std::vector<std::uint32_t> DataPositions(const TByteMatrix &m)
{
    std::vector<std::uint32_t> positions;
    positions.reserve(m.GetArray().size());
    int direction = -1;
    int y = m.Height() - 1;
    for (int x = m.Width() - 1; x > 0; x -= 2) {
        if (x == 6)
            x -= 1;
        for (; y >= 0 && y < m.Height(); y += direction)
            for (int i = 0; i < 2; ++i)
                if (m.Get(x - i, y) == -1)
                    positions.push_back(std::uint32_t(y) << 16 | std::uint32_t(x - i));
        direction = -direction;
        y += direction;
    }
    return positions;
}

// Writes data bits (then 0) under the mask into the listed modules; false when bits are left.
bool EmbedDataBits(const TBitArray &bits, int mask, const std::vector<std::uint32_t> &positions, TByteMatrix &m)
{
    const int size = bits.GetSize();
    const int n = int(positions.size());
    for (int k = 0; k < n; ++k) {
        const int x = int(positions[std::size_t(k)] & 0xFFFF);
        const int y = int(positions[std::size_t(k)] >> 16);
        bool bit = k < size && bits.Get(k);
        if (TMaskUtil::GetDataMaskBit(mask, x, y))
            bit = !bit;
        m.SetBoolean(x, y, bit);
    }
    return size <= n;
}


// ---- the mask score over whole lines ----
// Each row and column is a set of bits (bit i = module i, 1 dark), so that a rule looks at all
// positions of a line at once; modules beyond the line are 0, which reads them as light.

// N1: a run of one colour scores 3 at five modules and 1 more for each further one. Per run
// that is (windows of five inside it) + 2.
int RunPenalty(const TLine &Line, int Length)
{
    if (Length < 5)
        return 0;
    const TLine same = ~(Line ^ (Line >> 1)) & TLine::LowBits(Length - 1); // module i equals i + 1
    const TLine five = same & (same >> 1) & (same >> 2) & (same >> 3);
    const TLine starts = five & ~(same << 1);
    return five.Count() + 2 * starts.Count();
}

// N2: 3 for every 2 x 2 square of one colour with its top-left module in Upper.
int BlockPenalty(const TLine &Upper, const TLine &Lower, int Length)
{
    const TLine differs = (Upper ^ (Upper >> 1)) | (Lower ^ (Lower >> 1)) | (Upper ^ Lower);
    return 3 * (~differs & TLine::LowBits(Length - 1)).Count();
}

// N3: 40 for every start of dark-light-dark-dark-dark-light-dark with four light modules after
// it or, failing that, before it.
int FinderPenalty(const TLine &Line, int Length)
{
    if (Length < 7)
        return 0;
    const TLine pattern = Line & ~(Line >> 1) & (Line >> 2) & (Line >> 3) & (Line >> 4) & ~(Line >> 5) & (Line >> 6)
                          & TLine::LowBits(Length - 6);
    const TLine lightAfter = ~((Line >> 7) | (Line >> 8) | (Line >> 9) | (Line >> 10));
    const TLine lightBefore = ~((Line << 1) | (Line << 2) | (Line << 3) | (Line << 4));
    return 40 * (pattern & (lightAfter | lightBefore)).Count();
}

// N4: Round(|100 x dark / all - 50| / 50) with halves to even: 1 exactly when the dark share
// lies strictly outside 25 % to 75 %, i.e. |4 x dark - 2 x all| > all.
int BalancePenalty(const TMatrixLines &Lines)
{
    long long dark = 0;
    for (int y = 0; y < Lines.Height; ++y)
        dark += Lines.Rows[std::size_t(y)].Count();
    const long long total = static_cast<long long>(Lines.Width) * Lines.Height;
    return total > 0 && std::llabs(4 * dark - 2 * total) > total ? 1 : 0;
}

} // namespace

// ---- TBitArray ----

void TBitArray::AppendBit(bool Bit)
{
    if ((FSize & 31) == 0)
        FBits.push_back(0);
    if (Bit)
        FBits.back() |= 1u << (FSize & 31);
    ++FSize;
}

void TBitArray::AppendBits(std::uint32_t Value, int NumBits)
{
    // Bits above the value's 32 are zero.
    for (int i = NumBits - 1; i >= 0; --i)
        AppendBit(i < 32 && ((Value >> i) & 1u));
}

void TBitArray::AppendBitArray(const TBitArray &Other)
{
    for (int i = 0; i < Other.FSize; ++i)
        AppendBit(Other.Get(i));
}

void TBitArray::ToBytes(int BitOffset, std::uint8_t *Array, int Offset, int NumBytes) const
{
    for (int i = 0; i < NumBytes; ++i) {
        int value = 0;
        for (int j = 0; j < 8; ++j, ++BitOffset)
            value = value << 1 | (BitOffset < FSize && Get(BitOffset) ? 1 : 0);
        Array[Offset + i] = std::uint8_t(value);
    }
}

QByteArray TBitArray::ToByteArray() const
{
    QByteArray bytes(GetSizeInBytes(), '\0');
    ToBytes(0, reinterpret_cast<std::uint8_t *>(bytes.data()), 0, int(bytes.size()));
    return bytes;
}

void TBitArray::XorOperation(const TBitArray &Other)
{
    if (FBits.size() != Other.FBits.size())
        return;
    for (std::size_t i = 0; i < FBits.size(); ++i)
        FBits[i] ^= Other.FBits[i];
}

TErrorCorrectionLevel TErrorCorrectionLevel::FromOrdinal(int Ordinal)
{
    static constexpr int FormatBits[4] = {1, 0, 3, 2};
    TErrorCorrectionLevel level;
    level.Ordinal = Ordinal & 3;
    level.Bits = FormatBits[level.Ordinal];
    return level;
}

// ---- TVersion ----

const TVersion *TVersion::GetVersionForNumber(int n)
{
    if (n < 1 || n > 40)
        return nullptr;
    return &Versions().Versions[std::size_t(n)];
}

const TVersion *TVersion::ChooseVersion(int NumInputBits, const TErrorCorrectionLevel &Level)
{
    const int needed = (NumInputBits + 7) / 8;
    for (int n = 1; n <= 40; ++n) {
        const TVersion *v = GetVersionForNumber(n);
        if (v->DataCodewords(Level) >= needed)
            return v;
    }
    return nullptr;
}

// ---- GF(256) and Reed-Solomon ----

int TGenericGF::Exp(int a)
{
    return Galois().Exp[std::size_t(a % 255)];
}

int TGenericGF::Log(int a)
{
    return Galois().Log[std::size_t(a & 0xFF)];
}

int TGenericGF::Multiply(int a, int b)
{
    if (a == 0 || b == 0)
        return 0;
    const TGaloisTables &t = Galois();
    return t.Exp[std::size_t((t.Log[std::size_t(a)] + t.Log[std::size_t(b)]) % 255)];
}

int TGenericGF::Inverse(int a)
{
    if (a == 0)
        return 0;
    return Exp(255 - Log(a));
}

const std::vector<std::uint8_t> &TReedSolomonEncoder::BuildGenerator(int Degree)
{
    static const TGeneratorCache cache;
    return cache.Generators[std::size_t(std::clamp(Degree, 0, MaxECCodewordsPerBlock))];
}

void TReedSolomonEncoder::Encode(const std::uint8_t *Data, int DataLength, std::uint8_t *Ec, int ECBytes)
{
    if (ECBytes <= 0 || DataLength <= 0)
        return;
    Q_ASSERT(ECBytes <= MaxECCodewordsPerBlock);
    const std::vector<std::uint8_t> &g = BuildGenerator(ECBytes);
    const TGaloisTables &t = Galois();
    // Polynomial division by shifting: Ec holds the running remainder.
    std::fill(Ec, Ec + ECBytes, std::uint8_t(0));
    for (int i = 0; i < DataLength; ++i) {
        const int factor = Data[i] ^ Ec[0];
        std::copy(Ec + 1, Ec + ECBytes, Ec);
        Ec[ECBytes - 1] = 0;
        if (factor != 0) {
            const int logFactor = t.Log[std::size_t(factor)];
            for (int j = 0; j < ECBytes; ++j) {
                const int coefficient = g[std::size_t(j + 1)];
                if (coefficient != 0)
                    Ec[j] ^= t.Exp[std::size_t((t.Log[std::size_t(coefficient)] + logFactor) % 255)];
            }
        }
    }
}

bool InterleaveWithECBytes(const TBitArray &Bits, int NumTotalBytes, int NumDataBytes, int NumRSBlocks,
                           TBitArray &Result)
{
    Result.Clear();
    if (Bits.GetSizeInBytes() != NumDataBytes || Bits.GetSize() != 8 * NumDataBytes || NumRSBlocks <= 0)
        return false;
    const int n = NumRSBlocks;
    const int t = NumTotalBytes;
    const int group2 = t % n;
    const int group1 = n - group2;
    const int dataShort = NumDataBytes / n;
    const int ecPerBlock = t / n - NumDataBytes / n;
    if (t != (t / n) * group1 + group2 * (t / n + 1) || ecPerBlock <= 0 || ecPerBlock > MaxECCodewordsPerBlock
        || group1 * dataShort + group2 * (dataShort + 1) != NumDataBytes)
        return false;

    std::vector<std::uint8_t> data(static_cast<std::size_t>(NumDataBytes));
    Bits.ToBytes(0, data.data(), 0, NumDataBytes);
    std::vector<std::uint8_t> ec(std::size_t(n) * std::size_t(ecPerBlock));
    std::vector<int> starts(std::size_t(n) + 1, 0);
    for (int b = 0; b < n; ++b) {
        const int size = dataShort + (b >= group1 ? 1 : 0);
        starts[std::size_t(b) + 1] = starts[std::size_t(b)] + size;
        TReedSolomonEncoder::Encode(data.data() + starts[std::size_t(b)], size, ec.data() + std::size_t(b) * ecPerBlock,
                                    ecPerBlock);
    }
    Result.Reserve(8 * t);
    for (int i = 0; i <= dataShort; ++i)
        for (int b = 0; b < n; ++b)
            if (i < starts[std::size_t(b) + 1] - starts[std::size_t(b)])
                Result.AppendBits(data[std::size_t(starts[std::size_t(b)] + i)], 8);
    for (int i = 0; i < ecPerBlock; ++i)
        for (int b = 0; b < n; ++b)
            Result.AppendBits(ec[std::size_t(b) * ecPerBlock + i], 8);
    return Result.GetSize() == 8 * t;
}

TLine TLine::operator>>(int n) const
{
    if (n == 0)
        return *this;
    return {FWords[0] >> n | FWords[1] << (64 - n), FWords[1] >> n | FWords[2] << (64 - n), FWords[2] >> n};
}

TLine TLine::operator<<(int n) const
{
    if (n == 0)
        return *this;
    return {FWords[0] << n, FWords[1] << n | FWords[0] >> (64 - n), FWords[2] << n | FWords[1] >> (64 - n)};
}

int TLine::Count() const
{
    return std::popcount(FWords[0]) + std::popcount(FWords[1]) + std::popcount(FWords[2]);
}

TLine TLine::LowBits(int Count)
{
    TLine bits;
    for (int w = 0; w < 3; ++w) {
        const int n = std::clamp(Count - 64 * w, 0, 64);
        bits.FWords[std::size_t(w)] = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
    }
    return bits;
}

TMatrixLines::TMatrixLines(const TByteMatrix &Matrix)
    : Width(std::min(Matrix.Width(), MaxLine))
    , Height(std::min(Matrix.Height(), MaxLine))
{
    Q_ASSERT(Matrix.Width() <= MaxLine && Matrix.Height() <= MaxLine);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (Matrix.Raw(x, y) == 1)
                SetDark(x, y);
}

void TMatrixLines::SetModule(int X, int Y, bool Dark)
{
    if (Dark) {
        SetDark(X, Y);
    } else {
        Rows[std::size_t(Y)].Reset(X);
        Columns[std::size_t(X)].Reset(Y);
    }
}

// ---- TQRCode ----

int TQRCode::At(int X, int Y)
{
    const int value = Matrix.Get(X, Y);
    if (value != 0 && value != 1)
        QRCodeError = true;
    return value;
}

bool TQRCode::IsValid() const
{
    return ECLevelBits >= 0 && Mode >= 0 && Version >= 0 && MatrixWidth >= 0 && MaskPattern >= 0 && MaskPattern < 8
           && NumTotalBytes >= 0 && NumDataBytes >= 0 && NumECBytes >= 0 && NumRSBlocks >= 0
           && NumTotalBytes == NumDataBytes + NumECBytes && HasMatrix && Matrix.Width() == MatrixWidth
           && Matrix.Height() == MatrixWidth;
}

// ---- masks and their score ----

int TMaskUtil::ApplyMaskPenaltyRule1(const TByteMatrix &Matrix)
{
    const TMatrixLines lines(Matrix);
    int penalty = 0;
    for (int y = 0; y < lines.Height; ++y)
        penalty += RunPenalty(lines.Rows[std::size_t(y)], lines.Width);
    for (int x = 0; x < lines.Width; ++x)
        penalty += RunPenalty(lines.Columns[std::size_t(x)], lines.Height);
    return penalty;
}

int TMaskUtil::ApplyMaskPenaltyRule2(const TByteMatrix &Matrix)
{
    const TMatrixLines lines(Matrix);
    int penalty = 0;
    for (int y = 0; y + 1 < lines.Height; ++y)
        penalty += BlockPenalty(lines.Rows[std::size_t(y)], lines.Rows[std::size_t(y) + 1], lines.Width);
    return penalty;
}

int TMaskUtil::ApplyMaskPenaltyRule3(const TByteMatrix &Matrix)
{
    const TMatrixLines lines(Matrix);
    int penalty = 0;
    for (int y = 0; y < lines.Height; ++y)
        penalty += FinderPenalty(lines.Rows[std::size_t(y)], lines.Width);
    for (int x = 0; x < lines.Width; ++x)
        penalty += FinderPenalty(lines.Columns[std::size_t(x)], lines.Height);
    return penalty;
}

int TMaskUtil::ApplyMaskPenaltyRule4(const TByteMatrix &Matrix)
{
    const TMatrixLines lines(Matrix);
    return BalancePenalty(lines);
}

int TMaskUtil::CalculateMaskPenalty(const TByteMatrix &Matrix)
{
    return CalculateMaskPenalty(TMatrixLines(Matrix));
}

int TMaskUtil::CalculateMaskPenalty(const TMatrixLines &Lines)
{
    int penalty = BalancePenalty(Lines);
    for (int y = 0; y < Lines.Height; ++y) {
        const TLine &row = Lines.Rows[std::size_t(y)];
        penalty += RunPenalty(row, Lines.Width) + FinderPenalty(row, Lines.Width);
        if (y + 1 < Lines.Height)
            penalty += BlockPenalty(row, Lines.Rows[std::size_t(y) + 1], Lines.Width);
    }
    for (int x = 0; x < Lines.Width; ++x) {
        const TLine &column = Lines.Columns[std::size_t(x)];
        penalty += RunPenalty(column, Lines.Height) + FinderPenalty(column, Lines.Height);
    }
    return penalty;
}

// ---- matrix ----

std::uint32_t TMatrixUtil::FormatInformation(const TErrorCorrectionLevel &ECLevel, int MaskPattern)
{
    const std::uint32_t value = std::uint32_t(ECLevel.Bits << 3 | (MaskPattern & 7));
    return ((value << 10) | BCHCode(value, 0x537)) ^ 0x5412;
}

std::uint32_t TMatrixUtil::VersionInformation(int Version)
{
    const std::uint32_t value = std::uint32_t(Version) & 0x3F;
    return (value << 12) | BCHCode(value, 0x1F25);
}

bool TMatrixUtil::BuildMatrix(const TBitArray &DataBits, const TErrorCorrectionLevel &ECLevel, int Version,
                              int MaskPattern, TByteMatrix &Matrix)
{
    const int side = 4 * Version + 17;
    Matrix = TByteMatrix(side, side);
    Matrix.Clear(255);
    bool ok = EmbedFunctionPatterns(Version, Matrix);
    EmbedTypeInfo(ECLevel, MaskPattern, Matrix);
    const std::vector<std::uint32_t> positions = DataPositions(Matrix);
    ok = EmbedDataBits(DataBits, MaskPattern, positions, Matrix) && ok;
    return ok;
}

namespace {

// The data bits under one mask into lines that hold the function patterns. The mask is a
// template argument so that each condition is compiled into its own loop.
template <int Mask>
void PlaceMaskedDataWith(const std::vector<std::uint8_t> &Bits, const std::vector<std::uint32_t> &Positions,
                         TMatrixLines &Lines)
{
    const std::size_t n = Positions.size();
    for (std::size_t k = 0; k < n; ++k) {
        const int x = int(Positions[k] & 0xFFFF);
        const int y = int(Positions[k] >> 16);
        if (Bits[k] != TMaskUtil::GetDataMaskBit(Mask, x, y))
            Lines.SetDark(x, y);
    }
}

void PlaceMaskedData(int Mask, const std::vector<std::uint8_t> &Bits, const std::vector<std::uint32_t> &Positions,
                     TMatrixLines &Lines)
{
    switch (Mask) {
    case 0: PlaceMaskedDataWith<0>(Bits, Positions, Lines); break;
    case 1: PlaceMaskedDataWith<1>(Bits, Positions, Lines); break;
    case 2: PlaceMaskedDataWith<2>(Bits, Positions, Lines); break;
    case 3: PlaceMaskedDataWith<3>(Bits, Positions, Lines); break;
    case 4: PlaceMaskedDataWith<4>(Bits, Positions, Lines); break;
    case 5: PlaceMaskedDataWith<5>(Bits, Positions, Lines); break;
    case 6: PlaceMaskedDataWith<6>(Bits, Positions, Lines); break;
    default: PlaceMaskedDataWith<7>(Bits, Positions, Lines); break;
    }
}

} // namespace

bool FinishQRCode(const TBitArray &DataBits, const TErrorCorrectionLevel &ECLevel, int Version, TQRCode &QRCode)
{
    const TVersion *version = TVersion::GetVersionForNumber(Version);
    if (!version)
        return false;
    const TECBlocks &blocks = version->GetECBlocksForLevel(ECLevel);
    const int numDataBytes = version->DataCodewords(ECLevel);
    QRCode.ECLevelBits = ECLevel.Bits;
    QRCode.Version = Version;
    QRCode.NumTotalBytes = version->TotalCodewords;
    QRCode.NumDataBytes = numDataBytes;
    QRCode.NumECBytes = blocks.GetTotalECCodewords();
    QRCode.NumRSBlocks = blocks.GetNumBlocks();
    QRCode.MatrixWidth = version->GetDimensionForVersion();

    TBitArray finalBits;
    bool ok = InterleaveWithECBytes(DataBits, version->TotalCodewords, numDataBytes, blocks.GetNumBlocks(), finalBits);

    // The function patterns do not depend on the mask: lay them out once, then try every mask
    // on a copy. Every mask fills the same modules, so this is the matrix each full build gives.
    const int side = version->GetDimensionForVersion();
    TByteMatrix base(side, side);
    base.Clear(255);
    ok = EmbedFunctionPatterns(Version, base) && ok;
    EmbedTypeInfo(ECLevel, 0, base);
    const std::vector<std::uint32_t> positions = DataPositions(base);

    // Scoring works on lines of bits; the data bits go straight into a copy of the pattern's
    // lines under each mask.
    const int n = int(positions.size());
    std::vector<std::uint8_t> bits(std::size_t(n), 0);
    for (int k = 0; k < n && k < finalBits.GetSize(); ++k)
        bits[std::size_t(k)] = finalBits.Get(k);
    const TMatrixLines patternLines(base);
    int best = 0;
    int bestPenalty = 0;
    TMatrixLines trial(side, side);
    for (int mask = 0; mask < 8; ++mask) {
        trial = patternLines;
        const std::uint32_t format = TMatrixUtil::FormatInformation(ECLevel, mask);
        for (int i = 0; i < 15; ++i) {
            const bool bit = (format >> i) & 1u;
            trial.SetModule(TypeInfoCoordinates[i][0], TypeInfoCoordinates[i][1], bit);
            if (i < 8)
                trial.SetModule(side - 1 - i, 8, bit);
            else
                trial.SetModule(8, side - 15 + i, bit);
        }
        PlaceMaskedData(mask, bits, positions, trial);
        const int penalty = TMaskUtil::CalculateMaskPenalty(trial);
        if (mask == 0 || penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }
    QRCode.MaskPattern = best;
    QRCode.Matrix = base;
    EmbedTypeInfo(ECLevel, best, QRCode.Matrix);
    ok = EmbedDataBits(finalBits, best, positions, QRCode.Matrix) && ok;
    QRCode.HasMatrix = true;
    return ok;
}

} // namespace qvxqr
