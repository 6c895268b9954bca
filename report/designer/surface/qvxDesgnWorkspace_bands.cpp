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
#include <unordered_map>
#include <vector>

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

// A point on the page: a control's absolute top-left corner.
struct TPagePoint
{
    Extended X = 0, Y = 0;
};

// The same sums: equal, or both not a number.
bool SamePoint(const TPagePoint &a, const TPagePoint &b)
{
    const auto same = [](Extended x, Extended y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.X, b.X) && same(a.Y, b.Y);
}

// The container controls of a dialog page, and which of them a point lies in. A container joins
// the index once it has been laid out; Latest answers with the container that joined last among
// those whose rectangle (left and top inclusive, right and bottom exclusive) holds the point.
// The rectangles are known up front, so the index is built once: a segment tree over the
// distinct left and right edges, each of whose nodes holds a segment tree over the top and
// bottom edges of the rectangles that span it. A query costs O(log^2 n), the build O(n log n).
class TContainerIndex
{
public:
    struct TRect
    {
        Extended Left, Top, Right, Bottom;
    };

    explicit TContainerIndex(std::vector<TRect> Rects) : FRects(std::move(Rects))
    {
        for (const TRect &r : FRects)
            if (Usable(r)) {
                FEdges.push_back(r.Left);
                FEdges.push_back(r.Right);
            }
        Unique(FEdges);
        FLeaves = int(FEdges.size()) + 1;
        FSlot.assign(size_t(2 * FLeaves), -1);
        // Each rectangle is listed under the nodes that cover its columns; then each node sorts
        // the rows its rectangles need.
        for (int id = 0; id < int(FRects.size()); ++id)
            if (Usable(FRects[size_t(id)]))
                ForNodes(id, [&](int node) {
                    TNode &n = NodeOf(node);
                    n.Edges.push_back(FRects[size_t(id)].Top);
                    n.Edges.push_back(FRects[size_t(id)].Bottom);
                });
        for (TNode &n : FNodes) {
            Unique(n.Edges);
            n.Latest.assign(2 * (n.Edges.size() + 1), -1);
        }
    }

    // Ids join in increasing order, so the latest that holds a point is the largest.
    void Add(int Id)
    {
        const TRect &r = FRects[size_t(Id)];
        if (!Usable(r))
            return;
        ForNodes(Id, [&](int node) {
            TNode &n = FNodes[size_t(FSlot[size_t(node)])];
            const int leaves = int(n.Edges.size()) + 1;
            int lo = Count(n.Edges, r.Top) + leaves, hi = Below(n.Edges, r.Bottom) + 1 + leaves;
            for (; lo < hi; lo >>= 1, hi >>= 1) {
                if (lo & 1)
                    n.Latest[size_t(lo++)] = Id;
                if (hi & 1)
                    n.Latest[size_t(--hi)] = Id;
            }
        });
    }

    // -1 when no container that joined holds the point.
    int Latest(TPagePoint P) const
    {
        if (std::isnan(P.X) || std::isnan(P.Y))
            return -1;
        int best = -1;
        for (int node = Count(FEdges, P.X) + FLeaves; node >= 1; node >>= 1) {
            if (FSlot[size_t(node)] < 0)
                continue;
            const TNode &n = FNodes[size_t(FSlot[size_t(node)])];
            for (int j = Count(n.Edges, P.Y) + int(n.Edges.size()) + 1; j >= 1; j >>= 1)
                best = std::max(best, n.Latest[size_t(j)]);
        }
        return best;
    }

private:
    struct TNode
    {
        std::vector<Extended> Edges;
        std::vector<int> Latest;
    };

    // A rectangle that holds no point at all stays out (empty, or an edge that is not a number).
    static bool Usable(const TRect &r) { return r.Left < r.Right && r.Top < r.Bottom; }
    static void Unique(std::vector<Extended> &v)
    {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    // Leaf k is the stretch from edge k - 1 (inclusive) to edge k (exclusive): a point falls into
    // leaf "edges not above it", a rectangle covers leaves Count(left) + 1 to Below(right).
    static int Count(const std::vector<Extended> &Edges, Extended v)
    {
        return int(std::upper_bound(Edges.begin(), Edges.end(), v) - Edges.begin());
    }
    static int Below(const std::vector<Extended> &Edges, Extended v)
    {
        return int(std::lower_bound(Edges.begin(), Edges.end(), v) - Edges.begin());
    }

    template <class F>
    void ForNodes(int Id, F &&Visit)
    {
        const TRect &r = FRects[size_t(Id)];
        int lo = Count(FEdges, r.Left) + FLeaves, hi = Below(FEdges, r.Right) + 1 + FLeaves;
        for (; lo < hi; lo >>= 1, hi >>= 1) {
            if (lo & 1)
                Visit(lo++);
            if (hi & 1)
                Visit(--hi);
        }
    }

    TNode &NodeOf(int Node)
    {
        if (FSlot[size_t(Node)] < 0) {
            FSlot[size_t(Node)] = int(FNodes.size());
            FNodes.emplace_back();
        }
        return FNodes[size_t(FSlot[size_t(Node)])];
    }

    std::vector<TRect> FRects;
    std::vector<Extended> FEdges;
    int FLeaves = 1;
    std::vector<int> FSlot;   // tree node -> its entry in FNodes, -1 for a node no rectangle spans
    std::vector<TNode> FNodes;
};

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
    NestDialogControls();

    // 8. Bands first, each group in its previous order.
    std::stable_partition(FObjects.begin(), FObjects.end(),
                          [](const TTracked<TqvxComponent> &t) { return t->AsBand() != nullptr; });
}

void TqvxDesignerWorkspace::NestDialogControls()
{
    std::vector<TqvxDialogControl *> controls;
    std::unordered_map<const TqvxComponent *, int> number;
    for (const TTracked<TqvxComponent> &t : FObjects)
        if (auto *c = dynamic_cast<TqvxDialogControl *>(t.Get()); c && number.emplace(c, int(controls.size())).second)
            controls.push_back(c);
    if (controls.empty())
        return;

    // Where a control's corner lies, summed as AbsLeft and AbsTop sum it (its own place plus
    // its parent's), up the chain of parents to the first control whose corner is done. Every
    // control of the chain gets its corner as it stands now; LearnChain marks them done.
    std::vector<TPagePoint> corner(controls.size());
    std::vector<char> done(controls.size(), 0);
    const auto known = [&](int j) { return done[size_t(j)] != 0; };
    const auto cornerOf = [&](int Index, bool LearnChain) {
        std::vector<int> chain;
        TPagePoint base;
        bool onPage = false;
        for (int j = Index;;) {
            chain.push_back(j);
            TqvxComponent *parent = controls[size_t(j)]->Parent();
            if (!parent || parent->IsDialogPage()) {
                onPage = true;
                break;
            }
            const auto it = number.find(parent);
            if (it == number.end()) {
                base = {parent->AbsLeft(), parent->AbsTop()};
                break;
            }
            j = it->second;
            if (known(j)) {
                base = corner[size_t(j)];
                break;
            }
        }
        TPagePoint p;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            TqvxComponent *c = controls[size_t(*it)];
            p = it == chain.rbegin() && onPage ? TPagePoint{c->Left(), c->Top()} : TPagePoint{c->Left() + base.X, c->Top() + base.Y};
            base = corner[size_t(*it)] = p;
            if (LearnChain)
                done[size_t(*it)] = 1;
        }
        return p;
    };
    for (int i = 0; i < int(controls.size()); ++i)
        if (!known(i))
            cornerOf(i, true);
    const std::vector<TPagePoint> start = corner;

    // A control keeps its corner on the page while it changes parents, so the containers'
    // rectangles are known before anything moves. Only when a sum rounds differently does a
    // corner shift: a container that shifted is tested on its own, and once anything shifted
    // the corners of controls not yet placed are summed afresh.
    std::vector<TContainerIndex::TRect> rects(controls.size(), TContainerIndex::TRect{0, 0, 0, 0});
    for (size_t i = 0; i < controls.size(); ++i)
        if (AcceptsChildControls(controls[i]))
            rects[i] = {start[i].X, start[i].Y, start[i].X + controls[i]->Width(), start[i].Y + controls[i]->Height()};
    TContainerIndex index(std::move(rects));
    std::vector<int> shiftedContainers;
    bool shifted = false;
    std::fill(done.begin(), done.end(), 0);

    for (int k = 0; k < int(controls.size()); ++k) {
        TqvxDialogControl *c = controls[size_t(k)];
        const TPagePoint p = shifted ? cornerOf(k, false) : corner[size_t(k)];
        int found = index.Latest(p);
        for (int id : shiftedContainers) {
            const TPagePoint &q = corner[size_t(id)];
            if (id > found && p.X >= q.X && p.X < q.X + controls[size_t(id)]->Width() && p.Y >= q.Y &&
                p.Y < q.Y + controls[size_t(id)]->Height())
                found = id;
        }
        TqvxDialogControl *container = found >= 0 ? controls[size_t(found)] : nullptr;
        {
            TUnrestricted free(c);
            if (container) {
                if (c->Parent() != container)
                    c->SetParent(container);
                c->SetLeft(p.X - corner[size_t(found)].X);
                c->SetTop(p.Y - corner[size_t(found)].Y);
            } else if (c->Parent() != FPage.Get()) {
                c->SetParent(FPage);
                c->SetLeft(p.X);
                c->SetTop(p.Y);
                raise();
            }
        }
        const TPagePoint placed = cornerOf(k, true);
        shifted = shifted || !SamePoint(placed, p);
        if (AcceptsChildControls(c)) {
            if (SamePoint(placed, start[size_t(k)]))
                index.Add(k);
            else if (!std::isnan(placed.X) && !std::isnan(placed.Y))
                shiftedContainers.push_back(k);
        }
    }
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
