#pragma once
// A paint device that draws nothing and records what is drawn on it: the stand-in of the
// platform's enhanced metafile where its records are read back for text. Every drawing call is
// one record, numbered from 0 in drawing order; a call that draws text also keeps the text and
// its rectangle in device pixels, so the preview's search finds text whoever drew it (text
// objects, barcode captions, chart labels, rich text).
//
// Text drawn as positioned glyphs (QPainter::drawGlyphRun) reaches a paint engine without its
// characters. Code that draws glyph runs names the text first with NoteText, which records it as
// a text run of its own; the glyph runs that follow are records without text.
#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class TRecordingPaintEngine;

class TRecordingPaintDevice : public QPaintDevice
{
public:
    struct TTextRun
    {
        QString Text;
        // Device pixels, the painter's transform applied (the bounding box of a turned run).
        QRect Rect;
        // The number of the record that drew it.
        int Record = 0;
    };

    // Size is what the device reports as its width and height; Dpi its logical and physical
    // resolution.
    explicit TRecordingPaintDevice(QSize Size, int Dpi = 96);
    ~TRecordingPaintDevice() override;
    TRecordingPaintDevice(const TRecordingPaintDevice &) = delete;
    TRecordingPaintDevice &operator=(const TRecordingPaintDevice &) = delete;

    QPaintEngine *paintEngine() const override;

    // The records so far; Clear forgets them (not while a painter is active on the device).
    int RecordCount() const { return FRecordCount; }
    const std::vector<TTextRun> &TextRuns() const { return FTextRuns; }
    void Clear();

    // The recording device Painter draws on, or nullptr.
    static TRecordingPaintDevice *Of(const QPainter &Painter);
    // Records Text as drawn in Rect (painter coordinates) when Painter draws on a recording
    // device; nothing otherwise.
    static void NoteText(QPainter &Painter, const QString &Text, const QRectF &Rect);

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    friend class TRecordingPaintEngine;
    int AddRecord() { return FRecordCount++; }
    void AddText(const QString &Text, const QRect &Rect, int Record);

    QSize FSize;
    int FDpi;
    int FRecordCount = 0;
    std::vector<TTextRun> FTextRuns;
    std::unique_ptr<TRecordingPaintEngine> FEngine;
};
