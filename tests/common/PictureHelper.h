#pragma once
// Pictures for tests: a graphic made from an image as a template or a file would bring it.
#include "Graphics_picture.h"

#include <QImage>

#include <memory>

namespace qvxtest {

// The image encoded as PNG and loaded back from those bytes, so the graphic keeps them as a
// loaded picture does.
std::unique_ptr<TPngImage> PngGraphic(const QImage &Image);

} // namespace qvxtest
