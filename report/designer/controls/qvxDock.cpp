#include "controls/qvxDock.h"

#include "IniFiles.h"
#include "QtGuard.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

#include <algorithm>

// --- control bars -----------------------------------------------------------------------------

TqvxControlBar::TqvxControlBar(QMainWindow *Window, Qt::ToolBarArea Area, const QString &Name)
    : QObject(Window), FWindow(Window), FArea(Area)
{
    setObjectName(Name);
}

TqvxControlBar *TqvxControlBar::Of(QMainWindow *Window, QToolBar *ToolBar)
{
    if (!Window || ToolBar->isFloating())
        return nullptr;
    const Qt::ToolBarArea area = Window->toolBarArea(ToolBar);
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
constexpr char layoutMagic[] = {'Q', 'V', 'X', 'D'};
constexpr quint8 layoutVersion = 1;
constexpr int maxLayoutWindows = 256;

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
    const QByteArray &FData;
    qsizetype FPos = 0;
};

struct LayoutEntry
{
    QString Name;
    bool Visible;
    int Extent;
};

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
        if (!r.U16(length) || !r.Bytes(length, name) || !r.U8(flags) || !r.U16(extent) || (flags & ~1))
            return false;
        const QString text = QString::fromUtf8(name);
        if (text.isEmpty() || text.toUtf8() != name)
            return false;
        Entries.push_back({text, (flags & 1) != 0, extent});
    }
    return r.AtEnd();
}

} // namespace

TqvxDockSite::TqvxDockSite(QWidget *AParent, Qt::Edge Edge, const QString &Name)
    : QMainWindow(AParent), FEdge(Edge), FSplitter(new TDockSplitter(this))
{
    // A panel inside its parent, not a window of its own.
    setWindowFlags(Qt::Widget);
    setObjectName(Name);
    setDockOptions(QMainWindow::AllowNestedDocks);
    resize(10, 10);
    FSplitter->hide();
}

TqvxDockSite::~TqvxDockSite()
{
    // The splitter is the parent's child; it goes with the site unless the parent freed it.
    delete FSplitter.data();
}

int TqvxDockSite::SiteSize() const
{
    return Vertical() ? width() : height();
}

void TqvxDockSite::SetSiteSize(int Value)
{
    Value = std::max(0, Value);
    if (Vertical())
        setFixedWidth(Value);
    else
        setFixedHeight(Value);
    PlaceSplitter();
}

QWidget *TqvxDockSite::OwnerOf(const QWidget *Window)
{
    for (QObject *o = Window ? Window->parent() : nullptr; o; o = o->parent())
        if (qobject_cast<QMainWindow *>(o) && !qobject_cast<TqvxDockSite *>(o))
            return static_cast<QWidget *>(o);
    return nullptr;
}

bool TqvxDockSite::Accepts(const QWidget *Window) const
{
    if (!TopParentWin)
        return true;
    const QWidget *owner = OwnerOf(Window);
    return owner && owner->objectName() == TopParentWin->objectName();
}

bool TqvxDockSite::DockWindow(QDockWidget *Window)
{
    if (!Window || !Accepts(Window))
        return false;
    const int remembered = Vertical() ? Window->width() : Window->height();
    if (Window->parent() != this) {
        if (auto *previous = qobject_cast<TqvxDockSite *>(Window->parentWidget()))
            previous->UndockWindow(Window);
        Window->setFloating(false);
        addDockWidget(dockAreaOf(FEdge), Window, Vertical() ? Qt::Vertical : Qt::Horizontal);
    }
    Window->show();
    if (remembered > SiteSize())
        SetSiteSize(remembered);
    if (FSplitter)
        FSplitter->show();
    PlaceSplitter();
    return true;
}

void TqvxDockSite::UndockWindow(QDockWidget *Window)
{
    if (!Window || Window->parent() != this)
        return;
    const bool last = DockedWindows().size() <= 1;
    removeDockWidget(Window);
    Window->setParent(OwnerOf(this) ? OwnerOf(this) : parentWidget(), Qt::Tool);
    Window->setFloating(true);
    if (last && FSplitter)
        FSplitter->hide();
}

QList<QDockWidget *> TqvxDockSite::DockedWindows() const
{
    return findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly);
}

QByteArray TqvxDockSite::SaveLayout() const
{
    QByteArray out(layoutMagic, 4);
    out.append(char(layoutVersion));
    const QList<QDockWidget *> windows = DockedWindows();
    putU16(out, int(std::min<qsizetype>(windows.size(), maxLayoutWindows)));
    for (const QDockWidget *w : windows.mid(0, maxLayoutWindows)) {
        const QByteArray name = w->objectName().toUtf8().left(0xFFFF);
        putU16(out, int(name.size()));
        out.append(name);
        out.append(char(w->isHidden() ? 0 : 1));
        putU16(out, std::clamp(Vertical() ? w->height() : w->width(), 0, 0xFFFF));
    }
    return out;
}

bool TqvxDockSite::LoadLayout(const QByteArray &Data)
{
    std::vector<LayoutEntry> entries;
    if (!parseLayout(Data, entries))
        return false;
    QList<QDockWidget *> windows;
    QList<int> extents;
    std::vector<bool> visible;
    for (const LayoutEntry &e : entries) {
        // Anything but a tool window of this designer is skipped.
        auto *w = qobject_cast<QDockWidget *>(ReloadDockedControl(e.Name));
        if (!w || !Accepts(w) || windows.contains(w))
            continue;
        windows << w;
        extents << e.Extent;
        visible.push_back(e.Visible);
    }
    for (qsizetype i = 0; i < windows.size(); ++i) {
        DockWindow(windows[i]);
        windows[i]->setVisible(visible[size_t(i)]);
    }
    if (!windows.isEmpty())
        resizeDocks(windows, extents, Vertical() ? Qt::Vertical : Qt::Horizontal);
    return true;
}

QWidget *TqvxDockSite::ReloadDockedControl(const QString &Name) const
{
    if (Name.isEmpty())
        return nullptr;
    if (TopParentWin) {
        const QList<QWidget *> children = TopParentWin->findChildren<QWidget *>();
        if (!children.isEmpty()) {
            for (QWidget *c : children)
                if (c->objectName().contains(Name))
                    return c;
            return nullptr;
        }
    }
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == Name)
            return w;
    return nullptr;
}

void TqvxDockSite::ToggleCollapsed()
{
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

void TqvxDockSite::moveEvent(QMoveEvent *Event)
{
    QMainWindow::moveEvent(Event);
    PlaceSplitter();
}

void TqvxDockSite::PlaceSplitter()
{
    if (!FSplitter)
        return;
    if (FSplitter->parentWidget() != parentWidget())
        FSplitter->setParent(parentWidget());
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
    setMouseTracking(true);
}

bool TDockSplitter::OnGrip(const QPoint &Point) const
{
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
    const int dx = pos.x() - FPressPoint.x();
    const int dy = pos.y() - FPressPoint.y();
    int size = FSite->SiteSize();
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
    resize(8, 8);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// --- layout persistence -----------------------------------------------------------------------

namespace {

QString toolBarSection(const QToolBar *ToolBar)
{
    return QLatin1String("ToolBar5.") + ToolBar->objectName();
}

QMainWindow *windowOf(const QToolBar *ToolBar)
{
    return qobject_cast<QMainWindow *>(ToolBar->parentWidget());
}

void floatToolBar(QToolBar *ToolBar, const QRect &Rect)
{
    QMainWindow *window = windowOf(ToolBar);
    if (!ToolBar->isFloating()) {
        if (window)
            window->removeToolBar(ToolBar);
        ToolBar->setParent(window, Qt::Tool | Qt::FramelessWindowHint);
    }
    ToolBar->setGeometry(Rect);
}

void dockToolBar(QToolBar *ToolBar, TqvxControlBar *Bar)
{
    if (ToolBar->isFloating())
        ToolBar->setWindowFlags(Qt::Widget);
    Bar->Window()->addToolBar(Bar->Area(), ToolBar);
}

// Hexadecimal text of whole bytes only: anything else is a damaged value.
bool hexToBytes(const QString &Text, QByteArray &Bytes)
{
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

void StoreToolBarLayout(TCustomIniFile &Ini, QToolBar *ToolBar)
{
    const QString section = toolBarSection(ToolBar);
    Ini.WriteBool(section, QStringLiteral("Float"), ToolBar->isFloating());
    Ini.WriteBool(section, QStringLiteral("Visible"), !ToolBar->isHidden());
    const QRect r = ToolBar->geometry();
    Ini.WriteInteger(section, QStringLiteral("Left"), r.x());
    Ini.WriteInteger(section, QStringLiteral("Top"), r.y());
    Ini.WriteInteger(section, QStringLiteral("Width"), r.width());
    Ini.WriteInteger(section, QStringLiteral("Height"), r.height());
    if (TqvxControlBar *bar = TqvxControlBar::Of(windowOf(ToolBar), ToolBar))
        Ini.WriteString(section, QStringLiteral("Dock5"), bar->objectName());
}

void LoadToolBarLayout(TCustomIniFile &Ini, QToolBar *ToolBar)
{
    const QString section = toolBarSection(ToolBar);
    const QRect current = ToolBar->geometry();
    const QRect r(Ini.ReadInteger(section, QStringLiteral("Left"), current.x()),
                  Ini.ReadInteger(section, QStringLiteral("Top"), current.y()),
                  std::max(0, Ini.ReadInteger(section, QStringLiteral("Width"), current.width())),
                  std::max(0, Ini.ReadInteger(section, QStringLiteral("Height"), current.height())));
    ToolBar->hide();
    if (Ini.ReadBool(section, QStringLiteral("Float"), false)) {
        floatToolBar(ToolBar, r);
    } else {
        QMainWindow *window = windowOf(ToolBar);
        TqvxControlBar *currentBar = TqvxControlBar::Of(window, ToolBar);
        const QString name = Ini.ReadString(section, QStringLiteral("Dock5"), currentBar ? currentBar->objectName() : QString());
        // Only a control bar of the toolbar's own window can take it.
        auto *bar = window && !name.isEmpty() ? qobject_cast<TqvxControlBar *>(window->findChild<QObject *>(name)) : nullptr;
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
    buffer.setData(Site->SaveLayout());
    buffer.open(QIODevice::ReadOnly);
    Ini.WriteString(section, QStringLiteral("Data2005"), StreamToHex(buffer));
    Ini.WriteInteger(section, QStringLiteral("Width"), Site->width());
    Ini.WriteInteger(section, QStringLiteral("Height"), Site->height());
    Ini.WriteInteger(section, QStringLiteral("Size"), Site->SavedSize);
}

void LoadDockLayout(TCustomIniFile &Ini, TqvxDockSite *Site)
{
    const QString section = QLatin1String("Dock5.") + Site->objectName();
    QByteArray bytes;
    if (hexToBytes(Ini.ReadString(section, QStringLiteral("Data2005"), QString()), bytes) && !bytes.isEmpty())
        Site->LoadLayout(bytes);
    const int size = Site->Vertical() ? Ini.ReadInteger(section, QStringLiteral("Width"), Site->width())
                                      : Ini.ReadInteger(section, QStringLiteral("Height"), Site->height());
    Site->SetSiteSize(size);
    Site->SavedSize = Ini.ReadInteger(section, QStringLiteral("Size"), 100);
}

void StoreFormLayout(TCustomIniFile &Ini, QWidget *Form)
{
    const QString section = QLatin1String("Form5.") + QLatin1String(Form->metaObject()->className());
    const QRect r = Form->geometry();
    Ini.WriteInteger(section, QStringLiteral("Left"), r.x());
    Ini.WriteInteger(section, QStringLiteral("Top"), r.y());
    Ini.WriteInteger(section, QStringLiteral("Width"), r.width());
    Ini.WriteInteger(section, QStringLiteral("Height"), r.height());
    Ini.WriteBool(section, QStringLiteral("Maximized"), Form->windowState() & Qt::WindowMaximized);
    Ini.WriteBool(section, QStringLiteral("Visible"), !Form->isHidden());
    auto *site = qobject_cast<TqvxDockSite *>(Form->parentWidget());
    Ini.WriteString(section, QStringLiteral("Dock5"), site ? site->objectName() : QString());
}

void LoadFormLayout(TCustomIniFile &Ini, QWidget *Form)
{
    if (qobject_cast<QMdiSubWindow *>(Form->parentWidget()))
        return;
    const QString section = QLatin1String("Form5.") + QLatin1String(Form->metaObject()->className());
    if (Ini.ReadBool(section, QStringLiteral("Maximized"), false)) {
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
    } else {
        const QRect current = Form->geometry();
        Form->setGeometry(Ini.ReadInteger(section, QStringLiteral("Left"), current.x()),
                          Ini.ReadInteger(section, QStringLiteral("Top"), current.y()),
                          std::max(0, Ini.ReadInteger(section, QStringLiteral("Width"), current.width())),
                          std::max(0, Ini.ReadInteger(section, QStringLiteral("Height"), current.height())));
    }
    const QString dock = Ini.ReadString(section, QStringLiteral("Dock5"), QString());
    QWidget *owner = TqvxDockSite::OwnerOf(Form);
    if (!dock.isEmpty() && owner) {
        // A name of something else than a dock site, or a form that cannot dock, is skipped.
        auto *site = qobject_cast<TqvxDockSite *>(owner->findChild<QObject *>(dock));
        if (auto *window = qobject_cast<QDockWidget *>(Form); site && window)
            site->DockWindow(window);
    }
    if (!dynamic_cast<TqvxCustomDesigner *>(Form))
        Form->setVisible(Ini.ReadBool(section, QStringLiteral("Visible"), true));
}
