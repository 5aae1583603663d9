/*
 * Reduces the full zxing-cpp result from decodeResult to the decoded text and symbology
 * identifier.
 */
#include "support/Decode.h"

#include "support/DecodeResult.h"

namespace quenzo::testing {

std::optional<Decoded> decode(const TBitmap& image, ZXing::DecodeHints hints)
{
    const auto result = decodeResult(image, hints);
    if (!result)
        return std::nullopt;
    return Decoded{result->text(), result->symbologyIdentifier()};
}

} // namespace quenzo::testing
