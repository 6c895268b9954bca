#pragma once
// The C-like script language "Z++Uravev": its grammar, registered in the language list, and a
// component a form may hold to show at design time that it uses the language.
#include "Components.h"

class TodCPP : public TComponent
{
public:
    using TComponent::TComponent;
    QVX_CLASS_INFO;
};

// Registers the grammar under the language name (a second call registers it again) and the
// component class.
void od_icppStartup();
