// The preview's tabs: which report and which prepared pages a tab shows, where the user was on
// it, and the strip the user switches and closes them with.
//
// A store is freed only once nothing points to it any more: the report and its engine are moved
// to a surviving store first, and a store another tab still shows is never freed.
#include "qvxPreview.h"

#include "qvxPreviewWorkspace.h"

#include "QtGuard.h"
#include "qvxClass_frames.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxRes.h"

#include <QColor>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QTabBar>

#include <algorithm>
#include <memory>

namespace {

// The close mark of a tab: X from the entry's left + 8 to + 18, Y from 6 to 18.
constexpr int closeMarkLeft = 8;
constexpr int closeMarkRight = 18;
constexpr int closeMarkTop = 6;
constexpr int closeMarkBottom = 18;

// Preview button image 17 on a 16 x 16 tile whose teal is transparent: the close mark.
QImage CloseMarkImage()
{
    QImage tile(16, 16, QImage::Format_ARGB32);
    tile.fill(QColor(0x80, 0x80, 0x00));
    TqvxImageList &images = GlobalResources().PreviewButtonImages();
    if (images.Count() > 17) {
        QPainter painter(&tile);
        painter.drawImage(0, 1, images.Image(17));
    }
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            if (tile.pixel(x, y) == qRgb(0x80, 0x80, 0x00))
                tile.setPixel(x, y, qRgba(0, 0, 0, 0));
    return tile;
}

// The part of the tile the mark's pixels take.
QRect MarkPixels(const QImage &Tile)
{
    QRect bounds;
    for (int y = 0; y < Tile.height(); ++y)
        for (int x = 0; x < Tile.width(); ++x)
            if (qAlpha(Tile.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The strip draws the close mark itself, in the middle of the area a click closes the tab in;
// the style keeps the room of an icon free for it before the caption. Drawn as a tab icon the
// mark stood where the style puts icons, which is not where the click is taken.
class TqvxTabStrip : public QTabBar
{
public:
    TqvxTabStrip(QWidget *AParent, TqvxPreview *APreview)
        : QTabBar(AParent), FPreview(APreview), FMark(CloseMarkImage()), FMarkPixels(MarkPixels(FMark))
    {
        QPixmap room(16, 16);
        room.fill(Qt::transparent);
        FRoom = QIcon(room);
    }

    // The room a tab's caption leaves for the mark.
    const QIcon &Room() const { return FRoom; }

    // Where the mark's tile is drawn on the tab: its pixels centred in the close area.
    QPoint MarkTopLeft(int Index) const
    {
        const int areaWidth = closeMarkRight - closeMarkLeft + 1;
        const int areaHeight = closeMarkBottom - closeMarkTop + 1;
        const int x = tabRect(Index).left() + closeMarkLeft + (areaWidth - FMarkPixels.width()) / 2 - FMarkPixels.left();
        const int y = closeMarkTop + (areaHeight - FMarkPixels.height()) / 2 - FMarkPixels.top();
        return {x, y};
    }

protected:
    void paintEvent(QPaintEvent *Event) override
    {
        QTabBar::paintEvent(Event);
        if (FMarkPixels.isEmpty())
            return;
        QPainter painter(this);
        for (int i = 1; i < count(); ++i)
            painter.drawImage(MarkTopLeft(i), FMark);
    }

    void mouseReleaseEvent(QMouseEvent *Event) override
    {
        QTabBar::mouseReleaseEvent(Event);
        const QPoint at = Event->position().toPoint();
        GuardedCall("TqvxPreview tab strip", [&] { FPreview->TabStripMouseUp(Event->button(), at.x(), at.y()); });
    }

private:
    TqvxPreview *FPreview;
    QImage FMark;
    QRect FMarkPixels;
    QIcon FRoom;
};

} // namespace

void TqvxPreview::CreateTabStrip()
{
    auto *strip = new TqvxTabStrip(this, this);
    strip->setObjectName(QStringLiteral("TabStrip"));
    strip->setIconSize(QSize(16, 16));
    strip->setDrawBase(false);
    strip->setExpanding(false);
    strip->hide();
    FTabStrip = strip;
    connect(FTabStrip, &QTabBar::currentChanged, this, Guarded("TqvxPreview tab change", [this](int Index) {
                if (FStripSync)
                    return;
                // The strip is disabled while pages are built; a choice that comes all the same
                // (from a program) is put back, the store under the run stays.
                if (CommandsHeldOut()) {
                    FStripSync = true;
                    FTabStrip->setCurrentIndex(FCurrentTab);
                    FStripSync = false;
                    return;
                }
                SetCurrentTab(Index);
            }));
}

void TqvxPreview::AddStripEntry(const QString &Caption)
{
    const bool saved = FStripSync;
    FStripSync = true;
    const int index = FTabStrip->addTab(Caption);
    // Every tab after the first carries the close mark, which the strip draws in the room kept.
    if (index > 0)
        FTabStrip->setTabIcon(index, static_cast<TqvxTabStrip *>(FTabStrip)->Room());
    FStripSync = saved;
}

void TqvxPreview::ShowTabStrip()
{
    FTabStrip->setVisible(HasVisibleTabs());
    LayoutPanes();
}

QString TqvxPreview::TabName(int Index) const
{
    return Index >= 0 && Index < int(FTabs.size()) ? FTabs[std::size_t(Index)]->Name : QString();
}

TqvxCustomPreviewPages *TqvxPreview::TabPreviewPages(int Index) const
{
    return Index >= 0 && Index < int(FTabs.size()) ? FTabs[std::size_t(Index)]->PreviewPages : nullptr;
}

TqvxReport *TqvxPreview::TabReport(int Index) const
{
    return Index >= 0 && Index < int(FTabs.size()) ? FTabs[std::size_t(Index)]->Report.Get() : nullptr;
}

int TqvxPreview::TabPageNo(int Index) const
{
    return Index >= 0 && Index < int(FTabs.size()) ? FTabs[std::size_t(Index)]->PageNo : 0;
}

int TqvxPreview::TabTop(int Index) const
{
    return Index >= 0 && Index < int(FTabs.size()) ? FTabs[std::size_t(Index)]->Top : 0;
}

void TqvxPreview::LinkReport(TqvxReport *Report, TqvxCustomPreviewPages *Pages)
{
    if (!Report)
        return;
    Report->SetPreviewPages(Pages);
    FReentry = true;
    Report->SetPreview(this);
    FReentry = false;
}

void TqvxPreview::AddPreviewTab(TqvxReport *AReport, const QString &TabName, const QString &TabCaption,
                                bool FreeObjects, const QString &aDetailPage)
{
    if (!AReport)
        return;
    auto tab = std::make_unique<TTab>();
    tab->Name = TabName;
    tab->Report = AReport;
    tab->PreviewPages = AReport->PreviewPages();
    tab->Zoom = FZoom;
    tab->ZoomMode = FZoomMode;
    tab->FreeObjects = FreeObjects;
    tab->DetailPage = aDetailPage;
    FTabs.push_back(std::move(tab));
    AddStripEntry(TabCaption.isEmpty() ? TabName : TabCaption);
    ShowTabStrip();
    const int index = int(FTabs.size()) - 1;
    FStripSync = true;
    FTabStrip->setCurrentIndex(index);
    FStripSync = false;
    SetCurrentTab(index);
}

void TqvxPreview::AddPreviewTabOrSwitch(TqvxReport *AReport, const QString &TabName, const QString &TabCaption,
                                        bool FreeObjects, const QString &aDetailPage)
{
    if (!AReport)
        return;
    if (HasTab(AReport)) {
        SwitchToTab(AReport);
        return;
    }
    QString name = TabName;
    if (name.isEmpty())
        name = AReport->FileName().isEmpty() ? AReport->ReportOptions()->Name() : QFileInfo(AReport->FileName()).fileName();
    AddPreviewTab(AReport, name, TabCaption, FreeObjects, aDetailPage);
}

bool TqvxPreview::HasTab(const QString &TabName) const
{
    return std::any_of(FTabs.begin(), FTabs.end(), [&](const auto &Tab) { return Tab->Name == TabName; });
}

bool TqvxPreview::HasTab(TqvxReport *aReport) const
{
    return aReport && std::any_of(FTabs.begin(), FTabs.end(), [&](const auto &Tab) {
               return Tab->Report == aReport && Tab->PreviewPages == aReport->PreviewPages();
           });
}

void TqvxPreview::SwitchToTab(const QString &TabName)
{
    for (int i = 0; i < int(FTabs.size()); ++i)
        if (FTabs[std::size_t(i)]->Name == TabName) {
            SetCurrentTab(i);
            return;
        }
}

void TqvxPreview::SwitchToTab(TqvxReport *aReport)
{
    if (!aReport)
        return;
    for (int i = 0; i < int(FTabs.size()); ++i) {
        const TTab &tab = *FTabs[std::size_t(i)];
        if (tab.Report == aReport && tab.PreviewPages == aReport->PreviewPages()) {
            SetCurrentTab(i);
            return;
        }
    }
}

void TqvxPreview::SetCurrentTab(int Index)
{
    if (Index < 0 || Index >= int(FTabs.size()))
        return;
    // The tab left keeps where the user was; so does the same tab taking new pages.
    if (FCurrentTab >= 0 && FCurrentTab < int(FTabs.size())) {
        TTab &old = *FTabs[std::size_t(FCurrentTab)];
        old.ZoomMode = FZoomMode;
        old.Zoom = FZoom;
        old.Left = FWorkspace->HorzPosition();
        old.Top = FWorkspace->VertPosition();
        old.PageNo = FPageNo;
    }
    TTab &tab = *FTabs[std::size_t(Index)];
    FReport = tab.Report;
    LinkReport(FReport, tab.PreviewPages);
    AttachPages(tab.PreviewPages);
    FCurrentTab = Index;
    if (FTabStrip->currentIndex() != Index) {
        FStripSync = true;
        FTabStrip->setCurrentIndex(Index);
        FStripSync = false;
    }
    FPageNo = tab.PageNo == 0 && PageCount() > 0 ? 1 : tab.PageNo;
    FZoomMode = tab.ZoomMode;
    FZoom = tab.Zoom;
    UpdatePages();
    FWorkspace->RefreshScrollBars();
    FWorkspace->SetVertPosition(tab.Top);
    FWorkspace->SetHorzPosition(tab.Left);
    UpdateOutline();
    FPageNo = std::clamp(FPageNo, std::min(1, PageCount()), PageCount());
    FWorkspace->PageNo = FThumbnail->PageNo = FPageNo;
    FWorkspace->viewport()->update();
    if (OnPageChanged)
        OnPageChanged(this, FPageNo);
}

void TqvxPreview::TabStripMouseUp(Qt::MouseButton Button, int X, int Y)
{
    const int selected = FTabStrip->currentIndex();
    if (Button != Qt::LeftButton || selected <= 0 || CommandsHeldOut())
        return;
    const int left = FTabStrip->tabRect(selected).left();
    if (X >= left + closeMarkLeft && X <= left + closeMarkRight && Y >= closeMarkTop && Y <= closeMarkBottom)
        RemoveTab(selected);
}

void TqvxPreview::RemoveTab(int TabIndex)
{
    if (TabIndex < 0 || TabIndex >= int(FTabs.size()) || FTabs.size() < 2)
        return;
    // The entry before it takes over; the second when the first goes.
    const int survivor = TabIndex == 0 ? 1 : TabIndex - 1;
    TTab &next = *FTabs[std::size_t(survivor)];
    // Nothing may point at the closing tab's store while it goes: the surviving tab's report
    // takes its own pages again before the delete, and the control leaves the store too.
    FReport = next.Report;
    LinkReport(FReport, next.PreviewPages);
    AttachPages(next.PreviewPages);
    FCurrentTab = -1;
    DeleteTab(TabIndex);
    const int index = TabIndex == 0 ? 0 : TabIndex - 1;
    LinkReport(FTabs[std::size_t(index)]->Report, FTabs[std::size_t(index)]->PreviewPages);
    SetCurrentTab(index);
    ShowTabStrip();
}

void TqvxPreview::DeleteTab(int Index)
{
    if (Index < 0 || Index >= int(FTabs.size()))
        return;
    std::unique_ptr<TTab> tab = std::move(FTabs[std::size_t(Index)]);
    FTabs.erase(FTabs.begin() + Index);
    // The strip loses the entry with the tab, whoever deletes it (a closed tab, a store going).
    if (Index < FTabStrip->count()) {
        FStripSync = true;
        FTabStrip->removeTab(Index);
        FStripSync = false;
    }
    if (FCurrentTab > Index)
        --FCurrentTab;
    TqvxReport *report = tab->Report;
    if (report && report->Preview() == this) {
        FReentry = true;
        report->SetPreview(nullptr);
        FReentry = false;
    }
    // Another tab showing the same report keeps it alive: the report is freed with the last tab
    // that shows it.
    TTab *sibling = nullptr;
    for (const auto &other : FTabs)
        if (other->Report == report && report) {
            sibling = other.get();
            break;
        }
    if (tab->OwnReport && sibling)
        sibling->OwnReport = std::move(tab->OwnReport);
    if (tab->OwnPages) {
        TqvxCustomPreviewPages *pages = tab->OwnPages.get();
        // The report and its engine go back to a store that stays before this one is freed.
        if (report && report->PreviewPages() == pages)
            report->SetPreviewPages(sibling ? sibling->PreviewPages : tab->RestorePages);
        if (FPreviewPages == pages)
            AttachPages(nullptr);
        // A store another tab still shows is handed on, never freed.
        for (const auto &other : FTabs)
            if (other->PreviewPages == pages && !other->OwnPages) {
                other->OwnPages = std::move(tab->OwnPages);
                break;
            }
    }
    if (tab->OwnReport) {
        if (FReport == tab->OwnReport.get())
            FReport = nullptr;
        if (FPreviewPages && FPreviewPages == tab->OwnReport->PreviewPages())
            AttachPages(nullptr);
    }
}

void TqvxPreview::ClearAllTabs()
{
    FReentry = true;
    if (FReport && FReport->Preview() == this)
        FReport->SetPreview(nullptr);
    FReentry = false;
    if (!FTabs.empty()) {
        TTab &first = *FTabs.front();
        if (first.Report) {
            first.Report->SetPreviewPages(first.PreviewPages);
            if (first.Report->Preview() == this) {
                FReentry = true;
                first.Report->SetPreview(nullptr);
                FReentry = false;
            }
        }
        FPreviewPages = first.PreviewPages;
        AttachPages(first.PreviewPages);
    }
    // ClearItems: the tabs after the first, last first.
    while (FTabs.size() > 1)
        DeleteTab(int(FTabs.size()) - 1);
    FCurrentTab = 0;
    ShowTabStrip();
}

void TqvxPreview::QueueDetail(const TqvxHyperlink &Link)
{
    auto link = std::make_shared<TqvxHyperlink>();
    link->Assign(&Link);
    QMetaObject::invokeMethod(this, Guarded("TqvxPreview detail link", [this, link] {
                                  // Not from the message queue that a hit test runs.
                                  if (FPageEventDepth > 0)
                                      QueueDetail(*link);
                                  else
                                      OpenDetail(*link);
                              }),
                              Qt::QueuedConnection);
}

void TqvxPreview::OpenDetail(const TqvxHyperlink &Link)
{
    // A detail is built with the report's engine, which a build in progress has.
    if (!FReport || Building() || FReport->Preparing() || (FReport->Engine() && FReport->Engine()->Running))
        return;
    const QString name = Link.Value();
    if (HasTab(name)) {
        SwitchToTab(name);
        return;
    }
    if (Link.Kind() == hkDetailReport) {
        auto detail = std::make_unique<TqvxReport>(nullptr);
        const bool loaded = FReport->OnLoadDetailTemplate
                                ? FReport->OnLoadDetailTemplate(detail.get(), Link.DetailReport(), &Link)
                                : detail->LoadFromFile(Link.DetailReport());
        if (!loaded)
            return;
        Link.AssignVariables(detail.get());
        detail->PrepareReport(true);
        TqvxReport *report = detail.get();
        AddPreviewTab(report, name, Link.TabCaption(), true, QString());
        FTabs.back()->OwnReport = std::move(detail);
        return;
    }
    auto *page = dynamic_cast<TqvxReportPage *>(FReport->FindObject(Link.DetailPage()));
    if (!page || !PreviewPagesClass() || !FReport->Engine())
        return;
    Link.AssignVariables(FReport);
    TqvxReport *report = FReport;
    TqvxCustomPreviewPages *own = report->PreviewPages();
    std::unique_ptr<TqvxCustomPreviewPages> pages = PreviewPagesClass()(report);
    report->SetPreviewPages(pages.get());
    FReentry = true;
    report->SetPreview(nullptr);
    FReentry = false;
    GuardedCall("TqvxPreview detail page", [&] { report->PreparePage(page); });
    AddPreviewTab(report, name, Link.TabCaption(), true, Link.DetailPage());
    FTabs.back()->OwnPages = std::move(pages);
    FTabs.back()->RestorePages = own;
}
