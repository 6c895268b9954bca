#pragma once
// Start-up and shutdown of the report engine (see PlatformStartup.h for how start-ups nest).
void qvxEngineStartup();
void qvxEngineShutdown();
