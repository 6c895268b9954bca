#include "VyDesigner.h"

#include "ColorIdents.h"
#include "DBJsonHelper.h"
#include "DesignerAbout.h"
#include "QtGuard.h"
#include "UIService.h"
#include "Util.h"
#include "VyActionLink.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"
#include "base/qvxDesgn_settings.h"
#include "inspector/qvxInsp.h"
#include "qvxPDFExport.h"
#include "qvxPreview.h"
#include "qvxRes.h"
#include "qvxUtils.h"
#include "od_iinterpreter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

const char *const kTitle = "青梧云报表设计器";

// The report of the whole run and, when the program made it, its owner.
struct TVyReportHolder
{
    TqvxReport *Report = nullptr;
    std::unique_ptr<TqvxReport> Owned;
};

TVyReportHolder &ReportHolder()
{
    static TVyReportHolder holder;
    return holder;
}

// Menu item to designer action, by their names; the order is that of the menu.
struct TVyBinding
{
    const char *Item;
    const char *Action;
};
const TVyBinding kBindings[] = {
    {"NewMI", "NewItemCmd"},
    {"NewReportMI", "NewReportCmd"},
    {"NewPageMI", "NewPageCmd"},
    {"NewDialogMI", "NewDialogCmd"},
    {"OpenMI", "OpenCmd"},
    {"SaveMI", "SaveCmd"},
    {"SaveasMI", "SaveAsCmd"},
    {"PreviewMI", "PreviewCmd"},
    {"PagesettingsMI", "PageSettingsCmd"},
    {"UndoMI", "UndoCmd"},
    {"RedoMI", "RedoCmd"},
    {"CutMI", "CutCmd"},
    {"CopyMI", "CopyCmd"},
    {"PasteMI", "PasteCmd"},
    {"DeleteMI", "DeleteCmd"},
    {"DeletePageMI", "DeletePageCmd"},
    {"SelectAllMI", "SelectAllCmd"},
    {"GroupMI", "GroupCmd"},
    {"UngroupMI", "UngroupCmd"},
    {"EditMI", "EditCmd"},
    {"FindMI", "FindCmd"},
    {"ReplaceMI", "ReplaceCmd"},
    {"FindNextMI", "FindNextCmd"},
    {"BringtoFrontMI", "BringToFrontCmd"},
    {"SendtoBackMI", "SendToBackCmd"},
    {"DataMI", "ReportDataCmd"},
    {"VariablesMI", "VariablesCmd"},
    {"StylesMI", "ReportStylesCmd"},
    {"ReportOptionsMI", "ReportOptionsCmd"},
    {"ToolbarsMI", "ToolbarsCmd"},
    {"StandardMI", "StandardTBCmd"},
    {"TextMI", "TextTBCmd"},
    {"FrameMI", "FrameTBCmd"},
    {"AlignmentPaletteMI", "AlignTBCmd"},
    {"ObjectInspectorMI", "InspectorTBCmd"},
    {"DataTreeMI", "DataTreeTBCmd"},
    {"ReportTreeMI", "ReportTreeTBCmd"},
    {"RulersMI", "ShowRulersCmd"},
    {"GuidesMI", "ShowGuidesCmd"},
    {"DeleteGuidesMI", "DeleteGuidesCmd"},
    {"OptionsMI", "OptionsCmd"},
};

} // namespace

TqvxReport *VyReport()
{
    return ReportHolder().Report;
}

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

    FPreview = new TqvxPreview(FPreviewSheet);
    FPreview->setObjectName(QStringLiteral("qvxPreview1"));
    FPreview->SetBorderStyle(bsNone);
    // The tab shows the designer's own report: a rebuild (a drill-down click) runs its script
    // on the template as the first build does, and the template is read back after it.
    FPreview->OnRunBuild = [this](const std::function<void()> &Build) { RunOnTemplate(true, Build); };
    FPreviewSheet->layout()->addWidget(FPreview);

    FDesigner = std::make_unique<TqvxDesigner>();
    FDesigner->SetName(QStringLiteral("qvxDesigner1"));
    FDesigner->DefaultScriptLanguage = QStringLiteral("RuvereRuvizu");
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-13);
    font.SetColor(clWindowText);
    FDesigner->SetDefaultFont(&font);
    FDesigner->DefaultLeftMargin = 10;
    FDesigner->DefaultRightMargin = 10;
    FDesigner->DefaultTopMargin = 10;
    FDesigner->DefaultBottomMargin = 10;
    FDesigner->DefaultPaperSize = 9;
    FDesigner->DefaultOrientation = poPortrait;
    FDesigner->GradientStart = clWindow;
    FDesigner->GradientEnd = 11982554;
    FDesigner->TemplatesExt = QStringLiteral("qv3");
    FDesigner->Restrictions = TqvxDesignerRestrictions();
    FDesigner->RTLLanguage = false;
    FDesigner->MemoParentFont = false;
    FDesigner->OnLoadReport = [this](TqvxReport *Report) { return qvxDesigner1LoadReport(Report); };
    FDesigner->OnSaveReport = [this](TqvxReport *Report, bool SaveAs) { return qvxDesigner1SaveReport(Report, SaveAs); };
    FDesigner->OnLoadRecentReport = [this](TqvxReport *Report, const QString &FileName) {
        return Report && OpenTemplateFile(Report, QFileInfo(FileName).absoluteFilePath());
    };

    // Registered while the window lives: the preview windows list it.
    FPDFExport = std::make_unique<TqvxPDFExport>();
    FPDFExport->SetName(QStringLiteral("qvxPDFExport1"));

    BuildMenu();
    connect(FPageControl1, &QTabWidget::currentChanged, this,
            Guarded("TFormDesigner::PageControl1Change", [this](int Index) { PageControl1Change(Index); }));
    FormCreate();
}

TFormDesigner::~TFormDesigner()
{
    ReleaseDesigner();
}

void TFormDesigner::FormCreate()
{
    const char *const captions[] = {"文件", "编辑", "报表", "查看", "帮助"};
    const QList<QAction *> tops = menuBar()->actions();
    // Through the menus, which keep the ids: a window made while another language is loaded
    // would otherwise take that language's titles as its ids and never switch them back.
    for (int i = 0; i < int(std::size(captions)) && i < tops.size(); ++i)
        TLanguage::Translate(tops[i]->menu(), QString::fromUtf8(captions[i]));
}

void TFormDesigner::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    GuardedCall("TFormDesigner::FormShow", [this] { FormShow(); });
}

void TFormDesigner::FormShow()
{
    TVyReportHolder &holder = ReportHolder();
    if (!holder.Report) {
        holder.Owned.reset(RunAfterConstruction(new TqvxReport(nullptr)));
        holder.Report = holder.Owned.get();
    }
    TqvxReport *report = holder.Report;
    // The designer and the preview keep working on the same objects while reports are prepared.
    report->EngineOptions()->SetDestroyForms(false);
    report->SetPreview(FPreview);
    // The toolkit's texts must be those of the language before the designer applies them to
    // its windows: it reads them once, when it is made.
    const int language = TReg::GetLanguage();
    TLanguage::LoadQuorviResource(language);
    // A language file chosen before goes over the language's table.
    const QString languageFile = ChosenLanguageFile();
    if (!languageFile.isEmpty())
        GlobalResources().LoadFromFile(TqvxDesignerForm::LanguageFile(languageFile));
    EmbedDesigner();
    BindMenu();
    FPageControl1->setCurrentIndex(0);
    TLanguage::SetLanguage(language, this, false);
    BuildLanguageMenu();
    // The designer renames its hidden window whenever the report's file name may have changed:
    // a new report, a wizard's, a copy of a template. The window's title follows it from now
    // on (before, it would give the translation its message id).
    if (FDesignerForm)
        connect(FDesignerForm, &QWidget::windowTitleChanged, this,
                Guarded("TFormDesigner::RefreshTitle", [this] { RefreshTitle(); }));
}

void TFormDesigner::UpdateRecentItems(QMenu *File)
{
    for (QAction *a : File->actions())
        if (a->property("qvxRecentFile").toBool()) {
            File->removeAction(a);
            a->deleteLater();
        }
    auto *designer = dynamic_cast<TqvxDesignerForm *>(FDesignerForm.data());
    QAction *exit = MenuItem(QStringLiteral("ExitMI"));
    if (!designer || !exit || designer->RecentFiles().isEmpty())
        return;
    const QStringList files = designer->RecentFiles();
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        auto *item = new QAction(files.at(i), File);
        item->setProperty("qvxRecentFile", true);
        TLanguage::KeepUntranslated(item);
        const QString name = files.at(i);
        connect(item, &QAction::triggered, this, Guarded("TFormDesigner::RecentFile", [this, name] {
            if (auto *d = dynamic_cast<TqvxDesignerForm *>(FDesignerForm.data()); d && d->CheckOp(drDontLoadReport))
                d->LoadFile(name, true);
        }));
        File->insertAction(exit, item);
    }
    QAction *separator = File->insertSeparator(exit);
    separator->setProperty("qvxRecentFile", true);
}

QString TFormDesigner::ChosenLanguageFile()
{
    const QString stored = TqvxDesignerForm::StoredLanguage();
    for (const QString &name : GlobalResources().Languages())
        if (!stored.isEmpty() && name.compare(stored, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

void TFormDesigner::BuildLanguageMenu()
{
    FLanguageMenu->clear();
    // Each language under its own name, whatever the language of the rest.
    TLanguage::KeepUntranslated(FLanguageMenu->menuAction());
    auto *group = new QActionGroup(FLanguageMenu);
    const QString chosenFile = ChosenLanguageFile();
    const int language = TReg::GetLanguage();
    auto add = [&](const QString &caption, const char *name, int number, const QString &file) {
        QAction *item = FLanguageMenu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        item->setChecked(file.isEmpty() ? chosenFile.isEmpty() && TLanguage::LanguageCode(language) == TLanguage::LanguageCode(number)
                                        : file == chosenFile);
        TLanguage::KeepUntranslated(item);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                Guarded("TFormDesigner::LanguageMI", [this, number, file] { SwitchLanguage(number, file); }));
    };
    add(QString::fromUtf8("简体中文"), "SimplifiedChineseMI", 0, QString());
    add(QString::fromUtf8("繁體中文"), "TraditionalChineseMI", 1, QString());
    add(QStringLiteral("English"), "EnglishMI", 2, QString());
    for (const QString &name : GlobalResources().Languages())
        add(name, "LanguageFileMI", language, name);
}

void TFormDesigner::SwitchLanguage(int Language, const QString &File)
{
    TReg::SetLanguage(Language);
    // The language's table first, a language file over it; the choice of a file is kept
    // with the designer's, an empty one tells that the program's language applies.
    TLanguage::LoadQuorviResource(Language);
    if (!File.isEmpty())
        GlobalResources().LoadFromFile(TqvxDesignerForm::LanguageFile(File));
    TqvxDesignerForm::StoreLanguage(File, true);
    TLanguage::SetLanguage(Language, this, true);
    if (auto *designer = dynamic_cast<TqvxDesignerForm *>(FDesignerForm.data()))
        designer->ApplyDesignerTexts();
    // The toolkit's other widgets (the preview's among them) give their texts anew on Qt's own
    // signal for it, as they would for a translator installed.
    QEvent languageChange(QEvent::LanguageChange);
    for (QWidget *widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &languageChange);
    BuildLanguageMenu();
    // The translation gave the window its bare name: the template's file name goes with it.
    RefreshTitle();
}

void TFormDesigner::EmbedDesigner()
{
    TqvxReport *report = VyReport();
    const QList<QWidget *> before = FDesignerSheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    report->DesignReportInPanel(FDesignerSheet);
    FDesignerForm = dynamic_cast<QWidget *>(report->Designer());
    for (QWidget *child : FDesignerSheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (before.contains(child))
            continue;
        FDesignerWidgets.emplace_back(child);
        // Its texts are the toolkit's string table's, not the application's catalogue's.
        TLanguage::KeepUntranslated(child);
        // The designer's own menu is replaced by the window's.
        if (qobject_cast<QMenuBar *>(child))
            child->hide();
        else
            FDesignerSheet->layout()->addWidget(child);
    }
}

void TFormDesigner::BindMenu()
{
    if (!FDesignerForm)
        return;
    for (const TVyBinding &binding : kBindings) {
        const QString actionName = QString::fromLatin1(binding.Action);
        auto *action = FDesignerForm->findChild<QAction *>(actionName);
        if (!action)
            action = FDesignerSheet->findChild<QAction *>(actionName);
        QAction *item = MenuItem(QString::fromLatin1(binding.Item));
        if (!action || !item)
            continue;
        auto *link = new TVyActionLink(item, action, this);
        TLanguage::KeepUntranslated(item);
        if (QMenu *menu = item->menu())
            link->RunOnShow(menu);
    }
}

void TFormDesigner::ReleaseDesigner()
{
    // The designer's controls go back to its form, which frees them with itself when the report
    // frees the designer; the data sets go last, once nothing refers to them.
    // A designer window embedded whole is one of those controls itself: it is freed here, before
    // the report it edits (making it its own parent would loop Qt's widget walks forever).
    for (const QPointer<QWidget> &widget : FDesignerWidgets)
        if (widget && FDesignerForm && widget != FDesignerForm) {
            widget->hide();
            widget->setParent(FDesignerForm);
        }
    const bool embeddedWhole =
        FDesignerForm && std::any_of(FDesignerWidgets.begin(), FDesignerWidgets.end(),
                                     [this](const QPointer<QWidget> &w) { return w == FDesignerForm; });
    FDesignerWidgets.clear();
    if (embeddedWhole)
        delete FDesignerForm.data();
    TVyReportHolder &holder = ReportHolder();
    if (holder.Report && holder.Report->Preview() == FPreview) {
        // The preview keeps the report in its tabs; it lets go before the report is freed.
        if (FPreview)
            FPreview->UnInit(holder.Report->PreviewPages());
        holder.Report->SetPreview(nullptr);
    }
    if (holder.Owned && FShown) {
        holder.Owned.reset();
        holder.Report = nullptr;
    }
    FRetired.clear();
    FCDSList.reset();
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
    auto own = [&](QMenu *menu, const char *name, const char *caption, void (TFormDesigner::*handler)()) {
        QAction *action = item(menu, name, caption);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, Guarded(name, [this, handler] { (this->*handler)(); }));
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
    own(file, "ExitMI", "退出", &TFormDesigner::ExitMIClick);
    // The designer's recent files, newest first, above Exit: its own File menu is hidden here.
    connect(file, &QMenu::aboutToShow, this, Guarded("TFormDesigner::File1", [this, file] { UpdateRecentItems(file); }));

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
    // The designer's own menu is hidden here: the window offers the languages itself.
    view->addSeparator();
    FLanguageMenu = view->addMenu(QString::fromUtf8("语言"));
    FLanguageMenu->setObjectName(QStringLiteral("LanguageMI"));
    FLanguageMenu->menuAction()->setObjectName(QStringLiteral("LanguageMI"));

    QMenu *help = top("Help1", "帮助");
    own(help, "HelpContentsMI", "帮助...", &TFormDesigner::HelpContentsMIClick);
    own(help, "AboutQuorviMI", "关于...", &TFormDesigner::AboutQuorviMIClick);
}

QAction *TFormDesigner::MenuItem(const QString &name) const
{
    const auto actions = menuBar()->findChildren<QAction *>(name);
    return actions.isEmpty() ? nullptr : actions.first();
}

void TFormDesigner::PageControl1Change(int Index)
{
    if (FPageControl1->widget(Index) == FPreviewSheet)
        PreviewReport(true);
}

void TFormDesigner::PreviewReport(bool FromDesigner)
{
    TqvxReport *report = VyReport();
    // A script waiting at a breakpoint is a run in progress, and the designer's own preview
    // keeps the report until its window closes: neither is started again.
    if (!report || report->Preparing() || report->PreviewForm())
        return;
    RunOnTemplate(FromDesigner, [report] { report->PrepareReport(true); });
}

void TFormDesigner::RunOnTemplate(bool FromDesigner, const std::function<void()> &Build)
{
    TqvxReport *report = VyReport();
    if (!report)
        return;
    TqvxCustomDesigner *designer = FromDesigner ? report->Designer() : nullptr;
    int pageIndex = -1;
    if (designer) {
        // What the author typed and has not committed belongs to the design being previewed.
        const QList<QWidget *> roots = {FDesignerSheet, FDesignerForm.data()};
        for (QWidget *root : roots)
            if (root)
                for (TqvxObjectInspector *inspector : root->findChildren<TqvxObjectInspector *>())
                    inspector->FormDeactivate();
        report->SetScriptText(designer->Code());
        if (TqvxPage *page = designer->Page())
            for (int i = 0; i < report->PagesCount(); ++i)
                if (report->Pages(i) == page)
                    pageIndex = i;
    }

    // The run may change objects (a script moving or hiding them): the template is read back
    // as it was before, as the designer's own preview does.
    QBuffer snapshot;
    snapshot.open(QIODevice::ReadWrite);
    report->SaveToStream(&snapshot, true, false);
    const QString fileName = report->FileName();
    const bool modified = report->Modified();
    if (designer)
        designer->Lock();
    // The run lets the message queue run, and the template is read back after it: the designer
    // takes no edit meanwhile, which the read-back would drop without a word.
    const QPointer<TqvxDesignerForm> designerForm = dynamic_cast<TqvxDesignerForm *>(report->Designer());
    if (designerForm)
        designerForm->SetHostRunning(true);

    FPreviewing = true;
    GuardedCall("TFormDesigner::PreviewReport", Build);
    FPreviewing = false;
    if (designerForm)
        designerForm->SetHostRunning(false);

    const QStringList errors = report->Errors();
    snapshot.seek(0);
    report->SetReloading(true);
    GuardedCall("TFormDesigner::PreviewReport", [&] { report->LoadFromStream(&snapshot); });
    report->SetReloading(false);
    report->SetFileName(fileName);
    report->SetModified(modified);
    report->ClearErrors();
    for (const QString &line : errors)
        report->AddError(line);
    if (designer) {
        if (pageIndex < 0) {
            designer->ReloadPages(-2);
            designer->SetPage(nullptr);
        } else {
            designer->ReloadPages(pageIndex);
        }
    }
    if (designerForm)
        designerForm->KeepHostRunChange();
    if (FCloseAfterRun) {
        FCloseAfterRun = false;
        // The close asks as usual (the designer's question whether to save), from the queue.
        QTimer::singleShot(0, this, Guarded("TFormDesigner::CloseAfterRun", [this] { close(); }));
    }
}

void TFormDesigner::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TFormDesigner::FormClose()
{
    // The preview tab builds inside this window's own tab change: that build ends before the
    // report it works on can go.
    TqvxReport *report = VyReport();
    const auto *designer = dynamic_cast<const TqvxDesignerForm *>(FDesignerForm.data());
    if (report && report->Preparing() && !(designer && designer->ReportRunning() && !designer->HostRunning())) {
        // The author may stop the run of the preview tab: the window closes once it has ended.
        if (FPreviewing && !FCloseAfterRun
            && ConfirmMessageBox(qvxResourceText(QStringLiteral("dsStopReport")), MB_YESNO) == IDYES) {
            FCloseAfterRun = true;
            report->Script()->Terminate();
            report->SetTerminated(true);
        }
        return false;
    }
    // A run of the designer's preview command (a script waiting at a breakpoint runs a loop of
    // its own) is the designer's to end: it closes its preview window and closes this window
    // again once the run is over. The designer asks whether to save a modified template; Cancel,
    // or a save that did not happen, keeps the window and the template.
    if (FDesignerForm && !FDesignerForm->close())
        return false;
    return true;
}

bool TFormDesigner::PreviewTakesKey(const QKeyEvent *event) const
{
    if (!FPreview || FPageControl1->currentWidget() != FPreviewSheet)
        return false;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::ControlModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_P || key == Qt::Key_S || key == Qt::Key_F || key == Qt::Key_O;
}

bool TFormDesigner::event(QEvent *event)
{
    // Claimed before the menu's short cuts are looked up: the key then comes as a key press,
    // to the preview control where it has the focus, else to keyPressEvent below.
    if (event->type() == QEvent::ShortcutOverride && PreviewTakesKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void TFormDesigner::keyPressEvent(QKeyEvent *event)
{
    // The focus is elsewhere on the preview tab (its tab): the control has the key all the same.
    if (PreviewTakesKey(event)) {
        QCoreApplication::sendEvent(FPreview, event);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFormDesigner::ExitMIClick()
{
    close();
}

QString TFormDesigner::ManualUrl()
{
    return QStringLiteral("https://www.quorvi.com/manaual/Ordvale/index.html");
}

void TFormDesigner::HelpContentsMIClick()
{
    UIService().ShellOpen(ManualUrl());
}

void TFormDesigner::AboutQuorviMIClick()
{
    TfrmDesignerAbout about(this);
    UIService().ExecuteForm(about);
}

void TFormDesigner::ShowDesigner(TqvxReport *myReport)
{
    TVyReportHolder &holder = ReportHolder();
    if (myReport) {
        holder.Owned.reset();
        holder.Report = myReport;
    } else if (!holder.Report) {
        holder.Owned.reset(RunAfterConstruction(new TqvxReport(nullptr)));
        holder.Report = holder.Owned.get();
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    while (isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}
