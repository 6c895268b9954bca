// The designer's tool windows in the program's window across a restart: what the author left
// floating comes back floating where it was, shown and ticked, and above the window.
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "IniFiles.h"
#include "Registry.h"
#include "qvxClass_services.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The designer's store in a configuration folder of the test's own, so that no other test
// starts from the layout left here.
class VyLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        ASSERT_TRUE(FConfig.isValid());
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        ::setenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { ::setenv("XDG_CONFIG_HOME", FOldConfig.constData(), 1); }

    QTemporaryDir FConfig;
    QByteArray FOldConfig;
};

// The order in which windows are put on the screen: the count at the latest show of each.
class TShowOrder : public QObject
{
public:
    TShowOrder() { QApplication::instance()->installEventFilter(this); }
    ~TShowOrder() override { QApplication::instance()->removeEventFilter(this); }
    int At(const QWidget *Widget) const
    {
        const auto found = FShown.find(Widget->windowHandle());
        return found == FShown.end() ? -1 : found->second;
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show)
            if (auto *window = qobject_cast<QWindow *>(Watched))
                FShown[window] = ++FCount;
        return false;
    }

private:
    std::map<const QWindow *, int> FShown;
    int FCount = 0;
};

QAction *ToolbarItem(TFormDesigner &Window, const char *Name)
{
    // The sub-menu asks the designer for its ticks when it opens.
    if (QAction *toolbars = Window.MenuItem(QStringLiteral("ToolbarsMI")); toolbars && toolbars->menu())
        emit toolbars->menu()->aboutToShow();
    return Window.MenuItem(QLatin1String(Name));
}

} // namespace

// The report tree floated and the text tool bar dragged off its bar, the program closed and
// started again: both come back where they were, shown and ticked under View › Toolbars, and
// they appear after the main window as windows of its own, which the window manager keeps above
// it (one that appears before its main window stands apart, and the maximised window covers it
// for good).
TEST_F(VyLayoutTest, FloatingToolWindowsOnTop)
{
    const QRect treePlace(300, 200, 220, 260);
    {
        TFormDesigner window;
        window.resize(1200, 800);
        window.show();
        auto *designer = dynamic_cast<TqvxDesignerForm *>(window.DesignerForm());
        ASSERT_TRUE(designer);
        QDockWidget *tree = designer->findChild<QDockWidget *>(QStringLiteral("qvxReportTreeForm"));
        ASSERT_TRUE(tree);
        tree->setFloating(true);
        tree->setGeometry(treePlace);
        QApplication::processEvents();
        ASSERT_TRUE(window.close());
    }
    {
        // A tool bar has no floating of its own to set: the store says it as a drag leaves it.
        std::unique_ptr<TCustomIniFile> ini = OpenIniStore(QStringLiteral("\\Software\\Quorvi Works"));
        const QString bar = QStringLiteral("ToolBar5.TextTB");
        ASSERT_EQ(ini->ReadString(QStringLiteral("Form5.TqvxReportTreeForm"), QStringLiteral("Dock5"), QStringLiteral("?")), QString());
        ini->WriteBool(bar, QStringLiteral("Float"), true);
        ini->WriteBool(bar, QStringLiteral("Visible"), true);
        ini->WriteInteger(bar, QStringLiteral("Left"), 500);
        ini->WriteInteger(bar, QStringLiteral("Top"), 400);
        ini->UpdateFile();
    }

    TShowOrder order;
    TFormDesigner window;
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
    auto *designer = dynamic_cast<TqvxDesignerForm *>(window.DesignerForm());
    ASSERT_TRUE(designer);
    const struct
    {
        const char *Name;
        QWidget *Window;
        const char *Item;
    } tools[] = {
        {"the report tree", designer->findChild<QDockWidget *>(QStringLiteral("qvxReportTreeForm")), "ReportTreeMI"},
        {"the text tool bar", designer->findChild<QToolBar *>(QStringLiteral("TextTB")), "TextMI"},
    };
    ASSERT_NE(order.At(&window), -1);
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.Name);
        ASSERT_TRUE(tool.Window);
        EXPECT_TRUE(tool.Window->isWindow());
        EXPECT_TRUE(tool.Window->isVisible());
        ASSERT_TRUE(tool.Window->windowHandle());
        EXPECT_TRUE(tool.Window->windowHandle()->isVisible());
        EXPECT_EQ(tool.Window->windowHandle()->transientParent(), window.windowHandle());
        EXPECT_GT(order.At(tool.Window), order.At(&window)) << "it appeared before the main window";
        QAction *item = ToolbarItem(window, tool.Item);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isChecked());
    }
    EXPECT_EQ(tools[0].Window->geometry(), treePlace);
    EXPECT_EQ(tools[1].Window->pos(), QPoint(500, 400));
    // The program closed while the floating bar's font box has the keys: the box gives up the
    // focus as the window goes, and takes its text then, which reaches no designer any more.
    auto *fontBox = designer->findChild<QComboBox *>(QStringLiteral("FontNameCB"));
    ASSERT_TRUE(fontBox && fontBox->lineEdit());
    fontBox->lineEdit()->setFocus();
}
