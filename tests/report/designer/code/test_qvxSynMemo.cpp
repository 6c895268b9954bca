// The code editor's text, keys, caret, selection, undo, clipboard, find and input methods.
#include "qvxSynMemoFixture.h"

#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <vector>

namespace {

// The selection's ends in text order; (0, 0) twice without one.
std::pair<QPoint, QPoint> Ordered(const TqvxSyntaxMemo &Memo)
{
    // Both ends at (0, 0) match the defaults of KeyCase::SelStart and SelEnd, so a row that leaves
    // them out asserts that nothing is selected.
    if (!Memo.HasSelection())
        return {QPoint(0, 0), QPoint(0, 0)};
    QPoint a = Memo.SelStart();
    QPoint b = Memo.SelEnd();
    // The line decides before the column: ends (1, 3) and (4, 1) come back as (4, 1), (1, 3),
    // whichever way the selection was made.
    if (b.y() < a.y() || (b.y() == a.y() && b.x() < a.x()))
        std::swap(a, b);
    return {a, b};
}

struct KeyStroke
{
    int Key;
    Qt::KeyboardModifiers Mods = Qt::NoModifier;
};

// One row of the key table. In each point x is the column and y the line, both counted from 1.
// Keys are pressed first, then Typed is entered.
struct KeyCase
{
    const char *Name;
    QStringList Lines;
    QPoint Start;
    std::vector<KeyStroke> Keys;
    // Entered after Keys; when empty, the typing step is left out.
    QString Typed;
    // Compared exactly, so blanks at a line's end count too.
    QStringList Expected;
    QPoint Caret;
    // The selection afterwards, ordered; (0, 0) for none.
    QPoint SelStart = {0, 0};
    QPoint SelEnd = {0, 0};
};

// Each row gives the memo new lines and a new caret, replays its keys, then checks text, caret and
// selection together, so a key that gets the text right but leaves the caret or selection wrong
// still fails.
TEST_F(SynMemoTest, KeysChangeTextCaretAndSelection)
{
    const auto L = [](std::initializer_list<const char *> lines) {
        QStringList list;
        for (const char *l : lines)
            list << QString::fromUtf8(l);
        return list;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const KeyCase cases[] = {
        {"typing after the end pads the line", L({"abc"}), {4, 1}, {}, "x", L({"abcx  "}), {5, 1}},
        {"typing far right of a short line", L({"ab"}), {6, 1}, {}, "y", L({"ab   y  "}), {7, 1}},
        {"typing at the end does not pile up blanks", L({"abc"}), {4, 1}, {}, "xyz", L({"abcxyz  "}), {7, 1}},
        {"Enter keeps the indentation", L({"    if x then y"}), {10, 1}, {{Qt::Key_Return}}, "", L({"    if x", "    then y"}), {5, 2}},
        {"Enter in column 1 opens a line above", L({"abc"}), {1, 1}, {{Qt::Key_Return}}, "", L({"", "abc"}), {1, 2}},
        {"Enter below a blank line indents to the caret", L({"      "}), {4, 1}, {{Qt::Key_Return}}, "", L({"", "     "}), {4, 2}},
        {"Tab goes to the next multiple of 8", L({"ab"}), {3, 1}, {{Qt::Key_Tab}}, "", L({"ab       "}), {8, 1}},
        {"Backspace deletes left of the caret", L({"abcdef"}), {4, 1}, {{Qt::Key_Backspace}}, "", L({"abdef"}), {3, 1}},
        {"Backspace in column 1 joins the lines", L({"abc  ", "def"}), {1, 2}, {{Qt::Key_Backspace}}, "", L({"abcdef"}), {4, 1}},
        {"Backspace at the indentation unindents", L({"  a", "      b"}), {7, 2}, {{Qt::Key_Backspace}}, "", L({"  a", "  b"}), {3, 2}},
        {"Backspace on a blank line unindents", L({"    a", "        "}), {9, 2}, {{Qt::Key_Backspace}}, "", L({"    a", "    "}), {5, 2}},
        {"Delete removes the character at the caret", L({"abc"}), {2, 1}, {{Qt::Key_Delete}}, "", L({"ac"}), {2, 1}},
        {"Delete after the end joins, padded to the caret", L({"ab", "cd"}), {4, 1}, {{Qt::Key_Delete}}, "", L({"ab cd"}), {4, 1}},
        {"Delete on the last line's end does nothing", L({"ab"}), {3, 1}, {{Qt::Key_Delete}}, "", L({"ab"}), {3, 1}},
        {"Ctrl+Y deletes the line", L({"a", "b", "c"}), {1, 2}, {{Qt::Key_Y, ctrl}}, "", L({"a", "c"}), {1, 2}},
        {"Ctrl+Y empties the last line", L({"a", "bcd"}), {3, 2}, {{Qt::Key_Y, ctrl}}, "", L({"a", ""}), {1, 2}},
        {"Ctrl+Backspace deletes the word before the caret", L({"abc def"}), {8, 1}, {{Qt::Key_Backspace, ctrl}}, "", L({"abc "}), {5, 1}},
        {"Ctrl+Delete deletes the word after the caret", L({"abc def"}), {5, 1}, {{Qt::Key_Delete, ctrl}}, "", L({"abc "}), {5, 1}},
        {"Home and End", L({"  abc  "}), {4, 1}, {{Qt::Key_End}}, "", L({"  abc  "}), {6, 1}},
        {"Ctrl+End goes after the last line's text", L({"a", "bc  "}), {1, 1}, {{Qt::Key_End, ctrl}}, "", L({"a", "bc  "}), {3, 2}},
        {"Ctrl+Home", L({"a", "bc"}), {2, 2}, {{Qt::Key_Home, ctrl}}, "", L({"a", "bc"}), {1, 1}},
        {"Up and Down keep the column", L({"abcdef", "a", "abcdef"}), {5, 1}, {{Qt::Key_Down}, {Qt::Key_Down}}, "", L({"abcdef", "a", "abcdef"}), {5, 3}},
        {"Left stops at column 1", L({"ab"}), {1, 1}, {{Qt::Key_Left}}, "", L({"ab"}), {1, 1}},
        {"Ctrl+Right goes to the next word", L({"abc  def"}), {1, 1}, {{Qt::Key_Right, ctrl}}, "", L({"abc  def"}), {6, 1}},
        {"Ctrl+Right past the line's words goes to the next line", L({"abc", "  def"}), {4, 1}, {{Qt::Key_Right, ctrl}}, "", L({"abc", "  def"}), {3, 2}},
        {"Ctrl+Left goes to the word's start", L({"abc def"}), {7, 1}, {{Qt::Key_Left, ctrl}}, "", L({"abc def"}), {5, 1}},
        {"Ctrl+Left from column 1 goes to the previous line's end", L({"abc", "d"}), {1, 2}, {{Qt::Key_Left, ctrl}}, "", L({"abc", "d"}), {4, 1}},
        {"Shift+End selects to the end", L({"abc"}), {2, 1}, {{Qt::Key_End, shift}}, "", L({"abc"}), {4, 1}, {2, 1}, {4, 1}},
        {"Shift+Down extends from the anchor", L({"abc", "def"}), {2, 1}, {{Qt::Key_Right, shift}, {Qt::Key_Down, shift}}, "", L({"abc", "def"}), {3, 2}, {2, 1}, {3, 2}},
        {"a movement without Shift clears the selection", L({"abc"}), {1, 1}, {{Qt::Key_Right, shift}, {Qt::Key_Right}}, "", L({"abc"}), {3, 1}},
        {"typing replaces the selection", L({"abc"}), {1, 1}, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, "X", L({"Xc"}), {2, 1}},
        {"Ctrl+I indents the selected lines", L({"a", "b", "c"}), {1, 1}, {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_I, ctrl}}, "", L({"  a", "  b", "c"}), {1, 3}, {1, 1}, {1, 3}},
        {"Ctrl+U unindents by the least indentation", L({"   a", " b", "c"}), {1, 1}, {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_U, ctrl}}, "", L({"  a", "b", "c"}), {1, 3}, {1, 1}, {1, 3}},
        {"Ctrl+A selects everything", L({"ab", "cde"}), {2, 1}, {{Qt::Key_A, ctrl}}, "", L({"ab", "cde"}), {2, 1}, {1, 1}, {4, 2}},
        {"Ctrl with a letter types nothing", L({"ab"}), {3, 1}, {{Qt::Key_Q, ctrl}}, "", L({"ab"}), {3, 1}},
        {"Alt with a letter types nothing", L({"ab"}), {3, 1}, {{Qt::Key_X, Qt::AltModifier}}, "", L({"ab"}), {3, 1}},
    };
    for (const KeyCase &c : cases) {
        // Names the row in a failure message, as the checks below are shared by the whole table.
        SCOPED_TRACE(c.Name);
        Start(c.Lines, c.Start.x(), c.Start.y());
        for (const KeyStroke &k : c.Keys)
            Key(k.Key, k.Mods);
        if (!c.Typed.isEmpty())
            Type(c.Typed);
        EXPECT_EQ(Memo->Lines(), c.Expected);
        EXPECT_EQ(Caret(), c.Caret);
        // Ordering the ends first keeps the check independent of the direction in which the keys
        // extended the selection.
        EXPECT_EQ(Ordered(*Memo), std::make_pair(c.SelStart, c.SelEnd));
    }
}

TEST_F(SynMemoTest, PageKeysMoveByTheVisibleLines)
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QString::number(i + 1);
    Start(lines);
    // The height of the window counted in text lines, not pixels; the expected positions below are
    // derived from it.
    const int visible = Memo->WindowSize().height();
    ASSERT_GT(visible, 3);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Caret().y(), visible);
    EXPECT_EQ(Memo->Offset().y(), visible - 1);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Caret().y(), 1) << "the view at the top takes the caret to line 1";
    EXPECT_EQ(Memo->Offset().y(), 0);
    Memo->SetPos(1, 100);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Caret().y(), 100);
    EXPECT_EQ(Memo->Offset().y(), 99) << "clamped to the last line";
}

TEST_F(SynMemoTest, SetPosClampsAndScrollsOneAxis)
{
    Start({QStringLiteral("abc"), QStringLiteral("d")});
    // Zero lies below both ranges, as lines and columns start at 1.
    Memo->SetPos(0, 0);
    EXPECT_EQ(Caret(), QPoint(1, 1));
    // Both values are too large and are limited separately: the line to the 2 that exist, the
    // column to the fixed limit and not to the length of "d".
    Memo->SetPos(5000, 9);
    EXPECT_EQ(Caret(), QPoint(1024, 2)) << "columns end at 1024 on a short line";
    EXPECT_GT(Memo->Offset().x(), 0) << "scrolled right";
    Memo->SetPos(1, 1);
    // Going back to column 1 has to undo the sideways scrolling as well, or the caret would be
    // left outside the view.
    EXPECT_EQ(Memo->Offset().x(), 0);
}

TEST_F(SynMemoTest, UndoStepsAreRunsOfTypingAndAtMost32)
{
    Start({QString()});
    Type(QStringLiteral("abc"));
    EXPECT_EQ(Memo->UndoCount(), 1) << "three characters typed in a row are one step";
    Memo->Undo();
    // The blanks that typing added behind the text belong to the same step, so the line is truly
    // empty again.
    EXPECT_EQ(Memo->Lines(), QStringList{QString()});
    EXPECT_EQ(Memo->UndoCount(), 0);
    Memo->Undo();
    EXPECT_EQ(Memo->Lines(), QStringList{QString()}) << "nothing left to undo";

    // Pressing End before each character breaks the run of typing, so the 33 characters become 33
    // steps, one more than the list holds.
    for (int i = 0; i < 33; ++i) {
        Key(Qt::Key_End);
        Type(QString::number(i % 10));
    }
    EXPECT_EQ(Memo->UndoCount(), 32);
    // 40 calls are more than the 32 steps kept; the surplus ones must change nothing.
    for (int i = 0; i < 40; ++i)
        Memo->Undo();
    // Step 33 pushed out the oldest, the typing of "0", so that character stays. It is trimmed
    // because typing at a line's end leaves blanks behind it.
    EXPECT_EQ(Memo->Lines().first().trimmed(), QStringLiteral("0")) << "the first edit can no longer be undone";
}

TEST_F(SynMemoTest, UndoRestoresTheCaretAndCtrlZUndoes)
{
    Start({QStringLiteral("begin"), QStringLiteral("end.")}, 6, 1);
    // Enter and the typing after it are two separate steps, which is why Ctrl+Z is pressed twice
    // below.
    Key(Qt::Key_Return);
    Type(QStringLiteral("x := 1;"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Memo->Lines(), QStringList({QStringLiteral("begin"), QStringLiteral("end.")}));
    EXPECT_EQ(Caret(), QPoint(6, 1));
}

TEST_F(SynMemoTest, ClipboardCopiesCutsAndPastesCleanText)
{
    Start({QStringLiteral("abc"), QStringLiteral("def")});
    Memo->SetSelection(QPoint(2, 1), QPoint(2, 2));
    EXPECT_EQ(Memo->SelText(), QStringLiteral("bc\r\nd"));
    Memo->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bc\r\nd"));
    Memo->CutToClipboard();
    // What is left of the first line, "a", joins what is left of the last, "ef".
    EXPECT_EQ(Memo->Lines(), QStringList{QStringLiteral("aef")});
    EXPECT_EQ(Caret(), QPoint(2, 1));
    Memo->PasteFromClipboard();
    // The cut left the caret at the place of the removed text, so pasting there restores both
    // lines.
    EXPECT_EQ(Memo->Lines(), QStringList({QStringLiteral("abc"), QStringLiteral("def")}));

    // Without a selection nothing is copied.
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    Memo->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));

    // Tabs stay, a lone CR and LF break lines, NUL goes.
    Start({QString()});
    // Four breaks or removals in one text: the lone CR, the NUL, the LF and the CR LF, which
    // counts as one break and not two.
    QApplication::clipboard()->setText(QStringLiteral("a\tb\rc") + QChar(0) + QStringLiteral("d\ne\r\nf"));
    Memo->PasteFromClipboard();
    // The NUL vanishes without splitting "cd". The last line ends in two blanks, as it does after
    // typing at a line's end.
    EXPECT_EQ(Memo->Lines(), QStringList({QStringLiteral("a\tb"), QStringLiteral("cd"), QStringLiteral("e"), QStringLiteral("f  ")}));
    EXPECT_EQ(Caret(), QPoint(2, 4));
}

TEST_F(SynMemoTest, ReadOnlyKeepsTheTextButNotTheCaretSelectionOrMarks)
{
    const QStringList lines{QStringLiteral("begin"), QStringLiteral("  x := 1;"), QStringLiteral("end.")};
    Start(lines, 3, 2);
    // Typed before the lock to leave one undo step, which the end of the test takes back.
    Type(QStringLiteral("ab"));
    Memo->SetReadOnly(true);
    // The clipboard is filled so that Ctrl+V and Shift+Insert would visibly change the text if
    // they got through. It also shows later whether the cut wrote to it.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    const std::pair<int, Qt::KeyboardModifiers> edits[] = {
        {Qt::Key_Return, Qt::NoModifier},  {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},     {Qt::Key_Y, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},  {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::ControlModifier}};
    const QStringList typed = Memo->Lines();
    for (const auto &[key, mods] : edits) {
        Key(key, mods);
        EXPECT_EQ(Memo->Lines(), typed) << key;
    }
    Type(QStringLiteral("zz"));
    // Committed text from an input method arrives as its own event and not as a key press, so it
    // has to be refused separately.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中"));
    QApplication::sendEvent(Memo.get(), &commit);
    Memo->Undo();
    // Gives Ctrl+I, the cut and SetSelText a real selection, so that they are refused because of
    // the lock and not for lack of something to work on.
    Memo->SetSelection(QPoint(1, 1), QPoint(1, 3));
    Key(Qt::Key_I, Qt::ControlModifier);
    Memo->CutToClipboard();
    Memo->SetSelText(QStringLiteral("set"));
    EXPECT_EQ(Memo->Lines(), typed);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pasted")) << "a cut that removes nothing copies nothing";

    // Moving, selecting, copying and the marks go on.
    Memo->SetSelection(QPoint(0, 0), QPoint(0, 0));
    Memo->SetPos(3, 2);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Memo->Bookmark(3), 1);
    Memo->ToggleBreakPoint(2, QString());
    EXPECT_TRUE(Memo->IsBreakPoint(2));

    // Editable again, and the undo list of before is still there.
    Memo->SetReadOnly(false);
    // A single Undo is enough to get from "ab" back to the first text, which shows that the
    // refused edits added no steps of their own.
    Memo->Undo();
    EXPECT_EQ(Memo->Lines(), lines);
}

TEST_F(SynMemoTest, SelTextOfPositionsBeyondTheLineEnds)
{
    Start({QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")});
    Memo->SetSelection(QPoint(9, 1), QPoint(9, 2));
    EXPECT_EQ(Memo->SelText(), QStringLiteral("cd")) << "a start beyond its line begins on the next";
    Memo->SetSelection(QPoint(3, 1), QPoint(2, 2));
    EXPECT_EQ(Memo->SelText(), QStringLiteral("\r\nc"));
    Memo->SetSelection(QPoint(0, 0), QPoint(0, 0));
    EXPECT_EQ(Memo->SelText(), QString());
}

// Find takes the text, whether case matters, and the position to search from, which it moves on
// when it succeeds. The match becomes the selection.
TEST_F(SynMemoTest, FindSearchesFromThePositionAndSkipsPastTheMatch)
{
    Start({QStringLiteral("x abab")});
    int from = 0;
    EXPECT_FALSE(Memo->Find(QStringLiteral("ab"), true, from)) << "a one-line text is not searched";

    Start({QStringLiteral("abab"), QStringLiteral("end")});
    EXPECT_TRUE(Memo->Find(QStringLiteral("ab"), true, from));
    // The match covers characters 1 and 2 and the search continues at 4, so the "ab" that starts
    // at character 3 is not found by the next call.
    EXPECT_EQ(from, 4);
    EXPECT_EQ(Memo->SelStart(), QPoint(1, 1));
    EXPECT_EQ(Memo->SelEnd(), QPoint(3, 1));
    EXPECT_FALSE(Memo->Find(QStringLiteral("ab"), true, from)) << "the search went on at position 4";
    // Starts from the top again, as the searches above moved the position on.
    from = 0;
    EXPECT_FALSE(Memo->Find(QStringLiteral("END"), true, from));
    EXPECT_TRUE(Memo->Find(QStringLiteral("END"), false, from));
    EXPECT_EQ(Caret(), QPoint(1, 2));
    EXPECT_EQ(Memo->SelText(), QStringLiteral("end"));
}

TEST_F(SynMemoTest, PlainPositionCountsLineBreaksAsTwo)
{
    Start({QStringLiteral("abc"), QStringLiteral("de")}, 2, 2);
    // The position counts from 1: three characters of "abc", two for the break, then column 2,
    // which makes 7.
    EXPECT_EQ(Memo->GetPlainPos(), 7);
    // QString::mid counts from 0, hence the 1 taken off: index 6 of "abc", CR, LF, "de" is the e
    // under the caret.
    EXPECT_EQ(Memo->Text().mid(Memo->GetPlainPos() - 1, 1), QStringLiteral("e"));
}

TEST_F(SynMemoTest, LinesLongerThanTheColumnLimitKeepEveryCharacter)
{
    // 1503 characters, with an end that differs from the rest so that a cut at column 1024 would
    // show.
    const QString longLine = QString(1500, QLatin1Char('a')) + QStringLiteral("END");
    Start({longLine, QStringLiteral("x")});
    Key(Qt::Key_End);
    EXPECT_EQ(Caret().x(), 1024) << "the caret stops at the last column";
    Type(QStringLiteral("!"));
    EXPECT_EQ(Memo->Lines().first(), longLine) << "a line without room takes nothing typed";
    Memo->SelectAll();
    // The selection reaches the real end of the line and not just the last column the caret can
    // stand in.
    EXPECT_EQ(Memo->SelText(), longLine + QStringLiteral("\r\nx"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Memo->Lines().first(), longLine.mid(1)) << "deleting before the last column still works";
}

// Columns run from 1 to 1024 whatever the author does: keys, a click on a line scrolled far to
// the right, and typing at the last columns never put the caret or a typed character past it.
TEST_F(SynMemoTest, CodeColumnsClamped)
{
    const QString longLine = QString(1100, QLatin1Char('b'));
    // Leaves exactly columns 1022, 1023 and 1024 free.
    const QString pad1021 = QString(1021, QLatin1Char('a'));
    struct Case
    {
        const char *Name;
        QStringList Lines;
        QPoint Start;
        std::vector<int> Keys;
        QString Typed;
        // The first line afterwards (null: as it was) and the caret.
        QString Line;
        QPoint Caret;
    };
    // In the row with "abc" the line is padded with 1020 blanks to 1023 characters, x takes column
    // 1024, and y and z are dropped. In the next row w, x and y fill columns 1022 to 1024 and z is
    // dropped. The caret stays at 1024 in both, as it cannot stand behind the last character.
    const Case cases[] = {
        {"End on a long line", {longLine}, {1, 1}, {Qt::Key_End}, {}, {}, {1024, 1}},
        {"Right at the last column", {longLine}, {1020, 1}, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                                             Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, {}, {}, {1024, 1}},
        {"Down from a long line keeps the last column", {longLine, QStringLiteral("x")}, {1, 1},
         {Qt::Key_End, Qt::Key_Down}, {}, {}, {1024, 2}},
        {"typing at the last column of a short line", {QStringLiteral("abc")}, {5000, 1}, {}, QStringLiteral("xyz"),
         QString(1023 - 3, QLatin1Char(' ')).prepend(QStringLiteral("abc")) + QStringLiteral("x  "), {1024, 1}},
        {"typing runs up to the last column", {pad1021}, {1022, 1}, {}, QStringLiteral("wxyz"),
         pad1021 + QStringLiteral("wxy  "), {1024, 1}},
        {"a long line takes nothing typed", {longLine}, {5, 1}, {}, QStringLiteral("q"), {}, {5, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Lines, c.Start.x(), c.Start.y());
        for (const int key : c.Keys)
            Key(key);
        Type(c.Typed);
        // Null, not merely empty, stands for an unchanged line, so a row could still expect an
        // empty one.
        EXPECT_EQ(Memo->Lines().first(), c.Line.isNull() ? c.Lines.first() : c.Line);
        EXPECT_EQ(Caret(), c.Caret);
        // Trimmed because the two blanks behind typed text may lie past the limit. A line that was
        // longer from the start may keep its length, but not grow.
        EXPECT_LE(Memo->Lines().first().trimmed().size(), std::max<qsizetype>(1024, c.Lines.first().size()));
    }

    // A click far right of the last column, on a long line scrolled to its end.
    Start({longLine});
    Memo->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    // Without this the click below could land in an ordinary column and the clamping would not be
    // tested.
    ASSERT_GT(Memo->Offset().x() + Memo->WindowSize().width(), 1024) << "the view shows the line's end";
    QTest::mouseClick(Memo->viewport(), Qt::LeftButton, {}, QPoint(Memo->viewport()->width() - 4, 5));
    EXPECT_EQ(Caret(), QPoint(1024, 1));
    Type(QStringLiteral("z"));
    EXPECT_EQ(Memo->Lines().first(), longLine);
}

TEST_F(SynMemoTest, WideCharactersTakeTwoCells)
{
    // The first wide character is in column 7 and the second in column 8. Columns count
    // characters, while places on the screen count cells.
    Start({QStringLiteral("s := '中文abc';")});
    const int gutter = Memo->GutterWidth();
    const int cw = Memo->CharWidth();
    Memo->SetPos(7, 1);
    EXPECT_EQ(Memo->CaretPoint().x(), gutter + 6 * cw);
    Memo->SetPos(9, 1);
    // Six narrow cells and two wide characters of two cells each make 10, although only 8
    // characters lie before column 9.
    EXPECT_EQ(Memo->CaretPoint().x(), gutter + 10 * cw) << "after two wide characters";
    // A click on the right half of 中 puts the caret between 中 and 文.
    QTest::mouseClick(Memo->viewport(), Qt::LeftButton, {}, QPoint(gutter + 7 * cw + cw / 2, 5));
    EXPECT_EQ(Caret(), QPoint(8, 1));
    QTest::mouseClick(Memo->viewport(), Qt::LeftButton, {}, QPoint(gutter + 6 * cw + 2, 5));
    EXPECT_EQ(Caret(), QPoint(7, 1)) << "the left half of 中 puts it before";
    // One press crosses the whole wide character, from column 7 to 8, so Delete then removes the
    // second one.
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("s := '中abc';"));
}

TEST_F(SynMemoTest, InputMethodsComposeInlineAndCommitOneStep)
{
    Start({QStringLiteral("x := '';")}, 7, 1);
    QInputMethodEvent preedit(QStringLiteral("zhong"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 5, 1)});
    QApplication::sendEvent(Memo.get(), &preedit);
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("x := 'zhong';")) << "composed text shows inline";
    // The caret stood in column 7 and follows the composition's cursor, 5 characters on.
    EXPECT_EQ(Caret(), QPoint(12, 1));
    QInputMethodEvent shorter(QStringLiteral("zh"), {});
    QApplication::sendEvent(Memo.get(), &shorter);
    // New composed text replaces the earlier composed text instead of being added to it.
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("x := 'zh';"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(Memo.get(), &commit);
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("x := '中文';"));
    // Column 7 plus two characters; their double width does not count in columns.
    EXPECT_EQ(Caret(), QPoint(9, 1));
    Memo->Undo();
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("x := '';")) << "the whole composition is one undo step";

    QInputMethodEvent cancel(QStringLiteral("ab"), {});
    QApplication::sendEvent(Memo.get(), &cancel);
    // An event with neither composed nor committed text ends the composition, and the text shown
    // so far has to go again.
    QInputMethodEvent empty;
    QApplication::sendEvent(Memo.get(), &empty);
    EXPECT_EQ(Memo->Lines().first(), QStringLiteral("x := '';")) << "a cancelled composition leaves nothing";
}

TEST_F(SynMemoTest, ScriptFilesLoadOnlyWhenTheyAreText)
{
    QTemporaryDir dir;
    // Writes a file and returns its full path. The file object is destroyed on return, which
    // closes the file, so its bytes are on disk before the memo loads it.
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        QFile f(dir.filePath(QString::fromLatin1(Name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return f.fileName();
    };
    Start({QStringLiteral("keep")});
    // The first text is split into two literals because the letters b and e would otherwise be
    // read as part of the hex escape before them. The second needs its length of 6, or it would
    // end at the NUL.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        bool Loads;
    } cases[] = {{"good.pas", "\xEF\xBB\xBF" "begin\r\n  x := '\xE4\xB8\xAD';\rend.", true},
                 {"binary.pas", QByteArray("be\0gin", 6), false},
                 {"latin1.pas", "caf\xE9", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Start({QStringLiteral("keep")});
        QString error;
        EXPECT_EQ(Memo->LoadFromFile(write(c.Name, c.Bytes), &error), c.Loads);
        // The error text is filled exactly when loading fails.
        EXPECT_EQ(error.isEmpty(), c.Loads);
        if (c.Loads)
            EXPECT_EQ(Memo->Lines(), QStringList({QStringLiteral("begin"), QStringLiteral("  x := '中';"), QStringLiteral("end.")}));
        else
            EXPECT_EQ(Memo->Lines(), QStringList{QStringLiteral("keep")});
    }
    Start({QStringLiteral("keep")});
    // The error argument may be left out.
    EXPECT_FALSE(Memo->LoadFromFile(dir.filePath(QStringLiteral("missing.pas"))));
    EXPECT_EQ(Memo->Lines(), QStringList{QStringLiteral("keep")});

    Start({QStringLiteral("a"), QStringLiteral("中")});
    const QString saved = dir.filePath(QStringLiteral("saved.pas"));
    ASSERT_TRUE(Memo->SaveToFile(saved));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saved as UTF-8 with CR LF between the lines, nothing in front of the first and no break
    // after the last.
    EXPECT_EQ(f.readAll(), QByteArray("a\r\n\xE4\xB8\xAD"));
}

TEST_F(SynMemoTest, EventsFollowCaretAndText)
{
    int positions = 0;
    int changes = 0;
    Memo->OnChangePos = [&] { ++positions; };
    Memo->OnChangeText = [&] { ++changes; };
    // The handlers are set before this call on purpose, so that a change reported by setting the
    // lines would be counted.
    Start({QStringLiteral("abc")});
    EXPECT_EQ(changes, 0) << "setting the lines is no edit";
    // Drops whatever position calls came with the new lines, so that the next check counts one key
    // only.
    positions = 0;
    Key(Qt::Key_Right);
    EXPECT_EQ(positions, 1);
    Type(QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Memo->Modified());
    Memo->ShowMessage(QStringLiteral("Error"));
    EXPECT_EQ(Memo->Message(), QStringLiteral("Error"));
    Key(Qt::Key_Left);
    EXPECT_TRUE(Memo->Message().isEmpty()) << "the message lives until the caret moves";
}

TEST_F(SynMemoTest, CtrlAIsPassedOnAndCopyKeysAreNot)
{
    Start({QStringLiteral("abc")});
    // The event is built and sent by hand because its accepted flag has to be read afterwards.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(Memo.get(), &selectAll);
    EXPECT_FALSE(selectAll.isAccepted()) << "the window's own short cut still sees Ctrl+A";
    EXPECT_TRUE(Memo->HasSelection());
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(Memo.get(), &copy);
    EXPECT_TRUE(copy.isAccepted());
}

TEST_F(SynMemoTest, DoubleClickSelectsTheWord)
{
    Start({QStringLiteral("  Memo1.Text := x;")});
    const int cw = Memo->CharWidth();
    // Four cells and two pixels into the text is the first m of Memo1. The word ends at the dot,
    // so Text is not selected.
    const QPoint at(Memo->GutterWidth() + 4 * cw + 2, 5);
    QTest::mouseDClick(Memo->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Memo->SelText(), QStringLiteral("Memo1"));
    // Dragging selects from the press to the pointer.
    QTest::mousePress(Memo->viewport(), Qt::LeftButton, {}, QPoint(Memo->GutterWidth() + 2, 5));
    // Built by hand so that the move carries the left button as held down, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(Memo->GutterWidth() + 6 * cw + 2, 5), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Memo->viewport(), &move);
    QTest::mouseRelease(Memo->viewport(), Qt::LeftButton, {}, QPoint(Memo->GutterWidth() + 6 * cw + 2, 5));
    // Six cells from the start: the two blanks and four letters.
    EXPECT_EQ(Memo->SelText(), QStringLiteral("  Memo"));
}

} // namespace
