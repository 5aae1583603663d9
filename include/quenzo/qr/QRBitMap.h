#pragma once
// TQRBitMap: the module matrix of one symbol of the QR family. It lays out
// the function patterns of the version, places the codewords in the data
// region, chooses the data mask and writes format and version information.
// The geometry (size, finder patterns, timing, format and version areas,
// alignment patterns, masks) comes from the family's layout: QR Code's by
// default.
//
// Every module records what placed it and whether it is dark (Cell):
// modules still unset after the codeword placement are the remainder
// modules, light before masking.
#include "quenzo/core/FunctionMatrix.h"
#include "quenzo/core/ModuleMatrix.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quenzo {

namespace qr {
struct SymbolLayout;
}

class TQRBitMap {
public:
    static constexpr Cell Empty = Cell::Unset;

    // A QR Code matrix of 17 + 4 x version modules per side (version 1 to
    // 40) with all function patterns and the format and version areas reserved.
    explicit TQRBitMap(int version);
    // The same for the family that `layout` describes: one of the families' constant
    // descriptions, which live as long as the program (the matrices of each
    // version are kept by the address of its layout).
    TQRBitMap(const qr::SymbolLayout& layout, int version);

    // Places the codewords in the data region, bit by bit from the most
    // significant, in the two-column zigzag from the bottom-right corner.
    void placeCodewords(std::span<const std::uint8_t> codewords);
    // The same, but the codeword at `shortIndex` gives only its 4 low bits
    // (the last data codeword of Micro QR M1 and M3).
    void placeCodewords(std::span<const std::uint8_t> codewords, std::size_t shortIndex);

    // Chooses the mask by the family's rule, writes format information and
    // version information, and applies the mask. QR Code: the lowest penalty
    // wins (the lower number on equal penalties); `formatValue` is the level's
    // format bits (L 1, M 0, Q 3, H 2). Micro QR: the highest edge score wins;
    // `formatValue` is the symbol number.
    void placeMask(int formatValue);
    // The same with the family's mask `mask` (0 to its mask count - 1).
    void placeMask(int formatValue, int mask);

    Cell getBit(int x, int y) const { return FBitmap.get(x, y); }
    static constexpr bool isBlackValue(Cell v) { return isDark(v); }
    static constexpr bool isDataBlack(Cell v) { return v == Cell::DataDark; }
    bool isBlack(int x, int y) const { return isDark(getBit(x, y)); }
    int getMaxX() const { return FBitmap.width(); }
    int getMaxY() const { return FBitmap.height(); }
    int version() const { return FcodeVersion; }
    // The mask applied by placeMask, -1 before.
    int mask() const { return FMask; }
    const qr::SymbolLayout& layout() const { return *FLayout; }

    // The modules with what placed them.
    const FunctionMatrix& cells() const { return FBitmap; }
    // The dark modules: the finished symbol.
    ModuleMatrix modules() const { return FBitmap.modules(); }

private:
    // Builds the function patterns and reserved areas from scratch.
    struct BuildTag {};
    TQRBitMap(BuildTag, const qr::SymbolLayout& layout, int version);
    // The function patterns of (layout, version) and the positions of its
    // data modules in placement order, built once per version and kept.
    struct Prepared {
        FunctionMatrix functionPatterns;
        std::vector<std::uint32_t> dataOrder; // y x width + x
        // For each module of dataOrder, bit m set when mask pattern m inverts it.
        std::vector<std::uint8_t> dataMaskPatterns;
    };
    static const Prepared& prepared(const qr::SymbolLayout& layout, int version);
    static std::vector<std::uint32_t> placementOrder(const FunctionMatrix& functionPatterns, int timingColumn);
    template <class BitAt>
    void placeBits(std::size_t bits, BitAt bitAt);

    void set(int x, int y, Cell c) { FBitmap.set(x, y, c); }
    void placeFinder(int x0, int y0);
    void placeAlignments();
    void placeTiming();
    void placeFormatInfo(int bits);
    void placeVersionInfo(int bits);
    void applyMask(int mask);

    const qr::SymbolLayout* FLayout;
    FunctionMatrix FBitmap;
    int FcodeVersion;
    int FMask = -1;
    // The kept function patterns the matrix started from: its data modules
    // (the only ones that placement and masking change) are those of
    // dataOrder. Null only while a version is being prepared.
    const Prepared* FPrepared = nullptr;
    // No codeword or mask placed yet: the free modules are dataOrder's, in order.
    bool FFresh = false;
};

} // namespace quenzo
