#include "qvxBarcodePDF417.h"

#include "qvxBarcodePDF417_tables.h"

#include "CodePages.h"
#include "Exceptions.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const QString TextIsNull = QStringLiteral("Text cannot be null.");
const QString TextTooBig = QStringLiteral("The text is too big.");

[[noreturn]] void RaiseTooBig()
{
    throw Exception(TextTooBig);
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Bytes that text compaction carries without a byte shift.
bool IsTextByte(unsigned char c)
{
    return (c >= 32 && c <= 126) || c == 9 || c == 10 || c == 13;
}

// ---------------------------------------------------------------------------------------------
// Segmentation

using TSegments = std::vector<TPDF417Segment>;

// Cuts [From, To) into text and byte segments wherever the byte class changes.
void AddTextAndByteSegments(const QByteArray &Bytes, int From, int To, TSegments &Out)
{
    int start = From;
    for (int i = From; i < To; ++i) {
        const bool text = IsTextByte(static_cast<unsigned char>(Bytes[i]));
        const bool next = i + 1 < To && IsTextByte(static_cast<unsigned char>(Bytes[i + 1]));
        if (i + 1 == To || next != text) {
            Out.push_back({text ? 'T' : 'B', start, i + 1});
            start = i + 1;
        }
    }
}

int SegLength(const TSegments &List, int I)
{
    return I >= 0 && I < int(List.size()) ? List[size_t(I)].Length() : 0;
}

char SegType(const TSegments &List, int I)
{
    return I >= 0 && I < int(List.size()) ? List[size_t(I)].Type : '\0';
}

// Segment I takes its left and/or right neighbour; its type becomes Type.
void Absorb(TSegments &List, int I, bool Left, bool Right, char Type)
{
    TPDF417Segment &s = List[size_t(I)];
    s.Type = Type;
    if (Right) {
        s.End = List[size_t(I + 1)].End;
        List.erase(List.begin() + I + 1);
    }
    if (Left) {
        List[size_t(I)].Start = List[size_t(I - 1)].Start;
        List.erase(List.begin() + I - 1);
    }
}

// One merge rule over the list, started again from the first segment after every change.
template <typename Rule>
void MergePass(TSegments &List, Rule Apply)
{
    for (int i = 0; i < int(List.size());) {
        if (Apply(List, i))
            i = 0;
        else
            ++i;
    }
}

TSegments Segment(const QByteArray &Bytes, PDF417CompactionMode Mode)
{
    const int n = int(Bytes.size());
    switch (Mode) {
    case qvxpdf417::TextComp: return {{'T', 0, n}};
    case qvxpdf417::Binary: return {{'B', 0, n}};
    case qvxpdf417::Numeric:
        // Numeric compaction carries digits only; any other text is segmented automatically
        // rather than turned into a number that stands for different data.
        if (std::all_of(Bytes.begin(), Bytes.end(), [](char c) { return IsDigit(static_cast<unsigned char>(c)); }))
            return {{'N', 0, n}};
        break;
    case qvxpdf417::AutoCompaction: break;
    }

    // Digit runs of 13 or more pay for the numeric latch; shorter ones stay in text.
    TSegments list;
    int pending = 0;
    for (int i = 0; i < n;) {
        if (!IsDigit(static_cast<unsigned char>(Bytes[i]))) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && IsDigit(static_cast<unsigned char>(Bytes[j])))
            ++j;
        if (j - i >= 13) {
            AddTextAndByteSegments(Bytes, pending, i, list);
            list.push_back({'N', i, j});
            pending = j;
        }
        i = j;
    }
    AddTextAndByteSegments(Bytes, pending, n, list);

    // A lone byte between two text stretches costs less as a byte shift inside text.
    MergePass(list, [](TSegments &l, int i) {
        if (SegType(l, i) != 'B' || SegLength(l, i) != 1 || SegType(l, i - 1) != 'T' || SegType(l, i + 1) != 'T'
            || SegLength(l, i - 1) + SegLength(l, i + 1) < 3)
            return false;
        Absorb(l, i, true, true, 'T');
        return true;
    });
    // A long text segment swallows short text and lone bytes beside it.
    MergePass(list, [](TSegments &l, int i) {
        if (SegType(l, i) != 'T' || SegLength(l, i) < 5)
            return false;
        const auto fits = [&l](int k) {
            return SegType(l, k) == 'T' || (SegType(l, k) == 'B' && SegLength(l, k) == 1);
        };
        const bool left = fits(i - 1);
        const bool right = fits(i + 1);
        if (!left && !right)
            return false;
        Absorb(l, i, left, right, 'T');
        return true;
    });
    // A byte segment swallows byte segments and short text beside it.
    MergePass(list, [](TSegments &l, int i) {
        if (SegType(l, i) != 'B')
            return false;
        const auto fits = [&l](int k) {
            return SegType(l, k) == 'B' || (SegType(l, k) == 'T' && SegLength(l, k) < 5);
        };
        const bool left = fits(i - 1);
        const bool right = fits(i + 1);
        if (!left && !right)
            return false;
        Absorb(l, i, left, right, 'B');
        return true;
    });

    if (list.size() == 1 && list[0].Type == 'T' && list[0].Length() >= 8) {
        bool digits = true;
        for (int i = list[0].Start; i < list[0].End && digits; ++i)
            digits = IsDigit(static_cast<unsigned char>(Bytes[i]));
        if (digits)
            list[0].Type = 'N';
    }
    return list;
}

// ---------------------------------------------------------------------------------------------
// Compaction (ISO/IEC 15438, 5.4)

struct TCodewordWriter
{
    std::array<int, PDF417MaxCodewords> &Words;
    int Ptr = 1; // slot 0 waits for the length descriptor

    void Put(int Value)
    {
        // The capacity checks keep the pointer below this; the guard keeps a slip from writing
        // past the array.
        if (Ptr >= PDF417MaxCodewords)
            RaiseTooBig();
        Words[size_t(Ptr++)] = Value;
    }
    void Check(int Needed) const
    {
        if (Needed + Ptr > PDF417MaxDataCodewords)
            RaiseTooBig();
    }
};

// Text sub-mode values. Alpha and Lower are the letters with space at 26; Mixed and Punctuation
// are positions in these strings (characters in both carry the same value in each).
constexpr char MixedChars[] = "0123456789&\r\t,:#-.$/+%*=^";
constexpr char PunctChars[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

int IndexIn(const char *Table, std::size_t Size, unsigned char c)
{
    for (std::size_t i = 0; i < Size; ++i)
        if (static_cast<unsigned char>(Table[i]) == c)
            return int(i);
    return -1;
}

int AlphaValue(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' : c == ' ' ? 26 : -1;
}
int LowerValue(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' : c == ' ' ? 26 : -1;
}
int MixedValue(unsigned char c)
{
    return c == ' ' ? 26 : IndexIn(MixedChars, sizeof(MixedChars) - 1, c);
}
int PunctValue(unsigned char c)
{
    return IndexIn(PunctChars, sizeof(PunctChars) - 1, c);
}

enum TSubMode { smAlpha, smLower, smMixed, smPunct };

int ValueIn(TSubMode Mode, unsigned char c)
{
    switch (Mode) {
    case smAlpha: return AlphaValue(c);
    case smLower: return LowerValue(c);
    case smMixed: return MixedValue(c);
    case smPunct: return PunctValue(c);
    }
    return -1;
}

constexpr int ByteShift = 913;

void CompactText(const QByteArray &Bytes, const TPDF417Segment &Seg, TCodewordWriter &W)
{
    std::vector<int> v;
    v.reserve(size_t(Seg.Length()) * 2 + 2);
    int shifts = 0;
    TSubMode mode = smAlpha;
    const auto at = [&Bytes](int i) { return static_cast<unsigned char>(Bytes[i]); };
    const auto nextTwo = [&](int i, int (*Value)(unsigned char)) {
        return i + 2 < Seg.End && Value(at(i + 1)) >= 0 && Value(at(i + 2)) >= 0;
    };
    const auto upperOnly = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? 0 : -1; };
    for (int i = Seg.Start; i < Seg.End;) {
        const unsigned char c = at(i);
        const int own = ValueIn(mode, c);
        if (own >= 0) {
            v.push_back(own);
            ++i;
            continue;
        }
        if (AlphaValue(c) < 0 && LowerValue(c) < 0 && MixedValue(c) < 0 && PunctValue(c) < 0) {
            if (v.size() % 2 != 0) {
                v.push_back(29);
                if (mode == smPunct)
                    mode = smAlpha;
            }
            v.push_back(ByteShift);
            v.push_back(c);
            ++shifts;
            ++i;
            continue;
        }
        switch (mode) {
        case smAlpha:
        case smLower:
            if (mode == smAlpha && LowerValue(c) >= 0) {
                v.insert(v.end(), {27, LowerValue(c)});
                mode = smLower;
            } else if (mode == smLower && AlphaValue(c) >= 0) {
                if (nextTwo(i, upperOnly)) {
                    v.insert(v.end(), {28, 28, AlphaValue(c)});
                    mode = smAlpha;
                } else {
                    v.insert(v.end(), {27, AlphaValue(c)});
                }
            } else if (MixedValue(c) >= 0) {
                v.insert(v.end(), {28, MixedValue(c)});
                mode = smMixed;
            } else if (nextTwo(i, PunctValue)) {
                v.insert(v.end(), {28, 25, PunctValue(c)});
                mode = smPunct;
            } else {
                v.insert(v.end(), {29, PunctValue(c)});
            }
            ++i;
            break;
        case smMixed:
            if (LowerValue(c) >= 0) {
                v.insert(v.end(), {27, LowerValue(c)});
                mode = smLower;
            } else if (AlphaValue(c) >= 0) {
                v.insert(v.end(), {28, AlphaValue(c)});
                mode = smAlpha;
            } else if (nextTwo(i, PunctValue)) {
                v.insert(v.end(), {25, PunctValue(c)});
                mode = smPunct;
            } else {
                v.insert(v.end(), {29, PunctValue(c)});
            }
            ++i;
            break;
        case smPunct:
            // Back to Alpha and the same character again.
            v.push_back(29);
            mode = smAlpha;
            break;
        }
    }
    if (v.size() % 2 != 0)
        v.push_back(29);

    W.Check((int(v.size()) + 2 * shifts) / 2);
    for (size_t i = 0; i < v.size(); i += 2) {
        if (v[i] == ByteShift) {
            W.Put(ByteShift);
            W.Put(v[i + 1]);
        } else {
            W.Put(v[i] * 30 + v[i + 1]);
        }
    }
}

void CompactNumeric(const QByteArray &Bytes, const TPDF417Segment &Seg, TCodewordWriter &W)
{
    const int len = Seg.Length();
    W.Check(len / 44 * 15 + (len % 44 > 0 ? len % 44 / 3 + 1 : 0));
    for (int from = Seg.Start; from < Seg.End; from += 44) {
        const int count = std::min(44, Seg.End - from);
        // The decimal number "1" + chunk, divided by 900 digit by digit.
        std::vector<int> decimal;
        decimal.reserve(size_t(count) + 1);
        decimal.push_back(1);
        for (int i = 0; i < count; ++i)
            decimal.push_back(Bytes[from + i] - '0');
        const int words = count / 3 + 1;
        std::vector<int> out(size_t(words), 0);
        for (int k = words - 1; k >= 0; --k) {
            int rest = 0;
            for (int &d : decimal) {
                const int cur = rest * 10 + d;
                d = cur / 900;
                rest = cur % 900;
            }
            out[size_t(k)] = rest;
        }
        for (int w : out)
            W.Put(w);
    }
}

void CompactBytes(const QByteArray &Bytes, const TPDF417Segment &Seg, TCodewordWriter &W)
{
    const int len = Seg.Length();
    W.Check(len / 6 * 5 + len % 6);
    int i = Seg.Start;
    for (; Seg.End - i >= 6; i += 6) {
        std::uint64_t value = 0;
        for (int k = 0; k < 6; ++k)
            value = (value << 8) | static_cast<unsigned char>(Bytes[i + k]);
        int out[5];
        for (int k = 4; k >= 0; --k) {
            out[k] = int(value % 900);
            value /= 900;
        }
        for (int w : out)
            W.Put(w);
    }
    for (; i < Seg.End; ++i)
        W.Put(static_cast<unsigned char>(Bytes[i]));
}

// ---------------------------------------------------------------------------------------------
// Error correction (ISO/IEC 15438, 5.10 and Annex F)

// Coefficients a0 .. a(k-1) of the generator (x - 3)(x - 3^2) ... (x - 3^k) over GF(929) for
// k = 2^(level + 1); the same numbers as the standard's Annex F tables.
const std::vector<int> &Generator(int Level)
{
    static const std::array<std::vector<int>, 9> Tables = [] {
        std::array<std::vector<int>, 9> t;
        for (int level = 0; level <= 8; ++level) {
            const int k = 2 << level;
            std::vector<int> g(size_t(k) + 1, 0); // g[i] = coefficient of x^i
            g[0] = 1;
            int root = 1;
            for (int j = 1; j <= k; ++j) {
                root = root * 3 % 929;
                // g := g * (x - root)
                for (int i = j; i >= 0; --i) {
                    const int shifted = i > 0 ? g[size_t(i - 1)] : 0;
                    g[size_t(i)] = ((shifted - root * g[size_t(i)]) % 929 + 929) % 929;
                }
            }
            g.pop_back(); // the leading 1
            t[size_t(level)] = std::move(g);
        }
        return t;
    }();
    return Tables[size_t(Level)];
}

// Writes the k error correction codewords of Words[0, DataCount) behind them.
void AddErrorCorrection(std::array<int, PDF417MaxCodewords> &Words, int DataCount, int Level)
{
    const std::vector<int> &coeff = Generator(Level);
    const int k = int(coeff.size());
    std::vector<int> ec(size_t(k), 0);
    for (int d = 0; d < DataCount; ++d) {
        const int t = (Words[size_t(d)] + ec[0]) % 929;
        for (int e = 0; e < k; ++e) {
            const int next = e + 1 < k ? ec[size_t(e + 1)] : 0;
            const int v = next - coeff[size_t(k - 1 - e)] * t % 929;
            ec[size_t(e)] = v < 0 ? v + 929 : v;
        }
    }
    for (int e = 0; e < k; ++e)
        Words[size_t(DataCount + e)] = (929 - ec[size_t(e)]) % 929;
}

// The largest level whose codewords fit into Room, or 0.
int LevelForRoom(int Room)
{
    for (int level = 8; level >= 1; --level)
        if ((2 << level) <= Room)
            return level;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TqvxBarcodePDF417::TqvxBarcodePDF417()
{
    FPixelWidth = 2;
    FPixelHeight = 8;
    FAspectRatio = 0.5;
    FCodePage = GetACP();
    Encode();
}

TqvxBarcodePDF417::~TqvxBarcodePDF417() = default;

void TqvxBarcodePDF417::SetText(const QString &Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Encode();
}

void TqvxBarcodePDF417::Assign(const TqvxBarcode2DBase &Source)
{
    TqvxBarcode2DBase::Assign(Source);
    if (const auto *src = dynamic_cast<const TqvxBarcodePDF417 *>(&Source)) {
        SetAspectRatio(src->FAspectRatio);
        SetColumns(src->FColumns);
        SetRows(src->FRows);
        SetCodePage(src->FCodePage);
        SetCompactionMode(src->FCompactionMode);
        SetErrorCorrection(src->FErrorCorrection);
    }
}

void TqvxBarcodePDF417::SetAspectRatio(Extended Value)
{
    if (FAspectRatio == Value)
        return;
    FAspectRatio = Value;
    Encode();
}

void TqvxBarcodePDF417::SetColumns(int Value)
{
    if (FColumns == Value)
        return;
    FColumns = Value;
    Encode();
}

void TqvxBarcodePDF417::SetRows(int Value)
{
    if (FRows == Value)
        return;
    FRows = Value;
    Encode();
}

void TqvxBarcodePDF417::SetErrorCorrection(PDF417ErrorCorrection Value)
{
    if (FErrorCorrection == Value)
        return;
    FErrorCorrection = Value;
    Encode();
}

void TqvxBarcodePDF417::SetCodePage(int Value)
{
    if (FCodePage == Value)
        return;
    FCodePage = Value;
    Encode();
}

void TqvxBarcodePDF417::SetCompactionMode(PDF417CompactionMode Value)
{
    if (FCompactionMode == Value)
        return;
    FCompactionMode = Value;
    Encode();
}

void TqvxBarcodePDF417::Encode()
{
    // An unknown code page raises here, before anything is replaced.
    QByteArray text = UnicodeToCodePage(FCodePage, FText);
    if (text.isEmpty())
        throw Exception(TextIsNull);
    if (text.size() > PDF417MaxTextBytes)
        RaiseTooBig();

    // An ordinal read from a damaged template falls back to the automatic choice.
    PDF417CompactionMode mode = FCompactionMode;
    if (int(mode) < qvxpdf417::AutoCompaction || int(mode) > qvxpdf417::Binary)
        mode = qvxpdf417::AutoCompaction;
    TSegments segments = Segment(text, mode);

    std::array<int, PDF417MaxCodewords> words{};
    TCodewordWriter writer{words};
    for (size_t s = 0; s < segments.size(); ++s) {
        const TPDF417Segment &seg = segments[s];
        switch (seg.Type) {
        case 'T':
            if (s > 0)
                writer.Put(900);
            CompactText(text, seg, writer);
            break;
        case 'N':
            writer.Put(902);
            CompactNumeric(text, seg, writer);
            break;
        default:
            writer.Put(seg.Length() % 6 == 0 ? 924 : 901);
            CompactBytes(text, seg, writer);
            break;
        }
    }

    // Sizing: the grid holds n data codewords plus E = 2^(level + 1) for error correction.
    const int n = writer.Ptr;
    const int maxErr = LevelForRoom(PDF417MaxCodewords - n);
    int level;
    if (FErrorCorrection == qvxpdf417::AutoCorr || int(FErrorCorrection) < 0 || int(FErrorCorrection) > qvxpdf417::Level8)
        level = n <= 40 ? 2 : n <= 160 ? 3 : n <= 320 ? 4 : 5;
    else
        level = int(FErrorCorrection) - 1;
    level = std::min(level, maxErr);
    const int needed = n + (2 << level);

    int cols = std::clamp(FColumns, 1, PDF417MaxColumns);
    int rows = std::clamp(FRows, PDF417MinRows, PDF417MaxRows);
    int total;
    if (FColumns == 0 || FRows == 0) {
        // NaN falls to the lower bound as well.
        if (!(FAspectRatio >= 0.001))
            FAspectRatio = 0.001;
        else if (FAspectRatio > 1000)
            FAspectRatio = 1000;
        const double ar = double(FAspectRatio);
        double y = FPixelWidth == 0 ? 3.0 : double(FPixelHeight) / double(FPixelWidth);
        const double b = 73.0 * ar - 4.0;
        const double disc = b * b + 68.0 * ar * needed * y;
        const double c = disc >= 0 ? (-b + std::sqrt(disc)) / (34.0 * ar) + 0.5 : 1.0;
        // Pixel sizes from a damaged template (negative, huge) must not leave the grid's range.
        cols = std::isfinite(c) ? int(std::clamp(c, 1.0, double(PDF417MaxColumns))) : 1;
        rows = std::max(PDF417MinRows, (needed - 1) / cols + 1);
        if (rows > PDF417MaxRows) {
            rows = PDF417MaxRows;
            cols = (needed - 1) / PDF417MaxRows + 1;
        }
        total = rows * cols;
    } else if (cols * rows < needed) {
        // Too small: the row count stays and the columns grow.
        cols = (needed - 1) / rows + 1;
        if (cols > PDF417MaxColumns) {
            cols = PDF417MaxColumns;
            rows = (needed - 1) / PDF417MaxColumns + 1;
        }
        total = rows * cols;
    } else {
        total = rows * cols;
    }
    // A grid past the codeword limit (the author's or a computed one) becomes the largest
    // symbol of about the same shape.
    if (total > PDF417MaxCodewords) {
        if (cols < 22) {
            cols = 16;
            rows = 58;
        } else {
            cols = 29;
            rows = 32;
        }
        total = PDF417MaxCodewords;
    }
    // Spare room goes to error correction.
    level = LevelForRoom(total - n);
    const int ecCount = 2 << level;
    for (int i = n; i < total - ecCount; ++i)
        words[size_t(i)] = 900;
    words[0] = total - ecCount;
    AddErrorCorrection(words, total - ecCount, level);

    // Nothing raises past this point: the new symbol replaces the old one.
    bytes = text;
    FSegments = std::move(segments);
    codewords = words;
    lenCodewords = total;
    codeColumns = cols;
    errorLevel = level;

    ResizeImage(rows, 17 * cols + 69);
    // Each row is written as a stream of bits, leftmost module first, into its bytes.
    auto *image = reinterpret_cast<unsigned char *>(FImage.data());
    const int rowBytes = RowBytes();
    for (int r = 0; r < rows; ++r) {
        unsigned char *out = image + r * rowBytes;
        std::uint64_t acc = 0;
        int pending = 0;
        const auto put = [&out, &acc, &pending](std::uint32_t Pattern, int Modules) {
            acc = (acc << Modules) | Pattern;
            pending += Modules;
            while (pending >= 8) {
                pending -= 8;
                *out++ = static_cast<unsigned char>(acc >> pending);
            }
        };
        const int cluster = r % 3;
        const auto word = [cluster](int Value) { return 0x10000u | PDF417Patterns[cluster][Value]; };
        const int k = 30 * (r / 3);
        int left, right;
        switch (cluster) {
        case 0:
            left = k + (rows - 1) / 3;
            right = k + cols - 1;
            break;
        case 1:
            left = k + 3 * level + (rows - 1) % 3;
            right = k + (rows - 1) / 3;
            break;
        default:
            left = k + cols - 1;
            right = k + 3 * level + (rows - 1) % 3;
            break;
        }
        put(0x1FEA8u, 17); // start pattern 11111111010101000
        put(word(left), 17);
        for (int c = 0; c < cols; ++c)
            put(word(codewords[size_t(r * cols + c)]), 17);
        put(word(right), 17);
        put(0x3FA29u, 18); // stop pattern 111111101000101001
        if (pending > 0)
            *out = static_cast<unsigned char>(acc << (8 - pending));
    }
}
