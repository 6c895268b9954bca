#pragma once
// Draws a chart of our chart model with QPainter: panel, titles, legend, walls, axes with
// readable ticks, the series of every kind with their marks, in oblique 3D when the chart asks
// for it. Texts are drawn as text, so recorded pages and PDF files carry them.
#include <QRectF>

class QPainter;
class TCustomChart;

// Draws Chart into Rect, given in chart units (pixels at 96 per inch); the painter's transform
// maps them to the device. Each series' hit areas are those of this drawing afterwards.
void DrawChart(TCustomChart &Chart, QPainter &Painter, const QRectF &Rect);
