#pragma once
// Format and version information of QR Code: the BCH codes of ISO/IEC 18004
// (Annex C and D), computed rather than tabulated, and where their bits go.
#include <array>

namespace quenzo::qr {

// 15-bit format information for the two error-correction bits and the mask:
// BCH(15,5) with generator 10100110111, masked with 101010000010010.
constexpr int formatInfoBits(int levelBits, int mask)
{
    const int data = (levelBits << 3) | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return ((data << 10) | (rem & 0x3FF)) ^ 0x5412;
}

// 18-bit version information of versions 7 to 40: BCH(18,6) with generator
// 1111100100101.
constexpr int versionInfoBits(int version)
{
    int rem = version;
    for (int i = 0; i < 12; ++i)
        rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (version << 12) | (rem & 0xFFF);
}

static_assert(formatInfoBits(0, 0) == 0b101010000010010); // level M, mask 0: the first entry of Table C.1
static_assert(formatInfoBits(1, 0) == 0b111011111000100); // level L, mask 0
static_assert(versionInfoBits(7) == 0b000111110010010100);
static_assert(versionInfoBits(40) == 0b101000110001101001);

struct ModulePosition {
    int x;
    int y;
};

// The two places of format bit k (0 = least significant) in a symbol of
// `size` modules: around the top-left finder, and split between the
// top-right and bottom-left finders.
constexpr std::array<ModulePosition, 2> formatInfoPositions(int k, int size)
{
    ModulePosition first{};
    if (k <= 5)
        first = {8, k};
    else if (k == 6)
        first = {8, 7};
    else if (k == 7)
        first = {8, 8};
    else if (k == 8)
        first = {7, 8};
    else
        first = {14 - k, 8};
    const ModulePosition second = k <= 7 ? ModulePosition{size - 1 - k, 8} : ModulePosition{8, size - 15 + k};
    return {first, second};
}

// The two places of version bit k (0 = least significant): the 6 x 3 areas
// left of the bottom-left finder and above the top-right finder.
constexpr std::array<ModulePosition, 2> versionInfoPositions(int k, int size)
{
    return {ModulePosition{k / 3, size - 11 + k % 3}, ModulePosition{size - 11 + k % 3, k / 3}};
}

} // namespace quenzo::qr
