/*
 * Converts the bitmap to 8-bit luminance and hands it to zxing-cpp, returning the result only when
 * it is valid.
 */
#include "support/DecodeResult.h"

#include <ZXing/ReadBarcode.h>

#include <vector>

namespace quenzo::testing {

std::optional<ZXing::Result> decodeResult(const TBitmap& image, ZXing::DecodeHints hints)
{
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const TColor c = image.pixel(x, y);
            // Integer weights of 299, 587 and 114 per thousand: pure red 255 gives 255*299/1000 =
            // 76.
            grey[static_cast<std::size_t>(y) * image.Width() + x] =
                static_cast<std::uint8_t>((GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000);
        }
    // The view points into grey, which stays alive until ReadBarcode returns.
    const ZXing::ImageView view(grey.data(), image.Width(), image.Height(), ZXing::ImageFormat::Lum);
    ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

} // namespace quenzo::testing
