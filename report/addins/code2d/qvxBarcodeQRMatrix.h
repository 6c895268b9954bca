#pragma once
// The lower layer of the QR Code encoder, after ISO/IEC 18004:2015: the bit stream, the version
// table (clause 7.5.1, Table 9; alignment pattern centres of Annex E), Reed-Solomon error
// correction over GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 (clause 7.5.2),
// block interleaving (7.6), the function patterns and data placement (6.3, 7.7), format and
// version information (7.9, 7.10) and data masking with the mask score (7.8).
#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace qvxqr {

// A growing stream of bits; bit i lives in word i / 32 at weight 2^(i % 32).
class TBitArray
{
public:
    void AppendBit(bool Bit);
    // Appends the NumBits low bits of Value, most significant first.
    void AppendBits(std::uint32_t Value, int NumBits);
    void AppendBitArray(const TBitArray &Other);
    bool Get(int Index) const { return (FBits[std::size_t(Index) >> 5] >> (Index & 31)) & 1u; }
    int GetSize() const { return FSize; }
    int GetSizeInBytes() const { return (FSize + 7) / 8; }
    void Clear() { FSize = 0; FBits.clear(); }
    void Reserve(int NumBits) { FBits.reserve(std::size_t(NumBits + 31) / 32); }
    // Packs NumBytes bytes from BitOffset on into Array[Offset..], the first bit as the most
    // significant.
    void ToBytes(int BitOffset, std::uint8_t *Array, int Offset, int NumBytes) const;
    QByteArray ToByteArray() const;
    // Word by word, only when both arrays have the same word count.
    void XorOperation(const TBitArray &Other);

private:
    std::vector<std::uint32_t> FBits;
    int FSize = 0;
};

// Bits: the two format-information bits (L 1, M 0, Q 3, H 2). Ordinal: L, M, Q, H as 0 to 3,
// the index into the version table.
struct TErrorCorrectionLevel
{
    int Bits = 1;
    int Ordinal = 0;
    static TErrorCorrectionLevel FromOrdinal(int Ordinal);
};

// Count blocks of DataCodewords data codewords each.
struct TECB
{
    int Count = 0;
    int DataCodewords = 0;
};

struct TECBlocks
{
    int ECCodewordsPerBlock = 0;
    // Group 1, then group 2 (whose blocks carry one data codeword more; Count 0 when absent).
    std::array<TECB, 2> ECBlocks{};
    int GetNumBlocks() const { return ECBlocks[0].Count + ECBlocks[1].Count; }
    int GetTotalECCodewords() const { return GetNumBlocks() * ECCodewordsPerBlock; }
};

class TVersion
{
public:
    int VersionNumber = 0;
    std::vector<int> AlignmentPatternCenters;
    std::array<TECBlocks, 4> ECBlocks{};
    int TotalCodewords = 0;

    // The table entry of versions 1 to 40, built once for the process; nullptr for any other n.
    static const TVersion *GetVersionForNumber(int n);
    // The first version whose data codewords at the level hold NumInputBits; nullptr when none.
    static const TVersion *ChooseVersion(int NumInputBits, const TErrorCorrectionLevel &Level);
    int GetDimensionForVersion() const { return 4 * VersionNumber + 17; }
    const TECBlocks &GetECBlocksForLevel(const TErrorCorrectionLevel &Level) const { return ECBlocks[Level.Ordinal & 3]; }
    int DataCodewords(const TErrorCorrectionLevel &Level) const
    {
        return TotalCodewords - GetECBlocksForLevel(Level).GetTotalECCodewords();
    }
};

// GF(256) of the QR Code: primitive 285 ($11D), generator base 0. The exp and log tables are
// built once for the process.
class TGenericGF
{
public:
    static int Exp(int a);
    static int Log(int a);
    static int Multiply(int a, int b);
    static int Inverse(int a);
    static int AddOrSubtract(int a, int b) { return a ^ b; }
};

class TReedSolomonEncoder
{
public:
    // The generator polynomial of the degree, highest coefficient first (always 1): the product of
    // (x + alpha^i) for i = 0 to Degree - 1. Every degree is built once for the process.
    static const std::vector<std::uint8_t> &BuildGenerator(int Degree);
    // Writes into Ec the ECBytes-long remainder of Data * x^ECBytes divided by the generator.
    static void Encode(const std::uint8_t *Data, int DataLength, std::uint8_t *Ec, int ECBytes);
};

// Modules: 0 light, 1 dark, 255 empty (read as -1).
class TByteMatrix
{
public:
    TByteMatrix() = default;
    TByteMatrix(int Width, int Height) : FWidth(Width), FHeight(Height), FBytes(std::size_t(Width) * Height, 0) {}
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Get(int X, int Y) const
    {
        const std::uint8_t v = FBytes[std::size_t(Y) * FWidth + X];
        return v == 255 ? -1 : v;
    }
    std::uint8_t Raw(int X, int Y) const { return FBytes[std::size_t(Y) * FWidth + X]; }
    void SetInteger(int X, int Y, int Value) { FBytes[std::size_t(Y) * FWidth + X] = std::uint8_t(Value); }
    void SetBoolean(int X, int Y, bool Value) { SetInteger(X, Y, Value ? 1 : 0); }
    void Clear(std::uint8_t Value) { std::fill(FBytes.begin(), FBytes.end(), Value); }
    const std::vector<std::uint8_t> &GetArray() const { return FBytes; }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FBytes;
};

// What an encoding delivers: the chosen version, level, mask and the final matrix.
class TQRCode
{
public:
    int Mode = -1;
    int ECLevelBits = -1;
    int Version = -1;
    int MatrixWidth = -1;
    int MaskPattern = -1;
    int NumTotalBytes = -1;
    int NumDataBytes = -1;
    int NumECBytes = -1;
    int NumRSBlocks = -1;
    bool HasMatrix = false;
    TByteMatrix Matrix;
    bool QRCodeError = false;

    // A module; anything but 0 and 1 sets QRCodeError.
    int At(int X, int Y);
    bool IsValid() const;
};

// One row or column of modules as bits (bit i = module i, 1 dark), up to the 177 modules of
// version 40 and a little more; shifts move whole lines, bits shifted in are 0 (light).
constexpr int MaxLine = 192;
class TLine
{
public:
    void Set(int Index) { FWords[std::size_t(Index) >> 6] |= std::uint64_t(1) << (Index & 63); }
    bool Get(int Index) const { return (FWords[std::size_t(Index) >> 6] >> (Index & 63)) & 1u; }
    void Reset(int Index) { FWords[std::size_t(Index) >> 6] &= ~(std::uint64_t(1) << (Index & 63)); }
    // Shifts by 0 to 63 places: bit i of Line >> n is bit i + n of Line.
    TLine operator>>(int n) const;
    TLine operator<<(int n) const;
    TLine operator~() const { return {~FWords[0], ~FWords[1], ~FWords[2]}; }
    TLine operator&(const TLine &o) const { return {FWords[0] & o.FWords[0], FWords[1] & o.FWords[1], FWords[2] & o.FWords[2]}; }
    TLine operator|(const TLine &o) const { return {FWords[0] | o.FWords[0], FWords[1] | o.FWords[1], FWords[2] | o.FWords[2]}; }
    TLine operator^(const TLine &o) const { return {FWords[0] ^ o.FWords[0], FWords[1] ^ o.FWords[1], FWords[2] ^ o.FWords[2]}; }
    int Count() const;
    // The lowest Count bits set.
    static TLine LowBits(int Count);

    TLine() = default;

private:
    TLine(std::uint64_t a, std::uint64_t b, std::uint64_t c) : FWords{a, b, c} {}
    std::array<std::uint64_t, 3> FWords{};
};

// A matrix as lines of bits, rows and columns, for the mask score.
struct TMatrixLines
{
    TMatrixLines(int AWidth, int AHeight) : Width(AWidth), Height(AHeight) {}
    explicit TMatrixLines(const TByteMatrix &Matrix);
    void SetDark(int X, int Y)
    {
        Rows[std::size_t(Y)].Set(X);
        Columns[std::size_t(X)].Set(Y);
    }
    void SetModule(int X, int Y, bool Dark);
    int Width;
    int Height;
    std::array<TLine, MaxLine> Rows{};
    std::array<TLine, MaxLine> Columns{};
};

// Data mask conditions of ISO/IEC 18004 clause 7.8.2.
struct TMaskUtil
{
    static bool GetDataMaskBit(int MaskPattern, int X, int Y)
    {
        switch (MaskPattern) {
        case 0: return (X + Y) % 2 == 0;
        case 1: return Y % 2 == 0;
        case 2: return X % 3 == 0;
        case 3: return (X + Y) % 3 == 0;
        case 4: return (X / 3 + Y / 2) % 2 == 0;
        case 5: return (X * Y) % 2 + (X * Y) % 3 == 0;
        case 6: return ((X * Y) % 2 + (X * Y) % 3) % 2 == 0;
        case 7: return ((X + Y) % 2 + (X * Y) % 3) % 2 == 0;
        default: return false;
        }
    }
    // The program's score of a finished matrix (N1 + N2 + N3 + N4, see the .cpp).
    static int CalculateMaskPenalty(const TByteMatrix &Matrix);
    static int CalculateMaskPenalty(const TMatrixLines &Lines);
    static int ApplyMaskPenaltyRule1(const TByteMatrix &Matrix);
    static int ApplyMaskPenaltyRule2(const TByteMatrix &Matrix);
    static int ApplyMaskPenaltyRule3(const TByteMatrix &Matrix);
    static int ApplyMaskPenaltyRule4(const TByteMatrix &Matrix);
};

struct TMatrixUtil
{
    // Function patterns, format and version information, then the data bits under the mask.
    // False when a pattern lands on a module already set or bits are left over; the matrix is
    // delivered all the same.
    static bool BuildMatrix(const TBitArray &DataBits, const TErrorCorrectionLevel &ECLevel, int Version,
                            int MaskPattern, TByteMatrix &Matrix);
    // The 15 format bits (level and mask, BCH code, XOR mask $5412) and the 18 version bits.
    static std::uint32_t FormatInformation(const TErrorCorrectionLevel &ECLevel, int MaskPattern);
    static std::uint32_t VersionInformation(int Version);
};

// Splits D data codewords into the level's blocks, adds each block's error correction and
// interleaves data and EC codewords into Result (clause 7.6). False on a stream that is not
// exactly D bytes or a split that does not add up; Result then holds what could be built.
bool InterleaveWithECBytes(const TBitArray &Bits, int NumTotalBytes, int NumDataBytes, int NumRSBlocks,
                           TBitArray &Result);

// Error correction, interleaving, matrix and mask choice for final data bits of a version and
// level: fills the result. False when any step found an inconsistency.
bool FinishQRCode(const TBitArray &DataBits, const TErrorCorrectionLevel &ECLevel, int Version, TQRCode &QRCode);

} // namespace qvxqr
