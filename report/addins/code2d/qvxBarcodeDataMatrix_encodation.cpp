#include "qvxBarcodeDataMatrix_encodation.h"

#include <array>
#include <cstdint>

namespace {

// Latch and unlatch codewords of ISO/IEC 16022, 5.2.
constexpr int LatchC40 = 230;
constexpr int LatchBase256 = 231;
constexpr int UpperShift = 235;
constexpr int LatchX12 = 238;
constexpr int LatchText = 239;
constexpr int LatchEdifact = 240;
constexpr int Unlatch = 254;
constexpr int EdifactUnlatch = 31;

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

unsigned char ByteAt(const QByteArray &Bytes, int I)
{
    return static_cast<unsigned char>(Bytes[I]);
}

// Appends codewords while the capacity lasts.
struct TWriter
{
    std::vector<int> &Out;
    int Pos;
    int Capacity;

    bool Put(int Value)
    {
        if (Pos >= Capacity)
            return false;
        Out[size_t(Pos++)] = Value;
        return true;
    }
};

// ASCII encodation of the byte at I, or of the digit pair there; I moves past what was taken.
bool PutAsciiAt(const QByteArray &Bytes, int &I, int To, TWriter &W)
{
    const unsigned char c = ByteAt(Bytes, I);
    if (IsDigit(c) && I + 1 < To && IsDigit(ByteAt(Bytes, I + 1))) {
        const int value = (c - '0') * 10 + (ByteAt(Bytes, I + 1) - '0');
        I += 2;
        return W.Put(130 + value);
    }
    ++I;
    if (c >= 128)
        return W.Put(UpperShift) && W.Put(c - 127);
    return W.Put(c + 1);
}

bool PutAscii(const QByteArray &Bytes, int From, int To, TWriter &W)
{
    for (int i = From; i < To;)
        if (!PutAsciiAt(Bytes, i, To, W))
            return false;
    return true;
}

int EncodeAscii(const QByteArray &Bytes, int From, TWriter W)
{
    return PutAscii(Bytes, From, int(Bytes.size()), W) ? W.Pos : -1;
}

// C40 and Text values of one byte below 128 (ISO/IEC 16022, 5.2.5 and 5.2.6): the basic set
// gives its position + 3, shift 1 (controls), shift 2 and shift 3 a shift value and a position.
// Text is C40 with small and capital letters traded.
void C40Values(unsigned char c, bool Text, std::vector<int> &V)
{
    const unsigned char basicLetterFrom = Text ? 'a' : 'A';
    const unsigned char shift3LetterFrom = Text ? 'A' : 'a';
    if (c == ' ')
        V.push_back(3);
    else if (IsDigit(c))
        V.push_back(c - '0' + 4);
    else if (c >= basicLetterFrom && c < basicLetterFrom + 26)
        V.push_back(c - basicLetterFrom + 14);
    else if (c < 32)
        V.insert(V.end(), {0, c});
    else if (c >= 33 && c <= 47)
        V.insert(V.end(), {1, c - 33});
    else if (c >= 58 && c <= 64)
        V.insert(V.end(), {1, c - 58 + 15});
    else if (c >= 91 && c <= 95)
        V.insert(V.end(), {1, c - 91 + 22});
    else if (c == 96)
        V.insert(V.end(), {2, 0});
    else if (c >= shift3LetterFrom && c < shift3LetterFrom + 26)
        V.insert(V.end(), {2, c - shift3LetterFrom + 1});
    else
        V.insert(V.end(), {2, c - 123 + 27}); // { | } ~ DEL
}

int EncodeC40(const QByteArray &Bytes, int From, TWriter W, bool Text)
{
    const int n = int(Bytes.size());
    std::vector<int> values;
    std::vector<int> charStart; // index into values where each byte's values begin
    values.reserve(size_t(n - From) * 4);
    charStart.reserve(size_t(n - From));
    for (int i = From; i < n; ++i) {
        charStart.push_back(int(values.size()));
        unsigned char c = ByteAt(Bytes, i);
        if (c >= 128) {
            values.insert(values.end(), {1, 30}); // shift 2, upper shift
            c = static_cast<unsigned char>(c - 128);
        }
        C40Values(c, Text, values);
    }
    // An incomplete last triple goes back to its first character, and that character's values
    // may reach into the triple before: repeat until the cut falls on a triple.
    int used = int(values.size());
    int chars = n - From;
    while (used % 3 != 0) {
        const int boundary = used - used % 3;
        int c = chars - 1;
        while (c > 0 && charStart[size_t(c)] > boundary)
            --c;
        chars = c;
        used = charStart[size_t(c)];
    }
    if (W.Capacity - W.Pos - 2 < 2 * (used / 3))
        return -1;
    W.Put(Text ? LatchText : LatchC40);
    for (int i = 0; i < used; i += 3) {
        const int v = 1600 * values[size_t(i)] + 40 * values[size_t(i + 1)] + values[size_t(i + 2)] + 1;
        W.Put(v / 256);
        W.Put(v % 256);
    }
    W.Put(Unlatch);
    return PutAscii(Bytes, From + chars, n, W) ? W.Pos : -1;
}

// The 255-state randomizing of ISO/IEC 16022, 5.2.9, for the codeword at 1-based position P.
int Randomize255(int Value, int P)
{
    return (Value + (149 * P) % 255 + 1) % 256;
}

int EncodeBase256(const QByteArray &Bytes, int From, TWriter W)
{
    const int len = int(Bytes.size()) - From;
    // A length of 0 would mean "to the end of the symbol": no bytes, no latch.
    if (len == 0)
        return W.Pos;
    if (W.Pos + len + (len >= 250 ? 3 : 2) > W.Capacity)
        return -1;
    W.Put(LatchBase256);
    const auto put = [&W](int Value) { W.Put(Randomize255(Value, W.Pos + 1)); };
    if (len < 250) {
        put(len);
    } else {
        put(249 + len / 250);
        put(len % 250);
    }
    for (int i = From; i < From + len; ++i)
        put(ByteAt(Bytes, i));
    return W.Pos;
}

int X12Value(unsigned char c)
{
    switch (c) {
    case '\r': return 0;
    case '*': return 1;
    case '>': return 2;
    case ' ': return 3;
    default: break;
    }
    if (IsDigit(c))
        return c - '0' + 4;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 14;
    return -1;
}

int EncodeX12(const QByteArray &Bytes, int From, TWriter W)
{
    const int n = int(Bytes.size());
    bool inX12 = false;
    const auto toAscii = [&W, &inX12](int Begin, int End) {
        if (Begin == End)
            return true;
        if (inX12 && !W.Put(Unlatch))
            return false;
        inX12 = false;
        return true;
    };
    for (int i = From; i < n;) {
        int j = i;
        const bool x12 = X12Value(ByteAt(Bytes, i)) >= 0;
        while (j < n && (X12Value(ByteAt(Bytes, j)) >= 0) == x12)
            ++j;
        // Runs shorter than 6 cost no more in ASCII; of a longer run, the characters that do not
        // fill a triple go to ASCII.
        int triples = x12 && j - i >= 6 ? (j - i) / 3 : 0;
        if (triples > 0) {
            if (!inX12 && !W.Put(LatchX12))
                return -1;
            inX12 = true;
            for (int t = 0; t < triples; ++t, i += 3) {
                const int v = 1600 * X12Value(ByteAt(Bytes, i)) + 40 * X12Value(ByteAt(Bytes, i + 1))
                    + X12Value(ByteAt(Bytes, i + 2)) + 1;
                if (!W.Put(v / 256) || !W.Put(v % 256))
                    return -1;
            }
        }
        if (!toAscii(i, j) || !PutAscii(Bytes, i, j, W))
            return -1;
        i = j;
    }
    if (inX12 && !W.Put(Unlatch))
        return -1;
    return W.Pos;
}

int EncodeEdifact(const QByteArray &Bytes, int From, TWriter W)
{
    const int n = int(Bytes.size());
    bool inEdifact = false;
    std::array<int, 4> group{};
    int count = 0;
    int groupFrom = From; // the byte of the group's first value
    // Packs the values of the group, 6 bits each, into whole codewords (zero bits fill the last).
    const auto flush = [&]() {
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = (bits << 6) | std::uint32_t(k < count ? group[size_t(k)] : 0);
        const int words = (6 * count + 7) / 8;
        for (int k = 0; k < words; ++k)
            if (!W.Put(int((bits >> (16 - 8 * k)) & 0xFF)))
                return false;
        count = 0;
        return true;
    };
    // Readers take the last one or two codewords of a symbol as ASCII without an unlatch
    // (ISO/IEC 16022, 5.2.8.2): a run that closes there writes its open values in ASCII. Anywhere
    // else the unlatch value goes into the group and the group is flushed.
    const auto close = [&]() {
        inEdifact = false;
        if (W.Capacity - W.Pos <= 2) {
            const int to = groupFrom + count;
            count = 0;
            return PutAscii(Bytes, groupFrom, to, W);
        }
        group[size_t(count++)] = EdifactUnlatch;
        return flush();
    };
    for (int i = From; i < n; ++i) {
        const unsigned char c = ByteAt(Bytes, i);
        if (c >= 32 && c <= 94) {
            if (!inEdifact && !W.Put(LatchEdifact))
                return -1;
            inEdifact = true;
            if (count == 0)
                groupFrom = i;
            group[size_t(count++)] = c & 0x3F;
            if (count == 4 && !flush())
                return -1;
            continue;
        }
        if (inEdifact && !close())
            return -1;
        int k = i;
        if (!PutAsciiAt(Bytes, k, i + 1, W))
            return -1;
    }
    if (inEdifact && !close())
        return -1;
    return W.Pos;
}

int EncodeOne(DatamatrixEncoding Encoding, const QByteArray &Bytes, int From, std::vector<int> &Out, int Pos, int Capacity)
{
    const TWriter w{Out, Pos, Capacity};
    switch (Encoding) {
    case qvxdatamatrix::Ascii: return EncodeAscii(Bytes, From, w);
    case qvxdatamatrix::C40: return EncodeC40(Bytes, From, w, false);
    case qvxdatamatrix::Txt: return EncodeC40(Bytes, From, w, true);
    case qvxdatamatrix::Base256: return EncodeBase256(Bytes, From, w);
    case qvxdatamatrix::X12: return EncodeX12(Bytes, From, w);
    case qvxdatamatrix::Edifact: return EncodeEdifact(Bytes, From, w);
    case qvxdatamatrix::Auto: break;
    }
    return -1;
}

} // namespace

int DataMatrixEncodeBytes(DatamatrixEncoding Encoding, const QByteArray &Bytes, int From,
                          std::vector<int> &Out, int Pos, int Capacity)
{
    if (Encoding != qvxdatamatrix::Auto)
        return EncodeOne(Encoding, Bytes, From, Out, Pos, Capacity);
    // The shortest wins; a tie goes to the one tried first.
    static constexpr DatamatrixEncoding Order[] = {qvxdatamatrix::Ascii, qvxdatamatrix::Txt, qvxdatamatrix::C40,
                                                   qvxdatamatrix::Base256, qvxdatamatrix::X12, qvxdatamatrix::Edifact};
    int best = -1;
    DatamatrixEncoding winner = qvxdatamatrix::Ascii;
    for (DatamatrixEncoding e : Order) {
        const int end = EncodeOne(e, Bytes, From, Out, Pos, Capacity);
        if (end >= 0 && (best < 0 || end < best)) {
            best = end;
            winner = e;
        }
    }
    if (best >= 0 && winner != qvxdatamatrix::Edifact)
        EncodeOne(winner, Bytes, From, Out, Pos, Capacity);
    return best;
}
