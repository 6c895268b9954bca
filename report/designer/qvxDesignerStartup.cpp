#include "qvxDesignerStartup.h"

#include "PlatformStartup.h"
#include "qvxCompEditors.h"
#include "qvxCustomEditors.h"
#include "qvxDesgn.h"
#include "qvxDesgnDialogs.h"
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
        // The built-in objects' editors go before the hidden properties, which a test hides
        // and restores at the end of the list.
        qvxDesgnEditorsPropsStartup();
        qvxDesgnEditorsStartup();
        qvxCompEditorsStartup();
        qvxPageDialogsStartup();
        qvxTextDialogsStartup();
        qvxrcExportsStartup();
        qvxDesgnStartup();
        qvxDesgnDialogPageStartup();
    });
}

void qvxDesignerShutdown()
{
    Lifetime.Stop([] {
        qvxDesgnDialogPageShutdown();
        qvxTextDialogsShutdown();
        qvxPageDialogsShutdown();
        qvxCompEditorsShutdown();
        qvxDesgnShutdown();
        qvxCustomEditorsShutdown();
        qvxDesgnSettingsShutdown();
        qvxDsgnIntfShutdown();
        qvxEngineShutdown();
    });
}
