#pragma once
// Where the program's widgets are on the screen, for scripts that drive the real program on an X
// server of their own. Qt paints its widgets into one X window per top-level window, so a script
// cannot find a button, a ruler or the design surface by asking the X server; and coordinates
// measured once break whenever the tool windows are arranged differently. Given a file name,
// the map writes that file each time it is missing (a script removes it to ask, then waits for
// it), as it stands at that moment.
//
// One line per visible widget with a name, per tool-bar, menu-bar and menu item, and per tab of
// a tab bar, fields apart by tabs:
//
//   path  class  x  y  width  height  text
//
// The path joins the names of the named widgets on the way from the top-level window with "/"
// (unnamed ones, and the inner parts Qt names "qt_...", are passed over); an item adds its own
// name, or "#" and its index when it has none. The rectangle is in screen pixels. The text is what the item shows: a label's, button's,
// box's or tab's text, an action's caption without its "&" marks, a window's title.
#include <QObject>
#include <QString>
#include <QTimer>

class TWidgetMap : public QObject
{
public:
    // An empty FileName makes a map that never writes: the program runs as usual.
    explicit TWidgetMap(const QString &FileName, QObject *Parent = nullptr);

    // The lines of the map of every visible top-level window, as the file would hold them.
    static QString Text();

private:
    void Poll();

    QString FFileName;
    QTimer FTimer;
};
