#pragma once
// Windows code pages on this platform: the system ANSI code page, conversions between Unicode
// text and the bytes of any numbered code page (through glibc iconv), the font character set to
// code page translation, and the platform's TEncoding.
//
// Conversions never fail on bad data: bytes that do not decode become U+FFFD, characters the
// code page cannot hold become "?" (the platform's default character). Only a code page number
// that this platform does not know raises (EEncodingError, "Unsupported code page: N").
#include <QByteArray>
#include <QString>

// Special code page numbers of the platform.
constexpr int CP_ACP = 0;       // the system ANSI code page
constexpr int CP_OEMCP = 1;     // the OEM code page
constexpr int CP_MACCP = 2;     // the Macintosh code page
constexpr int CP_UTF16LE = 1200;
constexpr int CP_UTF16BE = 1201;
constexpr int CP_UTF8 = 65001;

// Font character sets (the values of the platform's LOGFONT lfCharSet).
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int SYMBOL_CHARSET = 2;
constexpr int MAC_CHARSET = 77;
constexpr int SHIFTJIS_CHARSET = 128;
constexpr int HANGEUL_CHARSET = 129;
constexpr int JOHAB_CHARSET = 130;
constexpr int GB2312_CHARSET = 134;
constexpr int CHINESEBIG5_CHARSET = 136;
constexpr int GREEK_CHARSET = 161;
constexpr int TURKISH_CHARSET = 162;
constexpr int VIETNAMESE_CHARSET = 163;
constexpr int HEBREW_CHARSET = 177;
constexpr int ARABIC_CHARSET = 178;
constexpr int BALTIC_CHARSET = 186;
constexpr int RUSSIAN_CHARSET = 204;
constexpr int THAI_CHARSET = 222;
constexpr int EASTEUROPE_CHARSET = 238;
constexpr int OEM_CHARSET = 255;

// The system ANSI code page: 936 (Simplified Chinese), unless the environment variable
// QVX_ANSI_CODEPAGE names another supported code page. Read once per process.
int GetACP();
// The OEM code page: on the Chinese systems this program targets it equals the ANSI code page.
int GetOEMCP();

// True when the code page number can be converted (after resolving 0, 1 and 2).
bool IsCodePageSupported(int codePage);

// Bytes in the code page to Unicode. 0, 1 and 2 mean the ANSI, OEM and Macintosh code pages.
QString CodePageToUnicode(int codePage, const QByteArray &bytes);
// Unicode to bytes in the code page; characters the code page lacks become "?".
QByteArray UnicodeToCodePage(int codePage, const QString &text);

// The platform's character set to code page translation (TranslateCharsetInfo): ANSI 1252,
// DEFAULT the ANSI code page, SYMBOL 42, MAC 2, OEM 1, the national character sets their
// code pages. Returns false for a character set the platform does not know.
bool TranslateCharsetToCodePage(int charset, int &codePage);

// The platform's TEncoding: a code page with its byte-order mark ("preamble").
class TEncoding
{
public:
    explicit TEncoding(int codePage = CP_ACP);

    static TEncoding Default() { return TEncoding(CP_ACP); }     // the ANSI code page
    static TEncoding ANSI() { return TEncoding(CP_ACP); }
    static TEncoding ASCII() { return TEncoding(20127); }
    static TEncoding UTF8() { return TEncoding(CP_UTF8); }
    static TEncoding Unicode() { return TEncoding(CP_UTF16LE); }
    static TEncoding BigEndianUnicode() { return TEncoding(CP_UTF16BE); }
    static TEncoding GetEncoding(int codePage) { return TEncoding(codePage); }

    // The code page as given (0 stays 0: the ANSI code page of the moment of conversion).
    int CodePage() const { return FCodePage; }
    // The byte-order mark written before text: EF BB BF, FF FE, FE FF, or nothing.
    QByteArray GetPreamble() const;
    QString GetString(const QByteArray &bytes) const { return CodePageToUnicode(FCodePage, bytes); }
    QByteArray GetBytes(const QString &text) const { return UnicodeToCodePage(FCodePage, text); }

    // The encoding a buffer announces by its byte-order mark (UTF-8, UTF-16LE, UTF-16BE), with
    // the mark's length in preambleLength; false (and 0) when the buffer has no mark.
    static bool DetectPreamble(const QByteArray &buffer, TEncoding &encoding, int &preambleLength);

    bool operator==(const TEncoding &other) const { return FCodePage == other.FCodePage; }

private:
    int FCodePage;
};
