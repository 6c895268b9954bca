/*
 * Converts between QString and the bytes of numbered code pages. A number is first resolved, since
 * 0, 1 and 2 stand for other pages; UTF-8, UTF-16 and the symbol page are then handled directly,
 * and the remaining pages go through iconv with UTF-16LE as the Unicode side. Converters are
 * cached per thread and reset before each conversion, so threads share none and no call inherits
 * another's shift state. TEncoding and the character-set translation are thin layers over the same
 * numbers.
 */
#include "CodePages.h"

#include "Exceptions.h"

#include <QtEndian>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <vector>

namespace codePages {

struct CodePageName
{
    int codePage;
    const char *iconvName;
};

// Windows code page numbers and the glibc converters that implement them.
const CodePageName kCodePageNames[] = {
    {437, "CP437"},         {850, "CP850"},         {852, "CP852"},         {866, "CP866"},
    {874, "CP874"},         {932, "CP932"},         {936, "CP936"},         {949, "CP949"},
    {950, "CP950"},         {1250, "CP1250"},       {1251, "CP1251"},       {1252, "CP1252"},
    {1253, "CP1253"},       {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},
    {1257, "CP1257"},       {1258, "CP1258"},       {1361, "CP1361"},       {10000, "MACINTOSH"},
    {12000, "UTF-32LE"},    {12001, "UTF-32BE"},    {20127, "ASCII"},       {20866, "KOI8-R"},
    {20932, "EUC-JP"},      {20936, "GB2312"},      {21866, "KOI8-U"},      {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},
    {28600, "ISO-8859-10"}, {28603, "ISO-8859-13"}, {28604, "ISO-8859-14"}, {28605, "ISO-8859-15"},
    {28606, "ISO-8859-16"}, {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},      {51936, "GB2312"},
    {51949, "EUC-KR"},      {52936, "HZ"},          {54936, "GB18030"},     {65000, "UTF-7"},
};

// The symbol code page has no converter: the platform maps its bytes into the private use
// area at U+F000.
constexpr int kSymbolCodePage = 42;

// Returns null for a page without a row, which includes UTF-8, both UTF-16 pages and the symbol
// page; callers handle those before they come here.
const char *IconvName(int codePage)
{
    for (const CodePageName &entry : kCodePageNames)
        if (entry.codePage == codePage)
            return entry.iconvName;
    return nullptr;
}

// One pass is enough: GetACP returns only numbers above 2, so the result is never itself 0, 1 or
// 2.
int ResolveCodePage(int codePage)
{
    switch (codePage) {
    case CP_ACP:
        return GetACP();
    case CP_OEMCP:
        return GetOEMCP();
    case CP_MACCP:
        return 10000;
    default:
        return codePage;
    }
}

// Expects a number that ResolveCodePage has already treated; 0, 1 and 2 count as unknown here.
bool KnownResolved(int codePage)
{
    return codePage == CP_UTF8 || codePage == CP_UTF16LE || codePage == CP_UTF16BE || codePage == kSymbolCodePage
        || IconvName(codePage) != nullptr;
}

[[noreturn]] void RaiseUnsupported(int codePage)
{
    throw EEncodingError(QStringLiteral("Unsupported code page: %1").arg(codePage));
}

// RAII holder of one iconv descriptor.
class Converter
{
public:
    Converter(const char *to, const char *from) : FHandle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(FHandle);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    // iconv_open reports failure as the value -1 cast to iconv_t, not as null.
    bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return FHandle; }
    // With no input and no output buffer, iconv returns to its initial state and writes nothing.
    void Reset() { iconv(FHandle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t FHandle;
};

// One converter per direction and code page, kept for the thread's life. Opening one loads the
// C library's conversion module and closing the last unloads it again, which made each short
// conversion (a run of a document's text) cost a library load.
Converter &CachedConverter(const char *to, const char *from)
{
    struct Entry
    {
        // Both names are kept as pointers, not copied, so callers must pass strings that live as
        // long as the thread, such as literals or names from the table.
        const char *To;
        const char *From;
        // Held by pointer so that a converter keeps its address when the vector grows; references
        // handed out earlier stay valid.
        std::unique_ptr<Converter> Handle;
    };
    thread_local std::vector<Entry> cache;
    // Names are compared, not page numbers, so pages 20932 and 51932, both "EUC-JP", share one
    // converter per direction.
    for (Entry &e : cache)
        if (std::strcmp(e.To, to) == 0 && std::strcmp(e.From, from) == 0)
            return *e.Handle;
    // A converter that failed to open is cached too, so the attempt is not repeated; the caller
    // has to test Valid.
    cache.push_back(Entry{to, from, std::make_unique<Converter>(to, from)});
    return *cache.back().Handle;
}

// Runs the converter over the input. On an input sequence it cannot convert it appends
// `replacement` and skips `skipUnit` bytes (one byte of a multi-byte code page, one UTF-16
// code unit of Unicode input), so bad data never stops the conversion.
QByteArray Convert(Converter &converter, const QByteArray &input, const QByteArray &replacement, int skipUnit)
{
    QByteArray output;
    // Only a first guess, with 16 spare bytes for short input: 10 input bytes get 36. The loop
    // doubles the buffer when that proves too small.
    output.resize(qMax<qsizetype>(16, input.size() * 2 + 16));
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    qsizetype written = 0;
    while (inLeft > 0) {
        // Recomputed on each pass, because a resize may have moved the buffer.
        char *out = output.data() + written;
        size_t outLeft = static_cast<size_t>(output.size() - written);
        const size_t result = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
        written = output.size() - static_cast<qsizetype>(outLeft);
        // Any result other than -1 means that the whole input was consumed.
        if (result != static_cast<size_t>(-1))
            break;
        // iconv has already moved in and inLeft past what it converted, so after growing the
        // buffer the loop resumes there and nothing is converted twice.
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        // EILSEQ (invalid or unmappable) or EINVAL (incomplete sequence at the end).
        if (output.size() - written < replacement.size() + 8)
            output.resize(output.size() * 2);
        memcpy(output.data() + written, replacement.constData(), static_cast<size_t>(replacement.size()));
        written += replacement.size();
        // EINVAL means the input stops inside a character, so the whole rest is dropped for one
        // replacement; otherwise one unit is skipped. qMin keeps the skip within the input.
        size_t skip = qMin(inLeft, static_cast<size_t>(errno == EINVAL ? inLeft : skipUnit));
        // A surrogate pair of UTF-16 input is one character and gets one replacement.
        if (skipUnit == 2 && inLeft >= 4) {
            // For example, U+1F600 arrives as D83D DE00. Skipping only two bytes would leave DE00
            // behind as a lone surrogate and produce a second "?".
            const quint16 unit = qFromLittleEndian<quint16>(in);
            const quint16 next = qFromLittleEndian<quint16>(in + 2);
            if (QChar::isHighSurrogate(unit) && QChar::isLowSurrogate(next))
                skip = 4;
        }
        in += skip;
        inLeft -= skip;
        converter.Reset();
    }
    // Flush any shift state (stateful encodings such as ISO-2022-JP).
    for (;;) {
        char *out = output.data() + written;
        size_t outLeft = static_cast<size_t>(output.size() - written);
        const size_t result = iconv(converter.Handle(), nullptr, nullptr, &out, &outLeft);
        written = output.size() - static_cast<qsizetype>(outLeft);
        // Only a full buffer is worth another try; success or any other error ends the flush.
        if (result != static_cast<size_t>(-1) || errno != E2BIG)
            break;
        output.resize(output.size() * 2);
    }
    // Cuts off the unused tail, which holds uninitialised bytes.
    output.truncate(written);
    return output;
}

// Converts between UTF-16LE and the iconv converter of a resolved code page, in the direction
// given; raises for a code page without a converter.
QByteArray ConvertWith(int codePage, int resolved, bool fromUnicode, const QByteArray &input, const QByteArray &replacement,
                       int skipUnit)
{
    // The lookup uses the resolved number, while codePage, the number the caller gave, serves only
    // for the error message.
    const char *name = IconvName(resolved);
    if (name == nullptr)
        RaiseUnsupported(codePage);
    // Tested after the name, so an unknown page raises even for empty input.
    if (input.isEmpty())
        return QByteArray();
    // The byte order is spelled out because plain "UTF-16" would bring a byte-order mark into the
    // converted data.
    Converter &converter = CachedConverter(fromUnicode ? name : "UTF-16LE", fromUnicode ? "UTF-16LE" : name);
    if (!converter.Valid())
        RaiseUnsupported(codePage);
    // A converter is reused: it starts in its initial state.
    converter.Reset();
    return Convert(converter, input, replacement, skipUnit);
}

QString FromUtf16(const QByteArray &bytes, bool bigEndian)
{
    // Five bytes give two units here, and the odd fifth byte adds one U+FFFD at the end.
    const qsizetype units = bytes.size() / 2;
    QString result(units, Qt::Uninitialized);
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (qsizetype i = 0; i < units; ++i)
        result[i] = QChar(bigEndian ? qFromBigEndian<quint16>(data + 2 * i) : qFromLittleEndian<quint16>(data + 2 * i));
    // An odd last byte cannot form a character.
    if (bytes.size() % 2 != 0)
        result.append(QChar(QChar::ReplacementCharacter));
    return result;
}

// Code units are copied one by one without pairing surrogates, so a lone surrogate passes through
// unchanged.
QByteArray ToUtf16(const QString &text, bool bigEndian)
{
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    uchar *data = reinterpret_cast<uchar *>(result.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (bigEndian)
            qToBigEndian<quint16>(text.at(i).unicode(), data + 2 * i);
        else
            qToLittleEndian<quint16>(text.at(i).unicode(), data + 2 * i);
    }
    return result;
}

} // namespace codePages

int GetACP()
{
    // The initialiser runs once even when several threads arrive together; later changes to the
    // environment have no effect.
    static const int acp = [] {
        const char *configured = std::getenv("QVX_ANSI_CODEPAGE");
        if (configured != nullptr) {
            bool ok = false;
            const int value = QByteArray(configured).trimmed().toInt(&ok);
            // Numbers up to 2 must be refused: ResolveCodePage answers 0 and 1 by calling back
            // into this function. Text that is not a number, or names an unknown page, falls
            // through to 936.
            if (ok && value > 2 && codePages::KnownResolved(value))
                return value;
        }
        return 936;
    }();
    return acp;
}

int GetOEMCP()
{
    return GetACP();
}

bool IsCodePageSupported(int codePage)
{
    return codePages::KnownResolved(codePages::ResolveCodePage(codePage));
}

QString CodePageToUnicode(int codePage, const QByteArray &bytes)
{
    const int resolved = codePages::ResolveCodePage(codePage);
    switch (resolved) {
    case CP_UTF8:
        return QString::fromUtf8(bytes);
    case CP_UTF16LE:
        return codePages::FromUtf16(bytes, false);
    case CP_UTF16BE:
        return codePages::FromUtf16(bytes, true);
    case codePages::kSymbolCodePage: {
        QString result(bytes.size(), Qt::Uninitialized);
        // Byte 0x41 becomes U+F041; the cast to uchar keeps bytes from 0x80 up from turning
        // negative.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            result[i] = QChar(0xF000 + static_cast<uchar>(bytes.at(i)));
        return result;
    }
    default:
        break;
    }
    const QByteArray replacement("\xFD\xFF", 2); // U+FFFD in UTF-16LE
    // A skip unit of 1 lets decoding resume at the byte after a bad one, so a valid character
    // right behind it is not lost.
    return codePages::FromUtf16(codePages::ConvertWith(codePage, resolved, false, bytes, replacement, 1), false);
}

QByteArray UnicodeToCodePage(int codePage, const QString &text)
{
    const int resolved = codePages::ResolveCodePage(codePage);
    switch (resolved) {
    case CP_UTF8:
        return text.toUtf8();
    case CP_UTF16LE:
        return codePages::ToUtf16(text, false);
    case CP_UTF16BE:
        return codePages::ToUtf16(text, true);
    case codePages::kSymbolCodePage: {
        QByteArray result(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const ushort unit = text.at(i).unicode();
            // Both U+F041 and plain U+0041 give byte 0x41, while U+4E2D gives "?".
            result[i] = (unit >= 0xF000 && unit <= 0xF0FF) ? char(unit - 0xF000) : unit < 0x100 ? char(unit) : '?';
        }
        return result;
    }
    default:
        break;
    }
    // The text is passed as UTF-16LE bytes, hence a skip unit of 2, one code unit.
    return codePages::ConvertWith(codePage, resolved, true, codePages::ToUtf16(text, false), QByteArray("?"), 2);
}

// On false, codePage is left as it was. MAC and OEM yield the special numbers 2 and 1, which the
// conversion functions resolve later.
bool TranslateCharsetToCodePage(int charset, int &codePage)
{
    struct Entry
    {
        int charset;
        int codePage;
    };
    static constexpr Entry kCharsets[] = {
        {ANSI_CHARSET, 1252},        {SYMBOL_CHARSET, 42},          {MAC_CHARSET, CP_MACCP},
        {SHIFTJIS_CHARSET, 932},     {HANGEUL_CHARSET, 949},        {JOHAB_CHARSET, 1361},
        {GB2312_CHARSET, 936},       {CHINESEBIG5_CHARSET, 950},    {GREEK_CHARSET, 1253},
        {TURKISH_CHARSET, 1254},     {VIETNAMESE_CHARSET, 1258},    {HEBREW_CHARSET, 1255},
        {ARABIC_CHARSET, 1256},      {BALTIC_CHARSET, 1257},        {RUSSIAN_CHARSET, 1251},
        {THAI_CHARSET, 874},         {EASTEUROPE_CHARSET, 1250},    {OEM_CHARSET, CP_OEMCP},
    };
    // Handled apart from the table, whose rows are compile-time constants, because this page
    // depends on the environment.
    if (charset == DEFAULT_CHARSET) {
        codePage = GetACP();
        return true;
    }
    for (const Entry &entry : kCharsets) {
        if (entry.charset == charset) {
            codePage = entry.codePage;
            return true;
        }
    }
    return false;
}

TEncoding::TEncoding(int codePage)
    : FCodePage(codePage)
{
}

QByteArray TEncoding::GetPreamble() const
{
    // Resolved first, so if the ANSI code page is configured as 65001, even the default encoding
    // has the UTF-8 mark.
    switch (codePages::ResolveCodePage(FCodePage)) {
    case CP_UTF8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case CP_UTF16LE:
        return QByteArray("\xFF\xFE", 2);
    case CP_UTF16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

bool TEncoding::DetectPreamble(const QByteArray &buffer, TEncoding &encoding, int &preambleLength)
{
    // The three marks start with different bytes (EF, FF, FE), so at most one matches and the
    // order does not matter. Without a match, encoding keeps its value.
    for (const TEncoding &candidate : {UTF8(), Unicode(), BigEndianUnicode()}) {
        const QByteArray preamble = candidate.GetPreamble();
        if (buffer.startsWith(preamble)) {
            encoding = candidate;
            preambleLength = static_cast<int>(preamble.size());
            return true;
        }
    }
    preambleLength = 0;
    return false;
}
