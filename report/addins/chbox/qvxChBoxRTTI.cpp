/*
 * Makes the check box known to report scripts: the module adds both style enumerations, their
 * names in declaration order, and then the class, while registering and unregistering pass the
 * same factory function to identify the module.
 */
#include "qvxChBoxRTTI.h"

#include "od_ibindingsStartup.h"
#include "qvxChBox.h"

namespace qvxChBoxRTTI {

TFunctions::TFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    AScript->AddEnum(QStringLiteral("TqvxCheckStyle"), QStringLiteral("csCross, csCheck, csLineCross, csPlus"));
    AScript->AddEnum(QStringLiteral("TqvxUncheckStyle"), QStringLiteral("usEmpty, usCross, usLineCross, usMinus"));
    AScript->AddClass(&TqvxCheckBoxView::StaticClassInfo(), QStringLiteral("TqvxView"));
}

} // namespace qvxChBoxRTTI

void RegisterCheckBoxRTTI()
{
    RegisterBindingModule(mpCheckBox, &CreateRTTIModule<qvxChBoxRTTI::TFunctions>);
}

void UnRegisterCheckBoxRTTI()
{
    UnregisterBindingModule(&CreateRTTIModule<qvxChBoxRTTI::TFunctions>);
}
