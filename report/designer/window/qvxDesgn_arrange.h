#pragma once
// The designer's commands that rearrange the selection of the design surface and nothing else:
// stacking order, the alignment palette and selecting objects of one kind. Each works on the
// surface's page, object list and selection; the designer window raises the modification and the
// selection-changed handling afterwards, as each function's result says.
class TqvxDesignerWorkspace;

// The buttons of the alignment palette.
enum TqvxAlignCommand {
    acAlignLefts, acAlignRights, acAlignHorzCenters, acAlignTops, acAlignBottoms, acAlignVertCenters,
    acCenterHorz, acCenterVert, acSpaceHorz, acSpaceVert, acSameWidth, acSameHeight
};

// Bring to Front (AToFront) or Send to Back: every selected object that lies in a parent, is a
// report object and may be moved becomes the last (first) child of its parent. Returns whether
// the command ran (a page is shown and something is selected); the window then rebuilds its
// object lists and sets Modified.
bool qvxArrangeZOrder(TqvxDesignerWorkspace *Workspace, bool AToFront);

// One button of the alignment palette over the selection, the first selected object being the
// reference; objects that may not move (may not be sized, for the size buttons) keep their place.
// Returns whether the button took effect (two selected objects at least, one for centring, more
// than two for spacing); the window then sets Modified.
bool qvxAlignSelection(TqvxDesignerWorkspace *Workspace, TqvxAlignCommand Command);

// Select Same Type: with exactly one object selected, the selection becomes every object of
// exactly its class (not of a subclass) under its parent, or on the whole page with AOnPage.
// Returns whether the selection was replaced; the window then runs its selection-changed
// handling.
bool qvxSelectSameType(TqvxDesignerWorkspace *Workspace, bool AOnPage);
