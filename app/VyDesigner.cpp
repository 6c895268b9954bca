#include "VyDesigner.h"

#include "QtGuard.h"

#include <QAction>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "青梧云报表设计器";

} // namespace

TFormDesigner::TFormDesigner(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormDesigner"));
    setWindowTitle(QString::fromUtf8(kTitle));
    resize(854, 582);

    FPageControl1 = new QTabWidget(this);
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FDesignerSheet = new QWidget(FPageControl1);
    FDesignerSheet->setObjectName(QStringLiteral("DesignerSheet"));
    FDesignerSheet->setLayout(new QVBoxLayout);
    FDesignerSheet->layout()->setContentsMargins(0, 0, 0, 0);
    FPreviewSheet = new QWidget(FPageControl1);
    FPreviewSheet->setObjectName(QStringLiteral("PreviewSheet"));
    FPreviewSheet->setLayout(new QVBoxLayout);
    FPreviewSheet->layout()->setContentsMargins(0, 0, 0, 0);
    FPageControl1->addTab(FDesignerSheet, QString::fromUtf8("设计"));
    FPageControl1->addTab(FPreviewSheet, QString::fromUtf8("预览"));
    FPageControl1->setCurrentIndex(0);
    setCentralWidget(FPageControl1);

    BuildMenu();
}

QAction *TFormDesigner::AddItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // Commands stay disabled until the embedded designer binds its actions to them.
    action->setEnabled(false);
    return action;
}

void TFormDesigner::BuildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto top = [&](const char *name, const char *caption) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto item = [&](QMenu *menu, const char *name, const char *caption) {
        return AddItem(menu, name, QString::fromUtf8(caption));
    };

    QMenu *file = top("File1", "文件");
    item(file, "NewMI", "新建...");
    item(file, "NewReportMI", "新报表");
    item(file, "NewPageMI", "新页面");
    item(file, "NewDialogMI", "新对话框");
    file->addSeparator();
    item(file, "OpenMI", "打开...");
    item(file, "SaveMI", "保存");
    item(file, "SaveasMI", "另存为...");
    file->addSeparator();
    item(file, "PreviewMI", "预览");
    item(file, "PagesettingsMI", "页面设置...");
    file->addSeparator();
    QAction *exitItem = item(file, "ExitMI", "退出");
    exitItem->setEnabled(true);
    connect(exitItem, &QAction::triggered, this, Guarded("TFormDesigner::ExitMIClick", [this] { ExitMIClick(); }));

    QMenu *edit = top("Edit1", "编辑");
    item(edit, "UndoMI", "撤消");
    item(edit, "RedoMI", "重做");
    edit->addSeparator();
    item(edit, "CutMI", "剪切");
    item(edit, "CopyMI", "复制");
    item(edit, "PasteMI", "粘贴");
    edit->addSeparator();
    item(edit, "DeleteMI", "删除");
    item(edit, "DeletePageMI", "删除页");
    item(edit, "SelectAllMI", "全选");
    item(edit, "GroupMI", "组合");
    item(edit, "UngroupMI", "取消组合");
    item(edit, "EditMI", "编辑");
    edit->addSeparator();
    item(edit, "FindMI", "查找");
    item(edit, "ReplaceMI", "替换");
    item(edit, "FindNextMI", "查找下一个");
    edit->addSeparator();
    item(edit, "BringtoFrontMI", "置于顶层");
    item(edit, "SendtoBackMI", "置于底层");

    QMenu *report = top("Report1", "报表");
    item(report, "DataMI", "数据...");
    item(report, "VariablesMI", "变量...");
    item(report, "StylesMI", "样式...");
    item(report, "ReportOptionsMI", "选项...");

    QMenu *view = top("View1", "查看");
    QMenu *toolbars = view->addMenu(QString::fromUtf8("工具栏"));
    toolbars->setObjectName(QStringLiteral("ToolbarsMI"));
    toolbars->menuAction()->setObjectName(QStringLiteral("ToolbarsMI"));
    item(toolbars, "StandardMI", "标准");
    item(toolbars, "TextMI", "文本");
    item(toolbars, "FrameMI", "框架");
    item(toolbars, "AlignmentPaletteMI", "对齐");
    item(toolbars, "ObjectInspectorMI", "对象查看器");
    item(toolbars, "DataTreeMI", "数据树");
    item(toolbars, "ReportTreeMI", "报表树");
    view->addSeparator();
    item(view, "RulersMI", "标尺");
    item(view, "GuidesMI", "向导");
    item(view, "DeleteGuidesMI", "删除向导");
    view->addSeparator();
    item(view, "OptionsMI", "选项...");

    QMenu *help = top("Help1", "帮助");
    item(help, "HelpContentsMI", "帮助...");
    item(help, "AboutQuorviMI", "关于...");
}

QAction *TFormDesigner::MenuItem(const QString &name) const
{
    const auto actions = menuBar()->findChildren<QAction *>(name);
    return actions.isEmpty() ? nullptr : actions.first();
}

void TFormDesigner::ExitMIClick()
{
    close();
}
