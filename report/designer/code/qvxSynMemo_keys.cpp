// The editor's keyboard and mouse: the key-down commands, typing, word movement, the editing
// keys that change lines (Enter, Backspace, Delete, Ctrl+Y, block indent) and the mouse.
#include "code/qvxSynMemo.h"

#include "QtGuard.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Turns key, mouse, wheel and drag events into caret moves, selection changes and edits. A key
// press goes to KeyDown first, and what that doesn't consume goes to TypeText; ConsumesKey and
// TypesText tell beforehand, on a shortcut override, which keys the editor claims. Enter,
// Backspace, Delete and Ctrl+Y share one order: stop when read-only, take the undo snapshot,
// change the lines, shift the marks if the line count changed, place the caret, then call
// DropCodesFrom and TextChanged. Caret columns and lines count from 1, while InsertLine,
// RemoveLine and the bookmarks take line indexes from 0.
bool IsBlankLine(const QString &S)
{
    for (QChar ch : S)
        if (ch.unicode() > 32)
            return false;
    return true;
}

// Column (from 1) of the first non-blank character; 0 for a blank line.
int FirstNonBlank(const QString &S)
{
    // Blank means a code up to 32, so tabs and control characters count as well as spaces.
    for (qsizetype i = 0; i < S.size(); ++i)
        if (S.at(i).unicode() > 32)
            return int(i) + 1;
    return 0;
}

QString TrimRight(const QString &S)
{
    qsizetype n = S.size();
    while (n > 0 && S.at(n - 1).unicode() <= 32)
        --n;
    return S.left(n);
}

bool IsNavigationKey(int Key)
{
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

// The digit of a bookmark key. With Shift a keyboard may report the shifted symbol of the
// digit key (US layout) instead of the digit.
int DigitOfKey(int Key, bool Shift)
{
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
        return Key - Qt::Key_0;
    if (!Shift)
        return -1;
    // The index in the table is the digit, so the symbol of Shift+0 comes first: Key_At stands at
    // index 2 and gives 2.
    static const int shifted[] = {Qt::Key_ParenRight, Qt::Key_Exclam,    Qt::Key_At,       Qt::Key_NumberSign, Qt::Key_Dollar,
                                  Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,  Qt::Key_ParenLeft};
    for (int d = 0; d < 10; ++d)
        if (Key == shifted[d])
            return d;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Keys

bool TqvxSyntaxMemo::event(QEvent *Event)
{
    // Keys the editor uses itself must reach it before the window's short cuts take them.
    if (Event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (ConsumesKey(key->key(), key->modifiers()) || TypesText(key->text(), key->modifiers())) {
            Event->accept();
            return true;
        }
    }
    return TqvxScrollWin::event(Event);
}

// Must agree with the keys KeyDown returns true for, because a key refused here can be taken by a
// window shortcut before it arrives as a key press.
bool TqvxSyntaxMemo::ConsumesKey(int Key, Qt::KeyboardModifiers Shift) const
{
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    if (IsNavigationKey(Key))
        return true;
    switch (Key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Insert:
    case Qt::Key_Delete: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return !(Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    case Qt::Key_Space: return ctrl && OnCodeCompletion != nullptr;
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_I:
    case Qt::Key_U:
    case Qt::Key_Z: return ctrl;
    default: return false;
    }
}

void TqvxSyntaxMemo::keyPressEvent(QKeyEvent *Event)
{
    bool consumed = false;
    GuardedCall("TqvxSyntaxMemo::keyPressEvent", [&] {
        FTempPos = FPos;
        consumed = KeyDown(Event->key(), Event->modifiers());
        // Typing leaves consumed false, so the event of a typed character is ignored too and
        // travels on to the parent.
        if (!consumed)
            TypeText(Event->text(), Event->modifiers());
    });
    // Ctrl+A, Ctrl+Y and the bookmark keys act here and still reach the window.
    if (consumed)
        Event->accept();
    else
        Event->ignore();
}

bool TqvxSyntaxMemo::TypesText(const QString &Text, Qt::KeyboardModifiers Shift)
{
    // Ctrl or Alt alone make a command (Alt+X leaves the designer), never a character; Ctrl with
    // Alt together is the right Alt of a keyboard's third level, which types.
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    const bool alt = Shift.testFlag(Qt::AltModifier);
    if (ctrl != alt || Shift.testFlag(Qt::MetaModifier))
        return false;
    // One printable character is enough; TypeText filters control characters out of the rest.
    // Enter with a modifier types nothing, as its text is a control character.
    return std::any_of(Text.begin(), Text.end(), [](QChar ch) { return ch.unicode() >= 0x20; });
}

void TqvxSyntaxMemo::TypeText(const QString &Text, Qt::KeyboardModifiers Shift)
{
    if (!TypesText(Text, Shift))
        return;
    QString typed;
    for (QChar ch : Text)
        if (ch.unicode() >= 0x21 || ch.unicode() == 0x20)
            typed += ch;
    // Tested before anything changes, so text that would make the line too long is refused whole,
    // not cut.
    if (typed.isEmpty() || !FitsInColumns(typed))
        return;
    ReplaceSelection(typed);
    FMoved = false;
}

// Builds the resulting line without touching the text. With "abc", the caret in column 6 and "x"
// typed, two blanks fill columns 4 and 5 and the line is "abc  x", 6 columns. For a selection over
// several lines the head comes from the first line and the tail from the last.
bool TqvxSyntaxMemo::FitsInColumns(const QString &Typed) const
{
    QPoint a, b;
    if (!OrderedSelection(a, b))
        a = b = FPos;
    // The line as typing leaves it: blanks up to the start, the typed text, the rest after the end.
    const QString last = LineAt(b.y());
    const QString start = LineAt(a.y()).left(a.x() - 1);
    const QString line = start + QString(a.x() - 1 - start.size(), QLatin1Char(' ')) + Typed
                         + last.mid(std::min(b.x(), int(last.size()) + 1) - 1);
    return TrimmedLength(line) <= FMaxLength;
}

bool TqvxSyntaxMemo::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    const bool alt = Shift.testFlag(Qt::AltModifier);
    const int x = FPos.x();
    const int y = FPos.y();
    if (IsNavigationKey(Key)) {
        const int visible = std::max(1, FWindowSize.height());
        switch (Key) {
        case Qt::Key_Left:
            // A surrogate pair is one character, so the caret steps over both halves: with the low
            // half in column 4, Left goes from column 5 to 3. At the edges the arrow keys ask for
            // a place one step outside, and limiting it is left to SetPos.
            if (ctrl)
                WordLeft();
            else
                SetPos(x - 1 >= 2 && LineAt(y).size() >= x - 1 && LineAt(y).at(x - 2).isLowSurrogate() ? x - 2 : x - 1, y);
            break;
        case Qt::Key_Right:
            if (ctrl)
                WordRight();
            else
                SetPos(x < LineAt(y).size() && LineAt(y).at(x - 1).isHighSurrogate() ? x + 2 : x + 1, y);
            break;
        case Qt::Key_Up: SetPos(x, y - 1); break;
        case Qt::Key_Down: SetPos(x, y + 1); break;
        case Qt::Key_Home: SetPos(1, ctrl ? 1 : y); break;
        case Qt::Key_End: {
            const int line = ctrl ? LineCount() : y;
            SetPos(TrimmedLength(LineAt(line)) + 1, line);
            break;
        }
        case Qt::Key_PageUp: {
            int top = FOffset.y();
            int target = y;
            if (top > visible) {
                top -= visible - 1;
                target -= visible - 1;
            } else if (top == 0) {
                target = 1;
            } else {
                target -= top;
                top = 0;
            }
            FOffset.setY(top);
            SetPos(x, target);
            viewport()->update();
            break;
        }
        case Qt::Key_PageDown: {
            int top = FOffset.y();
            int target = y;
            if (top + visible < LineCount()) {
                top += visible - 1;
                target += visible - 1;
            } else {
                top = LineCount();
                target = LineCount();
            }
            FOffset.setY(top);
            SetPos(x, target);
            viewport()->update();
            break;
        }
        default: break;
        }
        FMoved = true;
        ExtendOrClear(shift);
        return true;
    }
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl || alt || shift)
            return false;
        DoEnter();
        FMoved = true;
        return true;
    case Qt::Key_Tab:
        DoTab();
        FMoved = true;
        return true;
    case Qt::Key_Backspace:
        // Selecting the word first lets DoBackspace remove it as an ordinary selection.
        if (ctrl && !HasSelection())
            SelectWordAtCaret();
        DoBackspace();
        FMoved = true;
        return true;
    case Qt::Key_Delete:
        if (shift && !ctrl) {
            CutToClipboard();
        } else {
            if (ctrl && !HasSelection()) {
                const QPoint caret = FPos;
                // Moves the caret one column on, so that the word starting at or after it is found
                // rather than the one ending there: in "foo bar" with the caret in column 4, "bar"
                // is selected. A caret inside a word takes the whole word, its part before the
                // caret included. SelectWordAtCaret moves the caret, so it is put back afterwards.
                FPos.setX(x + 1);
                SelectWordAtCaret();
                FPos = caret;
                QPoint a, b;
                // With no word ending past the caret, the single column before it is selected
                // instead.
                if (!OrderedSelection(a, b) || !Less(caret, b))
                    SetSelection(QPoint(std::max(1, x - 1), y), QPoint(x, y));
            }
            DoDelete();
        }
        FMoved = true;
        return true;
    case Qt::Key_Insert:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        FMoved = true;
        return true;
    default: break;
    }
    if (!ctrl)
        return false;
    if (const int digit = DigitOfKey(Key, shift); digit >= 0) {
        if (shift) {
            // A line without a bookmark gets this digit, and the same digit again removes it. A
            // line marked with another digit stays as it is.
            const int mark = IsBookmark(y - 1);
            if (mark < 0)
                AddBookmark(y - 1, digit);
            else if (mark == digit)
                DeleteBookmark(digit);
        } else {
            GotoBookmark(digit);
        }
        return false;
    }
    switch (Key) {
    case Qt::Key_Space:
        if (!OnCodeCompletion)
            return false;
        ShowCompletion();
        return true;
    case Qt::Key_C: CopyToClipboard(); return true;
    case Qt::Key_V: PasteFromClipboard(); return true;
    case Qt::Key_X: CutToClipboard(); return true;
    case Qt::Key_Z: Undo(); return true;
    case Qt::Key_I:
    case Qt::Key_U:
        // Without a selection nothing is indented, but the key is still consumed.
        if (HasSelection())
            BlockIndent(Key == Qt::Key_I);
        return true;
    case Qt::Key_A: SelectAll(); return false;
    case Qt::Key_Y: DoDeleteLine(); return false;
    default: return false;
    }
}

// Skips back over non-word characters, then over the word: in "foo bar", column 5 leads to column
// 1. From column 1 the caret goes to the end of the previous line, trailing blanks included.
void TqvxSyntaxMemo::WordLeft()
{
    int x = FPos.x();
    int y = FPos.y();
    if (x <= 1) {
        if (y > 1)
            SetPos(int(LineAt(y - 1).size()) + 1, y - 1);
        return;
    }
    const QString line = LineAt(y);
    // The caret may stand past the end of the line, so the index is limited to its length.
    int i = std::min(x - 1, int(line.size()));
    while (i > 0 && !IsWordChar(line.at(i - 1)))
        --i;
    while (i > 0 && IsWordChar(line.at(i - 1)))
        --i;
    SetPos(i + 1, y);
}

// Stops behind the last word before changing lines: in "foo bar", column 5 leads to column 8, and
// the next press goes to the first word of the line below. If that line has no word, the caret
// lands behind its last non-blank character. On the last line nothing happens.
void TqvxSyntaxMemo::WordRight()
{
    const int x = FPos.x();
    int y = FPos.y();
    QString line = LineAt(y);
    int end = TrimmedLength(line);
    int i = x - 1;
    if (x > end) {
        // Past the last word of the line: the next line's first word.
        if (y >= LineCount())
            return;
        ++y;
        line = LineAt(y);
        end = TrimmedLength(line);
        i = 0;
        while (i < end && !IsWordChar(line.at(i)))
            ++i;
        SetPos(i + 1, y);
        return;
    }
    while (i < end && IsWordChar(line.at(i)))
        ++i;
    while (i < end && !IsWordChar(line.at(i)))
        ++i;
    SetPos(i + 1, y);
}

void TqvxSyntaxMemo::SelectWordAtCaret()
{
    const int y = FPos.y();
    const QString line = LineAt(y);
    const int n = int(line.size());
    int i = std::min(FPos.x() - 1, n);
    // A caret directly behind a word counts as on it. Among other characters the search goes left
    // to the nearest word; if there is none, the selection is empty, at column 1.
    const bool onWord = (i < n && IsWordChar(line.at(i))) || (i > 0 && IsWordChar(line.at(i - 1)));
    if (!onWord)
        while (i > 0 && !IsWordChar(line.at(i - 1)))
            --i;
    while (i > 0 && IsWordChar(line.at(i - 1)))
        --i;
    int j = i;
    while (j < n && IsWordChar(line.at(j)))
        ++j;
    SetPos(i + 1, y);
    SetSelection(QPoint(i + 1, y), QPoint(j + 1, y));
}

QPoint TqvxSyntaxMemo::PointToPos(const QPoint &Point) const
{
    const int line = Point.y() / FCharHeight + FOffset.y() + 1;
    const int cell = (Point.x() - FGutterWidth) / FCharWidth + FOffset.x();
    // The line is limited for the column lookup alone; the returned line may lie below the text,
    // as after a click under the last line.
    return QPoint(ColumnOfCell(std::clamp(line, 1, LineCount()), cell), line);
}

// ---------------------------------------------------------------------------------------------
// Editing keys

void TqvxSyntaxMemo::DoEnter()
{
    if (FReadOnly)
        return;
    TakeUndoSnapshot();
    const int x = FPos.x();
    const int y = FPos.y();
    const QString line = TrimRight(LineAt(y));
    const QString left = TrimRight(line.left(x - 1));
    const QString right = line.mid(x - 1);
    SetLine(y, left);
    // Index y from 0 is line y + 1, directly below the caret's line.
    InsertLine(y, right);
    // At column 1 the whole text moves down, so the shift starts one line earlier and the marks of
    // the caret's line go with it.
    ShiftMarks(x == 1 ? y - 1 : y, 1);
    // The indentation below goes in through ReplaceSelection, which would otherwise overwrite the
    // selected text.
    ClearSelection();
    SetPos(1, y + 1);
    DropCodesFrom(y);
    TextChanged();
    // The new line takes the indentation of the line above (the caret's, when that is blank).
    const int indent = IsBlankLine(left) ? x - 1 : FirstNonBlank(left) - 1;
    if (indent > 0)
        ReplaceSelection(QString(indent, QLatin1Char(' ')));
}

void TqvxSyntaxMemo::DoTab()
{
    const int x = FPos.x();
    // Fills up to the next column divisible by 8: column 1 gets 7 blanks and ends at 8, column 8
    // gets 8 and ends at 16.
    ReplaceSelection(QString((x / 8 + 1) * 8 - x, QLatin1Char(' ')));
}

// Backspace and Delete first clear the message line and take a selection away whole; true when
// that leaves nothing more for the key to do.
bool TqvxSyntaxMemo::DeletionDone()
{
    // Read-only text also answers true, which makes the callers stop before they change anything.
    if (FReadOnly)
        return true;
    if (!FMessage.isEmpty()) {
        FMessage.clear();
        viewport()->update();
    }
    if (HasSelection()) {
        ReplaceSelection(QString());
        return true;
    }
    return false;
}

void TqvxSyntaxMemo::DoBackspace()
{
    if (DeletionDone())
        return;
    const int x = FPos.x();
    const int y = FPos.y();
    QString line = LineAt(y);
    if (x > 1) {
        TakeUndoSnapshot();
        const int first = FirstNonBlank(line);
        // On a blank line, or with the caret on the first non-blank character, Backspace
        // unindents. With the caret in column 9 and earlier lines starting in columns 9 and 5, the
        // target is 5 and columns 5 to 8 are removed.
        if (first == 0 || x == first) {
            // Unindent to the indentation of the nearest earlier line indented less.
            int target = 0;
            for (int k = y - 1; k >= 1 && target == 0; --k) {
                const int c = FirstNonBlank(LineAt(k));
                if (c > 0 && c < x)
                    target = c;
            }
            if (target == 0)
                target = y == 1 ? x - 1 : std::max(1, FirstNonBlank(LineAt(1)));
            // Backspace always takes the caret left.
            target = std::clamp(target, 1, x - 1);
            // A caret past the end of the line may have fewer characters to remove, or none; then
            // it just moves.
            if (target - 1 < line.size())
                line.remove(target - 1, std::min<qsizetype>(x - target, line.size() - (target - 1)));
            SetLine(y, line);
            SetPos(target, y);
        } else {
            int from = x - 1;
            // The low half of a surrogate pair takes its high half with it, so no lone half stays
            // in the text.
            if (from >= 2 && from <= line.size() && line.at(from - 1).isLowSurrogate())
                --from;
            if (from <= line.size())
                line.remove(from - 1, x - from);
            SetLine(y, line);
            SetPos(from, y);
        }
        DropCodesFrom(y);
        TextChanged();
        return;
    }
    if (y == 1)
        return;
    TakeUndoSnapshot();
    // Joins the line to the one above without that line's trailing blanks; the caret lands where
    // the two parts meet.
    const QString previous = TrimRight(LineAt(y - 1));
    SetLine(y - 1, previous + line);
    RemoveLine(y - 1);
    ShiftMarks(y, -1);
    SetPos(int(previous.size()) + 1, y - 1);
    DropCodesFrom(y - 1);
    TextChanged();
}

void TqvxSyntaxMemo::DoDelete()
{
    if (DeletionDone())
        return;
    const int x = FPos.x();
    const int y = FPos.y();
    QString line = LineAt(y);
    if (x <= line.size()) {
        TakeUndoSnapshot();
        line.remove(x - 1, line.at(x - 1).isHighSurrogate() && x < line.size() ? 2 : 1);
        SetLine(y, line);
    } else if (y < LineCount()) {
        TakeUndoSnapshot();
        // Padding puts the next line's text at the caret: "ab" with the caret in column 5 becomes
        // "ab" and two blanks before the joined text.
        SetLine(y, line.leftJustified(x - 1, QLatin1Char(' ')) + LineAt(y + 1));
        RemoveLine(y);
        ShiftMarks(y, -1);
    } else {
        // At the end of the last line nothing changes, so no undo snapshot is taken.
        return;
    }
    SetPos(x, y);
    DropCodesFrom(y);
    TextChanged();
}

void TqvxSyntaxMemo::DoDeleteLine()
{
    if (FReadOnly)
        return;
    TakeUndoSnapshot();
    FMoved = true;
    const int y = FPos.y();
    ClearSelection();
    // The last line is emptied instead of removed, so the text keeps at least one line.
    if (y >= LineCount()) {
        SetLine(y, QString());
        SetPos(1, y);
    } else {
        RemoveLine(y - 1);
        ShiftMarks(y, -1);
        SetPos(FPos.x(), y);
    }
    DropCodesFrom(y);
    TextChanged();
}

void TqvxSyntaxMemo::BlockIndent(bool Indent)
{
    QPoint a, b;
    if (FReadOnly || !OrderedSelection(a, b))
        return;
    const int firstLine = std::min(a.y(), LineCount());
    int lastLine = std::min(b.y(), LineCount());
    // A selection that ends in column 1 holds no character of that last line, so the line is left
    // out.
    if (lastLine > firstLine && b.x() == 1)
        --lastLine;
    FMoved = true;
    TakeUndoSnapshot();
    if (Indent) {
        for (int k = firstLine; k <= lastLine; ++k)
            SetLine(k, QStringLiteral("  ") + LineAt(k));
    } else {
        // Takes off at most 2 columns, and no more than the least indented non-blank line has, so
        // the lines keep their places relative to each other: indents of 4, 1 and 6 all lose 1. If
        // one line has no indent, nothing moves.
        int least = 2;
        for (int k = firstLine; k <= lastLine; ++k)
            if (const int c = FirstNonBlank(LineAt(k)); c > 0)
                least = std::min(least, c - 1);
        for (int k = firstLine; k <= lastLine && least > 0; ++k)
            if (!IsBlankLine(LineAt(k)))
                SetLine(k, LineAt(k).mid(least));
    }
    FMoved = true;
    DropCodesFrom(a.y());
    viewport()->update();
    TextChanged();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TqvxSyntaxMemo::mousePressEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxSyntaxMemo::mousePressEvent", [&] {
        // Drops a single press and resets the flag.
        if (FDoubleClicked) {
            FDoubleClicked = false;
            return;
        }
        FMoved = true;
        setFocus(Qt::MouseFocusReason);
        const QPoint point = Event->position().toPoint();
        FGutterPressed = point.x() < FGutterWidth;
        FDown = Event->button() == Qt::LeftButton;
        const QPoint previous = FPos;
        const QPoint pos = PointToPos(point);
        SetPos(pos.x(), pos.y());
        if (Event->modifiers().testFlag(Qt::ShiftModifier)) {
            // With Shift, a selection grows from the caret's old place; an existing one keeps its
            // start and moves its end.
            if (!HasSelection())
                FSelStart = previous;
            FSelEnd = FPos;
            viewport()->update();
        } else {
            ClearSelection();
        }
        // Anchor for a drag that starts with this press.
        FTempPos = FPos;
    });
}

void TqvxSyntaxMemo::mouseMoveEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxSyntaxMemo::mouseMoveEvent", [&] {
        const QPoint point = Event->position().toPoint();
        viewport()->setCursor(point.x() < FGutterWidth ? Qt::ArrowCursor : Qt::IBeamCursor);
        // The button state is tested besides FDown, so a release that never arrived doesn't leave
        // the drag going.
        if (!FDown || !Event->buttons().testFlag(Qt::LeftButton))
            return;
        const QPoint pos = PointToPos(point);
        if (pos == FPos)
            return;
        SetPos(pos.x(), pos.y());
        // The anchor is set while nothing is selected; after that just the end follows the mouse,
        // so dragging back past the start works too.
        if (!HasSelection())
            FSelStart = FTempPos;
        FSelEnd = FPos;
        viewport()->update();
    });
}

void TqvxSyntaxMemo::mouseReleaseEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxSyntaxMemo::mouseReleaseEvent", [&] {
        FDown = false;
        const bool inGutter = Event->position().toPoint().x() < FGutterWidth;
        // Press and release must both be in the gutter, so a drag that starts or ends in the text
        // toggles no breakpoint.
        if (FGutterPressed && inGutter && FShowGutter)
            ToggleBreakPoint(FPos.y(), QString());
        FGutterPressed = false;
    });
}

void TqvxSyntaxMemo::mouseDoubleClickEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxSyntaxMemo::mouseDoubleClickEvent", [&] {
        const QPoint point = Event->position().toPoint();
        if (point.x() < FGutterWidth)
            return;
        // Ends the drag state, so a small mouse move before the release doesn't change the word
        // selection.
        FDown = false;
        FMoved = true;
        const QPoint pos = PointToPos(point);
        SetPos(pos.x(), pos.y());
        SelectWordAtCaret();
    });
}

void TqvxSyntaxMemo::wheelEvent(QWheelEvent *Event)
{
    // Integer division: a delta smaller than 120 gives 0 and the event is passed on.
    const int notches = Event->angleDelta().y() / 120;
    if (notches == 0) {
        Event->ignore();
        return;
    }
    // Scrolling leaves the caret where it is and can bring the last line up to the top row, but no
    // further.
    FOffset.setY(std::clamp(FOffset.y() - notches * SmallChange, 0, std::max(0, LineCount() - 1)));
    UpdateScrollBars();
    viewport()->update();
    Event->accept();
}

void TqvxSyntaxMemo::dragEnterEvent(QDragEnterEvent *Event)
{
    bool accept = false;
    // Refused unless the text is editable and the handler agrees to the data; dragMoveEvent asks
    // again on each move.
    GuardedCall("TqvxSyntaxMemo::dragEnterEvent", [&] { accept = !FReadOnly && OnDragOver && OnDragOver(Event->mimeData()); });
    if (accept)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TqvxSyntaxMemo::dragMoveEvent(QDragMoveEvent *Event)
{
    bool accept = false;
    GuardedCall("TqvxSyntaxMemo::dragMoveEvent", [&] { accept = !FReadOnly && OnDragOver && OnDragOver(Event->mimeData()); });
    if (accept)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TqvxSyntaxMemo::dropEvent(QDropEvent *Event)
{
    GuardedCall("TqvxSyntaxMemo::dropEvent", [&] {
        // The handler gets the data without the drop position, and the caret is not moved here.
        if (OnDragDrop && !FReadOnly)
            OnDragDrop(Event->mimeData());
    });
    Event->acceptProposedAction();
}
