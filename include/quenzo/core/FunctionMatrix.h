#pragma once
// The build phase of a matrix symbol with function patterns (QR Code, Micro
// QR Code, Aztec Code): every module records what placed it, so that the
// codeword placement skips function patterns and masks touch only data
// modules. The finished symbol is a plain ModuleMatrix.
#include "quenzo/core/ModuleMatrix.h"

#include <cstdint>
#include <vector>

namespace quenzo {

// What placed a module, and its colour. The low bit is the colour (1 dark),
// the other bits the kind; an unset module is light. Masks apply to the
// kinds up to data (unset modules left after placement are remainder modules).
enum class Cell : std::uint8_t {
    Unset = 0,
    DataLight = 2,
    DataDark = 3,
    FinderLight = 4, // QR finder patterns, the Aztec bull's-eye
    FinderDark = 5,
    Separator = 6, // light border around a finder pattern
    AlignmentLight = 8,
    AlignmentDark = 9,
    TimingLight = 10,
    TimingDark = 11,
    FormatLight = 12, // QR format information, the Aztec mode message
    FormatDark = 13,
    VersionLight = 14,
    VersionDark = 15,
    DarkModule = 17,       // the fixed dark module beside QR's format information
    OrientationLight = 18, // Aztec orientation marks
    OrientationDark = 19,
    GridLight = 20, // Aztec reference grid
    GridDark = 21,
};

constexpr bool isDark(Cell c) { return (static_cast<unsigned>(c) & 1u) != 0; }
// Unset or data: the modules a mask applies to.
constexpr bool isMaskable(Cell c) { return static_cast<unsigned>(c) <= static_cast<unsigned>(Cell::DataDark); }
// The light or dark cell of the kind of `kind`.
constexpr Cell colour(Cell kind, bool dark)
{
    return static_cast<Cell>((static_cast<unsigned>(kind) & ~1u) | (dark ? 1u : 0u));
}
constexpr bool sameKind(Cell a, Cell b) { return colour(a, false) == colour(b, false); }

static_assert(!isDark(Cell::Unset) && isDark(Cell::DataDark) && isDark(Cell::DarkModule) && !isDark(Cell::Separator));
static_assert(isMaskable(Cell::Unset) && isMaskable(Cell::DataDark) && !isMaskable(Cell::FinderLight));
static_assert(colour(Cell::FormatLight, true) == Cell::FormatDark && colour(Cell::TimingDark, false) == Cell::TimingLight);

class FunctionMatrix {
public:
    FunctionMatrix() = default;
    // All modules unset.
    FunctionMatrix(int width, int height)
        : FWidth(width), FHeight(height), FCells(static_cast<std::size_t>(width) * height, Cell::Unset)
    {
    }

    int width() const { return FWidth; }
    int height() const { return FHeight; }
    Cell get(int x, int y) const { return FCells[index(x, y)]; }
    void set(int x, int y, Cell c) { FCells[index(x, y)] = c; }
    bool isDark(int x, int y) const { return quenzo::isDark(get(x, y)); }
    // The modules of the square [x0, x0 + side) x [y0, y0 + side), clipped to the matrix.
    void fillSquare(int x0, int y0, int side, Cell c)
    {
        for (int y = y0 < 0 ? 0 : y0; y < y0 + side && y < FHeight; ++y)
            for (int x = x0 < 0 ? 0 : x0; x < x0 + side && x < FWidth; ++x)
                set(x, y, c);
    }

    // The cells row by row, for loops that walk the whole matrix.
    const Cell* cells() const { return FCells.data(); }
    Cell* cells() { return FCells.data(); }

    // The dark modules.
    ModuleMatrix modules() const
    {
        ModuleMatrix m(FWidth, FHeight);
        const Cell* c = FCells.data();
        for (int y = 0; y < FHeight; ++y) {
            std::uint8_t* row = m.row(y);
            for (int x = 0; x < FWidth; ++x)
                row[x] = quenzo::isDark(*c++) ? 1 : 0;
        }
        return m;
    }

    friend bool operator==(const FunctionMatrix&, const FunctionMatrix&) = default;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * FWidth + x; }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<Cell> FCells;
};

} // namespace quenzo
