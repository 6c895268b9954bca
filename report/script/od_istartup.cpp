#include "od_istartup.h"

#include "PlatformStartup.h"
#include "od_ibasic.h"
#include "od_icpp.h"
#include "od_iinterpreter.h"
#include "od_ijs.h"
#include "od_ipascal.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void odScriptStartup()
{
    Lifetime.Start([] {
        PlatformStartup();
        // The built-in functions' module first: every grammar's language looks its bindings up
        // in that list.
        od_iinterpreterStartup();
        od_ipascalStartup();
        od_icppStartup();
        od_ibasicStartup();
        od_ijsStartup();
    });
}

void odScriptShutdown()
{
    Lifetime.Stop([] { PlatformShutdown(); });
}
