/*
 * Carries out designer commands by changing the objects directly: their order under a parent,
 * their positions or sizes, or which of them are selected. Each command starts from
 * arrangeSelected, a snapshot without pages and reports, and returns false when it holds too few
 * objects. The commands that change objects then go through the snapshot one by one and pass over
 * those whose restrictions forbid the change. They still return true when every object was passed
 * over.
 */
#include "window/qvxDesgn_arrange.h"

#include "PlatformTypes.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "surface/qvxDesgnWorkspace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The selected objects in selection order, without the page and the report.
std::vector<TqvxComponent *> arrangeSelected(TqvxDesignerWorkspace *Workspace)
{
    std::vector<TqvxComponent *> result;
    for (TqvxComponent *c : Workspace->SelectedObjects())
        if (c && !c->AsPage() && !c->AsReport())
            result.push_back(c);
    return result;
}

bool arrangeMayMove(TqvxComponent *c) { return !c->Restrictions().Contains(rfDontMove); }
bool arrangeMaySize(TqvxComponent *c) { return !c->Restrictions().Contains(rfDontSize); }

// Spaces the objects evenly between the first and the last along one axis. The order is that
// of the rounded positions as numbers (equal ones keep their selection order).
template <class Get, class Set>
void arrangeSpaceEvenly(std::vector<TqvxComponent *> Objects, Get Position, Set SetPosition)
{
    // Objects is a copy, so sorting leaves the caller's order alone. Positions 9.6 and 10.4 both
    // round to 10 and count as equal.
    std::stable_sort(Objects.begin(), Objects.end(), [&](TqvxComponent *a, TqvxComponent *b) {
        return Round(Position(a)) < Round(Position(b));
    });
    const std::size_t n = Objects.size();
    // Needs two objects or more for a divisor above zero; qvxAlignSelection lets in three at
    // least. The step runs from edge to edge, whatever the sizes: lefts 10, 20 and 70 give (70 -
    // 10) / 2 = 30, so the middle object goes to 40.
    const Extended step = (Position(Objects.back()) - Position(Objects.front())) / Extended(n - 1);
    // Each object is placed from where its predecessor now stands, so a locked one shifts those
    // after it: with 0, 10 (locked), 50 and 90 the step is 30 and the third goes to 40. The first
    // and the last never move.
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (arrangeMayMove(Objects[i]))
            SetPosition(Objects[i], Position(Objects[i - 1]) + step);
}

} // namespace

bool qvxArrangeZOrder(TqvxDesignerWorkspace *Workspace, bool AToFront)
{
    if (!Workspace || !Workspace->Page())
        return false;
    const std::vector<TqvxComponent *> selected = arrangeSelected(Workspace);
    if (selected.empty())
        return false;
    // Selection order decides the result: A then B brought to front end as A, B at the tail, but
    // sent to back they end as B, A at the head.
    for (TqvxComponent *c : selected) {
        TqvxComponent *parent = c->Parent();
        if (!parent || !dynamic_cast<TqvxReportComponent *>(c) || !arrangeMayMove(c))
            continue;
        TqvxComponentList &siblings = parent->Objects();
        // Taken out first, or the list would hold the object twice.
        siblings.removeOne(c);
        if (AToFront)
            siblings.append(c);
        else
            siblings.prepend(c);
    }
    return true;
}

bool qvxAlignSelection(TqvxDesignerWorkspace *Workspace, TqvxAlignCommand Command)
{
    if (!Workspace)
        return false;
    const std::vector<TqvxComponent *> selected = arrangeSelected(Workspace);
    const bool centring = Command == acCenterHorz || Command == acCenterVert;
    const bool spacing = Command == acSpaceHorz || Command == acSpaceVert;
    if (selected.empty() || (!centring && selected.size() < 2) || (spacing && selected.size() < 3))
        return false;

    TqvxComponent *ref = selected.front();
    if (centring) {
        for (TqvxComponent *c : selected) {
            if (!c->Visible() || !arrangeMayMove(c))
                continue;
            // An object in a band is centred in that band, any other in the workspace, whose
            // widget size is divided by the scale to get object units: 800 wide at scale 2 is 400,
            // so an object 100 wide gets left 150.
            TqvxBand *band = c->Parent() ? c->Parent()->AsBand() : nullptr;
            if (Command == acCenterHorz) {
                const Extended room = band ? band->Width() : Workspace->width() / Workspace->Scale();
                c->SetLeft((room - c->Width()) / 2);
            } else {
                const Extended room = band ? band->Height() : Workspace->height() / Workspace->Scale();
                c->SetTop((room - c->Height()) / 2);
            }
        }
        return true;
    }
    if (spacing) {
        if (Command == acSpaceHorz)
            arrangeSpaceEvenly(selected, [](TqvxComponent *c) { return c->Left(); },
                        [](TqvxComponent *c, Extended v) { c->SetLeft(v); });
        else
            arrangeSpaceEvenly(selected, [](TqvxComponent *c) { return c->Top(); },
                        [](TqvxComponent *c, Extended v) { c->SetTop(v); });
        return true;
    }

    const bool sizing = Command == acSameWidth || Command == acSameHeight;
    for (TqvxComponent *c : selected) {
        if (c == ref || (sizing ? !arrangeMaySize(c) : !arrangeMayMove(c)))
            continue;
        switch (Command) {
        case acAlignLefts: c->SetLeft(ref->Left()); break;
        case acAlignRights: c->SetLeft(ref->Left() + ref->Width() - c->Width()); break;
        case acAlignHorzCenters: c->SetLeft(ref->Left() + ref->Width() / 2 - c->Width() / 2); break;
        case acAlignTops:
        case acAlignBottoms: {
            // Absolute tops are made equal, whatever band each object lies in.
            const Extended shift = Command == acAlignBottoms ? ref->Height() - c->Height() : 0;
            // AbsTop less Top is the offset of whatever holds the object, and the other branch
            // takes it off the target. With the reference at absolute 120 and an object at Top 10,
            // AbsTop 210, the offset is 200 and the new Top is -80.
            if (std::fabs(double(c->Top() - c->AbsTop())) < 0.0001)
                c->SetTop(ref->AbsTop() + shift);
            else
                c->SetTop(ref->AbsTop() - c->AbsTop() + c->Top() + shift);
            break;
        }
        case acAlignVertCenters: c->SetTop(ref->Top() + ref->Height() / 2 - c->Height() / 2); break;
        case acSameWidth: c->SetWidth(ref->Width()); break;
        case acSameHeight: c->SetHeight(ref->Height()); break;
        default: break;
        }
    }
    return true;
}

bool qvxSelectSameType(TqvxDesignerWorkspace *Workspace, bool AOnPage)
{
    if (!Workspace || !Workspace->Page())
        return false;
    const std::vector<TqvxComponent *> selected = arrangeSelected(Workspace);
    if (selected.size() != 1)
        return false;
    TqvxComponent *model = selected.front();
    // Model and scope are settled before the selection is cleared, since both come from it.
    TqvxComponent *scope = AOnPage || !model->Parent() ? Workspace->Page() : model->Parent();
    auto &selection = Workspace->SelectedObjects();
    selection.clear();
    for (TqvxComponent *c : scope->AllObjects())
        if (&c->ClassInfo() == &model->ClassInfo())
            selection.emplace_back(c);
    return true;
}
