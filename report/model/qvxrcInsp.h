#pragma once
// The second built-in string table: descriptions of properties in the object inspector.

// Adds the table to GlobalResources (called once by the model's start-up, with the other three:
// every window of the toolkit shows its texts in any program that links the model).
void qvxrcInspStartup();
