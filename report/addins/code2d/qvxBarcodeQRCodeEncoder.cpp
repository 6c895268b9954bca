/*
 * Turns text into a QR module matrix. TQRCodeGenerator holds the settings and calls GenerateQRCode
 * on a change, which runs one TEncoder: Encode picks a mode, filters the text, packs it with
 * AppendData, chooses a version, pads the stream to the version's capacity and passes it to
 * FinishQRCode. ECI text differs, since its segments carry their own headers and may need packing
 * twice. Text that fits no version raises an exception, while other failures found while encoding
 * set FEncoderError.
 */
#include "qvxBarcodeQRCodeEncoder.h"

#include "CodePages.h"
#include "Exceptions.h"

#include <QByteArray>

namespace qvxqr {

namespace {

// ECI assignment numbers and the code pages they stand for, both ways (the AIM ECI register as
// the program reads it).
constexpr int ECICodePages[][2] = {
    {3, 28591},  {4, 28592},  {5, 28593},  {6, 28594},  {7, 28595},  {8, 28596},  {9, 28597},
    {10, 28598}, {11, 28599}, {12, 28600}, {13, 874},   {15, 28603}, {16, 28604}, {17, 28605},
    {18, 28606}, {20, 932},   {21, 1250},  {22, 1251},  {23, 1252},  {24, 1256},  {25, 1200},
    {26, 65001}, {27, 20127}, {28, 950},   {29, 936},   {30, 949},
};

// Also what AppendECISegments starts with when the code page has no entry above; the table maps it
// to 28591.
constexpr int DefaultECI = 3;

// "&ECI", two characters, ";": the index of the first escape at or after From, or -1.
int FindEscape(const QString &Text, int From)
{
    const int n = int(Text.size());
    // j stands on the semicolon, six places after the ampersand, so a whole escape has to lie at
    // or after From: in "ab&ECI26;" j is 8 and the result 2.
    for (int j = From + 6; j < n; ++j)
        if (Text[j] == u';' && Text[j - 6] == u'&' && Text[j - 5] == u'E' && Text[j - 4] == u'C' && Text[j - 3] == u'I')
            return j - 6;
    return -1;
}

// The two characters of an escape as an assignment number; anything that is not a number from
// 0 to 99 stands for the default ECI.
int EscapeNumber(const QString &Text, int Escape)
{
    bool ok = false;
    const int value = Text.mid(Escape + 4, 2).toInt(&ok, 10);
    return ok && value >= 0 ? value : DefaultECI;
}

QByteArray SegmentBytes(const QString &Segment, int ECI)
{
    int codePage = CodePageOfECI(ECI);
    if (codePage == 0)
        codePage = GetACP();
    // ECI 25 is UTF-16 in big-endian order without a byte-order mark, as readers take it.
    if (codePage == CP_UTF16LE)
        codePage = CP_UTF16BE;
    return UnicodeToCodePage(codePage, Segment);
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The data codewords of a version at the level, in bits.
int CapacityBits(int Version, const TErrorCorrectionLevel &Level)
{
    // The pointer is used unchecked, so Version has to be an existing one, 1 to 40.
    return 8 * TVersion::GetVersionForNumber(Version)->DataCodewords(Level);
}

int ChooseVersionNumber(int Bits, const TErrorCorrectionLevel &Level)
{
    const TVersion *v = TVersion::ChooseVersion(Bits, Level);
    return v ? v->VersionNumber : 0;
}

[[noreturn]] void TextTooBig()
{
    throw Exception(QStringLiteral("The text is too big."));
}

} // namespace

int ModeBits(TMode Mode)
{
    // Indexed by ordinal, so the order has to follow TMode.
    static constexpr int Bits[] = {0x0, 0x1, 0x2, 0x3, 0x4, 0x7, 0x8, 0x5, 0x9, 0xD};
    return Bits[Mode];
}

int CharacterCountBits(TMode Mode, int Version)
{
    static constexpr int Widths[][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
    // The widths change at versions 10 and 27; byte mode goes from 8 to 16 bits at 10 and then
    // stays.
    const int range = Version <= 9 ? 0 : Version <= 26 ? 1 : 2;
    switch (Mode) {
    case qmNumeric: return Widths[0][range];
    case qmAlphanumeric: return Widths[1][range];
    case qmByte: return Widths[2][range];
    case qmKanji:
    case qmHanzi: return Widths[3][range];
    // ECI lands here: its segments hold their own mode bits and counts inside the data.
    default: return 0;
    }
}

int ECIOfCodePage(int CodePage)
{
    for (const auto &entry : ECICodePages)
        if (entry[1] == CodePage)
            return entry[0];
    return 0;
}

int CodePageOfECI(int ECI)
{
    for (const auto &entry : ECICodePages)
        if (entry[0] == ECI)
            return entry[1];
    return 0;
}

// Digits are 0 to 9, letters 10 to 35 and the symbols 36 to 44; lower-case letters give -1. With
// values below 45, two fit one 11-bit group, as 45 * 44 + 44 = 2024.
int AlphanumericValue(char16_t C)
{
    if (C >= u'0' && C <= u'9')
        return C - u'0';
    if (C >= u'A' && C <= u'Z')
        return C - u'A' + 10;
    switch (C) {
    case u' ': return 36;
    case u'$': return 37;
    case u'%': return 38;
    case u'*': return 39;
    case u'+': return 40;
    case u'-': return 41;
    case u'.': return 42;
    case u'/': return 43;
    case u':': return 44;
    default: return -1;
    }
}

void TEncoder::AppendECISegments(QString Content, TBitArray &Bits)
{
    int eci = ECIOfCodePage(FCodepage);
    if (eci == 0)
        eci = DefaultECI;
    // FCodeVersion is 0 in the first pass, which gives 8-bit counts; Encode sets it and packs
    // again when version 10 or more is needed.
    const int countBits = FCodeVersion < 10 ? 8 : 16;
    int pos = 0;
    const int n = int(Content.size());
    while (pos < n) {
        const int escape = FindEscape(Content, pos);
        if (escape == pos) {
            // An escape writes nothing itself and only sets the number for the text after it. In
            // "A&ECI26;B" without a code page, A goes out under 3, pos moves from 1 to 8, and B
            // goes out under 26.
            eci = EscapeNumber(Content, escape);
            pos += 7;
            continue;
        }
        const int end = escape < 0 ? n : escape;
        const QByteArray bytes = SegmentBytes(Content.mid(pos, end - pos), eci);
        Bits.AppendBits(std::uint32_t(ModeBits(qmECI)), 4);
        Bits.AppendBits(std::uint32_t(eci), 8);
        Bits.AppendBits(std::uint32_t(ModeBits(qmByte)), 4);
        Bits.AppendBits(std::uint32_t(bytes.size()), countBits);
        for (char b : bytes)
            Bits.AppendBits(std::uint8_t(b), 8);
        pos = end;
    }
}

void TEncoder::AppendData(const QString &Content, TMode Mode, int Option, TBitArray &Bits)
{
    switch (Mode) {
    case qmNumeric: {
        const int n = int(Content.size());
        int i = 0;
        // Three digits take 10 bits, a left-over pair 7 and a single digit 4: "12345" becomes 123
        // and 45 in 17 bits.
        for (; i + 2 < n; i += 3)
            Bits.AppendBits(std::uint32_t((Content[i].unicode() - u'0') * 100 + (Content[i + 1].unicode() - u'0') * 10
                                          + (Content[i + 2].unicode() - u'0')),
                            10);
        if (n - i == 2)
            Bits.AppendBits(std::uint32_t((Content[i].unicode() - u'0') * 10 + (Content[i + 1].unicode() - u'0')), 7);
        else if (n - i == 1)
            Bits.AppendBits(std::uint32_t(Content[i].unicode() - u'0'), 4);
        break;
    }
    case qmAlphanumeric: {
        const int n = int(Content.size());
        for (int i = 0; i < n; i += 2) {
            const int first = AlphanumericValue(Content[i].unicode());
            const int second = i + 1 < n ? AlphanumericValue(Content[i + 1].unicode()) : 0;
            if (first < 0 || second < 0) {
                FEncoderError = true;
                return;
            }
            // "AC-" gives 45 * 10 + 12 = 462 in 11 bits, then 41 in 6 bits.
            if (i + 1 < n)
                Bits.AppendBits(std::uint32_t(45 * first + second), 11);
            else
                Bits.AppendBits(std::uint32_t(first), 6);
        }
        break;
    }
    case qmByte: {
        if (Option == qrISO88591) {
            // Encode has dropped characters from 256 up, so the mask loses nothing.
            for (QChar c : Content)
                Bits.AppendBits(c.unicode() & 0xFFu, 8);
            break;
        }
        // These three bytes are part of the data and so of the count Encode derives from its size.
        if (Option == qrUTF8BOM) {
            Bits.AppendBits(0xEF, 8);
            Bits.AppendBits(0xBB, 8);
            Bits.AppendBits(0xBF, 8);
        }
        for (char b : Content.toUtf8())
            Bits.AppendBits(std::uint8_t(b), 8);
        break;
    }
    case qmKanji: {
        const QByteArray bytes = UnicodeToCodePage(932, Content);
        const int n = int(bytes.size());
        for (int i = 0; i < n; i += 2) {
            if (i + 1 >= n) {
                FEncoderError = true;
                return;
            }
            // The casts keep a negative char from spreading its sign into the high bits. The
            // subtraction closes the gap between the two ranges: 0x935F becomes 0x121F, then 0x12
            // * 0xC0 + 0x1F = 0xD9F; the largest, 0xEBBF, gives 8191, which just fills 13 bits.
            int v = std::uint8_t(bytes[i]) << 8 | std::uint8_t(bytes[i + 1]);
            if (v >= 0x8140 && v <= 0x9FFC)
                v -= 0x8140;
            else if (v >= 0xE040 && v <= 0xEBBF)
                v -= 0xC140;
            else {
                FEncoderError = true;
                return;
            }
            Bits.AppendBits(std::uint32_t((v >> 8) * 0xC0 + (v & 0xFF)), 13);
        }
        break;
    }
    case qmECI: AppendECISegments(Content, Bits); break;
    default: break;
    }
}

void TEncoder::Encode(const QString &Content, int EncodeOptions, TQRCode &QRCode, const TErrorCorrectionLevel &ECLevel)
{
    FEncoderError = false;
    FCodeVersion = 0;
    FBits.Clear();
    int option = EncodeOptions >= qrAuto && EncodeOptions <= qrShift_JIS ? EncodeOptions : qrAuto;

    // 1. Mode.
    TMode mode = qmByte;
    // Escapes count only in automatic mode; an explicit encoding treats them as ordinary
    // characters.
    if (option == qrAuto && (FindEscape(Content, 0) >= 0 || FCodepage != 0)) {
        mode = qmECI;
    } else {
        switch (option) {
        case qrNumeric: mode = qmNumeric; break;
        case qrAlphanumeric: mode = qmAlphanumeric; break;
        case qrShift_JIS: mode = qmKanji; break;
        case qrISO88591:
        case qrUTF8NoBOM:
        case qrUTF8BOM: mode = qmByte; break;
        default: {
            // Empty text starts all three as false and so ends as UTF-8 byte mode with no data.
            bool digits = !Content.isEmpty(), alphanumeric = !Content.isEmpty(), latin1 = !Content.isEmpty();
            for (QChar c : Content) {
                digits = digits && IsDigit(c.unicode());
                alphanumeric = alphanumeric && AlphanumericValue(c.unicode()) >= 0;
                latin1 = latin1 && c.unicode() < 256;
            }
            if (digits)
                mode = qmNumeric;
            else if (alphanumeric)
                mode = qmAlphanumeric;
            else
                option = latin1 ? qrISO88591 : qrUTF8NoBOM;
            break;
        }
        }
    }
    FMode = mode;

    // 2. Filter: an explicit mode keeps only what it can carry.
    QString content;
    if (mode == qmECI || mode == qmKanji || (mode == qmByte && option != qrISO88591)) {
        content = Content;
    } else {
        content.reserve(Content.size());
        for (QChar c : Content) {
            const char16_t u = c.unicode();
            if ((mode == qmNumeric && IsDigit(u)) || (mode == qmAlphanumeric && AlphanumericValue(u) >= 0)
                || (mode == qmByte && u < 256))
                content.append(c);
        }
    }

    // 3. Data bits.
    TBitArray data;
    AppendData(content, mode, option, data);

    // 4.-5. Header and version, in two passes over the width of the character count.
    const int header = mode == qmECI ? 0 : 4;
    const auto bitsAt = [&](int version) { return header + CharacterCountBits(mode, version) + data.GetSize(); };
    // The width of the count depends on the version and the version on the width. 231 Latin-1
    // characters ask for 4 + 8 + 1848 = 1860 bits at first, and for 1868 once the version is in
    // the 16-bit range.
    int version = ChooseVersionNumber(bitsAt(1), ECLevel);
    if (version == 0)
        TextTooBig();
    version = ChooseVersionNumber(bitsAt(version), ECLevel);
    if (version == 0)
        TextTooBig();
    // A second pass is enough: no count width grows again between the versions it can reach
    // (checked for every mode, level and length).

    // 6. ECI segments take 16-bit counts from version 10 on; a stream that outgrows its version
    // moves up to the next one that holds it.
    if (mode == qmECI && version >= 10) {
        // Each segment now grows by 8 bits, so data is rebuilt from empty.
        FCodeVersion = version;
        data.Clear();
        AppendData(content, mode, option, data);
        // The test on 40 comes first, since CapacityBits cannot take 41.
        while (version <= 40 && data.GetSize() > CapacityBits(version, ECLevel))
            ++version;
        if (version > 40)
            TextTooBig();
    }
    FVersion = version;

    // 7. Assembly.
    TBitArray &bits = FBits;
    const int capacity = CapacityBits(version, ECLevel);
    bits.Reserve(capacity);
    if (mode != qmECI) {
        bits.AppendBits(std::uint32_t(ModeBits(mode)), 4);
        // Bytes in byte mode, characters in the others; a UTF-8 character may add several.
        const int count = mode == qmByte ? data.GetSize() / 8 : int(content.size());
        const int width = CharacterCountBits(mode, version);
        if (count >= (1 << width))
            FEncoderError = true;
        else
            bits.AppendBits(std::uint32_t(count), width);
    }
    bits.AppendBitArray(data);

    // 8. Terminator and pad codewords.
    if (bits.GetSize() > capacity) {
        FEncoderError = true;
    } else {
        // In a version with 152 bits, "12345" has 4 + 10 + 17 = 31 bits; the terminator makes 35,
        // alignment 40, and 14 pad bytes fill the rest. Near the capacity the terminator is cut
        // short.
        for (int i = 0; i < 4 && bits.GetSize() < capacity; ++i)
            bits.AppendBit(false);
        while (bits.GetSize() % 8 != 0)
            bits.AppendBit(false);
        for (bool ec = true; bits.GetSize() < capacity; ec = !ec)
            bits.AppendBits(ec ? 0xEC : 0x11, 8);
    }
    if (bits.GetSize() != capacity)
        FEncoderError = true;

    // 9. Error correction, matrix and mask.
    QRCode.Mode = mode;
    if (!FinishQRCode(bits, ECLevel, version, QRCode))
        FEncoderError = true;
}

} // namespace qvxqr

T2DBooleanArray GenerateQRCode(const QString &Text, int Encoding, const qvxqr::TErrorCorrectionLevel &Level, int CodePage)
{
    qvxqr::TEncoder encoder(CodePage);
    qvxqr::TQRCode code;
    encoder.Encode(Text, Encoding, code, Level);
    // No matrix means an empty array; a text that is too big leaves through the exception instead.
    if (!code.HasMatrix)
        return {};
    const int side = code.Matrix.Width();
    T2DBooleanArray result(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            result.Set(x, y, code.Matrix.Raw(x, y) == 1);
    return result;
}

// ---- TQRCodeGenerator ----

void TQRCodeGenerator::SetData(const QString &Value)
{
    // An equal value does not encode again. A new one is stored before Update, so it stays even
    // when encoding raises.
    if (FData == Value)
        return;
    FData = Value;
    Update();
}

void TQRCodeGenerator::SetEncoding(TQRCodeEncoding Value)
{
    if (FEncoding == Value)
        return;
    FEncoding = Value;
    Update();
}

void TQRCodeGenerator::SetQuietZone(int Value)
{
    if (FQuietZone == Value || Value < 0 || Value > 100)
        return;
    FQuietZone = Value;
    Update();
}

void TQRCodeGenerator::SetErrorLevels(TQRErrorLevels Value)
{
    FErrorLevels = Value;
    Update();
}

void TQRCodeGenerator::SetCodePage(int Value)
{
    if (FCodePage == Value)
        return;
    FCodePage = Value;
    Update();
}

bool TQRCodeGenerator::GetIsBlack(int Row, int Column) const
{
    // With a quiet zone of 4 and 21 modules a side, row 4 is module row 0, and rows 0 to 3 and 25
    // to 28 are light. At takes the column first.
    const int r = Row - FQuietZone;
    const int c = Column - FQuietZone;
    const int side = FElements.Side();
    return r >= 0 && c >= 0 && r < side && c < side && FElements.At(c, r);
}

void TQRCodeGenerator::Update()
{
    static constexpr int FormatBits[4] = {1, 0, 3, 2};
    // Maps the level's ordinal to its format bits: ordinal 0 gives 1 and 1 gives 0. The mask keeps
    // the index within the table.
    FLevel.Bits = FormatBits[FErrorLevels & 3];
    FLevel.Ordinal = FErrorLevels & 3;
    try {
        FElements = GenerateQRCode(FData, FEncoding, FLevel, FCodePage);
    } catch (...) {
        // The last symbol stays; its size still follows the quiet zone.
        FRows = FColumns = FElements.Side() + 2 * FQuietZone;
        throw;
    }
    FRows = FColumns = FElements.Side() + 2 * FQuietZone;
}
