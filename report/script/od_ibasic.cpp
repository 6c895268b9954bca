#include "od_ibasic.h"

#include "od_igrammar.h"
#include "od_itools.h"

void od_ibasicStartup()
{
    RegisterScriptLanguage(QStringLiteral("VirizIvizev"), GrammarResourceToXml(QStringLiteral(":/grammars/VirizIvizev.grammar")));
}
