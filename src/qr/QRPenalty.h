#pragma once
// Penalty score of a masked QR Code symbol, by which the mask is chosen.
// The symbol is held packed twice, by rows and by columns, so that the rules
// run on whole words.
#include "qr/QRBitLine.h"

#include <vector>

namespace quenzo::qr {

// Dark modules (1 bits) of a symbol of up to maxLineLength modules per side.
class PackedModules {
public:
    PackedModules(int width, int height);

    int width() const { return FWidth; }
    int height() const { return FHeight; }
    bool get(int x, int y) const { return FRows[static_cast<std::size_t>(y)].test(lineOffset + x); }
    void set(int x, int y, bool dark);
    // Sets the module dark when `dark` and leaves it otherwise.
    void add(int x, int y, bool dark)
    {
        const int cx = lineOffset + x;
        const int cy = lineOffset + y;
        FRows[static_cast<std::size_t>(y)].w[static_cast<std::size_t>(cx / 64)] |= std::uint64_t{dark} << (cx % 64);
        FColumns[static_cast<std::size_t>(x)].w[static_cast<std::size_t>(cy / 64)] |= std::uint64_t{dark} << (cy % 64);
    }

    // Row y holds module x at bit lineOffset + x; column x holds module y at
    // bit lineOffset + y. No other bits are set.
    std::vector<BitLine>& rows() { return FRows; }
    std::vector<BitLine>& columns() { return FColumns; }
    const std::vector<BitLine>& rows() const { return FRows; }
    const std::vector<BitLine>& columns() const { return FColumns; }

private:
    int FWidth;
    int FHeight;
    std::vector<BitLine> FRows;
    std::vector<BitLine> FColumns;
};

// Rule 1 along one row or column: every run of r >= 5 modules of one colour
// scores 3 + (r - 5).
int runPenalty(const BitLine& line, int length);
// Rule 3 along one row or column: every dark-light-dark-dark-dark-light-dark
// pattern with four light modules before or after it scores 40 (beyond the
// symbol edge counts as light).
int finderPenalty(const BitLine& line);
// Rule 2: blocks of one colour, found greedily row by row and grown right
// and down; a block of a x b modules scores 3 (a - 1)(b - 1).
int blockPenalty(const PackedModules& modules);
// Rule 4: 10 for every full 5 percent (a deviation of exactly 5, 10, ...
// counts one step less) that the dark proportion lies away from 50 percent.
int balancePenalty(long dark, long total);

// The sum of the four rules.
int penaltyScore(const PackedModules& modules);

} // namespace quenzo::qr
