#include "od_ijs.h"

#include "od_igrammar.h"
#include "od_itools.h"

void od_ijsStartup()
{
    RegisterScriptLanguage(QStringLiteral("JScript"), GrammarResourceToXml(QStringLiteral(":/grammars/JScript.grammar")));
}
