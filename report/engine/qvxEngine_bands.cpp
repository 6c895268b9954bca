// One band: preparing it (events, data, growth of its objects), testing it against the space
// left, moving it to the next column or page, keeping it with the bands before it, and writing
// it to the prepared pages.
#include "qvxEngine.h"

#include "qvxClassCast.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "qvxPreviewPages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace {

constexpr Extended Tolerance = 1e-4L;

bool Overlap(Extended A0, Extended A1, Extended B0, Extended B1)
{
    return A0 < B1 - Tolerance && A1 > B0 + Tolerance;
}

bool IsDataBand(const TqvxBand *Band)
{
    return ClassCast<const TqvxDataBand>(Band) != nullptr;
}

bool IsMultiColumnData(const TqvxBand *Band)
{
    const auto *data = ClassCast<const TqvxDataBand>(Band);
    return data && data->Columns() > 1;
}

// The bottom line of a character-printer text's frame takes a character row of its own.
bool HasDMPBottomLine(TqvxComponent *Obj)
{
    auto *dmp = ClassCast<TqvxDMPMemoView>(Obj);
    return dmp && dmp->Frame() && dmp->Frame()->Typ().Contains(ftBottom);
}

} // namespace

void TqvxEngine::ShowBand(const TClassInfo *BandClass)
{
    if (BandClass)
        ShowBand(FindPageBand(*BandClass));
}

void TqvxEngine::ShowBand(TqvxBand *Band)
{
    if (!Band)
        return;
    if (Band->Vertical()) {
        ShowVerticalBand(Band);
        return;
    }
    if (Band->KeepChild())
        OpenKeepBlock(Band);
    ShowBandBody(Band);
    if (TqvxBand *child = Band->Child()) {
        const auto *data = ClassCast<const TqvxDataBand>(Band);
        if ((Band->Visible() || Band->PrintChildIfInvisible()) && !(data && data->Columns() > 1 && data->CurColumn() > 1))
            ShowBand(child);
    }
    if (Band->KeepChild())
        CloseKeepBlock(Band);
    if (IsDataBand(Band))
        FAggregates->AddValue(Band, 0);
}

void TqvxEngine::ShowBandBody(TqvxBand *Band)
{
    if (!FCallFromAddPage && Band->Visible() && Band->StartNewPage() && !FOutputTo
        && (!(IsDataBand(Band) || ClassCast<TqvxGroupHeader>(Band)) || Band->FLineN != 1)) {
        FStartNewPageBand = Band;
        if (auto *group = ClassCast<TqvxGroupHeader>(Band); group && group->ResetPageNumbers())
            PreviewPages()->ResetLogicalPageNumber();
        try {
            NewPage();
        } catch (...) {
            FStartNewPageBand = nullptr;
            throw;
        }
        FStartNewPageBand = nullptr;
    }
    PlaceBandBody(Band);
    FAggregates->Reset(Band);
    if (Band->Visible())
        ShowSubreports(Band);
}

void TqvxEngine::PlaceBandBody(TqvxBand *Band)
{
    // A band with cells of its own may be shown while another's cells are: a header reprinted
    // by the page break that band causes.
    std::optional<TVBandScope> scope;
    if (Band->FHasVBands)
        scope.emplace(*this);
    bool placed = false;
    try {
        PrepareBandAndCells(Band);
        Band->FStretchedHeight = Band->Height();
        const bool isNull = ClassCast<TqvxNullBand>(Band) != nullptr;
        if (Band->Visible() && !IsMultiColumnData(Band) && !ClassCast<TqvxOverlay>(Band) && !isNull
            && !FOutputTo && FreeSpace() < Band->Height()) {
            // Does not fit. A band taller than a whole page gains nothing from another break
            // once it stands on a fresh column or page: unless it is the first row it starts
            // one, and is placed there as it is. Bands reprinted while a page adds its own
            // headers never break it again: that page would open the same way, for ever.
            const bool tooHigh = Band->Height() > PageHeight() - FooterHeight() && !Band->FHasVBands;
            if (FCallFromAddPage) {
            } else if ((Band->AllowSplit() && !FKeeping) || tooHigh) {
                if (!Band->AllowSplit() && Band->FLineThrough > 1 && !Band->StartNewPage()) {
                    FCurBand = Band;
                    NewColumn();
                }
                if (FKeeping)
                    CloseKeepBlock(Band);
                SplitBand(Band);
                placed = true;
            } else {
                if (!FKeeping)
                    ReprepareSuppressed(Band);
                if (!(ClassCast<TqvxChild>(Band) && FCallFromPHeader)) {
                    FCurBand = Band;
                    NewColumn();
                }
            }
        }
        // A hidden band (a collapsed group's rows) takes no room.
        if (Band->Visible() && !placed) {
            if (!isNull) {
                if (IsMultiColumnData(Band))
                    Band->SetLeft(Band->Left() + CurX);
                else
                    Band->SetLeft(CurX);
                Band->SetTop(CurY);
            }
            if (Band == FVMasterBand)
                OutputVBand(Band);
            else
                OutputBand(Band);
        }
    } catch (...) {
        DoneBand(Band);
        throw;
    }
    DoneBand(Band);
}

void TqvxEngine::SplitBand(TqvxBand *Band)
{
    Band->CreateFillMemo();
    const TqvxComponentList all = Band->Objects();
    // The band's own objects come back whatever happens: a later save would lose them.
    const struct TRestore
    {
        TqvxBand *Band;
        const TqvxComponentList &All;
        ~TRestore() { Band->Objects() = All; }
    } restore{Band, all};

    // The fill is laid under each part as high as the part, not placed like the objects.
    TqvxView *fill = Band->FillMemo();
    std::vector<TqvxReportComponent *> toPlace;
    for (TqvxComponent *c : all) {
        if (ClassCast<TqvxSubreport>(c) || c == fill)
            continue;
        auto *obj = static_cast<TqvxReportComponent *>(c);
        if (auto *s = ClassCast<TqvxStretcheable>(obj)) {
            s->InitPart();
            s->FSaveHeight = s->Height();
        }
        toPlace.push_back(obj);
    }
    const std::size_t n0 = toPlace.size();
    bool split = false;
    Extended free = FreeSpace();
    int parts = 0;
    Band->Objects().clear();
    std::unordered_set<const TqvxComponent *> moved;
    // Moves the objects still to place that stand below Obj and overlap it horizontally, each
    // at most once in a part.
    const auto pushBelow = [&](const TqvxComponent *Obj, Extended Amount) {
        const Extended bottom = Obj->Top() + Obj->Height();
        for (TqvxReportComponent *other : toPlace) {
            if (other == Obj || other->Top() < bottom - Tolerance || moved.count(other))
                continue;
            if (std::min(other->Left() + other->Width(), Obj->Left() + Obj->Width()) - std::max(other->Left(), Obj->Left()) > Tolerance) {
                other->SetTop(other->Top() + Amount);
                moved.insert(other);
            }
        }
    };
    while (!toPlace.empty()) {
        ProcessMessages();
        if (Report()->Terminated())
            break;
        moved.clear();
        std::size_t i = 0;
        while (i < toPlace.size()) {
            TqvxReportComponent *obj = toPlace[i];
            auto *s = ClassCast<TqvxStretcheable>(obj);
            Extended h = obj->Height();
            bool fits = free >= obj->Top() + h;
            Extended rest = 0;
            Extended trial = 0;
            if (s) {
                s->FSavedTop = s->Top();
                if (s->Top() < free) {
                    trial = free - s->Top();
                    s->SetHeight(trial);
                    rest = s->DrawPart();
                    h = s->FSaveHeight;
                    fits = !s->HasNextDataPart(free);
                }
            }
            if (fits) {
                obj->SetHeight(h);
                Band->Objects().append(obj);
                toPlace.erase(toPlace.begin() + std::ptrdiff_t(i));
                continue;
            }
            if (s && s->Top() < free) {
                pushBelow(s, rest);
                if (std::fabs(double(rest - trial)) < 1e-4) {
                    // Nothing of it fits here: it starts the next part.
                    s->SetTop(free);
                    s->SetHeight(s->FSaveHeight);
                } else {
                    Band->Objects().append(s);
                    s->FSaveHeight = s->FSaveHeight - s->Height() + rest;
                    split = true;
                }
            } else if (!s && obj->Height() > PageHeight() - FooterHeight()) {
                // Higher than any page: it is placed and cut by the page.
                Band->Objects().append(obj);
                toPlace.erase(toPlace.begin() + std::ptrdiff_t(i));
                continue;
            } else if (!s && obj->Top() < free) {
                pushBelow(obj, free - obj->Top());
                obj->SetTop(free);
            }
            ++i;
        }
        // A part on a fresh column or page that placed nothing would be followed by another
        // just like it, for ever: the first object goes onto it and is cut at the page's end.
        const bool fresh = parts > 0 || std::fabs(double(CurY - FFirstColumnY)) < 1e-4;
        if (Band->Objects().isEmpty() && fresh && !toPlace.empty()) {
            TqvxReportComponent *first = toPlace.front();
            const auto *s = ClassCast<TqvxStretcheable>(first);
            const Extended full = s ? s->FSaveHeight : first->Height();
            first->SetTop(0);
            first->SetHeight(std::max(Extended(0), std::min(full, free)));
            Band->Objects().append(first);
            toPlace.erase(toPlace.begin());
        }
        Extended height = 0;
        for (TqvxComponent *o : Band->Objects())
            height = std::max(height, o->Top() + o->Height());
        Band->SetHeight(height);
        if (toPlace.empty()) {
            for (TqvxComponent *o : Band->Objects()) {
                if (auto *v = ClassCast<TqvxView>(o); v && v->Align() == baBottom)
                    v->SetTop(height - v->Height());
                if (auto *st = ClassCast<TqvxStretcheable>(o); st && st->StretchMode() == smMaxHeight)
                    st->SetHeight(height - st->Top());
            }
        }
        if (fill) {
            Band->Objects().prepend(fill);
            Band->CreateFillMemo();
        }
        Band->SetLeft(CurX);
        Band->SetTop(CurY);
        if (Band == FVMasterBand) {
            // Each part carries its vertical cells: those past the page's width continue on the
            // next pages beside the part.
            OutputVBand(Band);
        } else {
            PreviewPages()->AddObject(Band);
            CurY += height;
        }
        FCurBand = Band;
        ++parts;
        if (!toPlace.empty())
            NewColumn();
        Band->Objects().clear();
        for (TqvxReportComponent *o : toPlace) {
            o->SetTop(o->Top() - free);
            if (auto *st = ClassCast<TqvxStretcheable>(o)) {
                if (!split && toPlace.size() == n0)
                    st->SetTop(st->FSavedTop);
                st->SetTop(std::max(st->Top(), Extended(0)));
                st->SetHeight(st->FSaveHeight);
            }
        }
        free = FreeSpace();
    }
}

void TqvxEngine::OutputBand(TqvxBand *Band)
{
    if (FOutputTo) {
        auto *copy = NewComponent<TqvxBand>(FOutputTo);
        copy->AssignAll(Band);
        copy->CreateFillMemo();
    } else {
        Band->CreateFillMemo();
        if (!FCallFromAddPage || !PreviewPages()->BandExists(Band))
            PreviewPages()->AddObject(Band);
    }
    CurY += Band->Height();
}

void TqvxEngine::PrepareBand(TqvxBand *Band)
{
    TqvxReport *report = Report();
    FCurBand = Band;
    BuildShiftTree(Band);
    if (Band != FVMasterBand) {
        report->SetCurObject(Band->Name());
        Band->BeforePrint();
        report->DoBeforePrint(Band);
    }
    bool grew = false;
    const int count = Band->FOriginalObjectsCount >= 0 && Band == FVMasterBand ? Band->FOriginalObjectsCount
                                                                                : int(Band->Objects().size());
    for (int i = 0; i < count; ++i) {
        auto *obj = static_cast<TqvxReportComponent *>(Band->Objects()[i]);
        report->SetCurObject(obj->Name());
        obj->BeforePrint();
        if (Band->Visible()) {
            report->DoBeforePrint(obj);
            if (obj->Visible()) {
                obj->GetData();
                report->DoNotifyEvent(obj, obj->OnAfterData);
            }
        }
        if (Band->Visible() && obj->Visible()) {
            if (auto *s = ClassCast<TqvxStretcheable>(obj); s && s->StretchMode() != smDontStretch) {
                const Extended h = s->CalcHeight();
                if (h > s->Height()) {
                    s->ShiftAmount = h - s->Height();
                    s->SetHeight(h);
                    grew = true;
                } else {
                    s->ShiftAmount = 0;
                }
            }
        }
    }
    if (!Band->Visible())
        return;
    if (grew)
        ShiftObjects(Band);
    if (!FOutputTo)
        ShowPrintOnParent(Band);
    Extended bottom = 0;
    TqvxComponent *lowest = nullptr;
    for (TqvxComponent *obj : Band->Objects()) {
        const Extended b = obj->Top() + obj->Height();
        if (!lowest || b > bottom) {
            lowest = obj;
            bottom = b;
        }
    }
    if (lowest && HasDMPBottomLine(lowest))
        bottom += qvxCharHeight;
    if (Band->Stretched())
        Band->SetHeight(bottom);
    report->SetCurObject(Band->Name());
    report->DoNotifyEvent(Band, Band->OnAfterCalcHeight);
    for (TqvxComponent *obj : Band->Objects()) {
        if (auto *s = ClassCast<TqvxStretcheable>(obj); s && s->StretchMode() == smMaxHeight) {
            Extended h = bottom - s->Top();
            if (HasDMPBottomLine(s))
                h -= qvxCharHeight;
            s->SetHeight(h);
        }
    }
}

void TqvxEngine::DoneBand(TqvxBand *Band)
{
    TqvxReport *report = Report();
    const int count = Band == FVMasterBand && Band->FOriginalObjectsCount >= 0 ? Band->FOriginalObjectsCount
                                                                                : int(Band->Objects().size());
    if (Band->Visible()) {
        for (int i = 0; i < count; ++i) {
            auto *obj = static_cast<TqvxReportComponent *>(Band->Objects()[i]);
            report->SetCurObject(obj->Name());
            report->DoAfterPrint(obj);
        }
    }
    for (int i = 0; i < count; ++i)
        static_cast<TqvxReportComponent *>(Band->Objects()[i])->AfterPrint();
    report->SetCurObject(Band->Name());
    report->DoAfterPrint(Band);
    Band->AfterPrint();
    if (Band->FOriginalObjectsCount != -1) {
        while (int(Band->Objects().size()) > Band->FOriginalObjectsCount)
            delete Band->Objects().last();
        Band->FOriginalObjectsCount = -1;
    }
}

void TqvxEngine::BuildShiftTree(TqvxBand *Band)
{
    // Once per band and run: a band without shift children is not searched again every row.
    if (!FShiftTreeBuilt.insert(Band).second)
        return;
    Band->ShiftChildren().clear();
    struct TEntry
    {
        QString Key;
        TqvxReportComponent *Obj;
        Extended Top, Bottom, Left, Right;
    };
    std::vector<TEntry> list;
    const Extended bandTop = Band->AbsTop();
    const Extended bandLeft = Band->AbsLeft();
    // The band's top edge stands first, above every object.
    list.push_back({QString(), Band, bandTop - 2, bandTop - 1, bandLeft, bandLeft + Band->Width()});
    std::vector<TEntry> objects;
    for (TqvxComponent *c : Band->Objects()) {
        auto *obj = ClassCast<TqvxReportComponent>(c);
        if (!obj)
            continue;
        obj->ShiftChildren().clear();
        const Extended t = obj->AbsTop();
        const Extended l = obj->AbsLeft();
        objects.push_back({QString::asprintf("%9.2f", double(obj->Top())), obj, t, t + obj->Height(), l, l + obj->Width()});
    }
    std::stable_sort(objects.begin(), objects.end(), [](const TEntry &A, const TEntry &B) { return A.Key < B.Key; });
    list.insert(list.end(), objects.begin(), objects.end());
    const std::size_t n = list.size();
    TShiftPlan &plan = FShiftPlans[Band];
    plan.Order.clear();
    plan.Parents.assign(n - 1, {});
    for (std::size_t k = 1; k < n; ++k)
        plan.Order.push_back(ClassCast<TqvxView>(list[k].Obj));
    for (std::size_t a = 0; a < n; ++a) {
        const TEntry &A = list[a];
        for (std::size_t b = a + 1; b < n; ++b) {
            const TEntry &B = list[b];
            if (Overlap(A.Top, A.Bottom, B.Top, B.Bottom) || B.Top <= A.Top || !Overlap(A.Left, A.Right, B.Left, B.Right))
                continue;
            const Extended x0 = std::max(A.Left, B.Left);
            const Extended x1 = std::min(A.Right, B.Right);
            bool between = false;
            for (std::size_t c = a + 1; c < b && !between; ++c) {
                const TEntry &C = list[c];
                between = !Overlap(C.Top, C.Bottom, A.Top, A.Bottom) && !Overlap(C.Top, C.Bottom, B.Top, B.Bottom)
                          && Overlap(C.Left, C.Right, x0, x1);
            }
            if (!between) {
                A.Obj->ShiftChildren().append(B.Obj);
                plan.Parents[b - 1].push_back(int(a) - 1);
            }
        }
    }
}

void TqvxEngine::ShiftObjects(TqvxBand *Band)
{
    // One pass in top order: parents stand above their children, so each object's parents are
    // done when it is reached. An object below several growing ones moves by the largest of
    // their pushes, not by their sum, and no path through the tree is walked twice.
    const auto found = FShiftPlans.find(Band);
    if (found == FShiftPlans.end())
        return;
    TShiftPlan &plan = found->second;
    const std::size_t n = plan.Order.size();
    plan.Pass.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        TqvxView *obj = plan.Order[i];
        if (!obj)
            continue;
        const Extended growth = obj->ShiftAmount;
        Extended move = 0;
        Extended pass = 0;
        bool any = false;
        for (const int p : plan.Parents[i]) {
            // What the parent hands down: the distance it moved plus its own growth.
            const Extended parentPass = p < 0 ? 0 : plan.Pass[std::size_t(p)];
            Extended m = 0;
            switch (obj->ShiftMode()) {
            case smAlways:
                m = parentPass;
                break;
            case smWhenOverlapped:
                if (p >= 0) {
                    const TqvxView *parent = plan.Order[std::size_t(p)];
                    const Extended bottom = parent->Top() + parent->Height();
                    if (obj->Top() < bottom)
                        m = bottom - obj->Top();
                }
                break;
            case smDontShift:
                // Stays, but hands on what reached it.
                pass = any ? std::max(pass, parentPass) : parentPass;
                break;
            }
            move = any ? std::max(move, m) : m;
            any = true;
        }
        if (obj->ShiftMode() == smDontShift) {
            plan.Pass[i] = pass + growth;
        } else {
            obj->SetTop(obj->Top() + move);
            plan.Pass[i] = move + growth;
        }
    }
    for (TqvxView *obj : plan.Order)
        if (obj)
            obj->ShiftAmount = 0;
}

void TqvxEngine::ReprepareSuppressed(TqvxBand *Band)
{
    bool any = false;
    for (TqvxComponent *obj : Band->Objects())
        if (auto *memo = ClassCast<TqvxCustomMemoView>(obj); memo && memo->SuppressRepeated()) {
            memo->ResetSuppress();
            any = true;
        }
    if (!any || Band->FHasVBands)
        return;
    DoneBand(Band);
    CurLine = Band->FLineN;
    CurLineThrough = Band->FLineThrough;
    SecondScriptCall = true;
    try {
        PrepareBand(Band);
    } catch (...) {
        SecondScriptCall = false;
        throw;
    }
    SecondScriptCall = false;
}

void TqvxEngine::OpenKeepBlock(TqvxBand *Band, int Position)
{
    if (FKeeping || FIsFirstBand)
        return;
    FKeepCurY = CurY;
    FKeeping = true;
    FKeepBand = Band;
    FKeepPosition = Position == 0 ? PreviewPages()->GetCurPosition() : Position;
    FKeepOutline = PreviewPages()->Outline()->GetCurPosition();
    FKeepAnchor = PreviewPages()->GetAnchorCurPosition();
    FAggregates->StartKeep();
}

void TqvxEngine::CloseKeepBlock(TqvxBand *Band)
{
    if (Band != FKeepBand)
        return;
    BreakAllKeep();
}

void TqvxEngine::BreakAllKeep()
{
    FKeepCurY = 0;
    FKeeping = false;
    FKeepBand = nullptr;
    FAggregates->EndKeep();
    FKeepHeader = false;
}
