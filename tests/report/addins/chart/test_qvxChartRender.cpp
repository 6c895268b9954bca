// The chart as drawn: bars in their series' colours, stacked and side by side, pie slices at
// their angles, gaps at null points, inactive series left out, many points per pixel column drawn
// as the same stroke and dense areas as the same shape, grid lines moved from one outline as the
// painter draws them, and texts that recorded pages and PDF files carry.
#include "ChartTestSupport.h"
#include "QtPrinterBackend.h"
#include "RecordingPaintDevice.h"
#include "chart/qvxChartRender.h"
#include "chart/qvxChartRender_p.h"
#include "qvxPrinter.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QTemporaryDir>
#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

using namespace charttest;

namespace {

class ChartRenderTest : public ::testing::Test
{
protected:
    // A 2D chart without legend whose series items hold the texts.
    TChartSeries &Series(TqvxChartSeries Kind, const QString &Labels, const QString &Values)
    {
        F.Chart->AddSeries(Kind);
        const int index = F.Chart->SeriesData()->Count() - 1;
        TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(index);
        item->SetDataType(dtFixedData);
        item->SetValues(1, Labels);
        item->SetValues(2, Values);
        TChart &chart = *F.Chart->Chart();
        chart.View3D = false;
        chart.Legend()->Visible = false;
        return *chart.Series(index);
    }
    QColor ColorOf(const TChartSeries &S) const { return ToColor(S.SeriesColor); }

    TChartReport F;
};

std::vector<QString> Texts(const TRecordingPaintDevice &Device)
{
    std::vector<QString> texts;
    for (const auto &run : Device.TextRuns())
        texts.push_back(run.Text);
    return texts;
}

bool Has(const std::vector<QString> &Texts, const QString &Text)
{
    return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

} // namespace

TEST_F(ChartRenderTest, TheCentreOfABarHasItsSeriesColour)
{
    for (const bool view3D : {false, true}) {
        F.Chart->ClearSeries();
        TChartSeries &bars = Series(csBar, QStringLiteral(";a;b;c"), QStringLiteral(";3;5;4"));
        bars.Marks()->Visible = false;
        F.Chart->Chart()->View3D = view3D;
        const QImage image = F.Drawn(*F.Chart);
        ASSERT_EQ(bars.HitAreas().size(), 3u);
        for (const TChartHitArea &area : bars.HitAreas())
            EXPECT_EQ(image.pixelColor(area.Rect.center().toPoint()), ColorOf(bars)) << "3D " << view3D;
        // The tallest bar is the second one.
        EXPECT_LT(bars.HitAreas()[1].Rect.top(), bars.HitAreas()[0].Rect.top());
        EXPECT_LT(bars.HitAreas()[1].Rect.top(), bars.HitAreas()[2].Rect.top());
    }
}

TEST_F(ChartRenderTest, BarsStandSideBySideOrStacked)
{
    TChartSeries &first = Series(csBar, QStringLiteral(";a;b"), QStringLiteral(";2;2"));
    TChartSeries &second = Series(csBar, QStringLiteral(";a;b"), QStringLiteral(";1;3"));
    first.Marks()->Visible = second.Marks()->Visible = false;
    F.Drawn(*F.Chart);
    EXPECT_LT(first.HitAreas()[0].Rect.right(), second.HitAreas()[0].Rect.left() + 1) << "side by side";
    for (TMultiBar mode : {mbStacked, mbStacked100}) {
        static_cast<TCustomBarSeries &>(first).MultiBar = mode;
        static_cast<TCustomBarSeries &>(second).MultiBar = mode;
        const QImage image = F.Drawn(*F.Chart);
        const QRectF low = first.HitAreas()[1].Rect;
        const QRectF high = second.HitAreas()[1].Rect;
        EXPECT_NEAR(high.bottom(), low.top(), 1) << "the second series stands on the first";
        EXPECT_NEAR(high.center().x(), low.center().x(), 1);
        EXPECT_EQ(image.pixelColor(high.center().toPoint()), ColorOf(second));
        EXPECT_EQ(image.pixelColor(low.center().toPoint()), ColorOf(first));
        if (mode == mbStacked100) {
            EXPECT_NEAR(second.HitAreas()[0].Rect.top(), second.HitAreas()[1].Rect.top(), 1) << "both reach 100 %";
        }
    }
}

TEST_F(ChartRenderTest, PieSlicesSpanTheirShareOfTheCircle)
{
    TChartSeries &pie = Series(csPie, QStringLiteral(";a;b;c"), QStringLiteral(";1;1;2"));
    pie.Marks()->Visible = false;
    const QImage image = F.Drawn(*F.Chart);
    ASSERT_EQ(pie.HitAreas().size(), 3u);
    const QPointF centre = pie.HitAreas()[0].Polygon.first();
    double radius = 0;
    for (const QPointF &p : pie.HitAreas()[2].Polygon)
        radius = std::max(radius, std::hypot(p.x() - centre.x(), p.y() - centre.y()));
    ASSERT_GT(radius, 50);
    // Counter-clockwise from three o'clock: a quarter, a quarter, a half.
    const struct
    {
        double Degrees;
        int Slice;
    } probes[] = {{10, 0}, {80, 0}, {100, 1}, {170, 1}, {190, 2}, {270, 2}, {350, 2}};
    for (const auto &probe : probes) {
        const double a = probe.Degrees * M_PI / 180;
        const QPoint at = (centre + QPointF(std::cos(a), -std::sin(a)) * radius * 0.7).toPoint();
        EXPECT_EQ(image.pixelColor(at), ToColor(pie.PointColor(probe.Slice))) << probe.Degrees << " degrees";
        EXPECT_EQ(pie.Clicked(at.x(), at.y()), probe.Slice);
    }
    EXPECT_NE(pie.PointColor(0), pie.PointColor(1)) << "each point its own colour";
}

TEST_F(ChartRenderTest, NullPointsLeaveGapsAndInactiveSeriesAreLeftOut)
{
    TChartSeries &line = Series(csLine, QStringLiteral(";a;b;c;d;e"), QStringLiteral(";1;1;;1;1"));
    line.SeriesColor = 0x0000FF;
    line.Marks()->Visible = false;
    const QImage image = F.Drawn(*F.Chart);
    ASSERT_EQ(line.HitAreas().size(), 4u);
    const QRectF b = line.HitAreas()[1].Rect;
    const QRectF d = line.HitAreas()[2].Rect;
    const int y = int(b.center().y());
    const QColor red(255, 0, 0);
    EXPECT_GT(CountColor(image, QRect(int(line.HitAreas()[0].Rect.center().x()), y - 1, int(b.center().x() - line.HitAreas()[0].Rect.center().x()), 3), red), 10);
    EXPECT_EQ(CountColor(image, QRect(int(b.right()) + 1, y - 2, int(d.left() - b.right()) - 2, 5), red), 0) << "a gap at the null point";

    line.Active = false;
    F.Chart->Chart()->Legend()->Visible = true;
    line.Title = QStringLiteral("Hidden");
    TRecordingPaintDevice device(QSize(402, 302));
    QPainter painter(&device);
    F.Chart->Draw(&painter, 1, 1, -F.Chart->AbsLeft(), -F.Chart->AbsTop());
    painter.end();
    EXPECT_FALSE(Has(Texts(device), QStringLiteral("Hidden")));
    EXPECT_EQ(CountColor(F.Drawn(*F.Chart), QRect(0, 0, 402, 302), red), 0);
}

TEST(ChartColumnPolyline, ManyPointsInOnePixelColumnDrawTheSameStroke)
{
    // 100,000 points over a few hundred device columns, drawn once per column, against the
    // plain polyline through every point; at 1 and at 6.25 device pixels per unit.
    std::vector<QPointF> points;
    for (int i = 0; i < 100000; ++i)
        points.emplace_back(10 + i * 0.0038, 150 + std::sin(i / 500.0) * 100 + (i % 7) * 3);
    points[50000] = QPointF(std::nan(""), std::nan("")); // a gap
    for (const double scale : {1.0, 6.25}) {
        const QSize size(int(420 * scale), int(300 * scale));
        QImage columns(size, QImage::Format_RGB32);
        QImage plain(size, QImage::Format_RGB32);
        columns.fill(Qt::white);
        plain.fill(Qt::white);
        {
            QPainter p(&columns);
            p.scale(scale, scale);
            p.setPen(QPen(Qt::black, 0));
            chartrender::DrawColumnPolyline(p, points);
        }
        {
            QPainter p(&plain);
            p.scale(scale, scale);
            p.setPen(QPen(Qt::black, 0));
            p.drawPolyline(points.data(), 50000);
            p.drawPolyline(points.data() + 50001, int(points.size()) - 50001);
        }
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(columns.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                inked += qGray(b[x]) < 128;
                differing += (qGray(a[x]) < 128) != (qGray(b[x]) < 128);
            }
        }
        EXPECT_GT(inked, 1000);
        // Pixel-centre rounding at column borders may move a few pixels by one.
        EXPECT_LT(differing, inked / 50) << "scale " << scale;
    }
}

namespace {

// Pixels of two drawings that differ by more than an outline moved by one pixel: an inked pixel
// of one image with no inked pixel of the other within one pixel, or the reverse.
int FarApart(const QImage &A, const QImage &B, int *Inked = nullptr)
{
    const auto ink = [](const QImage &I, int X, int Y) {
        return X >= 0 && Y >= 0 && X < I.width() && Y < I.height()
               && qGray(reinterpret_cast<const QRgb *>(I.constScanLine(Y))[X]) < 200;
    };
    const auto near = [&](const QImage &I, int X, int Y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(I, X + dx, Y + dy))
                    return true;
        return false;
    };
    int far = 0;
    int inked = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const bool a = ink(A, x, y);
            const bool b = ink(B, x, y);
            inked += b;
            if (a != b && !(a ? near(B, x, y) : near(A, x, y)))
                ++far;
        }
    if (Inked)
        *Inked = inked;
    return far;
}

// A line of Count points over 400 units at 600 dpi (6.25 device pixels a unit): a slow wave with
// a saw-tooth on it, a gap in the middle.
std::vector<QPointF> DenseLine(int Count)
{
    std::vector<QPointF> points;
    for (int i = 0; i < Count; ++i)
        points.emplace_back(10 + 400.0 * i / Count, 150 + std::sin(i * 20.0 / Count) * 100 + (i % 13) * 2);
    points[std::size_t(Count / 2)] = QPointF(std::nan(""), std::nan(""));
    return points;
}

// Two drawings on white with Pen, the painter moved off the pixel grid and scaled: Draw makes the
// first when told true, the second when told false.
std::pair<QImage, QImage> TwoDrawings(const QSize &Size, double ScaleX, double ScaleY, const QPen &Pen,
                                      const std::function<void(QPainter &, bool)> &Draw)
{
    std::pair<QImage, QImage> images(QImage(Size, QImage::Format_RGB32), QImage(Size, QImage::Format_RGB32));
    for (const bool first : {true, false}) {
        QImage &image = first ? images.first : images.second;
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(0.3, 0.7);
        p.scale(ScaleX, ScaleY);
        p.setPen(Pen);
        Draw(p, first);
    }
    return images;
}

} // namespace

TEST(ChartColumnPolyline, WidePensDrawTheSameLineInColumnsAndPieces)
{
    // The renderer's line against Qt's own stroke of every point at once, with the pens a chart
    // line gets at 600 dpi, and a dashed one.
    const double scale = 6.25;
    const struct {
        const char *Name;
        int Count;
        Qt::PenCapStyle Cap;
        Qt::PenStyle Style;
    } cases[] = {
        {"round caps, 10,000 points", 10000, Qt::RoundCap, Qt::SolidLine},
        {"square caps", 10000, Qt::SquareCap, Qt::SolidLine},
        {"flat caps", 10000, Qt::FlatCap, Qt::SolidLine},
        {"dashed", 10000, Qt::RoundCap, Qt::DashLine},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<QPointF> points = DenseLine(c.Count);
        QPen pen(Qt::black, 1, c.Style, c.Cap);
        const QSize size(int(420 * scale), int(300 * scale));
        QImage drawn(size, QImage::Format_RGB32);
        QImage full(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        full.fill(Qt::white);
        {
            QPainter p(&drawn);
            p.scale(scale, scale);
            p.setPen(pen);
            chartrender::DrawColumnPolyline(p, points);
            EXPECT_EQ(p.pen(), pen) << "the painter's pen is left as it was";
        }
        {
            QPainter p(&full);
            p.scale(scale, scale);
            p.setPen(pen);
            const int half = c.Count / 2;
            p.drawPolyline(points.data(), half);
            p.drawPolyline(points.data() + half + 1, c.Count - half - 1);
        }
        int inked = 0;
        EXPECT_EQ(FarApart(drawn, full, &inked), 0);
        EXPECT_GT(inked, 20000);
    }
}

TEST(ChartColumnPolyline, WideLinesFilledAsPixelRunsInkThePaintersPixels)
{
    // A dense random line at 600 dpi filled as runs of device pixels, against the painter's own
    // stroke of the whole line in one piece. The runs sample the outline at the pixel centres
    // from the same vertices on the same 1/64 pixel grid; where an edge passes a centre closer
    // than the rasterizer's 16.16 fixed point resolves, a pixel may come out the other way, so
    // what may differ is a rare pixel on the outline itself, never one off it.
    const struct {
        const char *Name;
        double ScaleX, ScaleY;
        double Width;
        Qt::PenCapStyle Cap;
    } cases[] = {
        {"round caps", 6.25, 6.25, 1, Qt::RoundCap},
        {"flat caps", 6.25, 6.25, 1, Qt::FlatCap},
        {"square caps, wide pen", 6.25, 6.25, 3, Qt::SquareCap},
        {"unequal scales", 6.25, 4.0, 1, Qt::RoundCap},
    };
    std::vector<QPointF> points;
    std::uint32_t seed = 12345;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 6000; ++i)
        points.emplace_back(10 + 400.0 * i / 6000 + random() * 0.2, 150 + std::sin(i / 700.0) * 80 + random() * 30);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QPen pen(QColor(0x20, 0x40, 0xC0), c.Width, Qt::SolidLine, c.Cap);
        const QSize size(int(420 * c.ScaleX), int(300 * c.ScaleY));
        const auto [runs, stroke] = TwoDrawings(size, c.ScaleX, c.ScaleY, pen, [&](QPainter &p, bool Runs) {
            ASSERT_TRUE(chartrender::FillsStrokeAsSpans(p));
            if (Runs)
                chartrender::StrokePolyline(p, points.data(), int(points.size()));
            else
                p.drawPolyline(points.data(), int(points.size()));
            EXPECT_EQ(p.pen(), pen);
        });
        int inked = 0;
        EXPECT_EQ(FarApart(runs, stroke, &inked), 0);
        EXPECT_GT(inked, 200000);
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(runs.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(stroke.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                differing += a[x] != b[x];
        }
        EXPECT_LE(differing, inked / 5000) << differing << " of " << inked << " pixels";
    }
}

TEST(ChartColumnPolyline, OnlyWideOpaqueLinesOnRasterPagesAreFilledAsPixelRuns)
{
    // A recorded or printed page keeps the line a line; pens whose pixels are not the plain fill
    // of the outline go to the painter.
    QImage image(100, 100, QImage::Format_RGB32);
    TRecordingPaintDevice recording(QSize(100, 100));
    const QPen wide(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    const struct {
        const char *Name;
        bool Recorded;
        std::function<void(QPainter &)> Set;
        bool Runs;
    } cases[] = {
        {"wide solid pen at 600 dpi", false, [](QPainter &) {}, true},
        {"recorded page", true, [](QPainter &) {}, false},
        {"anti-aliased", false, [](QPainter &P) { P.setRenderHint(QPainter::Antialiasing); }, false},
        {"dashed", false, [&](QPainter &P) { QPen p = wide; p.setStyle(Qt::DashLine); P.setPen(p); }, false},
        {"translucent", false, [&](QPainter &P) { QPen p = wide; p.setColor(QColor(0, 0, 0, 128)); P.setPen(p); }, false},
        {"cosmetic", false, [&](QPainter &P) { QPen p = wide; p.setCosmetic(true); P.setPen(p); }, false},
        {"round joins", false, [&](QPainter &P) { QPen p = wide; p.setJoinStyle(Qt::RoundJoin); P.setPen(p); }, false},
        {"a device pixel wide", false, [](QPainter &P) { P.resetTransform(); P.scale(1.5, 1.5); }, false},
        {"turned", false, [](QPainter &P) { P.rotate(10); }, false},
        {"xor", false, [](QPainter &P) { P.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }, false},
    };
    for (const auto &c : cases) {
        QPainter p;
        if (c.Recorded)
            p.begin(&recording);
        else
            p.begin(&image);
        p.scale(6.25, 6.25);
        p.setPen(wide);
        c.Set(p);
        EXPECT_EQ(chartrender::FillsStrokeAsSpans(p), c.Runs) << c.Name;
    }
}

TEST(ChartParallelLines, GridLinesMovedFromOneOutlineDrawLikeThePainter)
{
    // Grid lines of an axis at 600 dpi and on screen, at positions that fall between device
    // pixels, against the painter's own lines: the dotted grid pen, a dashed and a solid one.
    const struct {
        const char *Name;
        double Scale;
        Qt::PenStyle Style;
        Qt::PenCapStyle Cap;
    } cases[] = {
        {"dotted grid, 600 dpi", 6.25, Qt::DotLine, Qt::RoundCap},
        {"dotted grid, screen", 1.0, Qt::DotLine, Qt::RoundCap},
        {"dashed, square caps", 6.25, Qt::DashLine, Qt::SquareCap},
        {"solid", 6.25, Qt::SolidLine, Qt::RoundCap},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QPen pen(QColor(0x80, 0x80, 0x80), 1, c.Style, c.Cap);
        const QSize size(int(420 * c.Scale), int(300 * c.Scale));
        const auto [moved, own] = TwoDrawings(size, c.Scale, c.Scale, pen, [&](QPainter &p, bool Shared) {
            chartrender::TParallelLines vertical(p, QPointF(0, -250));
            chartrender::TParallelLines horizontal(p, QPointF(380, 0));
            // The grid's continuation across the floor of a 3D chart, to the back wall.
            const QPointF back(13.5, -9.25);
            chartrender::TParallelLines depth(p, back);
            for (int i = 0; i < 9; ++i) {
                const QPointF down(20 + i * 41.37, 280);
                const QPointF across(20, 30 + i * 27.91);
                if (Shared) {
                    vertical.Draw(down);
                    horizontal.Draw(across);
                    depth.Draw(down);
                } else {
                    p.drawLine(down, down + QPointF(0, -250));
                    p.drawLine(across, across + QPointF(380, 0));
                    p.drawLine(down, down + back);
                }
            }
            EXPECT_EQ(p.pen(), pen);
            EXPECT_EQ(p.transform().m11(), c.Scale) << "the painter's transform is left as it was";
        });
        int inked = 0;
        EXPECT_EQ(FarApart(moved, own, &inked), 0);
        EXPECT_GT(inked, 1000);
        if (c.Style == Qt::SolidLine) {
            EXPECT_EQ(moved, own) << "solid lines are the painter's own";
        }
    }
}

TEST(ChartColumnPolyline, DenseAreasFillTheSameShape)
{
    // An area's top and base through the column reduction, filled, against the polygon through
    // every point.
    const double scale = 6.25;
    const std::vector<QPointF> line = DenseLine(40000);
    std::vector<QPointF> tops(line.begin(), line.begin() + 20000);
    std::vector<QPointF> bases;
    for (const QPointF &p : tops)
        bases.emplace_back(p.x(), 280 - std::fmod(p.x(), 7.0));
    const QSize size(int(420 * scale), int(300 * scale));
    QImage drawn(size, QImage::Format_RGB32);
    QImage full(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    full.fill(Qt::white);
    const auto fill = [&](QImage &Image, const std::vector<QPointF> &Top, const std::vector<QPointF> &Base) {
        QPainter p(&Image);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        QPolygonF shape;
        for (const QPointF &v : Top)
            shape << v;
        for (auto v = Base.rbegin(); v != Base.rend(); ++v)
            shape << *v;
        p.drawPolygon(shape);
    };
    QTransform device;
    device.scale(scale, scale);
    const std::vector<QPointF> top = chartrender::ColumnVertices(device, tops.data(), tops.size());
    const std::vector<QPointF> base = chartrender::ColumnVertices(device, bases.data(), bases.size());
    EXPECT_LT(top.size(), tops.size() / 2);
    fill(drawn, top, base);
    fill(full, tops, bases);
    int inked = 0;
    EXPECT_EQ(FarApart(drawn, full, &inked), 0);
    EXPECT_GT(inked, 100000);

    // Fewer points than columns: the run itself.
    std::vector<QPointF> few;
    for (std::size_t i = 0; i < tops.size(); i += 100)
        few.push_back(tops[i]);
    EXPECT_EQ(chartrender::ColumnVertices(device, few.data(), few.size()), few);
}

TEST_F(ChartRenderTest, LegendAxisAndTitleTextsAreRecordedAndPrinted)
{
    TChartSeries &bars = Series(csBar, QStringLiteral(";North;South"), QStringLiteral(";40;25"));
    bars.Title = QStringLiteral("Revenue");
    TChartSeries &costs = Series(csBar, QStringLiteral(";North;South"), QStringLiteral(";10;30"));
    costs.Title = QStringLiteral("Costs");
    // Marks show the labels by default: here only the axis carries them.
    bars.Marks()->Visible = costs.Marks()->Visible = false;
    TChart &chart = *F.Chart->Chart();
    chart.Legend()->Visible = true;
    chart.Title()->Text()->Add(QStringLiteral("Quarter"));
    chart.LeftAxis()->Title()->Caption = QStringLiteral("Amount");
    TRecordingPaintDevice device(QSize(402, 302));
    {
        QPainter painter(&device);
        F.Chart->Draw(&painter, 1, 1, -F.Chart->AbsLeft(), -F.Chart->AbsTop());
    }
    const std::vector<QString> texts = Texts(device);
    for (const char *text : {"Revenue", "Costs", "Quarter", "Amount", "North", "South", "0", "20", "40"})
        EXPECT_TRUE(Has(texts, QString::fromLatin1(text))) << text;
    // Axis labels never overlap.
    std::vector<QRect> labels;
    for (const auto &run : device.TextRuns())
        if (run.Text == QLatin1String("North") || run.Text == QLatin1String("South"))
            labels.push_back(run.Rect);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FALSE(labels[0].intersects(labels[1]));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.pdf"));
    {
        TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
        TqvxCustomPrinter &printer = *list.Printer();
        printer.SetFileName(file);
        printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
        printer.BeginDoc();
        printer.BeginPage();
        F.Chart->Draw(printer.Canvas().Painter(), 6.25L, 6.25L, 0, 0);
        printer.EndPage();
        printer.EndDoc();
    }
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 1);
    QStringList words;
    for (const std::unique_ptr<Poppler::TextBox> &box : document->page(0)->textList())
        words << box->text();
    for (const char *text : {"Revenue", "Costs", "Quarter", "Amount", "North", "South"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(text))) << text << " in " << words.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ChartRenderTest, EveryKindDrawsInItsColour)
{
    struct Case
    {
        TqvxChartSeries Kind;
        std::vector<QString> Values;
    };
    const Case cases[] = {
        {csLine, {";a;b;c", ";1;3;2"}},           {csArea, {";a;b;c", ";1;3;2"}},
        {csPoint, {";a;b;c", ";1;3;2"}},          {csHorizBar, {";a;b;c", ";1;3;2"}},
        {csFastLine, {";a;b;c", ";1;3;2"}},       {csGantt, {";t1;t2", ";1;2", ";4;6", ";0;1", ";1"}},
        {csArrow, {";a", ";0", ";0", ";5", ";5"}}, {csBubble, {";a;b", ";1;3", ";2;4", ";0.5;0.8"}},
        {csChartShape, {";a;b", ";1;3", ";1;3"}},
    };
    for (const bool view3D : {false, true})
        for (const Case &c : cases) {
            F.Chart->ClearSeries();
            F.Chart->AddSeries(c.Kind);
            TChart &chart = *F.Chart->Chart();
            chart.View3D = view3D;
            TChartSeries &series = *chart.Series(0);
            series.Marks()->Visible = true;
            TqvxSeriesItem *item = F.Chart->SeriesData()->GetSeries(0);
            for (std::size_t k = 0; k < c.Values.size(); ++k)
                item->SetValues(int(k) + 1, c.Values[k]);
            const QImage image = F.Drawn(*F.Chart);
            EXPECT_GT(series.Count(), 0) << series.KindDescription().toStdString();
            EXPECT_GT(CountColor(image, image.rect(), ColorOf(series), 2), 5) << series.KindDescription().toStdString() << " 3D " << view3D;
        }
}
