#pragma once
// The 34 MicroPDF417 symbol formats (ISO/IEC 24728 Table 1, and Tables 10 to 12
// for the row address patterns of row 0), generated from tables/micropdf417_sizes.tsv,
// in the order of TMicroPDF417Formats (1 x 11 ... 4 x 44). A centre pattern of 0
// means the format has none (1 and 2 columns).
#include <array>

namespace quenzo::pdf417 {

struct MicroFormat {
    int columns;
    int rows;
    int ecCodewords;
    int leftRap;
    int centreRap;
    int rightRap;

    constexpr int totalCodewords() const { return columns * rows; }
    constexpr int dataCodewords() const { return totalCodewords() - ecCodewords; }
    // Row width in modules: row address patterns, codewords and the stop bar.
    constexpr int widthModules() const { return 10 + 17 * columns + (columns >= 3 ? 10 : 0) + 10 + 1; }
};

inline constexpr int MicroFormatCount = 34;

inline constexpr std::array<MicroFormat, MicroFormatCount> microFormats{{
    // columns, rows, EC codewords, left, centre, right row address pattern of row 0
    {1, 11, 7, 1, 0, 9}, // 1x11
    {1, 14, 7, 8, 0, 8}, // 1x14
    {1, 17, 7, 36, 0, 36}, // 1x17
    {1, 20, 8, 19, 0, 19}, // 1x20
    {1, 24, 8, 9, 0, 17}, // 1x24
    {1, 28, 8, 25, 0, 33}, // 1x28
    {2, 8, 8, 1, 0, 1}, // 2x8
    {2, 11, 9, 1, 0, 9}, // 2x11
    {2, 14, 9, 8, 0, 8}, // 2x14
    {2, 17, 10, 36, 0, 36}, // 2x17
    {2, 20, 11, 19, 0, 19}, // 2x20
    {2, 23, 13, 9, 0, 17}, // 2x23
    {2, 26, 15, 27, 0, 35}, // 2x26
    {3, 6, 12, 1, 1, 1}, // 3x6
    {3, 8, 14, 7, 7, 7}, // 3x8
    {3, 10, 16, 15, 15, 15}, // 3x10
    {3, 12, 18, 25, 25, 25}, // 3x12
    {3, 15, 21, 37, 37, 37}, // 3x15
    {3, 20, 26, 1, 17, 33}, // 3x20
    {3, 26, 32, 1, 9, 17}, // 3x26
    {3, 32, 38, 21, 29, 37}, // 3x32
    {3, 38, 44, 15, 31, 47}, // 3x38
    {3, 44, 50, 1, 25, 49}, // 3x44
    {4, 4, 8, 47, 19, 43}, // 4x4
    {4, 6, 12, 1, 1, 1}, // 4x6
    {4, 8, 14, 7, 7, 7}, // 4x8
    {4, 10, 16, 15, 15, 15}, // 4x10
    {4, 12, 18, 25, 25, 25}, // 4x12
    {4, 15, 21, 37, 37, 37}, // 4x15
    {4, 20, 26, 1, 17, 33}, // 4x20
    {4, 26, 32, 1, 9, 17}, // 4x26
    {4, 32, 38, 21, 29, 37}, // 4x32
    {4, 38, 44, 15, 31, 47}, // 4x38
    {4, 44, 50, 1, 25, 49}, // 4x44
}};

static_assert(microFormats[0].leftRap == 1 && microFormats[0].rightRap == 9);
static_assert(microFormats[23].leftRap == 47 && microFormats[23].centreRap == 19 && microFormats[23].rightRap == 43);
static_assert(microFormats[33].dataCodewords() == 126);

} // namespace quenzo::pdf417
