#pragma once
// The fourth built-in string table: export dialogs and export filters.

// Adds the table to GlobalResources (called once by the model's start-up, with the other three:
// every window of the toolkit shows its texts in any program that links the model).
void qvxrcExportsStartup();
