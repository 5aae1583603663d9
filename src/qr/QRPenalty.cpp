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
    BitLine& row = FRows[static_cast<std::size_t>(y)];
    BitLine& column = FColumns[static_cast<std::size_t>(x)];
    if (dark) {
        row.set(lineOffset + x);
        column.set(lineOffset + y);
    } else {
        row.reset(lineOffset + x);
        column.reset(lineOffset + y);
    }
}

namespace {

// The rules for one line, inlined into penaltyScore below.
inline int runScore(const BitLine& line, int length)
{
    // same[i]: module i equals module i - 1. A run of r modules leaves r - 1
    // such bits in a row and r - 4 positions ending four of them; so a run of
    // r >= 5 scores (r - 4) + 2 counted at these positions and at its start.
    const BitLine same = ~(line ^ (line << 1)) & bitRange(lineOffset + 1, length - 1);
    const BitLine four = same & (same << 1) & (same << 2) & (same << 3);
    return four.count() + 2 * (four & ~(four << 1)).count();
}

inline int finderScore(const BitLine& dark)
{
    const BitLine light = ~dark; // bits beyond the line are clear, that is light
    const BitLine pattern =
        dark & (light >> 1) & (dark >> 2) & (dark >> 3) & (dark >> 4) & (light >> 5) & (dark >> 6);
    const BitLine before = (light << 1) & (light << 2) & (light << 3) & (light << 4);
    const BitLine after = (light >> 7) & (light >> 8) & (light >> 9) & (light >> 10);
    return 40 * (pattern & (before | after)).count();
}

} // namespace

int runPenalty(const BitLine& line, int length) { return runScore(line, length); }

int finderPenalty(const BitLine& dark) { return finderScore(dark); }

namespace {

class BlockFinder {
public:
    explicit BlockFinder(const PackedModules& m) : FRows(m.rows()), FTaken(m.rows().size()), FW(m.width()), FH(m.height())
    {
    }

    int score()
    {
        int total = 0;
        const BitLine starts = bitRange(lineOffset, FW - 1);
        for (int y = 0; y + 1 < FH; ++y) {
            const BitLine& r0 = row(y);
            const BitLine& r1 = row(y + 1);
            // Top-left corners of 2 x 2 squares of one colour whose modules are
            // not yet taken; blocks found in this row may still take some.
            const BitLine free = ~(taken(y) | (taken(y) >> 1) | taken(y + 1) | (taken(y + 1) >> 1));
            const BitLine square = ~(r0 ^ (r0 >> 1)) & ~(r1 ^ (r1 >> 1)) & ~(r0 ^ r1) & free & starts;
            forEachBit(square, [&](int b) {
                if (!taken(y).test(b) && !taken(y).test(b + 1) && !taken(y + 1).test(b) && !taken(y + 1).test(b + 1))
                    total += grow(b - lineOffset, y);
            });
        }
        return total;
    }

private:
    const BitLine& row(int y) const { return FRows[static_cast<std::size_t>(y)]; }
    BitLine& taken(int y) { return FTaken[static_cast<std::size_t>(y)]; }

    bool columnFits(int x, int y0, int y1, bool colour)
    {
        for (int y = y0; y < y1; ++y)
            if (taken(y).test(lineOffset + x) || row(y).test(lineOffset + x) != colour)
                return false;
        return true;
    }

    bool rowFits(int y, int x0, int x1, bool colour)
    {
        const BitLine range = bitRange(lineOffset + x0, x1 - x0);
        const BitLine differs = colour ? ~row(y) : row(y);
        return ((taken(y) | differs) & range).none();
    }

    // Takes the 2 x 2 block at (x, y) and grows it to the right and
    // downwards, a column and a row in turn, while either is possible and the
    // block does not reach the right or bottom edge.
    int grow(int x, int y)
    {
        const bool colour = row(y).test(lineOffset + x);
        int width = 2;
        int height = 2;
        for (int r = y; r <= y + 1; ++r) {
            taken(r).set(lineOffset + x);
            taken(r).set(lineOffset + x + 1);
        }
        bool right = true;
        bool down = true;
        while ((right || down) && y + height < FH && x + width < FW) {
            if (right && columnFits(x + width, y, y + height, colour)) {
                for (int r = y; r < y + height; ++r)
                    taken(r).set(lineOffset + x + width);
                ++width;
            } else {
                right = false;
            }
            if (down && rowFits(y + height, x, x + width, colour)) {
                taken(y + height) |= bitRange(lineOffset + x, width);
                ++height;
            } else {
                down = false;
            }
        }
        return 3 * (width - 1) * (height - 1);
    }

    const std::vector<BitLine>& FRows;
    std::vector<BitLine> FTaken;
    int FW;
    int FH;
};

} // namespace

// Modules are visited row by row; a visited module counts as taken, but no
// later test looks back at it, so only the modules of blocks are recorded.
int blockPenalty(const PackedModules& modules) { return BlockFinder(modules).score(); }

int balancePenalty(long dark, long total)
{
    const long percent = dark * 100 / total;
    long deviation = percent >= 50 ? percent - 50 : 50 - percent;
    if (deviation > 0 && deviation % 5 == 0)
        --deviation;
    return static_cast<int>(10 * (deviation / 5));
}

// Scoring counts bits all the time, and the baseline x86-64 instruction set
// has no population count: the compiler calls a library routine for each
// word. So penaltyScore (with the line rules inlined) is compiled twice, and
// the processor's own instruction is used where it has one. Same results.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define QUENZO_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define QUENZO_POPCOUNT_CLONES
#endif

QUENZO_POPCOUNT_CLONES int penaltyScore(const PackedModules& m)
{
    int score = 0;
    long dark = 0;
    for (const BitLine& row : m.rows()) {
        score += runScore(row, m.width()) + finderScore(row);
        dark += row.count();
    }
    for (const BitLine& column : m.columns())
        score += runScore(column, m.height()) + finderScore(column);
    return score + blockPenalty(m) + balancePenalty(dark, static_cast<long>(m.width()) * m.height());
}

} // namespace quenzo::qr
