// A bounded run of the compiler fuzzer's harness over mutations of the corpus programs in all
// four languages, so that every build exercises the hostile-input paths the libFuzzer target
// explores at length; and inputs built to exhaust the stack or the memory.
#include "ILParserFuzzHarness.h"
#include "ILParserTestUtil.h"

#include "FuzzMutation.h"

#include <QDir>
#include <QRandomGenerator>

namespace ilfuzz {

QByteArray MutateScript(const QByteArray &Bytes, QRandomGenerator &Random)
{
    static const qvxtest::FuzzEdits Edits{
        {"(", ")", "[", "]", "{", "}", "begin ", " end", ";", ":=", "=", "<", ">", "<>", "..", ",", "'", "\"", "\r\n", "#",
         "#language VirizIvizev\r\n", " if ", " then ", " else ", " for ", " do ", " while ", " case ", " of ", " try ",
         " except ", " finally ", " with ", " var ", " function ", " procedure ", " Sub ", " End ", " Next ", " Loop ", " new ",
         " delete ", " return ", "@", "&", "_", "{", "(*", "/*", "'", "rem ", "0x", "$", "1e999"},
        0, 64, true};
    return qvxtest::FuzzMutate(Bytes, Edits, Random);
}

bool FuzzOne(int Language, const QByteArray &Text)
{
    QByteArray Input;
    Input.append(char(Language));
    Input.append(Text);
    return odFuzzCompile(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()));
}

// Edits of IL text: elements the reader dispatches on, out-of-range positions, hostile
// numbers and strings, and pieces of the seed itself moved elsewhere (wrong nesting). The first
// byte, the language, stays.
QByteArray MutateIL(const QByteArray &Bytes, QRandomGenerator &Random)
{
    static const qvxtest::FuzzEdits Edits{
        {"<", ">", "/>", "</", "\"", " text=\"", " pos=\"", " pos1=\"", " type=\"", "0:0", "99999:99999", "-1:-1", "<expr>",
         "</expr>", "<dsgn>", "</dsgn>", "<node text=\"x\"/>", "<op text=\"+\"/>", "<op text=\"?\"/>", "<number text=\"1e999\"/>",
         "<number text=\"0x\"/>", "<string text=\"&#0;\"/>", "<ident text=\"\"/>", "<compoundstmt>", "</compoundstmt>",
         "<callstmt>", "<assignstmt>", "<function>", "<procedure>", "<var>", "<array>", "<range>", "<new>", "<delete/>", "<break/>",
         "<continue/>", "<exit/>", "<return/>", "<with>", "<trystmt>", "<casestmt>", "<set/>", "<addr/>", "<args/>", "<inverse/>",
         "<uses unit=\"u\"/>", "&amp;", "&#x10FFFF;", "<![CDATA[", "]]>"},
        1, 400, true};
    return qvxtest::FuzzMutate(Bytes, Edits, Random);
}

QStringList ILSeedFiles()
{
    return QDir(qvxtest::TestDataPath(QStringLiteral("script/il-fuzz"))).entryList(QDir::Files, QDir::Name);
}

} // namespace ilfuzz

TEST(od_iilparser_fuzz, MutatedCorpusNeitherCrashesNorBuildsWrongIL)
{
    QRandomGenerator Random(20261212);
    const QStringList Programs = {QStringLiteral("loops"), QStringLiteral("routines"), QStringLiteral("casestr"),
                                  QStringLiteral("tryfinally"), QStringLiteral("arrays"), QStringLiteral("strings")};
    for (int Language = 0; Language < 4; ++Language) {
        for (const QString &Program : Programs) {
            const QString Path = qvxtest::TestDataPath(QStringLiteral("script/corpus/%1.%2")
                                                           .arg(Program, QLatin1String(iltest::Languages[Language].Extension)));
            const QByteArray Seed = iltest::ReadText(Path).toUtf8();
            ASSERT_FALSE(Seed.isEmpty()) << Path.toStdString();
            EXPECT_TRUE(ilfuzz::FuzzOne(Language, Seed)) << Path.toStdString();
            for (int i = 0; i < 60; ++i) {
                const QByteArray Mutated = ilfuzz::MutateScript(Seed, Random);
                EXPECT_TRUE(ilfuzz::FuzzOne(Language, Mutated)) << Mutated.toStdString();
            }
        }
    }
}

// Deep nesting and long expressions are refused with an error instead of exhausting the stack;
// huge arrays instead of the memory.
TEST(od_iilparser_fuzz, HostileSizesAreRefused)
{
    iltest::HostScript Host;
    const QString Deep = QStringLiteral("begin x := ") + QString(3000, QLatin1Char('(')) + QStringLiteral("1") + QString(3000, QLatin1Char(')'))
                         + QStringLiteral("; end.");
    EXPECT_TRUE(Host.Compile(QStringLiteral("RuvereRuvizu"), Deep).contains(QLatin1String("Nesting too deep")));
    QString Blocks;
    for (int i = 0; i < 3000; ++i)
        Blocks += QStringLiteral("{ ");
    EXPECT_TRUE(Host.Compile(QStringLiteral("JScript"), Blocks).contains(QLatin1String("Nesting too deep")));
    QString Long = QStringLiteral("var x: Integer; begin x := 1");
    for (int i = 0; i < 5000; ++i)
        Long += QStringLiteral(" + 1");
    EXPECT_TRUE(Host.Compile(QStringLiteral("RuvereRuvizu"), Long + QStringLiteral("; end.")).contains(QLatin1String("Expression too complex")));
    EXPECT_TRUE(Host.Compile(QStringLiteral("JScript"), QStringLiteral("var a[100000, 100000];")).contains(QLatin1String("Range check error")));
    // Found by the fuzzer: brackets nested a little under the element bound overflowed the
    // stack where frames are large (sanitizer builds); the stack itself is bounded too. The
    // first byte picks the language, as in the fuzz target.
    QFile Crash(qvxtest::TestDataPath(QStringLiteral("script/fuzz/deep-brackets.bin")));
    ASSERT_TRUE(Crash.open(QIODevice::ReadOnly));
    const QByteArray Input = Crash.readAll();
    EXPECT_TRUE(odFuzzCompile(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size())));
    const QString Brackets = QStringLiteral("int x; { x = ") + QString(170, QLatin1Char('(')) + QStringLiteral("1") + QString(170, QLatin1Char(')'))
                             + QStringLiteral("; }");
    const QString Result = Host.Compile(QStringLiteral("Z++Uravev"), Brackets);
    EXPECT_TRUE(Result.isEmpty() || Result.contains(QLatin1String("Nesting too deep"))) << Result.toStdString();
    // An unclosed nest of blocks: a statement that may be empty let the matcher try every
    // inner block twice per level (2^40 attempts here); failed rules are answered once.
    QString Unclosed = QStringLiteral("int x; { ");
    for (int i = 0; i < 40; ++i)
        Unclosed += QStringLiteral("if (x == 1) { ");
    EXPECT_EQ(Host.Compile(QStringLiteral("Z++Uravev"), Unclosed + QStringLiteral("x = 1;")), QStringLiteral("error 2:1: '}' expected"));
    // A long flat program compiles.
    QString Flat = QStringLiteral("var x: Integer; begin\n");
    for (int i = 0; i < 5000; ++i)
        Flat += QStringLiteral("x := x + 1;\n");
    EXPECT_EQ(Host.Compile(QStringLiteral("RuvereRuvizu"), Flat + QStringLiteral("end.")), QString());
}

// The IL fuzzer's seeds still build (a change of the IL format must renew them: see
// DISABLED_WritesTheILSeeds), and bounded mutations of them neither crash the IL reader nor the
// run of what builds.
TEST(od_iilparser_fuzz, MutatedILNeitherCrashesTheReaderNorTheRun)
{
    const QStringList Files = ilfuzz::ILSeedFiles();
    ASSERT_GE(Files.size(), 40);
    QRandomGenerator Random(20261213);
    int Built = 0;
    for (const QString &Name : Files) {
        QFile File(qvxtest::TestDataPath(QStringLiteral("script/il-fuzz/") + Name));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        const QByteArray Seed = File.readAll();
        EXPECT_TRUE(odFuzzIL(reinterpret_cast<const std::uint8_t *>(Seed.constData()), std::size_t(Seed.size()))) << Name.toStdString();
        for (int i = 0; i < 60; ++i) {
            const QByteArray Mutated = ilfuzz::MutateIL(Seed, Random);
            Built += odFuzzIL(reinterpret_cast<const std::uint8_t *>(Mutated.constData()), std::size_t(Mutated.size())) ? 1 : 0;
        }
    }
    // Most edits break the XML; some must still build and run, or the run is never reached.
    EXPECT_GT(Built, 0);
}

// Findings of the IL fuzzer: each is refused with an error, none builds.
TEST(od_iilparser_fuzz, SavedILFindingsAreRefused)
{
    const QDir Dir(qvxtest::TestDataPath(QStringLiteral("script/il-fuzz/regress")));
    const QStringList Files = Dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(Files.isEmpty());
    for (const QString &Name : Files) {
        QFile File(Dir.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        const QByteArray Input = File.readAll();
        EXPECT_FALSE(odFuzzIL(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()))) << Name.toStdString();
    }
}

// Not a test: renews tests/data/script/il-fuzz from the corpus programs and the IL golden
// sources in the four languages.
//   test_script --gtest_also_run_disabled_tests --gtest_filter=od_iilparser_fuzz.DISABLED_WritesTheILSeeds
TEST(od_iilparser_fuzz, DISABLED_WritesTheILSeeds)
{
    const QString Out = qvxtest::TestDataPath(QStringLiteral("script/il-fuzz"));
    ASSERT_TRUE(QDir().mkpath(Out));
    for (const char *Folder : {"script/corpus", "script/il"}) {
        const QDir Sources(qvxtest::TestDataPath(QString::fromLatin1(Folder)));
        for (int Language = 0; Language < 4; ++Language) {
            const QString Extension = QLatin1String(iltest::Languages[Language].Extension);
            for (const QString &Name : Sources.entryList({QStringLiteral("*.") + Extension}, QDir::Files, QDir::Name)) {
                // GetILCode only parses: IL of a program that does not build is left out.
                const QByteArray Seed = odFuzzILSeed(Language, iltest::ReadText(Sources.filePath(Name)));
                if (Seed.isEmpty() || !odFuzzIL(reinterpret_cast<const std::uint8_t *>(Seed.constData()), std::size_t(Seed.size())))
                    continue;
                QFile File(Out + QLatin1Char('/') + Name + QStringLiteral(".il"));
                ASSERT_TRUE(File.open(QIODevice::WriteOnly));
                File.write(Seed);
            }
        }
    }
}
