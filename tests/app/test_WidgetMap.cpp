// The map of the program's widgets that the runs under Xvfb click by: paths through the named
// widgets, screen rectangles, the items of tool bars, menus and tab bars, hidden widgets left
// out; and the file written again each time a script removes it, never while it is there.
#include "WidgetMap.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One line of the map without its path, which is the key in ParseMap's result.
struct TMapLine
{
    QString Class;
    QRect Rect;
    QString Text;
};

// Splits each line at tabs into seven fields: path, class, left, top, width, height and text. A
// line with another number of fields fails the test and is left out, which keeps the indexing
// below within range. If a path came twice, the later line would replace the earlier one.
QMap<QString, TMapLine> ParseMap(const QString &Text)
{
    QMap<QString, TMapLine> lines;
    for (const QString &line : Text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        EXPECT_EQ(f.size(), 7) << line.toStdString();
        if (f.size() == 7)
            lines.insert(f[0], {f[1], QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()), f[6]});
    }
    return lines;
}

// Moves a rectangle from the widget's own coordinates to the screen's. Only the corner is mapped,
// as the size stays the same.
QRect OnScreen(const QWidget *Widget, const QRect &Rect)
{
    return {Widget->mapToGlobal(Rect.topLeft()), Rect.size()};
}

// Builds one window with fixed geometry, in which the children stand for the separate cases:
// named, unnamed, hidden, inside a hidden parent, and items that are no widgets themselves. The
// tests work out their expected rectangles from these numbers, so a changed position here changes
// them too.
class WidgetMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow.setObjectName(QStringLiteral("Window"));
        // The tab in the title would split the text field in two if it were written as it is; the
        // map is expected to hold a space instead.
        FWindow.setWindowTitle(QStringLiteral("A\ttitle"));
        FWindow.setGeometry(100, 50, 400, 300);
        // An unnamed panel is passed over in the path of what it holds.
        auto *panel = new QWidget(&FWindow);
        // The panel gives no path part, but its offset still counts: the button's left edge is 100
        // + 10 + 5 = 115 and its top 50 + 20 + 6 = 76.
        panel->setGeometry(10, 20, 200, 100);
        // A single ampersand marks the shortcut key and a double one stands for a real ampersand,
        // so the plain text is "Go & stop".
        FButton = new QPushButton(QStringLiteral("&Go && stop"), panel);
        FButton->setObjectName(QStringLiteral("Go"));
        FButton->setGeometry(5, 6, 30, 40);
        auto *hidden = new QLabel(QStringLiteral("gone"), &FWindow);
        hidden->setObjectName(QStringLiteral("Hidden"));
        hidden->hide();
        auto *closed = new QWidget(&FWindow);
        closed->setObjectName(QStringLiteral("Closed"));
        // Never hidden by a call of its own: it is out of sight only because its parent is, and
        // must be left out all the same.
        auto *inside = new QLabel(QStringLiteral("inside"), closed);
        inside->setObjectName(QStringLiteral("Inside"));
        closed->hide();
        FBar = new QToolBar(&FWindow);
        FBar->setObjectName(QStringLiteral("Bar"));
        FBar->setGeometry(0, 150, 300, 30);
        FChart = FBar->addAction(QStringLiteral("&Chart"));
        FChart->setObjectName(QStringLiteral("ChartB"));
        // Takes index 1 among the bar's actions, which makes the unnamed one after it "#2".
        FBar->addSeparator();
        FPlain = FBar->addAction(QStringLiteral("Plain"));
        FTabs = new QTabBar(&FWindow);
        FTabs->setObjectName(QStringLiteral("Tabs"));
        FTabs->addTab(QStringLiteral("Design"));
        FTabs->addTab(QStringLiteral("Preview"));
        FTabs->setGeometry(0, 200, 300, 30);
        // Its own bar is one of the inner parts Qt names.
        FPages = new QTabWidget(&FWindow);
        FPages->setObjectName(QStringLiteral("Pages"));
        FPages->addTab(new QWidget, QStringLiteral("One"));
        FPages->addTab(new QWidget, QStringLiteral("Two"));
        FPages->setGeometry(0, 240, 300, 60);
        FWindow.show();
        // The tests read screen positions and tool bar buttons, which are settled only once the
        // window is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    }

    // Owns the widgets below through Qt's parent links; the pointers only refer to them and must
    // not be deleted.
    QWidget FWindow;
    QPushButton *FButton = nullptr;
    QToolBar *FBar = nullptr;
    QAction *FChart = nullptr;
    QAction *FPlain = nullptr;
    QTabBar *FTabs = nullptr;
    QTabWidget *FPages = nullptr;
};

TEST_F(WidgetMapTest, NamedWidgetsAndItemsWithScreenRectangles)
{
    const QMap<QString, TMapLine> map = ParseMap(TWidgetMap::Text());
    // Fixed numbers where the fixture sets the geometry, and rectangles asked from the live
    // widgets where Qt's layout or style decides them.
    const struct
    {
        const char *Path;
        const char *Class;
        QRect Rect;
        const char *Text;
    } cases[] = {
        {"Window", "QWidget", QRect(100, 50, 400, 300), "A title"},
        {"Window/Go", "QPushButton", QRect(115, 76, 30, 40), "Go & stop"},
        {"Window/Bar/ChartB", "QAction", OnScreen(FBar->widgetForAction(FChart), FBar->widgetForAction(FChart)->rect()),
         "Chart"},
        // An unnamed item by its index among the bar's items, the separator counted.
        {"Window/Bar/#2", "QAction", OnScreen(FBar->widgetForAction(FPlain), FBar->widgetForAction(FPlain)->rect()),
         "Plain"},
        {"Window/Tabs/#1", "tab", OnScreen(FTabs, FTabs->tabRect(1)), "Preview"},
        {"Window/Pages/#1", "tab", OnScreen(FPages->tabBar(), FPages->tabBar()->tabRect(1)), "Two"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path);
        // Checked first, because the const map's operator[] gives an empty entry for a missing
        // path and would hide the real cause.
        ASSERT_TRUE(map.contains(QString::fromLatin1(c.Path)));
        const TMapLine &line = map[QString::fromLatin1(c.Path)];
        EXPECT_EQ(line.Class, QString::fromLatin1(c.Class));
        EXPECT_EQ(line.Rect, c.Rect);
        EXPECT_EQ(line.Text, QString::fromLatin1(c.Text));
    }
    // The point a script clicks, the middle of an item, is on that item.
    const TMapLine &chart = map[QStringLiteral("Window/Bar/ChartB")];
    // Goes the opposite way from the table above: the centre of the mapped rectangle is taken back
    // from the screen into the button's coordinates.
    EXPECT_TRUE(FBar->widgetForAction(FChart)->rect().contains(
        FBar->widgetForAction(FChart)->mapFromGlobal(chart.Rect.center())));
    // "#1" is the separator, which is counted but gets no line.
    for (const char *absent : {"Window/Hidden", "Window/Closed", "Window/Closed/Inside", "Window/Bar/#1"})
        EXPECT_FALSE(map.contains(QString::fromLatin1(absent))) << absent;
}

TEST_F(WidgetMapTest, OpenMenuListsItsItems)
{
    // Has no parent, so its paths start with its own name and not with "Window".
    QMenu menu;
    menu.setObjectName(QStringLiteral("File1"));
    QAction *open = menu.addAction(QStringLiteral("&Open..."));
    open->setObjectName(QStringLiteral("OpenMI"));
    menu.addSeparator();
    QAction *recent = menu.addAction(QStringLiteral("1 a, \"b\".qv3"));
    QAction *hidden = menu.addAction(QStringLiteral("hidden"));
    // Index 3, after the named item (0), the separator (1) and the recent file (2); being
    // invisible, it must get no line.
    hidden->setVisible(false);
    // popup() returns at once, whereas exec() would block here until the menu closed.
    menu.popup(QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QMap<QString, TMapLine> map = ParseMap(TWidgetMap::Text());
    ASSERT_TRUE(map.contains(QStringLiteral("File1/OpenMI")));
    EXPECT_EQ(map[QStringLiteral("File1/OpenMI")].Rect, OnScreen(&menu, menu.actionGeometry(open)));
    EXPECT_EQ(map[QStringLiteral("File1/OpenMI")].Text, QStringLiteral("Open..."));
    ASSERT_TRUE(map.contains(QStringLiteral("File1/#2")));
    EXPECT_EQ(map[QStringLiteral("File1/#2")].Rect, OnScreen(&menu, menu.actionGeometry(recent)));
    EXPECT_FALSE(map.contains(QStringLiteral("File1/#3")));
    menu.close();
}

TEST_F(WidgetMapTest, FileWrittenWhenMissingOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("widgets.map"));
    // Gives an empty string when the file cannot be opened, so a missing file fails the comparison
    // and does not stop the test.
    const auto read = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    TWidgetMap map(path);
    // qWaitFor keeps the event loop running while it waits, for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 5000));
    // The two texts can be compared whole because nothing in the window has changed since the file
    // was written.
    EXPECT_EQ(read(), TWidgetMap::Text());

    // A file standing there is the answer a script has not read yet: it stays as it is.
    FButton->move(50, 60);
    {
        // The block closes the file, so "unread" is on disk before the wait begins.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("unread");
    }
    // Gives the map time to overwrite the file. The button has moved by now, so its text would
    // differ from "unread" in any case.
    QTest::qWait(400);
    EXPECT_EQ(read(), QStringLiteral("unread"));

    // Removed, it comes back as the window stands now.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 5000));
    // The button now stands at 50, 60 in the panel: 100 + 10 + 50 = 160 and 50 + 20 + 60 = 130.
    // This shows that the text is made anew and not kept from the first writing.
    EXPECT_EQ(ParseMap(read())[QStringLiteral("Window/Go")].Rect, QRect(160, 130, 30, 40));
}

} // namespace
