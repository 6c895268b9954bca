#pragma once
// TodSysFunctions: the binding module that is always first in the module list, so every script
// that adds its bindings gets, before any host binding: the basic type names, True, False, nil
// and Null, the accessors of string characters and array elements ("__StringHelper",
// "__ArrayHelper", which the compiler refers to by name), the variables try...except fills
// (ExceptionClassName, ExceptionMessage), 68 functions in six categories, and the Variant type
// codes. All are binding items and survive Clear.
//
// The functions delegate to the platform's run-time library (SysUtils.h) with the process's
// locale settings. Seven callbacks serve them, one per kind of function; each function is
// registered with its own number, so a call goes straight to its branch.
#include "od_iinterpreter.h"

class TodSysFunctions : public TodRTTIModule
{
public:
    explicit TodSysFunctions(TodScript *AScript);

    // The six category texts the designer groups the functions by.
    const QString FCatConv = QStringLiteral("ctConv");
    const QString FCatDate = QStringLiteral("ctDate");
    const QString FCatFormat = QStringLiteral("ctFormat");
    const QString FCatMath = QStringLiteral("ctMath");
    const QString FCatOther = QStringLiteral("ctOther");
    const QString FCatStr = QStringLiteral("ctString");

private:
    using TodSysCallback = Variant (TodSysFunctions::*)(int Id, TodMethodHelper *Caller);

    void AddFunction(const QString &Syntax, const QString &Category, TodSysCallback Callback, int Id);

    // Conversions producing text, conversions parsing text, then one callback per category.
    Variant CallConvText(int Id, TodMethodHelper *Caller);
    Variant CallConvParse(int Id, TodMethodHelper *Caller);
    Variant CallFormat(int Id, TodMethodHelper *Caller);
    Variant CallDate(int Id, TodMethodHelper *Caller);
    Variant CallString(int Id, TodMethodHelper *Caller);
    Variant CallMath(int Id, TodMethodHelper *Caller);
    Variant CallOther(int Id, TodMethodHelper *Caller);
};

// The longest text SetLength makes and the longest a script's Insert builds: a script cannot
// ask for unbounded memory through them.
constexpr int odMaxScriptStringLength = 64 * 1024 * 1024;
