// The module sequence compiled into the library against the verified table
// in tests/data, and the placement of codeword bits through it.
#include "maxicode/Encoder.h"
#include "maxicode/ModuleSequence.h"
#include "support/TsvTable.h"

#include <gtest/gtest.h>

#include <set>

namespace quenzo::maxicode {
namespace {

TEST(MaxicodeModuleMap, EqualsTheVerifiedTable)
{
    // Each row of the table holds its own index in the column "row" and one column per grid
    // column, named c0, c1 and so on.
    const auto table = testing::TsvTable::load("maxicode_grid.tsv");
    ASSERT_EQ(table.size(), static_cast<std::size_t>(gridRows));
    for (int row = 0; row < gridRows; ++row) {
        EXPECT_EQ(table.integer(static_cast<std::size_t>(row), "row"), row);
        for (int col = 0; col < gridColumns; ++col) {
            std::string column = "c";
            column += std::to_string(col);
            EXPECT_EQ(moduleSequence[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
                      table.integer(static_cast<std::size_t>(row), column))
                << "row " << row << ", column " << col;
        }
    }
}

TEST(MaxicodeModuleMap, EveryBitOnceAndTheOrientationModules)
{
    std::set<int> bits;
    std::set<std::pair<int, int>> dark;
    for (int row = 0; row < gridRows; ++row)
        for (int col = 0; col < gridColumns; ++col) {
            // Positive entries are bit numbers, and negative ones mark modules that are dark
            // whatever the codewords. 864 distinct bits from 1 to 864 give each of the 144 six-bit
            // codewords a module for every bit.
            const int t = moduleSequence[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (t > 0) {
                EXPECT_TRUE(bits.insert(t).second) << t;
            }
            if (t < 0)
                dark.insert({row, col});
        }
    EXPECT_EQ(bits.size(), 864u);
    EXPECT_EQ(*bits.begin(), 1);
    EXPECT_EQ(*bits.rbegin(), 864);
    const std::set<std::pair<int, int>> expected{{0, 28},  {0, 29},  {9, 10},  {9, 11},  {10, 11}, {15, 7}, {16, 8},
                                                 {16, 20}, {17, 20}, {22, 10}, {22, 17}, {23, 10}, {23, 17}};
    EXPECT_EQ(dark, expected);
}

// One set bit of one codeword darkens exactly its module (besides the
// always-dark ones).
TEST(MaxicodeModuleMap, PlacesEachBitAtItsModule)
{
    const Codewords none{};
    const ModuleMatrix blank = placeModules(none);
    for (int bit : {1, 6, 7, 120, 121, 500, 817, 864}) {
        Codewords cw{};
        // Bits count from the top bit of codeword 0. Bit b lies in codeword (b - 1) / 6 with mask
        // 1 << (5 - (b - 1) % 6), so bit 7 is 32 in codeword 1 and bit 864 is 1 in codeword 143.
        cw[static_cast<std::size_t>((bit - 1) / 6)] = static_cast<std::uint8_t>(1 << (5 - (bit - 1) % 6));
        const ModuleMatrix m = placeModules(cw);
        int differences = 0;
        for (int row = 0; row < gridRows; ++row)
            for (int col = 0; col < gridColumns; ++col)
                if (m.get(col, row) != blank.get(col, row)) {
                    ++differences;
                    EXPECT_EQ(moduleSequence[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)], bit);
                }
        EXPECT_EQ(differences, 1) << bit;
    }
}

} // namespace
} // namespace quenzo::maxicode
