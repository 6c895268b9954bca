// The preview window while a drill-down click rebuilds its report: every button, menu item and
// key of the window is held out as during a build, a close asked for ends the rebuild and closes
// the window once the rebuild has returned (a window that frees itself is freed only then), and
// afterwards the view is where it was: page, zoom and scroll position. The tests hold the rebuild
// themselves, in the report's OnProgress, until they release it.
#include "EngineFixture.h"

#include "ScriptedDialogs.h"
#include "qvxPreview.h"
#include "qvxPreviewForm.h"
#include "qvxPreviewWorkspace.h"
#include "qvxUtils.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using qvxtest::ScriptedDialogs;

namespace {

// Holds a run of the report at its next progress step once armed: the step runs Act, then waits,
// letting the message queue run, until Release. The run is as far as the test wants it, however
// fast the machine is.
class TRunHold
{
public:
    explicit TRunHold(TqvxReport &AReport) : FReport(AReport)
    {
        FReport.OnProgress = [this](TqvxReport *, TqvxProgressType, int) { Reached(); };
    }
    ~TRunHold() { FReport.OnProgress = nullptr; }
    TRunHold(const TRunHold &) = delete;
    TRunHold &operator=(const TRunHold &) = delete;

    void Arm(std::function<void()> Act)
    {
        FAct = std::move(Act);
        FArmed = true;
        FTimesHeld = 0;
    }
    void Release() { FReleased = true; }
    int TimesHeld() const { return FTimesHeld; }

private:
    void Reached()
    {
        if (!FArmed)
            return;
        FArmed = false;
        FReleased = false;
        ++FTimesHeld;
        if (FAct)
            FAct();
        // A bound on a test that forgot to release, not a pace: the hold ends when released.
        const QDeadlineTimer deadline(120000);
        while (!FReleased && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(FReleased) << "the held run was never released";
    }

    TqvxReport &FReport;
    std::function<void()> FAct;
    bool FArmed = false;
    bool FReleased = true;
    int FTimesHeld = 0;
};

// 150 rows in groups of ten ("v div 10"), each group under a drill-down header that starts
// expanded: four A4 pages. Shown as a report without a preview control of its own shows
// itself: in the preview window that ShowReport opens and builds into.
struct TDrillReport : TEngineReport
{
    TDrillReport()
    {
        std::vector<Variant> values;
        for (int i = 1; i <= 150; ++i)
            values.push_back(Variant(i));
        TqvxUserDataSet *ds = AddData(QStringLiteral("Data"), values);
        Header = AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader1"), 100, 20);
        Header->SetCondition(QStringLiteral("<Data.\"v\"> div 10"));
        Header->SetDrillDown(true);
        Header->SetExpandDrillDown(true);
        AddMemo(Header, QStringLiteral("GroupText"), QStringLiteral("Group [Data.\"v\"]"), 0, 300);
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 140, 20);
        Master->SetDataSet(ds);
        AddMemo(Master, QStringLiteral("RowText"), QStringLiteral("Row [Data.\"v\"]"));
    }
    ~TDrillReport()
    {
        Report.OnClosePreview = nullptr;
        if (Form)
            Form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The modeless window, which frees itself when it closes, built and shown.
    void Show()
    {
        Report.PreviewOptions()->SetModal(false);
        Report.ShowReport(true);
        ASSERT_NO_FATAL_FAILURE(Adopt(Report.PreviewForm()));
    }
    // The window ShowReport opened, once the report is built into it.
    void Adopt(QWidget *Window)
    {
        Form = dynamic_cast<TqvxPreviewForm *>(Window);
        ASSERT_NE(Form, nullptr);
        Form->resize(700, 560);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Report.Timer()->isActive() && !Report.Preparing(); }, 120000));
        ASSERT_TRUE(Form) << Report.Errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.data()));
        // Clicks at a steady rhythm: every click on the pages is a single click.
        Form->Preview()->Workspace()->TickCount = [this] { return FClock += 10000; };
    }

    TqvxPreview &Preview() const { return *Form->Preview(); }

    // A left click on the first drill-down header shown on page PageNo, found as the mouse finds
    // it (the hand over it); the rebuild it asks for runs from the message queue.
    void ClickHeader(int PageNo)
    {
        TqvxPreviewWorkspace *ws = Preview().Workspace();
        ASSERT_LT(PageNo - 1, ws->PageList().Count());
        const TqvxPageItem &item = ws->PageList().Items(PageNo - 1);
        const int left = int(item.OffsetX) - ws->HorzPosition();
        const int top = int(item.OffsetY) - ws->VertPosition();
        for (int y = std::max(top, 0); y < std::min(top + int(item.Height), ws->viewport()->height()); y += 3) {
            const QPoint at(std::max(left, 0) + 60, y);
            Qt::CursorShape cursor = Qt::ArrowCursor;
            Store->ObjectOver(PageNo - 1, at.x(), at.y(), Qt::LeftButton, {}, ws->Zoom, left, top, cursor, meMouseMove);
            if (cursor == Qt::PointingHandCursor) {
                QTest::mouseClick(ws->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        FAIL() << "no drill-down header in view on page " << PageNo;
    }

    TqvxGroupHeader *Header;
    QPointer<TqvxPreviewForm> Form;
    std::int64_t FClock = 0;
};

// Every way the window takes a command, by the name a failure shows.
struct TCommandWay
{
    const char *Name;
    std::function<void(TqvxPreviewForm &, const QString &Folder)> Act;
};

std::vector<TCommandWay> CommandWays()
{
    std::vector<TCommandWay> ways;
    auto button = [&](const char *Name, QToolButton *TqvxPreviewForm::*Member) {
        ways.push_back({Name, [Member](TqvxPreviewForm &F, const QString &) {
                            QToolButton *b = F.*Member;
                            QTest::mouseClick(b, Qt::LeftButton);
                            // A program's click, which a disabled button ignores as well.
                            b->click();
                        }});
    };
    button("PrintB", &TqvxPreviewForm::PrintB);
    button("OpenB", &TqvxPreviewForm::OpenB);
    button("SaveB", &TqvxPreviewForm::SaveB);
    button("PdfB", &TqvxPreviewForm::PdfB);
    button("EmailB", &TqvxPreviewForm::EmailB);
    button("FindB", &TqvxPreviewForm::FindB);
    button("ZoomPlusB", &TqvxPreviewForm::ZoomPlusB);
    button("ZoomMinusB", &TqvxPreviewForm::ZoomMinusB);
    button("PageSettingsB", &TqvxPreviewForm::PageSettingsB);
    button("DesignerB", &TqvxPreviewForm::DesignerB);
    button("FirstB", &TqvxPreviewForm::FirstB);
    button("PriorB", &TqvxPreviewForm::PriorB);
    button("NextB", &TqvxPreviewForm::NextB);
    button("LastB", &TqvxPreviewForm::LastB);
    ways.push_back({"the export menu", [](TqvxPreviewForm &F, const QString &) {
                        for (QAction *a : F.ExportPopup->actions())
                            a->trigger();
                    }});
    ways.push_back({"the window's pop-up menu", [](TqvxPreviewForm &F, const QString &) {
                        for (QAction *a : F.RightMenu->actions())
                            if (!a->menu())
                                a->trigger();
                    }});
    ways.push_back({"Show template", [](TqvxPreviewForm &F, const QString &) { F.Showtemplate1->trigger(); }});
    ways.push_back({"the page box", [](TqvxPreviewForm &F, const QString &) {
                        F.PageE->setText(QStringLiteral("3"));
                        QTest::keyClick(F.PageE, Qt::Key_Return);
                    }});
    ways.push_back({"the zoom box", [](TqvxPreviewForm &F, const QString &) {
                        F.ZoomCB->setEditText(QStringLiteral("200%"));
                        F.ZoomChoice();
                        F.ZoomCB->setCurrentIndex(7);
                        F.ZoomChoice();
                    }});
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_S, Qt::Key_F, Qt::Key_O, Qt::Key_PageDown, Qt::Key_PageUp})
        ways.push_back({"Ctrl with a key", [key](TqvxPreviewForm &F, const QString &) {
                            QTest::keyClick(F.Preview(), key, Qt::ControlModifier);
                        }});
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Right})
        ways.push_back({"a key", [key](TqvxPreviewForm &F, const QString &) { QTest::keyClick(F.Preview(), key); }});
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down})
        ways.push_back({"a key on the pages", [key](TqvxPreviewForm &F, const QString &) {
                            QTest::keyClick(F.Preview()->Workspace(), key);
                        }});
    ways.push_back({"the wheel over the pages", [](TqvxPreviewForm &F, const QString &) {
                        QWidget *pages = F.Preview()->Workspace()->viewport();
                        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
                            QWheelEvent wheel(QPointF(100, 100), pages->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                                              Qt::NoButton, mods, Qt::NoScrollPhase, false);
                            QCoreApplication::sendEvent(pages, &wheel);
                        }
                    }});
    ways.push_back({"the wheel with Ctrl", [](TqvxPreviewForm &F, const QString &) {
                        F.Preview()->MouseWheelScroll(120, false, true);
                        F.Preview()->MouseWheelScroll(-120, false, false);
                    }});
    ways.push_back({"the control's own commands", [](TqvxPreviewForm &F, const QString &Folder) {
                        TqvxPreview &p = *F.Preview();
                        p.Print();
                        p.SaveToFile();
                        p.SaveToFile(Folder + QStringLiteral("/during.qp3"));
                        p.LoadFromFile();
                        p.LoadFromFile(Folder + QStringLiteral("/before.qp3"));
                        p.PageSetupDlg();
                        p.Edit();
                        p.Find();
                        EXPECT_FALSE(p.FindText(QStringLiteral("Row"), true, false));
                        p.FindNext();
                        p.AddPage();
                        p.DeletePage();
                        p.Clear();
                        p.First();
                        p.Last();
                        p.SetZoom(3);
                        p.SetZoomMode(zmWholePage);
                        p.SetPosition(2, 100);
                    }});
    ways.push_back({"collapse and expand all", [](TqvxPreviewForm &F, const QString &) {
                        F.CollapseAll();
                        F.ExpandAll();
                    }});
    ways.push_back({"another drill-down rebuild", [](TqvxPreviewForm &F, const QString &) {
                        F.Preview()->QueueRefreshReport();
                        QCoreApplication::processEvents();
                        F.Preview()->RefreshReport();
                    }});
    ways.push_back({"a click on the pages", [](TqvxPreviewForm &F, const QString &) {
                        QTest::mouseClick(F.Preview()->Workspace()->viewport(), Qt::LeftButton, {}, QPoint(200, 60));
                    }});
    return ways;
}

} // namespace

// Held in the middle of a rebuild, the window takes none of its commands: the file, print,
// edit, page settings and search commands are disabled and, asked for anyway (menus, keys, the
// control's own calls), refused without a dialog; the view holds still. Once released, the
// rebuild ends with the commands back and the window as it was.
TEST(PreviewRebuild, CommandsDuringRebuildAreHeldOut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TDrillReport r;
    ASSERT_NO_FATAL_FAILURE(r.Show());
    TqvxPreviewForm &form = *r.Form;
    TqvxPreview &preview = r.Preview();
    ASSERT_GE(preview.PageCount(), 3);
    // A file that Open would load.
    preview.SaveToFile(folder.filePath(QStringLiteral("before.qp3")));
    ASSERT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("before.qp3"))));
    int closes = 0;
    r.Report.OnClosePreview = [&](TObject *) { ++closes; };

    const std::vector<TCommandWay> ways = CommandWays();
    TRunHold hold(r.Report);
    ScriptedDialogs dialogs;
    hold.Arm([&] {
        ASSERT_TRUE(preview.Refreshing());
        EXPECT_TRUE(preview.Building());
        EXPECT_TRUE(preview.Locked());
        for (QWidget *item : {static_cast<QWidget *>(form.PrintB), static_cast<QWidget *>(form.OpenB),
                              static_cast<QWidget *>(form.SaveB), static_cast<QWidget *>(form.FindB),
                              static_cast<QWidget *>(form.PageSettingsB), static_cast<QWidget *>(form.DesignerB),
                              static_cast<QWidget *>(form.FirstB), static_cast<QWidget *>(form.NextB),
                              static_cast<QWidget *>(form.PageE), static_cast<QWidget *>(form.ZoomCB),
                              static_cast<QWidget *>(preview.TabStrip())})
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_FALSE(form.ExpandMI->isVisible());
        EXPECT_EQ(form.CancelB->text(), qvxResourceText(QStringLiteral("clClose"))) << "a rebuild is closed, not cancelled";
        const int pageNo = preview.PageNo();
        const Extended zoom = preview.Zoom();
        const int vert = preview.Workspace()->VertPosition();
        for (const TCommandWay &way : ways) {
            SCOPED_TRACE(way.Name);
            way.Act(form, folder.path());
            QCoreApplication::processEvents();
            ASSERT_TRUE(r.Form);
            EXPECT_TRUE(preview.Refreshing());
            EXPECT_EQ(preview.PageNo(), pageNo);
            EXPECT_EQ(preview.Zoom(), zoom);
            EXPECT_EQ(preview.Workspace()->VertPosition(), vert);
        }
        EXPECT_TRUE(dialogs.Calls().isEmpty()) << "a command asked: " << dialogs.Calls().size();
        EXPECT_FALSE(r.Report.Terminated());
        EXPECT_TRUE(form.isVisible());
        hold.Release();
    });
    r.ClickHeader(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(hold.TimesHeld(), 1) << "the click rebuilt nothing";

    // The first group collapsed, nothing else of the commands left behind.
    ASSERT_TRUE(r.Form);
    EXPECT_FALSE(preview.Refreshing());
    EXPECT_GE(preview.PageCount(), 3);
    EXPECT_EQ(r.Report.DrillState()->Count(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("during.qp3"))));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(r.Report.Terminated());
    for (QWidget *item : {static_cast<QWidget *>(form.PrintB), static_cast<QWidget *>(form.OpenB),
                          static_cast<QWidget *>(form.SaveB), static_cast<QWidget *>(form.PageSettingsB),
                          static_cast<QWidget *>(form.NextB), static_cast<QWidget *>(form.ZoomCB)})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(form.ExpandMI->isVisible());
}

// A close asked for during a rebuild, in any of the window's ways, ends the rebuild and closes
// the window once the rebuild has returned: once, however many asked (the stopped run asks as
// well), and a window that frees itself is freed from the queue, never under the run. Asked
// again for a save during a second rebuild (the steps that once freed the window under the run)
// nothing more happens. Under AddressSanitizer a window freed too early fails the test.
TEST(PreviewRebuild, CommandsDuringRebuildACloseEndsItAndClosesOnce)
{
    const struct
    {
        const char *Name;
        std::function<void(TqvxPreviewForm &)> Close;
    } closes[] = {
        {"CancelB", [](TqvxPreviewForm &F) { QTest::mouseClick(F.CancelB, Qt::LeftButton); }},
        {"Esc", [](TqvxPreviewForm &F) { QTest::keyClick(&F, Qt::Key_Escape); }},
        {"the window manager's close", [](TqvxPreviewForm &F) { F.windowHandle()->close(); }},
        {"a program's close", [](TqvxPreviewForm &F) { F.close(); }},
        {"reject", [](TqvxPreviewForm &F) { F.reject(); }},
    };
    for (const auto &c : closes) {
        SCOPED_TRACE(c.Name);
        TDrillReport r;
        ASSERT_NO_FATAL_FAILURE(r.Show());
        int closeEvents = 0;
        r.Report.OnClosePreview = [&](TObject *) { ++closeEvents; };
        int rowsBuilt = 0;
        TRunHold hold(r.Report);
        ScriptedDialogs dialogs;
        hold.Arm([&] {
            c.Close(*r.Form);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(r.Form && r.Form->isVisible()) << "the window went under the rebuild";
            EXPECT_TRUE(r.Report.Terminated()) << "the close did not end the rebuild";
            // A second close, and a save as in the steps that crashed once.
            if (r.Form) {
                r.Form->close();
                r.Form->SaveB->click();
                r.Form->Preview()->SaveToFile(QStringLiteral("/nonexistent/none.qp3"));
            }
            rowsBuilt = r.Report.PreviewPages()->Count();
            hold.Release();
        });
        r.ClickHeader(1);
        QCoreApplication::processEvents();
        ASSERT_EQ(hold.TimesHeld(), 1);
        EXPECT_LE(r.Report.PreviewPages()->Count(), rowsBuilt + 1) << "the rebuild went on to its end";
        // The close comes from the queue once the rebuild has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !r.Form || !r.Form->isVisible(); }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(r.Form) << "the window did not close, or did not free itself";
        EXPECT_EQ(closeEvents, 1);
        EXPECT_EQ(r.Report.PreviewForm(), nullptr);
        EXPECT_TRUE(dialogs.Calls().isEmpty());
    }
}

// The designer shows its preview modally: there the window is freed once its modal loop is
// over, and a close during a rebuild ends that loop only once the rebuild has returned.
TEST(PreviewRebuild, CommandsDuringRebuildOfTheModalWindowCloseItOnce)
{
    TDrillReport r;
    r.Report.PreviewOptions()->SetModal(true);
    int closeEvents = 0;
    r.Report.OnClosePreview = [&](TObject *) { ++closeEvents; };
    TRunHold hold(r.Report);
    bool shownDuring = false;
    ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        QTimer::singleShot(0, &Form, [&] {
            r.Adopt(&Form);
            // The rebuild is held, not the build before it.
            hold.Arm([&] {
                QTest::mouseClick(r.Form->CancelB, Qt::LeftButton);
                QCoreApplication::processEvents();
                shownDuring = r.Form && r.Form->isVisible();
                hold.Release();
            });
            if (!testing::Test::HasFatalFailure())
                r.ClickHeader(1);
            // A test that went wrong still ends the window's loop.
            if (testing::Test::HasFatalFailure())
                Form.done(QDialog::Rejected);
        });
        return Form.exec();
    });
    r.Report.ShowReport(true);
    EXPECT_EQ(hold.TimesHeld(), 1);
    EXPECT_TRUE(shownDuring);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_EQ(r.Report.PreviewForm(), nullptr);
    EXPECT_FALSE(r.Form);
}

// After a rebuild the user is where they were: the same page, zoom and scroll position, when the
// pages before the view did not change (a group after it was collapsed).
TEST(PreviewRebuild, RebuildKeepsScrollPosition)
{
    const struct
    {
        Extended Zoom;
        int PageNo;
        int Down;
        int Right;
    } cases[] = {
        {1.0, 2, 150, 40},
        {1.5, 3, 420, 200},
        {0.5, 1, 30, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << double(c.Zoom) << ", page " << c.PageNo);
        TDrillReport r;
        ASSERT_NO_FATAL_FAILURE(r.Show());
        TqvxPreview &preview = r.Preview();
        TqvxPreviewWorkspace *ws = preview.Workspace();
        preview.SetZoom(c.Zoom);
        preview.SetPageNo(c.PageNo);
        ws->SetVertPosition(ws->VertPosition() + c.Down);
        ws->SetHorzPosition(c.Right);
        QCoreApplication::processEvents();
        const int page = preview.PageNo();
        const int vert = ws->VertPosition();
        const int horz = ws->HorzPosition();
        ASSERT_GT(vert, 0);
        // The last group collapsed: only the last page changes.
        r.Report.DrillState()->Add(r.Header->DrillName());
        preview.QueueRefreshReport();
        QCoreApplication::processEvents();
        ASSERT_FALSE(preview.Refreshing());
        EXPECT_EQ(preview.PageNo(), page);
        EXPECT_EQ(preview.Zoom(), c.Zoom);
        EXPECT_EQ(ws->VertPosition(), vert) << "the page was shown from elsewhere than where the user was";
        EXPECT_EQ(ws->HorzPosition(), horz);
        EXPECT_EQ(r.Form->PageE->text(), QString::number(page));
    }
}
