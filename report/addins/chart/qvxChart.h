#pragma once
// TqvxChartView, the chart report object: a chart of our chart model drawn into the object's
// rectangle, and one series item per chart series saying where the series' values come from (a
// data set iterated when the object gets its data, the prints of a data band, or fixed lists).
// The values are collected as ";"-separated texts into the items while the report is built;
// drawing turns them into the series' points.
#include "TrackedObject.h"
#include "qvxChartHelpers.h"
#include "qvxClass_views.h"
#include "qvxCollections.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class TChart;
class TChartSeries;
class TCustomChart;
class TqvxDataBand;
class TqvxDataSet;
class TqvxReport;
class TqvxSeriesData;

enum TqvxSeriesDataType { dtDBData, dtBandData, dtFixedData };
QVX_ENUM_TYPE(TqvxSeriesDataType, dtDBData, dtBandData, dtFixedData)
enum TqvxSeriesSortOrder { soNone, soAscending, soDescending };
QVX_ENUM_TYPE(TqvxSeriesSortOrder, soNone, soAscending, soDescending)

// The series kinds; the first eleven have a series class (csLine .. csChartShape).
enum TqvxChartSeries {
    csLine, csArea, csPoint, csBar, csHorizBar, csPie, csGantt, csFastLine, csArrow, csBubble, csChartShape,
    csHorizArea, csHorizLine, csPolar, csRadar, csPolarBar, csGauge, csSmith, csPyramid, csDonut, csBezier,
    csCandle, csVolume, csPointFigure, csHistogram, csHorizHistogram, csErrorBar, csError, csHighLow, csFunnel,
    csBox, csHorizBox, csSurface, csContour, csWaterFall, csColorGrid, csVector3D, csTower, csTriSurface,
    csPoint3D, csBubble3D, csMyPoint, csBarJoin, csBar3D
};
QVX_ENUM_TYPE(TqvxChartSeries,
    csLine, csArea, csPoint, csBar, csHorizBar, csPie, csGantt, csFastLine, csArrow, csBubble, csChartShape,
    csHorizArea, csHorizLine, csPolar, csRadar, csPolarBar, csGauge, csSmith, csPyramid, csDonut, csBezier,
    csCandle, csVolume, csPointFigure, csHistogram, csHorizHistogram, csErrorBar, csError, csHighLow, csFunnel,
    csBox, csHorizBox, csSurface, csContour, csWaterFall, csColorGrid, csVector3D, csTower, csTriSurface,
    csPoint3D, csBubble3D, csMyPoint, csBarJoin, csBar3D)

class TqvxSeriesItem : public TqvxCollectionItem
{
public:
    explicit TqvxSeriesItem(TCollection *ACollection);
    ~TqvxSeriesItem() override;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    bool IsInheritedNameStored() const override { return true; }

    // Fills one series from Values1 to Values6: split, sorted or reduced to the TopN largest,
    // then handed point by point to the series' helper. A text that should be a number and is
    // not raises EConvertError; the points added before it stay. The points made are kept and
    // given again as they are while the texts and settings are unchanged (and no dates are read).
    void FillSeries(TChartSeries &Series);
    // The lists of the last FillSeries (0 .. 5), in the order of the points.
    const QStringList &List(int Slot) const { return FLists[std::size_t(Slot)]; }

    TqvxSeriesDataType DataType() const { return FDataType; }
    void SetDataType(TqvxSeriesDataType Value) { FDataType = Value; }
    TqvxDataBand *DataBand() const { return FDataBand; }
    void SetDataBand(TqvxDataBand *Value);
    TqvxDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TqvxDataSet *Value);
    QString DataSetName() const;
    void SetDataSetName(const QString &Value);
    TqvxSeriesSortOrder SortOrder() const { return FSortOrder; }
    void SetSortOrder(TqvxSeriesSortOrder Value) { FSortOrder = Value; Changed(); }
    int TopN() const { return FTopN; }
    void SetTopN(int Value) { FTopN = Value; Changed(); }
    const QString &TopNCaption() const { return FTopNCaption; }
    void SetTopNCaption(const QString &Value) { FTopNCaption = Value; Changed(); }
    TqvxSeriesXType XType() const { return FXType; }
    void SetXType(TqvxSeriesXType Value) { FXType = Value; Changed(); }
    // Slots 1 .. 6.
    const QString &Source(int Slot) const { return FSources[std::size_t(Slot - 1)]; }
    void SetSource(int Slot, const QString &Value) { FSources[std::size_t(Slot - 1)] = Value; }
    const QString &Values(int Slot) const { return FValues[std::size_t(Slot - 1)]; }
    void SetValues(int Slot, const QString &Value) { FValues[std::size_t(Slot - 1)] = Value; Changed(); }
    // The collector's access: one more text at the end of a slot's list.
    void AppendValue(int Slot, const QString &Text);
    QString &ValuesBuffer(int Slot) { Changed(); return FValues[std::size_t(Slot - 1)]; }
    void ClearValues();
    // Whether the item names Component as its data set (band), also while it is being freed.
    bool UsesDataSet(const TComponent *Component) const { return Component && Component == FDataSetRef; }
    bool UsesBand(const TComponent *Component) const { return Component && Component == FDataBandRef; }

private:
    struct TFilled;
    // Whatever FillSeries reads from the item changed: the points it keeps are stale.
    void Changed() { ++FGeneration; }
    void FillFromTexts(TChartSeries &Series);
    void SortLists();
    // Keeps the TopN - 1 largest points and sums the rest into one; raises the conversion error
    // for a summed text that is not a number.
    void ReduceToTopN();
    TqvxReport *Report() const;

    TqvxSeriesDataType FDataType = dtDBData;
    TTracked<TqvxDataBand> FDataBand;
    TTracked<TqvxDataSet> FDataSet;
    // The same objects as components, compared only: a freed one reads nil above.
    const TComponent *FDataBandRef = nullptr;
    const TComponent *FDataSetRef = nullptr;
    QString FDataSetName;
    TqvxSeriesSortOrder FSortOrder = soNone;
    int FTopN = 0;
    QString FTopNCaption;
    TqvxSeriesXType FXType = xtText;
    std::array<QString, 6> FSources;
    std::array<QString, 6> FValues;
    std::array<QStringList, 6> FLists;
    std::uint64_t FGeneration = 0;
    std::unique_ptr<TFilled> FFilled;
};

class TqvxSeriesData : public TqvxCollection
{
public:
    explicit TqvxSeriesData(TqvxReport *AReport);
    QVX_CLASS_INFO;

    // The report whose data sets the items' names are looked up in (nil: none).
    TqvxReport *Report() const { return FReport; }
    void SetReport(TqvxReport *Value);
    TqvxSeriesItem *Add() { return static_cast<TqvxSeriesItem *>(TCollection::Add()); }
    TqvxSeriesItem *GetSeries(int Index) const { return static_cast<TqvxSeriesItem *>(Items(Index)); }

private:
    TTracked<TqvxReport> FReport;
};

class TqvxChartView : public TqvxView
{
public:
    explicit TqvxChartView(TComponent *AOwner);
    ~TqvxChartView() override;
    QVX_CLASS_INFO;
    void AfterConstruction() override;
    // All properties, the chart and the series data; the series data as its objects, so that an
    // object of no report (the editor's copy) keeps its data bands and data sets.
    void Assign(const TPersistent *Source) override;

    QString GetDescription() const override;
    void BeforeStartReport() override;
    void OnNotify(TqvxComponent *Sender) override;
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    void GetData() override;
    void AfterPrint() override;
    void DoMouseMove(int X, int Y, int Button, std::uint32_t Shift, bool &Refresh) override;
    void DoMouseEnter(TqvxComponent *Sender, bool &Refresh) override;
    void DoMouseLeave(TqvxComponent *Sender, bool &Refresh) override;

    // A new chart as the object starts it: white, no bevels, named "Chart", no frame, turned
    // by 0 degrees, without title text.
    virtual void CreateChart();
    // Adds a series of the kind (the first eleven kinds only) with its series item; a pie turns
    // the chart's axes and walls off and its 3D view oblique, any other kind back on.
    void AddSeries(TqvxChartSeries Series);
    // A new empty chart and no series items.
    void ClearSeries();
    // Each series item fills its series (unless NotFillSeries). Items beyond the chart's series
    // are left alone; an item whose texts do not convert leaves the points it made and one line
    // in the report's Errors.
    void FillSeries();

    TChart *Chart() const { return FChart.get(); }
    TqvxSeriesData *SeriesData() const { return FSeriesData.get(); }
    bool IgnoreNulls() const { return FIgnoreNulls; }
    void SetIgnoreNulls(bool Value) { FIgnoreNulls = Value; }
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
    int HighlightIndex() const { return FHighlightIndex; }
    // ClickedVal1 .. ClickedVal6.
    const QString &ClickedVal(int Slot) const { return FClickedVal[std::size_t(Slot - 1)]; }
    bool NotFillSeries() const { return FNotFillSeries; }
    void SetNotFillSeries(bool Value) { FNotFillSeries = Value; }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void DefineProperties(TFiler &Filer) override;

private:
    void ReadChart(QIODevice &Stream);
    void WriteChart(QIODevice &Stream);
    void ReportError(const QString &Text);
    TqvxReport *ErrorReport() const;

    std::unique_ptr<TChart> FChart;
    std::unique_ptr<TqvxSeriesData> FSeriesData;
    bool FIgnoreNulls = false;
    TColor FHighlightColor = TColor(0xFF00001A);
    int FHighlightIndex = -1;
    TColor FSavedColor = 0;
    std::array<QString, 6> FClickedVal;
    bool FNotFillSeries = false;
};

// The palette component of the chart object (no behaviour of its own).
class TqvxChartObject : public TComponent
{
public:
    explicit TqvxChartObject(TComponent *AOwner) : TComponent(AOwner) {}
    QVX_CLASS_INFO;
};

// The series class of a kind; nil for the kinds without one.
const TClassInfo *ChartSeriesClass(TqvxChartSeries Kind);

// The classes for the template reader and the palette entry.
void RegisterChartClasses();
void UnRegisterChartClasses();
