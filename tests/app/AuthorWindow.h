#pragma once
// The application's window as an author meets it: shown and active, a copy of a shipped sample
// opened through File › Open, and the mouse and the keys sent to the window as the window
// system sends them, so that short cuts, pop-ups and the widget under the mouse decide where
// they go. Its settings are in a folder of their own.
#include "PlatformTypes.h"
#include "VyTestSupport.h"

#include <QPoint>
#include <QTemporaryDir>

#include <memory>

class QWidget;
class QWindow;
class TDesignerWorkspace;
class TFormDesigner;
class TqvxDesignerForm;
class TqvxReport;

namespace vytest {

// A left click at the point of the top-level window as quick as a tool's: the window system has
// both the press and the release before the program handles anything after the press.
void QuickClickIn(QWidget *Window, QPoint At);

class TAuthorWindow
{
public:
    explicit TAuthorWindow(const char *SampleName);
    ~TAuthorWindow();
    TAuthorWindow(const TAuthorWindow &) = delete;
    TAuthorWindow &operator=(const TAuthorWindow &) = delete;

    // Whether the window shows the sample, active, with the designer on its page.
    bool Ready() const;
    TqvxDesignerForm *Designer() const;
    TDesignerWorkspace *Surface() const;
    TqvxReport *Report() const;
    QWidget *Window() const;
    // The copy the window opened.
    QString File() const { return FFile; }
    // The report's template as Save would write it, without the time of the save.
    QByteArray Template() const;

    // Window points: of the page point (X, Y) on the surface at its zoom, and of a point of a
    // widget (its middle when none is given).
    QPoint AtPage(Extended X, Extended Y) const;
    QPoint At(const QWidget *Widget, QPoint P = QPoint(-1, -1)) const;

    void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
    void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
    void Click(QPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
    // The mouse to the point, and a quick click there (QuickClickIn).
    void QuickClick(QPoint At);
    // The mouse to the point with the buttons it holds.
    void MoveTo(QPoint At);
    // A key pressed and let go in the window, where the focus is.
    void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
    // What the window has in its queue, done.
    static void Settle();

private:
    QWindow *Handle() const;

    QTemporaryDir FSettings;
    TCurrentFolder FFolder;
    QString FFile;
    std::unique_ptr<TFormDesigner> FWindow;
};

} // namespace vytest
