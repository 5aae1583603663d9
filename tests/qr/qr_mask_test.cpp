// Mask choice: the packed penalty scoring against a plain implementation of
// the four rules, module by module.
#include "qr/QRFormatInfo.h"
#include "qr/QRMask.h"
#include "qr/QRPenalty.h"
#include "qr/QRTables.h"
#include "quenzo/qr/QRBitMap.h"

#include <gtest/gtest.h>

#include <random>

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

TEST(QRPenalty, PackedScoringEqualsThePlainRules)
{
    std::mt19937 random(5);
    for (int trial = 0; trial < 40; ++trial) {
        const int w = 5 + static_cast<int>(random() % 60);
        const int h = 5 + static_cast<int>(random() % 60);
        const unsigned bias = random() % 4; // some matrices dense in one colour
        Grid g(h, std::vector<int>(w));
        for (auto& row : g)
            for (int& v : row)
                v = random() % 8 < 3 + bias ? 1 : 0;
        EXPECT_EQ(penaltyScore(packed(g)), plain::total(g)) << "trial " << trial;
    }
}

TEST(QRMask, LowestPenaltyWinsAndTiesGoToTheLowerMask)
{
    EXPECT_EQ(bestMask({90, 80, 70, 75, 88, 70, 71, 99}), 2);
    EXPECT_EQ(bestMask({60, 60, 60, 60, 60, 60, 60, 60}), 0);
    EXPECT_EQ(bestMask({9, 9, 9, 9, 9, 9, 9, 8}), 7);
}

TEST(QRMask, ChoiceEqualsThePlainRules)
{
    for (int version : {1, 2, 6, 7, 14, 40})
        for (int levelBits : {1, 2}) {
            TQRBitMap m(version);
            std::mt19937 random(static_cast<unsigned>(version * 10 + levelBits));
            std::vector<std::uint8_t> cws(static_cast<std::size_t>(totalCodewords(version)));
            for (auto& c : cws)
                c = static_cast<std::uint8_t>(random() & 0xFF);
            m.placeCodewords(cws);
            const std::array<int, 8> penalties = maskPenalties(m.cells(), levelBits);
            int best = 0;
            for (int mask = 0; mask < 8; ++mask) {
                const int expected = plain::total(plain::masked(m, mask, levelBits));
                EXPECT_EQ(penalties[static_cast<std::size_t>(mask)], expected) << version << " mask " << mask;
                if (expected < plain::total(plain::masked(m, best, levelBits)))
                    best = mask;
            }
            // The lowest total wins, the lower mask number on equal totals;
            // the matrix is then exactly the masked one.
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
