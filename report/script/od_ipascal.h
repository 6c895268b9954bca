#pragma once
// The Pascal-like script language "RuvereRuvizu": its grammar, registered in the language list.

// Registers the grammar under the language name (a second call registers it again).
void od_ipascalStartup();
