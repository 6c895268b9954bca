// The designer keeps its options, recent files and the places of its tool windows and toolbars
// in the report's settings store: what it writes on closing comes back on the next start, a
// store without designer settings gives the default layout, and a damaged one only loses what
// is damaged.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ColorIdents.h"
#include "IniDocument.h"
#include "IniFiles.h"
#include "qvxRes.h"
#include "Registry.h"
#include "editors/qvxEditOptions.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_memo.h"
#include "ScriptedDialogs.h"
#include "controls/qvxDock.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "surface/qvxDesgnWorkspace.h"
#include "trees/qvxDataTree.h"
#include "base/qvxDesgn_layout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Each test gets a configuration folder of its own: the designer's store is a registry key,
// which lives in ini files under it.
class DesignerLayoutTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(FConfig.isValid());
        ::setenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit().constData(), 1);
        DesignerCommandsTest::SetUp();
        KeepStoredOptions = true;
    }
    void TearDown() override
    {
        DesignerCommandsTest::TearDown();
        ::setenv("XDG_CONFIG_HOME", FOldConfig.constData(), 1);
    }
    // Writes the designer's section as a previous run would have, with the two keys that mark
    // a usable store.
    void Store(std::initializer_list<std::pair<const char *, QString>> Values, const QString &Section = DesignerSection())
    {
        std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
        ini->WriteFloat(DesignerSection(), QStringLiteral("Scale"), 1);
        ini->WriteInteger(DesignerSection(), QStringLiteral("WorkspaceColor"), 0xFFFFFF);
        for (const auto &[key, value] : Values)
            ini->WriteString(Section, QLatin1String(key), value);
        ini->UpdateFile();
    }
    // Closes the designer as the author does (storing its state) and opens a new one.
    void Reopen()
    {
        Designer->StoreState();
        Report->SetDesigner(nullptr);
        Designer.reset();
        Open();
    }
    // Shows the designer at a size with room for every site, as the show sequence restores it.
    void ShowDesigner()
    {
        Designer->resize(1000, 700);
        Designer->show();
        QApplication::processEvents();
    }
    QDockWidget *Tool(const char *Name) const { return Designer->findChild<QDockWidget *>(QLatin1String(Name)); }
    // The dock site a tool window sits on, empty while it floats.
    QString SiteOf(const char *Name) const
    {
        TqvxDockSite *site = TqvxDesignerForm::SiteOf(Tool(Name));
        return site ? site->objectName() : QString();
    }
    bool Hidden(const char *Name)
    {
        auto *w = Designer->findChild<QWidget *>(QLatin1String(Name));
        return !w || w->isHidden();
    }
    QStringList FilesInConfig() const
    {
        QStringList files;
        for (const QFileInfo &info : QDir(FConfig.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files << info.fileName();
        return files;
    }

    QTemporaryDir FConfig;
    QByteArray FOldConfig;
};

} // namespace

TEST_F(DesignerLayoutTest, AFirstRunTakesTheDefaultArrangementAndOptions)
{
    Open();
    ShowDesigner();
    EXPECT_EQ(SiteOf("qvxObjectInspector"), QStringLiteral("LeftDockSite2"));
    EXPECT_EQ(SiteOf("qvxReportTreeForm"), QStringLiteral("LeftDockSite2"));
    EXPECT_EQ(SiteOf("qvxDataTreeForm"), QStringLiteral("RightDockSite"));
    EXPECT_EQ(SiteOf("qvxWatchForm"), QStringLiteral("CodeDockSite"));
    // The report tree above the inspector; the empty first left site takes no room; the sites
    // are as wide as the default layout says, on either side of the work area, the inspector's
    // wider where its names need it.
    EXPECT_LT(Tool("qvxReportTreeForm")->y(), Tool("qvxObjectInspector")->y());
    EXPECT_LT(Tool("qvxReportTreeForm")->height(), Tool("qvxObjectInspector")->height());
    EXPECT_TRUE(Designer->DockSite(QStringLiteral("LeftDockSite1"))->isHidden());
    TqvxDockSite *left = Designer->DockSite(QStringLiteral("LeftDockSite2"));
    TqvxDockSite *right = Designer->DockSite(QStringLiteral("RightDockSite"));
    EXPECT_GE(left->width(), 160);
    EXPECT_EQ(left->width(), left->SiteSize());
    EXPECT_GE(right->width(), 160);
    EXPECT_EQ(right->width(), right->SiteSize());
    auto *work = Designer->findChild<QWidget *>(QStringLiteral("BackPanel"));
    EXPECT_LT(left->geometry().right(), work->geometry().left());
    EXPECT_GT(right->geometry().left(), work->geometry().right());
    EXPECT_FALSE(left->Splitter()->isHidden());
    EXPECT_FALSE(Hidden("qvxObjectInspector"));
    EXPECT_FALSE(Hidden("qvxDataTreeForm"));
    EXPECT_FALSE(Hidden("AlignTB"));
    EXPECT_TRUE(Hidden("ExtraToolsTB"));
    // The default layout's own option; the others are the table's defaults.
    EXPECT_TRUE(Designer->EditAfterInsert);
    EXPECT_EQ(double(Designer->Scale()), 1.0);
    EXPECT_EQ(double(Designer->GridSize3), 4.0);
    EXPECT_TRUE(Designer->Workspace()->ShowBandCaptions());
    EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 4);
    EXPECT_EQ(Designer->LayoutOption(QStringLiteral("WorkspaceColor")).toInt(), int(clWindow));
    EXPECT_TRUE(Designer->RecentFiles().isEmpty());
}

// On a first run the inspector is wide enough for the names of the rows most objects show, in
// the grid's font (bold where the grid draws them bold), with room left for their values; the
// column the author sets and the inspector's width come back on the next start.
TEST_F(DesignerLayoutTest, TheInspectorFitsTheCommonNamesAndKeepsItsColumn)
{
    auto *memo = NewComponent<TqvxMemoView>(Report.get());
    memo->SetParent(Page);
    memo->SetName(QStringLiteral("Memo1"));
    Open();
    ShowDesigner();
    TqvxObjectInspector *inspector = Designer->Inspector();
    Designer->SelectedObjects().clear();
    Designer->SelectedObjects().emplace_back(memo);
    Designer->HandleSelectionChanged(Designer.get());
    QApplication::processEvents();
    QFont bold = inspector->PaintBox()->font();
    bold.setBold(true);
    const QFontMetrics plain(inspector->PaintBox()->font());
    const QFontMetrics heavy(bold);
    for (int i = 0; i < inspector->RowCount(); ++i) {
        const QString name = inspector->RowName(i);
        if (inspector->RowLevel(i) != 0 || name.size() > 13)
            continue;
        const bool isBold = QStringList({"Name", "Width", "Height", "Left", "Top"}).contains(name);
        const int needed = 13 + (isBold ? heavy : plain).horizontalAdvance(name);
        EXPECT_LE(needed, inspector->SplitterPos()) << name.toStdString() << " is cut";
    }
    EXPECT_GE(inspector->PaintBox()->width() - inspector->SplitterPos(), 100) << "room for the values";

    // The author's column and width come back.
    TqvxDockSite *site = TqvxDesignerForm::SiteOf(Tool("qvxObjectInspector"));
    ASSERT_TRUE(site);
    site->SetSiteSize(site->SiteSize() + 40);
    QApplication::processEvents();
    const int siteWidth = site->SiteSize();
    inspector->SetSplitterPos(inspector->SplitterPos() + 25);
    const int column = inspector->SplitterPos();
    Reopen();
    ShowDesigner();
    EXPECT_EQ(Designer->Inspector()->SplitterPos(), column);
    EXPECT_EQ(TqvxDesignerForm::SiteOf(Tool("qvxObjectInspector"))->SiteSize(), siteWidth);
}

// On a first run the data tree shows its tabs, its check boxes and the names of its data sets,
// fields and function categories whole (the classes' declarations are read one at a time); the width the author gives it comes back on the next
// start.
TEST_F(DesignerLayoutTest, TheDataTreeFitsItsContentAndKeepsItsWidth)
{
    Open();
    ShowDesigner();
    auto *tree = Designer->findChild<TqvxDataTreeForm *>();
    ASSERT_TRUE(tree);
    QApplication::processEvents();
    QTabBar *tabs = tree->Tabs();
    EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width()) << "the last tab is cut";
    for (int tab = 0; tab < 4; ++tab) {
        tree->ShowTab(tab);
        QApplication::processEvents();
        for (QTreeWidget *view : {tree->DataTree, tree->VariablesTree, tree->FunctionsTree, tree->ClassesTree}) {
            if (!view->isVisible())
                continue;
            const QFontMetrics metrics(view->font());
            for (QTreeWidgetItemIterator it(view); *it; ++it) {
                QTreeWidgetItem *item = *it;
                const bool secondLevel = item->parent() && !item->parent()->parent();
                if (item->parent() && (!secondLevel || view == tree->ClassesTree))
                    continue;
                const QRect shown = view->visualItemRect(item);
                if (shown.isEmpty())
                    continue;
                EXPECT_LE(shown.left() + view->iconSize().width() + metrics.horizontalAdvance(item->text(0)), view->viewport()->width())
                    << view->objectName().toStdString() << ": " << item->text(0).toStdString() << " is cut";
            }
        }
    }
    for (QCheckBox *check : tree->findChildren<QCheckBox *>())
        if (check->isVisibleTo(tree))
            EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString() << " is cut";

    TqvxDockSite *site = TqvxDesignerForm::SiteOf(Tool("qvxDataTreeForm"));
    ASSERT_TRUE(site);
    site->SetSiteSize(site->SiteSize() + 30);
    QApplication::processEvents();
    const int width = site->SiteSize();
    Reopen();
    ShowDesigner();
    EXPECT_EQ(TqvxDesignerForm::SiteOf(Tool("qvxDataTreeForm"))->SiteSize(), width);
}

// Another language's longer words widen the data tree at once: its tabs show whole again.
TEST_F(DesignerLayoutTest, TheDataTreeWidensForALanguageOfLongerWords)
{
    Open();
    ShowDesigner();
    auto *tree = Designer->findChild<TqvxDataTreeForm *>();
    ASSERT_TRUE(tree);
    const QString tables = QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/locale/%1/LC_MESSAGES/vyres.mo");
    ASSERT_TRUE(QFile::exists(tables.arg(QLatin1String("en"))));
    GlobalResources().LoadFromFile(tables.arg(QLatin1String("en")));
    Designer->ApplyDesignerTexts();
    QApplication::processEvents();
    QTabBar *tabs = tree->Tabs();
    EXPECT_EQ(tabs->tabText(3).toStdString(), "Classes");
    EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width()) << "the last tab is cut";
    GlobalResources().LoadFromFile(tables.arg(QLatin1String("zh_CN")));
    Designer->ApplyDesignerTexts();
}

// The watch window fits the site under the code: its toolbar and at least one line of its list
// are inside the site, nothing of it under the site's edge or the code's toolbar.
TEST_F(DesignerLayoutTest, TheWatchWindowFitsItsSiteUnderTheCode)
{
    Open();
    ShowDesigner();
    Designer->SwitchToCodeWindow();
    QApplication::processEvents();
    QDockWidget *watch = Tool("qvxWatchForm");
    ASSERT_TRUE(watch);
    TqvxDockSite *site = TqvxDesignerForm::SiteOf(watch);
    ASSERT_TRUE(site);
    EXPECT_EQ(site->objectName(), QStringLiteral("CodeDockSite"));
    const QRect siteRect(site->mapToGlobal(QPoint(0, 0)), site->size());
    const auto global = [](const QWidget *W) { return QRect(W->mapToGlobal(QPoint(0, 0)), W->size()); };
    EXPECT_TRUE(siteRect.contains(global(watch))) << "the window stays inside its site";
    auto *list = watch->findChild<QListWidget *>(QStringLiteral("WatchLB"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(siteRect.contains(global(list->viewport()))) << "the list's lines are all in view";
    EXPECT_GE(list->viewport()->height(), list->fontMetrics().height());
    // And above the site, the code's toolbar is not covered.
    auto *codeBar = Designer->findChild<QToolBar *>(QStringLiteral("CodeTB"));
    ASSERT_TRUE(codeBar);
    EXPECT_FALSE(global(codeBar).intersects(global(watch)));
}

// Every key of the designer's section: a stored value other than the default comes back, and
// is written again as it was read.
TEST_F(DesignerLayoutTest, EveryStoredOptionComesBackAndIsWrittenAgain)
{
    const struct
    {
        const char *Key;
        QString Stored;
    } rows[] = {
        {"Scale", QStringLiteral("1.5")},
        {"ShowGrid", QStringLiteral("0")},
        {"GridAlign", QStringLiteral("0")},
        {"ShowRulers", QStringLiteral("0")},
        {"ShowGuides", QStringLiteral("0")},
        {"Grid1", QStringLiteral("0.25")},
        {"Grid2", QStringLiteral("0.5")},
        {"Grid3", QStringLiteral("8")},
        {"Grid4", QStringLiteral("6")},
        {"Units", QStringLiteral("1")},
        {"ScriptFontName", QStringLiteral("DejaVu Sans Mono")},
        {"ScriptFontSize", QStringLiteral("12")},
        {"MemoFontName", QStringLiteral("Liberation Serif")},
        {"MemoFontSize", QStringLiteral("13")},
        {"UseObjectFont", QStringLiteral("0")},
        {"WorkspaceColor", QStringLiteral("15790320")},
        {"ToolsColor", QStringLiteral("12632256")},
        {"GridLCD", QStringLiteral("1")},
        {"EditAfterInsert", QStringLiteral("0")},
        {"RecentFiles", QStringLiteral("/tmp/a.qv3,/tmp/b.qv3")},
        {"FreeBands", QStringLiteral("1")},
        {"BandsGap", QStringLiteral("9")},
        {"ShowBandCaptions", QStringLiteral("0")},
        {"DropFields", QStringLiteral("0")},
        {"ShowStartup", QStringLiteral("0")},
        {"WatchList", QStringLiteral("a + 1\r\nb")},
    };
    {
        std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
        for (const auto &row : rows)
            ini->WriteString(DesignerSection(), QLatin1String(row.Key), row.Stored);
        ini->UpdateFile();
    }
    Open();
    EXPECT_EQ(double(Designer->Scale()), 1.5);
    EXPECT_FALSE(Designer->Workspace()->ShowGrid());
    EXPECT_EQ(Designer->Units(), duInches);
    EXPECT_EQ(Designer->Workspace()->GridX, 0.5L * 96) << "the unit's grid step reaches the surface";
    EXPECT_EQ(Designer->CodeWindow()->font().pointSize(), 12);
    EXPECT_EQ(Designer->MemoFontName, QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(Designer->UseObjectFont);
    EXPECT_TRUE(Designer->Workspace()->GridLCD);
    EXPECT_TRUE(Designer->Workspace()->FreeBandsPlacement);
    EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 9);
    EXPECT_FALSE(Designer->Workspace()->ShowBandCaptions());
    EXPECT_FALSE(Designer->ShowStartup);
    EXPECT_EQ(Designer->RecentFiles(), QStringList({QStringLiteral("/tmp/a.qv3"), QStringLiteral("/tmp/b.qv3")}));

    // Written back unchanged, in the table's order.
    {
        std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
        ini->EraseSection(DesignerSection());
        ini->UpdateFile();
    }
    Designer->StoreState();
    std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
    TStringList keys;
    ini->ReadSection(DesignerSection(), keys);
    QStringList expected;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Key);
        const QString key = QLatin1String(row.Key);
        expected << key;
        const QString written = ini->ReadString(DesignerSection(), key, QStringLiteral("absent"));
        if (key == QLatin1String("Scale") || (key.startsWith(QLatin1String("Grid")) && key.size() == 5))
            EXPECT_EQ(written.toDouble(), row.Stored.toDouble());
        else
            EXPECT_EQ(written, row.Stored);
    }
    QStringList written;
    for (int i = 0; i < keys.Count(); ++i)
        if (expected.contains(keys.Strings(i)))
            written << keys.Strings(i);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(ini->ValueExists(DesignerSection(), QStringLiteral("LocalizedOI")));
}

TEST_F(DesignerLayoutTest, ToolWindowsAndToolbarsKeepTheirPlacesAndVisibility)
{
    Open();
    ShowDesigner();
    QDockWidget *inspector = Tool("qvxObjectInspector");
    QDockWidget *dataTree = Tool("qvxDataTreeForm");
    ASSERT_TRUE(inspector && dataTree);
    // The inspector moves to the other side; the data tree is switched off through its action.
    ASSERT_TRUE(Designer->DockSite(QStringLiteral("RightDockSite"))->DockWindow(inspector));
    QApplication::processEvents();
    const int dataTreeWidth = dataTree->width();
    Designer->Action(QStringLiteral("DataTreeTBCmd"))->trigger();
    EXPECT_TRUE(dataTree->isHidden());
    Designer->findChild<QToolBar *>(QStringLiteral("ExtraToolsTB"))->show();
    Designer->findChild<QToolBar *>(QStringLiteral("FrameTB"))->hide();
    Reopen();
    ShowDesigner();
    EXPECT_EQ(SiteOf("qvxObjectInspector"), QStringLiteral("RightDockSite"));
    EXPECT_EQ(SiteOf("qvxReportTreeForm"), QStringLiteral("LeftDockSite2"));
    EXPECT_EQ(SiteOf("qvxDataTreeForm"), QStringLiteral("RightDockSite"));
    EXPECT_TRUE(Hidden("qvxDataTreeForm"));
    EXPECT_FALSE(Hidden("qvxObjectInspector"));
    EXPECT_FALSE(Hidden("ExtraToolsTB"));
    EXPECT_TRUE(Hidden("FrameTB"));
    // Shown again, it is as wide as it went.
    Designer->Action(QStringLiteral("DataTreeTBCmd"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(Hidden("qvxDataTreeForm"));
    EXPECT_EQ(Designer->DockSite(QStringLiteral("RightDockSite"))->SiteSize(), dataTreeWidth);
    std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
    EXPECT_EQ(ini->ReadString(QStringLiteral("Form5.TqvxObjectInspector"), QStringLiteral("Dock5"), QString()),
              QStringLiteral("RightDockSite"));
    EXPECT_FALSE(ini->ReadString(QStringLiteral("Dock5.RightDockSite"), QStringLiteral("Data2005"), QString()).isEmpty());
}

// A tool window dragged out of its site and let go over another site docks there; let go
// elsewhere it floats, and comes back floating.
TEST_F(DesignerLayoutTest, ADraggedToolWindowDocksWhereItIsLetGo)
{
    Open();
    ShowDesigner();
    QDockWidget *inspector = Tool("qvxObjectInspector");
    TqvxDockSite *right = Designer->DockSite(QStringLiteral("RightDockSite"));
    inspector->setFloating(true);
    Designer->ToolWindowDropped(inspector, right->DropArea().center());
    EXPECT_EQ(SiteOf("qvxObjectInspector"), QStringLiteral("RightDockSite"));
    // It shares the site with the data tree instead of squeezing in at its smallest.
    QApplication::processEvents();
    EXPECT_GT(inspector->height(), right->height() / 3);
    EXPECT_GT(Tool("qvxDataTreeForm")->height(), right->height() / 3);
    // The empty first left site takes a drop along the left edge.
    inspector->setFloating(true);
    TqvxDockSite *left1 = Designer->DockSite(QStringLiteral("LeftDockSite1"));
    ASSERT_TRUE(left1->isHidden());
    Designer->ToolWindowDropped(inspector, left1->DropArea().center());
    EXPECT_EQ(SiteOf("qvxObjectInspector"), QStringLiteral("LeftDockSite1"));
    EXPECT_FALSE(left1->isHidden());

    QDockWidget *reportTree = Tool("qvxReportTreeForm");
    reportTree->setFloating(true);
    reportTree->setGeometry(300, 200, 220, 260);
    Designer->ToolWindowDropped(reportTree, QPoint(400, 300));
    EXPECT_TRUE(reportTree->isFloating());
    Reopen();
    EXPECT_EQ(SiteOf("qvxObjectInspector"), QStringLiteral("LeftDockSite1"));
    EXPECT_TRUE(Tool("qvxReportTreeForm")->isFloating());
    EXPECT_EQ(Tool("qvxReportTreeForm")->size(), QSize(220, 260));
}

// The grip's collapse survives a restart with the width it will open to again.
TEST_F(DesignerLayoutTest, ACollapsedSiteComesBackCollapsedWithItsSavedSize)
{
    Open();
    ShowDesigner();
    TqvxDockSite *left = Designer->DockSite(QStringLiteral("LeftDockSite2"));
    left->SetSiteSize(190);
    left->ToggleCollapsed();
    ASSERT_EQ(left->SiteSize(), 0);
    Reopen();
    left = Designer->DockSite(QStringLiteral("LeftDockSite2"));
    EXPECT_EQ(left->SiteSize(), 0);
    EXPECT_EQ(left->SavedSize, 190);
    left->ToggleCollapsed();
    EXPECT_EQ(left->SiteSize(), 190);
}

// The recent files come back in their order whatever their names hold, from a registry key and
// from an ini file (which keeps the comma text between quotes of its own).
TEST_F(DesignerLayoutTest, RecentFilesComeBackInOrderWithCommasQuotesAndChinese)
{
    const QStringList files = {QStringLiteral("/tmp/a, b.qv3"), QStringLiteral("/tmp/say \"hi\".qv3"),
                               QString::fromUtf8("/tmp/报表 一.qv3")};
    for (const bool iniFile : {false, true}) {
        SCOPED_TRACE(iniFile ? "ini file" : "registry key");
        if (iniFile)
            Report->SetIniFile(FConfig.filePath(QStringLiteral("designer/settings.ini")));
        Open();
        Designer->SetRecentFiles(files);
        Reopen();
        EXPECT_EQ(Designer->RecentFiles(), files);
        // The File menu lists the newest first.
        QStringList listed;
        for (const QMenu *menu : Designer->findChildren<QMenu *>())
            for (const QAction *item : menu->actions())
                if (files.contains(item->text()))
                    listed << item->text();
        EXPECT_EQ(listed, QStringList({files[2], files[1], files[0]}));
        Report->SetDesigner(nullptr);
        Designer.reset();
    }
}

// An ini file keeps a value on one line: the watches, one per line elsewhere, come back all of
// them, switched off, and the file keeps its other keys.
TEST_F(DesignerLayoutTest, WatchesComeBackSwitchedOffFromAnIniFile)
{
    Report->SetIniFile(FConfig.filePath(QStringLiteral("designer/settings.ini")));
    Open();
    Designer->WatchForm()->SetWatchTexts({QStringLiteral("a + 1"), QStringLiteral("Copy(s, 1, 2)"), QStringLiteral("\"q\"")});
    Designer->EditAfterInsert = false;
    Reopen();
    EXPECT_EQ(Designer->WatchForm()->WatchTexts(),
              QStringList({QStringLiteral("a + 1"), QStringLiteral("Copy(s, 1, 2)"), QStringLiteral("\"q\"")}));
    for (const TqvxWatch &watch : Designer->WatchForm()->Watches())
        EXPECT_FALSE(watch.Enabled) << watch.Expression.toStdString();
    EXPECT_FALSE(Designer->EditAfterInsert) << "the keys after the watches are read too";
}

// Damage costs only the damaged value: never half a layout, never a window off every screen.
TEST_F(DesignerLayoutTest, ADamagedStoreFallsBackToTheDefaultsOfWhatIsDamaged)
{
    Store({{"Grid1", QStringLiteral("-1")},
           {"Grid3", QStringLiteral("0")},
           {"BandsGap", QStringLiteral("many")},
           {"Units", QStringLiteral("7")},
           {"ShowGrid", QStringLiteral("perhaps")},
           {"ScriptFontSize", QStringLiteral("99999")},
           {"MemoFontSize", QStringLiteral("13")},
           {"Left", QStringLiteral("-50000")},
           {"Top", QStringLiteral("-50000")},
           {"Width", QStringLiteral("800")},
           {"Height", QStringLiteral("600")},
           {"Maximized", QStringLiteral("0")}});
    Store({{"Dock5", QStringLiteral("NoSuchSite")}, {"Width", QStringLiteral("999999")}},
          QStringLiteral("Form5.TqvxObjectInspector"));
    Store({{"Dock5", QStringLiteral("DockNowhere")}, {"Visible", QStringLiteral("1")}},
          QStringLiteral("ToolBar5.ExtraToolsTB"));
    Store({{"Float", QStringLiteral("1")}, {"Left", QStringLiteral("90000")}, {"Top", QStringLiteral("90000")}},
          QStringLiteral("ToolBar5.TextTB"));
    Store({{"Data2005", QStringLiteral("51565844zz")}, {"Width", QStringLiteral("999999")}, {"Size", QStringLiteral("-3")}},
          QStringLiteral("Dock5.LeftDockSite2"));
    Store({{"Data2005", QStringLiteral("5156584401FFFF")}}, QStringLiteral("Dock5.RightDockSite"));
    auto designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
    Report->SetDesigner(designer.get());
    designer->show();
    EXPECT_EQ(double(designer->GridSize1), 0.1);
    EXPECT_EQ(double(designer->GridSize3), 4.0);
    EXPECT_EQ(designer->Workspace()->GapBetweenBands, 4);
    EXPECT_EQ(designer->Units(), duCM);
    EXPECT_TRUE(designer->Workspace()->ShowGrid());
    EXPECT_EQ(designer->LayoutOption(QStringLiteral("ScriptFontSize")).toInt(), 10);
    EXPECT_EQ(designer->MemoFontSize, 13) << "what is sound is kept";
    EXPECT_TRUE(designer->windowState() & Qt::WindowMaximized) << "a window off every screen is not placed there";
    auto *inspector = designer->findChild<QDockWidget *>(QStringLiteral("qvxObjectInspector"));
    TqvxDockSite *site = TqvxDesignerForm::SiteOf(inspector);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->objectName(), QStringLiteral("LeftDockSite2"));
    EXPECT_LT(site->width(), 2000);
    EXPECT_EQ(site->SavedSize, 100);
    EXPECT_EQ(TqvxDesignerForm::SiteOf(designer->findChild<QDockWidget *>(QStringLiteral("qvxReportTreeForm"))), site);
    EXPECT_EQ(TqvxDesignerForm::SiteOf(designer->findChild<QDockWidget *>(QStringLiteral("qvxDataTreeForm"))),
              designer->DockSite(QStringLiteral("RightDockSite")));
    EXPECT_FALSE(designer->findChild<QToolBar *>(QStringLiteral("TextTB"))->isFloating()) << "a toolbar off every screen stays in its bar";
    EXPECT_FALSE(designer->findChild<QToolBar *>(QStringLiteral("ExtraToolsTB"))->isHidden());
    Report->SetDesigner(nullptr);
    designer.reset();

    // A store whose designer section says nothing usable ("Scale" unreadable) is no layout.
    Store({{"Scale", QStringLiteral("big")}, {"EditAfterInsert", QStringLiteral("0")}});
    Open();
    EXPECT_TRUE(Designer->EditAfterInsert) << "the default layout's value";
}

TEST_F(DesignerLayoutTest, APreviewDesignerWritesNothingAndAnUncreatableFolderIsSkipped)
{
    auto preview = std::make_unique<TqvxDesignerForm>(Report.get(), true);
    preview->FormShow();
    preview->StoreState();
    preview.reset();
    EXPECT_TRUE(FilesInConfig().isEmpty()) << FilesInConfig().join(u' ').toStdString();

    QTemporaryDir blocked;
    QFile file(blocked.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder below a plain file cannot be made.
    Report->SetIniFile(blocked.filePath(QStringLiteral("plain/sub/designer.ini")));
    Open();
    EXPECT_NO_THROW(Designer->StoreState());
    EXPECT_FALSE(QFileInfo::exists(blocked.filePath(QStringLiteral("plain/sub/designer.ini"))));
}

// The options dialog reads every box before it applies any: one bad box changes nothing.
TEST_F(DesignerLayoutTest, TheOptionsDialogAppliesAllOrNothing)
{
    Open();
    Designer->SetUnits(duCM);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(QDialog::Rejected);
        form->DialogFormE->setText(QStringLiteral("8"));
        form->CME->setText(QStringLiteral("0.5"));
        form->ShowGridCB->setChecked(false);
        form->EditAfterInsCB->setChecked(!Designer->EditAfterInsert);
        form->GapE->setText(QStringLiteral("wide"));
        return int(QDialog::Accepted);
    });
    const bool editAfterInsert = Designer->EditAfterInsert;
    TqvxOptionsEditor form(Designer.get());
    EXPECT_ANY_THROW(form.Execute());
    EXPECT_EQ(double(Designer->GridSize4), 4.0);
    EXPECT_EQ(double(Designer->GridSize1), 0.1);
    EXPECT_TRUE(Designer->Workspace()->ShowGrid());
    EXPECT_EQ(Designer->EditAfterInsert, editAfterInsert);
}

TEST_F(DesignerLayoutTest, RestoreDefaultsInTheOptionsDialogRestoresTheDefaultLayout)
{
    Store({{"Grid3", QStringLiteral("8")}, {"BandsGap", QStringLiteral("12")}});
    Open();
    ASSERT_EQ(Designer->Workspace()->GapBetweenBands, 12);
    Designer->findChild<QDockWidget *>(QStringLiteral("qvxDataTreeForm"))->hide();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form);
        EXPECT_NE(form, nullptr);
        if (form)
            form->RestoreDefaultsB->click();
        return Form.result();
    });
    TqvxOptionsEditor form(Designer.get());
    EXPECT_TRUE(form.Execute());
    // What the dialog showed is written over the restored options; the layout is the default.
    EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 12);
    EXPECT_FALSE(Hidden("qvxDataTreeForm"));
}

// Restore defaults in the options dialog puts every tool window where a first start puts it:
// the report tree docked above the inspector on the left, shorter than it, the data tree on the
// right, shown, wherever the author had placed them.
TEST_F(DesignerLayoutTest, RestoreDefaultsLayout)
{
    const struct
    {
        const char *Name;
        std::function<void()> Arrange;
    } cases[] = {
        {"the report tree floating", [this] { Tool("qvxReportTreeForm")->setFloating(true); }},
        {"the report tree dropped back below the inspector",
         [this] {
             QDockWidget *tree = Tool("qvxReportTreeForm");
             tree->setFloating(true);
             Designer->ToolWindowDropped(tree, Designer->DockSite(QStringLiteral("LeftDockSite2"))->DropArea().center());
         }},
        {"both on the right, the inspector first",
         [this] {
             TqvxDockSite *right = Designer->DockSite(QStringLiteral("RightDockSite"));
             right->DockWindow(Tool("qvxObjectInspector"));
             right->DockWindow(Tool("qvxReportTreeForm"));
         }},
        {"the report tree hidden, the data tree floating",
         [this] {
             Tool("qvxReportTreeForm")->hide();
             Tool("qvxDataTreeForm")->setFloating(true);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Report->SetDesigner(nullptr);
        Designer.reset();
        Open();
        ShowDesigner();
        c.Arrange();
        QApplication::processEvents();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            if (auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form))
                form->RestoreDefaultsB->click();
            return Form.result();
        });
        TqvxOptionsEditor form(Designer.get());
        EXPECT_TRUE(form.Execute());
        QApplication::processEvents();
        QDockWidget *tree = Tool("qvxReportTreeForm");
        QDockWidget *inspector = Tool("qvxObjectInspector");
        EXPECT_EQ(SiteOf("qvxReportTreeForm"), QStringLiteral("LeftDockSite2"));
        EXPECT_EQ(SiteOf("qvxObjectInspector"), QStringLiteral("LeftDockSite2"));
        EXPECT_EQ(SiteOf("qvxDataTreeForm"), QStringLiteral("RightDockSite"));
        EXPECT_FALSE(Hidden("qvxReportTreeForm"));
        EXPECT_FALSE(Hidden("qvxDataTreeForm"));
        EXPECT_LT(tree->y(), inspector->y()) << "the report tree stands below the inspector";
        EXPECT_LT(tree->height(), inspector->height());
    }
}

// Where a tool window stands in its site comes back: the report tree dropped back below the
// inspector is below it after a restart, not where it first came to the site.
TEST_F(DesignerLayoutTest, ADockedWindowComesBackWhereItStoodInItsSite)
{
    Open();
    ShowDesigner();
    QDockWidget *tree = Tool("qvxReportTreeForm");
    tree->setFloating(true);
    Designer->ToolWindowDropped(tree, Designer->DockSite(QStringLiteral("LeftDockSite2"))->DropArea().center());
    QApplication::processEvents();
    ASSERT_EQ(SiteOf("qvxReportTreeForm"), QStringLiteral("LeftDockSite2"));
    ASSERT_GT(tree->y(), Tool("qvxObjectInspector")->y());
    Reopen();
    ShowDesigner();
    QApplication::processEvents();
    EXPECT_EQ(SiteOf("qvxReportTreeForm"), QStringLiteral("LeftDockSite2"));
    EXPECT_GT(Tool("qvxReportTreeForm")->y(), Tool("qvxObjectInspector")->y());
}

namespace {

// The replacements of a file (a new file moved or linked in under its name) while Action runs,
// as the kernel reports them for its folder.
int ReplacementsOf(const QString &FileName, const std::function<void()> &Action)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    const QFileInfo info(FileName);
    EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(info.absolutePath()).constData(), IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE), 0);
    Action();
    int count = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const bool named = event->len > 0 && QFile::decodeName(event->name) == info.fileName();
            // A file written in place is closed after writing; one put in place is moved or made.
            if (named && (event->mask & (IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE)) != 0)
                ++count;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return count;
}

QByteArray FileBytes(const QString &FileName)
{
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Closing the designer writes every option and placement; the store's file is replaced once,
// whole, so that a kill during the exit leaves the old layout or the new one, never a mix.
TEST_F(DesignerLayoutTest, OneExitReplacesTheStoreOnce)
{
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry key" : "ini file");
        if (!registry) {
            ASSERT_TRUE(QDir().mkpath(FConfig.filePath(QStringLiteral("designer"))));
            Report->SetIniFile(FConfig.filePath(QStringLiteral("designer/settings.ini")));
        }
        Store({{"BandsGap", QStringLiteral("12")}});
        Open();
        const QString fileName = Report->GetIniFile()->DiskFileName();
        ASSERT_TRUE(QFileInfo::exists(fileName)) << fileName.toStdString();
        Designer->Workspace()->GapBetweenBands = 9;
        EXPECT_EQ(ReplacementsOf(fileName, [&] { Designer->StoreState(); }), 1);
        EXPECT_EQ(Report->GetIniFile()->ReadInteger(DesignerSection(), QStringLiteral("BandsGap"), 0), 9);
        EXPECT_EQ(iniFiles::CheckFile(fileName), iniFiles::FileState::Intact);
        Report->SetDesigner(nullptr);
        Designer.reset();
    }
}

// A store cut short (its end line missing) is set aside beside the new one and the author is
// told once; a store of an earlier version, which has no end line, is read as it is.
TEST_F(DesignerLayoutTest, AStoreCutShortIsSetAsideAndTheAuthorToldOnce)
{
    Store({{"BandsGap", QStringLiteral("12")}, {"MemoFontSize", QStringLiteral("13")}});
    const QString fileName = Report->GetIniFile()->DiskFileName();
    const QString aside = fileName + QStringLiteral(".damaged");
    const QByteArray whole = FileBytes(fileName);
    const QByteArray cut = whole.left(whole.indexOf("BandsGap=") + 10);
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cut);
    }
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        Open();
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().at(0).Message.Text, GlobalResources().Get(QStringLiteral("dsLayoutDamaged")).arg(aside));
        EXPECT_NE(dialogs.Calls().at(0).Message.Text, QStringLiteral("dsLayoutDamaged"));
    }
    EXPECT_EQ(FileBytes(aside), cut) << "the damaged store is kept as it was";
    EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 4) << "the default layout";
    EXPECT_TRUE(Designer->EditAfterInsert) << "the default layout's value";
    // The next close writes a whole store; the next start reads it without a word.
    Designer->Workspace()->GapBetweenBands = 7;
    Reopen();
    EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 7);
    EXPECT_EQ(iniFiles::CheckFile(fileName), iniFiles::FileState::Intact);
    Report->SetDesigner(nullptr);
    Designer.reset();

    // As an earlier version wrote it: no head line, a blank line after the last section.
    ASSERT_TRUE(QFile::remove(aside));
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Form5.TqvxDesignerForm]\r\nScale=1\r\nWorkspaceColor=16777215\r\nBandsGap=12\r\n\r\n");
    }
    Open();
    EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 12);
    EXPECT_FALSE(QFileInfo::exists(aside));
}
