#pragma once
// The ECC 200 placement of codeword bits in the mapping matrix (ISO/IEC
// 16022, Annex F): the regular 8-module codeword shape, the four corner
// shapes and the fixed pattern of the lower-right corner.
#include "quenzo/datamatrix/DatamatrixTypes.h"

#include <cstdint>
#include <vector>

namespace quenzo::datamatrix {

// One entry per mapping-matrix module, row by row (row length ncol):
// 10 x codeword + bit, codewords numbered from 1 and bit 1 the most
// significant; or 0 / 1 for the fixed light / dark modules of the corner.
using Placement = std::vector<std::uint16_t>;

Placement computePlacement(int nrow, int ncol);

// The placement of a symbol size, computed once and kept (read-only).
const Placement& placementFor(TFormat format);

} // namespace quenzo::datamatrix
