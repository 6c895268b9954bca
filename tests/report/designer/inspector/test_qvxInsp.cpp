// The object inspector in a designer: rows of the selection, editing in place with the edit box,
// the value list and the check boxes, one undo point per change, and rows that never outlive
// their objects.
#include "ScriptedUIService.h"
#include "UIService.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "qvxDsgnTestObjects.h"
#include "inspector/qvxInspTestDesigner.h"
#include "qvxRes.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Fixture shared by the tests below: a report with one page and three memos, a test designer over
// that report, and the inspector the designer makes. The tests drive the inspector through its own
// widgets and then read the memos and Designer.UndoCount to see what was written. Page and Memos
// are plain pointers that the fixture does not delete, so a test that deletes a memo sets its
// entry to null.
class InspectorTest : public ::testing::Test
{
protected:
    InspectorTest()
    {
        // AfterConstruction is called by hand because std::make_unique runs only the C++
        // constructor.
        Report->AfterConstruction();
        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        for (int i = 0; i < 3; ++i) {
            Memos[i] = NewComponent<TqvxMemoView>(Page);
            Memos[i]->SetName(QStringLiteral("Memo%1").arg(i + 1));
            // 96 pixels read as 2.54 in the Width row, so the tests can work out sizes by hand:
            // 5.08 is 192 pixels and 1 is 96 / 2.54, about 37.8.
            Memos[i]->SetWidth(96);
        }
        Designer.MakeInspector();
        // The page goes in first, yet the object list shows it last, after the three memos;
        // ChoosingAnObjectInTheListSelectsIt relies on that order.
        Designer.Inspector->SetObjects({Page, Memos[0], Memos[1], Memos[2]});
        UI().Reset();
    }
    // An answer still queued here means that a message the test expected was not shown, so the
    // test fails even if its other checks passed.
    ~InspectorTest() override { EXPECT_TRUE(UI().PendingAnswers().isEmpty()); }

    // The cast is to a reference, so a UI service of another type throws std::bad_cast here
    // instead of giving a null pointer.
    static TScriptedUIService &UI() { return dynamic_cast<TScriptedUIService &>(UIService()); }
    TqvxObjectInspector &Insp() { return *Designer.Inspector; }
    // Gives the first row from the top with this name, so a sub-row can be found in place of a top
    // row that shares its name. Expanding, collapsing or selecting other objects moves the rows,
    // so the tests look an index up again after such a change. With no match the failure is
    // recorded but the test runs on with -1.
    int RowOf(const QString &Name)
    {
        for (int i = 0; i < Insp().RowCount(); ++i)
            if (Insp().RowName(i) == Name)
                return i;
        ADD_FAILURE() << "no row " << Name.toStdString();
        return -1;
    }
    // Leaves the typed text pending in the edit box. Enter, a move to another row, FormDeactivate
    // or a lock of the designer commits it, and Esc drops it.
    void Type(const QString &Row, const QString &Text)
    {
        Insp().SetItemIndex(RowOf(Row));
        // With the old value selected, the first key replaces it; otherwise the new text would be
        // added to the old.
        Insp().Edit1()->selectAll();
        QTest::keyClicks(Insp().Edit1(), Text);
    }
    void TypeAndEnter(const QString &Row, const QString &Text)
    {
        Type(Row, Text);
        QTest::keyClick(Insp().Edit1(), Qt::Key_Return);
    }
    // Opens the value list of the selected row; a press within 100 ms of the last list closing
    // is the press that closed it, so a test that means to open waits that long first.
    QListWidget *OpenList(bool AfterPause = true)
    {
        // 110 ms is just over the 100 ms in which a press counts as the one that closed the last
        // list.
        if (AfterPause)
            QTest::qWait(110);
        QTest::mouseClick(Insp().ComboBtn(), Qt::LeftButton);
        return Insp().PopupList();
    }
    // Picks a value as a user does, by opening the list and clicking the entry. An ASSERT here
    // leaves only this helper, not the calling test, which then goes on to its own checks.
    void Choose(const QString &Row, const QString &Value)
    {
        Insp().SetItemIndex(RowOf(Row));
        QListWidget *list = OpenList();
        ASSERT_TRUE(list);
        const auto found = list->findItems(Value, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << Value.toStdString();
        // A list longer than eight entries scrolls, and an entry out of view has its rectangle
        // outside the viewport, where the click would miss it.
        list->scrollToItem(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    // Clicks the grid itself, 5 pixels into the value column and halfway down the row. With rows
    // 16 pixels high, row 3 is clicked at y = 3 * 16 + 8 = 56. The sum takes row 0 to be at the
    // top of the paint box.
    void ClickCheckBox(const QString &Row)
    {
        const int y = RowOf(Row) * Insp().RowHeight() + Insp().RowHeight() / 2;
        QTest::mouseClick(Insp().PaintBox(), Qt::LeftButton, {}, QPoint(Insp().SplitterPos() + 5, y));
    }

    // Report is declared before Designer because Designer's initializer uses it. Members are
    // destroyed in reverse order, so the designer goes while the report still exists.
    std::unique_ptr<TqvxReport> Report = std::make_unique<TqvxReport>(nullptr);
    TInspTestDesigner Designer{Report.get()};
    TqvxReportPage *Page = nullptr;
    TqvxMemoView *Memos[3] = {};
};

TEST_F(InspectorTest, OnlyADesignerCanOwnTheInspector)
{
    // The constructor must throw; the line after it is reached only if it did not, and reports
    // that as the failure.
    try {
        TqvxObjectInspector inspector(nullptr);
        ADD_FAILURE() << "made without a designer";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The Owner of the object inspector should be TqvxCustomDesigner"));
    }
}

TEST_F(InspectorTest, TypedWidthInCentimetresIsStoredInPixelsAsOneUndoPoint)
{
    Designer.Select({Memos[0]});
    EXPECT_EQ(Insp().RowValue(RowOf(QStringLiteral("Width"))), QStringLiteral("2.54"));
    // A comma is taken as the decimal sign too, and the cell then shows the value with a point.
    // 5.08 / 2.54 * 96 gives the 192 pixels checked below.
    TypeAndEnter(QStringLiteral("Width"), QStringLiteral("5,08"));
    EXPECT_NEAR(double(Memos[0]->Width()), 192, 1e-9);
    EXPECT_EQ(Designer.UndoCount, 1);
    EXPECT_EQ(Insp().Edit1()->text(), QStringLiteral("5.08"));
    EXPECT_FALSE(Insp().Edit1()->isModified());
    // Enter on unchanged text writes nothing.
    QTest::keyClick(Insp().Edit1(), Qt::Key_Return);
    EXPECT_EQ(Designer.UndoCount, 1);
}

// Runs the same five edits on one memo and then on all three. The undo count must rise by one per
// edit, not by one per object, so both passes expect the same numbers 1 to 5.
TEST_F(InspectorTest, EachKindOfChangeIsOneUndoPointForOneOrThreeObjects)
{
    for (const int count : {1, 3}) {
        SCOPED_TRACE(count);
        std::vector<TTracked<TqvxComponent>> selection;
        for (int i = 0; i < count; ++i)
            selection.emplace_back(Memos[i]);
        // The designer and the inspector each hold a selection, so both are given the same one.
        Designer.SelectedObjects() = selection;
        Insp().SetSelectedObjects(selection);
        const auto all = [&](auto &&Test) {
            for (int i = 0; i < count; ++i)
                EXPECT_TRUE(Test(Memos[i])) << Memos[i]->Name().toStdString();
        };

        Designer.UndoCount = 0;
        Choose(QStringLiteral("HAlign"), QStringLiteral("haCenter"));
        EXPECT_EQ(Designer.UndoCount, 1);
        all([](TqvxMemoView *m) { return m->HAlign() == haCenter; });

        // The flags of the set are sub-rows, and RowOf finds rfDontSize only once Restrictions is
        // expanded. Choosing True there puts that one flag into the set of each selected memo.
        Insp().SetRowExpanded(RowOf(QStringLiteral("Restrictions")), true);
        Choose(QStringLiteral("rfDontSize"), QStringLiteral("True"));
        EXPECT_EQ(Designer.UndoCount, 2);
        all([](TqvxMemoView *m) { return m->Restrictions().Contains(rfDontSize); });

        Choose(QStringLiteral("Color"), QStringLiteral("clRed"));
        EXPECT_EQ(Designer.UndoCount, 3);
        // TColor keeps red in its lowest byte, so clRed is 0x0000FF and not 0xFF0000.
        all([](TqvxMemoView *m) { return m->Color() == TColor(0x0000FF); });

        const int selected = Insp().ItemIndex();
        ClickCheckBox(QStringLiteral("AutoWidth"));
        EXPECT_EQ(Designer.UndoCount, 4);
        EXPECT_EQ(Insp().ItemIndex(), selected) << "the check box does not take the selection";
        all([](TqvxMemoView *m) { return m->AutoWidth(); });

        TypeAndEnter(QStringLiteral("Height"), QStringLiteral("1"));
        EXPECT_EQ(Designer.UndoCount, 5);
        // One centimetre is 96 / 2.54 = 37.795... pixels. The tight tolerance shows that the
        // height is kept as a fraction and not rounded to 38.
        all([](TqvxMemoView *m) { return std::abs(double(m->Height()) - 96 / 2.54) < 1e-9; });

        // Undoes the first pass, so that the second starts from values its edits really change.
        // With AutoWidth left on, for example, the click on the check box would start from a
        // ticked box on Memo1.
        for (TqvxMemoView *m : Memos) {
            m->SetHAlign(haLeft);
            m->SetRestrictions({});
            m->SetAutoWidth(false);
        }
    }
}

TEST_F(InspectorTest, AnInvalidValueIsShownAndTheCellRestored)
{
    Designer.Select({Memos[0], Memos[1], Memos[2]});
    // The answer to the error message has to be queued before Enter is pressed, since the message
    // comes up while that key is being handled. The fixture's destructor checks that it was used.
    UI().Queue({});
    TypeAndEnter(QStringLiteral("HAlign"), QStringLiteral("haSideways"));
    ASSERT_EQ(UI().Calls().size(), 1);
    EXPECT_EQ(UI().Calls()[0].Message.Text, QStringLiteral("无效属性值"));
    EXPECT_EQ(UI().Calls()[0].Message.Type, mtError);
    EXPECT_EQ(Insp().Edit1()->text(), QStringLiteral("haLeft"));
    EXPECT_EQ(Designer.UndoCount, 0);
    for (TqvxMemoView *m : Memos)
        EXPECT_EQ(m->HAlign(), haLeft);
}

// Obj exists in the report but is a TDsgnTestObject, while the property Other takes a
// TDsgnTestOther. The name is therefore found and still refused, which leaves the reference null
// and the cell empty. Other1 has the right class, and only that second try adds an undo point.
TEST_F(InspectorTest, AReferenceToAnObjectOfTheWrongClassIsRefused)
{
    auto *object = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("Obj"));
    DsgnMake<TDsgnTestOther>(Report.get(), QStringLiteral("Other1"));
    Designer.Select({object});
    UI().Queue({});
    TypeAndEnter(QStringLiteral("Other"), QStringLiteral("Obj"));
    ASSERT_EQ(UI().Calls().size(), 1);
    EXPECT_EQ(UI().Calls()[0].Message.Text, GlobalResources().Get(QStringLiteral("prInvProp")));
    EXPECT_EQ(object->Other.Get(), nullptr);
    EXPECT_TRUE(Insp().Edit1()->text().isEmpty());
    TypeAndEnter(QStringLiteral("Other"), QStringLiteral("Other1"));
    EXPECT_TRUE(object->Other.Get());
    EXPECT_EQ(Designer.UndoCount, 1);
}

TEST_F(InspectorTest, EscapeUndoesTheTypingAndLeavingTheRowCommitsIt)
{
    Designer.Select({Memos[0]});
    Type(QStringLiteral("Width"), QStringLiteral("7"));
    QTest::keyClick(Insp().Edit1(), Qt::Key_Escape);
    EXPECT_EQ(Insp().Edit1()->text(), QStringLiteral("2.54"));
    // Leaving the row would commit pending text, so an undo count of 0 shows that Esc dropped the
    // 7 for good and did not just repaint the old value.
    Insp().SetItemIndex(0);
    EXPECT_EQ(Designer.UndoCount, 0);

    Type(QStringLiteral("Width"), QStringLiteral("5.08"));
    // Down moves to the next row, which commits the text on the way, without Enter.
    QTest::keyClick(Insp().Edit1(), Qt::Key_Down);
    EXPECT_NEAR(double(Memos[0]->Width()), 192, 1e-9);
    EXPECT_EQ(Designer.UndoCount, 1);

    Type(QStringLiteral("Width"), QStringLiteral("2.54"));
    // Commits the text although the row stays selected, as when the user turns to another window.
    Insp().FormDeactivate();
    EXPECT_NEAR(double(Memos[0]->Width()), 96, 1e-9);
    EXPECT_EQ(Designer.UndoCount, 2);
}

TEST_F(InspectorTest, TheRowIsRememberedAcrossSelections)
{
    Designer.Select({Memos[0]});
    Insp().SetItemIndex(RowOf(QStringLiteral("AutoWidth")));
    Designer.Select({Memos[1]});
    EXPECT_EQ(Insp().RowName(Insp().ItemIndex()), QStringLiteral("AutoWidth"));
    Designer.Select({Page});
    EXPECT_EQ(Insp().ItemIndex(), 0) << "the page has no such row";
    // Falling back to row 0 does not overwrite the remembered name. That is why selecting a memo
    // again finds its way back to AutoWidth.
    EXPECT_EQ(Insp().LastPosition(), QStringLiteral("AutoWidth"));
    Designer.Select({Memos[0]});
    EXPECT_EQ(Insp().RowName(Insp().ItemIndex()), QStringLiteral("AutoWidth"));
    EXPECT_EQ(Insp().ObjectsCB()->currentText(), QStringLiteral("Memo1: TqvxMemoView"));
}

// Checks the rows on both tabs. The first tab must hold no row of an event type, and after
// ShowEvents(true) each row's type name must begin with Tqvx and end with Event. With two memos
// selected the Name row is gone, and the object box shows no entry, as one entry names a single
// object.
TEST_F(InspectorTest, SeveralObjectsHideNameAndKeepSharedEvents)
{
    Designer.Select({Memos[0]});
    EXPECT_GE(RowOf(QStringLiteral("Name")), 0);
    for (int i = 0; i < Insp().RowCount(); ++i)
        EXPECT_FALSE(IsEventTypeName(Insp().RowEditor(i)->PropInfo()->TypeName())) << Insp().RowName(i).toStdString();
    Designer.Select({Memos[0], Memos[1]});
    for (int i = 0; i < Insp().RowCount(); ++i)
        EXPECT_NE(Insp().RowName(i), QStringLiteral("Name"));
    EXPECT_EQ(Insp().ObjectsCB()->currentIndex(), -1);
    Insp().ShowEvents(true);
    EXPECT_GE(RowOf(QStringLiteral("OnBeforePrint")), 0);
    for (int i = 0; i < Insp().RowCount(); ++i) {
        const QString type = Insp().RowEditor(i)->PropInfo()->TypeName();
        EXPECT_TRUE(type.startsWith(QStringLiteral("Tqvx")) && type.endsWith(QStringLiteral("Event"))) << type.toStdString();
    }
}

TEST_F(InspectorTest, ThePreviewDesignerHasNoEventsTab)
{
    // A second designer over the same report, made with true as its last argument and with an
    // inspector of its own. The fixture's designer is not used here.
    TInspTestDesigner preview(Report.get(), true);
    preview.MakeInspector();
    preview.SelectedObjects() = {TTracked<TqvxComponent>(Memos[0])};
    preview.Inspector->SetSelectedObjects(preview.SelectedObjects());
    // The request is ignored: the tab stays where it was and the property rows are still there.
    preview.Inspector->ShowEvents(true);
    EXPECT_FALSE(preview.Inspector->EventsShown());
    EXPECT_GE(preview.Inspector->RowCount(), 1);
}

TEST_F(InspectorTest, DescriptionsFollowTheClassOfTheRowsObject)
{
    Designer.Select({Memos[0]});
    Insp().SetItemIndex(RowOf(QStringLiteral("Width")));
    EXPECT_EQ(Insp().PropL()->text(), QStringLiteral("Width"));
    EXPECT_EQ(Insp().DescrL()->text(), GlobalResources().Get(QStringLiteral("propWidth")));
    Insp().SetRowExpanded(RowOf(QStringLiteral("Frame")), true);
    int frameWidth = -1;
    // RowOf gives the first Width in the whole grid, which may be either of the two. The search
    // starts below Frame instead, because the sub-rows of a row follow it directly, and the level
    // check then confirms which one was found.
    for (int i = RowOf(QStringLiteral("Frame")) + 1; i < Insp().RowCount() && frameWidth < 0; ++i)
        if (Insp().RowName(i) == QStringLiteral("Width"))
            frameWidth = i;
    ASSERT_GT(frameWidth, 0);
    EXPECT_EQ(Insp().RowLevel(frameWidth), 1);
    Insp().SetItemIndex(frameWidth);
    // A text for the property in one class, keyed propWidth.TqvxFrame, wins over the general
    // propWidth. The next check makes sure the two texts differ, without which this one would
    // prove little.
    EXPECT_EQ(Insp().DescrL()->text(), GlobalResources().Get(QStringLiteral("propWidth.TqvxFrame")));
    EXPECT_NE(Insp().DescrL()->text(), GlobalResources().Get(QStringLiteral("propWidth")));
}

TEST_F(InspectorTest, TheValueListShowsAtMostEightRowsAndDoesNotReopenAtOnce)
{
    Designer.Select({Memos[0]});
    Insp().SetItemIndex(RowOf(QStringLiteral("Color")));
    QListWidget *list = OpenList();
    ASSERT_TRUE(list);
    ASSERT_GT(list->count(), 8);
    const int rowHeight = Insp().RowHeight();
    // Rows of the inspector's height inside the list's frame.
    EXPECT_EQ(list->height(), 8 * rowHeight + 2 * list->frameWidth());
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the rest scrolls";
    EXPECT_EQ(list->currentItem()->text(), Insp().Edit1()->text());
    // A press right after the list closed only closes it. The window is short, so a loaded
    // machine may take a few tries to press inside it; a press seen to come later proves nothing.
    bool pressedInTime = false;
    for (int attempt = 0; attempt < 10 && !pressedInTime; ++attempt) {
        QElapsedTimer sinceClosed;
        list->hide();
        sinceClosed.start();
        QListWidget *reopened = OpenList(false);
        // The time is read after the click, so a value under 100 proves that the press itself came
        // inside the window. A later reading decides nothing, and the loop tries again.
        if (sinceClosed.elapsed() < 100) {
            pressedInTime = true;
            EXPECT_FALSE(reopened) << "a press right after the list closed only closes it";
        }
        // Each round has to end with an open list for the next one to hide. Either the late press
        // has opened it already, or it is opened here after the pause.
        list = reopened ? reopened : OpenList();
        ASSERT_TRUE(list);
    }
    EXPECT_TRUE(pressedInTime);
    list->hide();

    // A short list keeps to its rows, as wide as the value column.
    Insp().SetItemIndex(RowOf(QStringLiteral("HAlign")));
    list = OpenList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->height(), 4 * rowHeight + 2 * list->frameWidth());
    // The list runs from the splitter to the right edge and one pixel more: a paint box 240 wide
    // with the splitter at 100 gives 141.
    EXPECT_EQ(list->width(), Insp().PaintBox()->width() - Insp().SplitterPos() + 1);
    list->hide();
}

// The value list is a pop-up as the platform's are: Esc closes it and chooses nothing, a press
// outside closes it and still reaches what it pressed (here a row of the grid), and a press on
// its own button closes it without opening it again.
TEST_F(InspectorTest, ValueListClosesOnEscAPressOutsideOrItsButton)
{
    Designer.Select({Memos[0]});
    Insp().resize(240, 474);
    Insp().show();
    // The presses below go through the native window, and windowHandle() gives null until that
    // window has been created, so the inspector must really be shown first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Insp()));
    const int align = RowOf(QStringLiteral("Align"));
    Insp().SetItemIndex(align);
    const QString value = Insp().Edit1()->text();

    QListWidget *list = OpenList();
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(Insp().PopupList()) << "Esc closes the list";
    EXPECT_EQ(Insp().Edit1()->text(), value) << "and chooses nothing";

    list = OpenList();
    ASSERT_TRUE(list);
    // Any row but Align will do, so row 0 is taken, or row 1 if Align is itself the first.
    const int other = align == 0 ? 1 : 0;
    const QPoint onOther(Insp().SplitterPos() / 2, other * Insp().RowHeight() + Insp().RowHeight() / 2);
    // Through the window, as the window system delivers a press, so that the open pop-up sees it.
    QWindow *window = Insp().window()->windowHandle();
    ASSERT_TRUE(window);
    const auto inWindow = [&](QWidget *Widget, QPoint At) { return Widget->mapTo(Insp().window(), At); };
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(Insp().PaintBox(), onOther));
    QApplication::processEvents();
    EXPECT_FALSE(Insp().PopupList()) << "a press outside closes the list";
    EXPECT_EQ(Insp().ItemIndex(), other) << "and is not swallowed";
    EXPECT_EQ(Memos[0]->Align(), baNone) << "nothing was chosen";

    // The press on the button only closes the list, however late the program gets to it: it is
    // not handed on to the button, which would open the list again.
    Insp().SetItemIndex(align);
    list = OpenList();
    ASSERT_TRUE(list);
    // Counts the presses that reach the button. The list being closed at the end is not proof
    // enough, since the button could have opened it and closed it again.
    QSignalSpy pressed(Insp().ComboBtn(), &QToolButton::pressed);
    const QPoint onButton = inWindow(Insp().ComboBtn(), Insp().ComboBtn()->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, onButton);
    // Events are handled between press and release, so that a press passed on late would reach the
    // button while the mouse is still down and be counted.
    QApplication::processEvents();
    QTest::mouseRelease(window, Qt::LeftButton, {}, onButton);
    QApplication::processEvents();
    EXPECT_EQ(pressed.count(), 0) << "the press that closed the list went on to the button";
    EXPECT_FALSE(Insp().PopupList()) << "a second click on the button closes the list";
    EXPECT_TRUE(OpenList()) << "a later click opens it again";
    QTest::keyClick(Insp().PopupList(), Qt::Key_Escape);
    EXPECT_EQ(Memos[0]->Align(), baNone);
}

// Every entry of a value list shows whole: the list is at least as wide as its widest entry
// with the margins the list draws around a text, and a list of up to eight entries has no
// scroll bar to take room from them; in a narrow inspector as in a wide one.
TEST_F(InspectorTest, ValueListsShowEveryEntryWhole)
{
    Designer.Select({Memos[0]});
    // 160 leaves a value column narrower than some entries may need, and 400 leaves plenty of
    // room; the list must fit its text in both.
    for (const int width : {160, 400}) {
        SCOPED_TRACE(width);
        Insp().resize(width, 474);
        Insp().show();
        QApplication::processEvents();
        for (const char *row : {"Align", "HAlign", "StretchMode", "ShiftMode", "Color"}) {
            SCOPED_TRACE(row);
            Insp().SetItemIndex(RowOf(QLatin1String(row)));
            QListWidget *list = OpenList();
            ASSERT_TRUE(list);
            QApplication::processEvents();
            EXPECT_EQ(list->verticalScrollBar()->isVisible(), list->count() > 8);
            const QFontMetrics metrics(list->font());
            // Qt's item views draw a text with the style's focus frame margin plus one pixel on
            // each side. With a margin of 3, an entry 50 pixels wide needs 56.
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            for (int i = 0; i < list->count(); ++i) {
                const QString text = list->item(i)->text();
                EXPECT_GE(list->viewport()->width(), metrics.horizontalAdvance(text) + 2 * margin) << text.toStdString();
            }
            list->hide();
        }
    }
}

TEST_F(InspectorTest, LockCommitsThePendingEditThenDropsTheRows)
{
    Designer.Select({Memos[0]});
    Type(QStringLiteral("Width"), QStringLiteral("5.08"));
    // The order inside Lock matters: the pending 5.08 is written while the memo still exists, and
    // only then are the rows and the object list emptied.
    Designer.Lock();
    EXPECT_NEAR(double(Memos[0]->Width()), 192, 1e-9);
    EXPECT_EQ(Designer.UndoCount, 1);
    EXPECT_EQ(Insp().RowCount(), 0);
    EXPECT_EQ(Insp().ObjectsCB()->count(), 0);
    delete Memos[0];
    Memos[0] = nullptr;
    // Painting and deactivating are the two calls that would reach for a row's object. After the
    // lock there is no row left that could lead them to the deleted memo.
    Insp().PaintBox()->repaint();
    Insp().FormDeactivate();
}

// Unlike the test above, nothing warns the inspector before the memo goes, and an edit is still
// pending. The typed 9 has no object to go to, so it is dropped without an undo point, and the
// rows disappear with it.
TEST_F(InspectorTest, RowsOfFreedObjectsAreDroppedNotUsed)
{
    Designer.Select({Memos[1]});
    Type(QStringLiteral("Width"), QStringLiteral("9"));
    delete Memos[1];
    Memos[1] = nullptr;
    Insp().PaintBox()->repaint();
    Insp().FormDeactivate();
    EXPECT_EQ(Insp().RowCount(), 0);
    EXPECT_EQ(Designer.UndoCount, 0);
}

TEST_F(InspectorTest, ChoosingAnObjectInTheListSelectsIt)
{
    int changed = 0;
    Insp().OnSelectionChanged = [&](QObject *) { ++changed; };
    QComboBox *box = Insp().ObjectsCB();
    // The list is filled when it opens; until then it holds the selected object alone.
    EXPECT_LE(box->count(), 1);
    box->showPopup();
    box->hidePopup();
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Memo1: TqvxMemoView"));
    EXPECT_EQ(box->itemText(3), QStringLiteral("Page1: TqvxReportPage"));
    const int memo2 = box->findText(QStringLiteral("Memo2: TqvxMemoView"));
    // QComboBox sends activated only for a choice made by the user, not when code sets the index,
    // so the test sends it itself.
    emit box->activated(memo2);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(Designer.SelectedObjects().size(), 1u);
    EXPECT_EQ(Designer.SelectedObjects()[0].Get(), Memos[1]);
    ASSERT_EQ(Insp().SelectedObjects().size(), 1u);
    EXPECT_EQ(Insp().SelectedObjects()[0].Get(), Memos[1]);

    // A renamed object's entry follows its name.
    TypeAndEnter(QStringLiteral("Name"), QStringLiteral("Total"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Total: TqvxMemoView"));
}

TEST_F(InspectorTest, SubRowsAreIndentedAndToggleWithTheirBox)
{
    Designer.Select({Memos[0]});
    const int font = RowOf(QStringLiteral("Font"));
    EXPECT_FALSE(Insp().RowExpanded(font));
    const int rows = Insp().RowCount();
    // 5 pixels from the left is on the box of a top row, so a single click there expands it. The
    // same click also selects the row.
    QTest::mouseClick(Insp().PaintBox(), Qt::LeftButton, {}, QPoint(5, font * Insp().RowHeight() + 3));
    EXPECT_TRUE(Insp().RowExpanded(font));
    EXPECT_GT(Insp().RowCount(), rows);
    EXPECT_EQ(Insp().RowLevel(font + 1), 1);
    EXPECT_EQ(Insp().ItemIndex(), font);
    // A double-click on the name: its first click selects, the second toggles.
    const QPoint name(60, font * Insp().RowHeight() + 3);
    QTest::mouseClick(Insp().PaintBox(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(Insp().PaintBox(), Qt::LeftButton, {}, name);
    EXPECT_FALSE(Insp().RowExpanded(font));
    EXPECT_EQ(Insp().RowCount(), rows);
}

} // namespace

namespace {

TEST_F(InspectorTest, KeysTheInspectorLeavesAloneReachTheDesigner)
{
    QList<int> keys;
    Insp().OnKeyDown = [&](QKeyEvent *Event) { keys << Event->key(); };
    Designer.Select({Memos[0]});
    QTest::keyClick(Insp().Edit1(), Qt::Key_F11);
    QTest::keyClick(Insp().Edit1(), Qt::Key_A);
    QTest::keyClick(Insp().Edit1(), Qt::Key_Escape);
    // Comparing the whole list checks both sides: F11 arrived once, and neither the letter nor
    // Esc, which the edit box uses itself, was passed on.
    EXPECT_EQ(keys, QList<int>{Qt::Key_F11});
    EXPECT_EQ(Designer.UndoCount, 0);
}

} // namespace

namespace {

TEST_F(InspectorTest, ADoubleClickRunsTheRowsActionOnce)
{
    Designer.Select({Memos[0]});
    const int row = RowOf(QStringLiteral("HAlign"));
    const QPoint value(Insp().SplitterPos() + 20, row * Insp().RowHeight() + 3);
    // The first click selects the row on the grid; the edit then lies under the mouse.
    QTest::mouseClick(Insp().PaintBox(), Qt::LeftButton, {}, value);
    // The double-click goes to the edit box, which lies over this row only if the first click
    // selected it, so the test stops here otherwise.
    ASSERT_EQ(Insp().ItemIndex(), row);
    QTest::mouseDClick(Insp().Edit1(), Qt::LeftButton, {}, QPoint(5, 3));
    // One run takes HAlign from haLeft to haRight. A second run would show in the value or in the
    // undo count.
    EXPECT_EQ(Memos[0]->HAlign(), haRight);
    EXPECT_EQ(Designer.UndoCount, 1);
}

} // namespace

namespace {

// The first column from the left, within a row's name area, that is not the grid's background.
int leftmostInk(const QImage &Grid, int Top, int Bottom, int Right, QRgb Background)
{
    // Columns are the outer loop, so the first differing pixel found is the leftmost one in the
    // whole row and not just in its top line. A row with nothing drawn gives -1, which is below
    // each lower bound in the table.
    for (int x = 0; x < Right; ++x)
        for (int y = Top; y < Bottom; ++y)
            if (Grid.pixel(x, y) != Background)
                return x;
    return -1;
}

TEST_F(InspectorTest, NamesAreIndentedByLevelAndBoxesMarkSubRows)
{
    Designer.Select({Memos[0]});
    Insp().SetRowExpanded(RowOf(QStringLiteral("Frame")), true);
    // Moves the selection to a row that is not measured, so that its highlight does not count as
    // ink.
    Insp().SetItemIndex(RowOf(QStringLiteral("Name")));
    const QImage grid = Insp().PaintBox()->grab().toImage();
    const QRgb background = grid.pixel(Insp().SplitterPos() - 3, 1);
    const int h = Insp().RowHeight();
    // The top line and the last two lines of the row are left out, as is the strip beside the
    // splitter. For row 2 of height 16 the lines scanned are 33 to 45.
    const auto inkOf = [&](int Row) { return leftmostInk(grid, Row * h + 1, Row * h + h - 2, Insp().SplitterPos() - 2, background); };

    const int frame = RowOf(QStringLiteral("Frame"));
    int plainSub = -1, boxedSub = -1;
    // Stays within the sub-rows of Frame: the first row at another level ends the loop. One row
    // with a box of its own and one without are enough, so the first of each is kept.
    for (int i = frame + 1; i < Insp().RowCount() && Insp().RowLevel(i) == 1; ++i) {
        if (Insp().RowEditor(i)->GetAttributes().Contains(paSubProperties) && boxedSub < 0)
            boxedSub = i;
        else if (!Insp().RowEditor(i)->GetAttributes().Contains(paSubProperties) && plainSub < 0)
            plainSub = i;
    }
    ASSERT_GT(plainSub, 0);
    ASSERT_GT(boxedSub, 0);
    const struct
    {
        const char *Case;
        int Row;
        int From;
        int To;
    } cases[] = {
        {"a top row with sub-rows: its box", frame, 1, 1},
        {"a plain top row: its name", RowOf(QStringLiteral("Cursor")), 13, 16},
        {"a sub-row with sub-rows: its box one level in", boxedSub, 13, 13},
        {"a plain sub-row: its name one level in", plainSub, 25, 28},
    };
    for (const auto &c : cases) {
        const int x = inkOf(c.Row);
        EXPECT_GE(x, c.From) << c.Case;
        EXPECT_LE(x, c.To) << c.Case;
    }
}

} // namespace
