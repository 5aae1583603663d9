// Codeword placement of TQRBitMap.
#include "quenzo/qr/QRBitMap.h"

#include "qr/QRLayout.h"

#include <limits>
#include <stdexcept>

namespace quenzo {

namespace {

// Column pairs from the right edge, upwards in the first pair and alternating
// after; the column of the vertical timing pattern is stepped over (QR Code:
// the pair left of column 6 is (5, 4)). In each row the right module comes
// before the left one; modules already taken by function patterns are
// skipped. Calls visit(x, y) for at most `limit` free modules, in order, and
// returns how many it visited; modules left unset at the end of a placement
// are the remainder modules.
template <class Visit>
std::size_t walkFreeModules(const FunctionMatrix& m, int timingColumn, std::size_t limit, Visit visit)
{
    const int width = m.width();
    const int height = m.height();
    std::size_t i = 0;
    bool upwards = true;
    for (int right = width - 1; right >= 1 && i < limit; right -= 2) {
        if (right == timingColumn)
            right = timingColumn - 1;
        for (int step = 0; step < height && i < limit; ++step) {
            const int y = upwards ? height - 1 - step : step;
            for (int x = right; x >= right - 1 && i < limit; --x) {
                if (m.get(x, y) != Cell::Unset)
                    continue;
                visit(x, y);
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

std::vector<std::uint32_t> TQRBitMap::placementOrder(const FunctionMatrix& functionPatterns, int timingColumn)
{
    std::vector<std::uint32_t> order;
    const auto width = static_cast<std::uint32_t>(functionPatterns.width());
    walkFreeModules(functionPatterns, timingColumn, std::numeric_limits<std::size_t>::max(), [&](int x, int y) {
        order.push_back(static_cast<std::uint32_t>(y) * width + static_cast<std::uint32_t>(x));
    });
    return order;
}

// bitAt(i) gives bit i of the data. A matrix that still holds only its
// function patterns takes the kept order; otherwise the walk finds the free
// modules (the same ones, in the same order, for a fresh matrix).
template <class BitAt>
void TQRBitMap::placeBits(std::size_t bits, BitAt bitAt)
{
    if (FFresh) {
        const std::vector<std::uint32_t>& order = FPrepared->dataOrder;
        FFresh = false;
        checkPlaced(order.size(), bits);
        Cell* cells = FBitmap.cells();
        for (std::size_t i = 0; i < bits; ++i)
            cells[order[i]] = bitAt(i) ? Cell::DataDark : Cell::DataLight;
        return;
    }
    std::size_t i = 0;
    const std::size_t placed = walkFreeModules(FBitmap, FLayout->timingLine, bits, [&](int x, int y) {
        set(x, y, bitAt(i) ? Cell::DataDark : Cell::DataLight);
        ++i;
    });
    checkPlaced(placed, bits);
}

void TQRBitMap::placeCodewords(std::span<const std::uint8_t> codewords)
{
    placeBits(codewords.size() * 8, [&](std::size_t i) { return (codewords[i / 8] >> (7 - i % 8)) & 1; });
}

void TQRBitMap::placeCodewords(std::span<const std::uint8_t> codewords, std::size_t shortIndex)
{
    if (shortIndex >= codewords.size()) {
        placeCodewords(codewords);
        return;
    }
    // Bits before the short codeword, its 4 low bits, then the rest.
    const std::size_t shortStart = shortIndex * 8;
    placeBits(codewords.size() * 8 - 4, [&](std::size_t i) {
        if (i < shortStart)
            return (codewords[i / 8] >> (7 - i % 8)) & 1;
        if (i < shortStart + 4)
            return (codewords[shortIndex] >> (3 - (i - shortStart))) & 1;
        const std::size_t j = i + 4;
        return (codewords[j / 8] >> (7 - j % 8)) & 1;
    });
}

} // namespace quenzo
