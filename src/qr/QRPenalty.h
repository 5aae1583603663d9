#pragma once
// Penalty score of a masked QR Code symbol, by which the mask is chosen.
// The symbol is held packed twice, by rows and by columns, so that the rules
// run on whole words. The rules are templates over the words per line and
// defined here, so that the mask choice (QRMask.cpp) compiles them all into
// one function.
#include "qr/QRBitLine.h"

#include <span>
#include <utility>
#include <vector>

namespace quenzo::qr {

// Rule 1 along one row or column of `length` modules: every run of r >= 5
// modules of one colour scores 3 + (r - 5).
template <std::size_t N>
inline int runPenalty(const Line<N>& line, int length)
{
    // same[i]: module i equals module i - 1. A run of r modules leaves r - 1
    // such bits in a row and r - 4 positions ending four of them; so a run of
    // r >= 5 scores (r - 4) + 2 counted at these positions and at its start.
    const Line<N> same = ~(line ^ (line << 1)) & bitRange<N>(lineOffset + 1, length - 1);
    const Line<N> two = same & (same << 1);
    const Line<N> four = two & (two << 2);
    return four.count() + 2 * (four & ~(four << 1)).count();
}

// Rule 3 along one row or column: every dark-light-dark-dark-dark-light-dark
// pattern with four light modules before or after it scores 40 (beyond the
// symbol edge counts as light).
template <std::size_t N>
inline int finderPenalty(const Line<N>& dark)
{
    const Line<N> light = ~dark; // bits beyond the line are clear, that is light
    const Line<N> threeDark = dark & (dark >> 1) & (dark >> 2);    // bit i: modules i to i + 2 dark
    const Line<N> twoLight = light & (light >> 1);
    const Line<N> fourLight = twoLight & (twoLight >> 2);          // bit i: modules i to i + 3 light
    const Line<N> pattern = dark & (light >> 1) & (threeDark >> 2) & (light >> 5) & (dark >> 6);
    return 40 * (pattern & ((fourLight << 4) | (fourLight >> 7))).count();
}

// Rule 2: blocks of one colour, found greedily row by row and grown right
// and down; a block of a x b modules scores 3 (a - 1)(b - 1).
//
// A block starts at the top-left corner of a 2 x 2 square of one colour
// whose modules no earlier block took, visited row by row, left to right.
// It grows a column to the right and a row downwards in turn, each while
// all its new modules have the block's colour and are free, and stops
// growing altogether when it reaches the last row or column.
//
// Within one pair of rows the squares lie in runs; the block started at the
// first square of a run that does not grow downwards in its first step
// never will, and grows right to the end of the run: one block per run,
// scoring 3 for each square of the run. A run of one square whose block
// does grow downwards can only go on downwards. Those are counted with word
// operations; only longer runs whose first block grows downwards are
// followed module by module. The blocks of one pair of rows never reach
// into another run's columns, so the runs can be taken in any order.
template <std::size_t N>
class BlockRule {
public:
    BlockRule(std::span<const Line<N>> rows, int width)
        : FRows(rows), FWidth(width), FHeight(static_cast<int>(rows.size()))
    {
    }

    int score()
    {
        if (FWidth < 2 || FHeight < 2)
            return 0;
        int total = 0;
        // Squares start in the columns up to width - 2; a block that is to
        // grow must start left of width - 2, or it touches the right edge.
        const Line<N> squareColumns = bitRange<N>(lineOffset, FWidth - 1);
        const Line<N> growColumns = bitRange<N>(lineOffset, FWidth - 2);
        for (int y = 0; y + 1 < FHeight; ++y) {
            const Line<N>& top = row(y);
            const Line<N>& bottom = row(y + 1);
            const Line<N> taken = FTaken[index(y)] | FTaken[index(y + 1)];
            const Line<N> sameDown = ~(top ^ bottom);
            // Bit x: the square at columns x and x + 1 of rows y and y + 1
            // has one colour and no taken module.
            const Line<N> squares =
                sameDown & (sameDown >> 1) & ~(top ^ (top >> 1)) & ~(taken | (taken >> 1)) & squareColumns;
            if (squares.none())
                continue;
            if (y + 2 == FHeight) {
                total += lastRowsScore(squares);
                continue;
            }
            // The first step of a block at the start of a run: a column to
            // the right when the run has a second square, then the row below
            // across the block's width (2 or 3 modules) when all of its
            // modules match the block's colour and are free.
            const Line<N> below = ~(top ^ row(y + 2)) & ~FTaken[index(y + 2)];
            const Line<N> runStarts = squares & ~(squares << 1);
            const Line<N> longer = squares >> 1; // bit x: the run goes on after square x
            const Line<N> growsDown =
                runStarts & below & (below >> 1) & (~longer | (below >> 2)) & growColumns;
            // A run of one square whose block grows down can grow only
            // downwards; those blocks are followed together.
            const Line<N> pillars = growsDown & ~longer;
            Line<N> wholeRuns = squares & ~pillars;
            forEachBit(growsDown & longer, [&](int start) {
                const int end = firstClear(squares, start);
                wholeRuns &= ~bitRange<N>(start, end - start);
                // The blocks of the run one after another: each starts at the
                // first square its predecessor left free.
                for (int x = start; x < end;) {
                    const auto [width, height] = grow(x, y);
                    total += 3 * (width - 1) * (height - 1);
                    x += width;
                }
            });
            // One block per remaining run, two rows high and one module wider
            // than the run has squares. Only its lower row matters to the
            // rows still to come.
            total += 3 * wholeRuns.count();
            FTaken[index(y + 1)] |= wholeRuns | (wholeRuns << 1);
            if (!pillars.none())
                total += pillarsScore(pillars, y);
        }
        return total;
    }

private:
    static std::size_t index(int y) { return static_cast<std::size_t>(y); }
    const Line<N>& row(int y) const { return FRows[index(y)]; }

    // The last pair of rows: no block can grow, so each run of squares holds
    // blocks at its first, third, fifth ... square.
    static int lastRowsScore(const Line<N>& squares)
    {
        int total = 0;
        int next = 0; // the first square the last block left free
        forEachBit(squares, [&](int x) {
            if (x >= next) {
                total += 3;
                next = x + 2;
            }
        });
        return total;
    }

    // Blocks two modules wide, starting at the bits of `starts` in row y,
    // three rows high already: each grows downwards while the two modules of
    // the next row match its colour and are free.
    int pillarsScore(Line<N> starts, int y)
    {
        const Line<N>& top = row(y);
        int total = 3 * 2 * starts.count();
        for (int r = y + 1; r < y + 3; ++r)
            FTaken[index(r)] |= starts | (starts << 1);
        for (int r = y + 3; r < FHeight; ++r) {
            const Line<N> free = ~(row(r) ^ top) & ~FTaken[index(r)];
            starts &= free & (free >> 1);
            if (starts.none())
                break;
            total += 3 * starts.count();
            FTaken[index(r)] |= starts | (starts << 1);
        }
        return total;
    }

    // Grows the block whose top-left module is at bit x of row y, marks its
    // modules below row y as taken (row y is never looked at again) and
    // returns its width and height.
    std::pair<int, int> grow(int x, int y)
    {
        const bool colour = row(y).test(x);
        const int right = lineOffset + FWidth; // the first bit beyond the last column
        int width = 2;
        int height = 2;
        bool growRight = true;
        bool growDown = true;
        // While the block is narrower than a word: bit j of free(r) says
        // whether module x + j of row r has the block's colour and is not
        // taken; `column` holds those of all the block's rows.
        const auto free = [&](int r) {
            const Line<N> fits = (colour ? row(r) : ~row(r)) & ~FTaken[index(r)];
            return wordAt(fits, x);
        };
        std::uint64_t column = free(y) & free(y + 1);
        while ((growRight || growDown) && y + height < FHeight && x + width < right && width < 64) {
            if (growRight) {
                if ((column >> width) & 1)
                    ++width;
                else
                    growRight = false;
            }
            if (growDown) {
                const std::uint64_t below = free(y + height);
                const std::uint64_t span = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
                if ((below & span) == span) {
                    column &= below;
                    ++height;
                } else {
                    growDown = false;
                }
            }
        }
        // Wider blocks, module by module.
        const auto fits = [&](int r, int bit) { return row(r).test(bit) == colour && !FTaken[index(r)].test(bit); };
        while ((growRight || growDown) && y + height < FHeight && x + width < right) {
            if (growRight) {
                bool all = true;
                for (int r = y; r < y + height && all; ++r)
                    all = fits(r, x + width);
                if (all)
                    ++width;
                else
                    growRight = false;
            }
            if (growDown) {
                const Line<N> differs = colour ? ~row(y + height) : row(y + height);
                if (((FTaken[index(y + height)] | differs) & bitRange<N>(x, width)).none())
                    ++height;
                else
                    growDown = false;
            }
        }
        const Line<N> columns = bitRange<N>(x, width);
        for (int r = y + 1; r < y + height; ++r)
            FTaken[index(r)] |= columns;
        return {width, height};
    }

    std::span<const Line<N>> FRows;
    int FWidth;
    int FHeight;
    // Modules of blocks found so far, by row.
    std::array<Line<N>, Line<N>::maxLength> FTaken{};
};

template <std::size_t N>
inline int blockPenalty(std::span<const Line<N>> rows, int width)
{
    return BlockRule<N>(rows, width).score();
}

// Rule 4: 10 for every full 5 percent (a deviation of exactly 5, 10, ...
// counts one step less) that the dark proportion lies away from 50 percent.
int balancePenalty(long dark, long total);

// The sum of the four rules for a symbol given by its rows (module x of row
// y at bit lineOffset + x) and its columns (module y of column x at bit
// lineOffset + y).
template <std::size_t N>
inline int penaltyScore(std::span<const Line<N>> rows, std::span<const Line<N>> columns)
{
    const int width = static_cast<int>(columns.size());
    const int height = static_cast<int>(rows.size());
    int score = 0;
    long dark = 0;
    for (const Line<N>& row : rows) {
        score += runPenalty(row, width) + finderPenalty(row);
        dark += row.count();
    }
    for (const Line<N>& column : columns)
        score += runPenalty(column, height) + finderPenalty(column);
    return score + blockPenalty(rows, width) + balancePenalty(dark, static_cast<long>(width) * height);
}

// Dark modules (1 bits) of a symbol of up to maxLineLength modules per side,
// by rows and by columns.
class PackedModules {
public:
    PackedModules(int width, int height);

    int width() const { return FWidth; }
    int height() const { return FHeight; }
    bool get(int x, int y) const { return FRows[static_cast<std::size_t>(y)].test(lineOffset + x); }
    void set(int x, int y, bool dark);

    const std::vector<BitLine>& rows() const { return FRows; }
    const std::vector<BitLine>& columns() const { return FColumns; }

private:
    int FWidth;
    int FHeight;
    std::vector<BitLine> FRows;
    std::vector<BitLine> FColumns;
};

int blockPenalty(const PackedModules& modules);
int penaltyScore(const PackedModules& modules);

} // namespace quenzo::qr
