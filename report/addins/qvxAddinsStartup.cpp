#include "qvxAddinsStartup.h"

#include "PlatformStartup.h"
#include "barcode/qvxBarcode.h"
#include "barcode/qvxBarcodeEditor.h"
#include "barcode/qvxBarcodeRTTI.h"
#include "chbox/qvxChBox.h"
#include "chbox/qvxChBoxRTTI.h"
#include "code2d/qvxBarcode2D.h"
#include "code2d/qvxBarcode2DRTTI.h"
#include "dialogs/qvxDCtrl.h"
#include "dialogs/qvxDCtrlRTTI.h"
#include "gradient/qvxGradient.h"
#include "gradient/qvxGradientRTTI.h"
#include "qvxDesignerStartup.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxAddinsStartup()
{
    Lifetime.Start([] {
        qvxDesignerStartup();
        RegisterGradientClasses();
        RegisterGradientRTTI();
        RegisterCheckBoxClasses();
        RegisterCheckBoxRTTI();
        RegisterDialogControlClasses();
        RegisterDialogControlsRTTI();
        RegisterBarcodeClasses();
        RegisterBarcodeEditor();
        RegisterBarcode2DClasses();
        RegisterBarcodeRTTI();
        RegisterBarcode2DRTTI();
    });
}

void qvxAddinsShutdown()
{
    Lifetime.Stop([] {
        UnRegisterBarcode2DRTTI();
        UnRegisterBarcodeRTTI();
        UnRegisterBarcode2DClasses();
        UnRegisterBarcodeEditor();
        UnRegisterBarcodeClasses();
        UnRegisterDialogControlsRTTI();
        UnRegisterDialogControlClasses();
        UnRegisterCheckBoxRTTI();
        UnRegisterCheckBoxClasses();
        UnRegisterGradientRTTI();
        UnRegisterGradientClasses();
        qvxDesignerShutdown();
    });
}
