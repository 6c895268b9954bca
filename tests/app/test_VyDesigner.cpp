#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "base/qvxDesgn_settings.h"
#include "qvxPreview.h"
#include "qvxRes.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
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
        "  OptionsMI 选项...", "  -", "  LanguageMI 语言",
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

// ---- The window with a designer embedded: first show, menu binding, exit, the preview tab. ----

namespace {

using vytest::TFakeDesigner;
using vytest::TFakeDesignerScope;

class VyWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->show();
        FDesigner = TFakeDesignerScope::Last();
        ASSERT_NE(FDesigner, nullptr);
    }
    void TearDown() override
    {
        FWindow.reset();
        EXPECT_EQ(VyReport(), nullptr);
    }
    QAction *Item(const char *name) const { return FWindow->MenuItem(QString::fromLatin1(name)); }

    TFakeDesignerScope FScope;
    std::unique_ptr<TFormDesigner> FWindow;
    TFakeDesigner *FDesigner = nullptr;
};

TEST_F(VyWindowTest, FirstShowEmbedsTheDesignerAndBindsThePreview)
{
    TqvxReport *report = VyReport();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->EngineOptions()->DestroyForms());
    EXPECT_EQ(report->Preview(), FWindow->qvxPreview1());
    EXPECT_EQ(FWindow->DesignerForm(), static_cast<QWidget *>(FDesigner));
    EXPECT_EQ(report->Designer(), static_cast<TqvxCustomDesigner *>(FDesigner));
    // The designer's controls fill the design tab; its form stays hidden.
    EXPECT_EQ(FDesigner->Surface->parentWidget(), FWindow->DesignerSheet());
    EXPECT_GE(FWindow->DesignerSheet()->layout()->indexOf(FDesigner->Surface), 0);
    EXPECT_FALSE(FDesigner->isVisible());
    EXPECT_EQ(FWindow->PageControl1()->currentIndex(), 0);
    // Showing the window again does not embed a second designer.
    FWindow->hide();
    FWindow->show();
    EXPECT_EQ(TFakeDesignerScope::Last(), FDesigner);
    TqvxDesigner *settings = FWindow->qvxDesigner1();
    EXPECT_EQ(settings->DefaultScriptLanguage, QStringLiteral("RuvereRuvizu"));
    EXPECT_EQ(settings->DefaultFont()->Height(), -13);
    EXPECT_EQ(settings->GradientEnd, TColor(0xB6D6DA));
    EXPECT_TRUE(settings->OnLoadReport && settings->OnSaveReport);
}

// Each bound item mirrors its action and runs it; the items of the window itself keep their
// own handlers.
TEST_F(VyWindowTest, MenuItemsMirrorAndRunTheDesignersActions)
{
    struct TCase
    {
        const char *Item;
        const char *Action;
    };
    const TCase cases[] = {{"NewMI", "NewItemCmd"},         {"OpenMI", "OpenCmd"},         {"SaveasMI", "SaveAsCmd"},
                           {"PagesettingsMI", "PageSettingsCmd"}, {"BringtoFrontMI", "BringToFrontCmd"},
                           {"DataMI", "ReportDataCmd"},     {"StylesMI", "ReportStylesCmd"}, {"AlignmentPaletteMI", "AlignTBCmd"},
                           {"ObjectInspectorMI", "InspectorTBCmd"}, {"OptionsMI", "OptionsCmd"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Item);
        QAction *item = Item(c.Item);
        QAction *action = FDesigner->Action(c.Action);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(item->text(), action->text());
        EXPECT_TRUE(item->isEnabled());
        QSignalSpy ran(action, &QAction::triggered);
        item->trigger();
        EXPECT_EQ(ran.count(), 1);
        action->setText(QStringLiteral("renamed"));
        action->setEnabled(false);
        EXPECT_EQ(item->text(), QStringLiteral("renamed"));
        EXPECT_FALSE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(ran.count(), 1);
    }
    // Disabled in the designer, disabled in the menu.
    EXPECT_FALSE(Item("UndoMI")->isEnabled());
    FDesigner->Action("UndoCmd")->setEnabled(true);
    EXPECT_TRUE(Item("UndoMI")->isEnabled());
    // Checked state both ways.
    ASSERT_TRUE(Item("RulersMI")->isCheckable());
    EXPECT_TRUE(Item("RulersMI")->isChecked());
    Item("RulersMI")->trigger();
    EXPECT_FALSE(FDesigner->Action("ShowRulersCmd")->isChecked());
    EXPECT_FALSE(Item("RulersMI")->isChecked());
    // The window's own items.
    const TCase own[] = {{"ExitMI", "退出"}, {"HelpContentsMI", "帮助..."}, {"AboutQuorviMI", "关于..."}};
    for (const TCase &c : own) {
        EXPECT_EQ(Item(c.Item)->text(), QString::fromUtf8(c.Action));
        EXPECT_TRUE(Item(c.Item)->isEnabled());
    }
}

// A key must belong to one action of the window, or Qt runs neither.
TEST_F(VyWindowTest, EachShortCutLivesOnOneSide)
{
    EXPECT_EQ(Item("OpenMI")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_TRUE(FDesigner->Action("OpenCmd")->shortcut().isEmpty());
    EXPECT_EQ(Item("SaveMI")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // One the designer sets later moves as well.
    FDesigner->Action("CopyCmd")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(Item("CopyMI")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(FDesigner->Action("CopyCmd")->shortcut().isEmpty());
    QList<QKeySequence> keys;
    for (QAction *action : FWindow->findChildren<QAction *>())
        if (!action->shortcut().isEmpty())
            keys << action->shortcut();
    for (QAction *action : FDesigner->findChildren<QAction *>())
        if (!action->shortcut().isEmpty())
            keys << action->shortcut();
    for (const QKeySequence &key : keys)
        EXPECT_EQ(keys.count(key), 1) << key.toString().toStdString();
}

TEST_F(VyWindowTest, TheToolbarsSubMenuAsksTheDesignerWhenItOpens)
{
    QAction *toolbars = Item("ToolbarsMI");
    ASSERT_NE(toolbars, nullptr);
    ASSERT_NE(toolbars->menu(), nullptr);
    QSignalSpy ran(FDesigner->Action("ToolbarsCmd"), &QAction::triggered);
    emit toolbars->menu()->aboutToShow();
    EXPECT_EQ(ran.count(), 1);
    toolbars->trigger();
    EXPECT_EQ(ran.count(), 1);
}

// Exit closes only when the designer's close query allows it: Cancel at the save question keeps
// the window and the template.
TEST_F(VyWindowTest, ExitAsksTheDesigner)
{
    FDesigner->AllowClose = false;
    Item("ExitMI")->trigger();
    EXPECT_EQ(FDesigner->CloseQueries, 1);
    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_NE(VyReport(), nullptr);
    FDesigner->AllowClose = true;
    Item("ExitMI")->trigger();
    EXPECT_EQ(FDesigner->CloseQueries, 2);
    EXPECT_FALSE(FWindow->isVisible());
}

// Closing while the preview tab builds asks whether to stop the run: No keeps everything
// running; Yes stops the run and closes the window once it has ended, with the designer's close
// query as usual. Nothing closes under the run.
TEST_F(VyWindowTest, NoExitWhileTheReportRuns)
{
    TqvxReport *report = VyReport();
    bool closed = true;
    report->OnBeginDoc = [&](TObject *) { closed = FWindow->close(); };
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        FWindow->PageControl1()->setCurrentIndex(1);
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().at(0).Message.Text, qvxResourceText(QStringLiteral("dsStopReport")));
    }
    EXPECT_FALSE(closed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_EQ(FDesigner->CloseQueries, 0);

    FWindow->PageControl1()->setCurrentIndex(0);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrYes);
        FWindow->PageControl1()->setCurrentIndex(1);
        EXPECT_EQ(dialogs.Calls().size(), 1);
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(FDesigner->CloseQueries, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(FDesigner->CloseQueries, 1);
    EXPECT_FALSE(FWindow->isVisible());
    report->OnBeginDoc = nullptr;
}

// Each visit of the preview tab prepares what the author sees now: the code window's script,
// and afterwards the template is as it was, whatever the script did to its objects.
TEST_F(VyWindowTest, ThePreviewTabRunsTheCurrentDesignAndLeavesTheTemplate)
{
    TqvxReport *report = VyReport();
    const QByteArray file = vytest::TemplateFile(
        vytest::TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    vytest::TCurrentFolder folder;
    ASSERT_TRUE(vytest::WriteFile(folder.Path(QStringLiteral("a.qv3")), file));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({folder.Path(QStringLiteral("a.qv3"))});
        ASSERT_TRUE(FWindow->qvxDesigner1LoadReport(report));
    }
    const QStringList script = {QStringLiteral("begin"), QStringLiteral("  Memo1.Left := 500;"), QStringLiteral("end.")};
    auto memo1 = [&] { return dynamic_cast<TqvxMemoView *>(report->FindObject(QStringLiteral("Memo1"))); };
    ASSERT_NE(memo1(), nullptr);

    // The script does move the object when the report is run as it is.
    report->SetScriptText(script);
    report->PrepareReport(true);
    ASSERT_EQ(memo1()->Left(), 500);
    memo1()->SetLeft(10);
    report->SetScriptText({QStringLiteral("begin"), QString(), QStringLiteral("end.")});
    report->SetModified(false);

    int runs = 0;
    report->OnBeginDoc = [&](TObject *) { ++runs; };
    FDesigner->CodeLines = script;
    FDesigner->SetPage(report->Pages(1));
    const int locks = FDesigner->Locks;
    FWindow->PageControl1()->setCurrentIndex(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(report->ScriptText(), script);
    ASSERT_NE(memo1(), nullptr);
    EXPECT_EQ(memo1()->Left(), 10);
    EXPECT_FALSE(report->Modified());
    EXPECT_EQ(FDesigner->Locks, locks + 1);
    ASSERT_FALSE(FDesigner->Reloads.isEmpty());
    EXPECT_EQ(FDesigner->Reloads.last(), 1);
    // Back to the design tab runs nothing; the next visit runs again.
    FWindow->PageControl1()->setCurrentIndex(0);
    EXPECT_EQ(runs, 1);
    FWindow->PageControl1()->setCurrentIndex(1);
    EXPECT_EQ(runs, 2);
    report->OnBeginDoc = nullptr;
}

TEST_F(VyWindowTest, HelpAndAbout)
{
    qvxtest::ScriptedDialogs dialogs;
    Item("HelpContentsMI")->trigger();
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().at(0).Url.toString(), TFormDesigner::ManualUrl());
    EXPECT_TRUE(TFormDesigner::ManualUrl().endsWith(QStringLiteral("/manaual/Ordvale/index.html")));
    dialogs.AcceptForm();
    Item("AboutQuorviMI")->trigger();
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls().at(1).FormName, QStringLiteral("frmDesignerAbout"));
    EXPECT_EQ(dialogs.Calls().at(1).Caption.toStdString(), "关于青梧云报表设计器");
}

// The about box opened from 帮助 › 关于...: its 80 x 80 picture stands at the top left,
// drawn, not an empty square of the window's colour.
TEST_F(VyWindowTest, AboutBoxPicture)
{
    QImage shown;
    QRect place;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        if (auto *picture = Form.findChild<QLabel *>(QStringLiteral("Image1")))
            place = picture->geometry();
        shown = Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return int(QDialog::Accepted);
    });
    Item("AboutQuorviMI")->trigger();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(place.size(), QSize(80, 80));
    EXPECT_LE(place.left(), 16);
    EXPECT_LE(place.top(), 16);
    // The picture's own colours: most of its square differs from the box's background, in more
    // than one colour.
    const QRgb background = shown.pixel(shown.width() - 2, shown.height() - 2);
    int drawn = 0;
    QSet<QRgb> colours;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (pixel != background) {
                ++drawn;
                colours.insert(pixel);
            }
        }
    EXPECT_GT(drawn, 80 * 80 / 2);
    EXPECT_GT(colours.size(), 3);
}

} // namespace
