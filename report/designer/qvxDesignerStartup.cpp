/*
 * Starts the designer's modules in a fixed order and stops them in nearly the reverse one, both
 * through the shared Lifetime object. The engine is first up and last down, so it is there for as
 * long as the other modules run.
 */
#include "qvxDesignerStartup.h"

#include "PlatformStartup.h"
#include "editors/qvxCompEditors.h"
#include "editors/qvxCustomEditors.h"
#include "window/qvxDesgn.h"
#include "editors/qvxDesgnDialogs.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "base/qvxDesgn_settings.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxEngineStartup.h"
#include "wizards/qvxStdWizard.h"

namespace {

// Initialised at compile time, so it is ready even if another static initialiser starts the
// designer.
constinit TLibraryStartup Lifetime;

} // namespace

void qvxDesignerStartup()
{
    Lifetime.Start([] {
        qvxEngineStartup();
        qvxDsgnIntfStartup();
        qvxDesgnSettingsStartup();
        qvxCustomEditorsStartup();
        // The built-in objects' editors go before the hidden properties, which a test hides
        // and restores at the end of the list.
        qvxDesgnEditorsPropsStartup();
        qvxDesgnEditorsStartup();
        qvxStdWizardStartup();
        qvxCompEditorsStartup();
        qvxPageDialogsStartup();
        qvxTextDialogsStartup();
        qvxDesgnStartup();
        qvxDesgnDialogPageStartup();
    });
}

void qvxDesignerShutdown()
{
    Lifetime.Stop([] {
        // Not an exact mirror of the start: qvxDesgnShutdown comes after the wizards' shutdown
        // although the wizards start before it.
        qvxDesgnDialogPageShutdown();
        qvxTextDialogsShutdown();
        qvxPageDialogsShutdown();
        qvxCompEditorsShutdown();
        qvxStdWizardShutdown();
        qvxDesgnShutdown();
        qvxCustomEditorsShutdown();
        qvxDesgnSettingsShutdown();
        qvxDsgnIntfShutdown();
        qvxEngineShutdown();
    });
}
