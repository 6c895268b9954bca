// The recording paint device: every drawing call is one record in drawing order, text runs keep
// their text and their device rectangle, and glyph runs are named by the code that draws them.
#include "RecordingPaintDevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

QFont TestFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    return font;
}

} // namespace

TEST(RecordingPaintDevice, RecordsEveryCallInOrderAndTextWithItsDeviceRectangle)
{
    TRecordingPaintDevice device(QSize(400, 300));
    EXPECT_EQ(device.width(), 400);
    EXPECT_EQ(device.logicalDpiY(), 96);
    {
        QPainter painter(&device);
        painter.setFont(TestFont());
        painter.drawRect(0, 0, 10, 10);           // record 0
        painter.drawLine(0, 0, 5, 5);             // record 1
        painter.translate(100, 50);
        painter.drawText(QPointF(10, 30), QStringLiteral("Hello"));   // record 2
        painter.drawEllipse(QRectF(0, 0, 4, 4));  // record 3
        painter.drawText(QPointF(0, 80), QStringLiteral("World"));    // record 4
    }
    EXPECT_EQ(device.RecordCount(), 5);
    ASSERT_EQ(device.TextRuns().size(), 2u);
    const TRecordingPaintDevice::TTextRun &hello = device.TextRuns()[0];
    EXPECT_EQ(hello.Text, QStringLiteral("Hello"));
    EXPECT_EQ(hello.Record, 2);
    const QFontMetrics metrics(TestFont(), &device);
    // The baseline at y 30 + 50, the box from the ascent above it to the descent below.
    EXPECT_NEAR(hello.Rect.left(), 110, 1);
    EXPECT_NEAR(hello.Rect.top(), 80 - metrics.ascent(), 1);
    EXPECT_NEAR(hello.Rect.width(), metrics.horizontalAdvance(QStringLiteral("Hello")), 2);
    EXPECT_NEAR(hello.Rect.bottom() + 1, 80 + metrics.descent(), 1);
    EXPECT_EQ(device.TextRuns()[1].Text, QStringLiteral("World"));
    EXPECT_EQ(device.TextRuns()[1].Record, 4);

    device.Clear();
    EXPECT_EQ(device.RecordCount(), 0);
    EXPECT_TRUE(device.TextRuns().empty());
}

TEST(RecordingPaintDevice, GlyphRunsAreFoundThroughTheTextTheirCodeNames)
{
    TRecordingPaintDevice device(QSize(400, 300));
    {
        QPainter painter(&device);
        ASSERT_EQ(TRecordingPaintDevice::Of(painter), &device);
        const QRawFont raw = QRawFont::fromFont(TestFont());
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(raw.glyphIndexesForString(QStringLiteral("Total")));
        run.setPositions({QPointF(0, 20), QPointF(12, 20), QPointF(24, 20), QPointF(32, 20), QPointF(44, 20)});
        painter.translate(30, 40);
        painter.drawGlyphRun(QPointF(0, 0), run);
        TRecordingPaintDevice::NoteText(painter, QStringLiteral("Total"), QRectF(0, 0, 50, 20));
        TRecordingPaintDevice::NoteText(painter, QString(), QRectF(0, 0, 50, 20));
    }
    // The glyph run is a record without text; the named text is the next one.
    ASSERT_EQ(device.TextRuns().size(), 1u);
    EXPECT_EQ(device.TextRuns()[0].Text, QStringLiteral("Total"));
    EXPECT_EQ(device.TextRuns()[0].Record, 1);
    EXPECT_EQ(device.TextRuns()[0].Rect, QRect(30, 40, 50, 20));
}

TEST(RecordingPaintDevice, OtherCanvasesAreNotRecordingOnesAndNoteTextLeavesThemAlone)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(TRecordingPaintDevice::Of(painter), nullptr);
    TRecordingPaintDevice::NoteText(painter, QStringLiteral("x"), QRectF(0, 0, 10, 10));
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}
