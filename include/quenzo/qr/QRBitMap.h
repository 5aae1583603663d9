#pragma once
// TQRBitMap: the module matrix of one QR Code symbol. It lays out the
// function patterns of the version, places the codewords in the data region,
// chooses the data mask by penalty score and writes format and version
// information.
//
// Every module holds a value that records what placed it and whether it is
// dark: -1 not yet placed (remainder modules stay so until masking); 0/16
// light/dark data; 1/32 timing; 3 light separator or alignment, 48 dark
// alignment; 4/64 finder; 5/80 format (80 also marks the dark module); 6/96
// version information. A value is dark when it is not -1 and has a bit of
// 0xF0 set.
#include "quenzo/core/ModuleMatrix.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quenzo {

class TQRBitMap {
public:
    static constexpr int Empty = -1;

    // A matrix of 17 + 4 x version modules per side (version 1 to 40) with
    // all function patterns and the format and version areas reserved.
    explicit TQRBitMap(int version);

    // Places the codewords in the data region, bit by bit from the most
    // significant, in the two-column zigzag from the bottom-right corner.
    void placeCodewords(std::span<const std::uint8_t> codewords);

    // Chooses the mask with the lowest penalty (the lower number on equal
    // penalties), writes format information (`levelBits`: L 1, M 0, Q 3, H 2)
    // and version information, and applies the mask.
    void placeMask(int levelBits);

    int getBit(int x, int y) const { return FBitmap[index(x, y)]; }
    static constexpr bool isBlackValue(int v) { return v != Empty && (v & 0xF0) != 0; }
    static constexpr bool isDataBlack(int v) { return v == 16; }
    bool isBlack(int x, int y) const { return isBlackValue(getBit(x, y)); }
    int getMaxX() const { return FmaxX; }
    int getMaxY() const { return FmaxY; }
    int version() const { return FcodeVersion; }
    // The mask applied by placeMask, -1 before.
    int mask() const { return FMask; }

    // The dark modules.
    ModuleMatrix modules() const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * FmaxX + x; }
    void set(int x, int y, int v) { FBitmap[index(x, y)] = static_cast<std::int8_t>(v); }
    void fillSquare(int x0, int y0, int side, int v);
    void placeFinder(int x0, int y0);
    void placeSeparators();
    void placeAlignments();
    void placeTiming();
    void placeFormatInfo(int bits);
    void placeVersionInfo(int bits);
    void applyMask(int mask);

    std::vector<std::int8_t> FBitmap; // row by row
    int FcodeVersion;
    int FmaxX;
    int FmaxY;
    int FMask = -1;
};

} // namespace quenzo
