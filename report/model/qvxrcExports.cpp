/*
 * Has a single start-up call that loads one string table by name.
 */
#include "qvxrcExports.h"

#include "qvxRes.h"

void qvxrcExportsStartup()
{
    AddBuiltinStringTable(QStringLiteral("qvxrcExports"));
}
