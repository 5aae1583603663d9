#include "qr/QRMask.h"

#include "qr/QRFormatInfo.h"
#include "qr/QRPenalty.h"
#include "quenzo/qr/QRBitMap.h"

namespace quenzo::qr {

namespace {

// Mask patterns as bit lines: by row (entry [mask][i % 12], bit lineOffset + j)
// and by column (entry [mask][j % 12], bit lineOffset + i).
using PatternTable = std::array<std::array<BitLine, maskPeriod>, 8>;

constexpr PatternTable makePatterns(bool byColumn)
{
    PatternTable t{};
    for (int m = 0; m < 8; ++m)
        for (int a = 0; a < maskPeriod; ++a)
            for (int b = 0; b < maxLineLength; ++b)
                if (byColumn ? maskCondition(m, b, a) : maskCondition(m, a, b))
                    t[static_cast<std::size_t>(m)][static_cast<std::size_t>(a)].set(lineOffset + b);
    return t;
}
constexpr PatternTable rowPatterns = makePatterns(false);
constexpr PatternTable columnPatterns = makePatterns(true);

// The symbol before masking: its dark modules (version information written
// in, the same under every mask) and the modules a mask applies to.
struct Unmasked {
    PackedModules dark;
    PackedModules maskable;
};

Unmasked unmasked(std::span<const std::int8_t> cells, int size)
{
    Unmasked u{PackedModules(size, size), PackedModules(size, size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int v = cells[static_cast<std::size_t>(y) * size + x];
            u.dark.add(x, y, TQRBitMap::isBlackValue(v));
            u.maskable.add(x, y, v == TQRBitMap::Empty || v == 0 || v == 16);
        }
    const int version = (size - 17) / 4;
    if (version >= 7) {
        const int bits = versionInfoBits(version);
        for (int k = 0; k < 18; ++k)
            for (const ModulePosition p : versionInfoPositions(k, size))
                u.dark.set(p.x, p.y, (bits >> k) & 1);
    }
    return u;
}

void applyPatterns(const std::vector<BitLine>& dark, const std::vector<BitLine>& maskable,
                   const std::array<BitLine, maskPeriod>& patterns, std::vector<BitLine>& out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = dark[i] ^ (maskable[i] & patterns[i % maskPeriod]);
}

} // namespace

std::array<int, 8> maskPenalties(std::span<const std::int8_t> cells, int size, int levelBits)
{
    const Unmasked u = unmasked(cells, size);
    PackedModules masked(size, size);
    std::array<int, 8> penalties{};
    for (int mask = 0; mask < 8; ++mask) {
        const auto m = static_cast<std::size_t>(mask);
        applyPatterns(u.dark.rows(), u.maskable.rows(), rowPatterns[m], masked.rows());
        applyPatterns(u.dark.columns(), u.maskable.columns(), columnPatterns[m], masked.columns());
        const int format = formatInfoBits(levelBits, mask);
        for (int k = 0; k < 15; ++k)
            for (const ModulePosition p : formatInfoPositions(k, size))
                masked.set(p.x, p.y, (format >> k) & 1);
        penalties[m] = penaltyScore(masked);
    }
    return penalties;
}

int bestMask(const std::array<int, 8>& penalties)
{
    int best = 0;
    for (int mask = 1; mask < 8; ++mask)
        if (penalties[static_cast<std::size_t>(mask)] < penalties[static_cast<std::size_t>(best)])
            best = mask;
    return best;
}

int selectMask(std::span<const std::int8_t> cells, int size, int levelBits)
{
    return bestMask(maskPenalties(cells, size, levelBits));
}

} // namespace quenzo::qr

namespace quenzo {

void TQRBitMap::placeMask(int levelBits)
{
    const int mask = qr::selectMask(FBitmap, FmaxX, levelBits);
    placeFormatInfo(qr::formatInfoBits(levelBits, mask));
    if (FcodeVersion >= 7)
        placeVersionInfo(qr::versionInfoBits(FcodeVersion));
    applyMask(mask);
    FMask = mask;
}

void TQRBitMap::applyMask(int mask)
{
    std::int8_t* cell = FBitmap.data();
    const int width = FmaxX;
    const int height = FmaxY;
    for (int y = 0; y < height; ++y) {
        const auto& periodRow = qr::maskPeriods[static_cast<std::size_t>(y % qr::maskPeriod)];
        for (int x = 0, j = 0; x < width; ++x, ++cell, j = j + 1 == qr::maskPeriod ? 0 : j + 1) {
            const int v = *cell;
            const int invert = (periodRow[static_cast<std::size_t>(j)] >> mask) & 1;
            const int masked = ((v == 16 ? 1 : 0) ^ invert) << 4;
            *cell = static_cast<std::int8_t>(v == Empty || v == 0 || v == 16 ? masked : v);
        }
    }
}

} // namespace quenzo
