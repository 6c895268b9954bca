#pragma once
// The C-like script language "Z++Uravev": its grammar, registered in the language list.

// Registers the grammar under the language name (a second call registers it again).
void od_icppStartup();
