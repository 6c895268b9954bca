#include "window/qvxDesgn.h"

#include "ClassRegistry.h"
#include "ControlTables.h"
#include "Exceptions.h"
#include "QtGuard.h"
#include "UIService.h"
#include "controls/qvxCtrls.h"
#include "controls/qvxDesgnCtrls_scrollbox.h"
#include "od_itools.h"
#include "qvxClass.h"
#include "surface/qvxClipboard.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxDialogForm.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "controls/qvxDock.h"
#include "editors/qvxEditExpr.h"
#include "inspector/qvxInsp.h"
#include "qvxPictureCache.h"
#include "qvxRes.h"
#include "qvxStyles.h"

#include <QAction>
#include <QCloseEvent>
#include <QHideEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Whole pixels; a length no page can have stops at what an int holds.
int WholePixels(Extended Pixels)
{
    if (std::isnan(Pixels))
        return 0;
    return int(std::nearbyint(std::clamp<Extended>(Pixels, -1e9L, 1e9L)));
}

// Whole pixels of a length in millimetres.
int RoundPixels(Extended mm) { return WholePixels(mm * 96 / 25.4L); }

bool HasPages(const TqvxReport *Report)
{
    for (int i = 0; i < Report->PagesCount(); ++i)
        if (Report->Pages(i))
            return true;
    return false;
}

} // namespace

TqvxDesignerForm::TqvxDesignerForm(TqvxReport *AReport, bool APreviewDesigner, QWidget *AParent)
    : QMainWindow(AParent), TqvxDesignerServices(AReport, APreviewDesigner)
{
    setObjectName(QStringLiteral("qvxDesignerForm"));
    if (TqvxDesigner *settings = DesignerComponent()) {
        QString ext = settings->TemplatesExt;
        if (ext.size() > 1 && ext.startsWith(QLatin1Char('.'))) {
            ext.remove(0, 1);
            settings->TemplatesExt = ext;
        }
        FTemplateExt = ext;
    }
    CreateControls();
}

TqvxDesignerForm::~TqvxDesignerForm()
{
    // The views hold pointers into the report; they go before the report forgets its designer.
    HostDialogForm(false);
    ReleaseWindow();
    // The focus passes from child to child while they go, and a key waiting for the zoom box,
    // or a box that takes its text when it loses the focus (the font and size boxes, also on a
    // tool bar floating as a window of its own), would reach a window that is no designer any
    // more.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->disconnect(this);
        if (QLineEdit *edit = box->lineEdit())
            edit->disconnect(this);
    }
    if (FWorkspace) {
        FWorkspace->OnModify = nullptr;
        FWorkspace->OnSelectionChanged = nullptr;
        FWorkspace->OnEdit = nullptr;
        FWorkspace->OnInsert = nullptr;
        FWorkspace->PopupMenu = nullptr;
    }
    if (FInspector) {
        FInspector->OnModify = nullptr;
        FInspector->OnSelectionChanged = nullptr;
    }
}

void TqvxDesignerForm::ReleaseWindow()
{
    if (!FPreviewSettings)
        return;
    FPreviewSettings.reset();
    SetDesignerComponent(FOldDesignerComp);
}

QWidget *TqvxDesignerForm::ParentForm() const { return isWindow() ? nullptr : window(); }

// ---------------------------------------------------------------------------------------------
// Creation

void TqvxDesignerForm::CreateControls()
{
    CreateActions();
    CreateMenus();
    auto makeBar = [this](const char *name, Qt::ToolBarArea area) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(name));
        addToolBar(area, bar);
        return bar;
    };
    FStandardTB = makeBar("StandardTB", Qt::TopToolBarArea);
    FStandardTB->setWindowTitle(GlobalResources().ResourceByNumber(2349));
    KeepTextKey(FStandardTB, 2349);
    // The frame toolbar beside the standard one, the wider text toolbar on a row of its own.
    FFrameTB = makeBar("FrameTB", Qt::TopToolBarArea);
    addToolBarBreak(Qt::TopToolBarArea);
    FTextTB = makeBar("TextTB", Qt::TopToolBarArea);
    FAlignTB = makeBar("AlignTB", Qt::BottomToolBarArea);
    CreateAlignButtons();
    AssignImages();
    CreateStandardButtons();
    CreateFormatBars();
    FExtraToolsTB = makeBar("ExtraToolsTB", Qt::TopToolBarArea);
    FExtraToolsTB->hide();
    FObjectsTB1 = makeBar("ObjectsTB1", Qt::LeftToolBarArea);
    FObjectsTB1->setOrientation(Qt::Vertical);

    auto *back = new QWidget(this);
    back->setObjectName(QStringLiteral("BackPanel"));
    auto *layout = new QVBoxLayout(back);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tabPanel = new QWidget(back);
    tabPanel->setObjectName(QStringLiteral("TabPanel"));
    auto *tabLayout = new QVBoxLayout(tabPanel);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabBar(tabPanel);
    FTabs->setObjectName(QStringLiteral("Tabs"));
    FTabs->setMovable(false);
    FTabs->setExpanding(false);
    FTabs->setFixedHeight(22);
    tabLayout->addWidget(FTabs);
    layout->addWidget(tabPanel);

    FScrollBoxPanel = new QWidget(back);
    FScrollBoxPanel->setObjectName(QStringLiteral("ScrollBoxPanel"));
    FScrollBox = new TqvxScrollBox(FScrollBoxPanel);
    FScrollBox->setWidgetResizable(false);
    CreateRulers(FScrollBoxPanel);
    layout->addWidget(FScrollBoxPanel, 1);

    FCodePanel = new QWidget(back);
    FCodePanel->setObjectName(QStringLiteral("CodePanel"));
    auto *codeLayout = new QVBoxLayout(FCodePanel);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    auto *codeTB = new QToolBar(FCodePanel);
    codeTB->setObjectName(QStringLiteral("CodeTB"));
    auto *langCB = new TqvxComboBox(codeTB);
    // A script language is one of the engine's, never typed.
    langCB->SetReadOnly(true);
    FLangCB = langCB;
    FLangCB->setObjectName(QStringLiteral("LangCB"));
    codeTB->addWidget(FLangCB);
    CreateCodeToolBar(codeTB);
    codeLayout->addWidget(codeTB);
    layout->addWidget(FCodePanel, 1);
    FCodePanel->hide();

    // The tool windows dock on the sites along the edges of the work area; an empty site takes
    // no room, and each has its splitter on its inner edge.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    auto *clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    auto makeSite = [this, client](Qt::Edge Edge, const char *Name) {
        auto *site = new TqvxDockSite(client, Edge, QString::fromLatin1(Name));
        site->TopParentWin = this;
        site->Splitter()->setFixedWidth(6);
        return site;
    };
    FLeftDockSite1 = makeSite(Qt::LeftEdge, "LeftDockSite1");
    FLeftDockSite2 = makeSite(Qt::LeftEdge, "LeftDockSite2");
    FRightDockSite = makeSite(Qt::RightEdge, "RightDockSite");
    for (TqvxDockSite *site : {FLeftDockSite1, FLeftDockSite2}) {
        clientLayout->addWidget(site);
        clientLayout->addWidget(site->Splitter());
    }
    back->setParent(client);
    clientLayout->addWidget(back, 1);
    clientLayout->addWidget(FRightDockSite->Splitter());
    clientLayout->addWidget(FRightDockSite);
    setCentralWidget(client);
    FDockTop = new TqvxControlBar(this, Qt::TopToolBarArea, QStringLiteral("DockTop"));
    FDockBottom = new TqvxControlBar(this, Qt::BottomToolBarArea, QStringLiteral("DockBottom"));

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(status);

    FTimer = new QTimer(this);
    FTimer->setObjectName(QStringLiteral("Timer"));
    FTimer->setInterval(1000);
    // The clipboard can change in another program at any time; nothing else is polled.
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { GuardedCall("TqvxDesignerForm", [this] { SyncPaste(); }); });

    CreateSurfaceAndCode();
    CreatePopups();
    CreateZoomAndStatus();
    MakeToolWindows();
    PrepareWindow();
}

void TqvxDesignerForm::CreateSurfaceAndCode()
{
    FScrollContent = new QWidget;
    FScrollContent->setObjectName(QStringLiteral("ScrollBoxContent"));
    FScrollBox->setWidget(FScrollContent);
    FWorkspace = new TDesignerWorkspace(FScrollContent);
    FWorkspace->setObjectName(QStringLiteral("Workspace"));
    FWorkspace->OnModify = [this](QObject *Sender) { HandleModify(Sender); };
    FWorkspace->OnSelectionChanged = [this](QObject *Sender) { HandleSelectionChanged(Sender); };
    FWorkspace->OnEdit = [this](QObject *) { EditFirstSelected(); };
    FWorkspace->OnInsert = [this](QObject *Sender) { HandleInsert(Sender); };

    CreateCodeWindow();

    QObject::connect(FTabs, &QTabBar::currentChanged, this, [this](int Index) { GuardedCall("TqvxDesignerForm", [&] { TabsChange(Index); }); });
    FTabs->installEventFilter(this);
    PreviewKeys(FWorkspace);
    PreviewKeys(FScrollBox);
    PreviewKeys(FCodeWindow);
}

void TqvxDesignerForm::MakeToolWindows()
{
    auto makeDock = [this](const char *name) {
        auto *dock = new QDockWidget(this);
        dock->setObjectName(QString::fromLatin1(name));
        return dock;
    };
    FInspectorDock = makeDock("qvxObjectInspector");
    FInspector = new TqvxObjectInspector(this, FInspectorDock);
    FInspector->setObjectName(QStringLiteral("Inspector"));
    FInspectorDock->setWidget(FInspector);
    // Captioned when made, as the trees' windows are: the language is applied again only when
    // the author picks another.
    FInspectorDock->setWindowTitle(FInspector->windowTitle());
    FInspector->OnModify = [this](QObject *Sender) { HandleModify(Sender); };
    FInspector->OnSelectionChanged = [this](QObject *Sender) { HandleSelectionChanged(Sender); };
    // The trees and the watch window are their own units; the window gives them their places.
    FDataTree = makeDock("qvxDataTreeForm");
    FReportTree = makeDock("qvxReportTreeForm");
    MakeWatchWindow();
    MakeTrees();
    for (QDockWidget *window : {FInspectorDock, FDataTree, FReportTree, static_cast<QDockWidget *>(FWatchList)})
        WatchToolWindowDrag(window);
    ArrangeToolWindows();
}

void TqvxDesignerForm::PrepareWindow()
{
    FPictureCache = std::make_unique<TqvxPictureCache>();
    FScale = 1;
    QStringList languages;
    ScriptLanguageList(languages);
    FLangCB->addItems(languages);
    FUndoBuffer = std::make_unique<TqvxUndoBuffer>();
    FUndoBuffer->PictureCache = FPictureCache.get();
    FClipboard = std::make_unique<TqvxClipboard>(FWorkspace);
    FClipboard->SetPictureCache(FUndoBuffer->PictureCache);
    QObject::connect(FClipboard.get(), &TqvxClipboard::PasteAvailableChanged, this, [this] { SyncControls(); });
    FTimer->start();
    FSampleFormat = std::make_unique<TSampleFormat>();
    FPagePositions = QStringList();
    for (int i = 0; i < 256; ++i)
        FPagePositions.append(QString());
    if (IsPreviewDesigner()) {
        FOldDesignerComp = DesignerComponent();
        FPreviewSettings = std::make_unique<TqvxDesigner>();
        FPreviewSettings->Restrictions =
            TqvxDesignerRestrictions{drDontDeletePage, drDontCreatePage, drDontCreateReport, drDontLoadReport,
                                     drDontPreviewReport, drDontEditVariables, drDontChangeReportOptions};
        if (FOldDesignerComp)
            FPreviewSettings->Restrictions = FPreviewSettings->Restrictions + FOldDesignerComp->Restrictions;
    }
    auto restrict = [this](const char *name, TqvxDesignerRestriction op) {
        if (QAction *a = Action(QString::fromLatin1(name)))
            a->setEnabled(CheckOp(op));
    };
    restrict("NewReportCmd", drDontCreateReport);
    restrict("NewItemCmd", drDontCreateReport);
    restrict("NewPageCmd", drDontCreatePage);
    restrict("NewDialogCmd", drDontCreatePage);
    restrict("SaveAsCmd", drDontSaveReport);
    restrict("OpenCmd", drDontLoadReport);
    restrict("ReportOptionsCmd", drDontChangeReportOptions);
    restrict("ReportStylesCmd", drDontChangeReportOptions);
    restrict("ReportDataCmd", drDontEditReportData);
    restrict("VariablesCmd", drDontEditVariables);
    restrict("PreviewCmd", drDontPreviewReport);
    // Without the dialog page's class the model cannot make one.
    if (!GetClass(u"TqvxDialogPage"))
        Action(QStringLiteral("NewDialogCmd"))->setEnabled(false);
}

void TqvxDesignerForm::PreviewKeys(QWidget *Widget)
{
    if (Widget)
        Widget->installEventFilter(this);
}

void TqvxDesignerForm::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    GuardedCall("TqvxDesignerForm", [this] { FormShow(); });
    // The dialog page's form is a window of its own: it comes and goes with the designer.
    if (FDialogWidget)
        FDialogWidget->show();
}

void TqvxDesignerForm::hideEvent(QHideEvent *Event)
{
    QMainWindow::hideEvent(Event);
    if (FDialogWidget)
        FDialogWidget->hide();
}

void TqvxDesignerForm::FormShow()
{
    if (FShown)
        return;
    FShown = true;
    // An embedded window's own menu would open templates around the host's handlers.
    menuBar()->setVisible(isWindow());
    BuildPalette();
    BuildWizardButtons();
    BuildLanguageMenu();
    // The stored options and placements; band captions stand in strips of their own unless the
    // author turned them off (band names drawn inside the bands cover the objects at their top).
    CreateLayoutOptions();
    RestoreState(false, false);
    ReloadReport();
    RestoreState(false, true);
    if (TqvxDesigner *settings = DesignerComponent()) {
        TemplatePath = settings->TemplateDir;
        // The designer is the sender of both.
        TObject *sender = static_cast<TqvxCustomDesigner *>(this);
        if (settings->OnShow)
            settings->OnShow(sender);
        if (ShowStartup && settings->OnShowStartupScreen)
            QTimer::singleShot(0, this, [settings, sender] {
                GuardedCall("TqvxDesignerForm", [&] {
                    if (settings->OnShowStartupScreen)
                        settings->OnShowStartupScreen(sender);
                });
            });
    }
    if (TemplatePath.isEmpty())
        TemplatePath = Report()->GetApplicationFolder();
    ShowConnectionsItem();
    UpdateToolbarChecks();
}

// ---------------------------------------------------------------------------------------------
// The undo point

void TqvxDesignerForm::SetModified(bool Value)
{
    // While the preview command's report runs, the views are disabled and the template is read
    // back afterwards as it was: a change from the preview waits for that and is made again.
    if (FReportRunning && Value) {
        KeepPreviewChange();
        return;
    }
    TqvxCustomDesigner::SetModified(Value);
    Report()->SetScriptText(Code());
    FCodeModified = false;
    FUndoBuffer->AddUndo(Report());
    FUndoBuffer->ClearRedo();
    if (QAction *save = Action(QStringLiteral("SaveCmd")))
        save->setEnabled(Modified() && CheckOp(drDontSaveReport));
    QObject *by = FModifiedBy;
    if (by != this)
        SyncControls();
    if (by == FInspector && !SelectedObjects().empty() && SelectedObjects().front() == Page()) {
        const int index = int(Report()->Objects().indexOf(Page()));
        if (index >= 0) {
            FLockSelectionChanged = true;
            ReloadPages(index);
            FLockSelectionChanged = false;
        }
    }
    if (by != FWorkspace) {
        FWorkspace->UpdateView();
        if (!FJustReloaded)
            FWorkspace->AdjustBands(true);
    }
    if (by != FInspector && !FInspectorLock)
        FInspector->UpdateProperties();
    TreesModified();
    FModifiedBy = nullptr;
}

void TqvxDesignerForm::HandleModify(QObject *Sender)
{
    if (Sender == FWorkspace) {
        SyncListsFromSurface();
        // Putting pasted objects down finishes the paste: one undo step with them where they
        // went, unless other steps came in between.
        if (FWorkspace->PlacingPaste() && FUndoBuffer->UndoCount() == FPasteUndoCount && FUndoBuffer->RedoCount() == 0)
            FUndoBuffer->DropLastUndo();
    }
    FPasteUndoCount = 0;
    FModifiedBy = Sender;
    SetModified(true);
}

// ---------------------------------------------------------------------------------------------
// Pages

int TqvxDesignerForm::PageTab(TqvxPage *APage) const
{
    if (!APage)
        return 0;
    for (size_t i = 0; i < FTabPages.size(); ++i)
        if (FTabPages[i] == APage)
            return int(i) + 1;
    return 0;
}

TqvxPage *TqvxDesignerForm::TabPage(int Tab) const
{
    return Tab >= 1 && Tab <= int(FTabPages.size()) ? FTabPages[size_t(Tab - 1)].Get() : nullptr;
}

void TqvxDesignerForm::SetPage(TqvxPage *Value)
{
    // Until the lists are made for the new page the selection still holds the old page's
    // objects: the handling of a selection the steps below run must not show that page again.
    const QScopedValueRollback<bool> settingPage(FSettingPage, true);
    TqvxCustomDesigner::SetPage(Value);
    {
        const QSignalBlocker block(FTabs);
        FTabs->setCurrentIndex(PageTab(Value));
        FCurrentTab = FTabs->currentIndex();
    }
    HostDialogForm(false);
    FilterPalette();
    FScrollBoxPanel->setVisible(Value != nullptr);
    FCodePanel->setVisible(Value == nullptr);
    SyncControls();
    if (!Value) {
        FCodeWindow->setFocus();
        ShowCaretPosition(FCodeWindow->GetPos().y(), FCodeWindow->GetPos().x());
        return;
    }
    if (!dynamic_cast<TqvxReportPage *>(Value) && !Value->IsDialogPage() && !dynamic_cast<TqvxDataPage *>(Value)) {
        Report()->AddError(QStringLiteral("Page object is not page"));
        return;
    }
    // The surface lets go of the old page before the units and the grid of the new one arrive:
    // each of them lays out the surface's page, and with another page's grid the old page's
    // bands would be stacked anew and take in views lying on the page, without any edit.
    FWorkspace->SetPage(nullptr);
    if (auto *reportPage = dynamic_cast<TqvxReportPage *>(Value)) {
        FWorkspace->SetColor(ColorToQColor(FWorkspaceColor));
        FWorkspace->SetScale(FScale);
        SetUnits(dynamic_cast<TqvxDMPPage *>(reportPage) ? duChars : FOldUnits);
        FitPageToSurface();
    } else if (Value->IsDialogPage()) {
        const TqvxDesignerUnits old = FOldUnits;
        SetUnits(duPixels);
        FOldUnits = old;
        FDialogForm = DialogFormOfPage() ? DialogFormOfPage()(Value) : nullptr;
        FWorkspace->SetGridType(gtDialog);
        FWorkspace->GridX = FWorkspace->GridY = GridSize4;
        // The form is designed in its own colour, as it shows when the report runs.
        if (auto *dialogPage = dynamic_cast<TqvxDialogPage *>(Value))
            FWorkspace->SetColor(ColorToQColor(dialogPage->Color()));
        FWorkspace->SetScale(1);
        FWorkspace->SetOrigin(QPoint(0, 0));
        FWorkspace->SetPageDimensions(0, 0, QRect());
        if (FDialogForm) {
            FDialogForm->SetPosition(poDesigned);
            FDialogForm->SetBorderStyle(bsSizeable);
            HostDialogForm(true);
        }
    } else {
        const TqvxDesignerUnits old = FOldUnits;
        SetUnits(duPixels);
        FOldUnits = old;
        FWorkspace->SetColor(ColorToQColor(FWorkspaceColor));
        FWorkspace->SetScale(1);
        FWorkspace->SetGridType(gtNone);
        FWorkspace->GridX = FWorkspace->GridY = GridSize4;
        FitPageToSurface();
    }
    RebuildObjectLists();
    RecallScrollPosition(FCurrentTab);
}

void TqvxDesignerForm::FitPageToSurface()
{
    TqvxPage *page = Page();
    QSize size;
    if (auto *reportPage = dynamic_cast<TqvxReportPage *>(page)) {
        FScrollBox->horizontalScrollBar()->setValue(0);
        FScrollBox->verticalScrollBar()->setValue(0);
        FWorkspace->SetOrigin(QPoint(10, 10));
        // The page's lengths are bounded (the page refuses a paper it could not count in
        // pixels); these conversions stay in an int whatever they are given all the same.
        int height = RoundPixels(reportPage->PaperHeight());
        if (reportPage->LargeDesignHeight())
            height = int(std::min<qint64>(qint64(height) * 8, 1000000000));
        const int width = RoundPixels(reportPage->PaperWidth());
        FWorkspace->SetPageDimensions(width, height,
                                      QRect(QPoint(RoundPixels(reportPage->LeftMargin()), RoundPixels(reportPage->TopMargin())),
                                            QPoint(RoundPixels(reportPage->RightMargin()), RoundPixels(reportPage->BottomMargin()))));
        size = QSize(int(std::min<Extended>(width * FScale, QWIDGETSIZE_MAX)) + 20,
                     int(std::min<Extended>(height * FScale, QWIDGETSIZE_MAX)) + 20);
    } else if (dynamic_cast<TqvxDataPage *>(page)) {
        FWorkspace->SetOrigin(QPoint(0, 0));
        const int width = WholePixels(page->Width());
        const int height = WholePixels(page->Height());
        FWorkspace->SetPageDimensions(width, height, QRect());
        size = QSize(width, height);
    } else
        return;
    const QPoint corner = FWorkspace->geometry().bottomRight() + QPoint(10, 10);
    FScrollContent->resize(size.expandedTo(QSize(corner.x(), corner.y())).expandedTo(QSize(1, 1)));
}

void TqvxDesignerForm::RebuildObjectLists()
{
    Objects().clear();
    SelectedObjects().clear();
    if (TqvxPage *page = Page()) {
        for (TqvxComponent *c : page->AllObjects())
            Objects().emplace_back(c);
        Objects().emplace_back(Report());
        Objects().emplace_back(page);
        SelectedObjects().emplace_back(page);
    }
    FWorkspace->Objects() = Objects();
    FWorkspace->SelectedObjects() = SelectedObjects();
    FWorkspace->SetPage(Page());
    FWorkspace->EnableUpdate();
    FWorkspace->AdjustBands(true);
    FInspector->EnableUpdate();
    FLocked = false;
    UpdateDataTree();
    if (!FKeepReportTree)
        UpdateReportTree();
    HandleSelectionChanged(this);
}

void TqvxDesignerForm::SyncListsFromSurface()
{
    // The surface edits its own copies; freed objects read nil there and are dropped here.
    Objects().clear();
    for (const TTracked<TqvxComponent> &c : FWorkspace->Objects())
        if (c)
            Objects().push_back(c);
    SelectedObjects().clear();
    for (const TTracked<TqvxComponent> &c : FWorkspace->SelectedObjects())
        if (c)
            SelectedObjects().push_back(c);
    if (SelectedObjects().empty() && Page())
        SelectedObjects().emplace_back(Page());
}

void TqvxDesignerForm::SelectSelectedOnSurface() { FWorkspace->SelectedObjects() = SelectedObjects(); }

// ---------------------------------------------------------------------------------------------
// Reload and lock

void TqvxDesignerForm::ReloadReport()
{
    TqvxReport *report = Report();
    if (!HasPages(report))
        AddDefaultPages();
    if (!IsPreviewDesigner())
        report->CheckDataPage();
    {
        const QSignalBlocker block(FLangCB);
        const int index = FLangCB->findText(report->ScriptLanguage());
        FLangCB->setCurrentIndex(index);
        if (index < 0)
            FLangCB->setEditText(report->ScriptLanguage());
    }
    FCodeWindow->SetLines(report->ScriptText());
    ApplyScriptLanguage();
    ReloadPages(-2);
    AddRecentFile(report->FileName());
    RefreshCaption();
    FPictureCache->Clear();
    TqvxUndoBuffer::CachePictures(report, FPictureCache.get(), false);
    FUndoBuffer->ClearUndo();
    FJustReloaded = true;
    try {
        SetModified(false);
    } catch (...) {
        FJustReloaded = false;
        throw;
    }
    FJustReloaded = false;
}

void TqvxDesignerForm::ReloadPages(int Index)
{
    HostDialogForm(false);
    TqvxReport *report = Report();
    FTabPages.clear();
    for (int i = 0; i < report->PagesCount(); ++i)
        if (TqvxPage *page = report->Pages(i))
            FTabPages.emplace_back(page);
    {
        const QSignalBlocker block(FTabs);
        while (FTabs->count() > 0)
            FTabs->removeTab(0);
        FTabs->addTab(GlobalResources().Get(QStringLiteral("dsCode")));
        for (size_t i = 0; i < FTabPages.size(); ++i) {
            FTabPages[i]->SetIsDesigning(true);
            FTabs->addTab(PageTabCaption(int(i)));
        }
    }
    // Index counts the report's children; a child that is no page shows the first page.
    TqvxPage *show = nullptr;
    if (Index == -1)
        show = nullptr;
    else if (Index == -2) {
        for (const TTracked<TqvxPage> &page : FTabPages)
            if (!dynamic_cast<TqvxDataPage *>(page.Get())) {
                show = page;
                break;
            }
        if (!show)
            show = TabPage(1);
    } else if (TqvxPage *page = report->Pages(Index))
        show = page;
    else
        show = TabPage(1);
    SetPage(show);
}

void TqvxDesignerForm::Lock()
{
    FLocked = true;
    HostDialogForm(false);
    Objects().clear();
    SelectedObjects().clear();
    FWorkspace->Objects().clear();
    FWorkspace->SelectedObjects().clear();
    FWorkspace->SetPage(nullptr);
    // The inspector's rows point into objects that are about to be freed.
    FInspector->SetObjects({});
    FInspector->SetSelectedObjects({});
    FWorkspace->DisableUpdate();
    FInspector->DisableUpdate();
}

void TqvxDesignerForm::GuardedReload(const std::function<void()> &Change, const std::function<void()> &Reload)
{
    Lock();
    QString error;
    try {
        Change();
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    Reload();
    if (!error.isEmpty())
        ShowError(error);
}

void TqvxDesignerForm::ShowError(const QString &Text)
{
    TMessageRequest request;
    request.Caption = GlobalResources().Get(QStringLiteral("mbError"));
    request.Text = Text;
    request.Type = mtError;
    UIService().ShowMessage(request);
}

// ---------------------------------------------------------------------------------------------
// Views

void TqvxDesignerForm::SetCode(const QStringList &Lines)
{
    FCodeWindow->SetLines(Lines);
    // The script goes with the next undo point, as if typed.
    FCodeModified = true;
}

void TqvxDesignerForm::SetCodeCaretPos(int Column, int Line)
{
    FCodeWindow->SetPos(Column, Line);
    FCodeWindow->setFocus();
}

QStringList TqvxDesignerForm::Code() const
{
    // An empty code window is an empty script, not one empty line.
    const QStringList &lines = FCodeWindow->Lines();
    return lines.size() == 1 && lines.first().isEmpty() ? QStringList() : lines;
}

QString TqvxDesignerForm::InsertExpression(const QString &Expr)
{
    const TqvxExprEditorDialog &dialog = ExpressionEditorDialog();
    return dialog ? dialog(this, Expr) : Expr;
}

void TqvxDesignerForm::UpdatePage() { FWorkspace->update(); }

void TqvxDesignerForm::UpdateInspector()
{
    if (!FInspectorLock)
        FInspector->UpdateProperties();
}

void TqvxDesignerForm::DisableInspectorUpdate() { FInspectorLock = true; }
void TqvxDesignerForm::EnableInspectorUpdate() { FInspectorLock = false; }

void TqvxDesignerForm::HandleSelectionChanged(QObject *Sender)
{
    if (FLockSelectionChanged)
        return;
    bool narrowed = false;
    if (Sender == FWorkspace)
        SyncListsFromSurface();
    else {
        narrowed = ShowPageOfSelection();
        SelectSelectedOnSurface();
    }
    if (Sender != FWorkspace)
        FWorkspace->UpdateView();
    if (Sender != FInspector) {
        FInspector->SetObjects(Objects());
        FInspector->SetSelectedObjects(SelectedObjects());
        if (!FInspectorLock)
            FInspector->UpdateProperties();
    }
    TreesSelectionChanged(Sender, narrowed);
    SyncControls();
}

bool TqvxDesignerForm::ShowPageOfSelection()
{
    std::vector<TTracked<TqvxComponent>> &selected = SelectedObjects();
    if (selected.empty() || FSettingPage)
        return false;
    TqvxComponent *first = selected.front();
    TqvxPage *page = first && first != Report() ? first->Page() : nullptr;
    if (page && page != Page() && Report()->Objects().contains(page)) {
        // Showing the page makes the page the selection; the author's choice comes back after.
        const std::vector<TTracked<TqvxComponent>> chosen = selected;
        {
            const QScopedValueRollback<bool> lock(FLockSelectionChanged, true);
            const QScopedValueRollback<bool> keepTree(FKeepReportTree, true);
            SetPage(page);
        }
        selected = chosen;
    }
    TqvxPage *shown = Page();
    const std::size_t count = selected.size();
    std::erase_if(selected, [&](const TTracked<TqvxComponent> &c) {
        return !c || (c.Get() != Report() && (!shown || c->Page() != shown));
    });
    const bool narrowed = selected.size() != count;
    if (selected.empty() && shown)
        selected.emplace_back(shown);
    return narrowed;
}

void TqvxDesignerForm::EditFirstSelected()
{
    if (SelectedObjects().empty() || !SelectedObjects().front())
        return;
    TqvxComponent *first = SelectedObjects().front();
    if (first->Restrictions().Contains(rfDontEdit))
        return;
    std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(first, this, nullptr);
    if (editor && editor->HasEditor() && editor->Edit()) {
        SetModified(true);
        if (first == Page())
            FitPageToSurface();
    }
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TqvxDesignerForm::CloseQuery()
{
    FInspector->FormDeactivate();
    // The host's run is the host's to end; it closes the window once the run is over.
    if (FHostRunning)
        return false;
    if (ReportRunning()) {
        CloseAfterRun();
        return false;
    }
    Report()->SetScriptText(Code());
    TqvxDesigner *settings = DesignerComponent();
    if ((settings && !settings->CloseQuery) || !Modified() || !CheckOp(drDontSaveReport))
        return true;
    const int answer = SaveQuestion();
    if (answer == mrCancel)
        return false;
    if (IsPreviewDesigner()) {
        if (answer == mrNo)
            SetModified(false);
        return true;
    }
    // A save that failed or was cancelled keeps the window and the edits.
    if (answer == mrYes && !SaveFile(false, true))
        return false;
    SetModified(answer != mrNo);
    return true;
}

void TqvxDesignerForm::CloseAfterRun()
{
    if (FCloseAfterRun)
        return;
    // A report still being built (or a script waiting at a line) is stopped, the author agreeing.
    if (Report()->Preparing() || FScriptStopped) {
        TMessageRequest request;
        request.Caption = GlobalResources().Get(QStringLiteral("mbConfirm"));
        request.Text = GlobalResources().Get(QStringLiteral("dsStopReport"));
        request.Type = mtConfirmation;
        request.Buttons = mbYesNo;
        if (UIService().ShowMessage(request) != mrYes)
            return;
        StopScriptExecute();
    }
    // The preview command closes the window once the run is over: the report is read back as
    // before the run, and only then the close is asked again, with its save question.
    FCloseAfterRun = true;
    if (QWidget *preview = Report()->PreviewForm())
        QTimer::singleShot(0, preview, Guarded("TqvxDesignerForm::CloseAfterRun", [preview] { preview->close(); }));
}

void TqvxDesignerForm::closeEvent(QCloseEvent *Event)
{
    bool allowed = false;
    GuardedCall("TqvxDesignerForm", [&] { allowed = CloseQuery(); });
    if (!allowed) {
        Event->ignore();
        return;
    }
    FTimer->stop();
    Report()->SetModified(Modified());
    GuardedCall("TqvxDesignerForm", [this] { StoreState(); });
    QMainWindow::closeEvent(Event);
}
