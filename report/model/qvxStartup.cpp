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
        // The first string table; the tables of the libraries above replace the texts of keys
        // they share, so they must come after it.
        qvxrcClassStartup();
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
