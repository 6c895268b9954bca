#include "od_icpp.h"

#include "od_igrammar.h"
#include "od_itools.h"

void od_icppStartup()
{
    RegisterScriptLanguage(QStringLiteral("Z++Uravev"), GrammarResourceToXml(QStringLiteral(":/grammars/ZppUravev.grammar")));
}
