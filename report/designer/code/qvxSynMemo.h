#pragma once
// TqvxSyntaxMemo, the text editor of the designer's code page. It draws everything itself: its
// own list of lines, caret, selection and undo list, the colouring of keywords, comments,
// strings and numbers by the script engine's tokenizer configured from the language's grammar,
// and a gutter with bookmarks, breakpoints and the markers of executable lines. The designer
// talks to it through a handful of methods and the events OnChangePos, OnChangeText and
// OnCodeCompletion.
//
// Positions are (column, line), both from 1. A column counts characters; on screen a character
// of East Asian width takes two cells of the character cell's width and every other character
// one, so the offset of the view and the window size are counted in cells. The caret may stand
// right of the end of its line (virtual space); typing there pads the line with blanks.
//
// Colour codes are computed lazily (only up to the last line painted) and incrementally: an
// edit drops the codes from the line above it, and the analysis restarts at the last plain
// token before the lines still missing, so typing in the middle of a long script recolours a
// screenful, not the file.
//
// The unit is split by topic: qvxSynMemo.cpp (text, caret, selection, undo, clipboard, find,
// input methods), qvxSynMemo_keys.cpp (keyboard and mouse), qvxSynMemo_syntax.cpp (grammar and
// colour codes), qvxSynMemo_paint.cpp (painting), qvxSynMemo_marks.cpp (bookmarks,
// breakpoints, run lines, gutter) and qvxSynMemo_completion.cpp (the completion pop-up).
#include "Graphics.h"
#include "qvxScrollWin.h"

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QListWidget;
class QMimeData;
class QTimer;
class TodParser;
class TqvxCompletionPopup;

// One breakpoint: the line it stands on (from 1) and its condition text. The condition "F4"
// marks the designer's temporary run-to-cursor breakpoint; any other text is the designer's.
struct TqvxBreakPoint
{
    QString Condition;
    int Line = 0;
};

// One entry of the completion list: the text begins with the candidate's identifier; Kind is
// 0 variable, 1 property, 2 procedure, 3 function.
struct TqvxCompletionItem
{
    QString Text;
    int Kind = 0;
};
using TqvxCompletionList = QList<TqvxCompletionItem>;
// Name is the dotted expression left of the caret; the handler fills List.
using TqvxCodeCompletionEvent = std::function<void(const QString &Name, TqvxCompletionList &List)>;

class TqvxSyntaxMemo : public TqvxScrollWin
{
    Q_OBJECT

public:
    explicit TqvxSyntaxMemo(QWidget *AOwner = nullptr);
    ~TqvxSyntaxMemo() override;

    // ---- text ----
    // The lines; never empty. Assigning resets the editor: codes, undo list, caret (1, 1), view
    // and selection; every run-line flag becomes 0; bookmarks and breakpoints stay.
    const QStringList &Lines() const { return FText; }
    void SetLines(const QStringList &Value);
    int LineCount() const { return int(FText.size()); }
    // The lines joined with CR LF.
    QString Text() const;
    // Reads a script file into the editor (as SetLines). A file that is missing, unreadable,
    // binary or not valid UTF-8 leaves the editor unchanged; False, with the reason in Error.
    bool LoadFromFile(const QString &FileName, QString *Error = nullptr);
    // The lines of a script file's bytes: UTF-8 with or without a byte-order mark, any line
    // breaks; False for bytes holding NUL or not valid UTF-8, with the reason in Error.
    static bool DecodeScriptFile(QByteArray Bytes, QStringList &Lines, QString *Error = nullptr);
    // Writes the lines (CR LF, UTF-8); False when the file cannot be written.
    bool SaveToFile(const QString &FileName) const;
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    // Read only: the caret, the selection, copying and the marks still work, nothing but
    // SetLines changes the text (the designer's state while a report runs on the script).
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // ---- caret and view ----
    // Places the caret, clamped to columns 1 .. FMaxLength and lines 1 .. LineCount, and
    // scrolls at most one axis (the horizontal one first) to show it.
    void SetPos(int X, int Y);
    QPoint GetPos() const { return FPos; }
    // The caret as a 1-based index into Text().
    int GetPlainPos() const;
    // First visible cell and line, both from 0; visible cells and lines.
    QPoint Offset() const { return FOffset; }
    QSize WindowSize() const { return FWindowSize; }
    int CharWidth() const { return FCharWidth; }
    int CharHeight() const { return FCharHeight; }
    // Where the caret is drawn (client coordinates), (-100, -100) when left of the view.
    QPoint CaretPoint() const;
    // The last column of every line: the caret never stands right of it, and typing never
    // makes a line reach past it. A longer line (read from a file) keeps every character and
    // is shown whole; what lies past the last column is reached only by deleting before it.
    static constexpr int FMaxLength = 1024;

    // ---- selection and editing ----
    bool HasSelection() const { return FSelStart.x() != 0; }
    QPoint SelStart() const { return FSelStart; }
    QPoint SelEnd() const { return FSelEnd; }
    // Selects from Start to End (either order); a Start column of 0 clears the selection.
    void SetSelection(const QPoint &Start, const QPoint &End);
    // The selected text, lines joined by CR LF; empty without a selection.
    QString SelText() const;
    // Replaces the selection, or inserts at the caret: the one primitive of every text edit.
    void SetSelText(const QString &Value);
    bool TextSelected() const { return true; }
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Back to the newest undo snapshot; nothing when there is none. There is no redo.
    void Undo();
    int UndoCount() const { return int(FUndo.size()); }
    // Searches Text() from the 1-based SearchFrom (0 counts as 1); a hit selects it, moves the
    // caret to it and advances SearchFrom past it. A single-line text is never searched.
    bool Find(const QString &SearchText, bool CaseSensitive, int &SearchFrom);
    // A one-line message in a bar at the bottom, until the caret moves.
    void ShowMessage(const QString &Value);
    const QString &Message() const { return FMessage; }
    void UpdateView();

    // ---- colouring (qvxSynMemo_syntax.cpp) ----
    // "SQL" (any case), a registered script language, or anything else (no keywords).
    const QString &Syntax() const { return FSyntax; }
    void SetSyntax(const QString &Value);
    // The codes of a line as analysed so far (empty when not yet analysed): 1 text, 3 blank or
    // comment, 4 keyword, 5 string, 6 number; control characters keep their own value.
    QString LineCodes(int Line) const;
    int AnalysedLines() const { return int(FSynStrings.size()); }
    // Computes the codes up to line L (from 1).
    void UpdateSyntax(int L);
    TFont *CommentAttr() const { return FCommentAttr.get(); }
    TFont *KeywordAttr() const { return FKeywordAttr.get(); }
    TFont *NumberAttr() const { return FNumberAttr.get(); }
    TFont *StringAttr() const { return FStringAttr.get(); }
    TFont *TextAttr() const { return FTextAttr.get(); }
    void SetCommentAttr(const TFont *Value) { SetAttr(*FCommentAttr, Value); }
    void SetKeywordAttr(const TFont *Value) { SetAttr(*FKeywordAttr, Value); }
    void SetNumberAttr(const TFont *Value) { SetAttr(*FNumberAttr, Value); }
    void SetStringAttr(const TFont *Value) { SetAttr(*FStringAttr, Value); }
    void SetTextAttr(const TFont *Value) { SetAttr(*FTextAttr, Value); }
    TColor BlockColor() const { return FBlockColor; }
    void SetBlockColor(TColor Value);
    TColor BlockFontColor() const { return FBlockFontColor; }
    void SetBlockFontColor(TColor Value);

    // ---- marks (qvxSynMemo_marks.cpp) ----
    // The lowest bookmark number on the line (index from 0), else -1.
    int IsBookmark(int Line) const;
    void AddBookmark(int Line, int Number);
    void DeleteBookmark(int Number);
    void GotoBookmark(int Number);
    // The line index (from 0) of a bookmark, -1 when unset.
    int Bookmark(int Number) const;
    const QList<TqvxBreakPoint> &BreakPoints() const { return FBreakPoints; }
    void AddBreakPoint(int Number, const QString &Condition);
    void ToggleBreakPoint(int Number, const QString &Condition);
    void DeleteBreakPoint(int Number);
    bool IsBreakPoint(int Number) const;
    QString GetBreakPointCondition(int Number) const;
    void DeleteF4BreakPoints();
    bool GetRunLine(int Index) const;
    void SetRunLine(int Index, bool Value);
    int ActiveLine() const { return FActiveLine; }
    void SetActiveLine(int Value);
    bool ShowGutter() const { return FShowGutter; }
    void SetShowGutter(bool Value);
    int GutterWidth() const { return FGutterWidth; }
    // The marks of the lines from index L (from 0) on move by D: every bookmark index at least
    // L, every breakpoint line (from 1) above L.
    void ShiftMarks(int L, int D);

    // ---- completion (qvxSynMemo_completion.cpp) ----
    // The dotted name left of the caret that completion looks up: quoted parts, bracketed and
    // parenthesised parts are skipped.
    QString CompletionName() const;
    // Opens the pop-up; nothing without OnCodeCompletion.
    void ShowCompletion();
    // The open pop-up's list, else nil.
    QListWidget *CompletionList() const;
    // Inserts the item's leading word (with "()" and the caret between when a "(" follows it).
    void InsertCompletion(const QString &ItemText);

    // ---- events ----
    std::function<void()> OnChangePos;
    std::function<void()> OnChangeText;
    TqvxCodeCompletionEvent OnCodeCompletion;
    // A drag over the editor: whether it is accepted (the mime data of the drag).
    std::function<bool(const QMimeData *Data)> OnDragOver;
    std::function<void(const QMimeData *Data)> OnDragDrop;

    // East Asian wide and full-width characters take two cells, a low surrogate none.
    static int CharCells(QChar Ch);
    // The cell (from 0) at which column X of line Y starts.
    int CellOf(int Y, int X) const;
    // The column of line Y whose character covers cell Cell (from 0); a cell on the right half
    // of a wide character gives the column after it when Nearest.
    int ColumnOfCell(int Y, int Cell, bool Nearest = true) const;
    // Word characters: digits, Latin letters, the underscore and everything from U+007F.
    static bool IsWordChar(QChar Ch);

protected:
    void OnHScrollChange() override;
    void OnVScrollChange() override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    bool event(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    struct TUndoEntry
    {
        QPoint Pos;
        QStringList Text;
    };

    // --- text primitives (qvxSynMemo.cpp) ---
    void ResetEditor();
    void ReplaceSelection(const QString &New);
    void TakeUndoSnapshot();
    void TextChanged();
    // The text of the line (1-based), empty outside.
    QString LineAt(int Y) const;
    void SetLine(int Y, const QString &Value);
    void InsertLine(int Index, const QString &Value);
    void RemoveLine(int Index);
    void ClearRunLines();
    static int TrimmedLength(const QString &S);
    static bool Less(const QPoint &A, const QPoint &B);
    // The selection's ends ordered; False without a selection.
    bool OrderedSelection(QPoint &Start, QPoint &End) const;
    void ClearSelection();
    // After a caret movement: with Shift the selection grows from its anchor (FTempPos when
    // there is none) to the caret, else it is cleared.
    void ExtendOrClear(bool Shift);
    void UpdateScrollBars();
    void ShowCaret();
    void RecalcMetrics();
    void RecalcWindowSize();
    void NoteLongLine(int Length);
    void SetAttr(TFont &Attr, const TFont *Value);
    void ApplyFontToAttrs();

    // --- keyboard and mouse (qvxSynMemo_keys.cpp) ---
    // The key-down commands; True when the key was consumed.
    bool KeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Whether KeyDown consumes the key (a shortcut of the window must not take it first).
    bool ConsumesKey(int Key, Qt::KeyboardModifiers Shift) const;
    // Whether a key press with this text types it.
    static bool TypesText(const QString &Text, Qt::KeyboardModifiers Shift);
    void TypeText(const QString &Text, Qt::KeyboardModifiers Shift);
    // Whether Typed, put in place of the selection or at the caret, leaves the line within
    // FMaxLength columns (trailing blanks not counted).
    bool FitsInColumns(const QString &Typed) const;
    void WordLeft();
    void WordRight();
    void SelectWordAtCaret();
    void DoEnter();
    void DoTab();
    bool DeletionDone();
    void DoBackspace();
    void DoDelete();
    void DoDeleteLine();
    void BlockIndent(bool Indent);
    QPoint PointToPos(const QPoint &Point) const;

    // --- colouring (qvxSynMemo_syntax.cpp) ---
    // Drops the codes of line max(N - 1, 1) and later (N from 1).
    void DropCodesFrom(int N);
    void DropAllCodes();

    // --- completion (qvxSynMemo_completion.cpp) ---
    // False inside a string literal or after a closing bracket without its opening one.
    bool ReadCompletionName(QString &Name) const;

    // --- painting (qvxSynMemo_paint.cpp) ---
    void PaintLine(QPainter &Painter, int LineIndex, int Y);
    void DrawRun(QPainter &Painter, int &X, int Y, const QString &Run, int Cells, int Code, bool Block);
    void DrawGutterMarks(QPainter &Painter, int LineIndex, int Y);
    void DrawMessageBar(QPainter &Painter);
    const QFont &AttrFont(int Code) const;
    QColor AttrColor(int Code) const;

    QStringList FText;
    // One flag per line: the line holds an executable statement.
    QList<char> FRunLines;
    QStringList FSynStrings;
    std::unique_ptr<TodParser> FParser;
    QString FSyntax;
    QList<TUndoEntry> FUndo;
    std::array<int, 10> FBookmarks;
    QList<TqvxBreakPoint> FBreakPoints;
    int FActiveLine = -1;
    std::unique_ptr<TFont> FCommentAttr;
    std::unique_ptr<TFont> FKeywordAttr;
    std::unique_ptr<TFont> FNumberAttr;
    std::unique_ptr<TFont> FStringAttr;
    std::unique_ptr<TFont> FTextAttr;
    // The five attributes as Qt fonts (codes 1, 3, 4, 5, 6), made again when a font changes.
    std::array<QFont, 7> FAttrFonts;
    TColor FBlockColor;
    TColor FBlockFontColor;
    QPoint FPos{1, 1};
    QPoint FOffset{0, 0};
    QSize FWindowSize{0, 0};
    QPoint FSelStart{0, 0};
    QPoint FSelEnd{0, 0};
    QPoint FTempPos{1, 1};
    bool FMoved = true;
    bool FModified = false;
    bool FReadOnly = false;
    QString FMessage;
    int FCharWidth = 8;
    int FCharHeight = 16;
    int FAscent = 12;
    bool FIsMonoType = false;
    // Runs are drawn in one call: a Courier New whose advance is exactly the cell.
    bool FRunsInOneCall = false;
    bool FSyncingBars = false;
    int FGutterWidth = 30;
    bool FShowGutter = true;
    bool FUpdatingSyntax = false;
    bool FDoubleClicked = false;
    bool FDown = false;
    bool FGutterPressed = false;
    QPoint FCompSelStart{0, 0};
    QPoint FCompSelEnd{0, 0};
    // The longest line seen since the text was set: the horizontal range.
    int FLongestLine = 0;
    bool FCaretVisible = false;
    QTimer *FCaretTimer = nullptr;
    QPointer<TqvxCompletionPopup> FCompletion;
    friend class TqvxCompletionPopup;
};
