#pragma once
// A script with the full bindings (the built-in module first, then whatever the test module
// list holds), compiled from source in any of the four languages, with WriteLn collecting what
// the program prints.
#include "ILParserTestUtil.h"
#include "od_isysrtti.h"

namespace odtest {

class BoundScript
{
public:
    BoundScript()
    {
        odScriptStartup();
        Script.AddRTTI();
        Script.SetAddedBy(odBindingItems);
        Script.AddMethod(QStringLiteral("procedure WriteLn(s: Variant)"),
                         TodCallMethodNewEvent([this](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                             Output << Caller->GetVParam(0).AsString();
                             return Variant::Null();
                         }));
        Script.SetAddedBy(0);
    }

    // Compiles; the error as "error <pos>: <message>", else empty.
    QString Compile(const QString &Text, const QString &Language = QStringLiteral("RuvereRuvizu"))
    {
        Script.Clear();
        Output.clear();
        if (OnPrepare)
            OnPrepare(Script);
        Script.SetSyntaxType(Language);
        Script.Lines() = iltest::SourceLines(Text);
        if (!Script.Compile())
            return QStringLiteral("error %1: %2").arg(Script.ErrorPos(), Script.ErrorMsg());
        return QString();
    }

    // Compiles and runs: the printed lines, then the compile error or "<class>: <message>" of an
    // exception that left the program.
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

    // The value of an expression, or "<class>: <message>" of what it raised.
    Variant Eval(const QString &Expression, const QString &Language = QStringLiteral("RuvereRuvizu"))
    {
        Script.SetSyntaxType(Language);
        try {
            return Script.Evaluate(Expression);
        } catch (const Exception &E) {
            return Variant(E.ClassName() + QStringLiteral(": ") + E.Message());
        }
    }

    TodScript Script;
    QStringList Output;
    // Adds the host's objects after the script was cleared for a new program.
    std::function<void(TodScript &)> OnPrepare;
};

} // namespace odtest
