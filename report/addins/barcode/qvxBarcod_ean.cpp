// EAN-8, EAN-13, UPC-A, UPC-E and the two- and five-digit add-ons (ISO/IEC 15420).
#include "qvxBarcod.h"

#include "Exceptions.h"

namespace {

// Elements of each digit (ISO/IEC 15420, table 1): L (odd parity), G (even parity, R read
// backwards), R.
const char *const LCode[10] = {"2605", "1615", "1516", "0805", "0526", "0625", "0508", "0706", "0607", "2506"};
const char *const GCode[10] = {"0517", "0616", "1606", "0535", "1705", "0715", "3505", "1525", "2515", "1507"};
const char *const RCode[10] = {"7150", "6160", "6061", "5350", "5071", "5170", "5053", "5251", "5152", "7051"};

// Parity of digits 2 to 7 of EAN-13 by the first digit ("A" = L, "B" = G).
const char *const EAN13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E parity of number system 0 by the check digit ("E" = even, "o" = odd); the add-ons use
// the same rows.
const char *const UPCEParity[10] = {"EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
                                    "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE"};

int Digit(const QByteArray &s, qsizetype i)
{
    return s[i] - '0';
}

// Check digit of the add-ons: weights 3 and 9 from the right of the digits before the last
// character, the sum modulo 10 itself.
QByteArray SupplementCheckDigit(const QByteArray &s)
{
    const QByteArray digits = s.left(s.size() - 1);
    const qsizetype n = digits.size();
    int sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += Digit(digits, i) * ((n - i) % 2 == 1 ? 3 : 9);
    return digits + char('0' + sum % 10);
}

// The UPC-A number a UPC-E symbol stands for (zero suppression, ISO/IEC 15420 annex C): the
// number system, then the six digits expanded by the last one.
QByteArray ExpandUPCE(char numberSystem, const QByteArray &d)
{
    QByteArray a(1, numberSystem);
    switch (d[5]) {
    case '0': case '1': case '2':
        a += d.mid(0, 2) + d[5] + "0000" + d.mid(2, 3);
        break;
    case '3':
        a += d.mid(0, 3) + "00000" + d.mid(3, 2);
        break;
    case '4':
        a += d.mid(0, 4) + "00000" + d[4];
        break;
    default:
        a += d.mid(0, 5) + "0000" + d[5];
        break;
    }
    return a;
}

// Guards, the left half in L-code, the centre guard and the right half in R-code: the layout of
// EAN-8 and UPC-A (ISO/IEC 15420, 5.1).
QByteArray LeftAndRightHalves(const QByteArray &d, int half)
{
    QByteArray out = "505";
    for (int i = 0; i < half; ++i)
        out += LCode[Digit(d, i)];
    out += "05050";
    for (int i = half; i < 2 * half; ++i)
        out += RCode[Digit(d, i)];
    out += "505";
    return out;
}

} // namespace

QByteArray TqvxBarcode::EncodeEAN8()
{
    // Text itself stays as written; only the encoded digits are completed.
    QByteArray d;
    if (Checksum) {
        const QByteArray padded = PadWithZeros(7);
        d = ApplyCheckSumMethod(padded.right(7));
    } else {
        d = PadWithZeros(8);
    }
    if (d.size() != 8)
        throw Exception(QStringLiteral("Invalid Text len (EAN8)"));
    return LeftAndRightHalves(d, 4);
}

QByteArray TqvxBarcode::EncodeEAN13()
{
    if (Checksum)
        Text = Text.left(12);
    QByteArray d;
    if (Text.size() == 13) {
        d = Text;
    } else {
        Text = PadWithZeros(13);
        if (Checksum) {
            d = ApplyCheckSumMethod(Text.mid(1, 12));
            Text = d;
        } else {
            d = Text;
        }
    }
    if (d.size() != 13)
        throw Exception(QStringLiteral("Invalid Text len (EAN13)"));
    const char *parity = EAN13Parity[Digit(d, 0)];
    QByteArray out = "505";
    for (int i = 1; i <= 6; ++i)
        out += parity[i - 1] == 'A' ? LCode[Digit(d, i)] : GCode[Digit(d, i)];
    out += "05050";
    for (int i = 7; i <= 12; ++i)
        out += RCode[Digit(d, i)];
    out += "505";
    return out;
}

QByteArray TqvxBarcode::EncodeUPC_A()
{
    // The check digit follows the eleven data digits, leading zeros completing those first.
    QByteArray d;
    if (Checksum)
        d = ApplyCheckSumMethod(PadWithZeros(11).left(11));
    else
        d = PadWithZeros(12);
    Text = d;
    // Further digits are ignored; a missing twelfth one (no check digit method) cannot be drawn.
    if (d.size() < 12)
        throw Exception(QStringLiteral("Invalid Text len (UPC_A)"));
    return LeftAndRightHalves(d, 6);
}

QByteArray TqvxBarcode::EncodeUPC_E()
{
    Text = PadWithZeros(7);
    const QByteArray six = Text.left(6);
    // The check digit belongs to the UPC-A number the symbol stands for, not to the six
    // digits: readers expand the symbol and check that number.
    const char numberSystem = Typ == bcCodeUPC_E1 ? '1' : '0';
    const char c = AppendMod10CheckDigit(ExpandUPCE(numberSystem, six)).back();
    // Without a check-digit method the text stays as padded: cutting it to six digits would
    // pad it differently on the next encoding.
    QByteArray d = Text;
    if (Checksum && CheckSumMethod == csmModulo10) {
        d = six + c;
        Text = d;
    }
    const char *parity = UPCEParity[c - '0'];
    const char even = Typ == bcCodeUPC_E0 ? 'E' : 'o';
    QByteArray out = "505";
    for (int i = 0; i < 6; ++i) {
        const int digit = Digit(d, i);
        out += parity[i] == even ? GCode[digit] : LCode[digit];
    }
    out += "050505";
    return out;
}

QByteArray TqvxBarcode::EncodeUPC_Supp5()
{
    Text = PadWithZeros(5);
    const QByteArray s = SupplementCheckDigit(Text.left(5) + '0');
    const char c = s[5];
    QByteArray d = Text;
    if (Checksum) {
        Text = s;
        d = s;
    }
    const char *parity = UPCEParity[c - '0'] + 1;
    QByteArray out = "506";
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            out += "05";
        out += parity[i] == 'E' ? GCode[Digit(d, i)] : LCode[Digit(d, i)];
    }
    return out;
}

QByteArray TqvxBarcode::EncodeUPC_Supp2()
{
    Text = PadWithZeros(2);
    // The parity follows the two encoded digits (ISO/IEC 15420, 5.2.5.2), whatever follows them.
    const int r = (Digit(Text, 0) * 10 + Digit(Text, 1)) % 4;
    static const char *const Parity[4] = {"oo", "oE", "Eo", "EE"};
    // Over the two encoded digits only, so that encoding the completed text again leaves it
    // as it is.
    const QByteArray s = SupplementCheckDigit(Text.left(2) + '0');
    QByteArray d = Text;
    if (Checksum) {
        Text = s;
        d = s;
    }
    QByteArray out = "506";
    for (int i = 0; i < 2; ++i) {
        if (i > 0)
            out += "05";
        out += Parity[r][i] == 'E' ? GCode[Digit(d, i)] : LCode[Digit(d, i)];
    }
    return out;
}
