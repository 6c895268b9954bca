#pragma once
// Start-up and shutdown of the script core (see PlatformStartup.h for how start-ups nest).
// Registers the binding-module list and then the four script grammars with their language
// components, in the order the engine lists the languages.
void odScriptStartup();
void odScriptShutdown();
