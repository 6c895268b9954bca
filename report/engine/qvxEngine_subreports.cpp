// Subreports: a subreport object prints another report page of the template from its own
// place in a band; several in one band start from the same place and the band below follows
// the one that ended furthest.
#include "qvxEngine.h"

#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"

#include <algorithm>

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
    try {
        RunPage(Sub->Page());
    } catch (...) {
        FSubreportPages.pop_back();
        throw;
    }
    FSubreportPages.pop_back();
}

void TqvxEngine::ShowSubreports(TqvxBand *Band)
{
    std::vector<TqvxSubreport *> subs;
    for (TqvxComponent *obj : Band->Objects())
        if (auto *sub = dynamic_cast<TqvxSubreport *>(obj); sub && sub->Visible() && !sub->PrintOnParent())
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
