#pragma once
// The chart object for scripts: its series data and items, its chart and series, the highlighted
// point of the preview and AddSeries.
#include "od_ibindingModule.h"

namespace qvxChartRTTI {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace qvxChartRTTI

void RegisterChartRTTI();
void UnRegisterChartRTTI();
