/*
 * Registers a script language, with its grammar converted to XML from a Qt resource, and then a
 * component class whose type information is built once, on first use.
 */
#include "od_ibasic.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "od_igrammar.h"
#include "od_itools.h"

const TClassInfo &TodBasic::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TodBasic, TComponent>(QStringLiteral("TodBasic")).Take());
    return Info;
}

void od_ibasicStartup()
{
    RegisterScriptLanguage(QStringLiteral("VirizIvizev"), GrammarResourceToXml(QStringLiteral(":/grammars/VirizIvizev.grammar")));
    RegisterClass(TodBasic::StaticClassInfo());
}
