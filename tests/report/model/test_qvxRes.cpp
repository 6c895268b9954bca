// The resource table: lookup, replacement by later tables and language files, the string-table
// reader with its second unescaping pass, its failure modes, and the script-text refresh.
#include "qvxRes.h"
#include "od_iconst.h"
#include "qvxUtils.h"
#include "qvxXML.h"
#include "qvxrcClass.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a version 1.1 document around the given items. Root is pasted into the start tag as it
// stands, attributes included, so a test can leave out or spoil CodePage simply by passing another
// string.
QByteArray table(const QByteArray &Items, const QByteArray &Root = "Resources CodePage=\"936\"")
{
    // An end tag may hold only the element name, so the attributes are cut off at the first space:
    // Resources CodePage="936" closes as </Resources>. A Root without a space is its own name.
    const QByteArray rootName = Root.split(' ').first();
    return "<?xml version=\"1.1\" encoding=\"utf-8\"?>\n<" + Root + ">\n" + Items + "</" + rootName + ">\n";
}

} // namespace

// GoogleTest builds a new fixture for each test, so a test starts with its own empty table and
// needs no clean-up of Res.
class ResTest : public ::testing::Test
{
protected:
    TqvxResources Res;
};

TEST_F(ResTest, GetFollowsTheKeyRules)
{
    // The references are decimal code points: 21457 and 29983 are 发 and 生, 30452 and 25509 are 直
    // and 接. The second text carries a leading "!" that must not reach the caller.
    Res.AddXML(table("<StrRes Name=\"clErrors\" Text=\"&#21457;&#29983;\"/>\n"
                     "<StrRes Name=\"poDirect\" Text=\"!&#30452;&#25509;\"/>\n"));
    const struct { const char *Key; QString Expected; } cases[] = {
        {"clErrors", QStringLiteral("发生")},
        {"CLERRORS", QStringLiteral("发生")},  // keys compare without regard to case
        {"poDirect", QStringLiteral("直接")},  // the stored "!" is dropped
        {"noSuchKey", QStringLiteral("noSuchKey")},
        {"!bang", QStringLiteral("bang")},    // also for a missing key
        {"", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Res.Get(QString::fromUtf8(c.Key)), c.Expected) << c.Key;
    // No entry has the key "12", so the number comes back as its own decimal text, just as a
    // missing name comes back as itself.
    EXPECT_EQ(Res.ResourceByNumber(12), QStringLiteral("12"));
}

TEST_F(ResTest, AddWKeepsThePositionAndTakesTheLastText)
{
    Res.AddW(QStringLiteral("b"), QStringLiteral("1"));
    Res.AddW(QStringLiteral("a"), QStringLiteral("2"));
    // "B" matches the stored "b", so this replaces the text "1" with "3" and the count stays at 2.
    Res.AddW(QStringLiteral("B"), QStringLiteral("3"));
    EXPECT_EQ(Res.Count(), 2);
    EXPECT_EQ(Res.Get(QStringLiteral("b")), QStringLiteral("3"));
    EXPECT_EQ(Res.Get(QStringLiteral("a")), QStringLiteral("2"));
    Res.Clear();
    EXPECT_EQ(Res.Count(), 0);
    EXPECT_EQ(Res.Get(QStringLiteral("b")), QStringLiteral("b"));
}

TEST_F(ResTest, AddStringsSkipsIncompleteLines)
{
    // The line ends are CR LF, LF, CR and U+2028 in turn. "=2" has no key, "b=" no text and "c" no
    // equals sign, so just a and d are stored; d is split at its first "=", leaving "x=y". The
    // literal is broken before the d because the hex escape would otherwise take that letter as
    // one more digit.
    Res.AddStrings(QStringLiteral("a=1\r\n=2\nb=\rc\x2028" "d=x=y"));
    // The count is what proves that "b=" was skipped: Get alone returns "b" for a missing key.
    EXPECT_EQ(Res.Count(), 2);
    EXPECT_EQ(Res.Get(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(Res.Get(QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(Res.Get(QStringLiteral("c")), QStringLiteral("c"));
    EXPECT_EQ(Res.Get(QStringLiteral("d")), QStringLiteral("x=y"));
}

TEST_F(ResTest, TextsAreUnescapedTwice)
{
    // The XML reader resolves references once and the table once more. "&#38;#49;" becomes "&#49;"
    // and then "1". "&#38;#38;#34;x" becomes "&#38;#34;x" and then "&#34;x", which shows there is
    // no third pass. In "(&amp;X)" the first pass leaves a bare ampersand, and the second must let
    // it through unchanged.
    const struct { const char *Attr; QString Expected; } cases[] = {
        {"&#49;&#48;&#48;&#37;", QStringLiteral("100%")},
        {"&#38;#49;&#38;#48;&#38;#48;&#38;#37;", QStringLiteral("100%")},
        {"&#38;#25968;", QStringLiteral("数")},
        {"&#25968;", QStringLiteral("数")},
        {"&amp;lt;", QStringLiteral("<")},
        {"&#20851;&#38381;(&amp;X)", QStringLiteral("关闭(&X)")},
        {"&#38;#38;#34;x", QStringLiteral("&#34;x")},
        {"plain", QStringLiteral("plain")},
    };
    for (const auto &c : cases) {
        // The cases share the key k, and neighbouring ones expect the same text. Without the
        // reset, a case that stored nothing could pass on the text left by the one before.
        Res.Clear();
        Res.AddXML(table(QByteArray("<StrRes Name=\"k\" Text=\"") + c.Attr + "\"/>\n"));
        EXPECT_EQ(Res.Get(QStringLiteral("k")), c.Expected) << c.Attr;
    }
}

TEST_F(ResTest, OnlyResourcesRootAndStrResItemsCount)
{
    // Element names are compared with regard to case, unlike keys. A root spelt "resources" is
    // passed over without an exception.
    Res.AddXML(table("<StrRes Name=\"a\" Text=\"1\"/>\n", "resources CodePage=\"936\""));
    EXPECT_EQ(Res.Count(), 0);
    Res.AddXML(table("<strres Name=\"a\" Text=\"1\"/>\n<Other Name=\"b\" Text=\"2\"/>\n<StrRes Name=\"c\" Text=\"3\"/>\n"));
    EXPECT_EQ(Res.Count(), 1);
    EXPECT_EQ(Res.Get(QStringLiteral("c")), QStringLiteral("3"));
}

TEST_F(ResTest, BadDocumentsRaiseAndAddNothing)
{
    // This entry shows that a failed load neither empties the table nor adds to it: the count must
    // stay exactly 1.
    Res.AddW(QStringLiteral("keep"), QStringLiteral("kept"));
    // In several cases a sound entry "a" comes before the fault, so storing entries while reading
    // would leave it behind. "&#38;#4z;" is well-formed XML and turns into "&#4z;"; it fails only
    // in the second unescaping pass, hence a conversion error and not an XML one. A missing or
    // non-numeric CodePage is a conversion error too.
    const struct { QByteArray Document; const char *ExceptionClass; } cases[] = {
        {table("<StrRes Name=\"a\" Text=\"1\"/>\n", "Resources"), "EConvertError"},
        {table("<StrRes Name=\"a\" Text=\"1\"/>\n", "Resources CodePage=\"x936\""), "EConvertError"},
        {table("<StrRes Name=\"a\" Text=\"1\"/>\n<StrRes Name=\"b\" Text=\"&#38;#4z;\"/>\n"), "EConvertError"},
        {table("<StrRes Name=\"a\" Text=\"1\"/>\n<StrRes Name=\"b\" Text=\"2\"/>\n</Wrong>\n"), "TqvxInvalidXMLException"},
        {"", "TqvxInvalidXMLException"},
        {"no xml at all", "TqvxInvalidXMLException"},
        {"<?xml version=\"1.0\"?><Resources CodePage=\"936\"><StrRes Name=\"a\" Text=\"1\"<", "TqvxInvalidXMLException"},
    };
    for (const auto &c : cases) {
        try {
            Res.AddXML(c.Document);
            ADD_FAILURE() << "no exception for " << c.Document.constData();
        } catch (const Exception &e) {
            // The handler catches the common base class, so the exact class has to be compared by
            // name.
            EXPECT_EQ(e.ClassName(), QLatin1String(c.ExceptionClass)) << c.Document.constData();
        }
        EXPECT_EQ(Res.Count(), 1) << c.Document.constData();
        EXPECT_EQ(Res.Get(QStringLiteral("a")), QStringLiteral("a"));
    }
}

TEST_F(ResTest, OldFormatTextsAreDecodedFromUtf8)
{
    // An old document's attribute text is read as ANSI; the table's bytes are UTF-8 all the same.
    QByteArray doc = "<?xml version=\"1.0\"?>\n<Resources CodePage=\"936\"><StrRes Name=\"k\" Text=\"";
    // The character goes in as its two UTF-8 bytes, C3 A9. Reading them one by one would give two
    // characters where one is expected.
    doc += QStringLiteral("\u00e9").toUtf8();
    doc += "\"/></Resources>";
    Res.AddXML(doc);
    EXPECT_EQ(Res.Get(QStringLiteral("k")), QStringLiteral("\u00e9"));
}

TEST_F(ResTest, LanguageFileReplacesKeyByKey)
{
    Res.AddXML(table("<StrRes Name=\"clErrors\" Text=\"old\"/>\n<StrRes Name=\"mbError\" Text=\"err\"/>\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("english.qvc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(table("<StrRes Name=\"clErrors\" Text=\"The following errors occurred:\"/>\n<StrRes Name=\"new\" Text=\"n\"/>\n"));
    // Closing writes out the buffered bytes; the loader opens the file by its path and could
    // otherwise find it incomplete.
    f.close();
    Res.LoadFromFile(path);
    Res.LoadFromFile(dir.filePath(QStringLiteral("missing.qvc"))); // does nothing
    EXPECT_EQ(Res.Get(QStringLiteral("clErrors")), QStringLiteral("The following errors occurred:"));
    EXPECT_EQ(Res.Get(QStringLiteral("mbError")), QStringLiteral("err"));
    EXPECT_EQ(Res.Get(QStringLiteral("new")), QStringLiteral("n"));
    // Two entries from the first table plus "new"; clErrors was replaced in place and mbError,
    // which the file lacks, was kept.
    EXPECT_EQ(Res.Count(), 3);
}

TEST_F(ResTest, BrokenLanguageFileRaisesAndAddsNothing)
{
    Res.AddXML(table("<StrRes Name=\"clErrors\" Text=\"old\"/>\n"));
    // The header and root take 66 bytes and the first entry 37, so a cut at 120 falls 17 bytes
    // into the second entry, after its Name attribute. clErrors is therefore complete in the file
    // and must still be refused. The last content gives its length of 10 explicitly because its
    // third byte is zero, where a plain C string would end.
    const struct { QByteArray Content; const char *ExceptionClass; } cases[] = {
        // Cut off in the middle of the document: the entries before the cut stay out too.
        {table("<StrRes Name=\"clErrors\" Text=\"new\"/>\n<StrRes Name=\"x\" Text=\"1\"/>\n").left(120),
         "TqvxInvalidXMLException"},
        {table("<StrRes Name=\"clErrors\" Text=\"new\"/>\n", "Resources CodePage=\"utf-8\""), "EConvertError"},
        {QByteArray("\xff\xfe\x00garbage", 10), "TqvxInvalidXMLException"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("broken.qvc"));
        QFile f(path);
        // The same path serves all the cases, so the former content must go before the next is
        // written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Content);
        f.close();
        try {
            Res.LoadFromFile(path);
            ADD_FAILURE() << "no exception for " << c.Content.constData();
        } catch (const Exception &e) {
            EXPECT_EQ(e.ClassName(), QLatin1String(c.ExceptionClass)) << c.Content.constData();
        }
        EXPECT_EQ(Res.Count(), 1);
        EXPECT_EQ(Res.Get(QStringLiteral("clErrors")), QStringLiteral("old"));
    }
}

TEST_F(ResTest, LanguagesListsQvcFilesByName)
{
    QTemporaryDir dir;
    // The files stay empty, so the listing can rest on names alone. The extension matches in
    // either case, "x.qvc.bak" does not count, and "english" is listed with a capital first
    // letter.
    for (const char *name : {"english.QVC", "Chinese.qvc", "notes.txt", "x.qvc.bak"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Res.ScanLanguages(dir.path());
    EXPECT_EQ(Res.Languages(), (QStringList{QStringLiteral("Chinese"), QStringLiteral("English")}));
}

namespace {
// The setter is a plain function pointer with no context argument, so the calls it records have to
// go to a variable outside the test.
QStringList resTestScriptCalls;
void resTestScriptSetter(const QString &Name, const QString &Text)
{
    resTestScriptCalls.append(Name + QLatin1Char('=') + Text);
}
} // namespace

TEST_F(ResTest, EveryTableRefreshesTheScriptTexts)
{
    resTestScriptCalls.clear();
    SetScriptTextSetter(&resTestScriptSetter);
    Res.AddXML(table("<StrRes Name=\"SLangNotFound\" Text=\"L %s\"/>\n"));
    Res.AddXML(table("", "Other"));  // a foreign root adds nothing but still refreshes
    // The setter is taken out before the assertion below, which leaves the test when it fails and
    // would otherwise leave the setter installed for later tests.
    SetScriptTextSetter(nullptr);
    // Two tables with 17 texts each give 34 calls, so index 16 is the last text of the first
    // refresh. Texts the table lacks arrive as their own key. The assertion also guards the
    // indexing that follows.
    ASSERT_EQ(resTestScriptCalls.size(), 34);
    EXPECT_EQ(resTestScriptCalls[0], QStringLiteral("SLangNotFound=L %s"));
    EXPECT_EQ(resTestScriptCalls[1], QStringLiteral("SInvalidLanguage=SInvalidLanguage"));
    EXPECT_EQ(resTestScriptCalls[16], QStringLiteral("SEventError=SEventError"));
}

// An add-in's own texts: those of the current language, the Simplified Chinese ones for a
// language it has none in; a language file loaded later leaves them; a removed owner's texts
// stay as they are.
TEST_F(ResTest, AddedTextsFollowTheLanguage)
{
    Res.AddXML(table("<StrRes Name=\"clErrors\" Text=\"&#21457;&#29983;\"/>\n"));
    Res.AddLanguageTexts(QStringLiteral("chart"), {{QStringLiteral("zh_CN"), {{QStringLiteral("propA"), QStringLiteral("甲")},
                                                                             {QStringLiteral("propB"), QStringLiteral("乙")}}},
                                                   {QStringLiteral("en"), {{QStringLiteral("propA"), QStringLiteral("A")},
                                                                           {QStringLiteral("propB"), QStringLiteral("B")}}}});
    // A null language means that SetLanguage is not called, which tests the starting state. "EN"
    // follows "fr" and still gives the Chinese texts; "en" comes again afterwards to show that the
    // switch works from there.
    const struct { const char *Language; QString A, B; } steps[] = {
        {nullptr, QStringLiteral("甲"), QStringLiteral("乙")},  // the language as the table starts
        {"en", QStringLiteral("A"), QStringLiteral("B")},
        {"fr", QStringLiteral("甲"), QStringLiteral("乙")},
        {"EN", QStringLiteral("甲"), QStringLiteral("乙")},     // codes are the folders' names
        {"en", QStringLiteral("A"), QStringLiteral("B")},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Language ? step.Language : "start");
        if (step.Language)
            Res.SetLanguage(QLatin1String(step.Language));
        EXPECT_EQ(Res.Get(QStringLiteral("propA")), step.A);
        EXPECT_EQ(Res.Get(QStringLiteral("propB")), step.B);
        // Switching overwrites propA and propB in place, so with clErrors there are three entries
        // at every step.
        EXPECT_EQ(Res.Count(), 3);
    }
    Res.AddXML(table("<StrRes Name=\"clErrors\" Text=\"x\"/>\n"));
    EXPECT_EQ(Res.Get(QStringLiteral("propA")), QStringLiteral("A"));
    // Registered again: the new texts replace the old ones.
    Res.AddLanguageTexts(QStringLiteral("chart"), {{QStringLiteral("zh_CN"), {{QStringLiteral("propA"), QStringLiteral("丙")}}}});
    // The current language is still "en", but the new set has no English texts, so the Chinese
    // ones apply at once.
    EXPECT_EQ(Res.Get(QStringLiteral("propA")), QStringLiteral("丙"));
    Res.SetLanguage(QStringLiteral("zh_CN"));
    // The new set has no propB, so nothing overwrites the "B" written earlier, even when the
    // language becomes zh_CN.
    EXPECT_EQ(Res.Get(QStringLiteral("propB")), QStringLiteral("B"));
    Res.RemoveLanguageTexts(QStringLiteral("chart"));
    Res.SetLanguage(QStringLiteral("fr"));
    // With the owner gone, the switch to "fr" has no texts to write and propA keeps its last
    // value, while Language() still reports the new code.
    EXPECT_EQ(Res.Get(QStringLiteral("propA")), QStringLiteral("丙"));
    EXPECT_EQ(Res.Language(), QStringLiteral("fr"));
}

TEST(GlobalResourcesTest, FirstBuiltInTable)
{
    // The global table outlives a single test, so it is dropped first; the count below would
    // otherwise depend on what ran before.
    FreeGlobalResources();
    qvxrcClassStartup();
    TqvxResources &res = GlobalResources();
    // The original 234 entries, then the platform's error texts (its data-access layer and JSON
    // reader's among them) and five keys of the model's own.
    EXPECT_EQ(res.Count(), 310);
    EXPECT_EQ(res.Get(QStringLiteral("clErrors")), QStringLiteral("发生下列的错误:"));
    EXPECT_EQ(res.Get(QStringLiteral("CLERRORS")), QStringLiteral("发生下列的错误:"));
    EXPECT_EQ(res.Get(QStringLiteral("poDirect")), QStringLiteral("直接 (1-9)"));
    EXPECT_EQ(res.Get(QStringLiteral("clDSNotExist")), QStringLiteral("数据库 \"%s\" 不存在"));
    EXPECT_EQ(res.Get(QStringLiteral("clFirstPass")), QStringLiteral("第一次处理过程: 页 "));
    EXPECT_EQ(&GlobalResources(), &res);
    // Filling the table has also passed its texts on to the script engine's messages.
    EXPECT_EQ(odMessages().SLangNotFound, QStringLiteral("找不到 '%s' 语言"));
    FreeGlobalResources();
    SetScriptTextSetter(nullptr);
}

TEST(GlobalResourcesTest, ModelTextsFollowTheTableAndItsLanguage)
{
    FreeGlobalResources();
    // With the table freed and not yet filled, the lookup falls back to the key.
    EXPECT_EQ(qvxResourceText(QStringLiteral("clErrors")), QStringLiteral("clErrors"));
    qvxrcClassStartup();
    EXPECT_EQ(qvxResourceText(QStringLiteral("clErrors")), QStringLiteral("发生下列的错误:"));
    // The loader takes a gettext catalogue from the Qt resources as well as a .qvc file, and
    // replaces the built-in texts under the same keys.
    GlobalResources().LoadFromFile(QStringLiteral(":/locale/en/LC_MESSAGES/vyres.mo"));
    EXPECT_EQ(qvxResourceText(QStringLiteral("clErrors")), QStringLiteral("The following errors occurred:"));
    EXPECT_EQ(qvxResourceText(QStringLiteral("clCantRen")),
              QStringLiteral("Cannot rename %s: it was introduced in the parent report"));
    // The script engine's messages follow the language file too.
    EXPECT_EQ(odMessages().SLangNotFound, QStringLiteral("Language '%s' not found"));
    EXPECT_EQ(odMessages().SEventError, QStringLiteral("Event handler must be a procedure"));
    FreeGlobalResources();
    SetScriptTextSetter(nullptr);
    // The messages are shared by the whole process and now hold English texts, so they are reset
    // for the tests that follow.
    ResetScriptMessageTexts();
}
