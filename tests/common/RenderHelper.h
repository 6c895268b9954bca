#pragma once
// Rendering helpers for tests: draw a widget or a piece of canvas code into an image that
// can be compared pixel by pixel or saved for a look.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace qvxtest {

// Renders the widget (laid out and polished, not shown) into an ARGB image of its size.
QImage RenderWidget(QWidget &widget);

// Runs the drawing code on a white canvas of the given size in pixels at 96 dpi.
QImage RenderCanvas(QSize size, const std::function<void(QPainter &)> &draw);

// Number of pixels that are not the given colour: a quick check that something was drawn.
int CountPixelsNot(const QImage &image, QRgb colour);

// Whether Shot shows Picture somewhere: at one offset every fully opaque pixel of Picture is
// found in Shot, and every fully transparent one shows one and the same background colour, so
// a picture drawn over another (the lines of one alignment inside those of another) is no
// match. The edges a widget blends into its background are not compared. A picture without an
// opaque pixel is found nowhere.
bool ContainsPicture(const QImage &Shot, const QImage &Picture);

// Path of a file under tests/data.
QString TestDataPath(const QString &relative);

} // namespace qvxtest
