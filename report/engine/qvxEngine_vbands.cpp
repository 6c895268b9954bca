// Vertical bands (cross-tabs): the cells a horizontal band has in vertical bands are copied into
// it once per vertical record, left to right; cells beyond the page's width continue on the next
// prepared pages, written over at the same height, with the vertical headers printed again.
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
      FHeaderCells(std::move(Engine.FVHeaderCells)),
      FColumnsRight(std::move(Engine.FVColumnsRight))
{
    Engine.FVHeaderCells.clear();
    Engine.FVColumnsRight.clear();
}

TqvxEngine::TVBandScope::~TVBandScope()
{
    FEngine.FVMasterBand = FMaster;
    FEngine.FVHeaderCells = std::move(FHeaderCells);
    FEngine.FVColumnsRight = std::move(FColumnsRight);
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
        PrepareVCells(Band);
}

void TqvxEngine::PrepareVCells(TqvxBand *Band)
{
    TqvxReport *report = Report();
    FVMasterBand = Band;
    // The fill goes first among the band's own objects: made later, it would stand among the
    // cells freed when the band is done.
    Band->CreateFillMemo();
    Band->FOriginalObjectsCount = int(Band->Objects().size());
    FVHeaderCells.clear();
    FVColumnsRight.clear();
    CurVColumn = 0;
    auto *data = dynamic_cast<TqvxDataBand *>(Band);
    Extended x = 0;
    bool first = true;
    // One vertical column: the band's cells of VBand at x. Header is true for cells printed again
    // on every continued page.
    const auto column = [&](TqvxBand *VBand, bool Header) {
        if (!VBand)
            return;
        if (first) {
            x = VBand->Left();
            first = false;
        }
        for (TqvxComponent *cell : VBand->Objects()) {
            if (cell->FOriginalBand.Get() != Band)
                continue;
            TqvxReportComponent *copy = CopyCell(cell, Band);
            copy->SetLeft(x + cell->Left());
            report->SetCurObject(cell->Name());
            copy->BeforePrint();
            if (copy->Visible()) {
                copy->GetData();
                if (auto *s = dynamic_cast<TqvxStretcheable *>(copy); s && s->StretchMode() != smDontStretch)
                    s->SetHeight(std::max(s->Height(), s->CalcHeight()));
            }
            if (Header)
                FVHeaderCells.push_back(copy);
        }
        x += VBand->Width();
        FVColumnsRight.push_back(x);
    };
    for (TqvxBand *vband : FPage->VSubBands()) {
        TqvxDataSet *ds = BandDataSet(vband);
        if (!ds)
            continue;
        column(vband->FHeader, true);
        ds->First();
        int line = 1;
        while (!ds->Eof()) {
            ++CurVColumn;
            report->SetCurObject(vband->Name());
            report->DoBeforePrint(vband);
            column(vband, false);
            // Each vertical column keeps totals of its own over the horizontal rows.
            if (data)
                FAggregates->AddValue(Band, CurVColumn);
            report->DoAfterPrint(vband);
            ds->Next();
            ++line;
            if (static_cast<TqvxDataBand *>(vband)->RowCount() != 0 && static_cast<TqvxDataBand *>(vband)->RowCount() < line)
                break;
        }
        column(vband->FFooter, false);
    }
    // Totals read outside the band are the plain ones again.
    CurVColumn = 0;
    if (Band->Stretched())
        for (TqvxComponent *obj : Band->Objects())
            Band->SetHeight(std::max(Band->Height(), obj->Top() + obj->Height()));
    if (FPage->EndlessWidth())
        for (TqvxComponent *obj : Band->Objects())
            PageWidth = std::max(PageWidth, obj->Left() + obj->Width());
}

std::vector<Extended> TqvxEngine::VPartStarts(Extended &HeaderRight) const
{
    // Each part takes whole columns up to the page's width; the first column of a part always
    // goes in, so a header wider than the page still ends.
    HeaderRight = 0;
    for (TqvxComponent *cell : FVHeaderCells)
        HeaderRight = std::max(HeaderRight, cell->Left() + cell->Width());
    std::vector<Extended> starts{0};
    Extended offset = 0;
    Extended columnLeft = 0;
    bool partEmpty = true;
    for (Extended right : FVColumnsRight) {
        if (right <= HeaderRight + Tolerance) {
            columnLeft = right;
            continue;
        }
        if (!partEmpty && right - offset > PageWidth + Tolerance) {
            starts.push_back(columnLeft);
            offset = columnLeft - HeaderRight;
        }
        partEmpty = false;
        columnLeft = right;
    }
    return starts;
}

void TqvxEngine::WriteVPart(TqvxBand *Band, const TqvxComponentList &All, const std::vector<Extended> &Starts,
                            std::size_t Part, Extended HeaderRight)
{
    const auto partOf = [&](const TqvxComponent *Obj) {
        std::size_t p = 0;
        while (p + 1 < Starts.size() && Obj->Left() >= Starts[p + 1] - Tolerance)
            ++p;
        return p;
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
    // The band's fill and its vertical header cells (those of this band's part of a split) stand
    // on every part; the part's own columns move left next to them.
    std::vector<std::unique_ptr<TqvxComponent>> reprinted;
    if (TqvxView *fill = Band->FillMemo(); fill && All.contains(fill))
        Band->Objects().append(fill);
    for (TqvxComponent *cell : FVHeaderCells) {
        if (!All.contains(cell))
            continue;
        reprinted.emplace_back(CopyCell(cell, nullptr));
        TqvxComponent *copy = reprinted.back().get();
        copy->SetLeft(cell->Left());
        copy->SetTop(cell->Top());
        Band->Objects().append(copy);
    }
    const Extended shift = Starts[Part] - HeaderRight;
    std::vector<std::pair<TqvxComponent *, Extended>> moved;
    for (TqvxComponent *obj : All)
        if (obj != Band->FillMemo() && partOf(obj) == Part) {
            moved.emplace_back(obj, obj->Left());
            obj->SetLeft(obj->Left() - shift);
            Band->Objects().append(obj);
        }
    const auto restore = qScopeGuard([&] {
        for (const auto &[obj, left] : moved)
            obj->SetLeft(left);
    });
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
    if (FOutputTo || FPage->EndlessWidth() || FVColumnsRight.empty()) {
        OutputBand(Band);
        return;
    }
    Band->CreateFillMemo();
    const TqvxComponentList all = Band->Objects();
    const auto restore = qScopeGuard([&] { Band->Objects() = all; });
    Extended headerRight = 0;
    const std::vector<Extended> starts = VPartStarts(headerRight);
    // A page or column header shown while a page opens writes the part of that page only: every
    // page that continues vertical columns opens with its own part.
    const bool ownPart = FVOnlyPart >= 0 || (FCallFromAddPage && !SpreadsWhenReprinted(FPage, Band));
    if (ownPart || starts.size() == 1) {
        const std::size_t part = std::size_t(std::max(FVOnlyPart, 0));
        if (part < starts.size())
            WriteVPart(Band, all, starts, part, headerRight);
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
    WriteVPart(Band, all, starts, 0, headerRight);
    const Extended endY = y + Band->Height();
    const auto back = qScopeGuard([&] {
        GoToPage(base);
        CurY = endY;
    });
    for (std::size_t p = 1; p < starts.size(); ++p) {
        const int target = base + int(p);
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
            FVOnlyPart = int(p);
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
        WriteVPart(Band, all, starts, p, headerRight);
    }
}
