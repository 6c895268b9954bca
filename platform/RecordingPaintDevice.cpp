/*
 * Counts painter calls and collects the text drawn with them, without producing pixels. QPainter
 * asks the device for its engine, and the engine's draw overrides call back into the device that
 * owns it, which holds the counter and the list of text runs. Text arrives by two routes,
 * drawTextItem during painting and NoteText called by drawing code, and both take a record number
 * first and then store the run under it. Counting goes on across successive painters until Clear.
 */
#include "RecordingPaintDevice.h"

#include <QImage>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPoint>
#include <QTransform>

namespace {

// Tells the recording engine apart from every other without a cast.
constexpr QPaintEngine::Type recordingEngineType = QPaintEngine::Type(QPaintEngine::User + 17);

} // namespace

// Every primitive is taken as it comes, with the painter's transform in the state: no call is
// broken into others, so each drawing call is exactly one record.
class TRecordingPaintEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating those an engine lacks, which would turn
    // one call into several and shift the record numbers.
    explicit TRecordingPaintEngine(TRecordingPaintDevice &ADevice)
        : QPaintEngine(QPaintEngine::AllFeatures), FDevice(ADevice) {}

    bool begin(QPaintDevice *) override
    {
        // A new painter may not report a transform before its first text, so the one left by the
        // previous painter must not carry over.
        FTransform = QTransform();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return recordingEngineType; }
    void updateState(const QPaintEngineState &State) override
    {
        if (State.state() & QPaintEngine::DirtyTransform)
            FTransform = State.transform();
    }

    void drawRects(const QRect *, int) override { FDevice.AddRecord(); }
    void drawRects(const QRectF *, int) override { FDevice.AddRecord(); }
    void drawLines(const QLine *, int) override { FDevice.AddRecord(); }
    void drawLines(const QLineF *, int) override { FDevice.AddRecord(); }
    void drawEllipse(const QRectF &) override { FDevice.AddRecord(); }
    void drawEllipse(const QRect &) override { FDevice.AddRecord(); }
    void drawPath(const QPainterPath &) override { FDevice.AddRecord(); }
    void drawPoints(const QPointF *, int) override { FDevice.AddRecord(); }
    void drawPoints(const QPoint *, int) override { FDevice.AddRecord(); }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { FDevice.AddRecord(); }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { FDevice.AddRecord(); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { FDevice.AddRecord(); }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { FDevice.AddRecord(); }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        FDevice.AddRecord();
    }
    void drawTextItem(const QPointF &P, const QTextItem &Item) override
    {
        // The record is taken before the test for empty text, so the numbering counts this call
        // either way.
        const int record = FDevice.AddRecord();
        const QString text = Item.text();
        if (text.isEmpty())
            return;
        // P lies on the baseline, so the top is one ascent higher: P (10, 50), ascent 12, descent
        // 3 and width 40 give a box at (10, 38) of 40 by 15.
        const QRectF box(P.x(), P.y() - Item.ascent(), Item.width(), Item.ascent() + Item.descent());
        FDevice.AddText(text, FTransform.mapRect(box).toAlignedRect(), record);
    }

private:
    TRecordingPaintDevice &FDevice;
    QTransform FTransform;
};

TRecordingPaintDevice::TRecordingPaintDevice(QSize Size, int Dpi)
    : FSize(Size), FDpi(Dpi), FEngine(std::make_unique<TRecordingPaintEngine>(*this)) {}

// Defined here because unique_ptr needs the complete engine type to delete it, and the header only
// declares that type.
TRecordingPaintDevice::~TRecordingPaintDevice() = default;

QPaintEngine *TRecordingPaintDevice::paintEngine() const
{
    return FEngine.get();
}

void TRecordingPaintDevice::Clear()
{
    // Both are reset together: numbering restarts at 0, and runs kept from before would point at
    // the wrong records.
    FRecordCount = 0;
    FTextRuns.clear();
}

void TRecordingPaintDevice::AddText(const QString &Text, const QRect &Rect, int Record)
{
    FTextRuns.push_back(TTextRun{Text, Rect, Record});
}

TRecordingPaintDevice *TRecordingPaintDevice::Of(const QPainter &Painter)
{
    // A painter that is not active has no engine.
    const QPaintEngine *engine = Painter.paintEngine();
    if (!engine || engine->type() != recordingEngineType)
        return nullptr;
    // The engine type checked above is what makes this downcast valid.
    return static_cast<TRecordingPaintDevice *>(Painter.device());
}

void TRecordingPaintDevice::NoteText(QPainter &Painter, const QString &Text, const QRectF &Rect)
{
    TRecordingPaintDevice *device = Of(Painter);
    if (!device || Text.isEmpty())
        return;
    // The painter hands its state to the engine only when it draws; the transform of this run
    // is read from the painter itself.
    const int record = device->AddRecord();
    device->AddText(Text, Painter.combinedTransform().mapRect(Rect).toAlignedRect(), record);
}

int TRecordingPaintDevice::metric(PaintDeviceMetric Metric) const
{
    switch (Metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmWidthMM:
        // Millimetres from pixels in whole numbers, rounded down: 960 pixels at 96 dpi give 960 *
        // 254 / 960 = 254. FDpi must not be zero.
        return int(FSize.width() * 254 / (FDpi * 10));
    case PdmHeightMM:
        return int(FSize.height() * 254 / (FDpi * 10));
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return FDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
