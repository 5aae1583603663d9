/*
 * Holds the block structure and alignment coordinates of versions 1 to 40 as constexpr tables, and
 * derives symbol size, module count and codeword count from the version alone. The derived
 * codeword count and the block table are cross-checked at compile time. For every version and
 * level the blocks must add up to totalCodewords, and each alignment row must have the expected
 * count and end coordinates. A wrong entry therefore stops the build instead of producing bad
 * symbols.
 */
#pragma once
// Version tables of QR Code: the error-correction blocks of every version and
// level, and the alignment pattern centres. Capacities are derived from them.
#include <array>
#include <cstdint>

namespace quenzo::qr {

// One level of one version: every block carries ecPerBlock check codewords;
// blocks1 blocks hold data1 data codewords, then blocks2 blocks hold data2
// (= data1 + 1).
struct ECBlocks {
    // Check codewords per block, the same for both block groups.
    std::uint8_t ecPerBlock;
    // Number of blocks with data1 data codewords each.
    std::uint8_t blocks1;
    std::uint8_t data1;
    // Zero when all blocks are the same size; data2 is then zero too.
    std::uint8_t blocks2;
    std::uint8_t data2;

    constexpr int blockCount() const { return blocks1 + blocks2; }
    constexpr int dataCodewords() const { return blocks1 * data1 + blocks2 * data2; }
    // For version 5, level Q ({18, 2, 15, 2, 16}), there are 4 blocks. They hold 2 * 15 + 2 * 16 =
    // 62 data codewords and 62 + 4 * 18 = 134 codewords in all.
    constexpr int totalCodewords() const { return dataCodewords() + blockCount() * ecPerBlock; }
};

// From qr_ec_blocks.tsv: ISO/IEC 18004 Table 9 (error correction
// characteristics). Indexed by version (row 0 unused), then level L, M, Q, H.
inline constexpr std::array<std::array<ECBlocks, 4>, 41> ecBlockTable{{
    {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}}, // unused
    {{{7, 1, 19, 0, 0}, {10, 1, 16, 0, 0}, {13, 1, 13, 0, 0}, {17, 1, 9, 0, 0}}}, // 1
    {{{10, 1, 34, 0, 0}, {16, 1, 28, 0, 0}, {22, 1, 22, 0, 0}, {28, 1, 16, 0, 0}}}, // 2
    {{{15, 1, 55, 0, 0}, {26, 1, 44, 0, 0}, {18, 2, 17, 0, 0}, {22, 2, 13, 0, 0}}}, // 3
    {{{20, 1, 80, 0, 0}, {18, 2, 32, 0, 0}, {26, 2, 24, 0, 0}, {16, 4, 9, 0, 0}}}, // 4
    {{{26, 1, 108, 0, 0}, {24, 2, 43, 0, 0}, {18, 2, 15, 2, 16}, {22, 2, 11, 2, 12}}}, // 5
    {{{18, 2, 68, 0, 0}, {16, 4, 27, 0, 0}, {24, 4, 19, 0, 0}, {28, 4, 15, 0, 0}}}, // 6
    {{{20, 2, 78, 0, 0}, {18, 4, 31, 0, 0}, {18, 2, 14, 4, 15}, {26, 4, 13, 1, 14}}}, // 7
    {{{24, 2, 97, 0, 0}, {22, 2, 38, 2, 39}, {22, 4, 18, 2, 19}, {26, 4, 14, 2, 15}}}, // 8
    {{{30, 2, 116, 0, 0}, {22, 3, 36, 2, 37}, {20, 4, 16, 4, 17}, {24, 4, 12, 4, 13}}}, // 9
    {{{18, 2, 68, 2, 69}, {26, 4, 43, 1, 44}, {24, 6, 19, 2, 20}, {28, 6, 15, 2, 16}}}, // 10
    {{{20, 4, 81, 0, 0}, {30, 1, 50, 4, 51}, {28, 4, 22, 4, 23}, {24, 3, 12, 8, 13}}}, // 11
    {{{24, 2, 92, 2, 93}, {22, 6, 36, 2, 37}, {26, 4, 20, 6, 21}, {28, 7, 14, 4, 15}}}, // 12
    {{{26, 4, 107, 0, 0}, {22, 8, 37, 1, 38}, {24, 8, 20, 4, 21}, {22, 12, 11, 4, 12}}}, // 13
    {{{30, 3, 115, 1, 116}, {24, 4, 40, 5, 41}, {20, 11, 16, 5, 17}, {24, 11, 12, 5, 13}}}, // 14
    {{{22, 5, 87, 1, 88}, {24, 5, 41, 5, 42}, {30, 5, 24, 7, 25}, {24, 11, 12, 7, 13}}}, // 15
    {{{24, 5, 98, 1, 99}, {28, 7, 45, 3, 46}, {24, 15, 19, 2, 20}, {30, 3, 15, 13, 16}}}, // 16
    {{{28, 1, 107, 5, 108}, {28, 10, 46, 1, 47}, {28, 1, 22, 15, 23}, {28, 2, 14, 17, 15}}}, // 17
    {{{30, 5, 120, 1, 121}, {26, 9, 43, 4, 44}, {28, 17, 22, 1, 23}, {28, 2, 14, 19, 15}}}, // 18
    {{{28, 3, 113, 4, 114}, {26, 3, 44, 11, 45}, {26, 17, 21, 4, 22}, {26, 9, 13, 16, 14}}}, // 19
    {{{28, 3, 107, 5, 108}, {26, 3, 41, 13, 42}, {30, 15, 24, 5, 25}, {28, 15, 15, 10, 16}}}, // 20
    {{{28, 4, 116, 4, 117}, {26, 17, 42, 0, 0}, {28, 17, 22, 6, 23}, {30, 19, 16, 6, 17}}}, // 21
    {{{28, 2, 111, 7, 112}, {28, 17, 46, 0, 0}, {30, 7, 24, 16, 25}, {24, 34, 13, 0, 0}}}, // 22
    {{{30, 4, 121, 5, 122}, {28, 4, 47, 14, 48}, {30, 11, 24, 14, 25}, {30, 16, 15, 14, 16}}}, // 23
    {{{30, 6, 117, 4, 118}, {28, 6, 45, 14, 46}, {30, 11, 24, 16, 25}, {30, 30, 16, 2, 17}}}, // 24
    {{{26, 8, 106, 4, 107}, {28, 8, 47, 13, 48}, {30, 7, 24, 22, 25}, {30, 22, 15, 13, 16}}}, // 25
    {{{28, 10, 114, 2, 115}, {28, 19, 46, 4, 47}, {28, 28, 22, 6, 23}, {30, 33, 16, 4, 17}}}, // 26
    {{{30, 8, 122, 4, 123}, {28, 22, 45, 3, 46}, {30, 8, 23, 26, 24}, {30, 12, 15, 28, 16}}}, // 27
    {{{30, 3, 117, 10, 118}, {28, 3, 45, 23, 46}, {30, 4, 24, 31, 25}, {30, 11, 15, 31, 16}}}, // 28
    {{{30, 7, 116, 7, 117}, {28, 21, 45, 7, 46}, {30, 1, 23, 37, 24}, {30, 19, 15, 26, 16}}}, // 29
    {{{30, 5, 115, 10, 116}, {28, 19, 47, 10, 48}, {30, 15, 24, 25, 25}, {30, 23, 15, 25, 16}}}, // 30
    {{{30, 13, 115, 3, 116}, {28, 2, 46, 29, 47}, {30, 42, 24, 1, 25}, {30, 23, 15, 28, 16}}}, // 31
    {{{30, 17, 115, 0, 0}, {28, 10, 46, 23, 47}, {30, 10, 24, 35, 25}, {30, 19, 15, 35, 16}}}, // 32
    {{{30, 17, 115, 1, 116}, {28, 14, 46, 21, 47}, {30, 29, 24, 19, 25}, {30, 11, 15, 46, 16}}}, // 33
    {{{30, 13, 115, 6, 116}, {28, 14, 46, 23, 47}, {30, 44, 24, 7, 25}, {30, 59, 16, 1, 17}}}, // 34
    {{{30, 12, 121, 7, 122}, {28, 12, 47, 26, 48}, {30, 39, 24, 14, 25}, {30, 22, 15, 41, 16}}}, // 35
    {{{30, 6, 121, 14, 122}, {28, 6, 47, 34, 48}, {30, 46, 24, 10, 25}, {30, 2, 15, 64, 16}}}, // 36
    {{{30, 17, 122, 4, 123}, {28, 29, 46, 14, 47}, {30, 49, 24, 10, 25}, {30, 24, 15, 46, 16}}}, // 37
    {{{30, 4, 122, 18, 123}, {28, 13, 46, 32, 47}, {30, 48, 24, 14, 25}, {30, 42, 15, 32, 16}}}, // 38
    {{{30, 20, 117, 4, 118}, {28, 40, 47, 7, 48}, {30, 43, 24, 22, 25}, {30, 10, 15, 67, 16}}}, // 39
    {{{30, 19, 118, 6, 119}, {28, 18, 47, 31, 48}, {30, 34, 24, 34, 25}, {30, 20, 15, 61, 16}}}, // 40
}};

// Alignment pattern centre coordinates, used as both rows and columns.
struct AlignmentCentres {
    // How many entries of coords are used; the rest stay zero.
    std::uint8_t count;
    // Ascending, starting at 6.
    std::array<std::uint8_t, 7> coords;
};

// From qr_alignment.tsv: ISO/IEC 18004 Annex E, Table E.1. Indexed by
// version; version 1 has none.
inline constexpr std::array<AlignmentCentres, 41> alignmentTable{{
    {0, {}}, // unused
    {0, {}}, // 1
    {2, {6, 18}}, // 2
    {2, {6, 22}}, // 3
    {2, {6, 26}}, // 4
    {2, {6, 30}}, // 5
    {2, {6, 34}}, // 6
    {3, {6, 22, 38}}, // 7
    {3, {6, 24, 42}}, // 8
    {3, {6, 26, 46}}, // 9
    {3, {6, 28, 50}}, // 10
    {3, {6, 30, 54}}, // 11
    {3, {6, 32, 58}}, // 12
    {3, {6, 34, 62}}, // 13
    {4, {6, 26, 46, 66}}, // 14
    {4, {6, 26, 48, 70}}, // 15
    {4, {6, 26, 50, 74}}, // 16
    {4, {6, 30, 54, 78}}, // 17
    {4, {6, 30, 56, 82}}, // 18
    {4, {6, 30, 58, 86}}, // 19
    {4, {6, 34, 62, 90}}, // 20
    {5, {6, 28, 50, 72, 94}}, // 21
    {5, {6, 26, 50, 74, 98}}, // 22
    {5, {6, 30, 54, 78, 102}}, // 23
    {5, {6, 28, 54, 80, 106}}, // 24
    {5, {6, 32, 58, 84, 110}}, // 25
    {5, {6, 30, 58, 86, 114}}, // 26
    {5, {6, 34, 62, 90, 118}}, // 27
    {6, {6, 26, 50, 74, 98, 122}}, // 28
    {6, {6, 30, 54, 78, 102, 126}}, // 29
    {6, {6, 26, 52, 78, 104, 130}}, // 30
    {6, {6, 30, 56, 82, 108, 134}}, // 31
    {6, {6, 34, 60, 86, 112, 138}}, // 32
    {6, {6, 30, 58, 86, 114, 142}}, // 33
    {6, {6, 34, 62, 90, 118, 146}}, // 34
    {7, {6, 30, 54, 78, 102, 126, 150}}, // 35
    {7, {6, 24, 50, 76, 102, 128, 154}}, // 36
    {7, {6, 28, 54, 80, 106, 132, 158}}, // 37
    {7, {6, 32, 58, 84, 110, 136, 162}}, // 38
    {7, {6, 26, 54, 82, 110, 138, 166}}, // 39
    {7, {6, 30, 58, 86, 114, 142, 170}}, // 40
}};

// Modules per side: version 1 is 21 and version 40 is 177.
constexpr int symbolSize(int version) { return 17 + 4 * version; }

// Modules left for codewords once the function patterns are drawn.
constexpr int dataModules(int version)
{
    // A closed form in the version; version 1 gives (16 + 128) * 1 + 64 = 208 modules, which is 26
    // codewords.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        // aligns is the number of alignment coordinates per axis, the same v / 7 + 2 that
        // alignmentsFit requires of the table. For version 2 this removes (50 - 10) * 2 - 55 = 25
        // modules.
        const int aligns = version / 7 + 2;
        modules -= (25 * aligns - 10) * aligns - 55;
    }
    // From version 7 on, a further 36 modules are removed. Version 7 gives 1744 - 140 - 36 = 1568
    // modules, which is 196 codewords.
    if (version >= 7)
        modules -= 36;
    return modules;
}

// Leftover modules that do not fill a byte are dropped; version 2 has 359 modules, so 44
// codewords.
constexpr int totalCodewords(int version) { return dataModules(version) / 8; }

// The indices go straight into the table, so callers must keep version in 1 to 40 and level in 0
// to 3 (L, M, Q, H). Row 0 is all zeros.
constexpr const ECBlocks& ecBlocks(int version, int level) { return ecBlockTable[version][level]; }
// Data capacity of a version and level in codewords; version 1, level M gives 16.
constexpr int dataCodewords(int version, int level) { return ecBlocks(version, level).dataCodewords(); }

namespace table_checks {
// Written as a constexpr loop so the static_assert below runs it during compilation.
constexpr bool blocksAddUp()
{
    for (int v = 1; v <= 40; ++v)
        for (int level = 0; level < 4; ++level) {
            const ECBlocks& b = ecBlocks(v, level);
            // Both block groups plus their check codewords must fill the version's codewords
            // exactly, and a second group must hold one data codeword more than the first.
            if (b.totalCodewords() != totalCodewords(v) || (b.blocks2 != 0 && b.data2 != b.data1 + 1))
                return false;
        }
    return true;
}
constexpr bool alignmentsFit()
{
    // Version 1 is skipped because its row has no centres.
    for (int v = 2; v <= 40; ++v) {
        const AlignmentCentres& a = alignmentTable[v];
        // The first centre lies at 6 and the last at size - 7; for version 2 that is 25 - 7 = 18.
        if (a.count != v / 7 + 2 || a.coords[0] != 6 || a.coords[a.count - 1] != symbolSize(v) - 7)
            return false;
    }
    return true;
}
} // namespace table_checks

// Any mismatch between the block table and dataModules fails the build here.
static_assert(table_checks::blocksAddUp(), "block table disagrees with the module count");
static_assert(table_checks::alignmentsFit(), "alignment table disagrees with the version sizes");
// Spot checks of the derived capacity. For example, version 40, level L holds 19 * 118 + 6 * 119 =
// 2956 data codewords.
static_assert(dataCodewords(1, 1) == 16 && dataCodewords(40, 0) == 2956 && dataCodewords(40, 3) == 1276);
// Pins version 5, level Q, whose two groups hold 15 and 16 data codewords per block.
static_assert(ecBlocks(5, 2).blocks1 == 2 && ecBlocks(5, 2).data1 == 15 && ecBlocks(5, 2).data2 == 16);

} // namespace quenzo::qr
