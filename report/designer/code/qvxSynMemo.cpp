// The editor's text, caret, selection, undo list, clipboard, find and input methods.
#include "code/qvxSynMemo.h"

#include "ColorIdents.h"
#include "QtGuard.h"
#include "od_iparser.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace {

// Each undo entry holds the complete line list, so this limits memory as well as steps: adding a
// 33rd entry drops the oldest.
constexpr int maxUndo = 32;
// A script file larger than this is not a script.
constexpr qint64 maxScriptFileSize = 64 * 1024 * 1024;

TFontStyles Styles(std::initializer_list<TFontStyle> List)
{
    TFontStyles result;
    for (TFontStyle s : List)
        result = result + TFontStyles{s};
    return result;
}

// Color and style are what last here: ApplyFontToAttrs replaces the name and size with those of
// the editor's own font.
std::unique_ptr<TFont> MakeAttr(TColor Color, TFontStyles Style)
{
    auto font = std::make_unique<TFont>();
    font->SetName(QStringLiteral("Courier New"));
    font->SetSize(10);
    font->SetColor(Color);
    font->SetStyle(Style);
    return font;
}

// Text from outside (paste, completion, an input method) as lines: CR LF, a lone CR and a lone
// LF all break lines, and NUL characters are dropped, so no stored line ever holds a line break
// or a NUL.
QStringList SplitInserted(const QString &Text)
{
    // "a", CR LF, "b" gives two lines, and a break at the end gives a last empty line. An empty
    // text gives one empty line, so the result is never empty and callers may use first() and
    // last() without a test.
    QStringList lines;
    QString current;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = Text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
            if (ch == QLatin1Char('\r') && i + 1 < n && Text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (ch.unicode() != 0) {
            current += ch;
        }
    }
    lines << current;
    return lines;
}

} // namespace

TqvxSyntaxMemo::TqvxSyntaxMemo(QWidget *AOwner)
    : TqvxScrollWin(AOwner)
    , FParser(std::make_unique<TodParser>())
    , FCommentAttr(MakeAttr(TColor(0x800000), Styles({fsItalic})))
    , FKeywordAttr(MakeAttr(clWindowText, Styles({fsBold})))
    , FNumberAttr(MakeAttr(TColor(0x008000), {}))
    , FStringAttr(MakeAttr(TColor(0x800000), {}))
    , FTextAttr(MakeAttr(clWindowText, {}))
    , FBlockColor(clHighlight)
    , FBlockFontColor(clHighlightText)
{
    setObjectName(QStringLiteral("SyntaxMemo"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    SetColor(clWindow);
    FParser->SetSkipSpace(false);
    FParser->SetUseY(false);
    FBookmarks.fill(-1);
    // The text holds at least one line even when empty, and FRunLines has one entry for each line
    // of FText. The editing methods below keep both rules.
    FText << QString();
    FRunLines << 0;
    SmallChange = 1;
    FCaretTimer = new QTimer(this);
    // The flash time covers a full cycle of on and off, so half of it is one phase: 1000 ms gives
    // a change every 500 ms, with 100 ms as the shortest interval.
    FCaretTimer->setInterval(std::max(100, QApplication::cursorFlashTime() / 2));
    connect(FCaretTimer, &QTimer::timeout, this, Guarded("TqvxSyntaxMemo caret", [this] {
        FCaretVisible = !FCaretVisible;
        viewport()->update(QRect(CaretPoint(), QSize(2, FCharHeight)));
    }));
    QFont initial(QStringLiteral("Courier New"));
    initial.setPointSize(10);
    setFont(initial);
    RecalcMetrics();
    ApplyFontToAttrs();
}

TqvxSyntaxMemo::~TqvxSyntaxMemo() = default;

// ---------------------------------------------------------------------------------------------
// Text

void TqvxSyntaxMemo::SetLines(const QStringList &Value)
{
    FText.clear();
    for (const QString &line : Value) {
        // A line handed over with breaks inside becomes several lines.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')) || line.contains(QChar(0)))
            FText << SplitInserted(line);
        else
            FText << line;
    }
    if (FText.isEmpty())
        FText << QString();
    // Made anew because its length has to follow the new line count.
    FRunLines = QList<char>(FText.size(), 0);
    // Measured from scratch, since NoteLongLine can only raise the value.
    FLongestLine = 0;
    for (const QString &line : std::as_const(FText))
        FLongestLine = std::max(FLongestLine, int(line.size()));
    ResetEditor();
}

void TqvxSyntaxMemo::ResetEditor()
{
    DropAllCodes();
    // Makes the next edit take a fresh undo snapshot; the entries of the previous text are dropped
    // just below.
    FMoved = true;
    FUndo.clear();
    ClearSelection();
    FOffset = QPoint(0, 0);
    FPos = QPoint(1, 1);
    SetPos(1, 1);
    UpdateScrollBars();
    viewport()->update();
}

QString TqvxSyntaxMemo::Text() const { return FText.join(QStringLiteral("\r\n")); }

// Turns the raw bytes of a file into lines and refuses what cannot be UTF-8 text. Lines is
// assigned only on success, and Error may be null when the caller does not need the reason.
bool TqvxSyntaxMemo::DecodeScriptFile(QByteArray Bytes, QStringList &Lines, QString *Error)
{
    auto fail = [Error](const QString &Text) {
        if (Error)
            *Error = Text;
        return false;
    };
    if (Bytes.size() > maxScriptFileSize || Bytes.contains('\0'))
        return fail(QStringLiteral("This is not a script file"));
    // The UTF-8 byte order mark would otherwise risk becoming an invisible first character of the
    // script.
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Bytes.remove(0, 3);
    // With the Stateless flag a sequence cut off at the end of the data counts as an error instead
    // of being kept for a following call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this assignment to QString, so hasError() has to be asked after it.
    const QString text = decoder(Bytes);
    if (decoder.hasError())
        return fail(QStringLiteral("This is not a UTF-8 text file"));
    Lines = SplitInserted(text);
    return true;
}

bool TqvxSyntaxMemo::LoadFromFile(const QString &FileName, QString *Error)
{
    auto fail = [Error](const QString &Text) {
        if (Error)
            *Error = Text;
        return false;
    };
    QFile file(FileName);
    if (!file.exists())
        return fail(QStringLiteral("File \"%1\" not found").arg(FileName));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    // Checked before reading, so that a huge file is not brought into memory just to be refused.
    if (file.size() > maxScriptFileSize)
        return fail(QStringLiteral("\"%1\" is not a script file").arg(FileName));
    QStringList lines;
    QString reason;
    if (!DecodeScriptFile(file.readAll(), lines, &reason))
        return fail(QStringLiteral("\"%1\": %2").arg(FileName, reason));
    // Reached only after decoding succeeded, so a failed load leaves the current text and its undo
    // list alone.
    SetLines(lines);
    return true;
}

bool TqvxSyntaxMemo::SaveToFile(const QString &FileName) const
{
    // The old file stays until the new one is complete.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() needs no test here: QSaveFile remembers a write error, and commit()
    // then returns false.
    file.write(Text().toUtf8());
    return file.commit();
}

// Lines count from 1. A number outside the text gives an empty line, so callers may ask about
// positions beyond the end.
QString TqvxSyntaxMemo::LineAt(int Y) const
{
    return Y >= 1 && Y <= FText.size() ? FText.at(Y - 1) : QString();
}

// Y counts from 1 and must name an existing line; InsertLine and RemoveLine below take an index
// from 0 instead.
void TqvxSyntaxMemo::SetLine(int Y, const QString &Value)
{
    FText[Y - 1] = Value;
    NoteLongLine(int(Value.size()));
}

void TqvxSyntaxMemo::InsertLine(int Index, const QString &Value)
{
    FText.insert(Index, Value);
    // Inserted at the same index as the text, so the marks of the following lines move down with
    // them.
    FRunLines.insert(Index, 0);
    NoteLongLine(int(Value.size()));
}

void TqvxSyntaxMemo::RemoveLine(int Index)
{
    FText.removeAt(Index);
    FRunLines.removeAt(Index);
    // Removing the last remaining line leaves one empty line, with its mark, so the text never has
    // none.
    if (FText.isEmpty()) {
        FText << QString();
        FRunLines << 0;
    }
}

void TqvxSyntaxMemo::ClearRunLines() { FRunLines = QList<char>(FText.size(), 0); }

void TqvxSyntaxMemo::NoteLongLine(int Length)
{
    // Deleting or shortening the longest line does not lower the value here, so the horizontal
    // range stays wide until SetLines measures again.
    if (Length > FLongestLine) {
        FLongestLine = Length;
        UpdateScrollBars();
    }
}

int TqvxSyntaxMemo::TrimmedLength(const QString &S)
{
    int n = int(S.size());
    // Tabs and other control characters count as blanks as well as spaces: "ab" followed by two
    // spaces gives 2.
    while (n > 0 && S.at(n - 1).unicode() <= 32)
        --n;
    return n;
}

bool TqvxSyntaxMemo::IsWordChar(QChar Ch)
{
    const char16_t c = Ch.unicode();
    // Everything from 0x7F up belongs to a word, so accented letters and ideographs do not break
    // one.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x7F;
}

int TqvxSyntaxMemo::CharCells(QChar Ch)
{
    const char16_t c = Ch.unicode();
    if (c < 0x1100)
        return 1;
    // The high half carries the width of the whole pair, so a pair adds up to 1 or 2 cells and is
    // not counted twice.
    if (QChar::isLowSurrogate(c))
        return 0;
    // A high surrogate stands for its pair: the planes above U+20000 are ideographs.
    if (QChar::isHighSurrogate(c))
        return c >= 0xD840 && c <= 0xD8BF ? 2 : 1;
    // The wide and full-width ranges of the East Asian width property (UAX #11).
    return (c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
                   (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                   (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                   (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
               ? 2
               : 1;
}

// Number of cells to the left of column X, from 0. On a line of one narrow, one wide and one
// narrow character, column 4 gives 1 + 2 + 1 = 4. Columns right of the text count one cell each,
// so column 6 gives 6.
int TqvxSyntaxMemo::CellOf(int Y, int X) const
{
    const QString line = LineAt(Y);
    const int n = int(line.size());
    const int upTo = std::min(X - 1, n);
    int cells = 0;
    for (int i = 0; i < upTo; ++i)
        cells += CharCells(line.at(i));
    return cells + std::max(0, X - 1 - n);
}

// The reverse of CellOf: the column, from 1, that covers a cell. Right of the text each further
// cell is one further column, so a click there yields a position beyond the end of the line.
int TqvxSyntaxMemo::ColumnOfCell(int Y, int Cell, bool Nearest) const
{
    if (Cell <= 0)
        return 1;
    const QString line = LineAt(Y);
    const int n = int(line.size());
    int cells = 0;
    for (int i = 0; i < n; ++i) {
        const int w = CharCells(line.at(i));
        // A low surrogate has no cell of its own, so its column is not offered as a hit.
        if (w == 0)
            continue;
        // With a narrow character before a wide one, the wide one takes cells 1 and 2. Cell 2 is
        // its right half and gives column 3 when Nearest is set, otherwise column 2.
        if (Cell < cells + w)
            // Inside a wide character: before it, or after it for its right half.
            return (Nearest && Cell - cells >= (w + 1) / 2 && w > 1) ? i + 2 : i + 1;
        cells += w;
    }
    return n + 1 + (Cell - cells);
}

// ---------------------------------------------------------------------------------------------
// Caret and view

void TqvxSyntaxMemo::SetPos(int X, int Y)
{
    if (!FMessage.isEmpty()) {
        FMessage.clear();
        viewport()->update();
    }
    Y = std::clamp(Y, 1, LineCount());
    // Limited by FMaxLength and not by the line, so the caret may stand right of the text;
    // ReplaceSelection fills the gap with blanks when something is inserted there.
    X = std::clamp(X, 1, FMaxLength);
    // Never between the two halves of a surrogate pair.
    const QString line = LineAt(Y);
    if (X >= 2 && X - 1 <= line.size() && X - 1 < line.size() && line.at(X - 1).isLowSurrogate())
        --X;
    FPos = QPoint(X, Y);
    // Without a visible cell in both directions there is nothing to scroll to, and the offset
    // stays as it is.
    if (FWindowSize.width() > 0 && FWindowSize.height() > 0) {
        const QPoint old = FOffset;
        // Lines may have been removed since the last call, so the offset is first brought back
        // inside the text.
        FOffset.setY(std::clamp(FOffset.y(), 0, std::max(0, LineCount() - 1)));
        const int cell = CellOf(Y, X);
        // Both cells of a wide character have to fit. In a window 80 cells wide with offset 0, a
        // wide character at cell 79 ends at 81, so the offset becomes 1.
        const int width = X <= line.size() ? std::max(1, CharCells(line.at(X - 1))) : 1;
        if (cell + width > FOffset.x() + FWindowSize.width())
            FOffset.setX(cell + width - FWindowSize.width());
        else if (cell < FOffset.x())
            FOffset.setX(cell);
        else if (Y > FOffset.y() + FWindowSize.height())
            FOffset.setY(Y - FWindowSize.height());
        else if (Y <= FOffset.y())
            FOffset.setY(Y - 1);
        if (FOffset != old)
            viewport()->update();
    }
    ShowCaret();
    UpdateScrollBars();
}

// Caret position in the text as Text() joins it, from 1, with 2 for each line's CR LF. For the
// lines "ab" and "cd" and the caret before "d", that is 2 + 2 + 2 = 6.
int TqvxSyntaxMemo::GetPlainPos() const
{
    int result = 0;
    for (int i = 0; i < FPos.y() - 1; ++i)
        result += int(FText.at(i).size()) + 2;
    return result + FPos.x();
}

QPoint TqvxSyntaxMemo::CaretPoint() const
{
    const int cell = CellOf(FPos.y(), FPos.x());
    // The caret is scrolled out to the left; a point outside the viewport keeps it from being
    // drawn over the gutter.
    if (cell < FOffset.x())
        return QPoint(-100, -100);
    return QPoint(FCharWidth * (cell - FOffset.x()) + FGutterWidth, (FPos.y() - FOffset.y() - 1) * FCharHeight);
}

void TqvxSyntaxMemo::ShowCaret()
{
    // The caret is shown at once after a move instead of waiting for the timer's next phase.
    FCaretVisible = hasFocus();
    viewport()->update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    // Called even when the position is the same as before, because SetPos comes here on each call.
    if (OnChangePos)
        OnChangePos();
}

void TqvxSyntaxMemo::UpdateScrollBars()
{
    SetVertRange(LineCount());
    SetHorzRange(std::max(FMaxLength, FLongestLine + 1));
    SetVertPage(FWindowSize.height());
    SetHorzPage(FWindowSize.width());
    LargeChange = std::max(1, FWindowSize.height());
    // The bars show the offsets; the hooks must not move the offsets back to what a bar can show.
    const QSignalBlocker blockV(verticalScrollBar());
    const QSignalBlocker blockH(horizontalScrollBar());
    // The blockers hold back the bars' signals; this flag makes the scroll hooks return if the
    // setters below reach them in another way.
    FSyncingBars = true;
    SetVertPosition(FOffset.y());
    SetHorzPosition(FOffset.x());
    FSyncingBars = false;
}

void TqvxSyntaxMemo::OnHScrollChange()
{
    if (FSyncingBars)
        return;
    FOffset.setX(std::min(HorzPosition(), std::max(FMaxLength, FLongestLine + 1)));
    viewport()->update();
}

void TqvxSyntaxMemo::OnVScrollChange()
{
    if (FSyncingBars)
        return;
    FOffset.setY(std::min(VertPosition(), LineCount()));
    viewport()->update();
}

void TqvxSyntaxMemo::RecalcMetrics()
{
    // The cell is measured in bold because keywords are drawn bold and have to fit the same
    // columns as plain text.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    FCharHeight = metrics.height() + 1;
    // At least 1, since RecalcWindowSize divides by it.
    FCharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('W')));
    FAscent = metrics.ascent();
    FIsMonoType = font().family().toUpper().contains(QLatin1String("COURIER NEW"));
    // A run goes out in one call only where the font's own advance is the cell: anything else
    // would drift out of the columns.
    const QFontMetricsF plain(font());
    FRunsInOneCall = FIsMonoType && qFuzzyCompare(plain.horizontalAdvance(QLatin1Char('W')), qreal(FCharWidth)) &&
                     qFuzzyCompare(QFontMetricsF(bold).horizontalAdvance(QLatin1Char('W')), qreal(FCharWidth));
    RecalcWindowSize();
}

void TqvxSyntaxMemo::RecalcWindowSize()
{
    const QSize client = viewport()->size();
    // Counts whole cells only: 845 pixels with a gutter of 40 and cells of 8 give 100 columns, and
    // the remaining 5 pixels are not counted. A window narrower than the gutter gives 0.
    FWindowSize = QSize(std::max(0, (client.width() - FGutterWidth) / FCharWidth), std::max(0, client.height() / FCharHeight));
    UpdateScrollBars();
}

void TqvxSyntaxMemo::ApplyFontToAttrs()
{
    const QFont base = font();
    // A font sized in pixels reports a point size of -1, so 10 is used instead.
    const int size = base.pointSize() > 0 ? base.pointSize() : 10;
    for (TFont *attr : {FCommentAttr.get(), FKeywordAttr.get(), FNumberAttr.get(), FStringAttr.get(), FTextAttr.get()}) {
        attr->SetName(base.family());
        attr->SetSize(size);
    }
    const std::pair<int, const TFont *> codes[] = {
        {1, FTextAttr.get()}, {3, FCommentAttr.get()}, {4, FKeywordAttr.get()}, {5, FStringAttr.get()}, {6, FNumberAttr.get()}};
    for (const auto &[code, attr] : codes) {
        QFont f = base;
        f.setBold(attr->Style().Contains(fsBold));
        f.setItalic(attr->Style().Contains(fsItalic));
        f.setUnderline(attr->Style().Contains(fsUnderline));
        f.setStrikeOut(attr->Style().Contains(fsStrikeOut));
        // Kerning would shift neighbouring characters off the cell grid.
        f.setKerning(false);
        FAttrFonts[size_t(code)] = f;
    }
    // Codes 0 and 2 have no attribute of their own and are drawn as plain text.
    FAttrFonts[0] = FAttrFonts[1];
    FAttrFonts[2] = FAttrFonts[1];
}

void TqvxSyntaxMemo::SetAttr(TFont &Attr, const TFont *Value)
{
    // Name and size of Value do not last, as ApplyFontToAttrs writes the editor's own over them.
    // Without a Value the attribute keeps its color and style.
    if (Value)
        Attr.Assign(Value);
    ApplyFontToAttrs();
    viewport()->update();
}

void TqvxSyntaxMemo::SetBlockColor(TColor Value)
{
    FBlockColor = Value;
    viewport()->update();
}

void TqvxSyntaxMemo::SetBlockFontColor(TColor Value)
{
    FBlockFontColor = Value;
    viewport()->update();
}

void TqvxSyntaxMemo::UpdateView() { viewport()->update(); }

void TqvxSyntaxMemo::ShowMessage(const QString &Value)
{
    FMessage = Value;
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Selection and editing

bool TqvxSyntaxMemo::Less(const QPoint &A, const QPoint &B)
{
    return A.y() < B.y() || (A.y() == B.y() && A.x() < B.x());
}

// Gives the two ends in text order, since a selection made backwards has its end before its start.
// When it returns false, Start and End are left untouched and the caller has to supply its own
// range.
bool TqvxSyntaxMemo::OrderedSelection(QPoint &Start, QPoint &End) const
{
    if (!HasSelection())
        return false;
    Start = FSelStart;
    End = FSelEnd;
    if (Less(End, Start))
        std::swap(Start, End);
    return true;
}

void TqvxSyntaxMemo::SetSelection(const QPoint &Start, const QPoint &End)
{
    // Columns count from 1, so column 0 is free to mean that there is no selection.
    if (Start.x() == 0) {
        ClearSelection();
        return;
    }
    FSelStart = Start;
    FSelEnd = End;
    viewport()->update();
}

void TqvxSyntaxMemo::ClearSelection()
{
    if (FSelStart.x() != 0)
        viewport()->update();
    FSelStart = QPoint(0, 0);
    FSelEnd = QPoint(0, 0);
}

// Expects the caret to have moved already: a new selection is anchored at FTempPos and ends at the
// present FPos. An existing one keeps its anchor and only its end moves.
void TqvxSyntaxMemo::ExtendOrClear(bool Shift)
{
    if (Shift) {
        if (!HasSelection())
            FSelStart = FTempPos;
        FSelEnd = FPos;
        viewport()->update();
    } else {
        ClearSelection();
    }
}

QString TqvxSyntaxMemo::SelText() const
{
    QPoint a, b;
    if (!OrderedSelection(a, b))
        return {};
    if (a.x() > LineAt(a.y()).size() + 1) {
        a = QPoint(1, a.y() + 1);
        if (Less(b, a))
            return {};
    }
    b.setX(std::min(b.x(), int(LineAt(b.y()).size()) + 1));
    if (a.y() > LineCount())
        return {};
    if (a.y() == b.y())
        return LineAt(a.y()).mid(a.x() - 1, std::max(0, b.x() - a.x()));
    QStringList parts;
    parts << LineAt(a.y()).mid(a.x() - 1);
    for (int y = a.y() + 1; y < b.y(); ++y)
        parts << LineAt(y);
    parts << LineAt(b.y()).left(b.x() - 1);
    return parts.join(QStringLiteral("\r\n"));
}

void TqvxSyntaxMemo::SetSelText(const QString &Value) { ReplaceSelection(Value); }

// FMoved is set when an undo step has ended. The first edit after that stores the state before it,
// and the following ones add nothing, so one Undo takes back the whole run.
void TqvxSyntaxMemo::TakeUndoSnapshot()
{
    if (!FMoved)
        return;
    FUndo.append(TUndoEntry{FPos, FText});
    if (FUndo.size() > maxUndo)
        FUndo.removeFirst();
    FMoved = false;
}

void TqvxSyntaxMemo::TextChanged()
{
    FModified = true;
    if (OnChangeText)
        OnChangeText();
}

void TqvxSyntaxMemo::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    setAttribute(Qt::WA_InputMethodEnabled, !Value);
}

// Insertion, deletion and replacement in one: without a selection the range is empty and lies at
// the caret, and an empty New deletes. With the lines "abc" and "def", a selection from (2,1) to
// (3,2) and New "X", the prefix "a" and the suffix "f" make "aXf"; the second line is removed and
// the caret ends at (3,1).
void TqvxSyntaxMemo::ReplaceSelection(const QString &New)
{
    if (FReadOnly)
        return;
    TakeUndoSnapshot();
    QPoint a, b;
    if (!OrderedSelection(a, b))
        a = b = FPos;
    // Kept because FPos is overwritten before the codes are dropped at the end.
    const int caretLine = FPos.y();
    // A start right of the line's last non-blank character: the line is blanks up to there, so
    // what is inserted lands where the caret stood. Trailing blanks beyond that are not kept, so
    // typing at the end of a line does not pile them up.
    QString first = LineAt(a.y());
    const int measured = TrimmedLength(first);
    if (a.x() > measured) {
        // With "ab" and column 5 this adds 4 blanks. The prefix is then "ab" and two blanks, so
        // the new text begins exactly at column 5.
        first = first.left(measured) + QString(a.x() - measured + 1, QLatin1Char(' '));
        SetLine(a.y(), first);
    }
    // Read after the padding above, because both ends may be on the same line.
    const QString last = LineAt(b.y());
    b.setX(std::min(b.x(), int(last.size()) + 1));
    const QString prefix = LineAt(a.y()).left(a.x() - 1);
    const QString suffix = last.mid(b.x() - 1);
    QStringList parts = SplitInserted(New);
    // Has to be computed before the prefix and suffix are joined on: the caret belongs after the
    // new text, not after the suffix. The prefix counts only when the new text has no break, since
    // otherwise its last line starts at column 1.
    const int newCaretColumn = int(parts.last().size()) + 1 + (parts.size() == 1 ? int(prefix.size()) : 0);
    parts.first().prepend(prefix);
    parts.last().append(suffix);
    // Replace lines a.y .. b.y by the parts, reusing the list's slots.
    const int from = a.y() - 1;
    const int count = b.y() - a.y() + 1;
    const int common = std::min<int>(count, int(parts.size()));
    for (int i = 0; i < common; ++i)
        SetLine(from + 1 + i, parts.at(i));
    if (parts.size() > count) {
        for (qsizetype i = count; i < parts.size(); ++i)
            InsertLine(from + int(i), parts.at(i));
    } else {
        // The index stays the same on each pass because the lines below move up after each
        // removal.
        for (int i = int(parts.size()); i < count; ++i)
            RemoveLine(from + int(parts.size()));
    }
    const int newCaretLine = a.y() + int(parts.size()) - 1;
    FPos = QPoint(newCaretColumn, newCaretLine);
    // The lines after the replaced range move by what the range grew or shrank.
    ShiftMarks(b.y(), newCaretLine - b.y());
    ClearSelection();
    // The line list is new: no line is known to be executable any more.
    ClearRunLines();
    SetPos(newCaretColumn, newCaretLine);
    // Takes the topmost line the edit can have touched, whichever end the caret was at and whether
    // the text grew or shrank.
    DropCodesFrom(std::min({caretLine, a.y(), b.y(), newCaretLine}));
    TextChanged();
}

void TqvxSyntaxMemo::Undo()
{
    // Set before the tests, so even a call with nothing to undo ends the current run of typing.
    FMoved = true;
    if (FUndo.isEmpty() || FReadOnly)
        return;
    const TUndoEntry entry = FUndo.takeLast();
    FText = entry.Text;
    if (FText.isEmpty())
        FText << QString();
    // The restored text may have a different number of lines, so the marks are made anew to match
    // it.
    ClearRunLines();
    ClearSelection();
    SetPos(entry.Pos.x(), entry.Pos.y());
    DropAllCodes();
    TextChanged();
}

void TqvxSyntaxMemo::SelectAll()
{
    FSelStart = QPoint(1, 1);
    FSelEnd = QPoint(int(FText.last().size()) + 1, LineCount());
    viewport()->update();
}

void TqvxSyntaxMemo::CopyToClipboard()
{
    if (!HasSelection())
        return;
    QApplication::clipboard()->setText(SelText());
}

void TqvxSyntaxMemo::CutToClipboard()
{
    if (!HasSelection() || FReadOnly)
        return;
    CopyToClipboard();
    ReplaceSelection(QString());
}

void TqvxSyntaxMemo::PasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    ReplaceSelection(text);
}

// SearchFrom counts from 1 in the text joined with CR LF. A hit is selected and SearchFrom moves
// past it, while a miss leaves it unchanged, so repeated calls with the same variable step through
// the text.
bool TqvxSyntaxMemo::Find(const QString &SearchText, bool CaseSensitive, int &SearchFrom)
{
    if (LineCount() < 2 || SearchText.isEmpty())
        return false;
    QString text = Text();
    QString what = SearchText;
    if (!CaseSensitive) {
        text = text.toUpper();
        what = what.toUpper();
    }
    const int from = std::max(SearchFrom, 1);
    const qsizetype hit = text.indexOf(what, from - 1);
    if (hit < 0)
        return false;
    const int p = int(hit) + 1;
    // p to (column, line): lines are counted with their CR LF.
    int rest = p;
    int line = 1;
    while (line < LineCount() && rest > FText.at(line - 1).size() + 2) {
        rest -= int(FText.at(line - 1).size()) + 2;
        ++line;
    }
    SearchFrom = p + 1 + int(SearchText.size());
    FSelStart = QPoint(rest, line);
    FSelEnd = QPoint(rest + int(SearchText.size()), line);
    SetPos(rest, line);
    viewport()->update();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Input methods

void TqvxSyntaxMemo::inputMethodEvent(QInputMethodEvent *Event)
{
    GuardedCall("TqvxSyntaxMemo::inputMethodEvent", [&] {
        if (FReadOnly)
            return;
        // As with the selection, column 0 means that no composition is running.
        const bool composing = FCompSelStart.x() != 0;
        if (!composing && (!Event->preeditString().isEmpty() || !Event->commitString().isEmpty())) {
            // Composition starts at the caret, over the selection when there is one.
            QPoint a, b;
            if (!OrderedSelection(a, b))
                a = b = FPos;
            FCompSelStart = a;
            FCompSelEnd = b;
        }
        if (FCompSelStart.x() == 0)
            return;
        auto replaceComposition = [this](const QString &Text) {
            FSelStart = FCompSelStart;
            FSelEnd = FCompSelEnd;
            // Nothing to remove and nothing to insert: returning here avoids an undo snapshot and
            // a change notice for an event that alters no text.
            if (FSelStart == FSelEnd && Text.isEmpty()) {
                ClearSelection();
                return;
            }
            ReplaceSelection(Text);
        };
        // Two empty strings during a composition mean that it was cancelled, and the inline text
        // is then replaced by nothing.
        if (!Event->commitString().isEmpty() || Event->preeditString().isEmpty()) {
            // The result: the composed text replaces what was shown inline, and composition ends.
            replaceComposition(Event->commitString());
            FCompSelStart = FCompSelEnd = QPoint(0, 0);
            // Typing continues a run of typed characters: one undo step.
            FMoved = false;
            // One event may commit a text and already bring the next one being composed; that one
            // starts at the caret behind the committed text.
            if (!Event->preeditString().isEmpty()) {
                FCompSelStart = FCompSelEnd = FPos;
                replaceComposition(Event->preeditString());
                FCompSelEnd = FPos;
            }
            return;
        }
        // An update: the text being composed is shown inline, the caret where the method says.
        const QString preedit = Event->preeditString();
        // Each update replaces the previous inline text. Starting at column 5, "k" makes the range
        // 5 to 6, then "ka" replaces it and makes it 5 to 7, and the commit replaces 5 to 7.
        replaceComposition(preedit);
        FMoved = false;
        // Taken before the caret is moved to the method's cursor, because the range has to cover
        // the whole composed text.
        FCompSelEnd = FPos;
        int cursor = int(preedit.size());
        for (const QInputMethodEvent::Attribute &a : Event->attributes())
            if (a.type == QInputMethodEvent::Cursor)
                cursor = std::clamp(a.start, 0, int(preedit.size()));
        // The composed text sits on one line: SplitInserted never breaks a preedit string
        // that holds no line break.
        SetPos(FCompSelStart.x() + cursor, FCompSelStart.y());
    });
    Event->accept();
}

QVariant TqvxSyntaxMemo::inputMethodQuery(Qt::InputMethodQuery Query) const
{
    switch (Query) {
    case Qt::ImEnabled: return true;
    // CaretPoint is relative to the viewport, so the viewport's own position is added to get
    // widget coordinates.
    case Qt::ImCursorRectangle: return QRect(CaretPoint() + viewport()->pos(), QSize(2, FCharHeight));
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return FPos.x() - 1;
    // Positions are given inside the caret's line, the same text ImSurroundingText returns. A
    // selection that starts on another line has no position there, so the anchor falls back to the
    // caret.
    case Qt::ImAnchorPosition: return HasSelection() && FSelStart.y() == FPos.y() ? FSelStart.x() - 1 : FPos.x() - 1;
    case Qt::ImSurroundingText: return LineAt(FPos.y());
    case Qt::ImCurrentSelection: return SelText();
    default: return TqvxScrollWin::inputMethodQuery(Query);
    }
}

// ---------------------------------------------------------------------------------------------
// Window events

void TqvxSyntaxMemo::resizeEvent(QResizeEvent *Event)
{
    TqvxScrollWin::resizeEvent(Event);
    GuardedCall("TqvxSyntaxMemo::resizeEvent", [this] { RecalcWindowSize(); });
}

void TqvxSyntaxMemo::changeEvent(QEvent *Event)
{
    TqvxScrollWin::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        GuardedCall("TqvxSyntaxMemo::changeEvent", [this] {
            RecalcMetrics();
            ApplyFontToAttrs();
            viewport()->update();
        });
}

void TqvxSyntaxMemo::focusInEvent(QFocusEvent *Event)
{
    TqvxScrollWin::focusInEvent(Event);
    FCaretVisible = true;
    FCaretTimer->start();
    viewport()->update();
}

void TqvxSyntaxMemo::focusOutEvent(QFocusEvent *Event)
{
    TqvxScrollWin::focusOutEvent(Event);
    // Stopped so that the timer does not make the caret visible again while another widget has the
    // focus.
    FCaretTimer->stop();
    FCaretVisible = false;
    viewport()->update();
}
