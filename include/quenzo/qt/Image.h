#pragma once
// A TBitmap's pixels as a Qt image.
#include "quenzo/frame/Bitmap.h"

#include <QImage>

namespace quenzo::qt {

// The bitmap's pixels as a 32-bit RGB image.
QImage toQImage(const TBitmap& bitmap);

} // namespace quenzo::qt
