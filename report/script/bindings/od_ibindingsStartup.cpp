#include "od_ibindingsStartup.h"

#include "PlatformStartup.h"
#include "od_idialogsrtti.h"
#include "od_iformsrtti.h"
#include "od_igraphicsrtti.h"
#include "qvxStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void odBindingsStartup()
{
    Lifetime.Start([] {
        qvxModelStartup();
        // Graphics, forms and dialogs: the lead puts them at positions 3, 4 and 6 of the list.
        od_igraphicsrttiStartup();
        od_iformsrttiStartup();
        od_idialogsrttiStartup();
    });
}

void odBindingsShutdown()
{
    Lifetime.Stop([] {
        od_idialogsrttiShutdown();
        od_iformsrttiShutdown();
        od_igraphicsrttiShutdown();
        qvxModelShutdown();
    });
}
