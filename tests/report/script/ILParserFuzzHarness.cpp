#include "ILParserFuzzHarness.h"

#include "ILParserHost.h"

#include "od_istartup.h"

#include <QBuffer>
#include <QString>

namespace ilfuzz {

const char *const FuzzLanguages[] = {"RuvereRuvizu", "Z++Uravev", "VirizIvizev", "JScript"};

void FuzzHost(TodScript &Script, const QString &Language)
{
    Script.SetSyntaxType(Language);
    Script.SetAddedBy(odBindingItems);
    iltest::RegisterBasics(Script);
    Script.AddVariable(QStringLiteral("Numbers"), QStringLiteral("Variant"), VarArrayOf({Variant(1), Variant(2)}));
    Script.AddMethod(QStringLiteral("procedure WriteLn(s: Variant)"),
                     TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) { return Variant::Null(); }));
    Script.AddMethod(QStringLiteral("macrofunction Get(Name: String; Flags: Integer = 0): Variant"),
                     TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) { return Variant::Null(); }));
    Script.SetAddedBy(0);
    Script.SetOnGetUnit([](TodScript *, const QString &, QString &Text) { Text.clear(); });
}

void StartLanguages()
{
    // Once per process: every input of a run shares the languages.
    static const bool Started = [] {
        odScriptStartup();
        return true;
    }();
    Q_UNUSED(Started);
}

// A loop whose body is empty runs without a line event, so no line budget stops it: a script
// may loop for ever, and the fuzzer would only report the timeout. Programs with loops are
// built, not run.
bool RunsBounded(const QByteArray &IL)
{
    const QByteArray Lower = IL.toLower();
    for (const char *Loop : {"whilestmt", "repeatstmt", "forstmt"}) // forstmt also finds cppforstmt, vbforstmt
        if (Lower.contains(Loop))
            return false;
    return true;
}

// Enough for every seed program; endless recursion in fuzzed IL is cut off here instead of
// becoming a timeout.
constexpr int FuzzRunLines = 20000;

} // namespace ilfuzz

bool odFuzzCompile(const std::uint8_t *Data, std::size_t Size)
{
    ilfuzz::StartLanguages();
    if (Size == 0)
        return true;
    const QString Language = QString::fromLatin1(ilfuzz::FuzzLanguages[Data[0] % 4]);
    const QString Text = QString::fromUtf8(reinterpret_cast<const char *>(Data + 1), static_cast<qsizetype>(Size - 1));

    TodScript Script;
    ilfuzz::FuzzHost(Script, Language);
    Script.Lines() = Text.split(QLatin1Char('\n'));
    QBuffer IL;
    IL.open(QIODevice::WriteOnly);
    if (!Script.GetILCode(IL))
        return true;
    Script.Clear();
    if (!Script.Compile())
        return true;
    // The IL of a script that compiled builds a program again.
    TodScript Again;
    ilfuzz::FuzzHost(Again, Language);
    Again.Lines() = Script.Lines();
    QBuffer In(&IL.buffer());
    In.open(QIODevice::ReadOnly);
    return Again.SetILCode(In);
}

bool odFuzzIL(const std::uint8_t *Data, std::size_t Size)
{
    ilfuzz::StartLanguages();
    if (Size == 0)
        return false;
    TodScript Script;
    ilfuzz::FuzzHost(Script, QString::fromLatin1(ilfuzz::FuzzLanguages[Data[0] % 4]));
    QByteArray Bytes(reinterpret_cast<const char *>(Data + 1), static_cast<qsizetype>(Size - 1));
    QBuffer IL(&Bytes);
    IL.open(QIODevice::ReadOnly);
    bool Built = false;
    try {
        Built = Script.SetILCode(IL);
        if (!Built || !ilfuzz::RunsBounded(Bytes))
            return Built;
        int Lines = 0;
        Script.SetOnRunLine([&Lines](TodScript *Sender, const QString &, const QString &) {
            if (++Lines > ilfuzz::FuzzRunLines)
                Sender->Terminate();
        });
        Script.Execute();
    } catch (const Exception &) {
        // A run-time error of the program the IL describes.
    }
    return Built;
}

QByteArray odFuzzILSeed(int Language, const QString &Text)
{
    ilfuzz::StartLanguages();
    TodScript Script;
    ilfuzz::FuzzHost(Script, QString::fromLatin1(ilfuzz::FuzzLanguages[Language % 4]));
    Script.Lines() = Text.split(QLatin1Char('\n'));
    QBuffer IL;
    IL.open(QIODevice::WriteOnly);
    if (!Script.GetILCode(IL))
        return {};
    return char(Language % 4) + IL.data();
}
