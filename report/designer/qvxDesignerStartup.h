#pragma once
// Start-up and shutdown of the designer (see PlatformStartup.h for how start-ups nest): the
// second, third and fourth built-in string tables, each after the one before, so a later table
// replaces the texts of keys it shares.
void qvxDesignerStartup();
void qvxDesignerShutdown();
