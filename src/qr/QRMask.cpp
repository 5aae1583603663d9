#include "qr/QRMask.h"

#include "qr/QRFormatInfo.h"
#include "qr/QRLayout.h"
#include "qr/QRPenalty.h"
#include "quenzo/qr/QRBitMap.h"

#include <stdexcept>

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

Unmasked unmasked(const FunctionMatrix& cells)
{
    const int size = cells.width();
    Unmasked u{PackedModules(size, size), PackedModules(size, size)};
    const Cell* cell = cells.cells();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x, ++cell) {
            u.dark.add(x, y, isDark(*cell));
            u.maskable.add(x, y, isMaskable(*cell));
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

std::array<int, 8> maskPenalties(const FunctionMatrix& cells, int levelBits)
{
    const int size = cells.width();
    const Unmasked u = unmasked(cells);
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

int selectMask(const FunctionMatrix& cells, int levelBits)
{
    return bestMask(maskPenalties(cells, levelBits));
}

int selectQrMask(const TQRBitMap& matrix, int levelBits) { return selectMask(matrix.cells(), levelBits); }

int microMaskScore(const ModuleMatrix& symbol)
{
    const int w = symbol.width();
    const int h = symbol.height();
    int sum1 = 0;
    for (int y = 1; y < h; ++y)
        sum1 += symbol.get(w - 1, y);
    int sum2 = 0;
    for (int x = 0; x < w; ++x)
        sum2 += symbol.get(x, h - 1);
    return sum1 <= sum2 ? sum1 * 16 + sum2 : sum2 * 16 + sum1;
}

int selectMicroMask(const TQRBitMap& matrix, int symbolNumber)
{
    // The score reads only the right and the bottom edge, where neither the
    // format information nor anything but data, remainder and timing modules
    // lie: each mask is scored on those modules alone, without masking the
    // whole symbol. The symbol number does not change the choice.
    (void)symbolNumber;
    const FunctionMatrix& cells = matrix.cells();
    const SymbolLayout& layout = matrix.layout();
    const int w = cells.width();
    const int h = cells.height();
    // The edge modules once, each giving its colour under every mask.
    std::array<int, 8> sum1{}, sum2{};
    // i and j: the row and the column within the masks' period.
    const auto count = [&](int x, int y, int i, int j, std::array<int, 8>& sums) {
        const Cell v = cells.get(x, y);
        const unsigned dark = isDark(v) ? 1u : 0u;
        const unsigned invert =
            isMaskable(v) ? maskPeriods[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 0u;
        for (int mask = 0; mask < layout.maskCount; ++mask)
            sums[static_cast<std::size_t>(mask)] +=
                static_cast<int>(dark ^ ((invert >> layout.maskPatterns[static_cast<std::size_t>(mask)]) & 1u));
    };
    const int lastColumn = (w - 1) % maskPeriod;
    for (int y = 1, i = 1; y < h; ++y, i = i + 1 == maskPeriod ? 0 : i + 1)
        count(w - 1, y, i, lastColumn, sum1);
    const int lastRow = (h - 1) % maskPeriod;
    for (int x = 0, j = 0; x < w; ++x, j = j + 1 == maskPeriod ? 0 : j + 1)
        count(x, h - 1, lastRow, j, sum2);
    int best = 0;
    int bestScore = -1;
    for (int mask = 0; mask < layout.maskCount; ++mask) {
        const int s1 = sum1[static_cast<std::size_t>(mask)];
        const int s2 = sum2[static_cast<std::size_t>(mask)];
        const int score = s1 <= s2 ? s1 * 16 + s2 : s2 * 16 + s1;
        if (score > bestScore) {
            best = mask;
            bestScore = score;
        }
    }
    return best;
}

} // namespace quenzo::qr

namespace quenzo {

void TQRBitMap::placeMask(int formatValue) { placeMask(formatValue, FLayout->chooseMask(*this, formatValue)); }

void TQRBitMap::placeMask(int formatValue, int mask)
{
    if (mask < 0 || mask >= FLayout->maskCount)
        throw std::logic_error("QR mask: no such mask in the symbol family");
    placeFormatInfo(FLayout->formatBits(formatValue, mask));
    if (FLayout->versionInfoFrom > 0 && FcodeVersion >= FLayout->versionInfoFrom)
        placeVersionInfo(qr::versionInfoBits(FcodeVersion));
    applyMask(mask);
    FMask = mask;
    FFresh = false; // the mask has turned the free modules into data modules
}

// Data and remainder modules become dark data modules where the colour and
// the mask condition differ.
void TQRBitMap::applyMask(int mask)
{
    const int pattern = FLayout->maskPatterns[static_cast<std::size_t>(mask)];
    if (FPrepared) {
        // Only the data modules can change: visit those alone.
        Cell* cells = FBitmap.cells();
        const std::vector<std::uint32_t>& order = FPrepared->dataOrder;
        const std::uint8_t* patterns = FPrepared->dataMaskPatterns.data();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const unsigned v = static_cast<unsigned>(cells[order[k]]);
            const unsigned invert = (patterns[k] >> pattern) & 1u;
            cells[order[k]] = static_cast<Cell>(static_cast<unsigned>(Cell::DataLight) | ((v & 1u) ^ invert));
        }
        return;
    }
    Cell* cell = FBitmap.cells();
    const int width = FBitmap.width();
    const int height = FBitmap.height();
    for (int y = 0; y < height; ++y) {
        const auto& periodRow = qr::maskPeriods[static_cast<std::size_t>(y % qr::maskPeriod)];
        for (int x = 0, j = 0; x < width; ++x, ++cell, j = j + 1 == qr::maskPeriod ? 0 : j + 1) {
            const Cell v = *cell;
            const unsigned invert = (periodRow[static_cast<std::size_t>(j)] >> pattern) & 1u;
            const auto masked = static_cast<Cell>(static_cast<unsigned>(Cell::DataLight) |
                                                  ((static_cast<unsigned>(v) & 1u) ^ invert));
            *cell = isMaskable(v) ? masked : v;
        }
    }
}

} // namespace quenzo
