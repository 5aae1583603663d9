/*
 * Packs a symbol's dark modules twice, by rows and by columns, and scores it with the penalty
 * rules on lines of three words.
 */
#include "qr/QRPenalty.h"

#include <stdexcept>

namespace quenzo::qr {

PackedModules::PackedModules(int width, int height)
    : FWidth(width), FHeight(height), FRows(static_cast<std::size_t>(height)), FColumns(static_cast<std::size_t>(width))
{
    if (width < 1 || height < 1 || width > maxLineLength || height > maxLineLength)
        throw std::logic_error("QR penalty: symbol size out of range");
}

void PackedModules::set(int x, int y, bool dark)
{
    // Both copies are written together so that the row rules and the column rules see the same
    // symbol.
    FRows[static_cast<std::size_t>(y)].assign(lineOffset + x, dark);
    FColumns[static_cast<std::size_t>(x)].assign(lineOffset + y, dark);
}

int balancePenalty(long dark, long total)
{
    // The percentage truncates: 45 dark of 100 gives a deviation of 5, cut to 4, scoring 0, while
    // 38 of 100 gives 12 and scores 20.
    const long percent = dark * 100 / total;
    long deviation = percent >= 50 ? percent - 50 : 50 - percent;
    if (deviation > 0 && deviation % 5 == 0)
        --deviation;
    return static_cast<int>(10 * (deviation / 5));
}

int blockPenalty(const PackedModules& m) { return blockPenalty<3>(m.rows(), m.width()); }

QUENZO_POPCOUNT_CLONES int penaltyScore(const PackedModules& m)
{
    return penaltyScore<3>(m.rows(), m.columns());
}

} // namespace quenzo::qr
