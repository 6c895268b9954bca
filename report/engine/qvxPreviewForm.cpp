#include "qvxPreviewForm.h"

#include "qvxPreview.h"
#include "qvxPreviewPages.h"
#include "qvxPreviewWorkspace.h"

#include "Forms.h"
#include "QtGuard.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_services.h"
#include "qvxComboBox.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// The zoom box's items; 6 and 7 are the two zoom modes.
constexpr int pageWidthItem = 6;
constexpr int wholePageItem = 7;
constexpr int firstPanelWidth = 200;
// The height of a button without its caption.
constexpr int buttonHeight = 23;

QString Text(const char *Key)
{
    return qvxResourceText(QString::fromLatin1(Key));
}

// The zoom box's text as a percentage: the first "%" and every blank dropped. Nothing that is
// not a positive number is taken: a typed letter must not raise inside the box's handler.
bool ParseZoomText(QString Value, Extended &Percent)
{
    const int percent = Value.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        Value[percent] = QLatin1Char(' ');
    Value.remove(QLatin1Char(' '));
    if (Value.isEmpty())
        return false;
    try {
        Percent = ParseFloatText(Value);
    } catch (const std::exception &) {
        return false;
    }
    return std::isfinite(double(Percent)) && Percent > 0;
}

QWidget *Panel(QToolBar *Bar, const char *Name)
{
    auto *panel = new QWidget(Bar);
    panel->setObjectName(QString::fromLatin1(Name));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    return panel;
}

} // namespace

TqvxPreviewForm::TqvxPreviewForm(QWidget *AParent) : TqvxCustomPreviewForm(AParent)
{
    setObjectName(QStringLiteral("qvxPreviewForm"));
    setWindowTitle(Text("100"));
    setWindowFlags(Qt::Window);
    resize(803, 584);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setIconSize(QSize(16, 16));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setContentsMargins(2, 2, 2, 2);

    PrintB = AddButton("PrintB", QStringLiteral("101"), QStringLiteral("102"), 2);
    OpenB = AddButton("OpenB", QStringLiteral("103"), QStringLiteral("104"), 0);
    SaveB = AddButton("SaveB", QStringLiteral("105"), QStringLiteral("106"), 1);
    PdfB = AddButton("PdfB", QString(), QStringLiteral("151"), 24);
    EmailB = AddButton("EmailB", QString(), QStringLiteral("152"), 23);
    FindB = AddButton("FindB", QStringLiteral("109"), QStringLiteral("110"), 4);
    Sep1 = ToolBar->addSeparator();
    Sep1->setObjectName(QStringLiteral("Sep1"));
    FButtonOrder.push_back(nullptr);
    ZoomPlusB = AddButton("ZoomPlusB", QStringLiteral("124"), QStringLiteral("125"), 15);
    Sep3 = Panel(ToolBar, "Sep3");
    // The designer's flat box, editable, so a zoom can be typed.
    ZoomCB = new TqvxComboBox(Sep3);
    ZoomCB->setObjectName(QStringLiteral("ZoomCB"));
    ZoomCB->setToolTip(Text("119"));
    ZoomCB->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                      QStringLiteral("150%"), QStringLiteral("200%"), Text("zmPageWidth"), Text("zmWholePage")});
    Sep3->layout()->addWidget(ZoomCB);
    FItemActions.insert(Sep3, ToolBar->addWidget(Sep3));
    ZoomMinusB = AddButton("ZoomMinusB", QStringLiteral("126"), QStringLiteral("127"), 16);
    FullScreenBtn = AddButton("FullScreenBtn", QString(), QStringLiteral("150"), 22);
    Sep2 = ToolBar->addSeparator();
    Sep2->setObjectName(QStringLiteral("Sep2"));
    FButtonOrder.push_back(nullptr);
    OutlineB = AddButton("OutlineB", QStringLiteral("128"), QStringLiteral("129"), 12);
    OutlineB->setCheckable(true);
    ThumbB = AddButton("ThumbB", QStringLiteral("130"), QStringLiteral("131"), 5);
    ThumbB->setCheckable(true);
    PageSettingsB = AddButton("PageSettingsB", QStringLiteral("120"), QStringLiteral("121"), 7);
    DesignerB = AddButton("DesignerB", QStringLiteral("132"), QStringLiteral("133"), 21);
    Sep5 = ToolBar->addSeparator();
    Sep5->setObjectName(QStringLiteral("Sep5"));
    FButtonOrder.push_back(nullptr);
    FirstB = AddButton("FirstB", QStringLiteral("134"), QStringLiteral("135"), 8);
    PriorB = AddButton("PriorB", QStringLiteral("136"), QStringLiteral("137"), 9);
    Sep4 = Panel(ToolBar, "Sep4");
    Sep4->setToolTip(Text("142"));
    PageE = new QLineEdit(Sep4);
    PageE->setObjectName(QStringLiteral("PageE"));
    PageE->setValidator(new QIntValidator(0, 99999999, PageE));
    PageE->setFixedWidth(48);
    OfNL = new QLabel(QStringLiteral("of N"), Sep4);
    OfNL->setObjectName(QStringLiteral("OfNL"));
    Sep4->layout()->addWidget(PageE);
    Sep4->layout()->addWidget(OfNL);
    FItemActions.insert(Sep4, ToolBar->addWidget(Sep4));
    NextB = AddButton("NextB", QStringLiteral("138"), QStringLiteral("139"), 10);
    LastB = AddButton("LastB", QStringLiteral("140"), QStringLiteral("141"), 11);
    qvTBPanel1 = Panel(ToolBar, "qvTBPanel1");
    CancelB = new QToolButton(qvTBPanel1);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    CancelB->setText(Text("clClose"));
    CancelB->setToolButtonStyle(Qt::ToolButtonTextOnly);
    qvTBPanel1->layout()->addWidget(CancelB);
    FItemActions.insert(qvTBPanel1, ToolBar->addWidget(qvTBPanel1));

    ExportPopup = new QMenu(this);
    ExportPopup->setObjectName(QStringLiteral("ExportPopup"));
    SaveB->setMenu(ExportPopup);
    SaveB->setPopupMode(QToolButton::MenuButtonPopup);

    FPreview = new TqvxPreview(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    // The report the control is given to finds its window through it.
    FPreview->PreviewForm = this;
    FPreview->SetBorderStyle(bsNone);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The panels are placed by hand, outside the status bar's layout: laid out items would add
    // their spacing to the widths given below, raise the window's minimum width above its width,
    // and every resize would then widen the window once more.
    for (int i = 0; i < 3; ++i)
        FPanels[i] = new QLabel(StatusBar);
    StatusBar->installEventFilter(this);
    FPanels[0]->setText(QStringLiteral("Page 1 of 1000"));
    if (logicalDpiY() > 96)
        StatusBar->setFixedHeight(24);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(FPreview, 1);
    layout->addWidget(StatusBar);

    RightMenu = new QMenu(this);
    RightMenu->setObjectName(QStringLiteral("RightMenu"));
    CollapseMI = RightMenu->addAction(qvxPreviewButtonIcon(13), Text("601"));
    CollapseMI->setObjectName(QStringLiteral("CollapseMI"));
    ExpandMI = RightMenu->addAction(qvxPreviewButtonIcon(14), Text("600"));
    ExpandMI->setObjectName(QStringLiteral("ExpandMI"));
    N1 = RightMenu->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    HiddenMenu = new QMenu(this);
    HiddenMenu->setObjectName(QStringLiteral("HiddenMenu"));
    Showtemplate1 = HiddenMenu->addAction(QStringLiteral("Show template"));
    Showtemplate1->setObjectName(QStringLiteral("Showtemplate1"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            Guarded("TqvxPreviewForm menu", [this](const QPoint &At) { RightMenu->popup(mapToGlobal(At)); }));
    DesignerB->installEventFilter(this);
    // Watches every window of the application for one brought back from minimised: that is
    // the application activated while it is minimised.
    qApp->installEventFilter(this);

    // The control and the window talk both ways.
    FPreview->OnPageChanged = [this](TqvxPreview *, int PageNo) { PageChanged(PageNo); };
    FPreview->OnDblClick = [this](TqvxPreview *) { SetFullScreen(false); };
    FPreview->OnZoomChanged = [this] { UpdateZoomText(); };
    FPreview->OnStateChanged = [this] {
        UpdateControls();
        if (FCloseWhenUnlocked && !FPreview->InUse()) {
            FCloseWhenUnlocked = false;
            // From the queue, once the work that kept the window has returned; a close that then
            // finds new work waits for it in turn.
            QTimer::singleShot(0, this, Guarded("TqvxPreviewForm close", [this] { close(); }));
        }
    };
    FPreview->setFocus();

    connect(PrintB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm print", [this] {
                FPreview->Print();
                setEnabled(true);
            }));
    connect(OpenB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm open", [this] {
                if (FPreview->Building())
                    return;
                FPreview->LoadFromFile();
                const QString name = Report() ? Report()->ReportOptions()->Name() : QString();
                setWindowTitle(name.isEmpty() ? Text("100") : name);
                UpdateControls();
            }));
    connect(SaveB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm save", [this] { FPreview->SaveToFile(); }));
    connect(PdfB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm pdf", [this] { ExportWith(FPdfFilter); }));
    connect(EmailB, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm e-mail", [this] { ExportWith(FEmailFilter); }));
    connect(FindB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm find", [this] { FPreview->Find(); }));
    connect(ZoomPlusB, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm zoom in", [this] { FPreview->SetZoom(FPreview->Zoom() + 0.25); }));
    connect(ZoomMinusB, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm zoom out", [this] { FPreview->SetZoom(FPreview->Zoom() - 0.25); }));
    connect(ZoomCB, &QComboBox::activated, this, Guarded("TqvxPreviewForm zoom", [this](int) { ZoomChoice(); }));
    connect(ZoomCB->lineEdit(), &QLineEdit::returnPressed, this,
            Guarded("TqvxPreviewForm zoom", [this] { ZoomChoice(); }));
    connect(FullScreenBtn, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm full screen", [this] { SetFullScreen(!FFullScreen); }));
    connect(OutlineB, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm outline", [this] { FPreview->SetOutlineVisible(OutlineB->isChecked()); }));
    connect(ThumbB, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm thumbnails", [this] { FPreview->SetThumbnailVisible(ThumbB->isChecked()); }));
    connect(PageSettingsB, &QToolButton::clicked, this,
            Guarded("TqvxPreviewForm page settings", [this] { FPreview->PageSetupDlg(); }));
    connect(DesignerB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm edit", [this] { FPreview->Edit(); }));
    connect(FirstB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm first", [this] { FPreview->First(); }));
    connect(PriorB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm prior", [this] { FPreview->Prior(); }));
    connect(NextB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm next", [this] { FPreview->Next(); }));
    connect(LastB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm last", [this] { FPreview->Last(); }));
    connect(PageE, &QLineEdit::returnPressed, this, Guarded("TqvxPreviewForm page", [this] {
                FPreview->SetPageNo(PageE->text().toInt());
                FPreview->setFocus();
            }));
    connect(CancelB, &QToolButton::clicked, this, Guarded("TqvxPreviewForm cancel", [this] { CancelClick(); }));
    connect(CollapseMI, &QAction::triggered, this, Guarded("TqvxPreviewForm collapse", [this] { CollapseAll(); }));
    connect(ExpandMI, &QAction::triggered, this, Guarded("TqvxPreviewForm expand", [this] { ExpandAll(); }));
    connect(Showtemplate1, &QAction::triggered, this,
            Guarded("TqvxPreviewForm show template", [this] { ShowTemplate(); }));

    // Keys reach the window before the pages: shortcuts, not key events of the control.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, Guarded("TqvxPreviewForm Esc", [this] { CancelClick(); }));
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this,
            Guarded("TqvxPreviewForm F11", [this] { SetFullScreen(!FFullScreen); }));
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, Guarded("TqvxPreviewForm F1", [this] { GlobalResources().Help(this); }));
}

TqvxPreviewForm::~TqvxPreviewForm()
{
    // The control goes before the window's own members: it must not call back into them.
    FPreview->OnPageChanged = nullptr;
    FPreview->OnZoomChanged = nullptr;
    FPreview->OnStateChanged = nullptr;
    FPreview->OnDblClick = nullptr;
}

TqvxCustomPreview *TqvxPreviewForm::PreviewControl() const
{
    return FPreview;
}

TqvxReport *TqvxPreviewForm::Report() const
{
    return FPreview->Report();
}

void TqvxPreviewForm::SetFreeOnClose(bool Value)
{
    FFreeOnClose = Value;
    setAttribute(Qt::WA_DeleteOnClose, Value);
}

QToolButton *TqvxPreviewForm::AddButton(const char *Name, const QString &TextKey, const QString &HintKey, int Image)
{
    auto *button = new QToolButton(ToolBar);
    button->setObjectName(QString::fromLatin1(Name));
    if (!TextKey.isEmpty())
        button->setText(qvxResourceText(TextKey));
    if (!HintKey.isEmpty())
        button->setToolTip(qvxResourceText(HintKey));
    button->setIcon(qvxPreviewButtonIcon(Image));
    button->setProperty("qvxImage", Image);
    button->setAutoRaise(true);
    button->setFixedHeight(buttonHeight);
    FItemActions.insert(button, ToolBar->addWidget(button));
    FButtonOrder.push_back(button);
    return button;
}

void TqvxPreviewForm::SetItemVisible(QWidget *Item, bool Value)
{
    if (QAction *action = FItemActions.value(Item))
        action->setVisible(Value);
}

void TqvxPreviewForm::ShowButtonCaptions(bool Value)
{
    // The buttons are widgets of their own on the bar, not its actions: the bar's button style
    // never reaches them, so each takes it itself. One row of buttons has one height, the
    // height the tallest caption needs.
    const Qt::ToolButtonStyle style = Value ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    ToolBar->setToolButtonStyle(style);
    int height = buttonHeight;
    for (QToolButton *button : FButtonOrder)
        if (button) {
            button->setToolButtonStyle(style);
            button->setMinimumHeight(0);
            button->setMaximumHeight(QWIDGETSIZE_MAX);
            if (Value)
                height = std::max(height, button->sizeHint().height());
        }
    for (QToolButton *button : FButtonOrder)
        if (button)
            button->setFixedHeight(height);
}

bool TqvxPreviewForm::ItemShown(QWidget *Item) const
{
    QAction *action = FItemActions.value(Item);
    return action && action->isVisible();
}

QAction *TqvxPreviewForm::MirrorOf(QToolButton *Button) const
{
    return FMirrors.value(Button);
}

QString TqvxPreviewForm::StatusText(int Panel) const
{
    return Panel >= 0 && Panel < 3 ? FPanels[Panel]->text() : QString();
}

int TqvxPreviewForm::StatusWidth(int Panel) const
{
    return Panel >= 0 && Panel < 3 ? FPanels[Panel]->width() : 0;
}

void TqvxPreviewForm::Init()
{
    TqvxReport *report = Report();
    if (!report)
        return;
    TqvxPreviewOptions *options = report->PreviewOptions();
    if (options->Maximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    if (options->ZoomMode() != zmDefault)
        FPreview->SetZoomMode(options->ZoomMode());
    else
        FPreview->SetZoom(options->Zoom());
    DesignerB->setEnabled(options->AllowEdit());
    FPreview->Workspace()->setLayoutDirection(options->RTLPreview() ? Qt::RightToLeft : Qt::LeftToRight);

    const TqvxPreviewButtons buttons = options->Buttons();
    const bool zoom = buttons.Contains(pbZoom);
    SetItemVisible(PrintB, buttons.Contains(pbPrint));
    SetItemVisible(OpenB, buttons.Contains(pbLoad));
    SetItemVisible(SaveB, buttons.Contains(pbSave) || buttons.Contains(pbExport));
    SetItemVisible(FindB, buttons.Contains(pbFind));
    SetItemVisible(ZoomPlusB, zoom);
    SetItemVisible(ZoomMinusB, zoom);
    SetItemVisible(Sep3, zoom);
    SetItemVisible(FullScreenBtn, zoom && !buttons.Contains(pbNoFullScreen));
    Sep1->setVisible(zoom);
    SetItemVisible(OutlineB, buttons.Contains(pbOutline));
    SetItemVisible(ThumbB, buttons.Contains(pbOutline));
    SetItemVisible(PageSettingsB, buttons.Contains(pbPageSetup));
    SetItemVisible(DesignerB, buttons.Contains(pbEdit));
    Sep2->setVisible(buttons.Contains(pbPageSetup) || buttons.Contains(pbEdit));
    const bool navigator = buttons.Contains(pbNavigator);
    for (QWidget *item : {static_cast<QWidget *>(FirstB), static_cast<QWidget *>(PriorB), Sep4,
                          static_cast<QWidget *>(NextB), static_cast<QWidget *>(LastB)})
        SetItemVisible(item, navigator);
    Sep5->setVisible(navigator);
    SetItemVisible(qvTBPanel1, !buttons.Contains(pbNoClose));
    SetItemVisible(PdfB, false);
    SetItemVisible(EmailB, false);
    ShowButtonCaptions(options->ShowCaptions());

    BuildExportMenu(buttons);
    const QString name = report->ReportOptions()->Name();
    if (!name.isEmpty())
        setWindowTitle(name);
    BuildRightMenu();
    UpdateControls();
    UpdateZoomText();
    PageChanged(FPreview->PageNo());
}

bool TqvxPreviewForm::FilterAlive(TqvxCustomExportFilter *Filter) const
{
    TqvxExportFilterCollection &registry = ExportFilterRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.GetExportFilterItem(i)->Filter == Filter)
            return Filter != nullptr;
    return false;
}

void TqvxPreviewForm::BuildExportMenu(const TqvxPreviewButtons &Buttons)
{
    ExportPopup->clear();
    FPdfFilter = nullptr;
    FEmailFilter = nullptr;
    if (Buttons.Contains(pbSave)) {
        QAction *save = ExportPopup->addAction(Text("clQP3files") + QStringLiteral("..."));
        connect(save, &QAction::triggered, this,
                Guarded("TqvxPreviewForm save", [this] { FPreview->SaveToFile(); }));
        if (Buttons.Contains(pbExport))
            ExportPopup->addSeparator();
    }
    // The character-printer filter (DotMatrixExport) is never assigned in this system, so every
    // registered filter is listed.
    TqvxExportFilterCollection &registry = ExportFilterRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        TqvxCustomExportFilter *filter = registry.GetExportFilterItem(i)->Filter;
        if (!filter)
            continue;
        const QString className = filter->ClassName();
        const bool mail = className == QLatin1String("TqvxMailExport");
        if (Buttons.Contains(pbExport) && !mail) {
            QAction *item = ExportPopup->addAction(filter->GetDescription() + QStringLiteral("..."));
            item->setData(i);
            connect(item, &QAction::triggered, this,
                    Guarded("TqvxPreviewForm export", [this, filter] { ExportWith(filter); }));
        }
        if (className == QLatin1String("TqvxPDFExport")) {
            FPdfFilter = filter;
            if (Buttons.Contains(pbExportQuick))
                SetItemVisible(PdfB, true);
        } else if (mail && !Buttons.Contains(pbNoEmail)) {
            FEmailFilter = filter;
            if (Buttons.Contains(pbExportQuick))
                SetItemVisible(EmailB, true);
        }
    }
}

void TqvxPreviewForm::ExportWith(TqvxCustomExportFilter *Filter)
{
    // A filter freed since the menu was built is not used.
    if (!FilterAlive(Filter))
        return;
    FPreview->Export(Filter);
    setEnabled(true);
}

void TqvxPreviewForm::BuildRightMenu()
{
    for (QAction *mirror : std::as_const(FMirrors))
        RightMenu->removeAction(mirror);
    FMirrors.clear();
    const QList<QAction *> own = RightMenu->actions();
    for (QAction *extra : own)
        if (extra != CollapseMI && extra != ExpandMI && extra != N1) {
            RightMenu->removeAction(extra);
            extra->deleteLater();
        }
    int separators = 0;
    for (QToolButton *button : FButtonOrder) {
        if (!button) {
            if (++separators == 2)
                break;
            RightMenu->addSeparator();
            continue;
        }
        if (button->isCheckable() || !ItemShown(button) || button->toolTip().isEmpty())
            continue;
        QAction *item = RightMenu->addAction(button->icon(), button->toolTip());
        connect(item, &QAction::triggered, button, &QToolButton::click);
        if (QMenu *menu = button->menu()) {
            auto *sub = new QMenu(RightMenu);
            for (QAction *entry : menu->actions()) {
                if (entry->isSeparator()) {
                    sub->addSeparator();
                    continue;
                }
                QAction *copy = sub->addAction(entry->text());
                copy->setData(entry->data());
                connect(copy, &QAction::triggered, entry, &QAction::trigger);
            }
            item->setMenu(sub);
        }
        FMirrors.insert(button, item);
    }
}

bool TqvxPreviewForm::HasDrillDown() const
{
    TqvxReport *report = Report();
    if (!report)
        return false;
    for (TqvxComponent *c : report->AllObjects())
        if (auto *header = dynamic_cast<TqvxGroupHeader *>(c); header && header->DrillDown())
            return true;
    return false;
}

void TqvxPreviewForm::UpdateControls()
{
    // A rebuild holds the commands out as a build does, and holds the view still as well.
    const bool running = FPreview->Building();
    const bool rebuilding = FPreview->Refreshing();
    const bool enabled = FPreview->PageCount() > 0 && !running;
    for (QToolButton *button : {PrintB, SaveB, PdfB, EmailB, FindB, PageSettingsB}) {
        button->setEnabled(enabled);
        if (!enabled)
            button->setDown(false);
    }
    OpenB->setEnabled(!running);
    TqvxReport *report = Report();
    DesignerB->setEnabled(!running && report && report->PreviewOptions()->AllowEdit());
    for (auto it = FMirrors.cbegin(); it != FMirrors.cend(); ++it)
        it.value()->setEnabled(it.key()->isEnabled());
    const bool drill = !running && HasDrillDown();
    ExpandMI->setVisible(drill);
    CollapseMI->setVisible(drill);
    N1->setVisible(drill);
    for (QWidget *item : {static_cast<QWidget *>(FirstB), static_cast<QWidget *>(PriorB), static_cast<QWidget *>(NextB),
                          static_cast<QWidget *>(LastB), static_cast<QWidget *>(PageE), static_cast<QWidget *>(ZoomPlusB),
                          static_cast<QWidget *>(ZoomMinusB), static_cast<QWidget *>(ZoomCB)})
        item->setEnabled(!rebuilding);
    // A rebuild is not cancelled but closed: CancelB keeps its close caption.
    CancelB->setText(Text(FPreview->Running() ? "clCancel" : "clClose"));
    OutlineB->setChecked(FPreview->OutlineVisible());
    ThumbB->setChecked(FPreview->ThumbnailVisible());
}

void TqvxPreviewForm::PageChanged(int PageNo)
{
    const int count = FPreview->PageCount();
    TqvxCustomPreviewPages *pages = FPreview->PreviewPages();
    TqvxCustomEngine *engine = pages ? pages->Engine() : nullptr;
    if (FPreview->Running() && engine && engine->DoublePass() && !engine->FinalPass) {
        FPanels[0]->setText(Text("clFirstPass") + QLatin1Char(' ') + QString::number(count));
    } else {
        FPanels[0]->setText(Format(Text("clPageOf"), {PageNo, count}));
        OfNL->setText(Format(Text("clOf"), {count}));
        // Where the panel's layout puts the label and how wide its text is, not where the label
        // stands now: the first page change comes before the window shows, when nothing is laid
        // out yet, and a panel sized from there would draw the count over the page number. The
        // label itself is left to the layout (resized by hand it would shrink to its text's
        // height at the top of the row until the next layout).
        const QLayout *row = Sep4->layout();
        const int ofLeft = row->contentsMargins().left() + PageE->width() + row->spacing();
        Sep4->setFixedWidth(ofLeft + OfNL->sizeHint().width() + 4);
    }
    PageE->setText(QString::number(PageNo));
}

void TqvxPreviewForm::UpdateZoomText()
{
    ZoomCB->setEditText(QString::number(qint64(std::nearbyint(double(FPreview->Zoom() * 100)))) +
                        QLatin1Char('%'));
}

void TqvxPreviewForm::ZoomChoice()
{
    FPreview->setFocus();
    const int saved = FPreview->PageNo();
    const QString text = ZoomCB->currentText();
    const int item = ZoomCB->findText(text, Qt::MatchExactly);
    Extended percent = 0;
    if (item == pageWidthItem)
        FPreview->SetZoomMode(zmPageWidth);
    else if (item == wholePageItem)
        FPreview->SetZoomMode(zmWholePage);
    else if (ParseZoomText(text, percent))
        FPreview->SetZoom(percent / 100);
    // The zoom text is written once the box has finished with its own text.
    if (!FZoomRefreshQueued) {
        FZoomRefreshQueued = true;
        QMetaObject::invokeMethod(this, Guarded("TqvxPreviewForm zoom text", [this] {
                                      FZoomRefreshQueued = false;
                                      UpdateZoomText();
                                  }),
                                  Qt::QueuedConnection);
    }
    FPreview->SetPageNo(saved);
}

void TqvxPreviewForm::CancelClick()
{
    if (FPreview->Refreshing())
        close();
    else if (FPreview->ReportRunning())
        FPreview->Cancel();
    else
        close();
}

void TqvxPreviewForm::reject()
{
    // A modal window's close ends up here: never during a build, which only CancelB (and Esc,
    // which acts as it) stops.
    if (!CloseNow())
        return;
    QDialog::reject();
}

void TqvxPreviewForm::closeEvent(QCloseEvent *Event)
{
    if (!CloseNow()) {
        Event->ignore();
        return;
    }
    GuardedCall("TqvxPreviewForm close", [this] {
        TqvxReport *report = Report();
        if (report && report->OnClosePreview)
            report->OnClosePreview(this);
    });
    QDialog::closeEvent(Event);
}

bool TqvxPreviewForm::CloseNow()
{
    // A rebuild after a drill-down click is ended by a close and the window goes once the
    // rebuild has returned, once: the window must not go from under the run.
    if (FPreview->Refreshing()) {
        FCloseWhenUnlocked = true;
        FPreview->Cancel();
        return false;
    }
    // The close box and Alt+F4 are refused while pages are built: a build is stopped on
    // purpose, with CancelB, not by a window closed in passing. A run stopped in its script
    // closes the window itself when it ends, one stopped in the engine leaves the pages built
    // so far to look at.
    if (FPreview->ReportRunning())
        return false;
    // Printing, exporting, loading or a command's dialog runs the message loop: the window that
    // the work runs in stays until it is over.
    if (FPreview->InUse()) {
        FCloseWhenUnlocked = true;
        return false;
    }
    return true;
}

bool TqvxPreviewForm::MinimisesApplication() const
{
    TqvxReport *report = Report();
    return isModal() && !(report && report->PreviewOptions()->MDIChild());
}

void TqvxPreviewForm::changeEvent(QEvent *Event)
{
    TqvxCustomPreviewForm::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange || !isMinimized() || !MinimisesApplication() ||
        Application()->Minimized())
        return;
    // The other windows wait for this one (it is modal): left on the screen they could only be
    // looked at, so the application goes as a whole.
    GuardedCall("TqvxPreviewForm minimise", [this] {
        FMinimizing.clear();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Popup &&
                window->windowType() != Qt::ToolTip)
                FMinimizing.append(window);
        Application()->Minimize();
    });
}

void TqvxPreviewForm::ApplicationActivated()
{
    if (!isVisible() || !Application()->Minimized())
        return;
    // Only once a window of the application shows again (the user brought it back from the
    // task bar): an activation while every window is still minimised is the window manager
    // handing the focus on while the application minimises itself.
    if (!Application()->WindowShown())
        return;
    FMinimizing.clear();
    Application()->Restore();
    raise();
    activateWindow();
}

void TqvxPreviewForm::LayOutPanels()
{
    // Panel 1 keeps its width; panels 2 and 3 share the rest.
    const int height = StatusBar->height();
    const int rest = std::max(StatusBar->width() - firstPanelWidth, 0);
    const int half = int(std::nearbyint(rest / 2.0));
    FPanels[0]->setGeometry(0, 0, firstPanelWidth, height);
    FPanels[1]->setGeometry(firstPanelWidth, 0, half, height);
    FPanels[2]->setGeometry(firstPanelWidth + half, 0, half, height);
}

void TqvxPreviewForm::wheelEvent(QWheelEvent *Event)
{
    GuardedCall("TqvxPreviewForm wheel", [&] {
        FPreview->MouseWheelScroll(Event->angleDelta().y(), false, Event->modifiers() & Qt::ControlModifier);
    });
    Event->accept();
}

void TqvxPreviewForm::WindowLeftScreen(QWindow *Window)
{
    for (const QPointer<QWidget> &window : std::as_const(FMinimizing))
        if (window && window->windowHandle() == Window)
            FMinimizing.removeAll(window);
    FMinimizing.removeAll(QPointer<QWidget>());
}

void TqvxPreviewForm::WindowBroughtBack(QWidget *Window)
{
    // A window asked to minimise with the application is reported once more as it was before
    // while the window manager has yet to act on the request (the window is still on the
    // screen): that is no window brought back. Restoring on it left the preview on the screen
    // when the window manager then minimised the others.
    if (FMinimizing.contains(Window))
        return;
    ApplicationActivated();
}

bool TqvxPreviewForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // What the window system does with the windows of the application: one it took off the
    // screen has been minimised; one it brings back from minimised is the application
    // activated.
    if (Event->spontaneous() && !FMinimizing.isEmpty()) {
        if (auto *window = qobject_cast<QWindow *>(Watched);
            window && ((Event->type() == QEvent::Expose && !window->isExposed()) ||
                       (Event->type() == QEvent::WindowStateChange && (window->windowStates() & Qt::WindowMinimized))))
            WindowLeftScreen(window);
    }
    if (Event->type() == QEvent::WindowStateChange && Watched->isWidgetType() &&
        static_cast<QWidget *>(Watched)->isWindow() &&
        (static_cast<QWindowStateChangeEvent *>(Event)->oldState() & Qt::WindowMinimized) &&
        !static_cast<QWidget *>(Watched)->isMinimized()) {
        GuardedCall("TqvxPreviewForm restore", [this, Watched] { WindowBroughtBack(static_cast<QWidget *>(Watched)); });
        return false;
    }
    if (Watched == DesignerB && Event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(Event)->button() == Qt::RightButton) {
        HiddenMenu->popup(DesignerB->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    // The right button also asks for a context menu, which would travel on to the window and
    // open RightMenu over the hidden menu: the button has answered it already.
    if (Watched == DesignerB && Event->type() == QEvent::ContextMenu)
        return true;
    if (Watched == StatusBar && Event->type() == QEvent::Resize)
        LayOutPanels();
    return TqvxCustomPreviewForm::eventFilter(Watched, Event);
}

void TqvxPreviewForm::SetMessageText(const QString &Value, bool IsHint)
{
    if (!IsHint)
        FPanels[1]->setText(Value);
    else if (!Value.isEmpty() || !FPanels[2]->text().isEmpty())
        FPanels[2]->setText(Value);
    QCoreApplication::processEvents();
}

void TqvxPreviewForm::SetFullScreen(bool Value)
{
    if (Value == FFullScreen)
        return;
    FFullScreen = Value;
    // Only the window's state changes, never its flags: a window whose flags change is hidden
    // and shown again, and hiding a modal window ends its exec(), which would close the preview
    // a report's ShowReport is waiting on. Nor is its geometry set: full screen is the window
    // manager's state, in which it places and frames the window and from which it gives the
    // window back where it was; a geometry asked for on top of that is taken as a move of a
    // framed window (the title bar then shows and the bottom runs off the screen) and the
    // state never holds.
    if (Value) {
        FOldState = windowState();
        StatusBar->hide();
        ToolBar->hide();
        setWindowState((FOldState & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
        return;
    }
    setWindowState(FOldState & ~Qt::WindowFullScreen);
    StatusBar->show();
    ToolBar->show();
}

void TqvxPreviewForm::SetDrillDown(bool Expand)
{
    TqvxReport *report = Report();
    // The groups are the running build's to read.
    if (!report || FPreview->Building() || report->Preparing())
        return;
    for (TqvxComponent *c : report->AllObjects())
        if (auto *header = dynamic_cast<TqvxGroupHeader *>(c); header && header->DrillDown())
            header->SetExpandDrillDown(Expand);
    report->DrillState()->Clear();
    FPreview->RefreshReport();
}

void TqvxPreviewForm::CollapseAll()
{
    if (FPreview->Building())
        return;
    SetDrillDown(false);
    FPreview->First();
}

void TqvxPreviewForm::ExpandAll()
{
    SetDrillDown(true);
}

void TqvxPreviewForm::ShowTemplate()
{
    auto *pages = dynamic_cast<TqvxPreviewPages *>(FPreview->PreviewPages());
    if (!pages || FPreview->Building())
        return;
    const TqvxPreview::TCommand command(*FPreview);
    // The designer edits copies: deleting an object there must not free what the prepared
    // pages' dictionary still points to.
    TqvxReport scratch(nullptr);
    for (int i = 0; i < pages->SourcePageCount(); ++i) {
        TqvxReportPage *source = pages->SourcePage(i);
        if (!source)
            continue;
        auto *copy = dynamic_cast<TqvxReportPage *>(source->ClassInfo().CreateInstance(&scratch));
        if (!copy)
            continue;
        copy->AssignAll(source);
    }
    scratch.DesignReport(true);
}
