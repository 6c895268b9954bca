// Another language loaded into the resource table reaches the whole designer window at once:
// its commands (and with them a host's menu items), menus, tool windows and page tabs.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "code/qvxWatchForm.h"
#include "inspector/qvxInsp.h"

#include <QDockWidget>
#include <QTabBar>
#include <QToolBar>

#include <memory>

namespace {

QString StringTable(const char *Code)
{
    return QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/locale/%1/LC_MESSAGES/vyres.mo").arg(QLatin1String(Code));
}

class DesignerLanguageTest : public DesignerCommandsTest
{
protected:
    void TearDown() override
    {
        GlobalResources().LoadFromFile(StringTable("zh_CN"));
        DesignerCommandsTest::TearDown();
    }
};

} // namespace

TEST_F(DesignerLanguageTest, AnotherTableReachesTheWholeWindowAtOnce)
{
    Open();
    ASSERT_EQ(Designer->Action(QStringLiteral("OpenCmd"))->text(), QString::fromUtf8("打开..."));
    QAction *hostItem = Designer->Action(QStringLiteral("SaveCmd"));
    GlobalResources().LoadFromFile(StringTable("en"));
    Designer->ApplyDesignerTexts();
    const struct
    {
        QString Shown;
        const char *Expected;
    } rows[] = {
        {Designer->Action(QStringLiteral("OpenCmd"))->text(), "Open..."},
        {hostItem->text(), "Save"},
        {Designer->findChild<QDockWidget *>(QStringLiteral("qvxObjectInspector"))->windowTitle(), "Object Inspector"},
        {Designer->Tabs()->tabText(0), "Code"},
        {Designer->Tabs()->tabText(1), "Data"},
        {Designer->Tabs()->tabText(2), "Page1"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.Shown.toStdString(), row.Expected);
    GlobalResources().LoadFromFile(StringTable("zh_CN"));
    Designer->ApplyDesignerTexts();
    EXPECT_EQ(Designer->Action(QStringLiteral("OpenCmd"))->text(), QString::fromUtf8("打开..."));
    EXPECT_EQ(Designer->Tabs()->tabText(0), GlobalResources().Get(QStringLiteral("dsCode")));
}

// Without language files beside the program the View menu has no language item.
TEST_F(DesignerLanguageTest, NoLanguageFilesNoLanguageMenu)
{
    if (!GlobalResources().Languages().isEmpty())
        GTEST_SKIP() << "language files lie beside the test program";
    Open();
    EXPECT_EQ(Designer->LanguageMenu(), nullptr);
}

// The window's menu of its bars names every entry, the extra tools bar by its caption in the
// language of the table, renewed with it.
TEST_F(DesignerLanguageTest, TheBarsMenuNamesEveryBarInTheTablesLanguage)
{
    Open();
    auto *extra = Designer->findChild<QToolBar *>(QStringLiteral("ExtraToolsTB"));
    ASSERT_NE(extra, nullptr);
    const struct
    {
        const char *Table;
        const char *Caption;
    } tables[] = {{"zh_CN", "额外工具"}, {"en", "Extra tools"}, {"zh_CN", "额外工具"}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.Table);
        GlobalResources().LoadFromFile(StringTable(t.Table));
        Designer->ApplyDesignerTexts();
        EXPECT_EQ(extra->windowTitle(), QString::fromUtf8(t.Caption));
        std::unique_ptr<QMenu> menu(Designer->createPopupMenu());
        ASSERT_NE(menu, nullptr);
        bool listed = false;
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator() || !entry->isVisible())
                continue;
            EXPECT_FALSE(entry->text().trimmed().isEmpty()) << "a blank entry";
            listed = listed || entry == extra->toggleViewAction();
        }
        EXPECT_TRUE(listed);
        EXPECT_EQ(extra->toggleViewAction()->text(), QString::fromUtf8(t.Caption));
    }
}
