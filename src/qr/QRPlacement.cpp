// Codeword placement of TQRBitMap.
#include "quenzo/qr/QRBitMap.h"

#include <stdexcept>

namespace quenzo {

// Column pairs from the right edge, upwards in the first pair and alternating
// after; the pair left of the vertical timing pattern (column 6) is (5, 4).
// In each row the right module comes before the left one; modules already
// taken by function patterns are skipped. Modules left empty at the end are
// the remainder modules.
void TQRBitMap::placeCodewords(std::span<const std::uint8_t> codewords)
{
    const std::size_t bits = codewords.size() * 8;
    std::size_t i = 0;
    bool upwards = true;
    for (int right = FmaxX - 1; right >= 1 && i < bits; right -= 2) {
        if (right == 6)
            right = 5;
        for (int step = 0; step < FmaxY && i < bits; ++step) {
            const int y = upwards ? FmaxY - 1 - step : step;
            for (int x = right; x >= right - 1 && i < bits; --x) {
                if (getBit(x, y) != Empty)
                    continue;
                const bool dark = (codewords[i / 8] >> (7 - i % 8)) & 1;
                set(x, y, dark ? 16 : 0);
                ++i;
            }
        }
        upwards = !upwards;
    }
    if (i < bits)
        throw std::logic_error("QR placement: more codewords than the data region holds");
}

} // namespace quenzo
