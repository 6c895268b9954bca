#pragma once
// The first built-in string table: common buttons, preview, printing and the report's messages.

// Adds the table to GlobalResources (called once by the report model's start-up).
void qvxrcClassStartup();
