#include "od_ibindingsStartup.h"

#include "PlatformStartup.h"
#include "qvxStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void odBindingsStartup()
{
    Lifetime.Start([] { qvxModelStartup(); });
}

void odBindingsShutdown()
{
    Lifetime.Stop([] { qvxModelShutdown(); });
}
