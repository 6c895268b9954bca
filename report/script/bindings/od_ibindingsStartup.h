#pragma once
// Start-up and shutdown of the script bindings that need the model (see PlatformStartup.h for
// how start-ups nest). The binding units register their modules here, after the report classes.
void odBindingsStartup();
void odBindingsShutdown();
