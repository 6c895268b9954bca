#pragma once
// The rich-text object for scripts: the rich-edit control class and the object's read-only
// "RichEdit", through which a script changes the text (its Lines, for example).
#include "od_ibindingModule.h"

namespace qvxRichRTTI {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

} // namespace qvxRichRTTI

void RegisterRichTextRTTI();
void UnRegisterRichTextRTTI();
