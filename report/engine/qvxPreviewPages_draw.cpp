// A prepared page back on a canvas, and the object under the mouse on a page of the preview: its
// cursor, hints, mouse events, hyperlinks and the drill-down of groups.
#include "qvxPreviewPages.h"

#include "qvxPreview.h"

#include "ControlTables.h"
#include "CursorIdents.h"
#include "RecordingPaintDevice.h"
#include "UIService.h"
#include "qvxClassCast.h"
#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxPrinter.h"
#include "qvxXML.h"

#include <QCursor>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <utility>

namespace {

// Paints a prepared page and finds what lies under the mouse with the same geometry: object
// coordinates times the scale, plus offsets that DrawPage and ObjectOver both move from the
// paper's corner to the margins. DrawPage walks the objects first to last and passes the visible
// views to DrawObject; ObjectOver walks them last to first, so of overlapping views it meets the
// one painted last. FLastObjectOver carries the view under the mouse from one ObjectOver call to
// the next and decides when leave and enter events fire. A click can go on to FollowHyperlink or
// toggle a drill-down group.
constexpr Extended mmToPixels = 3.77953L;
// Objects this close outside the visible part are still drawn, so thick frames are not cut.
constexpr Extended visibleMargin = 20;

// Halves to even, as Round.
int RoundInt(Extended Value)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and
    // 4.
    return int(std::rintl(Value));
}

// Swaps the margins of a mirrored page's odd index for one drawing, and back however it ends.
class TMirrorScope
{
public:
    // Without Swap the stored page is null and both calls of SwapMargins do nothing.
    TMirrorScope(TqvxReportPage *Page, bool Swap) : FPage(Swap ? Page : nullptr) { SwapMargins(); }
    // A second swap undoes the first, so no old values are kept; this holds as long as nothing
    // sets the margins in between.
    ~TMirrorScope() { SwapMargins(); }
    // A copy would swap once more when destroyed and leave the page with its margins exchanged.
    TMirrorScope(const TMirrorScope &) = delete;
    TMirrorScope &operator=(const TMirrorScope &) = delete;

private:
    void SwapMargins()
    {
        if (!FPage)
            return;
        // Saved first because the next call overwrites it: margins 10 and 20 become 20 and 10.
        const Extended left = FPage->LeftMargin();
        FPage->SetLeftMargin(FPage->RightMargin());
        FPage->SetRightMargin(left);
    }
    TqvxReportPage *FPage;
};

// Sets the printing flag of an object for one drawing.
class TPrintingScope
{
public:
    TPrintingScope(TqvxComponent *Object, bool Printing) : FObject(Object) { FObject->SetIsPrinting(Printing); }
    // Sets false, not the earlier value, so scopes on one object must not be nested: the inner one
    // would clear the flag for the rest of the outer.
    ~TPrintingScope() { FObject->SetIsPrinting(false); }
    TPrintingScope(const TPrintingScope &) = delete;
    TPrintingScope &operator=(const TPrintingScope &) = delete;

private:
    TqvxComponent *FObject;
};

// The part of the canvas that can show anything, in the painter's coordinates.
QRectF VisibleRect(const QPainter &Canvas)
{
    if (Canvas.hasClipping())
        return Canvas.clipBoundingRect();
    const QPaintDevice *device = Canvas.device();
    // An empty rectangle intersects nothing, so DrawPage then skips the objects unless it is
    // recording.
    if (!device)
        return {};
    // Takes the device area back through the painter's transform: at a scale of 2, a device 800
    // wide gives 400.
    return Canvas.combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
}

// The object's rectangle on the preview: rounded scaled edges moved by the offsets; left and top
// belong to it, right and bottom do not.
bool Contains(const TqvxComponent *Object, int X, int Y, Extended Scale, Extended OffsetX, Extended OffsetY)
{
    const int dx = RoundInt(OffsetX);
    const int dy = RoundInt(OffsetY);
    const int left = RoundInt(Object->AbsLeft() * Scale) + dx;
    const int top = RoundInt(Object->AbsTop() * Scale) + dy;
    // Rounded from the sum of left and width, not from a rounded width, so neighbours that share
    // an edge leave no gap and no overlap. Left 10.5 and width 20 at scale 1 give edges 10 and 30:
    // X hits from 10 to 29.
    const int right = RoundInt((Object->AbsLeft() + Object->Width()) * Scale) + dx;
    const int bottom = RoundInt((Object->AbsTop() + Object->Height()) * Scale) + dy;
    return X >= left && X < right && Y >= top && Y < bottom;
}

// Null for other objects and for groups with DrillDown off. A null Object is allowed, since
// dynamic_cast passes it through.
TqvxGroupHeader *DrillHeader(TqvxComponent *Object)
{
    auto *header = dynamic_cast<TqvxGroupHeader *>(Object);
    return header && header->DrillDown() ? header : nullptr;
}

// The platform's short and long hints: "short|long"; either is the whole text without a bar.
QString ShortHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.left(bar);
}

// Splits at the first bar only: "a|b|c" gives "b|c" here and "a" as the short hint.
QString LongHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// The left button and no button both give 0.
int ButtonNumber(Qt::MouseButton Button)
{
    return Button == Qt::RightButton ? 1 : Button == Qt::MiddleButton ? 2 : 0;
}

} // namespace

void TqvxPreviewPages::DrawPage(int Index, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                                Extended OffsetY)
{
    if (!Canvas)
        return;
    TqvxReportPage *page = GetPage(Index);
    if (!page)
        return;
    // Comes before anything that reads a margin: page->Draw and the offsets below must see the
    // swapped values. Index counts from 0, so index 1, the second page, is the first to be
    // mirrored.
    const TMirrorScope mirror(page, page->MirrorMargins() && Index % 2 == 1);
    const bool printer = IsPrinterCanvas(*Canvas);
    const bool recording = TRecordingPaintDevice::Of(*Canvas) != nullptr;

    Canvas->save();
    if (!printer) {
        // Clipped to the paper: right and bottom edges are outside, as the platform's rectangles.
        const int left = RoundInt(OffsetX);
        const int top = RoundInt(OffsetY);
        const int right = RoundInt(page->PaperWidth() * mmToPixels * ScaleX + OffsetX) - 1;
        const int bottom = RoundInt(page->PaperHeight() * mmToPixels * ScaleY + OffsetY) - 1;
        // A paper 210 mm wide at scale 1 and offset 10 ends at 803.7, rounded to 804; less 1, the
        // width is 793 and the clip covers 10 to 802. IntersectClip keeps a narrower clip set by
        // the caller.
        Canvas->setClipRect(QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0)), Qt::IntersectClip);
    }
    {
        const TPrintingScope printing(page, printer);
        page->Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    }
    // Moved only after page->Draw, which starts at the paper's corner; the objects start at the
    // margins.
    OffsetX += page->LeftMargin() * mmToPixels * ScaleX;
    OffsetY += page->TopMargin() * mmToPixels * ScaleY;

    // Read after the clip above is set, so on a preview it reaches no further than the paper.
    const QRectF visible = VisibleRect(*Canvas);
    const TqvxVisibilityType wanted = printer ? vsPrint : vsPreview;
    const int pageCount = Count();
    for (TqvxComponent *object : page->AllObjects()) {
        auto *view = ClassCast<TqvxView>(object);
        if (!view || !view->Visibility().Contains(wanted))
            continue;
        if (!recording) {
            // The margin is added after scaling and stays 20 on each side at any scale. It also
            // makes a line of width 0 a rectangle 40 wide; an empty QRectF would intersect
            // nothing.
            const QRectF r(view->AbsLeft() * ScaleX - visibleMargin + OffsetX, view->AbsTop() * ScaleY - visibleMargin + OffsetY,
                           view->Width() * ScaleX + 2 * visibleMargin, view->Height() * ScaleY + 2 * visibleMargin);
            if (!r.intersects(visible))
                continue;
        }
        // Set before each drawing from the store's current values, as the page count may have
        // changed since the page was built.
        if (auto *memo = ClassCast<TqvxCustomMemoView>(view)) {
            memo->FTotalPages = pageCount;
            memo->FCopyNo = CopyNo;
            memo->FPrintScale = PrintScale;
        }
        DrawObject(*view, Canvas, printer, ScaleX, ScaleY, OffsetX, OffsetY);
    }
    Canvas->restore();
}

void TqvxPreviewPages::DrawObject(TqvxView &View, QPainter *Canvas, bool Printing, Extended ScaleX, Extended ScaleY,
                                  Extended OffsetX, Extended OffsetY)
{
    if (!Canvas)
        return;
    const TPrintingScope printing(&View, Printing);
    View.Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
}

void TqvxPreviewPages::ObjectOver(int Index, int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                  Extended Scale, Extended OffsetX, Extended OffsetY, Qt::CursorShape &Cursor,
                                  TqvxMouseIntEvents MouseEvent)
{
    if (Index < 0 || Index >= Count() || EngineRunning())
        return;
    TqvxReport *report = Report();
    TqvxReportPage *page = GetPage(Index);
    if (!page || !report)
        return;
    auto *preview = dynamic_cast<TqvxPreview *>(report->Preview());

    // Picked without swapping the page's margins as DrawPage does, so the scripts called below see
    // the page unchanged.
    const Extended margin = page->MirrorMargins() && Index % 2 == 1 ? page->RightMargin() : page->LeftMargin();
    OffsetX += margin * mmToPixels * Scale;
    OffsetY += page->TopMargin() * mmToPixels * Scale;
    // Clears both texts, the link and the long hint, so that nothing stale stays when no view is
    // hit.
    report->SetProgressMessage(QString());
    report->SetProgressMessage(QString(), true);

    // The handlers below share this flag, so however many of them ask for it, there is one repaint
    // after the loop.
    bool refresh = false;
    // Kept as a name: the band itself goes with the page when a handler rebuilds it.
    QString drillName;
    bool drillFound = false;
    bool hitFound = false;
    const TqvxComponentList objects = page->AllObjects();
    for (qsizetype i = objects.size() - 1; i >= 0; --i) {
        TqvxComponent *object = objects[i];
        // Does not end the search: a view may still be hit further down the list, and the name of
        // a later match replaces this one.
        if (TqvxGroupHeader *header = DrillHeader(object); header && Contains(header, X, Y, Scale, OffsetX, OffsetY)) {
            drillFound = true;
            drillName = header->DrillName();
        }
        auto *view = dynamic_cast<TqvxView *>(object);
        if (!view)
            continue;
        if (!Contains(view, X, Y, Scale, OffsetX, OffsetY)) {
            // Runs for views passed over before the hit. The loop ends at the hit, so this cannot
            // hide the hint shown for it.
            if (view->ShowHint() && preview && preview->UseReportHints)
                preview->HideObjectHint();
            continue;
        }
        hitFound = true;
        // Handlers run scripts; the hit reads nil if one of them frees it.
        const TTracked<TqvxView> hit(view);
        // Leave fires for the old view before enter fires for the new one; while the mouse stays
        // on one view neither is repeated.
        if (FLastObjectOver.Get() != view) {
            if (TqvxView *last = FLastObjectOver)
                report->DoMouseLeave(last, refresh);
            if (!hit)
                break;
            report->DoMouseEnter(view, refresh);
            // Taken from the tracker, not from view: if the enter handler freed the view, null is
            // stored and the next check ends the loop.
            FLastObjectOver = hit.Get();
        }
        if (!hit)
            break;
        if (TqvxGroupHeader *header = DrillHeader(view->Parent())) {
            drillFound = true;
            drillName = header->DrillName();
        }
        const QString linkValue = view->Hyperlink()->Value();
        // A cursor of the view's own wins over the hand of a link; a drill-down group replaces
        // both after the loop.
        if (view->Cursor() != crDefault)
            Cursor = CursorToShape(view->Cursor());
        if (!linkValue.isEmpty()) {
            report->SetProgressMessage(linkValue);
            if (view->Cursor() == crDefault)
                Cursor = Qt::PointingHandCursor;
        }
        if (!view->Hint().isEmpty() && view->ShowHint() && preview && preview->UseReportHints) {
            report->SetProgressMessage(LongHint(view->Hint()), true);
            const QPoint at = QCursor::pos() + QPoint(0, preview->HasVisibleTabs() ? 22 : 0);
            preview->ShowObjectHint(ShortHint(view->Hint()), at);
        }
        view->DoMouseMove(X, Y, ButtonNumber(Button), std::uint32_t(ShiftStateOf(Shift).ToInt()), refresh);
        if (hit && MouseEvent == meMouseUp)
            report->DoMouseUp(view, X, Y, Button, Shift, refresh);
        bool modified = false;
        if (hit && (MouseEvent == meClick || MouseEvent == meDbClick)) {
            const bool dbl = MouseEvent == meDbClick;
            report->DoPreviewClick(view, Button, Shift, modified, dbl);
            // FLastObjectOver is tested as well, because the preview click handler may have led to
            // its being cleared.
            if (hit && FLastObjectOver)
                view->DoMouseClick(view, dbl, refresh, refresh);
        }
        if (!hit)
            break;
        // Moves, presses and releases stop here, and so does a click on a drill-down group: it
        // toggles the group below and does not follow the view's link.
        if (MouseEvent == meMouseMove || MouseEvent == meMouseUp || MouseEvent == meMouseDown || drillFound ||
            !FLastObjectOver) {
            if (report->OnMouseOverObject)
                report->OnMouseOverObject(view);
            break;
        }
        FollowHyperlink(*view->Hyperlink(), preview);
        if (modified && hit) {
            ModifyPage(Index, page);
            if (preview)
                preview->RepaintPages();
            // With no last view, the next mouse event over the page counts as a new entry.
            FLastObjectOver = nullptr;
        }
        break;
    }
    // The mouse is over no view, so the last one gets its leave event once and is then forgotten.
    if (!hitFound) {
        if (TqvxView *last = FLastObjectOver) {
            report->DoMouseLeave(last, refresh);
            FLastObjectOver = nullptr;
        }
    }
    if (refresh && preview)
        preview->RepaintPages();
    if (drillFound) {
        Cursor = Qt::PointingHandCursor;
        if (Button == Qt::LeftButton && MouseEvent == meClick) {
            TStringList *state = report->DrillState();
            // A toggle: the first click adds the group's name to the list, the second removes it.
            const int at = state->IndexOf(drillName);
            if (at >= 0)
                state->Delete(at);
            else
                state->Add(drillName);
            // Rebuilt once this click has returned: the pages under this call stay alive.
            if (preview)
                preview->QueueRefreshReport();
            FLastObjectOver = nullptr;
        }
    }
}

// An empty value does nothing, whatever the kind. The kinds that move within the preview or open a
// detail need a Preview and are ignored without one.
void TqvxPreviewPages::FollowHyperlink(const TqvxHyperlink &Link, TqvxPreview *Preview)
{
    const QString value = Link.Value();
    if (value.isEmpty())
        return;
    switch (Link.Kind()) {
    case hkURL:
        // Templates and prepared files come from anywhere: only web and mail addresses open
        // without asking.
        UIService().ShellOpen(value);
        break;
    case hkAnchor: {
        // An unknown anchor leaves the preview where it is. The index also finds the element under
        // "anchors" whose "top" gives the position on the page; text that is no number counts as
        // 0.
        const int index = FindAnchor(value);
        if (index < 0 || !Preview)
            break;
        TqvxXMLItem *anchor = Root(QStringLiteral("anchors"))->Items(index);
        const int pageNo = GetAnchorPage(value);
        Preview->SetPageNo(pageNo);
        Preview->SetPosition(pageNo, anchor->Prop(QStringLiteral("top")).toInt());
        break;
    }
    case hkPageNumber: {
        bool ok = false;
        const int pageNo = value.trimmed().toInt(&ok);
        // Page numbers start at 1. In a report of 5 pages " 3 " goes to page 3, while "0", "6" and
        // "x" do nothing.
        if (ok && Preview && pageNo >= 1 && pageNo <= Count())
            Preview->SetPageNo(pageNo);
        break;
    }
    case hkDetailReport:
    case hkDetailPage:
        if (Preview) {
            Preview->QueueDetail(Link);
            FLastObjectOver = nullptr;
        }
        break;
    // Nothing to open here; ObjectOver has already raised the click events by the time it follows
    // the link.
    case hkCustom:
        break;
    }
}
