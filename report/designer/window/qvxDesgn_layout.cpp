#include "window/qvxDesgn.h"

#include "ColorIdents.h"
#include "Exceptions.h"
#include "IniFiles.h"
#include "StringList.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_report.h"
#include "surface/qvxDesgnWorkspace.h"
#include "window/qvxDesgn_layout.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolBar>

#include <cmath>
#include <exception>
#include <utility>

namespace {

// One ini line between semicolons. The two dock trees of the original layout ("Data=") are not
// kept: the window docks its tool windows by the "Dock5" names of their own sections.
const char *const kDefaultLayout =
    "[Form5.TqvxObjectInspector];Width=159;SplitPos=75;Split1Pos=65;Dock5=LeftDockSite2;"
    "[Form5.TqvxDesignerForm];EditAfterInsert=1;Maximized=1;"
    "[Form5.TqvxDataTreeForm];Width=143;Dock5=RightDockSite;"
    "[Form5.TqvxReportTreeForm];Width=159;Dock5=LeftDockSite2;"
    "[Form5.TqvxWatchForm];Height=100;Dock5=CodeDockSite;"
    "[ToolBar5.StandardTB];Float=0;Visible=1;Left=0;Top=0;Width=576;Height=27;Dock5=DockTop;"
    "[ToolBar5.TextTB];Float=0;Visible=1;Left=0;Top=27;Width=651;Height=27;Dock5=DockTop;"
    "[ToolBar5.FrameTB];Float=0;Visible=1;Left=651;Top=27;Width=305;Height=27;Dock5=DockTop;"
    "[ToolBar5.AlignTB];Visible=1;"
    "[ToolBar5.ExtraToolsTB];Visible=0;"
    "[Dock5.LeftDockSite2];Width=160;"
    "[Dock5.RightDockSite];Width=160";

const QString kInspectorSection = QStringLiteral("Form5.TqvxObjectInspector");

// The dock sites by their stored names, as areas of the window.
bool storedDockArea(const QString &Name, Qt::DockWidgetArea &Area)
{
    static const std::pair<const char *, Qt::DockWidgetArea> sites[] = {
        {"LeftDockSite1", Qt::LeftDockWidgetArea},
        {"LeftDockSite2", Qt::LeftDockWidgetArea},
        {"RightDockSite", Qt::RightDockWidgetArea},
        {"CodeDockSite", Qt::BottomDockWidgetArea},
    };
    for (const auto &[name, area] : sites)
        if (Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            Area = area;
            return true;
        }
    return false;
}

QString dockName(Qt::DockWidgetArea Area)
{
    switch (Area) {
    case Qt::LeftDockWidgetArea: return QStringLiteral("LeftDockSite2");
    case Qt::RightDockWidgetArea: return QStringLiteral("RightDockSite");
    case Qt::BottomDockWidgetArea: return QStringLiteral("CodeDockSite");
    case Qt::TopDockWidgetArea: return QStringLiteral("LeftDockSite1");
    default: return QString();
    }
}

bool storedToolBarArea(const QString &Name, Qt::ToolBarArea &Area)
{
    static const std::pair<const char *, Qt::ToolBarArea> bars[] = {
        {"DockTop", Qt::TopToolBarArea},
        {"DockBottom", Qt::BottomToolBarArea},
        {"DockLeft", Qt::LeftToolBarArea},
        {"DockRight", Qt::RightToolBarArea},
    };
    for (const auto &[name, area] : bars)
        if (Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            Area = area;
            return true;
        }
    return false;
}

QString toolBarAreaName(Qt::ToolBarArea Area)
{
    switch (Area) {
    case Qt::BottomToolBarArea: return QStringLiteral("DockBottom");
    case Qt::LeftToolBarArea: return QStringLiteral("DockLeft");
    case Qt::RightToolBarArea: return QStringLiteral("DockRight");
    default: return QStringLiteral("DockTop");
    }
}

// An extent of a tool window or a window that a damaged store must not impose.
bool sensibleExtent(int Value)
{
    return Value >= 20 && Value <= 10000;
}

// A stored window rectangle is used only when a good part of it lies on some screen.
bool onSomeScreen(const QRect &Rect)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(Rect);
        if (common.width() >= 100 && common.height() >= 50)
            return true;
    }
    return false;
}

std::function<bool(const QVariant &)> between(double Low, double High)
{
    return [Low, High](const QVariant &Value) {
        const double v = Value.toDouble();
        return std::isfinite(v) && v >= Low && v <= High;
    };
}

} // namespace

QStringList DefaultLayoutLines()
{
    return QString::fromLatin1(kDefaultLayout).split(QLatin1Char(';'));
}

std::unique_ptr<TMemIniFile> LoadDefaultLayout()
{
    auto ini = std::make_unique<TMemIniFile>(QString());
    TStringList lines;
    for (const QString &line : DefaultLayoutLines())
        lines.Add(line);
    ini->SetStrings(lines);
    return ini;
}

QVariant ReadLayoutOption(TCustomIniFile &Ini, const QString &Section, const TqvxLayoutOption &Option)
{
    if (!Ini.ValueExists(Section, Option.Key))
        return Option.Default;
    QVariant value;
    switch (Option.Kind) {
    case TqvxLayoutOption::lkBool:
        // Text that is no integer reads as either default: damage, not False.
        if (Ini.ReadBool(Section, Option.Key, false) != Ini.ReadBool(Section, Option.Key, true))
            return Option.Default;
        value = Ini.ReadBool(Section, Option.Key, false);
        break;
    case TqvxLayoutOption::lkInteger:
        if (Ini.ReadInteger(Section, Option.Key, 0) != Ini.ReadInteger(Section, Option.Key, 1))
            return Option.Default;
        value = Ini.ReadInteger(Section, Option.Key, 0);
        break;
    case TqvxLayoutOption::lkFloat: {
        const double v = Ini.ReadFloat(Section, Option.Key, std::nan(""));
        if (std::isnan(v))
            return Option.Default;
        value = v;
        break;
    }
    case TqvxLayoutOption::lkString:
        value = Ini.ReadString(Section, Option.Key, Option.Default.toString());
        break;
    }
    if (Option.Valid && !Option.Valid(value))
        return Option.Default;
    return value;
}

void WriteLayoutOption(TCustomIniFile &Ini, const QString &Section, const TqvxLayoutOption &Option)
{
    const QVariant value = Option.Get ? Option.Get() : Option.Default;
    switch (Option.Kind) {
    case TqvxLayoutOption::lkBool: Ini.WriteBool(Section, Option.Key, value.toBool()); break;
    case TqvxLayoutOption::lkInteger: Ini.WriteInteger(Section, Option.Key, value.toInt()); break;
    case TqvxLayoutOption::lkFloat: Ini.WriteFloat(Section, Option.Key, value.toDouble()); break;
    case TqvxLayoutOption::lkString: Ini.WriteString(Section, Option.Key, value.toString()); break;
    }
}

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
    auto grid = [](Extended &Field) {
        return std::make_pair([&Field] { return QVariant(double(Field)); },
                              [&Field](const QVariant &Value) { Field = Extended(Value.toDouble()); });
    };
    const auto positive = between(1e-6, 10000);

    row("Scale", O::lkFloat, 1.0, [this] { return QVariant(double(FScale)); },
        [this](const QVariant &Value) { SetScale(Extended(Value.toDouble())); }, between(0.05, 100));
    row("ShowGrid", O::lkBool, true, [this] { return QVariant(FWorkspace->ShowGrid()); },
        [this](const QVariant &Value) { FWorkspace->SetShowGrid(Value.toBool()); });
    row("GridAlign", O::lkBool, true, [this] { return QVariant(FWorkspace->GridAlign); },
        [this](const QVariant &Value) { FWorkspace->GridAlign = Value.toBool(); });
    held("ShowRulers", O::lkBool, true);
    held("ShowGuides", O::lkBool, true);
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
    held("WorkspaceColor", O::lkInteger, int(clWindow));
    held("ToolsColor", O::lkInteger, int(clWindow));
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
    held("DropFields", O::lkBool, true);
    row("ShowStartup", O::lkBool, true, [this] { return QVariant(ShowStartup); },
        [this](const QVariant &Value) { ShowStartup = Value.toBool(); });
    held("WatchList", O::lkString, QString());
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
    const QString section = DesignerSection();
    if (!ini || RestoreDefault || !ini->ValueExists(section, QStringLiteral("Scale"))
        || ini->ReadFloat(section, QStringLiteral("Scale"), 0) == 0
        || ini->ReadInteger(section, QStringLiteral("WorkspaceColor"), 0) == 0)
        ini = LoadDefaultLayout();
    try {
        ReadLayout(*ini, RestoreMainForm);
    } catch (const std::exception &) {
        ini = LoadDefaultLayout();
        ReadLayout(*ini, RestoreMainForm);
    }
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
        const bool usable = sensibleExtent(stored.width()) && sensibleExtent(stored.height()) && onSomeScreen(stored);
        if (Ini.ReadBool(section, QStringLiteral("Maximized"), false) || !usable)
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setGeometry(stored);
        return;
    }
    const int inspectorWidth = FInspector->width();
    int splitPos = Ini.ReadInteger(kInspectorSection, QStringLiteral("SplitPos"), inspectorWidth / 2);
    if (splitPos > inspectorWidth - 10 || splitPos < 10)
        splitPos = inspectorWidth / 2;
    FInspector->SetSplitterPos(splitPos);
    int split1Pos = Ini.ReadInteger(kInspectorSection, QStringLiteral("Split1Pos"), 65);
    if (split1Pos < 10 || split1Pos > 10000)
        split1Pos = 65;
    FInspector->SetSplitter1Pos(split1Pos);

    for (const TqvxLayoutOption &option : FLayoutOptions)
        if (!option.WriteOnly && option.Set)
            option.Set(ReadLayoutOption(Ini, section, option));
    ReadPlacements(Ini);
}

void TqvxDesignerForm::ReadPlacements(TCustomIniFile &Ini)
{
    const std::unique_ptr<TMemIniFile> defaults = LoadDefaultLayout();
    struct Tool
    {
        QDockWidget *Window;
        const char *Class;
        bool InPreview;
    };
    // The report tree before the inspector, so that it stands above it in their common site.
    const Tool tools[] = {
        {FReportTree, "TqvxReportTreeForm", false},
        {FInspectorDock, "TqvxObjectInspector", true},
        {FDataTree, "TqvxDataTreeForm", false},
        {FWatchList, "TqvxWatchForm", false},
    };
    for (const Tool &tool : tools) {
        if (!tool.Window || (IsPreviewDesigner() && !tool.InPreview))
            continue;
        const QString section = QLatin1String("Form5.") + QLatin1String(tool.Class);
        // An unknown site is damage: the window goes where the default layout puts it.
        Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
        const QString site = Ini.ReadString(section, QStringLiteral("Dock5"), QString());
        const bool floating = Ini.ValueExists(section, QStringLiteral("Dock5")) && site.isEmpty();
        if (!storedDockArea(site, area))
            storedDockArea(defaults->ReadString(section, QStringLiteral("Dock5"), QString()), area);
        const bool vertical = area != Qt::BottomDockWidgetArea;
        const QString extentKey = vertical ? QStringLiteral("Width") : QStringLiteral("Height");
        int extent = Ini.ReadInteger(section, extentKey, 0);
        if (!sensibleExtent(extent))
            extent = defaults->ReadInteger(section, extentKey, 150);
        const bool visible = Ini.ReadBool(section, QStringLiteral("Visible"), tool.Window != FWatchList);
        if (floating) {
            const QRect stored(Ini.ReadInteger(section, QStringLiteral("Left"), 0),
                               Ini.ReadInteger(section, QStringLiteral("Top"), 0),
                               Ini.ReadInteger(section, QStringLiteral("Width"), 0),
                               Ini.ReadInteger(section, QStringLiteral("Height"), 0));
            if (sensibleExtent(stored.width()) && sensibleExtent(stored.height()) && onSomeScreen(stored)) {
                tool.Window->setFloating(true);
                tool.Window->setGeometry(stored);
                tool.Window->setVisible(visible);
                continue;
            }
        }
        tool.Window->setFloating(false);
        addDockWidget(area, tool.Window);
        tool.Window->setVisible(visible);
        resizeDocks({tool.Window}, {extent}, vertical ? Qt::Horizontal : Qt::Vertical);
    }

    QToolBar *const bars[] = {FStandardTB, FTextTB, FFrameTB, FAlignTB, FExtraToolsTB};
    for (QToolBar *bar : bars) {
        if (!bar)
            continue;
        const QString section = QLatin1String("ToolBar5.") + bar->objectName();
        Qt::ToolBarArea area = toolBarArea(bar);
        if (storedToolBarArea(Ini.ReadString(section, QStringLiteral("Dock5"), QString()), area) && area != toolBarArea(bar))
            addToolBar(area, bar);
        const bool defaultVisible = defaults->ReadBool(section, QStringLiteral("Visible"), true);
        bar->setVisible(Ini.ReadBool(section, QStringLiteral("Visible"), defaultVisible));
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
    const std::pair<QDockWidget *, const char *> tools[] = {
        {FInspectorDock, "TqvxObjectInspector"},
        {FDataTree, "TqvxDataTreeForm"},
        {FReportTree, "TqvxReportTreeForm"},
        {FWatchList, "TqvxWatchForm"},
    };
    for (const auto &[window, className] : tools) {
        if (!window)
            continue;
        const QString toolSection = QLatin1String("Form5.") + QLatin1String(className);
        const QRect r = window->geometry();
        Ini.WriteInteger(toolSection, QStringLiteral("Left"), r.x());
        Ini.WriteInteger(toolSection, QStringLiteral("Top"), r.y());
        Ini.WriteInteger(toolSection, QStringLiteral("Width"), r.width());
        Ini.WriteInteger(toolSection, QStringLiteral("Height"), r.height());
        Ini.WriteBool(toolSection, QStringLiteral("Visible"), !window->isHidden());
        Ini.WriteString(toolSection, QStringLiteral("Dock5"), window->isFloating() ? QString() : dockName(dockWidgetArea(window)));
    }
    QToolBar *const bars[] = {FStandardTB, FTextTB, FFrameTB, FAlignTB, FExtraToolsTB};
    for (QToolBar *bar : bars) {
        if (!bar)
            continue;
        const QString barSection = QLatin1String("ToolBar5.") + bar->objectName();
        Ini.WriteBool(barSection, QStringLiteral("Float"), false);
        Ini.WriteBool(barSection, QStringLiteral("Visible"), !bar->isHidden());
        Ini.WriteString(barSection, QStringLiteral("Dock5"), toolBarAreaName(toolBarArea(bar)));
    }
}
