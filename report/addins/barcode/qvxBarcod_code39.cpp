// Code 39 (ISO/IEC 16388) and Code 93 (AIM USS-93), plain and full ASCII.
#include "qvxBarcod.h"

#include "Exceptions.h"

#include <cstring>
#include <vector>

namespace {

struct TCode39Row {
    char Ch;
    const char *Widths; // n/w, bar first (ISO/IEC 16388, table 1)
    int Value;
};

// Lookups take the first matching row; "*" is value 0 so that it never wins a check lookup
// over "0".
const TCode39Row Code39Table[44] = {
    {'0', "nnnwwnwnn", 0},  {'1', "wnnwnnnnw", 1},  {'2', "nnwwnnnnw", 2},  {'3', "wnwwnnnnn", 3},
    {'4', "nnnwwnnnw", 4},  {'5', "wnnwwnnnn", 5},  {'6', "nnwwwnnnn", 6},  {'7', "nnnwnnwnw", 7},
    {'8', "wnnwnnwnn", 8},  {'9', "nnwwnnwnn", 9},  {'A', "wnnnnwnnw", 10}, {'B', "nnwnnwnnw", 11},
    {'C', "wnwnnwnnn", 12}, {'D', "nnnnwwnnw", 13}, {'E', "wnnnwwnnn", 14}, {'F', "nnwnwwnnn", 15},
    {'G', "nnnnnwwnw", 16}, {'H', "wnnnnwwnn", 17}, {'I', "nnwnnwwnn", 18}, {'J', "nnnnwwwnn", 19},
    {'K', "wnnnnnnww", 20}, {'L', "nnwnnnnww", 21}, {'M', "wnwnnnnwn", 22}, {'N', "nnnnwnnww", 23},
    {'O', "wnnnwnnwn", 24}, {'P', "nnwnwnnwn", 25}, {'Q', "nnnnnnwww", 26}, {'R', "wnnnnnwwn", 27},
    {'S', "nnwnnnwwn", 28}, {'T', "nnnnwnwwn", 29}, {'U', "wwnnnnnnw", 30}, {'V', "nwwnnnnnw", 31},
    {'W', "wwwnnnnnn", 32}, {'X', "nwnnwnnnw", 33}, {'Y', "wwnnwnnnn", 34}, {'Z', "nwwnwnnnn", 35},
    {'-', "nwnnnnwnw", 36}, {'.', "wwnnnnwnn", 37}, {' ', "nwwnnnwnn", 38}, {'*', "nwnnwnwnn", 0},
    {'$', "nwnwnwnnn", 39}, {'/', "nwnwnnnwn", 40}, {'+', "nwnnnwnwn", 41}, {'%', "nnnwnwnwn", 42},
};

QByteArray Code39Pattern(const TCode39Row &row)
{
    QByteArray out(9, '\0');
    for (int i = 0; i < 9; ++i) {
        const bool wide = row.Widths[i] == 'w';
        out[i] = i % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
    }
    return out;
}

const TCode39Row *FindCode39(char c)
{
    for (const TCode39Row &row : Code39Table)
        if (row.Ch == c)
            return &row;
    return nullptr;
}

// Module counts of the values 0 to 46 (AIM USS-93, table 1); 43 to 46 are the shifts ($), (%),
// (/) and (+), written "[", "]", "{", "}".
const char Code93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
const char *const Code93Counts[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211",
    "141111", "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212",
    "112311", "122112", "132111", "111123", "111222", "111321", "121122", "131121", "212112",
    "212211", "211122", "211221", "221121", "222111", "112122", "112221", "122121", "123111",
    "121131", "311112", "311211", "321111", "112131", "113121", "211131", "121221", "312111",
    "311121", "122211",
};

// Full ASCII: the one- or two-character text of each code 0 to 127 (ISO/IEC 16388, annex A),
// with the shift letters of the caller ("$%/+" for Code 39, "[]{}" for Code 93).
QByteArray FullAscii(unsigned char c, const char *shifts)
{
    const char dollar = shifts[0], percent = shifts[1], slash = shifts[2], plus = shifts[3];
    auto two = [](char a, char b) { return QByteArray(1, a) + b; };
    if (c == 0)
        return two(percent, 'U');
    if (c <= 26)
        return two(dollar, char('A' + c - 1));
    if (c <= 31)
        return two(percent, char('A' + c - 27));
    if (c == 32)
        return " ";
    if (c <= 47)
        return two(slash, char('A' + c - 33));
    if (c <= 57)
        return QByteArray(1, char(c));
    if (c == 58)
        return two(slash, 'Z');
    if (c <= 63)
        return two(percent, char('F' + c - 59));
    if (c == 64)
        return two(percent, 'V');
    if (c <= 90)
        return QByteArray(1, char(c));
    if (c <= 95)
        return two(percent, char('K' + c - 91));
    if (c == 96)
        return two(percent, 'W');
    if (c <= 122)
        return two(plus, char('A' + c - 97));
    return two(percent, char('P' + c - 123));
}

QByteArray ToFullAscii(const QByteArray &text, const char *shifts)
{
    QByteArray out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 128)
            out += FullAscii(c, shifts);
    }
    return out;
}

} // namespace

QByteArray TqvxBarcode::EncodeCode39()
{
    const TCode39Row *star = FindCode39('*');
    QByteArray out = Code39Pattern(*star) + '0';
    int sum = 0;
    // Unknown characters (lower case included) are skipped, not folded: templates rely on it.
    for (char c : Text) {
        if (const TCode39Row *row = FindCode39(c)) {
            out += Code39Pattern(*row) + '0';
            sum += row->Value;
        }
    }
    if (Checksum) {
        for (const TCode39Row &row : Code39Table) {
            if (row.Value == sum % 43) {
                out += Code39Pattern(row) + '0';
                break;
            }
        }
    }
    out += Code39Pattern(*star);
    return out;
}

QByteArray TqvxBarcode::EncodeCode39Extended()
{
    return EncodeFullAscii("$%/+", &TqvxBarcode::EncodeCode39);
}

QByteArray TqvxBarcode::EncodeCode93()
{
    std::vector<int> values;
    values.reserve(Text.size() + 2);
    QByteArray counts = "111141";
    for (char c : Text) {
        const char *at = c ? std::strchr(Code93Chars, c) : nullptr;
        if (!at)
            throw Exception(QStringLiteral("TqvxBarcode:Code93 bad Data <%1>").arg(QString::fromLatin1(Text)));
        values.push_back(static_cast<int>(at - Code93Chars));
        counts += Code93Counts[values.back()];
    }
    // Two check characters (AIM USS-93, 4.4): C weights 1..20 and K weights 1..15 from the
    // right, K counting C with weight 1.
    int c = 0;
    int k = 0;
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        const int v = values[n - 1 - i];
        c += v * (i % 20 + 1);
        k += v * ((i + 1) % 15 + 1);
    }
    c %= 47;
    k = (k + c) % 47;
    counts += Code93Counts[c];
    counts += Code93Counts[k];
    counts += "1111411";
    return ModuleCountsToPattern(counts);
}

QByteArray TqvxBarcode::EncodeCode93Extended()
{
    return EncodeFullAscii("[]{}", &TqvxBarcode::EncodeCode93);
}

// The text is replaced by its full-ASCII form for the plain encoder and restored afterwards,
// whatever the encoder raises.
QByteArray TqvxBarcode::EncodeFullAscii(const char *Shifts, QByteArray (TqvxBarcode::*Plain)())
{
    const QByteArray saved = Text;
    Text = ToFullAscii(saved, Shifts);
    QByteArray out;
    try {
        out = (this->*Plain)();
    } catch (...) {
        Text = saved;
        throw;
    }
    Text = saved;
    return out;
}
