// Code pages: both directions for the Windows code pages the toolkit meets, bad input, the
// character-set translation. The expected bytes come from Python's codecs, an implementation
// independent of iconv.
#include "CodePages.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

// Each row is used four ways: the page must be known, the text must encode to the bytes, and the
// bytes must decode to the text both by the function and by TEncoding. A row therefore needs text
// that its page holds without loss.
TEST(CodePages, ConvertsBothWaysInEveryCodePage)
{
    struct Case
    {
        int codePage;
        const char *text;
        const char *hex;
    };
    // The hex digits are lower case because toHex writes them so and the strings are compared
    // directly. The two UTF-16 rows share one text, so 2d4e6100 and 4e2d0061 differ just in the
    // order of the bytes within each pair.
    const Case cases[] = {
        {936, "中文ABC", "d6d0cec4414243"},
        {950, "中文", "a4a4a4e5"},
        {1250, "Łódź", "a3f3649f"},
        {1251, "Привет", "cff0e8e2e5f2"},
        {1252, "café€", "636166e980"},
        {1253, "Ωμέγα", "d9ecdde3e1"},
        {1254, "İğş", "ddf0fe"},
        {1255, "שלום", "f9ece5ed"},
        {1256, "مرحبا", "e3d1cdc8c7"},
        {1257, "Ąčę", "c0e8e6"},
        {1258, "Đà", "d0e0"},
        {874, "ไทย", "e4b7c2"},
        {932, "日本語ｶ", "93fa967b8ceab6"},
        {949, "한국어", "c7d1b1b9beee"},
        {437, "Ç╔░", "80c9b0"},
        {54936, "€", "a2e3"},
        {CP_UTF8, "中€", "e4b8ade282ac"},
        {CP_UTF16LE, "中a", "2d4e6100"},
        {CP_UTF16BE, "中a", "4e2d0061"},
        {CP_ACP, "中文", "d6d0cec4"},   // the system ANSI code page is 936
        {CP_OEMCP, "中文", "d6d0cec4"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        EXPECT_TRUE(IsCodePageSupported(c.codePage)) << c.codePage;
        EXPECT_EQ(UnicodeToCodePage(c.codePage, text).toHex(), QByteArray(c.hex)) << c.codePage;
        EXPECT_EQ(CodePageToUnicode(c.codePage, bytes), text) << c.codePage;
        EXPECT_EQ(TEncoding(c.codePage).GetString(bytes), text) << c.codePage;
    }
    // The CP_ACP row above depends on this value, whatever the locale of the machine that runs the
    // test.
    EXPECT_EQ(GetACP(), 936);
    // QString and QByteArray compare a null value equal to an empty one, so these two lines
    // require an empty result and not a null one.
    EXPECT_EQ(CodePageToUnicode(936, QByteArray()), QString());
    EXPECT_EQ(UnicodeToCodePage(936, QString()), QByteArray());
}

// A bad byte costs one replacement character and decoding goes on behind it: in the second row the
// b after the bad byte is still there.
TEST(CodePages, BadDataIsReplacedNotFatal)
{
    struct Case
    {
        int codePage;
        QByteArray bytes;
        QString text;
    };
    const QChar bad(QChar::ReplacementCharacter);
    // The literals are split before b because a hex escape takes every hex digit that follows, and
    // b is one. The UTF-16 row passes its length, since the constructor would otherwise stop at
    // the zero byte.
    const Case cases[] = {
        {936, QByteArray("a\x81"), QStringLiteral("a") + bad},          // lead byte cut off at the end
        {936, QByteArray("\xFF" "b"), QString(bad) + QStringLiteral("b")},
        {950, QByteArray("\xA4"), QString(bad)},
        {CP_UTF8, QByteArray("a\xFF"), QStringLiteral("a") + bad},
        {CP_UTF16LE, QByteArray("a\x00z", 3), QStringLiteral("a") + bad},  // odd last byte
        {20127, QByteArray("a\xC0" "b"), QStringLiteral("a") + bad + QStringLiteral("b")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodePageToUnicode(c.codePage, c.bytes), c.text) << c.codePage << " " << c.bytes.toHex().constData();

    // Characters a code page lacks become "?", one per character (a surrogate pair is one).
    EXPECT_EQ(UnicodeToCodePage(1252, QStringLiteral("a中b")), QByteArray("a?b"));
    // The four UTF-8 bytes become two UTF-16 units, so the string has four units but gives three
    // bytes.
    EXPECT_EQ(UnicodeToCodePage(936, QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    // Half a surrogate pair counts as one missing character and must not take the z with it.
    EXPECT_EQ(UnicodeToCodePage(936, QString(QChar(0xD800)) + QStringLiteral("z")), QByteArray("?z"));

    // Every single byte value of a double-byte code page decodes to something.
    QByteArray all;
    // The bytes run in ascending order, so a lead byte meets its successor and not a chosen trail
    // byte. Just a non-empty result is asked for, as the pages differ in what they make of it.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    for (int codePage : {932, 936, 949, 950})
        EXPECT_FALSE(CodePageToUnicode(codePage, all).isEmpty()) << codePage;
}

TEST(CodePages, UnknownCodePageIsAClearError)
{
    for (int codePage : {3, 12345, -1, 65002}) {
        EXPECT_FALSE(IsCodePageSupported(codePage));
        // EXPECT_THROW can't look at the message, hence the try block. ADD_FAILURE lets the loop
        // go on to the remaining numbers.
        try {
            CodePageToUnicode(codePage, QByteArray("x"));
            ADD_FAILURE() << codePage << " converted";
        } catch (const EEncodingError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unsupported code page: %1").arg(codePage));
        }
        EXPECT_THROW(UnicodeToCodePage(codePage, QStringLiteral("x")), EEncodingError);
    }
}

TEST(CodePages, CharsetTranslation)
{
    struct Case
    {
        int charset;
        int codePage;
    };
    const Case cases[] = {
        {ANSI_CHARSET, 1252},     {DEFAULT_CHARSET, 936},      {SYMBOL_CHARSET, 42},       {MAC_CHARSET, CP_MACCP},
        {SHIFTJIS_CHARSET, 932},  {HANGEUL_CHARSET, 949},      {JOHAB_CHARSET, 1361},      {GB2312_CHARSET, 936},
        {CHINESEBIG5_CHARSET, 950}, {GREEK_CHARSET, 1253},     {TURKISH_CHARSET, 1254},    {VIETNAMESE_CHARSET, 1258},
        {HEBREW_CHARSET, 1255},   {ARABIC_CHARSET, 1256},      {BALTIC_CHARSET, 1257},     {RUSSIAN_CHARSET, 1251},
        {THAI_CHARSET, 874},      {EASTEUROPE_CHARSET, 1250},  {OEM_CHARSET, CP_OEMCP},
    };
    for (const Case &c : cases) {
        // Starting from -1 exposes a call that returns true without storing a code page.
        int codePage = -1;
        EXPECT_TRUE(TranslateCharsetToCodePage(c.charset, codePage)) << c.charset;
        EXPECT_EQ(codePage, c.codePage) << c.charset;
        EXPECT_TRUE(IsCodePageSupported(codePage)) << c.charset;
    }
    int codePage = -1;
    EXPECT_FALSE(TranslateCharsetToCodePage(99, codePage));
    // The symbol code page maps bytes into the private use area and back.
    EXPECT_EQ(CodePageToUnicode(42, QByteArray("\x41\xFF")), (QString(QChar(0xF041)) + QChar(0xF0FF)));
    // A byte is added to 0xF000, so 0x41 becomes U+F041, and encoding takes the same amount off
    // again.
    EXPECT_EQ(UnicodeToCodePage(42, (QString(QChar(0xF041)) + QChar(0xF0FF))), QByteArray("\x41\xFF"));
}

TEST(CodePages, EncodingPreambles)
{
    struct Case
    {
        QByteArray buffer;
        bool found;
        int codePage;
        int length;
    };
    // Buffers with a zero byte pass their length of 4. Two of the three UTF-8 preamble bytes are
    // not enough to be found.
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBFx"), true, CP_UTF8, 3},
        {QByteArray("\xFF\xFEx\x00", 4), true, CP_UTF16LE, 2},
        {QByteArray("\xFE\xFF\x00x", 4), true, CP_UTF16BE, 2},
        {QByteArray("\xEF\xBB"), false, CP_ACP, 0},
        {QByteArray(), false, CP_ACP, 0},
    };
    for (const Case &c : cases) {
        TEncoding encoding = TEncoding::Default();
        // The length has to be written even when nothing is found: the failing rows expect 0, not
        // this -1.
        int length = -1;
        EXPECT_EQ(TEncoding::DetectPreamble(c.buffer, encoding, length), c.found) << c.buffer.toHex().constData();
        EXPECT_EQ(encoding.CodePage(), c.codePage);
        EXPECT_EQ(length, c.length);
    }
    EXPECT_TRUE(TEncoding::Default().GetPreamble().isEmpty());
    EXPECT_TRUE(TEncoding(936).GetPreamble().isEmpty());
}
