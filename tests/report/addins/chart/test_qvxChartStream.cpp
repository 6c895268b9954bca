// What a template keeps of a chart object: the chart as a component stream ("Chart") that gives
// back every byte it was read from, its elevation and its series data; broken chart bytes give
// a new chart, an error line and the series data.
#include "ChartTestSupport.h"
#include "ComponentStream.h"
#include "ScriptedDialogs.h"
#include "Exceptions.h"
#include "chart/qvxChartStream.h"
#include "qvxUtils.h"

#include <QBuffer>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Saves the report through its own SaveToStream and returns the whole template, so two saves can
// be compared as bytes and a text can be altered before it is loaded again.
QByteArray TemplateOf(TqvxReport &Report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Report.SaveToStream(&buffer);
    return bytes;
}

// Bytes comes by value because QBuffer needs a modifiable array to point at; the caller's template
// stays as it was and can be loaded again.
void LoadTemplate(TqvxReport &Report, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    Report.LoadFromStream(&buffer);
}

// What a loaded report saves: the chart objects' stored properties as in Saved, and, loaded
// once more, every byte the same (the first load adds the report's data page).
void ExpectSavedTheSame(TqvxReport &Loaded, const QByteArray &Saved)
{
    // Collects the PropData hex of each chart element in document order. The [^>]* keeps a match
    // within one tag, and only upper-case hex digits are accepted.
    const auto propData = [](const QByteArray &Template) {
        QStringList found;
        static const QRegularExpression prop(QStringLiteral("<TqvxChartView [^>]*PropData=\"([0-9A-F]*)\""));
        for (auto it = prop.globalMatch(QString::fromUtf8(Template)); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    const QByteArray second = TemplateOf(Loaded);
    // Two templates without a match would give equal empty lists, so the comparison below proves
    // something only when Saved holds chart properties.
    EXPECT_FALSE(propData(Saved).isEmpty());
    EXPECT_EQ(propData(second), propData(Saved));
    // A fresh report, so nothing left in Loaded can help the second round trip come out equal.
    charttest::TChartReport again;
    LoadTemplate(again.Report, second);
    EXPECT_EQ(TemplateOf(again.Report).toStdString(), second.toStdString());
}

// Gives the first chart in the order of AllObjects, or null when the report has none; the tests
// check for null before they use it.
TqvxChartView *ChartIn(TqvxReport &Report)
{
    for (TqvxComponent *c : Report.AllObjects())
        if (auto *chart = dynamic_cast<TqvxChartView *>(c))
            return chart;
    return nullptr;
}

// Property entries written by hand, as another program's chart component writes them.
class THandStream
{
public:
    // The comma expression opens the buffer before the writer gets it. This relies on the members
    // being declared in the order Bytes, FBuffer, FWriter, since members are initialised in that
    // order and not in the order written here.
    THandStream() : FBuffer(&Bytes), FWriter((FBuffer.open(QIODevice::WriteOnly), FBuffer)) {}
    TWriter &W() { return FWriter; }
    // Writes a bare string with no value tag in front, the form of class, object and property
    // names. Returning the stream lets a class name be followed by its object name, or a property
    // name by W() and its value.
    THandStream &Name(const char *Name)
    {
        FWriter.WriteStr(QString::fromLatin1(Name));
        return *this;
    }
    QByteArray Bytes;

private:
    QBuffer FBuffer;
    TWriter FWriter;
};

// A chart stream from another program: properties and a series class our model does not know,
// a value of a known property it does not know, numbers in other encodings.
QByteArray ForeignChart()
{
    // The layout is the signature, then for each component its class name, object name,
    // properties, a list end, its children and a second list end. A missing or extra list end
    // would shift everything after it to another level.
    THandStream s;
    TWriter &w = s.W();
    w.WriteSignature();
    s.Name("TChart").Name("Chart1");
    s.Name("BackImageMode").W().WriteIdent(QStringLiteral("pbmTile"));
    s.Name("Legend.Alignment").W().WriteIdent(QStringLiteral("laBottom"));
    // The property is known but this value is not: the test expects the default after reading, and
    // still the same bytes after writing.
    s.Name("Legend.LegendStyle").W().WriteIdent(QStringLiteral("lsCheckBoxes"));
    s.Name("Title.Text.Strings").W().WriteListBegin();
    w.WriteString(QStringLiteral("Sales"));
    w.WriteString(QStringLiteral("2024"));
    w.WriteListEnd();
    s.Name("PrintMargins").W().WriteListBegin();
    for (int m : {15, 10, 15, 10})
        w.WriteInteger(m);
    w.WriteListEnd();
    s.Name("View3DOptions.Elevation").W().WriteInteger(315);
    s.Name("BottomAxis.Increment").W().WriteDouble(2.5);
    s.Name("LeftAxis.Title.Caption").W().WriteWideString(QStringLiteral("数量"));
    s.Name("Gradient.Visible").W().WriteBoolean(true);
    s.Name("Left").W().WriteInteger(0);
    s.Name("Width").W().WriteInteger(400);
    // Ends the chart's properties; the components that follow, up to the last list end, are its
    // children.
    w.WriteListEnd();
    // A bar series with a property of its own and a binary one.
    s.Name("TBarSeries").Name("Series1");
    // Differs from the default of 8, so the test can later set it back and see the entry
    // disappear.
    s.Name("Marks.ArrowLength").W().WriteInteger(20);
    s.Name("Marks.Visible").W().WriteBoolean(true);
    s.Name("SeriesColor").W().WriteInteger(0x0000FF);
    s.Name("Title").W().WriteString(QStringLiteral("Revenue"));
    s.Name("Gradient.Direction").W().WriteIdent(QStringLiteral("gdTopBottom"));
    s.Name("Data").W().WriteBinary(QByteArray::fromHex("0102030405"));
    s.Name("YValues.Name").W().WriteString(QStringLiteral("Bar"));
    w.WriteListEnd();
    // The second list end closes an empty list of children; the first one closed the properties.
    w.WriteListEnd();
    // A series class our model does not know, with a child of its own.
    s.Name("TCandleSeries").Name("Series2");
    s.Name("HighLowPen.Color").W().WriteInteger(0x808080);
    s.Name("OpenValues.Name").W().WriteString(QStringLiteral("Open"));
    w.WriteListEnd();
    // Written after the end of Series2's properties and before the end of its children, so the
    // function belongs to the series and not to the chart. Its own two list ends come first, then
    // the one that closes Series2.
    s.Name("TTeeFunction").Name("Function1");
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    // A known class after the unknown one shows that reading finds its place again behind a
    // component it could only store.
    s.Name("TPieSeries").Name("Series3");
    s.Name("Circled").W().WriteBoolean(true);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    return s.Bytes;
}

} // namespace

TEST(ChartStream, AChartOfEveryKindSavesTheSameAfterLoading)
{
    TChartReport f;
    // Adding the kinds in enumeration order makes a series' index follow its kind. The unchecked
    // casts of Series(3) and Series(10) below and the class check after loading depend on this
    // order.
    for (int kind = csLine; kind <= csChartShape; ++kind)
        f.Chart->AddSeries(TqvxChartSeries(kind));
    TChart &chart = *f.Chart->Chart();
    chart.Title()->Text()->Add(QStringLiteral("Every kind"));
    chart.Legend()->Alignment = laTop;
    chart.LeftAxis()->Title()->Caption = QStringLiteral("Y");
    chart.BottomAxis()->Grid()->SetStyle(psSolid);
    chart.View3DOptions()->Elevation = 320;
    chart.Series(3)->Marks()->Style = smsValue;
    static_cast<TCustomBarSeries *>(chart.Series(3))->MultiBar = mbStacked100;
    static_cast<TChartShape *>(chart.Series(10))->Text()->Add(QStringLiteral("note"));
    TqvxUserDataSet *ds = f.AddData(QStringLiteral("Data"), {QStringLiteral("v")}, {{Variant(1)}});
    // The first three series items each take a different source: a data set, a band and a fixed
    // text, so that each kind of reference goes through the template.
    f.Chart->SeriesData()->GetSeries(0)->SetDataSet(ds);
    f.Chart->SeriesData()->GetSeries(1)->SetDataType(dtBandData);
    f.Chart->SeriesData()->GetSeries(1)->SetDataBand(f.Master);
    f.Chart->SeriesData()->GetSeries(2)->SetSource(2, QStringLiteral("1;2;3"));
    const QByteArray first = TemplateOf(f.Report);

    TChartReport g;
    LoadTemplate(g.Report, first);
    TqvxChartView *loaded = ChartIn(g.Report);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Chart()->SeriesCount(), ChartSeriesKindCount);
    // Compares the addresses of the class descriptions, so a series that came back as another
    // class fails even if its properties match.
    for (int kind = 0; kind < ChartSeriesKindCount; ++kind)
        EXPECT_EQ(&loaded->Chart()->Series(kind)->ClassInfo(), ChartSeriesClassOfKind(kind));
    EXPECT_EQ(loaded->Chart()->Legend()->Alignment, laTop);
    EXPECT_EQ(loaded->Chart()->View3DOptions()->Elevation, 320);
    EXPECT_EQ(loaded->Chart()->Title()->Lines(), QStringList{QStringLiteral("Every kind")});
    ASSERT_EQ(loaded->SeriesData()->Count(), ChartSeriesKindCount);
    EXPECT_EQ(loaded->SeriesData()->GetSeries(0)->DataSetName(), QStringLiteral("Data"));
    // The band is compared by name because the loaded report has objects of its own; a pointer
    // into f would never match.
    ASSERT_NE(loaded->SeriesData()->GetSeries(1)->DataBand(), nullptr);
    EXPECT_EQ(loaded->SeriesData()->GetSeries(1)->DataBand()->Name(), QStringLiteral("MasterData1"));
    EXPECT_EQ(loaded->SeriesData()->GetSeries(2)->Source(2), QStringLiteral("1;2;3"));
    ExpectSavedTheSame(g.Report, first);
    // Compares the chart streams directly as well, without the template around them.
    EXPECT_EQ(WriteChartStream(*loaded->Chart()), WriteChartStream(*f.Chart->Chart()));
}

TEST(ChartStream, WhatTheModelDoesNotKnowIsWrittenBackUnchanged)
{
    const QByteArray foreign = ForeignChart();
    // A chart without an owner: reading and writing the stream needs no report.
    TChart chart(nullptr);
    ReadChartStream(foreign, chart);
    // What the model knows is read ...
    EXPECT_EQ(chart.Legend()->Alignment, laBottom);
    EXPECT_EQ(chart.Legend()->LegendStyle, lsAuto) << "an unknown value leaves the default";
    EXPECT_EQ(chart.Title()->Lines(), (QStringList{QStringLiteral("Sales"), QStringLiteral("2024")}));
    EXPECT_EQ(chart.View3DOptions()->Elevation, 315);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Increment, 2.5);
    EXPECT_EQ(chart.LeftAxis()->Title()->Caption, QStringLiteral("数量"));
    // The unknown series counts too. Were it dropped, the pie would move from index 2 to 1 and no
    // longer line up with its series item.
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(chart.Series(0)->Title, QStringLiteral("Revenue"));
    EXPECT_EQ(chart.Series(0)->Marks()->ArrowLength, 20);
    auto *stored = dynamic_cast<TqvxStoredSeries *>(chart.Series(1));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->FStoredClassName, QStringLiteral("TCandleSeries"));
    EXPECT_EQ(stored->Name(), QStringLiteral("Series2"));
    EXPECT_TRUE(static_cast<TPieSeries *>(chart.Series(2))->Circled);
    // ... and everything comes back byte for byte.
    EXPECT_EQ(WriteChartStream(chart).toHex().toStdString(), foreign.toHex().toStdString());

    // A change writes the new value in its place and keeps the rest.
    chart.Legend()->Alignment = laLeft;
    chart.Series(0)->Marks()->ArrowLength = 8; // back to the default: no entry
    const QByteArray changed = WriteChartStream(chart);
    EXPECT_NE(changed, foreign);
    TChart again(nullptr);
    ReadChartStream(changed, again);
    EXPECT_EQ(again.Legend()->Alignment, laLeft);
    EXPECT_EQ(again.Series(0)->Marks()->ArrowLength, 8);
    // Marks.Visible sits beside the removed ArrowLength entry, so this shows that dropping one
    // entry leaves its neighbour in place.
    EXPECT_TRUE(again.Series(0)->Marks()->Visible);
    EXPECT_DOUBLE_EQ(again.BottomAxis()->Increment, 2.5);
    EXPECT_EQ(again.SeriesCount(), 3);
    EXPECT_TRUE(changed.contains("PrintMargins"));
    EXPECT_TRUE(changed.contains("TCandleSeries"));
    EXPECT_TRUE(changed.contains(QByteArray::fromHex("0102030405")));
    EXPECT_FALSE(changed.contains("ArrowLength"));
    // Writing what was just read gives the same bytes, so the changed stream is stable too and not
    // only the foreign one.
    EXPECT_EQ(WriteChartStream(again), changed);
}

TEST(ChartStream, AForeignChartInATemplateSavesByteIdentical)
{
    TChartReport f;
    ReadChartStream(ForeignChart(), *f.Chart->Chart());
    // Reading straight into the chart bypasses AddSeries, so the three series items are added by
    // hand, one for each series in the foreign stream.
    f.Chart->SeriesData()->Add();
    f.Chart->SeriesData()->Add();
    f.Chart->SeriesData()->Add();
    const QByteArray first = TemplateOf(f.Report);
    TChartReport g;
    LoadTemplate(g.Report, first);
    ASSERT_NE(ChartIn(g.Report), nullptr);
    EXPECT_EQ(ChartIn(g.Report)->Chart()->SeriesCount(), 3);
    ExpectSavedTheSame(g.Report, first);
}

TEST(ChartStream, BrokenChartBytesGiveANewChartAnErrorAndKeepTheSeriesData)
{
    TChartReport f;
    f.Chart->AddSeries(csBar);
    f.Chart->AddSeries(csLine);
    f.Chart->SeriesData()->GetSeries(1)->SetSource(2, QStringLiteral("1;2"));
    const QByteArray good = WriteChartStream(*f.Chart->Chart());
    const QByteArray saved = TemplateOf(f.Report);
    // The chart's extra properties as another chart byte string would give them.
    const auto propData = [&](const QByteArray &Chart) {
        // The chart comes first and the elevation and series data after it, so the checks below
        // show that reading goes on past a broken chart value. Upper-case hex matches what the
        // PropData patterns accept.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer);
        writer.WritePropName(QStringLiteral("Chart"));
        writer.WriteBinary(Chart);
        writer.WritePropName(QStringLiteral("ChartElevation"));
        writer.WriteInteger(300);
        writer.WritePropName(QStringLiteral("SeriesData"));
        WriteCollectionData(f.Chart->SeriesData(), writer, nullptr);
        return QString::fromLatin1(bytes.toHex().toUpper());
    };
    std::vector<QByteArray> broken;
    // The cuts leave nothing, part of the four-byte signature, the signature alone, a few bytes
    // more, half the stream, and all but the final list end.
    for (qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(4), qsizetype(9), good.size() / 2, good.size() - 1})
        broken.push_back(good.left(cut));
    // The length is given because the bytes are not plain text: 4 of signature, 2 of FF, 8 of text
    // and the literal's closing zero make 15.
    broken.push_back(QByteArray("TPF0\xFF\xFF garbage", 15));
    QByteArray badTag = good;
    // The last three bytes close the last series' properties, its children and the chart's
    // children. With the first of them changed, the reader meets 127 as the length of another
    // name, far more than the two bytes left.
    badTag[badTag.size() - 3] = char(0x7F);
    broken.push_back(badTag);
    for (const QByteArray &chart : broken) {
        QString text = QString::fromUtf8(saved);
        const QRegularExpression prop(QStringLiteral("PropData=\"[0-9A-F]*\""));
        // Without a match the replacement would change nothing and the good chart would be loaded
        // instead.
        ASSERT_TRUE(text.contains(prop));
        text.replace(prop, QStringLiteral("PropData=\"%1\"").arg(propData(chart)));
        TChartReport g;
        {
            // The loaded report shows its error lines once.
            qvxtest::ScriptedDialogs dialogs;
            // The answer has to be queued before loading, because the message appears while
            // LoadTemplate runs.
            dialogs.Message(mrOk);
            LoadTemplate(g.Report, text.toUtf8());
        }
        TqvxChartView *loaded = ChartIn(g.Report);
        ASSERT_NE(loaded, nullptr) << chart.toHex().toStdString();
        EXPECT_EQ(loaded->Chart()->SeriesCount(), 0) << chart.toHex().toStdString();
        EXPECT_EQ(loaded->Chart()->Color, clWhite);
        EXPECT_EQ(loaded->SeriesData()->Count(), 2);
        EXPECT_EQ(loaded->SeriesData()->GetSeries(1)->Source(2), QStringLiteral("1;2"));
        // 300 is the value from ChartElevation, so it was applied to the new chart after the
        // broken one had been given up.
        EXPECT_EQ(loaded->Chart()->View3DOptions()->Elevation, 300);
        const QStringList errors = g.Report.Errors();
        ASSERT_EQ(errors.size(), 1) << chart.toHex().toStdString();
        EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Chart1: Chart: "))) << errors.front().toStdString();
        // The chart now has no series while its series data has two items; drawing must cope with
        // the unequal counts.
        EXPECT_NO_THROW(g.Drawn(*loaded));
    }
}

TEST(ChartStream, SeriesDataOfOldBinaryTemplatesIsDecoded)
{
    // The binary collection form: texts of old templates carry characters above 127 as the
    // character 1 followed by the character less 128.
    TChartReport f;
    f.Chart->AddSeries(csBar);
    TqvxSeriesItem *item = f.Chart->SeriesData()->GetSeries(0);
    // Character 1 followed by 0x41 stands for 0x41 + 0x80 = 0xC1, and the x after it shows that
    // just one character is taken with the marker.
    item->SetTopNCaption(QString(QChar(1)) + QChar(0x41) + QStringLiteral("x"));
    item->SetSource(2, QStringLiteral("plain"));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer);
        WriteCollectionData(f.Chart->SeriesData(), writer, f.Chart); // not being written as XML: binary
    }
    // Makes sure the binary form was written; in another form the decoding would not be put to the
    // test.
    ASSERT_EQ(bytes.at(0), char(vaCollection));
    TChartReport g;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    ReadCollectionData(g.Chart->SeriesData(), reader, g.Chart);
    ASSERT_EQ(g.Chart->SeriesData()->Count(), 1);
    EXPECT_EQ(g.Chart->SeriesData()->GetSeries(0)->TopNCaption(), QString(QChar(0xC1)) + QStringLiteral("x"));
    EXPECT_EQ(g.Chart->SeriesData()->GetSeries(0)->Source(2), QStringLiteral("plain"));
}
