#pragma once
// TAztecMap: the module matrix of an Aztec Code symbol or Rune, addressed
// from its centre module (0, 0) with x to the right and y downwards. It draws
// the fixed patterns (bull's-eye, orientation marks, reference grid) and
// places the mode message and the data layers. Standard library only.
#include "quenzo/core/BitString.h"
#include "quenzo/core/FunctionMatrix.h"
#include "quenzo/core/ModuleMatrix.h"

#include <cstdint>
#include <span>

namespace quenzo {

class TAztecMap {
public:
    // Module values of getValueAt and setBit.
    static constexpr int NotSet = -1; // painted light
    static constexpr int Light = 0;
    static constexpr int Dark = 1;
    static constexpr int GridLight = 2; // reference grid
    static constexpr int GridDark = 3;

    // A w x h matrix (1 to 1,000 modules a side), all modules not set, with
    // the bull's-eye and orientation marks, and for full-range symbols the
    // reference grid. Coordinates run from -(w - 1)/2 to (w - 1)/2 (halves
    // rounded to even), likewise for h.
    void initialize(int w, int h, bool iscompact);

    // Module (x, y); raises Exception outside MinX..MaxX, MinY..MaxY.
    void setBit(int x, int y, int value);
    int getValueAt(int x, int y) const;

    // The mode message, clockwise on the ring around the bull's-eye from the
    // top left, skipping the reference grid: 28 bits (compact) or 40.
    void placeModeMessage(TBitString bs, bool compact);
    // The message bits in the data layers, the last bit at the innermost
    // layer's end; positions before the first bit are light. Raises
    // Exception when the layers cannot hold all bits.
    void placeDominos(const TBitString& bs, bool compact);
    // The same for the bits of `codewords`, `codewordBits` bits each, most
    // significant first.
    void placeDominos(std::span<const int> codewords, int codewordBits, bool compact);

    int MinX() const { return FMinX; }
    int MaxX() const { return FMaxX; }
    int MinY() const { return FMinY; }
    int MaxY() const { return FMaxY; }
    bool compact() const { return FCompact; }

    // The modules MinX..MaxX x MinY..MaxY, dark for the values 1 and 3.
    ModuleMatrix modules() const;
    // What placed each module of MinX..MaxX x MinY..MaxY.
    const FunctionMatrix& cells() const { return FCells; }

    // The number of data-layer modules of a symbol with `layers` layers.
    static int layerPositions(int layers, bool compact);

private:
    Cell cellAt(int x, int y) const { return FCells.get(x - FMinX, y - FMinY); }
    void setCell(int x, int y, Cell c) { FCells.set(x - FMinX, y - FMinY, c); }
    void requireInside(int x, int y) const;
    template <class Bit>
    void placeBits(std::int64_t bits, bool compact, Bit&& bit);

    FunctionMatrix FCells;
    int FMinX = 0, FMaxX = -1, FMinY = 0, FMaxY = -1;
    bool FCompact = false;
};

} // namespace quenzo
