/*
 * Makes the gradient object and its style enumeration known to scripts, through a module
 * registered under mpGradient and removed by its factory function alone.
 */
#include "qvxGradientRTTI.h"

#include "od_ibindingsStartup.h"
#include "qvxGradient.h"

namespace qvxGradientRTTI {

TFunctions::TFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    // The names go in as one comma-separated string.
    AScript->AddEnum(QStringLiteral("TqvxGradientStyle"), TypeInfoTqvxGradientStyle().EnumNames.join(QStringLiteral(", ")));
    AScript->AddClass(&TqvxGradientView::StaticClassInfo(), QStringLiteral("TqvxView"));
}

} // namespace qvxGradientRTTI

void RegisterGradientRTTI()
{
    RegisterBindingModule(mpGradient, &CreateRTTIModule<qvxGradientRTTI::TFunctions>);
}

void UnRegisterGradientRTTI()
{
    UnregisterBindingModule(&CreateRTTIModule<qvxGradientRTTI::TFunctions>);
}
