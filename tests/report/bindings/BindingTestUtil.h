#pragma once
// Helpers of the binding tests: a script with every binding module of the program (the
// module list as start-up leaves it), compiled from source in any of the four languages, with
// WriteLn collecting what the program prints and the host's objects added before each run.
#include "Exceptions.h"
#include "RenderHelper.h"
#include "od_iinterpreter.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace bindtest {

inline QStringList SourceLines(const QString &Text)
{
    QStringList Lines = QString(Text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

inline QString ReadText(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(File.readAll());
}

struct LanguageInfo
{
    const char *Name;
    const char *Extension;
};

inline const LanguageInfo Languages[] = {
    {"RuvereRuvizu", "pas"},
    {"Z++Uravev", "zpp"},
    {"VirizIvizev", "vb"},
    {"JScript", "js"},
};

class BoundScript
{
public:
    BoundScript()
    {
        Script.AddRTTI();
        Script.SetAddedBy(odBindingItems);
        Script.AddMethod(QStringLiteral("procedure WriteLn(s: Variant)"),
                         TodCallMethodNewEvent([this](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                             Output << Caller->GetVParam(0).AsString();
                             return Variant::Null();
                         }));
        Script.SetAddedBy(0);
    }

    QString Compile(const QString &Text, const QString &Language = QStringLiteral("RuvereRuvizu"))
    {
        Script.Clear();
        Output.clear();
        if (OnPrepare)
            OnPrepare(Script);
        Script.SetSyntaxType(Language);
        Script.Lines() = SourceLines(Text);
        if (!Script.Compile())
            return QStringLiteral("error %1: %2").arg(Script.ErrorPos(), Script.ErrorMsg());
        return QString();
    }

    // The printed lines, then the compile error or "<class>: <message>" of what the program
    // raised.
    QStringList Run(const QString &Text, const QString &Language = QStringLiteral("RuvereRuvizu"))
    {
        const QString Error = Compile(Text, Language);
        if (!Error.isEmpty())
            return {Error};
        try {
            Script.Execute();
        } catch (const Exception &E) {
            Output << E.ClassName() + QStringLiteral(": ") + E.Message();
        }
        return Output;
    }

    TodScript Script;
    QStringList Output;
    std::function<void(TodScript &)> OnPrepare;
};

// A test over a bound script that runs the same program written in each language.
class LanguageScript : public ::testing::Test
{
protected:
    void SetUp() override { Host = std::make_unique<BoundScript>(); }
    // The script goes before what the derived fixtures free after it in their TearDown.
    void TearDown() override { Host.reset(); }

    // The first mismatch fails with its language.
    void ExpectInEachLanguage(const std::vector<std::pair<const char *, QString>> &Programs, const QStringList &Expected,
                              const std::function<void()> &Before = {})
    {
        for (const auto &[Language, Text] : Programs) {
            SCOPED_TRACE(Language);
            if (Before)
                Before();
            EXPECT_EQ(Host->Run(Text, QLatin1String(Language)), Expected);
        }
    }

    std::unique_ptr<BoundScript> Host;
};

} // namespace bindtest
