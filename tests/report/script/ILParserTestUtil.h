#pragma once
// Helpers of the compiler's tests: the four languages registered, scripts compiled from source
// to IL text or to a runnable program with a small set of host functions (types, WriteLn, the
// string and array helpers, the exception variables) that stand in for the built-in module.
#include "ScriptTestUtil.h"

#include "ILParserHost.h"

#include "Exceptions.h"
#include "RenderHelper.h"
#include "od_ibasic.h"
#include "od_icpp.h"
#include "od_iilparser.h"
#include "od_iinterpreter.h"
#include "od_iinterpreter_arrays.h"
#include "od_ijs.h"
#include "od_ipascal.h"
#include "od_istartup.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <gtest/gtest.h>

namespace iltest {

inline void EnsureLanguages()
{
    odScriptStartup();
}

struct LanguageInfo
{
    const char *Name;
    const char *Extension;
};

// Order and file extensions of the four languages in the test data.
inline const LanguageInfo Languages[] = {
    {"RuvereRuvizu", "pas"},
    {"Z++Uravev", "zpp"},
    {"VirizIvizev", "vb"},
    {"JScript", "js"},
};

inline QString ReadText(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(File.readAll());
}

// The source file's lines as a script holds them.
inline QStringList SourceLines(const QString &Text)
{
    QStringList Lines = QString(Text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

// The IL of a script as indented text with line feeds, or "error <pos>: <message>".
inline QString ILText(TodScript &Script)
{
    TodILParser Parser(&Script);
    Parser.SelectLanguage(Script.SyntaxType());
    if (!Parser.MakeILScript(TodILParser::ScriptText(Script.Lines())))
        return QStringLiteral("error %1: %2").arg(Script.ErrorPos(), Script.ErrorMsg());
    Parser.ILScript()->SetAutoIndent(true);
    QBuffer Buffer;
    Buffer.open(QIODevice::WriteOnly);
    Parser.ILScript()->SaveToStream(Buffer);
    return QString::fromUtf8(Buffer.data()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

inline QString ILText(const QString &Language, const QString &Text)
{
    EnsureLanguages();
    TodScript Script;
    Script.SetSyntaxType(Language);
    Script.Lines() = SourceLines(Text);
    return ILText(Script);
}

// A script with the host functions the tests' programs use; Output collects what WriteLn prints.
class HostScript
{
public:
    HostScript()
    {
        EnsureLanguages();
        Register(Script);
    }

    void Register(TodScript &S)
    {
        S.SetAddedBy(odBindingItems);
        RegisterBasics(S);
        S.AddMethod(QStringLiteral("procedure WriteLn(s: Variant)"),
                    TodCallMethodNewEvent([this](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                        Output << Caller->GetVParam(0).AsString();
                        return Variant::Null();
                    }));
        S.AddMethod(QStringLiteral("function IntToStr(i: Int64): String"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                        return Variant(Caller->GetVParam(0).AsString());
                    }));
        S.AddMethod(QStringLiteral("function Length(s: Variant): Integer"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                        const Variant V = Caller->GetVParam(0);
                        if (V.IsArray())
                            return Variant(static_cast<std::int32_t>(V.ArrayHighBound(1) - V.ArrayLowBound(1) + 1));
                        return Variant(static_cast<std::int32_t>(V.AsString().size()));
                    }));
        S.AddMethod(QStringLiteral("procedure RaiseException(Msg: String)"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) -> Variant {
                        throw Exception(Caller->GetVParam(0).AsString());
                    }));
        S.SetAddedBy(0);
    }

    // Compiles the text in the language; on failure the result is "error <pos>: <message>".
    QString Compile(const QString &Language, const QString &Text)
    {
        Script.Clear();
        Output.clear();
        Script.SetSyntaxType(Language);
        Script.Lines() = SourceLines(Text);
        if (!Script.Compile())
            return QStringLiteral("error %1: %2").arg(Script.ErrorPos(), Script.ErrorMsg());
        return QString();
    }

    // Compiles and runs; the printed lines, or the compile error, or "exception: <message>".
    QStringList Run(const QString &Language, const QString &Text)
    {
        const QString Error = Compile(Language, Text);
        if (!Error.isEmpty())
            return {Error};
        try {
            Script.Execute();
        } catch (const Exception &E) {
            Output << QStringLiteral("exception: ") + E.Message();
        }
        return Output;
    }

    TodScript Script;
    QStringList Output;
};

} // namespace iltest
