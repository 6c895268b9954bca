#include "qvxDesignerStartup.h"

#include "PlatformStartup.h"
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
        qvxrcInspStartup();
        qvxrcDesgnStartup();
        qvxrcExportsStartup();
    });
}

void qvxDesignerShutdown()
{
    Lifetime.Stop([] { qvxEngineShutdown(); });
}
