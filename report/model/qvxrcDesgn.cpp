/*
 * Adds one built-in string table, passing its name to AddBuiltinStringTable.
 */
#include "qvxrcDesgn.h"

#include "qvxRes.h"

void qvxrcDesgnStartup()
{
    AddBuiltinStringTable(QStringLiteral("qvxrcDesgn"));
}
