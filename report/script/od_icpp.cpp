/*
 * Registers a script language from a grammar held as a Qt resource, then the component class,
 * whose type information is created on first use.
 */
#include "od_icpp.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "od_igrammar.h"
#include "od_itools.h"

const TClassInfo &TodCPP::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TodCPP, TComponent>(QStringLiteral("TodCPP")).Take());
    return Info;
}

void od_icppStartup()
{
    RegisterScriptLanguage(QStringLiteral("Z++Uravev"), GrammarResourceToXml(QStringLiteral(":/grammars/ZppUravev.grammar")));
    RegisterClass(TodCPP::StaticClassInfo());
}
