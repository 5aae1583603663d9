// The module matrix: function patterns, codeword placement, format and
// version information.
#include "qr/QRFormatInfo.h"
#include "qr/QRMask.h"
#include "qr/QRTables.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/qr/QRBitMap.h"

#include <gtest/gtest.h>

#include <random>

namespace quenzo {
namespace {

// Draws exactly totalCodewords(version) bytes from a Mersenne Twister seeded with `seed`, so a
// given seed rebuilds the same symbol on every run; only the low eight bits of each draw are kept.
std::vector<std::uint8_t> randomCodewords(int version, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> cws(static_cast<std::size_t>(qr::totalCodewords(version)));
    for (auto& c : cws)
        c = static_cast<std::uint8_t>(random() & 0xFF);
    return cws;
}

// Scans every cell, rows 0 to getMaxY() - 1 and columns 0 to getMaxX() - 1; each comparison adds 1
// on a match and 0 otherwise.
int countValue(const TQRBitMap& m, Cell value)
{
    int n = 0;
    for (int y = 0; y < m.getMaxY(); ++y)
        for (int x = 0; x < m.getMaxX(); ++x)
            n += m.getBit(x, y) == value;
    return n;
}

TEST(QRBitMap, Version1Layout)
{
    const TQRBitMap m(1);
    ASSERT_EQ(m.getMaxX(), 21);
    ASSERT_EQ(m.getMaxY(), 21);
    // The dark module sits in column 8, eight rows above the bottom edge: 21 - 8 = 13, the same
    // spot the placement test reaches with w - 8.
    EXPECT_EQ(m.getBit(8, 13), Cell::DarkModule);
    // Between the separators the timing modules run from 8 to width - 9 = 12, and even indexes are
    // dark, so 8, 10 and 12 are dark.
    for (int i = 8; i <= 12; ++i) {
        EXPECT_EQ(m.getBit(i, 6), i % 2 == 0 ? Cell::TimingDark : Cell::TimingLight) << i;
        EXPECT_EQ(m.getBit(6, i), i % 2 == 0 ? Cell::TimingDark : Cell::TimingLight) << i;
    }
    // Finder: dark ring, light ring, dark 3 x 3 centre; light separator.
    const Cell D = Cell::FinderDark, L = Cell::FinderLight;
    // Row 3 crosses a finder through its centre: column 0 is the dark ring, 1 the light ring, 2 to
    // 4 the dark centre, 5 and 6 the rings again, and 7 the separator.
    const Cell finderRow[8] = {D, L, D, D, D, L, D, Cell::Separator};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(m.getBit(x, 3), finderRow[x]) << x;
        // The same row read mirrored gives the top-right finder (columns 20 down to 13); read down
        // column 3 from row 20 it gives the bottom-left finder.
        EXPECT_EQ(m.getBit(20 - x, 3), finderRow[x]) << x;
        EXPECT_EQ(m.getBit(3, 20 - x), finderRow[x]) << x;
    }
    EXPECT_EQ(countValue(m, Cell::AlignmentDark), 0); // no alignment pattern
    EXPECT_EQ(countValue(m, Cell::VersionLight), 0); // no version information
    // 2 copies x 15 bits = 30; on a map with no codewords or mask placed, every reserved format
    // cell is still light.
    EXPECT_EQ(countValue(m, Cell::FormatLight), 30); // both format copies reserved
}

TEST(QRBitMap, FunctionPatternsLeaveTheDataModulesOfEveryVersion)
{
    for (int v = 1; v <= 40; ++v) {
        const TQRBitMap m(v);
        // Version 1 is 21 modules wide and version 40 is 17 + 160 = 177.
        EXPECT_EQ(m.getMaxX(), 17 + 4 * v);
        // Cells still Empty are the codeword area, so the function patterns must leave exactly
        // dataModules(v) of them.
        EXPECT_EQ(countValue(m, TQRBitMap::Empty), qr::dataModules(v)) << "version " << v;
        // From version 7 on there are two 6 x 3 version blocks, 36 cells.
        EXPECT_EQ(countValue(m, Cell::VersionLight), v >= 7 ? 36 : 0) << "version " << v;
    }
    EXPECT_THROW(TQRBitMap(0), Exception);
    EXPECT_THROW(TQRBitMap(41), Exception);
}

// Whether an alignment pattern is centred at (a, b): dark centre, light ring,
// dark ring.
bool alignmentAt(const TQRBitMap& m, int a, int b)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            // The Chebyshev distance picks the ring: dx = 1, dy = -1 gives ring 1, which must be
            // light; rings 0 and 2 must be dark.
            const int ring = std::max(std::abs(dx), std::abs(dy));
            if (m.isBlack(a + dx, b + dy) != (ring != 1))
                return false;
        }
    return true;
}

int alignmentCount(const TQRBitMap& m, std::initializer_list<int> coords)
{
    // Every ordered pair of coordinates is tried as a centre, so three coordinates probe nine
    // places.
    int n = 0;
    for (int a : coords)
        for (int b : coords)
            n += alignmentAt(m, a, b);
    return n;
}

TEST(QRBitMap, AlignmentPatterns)
{
    const TQRBitMap v2(2);
    EXPECT_TRUE(alignmentAt(v2, 18, 18));
    // One 5 x 5 pattern has 16 dark cells in its outer ring plus its dark centre: 17.
    EXPECT_EQ(countValue(v2, Cell::AlignmentDark), 17);

    const TQRBitMap v7(7);
    // Of the nine candidates, the three that fall on finder patterns fail the check, leaving 6.
    EXPECT_EQ(alignmentCount(v7, {6, 22, 38}), 6);
    // Along row 6, columns 20 to 24 alternate dark, light, dark, light, dark, which matches ring
    // distances 2, 1, 0, 1, 2.
    EXPECT_TRUE(alignmentAt(v7, 22, 6)); // its middle row is the timing pattern, same colours
    EXPECT_TRUE(alignmentAt(v7, 38, 38));

    const TQRBitMap v40(40);
    // 7 x 7 = 49 candidates, less the three finder corners, gives 46.
    EXPECT_EQ(alignmentCount(v40, {6, 30, 58, 86, 114, 142, 170}), 46);
}

// A symbol with random codewords, masked.
TQRBitMap symbol(int version, int levelBits, unsigned seed)
{
    // Codewords are placed before placeMask, as in the other tests, so the mask and the format
    // information go onto a filled map.
    TQRBitMap m(version);
    m.placeCodewords(randomCodewords(version, seed));
    m.placeMask(levelBits);
    return m;
}

TEST(QRBitMap, VersionInformation)
{
    // Version 7: 000111110010010100, least significant bit first into the
    // 6 x 3 areas; version 40: 101000110001101001.
    const std::pair<int, std::string> cases[] = {{7, "000111110010010100"}, {40, "101000110001101001"}};
    for (const auto& [version, bits] : cases) {
        const TQRBitMap m = symbol(version, 0, 7);
        const int h = m.getMaxY();
        // Bit k lands in column k / 3 at row h - 11 + k % 3 in the bottom-left block, and
        // transposed in the top-right block: k = 4 gives column 1, row h - 10. The strings put the
        // most significant bit first, so bit k is character 17 - k.
        for (int k = 0; k < 18; ++k) {
            const Cell expected = bits[static_cast<std::size_t>(17 - k)] == '1' ? Cell::VersionDark : Cell::VersionLight;
            EXPECT_EQ(m.getBit(k / 3, h - 11 + k % 3), expected) << version << " bit " << k;
            EXPECT_EQ(m.getBit(h - 11 + k % 3, k / 3), expected) << version << " bit " << k;
        }
    }
}

TEST(QRBitMap, FormatInformationTable)
{
    // ISO/IEC 18004 Table C.1, by level (M, L, H, Q: format bits 0 to 3) and mask.
    const char* table[4][8] = {
        {"101010000010010", "101000100100101", "101111001111100", "101101101001011", "100010111111001",
         "100000011001110", "100111110010111", "100101010100000"},
        {"111011111000100", "111001011110011", "111110110101010", "111100010011101", "110011000101111",
         "110001100011000", "110110001000001", "110100101110110"},
        {"001011010001001", "001001110111110", "001110011100111", "001100111010000", "000011101100010",
         "000001001010101", "000110100001100", "000100000111011"},
        {"011010101011111", "011000001101000", "011111100110001", "011101000000110", "010010010110100",
         "010000110000011", "010111011011010", "010101111101101"},
    };
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_EQ(qr::formatInfoBits(level, mask), std::stoi(table[level][mask], nullptr, 2)) << level << mask;
    // Table D.1.
    const std::pair<int, int> versions[] = {{8, 0x085BC}, {10, 0x0A4D3}, {21, 0x15683}, {27, 0x1B08E}, {33, 0x216F0}};
    for (const auto& [v, bits] : versions)
        EXPECT_EQ(qr::versionInfoBits(v), bits) << v;
}

TEST(QRBitMap, FormatInformationPlacement)
{
    for (int levelBits = 0; levelBits < 4; ++levelBits) {
        const TQRBitMap m = symbol(3, levelBits, 11);
        const int w = m.getMaxX();
        // The level bits are fixed, but the mask is the one placeMask chose, read back through
        // m.mask().
        const int f = qr::formatInfoBits(levelBits, m.mask());
        // Bit k (0 least significant) around the top-left finder, and in the
        // second copy along row 8 then column 8.
        const std::pair<int, int> first[15] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                               {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
        for (int k = 0; k < 15; ++k) {
            const Cell expected = (f >> k) & 1 ? Cell::FormatDark : Cell::FormatLight;
            EXPECT_EQ(m.getBit(first[k].first, first[k].second), expected) << k;
            // Bits 0 to 7 of the second copy run leftwards along row 8 from the right edge; bits 8
            // to 14 run down column 8 from row w - 7. For version 3, w = 29, so k = 14 lands in
            // row 28.
            if (k < 8)
                EXPECT_EQ(m.getBit(w - 1 - k, 8), expected) << k;
            else
                EXPECT_EQ(m.getBit(8, w - 15 + k), expected) << k;
        }
        // The dark module sits just above the column half of the second copy.
        EXPECT_EQ(m.getBit(8, w - 8), Cell::DarkModule);
    }
    // Level M, mask 0 is the entry 101010000010010: (8, 0) gets 0, (8, 1) gets 1.
    const auto p0 = qr::formatInfoPositions(0, 21)[0];
    const auto p1 = qr::formatInfoPositions(1, 21)[0];
    // A position is packed as x * 100 + y, so (8, 0) reads as 800.
    EXPECT_EQ(p0.x * 100 + p0.y, 800);
    EXPECT_EQ(p1.x * 100 + p1.y, 801);
}

TEST(QRBitMap, CodewordsStartBottomRightAndRemainderModulesFollowTheMask)
{
    TQRBitMap m(2);
    std::vector<std::uint8_t> cws = randomCodewords(2, 3);
    // A fixed first codeword makes its eight bits known: 1, 0, 1, 1, 0, 0, 0, 1, most significant
    // first.
    cws[0] = 0b10110001;
    m.placeCodewords(cws);
    // Right module before left, upwards from the bottom-right corner.
    const std::pair<int, int> order[8] = {{24, 24}, {23, 24}, {24, 23}, {23, 23}, {24, 22}, {23, 22}, {24, 21}, {23, 21}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m.getBit(order[i].first, order[i].second), (cws[0] >> (7 - i)) & 1 ? Cell::DataDark : Cell::DataLight)
            << i;

    std::vector<std::pair<int, int>> remainder;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            if (m.getBit(x, y) == TQRBitMap::Empty)
                remainder.emplace_back(x, y);
    // After placement, a version 2 symbol keeps seven cells with no codeword bit.
    ASSERT_EQ(remainder.size(), 7u);
    m.placeMask(1);
    for (const auto& [x, y] : remainder)
        EXPECT_EQ(m.isBlack(x, y), qr::maskCondition(m.mask(), y, x)) << x << "," << y;
}

} // namespace
} // namespace quenzo
