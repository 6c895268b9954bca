#pragma once
// The chart pack for scripts: the classes of our chart model (chart, axes, legend, titles,
// walls, series kinds) with their published properties and enumerations, and the few series
// members scripts use to add and remove points.
#include "od_ibindingModule.h"

namespace od_ichartrtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace od_ichartrtti

void RegisterChartPackRTTI();
void UnRegisterChartPackRTTI();
