#pragma once
// The module rows of a PDF417 symbol: start pattern, left row indicator, the
// row's data codewords, right row indicator and stop pattern, every codeword
// drawn from the cluster of its row (row mod 3). A truncated symbol has no
// right row indicator and ends with a one-module bar.
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/pdf417/Compaction.h"

#include <cstdint>

namespace quenzo::pdf417 {

struct RowIndicators {
    int left;
    int right;
};

RowIndicators rowIndicators(int row, int rows, int columns, int ecLevel);

// Row width in modules: 69 + 17 x columns, truncated 35 + 17 x columns.
inline int pdf417WidthModules(int columns, bool truncated) { return (truncated ? 35 : 69) + 17 * columns; }

// One matrix row per symbol row; codewords holds rows x columns values.
ModuleMatrix pdf417Matrix(const TVector& codewords, int rows, int columns, int ecLevel, bool truncated);

// Writes the `bits` low bits of pattern (highest first) at (x, y), light and
// dark modules alike, and advances x.
void putPattern(ModuleMatrix& m, int& x, int y, std::uint32_t pattern, int bits);

} // namespace quenzo::pdf417
