// The designer window: its undo lists, the undo point's fan-out, page tabs, lock, open and save
// with their questions through the scripted UI service, and the enabling of its commands. What
// the design surface draws is the surface's own business; these tests watch the window.
#include "ScriptedDialogs.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxDialogForm.h"
#include "window/qvxDesgn.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxInsp.h"
#include "qvxPictureCache.h"
#include "qvxRes.h"

#include "Exceptions.h"
#include "Graphics_picture.h"
#include "StringList.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include "code/qvxSynMemo.h"
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using qvxtest::ScriptedDialogs;

namespace {

// Makes a report without an owner, so the returned pointer alone decides how long it lives.
// AfterConstruction has to be called by hand because make_unique runs nothing but the constructor;
// a report made on the stack, as in the UndoBuffer test below, needs the same second step.
std::unique_ptr<TqvxReport> NewReport()
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    return report;
}

// Report goes to NewComponent while Parent says where the object sits in the report tree, so a
// page is added with the report in both places and a view with its band as Parent. The caller gets
// a plain pointer and must not free it by habit: deleting a band takes its views along.
template <class T>
T *Add(TqvxReport *Report, TqvxComponent *Parent, const QString &Name)
{
    auto *c = NewComponent<T>(Report);
    c->SetParent(Parent);
    c->SetName(Name);
    return c;
}

// A template with a data page, two report pages, a band, a text object and a picture.
void FillTemplate(TqvxReport *Report)
{
    // The order of these additions fixes the indexes the tests below use: Data is page 0, Page1 is
    // page 1 and Page2 is page 2. The code tab comes first in the tab bar, so a page's tab index
    // is its page index plus 1, which puts Page1 on tab 2.
    Add<TqvxDataPage>(Report, Report, QStringLiteral("Data"));
    auto *page1 = Add<TqvxReportPage>(Report, Report, QStringLiteral("Page1"));
    page1->SetDefaults();
    auto *band = Add<TqvxMasterData>(Report, page1, QStringLiteral("MasterData1"));
    band->SetTop(40);
    band->SetHeight(30);
    auto *memo = Add<TqvxMemoView>(Report, band, QStringLiteral("Memo1"));
    // 10 is the starting value the undo tests expect back, for example after a change to 77 or 99.
    // Changing it here means changing those expectations too.
    memo->SetLeft(10);
    memo->SetWidth(100);
    memo->SetHeight(20);
    // The view gets a width but no image, so the first snapshot of the template is one whose
    // picture is 0 wide.
    Add<TqvxPictureView>(Report, band, QStringLiteral("Picture1"))->SetWidth(50);
    Add<TqvxReportPage>(Report, Report, QStringLiteral("Page2"))->SetDefaults();
}

// TakeGraphic receives the bitmap by move, so the picture owns it. Callers pass the raw pointer of
// a temporary, which is destroyed at the end of their statement, so the tests rely on the view not
// going back to that pointer afterwards.
std::unique_ptr<TPicture> Bitmap(int Width, int Height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(Width, Height);
    auto picture = std::make_unique<TPicture>();
    picture->TakeGraphic(std::move(bitmap));
    return picture;
}

QStringList TabTexts(const QTabBar *Tabs)
{
    QStringList texts;
    for (int i = 0; i < Tabs->count(); ++i)
        texts << Tabs->tabText(i);
    return texts;
}

// Base of the window tests: a fresh report filled by FillTemplate with a designer opened on it.
// The designer works on the report through a plain pointer, so the report must outlive it, and the
// report must be told before its designer goes.
class DesignerWindowTest : public ::testing::Test
{
protected:
    // The template is filled before the window opens, so the designer meets it as a loaded report:
    // one snapshot in the undo list and no modified mark.
    void SetUp() override
    {
        FillTemplate(Report.get());
        Open();
    }
    void TearDown() override
    {
        // The report is detached first so that it holds no pointer to the window that the next
        // line frees.
        Report->SetDesigner(nullptr);
        Designer.reset();
    }
    // Can run with or without a window already there: on the first call Designer is null and the
    // first two steps have nothing to undo. The new form is made known to the report before
    // FormShow starts it. The widget itself is shown by the tests that need real geometry, with a
    // show() of their own.
    void Open()
    {
        Report->SetDesigner(nullptr);
        Designer.reset();
        Designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
        Report->SetDesigner(Designer.get());
        Designer->FormShow();
    }
    // Gives null when no object has the name. Tests look a name up again after an undo or a load
    // instead of keeping the pointer, since reading a report back can replace its objects.
    TqvxComponent *Find(const char *Name) const { return Report->FindObject(QString::fromLatin1(Name)); }
    // Dereferences what Action returns without a check, so the name has to be one the designer
    // knows; ActionsCarryTheirNamesForTheHost below has a list of them.
    bool Enabled(const char *Action) const { return Designer->Action(QString::fromLatin1(Action))->isEnabled(); }
    // An author's change on the surface: one gesture, one undo point.
    void Change(const char *Name, Extended Left)
    {
        // Setting the property is not the edit the designer records; HandleModify is, and naming
        // the surface as its sender makes this the surface's change. An inspector edit passes the
        // inspector instead, as in the tab renaming test.
        Find(Name)->SetLeft(Left);
        Designer->HandleModify(Designer->Workspace());
    }
    // Works from the designer's side: its own list is rewritten in place, then
    // HandleSelectionChanged with the designer as sender hands it on, so the inspector shows the
    // object too. A change that began on the surface passes the workspace as sender.
    void Select(TqvxComponent *Object)
    {
        Designer->SelectedObjects().clear();
        Designer->SelectedObjects().emplace_back(Object);
        Designer->HandleSelectionChanged(Designer.get());
    }

    // Declared before Designer on purpose: members are destroyed in reverse order, so the window
    // goes before the report even where TearDown has not freed it.
    std::unique_ptr<TqvxReport> Report = NewReport();
    std::unique_ptr<TqvxDesignerForm> Designer;
};

// --- undo ---------------------------------------------------------------------------------------

TEST_F(DesignerWindowTest, UndoAndRedoWalkTheSnapshots)
{
    // The current state is itself an entry of the undo list, so a count of 1 means there is
    // nothing to go back to and Undo is disabled. It takes a count of 2 to enable it.
    TqvxUndoBuffer *buffer = Designer->UndoBuffer();
    EXPECT_EQ(buffer->UndoCount(), 1) << "a loaded template is one snapshot";
    EXPECT_FALSE(Enabled("UndoCmd"));
    EXPECT_FALSE(Designer->Modified());

    Change("Memo1", 77);
    EXPECT_EQ(buffer->UndoCount(), 2);
    EXPECT_TRUE(Enabled("UndoCmd"));
    EXPECT_TRUE(Enabled("SaveCmd"));

    // The list shrinks from 2 to 1 and the redo list grows from 0 to 1: the state with Left 77
    // goes to the redo side, and the snapshot that remains, with Left 10, is the one read back.
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    EXPECT_EQ(double(Find("Memo1")->Left()), 10.0);
    EXPECT_EQ(buffer->UndoCount(), 1);
    EXPECT_EQ(buffer->RedoCount(), 1);
    EXPECT_TRUE(Enabled("RedoCmd"));
    EXPECT_FALSE(Enabled("UndoCmd"));
    EXPECT_EQ(Designer->Page(), Report->Pages(1)) << "undo stays on the page it was on";

    Designer->Action(QStringLiteral("RedoCmd"))->trigger();
    EXPECT_EQ(double(Find("Memo1")->Left()), 77.0);
    EXPECT_EQ(buffer->UndoCount(), 2);
    EXPECT_EQ(buffer->RedoCount(), 0);

    // Undo again first, so that the redo list holds one entry; without it the new change would
    // have nothing to empty and the check below would prove nothing.
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    ASSERT_EQ(buffer->RedoCount(), 1);
    Change("Memo1", 5);
    EXPECT_EQ(buffer->RedoCount(), 0) << "a new change empties the redo list";
    EXPECT_FALSE(Enabled("RedoCmd"));
}

// Assigning the modified mark is what takes a snapshot, whichever value is assigned. Even
// SetModified(false), which disables Save, adds an undo entry, so a test that counts snapshots
// must read its starting count after such a call.
TEST_F(DesignerWindowTest, EveryModifiedAssignmentIsASnapshotAndClearsRedo)
{
    Change("Memo1", 20);
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    ASSERT_EQ(Designer->UndoBuffer()->RedoCount(), 1);
    // The change took the count to 2 and the undo took it back to 1, so before is 1 and the
    // assignment below must bring it to 2.
    const int before = Designer->UndoBuffer()->UndoCount();
    // Goes into the code window alone. The report's script takes the lines over at the undo point
    // that the next line makes.
    Designer->CodeWindow()->SetLines({QStringLiteral("begin"), QStringLiteral("end.")});
    Designer->SetModified(false);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), before + 1);
    EXPECT_EQ(Designer->UndoBuffer()->RedoCount(), 0);
    EXPECT_FALSE(Enabled("SaveCmd"));
    EXPECT_EQ(Report->ScriptText(), QStringList({QStringLiteral("begin"), QStringLiteral("end.")}))
        << "the code window goes into the script at every undo point";
}

// Walks three snapshots: the template without a picture, one with a picture of 30 by 20 and one
// with 60 by 40. Undoing must bring back the picture that belonged to each state, although
// snapshots carry an index into the cache in place of the image.
TEST_F(DesignerWindowTest, PicturesComeBackFromTheCacheAfterUndo)
{
    auto *picture = static_cast<TqvxPictureView *>(Find("Picture1"));
    // Assigned after loading, as the inspector or a script does.
    picture->SetPicture(Bitmap(30, 20).get());
    // Moving the memo serves to take the snapshot that contains the new picture. The picture was
    // set behind the designer's back and has no undo point of its own.
    Change("Memo1", 11);
    // Looked up afresh, as after each undo and redo below, so the test does not depend on the view
    // object surviving a snapshot.
    picture = static_cast<TqvxPictureView *>(Find("Picture1"));
    picture->SetPicture(Bitmap(60, 40).get());
    Change("Memo1", 12);

    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    picture = static_cast<TqvxPictureView *>(Find("Picture1"));
    EXPECT_EQ(picture->Picture()->Width(), 30);
    EXPECT_EQ(picture->Picture()->Height(), 20);
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    picture = static_cast<TqvxPictureView *>(Find("Picture1"));
    EXPECT_EQ(picture->Picture()->Width(), 0) << "the template had no picture";
    // Two redos are needed: the first passes through the state with the 30 by 20 picture, the
    // second reaches the one with 60 by 40.
    Designer->Action(QStringLiteral("RedoCmd"))->trigger();
    Designer->Action(QStringLiteral("RedoCmd"))->trigger();
    picture = static_cast<TqvxPictureView *>(Find("Picture1"));
    EXPECT_EQ(picture->Picture()->Width(), 60);
    // Each picture entered the cache once, however many snapshots followed.
    EXPECT_EQ(Designer->PictureCache()->Count(), 2);
}

// A report whose next read raises, to see what a failing snapshot read leaves.
class TFailingReport : public TqvxReport
{
public:
    explicit TFailingReport() : TqvxReport(nullptr) {}
    // Throws before the base class reads anything, so the report's pages stay as they were and the
    // test sees purely what the undo buffer does about a failed read.
    void LoadFromStream(QIODevice *Stream) override
    {
        if (Fail)
            throw Exception(QStringLiteral("broken snapshot"));
        TqvxReport::LoadFromStream(Stream);
    }
    // Off at first, so the report can be filled and read normally; the test turns it on for the
    // reads that must fail and off again to show that the same entries can still be read.
    bool Fail = false;
};

// Uses the buffer without a designer window, so no action's enabling stands between the test and
// the lists.
TEST(UndoBuffer, ReadsOutsideTheListsDoNothingAndFailedReadsKeepThem)
{
    TFailingReport report;
    report.AfterConstruction();
    FillTemplate(&report);
    // Declared before the buffer, which keeps a plain pointer to it, so the cache is destroyed
    // after its user.
    TqvxPictureCache cache;
    TqvxUndoBuffer buffer;
    buffer.PictureCache = &cache;

    // The hosted form's keys bypass the actions' enabling: these must not read past the lists.
    buffer.GetUndo(&report);
    buffer.GetRedo(&report);
    // With this one entry in the list the following GetUndo still has no earlier state to go to:
    // the count stays at 1 and the report keeps its 3 pages.
    buffer.AddUndo(&report);
    buffer.GetUndo(&report);
    EXPECT_EQ(buffer.UndoCount(), 1);
    EXPECT_EQ(report.PagesCount(), 3);

    // Gives both reads something to work on: two undo entries, the least that allows an undo, and
    // one redo entry. If either list were short, the read would return early and nothing would be
    // thrown.
    buffer.AddUndo(&report);
    buffer.AddRedo(&report);
    report.Fail = true;
    EXPECT_THROW(buffer.GetUndo(&report), Exception);
    EXPECT_THROW(buffer.GetRedo(&report), Exception);
    EXPECT_EQ(buffer.UndoCount(), 2);
    EXPECT_EQ(buffer.RedoCount(), 1);
    // The flag must be cleared on the way out of a failed read as well; a report left in the
    // reloading state would go on as if the load had not ended.
    EXPECT_FALSE(report.Reloading());
    report.Fail = false;
    // The entry kept through the failure is still usable: this read succeeds and takes the redo
    // count from 1 to 0.
    buffer.GetRedo(&report);
    EXPECT_EQ(buffer.RedoCount(), 0);
    EXPECT_FALSE(report.Reloading());
}

// Writes the same report through two buffers, one with a cache and one without, and compares the
// sizes, so the test needs no fixed byte count.
TEST(UndoBuffer, SnapshotsHoldPictureIndexesNotPictures)
{
    auto report = NewReport();
    FillTemplate(report.get());
    auto *picture = static_cast<TqvxPictureView *>(report->FindObject(QStringLiteral("Picture1")));
    // Large enough for the image to outweigh the rest of the template, which makes the factor of
    // four below a clear margin.
    picture->SetPicture(Bitmap(400, 400).get());
    TqvxPictureCache cache;
    TqvxUndoBuffer withCache;
    withCache.PictureCache = &cache;
    TqvxUndoBuffer withoutCache;
    withCache.AddUndo(report.get());
    withoutCache.AddUndo(report.get());
    EXPECT_LT(withCache.Size() * 4, withoutCache.Size()) << "the picture's bytes stayed in the cache";
    // Indexes into the cache start at 1: the first picture stored gets 1.
    EXPECT_EQ(picture->ImageIndex(), 1);
    EXPECT_TRUE(picture->IsPictureStored) << "the switches are back once the snapshot is written";
    EXPECT_FALSE(picture->IsImageIndexStored);
}

// --- tabs, pages and lock -----------------------------------------------------------------------

TEST_F(DesignerWindowTest, TabsNameThePagesAndShowTheFirstReportPage)
{
    // The code tab comes first and has no page behind it, then one tab for each page in report
    // order. The data page shows the resource text, not its own name, while report pages show
    // theirs.
    EXPECT_EQ(TabTexts(Designer->Tabs()),
              QStringList({GlobalResources().Get(QStringLiteral("dsCode")), GlobalResources().Get(QStringLiteral("dsData")),
                           QStringLiteral("Page1"), QStringLiteral("Page2")}));
    // Page 0 is the data page, so the first report page is page 1, and its tab is 1 + 1 = 2.
    EXPECT_EQ(Designer->Page(), Report->Pages(1));
    EXPECT_EQ(Designer->Tabs()->currentIndex(), 2);
    EXPECT_EQ(Designer->Workspace()->Page(), Report->Pages(1));
    // Every object of the page, then the report and the page; the page alone is selected.
    ASSERT_EQ(Designer->Objects().size(), 5u);
    // Entries 0 to 2 are the band, the text object and the picture; the report and the page follow
    // at 3 and 4, which makes the five counted above.
    EXPECT_EQ(Designer->Objects()[3], static_cast<TqvxComponent *>(Report.get()));
    EXPECT_EQ(Designer->Objects()[4], static_cast<TqvxComponent *>(Report->Pages(1)));
    ASSERT_EQ(Designer->SelectedObjects().size(), 1u);

    Report->Pages(2)->SetName(QString());
    Designer->ReloadPages(-2);
    // The nameless page has index 2, so it is called 3: the data page is counted along with the
    // report pages.
    EXPECT_EQ(Designer->Tabs()->tabText(3), GlobalResources().Get(QStringLiteral("dsPage")) + QStringLiteral("3"))
        << "a page without a name is counted from 1 over all pages";

    Designer->Tabs()->setCurrentIndex(3);
    EXPECT_EQ(Designer->Page(), Report->Pages(2));
    Designer->Tabs()->setCurrentIndex(0);
    // The code tab is the one state in which the designer has no page, so callers of Page() have
    // to expect null.
    EXPECT_EQ(Designer->Page(), nullptr);
    // isVisibleTo asks whether the code window would be visible if the designer were. isVisible
    // would say no here, because the window itself has not been shown.
    EXPECT_TRUE(Designer->CodeWindow()->isVisibleTo(Designer.get()));
}

TEST_F(DesignerWindowTest, RenamingThePageInTheInspectorRenamesItsTab)
{
    // The name is set directly and the inspector is then named as the sender, which is how the
    // designer hears of an edit made there. The tab has to follow without the current page
    // changing.
    Report->Pages(1)->SetName(QStringLiteral("Invoice"));
    Designer->HandleModify(Designer->Inspector());
    EXPECT_EQ(Designer->Tabs()->tabText(2), QStringLiteral("Invoice"));
    EXPECT_EQ(Designer->Page(), Report->Pages(1));
}

TEST_F(DesignerWindowTest, TabsKeepTheirScrollPositions)
{
    // Kept small so that the page does not fit and the scroll bar has a range. The window is
    // really shown and the events are run because the layout that sets the range depends on it.
    Designer->resize(500, 400);
    Designer->show();
    QApplication::processEvents();
    QScrollBar *vertical = Designer->ScrollBox()->verticalScrollBar();
    // An assertion, because a shorter range would clamp the 150 set below and the comparison at
    // the end would no longer mean anything.
    ASSERT_GT(vertical->maximum(), 150) << "an A4 page is taller than the window";
    vertical->setValue(150);
    // Leaves for Page2 and comes back. Events are run after each switch, so a layout pass that
    // moved the bar would have done so before the value is read.
    Designer->Tabs()->setCurrentIndex(3);
    QApplication::processEvents();
    Designer->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(vertical->value(), 150);
    Designer->hide();
}

// The data and dialog pages have grids of their own. Taking them up while the surface still held
// the report page stacked that page's bands again with the new grid, and a view lying on the page
// just above a band went into it, with no edit and nothing to undo.
TEST_F(DesignerWindowTest, SwitchingPagesLeavesTheOldPageAsItWas)
{
    auto *page = Report->Pages(1);
    auto *title = Add<TqvxReportTitle>(Report.get(), page, QStringLiteral("ReportTitle1"));
    title->SetHeight(37.8L);
    Designer->ReloadPages(-2);
    Designer->Tabs()->setCurrentIndex(2);
    auto *band = Find("MasterData1");
    // Makes sure there is room between the title and the band, so that the view placed just above
    // the band does not touch the title.
    ASSERT_GT(band->Top(), title->Top() + title->Height() + 4);
    auto *loose = Add<TqvxPictureView>(Report.get(), page, QStringLiteral("Loose"));
    // The view starts 2 above the band and is 20 high, so its lower 18 lie over the band. It
    // belongs to the page through its top edge alone, and a small shift of the band upwards would
    // be enough to move it into the band.
    loose->SetTop(band->Top() - 2);
    loose->SetWidth(20);
    loose->SetHeight(20);
    Designer->ReloadPages(-2);
    Designer->Tabs()->setCurrentIndex(2);
    ASSERT_EQ(loose->Parent(), page) << "above the band, the view stays on the page";
    // Taken once the surface has stacked the page, so any later difference comes from the tab
    // changes. The view is measured by AbsTop, which can be compared even if its parent should
    // change.
    const Extended titleTop = title->Top(), bandTop = band->Top(), looseTop = loose->AbsTop();

    // Visits the data page, the code, Page2 and the data page again, with the old page not shown
    // in any of the steps. The data page comes twice so that it is entered from the report page
    // first and from another report page later.
    for (int tab : {1, 0, 3, 1}) {
        Designer->Tabs()->setCurrentIndex(tab);
        EXPECT_EQ(loose->Parent(), page) << "tab " << tab;
        EXPECT_EQ(double(loose->AbsTop()), double(looseTop)) << "tab " << tab;
        EXPECT_EQ(double(title->Top()), double(titleTop)) << "tab " << tab;
        EXPECT_EQ(double(band->Top()), double(bandTop)) << "tab " << tab;
        EXPECT_EQ(Find("Memo1")->Parent(), band) << "tab " << tab;
    }
    Designer->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(loose->Parent(), page);
    EXPECT_EQ(double(band->Top()), double(bandTop));
    // The objects were added without HandleModify, so the mark must still be off; a page switch
    // that set it would ask the author to save a change nobody made.
    EXPECT_FALSE(Designer->Modified());
}

TEST_F(DesignerWindowTest, DraggingATabMovesItsPageButNotTheCodeOrDataTabs)
{
    TqvxPage *page1 = Report->Pages(1);
    TqvxPage *page2 = Report->Pages(2);
    // From and Onto are tab indexes, not page indexes: 0 is the code, 1 the data page, 2 and 3 the
    // report pages. Of the five drags one has a report page on both ends, and that is the one that
    // moves something.
    const struct
    {
        int From;
        int Onto;
        bool Moves;
    } cases[] = {{3, 2, true}, {3, 1, false}, {3, 0, false}, {1, 3, false}, {0, 2, false}};
    for (const auto &c : cases) {
        // Puts the pages back in order for the next case. After the first case they stand as Data,
        // Page2, Page1; moving page2 to index 2 restores Data, Page1, Page2, and the second move
        // then finds page1 already in place.
        Report->Objects().move(Report->Objects().indexOf(page2), 2);
        Report->Objects().move(Report->Objects().indexOf(page1), 1);
        Designer->ReloadPages(-2);
        // Clears the mark a successful drag has left, so the Modified check below speaks for this
        // case alone.
        Designer->SetModified(false);
        // The drop is told its target and nothing else. The page that moves is the one on the
        // current tab, so the source must be made current first.
        Designer->Tabs()->setCurrentIndex(c.From);
        Designer->TabsDragDrop(c.Onto);
        // Dragging tab 3 onto tab 2 takes page index 2 to 1, so page2 stands first among the
        // report pages. In the refused cases page1 is still there and the mark must stay off as
        // well.
        EXPECT_EQ(Report->Pages(1) == page2, c.Moves) << c.From << " onto " << c.Onto;
        EXPECT_EQ(Designer->Modified(), c.Moves) << c.From << " onto " << c.Onto;
    }
}

TEST_F(DesignerWindowTest, ATabDraggedWithTheMouseMovesItsPage)
{
    // The window has to be shown and laid out, since the click positions below are taken from the
    // tab rectangles.
    Designer->resize(600, 400);
    Designer->show();
    QApplication::processEvents();
    QTabBar *tabs = Designer->Tabs();
    tabs->setCurrentIndex(3);
    const QPoint from = tabs->tabRect(3).center();
    const QPoint onto = tabs->tabRect(2).center();
    // The event names both the button that changed and the buttons held: the press has Left in
    // both, the release has Left as the button and none held. The drag needs no move event in
    // between; the release over another tab decides the target.
    QMouseEvent press(QEvent::MouseButtonPress, from, tabs->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, onto, tabs->mapToGlobal(onto), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &press);
    QApplication::sendEvent(tabs, &release);
    EXPECT_EQ(Report->Pages(1)->Name(), QStringLiteral("Page2"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Page2"));
    // The dragged page stays the current one: it was shown before the drag and is shown at its new
    // index 1 afterwards.
    EXPECT_EQ(Designer->Page(), Report->Pages(1));
    Designer->hide();
}

// The designer's own menu bar (a window of its own shows it) carries the menus' own titles.
TEST_F(DesignerWindowTest, TheMenusCarryTheirOwnTitles)
{
    // The titles are compared as UTF-8 bytes through toStdString, so the source must stay in that
    // encoding. The letter after & is the menu's keyboard mnemonic.
    const std::pair<const char *, const char *> menus[] = {
        {"FileMenu", "文件(&F)"}, {"EditMenu", "编辑(&E)"}, {"ReportMenu", "报表(&R)"},
        {"ViewMenu", "视图(&V)"}, {"HelpMenu", "帮助(&H)"}};
    for (const auto &[name, title] : menus) {
        auto *menu = Designer->findChild<QMenu *>(QLatin1String(name));
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(menu->title().toStdString(), title) << name;
    }
}

// A right click on a page tab offers the page commands at the cursor and leaves the tabs as they
// were; the items are the commands themselves, enabled by their rules.
TEST_F(DesignerWindowTest, ARightClickOnATabOffersThePageCommands)
{
    Designer->resize(600, 400);
    Designer->show();
    QApplication::processEvents();
    QTabBar *tabs = Designer->Tabs();
    tabs->setCurrentIndex(2);
    QMenu *popup = Designer->TabPopup();
    ASSERT_NE(popup, nullptr);
    // Aims at tab 3 while tab 2 is current, so that a right click that also switched the page
    // would be noticed.
    const QPoint at = tabs->tabRect(3).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &press);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(tabs->currentIndex(), 2) << "the tab under the cursor is not chosen";
    QStringList names;
    for (QAction *item : popup->actions()) {
        names << item->objectName();
        EXPECT_FALSE(item->text().isEmpty()) << item->objectName().toStdString();
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("NewPageCmd"), QStringLiteral("NewDialogCmd"),
                                  QStringLiteral("DeletePageCmd"), QStringLiteral("PageSettingsCmd")}));
    // Finds an item by its object name among the popup's own actions, null when it is absent. The
    // cast on the last return gives both returns the type QAction *, which the lambda needs for
    // its deduced result.
    auto item = [popup](const char *Name) {
        for (QAction *a : popup->actions())
            if (a->objectName() == QLatin1String(Name))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    popup->hide();

    // New Page adds a page after the last and shows it; Delete Page removes the current one.
    item("NewPageCmd")->trigger();
    // Three pages become four; the new one has index 3 and the tab bar, with the code tab, now has
    // 5 entries. As the new page is the current one, the Delete Page below removes it and leaves
    // the original three.
    ASSERT_EQ(Report->PagesCount(), 4);
    EXPECT_EQ(Designer->Page(), Report->Pages(3));
    EXPECT_EQ(tabs->count(), 5);
    ASSERT_TRUE(item("DeletePageCmd")->isEnabled());
    item("DeletePageCmd")->trigger();
    EXPECT_EQ(Report->PagesCount(), 3);
    EXPECT_EQ(tabs->count(), 4);
    // With one report page left, it cannot be deleted: the item is disabled.
    tabs->setCurrentIndex(3);
    // Removes Page2, which leaves the data page and Page1. The data page does not count as one
    // that could stand in for the last report page.
    item("DeletePageCmd")->trigger();
    ASSERT_EQ(Report->PagesCount(), 2);
    tabs->setCurrentIndex(2);
    // Emitted by hand so that whatever listens to the menu's opening has run with the present
    // pages before the right click that follows.
    emit popup->aboutToShow();
    QMouseEvent again(QEvent::MouseButtonPress, tabs->tabRect(2).center(), tabs->mapToGlobal(tabs->tabRect(2).center()),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &again);
    EXPECT_FALSE(item("DeletePageCmd")->isEnabled());
    popup->hide();
    Designer->hide();
}

// The standard toolbar carries the page commands and grouping beside the file and clipboard
// commands: each button runs its command, follows its enabling and has a hint of its own.
TEST_F(DesignerWindowTest, TheStandardToolbarRunsThePageAndGroupCommands)
{
    // The bar is found by its object name, and the names of its actions are collected without
    // separators and unnamed entries, so positions in the list compare buttons with buttons.
    auto *bar = Designer->findChild<QToolBar *>(QStringLiteral("StandardTB"));
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (QAction *a : bar->actions())
        if (!a->isSeparator() && !a->objectName().isEmpty())
            names << a->objectName();
    // One row for each button: its name, the command it stands for and the number of its hint in
    // the resources. The rows are in the order in which the buttons stand on the bar, which the
    // loop relies on.
    const struct
    {
        const char *Button;
        const char *Command;
        int HintKey;
    } buttons[] = {{"NewB", "NewReportCmd", 2350},       {"OpenB", "OpenCmd", 2351},
                   {"SaveB", "SaveCmd", 2352},           {"PreviewB", "PreviewCmd", 2353},
                   {"NewPageB", "NewPageCmd", 2354},     {"NewDialogB", "NewDialogCmd", 2355},
                   {"DeletePageB", "DeletePageCmd", 2356}, {"PageSettingsB", "PageSettingsCmd", 2357},
                   {"CutB", "CutCmd", 2359},             {"CopyB", "CopyCmd", 2360},
                   {"PasteB", "PasteCmd", 2361},         {"UndoB", "UndoCmd", 2363},
                   {"RedoB", "RedoCmd", 2364},           {"GroupB", "GroupCmd", 2365},
                   {"UngroupB", "UngroupCmd", 2366}};
    int last = -1;
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.Button);
        const int at = int(names.indexOf(QString::fromLatin1(b.Button)));
        ASSERT_GE(at, 0);
        // Demands growing positions, not adjacent ones, so other buttons may stand between those
        // listed here.
        EXPECT_GT(at, last) << "in the toolbar's order";
        last = at;
        QAction *button = bar->findChild<QAction *>(QString::fromLatin1(b.Button));
        // findChild sees an action if the bar is its QObject ancestor. An action can be placed on
        // a toolbar while belonging to another object, so the bar's own action list is searched as
        // well.
        if (!button)
            for (QAction *a : bar->actions())
                if (a->objectName() == QLatin1String(b.Button))
                    button = a;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), GlobalResources().ResourceByNumber(b.HintKey));
        EXPECT_FALSE(button->icon().isNull());
        // Compared with the command's own state at this moment and not with a fixed value, so the
        // check holds whatever the selection and the undo list allow.
        EXPECT_EQ(button->isEnabled(), Enabled(b.Command));
    }
    auto button = [bar](const char *Name) {
        for (QAction *a : bar->actions())
            if (a->objectName() == QLatin1String(Name))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    Designer->Tabs()->setCurrentIndex(2);
    // The new page becomes current, so the deletion below takes that page and brings the count
    // from 4 back to 3, with the template's objects untouched for the grouping that follows.
    button("NewPageB")->trigger();
    EXPECT_EQ(Report->PagesCount(), 4);
    EXPECT_TRUE(button("DeletePageB")->isEnabled());
    button("DeletePageB")->trigger();
    EXPECT_EQ(Report->PagesCount(), 3);
    // Two objects grouped from the toolbar get one group index; Ungroup clears it again.
    Designer->Tabs()->setCurrentIndex(2);
    Designer->SelectedObjects().clear();
    Designer->SelectedObjects().emplace_back(Find("Memo1"));
    Designer->SelectedObjects().emplace_back(Find("Picture1"));
    Designer->HandleSelectionChanged(Designer.get());
    ASSERT_TRUE(button("GroupB")->isEnabled());
    button("GroupB")->trigger();
    const int group = Find("Memo1")->GroupIndex();
    // The exact number is left open: above 0 means grouped, 0 means not. What makes a group is
    // that both objects carry the same number.
    EXPECT_GT(group, 0);
    EXPECT_EQ(Find("Picture1")->GroupIndex(), group);
    // The selection still holds both objects after grouping, so Ungroup can be triggered straight
    // away.
    button("UngroupB")->trigger();
    EXPECT_EQ(Find("Memo1")->GroupIndex(), 0);
}

TEST_F(DesignerWindowTest, LockDropsTheListsTheSurfaceAndTheInspectorHold)
{
    // Puts a real object into the inspector first, otherwise the empty lists after the lock would
    // show nothing.
    Select(Find("Memo1"));
    ASSERT_FALSE(Designer->Inspector()->SelectedObjects().empty());
    Designer->Lock();
    EXPECT_TRUE(Designer->Objects().empty());
    EXPECT_TRUE(Designer->SelectedObjects().empty());
    EXPECT_TRUE(Designer->Workspace()->Objects().empty());
    EXPECT_TRUE(Designer->Workspace()->SelectedObjects().empty());
    EXPECT_TRUE(Designer->Inspector()->SelectedObjects().empty()) << "its rows point into objects about to go";
}

// The lists hold tracked pointers, which turn null when their object is freed. That prevents
// dangling entries but leaves null ones, and the designer has to sweep those out before other code
// walks the lists.
TEST_F(DesignerWindowTest, ObjectsFreedWithTheirParentLeaveNoEntries)
{
    TqvxComponent *band = Find("MasterData1");
    // Selects both a child and its parent, so that a single deletion makes two entries of the
    // selection go null.
    Designer->SelectedObjects().clear();
    Designer->SelectedObjects().emplace_back(Find("Memo1"));
    Designer->SelectedObjects().emplace_back(band);
    Designer->HandleSelectionChanged(Designer.get());
    // The surface frees the band; its text object and picture go with it.
    delete band;
    // The surface is the sender here, as it would be after deleting objects itself; this call is
    // the point at which the designer cleans its lists.
    Designer->HandleSelectionChanged(Designer->Workspace());
    // The braces copy both lists before the loop starts, so walking them does not touch the
    // designer's own.
    for (const auto &list : {Designer->Objects(), Designer->SelectedObjects()})
        for (const TTracked<TqvxComponent> &c : list)
            EXPECT_NE(static_cast<TqvxComponent *>(c), nullptr);
    // Of the five objects the band, the text object and the picture are gone: 5 - 3 = 2.
    EXPECT_EQ(Designer->Objects().size(), 2u) << "the report and the page remain";
    ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
    // An emptied selection falls back to the page. A page alone cannot be deleted by DeleteCmd, so
    // the command is off.
    EXPECT_EQ(Designer->SelectedObjects().front(), static_cast<TqvxComponent *>(Report->Pages(1)));
    EXPECT_FALSE(Enabled("DeleteCmd"));
}

TEST_F(DesignerWindowTest, ReloadReportMakesTheMissingPages)
{
    for (bool dotMatrix : {false, true}) {
        // Deleting a page takes it out of the report, so page 0 is a different page on each pass
        // and the loop ends at a count of 0.
        while (Report->PagesCount() > 0)
            delete Report->Pages(0);
        // Set before the reload because it decides which class of page is made and which units the
        // designer takes: character units for a dot matrix report, centimetres for the other kind.
        Report->SetDotMatrixReport(dotMatrix);
        Designer->ReloadReport();
        ASSERT_EQ(Report->PagesCount(), 2);
        EXPECT_EQ(Report->Pages(0)->Name(), QStringLiteral("Data"));
        EXPECT_EQ(Report->Pages(1)->Name(), QStringLiteral("Page1"));
        EXPECT_EQ(dynamic_cast<TqvxDMPPage *>(Report->Pages(1)) != nullptr, dotMatrix);
        EXPECT_EQ(Designer->Units(), dotMatrix ? duChars : duCM);
    }
}

// A language the code window does not know must not stop the load. The name is kept as the
// template has it, the lines arrive unchanged and the tabs are built: the code and three pages.
TEST_F(DesignerWindowTest, AnUnknownScriptLanguageLoadsUncoloured)
{
    Report->SetScriptLanguage(QStringLiteral("Klingon"));
    Report->SetScriptText({QStringLiteral("begin end.")});
    EXPECT_NO_THROW(Designer->ReloadReport());
    EXPECT_EQ(Report->ScriptLanguage(), QStringLiteral("Klingon"));
    EXPECT_EQ(Designer->CodeWindow()->Lines(), QStringList{QStringLiteral("begin end.")});
    EXPECT_EQ(Designer->Tabs()->count(), 4);
}

// --- commands -----------------------------------------------------------------------------------

TEST_F(DesignerWindowTest, CommandsAreEnabledByTheirRules)
{
    EXPECT_TRUE(Enabled("DeletePageCmd")) << "three pages, a report page shown";
    EXPECT_FALSE(Enabled("DeleteCmd")) << "only the page is selected";
    EXPECT_FALSE(Enabled("CutCmd"));
    EXPECT_TRUE(Enabled("SelectAllCmd"));
    EXPECT_TRUE(Enabled("PageSettingsCmd"));
    // A single text object replaces the page in the selection, which is what turns the object
    // commands on.
    Select(Find("Memo1"));
    EXPECT_TRUE(Enabled("DeleteCmd"));
    EXPECT_TRUE(Enabled("CopyCmd"));
    EXPECT_TRUE(Enabled("EditCmd"));
    EXPECT_TRUE(Enabled("SelectAllOfTypeCmd"));

    // Page1 goes, which takes the count from 3 to 2. The commands must follow the new state at
    // once, without a further selection change.
    Designer->Action(QStringLiteral("DeletePageCmd"))->trigger();
    EXPECT_EQ(Report->PagesCount(), 2);
    EXPECT_TRUE(Designer->Modified());
    EXPECT_FALSE(Enabled("DeletePageCmd")) << "the data page and one report page remain";

    Designer->Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(Enabled("PageSettingsCmd")) << "the data page has no paper";
    // Leaves the pages for the code, where Cut and Paste concern text and are enabled although no
    // report object is selected.
    Designer->SwitchToCodeWindow();
    EXPECT_TRUE(Enabled("CutCmd"));
    EXPECT_TRUE(Enabled("PasteCmd"));
    EXPECT_FALSE(Enabled("RedoCmd"));
}

TEST_F(DesignerWindowTest, ActionsCarryTheirNamesForTheHost)
{
    // A host reaches the commands by these strings, so renaming an action breaks code outside the
    // designer. The list is spelled out here for that reason and not taken from the window.
    const char *names[] = {"UndoCmd", "RedoCmd", "CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "DeletePageCmd",
                           "SelectAllCmd", "EditCmd", "BringToFrontCmd", "SendToBackCmd", "NewItemCmd",
                           "NewReportCmd", "NewPageCmd", "NewDialogCmd", "OpenCmd", "SaveCmd", "SaveAsCmd",
                           "PageSettingsCmd", "PreviewCmd", "ExitCmd", "GroupCmd", "UngroupCmd", "FindCmd",
                           "ReplaceCmd", "FindNextCmd", "ReportDataCmd", "VariablesCmd", "ReportStylesCmd",
                           "ReportOptionsCmd", "ShowRulersCmd", "ShowGuidesCmd", "DeleteGuidesCmd", "OptionsCmd",
                           "HelpContentsCmd", "AboutCmd", "StandardTBCmd", "TextTBCmd", "FrameTBCmd", "AlignTBCmd",
                           "ExtraTBCmd", "InspectorTBCmd", "DataTreeTBCmd", "ReportTreeTBCmd", "ToolbarsCmd",
                           "SelectAllOfTypeCmd"};
    // Guards the table itself: a row dropped by mistake would otherwise shorten the test without a
    // failure.
    EXPECT_EQ(std::size(names), 46u);
    for (const char *name : names) {
        QAction *action = Designer->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        // Both ways to an action must give the same object, since a host may use findChild while
        // the designer uses Action. This requires the action's object name to equal the command
        // name.
        EXPECT_EQ(action, Designer->Action(QString::fromLatin1(name)));
    }
    EXPECT_EQ(Designer->Action(QStringLiteral("UndoCmd"))->text(), QStringLiteral("撤消"));
    EXPECT_EQ(Designer->Action(QStringLiteral("UndoCmd"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    for (const char *dock : {"qvxObjectInspector", "qvxDataTreeForm", "qvxReportTreeForm", "qvxWatchForm"})
        EXPECT_NE(Designer->findChild<QWidget *>(QString::fromLatin1(dock)), nullptr) << dock;
}

TEST_F(DesignerWindowTest, ToolbarAndToolWindowTogglesFollowWhatTheyShow)
{
    // Toggles and the widgets they control, paired by object name. Toolbars and docks are treated
    // alike, since both are found as plain widgets.
    const struct
    {
        const char *Action;
        const char *Widget;
    } cases[] = {{"StandardTBCmd", "StandardTB"}, {"AlignTBCmd", "AlignTB"}, {"InspectorTBCmd", "qvxObjectInspector"},
                 {"DataTreeTBCmd", "qvxDataTreeForm"}, {"ReportTreeTBCmd", "qvxReportTreeForm"}};
    for (const auto &c : cases) {
        QAction *action = Designer->Action(QString::fromLatin1(c.Action));
        auto *widget = Designer->findChild<QWidget *>(QString::fromLatin1(c.Widget));
        ASSERT_NE(widget, nullptr) << c.Widget;
        EXPECT_TRUE(action->isChecked()) << c.Action;
        action->trigger();
        // isHidden reports an explicit hide, so it is meaningful although the designer window
        // itself is not on screen; isVisible would be false before and after.
        EXPECT_TRUE(widget->isHidden()) << c.Widget;
        // Shows the widget behind the action's back. The check mark is not bound to the widget, so
        // it is out of date until ToolbarsCmd reads the visibility again.
        widget->show();
        EXPECT_FALSE(action->isChecked()) << "until Toolbars looks again";
        Designer->Action(QStringLiteral("ToolbarsCmd"))->trigger();
        EXPECT_TRUE(action->isChecked()) << c.Action;
    }
    EXPECT_FALSE(Designer->Action(QStringLiteral("ExtraTBCmd"))->isChecked()) << "no extra tools: the bar is hidden";
}

TEST_F(DesignerWindowTest, KeysOfTheWindow)
{
    // Delivers the key press straight to the target with sendEvent, so the effect is complete on
    // return and no focus or visible window is needed.
    auto press = [&](QWidget *target, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &event);
    };
    // Ctrl+Z from the surface goes through the action: with one snapshot it does nothing.
    press(Designer->Workspace(), Qt::Key_Z, Qt::ControlModifier);
    // A key that read past the single snapshot would change the count or the report; both must
    // stay at their opening values of 1 and 3.
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 1);
    EXPECT_EQ(Report->PagesCount(), 3);
    // Two snapshots now: Left 10 and Left 99. Ctrl+Z goes to the first and Ctrl+Y to the second,
    // and the second Ctrl+Y finds the redo list empty and leaves the count at 2.
    Change("Memo1", 99);
    press(Designer->Workspace(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(double(Find("Memo1")->Left()), 10.0);
    press(Designer->Workspace(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(double(Find("Memo1")->Left()), 99.0);
    press(Designer->Workspace(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 2) << "Redo with an empty list does nothing";

    press(Designer->Workspace(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Designer->Page(), nullptr) << "Ctrl+E shows the code";
    EXPECT_EQ(Designer->Tabs()->currentIndex(), 0);
}

TEST_F(DesignerWindowTest, SelectAllAndSelectSameType)
{
    TqvxComponent *band = Find("MasterData1");
    auto *other = Add<TqvxMemoView>(Report.get(), band, QStringLiteral("Memo2"));
    auto *sys = Add<TqvxSysMemoView>(Report.get(), band, QStringLiteral("SysMemo1"));
    // The two objects were added directly to the report, so the designer's lists have to be
    // rebuilt before a command can find them.
    Designer->RebuildObjectLists();
    // Gives the names in list order and dereferences each entry, so it suits a selection without
    // freed objects.
    auto selected = [&] {
        QStringList names;
        for (const TTracked<TqvxComponent> &c : Designer->SelectedObjects())
            names << c->Name();
        return names;
    };
    Select(band);
    Designer->Action(QStringLiteral("SelectAllCmd"))->trigger();
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Memo1"), QStringLiteral("Picture1"), QStringLiteral("Memo2"),
                                       QStringLiteral("SysMemo1")}))
        << "a selected band selects its objects, not itself";
    EXPECT_EQ(Designer->Workspace()->SelectedObjects().size(), 4u);

    // Starts from one text object and must reach the other, but leave out the system text object,
    // which a test by base class could let in.
    Select(other);
    Designer->SelectAllOfTypeExecute(true);
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Memo1"), QStringLiteral("Memo2")}))
        << "text objects of exactly that class";
    // The same rule from the other side, and this time through the action: the one object of its
    // class is all that gets selected.
    Select(sys);
    Designer->Action(QStringLiteral("SelectAllOfTypeCmd"))->trigger();
    EXPECT_EQ(selected(), QStringList({QStringLiteral("SysMemo1")}));

    // Page2 holds no objects. Selecting all of nothing must not leave the selection empty, so the
    // page remains selected.
    Designer->Tabs()->setCurrentIndex(3);
    Designer->Action(QStringLiteral("SelectAllCmd"))->trigger();
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Page2")})) << "an empty page keeps its selection";
}

TEST_F(DesignerWindowTest, NewPageAndBringToFront)
{
    Designer->Action(QStringLiteral("NewPageCmd"))->trigger();
    ASSERT_EQ(Report->PagesCount(), 4);
    // The page is appended, so its index is 3 and its tab 4, and it gets a name without the
    // caller's help.
    EXPECT_EQ(Designer->Page(), Report->Pages(3));
    EXPECT_EQ(Designer->Tabs()->currentIndex(), 4);
    EXPECT_FALSE(Report->Pages(3)->Name().isEmpty());

    Designer->Tabs()->setCurrentIndex(2);
    auto *band = Find("MasterData1");
    TqvxComponent *memo = Find("Memo1");
    Select(memo);
    Designer->Action(QStringLiteral("BringToFrontCmd"))->trigger();
    // Drawing order is the order in the parent's object list, with the front at the end. Memo1 was
    // added before Picture1, so being last shows that it moved.
    EXPECT_EQ(band->Objects().last(), memo);
    // Set while the object is at the front, so that sending it to the back would be a visible
    // change if the restriction were not respected.
    memo->SetRestrictions(TqvxRestrictions{rfDontMove});
    Select(memo);
    Designer->Action(QStringLiteral("SendToBackCmd"))->trigger();
    EXPECT_EQ(band->Objects().last(), memo) << "rfDontMove keeps it in place";
}

// --- open, save and close -----------------------------------------------------------------------

class DesignerFileTest : public DesignerWindowTest
{
protected:
    void SetUp() override
    {
        // Made before the base class opens the designer, so the window starts with this component
        // in force. The tests can then change its handlers and restrictions while the window is
        // open.
        Settings = std::make_unique<TqvxDesigner>();
        DesignerWindowTest::SetUp();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the window goes first, since it may still consult the settings
        // component while it closes.
        DesignerWindowTest::TearDown();
        Settings.reset();
    }
    // Holds the handlers and restrictions a host would supply. Constructing one makes it the
    // global component, as the check of DesignerComponent() in the preview test shows.
    std::unique_ptr<TqvxDesigner> Settings;
};

TEST_F(DesignerFileTest, CloseAsksAndAFailedSaveKeepsTheDesignerOpen)
{
    int saves = 0;
    bool saveResult = false;
    // Stands in for the host's save: it counts the calls and returns whatever the current case
    // wants, so no file is written.
    Settings->OnSaveReport = [&](TqvxReport *, bool) {
        ++saves;
        return saveResult;
    };
    const struct
    {
        TModalResult Answer;
        bool SaveSucceeds;
        bool Closes;
        // Closing with Yes leaves the mark set as the window goes: the report learns it was edited.
        bool StaysModified;
    } cases[] = {{mrYes, false, false, true}, {mrCancel, false, false, true}, {mrYes, true, true, true}, {mrNo, false, true, false}};
    for (const auto &c : cases) {
        // Sets the modified mark anew for each case, because the No answer before may have cleared
        // it; without the mark no question would come.
        Change("Memo1", 50);
        saveResult = c.SaveSucceeds;
        ScriptedDialogs dialogs;
        // Queues the answer to the one question expected. The count of recorded calls below then
        // shows that exactly one dialog was raised.
        dialogs.Message(c.Answer);
        EXPECT_EQ(Designer->CloseQuery(), c.Closes) << c.Answer;
        EXPECT_EQ(Designer->Modified(), c.StaysModified) << c.Answer;
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().at(0).Message.Text,
                  GlobalResources().Get(QStringLiteral("dsSaveChangesTo")) + QStringLiteral(" Untitled.qv3?"));
    }
    // Two of the four cases answer Yes, so the host was asked to save twice. Cancel and No must
    // not reach it.
    EXPECT_EQ(saves, 2);
    Designer->SetModified(false);
    EXPECT_TRUE(Designer->CloseQuery()) << "nothing to ask about";
}

// The settings component's OnShow and OnShowStartupScreen name the designer window as their
// sender: OnShow at the end of the show sequence, the startup screen once the window has started.
TEST_F(DesignerFileTest, DesignerEventsSenderIsTheDesigner)
{
    std::vector<std::pair<std::string, TObject *>> calls;
    Settings->OnShow = [&](TObject *Sender) { calls.emplace_back("OnShow", Sender); };
    Settings->OnShowStartupScreen = [&](TObject *Sender) { calls.emplace_back("OnShowStartupScreen", Sender); };
    // Repeats the steps of Open by hand, because ShowStartup has to be set between constructing
    // the form and calling FormShow.
    Report->SetDesigner(nullptr);
    Designer.reset();
    Designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
    Report->SetDesigner(Designer.get());
    Designer->ShowStartup = true;
    Designer->FormShow();
    // Lets work that was put on the event queue during the start run before the calls are counted.
    QApplication::processEvents();
    // Handlers receive a TObject *, so the expected address is taken through the
    // TqvxCustomDesigner base. Where a class has several bases, the address of one of them need
    // not be that of the whole object; the dynamic_cast below gets back from it to the form.
    TObject *designer = static_cast<TqvxCustomDesigner *>(Designer.get());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("OnShow"), designer));
    EXPECT_EQ(calls[1], std::make_pair(std::string("OnShowStartupScreen"), designer));
    EXPECT_EQ(dynamic_cast<TqvxDesignerForm *>(calls[0].second), Designer.get());
    // The handlers refer to the local vector, and the settings live on into TearDown, so they are
    // removed before the vector goes out of scope.
    Settings->OnShow = nullptr;
    Settings->OnShowStartupScreen = nullptr;
}

TEST_F(DesignerFileTest, TheHostOpenPathAsksBeforeItDiscards)
{
    int loads = 0;
    bool loadResult = true;
    // Changes the report even when it is about to return false, which lets the test tell what the
    // host did to the report from what the designer did afterwards.
    Settings->OnLoadReport = [&](TqvxReport *Report) {
        ++loads;
        Report->FindObject(QStringLiteral("Memo1"))->SetLeft(333);
        return loadResult;
    };
    Settings->OnSaveReport = [](TqvxReport *, bool) { return false; };

    // Makes the template modified, then answers the question with Cancel, Yes and No in turn. Yes
    // leads to a save that fails and so counts as a stop; No is the answer that lets the load go
    // ahead.
    Change("Memo1", 50);
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        Designer->Action(QStringLiteral("OpenCmd"))->trigger();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrYes);
        Designer->Action(QStringLiteral("OpenCmd"))->trigger();
    }
    EXPECT_EQ(loads, 0) << "Cancel and a failed save stop the open";
    // The two stopped attempts must leave the change and its mark in place, so that the author can
    // still save it.
    EXPECT_TRUE(Designer->Modified());
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        Designer->Action(QStringLiteral("OpenCmd"))->trigger();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 1) << "True reloads the whole designer";
    EXPECT_FALSE(Designer->Modified());
    EXPECT_EQ(double(Find("Memo1")->Left()), 333.0);

    // A host that returns false says it has not loaded a new report. The undo list is then kept:
    // one entry from the reload above and one from the change below make 2, where a full reload
    // would give 1.
    loadResult = false;
    Change("Memo1", 60);
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        Designer->Action(QStringLiteral("OpenCmd"))->trigger();
    }
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 2) << "False only rebuilds the tabs";
    EXPECT_EQ(Designer->Tabs()->count(), 4);
}

// While a report runs (a host's preview being built), nothing may take its place: opening through
// the host or the designer's own dialog, a recent file, a new report, the new-item dialog and the
// preview command each say so with the string table's text and leave the window, the template's
// name, pages, script and modified mark as they were.
TEST_F(DesignerFileTest, OpenWhileReportRunsChangesNothing)
{
    int loads = 0;
    Settings->OnLoadReport = [&](TqvxReport *) {
        ++loads;
        return true;
    };
    // Gives the band rows of its own, so that the report has data to print without a data set.
    dynamic_cast<TqvxMasterData *>(Find("MasterData1"))->SetRowCount(2);
    // The name is given before the reload so that it reaches the window title. The change after
    // that sets the modified mark, so the state compared below is one that an unwanted reset would
    // alter.
    Report->SetFileName(QStringLiteral("/templates/invoice.qv3"));
    Designer->ReloadReport();
    Change("Memo1", 50);
    // Collects the title, file name, page names, code window, script and modified mark into one
    // list, so a single comparison shows any difference and the failure text says which entry it
    // was.
    const auto state = [this] {
        QStringList pages;
        for (int i = 0; i < Report->PagesCount(); ++i)
            pages << Report->Pages(i)->Name();
        return QStringList{Designer->windowTitle(),
                           Report->FileName(),
                           pages.join(QLatin1Char(',')),
                           Designer->Code().join(QLatin1Char('\n')),
                           Report->ScriptText().join(QLatin1Char('\n')),
                           Designer->Modified() ? QStringLiteral("modified") : QStringLiteral("unmodified")};
    };
    const QStringList before = state();
    const struct
    {
        const char *Name;
        std::function<void()> Act;
    } cases[] = {
        {"open through the host", [this] { Designer->Action(QStringLiteral("OpenCmd"))->trigger(); }},
        {"open through the designer's dialog", [this] { Designer->OpenCmdExecute(false); }},
        {"a recent file", [this] { Designer->LoadFile(QStringLiteral("/templates/other.qv3"), true); }},
        {"new report", [this] { Designer->Action(QStringLiteral("NewReportCmd"))->trigger(); }},
        {"new item", [this] { Designer->Action(QStringLiteral("NewItemCmd"))->trigger(); }},
        {"preview", [this] { Designer->Action(QStringLiteral("PreviewCmd"))->trigger(); }},
    };
    bool asked = false;
    Report->OnBeforePrint = [&](TqvxReportComponent *) {
        // The handler can be called more than once during a run; the cases are walked on the first
        // call and skipped on later ones.
        if (asked)
            return;
        asked = true;
        ASSERT_TRUE(Report->Preparing());
        for (const auto &c : cases) {
            SCOPED_TRACE(c.Name);
            ScriptedDialogs dialogs;
            // One answer is queued and one call expected. The report is modified, so a command
            // that got as far as its save question would show a different text here and fail.
            dialogs.Message(mrOk);
            c.Act();
            ASSERT_EQ(dialogs.Calls().size(), 1);
            EXPECT_EQ(dialogs.Calls().at(0).Message.Text, GlobalResources().Get(QStringLiteral("dsReportRunning")));
            EXPECT_EQ(state(), before);
        }
    };
    Report->PrepareReport(true);
    // The handler refers to local variables, so it is taken off before they go.
    Report->OnBeforePrint = nullptr;
    // Without this check the test would pass if the handler had not run at all and no case had
    // been tried.
    EXPECT_TRUE(asked);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(state(), before);
}

TEST_F(DesignerFileTest, AHostLoadThatRaisesStillReloadsAndShowsTheError)
{
    Settings->OnLoadReport = [](TqvxReport *Report) -> bool {
        // Damages the report before raising, so that the designer is left with tabs and lists for
        // a page that no longer exists unless it reloads in spite of the exception.
        delete Report->Pages(2);
        throw Exception(QStringLiteral("disk on fire"));
    };
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    Designer->Action(QStringLiteral("OpenCmd"))->trigger();
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().at(0).Message.Text, QStringLiteral("disk on fire"));
    // The code tab, the data page and Page1. The five objects below are those of Page1 with the
    // report and the page itself, as after a normal start.
    EXPECT_EQ(Designer->Tabs()->count(), 3) << "the tabs follow the report as it is now";
    EXPECT_EQ(Designer->Objects().size(), 5u);
}

TEST_F(DesignerFileTest, RestrictedTabsLeadToTheNextOne)
{
    // Clicked is the tab chosen and Shown the tab that must end up current. A forbidden tab passes
    // the choice on to the right: with both restrictions, a click on the code tab 0 goes past the
    // data tab 1 and ends at 2.
    const struct
    {
        TqvxDesignerRestrictions Restrictions;
        int Clicked;
        int Shown;
    } cases[] = {{{}, 0, 0},
                 {{drDontEditReportScript}, 0, 1},
                 {{drDontEditInternalDatasets}, 1, 2},
                 {{drDontEditReportScript, drDontEditInternalDatasets}, 0, 2},
                 {{drDontEditReportScript}, 3, 3}};
    for (const auto &c : cases) {
        Settings->Restrictions = c.Restrictions;
        // Starts each case from a tab that no restriction here touches. This also makes the click
        // a real change, since a tab bar says nothing when the index stays the same.
        Designer->Tabs()->setCurrentIndex(2);
        Designer->Tabs()->setCurrentIndex(c.Clicked);
        EXPECT_EQ(Designer->Tabs()->currentIndex(), c.Shown) << c.Clicked;
        // Tab 0 has no page, and any other tab shows the page with an index one lower, so tab 2
        // must show page 1.
        EXPECT_EQ(Designer->Page(), c.Shown == 0 ? nullptr : Report->Pages(c.Shown - 1)) << c.Clicked;
    }
}

TEST_F(DesignerWindowTest, AnObjectThatIsNoPageIsRefused)
{
    // Empties the error list first, so the message found below comes from this SetPage.
    Report->ClearErrors();
    // Made for the report but given no parent, so it is not among the report's pages although it
    // is of the page class.
    auto *stray = NewComponent<TqvxPage>(Report.get());
    Designer->SetPage(stray);
    EXPECT_TRUE(Report->Errors().contains(QStringLiteral("Page object is not page")));
    EXPECT_EQ(Designer->Workspace()->Page(), Report->Pages(1)) << "the surface stays where it was";
    delete stray;
}

TEST_F(DesignerFileTest, ARecentEntryOpensThroughTheHost)
{
    QString opened;
    Settings->OnLoadRecentReport = [&](TqvxReport *Report, const QString &FileName) {
        opened = FileName;
        Report->FindObject(QStringLiteral("Memo1"))->SetLeft(44);
        return true;
    };
    // Puts the entry into the File menu. The path does not need to exist, because the host's
    // handler takes the place of reading the file.
    Designer->AddRecentFile(QStringLiteral("/t/recent.qv3"));
    Change("Memo1", 3);
    auto *file = Designer->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QAction *entry = nullptr;
    // Recent entries are told from the other items by their Tag property of 100, the same value
    // the test of the recent list uses. One file was added, so one entry is expected.
    for (QAction *a : file->actions())
        if (a->property("Tag").toInt() == 100)
            entry = a;
    ASSERT_NE(entry, nullptr);
    ScriptedDialogs dialogs;
    // The change above makes the template modified, so the open asks about saving first; No lets
    // it go on.
    dialogs.Message(mrNo);
    entry->trigger();
    EXPECT_EQ(opened, QStringLiteral("/t/recent.qv3"));
    EXPECT_EQ(double(Find("Memo1")->Left()), 44.0);
    EXPECT_FALSE(Designer->Modified());
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 1);
}

TEST_F(DesignerFileTest, TemplateListFromTheFolderOrTheHost)
{
    QTemporaryDir dir;
    // Empty files are enough, since the list is built from names. The text file is there to be
    // left out.
    for (const char *name : {"a.qv3", "b.txt", "c.qv3"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The blanks on both sides must be trimmed before the folder is read, or it would not be
    // found.
    Designer->TemplatePath = QStringLiteral(" ") + dir.path() + QStringLiteral(" ");
    TStringList list;
    Designer->GetTemplateList(&list);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Strings(i);
    // Sorted because the order in which a folder is listed is not part of what is tested.
    names.sort();
    EXPECT_EQ(names, QStringList({dir.filePath(QStringLiteral("a.qv3")), dir.filePath(QStringLiteral("c.qv3"))}));
    // The same list is passed again with two entries still in it. A count of 1 afterwards shows
    // that the host's answer replaces the contents instead of adding to them.
    Settings->OnGetTemplateList = [](TStrings *List) { List->Add(QStringLiteral("from the host")); };
    Designer->GetTemplateList(&list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), QStringLiteral("from the host"));
}

TEST_F(DesignerFileTest, APreviewDesignerWorksUnderItsOwnRestrictions)
{
    Settings->Restrictions = TqvxDesignerRestrictions{drDontSaveReport};
    {
        TqvxDesignerForm preview(Report.get(), true);
        // While it exists, a preview designer puts a settings component of its own in the global
        // place, so CheckOp answers by the preview's restrictions and not by the host's.
        EXPECT_NE(DesignerComponent(), Settings.get());
        for (TqvxDesignerRestriction op : {drDontDeletePage, drDontCreatePage, drDontCreateReport, drDontLoadReport,
                                           drDontPreviewReport, drDontEditVariables, drDontChangeReportOptions,
                                           drDontSaveReport})
            EXPECT_FALSE(CheckOp(op)) << op;
        // CheckOp is true for what is permitted. Inserting objects stays possible, so the preview
        // designer restricts work on pages and files, not editing as such.
        EXPECT_TRUE(CheckOp(drDontInsertObject));
        EXPECT_FALSE(preview.Action(QStringLiteral("NewPageCmd"))->isEnabled());
        EXPECT_FALSE(preview.Action(QStringLiteral("OpenCmd"))->isEnabled());
        // Page index 1 is tab 2. The attempt to go to tab 3 below must end with tab 2 current
        // again.
        preview.ReloadPages(1);
        preview.Tabs()->setCurrentIndex(3);
        EXPECT_EQ(preview.Tabs()->currentIndex(), 2) << "a preview designer keeps its page";
        EXPECT_EQ(preview.Page(), Report->Pages(1));
    }
    EXPECT_EQ(DesignerComponent(), Settings.get()) << "the host's component is global again";
}

TEST_F(DesignerFileTest, SaveReturnsWhatTheHostAnsweredAndTrimsTheScript)
{
    bool answer = false;
    bool sawSaveAs = false;
    Settings->OnSaveReport = [&](TqvxReport *Report, bool SaveAs) {
        sawSaveAs = SaveAs;
        // Sets a file name even when the answer will be false, so the test can show that a failed
        // save does not enter that name into the recent files.
        Report->SetFileName(QStringLiteral("/tmp/host.qv3"));
        return answer;
    };
    // One line ends in blanks and the other in a tab; both must be gone from the report's script
    // after the save.
    Designer->CodeWindow()->SetLines({QStringLiteral("begin  "), QStringLiteral("end.\t")});
    Change("Memo1", 1);
    // The first argument reaches the host as its SaveAs flag, and the second chooses the host's
    // handler over the designer's own dialog. The test of the dialog passes false for both.
    EXPECT_FALSE(Designer->SaveFile(true, true));
    EXPECT_TRUE(sawSaveAs);
    EXPECT_TRUE(Designer->Modified());
    EXPECT_TRUE(Designer->RecentFiles().isEmpty());
    // The script is trimmed and handed over before the host is called, so it is already in the
    // report although this save failed.
    EXPECT_EQ(Report->ScriptText(), QStringList({QStringLiteral("begin"), QStringLiteral("end.")}));
    EXPECT_GT(double(Report->ReportOptions()->LastChange()), 40000.0);
    answer = true;
    EXPECT_TRUE(Designer->SaveFile(false, true));
    EXPECT_FALSE(Designer->Modified());
    EXPECT_EQ(Designer->RecentFiles(), QStringList({QStringLiteral("/tmp/host.qv3")}));
    // The title carries the file name without its folder.
    EXPECT_EQ(Designer->windowTitle(), QStringLiteral("Quorvi - host.qv3"));
}

TEST_F(DesignerWindowTest, SaveThroughTheDialogAndOpenAgain)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.qv3"));
    Change("Memo1", 1);
    {
        ScriptedDialogs dialogs;
        // A cancelled dialog counts as a failed save: the result is false and the mark stays.
        dialogs.CancelFileDialog();
        EXPECT_FALSE(Designer->SaveFile(false, false));
        EXPECT_TRUE(Designer->Modified());
    }
    {
        ScriptedDialogs dialogs;
        dialogs.SaveFile(file);
        EXPECT_TRUE(Designer->SaveFile(false, false));
    }
    EXPECT_FALSE(Designer->Modified());
    // This value is not saved. After loading with No as the answer, Left must be 1, the value in
    // the file, and not 2.
    Change("Memo1", 2);
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        Designer->LoadFile(file, false);
    }
    EXPECT_EQ(double(Find("Memo1")->Left()), 1.0);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 1);
    EXPECT_EQ(Designer->Tabs()->count(), 4);

    // Lives until the end of the test. The report has just been loaded and is not modified, so the
    // message about the file is the one dialog expected.
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    Designer->LoadFile(dir.filePath(QStringLiteral("missing.qv3")), false);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().at(0).Message.Text, GlobalResources().Get(QStringLiteral("dsCantLoad")));
    EXPECT_EQ(Report->PagesCount(), 2) << "a cleared report gets its data page and Page1";
}

TEST_F(DesignerWindowTest, ABrokenTemplateIsReportedAndLeavesAnEmptyReport)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.qv3"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Begins as a proper template and breaks off inside a page's child, so the reader has already
    // started on the report when it meets the error.
    out.write("<?xml version=\"1.0\"?><TqvxReport><TqvxReportPage Name=\"P\"><unclosed");
    // Closed before loading, so the buffered bytes are on disk when the designer reads the file.
    out.close();
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    Designer->LoadFile(file, false);
    ASSERT_EQ(dialogs.Calls().size(), 1) << "the error is shown, not swallowed";
    EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.contains(QStringLiteral("Invalid file format")));
    EXPECT_FALSE(Report->FindObject(QStringLiteral("Memo1"))) << "nothing of the old template stays";
    // Tabs, lists and the current page follow the report as the reader left it.
    ASSERT_GE(Report->PagesCount(), 1);
    // The count is not fixed, because it depends on how far the reader came. What must hold is one
    // tab for each page plus the code tab.
    EXPECT_EQ(Designer->Tabs()->count(), Report->PagesCount() + 1);
    EXPECT_EQ(Designer->Page(), Report->Pages(0));
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 1);
}

TEST_F(DesignerWindowTest, RecentFilesKeepEightNewestFirstInTheMenu)
{
    // Nine files go into a list of eight, so 1 is dropped and 2 to 9 remain. Adding 4 again moves
    // it to the end and gives 2, 3, 5, 6, 7, 8, 9, 4; the empty name changes nothing.
    for (int i = 1; i <= 9; ++i)
        Designer->AddRecentFile(QStringLiteral("/t/%1.qv3").arg(i));
    Designer->AddRecentFile(QStringLiteral("/t/4.qv3"));
    Designer->AddRecentFile(QString());
    QStringList expected;
    for (int i : {2, 3, 5, 6, 7, 8, 9, 4})
        expected << QStringLiteral("/t/%1.qv3").arg(i);
    EXPECT_EQ(Designer->RecentFiles(), expected) << "oldest first, the ninth drops the first, a repeat moves";
    ASSERT_EQ(Designer->RecentFiles().size(), 8);
    EXPECT_EQ(Designer->RecentFiles().first(), QStringLiteral("/t/2.qv3"));
    EXPECT_EQ(Designer->RecentFiles().last(), QStringLiteral("/t/4.qv3"));
    auto *file = Designer->findChild<QMenu *>(QStringLiteral("FileMenu"));
    QStringList entries;
    for (QAction *a : file->actions())
        if (a->property("Tag").toInt() == 100)
            entries << a->text();
    // The menu shows the list in reverse, so its first entry is the last one added.
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.first(), QStringLiteral("/t/4.qv3")) << "newest first";

    // Becomes the global settings component by being constructed, so its restriction applies to
    // the designer already open. It takes effect in the menu when the next file is added.
    TqvxDesigner settings;
    settings.Restrictions = TqvxDesignerRestrictions{drDontShowRecentFiles};
    Designer->AddRecentFile(QStringLiteral("/t/10.qv3"));
    int shown = 0;
    for (QAction *a : file->actions())
        shown += a->property("Tag").toInt() == 100;
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Designer->RecentFiles().last(), QStringLiteral("/t/10.qv3")) << "the list is still kept";
}

TEST_F(DesignerWindowTest, NewReportStacksItsBandsByUnit)
{
    // Modified on purpose, so that New Report asks and the Cancel has a question to answer.
    Change("Memo1", 3);
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        Designer->Action(QStringLiteral("NewReportCmd"))->trigger();
        EXPECT_EQ(Report->PagesCount(), 3) << "Cancel changes nothing";
    }
    const struct
    {
        TqvxDesignerUnits Units;
        double H;
    } cases[] = {{duCM, 22.67718}, {duInches, 28.8}, {duPixels, 20}};
    for (const auto &c : cases) {
        // Clears the mark so that no question comes up; no dialog is scripted inside the loop. It
        // matters after SetUnits and the work of the previous pass as well.
        Designer->SetModified(false);
        Designer->SetUnits(c.Units);
        Designer->Action(QStringLiteral("NewReportCmd"))->trigger();
        // Height of the caption strip above a band, read after the new report is there. The
        // title's Top equals it, because the strip needs its room at the top of the page.
        const double b = double(Designer->Workspace()->BandHeader());
        ASSERT_EQ(Report->PagesCount(), 2);
        EXPECT_NEAR(double(Find("ReportTitle1")->Top()), b, 1e-9);
        EXPECT_NEAR(double(Find("ReportTitle1")->Height()), c.H, 1e-4);
        // The surface stacks them with its own region gaps; the window only has to hand them over
        // in order, each below the caption strip of the one before.
        const double titleBottom = double(Find("ReportTitle1")->Top() + Find("ReportTitle1")->Height());
        const double dataBottom = double(Find("MasterData1")->Top() + Find("MasterData1")->Height());
        // The next band must start at least one caption strip below the end of the previous one.
        // The bound is one-sided because of the surface's gaps, with a small tolerance for
        // rounding.
        EXPECT_GE(double(Find("MasterData1")->Top()), titleBottom + b - 1e-4);
        EXPECT_GE(double(Find("PageFooter1")->Top()), dataBottom + b - 1e-4);
        auto *memo = static_cast<TqvxMemoView *>(Find("Memo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->Parent(), Find("PageFooter1"));
        auto *page = static_cast<TqvxReportPage *>(Report->Pages(1));
        // The number sits 20 paper units in from the right margin, scaled by 3.77953. With a paper
        // width of 210 and margins of 10, for example, that is 210 - 10 - 10 - 20 = 170, and 170 *
        // 3.77953 is about 642.52.
        EXPECT_NEAR(double(memo->Left()), double((page->PaperWidth() - page->LeftMargin() - page->RightMargin() - 20) * 3.77953L), 1e-6);
        EXPECT_EQ(memo->Text(), QStringLiteral("[Page#]"));
        EXPECT_FALSE(Designer->Modified());
        EXPECT_TRUE(Report->FileName().isEmpty());
    }
}

// --- dialog pages --------------------------------------------------------------------------------

// A dialog page as the designer sees one: a page that says so, with the form it is designed in.
class TTestDialogPage : public TqvxPage
{
public:
    explicit TTestDialogPage(TComponent *AOwner) : TqvxPage(AOwner) {}
    // The form is created without an owner, so the page has to free it.
    ~TTestDialogPage() override { delete Form; }
    // The answer by which the designer treats the page as a dialog, with the form in the work area
    // in place of the report page.
    bool IsDialogPage() const override { return true; }
    // Created with the page and there from the start, so the fixture's hook can hand it out as
    // soon as the designer asks.
    TqvxDialogForm *Form = NewComponent<TqvxDialogForm>(nullptr);
};

class DesignerDialogPageTest : public DesignerWindowTest
{
protected:
    void SetUp() override
    {
        // DialogFormOfPage returns a reference to a function shared by all designer windows. It is
        // saved here and restored in TearDown, or later tests would run with this fixture's
        // version.
        Kept = TqvxDesignerForm::DialogFormOfPage();
        // Finds the form behind a test page and gives null for any other page, so report and data
        // pages are shown in the usual way. Installed before the base class opens the designer,
        // which may already ask.
        TqvxDesignerForm::DialogFormOfPage() = [](TqvxPage *Page) -> TqvxDialogForm * {
            auto *dialog = dynamic_cast<TTestDialogPage *>(Page);
            return dialog ? dialog->Form : nullptr;
        };
        DesignerWindowTest::SetUp();
        Dialog = NewComponent<TTestDialogPage>(Report.get());
        Dialog->SetParent(Report.get());
        Dialog->SetName(QStringLiteral("Dialog1"));
        // The dialog page was added last, so its page index is 3 and its tab 4. The designer was
        // opened before the page existed and has to rebuild its tabs to show it.
        Designer->ReloadPages(3);
    }
    void TearDown() override
    {
        // The designer is closed while the fixture's hook is still in place, then the saved hook
        // goes back.
        DesignerWindowTest::TearDown();
        TqvxDesignerForm::DialogFormOfPage() = Kept;
    }
    TTestDialogPage *Dialog = nullptr;
    // The start-up's hook, back for the tests after these.
    std::function<TqvxDialogForm *(TqvxPage *)> Kept;
};

TEST_F(DesignerDialogPageTest, TheFormHostsTheSurfaceWhileItsPageIsShown)
{
    ASSERT_EQ(Designer->Page(), Dialog);
    EXPECT_EQ(Designer->DialogForm(), Dialog->Form);
    // Read from the page and not from the designer, because the test goes on looking at the form
    // after the designer has let go of it.
    QDialog *form = Dialog->Form->Dialog();
    EXPECT_FALSE(form->isHidden());
    EXPECT_FALSE(form->isWindow()) << "no window of its own over the toolbars";
    EXPECT_EQ(form->parentWidget(), Designer->ScrollBox()->widget()) << "it sits in the work area and scrolls with it";
    EXPECT_FALSE(form->size().isEmpty());
    EXPECT_TRUE(Designer->ScrollBox()->widget()->rect().contains(form->geometry()));
    // Showing the page moves the surface into the form as a child widget. The same surface serves
    // report pages, so it has to come back out when the tab changes.
    EXPECT_TRUE(form->isAncestorOf(Designer->Workspace()));
    EXPECT_EQ(Designer->Workspace()->GridType(), gtDialog);
    EXPECT_EQ(Designer->Units(), duPixels);

    Designer->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(Designer->DialogForm(), nullptr);
    EXPECT_TRUE(form->isHidden());
    EXPECT_FALSE(form->isAncestorOf(Designer->Workspace()));
    // The surface is back in the work area. Left inside the hidden form it would not be visible on
    // the report page.
    EXPECT_EQ(Designer->Workspace()->parentWidget(), Designer->ScrollBox()->widget());
    EXPECT_EQ(Designer->Units(), duCM) << "report pages keep their own unit";
}

TEST_F(DesignerDialogPageTest, SizingTheFormIsOneUndoPointAndItsKeysReachTheActions)
{
    QDialog *form = Dialog->Form->Dialog();
    // Runs what is still queued from opening the page before the snapshots are counted, so that it
    // is not taken for part of the gesture.
    QApplication::processEvents();
    const int before = Designer->UndoBuffer()->UndoCount();
    const double left = double(Dialog->Left());
    const double top = double(Dialog->Top());
    // The author drags the grip at the form's lower right corner; letting go ends the gesture.
    auto *grip = form->findChild<QWidget *>(QStringLiteral("DialogSizeGrip"));
    ASSERT_TRUE(grip);
    // Sizes the form directly, which stands for the grip's movement. The page and the undo list
    // are not to be touched until the button is released.
    form->resize(320, 210);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), before) << "no snapshot while the grip moves";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), grip->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &release);
    QApplication::processEvents();
    EXPECT_EQ(double(Dialog->Width()), 320.0);
    EXPECT_EQ(double(Dialog->Height()), 210.0);
    EXPECT_EQ(double(Dialog->Left()), left) << "where the form shows at run time stays the page's";
    EXPECT_EQ(double(Dialog->Top()), top);
    EXPECT_TRUE(Designer->Modified());
    EXPECT_GE(Designer->ScrollBox()->widget()->width(), form->geometry().right());
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), before + 1) << "one gesture, one snapshot";
    // The surface must fill whatever holds it after the size change, or part of the form could not
    // be designed on.
    EXPECT_EQ(Designer->Workspace()->size(), Designer->Workspace()->parentWidget()->size());

    // Sent to the form and not to the designer window: while the form is hosted, it is the widget
    // that receives the keys and has to pass them to the commands.
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(form, &undo);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), before) << "Ctrl+Z in the form undoes";
    EXPECT_EQ(Designer->UndoBuffer()->RedoCount(), 1);
}

// The grip at the form's lower right corner sizes the form, dragged as the author drags it: the
// designer's own window keeps its place and size, nothing is recorded while the grip moves, and
// letting go copies the form's size into the page as one undo point.
TEST_F(DesignerDialogPageTest, DialogFormSizeGripSizesTheFormNotTheWindow)
{
    // Unlike the test before, this one sends the whole gesture through the grip, so the grip's own
    // arithmetic is covered.
    QDialog *form = Dialog->Form->Dialog();
    Designer->show();
    QApplication::processEvents();
    auto *grip = form->findChild<QWidget *>(QStringLiteral("DialogSizeGrip"));
    ASSERT_TRUE(grip);
    EXPECT_TRUE(grip->isVisible());
    EXPECT_EQ(grip->geometry().bottomRight(), form->rect().bottomRight()) << "at the form's lower right corner";
    const QRect window = Designer->window()->geometry();
    const QSize before = form->size();
    // Assigning the mark takes a snapshot too, so the count is read on the line after and not
    // before.
    Designer->SetModified(false);
    const int undo = Designer->UndoBuffer()->UndoCount();
    // The local position is worked out again for each event because the grip moves with the form's
    // corner. A position kept from the press would be wrong after the first move.
    const auto send = [grip](QEvent::Type Type, QPoint Global, Qt::MouseButtons Buttons) {
        const QPointF local = grip->mapFromGlobal(QPointF(Global));
        QMouseEvent event(Type, local, QPointF(Global), Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    const QPoint start = grip->mapToGlobal(grip->rect().center());
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(30, 10), Qt::LeftButton);
    EXPECT_EQ(form->size(), before + QSize(30, 10)) << "the form follows the grip";
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undo) << "nothing recorded while the grip moves";
    // Still measured from the starting point: the result must be 60 by 40 more than at first, not
    // 90 by 50, so moves do not add up on each other.
    send(QEvent::MouseMove, start + QPoint(60, 40), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(60, 40), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), before + QSize(60, 40));
    EXPECT_EQ(Designer->window()->geometry(), window) << "the designer's own window stays";
    EXPECT_EQ(double(Dialog->Width()), double(before.width() + 60));
    EXPECT_EQ(double(Dialog->Height()), double(before.height() + 40));
    EXPECT_TRUE(Designer->Modified());
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undo + 1) << "one gesture, one undo point";
    EXPECT_EQ(grip->geometry().bottomRight(), form->rect().bottomRight()) << "the grip goes with the corner";
    // A grip dragged far up and left leaves a form that can still be sized.
    const QPoint again = grip->mapToGlobal(grip->rect().center());
    // The release comes without a move before it, so its own position has to be applied. The form
    // may not shrink below twice the grip in either direction.
    send(QEvent::MouseButtonPress, again, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, again - QPoint(5000, 5000), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_GE(form->width(), 2 * grip->width());
    EXPECT_GE(form->height(), 2 * grip->height());
    Designer->hide();
}

// --- registrations and embedding ----------------------------------------------------------------

TEST(DesignerRegistrations, TheInspectorHidesTheReportsOwnRows)
{
    auto report = NewReport();
    TqvxPropertyList rows(nullptr);
    rows.SetComponent(report.get());
    QStringList names;
    for (int i = 0; i < rows.Count(); ++i)
        names << rows.GetPropertyItem(i)->Editor->GetName();
    // Makes sure there are rows at all, since an empty list would pass the checks below.
    EXPECT_FALSE(names.isEmpty());
    for (const char *hidden : {"Name", "ScriptText", "ScriptLanguage", "IniFile"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(hidden))) << hidden;
}

TEST(DesignerEmbedding, ThePanelShowsTheDesignerOnAnEmptyReport)
{
    auto report = NewReport();
    QWidget panel;
    // The panel takes ownership of the layout, so it is not freed here. The designer becomes a
    // child of the panel, which the parent check below confirms.
    panel.setLayout(new QVBoxLayout);
    panel.resize(800, 600);
    report->DesignReportInPanel(&panel);
    auto *form = dynamic_cast<TqvxDesignerForm *>(report->Designer());
    ASSERT_NE(form, nullptr) << "the designer's start-up registered the window";
    EXPECT_EQ(form->parentWidget(), &panel);
    panel.show();
    QApplication::processEvents();
    EXPECT_FALSE(form->menuBar()->isVisible()) << "its recent files would bypass the host";
    EXPECT_EQ(form->ParentForm(), &panel);
    // The report began without pages, so the designer made the data page and Page1: with the code
    // tab that is three. Making them leaves one snapshot, as for a loaded template.
    EXPECT_EQ(form->Tabs()->count(), 3);
    EXPECT_EQ(form->Page(), report->Pages(1));
    EXPECT_EQ(form->UndoBuffer()->UndoCount(), 1);
    panel.hide();
    // The panel was declared after the report and is destroyed first, taking its child widgets
    // along. Detaching now keeps the report from holding a pointer to a designer that is gone.
    report->SetDesigner(nullptr);
}

TEST(DesignerEmbedding, AWindowOfItsOwnKeepsItsMenuAndClosesWhenNothingChanged)
{
    auto report = NewReport();
    // With false the call returns while the window is open, so the test can go on to look at it.
    report->DesignReport(false);
    auto *form = dynamic_cast<TqvxDesignerForm *>(report->Designer());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->menuBar()->isVisible());
    EXPECT_EQ(form->ParentForm(), nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvi - Untitled.qv3"));
    // Nothing was changed, so the close must pass without a question; no dialog is scripted here
    // to answer one.
    EXPECT_TRUE(form->close());
    // A deferred deletion normally waits for the event loop. Sending those events here frees the
    // window at once, and the report must then have let go of its designer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(report->Designer(), nullptr);
}

} // namespace
