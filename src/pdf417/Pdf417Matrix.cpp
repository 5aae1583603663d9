#include "pdf417/Pdf417Matrix.h"

#include "pdf417/PatternTable.h"

#include <array>
#include <cassert>
#include <cstring>

namespace quenzo::pdf417 {

RowIndicators rowIndicators(int row, int rows, int columns, int ecLevel)
{
    const int base = 30 * (row / 3);
    const int rowsPart = (rows - 1) / 3;
    const int levelPart = 3 * ecLevel + (rows - 1) % 3;
    const int columnsPart = columns - 1;
    switch (row % 3) {
    case 0:
        return {base + rowsPart, base + columnsPart};
    case 1:
        return {base + levelPart, base + rowsPart};
    default:
        return {base + columnsPart, base + levelPart};
    }
}

namespace {

// The eight cells of every byte, its highest bit first, as one 64-bit word
// in memory order.
constexpr auto byteCells = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (std::size_t b = 0; b < 256; ++b)
        for (std::size_t i = 0; i < 8; ++i)
            t[b][i] = static_cast<std::uint8_t>(b >> (7 - i) & 1);
    return t;
}();

} // namespace

void putPattern(ModuleMatrix& m, int& x, int y, std::uint32_t pattern, int bits)
{
    // Every module written, light ones too: no branch on the pattern's bits,
    // which a processor cannot predict. The bits above a whole number of
    // bytes one by one, then eight cells a byte from the table.
    std::uint8_t* cell = m.row(y) + x;
    int b = bits;
    for (; b % 8 != 0; --b)
        *cell++ = static_cast<std::uint8_t>(pattern >> (b - 1) & 1);
    for (; b > 0; b -= 8, cell += 8)
        std::memcpy(cell, byteCells[pattern >> (b - 8) & 0xFF].data(), 8);
    x += bits;
}

ModuleMatrix pdf417Matrix(const TVector& codewords, int rows, int columns, int ecLevel, bool truncated)
{
    assert(static_cast<int>(codewords.size()) == rows * columns);
    ModuleMatrix m(pdf417WidthModules(columns, truncated), rows);
    std::size_t q = 0;
    for (int r = 0; r < rows; ++r) {
        const std::size_t cluster = static_cast<std::size_t>(r % 3) * CodewordCount;
        const auto pattern = [&](int codeword) { return codewordPatterns[cluster + static_cast<std::size_t>(codeword)]; };
        const RowIndicators indicators = rowIndicators(r, rows, columns, ecLevel);
        int x = 0;
        putPattern(m, x, r, startPattern, 17);
        putPattern(m, x, r, pattern(indicators.left), 17);
        for (int c = 0; c < columns; ++c)
            putPattern(m, x, r, pattern(codewords[q++]), 17);
        if (truncated) {
            putPattern(m, x, r, 1, 1);
        } else {
            putPattern(m, x, r, pattern(indicators.right), 17);
            putPattern(m, x, r, stopPattern, 18);
        }
    }
    return m;
}

} // namespace quenzo::pdf417
