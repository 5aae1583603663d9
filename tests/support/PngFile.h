#pragma once
#include "quenzo/frame/Bitmap.h"

#include <memory>
#include <string>

namespace quenzo::testing {

// Reads a PNG file into a bitmap; null when it cannot be read.
std::unique_ptr<TBitmap> readPng(const std::string& path);

} // namespace quenzo::testing
