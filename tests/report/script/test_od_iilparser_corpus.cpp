// The semantic corpus: each program of tests/data/script/corpus is written in all four
// languages, compiled from source and run; every version prints what Free Pascal printed for
// the RuvereRuvizu text (the .out file, made by tests/tools/script/gen_corpus.sh). The host
// objects of the with-block and indexed-property programs are declared for Free Pascal in their
// .fpc files.
#include "ILParserObjects.h"

TEST(od_iilparser_corpus, FourLanguagesPrintWhatFreePascalPrinted)
{
    using namespace iltest;
    const char *const Programs[] = {"loops", "nested", "recursion", "routines", "varparams", "casestr",
                                    "strings", "arrays", "operators", "tryexcept", "tryfinally", "withblocks",
                                    "indexprops"};
    for (const char *Program : Programs) {
        const QString Base = qvxtest::TestDataPath(QStringLiteral("script/corpus/%1").arg(QLatin1String(Program)));
        const QStringList Expected = SourceLines(ReadText(Base + QStringLiteral(".out")));
        ASSERT_FALSE(Expected.isEmpty()) << Program;
        for (const LanguageInfo &Language : Languages) {
            ilrun::RunScript Host; // host objects start afresh for every run
            const QString Source = Base + QLatin1Char('.') + QLatin1String(Language.Extension);
            EXPECT_EQ(Host.Run(QString::fromLatin1(Language.Name), ReadText(Source)), Expected) << Source.toStdString();
        }
    }
}
