#include "qvxStartup.h"

#include "PlatformStartup.h"
#include "SysMessages.h"
#include "UIService.h"
#include "od_istartup.h"
#include "qvxChm.h"
#include "qvxClass.h"
#include "qvxClass_dialog.h"
#include "qvxDBSet.h"
#include "qvxDMPClass.h"
#include "qvxDrawText.h"
#include "qvxRes.h"
#include "qvxUtils.h"
#include "qvxrcClass.h"
#include "qvxrcDesgn.h"
#include "qvxrcExports.h"
#include "qvxrcInsp.h"

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void qvxModelStartup()
{
    Lifetime.Start([] {
        odScriptStartup();
        qvxChmStartup();
        qvxDMPClassStartup();
        // The shared text-layout object and its lock, before anything can lay out text.
        qvxDrawTextStartup();
        // The four string tables, in their order: a later one replaces the texts of keys an
        // earlier one holds too. They load here, with the table they fill, so that a program
        // that links only the model or the engine shows the texts of every window it opens
        // (the password window's keys sit in the third, the export dialogs' in the fourth).
        qvxrcClassStartup();
        qvxrcInspStartup();
        qvxrcDesgnStartup();
        qvxrcExportsStartup();
        // Message boxes without a caption of their own say "错误", not the platform's "Error".
        TUIService::SetCaptionSource(qvxMessageCaption);
        // The platform's error texts in the language of the tables.
        SetSysTextLookup([](const QString &Key) {
            const QString text = GlobalResources().Get(Key);
            return text == Key ? QString() : text;
        });
        qvxClassStartup();
        qvxDBSetStartup();
        // Dialog objects and their hidden parent form.
        qvxDialogStartup();
    });
}

void qvxModelShutdown()
{
    // Data sets still listed leave the list before the list itself goes.
    Lifetime.Stop([] {
        qvxDialogShutdown();
        qvxDBSetShutdown();
        qvxClassShutdown();
        qvxDrawTextShutdown();
        qvxDMPClassShutdown();
        odScriptShutdown();
        TUIService::SetCaptionSource({});
        SetSysTextLookup({});
    });
}
