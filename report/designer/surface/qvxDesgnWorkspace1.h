#pragma once
// The design surface as the designer window uses it: the tools of the palette (select, hand,
// zoom, text, format painter), the page guides that the author drags out of the rulers and
// moves with the mouse, the alignment segments and magnets shown while objects move, size or
// are inserted, the pending move of pasted objects, and the drop-down list of data fields at the
// corner of a text object on a data band.
//
// Page guides are page units from the surface's top or left edge, one number per line of the
// report page's HGuides (horizontal lines) and VGuides (vertical lines); a line that is not a
// number is left where it is and plays no part.
#include "controls/qvxPopupForm.h"
#include "surface/qvxDesgnWorkspace.h"

#include <QLine>
#include <QListWidget>
#include <QPointer>
#include <QRegion>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class TStrings;
class TqvxReportPage;

enum TqvxDesignTool { dtSelect, dtHand, dtZoom, dtText, dtFormat };

// One straight alignment segment, page units.
struct TqvxGuideItem
{
    Extended Left = 0;
    Extended Top = 0;
    Extended Right = 0;
    Extended Bottom = 0;
};

class TqvxVirtualGuides
{
public:
    void Add(Extended Left, Extended Top, Extended Right, Extended Bottom) { FItems.push_back({Left, Top, Right, Bottom}); }
    const TqvxGuideItem &GetGuides(int Index) const { return FItems[size_t(Index)]; }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TqvxGuideItem> FItems;
};

class TDesignerWorkspace : public TqvxDesignerWorkspace
{
    Q_OBJECT

public:
    explicit TDesignerWorkspace(QWidget *AParent = nullptr);
    ~TDesignerWorkspace() override;

    TqvxDesignTool Tool() const { return FTool; }
    void SetTool(TqvxDesignTool Value);
    bool ShowGuides() const { return FShowGuides; }
    void SetShowGuides(bool Value);
    // The designer's option: a button on text objects of data bands opens their data fields.
    bool DropFields = false;
    // The designer window's scale setter, which keeps the zoom within its limits; the zoom tool
    // goes through it.
    std::function<void(Extended)> OnScaleChange;
    // The designer window reloads its pages at the index (a deleted subreport took its page).
    std::function<void(int)> OnReloadPages;

    // The selection follows the mouse as if pressed on, until the next click; after a paste.
    void SimulateMove();
    bool SimulatingMove() const { return FSimulateMove; }
    // Set while the release that puts down pasted objects is handled (its change is raised
    // then).
    bool PlacingPaste() const { return FPlacingPaste; }

    void DeleteObjects() override;
    void SetInsertion(const TClassInfo *AClass, Extended AWidth, Extended AHeight, quint16 AFlag) override;
    void UpdateVirtualGuides(Extended &DX, Extended &DY, bool &Skip) override;
    void DrawObjects(QPainter *Canvas) override;
    void KeyDown(int Key, Qt::KeyboardModifiers Shift) override;

    // ---- guides from the rulers (qvxDesgnWorkspace1_guides.cpp) ----
    // A ruler dragged over the surface at a surface pixel: True when a guide may be dropped
    // there. Vertical: the left ruler, which gives vertical guides.
    bool RulerDragOver(bool Vertical, const QPoint &Pixel);
    void RulerDragDrop(bool Vertical, const QPoint &Pixel);
    void RulerEndDrag();
    // The numbers of a guide list; lines that are not numbers are skipped.
    static std::vector<std::pair<int, Extended>> GuidePositions(const TStrings *Guides);
    const TqvxVirtualGuides &VirtualGuides() const { return FVirtualGuides; }
    int MovedGuide() const { return FGuide; }

    // ---- the drop-field list ----
    TqvxCustomMemoView *DropFieldMemo() const { return FMemo; }
    TqvxPopupForm *DropFieldForm() const { return FPopupForm; }
    QListWidget *DropFieldList() const { return FListBox; }
    bool DropFieldListVisible() const { return FPopupFormVisible; }

protected:
    void DoMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y) override;
    void DoMouseMove(Qt::KeyboardModifiers Shift, Extended X, Extended Y) override;
    void DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y) override;
    void ApplyCursor() override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;

private:
    // Tools (qvxDesgnWorkspace1.cpp).
    void ZoomRelease(Qt::MouseButton Button, Extended X, Extended Y);
    void TextRelease(Extended X, Extended Y);
    void FormatRelease(Extended X, Extended Y);
    void ScrollTo(Extended Left, Extended Top);
    QWidget *ScrollBoxWidget() const;
    TqvxCustomMemoView *TextObjectAt(Extended x, Extended y, bool FromLast, bool MemoViewOnly) const;
    void ShowDropFields();
    void DropFieldChosen(int Row);
    void HoverDropField(Extended x, Extended y);

    // Guides (qvxDesgnWorkspace1_guides.cpp).
    TqvxReportPage *GuidePage() const;
    bool HoverGuides(Extended x, Extended y);
    void DragGuide(Extended x, Extended y);
    void ReleaseGuide();
    void TakeSnapshot();
    void HorizontalMagnet(Extended y, Extended &DY) const;
    void VerticalMagnet(Extended x, Extended &DX) const;
    // The objects of the snapshot whose First or Second side lies at Edge, into FAligned.
    void AlignedObjects(Extended Edge, int First, int Second);
    void HorizontalAlignment(Extended y, Extended x, Extended DY);
    void VerticalAlignment(Extended x, Extended y, Extended DX);
    // The segments in surface pixels, those on one line merged where they overlap or touch;
    // worked out once for each set of segments and zoom.
    const std::vector<QLine> &GuidePixelLines() const;
    QRegion GuidesPixelRegion() const;
    void DrawPageGuides(QPainter *Canvas);
    void DrawDropFieldButton(QPainter *Canvas);

    int FGuide = -1;
    bool FGuideVertical = false;
    QPointer<QListWidget> FListBox;
    TTracked<TqvxCustomMemoView> FMemo;
    QPointer<TqvxPopupForm> FPopupForm;
    bool FPopupFormVisible = false;
    bool FShowGuides = true;
    bool FSimulateMove = false;
    bool FPlacingPaste = false;
    TqvxDesignTool FTool = dtSelect;
    TqvxVirtualGuides FVirtualGuides;
    // Counts the changes of FVirtualGuides, for the lines worked out from them.
    int FVirtualGuidesChanges = 0;
    mutable std::vector<QLine> FGuideLines;
    mutable int FGuideLinesOf = -1;
    mutable Extended FGuideLinesScale = 0;
    // The objects that alignment segments and magnets look at, with the rectangles they had
    // when the gesture or the insertion began; the moved objects are not among them.
    struct TSnapshotItem
    {
        Extended Left, Top, Right, Bottom;
    };
    std::vector<TSnapshotItem> FVirtualGuideObjects;
    // Their edges sorted by value, one list per side (left, top, right, bottom), each edge
    // with the object's place in FVirtualGuideObjects.
    enum { EdgeLeft, EdgeTop, EdgeRight, EdgeBottom };
    struct TEdge
    {
        Extended Value;
        int Object;
    };
    using TEdgeIndex = std::vector<TEdge>;
    std::array<TEdgeIndex, 4> FEdgeIndex;
    // The objects with an edge at a value, as (object, side), filled by AlignedObjects.
    std::vector<std::pair<int, int>> FAligned;
    // The guide list parsed once per gesture: a drag step reads it many times.
    std::vector<Extended> FHGuideCache;
    std::vector<Extended> FVGuideCache;
    // The line drawn while a ruler is dragged over the surface (surface pixels; -1: none).
    int FDragLine = -1;
    bool FDragLineVertical = false;
};
