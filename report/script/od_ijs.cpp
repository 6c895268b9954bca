/*
 * Registers JScript for use by scripts: the startup function loads its grammar from the Qt
 * resources, lists it by name, then registers the TodJScript class.
 */
#include "od_ijs.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "od_igrammar.h"
#include "od_itools.h"

const TClassInfo &TodJScript::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TodJScript, TComponent>(QStringLiteral("TodJScript")).Take());
    return Info;
}

void od_ijsStartup()
{
    RegisterScriptLanguage(QStringLiteral("JScript"), GrammarResourceToXml(QStringLiteral(":/grammars/JScript.grammar")));
    RegisterClass(TodJScript::StaticClassInfo());
}
