#pragma once
// Tests that check a text the model shows load the string tables the program loads at start: the
// model's own and the designer's, which holds some of the model's messages (such as "prDupl").
// The table is freed again at the end of the scope, so no test depends on another's texts.
#include "qvxRes.h"

class BuiltInTexts
{
public:
    BuiltInTexts()
    {
        FreeGlobalResources();
        AddBuiltinStringTable(QStringLiteral("qvxrcClass"));
        AddBuiltinStringTable(QStringLiteral("qvxrcDesgn"));
    }
    ~BuiltInTexts() { FreeGlobalResources(); }
    BuiltInTexts(const BuiltInTexts &) = delete;
    BuiltInTexts &operator=(const BuiltInTexts &) = delete;
};
