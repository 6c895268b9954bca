#include "window/qvxDesgn.h"

#include "ColorIdents.h"
#include "Exceptions.h"
#include "IniDocument.h"
#include "IniFiles.h"
#include "QtGuard.h"
#include "UIService.h"
#include "qvxRes.h"
#include "StringList.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "surface/qvxDesgnWorkspace.h"
#include "trees/qvxDataTree.h"
#include "base/qvxDesgn_layout.h"
#include "controls/qvxDock.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// Calls Call once Window is on the screen (at once when it is), then lets go of it. The watcher
// belongs to the window: a window that goes first takes the call with it.
class TWhenExposed : public QObject
{
public:
    TWhenExposed(QWindow *Window, std::function<void()> Call) : QObject(Window), FCall(std::move(Call))
    {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Expose && static_cast<QWindow *>(Watched)->isExposed()) {
            Watched->removeEventFilter(this);
            const std::function<void()> call = std::move(FCall);
            deleteLater();
            GuardedCall("TWhenExposed", call);
        }
        return false;
    }

private:
    std::function<void()> FCall;
};

void WhenExposed(QWindow *Window, std::function<void()> Call)
{
    if (Window->isExposed())
        GuardedCall("TWhenExposed", Call);
    else
        new TWhenExposed(Window, std::move(Call)); // owned by the window
}

const QString kInspectorSection = QStringLiteral("Form5.TqvxObjectInspector");
const QString kDataTreeSection = QStringLiteral("Form5.TqvxDataTreeForm");
// A first run's data tree grows to its content up to this width; longer names show whole in
// their hints.
constexpr int kFirstRunDataTreeLimit = 360;

// A first run's inspector: the longest row name its name column fits, and the room its value
// column keeps (a colour's name, a length with decimals).
constexpr int kCommonNameLength = 14;
constexpr int kFirstRunValueColumn = 110;

// An extent of a tool window or a window that a damaged store must not impose.
bool sensibleExtent(int Value)
{
    return Value >= 20 && Value <= 10000;
}

std::function<bool(const QVariant &)> between(double Low, double High)
{
    return [Low, High](const QVariant &Value) {
        const double v = Value.toDouble();
        return std::isfinite(v) && v >= Low && v <= High;
    };
}

} // namespace

// ---------------------------------------------------------------------------------------------

void TqvxDesignerForm::CreateLayoutOptions()
{
    using O = TqvxLayoutOption;
    auto row = [this](const char *Key, O::TKind Kind, QVariant Default, std::function<QVariant()> Get,
                      std::function<void(const QVariant &)> Set, std::function<bool(const QVariant &)> Valid = nullptr) {
        O option;
        option.Key = QLatin1String(Key);
        option.Kind = Kind;
        option.Default = std::move(Default);
        option.Get = std::move(Get);
        option.Set = std::move(Set);
        option.Valid = std::move(Valid);
        FLayoutOptions.push_back(std::move(option));
    };
    // Views made elsewhere (the rulers and guides, the colours, the code window's font, the
    // watches) keep their values here until they take their rows over.
    auto held = [this, &row](const char *Key, O::TKind Kind, QVariant Default,
                             std::function<bool(const QVariant &)> Valid = nullptr) {
        const QString key = QLatin1String(Key);
        FHeldOptions[key] = Default;
        row(Key, Kind, Default, [this, key] { return FHeldOptions[key]; },
            [this, key](const QVariant &Value) { FHeldOptions[key] = Value; }, std::move(Valid));
    };
    auto grid = [](TGridStep &Field) {
        return std::make_pair([&Field] { return QVariant(double(Field)); },
                              [&Field](const QVariant &Value) { Field = Extended(Value.toDouble()); });
    };
    const auto positive = between(1e-6, 10000);

    row("Scale", O::lkFloat, 1.0, [this] { return QVariant(double(FScale)); },
        [this](const QVariant &Value) { SetScale(Extended(Value.toDouble())); }, between(0.05, 100));
    row("ShowGrid", O::lkBool, true, [this] { return QVariant(ShowGrid()); },
        [this](const QVariant &Value) { SetShowGrid(Value.toBool()); });
    row("GridAlign", O::lkBool, true, [this] { return QVariant(GridAlign()); },
        [this](const QVariant &Value) { SetGridAlign(Value.toBool()); });
    row("ShowRulers", O::lkBool, true, [this] { return QVariant(ShowRulers()); },
        [this](const QVariant &Value) { SetShowRulers(Value.toBool()); });
    row("ShowGuides", O::lkBool, true, [this] { return QVariant(ShowGuides()); },
        [this](const QVariant &Value) { SetShowGuides(Value.toBool()); });
    // A stored 0 (or anything not above 0) is the default step.
    auto [g1Get, g1Set] = grid(GridSize1);
    row("Grid1", O::lkFloat, 0.1, g1Get, g1Set, positive);
    auto [g2Get, g2Set] = grid(GridSize2);
    row("Grid2", O::lkFloat, 0.1, g2Get, g2Set, positive);
    auto [g3Get, g3Set] = grid(GridSize3);
    row("Grid3", O::lkFloat, 4.0, g3Get, g3Set, positive);
    auto [g4Get, g4Set] = grid(GridSize4);
    row("Grid4", O::lkFloat, 4.0, g4Get, g4Set, positive);
    // The unit of report pages: a dialog or character page only borrows its unit while shown.
    row("Units", O::lkInteger, int(duCM), [this] { return QVariant(int(FOldUnits)); },
        [this](const QVariant &Value) {
            SetUnits(TqvxDesignerUnits(Value.toInt()));
            FOldUnits = FUnits;
        },
        between(double(duCM), double(duPixels)));
    row("ScriptFontName", O::lkString, QStringLiteral("Courier New"),
        [this] { return QVariant(FCodeWindow->font().family()); },
        [this](const QVariant &Value) {
            QFont font = FCodeWindow->font();
            font.setFamily(Value.toString());
            FCodeWindow->setFont(font);
        });
    row("ScriptFontSize", O::lkInteger, 10, [this] { return QVariant(QFontInfo(FCodeWindow->font()).pointSize()); },
        [this](const QVariant &Value) {
            QFont font = FCodeWindow->font();
            font.setPointSize(Value.toInt());
            FCodeWindow->setFont(font);
        },
        between(1, 200));
    row("MemoFontName", O::lkString, QStringLiteral("Arial"), [this] { return QVariant(MemoFontName); },
        [this](const QVariant &Value) { MemoFontName = Value.toString(); });
    row("MemoFontSize", O::lkInteger, 10, [this] { return QVariant(MemoFontSize); },
        [this](const QVariant &Value) { MemoFontSize = Value.toInt(); }, between(1, 200));
    row("UseObjectFont", O::lkBool, true, [this] { return QVariant(UseObjectFont); },
        [this](const QVariant &Value) { UseObjectFont = Value.toBool(); });
    // Colours are 24-bit values or system colours; anything else would paint garbage.
    const auto colour = [](const QVariant &Value) {
        const qint64 v = Value.toLongLong();
        const quint32 u = quint32(v);
        return (v >= 0 && v <= 0xFFFFFF) || (v < 0 && v >= INT32_MIN && (u & 0xFF000000) == 0xFF000000 && (u & 0xFFFFFF) < 64);
    };
    row("WorkspaceColor", O::lkInteger, int(clWindow), [this] { return QVariant(int(WorkspaceColor())); },
        [this](const QVariant &Value) { SetWorkspaceColor(TColor(Value.toInt())); }, colour);
    row("ToolsColor", O::lkInteger, int(clWindow), [this] { return QVariant(int(ToolsColor())); },
        [this](const QVariant &Value) { SetToolsColor(TColor(Value.toInt())); }, colour);
    row("GridLCD", O::lkBool, false, [this] { return QVariant(FWorkspace->GridLCD); },
        [this](const QVariant &Value) { FWorkspace->GridLCD = Value.toBool(); });
    row("EditAfterInsert", O::lkBool, false, [this] { return QVariant(EditAfterInsert); },
        [this](const QVariant &Value) { EditAfterInsert = Value.toBool(); });
    held("LocalizedOI", O::lkBool, false);
    FLayoutOptions.back().WriteOnly = true;
    row("RecentFiles", O::lkString, QString(),
        [this] {
            TStringList list;
            for (const QString &file : FRecentFiles)
                list.Add(file);
            return QVariant(list.CommaText());
        },
        [this](const QVariant &Value) {
            TStringList list;
            list.SetCommaText(Value.toString());
            QStringList files;
            for (int i = 0; i < list.Count(); ++i)
                if (!list.Strings(i).isEmpty())
                    files.append(list.Strings(i));
            SetRecentFiles(files);
        });
    row("FreeBands", O::lkBool, false, [this] { return QVariant(FWorkspace->FreeBandsPlacement); },
        [this](const QVariant &Value) { FWorkspace->FreeBandsPlacement = Value.toBool(); });
    row("BandsGap", O::lkInteger, 4, [this] { return QVariant(FWorkspace->GapBetweenBands); },
        [this](const QVariant &Value) { FWorkspace->GapBetweenBands = Value.toInt(); }, between(0, 1000));
    row("ShowBandCaptions", O::lkBool, true, [this] { return QVariant(FWorkspace->ShowBandCaptions()); },
        [this](const QVariant &Value) { FWorkspace->SetShowBandCaptions(Value.toBool()); });
    row("DropFields", O::lkBool, true, [this] { return QVariant(DropFields); },
        [this](const QVariant &Value) { DropFields = Value.toBool(); });
    row("ShowStartup", O::lkBool, true, [this] { return QVariant(ShowStartup); },
        [this](const QVariant &Value) { ShowStartup = Value.toBool(); });
    // Watches come back switched off: an expression is not run before the author asks.
    row("WatchList", O::lkString, QString(),
        [this] { return QVariant(FWatchList->WatchTexts().join(QLatin1String("\r\n"))); },
        [this](const QVariant &Value) {
            QStringList lines = Value.toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            lines.removeAll(QString());
            FWatchList->SetWatchTexts(lines);
            FWatchList->UpdateWatches();
        });
}

void TqvxDesignerForm::SetLayoutOption(const QString &Key, std::function<QVariant()> Get,
                                       std::function<void(const QVariant &)> Set)
{
    for (TqvxLayoutOption &option : FLayoutOptions)
        if (option.Key == Key) {
            option.Get = std::move(Get);
            option.Set = std::move(Set);
            return;
        }
}

QVariant TqvxDesignerForm::LayoutOption(const QString &Key) const
{
    for (const TqvxLayoutOption &option : FLayoutOptions)
        if (option.Key == Key)
            return option.Get ? option.Get() : option.Default;
    return {};
}

void TqvxDesignerForm::SetRecentFiles(const QStringList &Files)
{
    FRecentFiles = Files;
    UpdateRecentMenu();
}

void TqvxDesignerForm::RestoreState(bool RestoreDefault, bool RestoreMainForm)
{
    std::unique_ptr<TCustomIniFile> ini;
    try {
        ini = Report()->GetIniFile();
    } catch (const std::exception &) {
        // A store that cannot even be opened is no layout.
    }
    if (ini && SetAsideDamagedStore(*ini)) {
        try {
            ini = Report()->GetIniFile();
        } catch (const std::exception &) {
            ini.reset();
        }
        RestoreDefault = true;
    }
    const QString section = DesignerSection();
    bool defaults = !ini || RestoreDefault || !ini->ValueExists(section, QStringLiteral("Scale"))
                    || ini->ReadFloat(section, QStringLiteral("Scale"), 0) == 0
                    || ini->ReadInteger(section, QStringLiteral("WorkspaceColor"), 0) == 0;
    if (defaults) {
        ini = LoadDefaultLayout();
        // The default layout docks each tool window where it belongs but does not say where it
        // stands among the others of its site: the windows go back to where a first start puts
        // them, wherever the author had placed them.
        if (!RestoreMainForm)
            ArrangeToolWindows();
    }
    try {
        ReadLayout(*ini, RestoreMainForm);
    } catch (const std::exception &) {
        ini = LoadDefaultLayout();
        defaults = true;
        if (!RestoreMainForm)
            ArrangeToolWindows();
        ReadLayout(*ini, RestoreMainForm);
    }
    // The default layout's widths are those of another font: the inspector's names fit, also
    // where the store has no column of the inspector's.
    if (!RestoreMainForm && (defaults || !ini->ValueExists(kInspectorSection, QStringLiteral("SplitPos"))))
        FitInspectorToCommonRows();
    // Likewise the data tree's tabs, check boxes and names, where no width of its own is stored.
    if (!RestoreMainForm && (defaults || !ini->ValueExists(kDataTreeSection, QStringLiteral("Width"))))
        FitDataTreeToContent();
}

bool TqvxDesignerForm::SetAsideDamagedStore(const TCustomIniFile &Ini)
{
    const QString fileName = Ini.DiskFileName();
    if (fileName.isEmpty() || iniFiles::CheckFile(fileName) != iniFiles::FileState::CutShort)
        return false;
    // Kept for whoever wants to look into it; the next close writes a whole store in its place.
    // Only the latest damaged store is kept.
    const QString aside = fileName + QStringLiteral(".damaged");
    QFile::remove(aside);
    QFile::rename(fileName, aside);
    if (!FToldLayoutReset) {
        FToldLayoutReset = true;
        TMessageRequest request;
        request.Caption = GlobalResources().Get(QStringLiteral("mbInfo"));
        request.Text = GlobalResources().Get(QStringLiteral("dsLayoutDamaged")).arg(aside);
        request.Type = mtWarning;
        UIService().ShowMessage(request);
    }
    return true;
}

void TqvxDesignerForm::ReadLayout(TCustomIniFile &Ini, bool RestoreMainForm)
{
    const QString section = DesignerSection();
    if (RestoreMainForm) {
        // Only a window of its own has a placement: an embedded designer sits in its host.
        if (!isWindow())
            return;
        const QRect current = geometry();
        const QRect stored(Ini.ReadInteger(section, QStringLiteral("Left"), current.x()),
                           Ini.ReadInteger(section, QStringLiteral("Top"), current.y()),
                           Ini.ReadInteger(section, QStringLiteral("Width"), current.width()),
                           Ini.ReadInteger(section, QStringLiteral("Height"), current.height()));
        const bool usable = sensibleExtent(stored.width()) && sensibleExtent(stored.height()) && OnSomeScreen(stored);
        if (Ini.ReadBool(section, QStringLiteral("Maximized"), false) || !usable)
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setGeometry(stored);
        return;
    }
    const bool iniFile = dynamic_cast<TIniFile *>(&Ini) != nullptr;
    for (const TqvxLayoutOption &option : FLayoutOptions) {
        if (option.WriteOnly || !option.Set)
            continue;
        if (iniFile && option.Key == QLatin1String("WatchList")) {
            option.Set(WatchLinesFromIni(Ini.ReadString(section, option.Key, QString())));
            continue;
        }
        option.Set(ReadLayoutOption(Ini, section, option));
    }
    ReadPlacements(Ini);
    // The inspector is not laid out in its site yet: its stored width is the one it will have.
    int inspectorWidth = FInspector->width();
    if (const TqvxDockSite *site = SiteOf(FInspectorDock); site && site->Vertical() && !FInspectorDock->isHidden())
        inspectorWidth = std::max(inspectorWidth, site->SiteSize());
    int splitPos = Ini.ReadInteger(kInspectorSection, QStringLiteral("SplitPos"), inspectorWidth / 2);
    if (splitPos > inspectorWidth - 10 || splitPos < 10)
        splitPos = inspectorWidth / 2;
    FInspector->SetSplitterPos(splitPos);
    int split1Pos = Ini.ReadInteger(kInspectorSection, QStringLiteral("Split1Pos"), 65);
    if (split1Pos < 10 || split1Pos > 10000)
        split1Pos = 65;
    FInspector->SetSplitter1Pos(split1Pos);
}

void TqvxDesignerForm::FitInspectorToCommonRows()
{
    // The text object's rows stand for the common ones; the few longer names are its rare
    // settings, whose hint shows them whole.
    QStringList names;
    for (const TPropInfo *prop : TqvxMemoView::StaticClassInfo().Properties()) {
        const bool event = prop->TypeName().startsWith(QLatin1String("Tqvx")) && prop->TypeName().endsWith(QLatin1String("Event"));
        if (!event && prop->Name.size() <= kCommonNameLength)
            names << prop->Name;
    }
    const int column = std::max(FInspector->SplitterPos(), FInspector->NameColumnFor(names));
    FInspector->SetSplitterPos(column);
    TqvxDockSite *site = SiteOf(FInspectorDock);
    if (!site || !site->Vertical())
        return;
    // The grid's scroll bar and the frames of the site, the window and the grid.
    const int chrome = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    const int needed = column + kFirstRunValueColumn + chrome;
    if (site->SiteSize() < needed)
        site->SetSiteSize(needed);
}

void TqvxDesignerForm::FitDataTreeToContent()
{
    TqvxDockSite *site = SiteOf(FDataTree);
    TqvxDataTreeForm *tree = DataTreeForm();
    if (!site || !site->Vertical() || !tree)
        return;
    // The frames of the site and of the tool window around the tree, and the tree's scroll bar.
    const int chrome = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    const int needed = std::min(tree->ContentWidth() + chrome, kFirstRunDataTreeLimit);
    if (site->SiteSize() < needed)
        site->SetSiteSize(needed);
}

namespace {

struct TToolWindow
{
    QDockWidget *Window;
    const char *Class;
    bool InPreview;
};

// The section's name of a tool window's class, as the stored layout knows it.
QString formSection(const char *Class)
{
    return QLatin1String("Form5.") + QLatin1String(Class);
}

} // namespace

TqvxDockSite *TqvxDesignerForm::DockSite(const QString &Name) const
{
    for (TqvxDockSite *site : {FLeftDockSite1, FLeftDockSite2, FRightDockSite, FCodeDockSite})
        if (site && !Name.isEmpty() && site->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return site;
    return nullptr;
}

TqvxDockSite *TqvxDesignerForm::SiteOf(const QWidget *Window)
{
    auto *dock = qobject_cast<const QDockWidget *>(Window);
    if (!dock || dock->isFloating())
        return nullptr;
    return qobject_cast<TqvxDockSite *>(dock->parentWidget());
}

void TqvxDesignerForm::ArrangeToolWindows()
{
    for (TqvxDockSite *site : {FLeftDockSite1, FLeftDockSite2, FRightDockSite, FCodeDockSite})
        site->SetAutoHide(true);
    // The report tree first: it stands above the inspector, a third of their height, also
    // when both were placed elsewhere before (the default layout restored).
    FLeftDockSite2->DockWindows({FReportTree, FInspectorDock});
    FRightDockSite->DockWindow(FDataTree);
    FCodeDockSite->DockWindow(FWatchList);
    FLeftDockSite2->SetSiteSize(160);
    FRightDockSite->SetSiteSize(160);
    FCodeDockSite->SetSiteSize(100);
    FLeftDockSite2->SetWindowExtents({FReportTree, FInspectorDock}, {200, 400});
}

void TqvxDesignerForm::WatchToolWindowDrag(QDockWidget *Window)
{
    if (Window)
        Window->installEventFilter(this);
}

void TqvxDesignerForm::ToolWindowDropped(QDockWidget *Window, const QPoint &GlobalPos)
{
    if (!Window || !Window->isFloating())
        return;
    for (TqvxDockSite *site : {FLeftDockSite1, FLeftDockSite2, FRightDockSite, FCodeDockSite})
        if (site->DropArea().contains(GlobalPos) && site->DockWindow(Window)) {
            UpdateToolbarChecks();
            return;
        }
}

void TqvxDesignerForm::ReadPlacements(TCustomIniFile &Ini)
{
    const std::unique_ptr<TMemIniFile> defaults = LoadDefaultLayout();
    // The report tree before the inspector, so that it stands above it in their common site.
    const TToolWindow tools[] = {
        {FReportTree, "TqvxReportTreeForm", false},
        {FInspectorDock, "TqvxObjectInspector", true},
        {FDataTree, "TqvxDataTreeForm", false},
        {FWatchList, "TqvxWatchForm", false},
    };
    std::map<TqvxDockSite *, int> siteExtents;
    for (const TToolWindow &tool : tools) {
        if (!tool.Window || (IsPreviewDesigner() && !tool.InPreview))
            continue;
        const QString section = formSection(tool.Class);
        const QString name = Ini.ReadString(section, QStringLiteral("Dock5"), QString());
        const bool floating = Ini.ValueExists(section, QStringLiteral("Dock5")) && name.isEmpty();
        // An unknown site is damage: the window goes where the default layout puts it.
        TqvxDockSite *site = DockSite(name);
        if (!site)
            site = DockSite(defaults->ReadString(section, QStringLiteral("Dock5"), QString()));
        if (!site)
            continue;
        const QString extentKey = site->Vertical() ? QStringLiteral("Width") : QStringLiteral("Height");
        int extent = Ini.ReadInteger(section, extentKey, 0);
        if (!sensibleExtent(extent))
            extent = defaults->ReadInteger(section, extentKey, 150);
        const bool visible = Ini.ReadBool(section, QStringLiteral("Visible"), true);
        if (floating) {
            const QRect stored(Ini.ReadInteger(section, QStringLiteral("Left"), 0),
                               Ini.ReadInteger(section, QStringLiteral("Top"), 0),
                               Ini.ReadInteger(section, QStringLiteral("Width"), 0),
                               Ini.ReadInteger(section, QStringLiteral("Height"), 0));
            if (sensibleExtent(stored.width()) && sensibleExtent(stored.height()) && OnSomeScreen(stored)) {
                site->DockWindow(tool.Window);
                tool.Window->setFloating(true);
                tool.Window->setGeometry(stored);
                tool.Window->setVisible(visible);
                continue;
            }
        }
        site->DockWindow(tool.Window);
        tool.Window->setVisible(visible);
        siteExtents[site] = std::max(siteExtents[site], extent);
    }
    for (const auto &[site, extent] : siteExtents)
        site->SetSiteSize(extent);
    if (!IsPreviewDesigner())
        for (TqvxDockSite *site : {FLeftDockSite1, FLeftDockSite2, FRightDockSite, FCodeDockSite})
            LoadDockLayout(Ini, site);
    // The watch window belongs under the code.
    FWatchList->show();
    if (FWatchList->isFloating() || !SiteOf(FWatchList))
        FCodeDockSite->DockWindow(FWatchList);

    QToolBar *const bars[] = {FStandardTB, FTextTB, FFrameTB, FAlignTB, FExtraToolsTB};
    for (QToolBar *bar : bars)
        if (bar)
            LoadToolBarLayout(Ini, bar);
    ArrangeToolBarRows(Ini);
    KeepFloatingWindowsAboveHost();
}

void TqvxDesignerForm::KeepFloatingWindowsAboveHost()
{
    // A floating tool window stands above the window that holds the designer because the window
    // manager knows it as that window's own (its transient). It can know that only of a window
    // it manages already: a tool window shown while the host itself is still on its way to the
    // screen (the layout is read as the host is shown) appears first, as a window of its own,
    // and the maximised host covers it for good. Such windows appear again once the host is on
    // the screen. Not sooner: while the manager is still taking the host in, it may also still
    // be taking in the tool window, and a tool window withdrawn then can stay on the screen
    // unmanaged, where nothing keeps it above the host.
    const QWindow *host = window()->windowHandle();
    if (host && host->isVisible())
        return;
    QMetaObject::invokeMethod(this, Guarded("TqvxDesignerForm::KeepFloatingWindowsAboveHost", [this] {
        QWindow *shownHost = window()->windowHandle();
        if (!shownHost || !shownHost->isVisible())
            return;
        const QPointer<TqvxDesignerForm> self(this);
        WhenExposed(shownHost, [self] {
            if (self)
                self->ShowFloatingWindowsAgain();
        });
    }), Qt::QueuedConnection);
}

void TqvxDesignerForm::ShowFloatingWindowsAgain()
{
    QList<QWidget *> floating;
    for (QDockWidget *dock : std::initializer_list<QDockWidget *>{FInspectorDock, FDataTree, FReportTree, FWatchList})
        if (dock && dock->isFloating())
            floating << dock;
    for (QToolBar *bar : {FStandardTB, FTextTB, FFrameTB, FAlignTB, FExtraToolsTB})
        if (bar && bar->isFloating())
            floating << bar;
    // The keys stay with the window the author starts in.
    for (QWidget *tool : floating)
        if (!tool->isHidden()) {
            const bool noActivation = tool->testAttribute(Qt::WA_ShowWithoutActivating);
            tool->setAttribute(Qt::WA_ShowWithoutActivating, true);
            tool->hide();
            tool->show();
            tool->setAttribute(Qt::WA_ShowWithoutActivating, noActivation);
        }
}

void TqvxDesignerForm::ArrangeToolBarRows(TCustomIniFile &Ini)
{
    // A control bar keeps its toolbars in rows by their stored tops, left to right in a row.
    for (TqvxControlBar *controlBar : {FDockTop, FDockBottom}) {
        struct Placed
        {
            QToolBar *Bar;
            int Top;
            int Left;
            bool Hidden;
        };
        std::vector<Placed> placed;
        for (QToolBar *bar : {FStandardTB, FTextTB, FFrameTB, FAlignTB, FExtraToolsTB}) {
            if (!bar || bar->isFloating() || toolBarArea(bar) != controlBar->Area())
                continue;
            const QString section = QLatin1String("ToolBar5.") + bar->objectName();
            placed.push_back({bar, Ini.ReadInteger(section, QStringLiteral("Top"), bar->y()),
                              Ini.ReadInteger(section, QStringLiteral("Left"), bar->x()), bar->isHidden()});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &A, const Placed &B) {
            return A.Top != B.Top ? A.Top < B.Top : A.Left < B.Left;
        });
        for (const Placed &p : placed)
            if (toolBarBreak(p.Bar))
                removeToolBarBreak(p.Bar);
        for (size_t i = 0; i < placed.size(); ++i) {
            removeToolBar(placed[i].Bar);
            if (i > 0 && placed[i].Top != placed[i - 1].Top)
                addToolBarBreak(controlBar->Area());
            addToolBar(controlBar->Area(), placed[i].Bar);
            placed[i].Bar->setVisible(!placed[i].Hidden);
        }
    }
}

void TqvxDesignerForm::StoreState()
{
    if (IsPreviewDesigner() || LayoutOption(QStringLiteral("WorkspaceColor")).toInt() == 0)
        return;
    try {
        std::unique_ptr<TCustomIniFile> ini = Report()->GetIniFile();
        // An ini file in a folder that cannot be made keeps nothing, and says nothing.
        if (dynamic_cast<TIniFile *>(ini.get()) || dynamic_cast<TMemIniFile *>(ini.get())) {
            const QString folder = QFileInfo(ini->FileName()).absolutePath();
            if (!QDir().mkpath(folder))
                return;
        }
        ini->WriteInteger(kInspectorSection, QStringLiteral("SplitPos"), FInspector->SplitterPos());
        ini->WriteInteger(kInspectorSection, QStringLiteral("Split1Pos"), FInspector->Splitter1Pos());
        const QString section = DesignerSection();
        const bool iniFile = dynamic_cast<TIniFile *>(ini.get()) != nullptr;
        for (const TqvxLayoutOption &option : FLayoutOptions) {
            // The ini file's reader takes one pair of quotes off: the comma text keeps its own.
            if (iniFile && option.Key == QLatin1String("RecentFiles")) {
                ini->WriteString(section, option.Key, QLatin1Char('"') + option.Get().toString() + QLatin1Char('"'));
                continue;
            }
            // A line of an ini file cannot hold a line break: the watches go as comma text.
            if (iniFile && option.Key == QLatin1String("WatchList")) {
                ini->WriteString(section, option.Key, WatchLinesToIni(option.Get().toString()));
                continue;
            }
            WriteLayoutOption(*ini, section, option);
        }
        StorePlacements(*ini);
        ini->UpdateFile();
    } catch (const std::exception &) {
        // A store that cannot be written loses this run's layout, not the designer's exit.
    }
}

void TqvxDesignerForm::StorePlacements(TCustomIniFile &Ini)
{
    const QString section = DesignerSection();
    if (isWindow()) {
        const bool maximized = windowState() & Qt::WindowMaximized;
        const QRect r = maximized ? normalGeometry() : geometry();
        Ini.WriteInteger(section, QStringLiteral("Left"), r.x());
        Ini.WriteInteger(section, QStringLiteral("Top"), r.y());
        Ini.WriteInteger(section, QStringLiteral("Width"), r.width());
        Ini.WriteInteger(section, QStringLiteral("Height"), r.height());
        Ini.WriteBool(section, QStringLiteral("Maximized"), maximized);
    }
    const TToolWindow tools[] = {
        {FInspectorDock, "TqvxObjectInspector", true},
        {FDataTree, "TqvxDataTreeForm", false},
        {FReportTree, "TqvxReportTreeForm", false},
        {FWatchList, "TqvxWatchForm", false},
    };
    for (const TToolWindow &tool : tools)
        if (tool.Window)
            StoreFormLayout(Ini, tool.Window, formSection(tool.Class));
    for (QToolBar *bar : {FStandardTB, FTextTB, FFrameTB, FAlignTB, FExtraToolsTB})
        if (bar)
            StoreToolBarLayout(Ini, bar);
    // The sites' layouts name the tool windows: a renamed window would not be found again.
    const bool ownNames = FInspectorDock->objectName() == QLatin1String("qvxObjectInspector")
                          && FDataTree->objectName() == QLatin1String("qvxDataTreeForm")
                          && FReportTree->objectName() == QLatin1String("qvxReportTreeForm")
                          && FWatchList->objectName() == QLatin1String("qvxWatchForm");
    if (ownNames)
        for (TqvxDockSite *site : {FLeftDockSite1, FLeftDockSite2, FRightDockSite, FCodeDockSite})
            StoreDockLayout(Ini, site);
}
