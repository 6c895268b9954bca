// MSI Plessey, POSTNET (USPS-B-3200) and Codabar (AIM BC3).
#include "qvxBarcod.h"

#include "Exceptions.h"

#include <cstring>

namespace {

// Four bits per digit from the most significant one: 0 is a narrow bar and a wide space, 1 a
// wide bar and a narrow space.
QByteArray MSIDigit(int digit)
{
    QByteArray out;
    for (int bit = 3; bit >= 0; --bit)
        out += (digit >> bit) & 1 ? "60" : "51";
    return out;
}

// Tall (T) and short (S) bars of the digits 0 to 9 (weights 7, 4, 2, 1, 0).
const char *const PostNetBars[10] = {"TTSSS", "SSSTT", "SSTST", "SSTTS", "STSST",
                                     "STSTS", "STTSS", "TSSST", "TSSTS", "TSTSS"};

const char CodabarChars[] = "1234567890-$:/.+ABCD";
// n/w, bar first (AIM BC3, table 1), in the order of CodabarChars.
const char *const CodabarWidths[20] = {
    "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn",
    "nwwnnnn", "wnnwnnn", "nnnnnww", "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw",
    "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn",
};

QByteArray CodabarPattern(char c)
{
    const char *at = c ? std::strchr(CodabarChars, c) : nullptr;
    if (!at)
        return "?"; // no row: fails as an element outside the alphabet
    const char *w = CodabarWidths[at - CodabarChars];
    QByteArray out(7, '\0');
    for (int i = 0; i < 7; ++i)
        out[i] = i % 2 == 0 ? (w[i] == 'w' ? '6' : '5') : (w[i] == 'w' ? '1' : '0');
    return out;
}

} // namespace

QByteArray TqvxBarcode::EncodeMSI()
{
    QByteArray out = "60";
    // Mod 10 check digit: Luhn from the rightmost digit, which is doubled, for every length.
    int sum = 0;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const int d = Text[i] - '0';
        out += MSIDigit(d);
        if ((n - 1 - i) % 2 == 0)
            sum += DigitSum(2 * d);
        else
            sum += d;
    }
    const int r = sum % 10;
    out += MSIDigit(r == 0 ? 0 : 10 - r);
    out += "515";
    return out;
}

QByteArray TqvxBarcode::EncodePostNet()
{
    // No check digit is added: the author supplies it.
    QByteArray out = "51";
    for (char c : Text)
        for (const char *b = PostNetBars[c - '0']; *b; ++b)
            out += *b == 'T' ? "51" : "A1";
    out += '5';
    return out;
}

QByteArray TqvxBarcode::EncodeCodabar()
{
    // Start and stop are always A and B.
    QByteArray out = CodabarPattern('A') + '0';
    for (char c : Text)
        out += CodabarPattern(c) + '0';
    out += CodabarPattern('B');
    return out;
}
