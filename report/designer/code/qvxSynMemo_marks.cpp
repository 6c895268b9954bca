// The editor's marks: ten numbered bookmarks, breakpoints with conditions, the run-line flags
// of executable lines, the active line, the gutter that shows them, and how they follow lines
// inserted and removed.
#include "code/qvxSynMemo.h"

#include <QPainter>

#include <algorithm>

// The slot number is the bookmark's number, and lines count from 0. When two bookmarks share a
// line, the lower number is returned. DeleteBookmark empties a slot by writing -1, so callers must
// not pass -1 as Line: it would match an empty slot.
int TqvxSyntaxMemo::IsBookmark(int Line) const
{
    for (int i = 0; i < int(FBookmarks.size()); ++i)
        if (FBookmarks[size_t(i)] == Line)
            return i;
    return -1;
}

int TqvxSyntaxMemo::Bookmark(int Number) const
{
    return Number >= 0 && Number < int(FBookmarks.size()) ? FBookmarks[size_t(Number)] : -1;
}

void TqvxSyntaxMemo::AddBookmark(int Line, int Number)
{
    if (Number < 0 || Number >= int(FBookmarks.size()))
        return;
    FBookmarks[size_t(Number)] = Line;
    viewport()->update();
}

void TqvxSyntaxMemo::DeleteBookmark(int Number)
{
    if (Number < 0 || Number >= int(FBookmarks.size()))
        return;
    FBookmarks[size_t(Number)] = -1;
    viewport()->update();
}

void TqvxSyntaxMemo::GotoBookmark(int Number)
{
    const int line = Bookmark(Number);
    if (line >= 0)
        SetPos(1, line + 1);
}

// Appends without looking for an existing entry; ToggleBreakPoint makes that check. If a line has
// two entries, GetBreakPointCondition and DeleteBreakPoint act on the earlier one.
void TqvxSyntaxMemo::AddBreakPoint(int Number, const QString &Condition)
{
    FBreakPoints.append(TqvxBreakPoint{Condition, Number});
    viewport()->update();
}

void TqvxSyntaxMemo::ToggleBreakPoint(int Number, const QString &Condition)
{
    if (IsBreakPoint(Number))
        DeleteBreakPoint(Number);
    else
        AddBreakPoint(Number, Condition);
}

void TqvxSyntaxMemo::DeleteBreakPoint(int Number)
{
    const auto it = std::find_if(FBreakPoints.begin(), FBreakPoints.end(), [Number](const TqvxBreakPoint &b) { return b.Line == Number; });
    if (it != FBreakPoints.end())
        FBreakPoints.erase(it);
    viewport()->update();
}

bool TqvxSyntaxMemo::IsBreakPoint(int Number) const
{
    return std::any_of(FBreakPoints.begin(), FBreakPoints.end(), [Number](const TqvxBreakPoint &b) { return b.Line == Number; });
}

QString TqvxSyntaxMemo::GetBreakPointCondition(int Number) const
{
    for (const TqvxBreakPoint &b : FBreakPoints)
        if (b.Line == Number)
            return b.Condition;
    return {};
}

void TqvxSyntaxMemo::DeleteF4BreakPoints()
{
    // The condition text doubles as a marker here: every entry whose condition is exactly "F4"
    // goes, whatever its line, and the others keep their order.
    FBreakPoints.removeIf([](const TqvxBreakPoint &b) { return b.Condition == QLatin1String("F4"); });
    viewport()->update();
}

bool TqvxSyntaxMemo::GetRunLine(int Index) const
{
    // Index counts from 1, the list from 0. A line past the end of the list simply counts as not
    // executable.
    return Index >= 1 && Index <= FRunLines.size() && FRunLines.at(Index - 1) == 1;
}

void TqvxSyntaxMemo::SetRunLine(int Index, bool Value)
{
    if (Index < 1 || Index > FRunLines.size())
        return;
    FRunLines[Index - 1] = Value ? 1 : 0;
    viewport()->update();
}

void TqvxSyntaxMemo::SetActiveLine(int Value)
{
    FActiveLine = Value;
    viewport()->update();
}

void TqvxSyntaxMemo::SetShowGutter(bool Value)
{
    FShowGutter = Value;
    // PaintLine starts its text at FGutterWidth, so the width must be settled before the window
    // size is recalculated and the view repainted.
    FGutterWidth = Value ? 30 : 0;
    RecalcWindowSize();
    viewport()->update();
}

void TqvxSyntaxMemo::ShiftMarks(int L, int D)
{
    if (D == 0)
        return;
    // L is the index (from 0) of the first line that moves: bookmarks keep indexes from 0,
    // breakpoints line numbers from 1, so the breakpoint of line L itself stays where it is.
    for (int &mark : FBookmarks)
        if (mark >= L)
            mark += D;
    // With L = 3 and D = 2, a bookmark at 3 moves to 5 and a breakpoint at 4 moves to 6: both mean
    // the fourth line. Unset bookmarks hold -1, below any valid L, and stay unset.
    for (TqvxBreakPoint &b : FBreakPoints)
        if (b.Line > L)
            b.Line += D;
}

void TqvxSyntaxMemo::DrawGutterMarks(QPainter &Painter, int LineIndex, int Y)
{
    if (!FShowGutter)
        return;
    // The painter is shared with the lines still to be painted, so its font, pen, brush and
    // rendering hint are put back at the end.
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, false);
    if (const int mark = IsBookmark(LineIndex); mark >= 0) {
        // The black square lies one pixel up and to the right of the green one, leaving a dark
        // edge along the top and right.
        Painter.fillRect(QRect(QPoint(13, Y + 3), QPoint(22, Y + 13)), Qt::black);
        Painter.fillRect(QRect(QPoint(12, Y + 4), QPoint(21, Y + 14)), QColor(0, 128, 0));
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(9);
        tahoma.setBold(true);
        Painter.setFont(tahoma);
        Painter.setPen(Qt::white);
        Painter.drawText(QPoint(14, Y + 4 + QFontMetrics(tahoma).ascent()), QString::number(mark));
    }
    if (GetRunLine(LineIndex + 1)) {
        Painter.setPen(Qt::black);
        Painter.setBrush(QColor(0, 0, 255));
        Painter.drawEllipse(QRect(QPoint(4, Y + 7), QPoint(7, Y + 10)));
        Painter.setPen(QColor(0, 255, 255));
        Painter.drawPoint(5, Y + 7);
        Painter.drawPoint(4, Y + 8);
    }
    // Drawn last, the breakpoint's disc covers the smaller run-line dot.
    if (IsBreakPoint(LineIndex + 1)) {
        Painter.setPen(Qt::red);
        Painter.setBrush(Qt::red);
        Painter.drawEllipse(QRect(QPoint(2, Y + 4), QPoint(12, Y + 14)));
    }
    Painter.restore();
}
