#pragma once
// The module matrix of a symbol: finder and alignment patterns around every
// data region, and the placed codeword bits inside.
#include "datamatrix/Encodation.h"
#include "datamatrix/Placement.h"
#include "datamatrix/SizeTable.h"
#include "quenzo/core/ModuleMatrix.h"

namespace quenzo::datamatrix {

// `codewords` is the final sequence (data and check codewords interleaved),
// maprows x mapcols / 8 of them.
ModuleMatrix layoutModules(const SymbolSize& size, const Placement& placement, const Codewords& codewords);

} // namespace quenzo::datamatrix
