#include "qvxAddinsStartup.h"

#include "PlatformStartup.h"
#include "qvxDesignerStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxAddinsStartup()
{
    Lifetime.Start([] { qvxDesignerStartup(); });
}

void qvxAddinsShutdown()
{
    Lifetime.Stop([] { qvxDesignerShutdown(); });
}
