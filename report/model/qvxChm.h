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
// viewer. Without that file, the help pages shipped beside it stand in: help/<language>/ holds
// one page per topic and the start page "index.htm", opened in the desktop's browser (a missing
// browser is told, with the page's name). Without either, the missing help file is reported to
// the user with its full name.
bool DefaultHelpViewer(QWidget *Owner, const QString &HelpFile, const QString &Page);
// The shipped page for Page (the start page for "" or a page that is not there) in the resource
// table's language, else in Simplified Chinese; empty when there is none.
QString ShippedHelpPage(const QString &HelpFile, const QString &Page);
// Registers DefaultHelpViewer (the program calls this first at start-up).
void qvxChmStartup();

// Splits Path into the file and the page and passes them to the registered viewer; without a
// viewer nothing happens. Returns what the viewer returns (False without one).
bool ShowHelpTopic(QWidget *Owner, const QString &Path);
