#pragma once
// Start-up of the editor dialogs: each unit sets the component- and property-editor hooks of the
// dialogs it holds, and clears them again at shut-down.

// Page setup, data band, group and string-list editors, picture and display-format editors.
void qvxPageDialogsStartup();
void qvxPageDialogsShutdown();
// Text and system-text editors, expression editor, frame, fill, highlight and hyperlink editors.
void qvxTextDialogsStartup();
void qvxTextDialogsShutdown();
