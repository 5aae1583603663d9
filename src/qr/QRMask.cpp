#include "qr/QRMask.h"

#include "qr/QRFormatInfo.h"
#include "qr/QRLayout.h"
#include "qr/QRPenalty.h"
#include "quenzo/qr/QRBitMap.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace quenzo::qr {

namespace {

// Mask patterns as bit lines: by row (entry [mask][i % 12], bit lineOffset + j)
// and by column (entry [mask][j % 12], bit lineOffset + i).
template <std::size_t N>
using PatternTable = std::array<std::array<Line<N>, maskPeriod>, 8>;

template <std::size_t N>
constexpr PatternTable<N> makePatterns(bool byColumn)
{
    PatternTable<N> t{};
    for (int m = 0; m < 8; ++m)
        for (int a = 0; a < maskPeriod; ++a)
            for (int b = 0; b < Line<N>::maxLength; ++b)
                if (byColumn ? maskCondition(m, b, a) : maskCondition(m, a, b))
                    t[static_cast<std::size_t>(m)][static_cast<std::size_t>(a)].set(lineOffset + b);
    return t;
}
template <std::size_t N>
constexpr PatternTable<N> rowPatterns = makePatterns<N>(false);
template <std::size_t N>
constexpr PatternTable<N> columnPatterns = makePatterns<N>(true);

// A square bit matrix of 64 N lines of N words, the symbol's lines at
// lineOffset + y: it turns rows into columns by transposing.
template <std::size_t N>
using BitSquare = std::array<Line<N>, 64 * N>;

// Bit k of the result is bit 8 k of `bytes` (the low bit of byte k).
constexpr std::uint64_t gatherLowBits(std::uint64_t bytes)
{
    return ((bytes & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}
static_assert(gatherLowBits(0x0100010000000101u) == 0b10100011u);

// Up to 8 cells, cell k in byte k.
std::uint64_t cellBytes(const Cell* cells, int count)
{
    std::uint64_t bytes = 0;
    if (count == 8 && std::endian::native == std::endian::little) {
        std::memcpy(&bytes, cells, 8);
        return bytes;
    }
    for (int k = 0; k < count; ++k)
        bytes |= std::uint64_t{static_cast<std::uint8_t>(cells[k])} << (8 * k);
    return bytes;
}

// The dark modules of the cells and the modules a mask applies to, each row
// at bit lineOffset + x of line lineOffset + y. Eight cells at a time:
// the colour is a cell's low bit, and the maskable kinds (unset, data) are
// those below 4.
template <std::size_t N>
void packRows(const FunctionMatrix& cells, BitSquare<N>& dark, BitSquare<N>& maskable)
{
    const int size = cells.width();
    for (int y = 0; y < size; ++y) {
        const Cell* row = cells.cells() + static_cast<std::ptrdiff_t>(y) * size;
        Line<N> darkRow, maskRow;
        for (int x = 0; x < size; x += 8) {
            const int count = size - x < 8 ? size - x : 8;
            const std::uint64_t bytes = cellBytes(row + x, count);
            const std::uint64_t kinds = (bytes >> 2) & 0x3F3F3F3F3F3F3F3Fu; // cell / 4 in each byte
            const std::uint64_t above = (kinds + 0x7F7F7F7F7F7F7F7Fu) >> 7;  // low bit set where cell / 4 > 0
            const std::uint64_t valid = (std::uint64_t{1} << count) - 1;
            const auto word = static_cast<std::size_t>(x / 64);
            darkRow.w[word] |= gatherLowBits(bytes) << (x % 64);
            maskRow.w[word] |= (~gatherLowBits(above) & valid) << (x % 64);
        }
        dark[static_cast<std::size_t>(lineOffset + y)] = darkRow << lineOffset;
        maskable[static_cast<std::size_t>(lineOffset + y)] = maskRow << lineOffset;
    }
}

// Transposes the 64 x 64 bit matrix a: bit j of a[i] becomes bit i of a[j].
// Blocks of 32, 16, ... 1 bits trade places across the diagonal.
void transpose64(std::array<std::uint64_t, 64>& a)
{
    std::uint64_t keep = 0x00000000FFFFFFFFu; // the low half of each block pair
    for (int j = 32; j != 0; j >>= 1, keep ^= keep << j)
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[static_cast<std::size_t>(k)] >> j) ^ a[static_cast<std::size_t>(k | j)]) & keep;
            a[static_cast<std::size_t>(k)] ^= t << j;
            a[static_cast<std::size_t>(k | j)] ^= t;
        }
}

// Bit j of line i of `rows` becomes bit i of line j.
template <std::size_t N>
void transpose(const BitSquare<N>& rows, BitSquare<N>& columns)
{
    std::array<std::uint64_t, 64> block;
    for (std::size_t bi = 0; bi < N; ++bi)
        for (std::size_t bj = 0; bj < N; ++bj) {
            for (std::size_t k = 0; k < 64; ++k)
                block[k] = rows[64 * bi + k].w[bj];
            transpose64(block);
            for (std::size_t k = 0; k < 64; ++k)
                columns[64 * bj + k].w[bi] = block[k];
        }
}

// The penalties of the eight masks, with lines of N words.
template <std::size_t N>
std::array<int, 8> scoreMasks(const FunctionMatrix& cells, int levelBits)
{
    const int size = cells.width();
    // The symbol before masking: its dark modules (version information
    // written in, the same under every mask) and the modules a mask applies
    // to, by rows and by columns.
    BitSquare<N> darkRows{}, maskRows{}, darkColumns, maskColumns;
    packRows<N>(cells, darkRows, maskRows);
    const int version = (size - 17) / 4;
    if (version >= 7) {
        const int bits = versionInfoBits(version);
        for (int k = 0; k < 18; ++k)
            for (const ModulePosition p : versionInfoPositions(k, size))
                darkRows[static_cast<std::size_t>(lineOffset + p.y)].assign(lineOffset + p.x, (bits >> k) & 1);
    }
    // The format information's modules start light and unmasked; each mask
    // then darkens those of its own format bits.
    std::array<std::array<ModulePosition, 2>, 15> formatPlaces;
    for (int k = 0; k < 15; ++k) {
        formatPlaces[static_cast<std::size_t>(k)] = formatInfoPositions(k, size);
        for (const ModulePosition p : formatPlaces[static_cast<std::size_t>(k)]) {
            darkRows[static_cast<std::size_t>(lineOffset + p.y)].reset(lineOffset + p.x);
            maskRows[static_cast<std::size_t>(lineOffset + p.y)].reset(lineOffset + p.x);
        }
    }
    transpose<N>(darkRows, darkColumns);
    transpose<N>(maskRows, maskColumns);

    std::array<Line<N>, Line<N>::maxLength> rows, columns;
    const auto lines = static_cast<std::size_t>(size);
    std::array<int, 8> penalties{};
    for (std::size_t m = 0; m < 8; ++m) {
        for (std::size_t i = 0, period = 0; i < lines; ++i, period = period + 1 == maskPeriod ? 0 : period + 1) {
            const std::size_t line = lineOffset + i;
            rows[i] = darkRows[line] ^ (maskRows[line] & rowPatterns<N>[m][period]);
            columns[i] = darkColumns[line] ^ (maskColumns[line] & columnPatterns<N>[m][period]);
        }
        const auto format = static_cast<unsigned>(formatInfoBits(levelBits, static_cast<int>(m)));
        for (unsigned dark = format; dark != 0; dark &= dark - 1)
            for (const ModulePosition p : formatPlaces[static_cast<std::size_t>(std::countr_zero(dark))]) {
                rows[static_cast<std::size_t>(p.y)].set(lineOffset + p.x);
                columns[static_cast<std::size_t>(p.x)].set(lineOffset + p.y);
            }
        penalties[m] = penaltyScore<N>(std::span(rows.data(), lines), std::span(columns.data(), lines));
    }
    return penalties;
}

} // namespace

// Lines of one, two or three words: the fewer, the faster the rules run.
QUENZO_POPCOUNT_CLONES std::array<int, 8> maskPenalties(const FunctionMatrix& cells, int levelBits)
{
    const int size = cells.width();
    if (size <= Line<1>::maxLength)
        return scoreMasks<1>(cells, levelBits);
    if (size <= Line<2>::maxLength)
        return scoreMasks<2>(cells, levelBits);
    if (size <= Line<3>::maxLength)
        return scoreMasks<3>(cells, levelBits);
    throw std::logic_error("QR mask: symbol size out of range");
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
