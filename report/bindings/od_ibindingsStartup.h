#pragma once
// Start-up and shutdown of the script bindings that need the model (see PlatformStartup.h for
// how start-ups nest). The binding units register their modules here, after the report classes.
#include "od_iinterpreter.h"

void odBindingsStartup();
void odBindingsShutdown();

// The place of each binding module in every script's module list. A unit that starts later
// (an add-in) still lands in its place, so the list keeps this order whatever order the units
// start in; slots without a unit yet are simply empty.
enum TodModulePosition : int {
    mpSystem = 1,       // od_isysrtti: made with the list
    mpClasses,          // od_iclassesrtti
    mpGraphics,         // od_igraphicsrtti
    mpForms,            // od_iformsrtti
    mpReport,           // qvxClassRTTI
    mpDialogs,          // od_idialogsrtti
    mpIni,              // od_iinirtti
    mpGradient,         // add-ins: gradient, rich text, check box, chart pack, chart object
    mpRichText,
    mpCheckBox,
    mpChartPack,
    mpChart,
    mpData,             // od_idbrtti
    mpReportData,       // qvxCustomDBRTTI
    mpDatabase,         // the database-connection add-ins (not part of this program)
    mpDatabaseQuery,
    mpDialogControls,   // add-ins: dialog controls, linear barcode, 2D barcode
    mpBarcode,
    mpBarcode2D,
};

// Puts the module class in its place in ScriptRttiModules (after every module of a lower or
// equal position, before every module of a higher one).
void RegisterBindingModule(TodModulePosition Position, TodRTTIModuleClass Module);
// Takes it out again; nothing once the list is finalized.
void UnregisterBindingModule(TodRTTIModuleClass Module);
// The position a module class was registered at, 0 for one registered otherwise.
int BindingModulePosition(TodRTTIModuleClass Module);
