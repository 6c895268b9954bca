#include "VyDesigner.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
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

namespace {

// The main menu as one line per entry, in order: "name caption" for items, "-" for separators,
// sub-menu entries indented by two blanks.
void vyMenuLines(const QMenu *menu, const QString &indent, QStringList &lines)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        lines << indent + action->objectName() + QLatin1Char(' ') + action->text();
        if (action->menu())
            vyMenuLines(action->menu(), indent + QStringLiteral("  "), lines);
    }
}

} // namespace

TEST(VyDesigner, MainMenuHasEveryItemInOrder)
{
    TFormDesigner window;
    QStringList lines;
    for (QAction *top : window.menuBar()->actions()) {
        lines << top->objectName() + QLatin1Char(' ') + top->text();
        ASSERT_NE(top->menu(), nullptr) << top->objectName().toStdString();
        vyMenuLines(top->menu(), QStringLiteral("  "), lines);
    }
    const char *const expected[] = {
        "File1 文件", "  NewMI 新建...", "  NewReportMI 新报表", "  NewPageMI 新页面", "  NewDialogMI 新对话框", "  -",
        "  OpenMI 打开...", "  SaveMI 保存", "  SaveasMI 另存为...", "  -", "  PreviewMI 预览",
        "  PagesettingsMI 页面设置...", "  -", "  ExitMI 退出",
        "Edit1 编辑", "  UndoMI 撤消", "  RedoMI 重做", "  -", "  CutMI 剪切", "  CopyMI 复制", "  PasteMI 粘贴", "  -",
        "  DeleteMI 删除", "  DeletePageMI 删除页", "  SelectAllMI 全选", "  GroupMI 组合", "  UngroupMI 取消组合",
        "  EditMI 编辑", "  -", "  FindMI 查找", "  ReplaceMI 替换", "  FindNextMI 查找下一个", "  -",
        "  BringtoFrontMI 置于顶层", "  SendtoBackMI 置于底层",
        "Report1 报表", "  DataMI 数据...", "  VariablesMI 变量...", "  StylesMI 样式...", "  ReportOptionsMI 选项...",
        "View1 查看", "  ToolbarsMI 工具栏", "    StandardMI 标准", "    TextMI 文本", "    FrameMI 框架",
        "    AlignmentPaletteMI 对齐", "    ObjectInspectorMI 对象查看器", "    DataTreeMI 数据树",
        "    ReportTreeMI 报表树", "  -", "  RulersMI 标尺", "  GuidesMI 向导", "  DeleteGuidesMI 删除向导", "  -",
        "  OptionsMI 选项...",
        "Help1 帮助", "  HelpContentsMI 帮助...", "  AboutQuorviMI 关于...",
    };
    QStringList wanted;
    for (const char *line : expected)
        wanted << QString::fromUtf8(line);
    EXPECT_EQ(lines, wanted);

    // Exit works from the start; the designer's commands wait for the designer to bind them.
    EXPECT_TRUE(window.MenuItem(QStringLiteral("ExitMI"))->isEnabled());
    EXPECT_FALSE(window.MenuItem(QStringLiteral("SaveMI"))->isEnabled());
    window.show();
    ASSERT_TRUE(window.isVisible());
    window.MenuItem(QStringLiteral("ExitMI"))->trigger();
    EXPECT_FALSE(window.isVisible());
}
