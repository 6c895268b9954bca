#include "PlatformStartup.h"

#include "FontSubstitution.h"
#include "SafePaste.h"

#include <QGuiApplication>

namespace {

constinit TLibraryStartup Lifetime;

} // namespace

void PlatformStartup()
{
    Lifetime.Start([] {
        // Font substitution asks the font database, which exists only beside a GUI application;
        // a benchmark or fuzz target without one lays out no text.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            RegisterFontSubstitutions();
        InstallSafePaste();
    });
}

void PlatformShutdown()
{
    Lifetime.Stop([] { RemoveSafePaste(); });
}
