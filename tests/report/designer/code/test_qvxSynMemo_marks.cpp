// The code editor's bookmarks, breakpoints and run-line flags, how they follow inserted and
// removed lines, and the completion pop-up.
#include "qvxSynMemoFixture.h"

#include <QClipboard>
#include <QListWidget>

namespace {

// The text of each line carries its first number, so a test can tell which line ended up where
// after an edit.
QStringList Numbered(int Count)
{
    QStringList lines;
    for (int i = 1; i <= Count; ++i)
        lines << QStringLiteral("line%1").arg(i);
    return lines;
}

// Ctrl+Shift with a digit sets, moves or clears that bookmark on the caret's line, and Ctrl with
// the digit jumps to it. A number marks one line at most, and a line holds one number at most.
TEST_F(SynMemoTest, BookmarkKeysSetMoveAndClear)
{
    Start(Numbered(10), 1, 2);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    Key(Qt::Key_3, both);
    // Bookmark gives the line index for a number, counted from 0, and IsBookmark the number for an
    // index. Both give -1 for none.
    EXPECT_EQ(Memo->Bookmark(3), 1);
    EXPECT_EQ(Memo->IsBookmark(1), 3);
    Memo->SetPos(1, 5);
    Key(Qt::Key_NumberSign, both); // the shifted 3 of a US keyboard
    EXPECT_EQ(Memo->Bookmark(3), 4) << "the number leaves its previous line";
    EXPECT_EQ(Memo->IsBookmark(1), -1);
    Key(Qt::Key_4, both);
    EXPECT_EQ(Memo->Bookmark(4), -1) << "the line holds another bookmark";
    Memo->SetPos(1, 9);
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Caret(), QPoint(1, 5)) << "Ctrl+3 goes to bookmark 3";
    Key(Qt::Key_3, both);
    EXPECT_EQ(Memo->Bookmark(3), -1) << "pressed again on its line it clears";
    Memo->SetPos(1, 9);
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Caret(), QPoint(1, 9)) << "an unset bookmark goes nowhere";
}

TEST_F(SynMemoTest, BreakpointOperations)
{
    Start(Numbered(5));
    // Two toggles on one line cancel each other out.
    Memo->ToggleBreakPoint(2, QString());
    Memo->ToggleBreakPoint(2, QString());
    EXPECT_TRUE(Memo->BreakPoints().isEmpty());
    Memo->AddBreakPoint(3, QStringLiteral("x > 1"));
    Memo->AddBreakPoint(3, QString());
    EXPECT_EQ(Memo->BreakPoints().size(), 2);
    EXPECT_EQ(Memo->GetBreakPointCondition(3), QStringLiteral("x > 1"));
    // Takes away one entry per call, so the line remains a breakpoint through the other.
    Memo->DeleteBreakPoint(3);
    EXPECT_EQ(Memo->BreakPoints().size(), 1);
    EXPECT_TRUE(Memo->IsBreakPoint(3));
    Memo->AddBreakPoint(4, QStringLiteral("F4"));
    Memo->AddBreakPoint(5, QStringLiteral("f4"));
    // The condition text itself marks the temporary ones and is compared with its case, so "f4"
    // stays.
    Memo->DeleteF4BreakPoints();
    EXPECT_FALSE(Memo->IsBreakPoint(4));
    EXPECT_TRUE(Memo->IsBreakPoint(5)) << "only the exact F4 mark is temporary";
    EXPECT_EQ(Memo->GetBreakPointCondition(1), QString());
}

TEST_F(SynMemoTest, AClickInTheGutterTogglesABreakpoint)
{
    Start(Numbered(5));
    // Two line heights and three pixels down is inside the third line, and 5 pixels from the left
    // is inside the gutter.
    const QPoint line3(5, 2 * Memo->CharHeight() + 3);
    QTest::mouseClick(Memo->viewport(), Qt::LeftButton, {}, line3);
    EXPECT_TRUE(Memo->IsBreakPoint(3));
    QTest::mouseClick(Memo->viewport(), Qt::LeftButton, {}, line3);
    EXPECT_FALSE(Memo->IsBreakPoint(3));
    QTest::mouseClick(Memo->viewport(), Qt::LeftButton, {}, QPoint(Memo->GutterWidth() + 5, 3));
    EXPECT_TRUE(Memo->BreakPoints().isEmpty()) << "a click on the text places the caret only";
}

// How marks follow an edit: bookmarks keep line indexes from 0, breakpoints line numbers from 1.
struct ShiftCase
{
    // More than a label: the test picks the edit to perform from how this text begins, so
    // rewording a row can change what it does.
    const char *Name;
    QPoint Caret;
    int Bookmark4;    // where the bookmark on line 5 (index 4) went
    int BreakLine4;   // where the breakpoint of line 4 went
    int BreakLine5;   // where the breakpoint of line 5 went
};

TEST_F(SynMemoTest, MarksFollowInsertedAndRemovedLines)
{
    const ShiftCase cases[] = {
        {"Enter in column 1 of line 5", {1, 5}, 5, 4, 6},
        {"Enter inside line 5", {3, 5}, 4, 4, 5},
        {"Enter inside line 4", {3, 4}, 5, 4, 6},
        {"Backspace joining line 4 to line 3", {1, 4}, 3, 4, 4},
        {"Delete joining line 5 to line 4", {9, 4}, 3, 4, 4},
        {"Ctrl+Y on line 2", {1, 2}, 3, 3, 4},
        {"a paste of four lines into line 2", {2, 2}, 7, 7, 8},
        {"typing inside a line", {2, 5}, 4, 4, 5},
    };
    for (const ShiftCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Start(Numbered(10), c.Caret.x(), c.Caret.y());
        // The rows share one memo, so the marks of the previous row are removed by hand, here for
        // all ten numbers.
        for (int i = 0; i < 10; ++i)
            Memo->DeleteBookmark(i);
        // Removes by line, one entry at a time, so it repeats until the list is empty, even where
        // two entries share a line.
        while (!Memo->BreakPoints().isEmpty())
            Memo->DeleteBreakPoint(Memo->BreakPoints().first().Line);
        // Takes the line index first and the bookmark number second.
        Memo->AddBookmark(4, 1);
        Memo->AddBreakPoint(4, QString());
        Memo->AddBreakPoint(5, QStringLiteral("five"));
        const QString name = QString::fromLatin1(c.Name);
        if (name.startsWith(QLatin1String("Enter")))
            Key(Qt::Key_Return);
        else if (name.startsWith(QLatin1String("Backspace")))
            Key(Qt::Key_Backspace);
        else if (name.startsWith(QLatin1String("Delete")))
            Key(Qt::Key_Delete);
        else if (name.startsWith(QLatin1String("Ctrl+Y")))
            Key(Qt::Key_Y, Qt::ControlModifier);
        else if (name.startsWith(QLatin1String("a paste"))) {
            QApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\nc\r\nd"));
            Memo->PasteFromClipboard();
        } else
            Type(QStringLiteral("x"));
        EXPECT_EQ(Memo->Bookmark(1), c.Bookmark4);
        ASSERT_EQ(Memo->BreakPoints().size(), 2);
        EXPECT_EQ(Memo->BreakPoints().at(0).Line, c.BreakLine4);
        EXPECT_EQ(Memo->BreakPoints().at(1).Line, c.BreakLine5);
    }
}

TEST_F(SynMemoTest, DeletingASelectionMadeUpwardsMovesTheLinesAfterIt)
{
    Start(Numbered(10), 1, 6);
    Memo->AddBreakPoint(8, QString());
    Memo->AddBookmark(7, 0);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Memo->Lines().at(3), QStringLiteral("line6"));
    EXPECT_EQ(Memo->BreakPoints().first().Line, 6) << "line8 is line 6 now";
    // Index 7 less the two removed lines.
    EXPECT_EQ(Memo->Bookmark(0), 5);
}

TEST_F(SynMemoTest, RunLineFlags)
{
    Start(Numbered(4));
    EXPECT_FALSE(Memo->GetRunLine(2));
    Memo->SetRunLine(0, true);
    Memo->SetRunLine(5, true);
    EXPECT_FALSE(Memo->GetRunLine(0));
    EXPECT_FALSE(Memo->GetRunLine(5));
    for (int i = 1; i <= 4; ++i)
        Memo->SetRunLine(i, true);
    Memo->SetPos(1, 2);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Memo->GetRunLine(1) && Memo->GetRunLine(2) && Memo->GetRunLine(3)) << "Ctrl+Y keeps the other lines' flags";
    Type(QStringLiteral("x"));
    EXPECT_FALSE(Memo->GetRunLine(1) || Memo->GetRunLine(2) || Memo->GetRunLine(3)) << "typing rebuilds the lines";
}

// --- completion ---------------------------------------------------------------------------------

TEST_F(SynMemoTest, TheCompletionNameSkipsQuotesAndBrackets)
{
    // Index and argument lists are left out of the name, and a bracket inside quotes does not
    // close one outside: in the second row the one after b is skipped. An open string, or a
    // closing bracket directly before the caret, gives no name at all.
    const struct
    {
        const char *Line;
        const char *Name;
    } cases[] = {
        {"a := Report.Pages[0].Na", " Report.Pages.Na"},
        {"x := Foo(a, 'b)').Ba", " Foo.Ba"},
        {"  Memo1.", "Memo1."},
        {"s := 'Rep", ""},
        {"s := \"Rep", ""},
        {"x := a)", ""},
        {"x := a]", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        const QString line = QString::fromLatin1(c.Line);
        // Puts the caret directly behind the last character, as the name is read from the text
        // before it.
        Start({line}, int(line.size()) + 1);
        EXPECT_EQ(Memo->CompletionName(), QString::fromLatin1(c.Name));
    }
}

TEST_F(SynMemoTest, ThePopUpListsSortedItemsAndInsertsTheChosenWord)
{
    QStringList asked;
    // Called with the name before the caret to fill the list. The items are added out of order so
    // that the check below shows the sorting.
    Memo->OnCodeCompletion = [&](const QString &Name, TqvxCompletionList &List) {
        asked << Name;
        List.append({QStringLiteral("Width: Extended"), 1});
        List.append({QStringLiteral("Create(AOwner: TComponent): Constructor"), 3});
        List.append({QStringLiteral("BeginUpdate"), 2});
    };
    Start({QStringLiteral("Memo1.")}, 7);
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Memo1.")});
    QListWidget *list = Memo->CompletionList();
    // Stops the test here, as the list is used through this pointer from now on.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("BeginUpdate"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Width: Extended"));
    (void)list->window()->grab(); // the items draw
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    // Only the name is inserted, without parameters or type, and a pair of parentheses is added
    // for an item that has parameters.
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("Memo1.Create()  "));
    // Six characters of "Memo1." and seven of "Create(" put the caret in column 14.
    EXPECT_EQ(Caret(), QPoint(14, 1)) << "between the parentheses";
    // Lets pending events run, so that the closing of the pop-up is complete before the check.
    QApplication::processEvents();
    EXPECT_EQ(Memo->CompletionList(), nullptr) << "the pop-up closed";

    Start({QStringLiteral("Memo1.")}, 7);
    Key(Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(Memo->CompletionList(), Qt::Key_Escape);
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("Memo1.")) << "Esc inserts nothing";

    asked.clear();
    Start({QStringLiteral("s := 'Memo1.")}, 13);
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(asked.isEmpty()) << "inside a string nothing is looked up";
    // The pop-up still opens here, only with nothing in it.
    ASSERT_NE(Memo->CompletionList(), nullptr);
    EXPECT_EQ(Memo->CompletionList()->count(), 0);
    QTest::keyClick(Memo->CompletionList(), Qt::Key_Escape);
}

} // namespace
