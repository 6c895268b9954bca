#pragma once
// The fourth built-in string table: export dialogs and export filters.

// Adds the table to GlobalResources (called once by the designer's start-up).
void qvxrcExportsStartup();
