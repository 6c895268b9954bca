// The preview window: which tool-bar items the report's PreviewOptions show, the zoom box, the
// page panel, the export menu, the popup menu's drill-down items, closing during a run, the
// designer on the template, and a report without a preview control opening the window.
#include "test_qvxPreview_support.h"

#include "FakePrinterBackend.h"
#include "Forms.h"
#include "ScriptedDialogs.h"
#include "TypInfo_Builder.h"
#include "od_iinterpreter.h"
#include "qvxClass_bands.h"
#include "qvxClass_services.h"
#include "qvxComboBox.h"
#include "qvxPrinter.h"
#include "qvxPreview.h"
#include "qvxPreviewForm.h"
#include "qvxPreviewWorkspace.h"
#include "qvxPreviewPageSettings.h"
#include "qvxSearchDialog.h"
#include "qvxUtils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace qvxtest;

namespace {

// A window on a prepared report of Count pages, as ShowPreparedReport sets it up.
struct PreviewWindow
{
    explicit PreviewWindow(int Count = 3, const std::function<void(TqvxReport &)> &Setup = {})
    {
        for (int i = 0; i < Count; ++i) {
            Pages.NewPage();
            Pages.AddText(QStringLiteral("Page %1").arg(i + 1), 0, 0);
        }
        Pages.Finish();
        if (Setup)
            Setup(Pages.Report);
        Form.resize(800, 600);
        Form.show();
        Pages.Report.SetPreview(Form.Preview());
        Form.Preview()->Init(&Pages.Report, Pages.Store);
        Form.Init();
    }
    ~PreviewWindow() { Pages.Report.SetPreview(nullptr); }

    PreviewReport Pages;
    TqvxPreviewForm Form;
};

// Export filters under the class names the window looks for.
class TqvxTestExport : public TqvxCustomExportFilter
{
public:
    using TqvxCustomExportFilter::TqvxCustomExportFilter;
    QVX_CLASS_INFO;
    QString GetDescription() const override { return QStringLiteral("Test file"); }
    void ExportObject(TqvxComponent *) override {}
};

class TqvxPDFExport : public TqvxCustomExportFilter
{
public:
    using TqvxCustomExportFilter::TqvxCustomExportFilter;
    QVX_CLASS_INFO;
    QString GetDescription() const override { return QStringLiteral("PDF file"); }
    void ExportObject(TqvxComponent *) override {}
};

const TClassInfo &TqvxTestExport::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxTestExport, TqvxCustomExportFilter>(QStringLiteral("TqvxTestExport")).Take());
    return Info;
}

const TClassInfo &TqvxPDFExport::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxPDFExport, TqvxCustomExportFilter>(QStringLiteral("TqvxPDFExport")).Take());
    return Info;
}

QStringList MenuTexts(QMenu *Menu)
{
    QStringList texts;
    for (QAction *action : Menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

TEST(PreviewForm, ButtonsChooseTheToolBarItems)
{
    struct Case
    {
        const char *Name;
        TqvxPreviewButtons Buttons;
        bool Zoom, FullScreen, Sep1, Sep2, Navigator, Close;
    };
    const TqvxPreviewButtons all{pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbEdit,
                                 pbNavigator};
    TqvxPreviewButtons noZoom = all;
    noZoom.Exclude(pbZoom);
    TqvxPreviewButtons noFull = all;
    noFull.Include(pbNoFullScreen);
    TqvxPreviewButtons noSetup = all;
    noSetup.Exclude(pbPageSetup);
    noSetup.Exclude(pbEdit);
    noSetup.Exclude(pbNavigator);
    noSetup.Include(pbNoClose);
    const Case cases[] = {
        {"all", all, true, true, true, true, true, true},
        {"without pbZoom", noZoom, false, false, false, true, true, true},
        {"pbNoFullScreen", noFull, true, false, true, true, true, true},
        {"no page setup, edit, navigator, close", noSetup, true, true, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PreviewWindow window(2, [&](TqvxReport &R) { R.PreviewOptions()->SetButtons(c.Buttons); });
        TqvxPreviewForm &form = window.Form;
        EXPECT_EQ(form.ItemShown(form.ZoomPlusB), c.Zoom);
        EXPECT_EQ(form.ItemShown(form.ZoomMinusB), c.Zoom);
        EXPECT_EQ(form.ItemShown(form.Sep3), c.Zoom);
        EXPECT_EQ(form.ItemShown(form.FullScreenBtn), c.FullScreen);
        EXPECT_EQ(form.Sep1->isVisible(), c.Sep1);
        EXPECT_EQ(form.Sep2->isVisible(), c.Sep2);
        EXPECT_EQ(form.ItemShown(form.FirstB), c.Navigator);
        EXPECT_EQ(form.ItemShown(form.Sep4), c.Navigator);
        EXPECT_EQ(form.Sep5->isVisible(), c.Navigator);
        EXPECT_EQ(form.ItemShown(form.qvTBPanel1), c.Close);
        EXPECT_FALSE(form.ItemShown(form.PdfB));
        EXPECT_FALSE(form.ItemShown(form.EmailB));
    }
}

TEST(PreviewForm, ZoomBoxTakesOnlyPositiveNumbers)
{
    struct Case
    {
        QString Text;
        Extended Zoom;
    };
    // The zoom before each entry is 1; text that is no positive number leaves it so.
    const Case cases[] = {
        {QStringLiteral("150"), 1.5},  {QStringLiteral("150 %"), 1.5}, {QStringLiteral("75%"), 0.75},
        {QString(), 1},                {QStringLiteral("abc"), 1},     {QStringLiteral("0"), 1},
        {QStringLiteral("-50"), 1},    {QStringLiteral("1e999"), 1},   {QStringLiteral("12x"), 1},
    };
    PreviewWindow window;
    TqvxPreview *preview = window.Form.Preview();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        preview->SetZoom(1);
        window.Form.ZoomCB->setEditText(c.Text);
        EXPECT_NO_THROW(window.Form.ZoomChoice());
        EXPECT_DOUBLE_EQ(double(preview->Zoom()), double(c.Zoom));
        // The box shows the zoom in force once the queued refresh has run.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.Form.ZoomCB->currentText(), QStringLiteral("%1%").arg(int(c.Zoom * 100)));
    }
}

// The zoom box is the designer's flat box: drawn as one of those of the same size, font and
// text, with its edit clear of the button.
TEST(PreviewForm, TheZoomBoxIsTheFlatComboBox)
{
    PreviewWindow window;
    auto *zoom = qobject_cast<TqvxComboBox *>(window.Form.ZoomCB);
    ASSERT_NE(zoom, nullptr);
    QCoreApplication::processEvents();
    TqvxComboBox same;
    same.setFont(zoom->font());
    same.setPalette(zoom->palette());
    for (int i = 0; i < zoom->count(); ++i)
        same.addItem(zoom->itemText(i));
    same.resize(zoom->size());
    same.setEditText(zoom->currentText());
    ASSERT_FALSE(zoom->IsHot());
    EXPECT_EQ(zoom->grab().toImage().convertToFormat(QImage::Format_RGB32),
              same.grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(zoom->lineEdit()->geometry(), QRect(3, 3, zoom->width() - 11 - 8, zoom->height() - 6));
}

TEST(PreviewForm, ZoomModesFromTheBoxKeepThePage)
{
    PreviewWindow window(8);
    TqvxPreview *preview = window.Form.Preview();
    preview->SetPageNo(5);
    for (int item : {7, 6}) {
        SCOPED_TRACE(item);
        window.Form.ZoomCB->setCurrentIndex(item);
        window.Form.ZoomChoice();
        EXPECT_EQ(preview->ZoomMode(), item == 7 ? zmWholePage : zmPageWidth);
        EXPECT_EQ(preview->PageNo(), 5);
    }
    // The buttons step by a quarter and keep the page too.
    preview->SetZoom(1);
    preview->SetPageNo(4);
    window.Form.ZoomPlusB->click();
    EXPECT_DOUBLE_EQ(double(preview->Zoom()), 1.25);
    EXPECT_EQ(preview->PageNo(), 4);
    EXPECT_EQ(window.Form.ZoomCB->currentText(), QStringLiteral("125%"));
}

TEST(PreviewForm, PagePanelAndPageEntry)
{
    PreviewWindow window(4);
    TqvxPreviewForm &form = window.Form;
    form.Preview()->SetPageNo(3);
    EXPECT_EQ(form.StatusText(0), Format(qvxResourceText(QStringLiteral("clPageOf")), {3, 4}));
    EXPECT_EQ(form.OfNL->text(), Format(qvxResourceText(QStringLiteral("clOf")), {4}));
    EXPECT_EQ(form.PageE->text(), QStringLiteral("3"));
    form.PageE->setText(QStringLiteral("2"));
    QTest::keyClick(form.PageE, Qt::Key_Return);
    EXPECT_EQ(form.Preview()->PageNo(), 2);
    // Panel 1 keeps 200 pixels; the other two share the rest.
    form.resize(700, 500);
    QCoreApplication::processEvents();
    const int rest = form.StatusBar->width() - 200;
    EXPECT_EQ(form.StatusWidth(0), 200);
    EXPECT_NEAR(form.StatusWidth(1), rest / 2, 1);
    EXPECT_EQ(form.StatusWidth(1), form.StatusWidth(2));
}

// The page box is sized when the page changes, and the first time that is before the window
// shows and lays out its tool bar: the count stands beside the page number, whole, from the
// start.
TEST(PreviewForm, ThePageCountStandsBesideThePageNumberFromTheFirstShow)
{
    PreviewReport pages;
    for (int i = 0; i < 120; ++i)
        pages.NewPage();
    pages.Finish();
    TqvxPreviewForm form;
    pages.Report.SetPreview(form.Preview());
    form.Init();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.OfNL->text(), Format(qvxResourceText(QStringLiteral("clOf")), {120}));
    const QRect number = form.PageE->geometry();
    const QRect count = form.OfNL->geometry();
    EXPECT_EQ(number.width(), 48);
    EXPECT_GT(count.left(), number.right()) << "the count is drawn inside the page number";
    EXPECT_GE(count.width(), form.OfNL->sizeHint().width()) << "the count is cut";
    EXPECT_LE(count.right(), form.Sep4->width()) << "the count runs out of its panel";
    // Other pages of the same count leave it where the panel's layout put it, level with the
    // page number.
    for (int page : {7, 120}) {
        form.Preview()->SetPageNo(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.OfNL->geometry(), count);
        EXPECT_NEAR(form.OfNL->geometry().center().y(), form.PageE->geometry().center().y(), 1);
    }
    pages.Report.SetPreview(nullptr);
}

TEST(PreviewForm, StatusPanelsNeverWidenTheWindow)
{
    // The panels follow the window; they must not raise its minimum width, or the window grows
    // again after every resize until it runs off the screen.
    PreviewWindow window;
    TqvxPreviewForm &form = window.Form;
    const int screenWidth = form.screen()->availableGeometry().width();
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    struct Case
    {
        int Width;
        const char *Message;
    };
    const Case cases[] = {
        {800, ""}, {640, ""}, {720, ""}, {760, "A progress message far wider than the status bar can hold"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Width);
        const QString message = QString::fromLatin1(c.Message).repeated(c.Message[0] ? 20 : 0);
        form.SetMessageText(message, false);
        form.SetMessageText(message, true);
        form.resize(c.Width, 500);
        settle();
        EXPECT_EQ(form.width(), c.Width);
        EXPECT_EQ(form.StatusBar->width(), c.Width);
        EXPECT_LE(form.minimumSizeHint().width(), screenWidth);
        EXPECT_LE(form.minimumWidth(), screenWidth);
        EXPECT_EQ(form.StatusWidth(0), 200);
        EXPECT_NEAR(form.StatusWidth(1), (c.Width - 200) / 2, 1);
        EXPECT_EQ(form.StatusWidth(1), form.StatusWidth(2));
    }
}

TEST(PreviewForm, ButtonStatesAndTheirMirroredMenuItems)
{
    PreviewWindow window(0);
    TqvxPreviewForm &form = window.Form;
    // Without pages nothing can be printed, saved or searched; opening still works.
    EXPECT_FALSE(form.PrintB->isEnabled());
    EXPECT_FALSE(form.FindB->isEnabled());
    EXPECT_TRUE(form.OpenB->isEnabled());
    ASSERT_NE(form.MirrorOf(form.PrintB), nullptr);
    EXPECT_FALSE(form.MirrorOf(form.PrintB)->isEnabled());
    EXPECT_TRUE(form.MirrorOf(form.OpenB)->isEnabled());
    // Check buttons and everything after the second separator stay out of the menu.
    EXPECT_EQ(form.MirrorOf(form.OutlineB), nullptr);
    EXPECT_EQ(form.MirrorOf(form.FirstB), nullptr);
    EXPECT_NE(form.MirrorOf(form.ZoomPlusB), nullptr);
    // The save button's drop-down comes along as a submenu.
    ASSERT_NE(form.MirrorOf(form.SaveB)->menu(), nullptr);
    EXPECT_EQ(MenuTexts(form.MirrorOf(form.SaveB)->menu()), MenuTexts(form.ExportPopup));

    PreviewWindow full(2);
    EXPECT_TRUE(full.Form.PrintB->isEnabled());
    EXPECT_TRUE(full.Form.MirrorOf(full.Form.PrintB)->isEnabled());
}

TEST(PreviewForm, DrillItemsOnlyForReportsWithDrillDownGroups)
{
    PreviewWindow plain;
    EXPECT_FALSE(plain.Form.ExpandMI->isVisible());
    EXPECT_FALSE(plain.Form.CollapseMI->isVisible());
    EXPECT_FALSE(plain.Form.N1->isVisible());

    PreviewWindow drill(3, [](TqvxReport &R) {
        auto *header = NewComponent<TqvxGroupHeader>(R.Pages(0));
        header->SetName(QStringLiteral("GroupHeader1"));
        header->SetDrillDown(true);
    });
    EXPECT_TRUE(drill.Form.ExpandMI->isVisible());
    EXPECT_TRUE(drill.Form.CollapseMI->isVisible());
    EXPECT_TRUE(drill.Form.N1->isVisible());
}

TEST(PreviewForm, CollapseAndExpandAllRewriteTheGroupsAndRebuild)
{
    TqvxGroupHeader *header = nullptr;
    PreviewWindow window(4, [&](TqvxReport &R) {
        header = NewComponent<TqvxGroupHeader>(R.Pages(0));
        header->SetName(QStringLiteral("GroupHeader1"));
        header->SetDrillDown(true);
        R.EngineOptions()->SetNewSilentMode(simSilent);
        R.EngineOptions()->SetDestroyForms(false);
    });
    TqvxReport &report = window.Pages.Report;
    int refreshes = 0;
    report.OnBeginDoc = [&](TObject *) { ++refreshes; };
    for (const bool expand : {true, false}) {
        SCOPED_TRACE(expand);
        header->SetExpandDrillDown(!expand);
        report.DrillState()->Add(QStringLiteral("GroupHeader1.3"));
        if (expand)
            window.Form.ExpandAll();
        else
            window.Form.CollapseAll();
        EXPECT_EQ(header->ExpandDrillDown(), expand);
        EXPECT_EQ(report.DrillState()->Count(), 0);
    }
    EXPECT_EQ(refreshes, 2);
    report.ClearErrors();
}

// While pages are built the window stays: its close box, Alt+F4 (the window manager's close)
// and a program's close neither close it nor stop the build; CancelB (and Esc, which acts as
// it) stops it, and once the run is over the same button closes the window.
TEST(PreviewForm, CloseRefusedWhileBuilding)
{
    PreviewWindow window;
    TqvxPreviewForm &form = window.Form;
    TqvxReport &report = window.Pages.Report;
    TqvxPreview *preview = form.Preview();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    preview->InternalOnProgressStart(&report, ptRunning, 0);
    ASSERT_TRUE(preview->Running());
    EXPECT_EQ(form.CancelB->text(), qvxResourceText(QStringLiteral("clCancel")));
    EXPECT_FALSE(form.PrintB->isEnabled());
    EXPECT_FALSE(form.OpenB->isEnabled());
    int closeEvents = 0;
    report.OnClosePreview = [&](TObject *) { ++closeEvents; };
    const std::pair<const char *, std::function<void()>> closes[] = {
        {"the window manager's close (close box, Alt+F4)", [&] { form.windowHandle()->close(); }},
        {"a program's close", [&] { form.close(); }},
        {"reject", [&] { form.reject(); }},
    };
    for (const auto &[name, close] : closes) {
        SCOPED_TRACE(name);
        close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(report.Terminated()) << "only CancelB stops a build";
        EXPECT_TRUE(preview->Running());
    }
    EXPECT_EQ(closeEvents, 0);
    // Esc acts as the cancel button.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(report.Terminated());
    report.SetTerminated(false);
    form.CancelB->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(report.Terminated());
    preview->InternalOnProgressStop(&report, ptRunning, 0);
    EXPECT_EQ(form.CancelB->text(), qvxResourceText(QStringLiteral("clClose")));
    // Once the run is over, the same button closes the window.
    form.CancelB->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closeEvents, 1);
    report.OnClosePreview = nullptr;
}

// The script's main block runs before the engine starts building: that is a build too. The
// close box leaves the script running; CancelB stops its loop, and the stopped run closes the
// window itself.
TEST(PreviewForm, CloseRefusedWhileBuildingTheScriptAndCancelStopsIt)
{
    PreviewWindow window;
    TqvxReport &report = window.Pages.Report;
    report.SetPreviewForm(&window.Form);
    report.SetScriptText({QStringLiteral("begin while True do ; end.")});
    bool refused = false;
    bool stillRunning = false;
    QTimer::singleShot(20, &window.Form, [&] {
        window.Form.windowHandle()->close();
        QCoreApplication::processEvents();
        refused = window.Form.isVisible();
        stillRunning = !report.Terminated();
        window.Form.CancelB->click();
    });
    EXPECT_FALSE(report.PrepareReport(false));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(report.Terminated());
    EXPECT_FALSE(window.Form.isVisible());
    report.SetPreviewForm(nullptr);
}

// The report's OnClosePreview names the window that closed, modal or not, so that a host with
// several previews tells them apart.
TEST(PreviewReportRun, ClosePreviewSender)
{
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        PreviewReport pages;
        pages.NewPage();
        pages.AddText(QStringLiteral("Page 1"), 0, 0);
        pages.Finish();
        pages.Report.PreviewOptions()->SetModal(modal);
        // Looked at as it comes: a modal window is freed once its loop is over.
        std::vector<QWidget *> senders;
        QWidget *shown = nullptr;
        pages.Report.OnClosePreview = [&](TObject *Sender) {
            senders.push_back(dynamic_cast<TqvxPreviewForm *>(Sender));
        };
        ScriptedDialogs dialogs;
        if (modal)
            dialogs.Form([&](QDialog &Form) {
                shown = &Form;
                Form.close();
                return int(QDialog::Rejected);
            });
        pages.Report.ShowPreparedReport();
        if (!modal) {
            shown = pages.Report.PreviewForm();
            ASSERT_NE(shown, nullptr);
            shown->close();
        }
        ASSERT_EQ(senders.size(), 1u);
        EXPECT_NE(senders[0], nullptr);
        EXPECT_EQ(senders[0], shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pages.Report.OnClosePreview = nullptr;
    }
}

// A modal preview window that is no MDI child minimises the whole application with it; the
// application brought back (a window of it shown again from the task bar) brings every window
// back and puts the preview first. A modeless window minimises only itself.
TEST(PreviewForm, MinimiseModalPreview)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.resize(300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    {
        PreviewWindow window;
        TqvxPreviewForm &form = window.Form;
        ASSERT_FALSE(form.isModal());
        EXPECT_FALSE(form.MinimisesApplication());
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(form.isMinimized());
        EXPECT_FALSE(main.isMinimized()) << "a modeless window goes alone";
        EXPECT_FALSE(Application()->Minimized());
    }
    for (const bool mdi : {true, false}) {
        SCOPED_TRACE(mdi ? "MDI child" : "modal window");
        PreviewWindow window(2, [mdi](TqvxReport &R) { R.PreviewOptions()->SetMDIChild(mdi); });
        TqvxPreviewForm &form = window.Form;
        // Shown as ShowPreparedReport's modal loop shows it.
        form.hide();
        form.setWindowModality(Qt::ApplicationModal);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.MinimisesApplication(), !mdi);
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isMinimized());
        EXPECT_EQ(main.isMinimized(), !mdi);
        EXPECT_EQ(Application()->Minimized(), !mdi);
        if (mdi) {
            form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
            continue;
        }
        // The window manager handing the focus on while everything goes is no activation.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_TRUE(form.isMinimized());
        EXPECT_TRUE(main.isMinimized());
        // The user brings the main window back from the task bar.
        main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Application()->Minimized());
        EXPECT_FALSE(form.isMinimized()) << "the application comes back with its preview";
        EXPECT_FALSE(main.isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form)) << "the preview comes first";
        // A maximised window minimised with the application comes back maximised; the window
        // system's reports of it are what bring the application back.
        form.setWindowState(Qt::WindowMaximized);
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        ASSERT_TRUE(main.isMinimized());
        QCoreApplication::processEvents();
        form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(main.isMinimized());
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    }
    EXPECT_FALSE(Application()->Minimized());
}

// The print dialog runs a loop of its own: a close asked for meanwhile (the host closing with
// the window open) waits until the print is over, and only then is the window freed.
TEST(PreviewForm, ClosingWhilePrintingWaitsForThePrint)
{
    auto backend = std::make_unique<TFakePrinterBackend>();
    backend->AddPrinter(QStringLiteral("Laser"));
    ResetGlobalPrinters(std::move(backend));
    PreviewReport pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("Page 1"), 0, 0);
    pages.Finish();
    QPointer<TqvxPreviewForm> form = new TqvxPreviewForm;
    form->SetFreeOnClose(true);
    form->show();
    pages.Report.SetPreview(form->Preview());
    form->Preview()->Init(&pages.Report, pages.Store);
    form->Init();
    ScriptedDialogs dialogs;
    bool shownDuring = false;
    dialogs.Form([&](QDialog &) {
        // The host closes the window while the dialog's own loop runs.
        QEventLoop loop;
        QTimer::singleShot(0, form, [&] { form->close(); });
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        shownDuring = form && form->isVisible();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(form->PrintB->isEnabled());
    form->PrintB->click();
    EXPECT_TRUE(shownDuring);
    ASSERT_TRUE(form);
    pages.Report.SetPreview(nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    ResetGlobalPrinters(nullptr);
}

TEST(PreviewForm, RegisteredFiltersFillTheExportMenuAndQuickButtons)
{
    PreviewWindow none;
    EXPECT_EQ(MenuTexts(none.Form.ExportPopup),
              (QStringList{qvxResourceText(QStringLiteral("clQP3files")) + QStringLiteral("..."), QStringLiteral("-")}));

    auto test = std::make_unique<TqvxTestExport>();
    auto pdf = std::make_unique<TqvxPDFExport>();
    struct Case
    {
        const char *Name;
        bool Quick;
    };
    for (const Case c : {Case{"with pbExportQuick", true}, Case{"without", false}}) {
        SCOPED_TRACE(c.Name);
        PreviewWindow window(2, [&](TqvxReport &R) {
            TqvxPreviewButtons buttons = R.PreviewOptions()->Buttons();
            if (c.Quick)
                buttons.Include(pbExportQuick);
            else
                buttons.Exclude(pbExportQuick);
            R.PreviewOptions()->SetButtons(buttons);
        });
        const QStringList texts = MenuTexts(window.Form.ExportPopup);
        ASSERT_GE(texts.size(), 4);
        EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{QStringLiteral("Test file..."), QStringLiteral("PDF file...")}));
        EXPECT_EQ(window.Form.PdfFilter(), pdf.get());
        EXPECT_EQ(window.Form.ItemShown(window.Form.PdfB), c.Quick);
        EXPECT_EQ(window.Form.EmailFilter(), nullptr);
    }
    // A filter freed after the menu was built is not used: the window still holds it for its
    // quick button.
    PreviewWindow window(2);
    ASSERT_EQ(window.Form.PdfFilter(), pdf.get());
    pdf.reset();
    ASSERT_TRUE(window.Form.PdfB->isEnabled());
    EXPECT_NO_THROW(window.Form.PdfB->click());
}

TEST(PreviewForm, ShowTemplateDesignsACopyOfTheSourcePages)
{
    PreviewWindow window;
    // A designer that deletes every object it is shown.
    int pages = 0;
    std::size_t objects = 0;
    DesignerClass() = [&](TqvxReport *AReport, bool) -> std::unique_ptr<TqvxCustomDesigner> {
        pages = AReport->PagesCount();
        objects = AReport->AllObjects().size();
        for (TqvxComponent *c : AReport->AllObjects())
            if (c->Parent() && c->Parent() != AReport) {
                delete c;
                break;
            }
        return nullptr;
    };
    window.Form.ShowTemplate();
    DesignerClass() = nullptr;
    EXPECT_EQ(pages, 1);
    EXPECT_GE(objects, 3u);
    // The prepared pages' own source page keeps its band and text.
    ASSERT_EQ(window.Pages.Store->SourcePageCount(), 1);
    EXPECT_FALSE(window.Pages.Store->SourcePage(0)->AllObjects().empty());
    window.Form.Preview()->SetPageNo(2);
    window.Form.Preview()->RepaintPages();
    QCoreApplication::processEvents();
}

// The right button on the edit-page button opens the hidden menu there, and nothing else: the
// window's own menu, opened over it, took the next click. Anywhere else the window's menu opens.
TEST(PreviewForm, TheRightButtonOnTheEditButtonOpensTheHiddenMenuAlone)
{
    PreviewWindow window;
    TqvxPreviewForm &form = window.Form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Through the window, as the platform delivers a click: that is where the context menu
    // request comes from.
    const auto rightClick = [&form](QWidget *On, QPoint At) {
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, On->mapTo(&form, At));
        QCoreApplication::processEvents();
    };
    rightClick(form.DesignerB, QPoint(5, 5));
    EXPECT_TRUE(form.HiddenMenu->isVisible());
    EXPECT_EQ(form.HiddenMenu->pos(), form.DesignerB->mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(form.RightMenu->isVisible());
    form.HiddenMenu->hide();
    form.RightMenu->hide();
    rightClick(form.StatusBar, QPoint(20, 5));
    EXPECT_TRUE(form.RightMenu->isVisible());
    EXPECT_FALSE(form.HiddenMenu->isVisible());
    form.RightMenu->hide();
}

TEST(PreviewForm, FindAsksTheSearchDialog)
{
    PreviewWindow window(3);
    ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &Form) {
        auto *search = dynamic_cast<TqvxSearchDialog *>(&Form);
        if (!search)
            return int(QDialog::Rejected);
        search->TextE->setText(QStringLiteral("Page 3"));
        search->TopCB->setChecked(true);
        return int(QDialog::Accepted);
    });
    window.Form.FindB->click();
    EXPECT_TRUE(window.Form.Preview()->FindTextFound());
    // Found on the third page, counted from 0.
    EXPECT_EQ(window.Form.Preview()->Workspace()->LastFoundPage, 2);
    // Cancelled, nothing is searched.
    dialogs.Form([](QDialog &) { return int(QDialog::Rejected); });
    window.Form.Preview()->FindTextClear();
    window.Form.FindB->click();
    EXPECT_FALSE(window.Form.Preview()->FindTextFound());
}

TEST(PreviewForm, PageSettingsChangeThePreparedPageOrTheTemplate)
{
    struct Case
    {
        const char *Name;
        bool All;
    };
    for (const Case c : {Case{"this page", false}, Case{"all pages", true}}) {
        SCOPED_TRACE(c.Name);
        PreviewWindow window(2, [](TqvxReport &R) {
            R.EngineOptions()->SetNewSilentMode(simSilent);
            R.EngineOptions()->SetDestroyForms(false);
        });
        window.Form.Preview()->SetPageNo(2);
        ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *settings = dynamic_cast<TqvxPageSettingsForm *>(&Form);
            if (!settings)
                return int(QDialog::Rejected);
            settings->LoadFromPage();
            // Lengths show in centimetres by default.
            settings->MarginLeftE->setText(FloatToDisplayText(1.5));
            (c.All ? settings->ApplyToAllRB : settings->ApplyToCurRB)->setChecked(true);
            return settings->ApplyToPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        window.Form.PageSettingsB->click();
        const Extended expected = c.All ? 15 : 10;
        auto *templatePage = dynamic_cast<TqvxReportPage *>(window.Pages.Report.Pages(0));
        ASSERT_NE(templatePage, nullptr);
        EXPECT_NEAR(double(templatePage->LeftMargin()), double(expected), 1e-6);
        if (!c.All) {
            EXPECT_NEAR(double(window.Pages.Store->GetPage(1)->LeftMargin()), 15, 1e-6);
            EXPECT_NEAR(double(window.Pages.Store->GetPage(0)->LeftMargin()), 10, 1e-6);
        }
        window.Pages.Report.ClearErrors();
    }
}

TEST(PreviewForm, EditPageDesignsTheFlattenedPageAndKeepsAChange)
{
    struct Case
    {
        const char *Name;
        bool Changes;
    };
    for (const Case c : {Case{"changed", true}, Case{"unchanged", false}}) {
        SCOPED_TRACE(c.Name);
        PreviewWindow window(2);
        window.Form.Preview()->SetPageNo(2);
        int bands = -1;
        TqvxComponent *memo = nullptr;
        DesignerClass() = [&](TqvxReport *AReport, bool) -> std::unique_ptr<TqvxCustomDesigner> {
            bands = 0;
            for (TqvxComponent *o : AReport->AllObjects()) {
                if (dynamic_cast<TqvxBand *>(o))
                    ++bands;
                if (auto *m = dynamic_cast<TqvxMemoView *>(o)) {
                    memo = m->Parent() == AReport->Pages(0) ? m : nullptr;
                    if (c.Changes)
                        m->SetText(QStringLiteral("Edited"));
                }
            }
            if (c.Changes)
                AReport->SetModified(true);
            return nullptr;
        };
        window.Form.DesignerB->setEnabled(true);
        window.Form.Preview()->Edit();
        DesignerClass() = nullptr;
        // The designer saw the page without bands, the text lying on the page itself.
        EXPECT_EQ(bands, 0);
        ASSERT_NE(memo, nullptr);
        QString text;
        for (TqvxComponent *o : window.Pages.Store->GetPage(1)->AllObjects())
            if (auto *m = dynamic_cast<TqvxMemoView *>(o))
                text = m->Text();
        EXPECT_EQ(text, c.Changes ? QStringLiteral("Edited") : QStringLiteral("Page 2"));
        EXPECT_FALSE(window.Form.Preview()->Locked());
    }
}

TEST(PreviewForm, StatusLineAndFullScreen)
{
    PreviewWindow window;
    TqvxPreviewForm &form = window.Form;
    window.Pages.Report.SetPreviewForm(&form);
    window.Pages.Report.SetProgressMessage(QStringLiteral("Working"));
    EXPECT_EQ(form.StatusText(1), QStringLiteral("Working"));
    window.Pages.Report.SetProgressMessage(QStringLiteral("A hint"), true);
    EXPECT_EQ(form.StatusText(2), QStringLiteral("A hint"));
    EXPECT_EQ(form.StatusText(1), QStringLiteral("Working"));
    window.Pages.Report.SetPreviewForm(nullptr);

    QTest::keyClick(&form, Qt::Key_F11);
    EXPECT_TRUE(form.FullScreen());
    EXPECT_TRUE(form.ToolBar->isHidden());
    EXPECT_TRUE(form.StatusBar->isHidden());
    // A double click on the pages leaves it again.
    form.Preview()->OnDblClick(form.Preview());
    EXPECT_FALSE(form.FullScreen());
    EXPECT_FALSE(form.ToolBar->isHidden());
}

TEST(PreviewForm, AModalWindowGoesFullScreenAndBackWhileItRuns)
{
    // ShowReport shows the window modally: full screen and back must not end its exec(), and
    // the window comes back as it was, maximised or where it stood.
    for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(before));
        PreviewWindow window(6);
        TqvxPreviewForm &form = window.Form;
        form.hide();
        form.setWindowModality(Qt::ApplicationModal);
        form.setWindowState(Qt::WindowNoState);
        const QRect normal(40, 30, 700, 500);
        form.setGeometry(normal);
        form.setWindowState(before);
        form.Preview()->SetPageNo(4);
        struct Seen
        {
            bool Visible = false;
            bool Full = false;
            Qt::WindowStates State;
            QRect Geometry;
            int PageNo = 0;
            bool BarsHidden = false;
        } inFull, back;
        const auto look = [&form](Seen &S) {
            QCoreApplication::processEvents();
            S.Visible = form.isVisible();
            S.Full = form.isFullScreen() && form.FullScreen();
            S.State = form.windowState();
            S.Geometry = form.geometry();
            S.PageNo = form.Preview()->PageNo();
            S.BarsHidden = form.ToolBar->isHidden() && form.StatusBar->isHidden();
        };
        // Each step from the window's event loop after the one before has returned to it: a
        // loop that ended with a step leaves the later ones unrun.
        QTimer::singleShot(0, &form, [&] {
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F11);
            QTimer::singleShot(0, &form, [&] {
                look(inFull);
                form.FullScreenBtn->click();
                QTimer::singleShot(0, &form, [&] {
                    look(back);
                    form.done(42);
                });
            });
        });
        // Should the loop end early, it must not wait for a user.
        QTimer::singleShot(5000, &form, [&form] { form.done(-1); });
        EXPECT_EQ(form.exec(), 42);
        EXPECT_TRUE(inFull.Visible);
        EXPECT_TRUE(inFull.Full);
        EXPECT_TRUE(inFull.BarsHidden);
        EXPECT_EQ(inFull.Geometry, form.screen()->geometry());
        EXPECT_EQ(inFull.PageNo, 4);
        EXPECT_TRUE(back.Visible);
        EXPECT_FALSE(back.Full);
        EXPECT_FALSE(back.BarsHidden);
        EXPECT_EQ(back.State, before);
        if (before == Qt::WindowNoState)
            EXPECT_EQ(back.Geometry, normal);
        EXPECT_EQ(back.PageNo, 4);
    }
}

TEST(PreviewForm, CtrlWheelOverThePagesZoomsTheWindow)
{
    PreviewWindow window(4);
    TqvxPreviewForm &form = window.Form;
    QWidget *pages = form.Preview()->Workspace()->viewport();
    const QPointF at(pages->width() / 2.0, pages->height() / 2.0);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent turn(at, pages->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(pages, &turn);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ZoomCB->currentText(), QStringLiteral("70%"));
}

TEST(PreviewForm, AReportWithoutPreviewControlOpensTheWindow)
{
    PreviewReport pages;
    pages.NewPage();
    pages.NewPage();
    pages.Finish();
    pages.Report.PreviewOptions()->SetModal(true);
    pages.Report.ReportOptions()->SetName(QStringLiteral("Sales"));
    bool previewed = false;
    pages.Report.OnPreview = [&](TObject *) { previewed = true; };
    ScriptedDialogs dialogs;
    QString caption;
    int count = 0;
    dialogs.Form([&](QDialog &Form) {
        auto *form = dynamic_cast<TqvxPreviewForm *>(&Form);
        if (!form)
            return int(QDialog::Rejected);
        caption = form->windowTitle();
        count = form->Preview()->PageCount();
        EXPECT_EQ(pages.Report.Preview(), form->Preview());
        EXPECT_EQ(pages.Report.PreviewForm(), form);
        return int(QDialog::Rejected);
    });
    pages.Report.ShowPreparedReport();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(caption, QStringLiteral("Sales"));
    EXPECT_EQ(count, 2);
    // The modal window is freed afterwards and the report forgets it.
    EXPECT_EQ(pages.Report.PreviewForm(), nullptr);
    EXPECT_EQ(pages.Report.Preview(), nullptr);
}

TEST(PreviewReportRun, SelectPrinterTakesOnlyAPrinterTheListKnows)
{
    auto backend = std::make_unique<TFakePrinterBackend>();
    backend->AddPrinter(QStringLiteral("Laser"));
    backend->AddPrinter(QStringLiteral("Ink"));
    backend->DefaultName = QStringLiteral("Laser");
    ResetGlobalPrinters(std::move(backend));
    TqvxPrinters &printers = GlobalPrinters();
    TqvxReport report(nullptr);
    const int start = printers.PrinterIndex();
    report.PrintOptions()->SetPrinter(QStringLiteral("Nowhere"));
    report.SelectPrinter();
    EXPECT_EQ(printers.PrinterIndex(), start);
    report.PrintOptions()->SetPrinter(QStringLiteral("Ink"));
    report.SelectPrinter();
    EXPECT_EQ(printers.PrinterIndex(), printers.IndexOf(QStringLiteral("Ink")));
    EXPECT_NE(printers.PrinterIndex(), start);
    ResetGlobalPrinters(nullptr);
}

TEST(PreviewReportRun, DesignPreviewPageTellsWhetherThePageChanged)
{
    TqvxReport report(nullptr);
    // No designer registered: nothing to edit with.
    EXPECT_FALSE(report.DesignPreviewPage());
    struct Case
    {
        bool Changes;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.Changes);
        bool previewDesigner = false;
        DesignerClass() = [&](TqvxReport *AReport, bool APreviewDesigner) -> std::unique_ptr<TqvxCustomDesigner> {
            previewDesigner = APreviewDesigner;
            if (c.Changes)
                AReport->SetModified(true);
            return nullptr;
        };
        report.SetModified(true);
        EXPECT_EQ(report.DesignPreviewPage(), c.Changes);
        EXPECT_TRUE(previewDesigner);
        EXPECT_EQ(report.Designer(), nullptr);
    }
    DesignerClass() = nullptr;
}

// A report freed while its modeless window shows takes the window with it: left open, the
// window's buttons would act on pages and a report that are gone.
TEST(PreviewReportRun, FreeingTheReportClosesTheWindowItShows)
{
    auto pages = std::make_unique<PreviewReport>();
    pages->NewPage();
    pages->AddText(QStringLiteral("Page 1"), 0, 0);
    pages->Finish();
    pages->Report.PreviewOptions()->SetModal(false);
    int closeEvents = 0;
    QWidget *closing = nullptr;
    TqvxReport *report = &pages->Report;
    pages->Report.OnClosePreview = [&](TObject *) {
        ++closeEvents;
        closing = report->PreviewForm();
    };
    pages->Report.ShowPreparedReport();
    const QPointer<QWidget> window = pages->Report.PreviewForm();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto *form = dynamic_cast<TqvxPreviewForm *>(window.data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Preview()->PageCount(), 1);

    pages.reset();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(closeEvents, 1);
    EXPECT_EQ(closing, window.data()) << "the host finds the closing window as the PreviewForm";
    if (window) {
        EXPECT_EQ(form->Preview()->Report(), nullptr);
        EXPECT_EQ(form->Preview()->PageCount(), 0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the closed window frees itself";
}

// A host's report class may show the progress of a run its own way: the prepared pages report
// each page through the report's progress operations, which such a class overrides.
TEST(PreviewReportRun, AReportClassOfItsOwnHearsTheProgressOfARun)
{
    class TProgressReport : public TqvxReport
    {
    public:
        using TqvxReport::TqvxReport;
        void InternalOnProgressStart(TqvxProgressType ProgressType) override
        {
            Heard.push_back(QStringLiteral("start %1").arg(int(ProgressType)));
            TqvxReport::InternalOnProgressStart(ProgressType);
        }
        void InternalOnProgress(TqvxProgressType ProgressType, int Progress) override
        {
            Heard.push_back(QStringLiteral("page %1").arg(Progress));
            TqvxReport::InternalOnProgress(ProgressType, Progress);
        }
        void InternalOnProgressStop(TqvxProgressType ProgressType) override
        {
            Heard.push_back(QStringLiteral("stop %1").arg(int(ProgressType)));
            TqvxReport::InternalOnProgressStop(ProgressType);
        }
        QStringList Heard;
    };
    TProgressReport report(nullptr);
    report.EngineOptions()->SetNewSilentMode(simSilent);
    report.MessagePump = [] {};
    auto *page = NewComponent<TqvxReportPage>(&report);
    page->SetName(QStringLiteral("Page1"));
    auto *title = NewComponent<TqvxReportTitle>(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetHeight(40);
    ASSERT_TRUE(report.PrepareReport());
    EXPECT_EQ(report.PreviewPages()->Count(), 1);
    EXPECT_EQ(report.Heard, (QStringList{QStringLiteral("start %1").arg(int(ptRunning)), QStringLiteral("page 1"),
                                         QStringLiteral("stop %1").arg(int(ptRunning))}));
}

// A script that asks for captions before it shows a report gets them under the buttons'
// pictures, in one row of one height; without them the buttons show their pictures alone.
TEST(PreviewForm, ShowCaptionsShown)
{
    for (const bool captions : {false, true}) {
        SCOPED_TRACE(captions ? "captions" : "pictures alone");
        PreviewReport pages;
        pages.Report.PreviewOptions()->SetModal(true);
        TodScript script;
        script.AddRTTI();
        script.AddObject(QStringLiteral("R"), &pages.Report);
        script.SetSyntaxType(QStringLiteral("RuvereRuvizu"));
        script.Lines() = QStringList{QStringLiteral("begin"),
                                     QStringLiteral("  R.PreviewOptions.ShowCaptions := %1;").arg(captions ? "True" : "False"),
                                     QStringLiteral("  R.ShowReport;"), QStringLiteral("end.")};
        ASSERT_TRUE(script.Compile()) << script.ErrorMsg().toStdString();
        struct Shown
        {
            bool Seen = false;
            int Height = 0;
            int TallestIcon = 0;
            std::vector<int> Heights;
            // Rows below the picture that hold the caption's ink, in the open button.
            int InkRowsBelowPicture = 0;
        } shown;
        ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *form = dynamic_cast<TqvxPreviewForm *>(&Form);
            if (!form)
                return int(QDialog::Rejected);
            shown.Seen = true;
            // Looked at before the run the window's timer starts: the bar is set up by then.
            form->show();
            for (QToolButton *button : {form->PrintB, form->OpenB, form->SaveB, form->FindB, form->ZoomPlusB,
                                        form->FirstB, form->LastB})
                shown.Heights.push_back(button->height());
            shown.TallestIcon = form->OpenB->iconSize().height();
            // The open button: enabled before the run, its caption in the text colour.
            const QImage image = form->OpenB->grab().toImage();
            shown.Height = image.height();
            const QColor paper = form->OpenB->palette().color(QPalette::Button);
            // The picture stands at the top; a caption below it is darker than the button.
            for (int y = shown.TallestIcon + 4; y < image.height(); ++y) {
                bool ink = false;
                for (int x = 0; x < image.width() && !ink; ++x)
                    ink = qGray(image.pixel(x, y)) < qGray(paper.rgb()) - 80;
                shown.InkRowsBelowPicture += ink ? 1 : 0;
            }
            form->close();
            return int(QDialog::Rejected);
        });
        script.Execute();
        ASSERT_TRUE(shown.Seen) << "the window opened";
        const int height = shown.Heights.front();
        for (const int h : shown.Heights)
            EXPECT_EQ(h, height) << "one row of one height";
        if (captions) {
            EXPECT_GT(height, 23) << "room for the caption under the picture";
            EXPECT_GE(shown.InkRowsBelowPicture, 5) << "the caption is drawn";
        } else {
            EXPECT_EQ(height, 23);
            EXPECT_EQ(shown.InkRowsBelowPicture, 0);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
