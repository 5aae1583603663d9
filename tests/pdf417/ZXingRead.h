#pragma once
// Reads a PDF417 symbol with zxing-cpp, keeping what the common decode helper
// drops: the raw bytes and the Macro PDF417 segment information.
#include "quenzo/frame/Bitmap.h"

#include <ZXing/ReadBarcode.h>

#include <optional>
#include <string>
#include <vector>

namespace quenzo::testing {

struct Pdf417Reading {
    std::string bytes; // the decoded content, byte for byte
    int sequenceIndex = -1;
    int sequenceSize = -1;
    std::string sequenceId;
};

inline std::optional<Pdf417Reading> readPdf417(const TBitmap& image)
{
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            grey[static_cast<std::size_t>(y) * image.Width() + x] = image.pixel(x, y) == clWhite ? 255 : 0;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryRotate(false);
    const ZXing::ImageView view(grey.data(), image.Width(), image.Height(), ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return Pdf417Reading{std::string(bytes.begin(), bytes.end()), result.sequenceIndex(), result.sequenceSize(),
                         result.sequenceId()};
}

} // namespace quenzo::testing
