#include "datamatrix/Placement.h"
#include "datamatrix/SizeTable.h"

#include <array>
#include <cassert>

namespace quenzo::datamatrix {

namespace {

// A module of a corner shape; negative row or column: counted from the bottom
// or the right (-1 is the last).
struct Spot {
    int row, col;
};

class Placer {
public:
    Placer(int nrow, int ncol) : FRows(nrow), FCols(ncol), FArray(static_cast<std::size_t>(nrow) * ncol, 0) {}

    Placement run();

private:
    // Whether the entry at (row, col) is still unassigned. The emptiness
    // tests of the walk may look one row past the end (or one column past a
    // row end, into the next row); past the end counts as unassigned.
    bool isEmpty(int row, int col) const
    {
        const std::size_t i = static_cast<std::size_t>(row) * FCols + col;
        return i >= FArray.size() || FArray[i] == 0;
    }

    void module(int row, int col, int chr, int bit)
    {
        if (row < 0) {
            row += FRows;
            col += 4 - ((FRows + 4) % 8);
        }
        if (col < 0) {
            col += FCols;
            row += 4 - ((FCols + 4) % 8);
        }
        assert(row >= 0 && row < FRows && col >= 0 && col < FCols);
        FArray[static_cast<std::size_t>(row) * FCols + col] = static_cast<std::uint16_t>(10 * chr + bit);
    }

    // The regular shape: bits 1 to 8 of one codeword around (row, col).
    void utah(int row, int col, int chr)
    {
        module(row - 2, col - 2, chr, 1);
        module(row - 2, col - 1, chr, 2);
        module(row - 1, col - 2, chr, 3);
        module(row - 1, col - 1, chr, 4);
        module(row - 1, col, chr, 5);
        module(row, col - 2, chr, 6);
        module(row, col - 1, chr, 7);
        module(row, col, chr, 8);
    }

    void corner(const std::array<Spot, 8>& spots, int chr)
    {
        for (int bit = 0; bit < 8; ++bit) {
            const Spot& s = spots[bit];
            module(s.row < 0 ? FRows + s.row : s.row, s.col < 0 ? FCols + s.col : s.col, chr, bit + 1);
        }
    }

    int FRows;
    int FCols;
    Placement FArray;
};

// The four corner shapes.
constexpr std::array<Spot, 8> corner1{{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
constexpr std::array<Spot, 8> corner2{{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}};
constexpr std::array<Spot, 8> corner3{{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
constexpr std::array<Spot, 8> corner4{{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}};

Placement Placer::run()
{
    int chr = 1;
    int row = 4;
    int col = 0;
    do {
        if (row == FRows && col == 0)
            corner(corner1, chr++);
        if (row == FRows - 2 && col == 0 && FCols % 4 != 0)
            corner(corner2, chr++);
        if (row == FRows - 2 && col == 0 && FCols % 8 == 4)
            corner(corner3, chr++);
        if (row == FRows + 4 && col == 2 && FCols % 8 == 0)
            corner(corner4, chr++);
        // Sweep up and to the right.
        do {
            if (row < FRows && col >= 0 && isEmpty(row, col))
                utah(row, col, chr++);
            row -= 2;
            col += 2;
        } while (row >= 0 && col < FCols);
        row += 1;
        col += 3;
        // Sweep down and to the left.
        do {
            if (row >= 0 && col < FCols && isEmpty(row, col))
                utah(row, col, chr++);
            row += 2;
            col -= 2;
        } while (row < FRows && col >= 0);
        row += 3;
        col += 1;
    } while (row < FRows || col < FCols);
    // The lower-right corner, when the walk left it unfilled.
    if (FArray.back() == 0) {
        FArray.back() = 1;
        FArray[FArray.size() - FCols - 2] = 1;
    }
    return std::move(FArray);
}

std::array<Placement, formatCount> computeAll()
{
    std::array<Placement, formatCount> all;
    for (int i = 1; i < formatCount; ++i)
        all[i] = computePlacement(symbolSizes[i].maprows, symbolSizes[i].mapcols);
    return all;
}

} // namespace

Placement computePlacement(int nrow, int ncol)
{
    return Placer(nrow, ncol).run();
}

const Placement& placementFor(TFormat format)
{
    static const std::array<Placement, formatCount> all = computeAll();
    return all[static_cast<std::size_t>(format)];
}

} // namespace quenzo::datamatrix
