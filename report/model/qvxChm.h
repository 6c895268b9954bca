#pragma once
// Showing the HTML help. The help viewer is the one process-wide hook of this unit: the program
// registers the real one at start-up (it opens the help file, or tells the user that the file is
// missing); tests register their own.
#include <QString>

class QWidget;

// Opens Path, written as the help file's full name optionally followed by "::/" and a page.
// Returns False when the help file does not exist (after telling the user so).
using TqvxHelpViewer = bool (*)(QWidget *Owner, const QString &HelpFile, const QString &Page);

void SetHelpViewer(TqvxHelpViewer Viewer);
TqvxHelpViewer HelpViewer();

// The program's viewer: hands the help file to the UI service, which opens it with the desktop's
// viewer; a missing help file is reported to the user with its full name.
bool DefaultHelpViewer(QWidget *Owner, const QString &HelpFile, const QString &Page);
// Registers DefaultHelpViewer (the program calls this first at start-up).
void qvxChmStartup();

// Splits Path into the file and the page and passes them to the registered viewer; without a
// viewer nothing happens. Returns what the viewer returns (False without one).
bool ShowHelpTopic(QWidget *Owner, const QString &Path);
