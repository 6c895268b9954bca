// Vertical bands (cross-tabs): the vertical bands run across each horizontal band that has cells
// in them, as data bands of their own (headers, groups, footers, detail bands, totals and line
// numbers), and copy those cells into it left to right; cells beyond the page's width continue
// on the next prepared pages, written over at the same height, after the vertical headers that
// reprint on a new page.
#include "qvxEngine.h"

#include "qvxClass_bands.h"
#include "qvxClass_copy.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxPreviewPages.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr Extended Tolerance = 1e-4L;

bool IsHeaderBand(const TqvxBand *Band)
{
    return dynamic_cast<const TqvxHeader *>(Band) || dynamic_cast<const TqvxGroupHeader *>(Band);
}

// Headers of data bands and groups, which the continued pages leave out, spread their parts
// over those pages even when a page break reprints them; so do the child bands printed with
// them, or a child's columns would end where the first page does.
bool SpreadsWhenReprinted(TqvxReportPage *Page, const TqvxBand *Band)
{
    if (IsHeaderBand(Band))
        return true;
    if (!Page || !dynamic_cast<const TqvxChild *>(Band))
        return false;
    for (TqvxComponent *obj : Page->Objects()) {
        const TqvxBand *owner = obj->AsBand();
        if (!owner || !IsHeaderBand(owner))
            continue;
        for (const TqvxBand *b = owner->Child(); b; b = b->Child())
            if (b == Band)
                return true;
    }
    return false;
}

} // namespace

TqvxEngine::TVBandScope::TVBandScope(TqvxEngine &Engine)
    : FEngine(Engine),
      FMaster(Engine.FVMasterBand),
      FCellPage(std::move(Engine.FVCellPage)),
      FPageCount(Engine.FVPageCount)
{
    Engine.FVCellPage.clear();
    Engine.FVPageCount = 0;
}

TqvxEngine::TVBandScope::~TVBandScope()
{
    FEngine.FVMasterBand = FMaster;
    FEngine.FVCellPage = std::move(FCellPage);
    FEngine.FVPageCount = FPageCount;
}

TqvxReportComponent *TqvxEngine::CopyCell(TqvxComponent *Cell, TqvxBand *Band)
{
    auto made = Cell->ClassInfo().CreateOwned(nullptr);
    auto *copy = dynamic_cast<TqvxReportComponent *>(made.get());
    Q_ASSERT(copy);
    made.release();
    // In its band first: references to data sets and styles are then looked up in the report,
    // as they are for the cell.
    copy->SetParent(Band);
    qvxAssignDirect(copy, Cell);
    copy->FOriginalComponent = Cell->FOriginalComponent;
    copy->FAliasName = Cell->FAliasName;
    return copy;
}

void TqvxEngine::PrepareBandAndCells(TqvxBand *Band)
{
    PrepareBand(Band);
    if (Band->FHasVBands && Band->Visible() && !Band->Vertical())
        PrepareVerticalBands(Band);
}

void TqvxEngine::PrepareVerticalBands(TqvxBand *Band)
{
    FVMasterBand = Band;
    // The fill goes first among the band's own objects: made later, it would stand among the
    // cells freed when the band is done.
    Band->CreateFillMemo();
    Band->FOriginalObjectsCount = int(Band->Objects().size());
    FVHeaderList.clear();
    FVCellPage.clear();
    FVPageCount = 1;
    FVStarted = false;
    FVPageHasColumn = false;
    CurVColumn = 0;
    // The band's own objects go on with its own line numbers and totals.
    const int line = CurLine;
    const int lineThrough = CurLineThrough;
    const auto restore = qScopeGuard([&] {
        CurLine = line;
        CurLineThrough = lineThrough;
        // Totals read outside the band are the plain ones again.
        CurVColumn = 0;
        FCurBand = Band;
        FVHeaderList.clear();
    });
    RunVerticalDataBands(FPage->VSubBands());
    if (Band->Stretched())
        for (TqvxComponent *obj : Band->Objects())
            Band->SetHeight(std::max(Band->Height(), obj->Top() + obj->Height()));
    if (FPage->EndlessWidth())
        for (TqvxComponent *obj : Band->Objects())
            PageWidth = std::max(PageWidth, obj->Left() + obj->Width());
}

void TqvxEngine::RunVerticalDataBands(const QList<TqvxBand *> &Bands)
{
    TqvxReport *report = Report();
    // Copied: a script may rebuild neither list mid-run.
    const QList<TqvxBand *> bands = Bands;
    for (TqvxBand *b : bands) {
        auto *band = static_cast<TqvxDataBand *>(b);
        TqvxDataSet *ds = BandDataSet(band);
        if (!ds)
            continue;
        TqvxBand *header = band->FHeader;
        TqvxBand *footer = band->FFooter;
        TqvxBand *group = band->FGroup;
        ds->First();
        band->FLineN = 1;
        band->FLineThrough = 1;
        CurLine = band->FLineN;
        CurLineThrough = band->FLineThrough;
        ClearLastValues(band);
        bool printed = false;
        while (!ds->Eof()) {
            if (!printed) {
                ShowBand(header);
                AddToVHeaderList(header);
            }
            if (group) {
                if (!printed)
                    InitGroups(band, group, true, 0);
                else
                    CheckGroups(band, group, 0, 0);
            }
            printed = true;
            CurLine = band->FLineN;
            CurLineThrough = band->FLineThrough;
            ShowBand(band);
            NotifyListeners(band);
            ++band->FLineN;
            ++band->FLineThrough;
            if (!band->SubBands().isEmpty())
                RunVerticalDataBands(band->SubBands());
            if (band->FooterAfterEach())
                ShowBand(footer);
            ds->Next();
            if ((band->RowCount() != 0 && band->RowCount() < band->FLineN) || report->Terminated())
                break;
        }
        // Groups that never started have no footers to show.
        if (printed) {
            if (group)
                ShowGroupFooters(group, 0, band);
            RemoveFromVHeaderList(header);
            if (!band->FooterAfterEach())
                ShowBand(footer);
        }
        if (report->Terminated())
            break;
    }
}

void TqvxEngine::ShowVerticalBand(TqvxBand *Band)
{
    TqvxBand *master = FVMasterBand;
    if (!master)
        return;
    TqvxReport *report = Report();
    const bool isData = dynamic_cast<TqvxDataBand *>(Band) != nullptr;
    const bool isFooter = dynamic_cast<TqvxFooter *>(Band) || dynamic_cast<TqvxGroupFooter *>(Band);
    if (isData)
        ++CurVColumn;
    // Totals of a footer's own cells are the footer's; every other cell shows those of the
    // band across which the columns run.
    FCurBand = isFooter ? Band : master;
    report->SetCurObject(Band->Name());
    Band->BeforePrint();
    report->DoBeforePrint(Band);
    if (Band->Visible()) {
        if (!FVStarted) {
            FVCurX = Band->Left();
            FVStarted = true;
        }
        // A page holding nothing but the headers takes the column however wide it is: the
        // next page would hold no more.
        if (!FPage->EndlessWidth() && FVPageHasColumn && FVCurX + Band->Width() > PageWidth + Tolerance) {
            ++FVPageCount;
            FVCurX = 0;
            FVPageHasColumn = false;
            const std::vector<TqvxBand *> headers = FVHeaderList;
            for (TqvxBand *header : headers)
                ShowVerticalBand(header);
            FCurBand = isFooter ? Band : master;
        }
        // The band may change its objects' list in a handler: the cells are walked as they
        // were when it started.
        const TqvxComponentList cells = Band->Objects();
        for (TqvxComponent *c : cells) {
            if (c->FOriginalBand.Get() != master)
                continue;
            auto *cell = static_cast<TqvxReportComponent *>(c);
            report->SetCurObject(cell->Name());
            cell->BeforePrint();
            report->DoBeforePrint(cell);
            if (cell->Visible()) {
                cell->GetData();
                report->DoNotifyEvent(cell, cell->OnAfterData);
            }
            TqvxReportComponent *copy = CopyCell(cell, master);
            copy->SetLeft(FVCurX + cell->Left());
            if (auto *s = dynamic_cast<TqvxStretcheable *>(copy); s && s->Visible() && s->StretchMode() != smDontStretch)
                s->SetHeight(std::max(s->Height(), s->CalcHeight()));
            FVCellPage[copy] = FVPageCount - 1;
            cell->AfterPrint();
        }
        FVCurX += Band->Width();
        if (!IsHeaderBand(Band))
            FVPageHasColumn = true;
    }
    report->SetCurObject(Band->Name());
    report->DoAfterPrint(Band);
    Band->AfterPrint();
    if (isData) {
        // Each vertical column keeps totals of its own over the horizontal rows, and the
        // band's vertical footers total its columns across the row.
        FAggregates->AddValue(master, CurVColumn);
        FAggregates->AddValue(Band, 0, true);
    } else if (isFooter) {
        FAggregates->Reset(Band);
    }
}

void TqvxEngine::AddToVHeaderList(TqvxBand *Band)
{
    if (ReprintsOnNewPage(Band))
        FVHeaderList.push_back(Band);
}

void TqvxEngine::RemoveFromVHeaderList(TqvxBand *Band)
{
    const auto it = std::find(FVHeaderList.begin(), FVHeaderList.end(), Band);
    if (Band && it != FVHeaderList.end())
        FVHeaderList.erase(it);
}

void TqvxEngine::WriteVPart(TqvxBand *Band, const TqvxComponentList &All, int Part)
{
    const auto partOf = [&](const TqvxComponent *Obj) {
        const auto it = FVCellPage.find(Obj);
        return it == FVCellPage.end() ? 0 : it->second;
    };
    Band->Objects().clear();
    if (Part == 0) {
        for (TqvxComponent *obj : All)
            if (partOf(obj) == 0)
                Band->Objects().append(obj);
        Band->CreateFillMemo();
        if (!FCallFromAddPage || !PreviewPages()->BandExists(Band))
            PreviewPages()->AddObject(Band);
        return;
    }
    // The band's fill stands on every part; the part's own cells were placed for it, the
    // headers it shows again among them.
    if (TqvxView *fill = Band->FillMemo(); fill && All.contains(fill))
        Band->Objects().append(fill);
    for (TqvxComponent *obj : All)
        if (obj != Band->FillMemo() && partOf(obj) == Part)
            Band->Objects().append(obj);
    PreviewPages()->AddObject(Band);
}

void TqvxEngine::GoToPage(int Index)
{
    auto *store = PreviewPages();
    store->CurPage = Index - 1;
    store->AddPageAction = apWriteOver;
    store->AddPage(FPage);
}

std::pair<int, int> TqvxEngine::ContinuedPages() const
{
    const int page = PreviewPages()->CurPage;
    if (page != FVBasePage)
        return {page + 1, page};
    return {page + 1, std::min(FVBaseLast, PreviewPages()->Count() - 1)};
}

void TqvxEngine::OutputVBand(TqvxBand *Band)
{
    if (FOutputTo || FPage->EndlessWidth() || FVCellPage.empty()) {
        OutputBand(Band);
        return;
    }
    Band->CreateFillMemo();
    const TqvxComponentList all = Band->Objects();
    const auto restore = qScopeGuard([&] { Band->Objects() = all; });
    // A page or column header shown while a page opens writes the part of that page only: every
    // page that continues vertical columns opens with its own part.
    const bool ownPart = FVOnlyPart >= 0 || (FCallFromAddPage && !SpreadsWhenReprinted(FPage, Band));
    if (ownPart || FVPageCount == 1) {
        const int part = std::max(FVOnlyPart, 0);
        if (part < FVPageCount)
            WriteVPart(Band, all, part);
        CurY += Band->Height();
        return;
    }
    const int base = PreviewPages()->CurPage;
    const Extended y = CurY;
    const Extended x = CurX;
    if (FVBasePage != base) {
        FVBasePage = base;
        FVBaseLast = base;
    }
    // The first part stays where the band stands.
    WriteVPart(Band, all, 0);
    const Extended endY = y + Band->Height();
    const auto back = qScopeGuard([&] {
        GoToPage(base);
        CurY = endY;
    });
    for (int p = 1; p < FVPageCount; ++p) {
        const int target = base + p;
        auto *store = PreviewPages();
        if (target < store->Count()) {
            GoToPage(target);
        } else {
            // A new page that continues this one: its page header and overlays as on any
            // page, the headers of data bands and groups only as far as their own cells go.
            store->CurPage = store->Count() - 1;
            const bool saved = FDontShowHeaders;
            const int savedPart = FVOnlyPart;
            const Extended firstColumnY = FFirstColumnY;
            const TqvxComponentList part = Band->Objects();
            Band->Objects() = all;
            FDontShowHeaders = true;
            FVOnlyPart = p;
            const auto opened = qScopeGuard([&] {
                FDontShowHeaders = saved;
                FVOnlyPart = savedPart;
                FFirstColumnY = firstColumnY;
            });
            OpenPage();
            AddPageOutline();
            Band->Objects() = part;
        }
        FVLastPage = std::max(FVLastPage, target);
        FVBaseLast = std::max(FVBaseLast, target);
        Band->SetLeft(x);
        Band->SetTop(y);
        CurY = y;
        WriteVPart(Band, all, p);
    }
}
