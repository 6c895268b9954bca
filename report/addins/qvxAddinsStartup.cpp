/*
 * Brings up the designer layer and then each add-in, and takes them down again, through one shared
 * TLibraryStartup object. Both public functions hand it the calls to run, and the shutdown list is
 * the exact mirror of the start-up list. Within an add-in the classes are registered before the
 * editors and script modules that refer to them.
 */
#include "qvxAddinsStartup.h"

#include "PlatformStartup.h"
#include "barcode/qvxBarcode.h"
#include "barcode/qvxBarcodeEditor.h"
#include "barcode/qvxBarcodeRTTI.h"
#include "chbox/qvxChBox.h"
#include "chbox/qvxChBoxRTTI.h"
#include "chart/od_ichartrtti.h"
#include "chart/qvxChart.h"
#include "chart/qvxChartEditor.h"
#include "chart/qvxChartRTTI.h"
#include "code2d/qvxBarcode2D.h"
#include "code2d/qvxBarcode2DRTTI.h"
#include "dialogs/qvxDCtrl.h"
#include "dialogs/qvxDCtrlRTTI.h"
#include "gradient/qvxGradient.h"
#include "gradient/qvxGradientRTTI.h"
#include "qvxDesignerStartup.h"
#include "richtext/qvxRich.h"
#include "richtext/qvxRichEditor.h"
#include "richtext/qvxRichRTTI.h"

namespace {

// Constant-initialised, so it is usable even by code that runs during the dynamic initialisation
// of other globals.
constinit TLibraryStartup Lifetime;

} // namespace

void qvxAddinsStartup()
{
    Lifetime.Start([] {
        qvxDesignerStartup();
        RegisterGradientClasses();
        RegisterGradientRTTI();
        RegisterRichTextClasses();
        RegisterRichEditor();
        RegisterRichTextRTTI();
        RegisterCheckBoxClasses();
        RegisterCheckBoxRTTI();
        RegisterChartClasses();
        RegisterChartEditor();
        RegisterChartPackRTTI();
        RegisterChartRTTI();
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
        // A new add-in needs its calls in both lists, here at the mirrored place: the gradient,
        // registered right after the designer start-up, is removed right before the designer
        // shutdown.
        UnRegisterBarcode2DRTTI();
        UnRegisterBarcodeRTTI();
        UnRegisterBarcode2DClasses();
        UnRegisterBarcodeEditor();
        UnRegisterBarcodeClasses();
        UnRegisterDialogControlsRTTI();
        UnRegisterDialogControlClasses();
        UnRegisterChartRTTI();
        UnRegisterChartPackRTTI();
        UnRegisterChartEditor();
        UnRegisterChartClasses();
        UnRegisterCheckBoxRTTI();
        UnRegisterCheckBoxClasses();
        UnRegisterRichTextRTTI();
        UnRegisterRichEditor();
        UnRegisterRichTextClasses();
        UnRegisterGradientRTTI();
        UnRegisterGradientClasses();
        qvxDesignerShutdown();
    });
}
