#pragma once
// ECC 200 symbol attributes, one record per TFormat ordinal.
#include "quenzo/datamatrix/DatamatrixTypes.h"

#include <array>

namespace quenzo::datamatrix {

struct SymbolSize {
    int rows, cols;         // symbol size in modules, finder patterns included
    int datarows, datacols; // one data region
    int regions;            // 1, 2, 4, 16 or 36
    int maprows, mapcols;   // all data regions together: the mapping matrix
    int totaldata, totalerr;
    int reeddata, reederr;  // per Reed-Solomon block
    int reedblocks;
};

// Transcribed from tables/datamatrix_sizes.tsv: ISO/IEC 16022, Table 7 (ECC 200
// symbol attributes), square sizes then rectangular sizes in TFormat order.
// Record 0 stands for AUTO and is never a symbol. For 144 x 144 reeddata
// gives the first eight blocks; the last two hold one codeword less.
inline constexpr std::array<SymbolSize, formatCount> symbolSizes{{
    {  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0}, // AUTO
    { 10,  10,   8,   8,   1,   8,   8,   3,   5,   3,   5,   1}, // C10X10
    { 12,  12,  10,  10,   1,  10,  10,   5,   7,   5,   7,   1}, // C12X12
    { 14,  14,  12,  12,   1,  12,  12,   8,  10,   8,  10,   1}, // C14X14
    { 16,  16,  14,  14,   1,  14,  14,  12,  12,  12,  12,   1}, // C16X16
    { 18,  18,  16,  16,   1,  16,  16,  18,  14,  18,  14,   1}, // C18X18
    { 20,  20,  18,  18,   1,  18,  18,  22,  18,  22,  18,   1}, // C20X20
    { 22,  22,  20,  20,   1,  20,  20,  30,  20,  30,  20,   1}, // C22X22
    { 24,  24,  22,  22,   1,  22,  22,  36,  24,  36,  24,   1}, // C24X24
    { 26,  26,  24,  24,   1,  24,  24,  44,  28,  44,  28,   1}, // C26X26
    { 32,  32,  14,  14,   4,  28,  28,  62,  36,  62,  36,   1}, // C32X32
    { 36,  36,  16,  16,   4,  32,  32,  86,  42,  86,  42,   1}, // C36X36
    { 40,  40,  18,  18,   4,  36,  36, 114,  48, 114,  48,   1}, // C40X40
    { 44,  44,  20,  20,   4,  40,  40, 144,  56, 144,  56,   1}, // C44X44
    { 48,  48,  22,  22,   4,  44,  44, 174,  68, 174,  68,   1}, // C48X48
    { 52,  52,  24,  24,   4,  48,  48, 204,  84, 102,  42,   2}, // C52X52
    { 64,  64,  14,  14,  16,  56,  56, 280, 112, 140,  56,   2}, // C64X64
    { 72,  72,  16,  16,  16,  64,  64, 368, 144,  92,  36,   4}, // C72X72
    { 80,  80,  18,  18,  16,  72,  72, 456, 192, 114,  48,   4}, // C80X80
    { 88,  88,  20,  20,  16,  80,  80, 576, 224, 144,  56,   4}, // C88X88
    { 96,  96,  22,  22,  16,  88,  88, 696, 272, 174,  68,   4}, // C96X96
    {104, 104,  24,  24,  16,  96,  96, 816, 336, 136,  56,   6}, // C104X104
    {120, 120,  18,  18,  36, 108, 108, 1050, 408, 175,  68,   6}, // C120X120
    {132, 132,  20,  20,  36, 120, 120, 1304, 496, 163,  62,   8}, // C132X132
    {144, 144,  22,  22,  36, 132, 132, 1558, 620, 156,  62,  10}, // C144X144
    {  8,  18,   6,  16,   1,   6,  16,   5,   7,   5,   7,   1}, // C8X18
    {  8,  32,   6,  14,   2,   6,  28,  10,  11,  10,  11,   1}, // C8X32
    { 12,  26,  10,  24,   1,  10,  24,  16,  14,  16,  14,   1}, // C12X26
    { 12,  36,  10,  16,   2,  10,  32,  22,  18,  22,  18,   1}, // C12X36
    { 16,  36,  14,  16,   2,  14,  32,  32,  24,  32,  24,   1}, // C16X36
    { 16,  48,  14,  22,   2,  14,  44,  49,  28,  49,  28,   1}, // C16X48
}};

// The one error of size selection, also raised early for data that no
// symbol could hold.
inline constexpr const char* noConfigurationMessage = "Datamatrix: No configuration available";

inline constexpr int largestCapacity = 1558; // data codewords of 144 x 144

inline constexpr const SymbolSize& sizeOf(TFormat format) { return symbolSizes[static_cast<int>(format)]; }

// Data codewords of Reed-Solomon block `block` (0-based).
constexpr int dataCodewordsOfBlock(const SymbolSize& size, int block)
{
    return size.rows == 144 && block >= 8 ? size.reeddata - 1 : size.reeddata;
}

// Data regions side by side: two for the two-region rectangles, else the
// square root of the region count.
constexpr int regionsAcross(const SymbolSize& size)
{
    if (size.regions == 2)
        return 2;
    int n = 1;
    while (n * n < size.regions)
        ++n;
    return n;
}

namespace size_table_checks {
constexpr bool consistent()
{
    for (std::size_t i = 1; i < symbolSizes.size(); ++i) {
        const SymbolSize& s = symbolSizes[i];
        int data = 0;
        for (int b = 0; b < s.reedblocks; ++b)
            data += dataCodewordsOfBlock(s, b);
        const int across = regionsAcross(s);
        const int down = s.regions / across;
        if (data != s.totaldata || s.totalerr != s.reedblocks * s.reederr ||
            s.maprows * s.mapcols / 8 != s.totaldata + s.totalerr || s.maprows != down * s.datarows ||
            s.mapcols != across * s.datacols || s.rows != s.maprows + 2 * down || s.cols != s.mapcols + 2 * across ||
            s.reeddata + s.reederr > 255)
            return false;
    }
    return true;
}
} // namespace size_table_checks
static_assert(size_table_checks::consistent());
static_assert(sizeOf(TFormat::C144X144).totaldata == largestCapacity);
static_assert(sizeOf(TFormat::C52X52).reedblocks == 2 && sizeOf(TFormat::C52X52).reeddata == 102);
static_assert(sizeOf(TFormat::C8X18).rows == 8 && sizeOf(TFormat::C8X18).cols == 18);
static_assert(sizeOf(TFormat::C16X48).totaldata == 49);

} // namespace quenzo::datamatrix
