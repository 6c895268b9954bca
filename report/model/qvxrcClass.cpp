#include "qvxrcClass.h"

#include "qvxRes.h"

void qvxrcClassStartup()
{
    AddBuiltinStringTable(QStringLiteral("qvxrcClass"));
}
