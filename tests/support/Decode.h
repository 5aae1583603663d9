#pragma once
// Reads symbols back with zxing-cpp, an independent decoder.
#include "quenzo/frame/Bitmap.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>

#include <optional>
#include <string>

namespace quenzo::testing {

struct Decoded {
    std::string text; // UTF-8
    std::string symbologyIdentifier;
};

// Decodes the bitmap (converted to grey levels); nullopt when nothing is found.
std::optional<Decoded> decode(const TBitmap& image, ZXing::DecodeHints hints);

} // namespace quenzo::testing
