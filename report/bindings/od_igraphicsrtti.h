#pragma once
// Binding of the graphics classes: fonts, pens, brushes, canvases, graphics, pictures and the
// platform's named colours. The third module of the list.
#include "od_ibindingModule.h"

namespace od_igraphicsrtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace od_igraphicsrtti

// The unit's start and end: the module joins the module list and leaves it again.
void od_igraphicsrttiStartup();
void od_igraphicsrttiShutdown();
