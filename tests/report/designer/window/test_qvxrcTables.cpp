// The four built-in string tables together, and the language files shipped with the program:
// every fixed text (messages and captions that other code and files rely on) comes out exactly,
// every language file covers every key and replaces the texts key by key.
#include "od_iconst.h"
#include "qvxRes.h"
#include "qvxXML.h"
#include "qvxrcClass.h"
#include "qvxrcDesgn.h"
#include "qvxrcExports.h"
#include "qvxrcInsp.h"

#include "RenderHelper.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The rows of a two-column fixture under tests/data/resources (comment lines start with "#").
std::vector<std::pair<QString, QString>> tsvRows(const QString &Name)
{
    std::vector<std::pair<QString, QString>> result;
    QFile f(qvxtest::TestDataPath(QStringLiteral("resources/") + Name));
    if (!f.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString s = QString::fromUtf8(line);
        const qsizetype tab = s.indexOf(QLatin1Char('\t'));
        result.emplace_back(s.left(tab), s.mid(tab + 1));
    }
    return result;
}

struct FixedText
{
    QString Key, Text;
};

std::vector<FixedText> tablesFixedTexts()
{
    std::vector<FixedText> result;
    for (auto &[key, text] : tsvRows(QStringLiteral("quoted_texts.tsv")))
        result.push_back({key, text});
    return result;
}

// Every key of the four tables as the key list fixes them, table by table in the
// tables' own order: {table, key}.
std::vector<std::pair<QString, QString>> listedKeys()
{
    return tsvRows(QStringLiteral("builtin_keys.tsv"));
}

} // namespace

TEST(BuiltInTableKeysTest, EachTableHoldsTheListedKeysInOrder)
{
    const auto listed = listedKeys();
    ASSERT_EQ(listed.size(), 1881u);
    const struct { const char *Table; int Entries; int DistinctKeys; } tables[] = {
        {"qvxrcClass", 310, 310},
        {"qvxrcInsp", 360, 360},
        {"qvxrcDesgn", 935, 935},
        {"qvxrcExports", 276, 275}, // "expMailAddr" twice
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.Table);
        const QString table = QLatin1String(t.Table);
        QStringList expected;
        for (const auto &[name, key] : listed)
            if (name == table)
                expected.append(key);
        QFile file(QStringLiteral(":/strings/%1.xml").arg(table));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TqvxXMLDocument doc;
        doc.LoadFromStream(&file);
        ASSERT_EQ(doc.Root()->Name(), QStringLiteral("Resources"));
        EXPECT_EQ(doc.Root()->Prop(QStringLiteral("CodePage")), QStringLiteral("936"));
        QStringList held;
        for (int i = 0; i < doc.Root()->Count(); ++i) {
            const TqvxXMLItem *item = doc.Root()->Items(i);
            EXPECT_EQ(item->Name(), QStringLiteral("StrRes"));
            held.append(item->Prop(QStringLiteral("Name")));
            EXPECT_FALSE(item->Prop(QStringLiteral("Text")).isEmpty()) << held.last().toStdString();
        }
        EXPECT_EQ(held.size(), t.Entries);
        EXPECT_EQ(held, expected);

        TqvxResources alone;
        file.seek(0);
        alone.LoadFromStream(&file);
        EXPECT_EQ(alone.Count(), t.DistinctKeys);
    }
}

class BuiltInTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreeGlobalResources();
        qvxrcClassStartup();
        qvxrcInspStartup();
        qvxrcDesgnStartup();
        qvxrcExportsStartup();
    }
    void TearDown() override
    {
        FreeGlobalResources();
        // The language files loaded here reached the script engine's messages as well.
        SetScriptTextSetter(nullptr);
        ResetScriptMessageTexts();
    }
};

TEST_F(BuiltInTablesTest, EveryFixedTextComesOutExactly)
{
    const auto texts = tablesFixedTexts();
    ASSERT_GT(texts.size(), 700u);
    for (const FixedText &t : texts) {
        QString expected = t.Text;
        if (expected.startsWith(QLatin1Char('!')))
            expected.remove(0, 1);
        EXPECT_EQ(GlobalResources().Get(t.Key), expected) << t.Key.toStdString();
    }
}

TEST_F(BuiltInTablesTest, TablesHoldTheirKeys)
{
    // 270 + 360 + 932 + 276 entries (the platform's error texts, the designer's own keys and the
    // help texts of rows the original tables lacked follow the original ones); two keys of the
    // first table come again in the third and one key twice in the fourth.
    EXPECT_EQ(GlobalResources().Count(), 1878);
    // The third table's texts of the cross-tab keys apply.
    EXPECT_EQ(GlobalResources().Get(QStringLiteral("crFillMx")), QStringLiteral("填充交叉表..."));
    // Band and barcode names stand for themselves.
    for (const char *key : {"ReportTitle", "Overlay", "2_5_interleaved", "Code39 Extended", "UPC Supp5"})
        EXPECT_EQ(GlobalResources().Get(QLatin1String(key)), QLatin1String(key));
}

TEST_F(BuiltInTablesTest, LanguageFilesCoverEveryKeyAndReplaceTexts)
{
    const struct { const char *Code; const char *Key; QString Text; } cases[] = {
        {"en", "clErrors", QStringLiteral("The following errors occurred:")},
        {"en", "2378", QStringLiteral("&File")},
        {"en", "poDirect", QStringLiteral("Direct (1-9)")},
        {"zh_TW", "clNoPrinters", QStringLiteral("在你的系統沒有安裝印表機")},
        {"zh_TW", "1", QStringLiteral("確定")},
        // A quote inside a text reaches the user as a quote, never as a character reference.
        {"en", "clDSNotExist", QStringLiteral("Data set \"%s\" does not exist")},
        {"zh_TW", "clDSNotExist", QStringLiteral("資料庫 \"%s\" 不存在")},
        {"zh_CN", "clDSNotExist", QStringLiteral("数据库 \"%s\" 不存在")},
        {"zh_CN", "clErrors", QStringLiteral("发生下列的错误:")},
    };
    for (const auto &c : cases) {
        const QString path = QStringLiteral(":/locale/%1/LC_MESSAGES/vyres.mo").arg(QLatin1String(c.Code));
        ASSERT_TRUE(QFile::exists(path)) << c.Code;
        TqvxResources alone;
        alone.LoadFromFile(path);
        EXPECT_EQ(alone.Count(), 1878) << c.Code;  // complete for every key
        GlobalResources().LoadFromFile(path);
        EXPECT_EQ(GlobalResources().Count(), 1878) << c.Code;
        EXPECT_EQ(GlobalResources().Get(QLatin1String(c.Key)), c.Text) << c.Code << " " << c.Key;
    }
    // Back in Simplified Chinese, the fixed texts are all there again.
    for (const FixedText &t : tablesFixedTexts()) {
        QString expected = t.Text;
        if (expected.startsWith(QLatin1Char('!')))
            expected.remove(0, 1);
        EXPECT_EQ(GlobalResources().Get(t.Key), expected) << t.Key.toStdString();
    }
}

TEST(LanguageFilesTest, EachLanguageHoldsEveryListedKey)
{
    // Only the band and barcode names stand for themselves; every other key has a text of its own
    // in every language, so a key the language file lacks shows up as its bare key.
    QSet<QString> selfNamed;
    for (const FixedText &t : tablesFixedTexts())
        if (t.Text == t.Key)
            selfNamed.insert(t.Key);
    ASSERT_EQ(selfNamed.size(), 41);
    const auto listed = listedKeys();
    ASSERT_EQ(listed.size(), 1881u);
    for (const char *code : {"zh_CN", "zh_TW", "en"}) {
        SCOPED_TRACE(code);
        TqvxResources language;
        language.LoadFromFile(QStringLiteral(":/locale/%1/LC_MESSAGES/vyres.mo").arg(QLatin1String(code)));
        EXPECT_EQ(language.Count(), 1878);
        for (const auto &[table, key] : listed) {
            const QString text = language.Get(key);
            EXPECT_FALSE(text.isEmpty()) << key.toStdString();
            EXPECT_EQ(text == key, selfNamed.contains(key)) << key.toStdString();
        }
    }
}
