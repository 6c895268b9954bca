#pragma once
// TqvxView, the base of every visible object of a report page or band: look companions (frame,
// fill, hyperlink), binding to a data-set field, the drawing pipeline that maps document units
// onto a canvas at a scale and offset, expansion of bracketed expressions at print time, the
// difference text of prepared pages and the preview's mouse hooks. TqvxStretcheable adds the
// contract by which the engine grows an object to its content and splits it over pages.
// TqvxSubreport is the placeholder of a subreport page.
#include "qvxClass.h"
#include "qvxClass_frames.h"

#include <QString>

#include <cstdint>
#include <memory>

class QPainter;
class TqvxDataSet;
class TqvxReportPage;

enum TqvxShiftMode { smDontShift, smAlways, smWhenOverlapped };
QVX_ENUM_TYPE(TqvxShiftMode, smDontShift, smAlways, smWhenOverlapped)
enum TqvxVisibilityType { vsPreview, vsExport, vsPrint };
QVX_ENUM_TYPE(TqvxVisibilityType, vsPreview, vsExport, vsPrint)
using TqvxVisibilityTypes = TSet<TqvxVisibilityType>;
QVX_SET_TYPE(TqvxVisibilityTypes, TqvxVisibilityType)
enum TqvxStretchMode { smDontStretch, smActualHeight, smMaxHeight };
QVX_ENUM_TYPE(TqvxStretchMode, smDontStretch, smActualHeight, smMaxHeight)
enum TqvxShapeKind { skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2 };
QVX_ENUM_TYPE(TqvxShapeKind,
    skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2)


class TqvxView : public TqvxReportComponent
{
public:
    explicit TqvxView(TComponent *AOwner);
    ~TqvxView() override;

    QVX_CLASS_INFO;

    // ---- drawing: SetupDrawArea, PaintFill, PaintFrameLines, each virtual ----
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    virtual void SetupDrawArea(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY);
    virtual void PaintFill();
    virtual void PaintFrameLines();

    // ---- preview mouse hooks (nothing here; add-in objects override them) ----
    virtual void DoMouseMove(int X, int Y, int Button, std::uint32_t Shift, bool &Refresh);
    virtual void DoMouseUp(int X, int Y, int Button, std::uint32_t Shift, bool &Refresh);
    virtual void DoMouseEnter(TqvxComponent *Sender, bool &Refresh);
    virtual void DoMouseLeave(TqvxComponent *Sender, bool &Refresh);
    virtual void DoMouseClick(TqvxComponent *Sender, bool Double, bool &Refresh, bool &Modified);

    // ---- print cycle ----
    void BeforePrint() override;
    void GetData() override;
    void AfterPrint() override;
    QString Diff(TqvxComponent *AComponent) override;

    bool IsDataField() const { return FDataSet != nullptr && !FDataField.isEmpty(); }
    // Bracketed expressions of s replaced by their values (Report.Calc).
    QString ExpandExpressions(const QString &s);
    // The value of an expression; a text becomes a literal of the report's script language.
    Variant EvaluateAsLiteral(const QString &Expression);

    // ---- published by TqvxView ----
    TqvxAlign Align() const { return FAlign; }
    void SetAlign(TqvxAlign Value) { FAlign = Value; }
    bool Printable() const { return FVisibility.Contains(vsPrint); }
    void SetPrintable(bool Value);
    TqvxShiftMode ShiftMode() const { return FShiftMode; }
    void SetShiftMode(TqvxShiftMode Value) { FShiftMode = Value; }
    TqvxHyperlink *Hyperlink() const { return FHyperlink.get(); }
    void SetHyperlink(TqvxHyperlink *Value) { FHyperlink->Assign(Value); }
    const QString &Hint() const { return FHint; }
    void SetHint(const QString &Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    TqvxVisibilityTypes Visibility() const { return FVisibility; }
    void SetVisibility(TqvxVisibilityTypes Value) { FVisibility = Value; }
    QString OnMouseEnter;
    QString OnMouseLeave;
    QString OnMouseDown;
    QString OnMouseMove;
    QString OnMouseUp;

    // ---- public; descendants publish what they need ----
    TqvxFillType FillType() const { return GetFillTypeOf(FFill.get()); }
    void SetFillType(TqvxFillType Value);
    TqvxCustomFill *Fill() const { return FFill.get(); }
    void SetFill(TqvxCustomFill *Value);
    TBrushStyle BrushStyle() const;
    void SetBrushStyle(TBrushStyle Value);
    TColor Color() const;
    void SetColor(TColor Value);
    const QString &DataField() const { return FDataField; }
    void SetDataField(const QString &Value) { FDataField = Value; }
    TqvxDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TqvxDataSet *Value);
    QString DataSetName() const;
    void SetDataSetName(const QString &Value);
    TqvxFrame *Frame() const { return FFrame.get(); }
    void SetFrame(TqvxFrame *Value) { FFrame->Assign(Value); }
    std::int16_t Cursor() const { return FCursor; }
    void SetCursor(std::int16_t Value) { FCursor = Value; }
    const QString &TagStr() const { return FTagStr; }
    void SetTagStr(const QString &Value) { FTagStr = Value; }
    // Legacy attribute: never stored, reads empty; a value sets the hyperlink.
    QString URL() const { return {}; }
    void SetURL(const QString &Value);
    bool DrawAsMask() const { return FDrawAsMask; }
    void SetDrawAsMask(bool Value) { FDrawAsMask = Value; }

    // Device rectangle, frame width, scale and offset of the last SetupDrawArea.
    int FX = 0, FY = 0, FX1 = 0, FY1 = 0, FDX = 0, FDY = 0, FFrameWidth = 0;
    Extended FScaleX = 1, FScaleY = 1, FOffsetX = 0, FOffsetY = 0;
    QPainter *FCanvas = nullptr;

protected:
    std::unique_ptr<TqvxFrame> FFrame;
    std::unique_ptr<TqvxCustomFill> FFill;
    std::unique_ptr<TqvxHyperlink> FHyperlink;

private:
    TqvxAlign FAlign = baNone;
    std::int16_t FCursor = 0;
    QString FDataField;
    TTracked<TqvxDataSet> FDataSet;
    QString FDataSetName;
    TqvxShiftMode FShiftMode = smAlways;
    QString FTagStr;
    QString FTempTag;
    QString FTempHyperlink;
    QString FHint;
    bool FShowHint = false;
    TqvxVisibilityTypes FVisibility{vsPreview, vsExport, vsPrint};
    bool FDrawAsMask = false;
};

class TqvxStretcheable : public TqvxView
{
public:
    explicit TqvxStretcheable(TComponent *AOwner);

    QVX_CLASS_INFO;

    TqvxStretchMode StretchMode() const { return FStretchMode; }
    void SetStretchMode(TqvxStretchMode Value) { FStretchMode = Value; }

    // The height the content needs.
    virtual Extended CalcHeight() { return Height(); }
    // Cuts off what fits into the current height; the height left over.
    virtual Extended DrawPart() { return 0; }
    virtual void InitPart() {}
    // True when the rest does not fit into the free space of the page.
    virtual bool HasNextDataPart(Extended aFreeSpace) { return aFreeSpace < Top() + FSaveHeight; }

    // The engine's: the height still to print while split, and the Top it saved.
    Extended FSaveHeight = 0;
    Extended FSavedTop = 0;

private:
    TqvxStretchMode FStretchMode = smDontStretch;
};

// The placeholder of a subreport page on its parent page: never written to prepared pages.
class TqvxSubreport : public TqvxView
{
public:
    explicit TqvxSubreport(TComponent *AOwner);

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    QString GetDescription() const override;

    // The report page the subreport prints (a page of the same report). The page points back
    // through its SubReport; either reference reads nil once the other side is freed.
    TqvxReportPage *Page() const { return FPage; }
    void SetPage(TqvxReportPage *Value);
    bool PrintOnParent() const { return FPrintOnParent; }
    void SetPrintOnParent(bool Value) { FPrintOnParent = Value; }

private:
    TTracked<TqvxReportPage> FPage;
    bool FPrintOnParent = false;
};

// Start-up and shut-down of the view classes: the views, their look companions and the
// platform's picture classes become known to the template reader.
void RegisterViewClasses();
void UnRegisterViewClasses();
// The palette entries of the built-in views other than text objects, in the designer's order:
// picture and subreport, the "Draw" and "Other" categories, then lines and shapes of "Draw".
// The designer's start-up runs it after the text object's entry.
void RegisterViewPaletteEntries();
