#pragma once
// The parts of our chart model: pens, brushes, fonts, gradient, titles, walls, 3D options,
// axes, legend, series marks, pointers and value lists. They carry the chart component's class
// and property names, so that charts stored by the original program and scripts written for it
// keep working; the chart itself and its series are in qvxChartSeries.h and qvxChartComponent.h.
//
// Most sub-objects have defaults of their own (a grid pen is grey and dotted, an axis title of a
// vertical axis is turned by 90 degrees): such properties are written when they differ from the
// object's own default, through a stored test, not through one default per class.
#include "Graphics.h"
#include "StdCtrls.h"
#include "StringList.h"
#include "TypInfo.h"

#include <QString>

#include <memory>
#include <vector>

// Copies every published property that Source has too (by name and kind), sub-objects property
// by property and string lists line by line; never-stored ones (a font's Size) are left to the
// others. False when nothing was copied.
bool AssignPublishedProperties(TPersistent &Dest, const TPersistent &Source);

// The setter of a published sub-object (a font, a pen, the lines of a title): the value is
// copied into the object the getter gives, as the platform's setters of such properties do.
template <auto Getter>
inline constexpr auto SubObjectSetter = [](auto &Owner, auto *Value) {
    if (Value)
        (Owner.*Getter)()->Assign(Value);
};

// The chart's automatic colour: the series (or its palette) decides.
constexpr TColor clTeeColor = TColor(0x20000000);

enum TPenEndStyle { esRound, esSquare, esFlat };
QVX_ENUM_TYPE(TPenEndStyle, esRound, esSquare, esFlat)
enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues };
QVX_ENUM_TYPE(TLegendStyle, lsAuto, lsSeries, lsValues, lsLastValues)
enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
QVX_ENUM_TYPE(TLegendAlignment, laLeft, laRight, laTop, laBottom)
enum TLegendTextStyle { ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue };
QVX_ENUM_TYPE(TLegendTextStyle, ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue)
enum TChartListOrder { loNone, loAscending, loDescending };
QVX_ENUM_TYPE(TChartListOrder, loNone, loAscending, loDescending)
enum TGradientDirection { gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft };
QVX_ENUM_TYPE(TGradientDirection, gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft)
enum TSeriesMarksStyle {
    smsValue,
    smsPercent,
    smsLabel,
    smsLabelPercent,
    smsLabelValue,
    smsLegend,
    smsPercentTotal,
    smsLabelPercentTotal,
    smsXValue
};
QVX_ENUM_TYPE(TSeriesMarksStyle,
    smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal, smsLabelPercentTotal, smsXValue)
enum TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };
QVX_ENUM_TYPE(TAxisLabelStyle, talAuto, talNone, talValue, talMark, talText)
enum THorizAxis { aTopAxis, aBottomAxis };
QVX_ENUM_TYPE(THorizAxis, aTopAxis, aBottomAxis)
enum TVertAxis { aLeftAxis, aRightAxis };
QVX_ENUM_TYPE(TVertAxis, aLeftAxis, aRightAxis)
enum TTeeBackImageMode { pbmStretch, pbmTile, pbmCenter };
QVX_ENUM_TYPE(TTeeBackImageMode, pbmStretch, pbmTile, pbmCenter)
enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };
QVX_ENUM_TYPE(TPanningMode, pmNone, pmHorizontal, pmVertical, pmBoth)
enum TSeriesPointerStyle { psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot };
QVX_ENUM_TYPE(TSeriesPointerStyle,
    psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot)
enum TMultiArea { maNone, maStacked, maStacked100 };
QVX_ENUM_TYPE(TMultiArea, maNone, maStacked, maStacked100)
enum TMultiBar { mbNone, mbSide, mbStacked, mbStacked100 };
QVX_ENUM_TYPE(TMultiBar, mbNone, mbSide, mbStacked, mbStacked100)
enum TBarStyle { bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient };
QVX_ENUM_TYPE(TBarStyle, bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient)
enum TChartShapeStyle {
    chasRectangle,
    chasCircle,
    chasVertLine,
    chasHorizLine,
    chasTriangle,
    chasInvertTriangle,
    chasLine,
    chasDiamond,
    chasCube,
    chasCross,
    chasDiagCross,
    chasStar,
    chasPyramid,
    chasInvertPyramid
};
QVX_ENUM_TYPE(TChartShapeStyle,
    chasRectangle, chasCircle, chasVertLine, chasHorizLine, chasTriangle, chasInvertTriangle, chasLine, chasDiamond,
    chasCube, chasCross, chasDiagCross, chasStar, chasPyramid, chasInvertPyramid)

// A pen that can be switched off, with the chart's own defaults per use.
class TChartPen : public TPen
{
public:
    explicit TChartPen(TPersistent *AOwner = nullptr, TColor DefaultColor = clBlack, TPenStyle DefaultStyle = psSolid,
                       int DefaultWidth = 1, bool DefaultVisible = true);
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool SmallDots() const { return FSmallDots; }
    void SetSmallDots(bool Value);
    TPenEndStyle EndStyle() const { return FEndStyle; }
    void SetEndStyle(TPenEndStyle Value);

    // Whether anything is drawn with it.
    bool Draws() const { return FVisible && Style() != psClear; }
    bool IsColorStored() const { return Color() != FDefColor; }
    bool IsStyleStored() const { return Style() != FDefStyle; }
    bool IsWidthStored() const { return Width() != FDefWidth; }
    bool IsVisibleStored() const { return FVisible != FDefVisible; }

private:
    bool FVisible;
    bool FSmallDots = false;
    TPenEndStyle FEndStyle = esRound;
    TColor FDefColor;
    TPenStyle FDefStyle;
    int FDefWidth;
    bool FDefVisible;
};

class TChartBrush : public TBrush
{
public:
    explicit TChartBrush(TPersistent *AOwner = nullptr, TColor DefaultColor = clWhite, TBrushStyle DefaultStyle = bsSolid);
    QVX_CLASS_INFO;
    bool IsColorStored() const { return Color() != FDefColor; }
    bool IsStyleStored() const { return Style() != FDefStyle; }

private:
    TColor FDefColor;
    TBrushStyle FDefStyle;
};

// Fonts of chart texts: Arial 8 by default, written only where they differ from it.
class TTeeFont : public TFont
{
public:
    explicit TTeeFont(TPersistent *AOwner = nullptr, TColor DefaultColor = clBlack, int DefaultHeight = -11);
    QVX_CLASS_INFO;

    bool IsColorStored() const { return Color() != FDefColor; }
    bool IsHeightStored() const { return Height() != FDefHeight; }

private:
    TColor FDefColor;
    int FDefHeight;
};

class TTeeGradient : public TPersistent
{
public:
    explicit TTeeGradient(TPersistent *AOwner = nullptr) : FOwner(AOwner) {}
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    TGradientDirection Direction = gdTopBottom;
    TColor StartColor = clWhite;
    TColor EndColor = 0x00FFFF; // yellow
    bool Visible = false;

private:
    TPersistent *FOwner;
};

class TChartTitle : public TPersistent
{
public:
    explicit TChartTitle(TPersistent *AOwner = nullptr);
    ~TChartTitle() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    TAlignment Alignment = taCenter;
    bool AdjustFrame = true;
    TColor Color = clNone;
    bool Transparent = true;
    bool Visible = true;
    TChartBrush *Brush() const { return FBrush.get(); }
    TTeeFont *Font() const { return FFont.get(); }
    TChartPen *Frame() const { return FFrame.get(); }
    TStringList *Text() const { return FText.get(); }
    // The lines as one text, for drawing and the legend.
    QStringList Lines() const;

private:
    TPersistent *FOwner;
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TTeeFont> FFont;
    std::unique_ptr<TChartPen> FFrame;
    std::unique_ptr<TStringList> FText;
};

class TChartWall : public TPersistent
{
public:
    explicit TChartWall(TPersistent *AOwner = nullptr, TColor DefaultColor = clWhite);
    ~TChartWall() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    TColor Color;
    bool Dark3D = true;
    int Size = 0;
    bool Transparent = false;
    bool Visible = true;
    TChartBrush *Brush() const { return FBrush.get(); }
    TChartPen *Pen() const { return FPen.get(); }
    bool IsColorStored() const { return Color != FDefColor; }

private:
    TPersistent *FOwner;
    TColor FDefColor;
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TChartPen> FPen;
};

class TView3DOptions : public TPersistent
{
public:
    explicit TView3DOptions(TPersistent *AOwner = nullptr) : FOwner(AOwner) {}
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    int Elevation = 345;
    int HorizOffset = 0;
    bool Orthogonal = true;
    int Perspective = 15;
    int Rotation = 345;
    int VertOffset = 0;
    int Zoom = 100;
    bool ZoomText = true;

private:
    TPersistent *FOwner;
};

class TChartAxisTitle : public TPersistent
{
public:
    explicit TChartAxisTitle(TPersistent *AOwner = nullptr, int DefaultAngle = 0);
    ~TChartAxisTitle() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    int Angle;
    QString Caption;
    bool Visible = true;
    TTeeFont *Font() const { return FFont.get(); }
    bool IsAngleStored() const { return Angle != FDefAngle; }

private:
    TPersistent *FOwner;
    int FDefAngle;
    std::unique_ptr<TTeeFont> FFont;
};

// One axis of the chart. Horizontal axes place values left to right, vertical ones bottom to
// top; Automatic takes the range from the series that use the axis.
class TChartAxis : public TPersistent
{
public:
    TChartAxis(TPersistent *AOwner, bool Horizontal, bool OtherSide);
    ~TChartAxis() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    bool Horizontal() const { return FHorizontal; }
    bool OtherSide() const { return FOtherSide; }
    // Sets Minimum and Maximum and switches the automatic range off.
    void SetMinMax(double AMin, double AMax);

    bool Automatic = true;
    bool AutomaticMaximum = true;
    bool AutomaticMinimum = true;
    QString AxisValuesFormat = QStringLiteral("#,##0.###");
    QString DateTimeFormat;
    double Increment = 0;
    bool Inverted = false;
    bool Labels = true;
    int LabelsAngle = 0;
    bool LabelsOnAxis = true;
    int LabelsSeparation = 10;
    TAxisLabelStyle LabelStyle = talAuto;
    bool Logarithmic = false;
    double Maximum = 0;
    double Minimum = 0;
    int MinorTickCount = 3;
    int MinorTickLength = 2;
    int TickInnerLength = 0;
    int TickLength = 4;
    bool Visible = true;

    TChartPen *Axis() const { return FAxis.get(); }
    TChartPen *Grid() const { return FGrid.get(); }
    TTeeFont *LabelsFont() const { return FLabelsFont.get(); }
    TChartPen *MinorTicks() const { return FMinorTicks.get(); }
    TChartPen *Ticks() const { return FTicks.get(); }
    TChartPen *TicksInner() const { return FTicksInner.get(); }
    TChartAxisTitle *Title() const { return FTitle.get(); }
    bool IsFormatStored() const { return AxisValuesFormat != QLatin1String("#,##0.###"); }

private:
    TPersistent *FOwner;
    bool FHorizontal;
    bool FOtherSide;
    std::unique_ptr<TChartPen> FAxis;
    std::unique_ptr<TChartPen> FGrid;
    std::unique_ptr<TTeeFont> FLabelsFont;
    std::unique_ptr<TChartPen> FMinorTicks;
    std::unique_ptr<TChartPen> FTicks;
    std::unique_ptr<TChartPen> FTicksInner;
    std::unique_ptr<TChartAxisTitle> FTitle;
};

class TCustomChartLegend : public TPersistent
{
public:
    explicit TCustomChartLegend(TPersistent *AOwner = nullptr);
    ~TCustomChartLegend() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    TLegendAlignment Alignment = laRight;
    TColor Color = clWhite;
    int ColorWidth = 30;
    bool Inverted = false;
    TLegendStyle LegendStyle = lsAuto;
    int MaxNumRows = 10;
    bool ResizeChart = true;
    TColor ShadowColor = clBlack;
    int ShadowSize = 3;
    TLegendTextStyle TextStyle = ltsLeftValue;
    int TopPos = 10;
    bool Visible = true;
    TTeeFont *Font() const { return FFont.get(); }
    TChartPen *Frame() const { return FFrame.get(); }

private:
    TPersistent *FOwner;
    std::unique_ptr<TTeeFont> FFont;
    std::unique_ptr<TChartPen> FFrame;
};

class TChartLegend : public TCustomChartLegend
{
public:
    using TCustomChartLegend::TCustomChartLegend;
    QVX_CLASS_INFO;
};

class TSeriesMarks : public TPersistent
{
public:
    explicit TSeriesMarks(TPersistent *AOwner = nullptr);
    ~TSeriesMarks() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    int ArrowLength = 8;
    TColor BackColor = 0x80FFFF; // light yellow
    bool Clip = false;
    TSeriesMarksStyle Style = smsLabel;
    bool Transparent = false;
    bool Visible = false;
    TChartPen *Arrow() const { return FArrow.get(); }
    TTeeFont *Font() const { return FFont.get(); }
    TChartPen *Frame() const { return FFrame.get(); }

private:
    TPersistent *FOwner;
    std::unique_ptr<TChartPen> FArrow;
    std::unique_ptr<TTeeFont> FFont;
    std::unique_ptr<TChartPen> FFrame;
};

class TSeriesPointer : public TPersistent
{
public:
    explicit TSeriesPointer(TPersistent *AOwner = nullptr, bool DefaultVisible = false);
    ~TSeriesPointer() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    bool Draw3D = true;
    int HorizSize = 4;
    bool InflateMargins = true;
    TSeriesPointerStyle Style = psRectangle;
    int VertSize = 4;
    bool Visible;
    TChartBrush *Brush() const { return FBrush.get(); }
    TChartPen *Pen() const { return FPen.get(); }
    bool IsVisibleStored() const { return Visible != FDefVisible; }

private:
    TPersistent *FOwner;
    bool FDefVisible;
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TChartPen> FPen;
};

// One list of point values of a series (X, Y, the bar's end, a bubble's radius, ...). DateTime
// says the values are dates; the values themselves are not published: series are filled when
// the chart object is drawn.
class TChartValueList : public TPersistent
{
public:
    TChartValueList(TPersistent *AOwner, const QString &DefaultName, TChartListOrder DefaultOrder = loNone);
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    bool DateTime = false;
    QString Name;
    TChartListOrder Order;
    QString ValueSource;
    bool IsNameStored() const { return Name != FDefName; }
    bool IsOrderStored() const { return Order != FDefOrder; }

    int Count() const { return int(FValues.size()); }
    double Value(int Index) const { return FValues[std::size_t(Index)]; }
    void SetValue(int Index, double V) { FValues[std::size_t(Index)] = V; }
    std::vector<double> &Values() { return FValues; }
    const std::vector<double> &Values() const { return FValues; }
    double MinValue() const;
    double MaxValue() const;
    double Total() const;

private:
    TPersistent *FOwner;
    QString FDefName;
    TChartListOrder FDefOrder;
    std::vector<double> FValues;
};
