#pragma once
// The series of our chart model: the common base TChartSeries with its points (labels, colours,
// one entry per value list), and the eleven kinds the chart object offers. Series are
// components owned by their chart and written as its children in the chart's stream.
#include "Components.h"
#include "qvxChartModel.h"

#include <QPolygonF>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

class TCustomChart;
struct TChartStreamKeep;

// Where a point was drawn, in chart units, for the preview's hit test.
struct TChartHitArea
{
    int Index = -1;
    QRectF Rect;
    // A wedge or a turned shape; empty when Rect says it all.
    QPolygonF Polygon;
};

// The automatic colours of series and of points coloured one by one.
TColor ChartPaletteColor(int Index);

class TChartSeries : public TComponent
{
public:
    explicit TChartSeries(TComponent *AOwner);
    ~TChartSeries() override;
    QVX_CLASS_INFO;
    // The published settings of another series (its points are not copied).
    void Assign(const TPersistent *Source) override;

    // ---- the component stream: a series is a child of its chart ----
    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *Value) override;
    TCustomChart *ParentChart() const { return FParentChart; }
    // Called by the chart's list only.
    void SetParentChartField(TCustomChart *Value) { FParentChart = Value; }

    // ---- published ----
    bool Active = true;
    bool ColorEachPoint = false;
    THorizAxis HorizAxis = aBottomAxis;
    QString PercentFormat = QStringLiteral("##0.## %");
    TColor SeriesColor = 0x0000FF; // red
    bool ShowInLegend = true;
    QString Title;
    QString ValueFormat = QStringLiteral("#,##0.###");
    TVertAxis VertAxis = aLeftAxis;
    QString XLabelsSource;
    TSeriesMarks *Marks() const { return FMarks.get(); }
    TChartValueList *XValues() const { return FXValues.get(); }
    TChartValueList *YValues() const { return FYValues.get(); }
    bool IsColorEachPointStored() const { return ColorEachPoint != FDefColorEachPoint; }

    // ---- points ----
    int Count() const { return int(FLabels.size()); }
    // A point whose mandatory value is Value and whose other value is its index.
    int Add(double Value, const QString &Label = QString(), TColor Color = clTeeColor);
    int AddXY(double X, double Y, const QString &Label = QString(), TColor Color = clTeeColor);
    // A point that is not drawn: lines and areas break there.
    int AddNull(const QString &Label = QString());
    int AddNullXY(double X, double Y, const QString &Label = QString());
    void Clear();
    void Delete(int Index);
    // Every point at once (labels, colours, each value list), for a series of the same class to
    // take back as they were.
    struct TPoints
    {
        QStringList Labels;
        std::vector<TColor> Colors;
        std::vector<std::vector<double>> Values;
    };
    TPoints Points() const;
    void SetPoints(const TPoints &Value);
    bool IsNull(int Index) const { return FColors[std::size_t(Index)] == clNone; }
    // The point's own colour; clTeeColor leaves it to the series.
    TColor ValueColor(int Index) const { return FColors[std::size_t(Index)]; }
    void SetValueColor(int Index, TColor Value) { FColors[std::size_t(Index)] = Value; }
    // The colour the point is drawn in.
    TColor PointColor(int Index) const;
    const QString &XLabel(int Index) const { return FLabels[std::size_t(Index)]; }
    bool HasLabels() const;

    // The values every point must have (Y, or X for horizontal bars) and the other one.
    virtual TChartValueList *MandatoryValueList() const { return FYValues.get(); }
    virtual TChartValueList *NotMandatoryValueList() const { return FXValues.get(); }
    // Every value list of the series, X and Y first; each has one entry per point.
    const std::vector<TChartValueList *> &ValueLists() const { return FValueLists; }
    // The series kind as the gallery names it ("Line", "Bar", ...).
    virtual QString KindDescription() const;
    // Whether the series' values run along the horizontal axis.
    virtual bool IsHorizontal() const { return false; }
    // Whether the series needs axes (pies do not).
    virtual bool UsesAxes() const { return true; }

    // Where the last drawing put each point, and the point under a position in chart units.
    std::vector<TChartHitArea> &HitAreas() { return FHitAreas; }
    int Clicked(double X, double Y) const;

    // What the chart's stream held for the series beyond what this program knows (nil for a
    // series made here).
    TChartStreamKeep *Kept() const { return FKept.get(); }
    void SetKept(std::unique_ptr<TChartStreamKeep> Value);

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // A kind with lists of its own registers them after X and Y.
    void AddValueList(TChartValueList *List) { FValueLists.push_back(List); }
    // Appends a point with 0 in every list; the caller sets the values.
    int AppendPoint(const QString &Label, TColor Color);
    void SetDefaultColorEachPoint(bool Value) { ColorEachPoint = FDefColorEachPoint = Value; }

private:
    TCustomChart *FParentChart = nullptr;
    bool FDefColorEachPoint = false;
    std::unique_ptr<TSeriesMarks> FMarks;
    std::unique_ptr<TChartValueList> FXValues;
    std::unique_ptr<TChartValueList> FYValues;
    std::vector<TChartValueList *> FValueLists;
    QStringList FLabels;
    std::vector<TColor> FColors;
    std::vector<TChartHitArea> FHitAreas;
    std::unique_ptr<TChartStreamKeep> FKept;
};

// Lines and points with a pointer at each point.
class TCustomSeries : public TChartSeries
{
public:
    explicit TCustomSeries(TComponent *AOwner, bool PointerVisible = false, bool LineVisible = true);
    ~TCustomSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    bool Dark3D = true;
    bool Stairs = false;
    TChartPen *LinePen() const { return FLinePen.get(); }
    TSeriesPointer *Pointer() const { return FPointer.get(); }

private:
    std::unique_ptr<TChartPen> FLinePen;
    std::unique_ptr<TSeriesPointer> FPointer;
};

class TLineSeries : public TCustomSeries
{
public:
    explicit TLineSeries(TComponent *AOwner) : TCustomSeries(AOwner) {}
    QVX_CLASS_INFO;
};

class TPointSeries : public TCustomSeries
{
public:
    explicit TPointSeries(TComponent *AOwner) : TCustomSeries(AOwner, true, false) {}
    QVX_CLASS_INFO;
};

class TAreaSeries : public TCustomSeries
{
public:
    explicit TAreaSeries(TComponent *AOwner);
    ~TAreaSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TBrushStyle AreaBrush = bsSolid;
    TMultiArea MultiArea = maNone;
    TChartPen *AreaLinesPen() const { return FAreaLinesPen.get(); }

private:
    std::unique_ptr<TChartPen> FAreaLinesPen;
};

class TFastLineSeries : public TChartSeries
{
public:
    explicit TFastLineSeries(TComponent *AOwner);
    ~TFastLineSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    bool DrawAllPoints = true;
    TChartPen *LinePen() const { return FLinePen.get(); }

private:
    std::unique_ptr<TChartPen> FLinePen;
};

class TCustomBarSeries : public TChartSeries
{
public:
    explicit TCustomBarSeries(TComponent *AOwner);
    ~TCustomBarSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    bool AutoMarkPosition = true;
    TBarStyle BarStyle = bsRectangle;
    int BarWidthPercent = 70;
    bool Dark3D = true;
    TMultiBar MultiBar = mbSide;
    int OffsetPercent = 0;
    bool SideMargins = true;
    TChartBrush *BarBrush() const { return FBarBrush.get(); }
    TChartPen *BarPen() const { return FBarPen.get(); }

private:
    std::unique_ptr<TChartBrush> FBarBrush;
    std::unique_ptr<TChartPen> FBarPen;
};

class TBarSeries : public TCustomBarSeries
{
public:
    explicit TBarSeries(TComponent *AOwner);
    QVX_CLASS_INFO;
};

class THorizBarSeries : public TCustomBarSeries
{
public:
    explicit THorizBarSeries(TComponent *AOwner);
    QVX_CLASS_INFO;
    TChartValueList *MandatoryValueList() const override { return XValues(); }
    TChartValueList *NotMandatoryValueList() const override { return YValues(); }
    bool IsHorizontal() const override { return true; }
};

class TCircledSeries : public TChartSeries
{
public:
    explicit TCircledSeries(TComponent *AOwner) : TChartSeries(AOwner) {}
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    bool UsesAxes() const override { return false; }

    bool Circled = false;
    int CustomXRadius = 0;
    int CustomYRadius = 0;
    int RotationAngle = 0;
};

class TPieSeries : public TCircledSeries
{
public:
    explicit TPieSeries(TComponent *AOwner);
    ~TPieSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    bool Dark3D = true;
    int ExplodeBiggest = 0;
    bool UsePatterns = false;
    TChartPen *PiePen() const { return FPiePen.get(); }
    TChartValueList *PieValues() const { return YValues(); }

private:
    std::unique_ptr<TChartPen> FPiePen;
};

class TGanttSeries : public TPointSeries
{
public:
    explicit TGanttSeries(TComponent *AOwner);
    ~TGanttSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    int AddGanttColor(double Start, double End, double Y, const QString &Label, TColor Color);
    TChartPen *ConnectingPen() const { return FConnectingPen.get(); }
    TChartValueList *StartValues() const { return XValues(); }
    TChartValueList *EndValues() const { return FEndValues.get(); }
    // Per bar the index of the bar it leads to, -1 for none.
    TChartValueList *NextTask() const { return FNextTask.get(); }

private:
    std::unique_ptr<TChartPen> FConnectingPen;
    std::unique_ptr<TChartValueList> FEndValues;
    std::unique_ptr<TChartValueList> FNextTask;
};

class TArrowSeries : public TPointSeries
{
public:
    explicit TArrowSeries(TComponent *AOwner);
    ~TArrowSeries() override;
    QVX_CLASS_INFO;

    int AddArrow(double X0, double Y0, double X1, double Y1, const QString &Label, TColor Color);
    TChartValueList *StartXValues() const { return XValues(); }
    TChartValueList *StartYValues() const { return YValues(); }
    TChartValueList *EndXValues() const { return FEndXValues.get(); }
    TChartValueList *EndYValues() const { return FEndYValues.get(); }

private:
    std::unique_ptr<TChartValueList> FEndXValues;
    std::unique_ptr<TChartValueList> FEndYValues;
};

class TBubbleSeries : public TPointSeries
{
public:
    explicit TBubbleSeries(TComponent *AOwner);
    ~TBubbleSeries() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    int AddBubble(double X, double Y, double Radius, const QString &Label, TColor Color);
    bool Squared = true;
    TChartValueList *RadiusValues() const { return FRadiusValues.get(); }

private:
    std::unique_ptr<TChartValueList> FRadiusValues;
};

// A shape between its first two points (X0, Y0) and (X1, Y1), with an optional text.
class TChartShape : public TChartSeries
{
public:
    explicit TChartShape(TComponent *AOwner);
    ~TChartShape() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    TAlignment Alignment = taCenter;
    TChartShapeStyle Style = chasRectangle;
    bool Transparent = false;
    TChartBrush *Brush() const { return FBrush.get(); }
    TTeeFont *Font() const { return FFont.get(); }
    TChartPen *Pen() const { return FPen.get(); }
    TStringList *Text() const { return FText.get(); }
    // The corners: the X and Y values of the first two points (made when missing).
    double Corner(int Point, bool Y) const;
    void SetCorner(int Point, bool Y, double Value);

private:
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TTeeFont> FFont;
    std::unique_ptr<TChartPen> FPen;
    std::unique_ptr<TStringList> FText;
};

// A series of a class this program does not draw, read from a stored chart: it keeps its place
// in the chart's series list (the series items follow that list by index) and is written back
// exactly as it was read.
class TqvxStoredSeries : public TChartSeries
{
public:
    explicit TqvxStoredSeries(TComponent *AOwner) : TChartSeries(AOwner) {}
    QVX_CLASS_INFO;
    QString KindDescription() const override { return FStoredClassName; }
    bool UsesAxes() const override { return false; }

    // The class name and the whole component entry as stored.
    QString FStoredClassName;
    QByteArray FStoredEntry;
};

// The eleven series kinds the chart object creates, in the order of its series enumeration.
constexpr int ChartSeriesKindCount = 11;
const TClassInfo *ChartSeriesClassOfKind(int Kind);
// The gallery's name of a kind ("Line", "Bar", ...).
QString ChartSeriesKindDescription(int Kind);
// The kind of a series class (by its exact class); -1 for any other class.
int ChartSeriesKindOfClass(const TClassInfo &Class);
// The series class of a stored class name (the eleven kinds only); nil for any other name.
const TClassInfo *FindChartSeriesClass(QStringView ClassName);
