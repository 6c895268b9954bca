#include "od_ipascal.h"

#include "od_igrammar.h"
#include "od_itools.h"

void od_ipascalStartup()
{
    RegisterScriptLanguage(QStringLiteral("RuvereRuvizu"), GrammarResourceToXml(QStringLiteral(":/grammars/RuvereRuvizu.grammar")));
}
