#include "qvxDesignerStartup.h"

#include "PlatformStartup.h"
#include "qvxCustomEditors.h"
#include "qvxDesgnEditors_props.h"
#include "qvxDesgn_settings.h"
#include "qvxDsgnIntf.h"
#include "qvxEngineStartup.h"
#include "qvxrcDesgn.h"
#include "qvxrcExports.h"
#include "qvxrcInsp.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxDesignerStartup()
{
    Lifetime.Start([] {
        qvxEngineStartup();
        qvxDsgnIntfStartup();
        qvxrcInspStartup();
        qvxrcDesgnStartup();
        qvxDesgnSettingsStartup();
        qvxCustomEditorsStartup();
        qvxDesgnEditorsPropsStartup();
        qvxrcExportsStartup();
    });
}

void qvxDesignerShutdown()
{
    Lifetime.Stop([] {
        qvxCustomEditorsShutdown();
        qvxDesgnSettingsShutdown();
        qvxDsgnIntfShutdown();
        qvxEngineShutdown();
    });
}
