// Subreports: a subreport object prints another report page of the template from its own
// place in a band; several in one band start from the same place and the band below follows
// the one that ended furthest.
#include "qvxEngine.h"

#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The object as a subreport, or nil. Every band of every row asks this of each of its objects:
// the class registry's parent chain answers for far less than a failing dynamic_cast does.
TqvxSubreport *SubreportOf(TqvxComponent *Obj)
{
    if (!Obj || !Obj->InheritsFrom(TqvxSubreport::StaticClassInfo()))
        return nullptr;
    return dynamic_cast<TqvxSubreport *>(Obj);
}

} // namespace

bool TqvxEngine::CanRunSubreport(TqvxSubreport *Sub)
{
    TqvxReportPage *page = Sub->Page();
    // A page that is already running (its own page, or a cycle of subreports) would recurse
    // until the stack overflows.
    QString problem;
    if (!page)
        problem = QStringLiteral("prints no page");
    else if (page == FPage || std::find(FSubreportPages.begin(), FSubreportPages.end(), page) != FSubreportPages.end())
        problem = QStringLiteral("prints the page \"%1\" that is already running").arg(page->Name());
    if (problem.isEmpty())
        return true;
    Report()->AddError(QStringLiteral("%1: %2").arg(Sub->Name(), problem));
    return false;
}

void TqvxEngine::RunSubreportPage(TqvxSubreport *Sub)
{
    FSubreportPages.push_back(Sub->Page());
    // A subreport in a band that a new page prints (its title or page header) runs its own
    // rows: they are not that page's reprinted headers, each of which is placed once, or every
    // row after a band's first would be left off as already on the page.
    const bool fromAddPage = FCallFromAddPage;
    const bool fromPageHeader = FCallFromPHeader;
    FCallFromAddPage = false;
    FCallFromPHeader = false;
    const auto restore = qScopeGuard([&] {
        FCallFromAddPage = fromAddPage;
        FCallFromPHeader = fromPageHeader;
        FSubreportPages.pop_back();
    });
    RunPage(Sub->Page());
}

void TqvxEngine::ShowSubreports(TqvxBand *Band)
{
    // Inside a print-on-parent subreport everything printed collects in the outermost band
    // already: a print-on-parent subreport there prints like any other, below the band that
    // holds it, and what follows goes below the longer of the two.
    std::vector<TqvxSubreport *> subs;
    for (TqvxComponent *obj : Band->Objects())
        if (auto *sub = SubreportOf(obj); sub && sub->Visible() && (!sub->PrintOnParent() || FOutputTo))
            subs.push_back(sub);
    if (subs.empty())
        return;
    const int startPage = PreviewPages()->CurPage;
    const int startColumn = CurColumn;
    const Extended startX = CurX;
    const Extended startPageCurX = FPageCurX;
    const Extended startY = CurY;
    int endPage = startPage;
    int endColumn = startColumn;
    Extended endY = startY;
    bool ran = false;
    for (TqvxSubreport *sub : subs) {
        if (!CanRunSubreport(sub))
            continue;
        PreviewPages()->CurPage = startPage;
        FPageCurX = startPageCurX + sub->Left();
        CurColumn = startColumn;
        CurX = startX + sub->Left();
        CurY = startY - Band->FStretchedHeight + sub->Top();
        RunSubreportPage(sub);
        ran = true;
        const int page = PreviewPages()->CurPage;
        if (page > endPage || (page == endPage && CurColumn > endColumn)
            || (page == endPage && CurColumn == endColumn && CurY > endY)) {
            endPage = page;
            endColumn = CurColumn;
            endY = CurY;
        }
    }
    if (!ran)
        return;
    PreviewPages()->CurPage = endPage;
    CurColumn = endColumn;
    CurX = startPageCurX + (endColumn > 1 ? ColumnX(endColumn) : 0);
    CurY = endY;
    FPageCurX = startPageCurX;
}

void TqvxEngine::ShowPrintOnParent(TqvxBand *Band)
{
    std::vector<TqvxSubreport *> subs;
    for (TqvxComponent *obj : Band->Objects())
        if (auto *sub = SubreportOf(obj); sub && sub->Visible() && sub->PrintOnParent())
            subs.push_back(sub);
    if (subs.empty())
        return;
    // What the subreports print collects here instead of on the page; nested print-on-parent
    // subreports print into the same collector (ShowSubreports), so only this outermost level
    // takes it over.
    auto collector = std::unique_ptr<TqvxNullBand>(NewComponent<TqvxNullBand>(nullptr));
    const Extended savedX = CurX;
    const Extended savedY = CurY;
    const Extended savedPageCurX = FPageCurX;
    const int savedColumn = CurColumn;
    const int savedPage = PreviewPages()->CurPage;
    TqvxBand *const savedCurBand = FCurBand;
    FOutputTo = collector.get();
    const auto restore = qScopeGuard([&] {
        FOutputTo = nullptr;
        CurX = savedX;
        CurY = savedY;
        FPageCurX = savedPageCurX;
        CurColumn = savedColumn;
        PreviewPages()->CurPage = savedPage;
        FCurBand = savedCurBand;
    });
    for (TqvxSubreport *sub : subs) {
        if (!CanRunSubreport(sub))
            continue;
        CurX = sub->Left();
        FPageCurX = sub->Left();
        CurY = sub->Top();
        RunSubreportPage(sub);
    }
    FOutputTo = nullptr;
    // The printed bands' objects become the band's own, at their places in it, as they were
    // printed: with their own fonts and no further growth.
    if (Band->FOriginalObjectsCount < 0) {
        // The fill first: made later, it would stand among the objects freed when the band is
        // done.
        Band->CreateFillMemo();
        Band->FOriginalObjectsCount = int(Band->Objects().size());
    }
    for (TqvxComponent *printed : collector->Objects()) {
        for (TqvxComponent *obj : printed->Objects()) {
            // A subreport printed on a band in there has printed already; its object is no view.
            if (dynamic_cast<TqvxSubreport *>(obj))
                continue;
            TqvxReportComponent *copy = CopyCell(obj, Band);
            copy->SetLeft(printed->Left() + obj->Left());
            copy->SetTop(printed->Top() + obj->Top());
            copy->SetParentFont(false);
            if (auto *s = dynamic_cast<TqvxStretcheable *>(copy))
                s->SetStretchMode(smDontStretch);
            if (copy->Top() + copy->Height() > Band->Height())
                Band->SetHeight(copy->Top() + copy->Height());
        }
    }
}
