#pragma once
// The scrolling surface of the preview: prepared pages laid out in rows, painted, scrolled,
// dragged by hand, clicked through to their objects and searched for text. The preview control
// owns two of them: the page workspace and the thumbnail strip (IsThumbnail, zoom 0.1).
//
// Offsets and sizes of the page list are 64-bit: a long report at a large zoom runs past what an
// int holds, and the scroll ranges are clamped to the int range instead of wrapping.
#include "qvxClass_services.h"
#include "qvxScrollWin.h"

#include "PlatformTypes.h"
#include "SysUtils.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TRecordingPaintDevice;
class TqvxPreview;

struct TqvxPageItem
{
    std::int64_t Height = 0;
    std::int64_t Width = 0;
    std::int64_t OffsetX = 0;
    std::int64_t OffsetY = 0;
};

// The A4 page at 96 per inch that stands in for a page outside the list.
constexpr int qvxPlaceholderWidth = 794;
constexpr int qvxPlaceholderHeight = 1123;

class TqvxPageList
{
public:
    void Clear();
    // AWidth and AHeight are page pixels at 96 per inch.
    void AddPage(int AWidth, int AHeight, Extended Zoom);
    // Rows with 10-pixel gaps, each centred in ClientWidth.
    void CalcBounds(int ClientWidth);
    // OffsetX 0: the current page for a view whose top is OffsetY (a page counts from a fifth of
    // its height above its top). Otherwise the page under the point, or the search's result.
    int FindPage(std::int64_t OffsetY, std::int64_t OffsetX = 0) const;
    // The page's rectangle (unshifted), or the A4 placeholder for an index outside the list.
    QRect GetPageBounds(int Index, int ClientWidth, Extended Scale, bool RTL) const;
    // (maximum row width, bottom of the last page); (0, 0) when empty.
    std::int64_t MaxWidth() const { return FMaxWidth; }
    std::int64_t MaxHeight() const;
    int Count() const { return int(FItems.size()); }
    const TqvxPageItem &Items(int Index) const { return FItems[std::size_t(Index)]; }

private:
    std::vector<TqvxPageItem> FItems;
    std::int64_t FMaxWidth = 0;
};

// What the preview's search looks for and where it stands: one for every preview of the process,
// as the search dialog remembers its text across previews.
struct TqvxPreviewSearch
{
    QString Text;
    bool CaseSensitive = false;
    bool Found = false;
    // The last match, page pixels at zoom 1.
    QRect Rect;
    // The record of the last match on the current page; -1 for none.
    int LastRecord = -1;
};
TqvxPreviewSearch &PreviewSearchState();

class TqvxPreviewWorkspace : public TqvxScrollWin
{
    Q_OBJECT

public:
    explicit TqvxPreviewWorkspace(QWidget *AOwner = nullptr, TqvxPreview *APreview = nullptr);
    ~TqvxPreviewWorkspace() override;

    TColor ActiveFrameColor = TColor(0x3CC7FF);
    TColor BackColor = TColor(0x808080);
    TColor FrameColor = TColor(0x606060);
    bool IsThumbnail = false;
    bool Locked = false;
    int PageNo = 1;
    bool RTLLanguage = false;
    Extended Zoom = 1.0;
    TqvxCustomPreviewPages *PreviewPages = nullptr;
    int LastFoundPage = 0;
    // The milliseconds of a monotonic clock; tests replace it to click in a known rhythm.
    std::function<std::int64_t()> TickCount;

    TqvxPreview *Preview() const { return FPreview; }
    TqvxPageList &PageList() { return FPageList; }
    void AddPage(int AWidth, int AHeight) { FPageList.AddPage(AWidth, AHeight, Zoom); }
    void CalcPageBounds(int ClientWidth) { FPageList.CalcBounds(ClientWidth); }
    void ClearPageList() { FPageList.Clear(); }
    // Page PageN (1-based) shown from Top document units below its top margin (0: its top).
    void SetPosition(int PageN, int Top);
    int GetTopPosition() const;
    // Paints the pages (or only the current-page frame) on a painter of the client's size.
    void DrawPages(QPainter &Painter, bool BordersOnly, const QRegion &Clip);
    // Repaints only where the current-page frame was and is now.
    void RepaintBorders(int OldPageNo);
    // Finds the next occurrence of the search text from LastFoundPage on.
    void FindNextMatch();
    void ScrollToPage();
    void RefreshScrollBars();
    // Forgets the recorded page of the search.
    void ClearSearchCache();
    // The page under the client point, or -1.
    int PageAt(QPoint Point) const;

    bool UpdateDisabled = false;

protected:
    void OnHScrollChange() override;
    void OnVScrollChange() override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    QRect ShiftedBounds(int Index) const;
    void ScrollContent(int DX, int DY);
    QRegion FrameRing(int PageNumber) const;
    bool Inactive() const { return Locked || FPageList.Count() == 0; }
    int ClientWidth() const;

    TqvxPreview *FPreview;
    TqvxPageList FPageList;
    std::int64_t FOffsetX = 0;
    std::int64_t FOffsetY = 0;
    bool FDragging = false;
    QPoint FLastPoint;
    std::int64_t FLastClick = 0;
    // Wheel turns with Ctrl short of a whole notch.
    int FWheelRest = 0;
    std::unique_ptr<TRecordingPaintDevice> FRecorded;
    int FRecordedPage = -1;
};
