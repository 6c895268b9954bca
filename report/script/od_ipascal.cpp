/*
 * Registers the Pascal-like script language from its embedded grammar, then the TodPascal
 * component class, whose class information is built once, on first request.
 */
#include "od_ipascal.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "od_igrammar.h"
#include "od_itools.h"

const TClassInfo &TodPascal::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TodPascal, TComponent>(QStringLiteral("TodPascal")).Take());
    return Info;
}

void od_ipascalStartup()
{
    RegisterScriptLanguage(QStringLiteral("RuvereRuvizu"), GrammarResourceToXml(QStringLiteral(":/grammars/RuvereRuvizu.grammar")));
    RegisterClass(TodPascal::StaticClassInfo());
}
