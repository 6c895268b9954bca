// Band layout on the design surface: bands stacked in print order without overlaps, views
// attached to the band they lie on, dialog controls nested into containers.
#include "surface/qvxDesgnWorkspace.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "PlatformTypes.h"
#include "StdCtrls.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialog.h"
#include "qvxClass_pages.h"
#include "qvxClass_views.h"

#include <algorithm>
#include <cmath>

namespace {

enum TBandRegion { brTop, brMiddle, brBottom };

// Keys above every middle band's but below the column footer's: where a band whose Top is not
// a number (or is infinite) sorts, so one broken value cannot scramble the others.
constexpr Extended BrokenTopKey = 99998.99L;

Extended SortKey(TqvxBand *b, bool TitleBeforeHeader)
{
    if (dynamic_cast<TqvxPageHeader *>(b))
        return TitleBeforeHeader ? 0.01L : 0;
    if (dynamic_cast<TqvxReportTitle *>(b))
        return TitleBeforeHeader ? 0 : 0.01L;
    if (dynamic_cast<TqvxColumnHeader *>(b))
        return 0.02L;
    if (dynamic_cast<TqvxColumnFooter *>(b))
        return 99999;
    if (dynamic_cast<TqvxReportSummary *>(b))
        return 100000;
    if (dynamic_cast<TqvxPageFooter *>(b))
        return 100001;
    const Extended top = std::fabs(b->Top());
    if (!std::isfinite(double(top)))
        return BrokenTopKey;
    // The keys compare as their two-decimal text did.
    return std::nearbyintl(top * 100) / 100;
}

TBandRegion Region(TqvxBand *b)
{
    if (dynamic_cast<TqvxPageHeader *>(b) || dynamic_cast<TqvxReportTitle *>(b) || dynamic_cast<TqvxColumnHeader *>(b))
        return brTop;
    if (dynamic_cast<TqvxPageFooter *>(b) || dynamic_cast<TqvxReportSummary *>(b) ||
        dynamic_cast<TqvxColumnFooter *>(b))
        return brBottom;
    return brMiddle;
}

// Moves an object whatever its restrictions say: the layout must place protected objects too.
class TUnrestricted
{
public:
    explicit TUnrestricted(TqvxComponent *c) : FObject(c), FSaved(c->Restrictions()) { c->SetRestrictions({}); }
    ~TUnrestricted() { FObject->SetRestrictions(FSaved); }
    TUnrestricted(const TUnrestricted &) = delete;
    TUnrestricted &operator=(const TUnrestricted &) = delete;

private:
    TqvxComponent *FObject;
    TqvxRestrictions FSaved;
};

bool AcceptsChildControls(TqvxDialogControl *c)
{
    TControl *control = c->Control();
    return dynamic_cast<TPanel *>(control) || dynamic_cast<TGroupBox *>(control) ||
           dynamic_cast<TScrollingWinControl *>(control);
}

bool IsDescendant(TqvxComponent *c, TqvxComponent *Ancestor)
{
    for (TqvxComponent *p = c; p; p = p->Parent())
        if (p == Ancestor)
            return true;
    return false;
}

} // namespace

void TqvxDesignerWorkspace::AdjustBands(bool AStickToBands)
{
    // Bands move, and the objects on them.
    DropBackdrop();
    if (!FPage)
        return;
    FObjects.erase(std::remove_if(FObjects.begin(), FObjects.end(), [](const TTracked<TqvxComponent> &t) { return !t; }),
                   FObjects.end());

    // Bands get their widths from the page first: attaching tests a view against them.
    auto *reportPage = dynamic_cast<TqvxReportPage *>(FPage.Get());
    if (reportPage)
        reportPage->AlignChildren();

    // 1. Order by key; of two equal keys the band later in Objects comes first.
    const bool titleFirst = reportPage && reportPage->TitleBeforeHeader();
    struct TEntry
    {
        Extended Key;
        int Index;
        TqvxBand *Band;
    };
    std::vector<TEntry> entries;
    for (int i = 0; i < int(FObjects.size()); ++i)
        if (TqvxBand *b = FObjects[size_t(i)]->AsBand(); b && !b->Vertical())
            entries.push_back({SortKey(b, titleFirst), i, b});
    std::sort(entries.begin(), entries.end(), [](const TEntry &a, const TEntry &b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Index > b.Index;
    });
    std::vector<TqvxBand *> order;
    order.reserve(entries.size());
    for (const TEntry &e : entries)
        order.push_back(e.Band);

    // 2. Children right after their parents; chains of children keep their order.
    for (size_t i = 0; i < order.size(); ++i) {
        TqvxBand *child = order[i]->Child();
        if (!child)
            continue;
        auto it = std::find(order.begin(), order.end(), child);
        if (it == order.end())
            continue;
        const size_t j = size_t(it - order.begin());
        if (j == i + 1 || j == i)
            continue;
        order.erase(it);
        if (j < i)
            --i;
        order.insert(order.begin() + std::ptrdiff_t(i + 1), child);
    }

    // 3. Regions; a child band takes the region of the band it follows.
    std::vector<TBandRegion> regions(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        regions[i] = i > 0 && order[i - 1]->Child() == order[i] ? regions[i - 1] : Region(order[i]);

    // 4, 5. Stacking.
    if (!FreeBandsPlacement && !order.empty()) {
        Extended regionGap = 0;
        switch (FGridType) {
        case gt1pt: regionGap = 40; break;
        case gt1cm: regionGap = qvx1cm; break;
        case gt1in: regionGap = qvx01in * 4; break;
        case gtChar: regionGap = qvxCharHeight; break;
        case gtDialog:
        case gtNone: break;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            Extended top = FBandHeader;
            if (i > 0) {
                const Extended next = order[i - 1]->Top() + order[i - 1]->Height() + FBandHeader + GapBetweenBands;
                top = GridY > 0 ? Extended(Round(next / GridY)) * GridY : next;
                if ((regions[i - 1] == brTop && regions[i] != brTop) ||
                    (regions[i] == brBottom && regions[i - 1] != brBottom))
                    top += regionGap;
            }
            TUnrestricted free(order[i]);
            order[i]->SetTop(RoundFloat8(top));
        }
    }

    // 6. Every band first gives its objects back to the page, then takes the views on it.
    for (size_t bi = 0; bi < FObjects.size(); ++bi) {
        TqvxBand *band = FObjects[bi]->AsBand();
        if (!band || band->Vertical())
            continue;
        const TqvxComponentList held = band->Objects();
        for (TqvxComponent *c : held) {
            if (c == band->FillMemo())
                continue;
            TUnrestricted free(c);
            const Extended absTop = c->AbsTop();
            c->SetParent(FPage);
            c->SetTop(absTop);
        }
        if (!AStickToBands)
            continue;
        const Extended top = band->Top(), bottom = band->Top() + band->Height();
        const Extended left = band->Left(), right = band->Left() + band->Width();
        for (TqvxComponent *c : FObjects) {
            if (!dynamic_cast<TqvxView *>(c) || (c->Parent() != FPage.Get() && !(c->Parent() && c->Parent()->AsBand())))
                continue;
            const Extended absTop = c->AbsTop();
            const bool inside = absTop >= top - 0.0001L && absTop < bottom + 0.0001L &&
                                ((c->Left() > left - 0.0001L && c->Left() < right - 0.0001L) || c->Left() < 0);
            if (!inside)
                continue;
            TUnrestricted free(c);
            c->SetParent(band);
            c->SetTop(absTop - top);
        }
    }

    // 7. Dialog controls nest into the container control under their top-left corner.
    for (size_t k = 0; k < FObjects.size(); ++k) {
        auto *c = dynamic_cast<TqvxDialogControl *>(FObjects[k].Get());
        if (!c)
            continue;
        const Extended x = c->AbsLeft(), y = c->AbsTop();
        TqvxDialogControl *container = nullptr;
        for (size_t p = k; p-- > 0;) {
            auto *candidate = dynamic_cast<TqvxDialogControl *>(FObjects[p].Get());
            if (!candidate || !AcceptsChildControls(candidate) || IsDescendant(candidate, c))
                continue;
            const Extended l = candidate->AbsLeft(), t = candidate->AbsTop();
            if (x >= l && x < l + candidate->Width() && y >= t && y < t + candidate->Height()) {
                container = candidate;
                break;
            }
        }
        TUnrestricted free(c);
        if (container) {
            if (c->Parent() != container)
                c->SetParent(container);
            c->SetLeft(x - container->AbsLeft());
            c->SetTop(y - container->AbsTop());
        } else if (c->Parent() != FPage.Get()) {
            c->SetParent(FPage);
            c->SetLeft(x);
            c->SetTop(y);
            raise();
        }
    }

    // 8. Bands first, each group in its previous order.
    std::stable_partition(FObjects.begin(), FObjects.end(),
                          [](const TTracked<TqvxComponent> &t) { return t->AsBand() != nullptr; });
}

void TqvxDesignerWorkspace::FitBandToObjects(TqvxBand *Band)
{
    if (!Band)
        return;
    Extended maxBottom = 0, minTop = 0;
    for (TqvxComponent *c : Band->Objects()) {
        if (auto *v = dynamic_cast<TqvxView *>(c); v && (v->Align() == baBottom || v->Align() == baClient))
            continue;
        maxBottom = std::max(maxBottom, c->Top() + c->Height());
        minTop = std::min(minTop, c->Top());
    }
    TUnrestricted free(Band);
    if (Band->Height() < maxBottom - minTop)
        Band->SetHeight(maxBottom - minTop);
    if (minTop < 0)
        for (TqvxComponent *c : Band->Objects()) {
            TUnrestricted freeChild(c);
            c->SetTop(c->Top() - minTop);
        }
}
