#pragma once
// The chart's own texts: the object inspector's help for the properties of the chart, its parts
// and its series, in each language of the program, given to the resource table when the chart's
// editor is registered.
void RegisterChartTexts();
void UnRegisterChartTexts();
