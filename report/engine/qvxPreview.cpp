/*
 * Shows a prepared report in a scrolling workspace, with an outline or thumbnails at the left, and
 * carries out the user's commands on it. Init binds a report and its page store; UpdatePages turns
 * the store's page sizes into zoom, page lists and scroll ranges for both panes. While a report
 * runs, the progress calls add pages as they arrive, and RefreshReport rebuilds a report while
 * holding the view still. Commands that touch the store mostly go through RunLocked, which blocks
 * layout until the work is over. FPageNo is 1-based, with 0 for a store without pages, while the
 * store itself counts from 0.
 */
#include "qvxPreview.h"

#include "qvxPreviewPageSettings.h"
#include "qvxPreviewWorkspace.h"
#include "qvxSearchDialog.h"

#include "QtGuard.h"
#include "StringList.h"
#include "UIService.h"
#include "od_iinterpreter.h"
#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace {

// The room UpdatePages leaves around a page: margins and the frame of the current page.
constexpr int pageRoom = 26;

std::int64_t NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

Extended BoundedZoom(Extended Value)
{
    // Page offsets grow with the zoom: a bound keeps a long report's layout far inside its ranges.
    return std::min(Value, qvxMaxPreviewZoom);
}

} // namespace

TqvxPreview::TqvxPreview(QWidget *AParent) : TqvxCustomPreview(AParent)
{
    setObjectName(QStringLiteral("Preview"));
    setFocusPolicy(Qt::StrongFocus);
    FOutlineTree = new QTreeWidget(this);
    FOutlineTree->setObjectName(QStringLiteral("OutlineTree"));
    FOutlineTree->setHeaderHidden(true);
    FOutlineTree->setFrameShape(QFrame::NoFrame);
    FOutlineTree->hide();
    connect(FOutlineTree, &QTreeWidget::itemClicked, this,
            Guarded("TqvxPreview outline click", [this](QTreeWidgetItem *Item) {
                if (!Item)
                    return;
                // The node carries the 1-based page and the top position that AddOutlineLevel
                // stored under these two roles.
                SetPosition(Item->data(0, Qt::UserRole).toInt(), Item->data(0, Qt::UserRole + 1).toInt());
                FWorkspace->setFocus();
            }));
    FThumbnail = new TqvxPreviewWorkspace(this, this);
    FThumbnail->setObjectName(QStringLiteral("Thumbnail"));
    FThumbnail->IsThumbnail = true;
    FThumbnail->Zoom = 0.1;
    FThumbnail->hide();
    FWorkspace = new TqvxPreviewWorkspace(this, this);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    FMessagePanel = panel;
    FMessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    FMessagePanel->setAutoFillBackground(true);
    FMessageLabel = new QLabel(FMessagePanel);
    FMessageLabel->setAlignment(Qt::AlignCenter);
    FMessageLabel->setGeometry(4, 20, 255, 20);
    FCancelButton = new QPushButton(qvxResourceText(QStringLiteral("clCancel")), FMessagePanel);
    FCancelButton->setGeometry(92, 44, 75, 25);
    FCancelButton->hide();
    connect(FCancelButton, &QPushButton::clicked, this, Guarded("TqvxPreview cancel", [this] { Cancel(); }));
    FMessagePanel->hide();
    CreateTabStrip();
    CreatePanes();
    resize(100, 100);
    LayoutPanes();
}

TqvxPreview::~TqvxPreview()
{
    // Runs while the workspace and the thumbnails still exist; as child widgets they are freed
    // later, by the base class destructor.
    ClearAllTabs();
}

// ---------------------------------------------------------------------------------------------
// Colours and panes

TColor TqvxPreview::ActiveFrameColor() const { return FWorkspace->ActiveFrameColor; }
// Colours are written to both panes together, so reading the workspace's is enough.
void TqvxPreview::SetActiveFrameColor(TColor Value) { FWorkspace->ActiveFrameColor = FThumbnail->ActiveFrameColor = Value; }
TColor TqvxPreview::BackColor() const { return FWorkspace->BackColor; }
void TqvxPreview::SetBackColor(TColor Value) { FWorkspace->BackColor = FThumbnail->BackColor = Value; }
TColor TqvxPreview::FrameColor() const { return FWorkspace->FrameColor; }
void TqvxPreview::SetFrameColor(TColor Value) { FWorkspace->FrameColor = FThumbnail->FrameColor = Value; }

bool TqvxPreview::OutlineVisible() const { return FOutlineShown; }
bool TqvxPreview::ThumbnailVisible() const { return FThumbnailShown; }

void TqvxPreview::SetOutlineVisible(bool Value)
{
    ShowLeftPane(FOutlineShown, FThumbnailShown, Value);
}

void TqvxPreview::SetThumbnailVisible(bool Value)
{
    ShowLeftPane(FThumbnailShown, FOutlineShown, Value);
}

// Shown and Other are the two visibility flags themselves, passed in either order by the setters
// above. Showing the thumbnails while the outline is open sets one flag and clears the other;
// hiding a pane that is already hidden does not lay the pages out again.
void TqvxPreview::ShowLeftPane(bool &Shown, bool &Other, bool Value)
{
    // The outline and the thumbnails share the left pane: showing one hides the other.
    const bool changed = Value != Shown || (Value && Other);
    Shown = Value;
    if (Value)
        Other = false;
    // The panes come first: UpdatePages takes its zoom and page bounds from the widths they get
    // here.
    LayoutPanes();
    if (changed)
        UpdatePages();
    NotifyState();
}

void TqvxPreview::SetOutlineWidth(int Value)
{
    FOutlineWidth = std::max(Value, 0);
    LayoutPanes();
}

void TqvxPreview::resizeEvent(QResizeEvent *Event)
{
    TqvxCustomPreview::resizeEvent(Event);
    GuardedCall("TqvxPreview::resizeEvent", [&] {
        // The fitted zoom depends on the workspace's size, so the panes are placed before the
        // pages are laid out.
        LayoutPanes();
        // Centred across and a third of the way down: a control of 1000 x 675 puts the panel at
        // 370, 200.
        FMessagePanel->setGeometry((width() - 260) / 2, (height() - 75) / 3, 260, 75);
        UpdatePages();
    });
}

int TqvxPreview::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FWorkspace);
}

// ---------------------------------------------------------------------------------------------
// The report's interface

bool TqvxPreview::Init(TqvxReport *aReport, TqvxCustomPreviewPages *aPrevPages)
{
    // False tells the caller that this view was not bound to the pages in the ordinary way: either
    // a tab operation is calling back in, or the report went to a tab of its own.
    if (FReentry)
        return false;
    FReport = aReport;
    FPreviewPages = aPrevPages;
    if (FInitialized && EachReportInTab) {
        AddPreviewTabOrSwitch(aReport, QString(), QString(), false, QString());
        return false;
    }
    // What was found in the former pages means nothing in the new ones, so the search starts over
    // with the attached store.
    AttachPages(aPrevPages);
    TqvxPreviewSearch &search = PreviewSearchState();
    search.Found = false;
    search.LastRecord = -1;
    FWorkspace->LastFoundPage = 0;
    FAllowF3 = false;

    // A view already in use keeps its zoom and panes; only its first tab is pointed at the new
    // report. The options below are read on the first binding alone.
    if (FInitialized) {
        if (!FTabs.empty()) {
            FTabs.front()->Report = aReport;
            FTabs.front()->PreviewPages = aPrevPages;
            // A rebuild of the first tab's report puts the view back itself when it is over:
            // meanwhile the page, zoom and place stay as the user left them.
            if (!(FRefreshing && FCurrentTab == 0))
                SetCurrentTab(0);
        }
        return true;
    }
    if (aReport) {
        TqvxPreviewOptions *options = aReport->PreviewOptions();
        FZoomMode = options->ZoomMode();
        // A fixed zoom is taken from the options only in this mode; for a whole page or the page
        // width UpdatePages computes it.
        if (FZoomMode == zmDefault)
            FZoom = BoundedZoom(std::max(options->Zoom(), qvxMinPreviewZoom));
        const QString name = aReport->FileName().isEmpty() ? aReport->ReportOptions()->Name()
                                                            : QFileInfo(aReport->FileName()).fileName();
        auto tab = std::make_unique<TTab>();
        tab->Name = name;
        tab->Report = aReport;
        tab->PreviewPages = aPrevPages;
        tab->Zoom = FZoom;
        tab->ZoomMode = FZoomMode;
        tab->FreeObjects = true;
        FTabs.push_back(std::move(tab));
        AddStripEntry(name);
        FCurrentTab = 0;
        FOutlineWidth = options->OutlineWidth();
        FOutlineShown = options->OutlineVisible();
        // The two share one pane, so when the options ask for both, the outline wins.
        FThumbnailShown = options->ThumbnailVisible() && !FOutlineShown;
        LayoutPanes();
    }
    FInitialized = true;
    UpdatePages();
    UpdateOutline();
    First();
    NotifyState();
    return true;
}

// Releases a page store that is going away, with the tabs that show it, so that neither the view
// nor its panes keep a pointer to it.
void TqvxPreview::UnInit(TqvxCustomPreviewPages *aPreviewPages)
{
    // The tabs unbind their reports themselves (the report's SetPreview calls back here).
    if (FReentry)
        return;
    // The report says so when it goes: its detail-page tabs go with it, not only the tab of
    // the store it names.
    TqvxReport *going = aPreviewPages ? aPreviewPages->Report() : nullptr;
    // Backwards, so that removing a tab leaves the indices still to be visited as they were.
    for (int i = int(FTabs.size()) - 1; i >= 0; --i) {
        const TTab &tab = *FTabs[std::size_t(i)];
        // A tab with a report of its own goes only when its very store is named, not for sharing
        // the report.
        if (tab.PreviewPages == aPreviewPages || (going && tab.Report == going && !tab.OwnReport))
            DeleteTab(i);
    }
    if (FTabs.empty())
        FInitialized = false;
    // With no tabs left the upper bound is held at 0, because std::clamp needs a range that is not
    // reversed.
    FCurrentTab = std::clamp(FCurrentTab, 0, std::max(int(FTabs.size()) - 1, 0));
    ShowTabStrip();
    if (FPreviewPages == aPreviewPages)
        AttachPages(nullptr);
    if (going && FReport == going)
        FReport = nullptr;
}

// The view and both panes must point at the same store, so it is changed here for all three.
// Without a store the page lists go too, and the panes are repainted empty.
void TqvxPreview::AttachPages(TqvxCustomPreviewPages *Pages)
{
    FPreviewPages = Pages;
    FWorkspace->PreviewPages = Pages;
    FThumbnail->PreviewPages = Pages;
    FWorkspace->ClearSearchCache();
    if (!Pages) {
        FWorkspace->ClearPageList();
        FThumbnail->ClearPageList();
        FWorkspace->viewport()->update();
        FThumbnail->viewport()->update();
    }
}

// From here to Unlock, UpdatePages returns at once, so the layout does not read a store that is
// being changed.
void TqvxPreview::Lock()
{
    FLocked = true;
    FWorkspace->Locked = true;
    FThumbnail->Locked = true;
}

void TqvxPreview::Unlock()
{
    HideMessage();
    // Cleared before UpdatePages, which would otherwise return without catching up on what changed
    // under the lock.
    FLocked = false;
    FWorkspace->Locked = false;
    FThumbnail->Locked = false;
    UpdatePages();
    FWorkspace->viewport()->update();
    FThumbnail->viewport()->update();
    NotifyState();
}

void TqvxPreview::InternalOnProgressStart(TqvxReport *, TqvxProgressType, int)
{
    // A rebuild keeps the view as the user left it; RefreshReport does the clearing up itself.
    if (FRefreshing)
        return;
    // The store is the run's to clear: a report prepared on top of the last one keeps its pages.
    ClearView();
    if (FReport)
        FReport->DrillState()->Clear();
    FRunning = true;
    NotifyState();
}

void TqvxPreview::InternalOnProgress(TqvxReport *, TqvxProgressType, int Progress)
{
    if (FRefreshing) {
        if (OnPageChanged)
            OnPageChanged(this, FPageNo);
        return;
    }
    if (!FPreviewPages)
        return;
    TqvxCustomEngine *engine = FPreviewPages->Engine();
    // In a double-pass report the pages of the first pass are not final, so they are not laid out.
    // Without an engine, or with a single pass, the pages count as final at once.
    const bool finalPass = !engine || !engine->DoublePass() || engine->FinalPass;
    const int layoutWidth = FWorkspace->width() - ScrollBarExtent() - pageRoom;
    // Only the pages not yet in the list: a page enters once however often it is reported.
    if (finalPass && Progress < 50 && Progress >= 0 && FWorkspace->PageList().Count() == Progress &&
        Progress < FPreviewPages->Count()) {
        // The first 50 pages, 0 to 49, enter the list as they come, so that the user can read
        // while the run goes on. The later ones follow with the full layout when it stops.
        const QPoint size = FPreviewPages->GetPageSize(Progress);
        FWorkspace->AddPage(size.x(), size.y());
        FWorkspace->CalcPageBounds(layoutWidth);
    }
    if (Progress == 0) {
        SetPageNo(1);
        if (finalPass)
            UpdatePages();
        FTick = NowMs();
    } else if (Progress == 1) {
        const std::int64_t ms = NowMs() - FTick;
        // The time between the first two reports sets how often the view is told of progress: 3 ms
        // gives every 50th page, 7 ms every 20th and 40 ms every 5th. Fast runs are thus not
        // slowed by the display.
        FRefreshInterval = ms < 5 ? 50 : ms < 10 ? 20 : 5;
        SetPageNo(1);
        if (finalPass)
            UpdatePages();
    } else if (Progress > 0 && Progress % FRefreshInterval == 0) {
        if (OnPageChanged)
            OnPageChanged(this, FPageNo);
        if (finalPass)
            FWorkspace->RefreshScrollBars();
    }
}

void TqvxPreview::InternalOnProgressStop(TqvxReport *, TqvxProgressType, int)
{
    if (FRefreshing)
        return;
    // Cleared before UpdatePages, which leaves the thumbnails out while a run is on.
    FRunning = false;
    if (OnPageChanged)
        OnPageChanged(this, FPageNo);
    FWorkspace->RefreshScrollBars();
    FThumbnail->RefreshScrollBars();
    UpdatePages();
    UpdateOutline();
    NotifyState();
}

bool TqvxPreview::ReportRunning() const
{
    // A run counts from its progress calls, or, outside them, while the report is being prepared
    // and its script is running.
    return FRunning || (FReport && FReport->Preparing() && FReport->Script()->IsRunning());
}

void TqvxPreview::Cancel()
{
    // This only raises the report's terminated flag and returns; the run itself may go on for a
    // while. With nothing running the flag is left alone, so that it does not hit a later run.
    if (FReport && (ReportRunning() || FRefreshing))
        FReport->SetTerminated(true);
}

TqvxPreview::TCommand::TCommand(TqvxPreview &APreview) : FPreview(&APreview)
{
    // Commands nest: saving through the dialog calls the save by name, so the depth goes 1, 2, 1,
    // 0.
    ++APreview.FCommandDepth;
}

TqvxPreview::TCommand::~TCommand()
{
    // Only the outermost command reports the new state. The call is guarded because an exception
    // must not leave a destructor.
    if (FPreview && --FPreview->FCommandDepth == 0)
        GuardedCall("TqvxPreview command end", [this] { FPreview->NotifyState(); });
}

void TqvxPreview::NotifyState()
{
    // Switching or closing a tab while pages are built would take the store from under the run.
    FTabStrip->setEnabled(!Building());
    if (OnStateChanged)
        OnStateChanged();
}

// Builds the current report again and puts page, zoom and scroll place back. The view stays locked
// during the build, and the locks are then lifted in steps: first the layout, then the positions,
// last the painting of the workspace.
void TqvxPreview::RefreshReport()
{
    // One build at a time: a click that asks for a rebuild while pages are built is dropped.
    if (!FReport || FReport->Preparing() || Building())
        return;
    // Read before the lock and the build, since both positions are set again from these at the
    // end.
    const int horz = FWorkspace->HorzPosition();
    const int vert = FWorkspace->VertPosition();
    const int page = FPageNo;
    Lock();
    FRefreshing = true;
    const Extended zoom = FZoom;
    // The window holds its commands out for the rebuild as for a build; the pages it rebuilds
    // are not shown meanwhile.
    NotifyState();
    FWorkspace->viewport()->update();
    FThumbnail->viewport()->update();
    // The run lets the message queue run: nothing frees the control meanwhile (its window
    // closes only once the rebuild is over), but the run is not the place to rely on that.
    const QPointer<TqvxPreview> self(this);
    const auto build = [&] {
        // The first tab, index 0, holds the whole report, so it gives no tab here and the full
        // build below is taken.
        TTab *tab = FCurrentTab > 0 && FCurrentTab < int(FTabs.size()) ? FTabs[std::size_t(FCurrentTab)].get() : nullptr;
        if (tab && !tab->DetailPage.isEmpty() && tab->Report == FReport && tab->PreviewPages) {
            tab->PreviewPages->Clear();
            // The detail page has to be prepared into the tab's own store, which is emptied first
            // so that the new pages do not follow the old ones.
            FReport->SetPreviewPages(tab->PreviewPages);
            auto *detail = dynamic_cast<TqvxReportPage *>(FReport->FindObject(tab->DetailPage));
            if (detail)
                FReport->PreparePage(detail);
        } else {
            FReport->PrepareReport(true);
        }
    };
    GuardedCall("TqvxPreview::RefreshReport", [&] {
        // The window may wrap the build in its own handling; without a handler it runs directly.
        if (OnRunBuild)
            OnRunBuild(build);
        else
            build();
    });
    // Nothing below may touch a member once the control is gone.
    if (!self)
        return;
    FZoom = zoom;
    // UpdatePages needs this lock lifted, while the workspace keeps its own until the scroll place
    // is back.
    FLocked = false;
    FThumbnail->Locked = false;
    // The new report may be shorter: a user on page 12 of what are now 9 pages lands on page 9.
    FPageNo = std::min(page, PageCount());
    FWorkspace->PageNo = FThumbnail->PageNo = FPageNo;
    UpdatePages();
    UpdateOutline();
    // Lowered after UpdatePages, which therefore did not ask for a repaint at the wrong place.
    FRefreshing = false;
    // Back where the user was: the kept page stays current while the positions are set.
    const int saved = FSavedPageNo;
    FSavedPageNo = FPageNo;
    FWorkspace->SetHorzPosition(horz);
    FWorkspace->SetVertPosition(vert);
    FSavedPageNo = saved;
    FWorkspace->Locked = false;
    HideMessage();
    FWorkspace->viewport()->update();
    FThumbnail->viewport()->update();
    // This brings the number into range and tells the listeners without scrolling; SetPageNo would
    // lose the place just restored.
    ClampPageNo();
    // Unlocked: what waited for the rebuild (a close asked for meanwhile) goes now.
    NotifyState();
}

void TqvxPreview::QueueRefreshReport()
{
    // Several requests before the queue is reached lead to a single rebuild.
    if (FRefreshQueued)
        return;
    FRefreshQueued = true;
    // The rebuild runs from the event loop, after the caller has returned. Tied to this object,
    // the call is dropped if the control is destroyed first.
    QMetaObject::invokeMethod(this, Guarded("TqvxPreview queued refresh", [this] {
                                  // Lowered before anything else, or the request made again below
                                  // would be taken for a duplicate and lost.
                                  FRefreshQueued = false;
                                  // Reached from the message queue that a hit test runs: the
                                  // pages it walks stay until it has returned.
                                  if (FPageEventDepth > 0) {
                                      QueueRefreshReport();
                                      return;
                                  }
                                  RefreshReport();
                              }),
                              Qt::QueuedConnection);
}

// Marks, for the length of its scope, that page objects are in use; while the depth is above 0 a
// queued rebuild puts itself off. A null preview is allowed and counts nothing.
TqvxPreview::TPageEvent::TPageEvent(TqvxPreview *APreview) : FPreview(APreview)
{
    if (FPreview)
        ++FPreview->FPageEventDepth;
}

TqvxPreview::TPageEvent::~TPageEvent()
{
    if (FPreview)
        --FPreview->FPageEventDepth;
}

// ---------------------------------------------------------------------------------------------
// Layout, zoom and navigation

int TqvxPreview::PageCount() const
{
    return FPreviewPages ? FPreviewPages->Count() : 0;
}

// Lays out all pages anew: settles the zoom from the current page's size, fills both page lists,
// computes their bounds and then sets scroll ranges and positions. Each of these steps uses the
// result of the one before.
void TqvxPreview::UpdatePages()
{
    if (FLocked || !FPreviewPages)
        return;
    // A new layout ends the running search, so F3 does nothing until the next FindText.
    FAllowF3 = false;
    FWorkspace->ClearSearchCache();
    const int count = FPreviewPages->Count();
    // The current page decides the zoom for all pages. The clamp turns page number 0 of an empty
    // store into index 0.
    const QPoint size = FPreviewPages->GetPageSize(std::clamp(FPageNo - 1, 0, std::max(count - 1, 0)));
    // The zoom is computed by dividing by the page size, and a page without height gives nothing
    // to fit.
    if (size.y() == 0)
        return;
    const int bar = ScrollBarExtent();
    const int w = FWorkspace->width();
    const int h = FWorkspace->height();
    if (FZoomMode == zmWholePage) {
        // The side that is tighter in proportion decides. A page of 794 x 1123 in a control of
        // 1000 x 700 needs 1.60 against 0.79, so the height counts, and with a workspace 700 high
        // the zoom is (700 - 26) / 1123 = 0.60.
        if (Extended(size.y()) / std::max(height(), 1) >= Extended(size.x()) / std::max(width(), 1))
            FZoom = Extended(h - pageRoom) / size.y();
        else
            FZoom = Extended(w - bar - pageRoom) / size.x();
    } else if (FZoomMode == zmPageWidth) {
        // With a workspace 1000 wide and a scroll bar of 17, a page 794 wide gets (1000 - 17 - 26)
        // / 794, about 1.21.
        FZoom = Extended(w - bar - pageRoom) / size.x();
    }
    // A window smaller than the room around a page still shows it, tiny.
    FZoom = std::clamp(FZoom, Extended(0.01), qvxMaxPreviewZoom);
    FWorkspace->Zoom = FZoom;
    FThumbnail->Zoom = 0.1;
    FWorkspace->ClearPageList();
    FThumbnail->ClearPageList();
    for (int i = 0; i < count; ++i) {
        const QPoint s = FPreviewPages->GetPageSize(i);
        FWorkspace->AddPage(s.x(), s.y());
        // Thumbnails wait for the end of a run, when InternalOnProgressStop lays them out.
        if (!FRunning)
            FThumbnail->AddPage(s.x(), s.y());
    }
    FWorkspace->CalcPageBounds(w - bar - pageRoom);
    if (!FRunning)
        FThumbnail->CalcPageBounds(FThumbnail->width() - bar - pageRoom);
    FWorkspace->RefreshScrollBars();
    FThumbnail->RefreshScrollBars();
    // The old positions are set once more, now that the scroll bars have been refreshed for the
    // new layout.
    FWorkspace->SetHorzPosition(FWorkspace->HorzPosition());
    FWorkspace->SetVertPosition(FWorkspace->VertPosition());
    // A page fitted as a whole is shown from its top; the old scroll place would leave parts of
    // two pages in view.
    if (FZoomMode == zmWholePage)
        FWorkspace->SetPosition(FPageNo, 0);
    // During a rebuild the repaint waits until RefreshReport has put the scroll place back.
    if (!FRefreshing) {
        FWorkspace->viewport()->update();
        FThumbnail->viewport()->update();
    }
    if (OnZoomChanged)
        OnZoomChanged();
}

void TqvxPreview::SetZoom(Extended Value)
{
    if (FRefreshing)
        return;
    FZoom = BoundedZoom(std::max(Value, qvxMinPreviewZoom));
    // A fixed zoom ends the fitting modes, or UpdatePages would compute its own value over it.
    FZoomMode = zmDefault;
    // The current page stays current while the layout changes under it.
    FSavedPageNo = FPageNo;
    UpdatePages();
    FWorkspace->ScrollToPage();
    // -1 means that no page is being held.
    FSavedPageNo = -1;
}

void TqvxPreview::SetZoomMode(TqvxZoomMode Value)
{
    if (FRefreshing)
        return;
    // FZoom itself is settled in UpdatePages, which fits it to the page for the two fitting modes
    // and otherwise keeps the present value.
    FZoomMode = Value;
    FSavedPageNo = FPageNo;
    UpdatePages();
    FSavedPageNo = -1;
}

void TqvxPreview::SetPageNo(int Value)
{
    // A rebuild holds the view still; it puts the page back itself when it is over.
    if (FRefreshing)
        return;
    // The order matters for an empty store: the value is first raised to 1 and then lowered to the
    // count, which gives 0, the number for no page.
    Value = std::max(Value, 1);
    Value = std::min(Value, PageCount());
    const int old = FPageNo;
    FPageNo = Value;
    FWorkspace->PageNo = Value;
    FThumbnail->PageNo = Value;
    if (old != Value) {
        // The frame that marks the current page must vanish from the old one, so its border is
        // repainted.
        FWorkspace->RepaintBorders(old);
        FThumbnail->RepaintBorders(old);
    }
    // Scrolling to the page must not move the page: the last pages cannot reach the top.
    const int saved = FSavedPageNo;
    FSavedPageNo = Value;
    FWorkspace->ScrollToPage();
    FThumbnail->ScrollToPage();
    FSavedPageNo = saved;
    if (OnPageChanged)
        OnPageChanged(this, FPageNo);
}

void TqvxPreview::ClampPageNo()
{
    const int old = FPageNo;
    // With 9 pages the range is 1 to 9; with none it is 0 to 0, so the lower bound never exceeds
    // the upper.
    FPageNo = std::clamp(FPageNo, std::min(1, PageCount()), PageCount());
    FWorkspace->PageNo = FThumbnail->PageNo = FPageNo;
    if (old != FPageNo) {
        FWorkspace->RepaintBorders(old);
        FThumbnail->RepaintBorders(old);
    }
    if (OnPageChanged)
        OnPageChanged(this, FPageNo);
}

void TqvxPreview::SetPosition(int PageN, int Top)
{
    if (FRefreshing)
        return;
    const int count = PageCount();
    // An empty store would give the clamp below a range from 1 to 0.
    if (count == 0)
        return;
    // Page numbers from an outline may lie outside the pages there are; they are brought to the
    // nearest one.
    PageN = std::clamp(PageN, 1, count);
    FWorkspace->SetPosition(PageN, Top);
}

int TqvxPreview::GetTopPosition() const
{
    return FWorkspace->GetTopPosition();
}

void TqvxPreview::MouseWheelScroll(int Delta, bool Horz, bool Zoom)
{
    if (Delta == 0 || FRefreshing)
        return;
    // Only the direction of the wheel counts, not how far it turned: one event is one step of 20
    // units, or of 0.1 in zoom, so 1.0 becomes 1.1.
    const int sign = Delta > 0 ? 1 : -1;
    if (Zoom) {
        SetZoom(std::max(FZoom + Extended(sign) / 10, qvxMinWheelZoom));
        return;
    }
    if (Horz)
        FWorkspace->SetHorzPosition(FWorkspace->HorzPosition() - sign * 20);
    else
        FWorkspace->SetVertPosition(FWorkspace->VertPosition() - sign * 20);
}

void TqvxPreview::wheelEvent(QWheelEvent *Event)
{
    GuardedCall("TqvxPreview::wheelEvent", [&] {
        const QPoint delta = Event->angleDelta();
        // A sideways movement counts only when there is no vertical one with it; Shift turns the
        // vertical wheel sideways as well.
        const bool horz = delta.x() != 0 && delta.y() == 0;
        MouseWheelScroll(horz ? delta.x() : delta.y(), horz || (Event->modifiers() & Qt::ShiftModifier),
                         Event->modifiers() & Qt::ControlModifier);
    });
    // Accepted even when nothing scrolled, so that the event does not go on to the parent widget.
    Event->accept();
}

TqvxPreviewButtons TqvxPreview::Buttons() const
{
    // Without a report the set is empty, which also switches off the keys that stand for buttons.
    return FReport ? FReport->PreviewOptions()->Buttons() : TqvxPreviewButtons();
}

void TqvxPreview::keyPressEvent(QKeyEvent *Event)
{
    TqvxCustomPreview::keyPressEvent(Event);
    GuardedCall("TqvxPreview::keyPressEvent", [&] {
        // The scroll place is held for the end of a rebuild, so keys must not move it meanwhile.
        if (FRefreshing)
            return;
        const bool ctrl = Event->modifiers() & Qt::ControlModifier;
        // A key works only where its button is offered: a report without the print button cannot
        // be printed with Ctrl+P either.
        const TqvxPreviewButtons buttons = Buttons();
        switch (Event->key()) {
        case Qt::Key_Up: FWorkspace->SetVertPosition(FWorkspace->VertPosition() - 8); break;
        case Qt::Key_Down: FWorkspace->SetVertPosition(FWorkspace->VertPosition() + 8); break;
        case Qt::Key_Left: FWorkspace->SetHorzPosition(FWorkspace->HorzPosition() - 8); break;
        case Qt::Key_Right: FWorkspace->SetHorzPosition(FWorkspace->HorzPosition() + 8); break;
        case Qt::Key_PageUp:
            if (ctrl)
                Prior();
            else
                FWorkspace->SetVertPosition(FWorkspace->VertPosition() - 300);
            break;
        case Qt::Key_PageDown:
            if (ctrl)
                Next();
            else
                FWorkspace->SetVertPosition(FWorkspace->VertPosition() + 300);
            break;
        case Qt::Key_Home: First(); break;
        case Qt::Key_End: Last(); break;
        case Qt::Key_F3:
            if (buttons.Contains(pbFind))
                FindNext();
            break;
        case Qt::Key_P:
            if (ctrl && buttons.Contains(pbPrint))
                Print();
            break;
        case Qt::Key_S:
            if (ctrl && buttons.Contains(pbSave))
                SaveToFile();
            break;
        case Qt::Key_F:
            if (ctrl && buttons.Contains(pbFind))
                Find();
            break;
        case Qt::Key_O:
            if (ctrl && buttons.Contains(pbLoad))
                LoadFromFile();
            break;
        default: break;
        }
    });
    Event->accept();
}

// ---------------------------------------------------------------------------------------------
// Outline

namespace {

// Copies one level of the outline into the tree and calls itself for the level below each item.
// The outline has a single current level, so each LevelDown needs its LevelUp before the next item
// is read; the depth guard returns between the two and keeps them paired.
void AddOutlineLevel(TqvxCustomOutline *Outline, QTreeWidget *Tree, QTreeWidgetItem *Parent, int Depth)
{
    // Outline depth is bounded by what a prepared file can nest; a loop guard all the same.
    if (Depth > 256)
        return;
    for (int i = 0; i < Outline->Count(); ++i) {
        QString text;
        int page = 0, top = 0;
        Outline->GetItem(i, text, page, top);
        auto *node = Parent ? new QTreeWidgetItem(Parent, QStringList{text}) : new QTreeWidgetItem(Tree, QStringList{text});
        // The outline counts pages from 0 and SetPosition from 1: page 4 here is stored as 5.
        node->setData(0, Qt::UserRole, page + 1);
        node->setData(0, Qt::UserRole + 1, top);
        Outline->LevelDown(i);
        AddOutlineLevel(Outline, Tree, node, Depth + 1);
        Outline->LevelUp();
    }
}

} // namespace

void TqvxPreview::UpdateOutline()
{
    // Emptied before the check, so that a view without pages does not keep the entries of the last
    // report.
    FOutlineTree->clear();
    TqvxCustomOutline *outline = FPreviewPages ? FPreviewPages->Outline() : nullptr;
    if (!outline)
        return;
    // The walk has to begin at the top level wherever the outline stood, and it is left there
    // again for the next user.
    outline->LevelRoot();
    AddOutlineLevel(outline, FOutlineTree, nullptr, 0);
    outline->LevelRoot();
    if (FReport && FReport->PreviewOptions()->OutlineExpand())
        FOutlineTree->expandAll();
    if (FOutlineTree->topLevelItemCount() > 0)
        FOutlineTree->scrollToItem(FOutlineTree->topLevelItem(0));
}

// ---------------------------------------------------------------------------------------------
// Search

void TqvxPreview::Find()
{
    if (CommandsHeldOut())
        return;
    // The command covers the dialog too, so the state is reported after both the dialog and the
    // search are over.
    const TCommand command(*this);
    TqvxSearchRequest request;
    if (!TqvxSearchDialog::Execute(request, this))
        return;
    FindText(request.Text, request.FromTop, request.MatchCase);
}

bool TqvxPreview::FindText(const QString &SearchString, bool FromTop, bool IsCaseSensitive)
{
    // The pages under a build are still being written.
    if (CommandsHeldOut())
        return false;
    TqvxPreviewSearch &search = PreviewSearchState();
    search.Text = SearchString;
    search.CaseSensitive = IsCaseSensitive;
    // The workspace counts pages from 0: a search from the current page 5 starts at 4. The lower
    // bound covers an empty view, whose page number is 0.
    FWorkspace->LastFoundPage = FromTop ? 0 : std::max(FPageNo - 1, 0);
    // -1 stands for no match yet, so the search does not continue behind an earlier one.
    search.LastRecord = -1;
    FWorkspace->FindNextMatch();
    FAllowF3 = true;
    return search.Found;
}

void TqvxPreview::FindNext()
{
    // F3 continues a search that FindText began on the present layout; after a new layout it has
    // nothing to go on from.
    if (FAllowF3 && !CommandsHeldOut())
        FWorkspace->FindNextMatch();
}

bool TqvxPreview::FindTextFound() const
{
    return PreviewSearchState().Found;
}

void TqvxPreview::FindTextClear()
{
    TqvxPreviewSearch &search = PreviewSearchState();
    search.LastRecord = -1;
    search.Found = false;
    FWorkspace->LastFoundPage = 0;
    // Painted again so that a match marked on the page disappears.
    FWorkspace->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// File, output and page commands

void TqvxPreview::RunLocked(const char *Context, const QString &Message, const std::function<void()> &Body,
                            const std::function<void()> &After)
{
    // Runs a command's work with the view locked: message, body, follow-up, unlock. Body and After
    // are guarded separately, so After runs and the lock is lifted even when the body fails.
    Lock();
    if (!Message.isEmpty())
        ShowMessage(qvxResourceText(Message));
    // The error is told where it was caught; the control never stays locked behind it.
    GuardedCall(Context, Body);
    // Still under the lock, since Unlock lays the pages out by the page number that After may have
    // set.
    if (After)
        GuardedCall(Context, After);
    Unlock();
}

void TqvxPreview::Print()
{
    if (CommandsHeldOut() || !FPreviewPages)
        return;
    const TCommand command(*this);
    // The store does not follow the view by itself; it is told the current page before it prints.
    FPreviewPages->CurPreviewPage = FPageNo;
    RunLocked("TqvxPreview::Print", QString(), [this] { FPreviewPages->Print(); });
}

void TqvxPreview::Export(TqvxCustomExportFilter *Filter)
{
    if (CommandsHeldOut() || !FPreviewPages || !Filter)
        return;
    const TCommand command(*this);
    FPreviewPages->CurPreviewPage = FPageNo;
    // The filter is used only during this call, and the caller keeps it.
    RunLocked("TqvxPreview::Export", QString(), [this, Filter] { FPreviewPages->Export(Filter); });
}

void TqvxPreview::SaveToFile()
{
    if (CommandsHeldOut() || !FPreviewPages)
        return;
    const TCommand command(*this);
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = qvxResourceText(QStringLiteral("clQP3files")) + QStringLiteral(" (*.qp3)|*.qp3");
    // The second file type is offered only when a compressor is present, so FilterIndex 2 below
    // can stand for it.
    if (CompressorClass())
        request.Filter += QStringLiteral("|") + qvxResourceText(QStringLiteral("clComprPreparedRepFilter"));
    request.DefaultExt = QStringLiteral("qp3");
    if (!UIService().ExecuteFileDialog(request))
        return;
    FWorkspace->viewport()->update();
    if (FReport && request.FilterIndex == 2)
        FReport->ReportOptions()->SetCompressed(true);
    // The last suffix is replaced whatever was chosen: "out/jan.v2.xyz" is saved as
    // "out/jan.v2.qp3".
    QFileInfo info(request.FileName);
    SaveToFile(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".qp3"));
}

void TqvxPreview::SaveToFile(const QString &FileName)
{
    if (CommandsHeldOut() || !FPreviewPages)
        return;
    const TCommand command(*this);
    RunLocked("TqvxPreview::SaveToFile", QStringLiteral("clSaving"), [&] { FPreviewPages->SaveToFile(FileName); });
}

void TqvxPreview::LoadFromFile()
{
    if (CommandsHeldOut() || !FPreviewPages)
        return;
    const TCommand command(*this);
    TFileDialogRequest request;
    request.Filter = qvxResourceText(QStringLiteral("clQP3files")) + QStringLiteral(" (*.qp3)|*.qp3");
    if (!UIService().ExecuteFileDialog(request))
        return;
    LoadFromFile(request.FileName);
}

void TqvxPreview::LoadFromFile(const QString &FileName)
{
    if (CommandsHeldOut() || !FPreviewPages)
        return;
    const TCommand command(*this);
    // The page number goes back to 1 before Unlock lays out the loaded pages, as the old one may
    // lie beyond their end. SetPageNo follows once the new layout stands, and gives 0 if nothing
    // was loaded.
    RunLocked("TqvxPreview::LoadFromFile", QStringLiteral("clLoading"),
              [&] { FPreviewPages->LoadFromFile(FileName, false); }, [this] { FPageNo = 1; });
    SetPageNo(1);
    UpdateOutline();
}

void TqvxPreview::LoadFromStream(QIODevice *Stream)
{
    if (CommandsHeldOut() || !FPreviewPages || !Stream)
        return;
    const TCommand command(*this);
    // The stream is read within this call, so it has to stay open only until the call returns.
    RunLocked("TqvxPreview::LoadFromStream", QStringLiteral("clLoading"),
              [&] { FPreviewPages->LoadFromStream(Stream, false); }, [this] { FPageNo = 1; });
    SetPageNo(1);
    UpdateOutline();
}

void TqvxPreview::AddPage()
{
    if (CommandsHeldOut() || !FPreviewPages)
        return;
    const TCommand command(*this);
    // An empty view has page number 0, which would give index -1 without the bound.
    FPreviewPages->AddEmptyPage(std::max(FPageNo - 1, 0));
    UpdatePages();
    SetPageNo(FPageNo);
}

void TqvxPreview::DeletePage()
{
    if (CommandsHeldOut() || !FPreviewPages || PageCount() == 0)
        return;
    const TCommand command(*this);
    FPreviewPages->DeletePage(FPageNo - 1);
    // Corrected before the layout, which reads the current page's size: deleting page 5 of 5 leads
    // to page 4, deleting the sole page to 0.
    if (FPageNo > PageCount())
        FPageNo = PageCount();
    UpdatePages();
    SetPageNo(FPageNo);
}

void TqvxPreview::Clear()
{
    if (CommandsHeldOut())
        return;
    const TCommand command(*this);
    if (FPreviewPages)
        RunLocked("TqvxPreview::Clear", QString(), [this] { FPreviewPages->Clear(); });
    // Done even without a store, and outside the lock, so that the panes and ranges are emptied in
    // either case.
    ClearView();
}

// Empties what is shown and leaves the store alone, which is why a starting run can use it. The
// outline is read again from the store, so it shows what is still there.
void TqvxPreview::ClearView()
{
    FWorkspace->ClearPageList();
    FThumbnail->ClearPageList();
    UpdateOutline();
    SetPageNo(1);
    FWorkspace->SetHorzRange(0);
    FWorkspace->SetVertRange(0);
    if (FThumbnail->isVisible()) {
        FThumbnail->SetHorzRange(0);
        FThumbnail->SetVertRange(0);
    }
    FWorkspace->viewport()->update();
}

TqvxReportPage *TqvxPreview::CopyCurrentPage(TqvxReport &Scratch)
{
    // The template report is required as well, so a caller that receives a page may use FReport
    // without a check.
    if (CommandsHeldOut() || !FPreviewPages || !FReport || PageCount() == 0)
        return nullptr;
    TqvxReportPage *prepared = FPreviewPages->GetPage(FPageNo - 1);
    if (!prepared)
        return nullptr;
    // The copy has the prepared page's own class, and Scratch owns it: callers do not delete it
    // and must not use it after Scratch is gone.
    auto *page = dynamic_cast<TqvxReportPage *>(prepared->ClassInfo().CreateInstance(&Scratch));
    if (page)
        page->AssignAll(prepared);
    return page;
}

// Changes the paper of the current page alone or, if the dialog asks for a rebuild, of all pages
// of the template, followed by a new build.
void TqvxPreview::PageSetupDlg()
{
    if (CommandsHeldOut())
        return;
    const TCommand command(*this);
    // The dialog edits a copy: a refused or cancelled dialog leaves the prepared page as it was.
    TqvxReport scratch(nullptr);
    TqvxReportPage *page = CopyCurrentPage(scratch);
    if (!page)
        return;
    bool rebuild = false;
    if (!TqvxPageSettingsForm::Execute(*page, FReport, rebuild, this))
        return;
    if (rebuild) {
        // The report's objects are not all pages; the others are passed over.
        for (TqvxComponent *c : FReport->Objects()) {
            auto *target = dynamic_cast<TqvxReportPage *>(c);
            if (!target)
                continue;
            target->SetOrientation(page->Orientation());
            target->SetPaperWidth(page->PaperWidth());
            target->SetPaperHeight(page->PaperHeight());
            target->SetPaperSize(page->PaperSize());
            target->SetLeftMargin(page->LeftMargin());
            target->SetRightMargin(page->RightMargin());
            target->SetTopMargin(page->TopMargin());
            target->SetBottomMargin(page->BottomMargin());
        }
        // The template itself changed: a designer open on it takes the change as the author's
        // (so the question whether to save comes); without one the report is marked.
        if (TqvxCustomDesigner *designer = FReport->Designer())
            designer->SetModified(true);
        else
            FReport->SetModified(true);
        // Not run under the lock: it is an ordinary build, and its progress calls lay out the
        // pages as they come.
        GuardedCall("TqvxPreview::PageSetupDlg", [this] { FReport->PrepareReport(true); });
        return;
    }
    RunLocked("TqvxPreview::PageSetupDlg", QString(), [&] { FPreviewPages->ModifyPage(FPageNo - 1, page); });
}

namespace {

// The prepared page as a page of its own: no data bindings, every object moved onto the page at
// its absolute position, bands gone.
void FlattenPreparedPage(TqvxReportPage *Page)
{
    // Both loops below walk this copy, because moving objects to another parent changes the lists
    // they came from.
    const TqvxComponentList all = Page->AllObjects();
    for (TqvxComponent *c : all) {
        if (auto *view = dynamic_cast<TqvxView *>(c)) {
            view->SetDataField(QString());
            view->SetDataSet(nullptr);
            view->SetRestrictions(TqvxRestrictions());
        }
    }
    // Parents come before their children: a child's absolute place is read while its parent
    // already stands where it will stay.
    for (TqvxComponent *c : all) {
        if (c->Parent() == Page || dynamic_cast<TqvxBand *>(c))
            continue;
        // Read before the parent changes, as the position is relative to it: an object at 20 in a
        // band at 300 has to stand at 320 on the page.
        const Extended left = c->AbsLeft();
        const Extended top = c->AbsTop();
        c->SetParentFont(false);
        c->SetParent(Page);
        c->SetLeft(left);
        c->SetTop(top);
        // These alignments refer to the parent; kept, they would now stretch or move the object
        // against the whole page instead of its band.
        if (auto *view = dynamic_cast<TqvxView *>(c); view && (view->Align() == baBottom || view->Align() == baClient))
            view->SetAlign(baNone);
    }
    // The bands go last, when their objects already belong to the page; deleted earlier, they
    // would take those along.
    const TqvxComponentList children = Page->Objects();
    for (TqvxComponent *c : children)
        if (dynamic_cast<TqvxBand *>(c))
            delete c;
}

} // namespace

void TqvxPreview::Edit()
{
    if (CommandsHeldOut())
        return;
    const TCommand command(*this);
    // Whatever goes wrong while editing leaves the prepared page as it was; the temporary
    // report goes with this scope.
    try {
        TqvxReport scratch(nullptr);
        TqvxReportPage *page = CopyCurrentPage(scratch);
        if (!page)
            return;
        FlattenPreparedPage(page);
        // The designer runs events that may scroll the pages: the change belongs to the page copied.
        const int pageIndex = FPageNo - 1;
        // A refused or cancelled design returns before ModifyPage, so the store is not touched.
        if (!scratch.DesignPreviewPage())
            return;
        RunLocked("TqvxPreview::Edit", QString(), [&] { FPreviewPages->ModifyPage(pageIndex, page); });
    } catch (const std::exception &) {
    }
}

void TqvxPreview::ShowMessage(const QString &s)
{
    FMessagePanel->setGeometry((width() - 260) / 2, (height() - 75) / 3, 260, 75);
    FMessageLabel->setText(s);
    FMessagePanel->show();
    FMessagePanel->raise();
    // repaint draws at once, whereas update would wait for the event loop, which the work that
    // follows may keep busy.
    FMessagePanel->repaint();
}

void TqvxPreview::HideMessage()
{
    FMessagePanel->hide();
    // The button is hidden along with the panel, so that a later message does not show it unasked.
    FCancelButton->hide();
}

// ---------------------------------------------------------------------------------------------
// Hints and repaint

void TqvxPreview::ShowObjectHint(const QString &Hint, QPoint GlobalPos)
{
    // The switch holds back new hints only; hiding one works regardless.
    if (!FHintsEnabled)
        return;
    QToolTip::showText(GlobalPos, Hint, FWorkspace);
}

void TqvxPreview::HideObjectHint()
{
    QToolTip::hideText();
}

void TqvxPreview::RepaintPages()
{
    // This draws the existing layout again; changed page sizes or counts need UpdatePages.
    FWorkspace->viewport()->update();
}
