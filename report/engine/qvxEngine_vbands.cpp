// Vertical bands (cross-tabs): the cells a horizontal band has in vertical bands are copied into
// it once per vertical record, left to right; cells beyond the page's width continue on the next
// prepared pages, written over at the same height, with the vertical headers printed again.
#include "qvxEngine.h"

#include "qvxClass_bands.h"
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

} // namespace

TqvxReportComponent *TqvxEngine::CopyCell(TqvxComponent *Cell, TqvxBand *Band)
{
    auto made = Cell->ClassInfo().CreateOwned(nullptr);
    auto *copy = dynamic_cast<TqvxReportComponent *>(made.get());
    Q_ASSERT(copy);
    made.release();
    copy->Assign(Cell);
    copy->SetParent(Band);
    copy->FOriginalComponent = Cell->FOriginalComponent;
    copy->FAliasName = Cell->FAliasName;
    return copy;
}

void TqvxEngine::PrepareVCells(TqvxBand *Band)
{
    TqvxReport *report = Report();
    FVMasterBand = Band;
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

void TqvxEngine::OutputVBand(TqvxBand *Band)
{
    if (FOutputTo || FPage->EndlessWidth() || FVColumnsRight.empty()) {
        OutputBand(Band);
        return;
    }
    // The parts: each takes whole columns up to the page's width; the first column of a part
    // always goes in, so a header wider than the page still ends.
    const TqvxComponentList all = Band->Objects();
    Extended headerRight = 0;
    for (TqvxComponent *cell : FVHeaderCells)
        headerRight = std::max(headerRight, cell->Left() + cell->Width());
    std::vector<Extended> partStart{0};
    Extended offset = 0;
    Extended columnLeft = 0;
    bool partEmpty = true;
    for (Extended right : FVColumnsRight) {
        if (right <= headerRight + Tolerance) {
            columnLeft = right;
            continue;
        }
        if (!partEmpty && right - offset > PageWidth + Tolerance) {
            partStart.push_back(columnLeft);
            offset = columnLeft - headerRight;
        }
        partEmpty = false;
        columnLeft = right;
    }
    if (partStart.size() == 1) {
        OutputBand(Band);
        return;
    }
    const auto partOf = [&](TqvxComponent *Obj) {
        std::size_t p = 0;
        while (p + 1 < partStart.size() && Obj->Left() >= partStart[p + 1] - Tolerance)
            ++p;
        return p;
    };
    const int base = PreviewPages()->CurPage;
    const Extended y = CurY;
    const Extended x = CurX;
    std::vector<std::unique_ptr<TqvxComponent>> reprinted;
    const auto restore = qScopeGuard([&] {
        Band->Objects() = all;
        reprinted.clear();
    });
    // The first part stays where the band stands.
    Band->Objects().clear();
    for (TqvxComponent *obj : all)
        if (partOf(obj) == 0)
            Band->Objects().append(obj);
    OutputBand(Band);
    const Extended endY = CurY;
    for (std::size_t p = 1; p < partStart.size(); ++p) {
        const int target = base + int(p);
        auto *store = PreviewPages();
        if (target < store->Count()) {
            store->CurPage = target - 1;
            store->AddPageAction = apWriteOver;
            store->AddPage(FPage);
        } else {
            store->CurPage = store->Count() - 1;
            const bool saved = FDontShowHeaders;
            const Extended firstColumnY = FFirstColumnY;
            FDontShowHeaders = true;
            const TqvxComponentList objects = Band->Objects();
            Band->Objects() = all;
            try {
                OpenPage();
            } catch (...) {
                FDontShowHeaders = saved;
                FFirstColumnY = firstColumnY;
                throw;
            }
            Band->Objects() = objects;
            FDontShowHeaders = saved;
            FFirstColumnY = firstColumnY;
        }
        FVLastPage = std::max(FVLastPage, target);
        Band->Objects().clear();
        for (TqvxComponent *cell : FVHeaderCells) {
            reprinted.emplace_back(CopyCell(cell, nullptr));
            auto *copy = reprinted.back().get();
            copy->SetLeft(cell->Left());
            Band->Objects().append(copy);
        }
        const Extended shift = partStart[p] - headerRight;
        std::vector<std::pair<TqvxComponent *, Extended>> moved;
        for (TqvxComponent *obj : all)
            if (partOf(obj) == p) {
                moved.emplace_back(obj, obj->Left());
                obj->SetLeft(obj->Left() - shift);
                Band->Objects().append(obj);
            }
        Band->SetLeft(x);
        Band->SetTop(y);
        CurY = y;
        Band->CreateFillMemo();
        store->AddObject(Band);
        for (const auto &[obj, left] : moved)
            obj->SetLeft(left);
    }
    // Back on the band's own page, written over.
    PreviewPages()->CurPage = base - 1;
    PreviewPages()->AddPageAction = apWriteOver;
    PreviewPages()->AddPage(FPage);
    CurY = endY;
}
