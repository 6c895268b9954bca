// A bounded run of the compiler fuzzer's harness over mutations of the corpus programs in all
// four languages, so that every build exercises the hostile-input paths the libFuzzer target
// explores at length; and inputs built to exhaust the stack or the memory.
#include "ILParserFuzzHarness.h"
#include "ILParserTestUtil.h"

#include <QRandomGenerator>

namespace ilfuzz {

QByteArray MutateScript(QByteArray Bytes, QRandomGenerator &Random)
{
    static const char *const Tokens[] = {"(", ")", "[", "]", "{", "}", "begin ", " end", ";", ":=", "=", "<", ">", "<>", "..",
                                         ",", "'", "\"", "\r\n", "#", "#language VirizIvizev\r\n", " if ", " then ", " else ",
                                         " for ", " do ", " while ", " case ", " of ", " try ", " except ", " finally ", " with ",
                                         " var ", " function ", " procedure ", " Sub ", " End ", " Next ", " Loop ", " new ",
                                         " delete ", " return ", "@", "&", "_", "{", "(*", "/*", "'", "rem ", "0x", "$", "1e999"};
    const int Edits = Random.bounded(1, 6);
    for (int e = 0; e < Edits; ++e) {
        const int At = Bytes.isEmpty() ? 0 : Random.bounded(int(Bytes.size()));
        switch (Random.bounded(5)) {
        case 0:
            if (!Bytes.isEmpty())
                Bytes[At] = char(Random.bounded(1, 128));
            break;
        case 1:
            Bytes.remove(At, Random.bounded(1, 16));
            break;
        case 2:
            Bytes.insert(At, Tokens[Random.bounded(int(std::size(Tokens)))]);
            break;
        case 3: {
            const int From = Bytes.isEmpty() ? 0 : Random.bounded(int(Bytes.size()));
            Bytes.insert(At, Bytes.mid(From, Random.bounded(1, 64)));
            break;
        }
        default:
            Bytes.truncate(At);
            break;
        }
    }
    return Bytes;
}

bool FuzzOne(int Language, const QByteArray &Text)
{
    QByteArray Input;
    Input.append(char(Language));
    Input.append(Text);
    return odFuzzCompile(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()));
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
