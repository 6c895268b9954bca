/*
 * Registers the factories that build a report's preview pages, engine and preview form once the
 * model and bindings are started, and clears them at shutdown.
 */
#include "qvxEngineStartup.h"

#include "PlatformStartup.h"
#include "od_ibindingsStartup.h"
#include "qvxClass_report.h"
#include "qvxEngine.h"
#include "qvxPreviewForm.h"
#include "qvxPreviewPages.h"
#include "qvxStartup.h"

#include <memory>

namespace {

// Constant initialization makes this ready before any static constructor runs.
constinit TLibraryStartup Lifetime;

} // namespace

void qvxEngineStartup()
{
    Lifetime.Start([] {
        qvxModelStartup();
        odBindingsStartup();
        PreviewPagesClass() = [](TqvxReport *AReport) { return std::make_unique<TqvxPreviewPages>(AReport); };
        EngineClass() = [](TqvxReport *AReport) { return std::make_unique<TqvxEngine>(AReport); };
        PreviewFormClass() = [](TqvxReport *) { return std::make_unique<TqvxPreviewForm>(); };
    });
}

void qvxEngineShutdown()
{
    Lifetime.Stop([] {
        // Factories go first, so none can be called after the bindings and model shut down.
        EngineClass() = nullptr;
        PreviewFormClass() = nullptr;
        PreviewPagesClass() = nullptr;
        odBindingsShutdown();
        qvxModelShutdown();
    });
}
