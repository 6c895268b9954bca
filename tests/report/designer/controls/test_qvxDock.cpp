// Dock sites, their grip, and the layout of toolbars, sites and forms round-tripping through a
// settings store, damaged stores included.
#include "IniFiles.h"
#include "controls/qvxDock.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A designer window as the layout functions see it: control bars, toolbars, a left dock site
// and two tool windows.
struct Designer
{
    // The members are plain pointers filled in here in order: the bars and toolbars need Window,
    // the site needs Central, and the tools need their names before a layout can look them up. The
    // window is shown last and its events are processed, so that visibility and geometry are real
    // when a test starts.
    explicit Designer(const QString &Name = QStringLiteral("DesignerForm"))
    {
        Window.setObjectName(Name);
        Window.resize(800, 600);
        Top = new TqvxControlBar(&Window, Qt::TopToolBarArea, QStringLiteral("DockTop"));
        Left = new TqvxControlBar(&Window, Qt::LeftToolBarArea, QStringLiteral("DockLeft"));
        Standard = new QToolBar(QStringLiteral("Standard"), &Window);
        Standard->setObjectName(QStringLiteral("StandardTB"));
        Standard->addAction(QStringLiteral("New"));
        Text = new QToolBar(QStringLiteral("Text"), &Window);
        Text->setObjectName(QStringLiteral("TextTB"));
        Text->addAction(QStringLiteral("Bold"));
        Window.addToolBar(Qt::TopToolBarArea, Standard);
        Window.addToolBar(Qt::TopToolBarArea, Text);
        Central = new QWidget(&Window);
        Window.setCentralWidget(Central);
        Site = new TqvxDockSite(Central, Qt::LeftEdge, QStringLiteral("LeftDockSite"));
        // DockWindow checks a tool's owner against this window and refuses tools of another
        // designer; with a null pointer here it takes them.
        Site->TopParentWin = &Window;
        // No layout manages Central, so this geometry stands until a window is docked. The height
        // of 400 is what puts the splitter's grip around y = 200 in the grip test.
        Site->setGeometry(0, 0, 10, 400);
        // The two widths differ on purpose: with both tools docked the site must take the wider
        // one, 180 and not 160.
        Inspector = MakeTool(QStringLiteral("ObjectInspector"), 180, 200);
        Tree = MakeTool(QStringLiteral("DataTreeForm"), 160, 150);
        Window.show();
        QApplication::processEvents();
    }
    // Makes a floating tool window owned by Window. The object name is the key by which stored
    // layouts find the tool again, so it has to be unique within one designer.
    QDockWidget *MakeTool(const QString &Name, int W, int H)
    {
        auto *tool = new QDockWidget(Name, &Window);
        tool->setObjectName(Name);
        tool->setWidget(new QLabel(Name));
        tool->resize(W, H);
        tool->setFloating(true);
        return tool;
    }
    // Held by value, it owns the widgets behind the pointers that follow through Qt's parent
    // chain, so nothing is deleted by hand and leaving the scope removes the whole designer.
    QMainWindow Window;
    TqvxControlBar *Top, *Left;
    QToolBar *Standard, *Text;
    QWidget *Central;
    TqvxDockSite *Site;
    QDockWidget *Inspector, *Tree;
};

// GoogleTest builds a new fixture for each test, so each one gets its own temporary directory and
// no layout leaks from one test into the next.
class DockTest : public ::testing::Test
{
protected:
    // Each call returns a separate object over the same path. A test that reads back what it wrote
    // keeps hold of one object and passes it to both the store and the load functions.
    std::unique_ptr<TMemIniFile> Ini()
    {
        return std::make_unique<TMemIniFile>(Dir.filePath(QStringLiteral("layout.ini")));
    }
    QTemporaryDir Dir;
};

// The first designer lives in an inner block and is gone before the second is built, so whatever
// the second one shows can have come only from the store.
TEST_F(DockTest, ToolBarsRoundTripFloatingDockedAndHidden)
{
    auto ini = Ini();
    {
        Designer d;
        LoadToolBarLayout(*ini, d.Standard); // nothing stored: stays where it is
        EXPECT_EQ(d.Window.toolBarArea(d.Standard), Qt::TopToolBarArea);
        // The store keeps the name of the control bar and not the area, so the left area has to
        // come out as "DockLeft" in Dock5.
        d.Window.addToolBar(Qt::LeftToolBarArea, d.Standard);
        d.Text->hide();
        // The floating state is written as keys and brought in by a load, which avoids simulating
        // a mouse drag. The same numbers then pass through load, store and load again and must
        // still give the rectangle 300, 200, 120, 30.
        ini->WriteBool(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Float"), true);
        ini->WriteInteger(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Left"), 300);
        ini->WriteInteger(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Top"), 200);
        ini->WriteInteger(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Width"), 120);
        ini->WriteInteger(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Height"), 30);
        LoadToolBarLayout(*ini, d.Text);
        ASSERT_TRUE(d.Text->isFloating());
        // Hidden after the load, so that the state stored next is floating and hidden together.
        d.Text->hide();
        StoreToolBarLayout(*ini, d.Standard);
        StoreToolBarLayout(*ini, d.Text);
        EXPECT_EQ(ini->ReadString(QStringLiteral("ToolBar5.StandardTB"), QStringLiteral("Dock5"), QStringLiteral("?")),
                  QStringLiteral("DockLeft"));
        // A floating toolbar has no dock, so the key is left out altogether.
        EXPECT_FALSE(ini->ValueExists(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Dock5")));
    }
    Designer fresh;
    LoadToolBarLayout(*ini, fresh.Standard);
    LoadToolBarLayout(*ini, fresh.Text);
    EXPECT_EQ(fresh.Window.toolBarArea(fresh.Standard), Qt::LeftToolBarArea);
    EXPECT_FALSE(fresh.Standard->isFloating());
    EXPECT_TRUE(fresh.Standard->isVisible());
    EXPECT_TRUE(fresh.Text->isFloating());
    EXPECT_EQ(fresh.Text->geometry(), QRect(300, 200, 120, 30));
    EXPECT_TRUE(fresh.Text->isHidden());

    // A floating toolbar docks again when its store says so.
    ini->WriteBool(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Float"), false);
    // Here the mapping runs the other way: the name is looked up among the window's objects, and
    // the bar found gives the toolbar area.
    ini->WriteString(QStringLiteral("ToolBar5.TextTB"), QStringLiteral("Dock5"), QStringLiteral("DockTop"));
    LoadToolBarLayout(*ini, fresh.Text);
    EXPECT_FALSE(fresh.Text->isFloating());
    EXPECT_EQ(fresh.Window.toolBarArea(fresh.Text), Qt::TopToolBarArea);
}

TEST_F(DockTest, ToolBarDockNamesOfNothingOrOfTheWrongKindAreSkipped)
{
    Designer d;
    auto *edit = new QLineEdit(d.Central);
    edit->setObjectName(QStringLiteral("FontNameEdit"));
    // The names stand for different ways to miss: no such object, a line edit, a tool window and a
    // dock site. A lookup that finds an object must still check that it is a control bar.
    const char *names[] = {"NoSuchBar", "FontNameEdit", "ObjectInspector", "LeftDockSite", ""};
    for (const char *name : names) {
        auto ini = Ini();
        ini->WriteString(QStringLiteral("ToolBar5.StandardTB"), QStringLiteral("Dock5"), QString::fromLatin1(name));
        // A usable value beside the bad name: the load has something to work with and must still
        // leave the toolbar docked, visible and at the top.
        ini->WriteInteger(QStringLiteral("ToolBar5.StandardTB"), QStringLiteral("Width"), 90);
        EXPECT_NO_THROW(LoadToolBarLayout(*ini, d.Standard)) << name;
        EXPECT_EQ(d.Window.toolBarArea(d.Standard), Qt::TopToolBarArea) << name;
        EXPECT_FALSE(d.Standard->isFloating()) << name;
        EXPECT_TRUE(d.Standard->isVisible()) << name;
    }
}

TEST_F(DockTest, DockSitesRoundTripTheirWindowsAndSizes)
{
    auto ini = Ini();
    {
        Designer d;
        ASSERT_TRUE(d.Site->DockWindow(d.Inspector));
        ASSERT_TRUE(d.Site->DockWindow(d.Tree));
        EXPECT_EQ(d.Site->SiteSize(), 180); // the wider window widened the site
        d.Tree->hide();
        // Made different from the current width, so that a mix-up of the keys Width (180) and Size
        // (140) would show.
        d.Site->SavedSize = 140;
        StoreDockLayout(*ini, d.Site);
    }
    const QString hex = ini->ReadString(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Data2005"), QString());
    // Two digits stand for one byte, hence the even length. More than ten digits means more than
    // the five bytes that the damaged-layout test treats as the header.
    EXPECT_TRUE(hex.size() > 10 && hex.size() % 2 == 0);
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Width"), 0), 180);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Size"), 0), 140);

    Designer fresh;
    // Checked before the load, so that the docked state seen afterwards is known to be the load's
    // work.
    EXPECT_TRUE(fresh.Inspector->isFloating());
    LoadDockLayout(*ini, fresh.Site);
    EXPECT_EQ(fresh.Site->DockedWindows().size(), 2);
    EXPECT_EQ(fresh.Inspector->parentWidget(), fresh.Site);
    EXPECT_FALSE(fresh.Inspector->isFloating());
    EXPECT_FALSE(fresh.Inspector->isHidden());
    // Being hidden and being docked are separate: Tree still counts among the two docked windows.
    EXPECT_TRUE(fresh.Tree->isHidden());
    EXPECT_EQ(fresh.Site->SiteSize(), 180);
    EXPECT_EQ(fresh.Site->SavedSize, 140);
    // isVisibleTo asks whether the splitter would show if Central did, so the answer does not
    // depend on the state of the top window.
    EXPECT_TRUE(fresh.Site->Splitter()->isVisibleTo(fresh.Central));
}

TEST_F(DockTest, DamagedSiteLayoutsLeaveTheDefaultLayout)
{
    // One intact layout serves as the raw material for the damaged ones: it is cut, extended or
    // has its first bytes borrowed.
    QByteArray good;
    {
        Designer d;
        d.Site->DockWindow(d.Inspector);
        good = d.Site->SaveLayout();
    }
    QStringList damaged{
        QStringLiteral("ABC"),                        // odd length
        QStringLiteral("ZZ") + good.toHex().toUpper(), // not hexadecimal
        QString::fromLatin1(good.left(good.size() - 1).toHex()), // cut short
        QString::fromLatin1((good + "x").toHex()),               // trailing bytes
    };
    // A fixed seed makes the same forty byte strings in each run, so a failure can be repeated.
    // The upper bound is exclusive, which gives lengths from 1 to 63.
    QRandomGenerator random(2005);
    for (int i = 0; i < 40; ++i) {
        QByteArray bytes(int(random.bounded(1, 64)), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        // Odd rounds get the genuine first five bytes, so the damage is met further in and not at
        // the header check. A shorter string grows: three random bytes are all replaced and become
        // the five header bytes alone.
        if (i % 2)
            bytes.replace(0, std::min<qsizetype>(5, bytes.size()), good.left(5)); // past the header
        damaged << QString::fromLatin1(bytes.toHex());
    }
    for (const QString &value : damaged) {
        // A new designer for each value, so that a window docked by one bad layout could not hide
        // behind the next.
        Designer d;
        auto ini = Ini();
        ini->EraseSection(QStringLiteral("Dock5.LeftDockSite"));
        ini->WriteString(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Data2005"), value);
        EXPECT_NO_THROW(LoadDockLayout(*ini, d.Site)) << value.toStdString();
        EXPECT_TRUE(d.Site->DockedWindows().isEmpty()) << value.toStdString();
        EXPECT_TRUE(d.Inspector->isFloating());
        EXPECT_EQ(d.Site->SavedSize, 100);
    }
}

TEST_F(DockTest, OnlyData2005IsReadAndEmptyLayoutsKeepTheDockedWindows)
{
    QByteArray good;
    {
        Designer d;
        d.Site->DockWindow(d.Inspector);
        good = d.Site->SaveLayout();
    }
    Designer d;
    auto ini = Ini();
    ini->WriteString(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Data"), QString::fromLatin1(good.toHex()));
    ini->WriteInteger(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Width"), 150);
    LoadDockLayout(*ini, d.Site);
    EXPECT_TRUE(d.Site->DockedWindows().isEmpty());
    // The width has its own key and is applied even though no layout was read.
    EXPECT_EQ(d.Site->SiteSize(), 150);

    // Docked by hand so that the second load has something to lose. Its width of 170 matches
    // neither the 150 set earlier nor Tree's own 160, so the check proves that the key was
    // applied.
    d.Site->DockWindow(d.Tree);
    ini->WriteString(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Data2005"), QString());
    ini->WriteInteger(QStringLiteral("Dock5.LeftDockSite"), QStringLiteral("Width"), 170);
    LoadDockLayout(*ini, d.Site);
    EXPECT_EQ(d.Site->DockedWindows(), QList<QDockWidget *>{d.Tree});
    EXPECT_EQ(d.Site->SiteSize(), 170);
    EXPECT_EQ(d.Site->SavedSize, 100);
}

TEST_F(DockTest, StoredNamesOfWindowsOfTheWrongKindAreSkipped)
{
    Designer d;
    d.Site->DockWindow(d.Inspector);
    d.Site->DockWindow(d.Tree);
    // The layout refers to windows by object name, which is why it can be loaded into another
    // designer.
    const QByteArray layout = d.Site->SaveLayout();
    Designer other;
    // The same names, but one of them is no tool window here.
    other.Tree->setObjectName(QStringLiteral("Spare"));
    auto *label = new QLabel(other.Central);
    label->setObjectName(QStringLiteral("DataTreeForm"));
    // A name that leads to no tool window does not fail the load: the result is still true and the
    // remaining window is docked.
    EXPECT_TRUE(other.Site->LoadLayout(layout));
    EXPECT_EQ(other.Site->DockedWindows(), QList<QDockWidget *>{other.Inspector});
}

TEST_F(DockTest, WindowsOfAnotherDesignerAreRefused)
{
    Designer mine(QStringLiteral("DesignerA"));
    Designer theirs(QStringLiteral("DesignerB"));
    EXPECT_FALSE(mine.Site->DockWindow(theirs.Inspector));
    EXPECT_TRUE(theirs.Inspector->isFloating());
    EXPECT_TRUE(mine.Site->DockWindow(mine.Inspector));
    // A layout naming the other designer's window takes none of it.
    mine.Site->TopParentWin = nullptr;
    EXPECT_TRUE(mine.Site->DockWindow(theirs.Tree));
}

TEST_F(DockTest, UndockingTheLastWindowHidesTheSplitter)
{
    Designer d;
    d.Site->DockWindow(d.Inspector);
    d.Site->DockWindow(d.Tree);
    EXPECT_FALSE(d.Site->Splitter()->isHidden());
    d.Site->UndockWindow(d.Tree);
    EXPECT_FALSE(d.Site->Splitter()->isHidden());
    EXPECT_TRUE(d.Tree->isFloating());
    d.Site->UndockWindow(d.Inspector);
    EXPECT_TRUE(d.Site->Splitter()->isHidden());
    // Undocking hands the window back to the main window, so the owner check in DockWindow would
    // accept it again.
    EXPECT_EQ(TqvxDockSite::OwnerOf(d.Inspector), &d.Window);
}

// The events are sent straight to the widget, with no queue and no real pointer. At is in the
// widget's own coordinates, and the global position is worked out at the moment of sending, which
// matters because the splitter moves during a drag.
void press(QWidget *W, const QPoint &At)
{
    QMouseEvent e(QEvent::MouseButtonPress, At, W->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

// Buttons are those held during the move: none makes it a hover, the left one makes it part of a
// drag.
void moveTo(QWidget *W, const QPoint &At, Qt::MouseButtons Buttons)
{
    QMouseEvent e(QEvent::MouseMove, At, W->mapToGlobal(At), Qt::NoButton, Buttons, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

// The released button is named as the cause, but the held set is already empty, as Qt reports it
// for a real release.
void release(QWidget *W, const QPoint &At)
{
    QMouseEvent e(QEvent::MouseButtonRelease, At, W->mapToGlobal(At), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

TEST_F(DockTest, GripCollapsesAndRestoresTheEdgeDragsResize)
{
    Designer d;
    d.Site->DockWindow(d.Inspector);
    d.Site->SetSiteSize(150);
    TDockSplitter *splitter = d.Site->Splitter();
    // The splitter sits directly at the site's right edge, 6 pixels wide and as high as the site.
    EXPECT_EQ(splitter->geometry(), QRect(150, 0, 6, 400));
    const QPoint grip(3, 200);
    EXPECT_TRUE(splitter->OnGrip(grip));
    EXPECT_FALSE(splitter->OnGrip(QPoint(3, 220)));
    moveTo(splitter, grip, Qt::NoButton);
    EXPECT_EQ(splitter->cursor().shape(), Qt::PointingHandCursor);
    moveTo(splitter, QPoint(3, 50), Qt::NoButton);
    EXPECT_EQ(splitter->cursor().shape(), Qt::SplitHCursor);

    // A press and release on the grip is a toggle: the first click puts the width of 150 into
    // SavedSize and shrinks the site to 0, the second takes it back from there.
    press(splitter, grip);
    release(splitter, grip);
    EXPECT_EQ(d.Site->SiteSize(), 0);
    EXPECT_EQ(d.Site->SavedSize, 150);
    EXPECT_EQ(splitter->x(), 0);
    press(splitter, grip);
    release(splitter, grip);
    EXPECT_EQ(d.Site->SiteSize(), 150);

    // Away from the grip a press starts a drag.
    press(splitter, QPoint(3, 40));
    // The site grows by the distance from the press: 33 - 3 = 30, and 150 + 30 = 180.
    moveTo(splitter, QPoint(33, 40), Qt::LeftButton);
    release(splitter, QPoint(33, 40));
    EXPECT_EQ(d.Site->SiteSize(), 180);
    // With the button up the drag is over, so this move must not change the size.
    moveTo(splitter, QPoint(50, 40), Qt::NoButton);
    EXPECT_EQ(d.Site->SiteSize(), 180);

    // The grip as drawn: its fill and the first dot (white corner, grey rest).
    const QImage image = splitter->grab().toImage();
    EXPECT_EQ(image.pixel(0, 200 - 14), qRgb(208, 208, 192));
    EXPECT_EQ(image.pixel(2, 200 - 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 200 - 8), qRgb(128, 128, 128));
    // Fifteen pixels under the middle the grip has ended: the colour equals that of the bare
    // splitter near its top.
    EXPECT_EQ(image.pixel(0, 200 + 15), image.pixel(0, 10));
}

TEST_F(DockTest, FormsRoundTripAndDockByName)
{
    auto ini = Ini();
    {
        Designer d;
        d.Inspector->setGeometry(40, 50, 210, 320);
        StoreFormLayout(*ini, d.Inspector);
        d.Site->DockWindow(d.Tree);
        StoreFormLayout(*ini, d.Tree);
    }
    // Both are QDockWidgets: the later one is the stored form.
    EXPECT_EQ(ini->ReadString(QStringLiteral("Form5.QDockWidget"), QStringLiteral("Dock5"), QStringLiteral("?")),
              QStringLiteral("LeftDockSite"));
    Designer fresh;
    LoadFormLayout(*ini, fresh.Tree);
    EXPECT_EQ(fresh.Tree->parentWidget(), fresh.Site);
    EXPECT_TRUE(fresh.Tree->isVisible());

    // A name of something else than a site is skipped, the rest still applies.
    ini->WriteString(QStringLiteral("Form5.QDockWidget"), QStringLiteral("Dock5"), QStringLiteral("StandardTB"));
    ini->WriteBool(QStringLiteral("Form5.QDockWidget"), QStringLiteral("Visible"), false);
    ini->WriteInteger(QStringLiteral("Form5.QDockWidget"), QStringLiteral("Width"), 222);
    // Inspector reads the section that Tree wrote, because the section is named after the class
    // and not the object.
    EXPECT_NO_THROW(LoadFormLayout(*ini, fresh.Inspector));
    EXPECT_TRUE(fresh.Inspector->isFloating());
    EXPECT_TRUE(fresh.Inspector->isHidden());
    EXPECT_EQ(fresh.Inspector->width(), 222);

    QWidget plain;
    plain.setGeometry(10, 20, 300, 200);
    StoreFormLayout(*ini, &plain);
    QWidget other;
    // Another plain QWidget shares the section Form5.QWidget, so it takes over the geometry stored
    // for the first.
    LoadFormLayout(*ini, &other);
    EXPECT_EQ(other.geometry(), QRect(10, 20, 300, 200));
    EXPECT_TRUE(other.isHidden()); // stored hidden
    ini->WriteBool(QStringLiteral("Form5.QWidget"), QStringLiteral("Maximized"), true);
    LoadFormLayout(*ini, &other);
    EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
}

} // namespace
