#include "qvxAddinsStartup.h"

#include "PlatformStartup.h"
#include "barcode/qvxBarcode.h"
#include "qvxDesignerStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxAddinsStartup()
{
    Lifetime.Start([] {
        qvxDesignerStartup();
        RegisterBarcodeClasses();
    });
}

void qvxAddinsShutdown()
{
    Lifetime.Stop([] {
        UnRegisterBarcodeClasses();
        qvxDesignerShutdown();
    });
}
