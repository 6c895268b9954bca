#pragma once
// The second built-in string table: descriptions of properties in the object inspector.

// Adds the table to GlobalResources (called once by the designer's start-up).
void qvxrcInspStartup();
