// Mask choice: the packed penalty scoring against a plain implementation of
// the four rules, module by module.
#include "qr/QRFormatInfo.h"
#include "qr/QRMask.h"
#include "qr/QRPenalty.h"
#include "qr/QRTables.h"
#include "quenzo/qr/QRBitMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace quenzo::qr {
namespace {

using Grid = std::vector<std::vector<int>>; // [y][x], 1 dark

Grid grid(std::initializer_list<std::string_view> rows)
{
    Grid g;
    for (std::string_view r : rows) {
        g.emplace_back();
        for (char c : r)
            g.back().push_back(c == '1');
    }
    return g;
}

// The rules as stated, one module at a time.
namespace plain {

int runs(const Grid& g)
{
    const int h = static_cast<int>(g.size());
    const int w = static_cast<int>(g[0].size());
    int score = 0;
    auto line = [&](int n, auto at) {
        int run = 1;
        for (int i = 1; i <= n; ++i) {
            if (i < n && at(i) == at(i - 1)) {
                ++run;
            } else {
                if (run >= 5)
                    score += 3 + run - 5;
                run = 1;
            }
        }
    };
    for (int y = 0; y < h; ++y)
        line(w, [&](int x) { return g[y][x]; });
    for (int x = 0; x < w; ++x)
        line(h, [&](int y) { return g[y][x]; });
    return score;
}

int blocks(const Grid& g)
{
    const int h = static_cast<int>(g.size());
    const int w = static_cast<int>(g[0].size());
    Grid taken(h, std::vector<int>(w, 0));
    int score = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x > w - 2 || y > h - 2 || taken[y][x])
                continue;
            taken[y][x] = 1;
            const int c = g[y][x];
            if (g[y][x + 1] != c || g[y + 1][x] != c || g[y + 1][x + 1] != c || taken[y][x + 1] || taken[y + 1][x] ||
                taken[y + 1][x + 1])
                continue;
            taken[y][x + 1] = taken[y + 1][x] = taken[y + 1][x + 1] = 1;
            int width = 2, height = 2;
            bool right = true, down = true;
            while ((right || down) && y + height < h && x + width < w) {
                if (right) {
                    bool ok = true;
                    for (int r = y; r < y + height; ++r)
                        ok = ok && !taken[r][x + width] && g[r][x + width] == c;
                    if (ok) {
                        for (int r = y; r < y + height; ++r)
                            taken[r][x + width] = 1;
                        ++width;
                    } else {
                        right = false;
                    }
                }
                if (down) {
                    bool ok = true;
                    for (int k = x; k < x + width; ++k)
                        ok = ok && !taken[y + height][k] && g[y + height][k] == c;
                    if (ok) {
                        for (int k = x; k < x + width; ++k)
                            taken[y + height][k] = 1;
                        ++height;
                    } else {
                        down = false;
                    }
                }
            }
            score += 3 * (width - 1) * (height - 1);
        }
    return score;
}

int finders(const Grid& g)
{
    const int h = static_cast<int>(g.size());
    const int w = static_cast<int>(g[0].size());
    const int pattern[7] = {1, 0, 1, 1, 1, 0, 1};
    int score = 0;
    auto check = [&](int n, auto at) {
        for (int s = 0; s + 7 <= n; ++s) {
            bool match = true;
            for (int k = 0; k < 7; ++k)
                match = match && at(s + k) == pattern[k];
            if (!match)
                continue;
            bool before = true, after = true;
            for (int k = 1; k <= 4; ++k) {
                if (s - k >= 0 && at(s - k))
                    before = false;
                if (s + 6 + k < n && at(s + 6 + k))
                    after = false;
            }
            if (before || after)
                score += 40;
        }
    };
    for (int y = 0; y < h; ++y)
        check(w, [&](int x) { return g[y][x]; });
    for (int x = 0; x < w; ++x)
        check(h, [&](int y) { return g[y][x]; });
    return score;
}

int balance(const Grid& g)
{
    long dark = 0, total = 0;
    for (const auto& row : g)
        for (int v : row) {
            dark += v;
            ++total;
        }
    const long p = dark * 100 / total;
    long d = p >= 50 ? p - 50 : 50 - p;
    if (d > 0 && d % 5 == 0)
        --d;
    return static_cast<int>(10 * (d / 5));
}

int total(const Grid& g) { return runs(g) + blocks(g) + finders(g) + balance(g); }

// The symbol under `mask` as the plain rules see it: data and remainder
// modules inverted where the condition holds, then format information (both
// copies) and version information written.
Grid masked(const TQRBitMap& m, int mask, int levelBits)
{
    const int n = m.getMaxX();
    Grid g(n, std::vector<int>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Cell v = m.getBit(x, y);
            const bool data = v == Cell::Unset || v == Cell::DataLight || v == Cell::DataDark;
            g[y][x] = data ? (v == Cell::DataDark) != maskCondition(mask, y, x) : TQRBitMap::isBlackValue(v);
        }
    const int f = formatInfoBits(levelBits, mask);
    for (int k = 0; k < 15; ++k) {
        const int bit = (f >> k) & 1;
        if (k <= 5)
            g[k][8] = bit;
        else if (k <= 7)
            g[k + 1][8] = bit;
        else if (k == 8)
            g[8][7] = bit;
        else
            g[8][14 - k] = bit;
        if (k <= 7)
            g[8][n - 1 - k] = bit;
        else
            g[n - 15 + k][8] = bit;
    }
    const int version = (n - 17) / 4;
    if (version >= 7)
        for (int k = 0; k < 18; ++k) {
            const int bit = (versionInfoBits(version) >> k) & 1;
            g[n - 11 + k % 3][k / 3] = bit;
            g[k / 3][n - 11 + k % 3] = bit;
        }
    return g;
}

} // namespace plain

PackedModules packed(const Grid& g)
{
    PackedModules p(static_cast<int>(g[0].size()), static_cast<int>(g.size()));
    for (std::size_t y = 0; y < g.size(); ++y)
        for (std::size_t x = 0; x < g[y].size(); ++x)
            p.set(static_cast<int>(x), static_cast<int>(y), g[y][x]);
    return p;
}

BitLine line(std::string_view modules)
{
    BitLine l;
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i] == '1')
            l.set(lineOffset + static_cast<int>(i));
    return l;
}

TEST(QRPenalty, Runs)
{
    struct Case {
        std::string_view modules;
        int score;
    };
    const Case cases[] = {
        {"0000", 0}, {"00000", 3}, {"1111111", 5}, {"11111000001", 6}, {"0101010101", 0}, {"1000000001111", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runPenalty(line(c.modules), static_cast<int>(c.modules.size())), c.score) << c.modules;
}

TEST(QRPenalty, FinderLikePatterns)
{
    struct Case {
        std::string_view modules;
        int score;
    };
    const Case cases[] = {
        {"1011101", 40},             // the symbol edge counts as light on both sides
        {"000010111010000", 40},     // light on both sides counts once
        {"1100101110100", 40},       // light after only
        {"0000101110111", 40},       // light before only
        {"1000101110100011", 0},     // a dark module within four on both sides
        {"10111010111010000", 80},   // two patterns sharing a module
        {"1011001", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finderPenalty(line(c.modules)), c.score) << c.modules;
}

TEST(QRPenalty, BlocksGrowGreedily)
{
    struct Case {
        int line;
        Grid g;
        int score;
    };
    const Case cases[] = {
        {__LINE__, grid({"11", "11"}), 3},
        {__LINE__, grid({"1111", "1111", "1111", "1111"}), 27},
        // Growth stops once the block touches the right edge, even downwards.
        {__LINE__, grid({"111", "111", "111", "111"}), 12},
        {__LINE__, grid({"0110", "0110", "1001"}), 3},
        {__LINE__, grid({"1100", "1100", "0011", "0011"}), 4 * 3},
        {__LINE__, grid({"10101", "01010", "10101"}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blockPenalty(packed(c.g)), c.score) << "line " << c.line;
        EXPECT_EQ(plain::blocks(c.g), c.score) << "line " << c.line;
    }
}

TEST(QRPenalty, DarkProportion)
{
    const std::pair<int, int> cases[] = {{50, 0}, {45, 0}, {55, 0}, {44, 10}, {56, 10}, {60, 10},
                                         {40, 10}, {61, 20}, {39, 20}, {0, 90}, {100, 90}};
    for (const auto& [percent, score] : cases)
        EXPECT_EQ(balancePenalty(percent, 100), score) << percent;
    EXPECT_EQ(balancePenalty(449, 1000), 10); // 44.9 percent is 44
}

// The symbol's lines packed into lines of N words.
template <std::size_t N>
std::pair<std::vector<Line<N>>, std::vector<Line<N>>> lines(const Grid& g)
{
    std::vector<Line<N>> rows(g.size()), columns(g[0].size());
    for (std::size_t y = 0; y < g.size(); ++y)
        for (std::size_t x = 0; x < g[y].size(); ++x)
            if (g[y][x]) {
                rows[y].set(lineOffset + static_cast<int>(x));
                columns[x].set(lineOffset + static_cast<int>(y));
            }
    return {rows, columns};
}

template <std::size_t N>
void expectPlainScores(const Grid& g, const std::string& what)
{
    const int longest = static_cast<int>(std::max(g.size(), g[0].size()));
    if (longest > Line<N>::maxLength)
        return;
    const auto [rows, columns] = lines<N>(g);
    EXPECT_EQ(blockPenalty<N>(rows, static_cast<int>(columns.size())), plain::blocks(g)) << what << ", N " << N;
    EXPECT_EQ(penaltyScore<N>(rows, columns), plain::total(g)) << what << ", N " << N;
}

// A random matrix of `w` x `h` modules: noise of some density (none at all
// in some) with
// rectangles of one colour painted over it (long runs, blocks that grow
// right, down or both, wider than a word) and finder-like patterns.
Grid randomMatrix(std::mt19937& random, int w, int h)
{
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int density = below(9); // eighths dark
    Grid g(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w)));
    for (auto& row : g)
        for (int& v : row)
            v = below(8) < density ? 1 : 0;
    // A few odd modules: in a matrix of one colour, where its blocks stop.
    for (int k = below(8); k > 0; --k)
        g[static_cast<std::size_t>(below(h))][static_cast<std::size_t>(below(w))] ^= 1;
    for (int k = below(12); k > 0; --k) {
        const int x0 = below(w / 2 + 1), y0 = below(h / 2 + 1);
        const int x1 = std::min(w, x0 + 1 + below(below(3) == 0 ? w : 6));
        const int y1 = std::min(h, y0 + 1 + below(below(3) == 0 ? h : 6));
        const int colour = below(2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
    }
    const int finder[7] = {1, 0, 1, 1, 1, 0, 1};
    for (int k = below(6); k > 0; --k) {
        const bool across = below(2) == 0;
        const int x0 = below(w), y0 = below(h);
        for (int i = 0; i < 7; ++i) {
            const int x = across ? x0 + i : x0, y = across ? y0 : y0 + i;
            if (x < w && y < h)
                g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = finder[i];
        }
    }
    return g;
}

// The word-parallel rules against the plain ones over many random matrices
// of every size up to the largest symbol, with lines of one, two and three
// words where the matrix fits.
TEST(QRPenalty, PackedScoringEqualsThePlainRules)
{
    std::mt19937 random(5);
    for (int trial = 0; trial < 400; ++trial) {
        const int most = trial % 4 == 0 ? maxLineLength : trial % 4 == 1 ? Line<2>::maxLength : Line<1>::maxLength;
        const int w = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
        const int h = trial % 5 == 0 ? w : 1 + static_cast<int>(random() % static_cast<unsigned>(most));
        const Grid g = randomMatrix(random, w, h);
        const std::string what = "trial " + std::to_string(trial) + ", " + std::to_string(w) + " x " + std::to_string(h);
        EXPECT_EQ(penaltyScore(packed(g)), plain::total(g)) << what;
        expectPlainScores<1>(g, what);
        expectPlainScores<2>(g, what);
        expectPlainScores<3>(g, what);
    }
}

TEST(QRMask, LowestPenaltyWinsAndTiesGoToTheLowerMask)
{
    EXPECT_EQ(bestMask({90, 80, 70, 75, 88, 70, 71, 99}), 2);
    EXPECT_EQ(bestMask({60, 60, 60, 60, 60, 60, 60, 60}), 0);
    EXPECT_EQ(bestMask({9, 9, 9, 9, 9, 9, 9, 8}), 7);
}

// Blocks wider than a word: a matrix of one colour whose first block grows
// right and down, or (one odd module in row 3) right alone, until a single
// odd module in its way stops it, in every row a wide block checks.
TEST(QRPenalty, WideBlocksEqualThePlainRules)
{
    for (const int w : {70, 184})
        for (const int h : {6, 90})
            for (const int colour : {0, 1})
                for (const bool flat : {false, true})
                    for (const int r : {0, 1, 2, 3, 70, h - 1})
                        for (const int c : {2, 63, 64, 65, 66, 69, 70, 71, w - 2, w - 1}) {
                            if (r >= h || c >= w)
                                continue;
                            Grid g(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w), colour));
                            if (flat)
                                g[3][1] ^= 1;
                            g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ^= 1;
                            const int expected = plain::blocks(g);
                            const std::string what = std::to_string(w) + " x " + std::to_string(h) + ", colour " +
                                                     std::to_string(colour) + (flat ? ", flat" : "") + ", odd module " +
                                                     std::to_string(c) + "," + std::to_string(r);
                            EXPECT_EQ(blockPenalty<3>(lines<3>(g).first, w), expected) << what;
                            if (w <= Line<2>::maxLength) {
                                EXPECT_EQ(blockPenalty<2>(lines<2>(g).first, w), expected) << what;
                            }
                        }
}

// Every version, random codewords: the penalty of each mask as the plain
// rules score the masked symbol, and the chosen mask is the one they choose.
TEST(QRMask, ChoiceEqualsThePlainRules)
{
    std::mt19937 random(7);
    for (int version = 1; version <= 40; ++version) {
        const int levelBits = static_cast<int>(random() % 4);
        TQRBitMap m(version);
        std::vector<std::uint8_t> cws(static_cast<std::size_t>(totalCodewords(version)));
        // Some symbols mostly of one colour, so that masks differ widely.
        const unsigned fill = version % 3 == 0 ? 0xFF : version % 3 == 1 ? 0x00 : 0x100;
        for (auto& c : cws)
            c = static_cast<std::uint8_t>(fill == 0x100 || random() % 4 == 0 ? random() & 0xFF : fill);
        m.placeCodewords(cws);
        const std::array<int, 8> penalties = maskPenalties(m.cells(), levelBits);
        int best = 0;
        std::array<int, 8> expected{};
        for (int mask = 0; mask < 8; ++mask) {
            expected[static_cast<std::size_t>(mask)] = plain::total(plain::masked(m, mask, levelBits));
            if (expected[static_cast<std::size_t>(mask)] < expected[static_cast<std::size_t>(best)])
                best = mask;
        }
        EXPECT_EQ(penalties, expected) << "version " << version;
        // The lowest total wins, the lower mask number on equal totals; the
        // matrix is then exactly the masked one.
        const Grid chosen = plain::masked(m, best, levelBits);
        m.placeMask(levelBits);
        EXPECT_EQ(m.mask(), best) << version;
        for (int y = 0; y < m.getMaxY(); ++y)
            for (int x = 0; x < m.getMaxX(); ++x)
                ASSERT_EQ(m.isBlack(x, y), chosen[y][x] == 1) << version << " at " << x << "," << y;
    }
}

} // namespace
} // namespace quenzo::qr
