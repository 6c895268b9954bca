#pragma once
// The third built-in string table: the designer's windows, menus, editor dialogs and object names.

// Adds the table to GlobalResources (called once by the designer's start-up).
void qvxrcDesgnStartup();
