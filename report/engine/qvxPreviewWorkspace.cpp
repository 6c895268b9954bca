/*
 * Lays the pages of a prepared report out in centred rows, paints those in view and turns
 * scrolling, mouse, wheel and text search into page changes and events on report objects. The page
 * list is filled with AddPage, and CalcBounds must run afterwards, before lookups or painting use
 * the positions. Those positions are 64-bit content coordinates; the workspace subtracts FOffsetX
 * and FOffsetY to get to the view and adds them back for hit tests. UpdateDisabled keeps a page
 * number taken from the view from scrolling that view again. The search state is one object for
 * the whole process.
 */
#include "qvxPreviewWorkspace.h"

#include "qvxPreview.h"

#include "ControlTables.h"
#include "CursorIdents.h"
#include "QtGuard.h"
#include "RecordingPaintDevice.h"
#include "UIService.h"
#include "qvxClass_pages.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDateTime>
#include <QFont>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int pageGap = 10;
// The painting loop tests only this window of indexes around the page found at the top of the
// view, so a report of thousands of pages costs no more per repaint than one of a few hundred.
constexpr int paintBefore = 60;
constexpr int paintAfter = 340;
constexpr int hitNeighbours = 20;

// Rounds by the current floating-point mode, which by default takes halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int RoundInt(Extended Value)
{
    return int(std::nearbyintl(Value));
}

std::int64_t Round64(Extended Value)
{
    return std::int64_t(std::nearbyintl(Value));
}

// Half the int range is kept free so that a clamped position plus a clamped size, as QRect adds
// them for its right and bottom edges, still fits an int.
int ClampInt(std::int64_t Value)
{
    return int(std::clamp<std::int64_t>(Value, INT_MIN / 2, INT_MAX / 2));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Page list

void TqvxPageList::Clear()
{
    FItems.clear();
    FMaxWidth = 0;
}

// Stores only the zoomed size. The position comes from CalcBounds, and a change of zoom means
// filling the list again, since the unscaled size is not kept.
void TqvxPageList::AddPage(int AWidth, int AHeight, Extended Zoom)
{
    TqvxPageItem item;
    item.Width = Round64(Zoom * AWidth);
    item.Height = Round64(Zoom * AHeight);
    FItems.push_back(item);
}

// Fills rows from left to right, then centres each one. With ClientWidth 1000 and pages 400 wide,
// two fit (410 + 400 = 810), a third does not (820 + 400), and sum ends at 820. The positions
// depend on ClientWidth, so another width needs another call.
void TqvxPageList::CalcBounds(int ClientWidth)
{
    FMaxWidth = 0;
    std::int64_t y = pageGap;
    std::size_t i = 0;
    while (i < FItems.size()) {
        const std::size_t rowStart = i;
        std::int64_t sum = 0;
        std::int64_t rowHeight = 0;
        // The first page of a row is taken whatever its width; without that, a page wider than the
        // client area would leave the row empty and the outer loop would never advance.
        while (i < FItems.size() && (i == rowStart || sum + FItems[i].Width <= ClientWidth)) {
            TqvxPageItem &item = FItems[i];
            item.OffsetX = sum;
            item.OffsetY = y;
            sum += item.Width + pageGap;
            rowHeight = std::max(rowHeight, item.Height);
            ++i;
        }
        // Taken before the shift, so it holds the pages and a gap after each one but not the gap
        // on the left, which RefreshScrollBars adds.
        FMaxWidth = std::max(FMaxWidth, sum);
        // Division truncates toward zero, as the row's half gap is meant to.
        const std::int64_t half = (ClientWidth - sum + pageGap) / 2;
        // Continuing the example, half is (1000 - 820 + 10) / 2 = 95, so the pages land at 105 and
        // 515. A single page 1200 wide gives half = -100 and starts at the plain gap instead,
        // since a negative offset could not be scrolled to.
        const std::int64_t shift = half < 0 ? pageGap : half + pageGap;
        for (std::size_t j = rowStart; j < i; ++j)
            FItems[j].OffsetX += shift;
        // The tallest page sets the row's height, so pages of mixed sizes in one row never reach
        // into the next row.
        y += rowHeight + pageGap;
    }
}

std::int64_t TqvxPageList::MaxHeight() const
{
    return FItems.empty() ? 0 : FItems.back().OffsetY + FItems.back().Height;
}

// Two lookups in one. OffsetX 0 asks which page the view has come to and looks at the vertical
// position alone; any other value asks for the page under a point. Returns a zero-based index, or
// -1 when no page has been reached, as with an empty list.
int TqvxPageList::FindPage(std::int64_t OffsetY, std::int64_t OffsetX) const
{
    // The last item the line has reached; items are in rows, so their tops never fall.
    auto reached = [&](const TqvxPageItem &Item) {
        // A page counts as reached while its top is still up to a fifth of its height below the
        // line: one 1000 high at 1020 is current from offset 820 on.
        if (OffsetX == 0)
            return OffsetY + Round64(Extended(Item.Height) / 5) >= Item.OffsetY;
        return OffsetY >= Item.OffsetY;
    };
    int low = 0;
    int high = int(FItems.size()) - 1;
    int result = -1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (reached(FItems[std::size_t(mid)])) {
            // A hit is remembered and the search goes on to the right, so among pages sharing a
            // row's top the last one wins.
            result = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (OffsetX == 0)
        return result;
    // The pages of a row share one top, so the binary search ends on the last of them whichever
    // column the point is in. Looking back through the neighbours finds the right column.
    const int from = std::max(result - hitNeighbours, 0);
    const int to = std::min(result + hitNeighbours, int(FItems.size()) - 1);
    for (int i = from; i <= to; ++i) {
        const TqvxPageItem &item = FItems[std::size_t(i)];
        if (OffsetX >= item.OffsetX && OffsetX < item.OffsetX + item.Width && OffsetY >= item.OffsetY &&
            OffsetY < item.OffsetY + item.Height)
            return i;
    }
    // A point in a gap or beside the pages still yields the last page reached, so callers cannot
    // take a result of 0 or more as proof that the point lies on that page.
    return result;
}

// Gives content coordinates, before scrolling. An index outside the list gets a placeholder
// rectangle rather than an empty one, so callers can frame or scroll to something while there are
// no pages.
QRect TqvxPageList::GetPageBounds(int Index, int ClientWidth, Extended Scale, bool RTL) const
{
    if (Index < 0 || Index >= Count()) {
        const Extended width = qvxPlaceholderWidth * Scale;
        const int left = ClientWidth >= width ? RoundInt((ClientWidth - width) / 2) : pageGap;
        return QRect(left, RoundInt(pageGap * Scale), RoundInt(width), RoundInt(qvxPlaceholderHeight * Scale));
    }
    const TqvxPageItem &item = Items(Index);
    // Right to left mirrors the row within the client width: pages 400 wide at 105 and 515 in a
    // width of 1000 go to 495 and 85, the first one on the right.
    const std::int64_t left = RTL ? ClientWidth - item.Width - item.OffsetX : item.OffsetX;
    return QRect(ClampInt(left), ClampInt(item.OffsetY), ClampInt(item.Width), ClampInt(item.Height));
}

// Created on first use and shared by every workspace, so the text, the options and the last match
// are the same for whichever one asks.
TqvxPreviewSearch &PreviewSearchState()
{
    static TqvxPreviewSearch State;
    return State;
}

// ---------------------------------------------------------------------------------------------
// Workspace

TqvxPreviewWorkspace::TqvxPreviewWorkspace(QWidget *AOwner, TqvxPreview *APreview)
    : TqvxScrollWin(AOwner), FPreview(APreview)
{
    setObjectName(QStringLiteral("Workspace"));
    LargeChange = 300;
    SmallChange = 8;
    // Milliseconds since the epoch. mouseReleaseEvent compares two readings to tell a click from a
    // double click; a replacement must start well above the double-click interval, or the first
    // click counts as a double one.
    TickCount = [] { return QDateTime::currentMSecsSinceEpoch(); };
    viewport()->setCursor(CursorToShape(crHand));
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change over report objects.
    viewport()->setMouseTracking(true);
}

TqvxPreviewWorkspace::~TqvxPreviewWorkspace() = default;

int TqvxPreviewWorkspace::ClientWidth() const
{
    return viewport()->width();
}

QRect TqvxPreviewWorkspace::ShiftedBounds(int Index) const
{
    // Shifted in 64 bits before the int rectangle is made: far pages stay far, never wrap.
    if (Index < 0 || Index >= FPageList.Count())
        return FPageList.GetPageBounds(Index, ClientWidth(), Zoom, RTLLanguage).translated(int(-FOffsetX), int(-FOffsetY));
    const TqvxPageItem &item = FPageList.Items(Index);
    const std::int64_t left = RTLLanguage ? ClientWidth() - item.Width - item.OffsetX : item.OffsetX;
    return QRect(ClampInt(left - FOffsetX), ClampInt(item.OffsetY - FOffsetY), ClampInt(item.Width), ClampInt(item.Height));
}

void TqvxPreviewWorkspace::resizeEvent(QResizeEvent *Event)
{
    TqvxScrollWin::resizeEvent(Event);
    SetHorzPage(viewport()->width());
    SetVertPage(viewport()->height());
}

// PageN counts from 1. Top is in unzoomed pixels below the top margin, which is in millimetres and
// converted at 96 dpi; 0 stands for the top of the page itself. At zoom 1, a page at 1020 with a
// 10 mm margin and Top 100 gives 1020 + 138 - 10 = 1148.
void TqvxPreviewWorkspace::SetPosition(int PageN, int Top)
{
    if (!PreviewPages || PageN < 1 || PageN > FPageList.Count())
        return;
    TqvxReportPage *page = PreviewPages->GetPage(PageN - 1);
    if (!page)
        return;
    const std::int64_t pageTop = FPageList.Items(PageN - 1).OffsetY;
    const std::int64_t pos =
        Top == 0 ? pageTop - pageGap : pageTop + Round64((page->TopMargin() * 3.77953L + Top) * Zoom) - pageGap;
    SetVertPosition(ClampInt(pos));
}

// The inverse of SetPosition: from 1148 in its example, 138 less the margin's 37.8 rounds back to
// 100. At the very top of a page the result is negative, minus the margin, and SetPosition takes
// that back to the same place.
int TqvxPreviewWorkspace::GetTopPosition() const
{
    const int index = FPreview ? FPreview->PageNo() - 1 : PageNo - 1;
    if (!PreviewPages || index < 0 || index >= FPageList.Count())
        return 0;
    TqvxReportPage *page = PreviewPages->GetPage(index);
    if (!page)
        return 0;
    const std::int64_t pageTop = FPageList.Items(index).OffsetY;
    return RoundInt(Extended(VertPosition() - pageTop + pageGap) / Zoom - page->TopMargin() * 3.77953L);
}

void TqvxPreviewWorkspace::ScrollToPage()
{
    // Set while OnVScrollChange or mouseReleaseEvent reports the page in view; scrolling then
    // would pull the view away from where the user has just put it.
    if (UpdateDisabled)
        return;
    const int index = PageNo - 1;
    const std::int64_t top = index >= 0 && index < FPageList.Count()
                                 ? FPageList.Items(index).OffsetY
                                 : FPageList.GetPageBounds(index, ClientWidth(), Zoom, RTLLanguage).top();
    SetVertPosition(ClampInt(top - pageGap));
}

void TqvxPreviewWorkspace::RefreshScrollBars()
{
    // MaxWidth already has the gap after the last page, so this adds the one on the left: a page
    // 1200 wide gives 1210 and a range of 1220.
    SetHorzRange(ClampInt(FPageList.MaxWidth() + pageGap));
    SetVertRange(ClampInt(FPageList.MaxHeight() + pageGap));
}

// The recording is recognised by page index alone, so it has to be dropped when the pages change,
// or FindNextMatch would go on searching the old content.
void TqvxPreviewWorkspace::ClearSearchCache()
{
    FRecorded.reset();
    FRecordedPage = -1;
}

void TqvxPreviewWorkspace::OnHScrollChange()
{
    const std::int64_t delta = HorzPosition() - FOffsetX;
    // The offset is brought up to date before the content moves, because the strip uncovered by
    // the scroll is painted from it.
    FOffsetX = HorzPosition();
    ScrollContent(int(-delta), 0);
}

void TqvxPreviewWorkspace::ScrollContent(int DX, int DY)
{
    // A locked workspace shows only its background: moving what it showed before would bring
    // pages that are being rebuilt back on the screen.
    if (Locked)
        viewport()->update();
    else
        viewport()->scroll(DX, DY);
}

void TqvxPreviewWorkspace::keyPressEvent(QKeyEvent *Event)
{
    // Locked, the workspace holds still: the keys go on to the preview, which says what they do.
    if (Locked) {
        Event->ignore();
        return;
    }
    TqvxScrollWin::keyPressEvent(Event);
}

void TqvxPreviewWorkspace::OnVScrollChange()
{
    const std::int64_t delta = VertPosition() - FOffsetY;
    FOffsetY = VertPosition();
    ScrollContent(0, int(-delta));
    if (IsThumbnail || !FPreview)
        return;
    // The page follows the view; only the thumbnail strip scrolls to it.
    UpdateDisabled = true;
    // A saved page number of 0 or more takes precedence over the one worked out from the view.
    // Otherwise the index is turned into a number counted from 1, so finding no page gives 0.
    const int saved = FPreview->SavedPageNo();
    FPreview->SetPageNo(saved >= 0 ? saved : FPageList.FindPage(FOffsetY, 0) + 1);
    UpdateDisabled = false;
}

QRegion TqvxPreviewWorkspace::FrameRing(int PageNumber) const
{
    const QRect r = ShiftedBounds(PageNumber - 1);
    // Three pixels are enough for the two-pixel frame drawn outside the page. Leaving the page
    // itself out means DrawPages finds it outside the clip and does not draw its content again.
    return QRegion(r.adjusted(-3, -3, 3, 3)) - QRegion(r);
}

// PageNo must already be the new page when this is called; the old one is known only from the
// argument.
void TqvxPreviewWorkspace::RepaintBorders(int OldPageNo)
{
    viewport()->update(FrameRing(OldPageNo) + FrameRing(PageNo));
}

void TqvxPreviewWorkspace::paintEvent(QPaintEvent *Event)
{
    QPainter painter(viewport());
    GuardedCall("TqvxPreviewWorkspace::paintEvent", [&] { DrawPages(painter, false, Event->region()); });
}

void TqvxPreviewWorkspace::DrawPages(QPainter &Painter, bool BordersOnly, const QRegion &Clip)
{
    const QRect client = viewport()->rect();
    if (Inactive()) {
        Painter.fillRect(client, ColorToQColor(BackColor));
        return;
    }
    if (!PreviewPages)
        return;
    // The layout and the prepared pages can differ in number while a report is being built, so
    // only indexes valid in both are drawn.
    const int count = std::min(FPageList.Count(), PreviewPages->Count());
    const int first = FPageList.FindPage(FOffsetY, 0);
    QRegion background = Clip;
    std::vector<std::pair<int, QRect>> visible;
    for (int i = std::max(first - paintBefore, 0); i <= std::min(first + paintAfter, count - 1); ++i) {
        const QRect r = ShiftedBounds(i);
        // Testing the region itself rather than its bounding box keeps pages out that lie between
        // two separate areas to be repainted, such as the two frame rings of RepaintBorders.
        if (r.top() <= client.height() && r.bottom() >= 0 && Clip.intersects(r)) {
            background -= QRegion(r);
            visible.emplace_back(i, r);
        }
    }
    // The background once, with the pages left out: no page is painted twice.
    Painter.save();
    Painter.setClipRegion(background);
    Painter.fillRect(client, ColorToQColor(BackColor));
    Painter.restore();

    {
        const QRect r = ShiftedBounds(PageNo - 1);
        // R and B lie one past the last pixel of the page, unlike QRect::right() and bottom(), so
        // the two-pixel stroke stays outside the page on all four sides.
        const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();
        Painter.save();
        Painter.setClipRegion(Clip);
        Painter.setPen(QPen(ColorToQColor(ActiveFrameColor), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        Painter.setBrush(Qt::NoBrush);
        const QPolygon ring({QPoint(L - 1, T - 1), QPoint(R + 1, T - 1), QPoint(R + 1, B + 1), QPoint(L - 1, B + 1),
                             QPoint(L - 1, T - 2)});
        Painter.drawPolyline(ring);
        Painter.restore();
    }
    if (BordersOnly)
        return;

    const TqvxPreviewSearch &search = PreviewSearchState();
    for (const auto &[index, r] : visible) {
        Painter.save();
        Painter.setClipRegion(Clip);
        Painter.setPen(QPen(ColorToQColor(FrameColor), 0));
        Painter.setBrush(Qt::white);
        // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width
        // and height, hence the reduction.
        Painter.drawRect(r.adjusted(0, 0, -1, -1));
        Painter.restore();
        // DrawPage gets its own save and restore, so that a pen, clip or transform it leaves
        // behind does not affect the page number, the highlight or the next page.
        Painter.save();
        Painter.setClipRegion(Clip);
        PreviewPages->DrawPage(index, &Painter, Zoom, Zoom, r.left(), r.top());
        Painter.restore();
        if (IsThumbnail) {
            Painter.save();
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(8);
            Painter.setFont(font);
            const QString text = QStringLiteral(" %1 ").arg(index + 1);
            const QRect box = Painter.fontMetrics().boundingRect(text).translated(r.left() + 1, r.top() + 1);
            const QRect cell(r.left() + 1, r.top() + 1, box.width(), Painter.fontMetrics().height());
            Painter.fillRect(cell, ColorToQColor(BackColor));
            Painter.setPen(Qt::white);
            Painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
            Painter.restore();
        }
        if (!IsThumbnail && search.Found && index == LastFoundPage) {
            // The match was recorded at scale 1 from the page's corner, so it is zoomed and moved
            // to where the page is now.
            const int left = r.left() + RoundInt(search.Rect.left() * Zoom);
            const int right = r.left() + RoundInt((search.Rect.left() + search.Rect.width()) * Zoom);
            const int top = r.top() + RoundInt(search.Rect.top() * Zoom);
            const int bottom = r.top() + RoundInt((search.Rect.top() + search.Rect.height()) * Zoom);
            Painter.save();
            Painter.setClipRegion(Clip);
            // Exclusive-or with white inverts the pixels, which keeps the text readable on any
            // colour. The page has just been painted afresh under the same clip, and each line is
            // drawn once; a second pass would undo the effect.
            Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            Painter.setPen(QPen(Qt::white, 1));
            for (int y = top; y < bottom; ++y)
                Painter.drawLine(left - 1, y, right + 1, y);
            Painter.restore();
        }
    }
}

int TqvxPreviewWorkspace::PageAt(QPoint Point) const
{
    // Mirrors the point for right-to-left layouts, because the offsets in the list are always
    // counted from left to right.
    const std::int64_t x = RTLLanguage ? ClientWidth() - FOffsetX - Point.x() : Point.x() + FOffsetX;
    return FPageList.FindPage(Point.y() + FOffsetY, x);
}

// Each call goes on from the last match: LastFoundPage is the page and LastRecord the text run
// already reported on it. Text is compared run by run, so words split over two runs are not found,
// and a run holding the text twice counts once. After the last page a further call shows the
// message again until LastFoundPage is set back.
void TqvxPreviewWorkspace::FindNextMatch()
{
    TqvxPreviewSearch &search = PreviewSearchState();
    search.Found = false;
    if (!PreviewPages)
        return;
    while (LastFoundPage < PreviewPages->Count()) {
        // Drawing a page to collect its text is costly, so the recording is kept for further
        // matches on the same page. The painter ends with this block, before the runs are read.
        if (FRecordedPage != LastFoundPage || !FRecorded) {
            const QPoint size = PreviewPages->GetPageSize(LastFoundPage);
            FRecorded = std::make_unique<TRecordingPaintDevice>(QSize(std::max(size.x(), 1), std::max(size.y(), 1)));
            FRecordedPage = LastFoundPage;
            QPainter painter(FRecorded.get());
            PreviewPages->DrawPage(LastFoundPage, &painter, 1, 1, 0, 0);
        }
        const QString wanted = search.CaseSensitive ? search.Text : search.Text.toUpper();
        for (const TRecordingPaintDevice::TTextRun &run : FRecorded->TextRuns()) {
            if (run.Record <= search.LastRecord)
                continue;
            const QString text = search.CaseSensitive ? run.Text : run.Text.toUpper();
            if (!text.contains(wanted))
                continue;
            search.Found = true;
            search.Rect = run.Rect;
            search.LastRecord = run.Record;
            break;
        }
        if (search.Found) {
            const QRect page = ShiftedBounds(LastFoundPage);
            const int top = page.top() + RoundInt(search.Rect.top() * Zoom);
            const int bottom = page.top() + RoundInt((search.Rect.top() + search.Rect.height()) * Zoom);
            const int left = page.left() + RoundInt(search.Rect.left() * Zoom);
            const int right = page.left() + RoundInt((search.Rect.left() + search.Rect.width()) * Zoom);
            const int clientH = viewport()->height(), clientW = viewport()->width();
            // Puts the bottom of the match 20 pixels above the lower edge, from either direction.
            // In a view 600 high, a match ending at 715 scrolls by 135 and one ending at -35 by
            // -615; both end up at 580.
            if (top < 0 || bottom > clientH)
                SetVertPosition(ClampInt(VertPosition() + bottom - clientH + 20));
            if (left < 0 || right > clientW)
                SetHorzPosition(ClampInt(HorzPosition() + right - clientW + 20));
            viewport()->update();
            return;
        }
        // Records are numbered within a page, so the next page has to start before its first one.
        search.LastRecord = -1;
        ++LastFoundPage;
    }
    UIService().ShowMessageText(qvxResourceText(QStringLiteral("clStrNotFound")));
}

void TqvxPreviewWorkspace::mousePressEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxPreviewWorkspace::mousePressEvent", [&] {
        const QPoint p = Event->position().toPoint();
        // The preview's handler is called even when the workspace is inactive; only dragging
        // depends on the check after it.
        if (FPreview && FPreview->OnMouseDown)
            FPreview->OnMouseDown(Event->button(), Event->modifiers(), p.x(), p.y());
        if (Inactive())
            return;
        if (Event->button() == Qt::LeftButton) {
            FDragging = true;
            FLastPoint = p;
        }
    });
}

void TqvxPreviewWorkspace::mouseMoveEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxPreviewWorkspace::mouseMoveEvent", [&] {
        if (Inactive())
            return;
        const QPoint p = Event->position().toPoint();
        if (FDragging) {
            // The position moves against the mouse so that the page follows the hand: 15 pixels
            // down lowers the vertical position by 15. FLastPoint is renewed each time, so each
            // event adds only its own step.
            SetHorzPosition(HorzPosition() - (p.x() - FLastPoint.x()));
            SetVertPosition(VertPosition() - (p.y() - FLastPoint.y()));
            FLastPoint = p;
            return;
        }
        if (IsThumbnail || !PreviewPages)
            return;
        const int index = FPageList.FindPage(p.y() + FOffsetY, p.x() + FOffsetX);
        Qt::CursorShape cursor = CursorToShape(crHand);
        if (index >= 0) {
            const TqvxPreview::TPageEvent pageEvent(FPreview);
            const QRect page = ShiftedBounds(index);
            PreviewPages->ObjectOver(index, p.x(), p.y(), Qt::LeftButton, {}, Zoom, page.left(), page.top(), cursor,
                                     meMouseMove);
        }
        viewport()->setCursor(cursor);
    });
}

void TqvxPreviewWorkspace::mouseReleaseEvent(QMouseEvent *Event)
{
    GuardedCall("TqvxPreviewWorkspace::mouseReleaseEvent", [&] {
        if (!IsThumbnail && FPreview && FPreview->OnClick)
            FPreview->OnClick(FPreview);
        if (Inactive())
            return;
        FDragging = false;
        const QPoint p = Event->position().toPoint();
        const int index = PageAt(p);
        if (FPreview && index >= 0) {
            // The page under the mouse becomes current without this workspace jumping to it.
            UpdateDisabled = true;
            FPreview->SetPageNo(index + 1);
            UpdateDisabled = false;
        }
        // A thumbnail, like a right click, only makes the page current; report objects get no
        // events from either.
        if (IsThumbnail || Event->button() == Qt::RightButton || index < 0 || !PreviewPages)
            return;
        Qt::CursorShape cursor = CursorToShape(crHand);
        const TqvxPreview::TPageEvent pageEvent(FPreview);
        const QRect page = ShiftedBounds(index);
        // Objects receive the release first and then the click or double click, both with the
        // page's place as it was before either ran.
        PreviewPages->ObjectOver(index, p.x(), p.y(), Event->button(), Event->modifiers(), Zoom, page.left(), page.top(),
                                 cursor, meMouseUp);
        const std::int64_t now = TickCount();
        TqvxMouseIntEvents kind;
        // With an interval of 400 ms, releases at 10000 and 10250 give a click and a double click.
        // Setting FLastClick back to 0 makes a third at 10400 a new click rather than another
        // double one.
        if (now - FLastClick > QApplication::doubleClickInterval()) {
            kind = meClick;
            FLastClick = now;
        } else {
            kind = meDbClick;
            FLastClick = 0;
        }
        PreviewPages->ObjectOver(index, p.x(), p.y(), Event->button(), Event->modifiers(), Zoom, page.left(), page.top(),
                                 cursor, kind);
        viewport()->setCursor(cursor);
    });
}

void TqvxPreviewWorkspace::mouseDoubleClickEvent(QMouseEvent *Event)
{
    // Qt sends this event in place of the second press, so it is passed on to keep OnMouseDown and
    // dragging working for that press too.
    mousePressEvent(Event);
    GuardedCall("TqvxPreviewWorkspace::mouseDoubleClickEvent", [&] {
        if (!IsThumbnail && FPreview && FPreview->OnDblClick)
            FPreview->OnDblClick(FPreview);
    });
}

void TqvxPreviewWorkspace::wheelEvent(QWheelEvent *Event)
{
    // Ctrl with the wheel over the pages zooms, a notch (120 eighths of a degree) a step: the
    // scroll bars would take the wheel otherwise. Finer wheels add up to whole notches.
    if (Locked) {
        // Accepted though nothing happens, so that the event does not go on to the parent widget
        // and scroll something there.
        Event->accept();
        return;
    }
    if (IsThumbnail || !FPreview || !(Event->modifiers() & Qt::ControlModifier)) {
        TqvxScrollWin::wheelEvent(Event);
        return;
    }
    GuardedCall("TqvxPreviewWorkspace::wheelEvent", [&] {
        constexpr int notch = 120;
        FWheelRest += Event->angleDelta().y();
        // Whole notches are taken off and the rest is kept for the next event: three events of 50
        // make 150, which gives one step and leaves 30. A fast turn of 240 gives two steps.
        while (FWheelRest >= notch || FWheelRest <= -notch) {
            const int step = FWheelRest > 0 ? notch : -notch;
            FWheelRest -= step;
            FPreview->MouseWheelScroll(step, false, true);
        }
    });
    Event->accept();
}
