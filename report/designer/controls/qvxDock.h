#pragma once
// Docked tool windows and the persistence of the designer's layout.
//
// A dock site is a panel along one edge of the designer window on which tool windows (object
// inspector, data tree, report tree, watch list) dock; it is a QMainWindow of its own whose dock
// area holds them as QDockWidgets, and a TDockSplitter on its inner edge resizes it, or
// collapses and restores it with a click on its grip. Toolbars live in control bars, the
// toolbar areas of the designer window, each named by a TqvxControlBar.
//
// The six layout functions write and read toolbars ("ToolBar5." + name), dock sites ("Dock5." +
// name) and forms ("Form5." + class name) in a settings store. Stored names are looked up by
// objectName; a name that finds nothing, or something of the wrong kind, is skipped, and a
// site layout that does not read back completely changes nothing: a damaged store never stops
// the designer from starting and never leaves half a layout.
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDockWidget;
class QToolBar;
class TCustomIniFile;
class TDockSplitter;

// A toolbar area of a main window, known by name ("DockTop", ...).
class TqvxControlBar : public QObject
{
    Q_OBJECT

public:
    TqvxControlBar(QMainWindow *Window, Qt::ToolBarArea Area, const QString &Name);
    QMainWindow *Window() const { return FWindow; }
    Qt::ToolBarArea Area() const { return FArea; }
    // The control bar of Window holding ToolBar; nil when it floats or none is named.
    static TqvxControlBar *Of(QMainWindow *Window, QToolBar *ToolBar);

private:
    QMainWindow *FWindow;
    Qt::ToolBarArea FArea;
};

class TqvxDockSite : public QMainWindow
{
    Q_OBJECT

public:
    // A site along Edge of its parent, named Name; its splitter is a sibling (hidden until a
    // window docks).
    TqvxDockSite(QWidget *AParent, Qt::Edge Edge, const QString &Name);
    ~TqvxDockSite() override;

    Qt::Edge Edge() const { return FEdge; }
    bool Vertical() const { return FEdge == Qt::LeftEdge || FEdge == Qt::RightEdge; }
    // Width of a left or right site, height of a top or bottom one.
    int SiteSize() const;
    void SetSiteSize(int Value);
    // The size before the last collapse; 100 when none is stored.
    int SavedSize = 100;
    // The designer whose tool windows may dock here; nil accepts any.
    QPointer<QWidget> TopParentWin;
    TDockSplitter *Splitter() const { return FSplitter; }

    // The designer a tool window belongs to: its nearest main window that is not a dock site.
    static QWidget *OwnerOf(const QWidget *Window);
    bool Accepts(const QWidget *Window) const;
    // Docks the window here; refused (False) for a window of another designer. A window wider
    // (taller) than the site makes the site that size.
    bool DockWindow(QDockWidget *Window);
    // Docks the windows here so that they stand in the given order from the site's start (the
    // top of a left or right site), those docked here already among them; windows of another
    // designer are left out. Returns the windows docked.
    QList<QDockWidget *> DockWindows(const QList<QDockWidget *> &Windows);
    // Floats a window docked here; the splitter hides when it was the last one.
    void UndockWindow(QDockWidget *Window);
    // The windows docked here, in the order they stand from the site's start.
    QList<QDockWidget *> DockedWindows() const;

    // The docked windows by objectName, in order, with visibility and extent.
    QByteArray SaveLayout() const;
    // Reads a layout made by SaveLayout; False, with nothing changed, for anything else. Names
    // that find no tool window are skipped.
    bool LoadLayout(const QByteArray &Data);
    // The tool window a stored name stands for: the first widget of TopParentWin whose
    // objectName contains Name, else the application's widget of exactly that name.
    QWidget *ReloadDockedControl(const QString &Name) const;

    // Shares the site's length among its windows in the proportion of Extents; a site not laid
    // out yet takes them again when it is first shown.
    void SetWindowExtents(const QList<QDockWidget *> &Windows, const QList<int> &Extents);

    // The grip: collapses the site to 0 (keeping SavedSize) or restores SavedSize.
    void ToggleCollapsed();

    // A site that shows only while a window shown in it: an empty edge of the designer takes
    // no room. Off by default (a site on its own keeps its size).
    void SetAutoHide(bool Value);
    bool AutoHide() const { return FAutoHide; }
    // Whether a window docked here is shown.
    bool HasShownWindows() const;
    // The screen area a dragged window is dropped on to dock here: the site, or, while it
    // takes no room, a strip along its edge of the parent.
    QRect DropArea() const;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PlaceSplitter();
    void UpdateAutoHide();

    Qt::Edge FEdge;
    bool FAutoHide = false;
    QList<QPointer<QDockWidget>> FPendingWindows;
    QList<int> FPendingExtents;
    // A sibling, so the parent may free it first.
    QPointer<TDockSplitter> FSplitter;
};

// The site's inner edge: a 6-pixel bar with a grip in its middle.
class TDockSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit TDockSplitter(TqvxDockSite *Site);
    TqvxDockSite *Site() const { return FSite; }
    // Whether a point of the splitter lies on the grip (within 20 pixels of its middle).
    bool OnGrip(const QPoint &Point) const;
    QRect GripRect() const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    TqvxDockSite *FSite;
    bool FPressed = false;
    QPoint FPressPoint;
};

// The small panel that carries combo boxes inside toolbars.
class TqvxTBPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxTBPanel(QWidget *AParent = nullptr);
};

void StoreToolBarLayout(TCustomIniFile &Ini, QToolBar *ToolBar);
void LoadToolBarLayout(TCustomIniFile &Ini, QToolBar *ToolBar);
void StoreDockLayout(TCustomIniFile &Ini, TqvxDockSite *Site);
void LoadDockLayout(TCustomIniFile &Ini, TqvxDockSite *Site);
void StoreFormLayout(TCustomIniFile &Ini, QWidget *Form);
// The same under a section of the caller's choice, for a window whose class is not the form's.
void StoreFormLayout(TCustomIniFile &Ini, QWidget *Form, const QString &Section);
void LoadFormLayout(TCustomIniFile &Ini, QWidget *Form);
// Whether a good part of a window at Rect would be seen on some screen; a stored place that
// would not is not restored.
bool OnSomeScreen(const QRect &Rect);
