#pragma once
// Start-up and shutdown of the add-ins, the highest library: its start-up is the whole
// toolkit's (see PlatformStartup.h for how start-ups nest). The add-in objects register last.
void qvxAddinsStartup();
void qvxAddinsShutdown();
