#include "qvxEngineStartup.h"

#include "PlatformStartup.h"
#include "od_ibindingsStartup.h"
#include "qvxStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxEngineStartup()
{
    Lifetime.Start([] {
        qvxModelStartup();
        odBindingsStartup();
    });
}

void qvxEngineShutdown()
{
    Lifetime.Stop([] {
        odBindingsShutdown();
        qvxModelShutdown();
    });
}
