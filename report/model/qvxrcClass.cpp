#include "qvxrcClass.h"

#include "od_iconst.h"
#include "qvxRes.h"

namespace {

void rcClassScriptText(const QString &Name, const QString &Text)
{
    SetScriptMessageText(Name, Text);
}

} // namespace

void qvxrcClassStartup()
{
    // From the first table on, every table and language file the program loads renews the script
    // engine's messages, so a script error reads in the language the user chose.
    SetScriptTextSetter(&rcClassScriptText);
    AddBuiltinStringTable(QStringLiteral("qvxrcClass"));
}
