#pragma once
// The third built-in string table: the designer's windows, menus, editor dialogs and object names,
// and the messages of the windows the model and the engine share with it (the password window).

// Adds the table to GlobalResources (called once by the model's start-up, with the other three:
// every window of the toolkit shows its texts in any program that links the model).
void qvxrcDesgnStartup();
