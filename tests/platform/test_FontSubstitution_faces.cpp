// The Chinese faces the substitution table names (written by scripts/cjk-fonts.py), read
// through FreeType: a PDF writer puts into the file's text, for each glyph drawn, the lowest code
// point that the face maps to it, so no glyph may be shared in a way that gives a common
// character back as a rarer one.
#include "CodePages.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where the install script writes the faces (scripts/install-deps.sh, CJK_FONTS).
const char *const FacesFolder = "/usr/local/share/fonts/qvx-cjk";

// How rare a character is in Chinese text, 0 the commonest: Latin-1; the characters of GB2312
// (GBK's two-byte codes with both bytes in A1..FE, the lead byte up to F7); the rest of GBK; the
// other characters of the Basic Multilingual Plane; its radicals, strokes, Extension A and
// compatibility ideographs; the other planes. GBK is the system's code page 936.
int Rarity(char32_t Code)
{
    if (Code < 0x100)
        return 0;
    if (Code > 0xFFFF)
        return 5;
    const QString text = QString(QChar(char16_t(Code)));
    const QByteArray bytes = UnicodeToCodePage(936, text);
    if (bytes.size() == 2 && CodePageToUnicode(936, bytes) == text) {
        const auto lead = quint8(bytes[0]), trail = quint8(bytes[1]);
        return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE ? 1 : 2;
    }
    const bool rare = (Code >= 0x2E80 && Code <= 0x2FDF) || (Code >= 0x31C0 && Code <= 0x31EF) ||
                      (Code >= 0x3400 && Code <= 0x4DBF) || (Code >= 0xF900 && Code <= 0xFAFF);
    return rare ? 4 : 3;
}

std::string Named(char32_t Code)
{
    return QStringLiteral("U+%1 %2").arg(uint(Code), 4, 16, QLatin1Char('0')).arg(QString::fromUcs4(&Code, 1)).toUpper().toStdString();
}

struct TFreeType
{
    TFreeType() { FT_Init_FreeType(&Library); }
    ~TFreeType() { FT_Done_FreeType(Library); }
    TFreeType(const TFreeType &) = delete;
    TFreeType &operator=(const TFreeType &) = delete;
    FT_Library Library = nullptr;
};

} // namespace

// Over the whole character map of every face: a character reads back as itself, or, where its
// glyph is shared, as a character at least as common (a compatibility ideograph as its unified
// form, a no-break space as a space), never as a rarer one ("胶" as "㬵", "～" as "〜"). The
// Kangxi radicals, which would take the place of the commonest ideographs, are not mapped at all.
TEST(FontSubstitutionFaces, EveryGlyphReadsBackAsTyped)
{
    const QStringList files = QDir(QString::fromLatin1(FacesFolder)).entryList({QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 6) << files.join(u',').toStdString();
    TFreeType freeType;
    ASSERT_NE(freeType.Library, nullptr);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray path = QDir(QString::fromLatin1(FacesFolder)).filePath(file).toLocal8Bit();
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(freeType.Library, path.constData(), 0, &face), 0);
        const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> owner(face, &FT_Done_Face);
        ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
        // Each glyph's lowest code point: the one a PDF writer gives back for it.
        std::map<FT_UInt, char32_t> lowest;
        std::vector<std::pair<char32_t, FT_UInt>> mapped;
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
            mapped.emplace_back(char32_t(code), glyph);
            lowest.emplace(glyph, char32_t(code)); // the map is walked upwards: the first stays
        }
        ASSERT_GT(mapped.size(), 40000u);
        int wrong = 0;
        for (const auto &[code, g] : mapped) {
            const char32_t back = lowest[g];
            EXPECT_FALSE(code >= 0x2E80 && code <= 0x2FDF) << Named(code) << " is mapped";
            if (back != code && Rarity(back) > Rarity(code) && ++wrong <= 20)
                ADD_FAILURE() << Named(code) << " reads back as " << Named(back);
        }
        EXPECT_EQ(wrong, 0);
        // The case that was seen: "胶" has a glyph of its own to read back from.
        const FT_UInt jiao = FT_Get_Char_Index(face, 0x80F6);
        ASSERT_NE(jiao, 0u);
        EXPECT_EQ(lowest[jiao], char32_t(0x80F6));
    }
}
