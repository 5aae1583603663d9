// The transcribed pattern and format tables obey the standards' structural rules.
#include "pdf417/MicroFormatTable.h"
#include "pdf417/PatternTable.h"
#include "pdf417/RapTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quenzo::pdf417 {
namespace {

// Element widths of a pattern, leftmost first.
std::vector<int> widths(std::uint32_t pattern, int modules)
{
    // Reads the bits from the most significant, the leftmost module, down to bit 0; an equal bit
    // widens the last element and a changed bit starts a new one. For example, pattern 0b1100 over
    // 4 modules gives {2, 2}.
    std::vector<int> w;
    // Starting at -1 matches no bit, so the first module always pushes an element and w.back() is
    // never called on an empty vector.
    int previous = -1;
    for (int b = modules - 1; b >= 0; --b) {
        const int bit = static_cast<int>(pattern >> b & 1);
        if (bit == previous)
            ++w.back();
        else
            w.push_back(1);
        previous = bit;
    }
    return w;
}

TEST(Pdf417Tables, EveryCodewordPatternIsAWellFormedCharacterOfItsCluster)
{
    for (int cluster = 0; cluster < 3; ++cluster) {
        std::set<std::uint32_t> seen;
        for (int cw = 0; cw < CodewordCount; ++cw) {
            // The table holds the three clusters one after another, each CodewordCount entries
            // long.
            const std::uint32_t p = codewordPatterns[static_cast<std::size_t>(cluster * CodewordCount + cw)];
            // A pattern is 17 modules: bit 16 is the leftmost and must be a bar, bit 0 the
            // rightmost and must be a space.
            ASSERT_LT(p, 1u << 17);
            ASSERT_TRUE(p >> 16 & 1) << "starts with a bar: cluster " << cluster << " codeword " << cw;
            ASSERT_FALSE(p & 1) << "ends with a space: cluster " << cluster << " codeword " << cw;
            const std::vector<int> w = widths(p, 17);
            // Eight elements means four bars and four spaces alternating, since the pattern starts
            // with a bar and ends with a space.
            ASSERT_EQ(w.size(), 8u) << "cluster " << cluster << " codeword " << cw;
            for (int e : w)
                ASSERT_TRUE(e >= 1 && e <= 6);
            // ISO/IEC 15438: (E1 - E3 + E5 - E7 + 9) mod 9 is 0, 3 or 6 for the three clusters
            EXPECT_EQ((w[0] - w[2] + w[4] - w[6] + 9) % 9, 3 * cluster) << "cluster " << cluster << " codeword " << cw;
            // seen is rebuilt for each cluster, so only duplicates within one cluster are caught.
            EXPECT_TRUE(seen.insert(p).second) << "duplicate in cluster " << cluster << " codeword " << cw;
        }
    }
    // The stop pattern is one module longer than the start: 7+1+1+3+1+1+1+2+1 = 18, ending in a
    // bar of width 1.
    EXPECT_EQ(widths(startPattern, 17), (std::vector<int>{8, 1, 1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(widths(stopPattern, 18), (std::vector<int>{7, 1, 1, 3, 1, 1, 1, 2, 1}));
}

TEST(Pdf417Tables, RowAddressPatternsAreDistinctTenModulePatterns)
{
    // Both row address tables follow the same rules: 10 modules starting with a bar and ending
    // with a space, so six elements (three bars, three spaces).
    for (const auto* table : {&sideRapPatterns, &centreRapPatterns}) {
        std::set<std::uint32_t> seen;
        for (std::uint16_t p : *table) {
            EXPECT_TRUE(p >> 9 & 1);
            EXPECT_FALSE(p & 1);
            EXPECT_EQ(widths(p, 10).size(), 6u);
            EXPECT_TRUE(seen.insert(p).second);
        }
    }
    // 2+2+1+3+1+1 = 10 modules.
    EXPECT_EQ(widths(sideRapPatterns[0], 10), (std::vector<int>{2, 2, 1, 3, 1, 1}));
    EXPECT_EQ(widths(centreRapPatterns[0], 10), (std::vector<int>{1, 1, 2, 2, 3, 1}));
}

TEST(Pdf417Tables, MicroFormatsMatchTheDocumentedCapacities)
{
    // total and check codewords of the 34 formats, in enumeration order
    const int expected[34][2] = {{11, 7},  {14, 7},  {17, 7},  {20, 8},  {24, 8},  {28, 8},  {16, 8},
                                 {22, 9},  {28, 9},  {34, 10}, {40, 11}, {46, 13}, {52, 15}, {18, 12},
                                 {24, 14}, {30, 16}, {36, 18}, {45, 21}, {60, 26}, {78, 32}, {96, 38},
                                 {114, 44}, {132, 50}, {16, 8}, {24, 12}, {32, 14}, {40, 16}, {48, 18},
                                 {60, 21}, {80, 26}, {104, 32}, {128, 38}, {152, 44}, {176, 50}};
    for (int i = 0; i < MicroFormatCount; ++i) {
        const MicroFormat& f = microFormats[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.totalCodewords(), expected[i][0]) << i;
        EXPECT_EQ(f.ecCodewords, expected[i][1]) << i;
        // A centre row address pattern must be present exactly when the format has three or more
        // columns.
        EXPECT_EQ(f.centreRap != 0, f.columns >= 3) << i;
        // This local array hides the widths() function inside the loop; it is indexed by columns -
        // 1, so columns must be 1 to 4.
        const int widths[] = {38, 55, 82, 99};
        EXPECT_EQ(f.widthModules(), widths[f.columns - 1]) << i;
    }
}

} // namespace
} // namespace quenzo::pdf417
