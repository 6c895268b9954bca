#pragma once
// The JavaScript-like script language "JScript": its grammar, registered in the language list.

// Registers the grammar under the language name (a second call registers it again).
void od_ijsStartup();
