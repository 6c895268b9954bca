#pragma once
// The design surface: one page of the template at a zoom factor, its bands and objects drawn as
// they print, and the selection handles. The designer window gives it the page and the flat list
// of the page's objects and reacts to its events; it never updates the inspector or the trees.
#include "qvxClass_services.h"
#include "qvxUtils.h"
#include "TrackedObject.h"
#include "TypInfo.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class TqvxBand;
class TqvxComponent;
class TqvxPage;

enum TqvxGridType { gt1pt, gt1cm, gt1in, gtDialog, gtChar, gtNone };
enum TqvxDesignMode { dmSelect, dmInsert, dmDrag };
// Scoped: the print options' duplex mode already names dmNone.
enum class TqvxDesignMode1 {
    dmNone, dmMove, dmSize, dmSizeBand, dmScale, dmInplaceEdit, dmSelectionRect, dmInsertObject,
    dmInsertLine, dmMoveGuide, dmContainer
};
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
    Extended GridX = 0;
    Extended GridY = 0;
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
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Value);
    TqvxInsertion &Insertion() { return FInsertion; }
    TqvxDesignMode1 Mode() const { return FMode1; }
    bool IsMouseDown() const { return FMouseDown; }
    Extended OffsetX = 0;
    Extended OffsetY = 0;

    // The paper panel drawn under the surface; the designer window places it in its scroll area.
    QWidget *MarginsPanel() const { return FMarginsPanel; }
    QPoint Origin() const;
    void SetOrigin(const QPoint &Value);

    void DisableUpdate();
    void EnableUpdate();
    void UpdateView();
    void SetPageDimensions(int AWidth, int AHeight, const QRect &AMargins);
    void UpdateBandHeader();
    int SelectedCount() const;
    TqvxRect GetSelectionBounds() const;
    TqvxComponent *GetRightBottomObject() const;
    void SelectionChanged();
    void GroupObjects();
    void UngroupObjects();
    // Re-stacks the page's bands and attaches views to the band under them.
    void AdjustBands(bool AStickToBands = true);

    virtual void DrawObjects(QPainter *Canvas);
    virtual void DeleteObjects();
    virtual void EditObject();
    virtual void SetInsertion(const TClassInfo *AClass, Extended AWidth, Extended AHeight, quint16 AFlag);

    TqvxNotifyPositionEvent OnNotifyPosition;
    TqvxNotifyEvent OnInsert;
    TqvxNotifyEvent OnEdit;
    TqvxNotifyEvent OnModify;
    TqvxNotifyEvent OnSelectionChanged;
    TqvxNotifyEvent OnTopLeftChanged;

protected:
    void paintEvent(QPaintEvent *Event) override;
    // Raises OnModify once when the current gesture changed something.
    void DoModify();

    TTracked<TqvxPage> FPage;
    std::vector<TTracked<TqvxComponent>> FObjects;
    std::vector<TTracked<TqvxComponent>> FSelectedObjects;
    Extended FScale = 1;
    Extended FBandHeader = 16;
    TqvxGridType FGridType = gt1pt;
    bool FShowGrid = true;
    bool FShowBandCaptions = true;
    bool FShowEdges = true;
    bool FDisableUpdate = false;
    bool FMouseDown = false;
    bool FModifyFlag = false;
    QColor FColor = Qt::white;
    TqvxDesignMode FMode = dmSelect;
    TqvxDesignMode1 FMode1 = TqvxDesignMode1::dmNone;
    TqvxInsertion FInsertion;
    QWidget *FMarginsPanel = nullptr;
    int FPageWidth = 0;
    int FPageHeight = 0;
    QRect FMargins;
};
