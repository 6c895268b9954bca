/*
 * Paints the inspector's rows and turns presses, moves, double-clicks and wheel turns on the grid
 * into selection, expansion, splitter drags and hints. Rows share one height, so dividing y by
 * FRowHeight gives the row's index. Handlers call RowsAlive before they use a row, since it drops
 * rows whose objects were freed and may rebuild the others. A move over the column line sets
 * FSplitCursor, the next press turns that into FDown, and later moves then shift the splitter.
 */
#include "inspector/qvxInsp.h"

#include "UIService.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxInsp_p.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace {

const QColor NavyValue(0x00, 0x00, 0x80);

// The names the grid draws bold on top-level rows.
const QStringList &BoldNames()
{
    // DrawRow and NameColumnFor both consult this list, so the width measured for a name matches
    // the font it is drawn in.
    static const QStringList names{QStringLiteral("Name"), QStringLiteral("Width"), QStringLiteral("Height"),
                                   QStringLiteral("Left"), QStringLiteral("Top")};
    return names;
}

} // namespace

using qvxinsp::ButtonSize;

// --- painting ---------------------------------------------------------------------------------

void TqvxObjectInspector::PaintGrid(QPainter &Canvas)
{
    const QSize size = FPB->size();
    // The bitmap is kept between paints and made again when the grid's size changes.
    if (FTempBMP.size() != size)
        FTempBMP = QPixmap(size);
    FTempBMP.fill(FColor);
    // With updates disabled, or the rows gone, the grid shows its background alone and no property
    // editor is called.
    if (!FDisableUpdate && RowsAlive()) {
        QPainter bmp(&FTempBMP);
        bmp.setFont(font());
        for (int i = 0; i < RowCount(); ++i)
            if (i != FItemIndex)
                DrawRow(bmp, i);
        // The selected row comes last because the row above reaches one pixel into it with its
        // column line; the selected row's fill then covers that pixel.
        if (FItemIndex >= 0 && FItemIndex < RowCount())
            DrawRow(bmp, FItemIndex);
    }
    Canvas.drawPixmap(0, 0, FTempBMP);
}

int TqvxObjectInspector::NameColumnFor(const QStringList &Names) const
{
    const int extra = qvxinsp::HighDpi() ? 2 : 0;
    // The grid draws in the window's font.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics heavy(bold);
    int widest = 0;
    for (const QString &name : Names)
        widest = std::max(widest, (BoldNames().contains(name) ? heavy : plain).horizontalAdvance(name));
    // A row with sub-rows starts its name after its box; a few pixels before the column's line.
    return 13 + 2 * extra + widest + 4;
}

// The caller must have checked the rows and the index; PaintGrid does both.
void TqvxObjectInspector::DrawRow(QPainter &Canvas, int Index)
{
    const TRow &row = FRows[size_t(Index)];
    TqvxPropertyEditor *editor = row.Item->Editor.get();
    editor->SetItemHeight(FRowHeight);
    const int y = Index * FRowHeight;
    const int w = FPB->width();
    const int extra = qvxinsp::HighDpi() ? 2 : 0;
    const QColor face = QPalette().color(QPalette::Button);
    const bool selected = Index == FItemIndex;

    if (selected)
        Canvas.fillRect(0, y, FSplitterPos, FRowHeight, face);
    Canvas.setPen(face);
    Canvas.drawLine(0, y + FRowHeight - 1, w, y + FRowHeight - 1);
    if (!selected)
        Canvas.drawLine(FSplitterPos - 1, y, FSplitterPos - 1, y + FRowHeight);

    // A level is 12 pixels deep, 14 at high density, so a level 2 row is indented by 24 or 28.
    const int indent = row.Level * (12 + extra);
    int x = 13 + extra + indent;
    if (row.Item->SubProperty) {
        const int bx = 1 + extra + indent;
        // Centres the nine pixel box: with a row height of 16 it starts (16 - 9) / 2 = 3 pixels
        // down.
        const int by = y + (FRowHeight - 9) / 2;
        Canvas.setPen(Qt::gray);
        Canvas.setBrush(Qt::white);
        Canvas.drawRect(bx, by, 8, 8);
        Canvas.setBrush(Qt::NoBrush);
        Canvas.setPen(Qt::black);
        Canvas.drawLine(bx + 2, by + 4, bx + 6, by + 4);
        // The upright stroke turns the minus into a plus for a collapsed row.
        if (!row.Item->Expanded)
            Canvas.drawLine(bx + 4, by + 2, bx + 4, by + 6);
        x = bx + 12 + extra;
    }
    const QString name = editor->GetName();
    QFont nameFont = Canvas.font();
    nameFont.setBold(row.Level == 0 && BoldNames().contains(name));
    // Save and restore keep the bold font and the clip from leaking into the rows drawn next on
    // the same painter.
    Canvas.save();
    Canvas.setFont(nameFont);
    Canvas.setClipRect(0, y, FSplitterPos, FRowHeight);
    Canvas.setPen(QPalette().color(QPalette::WindowText));
    Canvas.drawText(QRect(x, y + 1, FSplitterPos - x, FRowHeight - 2), Qt::AlignLeft | Qt::AlignVCenter, name);
    Canvas.restore();

    // The edit box lies over the selected row's value, so none is painted there.
    if (selected)
        return;
    Canvas.save();
    Canvas.setPen(NavyValue);
    const QRect cell(FSplitterPos + 2, y + 1, w - FSplitterPos - 2, FRowHeight);
    Canvas.setClipRect(cell);
    if (editor->GetAttributes().Contains(paOwnerDraw))
        editor->OnDrawItem(&Canvas, cell);
    else
        Canvas.drawText(cell.adjusted(0, 0, 0, -2), Qt::AlignLeft | Qt::AlignVCenter, editor->GetValue());
    Canvas.restore();
}

// --- mouse ------------------------------------------------------------------------------------

void TqvxObjectInspector::GridMouseDown(QMouseEvent *Event)
{
    // Cleared at the start of a press, so a press on an expansion box blocks just its own
    // double-click.
    FDisableDblClick = false;
    if (!RowsAlive() || RowCount() == 0)
        return;
    if (FSplitCursor) {
        FDown = true;
        return;
    }
    const QPoint p = Event->position().toPoint();
    // A press handed on from above the grid (the value list passes on the press that closed it).
    const int index = p.y() < 0 ? -1 : p.y() / FRowHeight;
    if (index < 0 || index >= RowCount())
        return;
    TqvxPropertyEditor *editor = FRows[size_t(index)].Item->Editor.get();
    if (p.x() >= FSplitterPos && p.x() < FSplitterPos + ButtonSize && dynamic_cast<TqvxBooleanProperty *>(editor)) {
        // The check box toggles without taking the selection.
        try {
            if (editor->Edit())
                ReportChange();
        } catch (const std::exception &e) {
            UIService().MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButton(mbOK));
        }
        FPB->update();
        return;
    }
    SetItemIndex(index);
    FEdit1->setFocus();
    FTickCount.start();
    // SetItemIndex may commit a pending edit to the old row, so the index is tested against the
    // row count again.
    if (index < RowCount() && FRows[size_t(index)].Item->SubProperty) {
        const int level = FRows[size_t(index)].Level;
        // The box's hit zone is 13 pixels wide; at level 1 it runs from x = 12 to 24.
        if (p.x() >= level * 12 && p.x() < level * 12 + 13) {
            SetRowExpanded(index, !RowExpanded(index));
            // The box has already toggled the row; a double-click that followed would toggle it
            // back.
            FDisableDblClick = true;
        }
    }
}

void TqvxObjectInspector::GridMouseMove(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    if (FDown) {
        // Keeps more than 30 pixels for either column: in a grid 200 wide, x is accepted from 31
        // to 169, and beyond that the splitter stays where it is.
        if (p.x() > 30 && p.x() < FPB->width() - 30)
            SetSplitterPos(p.x());
        return;
    }
    FSplitCursor = p.x() > FSplitterPos - 4 && p.x() < FSplitterPos + 2;
    FPB->setCursor(FSplitCursor ? Qt::SplitHCursor : Qt::ArrowCursor);
    const int index = p.y() < 0 ? -1 : p.y() / FRowHeight;
    if (p.x() <= 12 || index < 0 || index >= RowCount() || !RowsAlive()) {
        HideHint();
        return;
    }
    const QFontMetrics metrics(font());
    if (p.x() > FSplitterPos - 4) {
        const QString value = RowValue(index);
        // The selected row's value sits in the edit box, so a hint appears there just for text
        // wider than 1000 pixels.
        const int room = index == FItemIndex ? 1000 : FPB->width() - FSplitterPos;
        if (metrics.horizontalAdvance(value) > room)
            return ShowHint(value, QPoint(FSplitterPos + 1, index * FRowHeight));
    } else {
        const int start = RowLevel(index) * 12 + 12;
        const QString name = RowName(index);
        // At level 1 with the splitter at 80, the name starts at 24 and has 56 pixels; a wider one
        // is shown as a hint over the row.
        if (metrics.horizontalAdvance(name) > FSplitterPos - start)
            return ShowHint(name, QPoint(start, index * FRowHeight));
    }
    HideHint();
}

void TqvxObjectInspector::ShowHint(const QString &Text, const QPoint &At)
{
    FHintWindow->setText(Text);
    FHintWindow->setMaximumWidth(1000);
    FHintWindow->adjustSize();
    // The hint is placed in screen coordinates, two pixels up and left of the text it stands for.
    FHintWindow->move(FPB->mapToGlobal(At - QPoint(2, 2)));
    FHintWindow->show();
}

void TqvxObjectInspector::HideHint()
{
    if (FHintWindow)
        FHintWindow->hide();
}

void TqvxObjectInspector::GridDoubleClick()
{
    if (FDisableDblClick || !RowsAlive() || FItemIndex < 0 || FItemIndex >= RowCount())
        return;
    if (FRows[size_t(FItemIndex)].Item->SubProperty)
        SetRowExpanded(FItemIndex, !RowExpanded(FItemIndex));
}

void TqvxObjectInspector::GridWheel(QWheelEvent *Event)
{
    QScrollBar *bar = FBox->verticalScrollBar();
    // Moves by one row per wheel event, however large its delta; the scroll bar limits the value
    // to its range.
    bar->setValue(bar->value() + (Event->angleDelta().y() > 0 ? -FRowHeight : FRowHeight));
}
