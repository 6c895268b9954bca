// Code 128 (ISO/IEC 15417) and GS1-128, with the author's escapes and automatic code sets.
#include "qvxBarcod.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstdint>

namespace {

// Module counts of the symbol values 0 to 105 (ISO/IEC 15417, table 1); 103 to 105 are
// Start A, B and C.
const char *const Code128Counts[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
const char *const Code128Stop = "2331112";

enum TCodeSet { setNone, setA, setB, setC };

const QString InvalidBarcode = QStringLiteral("Invalid Barcode");

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Escape letters, compared without case: the three sets, Shift and FNC1 to FNC4.
char EscapeLetter(char c)
{
    const char upper = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    switch (upper) {
    case 'A': case 'B': case 'C': case 'S': case '1': case '2': case '3': case '4': return upper;
    default: return 0;
    }
}

// One token of an escaped text: an escape "&x;" (Escape holds the letter), a digit pair in set
// C, or one character. Kept by value: symbols are encoded by the thousand on a page.
struct TToken
{
    char Escape = 0;
    char Data[2] = {0, 0};
    int Size = 0; // data characters; 0 for an escape or the end
    bool AtEnd() const { return Escape == 0 && Size == 0; }
    bool IsSetEscape() const { return Escape == 'A' || Escape == 'B' || Escape == 'C' || Escape == 'S'; }
};

TToken NextToken(const char *s, qsizetype n, qsizetype &pos, TCodeSet set)
{
    TToken token;
    if (pos >= n)
        return token;
    if (s[pos] == '&' && pos + 2 < n && s[pos + 2] == ';') {
        if (const char letter = EscapeLetter(s[pos + 1])) {
            pos += 3;
            token.Escape = letter;
            return token;
        }
    }
    token.Size = set == setC && pos + 1 < n ? 2 : 1;
    token.Data[0] = s[pos];
    if (token.Size == 2)
        token.Data[1] = s[pos + 1];
    pos += token.Size;
    return token;
}

// Value of a data token in a set, or -1. Set A holds the characters 32 to 95, set B 32 to 126;
// set C only digit pairs.
int Lookup(const TToken &token, TCodeSet set)
{
    if (set == setC) {
        if (token.Size == 2 && IsDigit(token.Data[0]) && IsDigit(token.Data[1]))
            return (token.Data[0] - '0') * 10 + (token.Data[1] - '0');
        return -1;
    }
    if (token.Size != 1)
        return -1;
    const int c = static_cast<unsigned char>(token.Data[0]);
    const int last = set == setA ? 95 : 126;
    return c >= 32 && c <= last ? c - 32 : -1;
}

// ---- automatic code sets ----

enum TClass { clsCRun, clsEither, clsB, clsA };

qsizetype DigitRunLength(const QByteArray &s, qsizetype p)
{
    qsizetype n = 0;
    while (p + n < s.size() && IsDigit(s[p + n]))
        ++n;
    return n;
}

TClass ClassAt(const QByteArray &s, qsizetype p)
{
    // A digit run needs five characters from its start, not four.
    if (s.size() >= p + 5 && IsDigit(s[p]) && IsDigit(s[p + 1]) && IsDigit(s[p + 2]) && IsDigit(s[p + 3]))
        return clsCRun;
    const int c = static_cast<unsigned char>(s[p]);
    if (c >= 32 && c <= 95)
        return clsEither;
    if (c >= 96 && c <= 126)
        return clsB;
    return clsA;
}

void AppendNextRun(QByteArray &out, const QByteArray &s, qsizetype &pos, TCodeSet &cur)
{
    TClass state = ClassAt(s, pos);
    if (state == clsCRun) {
        const qsizetype n = DigitRunLength(s, pos) / 2 * 2;
        out.append("&C;", 3).append(s.constData() + pos, n);
        pos += n;
        cur = setC;
        return;
    }
    qsizetype i = 1;
    while (pos + i < s.size()) {
        TClass a = ClassAt(s, pos + i);
        if (a != clsCRun && a != state) {
            if (state == clsEither)
                state = a;
            else if (a == clsEither)
                a = state;
        }
        if (a != state)
            break;
        ++i;
    }
    const TCodeSet set = state == clsA ? setA : setB;
    const char *escape = set == setA ? "&A;" : "&B;";
    if (i == 1 && (cur == setA || cur == setB) && cur != set)
        escape = "&S;";
    else
        cur = set;
    out.append(escape, 3).append(s.constData() + pos, i);
    pos += i;
}

QByteArray AutoSelectCode128Sets(const QByteArray &text)
{
    const QByteArray t = TqvxBarcode::StripCode128Escapes(text, false);
    QByteArray out;
    out.reserve(t.size() * 2 + 8);
    qsizetype pos = 0;
    TCodeSet cur = setNone;
    while (pos < t.size())
        AppendNextRun(out, t, pos, cur);
    return out;
}

// Element strings of the symbol values: every symbol starts on a bar at an even module count,
// so each one's elements are known in advance.
struct TCode128Elements
{
    char Value[106][6];
    char Stop[7];
    TCode128Elements()
    {
        for (int v = 0; v < 106; ++v)
            for (int i = 0; i < 6; ++i)
                Value[v][i] = char((i % 2 == 0 ? '5' : '0') + (Code128Counts[v][i] - '1'));
        for (int i = 0; i < 7; ++i)
            Stop[i] = char((i % 2 == 0 ? '5' : '0') + (Code128Stop[i] - '1'));
    }
};

const TCode128Elements &Code128Elements()
{
    static const TCode128Elements elements;
    return elements;
}

} // namespace

QByteArray TqvxBarcode::StripCode128Escapes(const QByteArray &S, bool AlsoFunctions)
{
    QByteArray out;
    out.reserve(S.size());
    const char *s = S.constData();
    const qsizetype n = S.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype at = pos;
        const TToken token = NextToken(s, n, pos, setNone);
        if (token.IsSetEscape() || (AlsoFunctions && token.Escape))
            continue;
        out.append(s + at, pos - at);
    }
    return out;
}

QByteArray TqvxBarcode::EncodeCode128()
{
    QByteArray t = Text;
    if (t.contains("&FNC1;"))
        t.replace("&FNC1;", "&1;");
    switch (Typ) {
    case bcCode128A: case bcCodeEAN128A: t.prepend("&A;"); break;
    case bcCode128B: case bcCodeEAN128B: t.prepend("&B;"); break;
    case bcCode128C: case bcCodeEAN128C: t.prepend("&C;"); break;
    default: t = AutoSelectCode128Sets(t); break;
    }
    if (Typ >= bcCodeEAN128) {
        // GS1-128: FNC1 directly behind the start character (GS1 General Specifications 5.4.3).
        t.insert(std::min<qsizetype>(3, t.size()), "&1;");
        if (Checksum && CheckSumMethod == csmModulo10)
            t += AppendMod10CheckDigit(StripCode128Escapes(t, true)).back();
    }

    const char *s = t.constData();
    const qsizetype n = t.size();
    qsizetype pos = 0;
    const TToken start = NextToken(s, n, pos, setNone);
    TCodeSet set;
    int startValue;
    if (start.Escape == 'A') {
        set = setA;
        startValue = 103;
    } else if (start.Escape == 'B') {
        set = setB;
        startValue = 104;
    } else if (start.Escape == 'C') {
        set = setC;
        startValue = 105;
    } else {
        throw Exception(InvalidBarcode);
    }
    const TCode128Elements &elements = Code128Elements();
    // Start, one value per character at most (a Shift takes two but also two characters), check
    // value and the stop's seven elements.
    QByteArray out((n + 2) * 6 + 7, Qt::Uninitialized);
    char *at = out.data();
    std::int64_t sum = startValue;
    std::int64_t weight = 1;
    at = std::copy_n(elements.Value[startValue], 6, at);
    auto put = [&](int v) {
        at = std::copy_n(elements.Value[v], 6, at);
        sum = (sum + weight % 103 * v) % 103;
        ++weight;
    };
    while (pos < n) {
        const TToken token = NextToken(s, n, pos, set);
        if (!token.Escape) {
            const int v = Lookup(token, set);
            if (v < 0)
                throw Exception(InvalidBarcode);
            put(v);
            continue;
        }
        const char letter = token.Escape;
        const TCodeSet target = letter == 'A' ? setA : letter == 'B' ? setB : letter == 'C' ? setC : setNone;
        if (target != setNone) {
            // A switch to the set already in use would be read as FNC4 or a digit pair.
            if (target != set)
                put(target == setA ? 101 : target == setB ? 100 : 99);
            set = target;
        } else if (letter == '1') {
            put(102);
        } else if (set == setC) {
            // Set C has no Shift, FNC2, FNC3 or FNC4: their values are digit pairs or Code B
            // there, and the symbol would read as other data.
            throw Exception(InvalidBarcode);
        } else if (letter == 'S') {
            put(98);
            const TCodeSet other = set == setA ? setB : setA;
            const TToken shifted = NextToken(s, n, pos, other);
            const int v = shifted.Escape ? -1 : Lookup(shifted, other);
            if (v < 0)
                throw Exception(InvalidBarcode);
            put(v);
        } else if (letter == '2') {
            put(97);
        } else if (letter == '3') {
            put(96);
        } else {
            put(set == setA ? 101 : 100);
        }
    }
    at = std::copy_n(elements.Value[sum % 103], 6, at);
    at = std::copy_n(elements.Stop, 7, at);
    out.truncate(at - out.constData());
    return out;
}
