// Codeword placement of TQRBitMap.
#include "quenzo/qr/QRBitMap.h"

#include "qr/QRLayout.h"

#include <stdexcept>

namespace quenzo {

namespace {

// Column pairs from the right edge, upwards in the first pair and alternating
// after; the column of the vertical timing pattern is stepped over (QR Code:
// the pair left of column 6 is (5, 4)). In each row the right module comes
// before the left one; modules already taken by function patterns are
// skipped. Modules left unset at the end are the remainder modules.
// bitAt(i) gives bit i of the data; returns the number of bits placed.
template <class BitAt>
std::size_t placeBits(FunctionMatrix& m, int timingColumn, std::size_t bits, BitAt bitAt)
{
    const int width = m.width();
    const int height = m.height();
    std::size_t i = 0;
    bool upwards = true;
    for (int right = width - 1; right >= 1 && i < bits; right -= 2) {
        if (right == timingColumn)
            right = timingColumn - 1;
        for (int step = 0; step < height && i < bits; ++step) {
            const int y = upwards ? height - 1 - step : step;
            for (int x = right; x >= right - 1 && i < bits; --x) {
                if (m.get(x, y) != Cell::Unset)
                    continue;
                m.set(x, y, bitAt(i) ? Cell::DataDark : Cell::DataLight);
                ++i;
            }
        }
        upwards = !upwards;
    }
    return i;
}

void checkPlaced(std::size_t placed, std::size_t bits)
{
    if (placed < bits)
        throw std::logic_error("QR placement: more codewords than the data region holds");
}

} // namespace

void TQRBitMap::placeCodewords(std::span<const std::uint8_t> codewords)
{
    const std::size_t bits = codewords.size() * 8;
    checkPlaced(placeBits(FBitmap, FLayout->timingLine, bits,
                          [&](std::size_t i) { return (codewords[i / 8] >> (7 - i % 8)) & 1; }),
                bits);
}

void TQRBitMap::placeCodewords(std::span<const std::uint8_t> codewords, std::size_t shortIndex)
{
    if (shortIndex >= codewords.size()) {
        placeCodewords(codewords);
        return;
    }
    // Bits before the short codeword, its 4 low bits, then the rest.
    const std::size_t shortStart = shortIndex * 8;
    const std::size_t bits = codewords.size() * 8 - 4;
    checkPlaced(placeBits(FBitmap, FLayout->timingLine, bits,
                          [&](std::size_t i) {
                              if (i < shortStart)
                                  return (codewords[i / 8] >> (7 - i % 8)) & 1;
                              if (i < shortStart + 4)
                                  return (codewords[shortIndex] >> (3 - (i - shortStart))) & 1;
                              const std::size_t j = i + 4;
                              return (codewords[j / 8] >> (7 - j % 8)) & 1;
                          }),
                bits);
}

} // namespace quenzo
