/*
 * Hands the name of one string table to AddBuiltinStringTable at start-up.
 */
#include "qvxrcInsp.h"

#include "qvxRes.h"

void qvxrcInspStartup()
{
    AddBuiltinStringTable(QStringLiteral("qvxrcInsp"));
}
