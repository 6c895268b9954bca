/*
 * Docks tool windows and toolbars at the edges of a window and keeps their arrangement in an ini
 * file. A TqvxDockSite is a main window used as a plain panel with an empty centre, so Qt's own
 * dock layout arranges the windows in it, while the site itself manages its thickness, its hiding
 * and its splitter. Windows enter through DockWindow and leave through UndockWindow, and an event
 * filter in between tells the site when one is shown or hidden. The store and load functions find
 * sites, bars and windows by object name, so names must be set before a layout is loaded.
 */
#include "controls/qvxDock.h"

#include "IniFiles.h"
#include "QtGuard.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

#include <algorithm>

// --- control bars -----------------------------------------------------------------------------

TqvxControlBar::TqvxControlBar(QMainWindow *Window, Qt::ToolBarArea Area, const QString &Name)
    : QObject(Window), FWindow(Window), FArea(Area)
{
    // The name is what a toolbar's layout stores to find its bar again.
    setObjectName(Name);
}

TqvxControlBar *TqvxControlBar::Of(QMainWindow *Window, QToolBar *ToolBar)
{
    // Window may be null, ToolBar may not. A floating toolbar is in no bar.
    if (!Window || ToolBar->isFloating())
        return nullptr;
    const Qt::ToolBarArea area = Window->toolBarArea(ToolBar);
    // Bars are direct children of their window, so a nested window's bars are not found. With two
    // bars on one area the first one wins.
    for (TqvxControlBar *bar : Window->findChildren<TqvxControlBar *>(Qt::FindDirectChildrenOnly))
        if (bar->Area() == area)
            return bar;
    return nullptr;
}

// --- dock sites -------------------------------------------------------------------------------

namespace {

Qt::DockWidgetArea dockAreaOf(Qt::Edge Edge)
{
    switch (Edge) {
    case Qt::LeftEdge: return Qt::LeftDockWidgetArea;
    case Qt::RightEdge: return Qt::RightDockWidgetArea;
    case Qt::TopEdge: return Qt::TopDockWidgetArea;
    default: return Qt::BottomDockWidgetArea;
    }
}

constexpr int splitterThickness = 6;
// A layout is these four bytes, a version byte and a 16-bit window count, then for each window a
// 16-bit name length, the UTF-8 name, a flags byte (bit 0: shown) and a 16-bit extent. An empty
// layout thus has 7 bytes. parseLayout accepts only this exact version.
constexpr char layoutMagic[] = {'Q', 'V', 'X', 'D'};
constexpr quint8 layoutVersion = 1;
constexpr int maxLayoutWindows = 256;

// High byte first: 300 is written as 01 2C. Higher bits are dropped, so SaveLayout limits each
// value to 16 bits beforehand.
void putU16(QByteArray &Out, int Value)
{
    Out.append(char((Value >> 8) & 0xFF));
    Out.append(char(Value & 0xFF));
}

// A reader that refuses to run past the end of its bytes.
class LayoutReader
{
public:
    explicit LayoutReader(const QByteArray &Data) : FData(Data) {}
    bool Bytes(int N, QByteArray &Out)
    {
        // A failed read moves nothing and leaves Out as it was. The check for a negative N matters
        // because mid would take that as "all the rest".
        if (N < 0 || FPos + N > FData.size())
            return false;
        Out = FData.mid(FPos, N);
        FPos += N;
        return true;
    }
    bool U8(int &Out)
    {
        QByteArray b;
        if (!Bytes(1, b))
            return false;
        // The cast keeps bytes from 0x80 on positive where char is signed.
        Out = quint8(b[0]);
        return true;
    }
    bool U16(int &Out)
    {
        QByteArray b;
        if (!Bytes(2, b))
            return false;
        Out = (quint8(b[0]) << 8) | quint8(b[1]);
        return true;
    }
    bool AtEnd() const { return FPos == FData.size(); }

private:
    // Only a reference is held: the bytes must outlive the reader.
    const QByteArray &FData;
    qsizetype FPos = 0;
};

// Extent is the window's length along the site: its height on a vertical site, its width on a
// horizontal one.
struct LayoutEntry
{
    QString Name;
    bool Visible;
    int Extent;
};

// On failure Entries may already hold the windows read so far; LoadLayout drops them all, so a
// damaged layout is never applied in part.
bool parseLayout(const QByteArray &Data, std::vector<LayoutEntry> &Entries)
{
    LayoutReader r(Data);
    QByteArray magic;
    int version = 0;
    int count = 0;
    if (!r.Bytes(4, magic) || magic != QByteArray(layoutMagic, 4) || !r.U8(version) || version != layoutVersion
        || !r.U16(count) || count > maxLayoutWindows)
        return false;
    for (int i = 0; i < count; ++i) {
        int length = 0;
        int flags = 0;
        int extent = 0;
        QByteArray name;
        // Flag bits other than the lowest are refused as damage.
        if (!r.U16(length) || !r.Bytes(length, name) || !r.U8(flags) || !r.U16(extent) || (flags & ~1))
            return false;
        const QString text = QString::fromUtf8(name);
        // Invalid UTF-8 is replaced while decoding and does not encode back to the same bytes,
        // which is how a damaged name is noticed.
        if (text.isEmpty() || text.toUtf8() != name)
            return false;
        Entries.push_back({text, (flags & 1) != 0, extent});
    }
    // Bytes left over after the last window make the layout invalid too.
    return r.AtEnd();
}

} // namespace

TqvxDockSite::TqvxDockSite(QWidget *AParent, Qt::Edge Edge, const QString &Name)
    : QMainWindow(AParent), FEdge(Edge), FSplitter(new TDockSplitter(this))
{
    // A panel inside its parent, not a window of its own.
    setWindowFlags(Qt::Widget);
    setObjectName(Name);
    // This replaces Qt's default options, so windows cannot be stacked as tabs. Each keeps a place
    // of its own, which the sorting in DockedWindows relies on.
    setDockOptions(QMainWindow::AllowNestedDocks);
    // A main window needs a central widget; one that cannot grow leaves the whole site to the
    // docked windows.
    auto *centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("DockSiteCentre"));
    centre->setMaximumSize(0, 0);
    centre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCentralWidget(centre);
    resize(10, 10);
    // Stays hidden until DockWindow has put a window on the site.
    FSplitter->hide();
}

TqvxDockSite::~TqvxDockSite()
{
    // The splitter is the parent's child; it goes with the site unless the parent freed it.
    delete FSplitter.data();
}

// The thickness, measured across the edge; the extents of the windows run the other way, along it.
int TqvxDockSite::SiteSize() const
{
    return Vertical() ? width() : height();
}

void TqvxDockSite::SetSiteSize(int Value)
{
    // 0 collapses the site and skips the minimum below. Otherwise a request for 40 with a shown
    // window that needs 120 gives 120.
    Value = std::max(0, Value);
    // An open site is never smaller than what its windows need: a window taller than its site
    // would reach under the edge, its last lines out of view.
    if (Value > 0)
        for (const QDockWidget *window : DockedWindows())
            if (!window->isHidden())
                Value = std::max(Value, Vertical() ? window->minimumSizeHint().width() : window->minimumSizeHint().height());
    // A fixed size keeps the parent's layout from stretching or squeezing the site.
    if (Vertical())
        setFixedWidth(Value);
    else
        setFixedHeight(Value);
    // Called directly as well as from resizeEvent, because Qt holds back the resize event of a
    // hidden widget until it is shown.
    PlaceSplitter();
}

QWidget *TqvxDockSite::OwnerOf(const QWidget *Window)
{
    // Dock sites are main windows themselves and have to be passed over, or a docked window would
    // name its site as its owner. Without such an ancestor, or for a null Window, the result is
    // null.
    for (QObject *o = Window ? Window->parent() : nullptr; o; o = o->parent())
        if (qobject_cast<QMainWindow *>(o) && !qobject_cast<TqvxDockSite *>(o))
            return static_cast<QWidget *>(o);
    return nullptr;
}

bool TqvxDockSite::Accepts(const QWidget *Window) const
{
    // Without TopParentWin the site takes windows from anywhere. With it the owner's object name
    // is compared, not its address, and a window without an owner is refused.
    if (!TopParentWin)
        return true;
    const QWidget *owner = OwnerOf(Window);
    return owner && owner->objectName() == TopParentWin->objectName();
}

bool TqvxDockSite::DockWindow(QDockWidget *Window)
{
    if (!Window || !Accepts(Window))
        return false;
    // Read before docking, since the layout gives the window another size. It may widen the site
    // further down.
    const int remembered = Vertical() ? Window->width() : Window->height();
    // Also read before the parent changes: a window already docked here is only shown again, and
    // the others keep their lengths.
    const bool arrived = Window->parent() != this || Window->isFloating();
    if (Window->parent() != this) {
        // The old site lets go first, so that it removes its event filter and hides its splitter
        // and itself if nothing is left.
        if (auto *previous = qobject_cast<TqvxDockSite *>(Window->parentWidget()))
            previous->UndockWindow(Window);
        Window->setFloating(false);
        addDockWidget(dockAreaOf(FEdge), Window, Vertical() ? Qt::Vertical : Qt::Horizontal);
        // Lets eventFilter hear when the window is shown or hidden. A window that merely floated
        // above this site still has the filter.
        Window->installEventFilter(this);
    } else if (Window->isFloating()) {
        // Floating above its own site: back into it.
        Window->setFloating(false);
        addDockWidget(dockAreaOf(FEdge), Window, Vertical() ? Qt::Vertical : Qt::Horizontal);
    }
    // Shown before UpdateAutoHide, which opens the site only for a window that is not hidden.
    Window->show();
    UpdateAutoHide();
    // Docking only ever widens the site: a window 200 wide brings a site of 120 to 200, a narrower
    // one changes nothing.
    if (remembered > SiteSize())
        SetSiteSize(remembered);
    // A window let go on a shown site with others in it would get only its smallest size: the
    // site's length is shared out evenly.
    if (arrived && isVisible()) {
        // Hidden windows take no share. Three shown windows on a site 600 high get 200 each.
        QList<QDockWidget *> shown = DockedWindows();
        shown.removeIf([](const QDockWidget *w) { return w->isHidden(); });
        if (shown.size() > 1)
            SetWindowExtents(shown, QList<int>(shown.size(), std::max(1, int((Vertical() ? height() : width()) / shown.size()))));
    }
    // Needed apart from UpdateAutoHide, which does nothing while auto-hide is off.
    if (FSplitter)
        FSplitter->show();
    PlaceSplitter();
    return true;
}

QList<QDockWidget *> TqvxDockSite::DockWindows(const QList<QDockWidget *> &Windows)
{
    // Collects only the windows the site accepted, each once. LoadLayout relies on this to leave
    // refused windows alone.
    QList<QDockWidget *> docked;
    for (QDockWidget *window : Windows)
        if (!docked.contains(window) && DockWindow(window))
            docked << window;
    if (docked.size() < 2)
        return docked;
    // A window joins a site at its end, and where the others stand is known only once the site
    // is laid out again: taken out and put back one after the other, they stand in the order
    // asked for, each as shown or hidden as it was.
    for (QDockWidget *window : docked) {
        // removeDockWidget hides the window, so its state has to be read before.
        const bool hidden = window->isHidden();
        removeDockWidget(window);
        addDockWidget(dockAreaOf(FEdge), window, Vertical() ? Qt::Vertical : Qt::Horizontal);
        window->setVisible(!hidden);
    }
    return docked;
}

void TqvxDockSite::UndockWindow(QDockWidget *Window)
{
    if (!Window || Window->parent() != this)
        return;
    // Counted before the removal. The list is also empty when the window leaving was floating
    // above the site, since DockedWindows leaves out floating ones.
    const QList<QDockWidget *> docked = DockedWindows();
    const bool last = docked.isEmpty() || (docked.size() == 1 && docked.front() == Window);
    removeDockWidget(Window);
    // Taken off before the change of parent, so the hiding that it causes does not reach this
    // site; UpdateAutoHide is called at the end instead.
    Window->removeEventFilter(this);
    // The window goes to the main window that owns the site, or failing that to the site's parent.
    // Qt hides a widget when its parent changes, so a caller that wants the window seen must show
    // it, as DockWindow does.
    Window->setParent(OwnerOf(this) ? OwnerOf(this) : parentWidget(), Qt::Tool);
    Window->setFloating(true);
    if (last && FSplitter)
        FSplitter->hide();
    UpdateAutoHide();
}

void TqvxDockSite::SetAutoHide(bool Value)
{
    // Switching on takes effect at once; switching off leaves the site as shown or hidden as it
    // is.
    FAutoHide = Value;
    UpdateAutoHide();
}

bool TqvxDockSite::HasShownWindows() const
{
    const QList<QDockWidget *> windows = DockedWindows();
    // isHidden rather than isVisible: a window on a hidden site is not visible but may well not be
    // hidden itself, and such a window must be able to bring the site back.
    return std::any_of(windows.begin(), windows.end(), [](const QDockWidget *w) { return !w->isHidden() && !w->isFloating(); });
}

// The area is in global coordinates; an empty rectangle means that no drop is taken.
QRect TqvxDockSite::DropArea() const
{
    constexpr int strip = 24;
    const QWidget *parent = parentWidget();
    // A site on a panel that is not shown (the code panel on a page) takes no drops.
    if (!parent || !parent->isVisible())
        return {};
    if (!isHidden() && SiteSize() > 0) {
        QRect r(mapToGlobal(QPoint(0, 0)), size());
        // A thin site is as easy to hit as a hidden one.
        if (Vertical() && r.width() < strip)
            r.setWidth(strip);
        else if (!Vertical() && r.height() < strip)
            r.setHeight(strip);
        return r;
    }
    // A hidden or collapsed site offers a strip along the inside of its parent's edge. With a
    // parent whose left is 0 and whose width is 800, the right strip covers 776 to 799.
    const QRect p(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    switch (FEdge) {
    case Qt::LeftEdge: return QRect(p.left(), p.top(), strip, p.height());
    case Qt::RightEdge: return QRect(p.right() - strip + 1, p.top(), strip, p.height());
    case Qt::TopEdge: return QRect(p.left(), p.top(), p.width(), strip);
    default: return QRect(p.left(), p.bottom() - strip + 1, p.width(), strip);
    }
}

void TqvxDockSite::UpdateAutoHide()
{
    if (!FAutoHide)
        return;
    // Visibility is changed only where it differs from what is wanted, so repeated calls cause no
    // further show or hide events.
    const bool shown = HasShownWindows();
    // A site without a layout of its parent to keep it hidden is left alone.
    if (isHidden() == shown)
        setVisible(shown);
    if (FSplitter && FSplitter->isHidden() == shown)
        FSplitter->setVisible(shown);
}

bool TqvxDockSite::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    // These two are sent when a window itself is shown or hidden, not when its site is. Hiding the
    // site from UpdateAutoHide therefore does not call back in here.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (Watched->parent() == this)
            UpdateAutoHide();
        break;
    default: break;
    }
    // The filter only listens; the event goes on to the window unless the base class stops it.
    return QMainWindow::eventFilter(Watched, Event);
}

QList<QDockWidget *> TqvxDockSite::DockedWindows() const
{
    // A window dragged out floats above the site it came from, still its child: it is not
    // docked here any more.
    QList<QDockWidget *> windows = findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly);
    windows.removeIf([](const QDockWidget *w) { return w->isFloating(); });
    // The order of the children is the order they came to the site, not where they stand: a
    // window dragged out and dropped back stands last. The layout places them; a hidden one
    // keeps the place it had.
    std::stable_sort(windows.begin(), windows.end(), [this](const QDockWidget *A, const QDockWidget *B) {
        // Windows not laid out yet may share a position; the stable sort then keeps the order in
        // which they came.
        return Vertical() ? A->y() < B->y() : A->x() < B->x();
    });
    return windows;
}

QByteArray TqvxDockSite::SaveLayout() const
{
    QByteArray out(layoutMagic, 4);
    out.append(char(layoutVersion));
    const QList<QDockWidget *> windows = DockedWindows();
    // The count and the loop below are cut at the same limit, which is also the highest count
    // parseLayout accepts.
    putU16(out, int(std::min<qsizetype>(windows.size(), maxLayoutWindows)));
    for (const QDockWidget *w : windows.mid(0, maxLayoutWindows)) {
        const QByteArray name = w->objectName().toUtf8().left(0xFFFF);
        putU16(out, int(name.size()));
        out.append(name);
        // isHidden keeps a window marked as shown even when the layout is saved while the whole
        // site is hidden.
        out.append(char(w->isHidden() ? 0 : 1));
        putU16(out, std::clamp(Vertical() ? w->height() : w->width(), 0, 0xFFFF));
    }
    return out;
}

bool TqvxDockSite::LoadLayout(const QByteArray &Data)
{
    // False means damaged data and nothing changed. Names that find no window are skipped and the
    // result is still true.
    std::vector<LayoutEntry> entries;
    if (!parseLayout(Data, entries))
        return false;
    QList<QDockWidget *> windows;
    QList<int> extents;
    std::vector<bool> visible;
    for (const LayoutEntry &e : entries) {
        // Anything but a tool window of this designer is skipped.
        auto *w = qobject_cast<QDockWidget *>(ReloadDockedControl(e.Name));
        // Two entries may lead to the same window; the first one counts.
        if (!w || !Accepts(w) || windows.contains(w))
            continue;
        // The three lists are filled together, so one index means the same window in each of them
        // below.
        windows << w;
        extents << e.Extent;
        visible.push_back(e.Visible);
    }
    const QList<QDockWidget *> docked = DockWindows(windows);
    // DockWindow shows whatever it docks, so the saved visibility can be applied only afterwards.
    // The extents follow last, because SetWindowExtents drops windows that are not on this site.
    for (qsizetype i = 0; i < windows.size(); ++i)
        if (docked.contains(windows[i]))
            windows[i]->setVisible(visible[size_t(i)]);
    if (!windows.isEmpty())
        SetWindowExtents(windows, extents);
    return true;
}

void TqvxDockSite::SetWindowExtents(const QList<QDockWidget *> &Windows, const QList<int> &Extents)
{
    QList<QDockWidget *> windows;
    QList<int> extents;
    // Windows and extents are filtered in pairs, and the shorter list ends the loop. An extent of
    // 0 is raised to 1.
    for (qsizetype i = 0; i < Windows.size() && i < Extents.size(); ++i)
        if (Windows[i] && Windows[i]->parentWidget() == this && !Windows[i]->isFloating()) {
            windows << Windows[i];
            extents << std::max(1, Extents[i]);
        }
    // Each call replaces what was pending. The sizes are kept even when applied at once, for the
    // next showEvent to give them again.
    FPendingWindows.clear();
    FPendingExtents = extents;
    for (QDockWidget *w : windows)
        FPendingWindows << w;
    if (!windows.isEmpty())
        resizeDocks(windows, extents, Vertical() ? Qt::Vertical : Qt::Horizontal);
}

void TqvxDockSite::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    if (FPendingWindows.isEmpty())
        return;
    // Sizes given before the first layout are lost to it: they are given again once it ran.
    QMetaObject::invokeMethod(this, [this] {
        GuardedCall("TqvxDockSite::showEvent", [this] {
            QList<QDockWidget *> windows;
            QList<int> extents;
            // This runs later from the event queue, so a window may have been destroyed, moved or
            // floated meanwhile and is checked once more.
            for (qsizetype i = 0; i < FPendingWindows.size(); ++i)
                if (FPendingWindows[i] && FPendingWindows[i]->parentWidget() == this && !FPendingWindows[i]->isFloating()) {
                    windows << FPendingWindows[i];
                    extents << FPendingExtents[i];
                }
            // Dropped once used, so a later hide and show keeps the sizes the user has dragged
            // since.
            FPendingWindows.clear();
            FPendingExtents.clear();
            if (!windows.isEmpty())
                resizeDocks(windows, extents, Vertical() ? Qt::Vertical : Qt::Horizontal);
        });
    }, Qt::QueuedConnection);
}

QWidget *TqvxDockSite::ReloadDockedControl(const QString &Name) const
{
    if (Name.isEmpty())
        return nullptr;
    if (TopParentWin) {
        // Under TopParentWin part of the name is enough: "Tree" also finds "TreePanel", and the
        // first hit counts. If nothing matches there is no wider search.
        const QList<QWidget *> children = TopParentWin->findChildren<QWidget *>();
        if (!children.isEmpty()) {
            for (QWidget *c : children)
                if (c->objectName().contains(Name))
                    return c;
            return nullptr;
        }
    }
    // Without a TopParentWin, or with one that has no child widgets, the whole application is
    // searched and the name must match exactly.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == Name)
            return w;
    return nullptr;
}

void TqvxDockSite::ToggleCollapsed()
{
    // Size 0 is the only sign of a collapsed site. A site of 180 stores 180 in SavedSize and goes
    // to 0; the next call brings back 180, or more if its windows need it.
    const int size = SiteSize();
    if (size != 0) {
        SavedSize = size;
        SetSiteSize(0);
    } else {
        SetSiteSize(SavedSize);
    }
}

void TqvxDockSite::resizeEvent(QResizeEvent *Event)
{
    QMainWindow::resizeEvent(Event);
    PlaceSplitter();
}

// The splitter is the site's sibling, not its child, so it does not move along by itself.
void TqvxDockSite::moveEvent(QMoveEvent *Event)
{
    QMainWindow::moveEvent(Event);
    PlaceSplitter();
}

void TqvxDockSite::PlaceSplitter()
{
    if (!FSplitter)
        return;
    // Keeps both under one parent after the site has been moved to another; the coordinates below
    // are those of that parent.
    if (FSplitter->parentWidget() != parentWidget())
        FSplitter->setParent(parentWidget());
    // A splitter its parent's layout places beside the site is left where the layout puts it.
    if (const QLayout *layout = parentWidget() ? parentWidget()->layout() : nullptr; layout && layout->indexOf(FSplitter) >= 0)
        return;
    // The splitter lies against the site's inner side. A left site at x 0 and 200 wide puts it at
    // x 200; a right site at x 600 puts it at 594.
    const QRect r = geometry();
    switch (FEdge) {
    case Qt::LeftEdge: FSplitter->setGeometry(r.x() + r.width(), r.y(), splitterThickness, r.height()); break;
    case Qt::RightEdge: FSplitter->setGeometry(r.x() - splitterThickness, r.y(), splitterThickness, r.height()); break;
    case Qt::TopEdge: FSplitter->setGeometry(r.x(), r.y() + r.height(), r.width(), splitterThickness); break;
    case Qt::BottomEdge: FSplitter->setGeometry(r.x(), r.y() - splitterThickness, r.width(), splitterThickness); break;
    }
}

// --- splitter ---------------------------------------------------------------------------------

TDockSplitter::TDockSplitter(TqvxDockSite *Site) : QWidget(Site->parentWidget()), FSite(Site)
{
    setObjectName(Site->objectName() + QLatin1String("Splitter"));
    // The cursor shape has to follow the mouse with no button held.
    setMouseTracking(true);
}

bool TDockSplitter::OnGrip(const QPoint &Point) const
{
    // The grip answers to points less than 20 pixels from the middle: on a splitter 400 high, y
    // 181 to 219. That is a little more than the part painted.
    if (FSite->Vertical())
        return std::abs(Point.y() - height() / 2) < 20;
    return std::abs(Point.x() - width() / 2) < 20;
}

QRect TDockSplitter::GripRect() const
{
    // (left, top, right, bottom) with the right and bottom edges excluded.
    if (FSite->Vertical())
        return QRect(QPoint(0, height() / 2 - 14), QPoint(5, height() / 2 + 14));
    return QRect(QPoint(width() / 2 - 14, 0), QPoint(width() / 2 + 14, 5));
}

void TDockSplitter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(GripRect(), QColor(208, 208, 192));
    const bool vertical = FSite->Vertical();
    // Seven dots 3 pixels apart, from 9 before the middle to 9 after it, each grey with a white
    // corner pixel.
    for (int i = 0; i < 7; ++i) {
        const int x = vertical ? 2 : width() / 2 - 9 + 3 * i;
        const int y = vertical ? height() / 2 - 9 + 3 * i : 2;
        p.fillRect(x, y, 2, 2, QColor(128, 128, 128));
        p.fillRect(x, y, 1, 1, Qt::white);
    }
}

void TDockSplitter::mousePressEvent(QMouseEvent *Event)
{
    GuardedCall("TDockSplitter::mousePressEvent", [&] {
        if (Event->button() != Qt::LeftButton)
            return;
        // A press on the grip folds or unfolds the site at once and starts no drag, as FPressed
        // stays false.
        if (OnGrip(Event->position().toPoint())) {
            FSite->ToggleCollapsed();
            return;
        }
        FPressed = true;
        FPressPoint = Event->position().toPoint();
    });
}

void TDockSplitter::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    const bool vertical = FSite->Vertical();
    if (!FPressed) {
        setCursor(OnGrip(pos) ? Qt::PointingHandCursor : (vertical ? Qt::SplitHCursor : Qt::SplitVCursor));
        return;
    }
    // Positions are relative to the splitter, which moves with the site. Pressed at x 3 and moved
    // to 13, a left site grows from 200 to 210, and the splitter's own move brings the mouse back
    // to 3. FPressPoint must therefore stay unchanged during the drag.
    const int dx = pos.x() - FPressPoint.x();
    const int dy = pos.y() - FPressPoint.y();
    int size = FSite->SiteSize();
    // Right and bottom sites grow when the mouse moves left or up, hence the minus. SetSiteSize
    // sees to the limits.
    switch (FSite->Edge()) {
    case Qt::LeftEdge: size += dx; break;
    case Qt::RightEdge: size -= dx; break;
    case Qt::TopEdge: size += dy; break;
    case Qt::BottomEdge: size -= dy; break;
    }
    FSite->SetSiteSize(size);
}

void TDockSplitter::mouseReleaseEvent(QMouseEvent *)
{
    FPressed = false;
}

TqvxTBPanel::TqvxTBPanel(QWidget *AParent) : QWidget(AParent)
{
    // The background is not filled, so the parent's shows through.
    resize(8, 8);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// --- layout persistence -----------------------------------------------------------------------

namespace {

QString toolBarSection(const QToolBar *ToolBar)
{
    // The object name is the key, so two toolbars without a name would share one section.
    return QLatin1String("ToolBar5.") + ToolBar->objectName();
}

QMainWindow *windowOf(const QToolBar *ToolBar)
{
    return qobject_cast<QMainWindow *>(ToolBar->parentWidget());
}

void floatToolBar(QToolBar *ToolBar, const QRect &Rect)
{
    QMainWindow *window = windowOf(ToolBar);
    // An already floating toolbar is only placed anew. Otherwise it leaves the window's layout but
    // keeps the window as its parent, which windowOf depends on.
    if (!ToolBar->isFloating()) {
        if (window)
            window->removeToolBar(ToolBar);
        ToolBar->setParent(window, Qt::Tool | Qt::FramelessWindowHint);
    }
    ToolBar->setGeometry(Rect);
}

void dockToolBar(QToolBar *ToolBar, TqvxControlBar *Bar)
{
    // Turned from a window back into a plain child before the main window takes it into the bar's
    // area.
    if (ToolBar->isFloating())
        ToolBar->setWindowFlags(Qt::Widget);
    Bar->Window()->addToolBar(Bar->Area(), ToolBar);
}

// Hexadecimal text of whole bytes only: anything else is a damaged value.
bool hexToBytes(const QString &Text, QByteArray &Bytes)
{
    // QByteArray::fromHex skips characters that are not hexadecimal, so damage has to be looked
    // for here. Empty text passes and gives no bytes.
    if (Text.size() % 2 != 0)
        return false;
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    Bytes = QByteArray::fromHex(Text.toLatin1());
    return true;
}

} // namespace

bool OnSomeScreen(const QRect &Rect)
{
    if (Rect.width() < 8 || Rect.height() < 8 || Rect.width() > 20000 || Rect.height() > 20000)
        return false;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(Rect);
        // One screen alone must show at least 50 by 20 pixels of the rectangle, or all of a
        // smaller side. A toolbar 200 by 30 with 40 pixels in view is refused; one 30 wide has to
        // be in view over its full width.
        if (common.width() >= std::min(Rect.width(), 50) && common.height() >= std::min(Rect.height(), 20))
            return true;
    }
    return false;
}

void StoreToolBarLayout(TCustomIniFile &Ini, QToolBar *ToolBar)
{
    const QString section = toolBarSection(ToolBar);
    Ini.WriteBool(section, QStringLiteral("Float"), ToolBar->isFloating());
    // isHidden, so a toolbar counts as shown even when its window is not on screen at that moment.
    Ini.WriteBool(section, QStringLiteral("Visible"), !ToolBar->isHidden());
    const QRect r = ToolBar->geometry();
    Ini.WriteInteger(section, QStringLiteral("Left"), r.x());
    Ini.WriteInteger(section, QStringLiteral("Top"), r.y());
    Ini.WriteInteger(section, QStringLiteral("Width"), r.width());
    Ini.WriteInteger(section, QStringLiteral("Height"), r.height());
    // Not written for a floating toolbar, so an earlier bar name stays in the file.
    // LoadToolBarLayout falls back on it when the floating place is refused.
    if (TqvxControlBar *bar = TqvxControlBar::Of(windowOf(ToolBar), ToolBar))
        Ini.WriteString(section, QStringLiteral("Dock5"), bar->objectName());
}

void LoadToolBarLayout(TCustomIniFile &Ini, QToolBar *ToolBar)
{
    const QString section = toolBarSection(ToolBar);
    const QRect current = ToolBar->geometry();
    // A missing value keeps the current one, and a negative size becomes 0.
    const QRect r(Ini.ReadInteger(section, QStringLiteral("Left"), current.x()),
                  Ini.ReadInteger(section, QStringLiteral("Top"), current.y()),
                  std::max(0, Ini.ReadInteger(section, QStringLiteral("Width"), current.width())),
                  std::max(0, Ini.ReadInteger(section, QStringLiteral("Height"), current.height())));
    // Hidden while it moves; the stored visibility is applied at the very end.
    ToolBar->hide();
    // A floating place off every screen, or of no size, is damage: the toolbar stays in its bar.
    if (Ini.ReadBool(section, QStringLiteral("Float"), false) && OnSomeScreen(r)) {
        floatToolBar(ToolBar, r);
    } else {
        QMainWindow *window = windowOf(ToolBar);
        TqvxControlBar *currentBar = TqvxControlBar::Of(window, ToolBar);
        const QString name = Ini.ReadString(section, QStringLiteral("Dock5"), currentBar ? currentBar->objectName() : QString());
        // Only a control bar of the toolbar's own window can take it.
        auto *bar = window && !name.isEmpty() ? qobject_cast<TqvxControlBar *>(window->findChild<QObject *>(name)) : nullptr;
        // A toolbar already in the right bar is not added again, since that would move it within
        // the bar. An unknown name leaves it where it is.
        if (bar && (bar != currentBar || ToolBar->isFloating()))
            dockToolBar(ToolBar, bar);
        if (ToolBar->isFloating())
            ToolBar->setGeometry(r);
        else
            ToolBar->resize(r.size());
    }
    ToolBar->setVisible(Ini.ReadBool(section, QStringLiteral("Visible"), true));
}

void StoreDockLayout(TCustomIniFile &Ini, TqvxDockSite *Site)
{
    const QString section = QLatin1String("Dock5.") + Site->objectName();
    QBuffer buffer;
    // The bytes are set before the buffer is opened, and reading starts at the first of them.
    buffer.setData(Site->SaveLayout());
    buffer.open(QIODevice::ReadOnly);
    Ini.WriteString(section, QStringLiteral("Data2005"), StreamToHex(buffer));
    // Both dimensions are written; LoadDockLayout reads back only the one across the site's edge.
    Ini.WriteInteger(section, QStringLiteral("Width"), Site->width());
    Ini.WriteInteger(section, QStringLiteral("Height"), Site->height());
    Ini.WriteInteger(section, QStringLiteral("Size"), Site->SavedSize);
}

void LoadDockLayout(TCustomIniFile &Ini, TqvxDockSite *Site)
{
    const QString section = QLatin1String("Dock5.") + Site->objectName();
    QByteArray bytes;
    // The windows come first because docking may widen the site; the stored size then has the last
    // word. A missing or damaged value leaves the windows as they are.
    if (hexToBytes(Ini.ReadString(section, QStringLiteral("Data2005"), QString()), bytes) && !bytes.isEmpty())
        Site->LoadLayout(bytes);
    const int current = Site->SiteSize();
    const int size = Site->Vertical() ? Ini.ReadInteger(section, QStringLiteral("Width"), current)
                                      : Ini.ReadInteger(section, QStringLiteral("Height"), current);
    // A size no screen has is damage: the site keeps the one it has.
    Site->SetSiteSize(size >= 0 && size <= 10000 ? size : current);
    const int saved = Ini.ReadInteger(section, QStringLiteral("Size"), 100);
    // 0 is refused here though it is a valid site size: ToggleCollapsed would otherwise unfold the
    // site to nothing. Values such as -5 or 20000 become 100.
    Site->SavedSize = saved > 0 && saved <= 10000 ? saved : 100;
}

void StoreFormLayout(TCustomIniFile &Ini, QWidget *Form)
{
    // The class name is the key, so forms of one class share a section unless the caller passes
    // one of its own. LoadFormLayout reads the class section.
    StoreFormLayout(Ini, Form, QLatin1String("Form5.") + QLatin1String(Form->metaObject()->className()));
}

void StoreFormLayout(TCustomIniFile &Ini, QWidget *Form, const QString &Section)
{
    const QString &section = Section;
    const QRect r = Form->geometry();
    Ini.WriteInteger(section, QStringLiteral("Left"), r.x());
    Ini.WriteInteger(section, QStringLiteral("Top"), r.y());
    Ini.WriteInteger(section, QStringLiteral("Width"), r.width());
    Ini.WriteInteger(section, QStringLiteral("Height"), r.height());
    Ini.WriteBool(section, QStringLiteral("Maximized"), Form->windowState() & Qt::WindowMaximized);
    Ini.WriteBool(section, QStringLiteral("Visible"), !Form->isHidden());
    // A tool window floating above its site is not docked there.
    auto *site = qobject_cast<TqvxDockSite *>(Form->parentWidget());
    if (auto *dock = qobject_cast<QDockWidget *>(Form); dock && dock->isFloating())
        site = nullptr;
    // Written even when empty, so a window that has been undocked loses the site stored earlier.
    Ini.WriteString(section, QStringLiteral("Dock5"), site ? site->objectName() : QString());
}

void LoadFormLayout(TCustomIniFile &Ini, QWidget *Form)
{
    // A form inside an MDI subwindow gets nothing applied: no geometry, no docking and no
    // visibility.
    if (qobject_cast<QMdiSubWindow *>(Form->parentWidget()))
        return;
    const QString section = QLatin1String("Form5.") + QLatin1String(Form->metaObject()->className());
    if (Ini.ReadBool(section, QStringLiteral("Maximized"), false)) {
        // The flag is added to the state the form has, and the stored geometry is not applied.
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
    } else {
        const QRect current = Form->geometry();
        Form->setGeometry(Ini.ReadInteger(section, QStringLiteral("Left"), current.x()),
                          Ini.ReadInteger(section, QStringLiteral("Top"), current.y()),
                          std::max(0, Ini.ReadInteger(section, QStringLiteral("Width"), current.width())),
                          std::max(0, Ini.ReadInteger(section, QStringLiteral("Height"), current.height())));
    }
    const QString dock = Ini.ReadString(section, QStringLiteral("Dock5"), QString());
    // The site is looked for under the form's own main window, so a form without one is not
    // docked. This follows the geometry because DockWindow takes the window's size as the
    // thickness the site should have.
    QWidget *owner = TqvxDockSite::OwnerOf(Form);
    if (!dock.isEmpty() && owner) {
        // A name of something else than a dock site, or a form that cannot dock, is skipped.
        auto *site = qobject_cast<TqvxDockSite *>(owner->findChild<QObject *>(dock));
        if (auto *window = qobject_cast<QDockWidget *>(Form); site && window)
            site->DockWindow(window);
    }
    // Comes after docking, since DockWindow shows the window even if it was stored as hidden. The
    // visibility of a TqvxCustomDesigner is left as it is.
    if (!dynamic_cast<TqvxCustomDesigner *>(Form))
        Form->setVisible(Ini.ReadBool(section, QStringLiteral("Visible"), true));
}
