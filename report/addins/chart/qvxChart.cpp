/*
 * Implements the report's chart object, which pairs a chart with a list of series data: item i of
 * the list feeds series i of the chart. Values are collected as text in six slots per item, by
 * OnNotify while bands print and by GetData from fixed text or data set records. Draw then has
 * FillSeries pass them to the chart and paints it into the object's rectangle. The mouse handlers
 * recolour the point under the pointer and suspend the filling meanwhile. Chart, elevation and
 * series data are stored through DefineProperties.
 */
#include "qvxChart.h"

#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "ControlTables.h"
#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "qvxChartComponent.h"
#include "qvxChartRender.h"
#include "qvxChartSeries.h"
#include "qvxChartStream.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"
#include "qvxXMLSerializer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// The text of a collected value: labels as they convert, values by the null rule of the mode.
QString CollectedText(const Variant &Value, int Slot, const QString &NullText)
{
    // Slot 1 holds the labels and is exempt from the null rule; slots 2 to 6 take NullText for a
    // Null.
    if (Slot > 1 && Value.IsNull())
        return NullText;
    return Value.AsString();
}

} // namespace

const TClassInfo *ChartSeriesClass(TqvxChartSeries Kind)
{
    return ChartSeriesClassOfKind(int(Kind));
}

TqvxChartView::TqvxChartView(TComponent *AOwner)
    : TqvxView(AOwner)
    , FSeriesData(std::make_unique<TqvxSeriesData>(nullptr))
{
}

TqvxChartView::~TqvxChartView() = default;

void TqvxChartView::AfterConstruction()
{
    TqvxView::AfterConstruction();
    // No chart exists before this step. The series data were created by the constructor without a
    // report and receive it just below.
    CreateChart();
    FSeriesData->SetReport(Report());
}

// The description is built on the first call and shared afterwards; its address identifies the
// class in the registration functions at the end.
const TClassInfo &TqvxChartView::StaticClassInfo()
{
    using V = TqvxChartView;
    // SeriesData is no published property: its stored form is the extra property of that name,
    // which the component reader reaches only when no published one answers first. Scripts get
    // it from the chart module.
    static const TClassInfo Info(
        TClassBuilder<V, TqvxView>(QStringLiteral("TqvxChartView"))
            .Prop(QStringLiteral("BrushStyle"), &V::BrushStyle, &V::SetBrushStyle)
            .Stored(false)
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &V::Cursor, &V::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("FillType"), &V::FillType, &V::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &V::Fill, &V::SetFill)
            .Prop(QStringLiteral("Frame"), &V::Frame, &V::SetFrame)
            .Prop(QStringLiteral("HighlightColor"), TypeInfoTColor(), &V::HighlightColor, &V::SetHighlightColor)
            .Default(TColor(0xFF00001A))
            .Prop(QStringLiteral("IgnoreNulls"), &V::IgnoreNulls, &V::SetIgnoreNulls)
            .Default(false)
            .Prop(QStringLiteral("TagStr"), &V::TagStr, &V::SetTagStr)
            .Prop(QStringLiteral("URL"), &V::URL, &V::SetURL)
            .Stored(false)
            .Take());
    return Info;
}

void TqvxChartView::Assign(const TPersistent *Source)
{
    TqvxView::Assign(Source);
    // A source of another class leaves the series data as they are. The chart itself is not copied
    // at this point.
    if (const auto *chart = dynamic_cast<const TqvxChartView *>(Source))
        FSeriesData->Assign(chart->SeriesData());
}

QString TqvxChartView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obChart"));
}

void TqvxChartView::CreateChart()
{
    // The index refers to a point of the chart about to be replaced. Assigning the new chart
    // destroys the old one, so pointers to its series must not be kept across this call.
    FHighlightIndex = -1;
    FChart = std::make_unique<TChart>(nullptr);
    FChart->Color = clWhite;
    FChart->BevelInner = bvNone;
    FChart->BevelOuter = bvNone;
    FChart->SetName(QStringLiteral("Chart"));
    FChart->Frame()->SetVisible(false);
    FChart->View3DOptions()->Rotation = 0;
    FChart->Title()->Text()->Clear();
}

void TqvxChartView::AddSeries(TqvxChartSeries Series)
{
    const TClassInfo *seriesClass = ChartSeriesClass(Series);
    if (!seriesClass)
        return;
    // The chart is made the owner of the series, which is also why FindComponent can check the
    // names below.
    auto *series = static_cast<TChartSeries *>(seriesClass->CreateInstance(FChart.get()));
    // Finds the lowest free number: with Series1 and Series3 present the new one becomes Series2.
    int n = 1;
    while (FChart->FindComponent(QStringLiteral("Series%1").arg(n)))
        ++n;
    series->SetName(QStringLiteral("Series%1").arg(n));
    // The count is taken before the series is added, so the first series gets palette entry 0.
    series->SeriesColor = ChartPaletteColor(FChart->SeriesCount());
    FChart->AddSeries(series);
    // Each series needs its data item at the same index; adding one without the other would shift
    // the pairing used by FillSeries.
    FSeriesData->Add();
    // These settings belong to the whole chart, so the series added last decides: a pie hides axes
    // and walls, and a bar series added after it shows them again.
    const bool pie = Series == csPie;
    FChart->View3DOptions()->Orthogonal = !pie;
    FChart->AxisVisible = !pie;
    FChart->View3DWalls = !pie;
}

void TqvxChartView::ClearSeries()
{
    // Chart and data are emptied together to keep their indexes paired.
    CreateChart();
    FSeriesData->Clear();
}

TqvxReport *TqvxChartView::ErrorReport() const
{
    if (TqvxReport *report = Report())
        return report;
    // The series data remember the report given to them in AfterConstruction, which serves when
    // the object itself yields none.
    return FSeriesData->Report();
}

void TqvxChartView::ReportError(const QString &Text)
{
    // A named object puts its name in front, as in "Chart1: text". Without a report the message is
    // dropped.
    const QString line = Name().isEmpty() ? Text : Name() + QStringLiteral(": ") + Text;
    TqvxReport *report = ErrorReport();
    if (!report)
        return;
    // While a template is read the serializer collects the errors and hands them over at the end.
    if (TqvxXMLSerializer *reading = report->XMLSerializer())
        reading->AddError(line);
    else
        report->AddError(line);
}

void TqvxChartView::FillSeries()
{
    if (FNotFillSeries || !FChart)
        return;
    // The two lists can differ in length, for instance when a stored chart could not be read but
    // its data could. Entries without a partner are left out.
    const int count = std::min(FSeriesData->Count(), FChart->SeriesCount());
    for (int i = 0; i < count; ++i) {
        // The try block sits inside the loop, so an error in one series is reported and the next
        // ones are still filled.
        try {
            FSeriesData->GetSeries(i)->FillSeries(*FChart->Series(i));
        } catch (const Exception &e) {
            ReportError(e.Message());
        }
    }
}

// ---- print cycle ------------------------------------------------------------------------------

void TqvxChartView::BeforeStartReport()
{
    TqvxView::BeforeStartReport();
    // Values left from an earlier run would otherwise mix with those OnNotify appends during this
    // one.
    for (int i = 0; i < FSeriesData->Count(); ++i)
        FSeriesData->GetSeries(i)->ClearValues();
    // The engine's notify list is how this object asks for the calls to OnNotify.
    if (TqvxReport *report = Report())
        if (TqvxCustomEngine *engine = report->Engine())
            engine->NotifyList().emplace_back(this);
}

void TqvxChartView::OnNotify(TqvxComponent *Sender)
{
    TqvxView::OnNotify(Sender);
    TqvxReport *report = Report();
    if (!report)
        return;
    // Prints of a band: a Null value counts as 0 only when nulls are ignored.
    const QString nullText = FIgnoreNulls ? QStringLiteral("0") : QString();
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqvxSeriesItem *item = FSeriesData->GetSeries(i);
        // Only items fed by the band that has just reported take part; the others are filled by
        // GetData or wait for their own band.
        if (item->DataType() != dtBandData || !item->DataBand() || item->DataBand() != Sender)
            continue;
        report->SetCurObject(Name());
        // Slots count from 1 here, and a slot without an expression stays empty.
        for (int k = 1; k <= 6; ++k)
            if (!item->Source(k).isEmpty())
                item->AppendValue(k, CollectedText(report->Calc(item->Source(k)), k, nullText));
    }
}

void TqvxChartView::GetData()
{
    TqvxView::GetData();
    TqvxReport *report = Report();
    // Records of a data set: a Null value counts as 0 unless nulls are ignored.
    const QString nullText = FIgnoreNulls ? QString() : QStringLiteral("0");
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqvxSeriesItem *item = FSeriesData->GetSeries(i);
        // For fixed data the source text is itself the list of values, so it is copied without
        // being calculated and needs no report.
        if (item->DataType() == dtFixedData) {
            for (int k = 1; k <= 6; ++k)
                item->SetValues(k, item->Source(k));
            continue;
        }
        TqvxDataSet *ds = item->DataSet();
        if (item->DataType() != dtDBData || !ds || !report)
            continue;
        // Appending starts from empty slots, so a second call does not double the records.
        item->ClearValues();
        // Gathers the slots in use once, ahead of the record loop: with expressions in slots 1 and
        // 3, wanted starts 1, 3 and used is 2.
        std::array<int, 6> wanted{};
        int used = 0;
        for (int k = 1; k <= 6; ++k)
            if (!item->Source(k).isEmpty())
                wanted[std::size_t(used++)] = k;
        // Each slot's text grows in place: one reserved buffer per slot, never a copy per record.
        const int records = std::max(0, ds->RecordCount());
        // Eight characters per record is a starting size and no limit: 1000 records reserve 8000,
        // and longer text still grows. A negative record count is taken as 0.
        for (int s = 0; s < used; ++s)
            item->ValuesBuffer(wanted[std::size_t(s)]).reserve(qsizetype(records) * 8);
        ds->First();
        while (!ds->Eof()) {
            // The slots in use each gain one entry per record, so the same position in them
            // belongs to the same record.
            for (int s = 0; s < used; ++s) {
                const int k = wanted[std::size_t(s)];
                item->AppendValue(k, CollectedText(report->Calc(item->Source(k)), k, nullText));
            }
            ds->Next();
        }
    }
}

void TqvxChartView::AfterPrint()
{
    TqvxView::AfterPrint();
    for (int i = 0; i < FSeriesData->Count(); ++i)
        FSeriesData->GetSeries(i)->ClearValues();
}

void TqvxChartView::Notification(TComponent *AComponent, TOperation Operation)
{
    TqvxView::Notification(AComponent, Operation);
    // A data set or band that is being removed must not stay referenced, or GetData and OnNotify
    // would go on using it.
    if (Operation != opRemove || !FSeriesData)
        return;
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqvxSeriesItem *item = FSeriesData->GetSeries(i);
        if (item->UsesDataSet(AComponent))
            item->SetDataSet(nullptr);
        if (item->UsesBand(AComponent))
            item->SetDataBand(nullptr);
    }
}

// ---- drawing and the preview's mouse ------------------------------------------------------------

void TqvxChartView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFill();
    FillSeries();
    const Extended width = Round(Width());
    const Extended height = Round(Height());
    // Empty areas are skipped, which also keeps the divisions below from dividing by zero.
    if (Canvas && FX1 > FX && FY1 > FY && width > 0 && height > 0) {
        // The chart is laid out on its own size and stretched into the object's rectangle.
        Canvas->save();
        Canvas->translate(FX, FY);
        // An object 300 wide drawn into 600 pixels gets a horizontal scale of 2. Both axes are
        // scaled separately, and save and restore keep this from affecting the frame, which is
        // painted last and so lies on top.
        Canvas->scale(double((FX1 - FX) / width), double((FY1 - FY) / height));
        DrawChart(*FChart, *Canvas, QRectF(0, 0, double(width), double(height)));
        Canvas->restore();
    }
    PaintFrameLines();
}

void TqvxChartView::DoMouseMove(int X, int Y, int Button, std::uint32_t Shift, bool &Refresh)
{
    TqvxView::DoMouseMove(X, Y, Button, Shift, Refresh);
    if (!FChart || FChart->SeriesCount() == 0 || FScaleX == 0 || FScaleY == 0)
        return;
    TChartSeries *first = FChart->Series(0);
    // Undoes the drawing's offset and scale: with FX 50 and FScaleX 2, X 250 becomes 100 in the
    // chart's own units. The first series alone is tested.
    const int index = first->Clicked(double(Round((X - FX) / FScaleX)), double(Round((Y - FY) / FScaleY)));
    if (index == FHighlightIndex)
        return;
    // The old point gets its colour back before another is saved, since there is room for one
    // saved colour. The range check covers a series that has become shorter.
    if (FHighlightIndex >= 0 && FHighlightIndex < first->Count())
        first->SetValueColor(FHighlightIndex, FSavedColor);
    FHighlightIndex = -1;
    if (index >= 0) {
        FSavedColor = first->ValueColor(index);
        first->SetValueColor(index, FHighlightColor);
        FHighlightIndex = index;
        if (FSeriesData->Count() > 0) {
            const TqvxSeriesItem *item = FSeriesData->GetSeries(0);
            // Source counts its slots from 1 and List from 0, hence k - 1. The size check is
            // needed because slots may hold fewer entries than the series has points.
            for (int k = 1; k <= 6; ++k)
                if (index < item->List(k - 1).size())
                    FClickedVal[std::size_t(k - 1)] = item->List(k - 1)[index];
        }
    }
    Refresh = true;
}

void TqvxChartView::DoMouseEnter(TqvxComponent *Sender, bool &Refresh)
{
    TqvxView::DoMouseEnter(Sender, Refresh);
    // From here until DoMouseLeave, Draw skips FillSeries, so a repaint does not fill the series
    // again over the highlighted point.
    FNotFillSeries = true;
}

void TqvxChartView::DoMouseLeave(TqvxComponent *Sender, bool &Refresh)
{
    TqvxView::DoMouseLeave(Sender, Refresh);
    FNotFillSeries = false;
}

// ---- stored form --------------------------------------------------------------------------------

void TqvxChartView::ReadChart(QIODevice &Stream)
{
    const QByteArray bytes = Stream.readAll();
    // Reading starts from a chart with the defaults of CreateChart, so nothing of the previous
    // chart remains.
    CreateChart();
    try {
        ReadChartStream(bytes, *FChart);
    } catch (const Exception &e) {
        // A chart that cannot be read is replaced by a new one; the series data stay.
        CreateChart();
        ReportError(QStringLiteral("Chart: ") + e.Message());
    }
}

void TqvxChartView::WriteChart(QIODevice &Stream)
{
    const QByteArray bytes = WriteChartStream(*FChart);
    // A short write counts as a failure, because a truncated chart could not be read back.
    if (Stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TqvxChartView::DefineProperties(TFiler &Filer)
{
    TqvxView::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        QStringLiteral("Chart"), [this](QIODevice &Stream) { ReadChart(Stream); },
        [this](QIODevice &Stream) { WriteChart(Stream); }, true);
    Filer.DefineProperty(
        QStringLiteral("ChartElevation"),
        [this](TReader &Reader) {
            // Anything but an integer is read past: the series data follow it.
            const TValueType tag = Reader.NextValue();
            // An integer may be stored in any of these three widths; ReadInteger takes them alike.
            if (tag == vaInt8 || tag == vaInt16 || tag == vaInt32)
                FChart->View3DOptions()->Elevation = Reader.ReadInteger();
            else
                Reader.SkipValue();
        },
        [this](TWriter &Writer) { Writer.WriteInteger(FChart->View3DOptions()->Elevation); }, true);
    Filer.DefineProperty(
        QStringLiteral("SeriesData"), [this](TReader &Reader) { ReadCollectionData(FSeriesData.get(), Reader, this); },
        [this](TWriter &Writer) { WriteCollectionData(FSeriesData.get(), Writer, this); }, true);
}

// ---- registration ---------------------------------------------------------------------------------

const TClassInfo &TqvxChartObject::StaticClassInfo()
{
    // The class adds no properties of its own to TComponent.
    static const TClassInfo Info(TClassBuilder<TqvxChartObject, TComponent>(QStringLiteral("TqvxChartObject")).Take());
    return Info;
}

void RegisterChartClasses()
{
    RegisterClasses({&TqvxChartView::StaticClassInfo(), &TqvxChartObject::StaticClassInfo()});
    ObjectRegistry().RegisterObject1(&TqvxChartView::StaticClassInfo(), QImage(), QString(), QString(), 0, 25);
}

void UnRegisterChartClasses()
{
    // Undoes the registration in reverse: the object entry goes before the class it refers to.
    ObjectRegistry().Unregister(&TqvxChartView::StaticClassInfo());
    UnRegisterClasses({&TqvxChartView::StaticClassInfo(), &TqvxChartObject::StaticClassInfo()});
}
