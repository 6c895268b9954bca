#pragma once
// The design surface: one page of the template at a zoom factor, its bands and objects drawn as
// they print, and the selection handles. The designer window gives it the page and the flat list
// of the page's objects and reacts to its events; it never updates the inspector or the trees.
//
// Units: object bounds are page units (96 per inch); one page unit is Scale surface pixels, and
// surface pixel (0, 0) is the top-left corner of the printable area.
#include "qvxClass.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"
#include "surface/qvxDragBackdrop.h"
#include "TrackedObject.h"
#include "TypInfo.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPainter;
class TqvxBand;
class TqvxComponent;
class TqvxCustomMemoView;
class TqvxDesignerWorkspace;
class TqvxPage;
class TqvxReportComponent;
class TInplaceMemo;

enum TqvxGridType { gt1pt, gt1cm, gt1in, gtDialog, gtChar, gtNone };
enum TqvxDesignMode { dmSelect, dmInsert, dmDrag };
// Scoped: the print options' duplex mode already names dmNone.
enum class TqvxDesignMode1 {
    dmNone, dmMove, dmSize, dmSizeBand, dmScale, dmInplaceEdit, dmSelectionRect, dmInsertObject,
    dmInsertLine, dmMoveGuide, dmContainer
};
// The sizing handles: ct1 top-left, ct2 bottom-right, ct3 top-right, ct4 bottom-left, ct5 right
// middle, ct6 left middle, ct7 top middle, ct8 bottom middle, ct9 and ct10 the start and end of
// a diagonal line.
enum TqvxCursorType { ct0, ct1, ct2, ct3, ct4, ct5, ct6, ct7, ct8, ct9, ct10 };

// The armed insertion: what the next click or drag on the surface places.
struct TqvxInsertion
{
    const TClassInfo *ComponentClass = nullptr;
    Extended Left = 0;
    Extended Top = 0;
    Extended Width = 0;
    Extended Height = 0;
    Extended OriginalWidth = 0;
    Extended OriginalHeight = 0;
    quint16 Flags = 0;
};

using TqvxNotifyEvent = std::function<void(QObject *Sender)>;
// Left, Top, Width, Height in page units carried in Left, Top, Right, Bottom.
using TqvxNotifyPositionEvent = std::function<void(const TqvxRect &ARect)>;

// The sheet of paper under the surface: frame, shadow and the dotted printable area. Presses,
// moves and releases over the margins are handed to the surface in its coordinates.
class TMarginsPanel : public QWidget
{
    Q_OBJECT

public:
    TMarginsPanel(TqvxDesignerWorkspace *AWorkspace, QWidget *AParent);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    QPointF ToWorkspace(const QPointF &P) const;
    TqvxDesignerWorkspace *FWorkspace;
};

class TqvxDesignerWorkspace : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxDesignerWorkspace(QWidget *AParent = nullptr);
    ~TqvxDesignerWorkspace() override;

    // Every object of the page, bands first, and the selection (the page itself when nothing
    // else is selected); both filled by the designer window. A freed object reads nil.
    std::vector<TTracked<TqvxComponent>> &Objects() { return FObjects; }
    std::vector<TTracked<TqvxComponent>> &SelectedObjects() { return FSelectedObjects; }

    TqvxPage *Page() const { return FPage; }
    void SetPage(TqvxPage *Value);
    Extended Scale() const { return FScale; }
    void SetScale(Extended Value);
    TqvxGridType GridType() const { return FGridType; }
    void SetGridType(TqvxGridType Value);
    Extended GridX = qvx1mm;
    Extended GridY = qvx1mm;
    bool GridAlign = true;
    bool GridLCD = false;
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool Value);
    bool ShowBandCaptions() const { return FShowBandCaptions; }
    void SetShowBandCaptions(bool Value);
    bool ShowEdges() const { return FShowEdges; }
    void SetShowEdges(bool Value);
    bool FreeBandsPlacement = false;
    int GapBetweenBands = 0;
    Extended BandHeader() const { return FBandHeader; }
    void SetBandHeader(Extended Value) { FBandHeader = Value; }
    // A drag paints its steps over a picture of what stays still, taken when it begins;
    // without it every step draws all the objects it meets.
    bool DragBackdrop = true;
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Value);
    TqvxInsertion &Insertion() { return FInsertion; }
    TqvxDesignMode1 Mode() const { return FMode1; }
    TqvxDesignMode DesignMode() const { return FMode; }
    bool IsMouseDown() const { return FMouseDown; }
    TqvxCursorType CursorType() const { return FCT; }
    Extended OffsetX = 0;
    Extended OffsetY = 0;
    // The context menu the designer window fills; popped up by a right press.
    QMenu *PopupMenu = nullptr;

    // The paper panel drawn under the surface; the designer window places it in its scroll area.
    QWidget *MarginsPanel() const { return FMarginsPanel; }
    QPoint Origin() const;
    void SetOrigin(const QPoint &Value);
    TInplaceMemo *InplaceMemo() const { return FInplaceMemo; }
    TqvxCustomMemoView *InplaceObject() const { return FInplaceObject; }

    void DisableUpdate();
    void EnableUpdate();
    void UpdateView();
    // Paper size and margins in pixels at scale 1; AMargins carries the left, top, right and
    // bottom margin in its left(), top(), right() and bottom(); QRect() stands for none.
    void SetPageDimensions(int AWidth, int AHeight, const QRect &AMargins);
    void UpdateBandHeader();
    int SelectedCount() const;
    TqvxRect GetSelectionBounds() const;
    TqvxComponent *GetRightBottomObject() const;
    void SelectionChanged();
    // The same, repainting only Area (where the old selection was) and the new selection: when
    // nothing but the selection changed.
    void SelectionChangedIn(const QRegion &Area);
    void GroupObjects();
    void UngroupObjects();
    // Re-stacks the page's bands and attaches views to the band under them.
    void AdjustBands(bool AStickToBands = true);
    // Grows the band around its children (and moves them down when one sticks out above it).
    void FitBandToObjects(TqvxBand *Band);
    // Sets the modify flag and raises OnModify once; the in-place editor ends with it.
    void Modify();

    // ---- keyboard (qvxDesgnWorkspace_keys.cpp) ----
    // A key as the scroll box or the designer window hands it over; the release of a held key
    // is the undo point of all its repeats.
    virtual void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    virtual void KeyUp(int Key, Qt::KeyboardModifiers Shift);
    // Moves every selected object by DX, DY page units, or by whole grid steps.
    void MoveSelection(int DX, int DY, bool ByGrid);
    // Grows every selected object by DX grid steps in width and DY in height; a size that would
    // turn negative stays as it was.
    void ResizeSelection(int DX, int DY);
    // Places the one selected object against its nearest neighbour in the direction.
    void SnapToNeighbour(int DX, int DY);
    // Selects the nearest object in the direction instead of the one selected.
    void SelectNearestObject(int DX, int DY);
    // Tab: from a band into its first object, from an object to the next one of its parent.
    void SelectNextObject();

    virtual void UpdateVirtualGuides(Extended &DX, Extended &DY, bool &Skip);
    virtual void DrawObjects(QPainter *Canvas);
    virtual void DeleteObjects();
    virtual void EditObject();
    virtual void SetInsertion(const TClassInfo *AClass, Extended AWidth, Extended AHeight, quint16 AFlag);

    // Side of a handle in pixels at a zoom factor.
    static int HandleSize(Extended AScale);
    // The line-insertion cursor (the pencil).
    static const QCursor &PencilCursor();

    TqvxNotifyPositionEvent OnNotifyPosition;
    TqvxNotifyEvent OnInsert;
    TqvxNotifyEvent OnEdit;
    TqvxNotifyEvent OnModify;
    TqvxNotifyEvent OnSelectionChanged;
    TqvxNotifyEvent OnTopLeftChanged;

protected:
    friend class TMarginsPanel;
    // Moves the insertion as a mouse move would while a drag from the data tree is over the
    // surface: during a drag the application delivers no mouse events.
    friend class TqvxDataTreeDrop;

    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    // A scroll area moves the surface's parent, not the surface: its moves count as the
    // surface's own for OnTopLeftChanged.
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    // Raises OnModify once when the current gesture changed something.
    void DoModify();
    // The dialog-control step of AdjustBands: each control of Objects becomes a child of the
    // latest container before it in Objects that holds its top-left corner, or returns to the
    // page when none does.
    void NestDialogControls();

    // ---- painting (qvxDesgnWorkspace_paint.cpp) ----
    // The layers of a paint, bottom up: the backdrop (background, grid, the page's picture and
    // the lines under the objects), the objects, and what lies over them (handles, alignment
    // segments, the rubber band and the insertion marks).
    enum TPaintLayer { plBackdrop = 1, plObjects = 2, plOverlays = 4, plAll = 7 };
    // Draws Layers of the surface in Region onto Canvas, which draws in surface pixels. Unless
    // ExactClip the objects are clipped to the region's bounding box only, and what they draw
    // outside the region is left on the canvas.
    void PaintRegion(QPainter &Canvas, const QRegion &Region, int Layers, bool ExactClip);
    // Whether a rectangle meets a region.
    static bool RegionIntersects(const QRegion &Region, const QRect &Rect);
    void DrawBackground(QPainter *Canvas, const QRect &Area);
    void DrawObject(QPainter *Canvas, TqvxReportComponent *c);
    // The controls of a dialog page drawn as one picture of its form, then the marks of each;
    // false when they are to be drawn one by one.
    bool DrawDialogControls(QPainter *Canvas, const QRegion &Clip, const std::vector<TqvxReportComponent *> &Wanted);
    void DrawBandDecorations(QPainter *Canvas, TqvxBand *Band);
    void DrawViewDecorations(QPainter *Canvas, TqvxReportComponent *c);
    void DrawSelection(QPainter *Canvas);
    // Every page point at which a selected object carries a handle, and whether it is the
    // teal scaling handle.
    struct THandle
    {
        QPoint Point;
        bool Scaling = false;
    };
    std::vector<THandle> SelectionHandles() const;
    // The pixel rectangle an object covers on the surface, decorations and handles included.
    QRect ObjectPixelRect(TqvxComponent *c) const;
    QRegion SelectionPixelRegion() const;

    // ---- mouse (qvxDesgnWorkspace_mouse.cpp) ----
    virtual void DoMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y);
    virtual void DoMouseMove(Qt::KeyboardModifiers Shift, Extended X, Extended Y);
    virtual void DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended X, Extended Y);
    void DoMouseLeave();
    bool HitObject(TqvxComponent *c, Extended x, Extended y) const;
    bool HitTolerant(TqvxComponent *c, Extended x, Extended y) const;
    // Measures a drag step from the reference point and snaps it; false when it is skipped.
    bool Step(Qt::KeyboardModifiers Shift, Extended x, Extended y, Extended RefX, Extended RefY,
              Extended &DX, Extended &DY);
    void HoverHandles();
    virtual void ApplyCursor();
    void DrawInsertionCross(QPainter *Canvas) const;
    void ParkInsertion();
    void AutoScroll(Extended X, Extended Y);
    void NotifyPosition(Extended x, Extended y);
    bool SelectionDiffers(const std::vector<TTracked<TqvxComponent>> &Old) const;
    void SelectPageOnly();
    bool IsSelected(TqvxComponent *c) const;
    void RepaintGesture(const QRegion &Before);
    // The report components that a key can reach from the one selected object: all but bands.
    bool IsKeyCandidate(TqvxComponent *c, TqvxComponent *Selected) const;
    TqvxComponent *SingleSelected() const;


    TTracked<TqvxPage> FPage;
    std::vector<TTracked<TqvxComponent>> FObjects;
    std::vector<TTracked<TqvxComponent>> FSelectedObjects;
    Extended FScale = 1;
    Extended FBandHeader = qvx1mm * 5;
    TqvxGridType FGridType = gt1cm;
    bool FShowGrid = true;
    bool FShowBandCaptions = false;
    bool FShowEdges = true;
    bool FDisableUpdate = false;
    bool FMouseDown = false;
    bool FModifyFlag = false;
    bool FDblClicked = false;
    Qt::MouseButton FPressButton = Qt::NoButton;
    QColor FColor = Qt::white;
    TqvxDesignMode FMode = dmSelect;
    TqvxDesignMode1 FMode1 = TqvxDesignMode1::dmNone;
    TqvxCursorType FCT = ct0;
    TqvxInsertion FInsertion;
    // Guarded: the parent widget may free the panel before the surface.
    QPointer<QWidget> FMarginsPanel;
    QPointer<QWidget> FWatchedParent;
    // The panel until the surface gets a parent widget to share with it.
    std::unique_ptr<QWidget> FOwnedPanel;
    TInplaceMemo *FInplaceMemo = nullptr;
    TTracked<TqvxCustomMemoView> FInplaceObject;
    int FPageWidth = 0;
    int FPageHeight = 0;
    QRect FMargins;
    Extended FLastMousePointX = 0;
    Extended FLastMousePointY = 0;
    TqvxRect FScaleRect;
    TqvxRect FScaleRect1;
    QRect FSelectionRect;
    bool FSelectionRectShown = false;
    TTracked<TqvxBand> FSizedBand;
    std::deque<int> FSavedAlign;
    // Pixels last painted for the dragged selection, object by object: a step repaints only
    // these and the new ones, not the whole box around a selection spread over the page.
    QRegion FGestureRegion;
    // More pixels the next drag step repaints along with the selection (alignment segments).
    QRegion FGestureExtra;
    QImage FPaintBuffer;
    // The invalid region of the paint under way, which chooses the objects drawn.
    QRegion FPaintRegion;
    // The layers the paint under way draws, and the objects it may draw (their places in
    // FObjects, in order; all when nil).
    int FPaintLayers = plAll;
    const std::vector<int> *FPaintList = nullptr;

    // ---- the still picture of a drag (qvxDesgnWorkspace_backdrop.cpp) ----
    // Whether the gesture under way moves objects over a still surface: moving, scaling and
    // sizing an object other than a band, which moves the bands below it.
    bool BackdropWanted() const;
    TqvxDragBackdrop::TState BackdropState() const;
    // Keeps, takes anew or drops the picture for a paint; a paint other than a drag step's
    // may follow any change, and takes it anew. True when the paint may use it.
    bool PrepareBackdrop(bool StepPaint);
    // Paints Region from the picture with the moving objects over it; returns the part of
    // Region the picture does not cover, to be painted anew.
    QRegion PaintFromBackdrop(QPainter &Canvas, const QRegion &Region);
    // The pixels the object at a place in FObjects paints, measured, and its top-left pixel;
    // nil for an object that is not drawn.
    const TqvxDragBackdrop::TPainted *Painted(int Index, QPoint &At);
    // Paints Region anew and exactly: every object that paints in it, the moving ones among
    // Moving.
    void PaintAnew(QPainter &Canvas, const QRegion &Region, const std::vector<int> &Moving);
    // A scratch image the pieces painted anew are composed on.
    QImage FAnewBuffer;
    void DropBackdrop();
    std::unique_ptr<TqvxDragBackdrop> FBackdrop;
    // Set while a drag step repaints.
    bool FDragStepPaint = false;
};
