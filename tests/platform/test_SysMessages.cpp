// The platform's error texts in the language of the string tables: the arguments carry over,
// what a reader adds after the text stays, each line of a list is translated by itself, and a
// text without a translation (or without tables) stays as the platform raised it.
#include "SysMessages.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

class SysMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSysTextLookup([this](const QString &Key) { return Texts.value(Key); });
    }
    void TearDown() override { SetSysTextLookup({}); }
    QHash<QString, QString> Texts{
        {QStringLiteral("sysInvalidFloat"), QStringLiteral("'%1' 不是有效的浮点数")},
        {QStringLiteral("sysReadError"), QStringLiteral("数据流读取错误")},
        {QStringLiteral("sysInvalidImage"), QStringLiteral("无效的 %1 图片数据")},
        {QStringLiteral("sysListIndexError"), QStringLiteral("列表索引越界 (%1)")},
        {QStringLiteral("sysIdentExpected"), QStringLiteral("缺少标识符")},
    };
};

} // namespace

TEST_F(SysMessagesTest, PlatformTextsSpeakTheTablesLanguage)
{
    const struct
    {
        const char *Raised, *Shown;
    } cases[] = {
        {"'abc' is not a valid floating point value", "'abc' 不是有效的浮点数"},
        {"Stream read error", "数据流读取错误"},
        {"Invalid TPngImage data", "无效的 TPngImage 图片数据"},
        {"List index out of bounds (7)", "列表索引越界 (7)"},
        {"Identifier expected", "缺少标识符"},
        // What a reader adds after the platform's text stays as it is.
        {"Stream read error at offset 12", "数据流读取错误 at offset 12"},
        // Lines of a list, each by itself; the first is a heading of the tables already.
        {"发生下列的错误:\r\nStream read error\r\n'x' is not a valid floating point value",
         "发生下列的错误:\r\n数据流读取错误\r\n'x' 不是有效的浮点数"},
        // What failed named first, the platform's text after a colon (of either width).
        {"富文本对象 RichCut: Stream read error", "富文本对象 RichCut: 数据流读取错误"},
        {"模板“a.qv3”无法载入：'x' is not a valid floating point value", "模板“a.qv3”无法载入：'x' 不是有效的浮点数"},
        {"Table \"T1\", row 2: Stream read error: at 3", "Table \"T1\", row 2: 数据流读取错误: at 3"},
        // A colon inside the platform's text's own argument is the argument's.
        {"'a:b' is not a valid floating point value", "'a:b' 不是有效的浮点数"},
        // No text of the platform's, or one the tables do not translate: unchanged.
        {"Memo1: Division by zero", "Memo1: Division by zero"},
        {"Division by zero in Memo1", "Division by zero in Memo1"},
        {"'12' is not a valid integer value", "'12' is not a valid integer value"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalizeSysMessage(QString::fromUtf8(c.Raised)).toStdString(), c.Shown) << c.Raised;
    // Without tables nothing is translated.
    SetSysTextLookup({});
    EXPECT_EQ(LocalizeSysMessage(QStringLiteral("Stream read error")), QStringLiteral("Stream read error"));
}

TEST(SysMessages, EveryTextHasAKeyOfItsOwnKind)
{
    QStringList keys = SysMessageKeys();
    EXPECT_GE(keys.size(), 30);
    EXPECT_EQ(keys.removeDuplicates(), 0);
    for (const QString &key : keys)
        EXPECT_TRUE(key.startsWith(QLatin1String("sys"))) << key.toStdString();
}
