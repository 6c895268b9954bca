// The preview's tabs, as far as the first report and detail links need them: which report and
// which prepared pages a tab shows, and where the user was on it.
#include "qvxPreview.h"

#include "qvxPreviewWorkspace.h"

#include "QtGuard.h"
#include "qvxClass_frames.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

QString TqvxPreview::TabName(int Index) const
{
    return Index >= 0 && Index < int(FTabs.size()) ? FTabs[std::size_t(Index)]->Name : QString();
}

void TqvxPreview::AddPreviewTab(TqvxReport *AReport, const QString &TabName, const QString &TabCaption,
                                bool FreeObjects, const QString &aDetailPage)
{
    Q_UNUSED(TabCaption);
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
    SetCurrentTab(int(FTabs.size()) - 1);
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
    return std::any_of(FTabs.begin(), FTabs.end(), [&](const auto &Tab) {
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
    if (FReport) {
        FReport->SetPreviewPages(tab.PreviewPages);
        FReentry = true;
        FReport->SetPreview(this);
        FReentry = false;
    }
    AttachPages(tab.PreviewPages);
    FCurrentTab = Index;
    FPageNo = tab.PageNo == 0 && PageCount() > 0 ? 1 : tab.PageNo;
    FZoomMode = tab.ZoomMode;
    FZoom = tab.Zoom;
    UpdatePages();
    FWorkspace->RefreshScrollBars();
    FWorkspace->SetVertPosition(tab.Top);
    FWorkspace->SetHorzPosition(tab.Left);
    UpdateOutline();
    SetPageNo(FPageNo);
}

void TqvxPreview::DeleteTab(int Index)
{
    if (Index < 0 || Index >= int(FTabs.size()))
        return;
    std::unique_ptr<TTab> tab = std::move(FTabs[std::size_t(Index)]);
    FTabs.erase(FTabs.begin() + Index);
    if (tab->Report && tab->Report->Preview() == this) {
        FReentry = true;
        tab->Report->SetPreview(nullptr);
        FReentry = false;
    }
    if (tab->OwnPages && tab->Report && tab->Report->PreviewPages() == tab->OwnPages.get()) {
        // The report goes back to its own store before the tab's is freed.
        if (!FTabs.empty() && FTabs.front()->Report == tab->Report)
            tab->Report->SetPreviewPages(FTabs.front()->PreviewPages);
    }
    if (FPreviewPages == tab->PreviewPages && (tab->OwnPages || tab->OwnReport))
        AttachPages(nullptr);
    if (FReport == tab->OwnReport.get())
        FReport = nullptr;
}

void TqvxPreview::ClearAllTabs()
{
    while (FTabs.size() > 1)
        DeleteTab(int(FTabs.size()) - 1);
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
    }
}

void TqvxPreview::QueueDetail(const TqvxHyperlink &Link)
{
    auto link = std::make_shared<TqvxHyperlink>();
    link->Assign(&Link);
    QMetaObject::invokeMethod(this, Guarded("TqvxPreview detail link", [this, link] { OpenDetail(*link); }),
                              Qt::QueuedConnection);
}

void TqvxPreview::OpenDetail(const TqvxHyperlink &Link)
{
    if (!FReport)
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
    GuardedCall("TqvxPreview detail page", [&] { report->Engine()->Run(false, true, page); });
    AddPreviewTab(report, name, Link.TabCaption(), true, Link.DetailPage());
    FTabs.back()->OwnPages = std::move(pages);
    Q_UNUSED(own);
}
