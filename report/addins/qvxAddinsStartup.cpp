#include "qvxAddinsStartup.h"

#include "PlatformStartup.h"
#include "barcode/qvxBarcode.h"
#include "barcode/qvxBarcodeRTTI.h"
#include "qvxDesignerStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxAddinsStartup()
{
    Lifetime.Start([] {
        qvxDesignerStartup();
        RegisterBarcodeClasses();
        RegisterBarcodeRTTI();
    });
}

void qvxAddinsShutdown()
{
    Lifetime.Stop([] {
        UnRegisterBarcodeRTTI();
        UnRegisterBarcodeClasses();
        qvxDesignerShutdown();
    });
}
