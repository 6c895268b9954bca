#pragma once
// Start-up and shutdown of the report model (see PlatformStartup.h for how start-ups nest):
// the help viewer, the first built-in string table, the report classes the template reader knows
// and the process-wide data-set list, then the data-set adapter class.
void qvxModelStartup();
void qvxModelShutdown();
