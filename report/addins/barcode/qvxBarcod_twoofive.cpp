// Two-of-five symbologies: interleaved (ISO/IEC 16390), industrial and matrix.
#include "qvxBarcod.h"

namespace {

// Weights of the digits 0 to 9, five elements each, 1 = wide (ISO/IEC 16390, 5.3).
const char *const TwoOfFive[10] = {"00110", "10001", "01001", "11000", "00101",
                                   "10100", "01100", "00011", "10010", "01010"};

const char *Weights(char digit)
{
    return TwoOfFive[digit - '0'];
}

} // namespace

QByteArray TqvxBarcode::EncodeTwoOfFiveInterleaved()
{
    // The check digit comes only for odd lengths, where it makes the length even; templates
    // rely on that.
    if (Checksum && Text.size() % 2 == 1)
        Text = ApplyCheckSumMethod(Text);
    if (Text.size() % 2 == 1)
        Text.prepend('0');
    QByteArray out = "5050";
    for (qsizetype i = 0; i + 1 < Text.size(); i += 2) {
        const char *bars = Weights(Text[i]);
        const char *spaces = Weights(Text[i + 1]);
        for (int j = 0; j < 5; ++j) {
            out += bars[j] == '1' ? '6' : '5';
            out += spaces[j] == '1' ? '1' : '0';
        }
    }
    out += "605";
    return out;
}

QByteArray TqvxBarcode::EncodeTwoOfFiveIndustrial()
{
    QByteArray out = "55055050";
    for (char c : Text) {
        const char *w = Weights(c);
        for (int j = 0; j < 5; ++j)
            out += w[j] == '1' ? "60" : "50";
    }
    out += "55050550";
    return out;
}

QByteArray TqvxBarcode::EncodeTwoOfFiveMatrix()
{
    QByteArray out = "705050";
    for (char c : Text) {
        const char *w = Weights(c);
        for (int j = 0; j < 5; ++j) {
            if (j % 2 == 0)
                out += w[j] == '1' ? '6' : '5';
            else
                out += w[j] == '1' ? '1' : '0';
        }
        out += '0';
    }
    out += "70505";
    return out;
}
