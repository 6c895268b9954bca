#pragma once
// What the built-in module would register and the compiler's tests and fuzzer need: the type
// names, the string and array accessors, True and False, the exception variables.
#include "od_iinterpreter.h"
#include "od_iinterpreter_arrays.h"

namespace iltest {

inline void RegisterBasics(TodScript &S)
{
    S.AddType(QStringLiteral("Integer"), fvtInt);
    S.AddType(QStringLiteral("Boolean"), fvtBool);
    S.AddType(QStringLiteral("Extended"), fvtFloat);
    S.AddType(QStringLiteral("Double"), fvtFloat);
    S.AddType(QStringLiteral("String"), fvtString);
    S.AddType(QStringLiteral("Char"), fvtChar);
    S.AddType(QStringLiteral("Variant"), fvtVariant);
    S.AddType(QStringLiteral("Int64"), fvtInt64);
    S.Add(QStringLiteral("__StringHelper"), std::make_unique<TodStringHelper>(QStringLiteral("__StringHelper")));
    S.Add(QStringLiteral("__ArrayHelper"), std::make_unique<TodArrayHelper>(QStringLiteral("__ArrayHelper"), -1, fvtVariant, QString()));
    S.AddConst(QStringLiteral("True"), QStringLiteral("Boolean"), Variant(true));
    S.AddConst(QStringLiteral("False"), QStringLiteral("Boolean"), Variant(false));
    S.AddVariable(QStringLiteral("ExceptionClassName"), QStringLiteral("String"), Variant(QString()));
    S.AddVariable(QStringLiteral("ExceptionMessage"), QStringLiteral("String"), Variant(QString()));
}

} // namespace iltest
