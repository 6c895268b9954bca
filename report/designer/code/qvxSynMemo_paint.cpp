// The editor's painting: the gutter, the coloured runs of each visible line in fixed cells,
// the selection and the active line, the caret and the message bar.
#include "code/qvxSynMemo.h"

#include "ColorIdents.h"
#include "QtGuard.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr TColor clBtnHighlight = TColor(0xFF000014);

} // namespace

const QFont &TqvxSyntaxMemo::AttrFont(int Code) const
{
    // Codes outside 1 to 6 use the font of plain text. They do occur: UpdateSyntax leaves a
    // control character its own value as its code, so a tab arrives here as 9.
    return FAttrFonts[size_t(Code >= 1 && Code <= 6 ? Code : 1)];
}

QColor TqvxSyntaxMemo::AttrColor(int Code) const
{
    const TFont *attr = FTextAttr.get();
    switch (Code) {
    case 3: attr = FCommentAttr.get(); break;
    case 4: attr = FKeywordAttr.get(); break;
    case 5: attr = FStringAttr.get(); break;
    case 6: attr = FNumberAttr.get(); break;
    default: break;
    }
    return ColorToQColor(attr->Color(), palette());
}

void TqvxSyntaxMemo::paintEvent(QPaintEvent *)
{
    GuardedCall("TqvxSyntaxMemo::paintEvent", [&] {
        QPainter painter(viewport());
        const QRect client = viewport()->rect();
        painter.fillRect(client, ColorToQColor(Color(), palette()));
        if (FGutterWidth > 2) {
            painter.fillRect(QRect(0, 0, FGutterWidth - 2, client.height()), ColorToQColor(clBtnFace, palette()));
            painter.setPen(ColorToQColor(clBtnHighlight, palette()));
            painter.drawLine(FGutterWidth - 4, 0, FGutterWidth - 4, client.height() + 1);
        }
        // While the codes are being changed they may not match the text, so only the background
        // and the gutter are painted.
        if (FUpdatingSyntax)
            return;
        // The partly visible line at the bottom is drawn too.
        const int last = std::min(LineCount(), FOffset.y() + FWindowSize.height() + 1);
        // Brings the codes up to the last visible line before any line is drawn; lines already
        // analysed cost nothing. With offset 10 and a height of 20, last is 31 and the indexes 10
        // to 30 are painted.
        UpdateSyntax(last);
        for (int i = FOffset.y(); i < last; ++i) {
            const int y = (i - FOffset.y()) * FCharHeight;
            PaintLine(painter, i, y);
            DrawGutterMarks(painter, i, y);
        }
        // The caret comes after the lines, whose backgrounds would otherwise paint over it. When
        // the view is scrolled sideways its position can fall left of the text, and it is then
        // left out so as not to mark the gutter.
        if (FCaretVisible && hasFocus()) {
            const QPoint caret = CaretPoint();
            if (caret.x() >= FGutterWidth)
                painter.fillRect(QRect(caret, QSize(2, FCharHeight)), AttrColor(1));
        }
        if (!FMessage.isEmpty())
            DrawMessageBar(painter);
    });
}

// Walks the line once, counting characters in i and screen cells in cell, as a wide character
// takes more than one cell. Neighbours with the same code and highlighting are gathered into a
// run, and DrawRun moves x on past each run it draws.
void TqvxSyntaxMemo::PaintLine(QPainter &Painter, int LineIndex, int Y)
{
    const QString &line = FText.at(LineIndex);
    const QString codes = LineCodes(LineIndex + 1);
    const int lineNo = LineIndex + 1;
    const bool active = lineNo == FActiveLine;
    QPoint selA, selB;
    const bool hasSel = OrderedSelection(selA, selB);
    auto selected = [&](int Column) {
        if (!hasSel)
            return false;
        const QPoint p(Column, lineNo);
        // The end is exclusive: a selection from column 3 to column 6 of one line covers columns
        // 3, 4 and 5.
        return !Less(p, selA) && Less(p, selB);
    };
    auto codeAt = [&](int Index) -> int {
        // Characters beyond the end of the codes count as plain text, so a line with missing codes
        // is still drawn.
        const int c = Index < codes.size() ? codes.at(Index).unicode() : 1;
        return c >= 1 && c <= 6 ? c : 1;
    };
    const int n = int(line.size());
    const int firstCell = FOffset.x();
    const int lastCell = FOffset.x() + FWindowSize.width() + 1;
    int x = FGutterWidth;
    int cell = 0;
    int i = 0;
    // Characters left of the view, and a wide one cut by its left edge, are not drawn.
    while (i < n && cell + CharCells(line.at(i)) <= firstCell) {
        cell += CharCells(line.at(i));
        ++i;
    }
    if (i < n && cell < firstCell) {
        // If the view starts at cell 5 and a two-cell character sits on cells 4 and 5, x moves
        // right by 4 + 2 - 5 = 1 cell, and the next character lands on its proper column.
        x += (cell + CharCells(line.at(i)) - firstCell) * FCharWidth;
        cell += CharCells(line.at(i));
        ++i;
    }
    QString run;
    int runCells = 0;
    int runCode = 1;
    bool runBlock = active || selected(i + 1);
    int drawn = 0;
    for (; i < n && cell < lastCell && drawn < FMaxLength; ++i) {
        const QChar ch = line.at(i);
        const int code = codeAt(i);
        const bool block = active || selected(i + 1);
        // The run is drawn before ch joins it, still with the old code and highlighting; only then
        // are both replaced.
        if (!run.isEmpty() && (code != runCode || block != runBlock)) {
            DrawRun(Painter, x, Y, run, runCells, runCode, runBlock);
            run.clear();
            runCells = 0;
        }
        runCode = code;
        runBlock = block;
        run += ch;
        const int w = CharCells(ch);
        runCells += w;
        cell += w;
        ++drawn;
    }
    if (!run.isEmpty())
        DrawRun(Painter, x, Y, run, runCells, runCode, runBlock);
    // A line selected from its first column, or the active line, is highlighted to the right edge.
    if (active || selected(1)) {
        // Column n + 1 stands for the end of the line. A selection that goes on to the next line
        // includes it, so the rest of the row is highlighted; one that stops within the line does
        // not, and the rest keeps the normal background.
        const bool block = active || selected(n + 1);
        const int lineCells = CellOf(lineNo, n + 1);
        const int blanks = FWindowSize.width() - lineCells - FOffset.x() + 3;
        if (blanks > 0)
            DrawRun(Painter, x, Y, QString(blanks, QLatin1Char(' ')), blanks, n > 0 ? runCode : 1, block);
    }
}

// X is advanced by the cells of the run, not by the width the font reports, so consecutive calls
// join without gaps or overlap. Highlighting replaces the colours, but the font remains that of
// the code.
void TqvxSyntaxMemo::DrawRun(QPainter &Painter, int &X, int Y, const QString &Run, int Cells, int Code, bool Block)
{
    const QRect rect(X, Y, Cells * FCharWidth, FCharHeight);
    Painter.fillRect(rect, ColorToQColor(Block ? FBlockColor : Color(), palette()));
    Painter.setFont(AttrFont(Code));
    Painter.setPen(Block ? ColorToQColor(FBlockFontColor, palette()) : AttrColor(Code));
    bool plain = FRunsInOneCall;
    if (plain)
        for (QChar ch : Run)
            if (ch.unicode() < 32 || CharCells(ch) != 1) {
                plain = false;
                break;
            }
    const int baseline = Y + FAscent;
    if (plain) {
        Painter.drawText(QPoint(X, baseline), Run);
    } else {
        // Every character in its own cell (two for a wide one), so columns stay aligned whatever
        // the font's advances; control characters show as blanks.
        int cell = 0;
        for (qsizetype k = 0; k < Run.size(); ++k) {
            const QChar ch = Run.at(k);
            const int w = CharCells(ch);
            if (w == 0)
                continue;
            if (ch.unicode() >= 32) {
                QString glyph(ch);
                // Half a surrogate pair is no character by itself, so the second half is drawn
                // together with the first.
                if (ch.isHighSurrogate() && k + 1 < Run.size())
                    glyph += Run.at(k + 1);
                Painter.drawText(QPoint(X + cell * FCharWidth, baseline), glyph);
            }
            cell += w;
        }
    }
    X += Cells * FCharWidth;
}

void TqvxSyntaxMemo::DrawMessageBar(QPainter &Painter)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    tahoma.setBold(true);
    const QFontMetrics metrics(tahoma);
    const int h = metrics.height();
    const QRect client = viewport()->rect();
    Painter.fillRect(QRect(0, client.height() - h - 6, client.width(), h + 6), QColor(128, 0, 0));
    Painter.setFont(tahoma);
    Painter.setPen(Qt::white);
    // drawText takes the baseline, hence the ascent. In a view 200 high with a font height of 13,
    // the bar starts at 181 and the text's top is at 182.
    Painter.drawText(QPoint(6, client.height() - h - 5 + metrics.ascent()), FMessage);
}
