#include "VyDesigner.h"

#include <QAction>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(VyDesigner, WindowTitleTabsAndMenu)
{
    TFormDesigner window;
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("青梧云报表设计器"));
    ASSERT_EQ(window.PageControl1()->count(), 2);
    EXPECT_EQ(window.PageControl1()->tabText(0), QString::fromUtf8("设计"));
    EXPECT_EQ(window.PageControl1()->tabText(1), QString::fromUtf8("预览"));
    EXPECT_EQ(window.PageControl1()->currentIndex(), 0);

    struct Item { const char *name; const char *caption; };
    const Item items[] = {{"File1", "文件"},      {"Edit1", "编辑"},        {"Report1", "报表"},
                          {"View1", "查看"},      {"Help1", "帮助"},        {"OpenMI", "打开..."},
                          {"SaveasMI", "另存为..."}, {"FindNextMI", "查找下一个"}, {"ReportTreeMI", "报表树"},
                          {"DeleteGuidesMI", "删除向导"}, {"AboutQuorviMI", "关于..."}, {"ExitMI", "退出"}};
    for (const Item &item : items) {
        QAction *action = window.MenuItem(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
    }
}
