// Windows font names resolve to installed families that have the characters, on the screen
// as through the table.
#include "ControlTables.h"
#include "FontSubstitution.h"
#include "Graphics.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <vector>

TEST(FontSubstitution, WindowsNamesResolveToInstalledFamilies)
{
    struct Case
    {
        const char *windows;
        const char *family;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},          {"Tahoma", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},  {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"宋体", "QVX Serif CJK SC"},
        {"SimSun", "QVX Serif CJK SC"},        {"黑体", "QVX Sans CJK SC"},
        {"SimHei", "QVX Sans CJK SC"},         {"微软雅黑", "QVX YaHei CJK SC"},
        {"Microsoft YaHei", "QVX YaHei CJK SC"}, {"Microsoft YaHei UI", "QVX YaHei CJK SC"},
        {"楷体", "QVX Serif CJK SC"},          {"KaiTi", "QVX Serif CJK SC"},
        {"仿宋", "QVX Serif CJK SC"},          {"FangSong", "QVX Serif CJK SC"},
        {"华文新魏", "QVX Serif CJK SC"},      {"新宋体", "WenQuanYi Micro Hei Mono"},
        {"DejaVu Sans", "DejaVu Sans"},        // installed: stays itself
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.windows);
        EXPECT_EQ(ResolveFontFamily(name), QString::fromUtf8(c.family)) << c.windows;
        // The same choice reaches every QFont, so screen, printer and PDF agree.
        EXPECT_EQ(QFontInfo(QFont(name)).family(), QString::fromUtf8(c.family)) << c.windows;
    }
    EXPECT_EQ(FontSubstitutesOf(QStringLiteral("arial")).value(0), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(FontSubstitutesOf(QStringLiteral("No Such Font")).isEmpty());
}

TEST(FontSubstitution, UnknownNamesFallBackToAFamilyWithTheCharacters)
{
    struct Case
    {
        const char *text;
        const char *family;
    };
    const Case cases[] = {
        {"Total 123", "Liberation Sans"},
        {"合计 123", "QVX Sans CJK SC"},
        {"Ωμέγα", "Liberation Sans"},
        {"", "Liberation Sans"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolveFontFamily(QStringLiteral("方正小标宋_GBK"), QString::fromUtf8(c.text)), QString::fromUtf8(c.family)) << c.text;
}

// A family whose face maps the Kangxi radicals onto the ideographs (Noto CJK, when installed)
// stands for the table's Chinese face of its kind, which prints the characters themselves.
TEST(FontSubstitution, FacesThatMapRadicalsOntoIdeographsResolveToTheTablesFaces)
{
    std::vector<int> ids;
    for (const char *file : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        ASSERT_GE(id, 0) << file << " missing (scripts/install-deps.sh installs fonts-noto-cjk)";
        ids.push_back(id);
    }
    struct Case
    {
        const char *name;
        const char *family;
    };
    const Case cases[] = {
        {"Noto Sans CJK SC", "QVX Sans CJK SC"},
        {"Noto Sans CJK JP", "QVX Sans CJK SC"},
        {"Noto Serif CJK TC", "QVX Serif CJK SC"},
        {"Noto Sans Mono CJK KR", "WenQuanYi Micro Hei Mono"},
        {"QVX Sans CJK SC", "QVX Sans CJK SC"},
        {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ResolveFontFamily(QString::fromUtf8(c.name)), QString::fromUtf8(c.family)) << c.name;
        // What controls, canvases and charts draw in.
        TFont font;
        font.SetName(QString::fromUtf8(c.name));
        EXPECT_EQ(FontToQFont(font).family(), QString::fromUtf8(c.family)) << c.name;
    }
    // Any other name reaches Qt as it stands, to be substituted there.
    EXPECT_EQ(UnspoiledFontFamily(QStringLiteral("Arial")), QStringLiteral("Arial"));
    EXPECT_EQ(UnspoiledFontFamily(QStringLiteral("宋体")), QStringLiteral("宋体"));
    for (const int id : ids)
        QFontDatabase::removeApplicationFont(id);
}
