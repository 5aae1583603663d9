#pragma once
// Reads a symbol back with zxing-cpp and returns the decoder's whole result:
// raw bytes, symbology identifier, structured-append position and more.
#include "quenzo/frame/Bitmap.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/Result.h>

#include <optional>

namespace quenzo::testing {

// The first symbol zxing-cpp finds in the bitmap (converted to grey levels);
// nullopt when none is found.
std::optional<ZXing::Result> decodeResult(const TBitmap& image, ZXing::DecodeHints hints);

} // namespace quenzo::testing
