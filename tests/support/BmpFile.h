#pragma once
#include "quenzo/frame/Bitmap.h"

#include <memory>
#include <string>

namespace quenzo::testing {

// Reads a 24-bit uncompressed BMP file; null when the file is not one.
std::unique_ptr<TBitmap> readBmp(const std::string& path);

} // namespace quenzo::testing
