// The bindings corpus: string-list, stream and ini-file programs written in all four languages,
// compiled from source and run against the binding modules; every version prints what Free
// Pascal's Classes and IniFiles units printed for the RuvereRuvizu text (the .out file, made by
// tests/tools/bindings/gen_corpus.sh).
// The expressions program checks the rules a report expression relies on in every language:
// div/mod and precedence, concatenation and comparison of strings, choices written as plain if,
// integer/float conversion, Copy/Pos/UpperCase and boolean logic. It leaves out what the
// languages do not share with Free Pascal: Round of a half (Free Pascal rounds to even), div and
// mod of negative numbers, Mod's place among VB's operators (always bracketed here), printing a
// float or a Boolean without a conversion function, and comparing mixed-type operands.
#include "BindingTestUtil.h"

TEST(bindings_corpus, FourLanguagesPrintWhatFreePascalPrinted)
{
    for (const char *Program : {"stringlists", "streams", "inifiles", "expressions"}) {
        const QString Base = qvxtest::TestDataPath(QStringLiteral("bindings/corpus/%1").arg(QLatin1String(Program)));
        const QStringList Expected = bindtest::SourceLines(bindtest::ReadText(Base + QStringLiteral(".out")));
        ASSERT_FALSE(Expected.isEmpty()) << Program;
        for (const bindtest::LanguageInfo &Language : bindtest::Languages) {
            bindtest::BoundScript Host;
            const QString Source = Base + QLatin1Char('.') + QLatin1String(Language.Extension);
            EXPECT_EQ(Host.Run(bindtest::ReadText(Source), QString::fromLatin1(Language.Name)), Expected) << Source.toStdString();
        }
    }
}
