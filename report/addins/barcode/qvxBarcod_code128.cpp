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

// One token at pos: an escape "&x;" (x compared without case), a digit pair in set C, or one
// character.
QByteArray NextToken(const QByteArray &s, qsizetype &pos, TCodeSet set)
{
    if (pos >= s.size())
        return {};
    if (s[pos] == '&' && pos + 2 < s.size() && s[pos + 2] == ';') {
        const char letter = s[pos + 1] >= 'a' && s[pos + 1] <= 'z' ? char(s[pos + 1] - 32) : s[pos + 1];
        if (QByteArray("ABCS1234").contains(letter)) {
            pos += 3;
            QByteArray escape("&?;");
            escape[1] = letter;
            return escape;
        }
    }
    const qsizetype n = set == setC && pos + 1 < s.size() ? 2 : 1;
    const QByteArray token = s.mid(pos, n);
    pos += n;
    return token;
}

bool IsEscape(const QByteArray &token)
{
    return token.size() == 3 && token[0] == '&' && token[2] == ';';
}

bool IsSetEscape(const QByteArray &token)
{
    return IsEscape(token) && QByteArray("ABCS").contains(token[1]);
}

// Value of a data token in a set, or -1. Set A holds the characters 32 to 95, set B 32 to 126;
// set C only digit pairs.
int Lookup(const QByteArray &token, TCodeSet set)
{
    if (set == setC) {
        if (token.size() == 2 && IsDigit(token[0]) && IsDigit(token[1]))
            return (token[0] - '0') * 10 + (token[1] - '0');
        return -1;
    }
    if (token.size() != 1)
        return -1;
    const int c = static_cast<unsigned char>(token[0]);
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
    if (IsDigit(s[p]) && s.size() >= p + 5 && DigitRunLength(s, p) >= 4)
        return clsCRun;
    const int c = static_cast<unsigned char>(s[p]);
    if (c >= 32 && c <= 95)
        return clsEither;
    if (c >= 96 && c <= 126)
        return clsB;
    return clsA;
}

QByteArray NextRun(const QByteArray &s, qsizetype &pos, TCodeSet &cur)
{
    TClass state = ClassAt(s, pos);
    if (state == clsCRun) {
        const qsizetype n = DigitRunLength(s, pos) / 2 * 2;
        const QByteArray run = "&C;" + s.mid(pos, n);
        pos += n;
        cur = setC;
        return run;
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
    QByteArray escape = set == setA ? "&A;" : "&B;";
    if (i == 1 && (cur == setA || cur == setB) && cur != set)
        escape = "&S;";
    else
        cur = set;
    const QByteArray run = escape + s.mid(pos, i);
    pos += i;
    return run;
}

QByteArray AutoSelectCode128Sets(const QByteArray &text)
{
    const QByteArray t = TqvxBarcode::StripCode128Escapes(text, false);
    QByteArray out;
    qsizetype pos = 0;
    TCodeSet cur = setNone;
    while (pos < t.size())
        out += NextRun(t, pos, cur);
    return out;
}

} // namespace

QByteArray TqvxBarcode::StripCode128Escapes(const QByteArray &S, bool AlsoFunctions)
{
    QByteArray out;
    qsizetype pos = 0;
    while (pos < S.size()) {
        const QByteArray token = NextToken(S, pos, setNone);
        if (IsSetEscape(token) || (AlsoFunctions && IsEscape(token)))
            continue;
        out += token;
    }
    return out;
}

QByteArray TqvxBarcode::EncodeCode128()
{
    QByteArray t = QByteArray(Text).replace("&FNC1;", "&1;");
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

    qsizetype pos = 0;
    const QByteArray start = NextToken(t, pos, setNone);
    TCodeSet set;
    int startValue;
    if (start == "&A;") {
        set = setA;
        startValue = 103;
    } else if (start == "&B;") {
        set = setB;
        startValue = 104;
    } else if (start == "&C;") {
        set = setC;
        startValue = 105;
    } else {
        throw Exception(InvalidBarcode);
    }
    QByteArray counts = Code128Counts[startValue];
    std::int64_t sum = startValue;
    std::int64_t weight = 1;
    auto put = [&](int v) {
        counts += Code128Counts[v];
        sum = (sum + weight % 103 * v) % 103;
        ++weight;
    };
    while (pos < t.size()) {
        const QByteArray token = NextToken(t, pos, set);
        if (!IsEscape(token)) {
            const int v = Lookup(token, set);
            if (v < 0)
                throw Exception(InvalidBarcode);
            put(v);
            continue;
        }
        const char letter = token[1];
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
            const QByteArray shifted = NextToken(t, pos, other);
            const int v = IsEscape(shifted) ? -1 : Lookup(shifted, other);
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
    counts += Code128Counts[sum % 103];
    counts += Code128Stop;
    return ModuleCountsToPattern(counts);
}
