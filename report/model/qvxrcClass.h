#pragma once
// The first built-in string table: common buttons, preview, printing and the report's messages.

// Adds the table to GlobalResources and from then on hands every loaded text of the script
// engine's seventeen message keys to the script engine (called once at start-up).
void qvxrcClassStartup();
